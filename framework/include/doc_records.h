#pragma once
// The rows of the electronic-document lists and of a document's cost table,
// and the cost text that carries a cost table between a report control, the
// server ("cost-detail") and the printed HTML table.
//
// Rows are made with new (the report kit's record allocator) and belong to the
// control once added. Every value lives in a cell addressed by column; the
// accessors read or change one fixed column. A column documented as "plain
// when ..." holds an empty toolkit cell in that case: its getters give 0 or an
// empty text and its setters change nothing.
//
// The cost text: lines ended by '\n', fields separated by '\t'.
//  - An optional first line starting with '#' describes the columns of the
//    control, one field per column: caption ':' layout, the layout being an
//    optional '?' (hidden), an optional alignment ('-' centre, '<' left,
//    '>' right) and the width in pixels ("#비고:<120\t금액:>80\t번호:?0").
//  - Every other line is one cost line of 16 fields in the column order of
//    CDocCostRecord (0 mark ... 15 comment), written
//    "%s\t%d\t%s\t%s\t%s\t%s\t%s\t%.1lf\t%lf\t%lf\t%lf\t%lf\t%d\t%lf\t%d\t%s".
// Tabs and line ends inside a written text (caption or cell) become blanks,
// so a text never splits its line. Numbers that are not finite (an overflowing
// product, "inf" or "nan" in a read text) count as 0.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"

class CXTPReportControl;
class CXTPReportColumns;

// One cost line of an expense resolution or a quotation.
//  0 mark (text)            1 line index (number)      2 date ("%Y-%m-%d")
//  3 company                4 title                    5 sub-title
//  6 material (texts)       7 count (number)           8 unit cost before discount
//  9 unit cost             10 total = count x unit cost (both above 0, else 0)
// 11 discount rate in % ("%.1f", suffix "%")           12 tax included (check)
// 13 tax                   14 money type (option)     15 comment
// Columns 8-11 and 13 are grey-keyed number cells ("%.0lf").
// The tax flag: 0 or 1 give the tax-included check (its state) and a tax of 0;
// any other flag gives a plain column 12 and a tax of 10% of the total.
// Count, both unit costs and the money type make plain cells below 0. The
// date: year, month and day of `date` at 00:00:00 when it has a year, else
// today's local date.
class BRENNIC_API CDocCostRecord : public CMyReportRecordBase {
 public:
  CDocCostRecord(UINT index = 0, LPCTSTR company = u"", LPCTSTR title = u"", LPCTSTR subTitle = u"",
                 LPCTSTR material = u"", LPCTSTR comment = u"", double count = 1, int unused = 0,
                 double unitCostOrg = 0, double unusedCost = 0, double unitCost = 0, int taxFlag = 0,
                 int moneyType = 7, const SYSTEMTIME* date = nullptr);
  ~CDocCostRecord() override;

  CString GetItemMark();
  void SetItemMark(LPCTSTR mark);
  UINT GetDocCostIdx();
  // 1 and the date when column 2 holds a valid date, else 0 and a zero record.
  int GetDate(SYSTEMTIME& out);
  void SetItemDate(const SYSTEMTIME& date);
  CString GetItemCompany();
  void SetItemCompany(LPCTSTR text);
  CString GetItemTitle();
  void SetItemTitle(LPCTSTR text);
  CString GetSubTitle();
  void SetSubTitle(LPCTSTR text);
  CString GetMaterial();
  void SetMaterial(LPCTSTR text);
  double GetItemCount();
  void SetItemCount(double count);
  // The printf format the count is shown with (the kit's default "%.0f").
  void SetItemCountTextFormat(LPCTSTR format);
  double GetUnitCostOrg();
  void SetUnitCostOrg(double cost);
  double GetUnitCost();
  void SetUnitCost(double cost);
  double GetTotalCost();
  void SetTotalCost(double cost);
  double GetDCRate();
  void SetDCRate(double rate);
  int IsTaxIncluded();
  void SetTaxIncluded(int included);
  double GetTotalTax();
  void SetTotalTax(double tax);
  int GetMoneyType();
  void SetMoneyType(int type);
  // The money type's caption among the constraints of `columns` (null: the
  // columns of the control holding the row).
  CString GetMoneyTypeText(CXTPReportColumns* columns = nullptr);
  CString GetItemComment();
  void SetItemComment(LPCTSTR text);

  // Column 7 x column 9 and column 10 x 0.1, computed from the cells as they
  // are now; nothing is stored.
  double CalcTotalCost();
  double CalcTotalTax();
};

