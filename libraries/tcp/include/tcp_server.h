#pragma once
// The messaging server: listens on a port, accepts connections, logs users in
// through the host's user check callback and relays their messages (to one
// user, a channel's members, a user's buddies, everybody). Files are served
// from the server's folder (the current folder unless SetFileFolder) to
// logged-in users, by relative path.
//
// Everything runs on the thread that called StartListening: its pump
// (TCPPumpMessages) raises the connections' notices, and every callback runs
// inside them. A callback may call Stop, but must not destroy the server: the
// notice it runs in goes on using the server after the callback returns.
//
// Rules the server holds to:
//   - a connection that has not logged in may only log in, ping or log out;
//   - the id of a login comes from the host's check (user_id is cleared
//     before the callback; 0 left there means a new id); ids are not handed
//     out twice in the server's life;
//   - relayed messages carry the sending connection's user id as sender;
//   - only members of a channel send to it, reopen it with new members or
//     close it; each member added by an open gets MSG_CHANNEL_JOINED;
//   - connections are accepted while logged-in users and pending connections
//     together stay below the maximum; the ones waiting are taken as soon as
//     a place is free;
//   - a connection that has not logged in within the login timeout (30 s,
//     SetLoginTimeout) is dropped, so idle connections cannot hold every
//     place.
// Credentials and login tokens travel in the clear (see tcp_msg_packet.h).
#include <cstdint>
#include <string>

#include "tcp_api.h"
#include "tcp_base.h"
#include "tcp_file_base.h"
#include "tcp_frame_socket.h"
#include "tcp_gelphin.h"
#include "tcp_messages.h"

class CTCPServer;

// The listening connection and each accepted connection of a server.
class TCP_API CTCPServerSocket : public CTCPFrameSocket, public CTCPFileBase {
 public:
  explicit CTCPServerSocket(CTCPServer* server = nullptr);
  ~CTCPServerSocket() override;

  uint32_t GetPendingId() const { return m_nPendingId; }
  void SetPendingId(uint32_t id) { m_nPendingId = id; }
  CTCPServer* GetServer() const { return m_pServer; }
  // The user id of the login on this connection (0 before it).
  uint32_t GetUserId() const { return m_nUserId; }
  void SetUserId(uint32_t id) { m_nUserId = id; }
  // Shuts the send side down, closes and deletes the connection; inside its
  // own notice the deletion waits for the notice to end.
  void Release();
  int IsReleased() const { return m_bReleased ? 1 : 0; }
  void Close() override;

 protected:
  void OnAccept(int errorCode) override;
  void OnReceive(int errorCode) override;
  void OnClose(int errorCode) override;
  void OnDeadline() override;

 private:
  void EndNotice();

  uint32_t m_nPendingId = 0;
  uint32_t m_nUserId = 0;
  CTCPServer* m_pServer;
  int m_nInNotice = 0;
  bool m_bReleased = false;
};

class TCP_API CTCPServer : public CTCPBase {
 public:
  static constexpr uint32_t kDefaultMaxUsers = 100000;
  // Connections the system completes ahead of the accept notices. Winsock
  // programs pass 5; with many clients connecting at once a queue that short
  // makes the system drop handshakes, and the clients wait seconds on resends.
  // The system caps the value at its own maximum (net.core.somaxconn).
  static constexpr int kListenBacklog = 4096;
  // TranslateMessage's result for a connection to drop.
  static constexpr uint32_t kResultDrop = 404;
  // Frames of one connection handled per receive notice.
  static constexpr int kFramesPerNotice = 64;
  // How long an accepted connection may take to log in.
  static constexpr int kDefaultLoginTimeoutMs = 30000;

  CTCPServer();
  CTCPServer(const CTCPServer&) = delete;
  CTCPServer& operator=(const CTCPServer&) = delete;
  ~CTCPServer() override;

  // Listens on the port (0: a free one, see GetPort); 1 when listening, 0 when
  // already listening or on any failure.
  int StartListening(int port);
  void Stop();
  int IsStarted() const { return m_pListen ? 1 : 0; }
  int GetPort() const { return m_nPort; }

  void SetMaxUserCount(uint32_t count) { m_nMaxUsers = count; }
  uint32_t GetMaxUserCount() const { return m_nMaxUsers; }
  uint32_t GetNbUsers() const { return m_users.GetNbUsers(); }
  uint32_t GetNbPending() const { return m_pending.GetNbUsers(); }
  int IsUserOver() const { return m_users.GetNbUsers() >= m_nMaxUsers ? 1 : 0; }
  // A connection not logged in this long after its welcome is dropped like a
  // failed read (MSG_DISCONNECT, reason 10), which frees its place; 0 or
  // less: connections may wait for ever. Applies to connections accepted
  // from then on.
  void SetLoginTimeout(int ms) { m_nLoginTimeoutMs = ms; }
  int GetLoginTimeout() const { return m_nLoginTimeoutMs; }

