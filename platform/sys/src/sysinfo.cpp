// System information in the Windows shapes, from uname, sysconf and the
// scheduler; the version values a test hands in replace the system's own.
#include "platform/sys/sysinfo.h"

#include <sched.h>
#include <strings.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"

// Answers Windows-style queries about the processor, the OS version and the product, and expands
// %NAME% references from the environment. System queries take a snapshot of the test values first;
// when none are set they fall back to uname, sysconf and sched_getaffinity, or to a fixed answer.
// That optional set of values is the state the queries share, and it is replaced or cleared under
// a mutex.
extern char** environ;

namespace {

std::mutex g_testMutex;
std::optional<platform::SystemVersionForTesting> g_testValues;

// Returns a copy, so a caller works on one consistent set after the lock is released, even if the
// values change meanwhile.
std::optional<platform::SystemVersionForTesting> TestValues() {
  std::lock_guard lock(g_testMutex);
  return g_testValues;
}

// The exact "arm64" test has to precede the "arm" prefix test, which would otherwise claim it;
// "armv7l" reaches the prefix test and gives ARM.
WORD ArchitectureOf(const char* machine) {
  if (std::strcmp(machine, "x86_64") == 0 || std::strcmp(machine, "amd64") == 0) return PROCESSOR_ARCHITECTURE_AMD64;
  if (std::strcmp(machine, "aarch64") == 0 || std::strcmp(machine, "arm64") == 0) return PROCESSOR_ARCHITECTURE_ARM64;
  if (std::strcmp(machine, "ia64") == 0) return PROCESSOR_ARCHITECTURE_IA64;
  if (std::strncmp(machine, "arm", 3) == 0) return PROCESSOR_ARCHITECTURE_ARM;
  // Skips the second character, so "i386" and "i686" both match.
  if (machine[0] == 'i' && std::strcmp(machine + 2, "86") == 0) return PROCESSOR_ARCHITECTURE_INTEL;
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

// A negative forcedArchitecture means no override. Zero cannot serve for that, because
// PROCESSOR_ARCHITECTURE_INTEL is 0.
void FillSystemInfo(LPSYSTEM_INFO info, int forcedArchitecture) {
  *info = SYSTEM_INFO{};
  utsname u{};
  WORD arch = PROCESSOR_ARCHITECTURE_UNKNOWN;
  if (::uname(&u) == 0) arch = ArchitectureOf(u.machine);
  if (forcedArchitecture >= 0) arch = static_cast<WORD>(forcedArchitecture);
  info->wProcessorArchitecture = arch;
  const long page = ::sysconf(_SC_PAGESIZE);
  info->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
  info->dwAllocationGranularity = info->dwPageSize;
  info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<uintptr_t>(info->dwPageSize));
  info->lpMaximumApplicationAddress =
      reinterpret_cast<LPVOID>(sizeof(void*) == 8 ? uintptr_t{0x00007FFFFFFEFFFF} : uintptr_t{0x7FFEFFFF});
  const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
  info->dwNumberOfProcessors = cpus > 0 ? static_cast<DWORD>(cpus) : 1;
  // The mask holds the CPUs the calling thread may run on, so it can have fewer bits than
  // dwNumberOfProcessors. CPUs 0 and 2 give 0b101 = 5; if the call fails the mask stays 0.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    DWORD_PTR mask = 0;
    for (unsigned i = 0; i < sizeof(DWORD_PTR) * 8; ++i)
      if (CPU_ISSET(i, &set)) mask |= DWORD_PTR{1} << i;
    info->dwActiveProcessorMask = mask;
  }
  switch (arch) {
    case PROCESSOR_ARCHITECTURE_AMD64: info->dwProcessorType = PROCESSOR_AMD_X8664; break;
    case PROCESSOR_ARCHITECTURE_INTEL: info->dwProcessorType = PROCESSOR_INTEL_PENTIUM; break;
    case PROCESSOR_ARCHITECTURE_IA64: info->dwProcessorType = PROCESSOR_INTEL_IA64; break;
    default: info->dwProcessorType = 0; break;
  }
}