// One document of a document list.
//  0 mark (text)   1 document index   2 icon 0   3 code   4 document type index
//  5 document type (option; plain below 1)
//  6 title, with the buttons "수정" 0, "승인" 1 (not for the writer), "인쇄" 2,
//    "PDF" 3 and "메일" 4 (30 px each) when `titleButtons` is not 0
//  7 writer's user index   8 writer's name   9 base, 10 start, 11 end date
// 12 cost total (64-bit; button "영수증" 1, 40 px, when the receipt status is
//    not 0; plain when the total is 0)
// 13 sent, 14 approve (text magenta for 3, red for 4), 15 review state (options)
// 16 approver ids   17 approver names   18 last   19 next approver
// 20 approved count   21 agree state (grey-keyed "%.0lf"; plain below 0)
// 22 finished (check; plain below 0)
// 23 file count (grey-keyed "%.0lf", button "보기" 1, 30 px; plain without a
//    button below 0)
// 24 empty, with the button "인쇄" 2 (30 px) when `printButton` is 0 or more
// 25 receipt status (option), with the button "첨부지" 4 (40 px) when
//    `attachButton` is 0 or more
// A button's id is its icon index. The cost unit is kept with the row, no
// cell shows it. The document list passes 1 for the three button flags.
//
// Row style (every cell): sent state 1 grey text; else approve state 3 bold,
// 4 struck out and grey, 5 text colour 0xFF0000; others the control's style.
// A cell with its own text colour (column 14) keeps it. Bold and struck-out
// are the font style bits of the cell metrics: the kit derives both fonts
// from the control's font, so the row holds no font of its own.
class BRENNIC_API CDocRecord : public CMyReportRecordBase {
 public:
  CDocRecord(int docIdx = 0, LPCTSTR code = u"", int docTypeIdx = 0, int docType = 0, LPCTSTR title = u"",
             int reporterIdx = 0, LPCTSTR reporterName = u"", const SYSTEMTIME* baseDate = nullptr,
             const SYSTEMTIME* startDate = nullptr, const SYSTEMTIME* endDate = nullptr, int approveState = 0,
             int reviewState = 0, LPCTSTR approverIds = u"", LPCTSTR approverNames = u"",
             LPCTSTR lastApprover = u"", LPCTSTR nextApprover = u"", int approvedCount = 0, int sentState = 0,
             int agreeState = 0, int finished = 0, BOOL isWriter = FALSE, int fileCount = 0, UINT64 costTotal = 0,
             BYTE costUnit = 0, BYTE receiptStatus = 0, int attachButton = 1, int printButton = 1,
             int titleButtons = 1);
  ~CDocRecord() override;

  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;

  int GetDocIdx();
  CString GetCode();
  int GetDocTypeIdx();
  DWORD GetDocType();
  CString GetDocTypeText(CXTPReportColumns* columns = nullptr);
  int GetReporterIdx();
  // The base date: 1 and the date when valid, else 0 and a zero record.
  int GetDate(SYSTEMTIME& out);
  COleDateTime GetDate();
  UINT64 GetCost();
  // The cost cell's caption (empty for a plain cell).
  CString GetCostText();
  DWORD GetSentStatus();
  DWORD GetStatus();
  CString GetStatusText(CXTPReportColumns* columns = nullptr);
  int GetApprovedCount();
  int GetAgreeStatus();
  int GetFileCount();
  BYTE GetCostUnit() const { return m_nCostUnit; }

 private:
  BYTE m_nCostUnit;
};

// The cost lines of `ctrl` into a cost text. `text` (may be null) is emptied
// and receives a header line (when the control has columns: every column's
// caption, '-' centred / '>' right / '<' otherwise, and its width, 0 for a
// hidden column) and one line per row in display order whose title is not
// empty or whose total is above 0. A line with a total above 0 is counted and
// adds its total to *totalSum and, unless tax-included, 10% of it to *taxSum
// (also the tax field of its line; 0 for tax-included lines). *average is
// *totalSum over the counted lines, 0 when none. Every output may be null;
// without a control the outputs are 0. Returns 0.
BRENNIC_CAPI int GfxCalcCostSum(CXTPReportControl* ctrl, CString* text, double* totalSum, double* taxSum,
                                double* average);

// A cost text into `ctrl`: a leading '#' line sets the width, visibility
// (width above 0) and alignment (with vertical centring, single line) of the
// control's columns by position; every other non-empty line adds a
// CDocCostRecord (index 0, count 1, money type 7, today's date before its
// fields are applied; field 1 is not read: a line read back is a new line
// without index; an unreadable date keeps today's). Fields past 15 are
// ignored, missing ones leave the defaults; a trailing '\r' is dropped and a
// line is read whole whatever its length. Widths are held to 0..10000.
// *lines the records added, *totalSum the sum of field 10, *taxSum of field 13
// (an integer), *average *totalSum over *lines (0 when none); outputs may be
// null. The caller populates the control. Returns the last record added;
// null (and every output 0) without a control, a text or a line.
BRENNIC_CAPI CDocCostRecord* GfxFillCostDetailsToReport(CXTPReportControl* ctrl, LPCTSTR costText, int* lines,
                                                        double* totalSum, double* taxSum, double* average);
