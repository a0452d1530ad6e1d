// Command rows run by hand: the window-free parts (see row_run.h).
#include "row_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cmd_message_record.h"
#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "rel_path.h"
#include "str_codegen.h"
#include "str_geometry.h"
#include "str_hex.h"

namespace siltra {

namespace {

// The most bytes a row's hex text gives (the serial layer's message size).
constexpr int kRowFrameMaxBytes = 2048;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::u16string Trimmed(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (IsBlank(s[b]) || s[b] == u'\r' || s[b] == u'\n')) ++b;
  while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == u'\r' || s[e - 1] == u'\n')) --e;
  return std::u16string(s.substr(b, e - b));
}

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

std::u16string SkipBlanks(std::u16string_view s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return std::u16string(s.substr(b));
}

// A leading ':', '=' or '>' and the blanks behind it.
std::u16string SkipLeadMark(std::u16string s) {
  s = SkipBlanks(s);
  if (!s.empty() && (s[0] == u':' || s[0] == u'=' || s[0] == u'>')) s = SkipBlanks(std::u16string_view(s).substr(1));
  return s;
}

std::u16string Text(const CString& s) { return std::u16string(s.GetString()); }

std::u16string ExtensionOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return u"";
  return path.substr(dot + 1);
}

// A native path as one shell word: in single quotes, a quote inside as '\''.
std::string ShellWord(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += "'";
  return out;
}

struct keyword_kind_s {
  const char16_t* keyword;
  int kind;
};

constexpr keyword_kind_s kKeywordKinds[] = {
    {u"터치", kAndroidTap},
    {u"tap", kAndroidTap},
    {u"TOUCH", kAndroidTap},
    {u"CLICK", kAndroidTap},
    {u"스크롤", kAndroidSwipe},
    {u"SWIPE", kAndroidSwipe},
    {u"SCROLL", kAndroidSwipe},
    {u"BR", kAndroidBroadcast},
    {u"Android-BR", kAndroidBroadcast},
    {u"텍스트", kAndroidText},
    {u"TEXT", kAndroidText},
    {u"캡쳐", kAndroidCapture},
    {u"CAPTURE", kAndroidCapture},
    {u"영역비교", kAndroidCompare},
    {u"COMPARE", kAndroidCompare},
    {u"PUSH", kAndroidPush},
    {u"Android-PUSH", kAndroidPush},
    {u"PULL", kAndroidPull},
    {u"Android-PULL", kAndroidPull},
    {u"INSTALL", kAndroidInstall},
    {u"Android-INSTALL", kAndroidInstall},
    {u"INSTALL2", kAndroidInstall2},
    {u"Android-INSTALL2", kAndroidInstall2},
    {u"MEMCHECK", kAndroidMemCheck},
    {u"Android-MEMCHECK", kAndroidMemCheck},
    {u"SMS", kAndroidSms},
    {u"Android-SMS", kAndroidSms},
    {u"RUN", kAndroidRun},
    {u"Android-RUN", kAndroidRun},
    {u"DosBatchCmd", kAndroidDosBatch},
    {u"CONVERSION", kAndroidDosBatch},
    {u"UiResVerifyCmd", kAndroidUiResVerify},
    {u"MakeJar", kAndroidMakeJar},
};

struct type_keyword_s {
  int type;
  const char16_t* keyword;
  const char16_t* also1;
  const char16_t* also2;
};

constexpr type_keyword_s kTypeKeywords[] = {
    {1, u"Send", u"SEND(송신명령)", nullptr},
    {3, u"DosBatchCmd", nullptr, nullptr},
    {4, u"RECV", u"Receive Cmd", u"RECV(수신명령)"},
    {5, u"CONVERSION", nullptr, nullptr},
    {6, u"BR", nullptr, nullptr},
    {7, u"PUSH", nullptr, nullptr},
    {8, u"PULL", nullptr, nullptr},
    {9, u"INSTALL", nullptr, nullptr},
    {10, u"INSTALL2", nullptr, nullptr},
    {11, u"MEMCHECK", nullptr, nullptr},
    {12, u"SMS", nullptr, nullptr},
    {13, u"RUN", nullptr, nullptr},
    {14, u"UiResVerifyCmd", nullptr, nullptr},
    {16, u"MakeJar", nullptr, nullptr},
    {17, u"GpsLogSimulation", nullptr, nullptr},
    {20, u"Comm_Log", u"통신로그", nullptr},
};

