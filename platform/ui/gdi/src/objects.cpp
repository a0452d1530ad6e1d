// Handles, stock objects, pens, brushes, fonts; the Qt bridge of objects.
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

#include "gdi_private.h"
#include "platform/ui/gdi_qt.h"

namespace platform::ui::detail {
namespace {

// Guards the set of live handles. Acquire also takes its reference under this lock, which makes
// lookup and sharing one step.
std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<const void*>& Live() {
  static auto* live = new std::unordered_set<const void*>();  // outlives static destructors of callers
  return *live;
}

// Asking for Dc accepts a memory DC too, but asking for MemDc does not accept a plain Dc.
bool KindMatches(const GdiObject* o, Kind kind) {
  return o->kind == kind || (kind == Kind::Dc && o->kind == Kind::MemDc);
}

LOGFONT MakeLogFont(LONG height, LONG weight, const char16_t* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Stops one short of the array; the struct was zeroed, so the name stays terminated even when it
  // is cut.
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

// Faces the system names that this platform does not have, and the installed
// family that stands in for them, so that Latin and Korean text both draw.
QStringList FamiliesFor(const QString& face) {
  static const QStringList serif = {QStringLiteral("바탕"), QStringLiteral("바탕체"), QStringLiteral("궁서"), QStringLiteral("궁서체"), QStringLiteral("Batang"),
                                    QStringLiteral("BatangChe"), QStringLiteral("Gungsuh"), QStringLiteral("Times New Roman")};
  static const QStringList fixed = {QStringLiteral("굴림체"), QStringLiteral("돋움체"), QStringLiteral("GulimChe"), QStringLiteral("DotumChe"),
                                    QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("Consolas"), QStringLiteral("Fixedsys"),
                                    QStringLiteral("Terminal")};
  QString korean = QStringLiteral("NanumGothic");
  if (serif.contains(face, Qt::CaseInsensitive)) korean = QStringLiteral("NanumMyeongjo");
  if (fixed.contains(face, Qt::CaseInsensitive)) korean = QStringLiteral("NanumGothicCoding");
  QStringList families;
  if (!face.isEmpty()) families << face;
  families << korean;
  return families;
}

}  // namespace

// Makes the object's address a valid handle. The create functions fill in the object before this
// call, because from here on Find and Acquire can hand it to other threads.
void Register(GdiObject* obj) {
  std::lock_guard lock(RegistryMutex());
  Live().insert(obj);
}

// Returns a borrowed pointer without taking a reference, so it is good for as long as nobody
// deletes the handle. The kind is read after the address has been found in the set, which keeps
// stray values from being dereferenced.
GdiObject* Find(const void* handle, Kind kind) {
  if (!handle) return nullptr;
  std::lock_guard lock(RegistryMutex());
  if (!Live().count(handle)) return nullptr;
  auto* o = static_cast<GdiObject*>(const_cast<void*>(handle));
  return KindMatches(o, kind) ? o : nullptr;
}

// Like Find, but the result holds a reference, taken while the lock is held. Unregister needs the
// same lock to remove the handle, so it cannot drop the last reference between the lookup and
// Share. The cast to T is unchecked: kind has to be the one that belongs to T.
template <class T>
Ref<T> Acquire(const void* handle, Kind kind) {
  if (!handle) return {};
  std::lock_guard lock(RegistryMutex());
  if (!Live().count(handle)) return {};
  auto* o = static_cast<GdiObject*>(const_cast<void*>(handle));
  if (!KindMatches(o, kind)) return {};
  return Ref<T>::Share(static_cast<T*>(o));
}
// The template's body is in this source file, so a type that other sources acquire needs a line
// here, or the program does not link.
template Ref<PenObj> Acquire<PenObj>(const void*, Kind);
template Ref<BrushObj> Acquire<BrushObj>(const void*, Kind);
template Ref<FontObj> Acquire<FontObj>(const void*, Kind);
template Ref<BitmapObj> Acquire<BitmapObj>(const void*, Kind);
template Ref<RegionObj> Acquire<RegionObj>(const void*, Kind);

DcObj* FindDc(HDC dc) { return FindAs<DcObj>(dc, Kind::Dc); }

// The value of kind is compared directly with the OBJ_ constants by DeleteObject and GetObject, so
// the two numberings must stay equal. Zero stands for a handle that is not live.
DWORD KindOf(const void* handle) {
  if (!handle) return 0;
  std::lock_guard lock(RegistryMutex());
  if (!Live().count(handle)) return 0;
  return static_cast<DWORD>(static_cast<const GdiObject*>(handle)->kind);
}

bool Unregister(const void* handle) {
  GdiObject* o = nullptr;
  {
    std::lock_guard lock(RegistryMutex());
    if (!handle || !Live().count(handle)) return false;
    o = static_cast<GdiObject*>(const_cast<void*>(handle));
    // Stock objects report success but stay registered, so deleting one does no harm to its other
    // users.
    if (o->stock) return true;
    Live().erase(handle);
  }
  // Done after the lock is released, so a destructor started here does not run under the registry
  // mutex. If a Ref elsewhere still holds the object, just the handle dies now and the object goes
  // with the last Ref.
  Ref<GdiObject>::Adopt(o);  // drops the handle's reference
  return true;
}

// A negative count means the text ends at its terminator; otherwise exactly count UTF-16 units are
// taken.
QString ToQString(LPCWSTR text, int count) {
  if (!text) return {};
  if (count < 0) return QString::fromUtf16(text);
  return QString::fromUtf16(text, count);
}

// Builds the QFont from the LOGFONT on first use and keeps it. call_once lets several threads ask
// at the same moment; changes made to the LOGFONT after the first call have no effect.
const QFont& FontObj::Font() {
  std::call_once(built_, [this] {
    QFont f;
    // The search is bounded by the array, so a name that fills it without a terminator is still
    // read correctly.
    const int faceLen = static_cast<int>(std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0') - lf.lfFaceName);
    f.setFamilies(FamiliesFor(QString::fromUtf16(lf.lfFaceName, faceLen)));
    // Weight 0 means no preference and becomes normal; the clamp keeps other values in the range
    // Qt accepts.
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight ? lf.lfWeight : FW_NORMAL, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);  // advances add up as the system's text measuring expects
    f.setHintingPreference(QFont::PreferFullHinting);
    if (lf.lfQuality == NONANTIALIASED_QUALITY) f.setStyleStrategy(QFont::NoAntialias);
    int px;
    if (lf.lfHeight < 0) {
      // A negative height is the em size itself: -12 gives 12 pixels.
      px = -lf.lfHeight;
    } else if (lf.lfHeight > 0) {
      // A cell height: character height plus internal leading; scale by the
      // face's own ratio of em to ascent + descent.
      f.setPixelSize(100);
      const QFontMetricsF m(f);
      const double cell = m.ascent() + m.descent();
      // If the face measures 125 from ascent to descent at 100 pixels, a cell height of 16 gives
      // 16 * 100 / 125 = 12.8, so 13 pixels. A face that reports no height uses the requested
      // value unscaled.
      px = cell > 0 ? static_cast<int>(std::lround(lf.lfHeight * 100.0 / cell)) : lf.lfHeight;
    } else {
      px = 12;
    }
    // Rounding a small cell height can give 0, and Qt rejects pixel sizes below 1.
    f.setPixelSize(std::max(1, px));
    if (lf.lfWidth > 0) {
      // Has to follow the final setPixelSize, since the average width depends on it. With an
      // average of 8 pixels and a requested width of 6, the stretch becomes 75 percent.
      const QFontMetricsF m(f);
      const double avg = m.averageCharWidth();
      if (avg > 0) f.setStretch(std::clamp(static_cast<int>(std::lround(lf.lfWidth * 100.0 / avg)), 1, 4000));
    }
    font_ = f;
  });
  return font_;
}

namespace {

template <class T, size_t N>
struct StockSet {
  std::array<T*, N> items{};
};

// The stock mark is set before Register in this helper and the two after it, so the handle is
// protected from DeleteObject as soon as it can be found.
PenObj* MakeStockPen(COLORREF c, UINT style) {
  auto* p = new PenObj;
  p->stock = true;
  p->color = c;
  p->style = style;
  Register(p);
  return p;
}
BrushObj* MakeStockBrush(COLORREF c, UINT style) {
  auto* b = new BrushObj;
  b->stock = true;
  b->color = c;
  b->style = style;
  Register(b);
  return b;
}
FontObj* MakeStockFont(const LOGFONT& lf) {
  auto* f = new FontObj;
  f->stock = true;
  f->lf = lf;
  Register(f);
  return f;
}

}  // namespace

// The pens are built together on the first call and live on from there; the caller gets a borrowed
// pointer. A number that is not a pen gives null, which GetStockObject relies on.
PenObj* StockPen(int which) {
  static const auto pens = [] {
    std::array<PenObj*, 3> a{MakeStockPen(RGB(255, 255, 255), PS_SOLID), MakeStockPen(0, PS_SOLID),
                             MakeStockPen(0, PS_NULL)};
    return a;
  }();
  static PenObj* const dcPen = [] {
    PenObj* p = MakeStockPen(0, PS_SOLID);
    // This flag is all that tells the DC pen from the stock black pen, as both are solid and
    // black.
    p->dcPen = true;
    return p;
  }();
  // Checked ahead of the range test because DC_PEN lies outside WHITE_PEN to NULL_PEN.
  if (which == DC_PEN) return dcPen;
  if (which < WHITE_PEN || which > NULL_PEN) return nullptr;
  // The array must keep the order of the constants: BLACK_PEN is 7 and WHITE_PEN 6, so it takes
  // slot 1.
  return pens[which - WHITE_PEN];
}

BrushObj* StockBrush(int which) {
  static const auto brushes = [] {
    std::array<BrushObj*, 6> a{MakeStockBrush(RGB(255, 255, 255), BS_SOLID), MakeStockBrush(RGB(192, 192, 192), BS_SOLID),
                               MakeStockBrush(RGB(128, 128, 128), BS_SOLID), MakeStockBrush(RGB(64, 64, 64), BS_SOLID),
                               MakeStockBrush(0, BS_SOLID),                   MakeStockBrush(0, BS_NULL)};
    return a;
  }();
  static BrushObj* const dcBrush = [] {
    BrushObj* b = MakeStockBrush(RGB(255, 255, 255), BS_SOLID);
    b->dcBrush = true;
    return b;
  }();
  if (which == DC_BRUSH) return dcBrush;
  if (which < WHITE_BRUSH || which > NULL_BRUSH) return nullptr;
  // WHITE_BRUSH is 0, so the constant serves as the index without an offset; the array has to stay
  // in the order white, light grey, grey, dark grey, black, null.
  return brushes[which];
}

FontObj* StockFont(int which) {
  // The fonts of the system's Korean desktop: 9-point Gulim for dialogs, a
  // fixed face for the fixed fonts.
  static const auto fonts = [] {
    // Eight slots cover the numbers 10 to 17. DEFAULT_PALETTE, 15, lies among them but is not a
    // font, so its slot stays null and asking for it gives null.
    std::array<FontObj*, 8> a{};
    a[OEM_FIXED_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(-12, FW_NORMAL, u"GulimChe"));
    a[ANSI_FIXED_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(-12, FW_NORMAL, u"Courier New"));
    a[ANSI_VAR_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(-12, FW_NORMAL, u"Gulim"));
    // A positive 16 is a cell height, which FontObj::Font scales by the face's metrics; the -12
    // used above is an em size, 9 points at 96 dpi.
    a[SYSTEM_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(16, FW_NORMAL, u"System"));
    a[DEVICE_DEFAULT_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(16, FW_NORMAL, u"System"));
    a[SYSTEM_FIXED_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(16, FW_NORMAL, u"Fixedsys"));
    a[DEFAULT_GUI_FONT - OEM_FIXED_FONT] = MakeStockFont(MakeLogFont(-12, FW_NORMAL, u"Gulim"));
    return a;
  }();
  if (which < OEM_FIXED_FONT || which > DEFAULT_GUI_FONT) return nullptr;
  return fonts[which - OEM_FIXED_FONT];
}

BitmapObj* StockBitmap() {
  static BitmapObj* const bmp = [] {
    auto* b = new BitmapObj;
    b->stock = true;
    b->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    b->image.fill(Qt::black);
    Register(b);
    return b;
  }();
  return bmp;
}

}  // namespace platform::ui::detail

using namespace platform::ui::detail;

// --- the system colours of the classic look ---
namespace {
// Indexed by the COLOR_ constants, so entries can be changed in place but not inserted or
// reordered: COLOR_HIGHLIGHT is 13 and finds RGB(0, 120, 215).
constexpr std::array<COLORREF, 31> kSysColors = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};
}  // namespace

