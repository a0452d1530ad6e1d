// The screen-area monitor tried as a new user would, on a private Xvfb
// desktop: a fresh profile, a tessdata folder linking the English data, two
// windows showing known digits below the hub, two areas marked by typing a
// position, pressing "확인" and moving the area windows, a run started and
// stopped with the questions answered Yes, then the log file and the image
// folders read back. PNG files go to the folder KORVATH_SHOTS names (the
// test is skipped when it is not set).
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdlib>
#include <iostream>

#include "digit_window.h"
#include "message_boxes.h"
#include "ocrcycle_fixture.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "window_shot.h"
#include "xvfb_display.h"

// The X server only when pictures are asked for (the program is skipped otherwise).
class TryXvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* folder = std::getenv("KORVATH_SHOTS");
    if (folder && *folder) korvath::testing::XvfbDisplay::Start();
  }
};
const ::testing::Environment* const kTryXvfb [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new TryXvfbEnvironment);

namespace {

using namespace ocrcycle_test;
using korvath::testing::DigitWindow;
using korvath::testing::SettleScreen;
using korvath::testing::ShowDigitWindow;
using siltra_test::TestHub;

constexpr int kViewWidth = 1100;
constexpr int kViewHeight = 780;

const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}

std::string TextOf(const CWnd& wnd) { return platform::WideToUtf8(wnd.GetWindowText()); }

class TryMonitorShots : public MonitorRunFixture {
 protected:
  void BeforeOpen() override { haveEng_ = MakeTessdata(true); }
  void SetUp() override {
    MonitorRunFixture::SetUp();
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
    if (!haveEng_) GTEST_SKIP() << "tesseract-ocr-eng is not installed";
    fs::create_directories(ShotsFolder());
  }

  void ShowMonitor() {
    main_.MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    hub().MoveWindow(0, 0, kViewWidth + TestHub::kPanelWidth, kViewHeight, TRUE);
    main_.ShowWindow(SW_SHOW);
    hub().ShowWindow(SW_SHOW);
    hub().Show(TestHub::kMonitor);
    Pump(100);
  }
  void Pump(int ms = 60) {
    PumpUntil(
        mon(), [] { return false; }, ms);
    SettleScreen();
  }

  fs::path Shot(const std::string& name) const { return fs::path(ShotsFolder()) / name; }
  // The view as the window layer draws it, and its status row three times larger.
  void SaveView(const std::string& name) {
    Pump();
    const QImage shot = korvath::testing::GrabImage(mon().GetSafeHwnd());
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(Shot(name + ".png").string()), "PNG"));
    const QImage row = shot.copy(shot.width() - 740, 0, 740, 90).scaled(2220, 270);
    EXPECT_TRUE(row.save(QString::fromStdString(Shot(name + "_row.png").string()), "PNG"));
  }
  // The whole X screen (what is really on the desktop, area windows included).
  QImage SaveScreen(const std::string& name) {
    Pump();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    EXPECT_FALSE(shot.isNull());
    if (!shot.isNull()) {
      EXPECT_TRUE(shot.save(QString::fromStdString(Shot(name + ".png").string()), "PNG"));
    }
    return shot;
  }

  // Types a position into the row's cell as the in-place editor does.
  void TypePosition(CCheckAreaRecord* row, const char16_t* pos) {
    row->SetPos(pos);
    mon().m_wndAreaList.RedrawControl();
  }
  BOOL PressPosButton(CCheckAreaRecord* row, int icon) {
    CXTPReportRecordItem* item = row->GetItem(6);
    CXTPReportRecordItemControls* controls = item->GetItemControls();
    for (int i = 0; controls && i < controls->GetSize(); ++i)
      if (controls->GetAt(i)->GetIconIndex(0) == icon)
        return mon().OnReportItemButton(siltra::kAreaListId, row, item, 6, i);
    ADD_FAILURE() << "no button with icon " << icon;
    return FALSE;
  }
  // Moves an area window so that its client rectangle (the copied area)
  // lies on `target` (screen coordinates), as a user dragging it would.
  void MoveAreaOnto(siltra::OcrCaptureWnd* wnd, const QRect& target) {
    CRect win, area = wnd->AreaRect();
    wnd->GetWindowRect(&win);
    const int dx = area.left - win.left, dy = area.top - win.top;
    const int extraW = win.Width() - area.Width(), extraH = win.Height() - std::abs(area.Height());
    ::SetWindowPos(wnd->GetSafeHwnd(), nullptr, target.x() - dx, target.y() - dy, target.width() + extraW,
                   target.height() + extraH, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
  }

  bool haveEng_ = false;
};

