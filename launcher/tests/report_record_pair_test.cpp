// The pair row: made by its run-time class, drawn with the control's metrics,
// stored and read back as a plain report row with its cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "my_report_items.h"
#include "platform/fs/cfile.h"
#include "platform/sys/archive.h"
#include "report_record_pair.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

TEST(ReportRecordPairTest, MadeByItsClassAndStoredAsItsCells) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CReportRecordPair)->CreateObject());
  auto* row = dynamic_cast<CReportRecordPair*>(made.get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->m_nValue, 0);
  EXPECT_EQ(row->m_pData, nullptr);
  EXPECT_NE(dynamic_cast<CMyReportRecordBase*>(made.get()), nullptr);
  EXPECT_TRUE(row->IsKindOf(RUNTIME_CLASS(CXTPReportRecord)));

  // The control's metrics stay as they are.
  XTP_REPORTRECORDITEM_METRICS metrics;
  metrics.strText = u"kept";
  metrics.clrForeground = 0x123456;
  row->GetItemMetrics(nullptr, &metrics);
  EXPECT_EQ(metrics.strText, CString(u"kept"));
  EXPECT_EQ(metrics.clrForeground, 0x123456u);

  row->AddItem(new CXTPReportRecordItemText(u"first"));
  row->AddItem(new CXTPReportRecordItemText(u"second"));
  row->m_nValue = 7;
  const std::string path = korvath::testing::MakeTempDir("record_pair") + "/row.bin";
  {
    CFile file(korvath::testing::W(path).c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<const CObject*>(row);
    ar.Close();
  }
  CFile file(korvath::testing::W(path).c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> loaded(ar.ReadObject(nullptr));
  auto* back = dynamic_cast<CReportRecordPair*>(loaded.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetItemCount(), 2);
  EXPECT_EQ(back->GetItem(1)->GetCaption(nullptr), CString(u"second"));
  EXPECT_EQ(back->m_nValue, 0);  // the number is not part of the stored row
}

}  // namespace