// An index out of range gives 0, which a caller cannot tell from black.
DWORD GetSysColor(int index) {
  if (index < 0 || index >= static_cast<int>(kSysColors.size())) return 0;
  return kSysColors[index];
}

// All the brushes are made on the first call and marked as stock, so repeated calls return the
// same handle and DeleteObject leaves it alive.
HBRUSH GetSysColorBrush(int index) {
  static const auto brushes = [] {
    std::array<BrushObj*, kSysColors.size()> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = MakeStockBrush(kSysColors[i], BS_SOLID);
    return a;
  }();
  if (index < 0 || index >= static_cast<int>(kSysColors.size())) return nullptr;
  return Handle<HBRUSH>(brushes[index]);
}

// --- creation ---
HGDIOBJ GetStockObject(int which) {
  if (GdiObject* o = StockBrush(which)) return o;
  if (GdiObject* o = StockPen(which)) return o;
  if (GdiObject* o = StockFont(which)) return o;
  return nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  // Styles numbered above PS_INSIDEFRAME, such as PS_USERSTYLE, are refused.
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  auto* p = new PenObj;
  p->style = static_cast<UINT>(style);
  p->width = std::max(0, width);
  // Drops the top byte, so that just red, green and blue are stored. CreateBrushIndirect does the
  // same.
  p->color = color & 0x00FFFFFF;
  Register(p);
  return Handle<HPEN>(p);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

// The meaning of lbHatch depends on the style: a hatch number for BS_HATCHED, a bitmap handle for
// BS_PATTERN, and unused for the others. Register comes after all checks, which is why the failing
// branches can simply delete the object.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  auto* b = new BrushObj;
  b->style = lb->lbStyle;
  b->color = lb->lbColor & 0x00FFFFFF;
  if (lb->lbStyle == BS_HATCHED) {
    if (lb->lbHatch > HS_DIAGCROSS) {
      delete b;
      return nullptr;
    }
    b->hatch = static_cast<int>(lb->lbHatch);
  } else if (lb->lbStyle == BS_PATTERN) {
    const QImage* img = platform::ui::ImageOf(reinterpret_cast<HBITMAP>(lb->lbHatch));
    if (!img) {
      delete b;
      return nullptr;
    }
    // A copy of the pixels, so the caller may draw on the bitmap or delete it without changing the
    // brush.
    b->pattern = img->copy();
  } else if (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL) {
    delete b;
    return nullptr;
  }
  Register(b);
  return Handle<HBRUSH>(b);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb{BS_SOLID, color, 0};
  return CreateBrushIndirect(&lb);
}
HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  LOGBRUSH lb{BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)};
  return hatch < 0 ? nullptr : CreateBrushIndirect(&lb);
}
HBRUSH CreatePatternBrush(HBITMAP pattern) {
  LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(pattern)};
  return CreateBrushIndirect(&lb);
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
  if (!lf) return nullptr;
  auto* f = new FontObj;
  f->lf = *lf;
  // The caller's name may fill the whole array, so the last element is forced to zero. No QFont is
  // made yet; that waits for FontObj::Font.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  Register(f);
  return Handle<HFONT>(f);
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // A null face leaves the name empty, and FamiliesFor then supplies NanumGothic alone.
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirect(&lf);
}

