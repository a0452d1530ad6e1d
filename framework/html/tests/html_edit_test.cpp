// The HTML editing control on real pages: editing commands checked through
// the document's HTML, status queries, the commands the engine has no
// counterpart of, the clipboard, and saving and loading through files.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "web_engine_env.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "html_edit_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/sys/globalmem.h"
#include "msg_input_box.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString())); }
CString W(const std::string& s) { return CString(platform::Utf8ToWide(s).c_str()); }

// Opens the control's protected helpers to the tests and adds script shortcuts, so that results
// are checked in the page itself and not through the getters under test.
class Editor : public CHtmlEditCtrl2 {
 public:
  using CHtmlEditCtrl2::CopyEx;
  using CHtmlEditCtrl2::ExecCommand;
  using CHtmlEditCtrl2::QueryStatus;
  using CHtmlEditCtrl2::Script;

  // Runs a script in the page and returns its value as text. Scripts run for their effect end in
  // 1, which gives them a defined value where removeAllRanges alone would yield undefined.
  std::string Eval(const std::string& js) {
    CString out;
    EXPECT_TRUE(Script(W(js), &out)) << js;
    return U8(out);
  }
  // This is the engine's own serialisation, not the text loaded: id=t comes back as id="t", so
  // expected fragments need the quotes.
  std::string Body() { return Eval("document.body.innerHTML"); }
  // Selects the contents of the element with the id.
  void Select(const std::string& id) {
    // The old selection is removed first so that the new range is the only one. The id lands
    // inside a single-quoted script literal and must not contain a quote.
    Eval("(function(){var r=document.createRange();r.selectNodeContents(document.getElementById('" + id +
         "'));var s=getSelection();s.removeAllRanges();s.addRange(r);return 1})()");
  }
  // Collapses the range to one point. The script's collapse(true) means the start, hence the
  // inverted value for atEnd.
  void Caret(const std::string& id, bool atEnd) {
    Eval("(function(){var r=document.createRange();r.selectNodeContents(document.getElementById('" + id +
         "'));r.collapse(" + (atEnd ? "false" : "true") + ");var s=getSelection();s.removeAllRanges();"
         "s.addRange(r);return 1})()");
  }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Pages of a PDF file as pdfinfo counts them; -1 when it is no PDF.
int PdfPages(const std::string& path) {
  // The path is put in single quotes for the shell, so it must not contain one itself. Error
  // output is dropped; if the tool is missing or rejects the file, no line matches and -1 remains.
  const std::string command = "pdfinfo '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char line[512];
  int pages = -1;
  // A line that doesn't match leaves pages untouched. The loop stops at the first match, and
  // pclose below still runs.
  while (fgets(line, sizeof line, pipe))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(pipe);
  return pages;
}

// Answers the input box titled `title` once its modal loop runs: types the
// text and presses OK, or Cancel for a null text.
void AnswerInputBox(const QString& title, const char16_t* text, int triesLeft = 250) {
  // Call this before the operation that opens the box, which blocks until it is answered: the
  // timer fires inside the box's own loop. With 250 retries of 20 ms it gives up after about five
  // seconds. The text pointer is kept until then, so pass a literal.
  QTimer::singleShot(20, [title, text, triesLeft] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) {
        HWND dlg = platform::ui::WindowOf(w);
        if (text) {
          auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT)));
          if (edit) edit->setText(QString::fromUtf16(text));
        }
        // Posted rather than sent, so the timer callback returns before the box handles the button
        // and closes.
        PostMessage(dlg, WM_COMMAND, text ? IDOK : IDCANCEL, 0);
        return;
      }
    // The script calls before the box run local loops of their own: look again.
    if (triesLeft > 0) return AnswerInputBox(title, text, triesLeft - 1);
    ADD_FAILURE() << "no box titled " << title.toStdString();
  });
}

// Hosts a live editing control in a popup window. Each test starts with a loaded blank page that
// isn't in design mode yet, and mostly calls Load to replace it.
class HtmlEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir = MakeTempDir("edit");
    // The host window must exist before the control, which is created as its child.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                0));
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 640, 480), &parent, 100));
    ASSERT_TRUE(edit.Navigate(u"about:blank"));
    // Navigate doesn't wait for the page, and the commands need a document, so the load is awaited
    // here. A failed ASSERT in SetUp skips the test body.
    ASSERT_TRUE(edit.WaitForLoad(20000));
  }
  // The hooks are global and several capture a test's local variables by reference; left in place
  // they could be called after those are gone.
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetFontDialogTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    platform::web::SetPrintPreviewHook(nullptr);
  }
  // Loads a page and switches editing on.
  void Load(const std::string& html) {
    // The text goes in first and editing is switched on for it afterwards. A failed ASSERT here
    // leaves Load but not the calling test.
    ASSERT_EQ(edit.SetDocumentHTML(W(html)), S_OK);
    ASSERT_TRUE(edit.SetDesignMode(TRUE));
  }

  std::string dir;
  // Declared before the control so that it is destroyed after it: members go in reverse order, the
  // child window before its host.
  CWnd parent;
  Editor edit;
};

