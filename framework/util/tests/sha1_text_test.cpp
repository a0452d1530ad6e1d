#include "../sha1_text.h"

#include <gtest/gtest.h>

#include <string>

#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::Shell;
using korvath::testing::WriteFile;

struct Vector {
  std::string message;
  const char* digest;
};

// FIPS 180-1 appendices A and B, the one-million-'a' message of appendix C,
// and the empty text.
const Vector kVectors[] = {
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
};

TEST(Sha1Text, FipsVectors) {
  for (const Vector& v : kVectors) {
    CSha1 sha;
    sha.Update(v.message);
    EXPECT_EQ(sha.Final(), v.digest) << v.message.size() << " bytes";
  }
}

TEST(Sha1Text, FinalResetsTheObject) {
  CSha1 sha;
  sha.Update("abc");
  EXPECT_EQ(sha.Final(), kVectors[0].digest);
  EXPECT_EQ(sha.Final(), kVectors[3].digest);
  sha.Update("abc");
  EXPECT_EQ(sha.Final(), kVectors[0].digest);
}

TEST(Sha1Text, PiecesGiveTheDigestOfTheWhole) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i * 7 + 3);
  CSha1 whole;
  whole.Update(bytes);
  CSha1 pieces;
  pieces.Update(std::string_view(bytes).substr(0, 1));
  pieces.Update(std::string_view(bytes).substr(1, 63));
  pieces.Update(std::string_view(bytes).substr(64, 36));
  EXPECT_EQ(pieces.Final(), whole.Final());
}

TEST(Sha1Text, FileDigestMatchesSha1sum) {
  const std::string dir = MakeTempDir("sha1");
  // Lengths around the padding boundary (55/56 bytes pending) and a few blocks.
  for (size_t size : {0u, 55u, 56u, 64u, 119u, 4096u + 17u}) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 131) ^ (i >> 3));
    const std::string path = WriteFile(dir + "/f" + std::to_string(size), bytes);
    const std::string out = Shell("sha1sum '" + path + "'");
    ASSERT_GE(out.size(), 40u);
    EXPECT_EQ(CSha1::FromFile(path.c_str()), out.substr(0, 40)) << size;
  }
}

TEST(Sha1Text, UnreadableFileGivesTheEmptyDigest) {
  EXPECT_EQ(CSha1::FromFile("/nonexistent/korvath/file"), kVectors[3].digest);
  EXPECT_EQ(CSha1::FromFile(nullptr), kVectors[3].digest);
  EXPECT_EQ(CSha1::FromFile(MakeTempDir("sha1dir").c_str()), kVectors[3].digest);
}

}  // namespace