  // The folder files are served from (absolute or relative to the current
  // folder at request time); empty: the current folder.
  void SetFileFolder(const char16_t* folder) { m_strFolder = folder ? folder : u""; }
  const std::u16string& GetFileFolder() const { return m_strFolder; }

  void DisconnectAllUsers(int notice);
  int DisconnectUser(uint32_t id, int notice) { return DisconnectUser(id, REASON_DISCONNECTED_BY_HOST, notice); }
  void PingAllUsers();
  int PingUser(uint32_t id);

  int SendMessageTo(CTCPServerSocket* connection, const CTCPMsgPacket& packet);
  int SendMessageToUser(uint32_t id, const CTCPMsgPacket& packet);
  int SendMessageToAllUsers(const CTCPMsgPacket& packet, TCPIdList* delivered, uint32_t* failures);
  int SendMessageToAllUsersExceptFor(uint32_t id, const CTCPMsgPacket& packet, TCPIdList* delivered,
                                     uint32_t* failures);
  int SendMessageToAllUsersExceptFor(const TCPIdSet& ids, const CTCPMsgPacket& packet, TCPIdList* delivered,
                                     uint32_t* failures);
  int SendMessageToSomeUsers(const TCPIdSet& ids, const CTCPMsgPacket& packet, TCPIdList* delivered,
                             uint32_t* failures);
  int SendMessageToAllChannelUsers(uint32_t channel, uint32_t except, const CTCPMsgPacket& packet,
                                   TCPIdList* delivered, uint32_t* failures);
  uint32_t SendMessageToAllBuddy(uint32_t userId, const CTCPMsgPacket& packet);
  int SendNotifyForFailedUsers(TCPIdList* ids, int clear);

  TCPUserList* GetChannelUsers(uint32_t id) const { return m_users.GetChannelUsers(id); }
  int RemoveChannel(uint32_t id) { return m_users.RemoveChannel(id); }
  TCPUser_s* GetUserPtrFromId(uint32_t id) const { return m_users.GetUserPtrFromId(id); }
  TCPUser_s* GetUserPtrFromSocket(const CTCPServerSocket* c) const { return m_users.GetUserPtrFromSocket(c); }
  TCPUserMap* GetUsersPtr() const { return m_users.GetUsersPtr(); }
  void GetUserIds(std::map<uint32_t, uint32_t>*) const {}
  CTCPGelphin& GetUserRegistry() { return m_users; }
  CTCPGelphin& GetPendingRegistry() { return m_pending; }

  // ---- steps called from the connections' notices ----
  void ProcessPendingAccept(int error);
  int ProcessPendingRead(CTCPServerSocket* connection, int error);
  uint32_t TranslateMessage(CTCPServerSocket* connection, CTCPMsgPacket& packet, uint32_t* result);
  uint32_t TranslateMessage(uint32_t, CTCPMsgPacket&, CTCPServerSocket*, uint32_t*) { return 1; }
  // A connection whose peer closed: dropped like a failed read.
  void ProcessClose(CTCPServerSocket* connection);
  // A connection's login deadline passed: dropped when still not logged in.
  void ProcessLoginTimeout(CTCPServerSocket* connection);
  // Takes connections left waiting at the limit once there is room.
  void ResumeAcceptingAfterNotice();

 private:
  int DisconnectUser(uint32_t id, uint32_t reason, int notice);
  // The server was stopped or the connection released (from a host callback).
  bool Stopped(const CTCPServerSocket* connection) const;
  // The id under which the connection is registered in the user or the
  // pending registry, 0 when it is not (looked up by id, not by scanning).
  uint32_t UserIdOf(const CTCPServerSocket* connection) const;
  uint32_t PendingIdOf(const CTCPServerSocket* connection) const;
  void DropConnection(CTCPServerSocket* connection, uint32_t reason);
  void ReportFailed(const TCPIdList& failed, uint32_t channel);
  void ResumeAccepting();
  uint32_t Login(CTCPServerSocket* connection, CTCPMsgPacket& packet, uint32_t* result);
  uint32_t OpenChannel(uint32_t requester, CTCPMsgPacket& packet);
  // To the connection's user (removed when the write fails) or, before the
  // login, to the connection.
  int Reply(CTCPServerSocket* connection, const CTCPMsgPacket& packet);
  void ServeFileRequest(CTCPServerSocket* connection, const CTCPMsgPacket& packet);
  void ServeFileNext(CTCPServerSocket* connection);
  // The path inside the file folder, empty when the request may not be served.
  std::u16string ResolvePath(const CTCPMsgPacket& packet) const;

  uint32_t m_nMaxUsers = kDefaultMaxUsers;
  int m_nLoginTimeoutMs = kDefaultLoginTimeoutMs;
  int m_nPort = -1;
  CTCPGelphin m_users;
  CTCPGelphin m_pending;
  CTCPServerSocket* m_pListen = nullptr;
  bool m_bAcceptWaiting = false;
  std::u16string m_strFolder;
};
