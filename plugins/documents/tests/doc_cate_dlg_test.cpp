// The document category dialog run modally under the offscreen platform,
// against two stand-ins: the stock-site service it reads the category from
// and the maker's web service it saves to.
#include "dialog_test_host.h"

#include <string>
#include <vector>

#include "business_replies.h"
#include "doc_cate_dlg.h"
#include "platform/kits/propgrid/propgrid.h"

namespace {

using hestral::CDocCateDlg;
using korvath::testing::BusinessListReply;
using korvath::testing::BusinessSaveReply;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiStandIn;

// The document view's stand-in: a window with a view part.
class OwnerWnd : public CWnd, public CDbViewBase {
 public:
  int DoThread_Proc(LPCTSTR, int, void*, callbackdef_work_progress) override { return 0; }
};

class DocCateDlgTest : public gelphin_test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_TRUE(stock_.Start()) << stock_.last_error();
    // The maker's web service is the fixture's stand-in, the stock site the second one.
    settings_.app_server = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/"));
    settings_.shop_api_url = korvath::testing::HeapText(platform::Utf8ToWide(stock_.base_url()));
    ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
    owner_.SetLoginInfo(&user_, nullptr, 1);
    owner_.SetSharedData(nullptr, &shared_, &settings_);
    owner_.SetCurLanguage(VEXA_LANG_ENGLISH);
  }
  void TearDown() override {
    if (owner_.m_hWnd) owner_.DestroyWindow();
    std::free(settings_.app_server);
    settings_.app_server = nullptr;
    std::free(settings_.shop_api_url);
    settings_.shop_api_url = nullptr;
    stock_.Stop();
    DialogTest::TearDown();
  }
  void ServeCategory(const char* costAdd, const char* titleEng = "Trip") {
    stock_.AddRoute("doc_type.php", BusinessListReply()
                                        .Item({{"idx", "44"},
                                               {"type", "44"},
                                               {"co", "8"},
                                               {"group", "2"},
                                               {"code", "TR"},
                                               {"title", "출장"},
                                               {"title-eng", titleEng},
                                               {"title-kor", "출장"},
                                               {"title-vtn", "Chuyến"},
                                               {"col-title-eng", "Amount"},
                                               {"col-title-tai", "จำนวน"},
                                               {"valid", "0"},
                                               {"cost_add", costAdd}})
                                        .ToReply());
  }
  static std::u16string Value(CXTPPropertyGridItem* item) { return item ? std::u16string(item->GetValue()) : u"?"; }
  static std::vector<bool> ColumnTitlesReadOnly(CDocCateDlg& dlg) {
    std::vector<bool> out;
    for (CXTPPropertyGridItem* item : dlg.m_pItemColTitle) out.push_back(item && item->GetReadOnly());
    return out;
  }
  void PressOk(CDocCateDlg& dlg) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  size_t SaveRequests() {
    size_t n = 0;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find("doc-type-update") != std::string::npos) ++n;
    return n;
  }

  WebApiStandIn stock_;
  OwnerWnd owner_;
};

TEST_F(DocCateDlgTest, ANewCategoryFetchesNothingAndOffersInsert) {
  CDocCateDlg dlg(&owner_, &user_);
  dlg.m_nComIdx = 3;
  std::u16string caption, ok, category, type, valid, costAdd;
  std::vector<std::u16string> captions;
  bool codeHidden = false, expanded = false;
  int typeChoices = 0;
  CRect grid, okRect, cancelRect, client;
  EXPECT_EQ(Run(dlg,
                [&] {
                  caption = dlg.GetWindowText();
                  ok = dlg.GetDlgItem(IDOK)->GetWindowText();
                  category = dlg.m_pItemCate->GetCaption();
                  expanded = dlg.m_pItemCate->IsExpanded();
                  type = Value(dlg.m_pItemType);
                  typeChoices = dlg.m_pItemType->GetConstraints()->GetCount();
                  codeHidden = dlg.m_pItemCode->IsHidden();
                  valid = Value(dlg.m_pItemValid);
                  costAdd = Value(dlg.m_pItemCostAdd);
                  for (CXTPPropertyGridItem* item : dlg.m_pItemTitle) captions.push_back(item->GetCaption().GetString());
                  for (CXTPPropertyGridItem* item : dlg.m_pItemColTitle)
                    captions.push_back(item->GetCaption().GetString());
                  dlg.GetClientRect(&client);
                  dlg.GetPropertyGrid()->GetWindowRect(&grid);
                  dlg.GetDlgItem(IDOK)->GetWindowRect(&okRect);
                  dlg.GetDlgItem(IDCANCEL)->GetWindowRect(&cancelRect);
                  dlg.ScreenToClient(&grid);
                  dlg.ScreenToClient(&okRect);
                  dlg.ScreenToClient(&cancelRect);
                }),
            IDCANCEL);
  EXPECT_TRUE(stock_.requests().empty());
  EXPECT_EQ(caption, u"Category Info");
  EXPECT_EQ(ok, u"Insert");
  EXPECT_EQ(category, u"Cate");
  EXPECT_TRUE(expanded);
  EXPECT_EQ(typeChoices, 3);
  EXPECT_TRUE(codeHidden);
  EXPECT_EQ(valid, u"True");
  EXPECT_EQ(costAdd, u"False");
  EXPECT_EQ(captions, (std::vector<std::u16string>{
                          u"Title (English)", u"Title (Korean)", u"Title (Chinese)", u"Title (Japanese)",
                          u"Title (Thai)", u"Title (Vietnamese)", u"Column Title (English)", u"Column Title (Korean)",
                          u"Column Title (Chinese)", u"Column Title (Japanese)", u"Column Title (Thai)",
                          u"Column Title (Vietnamese)"}));
  EXPECT_EQ(grid, CRect(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40));
  const int half = client.Width() / 2;
  EXPECT_EQ(okRect, CRect(half - 105, client.bottom - 38, half - 5, client.bottom - 8));
  EXPECT_EQ(cancelRect, CRect(half + 5, client.bottom - 38, half + 105, client.bottom - 8));
}

