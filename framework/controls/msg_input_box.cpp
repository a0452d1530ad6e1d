#include "msg_input_box.h"

#include <algorithm>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"Prompt:", CMsgInputBox::IDC_PROMPT, 6, 4, 157, 33, kChild | WS_GROUP | SS_NOPREFIX, 0},
    {WC_EDIT, u"", CMsgInputBox::IDC_EDIT, 6, 37, 216, 14, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {WC_EDIT, u"", CMsgInputBox::IDC_EDIT_MULTI, 6, 55, 216, 49,
     kChild | WS_VSCROLL | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN, 0},
    {WC_BUTTON, u"OK", IDOK, 171, 4, 51, 14, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"CANCEL", IDCANCEL, 171, 21, 51, 14, kChild | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, u"", -1, 0, 39, 8, 8, WS_CHILD | WS_GROUP, 0},
};
// The font's weight (700) has no place in the template record: the face and size are kept.
const DialogTemplate kBuiltIn = {WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
                                 0,
                                 22,
                                 17,
                                 231,
                                 109,
                                 u"Win32InputBox",
                                 u"MS Shell Dlg",
                                 8,
                                 kItems,
                                 sizeof kItems / sizeof kItems[0]};

WORD EditStyleFor(int type) {
  switch (type) {
    case 2: return ES_NUMBER | ES_AUTOHSCROLL;
    case 3: return ES_PASSWORD | ES_AUTOHSCROLL;
    default: return ES_AUTOHSCROLL;
  }
}

// Text of a control (any length).
std::u16string ControlText(HWND control) {
  const int n = GetWindowTextLength(control);
  std::u16string text(static_cast<size_t>(std::max(n, 0)) + 1, u'\0');
  const int got = GetWindowText(control, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

}  // namespace

CMsgInputBox::CMsgInputBox(WIN32INPUTBOX_PARAM* param) : m_Param(param) {}

INT_PTR CMsgInputBox::InputBox(HWND owner, const TCHAR* title, const TCHAR* prompt, TCHAR* result, DWORD size, int type,
                               HWND) {
  // The built-in template with the edit style of this call, as a copy of its own.
  std::vector<DialogItemTemplate> items(kItems, kItems + kBuiltIn.itemCount);
  items[1].style = (items[1].style & 0xFFFF0000u) | EditStyleFor(type);
  DialogTemplate tmpl = kBuiltIn;
  tmpl.items = items.data();
  WIN32INPUTBOX_PARAM param;
  param.owner = owner;
  param.instance = GetModuleHandle(nullptr);
  param.title = title;
  param.prompt = prompt;
  param.result = result;
  param.result_size = size;
  param.multiline = type == 1;
  param.template_data = &tmpl;
  return InputBoxEx(&param);
}

INT_PTR CMsgInputBox::InputBoxEx(WIN32INPUTBOX_PARAM* param) {
  if (!param || !param->result) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DialogTemplate* source = param->template_data;
  if (param->template_name) {
    const auto id = static_cast<WORD>(param->template_name & 0xFFFF);
    HRSRC found = FindResource(param->instance, MAKEINTRESOURCE(id), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(param->instance, found) : nullptr;
    source = loaded ? static_cast<const DialogTemplate*>(LockResource(loaded)) : nullptr;
    if (!source || SizeofResource(param->instance, found) < sizeof(DialogTemplate)) return 0;
  } else if (!source) {
    source = &kBuiltIn;
  }
  // The adjustments go on a copy: a resource's template is shared and read-only.
  DialogTemplate tmpl = *source;
  tmpl.exStyle |= param->ex_styles_plus;
  tmpl.style |= param->styles_plus;
  tmpl.exStyle &= param->ex_styles_mask;
  tmpl.style &= param->styles_mask;
  if (param->center) tmpl.style |= DS_CENTER;
  if (param->x != -1) tmpl.x = param->x;
  if (param->y != -1) tmpl.y = param->y;
  CMsgInputBox box(param);
  return DialogBoxIndirectParam(param->instance, &tmpl, param->owner, DlgProc, reinterpret_cast<LPARAM>(&box));
}

INT_PTR CMsgInputBox::DlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* box = reinterpret_cast<CMsgInputBox*>(lParam);
    SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
    box->GetParam()->dialog = dialog;
    box->InitDialog();
    return TRUE;
  }
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (id != IDOK && id != IDCANCEL) return FALSE;
    auto* box = reinterpret_cast<CMsgInputBox*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    if (!box) return FALSE;
    WIN32INPUTBOX_PARAM* p = box->GetParam();
    if (p->result_size > 0) {
      const std::u16string text = ControlText(box->m_hwndEditCtrl);
      const size_t n = std::min<size_t>(text.size(), p->result_size - 1);
      std::copy_n(text.begin(), n, p->result);
      p->result[n] = u'\0';
    }
    EndDialog(dialog, id);
    return TRUE;
  }
  return FALSE;
}

void CMsgInputBox::InitDialog() {
  WIN32INPUTBOX_PARAM* p = GetParam();
  HWND dlg = p->dialog;
  SetDlgItemText(dlg, IDOK, u"OK");
  SetDlgItemText(dlg, IDCANCEL, u"CANCEL");
  SetWindowText(dlg, p->title ? p->title : u"");
  SetDlgItemText(dlg, IDC_PROMPT, p->prompt ? p->prompt : u"");
  HWND single = GetDlgItem(dlg, IDC_EDIT);
  HWND multi = GetDlgItem(dlg, IDC_EDIT_MULTI);
  m_hwndEditCtrl = p->multiline ? multi : single;
  SetWindowText(m_hwndEditCtrl, p->result);
  RECT rcDlg{}, rcEdit{};
  GetWindowRect(dlg, &rcDlg);
  GetWindowRect(single, &rcEdit);
  const int dlgWidth = rcDlg.right - rcDlg.left;
  if (p->multiline) {
    ShowWindow(single, SW_HIDE);
    const int editHeight = rcEdit.bottom - rcEdit.top;
    SetWindowPos(multi, HWND_NOTOPMOST, rcEdit.left - rcDlg.left, rcEdit.top - editHeight - rcDlg.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(dlg, nullptr, 0, 0, dlgWidth, rcDlg.bottom - rcDlg.top - editHeight, SWP_NOMOVE | SWP_NOZORDER);
  } else {
    SetWindowPos(dlg, nullptr, 0, 0, dlgWidth, rcEdit.bottom - rcDlg.top + 15, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(multi, SW_HIDE);
  }
  SetFocus(m_hwndEditCtrl);
}
