// The rows of the menu-tree grid.
#include "coldef_menu_records.h"

CVexaColDefReportRecord::CVexaColDefReportRecord() = default;
