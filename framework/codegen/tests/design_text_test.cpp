// The design text format: lines, keys and type codes, control values with
// every bracket part, text areas, the reader's code pages and limits, and the
// whole reader into scenes and groups.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "design_text.h"
#include "test_helpers.h"
#include "ui_res_records.h"

using korvath::testing::W;

namespace {

// Owns one default record, made with the object and freed in its destructor, also when an ASSERT
// leaves the test early. A copied Ctrl would free the same record twice, so the parser is given
// c.c.
struct Ctrl {
  ui_res_info_s* c = GfxNewUIResInfoDefault();
  ~Ctrl() { GfxFreeUIResInfo(c); }
  ui_res_info_s* operator->() { return c; }
};

std::u16string Str(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(u"<null>"); }

TEST(DesignTextLine, KeysGiveNameTypeAndVariable) {
  struct Case {
    const char* line;
    DesignTextLineKind kind;
    const char* name;
    int type;
    const char* var;
  };
  // A key is name, type code and variable, and the variable may follow a colon, $, ~ or #. Codes
  // are case-sensitive: T is 31, t is 32, t2 is 33. In LX the type is L and X the variable, while
  // Li is a code of its own. A name ends at ^ or *, and a key without a code gets type 12.
  const Case cases[] = {
      {"Btn1:Bm$m_btn = 1,2", DesignTextLineKind::kControl, "Btn1", 9, "m_btn"},
      {"lbl : L:m_lbl \t= 1,2, 3x4", DesignTextLineKind::kControl, "lbl", 7, "m_lbl"},
      {"a:Lx~m_a = 0,0", DesignTextLineKind::kControl, "a", 7, "m_a"},
      {"a:LX = 0,0", DesignTextLineKind::kControl, "a", 7, "X"},
      {"a:Li = 0,0", DesignTextLineKind::kControl, "a", 61, ""},
      {"a:-$&RPT2#v = 0,0", DesignTextLineKind::kControl, "a", 51, "v"},
      {"a:T = 0,0", DesignTextLineKind::kControl, "a", 31, ""},
      {"a:t = 0,0", DesignTextLineKind::kControl, "a", 32, ""},
      {"a:t2 = 0,0", DesignTextLineKind::kControl, "a", 33, ""},
      {"a:tbl = 0,0", DesignTextLineKind::kControl, "a", 27, ""},
      {"a:Rsz = 0,0", DesignTextLineKind::kControl, "a", 5, ""},
      {"a:Mix = 0,0", DesignTextLineKind::kControl, "a", 6, ""},
      {"a:M@RECT = 0,0", DesignTextLineKind::kControl, "a", 96, ""},
      {"a:O@ SIZE = 0,0", DesignTextLineKind::kControl, "a", 95, ""},
      {"a^x:S+:m_s = 0,0", DesignTextLineKind::kControl, "a", 25, "m_s"},
      {"a*3:B = 0,0", DesignTextLineKind::kControl, "a", 12, ""},
      {"plain = 0,0", DesignTextLineKind::kControl, "plain", 12, ""},
      {"class = Main", DesignTextLineKind::kHeader, "class", 12, ""},
      {"++SCENE-NUM = 3", DesignTextLineKind::kScene, "++SCENE-NUM", 12, ""},
      {"++SCENE-GROUP-NUM = 4", DesignTextLineKind::kGroup, "++SCENE-GROUP-NUM", 12, ""},
      {"++SCENE-NUM-END = 0", DesignTextLineKind::kSceneEnd, "++SCENE-NUM-END", 12, ""},
      {"BG2 = 0,0,10x10 @ b.png", DesignTextLineKind::kBackground, "BG2", 12, ""},
      {"#--END-GROUP", DesignTextLineKind::kSkip, "", 12, ""},
      {"; a = 1", DesignTextLineKind::kSkip, "", 12, ""},
      {"no equals sign", DesignTextLineKind::kSkip, "", 12, ""},
      {"   ", DesignTextLineKind::kSkip, "", 12, ""},
      {"//Auto-Generated : ", DesignTextLineKind::kSkip, "", 12, ""},
      {"x /* a = b */", DesignTextLineKind::kSkip, "", 12, ""},
  };
  for (const Case& c : cases) {
    const DesignTextLine l = DesignTextParseLine(W(c.line));
    EXPECT_EQ(l.kind, c.kind) << c.line;
    if (l.kind == DesignTextLineKind::kSkip) continue;
    EXPECT_EQ(l.name, W(c.name)) << c.line;
    EXPECT_EQ(l.var_name, W(c.var)) << c.line;
    if (l.kind == DesignTextLineKind::kControl) {
      EXPECT_EQ(l.ctrl_type, c.type) << c.line;
    }
  }
}

TEST(DesignTextLine, CommentsSparesWebAddressesAndKeepsClickScript) {
  DesignTextLine l = DesignTextParseLine(u"w:W:m_w = 1,2, 3x4 @ https://host/a.png // note");
  EXPECT_EQ(l.value, u"1,2, 3x4 @ https://host/a.png");
  // This comment is not thrown away: the text after CLK= becomes the click script. The value ends
  // before it without trailing blanks, yet keeps the blanks and the tab inside.
  l = DesignTextParseLine(u"b:b:m_b \t= 1,2, 3x4  \t@ x.png  //*CLK=go(1)");
  EXPECT_EQ(l.value, u"1,2, 3x4  \t@ x.png");
  EXPECT_EQ(l.click_script, u"go(1)");
  l = DesignTextParseLine(u"#include \"other.txt\"");
  EXPECT_EQ(l.include_name, u"other.txt");
  l = DesignTextParseLine(u"++SCENE-NUM = 2:1,2,300x400");
  EXPECT_EQ(l.number, 2);
  ASSERT_TRUE(l.has_box);
  EXPECT_EQ(l.box.x, 1);
  EXPECT_EQ(l.box.width, 300);
  EXPECT_EQ(l.box.height, 400);
}

TEST(DesignTextValue, EveryBracketPart) {
  Ctrl c;
  c->ctrl_type = 9;
  DesignTextValueOut out;
  // The rectangle is derived: 10,20 with 30x40 gives right 40 and bottom 60. The pair 7,8 lands in
  // both size_3 and box_1. After the @ a bracket belongs to the path, so (kept) stays, and the
  // path ends before the arrow.
  DesignTextParseValue(u"10,20, 30x40 <<v:3~9>> {1,2,3x4:5~6} [7,8] (0,0,30x40,,12,#ff0000,#00ff00,"
                       u"bold vcenter center,Hello, world) @ img/btn_*.png (kept) ->(50x60) %(70x80)32P",
                       c.c, &out);
  EXPECT_EQ(c->pos.x, 10);
  EXPECT_EQ(c->pos.y, 20);
  EXPECT_EQ(c->size.cx, 30);
  EXPECT_EQ(c->size.cy, 40);
  EXPECT_EQ(c->rect.right, 40);
  EXPECT_EQ(c->rect.bottom, 60);
  EXPECT_EQ(c->value_range[0], 3);
  EXPECT_EQ(c->value_range[1], 9);
  EXPECT_EQ(c->box_2.x, 1);
  EXPECT_EQ(c->box_2.height, 4);
  EXPECT_EQ(out.num_range[0], 5);
  EXPECT_EQ(out.num_range[1], 6);
  EXPECT_EQ(c->size_3.cx, 7);
  EXPECT_EQ(c->size_3.cy, 8);
  EXPECT_EQ(c->box_1.x, 7);
  EXPECT_EQ(c->size_2.cx, 50);
  EXPECT_EQ(c->size_2.cy, 60);
  EXPECT_EQ(out.bits, 32);
  EXPECT_EQ(out.kind, 7);
  EXPECT_EQ(Str(c->image_path), u"img/btn_*.png (kept)");
  EXPECT_EQ(Str(c->params), u"0,0,30x40,,12,#ff0000,#00ff00,bold vcenter center,Hello, world");
  EXPECT_EQ(c->param_separator, u',');
  EXPECT_EQ(c->text_area[0][2], 30);
  EXPECT_EQ(c->font_size[0], 12);
  // Colours are stored with red in the lowest byte, so #ff0000 becomes 0x0000FF, while #00ff00
  // looks the same either way.
  EXPECT_EQ(c->text_color, 0x0000FFu);
  EXPECT_EQ(c->text_color_selected[0], 0x00FF00u);
  EXPECT_EQ(c->font_style[0], UI_FONT_BOLD);
  EXPECT_EQ(c->text_format[0], UI_TEXT_SINGLELINE | UI_TEXT_VCENTER);
  // The caption is the last field and takes the rest of the bracket, so its own comma does not
  // split it.
  EXPECT_EQ(Str(c->caption), u"Hello, world");
}

TEST(DesignTextValue, TheSampleButtonLine) {
  const DesignTextLine l = DesignTextParseLine(u"Btn1:Bm$m_btn = 10,20, 30x40 (0,0,30x40,,12) @ img/btn_*.png");
  Ctrl c;
  // The type from the key has to be set before the value is parsed, since parsing depends on it:
  // type 50 further down gets no text areas.
  c->ctrl_type = l.ctrl_type;
  DesignTextParseValue(l.value, c.c, nullptr);
  EXPECT_EQ(l.ctrl_type, 9);
  EXPECT_EQ(c->pos.x, 10);
  EXPECT_EQ(c->size.cy, 40);
  EXPECT_EQ(Str(c->image_path), u"img/btn_*.png");
  EXPECT_EQ(Str(c->params), u"0,0,30x40,,12");
  EXPECT_EQ(c->font_size[0], 12);
}

TEST(DesignTextValue, TextAreasByIndexAndTheLastAreaHasNoStateColour) {
  Ctrl c;
  // Semicolons split the text areas, and their presence makes the semicolon the stored separator
  // where the earlier line had a comma. Five in a row leave areas 1 to 4 empty, so the second
  // group lands in area 5.
  DesignTextParseValue(u"0,0, 1x1 (1,2,3x4,,5,#010203;;;;;6,7,8x9,,10,#aabbcc,#ddeeff,underline wordbreak right)",
                       c.c, nullptr);
  EXPECT_EQ(c->param_separator, u';');
  EXPECT_EQ(c->text_area[0][0], 1);
  EXPECT_EQ(c->text_area[0][3], 4);
  EXPECT_EQ(c->text_color, 0x030201u);
  EXPECT_EQ(c->text_area[5][0], 6);
  EXPECT_EQ(c->text_area[5][2], 8);
  EXPECT_EQ(c->font_size[5], 10);
  // Area 5 sets only its selected colour: the five state colours are untouched.
  EXPECT_EQ(c->text_color_disabled, 0u);
  EXPECT_EQ(c->text_color_selected[5], 0xFFEEDDu);
  EXPECT_EQ(c->text_color_selected[0], 0u);
  EXPECT_EQ(c->font_style[5], UI_FONT_UNDERLINE);
  EXPECT_EQ(c->text_format[5], UI_TEXT_WORDBREAK | UI_TEXT_RIGHT);
  // A report control keeps the parameters without text areas.
  Ctrl r;
  r->ctrl_type = 50;
  DesignTextParseValue(u"0,0, 1x1 (1,2,3x4,,5)", r.c, nullptr);
  EXPECT_EQ(Str(r->params), u"1,2,3x4,,5");
  EXPECT_EQ(r->font_size[0], 0);
}

TEST(DesignTextValue, OverlongBracketPartsAreCut) {
  Ctrl c;
  const std::u16string longText(5000, u'a');
  // The long text comes last within the round brackets, so the cut falls into it and the font size
  // 9 before it survives. The square bracket is overlong as well, and position and size still have
  // to be right.
  DesignTextParseValue(u"1,2, 3x4 (0,0,1x1,,9,,,,bold," + longText + u") [" + longText + u"]", c.c, nullptr);
  ASSERT_NE(c->params, nullptr);
  EXPECT_EQ(std::u16string(c->params).size(), size_t{DESIGN_TEXT_MAX_PART_CHARS});
  EXPECT_EQ(c->font_size[0], 9);
  EXPECT_EQ(c->pos.x, 1);
  EXPECT_EQ(c->size.cy, 4);
}

TEST(DesignTextLines, MarkMeansUtf8ElseAnsiCodePage) {
  // The literal is split after the mark because a hex escape runs on over hex digits and would
  // swallow the a. The last line feed ends the second line and does not start a third.
  const std::string utf8 = "\xEF\xBB\xBF" "a = \xED\x95\x9C\r\nb = 2\n";
  auto lines = DesignTextSplitLines(utf8);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"a = \uD55C");
  // The same character in CP949 without a mark.
  lines = DesignTextSplitLines(std::string("a = \xC7\xD1\r\n"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], u"a = \uD55C");
}

