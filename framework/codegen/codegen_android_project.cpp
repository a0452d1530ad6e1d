// The Android project generator (codegen_android.h): manifest, project files,
// values, one layout per group and one activity per scene of a layout package.
#include "codegen_android.h"
#include "codegen_build_script.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

namespace {

namespace fs = std::filesystem;

// Builds an Android project on disk from a layout package: manifest, property files, one
// AbsoluteLayout per group, one Activity class per scene and the string tables.
// CodeGenCreateAndroidProjectSrc drives the run: it settles folder and package name, walks the
// scenes and their groups, and writes through WriteText, which counts the files that succeeded.
// One Strings object is shared by the layouts, so strings.xml has to be written after the last
// layout has added its captions. Scene and group names pass through JavaIdent or ResName before
// they become class, resource or file names.
std::string U8(const TCHAR* text) { return platform::WideToUtf8(text ? text : u""); }

// Escapes UTF-8 text for XML and for Android string resources at once. A line feed becomes a
// backslash and an n while a carriage return vanishes, so a CRLF in a caption yields a single \n.
// Other control characters except tab are dropped, since XML 1.0 doesn't allow them.
std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "\\'"; break;  // Android resource strings take an escaped apostrophe
      case '\r': break;
      case '\n': out += "\\n"; break;
      default:
        // Where char is signed, the bytes of a multi-byte character are negative; without the cast
        // they would compare below 0x20 and be lost.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out.push_back(c);
    }
  }
  return out;
}

bool IsIdentStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool IsIdentChar(char16_t c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); }

// A Java identifier from a name: letters, digits and '_' kept, others '_', a leading digit prefixed.
std::string JavaIdent(const TCHAR* name, const char* fallback) {
  std::string out;
  // One UTF-16 unit gives one character, so "Main Page" becomes Main_Page and a unit beyond ASCII
  // becomes '_' instead of being cut down to a byte.
  for (const TCHAR* p = name; p && *p; ++p) out.push_back(IsIdentChar(*p) ? static_cast<char>(*p) : '_');
  // A name of nothing but underscores, such as one written wholly in a non-Latin script, gives way
  // to the fallback. The return also covers the empty name, so out[0] exists below.
  if (out.empty() || out.find_first_not_of('_') == std::string::npos) return fallback;
  if (out[0] >= '0' && out[0] <= '9') out.insert(out.begin(), '_');
  return out;
}

// A resource name: lower case letters, digits and '_', starting with a letter.
std::string ResName(const TCHAR* name, const char* fallback) {
  std::string id = JavaIdent(name, fallback);
  for (char& c : id)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // JavaIdent may put '_' in front, which can't start a resource name here: "2nd Page" becomes
  // _2nd_Page, then _2nd_page, and ends as r_2nd_page.
  if (!(id[0] >= 'a' && id[0] <= 'z')) id.insert(0, "r");
  return id;
}

// Accepts two or more dot-separated parts, each beginning with a letter or '_'. `start` is true
// while a part still lacks its first character, which catches ".a", "a..b" and "a." alike:
// "com.x1" passes, "com.1x" and "com" fail.
bool IsJavaPackage(const std::u16string& name) {
  if (name.empty() || name.size() > 100) return false;
  int parts = 1;
  bool start = true;
  for (char16_t c : name) {
    if (c == u'.') {
      if (start) return false;
      start = true;
      ++parts;
    } else if (start ? IsIdentStart(c) : IsIdentChar(c)) {
      start = false;
    } else {
      return false;
    }
  }
  return !start && parts >= 2;
}

std::string ProjectFolder(const ui_res_info_list_pkg_s* pkg, const TCHAR* root) {
  // The work folder goes before the output folder. A relative one is put under root, so native
  // path gen with root /home/p gives /home/p/gen; without a root it stays relative. An empty
  // result tells the caller that there is nowhere to write.
  const TCHAR* dir = pkg->work_dir && pkg->work_dir[0] ? pkg->work_dir : pkg->output_dir;
  if (!dir || !dir[0]) return {};
  std::string native = platform::NativePath(dir);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  if (native[0] != '/' && root && root[0]) {
    std::string base = platform::NativePath(root);
    if (!base.empty() && base.back() != '/') base.push_back('/');
    native = base + native;
  }
  return native;
}

