// The messaging server: accepting, login, relaying, channels, pings and files.
#include "tcp_server.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "tcp_msg_packet.h"
#include "tcp_text.h"

namespace {

// From the system's secure source; false when it cannot give any.
bool RandomU32(uint32_t* value) {
  // getrandom may hand over fewer bytes than asked for, or be cut short by a signal (EINTR). The
  // loop therefore goes on from `got` until all four bytes are filled, and gives up only on
  // another error.
  uint8_t* p = reinterpret_cast<uint8_t*>(value);
  size_t got = 0;
  while (got < sizeof(*value)) {
    const ssize_t n = getrandom(p + got, sizeof(*value) - got, 0);
    if (n > 0)
      got += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      return false;
  }
  return true;
}

// A number below `bound` without modulo bias.
bool RandomBelow(uint32_t bound, uint32_t* value) {
  // `bound` must not be 0, as it divides. For 1000 the remainder is 295, so `limit` is 4294967000,
  // a whole multiple of 1000. Draws from there up are thrown away and repeated, which leaves each
  // remainder equally likely.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  do
    if (!RandomU32(value)) return false;
  while (*value >= limit);
  *value %= bound;
  return true;
}

// "%03x%03x%03d" of a number below 1000, a 32-bit number and a number below
// 1000; null when no secure random numbers can be had.
char16_t* MakeToken() {
  // The numbers 10, 255 and 7 give "00a0ff007". The longest result has 3 + 8 + 3 = 14 characters,
  // well within `text`. The caller owns the token and releases it with std::free.
  uint32_t a, b, c;
  if (!RandomBelow(1000, &a) || !RandomU32(&b) || !RandomBelow(1000, &c)) return nullptr;
  char text[32];
  const int n = std::snprintf(text, sizeof(text), "%03x%03x%03d", a, b, c);
  // calloc zeroes the extra unit, so the copy below needs no terminator of its own.
  auto* token = static_cast<char16_t*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(char16_t)));
  if (!token) return nullptr;
  for (int i = 0; i < n; ++i) token[i] = static_cast<char16_t>(text[i]);
  return token;
}

// Resolves links and dot pieces through the file system. The path has to exist: for a missing one
// the result is empty, which ResolvePath relies on to refuse it.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string result(real);
  std::free(real);
  return result;
}

// A packet that could not be built goes to nobody and fails nobody.
int NotBuilt(uint32_t* failures) {
  if (failures) *failures = 0;
  return 0;
}

}  // namespace

// ---- CTCPServerSocket

CTCPServerSocket::CTCPServerSocket(CTCPServer* server) : m_pServer(server) {}

CTCPServerSocket::~CTCPServerSocket() = default;

// The file being sent belongs to the connection, so it goes whenever the socket does.
void CTCPServerSocket::Close() {
  CloseSendFile();
  CTCPFrameSocket::Close();
}

// Ends the connection and the object with it. Outside a notice the object is deleted here and the
// caller's pointer is dead on return. Inside one, the deletion waits for EndNotice, because the
// handler up the stack still uses `this`. A second call does nothing.
void CTCPServerSocket::Release() {
  if (m_bReleased) return;
  m_bReleased = true;
  if (m_hSocket != INVALID_SOCKET) {
    ShutDown(sends);
    Close();
  }
  CloseSendFile();
  if (!m_nInNotice) delete this;
}

// Counterpart of the ++m_nInNotice in each handler, and the last thing a handler may do, since
// `this` may be gone afterwards. With nested notices only the outermost one deletes.
void CTCPServerSocket::EndNotice() {
  --m_nInNotice;
  // Copied out first: after `delete this` the member can no longer be read.
  CTCPServer* server = m_pServer;
  const bool release = m_bReleased && !m_nInNotice;
  if (release) delete this;
  if (server) server->ResumeAcceptingAfterNotice();
}

void CTCPServerSocket::OnAccept(int errorCode) {
  if (!m_pServer || m_bReleased) return;
  ++m_nInNotice;
  m_pServer->ProcessPendingAccept(errorCode);
  EndNotice();
}

void CTCPServerSocket::OnReceive(int errorCode) {
  if (!m_pServer || m_bReleased) return;
  ++m_nInNotice;
  // Reading notices are off while the frames are handled, so none arrives for input that is
  // already being worked on.
  AsyncSelect(FD_ALL_EVENTS & ~FD_READ);
  const int ok = m_pServer->ProcessPendingRead(this, errorCode);
  // Still open: reading notices come again.
  if (ok && !m_bReleased && m_hSocket != INVALID_SOCKET) AsyncSelect(FD_ALL_EVENTS);
  EndNotice();
}

