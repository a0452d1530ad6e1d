// Coupon printing: a layout designed in the UI resource editor (sheet
// "쿠폰인쇄" of a layout workbook) printed with the rows of a data workbook.
#include <memory>
#include <string>

#include "label_print.h"
#include "platform/kits/report/report_control.h"
#include "ui_ctl_def_record.h"
#include "ui_layout_model.h"

namespace {

// The first group, in scene and group order, that has a name.
ui_res_group_info_s* FirstNamedGroup(const ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return nullptr;
  if (!pkg->scenes) return nullptr;
  for (const auto& [sn, scene] : *pkg->scenes)
    if (scene && scene->groups)
      for (const auto& [gn, group] : *scene->groups)
        if (group && group->name && *group->name) return group;
  return nullptr;
}

}  // namespace

int GfxCouponPrint(const TCHAR* layoutPath, const TCHAR* dataPath, int startRow, app_run_setting_s* setting,
                   CXTPReportControl* report, int direction, char* header, int headerLen, const BYTE* footer,
                   int footerLen, void* context, PRINT_RAW_DATA_CALLBACK callback) {
  if (!layoutPath || !*layoutPath || !dataPath || !*dataPath) return 0;
  auto view = std::make_unique<CxUILayoutModel>();
  if (view->LoadUILayoutFromExcel(layoutPath, u"쿠폰인쇄", nullptr, FALSE) < 1) return 0;
  const ui_res_info_list_pkg_s* pkg = view->GetCurPkg();
  ui_res_group_info_s* group = FirstNamedGroup(pkg);
  if (!group) return 0;
  if (report) {
    report->ResetContent();
    const int sceneNum = group->scene ? group->scene->scene_num : 0;
    for (ui_res_info_s* c : *GfxUIResGroupCtrls(group)) {
      CxUICtlDefRecord* row = CodeGenMakeUICtlDefRecord(c, pkg->pkg_num, sceneNum, group);
      if (!row) continue;
      // The model goes with this call; the rows keep their cells only.
      row->SetCtrl(nullptr);
      c->report_record = nullptr;
      report->AddRecord(row);
    }
    report->Populate();
  }
  // The report keeps the control rows: the jobs go to a vector, so the job
  // maker would only have emptied it.
  return GfxCouponPreparePrintData(dataPath, startRow, setting, nullptr, direction, group, header, &headerLen, footer,
                                   footerLen, pkg->printer_name, pkg->printer_type, pkg->print_dpi,
                                   pkg->label_gap_mm, context, callback);
}
