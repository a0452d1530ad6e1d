#pragma once
// The design text format: the line-oriented layout file "<folder><sheet>_<module>_ui_pos.txt"
// that the editor and the workbook save write and the canvas and the
// generators read. One writer and one reader serve every user.
//
// A file is UTF-8 with a byte order mark, lines ending in CR LF:
//
//   //Auto-Generated : 
//   class = <class>
//   baseclass = <base class>
//   package_name = <package>
//   module = <module>
//   module_tag = <module tag>
//   inherit_option = <inheritance>
//
//   broadcast_msg_id = <id>
//
//   #fullscreen images - n(off), p(off), m(ON-normal), q(ON-press), d.png
//   FULL-SCREEN-IMGS = <images>
//
//   ++SCENE-NUM = <scene>            (structured form: one per scene)
//   ++SCENE-GROUP-NUM = <group>      (1, 2, 4, 8, ... within a scene)
//   <title>:<type code>:<variable> \t= x,y, WxH  \t@ <image> //*CLK=<script>
//   #--END-GROUP
//   #--END-SCENE                     (once per package)
//
// The flat form has control lines only, "<title>:<code>:<var> = x,y  @ <image> // WxH",
// the size after the image. A line is a key, '=', and a value; "//" starts
// a comment (web addresses "http://" and "https://" excepted), "/*...*/" on
// one line is cut out, lines beginning with ';' or '#' are skipped.
//
// The key is "<name>:<type code>:<variable name>" (type code and variable
// optional; '@' followed by RECT, SIZE, POINT or PAPERVIEW sets the type),
// or a header keyword, or a background keyword ("배경"/"BG", "배경2"/"BG2",
// "배경3"/"BG3"). The value of a control line is "x,y, WxH" with optional
// parts: "<...:a~b>" (value range), "{x,y}" or "{x,y,WxH}" (box 2, or the
// offset point), "[x,y]" or "[x,y,WxH]" (box 1, or the third size),
// "(text areas)" (up to six descriptions separated by ';'), "@ image",
// "->(WxH)" (second size) and "%(WxH)<bits><letter>" at the end.
//
// Reading: a file beginning with the UTF-8 mark is UTF-8, any other file is
// in the ANSI code page. A line longer than DESIGN_TEXT_MAX_LINE_BYTES bytes
// is read in pieces of at most that many bytes, each piece a line of its own
// (a piece never ends inside a character). The inside of a bracket part is
// cut to its first DESIGN_TEXT_MAX_PART_CHARS characters.
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "str_geometry.h"
#include "ui_res_records.h"

// The file name of a package's design text: folder (with its trailing '\'), sheet name, module name.
#define DESIGN_TEXT_FILE_NAME_FORMAT u"%s%s_%s_ui_pos.txt"
// Bytes of one line as read; longer lines are read in pieces.
#define DESIGN_TEXT_MAX_LINE_BYTES 2014
// Characters kept of the inside of one bracket part.
#define DESIGN_TEXT_MAX_PART_CHARS 1023
// The clock and calendar image lists put in place of an image text's '*'
// (each "%s" the control's id text).
#define DESIGN_TEXT_CLOCK_IMAGES \
  u"bg.png;%s_hour_nums10.png; %s_minute_nums10.png;%s_second_nums10.png; %s_ampm.png"
#define DESIGN_TEXT_CALENDAR_IMAGES \
  u"bg.png;%s_year_nums10.png; %s_month_nums10.png;%s_day_nums10.png; %s_weeks.png"

// The header values of a design text (every one may be empty).
struct DesignTextHeader {
  std::u16string class_name;        // "class"
  std::u16string base_class;        // "baseclass"
  std::u16string package_name;      // "package_name"
  std::u16string module;            // "module"
  std::u16string module_tag;        // "module_tag"
  std::u16string inherit_option;    // "inherit_option"
  std::u16string broadcast_msg_id;  // "broadcast_msg_id"
  std::u16string boot_msg_id;       // "boot_msg_id"
  std::u16string model_id;          // "model_id"
  std::u16string fullscreen_imgs;   // "FULL-SCREEN-IMGS"
};

