// The rows of the lecture manager.
#include "lecture_rows.h"

#include "record_cells_local.h"
#include "report_cell_buttons.h"

namespace {
// Shows the day only. The lecture rows use it for their three dates, so a time of day in those
// values is not seen in the list.
constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";
// Used for the file times of the contents rows, where two files of the same day must be told
// apart.
constexpr LPCTSTR kDateTimeFormat = u"%Y-%m-%d %H:%M:%S";
// Same value as the one in report::NewIndexCell (record_cells_local.h); number cells of the two
// kinds look alike only while both agree.
constexpr DWORD kNumberColor = 0xE0E0E0;
// A 64-bit order key shown one byte a part.
constexpr int kVersionParts = 8;

// The number of decimals travels as its own argument; the format text is the same for whole
// numbers (0) and for amounts (2).
CXTPReportRecordItem* NumberCell(double value, int decimals) {
  return new CMyReportRecordItemNumber(value, decimals, u"%.0lf", u"", kNumberColor, 0);
}

// Returns the cell it was given, so the call can be nested inside AddItem. If no control can be
// added, REPORT_CELL_ADD_BUTTON just returns and the cell is still used, without a button.
CXTPReportRecordItem* Button(CXTPReportRecordItem* cell) {
  REPORT_CELL_ADD_BUTTON(cell, u"...", 0, 22, 0, 2, 1);
  return cell;
}
}  // namespace

// Builds one lecture row of 50 cells. A cell is found later by its item index, which is simply the
// order of the AddItem calls: idx is 1, title is 7, price is 33 and baseDate is 49. Inserting or
// moving a call therefore shifts the cells after it, and the column definitions and any code that
// reads cells by number must change with it.
CProductRptCtlRecord::CProductRptCtlRecord(
    double idx, double comIdx, UINT64 seq, DWORD lecGroup, DWORD cateIdx, DWORD groupIdx, LPCTSTR title, DWORD gradeIdx,
    DWORD typeIdx, double year, double term, double teacherIdx, LPCTSTR teacher, int valid, int isPublic, int isExam,
    int onSale, int isFree, int rental, LPCTSTR note, LPCTSTR refUrl, double imgCnt, LPCTSTR img1, LPCTSTR img2,
    LPCTSTR img3, double detailImgCnt, LPCTSTR detailImg1, LPCTSTR detailImg2, LPCTSTR detailImg3, double tocCnt,
    double lecDays, DWORD currencyType, double price, double priceWithDc, double price3, double shippingCost,
    double bookCost, double examFee, double optionCnt, double groupCnt, LPCTSTR groupTitles, LPCTSTR answers,
    double spare, double importance, double teacherIdx2, LPCTSTR teacher2, const SYSTEMTIME* startDate,
    const SYSTEMTIME* endDate, const SYSTEMTIME* baseDate, int mark) {
  // Item 0 carries no data. It matches the narrow first column that AddLeadingColumns in
  // report_ctrl.cpp creates with item index 0; idx, which follows as item 1, matches the hidden
  // second one.
  AddItem(report::NewTextCell(u""));
  AddItem(NumberCell(idx, 0));
  AddItem(NumberCell(comIdx, 0));
  // The key stays a 64-bit integer here. The number cells take a double, which holds whole numbers
  // exactly only up to 2^53.
  AddItem(new CMyReportRecordItemVersionNum(seq, kVersionParts, kNumberColor));
  AddItem(new CMyRecItemOptions(lecGroup));
  AddItem(new CMyRecItemOptions(cateIdx));
  AddItem(new CMyRecItemOptions(groupIdx));
  AddItem(Button(report::NewTextCell(title)));
  AddItem(new CMyRecItemOptions(gradeIdx));
  AddItem(new CMyRecItemOptions(typeIdx));
  AddItem(NumberCell(year, 0));
  AddItem(NumberCell(term, 0));
  AddItem(NumberCell(teacherIdx, 0));
  AddItem(report::NewTextCell(teacher));
  AddItem(new CMyReportRecordItemCheck(valid));
  AddItem(new CMyReportRecordItemCheck(isPublic));
  AddItem(new CMyReportRecordItemCheck(isExam));
  AddItem(new CMyReportRecordItemCheck(onSale));
  AddItem(new CMyReportRecordItemCheck(isFree));
  AddItem(new CMyReportRecordItemCheck(rental));
  AddItem(report::NewTextCell(note));
  AddItem(report::NewTextCell(refUrl));
  AddItem(NumberCell(imgCnt, 0));
  AddItem(Button(report::NewTextCell(img1)));
  AddItem(Button(report::NewTextCell(img2)));
  AddItem(Button(report::NewTextCell(img3)));
  AddItem(NumberCell(detailImgCnt, 0));
  AddItem(Button(report::NewTextCell(detailImg1)));
  AddItem(Button(report::NewTextCell(detailImg2)));
  AddItem(Button(report::NewTextCell(detailImg3)));
  AddItem(NumberCell(tocCnt, 0));
  AddItem(NumberCell(lecDays, 0));
  AddItem(new CMyRecItemOptions(currencyType));
  // The six amounts, items 33 to 38, are made with two decimals; the counts after them go back to
  // none.
  AddItem(NumberCell(price, 2));
  AddItem(NumberCell(priceWithDc, 2));
  AddItem(NumberCell(price3, 2));
  AddItem(NumberCell(shippingCost, 2));
  AddItem(NumberCell(bookCost, 2));
  AddItem(NumberCell(examFee, 2));
  AddItem(NumberCell(optionCnt, 0));
  AddItem(NumberCell(groupCnt, 0));
  AddItem(report::NewTextCell(groupTitles));
  AddItem(Button(report::NewTextCell(answers)));
  // Made by the shared helper and not by the local NumberCell, so changes to the local format or
  // colour do not reach this cell.
  AddItem(report::NewNumberCell(spare));
  AddItem(NumberCell(importance, 0));
  AddItem(NumberCell(teacherIdx2, 0));
  AddItem(report::NewTextCell(teacher2));
  AddItem(new CMyReportRecordItemDate(startDate, kDateFormat));
  AddItem(new CMyReportRecordItemDate(endDate, kDateFormat));
  AddItem(new CMyReportRecordItemDate(baseDate, kDateFormat));
  // Done last, when all cells, item 0 included, are in place.
  SetModified(mark, 0, -1);
}

