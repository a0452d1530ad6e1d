// The messaging client: connection, login, pings, texts, channels, downloads.
#include "tcp_client.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "tcp_messages.h"
#include "tcp_msg_packet.h"

namespace {

std::string Narrow(const char16_t* text) { return platform::WideToUtf8(text ? std::u16string_view(text) : u""); }

}  // namespace

// ---- CTCPClientSocket

void CTCPClientSocket::EndNotice() {
  --m_nInNotice;
  if (m_bReleased && !m_nInNotice) delete this;
}

void CTCPClientSocket::OnReceive(int errorCode) {
  CTCPClient* client = m_pClient;
  if (!client || m_bReleased) return;
  ++m_nInNotice;
  AsyncSelect(FD_ALL_EVENTS & ~FD_READ);
  const int ok = client->ProcessPendingRead(errorCode);
  std::u16string address;
  unsigned port = 0;
  if (ok && !m_bReleased && GetSockName(address, port)) AsyncSelect(FD_ALL_EVENTS);
  EndNotice();
  // The end of a download is announced once the frames are handled.
  client->RunDueNotice();
}

void CTCPClientSocket::OnClose(int) {
  CTCPClient* client = m_pClient;
  if (!client || m_bReleased) return;
  ++m_nInNotice;
  // The server went away without a notice (or inside a frame).
  client->CloseConnection(REASON_READ_FAILED);
  EndNotice();
}

// ---- CTCPClient: lifecycle

CTCPClient::CTCPClient() = default;

CTCPClient::~CTCPClient() {
  CloseConnection();
  CleanUp();
  ReleaseBuddies();
  CTCPMsgPacket::FreeUserInfoPtr(&m_userInfo);
}

int CTCPClient::OpenConnection(const char16_t* host, unsigned port) {
  CloseConnection();
  if (!host || !*host || port == 0 || port > 65535 || !AfxSocketInit()) return 0;
  auto* socket = new (std::nothrow) CTCPClientSocket(this);
  if (!socket) return 0;
  m_pConnection = socket;
  if (!socket->Create(0, SOCK_STREAM, FD_ALL_EVENTS) || !socket->Connect(host, port)) {
    CleanUp();
    return 0;
  }
  return 1;
}

void CTCPClient::CloseConnection() {
  if (m_pConnection) {
    CTCPMsgPacket logout(MSG_LOGOUT, m_nMyChannel, m_nMyId, 0);
    SendMessageToServer(logout);
  }
  CloseConnection(REASON_LOGOUT);
}

void CTCPClient::CloseConnection(uint32_t reason) {
  const bool existed = m_pConnection != nullptr;
  CleanUp();
  if (existed) ReportStatus(STATUS_CONNECTION, reason, 0, 0);
}

void CTCPClient::CleanUp() {
  DropDownload();
  if (CTCPClientSocket* socket = m_pConnection) {
    m_pConnection = nullptr;
    socket->m_pClient = nullptr;
    socket->ReleaseArchives();
    socket->Close();
    if (socket->m_nInNotice)
      socket->m_bReleased = true;  // deleted when its notice ends
    else
      delete socket;
  }
  ReleaseBuddies();
  m_bLogined = 0;
  m_nMyId = 0;
}

void CTCPClient::ReleaseBuddies() {
  CTCPMsgPacket::FreeBuddyList(&m_buddies);
  m_buddies.clear();
}

int CTCPClient::GetIpAndPort(std::u16string& address, unsigned& port) const {
  if (!m_pConnection) return 0;
  return m_pConnection->GetSockName(address, port) ? 1 : 0;
}

// ---- sending

int CTCPClient::SendMessageToServer(const CTCPMsgPacket& packet) {
  if (!m_pConnection || !packet.GetTag()) return 0;
  if (m_pConnection->WriteFrame(packet)) return 1;
  CloseConnection(REASON_SEND_FAILED);
  return 0;
}

int CTCPClient::PingServer() {
  CTCPMsgPacket ping;
  if (!ping.addTag32(MSG_PING, 0, GetTickCount(), 0, 0)) return 0;
  return SendMessageToServer(ping);
}

