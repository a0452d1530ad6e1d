// The member and company form: the grid, the duplicate check and the two join paths.
#include "member_form_dlg.h"

#include <cstdio>

#include "app_run_setting.h"
#include "login_info.h"
#include "member_records.h"
#include "org_dlg_texts.h"
#include "platform/base/codepage.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"
#include "propgrid_custom_items.h"
#include "user_join_dlg.h"

namespace gelphin {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"가입", IDC_GELPHIN_USER_JOIN_BTN, 72, 272, 60, 16, kButton, 0},
    {WC_BUTTON, u"취소", IDCANCEL, 142, 272, 60, 16, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  274,
                                  292,
                                  u"Join Member",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_GELPHIN_USER_JOIN_DLG),
                                                       &kTemplate, sizeof kTemplate);

constexpr int kDividerPixels = 150;
constexpr int kButtonBand = 50;

enum Category { kCompany, kLogin, kContact, kAddress, kBank, kPayment, kGeo, kLogo, kProduct, kCategoryCount };

struct CategoryRow {
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
  bool clientCompanyOnly;
};
const CategoryRow kCategories[kCategoryCount] = {
    {u"company.info", u"Company Information", u"회사 정보", true},
    {u"login.info", u"Login Information", u"로그인 정보", false},
    {u"contact", u"Contact (*Denotes required)", u"연락처", false},
    {u"address.information", u"Address information", u"주소정보", false},
    {u"bank.information", u"Bank information", u"은행 정보", false},
    {u"payment", u"Payment", u"결제", true},
    {u"geolocation", u"Geo-Location", u"위치", true},
    {u"logo.image", u"Logo/CompanySignature Image", u"로고", true},
    {u"product", u"Product", u"제품", true},
};

enum ItemKind { kText, kCustomButton, kCheckButton, kPassword, kMultiLine, kMasked, kMaskedCheck, kDouble, kFile };

struct MaskSpec {
  const TCHAR* mask;
  const TCHAR* literal;
};
const MaskSpec kBizMask = {u"000-00-00000", u"___-__-_____"};
const MaskSpec kPhoneMask = {u"000-0000-0000", u"___-____-____"};
const MaskSpec kPostalMask = {u"000-000", u"___-___"};

struct TipSpec {
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
};

struct ItemRow {
  int id;
  Category category;
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
  ItemKind kind;
  const MaskSpec* mask;
  TipSpec tip;
};

