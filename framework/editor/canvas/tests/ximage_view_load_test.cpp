// The canvas's layout loaders on real files: the design text reader (type
// letters, header keywords, bracket parts, text areas, code pages, long
// lines), the Android layout XML reader (attributes, element types, nested
// layouts, refused and broken text), the single image with its background,
// the control images with their state letters, and the older sheet row.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "test_env.h"
#include "ximage_view.h"

namespace {

using Text = std::u16string;

Text U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }
std::string Str(const TCHAR* t) { return t ? QString::fromStdU16String(t).toStdString() : std::string("<null>"); }
std::string Str(const CString& t) { return Str(t.GetString()); }

class LoadView : public CxImageView {
 public:
  using CxImageView::bg_image;
  using CxImageView::layout_count;
};

class CanvasLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("canvas_load"); }
  std::string N(const std::string& name) const { return dir_ + "/" + name; }
  Text P(const std::string& name) const { return U16(N(name)); }
  Text Dir() const { return U16(dir_ + "/"); }
  void Write(const std::string& name, const std::string& bytes) { korvath::testing::WriteFile(N(name), bytes); }
  // A design text with the mark, read into package 1.
  int ReadText(const std::string& body, int pkgNum = 1) {
    Write("layout_ui_pos.txt", "\xEF\xBB\xBF" + body);
    return view_.LoadUIPositionData(P("layout_ui_pos.txt").c_str(), Dir().c_str(), pkgNum);
  }
  int ReadXml(const std::string& body) {
    Write("layout.xml", body);
    return view_.LoadUILayoutXMLData(P("layout.xml").c_str(), nullptr);
  }
  std::vector<ui_res_info_s*> Ctrls(int pkgNum = 1) {
    ui_res_info_list_pkg_s* pkg = view_.GetUIPkgObj(pkgNum);
    return pkg && pkg->ctrls ? *pkg->ctrls : std::vector<ui_res_info_s*>();
  }
  void SavePng(const std::string& name, int w, int h, BYTE red) {
    CxImage img;
    ASSERT_TRUE(img.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 24, CXIMAGE_FORMAT_PNG));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetPixelColor(x, y, RGBQUAD{0, 0, red, 255});
    ASSERT_TRUE(img.Save(P(name).c_str(), CXIMAGE_FORMAT_PNG)) << name;
  }
  static int Red(const CxImage* img) { return img ? img->GetPixelColor(0, 0).rgbRed : -1; }

  std::string dir_;
  LoadView view_;
};

// ---- design text ---------------------------------------------------------------

TEST_F(CanvasLoadTest, TypeLettersGiveTheControlTypes) {
  struct Case {
    const char* code;
    int type;
  };
  const Case cases[] = {
      {"A", 11},    {"~", 11},    {"b", 13},    {"B2", 13},   {"BM", 9},    {"bm", 9},    {"BR", 57},
      {"C", 23},    {"CK", 23},   {"CA", 55},   {"CAL", 55},  {"CB", 18},   {"CP", 56},   {"D", 36},
      {"E", 14},    {"E2", 14},   {"E1", 15},   {"F", 64},    {"FL", 64},   {"G", 29},    {"GX", 29},
      {"I", 10},    {"I9", 10},   {"IX", 10},   {"IM", 10},   {"IA", 11},   {"K", 18},    {"U", 61},
      {"V", 24},    {"W", 59},    {"WX", 59},   {"W1", 62},   {"W2", 63},   {"WC", 76},   {"WC2", 77},
      {"Z", 13},    {"L", 7},     {"Lx", 7},    {"Li", 61},   {"Ls", 60},   {"Mix", 6},   {"N", 37},
      {"N3", 37},   {"P", 39},    {"PG", 39},   {"PV", 75},   {"R", 20},    {"Rs", 20},   {"RC", 96},
      {"RP", 50},   {"RPT", 50},  {"RP2", 51},  {"RPT2", 51}, {"RP3", 52},  {"RPT3", 52}, {"Rsz", 5},
      {"S", 25},    {"S+", 25},   {"SH", 25},   {"SL", 25},   {"S1", 62},   {"S2", 63},   {"SW", 22},
      {"Sp", 59},   {"T", 31},    {"t", 32},    {"T2", 33},   {"t2", 33},   {"TAB", 26},  {"TC", 26},
      {"TBL", 27},  {"TB", 58},   {"TR", 28},   {"Q", 12},    {"-$&BM", 9}, {"!RC", 96},  {"", 12},
  };
  std::string body;
  for (const Case& c : cases) body += std::string("c_") + c.code + ":" + c.code + " = 1,2, 3x4\r\n";
  // '@' words set the type that O and a lone M keep.
  body += "kept:O@POINT = 0,0\r\nm:M@RECT = 0,0\r\nsz@SIZE = 0,0\r\npv@PAPERVIEW = 0,0\r\n";
  const int n = static_cast<int>(std::size(cases));
  ASSERT_EQ(ReadText(body), n + 4);
  const auto ctrls = Ctrls();
  ASSERT_EQ(static_cast<int>(ctrls.size()), n + 4);
  for (int i = 0; i < n; ++i) EXPECT_EQ(ctrls[i]->ctrl_type, cases[i].type) << "code " << cases[i].code;
  EXPECT_EQ(ctrls[n]->ctrl_type, 94);
  EXPECT_EQ(ctrls[n + 1]->ctrl_type, 96);
  EXPECT_EQ(ctrls[n + 2]->ctrl_type, 95);
  EXPECT_EQ(ctrls[n + 3]->ctrl_type, 75);
  EXPECT_EQ(view_.GetCurCtrls(), view_.GetUIPkgObj(1)->ctrls);
  // The flat reader makes no scenes or groups and gives no ids.
  EXPECT_TRUE(!view_.GetUIPkgObj(1)->scenes || view_.GetUIPkgObj(1)->scenes->empty());
  EXPECT_EQ(ctrls[0]->ctrl_num, 0);
  EXPECT_EQ(ctrls[0]->in_layout, 0);
}

