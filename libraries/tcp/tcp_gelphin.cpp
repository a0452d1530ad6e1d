// The server's registry of users, channels and buddies.
#include "tcp_gelphin.h"

#include <cstdlib>
#include <new>

#include "tcp_msg_packet.h"
#include "tcp_server.h"
#include "tcp_text.h"

namespace {

char16_t* Dup(const char16_t* text) { return text ? StrDup2W(text, 0, nullptr, 0, nullptr, FALSE) : nullptr; }

// Fields of packed records are not bound by reference.
char16_t* Replace(char16_t* old, const char16_t* text) {
  std::free(old);
  return Dup(text);
}

void ReleaseRecord(TCPUser_s* record) {
  CTCPMsgPacket::FreeUserPtr(record);
  std::free(record);
}

}  // namespace

// ---- CTCPUser

CTCPUser::~CTCPUser() = default;

void CTCPUser::CloseSocket() {
  CTCPGelphin::CloseSocket(m_pConnection);
  m_pConnection = nullptr;
}

int CTCPUser::GetSocketHandle() const { return m_pConnection ? m_pConnection->m_hSocket : INVALID_SOCKET; }

int CTCPUser::IsBufferEmpty() const { return CTCPGelphin::IsSocketBufferEmpty(m_pConnection); }

int CTCPUser::ReadMessage(CTCPMsgPacket& packet) {
  if (!m_pConnection) return 1;
  return m_pConnection->ReadFrame(packet);
}

int CTCPUser::WriteMessage(const CTCPMsgPacket& packet) {
  if (!m_pConnection) return 0;
  if (m_pConnection->WriteFrame(packet)) return 1;
  CloseSocket();
  return 0;
}

// ---- CTCPGelphin: users

CTCPGelphin::CTCPGelphin()
    : m_pUsers(new TCPUserMap), m_pChannels(new TCPChannelMap), m_pBuddies(new TCPBuddyMap) {}

CTCPGelphin::~CTCPGelphin() {
  Clear();
  delete m_pBuddies;
  delete m_pChannels;
  delete m_pUsers;
}

TCPUser_s* CTCPGelphin::AllocUserPtr() { return static_cast<TCPUser_s*>(std::calloc(1, sizeof(TCPUser_s))); }

uint32_t CTCPGelphin::NextId(const TCPUserMap* map) {
  uint32_t largest = map->empty() ? 0 : map->rbegin()->first;
  if (largest < m_nLastId) largest = m_nLastId;
  return largest == UINT32_MAX ? 0 : largest + 1;
}

uint32_t CTCPGelphin::AddUser(CTCPServerSocket* connection) {
  const uint32_t id = NextId(m_pUsers);
  if (!id) return 0;
  TCPUser_s* record = AllocUserPtr();
  if (!record) return 0;
  record->connection = connection;
  record->user_id = id;
  (*m_pUsers)[id] = record;
  m_nLastId = id;
  return id;
}

uint32_t CTCPGelphin::AddUser(uint32_t id, CTCPServerSocket* connection) { return AddUser(m_pUsers, id, connection); }

uint32_t CTCPGelphin::AddUser(uint32_t id, TCPUser_s* record) { return AddUser(m_pUsers, id, record); }

uint32_t CTCPGelphin::AddUser(TCPUserMap* map, uint32_t id, CTCPServerSocket* connection) {
  if (!map || !id) return 0;
  auto it = map->find(id);
  if (it != map->end()) {
    TCPUser_s* record = it->second;
    if (record->connection && record->connection != connection) CloseSocket(record->connection);
    record->connection = connection;
  } else {
    TCPUser_s* record = AllocUserPtr();
    if (!record) return 0;
    record->connection = connection;
    record->user_id = id;
    (*map)[id] = record;
  }
  if (map == m_pUsers && id > m_nLastId) m_nLastId = id;
  return id;
}

