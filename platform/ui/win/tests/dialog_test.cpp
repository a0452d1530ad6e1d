// A dialog from a template with every control kind, driven by simulated
// clicks and keys; the parent's notifications are checked in order.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "ui_fixture.h"

using namespace uitest;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

enum : int {
  IDC_LABEL = 1000, IDC_NAME, IDC_PASS, IDC_MEMO, IDC_CHECK, IDC_R1, IDC_R2, IDC_GROUP, IDC_OWNER, IDC_LIST_COMBO,
  IDC_EDIT_COMBO, IDC_LIST, IDC_PROGRESS, IDC_SLIDER, IDC_SPIN_EDIT, IDC_SPIN, IDC_TAB, IDC_DATE, IDC_CAL, IDC_COUNT,
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"&Name:", IDC_LABEL, 7, 7, 40, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_NAME, 50, 5, 80, 12, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_EDIT, u"", IDC_PASS, 50, 20, 80, 12, kChild | WS_TABSTOP | ES_PASSWORD, 0},
    {WC_EDIT, u"", IDC_MEMO, 140, 5, 80, 40, kChild | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 0},
    {WC_BUTTON, u"&Remember", IDC_CHECK, 7, 36, 60, 10, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_BUTTON, u"One", IDC_R1, 7, 50, 40, 10, kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"Two", IDC_R2, 50, 50, 40, 10, kChild | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"Choice", IDC_GROUP, 3, 45, 95, 20, kChild | BS_GROUPBOX | WS_GROUP, 0},
    {WC_BUTTON, u"", IDC_OWNER, 100, 50, 30, 14, kChild | BS_OWNERDRAW, 0},
    {WC_COMBOBOX, u"", IDC_LIST_COMBO, 7, 70, 60, 60, kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 0},
    {WC_COMBOBOX, u"", IDC_EDIT_COMBO, 70, 70, 60, 60, kChild | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT, 0},
    {WC_LISTBOX, u"", IDC_LIST, 140, 50, 80, 40, kChild | WS_TABSTOP | LBS_NOTIFY | LBS_MULTIPLESEL, 0},
    {PROGRESS_CLASS, u"", IDC_PROGRESS, 7, 90, 120, 8, kChild, 0},
    {TRACKBAR_CLASS, u"", IDC_SLIDER, 7, 100, 120, 15, kChild | WS_TABSTOP, 0},
    {WC_EDIT, u"", IDC_SPIN_EDIT, 140, 95, 40, 12, kChild | WS_TABSTOP | ES_NUMBER, 0},
    {UPDOWN_CLASS, u"", IDC_SPIN, 180, 95, 10, 12, kChild | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0},
    {WC_TABCONTROL, u"", IDC_TAB, 7, 120, 120, 40, kChild | WS_TABSTOP, 0},
    {DATETIMEPICK_CLASS, u"", IDC_DATE, 140, 115, 80, 12, kChild | WS_TABSTOP | DTS_SHOWNONE, 0},
    {MONTHCAL_CLASS, u"", IDC_CAL, 230, 5, 140, 100, kChild | WS_TABSTOP, 0},
    {WC_BUTTON, u"OK", IDOK, 230, 140, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 290, 140, 50, 14, kChild | WS_TABSTOP, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0, 380, 165,
                                  u"Every control", nullptr, 0, kItems, static_cast<UINT>(std::size(kItems))};
constexpr UINT IDD_EVERY = 119;
// The same template as a resource of the program's module, as modules register theirs.
constexpr UINT IDD_FROM_RESOURCES = 120;
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_FROM_RESOURCES), &kTemplate,
                                                       sizeof kTemplate);

class OwnerButton : public CButton {
 public:
  int draws = 0;
  UINT lastCtlType = 0;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    lastCtlType = dis->CtlType;
  }
};


