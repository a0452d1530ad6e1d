// Window classes taken away: a class windows still use stays, a free one goes
// and its name may be registered again with another procedure.
#include "platform/ui/window.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class ClassUnregisterTest : public UiTest {};

LRESULT FirstProc(HWND h, UINT m, WPARAM w, LPARAM l) { return m == WM_USER ? 1 : DefWindowProc(h, m, w, l); }
LRESULT SecondProc(HWND h, UINT m, WPARAM w, LPARAM l) { return m == WM_USER ? 2 : DefWindowProc(h, m, w, l); }

TEST_F(ClassUnregisterTest, FreeClassGoesAndItsNameTakesAnotherProcedure) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &FirstProc;
  wc.lpszClassName = u"KvUnregistered";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND first = CreateWindowEx(0, u"KvUnregistered", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(first);
  EXPECT_FALSE(UnregisterClass(u"KvUnregistered", nullptr));  // still in use
  wc.lpfnWndProc = &SecondProc;
  EXPECT_EQ(RegisterClass(&wc), 0);  // the name is taken by another procedure
  DestroyWindow(first);

  EXPECT_TRUE(UnregisterClass(u"kvunregistered", nullptr));  // names without case, as registered
  WNDCLASS info{};
  EXPECT_FALSE(GetClassInfo(nullptr, u"KvUnregistered", &info));
  EXPECT_FALSE(UnregisterClass(u"KvUnregistered", nullptr));
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND second = CreateWindowEx(0, u"KvUnregistered", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessage(second, WM_USER, 0, 0), 2);
  DestroyWindow(second);
  EXPECT_TRUE(UnregisterClass(u"KvUnregistered", nullptr));
}

TEST_F(ClassUnregisterTest, SystemClassesStay) {
  EXPECT_FALSE(UnregisterClass(u"Button", nullptr));
  EXPECT_FALSE(UnregisterClass(u"", nullptr));
  EXPECT_FALSE(UnregisterClass(nullptr, nullptr));
  HWND button = CreateWindowEx(0, u"Button", u"b", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(button);
  DestroyWindow(button);
}

}  // namespace
