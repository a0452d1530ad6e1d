// The document writing dialog's popup menu offscreen: the menu the dialog
// loads, right clicks opening its submenus, the item texts rebuilt in a
// language, and the column-header commands reached through the menu.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "doc_input_dlg.h"
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "str_clipboard.h"

namespace {

struct Item {
  UINT id;
  std::u16string text;
  bool operator==(const Item&) const = default;
};

std::vector<Item> Items(HMENU menu) {
  std::vector<Item> items;
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    TCHAR text[600] = {};
    ::GetMenuString(menu, static_cast<UINT>(i), text, 600, MF_BYPOSITION);
    items.push_back({::GetMenuItemID(menu, i), text});
  }
  return items;
}

void PrintTo(const Item& item, std::ostream* os) {
  *os << item.id << ":" << std::string(item.text.begin(), item.text.end());
}

// What the keyword lookup was handed, call by call.
struct Lookups {
  struct Call {
    std::u16string key, english, korean;
    int language;
    bool cleanCall;  // null extra text, flags 0, null length, zeroed buffer
  };
  std::vector<Call> calls;
  std::u16string failing;  // a key the lookup finds no text for
};

int Lookup(void* context, const TCHAR* keyword, const TCHAR* english, const TCHAR* korean, const TCHAR* extra,
           int flags, int language, TCHAR* out, int* outLength) {
  auto* lookups = static_cast<Lookups*>(context);
  bool zeroed = true;
  for (int i = 0; i < 500; ++i) zeroed = zeroed && out[i] == 0;
  lookups->calls.push_back({keyword, english ? english : u"", korean ? korean : u"", language,
                            !extra && flags == 0 && !outLength && zeroed});
  if (lookups->failing == keyword) return 0;
  const std::u16string text = std::u16string(u"[") + keyword + u"]";
  std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return 1;
}

class DocInputMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GfxClearAppRunSettings(&settings_, 0);
    settings_.language_type = 1;
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900,
                                 nullptr, 0));
    dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, 0, 0, 1, 0);
    ASSERT_TRUE(dlg_->Create(&parent_));
    dlg_->ShowWindow(SW_SHOW);
    platform::ui::SetPopupMenuTestHook([this](const platform::ui::PopupMenuRequest& r) {
      opened_.push_back(r);
      return choose_;
    });
  }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    dlg_.reset();
    parent_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
  }
  HMENU Sub(int position) { return ::GetSubMenu(dlg_->m_popup_menu.GetSafeHmenu(), position); }
  // A right click on the report `id` as the report control sends it: row
  // `row` (-1: the header) and column `column` (collection index).
  void RightClick(CMyReportCtrl& report, int row, int column) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = report.GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(report.GetSafeHwnd()));
    nm.hdr.code = row < 0 ? XTP_NM_REPORT_HEADER_RCLICK : NM_RCLICK;
    nm.pColumn = report.GetColumns()->GetAt(column);
    if (row >= 0) {
      nm.pRow = report.GetRows()->GetAt(row);
      nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    }
    nm.pt = POINT{300, 200};
    dlg_->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    platform::ui::PumpMessages();  // the chosen command is posted
  }
  // Columns: the marker column, "Name" 80, "Dept" 60 (hidden), "Rank" 40,
  // "Gone" hidden with no width; one row.
  void FillApprovers() {
    CMyReportCtrl& report = dlg_->GetApproverReport();
    report.AddColumn(new CXTPReportColumn(0, u"", 20));
    report.AddColumn(new CXTPReportColumn(1, u"Name", 80));
    report.AddColumn(new CXTPReportColumn(2, u"Dept", 60, TRUE, XTP_REPORT_NOICON, TRUE, FALSE));
    report.AddColumn(new CXTPReportColumn(3, u"Rank", 40));
    report.AddColumn(new CXTPReportColumn(4, u"Gone", 0, TRUE, XTP_REPORT_NOICON, TRUE, FALSE));
    auto* record = new CXTPReportRecord();
    for (const TCHAR* text : {u"", u"kim", u"dev", u"1", u""}) record->AddItem(new CXTPReportRecordItemText(text));
    report.AddRecord(record);
    report.Populate();
  }
  std::u16string Clipboard() { return StrGetTextFromClipboard(dlg_->GetSafeHwnd(), FALSE).GetString(); }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CWnd parent_;
  std::unique_ptr<CDocInputDlg> dlg_;
  std::vector<platform::ui::PopupMenuRequest> opened_;
  UINT choose_ = 0;
};

const std::vector<Item> kHeaderEnglish = {{IDZ_ITEM_HIDE_COLUMN, u"Hide Column"},
                                          {IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN, u"Show all hidden columns"},
                                          {IDZ_COPY_COL_CAPTION, u"Copy column's caption"},
                                          {IDZ_COPY_COL_CAPTIONS_WITH_WIDTH, u"Copy all column's caption(with width)"}};

}  // namespace