BOOL DeleteObject(HGDIOBJ object) {
  const DWORD kind = KindOf(object);
  // Device contexts share the registry but are not deleted here; DeleteDC is the call for them.
  if (kind == 0 || kind == OBJ_DC || kind == OBJ_MEMDC) return FALSE;
  return Unregister(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object) { return KindOf(object); }

// A null buffer asks for the size needed. A buffer that is too small gives 0 for pens, brushes and
// bitmaps, while a font is copied as far as it fits. An unknown handle or another kind of object
// also gives 0.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  switch (KindOf(object)) {
    case OBJ_PEN: {
      if (!buffer) return sizeof(LOGPEN);
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      auto* p = static_cast<PenObj*>(object);
      *static_cast<LOGPEN*>(buffer) = LOGPEN{p->style, POINT{p->width, 0}, p->color};
      return sizeof(LOGPEN);
    }
    case OBJ_BRUSH: {
      if (!buffer) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      auto* b = static_cast<BrushObj*>(object);
      *static_cast<LOGBRUSH*>(buffer) = LOGBRUSH{b->style, b->color, static_cast<ULONG_PTR>(b->hatch)};
      return sizeof(LOGBRUSH);
    }
    case OBJ_FONT: {
      if (!buffer) return sizeof(LOGFONT);
      const int n = std::min<int>(size, sizeof(LOGFONT));
      if (n <= 0) return 0;
      std::memcpy(buffer, &static_cast<FontObj*>(object)->lf, n);
      return n;
    }
    case OBJ_BITMAP: {
      if (!buffer) return sizeof(BITMAP);
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      auto* b = static_cast<BitmapObj*>(object);
      BITMAP bm{};
      bm.bmWidth = b->image.width();
      bm.bmHeight = b->image.height();
      bm.bmWidthBytes = static_cast<LONG>(b->image.bytesPerLine());
      bm.bmPlanes = 1;
      bm.bmBitsPixel = 32;
      bm.bmBits = b->image.bits();
      // For a bitmap with a dib, the stride, depth and bits reported are the dib's own instead of
      // those of the 32-bit image.
      if (b->dib) {
        DibOut(b);
        bm.bmWidthBytes = b->dib->stride;
        bm.bmBitsPixel = static_cast<WORD>(b->dib->bpp);
        bm.bmBits = b->dib->bits;
      }
      *static_cast<BITMAP*>(buffer) = bm;
      return sizeof(BITMAP);
    }
    default:
      return 0;
  }
}

