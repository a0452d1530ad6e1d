#pragma once
// Desktop services: the tray icon, the clipboard, monitors and screen metrics,
// cursors, the shell's folder browser.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/icon.h"
#include "platform/ui/loadimage.h"

// ---- tray icon ---------------------------------------------------------------
#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_INFO 0x00000010
#define NIIF_NONE 0x00000000
#define NIIF_INFO 0x00000001
#define NIIF_WARNING 0x00000002
#define NIIF_ERROR 0x00000003
#define NIN_BALLOONUSERCLICK 0x0405

struct NOTIFYICONDATA {
  DWORD cbSize;
  HWND hWnd;              // receives uCallbackMessage(uID, mouse message) on activation
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  TCHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  TCHAR szInfo[256];
  UINT uTimeout;
  TCHAR szInfoTitle[64];
  DWORD dwInfoFlags;
};
// Adds, changes or removes the icon (hWnd, uID). Without a system tray (the
// offscreen platform) the icon is kept as a model that tests can inspect.
PLATFORM_API BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);

namespace platform::ui {
struct TrayIconState {
  bool exists;
  std::u16string tip;
  std::u16string balloonTitle, balloonText;
  HICON icon;
  UINT callbackMessage;
};
PLATFORM_API TrayIconState GetTrayIconState(HWND hwnd, UINT id);
// Acts as the user on the icon: `mouseMessage` (WM_LBUTTONDBLCLK, WM_RBUTTONUP...)
// is sent to the owner as uCallbackMessage(uID, mouseMessage).
PLATFORM_API BOOL ActivateTrayIcon(HWND hwnd, UINT id, UINT mouseMessage);
}  // namespace platform::ui

// Icons (CreateIconFromBitmap, CreateIconIndirect, DestroyIcon...) are in icon.h.

// ---- clipboard -----------------------------------------------------------------
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14  // named for callers that ask for it; never on the clipboard here
#define CF_HDROP 15
#define CF_DIBV5 17

PLATFORM_API BOOL OpenClipboard(HWND owner);
PLATFORM_API BOOL CloseClipboard();
PLATFORM_API BOOL EmptyClipboard();
// "HTML Format" gives the CF_HTML format number (and other names their own).
PLATFORM_API UINT RegisterClipboardFormat(LPCTSTR name);
PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
// Blocks of the open clipboard (globalmem.h blocks). SetClipboardData takes a
// CF_UNICODETEXT block (UTF-16 up to its first zero unit), a block of the
// registered "HTML Format" (the CF_HTML record's bytes up to the first zero
// byte, kept as they are; its StartFragment..EndFragment bytes also go out as
// text/html), a CF_DIB block (a packed device-independent bitmap: the
// BITMAPINFOHEADER, for BI_BITFIELDS its three masks, then the pixel rows;
// 24 or 32 bits, rows bottom-up or top-down; kept byte for byte and also put
// out as an image for other programs; 32-bit alpha bytes that are all zero
// mean opaque) or a block of any other registered format (its bytes, the
// block's whole size, under the mime type "application/x-korvath-" followed
// by the format's name lower-cased with every character other than a letter,
// digit, '.', '+' or '-' as '-': "CF_CXIMAGE" is application/x-korvath-cf-cximage);
// the block then belongs to the clipboard (it is freed here) and the handle
// is returned. Null when the clipboard is not open, the block is not live,
// a DIB block is malformed or the format is none of these (the block stays
// the caller's). Formats put in one opening accumulate.
// GetClipboardData gives a block owned by the clipboard holding the format's
// data (texts with their terminating zero; a DIB as put, or an image another
// program put as a 32-bit bottom-up BI_RGB DIB with its alpha bytes; a
// registered format's bytes as put), valid until the clipboard is emptied or
// closed; null when the clipboard is not open or holds no such data.
PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE block);
PLATFORM_API HANDLE GetClipboardData(UINT format);

