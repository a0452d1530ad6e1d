// Owner-drawn combo boxes: the parent (or the control's own class, by
// reflection) draws every list item and the selection field, and answers the
// item height.
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>

#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "ui_fixture.h"
#include "window_shot.h"

namespace {

using ComboOwnerDrawTest = uitest::UiTest;
using korvath::testing::PixelOf;

// Paints each item in the colour of its item data and records what it was asked.
struct DrawLog {
  // Copies made during the message. Their rectangles, indexes and states can be read later, but
  // the hDC in them is meant for use only while the message is handled.
  std::vector<DRAWITEMSTRUCT> draws;
  int measures = 0;
};

// Fills the whole item rectangle, so a sample at its centre identifies the item by its colour.
void PaintItem(const DRAWITEMSTRUCT* dis) {
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(dis->itemData));
  FillRect(dis->hDC, &dis->rcItem, brush);
  DeleteObject(brush);
}

struct Parent {
  // Points to a local of the running test, or is null when nothing is recorded. Each test that
  // sets it clears it before the local goes out of scope.
  static inline DrawLog* log = nullptr;
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
      case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
        if (log) log->draws.push_back(*dis);
        PaintItem(dis);
        return TRUE;
      }
      case WM_MEASUREITEM: {
        if (log) ++log->measures;
        // The test looks for this height again in the list's item rectangles and in
        // CB_GETITEMHEIGHT.
        reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 21;
        return TRUE;
      }
      default: return DefWindowProc(h, m, w, l);
    }
  }
  static LPCTSTR Class() {
    static bool done = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = u"KvComboParent";
      wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
      return RegisterClass(&wc) != 0;
    }();
    (void)done;
    return u"KvComboParent";
  }
};

constexpr COLORREF kRed = RGB(220, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 200);

// Builds a drop-down list of three items whose item data is the colour to paint. `style` adds the
// owner-draw bits, and 4017 is the control id that the draw requests must carry.
HWND MakeCombo(HWND parent, DWORD style) {
  HWND combo = CreateWindowEx(0, WC_COMBOBOX, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | style, 10, 10, 150, 200,
                              parent, reinterpret_cast<HMENU>(4017), nullptr, nullptr);
  const std::pair<const char16_t*, COLORREF> items[] = {{u"Red", kRed}, {u"Green", kGreen}, {u"Blue", kBlue}};
  for (const auto& [name, colour] : items) {
    // The data is attached through the index the combo returns, so name and colour stay paired
    // wherever the item was inserted.
    const int i = static_cast<int>(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name)));
    SendMessage(combo, CB_SETITEMDATA, i, static_cast<LPARAM>(colour));
  }
  return combo;
}