// Writes one UTF-8 file (folders made); counts it in `written`.
bool WriteText(const fs::path& path, const std::string& text, int* written) {
  // The error code overload keeps a failed folder creation from throwing; the failure then shows
  // when the stream can't be opened.
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  // Closing flushes the buffered text, so a full disk may show up only here. The stream is tested
  // once more before the file is counted.
  out.close();
  if (!out) return false;
  ++*written;
  return true;
}

std::vector<std::string> SplitLanguages(const TCHAR* text) {
  std::vector<std::string> out;
  std::string item;
  // Reduces an entry to ASCII letters, digits and '-', because the code becomes part of a folder
  // name. "ko; zh-rTW" gives ko and zh-rTW; the empty entry between ';' and the blank adds
  // nothing.
  auto flush = [&] {
    std::string code;
    for (char c : item)
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') code.push_back(c);
    if (!code.empty()) out.push_back(code);
    item.clear();
  };
  for (const TCHAR* p = text; p && *p; ++p) {
    if (*p == u';' || *p == u',' || *p == u' ') flush();
    else if (*p < 0x80) item.push_back(static_cast<char>(*p));
  }
  // The last entry has no separator behind it, so it's still waiting in `item`.
  flush();
  return out;
}

// The string table under construction. `items` keeps the order of adding for the output, `names`
// answers whether a name is taken. Texts must arrive already escaped, since StringsXml writes them
// as they are.
struct Strings {
  std::vector<std::pair<std::string, std::string>> items;  // name, text
  std::set<std::string> names;
  std::string Add(const std::string& base, const std::string& text) {
    std::string name = base;
    // A taken name gets a number from 2 up: the second "ok_text" is stored as ok_text_2. The
    // caller has to use the returned name in its @string reference, not the base it passed.
    for (int n = 2; names.count(name); ++n) name = base + "_" + std::to_string(n);
    names.insert(name);
    items.emplace_back(name, text);
    return name;
  }
};

std::string LayoutXml(const ui_res_group_info_s* group, Strings* strings, BOOL bgView) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<AbsoluteLayout xmlns:android=\"http://schemas.android.com/apk/res/android\"\n"
      "    android:layout_width=\"match_parent\" android:layout_height=\"match_parent\">\n";
  if (bgView)
    xml += "  <SurfaceView android:id=\"@+id/bg_surface\" android:layout_width=\"match_parent\""
           " android:layout_height=\"match_parent\"/>\n";
  std::set<std::string> ids;
  int n = 0;
  for (const ui_res_info_s* c : group->ctrls ? *group->ctrls : std::vector<ui_res_info_s*>()) {
    // Null entries are counted too, so the suffix of a repeated id is the control's place in the
    // group: a second "ok" in fifth place becomes ok_5.
    ++n;
    if (!c) continue;
    TCHAR cls[64] = {};
    DWORD flags = 0;
    CodeGenGetUIVarClassNameByType(c->ctrl_type, cls, &flags);
    std::string widget = U8(cls);
    // The class name is written as an XML element name, so an empty one or one with anything but
    // ASCII letters is replaced by the plain View.
    if (widget.empty() || widget.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                              std::string::npos)
      widget = "View";
    if (widget == "Background") widget = "ImageView";
    std::string id = ResName(c->var_name && c->var_name[0] ? c->var_name : c->ctrl_id_text, "ctrl");
    if (ids.count(id)) id += "_" + std::to_string(n);
    ids.insert(id);
    xml += "  <" + widget + " android:id=\"@+id/" + id + "\"";
    xml += " android:layout_x=\"" + std::to_string(c->pos.x) + "px\" android:layout_y=\"" + std::to_string(c->pos.y) +
           "px\"";
    // A size of zero or less has no pixel form here and lets the widget size itself: 120 gives
    // 120px, 0 gives wrap_content.
    auto dim = [](long v) { return v > 0 ? std::to_string(v) + "px" : std::string("wrap_content"); };
    xml += " android:layout_width=\"" + dim(c->size.cx) + "\" android:layout_height=\"" + dim(c->size.cy) + "\"";
    const TCHAR* text = c->caption && c->caption[0] ? c->caption : nullptr;
    // The bit of value 2, filled in by the class name lookup above, decides whether the caption is
    // written at all. The text itself goes to the shared table and the layout holds just the
    // reference.
    if (text && (flags & 2)) xml += " android:text=\"@string/" + strings->Add(id + "_text", XmlEscape(U8(text))) + "\"";
    xml += "/>\n";
  }
  xml += "</AbsoluteLayout>\n";
  return xml;
}

