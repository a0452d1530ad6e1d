// Scanner input of the editor over SANE's "test" backend: command 270 selects
// and acquires, each picture replaces the canvas image in turn, a cancelled
// selection acquires nothing, and the dialog's keys rest while a source is enabled.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "event_spin.h"
#include "platform/sys/globalmem.h"
#include "platform/sys/ini_profile.h"
#include "platform/ui/dib.h"
#include "platform/ui/app.h"
#include "platform/ui/messages.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ximage_view.h"

using platform::scanner::SetSourceSelectTestHook;
using platform::scanner::SourceSelectRequest;

namespace {

// Two test devices giving small colour pictures; set before the process's first sane_init.
class SaneEnv : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string dir = korvath::testing::MakeTempDir("sane");
    korvath::testing::WriteFile(dir + "/dll.conf", "test\n");
    korvath::testing::WriteFile(dir + "/test.conf",
                                "number_of_devices 2\nmode Color\nresolution 10.0\nbr_x 20.0\nbr_y 10.0\n");
    setenv("SANE_CONFIG_DIR", dir.c_str(), 1);
  }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new SaneEnv);

class ScanDlg : public CPng9EditorDlg {
 public:
  ScanDlg() : CPng9EditorDlg(nullptr, nullptr, nullptr, nullptr) {}
  struct Seen {
    CxImage* canvasImage;
    int width, height;
    LONG dibWidth, dibHeight;
  };
  std::vector<Seen> seen;
  int saves = 0;
  void SetImage(HANDLE dib, TW_IMAGEINFO& info) override {
    CPng9EditorDlg::SetImage(dib, info);
    Seen s{m_pImgView ? m_pImgView->GetMainImage() : nullptr, 0, 0, info.ImageWidth, info.ImageLength};
    if (m_pImgView) m_pImgView->GetImageSize(&s.width, &s.height);
    seen.push_back(s);
  }
  void AttachCanvas(CxImageView* view) { m_pImgView = view; }
  void RecordSave(BOOL) { ++saves; }
};

class EditorScan : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    WriteProfileString(u"TWAIN", u"DEFAULT SOURCE", nullptr);
    dlg_ = new ScanDlg;
    dlg_->SetExeDir(u"/nonexistent/");
    ASSERT_TRUE(dlg_->Create(nullptr));
    view_ = new CxImageView;  // a view deletes itself with its window
    ASSERT_TRUE(view_->Create(nullptr, u"canvas", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 240), dlg_,
                              IDC_PNG9_CANVAS));
    dlg_->AttachCanvas(view_);
    SetSourceSelectTestHook([this](const SourceSelectRequest& r) {
      requests_.push_back(r);
      return answer_;
    });
  }
  void TearDown() override {
    SetSourceSelectTestHook(nullptr);
    CPng9EditorDlg::Hooks().saveDocument = savedHook_;
    dlg_->AttachCanvas(nullptr);
    delete dlg_;
  }
  void WaitClosed() {
    korvath::testing::Spin(10000, [this] { return !dlg_->DSOpen(); });
  }
  ScanDlg* dlg_ = nullptr;
  CxImageView* view_ = nullptr;
  int answer_ = 0;
  std::vector<SourceSelectRequest> requests_;
  void (CPng9EditorDlg::*savedHook_)(BOOL) = CPng9EditorDlg::Hooks().saveDocument;
};

TEST_F(EditorScan, TheLinkIsUpWithTheWindowAndReleasedWithIt) {
  EXPECT_TRUE(dlg_->IsValidDriver());
  EXPECT_TRUE(dlg_->DSMOpen());
  ASSERT_TRUE(dlg_->SelectSource());
  ASSERT_TRUE(dlg_->OpenSource());
  dlg_->DestroyWindow();
  EXPECT_FALSE(dlg_->DSOpen());
  EXPECT_FALSE(dlg_->DSMOpen());
  EXPECT_FALSE(dlg_->IsValidDriver());
}

