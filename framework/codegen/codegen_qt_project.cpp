// The Qt project generator: the run record's buffers, the choice of the build
// tools and the three build scripts, the per-package sources and forms, and
// the qmake stash.
#include "codegen_qt_project.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "codegen_qt_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "zip_archive.h"

using namespace codegen_qt;
using platform::StrFormatT;

namespace {

// Native (UTF-8) form of a system path, back as UTF-16 for the buffers and scripts.
u16 Native(std::u16string_view path) { return platform::Utf8ToWide(platform::NativePath(path)); }

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

// The part of `path` from `word` up to the next separator ("msvc2017_64").
u16 ToolchainName(std::u16string_view path, std::u16string_view word) {
  // The first match of the word counts. A path without it gives an empty name, which leaves the
  // toolchain field blank.
  const size_t at = path.find(word);
  if (at == std::u16string_view::npos) return {};
  // Both separators are searched for because a kit path may use either: "C:\Qt\5.12\msvc2017_64\"
  // with "msvc" stops at the last backslash and gives "msvc2017_64".
  const size_t end = path.find_first_of(u"\\/", at);
  return u16(path.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at));
}

// The order of the list is the order of preference. An empty result means that no candidate
// exists, and the tool choice below tests for exactly that before it goes on to the next fallback.
u16 FirstExisting(std::initializer_list<u16> paths) {
  for (const auto& p : paths)
    if (FileExists(p)) return p;
  return {};
}

}  // namespace

// Lets a caller treat the run record's text buffers as one array of pointers that starts at
// header_items. This works only while those fields lie next to each other in the structure.
TCHAR** CodeGenRunRecordBuffers(ui_layout_file_ptrs_s* run) { return run ? &run->header_items : nullptr; }
// The distance from the first to the last pointer must be one less than the buffer count, in
// pointer sizes. A field added or removed between header_items and lang_cmd without a change of
// CODEGEN_BUF_COUNT stops the build here. A mere change of order between the two is not noticed.
static_assert(offsetof(ui_layout_file_ptrs_s, lang_cmd) - offsetof(ui_layout_file_ptrs_s, header_items) ==
              (CODEGEN_BUF_COUNT - 1) * sizeof(TCHAR*));

// Appends to a buffer of CODEGEN_BUF_CHARS characters and returns the new total length, or -1 for
// a null buffer. Text that does not fit is cut without an error, and the callers in the generator
// do not look at the result.
int CodeGenBufAppend(TCHAR* buf, std::u16string_view text) {
  if (!buf) return -1;
  // The old content is measured by its terminator, so a new buffer must hold an empty string
  // before the first append.
  const size_t len = std::char_traits<char16_t>::length(buf);
  // One character is kept for the terminator, and the inner minimum stops the unsigned subtraction
  // from wrapping. If the size were 100 and 95 characters were in use, 4 would be left: a text of
  // 10 is cut to 4 and the result is 99.
  const size_t room = CODEGEN_BUF_CHARS - 1 - std::min<size_t>(len, CODEGEN_BUF_CHARS - 1);
  const size_t n = std::min(room, text.size());
  std::char_traits<char16_t>::copy(buf + len, text.data(), n);
  buf[len + n] = 0;
  return static_cast<int>(len + n);
}

// ---- tools

