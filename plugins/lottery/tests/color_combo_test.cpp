// The colour picker combo: the named colour table, selection by value and by
// name, removal, data exchange and the drawn items (offscreen).
#include "color_combo.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <set>

#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_qt.h"
#include "window_shot.h"

using namespace murvane;

namespace {

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

TEST(NamedColours, TheHtmlColoursInAlphabeticalOrder) {
  ASSERT_EQ(kNamedColours.size(), 140u);
  EXPECT_EQ(std::u16string(kNamedColours.front().name), u"AliceBlue");
  EXPECT_EQ(kNamedColours.front().colour, 0x00FFF8F0u);
  EXPECT_EQ(std::u16string(kNamedColours.back().name), u"YellowGreen");
  EXPECT_EQ(kNamedColours.back().colour, 0x0032CD9Au);
  std::set<std::u16string> names;
  int grey = 0;
  for (std::size_t i = 0; i < kNamedColours.size(); ++i) {
    const std::u16string name = kNamedColours[i].name;
    EXPECT_LE(name.size(), 31u);
    EXPECT_TRUE(names.insert(Lower(name)).second) << "twice: " << platform::WideToUtf8(name);
    if (i > 0) {
      EXPECT_LT(Lower(kNamedColours[i - 1].name), Lower(name)) << platform::WideToUtf8(name);
    }
    if (name.find(u"Grey") != std::u16string::npos) ++grey;
    EXPECT_EQ(kNamedColours[i].colour & 0xFF000000u, 0u);
  }
  EXPECT_EQ(grey, 1) << "only LightGrey";
  // A few standard values (COLORREF is 0x00BBGGRR).
  const std::pair<const char16_t*, COLORREF> known[] = {
      {u"Crimson", RGB(0xDC, 0x14, 0x3C)}, {u"LightGrey", RGB(0xD3, 0xD3, 0xD3)}, {u"Navy", RGB(0, 0, 0x80)},
      {u"RebeccaPurple", CLR_INVALID},      {u"DarkSlateGray", RGB(0x2F, 0x4F, 0x4F)}};
  for (const auto& [name, colour] : known) {
    COLORREF found = CLR_INVALID;
    for (const NamedColour& c : kNamedColours)
      if (std::u16string(c.name) == name) found = c.colour;
    EXPECT_EQ(found, colour) << platform::WideToUtf8(name);
  }
}

// A parent window with the combo as its child 4017, drawn by the picker.
class ColourCombo : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, u"p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
    HWND combo = CreateWindowEx(0, WC_COMBOBOX, u"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                    CBS_HASSTRINGS,
                                10, 10, 200, 200, parent_.GetSafeHwnd(), reinterpret_cast<HMENU>(4017), nullptr,
                                nullptr);
    ASSERT_TRUE(picker_.SubclassWindow(combo));
    picker_.FillColourList();
  }
  void TearDown() override {
    picker_.UnsubclassWindow();
    parent_.DestroyWindow();
  }
  CWnd parent_;
  CColorPickerCB picker_;
};

TEST_F(ColourCombo, SelectionByValueAndByName) {
  EXPECT_EQ(picker_.GetCount(), 140);
  EXPECT_EQ(picker_.GetSelColour(), 0u) << "nothing selected: black";
  EXPECT_EQ(std::u16string(picker_.GetSelColourName()), u"");
  EXPECT_GE(picker_.SelectColour(0x00FFFF00), 0);
  EXPECT_EQ(std::u16string(picker_.GetSelColourName()), u"Aqua") << "the first of Aqua and Cyan";
  EXPECT_GE(picker_.SelectColourByName(u"aliceblue"), 0);
  EXPECT_EQ(std::u16string(picker_.GetSelColourName()), u"AliceBlue");
  EXPECT_EQ(picker_.GetSelColour(), 0x00FFF8F0u);
  EXPECT_EQ(picker_.SelectColourByName(u"NoSuchColour"), CB_ERR);
  EXPECT_EQ(picker_.GetSelColour(), 0u);

  EXPECT_TRUE(picker_.RemoveColour(0x00FFFF00));
  EXPECT_GE(picker_.SelectColour(0x00FFFF00), 0);
  EXPECT_EQ(std::u16string(picker_.GetSelColourName()), u"Cyan") << "Aqua is gone";
  EXPECT_TRUE(picker_.RemoveColourByName(u"CYAN"));
  EXPECT_FALSE(picker_.RemoveColour(0x00FFFF00));
  EXPECT_FALSE(picker_.RemoveColourByName(u"cyan"));
  EXPECT_EQ(picker_.GetCount(), 138);
  EXPECT_EQ(picker_.AddColourItem(u"Mine", 0x00123456), 138);
  EXPECT_EQ(picker_.GetItemData(138), 0x00123456u);
}

