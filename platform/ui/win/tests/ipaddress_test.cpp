// The IP-address control: the IPM_* messages, typed octets with their field
// moves and limits, and what the parent hears (IPN_FIELDCHANGED, EN_*).
#include "platform/ui/ctrls.h"
#include "ui_fixture.h"

namespace {

using IpAddressTest = uitest::UiTest;

// A parent that notes the control's notifications; `replace` >= -1 answers
// IPN_FIELDCHANGED of field `replaceField` with that value.
struct IpParent {
  struct Field {
    int field, value;
    bool operator==(const Field&) const = default;
  };
  static inline std::vector<Field> fields;
  static inline std::vector<UINT> commands;  // EN_* codes
  static inline int replaceField = -1, replace = -2;
  static void Reset() {
    fields.clear();
    commands.clear();
    replaceField = -1;
    replace = -2;
  }
  static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_NOTIFY) {
      auto* nm = reinterpret_cast<NMIPADDRESS*>(l);
      if (nm->hdr.code == IPN_FIELDCHANGED) {
        fields.push_back({nm->iField, nm->iValue});
        if (nm->iField == replaceField && replace >= -1) nm->iValue = replace;
      }
      return 0;
    }
    if (m == WM_COMMAND && LOWORD(w) == 5) commands.push_back(HIWORD(w));
    return DefWindowProc(h, m, w, l);
  }
  static LPCTSTR Class() {
    static bool done = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = u"KvIpParent";
      return RegisterClass(&wc) != 0;
    }();
    (void)done;
    return u"KvIpParent";
  }
  static int Count(UINT code) { return static_cast<int>(std::count(commands.begin(), commands.end(), code)); }
};

struct Fixture {
  HWND top = nullptr;
  CWnd parent;
  CIPAddressCtrl ip;
  HWND other = nullptr;  // a second control to take the focus
  Fixture() {
    IpParent::Reset();
    top = CreateWindowEx(0, IpParent::Class(), u"ip", WS_POPUP | WS_VISIBLE, 0, 0, 260, 80, nullptr, nullptr, nullptr,
                         nullptr);
    parent.Attach(top);
    ip.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, RECT{10, 10, 170, 34}, &parent, 5);
    other = CreateWindowEx(0, WC_EDIT, u"", WS_CHILD | WS_VISIBLE, 180, 10, 60, 24, top, reinterpret_cast<HMENU>(6),
                           nullptr, nullptr);
    QWidget* w = platform::ui::WidgetOf(top);
    w->activateWindow();
    uitest::WaitFor([w] { return w->isActiveWindow(); }, 1000);
  }
  ~Fixture() {
    parent.Detach();
    DestroyWindow(top);
  }
  void Type(const char* keys) { QTest::keyClicks(platform::ui::WidgetOf(ip.m_hWnd), QString::fromLatin1(keys)); }
  void Key(Qt::Key key) { QTest::keyClick(platform::ui::WidgetOf(ip.m_hWnd), key); }
  DWORD Address(int* count = nullptr) {
    DWORD a = 0xDEADBEEF;
    const int n = ip.GetAddress(a);
    if (count) *count = n;
    return a;
  }
};

TEST_F(IpAddressTest, MessagesSetReadClearAndLimitTheAddress) {
  Fixture f;
  ASSERT_NE(f.ip.m_hWnd, nullptr);
  TCHAR cls[32] = {};
  GetClassName(f.ip.m_hWnd, cls, 32);
  EXPECT_EQ(std::u16string(cls), u"SysIPAddress32");
  EXPECT_TRUE(f.ip.IsBlank());
  int n = -1;
  EXPECT_EQ(f.Address(&n), 0u);
  EXPECT_EQ(n, 0);

  const LPARAM packed = MAKEIPADDRESS(192, 168, 1, 20);
  EXPECT_EQ(static_cast<DWORD>(packed), 0xC0A80114u);  // the first octet in the high byte
  EXPECT_EQ(FIRST_IPADDRESS(packed), 192u);
  EXPECT_EQ(SECOND_IPADDRESS(packed), 168u);
  EXPECT_EQ(THIRD_IPADDRESS(packed), 1u);
  EXPECT_EQ(FOURTH_IPADDRESS(packed), 20u);
  EXPECT_EQ(MAKEIPRANGE(10, 200), 0xC80A);

  f.ip.SetAddress(static_cast<DWORD>(packed));
  EXPECT_EQ(f.Address(&n), 0xC0A80114u);
  EXPECT_EQ(n, 4);
  EXPECT_FALSE(f.ip.IsBlank());
  EXPECT_EQ(f.ip.GetWindowText(), u"192.168.1.20");
  BYTE b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  EXPECT_EQ(f.ip.GetAddress(b0, b1, b2, b3), 4);
  EXPECT_EQ((std::vector<int>{b0, b1, b2, b3}), (std::vector<int>{192, 168, 1, 20}));
  f.ip.SetAddress(10, 0, 0, 1);
  EXPECT_EQ(f.Address(), 0x0A000001u);

  f.ip.ClearAddress();
  EXPECT_TRUE(f.ip.IsBlank());
  EXPECT_EQ(f.Address(&n), 0u);
  EXPECT_EQ(n, 0);

  // A range keeps the field's value inside it; a bad field or range is refused.
  EXPECT_TRUE(SendMessage(f.ip.m_hWnd, IPM_SETRANGE, 1, MAKEIPRANGE(10, 20)));
  EXPECT_FALSE(SendMessage(f.ip.m_hWnd, IPM_SETRANGE, 4, MAKEIPRANGE(0, 255)));
  EXPECT_FALSE(SendMessage(f.ip.m_hWnd, IPM_SETRANGE, 2, MAKEIPRANGE(30, 20)));
  f.ip.SetAddress(1, 5, 3, 4);
  EXPECT_EQ(f.Address(), static_cast<DWORD>(MAKEIPADDRESS(1, 10, 3, 4)));
  f.ip.SetFieldRange(1, 0, 255);

  // Text: blank parts stay blank, a count of the others comes back.
  SetWindowText(f.ip.m_hWnd, u"10..300.4");
  EXPECT_EQ(f.Address(&n), static_cast<DWORD>(MAKEIPADDRESS(10, 0, 255, 4)));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(SendMessage(f.ip.m_hWnd, IPM_GETADDRESS, 0, 0), 3);  // no buffer: the count only

  // Changes by message notify nobody.
  EXPECT_TRUE(IpParent::fields.empty());
  EXPECT_EQ(IpParent::Count(EN_CHANGE), 0);
}

