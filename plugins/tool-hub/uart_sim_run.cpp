// The reply server, the schedule built from the command list and the send
// thread.
//
// Locking: m_schedLock guards the schedule's entries and the pointers into
// it (current, previous, last-matched) wherever the reader or send thread
// may touch them: the reader sets matched, match_tick and the received copy
// and moves the last-matched entry; the send thread copies what it needs for
// a reply (the "$(PARAM)" bytes included) and clears matched under the lock,
// then writes outside it. Log lines go out through PostLogLine; neither
// thread touches a window.
#include <cstring>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "platform/base/format.h"
#include "platform/base/sync.h"
#include "platform/ui/msgbox.h"
#include "row_run.h"
#include "serial_comm.h"
#include "toolbar_helpers.h"
#include "uart_sim_wnd.h"

namespace siltra {

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kComPortCombo = 413;

std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

std::u16string TimeStamp(const SYSTEMTIME& t) {
  return platform::StrFormatT(u"%04d-%02d-%02d %02d:%02d:%02d.%03d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                              t.wSecond, t.wMilliseconds);
}

// A decimal integer at the start of the text (blanks skipped), 0 without one.
int DecimalValue(const std::u16string& text) {
  size_t i = text.find_first_not_of(u" \t");
  if (i == std::u16string::npos) return 0;
  const bool negative = text[i] == u'-';
  if (text[i] == u'-' || text[i] == u'+') ++i;
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 1000000000LL; ++i)
    value = value * 10 + (text[i] - u'0');
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

// ---- the schedule -------------------------------------------------------------------------------------

void CUARTSimulateWnd::SnapshotRow(CCmdMessageRecord* record, CXTPReportRow* row, sim_row_snapshot_s* out) {
  *out = sim_row_snapshot_s();
  if (!record) return;
  out->use = record->IsUse();
  out->type = record->GetCmdType();
  out->hex = record->IsHexValueOn();
  out->code_length = record->GetCmdCodeLength();
  record->GetCmdCode(out->code);
  record->GetPostCmdCode(out->response_code);
  out->title = Text(record->GetCommandTitle());
  out->command = Text(record->GetCmd());
  out->pre_command = Text(record->GetPreCmd());
  out->response_delay = record->GetResponseDelayTime();
  out->reply_text = Text(record->GetPostCmd());
  out->sleep_after = record->GetSleppTime();
  out->record = record;
  out->row = row;
}

int CUARTSimulateWnd::BuildSimItems(int runValue, double* totalDelay, double* totalSleep, CXTPReportRow* row,
                                    CCmdMessageRecord* record) {
  ClearSimItems();
  if (totalDelay) *totalDelay = 0;
  if (totalSleep) *totalSleep = 0;

  sim_build_opts_s opts;
  opts.run_value = runValue;
  opts.operation_mode = m_nOperationMode;
  if (m_pRunSettings) {
    opts.use_stx_etx = m_pRunSettings->uart_option.use_stx_etx;
    opts.start_mark = m_pRunSettings->uart_option.start_mark;
    opts.end_mark = m_pRunSettings->uart_option.end_mark;
  }

  // The rows first (UI thread), then the list swapped in under the lock.
  SimItemList built;
  double delay = 0, sleep = 0;
  auto take = [&](CCmdMessageRecord* rec, CXTPReportRow* listRow) {
    sim_row_snapshot_s snap;
    SnapshotRow(rec, listRow, &snap);
    uart_sim_item_s* item = BuildSimItem(snap, opts);
    if (!item) return;
    // An Android row's kind and parameters; a row whose command names no
    // kind keeps an entry without them.
    if (opts.operation_mode == 2) BuildAndroidItem(snap.command, static_cast<int>(snap.type), snap.title, item);
    rec->SetNumberValue(42, 0);
    rec->SetTextValue(43, u"");
    rec->SetTextValue(44, u"");
    delay += item->response_delay;
    sleep += item->sleep_after;
    built.push_back(item);
  };
  if (record) {
    take(record, row);
  } else if (m_wndCmdList.GetSafeHwnd()) {
    CXTPReportRows* rows = m_wndCmdList.GetRows();
    for (int i = 0; rows && i < rows->GetCount(); ++i) {
      CXTPReportRow* r = rows->GetAt(i);
      if (!r || r->IsGroupRow()) continue;
      if (auto* rec = dynamic_cast<CCmdMessageRecord*>(r->GetRecord())) take(rec, r);
    }
  }
  if (totalDelay) *totalDelay = delay;
  if (totalSleep) *totalSleep = sleep;

  std::lock_guard<std::mutex> lock(m_schedLock);
  m_vSimItems.swap(built);
  m_nTotalCount = static_cast<int>(m_vSimItems.size());
  return m_nTotalCount;
}

void CUARTSimulateWnd::ClearSimItems() {
  SimItemList old;
  {
    std::lock_guard<std::mutex> lock(m_schedLock);
    old.swap(m_vSimItems);
    m_pCurItem = nullptr;
    m_pPrevItem = nullptr;
    m_pLastMatched = nullptr;
  }
  ClearSimItemList(&old);
}

uart_sim_item_s* CUARTSimulateWnd::FindRuleByCode(const BYTE* frame, int n) {
  // The caller holds m_schedLock. The frame is at least n bytes here.
  return siltra::FindRuleByCode(m_vSimItems, frame, n, n);
}

// ---- the receive path (reader thread) ----------------------------------------------------------------

int CUARTSimulateWnd::SerialReceiveThunk(void* context, int, int, double, double, int, DWORD, int, LPCTSTR bytes,
                                         int count, void*) {
  auto* view = static_cast<CUARTSimulateWnd*>(context);
  if (view && bytes && count > 0) view->OnSerialDataReceived(reinterpret_cast<const BYTE*>(bytes), count);
  return 1;
}

std::u16string CUARTSimulateWnd::ReceiveLogPrefix() const { return TimeStamp(LocalNow()) + u"\tRECV(R) :\t"; }

void CUARTSimulateWnd::OnSerialDataReceived(const BYTE* frame, int length) {
  if (!frame || length < 1) return;
  ++m_nRecvFrameCount;
  const std::u16string prefix = ReceiveLogPrefix();
  const int state = m_nRunState.load();
  const int n = m_nEchoLength;
  if (state == kRunPlayback) {
    PlaybackCompare(frame, length);
  } else {
    std::lock_guard<std::mutex> lock(m_schedLock);
    uart_sim_item_s* entry = nullptr;
    if (state == kRunReplyServer) {
      entry = length >= n ? FindRuleByCode(frame, n) : nullptr;
    } else if (m_pCurItem) {
      entry = m_pCurItem;
      const int k = std::min(n, entry->length);
      if (entry->length > 0 && entry->length <= length && std::memcmp(entry->data.data(), frame, size_t(k)) == 0) {
        entry->match_tick = Ticks();
        entry->matched = 1;
      }
    }
    if (entry) {
      m_pLastMatched = entry;
      if (IsWaitItem(entry)) {
        entry->received.assign(frame, frame + length);
        entry->received.push_back(0);
        entry->received_length = length;
        ++entry->receive_count;
      }
    }
  }
  PostLogLine(prefix + u"\t" + SimHexText(frame, length, u' ') + u"\r\n", false, false);
}

// ---- the send thread ---------------------------------------------------------------------------------

void CUARTSimulateWnd::StartSendThread() {
  if (m_sendThread.joinable()) return;
  if (!CreateSimEvents(m_hEvents)) return;
  m_sendThread = std::thread([this] { SendThreadProc(); });
}

void CUARTSimulateWnd::StopSendThread() {
  if (m_sendThread.joinable()) {
    SetEvent(m_hEvents[kEventQuit]);
    m_sendThread.join();
  }
  CloseSimEvents(m_hEvents);
}

void CUARTSimulateWnd::SendThreadProc() {
  RunSimSendLoop(m_hEvents, [this](int event) {
    if (event == kEventReplyServer)
      ReplyStep();
    else if (event == kEventPlayback)
      PlaybackStep();
    // The command-sequence event: no run of this view signals it.
  });
}

void CUARTSimulateWnd::ReplyStep() {
  if (!m_pSerial || !m_pSerial->IsOpened()) return;  // the match waits for the port
  BYTE responseCode[20];
  std::u16string replyText;
  std::vector<BYTE> received;
  int receivedLength = 0;
  sim_reply_marks_s marks;
  {
    std::lock_guard<std::mutex> lock(m_schedLock);
    uart_sim_item_s* entry = m_pLastMatched;
    if (!entry || !entry->matched) return;
    entry->matched = 0;
    std::memcpy(responseCode, entry->response_code, sizeof responseCode);
    replyText = entry->reply_text;
    received = entry->received;
    receivedLength = entry->received_length;
    marks = m_replyMarks;
  }
  const sim_reply_s reply = BuildReplyFrame(responseCode, replyText, received, receivedLength, marks, m_nEchoLength);
  switch (reply.result) {
    case SimReply::kSend:
      if (m_pSerial->WriteComm(reply.bytes.data(), static_cast<int>(reply.bytes.size())) > 0) ++m_nRepliesSent;
      break;
    case SimReply::kNothing:
      break;
    case SimReply::kTooLong:
      ++m_nRepliesRefused;
      PostLogLine(
          platform::StrFormatT(u"%s\tREPLY(W) :\tNot sent: the reply frame would hold %d bytes (at most %d).\r\n",
                               TimeStamp(LocalNow()).c_str(), reply.size, kSimMaxReplyBytes),
          false, false);
      break;
    case SimReply::kPrefixTooLong:
      ++m_nRepliesRefused;
      PostLogLine(platform::StrFormatT(
                      u"%s\tREPLY(W) :\tNot sent: the reply text before $(PARAM) holds %d characters (at most %d).\r\n",
                      TimeStamp(LocalNow()).c_str(), reply.size, kSimMaxReplyPrefixChars),
                  false, false);
      break;
  }
}

// ---- starting and stopping a run (UI thread) ---------------------------------------------------------

int CUARTSimulateWnd::StartStopRun(int value, BOOL ask, CXTPReportRow* row, CCmdMessageRecord* record) {
  if (m_nRunState.load() == kRunIdle && ask) {
    if (m_nOperationMode == 1) {
      if (CXTPControls* controls = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.GetControls() : nullptr)
        if (auto* combo = dynamic_cast<CXTPControlComboBox*>(controls->FindControl(xtpControlComboBox, kComPortCombo)))
          m_nComPort = GfxXTPComboBoxGetCurValue(combo, m_nComPort);
      if (!m_pSerial || !m_pSerial->IsOpened()) {
        if (ShowMessage(platform::StrFormatT(u"통신 포트(COM%d)를 먼저 연결할까요?", m_nComPort), u"QUESTION",
                        kQuestionBox) != IDYES)
          return m_nRunState.load();
        ConnectComPort(FALSE, FALSE);
        if (!m_pSerial || !m_pSerial->IsOpened()) {
          ShowMessage(platform::StrFormatT(u"COM%d 포트에 연결하지 못했습니다.", m_nComPort), u"ERROR", kErrorBox);
          return m_nRunState.load();
        }
      }
    }
    if (GetSafeHwnd()) UpdateData(TRUE);
    if (m_editDelay.GetSafeHwnd()) {
      m_nForcedDelay = DecimalValue(m_editDelay.GetWindowText());
    }
    ResetLogBuffers();

    if (value == kRunPlayback) return StartPlayback(ask);

    double totalDelay = 0, totalSleep = 0;
    const int count = BuildSimItems(value, &totalDelay, &totalSleep, row, record);
    if (m_wndProgress.GetSafeHwnd()) {
      m_wndProgress.SetRange(0, count);
      m_wndProgress.SetPos(0);
    }
    if (m_lblCount.GetSafeHwnd()) m_lblCount.SetWindowText(platform::StrFormatT(u"%d/%d", 0, count).c_str());
    if (m_lblValue.GetSafeHwnd()) m_lblValue.SetWindowText(platform::StrFormatT(u"%.1f/0.0", 0.0).c_str());
    if (count < 1) {
      ShowMessage(
          u"Please add/edit Android/UART/Serial Commands\nAnd then check use check box.\n\nChecked command is "
          u"none.",
          u"ERROR", kErrorBox);
      return m_nRunState.load();
    }
    const std::u16string question = platform::StrFormatT(
        u"%s 시작할까요?\n------------------\n > %s ...\n------------------\nTotal Commands Count: %d\n응답 지연시간 : "
        u"%.3lf\n응답후 Sleep 시간 : %.3lf\nLoop = %s\n------------------\n\nStart?",
        value == kRunReplyServer ? u"응답 대기 서버모드를" : u"시뮬레이션을", u"", count, totalDelay, totalSleep,
        m_bLoop ? u"Infinite Test" : u"One time");
    if (ShowMessage(question, u"QUESTION", kQuestionBox) == IDYES) {
      LockCommandList(true);
      {
        std::lock_guard<std::mutex> lock(m_schedLock);
        m_nCurIndex = -1;
        m_pCurItem = nullptr;
        m_pPrevItem = nullptr;
        m_pLastMatched = nullptr;
        std::memcpy(m_replyMarks.sot, m_sotBytes, sizeof m_replyMarks.sot);
        m_replyMarks.sot_count = m_nSotCount;
        std::memcpy(m_replyMarks.eot, m_eotBytes, sizeof m_replyMarks.eot);
        m_replyMarks.eot_count = m_nEotCount;
      }
      m_nRunState = value;
      SetEvent(m_hEvents[value == kRunReplyServer ? kEventReplyServer : kEventCommandSeq]);
    }
  } else if (ShowMessage(u"시뮬레이션을 종료할까요 ?", u"QUESTION", kQuestionBox) == IDYES) {
    StopRun();
  }
  return m_nRunState.load();
}

void CUARTSimulateWnd::StopRun() {
  const int state = m_nRunState.load();
  const int event = state == kRunPlayback      ? kEventPlayback
                    : state == kRunReplyServer ? kEventReplyServer
                                               : kEventCommandSeq;
  if (m_hEvents[event]) ResetEvent(m_hEvents[event]);
  m_nRunState = kRunIdle;
  LockCommandList(false);
  if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
}

}  // namespace siltra
