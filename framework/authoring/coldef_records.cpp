// The rows of the field-definition and tab-title grids.
#include "coldef_records.h"

CVexaColsRecord::CVexaColsRecord() = default;
CVexaTabTitleRecord::CVexaTabTitleRecord() = default;
