// The setup package builder: archive unpacked into a working folder, NSIS
// script, licence text and batch files written, programs and installer signed
// with osslsigncode, the script compiled with makensis.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "file_checks.h"
#include "file_copy.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/sys/version.h"
#include "process_helpers.h"
#include "project_save.h"
#include "settings_crypted_data.h"
#include "setup_pkg.h"
#include "setup_pkg_internal.h"
#include "zip_archive.h"

namespace {

using std::u16string;
using std::u16string_view;

constexpr DWORD kSignTimeoutMs = 50000;
constexpr DWORD kCompileTimeoutMs = 300000;
constexpr size_t kStopLinesMax = 300;
constexpr size_t kPreInstallItemMax = 199;

std::mutex g_settingsMutex;
u16string g_timeStampUrl;
bool g_timeStampUrlSet = false;

u16string TimeStampUrl() {
  std::lock_guard lock(g_settingsMutex);
  if (g_timeStampUrlSet) return g_timeStampUrl;
  const char* env = std::getenv("KORVATH_SIGN_TIMESTAMP_URL");
  return env ? platform::Utf8ToWide(env) : u16string();
}

u16string Str(const TCHAR* s) { return s ? u16string(s) : u16string(); }

template <class... A>
u16string Fmt(const char16_t* format, A... args) {
  return platform::StrFormatT(format, args...);
}

bool Exists(const u16string& path) { return FILEEXISTS_W(path.c_str()) != 0; }

std::string Native(const u16string& path) { return platform::NativePath(path); }

bool ContainsNoCase(u16string_view text, u16string_view word, size_t* at) {
  auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  if (word.size() > text.size()) return false;
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < word.size() && up(text[i + k]) == up(word[k])) ++k;
    if (k == word.size()) {
      if (at) *at = i;
      return true;
    }
  }
  return false;
}

bool EqualNoCase(u16string_view a, u16string_view b) { return a.size() == b.size() && ContainsNoCase(a, b, nullptr); }

void ReplaceOneOf(u16string* text, u16string_view set, char16_t with) {
  for (char16_t& c : *text)
    if (set.find(c) != u16string_view::npos) c = with;
}

