// The approval view's document commands: approve, add, edit, category edit,
// delete, refresh and save, the column commands, the settings request,
// printing and preview of the list or a chart, the report notifications with
// the blank-row rule, and the language refresh (columns, tab captions,
// toolbar tooltips, context menu).
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "business_records.h"
#include "doc_approve_dlg.h"
#include "doc_cate_dlg.h"
#include "doc_commands.h"
#include "doc_input_dlg.h"
#include "doc_uploads.h"
#include "doc_view.h"
#include "platform/base/format.h"
#include "platform/kits/report/report_control.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "report_popups.h"
#include "vexa_frame.h"

namespace hestral {
namespace {

// The plug-in's copy of the save result's string-table entry.
const platform::StringResource kCommandStrings[] = {{kDocStrSaveResult, kDocTextSaveResult}};
const platform::StringTableRegistration kCommandStringTable(kCommandStrings, std::size(kCommandStrings));

// The first selected row's document record of `report`; null without one.
CDocsRptCtlRecord* FirstSelectedDoc(CMyReportCtrl& report, int* selected = nullptr) {
  CXTPReportSelectedRows* rows = report.GetSafeHwnd() ? report.GetSelectedRows() : nullptr;
  const int n = rows ? rows->GetCount() : 0;
  if (selected) *selected = n;
  for (int i = 0; i < n; ++i)
    if (CXTPReportRow* row = rows->GetAt(i))
      if (auto* doc = dynamic_cast<CDocsRptCtlRecord*>(row->GetRecord())) return doc;
  return nullptr;
}

bool IsDateColumn(int column) { return column >= kDocFirstDateColumn && column <= kDocLastDateColumn; }

bool IsOptionColumn(int column) {
  static constexpr int kColumns[] = {4, 5, 13, 14, 15, 21, 26};
  return std::find(std::begin(kColumns), std::end(kColumns), column) != std::end(kColumns);
}

// Value changes the view reports handled: folder columns 1 to 6; document
// columns 1 to 22 except the option and reporter columns.
bool IsHandledValueColumn(UINT id, int column) {
  if (id == kDocFolderReportId) return column >= 1 && column <= 6;
  return column >= 1 && column <= 22 && !IsOptionColumn(column) && column != kDocColReporter;
}

}  // namespace

// ---- the command table ----------------------------------------------------------------------------

BOOL CEDMDocView::OnDocCommand(UINT id) {
  switch (id) {
    case kDocCmdApprove: OpenApproveDlg(kApproveActionApprove); return TRUE;
    case kDocCmdReview: OpenApproveDlg(kApproveActionReview); return TRUE;
    case kDocCmdReject: OpenApproveDlg(kApproveActionReject); return TRUE;
    case kDocCmdAdd: AddDocument(); return TRUE;
    case kDocCmdEdit: EditDocument(); return TRUE;
    case kDocCmdCategoryEdit: EditDocCategory(); return TRUE;
    case kDocCmdDelete: DeleteSelected(); return TRUE;
    case kDocCmdRefresh: RefreshDocs(); return TRUE;
    case kDocCmdSave: SaveChanges(); return TRUE;
    case kDocCmdCopy:
      if (m_rptDocs.GetSafeHwnd()) m_rptDocs.CXTPReportControl::Copy();
      return TRUE;
    case kDocCmdPaste:
      if (m_rptDocs.GetSafeHwnd()) m_rptDocs.CXTPReportControl::Paste();
      return TRUE;
    case kDocCmdHideColumn: HideClickedColumn(); return TRUE;
    case kDocCmdShowAllColumns: ShowAllHiddenColumns(); return TRUE;
    case kDocCmdSetting: ShowSettings(); return TRUE;
    case kDocCmdPrint:
    case kDocCmdPrint2:
    case kDocCmdPrintDirect:
      // The toolbar's and the host's print: the panel's target.
      m_nCurReportId = 0;
      ChoosePrintTarget();
      m_bPrintDirect = id == kDocCmdPrintDirect;
      PrintTarget();
      return TRUE;
    case kDocCmdPrintActive:
      ChoosePrintTarget();
      PrintTarget();
      return TRUE;
    case kDocCmdPreview:
      ChoosePrintTarget();
      PreviewTarget();
      return TRUE;
    case kDocCmdPreviewChosen: PreviewTarget(); return TRUE;
    case kDocCmdCopyCaption:
    case kDocCmdCopyCaptionWidth:
    case kDocCmdList:
    case kDocCmdView:
    case kDocCmdToolbar267: return TRUE;  // without effect in this view
    default: return FALSE;
  }
}

void CEDMDocView::OnUpdateDocCommand(UINT id, CCmdUI* cmd) {
  // The view's own login decides (doc_uploads.h: the rule of the deletions and saves).
  if (cmd && (id == kDocCmdDelete || id == kDocCmdSave)) cmd->Enable(IsDocEditor(m_pLogin) ? TRUE : FALSE);
}

// ---- approve, add, edit, category -------------------------------------------------------------------

void CEDMDocView::OpenApproveDlg(BYTE action) {
  CDocsRptCtlRecord* doc = FirstSelectedDoc(m_rptDocs);
  if (!doc || !m_pDocApproveDlg) return;
  m_pDocApproveDlg->SetLoginInfo(m_pLogin);
  m_pDocApproveDlg->SetDocInfo(doc->GetComIdx(), doc->GetIdx(), static_cast<BYTE>(doc->GetDocType()), action, 1);
  m_pDocApproveDlg->ShowWindow(SW_SHOW);
}

void CEDMDocView::AddDocument() {
  if (!m_pDocInputDlg || !m_pDocInputDlg->GetSafeHwnd()) return;
  // One dialog serves every add and edit: an add starts from a new document,
  // not from the one an earlier edit left in it.
  m_pDocInputDlg->m_nDocIdx = 0;
  m_pDocInputDlg->m_nDocType = 0;
  m_pDocInputDlg->m_pDocData = nullptr;
  m_pDocInputDlg->FillDocDataToGrid();
  m_pDocInputDlg->ShowWindow(SW_SHOW);
  // A save hides the dialog and refetches through its callback; the loop
  // ends with the dialog's cancel.
  if (m_pDocInputDlg->RunModalLoop() == 1) FetchDocsAndMoney(kFetchDocs, nullptr);
}

void CEDMDocView::EditDocument() {
  int selected = 0;
  CDocsRptCtlRecord* doc = FirstSelectedDoc(m_rptDocs, &selected);
  if (!doc) {
    ::MessageBox(m_hWnd, Keyword(kTextNothingSelected.key, kTextNothingSelected.english, kTextNothingSelected.korean)
                             .c_str(),
                 u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  if (selected > 1) {
    AfxMessageBox(Keyword(kTextOverSelected.key, kTextOverSelected.english, kTextOverSelected.korean).c_str(),
                  MB_OK | MB_ICONERROR);
    return;
  }
  m_pCurDoc = doc;
  if (!m_pDocInputDlg || !m_pDocInputDlg->GetSafeHwnd()) return;
  m_pDocInputDlg->m_nDocIdx = doc->GetIdx();
  m_pDocInputDlg->m_nDocType = static_cast<BYTE>(doc->GetDocType());
  GfxFreeDocsRptCtlRecordData(&m_docData);
  m_pDocInputDlg->m_pDocData = &m_docData;
  m_pDocInputDlg->FillDocDataToGrid();
  m_pDocInputDlg->ShowWindow(SW_SHOW);
  if (m_pDocInputDlg->RunModalLoop() == 1) FetchDocsAndMoney(kFetchDocs, nullptr);
}

void CEDMDocView::ShowDocument(CDocsRptCtlRecord* record) {
  if (!record || !m_pDocInputDlg || !m_pDocInputDlg->GetSafeHwnd()) return;
  m_pDocInputDlg->m_nDocIdx = record->GetIdx();
  m_pDocInputDlg->m_nDocType = static_cast<BYTE>(record->GetDocType());
  m_pDocInputDlg->m_pDocData = nullptr;  // a look only: the detail record stays the view's
  m_pDocInputDlg->FillDocDataToGrid();
  m_pDocInputDlg->ShowWindow(SW_SHOW);
}

void CEDMDocView::EditDocCategory() {
  const int sel = m_cbDocType ? m_cbDocType->GetCurSel() : -1;
  const int category = sel >= 0 ? static_cast<int>(m_cbDocType->GetItemData(sel)) : 0;
  if (category <= 0) return;
  CDocCateDlg dlg(this, m_pLogin);
  dlg.m_nComIdx = m_pLogin ? m_pLogin->com_idx : 0;
  dlg.m_nCateIdx = static_cast<uint32_t>(category);
  dlg.DoModal();
}

// ---- delete, refresh, save ----------------------------------------------------------------------------

void CEDMDocView::DeleteSelected() {
  if (m_nCurReportId == static_cast<int>(kDocFolderReportId)) {
    // The folder tree is the view's fixed tree: there is nothing to delete on the server.
    ::MessageBox(m_hWnd, Keyword(kTextFoldersFixed.key, kTextFoldersFixed.english, kTextFoldersFixed.korean).c_str(),
                 u"ERROR", MB_OK | MB_ICONERROR);
    m_nCurReportId = -1;
    return;
  }
  CXTPReportSelectedRows* rows = m_rptDocs.GetSafeHwnd() ? m_rptDocs.GetSelectedRows() : nullptr;
  const int count = rows ? rows->GetCount() : 0;
  if (count < 1) {
    AfxMessageBox(Keyword(kTextNothingSelectedDocs.key, kTextNothingSelectedDocs.english,
                          kTextNothingSelectedDocs.korean)
                      .c_str(),
                  MB_OK | MB_ICONERROR);
    m_nCurReportId = -1;
    return;
  }
  const std::u16string ask = platform::StrFormatT(
      Keyword(kTextDeleteConfirm.key, kTextDeleteConfirm.english, kTextDeleteConfirm.korean).c_str(), count);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    int deleted = 0, failed = 0;
    if (DeleteDocsOnServer(&deleted, &failed) > 0) {
      FetchDocsAndMoney(kFetchFirstShow, m_strKeyword.IsEmpty() ? nullptr : m_strKeyword.GetString());
      const std::u16string text = platform::StrFormatT(
          Keyword(kTextItemDeleted.key, kTextItemDeleted.english, kTextItemDeleted.korean).c_str(), deleted, 0,
          failed);
      ::MessageBox(m_hWnd, text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    } else {
      const std::u16string text = platform::StrFormatT(
          Keyword(kTextNothingDeleted.key, kTextNothingDeleted.english, kTextNothingDeleted.korean).c_str(), 0);
      ::MessageBox(m_hWnd, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
  }
  m_nCurReportId = -1;
}

void CEDMDocView::RefreshDocs() {
  const int modified = m_rptDocs.GetSafeHwnd() ? m_rptDocs.GetModifiedCount() : 0;
  if (modified > 0) {
    const std::u16string ask = platform::StrFormatT(
        Keyword(kTextRefreshConfirm.key, kTextRefreshConfirm.english, kTextRefreshConfirm.korean).c_str(), modified);
    if (AfxMessageBox(ask.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  FetchWithWaiting(kFetchDocs, nullptr);
}

std::u16string CEDMDocView::SaveResultText(int total, int added, int updated, int failed) {
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  CString format;
  if (!format.LoadString(kDocStrSaveResult) || format.IsEmpty()) format = kDocTextSaveResult;
  return platform::StrFormatT(format.GetString(), total, 0, added, updated, failed, 0);
}

void CEDMDocView::SaveChanges() {
  const int left = m_rptFolders.GetSafeHwnd() ? m_rptFolders.GetModifiedCount() : 0;
  int added = 0, updated = 0;
  const int right = m_rptDocs.GetSafeHwnd() ? m_rptDocs.GetModifiedCount(&added, &updated) : 0;
  if (left + right < 1) {
    AfxMessageBox(kTextNothingChanged, MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string ask = platform::StrFormatT(
      Keyword(kTextSaveChanged.key, kTextSaveChanged.english, kTextSaveChanged.korean).c_str(), left, right, added,
      updated);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int savedLeft = 0, savedRight = 0, serverAdded = 0, serverUpdated = 0;
  const int saved = SaveAllToServer(&savedLeft, &savedRight, &serverAdded, &serverUpdated);
  // The server's own counts when it gives them, else those asked about; the
  // modified rows that were not saved are the failed ones.
  const int shownAdded = serverAdded > 0 ? serverAdded : added;
  const int shownUpdated = serverUpdated > 0 ? serverUpdated : updated;
  const int failed = std::max(0, left + right - std::max(saved, 0));
  const std::u16string text = SaveResultText(std::max(saved, 0), shownAdded, shownUpdated, failed);
  if (saved > 0)
    ::MessageBox(m_hWnd, text.c_str(), u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// ---- columns, settings -------------------------------------------------------------------------------

CMyReportCtrl* CEDMDocView::ReportById(int id) {
  if (id == static_cast<int>(kDocFolderReportId)) return &m_rptFolders;
  if (id == static_cast<int>(kDocListReportId)) return &m_rptDocs;
  return nullptr;
}

void CEDMDocView::HideClickedColumn() {
  m_bColumnWidthsChanged = TRUE;
  CMyReportCtrl* report = ReportById(m_nCurReportId);
  if (!report || !report->GetSafeHwnd() || m_nClickedCol < 0) return;
  if (CXTPReportColumn* column = report->GetColumns()->Find(m_nClickedCol)) column->SetVisible(FALSE);
}

void CEDMDocView::ShowAllHiddenColumns() {
  m_bColumnWidthsChanged = TRUE;
  CMyReportCtrl* report = ReportById(m_nCurReportId);
  if (!report || !report->GetSafeHwnd()) return;
  CXTPReportColumns* columns = report->GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)
    if (CXTPReportColumn* column = columns->GetAt(i); column && !column->IsVisible() && column->GetWidth() > 0)
      column->SetVisible(TRUE);
}

void CEDMDocView::ShowSettings() {
  BYTE block[kDocSettingsBlockBytes] = {};
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  std::memcpy(block, &user, sizeof user);
  block[kDocSettingsKindOffset] = kDocSettingsKind;
  std::memcpy(block + kDocSettingsKeyOffset, kDocModuleKey, sizeof kDocModuleKey);
  // The host reads the whole block: its length goes with it.
  ShowConfigDlgOfMain(block, kDocSettingsBlockBytes, this, kDocSettingsPage);
}

// ---- printing ------------------------------------------------------------------------------------------

CWnd* CEDMDocView::ChoosePrintTarget() {
  if (m_nCurReportId == static_cast<int>(kDocFolderReportId)) return m_pPrintTarget = &m_rptFolders;
  if (m_nCurReportId == static_cast<int>(kDocListReportId)) return m_pPrintTarget = &m_rptDocs;
  m_pPrintTarget = &m_rptDocs;
  // Tabs 1 to 5 hold the charts; the tab's page tells which.
  CXTPTabManagerItem* item = m_wndRightTab.GetSafeHwnd() ? m_wndRightTab.GetSelectedItem() : nullptr;
  if (item && item->GetHandle()) {
    const MoneyChartControls charts = MoneyCharts();
    for (size_t i = 0; i < std::size(kMoneyCharts); ++i)
      if (CXTPChartControl* chart = charts.At(i); chart && chart->GetSafeHwnd() == item->GetHandle())
        m_pPrintTarget = chart;
  }
  return m_pPrintTarget;
}

CWnd* CEDMDocView::PrintTargetOrChoose() { return m_pPrintTarget ? m_pPrintTarget : ChoosePrintTarget(); }

void CEDMDocView::PrintTarget() {
  CDbBaseNormalView::OnFilePrint();
  m_bPrintDirect = false;
}

void CEDMDocView::PreviewTarget() {
  PrintTargetOrChoose();
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

BOOL CEDMDocView::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  CWnd* target = PrintTargetOrChoose();
  auto* report = dynamic_cast<CMyReportCtrl*>(target);
  if (report && info->m_pPD && report->GetSelectedRows()->GetCount() > 0)
    info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  if (!report) {
    info->SetMinPage(1);
    info->SetMaxPage(1);
  }
  const BOOL prepared = DoPreparePrinting(info);
  if (report) report->OnPreparePrinting(info);
  return prepared;
}

void CEDMDocView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseNormalView::OnPrepareDC(dc, info);
  if (!info || !dc) return;
  CWnd* target = PrintTargetOrChoose();
  if (auto* report = dynamic_cast<CMyReportCtrl*>(target)) {
    report->OnPrepareDC(dc, info);
    return;
  }
  // Charts lay out in 1/96 inch on the printer's pixels.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  dc->SetWindowExt(96, 96);
  dc->SetWindowOrg(0, 0);
}

void CEDMDocView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  if (auto* report = dynamic_cast<CMyReportCtrl*>(PrintTargetOrChoose())) report->OnBeginPrinting(dc, info);
}

void CEDMDocView::OnPrint(CDC* dc, CPrintInfo* info) {
  CWnd* target = PrintTargetOrChoose();
  if (auto* report = dynamic_cast<CMyReportCtrl*>(target)) {
    report->OnPrint(dc, info);
  } else if (auto* chart = dynamic_cast<CXTPChartControl*>(target); chart && dc && info) {
    chart->PrintToDC(dc->GetSafeHdc(), info->m_rectDraw);
  }
}

void CEDMDocView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  if (auto* report = dynamic_cast<CMyReportCtrl*>(PrintTargetOrChoose())) report->OnEndPrinting(dc, info);
  m_pPrintTarget = nullptr;
}

// ---- report notifications ---------------------------------------------------------------------------

BOOL CEDMDocView::OnReportNotify(UINT id, NMHDR* nm, LRESULT* result) {
  CMyReportCtrl* report = ReportById(static_cast<int>(id));
  if (!report || !nm) return FALSE;
  switch (nm->code) {
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED:  // the widths are written back when the window goes
      m_bColumnWidthsChanged = TRUE;
      if (result) *result = 0;
      return TRUE;
    case XTP_NM_REPORT_HEADER_RCLICK:
    case NM_RCLICK:
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
    case XTP_NM_REPORT_VALUECHANGED:
    case XTP_NM_REPORT_CHECKED:
    case XTP_NM_REPORT_REQUESTEDIT: break;  // records that begin as XTP_NM_REPORTRECORDITEM
    default: return FALSE;  // other records: not read here
  }
  const bool docs = id == kDocListReportId;
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  const int column = item->pColumn ? item->pColumn->GetItemIndex() : -1;
  CXTPReportRecord* record = item->pRow ? item->pRow->GetRecord() : nullptr;
  LRESULT answer = 0;
  switch (nm->code) {
    case XTP_NM_REPORT_HEADER_RCLICK:
      m_nCurReportId = static_cast<int>(id);
      m_nClickedCol = column;
      m_nClickedRow = -1;
      if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(0) : nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
      break;
    case NM_RCLICK:
      m_nCurReportId = static_cast<int>(id);
      m_nClickedCol = column;
      m_nClickedRow = item->pRow ? item->pRow->GetIndex() : -1;
      m_pClickedRecord = record;
      if (!_OnReportRowRClicked(id, item->pRow, item->pItem, item->pt))
        if (CMenu* popup = m_menuContext.GetSafeHmenu() ? m_menuContext.GetSubMenu(docs ? 2 : 1) : nullptr)
          popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, item->pt.x, item->pt.y, this);
      break;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      if (!docs || !item->pRow || !record) break;
      if (column == kDocColTitle || column == kDocColReporter || column == kDocColAttachment ||
          column == kDocColPrintout) {
        OnReportItemInPlaceButtonClicked(report, id, item->pRow, column, item->pColumn, 0, 0, record, item->pItem);
        answer = 1;
      } else if (IsDateColumn(column)) {
        PickReportDate(*report, id, item->pRow, item->pColumn, record, item->pItem);
        answer = 1;
      }
      break;
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      if (!docs || !item->pRow || !record) break;
      if (IsOptionColumn(column)) {
        OnReportItemComboBoxClicked(report, id, item->pRow, column, item->pColumn, 0, 0, record, item->pItem);
      } else if (IsDateColumn(column)) {
        PickReportDate(*report, id, item->pRow, item->pColumn, record, item->pItem);
        answer = 1;
      }
      break;
    case XTP_NM_REPORT_VALUECHANGED:
      if (!record) break;
      OnReportRecordChanged(id, item->pRow, record);
      answer = IsHandledValueColumn(id, column) ? 1 : 0;
      break;
    case XTP_NM_REPORT_CHECKED:
      if (!docs || !record || column != kDocColFinished) break;
      OnReportRecordChanged(id, item->pRow, record);
      answer = 1;
      break;
    case XTP_NM_REPORT_REQUESTEDIT: {
      auto* edit = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(nm);
      if (!_IsReportItemCellEditable(report, id, edit->pRow, column, edit->pColumn, record, edit->pItem))
        edit->bCancel = TRUE;
      break;
    }
    default: break;
  }
  if (result) *result = answer;
  return TRUE;
}

void CEDMDocView::OnReportRecordChanged(UINT id, CXTPReportRow* row, CXTPReportRecord* record) {
  CMyReportCtrl* report = ReportById(static_cast<int>(id));
  if (!report || !record) return;
  report->SetRecordModified(0, row, record, 1, -1, 0);
  ApplyBlankRowRule(id, record);
}

void CEDMDocView::PickReportDate(CMyReportCtrl& report, UINT id, CXTPReportRow* row, CXTPReportColumn* column,
                                 CXTPReportRecord* record, CXTPReportRecordItem* item) {
  if (GfxShowReportCtrlDate(&report, id, row, column, record, item) > 0) ApplyBlankRowRule(id, record);
  report.RedrawControl();
}

void CEDMDocView::ApplyBlankRowRule(UINT id, CXTPReportRecord* changed) {
  const bool folders = id == kDocFolderReportId;
  CMyReportCtrl* report = ReportById(static_cast<int>(id));
  if (!report || !report->GetSafeHwnd() || !(m_dwOptionFlags & (folders ? 1u : 2u))) return;
  CXTPReportRecord* blank = folders ? m_pNewCateRecord : static_cast<CXTPReportRecord*>(m_pNewDocRecord);
  if (blank && blank != changed) return;
  CXTPReportRecord* fresh = nullptr;
  if (folders) {
    m_pNewCateRecord = fresh = new CCategoryRptCtlRecord();
  } else {
    auto* doc = new CDocsRptCtlRecord();
    m_pNewDocRecord = doc;
    fresh = doc;
  }
  report->AddRecord(fresh);
  _OnNewDummyRecordAdded(id, changed, fresh);
  report->Populate();
}

int CEDMDocView::OnReporterPicked(void*, int, DWORD, LPCTSTR, void*) { return 0; }

int CEDMDocView::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD id, CXTPReportRow*, int a,
                                                  CXTPReportColumn* column, DWORD, int, CXTPReportRecord* record,
                                                  CXTPReportRecordItem*) {
  auto* doc = dynamic_cast<CDocsRptCtlRecord*>(record);
  if (id != kDocListReportId || !doc) return 0;
  const int col = column ? column->GetItemIndex() : a;
  if (col == kDocColTitle) {
    ShowDocument(doc);
  } else if (col == kDocColReporter) {
    const CString reporter = doc->GetReporter();
    SelectUserOrDataFromManagerWnd(kDocPickUserKind, reporter.GetString(), nullptr, kDocListReportId, doc,
                                   kDocColReporter, m_pLogin, this, &CEDMDocView::OnReporterPicked);
  }
  return 0;
}

// ---- language refresh ---------------------------------------------------------------------------------

std::u16string CEDMDocView::KeywordIn(int language, const char16_t* key, const char16_t* english,
                                      const char16_t* korean) {
  TCHAR text[512] = {};
  long code = 0;
  if (GetKeywordFromDbByLanguage(key, english, korean, static_cast<int>(std::size(text)), language, text, &code,
                                 nullptr) &&
      text[0])
    return text;
  return english ? english : u"";
}

void CEDMDocView::RefreshTabCaptions(int language) {
  if (!m_wndRightTab.GetSafeHwnd()) return;
  const MoneyChartControls charts = MoneyCharts();
  for (int i = 0; i < m_wndRightTab.GetItemCount(); ++i) {
    CXTPTabManagerItem* item = m_wndRightTab.GetItem(i);
    if (!item || !item->GetHandle()) continue;
    if (item->GetHandle() == m_rptDocs.GetSafeHwnd()) {
      item->SetCaption(KeywordIn(language, kTextDocListTab.key, kTextDocListTab.english, kTextDocListTab.korean).c_str());
      continue;
    }
    // A chart's tab by its page, so that each caption keeps its chart.
    for (size_t c = 0; c < std::size(kMoneyCharts); ++c)
      if (CXTPChartControl* chart = charts.At(c); chart && chart->GetSafeHwnd() == item->GetHandle())
        item->SetCaption(KeywordIn(language, kMoneyCharts[c].titleKey, kMoneyCharts[c].titleEnglish, u"").c_str());
  }
}

void CEDMDocView::RefreshToolbarTooltips(int language) {
  if (!m_wndToolBar.GetSafeHwnd()) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  for (int i = 0; controls && i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    if (!control) continue;
    for (const DocTooltip& t : kDocTooltips)
      if (static_cast<int>(t.id) == control->GetID())
        control->SetTooltip(KeywordIn(language, t.key, t.key, t.korean).c_str());
  }
}

void CEDMDocView::RebuildContextMenu(int language) {
  if (!m_menuContext.GetSafeHmenu()) return;
  for (int p = 0; p < kDocMenuPopups; ++p) {
    CMenu* popup = m_menuContext.GetSubMenu(p);
    if (!popup) continue;
    while (popup->GetMenuItemCount() > 0) popup->DeleteMenu(0, MF_BYPOSITION);
    for (const DocMenuItem& item : kDocMenuItems)
      if (item.popup == p)
        popup->AppendMenu(MF_STRING, item.id,
                          KeywordIn(language, item.text.key, item.text.english, item.text.korean).c_str());
  }
}

int CEDMDocView::RefreshUITextByLanguageId(int language) {
  if (language <= 0) language = m_nLanguageIdx;
  if (m_pDocInputDlg && m_pDocInputDlg->GetSafeHwnd()) m_pDocInputDlg->RefreshUITextByLanguageId(language);
  BuildColumns(m_rptDocs, 2, language, 0);
  RefreshTabCaptions(language);
  RefreshToolbarTooltips(language);
  RebuildContextMenu(language);
  return 0;
}

}  // namespace hestral
