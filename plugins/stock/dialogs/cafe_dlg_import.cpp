// The member import from workbooks and the group's web pages.
#include "cafe_dlg.h"