class EveryDialog : public CDialog {
 public:
  EveryDialog() : CDialog(IDD_EVERY, nullptr) {}
  std::vector<std::string> log;
  OwnerButton owner;
  CToolTipCtrl tips;
  std::u16string name = u"kim";
  int remember = 1;
  int radio = 0;
  int comboIndex = -1;
  bool refuseTab = false;
  bool initDone = false;

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_OWNER, owner);
    DDX_Text(dx, IDC_NAME, name);
    DDV_MaxChars(dx, name, 10);
    DDX_Check(dx, IDC_CHECK, remember);
    DDX_Radio(dx, IDC_R1, radio);
    DDX_CBIndex(dx, IDC_LIST_COMBO, comboIndex);
  }
  BOOL OnInitDialog() override {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LIST_COMBO));
    for (const char16_t* s : {u"red", u"green", u"blue"}) combo->AddString(s);
    combo->SetItemData(2, 0xB1E);
    for (const char16_t* s : {u"pear", u"apple", u"fig"}) SendDlgItemMessage(IDC_EDIT_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    for (const char16_t* s : {u"a", u"b", u"c", u"d"}) SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessage(IDC_SPIN, UDM_SETRANGE32, 0, 10);
    SendDlgItemMessage(IDC_SPIN, UDM_SETPOS32, 0, 5);
    CTabCtrl* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
    tab->InsertItem(0, u"First", 11);
    tab->InsertItem(1, u"Second", 22);
    tips.Create(this);
    tips.AddTool(GetDlgItem(IDC_NAME), u"Your name");
    initDone = true;
    return CDialog::OnInitDialog();
  }
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    log.push_back("cmd " + std::to_string(LOWORD(w)) + " " + std::to_string(HIWORD(w)));
    return CDialog::OnCommand(w, l);
  }
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(l);
    log.push_back("notify " + std::to_string(hdr->idFrom) + " " + std::to_string(static_cast<int>(hdr->code)));
    if (hdr->code == TCN_SELCHANGING && refuseTab) {
      *result = TRUE;
      return TRUE;
    }
    return CDialog::OnNotify(w, l, result);
  }
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override {
    log.push_back("hscroll " + std::to_string(bar->GetDlgCtrlID()) + " " + std::to_string(code) + " " + std::to_string(pos));
  }
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override {
    log.push_back("vscroll " + std::to_string(bar->GetDlgCtrlID()) + " " + std::to_string(code) + " " + std::to_string(pos));
  }
  void OnDrawItem(int id, LPDRAWITEMSTRUCT) override { log.push_back("drawitem " + std::to_string(id)); }
  // The state label's colours, as the login window flashes it: red on yellow, or the default.
  bool alert = false;
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  ~EveryDialog() override { DeleteObject(yellow); }
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override {
    if (alert && control->GetDlgCtrlID() == IDC_LABEL && kind == CTLCOLOR_STATIC) {
      SetTextColor(dc, RGB(255, 0, 0));
      SetBkMode(dc, TRANSPARENT);
      return yellow;
    }
    return CDialog::OnCtlColor(dc, control, kind);
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

std::string Cmd(int id, int code) { return "cmd " + std::to_string(id) + " " + std::to_string(code); }
std::string Ntf(int id, UINT code) { return "notify " + std::to_string(id) + " " + std::to_string(static_cast<int>(code)); }

template <class W>
W* Widget(CWnd& dlg, int id) {
  return qobject_cast<W*>(platform::ui::WidgetOf(::GetDlgItem(dlg.m_hWnd, id)));
}

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::ui::RegisterDialogTemplate(IDD_EVERY, &kTemplate);
  }
};

TEST_F(DialogTest, TemplateBuildsEveryControlInDialogUnits) {
  EveryDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_EVERY));
  EXPECT_TRUE(dlg.initDone);
  const struct {
    int id;
    const char16_t* cls;
  } rows[] = {{IDC_LABEL, u"Static"},        {IDC_NAME, u"Edit"},           {IDC_CHECK, u"Button"},
              {IDC_LIST_COMBO, u"ComboBox"}, {IDC_LIST, u"ListBox"},        {IDC_PROGRESS, u"msctls_progress32"},
              {IDC_SLIDER, u"msctls_trackbar32"}, {IDC_SPIN, u"msctls_updown32"}, {IDC_TAB, u"SysTabControl32"},
              {IDC_DATE, u"SysDateTimePick32"},   {IDC_CAL, u"SysMonthCal32"}};
  for (const auto& row : rows) {
    HWND h = ::GetDlgItem(dlg.m_hWnd, row.id);
    ASSERT_TRUE(h) << row.id;
    TCHAR cls[64];
    GetClassName(h, cls, 64);
    EXPECT_EQ(std::u16string(cls), row.cls);
  }
  // Rectangles are dialog units mapped with the dialog's font.
  RECT du{50, 5, 50 + 80, 5 + 12};
  dlg.MapDialogRect(&du);
  RECT wr{};
  ::GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDC_NAME), &wr);
  dlg.ScreenToClient(&wr);
  EXPECT_EQ(wr.left, du.left);
  EXPECT_EQ(wr.top, du.top);
  EXPECT_EQ(wr.right - wr.left, du.right - du.left);
  // Initial data went to the controls (OnInitDialog -> UpdateData(FALSE)).
  EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), u"kim");
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R1), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(Widget<QLineEdit>(dlg, IDC_PASS)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_SPIN_EDIT), u"5");  // the buddy shows the position
  EXPECT_EQ(dlg.GetDlgItemText(IDC_LABEL), u"&Name:");
  EXPECT_EQ(dlg.tips.GetText(dlg.GetDlgItem(IDC_NAME)), u"Your name");
  dlg.DestroyWindow();
}

