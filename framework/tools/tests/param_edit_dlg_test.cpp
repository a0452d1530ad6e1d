// The parameter editor dialog under the offscreen platform: the list it loads,
// its combos, OK through the message-box hook, the skin region and the
// background command.
#include "param_edit_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "event_spin.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

using korvath::testing::MessageBoxes;

namespace {

// Widens byte by byte, so one char becomes one UTF-16 unit. That is right for ASCII only; a stage
// or temp path with multi-byte UTF-8 characters would come out as a different name.
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }
// Ends in a slash because the dialog gets its directory in that form, as with "/nonexistent/" in
// the tests without pictures.
const std::u16string kStage = U(std::string(KV_STAGE_DIR) + "/");

// Each test sets its dialog up through the setters, then hands Run the part that needs a live
// window. Controls and list rows are looked at inside that action; results wanted later are copied
// into locals, since the window is gone once Run returns.
class ParamEditDlgTest : public ::testing::Test {
 protected:
  // OK stores settings in the application profile, which outlives a single test. Clearing the
  // entries first, with null as the value, keeps a day count such as 730 saved by one test from
  // showing up as the selection in the next.
  void SetUp() override {
    platform::ui::EnsureApplication();
    for (LPCTSTR key : {u"PARAM-Editor-m_nDayCnt", u"PARAM-Editor-m_nTimeZoneHour", u"PARAM-Editor-m_bSkipRedundant",
                        u"PARAM-Editor-m_bDataSumOn"})
      platform::AppProfile().WriteProfileString(u"Settings", key, nullptr);
  }
  // Runs the dialog, does `action` in it; a dialog still open afterwards is
  // ended with IDCANCEL (stillOpen_ says so). Returns DoModal's result.
  INT_PTR Run(CParameterEditDlg& dlg, const std::function<void()>& action) {
    // DoModal blocks in its own event loop, so the action has to be queued before the call; the
    // zero timer then fires inside that loop. Capturing by reference relies on this, as the locals
    // live until DoModal returns. A failing ASSERT in an action leaves only the action, so the
    // lines after it here still end the dialog.
    QTimer::singleShot(0, [&] {
      action();
      // Must be read before EndDialog. The forced end also yields IDCANCEL, so this flag is what
      // tells a dialog that cancelled itself from one that Run had to close. IsWindow comes first
      // because the action may already have ended the dialog.
      stillOpen_ = ::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd);
      if (stillOpen_) dlg.EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }
  // A missing control gives an empty text, so a wrong id fails the comparison instead of crashing.
  // The cast is unchecked: an id of another kind of control must not be passed.
  static std::u16string ComboText(CParameterEditDlg& dlg, int id, int index) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    return combo ? combo->GetLBText(index) : u"";
  }
  // Gives the item data of the selection, not its index. The data can be negative (the zone "-0h
  // 30m" is -50), so "nothing selected" needs a value far outside the range, and the cast goes
  // through the signed LONG_PTR to keep the sign.
  static int Selected(CParameterEditDlg& dlg, int id) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    return combo && combo->GetCurSel() >= 0
               ? static_cast<int>(static_cast<LONG_PTR>(combo->GetItemData(combo->GetCurSel())))
               : -99999;
  }
  // Counts records of all kinds, so the empty rows offered for typing are included.
  static int Rows(CParameterEditDlg& dlg) { return dlg.GetReportCtrl()->GetRecords()->GetCount(); }
  bool stillOpen_ = false;
};

}  // namespace

