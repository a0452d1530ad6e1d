// The needle rotation dialog, offscreen over real picture files: angles, generated needles, stepping,
// baked corrections and the test-program handshake.
#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "image_rotate_dlg.h"
#include "platform/base/codepage.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;

// Decodes UTF-8, so the Korean log text used below survives as well as plain paths.
std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }

class ImageRotateDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = MakeTempDir("image_rotate");
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    // Answers every box without showing it and records it as "caption|text". The answer is read
    // when the box comes up, so a test can change it halfway. The hook holds the fixture's pointer
    // and must be cleared before the fixture ends.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r.caption + u"|" + r.text);
      return answer_;
    });
    dlg_ = new CImageRotateDlg(nullptr, nullptr);
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  void TearDown() override {
    // Deleted while the hook and the temporary registry are still in place, so a box or a stored
    // value from the closing dialog does not escape the test.
    delete dlg_;
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::SetRegistryFileForTesting("");
  }
  // A transparent picture with opaque red squares (3 x 3) centred on the given points.
  std::string Picture(const char* name, int w, int h, std::vector<POINT> marks) {
    CxImage img;
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_TRUE(img.Create(w, h, 32, CXIMAGE_FORMAT_PNG));
    // RGBQUAD lists blue, green, red and then alpha, so this is opaque red. A 3 x 3 mark leaves a
    // solid centre pixel to look for after the picture has been turned and resampled.
    for (const POINT& m : marks)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) img.SetPixelColor(m.x + dx, m.y + dy, RGBQUAD{0, 0, 255, 255});
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(img.Save(U16(path).c_str(), CXIMAGE_FORMAT_PNG));
    return path;
  }
  // The limit of 200 leaves room for resampling. A file that does not load also counts as not red,
  // so a false answer says nothing about whether the file exists.
  static bool RedAt(const std::string& path, long x, long y) {
    CxImage img;
    if (!img.Load(U16(path).c_str(), CXIMAGE_FORMAT_PNG)) return false;
    const RGBQUAD q = img.GetPixelColor(x, y);
    return q.rgbRed > 200 && q.rgbReserved > 200;
  }
  void Set(int id, const std::u16string& text) { ::SetDlgItemText(dlg_->m_hWnd, id, text.c_str()); }
  void Command(int id) { dlg_->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
  // Background, a 40 x 40 needle pointing up from the centre (20, 20), numbers 0..59 over 354 degrees.
  void Gauge() {
    Set(IDC_ROTATE_BG_PATH, U16(Picture("gauge_bg.png", 40, 40, {})));
    // As the browse box writes it: the system's separators.
    std::u16string needle = U16(Picture("gauge_00.png", 40, 40, {{20, 5}}));
    std::replace(needle.begin(), needle.end(), u'/', u'\\');
    Set(IDC_ROTATE_NEEDLE_PATH1, needle);
    Set(IDC_ROTATE_CENTER_PT, u"20, 20");
    Set(IDC_ROTATE_FIRST_NUM, u"0");
    Set(IDC_ROTATE_LAST_NUM, u"59");
    // Sixty numbers have 59 steps between them, and 59 x 6 = 354 degrees.
    Set(IDC_ROTATE_ONE_ANGLE, u"6");
  }
  // The format starts with the slash because the folder name ends without one.
  std::string Needle(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "/gauge_%03d.png", n);
    return dir_ + name;
  }

  std::string dir_;
  CImageRotateDlg* dlg_ = nullptr;
  std::vector<std::u16string> boxes_;
  int answer_ = IDYES;
};