// Whether a 24-bit capture shows only white and dark text pixels: a frame
// ring or title colour of an area window would bring red (the title) or the
// window's own face colour in.
int ColouredPixels(const QImage& image) {
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int spread = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
      if (spread > 40) ++coloured;
    }
  return coloured;
}

TEST_F(TryMonitorShots, AsANewUserSeesIt) {
  korvath::testing::MessageBoxes boxes;  // every question answered Yes
  // Two windows of digits below the hub window.
  const QRect passRect(120, 840, 300, 90), failRect(620, 840, 300, 90);
  auto pass = ShowDigitWindow(QStringLiteral("4821"), passRect);
  auto fail = ShowDigitWindow(QStringLiteral("77"), failRect);
  ShowMonitor();
  ASSERT_TRUE(mon().IsWindowVisible());
  ASSERT_TRUE(mon().WaitIdle(20000));
  EXPECT_TRUE(mon().EngineReady());

  // First start: 20 blank rows, the status row's texts.
  EXPECT_EQ(mon().m_wndAreaList.GetRecords()->GetCount(), siltra::kAreaBlankRows);
  EXPECT_EQ(TextOf(mon().m_chkRun), "감시 시작");
  EXPECT_EQ(TextOf(mon().m_lbl3659), "감시 로그 파일");
  EXPECT_EQ(TextOf(mon().m_lblCount), "--/--");
  EXPECT_EQ(TextOf(mon().m_lblValue), "0");
  // The log folder under the program folder ('\\' separators: the template's form).
  EXPECT_EQ(TextOf(mon().m_editServer).rfind(programFolder_, 0), 0u) << TextOf(mon().m_editServer);
  EXPECT_NE(TextOf(mon().m_editServer).find("logs"), std::string::npos) << TextOf(mon().m_editServer);
  SaveView("try_monitor_1_first_start");
  SaveScreen("try_monitor_1_screen");

  // Two areas: a position typed, "확인" pressed, the window dragged onto the digits.
  CCheckAreaRecord* rowPass = mon().AreaRowAt(0);
  CCheckAreaRecord* rowFail = mon().AreaRowAt(1);
  ASSERT_TRUE(rowPass && rowFail);
  rowPass->SetOptionsValue(7, 7);
  rowPass->SetMinValue(u"1,000");
  rowPass->SetMaxValue(u"5,000");
  rowFail->SetOptionsValue(7, 7);
  rowFail->SetMinValue(u"100");
  rowFail->SetMaxValue(u"200");
  // "확인" on a blank row (no position yet): what does a user get?
  PressPosButton(rowPass, 2);
  Pump();
  EXPECT_EQ(mon().FindAreaWnd(4000), nullptr) << "a blank row's 확인 made a window";
  TypePosition(rowPass, u"300, 300, 200 x 60");
  TypePosition(rowFail, u"600, 300, 200 x 60");
  PressPosButton(rowPass, 2);
  PressPosButton(rowFail, 2);
  Pump(200);
  siltra::OcrCaptureWnd* wndPass = mon().FindAreaWnd(4000);
  siltra::OcrCaptureWnd* wndFail = mon().FindAreaWnd(4001);
  ASSERT_TRUE(wndPass && wndFail);
  EXPECT_TRUE(wndPass->IsWindowVisible());
  {
    const CRect r = wndPass->AreaRect();
    CRect win;
    wndPass->GetWindowRect(&win);
    EXPECT_EQ(r, CRect(300, 300, 500, 360))
        << "area " << r.left << "," << r.top << "," << r.right << "," << r.bottom << " window " << win.left << ","
        << win.top << "," << win.right << "," << win.bottom << " row " << Narrow(rowPass->GetPos());
  }
  SaveScreen("try_monitor_2_area_windows_made");
  MoveAreaOnto(wndPass, passRect);
  MoveAreaOnto(wndFail, failRect);
  EXPECT_EQ(Narrow(rowPass->GetPos()), "120, 840, 300 x 90");
  EXPECT_EQ(Narrow(rowFail->GetPos()), "620, 840, 300 x 90");
  // The remaining 18 blank rows are in use but have no position: out of the run.
  const QImage desk = SaveScreen("try_monitor_3_areas_on_digits");
  SaveView("try_monitor_3_rows");
  // The title strip is visible on the desktop (red name at the top left).
  if (!desk.isNull()) {
    const QImage strip = desk.copy(passRect.adjusted(-6, -6, 6, 6));
    strip.scaled(strip.width() * 3, strip.height() * 3)
        .save(QString::fromStdString(Shot("try_monitor_3_area_zoom.png").string()), "PNG");
  }

  // Start monitoring: asked, answered Yes.
  boxes.shown.clear();
  EXPECT_EQ(mon().ToggleMonitoring(1), 2);
  ASSERT_FALSE(boxes.shown.empty());
  const std::string question = Narrow(CString(boxes.shown.back().text.c_str()));
  EXPECT_NE(question.find("전체 감시 개수: 2\n"), std::string::npos) << question;
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_CHECKED);
  ASSERT_TRUE(mon().WaitCycles(2, 30000));
  SaveView("try_monitor_4_running");
  SaveScreen("try_monitor_4_running_screen");
  ASSERT_TRUE(mon().WaitCycles(4, 30000));
  Pump();
  // Progress labels after a full cycle.
  EXPECT_EQ(TextOf(mon().m_lblCount), "100.0");
  EXPECT_FALSE(mon().m_wndAreaList.IsAllowEdit()) << "list editable during a run";
  // Stop: asked, answered Yes.
  const size_t asked = boxes.shown.size();
  mon().ToggleMonitoring(1);
  EXPECT_EQ(boxes.shown.size(), asked + 1);
  if (boxes.shown.size() > asked) {
    EXPECT_EQ(boxes.Last(), u"영역 감시를 중지할까요?");
  }
  ASSERT_TRUE(mon().WaitIdle(30000));
  Pump();
  EXPECT_EQ(mon().m_chkRun.GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(mon().m_wndAreaList.IsAllowEdit());
  SaveView("try_monitor_5_stopped");
  SaveScreen("try_monitor_5_stopped_screen");

  // The rows: blue for the pass, red for the failure, the detected texts.
  EXPECT_EQ(Narrow(rowPass->GetCheckValueData()), "4821");
  EXPECT_EQ(rowPass->GetItem(10)->GetTextColor(), static_cast<COLORREF>(0xFF0000));
  EXPECT_EQ(Narrow(rowFail->GetCheckValueData()), "77");
  EXPECT_EQ(rowFail->GetItem(10)->GetTextColor(), static_cast<COLORREF>(0x0000FF));

  // The log file of the run.
  const std::string logName = Narrow(CString(mon().m_szOcrLogFileName.c_str()));
  EXPECT_EQ(TextOf(mon().m_editLogName), logName);
  const auto lines = CrLfLines(ReadAll(LogFolder() / logName));
  ASSERT_GE(lines.size(), 5u) << logName;
  EXPECT_EQ(lines[0].rfind("No,TIME,milliseconds,Ticks:", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(",AREA 1(4000),AREA 2(4001),Error.Count"), std::string::npos) << lines[0];
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i].find(",4821 ,77 ,1"), std::string::npos) << lines[i];
  std::string texts = "[log file " + logName + "]\n";
  for (const auto& line : lines) texts += line + "\n";
  texts += "\n[log window]\n" + platform::WideToUtf8(LogText()) + "\n";

  // The images: the pass's capture stays, the failures are in err_imgs.
  EXPECT_TRUE(fs::exists(CaptureFolder() / "capture_4000.bmp"));
  const auto errors = FileNames(ErrorFolder());
  EXPECT_GE(errors.size(), 4u);
  texts += "\n[imgs]\n";
  for (const auto& name : FileNames(CaptureFolder())) texts += name + "\n";
  texts += "\n[err_imgs]\n";
  for (const auto& name : errors) texts += name + "\n";
  // The copies never show an area window: only white and black pixels.
  const QImage cap(QString::fromStdString((CaptureFolder() / "capture_4000.bmp").string()));
  ASSERT_FALSE(cap.isNull());
  EXPECT_EQ(cap.size(), QSize(300, 90));
  EXPECT_EQ(ColouredPixels(cap.convertToFormat(QImage::Format_RGB32)), 0) << "an area window shows in the copy";
  cap.scaled(900, 270).save(QString::fromStdString(Shot("try_monitor_6_capture_4000.png").string()), "PNG");
  if (!errors.empty()) {
    const QImage err(QString::fromStdString((ErrorFolder() / errors.front()).string()));
    EXPECT_EQ(ColouredPixels(err.convertToFormat(QImage::Format_RGB32)), 0);
    err.scaled(900, 270).save(QString::fromStdString(Shot("try_monitor_6_error_image.png").string()), "PNG");
  }

  // The run cleared the show-title flag: does the "타이틀 ON" box say so?
  EXPECT_EQ(mon().m_chkTitle.GetCheck() == BST_CHECKED, mon().m_bShowTitle != FALSE)
      << "타이틀 ON box " << mon().m_chkTitle.GetCheck() << ", flag " << mon().m_bShowTitle;
  // "감시영역 ON" after the run: the area windows come back.
  mon().m_chkAreas.Click();
  Pump(200);
  EXPECT_TRUE(wndPass->IsWindowVisible()) << "감시영역 ON did not show the area windows";
  SaveScreen("try_monitor_7_areas_on_after_run");
  // "인식" on the shown window: the copy must not hold its title or grip.
  {
    const int singles = mon().SinglesDone();
    rowPass->SetDetectedText(u"");
    PressPosButton(rowPass, 1);
    ASSERT_TRUE(PumpUntil(
        mon(), [&] { return mon().SinglesDone() == singles + 1; }, 30000));
    std::string detected = Narrow(rowPass->GetDetectedText());
    while (!detected.empty() && (detected.back() == '\n' || detected.back() == ' ')) detected.pop_back();
    EXPECT_EQ(detected, "4821") << "인식 on a shown area window";
    // A failed check moves the capture to the error name of cycle -1.
    const fs::path kept = fs::exists(CaptureFolder() / "capture_4000.bmp") ? CaptureFolder() / "capture_4000.bmp"
                                                                           : ErrorFolder() / "capture_4000_-1_.bmp";
    const QImage single(QString::fromStdString(kept.string()));
    EXPECT_FALSE(single.isNull()) << kept;
    if (!single.isNull()) {
      EXPECT_EQ(ColouredPixels(single.convertToFormat(QImage::Format_RGB32)), 0);
      single.scaled(900, 270).save(QString::fromStdString(Shot("try_monitor_7_single_capture.png").string()), "PNG");
    }
  }

  // The language list dropped as a user opens it (its dropped height is small).
  mon().m_cmbLanguage.ShowDropDown(TRUE);
  Pump(200);
  {
    const QImage drop = SaveScreen("try_monitor_9_language_dropped");
    CRect combo;
    mon().m_cmbLanguage.GetWindowRect(&combo);
    if (!drop.isNull()) {
      drop.copy(combo.left - 20, combo.top - 10, 260, 220)
          .scaled(780, 660)
          .save(QString::fromStdString(Shot("try_monitor_9_language_zoom.png").string()), "PNG");
    }
  }
  mon().m_cmbLanguage.ShowDropDown(FALSE);
  mon().m_cmbDelay.ShowDropDown(TRUE);
  Pump(200);
  SaveScreen("try_monitor_9_delay_dropped");
  mon().m_cmbDelay.ShowDropDown(FALSE);
  Pump();

  texts += "\n[questions and messages]\n";
  for (const auto& box : boxes.shown)
    texts += "[" + Narrow(CString(box.caption.c_str())) + "]\n" + Narrow(CString(box.text.c_str())) + "\n\n";
  std::FILE* f = std::fopen(Shot("try_monitor_texts.txt").c_str(), "wb");
  if (f) {
    std::fwrite(texts.data(), 1, texts.size(), f);
    std::fclose(f);
  }
}

