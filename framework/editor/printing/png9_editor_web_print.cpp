// Label printing through the web server's print queue, the print design saved
// to it, the design upload that has the service build the application, and
// the zip command of the command bar.
#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "http_client.h"
#include "http_form.h"
#include "label_print.h"
#include "label_print_text.h"
#include "login_info.h"
#include "member_records.h"
#include "my_report_ctrl.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "ui_res_records.h"
#include "zip_archive.h"

using D = CPng9EditorDlg;
using platform::StrFormatT;

// The upload handler packs through this pointer, so another packer can be set in its place. A null
// pointer is allowed: the file count then stays 0 and the upload ends with the box about missing
// resource files.
D::design_zip_fn D::s_pfnDesignZip = &D::PackDesignForUpload;

namespace {

// 478 and 492 both start OnPrintLabelToWeb. Inside RunPrintDataWebCommand the number 492 has a
// different effect: there it picks the selected report rows.
const D::CommandRoute kWebRoute(478, &D::OnPrintLabelToWeb);
const D::CommandRoute kWebRoute2(492, &D::OnPrintLabelToWeb);
const D::CommandRoute kUploadRoute(394, &D::OnBnClickedFileUpload);
const D::CommandRoute kZipRoute(460, &D::OnBnClickedFileMakeZip);

constexpr char kUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
// Bytes in one MB for the upload's size check and its messages: 1,024,000, neither 1,000,000 nor
// 1,048,576. The limit of 10 MB is therefore 10,240,000 bytes.
constexpr double kUploadMb = 1024000.0;

using u16 = std::u16string;

// Copies the converter's heap buffer into a string and frees it. The null test is needed because a
// std::string must not be built from a null pointer.
std::string Utf8(const u16& text) {
  int len = 0;
  char* u = StrWideChar2UTF8(text.c_str(), 0, &len, FALSE, 0);
  std::string out = u ? u : "";
  std::free(u);
  return out;
}

// Widens byte by byte without decoding, so it suits ASCII text such as the printer header and the
// hexadecimal password. Null gives an empty string.
u16 Widen(const char* text) { return text ? u16(text, text + std::strlen(text)) : u16(); }

// The web-API address of the print upload, empty without a base address.
std::string PrintUpUrl(const app_run_setting_s* s) {
  if (!s || !s->web_api_url || !*s->web_api_url) return {};
  // The address is written into a zero-filled buffer and then cut at its terminator; without the
  // resize the string would keep its 1280 characters, trailing zeros included.
  std::string url(1280, '\0');
  StrMakeScriptApiUrl(url.data(), s->web_api_url, u"data/print_up", s->server_script_type, nullptr, nullptr, nullptr);
  url.resize(std::strlen(url.c_str()));
  return url;
}

u16 WebPrintTitle() {
  // The clock is read on each call, so callers take one title and use it both in the question and
  // in the upload; a second call could give another time.
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return StrFormatT(u"Label Printing(via Web) (%04d-%02d-%02d %02d:%02d:%02d)", t.wYear, t.wMonth, t.wDay, t.wHour,
                    t.wMinute, t.wSecond);
}

// The number behind `key` in the reply, or `none` when the key is absent.
int ReplyNumber(const std::string& reply, const char* key, int none) {
  const size_t at = reply.find(key);
  if (at == std::string::npos) return none;
  // atoi stops at the first character that is no digit: for "idx=17&err=0" and the key "idx=" it
  // starts at "17" and ends at the '&'.
  return std::atoi(reply.c_str() + at + std::strlen(key));
}

int Show(HWND owner, const TCHAR* text, const TCHAR* caption, UINT type) {
  return ::MessageBox(owner, text, caption, type);
}

}  // namespace

// ---- sending

