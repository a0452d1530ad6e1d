#pragma once
// One call turns an empty CMyReportCtrl member into a ready list: its window,
// the house style, the default page texts and its columns. Every function
// returns 1, or 0 when the window cannot be created; a null control creates
// nothing and gives 1.
//
// The set-up switches, in this order: visible; allow edit; control switch
// (cells get the focus one by one, and a second click or typing edits);
// header switches 4 to 6 (sort by a header click, remove, reorder columns);
// header rows (0 or more: shown, 1: editable, negative: hidden); footer rows
// (the same, shown pinned at the bottom); frozen columns (leading columns that
// do not scroll). The grid style (greater than 0: vertical grid lines of that
// style, else no horizontal lines) comes tenth.
#include "brennic_api.h"
#include "my_report_ctrl.h"
#include "platform/base/types.h"

struct sqlite3;
class CWnd;

// The empty-list text and the page texts the set-up gives every list.
#define MY_REPORT_NO_ITEMS_TEXT u"내용이 없습니다"
#define MY_REPORT_PAGE_HEADER_FORMAT u"좌측 머리글 &b 중앙 머리글\\n줄바꿈(중앙 머리글) &b 우측 머리글 [&p / &P]"
#define MY_REPORT_PAGE_FOOTER_FORMAT u"좌측 바닥글 &b 중앙 바닥글\\n줄바꿈(중앙 바닥글) &b 우측 바닥글 [&p / &P]"

BRENNIC_CAPI int GfxSetupReportCtrl(CMyReportCtrl* report, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                                    int allowEdit, int controlSwitch, int header4, int header5, int header6,
                                    int headerRows, int footerRows, int frozenColumns, int gridStyle);
BRENNIC_CAPI int GfxInitReportCtrl2(CMyReportCtrl* report, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                                    int allowEdit, int controlSwitch, int header4, int header5, int header6,
                                    int headerRows, int footerRows, int frozenColumns, LPCTSTR columnText,
                                    int defaultWidth, TCHAR separator, int insideDefault, int leadingColumns,
                                    int gridStyle);
BRENNIC_CAPI int GfxInitReportCtrl4(CMyReportCtrl* report, int x, int y, int width, int height, CWnd* parent, UINT id,
                                    DWORD style, int visible, int allowEdit, int controlSwitch, int header4,
                                    int header5, int header6, int headerRows, int footerRows, int frozenColumns,
                                    LPCTSTR columnText, int defaultWidth, TCHAR separator, int insideDefault,
                                    int leadingColumns, int gridStyle);
BRENNIC_CAPI int GfxInitReportCtrl(CMyReportCtrl* report, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                                   int allowEdit, int controlSwitch, int header4, int header5, int header6,
                                   int headerRows, int footerRows, int frozenColumns, LPCTSTR captions, LPCTSTR specs,
                                   int defaultWidth, TCHAR separator, int insideDefault, int leadingColumns,
                                   int gridStyle);
BRENNIC_CAPI int GfxInitReportCtrlByDb(CMyReportCtrl* report, sqlite3* db, int company, LPCTSTR menuKey, int line,
                                       int* childCount, int* childColumnCount, RECT rect, CWnd* parent, UINT id,
                                       DWORD style, int visible, int allowEdit, int controlSwitch, int header4,
                                       int header5, int header6, int headerRows, int footerRows, int frozenColumns,
                                       int language, int defaultWidth, int leadingColumns, int gridStyle);
BRENNIC_CAPI int GfxInitReportCtrlByDb2(CMyReportCtrl* report, sqlite3* db, int company, LPCTSTR menuKey, int line,
                                        int* childCount, int* childColumnCount, int x, int y, int width, int height,
                                        CWnd* parent, UINT id, DWORD style, int visible, int allowEdit,
                                        int controlSwitch, int header4, int header5, int header6, int headerRows,
                                        int footerRows, int frozenColumns, int language, int defaultWidth,
                                        int leadingColumns, int gridStyle);
