// The editor's batch image commands in an offscreen editor: the size checks
// and questions of the layout-wide run, a resize run of a real workbook on
// the worker (files, the saved sheet, the result code and the end report),
// the stop by a second click, the file-list resize asked, chosen and run,
// its stop by a second command, and the login check of the nine-patch cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "event_spin.h"
#include "login_info.h"
#include "msg_input_box.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "message_boxes.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"

namespace {

using D = CPng9EditorDlg;
using korvath::testing::Spin;

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
// Used to print texts in failure messages and to tell the size cases apart.
std::string U8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// Message boxes recorded; questions take the queued answers, then No.
struct Boxes : korvath::testing::MessageBoxes {
  // No is the default, so a test that does not ask for more sees the question but starts no
  // worker.
  Boxes() { answer = IDNO; }
};

// Answers the next input box titled `title` with `answer` (Cancel for null) once its loop runs.
void AnswerInputBox(const char16_t* title, const char16_t* answer) {
  // The command that opens the box blocks in the box's own loop, so this has to be called before
  // the command. The timers set here then fire inside that loop.
  const QString t = QString::fromUtf16(title);
  const std::u16string text = answer ? answer : u"";
  const bool cancel = !answer;
  // The function holds a pointer to itself so that it can arm the next timer. Clearing it, on
  // success or when giving up, breaks that circle and frees it.
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [t, text, cancel, poll](int left) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == t) {
        HWND dlg = platform::ui::WindowOf(w);
        if (auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT))))
          if (!cancel) edit->setText(QString::fromStdU16String(text));
        // Posted and not sent, so the box closes after this callback has returned and not in the
        // middle of it.
        PostMessage(dlg, WM_COMMAND, cancel ? IDCANCEL : IDOK, 0);
        *poll = nullptr;
        return;
      }
    // The 250 tries of 20 ms give the box about 5 seconds to appear, after which the poll ends
    // without an answer.
    if (left > 0)
      QTimer::singleShot(20, [poll, left] {
        if (*poll) (*poll)(left - 1);
      });
    else
      *poll = nullptr;
  };
  QTimer::singleShot(20, [poll] {
    if (*poll) (*poll)(250);
  });
}

// Files chosen in the next file dialogs.
struct ChosenFiles {
  explicit ChosenFiles(std::vector<std::u16string> files) {
    platform::ui::SetFileDialogTestHook(
        [files](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          // Dialogs for a single file are turned down, and so is an empty list, which to the
          // command looks like Cancel.
          if (!r.multiSelect) return false;
          chosen = files;
          return !files.empty();
        });
  }
  // The hook is shared by the whole process, so just one of these objects should be alive at a
  // time. The end of an older one would remove the hook of a newer one.
  ~ChosenFiles() { platform::ui::SetFileDialogTestHook(nullptr); }
};

class BatchCommands : public korvath::testing::EditorDialogTest<> {
 protected:
  // The check ends SetUp as soon as the editor could not be made, and gtest then skips the test
  // body.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("batch-commands")); }
  void TearDown() override {
    // A worker that still runs is stopped and waited for by the window's end.
    korvath::testing::EditorDialogTest<>::TearDown();
  }
  void SizeTexts(const char16_t* base, const char16_t* target) {
    for (auto [id, text] : {std::pair{IDC_PNG9_TB_BASE_RATIO, base}, std::pair{IDC_PNG9_TB_TARGET_RATIO, target}}) {
      auto* combo = dynamic_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(id));
      ASSERT_NE(combo, nullptr);
      // The size combos may be drop-down lists: the text is chosen as an item.
      int index = combo->FindStringExact(-1, text);
      // FindStringExact answers with a negative index when the text is not in the list yet, so it
      // is added once and then reused.
      if (index < 0) index = combo->AddString(text);
      combo->SetCurSel(index);
      // Written as well as selected, which covers a combo whose edit part does not follow the
      // selection.
      combo->SetEditText(text);
    }
  }
  void SheetText(const char16_t* sheet) {
    auto* combo = dynamic_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_MODULE));
    ASSERT_NE(combo, nullptr);
    // The list is emptied first, so the wanted sheet is its one entry and the selection cannot
    // fall on another.
    combo->ResetContent();
    combo->SetCurSel(combo->AddString(sheet));
  }
  std::u16string LogText() {
    // Lets the event loop run for a moment, since lines from the worker may still be on their way
    // to the edit.
    Spin(50);
    HWND edit = ::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT);
    // A longer log would be cut at its end, which is where the closing report stands.
    TCHAR buf[20000] = {};
    if (edit) ::GetWindowText(edit, buf, 20000);
    // The edit keeps line ends as LF.
    std::u16string text;
    for (const TCHAR* p = buf; *p; ++p)
      if (*p != u'\r') text += *p;
    return text;
  }
  // Waits up to 20 seconds while messages keep flowing. Its ASSERT leaves just this helper, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void WaitForWorker() {
    Spin(20000, [this] { return !dlg_->IsWorkerRunning(); });
    ASSERT_FALSE(dlg_->IsWorkerRunning());
  }
  std::u16string Path(const std::string& name) const { return U16(dir_ + "/" + name); }
  void Picture(const std::string& name, long w, long h) {
    CxImage image;
    ASSERT_TRUE(image.Create(w, h, 32, CXIMAGE_FORMAT_PNG));
    // RGBQUAD starts with blue, so blue climbs with x and starts over every 256 columns. The
    // picture is therefore not one flat colour.
    for (long y = 0; y < h; ++y)
      for (long x = 0; x < w; ++x) image.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x), 90, 30, 255});
    ASSERT_TRUE(image.Save(Path(name).c_str(), CXIMAGE_FORMAT_PNG));
  }
};

