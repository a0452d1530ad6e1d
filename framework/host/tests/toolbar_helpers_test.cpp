// Toolbar controls and the toolbar combo-box fillers.
#include "toolbar_helpers.h"

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "file_find.h"
#include "host_records.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/kits/taskpanel/taskpanel.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/window.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/wnd.h"
#include "test_env.h"
#include "window_helpers.h"
#include "window_shot.h"

namespace {

struct Item {
  std::u16string text;
  int data;
  bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Item& i) { return os << platform::WideToUtf8(i.text) << "=" << i.data; }

std::vector<Item> Items(const CXTPControlComboBox& c) {
  std::vector<Item> out;
  for (int i = 0; i < c.GetCount(); ++i) out.push_back({std::u16string(c.GetLBText(i)), static_cast<int>(c.GetItemData(i))});
  return out;
}

TEST(ToolbarHelpersTest, ResetConstraints) {
  CXTPControlComboBox c;
  EXPECT_EQ(GfxXTPComboBoxResetConstraints(&c, u"123,4:Four,name:,:,-1:Neg", u',', u"(all)", 4, TRUE, -1), 4);
  EXPECT_EQ(Items(c), (std::vector<Item>{{u"(all)", 0}, {u"", 123}, {u"Four", 4}, {u"name", 0}, {u"Neg", -1}}));
  EXPECT_EQ(c.GetCurSel(), 2);
  // Inserting from a position on, keeping what is there.
  EXPECT_EQ(GfxXTPComboBoxResetConstraints(&c, u"7:Seven;8:Eight", u';', nullptr, 8, FALSE, 1), 2);
  EXPECT_EQ(c.GetLBText(1), u"Seven");
  EXPECT_EQ(c.GetLBText(2), u"Eight");
  EXPECT_EQ(c.GetCount(), 7);
  EXPECT_EQ(c.GetCurSel(), 2);
  EXPECT_EQ(GfxXTPComboBoxResetConstraints(nullptr, u"1:a", u';', nullptr, 0, TRUE, -1), 0);

  // 8-bit list: numbers through the caller's format; a format that is not one integer conversion falls back to "%d".
  const std::pair<const char*, const char16_t*> formats[] = {
      {"No. %03d", u"No. 005"}, {"%s", u"5"}, {"%d %d", u"5"}, {nullptr, u"5"}, {"%x%%", u"5%"}};
  for (auto [format, shown] : formats) {
    EXPECT_EQ(GfxXTPComboBoxResetConstraintsA(&c, "5:five;x:ex;: ", format, ';', nullptr, 5, TRUE, -1), 2);
    EXPECT_EQ(Items(c), (std::vector<Item>{{shown, 5}, {u"x", 0}})) << (format ? format : "null");
    EXPECT_EQ(c.GetCurSel(), 0);
  }
}

TEST(ToolbarHelpersTest, MapsAndLookups) {
  CXTPControlComboBox c;
  std::map<DWORD, TCHAR*> map{{3, const_cast<TCHAR*>(u"c")}, {1, const_cast<TCHAR*>(u"a")}, {2, const_cast<TCHAR*>(u"b")}};
  EXPECT_EQ(GfxXTPComboBoxResetConstraintsByStringMap(&c, &map, u"-", 2), 6);
  EXPECT_EQ(Items(c), (std::vector<Item>{{u"-", 0}, {u"a", 1}, {u"b", 2}, {u"c", 3}}));
  EXPECT_EQ(c.GetCurSel(), 2);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(&c, -1), 2);
  EXPECT_EQ(GfxXTPComboBoxSetCurSelByValue(&c, 3), 3);
  EXPECT_EQ(GfxXTPComboBoxSetCurSelByValue(&c, 9), -1);
  EXPECT_EQ(GfxXTPComboBoxSetCurSelByText(&c, u"B"), 2);
  EXPECT_EQ(GfxXTPComboBoxSetCurSelByText(&c, u""), -1);
  EXPECT_EQ(GfxXTPComboBoxAddTextValue(&c, u"d", 4, 4), 4);
  EXPECT_EQ(c.GetCurSel(), 4);
  c.SetCurSel(-1);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(&c, -7), -7);

  std::map<DWORD, user_info_s*> users;
  user_info_text_map_t byId, byName;
  ASSERT_EQ(GfxParseUsersFromString(&users, &byId, &byName, u"1,7,0,u7,,,Tester;2,3,0,kim,,,Kim", TRUE, u',', u';'), 2);
  EXPECT_EQ(GfxXTPComboBoxResetConstraintsByUserList(&c, &users, nullptr, 7), 4);
  EXPECT_EQ(Items(c), (std::vector<Item>{{u"Kim", 3}, {u"Tester", 7}}));
  EXPECT_EQ(c.GetCurSel(), 1);
  EXPECT_EQ(GfxXTPComboBoxResetConstraintsByUserIdList(&c, &byId, u"all", 0), 4);
  EXPECT_EQ(Items(c), (std::vector<Item>{{u"all", 0}, {u"Kim", 3}, {u"Tester", 7}}));
  EXPECT_EQ(c.GetCurSel(), 0);
  GfxParseUsersFromString(&users, &byId, &byName, nullptr, TRUE, u',', u';');
}

