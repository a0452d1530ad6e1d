#pragma once
// The framework's serial (COM) port: opens a port with its line settings, runs
// a reader thread that cuts the incoming bytes into messages (by start and end
// marks, as raw chunks, or as checked Modbus requests) and hands each one to
// the owner's receive callback, and writes bytes at once or through a queue
// that the reader thread sends.
//
// Devices: "\\.\COMn" maps to a device through the application profile
// (platform/sys/serial.h); the by-name OpenPort opens any path (a pty). The
// open is exclusive: a second open of the device fails, root's included.
//
// Threads: the receive callback runs on the reader thread (an owner with
// windows hands the message to its own thread). ClosePort wakes the reader
// and watch threads and waits for them before it closes the device; called
// from the receive callback it closes the device at once and the reader ends
// when the callback returns (the next OpenPort or the destructor waits for
// it). Two closes at once close the port once; the other returns 0.
// Writes from every thread are serialised by the object's lock, and so is the
// write queue: a WriteComm that meets another write waits its turn.
#include <atomic>
#include <mutex>
#include <cstddef>

#include "brennic_api.h"
#include "platform/base/sync.h"
#include "platform/base/types.h"
#include "work_progress.h"

namespace platform {
class SerialDevice;
}

// Optional line settings of OpenPort (8 bytes, the system's layout).
#pragma pack(push, 1)
struct dcb_opt_s {
  BYTE fInX;        // bit 0: XON/XOFF flow control on input
  BYTE fOutX;       // bit 0: XON/XOFF flow control on output
  WORD XonLim;      // kept; termios has no equivalent
  WORD XoffLim;     // kept; termios has no equivalent
  BYTE XonChar;
  BYTE XoffChar;
};
#pragma pack(pop)
static_assert(sizeof(dcb_opt_s) == 8, "dcb_opt_s is the system's 8-byte record");
static_assert(offsetof(dcb_opt_s, XonLim) == 2 && offsetof(dcb_opt_s, XoffLim) == 4 &&
              offsetof(dcb_opt_s, XonChar) == 6 && offsetof(dcb_opt_s, XoffChar) == 7);

// The log callback: (context, int, text, text). Stored, never called.
typedef int (*callbackdef_serial_log)(void* context, int code, LPCTSTR text1, LPCTSTR text2);

// Windows line-setting codes accepted by OpenPort.
#ifndef NOPARITY
#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2
#endif

#define SERIAL_WRITE_QUEUE_SIZE 20480  // bytes the write queue holds
#define SERIAL_READ_CHUNK 2048         // bytes read per ReadComm of the reader
#define SERIAL_MESSAGE_SIZE 2048       // bytes a framed message holds

// The Modbus members (CRC-16 and the request check) come from the Modbus
// module's CSerialModbus, a base without state.
#include "serial_modbus.h"
class BRENNIC_API CSerialComm : public CSerialModbus {
 public:
  // The owner window is not kept: every report goes through the receive callback.
  explicit CSerialComm(HWND owner = nullptr);
  virtual ~CSerialComm();
  CSerialComm(const CSerialComm&) = delete;
  CSerialComm& operator=(const CSerialComm&) = delete;

  // Builds "\\.\COM<port>" and opens it (the by-name form below).
  int OpenPort(WORD port, DWORD baudRate, BYTE dataBits, BYTE parity, BYTE stopBits, int flowControl,
               const dcb_opt_s* option, int timeoutSec, LPTSTR message);
  // 1 when open (or already open: message "ALREADY.CONNECTED."), 0 on failure
  // with a message in `message` (may be null; at least 100 units): a rate
  // below 4800 or data bits other than 7 or 8, a device that cannot be opened,
  // refused line settings (no message), a thread that cannot start. The
  // flow-control choice is accepted and not applied. Without an option record
  // XON/XOFF is on both ways with XON 0x11, XOFF 0x13 and limits 100.
  int OpenPort(LPCTSTR device, DWORD baudRate, WORD port, BYTE dataBits, BYTE parity, BYTE stopBits,
               int flowControl, const dcb_opt_s* option, int timeoutSec, LPTSTR message);
  // 1 when a port was closed, 0 when none was open.
  int ClosePort();

  // Writes the bytes at once (waiting for a write in progress to end): the
  // count written, 0 on error or with no port open.
  int WriteComm(const BYTE* bytes, int count);
  // Reads what is waiting, up to `size` bytes: the count, 0 when nothing waits.
  int ReadComm(BYTE* buffer, int size);
  // Puts the bytes into the write queue in place of what it held and returns
  // the count; the reader thread sends them at its next turn. Null bytes or a
  // count below 1 empty the queue and return 0; a block over 20,480 bytes is
  // refused (0, the queue unchanged).
  int SetWriteDataToQueue(const BYTE* bytes, int count);
  // Delivers a message: last message time, a pulse of the wake event, then the
  // receive callback with (context, command index, command count, -1.0, -1.0,
  // 1, 1, 0, bytes, count, null). 1 (also for null bytes, which deliver nothing).
  int WaitNReceiveMessage(const BYTE* bytes, int count);
  // Calls the receive callback with (context, a, b, -1.0, -1.0, c, d, e,
  // bytes, count, null) and returns its result; 0 without a callback.
  int SendMsgToOwner(int a, int b, int c, int d, int e, const BYTE* bytes, int count);

