// Nine-patch frames: the reader, the framing writers and the batch writer.
#include "ui_nine_patch.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/find.h"
#include "platform/kits/ximage.h"

namespace {

// Pixel access in rows counted from the top, whatever order the image kit
// stores its rows in.
RGBQUAD PixelAt(const CxImage& img, long x, long yTop) { return img.GetPixelColor(x, yTop); }
void PutPixel(CxImage& img, long x, long yTop, RGBQUAD c) { img.SetPixelColor(x, yTop, c); }

constexpr RGBQUAD kMark{0, 0, 0, 255};

// One frame line as read: its state and what it reports.
struct LineRead {
  enum State { kNotScanned, kFailed, kRead } state = kNotScanned;
  int start = 0, end = 0;            // the reported run (the first the walk meets)
  int edgeStart = 0, edgeEnd = 0;    // for alignment: start of the left/top run, end of the right/bottom run
};

// Pixel states along a walk: 0 clear, 1 mark, -1 invalid.
int StateOf(RGBQUAD p) {
  if (p.rgbReserved == 0) return 0;
  return p.rgbRed == 0 && p.rgbGreen == 0 && p.rgbBlue == 0 ? 1 : -1;
}

// Mark runs of a walk as [first, last] walk positions; false for an invalid
// pixel or a run count outside 1..5.
bool WalkRuns(const std::vector<int>& states, std::vector<std::pair<int, int>>& marks) {
  marks.clear();
  int runs = 0;
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i] < 0) return false;
    if (i == 0 || states[i] != states[i - 1]) {
      ++runs;
      if (states[i] == 1) marks.emplace_back(static_cast<int>(i), static_cast<int>(i));
    }
    if (states[i] == 1) marks.back().second = static_cast<int>(i);
  }
  return runs >= 1 && runs <= 5;
}

// A row of the framed image (framed row y), walked left to right over its
// inner columns. The corner pixels belong to the columns: the writers lower
// the vertical marks by one row, so a rectangle reaching the inner bottom edge
// puts the columns' lowest marks on the bottom row's corners. The columns'
// walks still read (and check) the corners.
LineRead ReadRow(const CxImage& img, int y) {
  const int w = static_cast<int>(img.GetWidth());
  std::vector<int> states(static_cast<size_t>(w - 2));
  for (int x = 1; x < w - 1; ++x) states[static_cast<size_t>(x - 1)] = StateOf(PixelAt(img, x, y));
  std::vector<std::pair<int, int>> marks;
  LineRead r;
  if (!WalkRuns(states, marks)) {
    r.state = LineRead::kFailed;
    r.start = r.end = r.edgeStart = r.edgeEnd = -1;
    return r;
  }
  r.state = LineRead::kRead;
  if (marks.empty()) {
    r.start = r.end = r.edgeStart = r.edgeEnd = -2;
    return r;
  }
  // Walk position p is inner column p; end = inner column of the last mark + 1.
  r.start = marks.front().first;
  r.end = marks.front().second + 1;
  r.edgeStart = r.start;
  r.edgeEnd = marks.back().second + 1;
  return r;
}

// A column of the framed image (framed column x), walked from the bottom pixel up.
LineRead ReadColumn(const CxImage& img, int x) {
  const int h = static_cast<int>(img.GetHeight());
  std::vector<int> states(static_cast<size_t>(h));
  for (int p = 0; p < h; ++p) states[static_cast<size_t>(p)] = StateOf(PixelAt(img, x, h - 1 - p));
  std::vector<std::pair<int, int>> marks;
  LineRead r;
  if (!WalkRuns(states, marks)) {
    r.state = LineRead::kFailed;
    r.start = r.end = r.edgeStart = r.edgeEnd = -1;
    return r;
  }
  r.state = LineRead::kRead;
  if (marks.empty()) {
    r.start = r.end = r.edgeStart = r.edgeEnd = h - 1;
    return r;
  }
  // Walk position p is framed row h - 1 - p, inner row h - 2 - p.
  // start = inner row of the topmost mark - 1, end = inner row of the lowest mark.
  auto runStart = [h](const std::pair<int, int>& m) { return (h - 1 - m.second) - 2; };
  auto runEnd = [h](const std::pair<int, int>& m) { return (h - 1 - m.first) - 1; };
  r.start = runStart(marks.front());
  r.end = runEnd(marks.front());
  r.edgeStart = runStart(marks.back());  // the topmost run
  r.edgeEnd = r.end;                     // the lowest run
  return r;
}

