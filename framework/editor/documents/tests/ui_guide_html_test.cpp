// The UI guide page of the editor's canvas: its structure (one block per
// named group, the control tables, the state-image rows), values with markup
// kept as text, the PDF made by Debian's wkhtmltopdf and the hand-over to
// the maker's guide generator.
#include <gtest/gtest.h>

#include <QImage>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/fs/path.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::HeapText;
using korvath::testing::W;

// The canvas's current package is the one its loaders leave behind; the
// tests build a layout in memory and make it current through the member.
struct ModelAccess : CxUILayoutModel {
  // Naming the member through a derived struct is allowed even where it is protected. The pointer
  // has the type of the class that declares the member, so it can be applied to a view that is not
  // a ModelAccess.
  static constexpr auto kCurPkg = &ModelAccess::cur_pkg;
};

// A native path as the file dialogs give it back ('\\' separators).
std::u16string SystemForm(const std::string& native) {
  // Only the separators change and no drive is added: "/tmp/a.html" becomes "\tmp\a.html".
  std::u16string w = W(native);
  std::replace(w.begin(), w.end(), u'/', u'\\');
  return w;
}

// Binary mode keeps CR LF pairs as they are, which the line-end check needs. A missing file reads
// as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts matches that do not overlap, going on behind each one. The text searched for must not be
// empty, or the search would stay at the same place.
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Replaces a record's text: the old block is freed, which does nothing for null, and the slot gets
// a heap copy that the record owns from then on.
void SetText(TCHAR*& slot, const std::u16string& text) {
  std::free(slot);
  slot = HeapText(text);
}

// Every tag of the page with its attribute names, read the way a browser
// reads them (quoted values, comments skipped).
struct Tag {
  // Keeps a leading "/" or "!", so "</td>" is listed as "/td" and the document type as "!DOCTYPE".
  std::string name;
  std::vector<std::string> attributes;
};
// Splits the page into tags so the test can compare them with closed lists of names. For "<td
// rowspan='2'>" it gives the name "td" and the attribute "rowspan". A value that broke out of its
// quotes would show up here as an extra attribute or tag.
std::vector<Tag> Tags(const std::string& html) {
  std::vector<Tag> tags;
  size_t i = 0;
  while ((i = html.find('<', i)) != std::string::npos) {
    if (html.compare(i, 4, "<!--") == 0) {
      // The position stays on the end of the comment, and the next search for "<" goes on from
      // there. A comment without an end finishes the scan.
      i = html.find("-->", i);
      if (i == std::string::npos) break;
      continue;
    }
    Tag tag;
    size_t j = i + 1;
    while (j < html.size() && !std::isspace(static_cast<unsigned char>(html[j])) && html[j] != '>') tag.name += html[j++];
    while (j < html.size() && html[j] != '>') {
      while (j < html.size() && std::isspace(static_cast<unsigned char>(html[j]))) ++j;
      std::string attr;
      while (j < html.size() && html[j] != '=' && html[j] != '>' && !std::isspace(static_cast<unsigned char>(html[j])))
        attr += html[j++];
      if (j < html.size() && html[j] == '=') {
        ++j;
        // A quoted value is jumped over up to the same kind of quote, so a ">" or a blank inside
        // it does not end the tag. The value itself is not kept.
        if (html[j] == '"' || html[j] == '\'') {
          const char q = html[j];
          j = html.find(q, j + 1);
          // Without a closing quote the rest of the page is one value. The tags found so far are
          // returned and the unfinished one is not among them.
          if (j == std::string::npos) return tags;
          ++j;
        } else {
          while (j < html.size() && html[j] != '>' && !std::isspace(static_cast<unsigned char>(html[j]))) ++j;
        }
      }
      // Blanks before ">" leave an empty name, which is no attribute.
      if (!attr.empty()) tag.attributes.push_back(attr);
    }
    tags.push_back(tag);
    i = j;
  }
  return tags;
}

