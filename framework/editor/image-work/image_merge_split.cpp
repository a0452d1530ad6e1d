// Sets of pictures merged, measured and animated; single pictures cut into
// tiles or icons; batch conversions; the layout's background sheets cut to a
// control. Nothing here touches a window (see ui_image_merge_split.h).
#include "ui_image_merge_split.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "str_keyword.h"
#include "ui_image_cuts_internal.h"

namespace {

using u16 = std::u16string;
// A colour built with RGB() has a zero top byte, so this value cannot collide with a real one:
// white is 0x00FFFFFF.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

// Changes ASCII letters only and ignores the locale, so names compare alike on every machine;
// accented and non-Latin letters pass through unchanged.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }
u16 Lowered(u16 s) {
  for (auto& c : s) c = Lower(c);
  return s;
}
u16 Uppered(u16 s) {
  for (auto& c : s) c = Upper(c);
  return s;
}

// Folder (without the separator), file name and title of a path.
struct PathParts {
  u16 folder, name, title, ext;
};
// Splits at the last separator of either kind, then at the last dot of the name: "a\b.tar.gz"
// gives folder "a", name "b.tar.gz", title "b.tar" and ext "gz". The dot is searched in the name
// alone, so a dot in a folder name does no harm.
PathParts PartsOf(const u16& path) {
  PathParts p;
  const size_t sep = path.find_last_of(u"\\/");
  p.folder = sep == u16::npos ? u16() : path.substr(0, sep);
  p.name = sep == u16::npos ? path : path.substr(sep + 1);
  const size_t dot = p.name.rfind(u'.');
  p.title = dot == u16::npos ? p.name : p.name.substr(0, dot);
  p.ext = dot == u16::npos ? u16() : p.name.substr(dot + 1);
  return p;
}

// The regular-file test matters because a directory usually has its execute bit set and would pass
// access() alone.
bool Executable(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A canvas of w x h at `bpp`; `transparent` gives it a fully transparent
// alpha channel; `fill` (unless none) then paints it opaquely.
bool MakeCanvas(CxImage& canvas, long w, long h, int bpp, DWORD format, bool transparent, COLORREF fill) {
  // Refuses an empty canvas, which is what a set without any readable picture leads to when the
  // size comes from the measured totals.
  if (w < 1 || h < 1) return false;
  if (!canvas.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, format)) return false;
  // Any depth other than 24 is treated as 32, so an 8-bit first picture still gets a 32-bit
  // canvas.
  canvas.SetBpp(static_cast<WORD>(bpp == 24 ? 24 : 32));
  if (transparent) canvas.AlphaClear();
  else canvas.AlphaSet(255);
  // Runs after the alpha channel is set up, since each pixel is written with alpha 255: a fill
  // colour therefore overrides the transparency asked for. RGBQUAD lists blue first, hence the
  // order of the three channels.
  if (fill != kNoColour) {
    const RGBQUAD c{GetBValue(fill), GetGValue(fill), GetRValue(fill), 255};
    for (long y = 0; y < h; ++y)
      for (long x = 0; x < w; ++x) canvas.SetPixelColor(x, y, c);
  }
  return true;
}

// CR LF lines of the toolbar script, as the resource compiler reads them.
void AddLine(std::string& script, const u16& line) {
  // Adds no line end of its own; the caller's text must carry its CR LF.
  script += platform::WideToAnsi(line);
}

}  // namespace

// ---- sets of files -------------------------------------------------------------------------------

image_set_info_s GfxMeasureImageFiles(const std::vector<u16>& files) {
  image_set_info_s info;
  // Counts the files given, not those that load, so count minus loaded is the number of unreadable
  // ones.
  info.count = static_cast<int>(files.size());
  for (const u16& f : files) {
    CxImage img;
    if (!img.Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) continue;
    const long w = static_cast<long>(img.GetWidth()), h = static_cast<long>(img.GetHeight());
    info.maxWidth = std::max(info.maxWidth, w);
    info.maxHeight = std::max(info.maxHeight, h);
    info.sumWidth += w;
    info.sumHeight += h;
    // Alpha and depth come from the first picture that loads, not simply the first file. A picture
    // with alpha is reported as 32 bits whatever its own depth.
    if (!info.loaded) {
      info.firstAlpha = img.AlphaIsValid();
      info.bpp = info.firstAlpha ? 32 : img.GetBpp();
    }
    ++info.loaded;
  }
  return info;
}