qt_build_tools_s CodeGenChooseQtTools(const TCHAR* qtCoreDir, const TCHAR* qtToolsDir, const TCHAR* programDir,
                                      int* spareFlag, const char* sparePassword) {
  qt_build_tools_s t;
  const u16 core = WithSep(Str(qtCoreDir)), tools = WithSep(Str(qtToolsDir));
  // The separator in front makes sure that a folder name begins with the word. MSVC is tested
  // first and wins if a path holds both words.
  const bool msvc = Contains(core, u"\\msvc") || Contains(core, u"/msvc");
  const bool mingw = !msvc && (Contains(core, u"\\mingw") || Contains(core, u"/mingw"));
  if (msvc || mingw) {
    // A Windows kit: its programs by their Windows names (written into the scripts, never run here).
    t.qmake = core + u"bin\\qmake.exe";
    t.lrelease = core + u"bin\\lrelease.exe";
    t.lupdate = core + u"bin\\lupdate.exe";
    t.uic = core + u"bin\\uic.exe";
  } else {
    // Outside the Windows kits the lookup is left to CodeGenQtToolPath, which is still asked by
    // Windows names. The update tool is requested as lupdate-pro here, not as lupdate.
    t.qmake = CodeGenQtToolPath(core.c_str(), u"qmake.exe");
    t.lrelease = CodeGenQtToolPath(core.c_str(), u"lrelease.exe");
    t.lupdate = CodeGenQtToolPath(core.c_str(), u"lupdate-pro.exe");
    t.uic = CodeGenQtToolPath(core.c_str(), u"uic.exe");
  }
  if (msvc) {
    // Kind 1 makes the script writer load the compiler's environment file first; kind 2 makes it
    // extend PATH instead. MinGW and Linux share kind 2, so code that must tell a Windows kit from
    // Linux compares spec with "g++".
    t.kind = 1;
    t.spec = u"msvc";
    t.toolchain = ToolchainName(core, u"msvc");
    t.qmake_spec = u"win32-msvc";
    t.make_tool = FirstExisting({tools + u"bin\\jom.exe", tools + u"bin\\QtCreator\\jom.exe", core + u"bin\\jom.exe"});
    // The spare tool is considered only if no jom was found and the caller set the flag to 1.
    // Afterwards the flag reads 2 if the spare tool is in use and 3 if it could not be provided;
    // it stays 1 if jom was there.
    if (t.make_tool.empty() && spareFlag && *spareFlag == 1) {
      const u16 util = WithSep(Str(programDir)) + u"util\\";
      t.spare_tool = util + u"tessaly.exe";
      const u16 zip = util + u"tessaly.zip";
      // The archive is unpacked only while the program is missing, so later runs use the copy that
      // already lies in the util folder.
      if (!FileExists(t.spare_tool) && FileExists(zip)) {
        int error = 0;
        GfxUnzipFiles(zip.c_str(), util.c_str(), sparePassword, nullptr, nullptr, 0, nullptr, &error, 1, 0);
      }
      // Neither the return value nor the error code of the unpacking is examined. Whether the
      // program now exists decides.
      if (FileExists(t.spare_tool)) {
        *spareFlag = 2;
        t.make_tool = t.spare_tool;
      } else {
        *spareFlag = 3;
        // This path is known not to exist at this point, as FirstExisting has already tried it. It
        // still gives the scripts a command to name.
        t.make_tool = tools + u"bin\\QtCreator\\jom.exe";
      }
    }
    // With this default an MSVC kit always has a make tool to write into the scripts, even if none
    // is installed on this machine.
    if (t.make_tool.empty()) t.make_tool = tools + u"bin\\jom.exe";
  } else if (mingw) {
    t.kind = 2;
    t.spec = u"mingw";
    t.toolchain = ToolchainName(core, u"mingw");
    t.qmake_spec = u"win32-mingw";
    t.make_tool = tools + u"bin\\mingw32-make.exe";
  } else {
    t.kind = 2;
    t.spec = u"g++";
    t.qmake_spec = u"linux-g++";
    t.make_tool = tools + u"bin/make";
    // The kit's own make comes before the system's. If none of the three exists, the field stays
    // empty.
    if (!FileExists(t.make_tool)) t.make_tool = FirstExisting({u"/usr/bin/make", u"/bin/make"});
  }
  return t;
}

namespace {
// One shell word as UTF-16.
u16 Quote(std::u16string_view text) { return platform::Utf8ToWide(CodeGenShellQuote(text)); }
}  // namespace

std::vector<u16> CodeGenSplitShellWords(std::u16string_view line) {
  std::vector<u16> words;
  u16 cur;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (c == u'\'') {
      // Set even if nothing stands between the quotes, so that '' counts as an empty word instead
      // of vanishing.
      inWord = true;
      const size_t end = line.find(u'\'', i + 1);
      if (end == std::u16string_view::npos) return {};  // unterminated: no command
      cur += line.substr(i + 1, end - i - 1);
      // The index stops on the closing quote and the loop steps past it. Text that follows
      // directly is joined to the same word.
      i = end;
    } else if (c == u'\\' && i + 1 < line.size()) {
      // The next character is taken literally, also a blank or a quote. A backslash at the very
      // end of the line has nothing to escape and is kept as a character by the last branch.
      inWord = true;
      cur += line[++i];
    } else if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      // Only a started word is stored, so a run of several blanks adds no empty words.
      if (inWord) words.push_back(cur);
      cur.clear();
      inWord = false;
    } else {
      inWord = true;
      cur += c;
    }
  }
  if (inWord) words.push_back(cur);
  return words;
}

