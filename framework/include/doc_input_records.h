#pragma once
// The rows of the document writing dialog's four lists (CDocInputDlg).
// Column 0 of every row is an empty text cell (the row marker), column 1 the
// row's key. "Number" cells are the framework's grey-keyed number cells
// ("%.0lf", no suffix, 0xE0E0E0); "plain number" cells the toolkit's own
// number cells; dates show "%Y-%m-%d" (a null or zero date gives an empty
// date cell). Each constructor takes one value per column from column 1 on,
// in column order, and a last flag that marks the new row modified.
#include <cstdint>

#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

// ---- cost table and files rows
// A cost row (report 2030):
//  1 index (number)          2 item date              3 manufacturer
//  4 item title              5 format                 6 material (texts)
//  7 quantity (number)       8 base unit cost         9 unit cost
// 10 total cost             11 discount rate in %     (8-11 plain numbers)
// 12 tax included (check)   13 VAT (plain number)    14 currency type (option)
// 15 comment
// A default row is the empty row of the table (every cell empty or 0).
class BRENNIC_API CDocCostRptCtlRecord : public CMyReportRecordBase {
 public:
  CDocCostRptCtlRecord(int idx = 0, const SYSTEMTIME* itemDate = nullptr, LPCTSTR manufacturer = u"",
                       LPCTSTR itemTitle = u"", LPCTSTR format = u"", LPCTSTR material = u"", double quantity = 0,
                       double unitCostOrg = 0, double unitCost = 0, double totalCost = 0, double dcRate = 0,
                       int taxIncluded = 0, double vat = 0, int currencyType = 0, LPCTSTR comment = u"",
                       BOOL modified = FALSE);
  ~CDocCostRptCtlRecord() override;
};

// A file row (report 2032):
//  1 index (number)   2 company index (number)   3 path   4 file name
//  5 new file path    6 new file name (texts)    7 user index (number)
//  8 user name        9 file type (texts)       10 file size (number, 64-bit)
// 11 description     12 comment (texts)         13 registration date
class BRENNIC_API CFilesRptCtlRecord : public CMyReportRecordBase {
 public:
  CFilesRptCtlRecord(int idx = 0, int company = 0, LPCTSTR path = u"", LPCTSTR fileName = u"",
                     LPCTSTR newFilePath = u"", LPCTSTR newFileName = u"", int userIdx = 0, LPCTSTR userName = u"",
                     LPCTSTR fileType = u"", int64_t fileSize = 0, LPCTSTR description = u"", LPCTSTR comment = u"",
                     const SYSTEMTIME* regDate = nullptr, BOOL modified = FALSE);
  ~CFilesRptCtlRecord() override;
};
// ---- end of cost table and files rows
