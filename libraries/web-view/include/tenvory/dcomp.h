#pragma once
// The composition device of the web view hosts and the counted-reference
// base they share with the composition module, which is a separate library
// ("dcomp.dll", loaded on first use). Header only, so that such a module
// needs nothing but this file and the platform's base types.
#include <cstring>

#include "platform/base/lasterror.h"
#include "platform/base/types.h"
#include "platform/sys/uuid.h"

using IID = GUID;
using REFIID = const IID&;

inline bool IsEqualIID(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }

#ifndef E_NOINTERFACE
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002L)
#endif

// A reference-counted object: AddRef and Release count on the one thread
// that uses it; the last Release deletes it.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

// {C37EA93A-E7AA-450D-B16F-9746CB0407F3}
inline constexpr IID IID_IDCompositionDevice = {
    0xC37EA93A, 0xE7AA, 0x450D, {0xB1, 0x6F, 0x97, 0x46, 0xCB, 0x04, 0x07, 0xF3}};

struct IDCompositionDevice : IUnknown {
  // Makes the device's pending changes visible; S_OK.
  virtual HRESULT Commit() = 0;
};

// The module's entry point, looked up by this name.
using DCompositionCreateDevice2Function = HRESULT (*)(IUnknown* renderingDevice, REFIID iid, void** device);