int D::SavePrintDataToWeb(const char* url, int item, const TCHAR* title, const TCHAR* contents, int kind,
                          const TCHAR* postRun, TCHAR* outMsg, int* outError) {
  // A given address wins; null or empty falls back to the one made from the run settings.
  const std::string address = url && *url ? std::string(url) : PrintUpUrl(m_pRunSetting);
  // Title and contents may be empty but not null. On this early return outMsg is left as it was,
  // so a caller that shows it has to initialise it.
  if (address.empty() || !title || !contents) {
    if (outError) *outError = -5;
    return 0;
  }
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  CURL_FORMADD_TEXTA(&first, &last, "rsp", "txt", FALSE);
  CURL_FORMADD_INT(&first, &last, "tk", m_pRunSetting ? m_pRunSetting->http_c_api_token : 0);
  CURL_FORMADD_TEXTW(&first, &last, "key", m_pRunSetting ? m_pRunSetting->http_c_api_key : u"", TRUE);
  CURL_FORMADD_INT(&first, &last, "it", item);
  CURL_FORMADD_INT(&first, &last, "tp", kind);
  CURL_FORMADD_TEXTW(&first, &last, "tit", title, TRUE);
  CURL_FORMADD_TEXTW(&first, &last, "cts", contents, TRUE);
  CURL_FORMADD_TEXTW(&first, &last, "postrun", postRun ? postRun : u"", TRUE);
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(address.c_str(), first, TRUE, &reply, &length, &status, nullptr, nullptr, 0, 0, 10000,
                            nullptr, nullptr, kUserAgent);
  const std::string text = reply ? std::string(reply, length) : std::string();
  std::free(reply);
  // The two numbers are read independently: "idx=17&err=0" gives 17 and 0, "err=3" gives 0 and 3,
  // and "idx=5" alone gives 5 with error -5.
  const int idx = ReplyNumber(text, "idx=", 0);
  // A reply without "err=" is no answer of the service, whatever else it holds.
  const int error = text.empty() ? -5 : ReplyNumber(text, "err=", -5);
  if (outMsg) {
    const u16 msg = error != 0 ? StrFormatT(u"Failed. Error is %d", error)
                               : StrFormatT(u"Success.\nPrinting document index is %d", idx);
    // tcsncpy leaves no terminator when the text fills the room, so the last element is set by
    // hand.
    tcsncpy(outMsg, msg.c_str(), PRINT_WEB_MSG_SIZE - 1);
    outMsg[PRINT_WEB_MSG_SIZE - 1] = 0;
  }
  if (outError) *outError = error;
  // The index is returned even when an error was found, so success needs both tests, idx >= 1 and
  // error == 0, as the two callers make them.
  return idx;
}

// ---- web print of the current design