// In order of creation.
const ItemRow kItemRows[] = {
    {1, kCompany, u"company.id", u"Company ID", u"회사 아이디", kCustomButton, nullptr, {}},
    {2, kCompany, u"company.name", u"Company Name", u"회사 이름", kText, nullptr, {}},
    {3, kCompany, u"ceo.name", u"CEO Name", u"대표자", kText, nullptr, {}},
    {4, kCompany, u"homepage", u"Homepage", u"홈페이지", kText, nullptr, {}},
    {5, kLogin, u"user.name", u"User Name", u"이름", kText, nullptr, {}},
    {6, kLogin, u"nick.name", u"Nick Name", u"별명(닉네임)", kCheckButton, nullptr, {}},
    {7, kLogin, u"employee.num", u"Employee Number", u"사원 번호", kCheckButton, nullptr, {}},
    {8, kLogin, u"login.id", u"Login ID", u"로그인 아이디", kCheckButton, nullptr, {}},
    {9, kLogin, u"password", u"Password", u"비밀번호", kPassword, nullptr, {}},
    {10, kLogin, u"password.confirm", u"Password confirmation", u"비밀번호 확인", kPassword, nullptr, {}},
    {11, kLogin, u"memo", u"Memo", u"메모", kMultiLine, nullptr, {}},
    {12, kCompany, u"biz.num", u"Business Number(Optional)", u"사업자등록번호", kMaskedCheck, &kBizMask,
     {u"biz.num.tooltip", u"123-45-67890\nUse Quotation because when issued, will benefit",
      u"사업자등록번호를 입력해 주세요. "}},
    {13, kCompany, u"biz.category", u"Biz Category(Optional)", u"사업영역", kText, nullptr,
     {u"biz.category.tooltip", u"Services, wholesale and retail trade\nUse Quotation because when issued, will benefit.",
      u""}},
    {14, kCompany, u"biz.item", u"Biz Item(Optional)", u"업종", kText, nullptr,
     {u"biz.item.tooltip", u"Software Development, e-Commerce\nUse Quotation because when issued, will benefit.",
      u"소프트웨어 개발"}},
    {15, kContact, u"inline.tel", u"Inline Tel", u"내선전화", kText, nullptr, {}},
    {16, kContact, u"tel", u"Tel", u"전화", kMasked, &kPhoneMask, {}},
    {17, kContact, u"mobile.phone", u"Mobile Phone", u"휴대전화", kMasked, &kPhoneMask, {}},
    {18, kContact, u"email", u"E-Mail", u"전자우편", kText, nullptr, {}},
    {19, kContact, u"fax", u"FAX", u"팩스", kText, nullptr, {}},
    {20, kBank, u"bank.place", u"Bank place", u"은행 지점", kText, nullptr, {}},
    {21, kBank, u"bank.name", u"Bank name", u"은행 이름", kText, nullptr, {}},
    {22, kBank, u"bank.number", u"Bank Account Number", u"계좌번호", kText, nullptr, {}},
    {23, kBank, u"bank.owner", u"Bank owner", u"예금주", kText, nullptr, {}},
    {24, kAddress, u"postal.code", u"Postal Code", u"우편번호", kMasked, &kPostalMask, {}},
    {25, kAddress, u"address", u"Address", u"주소", kText, nullptr, {}},
    {26, kAddress, u"detail.address", u"Detail Address", u"상세 주소", kText, nullptr, {}},
    {27, kPayment, u"paypal.account.global", u"Paypal Account (Global)", u"", kText, nullptr, {}},
    {28, kPayment, u"kcp.account.korean", u"KCP Account (In Korean)", u"NHN KCP", kText, nullptr, {}},
    {29, kPayment, u"kcp.token.korean", u"KCP Token (In Korean", u"", kText, nullptr, {}},
    {30, kGeo, u"longitude", u"Longitude", u"", kDouble, nullptr, {}},
    {31, kGeo, u"latitude", u"Latitude", u"", kDouble, nullptr, {}},
    {32, kLogo, u"company.logo", u"Company Logo", u"", kFile, nullptr, {}},
    {33, kLogo, u"company.signature", u"Company Signature", u"", kFile, nullptr, {}},
    {34, kLogo, u"map.image", u"Map Image", u"", kFile, nullptr, {}},
    {35, kProduct, u"product.item.locale", u"Product Items (Locale)", u"", kText, nullptr, {}},
    {36, kProduct, u"product.item.english", u"Product Items (English)", u"", kText, nullptr, {}},
};

CString Format(const TCHAR* format, const CString& a) {
  CString out;
  out.Format(format, a.GetString());
  return out;
}

}  // namespace

CUserJoinDlg::CUserJoinDlg(CDbViewBase* owner, CWnd* companion, app_run_setting_s* settings, login_info_s* user,
                           CWnd* parent)
    : CXTPResizeDialog(IDD_GELPHIN_USER_JOIN_DLG, parent, 0),
      m_pOwner(owner),
      m_pCompanion(companion),
      m_pSettings(settings),
      m_pUser(user) {
  m_strMobile = u"010-";
  TCHAR domain[128] = {};
  GfxGetJoinMailDomain(domain, 128);
  m_strEmail = domain[0] == u'@' ? CString(domain) : CString(u"@") + domain;
}

CUserJoinDlg::~CUserJoinDlg() {
  if (m_hWnd) DestroyWindow();
  delete m_pGrid;
}

CString CUserJoinDlg::Text(LPCTSTR key, LPCTSTR english, LPCTSTR korean) const {
  return LookUpDialogText(m_pOwner, m_pUser ? m_pUser->com_idx : 0, key, english, korean,
                          m_pOwner ? m_pOwner->GetCurLanguage() : 0);
}