TEST_F(ComboOwnerDrawTest, TheParentDrawsTheSelectionFieldAndEveryListItem) {
  DrawLog log;
  Parent::log = &log;
  HWND top = CreateWindowEx(0, Parent::Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 250, nullptr, nullptr,
                            nullptr, nullptr);
  HWND combo = MakeCombo(top, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  ASSERT_NE(combo, nullptr);

  // Nothing selected: the field is drawn for item -1 with the edit state.
  PixelOf(top, 0, 0);
  // The pixel read above is thrown away; reading it forces the paint that fills the log.
  ASSERT_FALSE(log.draws.empty());
  EXPECT_EQ(log.draws.back().itemID, static_cast<UINT>(-1));
  EXPECT_TRUE(log.draws.back().itemState & ODS_COMBOBOXEDIT);
  EXPECT_EQ(log.draws.back().CtlType, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(log.draws.back().CtlID, 4017u);

  SendMessage(combo, CB_SETCURSEL, 1, 0);
  // Dropped after the selection change, so the entries below come from paints that already show
  // item 1.
  log.draws.clear();
  RECT field{};
  // Two paints are needed: the first grab only logs where the field is, and PixelOf then samples
  // its centre. A field of {3, 3, 127, 21} would give (10 + 65, 10 + 12) = (75, 22).
  const COLORREF shown = [&] {
    HBITMAP shot = platform::ui::GrabWindow(top);
    DeleteObject(shot);
    for (const DRAWITEMSTRUCT& d : log.draws)
      if (d.itemState & ODS_COMBOBOXEDIT) field = d.rcItem;
    // The field rectangle is in the combo's coordinates; the combo sits at (10, 10).
    return PixelOf(top, 10 + (field.left + field.right) / 2, 10 + (field.top + field.bottom) / 2);
  }();
  ASSERT_FALSE(log.draws.empty());
  EXPECT_EQ(log.draws.back().itemID, 1u);
  EXPECT_EQ(log.draws.back().itemData, static_cast<ULONG_PTR>(kGreen));
  EXPECT_EQ(shown, kGreen) << "the owner's drawing shows in the field";

  // The list: each item asked with its index and data, at the height the parent answered.
  auto* box = qobject_cast<QComboBox*>(platform::ui::WidgetOf(combo));
  ASSERT_NE(box, nullptr);
  log.draws.clear();
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // Taken while the list is open. The item rectangles below serve directly as positions in this
  // image, without the (10, 10) offset the field needed.
  const QImage list = box->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
  std::vector<UINT> listed;
  // The field may be repainted while the list is open, so its entries are skipped.
  for (const DRAWITEMSTRUCT& d : log.draws)
    if (!(d.itemState & ODS_COMBOBOXEDIT)) {
      listed.push_back(d.itemID);
      EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 21) << "item " << d.itemID;
      const QRgb px = list.pixel((d.rcItem.left + d.rcItem.right) / 2, (d.rcItem.top + d.rcItem.bottom) / 2);
      // Qt keeps red in the high colour byte and COLORREF in the low one, so the value is rebuilt
      // from its channels: kRed is 0xFFDC0000 as a QRgb but 0x0000DC as a COLORREF.
      EXPECT_EQ(RGB(qRed(px), qGreen(px), qBlue(px)), static_cast<COLORREF>(d.itemData)) << "item " << d.itemID;
    }
  // An item may be drawn more than once and in any order; draws of 0, 1, 2, 1 reduce to 0, 1, 2.
  std::sort(listed.begin(), listed.end());
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  EXPECT_EQ(listed, (std::vector<UINT>{0, 1, 2}));
  EXPECT_GE(log.measures, 1);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 21);

  // The window goes first, while the log is still alive to take any late message.
  DestroyWindow(top);
  Parent::log = nullptr;
}

// A CComboBox subclass draws its own items: the parent's WM_DRAWITEM reaches DrawItem.
class OwnCombo : public CComboBox {
 public:
  int draws = 0;
  int measures = 0;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    PaintItem(dis);
  }
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    ++measures;
    mis->itemHeight = 17;
  }
};

class OwnerFrame : public CWnd {
 public:
  int parentDraws = 0;
  // Counts without calling the base class, so a nonzero value means a draw request got past the
  // combo to the frame's own handler.
  void OnDrawItem(int, LPDRAWITEMSTRUCT) override { ++parentDraws; }
};

TEST_F(ComboOwnerDrawTest, ASubclassedComboDrawsItsOwnItems) {
  OwnerFrame frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 250), nullptr, 0));
  HWND combo = MakeCombo(frame.GetSafeHwnd(), CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  OwnCombo own;
  // The combo already exists with its items when the object is attached, so its drawing and
  // measuring must reach an object that came later.
  ASSERT_TRUE(own.SubclassWindow(combo));
  own.SetCurSel(2);
  PixelOf(frame.GetSafeHwnd(), 0, 0);
  EXPECT_GE(own.draws, 1);
  EXPECT_EQ(frame.parentDraws, 0);
  EXPECT_EQ(own.GetItemHeight(0), 17);
  // Exactly one request, although the combo was painted and its height queried: the answer is kept
  // rather than asked for again.
  EXPECT_EQ(own.measures, 1);
  // Detached before the frame destroys the combo, so `own` no longer refers to that window when it
  // goes.
  own.UnsubclassWindow();
  frame.DestroyWindow();
}

// Without the owner-draw style the combo paints its own texts and asks nobody.
TEST_F(ComboOwnerDrawTest, APlainComboSendsNoDrawItem) {
  DrawLog log;
  Parent::log = &log;
  HWND top = CreateWindowEx(0, Parent::Class(), u"p", WS_POPUP | WS_VISIBLE, 0, 0, 300, 250, nullptr, nullptr,
                            nullptr, nullptr);
  HWND combo = MakeCombo(top, 0);
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  // Forces a paint with an item selected; without one, an empty log would prove nothing.
  PixelOf(top, 0, 0);
  EXPECT_TRUE(log.draws.empty());
  EXPECT_EQ(log.measures, 0);
  DestroyWindow(top);
  Parent::log = nullptr;
}

}  // namespace