// The error code is ignored: with or without one, the connection is dropped.
void CTCPServerSocket::OnClose(int) {
  if (!m_pServer || m_bReleased) return;
  ++m_nInNotice;
  m_pServer->ProcessClose(this);
  EndNotice();
}

// The deadline is set on accepting and taken off by a login, so it ends connections that never log
// in.
void CTCPServerSocket::OnDeadline() {
  if (!m_pServer || m_bReleased) return;
  ++m_nInNotice;
  m_pServer->ProcessLoginTimeout(this);
  EndNotice();
}

// ---- CTCPServer: lifecycle

CTCPServer::CTCPServer() = default;

// Stop may already have been called by the host; a second run finds empty lists and no listening
// socket.
CTCPServer::~CTCPServer() { Stop(); }

// Returns 0 when already listening, for a port outside 0 to 65535, or when the socket cannot be
// set up. Port 0 lets the system choose, which is why m_nPort is read back from the socket.
int CTCPServer::StartListening(int port) {
  if (m_pListen || port < 0 || port > 65535 || !AfxSocketInit()) return 0;
  auto* listen = new (std::nothrow) CTCPServerSocket(this);
  if (!listen) return 0;
  if (!listen->Create(static_cast<unsigned>(port), SOCK_STREAM, FD_ALL_EVENTS) || !listen->Listen(kListenBacklog)) {
    delete listen;
    return 0;
  }
  // Set only once listening works. Other methods take a null m_pListen to mean that the server is
  // stopped.
  m_pListen = listen;
  m_nPort = static_cast<int>(listen->GetPort());
  m_bAcceptWaiting = false;
  return 1;
}

// Logged-in users are told and removed first; connections still waiting to log in get no closing
// message.
void CTCPServer::Stop() {
  DisconnectAllUsers(1);
  if (m_pListen) {
    CTCPServerSocket* listen = m_pListen;
    // Cleared before the release, so that Stopped and ResumeAccepting no longer see a listening
    // socket.
    m_pListen = nullptr;
    listen->Release();
  }
  m_nPort = -1;
  m_bAcceptWaiting = false;
  m_users.Clear();
  m_pending.Clear();
}

// ---- accepting

void CTCPServer::ProcessPendingAccept(int error) {
  if (!m_pListen || error) return;
  // Connections not yet logged in take up places too. With a maximum of 100, 97 users and 3
  // pending connections fill the server, and the next caller stays in the system's backlog.
  if (m_users.GetNbUsers() + m_pending.GetNbUsers() >= m_nMaxUsers) {
    // Left waiting; taken when a place is free (ResumeAccepting).
    m_bAcceptWaiting = true;
    return;
  }
  auto* connection = new (std::nothrow) CTCPServerSocket(this);
  if (!connection) return;
  if (!m_pListen->Accept(*connection)) {
    delete connection;
    return;
  }
  // Until this succeeds the connection is in no list and has to be ended by hand. Afterwards it is
  // ended by removing its entry from m_pending.
  const uint32_t id = m_pending.AddUser(connection);
  if (!id) {
    connection->Release();
    return;
  }
  // PendingIdOf needs both halves: the id on the connection and the record pointing back to it.
  connection->SetPendingId(id);
  CTCPMsgPacket welcome(MSG_WELCOME, 0, m_nMyId, id);
  if (!connection->WriteFrame(welcome)) {
    m_pending.RemoveUser(id);
    return;
  }
  // A limit of 0 or less lets a connection wait for its login without end.
  if (m_nLoginTimeoutMs > 0) connection->SetDeadline(m_nLoginTimeoutMs);
}

// Called wherever a place may have come free. It does nothing unless an accept was left waiting,
// and checks the limit again because the place may already be taken.
void CTCPServer::ResumeAccepting() {
  if (!m_bAcceptWaiting || !m_pListen) return;
  if (m_users.GetNbUsers() + m_pending.GetNbUsers() >= m_nMaxUsers) return;
  m_bAcceptWaiting = false;
  m_pListen->AsyncSelect(FD_ALL_EVENTS);
}

void CTCPServer::ResumeAcceptingAfterNotice() { ResumeAccepting(); }

// Asked after a host callback, which may have stopped the server or dropped the connection. The
// connection must still exist, which holds within its own notice because Release then puts off the
// deletion.
bool CTCPServer::Stopped(const CTCPServerSocket* connection) const {
  return !m_pListen || !connection || connection->IsReleased();
}

