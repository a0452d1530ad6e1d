/*
 * Checks that UuidCreate gives two different identifiers carrying the version and variant bits of
 * a random UUID, and that it refuses a null pointer.
 */
#include "platform/sys/uuid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(UuidTest, RandomVersionFourIdentifiersDiffer) {
  UUID a{}, b{};
  ASSERT_EQ(UuidCreate(&a), RPC_S_OK);
  ASSERT_EQ(UuidCreate(&b), RPC_S_OK);
  EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
  EXPECT_EQ(a.Data3 >> 12, 4);             // version 4: random
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);      // RFC 4122 variant
  EXPECT_EQ(UuidCreate(nullptr), RPC_S_INVALID_ARG);
}

}  // namespace
