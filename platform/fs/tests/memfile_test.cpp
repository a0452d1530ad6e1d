/*
 * Checks CMemFile in its two forms: one that owns a growing buffer and one laid over a block
 * supplied by the caller. Both keep a length and a position that reads, writes and seeks move, and
 * both report failure by throwing a CFileException pointer that the catcher must delete.
 */
#include "platform/fs/memfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Copies the contents by length, so zero bytes inside them survive.
std::string Bytes(const CMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.GetBuffer()), static_cast<size_t>(f.GetLength()));
}

TEST(MemFileTest, GrowsReadsSeeksAndFillsGaps) {
  CMemFile f(16);
  std::string big(5000, 'x');
  f.Write(big.data(), static_cast<UINT>(big.size()));  // many grow steps at once
  f.Write("abc", 3);
  EXPECT_EQ(f.GetLength(), 5003u);
  // Three bytes back from the end: 5003 - 3 = 5000, where "abc" starts.
  EXPECT_EQ(f.Seek(-3, CFile::end), 5000u);
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 8), 3u);  // fewer at the end
  EXPECT_EQ(std::string(buf, 3), "abc");
  EXPECT_EQ(f.Read(buf, 8), 0u);
  f.Seek(5005, CFile::begin);  // past the end: the gap reads as zeros
  f.Write("z", 1);
  // The length 6 is given because the literal holds zeros: bytes 5003 and 5004 are the gap, and
  // "z" lands at 5005.
  EXPECT_EQ(Bytes(f).substr(5000), std::string("abc\0\0z", 6));
  EXPECT_THROW(
      {
        try {
          f.Seek(-1, CFile::begin);
        } catch (CFileException* e) {
          EXPECT_EQ(e->m_cause, CFileException::badSeek);
          e->Delete();
          // Reaches EXPECT_THROW only after the cause has been checked and the exception deleted;
          // a Seek that does not throw fails the test.
          throw 1;
        }
      },
      int);
  // Cutting the file to 2 bytes also pulls the position back to the new end.
  f.SetLength(2);
  EXPECT_EQ(f.GetPosition(), 2u);
  EXPECT_EQ(Bytes(f), "xx");
  // Detach hands the buffer to the caller, who must free it, and leaves the file empty.
  BYTE* block = f.Detach();
  EXPECT_EQ(std::memcmp(block, "xx", 2), 0);
  std::free(block);
  EXPECT_EQ(f.GetLength(), 0u);
}

TEST(MemFileTest, AFixedBlockDoesNotGrow) {
  BYTE block[4] = {'a', 'b', 'c', 'd'};
  CMemFile f(block, sizeof block);
  char buf[4];
  EXPECT_EQ(f.Read(buf, 4), 4u);
  f.Seek(0, CFile::begin);
  f.Write("wx", 2);
  EXPECT_EQ(std::memcmp(block, "wxcd", 4), 0);
  try {
    // The position is 2, so three more bytes would need 5 in a block of 4. The write is refused as
    // a whole, not cut short.
    f.Write("123", 3);
    ADD_FAILURE() << "a write past a fixed block must throw";
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::diskFull);
    e->Delete();
  }
  EXPECT_EQ(std::memcmp(block, "wxcd", 4), 0);  // nothing written past or into it
  f.Close();                                      // the block stays the caller's
}

}  // namespace
