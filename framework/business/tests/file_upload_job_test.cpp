// The lecture manager's upload job: canvas arguments, the canvas text of a
// save, group counts and the upload question.
#include <gtest/gtest.h>

#include <string>

#include "lecture_file_rules.h"

using namespace kv_lecture;

namespace {

TEST(LectureJobRulesTest, CanvasArguments) {
  struct Case {
    int frameHeight;
    std::u16string wxh;
    int resize;
    std::u16string expected;
  } cases[] = {
      {0, u"1280x720", 50, u"-1:360"},   {0, u"1280x720", 100, u"-1:720"}, {0, u"1280x720", 1080, u"-1:1080"},
      {0, u"1280x720", 0, u"-1:0"},      {0, u"", 50, u""},                {0, u"0x0", 100, u""},
      {480, u"1280x720", 50, u"-1:240"}, {0, u"garbage", 1080, u"-1:1080"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanvasArgument(c.frameHeight, c.wxh, c.resize), c.expected) << c.resize;
  }
  EXPECT_EQ(WxhHeight(u"1920x1080"), 1080);
  EXPECT_EQ(WxhHeight(u"1920"), 0);
}

TEST(LectureJobRulesTest, SavedCanvasText) {
  EXPECT_EQ(ScaledWxh(u"1280x720", 50), u"640x360");
  EXPECT_EQ(ScaledWxh(u"1280x720", 100), u"1280x720");
  EXPECT_EQ(ScaledWxh(u"1280x720", 0), u"1280x720");
  EXPECT_EQ(ScaledWxh(u"odd", 50), u"odd");
}

TEST(LectureJobRulesTest, GroupTitleCounts) {
  struct Case {
    std::u16string text;
    int count;
  } cases[] = {{u"", 0}, {u"a", 0}, {u"a;b", 1}, {u"a;b;", 1}, {u"a;b;  ", 1}, {u"a;b; c", 2}, {u";", 0}};
  for (const Case& c : cases) EXPECT_EQ(GroupTitleCount(c.text), c.count);
}

TEST(LectureJobRulesTest, UploadQuestion) {
  std::u16string q = UploadQuestionText(2, 12.4, 50, 100, 192, false);
  EXPECT_NE(q.find(u"(2 items(Whole length is 12MB)"), std::u16string::npos);
  EXPECT_NE(q.find(u"- MP4 max Canvas Size : 100 %(0 is origin size)"), std::u16string::npos);
  EXPECT_NE(q.find(u"- Audio Bit Rate : 192kbps\n - Audio Enabled(*)\n - MOV"), std::u16string::npos);
  std::u16string r = UploadQuestionText(1, 0, 30, 720, 128, true);
  EXPECT_NE(r.find(u"Canvas Size : 720p("), std::u16string::npos);
  EXPECT_NE(r.find(u" - Remove Audio(*Caution*)\n"), std::u16string::npos);
}

}  // namespace