uint32_t CTCPGelphin::AddUser(TCPUserMap* map, uint32_t id, TCPUser_s* record) {
  if (!map || !id || !record) return 0;
  auto it = map->find(id);
  if (it == map->end()) {
    (*map)[id] = record;
  } else if (it->second != record) {
    TCPUser_s* registered = it->second;
    if (registered->connection && registered->connection != record->connection)
      CloseSocket(registered->connection);
    CopyUser(record, registered);
  }
  if (map == m_pUsers && id > m_nLastId) m_nLastId = id;
  return id;
}

TCPUser_s* CTCPGelphin::GetUserPtrFromId(uint32_t id) const {
  IdSlot& slot = m_idSlots[id % kIdSlots];
  if (slot.record && slot.id == id) return slot.record;
  auto it = m_pUsers->find(id);
  if (it == m_pUsers->end()) return nullptr;
  if (it->second) slot = IdSlot{id, it->second};
  return it->second;
}

void CTCPGelphin::ForgetIds() const {
  for (IdSlot& slot : m_idSlots) slot = IdSlot{};
}

TCPUser_s* CTCPGelphin::GetUserPtrFromSocket(const CTCPServerSocket* connection) const {
  if (!connection) return nullptr;
  for (auto& entry : *m_pUsers)
    if (entry.second && entry.second->connection == connection) return entry.second;
  return nullptr;
}

CTCPServerSocket* CTCPGelphin::GetUserFromId(uint32_t id) const {
  TCPUser_s* record = GetUserPtrFromId(id);
  return record ? record->connection : nullptr;
}

uint32_t CTCPGelphin::GetUserFromSocket(const CTCPServerSocket* connection) const {
  if (!connection) return 0;
  for (auto& entry : *m_pUsers)
    if (entry.second && entry.second->connection == connection) return entry.first;
  return 0;
}

int CTCPGelphin::GetUserPtrFromList(uint32_t id, TCPUser_s** out, int remove) {
  return GetUserPtrFromList(m_pUsers, id, out, remove);
}

int CTCPGelphin::GetUserPtrFromList(TCPUserMap* map, uint32_t id, TCPUser_s** out, int remove) {
  if (!map) return 0;
  auto it = map->find(id);
  if (it == map->end()) return 0;
  TCPUser_s* record = it->second;
  if (out) *out = record;
  if (remove) {
    map->erase(it);
    ForgetId(id);
    if (map == m_pUsers) DropFromChannels(record);
    if (!out && record) {
      CloseSocket(record->connection);
      ReleaseRecord(record);
    }
  }
  return 1;
}

int CTCPGelphin::IsExistUser(uint32_t id) const { return IsExistUser(m_pUsers, id); }

int CTCPGelphin::IsExistUser(const TCPUserMap* map, uint32_t id) { return map && map->count(id) ? 1 : 0; }

uint32_t CTCPGelphin::GetMaxUserId() const { return m_pUsers->empty() ? 0 : m_pUsers->rbegin()->first; }

int CTCPGelphin::GetUserIds(std::map<uint32_t, uint32_t>* out) const {
  if (!out) return 0;
  int added = 0;
  for (auto& entry : *m_pUsers) added += out->emplace(entry.first, entry.first).second ? 1 : 0;
  return added;
}

int CTCPGelphin::GetUserNames(TCPUserNameMap* out) const {
  if (!out) return 0;
  int added = 0;
  for (auto& entry : *m_pUsers) {
    if (!entry.second || out->count(entry.first)) continue;
    (*out)[entry.first] = Dup(entry.second->name);
    ++added;
  }
  return added;
}

int CTCPGelphin::SetUserInfo(uint32_t id, uint32_t code1, uint32_t code2, const char16_t* name,
                             const char16_t* text5, const char16_t* text10) {
  TCPUser_s* record = GetUserPtrFromId(id);
  if (!record) return 0;
  record->code1 = code1;
  record->code2 = code2;
  record->name = Replace(record->name, name);
  record->text5 = Replace(record->text5, text5);
  record->text10 = Replace(record->text10, text10);
  return 1;
}

