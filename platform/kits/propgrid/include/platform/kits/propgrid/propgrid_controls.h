#pragma once
// Small controls of the toolkit that property-grid items put into their rows:
// a flat push button with a theme number, and the folder browse dialog.
// Theme numbers and browse flags are stored and reported; the kit draws its
// one look whatever the number. Qt-free.
#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/wnd.h"

// A push button drawn by the kit (create it owner drawn, BS_OWNERDRAW): a
// flat face, pressed while held down or checked. It keeps a check state of
// its own (BM_SETCHECK / BM_GETCHECK), as the toolkit's buttons do.
class PLATFORM_API CXTPButton : public CButton {
 public:
  CXTPButton() = default;
  // The toolkit's button theme number (stored; one look is drawn).
  void SetTheme(int theme) { m_nTheme = theme; }
  int GetTheme() const { return m_nTheme; }
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  int m_nTheme = 0;
  int m_nChecked = 0;
};

// BROWSEINFO flags the browse dialog stores.
#ifndef BIF_RETURNONLYFSDIRS
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#endif

// The folder browse dialog: goes through the platform's folder picker (and
// its test hook). DoModal gives IDOK with the chosen folder in GetSelPath, or
// IDCANCEL (the selected path stays).
class PLATFORM_API CXTPBrowseDialog {
 public:
  explicit CXTPBrowseDialog(CWnd* parent = nullptr) : m_pParent(parent) {}
  virtual ~CXTPBrowseDialog() = default;
  void SetTitle(LPCTSTR title) { m_strTitle = title ? title : u""; }
  CString GetTitle() const { return m_strTitle; }
  void SetSelPath(LPCTSTR path) { m_strSelPath = path ? path : u""; }
  CString GetSelPath() const { return m_strSelPath; }
  void SetOptions(UINT flags) { m_nFlags = flags; }
  UINT GetOptions() const { return m_nFlags; }
  virtual INT_PTR DoModal();

 protected:
  CWnd* m_pParent;
  CString m_strTitle;
  CString m_strSelPath;
  UINT m_nFlags = BIF_RETURNONLYFSDIRS;
};
