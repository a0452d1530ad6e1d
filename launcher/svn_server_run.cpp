// The Subversion page's outside programs: the command templates and their
// argument vectors, and the readers of what the programs print.
#include "svn_server_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "process_helpers.h"
#include "str_date.h"
#include "svn_server_dlg.h"

// Text in braces is replaced by SvnExpandCommand. {*} and {PATH} touch the text after them here,
// so the tools folder and the path must bring their own trailing separator.
const char16_t* const kSvnCmdCreate = u"\"{*}svnadmin.exe\" create --fs-type fsfs \"{PATH}{R}\"";
// Checks out into a subfolder per repository: with OUTFOLDER D:\w, R app and F trunk the working
// copy lands in D:\w\app\trunk. kSvnCmdCheckout uses OUTFOLDER itself as the working copy.
const char16_t* const kSvnCmdCheckoutFolders =
    u"\"{*}svn.exe\" checkout \"svn://localhost:{PORT}/{R}/{F}\" \"{OUTFOLDER}\\{R}\\{F}\" --no-auth-cache "
    u"--username \"{UID}\" --password \"{PWD}\"";
const char16_t* const kSvnCmdCheckout =
    u"\"{*}svn.exe\" checkout \"svn://localhost:{PORT}/{R}/{F}\" \"{OUTFOLDER}\" --no-auth-cache --username \"{UID}\" "
    u"--password \"{PWD}\"";
const char16_t* const kSvnCmdUpdate =
    u"\"{*}svn.exe\" update \"{PATH}/{R}\" --no-auth-cache --username \"{UID}\" --password \"{PWD}\"";
const char16_t* const kSvnCmdList =
    u"\"{*}svn.exe\" list \"{PATH}/{R}\" --no-auth-cache --username \"{UID}\" --password \"{PWD}\"";
const char16_t* const kSvnCmdCleanup =
    u"\"{*}svn.exe\" cleanup \"{PATH}/{R}\" --no-auth-cache --username \"{UID}\" --password \"{PWD}\"";
const char16_t* const kSvnCmdMakeFolder =
    u"\"{*}svn.exe\" mkdir \"svn://localhost:{PORT}/{R}/{F}\" -m \"{MSG}\" --force-log --no-auth-cache --username "
    u"\"{UID}\" --password \"{PWD}\"";
// Three commands, one per CRLF-ended line. Both expanders drop line breaks, so the text has to be
// split into lines before it reaches them; passed whole, the three would fuse into one command.
const char16_t* const kSvnCmdInitialFolders =
    u"\"{*}svn.exe\" mkdir \"svn://localhost:{PORT}/{R}/trunk\" -m \"initialize Trunk\" --non-interactive "
    u"--force-log --no-auth-cache --username \"{UID}\" --password \"{PWD}\"\r\n"
    u"\"{*}svn.exe\" mkdir \"svn://localhost:{PORT}/{R}/branches\" -m \"initialize Branches\" --non-interactive "
    u"--force-log --no-auth-cache --username \"{UID}\" --password \"{PWD}\"\r\n"
    u"\"{*}svn.exe\" mkdir \"svn://localhost:{PORT}/{R}/tags\" -m \"initialize Tags\" --non-interactive "
    u"--force-log --no-auth-cache --username \"{UID}\" --password \"{PWD}\"\r\n";
const char16_t* const kSvnDefaultTrunk = u"trunk";

namespace {

std::u16string U16(const std::string& utf8) { return platform::Utf8ToWide(utf8); }
std::string U8(const std::u16string& text) { return platform::WideToUtf8(text); }

std::u16string Replaced(std::u16string text, char16_t from, char16_t to) {
  for (char16_t& c : text)
    if (c == from) c = to;
  return text;
}

// Stands in for the password in display texts, which go to the log and to message boxes.
constexpr const char* kMasked = "********";

// A local path as the programs here take it: the native form, without the
// trailing separator the page keeps on folders.
std::string LocalPath(const std::u16string& systemPath) {
  // The size check in the loop keeps a bare "/" from shrinking to an empty string; "/srv/svn//"
  // becomes "/srv/svn".
  std::string native = platform::NativePath(systemPath);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

// The credential part of a command: the password goes to standard input.
void AddCredentials(svn_command_s* c, const std::string& userId, const std::string& password) {
  // Standard input keeps the password out of the argument vector, where process listings would
  // show it. The newline ends the line that svn reads.
  c->args.insert(c->args.end(), {"--no-auth-cache", "--username", userId, "--password-from-stdin"});
  c->input = password + "\n";
}

// Shows the familiar --password form with the mask instead of the --password-from-stdin that
// AddCredentials really passes, so a display text is not a literal copy of the arguments.
std::u16string CredentialText(const std::string& userId) {
  return u" --no-auth-cache --username \"" + U16(userId) + u"\" --password \"" + U16(kMasked) + u"\"";
}

}  // namespace

// Makes a single pass from left to right and appends values without scanning them again, so a
// message that contains "{PWD}" stays as typed. An empty template gives an empty result.
std::u16string SvnExpandCommand(const std::u16string& tmpl, const svn_cmd_values_s& v) {
  if (tmpl.empty()) return std::u16string();
  // {PATH} is normalised to forward slashes, while {OUTFOLDER} is inserted as it was given.
  const std::u16string path = Replaced(v.path, u'\\', u'/');
  const std::u16string folderSlash = Replaced(v.folder, u'\\', u'/');
  const std::u16string folderBack = Replaced(v.folder, u'/', u'\\');
  const std::u16string port = U16(std::to_string(v.port));
  // The two entries that include a separator are met one character before the plain {F}, so they
  // win wherever a separator precedes it. They give nested folders the matching slash, and with an
  // empty folder they drop the separator too: "/{R}/{F}" with R app becomes "/app", not "/app/".
  // No name is a prefix of another, so the order of the table does not decide a match.
  struct Token {
    const char16_t* name;
    std::u16string value;
  } const tokens[] = {
      {u"/{F}", v.folder.empty() ? std::u16string() : u"/" + folderSlash},
      {u"\\{F}", v.folder.empty() ? std::u16string() : u"\\" + folderBack},
      {u"{R}", v.repository},
      {u"{*}", v.tools},
      {u"{PATH}", path},
      {u"{PORT}", port},
      {u"{UID}", U16(v.userId)},
      {u"{PWD}", U16(v.password)},
      {u"{MSG}", v.message},
      {u"{F}", v.folder},
      {u"{OUTFOLDER}", v.outFolder},
  };
  std::u16string out;
  size_t i = 0;
  while (i < tmpl.size()) {
    bool matched = false;
    for (const Token& t : tokens) {
      const size_t n = std::char_traits<char16_t>::length(t.name);
      // compare() clamps the length at the end of the template, so a remainder shorter than the
      // token simply fails to match.
      if (tmpl.compare(i, n, t.name) == 0) {
        out += t.value;
        i += n;
        matched = true;
        break;
      }
    }
    // Text that matches no token, including an unknown one such as {X}, is copied character by
    // character.
    if (!matched) out += tmpl[i++];
  }
  // Line breaks are removed after the expansion, so those inside values go as well: a message of
  // two lines, "a" and "b", arrives as "ab".
  std::u16string clean;
  for (char16_t c : out)
    if (c != u'\r' && c != u'\n') clean += c;
  return clean;
}

// Splits the template into arguments first and expands each part afterwards. A value with spaces
// or quotes, such as a repository called "my repo", therefore stays inside its one argument. A
// line without parts returns false and leaves *out reset.
bool SvnCommandFromTemplate(const std::u16string& line, const svn_cmd_values_s& v, svn_command_s* out) {
  *out = svn_command_s();
  std::u16string text;
  for (char16_t c : line)
    if (c != u'\r' && c != u'\n') text += c;
  const std::vector<std::u16string> parts = GfxSplitCommandLine(text.c_str());
  if (parts.empty()) return false;
  // The display text is expanded from a copy with the masked password; the arguments below use the
  // real values in v.
  svn_cmd_values_s masked = v;
  masked.password = kMasked;
  out->display = SvnExpandCommand(text, masked);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::u16string& part = parts[i];
    // The option and its value are consumed as a pair: --password "{PWD}" with the password x adds
    // one argument and sets the input to x plus a newline. A --password at the very end has no
    // value and is passed on like other text.
    if (part == u"--password" && i + 1 < parts.size()) {
      out->args.push_back("--password-from-stdin");
      out->input = U8(SvnExpandCommand(parts[++i], v)) + "\n";
      continue;
    }
    const std::u16string value = SvnExpandCommand(part, v);
    // The placeholder is looked for in the unexpanded part, because the expanded value no longer
    // shows where it came from. A value with "://" is a URL and must not go through the conversion
    // to a native path.
    const bool local = (part.find(u"{PATH}") != std::u16string::npos ||
                        part.find(u"{OUTFOLDER}") != std::u16string::npos) &&
                       value.find(u"://") == std::u16string::npos;
    out->args.push_back(local ? LocalPath(value) : U8(value));
  }
  return true;
}

