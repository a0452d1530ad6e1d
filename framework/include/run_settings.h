#pragma once
// The life of the run settings record (app_run_setting.h): clearing it to its
// defaults and stepping its application version.
#include "app_run_setting.h"
#include "brennic_api.h"

// Releases every heap text of the record (those of its print preset too),
// zeroes the whole record and sets the defaults: the login dialog shown,
// connection mode 2, login mode 1, 5 minutes of lateness allowed, script type
// 2, the splash screen on, `use_branch` = useBranch, splash text area
// 20,230,-20,-20, second screen area 20,200,-20,220, a main window of 800 x
// 600, transparent colour 0x0101FF, background 0xBFBFBF. The print defaults
// are not applied. A null record is ignored; clearing twice is harmless.
BRENNIC_CAPI void GfxClearAppRunSettings(app_run_setting_s* settings, BYTE useBranch);

// Adds the step to the last part of app_version below 255 (the byte wraps),
// rewrites app_version ("%d.%d.%d", or four parts when it had four), sets
// APP_RUN_CHANGED_VERSION and adds the step to last_version. Returns the new
// last_version; 0 for a null record or a step of 0 (nothing changes then).
BRENNIC_CAPI int GfxAppConfigVersionUpDown(app_run_setting_s* settings, int step);

