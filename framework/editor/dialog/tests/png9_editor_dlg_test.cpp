// The editor dialog offscreen: creation and window class, toolbar 208 and its
// controls, panel rows at two sizes, the key filter and one-shot timer 999 on
// the hand-driven clock, the settings broadcast, the command table and menu 195.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_spin.h"
#include "message_boxes.h"
#include "my_report_ctrl.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"

namespace {

// Gives each test a freshly created, still hidden dialog and drives it directly through its public
// methods and fields, without a host program. Tests that need the dialog on screen or focused show
// it themselves.
class EditorDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, nullptr, nullptr);
    // Nothing exists below this folder, so a search for a program file there finds nothing. The
    // converter path check counts on that.
    dlg_->SetExeDir(u"/nonexistent/");
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  void TearDown() override {
    // Closing with mode 1 destroys the window but not the C++ object, so the delete is needed
    // after that test too.
    delete dlg_;
    // The manual clock is shared by the whole process. Switching it off here keeps one test's
    // clock from stopping the timers of the next, and it is harmless where it was never on.
    platform::ui::UseManualTimerClock(false);
  }
  // Returns a child's rectangle in the dialog's client coordinates, the ones the layout is
  // computed in. Only the top left corner is converted; width and height are carried over from the
  // screen rectangle. An unknown id records a failure but doesn't end the test.
  CRect ItemRect(UINT id) const {
    RECT rc{};
    HWND h = ::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id));
    EXPECT_NE(h, nullptr) << id;
    ::GetWindowRect(h, &rc);
    POINT tl{rc.left, rc.top};
    ::ScreenToClient(dlg_->m_hWnd, &tl);
    return CRect(tl.x, tl.y, tl.x + (rc.right - rc.left), tl.y + (rc.bottom - rc.top));
  }
  CPng9EditorDlg* dlg_ = nullptr;
};

TEST_F(EditorDlgTest, CreatesHiddenWithClassCaptionAndChildren) {
  WNDCLASS wc{};
  EXPECT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), PNG9_EDITOR_WND_CLASS, &wc));
  EXPECT_FALSE(dlg_->IsWindowVisible());
  TCHAR caption[64] = {};
  ::GetWindowText(dlg_->m_hWnd, caption, 64);
  EXPECT_EQ(std::u16string(caption), u"UI Guide Designer/Editor");
  for (UINT id : {IDC_PNG9_HRULER, IDC_PNG9_VRULER, IDC_PNG9_TAB, IDC_PNG9_LOG_EDIT, IDC_PNG9_FILE_EDIT})
    EXPECT_NE(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id)), nullptr) << id;
  EXPECT_NE(dlg_->GetDesignReport()->GetSafeHwnd(), nullptr);
  EXPECT_NE(dlg_->GetPrintDataReport()->GetSafeHwnd(), nullptr);
  EXPECT_NE(dlg_->GetCtrlMsgId(), 0u);
  // Registering the same string again yields the same number, which is how another program can
  // learn the message id.
  EXPECT_EQ(dlg_->GetCtrlMsgId(), ::RegisterWindowMessage(PNG9_EDITOR_CTRL_MSG));
  // The converter path falls back to the last candidate under the program folder.
  EXPECT_EQ(std::u16string(dlg_->GetPdfConvertorPath()), u"/nonexistent/wkhtmltox\\wkhtmltopdf.exe");
  // The program folder is kept as given, with its closing slash, and the parts appended to it use
  // backslashes.
  EXPECT_EQ(std::u16string(dlg_->GetDecorationDir()), u"/nonexistent/decoration\\");
}

TEST_F(EditorDlgTest, HostTextsAreCutAndNullEmpties) {
  std::u16string longDir(400, u'a');
  dlg_->SetANTDir(longDir.c_str());
  // The 400 characters are cut to MAX_PATH, 260, less one for the terminator.
  EXPECT_EQ(std::u16string(dlg_->GetANTDir()).size(), 259u);
  // Null clears the stored text; it doesn't leave the previous value in place.
  dlg_->SetANTDir(nullptr);
  EXPECT_EQ(std::u16string(dlg_->GetANTDir()), u"");
}