TEST_F(ParamEditDlgTest, LoadsRowsCombosAndSavedSettings) {
  // Written before the dialog exists, so that it can find them when it fills its combos. Zones are
  // in hundredths of an hour: 950 is 9h 30m.
  platform::AppProfile().WriteProfileInt(u"Settings", u"PARAM-Editor-m_nDayCnt", 548);
  platform::AppProfile().WriteProfileInt(u"Settings", u"PARAM-Editor-m_nTimeZoneHour", 950);
  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  // The "?" in front of c marks an unchecked row. 480 comes back below as the width of column 4,
  // and -1 leaves the number of empty rows to the format.
  dlg.SetParamText(u"a=b; ?c=d", 3, 0, u'=', 70, 480, -1, u',');
  std::u16string title, zoneFirst, zoneHalf, zoneZero, zoneLast, day;
  int zoneCount = 0, dayCount = 0, rows = 0, parsed = 0;
  CString written;
  Run(dlg, [&] {
    title = dlg.GetWindowText();
    auto* zones = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PARAM_EDIT_TIME_ZONE));
    zoneCount = zones->GetCount();
    zoneFirst = zones->GetLBText(0);
    // Zones go in half-hour steps from -12h to 12h, which makes 24 + 1 + 24 = 49 entries with zero
    // at index 24. Index 23 is the one case where the hour part is 0 and the minus sign must still
    // be shown.
    zoneHalf = zones->GetLBText(23);  // -50
    zoneZero = zones->GetLBText(24);
    zoneLast = zones->GetLBText(zoneCount - 1);
    dayCount = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PARAM_EDIT_DAY_COUNT))->GetCount();
    day = ComboText(dlg, IDC_PARAM_EDIT_DAY_COUNT, 0);
    EXPECT_EQ(Selected(dlg, IDC_PARAM_EDIT_DAY_COUNT), 548);
    EXPECT_EQ(Selected(dlg, IDC_PARAM_EDIT_TIME_ZONE), 950);
    EXPECT_EQ(Selected(dlg, IDC_PARAM_EDIT_DATA_TYPE), 0);
    EXPECT_EQ(ComboText(dlg, IDC_PARAM_EDIT_DATA_TYPE, 4), u"PVS-분석로그");
    rows = Rows(dlg);
    // Counts only rows that came from the text, 2 here, while the list itself holds 22 records.
    parsed = dlg.m_nParsedRows;
    written = dlg.GetParamsText(nullptr, -1, nullptr, nullptr, nullptr);
    auto* r = dynamic_cast<CParamsDataRecord*>(dlg.GetReportCtrl()->GetRecords()->GetAt(1));
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->IsUse());
    EXPECT_EQ(std::u16string(r->GetClassNameW().GetString()), u"d");
    // The index starts at 1 for parsed text, so the record at list position 1 carries 2.
    EXPECT_EQ(r->GetFileIndex(), 2u);
    // The columns of format 3: the name and the parameter, not the layout cells.
    CXTPReportColumns* cols = dlg.GetReportCtrl()->GetColumns();
    EXPECT_TRUE(cols->Find(4)->IsVisible());
    EXPECT_EQ(cols->Find(4)->GetWidth(), 480);
    EXPECT_FALSE(cols->Find(9)->IsVisible());
    EXPECT_FALSE(cols->Find(6)->IsVisible());
    // The hidden loading picture and the layout of the top line and the buttons.
    CWnd* loading = dlg.GetDlgItem(IDC_PARAM_EDIT_LOADING);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(::IsWindowVisible(loading->m_hWnd));
    CRect client, ok, path;
    dlg.GetClientRect(&client);
    ::GetWindowRect(dlg.GetDlgItem(IDOK)->m_hWnd, &ok);
    // GetWindowRect answers in screen coordinates. Without the conversion the expected rectangles
    // would depend on where the dialog was placed.
    dlg.ScreenToClient(&ok);
    ::GetWindowRect(dlg.GetDlgItem(IDC_PARAM_EDIT_PATH)->m_hWnd, &path);
    dlg.ScreenToClient(&path);
    // The buttons hang on the bottom edge and the middle of the client area. With a client area of
    // 900 by 480, OK would span 320 to 420 across and 440 to 465 down, and the path box would end
    // at 440.
    EXPECT_EQ(ok, CRect(client.right / 2 - 130, client.bottom - 40, client.right / 2 - 30, client.bottom - 15));
    EXPECT_EQ(path, CRect(42, 10, client.right - 460, 30));
  });
  EXPECT_EQ(title, u"파라미터 편집");
  EXPECT_EQ(zoneCount, 49);
  EXPECT_EQ(zoneFirst, u"-12h");
  EXPECT_EQ(zoneHalf, u"-0h 30m");
  EXPECT_EQ(zoneZero, u"0h");
  EXPECT_EQ(zoneLast, u"12h");
  EXPECT_EQ(dayCount, 44);
  EXPECT_EQ(day, u"1일");
  EXPECT_EQ(parsed, 2);
  EXPECT_EQ(rows, 2 + 20);  // format 3 without initial rows: 20 empty ones
  // Each written row starts with a one-character mark, a space when checked and "?" when not, and
  // rows are joined with "; ". That explains the leading space; the 20 empty rows add nothing.
  EXPECT_EQ(std::u16string(written.GetString()), u" a=b; ?c=d");
}