// Composes the language, qmake and make commands, puts them into the run record and writes them as
// scripts. The result is the number of scripts written, from 0 to 3. The record gets the commands
// even if the tools are not on this machine; only the files depend on that.
int CodeGenWriteQtBuildScripts(ui_layout_file_ptrs_s* run, const qt_build_tools_s& tools, const TCHAR* proPath,
                               const TCHAR* modeText, const TCHAR* vcVarsBat, const TCHAR* qtToolsDir) {
  if (!run || !run->work_dir) return 0;
  const u16 work = WithSep(Str(run->work_dir));
  const u16 mode(Str(modeText));
  const bool windowsKit = tools.spec != u"g++";
  // Paths of a Windows kit go into the scripts as they are, while the others are first turned into
  // the host's form. Both are quoted, so blanks in a folder name do not split the argument.
  auto path = [&](std::u16string_view p) { return Quote(windowsKit ? u16(p) : Native(p)); };
  // The "&&" keeps the tool from starting if loading the environment file fails. Only kind 1 reads
  // vcVarsBat.
  auto wrap = [&](const u16& cmd) {
    return tools.kind == 1 ? u". " + Quote(Str(vcVarsBat)) + u" && " + cmd : cmd;
  };
  // Kept unquoted, because qmake writes this file and make reads it, and each command quotes it
  // for itself.
  const u16 makefile = windowsKit ? work + u"Makefile" : Native(work + u"Makefile");
  int written = 0;
  const u16 header = u"#!/bin/sh\n";
  if (proPath && proPath[0]) {
    const u16 cmd = wrap(path(tools.lrelease) + u" " + path(Str(proPath)));
    // The commands are appended, not assigned. A second call with the same run record would put a
    // second copy behind the first.
    CodeGenBufAppend(run->lang_cmd, cmd);
    if (FileExists(tools.lrelease) && WriteUtf8(work + u"1.run_lang_build.bat", header + cmd + u"\n", false))
      ++written;
  }
  // qmake: on Linux the build also gets the debug_and_release configuration, so
  // that the Makefile has the "<mode>-all" target and builds into "<mode>/" as
  // the Windows kits do.
  u16 qmake = path(tools.qmake) + u" -o " + Quote(makefile) + u" " + path(Str(proPath)) + u" -spec " +
              Quote(tools.qmake_spec) + u" " + Quote(u"CONFIG+=" + mode) + u" " +
              Quote(u"CONFIG+=qml_" + mode);
  if (!windowsKit)
    qmake += u" " + Quote(u"CONFIG+=debug_and_release") + u" " +
             Quote(u"CONFIG+=debug_and_release_target");
  // The environment prefix is added last, after all options, so that it stands in front of the
  // finished command.
  qmake = wrap(qmake);
  u16 make = path(tools.make_tool);
  // On Linux make changes into the work folder by itself. A Windows kit gets no -C, so its make
  // runs in the folder from which the script is started.
  if (!windowsKit) make += u" -C " + Quote(Native(work));
  // The target is built from the mode, so "release" asks for "release-all". The mode must
  // therefore be spelled as qmake spells its configurations.
  make += u" -f " + Quote(makefile) + u" " + Quote(mode + u"-all") + u" " +
          Quote(u"-j8");
  make = wrap(make);
  if (tools.kind == 2) {
    const u16 bin = (windowsKit ? WithSep(Str(qtToolsDir)) : Native(WithSep(Str(qtToolsDir)))) + u"bin";
    // The kit's bin folder goes first, so its programs are found before others of the same name.
    // "$PATH" stays outside Quote, since single quotes would keep the shell from expanding it.
    make = u"PATH=" + Quote(bin) + u":\"$PATH\"; export PATH\n" + make;
  }
  CodeGenBufAppend(run->qmake_cmd, qmake);
  CodeGenBufAppend(run->make_cmd, make);
  // Both scripts depend on qmake, because make needs the Makefile that qmake produces. The make
  // tool itself is not tested here.
  if (FileExists(tools.qmake)) {
    if (WriteUtf8(work + u"1.run_qmake.bat", header + qmake + u"\n", false)) ++written;
    if (WriteUtf8(work + u"2.run_qt_build.bat", header + make + u"\n", false)) ++written;
  }
  return written;
}

