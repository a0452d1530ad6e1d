#pragma once
// Report rows of the column-definition dialog: the rows of the menu-tree grid.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

class BRENNIC_API CVexaColDefReportRecord : public CMyReportRecordBase {
 public:
  CVexaColDefReportRecord();
};