TEST_F(ParamEditDlgTest, EmptyRowsByFormat) {
  // The expected count is parsed rows plus empty ones: "x; y" with 0 gives 2 + 0, and "a=1" with
  // 10 gives 1 + 10. With -1 the format decides, so an empty text gives 1 row in format 4 and 20
  // in format 5.
  struct Case {
    int format, initial;
    const char16_t* text;
    int rows;
  } cases[] = {{4, -1, u"", 1}, {4, 0, u"x; y", 2}, {3, 10, u"a=1", 11}, {5, -1, u"", 20}};
  for (const Case& c : cases) {
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    dlg.SetParamText(c.text, c.format, 0, u'=', 70, 200, c.initial, u',');
    // Stays -1 if the action never runs, which no case expects.
    int rows = -1;
    Run(dlg, [&] { rows = Rows(dlg); });
    EXPECT_EQ(rows, c.rows) << c.format << " " << c.initial;
  }
}

TEST_F(ParamEditDlgTest, OkChecksThePathAndTheCheckedRowsThenAsks) {
  MessageBoxes boxes;
  {
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    dlg.SetParamText(u"a=b", 3, 0, u'=', 70, 200, 1, u',');
    dlg.SetDataFilePath(u"   ", FALSE, TRUE);
    // OK refuses a path made only of blanks and leaves the dialog open. The IDCANCEL is therefore
    // the one from Run, which is why stillOpen_ is checked next.
    EXPECT_EQ(Run(dlg, [&] { dlg.SendMessage(WM_COMMAND, IDOK, 0); }), IDCANCEL);
    EXPECT_TRUE(stillOpen_);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"파일 경로를 정의해 주세요");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  {
    boxes.shown.clear();
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    // The only row with text is unchecked. Having text is not enough: OK needs at least one
    // checked row before it gets as far as the question.
    dlg.SetParamText(u"?a=b", 3, 0, u'=', 70, 200, 1, u',');
    EXPECT_EQ(Run(dlg, [&] { dlg.SendMessage(WM_COMMAND, IDOK, 0); }), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"파라미터를 정의하거나 체크 해 주세요"});
  }
  {
    // No keeps the dialog open; Yes ends it with the text and saves the settings.
    boxes.shown.clear();
    boxes.answer = IDNO;
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    dlg.SetParamText(u"first=1; second=2; ?third=3", 3, 0, u'=', 70, 200, 1, u',');
    EXPECT_EQ(Run(dlg, [&] { dlg.SendMessage(WM_COMMAND, IDOK, 0); }), IDCANCEL);
    // The count covers checked rows only, 2 of the 3, and the name comes from the first of them.
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"2개의 데이터(first 외)를 입력할까요?"});
    EXPECT_EQ(boxes.LastCaption(), u"QUESTION");

    boxes.shown.clear();
    boxes.answer = IDYES;
    CParameterEditDlg yes(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    yes.SetParamText(u"first=1; second=2; ?third=3", 3, 0, u'=', 70, 200, 1, u',');
    // The custom question is filled with the count first and the name second, so its placeholders
    // must be %d and then %s.
    yes.SetAskMsg(u"%d rows from %s?");
    EXPECT_EQ(Run(yes,
                  [&] {
                    // Index 43 is the last of the 44 day counts. It is selected before OK so that
                    // the handler finds the new value, which is then expected both from
                    // GetDayCount and in the profile.
                    static_cast<CComboBox*>(yes.GetDlgItem(IDC_PARAM_EDIT_DAY_COUNT))->SetCurSel(43);  // 730
                    yes.SendMessage(WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"2 rows from first?"});
    // Same row marks as in GetParamsText, but without the leading space of the first row. The
    // double space before "second" is the "; " separator followed by the mark of a checked row.
    EXPECT_EQ(std::u16string(yes.GetParamText().GetString()), u"first=1;  second=2; ?third=3");
    EXPECT_EQ(yes.GetDayCount(), 730);
    EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"PARAM-Editor-m_nDayCnt", 0), 730u);
  }
}

