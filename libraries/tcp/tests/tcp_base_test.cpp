/*
 * Checks that the connection base class keeps its settings, hands calls on to the host's callbacks
 * and copies completely, and that the string duplicating helper cuts, trims and appends. The
 * recording callbacks write their arguments into one shared record and return telling values, so a
 * test makes a call and then compares the record. Each such call overwrites the record, so it has
 * to be read before the next one.
 */
#include "tcp_base.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../tcp_text.h"

namespace {

TEST(TcpBase, LockFlagsAreTheBitsOfOneByte) {
  struct Case {
    uint8_t flags;
    bool connect, fileTransfer, monitoring;
  };
  // Bit 0 is connect; 6 sets bits 1 and 2, which are file transfer and monitoring. 0xF8 sets only
  // the upper five bits, so the three queries are false while IsLocked still returns the whole
  // byte.
  const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {6, false, true, true},
                        {7, true, true, true},    {0xF8, false, false, false}};
  for (const Case& c : cases) {
    CTCPBase base;
    base.SetLock(c.flags);
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(base.IsLocked(), c.flags);
    EXPECT_EQ(base.IsLockedConnect() != 0, c.connect);
    EXPECT_EQ(base.IsLockedFileTransfer() != 0, c.fileTransfer);
    EXPECT_EQ(base.IsLockedMonitoring() != 0, c.monitoring);
  }
}

// What the callbacks were last called with.
struct Seen {
  CWnd* context = nullptr;
  // Eight slots fit the widest callback. A callback with fewer values leaves the rest at zero,
  // because it assigns a fresh record.
  uint32_t values[8] = {};
  const void* pointer = nullptr;
};
Seen g_seen;

// The callbacks record this pointer without dereferencing it, so a made-up non-null value will do.
CWnd* const kContext = reinterpret_cast<CWnd*>(0x1234);

uint8_t Parse(CWnd* ctx, uint16_t id, uint32_t channel, uint32_t sender, uint32_t recipient, CTCPMsgPacket*,
              uint8_t* payload, uint32_t length, uint32_t* out) {
  g_seen = {ctx, {id, channel, sender, recipient, length, out != nullptr}, payload};
  // Gives both outcomes a test needs: id 14 returns 1 and id 42 returns 0.
  return id == 14 ? 1 : 0;
}
int Status(CWnd* ctx, uint16_t kind, uint32_t code, uint32_t channel, uint32_t user, int v1, int v2, int v3,
           const void* data, uint32_t length) {
  g_seen = {ctx,
            {kind, code, channel, user, static_cast<uint32_t>(v1), static_cast<uint32_t>(v2),
             static_cast<uint32_t>(v3), length},
            data};
  // Neither 0 nor 1, so a test can tell that ReportStatus turns the result into 1 instead of
  // passing it on.
  return 77;
}
uint8_t UserCheck(CWnd* ctx, const char16_t* a, const char16_t* b, const char16_t* c, user_info_s* user,
                  uint32_t* out) {
  // The strings are reduced to flags: a has to be null, b and c have to start with their own
  // letter.
  g_seen = {ctx, {a == nullptr, b && *b == u'b', c && *c == u'c', out != nullptr}, user};
  if (user) user->user_id = 77;  // the host completes the login record
  return 1;
}
uint32_t Buddies(CWnd* ctx, uint32_t a, uint32_t b, uint32_t id, uint8_t c, uint8_t d,
                 TCPChannelMap* channels, TCPGroupMap* groups, TCPBuddyMap* buddies, uint8_t e, uint32_t* out) {
  // Two null checks share one slot to stay within the eight values.
  g_seen = {ctx, {a, b, id, c, d, e, channels == nullptr && groups == nullptr, out != nullptr}, buddies};
  return 5;
}
uint8_t SocketCb(CWnd*, uint32_t, uint32_t, const char16_t*, uint32_t*) { return 0; }
uint8_t FileCb(CWnd*, uint16_t, uint32_t, uint8_t*, uint32_t, uint32_t*) { return 0; }

// The calls the client and the server make.
class Endpoint : public CTCPBase {
 public:
  using CTCPBase::CallMsgParse;
  using CTCPBase::CallUserCheck;
  using CTCPBase::CallUserGetBuddy;
  using CTCPBase::ReportStatus;
};

