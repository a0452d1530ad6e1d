#include "tcp_msg_packet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/memfile.h"
#include "platform/sys/archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Store(CTCPMsgPacket& packet) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    packet.Serialize(ar);
    ar.Flush();
  }
  return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Loads one frame; the cause of an archive failure, or -1 when it loaded.
int Load(const Bytes& bytes, CTCPMsgPacket& packet) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    packet.Serialize(ar);
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

TEST(TCPMsgPacketTest, FramesByPayloadLength) {
  struct Row {
    uint16_t id;
    uint32_t length;
    Bytes head;  // the first bytes of the frame
    size_t size;
  } rows[] = {
      {MSG_PING, 4, {0x04, 0x01}, 18},
      {MSG_TEXT, 0, {0x80, 0x0A}, 14},
      {7, 62, {0xFE, 0x01}, 76},
      {7, 63, {0xFF, 0x01, 63, 0, 0, 0}, 81},
      {MSG_FILE_DATA, 4096, {0xBF, 0x0B, 0x00, 0x10, 0x00, 0x00}, 4114},
      {1023, 1, {0xC1, 0xFF}, 15},
  };
  for (const Row& r : rows) {
    Bytes payload(r.length);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
    CTCPMsgPacket out(r.id, 0x01020304, 0x0A0B0C0D, 0x11223344, payload.data(), r.length);
    const Bytes frame = Store(out);
    ASSERT_EQ(frame.size(), r.size) << r.id << "/" << r.length;
    EXPECT_EQ(out.GetFrameSize(), r.size);
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + r.head.size()), r.head) << r.id << "/" << r.length;
    const size_t at = r.head.size();
    EXPECT_EQ(Bytes(frame.begin() + at, frame.begin() + at + 12),
              (Bytes{4, 3, 2, 1, 0x0D, 0x0C, 0x0B, 0x0A, 0x44, 0x33, 0x22, 0x11}));
    size_t scanned = 0;
    EXPECT_EQ(CTCPMsgPacket::ScanFrame(frame.data(), frame.size(), &scanned), 1);
    EXPECT_EQ(scanned, frame.size());
    EXPECT_EQ(CTCPMsgPacket::ScanFrame(frame.data(), frame.size() - 1, &scanned), 0);

    CTCPMsgPacket in;
    ASSERT_EQ(Load(frame, in), -1);
    EXPECT_EQ(in.GetId(), r.id);
    EXPECT_EQ(in.GetChannel(), 0x01020304u);
    EXPECT_EQ(in.GetSenderID(), 0x0A0B0C0Du);
    EXPECT_EQ(in.GetRecipientID(), 0x11223344u);
    ASSERT_EQ(in.GetBufferLength(), r.length);
    if (r.length == 0) {
      EXPECT_EQ(in.GetBuffer(), nullptr);
    } else {
      EXPECT_EQ(Bytes(in.GetBuffer(), in.GetBuffer() + r.length), payload);
      EXPECT_EQ(in.GetTag()->owns_payload, 1);
    }
    EXPECT_EQ(in.GetTag()->header_size, r.length > 62 ? 6 : 2);
    EXPECT_EQ(Store(in), frame);  // stored again: the same bytes
  }
}

TEST(TCPMsgPacketTest, IdsAboveTenBitsLoseTheirHighBits) {
  CTCPMsgPacket out(1024, 0, 0, 0);
  CTCPMsgPacket in;
  ASSERT_EQ(Load(Store(out), in), -1);
  EXPECT_EQ(in.GetId(), 0);
  out.SetId(1024 + MSG_PING);
  ASSERT_EQ(Load(Store(out), in), -1);
  EXPECT_EQ(in.GetId(), MSG_PING);
}

