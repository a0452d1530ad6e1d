#include "serial_comm.h"

#include <cstring>
#include <new>

#include "platform/base/format.h"
#include "platform/base/lasterror.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/sys/serial.h"

namespace {

// The message buffer of OpenPort holds at least 100 units.
constexpr size_t kMessageUnits = 100;

void PutMessage(LPTSTR message, const char16_t* text) {
  if (!message) return;
  size_t n = 0;
  for (; text[n] && n + 1 < kMessageUnits; ++n) message[n] = text[n];
  message[n] = 0;
}

// The object whose reader or watch thread this is (null on other threads).
thread_local const CSerialComm* tlsReaderOf = nullptr;
thread_local const CSerialComm* tlsWatchOf = nullptr;

// The name as the messages show it: the caller's text, empty for none.
LPCTSTR Shown(LPCTSTR name) { return name ? name : u""; }

}  // namespace

CSerialComm::CSerialComm(HWND /*owner*/) {
  InitializeCriticalSection(&m_Lock);
  m_hWakeEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  m_hComm = new (std::nothrow) platform::SerialDevice();
}

CSerialComm::~CSerialComm() {
  if (m_bOpened) ClosePort();
  ReleasePort();
  delete m_hComm;
  m_hComm = nullptr;
  if (m_hWakeEvent) CloseHandle(m_hWakeEvent);
  DeleteCriticalSection(&m_Lock);
}

int CSerialComm::OpenPort(WORD port, DWORD baudRate, BYTE dataBits, BYTE parity, BYTE stopBits, int flowControl,
                          const dcb_opt_s* option, int timeoutSec, LPTSTR message) {
  TCHAR name[32];
  FormatW(name, 32, u"\\\\.\\COM%d", int(port));
  return OpenPort(name, baudRate, port, dataBits, parity, stopBits, flowControl, option, timeoutSec, message);
}

int CSerialComm::OpenPort(LPCTSTR device, DWORD baudRate, WORD port, BYTE dataBits, BYTE parity, BYTE stopBits,
                          int /*flowControl: accepted, not applied*/, const dcb_opt_s* option, int timeoutSec,
                          LPTSTR message) {
  if (m_bOpened) {
    PutMessage(message, u"ALREADY.CONNECTED.");
    return 1;
  }
  if (baudRate < 4800 || (dataBits != 7 && dataBits != 8)) {
    if (message)
      FormatW(message, kMessageUnits, u"Invalid configuration.\nCOM-PORT(%s), baud rate : %d, etc\n", Shown(device),
              int(baudRate));
    return 0;
  }
  // A reader that closed the port from its own callback may still be winding down.
  ReleasePort();
  if (!m_hComm || !m_hWakeEvent) {
    if (message)
      FormatW(message, kMessageUnits, u"COM-PORT(%s) CreateFile ERROR.(%d)\n", Shown(device),
              int(ERROR_NOT_ENOUGH_MEMORY));
    return 0;
  }

  m_nBaudRate = WORD(baudRate & 0xFFFF);
  m_nPort = port;
  std::memset(m_szDevice, 0, sizeof m_szDevice);
  if (device) tcsncpy(m_szDevice, device, 9);
  if (!m_hReadEvent) m_hReadEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  if (!m_hWriteEvent) m_hWriteEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  m_nTimeoutSec = timeoutSec;

  if (!device || !*device || !m_hComm->Open(device)) {
    if (!device || !*device) SetLastError(ERROR_FILE_NOT_FOUND);
    DWORD error = GetLastError();
    if (message) FormatW(message, kMessageUnits, u"COM-PORT(%s) CreateFile ERROR.(%d)\n", Shown(device), int(error));
    return 0;
  }
  m_hComm->Purge();

  platform::SerialLineSettings line;
  line.baudRate = baudRate;
  line.dataBits = dataBits;
  line.parity = parity;
  line.stopBits = stopBits;
  if (option) {
    line.xonXoffIn = (option->fInX & 1) != 0;
    line.xonXoffOut = (option->fOutX & 1) != 0;
    line.xonLimit = option->XonLim;
    line.xoffLimit = option->XoffLim;
    line.xonChar = option->XonChar;
    line.xoffChar = option->XoffChar;
  } else {
    line.xonXoffIn = line.xonXoffOut = true;
    line.xonLimit = line.xoffLimit = 100;
    line.xonChar = 0x11;
    line.xoffChar = 0x13;
  }
  if (!m_hComm->Configure(line)) {
    m_hComm->Close();
    return 0;
  }

  m_nMessageLength = 0;
  m_bInMessage = false;
  std::memset(m_Message, 0, sizeof m_Message);
  m_bOpened = 1;
  m_bWriteBusy = 0;
  m_hReaderThread = CreateThread(nullptr, 0, &CSerialComm::ReaderThreadProc, this, 0, &m_dwReaderThreadId);
  if (m_hReaderThread)
    m_hWatchThread = CreateThread(nullptr, 0, &CSerialComm::WatchThreadProc, this, 0, &m_dwWatchThreadId);
  if (!m_hReaderThread || !m_hWatchThread) {
    DWORD error = GetLastError();
    if (message)
      FormatW(message, kMessageUnits, u"Cannot create communication thread with %s. (%d)\n", Shown(device),
              int(error));
    ClosePort();
    return 0;
  }
  return 1;
}