int CTCPGelphin::ReplaceUser(TCPUserMap* map, uint32_t id, const TCPUser_s* record) {
  if (!map || !record) return 0;
  auto it = map->find(id);
  if (it == map->end() || !it->second) return 0;
  if (it->second == record) return 1;
  if (it->second->connection && it->second->connection != record->connection) CloseSocket(it->second->connection);
  CopyUser(record, it->second);
  return 1;
}

int CTCPGelphin::RemoveUser(uint32_t id) { return RemoveUser(m_pUsers, id, nullptr, 1, 1); }

int CTCPGelphin::RemoveUser(uint32_t id, TCPUser_s** out) { return RemoveUser(m_pUsers, id, out, 0, 0); }

int CTCPGelphin::RemoveUser(TCPUserMap* map, uint32_t id, TCPUser_s** out, int release, int close) {
  if (!map) return 0;
  auto it = map->find(id);
  if (it == map->end()) return 0;
  TCPUser_s* record = it->second;
  map->erase(it);
  ForgetId(id);
  if (map == m_pUsers) DropFromChannels(record);
  if (!record) return 1;
  if (close) {
    CloseSocket(record->connection);
    record->connection = nullptr;
  }
  if (out)
    *out = record;
  else if (release)
    ReleaseRecord(record);
  return 1;
}

int CTCPGelphin::RemoveUsers(const TCPIdList* ids) {
  if (ids)
    for (uint32_t id : *ids) RemoveUser(id);
  return 1;
}

void CTCPGelphin::RemoveAllUsers() {
  // Records leave the map before their connections close, so that nothing
  // reached from a closing connection finds them.
  TCPUserMap users;
  users.swap(*m_pUsers);
  ForgetIds();
  for (auto& entry : *m_pChannels)
    if (entry.second && entry.second->members) entry.second->members->clear();
  for (auto& entry : users) {
    if (!entry.second) continue;
    CloseSocket(entry.second->connection);
    ReleaseRecord(entry.second);
  }
}

namespace {

// The fields both records name alike: codes, id, flags and texts 5 and 10.
template <typename From>
void CopyCommonFields(const From* from, TCPUser_s* to) {
  to->code1 = from->code1;
  to->code2 = from->code2;
  to->user_id = from->user_id;
  to->flag1 = from->flag1;
  to->flag2 = from->flag2;
  to->flag3 = from->flag3;
  to->text5 = Dup(from->text5);
  to->text10 = Dup(from->text10);
}

}  // namespace

void CTCPGelphin::CopyUser(const TCPUser_s* from, TCPUser_s* to) {
  if (!from || !to || from == to) return;
  FreeUserPtr(to);
  CopyCommonFields(from, to);
  to->connection = from->connection;
  to->extra_a = Dup(from->extra_a);
  to->login_id = Dup(from->login_id);
  to->extra_b = Dup(from->extra_b);
  to->token = Dup(from->token);
  to->name = Dup(from->name);
}

void CTCPGelphin::CopyUser(const user_info_s* from, TCPUser_s* to) {
  if (!from || !to) return;
  FreeUserPtr(to);
  CopyCommonFields(from, to);
  to->login_id = Dup(from->text2);
  to->token = Dup(from->text3);
  to->name = Dup(from->text4);
}

void CTCPGelphin::FreeUserPtr(TCPUser_s* record) { CTCPMsgPacket::FreeUserPtr(record); }

void CTCPGelphin::FreeUserInfoPtr(user_info_s* record) { CTCPMsgPacket::FreeUserInfoPtr(record); }

void CTCPGelphin::CloseSocket(CTCPServerSocket* connection) {
  if (connection) connection->Release();
}

int CTCPGelphin::IsSocketBufferEmpty(const CTCPServerSocket* connection) {
  if (!connection) return 1;
  return const_cast<CTCPServerSocket*>(connection)->HasWholeFrame() ? 0 : 1;
}

