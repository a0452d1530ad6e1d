// The control list's events (reports 930 and 785): selection, edited cells,
// check boxes, in-cell buttons, dropped rows, the right-click menu, row moves,
// and the canvas's tracker callback that feeds positions back into the rows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "my_report_ctrl.h"
#include "param_edit_dlg.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "file_checks.h"
#include "msg_input_box.h"
#include "png9_editor_dlg.h"
#include "image_rotate_dlg.h"
#include "rel_path.h"
#include "report_popups.h"
#include "report_record_ops.h"
#include "str_geometry.h"
#include "str_path.h"
#include "ui_ctl_def_record.h"
#include "ui_image_work.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

using platform::StrFormatT;

namespace {

using D = CPng9EditorDlg;

// A null record and a record of another class both come out as null, so each handler needs one
// test after the call.
CxUICtlDefRecord* AsRow(CXTPReportRecord* record) { return dynamic_cast<CxUICtlDefRecord*>(record); }

// Takes blanks, tabs and line ends off both sides and keeps those inside: "  my id \r\n" becomes
// "my id". A text of blanks alone becomes empty, which the callers treat as no entry.
std::u16string Trim(const CString& text) {
  std::u16string s = text.GetString();
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

// The old string is freed before the new one is copied, so the text passed in must not point into
// the field itself. A null text is stored as an empty string.
void ReplaceText(TCHAR*& field, const TCHAR* text) {
  free(field);
  field = tcsdup(text ? text : u"");
}

// The text of a cell: a text cell's value, else what the cell shows (points, sizes, rectangles).
CString CellText(CxUICtlDefRecord* row, int col) {
  CXTPReportRecordItem* item = row->GetItem(col);
  if (!item) return CString();
  if (dynamic_cast<CXTPReportRecordItemText*>(item)) return row->GetTextValue(col);
  return item->GetCaption(nullptr);
}

// The file name without its extension ('\\' and '/' both separate folders).
std::u16string FileTitle(const TCHAR* path) {
  // "res/main.bg.png" gives "main.bg": the folder ends at the last separator and the extension
  // starts at the last dot. The dot is searched in the name alone, so a dot in a folder name
  // doesn't cut the path short.
  const std::u16string p = path ? path : u"";
  const size_t sep = p.find_last_of(u"\\/");
  const std::u16string name = sep == std::u16string::npos ? p : p.substr(sep + 1);
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// Means type 1 alone, the kind that the in-cell buttons measure as a whole picture. Use
// IsBackgroundKind where type 2 has to count as well.
bool IsBg(const ui_res_info_s* c) { return c && c->ctrl_type == 1; }
// Types 1 and 2 are the backgrounds of a group: the tracker never resizes them.
bool IsBackgroundKind(const ui_res_info_s* c) { return c && (c->ctrl_type == 1 || c->ctrl_type == 2); }

// The variable-name pattern of an ID typed into column 7.
const char16_t* VarFormatForId(int type, BOOL suffix) {
  // The result is a format with one %s for the ID. With suffixes on, the ID "start" on a control
  // of type 12 becomes "m_start_btn". With them off it is "m_start" for every type.
  if (!suffix) return u"m_%s";
  switch (type) {
    case 1: return u"m_%s_bg_img";
    case 7: return u"m_%s_text";
    case 10: return u"m_%s_img";
    case 12: return u"m_%s_btn";
    case 14: case 15: return u"m_%s_edit";
    default: return u"m_%s_ctrl";
  }
}

// The variable-name pattern of an ID made from a file name.
const char16_t* VarFormatForFile(int type, BOOL suffix) {
  // Not the same table as the one for typed IDs: types 8 and 13 get "_text" and "_btn" here but
  // "_ctrl" there, while type 15 gets "_ctrl" here and "_edit" there. A change to one doesn't
  // carry over to the other.
  if (!suffix) return u"m_%s";
  switch (type) {
    case 1: return u"m_%s_bg_img";
    case 7: case 8: return u"m_%s_text";
    case 10: return u"m_%s_img";
    case 12: case 13: return u"m_%s_btn";
    case 14: return u"m_%s_edit";
    default: return u"m_%s_ctrl";
  }
}

// Turns edges into position and size: 10, 20, 110, 60 gives 10, 20 and 100x40. The size_orig and
// pos_orig pair is set to the same values, so the new rectangle also becomes the control's
// original one.
void SetCtrlRect(ui_res_info_s* c, const RECT& r) {
  c->pos = POINT{r.left, r.top};
  c->size = SIZE{r.right - r.left, std::abs(r.bottom - r.top)};
  c->size_orig = c->size;
  c->pos_orig = c->pos;
}

// Both differences are signed. A reversed rectangle gives a negative number, which the tests for
// at least 1 in the button handler then turn away.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// Selects by item data, not by position. When no entry carries the value, the selection stays as
// it was.
void SelectComboByData(HWND dlg, int id, DWORD_PTR value) {
  HWND combo = dlg ? ::GetDlgItem(dlg, id) : nullptr;
  if (!combo) return;
  const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i)
    if (static_cast<DWORD_PTR>(::SendMessage(combo, CB_GETITEMDATA, i, 0)) == value) {
      ::SendMessage(combo, CB_SETCURSEL, i, 0);
      return;
    }
}

// A null dialog or a check box that doesn't exist is passed over, so the selection handler can
// call it without tests.
void SetCheck(HWND dlg, int id, BOOL on) {
  if (HWND w = dlg ? ::GetDlgItem(dlg, id) : nullptr)
    ::SendMessage(w, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Info(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}
int Error(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
bool Ask(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A format text whose single %s takes a path, so it has to go through StrFormatT with exactly one
// string.
const char16_t kNoImages[] =
    u"None images generated.\n\nPlese check file *_ui_ctrls_n/p/f/d.png\n> e.g %s\n\nPlease check UI-Ctrls PNG file.";

// Each notification is listed twice, once for each report, with the same id as first and last. The
// handlers tell the reports apart by idFrom, and the value, check and button handlers return at
// once for anything but the design report.
const D::NotifyRoute kReportRoutes[] = {
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(XTP_NM_REPORT_SELCHANGED), &D::_OnReportSelChanged},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(XTP_NM_REPORT_SELCHANGED),
     &D::_OnReportSelChanged},
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(XTP_NM_REPORT_VALUECHANGED),
     &D::_OnReportValueChanged},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(XTP_NM_REPORT_VALUECHANGED),
     &D::_OnReportValueChanged},
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(XTP_NM_REPORT_CHECKED), &D::_OnReportValueChecked},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(XTP_NM_REPORT_CHECKED),
     &D::_OnReportValueChecked},
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(XTP_NM_REPORT_ITEMBUTTONCLICK),
     &D::_OnReportButtonClick},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(XTP_NM_REPORT_ITEMBUTTONCLICK),
     &D::_OnReportButtonClick},
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(XTP_NM_REPORT_INPLACEBUTTONDOWN),
     &D::_OnReportInPlaceButtonClick},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(XTP_NM_REPORT_INPLACEBUTTONDOWN),
     &D::_OnReportInPlaceButtonClick},
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(XTP_NM_REPORT_RECORDS_DROPPED),
     &D::_OnReportRecordDrop},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(XTP_NM_REPORT_RECORDS_DROPPED),
     &D::_OnReportRecordDrop},
    {IDC_PNG9_DESIGN_RPT, IDC_PNG9_DESIGN_RPT, static_cast<int>(NM_RCLICK), &D::_OnReportItemRClick},
    {IDC_PNG9_PRINT_DATA_RPT, IDC_PNG9_PRINT_DATA_RPT, static_cast<int>(NM_RCLICK), &D::_OnReportItemRClick},
};

}  // namespace

