// The canvas's layout model: making, finding, removing and clearing packages,
// scenes, groups and controls, without a window.
#include "ui_layout_model.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>


namespace {

// Null stays null, while an empty text gives a one-element string holding just the terminator. The
// copy is made with malloc and must be released with free. A failed allocation also returns null.
TCHAR* HeapCopy(const TCHAR* text) {
  if (!text) return nullptr;
  size_t n = 0;
  while (text[n]) ++n;
  auto* p = static_cast<TCHAR*>(std::malloc((n + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  std::memcpy(p, text, n * sizeof(TCHAR));
  p[n] = 0;
  return p;
}

// Copies up to the first zero character, so an empty string yields an empty copy and not null.
TCHAR* HeapCopy(const std::u16string& text) { return HeapCopy(text.c_str()); }

// The two name forms of a scene or group: the given name (or the numbered
// default) with the separator characters replaced by '_'; `lower` all lower
// case, `upper` with its first character upper-cased.
void MakeNames(const TCHAR* given, const char* fallbackFormat, int num, TCHAR** upper, TCHAR** lower) {
  std::u16string name;
  if (given && given[0]) {
    name = given;
  } else {
    char buf[48];
    std::snprintf(buf, sizeof buf, fallbackFormat, num);
    // The default name is plain ASCII, so widening it byte by byte gives the right UTF-16 text.
    name.assign(buf, buf + std::strlen(buf));
  }
  for (char16_t& c : name) {
    switch (c) {
      case u' ': case u'\t': case u';': case u'-': case u'*': case u'^': case u'&': case u'#': case u'\r': case u'\n':
        c = u'_';
        break;
      default: break;
    }
  }
  // Taken after the separators are replaced but before the first letter is raised. "main page-1"
  // gives "main_page_1" here and "Main_page_1" as the upper form. Only A to Z and a to z change
  // case.
  std::u16string low = name;
  for (char16_t& c : low)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  if (!name.empty() && name[0] >= u'a' && name[0] <= u'z') name[0] = static_cast<char16_t>(name[0] - 32);
  *upper = HeapCopy(name);
  *lower = HeapCopy(low);
}

// Empties a string map of the loader, freeing its C-heap keys and values.
void ClearTextMap(UITextMap* map) {
  if (!map) return;
  // The keys are freed while the map still holds them, so nothing may look anything up before the
  // clear() that follows.
  for (auto& [key, value] : *map) {
    std::free(value);
    std::free(key);
  }
  map->clear();
}

}  // namespace

// The four maps exist for the model's whole life, so the methods use `pkgs` without testing it for
// null.
CxUILayoutModel::CxUILayoutModel()
    : pkgs(new UIPkgMap), text_map_1(new UITextMap), text_map_2(new UITextMap), text_map_3(new UITextMap) {}

// Deleting the maps would not free the records and strings they point to, so these are cleared
// first. The qualified call names this class's own ClearAll; in a destructor a virtual call would
// not reach a derived class anyway.
CxUILayoutModel::~CxUILayoutModel() {
  CxUILayoutModel::ClearAll();
  delete pkgs;
  delete text_map_1;
  delete text_map_2;
  delete text_map_3;
}

void CxUILayoutModel::FreePkg(ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return;
  GfxDeleteUIResPkgInfo(pkg);
}

// ---- making ----

ui_res_info_list_pkg_s* CxUILayoutModel::AddNewUICtrlPkg(int pkgNum, int p2, int p3, int p4, int p5, int p6, int p7) {
  // Noted even when the package already exists. In that case the existing one is returned and the
  // parameters p2 to p7 are ignored.
  last_group_id = pkgNum;
  if (ui_res_info_list_pkg_s* found = GetUIPkgObj(pkgNum)) return found;
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  if (!pkg) return nullptr;
  pkg->pkg_num = pkgNum;
  const int params[6] = {p2, p3, p4, p5, p6, p7};
  for (int i = 0; i < 6; ++i) pkg->init_params[i] = params[i];
  (*pkgs)[pkgNum] = pkg;
  return pkg;
}

ui_res_scene_info_s* CxUILayoutModel::AddNewUIScene(int pkgNum, int sceneNum, const TCHAR* name, int x, int y, int cx,
                                                    int cy) {
  ui_res_info_list_pkg_s* pkg = GetUIPkgObj(pkgNum);
  if (!pkg) return nullptr;
  // A number below 1 asks for the next free one, a step above the highest used: after scenes 1 and
  // 5 it is 6, and the gap is not filled. At INT32_MAX the addition would overflow, so the call
  // gives up.
  if (sceneNum < 1) {
    if (pkg->last_scene_num < 0 || pkg->last_scene_num == INT32_MAX) return nullptr;
    sceneNum = pkg->last_scene_num + 1;
  }
  auto it = pkg->scenes->find(sceneNum);
  // An existing scene is returned unchanged; the name and the rectangle passed in are not applied
  // to it.
  if (it != pkg->scenes->end()) return it->second;
  ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
  if (!scene) return nullptr;
  scene->pkg = pkg;
  // The array holds position and size, not the four edges.
  scene->rect[0] = x;
  scene->rect[1] = y;
  scene->rect[2] = cx;
  scene->rect[3] = cy;
  scene->px_dp_ratio = pkg->px_dp_ratio;
  scene->scene_num = sceneNum;
  MakeNames(name, "Scene_%d", sceneNum, &scene->name, &scene->name_lower);
  (*pkg->scenes)[sceneNum] = scene;
  // The highest number only rises: adding scene 3 after scene 5 leaves it at 5, so automatic
  // numbers cannot meet an existing scene.
  if (pkg->last_scene_num < sceneNum) pkg->last_scene_num = sceneNum;
  return scene;
}

ui_res_group_info_s* CxUILayoutModel::AddNewUIGroup(int pkgNum, int sceneNum, int groupNum, const TCHAR* name, int x,
                                                    int y, int cx, int cy) {
  ui_res_scene_info_s* scene = GetSceneObj(pkgNum, sceneNum);
  if (!scene) return nullptr;
  if (groupNum < 1) {
    if (scene->last_group_num < 0 || scene->last_group_num == INT32_MAX) return nullptr;
    groupNum = scene->last_group_num + 1;
  }
  auto it = scene->groups->find(groupNum);
  if (it != scene->groups->end()) return it->second;
  ui_res_group_info_s* group = GfxNewUIResGroupInfo();
  if (!group) return nullptr;
  group->scene = scene;
  // A group without width or without height takes over the scene's whole rectangle, and its own x
  // and y are then ignored as well.
  if (cx != 0 && cy != 0) {
    group->rect[0] = x;
    group->rect[1] = y;
    group->rect[2] = cx;
    group->rect[3] = cy;
  } else {
    for (int i = 0; i < 4; ++i) group->rect[i] = scene->rect[i];
  }
  group->scene_num = static_cast<BYTE>(sceneNum);
  group->group_num = groupNum;
  MakeNames(name, "Group_Wnd_%d", groupNum, &group->name, &group->name_lower);
  (*scene->groups)[groupNum] = group;
  if (scene->last_group_num < groupNum) scene->last_group_num = groupNum;
  return group;
}

ui_res_info_s* CxUILayoutModel::AddNewUICtrl(int type, int pkgNum, int sceneNum, int groupNum, int, const TCHAR* title,
                                             const TCHAR* typeName, const TCHAR* varName, int x, int y, int cx, int cy,
                                             int, int) {
  // FALSE leaves the current group as it is, so adding a control does not change what the canvas
  // is working on.
  ui_res_group_info_s* group = GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  if (!group) return nullptr;
  ui_res_info_s* ctrl = GfxNewUIResInfo();
  if (!ctrl) return nullptr;
  ctrl->type_at_creation = type;
  ctrl->ctrl_type = type;
  ctrl->in_layout = 1;
  ctrl->is_used = 1;
  ctrl->scale_percent = 100.0;
  ctrl->scene_num = static_cast<BYTE>(sceneNum);
  ctrl->group_num = groupNum;
  // Control numbers run through the whole model and do not restart in each group. The counter is
  // advanced after the control is in the list.
  ctrl->ctrl_num = last_ctrl_id + 1;
  ctrl->pos = POINT{x, y};
  // The original position and size start out equal to the current ones and are kept apart from
  // them.
  ctrl->pos_orig = ctrl->pos;
  ctrl->size = SIZE{cx, cy};
  ctrl->size_orig = ctrl->size;
  ctrl->title = HeapCopy(title);
  ctrl->type_name = HeapCopy(typeName);
  ctrl->var_name = HeapCopy(varName);
  // The end of the list is the top: GetUICtrlByPos searches from the back, so a newer control wins
  // where two overlap.
  group->ctrls->push_back(ctrl);
  last_ctrl_id = ctrl->ctrl_num;
  return ctrl;
}

ui_res_info_s* CxUILayoutModel::AddNewUICtrl(int type, int pkgNum, int sceneNum, int groupNum, int unused,
                                             const TCHAR* title, const TCHAR* typeName, const TCHAR* varName,
                                             RECT rect) {
  // Turns edges into position and size: (20, 20, 60, 40) becomes x 20, y 20, width 40, height 20.
  // The sign of the height is dropped.
  return AddNewUICtrl(type, pkgNum, sceneNum, groupNum, unused, title, typeName, varName, rect.left, rect.top,
                      rect.right - rect.left, std::abs(rect.bottom - rect.top));
}

ui_res_info_s* CxUILayoutModel::AddNewUICtrlFrom(const ui_res_info_s* source, int pkgNum, int sceneNum, int groupNum,
                                                 int) {
  ui_res_group_info_s* group = GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  if (!group || !source) return nullptr;
  ui_res_info_s* ctrl = GfxNewUIResInfo();
  if (!ctrl) return nullptr;
  // The copy comes first, so that the number, scene and group set below replace those of the
  // source.
  CodeGenCopyUICtrl(source, ctrl);
  ctrl->ctrl_num = last_ctrl_id + 1;
  ctrl->scene_num = static_cast<BYTE>(sceneNum);
  ctrl->group_num = groupNum;
  group->ctrls->push_back(ctrl);
  ++last_ctrl_id;
  return ctrl;
}

// ---- finding ----

ui_res_info_list_pkg_s* CxUILayoutModel::GetUIPkgObj(int pkgNum) const {
  auto it = pkgs->find(pkgNum);
  return it == pkgs->end() ? nullptr : it->second;
}

ui_res_scene_info_s* CxUILayoutModel::GetSceneObj(int pkgNum, int sceneNum) const {
  ui_res_info_list_pkg_s* pkg = GetUIPkgObj(pkgNum);
  if (!pkg || !pkg->scenes) return nullptr;
  auto it = pkg->scenes->find(sceneNum);
  return it == pkg->scenes->end() ? nullptr : it->second;
}

ui_res_group_info_s* CxUILayoutModel::GetGroupObj(int pkgNum, int sceneNum, int groupNum, BOOL makeCurrent) {
  ui_res_group_info_s* group = nullptr;
  if (ui_res_scene_info_s* scene = GetSceneObj(pkgNum, sceneNum); scene && scene->groups) {
    auto it = scene->groups->find(groupNum);
    if (it != scene->groups->end()) group = it->second;
  }
  // With `makeCurrent` a failed search also counts: the current group becomes null and does not
  // stay at the old one.
  if (makeCurrent) cur_group = group;
  return group;
}

ui_res_info_s* CxUILayoutModel::GetGroupsBgObj(int pkgNum, int sceneNum, int groupNum) const {
  // The cast is sound because GetGroupObj writes to the model only when `makeCurrent` is set, and
  // FALSE is passed here.
  ui_res_group_info_s* group = const_cast<CxUILayoutModel*>(this)->GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  return group ? group->bg_ctrl : nullptr;
}

ui_res_info_s* CxUILayoutModel::GetUICtrlById(int pkgNum, int sceneNum, int groupNum, int ctrlId) const {
  ui_res_group_info_s* group = const_cast<CxUILayoutModel*>(this)->GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  return group ? FindUICtrlById(group->ctrls, ctrlId) : nullptr;
}

ui_res_info_s* CxUILayoutModel::FindUICtrlById(const UICtrlList* list, int ctrlId) {
  if (!list) return nullptr;
  for (ui_res_info_s* c : *list)
    if (c && c->ctrl_num == ctrlId) return c;
  return nullptr;
}

ui_res_info_s* CxUILayoutModel::GetUICtrlByPos(int x, int y, BOOL convert) {
  // Only the current group is searched; without one, or with an empty one, there is no hit.
  if (!cur_group || !cur_group->ctrls || cur_group->ctrls->empty()) return nullptr;
  if (convert) ClientToImage(&x, &y);
  const UICtrlList& list = *cur_group->ctrls;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    ui_res_info_s* c = *it;
    // Type 1 is what EnsureBgUICtrl gives the background record. Skipping it keeps a background
    // from catching clicks meant for the controls above or below it.
    if (!c || c->ctrl_type == 1) continue;
    // All four edges count as inside: a control at x = 20 with a width of 40 is hit from 20 up to
    // and including 60.
    if (c->pos.x <= x && x <= c->pos.x + c->size.cx && c->pos.y <= y && y <= c->pos.y + c->size.cy) return c;
  }
  return nullptr;
}

// ---- removing and clearing ----

void CxUILayoutModel::ForgetCtrl(const ui_res_info_s* ctrl) {
  // The hook runs first, while the model's own pointers to the control are still set.
  OnCtrlForgotten(ctrl);
  // A null control means all of them: the four pointers are cleared whatever they hold. Otherwise
  // only those that equal `ctrl` are.
  for (ui_res_info_s** p : {&cur_ctrl, &hover_ctrl, &pressed_ctrl, &last_bg_source})
    if (!ctrl || *p == ctrl) *p = nullptr;
}

// Removes every reference to the given controls from the lists and background links, but frees
// none of them. The `keep` list is left alone because its caller is still working with it.
void CxUILayoutModel::DetachCtrls(const std::set<const ui_res_info_s*>& gone, const UICtrlList* keep) {
  if (gone.empty()) return;
  auto drop = [&](UICtrlList* list) {
    if (list && list != keep) std::erase_if(*list, [&](const ui_res_info_s* c) { return gone.count(c) != 0; });
  };
  auto unlink = [&](ui_res_info_s** link) {
    if (*link && gone.count(*link)) *link = nullptr;
  };
  for (auto& [num, pkg] : *pkgs) {
    if (!pkg) continue;
    drop(pkg->ctrls);
    unlink(&pkg->bg_ctrl);
    if (!pkg->scenes) continue;
    for (auto& [sn, scene] : *pkg->scenes) {
      if (!scene) continue;
      unlink(&scene->bg_ctrl);
      if (!scene->groups) continue;
      for (auto& [gn, group] : *scene->groups) {
        if (!group) continue;
        drop(group->ctrls);
        unlink(&group->bg_ctrl);
      }
    }
  }
  // A current group outside the map (set by the owner) is checked too.
  if (cur_group) {
    // For a group that is also in the map this second pass finds nothing left to remove.
    drop(cur_group->ctrls);
    unlink(&cur_group->bg_ctrl);
  }
  // Null entries have to be skipped here, since ForgetCtrl(nullptr) would clear the pointers to
  // controls that stay.
  for (const ui_res_info_s* c : gone)
    if (c) ForgetCtrl(c);
}

int CxUILayoutModel::RemoveUICtrlById(int pkgNum, int sceneNum, int groupNum, int ctrlId) {
  ui_res_group_info_s* group = GetGroupObj(pkgNum, sceneNum, groupNum, FALSE);
  // 0 means that the group does not exist. The overload for a list returns 1 even when no control
  // has the number.
  if (!group) return 0;
  return RemoveUICtrlById(group->ctrls, ctrlId);
}

int CxUILayoutModel::RemoveUICtrlById(UICtrlList* list, int ctrlId) {
  if (!list) return 1;
  for (auto it = list->begin(); it != list->end(); ++it) {
    ui_res_info_s* c = *it;
    if (!c || c->ctrl_num != ctrlId) continue;
    // Erasing makes the iterator invalid, so the loop has to end with this control; the break
    // below sees to that.
    list->erase(it);
    DetachCtrls({c}, list);
    // Should the list hold it twice, it is freed once.
    std::erase(*list, c);
    // Freed last, after no list, link or selection pointer refers to the control any more.
    GfxFreeUIResInfo(c);
    break;
  }
  return 1;
}

void CxUILayoutModel::ClearUICtrls(UICtrlList* list) {
  if (!list) return;
  // The set holds each control once, however often it is listed. The list itself is passed as
  // `keep`, because the call below still needs its entries to clear them.
  DetachCtrls(std::set<const ui_res_info_s*>(list->begin(), list->end()), list);
  CodeGenClearUICtrls(list);
}

void CxUILayoutModel::ClearUICtrlsPkg(ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return;
  // Pointers into the package (its list, its groups, their controls) go first.
  if (cur_ctrls == pkg->ctrls) cur_ctrls = nullptr;
  // The walk must come before the package is cleared, as it reads the lists and groups that are
  // about to go.
  if (pkg->scenes) {
    for (auto& [sn, scene] : *pkg->scenes) {
      if (!scene || !scene->groups) continue;
      for (auto& [gn, group] : *scene->groups) {
        if (!group) continue;
        if (cur_group == group) cur_group = nullptr;
        if (cur_ctrls == group->ctrls) cur_ctrls = nullptr;
        if (group->ctrls)
          for (ui_res_info_s* c : *group->ctrls) ForgetCtrl(c);
      }
    }
  }
  if (pkg->ctrls)
    for (ui_res_info_s* c : *pkg->ctrls) ForgetCtrl(c);
  if (cur_pkg == pkg) cur_pkg = nullptr;
  CodeGenClearUICtrlsPkg(pkg);
}

void CxUILayoutModel::ClearUICtrlsAll() {
  // With the counters back at zero, the next control added gets number 1 again.
  layout_count = 0;
  max_ctrl_id = 0;
  last_ctrl_id = 0;
  last_group_id = 0;
  for (auto& [num, pkg] : *pkgs) FreePkg(pkg);
  pkgs->clear();
  cur_ctrls = nullptr;
  cur_group = nullptr;
  cur_pkg = nullptr;
  // Null clears the current, hovered and pressed control and the last background source in one
  // call; the controls they pointed to have just been freed.
  ForgetCtrl(nullptr);
  if (bg_ui_ctrl) {
    // The background record is no longer the model's; its image may still be
    // the one on show, and is freed with the record once it is not.
    if (BackgroundShown(bg_ui_ctrl)) {
      // There is room for one retired record, so an older one is freed before this one takes its
      // place.
      ReleaseRetiredBackground();
      retired_bg_ctrl = bg_ui_ctrl;
    } else {
      GfxFreeUIResInfo(bg_ui_ctrl);
    }
    bg_ui_ctrl = nullptr;
  }
}

void CxUILayoutModel::ReleaseRetiredBackground() {
  // May be called at any time: without a retired record it does nothing, and afterwards the
  // pointer is null, so a second call frees nothing twice.
  if (!retired_bg_ctrl) return;
  GfxFreeUIResInfo(retired_bg_ctrl);
  retired_bg_ctrl = nullptr;
}

void CxUILayoutModel::ClearUICtrlImagesAll() {
  // Unlike ClearUICtrlsAll this leaves the counters alone, so numbering goes on: after control 7
  // the next one is 8. The background record is freed at once and not retired.
  for (auto& [num, pkg] : *pkgs) FreePkg(pkg);
  pkgs->clear();
  cur_ctrls = nullptr;
  cur_group = nullptr;
  cur_pkg = nullptr;
  ForgetCtrl(nullptr);
  if (bg_ui_ctrl) {
    GfxFreeUIResInfo(bg_ui_ctrl);
    bg_ui_ctrl = nullptr;
  }
  ReleaseRetiredBackground();
}

void CxUILayoutModel::ClearAll() {
  ClearUICtrlsAll();
  ClearTextMaps();
  if (bg_ui_ctrl) {
    GfxFreeUIResInfo(bg_ui_ctrl);
    bg_ui_ctrl = nullptr;
  }
  // ClearUICtrlsAll may just have retired the background record, so the release has to come after
  // it.
  ReleaseRetiredBackground();
}

ui_res_info_s* CxUILayoutModel::EnsureBgUICtrl() {
  // Made on first use and handed out again until a clear drops it. The result is null when the
  // record cannot be allocated.
  if (!bg_ui_ctrl) {
    bg_ui_ctrl = GfxNewUIResInfo();
    if (bg_ui_ctrl) {
      bg_ui_ctrl->ctrl_type = 1;
      bg_ui_ctrl->scale_percent = 100.0;
    }
  }
  return bg_ui_ctrl;
}

// Only the contents go; the three maps stay allocated and can be filled again by the next load.
void CxUILayoutModel::ClearTextMaps() {
  ClearTextMap(text_map_1);
  ClearTextMap(text_map_2);
  ClearTextMap(text_map_3);
}

const TCHAR* CxUILayoutModel::GetUIPkgResDir(int pkgNum) const {
  ui_res_info_list_pkg_s* pkg = GetUIPkgObj(pkgNum);
  // The string belongs to the package, so the pointer is good only as long as the package lives.
  // An unknown number gives null.
  return pkg ? pkg->res_dir : nullptr;
}