// What a user does next, with a run on: the recognise button of a row, the
// language and alpha combos, a drop and a reload (refused), "Go DIR" on a
// folder that is gone, and the hub closed while the run goes on.
TEST_F(TryMonitorShots, DuringARunTheUserKeepsClicking) {
  korvath::testing::MessageBoxes boxes;
  std::vector<platform::ui::ShellExecuteRequest> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r);
    return true;
  });
  const QRect passRect(120, 840, 300, 90);
  auto pass = ShowDigitWindow(QStringLiteral("4821"), passRect);
  ShowMonitor();
  ASSERT_TRUE(mon().WaitIdle(20000));
  CCheckAreaRecord* row = mon().AreaRowAt(0);
  ASSERT_NE(row, nullptr);
  row->SetOptionsValue(7, 7);
  row->SetMinValue(u"1,000");
  row->SetMaxValue(u"5,000");
  TypePosition(row, u"120, 840, 300 x 90");
  PressPosButton(row, 2);
  Pump(200);
  siltra::OcrCaptureWnd* wnd = mon().FindAreaWnd(4000);
  ASSERT_NE(wnd, nullptr);
  MoveAreaOnto(wnd, passRect);

  // "Go DIR" with the log folder's field naming a folder that is not there.
  mon().m_editServer.SetWindowText(u"/nonexistent/korvath-logs/");
  mon().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kOcrButtonGoDir, BN_CLICKED),
                    reinterpret_cast<LPARAM>(mon().m_btnGoDir.GetSafeHwnd()));
  EXPECT_TRUE(opened.empty()) << "Go DIR opened a missing folder";
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  mon().m_editServer.SetWindowText(CString((programFolder_ + "/logs/").c_str()));
  mon().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kOcrButtonGoDir, BN_CLICKED),
                    reinterpret_cast<LPARAM>(mon().m_btnGoDir.GetSafeHwnd()));
  EXPECT_EQ(opened.size(), 1u) << "Go DIR did not open the existing log folder";

  boxes.shown.clear();
  ASSERT_EQ(mon().ToggleMonitoring(1), 2);
  ASSERT_TRUE(mon().WaitCycles(2, 30000));
  // Recognise during the run: waits for the cycle, reads the digits.
  const int singles = mon().SinglesDone();
  row->SetDetectedText(u"");
  PressPosButton(row, 1);
  ASSERT_TRUE(PumpUntil(
      mon(), [&] { return mon().SinglesDone() == singles + 1; }, 30000));
  std::string detected = Narrow(row->GetDetectedText());
  while (!detected.empty() && (detected.back() == '\n' || detected.back() == ' ')) detected.pop_back();
  EXPECT_EQ(detected, "4821");
  // The language combo: Korean (no data in this program folder: English again).
  for (int i = 0; i < mon().m_cmbLanguage.GetCount(); ++i)
    if (mon().m_cmbLanguage.GetItemData(i) == 2) mon().m_cmbLanguage.SetCurSel(i);
  mon().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kOcrLanguageCombo, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(mon().m_cmbLanguage.GetSafeHwnd()));
  const int cycles = mon().CyclesDone();
  ASSERT_TRUE(mon().WaitCycles(cycles + 2, 30000));
  EXPECT_TRUE(mon().EngineReady());
  EXPECT_EQ(mon().m_szLanguage, "eng");
  // Alpha "투명 50%": 127 on the window.
  for (int i = 0; i < mon().m_cmbAlpha.GetCount(); ++i)
    if (mon().m_cmbAlpha.GetItemData(i) == 127) mon().m_cmbAlpha.SetCurSel(i);
  mon().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kOcrAlphaCombo, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(mon().m_cmbAlpha.GetSafeHwnd()));
  EXPECT_EQ(wnd->Alpha(), 127);
  // A drop and a reload while the run is on: the busy message.
  boxes.shown.clear();
  mon().OnDroppedFiles({u"/tmp/some.sln"});
  EXPECT_EQ(boxes.Last(), u"감시가 진행중이거나 감시중입니다.");
  const int count = mon().m_wndAreaList.GetRecords()->GetCount();
  boxes.shown.clear();
  mon().OnViewCommand(379, 0);
  EXPECT_EQ(mon().m_wndAreaList.GetRecords()->GetCount(), count);
  EXPECT_EQ(mon().RowOfId(4000), row) << "a reload during a run replaced the rows";
  SaveView("try_monitor_8_during_run");
  std::string texts = "[log window]\n" + platform::WideToUtf8(LogText()) + "\n[boxes]\n";
  for (const auto& box : boxes.shown)
    texts += "[" + platform::WideToUtf8(box.caption) + "] " + platform::WideToUtf8(box.text) + "\n";
  std::FILE* f = std::fopen(Shot("try_monitor_texts_2.txt").c_str(), "wb");
  if (f) {
    std::fwrite(texts.data(), 1, texts.size(), f);
    std::fclose(f);
  }
  // Closed with the run on: the worker ends, the windows go, no crash.
  CloseHub();
  platform::ui::SetShellExecuteTestHook(nullptr);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"OCR_CAPTURE_m_languageType", -1), 2u);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"OCR_CAPTURE_m_nCaptureWndAlpha", -1), 127u);
}

