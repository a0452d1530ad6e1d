#pragma once
// Window placement, the desktop's task bar, monitors, window classes, images
// loaded relative to the program folder, rectangles kept in the application
// profile, language codes, weekday names and the OS version. The only state
// is the executable folder that the host sets once (GfxSetExeFolder).
#include "brennic_api.h"
#include "platform/base/types.h"

// One range of a nine-patch image in pixels of the image without its marker
// frame, `end` exclusive (see ui_nine_patch.h for the vertical rule).
struct StartEnd_t {
  int32_t start;
  int32_t end;
};

// ---- windows and task bar ------------------------------------------------------------------
// Centres the window over `ref` (its parent when null): left = ref.left +
// (ref width - width) / 2, top likewise, each raised to 0 when negative; a
// window passing the primary screen's right or bottom edge is placed at
// screen size - window size (negative for a window larger than the screen).
// Keeps the size; shows the window. 1, or 0 for a null window or no reference.
BRENNIC_CAPI int GfxCenterWindow(HWND wnd, HWND ref, HWND insertAfter);
// Enables or disables the dialog's control; its handle, null when absent.
BRENNIC_CAPI HWND GfxEnableWndById(HWND dialog, UINT id, BOOL enable);
// The desktop task bar (window class "Shell_TrayWnd") shown topmost or hidden
// at the bottom, its start button with it; 0 when there is no task bar, as on
// desktops whose panel is not a window of this system.
BRENNIC_CAPI int GfxShowWinTaskBar(BOOL show, BOOL startButton);
BRENNIC_CAPI int GfxHideWinTaskBar(BOOL startButton);
BRENNIC_CAPI BOOL GfxWinTaskBarIsVisible(void);
// The number of monitors; the area: fewer than two monitors or a mode other
// than 2 and 3: the primary screen at 0, 0; mode 2: the virtual screen's
// origin and its size less the absolute origin; mode 3: the virtual size at 0, 0.
// Each output may be null.
BRENNIC_CAPI int GfxMonitorGetScreenRect(int mode, RECT* rect, POINT* origin, SIZE* size);
// 1 when the class exists for the instance; else registers it with the
// framework's window procedure, the style, the cursor (arrow when null) and
// the window-colour brush; whether that worked. Null instance: this library's.
BRENNIC_CAPI int GfxRegisterCustomWndClass(LPCTSTR className, HINSTANCE instance, UINT classStyle, HCURSOR cursor);

// ---- images ------------------------------------------------------------------------------------
// The folder relative image paths are resolved against (null or empty clears
// it; at most 259 characters). With none, paths are used as given.
BRENNIC_CAPI void GfxSetExeFolder(LPCTSTR folder);
BRENNIC_CAPI LPCTSTR GfxGetExeFolder(void);
// A .bmp (or any image) file as a bitmap; null when missing or unreadable.
BRENNIC_CAPI HBITMAP GfxLoadDIBitmap(LPCTSTR path);
// Loads an image; a plain image gives its bitmap (alpha kept) and size. A
// valid nine-patch image (its frame read by GfxImageParse9PatchInfo2, see
// ui_nine_patch.h) gives null with width and height 0, the stretch ranges, the
// content rectangle in `padding` (inner pixels, right and bottom exclusive),
// the inner size, and, in `content` when given, the inner image without its
// frame (released by the caller with DeleteObject). A missing or unreadable
// file gives null with all outputs 0. Outputs may be null.
BRENNIC_CAPI HBITMAP PNG2HBITMAP(LPCTSTR path, int* width, int* height, HBITMAP* content, StartEnd_t* hRange,
                                 StartEnd_t* vRange, RECT* padding, int* contentWidth, int* contentHeight);
// Loads an image; with a background bitmap, the area of it at (x, y) with the
// image's size is cut out and the image blended over it by its alpha. Width
// and height of the image; null and 0, 0 when the file is missing. The result
// is released with DeleteObject.
BRENNIC_CAPI HBITMAP PNG2HBITMAP3(LPCTSTR path, HBITMAP background, int x, int y, int* width, int* height);
BRENNIC_CAPI HBITMAP PNG2HBITMAP2(LPCTSTR path, HBITMAP background, int x, int y, int* width, int* height);