// A created editor dialog on a temporary folder that serves as program folder, layout folder and
// output folder at once. BuildLayout fills its view and the tests then export directly or through
// command 348. The dialog gets a pointer to settings_, which is a member and so outlives it.
class GuideHtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("editor-guide");
    // Set before the dialog is made, so settings it reads or writes go to the test's own file and
    // not to the user's.
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    std::memset(&settings_, 0, sizeof settings_);
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    // The slash at the end is part of the folder's form here. The generator test relies on this
    // folder, as it puts the program there.
    dlg_->SetExeDir(W(dir_ + "/").c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
    ASSERT_NE(dlg_->GetImageView(), nullptr);
  }
  void TearDown() override {
    // The dialog goes first, while the registry file of the test is still in place.
    delete dlg_;
    platform::SetRegistryFileForTesting("");
  }

  // Writes a plain picture of the given size, making its folder first. The size counts: the page
  // takes the block size of a group with a background from the picture file.
  void Picture(const std::string& name, int w, int h) const {
    fs::create_directories(fs::path(dir_ + "/" + name).parent_path());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    ASSERT_TRUE(image.save(QString::fromStdString(dir_ + "/" + name)));
  }

  ui_res_info_s* Ctrl(int type, int scene, int group, const char16_t* typeName, const char16_t* id, int x, int y,
                      int w, int h) {
    // Adds the control to package 1. The texts are then set on the record directly, so the
    // expected table cells depend on the values given here and not on what the view stores for a
    // new control.
    ui_res_info_s* c = View()->AddNewUICtrl(type, 1, scene, group, 0, id, typeName, id, x, y, w, h);
    EXPECT_NE(c, nullptr);
    SetText(c->ctrl_id_text, id);
    SetText(c->type_name, typeName);
    SetText(c->caption, id);
    c->text_color = 0x00FF8000;          // red 00, green 80, blue ff
    c->text_color_pressed = 0xFFFFFFFF;  // no colour
    c->text_color_disabled = 0x00808080;
    return c;
  }

  // Scene 1 "Home": "Main" (background from its image file, four controls),
  // "#notes" (left out), "Empty" (no control list), "Dial" (no background, a
  // gauge); scene 2 without a name: "Second" with one label.
  void BuildLayout() {
    // The order matters: the package must exist before its scene, the scene before its groups and
    // a group before its controls, since the calls refer to them by number.
    CxImageView* v = View();
    ui_res_info_list_pkg_s* pkg = v->AddNewUICtrlPkg(1);
    ASSERT_NE(pkg, nullptr);
    SetText(pkg->sheet_name, u"Main");
    SetText(pkg->res_dir, u"res");
    SetText(pkg->layout_dir, W(dir_ + "/"));
    // The export works on the current package, so this assignment is what makes the layout visible
    // to it.
    v->*ModelAccess::kCurPkg = pkg;
    ASSERT_NE(v->AddNewUIScene(1, 1, u"Home", 0, 0, 480, 272), nullptr);
    ui_res_group_info_s* main = v->AddNewUIGroup(1, 1, 1, u"Main", 0, 0, 480, 272);
    ASSERT_NE(main, nullptr);
    // The control is 0 x 0 while its picture is 320 x 240. The table and the block show the
    // picture's size, so the numbers are known to come from the file.
    ui_res_info_s* bg = Ctrl(1, 1, 1, u"Background", u"IDC_BG", 0, 0, 0, 0);
    SetText(bg->image_path, u"bg.png");
    // The background is an ordinary control of the group's list and is marked as its background
    // through this second pointer.
    main->bg_ctrl = bg;
    Picture("bg.png", 320, 240);
    ui_res_info_s* button = Ctrl(12, 1, 1, u"Button", u"IDC_OK", 10, 20, 100, 30);
    SetText(button->caption, u"<script>alert(1)</script> & \"quoted\" 'single'");
    // The star stands for the state letter. Pictures exist for "n" and "p" alone, so the page
    // gives this button two rows.
    SetText(button->image_path, u"btn_*.png");
    SetText(button->click_script, u"go('<b>')");
    Picture("btn_n.png", 100, 30);
    Picture("btn_p.png", 100, 30);
    Ctrl(7, 1, 1, u"Label", u"IDC_NAME", 10, 60, 39, 20);
    ui_res_info_s* check = Ctrl(23, 1, 1, u"CheckBox", u"IDC_AGREE", 10, 90, 180, 20);
    check->text_color_check = 0x000000FF;
    check->text_color_check_push = 0xFFFFFFFF;
    // A path that tries to close the url, the style and the attribute.
    ui_res_info_s* evil = Ctrl(12, 1, 1, u"Button", u"IDC_EVIL", 200, 20, 60, 30);
    // Put in raw, the quote and the bracket would end the url and the style, and "onmouseover"
    // would become an attribute of the tag.
    SetText(evil->image_path, u"x\") ; background:url(y);\" onmouseover=\"alert(2)");
    ui_res_group_info_s* notes = v->AddNewUIGroup(1, 1, 2, u"#notes", 0, 0, 100, 100);
    ASSERT_NE(notes, nullptr);
    SetText(notes->name, u"#notes");
    Ctrl(7, 1, 2, u"Label", u"IDC_HIDDEN", 1, 1, 10, 10);
    ui_res_group_info_s* empty = v->AddNewUIGroup(1, 1, 3, u"Empty", 0, 0, 100, 100);
    ASSERT_NE(empty, nullptr);
    // A group with a null list differs from one with an empty list. The page gives it a page break
    // but no heading and no table.
    delete empty->ctrls;
    empty->ctrls = nullptr;
    ASSERT_NE(v->AddNewUIGroup(1, 1, 4, u"Dial", 5, 6, 200, 150), nullptr);
    ui_res_info_s* gauge = Ctrl(29, 1, 4, u"GaugeView", u"IDC_GAUGE", 20, 20, 120, 120);
    SetText(gauge->image_path, u"gauge/*.png");
    SetText(gauge->sub_image_path, u"gauge/center.png");
    Picture("gauge/bg.png", 120, 120);
    ui_res_scene_info_s* second = v->AddNewUIScene(1, 2, u"x", 0, 0, 480, 272);
    ASSERT_NE(second, nullptr);
    // The scene is added with a name that is then removed, which leaves a null name and leads to
    // the "*undefined*" heading.
    std::free(second->name);
    second->name = nullptr;
    ASSERT_NE(v->AddNewUIGroup(1, 2, 1, u"Second", 0, 0, 64, 48), nullptr);
    Ctrl(7, 2, 1, u"Label", u"IDC_TITLE", 1, 2, 30, 10);
  }

  CxImageView* View() const { return dlg_->GetImageView(); }
  // The log pane's text with its line ends as line feeds.
  std::u16string LogText() const {
    // Line ends in the pane contain carriage returns. Without them the expected log can be written
    // with plain line feeds.
    std::u16string t = platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT));
    t.erase(std::remove(t.begin(), t.end(), u'\r'), t.end());
    return t;
  }

  std::string dir_;
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
};

