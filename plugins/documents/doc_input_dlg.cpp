// The input dialog's window: creation, layout, scenes and the toolbar's commands.
#include "doc_input_dlg.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "doc_view.h"
#include "html_view.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"

namespace hestral {
namespace {

using platform::ui::DialogTemplate;

// Template 6006: no controls of its own, everything is made at creation.
const DialogTemplate kInputTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                       0,
                                       0,
                                       0,
                                       405,
                                       375,
                                       u"전자결제 입력/수정",
                                       u"굴림",
                                       9,
                                       nullptr,
                                       0};
const platform::ResourceRegistration kInputTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kInputDlgTemplate),
                                                            &kInputTemplate, sizeof kInputTemplate);

// Toolbar 1205 (version, button size, item count, the ids; 0 a separator).
const WORD kInputToolBar[] = {1,   16,  16,  13,  kInputCmdSave, kInputCmdSaveTemp, kInputCmdSave2, kInputCmdPreview,
                              kInputCmdPrint, 379, 0, kInputTypeComboId, kInputCmdRefresh, 576, 0,
                              kInputKeywordEditId, 670};
static_assert(std::size(kInputToolBar) == 4 + 13, "the toolbar's item count");
const platform::ResourceRegistration kInputToolBarRes(RT_TOOLBAR, MAKEINTRESOURCE(kInputToolBarResource), kInputToolBar,
                                                      sizeof kInputToolBar);

constexpr DWORD kToolBarStyle = 0x50402810;
constexpr DWORD kToolBarLayout = 0x4A;  // horizontal, docked, commit
constexpr int kToolBarHeight = 40;
constexpr int kPanelTop = 42;
constexpr int kSidePanel = 302;
constexpr int kCostPanel = 180;
constexpr DWORD kTabStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kSceneAll = 0xFF;

// The toolbar's combo boxes: id, width, caption and tool tip (586, 715 and
// 787 are known but not on toolbar 1205).
struct ToolbarCombo {
  UINT id;
  int width;
  const TCHAR* caption;
  const TCHAR* tip;
};
constexpr ToolbarCombo kToolbarCombos[] = {
    {kInputTypeComboId, 150, u"문서", u"문서종류 선택할 수 있습니다"},
    {kInputSpareComboId, 100, nullptr, nullptr},
    {kInputFormComboId, 150, u"형태", u"형태를 선택할 수 있습니다"},
    {kInputPageComboId, 100, u"Page", u"페이지를 선택할 수 있습니다"},
};
const ToolbarCombo* FindToolbarCombo(UINT id) {
  for (const ToolbarCombo& c : kToolbarCombos)
    if (c.id == id) return &c;
  return nullptr;
}

// The callback carries its id in the pointer argument, as the view's callbacks read it.
void* CallbackIdArg(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }

}  // namespace

CDocInputDlg::CDocInputDlg(CEDMDocView* view, app_run_setting_s* settings, login_info_s* login, int docIdx, BYTE,
                           BYTE docType, BYTE mode, CMyHtmlView* htmlView)
    : CXTPResizeDialog(kInputDlgTemplate, view),
      m_pDocView(view),
      m_pRunSetting(settings),
      m_pLoginInfo(login),
      m_pHtmlView(htmlView),
      m_nDocIdx(docIdx),
      m_nDocType(docType) {
  m_nLanguageId = settings ? settings->language_type : 0;
  InitVars();
  m_nReview = mode == 3 ? 1 : 0;
  m_nDocIdx = 0;
}

CDocInputDlg::~CDocInputDlg() {
  if (GetSafeHwnd()) DestroyWindow();
  GfxEDMDocInfoClear(&m_docInfo);
  m_gridItems.clear();
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
}

BOOL CDocInputDlg::Create(CWnd* parent) {
  if (GetSafeHwnd()) return FALSE;
  return CXTPResizeDialog::Create(kInputDlgTemplate, parent);
}

