// CStockView: the server pages, the pages outside the web API, the account,
// login and tools commands, the login check, the login images, the
// accelerators and the command states.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "broker/open_api_texts.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/ini_profile.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "stock_text.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "str_webapi.h"
#include "vexa_codes.h"
#include "web_login.h"

namespace {

// The broker's name in the texts of the pages and the menus.
constexpr char16_t kBrokerName[] = u"키움증권";
// The accelerator table of the view and its three keys.
constexpr UINT kAcceleratorTable = 1188;
const ACCEL kViewAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'S', 57603},
    {FVIRTKEY | FCONTROL, 'R', 481},
    {FVIRTKEY | FCONTROL, 'D', 451},
};
// The capture timers: the order list (20) and the holdings (21), and the
// list tabs they select.
constexpr UINT_PTR kTimerCaptureOrders = 20;
constexpr UINT_PTR kTimerCaptureHoldings = 21;
constexpr UINT kCaptureDelayMs = 1000;
constexpr int kOrderListTab = 3;
constexpr int kHoldingsTab = 1;
// Host notices: the web window and the payment window.
constexpr BYTE kNoticeWebPage = 16;
constexpr BYTE kNoticePayment = 17;
// The user level of the managers' pages and of the administrators' tools.
constexpr int kManagerLevel = 40;
constexpr int kAdminLevel = 90;
// The system initialisation file's entries of the login check.
constexpr char16_t kIniSection[] = u"Settings";
constexpr char16_t kSuffixKey[] = u"LOGIN-ID-SUFFIXES";
constexpr char16_t kKeyTagKey[] = u"LOGIN-KEY-TAG";
constexpr char16_t kKeyFormatKey[] = u"LOGIN-KEY-FORMAT";
// The profile keys of the outside pages' addresses.
constexpr char16_t kHomeUrlKey[] = u"Stock-HomeUrl";
constexpr char16_t kBandUrlKey[] = u"Stock-BandUrl";
constexpr char16_t kGroupUrlKey[] = u"Stock-GroupUrl";
constexpr char16_t kBoardUrlKey[] = u"Stock-BoardUrl";
constexpr char16_t kOpenApiApplyUrlKey[] = u"Stock-OpenApiApplyUrl";
// Account-flag bits of the login check.
constexpr DWORD kFlagAutoLogin = 1u << 7;
constexpr DWORD kFlagSavePassword = 1u << 11;
// The login images of the broker's module and the band drawn over them.
constexpr char16_t kLoginImage[] = u"image\\login_api_bg.bmp";
constexpr char16_t kVersionImage[] = u"image\\version_api_bg.bmp";
constexpr int kBandLeft = 10;
constexpr int kBandFromBottom = 100;
constexpr int kBandHeight = 90;
constexpr COLORREF kBandColour = RGB(238, 238, 238);
constexpr char16_t kBandFont[] = u"Times New Roman";

std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }
std::u16string W(const std::string& text) { return platform::Utf8ToWide(text); }