// Derives every name from the first file. "art\Tools\save_big.png" gives folderName "Tools",
// prefix "save", identifier "IDC_TOOLS_SAVE", output "art\Tools\save_big_merged_files.png" and
// script "art\Tools\tools_ui_res.inl".
image_merge_names_s GfxMergeNamesOf(const u16& firstFile, int imageFormat) {
  image_merge_names_s n;
  const PathParts p = PartsOf(firstFile);
  n.folder = p.folder;
  n.folderName = PartsOf(p.folder).name;
  n.title = p.title;
  // An underscore wins over a dash even when the dash comes first: "a-b_c" gives the prefix "a-b",
  // while "a-b" gives "a".
  size_t cut = p.title.find(u'_');
  if (cut == u16::npos) cut = p.title.find(u'-');
  n.prefix = cut == u16::npos ? p.title : p.title.substr(0, cut);
  // Without a requested format the first file decides: BMP and JPG lead to a 24-bit BMP,
  // everything else to a 32-bit PNG.
  if (imageFormat < 1) {
    const DWORD type = CxImage::TypeFromName(firstFile.c_str());
    if (type == CXIMAGE_FORMAT_BMP || type == CXIMAGE_FORMAT_JPG) {
      n.format = CXIMAGE_FORMAT_BMP;
      n.ext = u"bmp";
      n.bpp = 24;
    } else {
      n.format = CXIMAGE_FORMAT_PNG;
      n.ext = u"png";
      n.bpp = 32;
    }
  } else {
    n.format = static_cast<DWORD>(imageFormat);
    n.ext = CxImage::GetExtFromType(n.format);
    // A format without a known extension falls back to PNG. This has to happen before the depth is
    // chosen, because the depth depends on the final format.
    if (n.ext.empty()) {
      n.format = CXIMAGE_FORMAT_PNG;
      n.ext = u"png";
    }
    n.bpp = n.format == CXIMAGE_FORMAT_BMP || n.format == CXIMAGE_FORMAT_JPG ? 24 : 32;
  }
  n.identifier = Uppered(u"IDC_" + n.folderName + u"_" + n.prefix);
  n.mergeName = n.title + u"_merged_files." + n.ext;
  n.output = n.folder + u"\\" + n.mergeName;
  n.scriptPath = n.folder + u"\\" + Lowered(n.folderName) + u"_ui_res.inl";
  return n;
}

// The sort is stable, so names that differ only in case keep the order they came in. Digits
// compare as characters: "a10" comes before "a2".
void GfxSortFileNamesNoCase(std::vector<u16>& files) {
  std::stable_sort(files.begin(), files.end(), [](const u16& a, const u16& b) { return Lowered(a) < Lowered(b); });
}

// Turns a file name into a lookup key: "toolbar_01-save_as.png" loses its prefix, then the leading
// "01-", and "save_as" becomes "save.as". An empty result means that the picture gets no button.
u16 GfxToolbarButtonIdOf(const u16& file, const u16& folderName) {
  u16 title = PartsOf(file).title;
  // Matches the prefix without regard to case. A name that starts with "toolbar" but has no
  // underscore, such as the toolbar sheet "Toolbar.bmp", yields no id.
  if (Lowered(title).rfind(u"toolbar", 0) == 0) {
    const size_t under = title.find(u'_');
    if (under == u16::npos) return u16();
    title = title.substr(under + 1);
  }
  // Skips ordering numbers and signs up to the first ASCII letter; a title without such a letter
  // leaves the key empty.
  size_t first = 0;
  while (first < title.size() && !((title[first] >= u'a' && title[first] <= u'z') ||
                                   (title[first] >= u'A' && title[first] <= u'Z')))
    ++first;
  u16 key = title.substr(first);
  for (auto& c : key)
    if (c == u'-' || c == u'_' || c == u',' || c == u' ' || c == u'\t') c = u'.';
  key = Lowered(key);
  if (key.empty()) return u16();
  // The lookup writes at most 203 characters (str_keyword.h).
  TCHAR name[512] = {}, second[512] = {};
  int found = 0;
  if (!StrGetKeywordEnumByText(key.c_str(), folderName.c_str(), name, second, 0, &found)) return u16();
  return u16(name);
}

