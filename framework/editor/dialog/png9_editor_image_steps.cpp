// The control list's cell buttons ("분할", "최적", "자름", "디밍", "생성") and the
// tracker's optimised rectangle carried out by the image work functions.
#include "png9_editor_dlg.h"
#include "ui_ctl_def_record.h"
#include "ui_res_records.h"
#include "ximage_view.h"

using D = CPng9EditorDlg;

// Binds the steps of the list's cell buttons to the members that carry them out. The table is
// returned by value, so a caller can exchange single steps in its own copy.
D::ReportImageSteps D::DefaultImageSteps() {
  ReportImageSteps steps;
  steps.optimizeRect = &D::ImageStepOptimizeRect;
  steps.splitCtrlImages = &D::ImageStepSplitCtrlImages;
  steps.splitImageFile = &D::ImageStepSplitImageFile;
  steps.createDimmingImage = &D::ImageStepCreateDimmingImage;
  steps.generatePressedImages = &D::GeneratePressedImages;
  return steps;
}

int D::ImageStepOptimizeRect(CxUICtlDefRecord* row, const RECT& rect, RECT* out) {
  if (!row || !out || !m_pImgView) return 0;
  // The measure only: the caller decides the control's geometry (a skipped
  // tracker change or a failed measure must leave the control as it was).
  const int sceneNum = static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE));
  // The canvas control named by the row's numbers is preferred; the row's own link serves when the
  // lookup finds none. Without either, the measure still runs and there is nothing to restore.
  const int ctrlNum = static_cast<int>(row->GetNumberValue(UICTL_COL_NO));
  ui_res_info_s* ctrl = m_pImgView->GetUICtrlById(row->GetPkgIdx(), sceneNum, row->GetGroupIdx(), ctrlNum);
  if (!ctrl) ctrl = row->GetCtrl();
  struct Geometry {
    POINT pos, pos_orig;
    SIZE size, size_orig;
    int box[4];
  } kept{};
  if (ctrl) {
    // Takes a copy of what is put back below; the box is an array and is copied element by
    // element.
    kept = Geometry{ctrl->pos, ctrl->pos_orig, ctrl->size, ctrl->size_orig, {}};
    for (int i = 0; i < 4; ++i) kept.box[i] = ctrl->optimized_box[i];
  }
  // OptimizeRect may write the measured geometry into the control, so the result leaves here
  // through `out` and the return value, and the restore runs whether or not something was found.
  const int found = OptimizeRect(row, rect, out, FALSE);
  if (ctrl) {
    ctrl->pos = kept.pos;
    ctrl->pos_orig = kept.pos_orig;
    ctrl->size = kept.size;
    ctrl->size_orig = kept.size_orig;
    for (int i = 0; i < 4; ++i) ctrl->optimized_box[i] = kept.box[i];
  }
  return found;
}

int D::ImageStepSplitCtrlImages(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* outDir) {
  // The pieces are cut from the group's background image, so a group without a background control
  // or with an empty image path yields 0.
  if (!group || !ctrl || !group->bg_ctrl || !group->bg_ctrl->image_path || !group->bg_ctrl->image_path[0]) return 0;
  ui_res_scene_info_s* scene = group->scene;
  // The package comes from the group's scene, else from the canvas's current one; the layout
  // folder falls back in the same way to BaseDir(). Both may end up null.
  ui_res_info_list_pkg_s* pkg = scene && scene->pkg ? scene->pkg : (m_pImgView ? m_pImgView->GetCurPkg() : nullptr);
  const TCHAR* layoutDir = pkg && pkg->layout_dir ? pkg->layout_dir : (m_pImgView ? m_pImgView->BaseDir() : nullptr);
  // The user has just confirmed the cut, so the pieces replace older ones.
  return SplitUIImageFromCtrl(group->bg_ctrl->image_path, nullptr, scene, group, ctrl, nullptr, nullptr, nullptr,
                              nullptr, layoutDir, m_nOutSrcType, layoutDir, nullptr, outDir,
                              pkg ? pkg->module_name : nullptr, pkg ? pkg->res_dir : nullptr, nullptr, nullptr, 0,
                              nullptr, nullptr, FALSE, TRUE);
}

int D::ImageStepSplitImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder, const TCHAR* filePath,
                               const TCHAR* baseName, RECT rect) {
  return SplitImageFile(row, ctrl, folder, filePath, baseName, rect, FALSE);
}

int D::ImageStepCreateDimmingImage(ui_res_group_info_s* group, ui_res_info_s* ctrl, const TCHAR* folder,
                                   const TCHAR* name, int width, int height, BYTE red, BYTE green, BYTE blue, BYTE alpha,
                                   int* dx, int* dy) {
  return CreateDimmingImageOfFileBySize(group, ctrl, folder, name, width, height, red, green, blue, alpha, dx, dy);
}