TEST_F(CanvasLoadTest, ButtonLineOfTheFormatGivesEveryField) {
  ASSERT_EQ(ReadText("Btn1:Bm$m_btn = 10,20, 30x40 (0,0,30x40,,12) @ img/btn_*.png\r\n"
                     "Pic:I:m_pic = 1,2, 3x4 @ pic (0,0,1x1,,9).png\r\n"),
            2);
  const auto ctrls = Ctrls();
  ui_res_info_s* b = ctrls[0];
  EXPECT_EQ(b->ctrl_type, 9);
  EXPECT_EQ(Str(b->title), "Btn1");
  EXPECT_EQ(Str(b->var_name), "m_btn");
  EXPECT_EQ(b->pos.x, 10);
  EXPECT_EQ(b->pos.y, 20);
  EXPECT_EQ(b->size.cx, 30);
  EXPECT_EQ(b->size.cy, 40);
  EXPECT_EQ(b->rect.right, 40);
  EXPECT_EQ(b->rect.bottom, 60);
  EXPECT_EQ(Str(b->image_path), "img/btn_*.png");
  EXPECT_EQ(Str(b->params), "0,0,30x40,,12");
  EXPECT_EQ(b->param_separator, u',');
  EXPECT_EQ(b->font_size[0], 12);
  EXPECT_EQ(b->text_area[0][2], 30);
  EXPECT_EQ(b->scale_percent, 100.0);
  EXPECT_EQ(b->is_used, 1);
  // A round part after the '@' belongs to the image path.
  ui_res_info_s* p = ctrls[1];
  EXPECT_EQ(Str(p->image_path), "pic (0,0,1x1,,9).png");
  EXPECT_EQ(p->params, nullptr);
  EXPECT_EQ(p->font_size[0], 0);
}

TEST_F(CanvasLoadTest, CommentsSkippedLinesAndWebAddresses) {
  ASSERT_EQ(ReadText("; a note = 1\r\n"
                     "# also = 2\r\n"
                     "#include \"other_ui_pos.txt\"\r\n"
                     "no equals sign here\r\n"
                     "   \r\n"
                     "// whole = line\r\n"
                     "Web:L = 1,2, 3x4 (0,0,3x4,,,,,,see http://a.example/x and https://b.example/y) // tail\r\n"
                     "Cut:L = 5,6 /* 99,99 */, 7x8 // 1,1, 1x1\r\n"),
            2);
  const auto ctrls = Ctrls();
  // The web addresses stay as written; the "//" after them starts a comment.
  EXPECT_EQ(Str(ctrls[0]->caption), "see http://a.example/x and https://b.example/y");
  EXPECT_EQ(ctrls[1]->pos.x, 5);
  EXPECT_EQ(ctrls[1]->pos.y, 6);
  EXPECT_EQ(ctrls[1]->size.cx, 7);
  EXPECT_EQ(ctrls[1]->size.cy, 8);
}

TEST_F(CanvasLoadTest, HeaderKeywordsFillTheDesignTexts) {
  SavePng("full_n.png", 2, 2, 10);
  SavePng("full_d.png", 2, 2, 10);
  SavePng("one.png", 2, 2, 10);
  ASSERT_EQ(ReadText("model_id = M-7\r\n"
                     "package_name =   com.korvath.demo  \r\n"
                     "module_tag = Tag 1  \r\n"
                     "inherit_option = 2\r\n"
                     "broadcast_msg_id = 4711\r\n"
                     "boot_msg_id = 12\r\n"
                     "baseclass = Base.Wnd(x)\r\n"
                     "class = Main Wnd-1\r\n"
                     "module = my_mod.v2\r\n"
                     "FULL-SCREEN-IMGS = shots @ full_*.png\r\n"),
            0);
  EXPECT_EQ(Str(view_.design_model_id), "M-7");
  EXPECT_EQ(Str(view_.design_package_name), "com.korvath.demo");
  EXPECT_EQ(Str(view_.design_module_tag), "Tag 1");
  EXPECT_EQ(Str(view_.design_inherit_option), "2");
  EXPECT_EQ(Str(view_.design_broadcast_msg_id), "4711");
  EXPECT_EQ(Str(view_.design_boot_msg_id), "12");
  EXPECT_EQ(Str(view_.design_baseclass), "Base_Wnd_x_");
  EXPECT_EQ(Str(view_.design_class), "Main_Wnd_1");
  EXPECT_EQ(Str(view_.design_module), "my-mod-v2");
  EXPECT_EQ(Str(view_.design_fullscreen_imgs), "full_*.png");
  EXPECT_EQ(view_.fullscreen_img_mask, 9);

  // Without '*' an existing file gives 1; a missing one 0. A later file
  // without a header leaves no value of the earlier one.
  ASSERT_EQ(ReadText("FULL-SCREEN-IMGS = one.png\r\n"), 0);
  EXPECT_EQ(view_.fullscreen_img_mask, 1);
  EXPECT_TRUE(view_.design_class.IsEmpty());
  ASSERT_EQ(ReadText("FULL-SCREEN-IMGS = none.png\r\n"), 0);
  EXPECT_EQ(view_.fullscreen_img_mask, 0);
}