TEST_F(ParamEditDlgTest, EnterAndEscapeNeitherConfirmNorClose) {
  MessageBoxes boxes;
  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  dlg.SetParamText(u"a=b", 3, 0, u'=', 70, 200, 1, u',');
  Run(dlg, [&] {
    // In an ordinary dialog these keys press OK and Cancel. The message is aimed at the list, as
    // when a cell has the focus, and a true result means it was consumed and goes no further.
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
      MSG msg{dlg.GetReportCtrl()->m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
      EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    }
  });
  EXPECT_TRUE(stillOpen_);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ParamEditDlgTest, RegionComesFromTheBackgroundsOpaquePixels) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "param_edit_test_bg.png";
  QImage img(120, 80, QImage::Format_ARGB32);
  // Opaque everywhere except for a 20 by 10 block in the top left corner, so the region should be
  // the full 120 by 80 picture minus that block.
  img.fill(QColor(40, 50, 60, 255));
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 10; ++y) img.setPixelColor(x, y, QColor(0, 0, 0, 0));
  ASSERT_TRUE(img.save(QString::fromStdString(file.string())));

  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  dlg.SetBackgroundFile(U(file.string()).c_str());
  int loaded = -1, made = -1, w = 0, h = 0;
  bool cornerOut = false, bodyIn = false;
  Run(dlg, [&] {
    loaded = dlg.LoadImages();
    made = dlg.CreateBmpRegion(&w, &h);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR when the window has no region, and then both flags stay false and the checks fail.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(dlg.m_hWnd, rgn) != ERROR) {
      // The point 5,5 lies in the transparent block, and 60,40 is the middle of the opaque part.
      cornerOut = !PtInRegion(rgn, 5, 5);
      bodyIn = PtInRegion(rgn, 60, 40);
    }
    DeleteObject(rgn);
  });
  EXPECT_EQ(loaded, 1);  // the background and both close pictures of the stage
  EXPECT_EQ(made, 1);
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 80);
  EXPECT_TRUE(cornerOut);
  EXPECT_TRUE(bodyIn);
  std::filesystem::remove(file);

  // Without pictures on disk: the built-in background, no close pictures.
  CParameterEditDlg bare(nullptr, nullptr, u"/nonexistent/", nullptr, nullptr);
  // Loading and building the region work on a dialog that was never run. The result is 0 because
  // the close pictures are absent, yet the built-in 900 by 480 background still gives a region.
  EXPECT_EQ(bare.LoadImages(), 0);
  EXPECT_EQ(bare.CreateBmpRegion(&w, &h), 1);
  EXPECT_EQ(w, 900);
  EXPECT_EQ(h, 480);
  EXPECT_NE(bare.GetRegion(), nullptr);
  bare.Clear();
  EXPECT_EQ(bare.GetRegion(), nullptr);
  EXPECT_EQ(CParameterEditDlg::LoadBitmapFromPNG(nullptr, 9999, nullptr), nullptr);
}

