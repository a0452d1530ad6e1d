#pragma once
// A modal box that asks for one text: a prompt, one edit field (single line,
// digits only, password, or several lines) and the buttons "OK" and "CANCEL".
//
// InputBox(owner, title, prompt, result, size, type, unused): `result` holds
// the initial text and receives the text of the edit field (cut to `size`
// characters with its terminator) when the box closes, for CANCEL as well.
// Types: 1 several lines, 2 digits only, 3 password, any other one line.
// Result: 1 OK, 2 CANCEL; 0 for a null buffer (last error
// ERROR_INVALID_PARAMETER) or a template that cannot be found, -1 when the
// dialog could not be made.
//
// InputBoxEx takes the whole description: a template of the caller
// (`template_data`), a dialog resource of `instance` (`template_name`, low 16
// bits), or the built-in one; its style and extended style get the `_plus`
// bits, keep the `_mask` bits and DS_CENTER with `center`; `x`/`y` other than
// -1 replace its position. The template is never changed: the adjustments are
// made on a copy (a template of the resources is read-only).
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/dialog.h"

struct WIN32INPUTBOX_PARAM {
  bool multiline = false;
  const platform::ui::DialogTemplate* template_data = nullptr;
  UINT_PTR template_name = 0;
  bool center = true;
  DWORD styles_plus = 0;
  DWORD styles_mask = 0xFFFFFFFFu;
  DWORD ex_styles_plus = 0;
  DWORD ex_styles_mask = 0xFFFFFFFFu;
  const TCHAR* title = nullptr;
  const TCHAR* prompt = nullptr;
  TCHAR* result = nullptr;
  DWORD result_size = 0;
  HWND owner = nullptr;
  HINSTANCE instance = nullptr;
  short x = -1;
  short y = -1;
  HWND dialog = nullptr;
};

class BRENNIC_API CMsgInputBox {
 public:
  explicit CMsgInputBox(WIN32INPUTBOX_PARAM* param);

  static INT_PTR InputBox(HWND owner, const TCHAR* title, const TCHAR* prompt, TCHAR* result, DWORD size, int type,
                          HWND unused = nullptr);
  static INT_PTR InputBoxEx(WIN32INPUTBOX_PARAM* param);

  // Ids of the built-in template's controls.
  enum { IDC_PROMPT = 1000, IDC_EDIT = 1001, IDC_EDIT_MULTI = 1002 };

 private:
  WIN32INPUTBOX_PARAM* GetParam() const { return m_Param; }
  void SetParam(WIN32INPUTBOX_PARAM* param) { m_Param = param; }
  static INT_PTR DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void InitDialog();

  WIN32INPUTBOX_PARAM* m_Param;
  HWND m_hwndEditCtrl = nullptr;
};
