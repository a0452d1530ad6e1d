// Package services of the layout parser: the start class, class lookups and
// checks across packages, copying a class's controls, the resource pass, and
// image files merged onto a background.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "ui_layout_workbook.h"
#include "ui_layout_workbook_cells.h"

using namespace uilayout;

namespace {

// Wildcard match ('*', '?'), ASCII letters without case.
bool Matches(std::u16string_view name, std::u16string_view pattern) {
  // Greedy scan with one point of return: starP holds the last '*' and starN the name position its
  // run ends at. For "a.png" against "*.png" the star first covers nothing, '.' fails on 'a', the
  // star takes 'a', and the rest matches one to one.
  size_t n = 0, p = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::u16string_view::npos) {
      // On a mismatch the last star swallows one more character and the pattern restarts right
      // after it. Earlier stars need no second try, as the last one can absorb whatever they
      // could.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // Trailing stars may stand for nothing, so they were skipped; any other pattern character left
  // over means the name was too short.
  return p == pattern.size();
}

// Walks packages, scenes and groups in the order of the maps and skips null entries on each level.
// A callback that returns false ends the whole walk, not just the innermost loop.
template <typename F>
void ForEachGroup(ui_res_pkg_map_t* pkgs, F&& f) {
  if (!pkgs) return;
  for (auto& [pn, pkg] : *pkgs) {
    if (!pkg || !pkg->scenes) continue;
    for (auto& [sn, scene] : *pkg->scenes) {
      if (!scene || !scene->groups) continue;
      for (auto& [gn, group] : *scene->groups)
        if (group && !f(pkg, scene, group)) return;
    }
  }
}

}  // namespace

// Returns 0 and changes nothing when `on` is false, the package is null or no name can be found. A
// non-empty className wins over the group's own name.
int CodeGenSetPkgStartClass(ui_res_pkg_map_t* pkgs, ui_res_info_list_pkg_s* pkg, ui_res_group_info_s* group,
                            const TCHAR* className, BOOL on) {
  if (!on || !pkg) return 0;
  const TCHAR* name = className && *className ? className : group ? group->name : nullptr;
  if (!name || !*name) return 0;
  SetHeapText(&pkg->start_class, View(name));
  // A map holding just this package lets ForEachGroup do the walk without touching the start marks
  // of other packages.
  ui_res_pkg_map_t one{{pkg->pkg_num, pkg}};
  ForEachGroup(&one, [group](ui_res_info_list_pkg_s*, ui_res_scene_info_s*, ui_res_group_info_s* g) {
    g->is_start_group = g == group ? 1 : 0;
    return true;
  });
  // Covers a group that the walk did not reach. With a null group the walk has cleared the marks
  // of the package, and the stored name alone tells the start class.
  if (group) group->is_start_group = 1;
  (void)pkgs;  // the start class is per package; other packages keep theirs
  return 1;
}

// Finds the first group with this name, ignoring ASCII case and blanks around className. The
// outputs are cleared first, so they are null whenever the result is 0; a blank name matches
// nothing.
int CodeGenCheckExistClassByGroupName(ui_res_pkg_map_t* pkgs, const TCHAR* className, ui_res_info_list_pkg_s** outPkg,
                                      ui_res_group_info_s** outGroup) {
  if (outPkg) *outPkg = nullptr;
  if (outGroup) *outGroup = nullptr;
  const std::u16string wanted = Trim(View(className));
  if (wanted.empty()) return 0;
  int found = 0;
  ForEachGroup(pkgs, [&](ui_res_info_list_pkg_s* pkg, ui_res_scene_info_s*, ui_res_group_info_s* g) {
    if (!g->name || !EqualNoCase(g->name, wanted)) return true;
    if (outPkg) *outPkg = pkg;
    if (outGroup) *outGroup = g;
    found = 1;
    return false;
  });
  return found;
}

