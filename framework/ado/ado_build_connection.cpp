// CADOTool::adoBuildConnection: a dialog of the installed ODBC drivers and
// data sources that builds a connection string.
//
// The user picks a data source (DSN=name) or a driver (Driver={name}) and
// fills in the parts that apply (database or file, server, port, user name,
// password); the string is rebuilt as they type and may be edited by hand.
// "Test Connection" connects with it and shows the outcome (passwords masked).
#include <vector>

#include "ado_database.h"
#include "platform/kits/ado/odbc_link.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/styles.h"
#include "platform/sys/module.h"
#include "platform/ui/window.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kList = kChild | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY;

const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"Data sources:", -1, 7, 7, 130, 9, kChild, 0},
    {WC_LISTBOX, u"", CADOTool::IDC_ADO_DSN_LIST, 7, 18, 130, 64, kList, 0},
    {WC_STATIC, u"Drivers:", -1, 145, 7, 130, 9, kChild, 0},
    {WC_LISTBOX, u"", CADOTool::IDC_ADO_DRIVER_LIST, 145, 18, 130, 64, kList, 0},
    {WC_STATIC, u"Database or file:", -1, 7, 90, 70, 9, kChild, 0},
    {WC_EDIT, u"", CADOTool::IDC_ADO_DATABASE, 80, 88, 195, 13, kEdit, 0},
    {WC_STATIC, u"Server:", -1, 7, 106, 70, 9, kChild, 0},
    {WC_EDIT, u"", CADOTool::IDC_ADO_SERVER, 80, 104, 120, 13, kEdit, 0},
    {WC_STATIC, u"Port:", -1, 207, 106, 20, 9, kChild, 0},
    {WC_EDIT, u"", CADOTool::IDC_ADO_PORT, 230, 104, 45, 13, kEdit | ES_NUMBER, 0},
    {WC_STATIC, u"User name:", -1, 7, 122, 70, 9, kChild, 0},
    {WC_EDIT, u"", CADOTool::IDC_ADO_USER, 80, 120, 195, 13, kEdit, 0},
    {WC_STATIC, u"Password:", -1, 7, 138, 70, 9, kChild, 0},
    {WC_EDIT, u"", CADOTool::IDC_ADO_PASSWORD, 80, 136, 195, 13, kEdit | ES_PASSWORD, 0},
    {WC_STATIC, u"Connection string:", -1, 7, 154, 268, 9, kChild, 0},
    {WC_EDIT, u"", CADOTool::IDC_ADO_CONNECTION, 7, 165, 268, 13, kEdit, 0},
    {WC_BUTTON, u"&Test Connection", CADOTool::IDC_ADO_TEST, 7, 184, 70, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_STATIC, u"", CADOTool::IDC_ADO_STATUS, 82, 186, 193, 20, kChild | SS_NOPREFIX, 0},
    {WC_BUTTON, u"OK", IDOK, 169, 210, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 225, 210, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER,
                                  0,
                                  0,
                                  0,
                                  282,
                                  231,
                                  u"Connection Properties",
                                  nullptr,
                                  0,
                                  kItems,
                                  sizeof kItems / sizeof kItems[0]};

struct Builder {
  CString result;
  bool updating = false;  // while the dialog writes the string itself
};

CString ItemText(HWND dlg, int id) {
  HWND control = GetDlgItem(dlg, id);
  int n = GetWindowTextLength(control);
  if (n <= 0) return CString();
  std::vector<TCHAR> buf(size_t(n) + 1, 0);
  GetWindowText(control, buf.data(), n + 1);
  return CString(buf.data());
}

CString ListSelection(HWND dlg, int id) {
  HWND list = GetDlgItem(dlg, id);
  LRESULT sel = SendMessage(list, LB_GETCURSEL, 0, 0);
  if (sel < 0) return CString();
  LRESULT n = SendMessage(list, LB_GETTEXTLEN, WPARAM(sel), 0);
  if (n < 0) return CString();
  std::vector<TCHAR> buf(size_t(n) + 1, 0);
  SendMessage(list, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(buf.data()));
  return CString(buf.data());
}

// A value as a connection string takes it (braced when it holds ';' or braces).
CString Value(const CString& v) {
  if (v.Find(u';') >= 0 || v.Find(u'{') >= 0 || v.Find(u'}') >= 0) return u"{" + v + u"}";
  return v;
}