TEST_F(CanvasLoadTest, SceneGroupAndBackgroundLinesSetTheirBoxes) {
  ASSERT_EQ(ReadText("++SCREEN-AREA = 0,0,800,480\r\n"
                     "BG = 0,0,800,480 @ bg.png\r\n"
                     "++SCENE-NUM = 2:10,20,300,200\r\n"
                     "배경 = 1,2,3,4 @ bg2.png\r\n"
                     "BG3 = 5,6,7,8 @ bg3.png\r\n"
                     "++SCENE-GROUP-NUM = 4:1,1,50,60\r\n"
                     "++화면번호-끝 = \r\n"
                     "++그룹번호-시작 = 8\r\n"
                     "++화면번호-시작 = 3\r\n"),
            3);
  EXPECT_EQ(view_.cur_scene_num, 3);
  EXPECT_EQ(view_.cur_group_num, 8);
  EXPECT_EQ(view_.screen_area_box.x, 10);
  EXPECT_EQ(view_.screen_area_box.width, 300);
  EXPECT_EQ(view_.group_area_box.width, 50);
  EXPECT_EQ(view_.group_area_box.height, 60);
  EXPECT_EQ(view_.bg_box[0].width, 800);  // "BG" in scene 0
  EXPECT_EQ(view_.bg_box[1].x, 1);        // "배경" in scene 2
  EXPECT_EQ(view_.bg_box[2].height, 8);   // "BG3"
  const auto ctrls = Ctrls();
  EXPECT_EQ(ctrls[0]->ctrl_type, 1);
  EXPECT_EQ(ctrls[1]->ctrl_type, 1);
  EXPECT_EQ(ctrls[2]->ctrl_type, 3);
  EXPECT_EQ(Str(ctrls[2]->image_path), "bg3.png");
}

TEST_F(CanvasLoadTest, BracketPartsAreReadAndCutAt1023Characters) {
  const std::string pad(1030, ' ');
  // Each cut part on a line of its own (a line stays below 2014 bytes).
  ASSERT_EQ(ReadText("in:I = 1,2, 3x4 <v:5~9> {5,6,7x8} [1,2,3x4] (a;b)\r\n"
                     "pt:I = 1,2, 3x4 {5,6} [7,8]\r\n"
                     "cut:I = 1,2, 3x4 <" + pad + ":5~9>\r\n"
                     "arrow:I = 1,2, 3x4 ->(50x60) %(70x80)32P\r\n"
                     "cut2:I = 1,2, 3x4 [7,8" + pad + ",9x10]\r\n"
                     "cut3:I = 1,2, 3x4 {5,6" + pad + ",7x8}\r\n"
                     "cut4:I = 1,2, 3x4 (" + std::string(1500, 'p') + ")\r\n"),
            7);
  const auto c = Ctrls();
  EXPECT_EQ(c[0]->value_range[0], 5);
  EXPECT_EQ(c[0]->value_range[1], 9);
  EXPECT_EQ(c[0]->box_2.width, 7);
  EXPECT_EQ(c[0]->box_1.height, 4);
  EXPECT_EQ(Str(c[0]->params), "a;b");
  EXPECT_EQ(c[0]->param_separator, u';');
  EXPECT_EQ(c[1]->offset_pt.x, 5);
  EXPECT_EQ(c[1]->box_2.y, 6);
  EXPECT_EQ(c[1]->size_3.cx, 7);
  EXPECT_EQ(c[1]->box_1.x, 7);
  // Past 1023 characters the range, the 'x' of the boxes and the rest of the
  // round part are gone: points instead of boxes, a parameter text of 1023.
  EXPECT_EQ(c[2]->value_range[0], 0);
  EXPECT_EQ(c[2]->pos.x, 1);
  EXPECT_EQ(c[4]->box_1.width, 0);
  EXPECT_EQ(c[4]->size_3.cy, 8);
  EXPECT_EQ(c[5]->box_2.width, 0);
  EXPECT_EQ(c[5]->offset_pt.y, 6);
  EXPECT_EQ(Str(c[6]->params), std::string(1023, 'p'));
  EXPECT_EQ(c[3]->size_2.cx, 50);
  EXPECT_EQ(c[3]->size.cx, 3);  // the main size overrides the one after '%'

  // The outs of the value reader get the same values; the image part made absolute.
  ui_res_info_s* x = GfxNewUIResInfoDefault();
  CString image;
  POINT pos{}, off{};
  SIZE size{}, s2{}, s3{};
  RECT rect{};
  Box_s b1{}, b2{};
  int from = 0, to = 0;
  BYTE bits = 0, kind = 0;
  EXPECT_EQ(view_._ParseImageInfoText(u"4,5, 6x7 {1,2:3~4} @ a/b.png %24B", u"/base/dir", x, &image, &pos, &off,
                                      &size, &s2, &s3, &rect, &b1, &b2, &from, &to, &bits, &kind),
            -1);
  EXPECT_EQ(pos.x, 4);
  EXPECT_EQ(size.cy, 7);
  EXPECT_EQ(rect.right, 10);
  EXPECT_EQ(off.x, 1);
  EXPECT_EQ(from, 3);
  EXPECT_EQ(to, 4);
  EXPECT_EQ(bits, 24);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(Str(x->image_path), "a/b.png");
  EXPECT_NE(Str(image).find("base"), std::string::npos);
  EXPECT_NE(Str(image).find("b.png"), std::string::npos);
  GfxFreeUIResInfo(x);
}