int Box(HWND owner, const std::u16string& text, const char16_t* caption, UINT type) {
  return MessageBox(owner, text.c_str(), caption, type);
}
void ErrorBox(HWND owner, const std::u16string& text) { Box(owner, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR); }
void InfoBox(HWND owner, const std::u16string& text) {
  Box(owner, text, MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}
void NoticeBox(HWND owner, const std::u16string& text) {
  Box(owner, text, MSGBOX_CAPTION_NOTIFICATION, MB_OK | MB_ICONINFORMATION);
}
bool Ask(HWND owner, const std::u16string& text) {
  return Box(owner, text, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// "%s" replaced in turn by the texts.
std::u16string Fill(std::u16string format, const std::u16string& a, const std::u16string& b = {}) {
  size_t at = format.find(u"%s");
  if (at != std::u16string::npos) {
    format.replace(at, 2, a);
    at = format.find(u"%s", at + a.size());
    if (at != std::u16string::npos) format.replace(at, 2, b);
  }
  return format;
}

// Only web addresses are handed to the desktop: a reply or a setting that
// names a program or a file is not opened.
bool IsWebAddress(const std::u16string& url) {
  auto starts = [&](const char16_t* prefix) {
    const std::u16string p(prefix);
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i) {
      char16_t c = url[i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != p[i]) return false;
    }
    return true;
  };
  return starts(u"http://") || starts(u"https://");
}

std::u16string ProfileText(const std::u16string& key) {
  TCHAR text[1024] = {};
  GetPrivateProfileString(STOCK_PROFILE_SECTION, key.c_str(), u"", text, 1024, nullptr);
  return text;
}

std::u16string SystemIniText(const char16_t* key) {
  TCHAR text[512] = {};
  GetProfileString(kIniSection, key, u"", text, 512);
  return text;
}

// A regular file that is not a link (the images are written in place).
bool IsPlainFile(const std::string& native) {
  struct stat st {};
  return ::lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CopyPlainFile(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return false;
  return platform::WriteFileAtomically(to, bytes.data(), bytes.size());
}

// A folder of the control without parent steps: the images are looked for
// inside it only.
bool IsSafeFolder(const std::u16string& folder) {
  if (folder.empty()) return false;
  size_t begin = 0;
  while (begin <= folder.size()) {
    size_t end = folder.find_first_of(u"\\/", begin);
    if (end == std::u16string::npos) end = folder.size();
    if (folder.compare(begin, end - begin, u"..") == 0) return false;
    begin = end + 1;
  }
  return true;
}

// Covers the title band of one image; the backup first when none exists.
// True when the image was saved.
bool CoverImage(const std::u16string& path, const std::u16string& userLine) {
  const std::string native = platform::NativePath(path);
  if (!IsPlainFile(native)) return false;
  CxImage image;
  if (!image.Load(path.c_str(), CXIMAGE_FORMAT_BMP) || !image.IsValid()) return false;
  const std::string backup = platform::NativePath(path + u".bak");
  struct stat st {};
  if (::lstat(backup.c_str(), &st) != 0 && !CopyPlainFile(native, backup)) return false;
  const long width = static_cast<long>(image.GetWidth());
  const long height = static_cast<long>(image.GetHeight());
  const long top = height - kBandFromBottom;
  for (long y = top; y < top + kBandHeight; ++y)
    for (long x = kBandLeft; x < kBandLeft + width - 2 * kBandLeft; ++x)
      if (image.IsInside(x, y)) image.SetPixelColor(x, y, kBandColour);
  const RGBQUAD ink{80, 80, 80, 255};
  image.DrawString(nullptr, kBandLeft + 10, top + 10, u" Welcome to KwOpenAPI", ink, kBandFont, 28, 700);
  if (!userLine.empty()) image.DrawString(nullptr, kBandLeft + 10, top + 50, userLine.c_str(), ink, kBandFont, 20);
  return image.Save(path.c_str(), CXIMAGE_FORMAT_BMP);
}

}  // namespace

// ---- commands -----------------------------------------------------------------------------------

BOOL CStockView::OnPageCommand(UINT id) {
  if (talvoro::FindServerPage(id)) {
    if (id == 1242)
      OpenOrderListCapturePage();
    else
      OpenServerPageCommand(id);
    return TRUE;
  }
  if (OpenOutsidePage(id)) return TRUE;
  switch (id) {
    case 1321:
      OpenHoldingsCapture();
      return TRUE;
    // Payment and fee pages.
    case 1289: {
      talvoro::payment_notice_s notice;
      if (!talvoro::BuildPaymentNotice(4, nullptr, m_requests.m_strAccount, m_nAgc,
                                       m_pAppSetting ? m_pAppSetting->stock_agency : 0,
                                       m_pAppSetting ? m_pAppSetting->g_deployer_idx : 0,
                                       m_pAppSetting ? m_pAppSetting->distributor_idx : 0, &notice) ||
          !m_hWnd)
        return TRUE;
      notice.title = u"SMS 요금결제";
      notice.service = u"stock";
      m_lastPaymentNotice = notice;
      SendNotifyMsgToMainFrame(kNoticePayment, static_cast<DWORD>(notice.agc), notice.run_agc, notice.type,
                               notice.title.c_str(), notice.fee_key.c_str(), &m_lastPaymentNotice, notice.gdp,
                               notice.deployer, this, &CStockView::WebWindowCallback, 15);
      return TRUE;
    }
    case 10016:
      OpenPaymentPage(4);
      return TRUE;
    case 3303:
      OpenPaymentPage(5);
      return TRUE;
    case 3205:
      OpenPaymentPage(6);
      return TRUE;
    // Account, login and tools.
    case 948:
      ShowLoginStateMessage();
      return TRUE;
    case 949:
      ResetLoginState(TRUE, FALSE, TRUE, TRUE, FALSE);
      return TRUE;
    case 1307:
      ToggleAutoLoginCommand();
      return TRUE;
    case 1308:
      ToggleLoginWindowAtStart();
      return TRUE;
    case 1261:
      ShowBrokerAccountWindow(1, 1);
      return TRUE;
    case 3173:
      ResetBrokerAutoLogin(TRUE, -1, -1, -1);
      return TRUE;
    case 3177:
      m_bSecretEditorShown = m_bSecretEditorShown ? 0 : 1;
      ShowSecretDataEditWnd(nullptr, nullptr, m_bSecretEditorShown ? 1 : 0, 0);
      return TRUE;
    case 3386:
      ShowStockCfgDialog(TRUE);
      return TRUE;
    case 3300:
      ShowHeuristicDialog(TRUE);
      return TRUE;
    case 3425:
      if (m_pChartDlg && m_pOrderDlg) ShowStockChart(m_pOrderDlg->SelectedCode().c_str());
      return TRUE;
    case 1314:
      if (m_pStatisticsDlg && m_pRealAddDlg) {
        m_pStatisticsDlg->SetConditionMaps(&m_pRealAddDlg->m_mapConditionNumbers, &m_pRealAddDlg->m_mapConditionNames);
        m_pStatisticsDlg->ShowDialog(this, 0);
      }
      return TRUE;
    case 1324:
      ShareOrUploadLogs(10, -1, 0);
      return TRUE;
    case 1325:
      ShareOrUploadLogs(10, -1, 1);
      return TRUE;
    case 1228:
      SaveSettingsToServer();
      return TRUE;
    case 1326:
      RunCodeRefreshCommand();
      return TRUE;
    case 1219:  // no effect
      return TRUE;
    case 1220:
      SetAutoTradeForAll(&m_wndHoldingsList, 1, 0);
      return TRUE;
    case 3183:
      CoverLoginImages();
      return TRUE;
    case 3194:
      RestoreLoginImages();
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- server pages -------------------------------------------------------------------------------

std::string CStockView::ServerPageAddress(const talvoro::server_page_s& page) {
  talvoro::page_fields_s f;
  f.address = WebApiUrl(page.path);
  if (f.address.empty() || !m_pAppSetting) {
    AppendLogText(u"서버 페이지: 웹 API 주소가 없습니다.", true);
    return {};
  }
  const bool user = IsUserLoggedIn();
  f.co = m_nServerCo;
  f.agc = page.agc >= 0 ? page.agc : m_nAgc;
  f.gdp = m_pAppSetting->g_deployer_idx;
  f.deployer = m_pAppSetting->distributor_idx;
  if (user) {
    f.uidx = m_nServerUidx ? m_nServerUidx : static_cast<int32_t>(m_pLoginInfo->user_idx);
    f.tk = m_strServerToken;
    if (f.tk.empty()) f.tk.assign(m_pLoginInfo->token, strnlen(m_pLoginInfo->token, sizeof m_pLoginInfo->token));
  }
  f.identity_query = U8(m_strBrokerIdQuery);
  f.identity_escaped = m_strBrokerIdEscaped;
  f.key = m_strBrokerIdMd5;
  if (m_pAppSetting->app_title) f.apk = U8(m_pAppSetting->app_title);
  const std::string url = talvoro::BuildServerPageAddress(page.format, f);
  // The member token and the broker id go only to an https or loopback
  // address.
  if ((talvoro::CarriesIdentity(url) || !f.tk.empty()) && !talvoro::IsTrustedApiUrl(url)) {
    AppendLogText(u"서버 페이지: 보안 연결(https)이 아닌 주소에는 열지 않습니다.", true);
    return {};
  }
  return url;
}

HWND CStockView::ShowServerPageWindow(LPCTSTR title, const std::string& url, int slot, bool callback) {
  if (url.empty() || !m_hWnd) return nullptr;
  const std::u16string wide = W(url);
  return SendNotifyMsgToMainFrame(kNoticeWebPage, 0, 0, 0, title, wide.c_str(), this, 0, 0, this,
                                  callback ? &CStockView::WebWindowCallback : nullptr, slot);
}

HWND CStockView::OpenServerPageCommand(UINT id) {
  const talvoro::server_page_s* page = talvoro::FindServerPage(id);
  if (!page) return nullptr;
  const bool user = IsUserLoggedIn();
  // The deployer's earnings need a user.
  if (id == 950 && !user) return nullptr;
  std::u16string title = page->title;
  std::u16string userName, loginId;
  if (user) {
    userName = LOGIN_INFO_GET_W(*m_pLoginInfo, user_name);
    loginId = LOGIN_INFO_GET_W(*m_pLoginInfo, login_id);
  }
  if (id == 956 && user) title = Fill(u"정보 변경/전문가 신청 등 : %s/%s 님", userName, loginId);
  if (id == 950) title = Fill(title, userName, loginId);
  const std::string url = ServerPageAddress(*page);
  if (url.empty()) return nullptr;
  HWND window = ShowServerPageWindow(title.c_str(), url, page->slot, page->callback);
  if (page->keep_window) m_mapPageWindows[id] = window;
  return window;
}

void CStockView::OpenOrderListCapturePage() {
  if (CWnd* frame = GetTopLevelParent()) frame->ShowWindow(SW_MAXIMIZE);
  if (m_wndListTab.m_hWnd) m_wndListTab.SetCurSel(kOrderListTab);
  const talvoro::server_page_s* page = talvoro::FindServerPage(1242);
  const std::string url = page ? ServerPageAddress(*page) : std::string();
  if (url.empty()) return;
  HWND window = ShowServerPageWindow(page->title, url, page->slot, page->callback);
  // The screen is captured and uploaded once the page is up.
  if (window && m_hWnd) SetTimer(kTimerCaptureOrders, kCaptureDelayMs, nullptr);
}

void CStockView::OpenHoldingsCapture() {
  if (CWnd* frame = GetTopLevelParent()) frame->ShowWindow(SW_MAXIMIZE);
  if (m_wndListTab.m_hWnd) m_wndListTab.SetCurSel(kHoldingsTab);
  if (m_hWnd) SetTimer(kTimerCaptureHoldings, kCaptureDelayMs, nullptr);
}

// ---- pages outside the web API ------------------------------------------------------------------

BOOL CStockView::OpenOutsidePage(UINT id) {
  std::u16string* address = nullptr;
  const char16_t* key = nullptr;
  switch (id) {
    case 3181:
      address = &m_strBandUrl;
      key = kBandUrlKey;
      break;
    case 3192:
      address = &m_strGroupUrl;
      key = kGroupUrlKey;
      break;
    case 3424:
      address = &m_strHomeUrl;
      key = kHomeUrlKey;
      break;
    case 3182:
      address = &m_strBoardUrl;
      key = kBoardUrlKey;
      break;
    case 1293:
      address = &m_strOpenApiApplyUrl;
      key = kOpenApiApplyUrlKey;
      break;
    case 1294:
      // The module is installed from the broker's download page; no program
      // is started from here.
      GfxAskOpenApiDownload(this);
      return TRUE;
    default:
      return FALSE;
  }
  // A server reply fills the address; else the profile setting.
  if (address->empty()) *address = ProfileText(ProfileKey(key));
  if (!IsWebAddress(*address)) {
    if (id == 3182)
      ErrorBox(m_hWnd, u"게시판 웹 주소가 없습니다.");
    else
      AppendLogText(u"웹 주소가 없어서 열지 않습니다.", true);
    return TRUE;
  }
  ShellExecute(m_hWnd, u"open", address->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return TRUE;
}

// ---- account and tools --------------------------------------------------------------------------

void CStockView::ShowLoginStateMessage() {
  AppendLog(u"로그인 메뉴 -> 로그인\r\n");
  std::u16string text;
  if (m_requests.m_bLoggedIn && (m_dwAccountFlags & STOCK_ACC_SIMULATION))
    text =
        u"현재 *모의투자 서버*에 로그인 된 상태입니다.\n\n다른 아이디로 로그인을 원하시면, 앱을 종료후 재시작 해주세요";
  else if (m_requests.m_bLoggedIn)
    text = u"현재 *실서버*에 로그인 된 상태입니다.\n\n다른 아이디로 로그인을 원하시면, 앱을 종료후 재시작 해주세요";
  else
    text = u"현재 로그인 된 상태가 아닙니다.\n\n로그인을 원하시면, 앱을 종료후 재시작 해주세요";
  NoticeBox(m_hWnd, text);
}

void CStockView::ToggleAutoLoginCommand() {
  const bool on = (m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN) != 0;
  const std::u16string question =
      on ? u"어플 자동 시작시, 로그인 창을 표출하지 않고,\n자동으로 로그인 할까요?\n(매번 로그인창이 표출됩니다)\n\n"
           u"자동으로 로그인 할까요?"
         : u"어플 자동 시작시, 로그인 창을 표출할까요?\n(매번 로그인창이 표출됩니다)\n\n로그인 창을 표출할까요?";
  if (!Ask(m_hWnd, question)) return;
  SaveAccountOptions(on ? 0 : 1, -1);
}

void CStockView::ToggleLoginWindowAtStart() {
  m_settings.show_login_dlg = m_settings.show_login_dlg ? 0 : 1;
  InfoBox(m_hWnd,
          m_settings.show_login_dlg
              ? u"어플 자동 시작시, 로그인 창을 표출합니다.(번거로움)\n귀찮더라도 로그인을 한번 더 해줘야, 매매가 "
                u"가능합니다.\n\n자동시작 및 공인인증서 AUTO를 체크하시면, 타인이 본인 계좌를 매매할 수 있으므로, "
                u"체크를 권장합니다.\n현재는 체크 상태입니다.(공인인증 AUTO시 권장사항)"
              : u"어플 자동 시작시, 로그인 창이 표출되지 않습니다.\n\n자동시작 및 공인인증서 AUTO를 체크하시면, "
                u"타인이 본인 계좌를 매매할 수 있으므로, 주의가 필요합니다.\n\n공인인증서 AUTO를 체크하시면, "
                u"LOCK버튼을 체크하시길 권장합니다.\n\n현재는 해제 상태입니다.(공인인증 AUTO시 비권장. 주의 필요)");
}

void CStockView::SaveSettingsToServer() {
  SaveViewSettings();
  const int stored = UploadStatus(nullptr, 3, 0, 0, 0, 1, 0);
  m_pTransfer = nullptr;
  if (stored <= 0)
    NoticeBox(m_hWnd, u"로컬 셋팅정보만 저장되었습니다.\n(보유종목이 없어서 서버에 저장된 정보는 없습니다)");
  else
    InfoBox(m_hWnd, talvoro::StockFormat("로컬 셋팅정보 + %d개의 종목 정보가 서버에 저장되었습니다.", stored));
}

void CStockView::RunCodeRefreshCommand() {
  const int level = m_pLoginInfo ? m_pLoginInfo->level : 0;
  if (m_requests.m_nCodeCount <= 0 || level < kAdminLevel) {
    ErrorBox(m_hWnd, u"종목코드 갱신은 관리자만 가능합니다.\n너그러이 이해 부탁드립니다");
    return;
  }
  ToggleCodeListWorker(TRUE);
}

// ---- login images -------------------------------------------------------------------------------

std::u16string CStockView::BrokerModuleFolder() {
  if (!m_requests.m_pControl) return {};
  std::u16string folder = m_requests.m_pControl->GetAPIModulePath().substr(0, 260);
  if (folder.empty()) return {};
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

int CStockView::CoverLoginImages() {
  const std::u16string folder = BrokerModuleFolder();
  if (!IsSafeFolder(folder)) return 0;
  const std::u16string login = folder + kLoginImage;
  const std::u16string version = folder + kVersionImage;
  if (!IsPlainFile(platform::NativePath(login))) return 0;
  const std::u16string question = Fill(
      u"(주)키움증권 OpenAPI+ 로그인 화면에서\n키움증권 타이틀 영역을 가릴까요? (이미지 수정)\n\n본 기능은 키움로그인 "
      u"창 "
      u"이미지만 수정하는 것이며, (주)키움증권의 동의를 얻은 것은 아닙니다.\n이미지 변경은 사용자의 편의를 위한 "
      u"기능이지만, 이미지 변경은 권장하지 않습니다. 또한 이미지 변경에 대한 문제 발생시, 그에 대한 책임은 개발회사에 "
      u"있지 않습니다.\n\n* 업무용 PC에서 키움증권 명칭이 표시되어 난감한 분께 유익\n\n------\n파일 경로 : %s\n파일 "
      u"경로 : %s\n\n로그인 이미지를 수정할까요? (권장하지 않습니다)",
      login, version);
  if (!Ask(m_hWnd, question)) return 0;
  std::u16string userLine;
  std::u16string loginId = m_pLoginInfo ? LOGIN_INFO_GET_W(*m_pLoginInfo, login_id) : std::u16string();
  if (loginId.empty()) loginId = m_strBrokerUserId;
  if (!loginId.empty()) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    userLine = talvoro::StockFormat(" User: %s(%04d-%02d-%02d)", U8(loginId).c_str(), now.wYear, now.wMonth, now.wDay);
  }
  int saved = 0;
  if (CoverImage(login, userLine)) ++saved;
  if (CoverImage(version, {})) ++saved;
  if (saved)
    InfoBox(m_hWnd, Fill(u"(주)키움증권 로그인 이미지가 변경되었습니다.\n\n------\n파일 경로 : %s\n파일 경로 : "
                         u"%s\n\n위 2개 파일의 원본을 *.bak 파일로 보관되었으니,\n언제든지 롤백(되돌림) 해 주세요",
                         login, version));
  else
    ErrorBox(m_hWnd, u"변경된 것이 없습니다");
  return saved ? 1 : 0;
}

int CStockView::RestoreLoginImages() {
  const std::u16string folder = BrokerModuleFolder();
  const std::u16string images[2] = {folder + kLoginImage, folder + kVersionImage};
  bool backups = IsSafeFolder(folder);
  for (const std::u16string& image : images) backups = backups && IsPlainFile(platform::NativePath(image + u".bak"));
  if (!backups) {
    ErrorBox(m_hWnd, u"초기상태이거나 변경된 것이 없어서, 복원시킬 수 없습니다");
    return 0;
  }
  if (!Ask(m_hWnd, u"(주)키움증권 로그인 화면(OpenAPI+)을 원래 상태로 되돌리겠습니까?")) return 0;
  for (const std::u16string& image : images) {
    const std::string native = platform::NativePath(image);
    // The backup goes back over the image in one step (a link in its place
    // is replaced, never written through).
    CopyPlainFile(platform::NativePath(image + u".bak"), native);
  }
  bool restored = true;
  for (const std::u16string& image : images) restored = restored && IsPlainFile(platform::NativePath(image));
  if (restored)
    InfoBox(m_hWnd, u"성공적으로 배경을 복원했습니다.");
  else
    ErrorBox(m_hWnd, u"알수없는 에러가 발생했습니다.\n배경파일이 없습니다");
  return restored ? 1 : 0;
}

// ---- the login check ----------------------------------------------------------------------------

int CStockView::LoginToWebApi(int loginType, LPCTSTR loginId, LPCTSTR password, LPCTSTR password2, int userType,
                              DWORD accountFlags, int* status) {
  if (status) *status = -1;
  if (!m_pLoginInfo) return 3;
  // 1. No user until the server says so.
  m_pLoginInfo->user_idx = 0;
  m_pLoginInfo->approved = 0;
  // 2. The request key.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_strLoginCheckKey =
      talvoro::BuildLoginCheckKey(now, U8(SystemIniText(kKeyTagKey)), U8(SystemIniText(kKeyFormatKey)));
  // 3. The account flags and the user type.
  const DWORD loginBits = kFlagAutoLogin | kFlagSavePassword;
  m_dwAccountFlags = (m_dwAccountFlags & ~loginBits) | (accountFlags & loginBits);
  m_settings.auto_login_check = (accountFlags & kFlagAutoLogin) ? 1 : 0;
  m_nAutoLogin = (accountFlags & kFlagAutoLogin) ? 1 : 0;
  m_nSavePasswords = (accountFlags & kFlagSavePassword) ? 1 : 0;
  m_dwLoginUserType = static_cast<DWORD>(userType);
  m_nLoginStatus = -1;
  // 4. The check itself.
  const std::string secondPassword = password2 ? U8(password2) : std::string();
  int code = -1;
  GfxLoginIdAndPasswordCheck(nullptr, m_pAppSetting, m_pLoginInfo, 1, 1, 1, loginType, "json", 0, nullptr, m_nAgc, 0,
                             userType, nullptr, nullptr, 0, loginId, password, m_strLoginCheckKey.c_str(),
                             secondPassword.empty() ? nullptr : secondPassword.c_str(), nullptr, 0, &code, nullptr,
                             nullptr);
  m_nLoginStatus = code;
  if (status) *status = code;
  if (!m_pLoginInfo->user_idx) return 3;
  // 5. The login id's suffix.
  RememberLoginIdSuffix(loginId);
  // 6. The texts of an accepted login are the view's login texts now, and
  // the daily record keeps them while the user wants it.
  auto keep = [](TCHAR(&to)[60], LPCTSTR from) {
    std::fill(std::begin(to), std::end(to), u'\0');
    for (size_t i = 0; from && from[i] && i + 1 < 60; ++i) to[i] = from[i];
  };
  keep(m_szLoginId, loginId);
  keep(m_szPassword1, password);
  keep(m_szPassword2, password2);
  SaveDailyRecord(now, m_nAgc, -1, 0, m_dwAccountFlags, m_szLoginId, m_szPassword1, m_szPassword2, 0);
  return 1;
}

bool CStockView::RememberLoginIdSuffix(LPCTSTR loginId) {
  if (!loginId || !m_pAppSetting) return false;
  const std::u16string id(loginId);
  if (id.find(u'@') == std::u16string::npos) return false;
  const std::u16string list = m_pAppSetting->id_suffix ? std::u16string(m_pAppSetting->id_suffix) : std::u16string();
  bool changed = false;
  const std::u16string updated = talvoro::UpdateLoginIdSuffixes(list, id, &changed);
  if (!changed) return false;
  auto* copy = static_cast<TCHAR*>(std::calloc(updated.size() + 1, sizeof(TCHAR)));
  if (!copy) return false;
  std::memcpy(copy, updated.data(), updated.size() * sizeof(TCHAR));
  std::free(m_pAppSetting->id_suffix);
  m_pAppSetting->id_suffix = copy;
  WriteProfileString(kIniSection, kSuffixKey, updated.c_str());
  return true;
}

// ---- command states -----------------------------------------------------------------------------

talvoro::command_switches_s CStockView::CommandSwitches() {
  talvoro::command_switches_s s;
  s.logged_in = IsUserLoggedIn();
  if (s.logged_in) {
    s.user_level = m_pLoginInfo->level;
    s.user_name = LOGIN_INFO_GET_W(*m_pLoginInfo, user_name);
    s.login_id = LOGIN_INFO_GET_W(*m_pLoginInfo, login_id);
  }
  s.editor = IsUserLevelEditor() != FALSE;
  s.admin_group = m_nAdminCafe;
  s.english = m_pAppSetting && m_pAppSetting->language_type == VEXA_LANG_ENGLISH;
  s.broker_name = kBrokerName;
  s.simulation = m_requests.m_bPriceSimulation != 0;
  s.new_stock_stop_loss = m_settings.auto_sell_if_added != 0;
  s.ma_filter_level = m_marketFilter.score_mode;
  s.full_analysis = m_bFullCloseAnalysis != 0;
  s.today_analysis = m_bTodayCloseAnalysis != 0;
  s.fill_upload = m_settings.auto_upload_trade != 0;
  s.realtime_interest = m_settings.realtime_with_favor != 0;
  s.realtime_foreign = m_settings.realtime_foreign != 0;
  s.fill_popup = m_settings.show_trade_popup != 0;
  s.trade_sound = m_settings.play_trade_sound != 0;
  s.periodic_sync = m_settings.trade_web_sync != 0;
  s.interest_only = m_marketFilter.interest_only != 0;
  s.secret_editor = m_bSecretEditorShown != 0;
  s.module_menu = m_settings.show_top_panel != 0;
  s.price_search_row = m_bShowPriceSearchRow != 0;
  s.liquidation_row = m_bShowLiquidationRow != 0;
  s.sms_row = m_bShowSmsRow != 0;
  s.grouping = m_settings.grouping_on != 0;
  s.heuristic = m_stockOption.heuristic_trading_mode != 0;
  s.account_changes = m_bAccountChangesSwitch != 0;
  s.comment_columns = m_settings.show_comment_column != 0;
  s.per_stock_options = m_settings.sell_opt_one_by_one != 0;
  s.order_panel = m_settings.show_left_panel != 0;
  s.auto_login = (m_dwAccountFlags & STOCK_ACC_AUTO_LOGIN) != 0;
  s.login_window_at_start = m_settings.show_login_dlg != 0;
  s.liquidation_armed = m_bLiquidationArmed != 0;
  s.all_auto_sell = m_nAllAutoTrade[0] != 0;
  s.switch_1235 = m_bSwitch1235 != 0;
  s.all_messages = m_bAllHoldingsSms != 0;
  s.enable_1243 = m_bEnable1243 != 0;
  s.message_time = m_settings.my_stock_sms_time;
  return s;
}

BOOL CStockView::ApplyCommandState(CCmdUI* ui) {
  if (!ui) return FALSE;
  const talvoro::command_state_s state = talvoro::CommandState(ui->m_nID, CommandSwitches());
  if (!state.known) return FALSE;
  ui->Enable(state.enable ? TRUE : FALSE);
  if (state.check >= 0) ui->SetCheck(state.check);
  if (state.has_text) ui->SetText(state.text.c_str());
  return TRUE;
}

void CStockView::ApplyMenuCommandStates(HMENU menu) {
  if (!menu) return;
  const talvoro::command_switches_s switches = CommandSwitches();
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      ApplyMenuCommandStates(sub);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == 0xFFFFFFFFu) continue;
    const talvoro::command_state_s state = talvoro::CommandState(id, switches);
    if (!state.known) continue;
    EnableMenuItem(menu, id, MF_BYCOMMAND | (state.enable ? MF_ENABLED : MF_GRAYED));
    if (state.check >= 0) CheckMenuItem(menu, id, MF_BYCOMMAND | (state.check ? MF_CHECKED : MF_UNCHECKED));
    if (state.has_text) {
      const UINT flags = GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
      ModifyMenu(menu, id, MF_BYCOMMAND | MF_STRING | flags, id, state.text.c_str());
    }
  }
}

// ---- accelerators -------------------------------------------------------------------------------

void CStockView::LoadViewAccelerators() {
  if (m_hAccel) return;
  if (!LoadAccelerators(nullptr, kAcceleratorTable))
    platform::ui::RegisterAcceleratorTable(kAcceleratorTable, kViewAccelerators,
                                           static_cast<int>(std::size(kViewAccelerators)));
  m_hAccel = LoadAccelerators(nullptr, kAcceleratorTable);
}
