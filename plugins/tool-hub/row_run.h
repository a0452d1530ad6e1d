#pragma once
// Command rows of the simulator run by hand, window-free: the row's fields
// as a run reads them, the Android command keywords and their kinds, the
// parameter split, the schedule entry's Android fields, the programs' argument
// vectors, the serial frame of a row, the copied command line and its private
// batch file, and the console markers of the log panel.
//
// Programs never go through a command line: the program and its parameter
// stay separate arguments, and a row text holding a double quote or a line
// break is refused before anything is built. A ".bat" or ".cmd" file is run
// by /bin/sh with the file as its first argument; a ".bat" row (the "start"
// form) is started detached.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/types.h"
#include "sim_schedule.h"

class CCmdMessageRecord;
class CXTPReportColumns;

namespace siltra {

// Android command kinds (the keyword that starts a command text).
inline constexpr int kAndroidTap = 1;
inline constexpr int kAndroidSwipe = 2;
inline constexpr int kAndroidBroadcast = 3;
inline constexpr int kAndroidText = 4;
inline constexpr int kAndroidCapture = 5;
inline constexpr int kAndroidCompare = 6;
inline constexpr int kAndroidPush = 7;
inline constexpr int kAndroidPull = 8;
inline constexpr int kAndroidInstall = 9;
inline constexpr int kAndroidInstall2 = 10;
inline constexpr int kAndroidMemCheck = 11;
inline constexpr int kAndroidSms = 12;
inline constexpr int kAndroidRun = 13;
inline constexpr int kAndroidDosBatch = 14;
inline constexpr int kAndroidUiResVerify = 15;
inline constexpr int kAndroidMakeJar = 16;

// Row types of the command list that a run treats apart.
inline constexpr int kRowTypeBatch = 3;

// The longest keyword read from a command text.
inline constexpr size_t kAndroidKeywordMax = 299;

// The messages of a row run.
inline constexpr char16_t kMsgCommandEmpty[] = u"Command is empty. Please fill command text";
inline constexpr char16_t kMsgConnectPort[] = u"Please connect COM PORT or Android Device";
inline constexpr char16_t kMsgCheckDevice[] = u"Please check device connection\n-----------";
inline constexpr char16_t kMsgUnsafeText[] =
    u"A command text with a double quote (\") or a line break is not run.\n------\n%s";
inline constexpr char16_t kMsgRowRunBusy[] = u"The previous command is still running.\n------\n%s";
inline constexpr char16_t kMsgBatchFileFailed[] = u"배치파일을 생성하지 못했습니다.";
inline constexpr char16_t kMsgLoginDone[] = u"로그인 성공했습니다";

// One command row as a run reads it (texts trimmed).
struct row_run_row_s {
  std::u16string command;      // 12
  bool hex = false;            // 5
  bool consoleWindow = false;  // 6
  int type = 0;                // 4
  std::u16string typeText;     // 4, the combo's caption
  std::u16string title;        // 9
  std::u16string param;        // 21
  std::u16string preCommand;   // 37
  std::u16string modelGroup;   // 16
  std::u16string model;        // 17
  std::u16string reply;        // 40
  std::u16string srcDir;       // 22
  std::u16string outDir;       // 23
  std::u16string copySource;   // 24
  std::u16string copyTarget;   // 25
  std::u16string deviceDir;    // 26
  std::u16string neededFiles;  // 27
  bool hasBaseDate = false;    // 20
  SYSTEMTIME baseDate{};
};
// Reads the row (`columns` gives the type's caption; may be null).
row_run_row_s ReadRunRow(CCmdMessageRecord* record, CXTPReportColumns* columns);

// ---- files and paths (system paths: '\' or '/', a trailing '\' on folders)
bool RowFileExists(const std::u16string& path);
// The folder part of a path, with its separator ("" when it has none).
std::u16string RowFolderOf(const std::u16string& path);
// "bat", "exe" or "cmd" (any case).
bool IsRowProgramFile(const std::u16string& path);
// Whether a text holds a double quote, a CR or an LF.
bool HasUnsafeCommandChars(std::u16string_view text);

// ---- programs
// The program: the command text when that file exists, else the text made
// absolute against the application folder.
std::u16string ResolveRowProgram(const std::u16string& command, const std::u16string& appFolder);
// The parameter: the reply text made absolute against the folder of the
// program (the command text as it resolved) when that file exists, else the
// reply text as it is.
std::u16string ResolveRowParameter(const std::u16string& reply, const std::u16string& program, bool* isFile);

struct row_program_run_s {
  std::vector<std::string> argv;  // native, UTF-8, one item per argument
  bool detached = false;          // a ".bat" row: started, not waited for
  std::u16string display;         // the command as the log shows it
};
// The argument vector of a program row: {program[, parameter]}; a ".bat" or
// ".cmd" program as {"/bin/sh", program, ...}; a ".bat" program is detached
// and never gets the parameter. False (nothing built) when the program is
// empty or the program or parameter holds a double quote or a line break.
bool BuildProgramRun(const std::u16string& program, const std::u16string& parameter, bool parameterIsFile,
                     row_program_run_s* out);

// ---- Android commands
// The kind of a keyword (case-insensitive); 0 for none.
int AndroidKindOfKeyword(std::u16string_view keyword);
// The keyword a row type stands for ("" for types without one).
const char16_t* RowTypeKeyword(int rowType);
// Whether the keyword names the row type's command (its accepted forms and,
// for the Android types 6-13, the "Android-" forms).
bool KeywordFitsRowType(std::u16string_view keyword, int rowType);

struct android_cmd_s {
  std::u16string keyword;
  std::u16string params;  // the text after the keyword
  std::u16string param1, param2;
  int kind = 0;
  POINT pt[2] = {};
  RECT rc[2] = {};
};
// Reads an Android command text of a row. False when the row has no
// parameters and its type is not one that runs without (5, 11, 14, 16, 17):
// such a row ends silently. A true result may still carry kind 0.
bool ParseAndroidCommand(const std::u16string& text, int rowType, const std::u16string& title, android_cmd_s* out);
// The schedule entry of an Android row (operation mode 2): kind, points,
// rectangles and the two parameters. False when the row ends silently or its
// keyword names no kind (the entry is then left as it was).
bool BuildAndroidItem(const std::u16string& text, int rowType, const std::u16string& title, uart_sim_item_s* item);

// The question and the log text of a confirmed Android row.
struct android_confirm_s {
  bool reverse = false;  // run option 8
  std::u16string keyword, deviceId, modelGroup, model;
  SYSTEMTIME date{};  // the base date, or today
  bool consoleWindow = false;
  std::u16string srcDir, copySource, copyTarget, param1, param2;
};
std::u16string AndroidConfirmQuestion(const android_confirm_s& c);
std::u16string AndroidConfirmLog(const android_confirm_s& c);
// What the view reports after a confirmed row: nothing ran on the device.
std::u16string AndroidConfirmDone(const android_confirm_s& c);
std::u16string UnsupportedCommandText(const std::u16string& typeText, int type, const std::u16string& command);

// ---- serial frames
// The frame of a row: the text read as hex bytes (HEX on; with `marks` the
// low bytes of the start and end marks around them) or the text in the ANSI
// code page (HEX off).
std::vector<BYTE> BuildRowFrame(const std::u16string& text, bool hex, bool marks, WORD startMark, WORD endMark);
// Two-digit upper-case hex pairs joined by '-'.
std::u16string FrameHexText(const BYTE* bytes, size_t count);

// ---- the copied command line
struct copy_command_s {
  std::u16string text;         // what goes to the clipboard
  bool programExists = false;  // the program part names an existing file
  std::u16string program;      // that file (when it exists)
  // The same line for /bin/sh: native paths, each file one quoted word.
  std::string shellLine;
};
// The program part (quoted when it exists, as given or under the
// application folder), the needed files (quoted when that file exists in
// the program's folder) and the reply text, joined by blanks, trimmed.
copy_command_s BuildCopyCommandLine(const row_run_row_s& row, const std::u16string& appFolder);

// A batch file only this user may read, write and run (mode 0700, made
// exclusively in the temporary folder, never in the program folder); removed
// when the object goes or Remove is called.
class PrivateBatchFile {
 public:
  PrivateBatchFile() = default;
  ~PrivateBatchFile() { Remove(); }
  PrivateBatchFile(const PrivateBatchFile&) = delete;
  PrivateBatchFile& operator=(const PrivateBatchFile&) = delete;
  // Writes `text` (UTF-8) to a new file; false when it cannot be made.
  bool Create(const std::string& text);
  void Remove();
  const std::string& Path() const { return path_; }
  // Hands the file over (the caller removes it).
  std::string Release();

