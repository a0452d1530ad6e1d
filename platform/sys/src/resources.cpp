#include "platform/sys/resources.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "module_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/base/tchar.h"
#include "platform/sys/module.h"

struct HRSRC__ {};  // entries derive from it so that an HRSRC points at one

namespace platform {
namespace {

// A type or resource id: a number below 0x10000 or a name (upper-cased ASCII).
struct ResId {
  WORD number = 0;
  std::u16string name;
  bool operator<(const ResId& o) const { return std::tie(number, name) < std::tie(o.number, o.name); }
  bool operator==(const ResId& o) const = default;
};

ResId MakeId(LPCWSTR id) {
  ResId r;
  if (IS_INTRESOURCE(id)) {
    r.number = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id));
  } else {
    r.name = id;
    for (char16_t& c : r.name)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  return r;
}

struct Key {
  HMODULE module;
  ResId type;
  ResId name;
  bool operator<(const Key& o) const { return std::tie(module, type, name) < std::tie(o.module, o.type, o.name); }
};

struct Entry : HRSRC__ {
  const void* data;
  DWORD size;
};

struct ResourceRegistry {
  std::mutex mutex;
  std::map<Key, std::unique_ptr<Entry>> entries;
  std::unordered_set<const Entry*> live;
};

ResourceRegistry& Registry() {
  static auto* r = new ResourceRegistry;  // never destroyed: modules unregister from static destructors
  return *r;
}

std::atomic<HMODULE> gResourceModule{nullptr};  // null: the program

HMODULE OrProgram(HMODULE m) { return m ? m : ProgramModule(); }

Entry* FindEntry(HMODULE module, LPCWSTR name, LPCWSTR type) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  auto it = r.entries.find(Key{module, MakeId(type), MakeId(name)});
  if (it != r.entries.end()) return it->second.get();
  const ResId t = MakeId(type);
  const bool anyOfType = std::any_of(r.entries.begin(), r.entries.end(),
                                     [&](const auto& e) { return e.first.module == module && e.first.type == t; });
  SetLastError(anyOfType ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// Modules with resources, in search order.
std::vector<HMODULE> SearchOrder() {
  std::vector<HMODULE> modules;
  {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const auto& e : r.entries)
      if (modules.empty() || modules.back() != e.first.module) modules.push_back(e.first.module);
  }
  modules.erase(std::unique(modules.begin(), modules.end()), modules.end());
  std::vector<std::pair<int, HMODULE>> ranked;
  for (HMODULE m : modules) ranked.push_back({detail::ModuleSearchRank(m), m});
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  modules.clear();
  for (const auto& p : ranked) modules.push_back(p.second);
  return modules;
}

// The text of string `id` from a module; false when it has none.
bool StringOf(HMODULE module, UINT id, const char16_t** text, size_t* length) {
  HRSRC r = FindResource(module, MAKEINTRESOURCE(id), RT_STRING);
  if (!r) return false;
  auto* e = static_cast<Entry*>(r);
  *text = static_cast<const char16_t*>(e->data);
  *length = e->size / sizeof(char16_t);
  return true;
}

int CopyString(const char16_t* text, size_t length, LPWSTR buffer, int count) {
  if (!buffer) return 0;
  if (count == 0) {
    *reinterpret_cast<const char16_t**>(buffer) = text;
    return static_cast<int>(length);
  }
  const size_t n = std::min(length, static_cast<size_t>(count - 1));
  std::copy_n(text, n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

}  // namespace

BOOL RegisterResource(HMODULE module, LPCWSTR type, LPCWSTR name, const void* data, DWORD size) {
  if (!module || !type || !name || (!data && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  auto& slot = r.entries[Key{module, MakeId(type), MakeId(name)}];
  if (!slot) {
    slot = std::make_unique<Entry>();
    r.live.insert(slot.get());
  }
  slot->data = data;
  slot->size = size;
  return TRUE;
}

BOOL UnregisterResource(HMODULE module, LPCWSTR type, LPCWSTR name) {
  if (!type || !name) return FALSE;
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  auto it = r.entries.find(Key{module, MakeId(type), MakeId(name)});
  if (it == r.entries.end()) return FALSE;
  r.live.erase(it->second.get());
  r.entries.erase(it);
  return TRUE;
}

BOOL RegisterStringTable(HMODULE module, const StringResource* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const char16_t* text = entries[i].text ? entries[i].text : u"";
    if (!RegisterResource(module, RT_STRING, MAKEINTRESOURCE(entries[i].id), text,
                          static_cast<DWORD>(tcslen(text) * sizeof(char16_t))))
      return FALSE;
  }
  return TRUE;
}

HRSRC FindResourceInChain(LPCWSTR name, LPCWSTR type, HMODULE* module) {
  for (HMODULE m : SearchOrder()) {
    if (HRSRC r = FindResource(m, name, type)) {
      if (module) *module = m;
      return r;
    }
  }
  if (module) *module = nullptr;
  return nullptr;
}

ResourceRegistration::ResourceRegistration(LPCWSTR type, LPCWSTR name, const void* data, DWORD size)
    : module_(ModuleFromAddress(this)), type_(type), name_(name) {
  RegisterResource(module_, type, name, data, size);
}
ResourceRegistration::~ResourceRegistration() { UnregisterResource(module_, type_, name_); }

StringTableRegistration::StringTableRegistration(const StringResource* entries, size_t count)
    : module_(ModuleFromAddress(this)), entries_(entries), count_(count) {
  RegisterStringTable(module_, entries, count);
}
StringTableRegistration::~StringTableRegistration() {
  for (size_t i = 0; i < count_; ++i) UnregisterResource(module_, RT_STRING, MAKEINTRESOURCE(entries_[i].id));
}

ScopedResourceHandle::ScopedResourceHandle(HINSTANCE module) : previous_(AfxGetResourceHandle()) {
  AfxSetResourceHandle(module);
}
ScopedResourceHandle::~ScopedResourceHandle() { AfxSetResourceHandle(previous_); }

namespace detail {

HMODULE CurrentResourceModule() { return AfxGetResourceHandle(); }

void ForgetResourceModule(HMODULE module) {
  HMODULE expected = module;
  gResourceModule.compare_exchange_strong(expected, nullptr);
}

std::function<void()> DetachModuleResources(HMODULE module) {
  auto removed = std::make_shared<std::vector<std::pair<Key, std::unique_ptr<Entry>>>>();
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  for (auto it = r.entries.begin(); it != r.entries.end();) {
    if (it->first.module == module) {
      r.live.erase(it->second.get());
      removed->emplace_back(it->first, std::move(it->second));
      it = r.entries.erase(it);
    } else {
      ++it;
    }
  }
  return [removed]() {
    auto& reg = Registry();
    std::lock_guard relock(reg.mutex);
    for (auto& [key, entry] : *removed) {
      reg.live.insert(entry.get());
      reg.entries[key] = std::move(entry);
    }
    removed->clear();
  };
}

}  // namespace detail
}  // namespace platform

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  if (!name || !type) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::FindEntry(platform::OrProgram(module), name, type);
}
HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) { return FindResourceW(module, name, type); }

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  auto& r = platform::Registry();
  std::lock_guard lock(r.mutex);
  auto* e = static_cast<const platform::Entry*>(resource);
  if (!resource || !r.live.count(e)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HGLOBAL>(const_cast<void*>(e->data));
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  auto& r = platform::Registry();
  std::lock_guard lock(r.mutex);
  auto* e = static_cast<const platform::Entry*>(resource);
  return resource && r.live.count(e) ? e->size : 0;
}