// Both texts have 2013 one-byte characters before a wider one, whose bytes start at 2014. The
// first piece ends early at 2013 and the whole character opens the next one, with nothing dropped
// in between.
TEST(DesignTextLines, LongLinesComeInPiecesNeverSplittingACharacter) {
  // UTF-8: 2013 ASCII bytes, then a three-byte character across the limit.
  std::string utf8 = "\xEF\xBB\xBF" + std::string(2013, 'x') + "\xED\x95\x9C" + "tail";
  auto lines = DesignTextSplitLines(utf8);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::u16string(2013, u'x'));
  EXPECT_EQ(lines[1], u"\uD55Ctail");
  // ANSI: a double-byte character across the limit.
  std::string ansi = std::string(2013, 'y') + "\xC7\xD1" + "z";
  lines = DesignTextSplitLines(ansi);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 2013u);
  EXPECT_EQ(lines[1], u"\uD55Cz");
  // A plain line of 5000 bytes: three pieces of at most the limit.
  lines = DesignTextSplitLines(std::string(5000, 'k'));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), size_t{DESIGN_TEXT_MAX_LINE_BYTES});
  EXPECT_EQ(lines[2].size(), 5000u - 2 * DESIGN_TEXT_MAX_LINE_BYTES);
}

TEST(DesignTextRead, ScenesGroupsHeaderAndBackgrounds) {
  // Scenes and groups are stored under the numbers in the text, not by position: scene 3 follows
  // scene 1, and group 1 exists in both. The four controls are two backgrounds, k and z, which is
  // the count the reader returns.
  const std::string text =
      "\xEF\xBB\xBF//Auto-Generated : \r\nclass = my.main(1)\r\nbaseclass = QWidget\r\n"
      "package_name =  com.x \r\nmodule = a_b.c\r\nmodule_tag = tag  \r\ninherit_option = 1\r\n"
      "broadcast_msg_id = \r\nmodel_id = M9\r\n"
      "\r\n++SCENE-NUM = 1\r\n++SCENE-GROUP-NUM = 1\r\n"
      "\xEB\xB0\xB0\xEA\xB2\xBD = 0,0,800x480 @ bg.png\r\nk:b:m_k = 1,2, 3x4\r\n#--END-GROUP\r\n"
      "++SCENE-GROUP-NUM = 2:5,6,70x80\r\nz:L:m_z = 9,9, 1x1\r\n#--END-GROUP\r\n"
      "++SCENE-NUM = 3\r\n++SCENE-GROUP-NUM = 1\r\nBG3 = 1,1,2x2\r\n#--END-SCENE\r\n";
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  DesignTextDocument doc;
  EXPECT_EQ(DesignTextRead(text, nullptr, pkg, &doc), 4);
  EXPECT_EQ(doc.header.class_name, u"my_main_1_");
  EXPECT_EQ(doc.header.module, u"a-b-c");
  EXPECT_EQ(doc.header.package_name, u"com.x");
  EXPECT_EQ(doc.header.module_tag, u"tag");
  EXPECT_EQ(doc.header.model_id, u"M9");
  EXPECT_EQ(Str(pkg->class_name), u"my_main_1_");
  ASSERT_EQ(pkg->scenes->size(), 2u);
  ui_res_scene_info_s* s1 = pkg->scenes->at(1);
  ASSERT_EQ(s1->groups->size(), 2u);
  ui_res_group_info_s* g1 = s1->groups->at(1);
  ASSERT_EQ(g1->ctrls->size(), 2u);
  EXPECT_EQ(g1->ctrls->at(0)->ctrl_type, 1);
  // bg_ctrl points at the same record as the first list element, not at a copy, so it must not be
  // freed on its own.
  EXPECT_EQ(g1->bg_ctrl, g1->ctrls->at(0));
  EXPECT_EQ(doc.bg_box[0].width, 800);
  EXPECT_EQ(Str(g1->ctrls->at(1)->var_name), u"m_k");
  ui_res_group_info_s* g2 = s1->groups->at(2);
  EXPECT_EQ(g2->rect[2], 70);
  EXPECT_EQ(g2->ctrls->at(0)->group_num, 2);
  // BG3 gives type 3 and the box at index 2; the background key without a number gives type 1 and
  // index 0.
  EXPECT_EQ(pkg->scenes->at(3)->groups->at(1)->ctrls->at(0)->ctrl_type, 3);
  EXPECT_EQ(doc.bg_box[2].width, 2);
  EXPECT_EQ(pkg->ctrls->size(), 4u);
  GfxDeleteUIResPkgInfo(pkg);
}

