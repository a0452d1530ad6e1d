// CWnd::PreCreateWindow and CWnd::PreSubclassWindow: when they run and what
// they may change.
#include <vector>

#include "platform/ui/ctrls.h"
#include "ui_fixture.h"

namespace {

// Checks when a button's creation hooks run and that their changes take effect. Each override of
// Hooked appends its number to calls, so one vector comparison proves both which hooks ran and in
// what order. Create gives 1, 2, 3, while attaching to an existing window gives 2 alone.
class Hooked : public CButton {
 public:
  std::vector<int> calls;  // 1 PreCreateWindow, 2 PreSubclassWindow, 3 WM_CREATE
  BOOL refuse = FALSE;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    calls.push_back(1);
    cs.style |= WS_GROUP;
    cs.x = 7;
    // Returning FALSE makes Create fail before there is a window, so 2 and 3 are never recorded.
    return !refuse;
  }
  void PreSubclassWindow() override {
    calls.push_back(2);
    EXPECT_TRUE(IsWindow(m_hWnd));
    ModifyStyle(0, BS_OWNERDRAW);
  }
  int OnCreate(LPCREATESTRUCT cs) override {
    calls.push_back(3);
    return CButton::OnCreate(cs);
  }
};

using SubclassHooksTest = uitest::UiTest;

TEST_F(SubclassHooksTest, CreationRunsBothHooksBeforeWmCreate) {
  HWND top = TopLevel();
  Hooked b;
  ASSERT_TRUE(b.Create(u"x", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 30, 20), CWnd::FromHandle(top), 4));
  EXPECT_EQ(b.calls, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(b.GetStyle() & WS_GROUP);
  // BS_PUSHBUTTON is 0, so adding the owner-draw bits yields exactly that button type.
  EXPECT_EQ(b.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  CRect r;
  b.GetWindowRect(&r);
  CPoint p(r.left, r.top);
  ::ScreenToClient(top, &p);
  // The hook's x wins over the left edge of 0 passed to Create.
  EXPECT_EQ(p.x, 7);

  Hooked refused;
  refused.refuse = TRUE;
  EXPECT_FALSE(refused.Create(u"x", WS_CHILD, CRect(0, 0, 30, 20), CWnd::FromHandle(top), 5));
  EXPECT_FALSE(refused.m_hWnd);
  EXPECT_EQ(refused.calls, (std::vector<int>{1}));
}

TEST_F(SubclassHooksTest, SubclassingATemplateControlRunsPreSubclassWindow) {
  HWND top = TopLevel();
  HWND h = CreateWindowEx(0, WC_BUTTON, u"ok", WS_CHILD | BS_PUSHBUTTON, 0, 0, 30, 20, top,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(9)), nullptr, nullptr);
  Hooked b;
  ASSERT_TRUE(b.SubclassDlgItem(9, CWnd::FromHandle(top)));
  EXPECT_EQ(b.calls, (std::vector<int>{2}));
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  // Detaches the object before it goes out of scope; the window itself goes with its parent in
  // TearDown.
  b.UnsubclassWindow();
}

}  // namespace