void D::OnPrintLabelToWeb() {
  const std::string url = PrintUpUrl(m_pRunSetting);
  if (url.empty()) {
    Show(m_hWnd, u"Please specify web-api url in configuration", u"Error", MB_OK | MB_ICONERROR);
    return;
  }
  CString labels;
  int W = 0, H = 0;
  const int language = m_pRunSetting && m_pRunSetting->print_option.printer_type == LABEL_LANGUAGE_ZPL
                           ? LABEL_LANGUAGE_ZPL
                           : LABEL_LANGUAGE_TSPL;
  // Emptied first, so that a build which writes no header leaves an empty one here and not the
  // header of an earlier print.
  m_szPrintHeader[0] = 0;
  GetPrintingWorkDataToText(nullptr, m_szCurSheetName, &labels, nullptr, nullptr, language, &W, &H, m_szPrintHeader,
                            &m_nPrintHeaderLen);
  const u16 title = WebPrintTitle();
  const u16 ask = StrFormatT(
      u"Do you want save printing data to web-server?\n\nDocument will be printed after about 3 minutes later.\n"
      u"-------------\nWeb-Url : %hs\nPaper Size : %d mm x %d mm\nTitle : %s\n-------------\n\nDo you want to print "
      u"document?",
      url, W, H, title);
  // Nothing has been sent up to here; any answer but Yes ends the command without a request.
  if (Show(m_hWnd, ask.c_str(), u"Web-Printing?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The size and gap commands have to reach the printer before the labels they apply to, so the
  // header is put in front of the label text.
  const u16 header = Widen(m_szPrintHeader);
  const u16 contents = header.empty() ? u16(labels.GetString()) : header + labels.GetString();
  TCHAR msg[PRINT_WEB_MSG_SIZE] = {};
  int error = 0;
  const int idx = SavePrintDataToWeb(url.c_str(), 0, title.c_str(), contents.c_str(), 0, header.c_str(), msg, &error);
  const bool ok = idx >= 1 && error == 0;
  Show(m_hWnd, msg, ok ? u"Success" : u"Error", MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
}

// ---- the print-data report's web commands

void D::RunPrintDataWebCommand(UINT id, CMyReportCtrl* report) {
  const std::string url = PrintUpUrl(m_pRunSetting);
  if (url.empty()) {
    Show(m_hWnd, u"Please specify web-api url in configuration", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  const int language = m_pRunSetting && m_pRunSetting->print_option.printer_type == LABEL_LANGUAGE_ZPL
                           ? LABEL_LANGUAGE_ZPL
                           : LABEL_LANGUAGE_TSPL;
  TCHAR msg[PRINT_WEB_MSG_SIZE] = {};
  int error = 0, idx = 0;
  // 491 saves the design under the group's name, as kind 1 and without a header. The other ids
  // send report rows as kind 0 under a dated title.
  if (id == 491) {
    CString labels;
    GetPrintingWorkDataToText(nullptr, m_szCurSheetName, &labels, nullptr, nullptr, language, nullptr, nullptr,
                              nullptr, nullptr);
    if (labels.IsEmpty()) {
      Show(m_hWnd, u"Nothing to print design.", u"ERROR", MB_OK | MB_ICONERROR);
      return;
    }
    const u16 name = m_pCurGroup && m_pCurGroup->name ? u16(m_pCurGroup->name) : u16();
    const u16 ask = StrFormatT(
        u"Do you want save printing design to web-server?\n\n-------------\nWeb-Url : %hs\nTitle : %s\n-------------"
        u"\n\nDo you want to save?",
        url, name);
    if (Show(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    idx = SavePrintDataToWeb(url.c_str(), 0, name.c_str(), labels.GetString(), 1, u"CUT\r\n", msg, &error);
  } else {
    CString labels;
    int W = 0, H = 0;
    // The flag before the sizes is 1 for id 492, which takes the selected rows, and 0 for any
    // other id, which takes the whole report.
    GetPrintingWorkDataFromReport(nullptr, report, &labels, nullptr, language, id == 492 ? 1 : 0, &W, &H, nullptr,
                                  nullptr);
    if (labels.IsEmpty()) {
      Show(m_hWnd, u"Nothing to print", u"ERROR", MB_OK | MB_ICONERROR);
      return;
    }
    const u16 title = WebPrintTitle();
    const u16 ask = StrFormatT(
        u"Do you want save printing data to web-server?\n\nDocument will be printed after about 3 minutes later.\n"
        u"-------------\nWeb-Url : %hs\n\nPaper Size : %d mm x %d mm\nTitle : %s\n-------------\n\nDo you want to "
        u"print document?",
        url, W, H, title);
    if (Show(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The call above gets null for the header, so the text in front of the labels is what
    // m_szPrintHeader holds at this point.
    const u16 header = Widen(m_szPrintHeader);
    const u16 contents = header.empty() ? u16(labels.GetString()) : header + labels.GetString();
    idx = SavePrintDataToWeb(url.c_str(), 0, title.c_str(), contents.c_str(), 0, u"CUT\r\n", msg, &error);
  }
  const bool ok = idx >= 1 && error == 0;
  Show(m_hWnd, msg, ok ? u"SUCCESS" : u"ERROR", MB_OK | (ok ? MB_ICONINFORMATION : MB_ICONERROR));
}

// ---- archive passwords

BOOL D::MakeArchivePassword(char* out, int size) {
  // Room for the longest result: 8 hexadecimal digits, 10 decimal digits and the terminator make
  // 19 characters.
  if (!out || size < 20) return FALSE;
  unsigned int r = 0;
  // A failed random source gives an empty password and FALSE, not a password made from the zero
  // that r started with.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&r), static_cast<int>(sizeof r)) != 1) {
    out[0] = 0;
    return FALSE;
  }
  r &= 0x7FFFFFFFu;  // one non-negative int, written in both forms
  // Example: 255 is written as "FF255".
  std::snprintf(out, static_cast<size_t>(size), "%X%d", r, static_cast<int>(r));
  return TRUE;
}

// Two independent numbers without leading zeros, each 1 to 8 digits long: 255 and 16 give "ff10".
// The longest result is 16 digits and the terminator.
BOOL D::MakeLockOnPassword(char* out, int size) {
  if (!out || size < 20) return FALSE;
  unsigned int r[2] = {};
  if (RAND_bytes(reinterpret_cast<unsigned char*>(r), static_cast<int>(sizeof r)) != 1) {
    out[0] = 0;
    return FALSE;
  }
  std::snprintf(out, static_cast<size_t>(size), "%x%x", r[0] & 0x7FFFFFFFu, r[1] & 0x7FFFFFFFu);
  return TRUE;
}

// ---- design upload

void D::OnBnClickedFileUpload() {
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    Show(m_hWnd, u"로그인을 먼저 해 주세요", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  // The path may be null, and a u16string cannot be built from null.
  const u16 doc = GetDocPath() ? GetDocPath() : u"";
  if (m_pProgress) m_pProgress->SetPos(0);
  TCHAR zip[MAX_PATH] = {};
  char password[PRINT_ARCHIVE_PWD_SIZE] = {};
  int files = 0;
  // The packer fills the archive path, its password and the file count. Its return value is
  // ignored; the count alone decides whether there is something to upload.
  if (s_pfnDesignZip) s_pfnDesignZip(this, doc.c_str(), zip, password, &files);
  if (files < 1) {
    Show(m_hWnd, u"리소스 파일이 없습니다.\n엑셀 파일을 확인 부탁드립니다.", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  std::error_code ec;
  const std::filesystem::path zipPath(Utf8(zip));
  // With an error code the call does not throw; a missing file sets ec. That is tested before
  // is_regular_file, which overwrites ec with its own result.
  const auto bytes = zip[0] ? std::filesystem::file_size(zipPath, ec) : 0;
  if (!zip[0] || ec || !std::filesystem::is_regular_file(zipPath, ec)) {
    Show(m_hWnd, StrFormatT(u"죄송합니다.\n압축이 잘못되었습니다.\n경로 : %s", zip).c_str(), u"ERROR",
         MB_OK | MB_ICONERROR);
    return;
  }
  const double mb = static_cast<double>(bytes) / kUploadMb;
  // Exactly 10,240,000 bytes give 10.0 and pass; one byte more is refused.
  if (mb > 10.0) {
    Show(m_hWnd,
         StrFormatT(u"죄송합니다. 10MB 이상 파일은 업로드 되지 않습니다.\n---------\n경로 : %s\n용량 : %.1fMB, %d개 압축\n",
                    zip, mb, files)
             .c_str(),
         u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  u16 model;
  if (HWND box = ::GetDlgItem(m_hWnd, 553)) {
    TCHAR text[200] = {};
    ::GetWindowText(box, text, 199);
    model = text;
  }
  if (model.empty()) model = u"TEST_MODEL";
  // Item 1 stays in use when the combo box is absent or has no selection, for which CB_GETCURSEL
  // answers -1.
  int item = 1;
  if (HWND combo = ::GetDlgItem(m_hWnd, 585)) {
    const LRESULT sel = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    if (sel >= 0) item = static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
  }
  const u16 ask = StrFormatT(
      u"디자인 압축 파일을 업로드 할까요?\n---------\n모델명 : %s\n용량 : %.1fMB, %d개 압축\n경로 : %s\n---------\n\n"
      u"압축 파일은 암호화되어 업로드 됩니다.\n업로드 후 서버에서 자동으로 프로그램을 빌드하며,\n빌드된 프로그램은 "
      u"서버에서 다운로드 할 수 있습니다.",
      model, mb, files, zip);
  if (Show(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const TCHAR* app = m_pCurPkg && m_pCurPkg->app_name ? m_pCurPkg->app_name : u"";
  CURL* curl = curl_easy_init();
  int idx = 0;
  TCHAR reply[kMemberTextCapacity] = {};
  const int result = GfxUploadAppDesignData(curl, m_pRunSetting, m_pLoginInfo, model.c_str(), password, item, files,
                                            app, app, nullptr, zip, &idx, reply);
  // Cleaned up before the result is looked at, so the failure path does not leak the handle.
  if (curl) curl_easy_cleanup(curl);
  // The password went with the archive; it is not kept nor shown.
  std::memset(password, 0, sizeof password);
  if (result != 0) {
    Show(m_hWnd,
         StrFormatT(u"디자인 업로드에 실패 했습니다. (Error : %d)\n---------\n경로 : %s\n---------\n"
                    u"압축 암호는 업로드 할 때마다 바뀝니다.",
                    result, zip)
             .c_str(),
         u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  Show(m_hWnd,
       StrFormatT(u"디자인 업로드에 성공 했습니다.\n---------\n경로 : %s\n---------\n압축 암호는 업로드 할 때마다 "
                  u"바뀝니다.\n디자인이 반영된 프로그램은 30분 이내에 빌드되며, 그 후 서버에서 다운로드 할 수 "
                  u"있습니다.",
                  zip)
           .c_str(),
       u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}

// ---- zip command

// Packs the files of the open document's folder (its sub-folders too; hidden
// files and earlier archives are passed over) into "<document title>.zip"
// beside the document.
void D::OnBnClickedFileMakeZip() {
  namespace fs = std::filesystem;
  char password[PRINT_ARCHIVE_PWD_SIZE] = {};
  if (m_bLockPwdEnable) {
    // On failure the password is left empty, and the test of password[0] below then stops the
    // packing, so no unencrypted archive is made while the lock is on. The box shows the password
    // because it is wiped from the buffer at the end.
    MakeLockOnPassword(password, sizeof password);
    if (m_pEdZipPwd) m_pEdZipPwd->SetEditText(Widen(password).c_str());
  }
  const u16 doc = GetDocPath() ? GetDocPath() : u"";
  int added = 0;
  if (!doc.empty() && (!m_bLockPwdEnable || password[0])) {
    const fs::path docPath(Utf8(doc));
    const fs::path folder = docPath.parent_path();
    // "layout.xlsx" gives "layout.zip" in the same folder.
    const fs::path zipPath = folder / (docPath.stem().string() + ".zip");
    std::vector<TCHAR*> list;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (!name.empty() && name[0] == '.') {
        // Skipping the entry alone would still walk into a dot-folder; this keeps its contents out
        // as well.
        if (it->is_directory(ec)) it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file(ec)) continue;
      std::string ext = it->path().extension().string();
      // Compared in lower case, so "OLD.ZIP" is passed over too. This also keeps the archive of an
      // earlier run from being packed into the new one. The unsigned char cast is needed because
      // tolower is undefined for negative values.
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext == ".zip") continue;
      TCHAR* path = StrUTF8toWideChar(it->path().string().c_str(), -1, FALSE, nullptr);
      if (path) list.push_back(path);
    }
    // The folder with its slash is handed over as the base, so that entries are named relative to
    // it, such as "img/bg.png".
    const std::string base = folder.string() + "/";
    TCHAR* zipW = StrUTF8toWideChar(zipPath.string().c_str(), -1, FALSE, nullptr);
    TCHAR* baseW = StrUTF8toWideChar(base.c_str(), -1, FALSE, nullptr);
    added = GfxCreateZipFile(zipW, baseW, &list, m_bLockPwdEnable ? password : nullptr, nullptr, nullptr, 1);
    std::free(zipW);
    std::free(baseW);
    // The list holds heap copies made by StrUTF8toWideChar; they have to outlive the packing and
    // are freed here.
    for (TCHAR* p : list) std::free(p);
  }
  std::memset(password, 0, sizeof password);
  // Reached with 0 also when there is no document or no password, so those cases end in the same
  // box. A successful run shows nothing.
  if (added < 1) Show(m_hWnd, u"Failed to create zip file", u"ERROR", MB_OK | MB_ICONERROR);
}
