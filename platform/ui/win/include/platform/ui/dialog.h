#pragma once
// Dialogs from templates. A template is a table in the owning module's
// resources (type RT_DIALOG, looked up in the current resource module): the
// dialog's caption, style, rectangle and font, and one row per control with
// its class, text, id, rectangle and styles. Rectangles are in dialog units:
// x/4 and y/8 of the dialog font's average character width and height.
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/sys/resources.h"
#include "platform/ui/wnd.h"

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_CENTER 0x0800L
#define DS_CONTROL 0x0400L
#define DS_FIXEDSYS 0x0008L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

namespace platform::ui {

struct DialogItemTemplate {
  LPCTSTR className;  // WC_BUTTON, WC_EDIT, ... or a registered class name
  LPCTSTR text;
  int id;
  short x, y, cx, cy;  // dialog units
  DWORD style;         // WS_CHILD is implied; WS_VISIBLE is not (write it, as resource scripts do)
  DWORD exStyle;
};

struct DialogTemplate {
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;  // dialog units
  LPCTSTR caption;
  LPCTSTR fontName;  // null: the desktop's dialog font
  WORD pointSize;    // 0: 9 points
  const DialogItemTemplate* items;
  UINT itemCount;
};

// A module registers its templates as resources of type RT_DIALOG whose data
// is the DialogTemplate record (platform/sys/resources.h):
//   static platform::ResourceRegistration login(RT_DIALOG, MAKEINTRESOURCE(119), &kLogin, sizeof kLogin);
// FindDialogTemplate looks in the templates registered below first, then in
// the current resource module and the modules after it; null when none has it.
PLATFORM_API const DialogTemplate* FindDialogTemplate(UINT id);
// Registers a template of the process (tests, and code that builds a template
// at run time); it stays until UnregisterDialogTemplate.
PLATFORM_API void RegisterDialogTemplate(UINT id, const DialogTemplate* tmpl);
PLATFORM_API void UnregisterDialogTemplate(UINT id);

}  // namespace platform::ui

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Win32-shaped creation from a template (DLGPROC returns TRUE for handled messages).
PLATFORM_API HWND CreateDialogIndirectParam(HINSTANCE instance, const platform::ui::DialogTemplate* tmpl,
                                            HWND parent, DLGPROC proc, LPARAM param);
PLATFORM_API INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const platform::ui::DialogTemplate* tmpl, HWND parent,
                                            DLGPROC proc, LPARAM param);
PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
// Dialog-unit rectangle to pixels for the dialog's font.
PLATFORM_API BOOL MapDialogRect(HWND dialog, LPRECT rect);
PLATFORM_API LONG GetDialogBaseUnits();
// Keyboard handling of a dialog for a queued message: Enter presses the default
// (or focused) push button, Escape cancels, as a dialog box does. TRUE when used.
PLATFORM_API BOOL IsDialogMessage(HWND dialog, LPMSG msg);
PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

class CDataExchange;

class PLATFORM_API CDialog : public CWnd {
 public:
  CDialog();
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  CDialog(const platform::ui::DialogTemplate* tmpl, CWnd* parent);
  ~CDialog() override;

  using CWnd::Create;
  // Modeless: creates and returns; the dialog lives until DestroyWindow.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const platform::ui::DialogTemplate* tmpl, CWnd* parent = nullptr);
  // Modal: disables the owner, runs a message loop until EndDialog, destroys
  // the dialog and returns EndDialog's value (-1 when it could not be created).
  virtual INT_PTR DoModal();
  void EndDialog(int result);

  virtual BOOL OnInitDialog();  // default: UpdateData(FALSE), TRUE (focus the first control)
  virtual void OnOK();          // default: UpdateData(TRUE) and EndDialog(IDOK)
  virtual void OnCancel();      // default: EndDialog(IDCANCEL)
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  BOOL MapDialogRect(LPRECT rect) const { return ::MapDialogRect(m_hWnd, rect); }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  const platform::ui::DialogTemplate* m_lpDialogTemplate = nullptr;
  CWnd* m_pParentWnd = nullptr;

 protected:
  bool m_modal = false;
  bool m_endRequested = false;
  INT_PTR m_modalResult = -1;
};

// Data exchange between a dialog's controls and its members (DoDataExchange).
class PLATFORM_API CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
  HWND PrepareCtrl(int id);  // the control, or marks the exchange failed
  void Fail();
  CWnd* m_pDlgWnd;
  BOOL m_bSaveAndValidate;  // TRUE: controls -> members
  BOOL m_bFailed = FALSE;
  int m_idLastControl = 0;
};

PLATFORM_API void DDX_Text(CDataExchange* dx, int id, std::u16string& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, int& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
PLATFORM_API void DDX_Text(CDataExchange* dx, int id, double& value);
PLATFORM_API void DDX_Check(CDataExchange* dx, int id, int& value);
// Index of the checked button of the radio group starting at `id`; -1 for none.
PLATFORM_API void DDX_Radio(CDataExchange* dx, int id, int& value);
PLATFORM_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
PLATFORM_API void DDX_CBString(CDataExchange* dx, int id, std::u16string& value);
PLATFORM_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);
PLATFORM_API void DDX_LBString(CDataExchange* dx, int id, std::u16string& value);
PLATFORM_API void DDX_Slider(CDataExchange* dx, int id, int& value);
PLATFORM_API void DDX_DateTimeCtrl(CDataExchange* dx, int id, SYSTEMTIME& value);
PLATFORM_API void DDX_MonthCalCtrl(CDataExchange* dx, int id, SYSTEMTIME& value);
// Subclasses the control into `control` on the first exchange.
PLATFORM_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Validation after DDX_Text: the value must lie in [min, max] / be at most `max` long.
PLATFORM_API void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
PLATFORM_API void DDV_MaxChars(CDataExchange* dx, const std::u16string& value, int max);
