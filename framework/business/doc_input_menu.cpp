// The document writing dialog's popup menu: the menu resource of its lists,
// the item texts rebuilt in a language, and the column-header commands.
#include <iterator>

#include "doc_input_dlg.h"
#include "platform/sys/resources.h"
#include "platform/ui/menu.h"
#include "str_clipboard.h"

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

namespace {

// Submenu 0 is the column headers' menu, 1 to 4 the lists' (approvers,
// referers, costs, files); the texts are the English ones that
// _ResetContextMenuItems rebuilds in the user's language.
const MenuItemTemplate kPopupItems[] = {
    {MF_POPUP, 0, u"Column"},
    {MF_STRING, IDZ_ITEM_HIDE_COLUMN, u"Hide Column"},
    {MF_STRING, IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN, u"Show all hidden columns"},
    {MF_STRING, IDZ_COPY_COL_CAPTION, u"Copy column's caption"},
    {MF_STRING | MF_END, IDZ_COPY_COL_CAPTIONS_WITH_WIDTH, u"Copy all column's caption(with width)"},
    {MF_POPUP, 0, u"Approvers"},
    {MF_STRING, IDZ_ITEM_LIST, u"list"},
    {MF_STRING | MF_END, IDZ_ITEM_ADD, u"add"},
    {MF_POPUP, 0, u"Referers"},
    {MF_STRING, IDZ_ITEM_ADD, u"add"},
    {MF_STRING, IDZ_ITEM_VIEW, u"view"},
    {MF_STRING, IDZ_ITEM_EDIT, u"edit"},
    {MF_STRING, IDZ_FILE_DELETE, u"delete"},
    {MF_STRING, IDZ_ITEM_APPROVE, u"approve"},
    {MF_STRING, IDZ_ITEM_REVIEW, u"review"},
    {MF_STRING, IDZ_ITEM_REJECT, u"reject"},
    {MF_STRING | MF_END, ID_FILE_PRINT, u"print"},
    {MF_POPUP, 0, u"Costs"},
    {MF_STRING, IDZ_ITEM_ADD, u"add"},
    {MF_STRING | MF_END, IDZ_FILE_DELETE, u"delete"},
    {MF_POPUP | MF_END, 0, u"Files"},
    {MF_STRING, IDZ_ITEM_VIEW, u"view"},
    {MF_STRING | MF_END, IDZ_FILE_DELETE, u"delete"},
};
const MenuTemplate kPopupMenu = {kPopupItems, static_cast<UINT>(std::size(kPopupItems))};
const platform::ResourceRegistration kPopupMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_DOC_INPUT_POPUP_MENU),
                                                        &kPopupMenu, sizeof kPopupMenu);

struct MenuText {
  UINT id;
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
};

const MenuText kHeaderItems[] = {
    {IDZ_ITEM_HIDE_COLUMN, u"hide.column", u"Hide Column", u""},
    {IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN, u"show.all.hidden.column", u"Show all hidden columns", u""},
    {IDZ_COPY_COL_CAPTION, u"copy.column.caption", u"Copy column's caption", u""},
    {IDZ_COPY_COL_CAPTIONS_WITH_WIDTH, u"copy.column.caption.width", u"Copy all column's caption(with width)", u""},
};
const MenuText kApproverItems[] = {
    {IDZ_ITEM_LIST, u"list", u"list", u""},
    {IDZ_ITEM_ADD, u"add", u"add", u""},
};
const MenuText kRefererItems[] = {
    {IDZ_ITEM_ADD, u"add", u"add", u""},
    {IDZ_ITEM_VIEW, u"view", u"view", u""},
    {IDZ_ITEM_EDIT, u"edit", u"edit", u""},
    {IDZ_FILE_DELETE, u"delete", u"delete", u""},
    {IDZ_ITEM_APPROVE, u"approve", u"approve", u"승인"},
    {IDZ_ITEM_REVIEW, u"review", u"review", u"검토/리뷰"},
    {IDZ_ITEM_REJECT, u"reject", u"reject", u"반려"},
    {ID_FILE_PRINT, u"print", u"print", u""},
};

}  // namespace