TEST_F(DocCateDlgTest, AFetchedCategoryFillsTheGridAndOffersUpdate) {
  ServeCategory("0");
  CDocCateDlg dlg(&owner_, &user_);
  dlg.m_nComIdx = 3;
  dlg.m_nCateIdx = 44;
  std::u16string ok, type, code, valid, costAdd;
  std::vector<std::u16string> titles, columns;
  std::vector<bool> readOnly;
  Run(dlg, [&] {
    ok = dlg.GetDlgItem(IDOK)->GetWindowText();
    type = Value(dlg.m_pItemType);
    code = Value(dlg.m_pItemCode);
    valid = Value(dlg.m_pItemValid);
    costAdd = Value(dlg.m_pItemCostAdd);
    for (CXTPPropertyGridItem* item : dlg.m_pItemTitle) titles.push_back(Value(item));
    for (CXTPPropertyGridItem* item : dlg.m_pItemColTitle) columns.push_back(Value(item));
    readOnly = ColumnTitlesReadOnly(dlg);
  });
  ASSERT_EQ(stock_.requests().size(), 1u);
  const RecordedRequest r = stock_.requests().at(0);
  EXPECT_EQ(r.path, "/api/erp/doc_type.php");
  EXPECT_EQ(r.Field("dtx").value_or(""), "44");
  EXPECT_EQ(ok, u"Update");
  EXPECT_EQ(dlg.m_nComIdx, 8u);  // the record's company
  EXPECT_EQ(type, u"Contract Doc");
  EXPECT_EQ(code, u"TR");
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"Trip", u"출장", u"", u"", u"", u"Chuyến"}));
  EXPECT_EQ(columns, (std::vector<std::u16string>{u"Amount", u"", u"", u"", u"จำนวน", u""}));
  EXPECT_EQ(valid, u"False");
  EXPECT_EQ(costAdd, u"False");
  // At start the column titles are editable whatever cost add holds.
  EXPECT_EQ(readOnly, std::vector<bool>(6, false));
}

TEST_F(DocCateDlgTest, AFailedFetchLeavesAnEmptyCategory) {
  stock_.AddRoute("doc_type.php", Reply::Status(500));
  CDocCateDlg dlg(&owner_, &user_);
  dlg.m_nCateIdx = 44;
  std::u16string title, valid;
  Run(dlg, [&] {
    title = Value(dlg.m_pItemTitle[0]);
    valid = Value(dlg.m_pItemValid);
  });
  EXPECT_EQ(stock_.requests().size(), 1u);
  EXPECT_EQ(dlg.m_pCate, nullptr);
  EXPECT_EQ(title, u"");
  EXPECT_EQ(valid, u"True");
}

TEST_F(DocCateDlgTest, TheCostAddSwitchLocksTheColumnTitlesOnlyOnARealChange) {
  ServeCategory("1");
  CDocCateDlg dlg(&owner_, &user_);
  dlg.m_nCateIdx = 44;
  std::vector<std::vector<bool>> states;
  Run(dlg, [&] {
    states.push_back(ColumnTitlesReadOnly(dlg));
    dlg.m_pItemCostAdd->OnValueChanged(u"False");  // differs from the loaded value
    states.push_back(ColumnTitlesReadOnly(dlg));
    dlg.m_pItemCostAdd->OnValueChanged(u"True");  // back to the loaded value: not a change
    states.push_back(ColumnTitlesReadOnly(dlg));
    dlg.m_pItemTitle[1]->OnValueChanged(u"x");  // another item
    states.push_back(ColumnTitlesReadOnly(dlg));
  });
  const std::vector<bool> editable(6, false), locked(6, true);
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0], editable);
  EXPECT_EQ(states[1], locked);
  EXPECT_EQ(states[2], locked);
  EXPECT_EQ(states[3], locked);
}