// Built on the first call and returned by reference, so all callers share one table and a step
// replaced in it takes effect everywhere. A step may be null: each use in this dialog's handlers
// tests the pointer first.
D::ReportImageSteps& D::ImageSteps() {
  static ReportImageSteps steps = DefaultImageSteps();
  return steps;
}

// ---- lookups

ui_res_info_s* D::GetRowCtrl(CxUICtlDefRecord* row) const {
  // Finds the control through the row's package, scene, group and number cells, searching the
  // layout as it is now. It doesn't start from the row's own pointer, because that control may
  // have been freed since.
  if (!row || !m_pImgView) return nullptr;
  const int pkg = row->GetPkgIdx();
  const int scene = static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE));
  const int group = row->GetGroupIdx();
  ui_res_group_info_s* g = m_pImgView->GetGroupObj(pkg, scene, group);
  if (!g) return nullptr;
  const int num = static_cast<int>(row->GetNumberValue(UICTL_COL_NO));
  if (ui_res_info_s* c = CxUILayoutModel::FindUICtrlById(g->ctrls, num)) return c;
  // The background can be held apart from the group's list, so a number that isn't found there is
  // compared with it as well.
  if (g->bg_ctrl && g->bg_ctrl->ctrl_num == num) return g->bg_ctrl;
  // A row whose number cell does not match still names its control: only a
  // control that is in the group's list now is taken (never a freed one).
  if (ui_res_info_s* linked = row->GetCtrl(); linked && g->ctrls &&
      std::find(g->ctrls->begin(), g->ctrls->end(), linked) != g->ctrls->end())
    return linked;
  return nullptr;
}

// The division is between integers: 96 dpi gives 1, 144 gives 2, and 192 also gives 2. Anything
// below 72 would give 0, so the result is held at 1 or more, since callers divide by it. If there
// is no screen device context, 96 is assumed.
int D::GetPointsFactor() const {
  int dpi = 96;
  if (HDC dc = ::GetDC(nullptr)) {
    dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::ReleaseDC(nullptr, dc);
  }
  return std::max(1, dpi / 72);
}

// ---- the group background on the canvas

int D::ShowGroupBackground(ui_res_group_info_s* group) {
  // Puts the group's background on the canvas: its picture if there is a background control, else
  // a plain area if the group has a usable size. It returns what ReplaceBgImage gives, or 0 when
  // there is nothing to show.
  if (!m_pImgView || !group) return 0;
  ui_res_info_list_pkg_s* pkg = m_pCurPkg ? m_pCurPkg : m_pImgView->GetCurPkg();
  const int pkgNum = pkg ? pkg->pkg_num : 0;
  // A package without a layout folder falls back to the canvas's base folder. The resource folder
  // is then resolved against whichever was taken.
  const TCHAR* layoutDir = pkg && pkg->layout_dir && pkg->layout_dir[0] ? pkg->layout_dir : m_pImgView->BaseDir();
  const TCHAR* resDir = m_pImgView->GetUIPkgResDir(pkgNum);
  TCHAR imageDir[260] = {};
  Rel2Abs(resDir ? resDir : u"", imageDir, layoutDir, TRUE, nullptr);
  // If the resource folder could not be resolved to anything, pictures are looked for in the
  // layout folder itself.
  if (!imageDir[0] && layoutDir) tcsncpy(imageDir, layoutDir, 259);
  // A canvas with no state chosen shows the normal picture, "n".
  const TCHAR state = m_pImgView->GetStateLetter() ? m_pImgView->GetStateLetter() : u'n';
  // The resolved path is split after its last separator, and the folder keeps that separator:
  // "C:/ui/res/bg.png" gives "C:/ui/res/" and "bg.png". Both parts are kept in members of the
  // dialog, cut to 259 characters and terminated by hand, since tcsncpy leaves a full buffer open.
  if (ui_res_info_s* bg = group->bg_ctrl) {
    TCHAR full[260] = {};
    Rel2Abs(bg->image_path ? bg->image_path : u"", full, imageDir, FALSE, nullptr);
    std::u16string path = full;
    const size_t sep = path.find_last_of(u"\\/");
    const std::u16string folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
    const std::u16string file = sep == std::u16string::npos ? path : path.substr(sep + 1);
    tcsncpy(m_szBgImageDir, folder.c_str(), 259);
    m_szBgImageDir[259] = 0;
    tcsncpy(m_szBgImageFile, file.c_str(), 259);
    m_szBgImageFile[259] = 0;
    return m_pImgView->ReplaceBgImage(group, bg, group->name_lower, m_szBgImageDir, pkgNum, m_szBgImageFile, state,
                                      TRUE, TRUE, 0, 0);
  }
  // No control and an empty file name tell ReplaceBgImage that there is no picture, so the group's
  // width and height are passed instead of zeros. Groups of 4 pixels or less either way are
  // skipped.
  if (group->rect[2] > 4 && group->rect[3] > 4) {
    tcsncpy(m_szBgImageDir, imageDir, 259);
    m_szBgImageFile[0] = 0;
    return m_pImgView->ReplaceBgImage(group, nullptr, group->name_lower, m_szBgImageDir, pkgNum, m_szBgImageFile,
                                      state, TRUE, TRUE, group->rect[2], group->rect[3]);
  }
  return 0;
}

// ---- selection

