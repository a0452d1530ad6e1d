#pragma once
// Run-time classes: a record per class with its name, size, creation function
// and base class, for creation by name and kind-of tests, and the CObject
// root that carries it.
//
//   class CMyView : public CView {
//     DECLARE_DYNCREATE(CMyView)
//   };
//   IMPLEMENT_DYNCREATE(CMyView, CView)          // in one source file
//   CObject* p = RUNTIME_CLASS(CMyView)->CreateObject();
//   p->IsKindOf(RUNTIME_CLASS(CView));           // TRUE
//
// Serial classes (DECLARE_SERIAL / IMPLEMENT_SERIAL of archive.h) are
// creatable by name and carry a schema number; CArchive (archive.h) writes
// them by class name and Serialize and reads them back.
//
// Every record belongs to the module (program or library) whose static data
// holds it and is registered by IMPLEMENT_* when the module is loaded. Lookup
// by name takes the class of the current resource module first, then the
// program's, then the libraries the program was linked with, then the other
// loaded libraries in load order; so two plug-ins may each have a class of the
// same name and each finds its own while it is the resource module. A module's
// classes leave the registry when FreeLibrary unloads it.
#include "platform/base/api.h"
#include "platform/base/types.h"

class CObject;
class CArchive;

struct PLATFORM_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created by name
  CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null when the class has no creation
  // function (or the constructor threw).
  CObject* CreateObject() const;
  // TRUE when this class is `base` or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;

  static CRuntimeClass* FromName(LPCSTR className);
  static CRuntimeClass* FromName(LPCWSTR className);
  static CObject* CreateObject(LPCSTR className);
  static CObject* CreateObject(LPCWSTR className);
};

class PLATFORM_API CObject {
 public:
  virtual ~CObject();
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* cls) const;
  // Stores the object's state into, or loads it from, the archive
  // (ar.IsStoring()); the default has no state.
  virtual void Serialize(CArchive& ar);
  // TRUE for a serial class (a schema and a creation function).
  BOOL IsSerializable() const;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
};

namespace platform {

// Registers a class record for the module that holds it (found from the
// record's address); the IMPLEMENT_* macros make one of these per class.
PLATFORM_API void RegisterRuntimeClass(const CRuntimeClass* cls, HMODULE module = nullptr);
PLATFORM_API void UnregisterRuntimeClass(const CRuntimeClass* cls);
// The class of that name registered by the given module only, or null.
PLATFORM_API CRuntimeClass* FindRuntimeClass(HMODULE module, LPCSTR className);

class PLATFORM_API RuntimeClassRegistration {
 public:
  explicit RuntimeClassRegistration(const CRuntimeClass* cls);
  ~RuntimeClassRegistration();
  RuntimeClassRegistration(const RuntimeClassRegistration&) = delete;
  RuntimeClassRegistration& operator=(const RuntimeClassRegistration&) = delete;

 private:
  const CRuntimeClass* cls_;
};

}  // namespace platform

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                  \
 public:                                             \
  static const CRuntimeClass class##class_name;      \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// A class written to and read from archives: creatable, with a schema, and
// read back with `ar >> pointer` (IMPLEMENT_SERIAL in archive.h defines it).
#define DECLARE_SERIAL(class_name) \
  DECLARE_DYNCREATE(class_name)    \
  friend CArchive& operator>>(CArchive& ar, class_name*& object);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                   \
  const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),    \
                                                       wSchema, pfnNew, RUNTIME_CLASS(base_class_name)};     \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }                    \
  static const ::platform::RuntimeClassRegistration kvRuntimeClassRegistration_##class_name(                  \
      &class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                  \
  CObject* class_name::CreateObject() { return new class_name; }          \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)