BOOL CDocInputDlg::LoadPopupMenu() {
  if (m_popup_menu.GetSafeHmenu()) return TRUE;
  return m_popup_menu.LoadMenu(IDR_DOC_INPUT_POPUP_MENU);
}

void CDocInputDlg::_ResetContextMenuItems(int nLanguageIdx) {
  if (!m_popup_menu.GetSafeHmenu()) return;
  // Every item is looked up into a buffer of its own: a failed lookup gives
  // the built-in text, never the text of the item before it.
  auto append = [&](CMenu* menu, const MenuText& item) {
    TCHAR buffer[500] = {};
    GetKeywordFromDbByLanguage(item.key, item.english, item.korean, nullptr, 0, nLanguageIdx, buffer, nullptr);
    buffer[std::size(buffer) - 1] = 0;
    const TCHAR* text = buffer;
    if (!buffer[0]) text = nLanguageIdx == 2 && item.korean && item.korean[0] ? item.korean : item.english;
    menu->AppendMenu(MF_STRING, item.id, text);
  };
  if (CMenu* header = m_popup_menu.GetSubMenu(0)) {
    while (header->GetMenuItemCount() > 0) header->RemoveMenu(0, MF_BYPOSITION);
    for (const MenuText& item : kHeaderItems) append(header, item);
  }
  if (CMenu* approvers = m_popup_menu.GetSubMenu(1)) {
    for (UINT position : {1u, 0u}) approvers->RemoveMenu(position, MF_BYPOSITION);
    for (const MenuText& item : kApproverItems) append(approvers, item);
  }
  if (CMenu* referers = m_popup_menu.GetSubMenu(2)) {
    for (UINT position = 8; position-- > 0;) referers->RemoveMenu(position, MF_BYPOSITION);
    for (const MenuText& item : kRefererItems) append(referers, item);
  }
}

BOOL CDocInputDlg::OnHeaderMenuCommand(UINT id) {
  if (id != IDZ_ITEM_HIDE_COLUMN && id != IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN && id != IDZ_COPY_COL_CAPTION &&
      id != IDZ_COPY_COL_CAPTIONS_WITH_WIDTH)
    return FALSE;
  CMyReportCtrl* report = nullptr;
  switch (m_nRClickedCtrlID) {
    case IDC_DOC_INPUT_APPROVER_RPT:
      report = &m_wndApproverRpt;
      break;
    case IDC_DOC_INPUT_REFERER_RPT:
      report = &m_wndRefererRpt;
      break;
    case IDC_DOC_INPUT_COST_RPT:
      report = &m_wndCostRpt;
      break;
    case IDC_DOC_INPUT_FILES_RPT:
      report = &m_wndFilesRpt;
      break;
    default:
      return TRUE;  // a menu command with no list of this dialog behind it
  }
  CXTPReportColumns* columns = report->GetSafeHwnd() ? report->GetColumns() : nullptr;
  if (!columns) return TRUE;
  const int count = columns->GetCount();
  CXTPReportColumn* clicked =
      m_nRClickedCol >= 0 && m_nRClickedCol < count ? columns->GetAt(m_nRClickedCol) : nullptr;
  switch (id) {
    case IDZ_ITEM_HIDE_COLUMN:
      m_bColWidthChanged = TRUE;
      if (clicked) clicked->SetVisible(FALSE);
      break;
    case IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN:
      m_bColWidthChanged = TRUE;
      for (int i = 0; i < count; ++i) {
        CXTPReportColumn* column = columns->GetAt(i);
        if (column && !column->IsVisible() && column->GetWidth() > 0) column->SetVisible(TRUE);
      }
      break;
    case IDZ_COPY_COL_CAPTION:
      if (clicked) StrCopyTextToClipboard(clicked->GetCaption(), m_hWnd);
      break;
    default: {
      CString text;
      for (int i = 1; i < count; ++i) {
        CXTPReportColumn* column = columns->GetAt(i);
        if (!column) continue;
        CString one;
        one.Format(u"%s:%s%d", column->GetCaption().GetString(), column->IsVisible() ? u"" : u"?",
                   column->GetWidth());
        if (!text.IsEmpty()) text += u';';
        text += one;
      }
      if (!text.IsEmpty()) StrCopyTextToClipboard(text, m_hWnd);
      break;
    }
  }
  report->RedrawControl();
  return TRUE;
}
