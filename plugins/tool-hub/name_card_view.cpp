// The name-card view: controls, list, capture windows, watch.
#include "name_card_wnd.h"

namespace siltra {

IMPLEMENT_DYNCREATE(NameCardMngrWnd, CToolViewBase)

NameCardMngrWnd::NameCardMngrWnd(int) : CToolViewBase(kFormTools) {}

NameCardMngrWnd::~NameCardMngrWnd() { StopWorker(); }

}  // namespace siltra