const type_keyword_s* TypeEntry(int rowType) {
  for (const auto& e : kTypeKeywords)
    if (e.type == rowType) return &e;
  return nullptr;
}

// Types whose whole parameter text is the first parameter (the title the second).
bool WholeParamType(int t) { return t == 3 || t == 5 || t == 11 || t == 14 || t == 16 || t == 17; }
// Types that go on without parameters.
bool RunsWithoutParams(int t) { return t == 5 || t == 11 || t == 14 || t == 16 || t == 17; }

// Cuts `s` at the first of `seps`: the part before (trimmed) and the part
// after (blanks and a leading mark skipped, trimmed at the right).
void CutAt(const std::u16string& s, std::u16string_view seps, std::u16string* first, std::u16string* second) {
  const size_t pos = s.find_first_of(seps);
  if (pos == std::u16string::npos) {
    *first = Trimmed(s);
    second->clear();
    return;
  }
  *first = Trimmed(std::u16string_view(s).substr(0, pos));
  *second = TrimRight(SkipLeadMark(s.substr(pos + 1)));
}

}  // namespace

row_run_row_s ReadRunRow(CCmdMessageRecord* record, CXTPReportColumns* columns) {
  row_run_row_s r;
  if (!record) return r;
  r.command = Trimmed(Text(record->GetCmd()));
  r.hex = record->IsHexValueOn() != 0;
  r.consoleWindow = record->IsCopyMode() != 0;
  r.type = static_cast<int>(record->GetCmdType());
  r.typeText = Trimmed(Text(record->GetCmdTypeText(columns)));
  r.title = Trimmed(Text(record->GetCommandTitle()));
  r.param = Trimmed(Text(record->GetCommentText2()));
  r.preCommand = Trimmed(Text(record->GetPreCmd()));
  r.modelGroup = Trimmed(Text(record->GetModelGroup()));
  r.model = Trimmed(Text(record->GetModel()));
  r.reply = Trimmed(Text(record->GetPostCmd()));
  r.srcDir = Trimmed(Text(record->GetSrcDir()));
  r.outDir = Trimmed(Text(record->GetOutDir()));
  r.copySource = Trimmed(Text(record->GetRepoOrgDir()));
  r.copyTarget = Trimmed(Text(record->GetTargetDir()));
  r.deviceDir = Trimmed(Text(record->GetDeviceTargetDir()));
  r.neededFiles = Trimmed(Text(record->GetExeFileName()));
  SYSTEMTIME date{};
  r.hasBaseDate = record->GetBaseDate(date) != 0;
  if (r.hasBaseDate) r.baseDate = date;
  return r;
}

bool RowFileExists(const std::u16string& path) { return !path.empty() && FILEEXISTS_W(path.c_str()) != 0; }

std::u16string RowFolderOf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

bool IsRowProgramFile(const std::u16string& path) {
  const std::u16string ext = ExtensionOf(path);
  return SameNoCase(ext, u"bat") || SameNoCase(ext, u"exe") || SameNoCase(ext, u"cmd");
}

bool HasUnsafeCommandChars(std::u16string_view text) {
  return text.find_first_of(u"\"\r\n") != std::u16string_view::npos;
}

std::u16string ResolveRowProgram(const std::u16string& command, const std::u16string& appFolder) {
  if (command.empty() || RowFileExists(command)) return command;
  return Rel2Abs(command, appFolder);
}

std::u16string ResolveRowParameter(const std::u16string& reply, const std::u16string& command, bool* isFile) {
  if (isFile) *isFile = false;
  if (reply.empty()) return reply;
  const std::u16string folder = RowFolderOf(command);
  const std::u16string full = folder.empty() ? reply : Rel2Abs(reply, folder);
  if (RowFileExists(full)) {
    if (isFile) *isFile = true;
    return full;
  }
  return reply;
}