// ---- the layout-wide run

struct SizeCase {
  const char16_t* base;
  const char16_t* target;
  const char16_t* shown;  // a part of the box shown
  const char16_t* caption;
};

TEST_F(BatchCommands, ResizeChecksTheSizeTextsBeforeAsking) {
  // The base size is checked first, so the second row fails on "640" before its valid "2x" is
  // looked at. A scale needs its "x": "0.5x" is accepted and "0.5" is not. One zero side passes,
  // two do not, and a capital X separates as well.
  const SizeCase cases[] = {
      {u"0 x 0", u"1280x720", u"기본 캔버스(화면) 크기를 입력해 주세요.", u"ERROR"},
      {u"640", u"2x", u"기본 캔버스(화면) 크기를 입력해 주세요.", u"ERROR"},
      {u"640 x 480", u"0.5x", u"Resize option : (640 x 480) -> (0.5 = 50.0 %)", u"QUESTION"},
      {u"640 x 480", u"0.5", u"Please enter scale or canvas size.", u"ERROR"},
      {u"640 x 480", u"0 x 0", u"Please enter scale or canvas size.", u"ERROR"},
      {u"640 x 480", u"0 x 720", u"Resize option : (640 x 480) -> (0 x 720) pixels", u"QUESTION"},
      {u"800X480", u"1280X720", u"with fixed size ?\nResize option : (800 x 480) -> (1280 x 720) pixels", u"QUESTION"},
  };
  for (const SizeCase& c : cases) {
    Boxes boxes;  // questions answered No
    SizeTexts(c.base, c.target);
    dlg_->OnResizeImages();
    // Exactly one box: a bad size ends the command before the question, and a question answered No
    // ends it there.
    ASSERT_EQ(boxes.shown.size(), 1u) << U8(c.base) << " / " << U8(c.target);
    EXPECT_NE(boxes.Last().find(c.shown), std::u16string::npos) << U8(boxes.Last());
    EXPECT_EQ(boxes.LastCaption(), c.caption);
    EXPECT_FALSE(dlg_->IsWorkerRunning());
  }
  Boxes boxes;
  // Calls the run directly with an option it does not know. It must refuse with a message of its
  // own.
  dlg_->ResizeOrSplitImages(77, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1);
  EXPECT_EQ(boxes.Last(), u"잘못된 옵션입니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(BatchCommands, CutQuestionShowsTheSizesAndTheRatio) {
  Boxes boxes;
  SizeTexts(u"800x480", u"1600x960");
  ASSERT_TRUE(dlg_->RouteCommand(696));
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The ratio is target over base for each axis: 1600 / 800 and 960 / 480 both give 200 %.
  EXPECT_NE(boxes.Last().find(u"기준 크기 : 800x480\n목표 크기 : 1600x960\n배율 : X = 200.0%, Y = 200.0%"),
            std::u16string::npos)
      << U8(boxes.Last());
  // The question was answered No, yet both options are already set, so they tell which command was
  // chosen and not that a run took place.
  EXPECT_EQ(dlg_->m_nOutSrcType, 2);
  EXPECT_EQ(dlg_->m_nLayoutLoadOption, 2);
}

TEST_F(BatchCommands, ResizeRunOfAWorkbookResizesTheImagesSavesTheSheetAndReportsSuccess) {
  // A one-sheet layout: a picture control with its image file.
  Picture("pic.png", 20, 10);
  // The tree is built by hand from package to scene to group to control. Each child gets its
  // parent pointer and is also entered in the parent's list or map.
  ui_res_pkg_map_t pkgs;
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  pkg->pkg_num = 1;
  pkg->sheet_name = tcsdup(u"Main");
  pkg->package_name = tcsdup(u"com.example.app");
  ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
  scene->scene_num = 1;
  scene->pkg = pkg;
  (*pkg->scenes)[1] = scene;
  ui_res_group_info_s* group = GfxNewUIResGroupInfo();
  group->name = tcsdup(u"MainWnd");
  group->group_num = 1;
  group->scene = scene;
  (*scene->groups)[1] = group;
  ui_res_info_s* pic = GfxNewUIResInfoDefault();
  pic->ctrl_type = 10;
  pic->title = tcsdup(u"Pic");
  // Given relative to the workbook's folder, where Picture has put the file.
  pic->image_path = tcsdup(u"pic.png");
  pic->pos = POINT{4, 6};
  pic->size = SIZE{20, 10};
  // The control goes into two lists, that of its group and that of the package. The check at the
  // end reads the package's list.
  GfxUIResGroupCtrls(group)->push_back(pic);
  pkg->ctrls->push_back(pic);
  pkgs[1] = pkg;
  const std::u16string book = Path("ui.xlsx");
  ASSERT_GT(CodeGenSaveUILayoutToExcel(nullptr, book.c_str(), &pkgs, pkg, nullptr, nullptr, FALSE, 1, FALSE, FALSE,
                                       FALSE),
            0);
  // The records are dropped before the run, so all it knows about the layout comes from the saved
  // workbook.
  CodeGenClearUICtrlsAll(&pkgs);

  dlg_->SetDocPath(book.c_str());
  SheetText(u"Main");
  SizeTexts(u"20 x 10", u"2x");
  Boxes boxes;
  boxes.answer = IDYES;
  // This result is static and outlives a dialog. Without the reset, a success from an earlier test
  // could pass for this one.
  D::s_nResultCode = 0;
  dlg_->OnResizeImages();
  EXPECT_NE(LogText().find(u"..Image Converting..."), std::u16string::npos);
  ASSERT_NO_FATAL_FAILURE(WaitForWorker());
  // The closing box may come a little after the worker is reported as finished, so it gets up to
  // half a second.
  Spin(500, [&] { return boxes.LastCaption() == u"SUCCESS"; });

  CxImage resized;
  ASSERT_TRUE(resized.Load(Path("pic.png").c_str()));
  // The width of 20 doubled by "2x".
  EXPECT_EQ(resized.GetWidth(), 40u);
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdU16String(Path("pic.png.bak"))));
  const std::u16string log = LogText();
  EXPECT_NE(log.find(u"---START (com.example.app / Main)---"), std::u16string::npos) << U8(log);
  EXPECT_NE(log.find(u"--- ENDED. (NO ERROR) --"), std::u16string::npos) << U8(log);
  // A good run reports success, not the error box.
  EXPECT_EQ(D::s_nResultCode, 1);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS") << U8(boxes.Last());

  // The sheet was saved with the scaled control.
  ui_res_pkg_map_t reloaded;
  int info = 0, count = 0;
  ui_res_info_list_pkg_s* again = CodeGenLoadUILayoutFromExcel(book.c_str(), u"Main", &info, FALSE, &reloaded, nullptr,
                                                              nullptr, nullptr, &count, 1, 1);
  ASSERT_NE(again, nullptr);
  ASSERT_FALSE(again->ctrls->empty());
  const ui_res_info_s* c = again->ctrls->back();
  // Both numbers are doubled by the run, the width from 20 to 40 and the left edge from 4 to 8, so
  // size and position in the sheet keep up with the image.
  EXPECT_EQ(c->size.cx, 40);
  EXPECT_EQ(c->pos.x, 8);
  CodeGenClearUICtrlsAll(&reloaded);
}

