// The package description "1_setup_pkg_info.txt" read into setup_pkg_info_s.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "file_data.h"
#include "platform/fs/stdio.h"
#include "setup_pkg.h"
#include "setup_pkg_internal.h"
#include "str_encoding.h"

namespace setup_pkg {

std::u16string FieldText(const setup_pkg_info_s* info, size_t offset, int width) {
  std::u16string text(static_cast<size_t>(width), u'\0');
  std::memcpy(text.data(), reinterpret_cast<const BYTE*>(info) + offset, static_cast<size_t>(width) * sizeof(TCHAR));
  const size_t end = text.find(u'\0');
  text.resize(end == std::u16string::npos ? static_cast<size_t>(width - 1) : end);
  return text;
}

void SetFieldText(setup_pkg_info_s* info, size_t offset, int width, std::u16string_view value) {
  size_t n = std::min(value.size(), static_cast<size_t>(width - 1));
  // A cut never keeps the first half of a surrogate pair.
  if (n < value.size() && n > 0 && value[n - 1] >= 0xD800 && value[n - 1] <= 0xDBFF) --n;
  std::u16string field(static_cast<size_t>(width), u'\0');
  field.replace(0, n, value.substr(0, n));
  field.resize(static_cast<size_t>(width));
  std::memcpy(reinterpret_cast<BYTE*>(info) + offset, field.data(), static_cast<size_t>(width) * sizeof(TCHAR));
}

}  // namespace setup_pkg