namespace platform::ui {
// Unicode text on the clipboard.
PLATFORM_API bool SetClipboardText(const std::u16string& text);
PLATFORM_API std::u16string GetClipboardText();
// "HTML Format": `fragment` is HTML (UTF-8); it is stored with the CF_HTML
// description header (Version, StartHTML, EndHTML, StartFragment, EndFragment)
// under the mime type application/x-korvath-cf-html, and also as text/html;
// an empty `plainText` puts no text/plain beside them. GetClipboardHtml
// returns the whole CF_HTML record.
PLATFORM_API bool SetClipboardHtml(const std::string& fragment, const std::u16string& plainText);
PLATFORM_API std::string GetClipboardHtml();
// Builds the CF_HTML record for a fragment: a 97-byte header "Version:0.9",
// "StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:" (eight-digit byte
// offsets, each line ended by CR LF), then "<html><body>" CR LF
// "<!--StartFragment-->" CR LF, the fragment, CR LF "<!--EndFragment-->" CR LF
// "</body>" CR LF "</html>". StartHTML is 97, EndHTML the record's length,
// StartFragment the offset behind "<!--StartFragment-->" and EndFragment the
// offset of "<!--EndFragment-->".
PLATFORM_API std::string MakeCfHtml(const std::string& fragment);
}  // namespace platform::ui

// ---- monitors and metrics --------------------------------------------------------
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXSIZEFRAME 32  // the sizing border of a resizable window (the style's frame width)
#define SM_CYSIZEFRAME 33
#define SM_CXFRAME SM_CXSIZEFRAME
#define SM_CYFRAME SM_CYSIZEFRAME
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXEDGE 45  // a three-dimensional edge (the style's frame of a framed control)
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CXDRAG 68  // how far the pointer moves with a button down before a drag starts
#define SM_CYDRAG 69
#define SM_CYSMICON 50
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
#define SM_SAMEDISPLAYFORMAT 81  // 1 when every monitor has the same colour depth
PLATFORM_API int GetSystemMetrics(int index);

#define MONITOR_DEFAULTTONULL 0
#define MONITOR_DEFAULTTOPRIMARY 1
#define MONITOR_DEFAULTTONEAREST 2
#define MONITORINFOF_PRIMARY 1
struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;  // without task bars
  DWORD dwFlags;
};
PLATFORM_API HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
PLATFORM_API HMONITOR MonitorFromPoint(POINT point, DWORD flags);
PLATFORM_API HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
#define CCHDEVICENAME 32
// With cbSize of MONITORINFOEXW the device name is filled too: "\\.\DISPLAY<n>",
// n counting the screens from 1 in the desktop's order (CreateDC takes it).
struct MONITORINFOEXW : MONITORINFO {
  WCHAR szDevice[CCHDEVICENAME];
};
PLATFORM_API BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
PLATFORM_API BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
using MONITORENUMPROC = BOOL (*)(HMONITOR, HDC, LPRECT, LPARAM);
PLATFORM_API BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC proc, LPARAM lParam);
// A memory DC that holds the monitor's picture as the screen shows it now
// (the screen grabbed through QScreen), in the monitor's own coordinates:
// (0, 0) is its top-left corner, its bitmap the monitor's size. Null for an
// unknown monitor or a screen that gives no picture. DeleteMonitorDC
// releases the DC and its bitmap.
PLATFORM_API HDC CreateMonitorDC(HMONITOR monitor);
PLATFORM_API BOOL DeleteMonitorDC(HDC dc);
namespace platform::ui {
// A copy of what the screens show in `rect` (virtual-desktop coordinates),
// grabbed through QScreen from every screen the rectangle touches; parts on
// no screen stay black. `bgr` gets the rows top-down, three bytes a pixel
// (blue, green, red), `stride` bytes a row. UI thread only. False when the
// rectangle is empty, touches no screen or no screen gives a picture.
PLATFORM_API bool GrabScreenRect(const RECT& rect, std::vector<uint8_t>* bgr, int* stride);
// Lets the windows repaint what a window just hidden, moved or changed
// uncovered (events handled, the display server synchronised, a few short
// rounds), so that a following GrabScreenRect shows the screen as it is now.
// Without a compositor the old pixels stay until the windows below repaint.
// UI thread only.
PLATFORM_API void SettleScreen(int rounds = 5);
}  // namespace platform::ui

#define SPI_GETWORKAREA 0x0030
#define SPI_GETICONTITLELOGFONT 0x001F  // pvParam: LOGFONT*, the default GUI font's description
#define SPI_GETWHEELSCROLLLINES 0x0068  // pvParam: UINT*, lines a wheel notch scrolls (WHEEL_PAGESCROLL: a page)
#define WHEEL_PAGESCROLL 0xFFFFFFFFu
#ifndef WHEEL_DELTA
#define WHEEL_DELTA 120
#endif
PLATFORM_API BOOL SystemParametersInfo(UINT action, UINT uiParam, PVOID pvParam, UINT winIni);

