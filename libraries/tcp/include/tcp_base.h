#pragma once
// The common base of the TCP library's client and server: the endpoint's own
// user id and channel, a byte of lock flags kept for the host, and the
// callbacks through which the host takes part.
//
// Every callback is a plain C function, may be null, and gets the callback
// context first. They run on the thread whose pump serves the endpoint's
// sockets, inside the handling of a received message, an accepted
// connection or a send.
//   parse        every message read, before the built-in handling; not 0
//                skips that handling. The last argument is an out value the
//                library does not read.
//   user check   each login at the server (text A null, B and C the login's
//                texts 2 and 3); may complete the record; not 0 accepts.
//                Without it every login is refused.
//   buddy        a user logging out or leaving: fills the buddy map with
//                records allocated with malloc (the server frees them);
//                not 0 when filled.
//   status       the events of the endpoints (kind, code, channel, user,
//                three values, data); its result is not read.
//   socket, file handling: kept for the host; the library calls neither.
// The lock flags are the host's: the library never reads them.
#include <cstdint>

#include "tcp_api.h"
#include "tcp_records.h"

class CWnd;
class CTCPMsgPacket;

extern "C" {
typedef uint8_t (*TCPMsgParseCallback)(CWnd* context, uint16_t id, uint32_t channel, uint32_t sender,
                                       uint32_t recipient, CTCPMsgPacket* packet, uint8_t* payload,
                                       uint32_t length, uint32_t* out);
typedef int (*TCPRunningStatusCallback)(CWnd* context, uint16_t kind, uint32_t code, uint32_t channel,
                                        uint32_t user, int value1, int value2, int value3, const void* data,
                                        uint32_t length);
typedef uint8_t (*TCPUserCheckCallback)(CWnd* context, const char16_t* textA, const char16_t* textB,
                                        const char16_t* textC, user_info_s* user, uint32_t* out);
typedef uint32_t (*TCPUserGetBuddyCallback)(CWnd* context, uint32_t a, uint32_t b, uint32_t userId, uint8_t c,
                                            uint8_t d, TCPChannelMap* channels, TCPGroupMap* groups,
                                            TCPBuddyMap* buddies, uint8_t e, uint32_t* out);
typedef uint8_t (*TCPSocketCallback)(CWnd* context, uint32_t a, uint32_t b, const char16_t* text, uint32_t* out);
typedef uint8_t (*TCPFileHandlingCallback)(CWnd* context, uint16_t id, uint32_t a, uint8_t* data, uint32_t length,
                                           uint32_t* out);
}

class TCP_API CTCPBase {
 public:
  enum : uint8_t { LOCK_CONNECT = 0x01, LOCK_FILE_TRANSFER = 0x02, LOCK_MONITORING = 0x04 };

  CTCPBase() = default;
  CTCPBase(const CTCPBase&) = default;
  CTCPBase& operator=(const CTCPBase&) = default;
  virtual ~CTCPBase();

  uint32_t GetMyId() const { return m_nMyId; }
  void SetMyId(uint32_t id) { m_nMyId = id; }
  uint32_t GetMyChannel() const { return m_nMyChannel; }
  void SetMyChannel(uint32_t channel) { m_nMyChannel = channel; }

  void SetLock(uint8_t flags) { m_nLock = flags; }
  uint8_t IsLocked() const { return m_nLock; }
  uint8_t IsLockedConnect() const { return m_nLock & LOCK_CONNECT; }
  uint8_t IsLockedFileTransfer() const { return m_nLock & LOCK_FILE_TRANSFER; }
  uint8_t IsLockedMonitoring() const { return m_nLock & LOCK_MONITORING; }

  void SetCallbackWndPtr(CWnd* context) { m_pCallbackWnd = context; }
  CWnd* GetCallbackWndPtr() const { return m_pCallbackWnd; }
  void SetUserCheckCallback(TCPUserCheckCallback callback) { m_pUserCheck = callback; }
  void SetMsgParseCallback(TCPMsgParseCallback callback) { m_pMsgParse = callback; }
  void SetRunningStatusCallback(TCPRunningStatusCallback callback) { m_pRunningStatus = callback; }
  void SetUserGetBuddyCallback(TCPUserGetBuddyCallback callback) { m_pUserGetBuddy = callback; }
  void SetFileHandlingCallback(TCPFileHandlingCallback callback) { m_pFileHandling = callback; }
  void SetSocketCallbacks(CWnd* context, TCPSocketCallback socket, TCPUserCheckCallback userCheck,
                          TCPMsgParseCallback parse, TCPRunningStatusCallback status);

  TCPUserCheckCallback GetUserCheckCallback() const { return m_pUserCheck; }
  TCPMsgParseCallback GetMsgParseCallback() const { return m_pMsgParse; }
  TCPRunningStatusCallback GetRunningStatusCallback() const { return m_pRunningStatus; }
  TCPUserGetBuddyCallback GetUserGetBuddyCallback() const { return m_pUserGetBuddy; }
  TCPSocketCallback GetSocketCallback() const { return m_pSocket; }
  TCPFileHandlingCallback GetFileHandlingCallback() const { return m_pFileHandling; }

 protected:
  // The calls of the endpoints: each gives the neutral result (0) when its
  // callback is not set.
  uint8_t CallMsgParse(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, CTCPMsgPacket* packet,
                       uint8_t* payload, uint32_t length) const;
  int ReportStatus(uint16_t kind, uint32_t code, uint32_t channel, uint32_t user, int value1 = 0, int value2 = 0,
                   int value3 = 0, const void* data = nullptr, uint32_t length = 0) const;
  uint8_t CallUserCheck(const char16_t* textA, const char16_t* textB, const char16_t* textC,
                        user_info_s* user) const;
  uint32_t CallUserGetBuddy(uint32_t userId, TCPBuddyMap* buddies) const;

  uint32_t m_nMyId = 0;
  uint32_t m_nMyChannel = 0;
  uint8_t m_nLock = 0;
  TCPUserCheckCallback m_pUserCheck = nullptr;
  TCPUserGetBuddyCallback m_pUserGetBuddy = nullptr;
  TCPSocketCallback m_pSocket = nullptr;
  TCPRunningStatusCallback m_pRunningStatus = nullptr;
  TCPMsgParseCallback m_pMsgParse = nullptr;
  TCPFileHandlingCallback m_pFileHandling = nullptr;
  CWnd* m_pCallbackWnd = nullptr;
};
