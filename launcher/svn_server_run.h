#pragma once
// The Subversion page's outside programs (svnserve, svnadmin, svn) as the
// page runs them: command templates, their expansion, the argument vectors
// and the readers of what the programs print. None of it needs a window.
//
// Every program is started from an argument vector, never through a shell:
// a template is first split into arguments by the Windows quoting rules and
// each argument is expanded on its own, so a value that holds blanks or
// quotes stays one argument. Local paths ({PATH}, {OUTFOLDER}) are mapped to
// the native form. A "--password <x>" pair becomes "--password-from-stdin"
// and the password goes to the program's standard input; the text shown in
// the log has "********" in its place. svnserve runs with "--foreground" so
// that the page's runner waits for the server itself (with "-d" alone it
// would fork and the runner would see it end at once).
#include <string>
#include <vector>

#include "platform/base/types.h"

// What the placeholders of a command template stand for.
struct svn_cmd_values_s {
  std::u16string tools;       // {*}: the tools folder with its trailing '\'
  std::u16string path;        // {PATH} ('\' becomes '/')
  std::u16string repository;  // {R}
  std::u16string folder;      // {F} (see SvnExpandCommand)
  std::u16string outFolder;   // {OUTFOLDER}
  std::u16string message;     // {MSG}
  int port = 0;               // {PORT}
  std::string userId;         // {UID}, UTF-8
  std::string password;       // {PWD}, UTF-8
};

// One command ready to run.
struct svn_command_s {
  std::vector<std::string> args;  // args[0] the program; UTF-8, each item one argument
  std::string input;              // bytes for standard input (the password and a line end), may be empty
  std::u16string display;         // the command as the log shows it (password masked)
};

// The page's command templates (set at construction).
extern const char16_t* const kSvnCmdCreate;
extern const char16_t* const kSvnCmdCheckoutFolders;
extern const char16_t* const kSvnCmdCheckout;
extern const char16_t* const kSvnCmdUpdate;
extern const char16_t* const kSvnCmdList;
extern const char16_t* const kSvnCmdCleanup;
extern const char16_t* const kSvnCmdMakeFolder;
extern const char16_t* const kSvnCmdInitialFolders;  // three lines, CR LF after each
extern const char16_t* const kSvnDefaultTrunk;       // "trunk"

// The template expanded into one text, in this order: '\' in the path
// becomes '/'; {R}, {*}, {PATH}, {PORT}, {UID}, {PWD}, {MSG}; with a folder
// "/{F}" becomes '/' and the folder with '/', "\{F}" becomes '\' and the
// folder with '\', any other {F} the folder; without one "/{F}" and "\{F}"
// go and {F} is empty; then {OUTFOLDER}; every CR and LF is removed. Each
// placeholder is replaced where the template has it (a value that holds a
// placeholder's name is not expanded again). An empty template gives "".
std::u16string SvnExpandCommand(const std::u16string& tmpl, const svn_cmd_values_s& v);

// One line of a template as a command to run (see the header comment).
// False for an empty line.
bool SvnCommandFromTemplate(const std::u16string& line, const svn_cmd_values_s& v, svn_command_s* out);

// The tools folder's program `name` ("svn.exe"): args[0] of a command.
std::string SvnToolProgram(const std::u16string& tools, const char16_t* name);

// The svnserve command: "-d --foreground -r <root> --listen-port <port>" and,
// with a host, "--listen-host <host>". `root` in the system's form.
svn_command_s SvnServeCommand(const std::u16string& tools, const std::u16string& root, int port,
                              const std::string& listenHost);
// svnadmin create --fs-type fsfs <folder> (the tools folder's svnadmin).
svn_command_s SvnCreateRepositoryCommand(const std::u16string& tools, const std::u16string& folder);
// svn mkdir svn://localhost:<port>/<repo>/<name> --non-interactive -m <name>
// with the admin credentials (password on standard input).
svn_command_s SvnMakeFolderCommand(const std::u16string& tools, int port, const std::u16string& repoPath,
                                   const std::u16string& name, const std::string& userId, const std::string& password);
// svn info svn://localhost:<port>/<repo> with the admin credentials.
svn_command_s SvnInfoCommand(const std::u16string& tools, int port, const std::u16string& repoPath,
                             const std::string& userId, const std::string& password);
// svnadmin load [--force-uuid] <repository>; the dump file is read as its
// standard input by the caller's run (console_run_opts_s::inputFile).
svn_command_s SvnLoadDumpCommand(const std::u16string& tools, const std::u16string& repository, bool forceUuid,
                                 const std::u16string& dumpFile);

// The port typed into the page: read as a number and capped at 65535
// (CSVNServerDlg::ParsePort), then 1000 or less becomes 3690 and more than
// 60000 becomes 60000.
WORD SvnServePort(const std::u16string& text);

// The repository a dump file restores into when names are derived: the file
// name up to its last '_' (the whole name without one). Empty when that is
// not one plain path part.
std::u16string SvnDumpRepositoryName(const std::u16string& fileName);

// Reads "svn info" output: the number after "\nRevision:" and the date and
// time after "\nLast Changed Date:" (leading blanks skipped, to the line end).
// Each found value is written; returns bit 1 for the revision, bit 2 for the date.
int SvnReadInfo(const char* output, int length, int* revision, SYSTEMTIME* changed);

// The backup stamp "%d%02d%02d-%02d%02d%02d" of a time.
std::u16string SvnBackupStamp(const SYSTEMTIME& t);
// The archive of a repository: "%s%s_%s.zip" of the root (with '\'), the path
// with every '/' and '\' turned into '_', and the stamp.
std::u16string SvnBackupArchivePath(const std::u16string& root, const std::u16string& repoPath,
                                    const std::u16string& stamp);