TEST_F(IpAddressTest, TypedOctetsMoveOnAndAreKeptInRange) {
  Fixture f;
  f.ip.SetFieldRange(3, 0, 100);
  f.ip.SetFieldFocus(0);
  ASSERT_TRUE(uitest::WaitFor([&] { return GetFocus() == f.ip.m_hWnd; }, 1000));
  EXPECT_EQ(IpParent::Count(EN_SETFOCUS), 1);

  struct Case {
    const char* keys;
    DWORD address;
    int count;
  } cases[] = {
      {"192168", static_cast<DWORD>(MAKEIPADDRESS(192, 168, 0, 0)), 2},  // three digits move on
      {"1.", static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 0)), 3},      // so does '.'
      {"150", static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 150)), 4},  // the last field takes 3 digits
      {"9", static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 150)), 4},    // and no fourth
  };
  for (const Case& c : cases) {
    f.Type(c.keys);
    int n = 0;
    EXPECT_EQ(f.Address(&n), c.address) << c.keys;
    EXPECT_EQ(n, c.count) << c.keys;
  }
  EXPECT_GE(IpParent::Count(EN_CHANGE), 9);
  // Fields 0, 1 and 2 were left by typing, each told with its value.
  EXPECT_EQ(IpParent::fields, (std::vector<IpParent::Field>{{0, 192}, {1, 168}, {2, 1}}));

  // Leaving the control keeps the last field in its range (0-100) and tells the parent.
  SetFocus(f.other);
  ASSERT_TRUE(uitest::WaitFor([&] { return GetFocus() == f.other; }, 1000));
  EXPECT_EQ(f.Address(), static_cast<DWORD>(MAKEIPADDRESS(192, 168, 1, 100)));
  EXPECT_EQ(IpParent::fields.back(), (IpParent::Field{3, 100}));
  EXPECT_EQ(IpParent::Count(EN_KILLFOCUS), 1);

  // A value above 255 becomes 255 when the field is left; the parent may answer with another value.
  f.ip.ClearAddress();
  f.ip.SetFieldFocus(0);
  ASSERT_TRUE(uitest::WaitFor([&] { return GetFocus() == f.ip.m_hWnd; }, 1000));
  IpParent::replaceField = 1;
  IpParent::replace = 42;
  f.Type("300777");
  EXPECT_EQ(f.Address(), static_cast<DWORD>(MAKEIPADDRESS(255, 42, 0, 0)));
  EXPECT_EQ(IpParent::fields.back(), (IpParent::Field{1, 255}));
}

TEST_F(IpAddressTest, BackspaceGoesBackIntoThePreviousField) {
  Fixture f;
  f.ip.SetFieldFocus(0);
  ASSERT_TRUE(uitest::WaitFor([&] { return GetFocus() == f.ip.m_hWnd; }, 1000));
  f.Type("10.2");
  EXPECT_EQ(f.Address(), static_cast<DWORD>(MAKEIPADDRESS(10, 2, 0, 0)));
  f.Key(Qt::Key_Backspace);  // deletes the 2
  f.Key(Qt::Key_Backspace);  // at the field's start: back into field 0
  f.Key(Qt::Key_Backspace);  // deletes the 0 of 10
  f.Type("7");
  int n = 0;
  EXPECT_EQ(f.Address(&n), static_cast<DWORD>(MAKEIPADDRESS(17, 0, 0, 0)));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(IpParent::fields.back(), (IpParent::Field{1, -1}));  // field 1 left blank
  // Arrow keys and '.' walk the fields; letters are refused.
  f.Key(Qt::Key_Right);
  f.Type("x5");
  EXPECT_EQ(f.Address(), static_cast<DWORD>(MAKEIPADDRESS(17, 5, 0, 0)));
  // IPM_SETFOCUS past the last field goes to the first blank one (field 2).
  SendMessage(f.ip.m_hWnd, IPM_SETFOCUS, 9, 0);
  f.Type("8");
  EXPECT_EQ(f.Address(), static_cast<DWORD>(MAKEIPADDRESS(17, 5, 8, 0)));
  f.ip.ClearAddress();
  EXPECT_TRUE(f.ip.IsBlank());
}

}  // namespace