TEST_F(DialogTest, TemplatesComeFromTheModulesResources) {
  EXPECT_EQ(platform::ui::FindDialogTemplate(IDD_FROM_RESOURCES), &kTemplate);
  EXPECT_EQ(platform::ui::FindDialogTemplate(4242), nullptr);
  CDialog dlg(IDD_FROM_RESOURCES);
  ASSERT_TRUE(dlg.Create(IDD_FROM_RESOURCES));
  EXPECT_TRUE(::GetDlgItem(dlg.m_hWnd, IDC_CAL));
  CDialog missing(4242);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(DialogTest, ParentColoursAStaticThroughCtlColor) {
  EveryDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_EVERY));
  dlg.ShowWindow(SW_SHOW);
  QWidget* label = platform::ui::WidgetOf(dlg.GetDlgItem(IDC_LABEL)->m_hWnd);
  auto textAt = [&] {
    HBITMAP shot = platform::ui::GrabWindow(dlg.GetDlgItem(IDC_LABEL)->m_hWnd);
    DeleteObject(shot);
    return label->palette().color(QPalette::WindowText);
  };
  const QColor normal = textAt();
  dlg.alert = true;
  dlg.GetDlgItem(IDC_LABEL)->Invalidate();
  EXPECT_EQ(textAt(), QColor(255, 0, 0));
  HBITMAP shot = platform::ui::GrabWindow(dlg.GetDlgItem(IDC_LABEL)->m_hWnd);
  COLORREF corner = 0;
  platform::ui::GetBitmapPixel(shot, 1, 1, &corner, nullptr);
  DeleteObject(shot);
  EXPECT_EQ(corner, RGB(255, 255, 0));
  dlg.alert = false;
  EXPECT_EQ(textAt(), normal);
  dlg.DestroyWindow();
}

TEST_F(DialogTest, FocusNotificationsAndTabOrder) {
  EveryDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_EVERY));
  dlg.ShowWindow(SW_SHOW);
  QWidget* top = platform::ui::WidgetOf(dlg.m_hWnd);
  top->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_NAME));
  ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == ::GetDlgItem(dlg.m_hWnd, IDC_NAME); }));
  dlg.Take();
  // Tab goes to the next WS_TABSTOP control, as the dialog manager does.
  QTest::keyClick(platform::ui::WidgetOf(::GetDlgItem(dlg.m_hWnd, IDC_NAME)), Qt::Key_Tab);
  ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == ::GetDlgItem(dlg.m_hWnd, IDC_PASS); }));
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_NAME, EN_KILLFOCUS), Cmd(IDC_PASS, EN_SETFOCUS)}));
  EXPECT_EQ(GetNextDlgTabItem(dlg.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_NAME), TRUE), ::GetDlgItem(dlg.m_hWnd, IDCANCEL));
  dlg.DestroyWindow();
}

