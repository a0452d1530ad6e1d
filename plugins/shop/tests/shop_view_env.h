#pragma once
// The shop item view as the host makes it: Orlesk from the stage, its module
// created under the test host's main window with the shared record, the run
// settings pointed at the web-API stand-in, which serves the shop list. The
// host's nine shop columns; rows of the list put in directly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gelphin_test_host.h"
#include "my_report_items.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "shop_list.h"
#include "shop_view.h"
#include "vexa_codes.h"
#include "webapi_standin.h"

namespace shop_test {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using orlesk::COrleskView;

inline const std::u16string& OrleskPath() {
  static const std::u16string path = platform::Utf8ToWide(KV_ORLESK_PLUGIN);
  return path;
}

// The list reply of two shops.
inline std::string TwoShopsXml() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><items>"
         "<item idx=\"7\" co=\"3\" title=\"Alpha Mall\" shop-url=\"http://alpha.example/\" ceo-name=\"Kim\" "
         "reg-date=\"2024-05-06 07:08:09\"/>"
         "<item idx=\"8\" co=\"3\" title=\"beta store\" shop-url=\"https://beta.example/\" ceo-name=\"Lee\" "
         "reg-date=\"2024-05-07\"/></items></data>";
}

// Whether the shop list's rows are the real ones (nine cells).
inline bool EngineReady() {
  orlesk::CCategoryRptCtlRecord probe(1, 2, u"u", u"c", u"t", u"n", u"d", 1, 0);
  return probe.GetItemCount() == orlesk::kShopCellCount;
}

// One row of the list: the shop list's record when it has its cells, else a
// record with the same nine cells.
inline CXTPReportRecord* MakeRow(int idx, const char16_t* title, const char16_t* url,
                                 const char16_t* category = u"쇼핑몰") {
  if (EngineReady()) return new orlesk::CCategoryRptCtlRecord(idx, 3, url, category, title, u"ceo", u"null", 1, 0);
  auto* r = new CMyReportRecordBase();
  r->AddItem(new CXTPReportRecordItemText(u""));
  r->AddItem(new CXTPReportRecordItemNumber(idx));
  r->AddItem(new CXTPReportRecordItemNumber(3));
  for (const char16_t* t : {title, category, url, u"ceo", u"null"}) r->AddItem(new CXTPReportRecordItemText(t));
  r->AddItem(new CMyReportRecordItemCheck(1));
  return r;
}

// The host's columns of cells 1 to 8 (the marker column comes first):
// captions "c1".."c8", widths 50 + 5 * n.
inline gelphin_test::FakeHost::ColumnLists ShopColumns(const char16_t* prefix = u"c") {
  gelphin_test::FakeHost::ColumnLists lists;
  for (int i = 1; i < orlesk::kShopCellCount; ++i) {
    const std::u16string sep = i > 1 ? u";" : u"";
    lists.captions += sep + prefix + platform::Utf8ToWide(std::to_string(i));
    lists.constraints += sep + u"(null)";
    lists.types += sep + u"t";
    lists.modifiers += sep + u"n";
    lists.widths += sep + platform::Utf8ToWide(std::to_string(50 + 5 * i));
  }
  return lists;
}

class ShopViewTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    ClearProfile();
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("shop/shop_list", Reply::Ok(TwoShopsXml()));
    host_.columns[{u"orlesk", 1}] = ShopColumns();
    ASSERT_TRUE(LoadPlugin(OrleskPath()));
  }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    CloseHost();
    ClearProfile();
    WebApiTest::TearDown();
  }
  static void ClearProfile() {
    for (LPCWSTR entry : {u"Shopping-TrackerPos", u"lastScene"})
      platform::AppProfile().WriteProfileString(u"Settings", entry, nullptr);
  }
  static int Profile(LPCWSTR entry) {
    return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", entry, -12345));
  }
  // The module made (modules-on null), or null.
  COrleskView* OpenView() {
    if (CreatePluginModules(nullptr) != 1) return nullptr;
    view_ = PluginView<COrleskView>(0, "COrleskView");
    return view_;
  }
  // The list holding these rows (titles and addresses), nothing selected.
  std::vector<CXTPReportRecord*> SetRows(const std::vector<std::pair<const char16_t*, const char16_t*>>& rows) {
    CMyReportCtrl& list = view_->m_wndList;
    list.ResetContent(FALSE);
    view_->m_pEmptyRecord = nullptr;
    std::vector<CXTPReportRecord*> out;
    int idx = 100;
    for (const auto& [title, url] : rows) {
      out.push_back(MakeRow(++idx, title, url));
      list.AddRecord(out.back());
    }
    list.Populate();
    return out;
  }
  size_t Requests(const char* path) { return api_.RequestsTo(path).size(); }
  std::vector<gelphin_test::HostCall> WaitingCalls() {
    return host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND);
  }
  LRESULT Execute(UINT id, CXTPControl* control) {
    NMXTPCONTROL note{};
    note.hdr.hwndFrom = view_->m_wndToolBar.GetSafeHwnd();
    note.hdr.idFrom = id;
    note.hdr.code = CBN_XTP_EXECUTE;
    note.pControl = control;
    return view_->SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&note));
  }
  void Command(UINT id) { view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // The data row of `record` in the (grouped) list.
  CXTPReportRow* RowOf(CXTPReportRecord* record) {
    CXTPReportRows* rows = view_->m_wndList.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
    return nullptr;
  }
  static CRect ChildRect(CWnd& wnd, CWnd* parent) {
    CRect r;
    wnd.GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
  }

  COrleskView* view_ = nullptr;
};

}  // namespace shop_test
