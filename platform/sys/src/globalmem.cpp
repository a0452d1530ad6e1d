/*
 * Emulates global memory handles: they are made-up numbers that a mutex-guarded table maps to
 * malloc blocks, their sizes and lock counts.
 */
#include "platform/sys/globalmem.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

struct Block {
  void* bytes = nullptr;
  size_t size = 0;
  int locks = 0;
};

std::mutex g_mutex;
std::unordered_map<const void*, Block>& Blocks() {
  static auto* blocks = new std::unordered_map<const void*, Block>();
  return *blocks;
}
uintptr_t g_next = 0x10000;

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  // A request for zero bytes still allocates one, so a null result means failure alone; GlobalSize
  // reports the requested 0.
  void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
  if (!memory) return nullptr;
  std::lock_guard lock(g_mutex);
  // Handles are not the addresses, so that a freed handle is never mistaken for a live one.
  g_next += 16;
  auto* handle = reinterpret_cast<HGLOBAL>(g_next);
  Blocks()[handle] = Block{memory, bytes, 0};
  return handle;
}

LPVOID GlobalLock(HGLOBAL block) {
  std::lock_guard lock(g_mutex);
  auto it = Blocks().find(block);
  if (it == Blocks().end()) return nullptr;
  ++it->second.locks;
  return it->second.bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
  std::lock_guard lock(g_mutex);
  auto it = Blocks().find(block);
  if (it == Blocks().end() || it->second.locks == 0) return FALSE;
  // TRUE means locks remain: after two GlobalLock calls the first unlock returns TRUE and the
  // second FALSE, as does an unlock with none held.
  return --it->second.locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL block) {
  std::lock_guard lock(g_mutex);
  auto it = Blocks().find(block);
  return it == Blocks().end() ? 0 : it->second.size;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  if (!block) return nullptr;
  std::lock_guard lock(g_mutex);
  auto it = Blocks().find(block);
  // The handle comes back on failure; null means it was freed.
  if (it == Blocks().end()) return block;
  std::free(it->second.bytes);
  Blocks().erase(it);
  return nullptr;
}