TEST(TcpBase, CallbacksGetTheContextFirstAndNullOnesGiveZero) {
  Endpoint e;
  uint8_t payload[3] = {};
  TCPBuddyMap buddies;
  // No callback is set yet, so each of these four calls has to return 0.
  EXPECT_EQ(e.CallMsgParse(14, 1, 2, 3, nullptr, payload, 3), 0);
  EXPECT_EQ(e.ReportStatus(1, 9, 0, 4), 0);
  EXPECT_EQ(e.CallUserCheck(nullptr, u"b", u"c", nullptr), 0);  // no check: refused
  EXPECT_EQ(e.CallUserGetBuddy(4, &buddies), 0u);

  e.SetSocketCallbacks(kContext, SocketCb, UserCheck, Parse, Status);
  e.SetUserGetBuddyCallback(Buddies);
  EXPECT_EQ(e.GetSocketCallback(), &SocketCb);
  EXPECT_EQ(e.CallMsgParse(14, 1, 2, 3, nullptr, payload, 3), 1);
  EXPECT_EQ(g_seen.context, kContext);
  // The values are id, channel, sender, recipient and length; the last 1 shows that the method
  // supplies an out pointer of its own.
  EXPECT_EQ(std::basic_string<uint32_t>(g_seen.values, 6), (std::basic_string<uint32_t>{14, 1, 2, 3, 3, 1}));
  EXPECT_EQ(g_seen.pointer, payload);
  EXPECT_EQ(e.CallMsgParse(42, 0, 0, 0, nullptr, nullptr, 0), 0);

  const int record = 0;
  EXPECT_EQ(e.ReportStatus(44, 0, 5, 0, 10, 20, 30, &record, 4), 1);
  EXPECT_EQ(std::basic_string<uint32_t>(g_seen.values, 8),
            (std::basic_string<uint32_t>{44, 0, 5, 0, 10, 20, 30, 4}));
  EXPECT_EQ(g_seen.pointer, &record);

  user_info_s login{};
  EXPECT_EQ(e.CallUserCheck(nullptr, u"b", u"c", &login), 1);
  EXPECT_EQ(std::basic_string<uint32_t>(g_seen.values, 4), (std::basic_string<uint32_t>{1, 1, 1, 1}));
  EXPECT_EQ(g_seen.pointer, &login);
  // UserCheck wrote 77 into the caller's own record, so changes made by the host are visible after
  // the call.
  EXPECT_EQ(+login.user_id, 77u);

  EXPECT_EQ(e.CallUserGetBuddy(9, &buddies), 5u);
  // The caller gives just the id 9 and the buddies map. The method fills in the rest: zeros, null
  // channels and groups, and 1 for e.
  EXPECT_EQ(std::basic_string<uint32_t>(g_seen.values, 8), (std::basic_string<uint32_t>{0, 0, 9, 0, 0, 1, 1, 1}));
  EXPECT_EQ(g_seen.pointer, &buddies);
}

TEST(TcpBase, CopiesCarryEveryField) {
  CTCPBase a;
  a.SetMyId(12);
  a.SetMyChannel(34);
  a.SetLock(5);
  a.SetSocketCallbacks(kContext, SocketCb, UserCheck, Parse, Status);
  a.SetUserGetBuddyCallback(Buddies);
  a.SetFileHandlingCallback(FileCb);
  // Copy construction and assignment are separate paths, so both are checked. The values set above
  // are all non-default, which makes a forgotten field show.
  CTCPBase copy(a), assigned;
  assigned = a;
  for (const CTCPBase* b : {&copy, &assigned}) {
    EXPECT_EQ(b->GetMyId(), 12u);
    EXPECT_EQ(b->GetMyChannel(), 34u);
    EXPECT_EQ(b->IsLocked(), 5);
    EXPECT_EQ(b->GetCallbackWndPtr(), kContext);
    EXPECT_EQ(b->GetSocketCallback(), &SocketCb);
    EXPECT_EQ(b->GetUserCheckCallback(), &UserCheck);
    EXPECT_EQ(b->GetMsgParseCallback(), &Parse);
    EXPECT_EQ(b->GetRunningStatusCallback(), &Status);
    EXPECT_EQ(b->GetUserGetBuddyCallback(), &Buddies);
    EXPECT_EQ(b->GetFileHandlingCallback(), &FileCb);
  }
}

TEST(TcpText, StrDup2WCopiesAsTheLibraryCallsIt) {
  struct Case {
    const char16_t* text;
    int len;
    const char16_t* suffix;
    int suffixLen;
    BOOL trim;
    const char16_t* expected;  // null: no copy
  };
  // Length -1 copies up to the terminator, and a length past it stops there: 10 on "ab" gives two
  // characters. Null, empty and trimmed-to-nothing texts give no copy. A suffix length of 1 takes
  // just the backslash of the suffix.
  const Case cases[] = {
      {u"user name", -1, nullptr, 0, FALSE, u"user name"},  // the library's call
      {u"", -1, nullptr, 0, FALSE, nullptr},
      {nullptr, -1, nullptr, 0, FALSE, nullptr},
      {u"abcdef", 3, nullptr, 0, FALSE, u"abc"},
      {u"ab", 10, nullptr, 0, FALSE, u"ab"},
      {u"  ab \r\n", -1, nullptr, 0, TRUE, u"ab"},
      {u" \t ", -1, nullptr, 0, TRUE, nullptr},
      {u"dir", -1, u"\\xyz", 1, FALSE, u"dir\\"},
  };
  for (const Case& c : cases) {
    // No real length is negative, so this shows that StrDup2W writes 0 even when it returns null.
    int length = -7;
    char16_t* copy = StrDup2W(c.text, c.len, c.suffix, c.suffixLen, &length, c.trim);
    if (!c.expected) {
      EXPECT_EQ(copy, nullptr);
      EXPECT_EQ(length, 0);
      continue;
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::u16string(copy), c.expected);
    EXPECT_EQ(length, static_cast<int>(std::u16string(c.expected).size()));
    EXPECT_NE(copy, c.text);
    // The copy belongs to the caller and has to be released with free, not delete.
    std::free(copy);
  }
}

}  // namespace
