#pragma once
// Report rows of the column-definition dialog: the rows of the words-dictionary and error-code grids.
#include "brennic_api.h"
#include "my_report_record.h"
#include "platform/base/types.h"

class BRENNIC_API CLanguageCodeRecord2 : public CMyReportRecordBase {
 public:
  CLanguageCodeRecord2();
};

class BRENNIC_API CDefineCodeRecord : public CMyReportRecordBase {
 public:
  CDefineCodeRecord();
};