int CTCPGelphin::IsUserExist(const TCPIdList* ids, uint32_t id) {
  if (!ids) return 0;
  for (uint32_t listed : *ids)
    if (listed == id) return 1;
  return 0;
}

int CTCPGelphin::IsUserExist(const TCPUserList* list, const TCPUser_s* user) {
  if (!list) return 0;
  for (const TCPUser_s* listed : *list)
    if (listed == user) return 1;
  return 0;
}

int CTCPGelphin::AddUserTo(TCPIdList* list, uint32_t, uint32_t user1, uint32_t user2) {
  if (!list) return 0;
  int neither = 1;
  for (uint32_t user : {user1, user2}) {
    if (!user) continue;
    if (IsUserExist(list, user))
      neither = 0;
    else
      list->push_back(user);
  }
  return neither;
}

int CTCPGelphin::AddUserTo(TCPUserList* list, uint32_t, TCPUser_s* user1, TCPUser_s* user2) {
  if (!list) return 0;
  int neither = 1;
  for (TCPUser_s* user : {user1, user2}) {
    if (!user) continue;
    if (IsUserExist(list, user))
      neither = 0;
    else
      list->push_back(user);
  }
  return neither;
}

// ---- channels

void CTCPGelphin::DropFromChannels(const TCPUser_s* record) {
  if (!record) return;
  for (auto& entry : *m_pChannels)
    if (entry.second && entry.second->members) entry.second->members->remove(const_cast<TCPUser_s*>(record));
}

channel_info_s* CTCPGelphin::AddChannel(uint32_t channelId, uint32_t user1, uint32_t user2, int addMembers) {
  channel_info_s* channel = GetChannel(channelId);
  if (!channel) {
    if (!channelId) {
      const uint32_t largest = m_pChannels->empty() ? 0 : m_pChannels->rbegin()->first;
      if (largest == UINT32_MAX) return nullptr;
      channelId = largest + 1;
    }
    channel = CTCPMsgPacket::AllocChannelPtr();
    if (!channel) return nullptr;
    channel->channel_id = channelId;
    (*m_pChannels)[channelId] = channel;
  }
  if (addMembers) AddUserTo(channel->members, 0, GetUserPtrFromId(user1), GetUserPtrFromId(user2));
  return channel;
}

channel_info_s* CTCPGelphin::GetChannel(uint32_t id) const {
  if (!id) return nullptr;
  auto it = m_pChannels->find(id);
  return it == m_pChannels->end() ? nullptr : it->second;
}

TCPUserList* CTCPGelphin::GetChannelUsers(uint32_t id) const {
  channel_info_s* channel = GetChannel(id);
  return channel ? channel->members : nullptr;
}

namespace {
// The member list points into the user map: only the list and the record go.
void ReleaseChannel(channel_info_s* channel) {
  if (!channel) return;
  delete channel->members;
  std::free(channel->name);
  std::free(channel);
}
}  // namespace

int CTCPGelphin::RemoveChannel(uint32_t id) {
  auto it = m_pChannels->find(id);
  if (it == m_pChannels->end()) return 0;
  ReleaseChannel(it->second);
  m_pChannels->erase(it);
  return 1;
}

void CTCPGelphin::RemoveAllChannels() {
  for (auto& entry : *m_pChannels) ReleaseChannel(entry.second);
  m_pChannels->clear();
}

void CTCPGelphin::RemoveAllBuddy() {
  CTCPMsgPacket::FreeBuddyList(m_pBuddies);
  m_pBuddies->clear();
}

void CTCPGelphin::Clear() {
  RemoveAllChannels();
  RemoveAllUsers();
  RemoveAllBuddy();
}

// ---- messages

int CTCPGelphin::SendMessageW(CTCPServerSocket* connection, const CTCPMsgPacket& packet) {
  if (!connection || connection->IsReleased()) return 0;
  if (connection->WriteFrame(packet)) return 1;
  CloseSocket(connection);
  return 0;
}