BOOL FreeResource(HGLOBAL) { return FALSE; }  // nothing to free; FALSE as the original platform returns

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int count) {
  const char16_t* text = nullptr;
  size_t length = 0;
  if (!platform::StringOf(platform::OrProgram(module), id, &text, &length)) {
    if (buffer && count > 0) buffer[0] = 0;
    return 0;
  }
  return platform::CopyString(text, length, buffer, count);
}
int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int count) { return LoadStringW(module, id, buffer, count); }

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int count) {
  if (!buffer || count <= 0) return 0;
  const char16_t* text = nullptr;
  size_t length = 0;
  if (!platform::StringOf(platform::OrProgram(module), id, &text, &length)) {
    buffer[0] = 0;
    return 0;
  }
  const std::string ansi = platform::WideToAnsi(std::u16string_view(text, length));
  const size_t n = std::min(ansi.size(), static_cast<size_t>(count - 1));
  std::copy_n(ansi.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

HINSTANCE AfxGetResourceHandle() { return platform::OrProgram(platform::gResourceModule.load()); }
void AfxSetResourceHandle(HINSTANCE module) { platform::gResourceModule.store(module); }
HINSTANCE AfxGetInstanceHandle() { return platform::ProgramModule(); }

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  HMODULE m = nullptr;
  return platform::FindResourceInChain(name, type, &m) ? m : AfxGetResourceHandle();
}

int AfxLoadString(UINT id, LPWSTR buffer, UINT maxBuffer) {
  HMODULE m = nullptr;
  if (!platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_STRING, &m)) {
    if (buffer && maxBuffer > 0) buffer[0] = 0;
    return 0;
  }
  return LoadStringW(m, id, buffer, static_cast<int>(maxBuffer));
}
