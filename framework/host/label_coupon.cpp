// Coupon printing: a layout designed in the UI resource editor (sheet
// "쿠폰인쇄" of a layout workbook) printed with the rows of a data workbook.
#include <cstdio>
#include <memory>
#include <string>

#include "label_print.h"
#include "platform/kits/report/report_control.h"
#include "ui_layout_model.h"

namespace {

template <typename... A>
std::u16string Fmt(const char* format, A... args) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, args...);
  return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

// The first group, in scene and group order, that has a name.
ui_res_group_info_s* FirstNamedGroup(const ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return nullptr;
  for (const auto& [sn, scene] : pkg->scenes)
    for (const auto& [gn, group] : scene->groups)
      if (group->name && *group->name) return group;
  return nullptr;
}

}  // namespace

CxUICtlDefRecord::CxUICtlDefRecord(int ctrlNo, ui_res_info_s* ctrl) : ctrl_(ctrl) {
  static const ui_res_info_s kEmpty{};
  const ui_res_info_s& c = ctrl ? *ctrl : kEmpty;
  auto text = [](const std::u16string& t) { return new CXTPReportRecordItemText(t.c_str()); };
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(ctrlNo)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(c.kind)));
  AddItem(text(Fmt("0x%08X", c.flags)));
  AddItem(text(Fmt("%dx%d", c.w, c.h)));
  AddItem(text(Fmt("%d,%d, %dx%d", c.x, c.y, c.w, c.h)));
  AddItem(text(Fmt("%d,%d, %dx%d", c.init_x, c.init_y, c.init_w, c.init_h)));
  const UINT rgb = c.text_color;
  AddItem(text(Fmt("#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(c.font_size)));
  AddItem(new CXTPReportRecordItemText(c.text ? c.text : (c.text2 ? c.text2 : u"")));
}

CxUICtlDefRecord::~CxUICtlDefRecord() = default;

int GfxCouponPrint(const TCHAR* layoutPath, const TCHAR* dataPath, int startRow, app_run_setting_s* setting,
                   CXTPReportControl* report, int direction, char* header, int headerLen, const BYTE* footer,
                   int footerLen, void* context, PRINT_RAW_DATA_CALLBACK callback) {
  if (!layoutPath || !*layoutPath || !dataPath || !*dataPath) return 0;
  auto view = std::make_unique<CxImageView>();
  if (view->LoadUILayoutFromExcel(layoutPath, u"쿠폰인쇄", nullptr, FALSE) < 1) return 0;
  const ui_res_info_list_pkg_s* pkg = view->CurrentPackage();
  ui_res_group_info_s* group = FirstNamedGroup(pkg);
  if (!group) return 0;
  if (report) {
    report->ResetContent();
    for (ui_res_info_s* c : group->ctrls) report->AddRecord(new CxUICtlDefRecord(c->ctrl_no, c));
    report->Populate();
  }
  // The report keeps the control rows: the jobs go to a vector, so the job
  // maker would only have emptied it.
  return GfxCouponPreparePrintData(dataPath, startRow, setting, nullptr, direction, group, header, &headerLen, footer,
                                   footerLen, pkg->printer_name, pkg->printer_type, pkg->print_dpi,
                                   pkg->label_gap_mm, context, callback);
}
