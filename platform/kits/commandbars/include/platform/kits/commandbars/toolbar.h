#pragma once
// The toolbar window: a painted child window that shows a row of controls
// (CXTPControls) — icon buttons, combo boxes, edit boxes, check boxes,
// progress bars and custom child windows — and talks to its owner (the
// parent window) by messages:
//
// - LoadToolBar reads a toolbar resource (RT_TOOLBAR: WORD version 1, image
//   width, image height, count, then `count` command ids, 0 for a separator)
//   and, for every command, first sends the owner WM_XTP_CREATECONTROL with
//   an XTP_CREATECONTROLSTRUCT; an owner that answers TRUE with pControl set
//   supplies that control (the toolbar takes it), any other answer gets a
//   plain button.
// - A click on an enabled button or check box sends WM_COMMAND (the id,
//   BN_CLICKED, the toolbar's window). A check box flips its check first.
// - A selection made in a combo box and Enter in an edit box send WM_NOTIFY
//   with code CBN_XTP_EXECUTE (100) and an NMXTPCONTROL naming the control;
//   typed text reaches the control's model at once, silently.
// - The update pass (OnUpdateCmdUI, run every 200 ms while the window lives
//   and after loading) sends WM_XTP_UPDATECMDUI for every control with an id;
//   the owner's handler enables, checks or re-captions the control through
//   the CCmdUI in lParam. Controls flagged xtpFlagManualUpdate are skipped.
// - Each control's tooltip is a tool of the toolbar's CToolTipCtrl over the
//   control's rectangle (tool id: the control's index + 1).
// - A custom control's window is moved into the toolbar; its WM_COMMAND and
//   WM_NOTIFY go on to the owner unchanged.
//
// Icons live in the toolbar's image manager under their command ids, drawn at
// the icon size (32 x 32 after a 32-pixel resource). SetIcons cuts a strip
// bitmap into icons, one per button in resource order, with a key colour
// (magenta by default) as transparent.
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/imagemanager/image_manager.h"
#include "platform/ui/geometry.h"
#include "platform/ui/wnd.h"

class CComboBox;
class CEdit;
class CImageList;
class CToolTipCtrl;
class CXTPToolBar;

#define WM_XTP_CREATECONTROL 10240
#define WM_XTP_UPDATECMDUI 10241
#define CBN_XTP_EXECUTE 100

// The toolbar's own id of a frame: AFX_IDW_TOOLBAR.
#define XTP_IDW_TOOLBAR 0xE800

struct XTP_CREATECONTROLSTRUCT {
  CXTPControl* pControl;  // out: the control the owner supplies (null: a plain button)
  UINT nID;               // the command id from the resource
  int nIndex;             // its position among the toolbar's controls
  CXTPToolBar* pCommandBar;
  BOOL bToolBar;  // TRUE: asked by a toolbar
  XTPButtonStyle buttonStyle;
};
typedef XTP_CREATECONTROLSTRUCT* LPCREATECONTROLSTRUCT;

struct NMXTPCONTROL {
  NMHDR hdr;  // hwndFrom: the toolbar; idFrom: the control's id; code: CBN_XTP_EXECUTE
  CXTPControl* pControl;
};

// What an update handler may change on one control.
class PLATFORM_API CCmdUI {
 public:
  CCmdUI(UINT id, CXTPControl* control) : m_nID(id), control_(control) {}
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  // 0 clear, 1 checked (buttons and check boxes).
  virtual void SetCheck(int check = 1);
  virtual void SetText(LPCTSTR text);
  CXTPControl* GetControl() const { return control_; }
  UINT m_nID;

 private:
  CXTPControl* control_;
};

// Cuts `strip` into images `cx` wide (the strip's height high) into the list
// (created at that size when it is not yet), pixels of `mask` transparent.
// The number of images added; 0 for a null strip or a width below 1.
PLATFORM_API int XTPImageListAddStrip(CImageList& list, HBITMAP strip, int cx, COLORREF mask = RGB(255, 0, 255));

class PLATFORM_API CXTPToolBar : public CWnd {
 public:
  CXTPToolBar();
  ~CXTPToolBar() override;

  using CWnd::Create;
  // A child window of `parent` (its owner) with the id.
  BOOL CreateToolBar(DWORD style, CWnd* parent, UINT id = XTP_IDW_TOOLBAR);
  // Replaces the controls with those of the toolbar resource (found through
  // the resource chain); FALSE when there is no such resource or it is
  // malformed, the controls then stay as they were. With loadIcons, a bitmap
  // resource of the same id (when there is one) is the buttons' icon strip.
  BOOL LoadToolBar(UINT resourceId, BOOL loadIcons = TRUE);
  // The same from a toolbar table in memory (the RT_TOOLBAR layout, `bytes`
  // long), for a window whose table shares its number with another module
  // window's resource; no icon strip is loaded.
  BOOL LoadToolBarData(const WORD* words, DWORD bytes);

  CXTPControls* GetControls() { return &controls_; }
  CXTPImageManager* GetImageManager() { return &images_; }
  CSize GetIconSize() const { return iconSize_; }
  void SetIconSize(CSize size);
  // The strip's images go to the buttons in order (`commands` null: the
  // command ids of the loaded resource); the number of icons set.
  int SetIcons(HBITMAP strip, const UINT* commands = nullptr, int count = 0, COLORREF mask = RGB(255, 0, 255));

  // Lays the controls out for a bar `length` wide and returns the size used
  // (the width of the row, the height of its tallest control).
  CSize CalcDynamicLayout(int length, DWORD mode);
  // Where control `index` is, in client coordinates; empty when hidden.
  CRect GetControlRect(int index) const;
  // The child window that shows a combo or edit control (null for others).
  CWnd* GetControlWindow(const CXTPControl* control) const;
  CToolTipCtrl* GetToolTips() const { return tip_; }

  // Runs the owner's update handlers and shows model changes.
  void OnUpdateCmdUI();
  void RecalcLayout();

 protected:
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  // The pointer leaving the bar clears the highlighted button.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  struct Slot {
    CXTPControl* control = nullptr;
    CWnd* window = nullptr;  // combo or edit shown for the control (owned)
    CRect rect;              // the whole control, caption included
    unsigned shown = ~0u;    // the revision the window shows
    unsigned laid = ~0u;     // the revision the layout and tooltips show
  };
  int HitTest(CPoint point) const;
  void Rebuild();
  void SyncWindow(Slot& slot);
  void Execute(CXTPControl* control);
  void Notify(CXTPControl* control);
  HWND Owner() const;
  HFONT Font() const;

  CXTPControls controls_;
  CXTPImageManager images_;
  std::vector<Slot> slots_;
  std::vector<UINT> resourceIds_;
  CSize iconSize_{16, 16};
  CToolTipCtrl* tip_ = nullptr;
  int pressed_ = -1, hot_ = -1;
  int tools_ = 0;  // tool ids 1..tools_ may be in the tooltip control
  bool syncing_ = false;
};