// The shape covers the client area (the picture), so the buttons at its
// bottom edge can be pressed; a press on the close box ends the dialog as
// Cancel does.
TEST_F(ParamEditDlgTest, ButtonsLieInsideTheShapeAndTheCloseBoxCancels) {
  // A directory without pictures forces the built-in background, so the shape does not depend on
  // the stage files.
  CParameterEditDlg dlg(nullptr, nullptr, u"/nonexistent/", nullptr, nullptr);
  std::vector<std::pair<int, bool>> inside;
  bool closed = false;
  const INT_PTR result = Run(dlg, [&] {
    RECT window{};
    ::GetWindowRect(dlg.m_hWnd, &window);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(dlg.m_hWnd, rgn) != ERROR;
    for (int id : {IDOK, IDCANCEL}) {
      RECT button{};
      ::GetWindowRect(dlg.GetDlgItem(id)->m_hWnd, &button);
      // Window regions are measured from the top left corner of the window, not of the screen, so
      // the window position is taken off the button centre.
      const int cx = (button.left + button.right) / 2 - window.left;
      const int cy = (button.top + button.bottom) / 2 - window.top;
      inside.emplace_back(id, has && PtInRegion(rgn, cx, cy));
    }
    DeleteObject(rgn);
    RECT client{};
    ::GetClientRect(dlg.m_hWnd, &client);
    // Twelve pixels in from the top right corner falls inside the close box. Button messages carry
    // client coordinates, with x in the low word and y in the high word.
    const LPARAM at = MAKELPARAM(client.right - 12, client.top + 12);
    ::SendMessage(dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // SendMessage returns only after the handler has run, so the dialog must already be hidden
    // here. With stillOpen_ false, the IDCANCEL below comes from the press and not from Run.
    closed = !::IsWindowVisible(dlg.m_hWnd);
  });
  EXPECT_EQ(inside, (std::vector<std::pair<int, bool>>{{IDOK, true}, {IDCANCEL, true}}));
  EXPECT_TRUE(closed);
  EXPECT_FALSE(stillOpen_);
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(ParamEditDlgTest, BackgroundCommandPostsItsEndAndCloseAsksWhileItRuns) {
  // No answer is set here, so the stop request below depends on the answer MessageBoxes starts
  // with acting as Yes.
  MessageBoxes boxes;
  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  dlg.SetParamText(u"a=b", 3, 0, u'=', 70, 200, 1, u',');
  bool runningAfterStart = false, endedAfterSpin = false, stoppedFlag = true;
  Run(dlg, [&] {
    ASSERT_EQ(dlg.StartBackgroundCmdByThread(), 1);
    runningAfterStart = dlg.IsBackgroundCmdRunning();
    // Closing while it runs asks, and Yes only requests the stop.
    dlg.SendMessage(WM_CLOSE);
    // The end of the command arrives as a posted message, so events have to be pumped while
    // waiting, for at most 2000 ms. A plain sleep on this thread would keep the message from being
    // handled.
    korvath::testing::Spin(2000, [&] { return !dlg.IsBackgroundCmdRunning(); });
    endedAfterSpin = !dlg.IsBackgroundCmdRunning();
    stoppedFlag = dlg.WasStoppedByRequest();
  });
  EXPECT_TRUE(runningAfterStart);
  EXPECT_TRUE(endedAfterSpin);
  EXPECT_TRUE(stoppedFlag);
  EXPECT_TRUE(stillOpen_);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"다운로드 진행중입니다.\n취소할까요?");
  // The cancel flag stays set after the command has ended. The write function calls below build on
  // that state, so their order matters.
  EXPECT_TRUE(dlg.m_transferCancel.load());

  // The write function writes only into an open output file, and not once cancelled.
  char data[4] = {'a', 'b', 'c', 'd'};
  // libcurl takes any count other than the one it passed, here 1 * 4 = 4, as a write error and
  // ends the transfer. Returning 0 is thus how the function stops a download.
  EXPECT_EQ(CParameterEditDlg::callback_curl_response_write(data, 1, 4, &dlg), 0u);
  dlg.m_outFile = std::tmpfile();
  EXPECT_EQ(CParameterEditDlg::callback_curl_response_write(data, 1, 4, &dlg), 0u);  // cancelled
  dlg.GetParamsText(nullptr, -1, nullptr, nullptr, nullptr);                         // clears the cancel flag
  EXPECT_EQ(CParameterEditDlg::callback_curl_response_write(data, 1, 4, &dlg), 4u);
  std::fclose(dlg.m_outFile);
  // The test opened and closed the stream itself; clearing the pointer keeps the dialog from
  // holding a closed file when it is destroyed.
  dlg.m_outFile = nullptr;
}

TEST_F(ParamEditDlgTest, EmptyRowSearchAndAddedRows) {
  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  // Rows live in the list control, which exists only once the dialog is created, so adding before
  // Run gives null. The empty-row search also gives null then, and sets the index to 0 instead of
  // leaving the -1.
  EXPECT_EQ(dlg.AddAppReleasedItem(1, 1, 0, 0, nullptr, nullptr, 0, nullptr, u"n", u"p", nullptr, 0, nullptr, nullptr,
                                   0, nullptr, TRUE),
            nullptr);  // no list yet
  int index = -1;
  EXPECT_EQ(dlg.GetEmptyRecord(&index), nullptr);
  EXPECT_EQ(index, 0);
  dlg.SetParamText(u"a=1; b=2; c=3; d=4; e=5", 3, 0, u'=', 70, 200, 3, u',');
  Run(dlg, [&] {
    CParamsDataRecord* empty = dlg.GetEmptyRecord(&index);
    ASSERT_NE(empty, nullptr);
    // The five parsed rows take positions 0 to 4, so the first of the three empty rows is at 5.
    EXPECT_EQ(index, 5);
    CParamsDataRecord* added = dlg.AddAppReleasedItem(0, 9, 12, 2, nullptr, nullptr, 0, nullptr, u"name", u"CView",
                                                      nullptr, 0, nullptr, nullptr, 0, nullptr, TRUE);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetModuleId(), 12);
    EXPECT_EQ(std::u16string(added->GetTextAlign().GetString()), u"L+VC");
    // Adding appends and does not use up an empty row: 5 parsed + 3 empty + 1 added = 9.
    EXPECT_EQ(Rows(dlg), 5 + 3 + 1);
  });
}

