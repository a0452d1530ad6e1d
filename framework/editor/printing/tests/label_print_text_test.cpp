// Label-printer command text of layout controls: every kind in ZPL and TSPL at
// 203 and 300 dpi, the text chosen and made harmless to the printer language,
// the room of one command and of a group, and the editor's calibration,
// border boxes and fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "label_print.h"
#include "label_print_text.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "ui_res_records.h"

namespace {

// Each test builds controls in memory, asks for their printer commands and compares the returned
// text character by character. Two routes are covered: the library functions, which take every
// setting as an argument or from module state, and the editor dialog, which first loads a group's
// calibration into that same module state. Resolution, scale and start points therefore outlive a
// call, and the fixture resets them around each test. The expected numbers are layout units
// converted to printer dots and cut to whole numbers, so a small change in the conversion or its
// rounding shows up here as a changed digit.
constexpr int kZpl = LABEL_LANGUAGE_ZPL;
constexpr int kTspl = LABEL_LANGUAGE_TSPL;

// Copies the text with its terminator into malloc memory. The caller owns it and must release it
// with free, not delete.
TCHAR* Heap(const std::u16string& s) {
  auto* p = static_cast<TCHAR*>(std::malloc((s.size() + 1) * sizeof(TCHAR)));
  std::copy(s.c_str(), s.c_str() + s.size() + 1, p);
  return p;
}

// A control owned by the test (its texts on the C heap, as the records keep them).
struct Ctrl {
  // Value-initialised, so title, var_name and flags start as null or zero; a test that sets none
  // of them exercises the caption.
  ui_res_info_s c{};
  Ctrl(int kind, int x, int y, int w, int h, int fontSize = 40, const std::u16string& caption = u"AB") {
    c.ctrl_type = kind;
    c.pos = {x, y};
    c.size = {w, h};
    c.font_size[0] = fontSize;
    c.caption = Heap(caption);
  }
  ~Ctrl() {
    // Tests may swap or null these pointers as long as each one is null or from malloc, since free
    // accepts null.
    std::free(c.caption);
    std::free(c.title);
    std::free(c.var_name);
  }
  // Copying is barred because two copies would free the same three texts.
  Ctrl(const Ctrl&) = delete;
  Ctrl& operator=(const Ctrl&) = delete;
};

// The module's conversion state is process-wide: every test starts from the defaults.
class LabelTextTest : public ::testing::Test {
 protected:
  // Reset runs before and after each test, because some leave a scale of 2.0 or a resolution of
  // 300 behind, which would alter the numbers of whatever runs next.
  void SetUp() override { ResetModule(); }
  void TearDown() override { ResetModule(); }
  static void ResetModule() {
    GfxSetPrinterResolution(203);
    GfxSetPrintScale(1.0);
    GfxSetPrintStartPt(0, 0);
    GfxSetPrintCellTextStartPt(0, 0);
  }
  // Runs the library's single-control call and returns its text. With dpi above zero that value
  // decides; a null value leaves the text to the control's own fields.
  static std::u16string Lib(ui_res_info_s* c, int language, int dpi, const TCHAR* value = nullptr,
                            app_run_setting_s* setting = nullptr, int ox = 0, int oy = 0) {
    TCHAR out[LABEL_CTRL_TEXT_SIZE];
    // The result 1 means the call was carried out, not that something prints: kinds 45 and 46 in
    // ZPL also return 1, with an empty text.
    EXPECT_EQ(GfxGetLabelPrintTextByCtrl(setting, c, out, value, language, dpi, ox, oy), 1);
    return out;
  }
};

// One row of the kind table: the control's kind and flags, the request, and the exact text it must
// give.
struct KindCase {
  int kind;
  UINT flags;
  int language, dpi;
  const char16_t* expected;
};

// A control at (100, 200), 300 x 100 units, font size 40, text "AB".
TEST_F(LabelTextTest, EveryKindInBothLanguagesAtTwoResolutions) {
  // At 203 dpi x 100 becomes 81 and the width 300 becomes 243. A BOX ends at converted edges, not
  // at position plus converted size: at 300 dpi the right edge 100 + 300 = 400 gives 479, while
  // 119 + 359 would give 478. The filled flag changes kind 44 to BAR only in TSPL. ZPL text has a
  // width of nine tenths of its height, cut down: 32 gives 28 and 47 gives 42.
  const KindCase cases[] = {
      {41, 0, kZpl, 203, u"^FO81,162^BY3\r\n^BSN, 81, Y, N\r\n^FDAB^FS\r\n"},
      {41, 0, kZpl, 300, u"^FO119,239^BY3\r\n^BSN, 119, Y, N\r\n^FDAB^FS\r\n"},
      {41, 0, kTspl, 203, u"BARCODE 81,162,\"128M\",81,1,0,2,2,\"AB\"\r\n"},
      {41, 0, kTspl, 300, u"BARCODE 119,239,\"128M\",119,1,0,2,2,\"AB\"\r\n"},
      {42, 0, kZpl, 203, u"^FO81,162^BQI,6,2\r\n^FDQA,AAB^FS\r\n"},
      {42, 0, kZpl, 300, u"^FO119,239^BQI,6,3\r\n^FDQA,AAB^FS\r\n"},
      {42, 0, kTspl, 203, u"QRCODE 81,162,H,10,M,0,M1,S1,\"AB\"\r\n"},
      {42, 0, kTspl, 300, u"QRCODE 119,239,H,10,M,0,M1,S1,\"AB\"\r\n"},
      {43, 0, kZpl, 203, u"^FO81,162\r\n^BXN,243,81,,,,,2\r\n^FDAB^FS\r\n"},
      {43, 0, kZpl, 300, u"^FO119,239\r\n^BXN,359,119,,,,,2\r\n^FDAB^FS\r\n"},
      {43, 0, kTspl, 203, u"DMATRIX 81,162,243,81,x4,\"AB\"\r\n"},
      {43, 0, kTspl, 300, u"DMATRIX 119,239,359,119,x4,\"AB\"\r\n"},
      {44, 0, kZpl, 203, u"BOX 81,162,324,243,7\r\n"},
      {44, 0, kTspl, 203, u"BOX 81,162,324,243,7\r\n"},
      {44, 0, kTspl, 300, u"BOX 119,239,479,359,11\r\n"},
      {44, UI_RES_FLAG_FILLED_BOX, kTspl, 203, u"BAR 81,162,243,81\r\n"},
      {44, UI_RES_FLAG_FILLED_BOX, kZpl, 203, u"BOX 81,162,324,243,7\r\n"},
      {45, 0, kTspl, 203, u"BAR 81,162,243,81\r\n"},
      {46, 0, kTspl, 300, u"BAR 119,239,359,119\r\n"},
      {45, 0, kZpl, 203, u""},
      {46, 0, kZpl, 300, u""},
      {7, 0, kZpl, 203, u"^FO81,162\r\n^A0,32,28\r\n^FDAB^FS\r\n"},
      {7, 0, kZpl, 300, u"^FO119,239\r\n^A0,47,42\r\n^FDAB^FS\r\n"},
      {7, 0, kTspl, 203, u"TEXT 81,162,\"K\",0,2,2,\"AB\"\r\n"},
      {0, 0, kTspl, 300, u"TEXT 119,239,\"K\",0,2,2,\"AB\"\r\n"},
  };
  for (const KindCase& k : cases) {
    Ctrl c(k.kind, 100, 200, 300, 100);
    c.c.ui_flags = k.flags;
    EXPECT_EQ(Lib(&c.c, k.language, k.dpi), k.expected) << k.kind << " language " << k.language << " at " << k.dpi;
  }
}

TEST_F(LabelTextTest, QrCellWidthAndTextFonts) {
  // Pairs on both sides of a step pin the TSPL cell size: width 19 gives 0 and 20 gives 1, 49
  // gives 1 and 50 gives 2, 299 gives 9 and 300 gives 10.
  const struct {
    int width, cell;
  } qr[] = {{19, 0}, {20, 1}, {49, 1}, {50, 2}, {99, 3}, {129, 4}, {159, 5}, {199, 6}, {229, 7}, {249, 8},
            {299, 9}, {300, 10}};
  for (const auto& q : qr) {
    Ctrl c(42, 0, 0, q.width, 10);
    // The digits are ASCII, so widening them one by one gives the same number as UTF-16.
    const std::string cell = std::to_string(q.cell);
    EXPECT_EQ(Lib(&c.c, kTspl, 203), u"QRCODE 0,0,H," + std::u16string(cell.begin(), cell.end()) +
                                         u",M,0,M1,S1,\"AB\"\r\n")
        << q.width;
    // In ZPL the magnification follows the resolution, not the width: a narrow and a wide control
    // both give 2 at 203 dpi and 3 at 300.
    if (q.width == 49 || q.width == 300) {
      EXPECT_EQ(Lib(&c.c, kZpl, 203), u"^FO0,0^BQI,6,2\r\n^FDQA,AAB^FS\r\n");
      EXPECT_EQ(Lib(&c.c, kZpl, 300), u"^FO0,0^BQI,6,3\r\n^FDQA,AAB^FS\r\n");
    }
  }
  // Without Korean text the multiplier is the size divided by 20, cut down, so 40 gives 2 and 19
  // is raised from 0 to 1. Korean text keeps font "K" even in a control 9 high, where other text
  // falls back to "0".
  const struct {
    int height, fontSize;
    const char16_t* text;
    const char16_t* expected;
  } fonts[] = {
      {100, 40, u"AB", u"TEXT 0,0,\"K\",0,2,2,\"AB\"\r\n"},
      {9, 40, u"AB", u"TEXT 0,0,\"0\",0,2,2,\"AB\"\r\n"},       // a low control takes font "0"
      {100, 19, u"AB", u"TEXT 0,0,\"K\",0,1,1,\"AB\"\r\n"},     // at least 1
      {9, 90, u"한글", u"TEXT 0,0,\"K\",0,3,3,\"한글\"\r\n"},   // Korean: "K" and size / 30
      {100, 29, u"é", u"TEXT 0,0,\"K\",0,1,1,\"é\"\r\n"},
  };
  for (const auto& f : fonts) {
    Ctrl c(7, 0, 0, 100, f.height, f.fontSize, f.text);
    EXPECT_EQ(Lib(&c.c, kTspl, 203), f.expected) << f.height << " " << f.fontSize;
  }
  Ctrl zero(7, 0, 0, 100, 100, 0);
  EXPECT_EQ(Lib(&zero.c, kZpl, 203), u"^FO0,0\r\n^A0,10,9\r\n^FDAB^FS\r\n");  // height 10, width 9 for size 0
}

// Outside label values cannot end a command or start one of their own.
TEST_F(LabelTextTest, ValuesCannotInjectPrinterCommands) {
  // In TSPL a quote becomes the four characters \["] so it cannot close the string, and control
  // characters such as CR, LF and tab are dropped in both languages. In ZPL a caret or tilde
  // switches on ^FH and is written as _5E or _7E. An underscore then has to become _5F, or the
  // printer would read it as the start of a hex code; without ^FH it stays as it is.
  const struct {
    int kind, language;
    const char16_t* value;
    const char16_t* expected;
  } cases[] = {
      {7, kTspl, u"a\"b\r\nCLS\r\nPRINT 9", u"TEXT 0,0,\"0\",0,1,1,\"a\\[\"]bCLSPRINT 9\"\r\n"},
      {41, kTspl, u"1\"2\t3\x01", u"BARCODE 0,0,\"128M\",0,1,0,2,2,\"1\\[\"]23\"\r\n"},
      {42, kTspl, u"\"", u"QRCODE 0,0,H,0,M,0,M1,S1,\"\\[\"]\"\r\n"},
      {7, kZpl, u"x^XZ~JR_y", u"^FO0,0\r\n^A0,10,9\r\n^FH^FDx_5EXZ_7EJR_5Fy^FS\r\n"},
      {41, kZpl, u"A\r\n^XA", u"^FO0,0^BY3\r\n^BSN, 0, Y, N\r\n^FH^FDA_5EXA^FS\r\n"},
      {42, kZpl, u"~", u"^FO0,0^BQI,6,2\r\n^FH^FDQA,A_7E^FS\r\n"},
      {43, kZpl, u"a_b\x7f", u"^FO0,0\r\n^BXN,0,0,,,,,2\r\n^FDa_b^FS\r\n"},  // no caret or tilde: no field hex
      {7, kZpl, u"a\"b", u"^FO0,0\r\n^A0,10,9\r\n^FDa\"b^FS\r\n"},
  };
  for (const auto& k : cases) {
    // Zero size and font keep the rest of each command at its minimum, so the rows differ mainly
    // in the escaped value.
    Ctrl c(k.kind, 0, 0, 0, 0, 0);
    EXPECT_EQ(Lib(&c.c, k.language, 203, k.value), k.expected) << k.kind << " " << k.language;
  }
}

// Escapes that make a command longer than its room shorten the text by whole
// characters; the command keeps its ending.
TEST_F(LabelTextTest, EscapedTextIsCutToTheCommandRoom) {
  Ctrl c(7, 0, 0, 100, 100);
  // Each caret grows to three characters, so the escaped text outgrows the buffer although the raw
  // value is only 250 long.
  const std::u16string zpl = Lib(&c.c, kZpl, 203, std::u16string(250, u'^').c_str());
  const std::u16string head = u"^FO0,0\r\n^A0,32,28\r\n^FH^FD", tail = u"^FS\r\n";
  ASSERT_LE(zpl.size(), static_cast<size_t>(LABEL_CTRL_TEXT_SIZE - 1));
  ASSERT_EQ(zpl.compare(0, head.size(), head), 0);
  ASSERT_EQ(zpl.compare(zpl.size() - tail.size(), tail.size(), tail), 0);
  // What remains between the fixed head and tail is the field data, which must consist of complete
  // _5E groups; a group cut in half would make the printer misread the ending.
  std::u16string field = zpl.substr(head.size(), zpl.size() - head.size() - tail.size());
  EXPECT_EQ(field.size() % 3, 0u);
  std::u16string whole;
  for (size_t i = 0; i < field.size() / 3; ++i) whole += u"_5E";
  EXPECT_EQ(field, whole);
  EXPECT_GT(field.size(), 300u);  // as many as fit
  // One more three-character escape would pass the room, so the text was not cut earlier than
  // needed.
  EXPECT_GT(zpl.size() + 3, static_cast<size_t>(LABEL_CTRL_TEXT_SIZE - 1));
  const std::u16string tspl = Lib(&c.c, kTspl, 203, std::u16string(198, u'"').c_str());
  ASSERT_LE(tspl.size(), static_cast<size_t>(LABEL_CTRL_TEXT_SIZE - 1));
  // The last seven characters are one complete four-character escape, the closing quote and the
  // line end.
  EXPECT_EQ(tspl.substr(tspl.size() - 7), u"\\[\"]\"\r\n");
}

TEST_F(LabelTextTest, TextChoiceAndLength) {
  // Text is limited to 198 characters before the command is built, so 250 letters lose 52 even
  // though the command has room left.
  Ctrl c(7, 0, 0, 100, 100, 40, std::u16string(250, u'c'));
  EXPECT_EQ(Lib(&c.c, kTspl, 203), u"TEXT 0,0,\"K\",0,2,2,\"" + std::u16string(198, u'c') + u"\"\r\n");
  EXPECT_EQ(Lib(&c.c, kTspl, 203, u""), u"TEXT 0,0,\"K\",0,2,2,\"\"\r\n");  // a given value, even empty
  // The old caption must be freed before it is replaced, as the control's destructor sees only the
  // latest pointer.
  std::free(c.c.caption);
  c.c.caption = Heap(u"");
  c.c.title = Heap(u"");
  c.c.var_name = Heap(u"VAR");
  EXPECT_EQ(Lib(&c.c, kTspl, 203), u"TEXT 0,0,\"K\",0,2,2,\"\"\r\n");  // a set title, even empty
  // With title null and the caption empty, the choice falls through to var_name.
  std::free(c.c.title);
  c.c.title = nullptr;
  EXPECT_EQ(Lib(&c.c, kTspl, 203), u"TEXT 0,0,\"K\",0,2,2,\"VAR\"\r\n");
  std::free(c.c.caption);
  c.c.caption = nullptr;
  std::free(c.c.var_name);
  c.c.var_name = nullptr;
  // With all three texts null the command is still written, around an empty field.
  EXPECT_EQ(Lib(&c.c, kZpl, 203), u"^FO0,0\r\n^A0,32,28\r\n^FD^FS\r\n");
}

TEST_F(LabelTextTest, ResolutionOffsetsAndNullArguments) {
  Ctrl c(44, 100, 200, 300, 100);
  app_run_setting_s settings{};
  // A dpi of zero or less falls back to the settings' resolution, and without settings to the
  // module's. The 300 used here is not stored, which is why the next call still finds 203.
  settings.print_option.printer_resolution = 300;
  EXPECT_EQ(Lib(&c.c, kTspl, 0, nullptr, &settings), u"BOX 119,239,479,359,11\r\n");
  EXPECT_EQ(Lib(&c.c, kTspl, -5, nullptr, nullptr), u"BOX 81,162,324,243,7\r\n");  // the module's 203
  // Offsets move the position and the edges, not the sizes; the start point plays no part.
  GfxSetPrintStartPt(500, 500);
  // The offsets are added in layout units before conversion: x 100 + 100 gives 162 and y 200 - 100
  // gives 81.
  EXPECT_EQ(Lib(&c.c, kTspl, 203, nullptr, nullptr, 100, -100), u"BOX 162,81,405,162,7\r\n");
  c.c.ui_flags = UI_RES_FLAG_FILLED_BOX;
  EXPECT_EQ(Lib(&c.c, kTspl, 203, nullptr, nullptr, 100, -100), u"BAR 162,81,243,81\r\n");
  // Scale applies to position and size alike: 100 gives 162 and the width 300 gives 486, against
  // 81 and 243 at scale 1.
  GfxSetPrintScale(2.0);  // the scale an earlier call left applies
  EXPECT_EQ(Lib(&c.c, kTspl, 203), u"BAR 162,324,486,162\r\n");

  // A null control, group or buffer returns 0 before anything is written, so the earlier content
  // must survive.
  TCHAR out[LABEL_CTRL_TEXT_SIZE] = u"kept";
  EXPECT_EQ(GfxGetLabelPrintTextByCtrl(&settings, nullptr, out, nullptr, kTspl, 203, 0, 0), 0);
  EXPECT_EQ(std::u16string(out), u"kept");
  EXPECT_EQ(GfxGetLabelPrintTextByCtrl(&settings, &c.c, nullptr, nullptr, kTspl, 203, 0, 0), 0);
  ui_res_group_info_s group{};
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(&settings, nullptr, out, kTspl, 300), 0);
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(&settings, &group, nullptr, kTspl, 300), 0);
  EXPECT_EQ(std::u16string(out), u"kept");
  EXPECT_EQ(GfxGetPrinterResolution(), 203);  // nothing was set
  TCHAR joined[LABEL_GROUP_TEXT_SIZE] = u"kept";
  // Unlike a null group, a group without a list is accepted: the output is emptied and the
  // resolution from the settings is stored in the module.
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(&settings, &group, joined, kTspl, 0), 0);  // no control list
  EXPECT_EQ(std::u16string(joined), u"");
  EXPECT_EQ(GfxGetPrinterResolution(), 300);
}

