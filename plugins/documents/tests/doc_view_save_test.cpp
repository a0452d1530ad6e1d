// The approval view's save of its lists, made under the host: the host's
// save command sends the modified document rows with the view's filters and
// never the folders of its own fixed tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "business_records.h"
#include "business_replies.h"
#include "doc_view.h"
#include "doc_view_env.h"
#include "gelphin_test_host.h"
#include "webapi_standin.h"

namespace {

using hestral::CEDMDocView;
using korvath::testing::BusinessListReply;
using korvath::testing::RecordedRequest;
using korvath::testing::SaveHandlerOptions;
using korvath::testing::SaveResultHandler;

const std::u16string kHestral = platform::Utf8ToWide(KV_HESTRAL_PLUGIN);

class DocViewSaveTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    UseWebApi(api_.base_url());
    api_.AddRoute("erp/doc_type_list", BusinessListReply().Item({{"idx", "11"}, {"type", "4"}, {"title", "Quote"}})
                                           .ToReply());
    SaveHandlerOptions options;
    options.first_item = 700;
    api_.AddHandler("edm-update", SaveResultHandler(options));
    api_.AddHandler("com-clients-up", SaveResultHandler());
    int code = -1;
    h_ = loader_.LoadDLL(kHestral.c_str(), &code, nullptr);
    ASSERT_NE(h_, nullptr) << code;
  }
  void TearDown() override {
    CloseHost();
    WebApiTest::TearDown();
  }
  CEDMDocView* OpenView() { return hestral_test::OpenDocView(loader_, h_, kHestral, &main_, &shared_); }
  size_t Requests(const char* path) {
    size_t n = 0;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) ++n;
    return n;
  }
  // Marks every folder row modified and adds two document rows, the second modified.
  static CDocsRptCtlRecord* Modify(CEDMDocView* view) {
    CXTPReportRecords* folders = view->m_rptFolders.GetRecords();
    for (int i = 0; i < folders->GetCount(); ++i)
      if (auto* r = dynamic_cast<CMyReportRecordBase*>(folders->GetAt(i))) r->SetModified(1, 0, -1);
    view->m_rptDocs.AddRecord(new CDocsRptCtlRecord(31, 3, u"A"));
    auto* changed = new CDocsRptCtlRecord(0, 3, u"B", 0, 4, u"새 문서");
    changed->SetModified(1, 0, -1);
    view->m_rptDocs.AddRecord(changed);
    view->m_rptDocs.Populate();
    return changed;
  }
};

TEST_F(DocViewSaveTest, TheSaveCommandSendsTheDocumentRowsWithTheFiltersAndNoFolders) {
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  CDocsRptCtlRecord* changed = Modify(view);
  int foldersModified = 0;
  for (int i = 0; i < view->m_rptFolders.GetRecords()->GetCount(); ++i)
    if (auto* r = dynamic_cast<CMyReportRecordBase*>(view->m_rptFolders.GetRecords()->GetAt(i)))
      foldersModified += r->IsModified() ? 1 : 0;
  EXPECT_GT(foldersModified, 0);
  const int rowsBefore = view->m_rptDocs.GetRows()->GetCount();
  view->m_nFolderType = 6;
  view->m_nDocType = 4;
  view->m_nDocCategory = 12;
  api_.ClearRequests();
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, hestral::kDocMngrSave, 0, 0, nullptr), 1);

  EXPECT_EQ(Requests(hestral::kFolderRowsPath), 0u);
  ASSERT_EQ(Requests("edm-update"), 1u);
  const RecordedRequest r = api_.requests().back();
  EXPECT_EQ(r.path, "/api/groupware/edm-update.aspx");
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"ct0", "6"}, {"tp0", "4"}, {"prj0", "12"}, {"ptp0", "10"}, {"co", "3"}, {"in_cnt", "1"},
           {"in_title_1", "새 문서"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  EXPECT_EQ(r.Field("in_row_1").value_or(""), std::to_string(rowsBefore - 1));
  EXPECT_EQ(changed->GetIdx(), 700);
  EXPECT_FALSE(changed->IsModified());

  // Saved rows are not sent again.
  api_.ClearRequests();
  EXPECT_EQ(view->SendMessage(WM_VEXA_RUN_CMD, hestral::kDocRunSaveAll, 0), 0);
  EXPECT_TRUE(api_.requests().empty());
}

TEST_F(DocViewSaveTest, BelowLevelFourNothingIsSent) {
  LoginAs(3, 12, 3, u"staff", u"ACME");
  CEDMDocView* view = OpenView();
  ASSERT_NE(view, nullptr);
  Modify(view);
  api_.ClearRequests();
  EXPECT_EQ(view->OnReceivedMsgFromManager(VEXA_MSG_TYPE_MNGR_CMD, hestral::kDocMngrSave2, 0, 0, nullptr), 0);
  EXPECT_TRUE(api_.requests().empty());
}

}  // namespace
