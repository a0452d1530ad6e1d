#pragma once
// Shared pieces of the generator tests: a GUI_LAYOUT workbook of a few
// packages, stand-in tools copied under their names, small file helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"

namespace gentest {

inline std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }
inline std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }
inline TCHAR* Heap(const std::u16string& s) { return tcsdup(s.c_str()); }

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteFile(const std::string& path, const std::string& text, int mode = 0644) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
  ::chmod(path.c_str(), static_cast<mode_t>(mode));
}
// A system path ('\\' separators) in the form of the test's native paths.
inline std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}
inline bool IsFile(const std::string& path) { return std::filesystem::is_regular_file(path); }

// Copies the scripted stand-in (KV_SCRIPTED_TOOL) as `path` with its script beside it.
inline void ScriptedTool(const std::string& path, const std::string& script) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file(KV_SCRIPTED_TOOL, path, std::filesystem::copy_options::overwrite_existing);
  ::chmod(path.c_str(), 0755);
  WriteFile(path + ".script", script);
}

// One package of the test workbook.
struct PkgSpec {
  std::u16string sheet, className, appName, outputDir, workDir;
  std::u16string sceneName = u"Main";
};

// Writes a GUI_LAYOUT workbook with one sheet per package: a scene with one
// group holding a background and a button.
inline void MakeLayoutBook(const std::string& path, const std::string& dir, const std::vector<PkgSpec>& specs) {
  ui_res_pkg_map_t pkgs;
  int num = 1, k = 1;
  for (const PkgSpec& s : specs) {
    ui_res_info_list_pkg_s* p = GfxNewUIResPkgInfo();
    p->pkg_num = num;
    p->sheet_name = Heap(s.sheet);
    p->class_name = Heap(s.className);
    p->base_class = Heap(u"CDialog");
    p->module_name = Heap(u"main");
    p->package_name = Heap(u"com.example.demo");
    p->model_name = Heap(u"KV-100");
    p->screen_size[0] = 800;
    p->screen_size[1] = 480;
    p->app_name = Heap(s.appName);
    p->languages = Heap(u"en;ja");
    p->output_dir = Heap(s.outputDir);
    if (!s.workDir.empty()) p->work_dir = Heap(s.workDir);
    p->res_dir = Heap(U16(dir + "/res"));
    p->layout_dir = Heap(U16(dir + "/"));
    ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
    scene->scene_num = 1;
    scene->name = Heap(s.sceneName);
    scene->pkg = p;
    (*p->scenes)[1] = scene;
    ui_res_group_info_s* g = GfxNewUIResGroupInfo();
    g->group_num = 1;
    g->scene_num = 1;
    g->name = Heap(u"Main");
    g->scene = scene;
    (*scene->groups)[1] = g;
    const int types[] = {1, 12};
    for (int type : types) {
      ui_res_info_s* c = GfxNewUIResInfoDefault();
      c->ctrl_num = k;
      c->ctrl_type = type;
      c->scene_num = 1;
      c->group_num = 1;
      c->title = Heap(type == 1 ? u"배경" : u"확인");
      c->caption = Heap(type == 1 ? u"" : u"OK & <go>");
      c->var_name = Heap(type == 1 ? u"m_bg" : u"m_btnOk");
      c->ctrl_id_text = Heap(type == 1 ? u"IDC_BG" : u"IDC_OK");
      c->image_path = Heap(type == 1 ? u"bg.png" : u"btn_ok_*.png");
      c->pos = type == 1 ? POINT{0, 0} : POINT{100, 200};
      c->size = type == 1 ? SIZE{800, 480} : SIZE{120, 40};
      c->is_used = 1;
      c->in_layout = 1;
      c->ui_flags = 0x21;
      g->ctrls->push_back(c);
      p->ctrls->push_back(c);
      ++k;
    }
    g->bg_ctrl = g->ctrls->front();
    scene->bg_ctrl = g->bg_ctrl;
    pkgs[num++] = p;
  }
  const std::u16string target = U16(path);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_EQ(CodeGenSaveUILayoutToExcel(nullptr, target.c_str(), &pkgs, nullptr, nullptr, nullptr, FALSE, 1, FALSE,
                                       TRUE, FALSE),
            static_cast<int>(specs.size()));
  CodeGenClearUICtrlsAll(&pkgs);
}

// The runs a scripted tool recorded (korvath_standin::ReadRecords lines).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace gentest
