#pragma once
// The layout model of the UI resource editor's canvas, without a window:
// packages (one a GUI_LAYOUT sheet) by number, each with scenes by number,
// each with groups by number, each with its ordered controls (the records of
// ui_res_records.h). CxImageView (ximage_view.h), the canvas window, is this
// model plus its images and drawing; coupon printing and tests use the model
// alone.
//
// Ownership: the model owns its package map and every package in it (and,
// through them, scenes, groups, controls, their texts and images) and the
// background control record `bg_ui_ctrl`. Every other pointer it keeps
// (`cur_pkg`, `cur_ctrls`, `cur_group`, `cur_ctrl`, `hover_ctrl`,
// `pressed_ctrl`, `last_bg_source`) points into the model; removing or
// clearing what one points to sets it to null, so none dangles.
//
// Numbers: packages, scenes and groups are keys of their parent's map; a
// control's id is `ctrl_num`, unique only as far as the counters make it so
// (lookups answer the first match in list order). Records made here start
// zero-filled; texts given are copied (C heap) and owned by the record.
//
// Scene and group names are kept twice: `name_lower`, the given name with each
// of " \t;-*^&#\r\n" replaced by '_' and lower-cased, and `name`, the replaced
// text with its first character upper-cased (the class-name form).
//
// LoadUILayoutFromExcel reads GUI_LAYOUT sheets through
// CodeGenLoadUILayoutFromExcel; the cell layout is described in
// ui_layout_workbook.h.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"
#include "ui_res_records.h"

using UICtrlList = std::vector<ui_res_info_s*>;
using UIPkgMap = ui_res_pkg_map_t;
using UITextMap = ui_res_text_map_t;  // C-heap texts, owned by the model

class BRENNIC_API CxUILayoutModel {
 public:
  CxUILayoutModel();
  virtual ~CxUILayoutModel();
  CxUILayoutModel(const CxUILayoutModel&) = delete;
  CxUILayoutModel& operator=(const CxUILayoutModel&) = delete;

  // ---- making ----
  // The package of that number, or a new empty one (p2..p7 kept in
  // `init_params`, never read); `last_group_id` = the number either way.
  ui_res_info_list_pkg_s* AddNewUICtrlPkg(int pkgNum, int p2 = 0, int p3 = 0, int p4 = -1, int p5 = -1, int p6 = -1,
                                          int p7 = -1);
  // A scene number below 1 takes the package's `last_scene_num` + 1 (null
  // when that is not above 0). An existing scene is answered unchanged;
  // null without the package. A null or empty name gives "Scene_%d".
  ui_res_scene_info_s* AddNewUIScene(int pkgNum, int sceneNum, const TCHAR* name, int x, int y, int cx, int cy);
  // As AddNewUIScene for a group of the scene ("Group_Wnd_%d"); the rect is
  // (x, y, cx, cy) when cx and cy are both non-zero, else the scene's.
  ui_res_group_info_s* AddNewUIGroup(int pkgNum, int sceneNum, int groupNum, const TCHAR* name, int x, int y, int cx,
                                     int cy);
  // A new control appended to the group's list: id `last_ctrl_id` + 1 (which
  // becomes `last_ctrl_id`), in layout, used, 100 percent; null (and no id
  // used) without the group.
  ui_res_info_s* AddNewUICtrl(int type, int pkgNum, int sceneNum, int groupNum, int unused, const TCHAR* title,
                              const TCHAR* typeName, const TCHAR* varName, int x, int y, int cx, int cy,
                              int unused2 = 0, int unused3 = 0);
  // x = left, y = top, cx = right - left, cy = |bottom - top|.
  ui_res_info_s* AddNewUICtrl(int type, int pkgNum, int sceneNum, int groupNum, int unused, const TCHAR* title,
                              const TCHAR* typeName, const TCHAR* varName, RECT rect);
  // A copy of the source (values and owned texts, no images) with a new id,
  // the given scene and group numbers, appended to the group's list.
  ui_res_info_s* AddNewUICtrlFrom(const ui_res_info_s* source, int pkgNum, int sceneNum, int groupNum, int unused);

