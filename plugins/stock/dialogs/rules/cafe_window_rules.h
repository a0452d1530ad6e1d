#pragma once
// The window-free rules of the expert group window: the column-definition
// texts of its five lists, the scan-mode items, the toolbar's control table,
// the placement of its controls by layout mode and the states of its
// commands.
#include "platform/base/types.h"

namespace talvoro {

// ---- the lists (GfxInitReportCtrl2 column-definition texts)
extern const char16_t kCafeOpenListColumns[];    // 1330
extern const char16_t kCafeRecListColumns[];     // 1255
extern const char16_t kCafeMemberListColumns[];  // 1310
extern const char16_t kCafeScanListColumns[];    // 3381
extern const char16_t kCafeWatchListColumns[];   // 3380
// The scan-mode combo 1411.
extern const char16_t kCafeScanModeItems[];

// ---- the toolbar's controls, made on its create-control notification
enum cafe_toolbar_kind_e { kCafeToolProgress, kCafeToolCombo, kCafeToolEdit };
struct cafe_toolbar_control_s {
  int id;
  cafe_toolbar_kind_e kind;
  int width;
  const char16_t* caption;
  const char16_t* tooltip;  // combo tooltip, null when none
  const char16_t* text;     // edit's hint / initial text
  const char16_t* hint;
};
extern const cafe_toolbar_control_s kCafeToolbarControls[7];
// The entry of a control id, null for another id.
const cafe_toolbar_control_s* FindCafeToolbarControl(int id);

// ---- the layout (pixels, rectangles as left, top, right, bottom)
struct cafe_layout_s {
  RECT toolbar{};
  RECT range_buttons[3]{};  // 1299, 3427, 3429
  RECT main_tab{};          // 3378
  RECT search_on{};         // 1412
  RECT label{};             // 1310
  RECT composer_tab{};      // 1329
  bool composer_shown = false;
  RECT dock{};  // the docked pane 3363, empty when it is not docked
};
// The places in the client rectangle for a layout mode; `hasButtons` when
// the range buttons exist. The toolbar spans the client; a pane docked
// `dockWidth` wide (0: none) takes the left of the rest, and the controls
// share what remains.
cafe_layout_s CafeLayout(const RECT& client, int mode, bool hasButtons, int dockWidth);

// ---- command states
struct cafe_command_input_s {
  int group = 0;         // the selected group
  int user_level = 0;    // ul of the login record
  int own_group = 0;     // the group the user runs
  int joined_group = 0;  // the group he joined
  int is_manager = 0;
  int auto_buy_on = 0;
};
struct cafe_command_state_s {
  BOOL enabled = TRUE;
  int checked = -1;  // -1: the command has no check state
};
// The state of a command of the table; false when the id is not in it.
bool CafeCommandState(UINT id, const cafe_command_input_s& in, cafe_command_state_s* out);

}  // namespace talvoro