TEST_F(HtmlEditTest, DesignModeIsTheDocumentsState) {
  EXPECT_FALSE(edit.IsDesignMode());
  EXPECT_TRUE(edit.SetDesignMode(TRUE));
  EXPECT_TRUE(edit.IsDesignMode());
  ASSERT_EQ(edit.SetDocumentHTML(u"<p>next</p>"), S_OK);
  EXPECT_TRUE(edit.IsDesignMode());  // a new text keeps it
  EXPECT_TRUE(edit.SetDesignMode(FALSE));
  EXPECT_FALSE(edit.IsDesignMode());
  CHtmlEditCtrl2::IHTMLDocument2* doc = nullptr;
  ASSERT_EQ(edit.GetDocument(&doc), S_OK);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetControl(), &edit);
  // GetDocument handed out a reference, so the caller has to release it.
  doc->Release();
}

TEST_F(HtmlEditTest, FormattingCommandsChangeTheDocument) {
  // Colour numbers keep red in the lowest byte: 0x0000FF shows up as "#ff0000" and 0xFF0000 as
  // rgb(0, 0, 255). Colours given as text go through as they are.
  struct Case {
    const char* what;
    std::function<HRESULT(Editor&)> run;
    // A fragment to look for in the body. Where the exact markup is the engine's choice, as with
    // alignment, a single word is enough. The quote in name"x must come out as &quot; or it would
    // end the attribute.
    const char* expect;
  } cases[] = {
      {"bold", [](Editor& e) { return e.Bold(); }, "<b>hello world</b>"},
      {"italic", [](Editor& e) { return e.Italic(); }, "<i>hello world</i>"},
      {"underline", [](Editor& e) { return e.Underline(); }, "<u>hello world</u>"},
      {"strike", [](Editor& e) { return e.StrikeOut(); }, "<strike>hello world</strike>"},
      {"sub", [](Editor& e) { return e.SubScriptSelectedText(); }, "<sub>hello world</sub>"},
      {"super", [](Editor& e) { return e.SuperScriptSelectedText(); }, "<sup>hello world</sup>"},
      {"centre", [](Editor& e) { return e.JustifyCenter(); }, "center"},
      {"right", [](Editor& e) { return e.JustifyRight(); }, "right"},
      {"indent", [](Editor& e) { return e.Indent(); }, "<blockquote"},
      {"ordered list", [](Editor& e) { return e.OrderList(u"l1"); }, "<ol id=\"l1\"><li>hello world</li></ol>"},
      {"bullets", [](Editor& e) { return e.UnorderList(); }, "<ul><li>hello world</li></ul>"},
      {"link", [](Editor& e) { return e.HyperLink(u"http://example.invalid/a"); },
       "<a href=\"http://example.invalid/a\">hello world</a>"},
      {"picture", [](Editor& e) { return e.Image(u"file:///nowhere/p.png"); }, "<img src=\"file:///nowhere/p.png\">"},
      {"font face", [](Editor& e) { return e.SetFontFace(u"Arial"); }, "face=\"Arial\""},
      {"font size", [](Editor& e) { return e.SetFontSize(5); }, "size=\"5\""},
      {"fore colour number", [](Editor& e) { return e.SetForeColor(0x0000FF); }, "color=\"#ff0000\""},
      {"fore colour text", [](Editor& e) { return e.SetForeColor(u"#00ff00"); }, "color=\"#00ff00\""},
      {"back colour", [](Editor& e) { return e.SetBackColor(0xFF0000); }, "background-color: rgb(0, 0, 255)"},
      {"heading", [](Editor& e) { return e.SetBlockFormat(u"Heading 2"); }, "<h2>hello world</h2>"},
      {"text box", [](Editor& e) { return e.TextBox(u"name\"x"); }, "<input type=\"text\" id=\"name&quot;x\">"},
      {"check box", [](Editor& e) { return e.CheckBox(); }, "<input type=\"checkbox\">"},
      {"line", [](Editor& e) { return e.HorizontalLine(u"hr1"); }, "<hr id=\"hr1\">"},
      {"html paste", [](Editor& e) { return e.IE50Paste(u"<em>pasted</em>"); }, "<em>pasted</em>"},
      {"bookmark", [](Editor& e) { return e.SetBookMark(u"m1"); }, "<a name=\"m1\">hello world</a>"},
  };
  for (const Case& c : cases) {
    // A fresh page for each row; otherwise the markup of one command would remain under the next.
    Load("<p id=t>hello world</p>");
    edit.Select("t");
    EXPECT_EQ(c.run(edit), S_OK) << c.what;
    EXPECT_TRUE(Has(edit.Body(), c.expect)) << c.what << ": " << edit.Body();
  }
}