CString CUserJoinDlg::KindTitle() const {
  switch (m_nFormKind) {
    case kKindUser: return Text(u"user", u"User", u"사용자");
    case kKindEmployee: return Text(u"employee", u"Employee", u"직원");
    case kKindCompany: return Text(u"company", u"Company", u"회사");
    case kKindClientCompany: return Text(u"client.company", u"Client Company", u"고객 회사");
    case kKindBranch: return Text(u"branch", u"Branch", u"분점");
    case kKindDepartment: return Text(u"department", u"Department", u"부서");
    default: return Text(u"error", u"Error", u"에러");
  }
}

BOOL CUserJoinDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  CRect area;
  GetClientRect(&area);
  area.bottom -= kButtonBand;
  m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, area, this, IDC_GELPHIN_USER_JOIN_TAB);
  m_wndTab.SetPosition(xtpTabPositionTop);
  m_wndTab.EnableToolTips(TRUE);
  m_wndTab.SetIcons(IDB_GELPHIN_USER_JOIN_TABS, CSize(16, 16), RGB(255, 0, 255));
  // A modal run destroys the window before: a new grid for every window.
  delete m_pGrid;
  m_pGrid = new CXTPPropertyGrid();
  for (auto*& item : m_pItems) item = nullptr;
  for (auto*& category : m_pCategories) category = nullptr;
  m_changed.reset();
  m_nChangeMask = 0;
  if (m_pGrid->Create(area, &m_wndTab, IDC_GELPHIN_USER_JOIN_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) {
    m_pGrid->SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) { OnGridNotify(code, item); });
    m_pGrid->SetTheme(8);
    FillGrid();
    m_pGrid->SetVariableItemsHeight(TRUE);
    m_pGrid->SetViewDivider(static_cast<double>(kDividerPixels) / (area.Width() > 0 ? area.Width() : 1));
    m_pGrid->Refresh();
    m_pGrid->ShowHelp(TRUE);
  }
  const CString title = KindTitle();
  SetWindowText(title);
  m_wndTab.InsertItem(0, title, m_pGrid->GetSafeHwnd(), 5);
  SetResize(&m_wndTab, {0, 0}, {1, 1});
  if (CWnd* join = GetDlgItem(IDC_GELPHIN_USER_JOIN_BTN)) join->SetWindowText(Text(u"update", u"Update", u"수정"));
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->SetWindowText(Text(u"cancel", u"Cancel", u"취소"));
  PlaceButtons();
  ApplyKindVisibility();
  return TRUE;
}

