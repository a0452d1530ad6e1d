// The view's hidden dialogs: one small template each, made hidden.
#include "stock_dialogs.h"

#include "platform/ui/styles.h"

CStockHiddenDlg::CStockHiddenDlg(UINT templateId, LPCTSTR caption)
    : m_nTemplateId(templateId), m_strCaption(caption ? caption : u"") {
  m_template = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                0,
                0,
                0,
                kWidth,
                kHeight,
                m_strCaption.c_str(),
                u"Arial",
                9,
                nullptr,
                0};
  m_nIDTemplate = templateId;
}

CStockHiddenDlg::~CStockHiddenDlg() {
  if (m_hWnd) DestroyWindow();
}

BOOL CStockHiddenDlg::CreateHidden(CWnd* parent) {
  if (m_hWnd) return TRUE;
  return CreateIndirect(&m_template, parent) && m_hWnd;
}

void CStockHiddenDlg::Show(BOOL show) {
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CStockHiddenDlg::IsShown() const { return m_hWnd && IsWindowVisible(); }