TEST_F(HtmlEditTest, CommandsOnTheirOwnPages) {
  // For commands whose effect is to take something away or that need special markup to act on.
  // Inserting a line break or paragraph replaces the selection, so "ab" must vanish there.
  struct Case {
    const char* what;
    const char* page;
    // Some rows chain two commands and report S_OK when both behave. After ClearSelection, Bold
    // has to fail, which shows that formatting needs a selection.
    std::function<HRESULT(Editor&)> run;
    const char* expect;
    // Text that must be missing afterwards. For "select all" it is the unformatted second
    // paragraph, which wasn't part of the selection made by the test.
    const char* gone;
  } cases[] = {
      {"remove format", "<p id=t><b>x</b><i>y</i></p>", [](Editor& e) { return e.RemoveFormat(); }, "xy", "<b>"},
      {"outdent", "<blockquote><p id=t>x</p></blockquote>", [](Editor& e) { return e.Outdent(); }, "x", "blockquote"},
      {"left", "<p id=t style=\"text-align: right\">x</p>", [](Editor& e) { return e.JustifyLeft(); }, "left",
       "right"},
      {"delete", "<p id=t>gone</p><p>kept</p>", [](Editor& e) { return e.Delete(); }, "kept", "gone"},
      {"line break", "<p id=t>ab</p>", [](Editor& e) { return e.LineBreakNormal(); }, "<br>", "ab"},
      {"paragraph", "<p id=t>ab</p>", [](Editor& e) { return e.Paragraph(u"p2"); }, "id=\"p2\"", "ab"},
      {"select all, then bold", "<p id=t>a</p><p>b</p>",
       [](Editor& e) { return e.SelectAll() == S_OK ? e.Bold() : E_FAIL; }, "<p><b>b</b></p>", "<p>b</p>"},
      {"clear selection, then bold", "<p id=t>a</p>",
       [](Editor& e) { return e.ClearSelection() == S_OK && e.Bold() == E_FAIL ? S_OK : E_FAIL; }, "a", "<b>"},
      {"refresh keeps the text", "<p id=t>same <b>text</b></p>", [](Editor& e) { return e.RefreshDocument(); },
       "<p id=\"t\">same <b>text</b></p>", "<i>"},
  };
  for (const Case& c : cases) {
    Load(c.page);
    edit.Select("t");
    EXPECT_EQ(c.run(edit), S_OK) << c.what;
    EXPECT_TRUE(Has(edit.Body(), c.expect)) << c.what << ": " << edit.Body();
    EXPECT_FALSE(Has(edit.Body(), c.gone)) << c.what << ": " << edit.Body();
  }
  EXPECT_TRUE(edit.IsDesignMode());  // the refresh kept the mode
}

TEST_F(HtmlEditTest, ADocumentHandleOutlivesItsControl) {
  CHtmlEditCtrl2::IHTMLDocument2* doc = nullptr;
  {
    // The inner scope ends this control's life while doc still holds a reference to its document.
    Editor other;
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 101));
    ASSERT_TRUE(other.Navigate(u"about:blank"));
    ASSERT_TRUE(other.WaitForLoad(20000));
    ASSERT_EQ(other.GetDocument(&doc), S_OK);
    EXPECT_EQ(doc->GetControl(), &other);
    // Only the editor's own command group has commands.
    static const GUID kOther = {0x12345678, 0x1, 0x2, {0, 0, 0, 0, 0, 0, 0, 1}};
    // The same command number is tried under two groups, so the differing results come from the
    // group alone.
    EXPECT_EQ(other.ExecCommand(&kOther, 2007, 0, nullptr, nullptr), E_FAIL);
    static const GUID kEditor = {0xDE4BA900, 0x59CA, 0x11CF, {0x95, 0x92, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
    EXPECT_EQ(other.ExecCommand(&kEditor, 2007, 0, nullptr, nullptr), S_OK);
  }
  // The handle stays valid after the control is destroyed and answers null instead of a dangling
  // pointer. It still has to be released.
  EXPECT_EQ(doc->GetControl(), nullptr);
  doc->Release();
}

TEST_F(HtmlEditTest, GettersReadTheSelection) {
  Load("<h3 id=h><font face=\"Courier New\" size=\"6\" color=\"#102030\">x</font></h3><p id=p>plain</p>");
  edit.Select("h");
  CString face, block;
  short size = 0;
  int color = 0;
  EXPECT_EQ(edit.GetFontFace(face), S_OK);
  EXPECT_EQ(U8(face), "Courier New");
  EXPECT_EQ(edit.GetFontSize(size), S_OK);
  EXPECT_EQ(size, 6);
  EXPECT_EQ(edit.GetForeColor(color), S_OK);
  // "#102030" has red 10, green 20 and blue 30; with red in the lowest byte that reads 0x302010.
  EXPECT_EQ(color, 0x302010);
  EXPECT_EQ(edit.GetBlockFormat(block), S_OK);
  EXPECT_EQ(U8(block), "Heading 3");
  EXPECT_EQ(edit.GetBackColor(color), S_OK);
  EXPECT_EQ(color, 0);  // transparent: left cleared
  CStringArray names;
  // The names are appended, so an entry already in the array stays first.
  names.Add(u"kept");
  EXPECT_EQ(edit.GetBlockFormatNames(names), S_OK);
  // An ASSERT, because the entries are indexed next.
  ASSERT_GT(names.GetSize(), 2);
  EXPECT_EQ(U8(names[0]), "kept");
  EXPECT_EQ(U8(names[1]), "Normal");
}

TEST_F(HtmlEditTest, StatusQueriesFollowTheSelectionAndTheMode) {
  Load("<p id=t>hello</p><p id=b><b>bold</b></p>");
  edit.Select("t");
  // The status is a sum of bits: 1 supported, 2 enabled, 4 latched. So 3 is available but off, and
  // 7 below is available and on.
  EXPECT_EQ(edit.QueryStatus(52), 3);  // supported, enabled
  EXPECT_FALSE(edit.IsBold());
  ASSERT_EQ(edit.Bold(), S_OK);
  EXPECT_EQ(edit.QueryStatus(52), 7);  // latched too
  EXPECT_TRUE(edit.IsBold());
  edit.Select("b");
  EXPECT_TRUE(edit.IsBold());
  EXPECT_FALSE(edit.IsItalic());
  ASSERT_EQ(edit.Underline(), S_OK);
  EXPECT_TRUE(edit.IsUnderline());
  // Undo takes back the underline and redo restores it, without touching the bold checked before.
  EXPECT_EQ(edit.Undo(), S_OK);
  EXPECT_FALSE(edit.IsUnderline());
  EXPECT_EQ(edit.Redo(), S_OK);
  EXPECT_TRUE(edit.IsUnderline());

  ASSERT_TRUE(edit.SetDesignMode(FALSE));  // not editable: supported, not enabled, not run
  edit.Select("t");
  // The mask leaves the latched bit out, since this text was made bold earlier. What remains is 1:
  // supported but not enabled.
  EXPECT_EQ(edit.QueryStatus(52) & 3, 1);
  EXPECT_EQ(edit.Italic(), E_FAIL);
  // The last result follows the failed command, so a caller can ask for it later.
  EXPECT_EQ(edit.GetLastResult(), E_FAIL);
  EXPECT_FALSE(Has(edit.Body(), "<i>"));
}