void CDocInputDlg::InitVars() {
  m_nReview = 0;
  m_nImportance = 0;
  m_nLeaveType = 1;
  m_nHalfType = 0;
  m_nDocTypeIdx = 0;
  m_nSubstituterIdx = 0;
  m_nUserIdx = 0;
  m_nClientIdx = 0;
  m_nPayMethod = 1;
  m_nPayByte = 7;
  m_nFree = 0;
  m_nBonusRequest = 0;
  m_fPreserveYears = 5.0;
  m_nPreserveDays = 1825;
  m_fValue = m_fOldValue = m_fMaxValue = 0.0;
  m_fCostTotal = m_fCostSum2 = 0.0;
  m_nUse = 1;
  m_nCostAdd = 1;
  m_nPrintFormType = 1;
  m_nApproveState = m_nSentState = m_nAgreeState = m_nFinishedState = 0;
  const COleDateTime now = COleDateTime::GetCurrentTime();
  m_dtStart = m_dtEnd = m_dtBase = m_dtPreserveEnd = now;
  m_strTitle.Empty();
  m_strCode.Empty();
  m_strFormText.Empty();
  m_strCostDetail.Empty();
  m_strFormExtra.Empty();
}

// ---- links and texts

void CDocInputDlg::SetWorkEndedNotiCallback(CWnd* context, DocInputEndedFn callback, int callbackId) {
  m_pNotiContext = context;
  m_pfnWorkEnded = callback;
  m_nNotiCallbackId = callbackId;
}

int CDocInputDlg::RefreshUITextByLanguageId(int language) {
  if (language <= 0) return 0;
  m_nLanguageId = language;
  GfxDocGridRetitle(&m_gridItems, m_nLanguageId, this, &CDocInputDlg::KeywordLookup, LeaveTypeChoices());
  RefreshDocDataGridCellsByType(m_nDocType);
  return 0;
}

int CDocInputDlg::GetDataFromDbByLanguage(DWORD company, DWORD user, const TCHAR* key, int table, int language,
                                          VexaResultPkt_s* out) {
  if (!m_pDocView) return 0;
  long code = 0;
  return m_pDocView->GetDataFromDbByLanguage(company, user, key, table, language, out, &code);
}

int CDocInputDlg::KeywordLookup(void* context, DWORD, DWORD, const TCHAR* key, const TCHAR* english,
                                const TCHAR* korean, int, int language, TCHAR* out, long*) {
  auto* dlg = static_cast<CDocInputDlg*>(static_cast<CWnd*>(context));
  if (!dlg || !dlg->m_pDocView || !key || !out) return 0;
  const DWORD company = dlg->m_pLoginInfo ? dlg->m_pLoginInfo->com_idx : 0;
  const DWORD user = dlg->m_pLoginInfo ? dlg->m_pLoginInfo->user_idx : 0;
  long code = 0;
  return dlg->m_pDocView->GetKeywordFromDbByLanguage(company, user, key, english, korean, kPropGridCaptionChars,
                                                     language, out, &code, nullptr);
}

CString CDocInputDlg::Keyword(const TCHAR* key, const TCHAR* english, const TCHAR* korean) {
  TCHAR text[kPropGridCaptionChars] = {};
  KeywordLookup(static_cast<CWnd*>(this), 0, 0, key, english, korean, 0, m_nLanguageId, text, nullptr);
  text[kPropGridCaptionChars - 1] = 0;
  if (text[0]) return text;
  const TCHAR* fallback = m_nLanguageId == VEXA_LANG_KOREAN && korean ? korean : english;
  return fallback ? CString(fallback) : CString();
}

// ---- creation

BOOL CDocInputDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  m_nReview = m_docInfo.approve_state == 3 ? 1 : 0;
  return TRUE;
}

int CDocInputDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  m_font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, u"Arial");
  // The toolbar asks for its custom controls (OnCreateControl) while it loads.
  if (m_wndToolBar.CreateToolBar(kToolBarStyle, this, kInputToolBarId)) m_wndToolBar.LoadToolBar(kInputToolBarResource);

  const struct {
    CXTPTabControl* tab;
    UINT id;
  } tabs[] = {{&m_wndApproverTab, kInputApproverTabId},
              {&m_wndInfoTab, kInputInfoTabId},
              {&m_wndCostTab, kInputCostTabId},
              {&m_wndFileTab, kInputFileTabId}};
  for (const auto& t : tabs) {
    if (!t.tab->Create(kTabStyle, CRect(0, 0, kInputListWidth, kInputListHeight), this, t.id)) continue;
    t.tab->DeleteAllItems();
    t.tab->EnableToolTips(TRUE);
    t.tab->SetPosition(xtpTabPositionTop);
    // The lists' notifications come on to the dialog.
    t.tab->SetForwardPageMessages(TRUE);
  }

  const struct {
    CMyReportCtrl* report;
    CXTPTabControl* parent;
    int table;
    UINT id;
    const char* dragName;
  } lists[] = {
      {&m_rptApprovers, &m_wndApproverTab, kInputApproverTable, kInputApproverListId,
       "DOC_INPUT_APPROVER_RPT_CTL_Report"},
      {&m_rptReferers, &m_wndApproverTab, kInputRefererTable, kInputRefererListId, "DOC_INPUT_REFERER_RPT_CTL_Report"},
      {&m_rptCosts, &m_wndCostTab, kInputCostTable, kInputCostListId, "DOC_INPUT_DOC_COST_RPT_CTL_Report"},
      {&m_rptFiles, &m_wndFileTab, kInputFileTable, kInputFileListId, "DOC_INPUT_FILES_RPT_CTL_Report"},
  };
  for (const auto& l : lists) CreateList(*l.report, *l.parent, l.table, l.id, l.dragName);

  if (m_wndInfoTab.GetSafeHwnd()) CreateDataGrid(CRect(0, 0, kInputListWidth, kInputListHeight), &m_wndInfoTab);
  SetTabCaptions();
  RefreshUIByDocType(m_nDocTypeIdx, TRUE);
  AddEmptyCostRows(kInputEmptyCostRows);
  ChangeSceneMode(1, kSceneAll, FALSE);
  ReArrangeCtrlsByOption(m_nCostAdd, FALSE);
  ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

BOOL CDocInputDlg::CreateList(CMyReportCtrl& report, CWnd& parent, int table, UINT id, const char* dragName) {
  // The view's list set-up: the host's column set and texts, drag and drop.
  if (!m_pDocView || !parent.GetSafeHwnd()) return FALSE;
  return m_pDocView->SetUpReport(report, parent, table, id, 0, dragName) ? TRUE : FALSE;
}

void CDocInputDlg::SetTabCaptions() {
  struct Page {
    CXTPTabControl* tab;
    CWnd* page;
    const TCHAR* key;
    const TCHAR* english;
    const TCHAR* korean;
  };
  // In the order of their images 0 to 4.
  const Page pages[] = {
      {&m_wndCostTab, &m_rptCosts, u"cost.table", u"Cost Table", u"가격 테이블"},
      {&m_wndFileTab, &m_rptFiles, u"file.list", u"Files List", u"파일 리스트"},
      {&m_wndApproverTab, &m_rptApprovers, u"approvers", u"Approvers", u"승인자 리스트"},
      {&m_wndApproverTab, &m_rptReferers, u"referer.list", u"Referer List", u"참조자 리스트"},
      {&m_wndInfoTab, &m_wndGrid, u"doc.info", u"Document Information", u"문서 정보"},
  };
  for (CXTPTabControl* tab : {&m_wndApproverTab, &m_wndInfoTab, &m_wndCostTab, &m_wndFileTab}) {
    if (!tab->GetSafeHwnd()) continue;
    tab->DeleteAllItems();
    tab->SetIcons(kDocTabImages, CSize(16, 16), kDocTabImageMask);
  }
  int image = 0;
  for (const Page& p : pages) {
    const int at = image++;
    if (!p.tab->GetSafeHwnd()) continue;
    p.tab->InsertItem(-1, Keyword(p.key, p.english, p.korean), p.page->GetSafeHwnd(), at);
  }
}

BOOL CDocInputDlg::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonAutomatic;
  CXTPControl* control = nullptr;
  if (const ToolbarCombo* combo = FindToolbarCombo(cs->nID)) {
    CXTPControlComboBox* made = GfxCreateXTPToolbarComboBox(combo->width, combo->caption, combo->tip, style, TRUE);
    if (cs->nID == kInputTypeComboId) m_cbDocType = made;
    control = made;
  } else if (cs->nID == kInputKeywordEditId) {
    control = m_editKeyword = GfxCreateXTPToolbarEditCtrl(100, u"검색", u"", u"Keyword", style, TRUE, 0, FALSE, 0);
  } else if (cs->nID == kInputStartDateId || cs->nID == kInputEndDateId) {
    // Not on toolbar 1205; set to the date-range pair when a toolbar has them.
    const bool start = cs->nID == kInputStartDateId;
    CDateTimeCtrl& picker = start ? m_dtcStart : m_dtcEnd;
    control = GfxCreateXTPToolbarDateCtrl(cs->nID, &picker, this, 100, 22, style, -1, FALSE);
    if (control) picker.SetTime(start ? &m_stRangeStart : &m_stRangeEnd);
  }
  if (!control) return FALSE;
  cs->pControl = control;
  return TRUE;
}

