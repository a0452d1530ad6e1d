// The canvas's design text reader: every control line into one flat control
// list of a package (no scenes or groups), the header keywords into the
// view's design_* texts. Lines, keys, type codes, control values and text
// areas are read by the design text format's own rules (design_text.h).
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "design_text.h"
#include "platform/fs/path.h"
#include "rel_path.h"
#include "ximage_view.h"
#include "ximage_view_text_slot.h"

namespace {

using sv = std::u16string_view;

using kv_canvas::SetText;

CString ToCString(sv s) { return CString(std::u16string(s).c_str()); }

}  // namespace

int CxImageView::LoadUIPositionData(const TCHAR* path, const TCHAR* baseDir, int pkgNum) {
  OnLayoutLoading();
  ClearUICtrlsAll();
  ClearTextMaps();
  // The header values and scene state are those of the file read now.
  for (CString* text : {&design_package_name, &design_module_tag, &design_inherit_option, &design_boot_msg_id,
                        &design_broadcast_msg_id, &design_fullscreen_imgs, &design_model_id, &design_baseclass,
                        &design_class, &design_module})
    text->Empty();
  fullscreen_img_mask = 0;
  cur_scene_num = 0;
  cur_group_num = 0;
  screen_area_box = group_area_box = Box_s{0, 0, 0, 0};
  for (Box_s& box : bg_box) box = Box_s{0, 0, 0, 0};

  if (!path || !path[0]) return -1;
  std::ifstream in(platform::NativePath(path), std::ios::binary);
  if (!in) return -1;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return -1;

  ui_res_info_list_pkg_s* pkg = AddNewUICtrlPkg(std::max(pkgNum, 1), 0, 0, -1, -1, -1, -1);
  if (!pkg) return -1;
  if (!pkg->ctrls) pkg->ctrls = new UICtrlList();
  cur_ctrls = pkg->ctrls;

  int count = 0;
  auto addCtrl = [&](const DesignTextLine& line, int type) {
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    if (!c) return;
    c->ctrl_type = type;
    c->scale_percent = 100.0;
    c->is_used = 1;
    if (!line.var_name.empty()) SetText(&c->var_name, line.var_name);
    SetText(&c->title, line.name);
    if (!line.click_script.empty()) SetText(&c->click_script, line.click_script);
    cur_ctrls->push_back(c);
    const std::u16string value = line.value;
    _ParseImageInfoText(value.c_str(), baseDir, c, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ++count;
  };

  for (const std::u16string& text : DesignTextSplitLines(bytes)) {
    const DesignTextLine line = DesignTextParseLine(text);
    switch (line.kind) {
      case DesignTextLineKind::kSkip: break;
      case DesignTextLineKind::kHeader: {
        const sv key = line.name;
        const std::u16string value = DesignTextHeaderValue(key, line.value);
        if (key == u"model_id") design_model_id = ToCString(value);
        else if (key == u"package_name") design_package_name = ToCString(value);
        else if (key == u"module_tag") design_module_tag = ToCString(value);
        else if (key == u"inherit_option") design_inherit_option = ToCString(value);
        else if (key == u"broadcast_msg_id") design_broadcast_msg_id = ToCString(value);
        else if (key == u"boot_msg_id") design_boot_msg_id = ToCString(value);
        else if (key == u"baseclass") design_baseclass = ToCString(value);
        else if (key == u"class") design_class = ToCString(value);
        else if (key == u"module") design_module = ToCString(value);
        else if (key == u"FULL-SCREEN-IMGS") {
          design_fullscreen_imgs = ToCString(value);
          fullscreen_img_mask = DesignTextFullScreenMask(value, baseDir);
        }
        break;
      }
      case DesignTextLineKind::kScreenArea: screen_area_box = line.box; break;
      case DesignTextLineKind::kScene:
        cur_scene_num = static_cast<BYTE>(line.number);
        if (line.has_box) screen_area_box = line.box;
        break;
      case DesignTextLineKind::kSceneEnd: cur_scene_num = 1; break;
      case DesignTextLineKind::kGroup:
        cur_group_num = line.number;
        if (line.has_box) group_area_box = line.box;
        break;
      case DesignTextLineKind::kBackground: {
        const int slot =
            line.bg_index == 2 ? 1 : line.bg_index == 3 ? 2 : (cur_scene_num == 2 ? 1 : cur_scene_num == 3 ? 2 : 0);
        bg_box[slot] = line.box;
        addCtrl(line, line.bg_index);
        break;
      }
      case DesignTextLineKind::kControl: addCtrl(line, line.ctrl_type); break;
    }
  }
  return count;
}

int CxImageView::_ParseImageInfoText(const TCHAR* text, const TCHAR* baseDir, ui_res_info_s* ctrl,
                                     CString* imagePath, POINT* pos, POINT* offsetPt, SIZE* size, SIZE* size2,
                                     SIZE* size3, RECT* rect, Box_s* box1, Box_s* box2, int* rangeFrom, int* rangeTo,
                                     BYTE* bitsPerPixel, BYTE* imageKind) {
  if (!text || !ctrl) return -1;
  DesignTextValueOut out;
  DesignTextParseValue(text, ctrl, &out);
  if (pos) *pos = ctrl->pos;
  if (offsetPt) *offsetPt = ctrl->offset_pt;
  if (size) *size = ctrl->size;
  if (size2) *size2 = ctrl->size_2;
  if (size3) *size3 = ctrl->size_3;
  if (rect) *rect = ctrl->rect;
  if (box1) *box1 = ctrl->box_1;
  if (box2) *box2 = ctrl->box_2;
  if (rangeFrom) *rangeFrom = out.num_range[0];
  if (rangeTo) *rangeTo = out.num_range[1];
  if (bitsPerPixel) *bitsPerPixel = out.bits;
  if (imageKind) *imageKind = out.kind;
  if (imagePath) {
    imagePath->Empty();
    if (ctrl->image_path && ctrl->image_path[0]) {
      const std::u16string image = ctrl->image_path;
      *imagePath = baseDir && baseDir[0] ? Rel2Abs(image, baseDir).c_str() : image.c_str();
    }
  }
  return -1;
}

int CxImageView::ParseFontAndTextInfo(const TCHAR* text, ui_res_info_s* ctrl, int index, TCHAR separator) {
  if (!text || !ctrl) return -1;
  DesignTextParseTextArea(text, ctrl, index, separator);
  return -1;
}