// The total is the clockwise angle from the start point to the end point, seen from the centre and
// with y growing downwards. A negative difference is raised by 360.
TEST_F(ImageRotateDlgTest, AngleBetweenTheScaleEnds) {
  const struct {
    const char16_t *start, *centre, *end;
    double total;
  } cases[] = {
      {u"50, 112", u"180, 187", u"299, 307", 195.258},  // the defaults: -164.742 + 360
      {u"0, 10", u"10, 10", u"10, 0", 90.0},            // left to top: a quarter turn clockwise
      {u"10, 0", u"10, 10", u"0, 10", 270.0},           // top to left: three quarters
      {u"x, 10", u"0, 10", u"10, 10", 0.0},             // an unreadable part counts as 0
  };
  // Every row uses the same dialog, so all inputs are written anew each time.
  for (const auto& c : cases) {
    Set(IDC_ROTATE_START_PT, c.start);
    Set(IDC_ROTATE_CENTER_PT, c.centre);
    Set(IDC_ROTATE_END_PT, c.end);
    Set(IDC_ROTATE_FIRST_NUM, u"0");
    Set(IDC_ROTATE_LAST_NUM, u"59");
    ASSERT_EQ(dlg_->CalcAngle(), 1);
    EXPECT_NEAR(std::stod(platform::WideToUtf8(dlg_->m_szGaugeInnerAngleTotal.GetString())), c.total, 0.001)
        << platform::WideToUtf8(c.start);
    // The angle is shared among the steps and not the numbers: 195.258 / 59 is about 3.309 for 0
    // to 59.
    EXPECT_NEAR(std::stod(platform::WideToUtf8(dlg_->GetDlgItemText(IDC_ROTATE_ONE_ANGLE))), c.total / 59, 0.001);
  }
  EXPECT_NE(boxes_.back().find(u"INFORMATION|계산된 결과 입니다."), std::u16string::npos);
  // No answer, no change.
  answer_ = IDNO;
  Set(IDC_ROTATE_END_PT, u"299, 307");
  // The new end point would give another angle, so the zero kept from the last row shows that the
  // calculated value was dropped.
  EXPECT_EQ(dlg_->CalcAngle(), 0);
  EXPECT_EQ(dlg_->m_szGaugeInnerAngleTotal, CString(u"0.000000"));
}

TEST_F(ImageRotateDlgTest, GeneratesEveryPositionTurnedByItsAngle) {
  Gauge();
  EXPECT_EQ(dlg_->GenerateNeedles(), 60);  // 0..59; the upright needle needs no placement for number 0
  EXPECT_EQ(boxes_.back(), u"INFORMATION|60개 이미지가 성공적으로 생성했습니다");
  // Holds the highest position, not the number of files: 59 here against the 60 returned.
  EXPECT_EQ(dlg_->m_nNeedleCnt, 59);
  EXPECT_TRUE(RedAt(Needle(0), 20, 5));
  for (int n = 0; n <= 59; ++n) EXPECT_TRUE(std::filesystem::exists(Needle(n))) << n;
  EXPECT_FALSE(std::filesystem::exists(Needle(60)));
  // 15 x 6 = 90 degrees clockwise: the tip above the centre moves right of it; 30 turns it down.
  EXPECT_TRUE(RedAt(Needle(15), 35, 20));
  EXPECT_FALSE(RedAt(Needle(15), 20, 5));
  EXPECT_TRUE(RedAt(Needle(30), 20, 35));
  EXPECT_TRUE(RedAt(Needle(45), 5, 20));
  // 354 degrees: six short of upright, the tip a little left of the top.
  EXPECT_FALSE(RedAt(Needle(59), 35, 20));
  // The tip sits at 20 - 15 sin 6 = 18.4 across and 20 - 15 cos 6 = 5.1 down, so rounding may put
  // it in column 18 or 19.
  EXPECT_TRUE(RedAt(Needle(59), 18, 5) || RedAt(Needle(59), 19, 5));

  // Missing background: refused, nothing written.
  Set(IDC_ROTATE_BG_PATH, U16(dir_ + "/none.png"));
  EXPECT_EQ(dlg_->GenerateNeedles(), 0);
  // rfind with position 0 tests for a prefix, since the message goes on after this text.
  EXPECT_EQ(boxes_.back().rfind(u"ERROR|배경/바늘 이미지가 없습니다.", 0), 0u);
}

