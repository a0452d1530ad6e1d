/*
 * Checks loading of plug-in libraries, the runtime class registry and the resource lookup, and how
 * the three depend on each other. Loading a plug-in registers its classes, strings and data, and
 * unloading takes them out again. When two plug-ins define the same class name or resource id, the
 * current resource handle decides which is found. That handle and the program folder are
 * process-wide, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/sys/runtime_class.h"
#include "test_env.h"
#include "test_plugin.h"

// Defines the class record in the program, so that objects made by a plug-in can be checked
// against it before they are cast.
IMPLEMENT_DYNAMIC(CPluginProbe, CObject)

extern "C" __attribute__((visibility("default"))) int KvTestProgram_Export() { return 5; }

namespace {

// Classes of the program itself.
class CAnimal : public CObject {
  DECLARE_DYNAMIC(CAnimal)
};
// Gives the class a name and a base but no creation, so CreateObject on it returns null. CDog
// below can be created.
IMPLEMENT_DYNAMIC(CAnimal, CObject)

class CDog : public CAnimal {
  DECLARE_DYNCREATE(CDog)
};
IMPLEMENT_DYNCREATE(CDog, CAnimal)

using WhichFn = int (*)();

class ModuleTest : public ::testing::Test {
 protected:
  // Relative names such as PlugIn\TestPlugA.dll are looked up under this folder.
  void SetUp() override { platform::SetProgramFolderForTesting(KV_SYS_TEST_ROOT); }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    platform::SetProgramFolderForTesting("");
  }
};

TEST_F(ModuleTest, LoadsByDllNameAndFindsOwnExportsOnly) {
  HMODULE a = LoadLibrary(u"PlugIn\\TestPlugA.dll");
  ASSERT_NE(a, nullptr) << platform::LastLoadErrorText();
  EXPECT_EQ(platform::ModulePath(a), std::string(KV_SYS_TEST_ROOT) + "/PlugIn/TestPlugA.so");

  auto which = reinterpret_cast<WhichFn>(GetProcAddress(a, "KvTestPlugin_Which"));
  ASSERT_NE(which, nullptr);
  EXPECT_EQ(which(), 1);
  EXPECT_EQ(platform::ModuleFromAddress(reinterpret_cast<const void*>(which)), a);

  // Three ways to be absent: exported by the other plug-in, exported by a dependency, and a class
  // name that is no exported symbol. The second matters because dlsym on a library handle also
  // searches the libraries it depends on.
  struct Missing {
    const char* name;
  } missing[] = {{"KvTestPlugin_OnlyInB"}, {"malloc"} /* in libc, a library it depends on */, {"CConfigDlg"}};
  for (const auto& m : missing) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(GetProcAddress(a, m.name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    EXPECT_FALSE(platform::LastLoadErrorText().empty());
  }

  // A second load is the same module; it stays until the last FreeLibrary.
  HMODULE again = LoadLibraryA(KV_SYS_TEST_ROOT "/PlugIn/testpluga.DLL");  // other case, absolute
  EXPECT_EQ(again, a);
  // Looking up the handle adds no reference: two loads are undone by two FreeLibrary calls, and
  // the third fails.
  EXPECT_EQ(GetModuleHandle(u"TestPlugA.dll"), a);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_NE(GetProcAddress(a, "KvTestPlugin_Which"), nullptr);
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_FALSE(FreeLibrary(a));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetModuleHandle(u"TestPlugA.dll"), nullptr);
}

TEST_F(ModuleTest, LoadFailuresSetTheLastError) {
  const std::string dir = korvath::testing::MakeTempDir("bad-modules");
  // The .dll name asked for below leads to this .so file. It is found but cannot be loaded, which
  // must give another error than a missing file.
  korvath::testing::WriteFile(dir + "/NotALibrary.so", "this is text, not a shared object\n");
  struct Case {
    std::string name;
    DWORD error;
  } cases[] = {
      {dir + "/Missing.dll", ERROR_MOD_NOT_FOUND},
      {"PlugIn\\Missing.dll", ERROR_MOD_NOT_FOUND},
      {"NoSuchLibraryAnywhere.dll", ERROR_MOD_NOT_FOUND},
      {dir + "/NotALibrary.dll", ERROR_BAD_EXE_FORMAT},
      {"", ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since neighbouring cases expect the same code and a left-over value
    // would pass.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(c.name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST_F(ModuleTest, ProgramModuleAndFileName) {
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program, AfxGetInstanceHandle());
  EXPECT_EQ(platform::ModuleFromAddress(reinterpret_cast<const void*>(&CDog::CreateObject)), program);
  WCHAR buf[MAX_PATH];
  const DWORD n = GetModuleFileName(nullptr, buf, MAX_PATH);
  const std::u16string expected = platform::ProgramFolderW() + u"platform_sys_tests";
  EXPECT_EQ(std::u16string(buf, n), expected);
  // Too small: cut, terminated, result is the size.
  WCHAR small[5];
  EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Five units hold four characters and the NUL, although the call returned 5.
  EXPECT_EQ(std::u16string(small), expected.substr(0, 4));
  // The program's exports are found in the program.
  auto fn = reinterpret_cast<WhichFn>(GetProcAddress(program, "KvTestProgram_Export"));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(), 5);
}

