// The document category dialog: one category on a property grid, read from
// the stock-site service and saved to the maker's web service.
#include "doc_cate_dlg.h"

#include <cstdlib>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "choice_helpers.h"
#include "doc_fetch.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"

namespace hestral {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 113, 206, 50, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 183, 206, 50, 14, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  347,
                                  227,
                                  u"",
                                  u"Arial",
                                  10,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_HESTRAL_DOC_CATE_DLG),
                                                       &kTemplate, sizeof kTemplate);

constexpr int kGridTheme = 8;
constexpr int kDividerPixels = 150;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kKeywordChars = 1000;
constexpr UINT kValueChanged = 3;  // XTP_PGN_ITEMVALUE_CHANGED

constexpr const char16_t* kTitleCaptions[6] = {u"Title (English)", u"Title (Korean)",   u"Title (Chinese)",
                                               u"Title (Japanese)", u"Title (Thai)",    u"Title (Vietnamese)"};
constexpr const char16_t* kColTitleCaptions[6] = {u"Column Title (English)",  u"Column Title (Korean)",
                                                  u"Column Title (Chinese)",  u"Column Title (Japanese)",
                                                  u"Column Title (Thai)",     u"Column Title (Vietnamese)"};

CString TextOf(const TCHAR* text) { return text ? CString(text) : CString(); }

}  // namespace

CDocCateDlg::CDocCateDlg(CWnd* parent, login_info_s* login)
    : CXTPResizeDialog(IDD_HESTRAL_DOC_CATE_DLG, parent, 0),
      m_pParent(parent),
      m_pView(dynamic_cast<CDbViewBase*>(parent)),
      m_pLogin(login) {
  if (m_pView) m_pAppSettings = static_cast<app_run_setting_s*>(m_pView->GetSharedData());
}

CDocCateDlg::~CDocCateDlg() {
  if (m_hWnd) DestroyWindow();
  delete m_pGrid;
  ClearCate();
}

void CDocCateDlg::ClearCate() {
  if (!m_pCate) return;
  // The record comes from the framework's allocator (calloc): its texts are
  // freed by the clear function, the record itself with free().
  GfxEDMDocFormDataClear(m_pCate);
  std::free(m_pCate);
  m_pCate = nullptr;
}

CString CDocCateDlg::Text(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (m_pView && m_pView->GetKeywordFromDbByLanguage(key, english, korean, kKeywordChars,
                                                     m_pView->GetCurLanguage(), text, &code, nullptr) &&
      text[0])
    return text;
  return english ? english : u"";
}

void CDocCateDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_btnOk);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDocCateDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  SetWindowText(u"Category Info");
  CRect client;
  GetClientRect(&client);
  const CRect gridRect(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40);

  curl_global_init(CURL_GLOBAL_ALL);
  if (CURL* curl = curl_easy_init()) {
    const std::string url = ServiceUrl(ServiceBasesFrom(m_pAppSettings).stockSite, kDocCateFetchPath);
    if (m_nCateIdx != 0) {
      ClearCate();
      doc_form_data_s* single = nullptr;
      GfxLoadEDMDocTypeList(curl, url.c_str(), nullptr, m_pAppSettings, m_pLogin, nullptr, m_nCateIdx, 0, 0, 0,
                            m_pView ? m_pView->GetCurLanguage() : 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, &single, nullptr, nullptr);
      m_pCate = single;
    }
    curl_easy_cleanup(curl);
  }
  curl_global_cleanup();

  CreateDataGrid(gridRect);
  const int half = (client.right - client.left) / 2;
  const int y = client.bottom - 38;
  if (m_btnOk.GetSafeHwnd()) m_btnOk.MoveWindow(half - 105, y, kButtonWidth, kButtonHeight);
  if (m_btnCancel.GetSafeHwnd()) m_btnCancel.MoveWindow(half + 5, y, kButtonWidth, kButtonHeight);
  SetResize(IDOK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  if (m_pGrid && m_pGrid->GetSafeHwnd()) SetResize(m_pGrid, {0, 0}, {1, 1});
  return TRUE;
}