bool BuildProgramRun(const std::u16string& program, const std::u16string& parameter, bool parameterIsFile,
                     row_program_run_s* out) {
  *out = row_program_run_s();
  if (program.empty() || HasUnsafeCommandChars(program)) return false;
  const std::u16string ext = ExtensionOf(program);
  const bool bat = SameNoCase(ext, u"bat");
  const bool shell = bat || SameNoCase(ext, u"cmd");
  if (!bat && HasUnsafeCommandChars(parameter)) return false;
  if (shell) out->argv.push_back("/bin/sh");
  out->argv.push_back(platform::NativePath(program));
  if (bat) {
    out->detached = true;
    out->display = u"start \"" + program + u"\"";
    return true;
  }
  out->display = u"\"" + program + u"\"";
  if (!parameter.empty()) {
    out->argv.push_back(parameterIsFile ? platform::NativePath(parameter) : platform::WideToUtf8(parameter));
    out->display += u" \"" + parameter + u"\"";
  }
  return true;
}

int AndroidKindOfKeyword(std::u16string_view keyword) {
  if (keyword.empty()) return 0;
  for (const auto& e : kKeywordKinds)
    if (SameNoCase(keyword, e.keyword)) return e.kind;
  return 0;
}

const char16_t* RowTypeKeyword(int rowType) {
  const type_keyword_s* e = TypeEntry(rowType);
  return e ? e->keyword : u"";
}

bool KeywordFitsRowType(std::u16string_view keyword, int rowType) {
  const type_keyword_s* e = TypeEntry(rowType);
  if (!e) return true;
  if (SameNoCase(keyword, e->keyword)) return true;
  if (e->also1 && SameNoCase(keyword, e->also1)) return true;
  if (e->also2 && SameNoCase(keyword, e->also2)) return true;
  if (rowType >= 6 && rowType <= 13) return SameNoCase(keyword, std::u16string(u"Android-") + e->keyword);
  return false;
}

bool ParseAndroidCommand(const std::u16string& text, int rowType, const std::u16string& title, android_cmd_s* out) {
  *out = android_cmd_s();
  const size_t pos = text.find_first_of(u" \t:=");
  if (pos == std::u16string::npos) {
    out->params = text;
  } else {
    out->keyword = TrimRight(text.substr(0, std::min(pos, kAndroidKeywordMax)));
    out->params = SkipBlanks(std::u16string_view(text).substr(pos));
    if (!out->params.empty() && out->params[0] == u'?') out->params.erase(0, 1);
  }
  if (!KeywordFitsRowType(out->keyword, rowType)) {
    out->keyword = RowTypeKeyword(rowType);
    out->params = text;
  }

  const std::u16string params = TrimRight(SkipLeadMark(out->params));
  if (params.empty() && !RunsWithoutParams(rowType)) return false;
  if (WholeParamType(rowType)) {
    // A '?' ends the first parameter even here; else the title is the second.
    if (params.find(u'?') != std::u16string::npos)
      CutAt(params, u"?", &out->param1, &out->param2);
    else {
      out->param1 = params;
      out->param2 = title;
    }
  } else {
    CutAt(params, rowType == 6 ? std::u16string_view(u"?>") : std::u16string_view(u">\t ?"), &out->param1,
          &out->param2);
  }

  out->kind = AndroidKindOfKeyword(out->keyword);
  switch (out->kind) {
    case kAndroidTap:
      Str2Point(out->param1.c_str(), &out->pt[0], u',', nullptr);
      if (!out->param2.empty()) Str2Point(out->param2.c_str(), &out->pt[1], u',', nullptr);
      break;
    case kAndroidSwipe:
    case kAndroidCompare: {
      int sizeForm = 0;
      Str2Rect(out->param1.c_str(), &out->rc[0], u',', &sizeForm);
      if (!out->param2.empty()) {
        sizeForm = 0;
        Str2Rect(out->param2.c_str(), &out->rc[1], u',', &sizeForm);
      }
      break;
    }
    case kAndroidBroadcast: {
      const std::u16string& source = out->param2.empty() ? title : out->param2;
      // Each item grows by at most " --eX " over its own text and separator.
      std::vector<char16_t> buf(source.size() * 3 + 64, u'\0');
      StrTextToAndroidBroadcastCmdParams(source.c_str(), buf.data());
      out->param2 = buf.data();
      break;
    }
    default:
      if (out->kind >= kAndroidPush && out->kind <= kAndroidRun && out->param2.empty()) {
        const std::u16string whole = out->param1;
        CutAt(whole, u">\t", &out->param1, &out->param2);
      }
      break;
  }
  return true;
}