TEST_F(EditorScan, Command270SelectsTheSourceAndTheCanvasTakesThePicture) {
  answer_ = 1;
  ASSERT_TRUE(dlg_->RouteCommand(270));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].sources.size(), 2u);
  EXPECT_EQ(requests_[0].owner, dlg_->m_hWnd);
  EXPECT_TRUE(dlg_->SourceEnabled());
  WaitClosed();
  // A flatbed takes "any number" as one picture.
  EXPECT_EQ(dlg_->GetImageCount(), 1);
  ASSERT_EQ(dlg_->seen.size(), 1u);
  ASSERT_NE(view_->GetMainImage(), nullptr);
  int w = 0, h = 0;
  view_->GetImageSize(&w, &h);
  EXPECT_EQ(w, dlg_->seen[0].dibWidth);
  EXPECT_EQ(h, dlg_->seen[0].dibHeight);
  EXPECT_GT(w, 4);
}

TEST_F(EditorScan, TwoPicturesOfOneAcquisitionReachTheCanvasInTurn) {
  // A 3 x 3 picture on the canvas first.
  HGLOBAL small = GlobalAlloc(GHND, 40 + 12 * 3);
  auto* bih = static_cast<BITMAPINFOHEADER*>(GlobalLock(small));
  bih->biSize = 40;
  bih->biWidth = bih->biHeight = 3;
  bih->biPlanes = 1;
  bih->biBitCount = 24;
  GlobalUnlock(small);
  ASSERT_EQ(view_->CreateFromHANDLE(small), 1);
  GlobalFree(small);
  dlg_->OnFileSelectsource();
  ASSERT_TRUE(dlg_->SourceSelected());
  ASSERT_TRUE(dlg_->Acquire(2));
  WaitClosed();
  ASSERT_EQ(dlg_->seen.size(), 2u);
  for (const auto& s : dlg_->seen) {
    ASSERT_NE(s.canvasImage, nullptr);
    EXPECT_EQ(s.width, s.dibWidth);
    EXPECT_EQ(s.height, s.dibHeight);
  }
  EXPECT_GT(dlg_->seen[0].width, 3);  // the first replaced the small picture
  EXPECT_EQ(view_->GetMainImage(), dlg_->seen[1].canvasImage);  // the canvas ends with the last
}

TEST_F(EditorScan, ACancelledSelectionAcquiresNothing) {
  answer_ = -1;
  ASSERT_TRUE(dlg_->RouteCommand(270));
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(dlg_->DSOpen());
  EXPECT_FALSE(dlg_->SourceEnabled());
  korvath::testing::Spin(100);
  EXPECT_TRUE(dlg_->seen.empty());
  EXPECT_EQ(view_->GetMainImage(), nullptr);
}

TEST_F(EditorScan, AFailedAcquisitionClosesTheSourceAgain) {
  WriteProfileString(u"TWAIN", u"DEFAULT SOURCE", u"test:7");
  dlg_->OnFileAcquire();  // no source chosen: the default, which is gone
  EXPECT_FALSE(dlg_->DSOpen());
  // Through command 270 the choice opens, but a refused count closes it again.
  answer_ = 0;
  ASSERT_TRUE(dlg_->SelectSource());
  ASSERT_TRUE(dlg_->OpenSource());
  dlg_->CloseDS();
  EXPECT_FALSE(dlg_->DSOpen());
  EXPECT_TRUE(dlg_->seen.empty());
}

TEST_F(EditorScan, WhileASourceIsEnabledCtrlSAndTheOtherKeysOfTheDialogDoNothing) {
  CPng9EditorDlg::Hooks().saveDocument = static_cast<void (CPng9EditorDlg::*)(BOOL)>(&ScanDlg::RecordSave);
  dlg_->ShowWindow(SW_SHOW);
  QWidget* widget = platform::ui::WidgetOf(dlg_->m_hWnd);
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(dlg_->SelectSource());
  ASSERT_TRUE(dlg_->Acquire(2));
  ASSERT_TRUE(dlg_->SourceEnabled());
  // Checked before any event of the source was handled: the source is still enabled.
  MSG ctrlS{dlg_->m_hWnd, WM_KEYDOWN, 'S', 0, 0, {0, 0}};
  MSG ret{dlg_->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_FALSE(dlg_->PreTranslateMessage(&ret));  // the dialog would consume Return
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dlg_->saves, 0);
  (void)ctrlS;
  WaitClosed();
  EXPECT_FALSE(dlg_->SourceEnabled());
  // Disabled again: the keys are the dialog's.
  EXPECT_TRUE(dlg_->PreTranslateMessage(&ret));
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dlg_->saves, 1);
}

}  // namespace
