#pragma once
// What the property-grid tests on the real grid window share: a popup owner
// window with a grid window filling it, made before and destroyed after each
// test; an owner counting the grid's value-changed notifications; the text of
// a CString; the probe of a multi-number item and its bound record, and the
// rows of edited texts; typing into an item's in-place editor; the
// "caption=value " list of an item's child rows; waiting on a condition while
// events run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace propgrid_test {

inline std::u16string Str(const CString& s) { return std::u16string(s.GetString()); }

// Runs events until `done()` holds or `timeoutMs` pass; the last `done()`.
template <class F>
bool WaitFor(F done, int timeoutMs = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// One item of a family over a bound record, seen as four doubles (a record of
// fewer numbers leaves the rest 0): the item, its record, the bound record.
struct Probe {
  std::shared_ptr<CXTPPropertyGridItem> item;
  std::function<std::array<double, 4>()> value;
  std::function<std::array<double, 4>()> bound;
};

// A text typed into a multi-number item of `family`, the four numbers it
// gives and the value text shown.
struct ParseRow {
  const char* family;
  const char16_t* typed;
  std::array<double, 4> value;
  const char16_t* text;
};

// "caption=value " for each child row of `item`.
inline std::u16string ChildRows(CXTPPropertyGridItem* item) {
  std::u16string s;
  for (int i = 0; i < item->GetChilds()->GetCount(); ++i) {
    CXTPPropertyGridItem* c = item->GetChilds()->GetAt(i);
    s += Str(c->GetCaption()) + u"=" + Str(c->GetValue()) + u" ";
  }
  return s;
}

// The owner: counts the grid's value-changed notifications.
class CountingOwner : public CWnd {
 public:
  int changes = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == XTPWM_PROPERTYGRID_NOTIFY && wParam == XTP_PGN_ITEMVALUE_CHANGED) ++changes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The owner (of class Owner) and its grid (id 1001), both width x height,
// with a top-level category when a caption is given.
// A fixture deriving from this one starts its SetUp with
// ASSERT_NO_FATAL_FAILURE(PropGridWindow::SetUp()) and ends its TearDown
// with PropGridWindow::TearDown().
template <class Owner = CountingOwner>
class PropGridWindow : public ::testing::Test {
 protected:
  PropGridWindow(int width, int height, const TCHAR* categoryCaption = nullptr,
                 DWORD ownerStyle = WS_POPUP | WS_VISIBLE)
      : m_width(width), m_height(height), m_categoryCaption(categoryCaption), m_ownerStyle(ownerStyle) {}

  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", m_ownerStyle, 0, 0, m_width, m_height, nullptr,
                               nullptr));
    ASSERT_TRUE(grid.Create(CRect(0, 0, m_width, m_height), &owner, 1001));
    if (m_categoryCaption) category = grid.AddCategory(m_categoryCaption);
    view = platform::ui::WidgetOf(grid.GetGridView().m_hWnd);
  }
  void TearDown() override {
    grid.DestroyWindow();
    owner.DestroyWindow();
    platform::ui::PumpMessages();
  }
  // Selects `item`, opens its in-place editor with Enter (its text selected),
  // types `typed` (after Ctrl+A when `selectAll`) and presses Enter.
  void TypeInPlace(CXTPPropertyGridItem* item, const char* typed, bool selectAll = false) {
    item->Select();
    grid.GetGridView().SetFocus();
    ::SendMessage(grid.GetGridView().m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(grid.GetGridView().IsEditing());
    QWidget* edit = platform::ui::WidgetOf(grid.GetGridView().GetInplaceEdit().GetSafeHwnd());
    ASSERT_NE(edit, nullptr);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
    if (selectAll) QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(target, QString::fromLatin1(typed));
    QTest::keyClick(target, Qt::Key_Return);
    QApplication::processEvents();
  }
  // Makes the owner the active window, so that the grid takes the keys typed.
  void Activate() {
    QWidget* top = platform::ui::WidgetOf(owner.GetSafeHwnd());
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }

  Owner owner;
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* category = nullptr;
  QWidget* view = nullptr;  // the grid's painted view

 private:
  int m_width;
  int m_height;
  const TCHAR* m_categoryCaption;
  DWORD m_ownerStyle;
};

}  // namespace propgrid_test