TEST_F(DialogTest, ClicksAndKeysNotifyTheParentInOrder) {
  EveryDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_EVERY));
  dlg.ShowWindow(SW_SHOW);
  dlg.Take();

  // Edit: each typed character changes the text once.
  QLineEdit* name = Widget<QLineEdit>(dlg, IDC_NAME);
  name->clear();
  dlg.Take();
  QTest::keyClicks(name, "lee");
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_NAME, EN_CHANGE), Cmd(IDC_NAME, EN_CHANGE), Cmd(IDC_NAME, EN_CHANGE)}));
  EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), u"lee");

  // Password edit with a limit: the fifth character is refused with EN_MAXTEXT.
  dlg.SendDlgItemMessage(IDC_PASS, EM_LIMITTEXT, 4);
  QTest::keyClicks(Widget<QLineEdit>(dlg, IDC_PASS), "abcde");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_PASS), u"abcd");
  auto log = dlg.Take();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[3], Cmd(IDC_PASS, EN_CHANGE));
  EXPECT_EQ(log[4], Cmd(IDC_PASS, EN_MAXTEXT));

  // Multi-line edit with ES_WANTRETURN keeps Enter for itself.
  QTest::keyClicks(Widget<QPlainTextEdit>(dlg, IDC_MEMO), "a");
  QTest::keyClick(Widget<QPlainTextEdit>(dlg, IDC_MEMO), Qt::Key_Return);
  EXPECT_EQ(dlg.GetDlgItemText(IDC_MEMO), u"a\n");
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_MEMO, EN_CHANGE), Cmd(IDC_MEMO, EN_CHANGE)}));

  // Check box and radio group.
  QTest::mouseClick(platform::ui::WidgetOf(dlg.GetDlgItem(IDC_CHECK)->m_hWnd), Qt::LeftButton);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), static_cast<UINT>(BST_UNCHECKED));
  QTest::mouseClick(platform::ui::WidgetOf(dlg.GetDlgItem(IDC_R2)->m_hWnd), Qt::LeftButton);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R1), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R2), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_CHECK, BN_CLICKED), Cmd(IDC_R2, BN_CLICKED)}));
  // Setting a check by message notifies nobody.
  dlg.CheckDlgButton(IDC_CHECK, BST_CHECKED);
  EXPECT_TRUE(dlg.Take().empty());

  // Drop-down list: the user's choice notifies; the program's does not.
  QComboBox* combo = Widget<QComboBox>(dlg, IDC_LIST_COMBO);
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_LIST_COMBO, CB_GETCURSEL), CB_ERR);
  dlg.SendDlgItemMessage(IDC_LIST_COMBO, CB_SETCURSEL, 0);
  EXPECT_TRUE(dlg.Take().empty());
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_LIST_COMBO, CB_GETCURSEL), 1);
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_LIST_COMBO, CBN_SELCHANGE)}));
  EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_LIST_COMBO))->GetItemData(2), 0xB1Eu);
  // Sorted drop-down with an edit part.
  CComboBox* sorted = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_EDIT_COMBO));
  EXPECT_EQ(sorted->GetLBText(0), u"apple");
  EXPECT_EQ(sorted->GetLBText(2), u"pear");
  EXPECT_EQ(sorted->FindStringExact(-1, u"FIG"), 1);
  QTest::keyClicks(Widget<QComboBox>(dlg, IDC_EDIT_COMBO)->lineEdit(), "k");
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_EDIT_COMBO, CBN_EDITUPDATE), Cmd(IDC_EDIT_COMBO, CBN_EDITCHANGE)}));
  EXPECT_EQ(dlg.GetDlgItemText(IDC_EDIT_COMBO), u"k");

  // Multi-select list: two clicks select two items.
  QListWidget* list = Widget<QListWidget>(dlg, IDC_LIST);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Cmd(IDC_LIST, LBN_SELCHANGE), Cmd(IDC_LIST, LBN_SELCHANGE)}));
  int sel[4] = {};
  ASSERT_EQ(dlg.SendDlgItemMessage(IDC_LIST, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(sel)), 2);
  EXPECT_EQ(sel[0], 1);
  EXPECT_EQ(sel[1], 3);

  // Progress has no notifications; the desktop's step wraps past the end.
  CProgressCtrl* progress = static_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_PROGRESS));
  progress->SetRange32(0, 50);
  progress->SetStep(20);
  progress->StepIt();
  progress->StepIt();
  EXPECT_EQ(progress->GetPos(), 40);
  progress->StepIt();
  EXPECT_EQ(progress->GetPos(), 10);

  // Slider: an arrow key is a line step, then the end of the track.
  QTest::keyClick(Widget<QSlider>(dlg, IDC_SLIDER), Qt::Key_Right);
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{"hscroll " + std::to_string(IDC_SLIDER) + " " + std::to_string(TB_LINEDOWN) + " 0",
                                                  "hscroll " + std::to_string(IDC_SLIDER) + " " + std::to_string(TB_ENDTRACK) + " 0"}));
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_SLIDER, TBM_GETPOS), 1);

  // Spin: the parent is asked first (UDN_DELTAPOS), then told; the buddy follows.
  auto* spin = platform::ui::WidgetOf(dlg.GetDlgItem(IDC_SPIN)->m_hWnd);
  QToolButton* up = spin->findChild<QToolButton*>(u"up"_qs);
  ASSERT_TRUE(up);
  QTest::mouseClick(up, Qt::LeftButton);
  log = dlg.Take();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], Ntf(IDC_SPIN, UDN_DELTAPOS));
  EXPECT_EQ(log[log.size() - 2], "vscroll " + std::to_string(IDC_SPIN) + " " + std::to_string(SB_THUMBPOSITION) + " 6");
  EXPECT_EQ(log.back(), "vscroll " + std::to_string(IDC_SPIN) + " " + std::to_string(SB_ENDSCROLL) + " 6");
  EXPECT_EQ(dlg.GetDlgItemText(IDC_SPIN_EDIT), u"6");

  // Tab control: changing, changed; a refusal keeps the tab.
  QTabBar* bar = platform::ui::WidgetOf(dlg.GetDlgItem(IDC_TAB)->m_hWnd)->findChild<QTabBar*>();
  ASSERT_TRUE(bar);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Ntf(IDC_TAB, TCN_SELCHANGING), Ntf(IDC_TAB, TCN_SELCHANGE)}));
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_TAB, TCM_GETCURSEL), 1);
  dlg.refuseTab = true;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Ntf(IDC_TAB, TCN_SELCHANGING)}));
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_TAB, TCM_GETCURSEL), 1);
  TCITEM item{};
  item.mask = TCIF_PARAM;
  dlg.SendDlgItemMessage(IDC_TAB, TCM_GETITEM, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.lParam, 22);

  // Date-time picker: "none", then a date, then the user steps it.
  CDateTimeCtrl* date = static_cast<CDateTimeCtrl*>(dlg.GetDlgItem(IDC_DATE));
  SYSTEMTIME st{};
  EXPECT_TRUE(date->SetTime(nullptr));
  EXPECT_EQ(date->GetTime(&st), static_cast<DWORD>(GDT_NONE));
  SYSTEMTIME day{2024, 2, 0, 28, 0, 0, 0, 0};
  EXPECT_TRUE(date->SetTime(&day));
  EXPECT_TRUE(dlg.Take().empty());
  QDateTimeEdit* de = Widget<QDateTimeEdit>(dlg, IDC_DATE);
  de->setCurrentSection(QDateTimeEdit::DaySection);
  QTest::keyClick(de, Qt::Key_Up);
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Ntf(IDC_DATE, DTN_DATETIMECHANGE)}));
  ASSERT_EQ(date->GetTime(&st), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(st.wDay, 29);  // 2024 is a leap year
  // Delete is the user's way back to "no date"; once there, it tells nobody again.
  QTest::keyClick(de, Qt::Key_Delete);
  EXPECT_EQ(dlg.Take(), (std::vector<std::string>{Ntf(IDC_DATE, DTN_DATETIMECHANGE)}));
  EXPECT_EQ(date->GetTime(&st), static_cast<DWORD>(GDT_NONE));
  QTest::keyClick(de, Qt::Key_Delete);
  EXPECT_TRUE(dlg.Take().empty());
  EXPECT_TRUE(date->SetTime(&day));

  // Month calendar: the keyboard moves the selection.
  CMonthCalCtrl* cal = static_cast<CMonthCalCtrl*>(dlg.GetDlgItem(IDC_CAL));
  cal->SetCurSel(&day);
  EXPECT_TRUE(dlg.Take().empty());
  QTableView* view = Widget<QCalendarWidget>(dlg, IDC_CAL)->findChild<QTableView*>();
  ASSERT_TRUE(view);
  QTest::keyClick(view, Qt::Key_Right);
  log = dlg.Take();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], Ntf(IDC_CAL, MCN_SELCHANGE));
  SYSTEMTIME picked{};
  cal->GetCurSel(&picked);
  EXPECT_EQ(picked.wDay, 29);

  // Owner-drawn button: the parent's WM_DRAWITEM is reflected to the button object.
  HBITMAP shot = platform::ui::GrabWindow(dlg.m_hWnd);
  DeleteObject(shot);
  EXPECT_GT(dlg.owner.draws, 0);
  EXPECT_EQ(dlg.owner.lastCtlType, static_cast<UINT>(ODT_BUTTON));
  for (const auto& entry : dlg.Take()) EXPECT_NE(entry.rfind("drawitem", 0), 0u) << entry;

  // Tooltip: the tool's text shows on a help event over it.
  QWidget* nameWidget = platform::ui::WidgetOf(dlg.GetDlgItem(IDC_NAME)->m_hWnd);
  QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), nameWidget->mapToGlobal(QPoint(3, 3)));
  QApplication::sendEvent(nameWidget, &help);
  EXPECT_EQ(QToolTip::text(), u"Your name"_qs);
  QToolTip::hideText();
  dlg.DestroyWindow();
}