TEST_F(CanvasLoadTest, TextAreaDescriptions) {
  struct Case {
    const char16_t* text;
    UINT style;
    UINT format;
  };
  const Case cases[] = {
      {u"0,0,1x1,,9,,,vcenter center", 0, UI_TEXT_SINGLELINE | UI_TEXT_VCENTER},
      {u"0,0,1x1,,9,,,center vcenter", 0, UI_TEXT_SINGLELINE | UI_TEXT_VCENTER | UI_TEXT_CENTER},
      {u"0,0,1x1,,9,,,bold italic underline strikeout", UI_FONT_BOLD | UI_FONT_ITALIC | UI_FONT_UNDERLINE |
                                                             UI_FONT_STRIKEOUT, UI_TEXT_SINGLELINE},
      {u"0,0,1x1,,9,,,extrabold wordbreak right bottom", UI_FONT_EXTRABOLD,
       UI_TEXT_WORDBREAK | UI_TEXT_RIGHT | UI_TEXT_BOTTOM},
      {u"0,0,1x1,,9,,,multiline noprefix BG endellipsis tabstop calcrect left", 0,
       UI_TEXT_WORDBREAK | UI_TEXT_NOPREFIX | UI_TEXT_BG | UI_TEXT_ENDELLIPSIS | UI_TEXT_TABSTOP | UI_TEXT_CALCRECT},
      {u"0,0,1x1,,9,,,readonly", 0, UI_TEXT_SINGLELINE | UI_TEXT_NOPREFIX},
  };
  for (const Case& c : cases) {
    ui_res_info_s* x = GfxNewUIResInfoDefault();
    x->font_style[2] = 0xFF;
    EXPECT_EQ(view_.ParseFontAndTextInfo(c.text, x, 2, u','), -1);
    EXPECT_EQ(x->font_style[2], c.style) << Str(c.text);
    EXPECT_EQ(x->text_format[2], c.format) << Str(c.text);
    EXPECT_EQ(x->font_size[2], 9);
    GfxFreeUIResInfo(x);
  }
  ui_res_info_s* x = GfxNewUIResInfoDefault();
  EXPECT_EQ(view_.ParseFontAndTextInfo(nullptr, x, 0, u','), -1);
  // Nine items and more: all after the eighth separator is the caption.
  view_.ParseFontAndTextInfo(u"3,4,50x20,-,*14,#FF0000,#0000FF,bold, Hello, world, again", x, 1, u',');
  EXPECT_EQ(x->text_area[1][0], 3);
  EXPECT_EQ(x->text_area[1][1], 4);
  EXPECT_EQ(x->text_area[1][2], 50);
  EXPECT_EQ(x->text_area[1][3], 20);
  EXPECT_EQ(x->font_size[1], 14);
  EXPECT_EQ(UIResTextColors(x)[1], RGB(255, 0, 0));
  EXPECT_EQ(x->text_color_selected[1], RGB(0, 0, 255));
  EXPECT_EQ(x->font_style[1], UI_FONT_BOLD);
  EXPECT_EQ(Str(x->caption), "Hello, world, again");
  // Area 5 has a selected colour but no entry of the five state colours.
  const UINT before = x->text_color_selected[0];
  view_.ParseFontAndTextInfo(u"0,0,1x1,,8,#00FF00,#010203", x, 5, u',');
  EXPECT_EQ(x->text_color_selected[5], RGB(1, 2, 3));
  EXPECT_EQ(x->text_color_selected[0], before);
  GfxFreeUIResInfo(x);
}

