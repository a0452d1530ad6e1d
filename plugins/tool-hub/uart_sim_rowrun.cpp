// Command rows run by hand and the log panel's console output.
//
// On this system a program row runs as an argument vector, never through a
// command processor: a ".cmd" file is run by /bin/sh, a ".bat" row (the
// "start" form) by /bin/sh detached, with its output discarded; every other
// program row's output and markers go into the log panel, which stands for
// the console window. A row with the console-window flag runs on the UI
// thread, which waits for it; without it the row runner's thread runs it and
// posts what it prints.
#include <cstdlib>
#include <memory>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "process_helpers.h"
#include "serial_comm.h"
#include "str_clipboard.h"
#include "uart_sim_wnd.h"

namespace siltra {

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kInfoBox = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;

}  // namespace

// ---- the row run --------------------------------------------------------------------------------

int CUARTSimulateWnd::RunCommandRow(CCmdMessageRecord* record, CXTPReportRow*, int runOption, int consoleOption,
                                    UINT menuCommand) {
  if (!record || m_nRunState.load() != kRunIdle) return 0;
  m_nRowRunOption = runOption;
  m_nRowConsoleOption = consoleOption;
  m_nRowMenuCommand = menuCommand;
  UpdateLogTabCaption();

  CXTPReportColumns* columns = m_wndCmdList.GetSafeHwnd() ? m_wndCmdList.GetColumns() : nullptr;
  const row_run_row_s row = ReadRunRow(record, columns);
  if (row.hasBaseDate && m_wndTimePicker.GetSafeHwnd()) m_wndTimePicker.SetTime(&row.baseDate);

  int type = row.type;
  if (IsRowProgramFile(row.command) && RowFileExists(row.command)) type = kRowTypeBatch;
  if (row.command.empty() && type <= 0) {
    ShowMessage(kMsgCommandEmpty, u"ERROR", kErrorBox);
    return 0;
  }
  if (type == kRowTypeBatch) {
    // In Android mode a batch row whose program is not there is read as a
    // command of its type instead.
    const std::u16string program = ResolveRowProgram(row.command, ProgramFolder());
    if (m_nOperationMode != 2 || RowFileExists(program)) return RunProgramRow(row, program);
  }
  if (m_nOperationMode == 2) return RunAndroidRow(row, type);
  if (m_nOperationMode == 1 && m_pSerial && m_pSerial->IsOpened()) return WriteRowFrame(record, row);
  ShowMessage(kMsgConnectPort, u"ERROR", kErrorBox);
  return 0;
}

int CUARTSimulateWnd::RunProgramRow(const row_run_row_s& row, const std::u16string& program) {
  bool parameterIsFile = false;
  const std::u16string parameter = ResolveRowParameter(row.reply, program, &parameterIsFile);
  row_program_run_s run;
  if (HasUnsafeCommandChars(row.command) || HasUnsafeCommandChars(program) ||
      !BuildProgramRun(program, parameter, parameterIsFile, &run)) {
    // Empty programs end silently; a text that would break the arguments is refused.
    if (!program.empty()) ShowMessage(platform::StrFormatT(kMsgUnsafeText, row.command), u"ERROR", kErrorBox);
    return 0;
  }
  if (RowRunBusy()) {
    ShowMessage(platform::StrFormatT(kMsgRowRunBusy, run.display), u"ERROR", kErrorBox);
    return 0;
  }
  ResetLogBuffers();
  m_consoleText.Reset();
  m_bOutputSeen = false;
  if (run.detached) {
    PROCESS_INFORMATION pi{};
    if (!GfxStartProgram(run.argv, true, &pi)) return 0;
    OnConsoleStatus(this, 1, 2, pi.dwProcessId, nullptr, pi.hProcess, 0, 0);
    CloseHandle(pi.hProcess);
    m_hRowProcess = nullptr;
    return 1;
  }
  if (row.consoleWindow) {
    RunConsoleProgram(run.argv, nullptr);
    return 1;
  }
  const std::vector<std::string> argv = run.argv;
  m_rowRunner.Start([this, argv](std::atomic<bool>* stop) { RunConsoleProgram(argv, stop); });
  return 1;
}

void CUARTSimulateWnd::RunConsoleProgram(const std::vector<std::string>& argv, std::atomic<bool>* stop) {
  console_run_opts_s opts;
  opts.stop = stop;
  int length = 0, ok = 0;
  char* out = GfxRunConsoleArgsEx(argv, opts, &length, &ok, 0, this, &CUARTSimulateWnd::OnConsoleOutput,
                                  &CUARTSimulateWnd::OnConsoleStatus);
  std::free(out);
  m_hRowProcess = nullptr;
  m_dwRowProcessId = 0;
}