bool Valid(int start, int end) { return start != end && start >= 0 && end >= 1; }

// A copy of the framed columns [x0, x1) and rows [y0, y1) into `dst`; an empty
// part leaves `dst` empty.
void CutPart(const CxImage& src, long x0, long y0, long x1, long y1, CxImage& dst) {
  dst.Destroy();
  if (x1 <= x0 || y1 <= y0) return;
  CxImage part(src);
  if (!part.Crop(x0, y0, x1, y1, &dst)) dst.Destroy();
}

// True for a name whose title ends in ".9" (".9." before its extension).
bool IsNinePatchName(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos || dot < 2) return false;
  return name[dot - 1] == u'9' && name[dot - 2] == u'.';
}

bool IsStateLetter(char16_t c) {
  switch (c) {
    case u'D': case u'd': case u'F': case u'f': case u'N': case u'n': case u'P': case u'p': case u'S': case u's':
      return true;
    default:
      return false;
  }
}

// The state letter after the name's last underscore (before its first dot
// after that underscore), or 0.
char16_t StateLetterOf(const std::u16string& name) {
  const size_t us = name.rfind(u'_');
  if (us == std::u16string::npos || us + 1 >= name.size()) return 0;
  const size_t dot = name.find(u'.', us + 1);
  const size_t len = (dot == std::u16string::npos ? name.size() : dot) - us - 1;
  return len == 1 ? name[us + 1] : 0;
}

}  // namespace

int GfxImageParse9PatchInfo2(const CxImage* src, CxImage* inner, CxImage* pieces, int pieceMode, StartEnd_t* hStretch,
                             StartEnd_t* vStretch, RECT* content, BYTE* hAlign, BYTE* vAlign, int crop, int* innerWidth,
                             int* innerHeight) {
  if (hStretch) *hStretch = StartEnd_t{0, 0};
  if (vStretch) *vStretch = StartEnd_t{0, 0};
  if (content) *content = RECT{0, 0, 0, 0};
  if (hAlign) *hAlign = 0;
  if (vAlign) *vAlign = 0;
  if (innerWidth) *innerWidth = 0;
  if (innerHeight) *innerHeight = 0;
  if (!src) return 0;
  const int w = src->IsValid() ? static_cast<int>(src->GetWidth()) : 0;
  const int h = src->IsValid() ? static_cast<int>(src->GetHeight()) : 0;
  if (w < 3 || h < 3 || !src->AlphaIsValid()) {
    if (hAlign) *hAlign = NINE_PATCH_ALIGN_CENTER;
    if (vAlign) *vAlign = NINE_PATCH_ALIGN_MIDDLE;
    return 0;
  }

  LineRead top, left, bottom, right;
  top = ReadRow(*src, 0);
  if (top.state == LineRead::kRead) left = ReadColumn(*src, 0);
  if (left.state == LineRead::kRead) bottom = ReadRow(*src, h - 1);
  if (bottom.state == LineRead::kRead) right = ReadColumn(*src, w - 1);
  const bool allRead = right.state == LineRead::kRead;

  if (allRead) {
    if (hStretch) *hStretch = StartEnd_t{top.start, top.end};
    if (vStretch) *vStretch = StartEnd_t{left.start, left.end};
    if (content) *content = RECT{bottom.start, right.start, bottom.end, right.end};
  }
  BYTE hb = 0, vb = 0;
  if (top.edgeStart == bottom.start) hb |= NINE_PATCH_ALIGN_LEFT;
  if (top.edgeEnd == bottom.end) hb |= NINE_PATCH_ALIGN_RIGHT;
  if (left.edgeStart == right.start) vb |= NINE_PATCH_ALIGN_TOP;
  if (left.edgeEnd == right.end) vb |= NINE_PATCH_ALIGN_BOTTOM;
  if (hAlign) *hAlign = hb;
  if (vAlign) *vAlign = vb;

  const int result = allRead && Valid(top.start, top.end) && Valid(left.start, left.end) ? 1 : 0;
  if (!result) return 0;
  if (innerWidth) *innerWidth = w - 2;
  if (innerHeight) *innerHeight = h - 2;
  if (!crop) return 1;

  CxImage innerImage;
  CutPart(*src, 1, 1, w - 1, h - 1, innerImage);
  if (pieces && pieceMode <= 0) pieces[0] = innerImage;
  if (pieces && pieceMode >= 9) {
    // Split at the stretch ranges, in framed coordinates (inner + 1), each
    // boundary kept inside the inner image.
    auto clampTo = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    const int xs[4] = {1, clampTo(top.start + 1, 1, w - 1), clampTo(top.end + 1, 1, w - 1), w - 1};
    const int ys[4] = {1, clampTo(left.start + 1, 1, h - 1), clampTo(left.end + 1, 1, h - 1), h - 1};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        CutPart(*src, xs[col], ys[row], std::max(xs[col], xs[col + 1]), std::max(ys[row], ys[row + 1]),
                pieces[row * 3 + col]);
  }
  if (inner) *inner = innerImage;
  return 1;
}

