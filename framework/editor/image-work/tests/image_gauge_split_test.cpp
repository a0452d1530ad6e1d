// The gauge and clock split: which images are collected, the background
// lines (compared exactly) and the control's own source file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/fs/stdio.h"
#include "platform/kits/ximage.h"
#include "ui_image_work.h"
#include "ui_res_records.h"

namespace {

// Each test gets a fresh temporary folder with seven small pictures in img, an empty out folder
// and one control record. The record and the collected file names are plain heap memory released
// in TearDown, so a test may swap a string of the record as long as the new one comes from Dup.
class GaugeSplit : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("img"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("out"));
    for (const char* n : {"clock_bg.png", "clock_center.png", "clock_hour_01.png", "clock_hour_02.png",
                          "clock_minute_01.png", "clock_second_01.png", "other.png"})
      Picture(n);
    ctrl_ = GfxNewUIResInfo();
    ctrl_->var_name = Dup(u"m_clock");
    ctrl_->ctrl_id_text = Dup(u"IDC_CLOCK");
    ctrl_->image_path = Dup(u"clock/face_n.png");
    // The two sizes differ on purpose of the checks: the Qt lines expect 50, 40 from size_orig,
    // the control's own source file expects 100, 80 from size.
    ctrl_->size = SIZE{100, 80};
    ctrl_->size_orig = SIZE{50, 40};
  }
  void TearDown() override {
    GfxFreeUIResInfo(ctrl_);
    // The split call appends names that the caller owns, and they are released one by one with
    // free.
    for (TCHAR* f : files_) std::free(f);
  }
  // The length counts the terminating zero, and the copy lives on the malloc heap because it is
  // given back with free.
  static TCHAR* Dup(const char16_t* s) {
    const size_t n = std::char_traits<char16_t>::length(s) + 1;
    auto* p = static_cast<TCHAR*>(std::malloc(n * sizeof(TCHAR)));
    std::copy(s, s + n, p);
    return p;
  }
  // A failed ASSERT leaves only this helper, so SetUp goes on with the next name, but the recorded
  // failure keeps the test body from running.
  void Picture(const char* name) {
    CxImage img;
    ASSERT_TRUE(img.Create(8, 8, 32, CXIMAGE_FORMAT_PNG));
    img.SetPixelColor(3, 3, RGBQUAD{1, 2, 3, 255});
    ASSERT_TRUE(img.Save((dir_.path() + "/img/" + name).toStdU16String().c_str(), CXIMAGE_FORMAT_PNG));
  }
  // Returned by value: the c_str() taken in a call's argument list stays valid until that call
  // ends, not longer.
  std::u16string Folder(const char* sub) const { return (dir_.path() + "/" + sub + "/").toStdU16String(); }
  // Opened without text translation, so CR LF stays visible to the exact comparisons; a file that
  // can't be opened reads as an empty string.
  static std::string Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }
  QTemporaryDir dir_;
  ui_res_info_s* ctrl_ = nullptr;
  std::vector<TCHAR*> files_;
};

TEST_F(GaugeSplit, QtLinesAndTheClockImages) {
  // Text streams as the generators open them: '\n' goes to the file as CR LF.
  FILE* source = tfopen((dir_.path() + "/src.inl").toStdU16String().c_str(), u"w");
  FILE* qrc = tfopen((dir_.path() + "/res.qrc").toStdU16String().c_str(), u"w");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(qrc, nullptr);
  CString append;
  const int n = GfxSplitGaugeOrClockImageCtrl(ctrl_, 5, source, qrc, &append, FALSE, u"ui", nullptr,
                                              Folder("img").c_str(), u"*.png", Folder("out").c_str(),
                                              Folder("out").c_str(), &files_, nullptr);
  // Six clock images (not other.png); each piece written adds one.
  EXPECT_EQ(files_.size(), 6u);
  EXPECT_GE(n, 6);
  // Upper bound: six images and at most one piece for each, 6 + 6 = 12.
  EXPECT_LE(n, 12);
  // Both streams are closed before they are read back, since buffered text reaches the files only
  // then.
  std::fclose(source);
  std::fclose(qrc);
  const std::string src = Read(dir_.path() + "/src.inl");
  // The folder "clock" comes from the control's image_path and "ui" from the call, which together
  // give :/res/ui/clock/.
  const std::string first = "\t\tui->IDC_CLOCK->setBgImage(\":/res/ui/clock/clock_bg.png\", 50, 40); \r\n";
  // Only the start is compared, so lines for the other images may follow the background line.
  EXPECT_EQ(src.substr(0, first.size()), first);
  const std::u16string appended = append.GetString();
  const std::u16string line = u"\tui->IDC_CLOCK->setBgImage(\":/res/ui/clock/clock_bg.png\", 50, 40); \n";
  // The in-memory copy has one tab less and a bare line feed, as no text stream translates it.
  EXPECT_EQ(appended.substr(0, line.size()), line);
  EXPECT_NE(Read(dir_.path() + "/res.qrc").find("\t\t<file>res/ui/clock/clock_bg.png</file>\r\n"),
            std::string::npos);
}

TEST_F(GaugeSplit, OwnSourceFileAndHandFolders) {
  // With an "hour" folder the background pattern is looked for there and in the hand folders.
  ASSERT_TRUE(QDir(dir_.path()).mkpath("img/hour"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("img/minute"));
  ASSERT_TRUE(QFile::copy(dir_.path() + "/img/clock_hour_01.png", dir_.path() + "/img/hour/hand.png"));
  ASSERT_TRUE(QFile::copy(dir_.path() + "/img/clock_hour_01.png", dir_.path() + "/img/minute/hand.png"));
  const int n = GfxSplitGaugeOrClockImageCtrl(ctrl_, 2, nullptr, nullptr, nullptr, TRUE, nullptr, nullptr,
                                              Folder("img").c_str(), u"*.png", Folder("out").c_str(),
                                              Folder("out").c_str(), &files_, nullptr);
  // other.png counts here, while the run without an hour folder left it out and found six.
  EXPECT_EQ(files_.size(), 9u);  // seven in the folder, one in each hand folder
  EXPECT_GE(n, 9);
  // With no stream passed in, the lines land in a file named after ctrl_id_text, while the code
  // inside it uses var_name.
  const std::string own = Read(dir_.path() + "/out/IDC_CLOCK_init.inl");
  const std::string first = "\t\tm_clock.SetBkImage(m_bmp_bg, 100, 80, TRUE); \r\n";
  EXPECT_EQ(own.substr(0, first.size()), first);

  // An id that would leave the output folder gets no file of its own.
  std::free(ctrl_->ctrl_id_text);
  // Joined to the out folder this id would name a file one level up, in the temporary folder
  // itself, which is where the check below looks.
  ctrl_->ctrl_id_text = Dup(u"..\\evil");
  GfxSplitGaugeOrClockImageCtrl(ctrl_, 2, nullptr, nullptr, nullptr, TRUE, nullptr, nullptr, Folder("img").c_str(),
                                u"*.png", Folder("out").c_str(), Folder("out").c_str(), nullptr, nullptr);
  EXPECT_FALSE(QFile::exists(dir_.path() + "/evil_init.inl"));
  // A null control ends the call with 0, even with no output folders and no list.
  EXPECT_EQ(GfxSplitGaugeOrClockImageCtrl(nullptr, 2, nullptr, nullptr, nullptr, TRUE, nullptr, nullptr,
                                          Folder("img").c_str(), u"*.png", nullptr, nullptr, nullptr, nullptr),
            0);
}

}  // namespace