// The id kept on a connection is not enough, as it may be out of date. If a second login takes
// over id 7, the older connection still carries 7, but record 7 no longer points to it, so the
// result is 0 and it cannot act as that user.
uint32_t CTCPServer::UserIdOf(const CTCPServerSocket* connection) const {
  const uint32_t id = connection ? connection->GetUserId() : 0;
  const TCPUser_s* record = id ? m_users.GetUserPtrFromId(id) : nullptr;
  return record && record->connection == connection ? id : 0;
}

// The same two-way check as in UserIdOf, for connections that have not logged in.
uint32_t CTCPServer::PendingIdOf(const CTCPServerSocket* connection) const {
  const uint32_t id = connection ? connection->GetPendingId() : 0;
  const TCPUser_s* record = id ? m_pending.GetUserPtrFromId(id) : nullptr;
  return record && record->connection == connection ? id : 0;
}

// ---- reading

int CTCPServer::ProcessPendingRead(CTCPServerSocket* connection, int error) {
  if (!connection) return 0;
  if (error) {
    DropConnection(connection, REASON_READ_FAILED);
    return 0;
  }
  // At most kFramesPerNotice frames per notice: the rest stay whole in the
  // socket's input, and switching reading back on (OnReceive) raises the next
  // notice for them; the socket layer serves the other connections after 64
  // notices of one, so a flooding peer holds nobody up for long.
  int handled = 0;
  // One packet for all the frames: each loads into the block of the one before.
  CTCPMsgPacket packet;
  // The first frame is read on the strength of the notice; further ones only when they have
  // arrived whole. A failed read ends the connection.
  do {
    if (!CTCPGelphin::ReadMessage(connection, packet)) {
      DropConnection(connection, REASON_READ_FAILED);
      return 0;
    }
    // The return value of TranslateMessage is not looked at here: an ignored message leaves the
    // connection open, and only kResultDrop ends it.
    uint32_t result = 0;
    TranslateMessage(connection, packet, &result);
    // Comes before the drop test, because a logout or a host callback may have released the
    // connection already. The object itself lasts until EndNotice.
    if (connection->IsReleased()) return 0;
    if (result == kResultDrop) {
      DropConnection(connection, REASON_READ_FAILED);
      return 0;
    }
  } while (++handled < kFramesPerNotice && connection->HasWholeFrame());
  return 1;
}

void CTCPServer::ProcessClose(CTCPServerSocket* connection) {
  if (connection && !connection->IsReleased()) DropConnection(connection, REASON_READ_FAILED);
}

// A deadline that fires after the login has gone through does nothing.
void CTCPServer::ProcessLoginTimeout(CTCPServerSocket* connection) {
  if (connection && !connection->IsReleased() && !UserIdOf(connection) && PendingIdOf(connection))
    DropConnection(connection, REASON_READ_FAILED);
}

void CTCPServer::DropConnection(CTCPServerSocket* connection, uint32_t reason) {
  const uint32_t userId = UserIdOf(connection);
  const uint32_t pendingId = userId ? 0 : PendingIdOf(connection);
  // A connection that is in neither list is still reported under the pending id it was given at
  // first.
  const uint32_t id = userId ? userId : pendingId ? pendingId : connection->GetPendingId();
  CTCPMsgPacket bye(MSG_DISCONNECT, 0, m_nMyId, id);
  // Written before the removal, while the socket is still open. The result does not matter, as the
  // connection ends either way.
  connection->WriteFrame(bye);
  if (userId)
    m_users.RemoveUser(userId);
  else if (pendingId)
    m_pending.RemoveUser(pendingId);
  else
    connection->Release();
  // Reported after the removal, so the host's callback finds the user already gone.
  ReportStatus(STATUS_CONNECTION, reason, 0, id);
  ResumeAccepting();
}

// ---- messages