// Joins without adding a separator, so tools has to end with one; with an empty tools folder the
// bare program name remains.
std::string SvnToolProgram(const std::u16string& tools, const char16_t* name) { return U8(tools + name); }

// With --foreground the daemon stays the process that was started, so the handle RunSvnserve waits
// on lives as long as the server does. An empty listenHost leaves the choice of addresses to
// svnserve.
svn_command_s SvnServeCommand(const std::u16string& tools, const std::u16string& root, int port,
                              const std::string& listenHost) {
  svn_command_s c;
  c.args = {SvnToolProgram(tools, u"svnserve.exe"), "-d", "--foreground", "-r", LocalPath(root), "--listen-port",
            std::to_string(port)};
  if (!listenHost.empty()) c.args.insert(c.args.end(), {"--listen-host", listenHost});
  c.display = u"\"" + tools + u"svnserve.exe\" -d --foreground -r \"" + root + u"\" --listen-port " +
              U16(std::to_string(port));
  if (!listenHost.empty()) c.display += u" --listen-host " + U16(listenHost);
  return c;
}

svn_command_s SvnCreateRepositoryCommand(const std::u16string& tools, const std::u16string& folder) {
  svn_command_s c;
  // The argument is the native form of the folder, while the display text keeps the page's own
  // spelling.
  c.args = {SvnToolProgram(tools, u"svnadmin.exe"), "create", "--fs-type", "fsfs", LocalPath(folder)};
  c.display = u"\"" + tools + u"svnadmin.exe\" create --fs-type fsfs \"" + folder + u"\"";
  return c;
}

svn_command_s SvnMakeFolderCommand(const std::u16string& tools, int port, const std::u16string& repoPath,
                                   const std::u16string& name, const std::string& userId,
                                   const std::string& password) {
  svn_command_s c;
  const std::u16string url = u"svn://localhost:" + U16(std::to_string(port)) + u"/" + repoPath + u"/" + name;
  // The folder name doubles as the commit message. --non-interactive stops svn from waiting at a
  // prompt nobody can answer, and svn demands it together with --password-from-stdin.
  c.args = {SvnToolProgram(tools, u"svn.exe"), "mkdir", U8(url), "--non-interactive", "-m", U8(name)};
  AddCredentials(&c, userId, password);
  c.display = u"\"" + tools + u"svn.exe\" mkdir \"" + url + u"\" --non-interactive -m \"" + name + u"\"" +
              CredentialText(userId);
  return c;
}

svn_command_s SvnInfoCommand(const std::u16string& tools, int port, const std::u16string& repoPath,
                             const std::string& userId, const std::string& password) {
  svn_command_s c;
  const std::u16string url = u"svn://localhost:" + U16(std::to_string(port)) + u"/" + repoPath;
  // SvnReadInfo parses what this command prints.
  c.args = {SvnToolProgram(tools, u"svn.exe"), "info", U8(url), "--non-interactive"};
  AddCredentials(&c, userId, password);
  c.display = u"\"" + tools + u"svn.exe\" info \"" + url + u"\"" + CredentialText(userId);
  return c;
}

// svnadmin load reads the dump from standard input. The dump file appears in the display text
// alone, so the caller must also hand it to RunConsoleCommand as inputFile. --force-uuid gives the
// repository the UUID stored in the dump.
svn_command_s SvnLoadDumpCommand(const std::u16string& tools, const std::u16string& repository, bool forceUuid,
                                 const std::u16string& dumpFile) {
  svn_command_s c;
  c.args = {SvnToolProgram(tools, u"svnadmin.exe"), "load"};
  if (forceUuid) c.args.push_back("--force-uuid");
  c.args.push_back(LocalPath(repository));
  c.display = u"svnadmin load  " + std::u16string(forceUuid ? u"--force-uuid " : u"") + repository + u" < \"" +
              Replaced(dumpFile, u'\\', u'/') + u"\"";
  return c;
}

// Keeps the port within 1001 to 60000. Values up to 1000, zero included, become svnserve's default
// 3690, and larger ones are capped: 80 gives 3690, 1001 stays, 65000 gives 60000.
WORD SvnServePort(const std::u16string& text) {
  const WORD port = CSVNServerDlg::ParsePort(text);
  if (port <= 1000) return 3690;
  if (port > 60000) return 60000;
  return port;
}

// Cuts at the last underscore, so "proj_a_full.dump" gives "proj_a". Without an underscore the
// whole file name, extension included, is tested. An empty result tells RestoreFromDumps to skip
// the file.
std::u16string SvnDumpRepositoryName(const std::u16string& fileName) {
  const size_t cut = fileName.rfind(u'_');
  const std::u16string name = cut == std::u16string::npos ? fileName : fileName.substr(0, cut);
  return CSVNServerDlg::IsPlainPathPart(U8(name)) ? name : std::u16string();
}

// Returns a bit mask: 1 when *revision was set, 2 when *changed was set. An output whose bit is
// missing keeps the caller's value.
int SvnReadInfo(const char* output, int length, int* revision, SYSTEMTIME* changed) {
  if (!output || length <= 0) return 0;
  const std::string text(output, static_cast<size_t>(length));
  int found = 0;
  // The leading newline ties the label to the start of a line, so the same words inside a path or
  // URL do not match. The label with its newline is 10 characters long, which is where the number
  // is read from.
  size_t at = text.find("\nRevision:");
  if (at != std::string::npos) {
    *revision = std::atoi(text.c_str() + at + 10);
    found |= 1;
  }
  at = text.find("\nLast Changed Date:");
  if (at != std::string::npos) {
    // 19 is the length of the label with its newline. The value runs to the end of its line, or to
    // the end of the text when no line break follows.
    size_t from = at + 19;
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    const size_t end = text.find_first_of("\r\n", from);
    const std::string value = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    SYSTEMTIME st{};
    char sql[64] = {};
    // A result below 3 counts as an unreadable date, and *changed is then left alone.
    if (Str2DateTimeA(value.c_str(), &st, sql, 0, nullptr, 0) >= 3) {
      *changed = st;
      found |= 2;
    }
  }
  return found;
}

// Zero padding keeps the fields at a fixed width, so archive names of one repository sort by time:
// the seventh of March at 9:05:02 ends in "0307-090502".
std::u16string SvnBackupStamp(const SYSTEMTIME& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d%02d%02d-%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return U16(buf);
}

// Separators in the repository path become underscores, so the archive lands directly in the root:
// root D:\svn and team/app give D:\svn\team_app_, then the stamp and .zip.
std::u16string SvnBackupArchivePath(const std::u16string& root, const std::u16string& repoPath,
                                    const std::u16string& stamp) {
  std::u16string base = root;
  if (!base.empty() && base.back() != u'\\') base += u'\\';
  std::u16string flat = Replaced(Replaced(repoPath, u'/', u'_'), u'\\', u'_');
  return base + flat + u"_" + stamp + u".zip";
}