TEST(ToolbarHelpersTest, MadeControls) {
  std::unique_ptr<CXTPControlComboBox> combo(GfxCreateXTPToolbarComboBox(120, u"Kind", nullptr, xtpButtonIconAndCaption, TRUE));
  EXPECT_EQ(combo->GetWidth(), 120);
  EXPECT_EQ(combo->GetDropDownWidth(), 120);
  EXPECT_TRUE(combo->GetDropDownListStyle());
  EXPECT_EQ(combo->GetCaption(), u"Kind");
  EXPECT_EQ(combo->GetTooltip(), u"");
  EXPECT_EQ(combo->GetStyle(), xtpButtonIconAndCaption);

  std::unique_ptr<CXTPControlProgress> progress(GfxCreateXTPToolbarProgressCtrl(80, u"Busy", xtpButtonCaption));
  EXPECT_EQ(progress->GetTooltip(), u"Busy");
  std::unique_ptr<CXTPControlCheckBox> check(GfxCreateXTPToolbarCheckBox(60, u"All", u"Show all", xtpButtonCaption));
  EXPECT_EQ(check->GetTooltip(), u"Show all");

  struct Row {
    BOOL editable, password;
    int multiLine;
    DWORD style;
  };
  const Row rows[] = {{TRUE, FALSE, 0, 0},
                      {FALSE, FALSE, 0, ES_READONLY},
                      {TRUE, TRUE, 0, ES_PASSWORD},
                      {TRUE, FALSE, 1, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN},
                      {TRUE, FALSE, 2, 0}};
  for (const Row& r : rows) {
    std::unique_ptr<CXTPControlEdit> edit(GfxCreateXTPToolbarEditCtrl(90, nullptr, u"start", u"hint", xtpButtonAutomatic,
                                                                      r.editable, xtpEditOptionSpin, r.password, r.multiLine));
    EXPECT_EQ(edit->GetEditStyle(), r.style);
    EXPECT_EQ(edit->GetReadOnly(), !r.editable);
    EXPECT_EQ(edit->GetEditText(), u"start");
    EXPECT_EQ(edit->GetEditHint(), u"hint");
    EXPECT_EQ(edit->GetEditOption(), xtpEditOptionSpin);
  }
  std::unique_ptr<CXTPControlEdit> number(
      GfxCreateXTPToolbarEditCtrlWithInt(50, u"Qty", -42, nullptr, xtpButtonAutomatic, TRUE, 0, FALSE));
  EXPECT_EQ(number->GetEditText(), u"-42");
  EXPECT_EQ(number->GetCaption(), u"Qty");

  CXTPControls controls;
  controls.Add(new CXTPControlCheckBox, 31);
  EXPECT_EQ(GfxXTPToolbarSetVisibleById(&controls, 31, FALSE), controls.GetAt(0));
  EXPECT_FALSE(controls.GetAt(0)->IsVisible());
  EXPECT_EQ(GfxXTPToolbarSetVisibleById(&controls, 32, FALSE), nullptr);
  EXPECT_EQ(GfxXTPToolbarSetVisibleById(nullptr, 31, FALSE), nullptr);
}

TEST(ToolbarHelpersTest, DateControl) {
  platform::ui::EnsureApplication();
  GfxRegisterCustomWndClass(u"KvToolbarTestClass", nullptr, 0, nullptr);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, u"KvToolbarTestClass", u"p", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr));
  CDateTimeCtrl date, time;
  std::unique_ptr<CXTPControlCustom> d(GfxCreateXTPToolbarDateCtrl(41, &date, &parent, 110, 22, xtpButtonAutomatic, 1, FALSE));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetControl(), &date);
  EXPECT_EQ(d->GetID(), 41);
  EXPECT_TRUE(d->GetFlags() & xtpFlagManualUpdate);
  const DWORD style = date.GetStyle();
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | DTS_SHOWNONE),
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | DTS_SHOWNONE));
  SYSTEMTIME st{};
  EXPECT_EQ(date.GetTime(&st), static_cast<DWORD>(GDT_NONE));  // check state 1: unchecked
  std::unique_ptr<CXTPControlCustom> t(GfxCreateXTPToolbarDateCtrl(42, &time, &parent, 110, 22, xtpButtonAutomatic, -1, TRUE));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(time.GetStyle() & DTS_TIMEFORMAT, static_cast<DWORD>(DTS_TIMEFORMAT));
  EXPECT_EQ(time.GetTime(&st), static_cast<DWORD>(GDT_VALID));
  CDateTimeCtrl orphan;
  EXPECT_EQ(GfxCreateXTPToolbarDateCtrl(43, nullptr, &parent, 110, 22, xtpButtonAutomatic, 0, FALSE), nullptr);
}