TEST_F(ImageRotateDlgTest, StepsWrapBothWaysAndMissingFilesAreLogged) {
  Gauge();
  ASSERT_EQ(dlg_->GenerateNeedles(), 60);
  dlg_->RefreshView();
  EXPECT_EQ(dlg_->GetCurNum(), 0);
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_INFO), u"BG: 40x40\nFG: 40x40\n");  // the box keeps plain line ends
  // Going back from the first number lands on the last, 59, and the next step forward returns to
  // 0.
  Command(IDC_ROTATE_PREV);
  EXPECT_EQ(dlg_->GetCurNum(), 59);
  Command(IDC_ROTATE_NEXT);
  EXPECT_EQ(dlg_->GetCurNum(), 0);
  Command(IDC_ROTATE_NEXT);
  EXPECT_EQ(dlg_->GetCurNum(), 1);
  std::filesystem::remove(Needle(2));
  // The step leads from 1 to the file just removed. It answers -1 and leaves a line in the log
  // rather than opening a box.
  EXPECT_EQ(dlg_->ShowNextImage(1, TRUE), -1);
  std::u16string log = dlg_->GetDlgItemText(IDC_ROTATE_LOG);
  // The log writes paths with backslashes while the test builds them with slashes, so one side has
  // to be converted.
  std::replace(log.begin(), log.end(), u'\\', u'/');
  EXPECT_NE(log.find(U16("파일 없음 : " + Needle(2))), std::u16string::npos);
}