TEST_F(HtmlEditTest, CommandsWithoutAnEngineCounterpartReportNothingAndFail) {
  Load("<p id=t>hello</p>");
  edit.Select("t");
  // For these command numbers the status is plain 0, without even the supported bit, and the query
  // itself isn't an error.
  const LONG none[] = {2135, 2139, 2336, 2337, 6037, 2320, 2321, 2322, 2323, 2324, 2325, 2326, 2327,
                       2340, 2393, 2394, 2395, 2396, 2397, 2398, 2399, 2400, 2402, 2404, 2405, 2420, 2314};
  for (LONG c : none) EXPECT_EQ(edit.QueryStatus(c), 0) << c;
  const std::function<HRESULT(Editor&)> ops[] = {
      [](Editor& e) { return e.ShowIEOptionsDialog(); },
      [](Editor& e) { return e.ShowSource(); },
      [](Editor& e) { return e.EmptyGlyphTable(); },
      [](Editor& e) { return e.AddToGlyphTable(u"b", u"x.png", 0, 0, 0, 0, 10, 10); },
      [](Editor& e) { short z; return e.GetFrameZone(z); },
      [](Editor& e) { bool b; return e.Is1DElement(b); },
      [](Editor& e) { bool b; return e.Is2DElement(b); },
      [](Editor& e) { return e.SetAbsolutePosition(true); },
      [](Editor& e) { return e.Set2DPosition(true); },
      [](Editor& e) { return e.SetMultiSelect(true); },
      [](Editor& e) { return e.SetLiveResize(true); },
      [](Editor& e) { return e.SetAtomicSelection(true); },
      [](Editor& e) { return e.SetAutoURLDetectMode(true); },
      [](Editor& e) { return e.SetIE5PasteMode(true); },
      [](Editor& e) { return e.SetDisableEditFocusUI(true); },
      [](Editor& e) { return e.SetRespectVisInDesign(true); },
      [](Editor& e) { return e.SetOverrideCursor(true); },
      [](Editor& e) { return e.SetOverwriteMode(true); },
      [](Editor& e) { return e.SetShowMiscTags(true); },
      [](Editor& e) { return e.SetShowAllTags(true); },
      [](Editor& e) { return e.SetShowBRTags(true); },
  };
  // Compared after all the operations, to show that a failing one changes nothing in the page.
  const std::string before = edit.Body();
  for (size_t i = 0; i < std::size(ops); ++i) {
    EXPECT_EQ(ops[i](edit), E_FAIL) << i;
    EXPECT_EQ(edit.GetLastResult(), E_FAIL) << i;
  }
  EXPECT_EQ(edit.Body(), before);
  // Set to true beforehand so that the cleared result is visible. These getters succeed and report
  // false, although setting such a mode fails.
  bool on = true;
  EXPECT_EQ(edit.GetShowScriptTags(on), S_OK);
  EXPECT_FALSE(on);
  on = true;
  EXPECT_EQ(edit.GetAbsolutePosition(on), S_OK);
  EXPECT_FALSE(on);
  EXPECT_EQ(edit.AddToGlyphTable(u"b", u"x.png", 3, 0, 0, 0, 10, 10), E_INVALIDARG);
}

TEST_F(HtmlEditTest, ComposeSettingsBecomeTheEditingRootsStyle) {
  Load("<p>x</p>");
  ASSERT_EQ(edit.SetDefaultComposeSettings(u"Arial", 3, 0x000000FF, 0xFF000000, true, false, false), S_OK);
  // 0x000000FF keeps red in the low byte and gives rgb(255, 0, 0), and size 3 becomes "medium".
  // The back colour 0xFF000000 leaves no background in the style.
  EXPECT_EQ(edit.Eval("document.body.style.cssText"), "font-weight: bold; font-size: medium; color: rgb(255, 0, 0); "
                                                      "font-family: Arial;");
  // The same as the settings text itself gives.
  const std::string made = edit.Eval("document.body.style.cssText");
  // The style is emptied so that an equal result can come only from the command that follows.
  edit.Eval("document.body.style.cssText='';1");
  CHtmlEditCtrl2::VARIANT text;
  text.vt = CHtmlEditCtrl2::VT_BSTR;
  // The same settings as one text: three flags, the size, the colour as decimal red.green.blue, an
  // empty field where no back colour is set, and the face.
  text.bstrVal = u"1,0,0,3,255.0.0,,Arial";
  ASSERT_EQ(edit.ExecCommand(2318, 0, &text, nullptr), S_OK);
  EXPECT_EQ(edit.Eval("document.body.style.cssText"), made);
  ASSERT_TRUE(edit.SetDesignMode(FALSE));
  EXPECT_EQ(edit.SetDefaultComposeSettings(u"Arial"), E_FAIL);  // not editable
  ASSERT_TRUE(edit.SetDesignMode(TRUE));
  EXPECT_EQ(edit.SetCSSEditingLevel(1), S_OK);
  // This paragraph has no id, so Select can't be used and the range is made by tag.
  edit.Eval("(function(){var r=document.createRange();r.selectNodeContents(document.querySelector('p'));"
            "getSelection().removeAllRanges();getSelection().addRange(r);return 1})()");
  ASSERT_EQ(edit.Italic(), S_OK);  // formatting as a style, not as <i>
  EXPECT_TRUE(Has(edit.Body(), "font-style: italic;")) << edit.Body();
  EXPECT_FALSE(Has(edit.Body(), "<i>"));
}

