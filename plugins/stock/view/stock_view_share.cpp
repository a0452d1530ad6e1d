// Screen sharing and the log upload to the web API ("stock/user_eq_pr_up").
#include <curl/curl.h>
#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "http_form.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "real_add_dlg.h"
#include "stock_view.h"
#include "stock_web_query.h"
#include "ui_image_work.h"
#include "zip_archive.h"

namespace {

constexpr int kReportTimeoutMs = 20000;
// The caption on a shared screenshot.
constexpr long kCaptionRightRoom = 310;
constexpr long kCaptionTop = 70;
constexpr long kCaptionSize = 20;
constexpr char16_t kCaptionFont[] = u"Times New Roman";
// The log files of the days before yesterday, per day in this order.
constexpr const char16_t* kDailyLogNames[] = {u"stock_trade", u"stock_realtime_search", u"auto_trade_buy_signal_check",
                                              u"stock_chart"};
constexpr int kOldestLogDay = 5;
constexpr int kNewestLogDay = 2;

std::u16string W(const std::string& text) { return platform::Utf8ToWide(text); }

std::u16string Format(const char16_t* format, const std::u16string& a, const std::u16string& b = {},
                      const std::u16string& c = {}) {
  // The texts' "%s" and "%d" fields, in order, from a, b, c.
  std::u16string out;
  const std::u16string* args[] = {&a, &b, &c};
  size_t next = 0;
  for (const char16_t* p = format; *p; ++p) {
    if (p[0] == u'%' && (p[1] == u's' || p[1] == u'd') && next < 3) {
      out += *args[next++];
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::u16string Number(long long value) { return W(std::to_string(value)); }

bool FileExists(const std::u16string& path) {
  return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ShowError(HWND owner, int error) {
  const char16_t* text = u"알수없는 에러가 발생했습니다.";
  switch (error) {
    case 2:
      text = u"알수없는 에러가 발생했습니다. (HANDLE is NULL)";
      break;
    case 3:
      text = u"PNG파일로 변환을 하지 못했습니다";
      break;
    case 4:
      text = u"캡쳐를 하지 못했습니다";
      break;
    case 5:
      text = u"로그파일이 존재하지 않습니다.";
      break;
    default:
      break;
  }
  MessageBox(owner, text, u"ERROR", MB_OK | MB_ICONERROR);
}

// A number from the system's random source, below 2^31 so that its decimal
// form carries no sign.
uint32_t RandomNumber() {
  uint32_t r = 0;
  // Blocks until the source is ready; only a signal cuts a call short.
  while (getrandom(&r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) {
  }
  return r & 0x7FFFFFFFu;
}

COLORREF CaptionInk() { return RGB(255, 255, 160); }
COLORREF CaptionBack() { return RGB(0, 80, 160); }

}  // namespace

int CStockView::CaptureSharePng(HWND window, const std::u16string& bmpPath, const std::u16string& pngPath) {
  if (!window || bmpPath.empty() || pngPath.empty()) return 1;
  if (!GfxCaptureScreenToBmpFile(window, bmpPath.c_str(), 0, 0, 0, 0)) return 1;
  CxImage image;
  if (!image.Load(bmpPath.c_str(), CXIMAGE_FORMAT_BMP) || !image.IsValid()) return 3;
  std::u16string caption = u" 주식자동매매 -> ";
  if (m_pAppSetting && m_pAppSetting->app_server) caption += m_pAppSetting->app_server;
  caption += u" ";
  CXTEXTINFO info;
  CxImage::InitTextInfo(&info);
  const size_t units = std::min(caption.size(), sizeof info.text / sizeof info.text[0] - 1);
  std::copy_n(caption.c_str(), units, info.text);
  info.text[units] = 0;
  const size_t fontUnits = std::char_traits<char16_t>::length(kCaptionFont);
  std::copy_n(kCaptionFont, fontUnits + 1, info.font);
  info.size = kCaptionSize;
  // Style 3: bold and italic.
  info.weight = 700;
  info.italic = 1;
  info.fcolor = CaptionInk();
  info.opaque = 1;
  info.bcolor = CaptionBack();
  const long x = std::max(0L, static_cast<long>(image.GetWidth()) - kCaptionRightRoom);
  image.DrawStringEx(nullptr, x, kCaptionTop, &info);
  if (!image.Save(pngPath.c_str(), CXIMAGE_FORMAT_PNG)) return 4;
  return 0;
}

int CStockView::ShareOrUploadLogs(int kind, int nth, int capture) {
  if (kind != 1 && kind != 3 && kind != 10) {
    ShowError(m_hWnd, 2);
    return 2;
  }
  const std::u16string temp = m_strExeFolder + u"temp\\";
  CreateDirectoryW(temp.c_str(), nullptr);
  const std::u16string logFolder = m_strExeFolder + u"logs\\";
  HWND window = nullptr;
  std::u16string bmp, png, question, title, contents, zip;
  std::string password;
  std::vector<std::u16string> logs;
  bool shot = true;
  if (kind == 10) {
    shot = capture != 0;
    if (shot) {
      window = m_hWnd ? GetAncestor(m_hWnd, GA_ROOT) : nullptr;
      bmp = temp + u"capture_app_screen.bmp";
      png = temp + u"capture_app_screen.png";
    }
    std::u16string name;
    if (BackupTradeLog(&name) && FileExists(name)) logs.push_back(name);
    name.clear();
    if (m_pRealAddDlg && m_pRealAddDlg->BackupLogFile(&name) && FileExists(name)) logs.push_back(name);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const int64_t today = platform::DaysFromCivil(now.wYear, now.wMonth, now.wDay);
    for (int day = kOldestLogDay; day >= kNewestLogDay; --day) {
      int64_t year = 0;
      unsigned month = 0, dayOfMonth = 0;
      platform::CivilFromDays(today - day, year, month, dayOfMonth);
      char date[32];
      std::snprintf(date, sizeof date, "_%04d%02u%02u.csv", static_cast<int>(year), month, dayOfMonth);
      for (const char16_t* base : kDailyLogNames) {
        const std::u16string path = logFolder + base + W(date);
        if (FileExists(path)) logs.push_back(path);
      }
    }
    if (logs.empty()) {
      ShowError(m_hWnd, 5);
      return 5;
    }
    const uint32_t r = m_fnSharePasswordNumber ? m_fnSharePasswordNumber() : RandomNumber();
    char text[32];
    std::snprintf(text, sizeof text, "%X%d", static_cast<unsigned>(r), static_cast<int>(r));
    password = text;
    zip = temp + u"log.zip";
    // Entries are named relative to the log folder (a file elsewhere by its
    // own name).
    std::vector<std::u16string> paths = logs, entries;
    for (const std::u16string& path : logs) {
      if (path.compare(0, logFolder.size(), logFolder) == 0)
        entries.push_back(path.substr(logFolder.size()));
      else
        entries.push_back(path.substr(path.find_last_of(u"\\/") + 1));
    }
    std::vector<TCHAR*> files, names;
    for (size_t i = 0; i < paths.size(); ++i) {
      files.push_back(paths[i].data());
      names.push_back(entries[i].data());
    }
    DeleteFileW(zip.c_str());
    GfxCreateZipFile3(zip.c_str(), nullptr, &files, &names, password.c_str(), nullptr, nullptr);
    question = Format(
        u"로그 %d개를 개발자에게 전달할까요?.\n-----------------\n업로드될 로그파일 : %s\n업로드될 화면파일 : "
        u"%s\n------------------\n화면 캡쳐 파일에는 개인정보는 포함되지 않도록,\n이미지를 확인해 보셔요~",
        Number(static_cast<long long>(logs.size())), zip, png);
    title = Format(u"앱 로그 분석 요청 - %d", Number(m_nServerUidx));
    contents = Format(u"앱 로그 분석 요청(%d)<br>{IMG}", Number(m_nServerUidx));
  } else if (kind == 1) {
    window = m_wndOrderList.m_hWnd;
    bmp = temp + u"capture_trade_result.bmp";
    png = temp + u"capture_trade_result.png";
    const std::u16string user = m_pLoginInfo ? LOGIN_INFO_GET_W(*m_pLoginInfo, user_name) : std::u16string();
    question = Format(
        u"자동 주문 내역을 친구들에게 자랑할까요?\n자랑하시면, 혜택을 드리겠습니다.\n-----------------\n"
        u"업로드될 화면 파일 : %s\n------------------\n화면 캡쳐 파일에는 개인정보는 포함되지 않습니다.\n"
        u"확인해 보셔요~",
        png);
    title = Format(u"거래내역 결과(%s)", user);
    contents = Format(u"거래내역 결과(%s)<br>{IMG}", user);
  } else {
    window = m_wndHoldingsList.m_hWnd;
    bmp = temp + u"capture_my_acc.bmp";
    png = temp + u"capture_my_acc.png";
    question = Format(
        u"내 계좌 내역을 친구들에게 자랑할까요?\n자랑하시면, 혜택을 드리겠습니다.\n-----------------\n"
        u"업로드될 화면 파일 : %s\n------------------\n화면 캡쳐 파일에는 개인정보는 포함되지 않습니다.\n"
        u"확인해 보셔요~",
        png);
    title = u"내 계좌 내역";
    contents = u"내 계좌 내역<br>{IMG}";
  }
  bool picture = false;
  if (shot) {
    if (!window || png.empty()) {
      ShowError(m_hWnd, 2);
      return 2;
    }
    const int made = CaptureSharePng(window, bmp, png);
    if (made == 3 || made == 4) {
      ShowError(m_hWnd, made);
      return made;
    }
    picture = made == 0;
  }
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  CURL* curl = curl_easy_init();
  const int result =
      UploadEqReport(curl, title.c_str(), contents.c_str(), kind == 10 ? zip.c_str() : nullptr,
                     password.empty() ? nullptr : password.c_str(), picture ? png.c_str() : nullptr, kind, nth,
                     static_cast<int>(logs.size()), 0, 0, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr);
  if (curl) curl_easy_cleanup(curl);
  if (result == 0) {
    ::MessageBox(m_hWnd, u"작업을 성공적으로 수행했습니다", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  ::MessageBox(m_hWnd, Format(u"에러(%d)가 발생했습니다.", Number(result)).c_str(), u"ERROR", MB_OK | MB_ICONERROR);
  return result;
}

int CStockView::UploadEqReport(CURL* curl, const char16_t* title, const char16_t* contents, const char16_t* dataFile,
                               const char* filePassword, const char16_t* imageFile, int kind, int nth, int fileCount,
                               double profitRate, double profitRateMin, double profitRateMax,
                               const char16_t* conditionNames, int eqIdx, const char16_t* eqName, int eq2Idx,
                               const char16_t* eq2Name, int eq3Idx, const char16_t* eq3Name) {
  const std::string url = WebApiUrl(u"stock/user_eq_pr_up");
  if (url.empty()) return -1;
  CURL* own = curl ? nullptr : curl_easy_init();
  CURL* handle = curl ? curl : own;
  if (!handle) return -1;
  curl_mime* form = curl_mime_init(handle);
  AddServerFormFields(form, "json");
  CURL_MIMEADD_INT(form, "op", 1);
  CURL_MIMEADD_INT(form, "eq_idx", eqIdx);
  CURL_MIMEADD_TEXTW(form, "eq_name", eqName, TRUE);
  CURL_MIMEADD_INT(form, "eq2_idx", eq2Idx);
  CURL_MIMEADD_TEXTW(form, "eq2_name", eq2Name, TRUE);
  CURL_MIMEADD_INT(form, "eq3_idx", eq3Idx);
  CURL_MIMEADD_TEXTW(form, "eq3_name", eq3Name, TRUE);
  CURL_MIMEADD_TEXTA(form, "file_pwd", filePassword, FALSE);
  CURL_MIMEADD_INT(form, "valid", 1);
  CURL_MIMEADD_INT(form, "pr_type", kind);
  CURL_MIMEADD_INT(form, "nth", nth);
  CURL_MIMEADD_INT(form, "f_cnt", fileCount);
  CURL_MIMEADD_TEXTW(form, "tit", title, TRUE);
  CURL_MIMEADD_TEXTW(form, "cts", contents, TRUE);
  CURL_MIMEADD_TEXTW(form, "eq_names", conditionNames, TRUE);
  CURL_MIMEADD_FLOAT(form, "profit_rate", profitRate);
  CURL_MIMEADD_FLOAT(form, "profit_rate_min", profitRateMin);
  CURL_MIMEADD_FLOAT(form, "profit_rate_max", profitRateMax);
  if (imageFile && imageFile[0]) CURL_MIMEADD_FILE(form, "imgfile", imageFile);
  if (dataFile && dataFile[0]) CURL_MIMEADD_FILE(form, "datafile", dataFile);
  std::string reply;
  int status = -1;
  WebPostForm(handle, url, form, kReportTimeoutMs, &reply, &status);
  if (own) curl_easy_cleanup(own);
  if (reply.empty()) return -1;
  std::string value;
  m_strEqReportIdx = talvoro::ReadReplyValue(reply, "idx", &value) ? W(value) : std::u16string();
  m_strEqReportMsg = talvoro::ReadReplyValue(reply, "msg", &value) ? W(value) : std::u16string();
  return static_cast<int>(talvoro::ReadReplyInt(reply, "err", -1));
}