TEST_F(GuideHtmlTest, WritesOneBlockPerNamedGroupWithItsPictureAndControlTable) {
  BuildLayout();
  const std::string path = dir_ + "/guide.html";
  ASSERT_EQ(dlg_->ExportUILayoutHTML(W(path).c_str()), 1);
  // Equal counts mean that no line feed stands without its carriage return.
  const std::string page = ReadAll(path);
  // Text mode: every line feed is written as CR LF.
  EXPECT_EQ(Count(page, "\n"), Count(page, "\r\n"));
  EXPECT_EQ(page.rfind("<!DOCTYPE html><html><head><meta http-equiv=\"Content-Type\"", 0), 0u);
  EXPECT_NE(page.find("</body></html>\r\n"), std::string::npos);

  EXPECT_NE(page.find("<h1>1. Home : (show:Home)</h1>"), std::string::npos);
  EXPECT_NE(page.find("<h1>2. *undefined* : (Please enter scene name by English)</h1>"), std::string::npos);
  // Main (background picture sized from its file), Dial (the group's rect), Second.
  EXPECT_NE(page.find("<h2>1.1 : Group 1 : Main</h2><div style=\"position: relative; background: url(res/bg.png); "
                      "left:0px;top:0px;width:320px; height:240px;\">"),
            std::string::npos);
  // The second number of the heading counts written blocks, so Dial is 1.2 although it is group 4;
  // "#notes" and "Empty" take no place. Without a background the block has the size of the group's
  // rect, 200 x 150, and its origin 5, 6 is not used.
  EXPECT_NE(page.find("<h2>1.2 : Group 4 : Dial : </h2><div style=\"position: relative; "
                      "left:0px;top:0px;width:200px; height:150px;\">"),
            std::string::npos);
  EXPECT_NE(page.find("<h2>2.1 : Group 1 : Second : </h2>"), std::string::npos);
  EXPECT_EQ(Count(page, "<h2>"), 3u);
  EXPECT_EQ(Count(page, "<table border='1'>"), 3u);
  // Main, Empty (page break only), Dial, Second.
  EXPECT_EQ(Count(page, "<DIV style=\"page-break-after:always\"></DIV>"), 4u);
  EXPECT_EQ(page.find("notes"), std::string::npos);
  EXPECT_EQ(page.find("IDC_HIDDEN"), std::string::npos);

  // The background row, the button's two state rows, the box font sizes.
  EXPECT_NE(page.find("<tr><td></td><td>Background</td><td>IDC_BG</td><td>IDC_BG</td><td></td><td></td>"
                      "<td style='text-align:left'>bg.png</td><td>0, 0</td><td>320 x 240</td>"),
            std::string::npos);
  // Two state pictures give a rowspan of 2. The position is kept so that the next two searches
  // look behind this button's row and cannot match an earlier one.
  const size_t span = page.find("<tr><td rowspan='2'>1</td><td rowspan='2'>Button</td><td rowspan='2'>IDC_OK</td>");
  ASSERT_NE(span, std::string::npos);
  EXPECT_NE(page.find("<td style='text-align:left'>btn_n.png</td><td rowspan='2'>10, 20</td>", span),
            std::string::npos);
  // The second state row holds the picture's cell and three empty ones; the cells with rowspan
  // reach down from the row above.
  EXPECT_NE(page.find("<tr><td style='text-align:left'>btn_p.png</td><td></td><td></td><td></td></tr>", span),
            std::string::npos);
  EXPECT_NE(page.find("background: url(res//btn_n.png);position:  absolute; left:10px;top: 20px;width:100px; "
                      "height:30px;"),
            std::string::npos);
  // The font size follows the width of the box: 100 gives 10pt, 39 gives 8pt and 180 gives 12pt.
  // Boxes 2 and 3 are both 20 high, so the height does not decide.
  EXPECT_NE(page.find("font-size: 10pt;color:#ff0000\"><font style=\"color:#ffffff;background-color:#ff0000\"> 1 </font>"),
            std::string::npos);
  EXPECT_NE(page.find("font-size: 8pt;color:#ff0000\"><font style=\"color:#ffffff;background-color:#ff0000\"> 2 </font>"),
            std::string::npos);
  EXPECT_NE(page.find("font-size: 12pt;color:#ff0000\"><font style=\"color:#ffffff;background-color:#ff0000\"> 3 </font>"),
            std::string::npos);
  // Colours as red, green and blue bytes; all bits set is an empty item; check colours only on check boxes.
  EXPECT_NE(page.find("<td style='text-align:left'>Normal: #0080ff<br>Push: <br>Disabled: #808080</td>"),
            std::string::npos);
  // The red byte is the lowest, so 0x000000FF is written as #ff0000. The pushed check colour has
  // all bits set and stays empty.
  EXPECT_NE(page.find("Normal: #0080ff<br>Push: <br>Disabled: #808080<br>Check Normal: #ff0000<br>Check Push: </td>"),
            std::string::npos);
  // The gauge: its "bg.png" row spans the row with the stored pattern.
  EXPECT_NE(page.find("<td style='text-align:left'>gauge/bg.png</td><td rowspan='2'>20, 20</td><td rowspan='2'>120 x "
                      "120</td><td>gauge/center.png</td><td></td><td></td></tr>\r\n<tr><td "
                      "style='text-align:left'>gauge/*.png</td><td>gauge/center.png</td><td></td><td></td></tr>"),
            std::string::npos);

  // Markup in values is text: no tag or attribute comes from a value.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;quoted&quot; &#39;single&#39;"),
            std::string::npos);
  EXPECT_NE(page.find("go(&#39;&lt;b&gt;&#39;)"), std::string::npos);
  // Inside the url the quote becomes %22, the brackets %28 and %29, the semicolon %3B and the
  // blank %20. The word "onmouseover=" remains in the page, but as part of the address.
  EXPECT_NE(page.find("background: url(res//x%22%29%20%3B%20background:url%28y%29%3B%22%20onmouseover=%22alert%282%29);"),
            std::string::npos);
  // A closed list with exact case: "div" and "DIV" both occur in the page. A tag that a value
  // brought in would be missing here and fail the test.
  const std::set<std::string> names{"!DOCTYPE", "html", "head", "meta", "base", "style", "/style", "/head", "body",
                                    "h1", "/h1", "h2", "/h2", "div", "/div", "DIV", "/DIV", "font", "/font", "br",
                                    "table", "/table", "tr", "/tr", "td", "/td", "/body", "/html"};
  // "html" is in the list because the tag reader takes the word after "!DOCTYPE" for an attribute.
  const std::set<std::string> attributes{"html", "http-equiv", "content", "href", "leftmargin", "topmargin",
                                         "rightmargin", "bottommargin", "style", "border", "bgcolor", "rowspan"};
  for (const Tag& tag : Tags(page)) {
    EXPECT_TRUE(names.count(tag.name)) << tag.name;
    for (const std::string& a : tag.attributes) EXPECT_TRUE(attributes.count(a)) << tag.name << " " << a;
  }

  // Taken before the second export below, because each export starts the log anew.
  const std::u16string log = LogText();
  // An image folder with a drive prefix is named as this machine names it.
  SetText(View()->GetCurPkg()->res_dir, u"C:\\pics\\res");
  ASSERT_EQ(dlg_->ExportUILayoutHTML(W(dir_ + "/drive.html").c_str()), 1);
  EXPECT_NE(ReadAll(dir_ + "/drive.html").find("background: url(/pics/res/bg.png);"), std::string::npos);
  // rfind with position 0 tests the beginning of the text. The group line shows 320 x 240, so the
  // picture had been measured before it was logged.
  EXPECT_EQ(log.rfind(u"..HTML Exporting...\n---START--- (res)\n---Group---(0, 0, 320 x 240)\n", 0), 0u)
      << korvath::testing::U(log);
  EXPECT_NE(log.find(u"> 0 : btn_*.png\n"), std::u16string::npos);
  EXPECT_NE(log.find(u"---Group---(5, 6, 200 x 150)\n"), std::u16string::npos);
  EXPECT_NE(log.find(u"---ENDED---\n"), std::u16string::npos);
}