TEST_F(DocCateDlgTest, AnEmptyEnglishTitleBlocksTheSave) {
  ServeCategory("0", "");  // a title in Korean only
  CDocCateDlg dlg(&owner_, &user_);
  dlg.m_nCateIdx = 44;
  Run(dlg, [&] { PressOk(dlg); });
  EXPECT_TRUE(stillOpen_);
  EXPECT_EQ(SaveRequests(), 0u);
  ASSERT_EQ(boxes_.shown.size(), 2u);
  EXPECT_EQ(boxes_.shown[0].text, u"Do you want to save?");
  EXPECT_EQ(boxes_.Last(), u"Fill full data. Please!");
  EXPECT_EQ(boxes_.LastCaption(), u"ERROR");
  EXPECT_EQ(boxes_.shown.back().type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(DocCateDlgTest, AnsweringNoSavesNothing) {
  boxes_.answer = IDNO;
  CDocCateDlg dlg(&owner_, &user_);
  Run(dlg, [&] {
    dlg.m_pItemTitle[0]->OnValueChanged(u"Trip");
    PressOk(dlg);
  });
  EXPECT_TRUE(stillOpen_);
  EXPECT_EQ(SaveRequests(), 0u);
  EXPECT_EQ(boxes_.shown.size(), 1u);
}

TEST_F(DocCateDlgTest, ASuccessfulSavePostsTheCategoryAndCloses) {
  ServeCategory("1");
  api_.AddRoute("doc-type-update", BusinessSaveReply().AddCount(1).ToReply());
  CDocCateDlg dlg(&owner_, &user_);
  dlg.m_nCateIdx = 44;
  const INT_PTR result = Run(dlg, [&] {
    dlg.m_pItemTitle[0]->OnValueChanged(u"Business trip");
    dlg.m_pItemColTitle[1]->OnValueChanged(u"금액");
    PressOk(dlg);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(stillOpen_);
  ASSERT_EQ(SaveRequests(), 1u);
  const RecordedRequest r = api_.requests().back();
  EXPECT_EQ(r.path, "/api/groupware/doc-type-update.aspx");
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"op", "2"}, {"in_row_1", "-1"}, {"in_idx_1", "44"}, {"in_grp_1", "2"}, {"in_co_1", "8"},
           {"in_code_1", "TR"}, {"in_title_1", "Business trip"}, {"in_title_eng_1", "Business trip"},
           {"in_title_kor_1", "출장"}, {"in_title_vtn_1", "Chuyến"}, {"in_col_title_eng_1", "Amount"},
           {"in_col_title_kor_1", "금액"}, {"in_col_title_tai_1", "จำนวน"}, {"in_cost_add_1", "1"},
           {"in_valid_1", "0"}, {"in_cnt", "1"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  EXPECT_EQ(boxes_.Last(), u"Saved.");
}

TEST_F(DocCateDlgTest, AFailedSaveStaysOpenWithTheReason) {
  struct Case {
    const char* what;
    bool deadPort;
    Reply reply;
    std::u16string message;
  } cases[] = {
      {"server error", false, BusinessSaveReply().Error(7, "no rights").ToReply(),
       u"It could not be saved.\nno rights"},
      {"nothing added", false, BusinessSaveReply().AddCount(0).ToReply(), u"It could not be saved."},
      {"status 500", false, Reply::Status(500), u"The server could not be reached. Please try again."},
      {"dead port", true, Reply::Status(200), u"The server could not be reached. Please try again."},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    api_.AddRoute("doc-type-update", c.reply);
    boxes_.shown.clear();
    if (c.deadPort) {
      WebApiStandIn dead;
      ASSERT_TRUE(dead.Start());
      std::free(settings_.app_server);
      settings_.app_server = korvath::testing::HeapText(platform::Utf8ToWide(dead.base_url() + "/"));
      dead.Stop();
    }
    CDocCateDlg dlg(&owner_, &user_);
    const INT_PTR result = Run(dlg, [&] {
      dlg.m_pItemTitle[0]->OnValueChanged(u"Trip");
      PressOk(dlg);
    });
    EXPECT_EQ(result, IDCANCEL) << c.what;
    EXPECT_TRUE(stillOpen_) << c.what;
    EXPECT_EQ(SaveRequests(), c.deadPort ? 0u : 1u) << c.what;
    EXPECT_EQ(boxes_.Last(), c.message) << c.what;
    EXPECT_EQ(boxes_.LastCaption(), u"ERROR") << c.what;
  }
}

}  // namespace