// Draws the files in the given order onto one canvas. With slotMode 2 the canvas is sized
// beforehand from the measured set; otherwise it is made when the first picture loads, with equal
// slots of that picture's size. A canvas that cannot be made ends the run before anything is
// written.
image_merge_result_s GfxMergeImageFilesToOne(const std::vector<u16>& files, const image_merge_names_s& names,
                                             const image_set_info_s& set, bool vertical, COLORREF fill, int slotMode,
                                             bool writeScript) {
  image_merge_result_s r;
  CxImage canvas;
  std::string script;
  const long count = static_cast<long>(files.size());
  // Must run once, right after the canvas is made: it opens the BEGIN block that the buttons go
  // into and that END closes below.
  auto head = [&]() {
    if (!writeScript) return;
    AddLine(script, platform::StrFormatT(u"//#define %s\t\t\t3001\r\n%s PNG \"res\\%s\"\r\n%s TOOLBAR 32, 32\r\nBEGIN\r\n",
                                         names.identifier, names.identifier, names.mergeName, names.identifier));
  };
  if (slotMode == 2) {
    // Sized by the pictures themselves; the first picture's depth in the output format.
    const long w = vertical ? set.maxWidth : set.sumWidth, h = vertical ? set.sumHeight : set.maxHeight;
    // A set in which nothing loaded has no depth, so 32 stands in for it; a 32-bit canvas starts
    // out transparent.
    const int bpp = set.bpp ? set.bpp : 32;
    if (!MakeCanvas(canvas, w, h, bpp, names.format, bpp == 32 || set.firstAlpha, fill)) return r;
    // The script gets its head with this canvas too, so it is always complete.
    head();
  }
  long firstW = 0, firstH = 0, offset = 0;
  for (const u16& f : files) {
    CxImage img;
    if (!img.Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) {
      ++r.failed;
      continue;
    }
    const long w = static_cast<long>(img.GetWidth()), h = static_cast<long>(img.GetHeight());
    // Reached only with equal slots, at the first picture that loads. The canvas has room for all
    // files, failed ones included: five files, the first 32 x 32, give 160 x 32 when laid out
    // horizontally.
    if (!canvas.IsValid()) {
      firstW = w;
      firstH = h;
      if (!MakeCanvas(canvas, vertical ? w : w * count, vertical ? h * count : h, names.bpp, names.format, true, fill))
        return r;
      head();
    } else if (!firstW) {
      firstW = w;
      firstH = h;
    }
    // The slot number counts pictures drawn, not files read, so a file that fails leaves no gap in
    // the middle: if the third of five fails, the fourth takes slot 2 and the last slot stays
    // bare.
    const long index = r.processed;
    long x = 0, y = 0;
    if (vertical) {
      y = slotMode == 2 ? offset : firstH * index;
      offset += h;
    } else {
      // Sized by the pictures, each follows the one before; in equal slots, the slot's place.
      x = slotMode == 2 ? offset : firstW * index;
      offset += w;
    }
    canvas.Mix2(img, OpBlendAlpha, x, y);
    // Buttons are listed for horizontal strips only; a vertical merge with writeScript set gets a
    // script with an empty BEGIN and END block.
    if (writeScript && !vertical) {
      const u16 id = GfxToolbarButtonIdOf(f, names.folderName);
      if (!id.empty()) {
        // Groups by picture index, with a separator before the pictures at index 5, 10 and so on.
        // It is added only together with a button, so a picture without an id at index 5 brings no
        // separator either.
        if (index > 0 && index % 5 == 0) script += "\tSEPARATOR\r\n";
        AddLine(script, u"\tBUTTON " + id + u"\r\n");
      }
    }
    ++r.processed;
  }
  // A script that is not empty has had its head written, so END always closes an open block.
  if (writeScript && !script.empty()) {
    script += "END\r\n";
    r.scriptWritten = platform::WriteFileAtomically(platform::NativePath(names.scriptPath), script.data(),
                                                    script.size());
  }
  // Requires at least one picture drawn, so that a canvas prepared in advance is not saved bare
  // when every file failed.
  if (r.processed && canvas.IsValid())
    r.saved = canvas.Save(names.output.c_str(), names.format, static_cast<WORD>(names.bpp));
  return r;
}