// The areas kept: Ctrl+S asks where to save (no book yet), the hub closed
// and opened again, the rows and their windows come back where they were.
TEST_F(TryMonitorShots, SavedAreasComeBackAfterReopening) {
  korvath::testing::MessageBoxes boxes;
  std::vector<platform::ui::FileDialogRequest> asked;
  const std::u16string book = platform::Utf8ToWide(programFolder_ + "/capture_setting.xlsx");
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen = {book};
        return true;
      });
  ShowMonitor();
  ASSERT_TRUE(mon().WaitIdle(20000));
  CCheckAreaRecord* row = mon().AreaRowAt(0);
  ASSERT_NE(row, nullptr);
  row->SetTextValue(3, u"온도 1");
  row->SetOptionsValue(7, 7);
  row->SetMinValue(u"1,000");
  row->SetMaxValue(u"5,000");
  TypePosition(row, u"120, 840, 300 x 90");
  PressPosButton(row, 2);
  Pump(200);
  ASSERT_NE(mon().FindAreaWnd(4000), nullptr);
  MoveAreaOnto(mon().FindAreaWnd(4000), QRect(140, 850, 300, 90));
  const std::string moved = Narrow(row->GetPos());
  EXPECT_EQ(moved, "140, 850, 300 x 90");
  mon().OnExportList();
  ASSERT_EQ(asked.size(), 1u) << "no save dialog for a missing book";
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].initialName, u"capture_setting.xlsx");
  EXPECT_EQ(boxes.Last(), u"Saved");
  ASSERT_TRUE(fs::exists(fs::path(programFolder_) / "capture_setting.xlsx"));

  CloseHub();
  OpenHub();
  ShowMonitor();
  ASSERT_TRUE(mon().WaitIdle(20000));
  CCheckAreaRecord* again = mon().RowOfId(4000);
  ASSERT_NE(again, nullptr) << "the saved row did not come back";
  EXPECT_EQ(platform::WideToUtf8(std::u16string(again->GetTextValue(3).GetString())), "온도 1");
  EXPECT_EQ(Narrow(again->GetPos()), moved);
  EXPECT_EQ(again->GetCatchType(), 7);
  EXPECT_EQ(Narrow(again->GetMinValue()), "1,000");
  // How many rows and which new ids the blank rows got.
  std::string ids;
  for (int i = 0; i < mon().m_wndAreaList.GetRecords()->GetCount() && i < 4; ++i)
    ids += platform::WideToUtf8(std::u16string(mon().AreaRowAt(i)->GetTextValue(3).GetString())) + "/" +
           std::to_string(mon().AreaRowAt(i)->GetKeyNum()) + " ";
  RecordProperty("rows", ids);
  std::cout << "rows after reopening: " << mon().m_wndAreaList.GetRecords()->GetCount() << ": " << ids << std::endl;
  // "감시영역 ON": the window comes back where the row says.
  mon().m_chkAreas.Click();
  Pump(200);
  siltra::OcrCaptureWnd* wnd = mon().FindAreaWnd(4000);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->IsWindowVisible());
  const CRect r = wnd->AreaRect();
  EXPECT_EQ(r.left, 140);
  EXPECT_EQ(r.top, 850);
  std::cout << "area after reopening " << r.left << "," << r.top << "," << r.right << "," << r.bottom << std::endl;
  SaveView("try_monitor_10_reopened");
  SaveScreen("try_monitor_10_reopened_screen");

  // A run with "TAB구분 저장" and "로그 FULL": a .txt file, TABs between the fields.
  for (int i = 0; i < mon().m_cmbSeparator.GetCount(); ++i)
    if (mon().m_cmbSeparator.GetItemData(i) == 9) mon().m_cmbSeparator.SetCurSel(i);
  mon().SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kOcrSeparatorCombo, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(mon().m_cmbSeparator.GetSafeHwnd()));
  mon().m_chkLogFull.Click();
  auto digits = ShowDigitWindow(QStringLiteral("4821"), QRect(141, 851, 298, 88));
  ASSERT_EQ(mon().ToggleMonitoring(1), 2);
  ASSERT_TRUE(mon().WaitCycles(3, 30000));
  SaveView("try_monitor_11_tab_run_log_full");
  mon().ToggleMonitoring(1);
  ASSERT_TRUE(mon().WaitIdle(30000));
  const std::string name = Narrow(CString(mon().m_szOcrLogFileName.c_str()));
  EXPECT_EQ(fs::path(name).extension(), ".txt");
  const auto lines = CrLfLines(ReadAll(LogFolder() / name));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("No\tTIME\tmilliseconds\tTicks:", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("\t온도 1(4000)\tError.Count"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].find(','), std::string::npos) << lines[1];
  std::cout << "tab log: " << lines[0] << " | " << lines.back() << std::endl;
  platform::ui::SetFileDialogTestHook(nullptr);
}

