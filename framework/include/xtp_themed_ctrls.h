#pragma once
// Themed edit and button controls: the plain controls with the theme number
// of the Codejock look they are painted in (SetTheme). The theme is kept for
// the owner's drawing; 0 is the system look.
#include "brennic_api.h"
#include "platform/ui/ctrls.h"

class BRENNIC_API CXTPEdit : public CEdit {
 public:
  void SetTheme(int theme) {
    m_nTheme = theme;
    if (GetSafeHwnd()) Invalidate();
  }
  int GetTheme() const { return m_nTheme; }

 private:
  int m_nTheme = 0;
};

class BRENNIC_API CXTPButton : public CButton {
 public:
  void SetTheme(int theme) {
    m_nTheme = theme;
    if (GetSafeHwnd()) Invalidate();
  }
  int GetTheme() const { return m_nTheme; }

 private:
  int m_nTheme = 0;
};