// A group owning its controls (freed with it).
struct Group {
  // The list holds plain pointers while owned holds the controls, so the destructor deletes the
  // list alone and owned frees the rest.
  ui_res_group_info_s g{};
  std::vector<std::unique_ptr<Ctrl>> owned;
  Group() { g.ctrls = new std::vector<ui_res_info_s*>(); }
  ~Group() { delete g.ctrls; }
  ui_res_info_s* Add(int kind, int x, int y, int w, int h, int fontSize = 40, const std::u16string& caption = u"AB") {
    // Each control has its own allocation, so the pointers in the list stay valid when the vector
    // grows.
    owned.push_back(std::make_unique<Ctrl>(kind, x, y, w, h, fontSize, caption));
    g.ctrls->push_back(&owned.back()->c);
    return &owned.back()->c;
  }
};

TEST_F(LabelTextTest, LibraryGroupJoinsInOrderAtTheResolutionGiven) {
  Group group;
  // Kinds 1 and 97 in a group give no command and are not counted, and the null entry added below
  // is passed over.
  group.Add(1, 0, 0, 1000, 500);
  group.Add(97, 0, 0, 10, 10, 0, u"Sheet1");
  group.Add(7, 100, 200, 300, 100);
  group.Add(45, 0, 0, 100, 100);
  group.g.ctrls->push_back(nullptr);
  group.Add(44, 100, 200, 300, 100);
  TCHAR out[LABEL_GROUP_TEXT_SIZE];
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(nullptr, &group.g, out, kZpl, 203), 2);  // the ellipse prints nothing
  EXPECT_EQ(std::u16string(out), u"^FO81,162\r\n^A0,32,28\r\n^FDAB^FS\r\nBOX 81,162,324,243,7\r\n");
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(nullptr, &group.g, out, kTspl, 300), 3);
  // Kind 45 has a TSPL command, so the same group now counts three; its place in the list decides
  // its place in the text.
  EXPECT_EQ(std::u16string(out),
            u"TEXT 119,239,\"K\",0,2,2,\"AB\"\r\nBAR 0,0,119,119\r\nBOX 119,239,479,359,11\r\n");
  // The group call leaves its resolution in the module, unlike the single-control call.
  EXPECT_EQ(GfxGetPrinterResolution(), 300);

  Group onlyHidden;
  onlyHidden.Add(1, 0, 0, 1000, 500);
  onlyHidden.Add(97, 0, 0, 10, 10);
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(nullptr, &onlyHidden.g, out, kTspl, 203), 0);
  EXPECT_EQ(std::u16string(out), u"");
}