std::string StringsXml(const Strings& strings) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n";
  for (const auto& [name, text] : strings.items) xml += "  <string name=\"" + name + "\">" + text + "</string>\n";
  xml += "</resources>\n";
  return xml;
}

}  // namespace

std::u16string CodeGenAndroidPackageName(const ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return u"com.korvath.app";
  std::u16string text = pkg->package_name ? pkg->package_name : u"";
  // Text from the first '/', ';', blank or tab on is cut before the check, so "com.a.b;x" still
  // yields com.a.b. A text that fails the check is dropped and the name is built from app_name.
  const size_t cut = text.find_first_of(u"/; \t");
  if (cut != std::u16string::npos) text.resize(cut);
  if (IsJavaPackage(text)) return text;
  std::u16string app;
  for (const TCHAR* p = pkg->app_name; p && *p; ++p) {
    if ((*p >= u'a' && *p <= u'z') || (*p >= u'0' && *p <= u'9')) app.push_back(*p);
    else if (*p >= u'A' && *p <= u'Z') app.push_back(static_cast<char16_t>(*p - u'A' + u'a'));
  }
  // A package part can't start with a digit, so "2Go" gives the last part app2go; a name without
  // ASCII letters or digits gives app.
  if (app.empty() || (app[0] >= u'0' && app[0] <= u'9')) app.insert(0, u"app");
  return u"com.korvath." + app;
}