void CSerialComm::ReleasePort() {
  std::lock_guard<std::mutex> hold(m_CloseMutex);
  ReleaseThreads();
}

void CSerialComm::ReleaseThreads() {
  // Waits for the threads and drops their handles; never waits for the
  // calling thread itself. Called with m_CloseMutex held.
  if (m_hWatchThread) {
    if (tlsWatchOf != this) WaitForSingleObject(m_hWatchThread, INFINITE);
    CloseHandle(m_hWatchThread);
    m_hWatchThread = nullptr;
  }
  // The reader closing its own port keeps its handle: the next OpenPort (or
  // the destructor) waits for it to end before a new reader starts.
  if (m_hReaderThread && tlsReaderOf != this) {
    WaitForSingleObject(m_hReaderThread, INFINITE);
    CloseHandle(m_hReaderThread);
    m_hReaderThread = nullptr;
  }
}

int CSerialComm::ClosePort() {
  m_bWriteBusy = 0;
  if (m_bOpened.exchange(0) == 0) return 0;
  std::lock_guard<std::mutex> hold(m_CloseMutex);
  // Wake everything that waits: the reader in poll(), a writer held by flow
  // control, the watch thread on the wake event. Then wait for both threads
  // (unless this is one of them) before the device goes.
  if (m_hComm) m_hComm->Cancel();
  if (m_hWakeEvent) SetEvent(m_hWakeEvent);
  ReleaseThreads();
  EnterCriticalSection(&m_Lock);
  if (m_hComm) {
    m_hComm->Purge();
    m_hComm->Close();
  }
  m_nQueueLength = 0;
  LeaveCriticalSection(&m_Lock);
  if (m_hReadEvent) CloseHandle(m_hReadEvent);
  if (m_hWriteEvent) CloseHandle(m_hWriteEvent);
  m_hReadEvent = m_hWriteEvent = nullptr;
  return 1;
}

int CSerialComm::WriteComm(const BYTE* bytes, int count) {
  if (!bytes || count < 1 || !m_hComm) return 0;
  // A write that meets another one waits for the lock instead of dropping its bytes.
  EnterCriticalSection(&m_Lock);
  long written = 0;
  if (m_bOpened && m_hComm->IsOpen()) {
    m_bWriteBusy = 1;
    written = m_hComm->Write(bytes, DWORD(count));
    if (written < 0) written = 0;
    m_bWriteBusy = 0;
  }
  LeaveCriticalSection(&m_Lock);
  return int(written);
}

int CSerialComm::ReadComm(BYTE* buffer, int size) {
  if (!buffer || size < 1 || !m_hComm) return 0;
  // The reader thread reads unlocked (ClosePort waits for it before closing);
  // any other thread holds the lock so the device cannot close under it.
  bool reader = tlsReaderOf == this;
  if (!reader) EnterCriticalSection(&m_Lock);
  int result = 0;
  // The device reads without waiting: nothing waiting reads 0, as an empty
  // input count would.
  if (m_bOpened && m_hComm->IsOpen()) {
    long n = m_hComm->Read(buffer, DWORD(size));
    result = n > 0 ? int(n) : 0;
  }
  if (!reader) LeaveCriticalSection(&m_Lock);
  return result;
}

int CSerialComm::SetWriteDataToQueue(const BYTE* bytes, int count) {
  if (bytes && count > SERIAL_WRITE_QUEUE_SIZE) return 0;  // refused, the queue as it was
  EnterCriticalSection(&m_Lock);
  int result = 0;
  if (!bytes || count < 1) {
    m_nQueueLength = 0;
  } else {
    std::memcpy(m_WriteQueue, bytes, size_t(count));
    m_nQueueLength = count;
    result = count;
  }
  LeaveCriticalSection(&m_Lock);
  if (result && m_bOpened && m_hComm) m_hComm->Interrupt();  // the reader's next turn is now
  return result;
}