TEST(ToolbarHelpersTest, FillFiles) {
  const std::string dir = korvath::testing::TestRoot() + "/toolbar_files";
  std::filesystem::create_directories(dir + "/sub.ini");
  for (const char* f : {"a.ini", "b.ini", ".h.ini", "c.txt"}) std::ofstream(dir + "/" + f) << "x";
  const std::u16string folder = platform::Utf8ToWide(dir);
  CXTPControlComboBox c;
  TCHAR selected[MAX_PATH] = u"old";
  EXPECT_EQ(GfxXTPComboBoxFillFiles(folder.c_str(), u"*.ini", &c, u"(none)", 0, u"b.ini", selected, TRUE), 2);
  EXPECT_EQ(c.GetCount(), 3);
  EXPECT_EQ(std::u16string(selected), u"b.ini");
  EXPECT_EQ(c.GetLBText(c.GetCurSel()), u"b.ini");
  EXPECT_EQ(GfxXTPComboBoxFillFiles((folder + u"/").c_str(), u"*.ini", &c, nullptr, 0, nullptr, selected, FALSE), 3);
  EXPECT_EQ(GfxXTPComboBoxFillFiles(u"", u"*.ini", &c, u"first", 0, nullptr, selected, FALSE), 0);
  EXPECT_EQ(c.GetCount(), 1);
  EXPECT_EQ(GfxXTPComboBoxFillFiles(folder.c_str(), nullptr, &c, nullptr, 0, nullptr, selected, FALSE), 0);
  EXPECT_EQ(GfxXTPComboBoxFillFiles(folder.c_str(), u"*.ini", nullptr, nullptr, 0, nullptr, selected, FALSE), 0);
}