// ---- the generator

namespace {

// How a control type is shown in the form. If both flags are false, the widget gets its geometry
// but no text or pixmap, as with the combo box and the sliders.
struct WidgetKind {
  const char16_t* cls;
  bool picture;  // shows the control's picture
  bool text;     // shows the caption as text
};

WidgetKind KindOf(int type) {
  switch (type) {
    case 1: case 2: case 10: case 11: case 93: return {u"QLabel", true, false};
    case 12: case 13: case 17: case 101: return {u"QPushButton", false, true};
    case 14: case 15: return {u"QLineEdit", false, true};
    case 18: return {u"QComboBox", false, false};
    case 20: return {u"QRadioButton", false, true};
    case 22: case 23: return {u"QCheckBox", false, true};
    case 24: return {u"QScrollBar", false, false};
    case 25: return {u"QSlider", false, false};
    case 39: return {u"QProgressBar", false, false};
    // An unlisted type becomes a text label, so the control still appears in the form with its
    // caption.
    default: return {u"QLabel", false, true};
  }
}

// The body is inserted as finished XML, so the caller must already have escaped any user text in
// it.
u16 Prop(std::u16string_view name, std::u16string_view body) {
  return u"   <property name=\"" + u16(name) + u"\">\n    " + u16(body) + u"\n   </property>\n";
}

u16 Rect(int x, int y, int w, int h) {
  return StrFormatT(u"<rect>\n     <x>%d</x>\n     <y>%d</y>\n     <width>%d</width>\n     <height>%d</height>\n    </rect>",
                    x, y, w, h);
}

// The picture of a control under the work folder's "res\" (the cut writes the
// normal state for '*'); its resource name with '/' or empty.
u16 PictureOf(const ui_layout_file_ptrs_s* run, const ui_res_info_s* c) {
  if (!c->image_path || !c->image_path[0]) return {};
  u16 rel(c->image_path);
  for (auto& ch : rel)
    if (ch == u'\\') ch = u'/';
  while (!rel.empty() && rel[0] == u'/') rel.erase(0, 1);
  // A name that could lead out of the "res" folder, by a parent step or a drive letter, counts as
  // no picture. The test is a plain text search, so a file name like "a..b.png" is refused too.
  if (rel.find(u"..") != u16::npos || rel.find(u':') != u16::npos) return {};
  const u16 res = Join(Str(run->work_dir), u"res");
  // For a name with '*' only the first pass matters: "btn_*.png" is looked up as "btn_n.png". A
  // name without '*' is tested unchanged.
  for (const char16_t* letter : {u"n", u""}) {
    u16 name = rel;
    const size_t star = name.find(u'*');
    if (star != u16::npos) {
      if (!letter[0]) continue;
      name.replace(star, 1, letter);
    }
    // The relative name is returned, not the full path, because the same string goes into the
    // resource list and behind ":/res/" in the form.
    if (FileExists(Join(res, name))) return name;
  }
  return {};
}

// Scaled value (scale above 0 and not 1).
int Scaled(int v, double scale) { return scale > 0 && (scale < 0.9999 || scale > 1.0001) ? static_cast<int>(v * scale + 0.5) : v; }

}  // namespace