TEST(DesignTextRead, FullScreenImagesMask) {
  char tmpl[] = "/tmp/dtext-fs-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  std::ofstream(dir + "/bg_n.png") << "x";
  std::ofstream(dir + "/bg_d.png") << "x";
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  DesignTextDocument doc;
  // The folder comes with a drive letter and a trailing backslash, so the reader has to map it
  // onto this system's path. What stands before the @ is left out of the file pattern.
  DesignTextRead("FULL-SCREEN-IMGS = shots @ bg_*.png \n", (u"C:" + W(dir) + u"\\").c_str(), pkg, &doc);
  EXPECT_EQ(doc.header.fullscreen_imgs, u"bg_*.png");
  // 9 is 1 plus 8: two bits, for the two files that match the pattern.
  EXPECT_EQ(doc.fullscreen_img_mask, 9);
  GfxDeleteUIResPkgInfo(pkg);
  korvath::testing::Shell("rm -rf '" + dir + "'");
}

TEST(DesignTextRead, MissingFileIsMinusOne) {
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  // The document argument may be null. -1 marks a file that could not be read, and the package
  // gains no controls; its list may be unset or empty.
  EXPECT_EQ(DesignTextReadFile(u"/nonexistent/x_ui_pos.txt", nullptr, pkg, nullptr), -1);
  EXPECT_TRUE(pkg->ctrls == nullptr || pkg->ctrls->empty());
  GfxDeleteUIResPkgInfo(pkg);
}

}  // namespace