// The frame size is taken from the first picture that loads; later ones add to the totals without
// being compared with it. One picture of 100 x 50 adds 15000 to bytes24 and 20000 to bytes32.
image_frames_result_s GfxCheckImageFilesSize(const std::vector<u16>& files) {
  image_frames_result_s r;
  for (const u16& f : files) {
    CxImage img;
    if (!img.Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) {
      ++r.failed;
      continue;
    }
    // Held as double so that the products and their running sums do not overflow an int on large
    // sets.
    const double w = img.GetWidth(), h = img.GetHeight();
    if (!r.processed) {
      r.width = static_cast<int>(w);
      r.height = static_cast<int>(h);
    }
    ++r.processed;
    struct stat st {};
    // A failed stat leaves the file's length out of the total, but the picture still counts as
    // processed.
    if (stat(platform::NativePath(f).c_str(), &st) == 0) r.totalLength += static_cast<double>(st.st_size);
    r.bytes24 += w * h * 3;
    r.bytes32 += w * h * 4;
  }
  return r;
}

// ---- ImageMagick ---------------------------------------------------------------------------------

std::string GfxImageMagickProgram(std::string* checked) {
  // The program shipped beside the application is tried first. The environment variable replaces
  // the system path as the second candidate, so when it is set "/usr/bin/convert" is not tried at
  // all.
  std::string own = platform::ProgramFolder();
  if (!own.empty() && own.back() != '/') own += '/';
  own += "imagick/magick";
  std::vector<std::string> candidates{own};
  if (const char* named = std::getenv("KORVATH_IMAGEMAGICK")) candidates.emplace_back(named);
  else candidates.emplace_back("/usr/bin/convert");
  for (const std::string& c : candidates) {
    // Set before the test, so after a failure it names the last path tried and after a success the
    // path returned.
    if (checked) *checked = c;
    if (Executable(c)) return c;
  }
  return std::string();
}

// The delay stands before the inputs because ImageMagick applies it to the images read after it;
// the output comes last. args is emptied first and filled only on success, so a caller cannot pick
// up an older command line.
bool GfxMakeMagickGifArgs(const std::string& program, int delay, const std::vector<u16>& inputs, const u16& output,
                          size_t maxBytes, std::vector<std::string>* args) {
  if (!args) return false;
  args->clear();
  std::vector<std::string> v{program, "-delay", std::to_string(delay)};
  for (const u16& in : inputs) v.push_back(platform::NativePath(in));
  v.push_back(platform::NativePath(output));
  size_t total = 0;
  // The extra byte is the terminating zero of each argument: "magick" and "-delay" count 7 each.
  // The total does not cover the pointer array or the environment.
  for (const std::string& a : v) total += a.size() + 1;
  if (total > maxBytes) return false;
  *args = std::move(v);
  return true;
}

// ---- tiles and icons -----------------------------------------------------------------------------

bool GfxCalcSplitGrid(long width, long height, int splitKind, const TCHAR* gridText, image_tile_grid_s* grid) {
  if (!grid) return false;
  image_tile_grid_s g;
  // A horizontal strip of square tiles: 320 x 32 gives 10 columns of 32. With 100 x 30 there are 3
  // columns; the width per column would be 33, but the height limits the tile to 30, so the last
  // 10 pixels on the right belong to no tile.
  if (splitKind == 1) {
    g.columns = height > 0 ? static_cast<int>(width / height) : 0;
    g.rows = 1;
    const int tw = g.columns > 0 ? static_cast<int>(width / g.columns) : 0;
    g.tileWidth = g.tileHeight = static_cast<int>(std::min<long>(height, tw));
  } else if (splitKind == 2) {
    g.rows = width > 0 ? static_cast<int>(height / width) : 0;
    g.columns = 1;
    const int th = g.rows > 0 ? static_cast<int>(height / g.rows) : 0;
    g.tileWidth = g.tileHeight = static_cast<int>(std::min<long>(width, th));
  } else {
    // "<rows> x <columns>"
    const u16 text = gridText ? u16(gridText) : u16();
    // Rows come first: "3x4" on a 400 x 300 picture gives 3 rows and 4 columns of 100 x 100. atoi
    // skips leading blanks and stops at trailing ones, so "3 x 4" reads the same, and text without
    // a number gives 0, which is refused below.
    const size_t x = text.find_first_of(u"xX");
    const std::string a = platform::WideToUtf8(text.substr(0, x == u16::npos ? text.size() : x));
    const std::string b = x == u16::npos ? std::string() : platform::WideToUtf8(text.substr(x + 1));
    g.rows = std::atoi(a.c_str());
    g.columns = std::atoi(b.c_str());
    g.tileWidth = g.columns > 0 ? static_cast<int>(width / g.columns) : 0;
    g.tileHeight = g.rows > 0 ? static_cast<int>(height / g.rows) : 0;
  }
  *grid = g;
  // The grid has already been handed over at this point, so a caller sees the computed numbers
  // even when the result is false.
  return !(g.rows < 1 || g.columns < 1 || (g.tileWidth < 1 && g.tileHeight < 1));
}

