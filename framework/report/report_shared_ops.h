#pragma once
// Operations that the report control and the track control share, over the
// toolkit control (not exported). The dirty-flag word is the record's bookmark
// (my_report_record.h).
#include "platform/kits/report/report_control.h"

namespace report {
int IsModified(CXTPReportRecord* record, BYTE* newRow);
int IsAdded(CXTPReportRecord* record);
int IsUpdated(CXTPReportRecord* record);
int IsDeleted(CXTPReportRecord* record);
int IsRedundant(CXTPReportRecord* record);
int IsInvalid(CXTPReportRecord* record);
int SetModified(CXTPReportControl* control, CXTPReportRecord* record, BYTE modified, BYTE redraw);
int SetRecordModified(CXTPReportControl* control, CXTPReportRow* row, CXTPReportRecord* record, int updated, int added,
                      int markerColumn, BYTE* lastRow);
int GetModifiedCount(CXTPReportControl* control, int* added, int* updated, int* deleted, int checkColumn, int* checked,
                     int* flagged, int sumColumn, double* sum, double divisor, BOOL sum64);
int GetValidRowsCount(CXTPReportControl* control, int column, BYTE minLength);
}  // namespace report
