// The control list's image buttons carried out end to end: real pictures on
// disk, the real image work functions, the files and fields they leave.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "msg_input_box.h"
#include "my_report_ctrl.h"
#include "platform/base/tchar.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_ctl_def_record.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;

// Widens byte by byte, so the result is right only for ASCII text such as the temp folder path or
// a number.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Answers the input box titled `title` once its modal loop runs.
void AnswerInputBox(const QString& title, const char16_t* text, int triesLeft = 250) {
  // Has to be called before the press that opens the box, because the press blocks in the modal
  // loop and the timer fires inside it. With 250 retries 20 ms apart the box gets about five
  // seconds to appear. Only the pointer `text` is captured, so the string must outlive the
  // retries; the caller passes a literal.
  QTimer::singleShot(20, [title, text, triesLeft] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) {
        HWND box = platform::ui::WindowOf(w);
        if (auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(box, CMsgInputBox::IDC_EDIT))))
          edit->setText(QString::fromUtf16(text));
        // Posted, not sent: OK is handled after this timer callback has returned, by the box's own
        // loop.
        PostMessage(box, WM_COMMAND, IDOK, 0);
        return;
      }
    if (triesLeft > 0) return AnswerInputBox(title, text, triesLeft - 1);
    ADD_FAILURE() << "no box titled " << title.toStdString();
  });
}

// Builds one package with one scene and one group holding a background and a button, shows both as
// report rows and selects the button. The tests then press the image buttons in those rows and
// check files, cells and control fields.
class ImageStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("editor-image-steps") + "/";
    // Set before the dialog is created, so registry use during its creation already goes to the
    // temp folder.
    platform::SetRegistryFileForTesting(dir_ + "registry.db");
    std::memset(&settings_, 0, sizeof settings_);
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    dlg_->SetExeDir(U16(dir_).c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    view_ = dlg_->GetImageView();
    report_ = dlg_->GetDesignReport();
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(report_, nullptr);
    // Package, scene and group are created from the outside in, as each later call names the ids
    // (here 1) of what holds it.
    pkg_ = view_->AddNewUICtrlPkg(1);
    pkg_->layout_dir = tcsdup(U16(dir_).c_str());
    view_->AddNewUIScene(1, 1, u"Main", 0, 0, 200, 120);
    group_ = view_->AddNewUIGroup(1, 1, 1, u"Top", 0, 0, 200, 120);
    // The background and its normal-state sheet: a red button at 20,30 40x20
    // whose visible part is 25,35 30x10.
    Picture("bg.png", 200, 120, {});
    // The block lies 5 pixels inside the button on every side: x 25 to 55 within 20 to 60, y 35 to
    // 45 within 30 to 50. A measured result can therefore not be confused with the control's own
    // rectangle.
    Picture("bg_ui_ctrls_n.png", 200, 120, QRect(25, 35, 30, 10));
    bg_ = NewCtrl(1, u"BG", 0, 0, 200, 120, u"bg.png");
    group_->bg_ctrl = bg_;
    button_ = NewCtrl(12, u"OK", 20, 30, 40, 20, u"img/ok_*.png");
    dlg_->m_pCurPkg = pkg_;
    report_->ResetContent(FALSE);
    // The records are added first and Populate follows, because the click below looks the button's
    // record up among the report's rows.
    for (ui_res_info_s* c : *group_->ctrls) dlg_->AddUICtrlDataToReport(c, 1, 1, group_);
    dlg_->EnableUICtrlGroupingOnOff(FALSE);
    report_->Populate();
    // The click makes the button's group the current one, which the last assertion confirms before
    // a test starts.
    report_->ClickRow(report_->GetRows()->Find(RowOf(button_)), report_->GetColumns()->Find(UICTL_COL_TITLE), false,
                      false);
    ASSERT_EQ(dlg_->m_pCurGroup, group_);
  }
  void TearDown() override {
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }
  // A picture: transparent with a red block, or all grey without one.
  void Picture(const std::string& name, int w, int h, QRect block) const {
    QImage image(w, h, QImage::Format_ARGB32);
    // A null rectangle gives an opaque grey picture. Otherwise the alpha is 0 outside the block,
    // so the block is the only visible part.
    image.fill(block.isNull() ? QColor(120, 120, 120) : QColor(0, 0, 0, 0));
    if (!block.isNull()) {
      QPainter p(&image);
      p.fillRect(block, QColor(220, 0, 0));
    }
    // QImage::save creates no folders, so a name such as "img/pic.png" needs its parent made
    // first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(dir_ + name)).path()));
    ASSERT_TRUE(image.save(QString::fromStdString(dir_ + name)));
  }
  // Loads the file again from disk, so it sees what the image functions wrote; a missing or
  // unreadable file gives 0x0.
  QSize SizeOf(const std::string& name) const { return QImage(QString::fromStdString(dir_ + name)).size(); }
  ui_res_info_s* NewCtrl(int type, const char16_t* title, int x, int y, int cx, int cy, const char16_t* path) {
    TCHAR name[100] = {};
    DWORD flags = 0;
    CodeGenGetUIVarClassNameByType(type, name, &flags);
    ui_res_info_s* c = view_->AddNewUICtrl(type, 1, 1, 1, 0, title, name, u"m_v", x, y, cx, cy);
    EXPECT_NE(c, nullptr);
    // A heap copy, since the path may be replaced later: the crop test frees it with std::free and
    // sets another.
    c->image_path = tcsdup(path);
    return c;
  }
  // Searches by control pointer, so the result doesn't depend on row order; null when no row
  // belongs to the control.
  CxUICtlDefRecord* RowOf(const ui_res_info_s* c) const {
    CXTPReportRecords* records = report_->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* r = dynamic_cast<CxUICtlDefRecord*>(records->GetAt(i)); r && r->GetCtrl() == c) return r;
    return nullptr;
  }
  // `button` is the zero-based place of the button within the cell. A failed assertion here ends
  // only this helper, and the calling test goes on to its own checks.
  void Press(const ui_res_info_s* c, int col, int button) {
    CxUICtlDefRecord* record = RowOf(c);
    ASSERT_NE(record, nullptr);
    CXTPReportRecordItemControl* control = record->GetItem(col)->GetItemControls()->GetAt(button);
    ASSERT_NE(control, nullptr);
    report_->ClickItemControl(report_->GetRows()->Find(record), report_->GetColumns()->Find(col), control);
  }
  static std::u16string Text(CxUICtlDefRecord* row, int col) {
    return row->GetItem(col)->GetCaption(nullptr).GetString();
  }
  // Counts through subfolders too. A folder that doesn't exist counts as 0, which the split test
  // relies on after answering No.
  int PngFilesUnder(const std::string& sub) const {
    int n = 0;
    QDirIterator it(QString::fromStdString(dir_ + sub), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      it.next();
      ++n;
    }
    return n;
  }

  std::string dir_;
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
  CxImageView* view_ = nullptr;
  CMyReportCtrl* report_ = nullptr;
  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_group_info_s* group_ = nullptr;
  ui_res_info_s *bg_ = nullptr, *button_ = nullptr;
};