// A job that runs until it is told to stop (at most 10 s).
std::atomic<bool> g_slowJobRunning{false};
// The worker thread writes these two flags and the test thread reads them, hence the atomics.
std::atomic<bool> g_slowJobStopped{false};
// Polls the stop request every 10 ms, up to 1000 times. The outcome is written before the running
// flag falls, so a test that sees the job ended also sees the right outcome.
int SlowJob(D* dlg, int) {
  g_slowJobRunning = true;
  for (int i = 0; i < 1000 && !dlg->IsStopRequested(); ++i) ::Sleep(10);
  g_slowJobStopped = dlg->IsStopRequested() ? true : false;
  g_slowJobRunning = false;
  return 1;
}

TEST_F(BatchCommands, TheSameCutCommandStopsARunningRunAfterItsQuestion) {
  // The job table belongs to the class and not to one dialog, so the previous job is kept here and
  // put back at the end.
  D::worker_job_fn previous = D::SetWorkerJob(3, &SlowJob);
  g_slowJobStopped = false;
  Boxes boxes;
  boxes.answer = IDYES;
  SizeTexts(u"800x480", u"800x480");
  ASSERT_TRUE(dlg_->RouteCommand(693));
  // Waits until the job itself has begun. Otherwise the stop could come before SlowJob had a
  // chance to notice it.
  Spin(2000, [] { return g_slowJobRunning.load(); });
  ASSERT_TRUE(dlg_->IsWorkerRunning());
  EXPECT_EQ(dlg_->m_nJobMode, 3);
  EXPECT_EQ(dlg_->m_nOutSrcType, 1);
  dlg_->LockUiCtrlsForBuild(FALSE);

  ASSERT_TRUE(dlg_->RouteCommand(693));
  EXPECT_EQ(boxes.shown.size(), 2u);  // the second click asks again, then stops without a further question
  // The dialog stops counting the worker as running at once, though the job may still need a
  // moment to see the request.
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_EQ(dlg_->m_nJobMode, 0);
  EXPECT_FALSE(dlg_->IsLockedForBuild());
  // The job has to be really over before its flag is checked and the previous job goes back into
  // the table.
  Spin(3000, [] { return !g_slowJobRunning.load(); });
  EXPECT_FALSE(g_slowJobRunning.load());
  EXPECT_TRUE(g_slowJobStopped.load());
  Spin(300);
  EXPECT_EQ(boxes.shown.size(), 2u);  // a stopped job shows no end report
  D::SetWorkerJob(3, previous);
}