// The timer messages are sent by hand, so the test depends on the elapsed time the dialog measures
// and not on when real ticks arrive.
TEST_F(ImageRotateDlgTest, SimulationStepsOnlyAfterTheInterval) {
  Gauge();
  ASSERT_EQ(dlg_->GenerateNeedles(), 60);
  ::CheckDlgButton(dlg_->m_hWnd, IDC_ROTATE_SPEED_UP, BST_CHECKED);
  ASSERT_EQ(dlg_->ToggleSimulation(), 1);
  EXPECT_TRUE(dlg_->IsSimulating());
  EXPECT_EQ(dlg_->GetStepInterval(), 300);
  EXPECT_EQ(dlg_->GetCurNum(), 0);
  dlg_->SendMessage(WM_TIMER, CImageRotateDlg::kSimTimer, 0);  // a 100 ms tick inside the interval
  EXPECT_EQ(dlg_->GetCurNum(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  dlg_->SendMessage(WM_TIMER, CImageRotateDlg::kSimTimer, 0);
  // The 350 ms pause covers one interval of 300 ms. The upper limit of 2 allows one more step on a
  // slow machine but not a run of them.
  EXPECT_GE(dlg_->GetCurNum(), 1);
  EXPECT_LE(dlg_->GetCurNum(), 2);
  EXPECT_EQ(dlg_->ToggleSimulation(), 0);
  EXPECT_FALSE(dlg_->IsSimulating());
}

TEST_F(ImageRotateDlgTest, ABakedCorrectionKeepsTheOldFileAndResetsTheOffset) {
  Gauge();
  ASSERT_EQ(dlg_->GenerateNeedles(), 60);
  dlg_->SetCurNum(7);
  Set(IDC_ROTATE_OFFSET_X, u"3");
  Set(IDC_ROTATE_OFFSET_Y, u"-2");
  dlg_->SetCorrection(7, SIZE{3, -2});
  // The raw bytes are kept, since both the failed save and the later backup must match them
  // exactly.
  const std::string before = korvath::testing::ReadFile(Needle(7));
  // A temporary file that cannot be written: the needle stays as it was, no backup, the offset kept.
  std::filesystem::create_directory(Needle(7) + ".tmp");
  EXPECT_EQ(dlg_->SaveCorrection(), 0);
  EXPECT_EQ(boxes_.back(), u"ERROR|파일을 저장하지 못했습니다.");
  EXPECT_EQ(korvath::testing::ReadFile(Needle(7)), before);
  EXPECT_FALSE(std::filesystem::exists(Needle(7) + ".bak"));
  // The offset survives the failure, so the same save can be tried again without typing it anew.
  EXPECT_EQ(dlg_->GetCorrection(7).cx, 3);
  std::filesystem::remove(Needle(7) + ".tmp");

  ASSERT_EQ(dlg_->SaveCorrection(), 1);
  EXPECT_EQ(boxes_.back().rfind(u"INFORMATION|파일을 성공적으로 저장했습니다.", 0), 0u);
  // The backup is the old file byte for byte, with its suffix added after ".png".
  EXPECT_EQ(korvath::testing::ReadFile(Needle(7) + ".bak"), before);
  EXPECT_FALSE(std::filesystem::exists(Needle(7) + ".tmp"));
  // The shift is now part of the pixels. An offset left standing would move the needle a second
  // time.
  EXPECT_EQ(dlg_->GetCorrection(7).cx, 0);
  EXPECT_EQ(dlg_->GetCorrection(7).cy, 0);
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_OFFSET_X), u"0");
  CxImage was, now;
  ASSERT_TRUE(was.Load(U16(Needle(7) + ".bak").c_str(), CXIMAGE_FORMAT_PNG));
  ASSERT_TRUE(now.Load(U16(Needle(7)).c_str(), CXIMAGE_FORMAT_PNG));
  // The picture moves 3 right and 2 up, so new (10, 10) must equal old (7, 12). Starting at x = 3
  // and stopping before y + 2 reaches 40 keeps the old coordinates inside the picture.
  for (long y = 0; y < 40; ++y)
    for (long x = 3; x < 40 && y + 2 < 40; ++x) {
      EXPECT_EQ(now.GetPixelColor(x, y).rgbReserved, was.GetPixelColor(x - 3, y + 2).rgbReserved) << x << "," << y;
    }

  // No current number: refused.
  dlg_->SetCurNum(-1);
  EXPECT_EQ(dlg_->SaveCorrection(), 0);
  EXPECT_EQ(boxes_.back(), u"ERROR|먼저 배경/눈금을 선택해 주세요.");
}

TEST_F(ImageRotateDlgTest, HandshakeAnswersOnlyTheProgramWindowUpToStepFive) {
  CImageRotateDlg program(nullptr, nullptr);  // any window of this process stands for the program
  ASSERT_TRUE(program.Create(nullptr));
  // Takes at most one step message from the program's queue and returns its number, or -1 when
  // there is none. Each message must also carry the dialog's handle, which tells the program where
  // to send its result.
  auto nextStep = [&]() {
    MSG m{};
    if (!::PeekMessage(&m, program.m_hWnd, WM_ROTATE_TEST_STEP, WM_ROTATE_TEST_STEP, PM_REMOVE)) return -1;
    EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), dlg_->m_hWnd);
    return static_cast<int>(m.wParam);
  };
  // No window, or a handle that is no window: ignored, nothing sent anywhere.
  EXPECT_EQ(dlg_->SendMessage(WM_ROTATE_TEST_START, 0, 0), 0);
  EXPECT_EQ(dlg_->SendMessage(WM_ROTATE_TEST_START, 0x7777, 0), 0);
  EXPECT_EQ(dlg_->GetTestStep(), 0);
  EXPECT_EQ(dlg_->GetTestWnd(), nullptr);
  EXPECT_EQ(nextStep(), -1);

  dlg_->SendMessage(WM_ROTATE_TEST_START, reinterpret_cast<WPARAM>(program.m_hWnd), 0);
  EXPECT_EQ(dlg_->GetTestWnd(), program.m_hWnd);
  // Accepting the window starts the sequence at once with step 1.
  EXPECT_EQ(nextStep(), 1);
  dlg_->SendMessage(WM_ROTATE_TEST_RESULT, 3, 0);  // not the current step
  EXPECT_EQ(nextStep(), -1);
  // Each matching result brings the next number: 1 is answered with 2, and so on up to 5. The
  // fifth moves the counter to 6 without a message, which marks the end.
  for (int step = 1; step <= 5; ++step) {
    dlg_->SendMessage(WM_ROTATE_TEST_RESULT, static_cast<WPARAM>(step), 0);
    EXPECT_EQ(nextStep(), step < 5 ? step + 1 : -1) << step;
  }
  EXPECT_EQ(dlg_->GetTestStep(), 6);
}

