/*
 * Tests a modal input box by operating it from inside its own message loop. InputBox and
 * InputBoxEx block until the box closes, so a test first queues a callback with WhenShown and then
 * makes the call; in the reverse order nothing would type or close the box. The callback finds the
 * box by its title, works its controls through Qt and ends it with Return, a button or WM_COMMAND.
 * What it observes goes into locals captured by reference, which outlive the blocking call and are
 * checked after it.
 */
#include "msg_input_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/base/lasterror.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

// Runs `drive` on the shown box (found by its title) once the modal loop runs.
void WhenShown(const QString& title, std::function<void(HWND)> drive) {
  // A zero timer fires once events are processed, which here is inside the box's modal loop. Title
  // and callback are captured by value because WhenShown has returned by then.
  QTimer::singleShot(0, [title, drive] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) return drive(platform::ui::WindowOf(w));
    ADD_FAILURE() << "no box titled " << title.toStdString();
  });
}

// Goes from control id to window to Qt widget; the cast gives null if the widget is not a
// single-line edit.
QLineEdit* LineEdit(HWND dlg) {
  return qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT)));
}

class MsgInputBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
};

TEST_F(MsgInputBoxTest, OkGivesTheTypedTextCutToTheBuffer) {
  struct Row {
    // `size` counts the terminator: 4 holds all of "abc", 3 leaves "ab", and 1 has room for the
    // terminator alone.
    DWORD size;
    std::u16string expected;
  } rows[] = {{4, u"abc"}, {3, u"ab"}, {1, u""}};
  for (const auto& r : rows) {
    TCHAR buffer[8] = u"";
    bool promptShown = false, multiHidden = false;
    int below = 0;
    WhenShown("Name", [&](HWND dlg) {
      RECT box{}, field{};
      GetWindowRect(dlg, &box);
      GetWindowRect(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT), &field);
      below = box.bottom - field.bottom;  // the box ends 15 pixels below the field
      TCHAR prompt[32] = {};
      GetDlgItemText(dlg, CMsgInputBox::IDC_PROMPT, prompt, 32);
      promptShown = std::u16string(prompt) == u"Your name?";
      multiHidden = !IsWindowVisible(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT_MULTI));
      QLineEdit* edit = LineEdit(dlg);
      ASSERT_NE(edit, nullptr);
      QTest::keyClicks(edit, "abc");
      QTest::keyClick(edit, Qt::Key_Return);
    });
    // The last argument picks the kind of field: 0 is one plain line here, and the tests below use
    // 1 for several lines, 2 for digits and 3 for a password.
    EXPECT_EQ(CMsgInputBox::InputBox(nullptr, u"Name", u"Your name?", buffer, r.size, 0), IDOK);
    EXPECT_EQ(std::u16string(buffer), r.expected) << r.size;
    EXPECT_TRUE(promptShown);
    EXPECT_TRUE(multiHidden);
    EXPECT_EQ(below, 15);
  }
}

TEST_F(MsgInputBoxTest, CancelKeepsWhatTheFieldHeld) {
  TCHAR buffer[16] = u"kim";
  WhenShown("Edit", [](HWND dlg) {
    QLineEdit* edit = LineEdit(dlg);
    EXPECT_EQ(edit->text(), u"kim"_qs);
    // Puts the cursor behind "kim" without selecting it, so that the typed letters are appended
    // and do not replace the text.
    edit->end(false);
    QTest::keyClicks(edit, "ba");
    auto* cancel = qobject_cast<QPushButton*>(platform::ui::WidgetOf(GetDlgItem(dlg, IDCANCEL)));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), u"CANCEL"_qs);
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  EXPECT_EQ(CMsgInputBox::InputBox(nullptr, u"Edit", u"", buffer, 16, 0), IDCANCEL);
  // Cancel writes the edited text back too, so a caller can tell it from OK by the return value
  // but not by the buffer.
  EXPECT_EQ(std::u16string(buffer), u"kimba");
}

TEST_F(MsgInputBoxTest, DigitsOnlyAndPassword) {
  TCHAR buffer[16] = u"";
  bool numberStyle = false;
  WhenShown("Count", [&](HWND dlg) {
    numberStyle = (GetWindowLong(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT), GWL_STYLE) & ES_NUMBER) != 0;
    QTest::keyClicks(LineEdit(dlg), "1a2-b3");
    QTest::keyClick(LineEdit(dlg), Qt::Key_Return);
  });
  EXPECT_EQ(CMsgInputBox::InputBox(nullptr, u"Count", u"How many?", buffer, 16, 2), IDOK);
  EXPECT_TRUE(numberStyle);
  // The letters and the minus sign of "1a2-b3" are dropped as they are typed; the digits keep
  // their order.
  EXPECT_EQ(std::u16string(buffer), u"123");

  TCHAR secret[16] = u"";
  QLineEdit::EchoMode echo = QLineEdit::Normal;
  WhenShown("Secret", [&](HWND dlg) {
    echo = LineEdit(dlg)->echoMode();
    QTest::keyClicks(LineEdit(dlg), "pw1");
    QTest::keyClick(LineEdit(dlg), Qt::Key_Return);
  });
  EXPECT_EQ(CMsgInputBox::InputBox(nullptr, u"Secret", u"Password", secret, 16, 3), IDOK);
  EXPECT_EQ(echo, QLineEdit::Password);
  EXPECT_EQ(std::u16string(secret), u"pw1");
}

