#pragma once
// The browse edit: an edit box with a browse button ("...") at its right end.
// The button opens a folder picker or a file dialog (by the browse style,
// through the window layer's dialogs and so their test hooks), starting at the
// edit's text; a chosen path replaces the text. The window's text is the
// edit's text (WM_SETTEXT/WM_GETTEXT go to the edit), and the edit's
// notifications (EN_CHANGE ...) reach the parent under the browse edit's id.
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

class CButton;
class CEdit;

// Browse styles.
#define BES_XTP_CHOOSEDIR 0x0001   // the button picks a folder
#define BES_XTP_CHOOSEFILE 0x0002  // the button picks a file (the default)

class PLATFORM_API CXTPBrowseEdit : public CWnd {
 public:
  CXTPBrowseEdit();
  ~CXTPBrowseEdit() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  DWORD GetBrowseStyle() const { return browseStyle_; }
  void SetBrowseStyle(DWORD style) { browseStyle_ = style; }
  // The file dialog: an open (TRUE) or save dialog, its title (the folder
  // picker's too), MFC filter text ("Name|*.x|...||") and default extension.
  void SetDlgOpenFile(BOOL open = TRUE) { openFile_ = open; }
  void SetDlgTitle(LPCTSTR title) { title_ = title ? title : u""; }
  void SetDlgFilter(LPCTSTR filter) { filter_ = filter ? filter : u""; }
  void SetDlgDefExt(LPCTSTR ext) { defExt_ = ext ? ext : u""; }
  void SetDlgStyle(DWORD flags) { dlgFlags_ = flags; }

  CString GetPath() const;
  void SetPath(LPCTSTR path);
  // Runs the dialog of the browse style; TRUE when a path was chosen.
  virtual BOOL OnBrowse();

  CEdit* GetEdit() const { return edit_; }
  CButton* GetBrowseButton() const { return button_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void Place();
  CEdit* edit_ = nullptr;
  CButton* button_ = nullptr;
  DWORD browseStyle_ = BES_XTP_CHOOSEFILE;
  BOOL openFile_ = TRUE;
  CString title_, filter_, defExt_;
  DWORD dlgFlags_ = 0;
};
