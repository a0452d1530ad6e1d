// The label-print view's form and set-up.
#include "vexa_second_dialog.h"

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

namespace {

// Registers the label form as a dialog resource while the program's static objects are set up,
// then gives the view class that uses it. The view's constructor passes the id the form is
// registered under, so the two must change together. kForm points at kItems, and the registration
// is handed kForm's address, so all three are static and defined in that order.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"LABEL PRINT", IDC_LABEL_TITLE, 7, 7, 200, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_STATIC, u"Printer", 0, 7, 24, 50, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_COMBOBOX, u"", IDC_LABEL_PRINTER, 60, 22, 160, 80, CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL | WS_VISIBLE, 0},
    {WC_STATIC, u"Copies", 0, 7, 42, 50, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_EDIT, u"1", IDC_LABEL_COPIES, 60, 40, 40, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_STATIC, u"Label text", 0, 7, 60, 50, 10, SS_LEFT | WS_VISIBLE, 0},
    {WC_EDIT, u"", IDC_LABEL_TEXT, 60, 58, 220, 60, ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0},
};
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 400, 300, u"", nullptr, 0, kItems,
                                            sizeof kItems / sizeof kItems[0]};
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_VEXA_SECOND_DIALOG), &kForm,
                                                   sizeof kForm);

}  // namespace

IMPLEMENT_DYNCREATE(CVexaSecondDialog, CDbBaseFormView)

CVexaSecondDialog::CVexaSecondDialog() : CDbBaseFormView(IDD_VEXA_SECOND_DIALOG) {}
CVexaSecondDialog::~CVexaSecondDialog() = default;

void CVexaSecondDialog::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  // The base's update runs on every call, but what follows this check runs once per view, because
  // the flag is set straight after it.
  if (IsInitialized()) return;
  SetInitialized(TRUE);
}