bool BuildAndroidItem(const std::u16string& text, int rowType, const std::u16string& title, uart_sim_item_s* item) {
  if (!item) return false;
  android_cmd_s cmd;
  if (!ParseAndroidCommand(text, rowType, title, &cmd) || cmd.kind == 0) return false;
  item->kind = static_cast<BYTE>(cmd.kind);
  for (int i = 0; i < 2; ++i) {
    item->pt[i] = cmd.pt[i];
    item->rc[i] = cmd.rc[i];
  }
  item->param1 = cmd.param1;
  item->param2 = cmd.param2;
  return true;
}

std::u16string AndroidConfirmQuestion(const android_confirm_s& c) {
  const std::u16string reverse = c.reverse ? u"*반대 모드로*" : u"";
  return platform::StrFormatT(
      u"명령어를 %s 실행할까요 ?\n - 명령종류 : %s\n - 장치 : %s\n - 모델 : %s / %s\n - 기준일 : %02d-%02d-%02d\n"
      u"-------------------\n주의 : %s\n소스(C++) 위치  : %s\n파라미터/함수명 : %s\n복사 원본 : %s\n복사 타겟 : %s\n"
      u"-------------------\n파일 : %s\n%s\n\n명령을 %s 실행할까요 ?",
      reverse, c.keyword, c.deviceId, c.modelGroup, c.model, c.date.wYear, c.date.wMonth, c.date.wDay,
      std::u16string(c.consoleWindow ? u"파일 복사됨" : u"파일 이동됨( * 주의필요. 원본 삭제됨* )"), c.srcDir, c.param2,
      c.copySource, c.copyTarget, c.param1, c.param2, reverse);
}

std::u16string AndroidConfirmLog(const android_confirm_s& c) {
  return platform::StrFormatT(
      u"실행한 명령의 정보는 아래와 같습니다.\r\n명령 종류 : %s\r\n - 장치 : %s\r\n - 모델 : %s / %s\r\n"
      u" - 기준일 : %02d-%02d-%02d\r\n-------------------\r\n주의 : %s\r\n소스(C++) 위치  : %s\r\n"
      u"파라미터/함수명 : %s\r\n복사 원본 : %s\r\n복사 타겟 : %s\r\n-------------------\r\n파일 : %s\r\n%s\r\n"
      u"-------------------\r\n",
      c.keyword, c.deviceId, c.modelGroup, c.model, c.date.wYear, c.date.wMonth, c.date.wDay,
      std::u16string(c.consoleWindow ? u"파일 복사됨" : u"파일 이동됨( * 주의필요. 원본 삭제됨* )"), c.srcDir, c.param2,
      c.copySource, c.copyTarget, c.param1, c.param2);
}

std::u16string AndroidConfirmDone(const android_confirm_s& c) {
  return platform::StrFormatT(
      u"Nothing was run: the command was only confirmed and logged.\n------------------------------------\n%s",
      c.keyword);
}

std::u16string UnsupportedCommandText(const std::u16string& typeText, int type, const std::u16string& command) {
  return platform::StrFormatT(u"Unsupported command type\n--------------------\nType = %s(%d)\nParams = %s)", typeText,
                              type, command);
}

std::vector<BYTE> BuildRowFrame(const std::u16string& text, bool hex, bool marks, WORD startMark, WORD endMark) {
  std::vector<BYTE> frame;
  if (text.empty()) return frame;
  if (!hex) {
    const std::string ansi = platform::WideToAnsi(text);
    frame.assign(ansi.begin(), ansi.end());
    return frame;
  }
  std::vector<BYTE> bytes(kRowFrameMaxBytes);
  const int n = StrHexTextToByteArray(text.c_str(), bytes.data(), kRowFrameMaxBytes, nullptr, u'-');
  if (n <= 0) return frame;
  if (marks) frame.push_back(static_cast<BYTE>(startMark & 0xFF));
  frame.insert(frame.end(), bytes.begin(), bytes.begin() + n);
  if (marks) frame.push_back(static_cast<BYTE>(endMark & 0xFF));
  return frame;
}

std::u16string FrameHexText(const BYTE* bytes, size_t count) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  for (size_t i = 0; i < count; ++i) {
    if (i) out += u'-';
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0xF];
  }
  return out;
}