void D::_OnReportSelChanged(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 1;
  // Cleared before any test, so an empty selection, or a selection in the print-data report,
  // leaves no current row behind for commands to act on.
  m_pFocusedRecord = nullptr;
  if (!hdr) return;
  CMyReportCtrl* report = hdr->idFrom == IDC_PNG9_DESIGN_RPT ? m_pDesignReport.get()
                          : hdr->idFrom == IDC_PNG9_PRINT_DATA_RPT ? m_pPrintDataReport.get()
                                                                   : nullptr;
  if (!report || report->GetSelectedRows()->GetCount() == 0) return;
  // Raised while the boxes are filled by code and put back to its former value at the end. There
  // is no return in between, and one added there would leave the guard up.
  const BOOL guard = m_bRefreshGuard;
  m_bRefreshGuard = TRUE;
  if (hdr->idFrom == IDC_PNG9_DESIGN_RPT && m_pImgView) {
    // With several rows selected, the first one decides what the canvas and the boxes show.
    CXTPReportRow* first = report->GetSelectedRows()->GetAt(0);
    CxUICtlDefRecord* row = first ? AsRow(first->GetRecord()) : nullptr;
    if (row) {
      m_pFocusedRecord = row;
      const int pkgNum = row->GetPkgIdx();
      const int sceneNum = static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE));
      // An unknown package leaves m_pCurPkg as it was, but the scene and the group below are
      // replaced even by null. From here on the current group belongs to the selected row, and the
      // position buttons work on it.
      if (ui_res_info_list_pkg_s* pkg = m_pImgView->GetUIPkgObj(pkgNum)) m_pCurPkg = pkg;
      m_pCurScene = m_pImgView->GetSceneObj(pkgNum, sceneNum);
      m_pCurGroup = m_pImgView->GetGroupObj(pkgNum, sceneNum, row->GetGroupIdx(), TRUE);
      ui_res_info_s* ctrl = GetRowCtrl(row);
      RECT pos{}, optimized{};
      // For a background row both rectangles stay empty, so the tracker and the optimized frame
      // are given nothing to outline.
      if (row->GetOptionsValue(UICTL_COL_TYPE) != 1) {
        row->GetPositionByRect(UICTL_COL_POS, &pos);
        row->GetPositionByRect(UICTL_COL_OPTIMIZED, &optimized);
      }
      // The cell holds a percentage and the canvas takes a factor, so 150 becomes 1.5.
      m_pImgView->SetScale(row->GetNumberValue(UICTL_COL_SCALE) / 100.0, FALSE);
      const CString title = row->GetTextValue(UICTL_COL_TITLE);
      m_pImgView->SetTrackerPos(ctrl, title.GetString(), pos, FALSE);
      m_pImgView->SetOptimizedRect(&optimized, TRUE);
      // Writes one of the dialog's 50-character buffers, found by the id of its box. A null text
      // empties it, a long one is cut to 49 characters, and an unknown id is ignored.
      auto field = [this](int id, const TCHAR* text) {
        if (TCHAR* buf = const_cast<TCHAR*>(GetReportFieldText(id))) {
          buf[0] = 0;
          if (text) tcsncpy(buf, text, 49);
          buf[49] = 0;
        }
      };
      field(1054, m_pCurScene ? m_pCurScene->name : nullptr);
      if (ui_res_group_info_s* g = m_pCurGroup) {
        // The same size test as in ShowGroupBackground: a group with neither a control nor more
        // than 4 pixels each way has no background to draw.
        if (g->bg_ctrl || (g->rect[2] > 4 && g->rect[3] > 4)) ShowGroupBackground(g);
        field(1058, g->name);
        field(1186, g->cell_text_2);
        field(1191, g->cell_text_4);
        field(1188, g->cell_text_3);
        field(1141, g->cell_text_1);
        SelectComboByData(m_hWnd, 1155, g->cell_num_1);
        SelectComboByData(m_hWnd, 1156, g->cell_num_2);
        SelectComboByData(m_hWnd, 1157, static_cast<DWORD_PTR>(g->cell_num_3));
        SelectComboByData(m_hWnd, 1158, static_cast<DWORD_PTR>(g->cell_num_4));
        SetCheck(m_hWnd, 1057, g->is_start_group);
        SetCheck(m_hWnd, 1133, g->is_sub_widget);
      } else {
        // Without a group, the four lists go back to their entry with the value 0 and the two
        // boxes are cleared, so the settings of the group shown before don't seem to belong to
        // this row.
        for (int id : {1155, 1156, 1157, 1158}) SelectComboByData(m_hWnd, id, 0);
        SetCheck(m_hWnd, 1057, FALSE);
        SetCheck(m_hWnd, 1133, FALSE);
      }
      // The package's base class is a fallback: it is taken when the buffer is empty, so a text
      // already there stays.
      TCHAR* base = const_cast<TCHAR*>(GetReportFieldText(1139));
      if (base && !base[0] && m_pCurPkg && m_pCurPkg->base_class) {
        tcsncpy(base, m_pCurPkg->base_class, 49);
        base[49] = 0;
      }
      // Comes after all the buffers are set, because it copies them to the boxes in one go.
      ShowReportFields();
    }
  }
  m_bRefreshGuard = guard;
}

// ---- edited cells