void ReplaceAll(u16string* text, u16string_view from, u16string_view to) {
  for (size_t at = text->find(from); at != u16string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

u16string TrimBlanks(u16string_view s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return u16string(s);
}

void CopyOut(TCHAR* out, int capacity, const u16string& text) {
  if (!out || capacity < 1) return;
  size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  if (n < text.size() && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

// The error text: lines joined by LF, cut at the caller's buffer.
struct ErrorText {
  TCHAR* out;
  u16string text;
  void Add(const u16string& line) {
    if (!text.empty()) text += u'\n';
    text += line;
    CopyOut(out, SETUP_PKG_ERROR_TEXT_MAX, text);
  }
};

// The installer script refuses a value that would end an NSIS string; '$' is
// written "$$" so that a value never reads as a variable or a define.
struct ScriptValues {
  u16string refusedKey;
  u16string Put(u16string_view value, const char16_t* key) {
    if (value.find_first_of(u"\"\r\n") != u16string_view::npos && refusedKey.empty()) refusedKey = key;
    u16string out;
    out.reserve(value.size());
    for (char16_t c : value) {
      out += c;
      if (c == u'$') out += u'$';
    }
    return out;
  }
};

// CompanyName, ProductName and ProductVersion of the first translation of the
// program's version resource.
struct VersionStrings {
  u16string company, product, version;
};

bool ReadVersionStrings(const u16string& path, VersionStrings* out) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return false;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(path.c_str(), handle, size, block.data())) return false;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || length < 4) return false;
  WORD translation[2];
  std::memcpy(translation, value, sizeof translation);
  auto query = [&](const char16_t* name) {
    const u16string sub = Fmt(u"\\StringFileInfo\\%04x%04x\\%s", translation[0], translation[1], name);
    void* v = nullptr;
    UINT n = 0;
    if (!VerQueryValueW(block.data(), sub.c_str(), &v, &n) || !v || n == 0) return u16string();
    // A value stored as bytes reports its length in bytes: read no further
    // than the block.
    const size_t left = static_cast<size_t>(block.data() + block.size() - static_cast<const BYTE*>(v)) / 2;
    u16string text(left, u'\0');
    std::memcpy(text.data(), v, std::min<size_t>(n, left) * 2);
    text.resize(std::min<size_t>(n, left));
    const size_t end = text.find(u'\0');
    if (end != u16string::npos) text.resize(end);
    return text;
  };
  out->company = query(u"CompanyName");
  out->product = query(u"ProductName");
  out->version = query(u"ProductVersion");
  return true;
}

// A temporary file of mode 0600 holding the signing password, removed when
// the holder ends.
class PasswordFile {
 public:
  explicit PasswordFile(const u16string& password) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/.korvath-signpw-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return;
    ::fchmod(fd, 0600);
    const std::string bytes = platform::WideToUtf8(password);
    bool ok = true;
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    path_ = name.data();
    if (!ok) {
      ::unlink(path_.c_str());
      path_.clear();
    }
  }
  ~PasswordFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  PasswordFile(const PasswordFile&) = delete;
  PasswordFile& operator=(const PasswordFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Signing with osslsigncode (the "signtool path").
struct Signer {
  u16string tool, pfx, password, url;
  void* context = nullptr;
  callbackdef_console_output output = nullptr;
  ErrorText* error = nullptr;
  std::string* failures = nullptr;  // lines for result.txt

  bool Enabled() const { return !tool.empty() && Exists(tool); }

  // The command as it is written into the batch files: the password stands
  // there only as the environment variable. A path that the batch language
  // would read otherwise ('"', '%', a line end) makes the line a remark.
  u16string CommandText(const u16string& file) const {
    u16string line = Fmt(u"\"%s\" sign /f \"%s\" /p %%%hs%%", tool.c_str(), pfx.c_str(), SETUP_PKG_SIGN_PWD_ENV);
    if (!url.empty()) line += u" /t " + url;
    line += Fmt(u" \"%s\"", file.c_str());
    for (const u16string* v : {&tool, &pfx, &url, &file})
      if (v->find_first_of(u"\"%\r\n") != u16string::npos)
        return u"REM signing command left out: a path holds a character a batch file cannot carry";
    return line;
  }

  // The error text names the file; result.txt (or the callback) also gets
  // the command as the batch files show it.
  void Report(const u16string& file) {
    const u16string line = Fmt(u"Signing failed(%s)", file.c_str());
    if (error) error->Add(line);
    const std::string bytes = platform::WideToUtf8(line + u" : " + CommandText(file)) + "\r\n";
    if (output && context)
      output(context, bytes.data(), static_cast<int>(bytes.size()), 0, 0, 2);
    else if (failures)
      *failures += bytes;
  }

  // Signs the file in place; false (and a report) when it stays unsigned.
  bool Sign(const u16string& file) {
    const std::string in = Native(file);
    const std::string out = in + ".signing";
    ::unlink(out.c_str());
    std::vector<std::string> args = {Native(tool), "sign", "-pkcs12", Native(pfx)};
    std::optional<PasswordFile> secret;
    if (password.empty()) {
      args.insert(args.end(), {"-pass", ""});
    } else if (!secret.emplace(password).Path().empty()) {
      args.insert(args.end(), {"-readpass", secret->Path()});
    } else {
      Report(file);
      return false;
    }
    if (!url.empty()) args.insert(args.end(), {"-t", platform::WideToUtf8(url)});
    args.insert(args.end(), {"-in", in, "-out", out});
    int length = 0, ok = 0;
    DWORD exitCode = 0xFFFFFFFF;
    const bool toCallback = output && context;
    char* text = GfxRunConsoleArgs(args, nullptr, &length, &ok, kSignTimeoutMs, toCallback ? context : nullptr,
                                   toCallback ? output : nullptr, nullptr, nullptr, &exitCode);
    bool succeeded = ok == 1 && exitCode == 0;
    if (!toCallback) succeeded = succeeded && text && std::strstr(text, "Succeeded");
    std::free(text);
    std::error_code ec;
    succeeded = succeeded && std::filesystem::file_size(out, ec) > 0 && !ec;
    if (succeeded) {
      std::filesystem::rename(out, in, ec);
      succeeded = !ec;
    }
    if (!succeeded) {
      ::unlink(out.c_str());
      Report(file);
    }
    return succeeded;
  }
};

// Writes the text with CR LF line ends, as UTF-8 with its mark or as ANSI.
bool WriteText(const u16string& path, const u16string& text, bool utf8Mark) {
  u16string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) crlf += u'\r';
    crlf += text[i];
  }
  const std::string bytes = utf8Mark ? "\xEF\xBB\xBF" + platform::WideToUtf8(crlf) : platform::WideToAnsi(crlf);
  return GfxWriteFileData(path.c_str(), bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

const char16_t kLicenceTemplate[] =
    u"End-User License Agreement(\"Agreement\")\r\n"
    u"Last updated : %d-%02d-%02d\r\n\r\n"
    u"Please read this End-User License Agreement (\"Agreement\") carefully before clicking the \"I Agree\" "
    u"button, downloading or using %s (\"Application\").\r\n\r\n"
    u"By clicking the \"I Agree\" button, downloading or using the Application, you are agreeing to be bound "
    u"by the terms and conditions of this Agreement.\r\n\r\n"
    u"If you do not agree to the terms of this Agreement, do not click on the \"I Agree\" button and do not "
    u"download or use the Application.\r\n\r\n"
    u"License\r\n\r\n"
    u"%s grants you a revocable, non-exclusive, non-transferable, limited license to download, install and "
    u"use the Application solely for your personal, non-commercial purposes strictly in accordance with the "
    u"terms of this Agreement.\r\n\r\n"
    u"Restrictions\r\n\r\n"
    u"You agree not to, and you will not permit others to:\r\n"
    u"a) license, sell, rent, lease, assign, distribute, transmit, host, outsource, disclose or otherwise "
    u"commercially exploit the Application or make the Application available to any third party.\r\n\r\n"
    u"Modifications to Application\r\n\r\n"
    u"%s reserves the right to modify, suspend or discontinue, temporarily or permanently, the Application "
    u"or any service to which it connects, with or without notice and without liability to you.\r\n\r\n"
    u"Term and Termination\r\n\r\n"
    u"This Agreement shall remain in effect until terminated by you or %s.\r\n\r\n"
    u"%s may, in its sole discretion, at any time and for any or no reason, suspend or terminate this "
    u"Agreement with or without prior notice.\r\n\r\n"
    u"This Agreement will terminate immediately, without prior notice from %s, in the event that you fail to "
    u"comply with any provision of this Agreement. You may also terminate this Agreement by deleting the "
    u"Application and all copies thereof from your computer.\r\n\r\n"
    u"Upon termination of this Agreement, you shall cease all use of the Application and delete all copies of "
    u"the Application from your computer.\r\n\r\n"
    u"Severability\r\n\r\n"
    u"If any provision of this Agreement is held to be unenforceable or invalid, such provision will be "
    u"changed and interpreted to accomplish the objectives of such provision to the greatest extent possible "
    u"under applicable law and the remaining provisions will continue in full force and effect.\r\n\r\n"
    u"Amendments to this Agreement\r\n\r\n"
    u"%s reserves the right, at its sole discretion, to modify or replace this Agreement at any time. If a "
    u"revision is material we will provide at least 30 days' notice prior to any new terms taking effect. "
    u"What constitutes a material change will be determined at our sole discretion.\r\n\r\n"
    u"Contact Information\r\n\r\n"
    u"If you have any questions about this Agreement, please contact us.\r\n";

// A name inside files\ that would lead out of it: absolute, with a drive, or
// with a ".." piece.
bool LeavesFolder(u16string_view name) {
  if (name.empty()) return false;
  if (name.front() == u'\\' || name.front() == u'/' || name.find(u':') != u16string_view::npos) return true;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"\\/", start);
    if (end == u16string_view::npos) end = name.size();
    if (name.substr(start, end - start) == u"..") return true;
    start = end + 1;
  }
  return false;
}