int GfxImageParse9PatchInfo(const CxImage* src, CxImage* inner, CxImage* pieces, RECT* stretch, RECT* content,
                            BYTE* hAlign, BYTE* vAlign) {
  if (stretch) *stretch = RECT{0, 0, 0, 0};
  StartEnd_t hs{0, 0}, vs{0, 0};
  const int r = GfxImageParse9PatchInfo2(src, inner, pieces, 1, &hs, &vs, content, hAlign, vAlign, 0, nullptr, nullptr);
  if (stretch) *stretch = RECT{hs.start, vs.start, hs.end, vs.end};
  return r;
}

int GfxPng9ImageFrame(const CxImage* src, const RECT* rect, BYTE hAlign, BYTE vAlign, CxImage* out) {
  if (!src || !out || !src->IsValid()) return 0;
  const long w = static_cast<long>(src->GetWidth()), h = static_cast<long>(src->GetHeight());
  CxImage framed;
  if (!framed.Create(static_cast<DWORD>(w + 2), static_cast<DWORD>(h + 2), 32, CXIMAGE_FORMAT_PNG)) return 0;
  for (long y = 0; y < h; ++y)
    for (long x = 0; x < w; ++x) PutPixel(framed, x + 1, y + 1, PixelAt(*src, x, y));
  if (rect) {
    const long L = rect->left, T = rect->top, R = rect->right, B = rect->bottom;
    if (R - L > 0 && B - T > 0) {
      const long fb = h + 1, fr = w + 1;  // framed bottom row, right column
      for (long x = L; x < R; ++x) PutPixel(framed, x + 1, fb, kMark);
      for (long y = T + 1; y <= B; ++y) PutPixel(framed, fr, y + 1, kMark);
      if (hAlign & NINE_PATCH_ALIGN_LEFT) PutPixel(framed, L + 1, 0, kMark);
      if (hAlign & NINE_PATCH_ALIGN_RIGHT) PutPixel(framed, R, 0, kMark);
      if (vAlign & NINE_PATCH_ALIGN_TOP) PutPixel(framed, 0, T + 2, kMark);
      if (vAlign & NINE_PATCH_ALIGN_BOTTOM) PutPixel(framed, 0, B + 1, kMark);
    }
  }
  *out = framed;
  return 1;
}