void CSerialComm::SendQueue() {
  EnterCriticalSection(&m_Lock);
  if (m_nQueueLength > 0) {
    if (m_bOpened) WriteComm(m_WriteQueue, m_nQueueLength);
    m_nQueueLength = 0;
  }
  LeaveCriticalSection(&m_Lock);
}

int CSerialComm::WaitNReceiveMessage(const BYTE* bytes, int count) {
  if (!bytes) return 1;
  m_dwLastMsgTime = GetTickCount();
  // A pulse: the event is set only when the watch thread waits on it, so a
  // stream of messages does not cost a wake-up each.
  if (m_hWakeEvent && m_bWatchWaiting.exchange(0)) SetEvent(m_hWakeEvent);
  if (m_pfnReceive)
    m_pfnReceive(m_pCallbackContext, m_nCmdIndex, m_nCmdCount, -1.0, -1.0, 1, 1, 0,
                 reinterpret_cast<LPCTSTR>(bytes), count, nullptr);
  return 1;
}

int CSerialComm::SendMsgToOwner(int a, int b, int c, int d, int e, const BYTE* bytes, int count) {
  if (!m_pfnReceive) return 0;
  return m_pfnReceive(m_pCallbackContext, a, b, -1.0, -1.0, c, DWORD(d), e, reinterpret_cast<LPCTSTR>(bytes),
                      count, nullptr);
}

void CSerialComm::SetSOTAndEOTMark(WORD startMark, WORD endMark, BYTE markMode) {
  SetSOTMark(startMark);
  SetEOTMark(endMark, markMode);
}

void CSerialComm::SetSOTMark(WORD startMark) {
  m_nSOTMark = startMark;
  m_nSOTMarkHigh = BYTE(startMark >> 8);
  m_nSOTMarkLow = BYTE(startMark & 0xFF);
}

void CSerialComm::SetEOTMark(WORD endMark, BYTE markMode) {
  m_nEOTMark = endMark;
  m_nEOTMarkHigh = BYTE(endMark >> 8);
  m_nEOTMarkLow = BYTE(endMark & 0xFF);
  m_nMarkMode = markMode;
}

void CSerialComm::SetModbusMode(BYTE mode, int value) {
  m_nModbusMode = mode;
  m_nModbusValue = value;
}

void CSerialComm::SetCmdCount(int index, int count) {
  m_nCmdIndex = index;
  m_nCmdCount = count;
}

int CSerialComm::StopCmdSend(int close) {
  EnterCriticalSection(&m_Lock);
  if (close) {
    // ClosePort takes the lock itself after the threads have ended; a writer
    // that holds it is woken by the cancel first.
    LeaveCriticalSection(&m_Lock);
    ClosePort();
    EnterCriticalSection(&m_Lock);
  }
  m_nCmdIndex = 0;
  m_nCmdCount = 0;
  LeaveCriticalSection(&m_Lock);
  return 1;
}

void CSerialComm::SetTimeout(int a, int b) {
  m_nTimeoutA = a;
  m_nTimeoutAms = a * 1000;
  m_nTimeoutSec = b;
}

void CSerialComm::SetProgressCallback(void* context, callbackdef_work_progress callback) {
  m_pCallbackContext = context;
  m_pfnReceive = callback;
}

void CSerialComm::SetLogMsgCallback(void* context, callbackdef_serial_log callback) {
  m_pCallbackContext = context;
  m_pfnLogMsg = callback;
}

void CSerialComm::EnableEchoOnMsgReceived(int enable) { m_bEchoOnMsgReceived = enable; }
int CSerialComm::SendData() { return 0; }
int CSerialComm::SendEcho() { return 0; }

DWORD CSerialComm::ModemStatus() {
  if (!m_bOpened || !m_hComm) return 0;
  EnterCriticalSection(&m_Lock);
  DWORD status = m_hComm->ModemStatus();
  LeaveCriticalSection(&m_Lock);
  return status;
}

DWORD CSerialComm::ReaderThreadProc(LPVOID self) {
  tlsReaderOf = static_cast<CSerialComm*>(self);
  static_cast<CSerialComm*>(self)->ReaderLoop();
  tlsReaderOf = nullptr;
  return 0;
}

