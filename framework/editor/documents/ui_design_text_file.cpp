// The editor's design text file writer over the format of design_text.h.
#include "ui_design_text_file.h"

#include <string>

#include "png9_editor_dlg.h"
#include "ximage_view.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/fs/copy.h"
#include "platform/kits/ximage.h"

// Writes either the structured tree (package, scene, group, control) or the flat control list,
// depending on `structured`. Lines are gathered in the writer and reach `path` only through the
// final Commit. Returns 1 on success, and 0 for a missing path or source or a failed Commit.
int GfxWriteUIDesignText(const TCHAR* path, const TCHAR* baseDir, const UIDesignTextSource* source,
                         BOOL structured) {
  if (!path || !*path || !source) return 0;
  DesignTextWriter w;
  DesignTextHeader header = source->header;
  // The header is a copy because the source is const. This one id is blanked in it, so the file
  // never carries the value GetDesignTextSource collects.
  header.broadcast_msg_id.clear();
  w.WriteHeader(header);
  DesignTextCtrlLine line;
  if (structured) {
    if (source->pkgs) {
      for (const auto& [pkgNum, pkg] : *source->pkgs) {
        if (!pkg) continue;
        if (pkg->scenes) {
          for (const auto& [sceneNum, scene] : *pkg->scenes) {
            if (!scene) continue;
            w.BeginScene(sceneNum);
            int counter = 1;
            if (scene->groups) {
              for (const auto& [groupNum, group] : *scene->groups) {
                if (!group) continue;
                // The group is written under a bit value, not its map key: the first three
                // non-null groups of a scene get 1, 2 and 4. The count restarts with every scene,
                // and null groups use up no bit.
                w.BeginGroup(counter);
                counter *= 2;
                if (group->ctrls)
                  for (const ui_res_info_s* c : *group->ctrls)
                    if (DesignTextCtrlLineOf(c, pkg->layout_dir, baseDir, &line)) w.WriteCtrlLine(line);
                w.EndGroup();
              }
            }
          }
        }
        w.EndScene();
      }
    }
  } else if (source->ctrls) {
    for (const ui_res_info_s* c : *source->ctrls)
      if (DesignTextFlatCtrlLineOf(c, &line)) w.WriteFlatCtrlLine(line);
  }
  return w.Commit(path, true) ? 1 : 0;
}

// Fills `out` with copied header strings but borrowed pointers to the package map and control
// list. The caller must use them while the canvas or current package still exists.
void CPng9EditorDlg::GetDesignTextSource(UIDesignTextSource* out) {
  *out = UIDesignTextSource{};
  // Design strings may be null; they become empty text here, since building a u16string from a
  // null pointer is undefined.
  auto text = [](const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); };
  if (m_pImgView) {
    const CxImageView& v = *m_pImgView;
    out->header.class_name = text(v.design_class.GetString());
    out->header.base_class = text(v.design_baseclass.GetString());
    out->header.package_name = text(v.design_package_name.GetString());
    out->header.module = text(v.design_module.GetString());
    out->header.module_tag = text(v.design_module_tag.GetString());
    out->header.inherit_option = text(v.design_inherit_option.GetString());
    out->header.broadcast_msg_id = text(v.design_broadcast_msg_id.GetString());
    out->header.boot_msg_id = text(v.design_boot_msg_id.GetString());
    out->header.model_id = text(v.design_model_id.GetString());
    out->header.fullscreen_imgs = text(v.design_fullscreen_imgs.GetString());
    out->pkgs = v.GetCurPkgs();
    out->ctrls = v.GetCurCtrls();
    out->bg_from_clipboard = m_bBgFromClipboard;
    return;
  }
  // Without a canvas: the current package alone.
  static thread_local ui_res_pkg_map_t one;
  // The map outlives the call because `out->pkgs` points at it, so the next call on the same
  // thread changes what an earlier result sees. Clearing it before the null check drops the
  // package of the previous call.
  one.clear();
  ui_res_info_list_pkg_s* pkg = m_pCurPkg;
  if (!pkg) return;
  out->header.class_name = text(pkg->class_name);
  out->header.base_class = text(pkg->base_class);
  out->header.package_name = text(pkg->package_name);
  out->header.module = text(pkg->module_name);
  out->header.inherit_option = text(pkg->inherit_option);
  out->header.fullscreen_imgs = text(pkg->fullscreen_images);
  one[pkg->pkg_num] = pkg;
  out->pkgs = &one;
  out->ctrls = pkg->ctrls;
}

// With a path, writes the design text. Without one, saves a canvas whose background came from the
// clipboard as a PNG in the temp folder and makes that the document path.
int CPng9EditorDlg::WriteUIDesignTextFile(const TCHAR* path, const TCHAR* baseDir, const SYSTEMTIME* time,
                                          BOOL structured) {
  UIDesignTextSource source;
  if (!path || !*path) {
    GetDesignTextSource(&source);
    if (!source.bg_from_clipboard || !m_pImgView) return 0;
    SYSTEMTIME now{};
    if (!time) {
      ::GetLocalTime(&now);
      // `now` is declared outside this block so that the pointer stays valid for the Format call
      // below.
      time = &now;
    }
    TCHAR folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    std::u16string dir = folder;
    if (dir.empty() || (dir.back() != u'\\' && dir.back() != u'/')) dir += u'\\';
    CString name;
    // 5 March 2024, 14:07:09 and 42 ms gives 20240305_140709_42.png; the milliseconds are not
    // padded.
    name.Format(u"%s%d%02d%02d_%02d%02d%02d_%d.png", dir.c_str(), time->wYear, time->wMonth, time->wDay,
                time->wHour, time->wMinute, time->wSecond, time->wMilliseconds);
    SetDocPath(name.GetString());
    return m_pImgView->SaveFile(name.GetString(), CXIMAGE_FORMAT_PNG, 0, FALSE, m_pImgView->GetJPEGQuality(), FALSE,
                                nullptr, nullptr, FALSE);
  }
  // The flat form is written from controls rebuilt out of the rows; the
  // canvas goes back to its own list afterwards, so later edits reach the
  // layout and not the writer's copies.
  UICtrlList* const canvasList = m_pImgView ? m_pImgView->GetCurCtrls() : nullptr;
  // This has to run before GetDesignTextSource, which picks up whatever control list the canvas
  // holds at that moment.
  if (!structured && Hooks().reportDataToUICtrls) (this->*Hooks().reportDataToUICtrls)();
  GetDesignTextSource(&source);
  const int written = GfxWriteUIDesignText(path, baseDir, &source, structured);
  // Runs whether or not the write succeeded, so a failed save also leaves the canvas on its own
  // list.
  if (m_pImgView && !structured) m_pImgView->SetCurCtrls(canvasList);
  return written;
}
