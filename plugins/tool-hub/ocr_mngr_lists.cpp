// The screen-area monitor: the area list, import, export, drops, notifications.
#include <algorithm>

#include "file_checks.h"
#include "ocr_capture_mngr_wnd.h"
#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "report_excel.h"

namespace siltra {
namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR;
constexpr UINT kInfoBox = MB_OK | MB_ICONINFORMATION;
constexpr int kUseItem = 2;
constexpr int kPosItem = 6;
constexpr int kRecogniseIcon = 1;
constexpr int kConfirmIcon = 2;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;

std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return text;
}

bool IsSolutionFile(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"/\\");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return false;
  const std::u16string ext = LowerAscii(path.substr(dot + 1));
  return ext == u"sln" || ext == u"vcxproj" || ext == u"vcproj";
}

}  // namespace

bool OcrCaptureMngrWnd::MonitorBusy() const { return m_nArmedMode.load() == kJobAutomatic || m_nJobWord.load() != 0; }

void OcrCaptureMngrWnd::LockAreaList(bool locked) {
  m_wndAreaList.AllowEdit(locked ? FALSE : TRUE);
  if (m_wndAreaList.GetSafeHwnd()) {
    m_wndAreaList.GetReportHeader()->AllowColumnSort(locked ? FALSE : TRUE);
    // The list keeps its own drag key: a run turns it off, the stop on again.
    m_wndAreaList.EnableDragDrop(kAreaDragKey, locked ? 0 : kAreaDragFlags);
    m_wndAreaList.RedrawControl();
  }
}

void OcrCaptureMngrWnd::AppendBlankRows(int rowsRead) {
  const int n = std::max(rowsRead, 0);
  for (int k = 0; k < kAreaBlankRows; ++k) {
    const int number = n + k + 1;
    m_wndAreaList.AddRecord(new CCheckAreaRecord(number, 1, platform::StrFormatT(u"AREA %d", number).c_str(),
                                                 m_nBaseWndId + n + k, u"", u"", kAreaTypeReal));
  }
}

int OcrCaptureMngrWnd::LoadAreas(const std::u16string& path) {
  const bool hadRows = m_wndAreaList.GetRecords()->GetCount() > 0;
  unsigned maxKey = 0;
  int count = GfxImportCheckAreaFromExcel(path.c_str(), kAreaSheet, 1, &maxKey, &m_wndAreaList, 0, kAreaFirstRow, 0);
  if (count < 0) count = 0;
  // A book that did not load leaves the list as it was: 20 more blank rows
  // would repeat the window ids of the blank rows already there.
  if (count == 0 && hadRows && m_wndAreaList.GetRecords()->GetCount() > 0) return 0;
  m_nBaseWndId = std::max(static_cast<int>(maxKey), kAreaBaseId);
  AppendBlankRows(count);
  m_wndAreaList.Populate();
  // The old rows are gone: each window takes the row of its id, or none.
  RebindAreaWindows();
  if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.RedrawControl();
  return count;
}

void OcrCaptureMngrWnd::OnImportList() {
  if (MonitorBusy()) {
    ShowMessage(kMonitorBusyText, u"ERROR", kErrorBox);
    return;
  }
  ImportBookWithDialog(
      u"captures.xlsx", [this](const std::u16string& path) { return LoadAreas(path); }, &m_szAreaBookPath);
}

void OcrCaptureMngrWnd::OnExportList() {
  const std::u16string path = ExportBookPath(m_szAreaBookPath, u"capture_setting.xlsx");
  if (path.empty()) return;
  const bool saved = GfxExportCheckAreaToExcel(path.c_str(), kAreaSheet, 1, &m_wndAreaList, 0, 1) >= 1;
  if (saved) m_szAreaBookPath = path;
  ShowSavedOrFailed(saved);
}

void OcrCaptureMngrWnd::OnDroppedFiles(const std::vector<std::u16string>& paths) {
  if (MonitorBusy()) {
    ShowMessage(kMonitorBusyText, u"ERROR", kErrorBox);
    return;
  }
  m_nBaseWndId = std::max(m_nBaseWndId, kAreaBaseId);
  // Each new row takes the next number and a window id of its own: the id
  // is the key of the row's area window.
  int number = 0;
  int id = m_nBaseWndId;
  CXTPReportRecords* records = m_wndAreaList.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    if (auto* row = dynamic_cast<CCheckAreaRecord*>(records->GetAt(i))) {
      number = std::max(number, static_cast<int>(row->GetNumberValue(1)));
      id = std::max(id, row->GetKeyNum() + 1);
    }
  }
  int added = 0;
  for (const std::u16string& path : paths) {
    if (!IsSolutionFile(path)) continue;
    ++number;
    m_wndAreaList.AddRecord(new CCheckAreaRecord(number, 1, platform::StrFormatT(u"영역 %d", number).c_str(), id++, u"",
                                                 u"", kAreaTypeReal));
    ++added;
  }
  m_wndAreaList.Populate();
  if (m_wndAreaList.GetSafeHwnd()) m_wndAreaList.RedrawControl();
  if (added > 0) return;
  const std::u16string last = paths.empty() ? std::u16string() : paths.back();
  ShowMessage(platform::StrFormatT(u"솔루션 파일만 가능합니다.\n------\n%s", last.c_str()), u"ERROR", kErrorBox);
}

LRESULT OcrCaptureMngrWnd::OnToolReportNotify(UINT id, NMHDR* nm) {
  auto* note = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (id == kAreaListId && nm && nm->code == XTP_NM_REPORT_CHECKED && note->pItem && note->pColumn &&
      note->pColumn->GetItemIndex() == kUseItem) {
    CXTPReportRecord* record = note->pRow ? note->pRow->GetRecord() : nullptr;
    auto* row = dynamic_cast<CCheckAreaRecord*>(record);
    if (!row) return 0;
    const BOOL checked = row->IsUse() ? TRUE : FALSE;
    row->SetBackgroundColorByIndex(kUseItem, checked ? kRed : kWhite);
    row->SetModified(1, 0, -1);
    m_wndAreaList.RedrawControl();
    ShowRowAreaWnd(row->GetKeyNum(), row, checked);
    // The box is the user's only say in what a run watches: the window takes
    // part in runs exactly while its row is checked.
    if (OcrCaptureWnd* wnd = FindAreaWnd(row->GetKeyNum())) wnd->m_bInUse = checked;
    return 1;
  }
  // Value changes mark the row; right clicks are remembered, no menu.
  return CToolViewBase::OnToolReportNotify(id, nm);
}

BOOL OcrCaptureMngrWnd::OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item,
                                           int column, int button) {
  if (listId != kAreaListId || column != kPosItem) return FALSE;
  auto* row = dynamic_cast<CCheckAreaRecord*>(record);
  if (!row) return FALSE;
  // The position cell's buttons are told apart by their icon: "인식" 1, "확인" 2.
  CXTPReportRecordItemControls* controls = item ? item->GetItemControls() : nullptr;
  CXTPReportRecordItemControl* control = controls ? controls->GetAt(button) : nullptr;
  const int icon = control ? control->GetIconIndex(0) : -1;
  if (icon == kRecogniseIcon) {
    RecogniseRow(row->GetKeyNum());
    return TRUE;
  }
  if (icon == kConfirmIcon) {
    ShowRowAreaWnd(row->GetKeyNum(), row, TRUE);
    return TRUE;
  }
  return FALSE;
}

}  // namespace siltra
