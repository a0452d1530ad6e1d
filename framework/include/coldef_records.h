#pragma once
// Report rows of the column-definition dialog: the column-definition rows of the field-definition and tab-title grids.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

class BRENNIC_API CVexaColsRecord : public CMyReportRecordBase {
 public:
  CVexaColsRecord();
};

class BRENNIC_API CVexaTabTitleRecord : public CMyReportRecordBase {
 public:
  CVexaTabTitleRecord();
};
