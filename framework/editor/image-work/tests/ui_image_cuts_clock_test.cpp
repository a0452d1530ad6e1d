// The editor's gauge and clock split: the clock images it collects (minute
// and second names chosen by their "_01" files), the background line of
// each target and the control's own source file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/tchar.h"
#include "platform/fs/stdio.h"
#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "ui_res_records.h"

namespace {

// Runs SplitGaugeClockImageCtrl on a temporary folder of tiny clock pictures and checks what it
// collects, returns and writes. The fixture fills img, makes an empty out folder and builds the
// control record that the tests pass in; collected paths land in files_, which Names reduces to
// sorted file names. One test hands over open streams for the source and resource lines, the other
// passes null streams and looks for a file named after the control's id.
class EditorClockSplit : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("img"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("out"));
    // Minutes exist under both spellings and seconds only under the long one, so the two name
    // choices go different ways; other.png must stay out of the list.
    for (const char* n : {"clock_bg.png", "clock_center.png", "clock_hour_01.png", "clock_hour_02.png",
                          "clock_min_01.png", "clock_minute_01.png", "clock_second_01.png", "other.png"})
      Picture(n);
    ctrl_ = GfxNewUIResInfo();
    // Heap copies, because the record's strings are released with free: the second test does so
    // before it puts in another id.
    ctrl_->var_name = tcsdup(u"m_clock");
    ctrl_->ctrl_id_text = tcsdup(u"IDC_CLOCK");
    ctrl_->image_path = tcsdup(u"clock/face_n.png");
    ctrl_->size = SIZE{100, 80};
  }
  void TearDown() override {
    GfxFreeUIResInfo(ctrl_);
    for (TCHAR* f : files_) std::free(f);
  }
  void Picture(const char* name) {
    CxImage img;
    ASSERT_TRUE(img.Create(8, 8, 32, CXIMAGE_FORMAT_PNG));
    img.SetPixelColor(3, 3, RGBQUAD{1, 2, 3, 255});
    ASSERT_TRUE(img.Save((dir_.path() + "/img/" + name).toStdU16String().c_str(), CXIMAGE_FORMAT_PNG));
  }
  // The trailing slash is part of the result. The string is a temporary, so its c_str() is good
  // only until the end of the call it is passed to.
  std::u16string Folder(const char* sub) const { return (dir_.path() + "/" + sub + "/").toStdU16String(); }
  static std::string Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const TCHAR* f : files_) {
      const std::u16string s(f);
      // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
      // whole string.
      out.push_back(QString::fromStdU16String(s.substr(s.find_last_of(u"\\/") + 1)).toStdString());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  QTemporaryDir dir_;
  ui_res_info_s* ctrl_ = nullptr;
  std::vector<TCHAR*> files_;
};

TEST_F(EditorClockSplit, QtLineAndResourceWithTheCollectedImages) {
  FILE* source = tfopen((dir_.path() + "/src.inl").toStdU16String().c_str(), u"w");
  FILE* qrc = tfopen((dir_.path() + "/res.qrc").toStdU16String().c_str(), u"w");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(qrc, nullptr);
  const int n = CPng9EditorDlg::SplitGaugeClockImageCtrl(ctrl_, 5, source, qrc, nullptr, FALSE, Folder("img").c_str(),
                                                         Folder("out").c_str(), Folder("out").c_str(), &files_,
                                                         nullptr);
  // Closing flushes the buffered lines to disk; Read opens the files by path and could otherwise
  // find them empty.
  std::fclose(source);
  std::fclose(qrc);
  // "min" because clock_min_01 exists; "second" because clock_sec_01 does not.
  EXPECT_EQ(Names(), (std::vector<std::string>{"clock_bg.png", "clock_center.png", "clock_hour_01.png",
                                               "clock_hour_02.png", "clock_min_01.png", "clock_second_01.png"}));
  EXPECT_GE(n, 6);
  const std::string first = "\t\tm_clock.setBgImage(\":/res/clock/face_n.png\", 100, 80); \r\n";
  EXPECT_EQ(Read(dir_.path() + "/src.inl").substr(0, first.size()), first);
  EXPECT_NE(Read(dir_.path() + "/res.qrc").find("\t\t<file>res/clock/face_n.png</file>\r\n"), std::string::npos);
}

TEST_F(EditorClockSplit, OwnSourceFileForOtherTargets) {
  CPng9EditorDlg::SplitGaugeClockImageCtrl(ctrl_, 2, nullptr, nullptr, nullptr, TRUE, Folder("img").c_str(),
                                           Folder("out").c_str(), Folder("out").c_str(), nullptr, nullptr);
  const std::string first = "\t\tm_clock.SetBkImage(m_bmp_bg, 100, 80, TRUE); \r\n";
  EXPECT_EQ(Read(dir_.path() + "/out/IDC_CLOCK_init.inl").substr(0, first.size()), first);
  // An id that would leave the output folder gets no file.
  std::free(ctrl_->ctrl_id_text);
  // If the backslash counted as a separator, out/ plus this id would end at evil_init.inl beside
  // the out folder, which is where the check looks.
  ctrl_->ctrl_id_text = tcsdup(u"..\\evil");
  CPng9EditorDlg::SplitGaugeClockImageCtrl(ctrl_, 2, nullptr, nullptr, nullptr, TRUE, Folder("img").c_str(),
                                           Folder("out").c_str(), Folder("out").c_str(), nullptr, nullptr);
  EXPECT_FALSE(QFile::exists(dir_.path() + "/evil_init.inl"));
  EXPECT_EQ(CPng9EditorDlg::SplitGaugeClockImageCtrl(nullptr, 2, nullptr, nullptr, nullptr, TRUE,
                                                     Folder("img").c_str(), nullptr, nullptr, nullptr, nullptr),
            0);
}

}  // namespace