void D::_OnReportValueChanged(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  // The header is the first part of this structure, so both pointers are the same address and
  // testing nm also covers the reads of hdr after it.
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || hdr->idFrom != IDC_PNG9_DESIGN_RPT || !nm->pRow || !nm->pColumn || !m_pDesignReport) return;
  CxUICtlDefRecord* row = AsRow(nm->pRow->GetRecord());
  if (!row) return;
  // This is the cell's place in the record, which stays the same when the user moves columns
  // around. The UICTL_COL constants refer to it.
  const int col = nm->pColumn->GetItemIndex();
  // May be null for a row whose control isn't found. Scaling copes with that, and the edits below
  // that need a control are then skipped.
  ui_res_info_s* c = GetRowCtrl(row);
  m_bModified = TRUE;
  // The text pointer taken from it is used all through the switch, so this string has to live
  // until the handler ends.
  const CString cell = CellText(row, col);
  const TCHAR* text = cell.GetString();
  auto redraw = [this] {
    if (m_pImgView && m_pImgView->m_hWnd) m_pImgView->Invalidate(FALSE);
  };

  if (col == UICTL_COL_SCALE) {
    // The scale applies to the rectangle even when the row has no control.
    const double s = row->GetNumberValue(UICTL_COL_SCALE) / 100.0;
    // The original rectangle is scaled and then moved by the present position. An original of 0,
    // 0, 100, 40 at the position 30, 50 with a scale of 150 gives the edges 30, 50, 180, 110.
    // Scales outside 10 to 500 percent, or a cell that can't be read, leave the position alone.
    RECT org{}, pos{};
    if (s >= 0.1 && s <= 5.0 && row->GetOrgPositionByRect(&org) && row->GetPositionByRect(UICTL_COL_POS, &pos)) {
      const RECT r{static_cast<int>(org.left * s) + pos.left, static_cast<int>(org.top * s) + pos.top,
                   static_cast<int>(org.right * s) + pos.left, static_cast<int>(org.bottom * s) + pos.top};
      row->SetPosition(UICTL_COL_POS, r);
      if (m_pImgView) {
        m_pImgView->SetScale(s, FALSE);
        m_pImgView->SetTrackerPos(c, row->GetTextValue(UICTL_COL_TITLE).GetString(), r, TRUE);
      }
      if (c) SetCtrlRect(c, r);
    }
  } else if (c) {
    // The row already holds the new value, and each case copies it into the control. Some also
    // write a second cell that follows from the first, such as the variable name from the ID, and
    // those cells must be kept in step with the control.
    switch (col) {
      case UICTL_COL_TITLE: ReplaceText(c->title, text); break;
      case UICTL_COL_ID: {
        // The ID is trimmed before it is stored. An empty one is stored too, but the variable name
        // is then kept. With suffixes on, "logo" on a control of type 10 sets the variable to
        // "m_logo_img" in both the control and the row.
        const std::u16string id = Trim(cell);
        ReplaceText(c->ctrl_id_text, id.c_str());
        if (!id.empty()) {
          const std::u16string var = StrFormatT(VarFormatForId(c->ctrl_type, m_bVarSuffixOn), id.c_str());
          ReplaceText(c->var_name, var.c_str());
          row->SetTextValue(UICTL_COL_VAR, var.c_str());
        }
        break;
      }
      case UICTL_COL_CAPTION: ReplaceText(c->caption, text); break;
      case UICTL_COL_VAR: ReplaceText(c->var_name, text); break;
      case UICTL_COL_OFFSET: Str2Point(text, &c->offset_pt, u',', nullptr); break;
      case UICTL_COL_SLICE: Str2Point(text, &c->crop_pos, u',', nullptr); break;
      case UICTL_COL_FRAME_RATE: c->anim_delay = row->GetNumberValue(col); break;
      // Goes through UINT because a large unsigned number doesn't fit an int when converted
      // straight from a double: 4294967295 ends up as -1 this way.
      case UICTL_COL_LOOP_DELAY: c->sleep_time = static_cast<int>(static_cast<UINT>(row->GetNumberValue(col))); break;
      case UICTL_COL_TYPE: {
        const int type = static_cast<int>(row->GetOptionsValue(col));
        // The former type is kept so that a real change can be told from choosing the same type
        // again.
        const int was = c->ctrl_type;
        c->ctrl_type = type;
        TCHAR name[100] = {};
        DWORD flags = 0;
        CodeGenGetUIVarClassNameByType(type, name, &flags);
        // The type name is derived from the number, so it has to be renewed together with it.
        ReplaceText(c->type_name, name);
        // The control's own group (the current group once its row is selected).
        const int sceneNum = static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE));
        ui_res_group_info_s* g =
            m_pImgView ? m_pImgView->GetGroupObj(row->GetPkgIdx(), sceneNum, row->GetGroupIdx()) : nullptr;
        if (!g) g = m_pCurGroup;
        if (g) {
          // Type 1 makes this control the group's background. Changing the group's background to
          // another type clears the pointer, or the group would go on drawing a button, say, as
          // its background.
          if (type == 1) g->bg_ctrl = c;
          else if (type != was && g->bg_ctrl == c) g->bg_ctrl = nullptr;  // loaded backgrounds may be of kind 2
        }
        break;
      }
      case UICTL_COL_POS: {
        RECT r{};
        // A text that isn't a rectangle leaves the control's position and size as they were.
        if (row->GetPositionByRect(UICTL_COL_POS, &r, nullptr, TRUE)) SetCtrlRect(c, r);
        break;
      }
      case UICTL_COL_INDICATOR_SIZE: Str2Size(text, &c->indicator_size, nullptr, nullptr, u',', nullptr); break;
      case UICTL_COL_FLAG_TEXT: {
        // The flags are typed as text but kept as a number, so the number cell is written as well
        // to agree with the text.
        c->ui_flags = GetUICtrlFlagNumFromText(text);
        row->SetNumberValue(UICTL_COL_FLAG, static_cast<double>(c->ui_flags));
        break;
      }
      case UICTL_COL_FILE_PATH:
        ReplaceText(c->image_path, text);
        // The new file name can also supply the ID and variable name. With m_bCtrlUidAutoGen on
        // they are replaced, and with it off they are filled in just when the row has no ID yet.
        UpdateVarNameAndIdByFileName(row, c, text, m_bCtrlUidAutoGen);
        break;
      case UICTL_COL_CLICK: ReplaceText(c->click_script, text); break;
      case UICTL_COL_PARAMS: ReplaceText(c->params, text); break;
      case UICTL_COL_HEADER_CSS: ReplaceText(c->header_css, text); break;
      case UICTL_COL_BG_COLOR: case UICTL_COL_BORDER_COLOR: case UICTL_COL_COLOR_N: case UICTL_COL_COLOR_P:
      case UICTL_COL_COLOR_C: case UICTL_COL_COLOR_Q: case UICTL_COL_COLOR_D: {
        COLORREF color = 0;
        Str2Color(text, &color, 0, FALSE);
        switch (col) {
          case UICTL_COL_BG_COLOR: c->bg_color = color; break;
          case UICTL_COL_BORDER_COLOR: c->border_color = color; break;
          case UICTL_COL_COLOR_N: c->text_color = color; break;
          // The pressed colour is kept in two places, and both have to be written or parts of the
          // program reading different ones would disagree.
          case UICTL_COL_COLOR_P:
            c->text_color_selected[0] = color;
            UIResTextColors(c)[1] = color;
            break;
          case UICTL_COL_COLOR_C: c->text_color_check = color; break;
          case UICTL_COL_COLOR_Q: c->text_color_check_push = color; break;
          default: c->text_color_disabled = color; break;
        }
        break;
      }
      case UICTL_COL_TEXT_AREA1: case UICTL_COL_TEXT_AREA2: case UICTL_COL_TEXT_AREA3: case UICTL_COL_TEXT_AREA4: {
        // The four text columns map to the slots 1 to 4, and slot 0 isn't written here. The first
        // column is handled on its own, while the sum needs the other three to be consecutive: the
        // third area gives 1 + 2 = 3.
        const int area = col == UICTL_COL_TEXT_AREA1 ? 1 : col - UICTL_COL_TEXT_AREA2 + 2;
        Box_s box{};
        Str2Box(text, &box, u',', nullptr);
        c->text_area[area][0] = box.x;
        c->text_area[area][1] = box.y;
        c->text_area[area][2] = box.width;
        c->text_area[area][3] = box.height;
        break;
      }
      case UICTL_COL_GAP: {
        SIZE gap{};
        Str2Size(text, &gap, nullptr, nullptr, u',', nullptr);
        // The gap is typed as a size but stored as a point: the width goes into x and the height
        // into y.
        c->mid_gap = POINT{gap.cx, gap.cy};
        break;
      }
      case UICTL_COL_FONT_NAME: ReplaceText(c->font_name, text); break;
      case UICTL_COL_REFILL_DIR: {
        const std::u16string t = Trim(cell);
        // Only the first letter counts, stored as a capital: "left" gives "L", by taking 32 off
        // the letter's code. An empty cell stores 0, which means no direction.
        c->text_bg_refill_dir = t.empty() ? 0 : static_cast<TCHAR>(t[0] >= u'a' && t[0] <= u'z' ? t[0] - 32 : t[0]);
        break;
      }
      case UICTL_COL_PADDING: {
        RECT r{};
        Str2Rect(text, &r, u',', nullptr);
        // The control keeps the padding in the order left, top, right, bottom, which is also the
        // order in which it is typed.
        c->text_padding[0] = r.left;
        c->text_padding[1] = r.top;
        c->text_padding[2] = r.right;
        c->text_padding[3] = r.bottom;
        break;
      }
      case UICTL_COL_FONT_SIZE: {
        const int size = static_cast<int>(row->GetNumberValue(col));
        if (size != c->font_size[0]) {
          // The old size is cleared from the canvas before it is overwritten, because afterwards
          // it would no longer be known. An unchanged size does nothing, which spares a redraw.
          if (m_pImgView) m_pImgView->ClearFontBySize(c->font_size[0]);
          c->font_size[0] = size;
          redraw();
        }
        break;
      }
      case UICTL_COL_STYLE:
        // One text sets both the font style and the text alignment, so the two are parsed and
        // stored together.
        CodeGenGetFontAndTextStyleFromText(text, &c->font_style[0], &c->text_format[0]);
        redraw();
        break;
      case UICTL_COL_MAX_CHARS: c->max_chars = static_cast<int>(row->GetNumberValue(col)); break;
      case UICTL_COL_LINE_SPACING: c->line_spacing = row->GetNumberValue(col); break;
      case UICTL_COL_COMMENT: ReplaceText(c->comment, text); break;
      default: break;
    }
  } else if (col == UICTL_COL_POS) {
    row->GetPositionByRect(UICTL_COL_POS, nullptr, nullptr, TRUE);
  }
  // Reached by every edit, also for rows without a control, so the row's mark shows that its cells
  // have changed.
  m_pDesignReport->SetRecordModified(0, nm->pRow, row, 1, 0, UICTL_COL_MARK);
}

// ---- ID and variable name from a file name

