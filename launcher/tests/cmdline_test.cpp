// The launcher's command-line table, one row per case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cmdline_info.h"
#include "platform/base/codepage.h"

namespace {

using Check = std::function<void(const CMyAppSharedCmdLineInfo&)>;

// The arguments of a row are parsed together in one call and in order, without a program name. The
// check then reads the filled record.
struct Row {
  std::vector<std::u16string> args;
  Check check;
};

// Turns a row's arguments into UTF-8 for the failure message, with a space after each one.
std::string Show(const std::vector<std::u16string>& args) {
  std::string s;
  for (const auto& a : args) s += platform::WideToUtf8(a) + " ";
  return s;
}

// Switches start with / or - and most take their value after : or =. Whether case matters depends
// on the key: /DLL= and /HideTaskBar match, /CO: and /Debug: do not. A pair that can't be read in
// full leaves the defaults, so /pos:10;20 keeps -1,-1 and /size:800 keeps a width of 0. Text too
// long for its field is cut, as with /uid:, where 29 of 100 characters remain.
TEST(CommandLineTest, SwitchTable) {
  const Row rows[] = {
      {{u"/dll:PlugIn\\A.dll"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szDll), u"PlugIn\\A.dll"); }},
      {{u"-DLL=PlugIn\\A.dll"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szDll), u"PlugIn\\A.dll"); }},
      {{u"/dll2:B.dll"},
       [](auto& c) {
         EXPECT_EQ(std::u16string(c.m_szDll2), u"B.dll");
         // The key dll is a prefix of dll2, so the shorter one must not take this switch.
         EXPECT_EQ(c.m_szDll[0], 0);
       }},
      {{u"/dll:"}, [](auto& c) { EXPECT_EQ(c.m_szDll[0], 0); }},
      {{u"/app:SMS"}, [](auto& c) { EXPECT_EQ(c.m_nAppKind, KV_APP_KIND_SMS); }},
      {{u"-app=ftp"}, [](auto& c) { EXPECT_EQ(c.m_nAppKind, KV_APP_KIND_FTP); }},
      {{u"/app:mail"}, [](auto& c) { EXPECT_EQ(c.m_nAppKind, 0); }},
      {{u"/pos:10,20"}, [](auto& c) { EXPECT_EQ(c.m_ptPos.x, 10); EXPECT_EQ(c.m_ptPos.y, 20); }},
      {{u"/pos:10;20"}, [](auto& c) { EXPECT_EQ(c.m_ptPos.x, -1); EXPECT_EQ(c.m_ptPos.y, -1); }},
      {{u"/size:800x600"}, [](auto& c) { EXPECT_EQ(c.m_szSize.cx, 800); EXPECT_EQ(c.m_szSize.cy, 600); }},
      {{u"/size=800,600"}, [](auto& c) { EXPECT_EQ(c.m_szSize.cx, 800); EXPECT_EQ(c.m_szSize.cy, 600); }},
      {{u"/size:800"}, [](auto& c) { EXPECT_EQ(c.m_szSize.cx, 0); }},
      {{u"/coid:ACME"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szCoId), u"ACME"); }},
      {{u"/coname:Acme Ltd"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szCoName), u"Acme Ltd"); }},
      {{u"/co:7"},
       [](auto& c) {
         EXPECT_EQ(c.m_nCo, 7);
         // The keys co and coid share their first letters. The number must not end up in the text
         // field.
         EXPECT_EQ(c.m_szCoId[0], 0);
       }},
      {{u"/CO:7"},
       [](auto& c) {
         EXPECT_EQ(c.m_nCo, 0);  // case-sensitive key
         // A switch that matches no key is kept in this list and not dropped.
         ASSERT_EQ(c.m_otherSwitches.size(), 1u);
       }},
      {{u"/debug:true"}, [](auto& c) { EXPECT_EQ(c.m_nDebugLevel, 32); }},
      {{u"/debug=1"}, [](auto& c) { EXPECT_EQ(c.m_nDebugLevel, 32); }},
      {{u"/Debug:true"}, [](auto& c) { EXPECT_EQ(c.m_nDebugLevel, 0); }},
      {{u"/debug:no"}, [](auto& c) { EXPECT_EQ(c.m_nDebugLevel, 0); }},
      {{u"/singleton"}, [](auto& c) { EXPECT_EQ(c.m_bSingleton, 1); }},
      {{u"/singletonTRUE"}, [](auto& c) { EXPECT_EQ(c.m_bSingleton, 1); }},
      {{u"/singleton", u"/singleton:1"}, [](auto& c) { EXPECT_EQ(c.m_bSingleton, 0); }},
      {{u"/autorun:setup.exe/silent"},
       [](auto& c) {
         // The first slash after the program name splits the value. "setup.exe/silent" gives the
         // program and then "silent", without the slash.
         EXPECT_EQ(std::u16string(c.m_szAutoRun), u"setup.exe");
         EXPECT_EQ(std::u16string(c.m_szAutoRunArgs), u"silent");
         // A value after the colon means a program to run, so the boot flag, which the bare switch
         // sets, stays off.
         EXPECT_EQ(c.m_bBoot, 0);
       }},
      {{u"/autorun:setup.exe"},
       [](auto& c) {
         EXPECT_EQ(std::u16string(c.m_szAutoRun), u"setup.exe");
         // With no slash to split at, the whole value is found in both fields.
         EXPECT_EQ(std::u16string(c.m_szAutoRunArgs), u"setup.exe");
       }},
      {{u"/autorun://x"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szAutoRun), u"/x"); }},
      {{u"/autorun"},
       [](auto& c) {
         EXPECT_EQ(c.m_bBoot, 1);
         EXPECT_EQ(c.m_szAutoRun[0], 0);
       }},
      {{u"/text:20"},
       [](auto& c) {
         // With a number the switch sets the notepad flag. The bare form in the next row sets the
         // text flag instead and leaves the number at 12.
         EXPECT_EQ(c.m_bNotepad, 1);
         EXPECT_EQ(c.m_nTextNum, 20);
       }},
      {{u"/text"},
       [](auto& c) {
         EXPECT_EQ(c.m_bNotepad, 0);
         EXPECT_EQ(c.m_bText, 1);
         EXPECT_EQ(c.m_nTextNum, 12);
       }},
      {{u"/t", u"/cms"},
       [](auto& c) {
         // The short form /t sets the same flag as a bare /text.
         EXPECT_EQ(c.m_bText, 1);
         EXPECT_EQ(c.m_bSignage, 1);
       }},
      {{u"/HideTaskBar"}, [](auto& c) { EXPECT_EQ(c.m_nHideTaskBar, 1); }},
      {{u"/hidetaskbar:3"}, [](auto& c) { EXPECT_EQ(c.m_nHideTaskBar, 3); }},
      {{u"/hidesplash"}, [](auto& c) { EXPECT_EQ(c.m_bShowSplash, 0); }},
      {{u"/trtime:500"}, [](auto& c) { EXPECT_EQ(c.m_nTrTime, 500); }},
      {{u"/trtime:"}, [](auto& c) { EXPECT_EQ(c.m_nTrTime, 3000); }},
      {{u"/class:Wnd"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szClass), u"Wnd"); }},
      {{u"/class=Wnd"},
       [](auto& c) {
         EXPECT_EQ(c.m_szClass[0], 0);  // "class:" only
         // The refused form is treated like an unknown switch and lands in the list.
         EXPECT_EQ(c.m_otherSwitches.size(), 1u);
       }},
      {{u"/img:a.png"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szImg2), u"a.png"); }},
      {{u"/img1:b.png", u"/img2:c.png"},
       [](auto& c) {
         // The row before shows that /img fills the same field as /img2. Only /img1 reaches the
         // first one.
         EXPECT_EQ(std::u16string(c.m_szImg1), u"b.png");
         EXPECT_EQ(std::u16string(c.m_szImg2), u"c.png");
       }},
      {{u"/msg:one", u"/msg:two"}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_pszMsg), u"two"); }},
      {{u"/msg:one", u"/msg:"}, [](auto& c) { EXPECT_EQ(c.m_pszMsg, nullptr); }},
      {{u"/msg2:contact", u"/prj:P1"},
       [](auto& c) {
         EXPECT_EQ(std::u16string(c.m_pszMsg2), u"contact");
         EXPECT_EQ(std::u16string(c.m_pszPrj), u"P1");
         // The message texts are pointers, and null means not given. An empty /msg: also brings an
         // earlier text back to null, as a row above shows.
         EXPECT_EQ(c.m_pszMsg, nullptr);
       }},
      {{u"/uidx:5", u"/uid:kim"},
       [](auto& c) {
         // The keys uidx and uid share a prefix too, but one holds a number and the other a text,
         // so a mix-up would show in both fields.
         EXPECT_EQ(c.m_nUidx, 5);
         EXPECT_EQ(std::u16string(c.m_szUid), u"kim");
       }},
      {{u"/pkg:2", u"/pkgsrc:src", u"/pkgname:N"},
       [](auto& c) {
         // Three keys that begin with pkg stand in one call, and each must reach its own field.
         EXPECT_EQ(c.m_nPkg, 2);
         EXPECT_EQ(std::u16string(c.m_szPkgSrc), u"src");
         EXPECT_EQ(std::u16string(c.m_szPkgName), u"N");
       }},
      {{u"report.xlsx", u"other.txt"}, [](auto& c) { EXPECT_EQ(c.m_strFileName, u"report.xlsx"); }},
      {{u"/unknown:1"}, [](auto& c) { EXPECT_EQ(c.m_otherSwitches, std::vector<std::u16string>{u"unknown:1"}); }},
      // A value longer than its field is cut at the field's capacity.
      {{u"/uid:" + std::u16string(100, u'x')}, [](auto& c) { EXPECT_EQ(std::u16string(c.m_szUid), std::u16string(29, u'x')); }},
  };
  for (const Row& row : rows) {
    // A failure inside a check only names the lambda's line, so the trace adds the arguments of
    // the row.
    SCOPED_TRACE(Show(row.args));
    // A new record for each row lets the checks rely on default values, which an earlier row could
    // otherwise have changed.
    CMyAppSharedCmdLineInfo info;
    info.ParseCommandLine(row.args);
    // An ASSERT inside a check leaves only that lambda, so the rows after it still run.
    row.check(info);
  }
}

}  // namespace