// "StrCpy $0 ..." and the plug-in call for each program to stop; a block that
// would take the lines past their bound is left out whole.
void AddStopBlock(u16string* lines, const u16string& program) {
  const u16string block = Fmt(u"  StrCpy $0 \"%s\"\n  KillProc::KillProcesses\n", program.c_str());
  if (lines->size() + block.size() <= kStopLinesMax) *lines += block;
}

}  // namespace

int GfxSignSetupPkgFile(const TCHAR* signtoolPath, const TCHAR* signPfx, const TCHAR* signPwd, const TCHAR* filePath,
                        TCHAR* errorText) {
  if (errorText) errorText[0] = 0;
  if (!filePath || !*filePath || !Exists(Str(filePath))) return 0;
  ErrorText error{errorText, {}};
  Signer signer;
  signer.tool = Str(signtoolPath);
  signer.pfx = Str(signPfx);
  signer.password = Str(signPwd);
  signer.url = TimeStampUrl();
  signer.error = &error;
  if (!signer.Enabled()) return 0;
  return signer.Sign(Str(filePath)) ? 1 : 0;
}

void GfxSetSetupPkgTimeStampUrl(const TCHAR* url) {
  std::lock_guard lock(g_settingsMutex);
  g_timeStampUrl = Str(url);
  g_timeStampUrlSet = true;
}

