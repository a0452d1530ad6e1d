// The member import from workbooks and the group's web pages.
#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <string>

#include "app_run_setting.h"
#include "buy_rules.h"
#include "cafe_dlg.h"
#include "cafe_member_import.h"
#include "http_form.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/kits/commandbars/popup_menu.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "str_path.h"

namespace {

// The notice code of pages opened in the host's web window by the view.
constexpr int kGroupPageCode = 7;
constexpr int kGroupPopup = 13;  // the group menu in menu 1189
constexpr int kMemberPostTimeoutMs = 10000;
constexpr size_t kErrChars = 19;
constexpr size_t kMsgChars = 999;

std::string U8(const char16_t* text) { return text ? platform::WideToUtf8(text) : std::string(); }

TCHAR* CopyText(const std::u16string& text) {
  auto* copy = new TCHAR[text.size() + 1];
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}

void FreeFiles(std::vector<TCHAR*>* files) {
  for (TCHAR* f : *files) delete[] f;
  files->clear();
}

void ShowInfo(CWnd* owner, const std::u16string& text) {
  ::MessageBox(owner ? owner->m_hWnd : nullptr, text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}

void ShowError(CWnd* owner, const std::u16string& text) {
  ::MessageBox(owner ? owner->m_hWnd : nullptr, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

std::string Cut(std::string text, size_t chars) {
  if (text.size() > chars) text.resize(chars);
  return text;
}

}  // namespace

void CCafeDlg::ShowGroupMenu() {
  HMENU menu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_CAFE_MENU), RT_MENU), IDR_CAFE_MENU);
  HMENU popup = menu ? ::GetSubMenu(menu, kGroupPopup) : nullptr;
  UINT command = 0;
  if (popup) {
    POINT at{};
    ::GetCursorPos(&at);
    command = CXTPCommandBars::TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, this);
  }
  if (menu) ::DestroyMenu(menu);
  if (command) OnGroupCommand(command);
}

