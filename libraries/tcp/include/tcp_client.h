#pragma once
// The messaging client: connects to a CTCPServer, logs in, pings, sends texts
// and channel requests, downloads files, and turns what the server sends into
// state changes and status events for the host (see tcp_base.h). It has no
// thread of its own: its socket's notices arrive through the pump of the
// thread that opened the connection (TCPPumpMessages).
//
// Credentials and the login token travel in clear: the peers speak this
// protocol as it is.
//
// Downloads: RequestServerFile asks for a path relative to the server's
// folder. The chunks go to a temporary file of this download's own in the
// current folder ("test_client.txt.<pid>-<n>.part", made new, never an
// existing file or link, and written through the descriptor that made it,
// never reopened by name), moved over "test_client.txt" when the server ends
// the transfer with every announced byte received. A transfer cut short, one
// that ends with fewer bytes than announced or sends more, leaves
// "test_client.txt" as it was and no temporary file. A completed download is
// then announced through the notice function ("IDS_FILE_DOWNLOADED_
// SUCCESSFULLY"), after the received frames are handled; the default writes
// the text to standard error. Nothing here is modal.
//
// The host's callbacks may close or reopen the connection: handling of the
// message that called them goes no further on a connection they replaced.
// They must not destroy the client: the notice they run in goes on using it.
#include <cstdint>
#include <string>

#include "tcp_api.h"
#include "tcp_base.h"
#include "tcp_file_base.h"
#include "tcp_frame_socket.h"
#include "tcp_records.h"

class CTCPClient;
class CTCPMsgPacket;

extern "C" {
// The end-of-download notice: the callback context and the notice text.
typedef void (*TCPNoticeFunction)(CWnd* context, const char16_t* text);
}

// The client's connection: read notices go to its client.
class TCP_API CTCPClientSocket : public CTCPFrameSocket {
 public:
  explicit CTCPClientSocket(CTCPClient* client) : m_pClient(client) {}
  ~CTCPClientSocket() override = default;

  void OnReceive(int errorCode) override;
  void OnClose(int errorCode) override;

 private:
  friend class CTCPClient;
  void EndNotice();

  CTCPClient* m_pClient;
  int m_nInNotice = 0;
  bool m_bReleased = false;  // the client let go of it inside a notice
};

class TCP_API CTCPClient : public CTCPBase, public CTCPFileBase {
 public:
  static constexpr const char16_t* kDownloadFile = u"test_client.txt";
  static constexpr const char16_t* kDownloadTempSuffix = u".part";
  static constexpr const char16_t* kDownloadNotice = u"IDS_FILE_DOWNLOADED_SUCCESSFULLY";
  // Frames handled per receive notice.
  static constexpr int kFramesPerNotice = 64;

  CTCPClient();
  CTCPClient(const CTCPClient&) = delete;
  CTCPClient& operator=(const CTCPClient&) = delete;
  ~CTCPClient() override;

  // Closes any connection first, then connects (at most 10 s, dispatching
  // nothing): 1, else everything made is released and 0 (no status event).
  int OpenConnection(const char16_t* host, unsigned port);
  // Logs out (MSG_LOGOUT) when connected, then closes with reason 6.
  void CloseConnection();
  void CleanUp();

  int IsConnected() const { return m_pConnection != nullptr; }
  int IsLogined() const { return m_bLogined; }
  void SetLogined(uint32_t id, uint8_t flag) {
    m_nMyId = id;
    m_bLogined = flag;
  }
  // The local address and port of the connection: 1; 0 when not connected.
  int GetIpAndPort(std::u16string& address, unsigned& port) const;

  // Writes the packet's frame: 1; 0 when not connected or the packet has no
  // tag; a write failure closes the connection (reason 9) and gives 0.
  int SendMessageToServer(const CTCPMsgPacket& packet);
  int PingServer();
  int SendLoginInfoToServer(uint32_t code1, uint32_t code2, uint32_t channel, uint32_t recipient,
                            const char16_t* text1, const char16_t* text2, const char16_t* text3, uint8_t flag1);
  int SendTextMsgToServer(uint16_t id, uint32_t channel, uint32_t recipient, const char16_t* text);
  int SendCmdOpenChannel(uint32_t channel, const TCPIdList* ids);
  int RequestServerFile(const char16_t* path);

  // Kept for the host; without effect.
  int PauseDownloading() { return 0; }
  int RestartDownloading() { return 0; }
  int StopDownloading() { return 0; }
  int SetUserInfo(uint16_t id, uint32_t channel, uint32_t recipient, uint32_t code1, uint32_t code2, uint8_t flag1,
                  uint8_t flag2, uint8_t flag3, const char16_t* text1, const char16_t* text2, const char16_t* text3,
                  const char16_t* text4) {
    (void)id, (void)channel, (void)recipient, (void)code1, (void)code2, (void)flag1, (void)flag2, (void)flag3;
    (void)text1, (void)text2, (void)text3, (void)text4;
    return 0;
  }

  // The end-of-download notice; null restores the default (standard error).
  void SetNoticeFunction(TCPNoticeFunction notice) { m_pNotice = notice; }

  const user_info_s& GetUserInfo() const { return m_userInfo; }
  const TCPBuddyMap& GetBuddies() const { return m_buddies; }

  // Internal steps of the receive notice.
  int ProcessPendingRead(int error);
  int TranslateMessage(CTCPMsgPacket& packet);
  void CloseConnection(uint32_t reason);
  // Runs the end notice owed by the last read, if any.
  void RunDueNotice();

 private:
  void ReleaseBuddies();
  void DropDownload();
  void FinishDownload();
  // Makes this download's temporary file (a new name); false when it cannot.
  bool OpenDownloadFile();

  user_info_s m_userInfo{};
  TCPBuddyMap m_buddies;
  uint8_t m_bLogined = 0;
  CTCPClientSocket* m_pConnection = nullptr;
  TCPNoticeFunction m_pNotice = nullptr;
  bool m_bNoticeDue = false;
  std::string m_strDownloadTemp;  // the temporary file of the download under way
};