CProductRptCtlRecord::~CProductRptCtlRecord() = default;

// Builds one contents row of 48 cells, numbered by the order of the calls as in the lecture row:
// title is 12, fileLen is 28, playTime is 40 and owner is 47. The parameters stand in the same
// order as the cells, which makes it possible to check a change by reading both lists side by
// side. Many neighbours share a type, so the compiler will not notice two swapped arguments.
CTocItemsRptCtlRecord::CTocItemsRptCtlRecord(
    double idx, double comIdx, double cateIdx, double px, double cx, int valid, LPCTSTR code, UINT64 seqx, double seq,
    double seq2, double seq3, LPCTSTR title, LPCTSTR keyword, LPCTSTR features, double teacherIdx, LPCTSTR teacher,
    double reviewerIdx, LPCTSTR reviewerIds, LPCTSTR reviewMsg, int isFree, LPCTSTR playUrl, LPCTSTR filePath,
    LPCTSTR fileName, LPCTSTR fileExt, DWORD fileType, LPCTSTR wxh, const SYSTEMTIME* fileTime, UINT64 fileLen,
    LPCTSTR newFilePath, LPCTSTR newFileName, UINT64 newFileLen, const SYSTEMTIME* newFileTime, DWORD newFileType,
    LPCTSTR docFilePath, LPCTSTR newDocFile, int fileUploadRequired, int converted, LPCTSTR uploaded, LPCTSTR fileInfo,
    int playTime, int cropStart, int cropDuration, int thumbnailPos, DWORD movieResize, DWORD fileLimitSize,
    double ownerIdx, LPCTSTR owner, int mark) {
  AddItem(report::NewTextCell(u""));
  AddItem(NumberCell(idx, 0));
  AddItem(NumberCell(comIdx, 0));
  AddItem(NumberCell(cateIdx, 0));
  AddItem(NumberCell(px, 0));
  AddItem(NumberCell(cx, 0));
  AddItem(new CMyReportRecordItemCheck(valid));
  AddItem(report::NewTextCell(code));
  AddItem(new CMyReportRecordItemVersionNum(seqx, kVersionParts, kNumberColor));
  AddItem(NumberCell(seq, 0));
  AddItem(NumberCell(seq2, 0));
  AddItem(NumberCell(seq3, 0));
  AddItem(Button(report::NewTextCell(title)));
  AddItem(report::NewTextCell(keyword));
  AddItem(report::NewTextCell(features));
  AddItem(NumberCell(teacherIdx, 0));
  AddItem(report::NewTextCell(teacher));
  AddItem(NumberCell(reviewerIdx, 0));
  AddItem(Button(report::NewTextCell(reviewerIds)));
  AddItem(report::NewTextCell(reviewMsg));
  AddItem(new CMyReportRecordItemCheck(isFree));
  AddItem(report::NewTextCell(playUrl));
  AddItem(report::NewTextCell(filePath));
  AddItem(report::NewTextCell(fileName));
  AddItem(report::NewTextCell(fileExt));
  AddItem(new CMyRecItemOptions(fileType));
  AddItem(report::NewTextCell(wxh));
  AddItem(new CMyReportRecordItemDate(fileTime, kDateTimeFormat));
  // The length keeps its full 64 bits. To total this column, report::GetModifiedCount needs its
  // sum64 argument set, since only that branch looks for this cell type.
  AddItem(new CMyReportRecordItemUInt64(fileLen));
  AddItem(report::NewTextCell(newFilePath));
  AddItem(Button(report::NewTextCell(newFileName)));
  AddItem(new CMyReportRecordItemUInt64(newFileLen));
  AddItem(new CMyReportRecordItemDate(newFileTime, kDateTimeFormat));
  AddItem(new CMyRecItemOptions(newFileType));
  AddItem(report::NewTextCell(docFilePath));
  AddItem(Button(report::NewTextCell(newDocFile)));
  AddItem(new CMyReportRecordItemCheck(fileUploadRequired));
  AddItem(new CMyReportRecordItemCheck(converted));
  AddItem(report::NewTextCell(uploaded));
  AddItem(report::NewTextCell(fileInfo));
  // Times are whole numbers in cells of their own type. playTime is made with a different second
  // argument (3) from the three positions and lengths after it (1), so the four lines are not
  // interchangeable.
  AddItem(new CMyReportRecordItemTimeNum(playTime, 3, kNumberColor));
  AddItem(new CMyReportRecordItemTimeNum(cropStart, 1, kNumberColor));
  AddItem(new CMyReportRecordItemTimeNum(cropDuration, 1, kNumberColor));
  AddItem(new CMyReportRecordItemTimeNum(thumbnailPos, 1, kNumberColor));
  AddItem(new CMyRecItemOptions(movieResize));
  AddItem(new CMyRecItemOptions(fileLimitSize));
  AddItem(NumberCell(ownerIdx, 0));
  AddItem(report::NewTextCell(owner));
  SetModified(mark, 0, -1);
}