TEST_F(HtmlEditTest, SaveAndLoadKeepTheWholeText) {
  // The escaped bytes are Hangul in UTF-8. Together with the doctype, the title and the &amp; they
  // show whether the parts around the body and the escapes survive.
  Load("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>\xED\x95\x9C\xEA\xB8\x80 page</title></head>"
       "<body><p id=t>\xED\x95\x9C\xEA\xB8\x80 &amp; text</p><img src=\"file:///nowhere/a.png\"></body></html>");
  // The page is edited before saving, so the file must hold the document as it is now and not the
  // text loaded.
  edit.Select("t");
  ASSERT_EQ(edit.Bold(), S_OK);
  CString first;
  ASSERT_EQ(edit.GetDocumentHTML(first), S_OK);
  EXPECT_TRUE(Has(U8(first), "<!DOCTYPE html>"));
  EXPECT_TRUE(Has(U8(first), "<b>\xED\x95\x9C\xEA\xB8\x80 &amp; text</b>")) << U8(first);
  CString title;
  EXPECT_EQ(edit.GetDocumentTitle(title), S_OK);
  EXPECT_EQ(U8(title), "\xED\x95\x9C\xEA\xB8\x80 page");

  const std::string file = dir + "/saved.htm";
  ASSERT_EQ(edit.SaveAs(W(file)), S_OK);
  // The document declares utf-8, so the file is byte for byte the UTF-8 form of GetDocumentHTML,
  // with no mark in front.
  EXPECT_EQ(ReadFile(file), U8(first));
  ASSERT_EQ(edit.NewDocument(), S_OK);
  // An empty body first, so that the text read back later can't be what was still on the page.
  EXPECT_EQ(edit.Body(), "");
  ASSERT_EQ(edit.SetDocumentHTML(W(ReadFile(file))), S_OK);
  CString second;
  ASSERT_EQ(edit.GetDocumentHTML(second), S_OK);
  // Loading the saved text and reading it again changes nothing, so repeated saving doesn't alter
  // a document.
  EXPECT_EQ(U8(second), U8(first));

  // The saved file opened as a page gives the same document.
  ASSERT_TRUE(edit.Navigate(W(file)));
  ASSERT_TRUE(edit.WaitForLoad(20000));
  CString third;
  ASSERT_EQ(edit.GetDocumentHTML(third), S_OK);
  EXPECT_EQ(U8(third), U8(first));
}

TEST_F(HtmlEditTest, BadInputFailsAndKeepsTheDocument) {
  Load("<p id=t>keep me</p>");
  CString before;
  ASSERT_EQ(edit.GetDocumentHTML(before), S_OK);
  EXPECT_EQ(edit.SetDocumentHTML(nullptr), E_POINTER);
  // The last result keeps the particular error, not a general failure.
  EXPECT_EQ(edit.GetLastResult(), E_POINTER);
  EXPECT_EQ(edit.SaveAs(W(dir + "/no/such/folder/x.htm")), E_FAIL);
  EXPECT_EQ(edit.SetBlockFormat(u"Heading 9"), E_FAIL);
  // The save dialog answers for a null path: Cancel writes nothing.
  platform::ui::SetFileDialogTestHook([](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
    EXPECT_FALSE(r.open);
    // False plays the part of Cancel; the second hook below returns true with a path and plays OK.
    return false;
  });
  EXPECT_EQ(edit.SaveAs(nullptr), E_FAIL);
  const std::string chosen = dir + "/chosen.htm";
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>& out) {
    out.push_back(platform::Utf8ToWide(chosen));
    return true;
  });
  EXPECT_EQ(edit.SaveAs(nullptr), S_OK);
  EXPECT_TRUE(Has(ReadFile(chosen), "keep me"));
  CString after;
  ASSERT_EQ(edit.GetDocumentHTML(after), S_OK);
  // Neither the failures nor the successful save altered the document.
  EXPECT_EQ(U8(after), U8(before));
}

TEST_F(HtmlEditTest, DirtyAfterAnEditUntilSaved) {
  Load("<p id=t>x</p>");
  // S_FALSE means unchanged and S_OK means changed. Loading a text and switching editing on don't
  // count as changes.
  EXPECT_EQ(edit.GetIsDirty(), S_FALSE);
  edit.Select("t");
  ASSERT_EQ(edit.Italic(), S_OK);
  EXPECT_EQ(edit.GetIsDirty(), S_OK);
  CString html;
  // Reading with FALSE leaves the changed state alone; with TRUE, as below, it counts as a save
  // and clears it.
  ASSERT_EQ(edit.GetDocumentHTML(html, FALSE), S_OK);
  EXPECT_EQ(edit.GetIsDirty(), S_OK);
  ASSERT_EQ(edit.GetDocumentHTML(html, TRUE), S_OK);
  EXPECT_EQ(edit.GetIsDirty(), S_FALSE);
}

