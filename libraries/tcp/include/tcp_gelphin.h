#pragma once
// The server's registry: users by id with their connections, channels with
// their member lists and a buddy map. The server keeps two: one for
// connections that have not logged in (by pending id) and one for logged-in
// users (by user id).
//
// A registry owns its user records and their connections: removing a user
// closes and releases its connection unless the caller takes the record.
// Channel member lists point at records of the user map; removing a user also
// takes it out of every member list. Ids are never handed out twice by one
// registry: a new id is one more than the largest id it has ever held.
#include <cstdint>
#include <map>
#include <set>

#include "tcp_api.h"
#include "tcp_records.h"

class CTCPMsgPacket;
class CTCPServerSocket;

using TCPUserMap = std::map<uint32_t, TCPUser_s*>;
using TCPIdSet = std::set<uint32_t>;

// One user and its connection, for hosts that keep users of their own.
class TCP_API CTCPUser {
 public:
  CTCPUser() = default;
  CTCPUser(uint32_t id, CTCPServerSocket* connection) : m_nUserId(id), m_pConnection(connection) {}
  CTCPUser(const CTCPUser&) = default;
  CTCPUser& operator=(const CTCPUser&) = default;
  virtual ~CTCPUser();

  int IsEqual(const CTCPUser& other) const {
    return m_nUserId == other.m_nUserId && m_pConnection == other.m_pConnection ? 1 : 0;
  }
  // Shuts the send side down, closes and releases the connection.
  void CloseSocket();
  int GetSocketHandle() const;
  // 1 without a connection or when its read buffer is empty.
  int IsBufferEmpty() const;
  // One frame: 1 (also without a connection), 0 when the read fails.
  int ReadMessage(CTCPMsgPacket& packet);
  // One frame, flushed: 1; 0 without a connection or when the write fails
  // (the connection is then closed).
  int WriteMessage(const CTCPMsgPacket& packet);

  uint32_t m_nUserId = 0;
  CTCPServerSocket* m_pConnection = nullptr;
};

class TCP_API CTCPGelphin {
 public:
  CTCPGelphin();
  CTCPGelphin(const CTCPGelphin&) = delete;  // the maps belong to one registry
  CTCPGelphin& operator=(const CTCPGelphin&) = delete;
  virtual ~CTCPGelphin();

  // ---- users ----
  // A new record for the connection under a new id; 0 when none could be made.
  uint32_t AddUser(CTCPServerSocket* connection);
  // The record of `id` keeps its data and takes the connection (its old one
  // closed when it differs); a new zero-filled record otherwise.
  uint32_t AddUser(uint32_t id, CTCPServerSocket* connection);
  // Registers `record` (the registry owns it) or, when the id is taken, copies
  // it into the registered record (which keeps its place; the caller keeps
  // `record`).
  uint32_t AddUser(uint32_t id, TCPUser_s* record);
  uint32_t AddUser(TCPUserMap* map, uint32_t id, CTCPServerSocket* connection);
  uint32_t AddUser(TCPUserMap* map, uint32_t id, TCPUser_s* record);
  static TCPUser_s* AllocUserPtr();