int D::UpdateVarNameAndIdByFileName(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* imagePath, BOOL force) {
  // Returns 1 when the names were written and 0 when they were left alone. For
  // "res/main/btn_ok_*.png" on a control of type 12, with folder names and suffixes on, the ID is
  // "main_btn_ok" and the variable "m_main_btn_ok_btn". With folder names off, the ID is "btn_ok".
  if (!ctrl || !imagePath || !imagePath[0]) return 0;
  std::u16string path = imagePath;
  // Both kinds of separator can occur in a path, and turning them into one lets the searches below
  // look for a single character.
  std::replace(path.begin(), path.end(), u'\\', u'/');
  const size_t sep = path.rfind(u'/');
  std::u16string name = sep == std::u16string::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind(u'.');
  std::u16string title = dot == std::u16string::npos ? name : name.substr(0, dot);
  if (title.empty()) return 0;
  // Everything from the star on stands for the state and isn't part of the name, and one
  // underscore before it goes too: "btn_ok_*" gives "btn_ok". A name of just "*" becomes empty,
  // and the folder then serves as the ID.
  if (const size_t star = title.find(u'*'); star != std::u16string::npos) {
    title.resize(star);
    if (!title.empty() && title.back() == u'_') title.pop_back();
  }
  std::u16string folder;
  if (sep != std::u16string::npos) {
    // Takes the last folder alone: both "a/b/x.png" and "b/x.png" give "b". A bare file name gives
    // none.
    const std::u16string dir = path.substr(0, sep);
    const size_t up = dir.rfind(u'/');
    folder = up == std::u16string::npos ? dir : dir.substr(up + 1);
  }
  std::u16string id;
  if (!folder.empty())
    id = title.empty() ? folder : m_bResourceFolderNameAllowed ? folder + u"_" + title : title;
  else
    id = title;
  // Each of these characters becomes an underscore of its own, since the ID also goes into a
  // variable name: "my icon-1" gives "my_icon_1".
  for (char16_t& ch : id)
    if (std::u16string_view(u" -;\t,+()[]&").find(ch) != std::u16string_view::npos) ch = u'_';
  if (id.empty()) return 0;
  // Without force, an ID that is already in the row wins over the file name. With no row there is
  // nothing to compare, and the names are written.
  if (!force && row && !Trim(row->GetTextValue(UICTL_COL_ID)).empty()) return 0;
  ReplaceText(ctrl->ctrl_id_text, id.c_str());
  const std::u16string var = StrFormatT(VarFormatForFile(ctrl->ctrl_type, m_bVarSuffixOn), id.c_str());
  ReplaceText(ctrl->var_name, var.c_str());
  // The cells are set along with the control, so that both show the same names. A caller without a
  // row can still update the control.
  if (row) {
    row->SetTextValue(UICTL_COL_ID, id.c_str());
    row->SetTextValue(UICTL_COL_VAR, var.c_str());
  }
  return 1;
}

// ---- check boxes

void D::_OnReportValueChecked(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || hdr->idFrom != IDC_PNG9_DESIGN_RPT || !nm->pRow || !nm->pColumn || !m_pDesignReport) return;
  CxUICtlDefRecord* row = AsRow(nm->pRow->GetRecord());
  if (!row) return;
  // Marks the row before the control is looked up, so that a ticked box is shown as changed even
  // when the row has no control.
  m_pDesignReport->SetRecordModified(0, nm->pRow, row, 1, 0, UICTL_COL_MARK);
  ui_res_info_s* c = GetRowCtrl(row);
  const int col = nm->pColumn->GetItemIndex();
  const BYTE on = row->GetCheckValue(col) ? 1 : 0;
  // The colour follows the box even without a control: green for a row that is on, orange for one
  // that is off. ReportDataToUICtrls skips the rows that are off.
  if (col == UICTL_COL_ON)
    if (CXTPReportRecordItem* item = row->GetItem(col))
      item->SetBackgroundColor(on ? RGB(213, 245, 227) : RGB(253, 235, 208));
  if (!c) return;
  switch (col) {
    case UICTL_COL_ON: c->is_used = on; break;
    case UICTL_COL_BORDER: c->has_border = on; break;
    case UICTL_COL_MENU: c->has_menu = on; break;
    case UICTL_COL_NO_DISABLED: c->no_disabled_image = on; break;
    case UICTL_COL_INDICATOR: c->indicator_on = on; break;
    case UICTL_COL_BG_ON: c->bg_type = on; break;
    // A box in any other column has no field in the control, so it doesn't mark the layout as
    // modified.
    default: return;
  }
  m_bModified = TRUE;
}

// ---- in-cell buttons

int D::SelectImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* baseDir) {
  // Lets the user choose a picture and stores it in the row and, if there is one, in the control.
  // It returns 1 when a file was chosen and 0 on cancel or without a row.
  if (!row) return 0;
  CFileDialog dlg(TRUE, u"png", u"newfile.png", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  u"PNG files (*.png)|*.png|BMP files (*.bmp)|*.bmp|Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|"
                  u"All Files (*.*)|*.*||",
                  this);
  if (dlg.DoModal() != IDOK) return 0;
  const std::u16string chosen = dlg.GetPathName();
  TCHAR rel[260] = {};
  // The path is stored relative to the layout folder. An empty folder is passed as null, not as an
  // empty text.
  Abs2Rel(chosen.c_str(), rel, baseDir && baseDir[0] ? baseDir : nullptr, nullptr, nullptr);
  row->SetTextValue(UICTL_COL_FILE_PATH, rel);
  if (ctrl) {
    ReplaceText(ctrl->image_path, rel);
    ctrl->image_status = 1;
  }
  return 1;
}

// The buttons inside cells are handled in _OnReportButtonClick. This one just answers the
// notification.
void D::_OnReportInPlaceButtonClick(NMHDR* /*hdr*/, LRESULT* result) {
  if (result) *result = 0;
}

