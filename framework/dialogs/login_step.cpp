// The login step shared by the login windows: lookups, checks, flags, lists.
#include "login_step.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "../storage/member_reply.h"
#include "choice_helpers.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/ini_profile.h"
#include "small_files.h"
#include "str_charclass.h"
#include "str_parts.h"

namespace kv_login {

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::u16string Number(int n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// The value part of a list item: before its first ':', without a leading '*'.
std::u16string_view ItemValue(std::u16string_view item) {
  if (!item.empty() && item.front() == u'*') item.remove_prefix(1);
  const size_t colon = item.find(u':');
  return colon == std::u16string_view::npos ? item : item.substr(0, colon);
}

CString Cut(const CString& text, int max) {
  if (text.GetLength() <= max) return text;
  int n = max;
  // Never end inside a surrogate pair.
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return text.Left(n);
}

}  // namespace

CString LookupText(const KeywordLookup& lookup, LPCTSTR key, LPCTSTR english, LPCTSTR korean, LPCTSTR arg) {
  if (lookup.callback) {
    TCHAR out[LOGIN_KEYWORD_CHARS] = {};
    lookup.callback(lookup.context, key, english, korean, arg, 0, 0, out, nullptr);
    out[LOGIN_KEYWORD_CHARS - 1] = 0;
    if (out[0]) return CString(out);
  }
  return CString(english ? english : u"");
}

CString FillFormat(const CString& format, const std::vector<std::u16string>& args) {
  std::u16string out;
  size_t next = 0;
  const int n = format.GetLength();
  for (int i = 0; i < n; ++i) {
    const char16_t c = format[i];
    if (c == u'%' && i + 1 < n) {
      const char16_t k = format[i + 1];
      if (k == u'%') {
        out += u'%';
        ++i;
        continue;
      }
      if ((k == u'd' || k == u's') && next < args.size()) {
        out += args[next++];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return CString(out.c_str());
}

InputFault CheckInput(const CString& id, const CString& pwd, const InputLimits& limits, CString* invalidPart) {
  const int idLen = id.GetLength();
  if (idLen < limits.idMin || (limits.idMax > 0 && idLen > limits.idMax)) return kIdLength;
  const int pwdLen = pwd.GetLength();
  if (pwdLen < limits.pwdMin || (limits.pwdMax > 0 && pwdLen > limits.pwdMax)) return kPwdLength;
  if (limits.checkIdChars) {
    if (const TCHAR* bad = StrGetNotValidLoginIdCharW(id.GetString(), TRUE)) {
      if (invalidPart) *invalidPart = bad;
      return kIdInvalidChar;
    }
  }
  return kInputOk;
}

CString InputFaultText(InputFault fault, const KeywordLookup& lookup, const InputLimits& limits,
                       const CString& invalidPart) {
  auto bounds = [](int min, int max) {
    return std::vector<std::u16string>{Number(min), max > 0 ? Number(max) : std::u16string()};
  };
  switch (fault) {
    case kIdLength:
      if (lookup.callback)
        return LookupText(lookup, u"login.id.length.error", u"Login ID length is less or more",
                          u"로그인 아이디 길이가 너무 작거나 큽니다");
      return FillFormat(u"Login ID length is (%d~%d)", bounds(limits.idMin, limits.idMax));
    case kPwdLength:
      if (lookup.callback)
        return LookupText(lookup, u"login.pwd.length.error", u"Login Password length is less or more",
                          u"로그인 암호 길이가 너무 작거나 큽니다");
      return FillFormat(u"Login Password length is (%d~%d)", bounds(limits.pwdMin, limits.pwdMax));
    case kIdInvalidChar: {
      const std::vector<std::u16string> part{invalidPart.GetString()};
      if (lookup.callback)
        return FillFormat(LookupText(lookup, u"login.id.invalid.char.fmt", u"Invalid Login ID or address(Invalid = %s)",
                                     u"잘못된 로그인 아이디 형식입니다(잘못된 부분 = %s)", invalidPart.GetString()),
                          part);
      return FillFormat(u"Invalid Login ID or address (Invalid = %s)", part);
    }
    case kInputOk: break;
  }
  return CString();
}

CString FailureText(const KeywordLookup& lookup, int code, const CString& guide) {
  const CString format = LookupText(lookup, u"login.failed.fmt", u"Login Failed(%d)%s", u"로그인에 실패했습니다(%d)%s");
  return FillFormat(format, {Number(code), guide.GetString()});
}

int SelectedData(const CComboBox& combo, int fallback) {
  if (!combo.m_hWnd) return fallback;
  const int sel = combo.GetCurSel();
  if (sel < 0) return fallback;
  return static_cast<int>(combo.GetItemData(sel));
}

int MakeLoginFlags(BOOL autoLogin, const CComboBox* server) {
  int flags = LOGIN_FLAGS_BASE;
  if (autoLogin) flags |= LOGIN_FLAG_AUTO;
  if (server && server->m_hWnd && server->GetCurSel() >= 0) {
    const int data = SelectedData(*server, 0);
    flags |= data == 1 ? LOGIN_FLAG_SERVER1 : data == 2 ? LOGIN_FLAG_SERVER2 : LOGIN_FLAG_SERVER_OTHER;
  }
  return flags;
}

bool UpdateIdSuffixList(std::u16string& list, std::u16string_view loginId) {
  const size_t at = loginId.find(u'@');
  if (at == std::u16string_view::npos) return false;
  const std::u16string suffix(loginId.substr(at));
  const std::u16string before = list;
  std::u16string work;
  for (char16_t c : list)
    if (c != u'*') work += c;

  // Mark the item whose value is the suffix.
  bool found = false;
  std::u16string marked;
  size_t start = 0;
  while (start <= work.size()) {
    size_t end = work.find(u';', start);
    const bool last = end == std::u16string::npos;
    if (last) end = work.size();
    const std::u16string_view item(work.data() + start, end - start);
    if (!found && !item.empty() && EqualNoCase(ItemValue(item), suffix)) {
      marked += u'*';
      found = true;
    }
    marked += item;
    if (last) break;
    marked += u';';
    start = end + 1;
  }
  if (found) {
    list = marked;
  } else {
    const std::u16string entry = u"*" + suffix + u";";
    std::u16string base = work;
    if (!base.empty() && base.back() != u';') base += u';';
    if (base.size() + entry.size() <= 24) {
      list = base + entry;
    } else {
      const size_t semi = base.find(u';');
      list = entry + (semi == std::u16string::npos ? std::u16string() : base.substr(semi + 1));
    }
  }
  return list != before;
}

void ClearServers(const ServerLists& lists) {
  lists.values->clear();
  lists.labels->clear();
  *lists.defaultIndex = -1;
}

int AddServer(const ServerLists& lists, LPCTSTR value, LPCTSTR label, BOOL makeDefault) {
  lists.values->emplace_back(value ? value : u"");
  lists.labels->emplace_back(label ? label : u"");
  const int index = static_cast<int>(lists.values->size()) - 1;
  if (makeDefault) *lists.defaultIndex = index;
  return index;
}

void AddSuffixServers(const ServerLists& lists, const std::vector<SuffixItem>& items, const CString& selected,
                      CComboBox& combo) {
  int number = 0;
  for (const SuffixItem& item : items) {
    ++number;
    lists.values->push_back(item.value);
    lists.labels->push_back(item.label);
    const int index = static_cast<int>(lists.values->size()) - 1;
    const bool chosen =
        item.marked || (!selected.IsEmpty() && item.value.CompareNoCase(selected.GetString()) == 0);
    if (combo.m_hWnd) {
      const int at = combo.AddString(item.label);
      if (at >= 0) {
        combo.SetItemData(at, static_cast<DWORD_PTR>(number));
        if (chosen) combo.SetCurSel(at);
      }
    }
    if (chosen) *lists.defaultIndex = index;
  }
}

std::vector<SuffixItem> ParseIdSuffixes(LPCTSTR list) {
  std::vector<SuffixItem> items;
  if (!list) return items;
  const std::u16string text(list);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    CString item = Cut(CString(text.substr(start, end - start).c_str()), LOGIN_LIST_ITEM_CHARS);
    start = end + 1;
    item.Trim();
    if (item.IsEmpty()) continue;
    SuffixItem s;
    if (item[0] == u'*') {
      s.marked = true;
      item = item.Mid(1);
    }
    TCHAR value[LOGIN_LIST_ITEM_CHARS + 1] = {};
    TCHAR label[LOGIN_LIST_ITEM_CHARS + 1] = {};
    StrSplitText2(item.GetString(), value, label, u':', FALSE, nullptr);
    s.value = value;
    s.label = label;
    if (s.label.IsEmpty() && item.Find(u':') < 0) s.label = s.value;
    if (s.value.IsEmpty() || s.label.IsEmpty()) continue;
    items.push_back(s);
  }
  return items;
}

int SplitIdAndPassword(LPCTSTR text, CString& id, CString& pwd) {
  id.Empty();
  pwd.Empty();
  if (!text || !*text) return 0;
  const std::u16string t(text);
  const size_t lf = t.find(u'\n');
  std::u16string first = lf == std::u16string::npos ? t : t.substr(0, lf);
  if (!first.empty() && first.back() == u'\r') first.pop_back();
  id = first.c_str();
  if (lf == std::u16string::npos) return 1;
  std::u16string second = t.substr(lf + 1);
  if (!second.empty() && second.back() == u'\r') second.pop_back();
  pwd = second.c_str();
  OPENSSL_cleanse(second.data(), second.size() * sizeof(char16_t));
  return 2;
}

std::vector<CString> SplitParamFields(LPCTSTR text) {
  std::vector<CString> fields;
  if (!text) return fields;
  std::u16string cur;
  for (const TCHAR* p = text;; ++p) {
    if (*p == 0 || *p == u'\t' || *p == u'\n') {
      if (!cur.empty() && cur.back() == u'\r') cur.pop_back();
      fields.push_back(Cut(CString(cur.c_str()), LOGIN_PARAM_FIELD_CHARS));
      OPENSSL_cleanse(cur.data(), cur.size() * sizeof(char16_t));
      cur.clear();
      if (*p == 0) break;
      continue;
    }
    cur += *p;
  }
  return fields;
}

bool ReadLoginInfoFile(LPCTSTR path, std::u16string& text) {
  text.clear();
  if (!path || !*path) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(platform::ResolveExisting(platform::NativePath(path)), ec)) return false;
  char* data = nullptr;
  BYTE mark = 0;
  const int n = GfxLoadFileData(path, &data, &mark);
  if (n <= 0 || !data) {  // empty (or unreadable): no values
    std::free(data);
    return true;
  }
  const char* begin = data;
  size_t length = static_cast<size_t>(n);
  if (length >= 3 && static_cast<unsigned char>(begin[0]) == 0xEF && static_cast<unsigned char>(begin[1]) == 0xBB &&
      static_cast<unsigned char>(begin[2]) == 0xBF) {
    begin += 3;
    length -= 3;
  }
  std::string utf8 = kv_member::ReplyBytesToUtf8(begin, length);
  text = platform::Utf8ToWide(utf8);
  OPENSSL_cleanse(utf8.data(), utf8.size());
  OPENSSL_cleanse(data, static_cast<size_t>(n));
  std::free(data);
  return true;
}

int ParseLoginInfo(LPCTSTR text, CString& id, CString& pwd, CString& secret) {
  TCHAR a[LOGIN_PASTE_VALUE_CHARS + 1] = {};
  TCHAR b[LOGIN_PASTE_VALUE_CHARS + 1] = {};
  TCHAR c[LOGIN_PASTE_VALUE_CHARS + 1] = {};
  const int n = text ? GfxParseLoginIdAndPasswordByText(text, a, b, c, LOGIN_PASTE_VALUE_CHARS) : 0;
  id = a;
  pwd = b;
  secret = c;
  OPENSSL_cleanse(b, sizeof b);
  OPENSSL_cleanse(c, sizeof c);
  return n;
}

void Wipe(CString& text) {
  if (!text.IsEmpty()) {
    const int n = text.GetLength();
    OPENSSL_cleanse(text.GetBuffer(), static_cast<size_t>(n) * sizeof(TCHAR));
    text.ReleaseBuffer(0);
  }
  text.Empty();
}

}  // namespace kv_login

BRENNIC_CAPI int GfxUpdateLoginIdSuffixes(app_run_setting_s* settings, LPCTSTR loginId) {
  if (!settings || !settings->id_suffix || !*settings->id_suffix || !loginId) return 0;
  std::u16string list(settings->id_suffix);
  if (!kv_login::UpdateIdSuffixList(list, loginId)) return 0;
  auto* copy = static_cast<TCHAR*>(std::malloc((list.size() + 1) * sizeof(TCHAR)));
  if (!copy) return 0;
  std::copy(list.begin(), list.end(), copy);
  copy[list.size()] = 0;
  std::free(settings->id_suffix);
  settings->id_suffix = copy;
  WriteProfileString(LOGIN_ID_SUFFIXES_SECTION, LOGIN_ID_SUFFIXES_KEY, list.c_str());
  return 1;
}