void CUserJoinDlg::FillGrid() {
  m_pGrid->ResetContent();
  CXTPPropertyGridItem* top = m_pGrid->AddCategory(Text(u"basic.info", u"Basic information", u"기본 정보"));
  for (int c = 0; c < kCategoryCount; ++c)
    m_pCategories[c] = top->AddChildItem(
        new CXTPPropertyGridItemCategory(Text(kCategories[c].key, kCategories[c].english, kCategories[c].korean)));
  if (m_pUser && m_pUser->user_idx) m_strCompanyId = CString(LOGIN_INFO_GET_W(*m_pUser, com_id).c_str());
  CString* const bound[kItemCount + 1] = {
      nullptr,          &m_strCompanyId,     &m_strCompanyName, &m_strCeoName,       &m_strHomepage,
      &m_strUserName,   &m_strNickName,      &m_strEmployeeNum, &m_strLoginId,       &m_strPassword,
      &m_strPasswordConfirm, &m_strMemo,     &m_strBizNum,      &m_strBizCategory,   &m_strBizItem,
      &m_strInlineTel,  &m_strTel,           &m_strMobile,      &m_strEmail,         &m_strFax,
      &m_strBankPlace,  &m_strBankName,      &m_strBankNumber,  &m_strBankOwner,     &m_strPostalCode,
      &m_strAddress,    &m_strDetailAddress, &m_strPaypalAccount, &m_strKcpAccount,  &m_strKcpToken,
      nullptr,          nullptr,             &m_strLogoFile,    &m_strSignatureFile, &m_strMapImageFile,
      &m_strProductLocale, &m_strProductEnglish};
  for (const ItemRow& row : kItemRows) {
    CXTPPropertyGridItem* parent = m_pCategories[row.category];
    const CString caption = Text(row.key, row.english, row.korean);
    CString* value = bound[row.id];
    CXTPPropertyGridItem* item = nullptr;
    switch (row.kind) {
      case kText: item = XTPGRID_ADD_CSTRING_ITEM(parent, caption, *value, value, nullptr); break;
      case kCustomButton:
        // No callback is set: its button does nothing.
        item = parent->AddChildItem(new CXTPPropertyGridItemCustomButton(caption.GetString(), *value, value));
        break;
      case kCheckButton:
        item = XTPGRID_ADD_CSTRING_ITEM(parent, caption, *value, value, nullptr);
        item->SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
        break;
      case kPassword: item = XTPGRID_ADD_PASSWORD_ITEM(parent, caption, *value, value, nullptr, u'*'); break;
      case kMultiLine: item = XTPGRID_ADD_MULTILINE_TEXT_ITEM(parent, caption, *value, value, nullptr, 3); break;
      case kMasked:
      case kMaskedCheck: {
        auto* masked = new CXTPPropertyGridItemMaskEdit(caption.GetString(), *value, value);
        masked->SetMask(row.mask->mask, row.mask->literal, u'_');
        item = parent->AddChildItem(masked);
        if (row.kind == kMaskedCheck) item->SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
        break;
      }
      case kDouble:
        item = XTPGRID_ADD_DOUBLE_NUM_ITEM(parent, caption, row.id == 30 ? m_dLongitude : m_dLatitude, u"%f",
                                           row.id == 30 ? &m_dLongitude : &m_dLatitude, nullptr);
        break;
      case kFile: item = XTPGRID_ADD_FILE_ITEM(parent, caption, *value, value, nullptr); break;
    }
    if (!item) continue;
    item->SetID(static_cast<UINT>(row.id));
    if (row.tip.key) item->SetDescription(Text(row.tip.key, row.tip.english, row.tip.korean));
    m_pItems[row.id] = item;
  }
  if (m_pItems[kIdCompanyId] && m_pUser && m_pUser->com_idx > 0) m_pItems[kIdCompanyId]->SetReadOnly(TRUE);
  top->Expand();
  for (CXTPPropertyGridItem* category : m_pCategories)
    if (category) category->Expand();
}

void CUserJoinDlg::ApplyKindVisibility() {
  for (int c = 0; c < kCategoryCount; ++c)
    if (m_pCategories[c] && kCategories[c].clientCompanyOnly)
      m_pCategories[c]->SetHidden(m_nFormKind != kKindClientCompany);
  if (CXTPPropertyGridItem* name = m_pItems[kIdUserName]) {
    if (m_nFormKind == kKindEmployee)
      name->SetCaption(Text(u"name", u"Name", u"이름"));
    else if (m_nFormKind == kKindClientCompany)
      name->SetCaption(Text(u"ceo.name", u"CEO Name", u"대표"));
    else
      name->SetCaption(Text(u"manager.name", u"Manager Name", u"관리자"));
  }
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->Refresh();
}

void CUserJoinDlg::PlaceButtons() {
  CRect client;
  GetClientRect(&client);
  const int mid = client.Width() / 2;
  if (CWnd* join = GetDlgItem(IDC_GELPHIN_USER_JOIN_BTN)) join->MoveWindow(mid - 107, client.bottom - 46, 100, 40);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow(mid + 8, client.bottom - 46, 100, 40);
}

void CUserJoinDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  if (m_wndTab.GetSafeHwnd()) PlaceButtons();
}

void CUserJoinDlg::OnMove(int x, int y) {
  CXTPResizeDialog::OnMove(x, y);
  if (!m_pCompanion || !m_pCompanion->GetSafeHwnd()) return;
  CRect me, other;
  GetWindowRect(&me);
  m_pCompanion->GetWindowRect(&other);
  m_pCompanion->MoveWindow(me.left - other.Width(), me.top, other.Width(), other.Height());
}