// Commands that would pass the group's room are left out whole; later ones
// that fit are kept and counted.
TEST_F(LabelTextTest, GroupTextStaysWithinItsRoom) {
  Group group;
  // Each text has its own letter, so the result shows which one was left out. A command is 20 +
  // 130 + 3 = 153 characters; three take 459, and the box adds 15 for 474. A fourth text would
  // have needed 612, yet the shorter box after it still goes in.
  for (int i = 0; i < 4; ++i) group.Add(7, 0, 0, 0, 0, 0, std::u16string(130, static_cast<char16_t>(u'a' + i)));
  group.Add(44, 0, 0, 0, 0);
  const std::u16string text = u"TEXT 0,0,\"0\",0,1,1,\"";
  std::u16string expected;
  for (int i = 0; i < 3; ++i) expected += text + std::u16string(130, static_cast<char16_t>(u'a' + i)) + u"\"\r\n";
  expected += u"BOX 0,0,0,0,7\r\n";
  ASSERT_LE(expected.size(), static_cast<size_t>(LABEL_GROUP_TEXT_SIZE - 1));
  // The buffer is 16 characters longer than the stated room and filled with #, so a write past the
  // end would show.
  std::vector<TCHAR> out(LABEL_GROUP_TEXT_SIZE + 16, u'#');
  EXPECT_EQ(GfxGetLabelPrintTextByCtrls(nullptr, &group.g, out.data(), kTspl, 203), 4);
  EXPECT_EQ(std::u16string(out.data()), expected);
  // Starts one past the terminator: everything behind it must be untouched, within the room as
  // well as after it.
  for (size_t i = expected.size() + 1; i < out.size(); ++i) ASSERT_EQ(out[i], u'#') << i;

  platform::ui::EnsureApplication();
  CPng9EditorDlg dlg(nullptr, nullptr, nullptr, nullptr);
  // The editor takes the scale from the group, where it starts as zero; the library call above did
  // not use it.
  group.g.print_scale = 1.0;
  // Filled again so that leftovers of the first call cannot hide a stray write by the second.
  std::fill(out.begin(), out.end(), u'#');
  // The editor's font makes each text longer; the same three still fit with the box.
  const std::u16string roman = u"TEXT 0,0,\"ROMAN.TTF\",0,1,1,\"";
  std::u16string editorExpected;
  for (int i = 0; i < 3; ++i) editorExpected += roman + std::u16string(130, static_cast<char16_t>(u'a' + i)) + u"\"\r\n";
  editorExpected += u"BOX 0,0,0,0,7\r\n";
  ASSERT_LE(editorExpected.size(), static_cast<size_t>(LABEL_GROUP_TEXT_SIZE - 1));
  EXPECT_EQ(dlg.GetLabelPrintTextByCtrls(&group.g, out.data(), kTspl, 203), 4);
  EXPECT_EQ(std::u16string(out.data()), editorExpected);
  for (size_t i = editorExpected.size() + 1; i < out.size(); ++i) ASSERT_EQ(out[i], u'#') << i;
}

