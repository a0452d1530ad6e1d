#pragma once
// Label-printer jobs: the rows of a label workbook made into TSPL (or ZPL)
// pages, one command text per layout control, and raw jobs sent unchanged to
// a printer queue. Units: tenths of a millimetre for layouts, dots for the
// printer. The print settings (resolution, scale, start points) are
// process-wide values of the UI thread.
#include <vector>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "my_report_record.h"
#include "label_print_text.h"
#include "ui_res_records.h"

struct app_run_setting_s;
class CXTPReportControl;

// A row of the print-data report, nine cells: 0 Mark (empty), 1 No (the
// label number), 2 On (check box in the given state), 3 Title (with the
// "Print" and "Prt.All" buttons), 4 Sub-Title, 5 Data, 6 Print Data (the
// label's text), 7 Comment, 8 Post Params. The Title, Sub-Title and Data
// cells carry the tooltip. `modified` set marks the row modified.
class BRENNIC_API CxPrintOutputQueueRecord : public CMyReportRecordBase {
 public:
  enum { COL_MARK, COL_NO, COL_ON, COL_TITLE, COL_SUB_TITLE, COL_DATA, COL_PRINT_DATA, COL_COMMENT,
         COL_POST_PARAMS, COL_COUNT };
  CxPrintOutputQueueRecord(int labelNo, int checked, LPCTSTR title, LPCTSTR subTitle, LPCTSTR data, LPCTSTR page,
                           LPCTSTR comment, LPCTSTR tooltip, LPCTSTR postParams, int modified);
  ~CxPrintOutputQueueRecord() override;
  CString GetPageText() { return GetTextValue(COL_PRINT_DATA); }
  CString GetPostParams() { return GetTextValue(COL_POST_PARAMS); }
  BOOL IsOn() { return GetCheckValue(COL_ON) != 0 ? TRUE : FALSE; }
};

// Room of a job header buffer.
#define LABEL_HEADER_SIZE 256
// Room of the printer-name buffer of GfxGetPrintingWorkDataToText2 (99 characters and the NUL).
#define LABEL_PRINTER_NAME_SIZE 100
#define LABEL_FIELD_NAME_MAX 99
#define LABEL_SIZE_TEXT_MAX 99
#define LABEL_BODY_MAX 1999

// One raw job (one label page): `data` (C heap) holds the page in the ANSI
// code page with its terminating zero byte, which `len` counts and which is
// sent too; `first_value` (C heap, or null) the first value of the row.
struct print_raw_data_s {
  char* data;
  int len;
  TCHAR* first_value;
};

// Progress of GfxPrintUsingRawDataList: (context, bytes, length, first value or null, flag, stage).
typedef int (*PRINT_RAW_DATA_CALLBACK)(void* context, const BYTE* data, int len, const TCHAR* firstValue, int flag,
                                       int stage);

// Frees each job's data and first value and the job, and empties the vector (null ignored).
BRENNIC_CAPI void GfxFreePrintRawDataList(std::vector<print_raw_data_s*>* jobs);

// value x dpi / 25.4, truncated; dpi 0 or less takes the stored resolution.
BRENNIC_CAPI int MM2DOT(double value, double dpi);
BRENNIC_CAPI int PX2DOT(double value, double dpi);
// Tenths of a millimetre to dots: value x dpi / 250.4 x scale, truncated.
// 250.4, not 254, is kept: stored layouts were tuned to what it prints.
BRENNIC_CAPI int MM2DOT2(double value, double dpi);
// MM2DOT2 of the value plus the stored print start x (y).
BRENNIC_CAPI int MM2DOT2_X(double value, double dpi);
BRENNIC_CAPI int MM2DOT2_Y(double value, double dpi);
// Stores dpi when above 0 (initially 203).
BRENNIC_CAPI void GfxSetPrinterResolution(int dpi);
BRENNIC_CAPI int GfxGetPrinterResolution();
// Stores the scale when above 0.0 (initially 1.0).
BRENNIC_CAPI void GfxSetPrintScale(double scale);
BRENNIC_CAPI double GfxGetPrintScale();
BRENNIC_CAPI void GfxSetPrintStartPt(int x, int y);
BRENNIC_CAPI void GfxSetPrintCellTextStartPt(int x, int y);
// The stored cell-text start point: x then y.
BRENNIC_CAPI int* GfxGetPrintCellTextStartPt();

