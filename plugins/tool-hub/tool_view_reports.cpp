// The tool view's report notifications, the right-click sub-menus and the keys.
#include <algorithm>

#include "cmd_message_record.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_popups.h"
#include "str_hex.h"
#include "tool_view.h"

namespace siltra {

namespace {

constexpr int kDateItem = 20;
constexpr int kCommandTextItem = 12;
constexpr int kUseItem = 3;
constexpr int kHexItem = 5;
constexpr int kConsoleItem = 6;
constexpr int kNewUiItem = 19;
constexpr int kModelItem = 17;
constexpr int kHexMaxBytes = 300;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kNewUiBackground = RGB(247, 220, 111);

bool IsReportCode(UINT code) {
  return code == XTP_NM_REPORT_INPLACEBUTTONDOWN || code == XTP_NM_REPORT_ITEMBUTTONCLICK ||
         code == XTP_NM_REPORT_CHECKED || code == XTP_NM_REPORT_VALUECHANGED || code == static_cast<UINT>(NM_RCLICK);
}

// The command text normalised to "xx-xx-..." hexadecimal bytes when it holds
// any; true when it was rewritten.
bool NormaliseHexText(CMyReportRecordBase* record) {
  const CString text = record->GetTextValue(kCommandTextItem);
  if (text.IsEmpty()) return false;
  BYTE bytes[kHexMaxBytes] = {};
  std::vector<TCHAR> normalised(static_cast<size_t>(kHexMaxBytes) * 3 + 4, 0);
  const int count = StrHexTextToByteArray(text.GetString(), bytes, kHexMaxBytes, normalised.data(), u'-');
  if (count <= 0) return false;
  record->SetTextValue(kCommandTextItem, normalised.data());
  return true;
}

}  // namespace

BOOL CToolViewBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm) {
    const UINT id = static_cast<UINT>(nm->idFrom);
    if (id >= kFirstReportId && id <= kLastReportId && IsReportCode(nm->code)) {
      const LRESULT answer = OnToolReportNotify(id, nm);
      if (result) *result = answer;
      return TRUE;
    }
  }
  return CDbBaseFormView::OnNotify(wParam, lParam, result);
}

int CToolViewBase::ContextSubMenuFor(DWORD commandType) {
  switch (commandType) {
    case 11:
      return 34;
    case 14:
      return 33;
    case 16:
    case 17:
      return 36;
    case 5:
      return 41;
    default:
      return 32;
  }
}

LRESULT CToolViewBase::OnToolReportNotify(UINT id, NMHDR* nm) {
  auto* note = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  if (!note || !note->pItem || !note->pColumn) return 0;
  CMyReportCtrl* list = ReportById(id);
  CXTPReportRow* row = note->pRow;
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  auto* mine = dynamic_cast<CMyReportRecordBase*>(record);
  const int column = note->pColumn->GetItemIndex();

  switch (nm->code) {
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      if (column == kDateItem && list) {
        if (GfxShowReportCtrlDate(list, id, row, note->pColumn, record, note->pItem) == 1) list->RedrawControl();
        return 1;
      }
      return 0;

    case XTP_NM_REPORT_ITEMBUTTONCLICK: {
      auto* click = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(nm);
      const int button = click->pItemControl ? click->pItemControl->GetIndex() : -1;
      return OnReportItemButton(id, record, note->pItem, column, button) ? 1 : 0;
    }

    case XTP_NM_REPORT_VALUECHANGED:
      if (!mine) return 0;
      mine->SetModified(1, 0, -1);
      if (UsesHexNormalisation() && column == kCommandTextItem && mine->GetCheckValue(kHexItem) &&
          NormaliseHexText(mine) && list)
        list->RedrawControl();
      return 1;

    case XTP_NM_REPORT_CHECKED: {
      if (!mine) return 0;
      mine->SetModified(1, 0, -1);
      if (!UsesHexNormalisation()) return 1;  // the other views only mark the row
      const bool checked = mine->GetCheckValue(column) != 0;
      switch (column) {
        case kUseItem:
          mine->SetBackgroundColorByIndex(kUseItem, checked ? kRed : kWhite);
          break;
        case kHexItem:
          if (checked) NormaliseHexText(mine);
          break;
        case kConsoleItem:
          mine->SetBackgroundColorByIndex(kConsoleItem, checked ? kMagenta : kWhite);
          break;
        case kNewUiItem:
          mine->SetBgAndTextColorByIndex(kModelItem, checked ? kNewUiBackground : kWhite, checked ? kRed : kBlack);
          mine->SetBackgroundColorByIndex(kNewUiItem, checked ? kRed : kWhite);
          break;
        default:
          break;
      }
      if (list) list->RedrawControl();
      return 1;
    }

    case NM_RCLICK: {
      m_nClickedList = id;
      m_nClickedColumn = note->pColumn->GetIndex();
      m_nClickedRow = row ? row->GetIndex() : -1;
      if (!UsesRowContextMenu() || !m_menuContext.GetSafeHmenu()) return 1;
      auto* command = dynamic_cast<CCmdMessageRecord*>(record);
      const int sub = ContextSubMenuFor(command ? command->GetCmdType() : 0);
      HMENU popup = ::GetSubMenu(m_menuContext.GetSafeHmenu(), sub);
      if (!popup) return 1;
      POINT at{};
      ::GetCursorPos(&at);
      const UINT chosen = static_cast<UINT>(
          ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, m_hWnd, nullptr));
      if (chosen) OnContextCommand(chosen);
      return 1;
    }

    default:
      return 0;
  }
}

CMyReportCtrl* CToolViewBase::ReportById(UINT) { return nullptr; }

BOOL CToolViewBase::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    HWND focus = ::GetFocus();
    switch (msg->wParam) {
      case 'C':
        if (focus) ::SendMessage(focus, WM_COPY, 0, 0);
        return TRUE;
      case 'V':
        if (focus) ::SendMessage(focus, WM_PASTE, 0, 0);
        return TRUE;
      case 'S':
        OnExportList();
        return TRUE;
      default:
        break;
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

}  // namespace siltra