int GfxMakeSetupPkgFile(const TCHAR* makensisPath, const TCHAR* zipPath, int unpackedCount, const TCHAR* workFolder,
                        const char* zipPassword, const TCHAR* defaultDirName, const TCHAR* productNameArg,
                        const TCHAR* installDirArg, BOOL readProductInfo, TCHAR* errorText, int deployerIdx,
                        const TCHAR* deployerName, const TCHAR* unusedText1, int distributorIdx,
                        const TCHAR* distributorName, const TCHAR* productNameOverride, const TCHAR* companyId,
                        const TCHAR* publisherArg, const TCHAR* webSiteArg, const TCHAR* unusedText2,
                        const TCHAR* versionArg, const TCHAR* mainExeArg, BOOL autoStart,
                        const TCHAR* autoStartCondition, const TCHAR* autoStartExe, const TCHAR* extraExe,
                        BOOL languageSelect, const TCHAR* pkgFileName, const TCHAR* preInstallPkgs,
                        const TCHAR* eulaFile, const TCHAR* signtoolPath, const TCHAR* signPfx, const TCHAR* signPwd,
                        const TCHAR* outputFolder, TCHAR* finalPath, int* unpackedCountOut, void* context,
                        callbackdef_console_output output) {
  (void)unusedText1;
  (void)unusedText2;
  (void)companyId;
  // Outputs emptied, the time taken.
  if (finalPath) finalPath[0] = 0;
  if (errorText) errorText[0] = 0;
  if (unpackedCountOut) *unpackedCountOut = 0;
  ErrorText error{errorText, {}};
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const u16string stamp =
      Fmt(u"%04d%02d%02d_%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  u16string product = Str(productNameArg);
  if (product.empty()) return SETUP_PKG_ERR_NO_PRODUCT;

  // Install folder F and product-folder name D.
  u16string fullDir, dirName;
  int installForm = 0;  // 0 fixed folder, 1 Program Files, 2 Program Files (64-bit)
  const u16string installText = Str(installDirArg);
  if (!installText.empty()) {
    fullDir = installText.find(u':') != u16string::npos ? installText : u"C:\\" + installText;
    size_t at = 0;
    if (ContainsNoCase(installText, u"$PROGRAM_FILES_X64$", &at)) {
      installForm = 2;
      dirName = installText.substr(at + 19);
    } else if (ContainsNoCase(installText, u"$PROGRAM_FILES$", &at)) {
      installForm = 1;
      dirName = installText.substr(at + 15);
    }
    if (installForm != 0) {
      if (!dirName.empty() && (dirName[0] == u'\\' || dirName[0] == u'/')) dirName.erase(0, 1);
    } else {
      const size_t sep = fullDir.find_first_of(u"\\/");
      dirName = sep == u16string::npos ? fullDir : fullDir.substr(sep + 1);
    }
  } else {
    dirName = Str(defaultDirName);
    fullDir = u"C:\\" + dirName;
  }
  if (!dirName.empty() && (dirName.back() == u'\\' || dirName.back() == u'/')) dirName.pop_back();

  // Product name and script path.
  ReplaceOneOf(&product, u"&\t\n\r'\"", u'_');
  u16string work = Str(workFolder);
  if (!work.empty() && work.back() != u'\\' && work.back() != u'/') work += u'\\';
  const u16string scriptPath = work + u"_make_setup_pkg" + u".nsi";
  // Without a working folder nothing is written (never into the current folder).
  if (work.empty()) {
    error.Add(u"Cannot create script file()");
    return SETUP_PKG_ERR_SCRIPT;
  }

  // makensis must exist.
  const u16string makensis = Str(makensisPath);
  if (makensis.empty() || !Exists(makensis)) {
    error.Add(Fmt(u"Cannot find makensis(%s)", makensis.c_str()));
    return SETUP_PKG_ERR_NO_MAKENSIS;
  }

  // The archive unpacked into files\ (unless the caller did it already).
  const u16string filesDir = work + u"files\\";
  std::error_code ec;
  std::filesystem::create_directories(Native(filesDir), ec);
  int count = unpackedCount;
  if (unpackedCount <= 0) {
    GfxRemoveFilesWithDirRecursive(filesDir.c_str(), nullptr, 1);
    int unzipError = 0;
    count = GfxUnzipFiles(Str(zipPath).c_str(), filesDir.c_str(), zipPassword, nullptr, nullptr, 0, nullptr,
                          &unzipError, 0, 0);
    if (unpackedCountOut) *unpackedCountOut = count;
    // An entry that would leave the folder marks a package that must not be built.
    if (count <= 0 || unzipError == GFX_UNZIP_ERR_UNSAFE_NAME) {
      error.Add(Fmt(u"Cannot decompress files(%s)", Str(zipPath).c_str()));
      return SETUP_PKG_ERR_UNPACK;
    }
  }
  if (unpackedCountOut) *unpackedCountOut = count;

  // Main program and library.
  const u16string mainExe = Str(mainExeArg);
  const u16string mainPath = work + u"files\\" + mainExe;
  const u16string jsonPath = work + u"files\\json.dll";

  // Product information from the main program's version resource.
  u16string publisher, webSite, version;
  VersionStrings vs;
  if (readProductInfo && !mainExe.empty() && Exists(mainPath) && ReadVersionStrings(mainPath, &vs)) {
    u16string company = vs.company;
    size_t lead = 0;
    while (lead < company.size() && (company[lead] == u' ' || company[lead] == u'\t')) ++lead;
    company.erase(0, lead);
    const size_t http = company.find(u"http://");
    if (http != u16string::npos) {
      webSite = company.substr(http);
      std::erase_if(webSite, [](char16_t c) { return u16string_view(u"()[]<>").find(c) != u16string_view::npos; });
      publisher = company.substr(0, http);
      if (TrimBlanks(publisher).empty()) {
        const u16string host = webSite.substr(7);
        publisher = host.substr(0, host.find_first_of(u"/\\"));
      }
    } else {
      publisher = company;
    }
    if (!vs.product.empty() && vs.product.find_first_of(u":<>") == u16string::npos) {
      product = vs.product;
      ReplaceOneOf(&product, u"&'\"", u' ');
    }
    if (vs.version.find_first_of(u":<>") == u16string::npos) version = vs.version;
  }
  // What is still empty takes the caller's value.
  if (product.empty()) product = Str(productNameArg);
  if (publisher.empty()) publisher = Str(publisherArg);
  if (version.empty()) version = Str(versionArg);
  if (webSite.empty()) webSite = Str(webSiteArg);
  ReplaceOneOf(&publisher, u"&\t\n\r'\"", u'_');
  ReplaceOneOf(&version, u"&\t\n\r'\"", u'_');

  // Installer icons and header picture.
  const u16string resDir = work + u"files\\res\\";
  for (const char16_t* name : {u"install.ico", u"uninstall.ico", u"installer_logo.bmp"}) {
    const u16string path = resDir + name;
    if (!Exists(path)) {
      error.Add(Fmt(u"File(%s) not found.\n > (%s)", name, path.c_str()));
      return SETUP_PKG_ERR_RESOURCE;
    }
  }

  // Names of files inside files\ must stay there: the programs are signed in
  // place and the licence may be written.
  const std::pair<const TCHAR*, const char16_t*> names[] = {
      {mainExeArg, u"SETUP_EXE"}, {eulaFile, u"EULA_FILE"}, {autoStartExe, u"setup_exe2"}, {extraExe, u"setup_exe2"}};
  for (const auto& [name, key] : names) {
    if (name && LeavesFolder(name)) {
      error.Add(Fmt(u"Cannot create script file(%s): the value of %s leaves the folder files", scriptPath.c_str(), key));
      return SETUP_PKG_ERR_SCRIPT;
    }
  }

  // The shipped settings database: company values, then every secret out.
  const u16string settingsDb = work + u"files\\Settings\\app-settings.db";
  if (Exists(settingsDb)) {
    if (readProductInfo) {
      TCHAR title[260] = {}, appTitle[260] = {}, installDir[260] = {}, appVersion[260] = {}, deployer[260] = {},
            distributor[260] = {}, companyCode[260] = {}, companyName[260] = {}, tel[260] = {}, email[260] = {},
            homepage[260] = {};
      int siteIdx = 0, appIdx = 0, deployerOut = 0, distributorOut = 0;
      GfxGetCompanyInfoFromSettingsDb(settingsDb.c_str(), nullptr, &siteIdx, &appIdx, title, appTitle, installDir,
                                      appVersion, deployerIdx, Str(deployerName).c_str(), distributorIdx,
                                      Str(distributorName).c_str(), productNameOverride, TRUE, &deployerOut,
                                      deployer, &distributorOut, distributor, companyCode, companyName, tel, email,
                                      homepage);
      if (companyName[0]) publisher = companyName;
      if (homepage[0]) webSite = homepage;
      if (appVersion[0]) version = appVersion;
      if (dirName.empty() && installDir[0]) dirName = installDir;
      if (productNameOverride && productNameOverride[0]) {
        product = productNameOverride;
      } else if (appTitle[0]) {
        const u16string d = deployer, s = distributor;
        if (!s.empty() && s != d)
          product = Fmt(u"%s(%s/%s)", appTitle, deployer, distributor);
        else if (!d.empty() && s == d)
          product = Fmt(u"%s(%s)", appTitle, deployer);
        else
          product = appTitle;
      }
    }
    GfxSettingsDbCryptedDataClear(settingsDb.c_str());
  }

  // Licence text.
  const u16string eula = Str(eulaFile);
  u16string licenceRel, licencePath;
  if (!eula.empty()) {
    licenceRel = u"files\\" + eula;
    licencePath = work + licenceRel;
  } else {
    std::filesystem::create_directories(Native(work + u"files\\license\\"), ec);
    licenceRel = u"files\\license\\eula.txt";
    licencePath = work + licenceRel;
  }
  if (!Exists(licencePath)) {
    const TCHAR* p = publisher.c_str();
    const u16string licence = Fmt(kLicenceTemplate, now.wYear, now.wMonth, now.wDay, product.c_str(), p, p, p, p, p, p);
    WriteText(licencePath, licence, true);
  }

  // Installer file name.
  u16string installerName = Str(pkgFileName);
  if (installerName.empty()) {
    u16string base = mainExe;
    const size_t dot = base.rfind(u'.');
    if (dot != u16string::npos) base.resize(dot);
    installerName = base + u"_$TIME$.exe";
  }
  ReplaceAll(&installerName, u"$TIME$", stamp);
  u16string installerBase = installerName;
  {
    const size_t sep = installerBase.find_last_of(u"\\/");
    if (sep != u16string::npos) installerBase.erase(0, sep + 1);
    const size_t dot = installerBase.rfind(u'.');
    if (dot != u16string::npos) installerBase.resize(dot);
  }
  const u16string installerPath = work + installerName;
  if (Exists(installerPath)) GfxRemoveFile(installerPath.c_str());

  // Auto-start.
  const u16string autoExe = Str(autoStartExe);
  const bool autoStartOn = autoStart && autoStartCondition && autoStartCondition[0] && !autoExe.empty() &&
                           Exists(work + u"files\\" + autoExe);
  const u16string autoProgram = autoStartOn ? autoExe : u16string();

  // Program stop lines.
  ScriptValues values;
  const u16string mainExeS = values.Put(mainExe, u"SETUP_EXE");
  u16string stopLines;
  AddStopBlock(&stopLines, mainExeS);
  if (!EqualNoCase(autoProgram, mainExe)) AddStopBlock(&stopLines, values.Put(autoProgram, u"setup_exe2"));
  const u16string extra = Str(extraExe);
  if (!EqualNoCase(extra, mainExe)) AddStopBlock(&stopLines, values.Put(extra, u"setup_exe2"));

  // Product-folder name.
  if (dirName.empty()) dirName = product;
  ReplaceOneOf(&dirName, u";:|*^%$@#!~`?<>[]()\t\n\r'\"", u'_');
  while (!dirName.empty() && (dirName.back() == u' ' || dirName.back() == u'\t')) dirName.pop_back();

  // The script.
  std::vector<u16string> preItems;
  {
    const u16string list = Str(preInstallPkgs);
    size_t start = 0;
    while (start <= list.size()) {
      size_t end = list.find(u';', start);
      if (end == u16string::npos) end = list.size();
      const u16string item = TrimBlanks(u16string_view(list).substr(start, end - start));
      if (item.empty()) break;
      // A cut item would name another program: refused.
      if (item.size() > kPreInstallItemMax) values.Put(u"\"", u"PRE_INSTALL_PKGS");
      preItems.push_back(values.Put(item, u"PRE_INSTALL_PKGS"));
      start = end + 1;
    }
  }
  const u16string workNative = values.Put(platform::Utf8ToWide(Native(work)), u"working folder");
  const u16string sProduct = values.Put(product, u"SETUP_APP_TITLE");
  const u16string sDir = values.Put(dirName, u"INSTALL_DIR");
  const u16string sFull = values.Put(fullDir, u"INSTALL_DIR");
  const u16string sVersion = values.Put(version, u"SETUP_APP_VERSION");
  const u16string sPublisher = values.Put(publisher, u"COMPANY_NAME");
  const u16string sWeb = values.Put(webSite, u"COMPANY_URL");
  const u16string sOut = values.Put(installerName, u"SETUP_PKG_FILE_NAME");
  const u16string sLicence = values.Put(licenceRel, u"EULA_FILE");
  const u16string sAuto = values.Put(autoProgram, u"setup_exe2");
  // The installer is made in the working folder and nowhere else.
  if (installerName.find_first_of(u"\\/:") != u16string::npos && values.refusedKey.empty())
    values.refusedKey = u"SETUP_PKG_FILE_NAME";
  if (!values.refusedKey.empty()) {
    // Also said for an installer name with folders and a pre-install item
    // too long to stand in the script, which hold no quote.
    error.Add(Fmt(u"Cannot create script file(%s): the value of %s cannot stand in the script", scriptPath.c_str(),
                  values.refusedKey.c_str()));
    return SETUP_PKG_ERR_SCRIPT;
  }

  u16string s;
  s += u"; Script generated by the TARVEL NIS Edit Script Wizard.\n\n";
  s += u"; TARVEL NIS Edit Wizard helper defines\n";
  s += u"!define PRODUCT_NAME \"" + sProduct + u"\"\n";
  s += u"!define PRODUCT_DIRNAME \"" + sDir + u"\"\n";
  s += u"!define PRODUCT_INSTALL_DIR \"" + sFull + u"\"\n";
  s += u"!define PRODUCT_VERSION \"" + sVersion + u"\"\n";
  s += u"!define PRODUCT_PUBLISHER \"" + sPublisher + u"\"\n";
  s += u"!define PRODUCT_WEB_SITE \"" + sWeb + u"\"\n";
  s += u"!define PRODUCT_DIR_REGKEY \"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\${PRODUCT_DIRNAME}\"\n";
  s += u"!define WIN_AUTORUN_DIR_REGKEY \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\"\n";
  s += u"!define PRODUCT_UNINST_KEY \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${PRODUCT_DIRNAME}\"\n";
  s += u"!define PRODUCT_UNINST_ROOT_KEY \"HKLM\"\n\n";
  s += u"; MUI 1.67 compatible ------\n!include \"MUI.nsh\"\n\n";
  s += u"; MUI Settings\n!define MUI_ABORTWARNING\n";
  s += u"!define MUI_ICON \"" + workNative + u"files/res/install.ico\"\n";
  s += u"!define MUI_UNICON \"" + workNative + u"files/res/uninstall.ico\"\n";
  s += u"!define MUI_HEADERIMAGE\n";
  s += u"!define MUI_HEADERIMAGE_BITMAP \"" + workNative + u"files/res/installer_logo.bmp\"\n";
  s += u"!define MUI_HEADERIMAGE_RIGHT\n\n";
  s += u"; Language Selection Dialog Settings\n";
  s += u"!define MUI_LANGDLL_REGISTRY_ROOT \"${PRODUCT_UNINST_ROOT_KEY}\"\n";
  s += u"!define MUI_LANGDLL_REGISTRY_KEY \"${PRODUCT_UNINST_KEY}\"\n";
  s += u"!define MUI_LANGDLL_REGISTRY_VALUENAME \"NSIS:Language\"\n\n";
  s += u"; Welcome page\n!insertmacro MUI_PAGE_WELCOME\n";
  s += u"; License page\n!insertmacro MUI_PAGE_LICENSE \"" + sLicence + u"\"\n";
  s += u"; Directory page\n!insertmacro MUI_PAGE_DIRECTORY\n";
  s += u"; Instfiles page\n!insertmacro MUI_PAGE_INSTFILES\n";
  s += u"; Finish page\n!define MUI_FINISHPAGE_RUN \"$INSTDIR\\" + mainExeS + u"\"\n!insertmacro MUI_PAGE_FINISH\n\n";
  s += u"; Uninstaller pages\n!insertmacro MUI_UNPAGE_INSTFILES\n\n";
  s += u"; Language files\n!insertmacro MUI_LANGUAGE \"Korean\"\n";
  s += u";!insertmacro MUI_LANGUAGE \"English\"\n;!insertmacro MUI_LANGUAGE \"Thai\"\n";
  s += u";!insertmacro MUI_LANGUAGE \"Vietnamese\"\n\n; MUI end ------\n\n";
  s += u"!macro GetCleanDir INPUTDIR\n"
       u"  !define Index_GetCleanDir 'GetCleanDir_Line${__LINE__}'\n"
       u"  Push $R0\n  Push $R1\n  StrCpy $R0 \"${INPUTDIR}\"\n"
       u"  StrCmp $R0 \"\" ${Index_GetCleanDir}-finish\n"
       u"  StrCpy $R1 \"$R0\" \"\" -1\n"
       u"  StrCmp \"$R1\" \"\\\" ${Index_GetCleanDir}-finish\n"
       u"  StrCpy $R0 \"$R0\\\"\n"
       u"${Index_GetCleanDir}-finish:\n  Pop $R1\n  Exch $R0\n  !undef Index_GetCleanDir\n!macroend\n\n";
  s += u"!macro RemoveFilesAndSubDirs DIRECTORY\n"
       u"  !define Index_RemoveFilesAndSubDirs 'RemoveFilesAndSubDirs_${__LINE__}'\n"
       u"  Push $R0\n  Push $R1\n  Push $R2\n"
       u"  !insertmacro GetCleanDir \"${DIRECTORY}\"\n  Pop $R2\n"
       u"  FindFirst $R0 $R1 \"$R2*.*\"\n"
       u"${Index_RemoveFilesAndSubDirs}-loop:\n"
       u"  StrCmp $R1 \"\" ${Index_RemoveFilesAndSubDirs}-done\n"
       u"  StrCmp $R1 \".\" ${Index_RemoveFilesAndSubDirs}-next\n"
       u"  StrCmp $R1 \"..\" ${Index_RemoveFilesAndSubDirs}-next\n"
       u"  IfFileExists \"$R2$R1\\*.*\" ${Index_RemoveFilesAndSubDirs}-directory\n"
       u"  Delete \"$R2$R1\"\n  Goto ${Index_RemoveFilesAndSubDirs}-next\n"
       u"${Index_RemoveFilesAndSubDirs}-directory:\n  RMDir /r \"$R2$R1\"\n"
       u"${Index_RemoveFilesAndSubDirs}-next:\n  FindNext $R0 $R1\n  Goto ${Index_RemoveFilesAndSubDirs}-loop\n"
       u"${Index_RemoveFilesAndSubDirs}-done:\n  FindClose $R0\n  Pop $R2\n  Pop $R1\n  Pop $R0\n"
       u"  !undef Index_RemoveFilesAndSubDirs\n!macroend\n\n";
  s += u"Name \"${PRODUCT_NAME} ${PRODUCT_VERSION}\"\n";
  s += u"OutFile \"" + sOut + u"\"\n";
  s += installForm == 1 ? u"InstallDir \"$PROGRAMFILES\\${PRODUCT_DIRNAME}\"\n"
                        : installForm == 2 ? u"InstallDir \"$PROGRAMFILES64\\${PRODUCT_DIRNAME}\"\n"
                                           : u";InstallDir \"$PROGRAMFILES\\${PRODUCT_DIRNAME}\"\n";
  s += installForm == 0 ? u"InstallDir \"${PRODUCT_INSTALL_DIR}\"\n" : u";InstallDir \"${PRODUCT_INSTALL_DIR}\"\n";
  s += u"InstallDirRegKey HKLM \"${PRODUCT_DIR_REGKEY}\" \"\"\nShowInstDetails show\nShowUnInstDetails show\n\n";
  s += u"Function InstallVCRedist\n  Call CheckVCRedist\n  Pop $R0\n";
  s += Fmt(u"  StrCmp $R0 \"No\" 0 +%d\n", static_cast<int>(preItems.size()) + 1);
  for (const u16string& item : preItems) s += u"\tExecWait \"$INSTDIR\\" + item + u"\"\n";
  s += u"FunctionEnd\n\n";
  s += u"Function CheckVCRedist\n  Push $R0\n  ClearErrors\n"
       u"  ReadRegDword $R0 HKLM \"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
       u"{2BCACFA1-2BE1-373C-9051-76A9661D9FC4}\" \"Version\"\n"
       u"  IfErrors 0 VSRedistInstalled\n  StrCpy $R0 \"No\"\nVSRedistInstalled:\n  Exch $R0\nFunctionEnd\n\n";
  s += u"Function .onInit\n" + stopLines;
  s += languageSelect ? u"  !insertmacro MUI_LANGDLL_DISPLAY\n" : u"  ;!insertmacro MUI_LANGDLL_DISPLAY\n";
  s += u"FunctionEnd\n\n";
  s += u"Section \"MainSection\" SEC01\n  SetOutPath \"$INSTDIR\"\n  SetOverwrite ifnewer\n  File /r files\\*.*\n"
       u"  CreateDirectory \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\"\n"
       u"  CreateShortCut \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\\${PRODUCT_DIRNAME}.lnk\" \"$INSTDIR\\" +
       mainExeS + u"\"\n  CreateShortCut \"$DESKTOP\\${PRODUCT_DIRNAME}.lnk\" \"$INSTDIR\\" + mainExeS +
       u"\"\n  Call InstallVCRedist\nSectionEnd\n\n";
  s += u"Section -AdditionalIcons\n"
       u"  WriteIniStr \"$INSTDIR\\${PRODUCT_DIRNAME}.url\" \"InternetShortcut\" \"URL\" \"${PRODUCT_WEB_SITE}\"\n"
       u"  CreateShortCut \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\\Website.lnk\" \"$INSTDIR\\${PRODUCT_DIRNAME}.url\"\n"
       u"  CreateShortCut \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\\Uninstall.lnk\" \"$INSTDIR\\uninst.exe\"\n"
       u"SectionEnd\n\n";
  s += u"Section -Post\n  WriteUninstaller \"$INSTDIR\\uninst.exe\"\n";
  s += u"  WriteRegStr HKLM \"${PRODUCT_DIR_REGKEY}\" \"" + mainExeS + u"\" \"$INSTDIR\\" + mainExeS + u"\"\n";
  s += (autoStartOn ? u"  " : u"  ;") + u16string(u"WriteRegStr HKLM \"${WIN_AUTORUN_DIR_REGKEY}\" ") +
       u"\"${PRODUCT_DIRNAME}\" \"$INSTDIR\\" + sAuto + u" /autorun\"\n";
  s += u"  WriteRegStr ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\" \"DisplayName\" \"$(^Name)\"\n"
       u"  WriteRegStr ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\" \"UninstallString\" "
       u"\"$INSTDIR\\uninst.exe\"\n";
  s += u"  WriteRegStr ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\" \"DisplayIcon\" \"$INSTDIR\\" + mainExeS +
       u"\"\n";
  s += u"  WriteRegStr ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\" \"DisplayVersion\" \"${PRODUCT_VERSION}\"\n"
       u"  WriteRegStr ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\" \"URLInfoAbout\" \"${PRODUCT_WEB_SITE}\"\n"
       u"  WriteRegStr ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\" \"Publisher\" \"${PRODUCT_PUBLISHER}\"\n"
       u"SectionEnd\n\n";
  s += u"Function un.onUninstSuccess\n  HideWindow\n"
       u"  MessageBox MB_ICONINFORMATION|MB_OK \"$(^Name) was successfully removed.\"\nFunctionEnd\n\n";
  s += u"Function un.onInit\n"
       u"  MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 \"Uninstall $(^Name)?\" IDYES +2\n  Abort\n"
       u"FunctionEnd\n\n";
  s += u"Section Uninstall\n" + stopLines;
  s += u"  Delete \"$INSTDIR\\${PRODUCT_DIRNAME}.url\"\n"
       u"  !insertmacro RemoveFilesAndSubDirs \"$INSTDIR\"\n"
       u"  Delete \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\\Uninstall.lnk\"\n"
       u"  Delete \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\\Website.lnk\"\n"
       u"  Delete \"$DESKTOP\\${PRODUCT_DIRNAME}.lnk\"\n"
       u"  Delete \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\\${PRODUCT_DIRNAME}.lnk\"\n"
       u"  RMDir \"$SMPROGRAMS\\${PRODUCT_DIRNAME}\"\n  RMDir \"$INSTDIR\"\n\n"
       u"  DeleteRegKey ${PRODUCT_UNINST_ROOT_KEY} \"${PRODUCT_UNINST_KEY}\"\n"
       u"  DeleteRegKey HKLM \"${PRODUCT_DIR_REGKEY}\"\n"
       u"  DeleteRegValue HKLM \"${WIN_AUTORUN_DIR_REGKEY}\" \"${PRODUCT_DIRNAME}\"\n"
       u"  SetAutoClose true\nSectionEnd\n";
  if (!WriteText(scriptPath, s, true)) {
    error.Add(Fmt(u"Cannot create script file(%s)", scriptPath.c_str()));
    return SETUP_PKG_ERR_SCRIPT;
  }

  // Library and main program signed before compiling.
  std::string resultText;
  Signer signer;
  signer.tool = Str(signtoolPath);
  signer.pfx = Str(signPfx);
  signer.password = Str(signPwd);
  signer.url = TimeStampUrl();
  signer.context = context;
  signer.output = output;
  signer.error = &error;
  signer.failures = &resultText;
  u16string lastSign;
  if (signer.Enabled()) {
    for (const u16string* file : {&jsonPath, &mainPath}) {
      if (!Exists(*file)) continue;
      signer.Sign(*file);
      lastSign = signer.CommandText(*file);
    }
  }

  // run_cmd.bat.
  u16string compileText = Fmt(u"\"%s\" \"%s\"", makensis.c_str(), scriptPath.c_str());
  if (makensis.find_first_of(u"\"%\r\n") != u16string::npos || scriptPath.find_first_of(u"\"%\r\n") != u16string::npos)
    compileText = u"REM compile command left out: a path holds a character a batch file cannot carry";
  WriteText(work + u"run_cmd.bat",
            u"echo next-signing\n" + lastSign + u"\necho singing-finished\n\necho make setup.exe\n" + compileText +
                u"\n\npause\n",
            false);

  // Compile.
  const bool toCallback = output && context;
  int length = 0, ok = 0;
  DWORD exitCode = 0xFFFFFFFF;
  char* compiled = GfxRunConsoleArgs({Native(makensis), Native(scriptPath)}, nullptr, &length, &ok, kCompileTimeoutMs,
                                     toCallback ? context : nullptr, toCallback ? output : nullptr, nullptr,
                                     nullptr, &exitCode);
  if (compiled && length > 0) resultText.append(compiled, static_cast<size_t>(length));
  std::free(compiled);
  const u16string resultPath = work + u"result.txt";
  auto writeResult = [&] {
    if (toCallback) return;
    if (resultText.empty())
      GfxRemoveFile(resultPath.c_str());
    else
      GfxWriteFileData(resultPath.c_str(), resultText.data(), static_cast<int>(resultText.size()));
  };
  // An installer left behind by a run that failed is not a finished build.
  int result = ok == 1 && exitCode == 0 ? SETUP_PKG_OK : SETUP_PKG_NOT_FINISHED;
  if (!Exists(installerPath)) result = SETUP_PKG_ERR_NO_OUTPUT;
  writeResult();

  // Installer signed and moved to its dated name.
  if (result == SETUP_PKG_OK) {
    u16string lastSign2;
    if (signer.Enabled()) {
      if (!signer.Sign(installerPath)) writeResult();
      lastSign2 = signer.CommandText(installerPath);
    }
    u16string outDir = Str(outputFolder);
    if (outDir.empty()) outDir = work;
    if (outDir.back() != u'\\' && outDir.back() != u'/') outDir += u'\\';
    const u16string finalName =
        outDir + Fmt(u"%s_%d_%s_%d%02d%02d_%02d%02d%02d.exe", installerBase.c_str(), distributorIdx, version.c_str(),
                     now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    if (Exists(finalName)) GfxRemoveFile(finalName.c_str());
    if (GfxMoveFile(installerPath.c_str(), finalName.c_str(), FALSE))
      CopyOut(finalPath, MAX_PATH, finalName);
    WriteText(work + u"run_cmd2.bat", lastSign2 + u"\npause\n", false);
  }
  return result;
}

int GfxMakeSetupPkgFile0(const TCHAR* makensisPath, const TCHAR* zipPath, int* count, const TCHAR* workFolder,
                         const char* zipPassword, const setup_pkg_info_s* info, BOOL readProductInfo,
                         TCHAR* errorText, const TCHAR* text, TCHAR* finalPath, int* unused, void* context,
                         callbackdef_console_output output) {
  (void)text;
  (void)unused;
  (void)context;
  (void)output;
  if (errorText) errorText[0] = 0;
  if (finalPath) finalPath[0] = 0;
  if (!info) return 0;
  using setup_pkg::FieldText;
  const u16string title = FieldText(info, SETUP_PKG_FIELD(app_title));
  const u16string installDir = FieldText(info, SETUP_PKG_FIELD(install_dir));
  const u16string deployerName = FieldText(info, SETUP_PKG_FIELD(deployer_name));
  const u16string distributorName = FieldText(info, SETUP_PKG_FIELD(distributor_name));
  const u16string companyName = FieldText(info, SETUP_PKG_FIELD(company_name));
  const u16string companyUrl = FieldText(info, SETUP_PKG_FIELD(company_url));
  const u16string version = FieldText(info, SETUP_PKG_FIELD(app_version));
  const u16string setupExe = FieldText(info, SETUP_PKG_FIELD(setup_exe));
  const u16string setupExe2 = FieldText(info, SETUP_PKG_FIELD(setup_exe2));
  const u16string pkgName = FieldText(info, SETUP_PKG_FIELD(pkg_file_name));
  const u16string pre = FieldText(info, SETUP_PKG_FIELD(pre_install_pkgs));
  const u16string eula = FieldText(info, SETUP_PKG_FIELD(eula_file));
  const u16string signtool = FieldText(info, SETUP_PKG_FIELD(signtool_path));
  const u16string pfx = FieldText(info, SETUP_PKG_FIELD(sign_pfx));
  const u16string pwd = FieldText(info, SETUP_PKG_FIELD(sign_pwd));
  int32_t deployerIdx, distributorIdx;
  std::memcpy(&deployerIdx, reinterpret_cast<const BYTE*>(info) + offsetof(setup_pkg_info_s, deployer_idx), 4);
  std::memcpy(&distributorIdx, reinterpret_cast<const BYTE*>(info) + offsetof(setup_pkg_info_s, distributor_idx), 4);
  u16string zipFolder = Str(zipPath);
  const size_t sep = zipFolder.find_last_of(u"\\/");
  zipFolder = sep == u16string::npos ? u16string() : zipFolder.substr(0, sep + 1);
  int unpacked = count ? *count : 0;
  const int result = GfxMakeSetupPkgFile(
      makensisPath, zipPath, unpacked, workFolder, zipPassword, title.c_str(), title.c_str(), installDir.c_str(),
      readProductInfo, errorText, deployerIdx, deployerName.c_str(), nullptr, distributorIdx,
      distributorName.c_str(), nullptr, nullptr, companyName.c_str(), companyUrl.c_str(), nullptr, version.c_str(),
      setupExe.c_str(), info->auto_start, title.c_str(), setupExe2.c_str(), setupExe2.c_str(), FALSE,
      pkgName.c_str(), pre.c_str(), eula.c_str(), signtool.c_str(), pfx.c_str(), pwd.c_str(), zipFolder.c_str(),
      finalPath, &unpacked, nullptr, nullptr);
  if (count) *count = unpacked;
  return result;
}

// ---- tools of the package dialogs ------------------------------------------

bool GfxUnzipSetupTool(const std::u16string& zip, const std::u16string& target) {
  if (zip.empty() || FILEEXISTS_W(zip.c_str()) == 0) return false;
  if (!target.empty() && DIRECTORYEXISTS_W(target.c_str()) == 0) GfxCreateDirs(target.c_str(), FALSE, 0);
  int error = 0;
  return GfxUnzipFiles(zip.c_str(), target.c_str(), nullptr, nullptr, nullptr, 0, nullptr, &error, 1, 1) > 0;
}

std::u16string GfxSetupToolZip(const std::u16string& programFolder, const char16_t* name) {
  if (programFolder.empty()) return {};
  const std::u16string direct = programFolder + name;
  if (FILEEXISTS_W(direct.c_str()) != 0) return direct;
  return programFolder + u"setup_util\\" + name;
}

std::u16string GfxFindSetupToolOnPath(const char* name) {
  if (!name || !name[0]) return {};
  // A name that is not on PATH comes back as given.
  const std::string found = GfxResolveConsoleProgram(name);
  if (found.find('/') == std::string::npos) return {};
  return platform::Utf8ToWide(found);
}

bool GfxSetupTextEqualNoCase(const std::u16string& a, const char16_t* b) {
  const std::u16string other = b ? b : u"";
  if (a.size() != other.size()) return false;
  auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (up(a[i]) != up(other[i])) return false;
  return true;
}