TEST_F(MsgInputBoxTest, SeveralLines) {
  TCHAR buffer[32] = u"one";
  bool singleHidden = false;
  WhenShown("Memo", [&](HWND dlg) {
    singleHidden = !IsWindowVisible(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT));
    auto* memo = qobject_cast<QPlainTextEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT_MULTI)));
    ASSERT_NE(memo, nullptr);
    memo->moveCursor(QTextCursor::End);
    // In this field Return starts a new line and does not close the box, so OK has to be sent as a
    // command below.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "two");
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(CMsgInputBox::InputBox(nullptr, u"Memo", u"Lines", buffer, 32, 1), IDOK);
  EXPECT_TRUE(singleHidden);
  const std::u16string text(buffer);
  // Head and second word are checked apart, which leaves open how the line break between them is
  // stored.
  EXPECT_EQ(text.substr(0, 3), u"one");
  EXPECT_NE(text.find(u"two"), std::u16string::npos);
}

TEST_F(MsgInputBoxTest, NullBufferShowsNothing) {
  // Cleared first, so that the error code read below must come from this call.
  SetLastError(0);
  EXPECT_EQ(CMsgInputBox::InputBox(nullptr, u"X", u"Y", nullptr, 10, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  WIN32INPUTBOX_PARAM p;
  TCHAR buffer[4] = u"";
  p.result = buffer;
  p.result_size = 4;
  p.template_name = 0x7777;  // no such dialog resource
  p.instance = GetModuleHandle(nullptr);
  EXPECT_EQ(CMsgInputBox::InputBoxEx(&p), 0);
}

TEST_F(MsgInputBoxTest, ResourceTemplateIsAdjustedOnACopy) {
  static const platform::ui::DialogItemTemplate items[] = {
      {WC_STATIC, u"", CMsgInputBox::IDC_PROMPT, 6, 4, 150, 20, WS_CHILD | WS_VISIBLE, 0},
      {WC_EDIT, u"", CMsgInputBox::IDC_EDIT, 6, 30, 150, 14, WS_CHILD | WS_VISIBLE | WS_BORDER, 0},
      {WC_EDIT, u"", CMsgInputBox::IDC_EDIT_MULTI, 6, 50, 150, 40, WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0},
      {WC_BUTTON, u"", IDOK, 160, 4, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0},
      {WC_BUTTON, u"", IDCANCEL, 160, 20, 50, 14, WS_CHILD | WS_VISIBLE, 0},
  };
  // Static like its items, so the address handed to RegisterResource stays valid after the test
  // returns.
  static const platform::ui::DialogTemplate tmpl = {WS_CAPTION | WS_SYSMENU, 0, 10, 10, 220, 100, u"", nullptr, 0,
                                                    items, 5};
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, RT_DIALOG, MAKEINTRESOURCE(4321), &tmpl, sizeof tmpl));
  WIN32INPUTBOX_PARAM p;
  TCHAR buffer[8] = u"r";
  p.result = buffer;
  p.result_size = 8;
  p.title = u"FromResource";
  p.template_name = 0x50000 + 4321;  // the low 16 bits name it
  p.instance = program;
  p.styles_plus = WS_THICKFRAME;
  // The mask is ANDed with the template's style and styles_plus is added: WS_SYSMENU goes,
  // WS_THICKFRAME comes. A mask therefore names the bits to keep, hence the complement.
  p.styles_mask = ~static_cast<DWORD>(WS_SYSMENU);
  p.ex_styles_plus = WS_EX_TOOLWINDOW;
  LONG style = 0, exStyle = 0;
  WhenShown("FromResource", [&](HWND dlg) {
    style = GetWindowLong(dlg, GWL_STYLE);
    exStyle = GetWindowLong(dlg, GWL_EXSTYLE);
    QTest::keyClicks(LineEdit(dlg), "es");
    QTest::keyClick(LineEdit(dlg), Qt::Key_Return);
  });
  EXPECT_EQ(CMsgInputBox::InputBoxEx(&p), IDOK);
  EXPECT_EQ(std::u16string(buffer), u"res");
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_SYSMENU);
  // Neither the template nor styles_plus has DS_CENTER; the box adds it itself.
  EXPECT_TRUE(style & DS_CENTER);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  // The registered template is as it was.
  EXPECT_EQ(tmpl.style, static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
  EXPECT_EQ(tmpl.exStyle, 0u);
  EXPECT_EQ(tmpl.x, 10);
}

}  // namespace