void D::_OnReportButtonClick(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 0;
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(hdr);
  if (!nm || hdr->idFrom != IDC_PNG9_DESIGN_RPT || !nm->pRow || !nm->pColumn || !nm->pItemControl || !m_pImgView)
    return;
  CxUICtlDefRecord* row = AsRow(nm->pRow->GetRecord());
  if (!row) return;
  const int col = nm->pColumn->GetItemIndex();
  // The button's icon number says which action it stands for. A button without an icon has a
  // negative one, and its position among the cell's controls is used in its place.
  int button = nm->pItemControl->GetIconIndex(0);
  if (button < 0) button = nm->pItemControl->GetIndex();
  const int pkgNum = row->GetPkgIdx();
  const int sceneNum = static_cast<int>(row->GetOptionsValue(UICTL_COL_SCENE));
  const int groupNum = row->GetGroupIdx();
  const int ctrlNum = static_cast<int>(row->GetNumberValue(UICTL_COL_NO));
  // A copy that may change: the split branch below puts a default name here when the cell is
  // empty.
  std::u16string filePath = Trim(row->GetTextValue(UICTL_COL_FILE_PATH));
  ui_res_info_list_pkg_s* pkg = m_pImgView->GetUICtrlsPkgById(pkgNum);
  ui_res_info_s* c = GetRowCtrl(row);
  RECT rect{};
  row->GetPositionByRect(UICTL_COL_POS, &rect);
  ui_res_group_info_s* group = m_pImgView->GetGroupObj(pkgNum, sceneNum, groupNum);
  // Taken from the row's own package, not the current one, with the canvas's base folder as the
  // fallback.
  const TCHAR* layoutDir = pkg && pkg->layout_dir ? pkg->layout_dir : m_pImgView->BaseDir();
  ReportImageSteps& steps = ImageSteps();

  switch (col) {
    case UICTL_COL_CAPTION: {
      // The popup edits the row itself. The control gets the text afterwards, and just when the
      // popup reports a change.
      const int changed = GfxShowReportCtrlEditPopup(m_pDesignReport.get(), IDC_PNG9_DESIGN_RPT, nm->pRow,
                                                     nm->pColumn, row, nm->pItem, 200, 60, 0);
      if (changed && c) ReplaceText(c->caption, row->GetTextValue(UICTL_COL_CAPTION).GetString());
      return;
    }
    case UICTL_COL_POS: {
      // The position buttons cut from the background picture of the current group, which the
      // selection handler sets. Without that group, its picture path or the row's control there is
      // nothing to work on.
      ui_res_group_info_s* cur = m_pCurGroup;
      if (!cur || !cur->bg_ctrl || !cur->bg_ctrl->image_path || !c) {
        Error(m_hWnd, u"파일 경로가 정의되지 않았습니다.");
        return;
      }
      const bool bg = IsBg(c);
      bool measured = false;
      TCHAR bgPath[260] = {};
      // A background is as large as its picture, so the file's size replaces the right and bottom
      // edges: at 0, 0 a picture of 800x480 gives 0, 0, 800, 480. If the file can't be loaded, the
      // cell's rectangle stays and measured is false, which makes both the optimize and the split
      // button report an error.
      if (bg) {
        Rel2Abs(cur->bg_ctrl->image_path, bgPath, layoutDir, FALSE, nullptr);
        CxImage image;
        if (image.Load(bgPath, CxImage::TypeFromName(bgPath))) {
          rect = RECT{rect.left, rect.top, rect.left + static_cast<LONG>(image.GetWidth()),
                      rect.top + static_cast<LONG>(image.GetHeight())};
          measured = true;
        }
      }
      // Tested after the measuring above, so a background with an empty cell still counts as sized
      // once its picture has been read.
      const bool sized = Width(rect) >= 1 && Height(rect) >= 1;
      bool done = false;
      if (button == 2) {  // "보기": the needle dialog over the control's picture
        // The dialog isn't created here. If it has no window yet, the button does nothing.
        if (!sized || !m_pRotateDlg || !m_pRotateDlg->GetSafeHwnd()) return;
        m_pRotateDlg->SetBaseImagePath(layoutDir, nullptr, filePath.c_str(), TRUE);
        m_pRotateDlg->CenterWindow();
        m_pRotateDlg->ShowWindow(SW_SHOW);
        m_pDesignReport->RedrawControl();
        return;
      }
      const std::u16string bgMsg = StrFormatT(u"Background area(%d, %d, %d x %d) was calculated.",
                                              static_cast<int>(rect.left), static_cast<int>(rect.top), Width(rect),
                                              Height(rect));
      const std::u16string noImages = StrFormatT(kNoImages, bg ? bgPath : u"");
      if (button == 1) {  // "최적"
        // Starts as the full rectangle, which is the final answer for a background: it has no
        // margin to trim and needs just a picture that was read. Other controls need the step to
        // exist and to return 1.
        RECT opt = rect;
        bool ok = false;
        if (sized) ok = bg ? measured : (steps.optimizeRect && (this->*steps.optimizeRect)(row, rect, &opt) == 1);
        if (!ok) {
          Error(m_hWnd, bg ? std::u16string(u"Background file cannot split.") : noImages);
          return;
        }
        row->SetPosition(UICTL_COL_POS, opt);
        row->SetPosition(UICTL_COL_OPTIMIZED, opt);
        // A label without a text size in its row gets one that fits the new height. A height of 40
        // gives 40 * 0.75 / 1 = 30 with a points factor of 1, and 15 with a factor of 2.
        if (c->ctrl_type == 7 && row->GetTextSize() == 0) {
          const int size = static_cast<int>(Height(opt) * 0.75 / GetPointsFactor());
          if (size != c->font_size[0]) {
            m_pImgView->ClearFontBySize(size);
            c->font_size[0] = size;
          }
          row->SetNumberValue(UICTL_COL_FONT_SIZE, size);
        }
        SetCtrlRect(c, opt);
        // This box keeps x, y, width and height, unlike the rectangle it comes from, which has
        // four edges.
        c->optimized_box[0] = opt.left;
        c->optimized_box[1] = opt.top;
        c->optimized_box[2] = Width(opt);
        c->optimized_box[3] = Height(opt);
        if (bg)
          Info(m_hWnd, bgMsg);
        else
          Info(m_hWnd, StrFormatT(u"Origin Rect : %d, %d, %d x %d\nOptimized Rect : %d, %d, %d x %d\nSuccessfully "
                                  u"Optimized. ",
                                  static_cast<int>(rect.left), static_cast<int>(rect.top), Width(rect), Height(rect),
                                  static_cast<int>(opt.left), static_cast<int>(opt.top), Width(opt), Height(opt)));
        // Replaced after the message, which shows the old and the new rectangle side by side. The
        // tracker below then gets the new one.
        rect = opt;
        done = true;
      } else if (button == 0) {  // "분할"
        if (!sized) {
          Error(m_hWnd, bg ? std::u16string(u"Background file cannot split.") : noImages);
          return;
        }
        // A row without a path gets a default name: scene 2, group 5 gives "bg_2_5.png" for a
        // background, and control 12 gives "ctrl_12_*.png" with the star left for the state
        // letter.
        if (filePath.empty()) {
          filePath = bg ? StrFormatT(u"bg_%d_%d.png", sceneNum, groupNum) : StrFormatT(u"ctrl_%d_*.png", ctrlNum);
          row->SetTextValue(UICTL_COL_FILE_PATH, filePath.c_str());
        }
        // Nothing is cut for a background here: its area has been measured from the picture, and
        // the user is told the result.
        if (bg) {
          if (!measured) {
            Error(m_hWnd, u"Background file cannot split.");
            return;
          }
          Info(m_hWnd, bgMsg);
          done = true;
        } else {
          // The folder name is joined without a separator, so layoutDir has to end with one:
          // "C:/ui/" gives "C:/ui/_qt_work/res/". The folders are made before the question, so
          // they exist even if the answer is no.
          const std::u16string outDir = StrFormatT(u"%s_qt_work/res/", layoutDir ? layoutDir : u"");
          GfxCreateDirs(outDir.c_str(), FALSE, 0);
          const std::u16string ask = StrFormatT(
              u"이미지를 자를까요? (Split images?)\n----------\nRect : %d, %d, %d x %d\nFile Path = %s\nResource Out "
              u"Dir = %s\n----------\nDo you want to split *_n/p/m/q/f/d.png ?",
              static_cast<int>(rect.left), static_cast<int>(rect.top), Width(rect), Height(rect), filePath.c_str(),
              outDir.c_str());
          if (!Ask(m_hWnd, ask)) return;
          // A step that isn't set counts as 0 images and ends in the same message as a split that
          // produced nothing.
          const int count = steps.splitCtrlImages ? (this->*steps.splitCtrlImages)(cur, c, outDir.c_str()) : 0;
          if (count > 0) {
            Info(m_hWnd, StrFormatT(u"%d PNG images successfully generated.", count));
            done = true;
          } else {
            Error(m_hWnd, noImages);
          }
        }
      }
      // Reached with done still false after a failed split or an unknown button, and the tracker
      // then stays where it was.
      if (done) {
        m_pImgView->SetTrackerPos(c, row->GetTextValue(UICTL_COL_TITLE).GetString(), rect, TRUE);
        m_pDesignReport->RedrawControl();
      }
      return;
    }
    case UICTL_COL_FILE_PATH: {
      if (button == 0) {
        SelectImageFile(row, c, layoutDir);
        return;
      }
      if (button == 1) {  // "자름"
        const bool bg = IsBg(c);
        const std::u16string ask =
            bg ? StrFormatT(u"선택한 배경 이미지를 자를까요?\n-----\n좌표 : %d, %d (%d x %d)\n-----\n\n자를까요?",
                            static_cast<int>(rect.left), static_cast<int>(rect.top), Width(rect), Height(rect))
               : std::u16string(u"선택한 컨트롤의 이미지를 Normal/Pushed로 자를까요?");
        if (!Ask(m_hWnd, ask)) return;
        // The pieces are named after the group's background picture without its folder and
        // extension, or "bg" if the group has no background.
        std::u16string baseName = u"bg";
        if (group && group->bg_ctrl) baseName = FileTitle(group->bg_ctrl->image_path);
        const int count = steps.splitImageFile ? (this->*steps.splitImageFile)(row, c, layoutDir, filePath.c_str(),
                                                                               baseName.c_str(), rect)
                                               : 0;
        if (count >= 1)
          Info(m_hWnd, u"성공 했습니다");
        else
          Error(m_hWnd, u"실패 했습니다");
        return;
      }
      if (button == 2) {  // "디밍"
        // Dimming works on one picture, so a pattern with a star, which stands for several files,
        // is refused just like an empty path.
        if (filePath.empty() || filePath.find(u'*') != std::u16string::npos) {
          Error(m_hWnd, u"이미지 경로가 비어 있거나, *를 포함하고 있습니다.");
          return;
        }
        // The dialog edits m_szDimmingSize directly, so the last entry is offered again next time.
        // The length passed has to match that buffer.
        if (CMsgInputBox::InputBox(m_hWnd, u"외부 영역을 디밍(Dimming, 반투명)처리(이미지 가운데 정렬) 할까요?",
                                   u"===디밍처리할 크기 형식===\n ■ X, Y, Width x Height @ 127 입력 가능\n ■ Left, "
                                   u"Top, Right, Bottom @ 127 입력 가능\n ■ * (별표)를 앞에 쓰면 RECT외 영역 투명처리",
                                   m_szDimmingSize, 100, 0) != IDOK)
          return;
        int width = 0, height = 0;
        BYTE alpha = 0;
        ParseDimmingSize(m_szDimmingSize, &width, &height, &alpha);
        int dx = 0, dy = 0;
        const int count = steps.createDimmingImage
                              ? (this->*steps.createDimmingImage)(group, c, layoutDir, filePath.c_str(), width, height,
                                                                  226, 226, 226, alpha, &dx, &dy)
                              : 0;
        if (count > 0) {
          // The pictures have just been written again, and the background on the canvas may be one
          // of them, so it is loaded anew.
          if (m_pCurGroup) ShowGroupBackground(m_pCurGroup);
          Info(m_hWnd, StrFormatT(u"%d개의 이미지를 디밍(Dimming, 반투명)처리 성공 했습니다.", count));
        } else {
          Error(m_hWnd, u"디밍(Dimming, 반투명)처리 하지 못했습니다.");
        }
        return;
      }
      if (button == 3) {  // "생성"
        const int count = steps.generatePressedImages
                              ? (this->*steps.generatePressedImages)(group ? group->bg_ctrl : nullptr, c, layoutDir,
                                                                     TRUE, TRUE)
                              : 0;
        if (count > 0)
          Info(m_hWnd, StrFormatT(u"%d개 파일을 생성 성공 했습니다.", count));
        else
          Error(m_hWnd, u"생성하지 못했습니다.");
      }
      return;
    }
    case UICTL_COL_PARAMS: case UICTL_COL_HEADER_CSS: {
      if (!c) return;
      // Picks the set of columns for the parameter dialog. The header CSS uses 10. For parameters
      // the control type decides: 13, 78, 79 and 80 use 2, type 92 uses 4, type 101 uses 1 and
      // everything else uses 3.
      int kind = 10;
      if (col == UICTL_COL_PARAMS) {
        switch (c->ctrl_type) {
          case 13: case 78: case 79: case 80: kind = 2; break;
          case 92: kind = 4; break;
          case 101: kind = 1; break;
          default: kind = 3; break;
        }
      }
      CParameterEditDlg dlg(this, m_pRunSetting, nullptr, nullptr, nullptr);
      // The kind decides the columns shown; -1 rows: the dialog's own count.
      dlg.SetParamText(row->GetTextValue(col).GetString(), kind, c->ctrl_type, u'=', 70, 200, -1, u',');
      if (dlg.DoModal() != IDOK) return;
      const CString edited = dlg.GetParamsText(nullptr, -1, nullptr, nullptr, nullptr);
      // The cell is set by code, so the control is updated here as well. Parameters can change
      // what the canvas draws and cause a redraw, while the header CSS doesn't.
      row->SetTextValue(col, edited.GetString());
      if (col == UICTL_COL_PARAMS) {
        ReplaceText(c->params, edited.GetString());
        if (m_pImgView->m_hWnd) m_pImgView->Invalidate(FALSE);
      } else {
        ReplaceText(c->header_css, edited.GetString());
      }
      return;
    }
    case UICTL_COL_FONT_SIZE: {  // "Fit"
      // Fits the font to the height of the control's rectangle: 32 pixels give 32 * 0.75 = 24 with
      // a points factor of 1 and 12 with a factor of 2. The cell is written even when the row has
      // no control.
      const int size = static_cast<int>(std::abs(rect.bottom - rect.top) * 0.75 / GetPointsFactor());
      if (c && size != c->font_size[0]) {
        m_pImgView->ClearFontBySize(size);
        c->font_size[0] = size;
        if (m_pImgView->m_hWnd) m_pImgView->Invalidate(FALSE);
      }
      row->SetNumberValue(UICTL_COL_FONT_SIZE, size);
      return;
    }
    default: return;  // the "Fit" of column 54 has no action
  }
}

