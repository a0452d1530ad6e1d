// The fixed folder tree: its rows, their filters, and that an upload or a
// delete of the tree never takes them.
#include <gtest/gtest.h>

#include <string>

#include "business_records.h"
#include "doc_folders.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"

namespace {

std::string Narrow(const CString& s) {
  return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}

class DocFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 6; ++i) tree_.AddColumn(new CXTPReportColumn(i, u"c", 40));
  }
  // Korean titles, as the host gives them in Korean.
  int Fill() {
    return hestral::FillDocFolders(&tree_, 9, [this](const char16_t* key, const char16_t*, const char16_t* korean) {
      keys_.push_back(platform::WideToUtf8(key));
      return std::u16string(korean);
    });
  }
  CCategoryRptCtlRecord* Row(int top, int child = -1) {
    CXTPReportRecord* r = tree_.GetRecords()->GetAt(top);
    if (child >= 0) r = r->GetChilds()->GetAt(child);
    return dynamic_cast<CCategoryRptCtlRecord*>(r);
  }

  CMyReportCtrl tree_;
  std::vector<std::string> keys_;
};

TEST_F(DocFoldersTest, BuildsThirteenFoldersUnderFourTops) {
  tree_.AddRecord(new CCategoryRptCtlRecord(77, 9, u"old", 1, 1));
  EXPECT_EQ(Fill(), 13);
  EXPECT_TRUE(tree_.GetColumns()->Find(hestral::kFolderColTitle)->IsTreeColumn());
  ASSERT_EQ(tree_.GetRecords()->GetCount(), 4);  // the old row is gone
  struct Want {
    int top, child, idx, type, flag;
    const char* title;
  } want[] = {
      {0, -1, 1, 2, 2, "상신 문서함"},        {0, 0, 2, 2, 2, "상신 문서함"},
      {0, 1, 3, 2, 8, "리뷰 요청된 문서"},     {0, 2, 4, 2, 1, "임시 보관함"},
      {1, -1, 5, 4, 2, "내가 결제할 문서"},    {1, 0, 6, 4, 2, "미결함(결제할 문서)"},
      {1, 1, 7, 8, 2, "예결함(다음 결제 문서"}, {1, 2, 8, 16, 2, "후결함(이미 결제된 문서)"},
      {2, -1, 9, 4, 128, "내가 결제한 문서들"}, {2, 0, 10, 4, 128, "기결함(결제 완료 문서)"},
      {2, 1, 11, 4, 8, "정보보강/리뷰요청 문서"}, {2, 2, 12, 8, 4, "반려한 문서"},
      {3, -1, 13, 128, 2, "수신 참조함"},
  };
  for (const Want& w : want) {
    CCategoryRptCtlRecord* row = Row(w.top, w.child);
    ASSERT_NE(row, nullptr) << w.idx;
    EXPECT_EQ(row->GetIdx(), w.idx);
    EXPECT_EQ(row->GetComIdx(), 9);
    EXPECT_EQ(row->GetTypeIdx(), w.type) << w.idx;
    EXPECT_EQ(row->GetFlag(), w.flag) << w.idx;
    EXPECT_EQ(row->GetDocCnt(), 0);
    EXPECT_EQ(Narrow(row->GetTitle()), w.title);
    EXPECT_FALSE(row->IsModified());
    EXPECT_TRUE(hestral::IsFixedDocFolder(row));
    int type = -1, flag = -1;
    EXPECT_TRUE(hestral::FolderFilterOf(row, &type, &flag));
    EXPECT_EQ(type, w.type);
    EXPECT_EQ(flag, w.flag);
  }
  EXPECT_FALSE(Row(3)->HasChildren());
  ASSERT_EQ(keys_.size(), 13u);
  EXPECT_EQ(keys_[6], "next.approving.docs");
  EXPECT_EQ(keys_[12], "cc.docs.to.me");
  // Every row is shown (tops expanded).
  EXPECT_EQ(tree_.GetRows()->GetCount(), 13);
}

TEST_F(DocFoldersTest, FixedFoldersAreNeverSent) {
  Fill();
  // Even an edited folder row stays the view's own.
  Row(1, 0)->SetModified(1, 0, 0);
  tree_.SetModified(Row(1, 0), 1, 0, 0, 0, 0, 0, nullptr);
  EXPECT_TRUE(hestral::FolderRowsToSend(&tree_, false).empty());
  EXPECT_TRUE(hestral::FolderRowsToSend(&tree_, true).empty());
  // A row the user added is sent; with modifiedOnly only when changed.
  auto* added = new CCategoryRptCtlRecord(0, 9, u"new", 2, 2);
  tree_.AddRecordEx(added, Row(0));
  EXPECT_FALSE(hestral::IsFixedDocFolder(added));
  const auto all = hestral::FolderRowsToSend(&tree_, false);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], added);
  EXPECT_TRUE(hestral::FolderRowsToSend(&tree_, true).empty());
  tree_.SetModified(added, 1, 0, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(hestral::FolderRowsToSend(&tree_, true).size(), 1u);
  EXPECT_TRUE(hestral::FolderRowsToSend(nullptr, false).empty());
  EXPECT_FALSE(hestral::IsFixedDocFolder(nullptr));
}

TEST_F(DocFoldersTest, NoFolderFilterForOtherRows) {
  CXTPReportRecord plain;
  int type = 5;
  EXPECT_FALSE(hestral::FolderFilterOf(&plain, &type, nullptr));
  EXPECT_FALSE(hestral::FolderFilterOf(nullptr, &type, nullptr));
  EXPECT_EQ(type, 5);
  EXPECT_EQ(hestral::FillDocFolders(nullptr, 1, nullptr), 0);
}

}  // namespace
