// The editor's side of the colorize dialog: the tool window made hidden at the
// editor's start with this editor as owner, command 1033 that shows it, and the
// callback through which its live changes recolour the canvas.
#include "image_colorize_dlg.h"
#include "png9_editor_dlg.h"
#include "ximage_view.h"

namespace {
const CPng9EditorDlg::CommandRoute kColorizeRoute(1033, &CPng9EditorDlg::OnBnClickedImageColorize);
}  // namespace

void CPng9EditorDlg::CreateColorizeDialog() {
  auto* dlg = new CImageColorizeDlg(this, m_pRunSetting);
  dlg->SetCallbackPtr(this, &CPng9EditorDlg::callback_image_colorize_op);
  if (!dlg->Create(this)) {
    delete dlg;
    dlg = nullptr;
  }
  m_pColorizeDlg = dlg;
}

void CPng9EditorDlg::DestroyColorizeDialog() {
  if (!m_pColorizeDlg) return;
  if (m_pColorizeDlg->m_hWnd) m_pColorizeDlg->DestroyWindow();
  delete m_pColorizeDlg;
  m_pColorizeDlg = nullptr;
}

void CPng9EditorDlg::OnBnClickedImageColorize() {
  if (!m_pColorizeDlg || !m_pColorizeDlg->m_hWnd) return;
  m_pColorizeDlg->ShowWindow(SW_SHOW);
  m_pColorizeDlg->CenterWindow(this);
}

// Operations 1 and 2 recolour the canvas (after putting the current group's
// background back with `reload`); scope 0 answers the canvas's result, the
// other scopes save the backgrounds. Operation 9 restores the backups of
// `tag`. The dialog reports a result below 1 as a failure.
int CPng9EditorDlg::callback_image_colorize_op(CWnd* owner, int operation, int a, int b, int c, int reload,
                                               int scope, SYSTEMTIME* time, const TCHAR* tag, int* count,
                                               int* reserved) {
  auto* self = dynamic_cast<CPng9EditorDlg*>(owner);
  if (!self || !self->m_pImgView) return 0;
  if (operation == 9) return self->RestoreFilesWithTime(scope, time, tag, count, reserved);
  if (operation != 1 && operation != 2) return 0;
  if (reload == 1) self->ReloadImageWithBg(0);
  long result = 0;
  if (operation == 1)
    result = self->m_pImgView->Colorize(static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<float>(c) / 100.0f);
  else
    result = self->m_pImgView->ShiftRGB(a, b, c);
  if (scope == 0) return static_cast<int>(result);
  return self->SaveWithColorize(operation, a, b, c, scope, time, count, reserved);
}
