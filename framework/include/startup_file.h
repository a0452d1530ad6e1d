#pragma once
// The start-up settings file Settings\vexa_init_run.txt beside the program:
// the plug-in to load, the module to show first, and overrides of the run
// settings after the project load (a key here wins over the database).
//
// Format: UTF-8 with or without its mark, or the ANSI code page (by the
// decoding rule). Lines end at CR or LF and are cut to 998 characters; blanks
// at both ends are trimmed; '#' starts a comment to the end of the line. What
// remains is KEY '=' VALUE, both trimmed (a key and a value hold at most 499
// characters); lines without '=', with an empty key or an empty value are
// ignored, as are unknown keys. Keys compare without regard to case; a later
// line wins. Malformed values never stop the read: numbers read 0, colours
// 0xFFFFFF, sizes, points and rectangles as their readers give them.
#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

// Reads "<programFolder>Settings\vexa_init_run.txt" (the folder ends with a
// separator) into the record and, for USER_IDX, USER_ID and USER_ACCESS_KEY,
// into the login record (may be null: those keys are then ignored).
// DLL_PATH and DLL_PATH2 give "<programFolder><value>" in dllPath and dllPath2
// (260 characters each, set empty first); INIT_WND_ID goes to firstModule (100
// characters, empty when the file has none). Each buffer may be null.
// Returns 1 when the file was read (also when it holds no usable line); 0 for
// a null record or folder or a missing or unreadable file, and then the
// record is unchanged.
BRENNIC_CAPI int GfxLoadVexaSettingsFromTextFile(app_run_setting_s* settings, login_info_s* login,
                                                 const TCHAR* programFolder, TCHAR* dllPath, TCHAR* firstModule,
                                                 TCHAR* dllPath2);