TEST_F(CanvasLoadTest, CodePagesAndLongLines) {
  // Without the mark the file is in the system code page (CP949 here).
  Write("ansi_ui_pos.txt", "\xC7\xD1:L = 1,2, 3x4\r\n");
  ASSERT_EQ(view_.LoadUIPositionData(P("ansi_ui_pos.txt").c_str(), Dir().c_str(), 0), 1);
  EXPECT_EQ(Text(view_.GetUIPkgObj(1)->ctrls->front()->title), u"한");  // below 1 counts as 1

  // A line over 2014 bytes is read in pieces, each piece a line: the second
  // piece here is a control line of its own.
  std::string first = "A:BM = 1,2, 3x4 // ";
  first += std::string(2014 - first.size(), 'z');
  ASSERT_EQ(first.size(), 2014u);
  ASSERT_EQ(ReadText(first + "B:I = 5,6, 7x8\r\n", 3), 2);
  auto c = Ctrls(3);
  EXPECT_EQ(c[0]->ctrl_type, 9);
  EXPECT_EQ(c[1]->ctrl_type, 10);
  EXPECT_EQ(c[1]->pos.x, 5);

  // A piece never ends inside a character: the cut backs up to its start.
  std::string wide = "W:L = 1,2, 3x4 @ ";
  while (wide.size() < 2020) wide += "\xED\x95\x9C";  // 한
  ASSERT_EQ(ReadText(wide + "\r\n"), 1);
  const Text image = Ctrls().front()->image_path;
  EXPECT_EQ(image.find(u'\xFFFD'), Text::npos);
  EXPECT_EQ(image.size(), (2014 - 17) / 3);
}

TEST_F(CanvasLoadTest, CountsAndUnreadableFiles) {
  ASSERT_EQ(ReadText("BG = 0,0,8,8 @ bg.png\r\nA:L = 1,1\r\nB:L = 2,2\r\n"), 3);
  EXPECT_EQ(view_.LoadUIPositionData(P("missing_ui_pos.txt").c_str(), Dir().c_str(), 1), -1);
  EXPECT_TRUE(view_.GetCurPkgs()->empty());
  EXPECT_EQ(view_.GetCurCtrls(), nullptr);
  EXPECT_EQ(view_.LoadUIPositionData(nullptr, nullptr, 1), -1);
  EXPECT_EQ(ReadText(""), 0);
  EXPECT_NE(view_.GetUIPkgObj(1), nullptr);
}

// ---- layout XML -----------------------------------------------------------------

TEST_F(CanvasLoadTest, XmlAttributesFillTheControl) {
  ASSERT_EQ(ReadXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<RelativeLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
                    " <Button android:layout_width=\"100dp\" android:layout_height=\"30dp\" android:id=\"@+id/btn_ok\"\n"
                    "   android:layout_marginLeft=\"15dp\" android:layout_marginTop=\"7\" android:layout_marginRight=\"3DP\"\n"
                    "   android:layout_marginBottom=\"-6dp\" android:background=\"#FF00FF\" android:src=\"@drawable/ok\"\n"
                    "   android:gravity=\"center\" android:text=\"OK\" android:hint=\"later\" android:orientation=\"vertical\"/>\n"
                    " <imageview ANDROID:LAYOUT_WIDTH=\"WRAP_CONTENT\" android:layout_height=\"match_parent\" android:id=\"plain\"/>\n"
                    " <TextView android:layout_width=\"fill_parent\" android:layout_height=\"12\" android:orientation=\"horizontal\"/>\n"
                    " <View android:layout_width=\"45\" android:layout_height=\"wrap_content\"/>\n"
                    "</RelativeLayout>\n"),
            4);
  const auto c = Ctrls();
  ASSERT_EQ(c.size(), 4u);
  ui_res_info_s* b = c[0];
  EXPECT_EQ(Str(b->title), "Button");
  EXPECT_EQ(b->ctrl_type, 12);
  EXPECT_EQ(b->scale_percent, 100.0);
  EXPECT_EQ(b->size.cx, 66);
  EXPECT_EQ(b->size_orig.cx, 66);
  EXPECT_EQ(b->size.cy, 20);
  EXPECT_EQ(b->size_orig.cy, 0);
  EXPECT_EQ(Str(b->var_name), "btn_ok");
  EXPECT_EQ(b->margin[0], 10);
  EXPECT_EQ(b->margin[1], 7);
  EXPECT_EQ(b->margin[2], 2);
  EXPECT_EQ(b->margin[3], -4);
  EXPECT_EQ(Str(b->xml_background), "#FF00FF");
  EXPECT_EQ(Str(b->image_path), "@drawable/ok");
  EXPECT_EQ(Str(b->params), "later");  // any other attribute; the later one wins
  EXPECT_EQ(b->orientation, 2);
  ui_res_info_s* i = c[1];
  EXPECT_EQ(i->ctrl_type, 10);
  EXPECT_EQ(i->size.cx, -202);
  EXPECT_EQ(i->size_orig.cx, 0);
  EXPECT_EQ(i->size.cy, -200);
  EXPECT_EQ(Str(i->var_name), "plain");
  EXPECT_EQ(c[2]->ctrl_type, 7);
  EXPECT_EQ(c[2]->size.cx, -201);
  EXPECT_EQ(c[2]->size.cy, 12);
  EXPECT_EQ(c[2]->orientation, 1);
  EXPECT_EQ(c[3]->ctrl_type, 69);
  EXPECT_EQ(c[3]->size.cx, 45);
  EXPECT_EQ(c[3]->size_orig.cx, 45);
  EXPECT_EQ(c[3]->size.cy, -202);
}

