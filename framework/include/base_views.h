#pragma once
// The four bases of a plug-in module window, each a window class of the
// document/view layer combined with CDbViewBase, and the creation of a module
// as an embedded child view. The frame recognises exactly these four bases
// (dynamic_cast) when it forwards host requests; all four are dynamically
// creatable, which is how GfxCreateEmbededView builds them.
//
// Views delete themselves when their window is destroyed; a running job of
// the view base is stopped (cooperatively) when the window goes.
#include "brennic_api.h"
#include "db_view_base.h"
#include "my_report_ctrl.h"
#include "platform/base/types.h"
#include "platform/kits/calendar/calendar.h"
#include "platform/ui/document.h"
#include "platform/ui/formview.h"
#include "platform/ui/view.h"

struct login_info_s;

class BRENNIC_API CDbBaseNormalView : public CView, public CDbViewBase {
  DECLARE_DYNCREATE(CDbBaseNormalView)

 public:
  CDbBaseNormalView();
  ~CDbBaseNormalView() override;
  // Takes company and branch from the search record, else the login record
  // (SetCurBranchIdx), then the view's default.
  void OnInitialUpdate() override;
  void OnDraw(CDC* dc) override {}
  void OnDestroy() override;
  int DoThread_Proc(LPCTSTR name, int n, void* data, callbackdef_work_progress progress) override { return -1; }
};

class BRENNIC_API CDbBaseFormView : public CFormView, public CDbViewBase {
  DECLARE_DYNCREATE(CDbBaseFormView)

 public:
  CDbBaseFormView();  // the dynamic-creation path: template 0
  explicit CDbBaseFormView(UINT templateId);
  ~CDbBaseFormView() override;
  void OnInitialUpdate() override;  // as CDbBaseNormalView's, then the form's
  void OnDraw(CDC* dc) override {}
  void OnDestroy() override;
  int DoThread_Proc(LPCTSTR name, int n, void* data, callbackdef_work_progress progress) override { return -1; }
  virtual UINT GetCurDlgTemplateId() { return 0; }
};

// The calendar view's base: the calendar kit's view (a view filled by its
// calendar control, platform/kits/calendar) with the view base.
class BRENNIC_API CDbBaseCalendarView : public CXTPCalendarControlView, public CDbViewBase {
  DECLARE_DYNCREATE(CDbBaseCalendarView)

 public:
  CDbBaseCalendarView();
  ~CDbBaseCalendarView() override;
  void OnInitialUpdate() override;  // as CDbBaseNormalView's
  void OnDraw(CDC* dc) override {}
  void OnDestroy() override;
  int DoThread_Proc(LPCTSTR name, int n, void* data, callbackdef_work_progress progress) override { return -1; }
  virtual UINT GetCurDlgTemplateId() { return 0; }
};

// A view that owns a report control and prints it: the print steps of the
// view go to the control (m_wndReport), which paginates and draws the pages;
// the page-setup command opens the control's page-setup dialog.
class BRENNIC_API CInnerView : public CView, public CDbViewBase {
  DECLARE_DYNCREATE(CInnerView)

 public:
  CInnerView();
  ~CInnerView() override;

  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID param = nullptr) override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnInitialUpdate() override;  // the view's default only
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
  void OnDraw(CDC* dc) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
  void OnDestroy() override;
  // ID_FILE_PRINT and ID_FILE_PRINT_DIRECT print, ID_FILE_PRINT_PREVIEW and
  // ID_FILE_PAGE_SETUP go to the two operations below.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  using CDbViewBase::SetLoginInfo2;
  // Stores user as the login record; with refresh, RefreshWindowAll.
  virtual int SetLoginInfo2(login_info_s* user, login_info_s* base, BOOL refresh);
  virtual void RefreshCtrls() {}
  virtual void ResizeCtrls(RECT rc) {}
  virtual void ResizeCtrls(int cx, int cy) {}
  virtual void OnFilePrintPreview();
  virtual void OnFilePageSetup();

  int DoThread_Proc(LPCTSTR name, int n, void* data, callbackdef_work_progress progress) override { return -1; }

  // The list of the view; the view's creator creates its window.
  CMyReportCtrl m_wndReport;

  int ReConnectUserDbOnTimeCheck(int n) override { return CDbViewBase::ReConnectUserDbOnTimeCheck(n); }
  int GetCurState(int scene) override { return 0; }
  int GetModifiedItemCount(int scene) override { return 0; }
  int RefreshWindowAll() override { return -1; }
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override {
    return -1;
  }
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override {
    return -1;
  }
  int OnReqSetZoom(int zoom) override { return 0; }
  int OnReqGetZoom() override { return 0; }
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override { return 0; }
  int OnReceivedParamsFromManager(DWORD data, void* params, TCHAR separator, BYTE type) override { return 0; }
  int OnReceivedParams(DWORD data, void* params, TCHAR separator, BYTE type) override { return 0; }
};

// Creates a view of a run-time class as a child window with a creation
// context (document, its template, pCfg or the process-wide pointer below as
// the context's last view). Null when the class cannot be constructed or the
// window cannot be created (the object is then released here).
BRENNIC_CAPI CWnd* GfxCreateEmbededView(CDocument* pDoc, CRuntimeClass* pClass, RECT rcWnd, CWnd* pParent,
                                        UINT nCtrlID, DWORD dwStyle, void* pCfg);
// The same for a view the caller constructed; on failure the caller keeps and releases it.
BRENNIC_CAPI CWnd* GfxCreateEmbededView2(CDocument* pDoc, CRuntimeClass* pClass, CView* pView, RECT rcWnd,
                                         CWnd* pParent, UINT nCtrlID, DWORD dwStyle, void* pCfg);
// The pointer both creation functions put into the context when their pCfg is null.
BRENNIC_CAPI void GfxSetEmbededViewsCfgDataPtr(void* p);
BRENNIC_CAPI void* GfxGetEmbededViewsCfgDataPtr(void);
