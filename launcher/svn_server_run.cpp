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

const char16_t* const kSvnCmdCreate = u"\"{*}svnadmin.exe\" create --fs-type fsfs \"{PATH}{R}\"";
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

constexpr const char* kMasked = "********";

// A local path as the programs here take it: the native form, without the
// trailing separator the page keeps on folders.
std::string LocalPath(const std::u16string& systemPath) {
  std::string native = platform::NativePath(systemPath);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  return native;
}

// The credential part of a command: the password goes to standard input.
void AddCredentials(svn_command_s* c, const std::string& userId, const std::string& password) {
  c->args.insert(c->args.end(), {"--no-auth-cache", "--username", userId, "--password-from-stdin"});
  c->input = password + "\n";
}

std::u16string CredentialText(const std::string& userId) {
  return u" --no-auth-cache --username \"" + U16(userId) + u"\" --password \"" + U16(kMasked) + u"\"";
}

}  // namespace

std::u16string SvnExpandCommand(const std::u16string& tmpl, const svn_cmd_values_s& v) {
  if (tmpl.empty()) return std::u16string();
  const std::u16string path = Replaced(v.path, u'\\', u'/');
  const std::u16string folderSlash = Replaced(v.folder, u'\\', u'/');
  const std::u16string folderBack = Replaced(v.folder, u'/', u'\\');
  const std::u16string port = U16(std::to_string(v.port));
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
      if (tmpl.compare(i, n, t.name) == 0) {
        out += t.value;
        i += n;
        matched = true;
        break;
      }
    }
    if (!matched) out += tmpl[i++];
  }
  std::u16string clean;
  for (char16_t c : out)
    if (c != u'\r' && c != u'\n') clean += c;
  return clean;
}

bool SvnCommandFromTemplate(const std::u16string& line, const svn_cmd_values_s& v, svn_command_s* out) {
  *out = svn_command_s();
  std::u16string text;
  for (char16_t c : line)
    if (c != u'\r' && c != u'\n') text += c;
  const std::vector<std::u16string> parts = GfxSplitCommandLine(text.c_str());
  if (parts.empty()) return false;
  svn_cmd_values_s masked = v;
  masked.password = kMasked;
  out->display = SvnExpandCommand(text, masked);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::u16string& part = parts[i];
    if (part == u"--password" && i + 1 < parts.size()) {
      out->args.push_back("--password-from-stdin");
      out->input = U8(SvnExpandCommand(parts[++i], v)) + "\n";
      continue;
    }
    const std::u16string value = SvnExpandCommand(part, v);
    const bool local = (part.find(u"{PATH}") != std::u16string::npos ||
                        part.find(u"{OUTFOLDER}") != std::u16string::npos) &&
                       value.find(u"://") == std::u16string::npos;
    out->args.push_back(local ? LocalPath(value) : U8(value));
  }
  return true;
}

std::string SvnToolProgram(const std::u16string& tools, const char16_t* name) { return U8(tools + name); }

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
  c.args = {SvnToolProgram(tools, u"svnadmin.exe"), "create", "--fs-type", "fsfs", LocalPath(folder)};
  c.display = u"\"" + tools + u"svnadmin.exe\" create --fs-type fsfs \"" + folder + u"\"";
  return c;
}

svn_command_s SvnMakeFolderCommand(const std::u16string& tools, int port, const std::u16string& repoPath,
                                   const std::u16string& name, const std::string& userId,
                                   const std::string& password) {
  svn_command_s c;
  const std::u16string url = u"svn://localhost:" + U16(std::to_string(port)) + u"/" + repoPath + u"/" + name;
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
  c.args = {SvnToolProgram(tools, u"svn.exe"), "info", U8(url), "--non-interactive"};
  AddCredentials(&c, userId, password);
  c.display = u"\"" + tools + u"svn.exe\" info \"" + url + u"\"" + CredentialText(userId);
  return c;
}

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

WORD SvnServePort(const std::u16string& text) {
  const WORD port = CSVNServerDlg::ParsePort(text);
  if (port <= 1000) return 3690;
  if (port > 60000) return 60000;
  return port;
}

std::u16string SvnDumpRepositoryName(const std::u16string& fileName) {
  const size_t cut = fileName.rfind(u'_');
  const std::u16string name = cut == std::u16string::npos ? fileName : fileName.substr(0, cut);
  return CSVNServerDlg::IsPlainPathPart(U8(name)) ? name : std::u16string();
}

int SvnReadInfo(const char* output, int length, int* revision, SYSTEMTIME* changed) {
  if (!output || length <= 0) return 0;
  const std::string text(output, static_cast<size_t>(length));
  int found = 0;
  size_t at = text.find("\nRevision:");
  if (at != std::string::npos) {
    *revision = std::atoi(text.c_str() + at + 10);
    found |= 1;
  }
  at = text.find("\nLast Changed Date:");
  if (at != std::string::npos) {
    size_t from = at + 19;
    while (from < text.size() && (text[from] == ' ' || text[from] == '\t')) ++from;
    const size_t end = text.find_first_of("\r\n", from);
    const std::string value = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    SYSTEMTIME st{};
    char sql[64] = {};
    if (Str2DateTimeA(value.c_str(), &st, sql, 0, nullptr, 0) >= 3) {
      *changed = st;
      found |= 2;
    }
  }
  return found;
}

std::u16string SvnBackupStamp(const SYSTEMTIME& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d%02d%02d-%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return U16(buf);
}

std::u16string SvnBackupArchivePath(const std::u16string& root, const std::u16string& repoPath,
                                    const std::u16string& stamp) {
  std::u16string base = root;
  if (!base.empty() && base.back() != u'\\') base += u'\\';
  std::u16string flat = Replaced(Replaced(repoPath, u'/', u'_'), u'\\', u'_');
  return base + flat + u"_" + stamp + u".zip";
}