TEST_F(CanvasLoadTest, XmlElementTypesAndNestedLayouts) {
  ASSERT_EQ(ReadXml("<FrameLayout>"
                    "<SurfaceView/><WallPaperView/><LCDNumber/><Spinner/>"
                    "<LinearLayout><TextView/><FrameLayout><Button/></FrameLayout><ImageView/></LinearLayout>"
                    "<View/>"
                    "</FrameLayout>"),
            10);
  const auto p1 = Ctrls(1);
  ASSERT_EQ(p1.size(), 4u);
  EXPECT_EQ(p1[0]->ctrl_type, 71);
  EXPECT_EQ(p1[1]->ctrl_type, 72);
  EXPECT_EQ(p1[2]->ctrl_type, 8);
  EXPECT_EQ(p1[3]->ctrl_type, 40);
  EXPECT_EQ(Str(p1[3]->title), "Spinner");
  // The LinearLayout opens package 2: it, its children up to the nested
  // FrameLayout, and the View after it at the root's level.
  const auto p2 = Ctrls(2);
  ASSERT_EQ(p2.size(), 3u);
  EXPECT_EQ(p2[0]->ctrl_type, 67);
  EXPECT_EQ(p2[1]->ctrl_type, 7);
  EXPECT_EQ(p2[2]->ctrl_type, 69);
  // The nested FrameLayout opens package 3: it, its Button and the ImageView
  // after it inside the LinearLayout.
  const auto p3 = Ctrls(3);
  ASSERT_EQ(p3.size(), 3u);
  EXPECT_EQ(p3[0]->ctrl_type, 65);
  EXPECT_EQ(p3[1]->ctrl_type, 12);
  EXPECT_EQ(p3[2]->ctrl_type, 10);
  EXPECT_EQ(view_.layout_count, 2);
}

TEST_F(CanvasLoadTest, BrokenOrRefusedXmlReadsNothing) {
  struct Case {
    const char* what;
    std::string xml;
  };
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  for (int i = 0; i < 300; ++i) deep += "</a>";
  const Case cases[] = {
      {"truncated", "<LinearLayout><Button android:id=\"@+id/a\"/><TextView android:layout_wid"},
      {"unclosed", "<LinearLayout><Button/>"},
      {"entity", "<LinearLayout><Button android:text=\"&e;\"/></LinearLayout>"},
      {"dtd", "<!DOCTYPE l [<!ENTITY e \"boom\">]><LinearLayout><Button android:text=\"&e;\"/></LinearLayout>"},
      {"too deep", "<LinearLayout>" + deep + "</LinearLayout>"},
      {"cut character", "<LinearLayout><Button/></LinearLayout>\xED"},
      // TinyXML would read the elements inside the instruction: 300 levels.
      {"nesting inside an instruction", "<LinearLayout><?pi >" + deep + "?></LinearLayout>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadXml(c.xml), 0) << c.what;
    EXPECT_NE(view_.GetUIPkgObj(1), nullptr) << c.what;
    EXPECT_TRUE(Ctrls().empty()) << c.what;
  }
  // The predefined entities and character references are read.
  ASSERT_EQ(ReadXml("<LinearLayout><Button android:text=\"a&amp;b&#x41;&lt;\"/></LinearLayout>"), 1);
  EXPECT_EQ(Str(Ctrls().front()->params), "a&bA<");
  EXPECT_EQ(view_.LoadUILayoutXMLData(P("none.xml").c_str(), nullptr), -1);
  EXPECT_TRUE(view_.GetCurPkgs()->empty());
  EXPECT_EQ(ReadXml(""), -1);
}

TEST_F(CanvasLoadTest, XmlCodePages) {
  // UTF-8 after a mark, UTF-8 without one, and the system code page.
  ASSERT_EQ(ReadXml("\xEF\xBB\xBF<L><Button android:id=\"@+id/\xED\x95\x9C\"/></L>"), 1);
  EXPECT_EQ(Text(Ctrls().front()->var_name), u"한");
  ASSERT_EQ(ReadXml("<L><Button android:id=\"@+id/\xED\x95\x9C\"/></L>"), 1);
  EXPECT_EQ(Text(Ctrls().front()->var_name), u"한");
  ASSERT_EQ(ReadXml("<L><Button android:id=\"@+id/\xC7\xD1\"/></L>"), 1);
  EXPECT_EQ(Text(Ctrls().front()->var_name), u"한");
}

// ---- images ---------------------------------------------------------------------

TEST_F(CanvasLoadTest, SingleImageWithAndWithoutBackground) {
  SavePng("bg.png", 40, 30, 200);
  SavePng("pic.png", 8, 6, 100);
  SIZE img{-1, -1}, bg{-1, -1};
  EXPECT_EQ(view_.LoadSingleImageWithBg(Dir().c_str(), u"pic.png", &img, u"bg.png", &bg, FALSE, 1), 2);
  EXPECT_EQ(img.cx, 8);
  EXPECT_EQ(img.cy, 6);
  EXPECT_EQ(bg.cx, 40);
  EXPECT_EQ(bg.cy, 30);
  auto c = Ctrls();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->ctrl_type, 1);
  EXPECT_EQ(c[1]->ctrl_type, 9);
  EXPECT_EQ(Red(c[1]->image), 100);
  EXPECT_EQ(view_.GetBgImage(), c[0]->image);
  EXPECT_EQ(view_.GetCurCtrls(), view_.GetUIPkgObj(1)->ctrls);

  // Without the background flag: the model is cleared, one image control.
  EXPECT_EQ(view_.LoadSingleImageWithBg(Dir().c_str(), u"pic.png", &img, u"bg.png", &bg, FALSE, 0), 1);
  EXPECT_EQ(view_.GetBgImage(), nullptr);
  EXPECT_EQ(bg.cx, 0);
  ASSERT_EQ(Ctrls().size(), 1u);

  // A background that does not load leaves no control; a missing image a control without one.
  EXPECT_EQ(view_.LoadSingleImageWithBg(Dir().c_str(), u"gone.png", &img, u"nobg.png", &bg, FALSE, 1), 0);
  EXPECT_EQ(img.cx, 0);
  EXPECT_EQ(bg.cy, 0);
  c = Ctrls();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0]->ctrl_type, 9);
  EXPECT_EQ(c[0]->image, nullptr);
}