TEST_F(GuideHtmlTest, NoPackageOrNoFileGivesZero) {
  const std::string path = dir_ + "/empty.html";
  EXPECT_EQ(dlg_->ExportUILayoutHTML(W(path).c_str()), 0);
  EXPECT_NE(LogText().find(u"---NULL---"), std::u16string::npos);
  // The page is still complete without a package: its last 16 bytes are the 14 characters of the
  // closing tags and CR LF.
  EXPECT_EQ(ReadAll(path).substr(ReadAll(path).size() - 16), "</body></html>\r\n");

  BuildLayout();
  EXPECT_EQ(dlg_->ExportUILayoutHTML(W(dir_ + "/no/such/folder/x.html").c_str()), 0);
  // The whole log is compared. The "---NULL---" of the export before is gone, so a new export
  // clears the pane.
  EXPECT_EQ(LogText(), u"..HTML Exporting...\nCannot write file\n");

  // The command without a package: the error box and nothing else.
  View()->ClearUICtrlsAll();
  korvath::testing::MessageBoxes boxes;
  int dialogs = 0;
  // Counts the requests and answers like a cancelled dialog, so a picker opened by mistake would
  // be noticed and would write nothing.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) {
    ++dialogs;
    return false;
  });
  dlg_->RouteCommand(348);
  platform::ui::SetFileDialogTestHook(nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"디자인 파일이 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // The command tests for a layout before it asks for a file name.
  EXPECT_EQ(dialogs, 0);
}

