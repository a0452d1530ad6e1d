// Kinds of files by extension and by signature.
#include "file_kinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/base/tchar.h"
#include "platform/fs/path.h"

namespace {

using View = std::u16string_view;

// The longest text PutOut writes, without its terminator; an output buffer therefore needs room
// for MAX_PATH characters.
constexpr size_t kMaxOut = MAX_PATH - 1;

// Every extension in these lists has a dot on both sides. InList depends on that to match whole
// extensions only, so a new entry has to keep the closing dot.
constexpr View kMovieList = u".mov.mp4.mpg.mpeg.avi.wmv.asf.";
// Differs from kMusicList by m4a: the category function calls such a file music, but
// GfxIsMusicFileExt returns 0 for it.
constexpr View kMusicCategoryList = u".mp3.ogg.wav.amr.ma3.m4a.";
constexpr View kMusicList = u".mp3.ogg.wav.amr.ma3.";
constexpr View kImageList = u".jpg.jpeg.bmp.gif.png.tif.tiff.pcx.";
constexpr View kArchiveList = u".gz.z.7z.zip.arj.lzo.tar.";
constexpr View kDocumentList = u".doc.docx.hwp.";
constexpr View kSpreadsheetList = u".xls.xlsx.";
constexpr View kTextList = u".txt.csv.";
constexpr View kDataList = u".dat.";

// ".ext." (or "ext." when it starts with '.') occurs in the list.
bool InList(const TCHAR* ext, View list) {
  if (!ext || !*ext) return false;
  std::u16string key;
  // Both "mp4" and ".mp4" give the key ".mp4.", while "mp" gives ".mp." and is not found. The
  // search is case-sensitive and the lists are lower case, so callers lower the extension first if
  // "JPG" is to count.
  if (*ext != u'.') key.push_back(u'.');
  key += ext;
  key.push_back(u'.');
  return list.find(key) != View::npos;
}

bool EqualNoCase(View a, View b) {
  // Equal lengths are settled first, so one index is valid for both texts in the loop.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (totlower(a[i]) != totlower(b[i])) return false;
  return true;
}

bool StartsNoCase(View text, View prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

void PutOut(TCHAR* out, View text) {
  if (!out) return;
  // Longer texts are cut to fit instead of being refused, and the terminator is written in either
  // case.
  const size_t n = text.size() < kMaxOut ? text.size() : kMaxOut;
  for (size_t i = 0; i < n; ++i) out[i] = text[i];
  out[n] = 0;
}

// The text from the last '.' (with it), or an empty view.
View FromLastDot(const TCHAR* path) {
  if (!path) return {};
  View p(path);
  const size_t dot = p.rfind(u'.');
  return dot == View::npos ? View() : p.substr(dot);
}

}  // namespace

int GfxGetFileCategoryByFileExt(const TCHAR* ext) {
  // A missing extension and an unknown one are told apart: NONE here, OTHER after the table.
  if (!ext || !*ext) return GFX_FILE_CATEGORY_NONE;
  struct Kind {
    View list;
    int category;
  };
  // No extension stands in two of these lists, so the order of the rows does not affect the
  // result.
  static constexpr Kind kKinds[] = {
      {kMovieList, GFX_FILE_CATEGORY_MOVIE},     {kMusicCategoryList, GFX_FILE_CATEGORY_MUSIC},
      {kImageList, GFX_FILE_CATEGORY_IMAGE},     {kArchiveList, GFX_FILE_CATEGORY_ARCHIVE},
      {kDocumentList, GFX_FILE_CATEGORY_DOCUMENT}, {kSpreadsheetList, GFX_FILE_CATEGORY_SPREADSHEET},
      {kTextList, GFX_FILE_CATEGORY_TEXT},       {kDataList, GFX_FILE_CATEGORY_DATA},
  };
  for (const Kind& k : kKinds)
    if (InList(ext, k.list)) return k.category;
  return GFX_FILE_CATEGORY_OTHER;
}

int GfxIsImageFileExt(const TCHAR* ext) { return InList(ext, kImageList) ? 1 : 0; }
int GfxIsMovieFileExt(const TCHAR* ext) { return InList(ext, kMovieList) ? 1 : 0; }
int GfxIsMusicFileExt(const TCHAR* ext) { return InList(ext, kMusicList) ? 1 : 0; }
int GfxIsZipFileExt(const TCHAR* ext) { return InList(ext, kArchiveList) ? 1 : 0; }

int GfxGetAssociatedFileExtAndType(const TCHAR* ext, TCHAR* out) {
  const View e = ext ? View(ext) : View();
  if (e.empty()) {
    PutOut(out, e);
    return 0;
  }
  // Compares whole names without case and without a dot. An input of ".mp4" therefore matches
  // nothing, is copied out as it is and gives 1.
  auto any = [&](std::initializer_list<View> names) {
    for (View n : names)
      if (EqualNoCase(e, n)) return true;
    return false;
  };
  // From here on `out` receives the associated extension, which can differ from the input: "x265"
  // gives "mp4" and 4, "wma" gives "mp3" and 3, "bmp" gives "png" and 2.
  if (any({u"mp4", u"x264", u"x265", u"mov"})) {
    PutOut(out, u"mp4");
    return 4;
  }
  if (any({u"mp3", u"m3a", u"m4a", u"wma", u"amr", u"3gp"})) {
    PutOut(out, u"mp3");
    return 3;
  }
  if (EqualNoCase(e, u"bmp")) {
    PutOut(out, u"png");
    return 2;
  }
  // The remaining extensions are associated with themselves, so only the type is still to be
  // found.
  PutOut(out, e);
  if (any({u"jpg", u"jpeg", u"png"})) return 2;
  if (EqualNoCase(e, u"zip")) return 6;
  if (EqualNoCase(e, u"pdf")) return 7;
  return 1;
}

int GfxGetCxImageTypeByExt(const TCHAR* ext) {
  if (!ext) return CXIMAGE_FORMAT_UNKNOWN;
  View e(ext);
  // One leading dot is dropped, so ".png" and "png" are the same to the table.
  if (!e.empty() && e[0] == u'.') e.remove_prefix(1);
  struct Prefix {
    View text;
    int code;
  };
  // Entries match as prefixes: "tif" also covers "tiff" and "jfi" covers "jfif". "jpeg" needs its
  // own row because "jpg" is not a prefix of it.
  static constexpr Prefix kPrefixes[] = {
      {u"bmp", CXIMAGE_FORMAT_BMP}, {u"jpg", CXIMAGE_FORMAT_JPG}, {u"jpeg", CXIMAGE_FORMAT_JPG},
      {u"jfi", CXIMAGE_FORMAT_JPG}, {u"gif", CXIMAGE_FORMAT_GIF}, {u"png", CXIMAGE_FORMAT_PNG},
      {u"ico", CXIMAGE_FORMAT_ICO}, {u"cur", CXIMAGE_FORMAT_ICO}, {u"raw", CXIMAGE_FORMAT_RAW},
      {u"tif", CXIMAGE_FORMAT_TIF}, {u"wmf", CXIMAGE_FORMAT_WMF}, {u"emf", CXIMAGE_FORMAT_WMF},
      {u"psd", CXIMAGE_FORMAT_PSD}, {u"dcm", CXIMAGE_FORMAT_DCM},
  };
  for (const Prefix& p : kPrefixes)
    if (StartsNoCase(e, p.text)) return p.code;
  return CXIMAGE_FORMAT_UNKNOWN;
}

int GfxGetCxImageTypeByName(const TCHAR* path) {
  const View ext = FromLastDot(path);
  if (ext.empty()) return CXIMAGE_FORMAT_UNKNOWN;
  const std::u16string e(ext);
  return GfxGetCxImageTypeByExt(e.c_str());
}

// Reads up to h[3], so the caller must supply four bytes; both callers below make sure of that.
int GfxGetCxImageTypeFromHeader(const BYTE* h) {
  if (!h) return CXIMAGE_FORMAT_UNKNOWN;
  // Once "GI" is seen the answer is settled here, and the later signatures are not tried.
  if (h[0] == 'G' && h[1] == 'I') return h[2] == 'F' ? CXIMAGE_FORMAT_GIF : CXIMAGE_FORMAT_UNKNOWN;
  if (h[0] == 0xFF && h[1] == 0xD8) return CXIMAGE_FORMAT_JPG;
  // The first byte of the PNG signature is not compared; the letters in bytes 1 to 3 decide.
  if (h[1] == 'P' && h[2] == 'N' && h[3] == 'G') return CXIMAGE_FORMAT_PNG;
  if (h[0] == 'B' && h[1] == 'M') return CXIMAGE_FORMAT_BMP;
  return CXIMAGE_FORMAT_UNKNOWN;
}

int GfxGetCxImageTypeFromBinaryData(const void* data, int length) {
  if (!data || length < 4) return CXIMAGE_FORMAT_UNKNOWN;
  return GfxGetCxImageTypeFromHeader(static_cast<const BYTE*>(data));
}

int GfxGetCxImageType(const TCHAR* path) {
  if (!path || !*path) return CXIMAGE_FORMAT_UNKNOWN;
  // Non-blocking, so that a FIFO or a device never holds the caller.
  const int fd = open(platform::ResolveExisting(platform::NativePath(path)).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return CXIMAGE_FORMAT_UNKNOWN;
  struct stat st{};
  BYTE header[4] = {};
  size_t got = 0;
  // Only regular files are read; a folder or device can be opened but leaves `got` at 0 and ends
  // as unknown.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // read may deliver fewer bytes than asked for or be interrupted by a signal, so it is repeated
    // until four bytes are there, the file ends or an error occurs. A file of three bytes stops
    // with got at 3 and is unknown.
    while (got < sizeof header) {
      const ssize_t n = read(fd, header + got, sizeof header - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
  }
  close(fd);
  return got == sizeof header ? GfxGetCxImageTypeFromHeader(header) : CXIMAGE_FORMAT_UNKNOWN;
}

int GfxGetSoundTypeByName(const TCHAR* path) {
  const View ext = FromLastDot(path);
  // Prefix tests again, so ".wave" counts as ".wav". A null path gives an empty text and falls
  // through to 0.
  if (StartsNoCase(ext, u".wav")) return 1;
  if (StartsNoCase(ext, u".mp3")) return 2;
  return 0;
}

int GfxIsLinkedFileTypes(const TCHAR* path1, const TCHAR* path2, const TCHAR* extList) {
  if (!path1 || !path2) return 0;
  const View a(path1), b(path2);
  const size_t dotA = a.rfind(u'.'), dotB = b.rfind(u'.');
  const size_t lenA = dotA == View::npos ? 0 : dotA;
  const size_t lenB = dotB == View::npos ? 0 : dotB;
  // The parts before the last dot must be equally long to be equal, so "C:\a.jpg" and "C:\a.txt"
  // (4 and 4) go on and "C:\ab.txt" (5) does not.
  if (lenA != lenB) return 0;
  if (extList) {
    // Only the extension of path1 is looked up, as a case-sensitive substring. A path1 without a
    // dot gives an empty text, which every list contains.
    const View ext = dotA == View::npos ? View() : a.substr(dotA);
    if (View(extList).find(ext) == View::npos) return 0;
  }
  // A length of 0 means no dot, or a dot in first place; the names are then compared whole.
  if (lenA == 0) return EqualNoCase(a, b) ? 1 : 0;
  return EqualNoCase(a.substr(0, lenA), b.substr(0, lenB)) ? 1 : 0;
}
