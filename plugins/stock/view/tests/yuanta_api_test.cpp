// The Yuanta bridge over the stand-in library built beside the tests
// (KV_YUANTA_TEST_DIR/YuantaAPI.dll): loading by folder and from the program
// folder only, the bridge's own result codes, and the field conversions.
#include "yuanta_api.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

using namespace talvoro;

std::u16string FakeFolder() { return platform::Utf8ToWide(std::string(KV_YUANTA_TEST_DIR) + "/"); }

TEST(YuantaApiTest, InitialLoadsFromTheFolderAndForwards) {
  IYOA api;
  EXPECT_EQ(api.YOA_IsConnect(), kYoaNotLoaded);
  char name[40] = {};
  EXPECT_EQ(api.YOA_GetServerName(name, sizeof name), kYoaNotLoaded);
  const std::u16string folder = FakeFolder();
  EXPECT_EQ(api.YOA_Initial(u"real", 40, folder.c_str(), 2, 0), 42);
  EXPECT_EQ(api.InitialValue(), 40);
  EXPECT_EQ(api.InitialFolder(), folder);
  EXPECT_EQ(api.YOA_Initial(u"real", 1, folder.c_str(), 2, 0), kYoaDone);  // loaded: the library is not called
  EXPECT_GE(api.YOA_IsConnect(), 1);
  EXPECT_EQ(api.YOA_GetServerName(name, sizeof name), kYoaDone);
  EXPECT_STREQ(name, "fake-server-40");
  EXPECT_EQ(api.YOA_SetTRFieldString("TR1", "IN", "code", "005930", 3), 20);
  char text[64] = {};
  EXPECT_EQ(api.YOA_GetTRFieldString("TR1", "IN", "code", text, sizeof text, 0), 0);
  EXPECT_STREQ(text, "TR1/IN/code=005930#3");
  int64_t big = 0;
  EXPECT_EQ(api.YOA_GetTRFieldLong64("TR1", "OUT", "qty", &big, 5), 0);
  EXPECT_EQ(big, (int64_t{1} << 40) + 5);
  // Functions the library lacks, twice (the miss is not cached as a hit).
  EXPECT_EQ(api.YOA_Login(nullptr, "id", "pw", "cert"), kYoaMissing);
  EXPECT_EQ(api.YOA_Login(nullptr, "id", "pw", "cert"), kYoaMissing);
  EXPECT_EQ(api.YOA_SetTimeout(100), kYoaMissing);
  // UnInitial gives the library's result, then the bridge is back at the start.
  EXPECT_EQ(api.YOA_UnInitial(), 77);
  EXPECT_FALSE(api.IsLoaded());
  EXPECT_EQ(api.InitialValue(), 0);
  EXPECT_EQ(api.YOA_IsConnect(), kYoaNotLoaded);
  EXPECT_EQ(api.YOA_UnInitial(), kYoaNotLoaded);
  EXPECT_EQ(api.YOA_Initial(u"real", 5, folder.c_str(), 0, 0), 5);
}

TEST(YuantaApiTest, ALibraryThatDoesNotLoadIsEleven) {
  IYOA api;
  EXPECT_EQ(api.YOA_Initial(u"real", 1, u"/nonexistent/yuanta/", 0, 0), kYoaNotLoadable);
  EXPECT_FALSE(api.IsLoaded());
  EXPECT_EQ(api.YOA_IsConnect(), kYoaNotLoaded);
}

// Without a folder only the program folder counts: not the current folder,
// not the library search path.
TEST(YuantaApiTest, WithoutAFolderOnlyTheProgramFolderIsLookedAt) {
  char saved[4096] = {};
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(KV_YUANTA_TEST_DIR), 0);
  {
    IYOA api;
    EXPECT_EQ(api.Load(nullptr), 0);
    EXPECT_EQ(api.YOA_Initial(u"real", 1, u"", 0, 0), kYoaNotLoadable);
  }
  ASSERT_EQ(chdir(saved), 0);
  platform::SetProgramFolderForTesting(KV_YUANTA_TEST_DIR);
  {
    IYOA api;
    EXPECT_EQ(api.Load(u""), 1);
    EXPECT_TRUE(api.IsLoaded());
    EXPECT_EQ(api.YOA_Login(nullptr, "id", "pw", "cert"), kYoaMissing);
  }
  {
    IYOA api;
    EXPECT_EQ(api.YOA_Initial(u"real", 7, nullptr, 1, 0), 8);
    EXPECT_EQ(api.InitialFolder(), u"");
  }
  platform::SetProgramFolderForTesting("");
}