TEST_F(HtmlEditTest, BodyPropertiesImagesAndCharset) {
  // The two image addresses differ in one capital letter, which matters for the replacement
  // further down.
  Load("<body bgcolor=\"#ffeedd\" text=\"navy\" background=\"file:///nowhere/bg.png\" style=\"margin: 3px;\">"
       "<img id=a src=\"file:///nowhere/Pic.png\"><p>words</p><img src=\"file:///nowhere/pic.png\"></body>");
  CString v;
  EXPECT_EQ(edit.GetBodyBackgroundColor(v), S_OK);
  EXPECT_EQ(U8(v), "#ffeedd");
  EXPECT_EQ(edit.GetBodyTextColor(v), S_OK);
  // Attributes come back as written: the colour name isn't turned into a number.
  EXPECT_EQ(U8(v), "navy");
  EXPECT_EQ(edit.GetBodyBackgroundImage(v), S_OK);
  EXPECT_EQ(U8(v), "file:///nowhere/bg.png");
  EXPECT_EQ(edit.SetBodyBackgroundImage(u"file:///nowhere/bg2.png"), S_OK);
  EXPECT_EQ(edit.GetBodyBackgroundImage(v), S_OK);
  EXPECT_EQ(U8(v), "file:///nowhere/bg2.png");
  EXPECT_EQ(edit.GetBodyBackgroundCSSText(v), S_OK);
  EXPECT_EQ(U8(v), "margin: 3px;");
  // TRUE gives the body's text without markup, so the images add nothing; FALSE gives the HTML
  // with the body tag.
  EXPECT_EQ(edit.GetDocumentBody(v, TRUE), S_OK);
  EXPECT_EQ(U8(v), "words");
  EXPECT_EQ(edit.GetDocumentBody(v, FALSE), S_OK);
  EXPECT_TRUE(Has(U8(v), "<body bgcolor=")) << U8(v);

  CStringArray urls;
  EXPECT_EQ(edit.GetURLsOfAllImages(urls), S_OK);
  ASSERT_EQ(urls.GetSize(), 2);
  EXPECT_EQ(U8(urls[0]), "file:///nowhere/Pic.png");
  EXPECT_EQ(U8(urls[1]), "file:///nowhere/pic.png");
  // Addresses are compared exactly, so just the second image matches.
  EXPECT_EQ(edit.ReplaceImageURL(u"file:///nowhere/pic.png", u"file:///nowhere/new.png"), S_OK);
  urls.RemoveAll();
  EXPECT_EQ(edit.GetURLsOfAllImages(urls), S_OK);
  ASSERT_EQ(urls.GetSize(), 2);
  EXPECT_EQ(U8(urls[0]), "file:///nowhere/Pic.png");  // another letter case stays
  EXPECT_EQ(U8(urls[1]), "file:///nowhere/new.png");

  EXPECT_EQ(edit.SetDocumentCharset(CString(u"euc-kr")), S_OK);
  EXPECT_EQ(edit.GetDocumentCharset(v), S_OK);
  EXPECT_EQ(U8(v), "euc-kr");
  CString html;
  ASSERT_EQ(edit.GetDocumentHTML(html), S_OK);
  // The loaded page declared no charset; setting one adds the meta tag, and SaveAs encodes by it.
  EXPECT_TRUE(Has(U8(html), "<meta charset=\"euc-kr\">"));
}

TEST_F(HtmlEditTest, CopyCutAndPasteThroughTheClipboard) {
  Load("<p id=s>one <b>two</b></p><p id=d>end</p>");
  edit.Select("s");
  ASSERT_EQ(edit.CopyEx(0), S_OK);
  // One copy puts two forms on the clipboard: plain text without tags and HTML that keeps the
  // bold.
  EXPECT_EQ(platform::ui::GetClipboardText(), u"one two");
  EXPECT_TRUE(Has(platform::ui::GetClipboardHtml(), "one <b>two</b>"));
  EXPECT_EQ(edit.Copy(), S_OK);
  EXPECT_TRUE(edit.CanPaste());
  edit.Caret("d", true);
  ASSERT_EQ(edit.Paste(), S_OK);
  // The pasted text joins the paragraph at the caret, so "end" and "one" meet with nothing between
  // them.
  EXPECT_TRUE(Has(edit.Body(), "<p id=\"d\">endone <b>two</b></p>")) << edit.Body();
  edit.Select("s");
  ASSERT_EQ(edit.Cut(), S_OK);
  // Two outcomes are accepted: the paragraph left empty, or its old beginning simply gone.
  EXPECT_TRUE(Has(edit.Body(), "<p id=\"s\"></p>") || !Has(edit.Body(), "<p id=\"s\">one")) << edit.Body();
  EXPECT_EQ(platform::ui::GetClipboardText(), u"one two");
  edit.Eval("getSelection().removeAllRanges();1");
  EXPECT_EQ(edit.CopyEx(0), E_FAIL);  // nothing selected
}

