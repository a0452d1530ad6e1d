// Making, clearing, copying and freeing the records of the layout model.
#include "ui_res_records.h"

#include <cstdlib>
#include <set>

#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"

namespace {

// The owned texts of each record.
constexpr TCHAR* ui_res_info_s::*kCtrlTexts[] = {
    &ui_res_info_s::title,          &ui_res_info_s::caption,           &ui_res_info_s::click_script,
    &ui_res_info_s::var_name,       &ui_res_info_s::ctrl_id_text,      &ui_res_info_s::font_name,
    &ui_res_info_s::type_name,      &ui_res_info_s::params,            &ui_res_info_s::sub_image_path,
    &ui_res_info_s::image_path,     &ui_res_info_s::comment,           &ui_res_info_s::color_text_normal,
    &ui_res_info_s::color_text_pressed, &ui_res_info_s::color_text_disabled, &ui_res_info_s::color_text_check,
    &ui_res_info_s::color_text_check_push, &ui_res_info_s::xml_background, &ui_res_info_s::border_color_text,
    &ui_res_info_s::header_css,     &ui_res_info_s::print_post_params, &ui_res_info_s::drawable_prefix};

// FreeTexts releases every field listed here with free, so these texts must be allocated with
// tcsdup or malloc, not with new. The same holds for the other two tables.
constexpr TCHAR* ui_res_group_info_s::*kGroupTexts[] = {
    &ui_res_group_info_s::name,        &ui_res_group_info_s::cell_text_1, &ui_res_group_info_s::cell_text_2,
    &ui_res_group_info_s::cell_text_3, &ui_res_group_info_s::cell_text_4, &ui_res_group_info_s::name_lower,
    &ui_res_group_info_s::gen_text,    &ui_res_group_info_s::upload_url};

// Texts of the package record itself; the texts of its scenes are not covered and are freed one by
// one where a scene is deleted.
constexpr TCHAR* ui_res_info_list_pkg_s::*kPkgTexts[] = {
    &ui_res_info_list_pkg_s::class_name,     &ui_res_info_list_pkg_s::base_class,
    &ui_res_info_list_pkg_s::core_class,     &ui_res_info_list_pkg_s::model_name,
    &ui_res_info_list_pkg_s::module_name,    &ui_res_info_list_pkg_s::sheet_name,
    &ui_res_info_list_pkg_s::package_name,   &ui_res_info_list_pkg_s::inherit_option,
    &ui_res_info_list_pkg_s::broadcast_msg,  &ui_res_info_list_pkg_s::px_dp_text,
    &ui_res_info_list_pkg_s::fullscreen_images, &ui_res_info_list_pkg_s::res_dir,
    &ui_res_info_list_pkg_s::layout_dir,     &ui_res_info_list_pkg_s::output_dir,
    &ui_res_info_list_pkg_s::work_dir,       &ui_res_info_list_pkg_s::app_name,
    &ui_res_info_list_pkg_s::languages,      &ui_res_info_list_pkg_s::db_script,
    &ui_res_info_list_pkg_s::start_class,    &ui_res_info_list_pkg_s::bg_ctrl_id,
    &ui_res_info_list_pkg_s::printer_name};

// Works for any record type through a table of member pointers. Each field is set to null after
// the free, so clearing the same record twice does no harm.
template <typename R, size_t N>
void FreeTexts(R* rec, TCHAR* R::*const (&texts)[N]) {
  for (TCHAR* R::*t : texts) {
    std::free(rec->*t);
    rec->*t = nullptr;
  }
}

// Takes the pointer by reference so that the record's own field becomes null; a null image is
// fine, as delete ignores it.
void DeleteImage(CxImage*& image) {
  delete image;
  image = nullptr;
}

// The map owns both its keys and its values. The loop just steps through the entries, as a lookup
// could read a key that is already freed.
void FreeTextMap(ui_res_text_map_t*& map) {
  if (!map) return;
  for (auto& [k, v] : *map) {
    std::free(k);
    std::free(v);
  }
  delete map;
  map = nullptr;
}

// Frees the controls of the set (each once).
void FreeCtrlSet(const std::set<ui_res_info_s*>& ctrls) {
  // The set removes duplicates within one call; callers must therefore gather every list that may
  // share controls into one set before calling.
  for (ui_res_info_s* c : ctrls) GfxFreeUIResInfo(c);
}

// Gathers the controls a group owns: its list and its background control.
void GatherGroup(ui_res_group_info_s* group, std::set<ui_res_info_s*>* out) {
  if (!group) return;
  // The background control may also stand in the list; the set keeps it from being freed twice.
  // Null entries are left out.
  if (group->ctrls)
    for (ui_res_info_s* c : *group->ctrls)
      if (c) out->insert(c);
  if (group->bg_ctrl) out->insert(group->bg_ctrl);
}

// Frees a group's texts and containers and the record; its controls are the caller's.
void DeleteGroupShell(ui_res_group_info_s* group) {
  // Run this after the group's controls have been gathered, since it deletes the list that names
  // them.
  FreeTexts(group, kGroupTexts);
  delete group->ctrls;
  delete group;
}

}  // namespace