TEST_F(BatchCommands, NinePatchCutNeedsALogin) {
  Boxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(697));
  // One box and no question: the login is checked before the sizes are shown.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_TRUE(boxes.shown.back().type & MB_SETFOREGROUND);
  EXPECT_FALSE(dlg_->IsWorkerRunning());
}

// ---- the file-list resize

TEST_F(BatchCommands, FileListAnswersAreCheckedAndAsked) {
  struct Case {
    UINT command;
    const char16_t* answer;
    const char16_t* shown;
    const char16_t* caption;
  };
  // The first two answers are refused as too small, one as a size and one as a ratio. In the
  // third, 1 / 1.05 gives the 95.24 % shown. Command 532 asks about centring with the proportions
  // kept, where 528 stretches.
  const Case cases[] = {
      {528, u"5 x 100", u"Current = Ratio (0.00 : 0.00) or Size (5 x 100)lf\nCurrent Text = 5 x 100", u"ERROR"},
      {528, u"0.01 : 1", u"Please enter width & height ratio.", u"ERROR"},
      {528, u"1 : 1.05", u"Resize Ratio = Width vs Height is 1.00 : 1.05\n(width is 95.24 % of height)", u"QUESTION"},
      {528, u"100 x 100", u"Fixed size = Width vs Height is 100 x 100\n(width is 100.00 % of height)", u"QUESTION"},
      {532, u"64 x 32", u"여러 파일을 (64 x 32)크기 + 1:1 비율로 가운데로 조정할까요?", u"QUESTION"},
  };
  for (const Case& c : cases) {
    Boxes boxes;  // No
    // Armed before the command, which does not return until the box is closed.
    AnswerInputBox(u"이미지 크기 변경", c.answer);
    ASSERT_TRUE(dlg_->RouteCommand(c.command));
    ASSERT_EQ(boxes.shown.size(), 1u) << U8(c.answer);
    EXPECT_NE(boxes.Last().find(c.shown), std::u16string::npos) << U8(boxes.Last());
    EXPECT_EQ(boxes.LastCaption(), c.caption);
    // The typed text is remembered even when it was refused or the question was answered No.
    EXPECT_EQ(std::u16string(dlg_->m_szImgResizeWidthHeight), c.answer);
  }
  Boxes boxes;
  AnswerInputBox(u"이미지 크기 변경", nullptr);
  ASSERT_TRUE(dlg_->RouteCommand(528));
  // Cancel ends the command without a word, neither an error nor a question.
  EXPECT_TRUE(boxes.shown.empty());
  dlg_->RouteCommand(530);  // the rotations have no action
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BatchCommands, FileListRunResizesTheChosenFiles) {
  Picture("one.png", 20, 10);
  Picture("two.png", 30, 30);
  Boxes boxes;
  boxes.answer = IDYES;
  {
    // In a scope of its own, so its hook is gone before the next ChosenFiles sets another.
    ChosenFiles none({});
    AnswerInputBox(u"이미지 크기 변경", u"64 x 48");
    ASSERT_TRUE(dlg_->RouteCommand(528));
    EXPECT_NE(LogText().find(u"Nothing selected.\n"), std::u16string::npos);
    EXPECT_FALSE(dlg_->IsWorkerRunning());
  }
  ChosenFiles files({Path("one.png"), Path("two.png")});
  AnswerInputBox(u"이미지 크기 변경", u"64 x 48");
  D::s_nResultCode = 0;
  ASSERT_TRUE(dlg_->RouteCommand(528));
  ASSERT_NO_FATAL_FAILURE(WaitForWorker());
  for (const char* n : {"one.png", "two.png"}) {
    CxImage image;
    ASSERT_TRUE(image.Load(Path(n).c_str()));
    // A 2:1 picture and a square one both end at 64 x 48, since a fixed size does not keep the
    // proportions.
    EXPECT_EQ(image.GetWidth(), 64u);
    EXPECT_EQ(image.GetHeight(), 48u);
  }
  const std::u16string log = LogText();
  EXPECT_NE(log.find(u"..Resizing 2 files..Please wait..\n"), std::u16string::npos) << U8(log);
  EXPECT_NE(log.find(u"Success\n2 files resized.\n**FINISHED**\n"), std::u16string::npos) << U8(log);
  EXPECT_EQ(D::s_nResultCode, 1);
  EXPECT_EQ(D::m_nErrCode, 1);
  // The list mode must fall back to 0 when the run ends, or the next command would find a stale
  // one.
  EXPECT_EQ(dlg_->m_nListMode, 0);
}