TEST_F(DialogTest, ModalLoopEndsFromAHandlerAndExchangesData) {
  HWND owner = TopLevel(u"owner");
  CWnd* ownerWnd = CWnd::FromHandle(owner);
  struct Case {
    Qt::Key key;
    INT_PTR expected;
    const char* typed;
  };
  for (const Case& c : {Case{Qt::Key_Return, IDOK, "park"}, Case{Qt::Key_Escape, IDCANCEL, "choi"}}) {
    EveryDialog dlg;
    dlg.m_pParentWnd = ownerWnd;
    bool ownerDisabledDuring = false;
    QTimer::singleShot(0, [&] {
      ownerDisabledDuring = !IsWindowEnabled(owner);
      QLineEdit* name = Widget<QLineEdit>(dlg, IDC_NAME);
      name->clear();
      QTest::keyClicks(name, c.typed);
      dlg.SendDlgItemMessage(IDC_LIST_COMBO, CB_SETCURSEL, 2);
      QTest::keyClick(name, c.key);  // Enter: default button IDOK; Escape: IDCANCEL
    });
    const INT_PTR r = dlg.DoModal();
    EXPECT_EQ(r, c.expected);
    EXPECT_TRUE(ownerDisabledDuring);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    if (c.expected == IDOK) {
      EXPECT_EQ(dlg.name, u"park");  // OnOK saved the controls
      EXPECT_EQ(dlg.comboIndex, 2);
      EXPECT_EQ(dlg.remember, 1);
    } else {
      EXPECT_EQ(dlg.name, u"kim");  // cancelled: members untouched
    }
  }
}