BOOL CCafeDlg::OnGroupCommand(UINT id) {
  const bool ownGroup = m_nGroup >= 1 && m_nGroup == OwnGroup();
  switch (id) {
    case ID_CAFE_JOIN_GROUP:
      OpenJoinGroupPage(m_nGroup);
      return TRUE;
    case ID_CAFE_ADD_GROUP:
      OpenAddGroupPage(m_nGroup);
      return TRUE;
    case ID_CAFE_GROUP_STOCKS:
      OpenGroupStocksPage(m_nGroup);
      return TRUE;
    case ID_CAFE_GROUP_ADMIN: {
      if (!ownGroup) return TRUE;
      const auto it = m_mapGroups.find(static_cast<uint32_t>(m_nGroup));
      const group_info_s* group = it == m_mapGroups.end() ? nullptr : it->second;
      const std::string apiUrl = m_pView ? m_pView->WebApiUrl(u"stock/cafe_list") : std::string();
      const std::string url = talvoro::CafeAdminPageUrl(
          group ? U8(group->admin_url) : std::string(), apiUrl,
          m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0, m_pView ? m_pView->m_nAgc : 0,
          m_pRunSetting ? m_pRunSetting->g_deployer_idx : 0, m_pRunSetting ? m_pRunSetting->distributor_idx : 0,
          m_nGroup, m_pLoginInfo ? std::string(m_pLoginInfo->token) : std::string());
      if (url.empty()) {
        // Only a page of the web API's own host, and the token only over a
        // secure link.
        ShowError(this, u"카페 관리 페이지의 주소가 올바르지 않습니다.\n(웹 API 서버의 https 주소만 열 수 있습니다)");
        return TRUE;
      }
      const std::u16string wide = platform::Utf8ToWide(url);
      ::ShellExecute(m_hWnd, u"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      return TRUE;
    }
    case ID_CAFE_ADD_USERS:
    case ID_CAFE_ADD_STAFF: {
      if (!ownGroup) return TRUE;
      const int kind = id == ID_CAFE_ADD_USERS ? talvoro::kCafeMemberUsers : talvoro::kCafeMemberStaff;
      const int count = ImportMembersFromFiles(nullptr, kind, 1);
      if (count > 0)
        ShowInfo(this, platform::Utf8ToWide(std::to_string(count)) + u"개의 정보가 입력되었습니다.");
      else
        ShowError(this, u"입력된 정보가 없습니다.");
      return TRUE;
    }
    default:
      return FALSE;
  }
}

namespace {

talvoro::CafePageIdentity PageIdentity(const CStockView* view, const app_run_setting_s* run) {
  talvoro::CafePageIdentity id;
  if (view) {
    id.co = view->m_nServerCo;
    id.agc = view->m_nAgc;
    id.uidx = view->m_nServerUidx;
    id.tk = view->m_strServerToken;
    id.uid2 = view->m_strServerUid2;
    id.uname2 = view->m_strServerUname2;
  }
  if (run) {
    id.gdp = run->g_deployer_idx;
    id.deployer = run->distributor_idx;
  }
  return id;
}

// A page of the web API in the host's web window; the member token only to
// an https or loopback address.
void ShowGroupPage(CStockView* view, LPCTSTR title, const char16_t* pathKeyword, const std::string& query) {
  if (!view) return;
  const std::string base = view->WebApiUrl(pathKeyword);
  if (base.empty()) return;
  const std::string url = base + query;
  if (talvoro::CarriesIdentity(url) && !talvoro::IsTrustedApiUrl(url)) {
    view->AppendLogText(u"카페 페이지: 보안 연결(https)이 아닌 주소에는 열지 않습니다.", true);
    return;
  }
  view->ShowServerPage(title, url, kGroupPageCode);
}

}  // namespace

void CCafeDlg::OpenAddGroupPage(int) {
  ShowGroupPage(m_pView, u"카페 추가하기", u"stock/cafe_add",
                talvoro::CafeAddGroupQuery(PageIdentity(m_pView, m_pRunSetting)));
}

void CCafeDlg::OpenGroupStocksPage(int group) {
  ShowGroupPage(m_pView, u"카페 종목", u"stock/cafe_rec_list",
                talvoro::CafeGroupStocksQuery(PageIdentity(m_pView, m_pRunSetting), group));
}

void CCafeDlg::OpenJoinGroupPage(int group) {
  ShowGroupPage(m_pView, u"카페 가입하기", u"stock/cafe_rec_list",
                talvoro::CafeJoinGroupQuery(PageIdentity(m_pView, m_pRunSetting), group));
}

int CCafeDlg::ImportMembersFromFiles(LPCTSTR path, int kind, int firstRow) {
  FreeFiles(&m_arMemberFiles);
  if (path && path[0]) {
    m_arMemberFiles.push_back(CopyText(path));
  } else {
    CFileDialog dialog(TRUE, nullptr, u".xlsx", OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                       u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||", this);
    std::vector<TCHAR> names(talvoro::kCafeMemberFileBuffer, 0);
    std::memcpy(names.data(), u".xlsx", sizeof(u".xlsx"));
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(names.size());
    if (dialog.DoModal() != IDOK) return 0;
    CFileDialog::POSITION pos = dialog.GetStartPosition();
    while (pos) m_arMemberFiles.push_back(CopyText(dialog.GetNextPathName(pos)));
  }
  if (m_arMemberFiles.empty()) return 0;
  const int count = UploadMembersFromWorkbooks(&m_arMemberFiles, kind, firstRow);
  FreeFiles(&m_arMemberFiles);
  return count;
}

int CCafeDlg::UploadMembersFromWorkbooks(std::vector<TCHAR*>* files, int kind, int firstRow) {
  if (!files || !m_pView) return 0;
  SYSTEMTIME today{};
  ::GetLocalTime(&today);
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  const std::string url = m_pView->WebApiUrl(u"stock/cafe_member_up");
  const int fileCount = static_cast<int>(files->size());
  int count = 0;
  for (int k = 0; k < fileCount; ++k) {
    const TCHAR* path = (*files)[k];
    if (!path) continue;
    TCHAR fileName[MAX_PATH + 1] = {};
    GfxSplitFileName(path, nullptr, fileName, nullptr, nullptr, nullptr, 0, FALSE, nullptr, nullptr, nullptr);
    // ".xlsx" in any letter case is an XML workbook, anything else a binary one.
    std::unique_ptr<platform::workbook::Book> book =
        platform::workbook::Book::Create(talvoro::CafeMemberBookKind(path));
    if (book && book->load(path)) {
      for (int s = 0; s < book->sheetCount(); ++s) {
        const platform::workbook::Sheet* sheet = book->sheet(s);
        if (!sheet) continue;
        const std::u16string sheetName = sheet->name() ? sheet->name() : u"";
        const int memberKind = talvoro::CafeMemberKindOfSheet(sheetName, kind);
        for (const talvoro::CafeMemberRow& row : talvoro::ReadCafeMemberRows(sheet, firstRow)) {
          curl_mime* form = curl ? curl_mime_init(curl.get()) : nullptr;
          std::string reply;
          int status = 0;
          if (form && !url.empty()) {
            m_pView->AddServerFormFields(form, "json");
            CURL_MIMEADD_INT(form, "op", 1);
            CURL_MIMEADD_DATE(form, "dt", today);
            CURL_MIMEADD_INT(form, "valid", 1);
            CURL_MIMEADD_INT(form, "tp", memberKind);
            CURL_MIMEADD_INT(form, "cafe", m_nGroup);
            CURL_MIMEADD_TEXTW(form, "reg_date", row.regDate.c_str(), TRUE);
            CURL_MIMEADD_TEXTW(form, "uname", row.name.c_str(), TRUE);
            CURL_MIMEADD_TEXTW(form, "tel", row.tel.c_str(), TRUE);
            m_pView->WebPostForm(curl.get(), url, form, kMemberPostTimeoutMs, &reply, &status);
          } else if (form) {
            curl_mime_free(form);
          }
          std::string err, msg;
          if (status == 200) {
            talvoro::ReadReplyValue(reply, "err", &err);
            talvoro::ReadReplyValue(reply, "msg", &msg);
          }
          err = Cut(err, kErrChars);
          msg = Cut(msg, kMsgChars);
          // Only a member the server took counts as entered.
          if (status == 200 && err == "0") ++count;
          const std::u16string line =
              talvoro::CafeMemberLogLine(k + 1, fileCount, count, s, sheetName, row.name, row.tel, err, msg);
          m_pView->AppendLogText(line.c_str(), 0, 0, talvoro::kLogTimePrefix);
        }
      }
    }
    const std::u16string finished = talvoro::CafeMemberFinishedLine(fileName, count);
    m_pView->AppendLogText(finished.c_str(), 0, 0, talvoro::kLogTimePrefix);
  }
  return count;
}