TEST_F(ImageStepsTest, OptimiseMeasuresTheVisiblePartOnTheStateSheet) {
  MessageBoxes boxes;
  Press(button_, UICTL_COL_POS, 1);
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION") << std::string(boxes.Last().begin(), boxes.Last().end());
  // The measured rectangle covers every visible pixel of the sheet.
  EXPECT_EQ(Text(RowOf(button_), UICTL_COL_POS), u"25,35, 30x10");
  EXPECT_EQ(Text(RowOf(button_), UICTL_COL_OPTIMIZED), u"25,35, 30x10");
  // The control itself must follow the cells: x moves from 20 to 25 and the height shrinks from 20
  // to 10.
  EXPECT_EQ(button_->pos.x, 25);
  EXPECT_EQ(button_->size.cy, 10);
  // Element 2 is the width 30, while the tracker rectangle below holds edges: 25 + 30 = 55 and 35
  // + 10 = 45.
  EXPECT_EQ(button_->optimized_box[2], 30);
  EXPECT_EQ(view_->GetTrackerRect(), CRect(25, 35, 55, 45));
}

TEST_F(ImageStepsTest, SplitCutsTheStateImagesIntoTheWorkFolder) {
  MessageBoxes boxes;
  // The same button is pressed twice: No must leave the work folder without images, Yes must fill
  // it.
  boxes.answer = IDNO;
  Press(button_, UICTL_COL_POS, 0);
  EXPECT_EQ(PngFilesUnder("_qt_work"), 0);
  boxes.answer = IDYES;
  Press(button_, UICTL_COL_POS, 0);
  // The number is counted on disk and then expected in the message, so the two have to agree
  // without a fixed count in the test.
  const int written = PngFilesUnder("_qt_work/res");
  ASSERT_GT(written, 0);
  EXPECT_EQ(boxes.Last(), U16(std::to_string(written) + " PNG images successfully generated."));
}