// Replaces the target's controls with copies of the source's and returns how many were copied.
// Source and target must differ, because the target's controls are freed before the source is
// read.
int CodeGenCopyGroupClassUiRes(const ui_res_group_info_s* source, ui_res_group_info_s* target) {
  if (!source || !target || source == target) return 0;
  std::vector<ui_res_info_s*>* list = GfxUIResGroupCtrls(target);
  ui_res_info_list_pkg_s* pkg = target->scene ? target->scene->pkg : nullptr;
  // The pointers are kept in a set, so that the package list and the three background links can be
  // tested against it before the controls are freed.
  const std::set<const ui_res_info_s*> old(list->begin(), list->end());
  // Nothing of the model may keep pointing at the controls that go.
  if (pkg && pkg->ctrls)
    std::erase_if(*pkg->ctrls, [&old](const ui_res_info_s* c) { return old.count(c) > 0; });
  if (old.count(target->bg_ctrl)) target->bg_ctrl = nullptr;
  if (target->scene && old.count(target->scene->bg_ctrl)) target->scene->bg_ctrl = nullptr;
  if (pkg && old.count(pkg->bg_ctrl)) pkg->bg_ctrl = nullptr;
  for (ui_res_info_s* c : *list) GfxFreeUIResInfo(c);
  list->clear();
  int copied = 0;
  if (source->ctrls) {
    for (const ui_res_info_s* s : *source->ctrls) {
      if (!s) continue;
      ui_res_info_s* c = GfxNewUIResInfo();
      CodeGenCopyUICtrl(s, c);
      // Set after the copy, so that the target's numbers and owner stand whatever was taken over
      // from the source.
      c->in_layout = 1;
      c->scene_num = target->scene_num;
      c->group_num = target->group_num;
      c->owner_group = target;
      c->report_record = nullptr;
      list->push_back(c);
      if (pkg && pkg->ctrls) pkg->ctrls->push_back(c);
      // Types 1 and 2 count as backgrounds here as in the sheet reader, and the first one copied
      // becomes the group's background.
      if ((c->ctrl_type == 1 || c->ctrl_type == 2) && !target->bg_ctrl) target->bg_ctrl = c;
      ++copied;
    }
  }
  // Scene and package take the new background only if they have none left; one that belongs to
  // another group stays.
  if (target->scene && !target->scene->bg_ctrl) target->scene->bg_ctrl = target->bg_ctrl;
  if (pkg && !pkg->bg_ctrl) pkg->bg_ctrl = target->bg_ctrl;
  return copied;
}

// Returns -1 when the background or folder can't be used, otherwise the number of files saved. An
// image that fails to load or save is skipped and the rest still run.
int CodeGenMergeMultiFiles(const CxImage* background, const TCHAR* folder, const TCHAR* pattern, DWORD loadType,
                           DWORD saveType, const TCHAR* newExt, int x, int y) {
  if (!background || !background->IsValid() || !folder || !*folder) return -1;
  std::error_code ec;
  const std::filesystem::path dir(platform::NativePath(folder));
  if (!std::filesystem::is_directory(dir, ec)) return -1;
  std::u16string ext = Trim(View(newExt));
  // "png" and ".png" both give ".png". An empty extension stays empty, and replace_extension then
  // strips the old one: "a.png" becomes "a".
  if (!ext.empty() && ext[0] != u'.') ext.insert(ext.begin(), u'.');
  const std::u16string pat = pattern && *pattern ? std::u16string(pattern) : std::u16string(u"*");
  // The names are collected before anything is saved, so results written into the same folder do
  // not join the loop. Sorting then gives a fixed order, which directory iteration does not
  // promise.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && Matches(entry.path().filename().u16string(), pat)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int written = 0;
  for (const std::filesystem::path& file : files) {
    std::filesystem::path out = file;
    out.replace_extension(std::filesystem::path(ext));
    const std::u16string in16 = file.u16string(), out16 = out.u16string();
    // The result would overwrite its source (names compare without case, as
    // paths of the system resolve).
    if (EqualNoCase(in16, out16)) continue;
    CxImage image;
    if (!image.Load(in16.c_str(), loadType)) continue;
    CxImage result;
    // Mix draws into its object, so every image starts from a fresh copy of the background.
    result.Copy(*background);
    result.Mix(image, OpBlendAlpha, x, y);
    if (result.Save(out16.c_str(), saveType)) ++written;
  }
  return written;
}