int CDocCateDlg::CreateDataGrid(const CRect& rect) {
  // A modal run destroys the window before: a new grid for every window.
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  m_pItemCate = nullptr;
  m_pItemType = m_pItemCode = m_pItemValid = m_pItemCostAdd = nullptr;
  for (int i = 0; i < 6; ++i) m_pItemTitle[i] = m_pItemColTitle[i] = nullptr;
  if (!m_pGrid->Create(rect, this, IDC_HESTRAL_DOC_CATE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) return 0;
  m_pGrid->SetTheme(kGridTheme);
  // Categorized rows, no tool bar above them.
  m_pGrid->SetPropertySort(0);
  m_pGrid->ShowToolBar(FALSE);
  m_pGrid->SetVariableItemsHeight(TRUE);
  m_pGrid->SetViewDivider(static_cast<double>(kDividerPixels) / (rect.Width() > 0 ? rect.Width() : 1));
  m_pGrid->ShowHelp(TRUE);
  FillDataToGrid();
  return 1;
}

int CDocCateDlg::FillDataToGrid() {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return 1;
  m_pGrid->ResetContent();
  CString* titles[6] = {&m_strTitleEng, &m_strTitleKor, &m_strTitleChn,
                        &m_strTitleJpn, &m_strTitleTai, &m_strTitleVtn};
  CString* colTitles[6] = {&m_strColTitleEng, &m_strColTitleKor, &m_strColTitleChn,
                           &m_strColTitleJpn, &m_strColTitleTai, &m_strColTitleVtn};
  if (m_pCate) {
    const doc_form_data_s& c = *m_pCate;
    m_nComIdx = c.co;
    m_nGroup = c.group;
    m_strCode = TextOf(c.code);
    const TCHAR* t[6] = {c.title_eng, c.title_kor, c.title_chn, c.title_jpn, c.title_tai, c.title_vtn};
    const TCHAR* ct[6] = {c.col_title_eng, c.col_title_kor, c.col_title_chn,
                          c.col_title_jpn, c.col_title_tai, c.col_title_vtn};
    for (int i = 0; i < 6; ++i) {
      *titles[i] = TextOf(t[i]);
      *colTitles[i] = TextOf(ct[i]);
    }
    m_bValid = c.valid;
    m_bCostAdd = c.cost_add;
  } else {
    m_strCode.Empty();
    for (int i = 0; i < 6; ++i) {
      titles[i]->Empty();
      colTitles[i]->Empty();
    }
    m_bValid = 1;
    m_bCostAdd = 0;
  }

  m_pItemCate = static_cast<CXTPPropertyGridItemCategory*>(m_pGrid->AddCategory(Text(u"asset", u"Cate", u"")));
  m_pItemType = XTPGRID_ADD_ENUM_ITEM(m_pItemCate, Text(u"type", u"Type", u"Type"), m_nGroup, &m_nGroup, nullptr,
                                      0, 0);
  if (m_pItemType)
    GfxXTPPropertyGridItemResetConstraints(
        m_pItemType->GetConstraints(),
        Text(u"doc.group.list", u"1:Normal Doc; 2:Contract Doc; 3:Conversation Doc",
             u"1:Normal Doc; 2:Contract Doc; 3:Conversation Doc"),
        u';', nullptr, 0);
  m_pItemCode = XTPGRID_ADD_CSTRING_ITEM(m_pItemCate, Text(u"code", u"Code", u"Code"), m_strCode, &m_strCode,
                                         nullptr);
  if (m_pItemCode) m_pItemCode->SetHidden(TRUE);
  for (int i = 0; i < 6; ++i)
    m_pItemTitle[i] = XTPGRID_ADD_CSTRING_ITEM(m_pItemCate, kTitleCaptions[i], *titles[i], titles[i], nullptr);
  auto* valid = new CXTPPropertyGridItemBool(Text(u"valid", u"Valid", u""), m_bValid, &m_bValid);
  m_pItemValid = m_pItemCate->AddChildItem(valid);
  valid->SetTrueFalseText(u"True", u"False");
  auto* costAdd = new CXTPPropertyGridItemBool(Text(u"cost.add", u"Cost Add", u""), m_bCostAdd, &m_bCostAdd);
  m_pItemCostAdd = m_pItemCate->AddChildItem(costAdd);
  costAdd->SetTrueFalseText(u"True", u"False");
  for (int i = 0; i < 6; ++i)
    m_pItemColTitle[i] =
        XTPGRID_ADD_CSTRING_ITEM(m_pItemCate, kColTitleCaptions[i], *colTitles[i], colTitles[i], nullptr);

  if (m_btnOk.GetSafeHwnd())
    m_btnOk.SetWindowText(m_nCateIdx != 0 ? Text(u"update", u"Update", u"Update")
                                          : Text(u"insert", u"Insert", u"Insert"));
  m_pItemCate->Expand();
  m_pGrid->Refresh();
  return 1;
}

LRESULT CDocCateDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
  auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
  if (code != kValueChanged || !item || item != m_pItemCostAdd || !item->IsValueChanged()) return 0;
  for (CXTPPropertyGridItem* column : m_pItemColTitle)
    if (column) column->SetReadOnly(m_bCostAdd ? FALSE : TRUE);
  return 0;
}