TEST_F(DocInputMenuTest, TheListsMenuIsLoadedAndRightClicksOpenItsSubmenus) {
  ASSERT_NE(dlg_->m_popup_menu.GetSafeHmenu(), nullptr);
  ASSERT_EQ(::GetMenuItemCount(dlg_->m_popup_menu.GetSafeHmenu()), 5);
  EXPECT_EQ(Items(Sub(0)), kHeaderEnglish);
  EXPECT_EQ(::GetMenuItemCount(Sub(1)), 2);
  EXPECT_EQ(::GetMenuItemCount(Sub(2)), 8);
  EXPECT_TRUE(dlg_->LoadPopupMenu());  // loaded once
  EXPECT_EQ(::GetMenuItemCount(dlg_->m_popup_menu.GetSafeHmenu()), 5);

  FillApprovers();
  // A header right click opens submenu 0 for the dialog's commands.
  RightClick(dlg_->GetApproverReport(), -1, 3);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].menu, Sub(0));
  EXPECT_EQ(opened_[0].flags, static_cast<UINT>(TPM_LEFTALIGN | TPM_RIGHTBUTTON));
  EXPECT_EQ(opened_[0].owner, dlg_->GetSafeHwnd());
  EXPECT_EQ(dlg_->m_nRClickedCtrlID, static_cast<UINT>(IDC_DOC_INPUT_APPROVER_RPT));
  EXPECT_EQ(dlg_->m_nRClickedRow, -1);

  // A row right click opens the list's own submenu (approvers: 1).
  if (!dlg_->FindReportList(IDC_DOC_INPUT_APPROVER_RPT)) {
    ReportListDesc approvers;
    approvers.id = IDC_DOC_INPUT_APPROVER_RPT;
    approvers.nth = 0;
    approvers.report = &dlg_->GetApproverReport();
    approvers.menuPos = 1;
    approvers.widthSlot = 1;
    dlg_->AddReportList(approvers);
  }
  RightClick(dlg_->GetApproverReport(), 0, 1);
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[1].menu, Sub(1));
  EXPECT_EQ(dlg_->m_nRClickedRow, 0);
}

TEST_F(DocInputMenuTest, ResetContextMenuItemsRebuildsThreeSubmenusInTheLanguage) {
  const std::vector<Item> files = Items(Sub(4)), costs = Items(Sub(3));
  struct Case {
    bool callback;
    int language;
    std::vector<Item> header, approvers, referers;
  };
  const std::vector<Item> refererKeys = {{IDZ_ITEM_ADD, u"[add]"},         {IDZ_ITEM_VIEW, u"[view]"},
                                         {IDZ_ITEM_EDIT, u"[edit]"},       {IDZ_FILE_DELETE, u"[delete]"},
                                         {IDZ_ITEM_APPROVE, u"[approve]"}, {IDZ_ITEM_REVIEW, u"[review]"},
                                         {IDZ_ITEM_REJECT, u"[reject]"},   {ID_FILE_PRINT, u"[print]"}};
  const std::vector<Item> refererEnglish = {{IDZ_ITEM_ADD, u"add"},         {IDZ_ITEM_VIEW, u"view"},
                                            {IDZ_ITEM_EDIT, u"edit"},       {IDZ_FILE_DELETE, u"delete"},
                                            {IDZ_ITEM_APPROVE, u"approve"}, {IDZ_ITEM_REVIEW, u"review"},
                                            {IDZ_ITEM_REJECT, u"reject"},   {ID_FILE_PRINT, u"print"}};
  std::vector<Item> refererKorean = refererEnglish;
  refererKorean[4].text = u"승인";
  refererKorean[5].text = u"검토/리뷰";
  refererKorean[6].text = u"반려";
  // The lookup finds no text for "show.all.hidden.column": that item keeps
  // its own built-in text, not the text of the item before it.
  const std::vector<Item> headerLooked = {{IDZ_ITEM_HIDE_COLUMN, u"[hide.column]"},
                                          {IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN, u"Show all hidden columns"},
                                          {IDZ_COPY_COL_CAPTION, u"[copy.column.caption]"},
                                          {IDZ_COPY_COL_CAPTIONS_WITH_WIDTH, u"[copy.column.caption.width]"}};
  const Case cases[] = {
      {true, 7, headerLooked, {{IDZ_ITEM_LIST, u"[list]"}, {IDZ_ITEM_ADD, u"[add]"}}, refererKeys},
      {false, 1, kHeaderEnglish, {{IDZ_ITEM_LIST, u"list"}, {IDZ_ITEM_ADD, u"add"}}, refererEnglish},
      {false, 2, kHeaderEnglish, {{IDZ_ITEM_LIST, u"list"}, {IDZ_ITEM_ADD, u"add"}}, refererKorean},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Lookups lookups;
    lookups.failing = u"show.all.hidden.column";
    dlg_->SetKeywordCheckCallback(&lookups, c.callback ? Lookup : nullptr);
    for (int round = 0; round < 2; ++round) {  // a second run rebuilds, never appends
      dlg_->_ResetContextMenuItems(c.language);
      EXPECT_EQ(Items(Sub(0)), c.header);
      EXPECT_EQ(Items(Sub(1)), c.approvers);
      EXPECT_EQ(Items(Sub(2)), c.referers);
      EXPECT_EQ(Items(Sub(3)), costs);
      EXPECT_EQ(Items(Sub(4)), files);
    }
    if (!c.callback) continue;
    ASSERT_EQ(lookups.calls.size(), 2u * 14u);
    for (const Lookups::Call& call : lookups.calls) {
      EXPECT_TRUE(call.cleanCall) << std::string(call.key.begin(), call.key.end());
      EXPECT_EQ(call.language, 7);
    }
    EXPECT_EQ(lookups.calls[0].english, u"Hide Column");
    EXPECT_EQ(lookups.calls[4].key, u"list");
    EXPECT_EQ(lookups.calls[4].english, u"list");
    EXPECT_EQ(lookups.calls[11].key, u"review");
    EXPECT_EQ(lookups.calls[11].korean, u"검토/리뷰");
  }
  // Without a menu there is nothing to rebuild.
  dlg_->m_popup_menu.DestroyMenu();
  dlg_->_ResetContextMenuItems(1);
  EXPECT_EQ(dlg_->m_popup_menu.GetSafeHmenu(), nullptr);
}

