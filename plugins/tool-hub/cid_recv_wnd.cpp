// placeholder
#include "cid_recv_wnd.h"
