#pragma once
// CReportRecordPair: a report row of the launcher's report controls that
// carries a number and a pointer beside its cells. It draws with the metrics
// the control gives (none of its own) and is stored as a plain report row.
#include "my_report_record.h"

class CReportRecordPair : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CReportRecordPair)

 public:
  CReportRecordPair();

  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) override;
  void Serialize(CArchive& ar) override;

  int m_nValue = 0;
  void* m_pData = nullptr;
};