// A page that cannot be written whole is a failure and leaves the old page as it was.
TEST_F(GuideHtmlTest, FailedWriteKeepsTheOldPage) {
  BuildLayout();
  const std::string path = dir_ + "/guide.html";
  std::ofstream(path) << "old page";
  // Files of this process may not grow beyond 64 bytes: every longer write fails.
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // SIGXFSZ would end the process by default; ignored, it lets the write fail with an error code
  // instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // The opening tags checked in the first test (58 bytes) and the closing ones (16 bytes) already
  // make 74 bytes, so no page fits into the limit. The hard limit is left alone so that the soft
  // one can be raised again.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = dlg_->ExportUILayoutHTML(W(path).c_str());
  // The limit is lifted before the checks, whose own output could otherwise fail too.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadAll(path), "old page");
  EXPECT_NE(LogText().find(u"Cannot write file\n"), std::u16string::npos);
  // Looks for dot files named after the page, the trace of a write that stopped half way.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.path().filename().string().rfind(".guide", 0) == 0) left.push_back(e.path().filename().string());
  // The text behind "<<" is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(left.empty()) << left.front();
  // Written again without the limit, the page replaces the old one.
  ASSERT_EQ(dlg_->ExportUILayoutHTML(W(path).c_str()), 1);
  EXPECT_EQ(ReadAll(path).rfind("<!DOCTYPE html>", 0), 0u);
}

