// A small program that opens a dialog of the window layer on a desktop (or
// under Xvfb): every standard control, with its notifications shown in a list.
#include <string>

#include "platform/ui/app.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

// The ids run on from 100, so IDC_LOG is 103 and IDC_MENU is 107; these are the numbers that the
// log lines show.
enum : int { IDC_NAME = 100, IDC_CHECK, IDC_COMBO, IDC_LOG, IDC_SLIDER, IDC_PROGRESS, IDC_DATE, IDC_MENU, IDC_TAB };

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"&Name:", -1, 7, 9, 30, 8, WS_CHILD | WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_NAME, 40, 7, 100, 12, kChild | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, u"&Remember me", IDC_CHECK, 7, 24, 80, 10, kChild | BS_AUTOCHECKBOX, 0},
    {WC_COMBOBOX, u"", IDC_COMBO, 7, 38, 133, 80, kChild | CBS_DROPDOWNLIST, 0},
    {TRACKBAR_CLASS, u"", IDC_SLIDER, 7, 56, 133, 15, kChild, 0},
    {PROGRESS_CLASS, u"", IDC_PROGRESS, 7, 74, 133, 8, WS_CHILD | WS_VISIBLE, 0},
    {DATETIMEPICK_CLASS, u"", IDC_DATE, 7, 86, 133, 12, kChild, 0},
    {WC_TABCONTROL, u"", IDC_TAB, 7, 102, 133, 30, kChild, 0},
    {WC_BUTTON, u"&Menu...", IDC_MENU, 7, 138, 50, 14, kChild, 0},
    {WC_LISTBOX, u"", IDC_LOG, 150, 7, 140, 125, kChild | WS_BORDER | WS_VSCROLL, 0},
    {WC_BUTTON, u"OK", IDOK, 180, 138, 50, 14, kChild | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 240, 138, 50, 14, kChild, 0},
};
// The item count comes from std::size, so a row added to kItems needs no change here.
const DialogTemplate kDemo = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER, 0, 0, 0, 297, 158,
                              u"Korvath window layer", nullptr, 0, kItems, static_cast<UINT>(std::size(kItems))};

class DemoDialog : public CDialog {
 public:
  DemoDialog() : CDialog(&kDemo, nullptr) {}
  std::u16string name;

 protected:
  void Log(const std::u16string& line) {
    // The list box has to take its own copy of the text, because callers pass temporaries that end
    // with the statement.
    SendDlgItemMessage(IDC_LOG, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    const int n = static_cast<int>(SendDlgItemMessage(IDC_LOG, LB_GETCOUNT));
    // Scrolls so that the newest line stays in view: with 20 lines the top index becomes 12, and
    // with fewer than eight it stays at 0.
    SendDlgItemMessage(IDC_LOG, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, n - 8)));
  }
  static std::u16string Num(long v) {
    std::string s = std::to_string(v);
    // Widening char by char is enough because to_string yields only ASCII digits and a minus sign.
    return std::u16string(s.begin(), s.end());
  }
  BOOL OnInitDialog() override {
    for (const char16_t* s : {u"Seoul", u"Busan", u"Incheon"})
      SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // The cast is unchecked, so IDC_TAB must stay on a WC_TABCONTROL item of the template.
    CTabCtrl* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
    tab->InsertItem(0, u"First");
    tab->InsertItem(1, u"Second");
    // Starts the 100 ms tick that advances the progress bar in OnTimer, which ignores the timer
    // id.
    SetTimer(1, 100);
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_NAME, name); }
  void OnTimer(UINT_PTR) override {
    CProgressCtrl* p = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
    p->StepIt();
  }
  BOOL OnCommand(WPARAM w, LPARAM l) override {
    // The list's own notifications are left out, since logging them would add lines to the very
    // control that sent them.
    if (LOWORD(w) != IDC_LOG) Log(u"WM_COMMAND id " + Num(LOWORD(w)) + u" code " + Num(HIWORD(w)));
    if (LOWORD(w) == IDC_MENU && HIWORD(w) == BN_CLICKED) {
      CMenu menu;
      menu.CreatePopupMenu();
      menu.AppendMenu(MF_STRING, 1, u"&Information box");
      menu.AppendMenu(MF_STRING, 2, u"&Question box");
      RECT r{};
      GetDlgItem(IDC_MENU)->GetWindowRect(&r);
      // TPM_RETURNCMD hands the choice back as the result instead of sending WM_COMMAND, so items
      // 1 and 2 can't be taken for IDOK and IDCANCEL, which have the same values. A dismissed menu
      // gives 0 and matches neither test below.
      const UINT id = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, r.left, r.bottom, this));
      if (id == 1) MessageBox(u"The window layer runs.", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
      if (id == 2) {
        const int a = MessageBox(u"Do you like it?", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION);
        Log(a == IDYES ? u"answered Yes" : u"answered No");
      }
      return TRUE;
    }
    return CDialog::OnCommand(w, l);
  }
  BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override {
    // The code is unsigned, while the common notifications are negative numbers; the cast to int
    // prints NM_CLICK as -2 and not as 4294967294.
    Log(u"WM_NOTIFY id " + Num(static_cast<long>(w)) + u" code " + Num(static_cast<int>(reinterpret_cast<NMHDR*>(l)->code)));
    return CDialog::OnNotify(w, l, r);
  }
  void OnHScroll(UINT code, UINT, CWnd*) override {
    // Logging waits for the end of tracking, so a drag adds one line and not one for each step.
    if (code == TB_ENDTRACK) Log(u"slider at " + Num(static_cast<long>(SendDlgItemMessage(IDC_SLIDER, TBM_GETPOS))));
  }
};

}  // namespace

int main() {
  platform::ui::EnsureApplication();
  DemoDialog dlg;
  const INT_PTR r = dlg.DoModal();
  // Any result other than IDOK, a cancelled dialog included, gives exit code 1.
  return r == IDOK ? 0 : 1;
}