TEST_F(CanvasLoadTest, SingleImageKeepingThePackage) {
  SavePng("bg.png", 40, 30, 200);
  SavePng("pic.png", 8, 6, 100);
  SavePng("next.png", 5, 5, 50);
  ASSERT_EQ(ReadText("BG = 0,0,40,30 @ bg.png\r\nA:L = 1,1, 2x2\r\nB:L = 3,3, 2x2\r\n"), 3);
  SIZE img{}, bg{};
  EXPECT_EQ(view_.LoadSingleImageWithBg(Dir().c_str(), u"pic.png", &img, nullptr, &bg, FALSE, 2), 1);
  auto c = Ctrls();
  ASSERT_EQ(c.size(), 3u);  // the first non-background control got the image
  EXPECT_EQ(Red(c[1]->image), 100);
  EXPECT_EQ(c[2]->image, nullptr);
  EXPECT_EQ(Str(c[1]->title), "A");

  // Only backgrounds in the list: a new image control is appended.
  ASSERT_EQ(ReadText("BG = 0,0,40,30 @ bg.png\r\n"), 1);
  EXPECT_EQ(view_.LoadSingleImageWithBg(Dir().c_str(), u"next.png", &img, u"bg.png", &bg, FALSE, 3), 2);
  c = Ctrls();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1]->ctrl_type, 1);
  EXPECT_EQ(c[2]->ctrl_type, 9);
  EXPECT_EQ(Red(c[2]->image), 50);
  EXPECT_EQ(view_.GetBgImage(), c[1]->image);
  // The shown background goes with its control (no dangling picture).
  view_.ClearUICtrlsAll();
  EXPECT_EQ(view_.GetBgImage(), nullptr);
}

TEST_F(CanvasLoadTest, ControlImagesWithStateLetters) {
  SavePng("bg.png", 20, 20, 250);
  SavePng("btn_n.png", 4, 4, 10);
  SavePng("btn_p.png", 4, 4, 20);
  SavePng("icon.png", 4, 4, 30);
  ASSERT_EQ(ReadText("BG = 0,0,20,20 @ bg.png\r\n"
                     "Btn:BM = 1,1, 4x4 @ btn_*.png\r\n"
                     "Gone:BM = 1,1, 4x4 @ gone_*.png\r\n"
                     "Icon:I = 1,1, 4x4 @ icon.png\r\n"
                     "None:L = 1,1, 4x4\r\n"),
            5);
  EXPECT_EQ(view_.LoadUICtrlImages(Dir().c_str(), 1), 4);
  const auto c = Ctrls();
  EXPECT_EQ(Red(c[0]->image), 250);
  EXPECT_EQ(view_.GetBgImage(), c[0]->image);
  EXPECT_EQ(Red(c[1]->image), 10);
  EXPECT_EQ(Red(c[1]->image_pressed), 20);
  EXPECT_EQ(c[2]->image, nullptr);
  EXPECT_EQ(c[2]->image_pressed, nullptr);
  EXPECT_EQ(Red(c[3]->image), 30);
  EXPECT_EQ(c[3]->image_pressed, nullptr);
  EXPECT_EQ(c[4]->image, nullptr);
  // Loading again releases the old images first (the sanitizer build checks it).
  EXPECT_EQ(view_.LoadUICtrlImages(Dir().c_str(), 1), 4);
  // A package that does not exist is made, empty, and becomes current.
  EXPECT_EQ(view_.LoadUICtrlImages(Dir().c_str(), 7), 0);
  EXPECT_EQ(view_.GetBgImage(), nullptr);
  ASSERT_NE(view_.GetUIPkgObj(7), nullptr);
  EXPECT_EQ(view_.GetCurCtrls(), view_.GetUIPkgObj(7)->ctrls);
}