// One expected toolbar control, looked up by its command id.
struct ToolbarCase {
  UINT id;
  XTPControlType type;
  int width;
  const char16_t* caption;
};

TEST_F(EditorDlgTest, ToolbarHoldsItsControlsAndHidesTheStartSet) {
  CXTPToolBar* bar = dlg_->GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetControls()->GetCount(), 39);  // 44 entries less 5 separators
  const ToolbarCase cases[] = {
      {377, xtpControlComboBox, 120, u"기준"}, {378, xtpControlComboBox, 120, u"타겟"},
      {393, xtpControlComboBox, 90, u"소스"},  {557, xtpControlComboBox, 140, u"모듈"},
      {597, xtpControlEdit, 90, u"클래스명"},  {725, xtpControlComboBox, 70, u"확대"},
      {898, xtpControlComboBox, 70, u"컴파일"}, {980, xtpControlProgress, 70, u"----"},
      {1119, xtpControlComboBox, 120, u"프린터"}, {458, xtpControlEdit, 70, u"암호"},
      {57603, xtpControlButton, 0, u""},
  };
  for (const auto& c : cases) {
    CXTPControl* control = dlg_->FindToolbarControl(c.id);
    // A missing control ends the test here, since the next lines use the pointer.
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->GetType(), c.type) << c.id;
    EXPECT_EQ(control->GetWidth(), c.width) << c.id;
    EXPECT_EQ(std::u16string(control->GetCaption().GetString()), std::u16string(c.caption)) << c.id;
  }
  EXPECT_EQ(dlg_->FindToolbarControl(898)->GetStyle(), xtpButtonAutomatic);
  EXPECT_EQ(dlg_->FindToolbarControl(377)->GetStyle(), xtpButtonCaption);
  // The cast isn't checked at run time; it relies on 458 being an edit control, as the table above
  // expects.
  EXPECT_TRUE(static_cast<CXTPControlEdit*>(dlg_->FindToolbarControl(458))->GetReadOnly());
  for (UINT id : {647u, 715u, 863u, 457u, 458u, 593u, 721u, 980u, 313u, 460u, 687u, 270u, 518u, 822u, 1194u})
    EXPECT_FALSE(dlg_->FindToolbarControl(id)->IsVisible()) << id;
  // A control outside the start set stays visible, so a toolbar that hid everything would not
  // pass.
  EXPECT_TRUE(dlg_->FindToolbarControl(557)->IsVisible());
}