// ======== The page's runner, backup, restore, checkout and log
//
// Threads: the runner thread waits for svnserve and owns its process handle
// (it closes it); the UI thread may end the process at any time, which ends
// the wait. The backup thread runs BackupRepositories. Neither touches a
// window itself: controls change through UpdateServerControls (which hands
// the work to the UI thread) and posted messages. A UI thread that waits for
// a worker lets its pending messages run meanwhile, so a worker's call that
// waits for the UI thread cannot stall both.

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app_run_setting.h"
#include "file_checks.h"
#include "platform/base/sync.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "svn_log.h"
#include "zip_archive.h"

namespace {

// Works in UTF-8 and cuts the result at 4095 bytes. Wide strings are passed as U8(x).c_str(); that
// temporary lives until the end of the calling expression, which is long enough here.
template <typename... Args>
std::u16string Fmt(const char* format, Args... args) {
  char buf[4096];
  std::snprintf(buf, sizeof buf, format, args...);
  return U16(buf);
}

// Creation counts as successful when the call reports 0 and the folder can then really be found.
bool EnsureFolder(const std::u16string& path) {
  if (DIRECTORYEXISTS_W(path.c_str())) return true;
  return GfxCreateDirs(path.c_str(), FALSE, 0) == 0 && DIRECTORYEXISTS_W(path.c_str());
}

// An empty folder stays empty, so callers can still test for it; adding a separator would turn "no
// folder" into the root of the file system.
std::u16string WithSlash(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

std::u16string TrimRight(std::u16string text) {
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t' || text.back() == u'\r' || text.back() == u'\n'))
    text.pop_back();
  return text;
}

// Console output as text: UTF-8 when it is well-formed UTF-8, else ANSI.
std::u16string ConsoleText(const char* data, size_t length) {
  // U+FFFD is what a UTF-8 decoder puts in place of malformed bytes, so finding one triggers a
  // second decoding as ANSI.
  const std::string_view bytes(data, length);
  std::u16string text = platform::Utf8ToWide(bytes);
  if (text.find(u'\xFFFD') != std::u16string::npos) text = platform::AnsiToWide(bytes);
  return text;
}

// Waits until `done`; on the UI thread the pending messages run meanwhile.
void WaitUntil(const std::atomic<bool>& done) {
  // Polls every 5 ms. The peek leaves posted messages in the queue but lets calls from other
  // threads through; without it a worker inside UpdateServerControls and a UI thread waiting for
  // that worker would block each other.
  while (!done) {
    if (platform::ui::IsUiThread()) {
      MSG msg;
      PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Whether something accepts connections on the port (svnserve is ready).
bool PortAccepts(const std::string& host, int port) {
  // SOCK_CLOEXEC keeps the probe's socket from being inherited by a program started at the same
  // moment.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  // An empty host, or one that is not a numeric IPv4 address, is probed on the loopback address.
  if (host.empty() || ::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

std::u16string ExitText(const SYSTEMTIME& t, int code) {
  return Fmt("종료: %d-%d-%d %d:%d:%d\r\n종료 코드:[%d]", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
             code);
}

constexpr const char16_t* kCaptionError = u"ERROR";

}  // namespace

// Uses the page's real password, so the result of a template with {PWD} does not belong in a log;
// the display field of svn_command_s is the masked form.
std::u16string CSVNServerDlg::ExpandCommand(const std::u16string& tmpl, const std::u16string& path,
                                            const std::u16string& repo, const std::u16string& folder,
                                            const std::u16string& outFolder, const std::u16string& message) const {
  svn_cmd_values_s v;
  v.tools = m_strToolsDir;
  v.path = path;
  v.repository = repo;
  v.folder = folder;
  v.outFolder = outFolder;
  v.message = message;
  v.port = m_nPort;
  v.userId = m_adminId;
  v.password = m_adminPwd;
  return SvnExpandCommand(tmpl, v);
}

std::u16string CSVNServerDlg::ExitCodeText() const {
  // The runner thread replaces this text while it ends, so the copy is made under the lock.
  std::lock_guard<std::mutex> lock(m_runLock);
  return m_strExitText;
}

int CSVNServerDlg::LastExitCode() const {
  std::lock_guard<std::mutex> lock(m_runLock);
  return m_nExitCode;
}

// ---- console commands

int CSVNServerDlg::ConsoleOutput(void* context, const char* data, int length, int, int, int) {
  // The context is the page itself, as RunConsoleCommand hands it over with the callback.
  static_cast<CSVNServerDlg*>(context)->OnConsoleOutput(data, length);
  return 0;
}

void CSVNServerDlg::OnConsoleOutput(const char* data, int length) {
  if (data && length > 0) AppendLog(ConsoleText(data, static_cast<size_t>(length)));
}

// Runs the command in `folder` (empty: this process's), its output into the
// log (or into *output when given). *status gets the exit status. 1 when the
// command ran to its end.
int CSVNServerDlg::RunConsoleCommand(const svn_command_s& cmd, const std::u16string& folder,
                                     const std::u16string& inputFile, DWORD timeoutMs, DWORD* status,
                                     std::string* output) {
  // opts holds pointers to cmd.input and to the local exit code, so both must stay alive until the
  // call returns.
  console_run_opts_s opts;
  if (!folder.empty()) opts.folder = U8(folder);
  if (!cmd.input.empty()) opts.input = &cmd.input;
  if (!inputFile.empty()) opts.inputFile = U8(inputFile);
  // Starts as all ones, so a command that reports no exit status reads as -1 in the messages and
  // cannot be taken for success.
  DWORD code = 0xFFFFFFFFu;
  opts.exitCode = &code;
  int length = 0, ok = 0;
  // Without an output string the callback feeds the log; with one the callback is left out and the
  // returned buffer is copied. The buffer belongs to this method, which releases it with free().
  char* out = GfxRunConsoleArgsEx(cmd.args, opts, &length, &ok, timeoutMs, output ? nullptr : this,
                                  output ? nullptr : &CSVNServerDlg::ConsoleOutput, nullptr);
  if (out) {
    if (output) output->assign(out, static_cast<size_t>(length));
    std::free(out);
  }
  // Running to the end and succeeding are separate results: a refused svn command can return ok
  // with a non-zero status, so callers that need success test both.
  if (status) *status = code;
  return ok;
}

// ---- start and stop

WORD CSVNServerDlg::PortFromControls() {
  // Reads the edit field when there is a window and falls back to m_nPort otherwise. Either way
  // SvnServePort corrects the value.
  HWND edit = m_hWnd ? ::GetDlgItem(m_hWnd, IDC_SVN_PORT_EDIT) : nullptr;
  const std::u16string text = edit ? platform::ui::GetWindowTextString(edit) : U16(std::to_string(m_nPort));
  return SvnServePort(text);
}

// Stops the server when a process handle exists and tries to start it otherwise. The result is 0
// after a stop as well as after a failure.
int CSVNServerDlg::ToggleServer(BOOL interactive) {
  ReadControls();
  std::u16string root = m_strRoot;
  if (root.size() > 260) root.resize(260);
  // Trimming comes before the separator is added; afterwards a trailing blank would be hidden
  // behind it and become part of the folder name.
  root = WithSlash(TrimRight(root));
  if (root.empty()) {
    if (interactive) ::MessageBox(m_hWnd, u"저장소 폴더를 선택해 주세요", u"저장소 폴더를 선택해주세요", MB_OK | MB_ICONERROR);
    return 0;
  }
  m_strRoot = root;
  if (!EnsureFolder(root)) {
    if (interactive)
      ::MessageBox(m_hWnd,
                   Fmt("정상적인 SVN 저장소 폴더를 선택해 주세요\n(저장소 폴더란, SVN DB가 저장되는 공간이며, 많은 "
                       "크기가 필요합니다.)\n폴더를 생성하려 했지만, 생성하지 못했습니다.\n수동으로 원하는 폴더를 "
                       "생성후, 선택해 주세요.\n==============\n현재 입력폴더 : %s\n다른 곳을 선택해주세요.",
                       U8(root).c_str())
                       .c_str(),
                   u"정상적인 저장소 폴더를 선택해주세요", MB_OK | MB_ICONERROR);
    return 0;
  }
  // Built for the failure message below. StartServer composes its own command.
  const std::u16string command = SvnServeCommand(m_strToolsDir, root, PortFromControls(), m_strListenHost).display;
  bool hasProcess;
  {
    std::lock_guard<std::mutex> lock(m_runLock);
    hasProcess = m_hSvnProcess != nullptr;
  }
  // The handle was read under the lock, which is released again by now: StopServer takes the same
  // non-recursive mutex and then waits for a runner that needs it too.
  if (hasProcess) {
    StopServer();
    m_bServerRunning = FALSE;
    UpdateServerControls(FALSE);
    return 0;
  }
  const BOOL wasRunning = m_bServerRunning;
  if (StartServer(interactive)) {
    {
      // Unless the runner has already ended (then it cleared the flag itself).
      std::lock_guard<std::mutex> lock(m_runLock);
      // A failed start and ClearRunner change both flags under this lock, so the test and the
      // assignment cannot interleave with them and mark a dead server as running.
      if (!m_bRunnerDone) m_bServerRunning = TRUE;
    }
    if (!wasRunning) SelectFirstRepository();
    return 1;
  }
  if (interactive) {
    std::u16string text;
    if (command.find(u"svnserve") != std::u16string::npos || command.find(u"svnadmin") != std::u16string::npos)
      text = Fmt("SVN(SubVersion) 서버가 실행되지 않았습니다.\n명령어를 확인하시거나, 설치된 프로그램을 "
                 "확인바랍니다.\n\nSVN 서버는 웹사이트에서 무료로 다운로드 가능합니다.\nSVN 서버를 설치해 "
                 "주세요.(https://subversion.apache.org/packages.html)\n--------------------------\n설치시, "
                 "Apache는 설치하지 않으셔도 되구요\nSVN 서버를 서비스로 Start하지 [않기]를 권장합니다.\n\n"
                 "--------------------------\n명령 : %s",
                 U8(command).c_str());
    else
      text = Fmt("실행되지 않았습니다.\n명령어를 확인하시거나, 설치된 프로그램을 확인바랍니다.\n\n명령 : %s",
                 U8(command).c_str());
    ::MessageBox(m_hWnd, text.c_str(), kCaptionError, MB_OK | MB_ICONERROR);
  }
  SelectFirstRepository();
  UpdateServerControls(FALSE);
  return 0;
}

// Checks the settings and folders, then leaves the real start to the runner thread. A result of 1
// therefore does not prove that svnserve runs: it also comes back when the user keeps an earlier
// runner and when that runner was stopped. The outcome shows later in m_bServerRunning and the
// exit code.
int CSVNServerDlg::StartServer(BOOL interactive) {
  // A runner that is still alive turns this call into a stop; a new server needs another call.
  if (m_runner.joinable() && !m_bRunnerDone) {
    if (interactive &&
        ::MessageBox(m_hWnd, u"백그라운드로 실행중인 프로그램을 종료할까요?", u"종료할까요?", MB_YESNO) != IDYES)
      return 1;
    {
      std::lock_guard<std::mutex> lock(m_runLock);
      m_bStopRequested = true;
      if (m_hSvnProcess) TerminateProcessGroup(m_hSvnProcess, 0, 2000);
    }
    // Called after the lock is released, because the runner needs it in ClearRunner before it can
    // finish.
    JoinRunner();
    m_bServerRunning = FALSE;
    {
      std::lock_guard<std::mutex> lock(m_runLock);
      // Stored after the join, since ClearRunner writes the process's own exit code to the same
      // field on its way out.
      m_nExitCode = 1000;
    }
    platform::AppProfile().WriteProfileInt(u"Setting", u"m_nDosCmdResult", 1000);
    UpdateServerControls(FALSE);
    AppendLog(u"SVN Server Stopped\r\n");
    return 1;
  }
  // Assigning a new thread to one that is still joinable would terminate the program, so the
  // finished one is joined first.
  if (m_runner.joinable()) m_runner.join();  // a runner that ended by itself

  m_nPort = PortFromControls();
  std::u16string root = WithSlash(m_strRoot);
  const svn_command_s command = SvnServeCommand(m_strToolsDir, root, m_nPort, m_strListenHost);
  std::printf("%d/%u:%s\n", m_nTypeIndex, static_cast<unsigned>(GetTickCount()), U8(command.display).c_str());
  if (m_nAdminPort == 0) {
    if (interactive)
      ::MessageBox(m_hWnd, u"관리포트 번호를 입력해주세요.", u"관리포트 번호를 입력해주세요", MB_OK | MB_ICONERROR);
    return 0;
  }
  // Compares with the corrected port: a typed 80 has become 3690 by now, so an admin port of 3690
  // is refused.
  if (m_nAdminPort == m_nPort) {
    if (interactive)
      ::MessageBox(m_hWnd, u"SVN포트와 관리포트는 다르게 입력하세요.", u"SVN포트와 관리포트는 다르게 입력하세요",
                   MB_OK | MB_ICONERROR);
    return 0;
  }
  if (!EnsureFolder(root)) {
    ::MessageBox(m_hWnd, Fmt("Cannot create repository folder.\n\n폴더 : %s", U8(root).c_str()).c_str(),
                 kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  // RestoreFromDumps opens its file dialog in this folder.
  m_strBackupDir = root + u"_backup_files";
  const std::u16string conf = root + u"_conf";
  if (!EnsureFolder(conf)) {
    ::MessageBox(m_hWnd, Fmt("Cannot create config folder.\n\nFolder : %s", U8(conf).c_str()).c_str(), kCaptionError,
                 MB_OK | MB_ICONERROR);
    return 0;
  }
  // svnserve serves the root by its own option; the process's folder stays as it is.
  if (::access(LocalPath(root).c_str(), R_OK | X_OK) != 0) {
    if (interactive) ::MessageBox(m_hWnd, u"Invalid SVN repository folder", kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (!EnsureFolder(m_strBackupDir)) {
    ::MessageBox(m_hWnd, u"Cannot create backup folder.", kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  const std::u16string starting = Fmt("SVN Server Starting(%d, %s)...\r\n", m_nPort, U8(root).c_str());
  std::printf("%s", U8(starting).c_str());
  std::fflush(stdout);
  AppendLog(starting);
  // Cleared before the thread exists. If the thread did this itself, StopServer could still see
  // the old true and join without ending the process, which would block until the server ended on
  // its own.
  m_bRunnerDone = false;
  {
    std::lock_guard<std::mutex> lock(m_runLock);
    m_bStopRequested = false;
  }
  // root and the display text are copied into the thread because it outlives this call. The page
  // must outlive the thread in turn; EndWorkers joins it.
  m_runner = std::thread([this, root, display = command.display] { RunSvnserve(root, display); });
  return 1;
}

// The runner thread's end: the process handle closed, the state cleared.
void CSVNServerDlg::ClearRunner(int exitCode, BOOL log) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  {
    // The handle is closed and set to null under the lock, so StopServer, which ends the process
    // under the same lock, finds either a valid handle or none.
    std::lock_guard<std::mutex> lock(m_runLock);
    if (m_hSvnProcess) {
      CloseHandle(m_hSvnProcess);
      m_hSvnProcess = nullptr;
    }
    m_nExitCode = exitCode;
    m_strExitText = ExitText(now, exitCode);
    m_bServerRunning = FALSE;
    m_bRunnerDone = true;
  }
  if (log) AppendLog(Fmt("**SVN Process Ended** (Result : %d)\r\n", exitCode));
  // EndWorkers sets m_bClosing first, so a page that is closing gets no control updates from here.
  if (!m_bClosing) UpdateServerControls(FALSE);
}

int CSVNServerDlg::RunSvnserve(const std::u16string& root, const std::u16string& commandLine) {
  // Sets the done flag on each way out, the early returns included; without it JoinRunner would
  // wait forever after a run that started nothing.
  struct DoneMark {
    std::atomic<bool>& done;
    ~DoneMark() { done = true; }
  } mark{m_bRunnerDone};
  {
    std::lock_guard<std::mutex> lock(m_runLock);
    if (m_hSvnProcess || (root.empty() && commandLine.empty())) return 0;
  }
  const int port = m_nPort;
  // The arguments are built again from the page's members; the commandLine parameter serves just
  // the error text.
  const svn_command_s command = SvnServeCommand(m_strToolsDir, root, port, m_strListenHost);
  PROCESS_INFORMATION pi{};
  HANDLE process = nullptr;
  {
    // The stop request is tested, the process started and the handle published under one lock.
    // Were it released in between, StopServer could find no handle, end nothing and then wait for
    // a server that starts after all.
    std::lock_guard<std::mutex> lock(m_runLock);
    if (m_bStopRequested) {  // stopped before it began: nothing to start or report
      m_bServerRunning = FALSE;
      return 0;
    }
    if (GfxStartProgram(command.args, true, &pi)) process = m_hSvnProcess = pi.hProcess;
  }
  if (!process) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    {
      std::lock_guard<std::mutex> lock(m_runLock);
      // A program that could not be started is recorded as exit code -1, with the running flag
      // cleared and the runner marked as done in the same locked step.
      m_nExitCode = -1;
      m_strExitText = ExitText(now, -1);
      m_bServerRunning = FALSE;
      m_bRunnerDone = true;
    }
    UpdateServerControls(FALSE);
    AppendLog(Fmt("**SVN Error.(Check installation of SVN Server ) \r\nCommand:%s\r\n", U8(commandLine).c_str()));
    return -1;
  }
  // Ready once the port answers (or the process ended: a taken port, a bad root).
  for (int i = 0; i < 100 && WaitForSingleObject(process, 0) != WAIT_OBJECT_0; ++i) {
    if (PortAccepts(m_strListenHost, port)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  {
    std::lock_guard<std::mutex> lock(m_runLock);
    // Replaces the code of the previous run while this one is active.
    m_nExitCode = 0;
  }
  m_bServerRunning = TRUE;
  UpdateServerControls(TRUE);
  AppendLog(u"SVN Started.***\r\n");
  // The folder commands reach the repository through the server's port, so they are triggered
  // after the wait above. Without a window they run on this thread.
  if (m_bInitFoldersPending) {
    if (m_hWnd)
      ::PostMessage(m_hWnd, WM_TIMER, SVN_TIMER_INIT_FOLDERS, 0);  // the UI thread runs the folder commands
    else
      OnInitialFoldersTimer();
  }
  // Waits without the lock, so that StopServer can take it and end the process. The handle stays
  // valid meanwhile, as ClearRunner closes it later on this same thread.
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  ClearRunner(static_cast<int>(code), TRUE);
  return static_cast<int>(code);
}

void CSVNServerDlg::JoinRunner() {
  if (!m_runner.joinable()) return;
  // A thread cannot join itself, so a call from the runner returns at once.
  if (m_runner.get_id() == std::this_thread::get_id()) return;
  // Waiting on the flag before the join lets a UI thread keep serving the runner's calls.
  WaitUntil(m_bRunnerDone);
  m_runner.join();
}

void CSVNServerDlg::StopServer() {
  if (!m_runner.joinable()) return;
  if (m_bRunnerDone) {  // it ended by itself and has cleared its state
    m_runner.join();
    return;
  }
  {
    // A runner that has not started svnserve yet sees the request and starts nothing.
    std::lock_guard<std::mutex> lock(m_runLock);
    m_bStopRequested = true;
    // Ending the process under the lock keeps ClearRunner from closing the handle during the call.
    if (m_hSvnProcess) TerminateProcessGroup(m_hSvnProcess, 0, 2000);
  }
  JoinRunner();
  m_bServerRunning = FALSE;
  if (!m_bClosing) UpdateServerControls(FALSE);
  AppendLog(u"SVN Server Stopped\r\n");
}

void CSVNServerDlg::OnStopServerCmd() {
  bool hasProcess;
  {
    std::lock_guard<std::mutex> lock(m_runLock);
    hasProcess = m_hSvnProcess != nullptr;
  }
  if (!hasProcess) return;
  StopServer();
  if (m_hWnd) {
    m_btnStart.SetWindowText(u"SVN Start");
    m_btnStart.SetIcon(IDI_SVN_STOPPED);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SVN_FOLDER_EDIT), TRUE);
  }
  UpdateServerControls(FALSE);
  ::MessageBox(m_hWnd, u"종료되었습니다.", u"", MB_OK);
}

void CSVNServerDlg::EndWorkers() {
  // The order matters. m_bClosing first stops the backup thread from restarting the server, then
  // the backup is asked to stop and joined, and the server goes last because the backup could
  // otherwise still bring it up again.
  m_bClosing = true;
  m_bBackupStop = TRUE;
  if (m_backupThread.joinable()) {
    WaitUntil(m_bBackupDone);
    m_backupThread.join();
  }
  StopServer();
}

// ---- initial folders

int CSVNServerDlg::CreateInitialFolders(const std::u16string& repoPath) {
  // Counts the commands that ran to their end without looking at their status, so a folder that
  // svn refuses because it already exists is counted too.
  int done = 0;
  for (const char16_t* name : {u"trunk", u"branches", u"tags"}) {
    AppendLog(u"> Create /" + std::u16string(name) + u" folder\r\n");
    const svn_command_s cmd = SvnMakeFolderCommand(m_strToolsDir, m_nPort, repoPath, name, m_adminId, m_adminPwd);
    DWORD status = 0;
    if (RunConsoleCommand(cmd, u"", u"", 0, &status, nullptr)) ++done;
  }
  return done;
}

void CSVNServerDlg::OnInitialFoldersTimer() {
  // RunSvnserve posts WM_TIMER directly, but a real timer with this id would repeat, so it is
  // removed in either case. The pending flag is cleared before the commands run, so a second
  // message that arrives meanwhile does nothing.
  if (m_hWnd) ::KillTimer(m_hWnd, SVN_TIMER_INIT_FOLDERS);
  if (!m_bInitFoldersPending) return;
  m_bInitFoldersPending = FALSE;
  CreateInitialFolders(m_strInitFoldersRepo);
}

// ---- tree rows

namespace {

// Walks the records instead of the rows, because children of a collapsed record have no rows yet.
void ExpandRecords(CXTPReportRecords* records) {
  if (!records) return;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    r->SetExpanded(TRUE);
    if (r->HasChildren()) ExpandRecords(r->GetChilds());
  }
}

}  // namespace

// The paths of the tree rows whose "SVN" cell is ticked: every row (the
// tree expanded first) or only the focused one.
std::vector<std::u16string> CSVNServerDlg::TickedRepositoryPaths(TCHAR joiner, BOOL focusedOnly,
                                                                 std::vector<CXTPReportRow*>* rows) {
  std::vector<std::u16string> paths;
  std::vector<CXTPReportRow*> candidates;
  if (focusedOnly) {
    if (CXTPReportRow* row = m_listRepo.GetFocusedRow()) candidates.push_back(row);
  } else {
    // The records must be expanded before Populate builds the rows; otherwise repositories inside
    // collapsed folders would be missing from GetRows.
    ExpandRecords(m_listRepo.GetRecords());
    m_listRepo.Populate();
    CXTPReportRows* all = m_listRepo.GetRows();
    for (int i = 0; i < all->GetCount(); ++i) candidates.push_back(all->GetAt(i));
  }
  for (CXTPReportRow* row : candidates) {
    // The record's IsRepository() decides whether a row is taken. Records of other types fail the
    // cast and are skipped.
    auto* record = dynamic_cast<CSVNRepoRecord*>(row->GetRecord());
    if (!record || !record->IsRepository()) continue;
    int level = 0;
    BOOL isRepository = FALSE;
    const std::u16string path = TrimRight(GetRowPath(row, joiner, 2, &level, &isRepository).GetString());
    if (path.empty()) continue;
    // Paths and rows are added in step, so rows[i] belongs to paths[i]; CheckRevisions relies on
    // this when it writes the cells.
    paths.push_back(path);
    if (rows) rows->push_back(row);
  }
  return paths;
}

// ---- revisions and the log

int CSVNServerDlg::CheckRevisions() {
  // StartBackupOf stops a running server for the length of a backup, and svn info needs that
  // server.
  if (m_bBackupRunning) {
    AppendLog(u"Already backup is running.\r\n");
    return 0;
  }
  ReadControls();
  if (m_strRoot.empty()) {
    AppendLog(u"Invalid work folder path.\r\n");
    return 0;
  }
  if (!DIRECTORYEXISTS_W(m_strRoot.c_str())) {
    AppendLog(Fmt("Invalid work folder path\r\nLocation : %s\r\n", U8(m_strRoot).c_str()));
    return 0;
  }
  std::vector<CXTPReportRow*> rows;
  // Joined with forward slashes because the paths become part of a URL; StartBackup asks for
  // backslashes, since it needs folders.
  const std::vector<std::u16string> paths = TickedRepositoryPaths(u'/', FALSE, &rows);
  for (size_t i = 0; i < paths.size(); ++i) {
    const svn_command_s cmd = SvnInfoCommand(m_strToolsDir, m_nPort, paths[i], m_adminId, m_adminPwd);
    std::string output;
    DWORD status = 0;
    // The result and the status are not tested: output without the expected labels makes
    // SvnReadInfo return 0, and the row keeps its old cells.
    RunConsoleCommand(cmd, u"", u"", 10000, &status, &output);
    int revision = 0;
    SYSTEMTIME changed{};
    const int found = SvnReadInfo(output.data(), static_cast<int>(output.size()), &revision, &changed);
    // A static_cast is enough here, because TickedRepositoryPaths returned just the rows whose
    // record passed the dynamic_cast.
    auto* record = static_cast<CSVNRepoRecord*>(rows[i]->GetRecord());
    if (found & 1) record->SetNumberValue(4, revision);
    if (found & 2)
      record->SetTextValue(8, Fmt("%04d-%02d-%02d %02d:%02d:%02d", changed.wYear, changed.wMonth, changed.wDay,
                                  changed.wHour, changed.wMinute, changed.wSecond)
                                  .c_str());
  }
  m_listRepo.RedrawControl();
  // The number of repositories asked, whether or not they answered.
  return static_cast<int>(paths.size());
}

namespace {

// The log reader's reports: the list is emptied when the reply was parsed,
// gets one row per entry, and is shown after the final report.
int LogScoreReport(void* context, int kind, const TCHAR*, int number, int, const TCHAR* author,
                   const TCHAR* message, const TCHAR* paths, SYSTEMTIME* time, int revision, int pathCount,
                   double score, double total) {
  // kind is a set of bits tested in a fixed order, so one report carrying several of them empties
  // the list, adds its row and then shows the result.
  auto* page = static_cast<CSVNServerDlg*>(context);
  CMyReportCtrl& list = page->ScoreList();
  if (kind & SVN_LOG_KIND_PARSED) list.ResetContent(FALSE);
  if (kind & SVN_LOG_KIND_ENTRY)
    list.AddRecord(new CSvnLogRecord(number, u"", page->AdminUserIndex(), author, message, paths, time, revision,
                                     pathCount, score, total));
  if (kind & SVN_LOG_KIND_END) list.Populate();
  return 0;
}

}  // namespace

int CSVNServerDlg::ShowLogScores() {
  // Emptied before the checks, so a missing selection or missing credentials leave an empty list
  // and not the scores of another repository.
  m_listScore.ResetContent();
  if (m_strSelPath.empty() || m_adminId.empty() || m_adminPwd.empty()) return 0;
  // The client set in the run settings takes precedence; the one in the tools folder is the
  // fallback.
  std::u16string client = m_pRunSettings ? std::u16string(m_pRunSettings->svn_exe_path) : std::u16string();
  if (client.empty()) client = m_strToolsDir + u"svn.exe";
  const std::u16string url =
      Fmt("svn://localhost:%d/%s", m_nPort, U8(Replaced(m_strSelPath, u'\\', u'/')).c_str());
  return GfxSVNGetLog(client.c_str(), 1, U16(m_adminId).c_str(), U16(m_adminPwd).c_str(), nullptr, url.c_str(),
                      nullptr, nullptr, 100, this, &LogScoreReport, nullptr, 1.0, 3.0, -1.0, 0, 1, 1, 1, 1);
}

void CSVNServerDlg::OnCheckRevisionCmd() { CheckRevisions(); }
void CSVNServerDlg::OnLogScoreCmd() { ShowLogScores(); }

// ---- backup

// Starts the server again without messages, on the UI thread when the page has one.
void CSVNServerDlg::RestartServerSilently() {
  // Without this test a backup that finishes during shutdown would start a new server behind
  // EndWorkers.
  if (m_bClosing) return;
  if (m_hWnd && !platform::ui::IsUiThread()) {
    ::PostMessage(m_hWnd, WM_TIMER, SVN_TIMER_AUTOSTART, 0);
    return;
  }
  if (StartServer(FALSE)) {
    // The same guarded update as in ToggleServer: a runner that has already ended must not be
    // marked as running.
    std::lock_guard<std::mutex> lock(m_runLock);
    if (!m_bRunnerDone) m_bServerRunning = TRUE;
  }
}

int CSVNServerDlg::StartBackup(BOOL all) {
  if (m_bBackupRunning) {
    AppendLog(u"Already backup is running.\r\n");
    ::MessageBox(m_hWnd, u"Already backup is running..", kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  ReadControls();
  if (m_strRoot.empty()) {
    AppendLog(u"Invalid backup folder path.\r\n");
    ::MessageBox(m_hWnd, u"Invalid backup folder path.", kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  if (!DIRECTORYEXISTS_W(m_strRoot.c_str())) {
    const std::u16string text = Fmt("Invalid backup folder path\r\nLocation : %s\r\n", U8(m_strRoot).c_str());
    AppendLog(text);
    ::MessageBox(m_hWnd, text.c_str(), kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  // The paths become folders below the root, hence the backslash. Without "all" the focused row
  // alone is considered.
  std::vector<std::u16string> paths = TickedRepositoryPaths(u'\\', !all, nullptr);
  if (paths.empty()) {
    ::MessageBox(m_hWnd, u"SVN Repository is none.", kCaptionError, MB_OK | MB_ICONERROR);
    return 0;
  }
  return StartBackupOf(std::move(paths));
}

// Asks the user, stops the server and hands the list to the backup thread. It returns the number
// of repositories queued, or 0 when nothing was started.
int CSVNServerDlg::StartBackupOf(std::vector<std::u16string> paths) {
  if (m_bBackupRunning || paths.empty()) return 0;
  const int count = static_cast<int>(paths.size());
  const std::u16string question = Fmt(
      "Do you want to backup repository (%d repositories)?\n\nLocation : %s\n\nBackup time may be long.(Please wait "
      "to finish)",
      count, U8(m_strRoot).c_str());
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO) != IDYES) return 0;
  if (m_backupThread.joinable()) m_backupThread.join();  // the last run has ended (its flag is clear)
  bool hasProcess;
  {
    std::lock_guard<std::mutex> lock(m_runLock);
    hasProcess = m_hSvnProcess != nullptr;
  }
  // Remembers whether the server has to come back afterwards. It is stopped so that the repository
  // files do not change while they are being archived.
  m_bServerWasRunning = hasProcess ? TRUE : FALSE;
  if (hasProcess) StopServer();
  // The list and flags are set before the thread exists, because it reads them straight away and a
  // second request is turned down by m_bBackupRunning.
  m_backupList = std::move(paths);
  m_bBackupStop = FALSE;
  m_bBackupRunning = TRUE;
  m_bBackupDone = false;
  if (m_hWnd) ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SVN_FOLDER_EDIT), FALSE);
  // BackupRepositories has cleared m_bBackupRunning by the time the restart is requested.
  // m_bBackupDone is set last, since WaitForBackup and EndWorkers join as soon as they see it.
  m_backupThread = std::thread([this] {
    BackupRepositories();
    if (m_bServerWasRunning) RestartServerSilently();
    else if (m_hWnd && !m_bClosing) UpdateServerControls(m_bServerRunning);  // the folder edit back as it was
    m_bBackupDone = true;
  });
  return count;
}

void CSVNServerDlg::WaitForBackup() {
  if (!m_backupThread.joinable()) return;
  WaitUntil(m_bBackupDone);
  m_backupThread.join();
}

int CSVNServerDlg::BackupRepositories() {
  // The run ends with the flag cleared and the list emptied, on every path.
  struct RunEnd {
    CSVNServerDlg* page;
    ~RunEnd() {
      page->m_backupList.clear();
      page->m_bBackupRunning = FALSE;
    }
  } runEnd{this};
  const std::u16string root = WithSlash(m_strRoot);
  if (root.empty() || !EnsureFolder(root)) return 0;
  // Taken once, so the archives of one run share the same stamp.
  GetLocalTime(&m_lastBackup);
  const std::u16string stamp = SvnBackupStamp(m_lastBackup);
  const int count = static_cast<int>(m_backupList.size());
  if (count == 0) {
    AppendLog(u"Repository is none.\r\n");
    return 0;
  }
  // Announces a progress range from 0 to count; the WM_USER + 2 messages carry the position.
  // Posting keeps this thread from waiting for the UI.
  if (m_hWnd) ::PostMessage(m_hWnd, WM_USER + 1, 0, MAKELPARAM(0, count));
  AppendLog(Fmt("============================\r\n(%d) Repos Backup Started..(%s)\r\n============================\r\n",
                count, U8(stamp).c_str()));
  int processed = 0, failed = 0;
  for (const std::u16string& path : m_backupList) {
    // Tested between repositories, so an archive that has been begun is finished before the run
    // stops.
    if (m_bBackupStop) break;
    ++processed;
    const std::u16string zip = SvnBackupArchivePath(root, path, stamp);
    // Stays 0 for a path that is refused below, which then counts as failed.
    int added = 0;
    // Paths come from the tree; one that is not plain would reach outside the root.
    if (IsPlainRepoPath(U8(Replaced(path, u'\\', u'/'))))
      added = GfxCreateZipFile2(zip.c_str(), (root + Replaced(path, u'/', u'\\')).c_str(), nullptr, 0, nullptr,
                                nullptr, nullptr, nullptr, 0, nullptr, nullptr);
    if (added <= 0) ++failed;
    AppendLog(Fmt("ZIP(%d) : %s (%d)\r\n", processed, U8(zip).c_str(), added));
    if (m_hWnd) ::PostMessage(m_hWnd, WM_USER + 2, static_cast<WPARAM>(processed), 0);
  }
  // Moves the position to the end even after an early stop: ended after 2 of 5, the messages are 2
  // and then 5.
  if (m_hWnd) ::PostMessage(m_hWnd, WM_USER + 2, static_cast<WPARAM>(count), 0);
  AppendLog(Fmt("==============Backup Ended============\r\nSuccess (%d/%d), Failed (%d)..***\r\n"
                "==================================\r\n",
                processed, count, failed));
  return 0;
}

void CSVNServerDlg::OnBackupSelectedCmd() { StartBackup(FALSE); }
void CSVNServerDlg::OnBackupAllCmd() { StartBackup(TRUE); }

// ---- restore

void CSVNServerDlg::RestoreFromDumps() {
  ReadControls();
  std::u16string name = m_strRestoreName;
  // When set, the target repository is taken from the dump's file name, even for a single file.
  BOOL derive = m_bStartServerOnCreated;
  if (m_hWnd) {
    if (HWND edit = ::GetDlgItem(m_hWnd, IDC_SVN_RESTORE_NAME_EDIT)) name = platform::ui::GetWindowTextString(edit);
    derive = ::IsDlgButtonChecked(m_hWnd, IDC_SVN_AUTOSTART_CHECK) == BST_CHECKED;
  }
  name = TrimRight(name);
  // A single target needs a typed name or a selected repository, unless the name is to be derived
  // from the file.
  if (!derive && name.empty() && m_strCurRepo.empty()) {
    ::MessageBox(m_hWnd,
                 u"새롭게 생성할 저장소 이름을 입력하거나, 기존의 저장소를 선택해주세요.\n\n새롭게 생성할 저장소 : "
                 u"\n존재하는 저장소로 복원)",
                 u"저장소 이름 입력 에러.", MB_OK | MB_ICONERROR);
    return;
  }
  if (m_strRoot.empty()) {
    ::MessageBox(m_hWnd, u"저장소 폴더 위치를 선택해 주세요.", u"저장소 폴더 위치를 선택해 주세요.",
                 MB_OK | MB_ICONERROR);
    return;
  }
  // A typed name becomes a folder under the root: plain path parts only.
  if (!name.empty() && !IsPlainRepoPath(U8(name))) {
    ::MessageBox(m_hWnd, Fmt("저장소 이름이 올바르지 않습니다.\n\n새롭게 생성할 저장소 : %s", U8(name).c_str()).c_str(),
                 u"저장소 이름 입력 에러.", MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string root = WithSlash(m_strRoot);
  CFileDialog dlg(TRUE, u"*.dump", nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  u"백업 파일 (*.dump)|*.dump|All Files (*.*)|*.*||", this);
  const std::u16string start = m_strBackupDir.empty() ? root + u"_backup_files" : m_strBackupDir;
  dlg.m_ofn.lpstrInitialDir = start.c_str();
  if (dlg.DoModal() != IDOK) return;
  std::vector<std::u16string> files;
  for (CFileDialog::POSITION pos = dlg.GetStartPosition(); pos;) files.push_back(dlg.GetNextPathName(pos));
  if (files.empty()) return;
  auto fileNameOf = [](const std::u16string& path) {
    const size_t cut = path.find_last_of(u"\\/");
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
  };
  const int count = static_cast<int>(files.size());
  const bool single = count == 1;
  // Decides whether a repository is created before loading. Three files, or one file with the
  // typed name demo, create their targets; one file without a typed name is loaded into a
  // repository that must already exist.
  const bool newMode = !single || !name.empty();
  const std::string first = U8(fileNameOf(files[0]));
  std::u16string question;
  if (!single)
    question = Fmt("선택한 %d개의 파일들을 복원합니다.\n(새로운 저장소는 자동으로 생성되며, 파일이름 "
                   "앞부분입니다.)\n===================================\n\n위치 : %s",
                   count, U8(root).c_str());
  else if (!name.empty())
    question = Fmt("새로운 저장소(%s)로 \n선택한 %d개의 파일(%s)을 복원합니다.\n(%s 폴더가 존재하지 않아야 "
                   "합니다.)\n===================================\n\n위치 : %s\n새로운 저장소 : %s(자동 생성됩니다)",
                   U8(name).c_str(), count, first.c_str(), U8(name).c_str(), U8(root).c_str(), U8(name).c_str());
  else
    question = Fmt("기존의 저장소(%s)로 \n선택한 %d개의 파일(%s)을 복원합니다.\n주의하실 점은 폴더/파일들이 하나도 "
                   "존재하지 않아야 합니다.\n\n권장은 저장소 폴더를 삭제하신후, 신규로 복원하시길 권장합니다.",
                   U8(m_strCurRepo).c_str(), count, first.c_str());
  const int answer = ::MessageBox(m_hWnd, question.c_str(), u"복원할까요?", MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer != IDYES && answer != IDNO) {
    ::MessageBox(m_hWnd, u"취소 되었습니다.", u"취소 되었습니다.", MB_OK | MB_ICONERROR);
    return;
  }
  // Yes and No both restore: Yes also takes over the dump's UUID, No keeps the repository's own.
  // Cancel, or closing the box, has ended the method above.
  const bool forceUuid = answer == IDYES;
  bool stopped = false;
  for (const std::u16string& file : files) {
    const std::u16string fileName = fileNameOf(file);
    std::u16string target;
    if (!single || derive)
      target = SvnDumpRepositoryName(fileName);
    else
      target = !name.empty() ? name : m_strCurRepo;
    // Derived names can come back empty, so this file is skipped and the loop goes on with the
    // next.
    if (target.empty() || !IsPlainRepoPath(U8(target))) {
      AppendLog(Fmt("Skip [%s]\r\n", U8(fileName).c_str()));
      continue;
    }
    if (newMode) {
      // path stays empty, so a template like kSvnCmdCreate yields just the repository name. The
      // command runs with the root as its folder, which places the new repository below it.
      svn_cmd_values_s v;
      v.tools = m_strToolsDir;
      v.repository = target;
      v.port = m_nPort;
      svn_command_s create;
      SvnCommandFromTemplate(m_cmdCreate, v, &create);
      AppendLog(create.display + u"\r\n");
      DWORD status = 0;
      // A failed creation skips the load for this file. With several files the error goes to the
      // log alone, so the batch is not held up by message boxes.
      if (!RunConsoleCommand(create, root, u"", 0, &status, nullptr) || status != 0) {
        const std::u16string text = Fmt("***복원용 저장소(%s) 생성중 에러(코드 : %d)***\r\n", U8(target).c_str(),
                                        static_cast<int>(status));
        AppendLog(text);
        if (single) ::MessageBox(m_hWnd, text.c_str(), u"복원용 저장소 생성중 에러", MB_OK | MB_ICONERROR);
        continue;
      }
    }
    // Remembers that a server was running, so that it can be restarted at the end. Once true it is
    // not asked again, since later files find the server already stopped.
    if (!stopped) {
      std::lock_guard<std::mutex> lock(m_runLock);
      stopped = m_hSvnProcess != nullptr;
    }
    // The lock is released by now, as StopServer needs it. For later files m_bRunnerDone is true
    // and the stop is not repeated.
    if (stopped && !m_bRunnerDone) StopServer();
    const svn_command_s load = SvnLoadDumpCommand(m_strToolsDir, root + target, forceUuid, file);
    AppendLog(load.display + u"\r\n");
    DWORD status = 0;
    // The dump goes in as standard input, matching the "<" in the display text.
    const int ran = RunConsoleCommand(load, root, file, 0, &status, nullptr);
    if (ran && status == 0) {
      const std::u16string text = Fmt("저장소(%s) 복원 성공\r\n", U8(target).c_str());
      AppendLog(text);
      if (single) ::MessageBox(m_hWnd, text.c_str(), u"저장소 복원 성공", MB_OK | MB_ICONINFORMATION);
    } else {
      const std::u16string text =
          Fmt("***저장소(%s) 복원 실패(코드 : %d)***\r\n", U8(target).c_str(), static_cast<int>(status));
      AppendLog(text);
      if (single) ::MessageBox(m_hWnd, text.c_str(), u"저장소 복원중 에러", MB_OK | MB_ICONERROR);
    }
  }
  if (stopped) RestartServerSilently();
}

void CSVNServerDlg::OnRestoreClicked() { RestoreFromDumps(); }

// ---- checkout

int CSVNServerDlg::CheckoutRepository(const std::u16string& path, const std::u16string& repo,
                                      const std::u16string& target, std::u16string* error) {
  // Rules out an empty target, which also makes back() below valid.
  if (target.size() <= 1) return 0;
  std::u16string folder = target;
  if (folder.back() == u'\\') folder.pop_back();
  if (!EnsureFolder(folder)) return 0;
  if (m_cmdCheckout.empty()) return 0;
  if (!IsPlainRepoPath(U8(repo))) {
    if (error) *error = Fmt("체크아웃 에러 발생.\n코드 : %d (대상 폴더 : %s)", -1, U8(folder).c_str());
    return 0;
  }
  svn_cmd_values_s v;
  v.tools = m_strToolsDir;
  v.path = path;
  v.repository = repo;
  // The URL ends in the trunk folder; with an empty trunk name the expansion drops the slash as
  // well and the whole repository is checked out.
  v.folder = m_strTrunkName;
  v.outFolder = folder;
  v.port = m_nPort;
  v.userId = m_adminId;
  v.password = m_adminPwd;
  svn_command_s cmd;
  SvnCommandFromTemplate(m_cmdCheckout, v, &cmd);
  AppendLog(cmd.display + u"\r\n");
  DWORD status = 0;
  // Success needs both a command that ran to its end and a zero status; otherwise the status goes
  // into *error.
  if (RunConsoleCommand(cmd, u"", u"", 0, &status, nullptr) && status == 0) return 1;
  if (error)
    *error = Fmt("체크아웃 에러 발생.\n코드 : %d (대상 폴더 : %s)", static_cast<int>(status), U8(folder).c_str());
  return 0;
}

void CSVNServerDlg::OnCheckoutClicked() {
  ReadControls();
  // Stripping slashes from both ends leaves nothing of a root made of separators alone, so the
  // test below refuses it like an empty one.
  std::u16string rootText = Replaced(m_strRoot, u'\\', u'/');
  while (!rootText.empty() && rootText.front() == u'/') rootText.erase(0, 1);
  while (!rootText.empty() && rootText.back() == u'/') rootText.pop_back();
  if (m_strCurRepo.empty() || rootText.empty()) {
    ::MessageBox(m_hWnd,
                 Fmt("저장소 이름 혹은 경로가 비어있습니다.\n%s : %s", U8(m_strCurRepo).c_str(), U8(rootText).c_str())
                     .c_str(),
                 kCaptionError, MB_OK | MB_ICONERROR);
    return;
  }
  // The target: a folder the user picks, starting at the local repository folder.
  std::u16string target;
  if (!platform::ui::BrowseForFolder(m_hWnd, u"체크아웃할 폴더를 선택해 주세요", m_strLocalRepo, target)) return;
  const std::u16string question = Fmt("저장소(%s)를 체크아웃 할까요?\n%s\n%s\n해당 폴더는 비워져 있어야 합니다.",
                                      U8(m_strCurRepo).c_str(), U8(rootText).c_str(), U8(target).c_str());
  if (::MessageBox(m_hWnd, question.c_str(), u"체크아웃", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  std::u16string error;
  if (CheckoutRepository(rootText, m_strCurRepo, target, &error))
    ::MessageBox(m_hWnd,
                 Fmt("성공적으로 체크아웃했습니다.\n이제 원격에서 SVN 업데이트 명령을 수행하면, \n%s 폴더로 소스가 "
                     "업데이트 됩니다.(매우 편리합니다)",
                     U8(target).c_str())
                     .c_str(),
                 u"체크아웃", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, error.c_str(), kCaptionError, MB_OK | MB_ICONERROR);
}