TEST_F(GuideHtmlTest, CommandSavesThePageAndConvertsItToPdf) {
  if (std::system("command -v wkhtmltopdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "wkhtmltopdf is not installed";
  BuildLayout();
  // Debian's wkhtmltopdf needs an X server: it runs under xvfb-run where that is installed.
  const std::string converter = dir_ + "/wkhtmltopdf.sh";
  {
    // The inner block closes the script before it is run; a file still open for writing cannot be
    // executed.
    std::ofstream script(converter);
    script << "#!/bin/sh\n"
           << "if command -v xvfb-run >/dev/null 2>&1; then exec xvfb-run -a wkhtmltopdf \"$@\"; fi\n"
           << "exec wkhtmltopdf \"$@\"\n";
  }
  fs::permissions(converter, fs::perms::owner_all);
  dlg_->SetPdfConvertorPath(W(converter).c_str());

  const std::string html = dir_ + "/out/guide.html";
  // The folder must be there already, as the export gives 0 for a path whose folder is missing.
  fs::create_directories(dir_ + "/out");
  platform::ui::FileDialogRequest asked{};
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
    asked = r;
    chosen.push_back(W(html));
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  // Answers No to the question about opening the page, so no browser starts during the test.
  boxes.answer = IDNO;
  dlg_->RouteCommand(348);
  platform::ui::SetFileDialogTestHook(nullptr);

  EXPECT_FALSE(asked.open);
  EXPECT_EQ(asked.initialDir, W(dir_ + "/"));
  // "Main-UI-Guide_YYYYMMDD_HHMMSS.html"
  const std::string proposed = korvath::testing::U(asked.initialName);
  // The name has 34 characters: 14 of prefix, the date at 14 to 21, "_" at 22, the time at 23 to
  // 28 and ".html" from 29. The size check comes first because the lines below index into the
  // name.
  ASSERT_EQ(proposed.size(), std::string("Main-UI-Guide_20261220_130000.html").size()) << proposed;
  EXPECT_EQ(proposed.rfind("Main-UI-Guide_", 0), 0u);
  EXPECT_EQ(proposed.substr(22, 1), "_");
  EXPECT_EQ(proposed.substr(29), ".html");
  for (size_t i : {14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 23u, 24u, 25u, 26u, 27u, 28u})
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(proposed[i]))) << proposed;
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].second, u"*.html;*.htm");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  EXPECT_EQ(boxes.Last(), u"GUI-Guide HTML file created successfully.\n----------\nFIle = " + SystemForm(html) +
                              u"\n\nDo you want to open GUI-Guide File with web-browser ?");
  EXPECT_NE(ReadAll(html).find("<h2>1.1 : Group 1 : Main</h2>"), std::string::npos);
  // One page per group block (the empty group's break adds none).
  const std::string pdf = dir_ + "/out/guide.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string info = korvath::testing::Shell("pdfinfo '" + pdf + "'");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // The 6 skips the word "Pages:" and atoi passes over the blanks behind it. The loop below reads
  // exactly these three pages.
  ASSERT_EQ(std::atoi(info.c_str() + pages + 6), 3) << info;
  const char* headings[] = {"1.1 : Group 1 : Main", "1.2 : Group 4 : Dial", "2.1 : Group 1 : Second"};
  for (int page = 1; page <= 3; ++page) {
    // The same number for first and last page limits the output to one page, and "-" sends the
    // text to standard output. A heading on the wrong page is therefore noticed.
    const std::string text = korvath::testing::Shell("pdftotext -f " + std::to_string(page) + " -l " +
                                                     std::to_string(page) + " '" + pdf + "' -");
    EXPECT_NE(text.find(headings[page - 1]), std::string::npos) << page << ": " << text;
  }
}