// ---- layout and scenes

void CDocInputDlg::CalcCtrlPosition(int width, int height, BOOL costAdd, CRect* toolbar, CRect* info,
                                    CRect* approvers, CRect* files, CRect* cost) {
  const CRect grid(1, kPanelTop, width - kSidePanel, costAdd ? height - kCostPanel : height - 2);
  const int half = std::abs(grid.Height()) / 2;
  if (toolbar) *toolbar = CRect(0, 0, width, kToolBarHeight);
  if (info) *info = grid;
  if (approvers) *approvers = CRect(width - kSidePanel, kPanelTop, width - 2, kPanelTop + half);
  if (files) *files = CRect(width - kSidePanel, kPanelTop + half, width - 2, kPanelTop + 2 * half);
  if (cost) *cost = CRect(1, grid.bottom, width - 6, height - 2);
}

void CDocInputDlg::ReArrangeCtrlsByOption(BYTE option, BOOL) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CRect bar, info, approvers, files, cost;
  CalcCtrlPosition(client.Width(), client.Height(), option ? TRUE : FALSE, &bar, &info, &approvers, &files, &cost);
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(bar.Width(), kToolBarLayout);
    m_wndToolBar.MoveWindow(bar);
    m_wndToolBar.Invalidate();
  }
  if (m_wndInfoTab.GetSafeHwnd()) m_wndInfoTab.MoveWindow(info);
  if (m_wndApproverTab.GetSafeHwnd()) m_wndApproverTab.MoveWindow(approvers);
  if (m_wndFileTab.GetSafeHwnd()) m_wndFileTab.MoveWindow(files);
  if (m_wndCostTab.GetSafeHwnd()) {
    if (option) m_wndCostTab.MoveWindow(cost);
    m_wndCostTab.ShowWindow(option ? SW_SHOW : SW_HIDE);
  }
}

void CDocInputDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  if (cx > 0 && cy > 0) ReArrangeCtrlsByOption(m_nCostAdd, FALSE);
}

int CDocInputDlg::RefreshCtrls(int scene, DWORD flags, int showCmd) {
  const struct {
    CXTPTabControl* tab;
    DWORD bit;
  } tabs[] = {{&m_wndApproverTab, kInputSceneApprovers},
              {&m_wndInfoTab, kInputSceneInfo},
              {&m_wndCostTab, kInputSceneCost},
              {&m_wndFileTab, kInputSceneFiles}};
  for (const auto& t : tabs) {
    if (!(flags & t.bit) || !t.tab->GetSafeHwnd()) continue;
    t.tab->ShowWindow(showCmd);
    t.tab->EnableWindow(TRUE);
  }
  m_nScene = scene;
  m_dwSceneFlags = flags;
  if (GetSafeHwnd()) Invalidate();
  return 0;
}

int CDocInputDlg::ChangeSceneMode(int scene, DWORD flags, BOOL place) {
  RefreshCtrls(scene, flags, SW_SHOW);
  if (place && GetSafeHwnd() && scene >= 1 && scene <= 4) {
    const int x = scene == 1 ? 0 : scene == 2 ? 400 : 200;
    const int width = scene == 1 ? 800 : scene == 2 ? 400 : 600;
    SetWindowPos(nullptr, x, 0, width, 480, SWP_NOZORDER);
  }
  return 1;
}

// ---- commands