void CUserJoinDlg::OnLButtonDown(UINT flags, CPoint point) {
  CXTPResizeDialog::OnLButtonDown(flags, point);
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CUserJoinDlg::OnCancel() { EndDialog(IDCANCEL); }

BOOL CUserJoinDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_GELPHIN_USER_JOIN_BTN && HIWORD(wParam) == BN_CLICKED) {
    OnJoin();
    return TRUE;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

void CUserJoinDlg::OnGridNotify(UINT code, CXTPPropertyGridItem* item) {
  if (!item) return;
  if (code == XTP_PGN_INPLACEBUTTONDOWN) {
    const int id = static_cast<int>(item->GetID());
    if (id == kIdNickName || id == kIdEmployeeNum || id == kIdLoginId || id == kIdBizNum || id == kIdCompanyId)
      CheckDuplicate(item);
    return;
  }
  if (code != XTP_PGN_ITEMVALUE_CHANGED) return;
  const UINT id = item->GetID();
  const size_t slot = id <= static_cast<UINT>(kItemCount) ? id : 0;
  if (item->IsValueChanged()) {
    if (id != kIdCompanyId && id != kIdLoginId) m_changed.set(slot);
  } else {
    m_changed.reset(slot);
  }
  // The mask is made again from the items that are changed now, so that an
  // item set back never cancels the bits of another one still changed.
  m_nChangeMask = 0;
  for (size_t i = 0; i < m_changed.size(); ++i)
    if (m_changed.test(i)) m_nChangeMask |= i ? static_cast<UINT>(i) : 1u;
}

int CUserJoinDlg::ShowBox(const CString& text, LPCTSTR caption, UINT type) {
  return MessageBox(text, caption, type);
}

void CUserJoinDlg::CheckDuplicate(CXTPPropertyGridItem* item) {
  const CString value = item->GetValue();
  if (value.GetLength() < 4) {
    ShowBox(u"아이디를 4자 이상 입력해 주세요", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  const int id = static_cast<int>(item->GetID());
  const int checkType = (id == kIdBizNum || id == kIdCompanyId) ? 4 : 2;
  if (value.GetLength() > 20) {
    ShowBox(Format(u"char count is 4~ 20. (%s)", value.Left(256)), u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  int found = 0, code = -1;
  BYTE pos = 0, level = 0;
  TCHAR message[kMemberTextCapacity] = {};
  const int result = GfxLoginIdExistCheck(nullptr, m_pSettings, m_pUser, 5, 1, 0, 0, 0, 0, value, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          checkType, 0, 1, 0, &found, &pos, &level, &code, message, nullptr);
  if (result == -1) {
    // No answer: nothing is known of the identifier.
    ShowBox(u"could not check", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  m_nDupCheckIdx = found;
  if (found > 0)
    ShowBox(u"아이디가 중복됩니다", u"ERROR", MB_OK | MB_ICONERROR);
  else
    ShowBox(u"중복되지 않습니다.", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}

void CUserJoinDlg::OnJoin() {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->GetGridView().EndEdit(TRUE);
  if (m_nFormKind <= kKindDepartment) {
    if (!m_pUser || !m_pUser->user_idx || m_pUser->level < kManagerLevel) {
      ShowBox(u"권한이 없습니다", u"ERROR", MB_OK | MB_ICONERROR);
      return;
    }
    CompanyJoin();
    return;
  }
  if (!SubmitMember(TRUE)) return;
  auto valueOf = [this](int id, const CString& fallback) { return m_pItems[id] ? m_pItems[id]->GetValue() : fallback; };
  m_strDisplayName = valueOf(kIdUserName, m_strUserName);
  m_strLoginId = valueOf(kIdLoginId, m_strLoginId);
  m_strTel = valueOf(kIdTel, m_strTel);
  m_strMobile = valueOf(kIdMobile, m_strMobile);
  m_strEmail = valueOf(kIdEmail, m_strEmail);
  m_strPassword = valueOf(kIdPassword, m_strPassword);
  EndDialog(IDOK);
}

void CUserJoinDlg::CompanyJoin() {
  // The company name is the company's title: the service takes no entry without one.
  m_strCompanyTitle = m_strCompanyName;
  int outIdx = 0, code = -1;
  const int result = GfxCompanyJoinOrUpdate(
      nullptr, m_pSettings, m_pUser, 5, 4, 2, m_nMemberIdx, m_strSector, m_strCompanyId, m_strPassword,
      m_strCompanyTitle, m_strBrandName, m_strEnglishName, m_strCeoName, m_strTel, m_strMobile, m_strFax, m_strEmail,
      1, u"KOR", m_strPostalCode, nullptr, m_strAddress, m_strDetailAddress, m_dLongitude, m_dLatitude, m_strMemo,
      m_strBizLicenseImg, m_strCorpLicenseImg, m_strBankBookImg, m_nValid, nullptr, nullptr, m_nDeleted, m_strBizNum,
      u"", u"", m_strCorpNum, 0, 0, 0, u"", u"", u"", u"", u"", 0, 0, 0, 0, u"", u"", u"", u"", u"", u"", 0, u"",
      nullptr, u"", u"", u"", u"", &outIdx, &code, nullptr);
  if (result > 0) {
    m_bFailed = 0;
    CString text;
    text.Format(Text(u"operation.success.fmt", u"Operation Successful (%d)", u"작업에 성공했습니다.(%d)").GetString(),
                result);
    ShowBox(text, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  } else {
    m_bFailed = 1;
    CString text;
    text.Format(u"%s (%d)", Text(u"work.failed", u"Failed!", u"작업이 실패 했습니다.").GetString(), code);
    ShowBox(text, u"ERROR", MB_OK | MB_ICONERROR);
  }
  EndDialog(IDOK);
}

BOOL CUserJoinDlg::SubmitMember(BOOL messages) {
  CString text;
  BOOL called = FALSE, ok = FALSE;
  auto finish = [&]() {
    if (messages)
      ShowBox(text, ok && called ? u"INFORMATION" : u"ERROR", MB_OK | (ok && called ? MB_ICONINFORMATION : MB_ICONERROR));
    return ok;
  };
  if (m_nChangeMask == 0) {
    text = Text(u"nothing.changed", u"Nothing changed.", u"변경된 것이 없습니다");
    return finish();
  }
  m_strEmail.Trim();
  const int emailIdLength = m_strEmail.GetLength() > 5 ? m_strEmail.Find(u'@') : 0;
  if (m_strLoginId.IsEmpty()) m_strLoginId = m_strCompanyId;
  if (m_strPassword.GetLength() < 5) {
    text = Text(u"password.5.characters.required", u"Password to 5 characters required.", u"암호를 5자 이상 입력해 주세요");
    return finish();
  }
  if (m_strPassword != m_strPasswordConfirm) {
    text = Text(u"2.password.not.equal", u"2 Passwords not equal", u"");
    return finish();
  }
  if (m_strLoginId.GetLength() < 4) {
    text = Text(u"id.4.characters.required", u"The ID 4 characters required", u"");
    return finish();
  }
  if (m_strEmail.GetLength() < 8) {
    text = Text(u"email.8.characters.required", u"The E-Mail 8 characters required", u"");
    return finish();
  }
  if (emailIdLength < 3) {
    text = Text(u"emailid.3.characters.required", u"An EMail ID 3 characters required", u"");
    return finish();
  }
  CString question;
  question.Format(Text(u"insert.error.2",
                       u"Company (%s,%s), Use characters (%s) shall proceed to Join?\nJoin might take a few seconds.",
                       u"")
                      .GetString(),
                  m_strCompanyName.GetString(), m_strCompanyId.GetString(), m_strLoginId.GetString());
  if (ShowBox(question.Left(300), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return FALSE;
  int outIdx = 0, code = -1;
  const int result = GfxUserJoinOrUpdate(
      nullptr, m_pSettings, m_pUser, 5, m_nFormKind, 2, m_nMemberIdx, m_strEmployeeNum, m_strLoginId, m_strPassword,
      m_strUserName, m_strNickName, 0, m_strTel, m_strInlineTel, m_strMobile, m_strEmail, m_nValid, m_nDeleted, 0, 0,
      u"", m_strMemo, u"", 0, 0, u"", 0, 0, nullptr, nullptr, nullptr, 0, 0.0, 0, 0, nullptr, nullptr, u"", 0, 0, 0,
      nullptr, u"", u"", u"", u"", u"", u"", &outIdx, &code, nullptr);
  called = TRUE;
  if (result > 0) {
    ok = TRUE;
    text.Format(Text(u"operation.success.fmt", u"Operation Successful (%d)", u"작업에 성공했습니다.(%d)").GetString(),
                result);
  } else {
    text.Format(u"Error : %d", code);
  }
  return finish();
}

}  // namespace gelphin