TEST_F(DialogTest, ValidationFailureKeepsTheDialogOpen) {
  std::vector<std::u16string> boxes;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return IDOK;
  });
  EveryDialog dlg;
  int attempts = 0;
  QTimer::singleShot(0, [&] {
    // Set by the program: not cut to the 10 characters DDV_MaxChars gave the edit.
    dlg.SetDlgItemText(IDC_NAME, u"much too long a name");
    ++attempts;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // fails DDV_MaxChars
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    dlg.SetDlgItemText(IDC_NAME, u"short");
    ++attempts;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(attempts, 2);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], u"Enter no more than 10 characters.");
  EXPECT_EQ(dlg.name, u"short");
  platform::ui::SetMessageBoxTestHook(nullptr);
}

INT_PTR CALLBACK_Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITDIALOG) {
    SetDlgItemText(h, IDC_NAME, reinterpret_cast<LPCTSTR>(l));
    return TRUE;
  }
  if (m == WM_COMMAND && LOWORD(w) == IDOK) {
    EndDialog(h, 77);
    return TRUE;
  }
  return FALSE;
}

TEST_F(DialogTest, Win32DialogProcedureAndDialogBox) {
  QTimer::singleShot(0, [] {
    HWND dlg = GetActiveWindow();
    for (HWND w = nullptr; !dlg && (w = FindWindow(WC_DIALOG, u"Every control"));) dlg = w;
    ASSERT_TRUE(dlg);
    EXPECT_EQ(platform::ui::GetWindowTextString(GetDlgItem(dlg, IDC_NAME)), u"from param");
    SendMessage(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kTemplate, nullptr, &CALLBACK_Proc, reinterpret_cast<LPARAM>(u"from param")), 77);
}

}  // namespace