TEST_F(ImageStepsTest, CropCutsAnImageInPlaceToThePositionCell) {
  Picture("img/pic.png", 100, 80, QRect(0, 0, 5, 5));
  // The button starts with a wildcard path. Cropping needs one real file, so the control and its
  // row are both pointed at it.
  std::free(button_->image_path);
  button_->image_path = tcsdup(u"img/pic.png");
  RowOf(button_)->SetTextValue(UICTL_COL_FILE_PATH, u"img/pic.png");
  // The cut is 40x20 at 10,10, which lies fully inside the 100x80 picture.
  RowOf(button_)->SetTextValue(UICTL_COL_POS, u"10,10, 40x20");
  MessageBoxes boxes;
  Press(button_, UICTL_COL_FILE_PATH, 1);
  EXPECT_EQ(SizeOf("img/pic.png"), QSize(40, 20));
  EXPECT_EQ(boxes.Last(), u"성공 했습니다");
  // The button asked once; the cut itself asks nothing more.
  int questions = 0;
  for (const auto& b : boxes.shown) questions += b.caption == u"QUESTION";
  EXPECT_EQ(questions, 1);
}

TEST_F(ImageStepsTest, DimmingPadsTheBackgroundAndKeepsTheOldOne) {
  RowOf(bg_)->SetTextValue(UICTL_COL_FILE_PATH, u"bg.png");
  MessageBoxes boxes;
  // Armed before the press. The 200x120 background goes onto a 300x200 canvas; centred, that
  // leaves 50 pixels left and right and 40 above and below.
  AnswerInputBox(QString::fromUtf16(u"외부 영역을 디밍(Dimming, 반투명)처리(이미지 가운데 정렬) 할까요?"),
                 u"300 x 200 @ 100");
  Press(bg_, UICTL_COL_FILE_PATH, 2);
  EXPECT_EQ(SizeOf("bg.png"), QSize(300, 200));
  EXPECT_EQ(SizeOf("bg.bak.png"), QSize(200, 120));
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_NE(boxes.Last().find(u"디밍(Dimming, 반투명)처리 성공"), std::u16string::npos);
}

TEST_F(ImageStepsTest, GenerateMakesThePressedImagesFromTheBackground) {
  // SetUp writes its pictures directly into the temp folder, so "img" doesn't exist yet.
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "img")));
  MessageBoxes boxes;
  // The path is "img/ok_*.png" and no such file exists beforehand. The star becomes n, p and d,
  // and the three files take the button's 40x20 size.
  Press(button_, UICTL_COL_FILE_PATH, 3);
  // The normal image is first cut from the background, then the others follow from it.
  EXPECT_EQ(SizeOf("img/ok_n.png"), QSize(40, 20));
  EXPECT_EQ(SizeOf("img/ok_p.png"), QSize(40, 20));
  EXPECT_EQ(SizeOf("img/ok_d.png"), QSize(40, 20));
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_NE(boxes.Last().find(u"개 파일을 생성 성공 했습니다."), std::u16string::npos);
}

// A tracker slip (below 3 pixels) keeps the control, even with the optimised
// rectangle on: only column 23 takes the measure.
TEST_F(ImageStepsTest, TheTrackersOptimisedRectangleLeavesASkippedControlAlone) {
  dlg_->m_bShowOptimizedRect = TRUE;
  // The last four numbers are edges: 20,30 to 60,50 is 40x20, large enough to be accepted. The
  // control keeps its width of 40 although the measured part is only 30 wide.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, button_, 0, 1.0, 20, 30, 60, 50);
  EXPECT_EQ(Text(RowOf(button_), UICTL_COL_OPTIMIZED), u"25,35, 30x10");
  EXPECT_EQ(button_->size.cx, 40);
  // Here the width is 22 - 20 = 2, below the limit. The control stays 40x20, while the position
  // cell still shows the dragged 2x30.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, button_, 0, 1.0, 20, 30, 22, 60);
  EXPECT_EQ(button_->pos.x, 20);
  EXPECT_EQ(button_->size.cx, 40);
  EXPECT_EQ(button_->size.cy, 20);
  EXPECT_EQ(Text(RowOf(button_), UICTL_COL_POS), u"20,30, 2x30");
}

}  // namespace
