// The release archive check: names, counts and forbidden entries of a ZIP
// file, read from its central directory through the zip kit.
#include "zip_check.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/zip.h"

namespace {

using Text = std::u16string;

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

Text LowerText(std::u16string_view t) {
  Text out(t);
  for (auto& c : out) c = Lower(c);
  return out;
}

// The lower-case extension of an entry name's last piece, empty when it has
// none ("dir.v1/readme" has none, "a/.profile" has "profile").
Text Extension(const Text& name) {
  const size_t slash = name.find_last_of(u"/\\");
  const size_t start = slash == Text::npos ? 0 : slash + 1;
  const size_t dot = name.rfind(u'.');
  if (dot == Text::npos || dot < start || dot + 1 >= name.size()) return Text();
  return LowerText(std::u16string_view(name).substr(dot + 1));
}

// ".ext." occurs in the (lower-case) list.
bool InList(const Text& ext, const Text& list) {
  if (ext.empty() || list.empty()) return false;
  return list.find(u"." + ext + u".") != Text::npos;
}

// Appends whole names to a caller buffer of `size` characters (with the NUL);
// once one does not fit, later ones are not written either, so the text
// never ends in a cut name.
class NameSink {
 public:
  NameSink(TCHAR* out, int size) : out_(out && size > 0 ? out : nullptr), size_(size > 0 ? size_t(size) : 0) {
    if (out_) out_[0] = 0;
  }
  void Add(const Text& name) {
    if (!out_ || full_) return;
    const size_t need = name.size() + (used_ ? 1 : 0);
    if (used_ + need + 1 > size_) {
      full_ = true;
      return;
    }
    if (used_) out_[used_++] = GFX_ZIP_CHECK_NAME_SEPARATOR;
    std::memcpy(out_ + used_, name.data(), name.size() * sizeof(TCHAR));
    used_ += name.size();
    out_[used_] = 0;
  }

 private:
  TCHAR* out_;
  size_t size_;
  size_t used_ = 0;
  bool full_ = false;
};

void Put(int* out, int value) {
  if (out) *out = value;
}

}  // namespace

BRENNIC_CAPI int GfxCheckZipFileInfo(const TCHAR* zipPath, const TCHAR* forbiddenExts, TCHAR* entryNames,
                                     int entryNamesSize, int* entryCount, int* sourceCount, int* drawingCount,
                                     TCHAR* forbiddenNames, int forbiddenNamesSize, int* forbiddenCount) {
  NameSink names(entryNames, entryNamesSize);
  NameSink forbidden(forbiddenNames, forbiddenNamesSize);
  Put(entryCount, 0);
  Put(sourceCount, 0);
  Put(drawingCount, 0);
  Put(forbiddenCount, 0);
  if (!zipPath || !*zipPath) return 0;
  try {
    platform::zip::Reader reader;
    if (!reader.OpenFile(platform::NativePath(zipPath))) return 0;
    const Text forbiddenList = forbiddenExts ? LowerText(forbiddenExts) : Text();
    static const Text kSource = GFX_ZIP_CHECK_SOURCE_EXTS;
    static const Text kDrawing = GFX_ZIP_CHECK_DRAWING_EXTS;
    int files = 0, sources = 0, drawings = 0, refused = 0;
    const int64_t count = reader.Count();
    for (int64_t i = 0; i < count; ++i) {
      platform::zip::EntryInfo info;
      if (!reader.Entry(i, &info) || info.folder) continue;
      const Text name = platform::zip::Reader::DecodeName(info);
      if (name.empty()) continue;
      ++files;
      names.Add(name);
      const Text ext = Extension(name);
      if (InList(ext, kSource)) ++sources;
      if (InList(ext, kDrawing)) ++drawings;
      if (InList(ext, forbiddenList)) {
        ++refused;
        forbidden.Add(name);
      }
    }
    Put(entryCount, files);
    Put(sourceCount, sources);
    Put(drawingCount, drawings);
    Put(forbiddenCount, refused);
    return 1;
  } catch (...) {
    // Out of memory while building the texts: report no archive rather than half a result.
    NameSink(entryNames, entryNamesSize);
    NameSink(forbiddenNames, forbiddenNamesSize);
    Put(entryCount, 0);
    Put(sourceCount, 0);
    Put(drawingCount, 0);
    Put(forbiddenCount, 0);
    return 0;
  }
}