int CTCPGelphin::SendMessageW(uint32_t id, const CTCPMsgPacket& packet) {
  TCPUser_s* record = GetUserPtrFromId(id);
  if (!record || !record->connection) return 0;
  if (record->connection->WriteFrame(packet)) return 1;
  RemoveUser(id);
  return 0;
}

int CTCPGelphin::Broadcast(const CTCPMsgPacket& packet, const TCPIdSet* except, const TCPUserList* only,
                           TCPIdList* delivered, TCPIdList* failed, uint32_t* failures) {
  // The recipients first: removing a failed user changes the maps.
  TCPIdList targets;
  if (only) {
    for (const TCPUser_s* member : *only)
      if (member) targets.push_back(member->user_id);
  } else {
    for (auto& entry : *m_pUsers) targets.push_back(entry.first);
  }
  int sent = 0;
  uint32_t failedCount = 0;
  TCPIdList failedLocal;
  for (uint32_t id : targets) {
    if (except && except->count(id)) continue;
    TCPUser_s* record = GetUserPtrFromId(id);
    if (!record || !record->connection || record->connection->IsReleased()) continue;
    if (record->connection->WriteFrame(packet)) {
      ++sent;
      if (delivered) delivered->push_back(id);
    } else {
      ++failedCount;
      (failed ? *failed : failedLocal).push_back(id);
    }
  }
  for (uint32_t id : failed ? *failed : failedLocal) RemoveUser(id);
  if (failures) *failures = failedCount;
  return sent;
}

int CTCPGelphin::SendMessageToAllUsers(const CTCPMsgPacket& packet, TCPIdList* delivered, TCPIdList* failed,
                                       uint32_t* failures) {
  return Broadcast(packet, nullptr, nullptr, delivered, failed, failures);
}

int CTCPGelphin::SendMessageToAllUsersExceptFor(uint32_t id, const CTCPMsgPacket& packet, TCPIdList*,
                                                TCPIdList* failed, uint32_t* failures) {
  TCPIdSet except;
  if (id) except.insert(id);
  return Broadcast(packet, &except, nullptr, nullptr, failed, failures);
}

int CTCPGelphin::SendMessageToAllUsersExceptFor(const TCPIdSet& ids, const CTCPMsgPacket& packet,
                                                TCPIdList* delivered, TCPIdList* failed, uint32_t* failures) {
  return Broadcast(packet, &ids, nullptr, delivered, failed, failures);
}

int CTCPGelphin::SendMessageToAllChannelUsers(uint32_t channel, uint32_t except, const CTCPMsgPacket& packet,
                                              TCPIdList* delivered, TCPIdList* failed, uint32_t* failures) {
  TCPUserList* members = GetChannelUsers(channel);
  if (!members) {
    if (failures) *failures = 0;
    return 0;
  }
  TCPIdSet skip;
  if (except) skip.insert(except);
  return Broadcast(packet, &skip, members, delivered, failed, failures);
}

// ---- reading

int CTCPGelphin::ReadMessage(CTCPServerSocket* connection, CTCPMsgPacket& packet) {
  if (!connection) return 1;
  // A frame must be waiting: the read never waits for a peer.
  if (!connection->HasWholeFrame()) return 0;
  return connection->ReadFrame(packet);
}

int CTCPGelphin::ProcessPendingRead(CTCPServerSocket* connection, int error, uint32_t* idOut,
                                    std::list<CTCPMsgPacket*>* list) {
  const uint32_t id = GetUserFromSocket(connection);
  if (idOut) *idOut = id;
  if (error || !id) return 0;
  int result = 0;
  do {
    auto* packet = new (std::nothrow) CTCPMsgPacket;
    if (!packet) return 0;
    result = ReadMessage(connection, *packet);
    if (!result) {
      delete packet;
      break;
    }
    if (list)
      list->push_back(packet);
    else
      delete packet;
  } while (!IsSocketBufferEmpty(connection) && GetUserFromSocket(connection) == id);
  return result;
}
