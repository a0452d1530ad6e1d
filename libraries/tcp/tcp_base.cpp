// The endpoint base: own id and channel, lock flags and the host's callbacks.
#include "tcp_base.h"

CTCPBase::~CTCPBase() = default;

void CTCPBase::SetSocketCallbacks(CWnd* context, TCPSocketCallback socket, TCPUserCheckCallback userCheck,
                                  TCPMsgParseCallback parse, TCPRunningStatusCallback status) {
  m_pCallbackWnd = context;
  m_pSocket = socket;
  m_pUserCheck = userCheck;
  m_pMsgParse = parse;
  m_pRunningStatus = status;
}

uint8_t CTCPBase::CallMsgParse(uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient,
                               CTCPMsgPacket* packet, uint8_t* payload, uint32_t length) const {
  if (!m_pMsgParse) return 0;
  uint32_t out = 0;
  return m_pMsgParse(m_pCallbackWnd, id, channel, sender, recipient, packet, payload, length, &out);
}

int CTCPBase::ReportStatus(uint16_t kind, uint32_t code, uint32_t channel, uint32_t user, int value1, int value2,
                           int value3, const void* data, uint32_t length) const {
  if (!m_pRunningStatus) return 0;
  m_pRunningStatus(m_pCallbackWnd, kind, code, channel, user, value1, value2, value3, data, length);
  return 1;
}

uint8_t CTCPBase::CallUserCheck(const char16_t* textA, const char16_t* textB, const char16_t* textC,
                                user_info_s* user) const {
  if (!m_pUserCheck) return 0;
  uint32_t out = 0;
  return m_pUserCheck(m_pCallbackWnd, textA, textB, textC, user, &out);
}

uint32_t CTCPBase::CallUserGetBuddy(uint32_t userId, TCPBuddyMap* buddies) const {
  if (!m_pUserGetBuddy) return 0;
  uint32_t out = 0;
  return m_pUserGetBuddy(m_pCallbackWnd, 0, 0, userId, 0, 0, nullptr, nullptr, buddies, 1, &out);
}