CTocItemsRptCtlRecord::~CTocItemsRptCtlRecord() = default;

// Builds a row of 36 cells whose parameter names give kind and place: the number at the end is the
// item index, so num1 is item 1, check12 is item 12 and text35 is item 35. Item 0 is the blank
// leading cell. A new cell in the middle breaks this match unless the later parameters are
// renumbered too.
CPkgRptCtlRecord::CPkgRptCtlRecord(double num1, double num2, LPCTSTR text3, LPCTSTR text4, LPCTSTR text5, double num6,
                                   double num7, double num8, double num9, double num10, LPCTSTR text11, int check12,
                                   int check13, int check14, LPCTSTR text15, LPCTSTR text16, LPCTSTR text17,
                                   LPCTSTR text18, LPCTSTR text19, LPCTSTR text20, LPCTSTR text21, LPCTSTR text22,
                                   LPCTSTR text23, LPCTSTR text24, LPCTSTR text25, LPCTSTR text26, LPCTSTR text27,
                                   LPCTSTR text28, LPCTSTR text29, LPCTSTR text30, LPCTSTR text31, LPCTSTR text32,
                                   LPCTSTR text33, LPCTSTR text34, LPCTSTR text35, int mark) {
  AddItem(report::NewTextCell(u""));
  AddItem(NumberCell(num1, 0));
  AddItem(NumberCell(num2, 0));
  AddItem(report::NewTextCell(text3));
  AddItem(report::NewTextCell(text4));
  AddItem(report::NewTextCell(text5));
  AddItem(NumberCell(num6, 0));
  AddItem(NumberCell(num7, 0));
  AddItem(NumberCell(num8, 0));
  AddItem(NumberCell(num9, 0));
  AddItem(NumberCell(num10, 0));
  AddItem(report::NewTextCell(text11));
  AddItem(new CMyReportRecordItemCheck(check12));
  AddItem(new CMyReportRecordItemCheck(check13));
  AddItem(new CMyReportRecordItemCheck(check14));
  AddItem(report::NewTextCell(text15));
  AddItem(report::NewTextCell(text16));
  AddItem(report::NewTextCell(text17));
  AddItem(report::NewTextCell(text18));
  AddItem(report::NewTextCell(text19));
  AddItem(report::NewTextCell(text20));
  AddItem(report::NewTextCell(text21));
  AddItem(report::NewTextCell(text22));
  AddItem(report::NewTextCell(text23));
  AddItem(report::NewTextCell(text24));
  AddItem(report::NewTextCell(text25));
  AddItem(report::NewTextCell(text26));
  AddItem(report::NewTextCell(text27));
  AddItem(report::NewTextCell(text28));
  AddItem(report::NewTextCell(text29));
  AddItem(report::NewTextCell(text30));
  AddItem(report::NewTextCell(text31));
  AddItem(report::NewTextCell(text32));
  AddItem(report::NewTextCell(text33));
  AddItem(report::NewTextCell(text34));
  AddItem(report::NewTextCell(text35));
  // As in the other two rows, the mark is applied after the last cell has been added.
  SetModified(mark, 0, -1);
}

CPkgRptCtlRecord::~CPkgRptCtlRecord() = default;
