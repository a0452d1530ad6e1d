// The editor's canvas (its tracker callback is with the control list's events): the zoom combo and the
// 1:1 switch, the document loads into it (picture and layout workbook), the
// arrow-key moves, the clipboard paste and the nine-patch switch (822).
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "png9_editor_dlg.h"
#include "ruler_wnd.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;

const D::CommandRoute kCanvasRoutes[] = {
    {IDC_PNG9_TB_ZOOM, &D::OnCbnSelchangeZoomCombo},
    {1162, &D::OnBnClickedZoom1x1},
    {822, &D::OnBnClickedEnable9PNG},
};
const D::UpdateRoute kCanvasUpdates[] = {
    {822, &D::OnUpdateEnable9PNG},
};

// ".9." before the extension of the file name.
bool HasNinePatchName(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  const std::u16string name = sep == std::u16string::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind(u'.');
  return dot != std::u16string::npos && dot >= 2 && name[dot - 1] == u'9' && name[dot - 2] == u'.';
}

void SelectItemData(CXTPControlComboBox* combo, DWORD_PTR value) {
  if (!combo) return;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemData(i) == value) {
      combo->SetCurSel(i);
      return;
    }
}

}  // namespace

// ---- zoom

void CPng9EditorDlg::RefreshZoomScale(double zoom, BOOL store) {
  if (store) m_nZoomFactor = static_cast<int>(zoom * 100.0 + 1e-9);
  if (!m_pCbZoom) return;
  TCHAR text[16];
  FormatT(text, 16, u"%d", m_nZoomFactor);
  m_pCbZoom->SetEditText(text);
}

void CPng9EditorDlg::SetZoomFactor(double zoom, BOOL redraw) {
  if (m_pImgView) m_pImgView->SetZoomFactor(zoom, redraw);
  for (CRulerWnd* ruler : {m_pHRuler.get(), m_pVRuler.get()})
    if (ruler && ruler->m_hWnd) ruler->SetZoom(zoom, redraw);
}

// 725: a whole percentage from 10 to 1000 (the chosen item, else the typed text).
void CPng9EditorDlg::OnCbnSelchangeZoomCombo() {
  if (!m_pCbZoom) return;
  CString text = m_pCbZoom->GetCurSel() >= 0 ? m_pCbZoom->GetLBText(m_pCbZoom->GetCurSel()) : m_pCbZoom->GetEditText();
  const int percent = ttoi(text.GetString());
  if (percent < 10 || percent > 1000) return;
  m_nZoomFactor = percent;
  SetZoomFactor(percent / 100.0, TRUE);
}

// 1162 "1:1 비율": control images at their own size.
void CPng9EditorDlg::OnBnClickedZoom1x1() {
  m_bZoom1x1 = ::SendMessage(::GetDlgItem(m_hWnd, 1162), BM_GETCHECK, 0, 0) == BST_CHECKED ? TRUE : FALSE;
  if (m_pImgView) m_pImgView->SetDrawRatioMode(m_bZoom1x1 ? 1 : 0, TRUE);
}

// ---- documents into the canvas

int CPng9EditorDlg::LoadImageIntoCanvas(const TCHAR* path) {
  if (!m_pImgView || !path || !path[0]) return 0;
  m_bNinePatchOn = HasNinePatchName(path) ? TRUE : FALSE;
  const BOOL bgToTop = ::SendMessage(::GetDlgItem(m_hWnd, 551), BM_GETCHECK, 0, 0) == BST_CHECKED ? TRUE : FALSE;
  if (m_nZoomFactor >= 10 && m_nZoomFactor <= 1000) SetZoomFactor(m_nZoomFactor / 100.0, FALSE);
  // The canvas frees every control of the model with the old picture: the rows naming them go first.
  ForgetModelBeforeLoad();
  if (!m_pImgView->LoadFile(path, CxImage::TypeFromName(path), bgToTop, m_bNinePatchOn, TRUE)) return 0;
  m_bBgFromClipboard = FALSE;
  SelectItemData(m_pCbHAlign, m_pImgView->GetNinePatchFlag(0));
  SelectItemData(m_pCbVAlign, m_pImgView->GetNinePatchFlag(1));
  return 1;
}

int CPng9EditorDlg::ImportWorkbookIntoCanvas(const TCHAR* path, const TCHAR* sheet, int flag) {
  if (!m_pImgView || !path) return 0;
  // The workbook into the canvas and its controls into the control list (layout documents).
  int mode = 0;
  const int count = ImportUIDataFromExcel(path, sheet, nullptr, &mode, flag ? TRUE : FALSE, TRUE);
  ui_res_info_list_pkg_s* pkg = m_pImgView->GetCurPkg();
  // In sheet-load mode 3 the group named like the sheet (the package's when none was given) is the current one.
  const TCHAR* sheetName = sheet && sheet[0] ? sheet : (pkg ? pkg->sheet_name : nullptr);
  if (ui_res_group_info_s* bySheet = GetResGroupBySheetName(pkg, sheetName)) m_pCurGroup = bySheet;
  if (!m_pCurGroup) m_pCurGroup = m_pImgView->GetCurGroupObj();
  if (m_pCurGroup) m_pImgView->SetCurGroupObj(m_pCurGroup);
  if (m_pCurGroup && m_pCurGroup->bg_ctrl && m_pCurGroup->bg_ctrl->image_path) {
    ui_res_info_s* bg = m_pCurGroup->bg_ctrl;
    const TCHAR* dir = pkg && pkg->layout_dir && pkg->layout_dir[0] ? pkg->layout_dir : m_pImgView->BaseDir();
    m_pImgView->ReplaceBgImage(m_pCurGroup, bg, nullptr, dir, pkg ? pkg->pkg_num : 0, bg->image_path,
                               m_pImgView->GetStateLetter() ? m_pImgView->GetStateLetter() : u'n', TRUE, FALSE, 0, 0);
    SetZoomFactor(m_nZoomFactor / 100.0, TRUE);
  } else {
    m_pImgView->Invalidate(FALSE);
  }
  return count;
}

// ---- keys and clipboard

void CPng9EditorDlg::MoveCanvasTracker(int dx, int dy, BOOL ctrl, BOOL shift) {
  if (m_pImgView) m_pImgView->MoveTracker(dx, dy, ctrl, shift, nullptr, TRUE);
}

void CPng9EditorDlg::PasteClipboardImage() { LoadFromClipboard(m_bNinePatchOn, 0); }

int CPng9EditorDlg::LoadFromClipboard(BOOL ninePatch, int unused) {
  m_bBgFromClipboard = TRUE;
  return m_pImgView ? m_pImgView->LoadFromClipboard(ninePatch, unused) : 0;
}

// ---- the nine-patch switch

void CPng9EditorDlg::OnBnClickedEnable9PNG() { m_bNinePatchOn = m_bNinePatchOn ? FALSE : TRUE; }

void CPng9EditorDlg::OnUpdateEnable9PNG(CCmdUI* ui) {
  if (ui) ui->SetCheck(m_bNinePatchOn ? 1 : 0);
}