CString BuildString(HWND dlg) {
  CString dsn = ListSelection(dlg, CADOTool::IDC_ADO_DSN_LIST);
  CString driver = ListSelection(dlg, CADOTool::IDC_ADO_DRIVER_LIST);
  CString s;
  if (!dsn.IsEmpty()) s = u"DSN=" + Value(dsn) + u";";
  else if (!driver.IsEmpty()) s = u"Driver={" + driver + u"};";
  else return CString();
  const struct {
    int id;
    const char16_t* key;
  } parts[] = {{CADOTool::IDC_ADO_SERVER, u"Server"},
               {CADOTool::IDC_ADO_PORT, u"Port"},
               {CADOTool::IDC_ADO_DATABASE, u"Database"},
               {CADOTool::IDC_ADO_USER, u"Uid"},
               {CADOTool::IDC_ADO_PASSWORD, u"Pwd"}};
  for (const auto& part : parts) {
    CString v = ItemText(dlg, part.id);
    v.Trim();
    if (!v.IsEmpty()) s += CString(part.key) + u"=" + Value(v) + u";";
  }
  return s;
}

void Rebuild(HWND dlg, Builder* b) {
  b->updating = true;
  SetDlgItemText(dlg, CADOTool::IDC_ADO_CONNECTION, BuildString(dlg).GetString());
  b->updating = false;
  SetDlgItemText(dlg, CADOTool::IDC_ADO_STATUS, u"");
}

void TestConnection(HWND dlg) {
  CString s = ItemText(dlg, CADOTool::IDC_ADO_CONNECTION);
  CString status;
  try {
    ado::OdbcLink link;
    link.Open(ado::MapConnectionString(s, CString(), CString()), 15);
    link.Close();
    status = u"Test connection succeeded.";
  } catch (const _com_error& e) {
    status = u"Test connection failed: " + ado::MaskPasswords(e.Description());
  }
  SetDlgItemText(dlg, CADOTool::IDC_ADO_STATUS, status.GetString());
}

INT_PTR BuilderProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtr(dlg, GWLP_USERDATA, lParam);
    HWND dsns = GetDlgItem(dlg, CADOTool::IDC_ADO_DSN_LIST);
    for (const auto& [name, driver] : ado::OdbcDataSources())
      SendMessage(dsns, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    HWND drivers = GetDlgItem(dlg, CADOTool::IDC_ADO_DRIVER_LIST);
    for (const CString& name : ado::InstalledOdbcDrivers())
      SendMessage(drivers, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto* b = reinterpret_cast<Builder*>(GetWindowLongPtr(dlg, GWLP_USERDATA));
  if (!b) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case CADOTool::IDC_ADO_DSN_LIST:
    case CADOTool::IDC_ADO_DRIVER_LIST:
      if (code == LBN_SELCHANGE) {
        // A data source and a driver exclude each other.
        int other = id == CADOTool::IDC_ADO_DSN_LIST ? CADOTool::IDC_ADO_DRIVER_LIST : CADOTool::IDC_ADO_DSN_LIST;
        SendMessage(GetDlgItem(dlg, other), LB_SETCURSEL, WPARAM(-1), 0);
        Rebuild(dlg, b);
      }
      return TRUE;
    case CADOTool::IDC_ADO_DATABASE:
    case CADOTool::IDC_ADO_SERVER:
    case CADOTool::IDC_ADO_PORT:
    case CADOTool::IDC_ADO_USER:
    case CADOTool::IDC_ADO_PASSWORD:
      if (code == EN_CHANGE && !b->updating) Rebuild(dlg, b);
      return TRUE;
    case CADOTool::IDC_ADO_TEST:
      TestConnection(dlg);
      return TRUE;
    case IDOK: {
      CString s = ItemText(dlg, CADOTool::IDC_ADO_CONNECTION);
      s.Trim();
      if (s.IsEmpty()) {
        SetDlgItemText(dlg, CADOTool::IDC_ADO_STATUS, u"Choose a data source or a driver first.");
        return TRUE;
      }
      b->result = s;
      EndDialog(dlg, IDOK);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool CADOTool::adoBuildConnection(CString& strConnection) {
  // COM stays initialised for the thread, as the data-link component left it.
  CoInitialize(nullptr);
  Builder builder;
  INT_PTR r = DialogBoxIndirectParam(GetModuleHandle(nullptr), &kTemplate, GetActiveWindow(), BuilderProc,
                                     reinterpret_cast<LPARAM>(&builder));
  if (r != IDOK) return false;
  strConnection = builder.result;
  return true;
}