TEST(RuntimeClass, KindOfAndCreation) {
  std::unique_ptr<CObject> dog(RUNTIME_CLASS(CDog)->CreateObject());
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->GetRuntimeClass(), RUNTIME_CLASS(CDog));
  // CPluginProbe shares the base CObject with CDog but is not among its ancestors, so the answer
  // for it is FALSE.
  struct Case {
    CRuntimeClass* cls;
    BOOL kind;
  } cases[] = {{RUNTIME_CLASS(CDog), TRUE}, {RUNTIME_CLASS(CAnimal), TRUE}, {RUNTIME_CLASS(CObject), TRUE},
               {RUNTIME_CLASS(CPluginProbe), FALSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls->m_lpszClassName);
    EXPECT_EQ(dog->IsKindOf(c.cls), c.kind);
  }
  // The relation runs one way, from derived class to base.
  EXPECT_FALSE(RUNTIME_CLASS(CAnimal)->IsDerivedFrom(RUNTIME_CLASS(CDog)));
  EXPECT_EQ(RUNTIME_CLASS(CAnimal)->CreateObject(), nullptr);  // not DYNCREATE
  EXPECT_EQ(CRuntimeClass::FromName("CDog"), RUNTIME_CLASS(CDog));
  EXPECT_EQ(CRuntimeClass::FromName(u"CAnimal"), RUNTIME_CLASS(CAnimal));
  EXPECT_EQ(CRuntimeClass::FromName("CCat"), nullptr);
  std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject(u"CDog"));
  ASSERT_NE(byName, nullptr);
  EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CDog)));
  EXPECT_EQ(RUNTIME_CLASS(CDog)->m_nObjectSize, static_cast<int>(sizeof(CDog)));
}

// Creates CConfigDlg by name without naming a module, so the result shows which plug-in the lookup
// chose: 1 for A, 2 for B. It is 0 when the class is unknown or of another kind, which is tested
// before the cast.
int WhichCreatedByName() {
  std::unique_ptr<CObject> o(CRuntimeClass::CreateObject("CConfigDlg"));
  if (!o || !o->IsKindOf(RUNTIME_CLASS(CPluginProbe))) return 0;
  return static_cast<CPluginProbe*>(o.get())->Which();
}

TEST_F(ModuleTest, EqualClassNamesInTwoPluginsFollowTheResourceModule) {
  HMODULE a = LoadLibrary(u"PlugIn\\TestPlugA.dll");
  HMODULE b = LoadLibrary(u"PlugIn\\TestPlugB.dll");
  ASSERT_NE(a, nullptr) << platform::LastLoadErrorText();
  ASSERT_NE(b, nullptr) << platform::LastLoadErrorText();
  ASSERT_NE(a, b);
  // Equal names do not merge: each module keeps its own class record.
  EXPECT_NE(platform::FindRuntimeClass(a, "CConfigDlg"), platform::FindRuntimeClass(b, "CConfigDlg"));

  // Going back to A after B shows that the choice follows the current handle and not the order of
  // loading or an earlier lookup.
  struct Case {
    HMODULE resourceModule;
    int which;
    const char16_t* text;
  } cases[] = {{a, 1, u"from plug-in A"}, {b, 2, u"from plug-in B"}, {a, 1, u"from plug-in A"}};
  for (const auto& c : cases) {
    // Sets the resource handle for one round; its destructor puts the former one back before the
    // next.
    platform::ScopedResourceHandle use(c.resourceModule);
    EXPECT_EQ(AfxGetResourceHandle(), c.resourceModule);
    EXPECT_EQ(WhichCreatedByName(), c.which);
    WCHAR text[64];
    EXPECT_GT(AfxLoadString(KV_TEST_STRING_ID, text, 64), 0);
    EXPECT_EQ(std::u16string(text), c.text);
    // Receives the module in which the resource was found. The size and load calls below need that
    // module together with the resource handle.
    HMODULE holder = nullptr;
    HRSRC r = platform::FindResourceInChain(MAKEINTRESOURCE(KV_TEST_DATA_ID), RT_RCDATA, &holder);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(holder, c.resourceModule);
    EXPECT_EQ(SizeofResource(holder, r), 5u);
    // The third byte of each plug-in's data holds its number, so this tells A's data from B's.
    EXPECT_EQ(static_cast<const BYTE*>(LockResource(LoadResource(holder, r)))[2], c.which);
  }
  EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandle(nullptr));  // guard restored it

  // B unloaded: its class, string and data are gone; A's remain.
  HRSRC bData = FindResource(b, MAKEINTRESOURCE(KV_TEST_DATA_ID), RT_RCDATA);
  ASSERT_NE(bData, nullptr);
  // Leaves the handle on B on purpose: FreeLibrary must move it back to the program, or later
  // lookups would go to an unloaded module.
  AfxSetResourceHandle(b);
  ASSERT_TRUE(FreeLibrary(b));
  EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandle(nullptr)) << "resource handle left on an unloaded module";
  EXPECT_EQ(LoadResource(b, bData), nullptr);
  EXPECT_EQ(FindResource(b, MAKEINTRESOURCE(KV_TEST_DATA_ID), RT_RCDATA), nullptr);
  // The resource handle is now the program's, which has no CConfigDlg, so the lookup goes on to A,
  // still loaded.
  EXPECT_EQ(WhichCreatedByName(), 1);
  WCHAR text[64];
  EXPECT_EQ(LoadString(b, KV_TEST_STRING_ID, text, 64), 0);

  ASSERT_TRUE(FreeLibrary(a));
  EXPECT_EQ(CRuntimeClass::FromName("CConfigDlg"), nullptr);
  EXPECT_EQ(AfxLoadString(KV_TEST_STRING_ID, text, 64), 0);
  // A string that is not found also empties the buffer, which held no set value before.
  EXPECT_EQ(text[0], 0);

  // Loaded again: the static registrations run again.
  a = LoadLibrary(u"PlugIn\\TestPlugA.dll");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(WhichCreatedByName(), 1);
  // Takes the class registrations out again, so that tests run later in this process do not find
  // them.
  FreeLibrary(a);
}

