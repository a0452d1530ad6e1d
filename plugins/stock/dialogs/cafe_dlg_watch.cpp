// The split-buy watch list: ranges, row editing, registration and the hand-over to the view.
#include "cafe_dlg.h"