// Works on a copy, so the caller's picture stays as it is. The folder is joined directly to the
// title and must end in its separator. Returns the number of tiles saved, which can be less than
// rows times columns.
int GfxSplitImageToTiles(const CxImage& image, const u16& folder, const u16& title, const u16& ext, DWORD format,
                         const image_tile_grid_s& grid) {
  if (!image.IsValid()) return 0;
  CxImage source(image);
  int saved = 0, n = 0;
  for (int row = 0; row < grid.rows; ++row)
    for (int col = 0; col < grid.columns; ++col) {
      // Counts before the crop, so a tile that fails leaves a gap in the numbers instead of
      // shifting the later ones: with three columns, the first tile of the second row is always
      // "_04".
      ++n;
      const long left = static_cast<long>(col) * grid.tileWidth, top = static_cast<long>(row) * grid.tileHeight;
      CxImage tile;
      if (!source.Crop(left, top, left + grid.tileWidth, top + grid.tileHeight, &tile)) continue;
      const u16 path = platform::StrFormatT(u"%s%s_%02d.%s", folder, title, n, ext);
      if (tile.Save(path.c_str(), format, format == CXIMAGE_FORMAT_ICO ? 32 : 0)) ++saved;
    }
  return saved;
}

// Each side is rounded up by itself to the next step, so the icon need not be square: 100 x 20
// gives 128 x 24. Sides from 257 to 1023 all give 512.
bool GfxIconSizeOf(long width, long height, SIZE* icon) {
  if (!icon || width < 1 || height < 1 || width > 1023 || height > 1023) return false;
  auto step = [](long v, std::initializer_list<long> steps) {
    for (long s : steps)
      if (v <= s) return s;
    return 512L;
  };
  icon->cx = step(width, {24, 32, 64, 128, 256});
  icon->cy = step(height, {24, 32, 48, 64, 128, 256});
  return true;
}

// A picture of exactly the icon's size is saved directly; any other is placed unscaled in the
// middle of a transparent canvas.
bool GfxSaveImageAsIcon(const CxImage& image, SIZE icon, const u16& path) {
  if (!image.IsValid()) return false;
  const long w = static_cast<long>(image.GetWidth()), h = static_cast<long>(image.GetHeight());
  if (w == icon.cx && h == icon.cy) return image.Save(path.c_str(), CXIMAGE_FORMAT_ICO, 32);
  CxImage canvas;
  if (!canvas.Create(static_cast<DWORD>(icon.cx), static_cast<DWORD>(icon.cy), 32, CXIMAGE_FORMAT_ICO)) return false;
  canvas.AlphaClear();
  // The clamp covers pictures larger than the icon: 600 pixels in 512 would start at -44, and
  // start at 0 instead.
  const long x = std::max<long>((icon.cx - w) / 2, 0), y = std::max<long>((icon.cy - h) / 2, 0);
  canvas.Mix2(image, OpBlendAlpha, x, y);
  return canvas.Save(path.c_str(), CXIMAGE_FORMAT_ICO, 32);
}

// ---- batch conversion ----------------------------------------------------------------------------