TEST(YuantaApiTest, FieldConversionsByType) {
  const int32_t long32 = -123456;
  const int64_t long64 = -(int64_t{1} << 40);
  const double real = 12.5;
  const float single = -2.25f;
  const int16_t short16 = -300;
  const uint16_t word = 65000;
  const uint8_t byte = 200;
  const char digits[] = "4567xyz";
  struct Case {
    const char* name;
    const void* value;
    int type;
    size_t length;
    int32_t asLong;
    int64_t asLong64;
    double asDouble;
    const char* text;
  };
  const Case cases[] = {
      {"digits", digits, kYoaFieldDigits, 4, 4567, 4567, 4567, "4567"},
      {"digits cut", digits, kYoaFieldDigits, 2, 45, 45, 45, "45"},
      {"long", &long32, kYoaFieldLong, 4, -123456, -123456, -123456, "-123456"},
      {"long64", &long64, kYoaFieldLong64, 8, 0, long64, static_cast<double>(long64), "-1099511627776"},
      {"double", &real, kYoaFieldDouble, 8, 12, 12, 12.5, "12.500000"},
      {"float", &single, kYoaFieldFloat, 4, -2, -2, -2.25, "-2.250000"},
      {"short", &short16, kYoaFieldShort, 2, -300, -300, -300, "-300"},
      {"word stays positive", &word, kYoaFieldWord, 2, 65000, 65000, 65000, "65000"},
      {"byte is unsigned", &byte, kYoaFieldByte, 1, 200, 200, 200, "200"},
      {"long given 2 bytes", &long32, kYoaFieldLong, 2, static_cast<int32_t>(static_cast<uint16_t>(long32)),
       static_cast<uint16_t>(long32), static_cast<uint16_t>(long32), "7616"},
      {"short given 8 bytes takes 2", &short16, kYoaFieldShort, 8, -300, -300, -300, "-300"},
      {"unknown type", &long32, 9, 4, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(YoaFieldToLong(c.value, c.type, c.length), c.asLong) << c.name;
    EXPECT_EQ(YoaFieldToLong64(c.value, c.type, c.length), c.asLong64) << c.name;
    EXPECT_DOUBLE_EQ(YoaFieldToDouble(c.value, c.type, c.length), c.asDouble) << c.name;
    EXPECT_FLOAT_EQ(YoaFieldToFloat(c.value, c.type, c.length), static_cast<float>(c.asDouble)) << c.name;
    EXPECT_EQ(YoaFieldToText(c.value, c.type, c.length), c.text) << c.name;
  }
  EXPECT_EQ(YoaFieldToByte(&word, kYoaFieldWord, 2), static_cast<uint8_t>(65000 & 0xFF));
  EXPECT_EQ(YoaFieldToShort(&word, kYoaFieldWord, 2), static_cast<int16_t>(65000));
  EXPECT_EQ(YoaFieldToText(&real, kYoaFieldDouble, 8, 2), "12.50");
  EXPECT_EQ(YoaFieldToText(&long32, kYoaFieldLong, 4, 1), "-123456.0");
  EXPECT_EQ(YoaFieldToText(digits, kYoaFieldDigits, 4, 0), "4567");
  EXPECT_EQ(YoaFieldToText(&real, kYoaFieldDouble, 8, -3), "12");  // 12.5 rounds to even
  EXPECT_EQ(YoaFieldToLong(nullptr, kYoaFieldLong, 4), 0);
  EXPECT_EQ(YoaFieldToText(nullptr, kYoaFieldDigits, 4), "");
}

}  // namespace