TEST(ToolbarHelpersTest, OutlookBar) {
  platform::ui::EnsureApplication();
  static const platform::StringResource kStrings[] = {{61001, u"Sales"}, {61002, u"Stock"}, {61011, u"Orders"},
                                                      {61012, u"Returns"}};
  static platform::StringTableRegistration strings(kStrings, 4);
  GfxRegisterCustomWndClass(u"KvOutlookTestClass", nullptr, 0, nullptr);
  CWnd parent, notify;
  ASSERT_TRUE(parent.CreateEx(0, u"KvOutlookTestClass", u"p", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
  ASSERT_TRUE(notify.CreateEx(0, u"KvOutlookTestClass", u"n", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  const FOLDER_ITEM_DEF_s sales[] = {{501, 61011, 130}, {502, 61012, 131}};
  const FOLDER_DEF_s folders[] = {{61001, 2, sales}, {61002, 0, nullptr}};
  const RECT rect{0, 0, 150, 280};
  for (int expand : {1, 2, -1}) {
    CXTPTaskPanel panel;
    ASSERT_EQ(GfxOutlookBarCreate(&panel, &parent, &notify, &rect, 77, folders, 2, expand, 3, 4), 1);
    EXPECT_TRUE(panel.GetSafeHwnd() && (panel.GetStyle() & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(panel.GetDlgCtrlID(), 77);
    EXPECT_EQ(panel.m_hNotifyWnd, notify.GetSafeHwnd());
    EXPECT_EQ(panel.m_nLayout1 * 10 + panel.m_nLayout2, 34);
    EXPECT_EQ(panel.GetBehaviour(), xtpTaskPanelBehaviourList);
    EXPECT_TRUE(panel.IsAllowDrag());
    ASSERT_EQ(panel.GetGroupCount(), 2);
    CXTPTaskPanelGroup* g = panel.GetAt(0);
    EXPECT_EQ(g->GetID(), 61001);
    EXPECT_EQ(g->GetCaption(), u"Sales");
    ASSERT_EQ(g->GetItemCount(), 2);
    EXPECT_EQ(g->GetItem(1)->GetID(), 61012);
    EXPECT_EQ(g->GetItem(1)->GetIconIndex(), 502);
    EXPECT_EQ(g->GetItem(1)->GetCaption(), u"Returns");
    EXPECT_EQ(panel.GetAt(1)->GetItemCount(), 0);
    EXPECT_EQ(panel.GetAt(1)->IsExpanded(), expand == 1);
    EXPECT_FALSE(g->IsExpanded());
  }
  CXTPTaskPanel bad;
  EXPECT_EQ(GfxOutlookBarCreate(nullptr, &parent, &notify, &rect, 77, folders, 2, 0, 0, 0), 0);
  EXPECT_EQ(GfxOutlookBarCreate(&bad, &parent, &notify, nullptr, 77, folders, 2, 0, 0, 0), 0);
}

// A window that records the task panel's notifications.
class PanelOwner : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> notes;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_TASKPANEL_NOTIFY && wParam != XTP_TPN_FOCUSEDITEMCHANGED) notes.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The bytes of a 16 x 16 PNG of one colour (an icon resource as a plug-in has it).
std::string SolidPng(COLORREF colour, const char* name) {
  HBITMAP bmp = platform::ui::CreateBitmap32(16, 16, colour, 255);
  const std::string path = korvath::testing::TestRoot() + "/" + name;
  platform::ui::SaveBitmapPngUtf8(bmp, path.c_str());
  DeleteObject(bmp);
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ToolbarHelpersTest, OutlookBarPaintsItsItemsAndReportsClicks) {
  platform::ui::EnsureApplication();
  constexpr COLORREF kRed = RGB(210, 0, 0), kBlue = RGB(0, 0, 210);
  const std::string red = SolidPng(kRed, "red.png"), blue = SolidPng(kBlue, "blue.png");
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, RT_GROUP_ICON, MAKEINTRESOURCE(61130), red.data(),
                                         static_cast<DWORD>(red.size())));
  ASSERT_TRUE(platform::RegisterResource(program, RT_GROUP_ICON, MAKEINTRESOURCE(61131), blue.data(),
                                         static_cast<DWORD>(blue.size())));
  static const platform::StringResource kStrings[] = {{61101, u"Sales"}, {61111, u"Orders"}, {61112, u"Returns"}};
  static platform::StringTableRegistration strings(kStrings, 3);
  CWnd parent;
  PanelOwner notify;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
  ASSERT_TRUE(notify.CreateEx(0, AfxRegisterWndClass(0), u"n", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  const FOLDER_ITEM_DEF_s sales[] = {{601, 61111, 61130}, {602, 61112, 61131}};
  const FOLDER_DEF_s folders[] = {{61101, 2, sales}};
  const RECT rect{0, 0, 120, 280};
  CXTPTaskPanel panel;
  ASSERT_EQ(GfxOutlookBarCreate(&panel, &parent, &notify, &rect, 9999, folders, 1, 0, 0, 0), 1);
  CXTPTaskPanelGroupItem* orders = panel.FindItem(61111);
  CXTPTaskPanelGroupItem* returns = panel.FindItem(61112);
  ASSERT_TRUE(orders && returns);
  EXPECT_TRUE(panel.GetImageManager()->Lookup(601) && panel.GetImageManager()->Lookup(602));

  // Painted: the caption bar, and each item's icon from its resource.
  const QImage shot = korvath::testing::GrabImage(panel.GetSafeHwnd());
  const CRect caption = panel.GetAt(0)->GetItemRect();
  EXPECT_EQ(korvath::testing::ColourAt(shot, caption.left + 2, caption.top + 2), panel.GetColors().captionBack);
  const CRect o = orders->GetItemRect(), r = returns->GetItemRect();
  EXPECT_EQ(korvath::testing::ColourAt(shot, o.left + 12, (o.top + o.bottom) / 2), kRed);
  EXPECT_EQ(korvath::testing::ColourAt(shot, r.left + 12, (r.top + r.bottom) / 2), kBlue);

  // Clicks arrive at the notify window as XTPWM_TASKPANEL_NOTIFY: 1 with the item, 2 for the right button.
  QWidget* w = platform::ui::WidgetOf(panel.GetSafeHwnd());
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  QTest::mouseClick(w, Qt::RightButton, {}, QPoint((o.left + o.right) / 2, (o.top + o.bottom) / 2));
  platform::ui::PumpMessages();
  using Note = std::pair<WPARAM, LPARAM>;
  EXPECT_EQ(notify.notes, (std::vector<Note>{{1, reinterpret_cast<LPARAM>(returns)}, {2, reinterpret_cast<LPARAM>(orders)}}));
  EXPECT_EQ(XTPWM_TASKPANEL_NOTIFY, 10220);
  panel.DestroyWindow();
  platform::UnregisterResource(program, RT_GROUP_ICON, MAKEINTRESOURCE(61130));
  platform::UnregisterResource(program, RT_GROUP_ICON, MAKEINTRESOURCE(61131));
}

}  // namespace