// Turns each named group of the package into one window class with a form, a header and a source,
// and appends the matching entries to the run record's buffers for the project, Visual Studio and
// main program texts. The result is the number of files written. The buffers are only added to, so
// several packages can be collected in one run record.
int CodeGenCreateQtProjectSrc(const TCHAR* /*templateZip*/, sdk_path_ptrs_s* sdk, ui_res_pkg_map_t* /*pkgs*/,
                              ui_res_info_list_pkg_s* pkg, ui_res_info_list_pkg_s* /*startPkg*/,
                              ui_res_group_info_s* /*startGroup*/, double scale, ui_layout_file_ptrs_s* run,
                              void* /*stringTable*/, void* /*errorState*/, const TCHAR* /*startWndId*/,
                              std::vector<TCHAR*>* genFiles, const SYSTEMTIME* /*localTime*/,
                              const TCHAR* /*workbookDir*/, const TCHAR* /*workbookDir2*/,
                              const TCHAR* resListName, FILE* resFile, const TCHAR* /*androidSdkDir*/,
                              const TCHAR* /*langList*/, int, void*, int, BOOL /*utf8*/, BOOL /*bgView*/, int) {
  if (!pkg || !run || !run->work_dir || !pkg->scenes) return 0;
  const u16 work = WithSep(Str(run->work_dir));
  const u16 module = pkg->module_name && pkg->module_name[0] ? u16(pkg->module_name) : u16(u"main");
  const u16 qrc(Str(resListName));
  // Without a spare flag nothing is unpacked here. Only the uic path and the spec of the chosen
  // tools are used in this function.
  qt_build_tools_s tools = CodeGenChooseQtTools(sdk ? sdk->qt_core_dir : nullptr, sdk ? sdk->qt_tools_dir : nullptr,
                                                nullptr, nullptr, nullptr);
  const bool windowsKit = tools.spec != u"g++";
  int files = 0;
  std::set<u16> classes;
  for (auto& [sceneNum, scene] : *pkg->scenes) {
    if (!scene || !scene->groups) continue;
    for (auto& [groupNum, group] : *scene->groups) {
      if (!group || !group->name || !group->name[0] || group->name[0] == u'#') continue;
      const u16 cls = Identifier(group->name);
      // Two group names can become the same identifier. The first group wins and later ones
      // produce no files and no entries. The set lives for one call only, so it does not see the
      // classes of other packages.
      if (!classes.insert(cls).second) continue;
      // Files "wnd_<lower>.*": a window class never takes the name of the program's main.cpp.
      const u16 lower = u"wnd_" + Lower(cls);
      // Elements 2 and 3 are width and height. The pair is replaced as a whole if either is not
      // positive: a group of 300x0 in a scene of 1024x600 becomes 1024x600. Next come the
      // package's screen size and finally 800x480.
      int w = group->rect[2], h = group->rect[3];
      if (w <= 0 || h <= 0) w = scene->rect[2], h = scene->rect[3];
      if (w <= 0 || h <= 0) w = pkg->screen_size[0], h = pkg->screen_size[1];
      if (w <= 0 || h <= 0) w = 800, h = 480;
      w = Scaled(w, scale), h = Scaled(h, scale);

      // The form.
      u16 ui = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>" + cls +
               u"</class>\n <widget class=\"QWidget\" name=\"" + cls + u"\">\n";
      ui += Prop(u"geometry", Rect(0, 0, w, h));
      ui += Prop(u"windowTitle", u"<string>" + XmlEscape(group->name) + u"</string>");
      // The class name is reserved from the start because the form's root widget carries it. The
      // names must be unique, since uic makes a class member from each of them.
      std::set<u16> names{cls};
      int n = 0;
      if (group->ctrls) {
        for (ui_res_info_s* c : *group->ctrls) {
          if (!c || !c->in_layout || !c->is_used) continue;
          // Counts only controls that are used and laid out. The number goes into names such as
          // "ctrl_3", so removing a control renames the unnamed ones after it.
          ++n;
          const WidgetKind kind = KindOf(c->ctrl_type);
          u16 name = Identifier(c->var_name && c->var_name[0] ? c->var_name : StrFormatT(u"ctrl_%d", n).c_str());
          while (!names.insert(name).second) name += StrFormatT(u"_%d", n);
          const bool bg = c->ctrl_type == 1 || c->ctrl_type == 2;
          int cw = c->size.cx, ch = c->size.cy;
          if (bg && (cw <= 0 || ch <= 0)) cw = w, ch = h;
          ui += u"  <widget class=\"" + u16(kind.cls) + u"\" name=\"" + name + u"\">\n";
          ui += Prop(u"geometry", Rect(Scaled(c->pos.x, scale), Scaled(c->pos.y, scale), Scaled(std::max(cw, 1), scale),
                                       Scaled(std::max(ch, 1), scale)));
          const u16 picture = PictureOf(run, c);
          // The picture enters the resource list even if the widget chosen for this control does
          // not display it.
          if (!picture.empty() && resFile) {
            CodeGenUIResCopyOrWrite(resFile, picture.c_str(), run->res_files);
          }
          if (kind.picture && !picture.empty()) {
            ui += Prop(u"pixmap", u"<pixmap>:/res/" + XmlEscape(picture) + u"</pixmap>");
            // Stretches the pixmap to the label, whose size may differ from the picture's after
            // scaling.
            ui += Prop(u"scaledContents", u"<bool>true</bool>");
          } else if (!picture.empty() && std::u16string_view(kind.cls) == u"QPushButton") {
            // QPushButton has no pixmap property, so its picture is set through the style sheet;
            // border-image stretches it over the whole button.
            ui += Prop(u"styleSheet", u"<string>border-image: url(:/res/" + XmlEscape(picture) + u");</string>");
          }
          if (kind.text) {
            const TCHAR* text = c->caption && c->caption[0] ? c->caption : (kind.picture ? nullptr : c->title);
            if (text && text[0]) ui += Prop(u"text", u"<string>" + XmlEscape(text) + u"</string>");
          }
          ui += u"  </widget>\n";
        }
      }
      ui += u" </widget>\n <resources/>\n <connections/>\n</ui>\n";

      // The header only forward-declares the Ui class, so other code can include it before uic has
      // run. The source alone needs the uic output.
      const u16 header = u"#pragma once\n// " + cls + u": window of \"" + CppEscape(group->name) +
                         u"\" (generated).\n#include <QWidget>\n\nnamespace Ui {\nclass " + cls +
                         u";\n}\n\nclass " + cls + u" : public QWidget {\n  Q_OBJECT\n\n public:\n  explicit " + cls +
                         u"(QWidget* parent = nullptr);\n  ~" + cls +
                         u"() override;\n  // The texts of the form again (after a language change).\n  void "
                         u"retranslateUi();\n\n private:\n  Ui::" +
                         cls + u"* ui;\n};\n";
      // The included name must stay equal to the output name of the uic command below, "ui_" plus
      // the lower-case file name.
      const u16 source = u"#include \"" + lower + u".h\"\n\n#include \"ui_" + lower + u".h\"\n\n" + cls + u"::" + cls +
                         u"(QWidget* parent) : QWidget(parent), ui(new Ui::" + cls + u") { ui->setupUi(this); }\n\n" +
                         cls + u"::~" + cls + u"() { delete ui; }\n\nvoid " + cls +
                         u"::retranslateUi() { ui->retranslateUi(this); }\n";
      for (const auto& [file, text] : {std::pair<u16, const u16*>{lower + u".ui", &ui}, {lower + u".h", &header},
                                       {lower + u".cpp", &source}}) {
        if (WriteUtf8(work + file, *text, false)) {
          ++files;
          AddGenFile(genFiles, work + file);
        }
      }

      // The run record.
      CodeGenBufAppend(run->pro_headers, u" \\\n\t" + lower + u".h");
      CodeGenBufAppend(run->pro_sources, u" \\\n\t" + lower + u".cpp");
      CodeGenBufAppend(run->pro_forms, u" \\\n\t" + lower + u".ui");
      CodeGenBufAppend(run->header_items, u"\t<QtMoc Include=\"" + lower + u".h\"/>\n");
      CodeGenBufAppend(run->source_items, u"\t<ClCompile Include=\"" + lower + u".cpp\"/>\n");
      CodeGenBufAppend(run->filter_items, u"    <QtMoc Include=\"" + lower +
                                              u".h\">\n      <Filter>Header Files</Filter>\n    </QtMoc>\n"
                                              u"\t<ClCompile Include=\"" +
                                              lower + u".cpp\">\n\t  <Filter>Source Files</Filter>\n\t</ClCompile>\n"
                                                      u"    <QtUic Include=\"" +
                                              lower + u".ui\">\n      <Filter>Form Files</Filter>\n    </QtUic>\n");
      const u16 uicOut = work + u"ui_" + lower + u".h", uicIn = work + lower + u".ui";
      // One command per window and line. They are only collected here, not run.
      CodeGenBufAppend(run->uic_cmds, Quote(windowsKit ? tools.uic : Native(tools.uic)) + u" -o " +
                                          Quote(windowsKit ? uicOut : Native(uicOut)) + u" " +
                                          Quote(windowsKit ? uicIn : Native(uicIn)) + u"\n");
      // Package and class together form the dialog's id, such as "main.Login". The creation and
      // the retranslation code below must use the same id, or the lookup finds no dialog.
      const u16 id = CppEscape(module + u"." + cls);
      CodeGenBufAppend(run->main_includes, u"#include \"" + lower + u".h\"\n");
      // The generated code makes the first dialog the main window, so the order of scenes and
      // groups decides which one that is.
      CodeGenBufAppend(run->main_create, u"\tdlg = new " + cls + u"();\n\tdlg->setObjectName(\"" + id +
                                             u"\");\n\tGfxAddMainDialog(\"" + id + u"\", dlg);\n\tif (!_mainWnd) _mainWnd = dlg;\n");
      // The cast in the generated code gives null for a missing dialog or one of another class.
      // Such a dialog is passed over and not counted.
      CodeGenBufAppend(run->main_retranslate, u"\tif (auto* p = qobject_cast<" + cls + u"*>(GfxGetMainDialogById(\"" +
                                                  id + u"\"))) {\n\t\tp->retranslateUi();\n\t\t++count;\n\t}\n");
    }
  }
  (void)qrc;
  return files;
}