TEST_F(DocInputMenuTest, HeaderCommandsHideShowAndCopyTheColumns) {
  FillApprovers();
  CXTPReportColumns* columns = dlg_->GetApproverReport().GetColumns();
  EXPECT_FALSE(dlg_->m_bColWidthChanged);

  // Hide "Name" (collection index 1) through the header menu.
  choose_ = IDZ_ITEM_HIDE_COLUMN;
  RightClick(dlg_->GetApproverReport(), -1, 1);
  EXPECT_FALSE(columns->GetAt(1)->IsVisible());
  EXPECT_TRUE(dlg_->m_bColWidthChanged);

  // Every caption with its width, hidden ones marked, the marker column left out.
  choose_ = IDZ_COPY_COL_CAPTIONS_WITH_WIDTH;
  RightClick(dlg_->GetApproverReport(), -1, 3);
  const std::u16string all = Clipboard();
  EXPECT_EQ(all, u"Name:?80;Dept:?60;Rank:40;Gone:?0");
  // The text sets up a list's columns again: captions, visible widths, hidden columns.
  CMyReportCtrl copy;
  ASSERT_TRUE(copy.Create(WS_CHILD, CRect(0, 0, 100, 100), dlg_.get(), 4000));
  copy.ResetColumnsCaptionAndWidth(all.c_str(), 80, 20);
  ASSERT_EQ(copy.GetColumns()->GetCount(), columns->GetCount());
  for (int i = 1; i < columns->GetCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(copy.GetColumns()->GetAt(i)->GetCaption(), columns->GetAt(i)->GetCaption());
    if (columns->GetAt(i)->IsVisible()) {
      EXPECT_EQ(copy.GetColumns()->GetAt(i)->GetWidth(), columns->GetAt(i)->GetWidth());
    }
    EXPECT_EQ(copy.GetColumns()->GetAt(i)->IsVisible(), columns->GetAt(i)->IsVisible());
  }
  copy.DestroyWindow();

  // One caption.
  choose_ = IDZ_COPY_COL_CAPTION;
  RightClick(dlg_->GetApproverReport(), -1, 3);
  EXPECT_EQ(Clipboard(), u"Rank");

  // Show all hidden columns: those with a width come back.
  choose_ = IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN;
  RightClick(dlg_->GetApproverReport(), -1, 3);
  EXPECT_TRUE(columns->GetAt(1)->IsVisible());
  EXPECT_TRUE(columns->GetAt(2)->IsVisible());
  EXPECT_FALSE(columns->GetAt(4)->IsVisible());

  // A command with no list of the dialog behind the right click changes nothing.
  dlg_->m_nRClickedCtrlID = IDC_DOC_INPUT_DOCINFO_TAB;
  dlg_->m_nRClickedCol = 1;
  dlg_->SendMessage(WM_COMMAND, IDZ_ITEM_HIDE_COLUMN, 0);
  EXPECT_TRUE(columns->GetAt(1)->IsVisible());
  // Nor does a column index the list does not have.
  dlg_->m_nRClickedCtrlID = IDC_DOC_INPUT_APPROVER_RPT;
  dlg_->m_nRClickedCol = 99;
  dlg_->SendMessage(WM_COMMAND, IDZ_ITEM_HIDE_COLUMN, 0);
  dlg_->SendMessage(WM_COMMAND, IDZ_COPY_COL_CAPTION, 0);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(columns->GetAt(i)->IsVisible());
  EXPECT_EQ(Clipboard(), u"Rank");
}
