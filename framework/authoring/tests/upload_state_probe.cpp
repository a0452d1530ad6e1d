// A plug-in module that only listens: it records every message the host
// sends to all modules, with whether it came on the thread that loaded it.
#include <mutex>
#include <string>
#include <thread>

#include "vexa_exports.h"

namespace {

std::mutex g_lock;
std::string g_seen;
const std::thread::id g_loadThread = std::this_thread::get_id();

}  // namespace

// Made without windows: the loader binds it like any created module.
int VEXA_CreateAll(DWORD, CWnd*, void*, SharedWnds_t*, UINT, const char*, LPCTSTR, void*, TCHAR, COLORREF, RECT, DWORD,
                   BYTE, BYTE, BOOL, int) {
  return 1;
}

int VEXA_SendMessageToAll(int nMsgType, UINT nMsg, WPARAM wParam, LPARAM lParam, void*) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_seen += std::to_string(nMsgType) + ":" + std::to_string(nMsg) + ":" + std::to_string(wParam) + ":" +
            std::to_string(lParam) + (std::this_thread::get_id() == g_loadThread ? "" : ":other-thread") + ";";
  return 1;
}

// What was heard so far ("type:cmd:wParam:lParam;" each), then forgotten.
VEXA_EXPORT int UploadStateProbeTake(char* out, int capacity) {
  std::lock_guard<std::mutex> hold(g_lock);
  const int n = static_cast<int>(g_seen.size() < static_cast<size_t>(capacity) ? g_seen.size() : capacity - 1);
  g_seen.copy(out, static_cast<size_t>(n));
  out[n] = 0;
  g_seen.clear();
  return n;
}