LRESULT CDocCateDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == XTPWM_PROPERTYGRID_NOTIFY) return OnGridNotify(wParam, lParam);
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

void CDocCateDlg::OnOK() {
  if (MessageBox(Text(u"save.confirm", u"Do you want to save?", u"Do you want to save?"), u"QUESTION",
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // An editor still open gives its text to the item first.
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->GetGridView().EndEdit(TRUE);
  if (m_pItemTitle[0]) m_strTitleEng = m_pItemTitle[0]->GetValue();
  if (m_strTitleEng.IsEmpty()) {
    SetForegroundWindow();
    MessageBox(Text(u"data.insufficient", u"Fill full data. Please!", u"Fill full data. Please!"), u"ERROR",
               MB_OK | MB_ICONERROR);
    return;
  }
  const std::string url = ServiceUrl(ServiceBasesFrom(m_pAppSettings).makerService, kDocCateSavePath);
  int error = -1;
  CString serverText;
  const int saved = GfxSaveEDMDocCategory2Ex(
      url.c_str(), m_pLogin, 2, -1, m_nComIdx, m_nGroup, m_nCateIdx, m_strCode, m_strTitleEng, m_strTitleKor,
      m_strTitleChn, m_strTitleJpn, m_strTitleVtn, m_strTitleTai, nullptr, m_strColTitleEng, m_strColTitleKor,
      m_strColTitleChn, m_strColTitleJpn, m_strColTitleVtn, m_strColTitleTai, 0, m_bCostAdd ? 1 : 0,
      m_bValid ? 1 : 0, &error, &serverText);
  if (saved > 0) {
    m_strLastMessage = Text(u"save.success", u"Saved.", u"Saved.");
    MessageBox(m_strLastMessage, u"", MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
    return;
  }
  // The dialog stays open with the reason; the values stay for another try.
  if (error == -1) {
    m_strLastMessage = Text(u"network.error", u"The server could not be reached. Please try again.",
                            u"The server could not be reached. Please try again.");
  } else {
    m_strLastMessage = Text(u"save.failed", u"It could not be saved.", u"It could not be saved.");
    if (!serverText.IsEmpty()) {
      m_strLastMessage += u"\n";
      m_strLastMessage += serverText;
    } else if (error != 0) {
      CString number;
      number.Format(u"\n(%d)", error);
      m_strLastMessage += number;
    }
  }
  MessageBox(m_strLastMessage, u"ERROR", MB_OK | MB_ICONERROR);
}

void CDocCateDlg::OnCancel() { EndDialog(IDCANCEL); }

}  // namespace hestral
