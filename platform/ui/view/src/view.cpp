/*
 * Ties a view window to its document and drives its painting and its print commands. Create hands
 * a CCreateContext on as the creation parameter, OnCreate uses it to add the view to the document,
 * and the destructor takes the view out again. Painting calls OnPrepareDC before OnDraw, so a
 * mapping mode set in the first holds for the second. After Create has run, PostNcDestroy deletes
 * the view, so it must live on the heap unless a subclass overrides that method.
 */
#include "platform/ui/view.h"

#include "platform/sys/resources.h"
#include "platform/ui/document.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CView, CObject)

namespace {
// The framework's own strings.
const platform::StringResource kFrameworkStrings[] = {
    {AFX_IDP_COMMAND_FAILURE, u"Command failed."},
};
const platform::StringTableRegistration kFrameworkStringTable(kFrameworkStrings, 1);
}  // namespace

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                   LPVOID param) {
  if (!className) className = AfxRegisterWndClass(CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_WINDOW));
  m_pCreateContext = static_cast<const CCreateContext*>(param);
  // Keeps PostNcDestroy from deleting the view if creation fails part-way, since m_hWnd is still
  // read below.
  m_bAutoDelete = false;
  const BOOL ok = CWnd::Create(className, windowName, style, rect, parent, id, param);
  m_bAutoDelete = true;
  m_pCreateContext = nullptr;
  return ok && m_hWnd ? TRUE : FALSE;
}

int CView::OnCreate(LPCREATESTRUCT cs) {
  const auto* context = cs ? static_cast<const CCreateContext*>(cs->lpCreateParams) : nullptr;
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPaint() {
  PAINTSTRUCT ps{};
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  if (hdc) {
    CDC dc;
    dc.m_hDC = dc.m_hAttribDC = hdc;  // borrowed: EndPaint releases it
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
    // The handle must leave dc before its destructor runs, because EndPaint still needs it.
    dc.Detach();
  }
  ::EndPaint(m_hWnd, &ps);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITIALUPDATE) {
    OnInitialUpdate();
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CView::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

BOOL CView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_FILE_PRINT: OnFilePrint(); return TRUE;
    case ID_FILE_PRINT_DIRECT:
      m_bPrintDirect = true;
      OnFilePrint();
      return TRUE;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return TRUE;
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); return TRUE;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return TRUE;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
  // A view that does not know its length prints one page.
  if (info) info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1 ? TRUE : FALSE;
}
