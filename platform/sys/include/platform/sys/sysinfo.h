#pragma once
// The system information calls in their Windows shapes: the processor
// (GetSystemInfo, GetNativeSystemInfo from uname and sysconf), the version
// (GetVersionEx, GetProductInfo) and environment texts
// (ExpandEnvironmentStrings).
//
// This system is not Windows: GetVersionEx reports the kernel's release
// (major, minor, patch as the build) under the platform id
// VER_PLATFORM_LINUX, which no Windows version check accepts, and
// GetProductInfo gives PRODUCT_UNDEFINED. Tests hand in the values a Windows
// system would report with SetSystemVersionForTesting.
#include "platform/base/api.h"
#include "platform/base/types.h"

#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_ARM 5
#define PROCESSOR_ARCHITECTURE_IA64 6
#define PROCESSOR_ARCHITECTURE_ALPHA64 7
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_ARCHITECTURE_ARM64 12
#define PROCESSOR_ARCHITECTURE_UNKNOWN 0xFFFF

#define PROCESSOR_INTEL_386 386
#define PROCESSOR_INTEL_486 486
#define PROCESSOR_INTEL_PENTIUM 586
#define PROCESSOR_INTEL_IA64 2200
#define PROCESSOR_AMD_X8664 8664

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;  // PROCESSOR_ARCHITECTURE_*
  WORD wReserved;
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;  // the first processors this process may run on
  DWORD dwNumberOfProcessors;       // processors online
  DWORD dwProcessorType;            // PROCESSOR_INTEL_* / PROCESSOR_AMD_X8664, 0 for others
  DWORD dwAllocationGranularity;    // the page size (mappings are page-aligned here)
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
typedef SYSTEM_INFO* LPSYSTEM_INFO;

// The processor of the machine. Both give the same here: no process runs
// under an emulation layer of this system.
PLATFORM_API void GetSystemInfo(LPSYSTEM_INFO info);
PLATFORM_API void GetNativeSystemInfo(LPSYSTEM_INFO info);

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
#define VER_PLATFORM_LINUX 0x4C58  // this system's own id ("LX")

#define VER_NT_WORKSTATION 1
#define VER_NT_DOMAIN_CONTROLLER 2
#define VER_NT_SERVER 3

#define VER_SUITE_SMALLBUSINESS 0x0001
#define VER_SUITE_ENTERPRISE 0x0002
#define VER_SUITE_BACKOFFICE 0x0004
#define VER_SUITE_TERMINAL 0x0010
#define VER_SUITE_DATACENTER 0x0080
#define VER_SUITE_SINGLEUSERTS 0x0100
#define VER_SUITE_PERSONAL 0x0200
#define VER_SUITE_BLADE 0x0400
#define VER_SUITE_STORAGE_SERVER 0x2000
#define VER_SUITE_COMPUTE_SERVER 0x4000
#define VER_SUITE_WH_SERVER 0x8000

#define PRODUCT_UNDEFINED 0x00000000

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
};
struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;  // sizeof(OSVERSIONINFOEXW) or sizeof(OSVERSIONINFOW)
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];  // the service pack; empty here
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;  // VER_SUITE_*
  BYTE wProductType;  // VER_NT_*; VER_NT_WORKSTATION here
  BYTE wReserved;
};
typedef OSVERSIONINFOW OSVERSIONINFO;
typedef OSVERSIONINFOEXW OSVERSIONINFOEX;
typedef OSVERSIONINFOW* LPOSVERSIONINFOW;
typedef OSVERSIONINFOW* LPOSVERSIONINFO;

// Fills the record whose dwOSVersionInfoSize names its size (the short or the
// extended form). FALSE (ERROR_INSUFFICIENT_BUFFER) for another size or a
// null record.
PLATFORM_API BOOL GetVersionExW(LPOSVERSIONINFOW info);
PLATFORM_API BOOL GetVersionEx(LPOSVERSIONINFOW info);
// The product type of the installed system: PRODUCT_UNDEFINED here. FALSE
// for a null output.
PLATFORM_API BOOL GetProductInfo(DWORD osMajor, DWORD osMinor, DWORD spMajor, DWORD spMinor, DWORD* productType);

// Replaces every %NAME% of src whose variable is set with its value (names
// without case, as on Windows: the exact name first); others stay as they
// are. Returns the characters needed including the NUL; the text is written
// only when that fits in `size`. 0 for a null source.
PLATFORM_API DWORD ExpandEnvironmentStringsW(LPCWSTR src, LPWSTR dst, DWORD size);
PLATFORM_API DWORD ExpandEnvironmentStrings(LPCWSTR src, LPWSTR dst, DWORD size);

namespace platform {

// What a system would report, for tests of code that reads the version.
struct SystemVersionForTesting {
  OSVERSIONINFOEXW version{};      // dwOSVersionInfoSize is ignored
  BOOL versionFails = FALSE;       // GetVersionEx fails (ERROR_NOT_SUPPORTED)
  DWORD productType = PRODUCT_UNDEFINED;
  BOOL serverR2 = FALSE;           // what IsServerR2() answers
  int architecture = -1;           // PROCESSOR_ARCHITECTURE_* of both GetSystemInfo calls; -1: the machine's own
};
// Null restores the system's own answers. Process-wide.
PLATFORM_API void SetSystemVersionForTesting(const SystemVersionForTesting* values);
// Whether the system is Windows Server 2003 R2 (what GetSystemMetrics(SM_SERVERR2)
// tells on Windows); FALSE here.
PLATFORM_API BOOL IsServerR2();

}  // namespace platform