// ---- dropped rows and row moves

ui_res_info_s* D::SwapTwoUiCtrlsByRecord(CXTPReportRecord* first, CXTPReportRecord* second, BOOL above) {
  // Repeats in the layout what happened to two rows in the report, so that the group's control
  // order follows the rows. It returns the first row's control, or null if nothing was changed.
  CxUICtlDefRecord* a = AsRow(first);
  CxUICtlDefRecord* b = AsRow(second);
  if (!a || !b || !m_pImgView) return nullptr;
  const int pkg = a->GetPkgIdx(), scene = static_cast<int>(a->GetOptionsValue(UICTL_COL_SCENE));
  const int group = a->GetGroupIdx();
  ui_res_group_info_s* g = m_pImgView->GetGroupObj(pkg, scene, group);
  if (!g || !g->ctrls) return nullptr;
  // The change is made inside one group's list, by control number. A row from another group would
  // have its number looked up in the wrong list, so such a pair is turned away.
  if (b->GetPkgIdx() != pkg || static_cast<int>(b->GetOptionsValue(UICTL_COL_SCENE)) != scene ||
      b->GetGroupIdx() != group)
    return nullptr;
  ui_res_info_s* moved = GetRowCtrl(a);
  ui_res_info_s* other = GetRowCtrl(b);
  if (!moved || !other) return nullptr;
  GfxUICtrlSwap(g->ctrls, moved->ctrl_num, other->ctrl_num, above);
  return moved;
}

void D::_OnReportRecordDrop(NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTDRAGDROP*>(hdr);
  if (!nm || !nm->pRecords || !nm->pTargetRecord || nm->pRecords->GetCount() == 0) {
    if (result) *result = 0;
    return;
  }
  if (result) *result = 1;
  // With several rows dropped at once the layout's order is left as it is, since the step below
  // handles one pair.
  if (nm->pRecords->GetCount() != 1) return;
  CXTPReportRecord* dropped = nm->pRecords->GetAt(0);
  CMyReportCtrl* report = hdr->idFrom == IDC_PNG9_PRINT_DATA_RPT ? m_pPrintDataReport.get() : m_pDesignReport.get();
  if (report) report->SetRecordModified(0, nullptr, dropped, 1, 0, UICTL_COL_MARK);
  SwapTwoUiCtrlsByRecord(nm->pTargetRecord, dropped, nm->nDropPos == xtpReportDropBefore ? TRUE : FALSE);
}