TEST_F(HtmlEditTest, CaretMovesAndHtmlIsPastedThere) {
  Load("<p id=t>abcdef</p>");
  // Starts at the front so that moving to the end has a visible effect.
  edit.Caret("t", false);
  ASSERT_EQ(edit.MoveCursorPosition(CHtmlEditCtrl2::MOVE_TO_END, 0), S_OK);
  ASSERT_EQ(edit.PasteHTMLAtCurrentSelection(u"<i>Z</i>", FALSE), S_OK);
  EXPECT_EQ(edit.Body(), "<p id=\"t\">abcdef<i>Z</i></p>");
  ASSERT_EQ(edit.MoveCursorPosition(CHtmlEditCtrl2::MOVE_TO_START, 0), S_OK);
  // Two characters on from the start puts the caret between "ab" and "cdef", where the next paste
  // lands.
  ASSERT_EQ(edit.MoveCursorPosition(CHtmlEditCtrl2::MOVE_BY_COUNT, 2), S_OK);
  ASSERT_EQ(edit.PasteHTMLAtCurrentSelection(u"<b>Y</b>", FALSE), S_OK);
  EXPECT_EQ(edit.Body(), "<p id=\"t\">ab<b>Y</b>cdef<i>Z</i></p>");
  // Moving back puts the caret before the characters pasted, whatever their markup.
  ASSERT_EQ(edit.MoveCursorPosition(CHtmlEditCtrl2::MOVE_TO_END, 0), S_OK);
  ASSERT_EQ(edit.PasteHTMLAtCurrentSelection(u"<span style=\"color: red\">uv</span>", TRUE), S_OK);
  // Measures the caret by the text from the start of the body up to it. "uv" is missing from the
  // result, so TRUE moved the caret back over the pasted characters.
  EXPECT_EQ(edit.Eval("(function(){var s=getSelection(),r=document.createRange();r.setStart(document.body,0);"
                      "r.setEnd(s.focusNode,s.focusOffset);return r.toString()})()"),
            "abYcdefZ");
  ASSERT_EQ(edit.ClearSelection(), S_OK);
  EXPECT_EQ(edit.PasteHTMLAtCurrentSelection(u"x", FALSE), E_FAIL);  // no selection
}

TEST_F(HtmlEditTest, BookmarksAndLinksComeOff) {
  Load("<p id=t>mark</p><p id=l><a href=\"http://example.invalid/\">link</a></p>");
  edit.Select("t");
  ASSERT_EQ(edit.SetBookMark(u"m1"), S_OK);
  CString name;
  EXPECT_EQ(edit.GetBookMark(name), S_OK);
  EXPECT_EQ(U8(name), "m1");
  ASSERT_EQ(edit.UnBookmark(), S_OK);
  EXPECT_FALSE(Has(edit.Body(), "name="));
  // Having no bookmark isn't an error: the call succeeds and clears the name.
  EXPECT_EQ(edit.GetBookMark(name), S_OK);
  EXPECT_TRUE(name.IsEmpty());
  edit.Select("l");
  ASSERT_EQ(edit.Unlink(), S_OK);
  EXPECT_FALSE(Has(edit.Body(), "href"));
}

TEST_F(HtmlEditTest, TheLastEventAndItsElement) {
  Load("<p id=t>x</p><button id=go>go</button>");
  CHtmlEditCtrl2::IHTMLEventObj* ev = reinterpret_cast<CHtmlEditCtrl2::IHTMLEventObj*>(1);
  // Before any event the call succeeds with a null pointer, replacing the made-up one, whereas
  // asking for the source element fails.
  EXPECT_EQ(edit.GetEvent(&ev), S_OK);
  EXPECT_EQ(ev, nullptr);
  CHtmlEditCtrl2::IHTMLElement* el = nullptr;
  EXPECT_EQ(edit.GetEventSrcElement(&el), E_FAIL);
  edit.Eval("document.getElementById('go').click();1");
  ASSERT_EQ(edit.GetEvent(&ev), S_OK);
  ASSERT_NE(ev, nullptr);
  EXPECT_EQ(U8(ev->type), "click");
  // The event and the element are separate references, and each is released by the caller.
  ev->Release();
  ASSERT_EQ(edit.GetEventSrcElement(&el), S_OK);
  ASSERT_NE(el, nullptr);
  // In an HTML document tagName is in capitals, however the tag was written.
  EXPECT_EQ(U8(el->tagName), "BUTTON");
  EXPECT_EQ(U8(el->id), "go");
  el->Release();
}

TEST_F(HtmlEditTest, PrintsTheEditedDocumentThroughThePrintDialog) {
  Load("<p id=t>printed words</p>");
  edit.Select("t");
  ASSERT_EQ(edit.Bold(), S_OK);
  const std::string pdf = dir + "/out.pdf";
  int asked = 0;
  // Stands in for the dialog and chooses the PDF printer with a file as its output, so the result
  // can be inspected. The counter shows that the dialog comes up once.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) -> INT_PTR {
    ++asked;
    dialog.SetPrinter(PRINTER_PDF_DEVICE, W(pdf));
    return IDOK;
  });
  ASSERT_EQ(edit.PrintDocument(), S_OK);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(PdfPages(pdf), 1);
  platform::ui::SetPrintDialogHook([&](CPrintDialog&) -> INT_PTR { return IDCANCEL; });
  EXPECT_EQ(edit.PrintDocument(true), E_FAIL);  // cancelled
  EXPECT_EQ(edit.PrintDocument(u"template.htm"), E_FAIL);
  int pages = 0;
  // Receives the page count in place of a preview window; IDCANCEL closes it without printing.
  platform::web::SetPrintPreviewHook([&](int count) -> INT_PTR {
    pages = count;
    return IDCANCEL;
  });
  edit.PrintPreview();
  EXPECT_EQ(pages, 1);
}

