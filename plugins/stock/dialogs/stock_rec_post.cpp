// Posting recommendations to the web API, the profit check, joining a group
// and the SMS relay in batches.
#include "stock_rec_dlg.h"