int GfxImageMake9PatchFrame(const CxImage* src, const RECT* rect, int mode, int optimize, CxImage* out) {
  if (!src || !out || !src->IsValid() || mode <= 0) return 0;
  const BYTE hb = static_cast<BYTE>(((mode & 1) ? NINE_PATCH_ALIGN_LEFT : 0) | ((mode & 2) ? NINE_PATCH_ALIGN_RIGHT : 0));
  const BYTE vb = static_cast<BYTE>(((mode & 1) ? NINE_PATCH_ALIGN_TOP : 0) | ((mode & 2) ? NINE_PATCH_ALIGN_BOTTOM : 0));
  const long w = static_cast<long>(src->GetWidth()), h = static_cast<long>(src->GetHeight());
  if (!optimize || !rect) return GfxPng9ImageFrame(src, rect, hb, vb, out);
  const long L = rect->left, T = rect->top, R = rect->right, B = rect->bottom;
  const long rw = R - L, rh = B - T;
  if (rw <= 0 || rh <= 0 || h - B <= 0 || L < 0 || T < 0 || R > w || B > h)
    return GfxPng9ImageFrame(src, rect, hb, vb, out);

  // Columns 0..L-1, L, R..w-1 and rows 0..T-1, the kept row, B..h-1.
  const long keptRow = B - 2 >= T ? B - 2 : T;
  const long nw = w - rw + 1, nh = h - rh + 1;
  auto srcColumn = [&](long x) { return x < L ? x : (x == L ? L : x - L - 1 + R); };
  auto srcRow = [&](long y) { return y < T ? y : (y == T ? keptRow : y - T - 1 + B); };
  CxImage framed;
  if (!framed.Create(static_cast<DWORD>(nw + 2), static_cast<DWORD>(nh + 2), 32, CXIMAGE_FORMAT_PNG)) return 0;
  for (long y = 0; y < nh; ++y)
    for (long x = 0; x < nw; ++x) PutPixel(framed, x + 1, y + 1, PixelAt(*src, srcColumn(x), srcRow(y)));
  PutPixel(framed, L + 1, 0, kMark);
  PutPixel(framed, L + 1, nh + 1, kMark);
  PutPixel(framed, 0, T + 1, kMark);
  PutPixel(framed, nw + 1, T + 1, kMark);
  *out = framed;
  return 1;
}

int GfxPng9ImageCreateFiles(LPCTSTR folder, LPCTSTR title, int innerWidth, int innerHeight, const RECT* rect,
                            int skipNinePatch, BYTE hAlign, BYTE vAlign, int rowsFromTop) {
  if (!folder || !title || !rect || !folder[0] || !title[0]) return 0;
  if (innerWidth <= 0 || innerHeight <= 0) return 0;
  std::u16string dir(folder), name(title);
  for (auto& c : dir)
    if (c == u'/') c = u'\\';
  if (dir.back() != u'\\') dir += u'\\';

  // "btn_ok_n": every "btn_ok_*.png"; otherwise the one file "<title>.png".
  const bool stateTitle = name.size() >= 2 && name[name.size() - 2] == u'_' && IsStateLetter(name.back());
  const std::u16string stem = stateTitle ? name.substr(0, name.size() - 1) : name;
  const std::u16string pattern = dir + stem + (stateTitle ? u"*.png" : u".png");

  // The rectangle in rows from the top of the inner image.
  RECT r = *rect;
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  if (r.right < r.left) std::swap(r.left, r.right);
  if (!rowsFromTop) {
    const LONG t = innerHeight - r.bottom, b = innerHeight - r.top;
    r.top = t;
    r.bottom = b;
  }

  std::vector<std::u16string> matches;
  WIN32_FIND_DATAW fd{};
  HANDLE find = FindFirstFileW(pattern.c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    matches.emplace_back(fd.cFileName);
  } while (FindNextFileW(find, &fd));
  FindClose(find);

  int written = 0;
  for (const std::u16string& file : matches) {
    const bool nine = IsNinePatchName(file);
    if (nine && skipNinePatch) continue;
    CxImage source;
    if (!source.Load((dir + file).c_str(), CXIMAGE_FORMAT_PNG)) continue;
    if (nine) {
      CxImage inner;
      if (GfxImageParse9PatchInfo2(&source, &inner, nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, 1, nullptr,
                                   nullptr) == 1)
        source = inner;
    }
    // The output name: a state title takes each file's own letter; a file
    // without a letter after its last underscore keeps its title.
    std::u16string target;
    if (stateTitle) {
      const char16_t letter = StateLetterOf(file);
      if (letter) {
        target = dir + stem + letter + u".9.png";
      } else {
        std::u16string t = file.substr(0, file.find(u'.'));
        target = dir + t + u".9.png";
      }
    } else {
      target = dir + name + u".9.png";
    }
    CxImage framed;
    if (!GfxPng9ImageFrame(&source, &r, hAlign, vAlign, &framed)) continue;
    if (framed.Save(target.c_str(), CXIMAGE_FORMAT_PNG)) ++written;
  }
  return written;
}
