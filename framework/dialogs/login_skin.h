#pragma once
// The skin shared by the login windows (CLoginDlg and the compact login
// window): the background picture and the window region made from it, the
// picture buttons, fonts and brush, the control areas of the run settings,
// the start-up popup that hides while a login window shows, and dragging by
// the body. Internal to Brennic.
#include "app_run_setting.h"
#include "button_st.h"
#include "label_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/ui/ctrls.h"
#include "str_geometry.h"

namespace kv_login {

// The key colour of the background pictures: pixels of RGB(255, 1, 1) lie
// outside the window's shape (pictures without a valid alpha channel).
constexpr COLORREF kRegionKey = RGB(255, 1, 1);

// The background: the PNG picture `file` when it exists and loads (CxImage),
// else the built-in bitmap resource IDB_LOGIN_DLG_BG of Brennic. The outputs
// are replaced (the old bitmap is the caller's to release first). TRUE when a
// bitmap exists.
BOOL LoadBackground(LPCTSTR file, HBITMAP* bitmap, BOOL* alpha, int* width, int* height);

// The window region of the background: by alpha for a picture with a valid
// alpha channel, else by the key colour. A new region owned by the caller;
// null without a bitmap.
HRGN MakeRegion(HBITMAP bitmap, BOOL alpha);
// Gives the window a copy of `region` (the window owns the copy) and puts it
// at the centre of the screen with the given size.
void ApplyRegionAndCentre(HWND wnd, HRGN region, int width, int height);
// Copies the bitmap to the client area at (0, 0).
void PaintBackground(HDC dc, HBITMAP bitmap, int width, int height);

// The two fonts of the login windows: Arial, 16 and 20 pixels, weight 300.
void MakeFonts(HFONT* font16, HFONT* font20);
// Remakes the background brush in `color`.
void MakeBrush(HBRUSH* brush, COLORREF color);
// Deletes a GDI object and nulls its handle.
template <typename H>
void Release(H* handle) {
  if (*handle) DeleteObject(*handle);
  *handle = nullptr;
}

// Attaches the template's button `id` to `button` and gives it the pictures
// exeDir + normal / pressed (PNG2HBITMAP), which the button then owns. A
// missing normal picture leaves the button's caption. TRUE when attached.
BOOL SkinPictureButton(CButtonST& button, CWnd* dialog, UINT id, const CString& exeDir, LPCTSTR normal,
                       LPCTSTR pressed, LPCTSTR tooltip = nullptr);

// Moves the control into `area` (pixels of the dialog's client area) when its
// width and height are above 0; extraHeight is added to the height (the
// drop-down of a combo box). TRUE when moved.
BOOL PlaceByArea(CWnd& control, const Box_s& area, int extraHeight = 0);
// The default control areas of the login window (x, y, width, height).
void ResetDefaultAreas(app_run_setting_s* settings);
// Puts the exit button in the top-right corner of the dialog's client area:
// 18 x 18 pixels, 3 pixels in from the top and right edges. Nothing without
// both windows.
void PlaceExitButton(CWnd& dialog, CWnd& button);

// A state label on a plain black background, bold, green text; points above
// 0 set the font size.
void StyleStateLabel(CLabel& label, int points);
// The text of a state label: alert red and flashing, else green and steady.
void SetLabelMessage(CLabel& label, LPCTSTR text, BOOL alert);

// The start-up popup (window class LOGIN_STARTING_POPUP_CLASS): hidden while
// a login window shows. Hide: when it exists, its visibility goes to
// *restore and it is hidden; TRUE when it existed.
BOOL HideStartingPopup(BOOL* restore);
// Shows it again when it exists.
void ShowStartingPopup();

// Starts dragging the window as by its caption.
void DragByBody(HWND wnd);

}  // namespace kv_login
