// The group monitor: live prices of the monitored recommendations, server polls and the automatic sell signals.
#include "cafe_dlg.h"
