#pragma once
// CVexaSecondDialog: the label-print view (form 3008) that the sample plug-ins
// carry as their second module. Until the lottery plug-in's label printing
// exists, the view is its form with the job fields and no printing behaviour.
#include "base_views.h"

#define IDD_VEXA_SECOND_DIALOG 3008
#define IDC_LABEL_TITLE 3101
#define IDC_LABEL_PRINTER 3102
#define IDC_LABEL_COPIES 3103
#define IDC_LABEL_TEXT 3104

class CVexaSecondDialog : public CDbBaseFormView {
  DECLARE_DYNCREATE(CVexaSecondDialog)

 public:
  CVexaSecondDialog();
  ~CVexaSecondDialog() override;
  UINT GetCurDlgTemplateId() override { return IDD_VEXA_SECOND_DIALOG; }
  void OnInitialUpdate() override;
};