DWORD CSerialComm::WatchThreadProc(LPVOID self) {
  tlsWatchOf = static_cast<CSerialComm*>(self);
  static_cast<CSerialComm*>(self)->WatchLoop();
  tlsWatchOf = nullptr;
  return 0;
}

// Clearing the message: only its length and first byte matter (a message is
// delivered when it holds bytes and its first byte is not 0), so the rest of
// the buffer is not wiped for every message.
void CSerialComm::ClearMessage() {
  m_nMessageLength = 0;
  m_Message[0] = 0;
}

void CSerialComm::FrameByte(BYTE b) {
  if (m_nSOTMarkLow != 0 && b == m_nSOTMarkLow) {
    ClearMessage();
    m_bInMessage = true;
    if (m_nMarkMode & 1) {
      if (m_nSOTMarkHigh != 0) m_Message[m_nMessageLength++] = m_nSOTMarkHigh;
      m_Message[m_nMessageLength++] = b;
    }
    return;
  }
  if (b == m_nEOTMarkLow) {
    if (m_nMessageLength > 0 && m_Message[0] != 0) {
      // A full buffer delivers its bytes without the mark rather than run past it.
      if ((m_nMarkMode & 2) && m_nMessageLength < SERIAL_MESSAGE_SIZE) m_Message[m_nMessageLength++] = b;
      WaitNReceiveMessage(m_Message, m_nMessageLength);
    }
    ClearMessage();
    m_bInMessage = true;  // what follows an end mark is the next message
    return;
  }
  if (!m_bInMessage) return;  // before the first mark
  if (m_nMessageLength >= SERIAL_MESSAGE_SIZE) ClearMessage();
  m_Message[m_nMessageLength++] = b;
}

void CSerialComm::HandleChunk(const BYTE* bytes, int count) {
  if (m_nModbusMode) {
    if (count < 8) return;
    WORD crc = CalcModbusCRC(bytes, WORD(count - 2));
    if (bytes[count - 2] != BYTE(crc & 0xFF) || bytes[count - 1] != BYTE(crc >> 8)) return;
    if (ModbusDataParsing(bytes[0], bytes, count, nullptr, nullptr, nullptr, nullptr, 0, nullptr) != 0) return;
    WaitNReceiveMessage(bytes, count);
    return;
  }
  if (m_nMarkMode == 0) {
    WaitNReceiveMessage(bytes, count);
    return;
  }
  for (int i = 0; i < count && m_bOpened; ++i) FrameByte(bytes[i]);
}

void CSerialComm::ReaderLoop() {
  platform::SerialDevice* dev = m_hComm;
  BYTE chunk[SERIAL_READ_CHUNK];
  bool hungUp = false;
  while (m_bOpened) {
    SendQueue();
    if (!m_bOpened) break;
    if (hungUp) {
      // The device is gone (a pty whose other side closed, an adapter pulled
      // out): only a wake for the queue or the close is left to wait for.
      dev->Pause(INFINITE);
      continue;
    }
    if (m_nReadMode != 4) {
      platform::SerialDevice::Wait w = dev->WaitReadable(INFINITE);
      if (w == platform::SerialDevice::Wait::kHangUp || w == platform::SerialDevice::Wait::kError) {
        hungUp = true;
        continue;
      }
      if (w != platform::SerialDevice::Wait::kReadable) continue;
    }
    while (m_bOpened) {
      int n = ReadComm(chunk, SERIAL_READ_CHUNK);
      if (n <= 0) break;
      HandleChunk(chunk, n);
      // A short read emptied the input: the next read would give 0, so the
      // reader goes back to its wait at once.
      if (m_nModbusMode || n < SERIAL_READ_CHUNK) break;
    }
    if (m_nReadMode == 4 && m_bOpened) dev->Pause(DWORD(m_nPollPause > 0 ? m_nPollPause : 0));
  }
}

void CSerialComm::WatchLoop() {
  while (m_bOpened) {
    DWORD timeout = m_nTimeoutSec < 1 ? INFINITE : DWORD(m_nTimeoutSec) * 1000u;
    m_bWatchWaiting = 1;
    DWORD r = WaitForSingleObject(m_hWakeEvent, timeout);
    m_bWatchWaiting = 0;
    if (r == WAIT_FAILED || r == WAIT_ABANDONED) break;
    if (!m_bOpened) break;
    Sleep(1);
  }
}