void D::MoveReportRowUpOrDown(int direction) {
  // With several rows selected, the first one is taken. Negative directions move it up, all others
  // down.
  if (!m_pDesignReport || m_pDesignReport->GetSelectedRows()->GetCount() == 0) return;
  CXTPReportRow* sel = m_pDesignReport->GetSelectedRows()->GetAt(0);
  CXTPReportRecord* record = sel ? sel->GetRecord() : nullptr;
  if (!record) return;
  // Stays -1 unless the move fills it in, and that is tested below together with an index that
  // didn't change, as happens at either end of the list.
  int oldIndex = -1;
  GfxReportMoveSingleRecordUpOrDown(m_pDesignReport.get(), direction < 0 ? -1 : 1, &oldIndex);
  const int newIndex = record->GetIndex();
  CXTPReportRecords* records = m_pDesignReport->GetRecords();
  if (oldIndex < 0 || newIndex == oldIndex || oldIndex >= records->GetCount()) return;
  // After the move the neighbour sits where the row was. Moving the record at 4 up puts it at 3,
  // and the one now found at 4 is the record it changed places with.
  CXTPReportRecord* other = records->GetAt(oldIndex);
  SwapTwoUiCtrlsByRecord(record, other, direction < 0 ? TRUE : FALSE);
}

// ---- the right-click menu

void D::RunReportMenuCommand(UINT id) {
  // The print-data report's own printing commands (492 there differs from the main menu's).
  if (m_nRClickReportId == IDC_PNG9_PRINT_DATA_RPT && RunPrintDataMenuCommand(id, m_pPrintDataReport.get())) return;
  // Reached for the design report, and for the print-data report when its own handler didn't take
  // the id.
  switch (id) {
    case 611: MoveReportRowUpOrDown(-1); return;
    case 607: MoveReportRowUpOrDown(1); return;
    case 476: return;  // "Test Print (Single page)": nothing settled to print
    default: RouteCommand(id, 0); return;  // the editing, printing and web-print commands
  }
}

void D::_OnReportItemRClick(NMHDR* hdr, LRESULT* result) {
  if (result) *result = 1;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm) return;
  // The place of the click is stored before the menu opens, because the command chosen from it
  // depends on these members: RunReportMenuCommand reads the report id first. A click outside any
  // row or column leaves -1 there.
  m_nRClickReportId = static_cast<UINT>(hdr->idFrom);
  m_nRClickColumn = nm->pColumn ? nm->pColumn->GetItemIndex() : -1;
  m_nRClickRow = nm->pRow ? nm->pRow->GetIndex() : -1;
  m_pRClickRecord = nm->pRow ? nm->pRow->GetRecord() : nullptr;
  CMenu* menu = GetPopupMenu();
  if (nm->pColumn && menu) {
    // These are positions in the popup menu, not ids, so submenus added or moved ahead of them
    // would open the wrong one.
    const int index = m_nRClickReportId == IDC_PNG9_DESIGN_RPT      ? 3
                      : m_nRClickReportId == IDC_PNG9_PRINT_DATA_RPT ? 4
                                                                     : -1;
    if (CMenu* popup = index >= 0 ? menu->GetSubMenu(index) : nullptr) {
      // TPM_RETURNCMD makes the call return the chosen id, with 0 for none, and sends no command
      // message. The command therefore runs before this handler ends, while the clicked record is
      // still stored.
      const UINT id = static_cast<UINT>(
          popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, nm->pt.x, nm->pt.y, this));
      if (id) RunReportMenuCommand(id);
    }
  }
  // The row may go with the command: the stored record is only good during it.
  m_pRClickRecord = nullptr;
}

// ---- the canvas's tracker and zoom callback

int CPng9EditorDlg::callback_tracker_wnd_resized(void* context, unsigned kind, ui_res_info_s* ctrl, int /*reserved*/,
                                                 double zoom, int left, int top, int right, int bottom) {
  // The context is the dialog itself. Kind 2 reports a new zoom and kind 1 a moved or resized
  // frame, while other kinds are ignored. The result is 0 in every case.
  auto* dlg = static_cast<CPng9EditorDlg*>(context);
  if (!dlg) return 0;
  if (kind == 2) {
    dlg->RefreshZoomScale(zoom, TRUE);
    return 0;
  }
  if (kind != 1) return 0;
  // A frame dragged past its opposite edge can arrive with its edges swapped, so the sizes are
  // taken without sign.
  const int width = std::abs(right - left), height = std::abs(bottom - top);
  CMyReportCtrl* report = dlg->m_pDesignReport.get();
  CxUICtlDefRecord* row = nullptr;
  if (ctrl) {
    // The control's row, found among the report's rows (never through a stale link).
    if (report && ctrl->report_record) {
      // The pointer kept in the control is compared with the report's records and isn't followed.
      // If its row has gone, no record matches and row stays null.
      CXTPReportRecords* records = report->GetRecords();
      for (int i = 0; i < records->GetCount(); ++i)
        if (records->GetAt(i) == ctrl->report_record) {
          row = AsRow(records->GetAt(i));
          break;
        }
    }
    if (!IsBackgroundKind(ctrl)) {
      if (width < 3 || height < 3) {
        // A click or a slip of the mouse must not shrink a control to nothing.
        dlg->AddLogMsgW(u" >> UI MODIFY SKIPPED*****\r\n", 0, 0, 1, 0);
      } else {
        // Position, size, their originals and the edge rectangle are set together, since they
        // describe the same frame and would otherwise disagree.
        ctrl->pos = POINT{left, top};
        ctrl->size = SIZE{width, height};
        ctrl->size_orig = ctrl->size;
        ctrl->pos_orig = ctrl->pos;
        ctrl->rect = RECT{left, top, right, bottom};
        if (row) row->SetPosition(UICTL_COL_POS, left, top, width, height);
      }
      // Runs even when the change was skipped for being too small, so a mere click on a control
      // brings its row into focus.
      if (row && report) report->SetFocusedRowByRecord(row, 0);
    }
  } else if (report && report->GetSelectedRows()->GetCount() > 0) {
    // A frame that belongs to no control is credited to the first selected row.
    CXTPReportRow* sel = report->GetSelectedRows()->GetAt(0);
    row = sel ? AsRow(sel->GetRecord()) : nullptr;
  }
  if (!row) return 0;
  // The optimized rectangle is worked out just while it is being shown and a step is set, and the
  // cell keeps its old value unless the step returns 1.
  RECT opt{};
  if (dlg->m_bShowOptimizedRect && dlg->ImageSteps().optimizeRect &&
      (dlg->*dlg->ImageSteps().optimizeRect)(row, RECT{left, top, right, bottom}, &opt) == 1)
    row->SetPosition(UICTL_COL_OPTIMIZED, opt);
  row->SetPosition(UICTL_COL_POS, left, top, width, height);
  if (report) report->RedrawControl();
  return 0;
}

// ---- the dimming size text

int D::ParseDimmingSize(const TCHAR* text, int* width, int* height, BYTE* alpha) {
  // Splits a text such as "*800x480@127". The number after the @ becomes the alpha, 127, and is
  // cut off together with the sign. Then everything up to the star goes, and "800x480" is left for
  // Str2Size. Without an @ the alpha is 0, and a null text is treated as empty.
  std::u16string s = text ? text : u"";
  BYTE a = 0;
  if (const size_t at = s.find(u'@'); at != std::u16string::npos) {
    a = static_cast<BYTE>(ttoi(s.c_str() + at + 1));
    s.resize(at);
  }
  if (const size_t star = s.find(u'*'); star != std::u16string::npos) s = s.substr(star + 1);
  // Starts at zero, so the outputs have defined values whatever the text holds. Each output
  // pointer may be null, and the result is the one from Str2Size.
  SIZE size{};
  const int ok = Str2Size(s.c_str(), &size, nullptr, nullptr, u',', nullptr);
  if (width) *width = size.cx;
  if (height) *height = size.cy;
  if (alpha) *alpha = a;
  return ok;
}