uint32_t CTCPServer::TranslateMessage(CTCPServerSocket* connection, CTCPMsgPacket& packet, uint32_t* result) {
  if (result) *result = 0;
  tag_data_s* tag = packet.GetTag();
  if (!connection || !tag) return 0;
  // The header is copied because the host's callback may rebuild the packet and leave `tag`
  // pointing at old memory. The decisions below use these copies, as the fields stood before the
  // callback.
  const uint16_t id = tag->id;
  const uint32_t channel = tag->channel, sender = tag->sender, recipient = tag->recipient;
  if (const uint8_t handled = CallMsgParse(id, channel, sender, recipient, &packet, tag->payload, tag->length))
    return handled;
  // The parse callback may have rebuilt the packet.
  tag = packet.GetTag();
  if (!tag) return 0;

  // Looked up after the callback, which may have changed who is logged in. A user may name as
  // sender only 0 or the own id: user 7 sending as 9 is ignored without being dropped.
  const uint32_t userId = UserIdOf(connection);
  if (!userId) {
    // Not logged in: only a login, a ping or a logout.
    if (id != MSG_LOGIN && id != MSG_LOGIN_ALT && id != MSG_PING && id != MSG_LOGOUT) return 0;
  } else if (sender != 0 && sender != userId) {
    return 0;
  }

  switch (id) {
    case MSG_PING:
      // Goes straight to the connection, because a ping is allowed before there is a user id.
      SendMessageTo(connection, packet);
      return 1;
    case MSG_SERVER_PING:
      // The packet carries the tick count put in by PingAllUsers or PingUser, so the difference is
      // the round trip in milliseconds. Unsigned subtraction survives the wrap of the counter:
      // sent at 0xFFFFFFF0 and back at 0x10 gives 32.
      ReportStatus(MSG_SERVER_PING, 0, channel, sender,
                   static_cast<int>(GetTickCount() - packet.GetTagValueU32()));
      return 1;
    case MSG_LOGOUT:
      // Nobody knows of a connection that has not logged in, so it goes without notice or status.
      // For a user, a logout is handled like a leave.
      if (const uint32_t pendingId = PendingIdOf(connection)) {
        m_pending.RemoveUser(pendingId);
        return 1;
      }
      [[fallthrough]];
    case MSG_LEAVE: {
      // Buddies and host are told while the user is still registered; the removal comes last.
      CTCPMsgPacket notice(id, channel, userId, recipient);
      SendMessageToAllBuddy(userId, notice);
      ReportStatus(id, 0, channel, userId);
      m_users.RemoveUser(userId);
      return 1;
    }
    case MSG_LOGIN:
    case MSG_LOGIN_ALT:
      return Login(connection, packet, result);
    case MSG_OPEN_CHANNEL:
      return OpenChannel(userId, packet);
    case MSG_CLOSE_CHANNEL: {
      // Only a member may close a channel. The others are told before RemoveChannel, since sending
      // needs the member list.
      TCPUserList* members = m_users.GetChannelUsers(channel);
      if (!members || !CTCPGelphin::IsUserExist(members, m_users.GetUserPtrFromId(userId))) return 0;
      CTCPMsgPacket closed(MSG_CHANNEL_CLOSED, channel, 0, userId);
      SendMessageToAllChannelUsers(channel, userId, closed, nullptr, nullptr);
      m_users.RemoveChannel(channel);
      return 1;
    }
    case MSG_CHANNEL_MESSAGE: {
      TCPUserList* members = m_users.GetChannelUsers(channel);
      if (!members || !CTCPGelphin::IsUserExist(members, m_users.GetUserPtrFromId(userId))) return 0;
      // The peer may have left the sender at 0. `tag` points into the packet, so the members
      // receive the real id.
      tag->sender = userId;
      SendMessageToAllChannelUsers(channel, userId, packet, nullptr, nullptr);
      return 1;
    }
    default:
      break;
  }
  // Any other id with a recipient is relayed, even one this server does not know. A file request
  // naming a user thus goes to that user, and only one with recipient 0 is served from the folder.
  if (recipient != 0) {
    tag->sender = userId;
    SendMessageToUser(recipient, packet);
    return 1;
  }
  if (id == MSG_FILE_REQUEST) {
    ServeFileRequest(connection, packet);
    return 1;
  }
  if (id == MSG_FILE_NEXT) {
    ServeFileNext(connection);
    return 1;
  }
  // Not handled, but `result` stays 0, so the connection remains open.
  return 0;
}