int CUARTSimulateWnd::RunAndroidRow(const row_run_row_s& row, int type) {
  android_cmd_s cmd;
  if (!ParseAndroidCommand(row.command, type, row.title, &cmd)) return 0;
  if (cmd.kind == 0) {
    ShowMessage(UnsupportedCommandText(row.typeText, type, row.command), u"ERROR", kErrorBox);
    return 0;
  }
  if (cmd.kind != kAndroidDosBatch && cmd.kind != kAndroidUiResVerify && m_szDeviceId.empty()) {
    ShowMessage(kMsgCheckDevice, u"ERROR", kErrorBox);
    return 0;
  }
  android_confirm_s c;
  c.reverse = m_nRowRunOption == 8;
  c.keyword = cmd.keyword;
  c.deviceId = m_szDeviceId;
  c.modelGroup = row.modelGroup;
  c.model = row.model;
  c.date = row.hasBaseDate ? row.baseDate : LocalNow();
  c.consoleWindow = row.consoleWindow;
  c.srcDir = row.srcDir;
  c.copySource = row.copySource;
  c.copyTarget = row.copyTarget;
  c.param1 = cmd.param1;
  c.param2 = cmd.param2;
  if (ShowMessage(AndroidConfirmQuestion(c), u"QUESTION", kQuestionBox) != IDYES) return 0;
  ResetLogBuffer();
  const std::u16string log = AndroidConfirmLog(c);
  AppendLogText(log.c_str(), static_cast<int>(log.size()), 0, TRUE);
  ShowMessage(AndroidConfirmDone(c), u"INFORMATION", kInfoBox);
  return 1;
}

int CUARTSimulateWnd::WriteRowFrame(CCmdMessageRecord* record, const row_run_row_s& row) {
  const app_run_setting_s* settings = RunSettings();
  const bool marks = settings && settings->uart_option.use_stx_etx == 1;
  const std::vector<BYTE> frame =
      BuildRowFrame(row.command, row.hex, marks, settings ? settings->uart_option.start_mark : 0,
                    settings ? settings->uart_option.end_mark : 0);
  const int written = frame.empty() ? 0 : m_pSerial->WriteComm(frame.data(), static_cast<int>(frame.size()));
  const bool sent = written > 0;
  const std::u16string shown = sent ? FrameHexText(frame.data(), frame.size()) : std::u16string(u"Error");
  record->SetTextValue(43, shown.c_str());
  if (m_wndCmdList.GetSafeHwnd()) m_wndCmdList.RedrawControl();
  return sent ? 1 : 0;
}

// ---- the copied command line ----------------------------------------------------------------

void CUARTSimulateWnd::CopyCommandLine(CCmdMessageRecord* record) {
  if (!record) return;
  CXTPReportColumns* columns = m_wndCmdList.GetSafeHwnd() ? m_wndCmdList.GetColumns() : nullptr;
  const row_run_row_s row = ReadRunRow(record, columns);
  if (row.command.empty()) return;
  if (HasUnsafeCommandChars(row.command) || HasUnsafeCommandChars(row.neededFiles) ||
      HasUnsafeCommandChars(row.reply)) {
    ShowMessage(platform::StrFormatT(kMsgUnsafeText, row.command), u"ERROR", kErrorBox);
    return;
  }
  const copy_command_s copy = BuildCopyCommandLine(row, ProgramFolder());
  StrCopyTextToClipboard(copy.text.c_str(), m_hWnd);
  if (!copy.programExists) {
    ShowMessage(platform::StrFormatT(u"클립보드에 성공적으로 복사했습니다.\n------\n%s\n------\n", copy.text),
                u"INFORMATION", kInfoBox);
    return;
  }
  const std::u16string ask = platform::StrFormatT(
      u"클립보드에 성공적으로 복사했습니다.\n------\n%s\n------\n\n자동으로 도스창을 열어서 바로 실행하려면 [예]를 "
      u"누르세요.\n자동으로 실행할까요?",
      copy.text);
  if (ShowMessage(ask, u"QUESTION", kQuestionBox) != IDYES) return;
  if (RowRunBusy()) {
    ShowMessage(platform::StrFormatT(kMsgRowRunBusy, copy.text), u"ERROR", kErrorBox);
    return;
  }
  auto batch = std::make_shared<PrivateBatchFile>();
  if (!batch->Create(CopyBatchText(copy.shellLine))) {
    ShowMessage(kMsgBatchFileFailed, u"ERROR", kErrorBox);
    return;
  }
  m_consoleText.Reset();
  m_bOutputSeen = false;
  const std::vector<std::string> argv{"/bin/sh", batch->Path()};
  // The file goes when the run ends (the job holds the last reference).
  m_rowRunner.Start([this, argv, batch](std::atomic<bool>* stop) {
    RunConsoleProgram(argv, stop);
    batch->Remove();
  });
}