// ---- cursors ---------------------------------------------------------------------
// Predefined cursors for LoadCursor(nullptr, IDC_...).
#define IDC_ARROW (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32512)))
#define IDC_IBEAM (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32513)))
#define IDC_WAIT (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32514)))
#define IDC_CROSS (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32515)))
#define IDC_UPARROW (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32516)))
#define IDC_SIZENWSE (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32642)))
#define IDC_SIZENESW (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32643)))
#define IDC_SIZEWE (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32644)))
#define IDC_SIZENS (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32645)))
#define IDC_SIZEALL (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32646)))
#define IDC_NO (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32648)))
#define IDC_HAND (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32649)))
#define IDC_APPSTARTING (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32650)))
#define IDC_HELP (reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(32651)))
// A module's cursor comes from its RT_GROUP_CURSOR resource (loadimage.h).
PLATFORM_API HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
// Sets the cursor shown over the window whose WM_SETCURSOR/mouse message is
// being handled (or the last one the mouse was over); returns the previous one.
PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
PLATFORM_API HCURSOR GetCursor();
PLATFORM_API BOOL GetCursorPos(LPPOINT point);
PLATFORM_API BOOL SetCursorPos(int x, int y);
PLATFORM_API int ShowCursor(BOOL show);
// Keeps the mouse positions this process's windows receive (mouse messages,
// GetCursorPos) inside `rect` (screen coordinates; right and bottom
// excluded); null lifts the clip. The desktop pointer itself is not grabbed
// or moved: other programs are not affected.
PLATFORM_API BOOL ClipCursor(const RECT* rect);
// The clip rectangle, or the whole virtual screen when none is set.
PLATFORM_API BOOL GetClipCursor(LPRECT rect);

// ---- ShellExecute ----------------------------------------------------------------
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31
// "open" (or a null operation) hands a URL (a scheme of two or more letters:
// http:, https:, ftp:, mailto:, file: ...) or an existing file or folder (a
// relative name is taken in `directory`) to the desktop, which opens it with
// the program it associates; "explore" opens a folder. Parameters are not
// passed on: a program given as the file is opened as a document would be, not
// started with them. The result is above 32 on success; SE_ERR_FNF for an empty
// name or a missing file, SE_ERR_NOASSOC for other operations ("print",
// "edit"...) or when the desktop cannot open it. Never blocks.
PLATFORM_API HINSTANCE ShellExecute(HWND hwnd, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters,
                                    LPCTSTR directory, INT showCmd);
inline HINSTANCE ShellExecuteW(HWND hwnd, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                               INT showCmd) {
  return ShellExecute(hwnd, operation, file, parameters, directory, showCmd);
}

namespace platform::ui {
// What the test hook sees of a ShellExecute that would open something.
struct ShellExecuteRequest {
  HWND hwnd;
  std::u16string operation, file, parameters, directory;
  int show;
  std::string url;  // what the desktop would be handed (encoded)
};
// While set, nothing is opened: the hook answers whether the desktop opened it.
using ShellExecuteHook = std::function<bool(const ShellExecuteRequest&)>;
PLATFORM_API void SetShellExecuteTestHook(ShellExecuteHook hook);
}  // namespace platform::ui


// ---- the shell's folder browser (SHBrowseForFolder) ---------------------------------
// The browser is the platform's folder picker (msgbox.h: BrowseForFolder, and
// so its test hook). The item list it returns holds the chosen folder's path;
// free it with CoTaskMemFree.
#ifndef BIF_RETURNONLYFSDIRS
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#endif
// Browser callback messages: BFFM_INITIALIZED comes once before the browser
// shows; the callback may answer with BFFM_SETSELECTION (wParam TRUE, lParam
// the path) sent to the browser window it is given.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSELECTION (WM_USER + 103)
#define BFFM_SETSELECTIONW BFFM_SETSELECTION

struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = LPITEMIDLIST;
using BFFCALLBACK = int (*)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFO {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;  // ignored (the file system's root)
  LPTSTR pszDisplayName;   // out: the chosen folder's name, MAX_PATH units at most
  LPCTSTR lpszTitle;
  UINT ulFlags;            // BIF_*: stored, the picker always returns file-system folders
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
using LPBROWSEINFO = BROWSEINFO*;

// The chosen folder's item list, or null for Cancel (or a null `info`).
PLATFORM_API LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info);
// Copies the folder path of `list` (MAX_PATH units with the terminator);
// FALSE (an empty `path`) for a null list or a longer path.
PLATFORM_API BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPTSTR path);
// The COM task allocator (the shell's allocator).
PLATFORM_API LPVOID CoTaskMemAlloc(size_t size);
PLATFORM_API void CoTaskMemFree(LPVOID block);