namespace {

using setup_pkg::FieldText;
using setup_pkg::SetFieldText;

enum class Kind { Text, AutoStart, Version, VersionCode };

struct KeyField {
  const char16_t* key;
  Kind kind;
  size_t offset;
  int width;
};

#define KV_TEXT_FIELD(key, field) \
  { u##key, Kind::Text, offsetof(setup_pkg_info_s, field), static_cast<int>(sizeof(setup_pkg_info_s::field) / 2) }

const KeyField kKeys[] = {
    {u"APP_AUTO_START", Kind::AutoStart, offsetof(setup_pkg_info_s, auto_start), 0},
    {u"SETUP_APP_VERSION", Kind::Version, offsetof(setup_pkg_info_s, app_version), 20},
    {u"SETUP_APP_VERSION_CODE", Kind::VersionCode, offsetof(setup_pkg_info_s, version_code), 0},
    {u"SETUP_APP_VERSION_NUM", Kind::VersionCode, offsetof(setup_pkg_info_s, version_code), 0},
    KV_TEXT_FIELD("COMPANY_ID", company_id),
    KV_TEXT_FIELD("COMPANY_NAME", company_name),
    KV_TEXT_FIELD("COMPANY_URL", company_url),
    KV_TEXT_FIELD("INSTALL_DIR", install_dir),
    KV_TEXT_FIELD("SETUP_EXE", setup_exe),
    KV_TEXT_FIELD("SETUP_APP_TITLE", app_title),
    KV_TEXT_FIELD("SETUP_PKG_FILE_NAME", pkg_file_name),
    KV_TEXT_FIELD("SETUP_APP_PKG", app_pkg),
    KV_TEXT_FIELD("PRE_INSTALL_PKGS", pre_install_pkgs),
    KV_TEXT_FIELD("ZIP_FILE_PATH", zip_file_path),
    KV_TEXT_FIELD("SETUP_APP_DISTRIBUTOR", distributor),
    KV_TEXT_FIELD("EULA_FILE", eula_file),
    KV_TEXT_FIELD("SIGN_PWD", sign_pwd),
    KV_TEXT_FIELD("SIGN_PFX", sign_pfx),
};
#undef KV_TEXT_FIELD

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The leading decimal number (an optional sign, then digits), held at the
// int range; 0 when there is none.
int LeadingNumber(std::u16string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
  long long v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    v = v * 10 + (s[i] - u'0');
    if (v > INT_MAX) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return v > INT_MAX ? INT_MIN : static_cast<int>(-v);
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// The file's text: behind the mark UTF-8; else UTF-8 when the whole text is
// well-formed UTF-8; else the ANSI code page. It ends at its first NUL byte.
std::u16string DecodeText(const char* data, int length) {
  size_t n = length > 0 ? strnlen(data, static_cast<size_t>(length)) : 0;
  std::string bytes(data, n);
  bool utf8 = false;
  if (bytes.size() > 3 && StrIsUTF8Mark(bytes.data())) {
    bytes.erase(0, 3);
    utf8 = true;
  } else {
    utf8 = StrIsUTF8TextDetected(bytes.c_str()) != 0;
  }
  if (bytes.empty()) return std::u16string();
  int outLen = 0;
  TCHAR* wide = utf8 ? StrUTF8toWideChar(bytes.c_str(), static_cast<int>(bytes.size()), TRUE, &outLen)
                     : StrANSItoWideChar(bytes.c_str(), &outLen, static_cast<int>(bytes.size()));
  std::u16string text;
  if (wide) {
    text.assign(wide, static_cast<size_t>(outLen > 0 ? outLen : 0));
    std::free(wide);
  }
  return text;
}

void ApplyLine(setup_pkg_info_s* info, std::u16string_view key, std::u16string_view value, int* changed) {
  for (const KeyField& k : kKeys) {
    if (!EqualNoCase(key, k.key)) continue;
    BYTE* base = reinterpret_cast<BYTE*>(info);
    switch (k.kind) {
      case Kind::AutoStart:
        base[k.offset] = (EqualNoCase(value, u"1") || EqualNoCase(value, u"ON") || EqualNoCase(value, u"TRUE")) ? 1 : 0;
        break;
      case Kind::Version: {
        const std::u16string before = FieldText(info, k.offset, k.width);
        SetFieldText(info, k.offset, k.width, value);
        if (FieldText(info, k.offset, k.width) != before && changed) *changed = 1;
        break;
      }
      case Kind::VersionCode: {
        const int number = LeadingNumber(value);
        int32_t stored;
        std::memcpy(&stored, base + k.offset, sizeof stored);
        if (number > 0 && number != stored) {
          std::memcpy(base + k.offset, &number, sizeof number);
          if (changed) *changed = 1;
        }
        break;
      }
      case Kind::Text:
        SetFieldText(info, k.offset, k.width, value);
        break;
    }
    return;
  }
}

}  // namespace

int GfxParseSetupPkgInfo(const char* data, int length, setup_pkg_info_s* info, int* changed) {
  if (changed) *changed = 0;
  if (!info || (!data && length > 0)) return 0;
  const std::u16string text = data ? DecodeText(data, length) : std::u16string();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\r', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line(text.data() + start, end - start);
    if (line.size() > 998) line = line.substr(0, 998);
    line = Trim(line);
    start = end + 1;
    if (line.empty()) continue;
    const size_t eq = line.find(u'=');
    const std::u16string_view key = Trim(line.substr(0, eq));
    const std::u16string_view value = eq == std::u16string_view::npos ? std::u16string_view() : Trim(line.substr(eq + 1));
    if (key.empty() || key.front() == u'#') continue;
    ApplyLine(info, key, value, changed);
  }
  return 1;
}

int GfxLoadSetupPkgInfoFromFile(const TCHAR* path, setup_pkg_info_s* info, int* changed) {
  if (changed) *changed = 0;
  if (!path || !*path || !info) return 0;
  char* data = nullptr;
  BYTE mark = 0;
  const int length = GfxLoadFileData(path, &data, &mark);
  int result = 0;
  if (data) {
    result = GfxParseSetupPkgInfo(data, length, info, changed);
    std::free(data);
  } else if (FILE* f = tfopen(path, u"rb")) {
    // An empty file is read; it sets nothing.
    std::fclose(f);
    result = 1;
  }
  return result;
}
