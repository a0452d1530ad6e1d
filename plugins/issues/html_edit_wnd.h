#pragma once
// The content pane of the item dialog: a host window (class
// "BX_MESSENGER_CHATTING_DLG") holding one editable text control (id 1001).
// Ctrl+V with a picture in the clipboard goes to the maker's control program
// as control command 35; WM_COPYDATA packets are acknowledged and not shown.
#include "login_info.h"
#include "platform/ui/wnd.h"

namespace olvesk {

class CxHtmlEditWnd : public CWnd {
 public:
  // Only the third argument is kept: the logged-in user's record.
  CxHtmlEditWnd(void* a, void* b, login_info_s* login, void* d);
  ~CxHtmlEditWnd() override;

  login_info_s* m_pLogin = nullptr;
};

}  // namespace olvesk
