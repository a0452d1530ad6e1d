#pragma once
// The toolkit's popups over report cells: a date picker that runs modal and a
// colour popup that stays open until the user picks or leaves it. Qt-free.
#include <functional>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"

struct ReportColorPopupImpl;
class CWnd;

// The colour popup's selection message: wParam the picked colour.
#ifndef CPN_XTP_SELENDOK
#define CPN_XTP_SELENDOK 0x272C
#endif

// A month calendar in a popup frame: one day selected at a time.
class PLATFORM_API CXTPDatePickerControl {
 public:
  // The size of one month (without the frame).
  static SIZE GetMinReqRect();
  // Shows the picker with its top-left at `topLeft` (screen coordinates),
  // `date` selected and scrolled into view, and waits: a click on a day or
  // Enter picks it (result 1, `date` becomes that day at 00:00), Escape or a
  // click outside cancels (0). `firstDayOfWeek` 1 = Sunday ... 7 = Saturday.
  static int RunPopup(POINT topLeft, SIZE size, COleDateTime& date, int firstDayOfWeek = 1);
};

// A grid of colours with the current one marked; the pick is reported
// through the callback (on the UI thread), then the popup closes. Closing
// without a pick reports nothing.
class PLATFORM_API CXTPColorPopup {
 public:
  CXTPColorPopup();
  virtual ~CXTPColorPopup();
  CXTPColorPopup(const CXTPColorPopup&) = delete;
  CXTPColorPopup& operator=(const CXTPColorPopup&) = delete;

  void SetTheme(int theme) { m_nTheme = theme; }
  int GetTheme() const { return m_nTheme; }
  // Opens under `screenRect` with the toolkit's popup style flags (stored;
  // the kit draws its one look), the current and default colours, and the
  // window that parents and owns it (its top-level window is the popup's
  // transient parent). A pick goes to the listeners; FALSE when it cannot open.
  BOOL Create(const RECT& screenRect, CWnd* parent, DWORD style, COLORREF current, COLORREF defaultColor);
  DWORD GetPopupStyle() const { return m_dwStyle; }
  COLORREF GetCurrentColor() const { return m_clrCurrent; }
  COLORREF GetDefaultColor() const { return m_clrDefault; }
  CWnd* GetParentWnd() const { return m_pParent; }
  // A window that gets CPN_XTP_SELENDOK (wParam the colour) on a pick.
  void AddListener(HWND listener);
  // The popup's own handler (OnSelEndOK) hears the pick too.
  void ListenToSelf(BOOL on = TRUE) { m_bSelfListener = on; }
  // The popup takes the keyboard focus.
  void SetFocus();
  // A pick, when listening to itself.
  virtual LRESULT OnSelEndOK(WPARAM color, LPARAM lParam);
  // Opens under (or over) the screen rectangle; FALSE when it cannot.
  BOOL ShowPopup(const RECT& screenRect, COLORREF current, COLORREF defaultColor, DWORD styleFlags,
                 std::function<void(COLORREF)> onPick);
  BOOL IsOpen() const;
  void Close();
  // The colours offered, in grid order.
  static const COLORREF* Palette(int* count);
  // Picks as a click on that colour would (tests, keyboard).
  void Pick(COLORREF color);

 private:
  void Deliver(COLORREF color);
  ReportColorPopupImpl* m_pImpl;
  int m_nTheme = 0;
  DWORD m_dwStyle = 0;
  COLORREF m_clrCurrent = 0;
  COLORREF m_clrDefault = 0;
  CWnd* m_pParent = nullptr;
  std::vector<HWND> m_listeners;
  BOOL m_bSelfListener = FALSE;
};


namespace platform::report {
// A multi-line text popup at `topLeft` (screen) of `size`, with its own modal
// loop: Escape cancels (result 2), Enter inserts a line break, leaving it
// (the focus goes elsewhere or a click outside) ends it (result 1). `text` is
// in and out; it is written back only for result 1. With `confirmButton`
// a "확인" button at the bottom right ends it too (result 1).
PLATFORM_API int RunTextPopup(POINT topLeft, SIZE size, CString& text, bool readOnly, bool confirmButton = false);
}  // namespace platform::report
