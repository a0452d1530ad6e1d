#pragma once
// CView: a child window that shows a document. It is created with a creation
// context (CCreateContext, passed as the last argument of Create), gets
// WM_INITIALUPDATE after creation (OnInitialUpdate), paints through OnDraw,
// and deletes itself when its window is destroyed, as the application
// framework's views do: create views with new (or through their run-time class).
// A Create that fails never deletes the object: its creator releases it.
//
// A view is both a window (CWnd) and a run-time-typed object (CObject), so
// that it can be made by CRuntimeClass::CreateObject and found again from its
// window with dynamic_cast.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/dc.h"
#include "platform/ui/print.h"
#include "platform/ui/wnd.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;  // frame windows are not part of this layer; a context may name one
class CView;

// What a new view is to be attached to; all members may be null.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;  // also carries a caller's pointer to the new view (see GetCreateContext)
  CFrameWnd* m_pCurrentFrame = nullptr;
};


// The framework's command ids that views handle.
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
// String id of the framework's "command failed" message.
#define AFX_IDP_COMMAND_FAILURE 61705

class PLATFORM_API CView : public CWnd, public CObject {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  ~CView() override;  // leaves its document

  // `param` is a CCreateContext* (or null). Adds WS_CHILD.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID param = nullptr) override;

  CDocument* GetDocument() const { return m_pDocument; }
  // The context the window was created with; valid only during Create.
  const CCreateContext* GetCreateContext() const { return m_pCreateContext; }

  virtual void OnInitialUpdate();  // default: OnUpdate(null, 0, null)
  virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);  // default: Invalidate
  virtual void OnDraw(CDC* dc) = 0;
  // Printing (info set): a view whose maximum page is open (0xFFFF) prints one page.
  virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
  virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {}

  // Printing, as the application framework runs it (OnFilePrint):
  // OnPreparePrinting (which calls DoPreparePrinting: the print dialog, FALSE
  // when cancelled), a printer DC and StartDoc, OnBeginPrinting, then for each
  // page from GetFromPage to GetToPage while m_bContinuePrinting: StartPage,
  // OnPrepareDC (which may clear m_bContinuePrinting to end the job),
  // m_rectDraw = the printable area in device units, OnPrint, EndPage; at last
  // OnEndPrinting and EndDoc (AbortDoc when the user cancelled in the printing
  // dialog, which is shown meanwhile).
  virtual BOOL OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
  virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) {}
  virtual void OnPrint(CDC* dc, CPrintInfo* info) { OnDraw(dc); }
  virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) {}
  // The print dialog on info->m_pPD (m_bDirect or m_bPreview: none, the
  // application's printer); on success info->m_pPD->m_pd.hDC is the printer DC.
  BOOL DoPreparePrinting(CPrintInfo* info);
  // ID_FILE_PRINT (ID_FILE_PRINT_DIRECT: without the dialog).
  void OnFilePrint();
  // ID_FILE_PRINT_PREVIEW: opens the preview window (CPrintPreviewWnd).
  void OnFilePrintPreview();
  // ID_FILE_PAGE_SETUP: the page-setup dialog on the application's printer,
  // which becomes the chosen one after OK. ID_FILE_PRINT_SETUP: the print
  // dialog in setup mode, likewise.
  void OnFilePageSetup();
  void OnFilePrintSetup();
  // The print loop on a printer DC the caller made (the DC stays the
  // caller's); TRUE when every page was printed. OnFilePrint and the preview
  // run it; `progress` shows the printing dialog.
  BOOL PrintOnDC(CDC* dc, CPrintInfo* info, BOOL progress);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void PostNcDestroy() override;  // delete this

 protected:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
  const CCreateContext* m_pCreateContext = nullptr;
  bool m_bAutoDelete = true;
  bool m_bPrintDirect = false;  // set by ID_FILE_PRINT_DIRECT for the OnFilePrint it calls  // off while Create runs, so that a failed creation leaves the object alive
};