// Turns a pending connection into a user: parse, ask the host, build the reply, move the record
// from m_pending to m_users, then answer. Whatever can refuse the peer cheaply comes before the
// move. The host's check and status callbacks may stop the server, so Stopped is asked after them.
uint32_t CTCPServer::Login(CTCPServerSocket* connection, CTCPMsgPacket& packet, uint32_t* result) {
  const uint32_t channel = packet.GetChannel(), sender = packet.GetSenderID();
  user_info_s info{};
  uint32_t length = 0;
  // kResultDrop makes ProcessPendingRead end the connection, unless it has been released by then.
  auto refuse = [&]() -> uint32_t {
    CTCPMsgPacket::FreeUserInfoPtr(&info);
    if (result) *result = kResultDrop;
    return 0;
  };
  if (!packet.ParseUserInfo(&info, &length)) return refuse();
  // The id is the host's to give, never the peer's.
  info.user_id = 0;
  // The host may fill in `info`, including user_id. An id it gives is used as it is; 0 leaves the
  // choice to m_users.
  const uint8_t accepted = CallUserCheck(nullptr, info.text2, info.text3, &info);
  if (Stopped(connection)) {
    // The host stopped the server (or dropped this connection) from its check.
    CTCPMsgPacket::FreeUserInfoPtr(&info);
    if (const uint32_t pendingId = PendingIdOf(connection)) m_pending.RemoveUser(pendingId);
    if (!connection->IsReleased()) connection->Release();
    return 1;
  }
  if (!accepted) return refuse();
  // The token replaces the credential text.
  char16_t* token = MakeToken();
  if (!token) return refuse();
  // A reply that cannot be built (a text the host left over 255 units)
  // refuses the login before anything is registered or closed.
  CTCPMsgPacket reply;
  {
    // A shallow copy that shares its texts with `info`, so it must not be freed. Only text3
    // differs.
    user_info_s trial = info;
    trial.text3 = token;
    if (!reply.SetUserInfo(MSG_LOGIN_REPLY, channel, m_nMyId, sender, &trial)) {
      std::free(token);
      return refuse();
    }
  }
  const uint32_t pendingId = PendingIdOf(connection);
  TCPUser_s* record = nullptr;
  // Hands the record over instead of freeing it. From here on this method has to register it or
  // free it on every way out.
  if (!pendingId || !m_pending.RemoveUser(pendingId, &record) || !record) {
    std::free(token);
    return refuse();
  }
  record->connection = connection;
  CTCPGelphin::CopyUser(&info, record);

  if (info.user_id) {
    // The same id is logged in elsewhere: the older connection is told and closed, and the new one
    // takes its place.
    TCPUser_s* older = m_users.GetUserPtrFromId(info.user_id);
    if (older && older->connection && older->connection != connection) {
      CTCPMsgPacket duplicate(MSG_DUPLICATE_LOGIN, channel, m_nMyId, info.user_id);
      older->connection->WriteFrame(duplicate);
      CTCPGelphin::CloseSocket(older->connection);
      // Without this the older connection would still count as the user, and its closing would
      // remove the new login.
      older->connection = nullptr;
      ReportStatus(STATUS_CONNECTION, REASON_DUPLICATE_LOGIN, channel, info.user_id, 0, 0, 0, &info, 0);
      if (Stopped(connection)) {
        // Stopped from the status callback: nothing of this login stays.
        CTCPGelphin::FreeUserPtr(record);
        std::free(record);
        connection->Release();
        std::free(token);
        CTCPMsgPacket::FreeUserInfoPtr(&info);
        return 1;
      }
    }
  } else {
    // No id from the host, so m_users allots one; 0 means that it could not.
    info.user_id = m_users.AddUser(connection);
    if (!info.user_id) {
      CTCPGelphin::FreeUserPtr(record);
      std::free(record);
      connection->Release();
      std::free(token);
      return refuse();
    }
  }
  record->user_id = info.user_id;
  m_users.AddUser(info.user_id, record);
  // When the id already had an entry, that entry stays and `record` is left over. Otherwise
  // `record` itself is now in the list and must not be freed.
  if (m_users.GetUserPtrFromId(info.user_id) != record) {
    // The registered record took the contents over.
    CTCPGelphin::FreeUserPtr(record);
    std::free(record);
  }
  const uint32_t userId = info.user_id;
  TCPUser_s* registered = m_users.GetUserPtrFromId(userId);
  // Set only after registering: UserIdOf accepts the id once the record points to this connection
  // as well.
  connection->SetUserId(userId);
  connection->SetDeadline(0);

  // `info` owns the token from here and frees it at the end, which is why the registered record
  // gets a copy of its own.
  std::free(info.text3);
  info.text3 = token;
  if (registered) {
    std::free(registered->token);
    registered->token = StrDup2W(token, 0, nullptr, 0, nullptr, FALSE);
  }

  // Built once already: only the id differs.
  if (!reply.SetUserInfo(MSG_LOGIN_REPLY, channel, m_nMyId, sender, &info)) return refuse();
  // The reply goes before the name list. If it cannot be written, SendMessageToUser has already
  // removed the user and the list is not built.
  if (SendMessageToUser(userId, reply)) {
    TCPUserNameMap names;
    m_users.GetUserNames(&names);
    CTCPMsgPacket list;
    // Left out when it cannot be built (over 65,535 names).
    if (list.AllocUserNamesListPkg(0, m_nMyId, userId, &names)) SendMessageToUser(userId, list);
    CTCPMsgPacket::ClearStringList(&names);
  }
  // The sends above may have ended the login, and then no success is reported.
  if (UserIdOf(connection) == userId)
    ReportStatus(MSG_LOGIN_REPLY, 0, channel, userId, 0, 0, 0, &info, length);
  CTCPMsgPacket::FreeUserInfoPtr(&info);
  return 1;
}