TEST_F(ParamEditDlgTest, DroppedFilesFillEmptyRowsThenAppend) {
  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  // One empty row for three files makes both paths run: the first file goes into the row at
  // position 5, the other two are appended at 6 and 7.
  dlg.SetParamText(u"a=1; b=2; c=3; d=4; e=5", 3, 0, u'=', 70, 200, 1, u',');
  std::vector<std::u16string> names;
  std::vector<UINT> indices;
  Run(dlg, [&] {
    // The drag events hold only a pointer to the mime data, so it must outlive both of them.
    // sendEvent delivers at once, which makes a local object enough.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/one.txt"), QUrl::fromLocalFile("/tmp/two.txt"),
                  QUrl::fromLocalFile("/tmp/three.txt")});
    QWidget* w = platform::ui::WidgetOf(dlg.m_hWnd);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    CXTPReportRecords* records = dlg.GetReportCtrl()->GetRecords();
    for (int i = 5; i < records->GetCount(); ++i) {
      auto* r = dynamic_cast<CParamsDataRecord*>(records->GetAt(i));
      names.push_back(r->GetSectorName().GetString());
      indices.push_back(r->GetFileIndex());
    }
  });
  EXPECT_EQ(names, (std::vector<std::u16string>{u"/tmp/one.txt", u"/tmp/two.txt", u"/tmp/three.txt"}));
  // The two appended rows share the index 1, so this value does not identify a row.
  EXPECT_EQ(indices, (std::vector<UINT>{0, 1, 1}));  // appended rows: 1 + the index the empty-row search gave (none: 0)
}

namespace {
// Stands in for the host's text lookup. The context is the string that receives the key,
// overwritten on each call, so it ends up with the last key asked for.
int Lookup(void* context, const TCHAR* key, const TCHAR* english, const TCHAR*, const TCHAR*, const TCHAR*,
           TCHAR* out) {
  *static_cast<std::u16string*>(context) = key;
  std::u16string t = std::u16string(u"[") + english + u"]";
  std::copy(t.begin(), t.end(), out);
  // std::copy writes no terminator, so it is added here. No buffer size is passed in, so the
  // caller's buffer must hold the English text plus three units.
  out[t.size()] = 0;
  return 1;
}
}  // namespace