 private:
  std::string path_;
};
// The batch file's text for a copied command line (its shell form).
std::string CopyBatchText(const std::string& shellLine);

// ---- the console's output and markers
// "\r\n%02d-%02d %02d:%02d:%02d.%03d I/ZUVAZAVURA( %d): PROCESS STARTED(%d)\r\n"
// (STARTING when `started` is false).
std::string ProcessMarkerLine(const SYSTEMTIME& t, bool started, int counter);

// The console's bytes in whole characters of the ANSI code page: a lead
// byte cut off at the end of a piece waits for the next piece.
class ConsoleTextDecoder {
 public:
  std::string Complete(const char* bytes, int length);
  void Reset() { pending_.clear(); }

 private:
  std::string pending_;
};

// One job at a time on a thread of its own; the stop switch is handed to
// the job (and set by Stop, which joins). The destructor stops.
class RowRunner {
 public:
  RowRunner() = default;
  ~RowRunner() { Stop(); }
  RowRunner(const RowRunner&) = delete;
  RowRunner& operator=(const RowRunner&) = delete;
  // False (nothing started) while a job runs.
  bool Start(std::function<void(std::atomic<bool>* stop)> job);
  bool Busy() const { return busy_.load(); }
  void Stop();

 private:
  std::thread thread_;
  std::atomic<bool> busy_{false};
  std::atomic<bool> stop_{false};
};

// The run options of a context command of the list: run option, console
// option. False for a command that is no run.
bool RowRunOptionsForCommand(UINT command, int* runOption, int* consoleOption);

}  // namespace siltra