// Gives a channel the members listed in the packet and tells the requester and each member.
// Returns 0 without an answer when the requester is no member of an existing channel or none can
// be made.
uint32_t CTCPServer::OpenChannel(uint32_t requester, CTCPMsgPacket& packet) {
  const uint32_t asked = packet.GetChannel();
  TCPUser_s* self = m_users.GetUserPtrFromId(requester);
  // Only a member may give an existing channel new members.
  if (TCPUserList* members = m_users.GetChannelUsers(asked))
    if (!CTCPGelphin::IsUserExist(members, self)) return 0;
  channel_info_s* channel = m_users.AddChannel(asked, requester, 0, 0);
  if (!channel) return 0;
  TCPIdList ids;
  CTCPMsgPacket::ParseChannelMembers(packet.GetBuffer(), packet.GetBufferLength(), &ids);
  // The list replaces the members the channel had. The requester is in it only if the packet names
  // that id too.
  channel->members->clear();
  TCPIdList added;
  for (uint32_t id : ids) {
    TCPUser_s* user = m_users.GetUserPtrFromId(id);
    // Ids not logged in and repeats are skipped: for 5, 5 and 9 with 9 offline, only 5 is added
    // and the count is 1.
    if (user && !CTCPGelphin::IsUserExist(channel->members, user)) {
      channel->members->push_back(user);
      added.push_back(id);
    }
  }
  const uint32_t count = static_cast<uint32_t>(added.size());
  // Copied because the sends and the status callback below may remove users or the channel;
  // `channel` is not touched after this.
  const uint32_t channelId = channel->channel_id;
  const uint16_t request = count ? MSG_CHANNEL_JOINED : MSG_CHANNEL_FAILED;
  CTCPMsgPacket answer;
  answer.SetResultCode(request, count, count ? 2 : 10, channelId, 0, requester);
  SendMessageToUser(requester, answer);
  ReportStatus(STATUS_CONNECTION, request, channelId, requester, 0, 0, static_cast<int>(count));
  // A channel that nobody joined is not kept.
  if (!count) {
    m_users.RemoveChannel(channelId);
    return 1;
  }
  // A requester who is on the list gets this message as well as the answer above.
  for (uint32_t id : added) {
    CTCPMsgPacket joined(MSG_CHANNEL_JOINED, channelId, 0, id);
    SendMessageToUser(id, joined);
  }
  return 1;
}

// ---- files

