// Text and file helpers of the Qt project writers.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "codegen_qt_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/uuid.h"

namespace codegen_qt {

namespace fs = std::filesystem;

// Turns UTF-16 paths and values into the forms the project writers need and puts finished text on
// disk. Texts pass through one of the escapers, then WriteUtf8 encodes them and WriteBytes stores
// them. Folder paths get their separator here: "/home/a" ends in a slash, while "C:\a", "out" and
// a path mixing both kinds get a backslash. An empty folder stays empty, so joined names remain
// relative.
u16 WithSep(std::u16string_view folder) {
  u16 out(folder);
  if (out.empty()) return out;
  if (out.back() != u'\\' && out.back() != u'/') out += out.find(u'/') != u16::npos && out.find(u'\\') == u16::npos ? u'/' : u'\\';
  return out;
}

u16 Join(std::u16string_view folder, std::u16string_view name) { return WithSep(folder) + u16(name); }

// A folder of that name does not count, and a failed stat reads as absent.
bool FileExists(std::u16string_view path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(platform::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(std::u16string_view path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(platform::NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool WriteBytes(std::u16string_view path, std::string_view bytes) {
  const std::string native = platform::NativePath(path);
  std::error_code ec;
  const fs::path p(native);
  // The error code overload keeps this from throwing; if the folders cannot be made, the write
  // below fails and reports it.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  return platform::WriteFileAtomically(native, bytes.data(), bytes.size());
}

bool WriteUtf8(std::u16string_view path, std::u16string_view text, bool bom) {
  std::string bytes = bom ? "\xEF\xBB\xBF" : "";
  bytes += platform::WideToUtf8(text);
  return WriteBytes(path, bytes);
}

u16 XmlEscape(std::u16string_view text) {
  u16 out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&apos;"; break;
      default:
        // The carriage return is dropped here too, so CR LF in a value comes out as LF.
        if (c < 0x20 && c != u'\n' && c != u'\t') break;  // not allowed in XML 1.0
        out += c;
    }
  }
  return out;
}

u16 CppEscape(std::u16string_view text) {
  u16 out;
  for (char16_t c : text) {
    switch (c) {
      case u'\\': out += u"\\\\"; break;
      case u'"': out += u"\\\""; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\t': out += u"\\t"; break;
      case u'?': out += u"\\?"; break;  // no trigraphs
      default:
        if (c < 0x20) break;
        out += c;
    }
  }
  return out;
}

u16 Lower(std::u16string_view text) {
  u16 out(text);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

// Different texts can give the same result: "a b" and "a-b" both become "a_b".
u16 Identifier(std::u16string_view text) {
  u16 out;
  for (char16_t c : text) {
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    out += ok ? c : u'_';
  }
  // Empty text becomes "_", and "2nd wnd" becomes "_2nd_wnd".
  if (out.empty() || (out[0] >= u'0' && out[0] <= u'9')) out.insert(out.begin(), u'_');
  return out;
}

u16 NewBracedUuid() {
  UUID id{};
  UuidCreate(&id);
  return platform::StrFormatT(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(id.Data1),
                              static_cast<unsigned>(id.Data2), static_cast<unsigned>(id.Data3), id.Data4[0],
                              id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                              id.Data4[7]);
}

void AddGenFile(std::vector<TCHAR*>* list, std::u16string_view path) {
  if (!list) return;
  // The extra zeroed element is the terminator. The list's owner releases each entry with free,
  // not delete.
  auto* copy = static_cast<TCHAR*>(std::calloc(path.size() + 1, sizeof(TCHAR)));
  if (!copy) return;
  std::char_traits<char16_t>::copy(copy, path.data(), path.size());
  list->push_back(copy);
}

}  // namespace codegen_qt