int CTCPClient::SendLoginInfoToServer(uint32_t code1, uint32_t code2, uint32_t channel, uint32_t recipient,
                                      const char16_t* text1, const char16_t* text2, const char16_t* text3,
                                      uint8_t flag1) {
  CTCPMsgPacket login;
  if (!login.SetUserInfo(MSG_LOGIN, channel, m_nMyId, recipient, code1, code2, 0, flag1, 0, 0, text1, text2, text3,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
    return 0;
  SendMessageToServer(login);
  return 1;
}

int CTCPClient::SendTextMsgToServer(uint16_t id, uint32_t channel, uint32_t recipient, const char16_t* text) {
  if (!text) return 0;
  CTCPMsgPacket message;
  if (!message.AllocTextMsgPkgW(id, channel, m_nMyId, recipient, text)) return 0;
  return SendMessageToServer(message);
}

int CTCPClient::SendCmdOpenChannel(uint32_t channel, const TCPIdList* ids) {
  CTCPMsgPacket open;
  TCPIdList none;
  open.AllocOpenChannelPkg(channel, m_nMyId, ids ? ids : &none);
  return SendMessageToServer(open);
}

int CTCPClient::RequestServerFile(const char16_t* path) {
  if (!path) return 0;
  CTCPMsgPacket request;
  if (!request.AllocTextMsgPkgW(MSG_FILE_REQUEST, m_nMyChannel, m_nMyId, 0, path)) return 0;
  return SendMessageToServer(request);
}

// ---- receiving

int CTCPClient::ProcessPendingRead(int error) {
  CTCPClientSocket* socket = m_pConnection;
  if (!socket) return 0;
  if (error) {
    CloseConnection(REASON_READ_FAILED);
    return 0;
  }
  // At most kFramesPerNotice frames per notice; the rest raise the next one
  // (OnReceive switches reading back on), so other sockets of the thread are
  // served meanwhile.
  int handled = 0;
  do {
    CTCPMsgPacket packet;
    if (!socket->ReadFrame(packet)) {
      CloseConnection(REASON_READ_FAILED);
      return 0;
    }
    TranslateMessage(packet);
    if (m_pConnection != socket) return 0;  // closed while handling
  } while (++handled < kFramesPerNotice && socket->HasWholeFrame());
  return 1;
}

int CTCPClient::TranslateMessage(CTCPMsgPacket& packet) {
  const uint16_t id = packet.GetId();
  const uint32_t channel = packet.GetChannel();
  const uint32_t sender = packet.GetSenderID();
  if (CallMsgParse(id, channel, sender, packet.GetRecipientID(), &packet, packet.GetBuffer(),
                   packet.GetBufferLength()))
    return 1;
  // The parse callback may have rebuilt the packet: its payload is read now.
  if (!packet.GetTag()) return 0;
  uint8_t* payload = packet.GetBuffer();
  const uint32_t length = packet.GetBufferLength();
  // The connection the message came on; a status callback may close it or
  // open another, and what follows the callback is for this one only.
  CTCPClientSocket* const socket = m_pConnection;

  switch (id) {
    case MSG_RESULT_CODE: {
      result_info_s result{};
      if (!CTCPMsgPacket::ParseResultCode(payload, length, &result)) return 1;
      const uint16_t request = result.request;
      const uint32_t code = result.code;
      if (code == 0 || code == 7 || code == 10) {
        if (request == MSG_LOGIN || request == MSG_LOGIN_CLOSED) {
          CleanUp();
          ReportStatus(MSG_LOGIN_CLOSED, 0, channel, sender);
          return 1;
        }
        if (request == MSG_OPEN_CHANNEL) {
          ReportStatus(MSG_OPEN_CHANNEL, code, channel, sender);
          return 1;
        }
      }
      ReportStatus(request, code, channel, sender, 0, 0, 0, &m_userInfo, sizeof(m_userInfo));
      return 1;
    }
    case MSG_SERVER_CLOSING:
      CloseConnection(REASON_SERVER_CLOSING);
      return 1;
    case MSG_PING:
      ReportStatus(STATUS_CONNECTION, MSG_PING, channel, sender,
                   static_cast<int>(GetTickCount() - packet.GetTagValueU32()));
      return 1;
    case MSG_SERVER_PING:
      ReportStatus(STATUS_CONNECTION, MSG_SERVER_PING, channel, sender);
      if (m_pConnection == socket) SendMessageToServer(packet);
      return 1;
    case MSG_LOGOUT:
    case MSG_LEAVE:
      ReportStatus(id, 0, channel, sender);
      return 1;
    case MSG_DISCONNECT:
      CloseConnection(REASON_DISCONNECTED);
      return 1;
    case MSG_WELCOME:
    case MSG_USER_NAMES_LIST:
    case MSG_CHANNEL_MESSAGE:
    case MSG_USERS_LIST:
    case MSG_TEXT:
      return 1;
    case MSG_LOGIN_REPLY: {
      if (!length) return 1;
      user_info_s reply{};
      if (!CTCPMsgPacket::ParseUserInfo(payload, length, &reply)) return 1;  // a cut reply logs nobody in
      CTCPMsgPacket::FreeUserInfoPtr(&m_userInfo);
      m_userInfo = reply;
      SetLogined(m_userInfo.user_id, 1);
      ReportStatus(MSG_LOGIN_REPLY, 0, channel, 0, 0, 0, 0, &m_userInfo, sizeof(m_userInfo));
      return 1;
    }
    case MSG_DUPLICATE_LOGIN:
      CleanUp();
      ReportStatus(MSG_DUPLICATE_LOGIN, 0, channel, 0);
      return 1;
    case MSG_LOGIN_CLOSED:
      ReportStatus(MSG_LOGIN_CLOSED, 0, channel, sender, 0, 0, 0, &m_userInfo, sizeof(m_userInfo));
      if (m_pConnection && m_pConnection == socket) CleanUp();
      return 1;
    case MSG_BUDDY_LIST:
      ReleaseBuddies();
      CTCPMsgPacket::ParseBuddyList(payload, length, &m_buddies);
      return 1;
    case MSG_CHANNEL_JOINED:
      m_nMyChannel = channel;
      ReportStatus(MSG_CHANNEL_JOINED, 0, channel, 0);
      return 1;
    case MSG_CHANNEL_CLOSED:
      ReportStatus(MSG_CHANNEL_CLOSED, 0, channel, 0);
      m_nMyChannel = 0;
      return 1;
    case MSG_FILE_SIZE: {
      DropDownload();
      m_nRecvBytes = 0;
      m_nFileSize = length == 4 ? packet.GetTagValueU32() : 0;
      ReportStatus(MSG_FILE_SIZE, 0, channel, 0, 0, static_cast<int>(m_nFileSize));
      if (m_nFileSize && m_pConnection == socket && OpenDownloadFile()) {
        CTCPMsgPacket next(MSG_FILE_NEXT, m_nMyChannel, m_nMyId, sender);
        SendMessageToServer(next);
      }
      return 1;
    }
    case MSG_FILE_DATA: {
      // Bytes past the announced size make the download wrong whatever follows.
      const uint32_t received = static_cast<uint32_t>(m_nRecvBytes);
      if (IsRecvFileOpened() && length <= m_nFileSize - received && WriteBufferToRecvFile(payload, length)) {
        m_nRecvBytes = static_cast<int32_t>(received + length);
        ReportStatus(MSG_FILE_SIZE, 0, channel, 0, m_nRecvBytes, static_cast<int>(m_nFileSize));
        if (m_pConnection != socket) return 1;
        CTCPMsgPacket next(MSG_FILE_NEXT, m_nMyChannel, m_nMyId, sender);
        SendMessageToServer(next);
      } else {
        DropDownload();  // a failed write leaves no half file behind
        ReportStatus(STATUS_FILE_NOT_OPEN, 0, channel, 0, m_nRecvBytes, static_cast<int>(m_nFileSize));
      }
      return 1;
    }
    case MSG_FILE_END:
      FinishDownload();
      return 1;
    default:
      return 0;
  }
}

// ---- downloads

bool CTCPClient::OpenDownloadFile() {
  DropDownload();
  // A name of this download's own, made new: two clients of a process (or
  // two processes) downloading at once never share a file, and a file or
  // link already there is never written through. The chunks go through the
  // descriptor that made it: the name is not opened again, so nothing put
  // in its place meanwhile is followed.
  static std::atomic<unsigned> serial{0};
  const std::string base = Narrow(kDownloadFile) + "." + std::to_string(getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = base + std::to_string(serial++) + Narrow(kDownloadTempSuffix);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    m_strDownloadTemp = name;
    if (AdoptRecvFile(fd)) return true;
    close(fd);
    std::remove(name.c_str());
    m_strDownloadTemp.clear();
    return false;
  }
  return false;
}

void CTCPClient::DropDownload() {
  if (IsRecvFileOpened()) CloseRecvFile();
  if (m_strDownloadTemp.empty()) return;
  std::remove(m_strDownloadTemp.c_str());
  m_strDownloadTemp.clear();
}

void CTCPClient::FinishDownload() {
  if (!IsRecvFileOpened()) return;
  // Fewer bytes than announced: the server's copy could not be read whole.
  if (static_cast<uint32_t>(m_nRecvBytes) != m_nFileSize) {
    DropDownload();
    return;
  }
  CloseRecvFile();
  const std::string temp = m_strDownloadTemp;
  m_strDownloadTemp.clear();
  if (std::rename(temp.c_str(), Narrow(kDownloadFile).c_str()) != 0) {
    std::remove(temp.c_str());
    return;
  }
  m_bNoticeDue = true;
}

void CTCPClient::RunDueNotice() {
  if (!m_bNoticeDue) return;
  m_bNoticeDue = false;
  if (m_pNotice) {
    m_pNotice(m_pCallbackWnd, kDownloadNotice);
    return;
  }
  std::fprintf(stderr, "%s\n", Narrow(kDownloadNotice).c_str());
}