TEST(Resources, ProgramResourcesAndStrings) {
  // LockResource below returns this very address, so registered bytes are not copied and must
  // outlive the registration; static storage sees to that.
  static const BYTE kMenu[] = {1, 2, 3};
  static const platform::StringResource kStrings[] = {{61705, u"Command failed."}, {2, u"\uD55C\uAE00"}};
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, RT_MENU, u"mainMenu", kMenu, sizeof kMenu));
  ASSERT_TRUE(platform::RegisterStringTable(program, kStrings, 2));

  HRSRC r = FindResource(nullptr, u"MAINMENU", RT_MENU);  // names are case-insensitive
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(LockResource(LoadResource(nullptr, r)), static_cast<const void*>(kMenu));
  EXPECT_EQ(FindResource(nullptr, u"other", RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResource(nullptr, u"mainMenu", RT_ACCELERATOR), nullptr);
  // RT_MENU has an entry, so a wrong name there is a name error. RT_ACCELERATOR has none in the
  // program, so the type itself is reported.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));

  // The count includes the NUL: 8 leaves room for the seven letters of "Command", and 1 for
  // nothing but the NUL.
  struct Case {
    int count;
    int result;
    std::u16string text;
  } cases[] = {{64, 15, u"Command failed."}, {8, 7, u"Command"}, {1, 0, u""}};
  for (const auto& c : cases) {
    // Starts with a letter, so the empty text in the last case has to come from a NUL the call
    // wrote.
    WCHAR buf[64] = {u'x'};
    EXPECT_EQ(LoadString(nullptr, 61705, buf, c.count), c.result);
    EXPECT_EQ(std::u16string(buf), c.text);
  }
  const WCHAR* direct = nullptr;
  // With a count of 0 the buffer argument is taken as the address of a pointer, which is set to
  // the stored text. The text is then read by the returned length, without counting on a NUL.
  EXPECT_EQ(LoadString(nullptr, 61705, reinterpret_cast<LPWSTR>(&direct), 0), 15);
  EXPECT_EQ(std::u16string(direct, 15), u"Command failed.");
  char ansi[16];
  platform::SetAnsiCodeSetForTesting("CP949");
  // Two Korean characters take two bytes each in CP949, so the count is in bytes and not in
  // characters.
  EXPECT_EQ(LoadStringA(nullptr, 2, ansi, 16), 4);
  EXPECT_EQ(std::string(ansi), "\xC7\xD1\xB1\xDB");
  platform::SetAnsiCodeSetForTesting("");
  // The program module outlives this test, so the menu would otherwise stay registered for the
  // rest of the run.
  EXPECT_TRUE(platform::UnregisterResource(program, RT_MENU, u"mainMenu"));
  EXPECT_EQ(FindResource(nullptr, u"mainMenu", RT_MENU), nullptr);
}

}  // namespace
