// The launcher's switches, matched in the order of one table.
#include "cmdline_info.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/base/tchar.h"

namespace {

enum class Form {
  kExact,      // the whole switch equals the key (without case)
  kValue,      // key, then ':' or '=', then the value
  kColon,      // key, then ':' only, then the value
  kFollowing,  // the key followed directly by the value (no separator)
};

struct Row {
  const char16_t* key;
  Form form;
  bool caseSensitive;
  std::function<void(CMyAppSharedCmdLineInfo&, const std::u16string&)> apply;
};

template <size_t N>
void Store(TCHAR (&field)[N], const std::u16string& value) {
  if (value.empty()) return;
  const size_t n = std::min(value.size(), N - 1);
  std::copy_n(value.data(), n, field);
  field[n] = 0;
}

void StoreHeap(TCHAR*& field, const std::u16string& value) {
  std::free(field);
  field = value.empty() ? nullptr : tcsdup(value.c_str());
}

void StoreInt(int& field, const std::u16string& value) {
  if (!value.empty()) field = ttoi(value.c_str());
}

bool IsTrue(const std::u16string& v) { return tcsicmp(v.c_str(), u"true") == 0 || v == u"1"; }

// Two numbers separated by one of the separators, tried in order.
bool SplitPair(const std::u16string& value, const char16_t* separators, int& a, int& b) {
  for (const char16_t* s = separators; *s; ++s) {
    const size_t at = value.find(*s);
    if (at == std::u16string::npos) continue;
    a = ttoi(value.substr(0, at).c_str());
    b = ttoi(value.substr(at + 1).c_str());
    return true;
  }
  return false;
}

#define KV_FLAG(field) [](CMyAppSharedCmdLineInfo& c, const std::u16string&) { c.field = 1; }
#define KV_TEXT(field) [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) { Store(c.field, v); }
#define KV_HEAP(field) [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) { StoreHeap(c.field, v); }
#define KV_INT(field) [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) { StoreInt(c.field, v); }

const std::vector<Row>& Table() {
  static const std::vector<Row> rows = {
      {u"fixed", Form::kExact, false, KV_FLAG(m_bFixed)},
      {u"install", Form::kExact, false, KV_FLAG(m_bInstall)},
      {u"boot", Form::kExact, false, KV_FLAG(m_bBoot)},
      {u"bootrun", Form::kExact, false, KV_FLAG(m_bBoot)},
      {u"autorun", Form::kExact, false, KV_FLAG(m_bBoot)},
      {u"cms", Form::kExact, false, KV_FLAG(m_bSignage)},
      {u"signage", Form::kExact, false, KV_FLAG(m_bSignage)},
      {u"t", Form::kExact, false, KV_FLAG(m_bText)},
      {u"text", Form::kExact, false, KV_FLAG(m_bText)},
      {u"dll", Form::kValue, false, KV_TEXT(m_szDll)},
      {u"dll2", Form::kValue, false, KV_TEXT(m_szDll2)},
      {u"text", Form::kValue, false,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) {
         c.m_bNotepad = 1;
         StoreInt(c.m_nTextNum, v);
       }},
      {u"sendto", Form::kValue, false, KV_TEXT(m_szSendTo)},
      {u"dest", Form::kValue, false, KV_TEXT(m_szDest)},
      {u"postrun", Form::kValue, false, KV_TEXT(m_szPostRun)},
      {u"c", Form::kExact, false, KV_FLAG(m_bC)},
      {u"makepkg", Form::kExact, false, KV_FLAG(m_bMakePkg)},
      {u"topmost", Form::kExact, false, KV_FLAG(m_bTopmost)},
      {u"h", Form::kExact, false, KV_FLAG(m_bHide)},
      {u"hide", Form::kExact, false, KV_FLAG(m_bHide)},
      {u"hidesplash", Form::kExact, false, [](CMyAppSharedCmdLineInfo& c, const std::u16string&) { c.m_bShowSplash = 0; }},
      {u"noui", Form::kExact, false, KV_FLAG(m_bNoUI)},
      {u"singleton", Form::kFollowing, true,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) { c.m_bSingleton = v.empty() || IsTrue(v) ? 1 : 0; }},
      {u"debug", Form::kValue, true,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) {
         if (IsTrue(v)) c.m_nDebugLevel = 32;
       }},
      {u"unzip", Form::kValue, true, KV_INT(m_nUnzip)},
      {u"HideTaskBar", Form::kValue, false, KV_INT(m_nHideTaskBar)},
      {u"HideTaskBar", Form::kExact, false, [](CMyAppSharedCmdLineInfo& c, const std::u16string&) { c.m_nHideTaskBar = 1; }},
      {u"fullscreen", Form::kExact, false, KV_FLAG(m_bFullScreen)},
      {u"it", Form::kValue, true, KV_INT(m_nIt)},
      {u"co", Form::kValue, true, KV_INT(m_nCo)},
      {u"br", Form::kValue, true, KV_INT(m_nBr)},
      {u"px", Form::kValue, true, KV_INT(m_nPx)},
      {u"pkg", Form::kValue, true, KV_INT(m_nPkg)},
      {u"uidx", Form::kValue, true, KV_INT(m_nUidx)},
      {u"pkgsrc", Form::kValue, false, KV_TEXT(m_szPkgSrc)},
      {u"uid", Form::kValue, false, KV_TEXT(m_szUid)},
      {u"ip", Form::kValue, false, KV_TEXT(m_szIp)},
      {u"title", Form::kValue, false, KV_TEXT(m_szTitle)},
      {u"pkgpwd", Form::kValue, false, KV_TEXT(m_szPkgPwd)},
      {u"pkgname", Form::kValue, false, KV_TEXT(m_szPkgName)},
      {u"deployer", Form::kValue, false, KV_TEXT(m_szDeployer)},
      {u"pkgeula", Form::kValue, false, KV_TEXT(m_szPkgEula)},
      {u"killproc", Form::kValue, false, KV_TEXT(m_szKillProc)},
      {u"coname", Form::kValue, false, KV_TEXT(m_szCoName)},
      {u"msg", Form::kValue, false, KV_HEAP(m_pszMsg)},
      {u"msg2", Form::kValue, false, KV_HEAP(m_pszMsg2)},
      {u"prj", Form::kValue, false, KV_HEAP(m_pszPrj)},
      {u"coid", Form::kValue, false, KV_TEXT(m_szCoId)},
      {u"comurl", Form::kValue, false, KV_TEXT(m_szComUrl)},
      {u"download", Form::kValue, false, KV_TEXT(m_szDownload)},
      {u"pkgver", Form::kValue, false, KV_TEXT(m_szPkgVer)},
      {u"autorun", Form::kValue, false,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) {
         if (v.empty()) return;
         std::u16string program = v, args = v;
         if (v[0] == u'/') {
           program = args = v.substr(1);
         } else if (const size_t at = v.find(u'/'); at != std::u16string::npos) {
           program = v.substr(0, at);
           args = v.substr(at + 1);
         }
         Store(c.m_szAutoRun, program);
         Store(c.m_szAutoRunArgs, args);
       }},
      {u"nextapp", Form::kValue, false, KV_TEXT(m_szNextApp)},
      {u"trtime", Form::kValue, false, KV_INT(m_nTrTime)},
      {u"app", Form::kValue, false,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) {
         if (tcsicmp(v.c_str(), u"sms") == 0) c.m_nAppKind = KV_APP_KIND_SMS;
         else if (tcsicmp(v.c_str(), u"ftp") == 0) c.m_nAppKind = KV_APP_KIND_FTP;
       }},
      {u"class", Form::kColon, false, KV_TEXT(m_szClass)},
      {u"file", Form::kValue, false, KV_TEXT(m_szFile)},
      {u"img1", Form::kValue, false, KV_TEXT(m_szImg1)},
      {u"img2", Form::kValue, false, KV_TEXT(m_szImg2)},
      {u"img", Form::kValue, false, KV_TEXT(m_szImg2)},
      {u"pos", Form::kValue, false,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) {
         int x, y;
         if (SplitPair(v, u",", x, y)) c.m_ptPos = POINT{x, y};
       }},
      {u"size", Form::kValue, false,
       [](CMyAppSharedCmdLineInfo& c, const std::u16string& v) {
         int w, h;
         if (SplitPair(v, u"x,", w, h)) c.m_szSize = SIZE{w, h};
       }},
      {u"hideonexit", Form::kExact, false, KV_FLAG(m_bHideOnExit)},
  };
  return rows;
}

