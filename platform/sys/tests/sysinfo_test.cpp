// System information in the Windows shapes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/sys/sysinfo.h"

namespace {

// The expected values come from sysconf and uname, so the test holds on whatever machine runs it.
TEST(SysInfoTest, ProcessorAndVersionOfThisSystem) {
  SYSTEM_INFO si{};
  GetSystemInfo(&si);
  EXPECT_EQ(si.dwPageSize, static_cast<DWORD>(sysconf(_SC_PAGESIZE)));
  EXPECT_EQ(si.dwNumberOfProcessors, static_cast<DWORD>(sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_NE(si.dwActiveProcessorMask, 0u);
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  if (std::string(u.machine) == "x86_64") {
    EXPECT_EQ(si.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_EQ(si.dwProcessorType, static_cast<DWORD>(PROCESSOR_AMD_X8664));
  }
  SYSTEM_INFO native{};
  GetNativeSystemInfo(&native);
  EXPECT_EQ(native.wProcessorArchitecture, si.wProcessorArchitecture);

  // The kernel's release under this system's own platform id, in both record sizes.
  unsigned major = 0, minor = 0, patch = 0;
  // A release such as "6.8.0-45-generic" gives 6, 8 and 0, as reading stops at the dash. Numbers
  // that are absent stay 0.
  std::sscanf(u.release, "%u.%u.%u", &major, &minor, &patch);
  OSVERSIONINFOEXW ex{};
  // The caller states the record size before the call; it tells the long form from the short one.
  ex.dwOSVersionInfoSize = sizeof ex;
  ASSERT_TRUE(GetVersionEx(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
  EXPECT_EQ(ex.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_LINUX));
  EXPECT_EQ(ex.dwMajorVersion, major);
  EXPECT_EQ(ex.dwMinorVersion, minor);
  EXPECT_EQ(ex.dwBuildNumber, patch);
  EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
  OSVERSIONINFOW shortForm{};
  shortForm.dwOSVersionInfoSize = sizeof shortForm;
  ASSERT_TRUE(GetVersionEx(&shortForm));
  EXPECT_EQ(shortForm.dwMajorVersion, major);
  // Matches neither record size, so the call must refuse it.
  shortForm.dwOSVersionInfoSize = 12;
  EXPECT_FALSE(GetVersionEx(&shortForm));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Starts at a value that is not expected, so the check shows that the call wrote its answer.
  DWORD product = 99;
  EXPECT_TRUE(GetProductInfo(6, 1, 0, 0, &product));
  EXPECT_EQ(product, static_cast<DWORD>(PRODUCT_UNDEFINED));
  EXPECT_FALSE(platform::IsServerR2());
}

// Sets one variable and removes the other first, so the rows do not depend on the environment the
// tests start in.
TEST(SysInfoTest, EnvironmentTextsExpand) {
  setenv("KV_SYSINFO_ROOT", "/opt/kv", 1);
  unsetenv("KV_SYSINFO_NONE");
  struct Row {
    const char16_t* in;
    const char16_t* out;
  };
  const Row rows[] = {
      {u"%KV_SYSINFO_ROOT%\\System32\\a.exe", u"/opt/kv\\System32\\a.exe"},
      {u"%kv_sysinfo_root%", u"/opt/kv"},                          // names without case
      {u"%KV_SYSINFO_NONE%\\x", u"%KV_SYSINFO_NONE%\\x"},          // unset: kept
      {u"50% of %KV_SYSINFO_ROOT%", u"50% of /opt/kv"},            // a lone '%' is text
      {u"%% %KV_SYSINFO_ROOT", u"%% %KV_SYSINFO_ROOT"},
      {u"", u""},
  };
  for (const Row& r : rows) {
    // A null buffer of size 0 only measures. The count includes the NUL: "/opt/kv" has 7
    // characters and needs 8.
    const DWORD needed = ExpandEnvironmentStrings(r.in, nullptr, 0);
    EXPECT_EQ(needed, std::u16string(r.out).size() + 1) << platform::WideToUtf8(r.in);
    // Begins with '?', so in the row with the empty text the terminator must really be written.
    char16_t buf[128] = {u'?'};
    EXPECT_EQ(ExpandEnvironmentStrings(r.in, buf, 128), needed);
    EXPECT_EQ(std::u16string(buf), r.out) << platform::WideToUtf8(r.in);
  }
  char16_t small[4] = {u'?', 0};
  // Returns the needed 8, the same number a successful call gives, so a caller has to compare it
  // with the capacity.
  EXPECT_EQ(ExpandEnvironmentStrings(u"%KV_SYSINFO_ROOT%", small, 4), 8u);  // too small: nothing written
  EXPECT_EQ(small[0], u'?');
  EXPECT_EQ(ExpandEnvironmentStrings(nullptr, small, 4), 0u);
}

}  // namespace