  TCPUser_s* GetUserPtrFromId(uint32_t id) const;
  TCPUser_s* GetUserPtrFromSocket(const CTCPServerSocket* connection) const;
  CTCPServerSocket* GetUserFromId(uint32_t id) const;
  uint32_t GetUserFromSocket(const CTCPServerSocket* connection) const;
  // 1 and the record in *out when found; with `remove` the entry leaves the
  // map, and then a null `out` closes the connection and releases the record.
  int GetUserPtrFromList(uint32_t id, TCPUser_s** out, int remove);
  int GetUserPtrFromList(TCPUserMap* map, uint32_t id, TCPUser_s** out, int remove);
  int IsExistUser(uint32_t id) const;
  static int IsExistUser(const TCPUserMap* map, uint32_t id);
  uint32_t GetNbUsers() const { return static_cast<uint32_t>(m_pUsers->size()); }
  uint32_t GetMaxUserId() const;
  // Lookups by id remember the records they found: erase users through the
  // registry's own functions, or ask for the map again after erasing through
  // it (asking forgets what the lookups remember).
  TCPUserMap* GetUsersPtr() const {
    ForgetIds();
    return m_pUsers;
  }
  // id -> id of every user; returns how many were added.
  int GetUserIds(std::map<uint32_t, uint32_t>* out) const;
  // id -> a new copy of the name (ClearStringList releases them); the number added.
  int GetUserNames(TCPUserNameMap* out) const;
  int SetUserInfo(uint32_t id, uint32_t code1, uint32_t code2, const char16_t* name, const char16_t* text5,
                  const char16_t* text10);
  int ReplaceUser(TCPUserMap* map, uint32_t id, const TCPUser_s* record);
  int RemoveUser(uint32_t id);
  int RemoveUser(uint32_t id, TCPUser_s** out);
  // The general form: the record goes to *out when given, else it is released
  // (with `release`); `close` closes its connection.
  int RemoveUser(TCPUserMap* map, uint32_t id, TCPUser_s** out, int release, int close);
  int RemoveUsers(const TCPIdList* ids);
  void RemoveAllUsers();
  // Releases the texts of `to`, copies numbers, flags and connection, and
  // duplicates the seven texts.
  static void CopyUser(const TCPUser_s* from, TCPUser_s* to);
  // From a login record: codes, id, flags, login id, token, name, texts 5 and 10.
  static void CopyUser(const user_info_s* from, TCPUser_s* to);
  static void FreeUserPtr(TCPUser_s* record);
  static void FreeUserInfoPtr(user_info_s* record);
  static void CloseSocket(CTCPServerSocket* connection);
  static int IsSocketEqual(const CTCPServerSocket* a, const CTCPServerSocket* b) { return a == b ? 1 : 0; }
  static int IsSocketBufferEmpty(const CTCPServerSocket* connection);
  static int IsUserExist(const TCPIdList* ids, uint32_t id);
  static int IsUserExist(const TCPUserList* list, const TCPUser_s* user);
  // Append each non-null user not yet listed; 1 when neither was listed.
  static int AddUserTo(TCPIdList* list, uint32_t unused, uint32_t user1, uint32_t user2);
  static int AddUserTo(TCPUserList* list, uint32_t unused, TCPUser_s* user1, TCPUser_s* user2);

  // ---- channels ----
  channel_info_s* AddChannel(uint32_t channelId, uint32_t user1, uint32_t user2, int addMembers);
  TCPUserList* GetChannelUsers(uint32_t id) const;
  TCPUserList* GetMyChannelUsers(uint32_t id) const { return GetChannelUsers(id); }
  channel_info_s* GetChannel(uint32_t id) const;
  TCPChannelMap* GetChannelsPtr() const { return m_pChannels; }
  int RemoveChannel(uint32_t id);
  void RemoveAllChannels();
  TCPBuddyMap* GetBuddyPtr() const { return m_pBuddies; }
  void RemoveAllBuddy();
  // Channels, users and buddies, in that order.
  void Clear();

  // ---- messages ----
  static int SendMessageW(CTCPServerSocket* connection, const CTCPMsgPacket& packet);
  int SendMessageW(uint32_t id, const CTCPMsgPacket& packet);
  int SendMessageToAllUsers(const CTCPMsgPacket& packet, TCPIdList* delivered, TCPIdList* failed,
                            uint32_t* failures);
  int SendMessageToAllUsersExceptFor(uint32_t id, const CTCPMsgPacket& packet, TCPIdList* delivered,
                                     TCPIdList* failed, uint32_t* failures);
  int SendMessageToAllUsersExceptFor(const TCPIdSet& ids, const CTCPMsgPacket& packet, TCPIdList* delivered,
                                     TCPIdList* failed, uint32_t* failures);
  int SendMessageToAllChannelUsers(uint32_t channel, uint32_t except, const CTCPMsgPacket& packet,
                                   TCPIdList* delivered, TCPIdList* failed, uint32_t* failures);

  // ---- reading ----
  static int ReadMessage(CTCPServerSocket* connection, CTCPMsgPacket& packet);
  // Reads while frames wait and the user stays registered; every message
  // read is appended to `list` (which owns it). 0 at once on an error or for
  // an unregistered connection.
  int ProcessPendingRead(CTCPServerSocket* connection, int error, uint32_t* idOut, std::list<CTCPMsgPacket*>* list);

 private:
  uint32_t NextId(const TCPUserMap* map);
  void DropFromChannels(const TCPUser_s* record);
  int Broadcast(const CTCPMsgPacket& packet, const TCPIdSet* except, const TCPUserList* only, TCPIdList* delivered,
                TCPIdList* failed, uint32_t* failures);

  // The records last found by id, one place per low bits of the id.
  static constexpr uint32_t kIdSlots = 64;
  struct IdSlot {
    uint32_t id = 0;
    TCPUser_s* record = nullptr;
  };
  void ForgetIds() const;
  void ForgetId(uint32_t id) const {
    IdSlot& slot = m_idSlots[id % kIdSlots];
    if (slot.id == id) slot = IdSlot{};
  }

  mutable IdSlot m_idSlots[kIdSlots];
  TCPUserMap* m_pUsers;
  TCPChannelMap* m_pChannels;
  TCPBuddyMap* m_pBuddies;
  uint32_t m_nLastId = 0;  // the largest id this registry has held
};
