// The four view bases and embedded view creation.
#include "base_views.h"

#include <atomic>

#include "login_info.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "search_condition.h"

IMPLEMENT_DYNCREATE(CDbBaseNormalView, CView)
IMPLEMENT_DYNCREATE(CDbBaseFormView, CFormView)
IMPLEMENT_DYNCREATE(CDbBaseCalendarView, CView)
IMPLEMENT_DYNCREATE(CInnerView, CView)

namespace {

// Company and branch for a view: from the search record when the view has
// one, else from the login record.
void TakeCompanyAndBranch(CDbViewBase* view) {
  if (search_condition_s* search = view->GetSearchCondition())
    view->SetCurBranchIdx(search->com_idx, search->branch_idx);
  else if (login_info_s* login = view->GetLoginInfo())
    view->SetCurBranchIdx(login->com_idx, login->branch_idx);
}

std::atomic<void*> g_embeddedViewsCfg{nullptr};

}  // namespace

// ---- CDbBaseNormalView ------------------------------------------------------------------------

CDbBaseNormalView::CDbBaseNormalView() = default;
CDbBaseNormalView::~CDbBaseNormalView() = default;

void CDbBaseNormalView::OnInitialUpdate() {
  TakeCompanyAndBranch(this);
  CView::OnInitialUpdate();
}

void CDbBaseNormalView::OnDestroy() {
  StopWorkJob();
  CView::OnDestroy();
}

// ---- CDbBaseFormView ----------------------------------------------------------------------------

CDbBaseFormView::CDbBaseFormView() : CFormView(0) {}
CDbBaseFormView::CDbBaseFormView(UINT templateId) : CFormView(templateId) {}
CDbBaseFormView::~CDbBaseFormView() = default;

void CDbBaseFormView::OnInitialUpdate() {
  TakeCompanyAndBranch(this);
  CFormView::OnInitialUpdate();
}

void CDbBaseFormView::OnDestroy() {
  StopWorkJob();
  CFormView::OnDestroy();
}

// ---- CDbBaseCalendarView --------------------------------------------------------------------------

CDbBaseCalendarView::CDbBaseCalendarView() = default;
CDbBaseCalendarView::~CDbBaseCalendarView() = default;

void CDbBaseCalendarView::OnInitialUpdate() {
  TakeCompanyAndBranch(this);
  CXTPCalendarControlView::OnInitialUpdate();
}

void CDbBaseCalendarView::OnDestroy() {
  StopWorkJob();
  CXTPCalendarControlView::OnDestroy();
}

// ---- CInnerView ----------------------------------------------------------------------------------

CInnerView::CInnerView() = default;
CInnerView::~CInnerView() { m_wndReport.DestroyWindow(); }

BOOL CInnerView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        LPVOID param) {
  return CView::Create(className, windowName, style, rect, parent, id, param);
}

void CInnerView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  if (info) m_wndReport.OnPrepareDC(dc, info);  // only while printing
}

void CInnerView::OnInitialUpdate() { CView::OnInitialUpdate(); }

void CInnerView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
  CView::OnActivateView(activate, activateView, deactiveView);
}

BOOL CInnerView::OnPreparePrinting(CPrintInfo* info) {
  // With selected rows the print dialog offers the selection.
  if (info && info->m_pPD && m_wndReport.GetSelectedRows()->GetCount() > 0)
    info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  const BOOL result = DoPreparePrinting(info);
  m_wndReport.OnPreparePrinting(info);
  return result;
}

void CInnerView::OnBeginPrinting(CDC* dc, CPrintInfo* info) { m_wndReport.OnBeginPrinting(dc, info); }
void CInnerView::OnPrint(CDC* dc, CPrintInfo* info) { m_wndReport.OnPrint(dc, info); }
void CInnerView::OnEndPrinting(CDC* dc, CPrintInfo* info) { m_wndReport.OnEndPrinting(dc, info); }
void CInnerView::OnFilePageSetup() { m_wndReport.OnFilePageSetup(); }

void CInnerView::OnDestroy() {
  StopWorkJob();
  CView::OnDestroy();
}

BOOL CInnerView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT: OnFilePrint(); return TRUE;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return TRUE;
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); return TRUE;
    default: return CView::OnCommand(wParam, lParam);
  }
}

int CInnerView::SetLoginInfo2(login_info_s* user, login_info_s*, BOOL refresh) {
  m_pLoginInfo = user;
  if (refresh) RefreshWindowAll();
  return 1;
}

void CInnerView::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// ---- embedded views ----------------------------------------------------------------------------------

namespace {

CCreateContext MakeContext(CDocument* pDoc, CRuntimeClass* pClass, void* pCfg) {
  CCreateContext context;
  context.m_pNewViewClass = pClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
  // The context's last view carries the configuration pointer to the new view.
  context.m_pLastView = static_cast<CView*>(pCfg ? pCfg : g_embeddedViewsCfg.load());
  context.m_pCurrentFrame = nullptr;
  return context;
}

}  // namespace

CWnd* GfxCreateEmbededView(CDocument* pDoc, CRuntimeClass* pClass, RECT rcWnd, CWnd* pParent, UINT nCtrlID,
                           DWORD dwStyle, void* pCfg) {
  if (!pClass) return nullptr;
  CCreateContext context = MakeContext(pDoc, pClass, pCfg);
  CObject* object = pClass->CreateObject();
  if (!object) return nullptr;
  auto* wnd = dynamic_cast<CWnd*>(object);
  if (!wnd) {
    delete object;
    return nullptr;
  }
  // A view's window is the child of pParent, which is therefore also its owner.
  if (!wnd->Create(nullptr, nullptr, dwStyle, rcWnd, pParent, nCtrlID, &context)) {
    delete object;  // a failed creation leaves the object to its creator
    return nullptr;
  }
  return wnd;
}

CWnd* GfxCreateEmbededView2(CDocument* pDoc, CRuntimeClass* pClass, CView* pView, RECT rcWnd, CWnd* pParent,
                            UINT nCtrlID, DWORD dwStyle, void* pCfg) {
  if (!pView) return nullptr;
  CCreateContext context = MakeContext(pDoc, pClass, pCfg);
  if (!pView->Create(nullptr, nullptr, dwStyle, rcWnd, pParent, nCtrlID, &context)) return nullptr;
  return pView;
}

void GfxSetEmbededViewsCfgDataPtr(void* p) { g_embeddedViewsCfg.store(p); }

void* GfxGetEmbededViewsCfgDataPtr(void) { return g_embeddedViewsCfg.load(); }