TEST_F(HtmlEditTest, ALinkWithoutAnAddressIsAskedFor) {
  Load("<p id=t>asked</p>");
  edit.Select("t");
  // Arranged before HyperLink is called, because that call blocks in the box until it is answered.
  AnswerInputBox("Hyperlink", u"http://example.invalid/typed");
  ASSERT_EQ(edit.HyperLink(), S_OK);
  EXPECT_TRUE(Has(edit.Body(), "<a href=\"http://example.invalid/typed\">asked</a>")) << edit.Body();
  edit.Select("t");
  AnswerInputBox("Hyperlink", nullptr);
  // Cancelling the box counts as a failure of the command.
  EXPECT_EQ(edit.HyperLink(), E_FAIL);
  EXPECT_EQ(edit.HyperLink(u"http://example.invalid/given"), S_OK);  // no box: nothing answers one
  EXPECT_TRUE(Has(edit.Body(), "http://example.invalid/given"));
}

TEST_F(HtmlEditTest, FindAndFontAskAndApply) {
  Load("<p id=t>alpha beta gamma</p>");
  AnswerInputBox("Find", u"beta");
  ASSERT_EQ(edit.Find(), S_OK);
  EXPECT_EQ(edit.Eval("getSelection().toString()"), "beta");
  AnswerInputBox("Find", u"delta");
  // S_FALSE means the text wasn't found. A cancelled box gives E_FAIL instead, so a caller can
  // tell the two apart.
  EXPECT_EQ(edit.Find(), S_FALSE);
  AnswerInputBox("Find", nullptr);
  EXPECT_EQ(edit.Find(), E_FAIL);

  edit.Select("t");
  LOGFONT shown{};
  platform::ui::SetFontDialogTestHook([&](const platform::ui::FontDialogRequest& r, LOGFONT& chosen) {
    shown = r.initial;
    // Starting from the dialog's initial font keeps the fields not set below, so no underline may
    // appear in the page.
    chosen = r.initial;
    std::u16string face = u"Courier New";
    // Runs one step past the name to write its terminating zero.
    for (size_t i = 0; i <= face.size(); ++i) chosen.lfFaceName[i] = i < face.size() ? face[i] : 0;
    // At 96 pixels per inch 32 pixels are 32 * 72 / 96 = 24 points, which the page expresses as
    // font size 6.
    chosen.lfHeight = -32;  // 24 points
    chosen.lfWeight = 700;
    chosen.lfItalic = 1;
    return true;
  });
  ASSERT_EQ(edit.Font(), S_OK);
  platform::ui::SetFontDialogTestHook(nullptr);
  // The dialog opened with the selection's own weight, 400 for plain text.
  EXPECT_EQ(shown.lfWeight, 400);
  const std::string body = edit.Body();
  EXPECT_TRUE(Has(body, "face=\"Courier New\"")) << body;
  EXPECT_TRUE(Has(body, "size=\"6\"")) << body;
  EXPECT_TRUE(Has(body, "<b>") && Has(body, "<i>")) << body;
  EXPECT_FALSE(Has(body, "<u>"));
  platform::ui::SetFontDialogTestHook([](const platform::ui::FontDialogRequest&, LOGFONT&) { return false; });
  EXPECT_EQ(edit.Font(), E_FAIL);
  platform::ui::SetFontDialogTestHook(nullptr);
  // A cancelled font dialog leaves the body exactly as the accepted one had made it.
  EXPECT_EQ(edit.Body(), body);
}

TEST_F(HtmlEditTest, SavedInTheCharsetTheDocumentDeclares) {
  Load("<html><head><title>\xED\x95\x9C</title></head><body><p>\xED\x95\x9C\xEA\xB8\x80</p></body></html>");
  ASSERT_EQ(edit.SetDocumentCharset(CString(u"euc-kr")), S_OK);
  const std::string file = dir + "/korean.htm";
  ASSERT_EQ(edit.SaveAs(W(file)), S_OK);
  const std::string bytes = ReadFile(file);
  // The two syllables are C7 D1 B1 DB in euc-kr, against six bytes in UTF-8, so the file was
  // encoded by the declared charset.
  EXPECT_TRUE(Has(bytes, "<p>\xC7\xD1\xB1\xDB</p>")) << bytes;
  ASSERT_TRUE(edit.Navigate(W(file)));
  ASSERT_TRUE(edit.WaitForLoad(20000));
  // Reading the file back works because the declaration saved in it tells the engine how to decode
  // those bytes.
  EXPECT_EQ(edit.Eval("document.body.innerText"), "\xED\x95\x9C\xEA\xB8\x80");
  CString charset;
  EXPECT_EQ(edit.GetDocumentCharset(charset), S_OK);
  EXPECT_EQ(U8(charset), "euc-kr");
  // No converter for the charset: nothing is written.
  ASSERT_EQ(edit.SetDocumentCharset(CString(u"x-no-such-charset")), S_OK);
  EXPECT_EQ(edit.SaveAs(W(dir + "/none.htm")), E_FAIL);
  EXPECT_TRUE(ReadFile(dir + "/none.htm").empty());
}

}  // namespace