// ======================================================================== writing

// The values of one control line as written.
struct DesignTextCtrlLine {
  std::u16string title;
  std::u16string type_code;  // may be empty
  std::u16string var_name;   // may be empty
  int x = 0, y = 0, cx = 0, cy = 0;
  std::u16string image;       // may be empty
  std::u16string click_part;  // " //*CLK=<script>" or empty
};

// Builds a design text in memory and puts it in place with Commit: the text
// goes to a new file beside the target, which is renamed over the target
// only when complete; the previous file becomes "<path>.bak" only then. A
// failed commit leaves the target and its ".bak" as they were.
class BRENNIC_API DesignTextWriter {
 public:
  DesignTextWriter();  // the byte order mark
  // The header block with its keys.
  void WriteHeader(const DesignTextHeader& header);
  void BeginScene(int sceneNum);  // "\n\n++SCENE-NUM = %d"
  void BeginGroup(int groupNum);  // "\n++SCENE-GROUP-NUM = %d\n"
  void EndGroup();                // "\n#--END-GROUP\n"
  void EndScene();                // "\n#--END-SCENE\n"
  // "\n%s:%s:%s \t= %d,%d, %dx%d  \t@ %s %s", the type code, image and click part optional.
  void WriteCtrlLine(const DesignTextCtrlLine& line);
  // "%s:%s:%s = %d,%d  @ %s // %dx%d %s\n" (the size after the image), or
  // "%s:%s:%s = %d,%d, %dx%d %s\n" without an image; the type code optional.
  void WriteFlatCtrlLine(const DesignTextCtrlLine& line);
  // Any text, each '\n' written as CR LF.
  void Write(std::u16string_view text);

  // The bytes so far (mark included).
  const std::string& Bytes() const { return bytes_; }
  // Writes the text to `path` (a system path). With `keepBackup` the file
  // there before becomes "<path>.bak" (an older backup replaced). False
  // when the text could not be written whole or moved in place; nothing
  // is changed then.
  bool Commit(const TCHAR* path, bool keepBackup = true) const;

 private:
  std::string bytes_;
};

// The line of a control of the structured form: skipped (false) without a
// title; the type code from CodeGenGetVarTypeCode; the image path resolved
// against `layoutDir`, made relative to `baseDir` with '/' separators; the
// clock and calendar lists in place of an image text's '*'; the click part
// from the control's click script.
BRENNIC_API bool DesignTextCtrlLineOf(const ui_res_info_s* ctrl, const TCHAR* layoutDir, const TCHAR* baseDir,
                                      DesignTextCtrlLine* out);
// The line of a control of the flat form: skipped (false) without a title;
// the image path as stored, no click part.
BRENNIC_API bool DesignTextFlatCtrlLineOf(const ui_res_info_s* ctrl, DesignTextCtrlLine* out);

// ======================================================================== reading

// The lines of a design text: decoded (UTF-8 after a mark, else the ANSI code
// page), split at LF (a CR before it dropped) and into pieces of at most
// DESIGN_TEXT_MAX_LINE_BYTES bytes.
BRENNIC_API std::vector<std::u16string> DesignTextSplitLines(std::string_view bytes);

enum class DesignTextLineKind {
  kSkip,        // empty, comment, ';' or '#' line, or no '='
  kHeader,      // a header keyword (`key`, `value`)
  kScreenArea,  // "++영상화면" / "++SCREEN-AREA": `box`
  kScene,       // "++화면번호-시작" / "++SCENE-NUM": `number`, `box` when `has_box`
  kSceneEnd,    // "++화면번호-끝" / "++SCENE-NUM-END"
  kGroup,       // "++그룹번호-시작" / "++SCENE-GROUP-NUM": `number`, `box` when `has_box`
  kBackground,  // "배경"/"BG" (bg_index 1), "배경2"/"BG2" (2), "배경3"/"BG3" (3); `box` the part before '@'
  kControl,     // a control: `name`, `type_code`, `var_name`, `ctrl_type`, `value`
};

