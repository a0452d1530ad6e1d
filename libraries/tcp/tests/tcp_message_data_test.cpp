#include "tcp_message_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/fs/memfile.h"
#include "platform/sys/archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <class T>
Bytes Store(T& value) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    value.Serialize(ar);
    ar.Flush();
  }
  return Bytes(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Loads from exactly these bytes; the archive failure's cause, or -1.
template <class T>
int Load(const Bytes& bytes, T& value) {
  CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    value.Serialize(ar);
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return -1;
}

Bytes Value8(uint8_t kind, Bytes low) {
  low.resize(8, 0);
  low.insert(low.begin(), kind);
  return low;
}

TEST(TCPMessageDataTest, EachKindHasItsArchiveForm) {
  float f = 1.5f;
  Bytes fBytes(4);
  std::memcpy(fBytes.data(), &f, 4);
  const uint8_t raw[] = {9, 8, 7};
  struct Row {
    CTCPMessageData value;
    int kind;
    Bytes stored;
  } rows[] = {
      {CTCPMessageData('A'), 0, Value8(0, {0x41})},
      {CTCPMessageData(static_cast<unsigned char>(0xFE)), 1, Value8(1, {0xFE})},
      {CTCPMessageData(static_cast<short>(-2)), 2, Value8(2, {0xFE, 0xFF})},
      {CTCPMessageData(static_cast<unsigned short>(0x1234)), 3, Value8(3, {0x34, 0x12})},
      {CTCPMessageData(7), 4, Value8(4, {7})},
      {CTCPMessageData(0x01020304u), 5, Value8(5, {4, 3, 2, 1})},
      {CTCPMessageData(TCPLong{-1}), 6, Value8(6, {0xFF, 0xFF, 0xFF, 0xFF})},
      {CTCPMessageData(TCPULong{0x80000000u}), 7, Value8(7, {0, 0, 0, 0x80})},
      {CTCPMessageData(1.5f), 8, Value8(8, fBytes)},
      {CTCPMessageData(int64_t{-2}), 9, Bytes{9, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {CTCPMessageData(u"ab"), 10, Bytes{10, 0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0}},
      {CTCPMessageData(), 10, Bytes{10, 0xFF, 0xFE, 0xFF, 0}},
      {CTCPMessageData(raw, 3), 11, Bytes{11, 3, 0, 0, 0, 9, 8, 7}},
      {CTCPMessageData(nullptr, 0), 11, Bytes{11, 0, 0, 0, 0}},
  };
  for (Row& r : rows) {
    EXPECT_EQ(r.value.GetKind(), r.kind);
    EXPECT_EQ(Store(r.value), r.stored) << r.kind;
    CTCPMessageData back(u"previous");
    ASSERT_EQ(Load(r.stored, back), -1) << r.kind;
    EXPECT_EQ(back.GetKind(), r.kind);
    EXPECT_EQ(Store(back), r.stored) << r.kind;
  }
}

TEST(TCPMessageDataTest, GettersCopyTheValueAndTellTheKind) {
  CTCPMessageData four(7);
  unsigned int asUInt = 0;
  EXPECT_EQ(four.GetValue(asUInt), 0);  // kind 5 asked of a kind-4 value
  EXPECT_EQ(asUInt, 7u);
  int asInt = 0;
  EXPECT_EQ(four.GetValue(asInt), 1);
  EXPECT_EQ(asInt, 7);

  struct Row {
    const char* name;
    std::function<int()> get;
    int kind;
  } rows[] = {
      {"char", [] { char v = 0; return CTCPMessageData('x').GetValue(v) && v == 'x'; }, 0},
      {"short", [] { short v = 0; return CTCPMessageData(short{-5}).GetValue(v) && v == -5; }, 2},
      {"long", [] { TCPLong v{}; return CTCPMessageData(TCPLong{-9}).GetValue(v) && v == TCPLong{-9}; }, 6},
      {"ulong", [] { TCPULong v{}; return CTCPMessageData(TCPULong{9}).GetValue(v) && v == TCPULong{9}; }, 7},
      {"float", [] { float v = 0; return CTCPMessageData(2.25f).GetValue(v) && v == 2.25f; }, 8},
      {"int64", [] { int64_t v = 0; return CTCPMessageData(int64_t{1} << 40).GetValue(v) && v == int64_t{1} << 40; },
       9},
      {"text", [] { std::u16string v; return CTCPMessageData(u"text").GetValue(v) && v == u"text"; }, 10},
  };
  for (const Row& r : rows) EXPECT_EQ(r.get(), 1) << r.name;

  std::u16string text(u"left");
  EXPECT_EQ(four.GetValue(text), 0);
  const uint8_t raw[] = {1, 2, 3, 4};
  CTCPMessageData buffer(raw, 4);
  uint32_t size = 0;
  uint8_t small[3] = {}, room[4] = {};
  EXPECT_EQ(buffer.GetValue(nullptr, 0, &size), 1);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(buffer.GetValue(small, sizeof small, &size), 0);  // too small: nothing copied
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(buffer.GetValue(room, sizeof room, &size), 1);
  EXPECT_EQ(std::memcmp(room, raw, 4), 0);
  EXPECT_EQ(four.GetValue(room, sizeof room, &size), 0);
  EXPECT_EQ(size, 0u);
}

TEST(TCPMessageDataTest, CopiesOwnTheirBuffer) {
  const uint8_t raw[] = {5, 6};
  CTCPMessageData a(raw, 2);
  CTCPMessageData b(a);
  CTCPMessageData c(u"x");
  c = a;
  a = CTCPMessageData(1);
  uint8_t out[2] = {};
  uint32_t size = 0;
  EXPECT_EQ(b.GetValue(out, 2, &size), 1);
  EXPECT_EQ(out[1], 6);
  EXPECT_EQ(c.GetValue(out, 2, &size), 1);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(a.GetKind(), 4);
}

TEST(TCPMessageDataTest, BuffersLoadOnlyWhatArrives) {
  CTCPDataBuffer buffer("abc", 3);
  ASSERT_EQ(Load(Bytes{0, 0, 0, 0}, buffer), -1);  // size 0 leaves it empty
  EXPECT_EQ(buffer.GetSize(), 0u);
  EXPECT_EQ(buffer.GetData(), nullptr);

  CTCPMessageData value(u"previous");
  ASSERT_EQ(Load(Bytes{11, 0, 0, 0, 0}, value), -1);
  uint32_t size = 9;
  EXPECT_EQ(value.GetValue(nullptr, 0, &size), 1);
  EXPECT_EQ(size, 0u);

  // A size far beyond the bytes that follow fails at the end of the data.
  EXPECT_EQ(Load(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, buffer), CArchiveException::endOfFile);
  EXPECT_EQ(buffer.GetSize(), 0u);
  for (const Bytes& cut : {Bytes{4, 7, 0, 0}, Bytes{}, Bytes{11, 2, 0}, Bytes{10, 0xFF, 0xFE, 0xFF, 3, 'a', 0}})
    EXPECT_EQ(Load(cut, value), CArchiveException::endOfFile) << cut.size();

  CTCPDataBuffer copy;
  copy = CTCPDataBuffer("xy", 2);
  EXPECT_EQ(Store(copy), (Bytes{2, 0, 0, 0, 'x', 'y'}));
  EXPECT_EQ(copy.SetData(nullptr, 5), 1);
  EXPECT_EQ(copy.GetSize(), 0u);
}

}  // namespace