// Returns the number of repeats, not of names: "Main", "main", "MAIN" give 2. The outputs describe
// the first repeat found, and outMessage needs room for 512 characters.
int CodeGenCheckPkgClassRedundant(ui_res_pkg_map_t* pkgs, BOOL modulePrefix, ui_res_info_list_pkg_s** outPkg,
                                  ui_res_group_info_s** outGroup, TCHAR* outText, TCHAR* outMessage) {
  if (outPkg) *outPkg = nullptr;
  if (outGroup) *outGroup = nullptr;
  if (outText) *outText = 0;
  if (outMessage) *outMessage = 0;
  struct Seen {
    std::u16string key;
    const ui_res_info_list_pkg_s* pkg;
  };
  std::vector<Seen> seen;
  int repeats = 0;
  ForEachGroup(pkgs, [&](ui_res_info_list_pkg_s* pkg, ui_res_scene_info_s*, ui_res_group_info_s* g) {
    if (!g->name || !*g->name || g->name[0] == u'#') return true;
    std::u16string name;
    // With the prefix, equal group names clash only under the same module name: "a_Main" and
    // "b_Main" are two classes.
    if (modulePrefix) {
      name = View(pkg->module_name);
      name += u'_';
    }
    name += g->name;
    std::u16string key;
    for (char16_t c : name) key += Lower(c);
    for (const Seen& s : seen) {
      if (s.key != key) continue;
      // Later repeats are counted but leave the outputs alone. The package and group handed out
      // are those of the later twin; the message names the earlier sheet first.
      if (repeats++ == 0) {
        if (outPkg) *outPkg = pkg;
        if (outGroup) *outGroup = g;
        if (outMessage) {
          std::u16string msg = u"클래스 이름이 중복되었습니다.\n클래스 : " + name + u"\n시트 : " +
                               std::u16string(View(s.pkg->sheet_name)) + u" / " +
                               std::u16string(View(pkg->sheet_name));
          // 511 characters and the terminator fill 512.
          if (msg.size() > 511) msg.resize(511);
          std::copy(msg.begin(), msg.end(), outMessage);
          outMessage[msg.size()] = 0;
        }
      }
      return true;
    }
    seen.push_back({key, pkg});
    return true;
  });
  return repeats;
}

int CodeGenSetPkgResAppliedFlag(ui_res_pkg_map_t* pkgs, int flag, ui_res_info_list_pkg_s** outStartPkg,
                                ui_res_group_info_s** outStartGroup) {
  if (outStartPkg) *outStartPkg = nullptr;
  if (outStartGroup) *outStartGroup = nullptr;
  int count = 0;
  ui_res_info_list_pkg_s* byNamePkg = nullptr;
  ui_res_group_info_s *marked = nullptr, *byName = nullptr;
  ui_res_info_list_pkg_s* markedPkg = nullptr;
  // A control can sit both in its group's list and in the package's list, as the sheet reader
  // files it; the set makes it count once.
  std::set<const ui_res_info_s*> done;
  if (pkgs) {
    for (auto& [pn, pkg] : *pkgs) {
      if (!pkg || !pkg->scenes) continue;
      for (auto& [sn, scene] : *pkg->scenes) {
        if (!scene) continue;
        scene->pkg = pkg;
        if (!scene->groups) continue;
        for (auto& [gn, g] : *scene->groups) {
          if (!g) continue;
          g->scene = scene;
          if (g->is_start_group && !marked) {
            marked = g;
            markedPkg = pkg;
          }
          // This comparison is exact, letter case included, unlike the lookup by class name above.
          if (!byName && g->name && pkg->start_class && std::u16string_view(g->name) == pkg->start_class) {
            byName = g;
            byNamePkg = pkg;
          }
          if (!g->ctrls) continue;
          for (ui_res_info_s* c : *g->ctrls) {
            if (!c || !done.insert(c).second) continue;
            c->res_applied = flag ? 1 : 0;
            ++count;
          }
        }
      }
      if (pkg->ctrls)
        for (ui_res_info_s* c : *pkg->ctrls) {
          if (!c || !done.insert(c).second) continue;
          c->res_applied = flag ? 1 : 0;
          ++count;
        }
    }
  }
  // A marked group beats a match by name, even if the name matched in an earlier package.
  if (outStartPkg) *outStartPkg = marked ? markedPkg : byNamePkg;
  if (outStartGroup) *outStartGroup = marked ? marked : byName;
  return count;
}