// --- bridge ---
namespace platform::ui {

QRegion RegionOf(HRGN region) {
  auto* r = FindAs<RegionObj>(region, Kind::Region);
  return r ? r->region : QRegion();
}

HRGN RegionFromQRegion(const QRegion& region) {
  auto* r = new RegionObj;
  r->region = region;
  Register(r);
  return Handle<HRGN>(r);
}

// The pointer leads into the bitmap object and holds no reference, so it is good until the bitmap
// is deleted; copy the QImage to keep the picture longer, as DrawState does. DibIn runs before the
// image is handed out.
const QImage* ImageOf(HBITMAP bitmap) {
  auto* b = FindAs<BitmapObj>(bitmap, Kind::Bitmap);
  if (b) DibIn(b);
  return b ? &b->image : nullptr;
}

HBITMAP BitmapFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  auto* b = new BitmapObj;
  b->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // convertToFormat can return an image that still shares its pixels with the argument when the
  // format already matches; detaching gives the bitmap pixels of its own.
  b->image.detach();
  Register(b);
  return Handle<HBITMAP>(b);
}

QFont FontOf(HFONT font) {
  // Holds a reference while the QFont is built and copied, so a DeleteObject on another thread
  // cannot free the object in between.
  auto f = Acquire<FontObj>(font, Kind::Font);
  return f ? f->Font() : QFont();
}

