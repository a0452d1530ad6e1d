// The Modbus poll definition dialog.
#include "modbus_poll_dlg.h"

namespace siltra {

ModbusPollDefDlg::ModbusPollDefDlg(CWnd* parent) : CDialog(kModbusPollTemplate, parent) {}

ModbusPollDefDlg::~ModbusPollDefDlg() = default;

}  // namespace siltra