// One line as understood.
struct DesignTextLine {
  DesignTextLineKind kind = DesignTextLineKind::kSkip;
  std::u16string key;    // the key as cut (before the name split)
  std::u16string value;  // the value, leading blanks skipped
  std::u16string name;
  std::u16string type_code;  // as written before a second ':', else the code letters read
  std::u16string var_name;
  int ctrl_type = 12;
  int number = 0;
  bool has_box = false;
  Box_s box{};
  int bg_index = 0;
  // The script of a " //*CLK=<script>" comment of the line.
  std::u16string click_script;
  // A line naming an include file ("#include "...""): the name (not read).
  std::u16string include_name;
};

// Understands one line (comments cut, web addresses kept).
BRENNIC_API DesignTextLine DesignTextParseLine(std::u16string_view line);
// The control type of a type code (the letters after an optional '-' or '!', '$' and '&'); `keep` for O or a lone M.
BRENNIC_API int DesignTextTypeOfCode(std::u16string_view code, int keep);

// The optional outputs of a control value.
struct DesignTextValueOut {
  int num_range[2] = {0, 0};  // the two numbers after ':' in braces
  BYTE bits = 0;              // the number of 8 to 32 after '%'
  BYTE kind = 0;              // the letter after it: B 1, B8 1 (bits 8), G 5, J 6, P 7, P9/9P 24, T 9
};

// Reads a control value into the control: pos, size, rect, size_2, size_3,
// offset_pt, box_1, box_2, value_range, params, param_separator, the text
// areas and image_path (texts replaced; the control owns them). `out` may be null.
BRENNIC_API void DesignTextParseValue(std::u16string_view value, ui_res_info_s* ctrl, DesignTextValueOut* out);
// Reads text area description `index` (0..5), items separated by `sep`, into the control.
BRENNIC_API void DesignTextParseTextArea(std::u16string_view text, ui_res_info_s* ctrl, int index, TCHAR sep);

// The value a header keyword stores: "FULL-SCREEN-IMGS" the part after its
// '@' (or the whole value) trimmed; "package_name" trimmed on both sides;
// "module_tag" trimmed right; "class" and "baseclass" with each of
// " \t,.-+(){}[]~!@#$%^&*/?`<>" replaced by '_'; "module" with each of
// " \t,._+(){}[]~!@#$%^&*/?`<>" replaced by '-'; any other key as given.
BRENNIC_API std::u16string DesignTextHeaderValue(std::u16string_view key, std::u16string_view value);
// Which full-screen images of a "FULL-SCREEN-IMGS" value exist (relative
// names against `baseDir`): with '*', the names with n, p, f, d in its place
// set bits 1, 2, 4, 8; without, an existing file gives 1.
BRENNIC_API BYTE DesignTextFullScreenMask(std::u16string_view images, const TCHAR* baseDir);

// A whole design text read with its scenes and groups.
struct DesignTextDocument {
  DesignTextHeader header;
  BYTE fullscreen_img_mask = 0;  // 1 n, 2 p, 4 f, 8 d: the full-screen images that exist
  Box_s screen_area{};
  Box_s group_area{};
  Box_s bg_box[3]{};
  std::vector<std::u16string> includes;  // include files named (not read)
};

// Reads a design text (its bytes) into `pkg`: the header values into `doc`
// and into the package's texts (class, base class, package name, module,
// inheritance, full-screen images), every control into its scene's group
// (scene 1 and group 1 until the lines say otherwise; scenes and groups made
// as named) and into the package's flat list. Full-screen image files are
// tested against `baseDir`. Returns the number of controls read.
BRENNIC_API int DesignTextRead(std::string_view bytes, const TCHAR* baseDir, ui_res_info_list_pkg_s* pkg,
                               DesignTextDocument* doc);
// DesignTextRead on a file; -1 when it cannot be read (nothing changed).
BRENNIC_API int DesignTextReadFile(const TCHAR* path, const TCHAR* baseDir, ui_res_info_list_pkg_s* pkg,
                                   DesignTextDocument* doc);
