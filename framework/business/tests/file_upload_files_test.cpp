// The lecture manager's file rules: numbered titles of dropped files, local
// copies of server paths, download names, the ffplay argument vector and the
// picture cells it may fetch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lecture_file_rules.h"

using namespace kv_lecture;

namespace {

TEST(LectureFileRulesTest, NumberedTitles) {
  struct Case {
    std::u16string title;
    int number;
    std::u16string rest;
  } cases[] = {
      {u"03. Intro", 3, u"Intro"},
      {u"Outro", 0, u"Outro"},
      {u"12.   Part two", 12, u"Part two"},
      {u"1.2.3 a", 1, u"2.3 a"},
      {u"v1. Intro", 0, u"v1. Intro"},
      {u".hidden", 0, u".hidden"},
      {u"99999999999. big", 0, u"99999999999. big"},
      {std::u16string(200, u'7') + u". long", 0, std::u16string(200, u'7') + u". long"},
      {u"", 0, u""},
  };
  for (const Case& c : cases) {
    NumberedTitle t = SplitNumberedTitle(c.title);
    EXPECT_EQ(t.number, c.number) << std::string(c.title.begin(), c.title.end());
    EXPECT_EQ(t.title, c.rest);
  }
}

TEST(LectureFileRulesTest, LocalCopiesStayInTheRepository) {
  struct Case {
    std::u16string repo, server, expected;
  } cases[] = {
      {u"C:\\repo\\", u"/a/b/lec.avi", u"C:\\repo\\a\\b\\lec.mp4"},
      {u"C:\\repo\\", u"a//b\\\\c.mov", u"C:\\repo\\a\\b\\c.mp4"},
      {u"C:\\repo\\", u"x.mp", u""},  // too short
      {u"C:\\repo\\", u"/a/../../etc/passwd.avi", u""},
      {u"C:\\repo\\", u"..\\x.avi", u""},
      {u"C:\\repo\\", u"/a/ ../x.avi", u""},
      {u"C:\\repo\\", u"/a/.../x.avi", u""},
      {u"C:\\repo\\", u"C:\\Windows\\x.avi", u""},
      {u"C:\\repo\\", u"ftp://h/x.avi", u""},
      {u"C:\\repo\\", u"/a/b\nc.avi", u""},
      {u"C:\\repo\\", u"/a/..b/c..avi", u"C:\\repo\\a\\..b\\c..mp4"},  // dots inside a name are a name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalRepoCopyPath(c.repo, c.server), c.expected) << std::string(c.server.begin(), c.server.end());
  }
}

TEST(LectureFileRulesTest, HostileDownloadTitlesBecomePlainNames) {
  struct Case {
    std::u16string title, expected;
  } cases[] = {
      {u"Lesson 1", u"Lesson 1"},
      {u"../../../etc/passwd", u"______etc_passwd"},
      {u"..\\..\\Windows\\win.ini", u"____Windows_win.ini"},
      {u"C:\\x", u"C__x"},
      {u"a/b", u"a_b"},
      {u"..", u"_"},
      {u"...", u"_"},
      {u" . ", u"movie"},
      {u"", u"movie"},
      {u"tab\there?*", u"tab_here__"},
      {u"강의 1. 소개", u"강의 1. 소개"},
  };
  for (const Case& c : cases) {
    std::u16string name = DownloadBaseName(c.title);
    EXPECT_EQ(name, c.expected) << std::string(c.title.begin(), c.title.end());
    EXPECT_EQ(name.find_first_of(u"/\\:"), std::u16string::npos);
    EXPECT_EQ(name.find(u".."), std::u16string::npos);
  }
  EXPECT_EQ(DownloadBaseName(std::u16string(300, u'a')).size(), 120u);
  EXPECT_EQ(PlainExtension(u"mp4"), u"mp4");
  EXPECT_EQ(PlainExtension(u".MP4"), u"MP4");
  EXPECT_EQ(PlainExtension(u"mp4/../../x"), u"mp4");
  EXPECT_EQ(PlainExtension(u"/x"), u"");
}

TEST(LectureFileRulesTest, FfplayArgumentVector) {
  std::vector<std::string> plain = FfplayArguments(u"/opt/ff/ffplay", false, u"00:01:05", u"/m/a \"b\" $(x).mp4");
  EXPECT_EQ(plain, (std::vector<std::string>{"/opt/ff/ffplay", "-loglevel", "quiet", "-autoexit", "-ss",
                                             "00:01:05", "-i", "/m/a \"b\" $(x).mp4"}));
  std::vector<std::string> full = FfplayArguments(u"ffplay", true, u"", u"/m/강의.mp4");
  EXPECT_EQ(full, (std::vector<std::string>{"ffplay", "-loglevel", "quiet", "-autoexit", "-fs", "-ss", "00:00:00",
                                            "-i", "/m/강의.mp4"}));
}

TEST(LectureFileRulesTest, PictureCellsAreFetchedOnlyFromKnownHosts) {
  const std::u16string api = u"https://api.example.org:8443/v1/";
  const std::u16string lecture = u"lec.example.org";
  struct Case {
    std::u16string cell;
    PictureSource expected;
  } cases[] = {
      {u"a.jpg", PictureSource::kNone},
      {u"C:\\pics\\a.jpg", PictureSource::kLocal},
      {u"https://api.example.org:8443/img/a.jpg", PictureSource::kWebApi},
      {u"https://API.example.org/img/a.jpg", PictureSource::kWebApi},
      {u"https://api.example.org:9999/img/a.jpg", PictureSource::kRefused},
      {u"http://lec.example.org/users/a.png", PictureSource::kLectureHost},
      {u"https://evil.example.com/a.jpg", PictureSource::kRefused},
      {u"https://api.example.org.evil.com/a.jpg", PictureSource::kRefused},
      {u"https://api.example.org@evil.com/a.jpg", PictureSource::kRefused},
      {u"file:///etc/passwd", PictureSource::kRefused},
      {u"ftp://lec.example.org/a.jpg", PictureSource::kRefused},
      {u"http://169.254.169.254/latest", PictureSource::kRefused},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyPictureCell(c.cell, api, lecture), c.expected)
        << std::string(c.cell.begin(), c.cell.end());
  }
  EXPECT_EQ(ClassifyPictureCell(u"https://x.org/a.jpg", u"", u""), PictureSource::kRefused);
}

}  // namespace