void CDocInputDlg::ShowSaveError(const CString& msg, BOOL tryAgainWhenEmpty) {
  CString text = msg;
  if (text.IsEmpty() && tryAgainWhenEmpty)
    text = Keyword(u"try.again", u"It could not be saved. Please try again", u"It could not be saved. Please try again");
  if (text.IsEmpty()) return;
  ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// The save's answer: above 0 saved, 0 not saved (with or without a
// message), below 0 nothing done (the dialog stays as it is).
void CDocInputDlg::OnDataInsertButton() {
  CString msg;
  const int saved = SaveDocData(&msg, 2, 2, 2, m_nReview ? 2 : 0);
  if (saved > 0) {
    if (m_pfnWorkEnded)
      m_pfnWorkEnded(m_pNotiContext, CallbackIdArg(m_nNotiCallbackId), 1, 0, u"SAVED", nullptr, nullptr, nullptr);
    if (GetSafeHwnd()) ShowWindow(SW_HIDE);
  } else if (saved == 0) {
    ShowSaveError(msg, TRUE);
  }
}

void CDocInputDlg::OnDataInsertTempButton() {
  CString msg;
  const int saved = SaveDocData(&msg, 0, 0, 1, 0);
  if (saved > 0) {
    EndDialog(IDOK);
    EndModalLoop(IDOK);
  } else if (saved == 0) {
    ShowSaveError(msg, FALSE);
  }
}

void CDocInputDlg::OnComboChanged() {
  m_bModified = TRUE;
  const int sel = m_cbDocType ? m_cbDocType->GetCurSel() : -1;
  const UINT typeIdx = sel >= 0 ? static_cast<UINT>(m_cbDocType->GetItemData(sel)) : 0;
  RefreshUIByDocType(typeIdx, FALSE);
}

void CDocInputDlg::FillTypeCombo(UINT typeIdx) {
  if (!m_cbDocType) return;
  m_cbDocType->ResetContent();
  if (!m_pDocView || !m_pDocView->m_pDocForms) return;
  for (const auto& [index, form] : *m_pDocView->m_pDocForms) {
    if (!form) continue;
    GfxXTPComboBoxAddTextValue(m_cbDocType, form->title ? form->title : u"", index, static_cast<int>(typeIdx));
  }
}

void CDocInputDlg::OnRefreshButtonClicked() { FillTypeCombo(m_nDocTypeIdx); }

// The print commands work on the print view; without one they do nothing.
void CDocInputDlg::OnBnClickedDataPreviewButton() { RunPrintView(&CMyHtmlView::DoPrintPreview); }
void CDocInputDlg::OnBnClickedDataPrintButton() { RunPrintView(&CMyHtmlView::DoPrint); }
void CDocInputDlg::OnBnClickedDataPageSetupButton() { RunPrintView(&CMyHtmlView::DoPrintPageSetup); }

void CDocInputDlg::RunPrintView(int (CMyHtmlView::*command)()) {
  if (m_pHtmlView) (m_pHtmlView->*command)();
}

BOOL CDocInputDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kInputCmdSave:
    case kInputCmdSave2: OnDataInsertButton(); return TRUE;
    case kInputCmdSaveTemp: OnDataInsertTempButton(); return TRUE;
    case kInputCmdRefresh: OnRefreshButtonClicked(); return TRUE;
    case kInputCmdPreview: OnBnClickedDataPreviewButton(); return TRUE;
    case kInputCmdPrint: OnBnClickedDataPrintButton(); return TRUE;
    case kInputCmdPageSetup: OnBnClickedDataPageSetupButton(); return TRUE;
    default: return CXTPResizeDialog::OnCommand(wParam, lParam);
  }
}

BOOL CDocInputDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr) {
    const UINT id = static_cast<UINT>(hdr->idFrom);
    if (id == kInputTypeComboId && hdr->code == CBN_XTP_EXECUTE) {
      OnComboChanged();
      if (result) *result = 0;
      return TRUE;
    }
    if (id == kInputApproverListId || id == kInputRefererListId || id == kInputCostListId ||
        id == kInputFileListId) {
      LRESULT handled = 0;
      if (OnListNotify(id, hdr, &handled)) {
        if (result) *result = handled;
        return TRUE;
      }
    }
  }
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

LRESULT CDocInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XTP_CREATECONTROL) return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
  if (message == WM_DESTROY) {
    // The grid's items and the toolbar's controls go with their windows.
    m_gridItems.clear();
    m_cbDocType = nullptr;
    m_editKeyword = nullptr;
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

void CDocInputDlg::OnOK() {}

void CDocInputDlg::OnCancel() {
  CXTPResizeDialog::OnCancel();
  EndModalLoop(IDCANCEL);
}

}  // namespace hestral
