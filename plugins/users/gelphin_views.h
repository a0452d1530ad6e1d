#pragma once
// Gelphin's three module windows as the frame creates them: the user
// management view (module 1), the attendance view (module 2) and the vacation
// view (module 3). Each is made by dynamic creation and answers the host's
// zoom requests; each has its own header and sources.
#include "attend_view.h"
#include "user_view.h"
#include "vocation_view.h"