  // ---- finding (null when missing) ----
  ui_res_info_list_pkg_s* GetUIPkgObj(int pkgNum) const;
  ui_res_info_list_pkg_s* GetUICtrlsPkgById(int pkgNum) const { return GetUIPkgObj(pkgNum); }
  ui_res_scene_info_s* GetSceneObj(int pkgNum, int sceneNum) const;
  // With `makeCurrent`, `cur_group` becomes the answer, null included.
  ui_res_group_info_s* GetGroupObj(int pkgNum, int sceneNum, int groupNum, BOOL makeCurrent = FALSE);
  ui_res_info_s* GetGroupsBgObj(int pkgNum, int sceneNum, int groupNum) const;
  ui_res_info_s* GetUICtrlById(int pkgNum, int sceneNum, int groupNum, int ctrlId) const;
  static ui_res_info_s* FindUICtrlById(const UICtrlList* list, int ctrlId);
  // The topmost (last in list order) non-background control of `cur_group`
  // whose pos..pos + size holds the point, bounds included. With `convert`
  // the point is a client point, first converted to image coordinates
  // (ClientToImage).
  ui_res_info_s* GetUICtrlByPos(int x, int y, BOOL convert);
  ui_res_info_s* GetUICtrlByPos(POINT pt, BOOL convert) { return GetUICtrlByPos(pt.x, pt.y, convert); }

  // ---- removing and clearing ----
  // 0 without the group, else RemoveUICtrlById on its list.
  int RemoveUICtrlById(int pkgNum, int sceneNum, int groupNum, int ctrlId);
  // Frees the first control with the id and takes it out of the list (the
  // editor drops the control's list row right after); 1 in every case.
  int RemoveUICtrlById(UICtrlList* list, int ctrlId);
  // Frees every control of the list and empties it.
  void ClearUICtrls(UICtrlList* list);
  // Frees everything the package owns; the record stays, empty.
  void ClearUICtrlsPkg(ui_res_info_list_pkg_s* pkg);
  // Counters to 0, every package freed and the map emptied, `cur_ctrls`,
  // `cur_group`, `cur_pkg`, the control pointers and `bg_ui_ctrl` to null.
  // The background record is freed at once unless its image is still shown
  // (BackgroundShown); then it is kept aside and freed when that image is
  // replaced or released (ReleaseRetiredBackground).
  void ClearUICtrlsAll();
  // Every package freed and the map emptied, the counters kept; the
  // background record and its shown image released.
  virtual void ClearUICtrlImagesAll();
  void ClearUICtrlImages(UICtrlList* /*list*/) {}
  // Everything the model holds released (the window's resources too, in CxImageView).
  virtual void ClearAll();

  // ---- reading the model ----
  const TCHAR* GetUIPkgResDir(int pkgNum) const;
  UIPkgMap* GetCurPkgs() const { return pkgs; }
  ui_res_info_list_pkg_s* GetCurPkg() const { return cur_pkg; }
  ui_res_group_info_s* GetCurGroupObj() const { return cur_group; }
  void SetCurGroupObj(ui_res_group_info_s* group) { cur_group = group; }
  UICtrlList* GetCurCtrls() const { return cur_ctrls; }
  void SetCurCtrls(UICtrlList* list) { cur_ctrls = list; }
  ui_res_info_s* GetCurCtrl() const { return cur_ctrl; }
  ui_res_info_s* GetHoverCtrl() const { return hover_ctrl; }
  ui_res_info_s* GetPressedCtrl() const { return pressed_ctrl; }
  ui_res_info_s* GetBgUICtrl() const { return bg_ui_ctrl; }
  int GetLastCtrlId() const { return last_ctrl_id; }
  void SetLastCtrlId(int id) { last_ctrl_id = id; }
  int GetMaxCtrlId() const { return max_ctrl_id; }
  int GetLastGroupId() const { return last_group_id; }
  int GetLayoutCount() const { return layout_count; }
  const TCHAR* BaseDir() const { return base_dir.GetString(); }