// ---- console callbacks ----------------------------------------------------------------------

int CUARTSimulateWnd::OnConsoleOutput(void* view, const char* bytes, int length, int, int, int) {
  auto* self = static_cast<CUARTSimulateWnd*>(view);
  if (!self || !bytes || length <= 0) return 0;
  if (!self->m_bOutputSeen.exchange(true)) {
    self->m_dwFirstOutputTick = self->Ticks();
    self->m_stFirstOutput = self->LocalNow();
  }
  self->DeliverCapture(std::string(bytes, static_cast<size_t>(length)));
  return 0;
}

int CUARTSimulateWnd::OnConsoleStatus(void* view, int kind, int state, DWORD value, const char* text, HANDLE data, int,
                                      int) {
  auto* self = static_cast<CUARTSimulateWnd*>(view);
  if (!self) return 0;
  if (kind == 1 && state == 2) {
    self->m_hRowProcess = data;
    self->m_dwRowProcessId = value;
    if (text) {
      self->DeliverLogLine(platform::AnsiToWide(text));
    } else {
      // The runner reports no separate "starting": both markers go when the
      // process runs, so a program that cannot start leaves none.
      self->WriteMarker(false);
      self->WriteMarker(true);
    }
  } else if (kind == 1 && state == 1) {
    // The runner's failure report carries its text; a bare one is the start.
    if (text)
      self->DeliverLogLine(platform::AnsiToWide(text));
    else
      self->WriteMarker(false);
  } else if (kind == 10 && text) {
    self->DeliverCapture(text);
  } else if (kind == 2 && state == 0x200000) {
    self->PostToUi([self] { self->ShowMessage(kMsgLoginDone, u"INFORMATION", kInfoBox); });
  }
  return 0;
}

void CUARTSimulateWnd::WriteMarker(bool started) {
  DeliverCapture(ProcessMarkerLine(LocalNow(), started, m_nMarkerCount));
}

void CUARTSimulateWnd::DeliverCapture(std::string bytes) {
  if (platform::ui::IsUiThread()) {
    WriteCaptureData(bytes.data(), static_cast<int>(bytes.size()));
    return;
  }
  PostToUi([this, bytes = std::move(bytes)] { WriteCaptureData(bytes.data(), static_cast<int>(bytes.size())); });
}

void CUARTSimulateWnd::DeliverLogLine(std::u16string line) {
  if (platform::ui::IsUiThread()) {
    AddLogLine(line.c_str(), static_cast<int>(line.size()), FALSE, FALSE);
    return;
  }
  PostToUi([this, line = std::move(line)] { AddLogLine(line.c_str(), static_cast<int>(line.size()), FALSE, FALSE); });
}

// ---- the log panel --------------------------------------------------------------------------

void CUARTSimulateWnd::WriteCaptureData(const char* bytes, int length) {
  const std::string whole = m_consoleText.Complete(bytes, length);
  if (whole.empty()) return;
  if (m_logBuffer2.size() != kLogBufferChars) std::vector<char16_t>(kLogBufferChars).swap(m_logBuffer2);
  const int n = MultiByteToWideChar(CP_ACP, 0, whole.data(), static_cast<int>(whole.size()), m_logBuffer2.data(),
                                    static_cast<int>(m_logBuffer2.size() - 1));
  if (n > 0) {
    AppendLogText(m_logBuffer2.data(), n, 0, TRUE);
    return;
  }
  const std::u16string text = platform::AnsiToWide(whole);  // longer than the buffer
  AppendLogText(text.c_str(), static_cast<int>(text.size()), 0, TRUE);
}

void CUARTSimulateWnd::ResetLogBuffers() {
  ResetLogBuffer();
  std::vector<char16_t>(kLogBufferChars).swap(m_logBuffer2);
}

void CUARTSimulateWnd::UpdateLogTabCaption() {
  if (!m_pLogPage) return;
  const std::u16string caption =
      platform::StrFormatT(u"%s) @R=%d", std::u16string(kLogPageCaption), m_nRecvFrameCount.load());
  m_pLogPage->SetCaption(caption.c_str());
}

}  // namespace siltra