// The empty braces value-initialise the record, so its text and image pointers start out null, as
// the clearing functions need.
ui_res_info_s* GfxNewUIResInfo() { return new ui_res_info_s{}; }

ui_res_info_s* GfxNewUIResInfoDefault() {
  ui_res_info_s* c = GfxNewUIResInfo();
  // A usable control is marked as used and drawn at 100 percent; the plain constructor function
  // above leaves such choices to its caller.
  c->is_used = 1;
  c->scale_percent = 100.0;
  return c;
}

ui_res_group_info_s* GfxNewUIResGroupInfo() {
  auto* g = new ui_res_group_info_s{};
  // The group owns this list as well as the controls put into it.
  g->ctrls = new std::vector<ui_res_info_s*>();
  return g;
}

ui_res_scene_info_s* GfxNewUIResSceneInfo() {
  auto* s = new ui_res_scene_info_s{};
  s->groups = new std::map<int, ui_res_group_info_s*>();
  return s;
}

ui_res_info_list_pkg_s* GfxNewUIResPkgInfo() {
  auto* p = new ui_res_info_list_pkg_s{};
  p->px_dp_ratio = 1.0;
  p->ctrls = new std::vector<ui_res_info_s*>();
  p->scenes = new std::map<int, ui_res_scene_info_s*>();
  return p;
}

std::vector<ui_res_info_s*>* GfxUIResGroupCtrls(ui_res_group_info_s* group) {
  if (!group) return nullptr;
  // GfxFreeUIResGroupInfo leaves a group without a list, so one is made on demand here. The list
  // still belongs to the group, and the caller must not delete it.
  if (!group->ctrls) group->ctrls = new std::vector<ui_res_info_s*>();
  return group->ctrls;
}

void CodeGenClearUICtrl(ui_res_info_s* ctrl) {
  if (!ctrl) return;
  // Frees what the record owns but keeps the record and its plain values, such as numbers and
  // flags. GfxFreeUIResInfo adds the delete.
  FreeTexts(ctrl, kCtrlTexts);
  DeleteImage(ctrl->image);
  DeleteImage(ctrl->image_aux);
  DeleteImage(ctrl->image_pressed);
  for (CxImage*& image : ctrl->state_images) DeleteImage(image);
}

void GfxFreeUIResInfo(ui_res_info_s* ctrl) {
  if (!ctrl) return;
  CodeGenClearUICtrl(ctrl);
  delete ctrl;
}

void CodeGenClearUICtrls(std::vector<ui_res_info_s*>* ctrls) {
  if (!ctrls) return;
  // The list may name a control twice, or hold null; the set frees it once, and GfxFreeUIResInfo
  // skips null. The vector itself stays with the caller, emptied so that no freed pointer remains.
  FreeCtrlSet(std::set<ui_res_info_s*>(ctrls->begin(), ctrls->end()));
  ctrls->clear();
}

int CodeGenCopyUICtrl(const ui_res_info_s* source, ui_res_info_s* target) {
  if (!source || !target) return 0;
  // Copying onto itself must stop here, because clearing the target would destroy the source.
  if (source == target) return 1;
  // The target's old texts and images are released first, as the assignment below overwrites their
  // pointers. That assignment copies the source's pointers too, so the lines after it must give
  // the target its own texts. An owned text missing from kCtrlTexts would end up shared by both
  // records and be left out of clearing.
  CodeGenClearUICtrl(target);
  *target = *source;
  for (TCHAR* ui_res_info_s::*t : kCtrlTexts) target->*t = source->*t ? tcsdup(source->*t) : nullptr;
  // Images are not duplicated: they stay with the source, and keeping the pointers here would
  // delete them twice.
  target->image = target->image_aux = target->image_pressed = nullptr;
  for (CxImage*& image : target->state_images) image = nullptr;
  target->report_record = nullptr;
  return 1;
}