  // ---- loading ----
  // Clears the model and the three text maps, forgets `last_bg_source`, keeps
  // the workbook's folder in `base_dir`, then loads the named sheet (every
  // sheet with allSheets) of the workbook, one package a sheet, filling the
  // text maps (CodeGenLoadUILayoutFromExcel); `cur_pkg` = the package of the
  // named sheet, else the first loaded. `info` (may be null) receives the
  // number of packages. Returns the number of controls loaded (also
  // `last_ctrl_id`); 0 for a missing sheet; -1 (and an empty model,
  // `last_ctrl_id` 0) when the workbook cannot be read (missing or corrupt):
  // it is read whole before anything joins the model.
  int LoadUILayoutFromExcel(const TCHAR* path, const TCHAR* sheetName, int* info, BOOL allSheets);

 protected:
  // Converts a client point to image coordinates; the model has no window
  // and leaves the point as it is.
  virtual void ClientToImage(int* x, int* y) const {}
  // Whether the background record's image is the background on show; the
  // model shows nothing.
  virtual bool BackgroundShown(const ui_res_info_s* bgCtrl) const { return false; }
  // The background record put aside by ClearUICtrlsAll is freed (called
  // when the shown background image is replaced or released).
  void ReleaseRetiredBackground();
  // Sets to null every control pointer of the model that points to `ctrl`
  // (all of them for null).
  void ForgetCtrl(const ui_res_info_s* ctrl);
  // Before controls are freed: every other place of the model that holds
  // one of them forgets it: the packages' flat lists, the groups' lists
  // (all but `keep`, the list the caller frees them from), the background
  // links of packages, scenes and groups, and the model's pointers. A
  // loaded control sits in its group's list and in the package's flat list.
  void DetachCtrls(const std::set<const ui_res_info_s*>& gone, const UICtrlList* keep);
  // Empties the loader's three string maps (their texts freed).
  void ClearTextMaps();
  // Called by the loaders before they clear the model; the canvas releases
  // its background bitmap there.
  virtual void OnLayoutLoading() {}
  // ---- control images shown by the view ----
  // Called by ForgetCtrl before a control (every control for null) leaves
  // the model; the canvas stops showing that control's image as its
  // background there.
  virtual void OnCtrlForgotten(const ui_res_info_s* /*ctrl*/) {}
  // Makes `bg_ui_ctrl` when missing (type 1, 100 percent).
  ui_res_info_s* EnsureBgUICtrl();
  // Frees one package record with all it owns.
  static void FreePkg(ui_res_info_list_pkg_s* pkg);

  // ---- model members ----
  UIPkgMap* pkgs = nullptr;                     // never null while the model lives; owned
  ui_res_info_list_pkg_s* cur_pkg = nullptr;    // the package of the last workbook load
  UICtrlList* cur_ctrls = nullptr;              // the list the canvas works on
  ui_res_group_info_s* cur_group = nullptr;     // outline view, hit tests and tracker work on its controls
  ui_res_info_s* cur_ctrl = nullptr;            // the selected control
  ui_res_info_s* hover_ctrl = nullptr;          // the control under the mouse
  ui_res_info_s* pressed_ctrl = nullptr;        // the control pressed in the simulate view
  ui_res_info_s* bg_ui_ctrl = nullptr;          // the background control record; owned
  ui_res_info_s* retired_bg_ctrl = nullptr;     // a dropped background record whose image is still shown; owned
  ui_res_info_s* last_bg_source = nullptr;      // the control whose background was loaded last
  int layout_count = 0;
  int last_ctrl_id = 0;
  int max_ctrl_id = 0;
  int last_group_id = 0;
  // The loader's three string maps (owned, never null while the model lives).
  UITextMap* text_map_1 = nullptr;
  UITextMap* text_map_2 = nullptr;
  UITextMap* text_map_3 = nullptr;
  CString base_dir;  // folder of the last loaded workbook
};