TEST(TCPMsgPacketTest, ALongHeaderMayCarryAShortLength) {
  const Bytes frame = {0xBF, 0x00, 5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'};
  CTCPMsgPacket in;
  ASSERT_EQ(Load(frame, in), -1);
  EXPECT_EQ(in.GetId(), 2);
  EXPECT_EQ(in.GetBufferLength(), 5u);
  EXPECT_EQ(std::memcmp(in.GetBuffer(), "hello", 5), 0);
  EXPECT_EQ(in.GetTag()->is_long, 1);
  EXPECT_EQ(in.GetTag()->header_size, 6);
}

TEST(TCPMsgPacketTest, CutAndOversizedFramesFail) {
  CTCPMsgPacket out(MSG_TEXT, 1, 2, 3, "0123456789", 10);
  const Bytes frame = Store(out);
  CTCPMsgPacket in(MSG_PING, 0, 0, 0);
  for (size_t cut : {1, 2, 5, 13, 23}) {
    EXPECT_EQ(Load(Bytes(frame.begin(), frame.begin() + cut), in), CArchiveException::endOfFile) << cut;
    EXPECT_EQ(in.GetTag(), nullptr);  // the old tag is gone, no half tag kept
  }
  // A long length above the limit fails at once, before the rest of the frame is read.
  const Bytes huge = {0xFF, 0x00, 0x01, 0x00, 0x00, 0x01};  // 16 MiB + 1
  EXPECT_EQ(Load(huge, in), CArchiveException::genericException);
  size_t size = 0;
  EXPECT_EQ(CTCPMsgPacket::ScanFrame(huge.data(), huge.size(), &size), -1);
  CTCPMsgPacket::SetFrameLimit(100);
  const Bytes over = {0xFF, 0x00, 101, 0, 0, 0};
  EXPECT_EQ(Load(over, in), CArchiveException::genericException);
  const Bytes at = {0xFF, 0x00, 100, 0, 0, 0};
  EXPECT_EQ(Load(at, in), CArchiveException::endOfFile);  // allowed, but the frame is cut
  CTCPMsgPacket::SetFrameLimit(0);
  EXPECT_EQ(CTCPMsgPacket::GetFrameLimit(), CTCPMsgPacket::kDefaultFrameLimit);
  EXPECT_EQ(CTCPMsgPacket::ScanFrame(huge.data(), 1, &size), 0);
  // A packet without a tag writes nothing.
  CTCPMsgPacket empty;
  EXPECT_TRUE(Store(empty).empty());
}

TEST(TCPMsgPacketTest, ValuesByExactPayloadSize) {
  CTCPMsgPacket p;
  p.addTag32(MSG_PING, 0, 0xFFFFFFFE, 0, 0);
  EXPECT_EQ(p.GetTagValueU32(), 0xFFFFFFFEu);
  EXPECT_EQ(p.GetTagValue32(), -2);
  EXPECT_EQ(p.GetTagValueU16(), 0);
  p.addTag16(MSG_PING, 0, 0x8001, 0, 0);
  EXPECT_EQ(p.GetTagValueU32(), 0u);  // a 2-byte payload is no u32
  EXPECT_EQ(p.GetTagValueU16(), 0x8001);
  EXPECT_EQ(p.GetTagValue16(), -32767);
  p.addTag8(MSG_PING, 0, 0xFF, 0, 0);
  EXPECT_EQ(p.GetTagValueU8(), 0xFF);
  EXPECT_EQ(p.GetTagValue8(), -1);
  CTCPMsgPacket none;
  EXPECT_EQ(none.GetTagValueU32(), 0u);
  EXPECT_EQ(none.GetBuffer(), nullptr);
  EXPECT_EQ(none.GetId(), 0);
}

TEST(TCPMsgPacketTest, TextMessagesAndResults) {
  CTCPMsgPacket p;
  EXPECT_EQ(p.AllocTextMsgPkgW(MSG_TEXT, 0, 1, 2, u"안녕"), 6u);
  EXPECT_EQ(Bytes(p.GetBuffer(), p.GetBuffer() + 6), (Bytes{0x48, 0xC5, 0x55, 0xB1, 0, 0}));
  EXPECT_EQ(p.AllocTextMsgPkgW(MSG_TEXT, 0, 1, 2, nullptr), 0u);
  EXPECT_EQ(p.GetBufferLength(), 6u);  // unchanged
  EXPECT_EQ(p.AllocTextMsgPkgA(MSG_TEXT, 0, 1, 2, "hi"), 3u);
  EXPECT_EQ(std::memcmp(p.GetBuffer(), "hi", 3), 0);
  p.SetResultCode(MSG_LOGIN, 0x01020304, 9, 0, 0, 5);
  EXPECT_EQ(p.GetId(), MSG_RESULT_CODE);
  EXPECT_EQ(Bytes(p.GetBuffer(), p.GetBuffer() + 7), (Bytes{13, 0, 4, 3, 2, 1, 9}));
  tag_data_s* tag = CTCPMsgPacket::AllocResultCodeTag(0, result_info_s{36, 0, 1}, 0, 0, 0);
  EXPECT_EQ(tag->id, MSG_RESULT_CODE);
  CTCPMsgPacket::FreeTag(tag);
}

TEST(TCPMsgPacketTest, CountedAndTerminatedTexts) {
  uint8_t buf[1024] = {};
  // 255 units round-trip; 256 are refused (nothing written).
  std::u16string longest(255, u'가');
  uint8_t* end = CTCPMsgPacket::writeStringW(buf, longest.c_str(), 1, 1);
  ASSERT_EQ(end - buf, 1 + 510 + 2);
  EXPECT_EQ(CTCPMsgPacket::StringWBytes(longest.c_str(), 1), 513u);
  char16_t* back = nullptr;
  EXPECT_EQ(CTCPMsgPacket::GetStringW2(buf, &back, 1), end);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::u16string(back), longest);
  std::free(back);
  std::u16string tooLong(256, u'x');
  EXPECT_EQ(CTCPMsgPacket::writeStringW(buf, tooLong.c_str(), 1, 1), buf);
  // A null text: count 0 and the zero (3 bytes), read back as null.
  end = CTCPMsgPacket::writeStringW(buf, nullptr, 1, 1);
  EXPECT_EQ(end - buf, 3);
  back = reinterpret_cast<char16_t*>(1);
  EXPECT_EQ(CTCPMsgPacket::GetStringW2(buf, &back, 1), end);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(CTCPMsgPacket::GetStringW2(buf, &back, 0), end - 2);
  // past_zero 0: the next write replaces the zero, one zero is left at the end.
  std::memset(buf, 0xEE, sizeof buf);
  end = CTCPMsgPacket::writeStringW(buf, u"ab", 0, 0);
  end = CTCPMsgPacket::writeStringW(end, u"cd", 0, 1);
  EXPECT_EQ(Bytes(buf, end), (Bytes{'a', 0, 'b', 0, 'c', 0, 'd', 0, 0, 0}));
  char16_t plain[8];
  EXPECT_EQ(CTCPMsgPacket::GetStringW(buf, plain), end);
  EXPECT_EQ(std::u16string(plain), u"abcd");
  // A count past the first zero stops at the zero.
  const Bytes early = {5, 'x', 0, 0, 0, 'y', 0};
  back = nullptr;
  EXPECT_EQ(CTCPMsgPacket::GetStringW2(early.data(), &back, 1), early.data() + 5);
  EXPECT_EQ(std::u16string(back), u"x");
  std::free(back);
  // Bounded forms: a text that does not end inside the bytes gives null.
  EXPECT_EQ(CTCPMsgPacket::GetStringW2(early.data(), early.data() + 4, &back, 1), nullptr);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(CTCPMsgPacket::GetStringW2(early.data(), early.data() + 5, &back, 1), early.data() + 5);
  std::free(back);
  const Bytes unterminated = {'a', 0, 'b', 0};
  EXPECT_EQ(CTCPMsgPacket::GetStringW(unterminated.data(), unterminated.data() + 4, plain, 8), nullptr);
  // 8-bit texts and numbers.
  end = CTCPMsgPacket::writeString(buf, "ok");
  end = CTCPMsgPacket::writeSInt32(end, -2);
  char text[4];
  int32_t value = 0;
  EXPECT_EQ(CTCPMsgPacket::GetLong(CTCPMsgPacket::GetString(buf, text), &value), end);
  EXPECT_EQ(std::string(text), "ok");
  EXPECT_EQ(value, -2);
}