TEST_F(ImageRotateDlgTest, SettingsAndTheBasePath) {
  // The registry file is new, so these are the built-in defaults.
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_START_PT), u"50, 112");
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_CENTER_PT), u"180, 187");
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_LAST_NUM), u"59");
  // The star in the pattern is replaced by "bg", by "00" or by a three-digit number, and the parts
  // are joined with backslashes.
  dlg_->SetBaseImagePath(U16(dir_).c_str(), u"img", u"clock_*", TRUE);
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_BG_PATH), U16(dir_ + "\\img\\clock_bg.png"));
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_NEEDLE_PATH1), U16(dir_ + "\\img\\clock_00.png"));
  EXPECT_EQ(dlg_->NeedleFile(4), U16(dir_ + "\\img\\clock_004.png"));
  Set(IDC_ROTATE_END_PT, u"1, 2");
  Command(IDC_ROTATE_SWAP);
  EXPECT_EQ(dlg_->GetDlgItemText(IDC_ROTATE_START_PT), u"1, 2");
  dlg_->DestroyWindow();  // saves
  // Reads what the first window stored when it was destroyed. Both share the fixture's registry
  // file.
  CImageRotateDlg again(nullptr, nullptr);
  ASSERT_TRUE(again.Create(nullptr));
  EXPECT_EQ(again.GetDlgItemText(IDC_ROTATE_START_PT), u"1, 2");
  EXPECT_EQ(again.GetDlgItemText(IDC_ROTATE_BG_PATH), U16(dir_ + "\\img\\clock_bg.png"));
  // An empty text is refused with 0 and leaves no trace in the log checked below.
  EXPECT_EQ(again.AddLogMsg(u""), 0);
  again.AddLogMsg(u"a", u"b", FALSE, TRUE);
  again.AddLogMsg(u"c");
  // The pieces follow each other with nothing between them, inside one call and across calls.
  EXPECT_EQ(again.GetDlgItemText(IDC_ROTATE_LOG), u"abc");

  // The picture boxes browse for an image file.
  std::vector<std::pair<std::u16string, std::u16string>> filters;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        filters = r.filters;
        chosen.push_back(U16(dir_ + "/needle_00.png"));
        // Accepts just a dialog that opens files, so a browse for a folder or a save would make
        // OnBrowse fail here.
        return r.open && !r.folder;
      });
  // Index 1 is the first needle box, as the chosen path in IDC_ROTATE_NEEDLE_PATH1 shows.
  ASSERT_NE(again.GetPathEdit(1), nullptr);
  EXPECT_TRUE(again.GetPathEdit(1)->OnBrowse());
  platform::ui::SetFileDialogTestHook(nullptr);
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[0].first, u"이미지 파일(*.png;*.jpg;*.bmp)");
  EXPECT_EQ(filters[0].second, u"*.png;*.jpg;*.bmp");
  std::u16string chosen = again.GetDlgItemText(IDC_ROTATE_NEEDLE_PATH1);
  std::replace(chosen.begin(), chosen.end(), u'\\', u'/');  // the browse box writes the system's separators
  EXPECT_EQ(chosen, U16(dir_ + "/needle_00.png"));
}

}  // namespace