int CodeGenCreateAndroidProjectSrc(ui_res_info_list_pkg_s* pkg, std::vector<TCHAR*>* tempFiles,
                                   const SYSTEMTIME* time, const TCHAR* projectRoot, const TCHAR*,
                                   const TCHAR* sdkDir, const TCHAR* languages, int, void*, int, BOOL, BOOL bgView) {
  if (!pkg) return 0;
  const std::string folder = ProjectFolder(pkg, projectRoot);
  if (folder.empty()) return 0;
  const fs::path root(folder);
  int written = 0;

  const std::string package = U8(CodeGenAndroidPackageName(pkg).c_str());
  const std::string appName = pkg->app_name && pkg->app_name[0] ? U8(pkg->app_name) : std::string("App");
  char stamp[40] = "";
  if (time)
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", time->wYear, time->wMonth, time->wDay,
                  time->wHour, time->wMinute, time->wSecond);

  // Scenes in order; the class scene (named as the package's class) is the launcher.
  struct SceneOut {
    std::string cls;
    std::string layout;  // first group's layout, empty without groups
  };
  std::vector<SceneOut> scenes;
  Strings strings;
  strings.Add("app_name", XmlEscape(appName));
  std::set<std::string> classes, layouts;
  const std::string mainClass = JavaIdent(pkg->class_name, "MainActivity");
  // Stays 0 when no scene carries the main class name, which makes the first scene the launcher.
  size_t launcher = 0;
  for (const auto& [num, scene] : pkg->scenes ? *pkg->scenes : std::map<int, ui_res_scene_info_s*>()) {
    if (!scene) continue;
    SceneOut out;
    out.cls = JavaIdent(scene->name, "Scene");
    // Different scene names may reduce to one identifier, as "My Page" and "My-Page" do. The
    // second becomes My_Page2, because both the class and its .java file are named after it.
    for (int n = 2; classes.count(out.cls); ++n) out.cls = JavaIdent(scene->name, "Scene") + std::to_string(n);
    classes.insert(out.cls);
    if (out.cls == mainClass) launcher = scenes.size();
    for (const auto& [gnum, group] : scene->groups ? *scene->groups : std::map<int, ui_res_group_info_s*>()) {
      if (!group) continue;
      std::string name = ResName(group->name_lower && group->name_lower[0] ? group->name_lower : group->name,
                                 "layout");
      // `layouts` spans the whole package rather than one scene, since the layouts share the
      // folder res/layout and an equal name would overwrite the earlier file.
      for (int n = 2; layouts.count(name); ++n) name = ResName(group->name, "layout") + "_" + std::to_string(n);
      layouts.insert(name);
      WriteText(root / "res" / "layout" / (name + ".xml"), LayoutXml(group, &strings, bgView), &written);
      if (out.layout.empty()) out.layout = name;
    }
    scenes.push_back(out);
  }
  // Without scenes the project still gets one activity, so `launcher` 0 refers to a real entry and
  // the manifest has something to start.
  if (scenes.empty()) scenes.push_back({mainClass, {}});

  std::string manifest =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\"\n    package=\"" +
      package + "\" android:versionCode=\"1\" android:versionName=\"1.0\">\n" +
      "  <uses-sdk android:minSdkVersion=\"14\" android:targetSdkVersion=\"19\"/>\n" +
      "  <application android:label=\"@string/app_name\">\n";
  for (size_t i = 0; i < scenes.size(); ++i) {
    manifest += "    <activity android:name=\"." + scenes[i].cls + "\"";
    if (i == launcher)
      manifest += ">\n      <intent-filter>\n        <action android:name=\"android.intent.action.MAIN\"/>\n"
                  "        <category android:name=\"android.intent.category.LAUNCHER\"/>\n      </intent-filter>\n"
                  "    </activity>\n";
    else
      manifest += "/>\n";
  }
  manifest += "  </application>\n</manifest>\n";
  WriteText(root / "AndroidManifest.xml", manifest, &written);

  // The project name names the APKs: one file name in the project's bin folder.
  WriteText(root / ".project",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<projectDescription>\n  <name>" +
                XmlEscape(U8(CodeGenFileNamePart(pkg->app_name, u"App").c_str())) +
                "</name>\n</projectDescription>\n",
            &written);
  WriteText(root / "project.properties", std::string("target=") + CODEGEN_ANDROID_TARGET + "\n", &written);
  // The path is handed on only when the file was written. The entry is a heap copy from tcsdup
  // that isn't freed here, so it belongs to the holder of the list.
  if (WriteText(root / "local.properties", "sdk.dir=" + platform::NativePath(sdkDir ? sdkDir : u"") + "\n",
                &written) &&
      tempFiles) {
    const std::u16string path = platform::Utf8ToWide((root / "local.properties").string());
    tempFiles->push_back(tcsdup(path.c_str()));
  }

  // Java sources lie in folders that follow the package: com.a.b goes to src/com/a/b.
  std::string packagePath = package;
  for (char& c : packagePath)
    if (c == '.') c = '/';
  for (const SceneOut& s : scenes) {
    std::string java = "// Generated" + std::string(stamp[0] ? " " : "") + stamp + "\npackage " + package +
                       ";\n\nimport android.app.Activity;\nimport android.os.Bundle;\n\npublic class " + s.cls +
                       " extends Activity {\n  @Override\n  protected void onCreate(Bundle state) {\n"
                       "    super.onCreate(state);\n";
    if (!s.layout.empty()) java += "    setContentView(R.layout." + s.layout + ");\n";
    java += "  }\n}\n";
    WriteText(root / "src" / packagePath / (s.cls + ".java"), java, &written);
  }

  const std::string values = StringsXml(strings);
  WriteText(root / "res" / "values" / "strings.xml", values, &written);
  // Only a null `languages` selects the package's own list; an empty string is taken as it is and
  // gives no language folders. The folders receive the same text as the default values.
  for (const std::string& code : SplitLanguages(languages ? languages : pkg->languages)) {
    WriteText(root / "res" / ("values-" + code) / "strings.xml", values, &written);
  }
  return written;
}