HFONT FontFromQFont(const QFont& font) {
  LOGFONT lf{};
  int px = font.pixelSize();
  // pixelSize() is -1 for a font set in points, so the size is converted at 96 dpi: 9 points give
  // 12 pixels. It is stored negative, as an em height, which FontObj::Font takes over unscaled.
  if (px <= 0) px = static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
  lf.lfHeight = -px;
  lf.lfWeight = font.weight();
  lf.lfItalic = font.italic();
  lf.lfUnderline = font.underline();
  lf.lfStrikeOut = font.strikeOut();
  lf.lfCharSet = DEFAULT_CHARSET;
  // Cutting the name to one less than the array leaves the final zero in place as terminator.
  const QString family = font.family().left(LF_FACESIZE - 1);
  std::copy_n(reinterpret_cast<const char16_t*>(family.utf16()), family.size(), lf.lfFaceName);
  return CreateFontIndirect(&lf);
}

QBrush BrushOf(HBRUSH brush) {
  auto b = Acquire<BrushObj>(brush, Kind::Brush);
  // An unknown handle paints nothing, the same as the null brush.
  if (!b || b->style == BS_NULL) return QBrush(Qt::NoBrush);
  if (b->style == BS_PATTERN) return QBrush(b->pattern);
  if (b->style == BS_HATCHED) {
    return QBrush(ToQColor(b->color), HatchStyle(b->hatch));
  }
  return QBrush(ToQColor(b->color));
}

QColor ToQColor(COLORREF color) { return Color(color); }
// COLORREF has no room for alpha, so a translucent colour comes back as its plain red, green and
// blue.
COLORREF FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace platform::ui