TEST_F(ParamEditDlgTest, KeywordCallbackGivesTitleAndButtonTexts) {
  std::u16string askedKey, title, ok, cancel, plainOk;
  {
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    dlg.SetKeywordCheckCallback(&askedKey, &Lookup);
    // Null leaves that button alone: Cancel keeps its text while OK becomes "Run".
    dlg.SetButtonText(u"Run", nullptr);
    Run(dlg, [&] {
      title = dlg.GetWindowText();
      ok = dlg.GetDlgItemText(IDOK);
      cancel = dlg.GetDlgItemText(IDCANCEL);
    });
  }
  {
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    dlg.SetButtonText(u"Run", u"Stop");  // without a callback the template's texts stay
    Run(dlg, [&] { plainOk = dlg.GetDlgItemText(IDOK); });
  }
  EXPECT_EQ(askedKey, u"parameter.edit");
  EXPECT_EQ(title, u"[Parameter Edit]");
  // No brackets here, so the button text is used as given and does not pass through the lookup,
  // unlike the title.
  EXPECT_EQ(ok, u"Run");
  EXPECT_EQ(cancel, u"Cancel");
  EXPECT_EQ(plainOk, u"Ok");
}

TEST_F(ParamEditDlgTest, CellButtonsPickFilesAndFoldersAndTwoItemsRefuseEditing) {
  std::vector<platform::ui::FileDialogRequest> asked;
  // Replaces the real file dialog: it records the request, hands back one fixed path and returns
  // true for "chosen". It refers to the local vector, so it must be removed before the test ends.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked.push_back(r);
    out = {r.folder ? u"/data/folder" : u"/data/file.sln"};
    return true;
  });
  CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
  dlg.SetParamText(u"a=b", 3, 0, u'=', 70, 200, 1, u',');
  dlg.SetDataType(2, 2);  // name cells pick folders
  std::u16string name, param;
  // Each flag starts with the opposite of its expected value, so the checks fail if the action
  // stops early.
  BOOL refusedMarker = FALSE, refusedIndex = FALSE, refusedName = TRUE;
  Run(dlg, [&] {
    CXTPReportRow* row = dlg.GetReportCtrl()->GetRows()->GetAt(0);
    ASSERT_NE(row, nullptr);
    CXTPReportColumns* cols = dlg.GetReportCtrl()->GetColumns();
    // Works for both notification structures, which share the header, row, column and item fields.
    // Because SendMessage is synchronous, the structure may live on the stack and bCancel can be
    // read right after the call.
    auto notify = [&](UINT code, int item, auto& n) {
      n.hdr.hwndFrom = dlg.GetReportCtrl()->m_hWnd;
      n.hdr.idFrom = IDC_PARAM_EDIT_LIST;
      n.hdr.code = code;
      n.pRow = row;
      n.pColumn = cols->Find(item);
      n.pItem = row->GetRecord()->GetItem(item);
      dlg.SendMessage(WM_NOTIFY, IDC_PARAM_EDIT_LIST, reinterpret_cast<LPARAM>(&n));
    };
    // Item 3 is the name cell and item 4 the parameter cell; this order gives asked[0] and
    // asked[1] below.
    for (int item : {3, 4}) {
      XTP_NM_REPORTITEMCONTROL n{};
      notify(XTP_NM_REPORT_ITEMBUTTONCLICK, item, n);
    }
    auto* r = dynamic_cast<CParamsDataRecord*>(row->GetRecord());
    name = r->GetSectorName().GetString();
    param = r->GetClassNameW().GetString();
    XTP_NM_REPORTREQUESTEDIT e0{}, e2{}, e3{};
    notify(XTP_NM_REPORT_REQUESTEDIT, 0, e0);
    notify(XTP_NM_REPORT_REQUESTEDIT, 2, e2);
    notify(XTP_NM_REPORT_REQUESTEDIT, 3, e3);
    refusedMarker = e0.bCancel;
    refusedIndex = e2.bCancel;
    refusedName = e3.bCancel;
  });
  // Done before the ASSERT checks, since a failing one returns from the test and would leave the
  // hook pointing at a destroyed vector.
  platform::ui::SetFileDialogTestHook(nullptr);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0].folder);
  EXPECT_EQ(asked[0].title, u"폴더를 선택해 주세요");
  EXPECT_FALSE(asked[1].folder);
  ASSERT_FALSE(asked[1].filters.empty());
  EXPECT_EQ(asked[1].filters[0].second, u"*.pro;*.xlsx;*.sln");
  EXPECT_EQ(name, u"/data/folder");
  EXPECT_EQ(param, u"\\data\\file.sln");  // the file dialog gives the desktop form of the path
  EXPECT_TRUE(refusedMarker);
  EXPECT_TRUE(refusedIndex);
  EXPECT_FALSE(refusedName);
}