TEST(TCPMsgPacketTest, CopiesOwnTheirPayloadAndListsFindTags) {
  CTCPMsgPacket a(MSG_TEXT, 1, 2, 3, "abc", 3);
  CTCPMsgPacket b(a);
  CTCPMsgPacket c;
  c = a;
  ASSERT_NE(b.GetBuffer(), a.GetBuffer());
  ASSERT_NE(c.GetBuffer(), a.GetBuffer());
  a.GetBuffer()[0] = 'X';
  EXPECT_EQ(std::memcmp(b.GetBuffer(), "abc", 3), 0);
  CTCPMsgPacket& same = c;
  c = same;  // assigned to itself: keeps its own payload
  EXPECT_EQ(std::memcmp(c.GetBuffer(), "abc", 3), 0);

  TCPTagList list;
  list.push_back(CTCPMsgPacket::allocTag(MSG_PING, 0, nullptr, 0, 0, 0));
  list.push_back(CTCPMsgPacket::allocTag(MSG_TEXT, 0, "x", 1, 0, 0));
  list.front()->key = 77;
  EXPECT_EQ(CTCPMsgPacket::FindTag(&list, 77, 0), list.front());
  EXPECT_EQ(CTCPMsgPacket::FindTag(&list, 5, MSG_TEXT), list.back());
  EXPECT_EQ(CTCPMsgPacket::FindTag(&list, 5, 0), nullptr);
  EXPECT_EQ(CTCPMsgPacket::FindTag(nullptr, 0, 0), nullptr);
  CTCPMsgPacket::FreeTagsList(&list);
  EXPECT_TRUE(list.empty());
  tag_data_s* empty = CTCPMsgPacket::ReadTag(nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(+empty->length, 0u);  // a copy: the packed field may be misaligned
  CTCPMsgPacket::FreeTag(empty);
  EXPECT_EQ(CTCPMsgPacket::IsLongTag(1, 63), 1);
  EXPECT_EQ(CTCPMsgPacket::IsLongTag(1, 62), 0);
}

TEST(TCPMsgPacketTest, StoredFrameEqualsTheArchivedOne) {
  for (const uint32_t length : {0u, 1u, 62u, 63u, 100u, 4078u, 4079u, 70000u}) {
    Bytes payload(length);
    for (uint32_t i = 0; i < length; ++i) payload[i] = static_cast<uint8_t>(i * 7 + 1);
    CTCPMsgPacket p(MSG_TEXT, 5, 6, 7, length ? payload.data() : nullptr, length);
    const Bytes archived = Store(p);
    ASSERT_EQ(archived.size(), p.GetFrameSize()) << length;
    Bytes direct(archived.size() + 1, 0xEE);
    EXPECT_EQ(p.StoreFrame(direct.data(), static_cast<uint32_t>(direct.size())), archived.size()) << length;
    EXPECT_EQ(Bytes(direct.begin(), direct.end() - 1), archived) << length;
    EXPECT_EQ(direct.back(), 0xEE) << length;
    // Too little room: nothing written.
    Bytes small(archived.size() - 1, 0xEE);
    EXPECT_EQ(p.StoreFrame(small.data(), static_cast<uint32_t>(small.size())), 0u) << length;
    EXPECT_EQ(small, Bytes(small.size(), 0xEE)) << length;
  }
  CTCPMsgPacket none;
  uint8_t room[32];
  EXPECT_EQ(none.StoreFrame(room, sizeof room), 0u);
  EXPECT_EQ(CTCPMsgPacket(MSG_PING, 0, 0, 0).StoreFrame(nullptr, 32), 0u);
}

TEST(TCPMsgPacketTest, AReplacedPayloadIsFreedWithItsTag) {
  // The tag's own payload lives in its block; one put in its place by the
  // caller (owned) is freed on its own, one not owned is left alone.
  tag_data_s* tag = CTCPMsgPacket::allocTag(MSG_TEXT, 0, "abc", 3, 0, 0);
  ASSERT_NE(tag, nullptr);
  auto* own = static_cast<uint8_t*>(std::malloc(5));
  std::memcpy(own, "hello", 5);
  tag->payload = own;
  tag->length = 5;
  CTCPMsgPacket p;
  p.AttachTag(tag);
  EXPECT_EQ(std::memcmp(p.GetBuffer(), "hello", 5), 0);
  p.AttachTag(nullptr);  // frees both (the leak check of the sanitizer build sees a miss)
  uint8_t kept[3] = {1, 2, 3};
  tag_data_s* borrowed = CTCPMsgPacket::allocTag(MSG_TEXT, 0, nullptr, 0, 0, 0);
  borrowed->payload = kept;
  borrowed->length = 3;
  CTCPMsgPacket::FreeTag(borrowed);
  EXPECT_EQ(kept[2], 3);
}

// Loading from bytes in place gives the packet the archive would, and
// refuses what the archive refuses without touching the packet.
TEST(TCPMsgPacketTest, FramesLoadInPlaceAsFromTheArchive) {
  const Bytes longShort = {0xBF, 0x00, 5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'};
  std::vector<Bytes> frames = {longShort};
  for (const uint32_t length : {0u, 1u, 62u, 63u, 5000u}) {
    Bytes payload(length, static_cast<uint8_t>(length));
    CTCPMsgPacket p(1023, 9, 8, 7, length ? payload.data() : nullptr, length);
    frames.push_back(Store(p));
  }
  const auto same = [](const CTCPMsgPacket& direct, const CTCPMsgPacket& archived) {
    const tag_data_s* a = archived.GetTag();
    const tag_data_s* d = direct.GetTag();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(+d->id, +a->id);
    EXPECT_EQ(+d->key, 0u);
    EXPECT_EQ(+d->channel, +a->channel);
    EXPECT_EQ(+d->sender, +a->sender);
    EXPECT_EQ(+d->recipient, +a->recipient);
    EXPECT_EQ(+d->is_long, +a->is_long);
    EXPECT_EQ(+d->header_size, +a->header_size);
    ASSERT_EQ(direct.GetBufferLength(), archived.GetBufferLength());
    EXPECT_EQ(Bytes(direct.GetBuffer(), direct.GetBuffer() + direct.GetBufferLength()),
              Bytes(archived.GetBuffer(), archived.GetBuffer() + archived.GetBufferLength()));
  };
  // One packet loading every frame in turn (growing, then shrinking) ends
  // as a new packet would, whatever the frame before left in it.
  CTCPMsgPacket reused;
  std::vector<Bytes> twice = frames;
  twice.insert(twice.end(), frames.rbegin(), frames.rend());
  for (const Bytes& frame : twice) {
    CTCPMsgPacket archived, direct;
    ASSERT_EQ(Load(frame, archived), -1);
    Bytes more = frame;
    more.push_back(0x55);  // the next frame's start stays
    ASSERT_EQ(direct.LoadFrame(more.data(), more.size()), frame.size());
    same(direct, archived);
    if (reused.GetTag()) reused.GetTag()->key = 77;  // a key of the frame before
    ASSERT_EQ(reused.LoadFrame(more.data(), more.size()), frame.size());
    same(reused, archived);
    CTCPMsgPacket kept(MSG_PING, 0, 0, 0);
    for (size_t cut = 0; cut < frame.size(); cut += 1 + frame.size() / 40) {
      EXPECT_EQ(kept.LoadFrame(frame.data(), cut), 0u) << cut;
      ASSERT_NE(kept.GetTag(), nullptr);
      EXPECT_EQ(kept.GetId(), MSG_PING);
    }
  }
  // A payload put in place of the tag's own is freed when the next frame loads.
  auto* outside = static_cast<uint8_t*>(std::malloc(3));
  std::memcpy(outside, "abc", 3);
  reused.GetTag()->payload = outside;
  reused.GetTag()->length = 3;
  reused.GetTag()->owns_payload = 1;
  ASSERT_EQ(reused.LoadFrame(longShort.data(), longShort.size()), longShort.size());
  EXPECT_EQ(Bytes(reused.GetBuffer(), reused.GetBuffer() + reused.GetBufferLength()), Bytes({'h', 'e', 'l', 'l', 'o'}));
  CTCPMsgPacket p;
  const Bytes huge = {0xFF, 0x00, 0x01, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(p.LoadFrame(huge.data(), huge.size()), 0u);
  EXPECT_EQ(p.LoadFrame(nullptr, 100), 0u);
  EXPECT_EQ(p.GetTag(), nullptr);
}

}  // namespace