copy_command_s BuildCopyCommandLine(const row_run_row_s& row, const std::u16string& appFolder) {
  copy_command_s c;
  if (row.command.empty()) return c;
  if (RowFileExists(row.command)) {
    c.program = row.command;
  } else {
    const std::u16string full = Rel2Abs(row.command, appFolder);
    if (RowFileExists(full)) c.program = full;
  }
  c.programExists = !c.program.empty();
  std::u16string text = c.programExists ? u"\"" + c.program + u"\"" : row.command;
  std::string shell = c.programExists ? ShellWord(platform::NativePath(c.program)) : platform::WideToUtf8(row.command);
  if (!row.neededFiles.empty()) {
    // The folder of the program as it resolved (the command's own when it does not).
    const std::u16string folder = RowFolderOf(c.programExists ? c.program : row.command);
    const std::u16string full = folder.empty() ? row.neededFiles : Rel2Abs(row.neededFiles, folder);
    const bool exists = RowFileExists(full);
    text += exists ? u" \"" + row.neededFiles + u"\"" : u" " + row.neededFiles;
    shell += " " + (exists ? ShellWord(platform::NativePath(full)) : platform::WideToUtf8(row.neededFiles));
  }
  if (!row.reply.empty()) {
    text += u" " + row.reply;
    shell += " " + platform::WideToUtf8(row.reply);
  }
  c.text = TrimRight(text);
  c.shellLine = shell;
  return c;
}

std::string CopyBatchText(const std::string& shellLine) { return "#!/bin/sh\n" + shellLine + "\n"; }

bool PrivateBatchFile::Create(const std::string& text) {
  Remove();
  std::string name = platform::TempFolder() + "/siltra-run-XXXXXX.sh";
  // mkstemps opens with O_CREAT | O_EXCL and mode 0600; 0700 lets /bin/sh
  // and the user run it, nobody else may read it.
  const int fd = ::mkstemps(name.data(), 3);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0700) == 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  ok = ::close(fd) == 0 && ok;
  path_ = name;
  if (!ok) Remove();
  return ok;
}

void PrivateBatchFile::Remove() {
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
}

std::string PrivateBatchFile::Release() {
  std::string p = path_;
  path_.clear();
  return p;
}

std::string ProcessMarkerLine(const SYSTEMTIME& t, bool started, int counter) {
  char line[160];
  std::snprintf(line, sizeof line, "\r\n%02d-%02d %02d:%02d:%02d.%03d I/ZUVAZAVURA( %d): PROCESS %s(%d)\r\n", t.wMonth,
                t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, counter, started ? "STARTED" : "STARTING",
                counter);
  return line;
}

std::string ConsoleTextDecoder::Complete(const char* bytes, int length) {
  std::string piece;
  piece.swap(pending_);
  if (bytes && length > 0) piece.append(bytes, static_cast<size_t>(length));
  if (AnsiLeadByteTable()) {
    size_t i = 0;
    while (i < piece.size()) i += IsDBCSLeadByte(static_cast<BYTE>(piece[i])) ? 2 : 1;
    if (i > piece.size()) {
      pending_ = piece.substr(piece.size() - 1);
      piece.pop_back();
    }
  }
  return piece;
}

bool RowRunner::Start(std::function<void(std::atomic<bool>* stop)> job) {
  if (!job || busy_.load()) return false;
  if (thread_.joinable()) thread_.join();  // the last job has ended
  stop_ = false;
  busy_ = true;
  thread_ = std::thread([this, job = std::move(job)] {
    job(&stop_);
    busy_ = false;
  });
  return true;
}

void RowRunner::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  busy_ = false;
}

bool RowRunOptionsForCommand(UINT command, int* runOption, int* consoleOption) {
  struct opt_s {
    UINT command;
    int run, console;
  };
  static constexpr opt_s kOptions[] = {{866, 0, 0},  {1356, 0, 2}, {1350, 0, 1}, {1348, 8, 0}, {1318, 2, 0},
                                       {1319, 1, 0}, {374, 1, 0},  {783, 1, 0},  {639, 1, 0}};
  for (const auto& o : kOptions) {
    if (o.command != command) continue;
    if (runOption) *runOption = o.run;
    if (consoleOption) *consoleOption = o.console;
    return true;
  }
  return false;
}

}  // namespace siltra
