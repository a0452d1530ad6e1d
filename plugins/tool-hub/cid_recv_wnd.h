#pragma once
// CCIDRecvWnd: the caller-ID window (callerid).