TEST_F(EditorDlgTest, SplitterStartsClampedAndPanelRowsFollowIt) {
  // Positions are held between 200 and 1100: 150 rises to 200 and 1500 falls to 1100. The width
  // has a lower limit of 300.
  EXPECT_EQ(CPng9EditorDlg::ClampTrackerPos(0), 200);
  EXPECT_EQ(CPng9EditorDlg::ClampTrackerPos(150), 200);
  EXPECT_EQ(CPng9EditorDlg::ClampTrackerPos(1500), 1100);
  EXPECT_EQ(CPng9EditorDlg::ClampTrackerWidth(0), 300);
  EXPECT_EQ(dlg_->GetTrackerPos(), 200);

  struct Size {
    int tracker, w, h;
  };
  // Splitter and window size both change between the passes, so the expected places must follow
  // them and can't be fixed numbers.
  for (const Size s : {Size{200, 1400, 800}, Size{400, 1800, 1000}}) {
    dlg_->MoveWindow(0, 0, s.w, s.h, FALSE);
    dlg_->SetTrackerPos(s.tracker);
    CRect client;
    // Measured after the move, because the frame takes part of the window's size and the layout
    // works on the client area.
    dlg_->GetClientRect(&client);
    // Left edge of the panel rows: the splitter strip is 5 wide and one more pixel follows. With
    // the tracker at 200 this is 206.
    const int P = s.tracker + 6;
    EXPECT_EQ(dlg_->GetTrackerWidth(), client.Width() - s.tracker);
    // Row 44: label 755 at P, button 384 after 40+80+40+113+42+80+60+70 pixels.
    EXPECT_EQ(ItemRect(755), CRect(P, 44, P + 40, 67));
    // The widths before this button add up to 525, so with P at 206 it runs from 731 to 811.
    EXPECT_EQ(ItemRect(384), CRect(P + 525, 44, P + 605, 67));
    // Row 67: edit 818 three pixels further.
    EXPECT_EQ(ItemRect(818).left, P + 50 + 90 + 57 + 3);
    // Row 113: check 1133 and buttons 22 high.
    EXPECT_EQ(ItemRect(1133).Height(), 22);
    EXPECT_EQ(ItemRect(786).Height(), 23);
    // Row 158: the gaps of 5 before 1174 and 612, label 1126 23 high, edit 1127 3 further.
    EXPECT_EQ(ItemRect(1174).left, P + 110 + 80 + 5);
    // Builds on the control before it: with P at 206, 1174 starts at 401, is 90 wide, and after
    // the gap of 5 this one starts at 496.
    EXPECT_EQ(ItemRect(612).left, P + 110 + 80 + 5 + 90 + 5);
    EXPECT_EQ(ItemRect(1126).Height(), 23);
    EXPECT_EQ(ItemRect(1127).left, ItemRect(1126).right + 3);
    EXPECT_EQ(ItemRect(1121).left, ItemRect(582).right + 10);
    // The tab control, less the log pane; the move strip and the log below.
    EXPECT_EQ(ItemRect(IDC_PNG9_TAB), CRect(P, 190, P + client.Width() - s.tracker, client.Height() - 100 + 2));
    // The strip runs from 181 to 211 and so lies across the tab control's upper edge at 190.
    EXPECT_EQ(ItemRect(753), CRect(P + 265, 181, P + 350, 211));
    EXPECT_EQ(ItemRect(1125).top, 183);
    // This is also the tab control's bottom edge, height - 100 + 2, so the log begins exactly
    // where the tab ends.
    EXPECT_EQ(ItemRect(IDC_PNG9_LOG_EDIT).top, client.Height() - 98);
    EXPECT_EQ(ItemRect(IDC_PNG9_HRULER), CRect(25, 42, s.tracker, 72));
    EXPECT_EQ(dlg_->GetSplitterRect(), CRect(s.tracker, 0, s.tracker + 5, client.Height()));
  }
  // Without the log pane the tab control takes its height.
  dlg_->m_bShowLogWnd = FALSE;
  // The flag is a plain field and setting it moves nothing; the layout has to be run by hand.
  dlg_->RecalcLayout();
  CRect client;
  dlg_->GetClientRect(&client);
  // The 100 pixels of the log are gone from the formula, while the 2 at the bottom stay.
  EXPECT_EQ(ItemRect(IDC_PNG9_TAB).bottom, client.Height() + 2);
  // The log window still exists and is only given no height.
  EXPECT_EQ(ItemRect(IDC_PNG9_LOG_EDIT).Height(), 0);
}

// The cases run in order on one dialog, and each expected zoom depends on those before it. Refused
// text leaves the zoom alone: 10 and 1001 keep the initial 100, and "abc" keeps the 1000 accepted
// just before.
TEST_F(EditorDlgTest, ZoomTextAcceptsElevenToOneThousand) {
  const struct {
    const char16_t* text;
    BOOL ok;
    int zoom;
  } cases[] = {{u"10", FALSE, 100}, {u"1001", FALSE, 100}, {u"11", TRUE, 11}, {u"1000", TRUE, 1000}, {u"abc", FALSE, 1000}};
  for (const auto& c : cases) {
    EXPECT_EQ(dlg_->ApplyZoomText(c.text), c.ok) << std::string(c.text, c.text + 4).c_str();
    EXPECT_EQ(dlg_->m_nZoomFactor, c.zoom);
  }
}