// ---- rectangles in the application profile -------------------------------------------------------
// With textForm: one text "%d,%d,%d,%d" under the key; else four integers
// under "<key>-Left", "-Top", "-Right" and "-Bottom".
BRENNIC_CAPI void REG_WRITE_RECT_VALUE4(LPCTSTR section, LPCTSTR key, int left, int top, int right, int bottom,
                                        BOOL textForm);
BRENNIC_CAPI void REG_WRITE_RECT_VALUE(LPCTSTR section, LPCTSTR key, const RECT* rect, BOOL textForm);
// Reads back; a missing integer keeps the value the reference holds.
BRENNIC_API void REG_READ_RECT_VALUE4(LPCTSTR section, LPCTSTR key, int& left, int& top, int& right, int& bottom,
                                      BOOL textForm);
BRENNIC_CAPI void REG_READ_RECT_VALUE(LPCTSTR section, LPCTSTR key, RECT* rect, BOOL textForm);

// ---- texts and numbers ---------------------------------------------------------------------------
// "en_US", "en_UK", "eng" 1; "ko_KR", "ko_KP", "kor" 2; "zh_CN", "chn" 3;
// "ja_JP", "jpn" 4; "vi_VN", "vtn" 5; "th_TH", "tha" 6; "es_ES", "esp" 8;
// "de_DE" 9; "hi_IN" 10; "id_ID" 11; "ru_RU", "rus" 12; else 0 (without case).
BRENNIC_CAPI int GfxGetLanguageIndexByCode(LPCTSTR code);
// One-letter Korean weekday name of slot a + b (0 Sunday .. 6 Saturday);
// an empty text outside the table.
BRENNIC_CAPI LPCTSTR GfxGetWeekDayTitle(int a, int b);
// Signed angle in degrees at the middle point, from atan2(cross, dot) of
// (p2 - p1) and (p2 - p3); with roundIt, floor(angle + 0.5).
BRENNIC_CAPI double GfxGetAngleBy3Pts(int x1, int y1, int x2, int y2, int x3, int y3, BOOL roundIt);
// The DWORD "CurrentMajorVersionNumber" under HKEY_LOCAL_MACHINE
// "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion" of the registry store; 0
// when it cannot be read.
BRENNIC_CAPI DWORD GfxGetWindowsOsMajorVersionNumber(void);

// ---- the operating system ------------------------------------------------------------------------
// 3 with "IA64" when the processor architecture of GetSystemInfo has bit 1 or
// bit 2 set, else 1 with "x86 (32bit)". `text` (at least 16 characters) may be null.
BRENNIC_CAPI int GfxGetOSbitType(TCHAR* text);
// The Windows version in words, from GetVersionEx, GetProductInfo, the
// native system information and the registry's major version (platform/sys
// sysinfo.h): the name ("Microsoft Windows 7"), the edition ("Ultimate
// Edition"), the architecture ("64-bit(AMD)"), the service pack, the OS code
// (1 Windows 2000, 2 XP and Server 2003, 3 Vista and Server 2008, 4 Windows
// 7, 5 Windows 8, 6 Windows 10; 0 otherwise), the architecture code (1 32-bit,
// 2 AMD64, 3 IA64, 4 Alpha64; 0 otherwise) and the build. Text outputs hold
// MAX_PATH characters; build and error may be null, the others must be given
// ("Insufficient Parameter"). The error text is empty on success, else the
// message of the step that failed: "Error : Cannot check OS Version" when the
// version cannot be read, "Unknown Windows (<platform>, <major>)" for a
// platform other than NT, a major version other than 5 and 6 or an unknown
// 5.x (also the name then), and "Error SafeGetNativeSystemInfo (<architecture>,
// <processors>)" when the processor is unknown. TRUE when the version was
// recognised. This system is not Windows: here the result is FALSE with
// "Unknown Windows (19544, <kernel major>)" and the codes 0.
BRENNIC_CAPI BOOL GfxGetOSDisplayString(TCHAR* name, TCHAR* edition, TCHAR* arch, TCHAR* servicePack, int* osCode,
                                        int* archCode, DWORD* build, TCHAR* error);