// ---- older sheet rows -----------------------------------------------------------

TEST_F(CanvasLoadTest, OlderSheetRowGivesItsValues) {
  SavePng("row_n.png", 2, 2, 1);
  SavePng("row_p.png", 2, 2, 1);
  for (int i = 0; i < 3; ++i) SavePng("num" + std::to_string(i) + ".png", 2, 2, 1);
  SavePng("solo.png", 2, 2, 1);
  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  platform::workbook::Sheet* sheet = book->addSheet(u"UI");
  ASSERT_NE(sheet, nullptr);
  const char16_t* row0[] = {u"Title", u"Caption", u"Button", u"", u"m_btnOk", u"click border", u"10, 20",
                            u"30x40", u"row_*.png", u"5;6"};
  for (int i = 0; i < 10; ++i) sheet->writeStr(0, 4 + i, row0[i]);
  sheet->writeStr(0, 16, u"text");
  sheet->writeStr(0, 17, u"123");
  for (int i = 0; i < 7; ++i) sheet->writeStr(0, 18 + i, Text(1, static_cast<char16_t>(u'a' + i)));

  // The scan of a '*' path leaves the normal image out: row_p.png alone counts.
  UIDataRowValues v;
  EXPECT_EQ(view_.ParseUIDataRowInExcel(sheet, nullptr, 0, 0, 0, Dir().c_str(), &v), 1);
  EXPECT_EQ(Str(v.title), "Title");
  EXPECT_EQ(Str(v.caption), "Caption");
  EXPECT_EQ(Str(v.type_name), "Button");
  EXPECT_EQ(Str(v.var_name), "m_btnOk");
  EXPECT_EQ(Str(v.ctrl_id_text), "btnOk");
  EXPECT_EQ(v.flags, UI_FLAG_VISIBLE | UI_FLAG_CLICK | UI_FLAG_BORDER);
  EXPECT_EQ(v.pos.x, 10);
  EXPECT_EQ(v.pos.y, 20);
  EXPECT_EQ(v.size.cx, 30);
  EXPECT_EQ(v.size.cy, 40);
  EXPECT_EQ(Str(v.image_path), "row_*.png");
  EXPECT_EQ(v.numbers[0], 5);
  EXPECT_EQ(v.numbers[1], 6);
  EXPECT_EQ(Str(v.text), "text");
  EXPECT_EQ(v.number, 123);
  EXPECT_EQ(Str(v.extra[0]), "a");
  EXPECT_EQ(Str(v.extra[6]), "g");
  EXPECT_EQ(v.image_count, 1);
  EXPECT_EQ(v.image_mask, 2u);  // the pressed state's bit

  struct Case {
    const char16_t* flags;
    const char16_t* image;
    UINT want_flags;
    int count;
    UINT mask;
  };
  // A flags word of 0 becomes the visible flag: "hidden" shows only beside another word.
  const Case cases[] = {
      {u"", u"num#.png", UI_FLAG_VISIBLE, 3, 256},
      {u"hidden", u"num##.png", UI_FLAG_VISIBLE, 3, 256},
      {u"hidden click", u"solo.png", UI_FLAG_CLICK, 1, 1},
      {u"invisible click", u"none.png", UI_FLAG_CLICK, 0, 0},
      {u"hidden visible click", u"", UI_FLAG_VISIBLE | UI_FLAG_CLICK, 0, 0},
      {u"readonly vertical", u"", UI_FLAG_VISIBLE | UI_FLAG_READONLY | UI_FLAG_VERTICAL, 0, 0},
      {u"hidden horizontal", u"none_*.png", UI_FLAG_HORIZONTAL, 0, 0},
  };
  for (const Case& c : cases) {
    sheet->writeStr(1, 9, c.flags);
    sheet->writeStr(1, 12, c.image);
    sheet->writeNum(1, 17, 42);
    UIDataRowValues r;
    EXPECT_EQ(view_.ParseUIDataRowInExcel(sheet, nullptr, 1, 0, 0, Dir().c_str(), &r), c.count) << Str(c.flags);
    EXPECT_EQ(r.flags, c.want_flags) << Str(c.flags);
    EXPECT_EQ(r.image_count, c.count) << Str(c.image);
    EXPECT_EQ(r.image_mask, c.mask) << Str(c.image);
    EXPECT_EQ(r.number, 42);
  }
  EXPECT_EQ(view_.ParseUIDataRowInExcel(nullptr, nullptr, 0, 0, 0, nullptr, &v), 0);
}

}  // namespace
