#pragma once
// The rows of the lecture manager: packages, lectures and the items of a
// lecture's table of contents. Column 0 of every row is the empty marker
// text; the constructor takes one value per further column, in column order,
// and its last argument marks the row modified (SetModified(mark, 0, -1)).
// Number cells show whole numbers ("%.0lf", grey 0xE0E0E0) unless said;
// cells marked "button" carry an in-place "..." button (icon 0).
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

// 1 idx, 2 company, 3 sequence number (version number), 4 lecture group,
// 5 category, 6 group (options), 7 title (button), 8 grade, 9 type (options),
// 10 year, 11 term, 12 teacher index, 13 teacher, 14-19 valid, public, exam,
// on sale, free, rental (checks), 20 note, 21 reference URL, 22 image count,
// 23-25 images (buttons), 26 detail image count, 27-29 detail images
// (buttons), 30 TOC count, 31 lecture days, 32 currency (options), 33-38
// price, price with discount, price 3, shipping, book cost, exam fee (2
// decimals), 39 option count, 40 group count, 41 group titles, 42 answers
// (button), 43 a plain number, 44 importance, 45 teacher index, 46 teacher,
// 47-49 start, end and base date ("%Y-%m-%d").
class BRENNIC_API CProductRptCtlRecord : public CMyReportRecordBase {
 public:
  CProductRptCtlRecord(double idx, double comIdx, UINT64 seq, DWORD lecGroup, DWORD cateIdx, DWORD groupIdx,
                       LPCTSTR title, DWORD gradeIdx, DWORD typeIdx, double year, double term, double teacherIdx,
                       LPCTSTR teacher, int valid, int isPublic, int isExam, int onSale, int isFree, int rental,
                       LPCTSTR note, LPCTSTR refUrl, double imgCnt, LPCTSTR img1, LPCTSTR img2, LPCTSTR img3,
                       double detailImgCnt, LPCTSTR detailImg1, LPCTSTR detailImg2, LPCTSTR detailImg3, double tocCnt,
                       double lecDays, DWORD currencyType, double price, double priceWithDc, double price3,
                       double shippingCost, double bookCost, double examFee, double optionCnt, double groupCnt,
                       LPCTSTR groupTitles, LPCTSTR answers, double spare, double importance, double teacherIdx2,
                       LPCTSTR teacher2, const SYSTEMTIME* startDate, const SYSTEMTIME* endDate,
                       const SYSTEMTIME* baseDate, int mark);
  ~CProductRptCtlRecord() override;
};

// 1 idx, 2 company, 3 category, 4 lecture ("px"), 5 "cx", 6 valid (check),
// 7 code, 8 "seqx" (version number), 9-11 seq, seq2, seq3, 12 title (button),
// 13 keyword, 14 features, 15 teacher index, 16 teacher, 17 reviewer index,
// 18 reviewers (button), 19 review, 20 free (check), 21 play URL, 22 file
// path, 23 file name, 24 extension, 25 file type (options), 26 "WxH", 27 file
// time ("%Y-%m-%d %H:%M:%S"), 28 file length (64-bit), 29 new file path,
// 30 new file name (button), 31 new file length (64-bit), 32 new file time,
// 33 new file type (options), 34 document file path, 35 new document file
// (button), 36 upload required, 37 converted (checks), 38 uploaded, 39 file
// information, 40 play time (time number, kind 3), 41-43 crop start, crop
// duration, thumbnail position (time numbers, kind 1), 44 movie resize,
// 45 file size limit (options), 46 owner index, 47 owner.
class BRENNIC_API CTocItemsRptCtlRecord : public CMyReportRecordBase {
 public:
  CTocItemsRptCtlRecord(double idx, double comIdx, double cateIdx, double px, double cx, int valid, LPCTSTR code,
                        UINT64 seqx, double seq, double seq2, double seq3, LPCTSTR title, LPCTSTR keyword,
                        LPCTSTR features, double teacherIdx, LPCTSTR teacher, double reviewerIdx, LPCTSTR reviewerIds,
                        LPCTSTR reviewMsg, int isFree, LPCTSTR playUrl, LPCTSTR filePath, LPCTSTR fileName,
                        LPCTSTR fileExt, DWORD fileType, LPCTSTR wxh, const SYSTEMTIME* fileTime, UINT64 fileLen,
                        LPCTSTR newFilePath, LPCTSTR newFileName, UINT64 newFileLen, const SYSTEMTIME* newFileTime,
                        DWORD newFileType, LPCTSTR docFilePath, LPCTSTR newDocFile, int fileUploadRequired,
                        int converted, LPCTSTR uploaded, LPCTSTR fileInfo, int playTime, int cropStart,
                        int cropDuration, int thumbnailPos, DWORD movieResize, DWORD fileLimitSize, double ownerIdx,
                        LPCTSTR owner, int mark);
  ~CTocItemsRptCtlRecord() override;
};

// 1-2 numbers, 3-5 texts, 6-10 numbers, 11 text, 12-14 checks, 15-35 texts.
class BRENNIC_API CPkgRptCtlRecord : public CMyReportRecordBase {
 public:
  CPkgRptCtlRecord(double num1, double num2, LPCTSTR text3, LPCTSTR text4, LPCTSTR text5, double num6, double num7,
                   double num8, double num9, double num10, LPCTSTR text11, int check12, int check13, int check14,
                   LPCTSTR text15, LPCTSTR text16, LPCTSTR text17, LPCTSTR text18, LPCTSTR text19, LPCTSTR text20,
                   LPCTSTR text21, LPCTSTR text22, LPCTSTR text23, LPCTSTR text24, LPCTSTR text25, LPCTSTR text26,
                   LPCTSTR text27, LPCTSTR text28, LPCTSTR text29, LPCTSTR text30, LPCTSTR text31, LPCTSTR text32,
                   LPCTSTR text33, LPCTSTR text34, LPCTSTR text35, int mark);
  ~CPkgRptCtlRecord() override;
};
