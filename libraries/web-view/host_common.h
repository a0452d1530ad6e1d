#pragma once
// What the two host windows share (private to the library).
#include "platform/sys/module.h"
#include "tenvory/dcomp.h"
#include "tenvory/tenvory.h"

namespace tenvory {

// Registers the host's window class once per instance handle.
void RegisterHostClass(LPCTSTR className);
// Copies `url` into the host's URL member: E_INVALIDARG (member unchanged)
// for 500 or more units, S_OK otherwise (null empties the member).
HRESULT StoreUrl(TCHAR (&member)[kTenvoryUrlUnits], LPCTSTR url);
// The composition module's entry point through `cache`, loading "dcomp.dll".
HRESULT CreateCompositionDevice(DCompositionCreateDevice2Function& cache, IUnknown* renderingDevice, REFIID iid,
                                void** device);

}  // namespace tenvory
