// Small-object pool of the report model: size classes of 8 bytes up to 256,
// carved from 64 KiB pages. Each thread allocates from its own cache; a
// block may be freed on any thread (it joins that thread's free list). When
// a thread ends, its free lists go to a shared stock that later caches take
// over, so no block is lost. Pages are kept for the life of the process.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/kits/report/report_model.h"

#if defined(__SANITIZE_ADDRESS__)
#define KV_REPORT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_REPORT_POOL 0
#endif
#endif
#ifndef KV_REPORT_POOL
#define KV_REPORT_POOL 1
#endif

namespace platform::report {
namespace {

constexpr size_t kGranule = 8;
constexpr size_t kMaxPooled = 256;
constexpr size_t kClasses = kMaxPooled / kGranule;
constexpr size_t kPage = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

std::atomic<size_t> g_reserved{0};

// Whole free lists of ended threads, one vector of list heads a class, so
// that handing a list over costs the same for any length.
struct Stock {
  std::mutex lock;
  std::vector<FreeBlock*> lists[kClasses];
};
Stock& SharedStock() {
  static Stock* stock = new Stock;  // never destroyed: caches of late threads use it
  return *stock;
}

// A thread's free lists and the page it carves. Trivial, so that the hot
// paths reach it without a thread-local initialisation call; the hand-over
// at thread end is a separate object, made once the cache holds blocks.
struct Cache {
  FreeBlock* lists[kClasses];
  char* cursor;
  size_t left;
  enum : unsigned char { kFresh, kRegistered, kGone } state;
};
constinit thread_local Cache t_cache{};

[[maybe_unused]] void StockList(size_t cls, FreeBlock* list) {
  Stock& s = SharedStock();
  std::lock_guard<std::mutex> guard(s.lock);
  s.lists[cls].push_back(list);
}

// Gives the cache's free lists to the shared stock when its thread ends.
// The rest of the current page is dropped (at most one page per thread).
struct CacheReturn {
  ~CacheReturn() {
    Cache& c = t_cache;
    Stock& s = SharedStock();
    std::lock_guard<std::mutex> guard(s.lock);
    for (size_t i = 0; i < kClasses; ++i)
      if (c.lists[i]) s.lists[i].push_back(c.lists[i]), c.lists[i] = nullptr;
    c.cursor = nullptr;
    c.left = 0;
    c.state = Cache::kGone;
  }
};

// Called before the cache first takes blocks of its own.
void Register(Cache& c) {
  thread_local CacheReturn handOver;
  (void)&handOver;
  c.state = Cache::kRegistered;
}

[[maybe_unused]] void* Take(size_t cls) {  // unused without the pool (sanitizer builds)
  Cache& c = t_cache;
  if (FreeBlock* b = c.lists[cls]) {
    c.lists[cls] = b->next;
    // The next take of this class reads that block's link: have it ready.
    if (b->next) __builtin_prefetch(b->next);
    return b;
  }
  {
    Stock& s = SharedStock();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.lists[cls].empty()) {
      // Take a whole stocked list of this class.
      if (c.state == Cache::kGone) return nullptr;  // a thread at its end: the heap
      if (c.state == Cache::kFresh) Register(c);
      FreeBlock* b = s.lists[cls].back();
      s.lists[cls].pop_back();
      c.lists[cls] = b->next;
      return b;
    }
  }
  if (c.state == Cache::kGone) return nullptr;
  if (c.state == Cache::kFresh) Register(c);
  const size_t size = (cls + 1) * kGranule;
  if (c.left < size) {
    c.cursor = static_cast<char*>(std::malloc(kPage));
    if (!c.cursor) {
      c.left = 0;
      return nullptr;
    }
    c.left = kPage;
    g_reserved.fetch_add(kPage, std::memory_order_relaxed);
  }
  void* p = c.cursor;
  c.cursor += size;
  c.left -= size;
  return p;
}

}  // namespace

void* PoolAlloc(size_t size) {
#if KV_REPORT_POOL
  if (size == 0) size = 1;
  if (size <= kMaxPooled) {
    void* p = Take((size - 1) / kGranule);
    if (p) return p;
  }
#endif
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void PoolFree(void* p, size_t size) {
  if (!p) return;
#if KV_REPORT_POOL
  if (size == 0) size = 1;
  if (size <= kMaxPooled) {
    const size_t cls = (size - 1) / kGranule;
    auto* b = static_cast<FreeBlock*>(p);
    Cache& c = t_cache;
    if (c.state != Cache::kRegistered) {
      if (c.state == Cache::kGone) {
        // The thread's cache has been handed over: the block joins the stock alone.
        b->next = nullptr;
        StockList(cls, b);
        return;
      }
      Register(c);
    }
    b->next = c.lists[cls];
    c.lists[cls] = b;
    return;
  }
#endif
  std::free(p);
}

size_t PoolReservedBytes() { return g_reserved.load(std::memory_order_relaxed); }

// ---- CompactText -----------------------------------------------------------------
// The block is the NUL-terminated units alone; its size follows from the length.
struct CompactText::Block {
  char16_t units[1];
};

namespace {
int Length16(const char16_t* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}
size_t BlockBytes(int length) { return static_cast<size_t>(length + 1) * sizeof(char16_t); }
}  // namespace

CompactText::~CompactText() {
  if (block_) PoolFree(block_, BlockBytes(Length16(block_->units)));
}

void CompactText::Assign(const char16_t* text, int length) {
  if (length < 0) length = text ? Length16(text) : 0;
  // An embedded NUL ends the text (the block keeps no length of its own).
  if (text) {
    for (int i = 0; i < length; ++i) {
      if (!text[i]) {
        length = i;
        break;
      }
    }
  }
  Block* fresh = nullptr;
  if (text && length > 0) {
    fresh = static_cast<Block*>(PoolAlloc(BlockBytes(length)));
    std::memcpy(fresh->units, text, static_cast<size_t>(length) * sizeof(char16_t));
    fresh->units[length] = 0;
  }
  if (block_) PoolFree(block_, BlockBytes(Length16(block_->units)));
  block_ = fresh;
}

const char16_t* CompactText::c_str() const { return block_ ? block_->units : u""; }
int CompactText::size() const { return block_ ? Length16(block_->units) : 0; }

}  // namespace platform::report
