#pragma once
// The set-up functions of the track control and of the grid, taking the same
// arguments in the same order as the report control's (report_setup.h).
// Every function returns 1, or 0 when the window cannot be created; a null
// control creates nothing and gives 1.
//
// The track control gets automatic column sizing (no column under 200
// pixels), a last column that takes the room left, the grey time look
// (CTimeTrackCtrlPaintManager), rich-text captions, a time line of 0 .. 48
// with view port and work area 16 .. 44, scrolled to 100, and the report
// control's page texts. Of the ten switches the grid takes only the first
// three: visible, allow edit (CMyGridCtrl::AllowEdit) and whole-row selection.
#include "brennic_api.h"
#include "my_grid_ctrl.h"
#include "my_track_ctrl.h"
#include "platform/base/types.h"

struct sqlite3;
class CWnd;

BRENNIC_CAPI int GfxSetupTrackCtrl(CMyTrackCtrl* track, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                                   int allowEdit, int controlSwitch, int header4, int header5, int header6,
                                   int headerRows, int footerRows, int frozenColumns, int gridStyle);
BRENNIC_CAPI int GfxInitTrackCtrlByDb(CMyTrackCtrl* track, sqlite3* db, int company, LPCTSTR menuKey, int line,
                                      int* childCount, int* childColumnCount, RECT rect, CWnd* parent, UINT id,
                                      DWORD style, int visible, int allowEdit, int controlSwitch, int header4,
                                      int header5, int header6, int headerRows, int footerRows, int frozenColumns,
                                      int language, int defaultWidth, int leadingColumns, int gridStyle);
BRENNIC_CAPI int GfxInitTrackCtrlByDb2(CMyTrackCtrl* track, sqlite3* db, int company, LPCTSTR menuKey, int line,
                                       int* childCount, int* childColumnCount, int x, int y, int width, int height,
                                       CWnd* parent, UINT id, DWORD style, int visible, int allowEdit,
                                       int controlSwitch, int header4, int header5, int header6, int headerRows,
                                       int footerRows, int frozenColumns, int language, int defaultWidth,
                                       int leadingColumns, int gridStyle);

BRENNIC_CAPI int GfxSetupMyGridCtrl(CMyGridCtrl* grid, RECT rect, CWnd* parent, UINT id, DWORD style, int visible,
                                    int allowEdit, int wholeRowSel, int unused4, int unused5, int unused6,
                                    int unused7, int unused8, int unused9, int unused10);
BRENNIC_CAPI int GfxInitMyGridCtrlByDb(CMyGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuKey, int line,
                                       int* childCount, int* childColumnCount, RECT rect, CWnd* parent, UINT id,
                                       DWORD style, int visible, int allowEdit, int wholeRowSel, int unused4,
                                       int unused5, int unused6, int unused7, int unused8, int unused9, int language,
                                       int defaultWidth, int leadingColumns, int unused10);
BRENNIC_CAPI int GfxInitMyGridCtrlByDb2(CMyGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuKey, int line,
                                        int* childCount, int* childColumnCount, int x, int y, int width, int height,
                                        CWnd* parent, UINT id, DWORD style, int visible, int allowEdit,
                                        int wholeRowSel, int unused4, int unused5, int unused6, int unused7,
                                        int unused8, int unused9, int language, int defaultWidth, int leadingColumns,
                                        int unused10);