// The use box as a user reads it: unchecked, the area leaves the run;
// checked again, it comes back.
TEST_F(TryMonitorShots, TheUseBoxDecidesWhatARunWatches) {
  korvath::testing::MessageBoxes boxes;
  ShowMonitor();
  ASSERT_TRUE(mon().WaitIdle(20000));
  CCheckAreaRecord* first = mon().AreaRowAt(0);
  CCheckAreaRecord* second = mon().AreaRowAt(1);
  ASSERT_TRUE(first && second);
  TypePosition(first, u"120, 840, 300 x 90");
  TypePosition(second, u"620, 840, 300 x 90");
  PressPosButton(first, 2);
  PressPosButton(second, 2);
  Pump(100);
  // Row 2's box unchecked as a click on it does.
  second->SetCheckValue(2, 0);
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = mon().m_wndAreaList.GetSafeHwnd();
  nm.hdr.idFrom = siltra::kAreaListId;
  nm.hdr.code = XTP_NM_REPORT_CHECKED;
  CXTPReportRows* rows = mon().m_wndAreaList.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i)
    if (rows->GetAt(i)->GetRecord() == second) nm.pRow = rows->GetAt(i);
  nm.pColumn = mon().m_wndAreaList.GetColumns()->Find(2);
  nm.pItem = second->GetItem(2);
  mon().SendMessage(WM_NOTIFY, siltra::kAreaListId, reinterpret_cast<LPARAM>(&nm));
  Pump();
  EXPECT_FALSE(mon().FindAreaWnd(4001)->IsWindowVisible());
  EXPECT_EQ(mon().CountUsedAreas(), 1) << "an unchecked area still counts as in use";
  ASSERT_EQ(mon().ToggleMonitoring(1), 2);
  ASSERT_TRUE(mon().WaitCycles(1, 30000));
  mon().ToggleMonitoring(1);
  ASSERT_TRUE(mon().WaitIdle(30000));
  const auto lines = CrLfLines(ReadAll(LogFolder() / platform::WideToUtf8(mon().m_szOcrLogFileName)));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].find("AREA 2(4001)"), std::string::npos) << "the unchecked area is watched: " << lines[0];
}

}  // namespace