TEST_F(ColourCombo, DataExchangeOfTheValueAndTheName) {
  COLORREF colour = RGB(0xDC, 0x14, 0x3C);
  CDataExchange load(&parent_, FALSE);
  CColorPickerCB::ExchangeColour(&load, 4017, colour);
  EXPECT_EQ(std::u16string(picker_.GetSelColourName()), u"Crimson");
  std::u16string name = u"navy";
  CColorPickerCB::ExchangeColourName(&load, 4017, name);
  EXPECT_EQ(picker_.GetSelColour(), RGB(0, 0, 0x80));
  CDataExchange save(&parent_, TRUE);
  colour = 0;
  name.clear();
  CColorPickerCB::ExchangeColour(&save, 4017, colour);
  CColorPickerCB::ExchangeColourName(&save, 4017, name);
  EXPECT_EQ(colour, RGB(0, 0, 0x80));
  EXPECT_EQ(name, u"Navy");
}

TEST_F(ColourCombo, ItemsAreDrawnAsASwatchAndTheName) {
  picker_.SelectColourByName(u"Red");
  // The selection field: background, a swatch in the colour's value framed in black, then the name.
  const QImage shot = korvath::testing::GrabImage(parent_.GetSafeHwnd());
  ASSERT_FALSE(shot.isNull());
  auto* box = qobject_cast<QComboBox*>(platform::ui::WidgetOf(picker_.GetSafeHwnd()));
  ASSERT_NE(box, nullptr);
  int reds = 0, blacks = 0;
  for (int x = 10; x < 10 + 200 / 4; ++x)
    for (int y = 12; y < 30; ++y) {
      const COLORREF c = korvath::testing::ColourAt(shot, x, y);
      if (c == RGB(255, 0, 0)) ++reds;
      if (c == RGB(0, 0, 0)) ++blacks;
    }
  EXPECT_GT(reds, 40) << "the swatch";
  EXPECT_GT(blacks, 10) << "its frame";

  // A list item: the swatch of that item's colour in the left quarter, the name's ink right of it.
  picker_.SetCurSel(0);
  SendMessage(picker_.GetSafeHwnd(), CB_SHOWDROPDOWN, TRUE, 0);
  const QImage list = box->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  SendMessage(picker_.GetSafeHwnd(), CB_SHOWDROPDOWN, FALSE, 0);
  const QRect first = box->view()->visualRect(box->model()->index(0, 0));
  ASSERT_TRUE(first.isValid());
  const QRgb swatch = list.pixel(first.left() + first.width() / 8, first.center().y());
  EXPECT_EQ(RGB(qRed(swatch), qGreen(swatch), qBlue(swatch)), 0x00FFF8F0u) << "AliceBlue's swatch";
  const QRgb frame = list.pixel(first.left() + 2, first.center().y());
  EXPECT_EQ(RGB(qRed(frame), qGreen(frame), qBlue(frame)), 0u) << "framed in black";
  int ink = 0;
  const QRgb back = list.pixel(first.right() - 2, first.center().y());
  for (int x = first.left() + first.width() / 4 + 2; x < first.right() - 2; ++x)
    for (int y = first.top(); y <= first.bottom(); ++y)
      if (list.pixel(x, y) != back) ++ink;
  EXPECT_GT(ink, 20) << "the name is written";
}

}  // namespace
