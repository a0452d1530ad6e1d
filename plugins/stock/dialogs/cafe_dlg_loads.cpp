// The group list, the members and the recommendations of a group from the web API.
#include "cafe_dlg.h"
