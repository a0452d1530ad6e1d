#pragma once
// CXTPResizeDialog: a dialog whose controls follow its size. Each control
// registered with SetResize keeps its distance to the dialog's edges in the
// proportions of two anchor points: the top-left corner moves by the size
// change times `topLeft`, the bottom-right corner by it times `bottomRight`
// ((0,0) stays at the top left, (1,1) follows the bottom right, (0.5,1) stays
// at the bottom centre).
#include "brennic_api.h"
#include "platform/ui/anchor_layout.h"
#include "platform/ui/dialog.h"

struct XTP_RESIZEPOINT {
  double x = 0;
  double y = 0;
};

class BRENNIC_API CXTPResizeDialog : public CDialog {
 public:
  CXTPResizeDialog(UINT templateId, CWnd* parent, UINT flags = 0);
  ~CXTPResizeDialog() override;

  // Registers a control of the dialog by id (or its window); its present
  // rectangle is the one the anchors start from. FALSE when there is no such child.
  BOOL SetResize(UINT id, XTP_RESIZEPOINT topLeft, XTP_RESIZEPOINT bottomRight);
  BOOL SetResize(CWnd* control, XTP_RESIZEPOINT topLeft, XTP_RESIZEPOINT bottomRight);
  UINT GetResizeFlags() const { return m_resizeFlags; }

 protected:
  BOOL OnInitDialog() override;  // takes the client size the anchors start from
  void OnSize(UINT type, int cx, int cy) override;

 private:
  UINT m_resizeFlags;
  platform::ui::AnchorLayout m_layout;
};