// One control's command text: GfxGetLabelPrintTextByCtrl (label_print_text.h).

// Makes one label per data row of the workbook's first sheet (header row
// startRow - 1 from 0). The group receives the controls the header defines;
// the printer name of the header goes to `printerName` (LABEL_PRINTER_NAME_SIZE
// units, cut to 99 characters); the report control (may be null) receives
// one CxPrintOutputQueueRecord a label when no job vector is given; `header` (LABEL_HEADER_SIZE bytes) receives
// the TSPL job header. Returns the number of labels; 0 for a null path or
// group, a workbook that cannot be read or one without sheets (the outputs
// then hold 0 and nothing is added anywhere).
BRENNIC_CAPI int GfxGetPrintingWorkDataToText2(app_run_setting_s* setting, const TCHAR* path, int startRow,
                                               double dpi, double gapMm, std::vector<print_raw_data_s*>* jobs,
                                               ui_res_group_info_s* group, TCHAR* printerName, CString* allPages,
                                               CString* unused, CXTPReportControl* report, int printerType, int* labelWidth,
                                               int* labelHeight, char* header, int* headerLen, int direction,
                                               int xOffset, int yOffset);

// Makes the labels of a designed layout (no controls are made): its data-source
// control (kind 97) names the sheet and marks that the workbook is read; a
// "{WEB}/" address also sets the group's upload URL. Needs the settings, the
// path, the group and the all-pages text or the report control, else 0.
// Returns the number of labels, or 1 for a layout without data source (one
// label of the controls' own texts).
BRENNIC_CAPI int GfxGetPrintingWorkDataToText(const TCHAR* path, int startRow, app_run_setting_s* setting,
                                              int direction, ui_res_group_info_s* group, double dpi, double gapMm,
                                              std::vector<print_raw_data_s*>* jobs, CString* allPages,
                                              CString* unused, CXTPReportControl* report, int printerType,
                                              int* labelWidth, int* labelHeight, char* header, int* headerLen);
// Makes the jobs of a designed layout from a data workbook and prints them
// all under "Label-Print"; the header length is written back. Returns the
// number of jobs printed, 0 when the workbook is missing.
BRENNIC_CAPI int GfxCouponPreparePrintData(const TCHAR* dataPath, int startRow, app_run_setting_s* setting,
                                           CXTPReportControl* report, int direction, ui_res_group_info_s* group,
                                           char* header, int* headerLen, const BYTE* footer, int footerLen,
                                           const TCHAR* printer, int printerType, double dpi, double gapMm,
                                           void* context, PRINT_RAW_DATA_CALLBACK callback);

// Loads the sheet "쿠폰인쇄" of the layout workbook, lists the controls of its
// first named group (scene and group order) in the report (may be null;
// CxUICtlDefRecord rows) and prints that group with the data workbook on the
// layout's printer (GfxCouponPreparePrintData). `header` may be null or hold
// LABEL_HEADER_SIZE bytes. Returns the number of jobs printed, 0 when a file
// is missing or the layout cannot be read.
BRENNIC_CAPI int GfxCouponPrint(const TCHAR* layoutPath, const TCHAR* dataPath, int startRow,
                                app_run_setting_s* setting, CXTPReportControl* report, int direction, char* header,
                                int headerLen, const BYTE* footer, int footerLen, void* context,
                                PRINT_RAW_DATA_CALLBACK callback);

// Sends the bytes as one raw document; 1 only when every byte was taken.
BRENNIC_CAPI int GfxPrintUsingRawData(const TCHAR* printer, const BYTE* data, int len, const TCHAR* docName);
// Sends pageCount jobs (below 1, or above the number of jobs: all jobs) as one
// raw document, the header before the first and the footer after the last.
// Returns the number of jobs written in full (0 when the queue did not take the document).
BRENNIC_CAPI int GfxPrintUsingRawDataList(const TCHAR* printer, std::vector<print_raw_data_s*>* jobs,
                                          const TCHAR* docName, int pageCount, const BYTE* header, int headerLen,
                                          const BYTE* footer, int footerLen, void* context,
                                          PRINT_RAW_DATA_CALLBACK callback);
