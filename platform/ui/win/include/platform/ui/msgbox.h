#pragma once
// Message boxes and file/folder dialogs. Each has a test hook that answers it
// without showing anything (set it to null to show real dialogs again).
#include <functional>
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/logfont.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// The captions the system's boxes use.
#define MSGBOX_CAPTION_QUESTION u"QUESTION"
#define MSGBOX_CAPTION_ERROR u"ERROR"
#define MSGBOX_CAPTION_INFORMATION u"INFORMATION"
#define MSGBOX_CAPTION_SUCCESS u"SUCCESS"
#define MSGBOX_CAPTION_NOTIFICATION u"NOTIFICATION"

// Modal box owned by `owner` (disabled while it shows). Returns IDOK, IDYES, ...
// A null caption is "Error", as the desktop's boxes do.
PLATFORM_API int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// The application's box: the main window is the owner and its title the caption.
PLATFORM_API int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);

// OPENFILENAME flags that the layer honours.
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCTSTR lpstrFilter;  // "Name\0pattern\0...\0\0" (the MFC form with '|' is CFileDialog's)
  DWORD nFilterIndex;   // 1-based
  LPTSTR lpstrFile;     // in: initial name; out: the path, or with multi-select folder\0name\0name\0\0
  DWORD nMaxFile;       // units of lpstrFile
  LPCTSTR lpstrInitialDir;
  LPCTSTR lpstrTitle;
  DWORD Flags;
  LPCTSTR lpstrDefExt;  // without the dot
};

namespace platform::ui {

struct MessageBoxRequest {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  UINT type;
};
// Returns the answer (IDOK, IDYES, ...).
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
PLATFORM_API void SetMessageBoxTestHook(MessageBoxHook hook);

struct FileDialogRequest {
  HWND owner;
  bool open;          // open (true) or save
  bool folder;        // a folder picker
  bool multiSelect;
  std::u16string title;
  std::u16string initialDir;
  std::u16string initialName;
  std::u16string defaultExt;
  std::vector<std::pair<std::u16string, std::u16string>> filters;  // name, "*.a;*.b"
  int filterIndex;    // 0-based
};
// Fills `chosen` with full paths and returns true, or returns false for Cancel.
using FileDialogHook = std::function<bool(const FileDialogRequest&, std::vector<std::u16string>& chosen)>;
PLATFORM_API void SetFileDialogTestHook(FileDialogHook hook);

// "Excel files (*.xls)|*.xls|All Files (*.*)|*.*||" -> {name, patterns} pairs.
PLATFORM_API std::vector<std::pair<std::u16string, std::u16string>> ParseMfcFilter(const std::u16string& filter);

struct FontDialogRequest {
  HWND owner;
  LOGFONT initial;   // the font shown first (lfHeight in pixels, negative: character height)
  DWORD flags;       // CF_*
};
// Fills `chosen` and returns true, or returns false for Cancel.
using FontDialogHook = std::function<bool(const FontDialogRequest&, LOGFONT& chosen)>;
PLATFORM_API void SetFontDialogTestHook(FontDialogHook hook);

// A folder picker; true with the chosen folder in `folder`.
PLATFORM_API bool BrowseForFolder(HWND owner, const std::u16string& title, const std::u16string& initial,
                                  std::u16string& folder);

}  // namespace platform::ui

PLATFORM_API BOOL GetOpenFileName(OPENFILENAME* ofn);
PLATFORM_API BOOL GetSaveFileName(OPENFILENAME* ofn);

class PLATFORM_API CFileDialog {
 public:
  // filter: the MFC form "Name|patterns|...||".
  explicit CFileDialog(BOOL openDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr);
  virtual ~CFileDialog();
  virtual INT_PTR DoModal();  // IDOK or IDCANCEL
  std::u16string GetPathName() const;
  std::u16string GetFileName() const;
  std::u16string GetFileExt() const;
  std::u16string GetFileTitle() const;
  std::u16string GetFolderPath() const;
  // Multi-select: iteration over the chosen paths. POSITION is an index + 1 (0 = end).
  using POSITION = uintptr_t;
  POSITION GetStartPosition() const { return paths_.empty() ? 0 : 1; }
  std::u16string GetNextPathName(POSITION& pos) const;

  OPENFILENAME m_ofn{};
  BOOL m_bOpenFileDialog;

 protected:
  bool folder_ = false;
  std::u16string filter_;
  std::u16string defExt_;
  std::u16string fileName_;
  std::vector<TCHAR> ownBuffer_;
  std::vector<std::u16string> paths_;
  HWND owner_ = nullptr;
};

class PLATFORM_API CFolderPickerDialog : public CFileDialog {
 public:
  explicit CFolderPickerDialog(LPCTSTR folder = nullptr, DWORD flags = 0, CWnd* parent = nullptr);
};

#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_NOSCRIPTSEL 0x00800000

class CDC;

struct CHOOSEFONT {
  DWORD lStructSize;
  HWND hwndOwner;
  LOGFONT* lpLogFont;
  INT iPointSize;  // tenths of a point, filled on OK
  DWORD Flags;
  COLORREF rgbColors;
};

// The font chooser. The chosen font comes back in m_lf (lfHeight as a negative
// character height in pixels at 96 pixels an inch), also through m_cf.lpLogFont.
class PLATFORM_API CFontDialog {
 public:
  explicit CFontDialog(const LOGFONT* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* printer = nullptr, CWnd* parent = nullptr);
  virtual ~CFontDialog() = default;
  virtual INT_PTR DoModal();  // IDOK or IDCANCEL
  void GetCurrentFont(LOGFONT* font) const;
  std::u16string GetFaceName() const;
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  int GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
  BOOL IsBold() const { return m_lf.lfWeight >= 600; }
  BOOL IsItalic() const { return m_lf.lfItalic != 0; }
  BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
  COLORREF GetColor() const { return m_cf.rgbColors; }

  CHOOSEFONT m_cf{};
  LOGFONT m_lf{};

 protected:
  HWND owner_ = nullptr;
};
