#include "platform/sys/runtime_class.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "module_internal.h"
#include "platform/base/codepage.h"
#include "platform/sys/module.h"

namespace platform {
namespace {

struct ClassEntry {
  const CRuntimeClass* cls;
  HMODULE module;
};

struct ClassRegistry {
  std::mutex mutex;
  std::vector<ClassEntry> entries;  // registration order
};

ClassRegistry& Registry() {
  static auto* r = new ClassRegistry;  // never destroyed: modules unregister from static destructors
  return *r;
}

CRuntimeClass* Lookup(LPCSTR name) {
  if (!name) return nullptr;
  std::vector<ClassEntry> matches;
  {
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    for (const auto& e : r.entries)
      if (std::strcmp(e.cls->m_lpszClassName, name) == 0) matches.push_back(e);
  }
  // Ranks are computed outside the registry lock (they take the module table's).
  const ClassEntry* best = nullptr;
  int bestRank = 0;
  for (const auto& e : matches) {
    const int rank = detail::ModuleSearchRank(e.module);
    if (!best || rank < bestRank) {
      best = &e;
      bestRank = rank;
    }
  }
  return best ? const_cast<CRuntimeClass*>(best->cls) : nullptr;
}

}  // namespace

void RegisterRuntimeClass(const CRuntimeClass* cls, HMODULE module) {
  if (!cls) return;
  if (!module) module = ModuleFromAddress(cls);
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  for (auto& e : r.entries)
    if (e.cls == cls) {
      e.module = module;
      return;
    }
  r.entries.push_back({cls, module});
}

void UnregisterRuntimeClass(const CRuntimeClass* cls) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.entries, [cls](const ClassEntry& e) { return e.cls == cls; });
}

CRuntimeClass* FindRuntimeClass(HMODULE module, LPCSTR className) {
  if (!className) return nullptr;
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  for (const auto& e : r.entries)
    if (e.module == module && std::strcmp(e.cls->m_lpszClassName, className) == 0)
      return const_cast<CRuntimeClass*>(e.cls);
  return nullptr;
}

RuntimeClassRegistration::RuntimeClassRegistration(const CRuntimeClass* cls) : cls_(cls) {
  RegisterRuntimeClass(cls);
}
RuntimeClassRegistration::~RuntimeClassRegistration() { UnregisterRuntimeClass(cls_); }

namespace detail {

std::function<void()> DetachModuleClasses(HMODULE module) {
  auto& r = Registry();
  std::lock_guard lock(r.mutex);
  std::vector<ClassEntry> removed;
  for (const auto& e : r.entries)
    if (e.module == module) removed.push_back(e);
  std::erase_if(r.entries, [module](const ClassEntry& e) { return e.module == module; });
  return [removed]() {
    for (const auto& e : removed) RegisterRuntimeClass(e.cls, e.module);
  };
}

}  // namespace detail
}  // namespace platform

CObject* CRuntimeClass::CreateObject() const {
  if (!m_pfnCreateObject) return nullptr;
  try {
    return m_pfnCreateObject();
  } catch (...) {
    return nullptr;  // no exception leaves the layer
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR className) { return platform::Lookup(className); }

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR className) {
  if (!className) return nullptr;
  return platform::Lookup(platform::WideToUtf8(className).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR className) {
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR className) {
  CRuntimeClass* c = FromName(className);
  return c ? c->CreateObject() : nullptr;
}

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CObject::~CObject() = default;

CRuntimeClass* CObject::GetRuntimeClass() const { return const_cast<CRuntimeClass*>(&classCObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsSerializable() const {
  const CRuntimeClass* cls = GetRuntimeClass();
  return cls->m_wSchema != 0xFFFF && cls->m_pfnCreateObject ? TRUE : FALSE;
}