  void SetSOTAndEOTMark(WORD startMark, WORD endMark, BYTE markMode);
  void SetSOTMark(WORD startMark);
  void SetEOTMark(WORD endMark, BYTE markMode);
  void SetModbusMode(BYTE mode, int value);
  void SetCmdCount(int index, int count);
  // Under the lock: closes the port when `close` is set, resets the command
  // index and count to 0; 1.
  int StopCmdSend(int close);
  // Keeps a (and a x 1000 ms, not used) and sets the watch thread's time-out to b.
  void SetTimeout(int a, int b);
  void SetProgressCallback(void* context, callbackdef_work_progress callback);
  void SetLogMsgCallback(void* context, callbackdef_serial_log callback);
  void EnableEchoOnMsgReceived(int enable);
  int SendData();
  int SendEcho();

  void SetPort(WORD port) { m_nPort = port; }
  WORD GetPort() const { return m_nPort; }
  void SetBaudRate(WORD baudRate) { m_nBaudRate = baudRate; }
  WORD GetBaudRate() const { return m_nBaudRate; }
  int IsOpened() const { return m_bOpened ? 1 : 0; }
  // MS_CTS_ON 0x10, MS_DSR_ON 0x20, MS_RING_ON 0x40, MS_RLSD_ON 0x80; 0 where
  // the device has no modem lines or no port is open.
  DWORD ModemStatus();


  // Set directly by the tool-hub's simulator.
  WORD m_nSOTMark = 0;         // start mark, high byte sent first; 0 = none
  WORD m_nEOTMark = 0x0024;    // end mark ("$")
  BYTE m_nSOTMarkHigh = 0, m_nSOTMarkLow = 0, m_nEOTMarkHigh = 0, m_nEOTMarkLow = 0x24;
  BYTE m_nMarkMode = 3;        // bit 0 keep the start mark, bit 1 keep the end mark; 0 no framing
  void* m_pCallbackContext = nullptr;
  callbackdef_work_progress m_pfnReceive = nullptr;
  callbackdef_serial_log m_pfnLogMsg = nullptr;
  int m_bEchoOnMsgReceived = 1;
  platform::SerialDevice* m_hComm = nullptr;  // the open device
  TCHAR m_szDevice[10] = {};                  // the name opened, at most 9 units
  std::atomic<int> m_bOpened{0};  // a close takes it from 1 to 0 once
  volatile int m_bWriteBusy = 0;
  HANDLE m_hReadEvent = nullptr;   // manual-reset events kept with the port
  HANDLE m_hWriteEvent = nullptr;
  HANDLE m_hReaderThread = nullptr;
  HANDLE m_hWatchThread = nullptr;
  WORD m_nPort = 0;
  WORD m_nBaudRate = 0;            // low 16 bits of the rate given to OpenPort
  BYTE m_nReadMode = 2;            // 4 = polling: no wait for input, a pause each turn
  int m_nModbusValue = 0;
  BYTE m_nModbusMode = 0;          // not 0: incoming chunks are Modbus requests
  BYTE m_WriteQueue[SERIAL_WRITE_QUEUE_SIZE] = {};
  volatile int m_nQueueLength = 0;
  DWORD m_dwLastMsgTime = 0;
  int m_nTimeoutSec = -1;          // watch thread's wait; below 1 infinite
  int m_nPollPause = 10;           // ms of the pause in read mode 4
  CRITICAL_SECTION m_Lock;
  std::mutex m_CloseMutex;  // one close, or one clean-up of the threads, at a time
  HANDLE m_hWakeEvent = nullptr;   // auto-reset: pulsed per message, set on close
  int m_nCmdIndex = 0;
  int m_nCmdCount = 0;
  int m_nTimeoutA = 0;             // SetTimeout's first value, kept
  int m_nTimeoutAms = 0;

 private:
  static DWORD ReaderThreadProc(LPVOID self);
  static DWORD WatchThreadProc(LPVOID self);
  void ReaderLoop();
  void WatchLoop();
  void HandleChunk(const BYTE* bytes, int count);
  void FrameByte(BYTE b);
  void ClearMessage();
  void SendQueue();
  void ReleasePort();     // takes m_CloseMutex
  void ReleaseThreads();  // with m_CloseMutex held

  // The reader thread's framing state, kept for the whole thread.
  BYTE m_Message[SERIAL_MESSAGE_SIZE] = {};
  int m_nMessageLength = 0;
  bool m_bInMessage = false;
  DWORD m_dwReaderThreadId = 0;
  DWORD m_dwWatchThreadId = 0;
  std::atomic<int> m_bWatchWaiting{0};  // the watch thread waits on the wake event
};