// Adds an editor dialog tied to settings that a test can change between calls.
class EditorLabelTextTest : public LabelTextTest {
 protected:
  // The module is reset first, then the application is made ready, and only then is the dialog
  // built.
  void SetUp() override {
    LabelTextTest::SetUp();
    platform::ui::EnsureApplication();
    dlg_ = std::make_unique<CPng9EditorDlg>(nullptr, nullptr, &settings_, nullptr);
  }
  std::u16string Edit(ui_res_info_s* c, int language, int dpi = 203, const TCHAR* value = nullptr) {
    TCHAR out[LABEL_CTRL_TEXT_SIZE];
    EXPECT_EQ(dlg_->GetLabelPrintTextByCtrl(c, out, value, language, dpi), 1);
    return out;
  }
  // Declared before the dialog so that it is destroyed after it; the dialog works on this object,
  // and later changes to it take effect in the next call.
  app_run_setting_s settings_{};
  std::unique_ptr<CPng9EditorDlg> dlg_;
};

// The group's calibration: start point (50, 0), cell-text start point (10, 20).
TEST_F(EditorLabelTextTest, GroupCalibrationBordersAndFonts) {
  Group group;
  // The start point shifts all positions, here x 100 + 50 = 150 to 121. The cell-text point is
  // added only for text inside a border: 160 gives 129 across and 220 gives 178 down.
  group.g.print_start_pt[0] = 50;
  group.g.cell_text_start_pt[0] = 10;
  group.g.cell_text_start_pt[1] = 20;
  group.g.print_scale = 1.0;
  group.Add(1, 0, 0, 1000, 500);
  group.Add(44, 100, 200, 300, 100);
  ui_res_info_s* boxed = group.Add(7, 100, 200, 300, 100);
  // A border puts a BOX with its own line width in front of the text, in both languages. Both
  // commands count as one control, hence the result 2.
  boxed->has_border = 1;
  boxed->border_width = 3;
  TCHAR out[LABEL_GROUP_TEXT_SIZE];
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrls(&group.g, out, kTspl, 203), 2);
  EXPECT_EQ(std::u16string(out), u"BOX 121,162,364,243,7\r\n"
                                 u"BOX 121,162,364,243,3\r\nTEXT 129,178,\"ROMAN.TTF\",0,40,40,\"AB\"\r\n");
  EXPECT_EQ(GfxGetPrintCellTextStartPt()[1], 20);
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrls(&group.g, out, kZpl, 203), 2);
  EXPECT_EQ(std::u16string(out), u"BOX 121,162,364,243,7\r\n"
                                 u"BOX 121,162,364,243,3\r\n^FO129,178\r\n^A0,32,28\r\n^FDAB^FS\r\n");
  // The settings' resolution and the group's scale.
  settings_.print_option.printer_resolution = 300;
  group.g.print_scale = 0.5;
  group.g.print_start_pt[0] = 0;
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrls(&group.g, out, kTspl, 0), 2);
  EXPECT_EQ(GfxGetPrinterResolution(), 300);
  EXPECT_DOUBLE_EQ(GfxGetPrintScale(), 0.5);
  // At scale 0.5 the box runs from 59 to 239, but its line stays 11 wide: thickness follows the
  // resolution, not the scale.
  EXPECT_EQ(std::u16string(out).substr(0, 23), u"BOX 59,119,239,179,11\r\n");
  boxed->has_border = 2;  // only 1 means a border
  // The single-control call takes no group, so it uses the scale of 0.5 left by the last one.
  // Without a border the cell-text point is not added, and x 100 gives 40.
  EXPECT_EQ(Edit(boxed, kZpl, 203), u"^FO40,81\r\n^A0,16,14\r\n^FDAB^FS\r\n");

  Group empty;
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrls(&empty.g, out, kTspl, 203), 0);
  EXPECT_EQ(std::u16string(out), u"");
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrls(nullptr, out, kTspl, 203), 0);
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrl(nullptr, out, nullptr, kTspl, 203), 0);
  EXPECT_EQ(dlg_->GetLabelPrintTextByCtrl(boxed, nullptr, nullptr, kTspl, 203), 0);
}

