// The launcher's pair row.
#include "report_record_pair.h"

#include "platform/sys/archive.h"

MY_IMPLEMENT_SERIAL_RECORD(CReportRecordPair)

CReportRecordPair::CReportRecordPair() = default;

void CReportRecordPair::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS*, XTP_REPORTRECORDITEM_METRICS*) {}

// The number and the pointer live only while the row does: the row is stored as its cells.
void CReportRecordPair::Serialize(CArchive& ar) { CMyReportRecordBase::Serialize(ar); }