// With withCtrls the group's controls are all freed and its list emptied. Without it the
// background control alone is freed and the others stay in the list. The record and the list
// object survive either way.
void GfxClearUIResGroup(ui_res_group_info_s* group, BOOL withCtrls) {
  if (!group) return;
  FreeTexts(group, kGroupTexts);
  ui_res_info_s* bg = group->bg_ctrl;
  group->bg_ctrl = nullptr;
  if (withCtrls) {
    std::set<ui_res_info_s*> all;
    if (bg) all.insert(bg);
    GatherGroup(group, &all);
    FreeCtrlSet(all);
    if (group->ctrls) group->ctrls->clear();
  } else if (bg) {
    // Taken out of the list before the free, so that the list holds no pointer to a deleted
    // control.
    if (group->ctrls) std::erase(*group->ctrls, bg);
    GfxFreeUIResInfo(bg);
  }
}

void GfxFreeUIResGroupInfo(ui_res_group_info_s* group) {
  if (!group) return;
  // Leaves the record itself alive but blank, with a null list; GfxDeleteUIResGroupInfo then needs
  // a plain delete.
  GfxClearUIResGroup(group, TRUE);
  delete group->ctrls;
  *group = ui_res_group_info_s{};
}

void GfxDeleteUIResGroupInfo(ui_res_group_info_s* group) {
  if (!group) return;
  GfxFreeUIResGroupInfo(group);
  delete group;
}

void GfxDeleteUIResSceneInfo(ui_res_scene_info_s* scene) {
  if (!scene) return;
  // Controls of all groups are gathered before any is freed, so one shared by two groups is freed
  // once. The group records go afterwards, because the gathering reads their lists.
  std::set<ui_res_info_s*> all;
  if (scene->groups)
    for (auto& [n, g] : *scene->groups) GatherGroup(g, &all);
  FreeCtrlSet(all);
  if (scene->groups)
    for (auto& [n, g] : *scene->groups)
      if (g) DeleteGroupShell(g);
  delete scene->groups;
  std::free(scene->name);
  std::free(scene->name_lower);
  delete scene;
}

// Empties the package but keeps the record with its two containers, so it can be filled again;
// GfxDeleteUIResPkgInfo removes those as well.
void CodeGenClearUICtrlsPkg(ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return;
  FreeTexts(pkg, kPkgTexts);
  for (ui_res_text_map_t*& map : pkg->text_maps) FreeTextMap(map);
  // A control may sit in a group's list and in the flat list: each is freed once.
  std::set<ui_res_info_s*> all;
  if (pkg->ctrls)
    for (ui_res_info_s* c : *pkg->ctrls)
      if (c) all.insert(c);
  if (pkg->scenes)
    for (auto& [sn, scene] : *pkg->scenes)
      if (scene && scene->groups)
        for (auto& [gn, g] : *scene->groups) GatherGroup(g, &all);
  // Must come after both the flat list and the scenes have been read, and before the group lists
  // are deleted.
  FreeCtrlSet(all);
  if (pkg->scenes) {
    for (auto& [sn, scene] : *pkg->scenes) {
      if (!scene) continue;
      if (scene->groups)
        for (auto& [gn, g] : *scene->groups)
          if (g) DeleteGroupShell(g);
      delete scene->groups;
      std::free(scene->name);
      std::free(scene->name_lower);
      delete scene;
    }
    pkg->scenes->clear();
  }
  if (pkg->ctrls) pkg->ctrls->clear();
  // This pointer may name a control freed above, so it is reset.
  pkg->bg_ctrl = nullptr;
}

void GfxDeleteUIResPkgInfo(ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return;
  CodeGenClearUICtrlsPkg(pkg);
  delete pkg->ctrls;
  delete pkg->scenes;
  delete pkg;
}

void CodeGenClearUICtrlsAll(ui_res_pkg_map_t* pkgs) {
  if (!pkgs) return;
  // Each package frees its own set of controls, so a control must not belong to two packages. The
  // map object stays with the caller, empty.
  for (auto& [n, pkg] : *pkgs) GfxDeleteUIResPkgInfo(pkg);
  pkgs->clear();
}
