#pragma once
// CStockHiddenDlg: the base of the view's hidden dialogs.
#include <string>

#include "platform/ui/dialog.h"

// Templates of the view's dialogs.
#define IDD_STOCK_CAFE_DLG 1254
#define IDD_STOCK_HEURISTIC_DLG 3169
#define IDD_STOCK_CFG_DLG 3170
#define IDD_STOCK_BUY_DLG 3168
#define IDD_STOCK_CHART_DLG 3166
#define IDD_STOCK_EQ_ANALYZE_DLG 3166
#define IDD_STOCK_ACCOUNT_INFO_DLG 1284
#define IDD_STOCK_AUTO_BUY_CFG_DLG 1283

// A dialog of the view made from a small template of its id: a popup with a
// caption, created hidden; Close hides it.
class CStockHiddenDlg : public CDialog {
 public:
  // Dialog units of the small template.
  static constexpr short kWidth = 240, kHeight = 160;
  CStockHiddenDlg(UINT templateId, LPCTSTR caption);
  ~CStockHiddenDlg() override;
  // Creates the dialog hidden, owned by `parent`.
  virtual BOOL CreateHidden(CWnd* parent);
  // Shows or hides it.
  virtual void Show(BOOL show);
  virtual BOOL IsShown() const;
  UINT TemplateId() const { return m_nTemplateId; }

 protected:
  void OnOK() override { Show(FALSE); }
  void OnCancel() override { Show(FALSE); }

 private:
  UINT m_nTemplateId;
  std::u16string m_strCaption;
  platform::ui::DialogTemplate m_template{};
};
