// The recommendation lists' actions: cell buttons, menus, the summary text and the interest check.
#include "cafe_dlg.h"
