#pragma once
// Starting other programs, running console commands with their output
// captured, finding and ending processes, listing Android devices and
// uploading a file with the curl program.
//
// Command lines are the system's texts ("\"C:\\tools\\adb.exe\" devices -l"):
// they are split into an argument vector by the Windows quoting rules and the
// program is started directly (posix_spawn), never through a shell. The
// program name is mapped to a native path ('\' becomes '/', a drive prefix is
// dropped) and tried as given, then without ".exe", then by its file name on
// PATH (GfxResolveConsoleProgram). Only a batch or command file that the caller named
// (".bat", ".cmd", ".sh") is run by /bin/sh, with the file and its arguments
// as separate arguments.
//
// Process handles are waitable (WaitForSingleObject) and closed with
// CloseHandle; threads are never killed, processes may be ended.
#include <atomic>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

class CComboBox;
class CListBox;

struct PROCESS_INFORMATION {
  HANDLE hProcess;   // waitable; close with CloseHandle
  HANDLE hThread;    // always null here (a process has no separate main-thread handle)
  DWORD dwProcessId;
  DWORD dwThreadId;  // the process id
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

#ifndef STILL_ACTIVE
#define STILL_ACTIVE 259
#endif

// The exit code of a process handle: STILL_ACTIVE while it runs; the code a
// TerminateProcess gave; 128 + signal number for a process ended by a signal.
BRENNIC_API BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
// Ends the process (SIGKILL); its exit code becomes `exitCode`.
BRENNIC_API BOOL TerminateProcess(HANDLE process, UINT exitCode);
// Ends the process and every process of its process group (programs started
// here lead a group of their own): SIGTERM to the group; what still runs after
// `graceMs` gets SIGKILL. Blocks up to graceMs. The exit code becomes
// `exitCode`. FALSE for a bad handle or a process that had already ended.
BRENNIC_API BOOL TerminateProcessGroup(HANDLE process, UINT exitCode, DWORD graceMs);

// ---- starting programs ------------------------------------------------------------------
// Starts the command line (working folder may be null). pi is zeroed and
// *exitCode set to 0xFFFFFFFF first. wait 0: returns at once and hands the
// open handle to pi (closed here when pi is null); wait 1: waits without limit;
// any other value: waits that many milliseconds. After a wait the exit code is
// read and the handle closed. 1 when the process was created, else 0.
BRENNIC_CAPI int GfxCreateProcess2(LPCTSTR folder, LPCTSTR cmdLine, BOOL show, DWORD wait, PROCESS_INFORMATION* pi,
                                   DWORD* exitCode);
BRENNIC_CAPI int GfxCreateProcess(LPCTSTR cmdLine, BOOL show, DWORD wait, PROCESS_INFORMATION* pi, DWORD* exitCode);
// Starts a program from an argument vector: args[0] is the program (a native
// path, or a name looked up on PATH as for command lines), every other item
// reaches it as one argument exactly as given (UTF-8, no quoting, no shell).
// Standard input is /dev/null; the working folder is this process's, which
// the call never changes. Waits at most waitMs (INFINITE: without limit); a
// program still running then is ended with its process group and *exitCode
// is 0xFFFFFFFF. 1 when the program started (then *exitCode is its exit
// code), 0 when it could not be started or args is empty.
BRENNIC_API int GfxRunProgram(const std::vector<std::string>& args, DWORD waitMs, DWORD* exitCode);
// -- started without waiting (lecture media conversions)
// Starts a program from an argument vector as GfxRunProgram does, but
// returns at once: its waitable handle and id go to *pi (close the handle
// with CloseHandle). `quiet`: its standard output and error go to /dev/null.
// 1 when the program started, 0 (and *pi zeroed) otherwise.
BRENNIC_API int GfxStartProgram(const std::vector<std::string>& args, bool quiet, PROCESS_INFORMATION* pi);
// Opens a file with the desktop's handler (xdg-open, as an argument vector).
// *first is set to 0; *exitCode: the exit code after a wait, 0 without a wait
// or when opening failed, 401 when the wait failed (time-out). 1 on success.
BRENNIC_CAPI int GfxCreateProcessByShellCmd2(LPCTSTR folder, LPCTSTR file, BOOL show, DWORD wait, DWORD* first,
                                             DWORD* exitCode);
BRENNIC_CAPI int GfxCreateProcessByShellCmd(LPCTSTR file, BOOL show, DWORD wait, DWORD* first, DWORD* exitCode);
// Starts every line of the text (split at LF, at most 999 characters, blanks
// trimmed) that is not empty and does not begin with '#', hidden and without
// waiting. Returns the lines read plus the commands started.
BRENNIC_CAPI int GfxRunExeCmds(LPCTSTR text);

// ---- console commands ---------------------------------------------------------------------
// Output: (context, bytes, count, 0, 0, stage 2).
typedef int (*callbackdef_console_output)(void* context, const char* data, int length, int a, int b, int stage);
// Status: (context, 1, event (2 started, 1 failed), process id or 0, text or null, process handle, 0, 0).
typedef int (*callbackdef_console_status)(void* context, int kind, int event, DWORD processId, const char* text,
                                          HANDLE process, int a, int b);

// Runs the command with standard output and standard error captured into one
// stream; standard input is forwarded from this process's terminal when it
// has one, else the child reads end of file. Every call has its own state, so
// commands may run at the same time on different threads.
// Without an output callback or context the result is a malloc buffer (free)
// with all output bytes and one NUL, *length the byte count; with both the
// output goes to the callback and the result is null, *length 0.
// timeoutMs above 100 bounds the whole run: when it passes, the child's
// process group is ended, the status callback gets event 1 "..FAILED..\r\n"
// and *ok is 0. *ok is also 0 when the pipes could not be made or the command
// cannot be started (an empty result, no start event).
// waitFlag is kept for callers; the time-out applies either way.
BRENNIC_CAPI char* GfxRunConsoleCmd(LPCTSTR cmdLine, int* length, int* ok, DWORD timeoutMs, void* context,
                                    callbackdef_console_output output, callbackdef_console_status status,
                                    BOOL waitFlag);
// GfxRunConsoleCmd with `input` (inputLength bytes, may be 0) written to the
// command's standard input, which is then closed; the terminal is not
// forwarded. For secrets that must not stand on a command line.
BRENNIC_CAPI char* GfxRunConsoleCmdWithInput(LPCTSTR cmdLine, const char* input, int inputLength, int* length,
                                             int* ok, DWORD timeoutMs, void* context,
                                             callbackdef_console_output output, callbackdef_console_status status);
// The same runner from an argument vector: args[0] is the program (a path,
// or a name looked up on PATH), every other item reaches it as one argument
// exactly as given (UTF-8, no quoting, no shell). With `input` (may be null:
// the child reads end of file) its bytes go to standard input, then it is
// closed. With `errors` the command's standard error is collected there
// apart from its output (else both share the one stream). With `exitCode`
// the command's exit status is written there (0xFFFFFFFF when it could not be
// started; 128 + signal for one that was ended, also by a stop or time-out).
// With `env` ("NAME=value" items) the command gets this process's environment
// with those variables added or replaced: the way to hand a tool a secret it
// reads from a variable, never from its command line.
// Null result and *ok 0 for an empty vector.
BRENNIC_API char* GfxRunConsoleArgs(const std::vector<std::string>& args, const std::string* input, int* length,
                                    int* ok, DWORD timeoutMs, void* context, callbackdef_console_output output,
                                    callbackdef_console_status status, std::string* errors = nullptr,
                                    DWORD* exitCode = nullptr, const std::vector<std::string>* env = nullptr);
// ---- console runs with their own working folder and stop switch
// What a console run may be given besides its argument vector.
struct console_run_opts_s {
  std::string folder;                             // working folder (system or native path); empty: this process's
  const std::string* input = nullptr;             // bytes for standard input, then closed; null: end of file
  std::string* errors = nullptr;                  // standard error apart (else it shares the output stream)
  DWORD* exitCode = nullptr;                      // as GfxRunConsoleArgs gives it
  const std::vector<std::string>* env = nullptr;  // "NAME=value" added or replaced
  std::atomic<bool>* stop = nullptr;              // set from any thread: this run alone stops after its current read
  std::string inputFile;                          // without `input`: this file (system or native path) is standard
                                                  // input, read by the child itself; one that cannot be opened
                                                  // starts nothing (*ok 0)
};
// GfxRunConsoleArgs with the options above. The process's own working folder
// is never changed: the folder is the child's alone. A program that cannot be
// started (also a folder that does not exist) gives *ok 0 and no start event.
// A run ended by its stop switch gives *ok 1 (it was asked for).
BRENNIC_API char* GfxRunConsoleArgsEx(const std::vector<std::string>& args, const console_run_opts_s& opts,
                                      int* length, int* ok, DWORD timeoutMs, void* context,
                                      callbackdef_console_output output, callbackdef_console_status status);
// The program an argument vector's first item names: the path as given, then
// without ".exe", then (for a name, or a path whose folder does not hold it)
// the file name, with and without ".exe", on PATH. The input when none exists.
BRENNIC_API std::string GfxResolveConsoleProgram(const std::string& program);

// Asks every running console command to stop after its current read (the
// child is then ended). Any thread may call it.
BRENNIC_CAPI void GfxStopConsoleCmd(void);

// ---- opening processes and their information ------------------------------------------------
#define PROCESS_TERMINATE 0x0001
#define PROCESS_VM_READ 0x0010
#define PROCESS_QUERY_INFORMATION 0x0400
#define PROCESS_QUERY_LIMITED_INFORMATION 0x1000
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000
#endif
#define PROCESS_ALL_ACCESS 0x001FFFFF

// Opens a running process by id (a pidfd, so the handle never reaches a later
// process that took the id). The handle is waitable (signalled when the
// process ends), TerminateProcess ends the process and GetExitCodeProcess
// gives STILL_ACTIVE while it runs, the code TerminateProcess gave, the exit
// status of this process's own child, else 0xFFFFFFFF. Access asking to end
// the process or to read its memory (PROCESS_TERMINATE, PROCESS_VM_READ) is
// refused (ERROR_ACCESS_DENIED) for a process this user may not signal. Null
// with ERROR_INVALID_PARAMETER for no such process. Close with CloseHandle.
BRENNIC_API HANDLE OpenProcess(DWORD access, BOOL inheritHandle, DWORD processId);

typedef LONG NTSTATUS;
#define STATUS_SUCCESS ((NTSTATUS)0x00000000)
#define STATUS_INVALID_INFO_CLASS ((NTSTATUS)0xC0000003)
#define STATUS_INFO_LENGTH_MISMATCH ((NTSTATUS)0xC0000004)
#define STATUS_INVALID_HANDLE ((NTSTATUS)0xC0000008)
#define STATUS_PROCESS_IS_TERMINATING ((NTSTATUS)0xC000010A)

enum PROCESSINFOCLASS { ProcessBasicInformation = 0 };

struct PROCESS_BASIC_INFORMATION {
  NTSTATUS ExitStatus;       // STILL_ACTIVE while the process runs
  PVOID PebBaseAddress;      // where the process's environment block begins (0 when its memory is not ours to read)
  ULONG_PTR AffinityMask;    // the first processors it may run on
  LONG BasePriority;         // 4, 6, 8, 10, 13 by its nice value; 24 for real-time scheduling
  ULONG_PTR UniqueProcessId;
  ULONG_PTR InheritedFromUniqueProcessId;  // the parent's id
};

// The system's process-information query, read from /proc: class
// ProcessBasicInformation only (else STATUS_INVALID_INFO_CLASS). A buffer
// smaller than the record gives STATUS_INFO_LENGTH_MISMATCH with the size
// needed in *returnLength; a handle that is not a process STATUS_INVALID_HANDLE;
// a process already gone STATUS_PROCESS_IS_TERMINATING.
typedef NTSTATUS (*pfnNtQueryInformationProcess)(HANDLE process, PROCESSINFOCLASS infoClass, PVOID info,
                                                 ULONG infoLength, ULONG* returnLength);
BRENNIC_CAPI NTSTATUS NtQueryInformationProcess(HANDLE process, PROCESSINFOCLASS infoClass, PVOID info,
                                                ULONG infoLength, ULONG* returnLength);

// ---- finding and ending processes -----------------------------------------------------------
// A process matches when its executable's file name equals exeName (without
// case; "x.exe" also matches "x"), its id is not skipPid and, with a folder
// prefix, the executable's folder equals the prefix (without case, over the
// folder's length, one character more with withSep). 1 and *pid for the first
// match; 0 none; -1 when the process list cannot be read; -2 when it is empty.
BRENNIC_CAPI int GfxFindProcess(LPCTSTR prefix, LPCTSTR exeName, DWORD skipPid, DWORD* pid, BOOL withSep);
// Ends every matching process; counts in *ended and *failed; sleeps waitMs
// when one ended. Returns the number of matches.
BRENNIC_CAPI int GfxKillRunningProcess(LPCTSTR prefix, LPCTSTR exeName, DWORD skipPid, BOOL withSep, int* ended,
                                       int* failed, DWORD waitMs);
// 1 ended (then sleeps waitMs), 0 not ended, -1 no such process. Ids 0 and 1
// and this process's own id are refused with -1 (a signal to id 0 would reach
// the whole process group).
BRENNIC_CAPI int GfxKillProcessById(DWORD pid, DWORD waitMs);
// Ends each process whose executable's file name equals
// the name without case, as far as `query` (NtQueryInformationProcess) can
// answer for it; 0 when the flag, the query function or the name is missing.
// Returns the count ended.
BRENNIC_CAPI int GfxKillProcessByName(LPCTSTR exeName, BOOL enable, pfnNtQueryInformationProcess query);
// 1 and the executable's file name (MAX_PATH, may be null) when the process exists.
BRENNIC_CAPI int GfxIsProcessRunning(DWORD pid, TCHAR* exeName);
// 1 with the executable's full path (MAX_PATH); else 0 with *error -1 (no
// process list) or -2 (no such process).
BRENNIC_CAPI int GfxGetProcessFilePath(DWORD pid, TCHAR* path, int* error);

// ---- process records ---------------------------------------------------------------------------
#define PROCESS_CMD_LINE_SIZE 500
#pragma pack(push, 1)
// What GfxGetNtProcessInfo learns of one process (fixed size, byte-packed).
struct process_cmd_info_s {
  DWORD dwPID;
  DWORD dwParentPID;
  LONG nExitStatus;             // STILL_ACTIVE while it runs
  LONG nBasePriority;
  ULONG_PTR dwAffinityMask;
  ULONG_PTR dwPEBBaseAddress;
  BYTE bBeingDebugged;          // 1 while a debugger (a tracer) is attached
  TCHAR szImgPath[MAX_PATH];    // the executable's full path
  TCHAR szCmdLine[PROCESS_CMD_LINE_SIZE];  // arguments joined by the Windows quoting rules, at most 499 characters
};
#pragma pack(pop)

// Opens the process for query, memory reading and ending, asks `query` for
// its basic information (a larger buffer when the query asks for one) and
// reads its command line and executable from the system, filling *info. A
// process without an executable (a kernel thread) gets the expansion of
// `imageText` (%NAME% variables) as its image path, or without one the
// kernel's image "/boot/vmlinuz-<release>". Returns the open handle (closed
// already, and then not to be used, when `closeHandle` is set), or null when
// the process cannot be opened, the query fails or an argument is missing.
BRENNIC_CAPI HANDLE GfxGetNtProcessInfo(pfnNtQueryInformationProcess query, DWORD processId,
                                        process_cmd_info_s* info, BOOL closeHandle, LPCTSTR imageText);
// (context, tag, number, 0, command line, process handle, null, null) for a
// process that could be read: the number counts the records filled so far
// from 0 and the handle is closed once the callback returns; (context, tag,
// index of the id in the listing, 0, null, null, null, null) for one that
// could not. -1 stops the listing.
typedef int (*callbackdef_process_enum)(void* context, int tag, int number, int zero, LPCTSTR cmdLine,
                                        HANDLE process, void* a, void* b);
// Lists the process ids of the system (at most `count`), fills records[0..]
// with GfxGetNtProcessInfo for those that can be read and reports each to the
// callback (may be null). Returns the number of ids listed; 0 without an
// instance, a query function or records.
BRENNIC_CAPI int GfxEnumAllProcesses(HINSTANCE instance, pfnNtQueryInformationProcess query,
                                     process_cmd_info_s* records, int count, int tag, void* context,
                                     callbackdef_process_enum callback, LPCTSTR imageText);

// ---- shutting down ------------------------------------------------------------------------------
// A desktop program of this system may not switch the computer off, restart
// it or end the session: the shutdown privilege cannot be enabled, so these
// refuse with 0 (ERROR_PRIVILEGE_NOT_HELD) and nothing happens. Modes of the
// two power requests: 1 log-off, 2 restart, others power-off.
BRENNIC_CAPI BOOL GfxSetPrivilegeEnabled(void);
BRENNIC_CAPI BOOL GfxTurnOffComputerByProcess2(HANDLE process, int mode);
BRENNIC_CAPI BOOL GfxTurnOffComputerByProcess(int mode);

// ---- devices and uploads ------------------------------------------------------------------
// One device of "adb devices -l".
struct adb_device_s {
  std::u16string serial;
  std::u16string model;  // empty without "model:"
  std::u16string item;   // "serial/model", "serial/@model" (not in state device) or "serial/*"
};
// Reads the text after "List of devices attached"; lines that are empty or
// begin with '*' are skipped.
BRENNIC_API std::vector<adb_device_s> GfxParseAdbDeviceList(const char* text, size_t length);
// Runs "\"<adb>\" devices -l" (5 s time-out), fills both boxes (may be null)
// and selects the first device, or the one whose serial equals `preferred`:
// its serial goes to *serial and its model to *model (MAX_PATH each, may be
// null). Returns the number of devices.
BRENNIC_CAPI int GfxCheckAndroidDevices(CComboBox* combo, CListBox* list, LPCTSTR adbPath, TCHAR* serial,
                                        TCHAR* model, LPCTSTR preferred);

// ---- argument vectors -----------------------------------------------------------------------
// Splits a command line by the Windows rules: blanks separate arguments;
// double quotes group; 2n backslashes before a quote give n and the quote
// groups, 2n+1 give n and a literal quote; other backslashes are literal.
BRENNIC_API std::vector<std::u16string> GfxSplitCommandLine(LPCTSTR cmdLine);

// ---- uploads through the curl program ----------------------------------------------------
// Deciphers the user name and password (settings cipher key, the date's year,
// month and day) and posts the file's bytes to `url` with the curl program:
// application/octet-stream, basic authentication, silent. The credentials
// reach curl through a configuration file only this user can read (removed
// after the run), never on its command line. Returns curl's output (malloc,
// free it) with *length and *ok as GfxRunConsoleCmd gives them; null when an
// argument is missing or holds a double quote, or deciphering fails.
BRENNIC_CAPI char* GfxFileUploadUsingCurlByCrypted(LPCTSTR curlPath, LPCTSTR filePath, const char* url,
                                                   const char* cipherUser, const char* cipherPassword,
                                                   const SYSTEMTIME* date, int* length, int* ok, DWORD timeoutMs);
