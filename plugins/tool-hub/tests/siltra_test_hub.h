#pragma once
// The test hub: makes the tool views as the hub plug-in will (module numbers,
// control ids, the shared record, run settings and login record copied in),
// hides them, lays them out right of a 130-pixel task panel, shows one, and
// saves the views' settings before it destroys its window.
#include "build_bot_wnd.h"
#include "court_doc_wnd.h"

namespace siltra_test {

// ---- tview (siltra_test_hub.cpp)

}  // namespace siltra_test
