#pragma once
// Records of the TCP library that travel in its messages or reach the host
// through its callbacks, and the maps that hold them. Byte-packed; records
// and their texts are allocated by the library with malloc (texts are
// UTF-16, zero-ended) and released with the functions of CTCPMsgPacket
// (FreeUserInfoPtr, FreeBuddyList ...).
//
// Maps are ordered by their u32 key; list packages carry their entries in
// that order. A map owns its records only where its release function says so.
#include <cstdint>
#include <list>
#include <map>

#include "tcp_api.h"

class CTCPServerSocket;  // a server connection; the server's own class

#pragma pack(push, 1)

// A result message's payload (MSG_RESULT_CODE): the id of the request or
// event it answers, the code and its kind.
struct result_info_s {
  uint16_t request;
  uint32_t code;
  uint8_t kind;
};
static_assert(sizeof(result_info_s) == 7);

// A user as the user-info payload carries it (login, login reply) and as the
// users list lists it. Texts 1 to 10 travel in the user-info payload (text 2
// and 3 are the credentials, 3 the login token in a reply, 4 the name); the
// spares never travel and are only released with the record. The numbers
// and flags are the host's.
struct user_info_s {
  uint32_t code1;
  uint32_t code2;
  uint32_t user_id;  // 0 asks the server to assign one
  uint8_t flag1;
  uint8_t flag2;
  uint8_t flag3;
  char16_t* text2;
  char16_t* text4;
  char16_t* spare1;
  char16_t* text9;
  char16_t* text6;
  char16_t* spare2;
  char16_t* text7;
  char16_t* spare3;
  char16_t* spare4;
  char16_t* text8;
  char16_t* spare5;
  char16_t* spare6;
  char16_t* spare7;
  char16_t* spare8;
  char16_t* text10;
  char16_t* text3;
  char16_t* text5;
  char16_t* text1;
};
static_assert(sizeof(user_info_s) == 15 + 18 * sizeof(char16_t*));

// One buddy of a user; the numbers, values and texts are the host's.
struct buddy_info_s {
  uint32_t number_a;
  uint32_t number_b;
  uint32_t number_c;
  uint32_t buddy_id;  // the buddy's user id, the map key
  uint16_t number;
  uint8_t value1;
  uint8_t value2;
  uint8_t value3;
  char16_t* text1;
  char16_t* text2;
  char16_t* text3;
  char16_t* text4;
};
static_assert(sizeof(buddy_info_s) == 21 + 4 * sizeof(char16_t*));

struct TCPUser_s;
using TCPUserList = std::list<TCPUser_s*>;

// A channel: a new one has kind 0, no name and an empty member list. The
// member list points at user records of the server's registry.
struct channel_info_s {
  uint32_t channel_id;  // the map key
  uint8_t kind;
  char16_t* name;
  TCPUserList* members;
};
static_assert(sizeof(channel_info_s) == 5 + 2 * sizeof(void*));

// A group; the numbers and values are the host's.
struct group_info_s {
  uint32_t group_id;  // the map key
  uint32_t number;
  uint8_t value_b;
  uint8_t value_a;
  char16_t* name;
};
static_assert(sizeof(group_info_s) == 10 + sizeof(char16_t*));

// A registered user of the server: its connection (owned by the registry
// that holds the record) and the login record's numbers and texts. Extra
// texts A and B are copied from record to record, never filled by the
// library.
struct TCPUser_s {
  CTCPServerSocket* connection;
  uint32_t code1;
  uint32_t code2;
  uint32_t user_id;
  uint8_t flag1;
  uint8_t flag2;
  uint8_t flag3;
  char16_t* extra_a;
  char16_t* login_id;  // text 2 of the login
  char16_t* extra_b;
  char16_t* token;     // text 3 of the login reply
  char16_t* name;      // text 4
  char16_t* text5;
  char16_t* text10;
};
static_assert(sizeof(TCPUser_s) == sizeof(void*) + 15 + 7 * sizeof(char16_t*));

#pragma pack(pop)

using TCPUserInfoMap = std::map<uint32_t, user_info_s*>;  // users list, by user_id
using TCPBuddyMap = std::map<uint32_t, buddy_info_s*>;    // by buddy_id
using TCPChannelMap = std::map<uint32_t, channel_info_s*>;
using TCPGroupMap = std::map<uint32_t, group_info_s*>;
using TCPUserNameMap = std::map<uint32_t, char16_t*>;     // user id to an owned name
using TCPIdList = std::list<uint32_t>;
