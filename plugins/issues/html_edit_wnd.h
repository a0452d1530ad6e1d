#pragma once
// The content pane of the item dialog: a host window (class
// "BX_MESSENGER_CHATTING_DLG") holding one editable text control (id 1001).
// Ctrl+V with a picture in the clipboard goes to the maker's control program
// as control command 35; WM_COPYDATA packets are acknowledged and not shown.
// The host's window text is the text typed in the control: that is what the
// item dialog reads as the description.
#include "login_info.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/wnd.h"

namespace olvesk {

inline constexpr char16_t kContentPaneClass[] = u"BX_MESSENGER_CHATTING_DLG";
inline constexpr UINT kContentTextId = 1001;
inline constexpr UINT kContentPaneIcon = 198;
inline constexpr UINT kPaneFirstId = 0xE900;  // the pane laid out over the client at WM_SIZE
inline constexpr int kPictureCtrlCmd = 35;    // control command of a picture paste

// The pane's text control: a multi-line edit of the window layer whose
// right-button messages never reach it (no menu of its own); a released right
// button becomes WM_CONTEXTMENU to the parent.
class CContentTextCtrl : public CEdit {
 public:
  BOOL PreTranslateMessage(MSG* msg) override;
};

class CxHtmlEditWnd : public CWnd {
 public:
  // Only the third argument is kept: the logged-in user's record.
  CxHtmlEditWnd(void* a, void* b, login_info_s* login, void* d);
  ~CxHtmlEditWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  // Every packet is acknowledged; none changes the pane.
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data) override;
  // Ctrl+V with a picture: the control command to the control program.
  // TRUE when the clipboard held a picture (the key is then swallowed).
  virtual BOOL SendPicturePaste();

  login_info_s* m_pLogin = nullptr;
  CContentTextCtrl m_wndText;  // 1001
};

}  // namespace olvesk