// The path box is a browse edit: its button picks a folder or a file by the
// folder flag (also when the flag changes while the dialog is open), the
// chosen path replaces the text, and OK reads it back as the data file path.
TEST_F(ParamEditDlgTest, ThePathBoxBrowsesForAFolderOrAFile) {
  MessageBoxes boxes;
  // OK asks before it closes; without Yes the dialog would stay open and Run would give IDCANCEL.
  boxes.answer = IDYES;
  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked.push_back(r);
    out = {r.folder ? u"/data/logs" : u"/data/week.xlsx"};
    return true;
  });
  struct Case {
    BOOL folderAtStart, folderLater;
    const char16_t* label;
    const char16_t* chosen;
  };
  // The third case opens in file mode and switches to folders while the dialog is shown, so the
  // label and the browse button must follow the current flag, not the one at creation.
  const Case cases[] = {{TRUE, TRUE, u"폴더", u"/data/logs"},
                        {FALSE, FALSE, u"파일", u"\\data\\week.xlsx"},
                        {FALSE, TRUE, u"폴더", u"/data/logs"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    asked.clear();
    CParameterEditDlg dlg(nullptr, nullptr, kStage.c_str(), nullptr, nullptr);
    dlg.SetParamText(u"a=b", 3, 0, u'=', 70, 200, 1, u',');
    dlg.SetDataFilePath(u"/start", c.folderAtStart, TRUE);
    std::u16string label, shown;
    bool isBrowseEdit = false;
    EXPECT_EQ(Run(dlg,
                  [&] {
                    // Compares pointers: the control found by its id must be the dialog's own
                    // browse edit, not a separate wrapper for a plain edit.
                    isBrowseEdit = dlg.GetDlgItem(IDC_PARAM_EDIT_PATH) == dlg.GetPathEdit() &&
                                   dlg.GetPathEdit()->GetBrowseButton() != nullptr;
                    if (c.folderLater != c.folderAtStart) dlg.SetDataFilePath(u"/start", c.folderLater, TRUE);
                    EXPECT_EQ(std::u16string(dlg.GetPathEdit()->GetPath().GetString()), u"/start");
                    // Calls the handler behind the button directly. The label and text are read
                    // after it, and OK comes last because it closes the window.
                    EXPECT_TRUE(dlg.GetPathEdit()->OnBrowse());
                    label = dlg.GetDlgItem(IDC_PARAM_EDIT_PATH_LABEL)->GetWindowText();
                    shown = dlg.GetDlgItem(IDC_PARAM_EDIT_PATH)->GetWindowText();
                    dlg.SendMessage(WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    EXPECT_TRUE(isBrowseEdit);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].folder, c.folderLater == TRUE);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(shown, c.chosen);
    // The window is gone by now, so this value can only be what OK read from the box, in the same
    // slash form that was shown there.
    EXPECT_EQ(std::u16string(dlg.GetDataFilePath()), c.chosen);
  }
  platform::ui::SetFileDialogTestHook(nullptr);
}