TEST_F(EditorDlgTest, DeleteInTheDesignReportArmsOneRemovalUntilTimer999Ran) {
  // The removal reports that no control is selected.
  korvath::testing::MessageBoxes boxes;
  // Must be on before Delete is pressed, so that the timer it starts runs on the clock the test
  // moves.
  platform::ui::UseManualTimerClock(true);
  dlg_->ShowWindow(SW_SHOW);
  HWND report = dlg_->GetDesignReport()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(report));
  dlg_->SetForegroundWindow();
  ::SetFocus(report);
  // Focus may arrive only after events are processed, so they are run until the report has it. The
  // key filter is tested with the focus in the report.
  korvath::testing::Spin(50, [&] { return ::GetFocus() == report; });
  ASSERT_EQ(::GetFocus(), report);
  MSG msg{report, WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
  // The filter is called directly, without a message queue. TRUE means the key is used up and goes
  // no further.
  EXPECT_TRUE(dlg_->PreTranslateMessage(&msg));
  EXPECT_TRUE(dlg_->m_bRemovePending);
  EXPECT_TRUE(dlg_->PreTranslateMessage(&msg));  // consumed, nothing more armed
  // The timer is due after 50 milliseconds: at 49 the removal is still pending, and one more runs
  // it.
  platform::ui::AdvanceTimerClock(49);
  EXPECT_TRUE(dlg_->m_bRemovePending);
  platform::ui::AdvanceTimerClock(1);
  EXPECT_FALSE(dlg_->m_bRemovePending);
  // Two key presses lead to one message, because the second found the removal already pending.
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"선택된 컨트롤이 없습니다."});
  platform::ui::AdvanceTimerClock(200);  // one-shot: killed by its handler
  EXPECT_FALSE(dlg_->m_bRemovePending);
  EXPECT_EQ(boxes.shown.size(), 1u);
  // Return anywhere is consumed; a plain letter goes on.
  MSG ret{report, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(dlg_->PreTranslateMessage(&ret));
  MSG letter{report, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  // FALSE lets the message go on to normal handling.
  EXPECT_FALSE(dlg_->PreTranslateMessage(&letter));
}

// While a cell of a report is being edited, the keys of text editing belong to
// the cell's editor: Delete removes no control, Return and Ctrl+C go on.
TEST_F(EditorDlgTest, KeysOfAnOpenCellEditorAreLeftToIt) {
  // The clock is never moved in this test, so the removal armed at the end stays pending and its
  // message box doesn't appear.
  platform::ui::UseManualTimerClock(true);
  dlg_->ShowWindow(SW_SHOW);
  dlg_->SetForegroundWindow();
  // Both reports go through the same steps, since the rule holds for either one.
  for (CMyReportCtrl* report : {dlg_->GetDesignReport(), dlg_->GetPrintDataReport()}) {
    SCOPED_TRACE(report->GetDlgCtrlID());
    auto* tab = dlg_->GetDlgItem(IDC_PNG9_TAB);
    ASSERT_NE(tab, nullptr);
    // Shows the report under test and hides the other, because a hidden window can't take the
    // focus.
    for (HWND h : {dlg_->GetDesignReport()->GetSafeHwnd(), dlg_->GetPrintDataReport()->GetSafeHwnd()})
      ::ShowWindow(h, h == report->GetSafeHwnd() ? SW_SHOW : SW_HIDE);
    // Without this the report would refuse to open a cell for editing.
    report->AllowEdit(TRUE);
    // The record gets one item per column, so whichever column is picked below has a cell to edit.
    // The report owns the record once it is added.
    auto* record = new CXTPReportRecord;
    for (int i = 0; i < report->GetColumns()->GetCount(); ++i) record->AddItem(new CXTPReportRecordItemText(u"ok"));
    report->AddRecord(record);
    // Builds the rows from the records; before this call there is no row for the new record.
    report->Populate();
    CXTPReportColumn* column = nullptr;
    // Takes the first column that is visible, editable and wider than 20 pixels, so that an editor
    // can open in it.
    for (int i = 0; i < report->GetColumns()->GetCount() && !column; ++i)
      if (report->GetColumns()->GetAt(i)->IsVisible() && report->GetColumns()->GetAt(i)->IsEditable() &&
          report->GetColumns()->GetAt(i)->GetWidth() > 20)
        column = report->GetColumns()->GetAt(i);
    ASSERT_NE(column, nullptr);
    CXTPReportRow* row = nullptr;  // the design report groups its rows: the record's own row
    for (int i = 0; i < report->GetRows()->GetCount() && !row; ++i)
      if (!report->GetRows()->GetAt(i)->IsGroupRow()) row = report->GetRows()->GetAt(i);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(report->EditItem(row, column));
    HWND h = report->GetSafeHwnd();
    korvath::testing::Spin(50, [&] { return ::GetFocus() == h; });
    // The focus is on the report's own window even with a cell open. The window handle alone
    // therefore can't tell the two situations apart; the edit mode does.
    ASSERT_EQ(::GetFocus(), h);
    ASSERT_TRUE(report->IsEditMode());
    MSG del{h, WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
    EXPECT_FALSE(dlg_->PreTranslateMessage(&del));
    EXPECT_FALSE(dlg_->m_bRemovePending);
    MSG ret{h, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(dlg_->PreTranslateMessage(&ret));
    // Closes the cell and empties the report, so that no open editor or row is carried into the
    // next pass or the check after the loop.
    report->EndEdit(FALSE);
    report->ResetContent();
  }
  // With no cell open, Delete in the design report arms the removal again.
  HWND design = dlg_->GetDesignReport()->GetSafeHwnd();
  ::ShowWindow(design, SW_SHOW);
  ::SetFocus(design);
  korvath::testing::Spin(50, [&] { return ::GetFocus() == design; });
  MSG del{design, WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
  EXPECT_TRUE(dlg_->PreTranslateMessage(&del));
  EXPECT_TRUE(dlg_->m_bRemovePending);
}

// A top-level window of the test that records the registered message.
class Listener : public CWnd {
 public:
  // Zero means that no message is awaited yet.
  UINT msg = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
  int hits = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The test for zero comes first because zero is itself a valid message number, WM_NULL, which
    // would otherwise count as a hit. All other messages, those of window creation included, go to
    // the base class.
    if (msg && message == msg) {
      ++hits, wp = wParam, lp = lParam;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(EditorDlgTest, SettingsCommandBroadcastsTheRegisteredMessage) {
  Listener listener;
  listener.msg = ::RegisterWindowMessage(PNG9_EDITOR_CTRL_MSG);
  // A broadcast reaches top-level windows and not children, hence a popup without a parent. It
  // needn't be visible.
  ASSERT_TRUE(listener.CreateEx(0, nullptr, u"listener", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_TRUE(dlg_->RouteCommand(572));
  // No events are run in between, so the message must have been delivered before RouteCommand
  // returned.
  EXPECT_EQ(listener.hits, 1);
  // The receiver gets the command id in wParam and the dialog's window handle in lParam, so it
  // knows what was asked and by which window.
  EXPECT_EQ(listener.wp, 572u);
  EXPECT_EQ(listener.lp, reinterpret_cast<LPARAM>(dlg_->m_hWnd));
  // Through the window's command path as well.
  dlg_->SendMessage(WM_COMMAND, 572, 0);
  EXPECT_EQ(listener.hits, 2);
  // Destroyed while the listener object is still whole, so that its own WindowProc sees the last
  // messages.
  listener.DestroyWindow();
}

TEST_F(EditorDlgTest, CommandTableRoutesAndNoActionEntriesAreDisabled) {
  EXPECT_TRUE(CPng9EditorDlg::HasCommandRoute(572));
  EXPECT_TRUE(CPng9EditorDlg::HasCommandRoute(978));
  EXPECT_TRUE(CPng9EditorDlg::HasCommandRoute(600));
  EXPECT_FALSE(CPng9EditorDlg::HasCommandRoute(518));  // a drop-down entry without a route
  EXPECT_FALSE(dlg_->RouteCommand(518));
  // These ids do nothing when chosen but do have an update route.
  for (UINT id : {276u, 461u, 476u, 491u, 529u, 530u, 531u}) {
    EXPECT_FALSE(dlg_->RouteCommand(id)) << id;
    EXPECT_TRUE(CPng9EditorDlg::HasUpdateRoute(id)) << id;
  }
  // Upload status page without run settings: the error box.
  std::vector<std::u16string> texts;
  // The hook takes the place of the modal box and answers OK, so the test doesn't wait for a user.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    texts.push_back(r.text);
    return IDOK;
  });
  EXPECT_TRUE(dlg_->RouteCommand(978));
  // The hook holds a reference to the local texts and must be gone before the test returns.
  platform::ui::SetMessageBoxTestHook(nullptr);
  // Must hold before the first text is read; it also rules out a second box.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], u"환경설정 데이터가 없습니다");
}

TEST_F(EditorDlgTest, Menu195HasSevenPopupsAndGreysTheNoActionEntries) {
  CMenu* menu = dlg_->GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetMenuItemCount(), 7u);
  const char16_t* names[] = {u"_POPUP_", u"_CROP_MERGE_POPUP_", u"_CTRL_ADD_POPUP_", u"_REPORT1_",
                             u"_REPORT2_", u"WEB-PHP",           u"IMG_SPLIT"};
  for (int i = 0; i < 7; ++i) {
    TCHAR text[64] = {};
    ::GetMenuString(menu->m_hMenu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::u16string(text), std::u16string(names[i]));
  }
  // The popup number is the zero-based position in the menu, in the order of the names above: 3 is
  // _REPORT1_ and 6 is IMG_SPLIT.
  const struct {
    int popup;
    UINT id;
    const char16_t* text;
    bool grey;
  } entries[] = {
      {3, 609, u"컨트롤 이동/편집 모드로 전환", false}, {3, 276, u"배경 추가", true},
      {3, 1148, u"X-좌표 좌측(&Left) 정렬", false},    {3, 1048, u"X-좌표 연속으로 맞추기(왼쪽으로)", false},
      {1, 518, u"Capture(캡쳐) Image...", false},        {1, 270, u"Scan(스캔) Image...", false},
      {1, 457, u"Lock On", false},                        {1, 461, u"병합(Merge)", true},
      {0, 491, u"Save Print Design to Web-Server...", true}, {3, 476, u"Test Print (Single page)", true},
      {6, 529, u"Rotate Images + 90 degree", true},      {6, 531, u"Rotate Images + 270 degree", true},
      {0, 978, u"11. 디자인 업로드 현황 조회(EXE 다운로드 가능)", false},
      {0, 57603, u"전체 저장하기(&Save) ...", false},     {0, 384, u"시트만 저장(&Worksheet Save) ...", false},
      {0, 232, u"&9. Qt (C++) 소스 생성/컴파일...(권장)", false},
      {0, 394, u"10. 디자인 업로드 [디자인 -> EXE 빌드 요청] - 강추", false},
      {1, 1179, u"Qt to VC++ Project...", false},         {1, 460, u"Zip 파일 생성", false},
      {1, 489, u"Save As &9.PNG (Center-Area Optimize) * Best Quality", false},
      {2, 385, u"새 Work-Sheet 추가(모듈)", false},
      {3, 1152, u"폭 맞추기(Same &Width)", false},        {3, 1050, u"Y-좌표 연속으로 맞추기(위로)", false},
      {3, 874, u"Preference(Settings) Activity (Good)", false}, {3, 607, u"아래로 이동(Move &Down)", false},
      {3, 643, u"Prepare && Preview Printing Data...", false},
      {4, 475, u"선택된 것만 인쇄하기", false},           {4, 493, u"Print-All via Web-Server", false},
      {5, 1196, u"Web-PHP 파일 생성(PostgreSQL 로그인)", false}, {5, 1092, u"◈2줄을 1줄로 줄이기(윈도우)", false},
      {6, 528, u"◆이미지 크기 조절(늘리거나 줄임) - 비율 가변", false},
  };
  for (const auto& e : entries) {
    HMENU popup = ::GetSubMenu(menu->m_hMenu, e.popup);
    ASSERT_NE(popup, nullptr);
    TCHAR text[128] = {};
    // The alignment entries sit in a submenu of _REPORT1_: searched by command through the popup.
    ::GetMenuString(popup, e.id, text, 128, MF_BYCOMMAND);
    EXPECT_EQ(std::u16string(text), std::u16string(e.text)) << e.id;
    // For an unknown id the state is -1, which has the grey bit set too. The text check before it
    // is what tells a missing entry from a greyed one.
    const UINT state = ::GetMenuState(popup, e.id, MF_BYCOMMAND);
    EXPECT_EQ((state & MF_GRAYED) != 0, e.grey) << e.id;
  }
  // The design report's popup: its four submenus by name, in order, and the report rows' moves after them.
  HMENU report1 = ::GetSubMenu(menu->m_hMenu, 3);
  // Plain entries have no submenu handle and are skipped, so the list holds the submenu names in
  // menu order.
  std::vector<std::u16string> subs;
  for (int i = 0; i < ::GetMenuItemCount(report1); ++i)
    if (::GetSubMenu(report1, i)) {
      TCHAR text[64] = {};
      ::GetMenuString(report1, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      subs.emplace_back(text);
    }
  EXPECT_EQ(subs, (std::vector<std::u16string>{u"좌표 정렬(Alignment)", u"폭/높이 일치 시키기", u"좌표 이어 맞추기(연결)",
                                               u"화면 형태 설정(Scene/Activity Type)"}));
  // The print-data report's popup holds only its own print entries.
  HMENU report2 = ::GetSubMenu(menu->m_hMenu, 4);
  // A state of -1 means that the popup has no such command.
  EXPECT_EQ(::GetMenuState(report2, 471, MF_BYCOMMAND), static_cast<UINT>(-1));
  // Maps a split button's id to the position of its popup: 542 gives 2, which is _CTRL_ADD_POPUP_.
  // An id that is no split button gives -1.
  EXPECT_EQ(CPng9EditorDlg::SplitButtonPopupIndex(57603), 0);
  EXPECT_EQ(CPng9EditorDlg::SplitButtonPopupIndex(866), 1);
  EXPECT_EQ(CPng9EditorDlg::SplitButtonPopupIndex(542), 2);
  EXPECT_EQ(CPng9EditorDlg::SplitButtonPopupIndex(1118), 6);
  EXPECT_EQ(CPng9EditorDlg::SplitButtonPopupIndex(600), -1);
}

TEST_F(EditorDlgTest, SplitButtonDropDownShowsItsPopupAndRoutesTheChoice) {
  std::vector<HMENU> shown;
  // Stands in for showing the menu: it records the popup asked for, and its return value counts as
  // the user's choice. The hook refers to the local list, so it is removed before the test ends.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    shown.push_back(r.menu);
    return 518;  // a drop-down entry without a route: nothing happens
  });
  dlg_->ShowSplitButtonPopup(866);
  dlg_->ShowSplitButtonPopup(600);  // no split button
  platform::ui::SetPopupMenuTestHook(nullptr);
  // Two calls and one popup: the id without a popup shows nothing.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], ::GetSubMenu(dlg_->GetPopupMenu()->m_hMenu, 1));
}

TEST_F(EditorDlgTest, CloseWithModeZeroOnlyHidesAndModeOneDestroys) {
  dlg_->ShowWindow(SW_SHOW);
  // Sent and not posted, so the close has been handled when the call returns.
  dlg_->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(dlg_->m_hWnd));
  EXPECT_FALSE(dlg_->IsWindowVisible());
  // Closing again while already hidden must not destroy the window either.
  dlg_->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(dlg_->m_hWnd));
  dlg_->ShowWindow(SW_SHOW);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  dlg_->SetWindowCloseMode(1);
  // The handle is copied first, because the dialog's own m_hWnd no longer holds it once the window
  // is destroyed.
  const HWND h = dlg_->m_hWnd;
  dlg_->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(h));
}

TEST_F(EditorDlgTest, ReloadOfAMissingPathDoesNothing) {
  // The path is stored as given, even though no such file exists.
  dlg_->SetDocPath(u"/nonexistent/none.xlsx");
  EXPECT_EQ(std::u16string(dlg_->GetDocPath()), u"/nonexistent/none.xlsx");
  dlg_->Refresh(0);
  // The reload leaves no current package behind when the file can't be found.
  EXPECT_EQ(dlg_->m_pCurPkg, nullptr);
}

}  // namespace