image_convert_result_s GfxConvertImageFiles(const std::vector<u16>& files, int target, int frameDelay) {
  image_convert_result_s r;
  // An unsupported target leaves the extension empty, which makes the loop below count every file
  // as skipped.
  const u16 ext = target == CXIMAGE_FORMAT_BMP   ? u"bmp"
                  : target == CXIMAGE_FORMAT_JPG ? u"jpg"
                  : target == CXIMAGE_FORMAT_PNG ? u"png"
                  : target == CXIMAGE_FORMAT_GIF ? u"gif"
                                                 : u"";
  std::vector<std::unique_ptr<CxImage>> frames;
  for (const u16& f : files) {
    if (ext.empty() || static_cast<int>(CxImage::TypeFromName(f.c_str())) == target) {
      ++r.skipped;
      continue;
    }
    const PathParts p = PartsOf(f);
    const u16 out = (p.folder.empty() ? u16() : p.folder + u"\\") + p.title + u"." + ext;
    auto img = std::make_unique<CxImage>();
    if (!img->Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) {
      ++r.skipped;
      continue;
    }
    if (target == CXIMAGE_FORMAT_GIF) {
      // The animation takes its folder and title from the first file that loads, not from a
      // skipped one before it.
      if (frames.empty()) r.gifPath = out;
      // Checked after loading, so an unreadable file counts as skipped even once the limit is
      // reached, and framesLeftOut counts readable pictures only.
      if (static_cast<int>(frames.size()) >= IMAGE_GIF_MAX_FRAMES) {
        ++r.framesLeftOut;
        continue;
      }
      // GIF stores at most 256 colours per frame, so each picture is reduced to 8 bits before it
      // is kept.
      img->DecreaseBpp(8, false);
      frames.push_back(std::move(img));
      continue;
    }
    bool saved = false;
    if (target == CXIMAGE_FORMAT_BMP) {
      // A 24-bit BMP has no alpha channel, so the picture is blended onto white first;
      // half-transparent edges then fade into white.
      CxImage white;
      if (white.Create(img->GetWidth(), img->GetHeight(), 24, CXIMAGE_FORMAT_BMP)) {
        white.Clear(255);
        white.Mix2(*img, OpBlendAlpha, 0, 0);
        saved = white.Save(out.c_str(), CXIMAGE_FORMAT_BMP, 24);
      }
    } else {
      saved = img->Save(out.c_str(), static_cast<DWORD>(target));
    }
    if (saved) ++r.converted;
  }
  if (!frames.empty()) {
    // These are borrowed pointers: frames owns the pictures and has to stay unchanged until the
    // animation is saved.
    std::vector<const CxImage*> list;
    std::vector<int> delays;
    for (const auto& f : frames) {
      list.push_back(f.get());
      delays.push_back(frameDelay);
    }
    // The frames succeed or fail together: converted is set to the number of frames once the one
    // file is written, and is not touched otherwise.
    if (CxImage::SaveAnimatedGif(r.gifPath.c_str(), list.data(), static_cast<long>(list.size()), delays.data(), 0))
      r.converted = static_cast<int>(list.size());
  }
  return r;
}

// ---- layout backgrounds --------------------------------------------------------------------------

bool GfxLayoutFileFolder(const TCHAR* layoutDir, const TCHAR* path, u16* folder) {
  if (!folder) return false;
  // Cleared before the check, so a refused path leaves an empty folder rather than the one from an
  // earlier call.
  folder->clear();
  // Both separators are brought to one form first, so the containment test and the join that
  // follows see the same path.
  const u16 rel = kv_cuts::Backslashed(kv_cuts::Str(path));
  if (!kv_cuts::IsContainedRelative(rel)) return false;
  *folder = kv_cuts::FolderOf(kv_cuts::WithSeparator(kv_cuts::Backslashed(kv_cuts::Str(layoutDir))) + rel);
  return true;
}

// The folder must end in its separator, since file names are appended directly. Sources are left
// alone and the cuts go to separate "_crop" files. Returns how many were saved: at most 7, the
// plain background and six state letters.
int GfxCropLayoutBackgrounds(const u16& folder, const RECT& rect) {
  int saved = 0;
  auto crop = [&](const u16& from, const u16& to) {
    CxImage img;
    // A sheet that is absent or does not load is passed over without an error, so a layout with
    // only some of the states still gets those cut.
    if (!FILEEXISTS_W(from.c_str()) || !img.Load(from.c_str(), CXIMAGE_FORMAT_PNG)) return;
    CxImage part;
    if (img.Crop(rect.left, rect.top, rect.right, rect.bottom, &part) && part.Save(to.c_str(), CXIMAGE_FORMAT_PNG))
      ++saved;
  };
  crop(folder + u"bg.png", folder + u"bg_crop.png");
  for (char16_t letter : {u'n', u'p', u'c', u'q', u'd', u's'}) {
    u16 source = folder + u"bg_ui_ctrls_" + letter + u".png";
    // The fullscreen sheet stands in when the control sheet is absent, but the output name stays
    // the same: "fullscreen_p.png" is also cut to "bg_ui_ctrls_crop_p.png".
    if (!FILEEXISTS_W(source.c_str())) source = folder + u"fullscreen_" + letter + u".png";
    crop(source, folder + u"bg_ui_ctrls_crop_" + letter + u".png");
  }
  return saved;
}