#undef KV_FLAG
#undef KV_TEXT
#undef KV_HEAP
#undef KV_INT

bool StartsWith(const std::u16string& s, const char16_t* key, bool caseSensitive) {
  const size_t n = tcslen(key);
  if (s.size() < n) return false;
  return caseSensitive ? s.compare(0, n, key) == 0 : tcsnicmp(s.c_str(), key, n) == 0;
}

// Whether the row takes the switch; `value` receives what follows the key.
bool Matches(const Row& row, const std::u16string& sw, std::u16string& value) {
  const size_t n = tcslen(row.key);
  switch (row.form) {
    case Form::kExact:
      return tcsicmp(sw.c_str(), row.key) == 0;
    case Form::kValue:
      if (!StartsWith(sw, row.key, row.caseSensitive) || sw.size() <= n || (sw[n] != u':' && sw[n] != u'='))
        return false;
      value = sw.substr(n + 1);
      return true;
    case Form::kColon:
      if (!StartsWith(sw, row.key, row.caseSensitive) || sw.size() <= n || sw[n] != u':') return false;
      value = sw.substr(n + 1);
      return true;
    case Form::kFollowing:
      if (!StartsWith(sw, row.key, row.caseSensitive)) return false;
      value = sw.substr(n);
      return true;
  }
  return false;
}

}  // namespace

CMyAppSharedCmdLineInfo::CMyAppSharedCmdLineInfo() = default;

CMyAppSharedCmdLineInfo::~CMyAppSharedCmdLineInfo() {
  std::free(m_pszMsg);
  std::free(m_pszMsg2);
  std::free(m_pszPrj);
}

void CMyAppSharedCmdLineInfo::ParseParam(LPCTSTR param, BOOL isSwitch, BOOL isLast) {
  if (!param) return;
  if (isSwitch) {
    const std::u16string sw = param;
    for (const Row& row : Table()) {
      std::u16string value;
      if (Matches(row, sw, value)) {
        row.apply(*this, value);
        return;
      }
    }
  }
  DefaultParam(param, isSwitch);
}

void CMyAppSharedCmdLineInfo::DefaultParam(LPCTSTR param, BOOL isSwitch) {
  if (isSwitch)
    m_otherSwitches.emplace_back(param);
  else if (m_strFileName.empty())
    m_strFileName = param;
}

void CMyAppSharedCmdLineInfo::ParseCommandLine(const std::vector<std::u16string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    const bool isSwitch = !a.empty() && (a[0] == u'/' || a[0] == u'-');
    ParseParam(isSwitch ? a.c_str() + 1 : a.c_str(), isSwitch ? TRUE : FALSE, i + 1 == args.size());
  }
}