TEST_F(EditorLabelTextTest, TsplFontsFromTheSettings) {
  // ROMAN.TTF, used when no name is set, and "0" take the font size itself, with 1 as the least.
  // Other names take size / 20, or size / 30 for Korean text, which uses the Korean name or else
  // "K". A control 9 high replaces a named font by "0" but keeps the multiplier: 40 / 20 = 2.
  const struct {
    const char16_t* eng;
    const char16_t* kor;
    int height, fontSize;
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"", u"", 100, 40, u"AB", u"TEXT 0,0,\"ROMAN.TTF\",0,40,40,\"AB\"\r\n"},
      {u"", u"", 5, 0, u"AB", u"TEXT 0,0,\"ROMAN.TTF\",0,1,1,\"AB\"\r\n"},
      {u"0", u"", 100, 12, u"AB", u"TEXT 0,0,\"0\",0,12,12,\"AB\"\r\n"},
      {u"Arial.TTF", u"", 100, 40, u"AB", u"TEXT 0,0,\"Arial.TTF\",0,2,2,\"AB\"\r\n"},
      {u"Arial.TTF", u"", 9, 40, u"AB", u"TEXT 0,0,\"0\",0,2,2,\"AB\"\r\n"},
      {u"3", u"", 100, 10, u"AB", u"TEXT 0,0,\"3\",0,1,1,\"AB\"\r\n"},
      {u"", u"", 100, 60, u"한글", u"TEXT 0,0,\"K\",0,2,2,\"한글\"\r\n"},
      {u"Arial.TTF", u"KFONT.TTF", 5, 95, u"가a", u"TEXT 0,0,\"KFONT.TTF\",0,3,3,\"가a\"\r\n"},
      {u"A\"B\r\n", u"", 100, 40, u"AB", u"TEXT 0,0,\"A\\[\"]B\",0,2,2,\"AB\"\r\n"},  // a font name is quoted too
  };
  for (const auto& k : cases) {
    // Clearing first matters because copy adds no terminator; at most 29 characters are written,
    // so the zero behind them ends the name.
    settings_.print_option = {};
    std::u16string(k.eng).copy(settings_.print_option.font_name_eng, 29);
    std::u16string(k.kor).copy(settings_.print_option.font_name_kor, 29);
    Ctrl c(7, 0, 0, 100, k.height, k.fontSize, k.text);
    EXPECT_EQ(Edit(&c.c, kTspl), k.expected) << std::string(k.eng, k.eng + std::u16string(k.eng).size());
  }
  // A full 30-character name need not be terminated.
  settings_.print_option = {};
  // Fills all 30 places, so the reader has to stop at the array's length rather than look for a
  // zero.
  std::u16string(30, u'F').copy(settings_.print_option.font_name_eng, 30);
  Ctrl c(7, 0, 0, 100, 100, 40);
  EXPECT_EQ(Edit(&c.c, kTspl), u"TEXT 0,0,\"" + std::u16string(30, u'F') + u"\",0,2,2,\"AB\"\r\n");
  // The editor's text is escaped like the library's.
  EXPECT_EQ(Edit(&c.c, kZpl, 203, u"~JA"), u"^FO0,0\r\n^A0,32,28\r\n^FH^FD_7EJA^FS\r\n");
}

}  // namespace
