#pragma once
// The editor's design text file writer: the layout held by the canvas as a
// design text (design_text.h), every package with its scenes and groups, or
// the canvas's current control list without any structure.
#include <vector>

#include "brennic_api.h"
#include "design_text.h"
#include "platform/base/types.h"
#include "ui_res_records.h"

// What the writer takes from the canvas.
struct UIDesignTextSource {
  DesignTextHeader header;                      // the design-text header values
  const ui_res_pkg_map_t* pkgs = nullptr;       // packages by number (the structured form)
  const std::vector<ui_res_info_s*>* ctrls = nullptr;  // the current control list (the flat form)
  BOOL bg_from_clipboard = FALSE;               // the background came from the clipboard
};

// Writes the design text file `path`: the header block (an empty broadcast
// message id), then with `structured` every package (ascending) with its
// scenes and their groups numbered 1, 2, 4, ... in each scene, image paths
// made relative to `baseDir`; without it one flat line per control of
// `ctrls`. The previous file is kept as "<path>.bak" once the new one is in
// place; 1 when written, 0 when not (the previous file and backup unchanged).
BRENNIC_CAPI int GfxWriteUIDesignText(const TCHAR* path, const TCHAR* baseDir, const UIDesignTextSource* source,
                                      BOOL structured);