// With the generator in the program folder, command 348 hands the document over to it and shows
// neither a file picker nor a message box.
TEST_F(GuideHtmlTest, GuideGeneratorBesideTheProgramTakesTheOpenDocument) {
  BuildLayout();
  const std::string generator = dir_ + "/Quellmark.exe";
  fs::copy_file(KV_STANDIN_DIR "Quellmark", generator);
  const std::string record = dir_ + "/quellmark.rec";
  // The started program inherits the environment, so the variable has to be set before the command
  // and is removed once the record exists.
  setenv("KORVATH_STANDIN_RECORD", record.c_str(), 1);
  // The blank in the name checks that the path arrives as one argument and is not split.
  const std::string doc = dir_ + "/layout doc.xlsx";
  std::ofstream(doc) << "x";
  dlg_->SetDocPath(W(doc).c_str());
  int dialogs = 0;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) {
    ++dialogs;
    return false;
  });
  korvath::testing::MessageBoxes boxes;
  dlg_->RouteCommand(348);
  platform::ui::SetFileDialogTestHook(nullptr);
  // Started without waiting: the record appears once the stand-in has run.
  for (int i = 0; i < 100 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The file can exist before its content is complete, so the test waits once more after the loop,
  // which itself waits 5 seconds at most (100 times 50 ms).
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  unsetenv("KORVATH_STANDIN_RECORD");
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(boxes.shown.empty());
  const std::string bytes = ReadAll(record);
  // The record holds the program's path and its arguments, a zero byte behind each, and a line
  // feed at the end. The zero is added as a character; inside a C string literal it would cut the
  // text short.
  const std::string expected = generator + '\0' + "/start=1" + '\0' + "/pdf=1" + '\0' + "/in=" + doc + '\0' + "\n";
  EXPECT_EQ(bytes, expected);
}

}  // namespace