std::u16string CTCPServer::ResolvePath(const CTCPMsgPacket& packet) const {
  const uint8_t* payload = packet.GetBuffer();
  const uint32_t length = packet.GetBufferLength();
  std::u16string path;
  // Reads little-endian UTF-16 up to a zero unit; an odd last byte is ignored. The bytes 61 00 5C
  // 00 62 00 become "a/b".
  for (uint32_t i = 0; payload && i + 1 < length; i += 2) {
    const char16_t unit = static_cast<char16_t>(payload[i] | (payload[i + 1] << 8));
    if (!unit) break;
    path.push_back(unit == u'\\' ? u'/' : unit);
  }
  if (path.empty() || path[0] == u'/') return {};
  // No piece of the path may step out of the folder.
  size_t start = 0;
  // Looks at whole pieces between slashes: "a/../b" is refused, while "a..b" is an ordinary name.
  while (start <= path.size()) {
    size_t end = path.find(u'/', start);
    if (end == std::u16string::npos) end = path.size();
    if (path.compare(start, end - start, u"..") == 0) return {};
    start = end + 1;
  }
  // Both sides are compared as real paths, so the folder has to be resolved too. An empty setting
  // means the working directory.
  const std::string folder = RealPath(m_strFolder.empty() ? std::string(".") : platform::WideToUtf8(m_strFolder));
  if (folder.empty()) return {};
  // The result must start with the folder followed by a slash: for /srv/files, /srv/files/a passes
  // and /srv/files2/a does not. A missing file gives an empty string and fails the length test.
  const std::string real = RealPath(folder + "/" + platform::WideToUtf8(path));
  // A link inside the folder may point out of it.
  if (real.size() <= folder.size() + 1 || real.compare(0, folder.size(), folder) != 0 ||
      (folder != "/" && real[folder.size()] != '/'))
    return {};
  struct stat info;
  // Folders, pipes and devices are refused; only regular files are sent.
  if (stat(real.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return platform::Utf8ToWide(real);
}

void CTCPServer::ServeFileRequest(CTCPServerSocket* connection, const CTCPMsgPacket& packet) {
  const std::u16string path = ResolvePath(packet);
  // A refused path is answered with size 0. The file opened earlier is closed as well, or the next
  // MSG_FILE_NEXT would go on reading it.
  uint32_t size = 0;
  if (path.empty())
    connection->CloseSendFile();
  else
    size = connection->OpenSendFile(path.c_str());
  CTCPMsgPacket answer;
  answer.addTag32(MSG_FILE_SIZE, 0, size, 0, 0);
  Reply(connection, answer);
}

// The peer asks for each chunk, so at most one is queued per request. A file of two and a half
// chunks takes three data answers, and the fourth request gets MSG_FILE_END.
void CTCPServer::ServeFileNext(CTCPServerSocket* connection) {
  std::vector<uint8_t> chunk(CTCPFileBase::kChunkBytes);
  const uint32_t n = connection->ReadBufferFromSendFile(chunk.data(), CTCPFileBase::kChunkBytes);
  if (n > 0) {
    CTCPMsgPacket data(MSG_FILE_DATA, 0, 0, 0, chunk.data(), n);
    Reply(connection, data);
    return;
  }
  CTCPMsgPacket end(MSG_FILE_END, 0, 0, 0);
  connection->CloseSendFile();
  Reply(connection, end);
}

// A user's failed write goes through SendMessageToUser, which removes and reports the user; a
// connection without a user id is just written to.
int CTCPServer::Reply(CTCPServerSocket* connection, const CTCPMsgPacket& packet) {
  if (const uint32_t userId = UserIdOf(connection)) return SendMessageToUser(userId, packet);
  return SendMessageTo(connection, packet);
}

// ---- sending

int CTCPServer::SendMessageTo(CTCPServerSocket* connection, const CTCPMsgPacket& packet) {
  // A failed write is only returned; nothing is removed or reported here.
  if (!connection || connection->IsReleased()) return 0;
  return connection->WriteFrame(packet);
}

int CTCPServer::SendMessageToUser(uint32_t id, const CTCPMsgPacket& packet) {
  // A packet that could not be built is not the recipient's failure.
  if (!packet.GetTag()) return 0;
  // Returns 0 for an id that is not logged in, without any status.
  TCPUser_s* record = m_users.GetUserPtrFromId(id);
  if (!record || !record->connection || record->connection->IsReleased()) return 0;
  if (record->connection->WriteFrame(packet)) return 1;
  // A failed write costs the user the login. Callers must therefore not be walking the list of
  // m_users, nor keep a record pointer across this call.
  m_users.RemoveUser(id);
  ReportStatus(STATUS_CONNECTION, REASON_SEND_FAILED, 0, id);
  ResumeAccepting();
  return 0;
}

// Runs after the sending loop has ended, because the host's callback may change the user list.
void CTCPServer::ReportFailed(const TCPIdList& failed, uint32_t channel) {
  for (uint32_t id : failed) ReportStatus(STATUS_CONNECTION, REASON_SEND_FAILED, channel, id);
  if (!failed.empty()) ResumeAccepting();
}

int CTCPServer::SendMessageToAllUsers(const CTCPMsgPacket& packet, TCPIdList* delivered, uint32_t* failures) {
  if (!packet.GetTag()) return NotBuilt(failures);
  // Collected here even if the caller wants no count, as each failed id has to be reported.
  TCPIdList failed;
  const int sent = m_users.SendMessageToAllUsers(packet, delivered, &failed, failures);
  ReportFailed(failed, 0);
  return sent;
}

int CTCPServer::SendMessageToAllUsersExceptFor(uint32_t id, const CTCPMsgPacket& packet, TCPIdList* delivered,
                                               uint32_t* failures) {
  if (!packet.GetTag()) return NotBuilt(failures);
  TCPIdList failed;
  const int sent = m_users.SendMessageToAllUsersExceptFor(id, packet, delivered, &failed, failures);
  ReportFailed(failed, 0);
  return sent;
}

int CTCPServer::SendMessageToAllUsersExceptFor(const TCPIdSet& ids, const CTCPMsgPacket& packet,
                                               TCPIdList* delivered, uint32_t* failures) {
  if (!packet.GetTag()) return NotBuilt(failures);
  TCPIdList failed;
  const int sent = m_users.SendMessageToAllUsersExceptFor(ids, packet, delivered, &failed, failures);
  ReportFailed(failed, 0);
  return sent;
}

int CTCPServer::SendMessageToSomeUsers(const TCPIdSet& ids, const CTCPMsgPacket& packet, TCPIdList* delivered,
                                       uint32_t* failures) {
  if (!packet.GetTag()) return NotBuilt(failures);
  int sent = 0;
  // Counted locally, since `failures` may be null.
  uint32_t failed = 0;
  for (uint32_t id : ids) {
    // Ids not logged in count neither as sent nor as failed. For 3, 4 and 5, with 4 offline and
    // the write to 5 failing, the result is 1, `failures` is 1 and `delivered` holds 3.
    if (!m_users.IsExistUser(id)) continue;
    if (SendMessageToUser(id, packet)) {
      ++sent;
      if (delivered) delivered->push_back(id);
    } else {
      ++failed;
    }
  }
  if (failures) *failures = failed;
  return sent;
}

int CTCPServer::SendMessageToAllChannelUsers(uint32_t channel, uint32_t except, const CTCPMsgPacket& packet,
                                             TCPIdList* delivered, uint32_t* failures) {
  if (!packet.GetTag()) return NotBuilt(failures);
  TCPIdList failed;
  // `except` is left out, so a relayed message does not come back to its sender.
  const int sent = m_users.SendMessageToAllChannelUsers(channel, except, packet, delivered, &failed, failures);
  ReportFailed(failed, channel);
  return sent;
}

uint32_t CTCPServer::SendMessageToAllBuddy(uint32_t userId, const CTCPMsgPacket& packet) {
  // Without a host callback there is no buddy list and nothing is sent.
  if (!m_pUserGetBuddy) return 0;
  TCPBuddyMap buddies;
  // The host fills the map and this method frees it. The return value is the callback's, not the
  // number of messages sent.
  const uint32_t filled = CallUserGetBuddy(userId, &buddies);
  for (auto& entry : buddies)
    if (entry.second && entry.second->buddy_id != userId) m_users.SendMessageW(entry.second->buddy_id, packet);
  CTCPMsgPacket::FreeBuddyList(&buddies);
  return filled;
}

int CTCPServer::SendNotifyForFailedUsers(TCPIdList* ids, int clear) {
  // Only reports: no user is removed here. With `clear` set, the list is emptied so that the same
  // ids are not reported twice.
  if (!m_pRunningStatus || !ids) return 0;
  for (uint32_t id : *ids) ReportStatus(STATUS_CONNECTION, REASON_SEND_FAILED, 0, id);
  if (clear) ids->clear();
  return 1;
}

// ---- host operations

void CTCPServer::DisconnectAllUsers(int notice) {
  // The closing message goes to every open connection before the first is removed. Connections not
  // logged in are neither told nor removed here.
  if (notice) {
    CTCPMsgPacket closing(MSG_SERVER_CLOSING, 0, m_nMyId, 0);
    for (auto& entry : *m_users.GetUsersPtr())
      if (entry.second && entry.second->connection && !entry.second->connection->IsReleased())
        entry.second->connection->WriteFrame(closing);
  }
  m_users.RemoveAllUsers();
  ResumeAccepting();
}

// With `notice` 0 the user goes silently: no message to the peer and no status to the host.
// Returns 0 for an unknown id.
int CTCPServer::DisconnectUser(uint32_t id, uint32_t reason, int notice) {
  TCPUser_s* record = m_users.GetUserPtrFromId(id);
  if (!record) return 0;
  if (notice && record->connection && !record->connection->IsReleased()) {
    CTCPMsgPacket bye(MSG_DISCONNECT, 0, m_nMyId, id);
    record->connection->WriteFrame(bye);
  }
  m_users.RemoveUser(id);
  if (notice) ReportStatus(STATUS_CONNECTION, reason, 0, id);
  ResumeAccepting();
  return 1;
}

void CTCPServer::PingAllUsers() {
  CTCPMsgPacket ping;
  // The tick count comes back in the peer's answer, where TranslateMessage takes the round trip
  // from it.
  ping.addTag32(MSG_SERVER_PING, 0, GetTickCount(), 0, 0);
  SendMessageToAllUsers(ping, nullptr, nullptr);
}

int CTCPServer::PingUser(uint32_t id) {
  CTCPMsgPacket ping;
  ping.addTag32(MSG_SERVER_PING, 0, GetTickCount(), 0, id);
  // A 0 means not logged in or a failed write; in the second case the user has been removed.
  return SendMessageToUser(id, ping);
}
