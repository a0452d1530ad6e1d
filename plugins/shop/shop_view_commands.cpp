// The shop item view's commands: the command table and its update handler,
// the save with its question and result box, the delete, the column
// commands, the settings request and the logout.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/base/format.h"
#include "platform/ui/msgbox.h"
#include "shop_view.h"

namespace orlesk {

namespace {
// Ids that OnShopCommand accepts with TRUE although it does nothing for them.
constexpr UINT kNoEffectCommands[] = {57634, 542, 895};
}  // namespace

// The results of the fetch, save and delete are dropped here: TRUE says only that the id belongs
// to the view, not that the operation succeeded or that the user went through with it.
BOOL SHOP_VIEW_CLASS::OnShopCommand(UINT id) {
  switch (id) {
    case kShopCmdRefresh:
      FetchList(TRUE);
      return TRUE;
    case kShopCmdSearch:
      ApplySearch();
      return TRUE;
    case kShopCmdToggleList:
      ToggleListPane();
      return TRUE;
    case kShopCmdSettings:
      ShowSettings();
      return TRUE;
    case kShopCmdHideColumn:
      HideClickedColumn();
      return TRUE;
    case kShopCmdShowColumns:
      ShowAllHiddenColumns();
      return TRUE;
    case kShopCmdSave:
      SaveChanges(TRUE);
      return TRUE;
    case kShopCmdDelete:
      DeleteSelected();
      return TRUE;
    default:
      break;
  }
  // An id outside both the switch and the no-effect table gives FALSE, which leaves the command to
  // the caller.
  return std::find(std::begin(kNoEffectCommands), std::end(kNoEffectCommands), id) != std::end(kNoEffectCommands);
}

// Ids not listed here keep whatever state the framework gave their control. The check mark follows
// m_bListShown, so a drag that collapses the list pane clears it just as the toggle command does.
void SHOP_VIEW_CLASS::OnUpdateShopCommand(UINT id, CCmdUI* cmd) {
  if (!cmd) return;
  switch (id) {
    case kShopCmdToggleList:
      cmd->SetCheck(m_bListShown ? 1 : 0);
      break;
    case kShopCmdSave:
    case kShopCmdDelete:
      // Save and delete are greyed together, by the user's level alone; whether there are changed
      // or selected rows is found out only when the command runs.
      cmd->Enable(IsUserLevelEditor(FALSE));
      break;
    default:
      break;
  }
}

// ---- save and delete -------------------------------------------------------------------------------

ShopUploadHead SHOP_VIEW_CLASS::UploadHead() const {
  ShopUploadHead head;  // the base's type and organisation numbers: this view keeps them at 0
  head.prj0 = m_nProject;
  head.ptp0 = m_nProjectType;
  return head;
}

std::string SHOP_VIEW_CLASS::CateUpUrl() const { return ShopAddressesFor(m_pAppSettings, m_nProject).cateUpUrl; }

// With `ask` FALSE no box appears on any path and the caller has only the return value to go by: 0
// when nothing was modified, otherwise what UploadShopRows answered.
int SHOP_VIEW_CLASS::SaveChanges(BOOL ask) {
  // Rows the search hid count and go out as well: the whole list is shown
  // while the save runs (the question shows over it), then the search's
  // hidden rows are hidden again.
  const ShopSaveScope everyRow(m_wndList.GetSafeHwnd() ? &m_wndList : nullptr);
  // The count has to follow the scope object above, which brings back the hidden rows. That object
  // lives until the function returns, so the early returns below end the full view of the list
  // too.
  int added = 0, updated = 0;
  const int modified = m_wndList.GetSafeHwnd() ? m_wndList.GetModifiedCount(&added, &updated) : 0;
  if (modified < 1) {
    if (ask) ::MessageBox(m_hWnd, kShopTextNothingChanged, u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 0;
  }
  if (ask) {
    // The second number is a fixed 0 because this view has one list, on the left. With
    // GetModifiedCount answering 5 and giving 2 added and 3 updated, the text reads Left Modified
    // : 5, Right Changed = 0(Add : 2, Update : 3).
    const std::u16string question = platform::StrFormatT(kShopTextSaveQuestion, modified, 0, added, updated);
    if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  }
  const int result = UploadShopRows(&m_wndList, m_pLogin, UploadHead(), CateUpUrl());
  if (ask) {
    // The text shows a negative result as 0, while the return value keeps the negative number.
    // Both 0 and a negative result end in the error box.
    const CString text = FillCount(Keyword(kShopKeyUpdated, kShopTextUpdated, kShopTextUpdatedKo), std::max(result, 0));
    if (result >= 1)
      ::MessageBox(m_hWnd, text.GetString(), u"SUCCESS", MB_OK | MB_ICONINFORMATION);
    else
      ::MessageBox(m_hWnd, text.GetString(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
  return result;
}

// Returns 0 when nothing is selected or the user declines, otherwise the result of the delete.
int SHOP_VIEW_CLASS::DeleteSelected() {
  const int count = m_wndList.GetSafeHwnd() ? CountRowsToDelete(&m_wndList) : 0;
  if (count < 1) {
    const CString text = Keyword(kShopKeyNoSelection, kShopTextNoSelection, kShopTextNoSelectionKo);
    ::MessageBox(m_hWnd, text.GetString(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return 0;
  }
  const CString ask =
      FillCount(Keyword(kShopKeyConfirmDelete, kShopTextConfirmDelete, kShopTextConfirmDeleteKo), count);
  if (::MessageBox(m_hWnd, ask.GetString(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  int result = 0;
  // The level is checked again here, against the login record itself, whatever state the toolbar
  // button had. Without a record or the level nothing is sent, and result stays 0, which leads to
  // the error box.
  if (m_pLogin && IsUserLevelEditor2(m_pLogin->level)) result = DeleteShopRows(&m_wndList, m_pLogin, CateUpUrl());
  const CString text = FillCount(Keyword(kShopKeyUpdated, kShopTextUpdated, kShopTextUpdatedKo), std::max(result, 0));
  if (result >= 1)
    ::MessageBox(m_hWnd, text.GetString(), u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, text.GetString(), u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return result;
}

// ---- columns, settings, logout ---------------------------------------------------------------------

void SHOP_VIEW_CLASS::HideClickedColumn() {
  m_bColumnsChanged = TRUE;
  if (m_nClickedList != static_cast<int>(kShopListId) || m_nClickedCol < 0 || !m_wndList.GetSafeHwnd()) return;
  // Find looks the column up by its item index, which stays the same when the user drags columns
  // into another order; a position would not. It gives null for an unknown index.
  if (CXTPReportColumn* column = m_wndList.GetColumns()->Find(m_nClickedCol)) column->SetVisible(FALSE);
}

// Goes through the columns by position and shows the hidden ones again, except those of width 0,
// which stay hidden.
void SHOP_VIEW_CLASS::ShowAllHiddenColumns() {
  m_bColumnsChanged = TRUE;
  if (!m_wndList.GetSafeHwnd()) return;
  CXTPReportColumns* columns = m_wndList.GetColumns();
  for (int i = 0; i < columns->GetCount(); ++i)
    if (CXTPReportColumn* column = columns->GetAt(i); column && !column->IsVisible() && column->GetWidth() > 0)
      column->SetVisible(TRUE);
}

void SHOP_VIEW_CLASS::ShowSettings() {
  // Zero-filled, so every byte not set below reaches the host as 0. The user number takes bytes 0
  // to 3 and is 0 when nobody is logged in.
  BYTE block[kShopSettingsBlockSize] = {};
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  std::memcpy(block, &user, sizeof user);
  // sizeof counts the terminator: six characters and the zero make 7 x 2 = 14 bytes, which fill
  // bytes 106 to 119 of the block.
  std::memcpy(block + kShopSettingsKeyOffset, kShopModuleKey, sizeof kShopModuleKey);
  // The key lies past byte 105: the host is given the whole block's length.
  ShowConfigDlgOfMain(block, kShopSettingsBlockSize, this, kShopSettingsPage);
}

void SHOP_VIEW_CLASS::OnLogout() {
  if (m_wndList.GetSafeHwnd()) {
    m_wndList.ResetContent(FALSE);
    m_wndList.Populate();
  }
  // Both pointers refer to records of the list that was just emptied, so they must be dropped with
  // it or later code would use freed rows.
  m_pEmptyRecord = nullptr;
  m_pClickedRecord = nullptr;
  if (m_wndBrowser.GetSafeHwnd()) m_wndBrowser.Navigate(u"about:blank");
  // The window takes no mouse or keyboard input from here until it is enabled again.
  EnableWindow(FALSE);
}

}  // namespace orlesk
