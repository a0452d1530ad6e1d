#pragma once
// Serial devices over termios, in the shape the system's serial code needs.
//
// Names: "\\.\COMn" (and "COMn") is looked up in the application profile,
// section "SerialPorts", entry "COMn" (a device path such as "/dev/ttyUSB0");
// without an entry it is the system's serial device /dev/ttyS<n-1>. Any other
// name is the path of the device itself (a pseudo-terminal, a USB adapter).
//
// Open is exclusive: TIOCEXCL keeps other (unprivileged) opens out, and an
// flock on the device keeps out every other open through this layer, root's
// included. Failures set the last error: ERROR_FILE_NOT_FOUND for a missing
// device, ERROR_ACCESS_DENIED for a busy one or one we may not open.
//
// Rates: the standard termios rates go through cfsetspeed, any other through
// the kernel's arbitrary-rate call (termios2 with BOTHER). XON/XOFF map onto
// IXON/IXOFF with VSTART/VSTOP; the XON and XOFF limits of the Windows device
// control block have no termios equivalent: they are kept in the settings
// record and not applied.
//
// Waits: a reader waits in poll() on the device and a wake descriptor
// (eventfd), never in a loop of short sleeps. Interrupt() wakes one wait;
// Cancel() wakes every wait from then on, so a close can never hang behind a
// blocked read or write.
#include <atomic>
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

struct termios;

namespace platform {

// Line settings; parity and stop bits take the Windows codes
// (NOPARITY 0, ODDPARITY 1, EVENPARITY 2, MARKPARITY 3, SPACEPARITY 4;
// ONESTOPBIT 0, ONE5STOPBITS 1, TWOSTOPBITS 2).
struct SerialLineSettings {
  DWORD baudRate = 9600;
  BYTE dataBits = 8;
  BYTE parity = 0;
  BYTE stopBits = 0;
  bool xonXoffIn = false;
  bool xonXoffOut = false;
  WORD xonLimit = 0;   // kept, no termios equivalent
  WORD xoffLimit = 0;  // kept, no termios equivalent
  BYTE xonChar = 0x11;
  BYTE xoffChar = 0x13;
};

#ifndef ERROR_GEN_FAILURE
#define ERROR_GEN_FAILURE 31L  // a device error without a better code
#endif

// Modem status bits in the Windows layout.
#define MS_CTS_ON 0x0010u
#define MS_DSR_ON 0x0020u
#define MS_RING_ON 0x0040u
#define MS_RLSD_ON 0x0080u

class PLATFORM_API SerialDevice {
 public:
  enum class Wait { kReadable, kWoken, kTimedOut, kHangUp, kError };

  SerialDevice();
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  // The device path a port name stands for (UTF-8); empty for an empty name.
  static std::string DevicePath(LPCWSTR name);

  // Opens the device exclusively, non-blocking, raw (no echo, no line
  // editing, no translation), receiver on, modem lines ignored. FALSE with
  // the last error set.
  BOOL Open(LPCWSTR name);
  BOOL IsOpen() const { return fd_ >= 0; }
  // Applies the line settings; FALSE when the device refuses them (not a
  // terminal, a data size or rate it does not take).
  BOOL Configure(const SerialLineSettings& settings);
  // The rate the device runs at, as the kernel reports it (0 on error).
  DWORD BaudRate() const;
  // Writes the raw-mode flags, data bits, parity, stop bits and XON/XOFF of
  // `settings` into `tio` (the rate is not touched); false for codes termios
  // has no form for. A pseudo-terminal keeps only part of this: it always
  // runs with 8 data bits and no parity.
  static bool MakeTermios(const SerialLineSettings& settings, struct termios* tio);
  // Drops what waits in both directions.
  void Purge();
  // Bytes waiting to be read; 0 on error.
  DWORD InputCount() const;
  // Reads what is there, up to `size` bytes, without waiting: the count, 0
  // when nothing is waiting, -1 on error (hang-up included).
  long Read(void* buffer, DWORD size);
  // Writes all bytes, waiting in poll() while the device does not take them.
  // The count written: less than `count` after Cancel() or an error.
  long Write(const void* bytes, DWORD count);
  // Waits up to `milliseconds` (INFINITE for no limit; 0 only looks) for
  // input, an Interrupt() or a Cancel().
  Wait WaitReadable(DWORD milliseconds);
  // Waits for an Interrupt() or Cancel() only (a pause that a close ends).
  Wait Pause(DWORD milliseconds);
  void Interrupt();
  void Cancel();
  bool Cancelled() const { return cancelled_.load(); }
  // MS_* bits from TIOCMGET; 0 where the device has no modem lines.
  DWORD ModemStatus() const;
  // Releases the lock and closes the device (Cancel() first for waiting threads).
  void Close();
  int Descriptor() const { return fd_; }

 private:
  Wait PollFor(int fd, short events, DWORD milliseconds);
  int fd_ = -1;
  int wake_ = -1;    // eventfd of Interrupt(), drained by the waiter
  int cancel_ = -1;  // eventfd of Cancel(), stays readable
  std::atomic<bool> cancelled_{false};
};

}  // namespace platform