TEST_F(BatchCommands, ASecondResizeCommandStopsTheRunningResizeAtItsNextFile) {
  std::vector<std::u16string> chosen;
  // Forty pictures of 640 x 480 are enough work for the run to be still going when the second
  // command arrives.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    Picture(name, 640, 480);
    chosen.push_back(Path(name));
  }
  Boxes boxes;
  boxes.answer = IDYES;
  ChosenFiles files(chosen);
  AnswerInputBox(u"이미지 크기 변경", u"1280 x 960");
  ASSERT_TRUE(dlg_->RouteCommand(528));
  ASSERT_TRUE(dlg_->IsWorkerRunning());
  AnswerInputBox(u"이미지 크기 변경", u"1280 x 960");
  ASSERT_TRUE(dlg_->RouteCommand(528));
  EXPECT_EQ(boxes.Last(), u"Stop Image Resizing?\n\nStop?");
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  // The waiting files are dropped together with the stop, so no thread can pick up another one.
  EXPECT_TRUE(dlg_->m_listFiles2.empty());
  // A resized file leaves its old content as ".bak", so counting the backups tells how far the run
  // has come without asking the dialog.
  auto backups = [&] {
    int n = 0;
    for (int i = 0; i < 40; ++i)
      n += QFileInfo::exists(QString::fromStdString(dir_ + "/p" + std::to_string(i) + ".png.bak")) ? 1 : 0;
    return n;
  };
  // The files in work when the stop came are finished (one per thread, at most 8), no other is started.
  const int atStop = backups();
  int settled = atStop;
  // Waits until two counts half a second apart agree, for at most 10 seconds. The first round
  // cannot end the loop, as a file just begun might not show yet.
  for (int round = 0; round < 20; ++round) {
    Spin(500);
    const int now = backups();
    if (now == settled && round > 0) break;
    settled = now;
  }
  Spin(500);
  // Another half second without a new backup shows that the run has ended and was not just slow.
  EXPECT_EQ(backups(), settled);
  EXPECT_LE(settled, atStop + 8);
  // Fewer than 40 proves that the stop cut the run short, since a full run would leave a backup
  // for every picture.
  EXPECT_LT(settled, 40);
  // Every file is whole: resized, or left as it was.
  for (int i = 0; i < 40; ++i) {
    CxImage image;
    ASSERT_TRUE(image.Load(Path("p" + std::to_string(i) + ".png").c_str()));
    // The width is either the old 640 or the new 1280, and a file left half written would already
    // fail to load.
    EXPECT_TRUE(image.GetWidth() == 640u || image.GetWidth() == 1280u);
  }
}

}  // namespace
