#pragma once
// The message ids of the TCP library's frames (10 bits travel), the status
// event kinds and the reasons a connection ends. Directions: C client to
// server, S server to client. Any id not listed is application data: the
// server relays it to its recipient, the client hands it to the parse
// callback only.

enum TCPMessageId : unsigned short {
  MSG_RESULT_CODE = 2,        // S: u16 request id, u32 code, u8 kind
  MSG_SERVER_CLOSING = 3,     // S: the client closes (reason 3)
  MSG_PING = 4,               // C, echoed by S: u32 tick count of the sender
  MSG_SERVER_PING = 5,        // S, echoed by C: u32 tick count of the server
  MSG_LOGOUT = 6,             // C; S to the user's buddies
  MSG_DISCONNECT = 7,         // S: the client closes (reason 7)
  MSG_WELCOME = 11,           // S: recipient is the connection's pending id
  MSG_LOGIN_ALT = 12,         // C: user-info payload, handled as 13
  MSG_LOGIN = 13,             // C: user-info payload
  MSG_LOGIN_REPLY = 14,       // S: user-info payload with the id and the login token
  MSG_DUPLICATE_LOGIN = 19,   // S: the same user logged in elsewhere
  MSG_LOGIN_CLOSED = 20,      // S
  MSG_USERS_LIST = 21,        // S: users list
  MSG_USER_NAMES_LIST = 22,   // S: user names list
  MSG_GROUPS_LIST = 23,       // S: groups list
  MSG_BUDDY_LIST = 24,        // S: buddy list
  MSG_OPEN_CHANNEL = 36,      // C: u16 count, count x u32 user id
  MSG_CHANNEL_JOINED = 37,    // S; also the request id of a successful open result
  MSG_CHANNEL_FAILED = 38,    // S: request id of an open result that added no member
  MSG_CLOSE_CHANNEL = 39,     // C
  MSG_CHANNEL_CLOSED = 40,    // S
  MSG_CHANNEL_LIST = 41,      // S: channel list
  MSG_TEXT = 42,              // C, relayed: UTF-16LE or 8-bit text with its zero
  MSG_FILE_REQUEST = 43,      // C: path as terminated text
  MSG_FILE_SIZE = 44,         // S: u32 file size
  MSG_FILE_NEXT = 45,         // C
  MSG_FILE_DATA = 46,         // S: 1 to 4096 bytes of the file
  MSG_FILE_END = 47,          // S
  MSG_LEAVE = 48,             // C; S to the user's buddies
  MSG_CHANNEL_MESSAGE = 49,   // C, relayed to the other members of the channel
};

// Status event kinds besides the message ids reported as kinds.
enum : unsigned short {
  STATUS_CONNECTION = 1,      // code: one of the reasons below
  STATUS_FILE_NOT_OPEN = 51,  // a file chunk arrived while no receive file was open
};

// Reasons of a STATUS_CONNECTION event.
enum : unsigned {
  REASON_SERVER_CLOSING = 3,
  REASON_LOGOUT = 6,
  REASON_DISCONNECTED = 7,
  REASON_DISCONNECTED_BY_HOST = 8,
  REASON_SEND_FAILED = 9,
  REASON_READ_FAILED = 10,  // also a refused login
  REASON_DUPLICATE_LOGIN = 17,
};