// ---- the qmake stash

int CodeGenWriteQmakeStash(const TCHAR* path, const TCHAR* spec, const TCHAR* vcToolsDir, const TCHAR* gccDir,
                           const TCHAR* qtToolsDir) {
  if (!path || !path[0]) return 0;
  // A backslash has a meaning of its own in qmake files, so paths use '/'. Closing separators go
  // because subfolders are appended with their own: "C:\VC\" becomes "C:/VC" and then
  // "C:/VC/include".
  auto slash = [](std::u16string_view p) {
    u16 s(p);
    for (auto& c : s)
      if (c == u'\\') c = u'/';
    while (!s.empty() && s.back() == u'/') s.pop_back();
    return s;
  };
  u16 text;
  // Every other spec, including an empty one, takes the GCC branch.
  if (Str(spec) == u"msvc") {
    const u16 vc = slash(Str(vcToolsDir));
    // The compiler versions are fixed texts, not read from the installed compiler; only the
    // folders come from the arguments. The full version begins with the digits of the short one,
    // so the two belong together.
    text = u"QMAKE_CXX.QT_COMPILER_STDCXX = 199711L\n"
           u"QMAKE_CXX.QMAKE_MSC_VER = 1916\n"
           u"QMAKE_CXX.QMAKE_MSC_FULL_VER = 191627045\n"
           u"QMAKE_CXX.COMPILER_MACROS = \\\n    QT_COMPILER_STDCXX \\\n    QMAKE_MSC_VER \\\n    QMAKE_MSC_FULL_VER\n"
           u"QMAKE_CXX.INCDIRS = \\\n    " +
           vc + u"/include \\\n    " + vc + u"/atlmfc/include\n"
           u"QMAKE_CXX.LIBDIRS = \\\n    " + vc + u"/lib/x64 \\\n    " + vc + u"/atlmfc/lib/x64\n";
  } else {
    const u16 gcc = slash(Str(gccDir)), tools = slash(Str(qtToolsDir));
    text = u"QMAKE_CXX.QT_COMPILER_STDCXX = 201402L\n"
           u"QMAKE_CXX.QMAKE_GCC_MAJOR_VERSION = 7\n"
           u"QMAKE_CXX.QMAKE_GCC_MINOR_VERSION = 3\n"
           u"QMAKE_CXX.QMAKE_GCC_PATCH_VERSION = 0\n"
           u"QMAKE_CXX.COMPILER_MACROS = \\\n    QT_COMPILER_STDCXX \\\n    QMAKE_GCC_MAJOR_VERSION \\\n"
           u"    QMAKE_GCC_MINOR_VERSION \\\n    QMAKE_GCC_PATCH_VERSION\n"
           u"QMAKE_CXX.INCDIRS = \\\n    " +
           gcc + u"/include \\\n    " + gcc + u"/include/c++\n"
           u"QMAKE_CXX.LIBDIRS = \\\n    " + gcc + u" \\\n    " + tools + u"/lib\n";
  }
  return WriteUtf8(Str(path), text, false) ? 1 : 0;
}