// "6.1.12-amd64" -> 6, 1, 12.
void KernelRelease(DWORD& major, DWORD& minor, DWORD& patch) {
  major = minor = patch = 0;
  utsname u{};
  if (::uname(&u) != 0) return;
  unsigned a = 0, b = 0, c = 0;
  // Parsing stops at the first mismatch and leaves the rest 0: "6.1-rc2" gives 6, 1, 0.
  std::sscanf(u.release, "%u.%u.%u", &a, &b, &c);
  major = a;
  minor = b;
  patch = c;
}

}  // namespace

void GetSystemInfo(LPSYSTEM_INFO info) {
  if (!info) return;
  const auto test = TestValues();
  FillSystemInfo(info, test ? test->architecture : -1);
}

void GetNativeSystemInfo(LPSYSTEM_INFO info) {
  if (!info) return;
  const auto test = TestValues();
  FillSystemInfo(info, test ? test->architecture : -1);
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (!info ||
      (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  // The caller's size selects the short or the extended structure and limits how many bytes are
  // written back.
  const DWORD size = info->dwOSVersionInfoSize;
  OSVERSIONINFOEXW v{};
  if (const auto test = TestValues()) {
    if (test->versionFails) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
    v = test->version;
  } else {
    KernelRelease(v.dwMajorVersion, v.dwMinorVersion, v.dwBuildNumber);
    v.dwPlatformId = VER_PLATFORM_LINUX;
    v.wProductType = VER_NT_WORKSTATION;
  }
  // Set after the branch because a test's version replaces the whole structure, its size field
  // included.
  v.dwOSVersionInfoSize = size;
  v.szCSDVersion[127] = 0;
  // The short structure is a prefix of the extended one, so copying `size` bytes fills either.
  std::memcpy(info, &v, size);
  return TRUE;
}

BOOL GetVersionEx(LPOSVERSIONINFOW info) { return GetVersionExW(info); }

BOOL GetProductInfo(DWORD, DWORD, DWORD, DWORD, DWORD* productType) {
  if (!productType) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto test = TestValues();
  *productType = test ? test->productType : PRODUCT_UNDEFINED;
  return TRUE;
}

// Returns the length needed including the terminator, also when dst is null or too small; dst is
// then left untouched and the caller can retry with that size.
DWORD ExpandEnvironmentStringsW(LPCWSTR src, LPWSTR dst, DWORD size) {
  if (!src) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string out;
  for (const char16_t* p = src; *p;) {
    const char16_t* close = *p == u'%' ? p + 1 : nullptr;
    while (close && *close && *close != u'%') ++close;
    // An unclosed '%' or the first of "%%" is copied alone. With A=1, "%%A%" becomes "%1", since
    // the second '%' can still open a name.
    if (!close || !*close || close == p + 1) {
      out.push_back(*p++);
      continue;
    }
    const std::string name = platform::WideToUtf8(std::u16string_view(p + 1, static_cast<size_t>(close - p - 1)));
    const char* value = std::getenv(name.c_str());
    if (!value) {
      for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        // Comparing lengths first keeps PATH from matching an entry such as PATHEXT=.
        if (eq && static_cast<size_t>(eq - *e) == name.size() && strncasecmp(*e, name.c_str(), name.size()) == 0) {
          value = eq + 1;
          break;
        }
      }
    }
    if (value) {
      // Scanning resumes after the reference, so percent signs inside a value are not expanded
      // again.
      out += platform::Utf8ToWide(value);
      p = close + 1;
    } else {
      // Not a variable: the '%' stays and the search goes on from the closing one.
      out.append(p, close);
      // With only HOME=/r set, "%no%HOME%" becomes "%no/r".
      p = close;
    }
  }
  const DWORD needed = static_cast<DWORD>(out.size() + 1);
  if (dst && size >= needed) {
    std::memcpy(dst, out.c_str(), needed * sizeof(char16_t));
  }
  return needed;
}

DWORD ExpandEnvironmentStrings(LPCWSTR src, LPWSTR dst, DWORD size) { return ExpandEnvironmentStringsW(src, dst, size); }

namespace platform {

void SetSystemVersionForTesting(const SystemVersionForTesting* values) {
  std::lock_guard lock(g_testMutex);
  if (values)
    g_testValues = *values;
  else
    g_testValues.reset();
}

BOOL IsServerR2() {
  const auto test = TestValues();
  return test && test->serverR2 ? TRUE : FALSE;
}

}  // namespace platform
