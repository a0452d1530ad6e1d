#pragma once
// The objects behind the drawing handles. A handle's value is the address of
// its GdiObject; the registry of live handles turns stale or foreign handles
// into failures instead of crashes.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"

namespace platform::ui::detail {

enum class Kind : DWORD {
  Pen = OBJ_PEN,
  Brush = OBJ_BRUSH,
  Dc = OBJ_DC,
  Font = OBJ_FONT,
  Bitmap = OBJ_BITMAP,
  Region = OBJ_REGION,
  MemDc = OBJ_MEMDC,
};

// Reference counted: one reference for the handle (dropped by DeleteObject),
// one for every DC state (current or saved) that has the object selected.
struct GdiObject {
  explicit GdiObject(Kind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const Kind kind;
  bool stock = false;  // never deleted; DeleteObject on it does nothing
  std::atomic<int> refs{1};
};

template <class T>
class Ref {
 public:
  Ref() = default;
  // Adopts a reference already counted for the caller.
  static Ref Adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }
  static Ref Share(T* p) {
    if (p) p->refs.fetch_add(1, std::memory_order_relaxed);
    return Adopt(p);
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ref() {
    if (p_ && p_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p_;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

struct PenObj : GdiObject {
  PenObj() : GdiObject(Kind::Pen) {}
  UINT style = PS_SOLID;  // with end-cap and join bits
  int width = 0;          // logical units; 0 is one device pixel
  COLORREF color = 0;
  bool dcPen = false;  // the DC_PEN stock pen: colour from SetDCPenColor
};

struct BrushObj : GdiObject {
  BrushObj() : GdiObject(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
  QImage pattern;  // BS_PATTERN
  bool dcBrush = false;
};

struct FontObj : GdiObject {
  FontObj() : GdiObject(Kind::Font) {}
  LOGFONT lf{};
  // The Qt font with pixel size in logical units; built on first use because
  // Qt's font database needs the application object.
  const QFont& Font();

 private:
  std::once_flag built_;
  QFont font_;
};

struct DcObj;
// The caller-visible pixels of a DIB section (CreateDIBSection): 24- or 32-bit
// rows in the desktop's layout, kept in step with the bitmap's image. `shadow`
// holds the bytes as last synchronised, so that writes through the pointer are
// noticed before the image is read or drawn on.
struct DibBits {
  uchar* bits = nullptr;  // owned (malloc)
  int bpp = 32;
  bool topDown = false;
  int stride = 0;
  size_t size = 0;
  std::vector<uchar> shadow;
  ~DibBits();
};
struct BitmapObj : GdiObject {
  BitmapObj() : GdiObject(Kind::Bitmap) {}
  QImage image;                 // Format_ARGB32_Premultiplied
  DcObj* selectedInto = nullptr;  // a bitmap is in at most one memory DC
  std::unique_ptr<DibBits> dib;   // DIB sections only
};
// DIB sections: the caller's bytes into the image when they changed, and the
// image back into the caller's bytes (after drawing). No-ops for other bitmaps.
void DibIn(BitmapObj* bmp);
void DibOut(BitmapObj* bmp);

struct RegionObj : GdiObject {
  RegionObj() : GdiObject(Kind::Region) {}
  QRegion region;
};

struct DcState {
  Ref<PenObj> pen;
  Ref<BrushObj> brush;
  Ref<FontObj> font;
  Ref<BitmapObj> bitmap;  // memory DCs only
  COLORREF textColor = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT brushOrg{0, 0};  // device pixel where brush patterns start
  UINT textAlign = TA_LEFT | TA_TOP;
  int rop2 = R2_COPYPEN;
  int polyFill = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = 0;
  POINT pos{0, 0};
  int mapMode = MM_TEXT;
  POINT winOrg{0, 0};
  POINT vpOrg{0, 0};
  SIZE winExt{1, 1};
  SIZE vpExt{1, 1};
  bool hasClip = false;
  QRegion clip;  // device pixels
};

struct DcObj : GdiObject {
  explicit DcObj(Kind k) : GdiObject(k) {}
  ~DcObj() override;

  DcState s;
  std::vector<DcState> saved;

  QPainter* painter = nullptr;       // null: nothing can be drawn (memory DC without bitmap)
  std::unique_ptr<QPainter> own;     // memory DCs paint with their own painter
  QPaintDevice* device = nullptr;    // painter DCs: what GetDeviceCaps reports
  QImage* image = nullptr;           // pixels the DC can read and write directly
  QPoint imageOffset;                // device pixel (x, y) is image pixel (x, y) + offset
  QTransform base;                   // painter DCs: the painter's transform at creation
  QRegion baseClip;                  // painter DCs: the painter's clip at creation
  bool hasBaseClip = false;
  // Painter DCs that share their painter with its owner (SharePainterDC): the
  // painter's state is saved at the first drawing after a hand-back.
  bool shared = false;
  bool sharedSaved = false;
  // Printer DCs (CreateDocumentDC): the job's output, its abort procedure and
  // where the job is (0 no document, 1 between pages, 2 in a page).
  std::unique_ptr<platform::ui::PrintDocument> document;
  ABORTPROC abortProc = nullptr;
  int jobState = 0;
  int jobPages = 0;
  int dpiX = 96;
  int dpiY = 96;
  bool clipDirty = true;

  bool IsMemory() const { return kind == Kind::MemDc; }
  // Device pixels the DC covers (bitmap or device bounds).
  QRect Bounds() const;
  // The region drawing may touch, in device pixels; no clip: Bounds().
  QRegion EffectiveClip() const;
  // The painter, prepared: device-pixel coordinates, clip applied, aliased.
  QPainter* Begin();
  void AttachBitmap(Ref<BitmapObj> bmp);  // memory DCs: selects and re-targets the painter
  void ReleaseAll();
};

// Registry of live handles.
void Register(GdiObject* obj);
template <class H>
H Handle(GdiObject* obj) {
  return reinterpret_cast<H>(obj);
}
// The live object of `handle` with the given kind (Kind::Dc accepts memory DCs too); null otherwise.
GdiObject* Find(const void* handle, Kind kind);
template <class T>
T* FindAs(const void* handle, Kind kind) {
  return static_cast<T*>(Find(handle, kind));
}
// As Find, with a reference for the caller.
template <class T>
Ref<T> Acquire(const void* handle, Kind kind);
DcObj* FindDc(HDC dc);
// The kind of a live handle, 0 for none.
DWORD KindOf(const void* handle);
// Removes the handle and drops its reference; false when it is not live. Stock objects stay.
bool Unregister(const void* handle);

PenObj* StockPen(int which);
BrushObj* StockBrush(int which);
FontObj* StockFont(int which);
BitmapObj* StockBitmap();  // the 1 x 1 placeholder of a new memory DC
// A new DC's objects: the black pen, the white brush and the system font.
void SelectStockObjects(DcObj* dc);
// Takes the painter (its state saved, its transform and clip) as the DC's
// device space.
void BindPainter(DcObj* dc, QPainter* painter);

inline QColor Color(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF Colorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }
QString ToQString(LPCWSTR text, int count);
inline Qt::BrushStyle HatchStyle(int hatch) {
  // HS_FDIAGONAL runs down from left to right, as Qt's forward diagonal.
  static constexpr Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  return hatch >= 0 && hatch <= HS_DIAGCROSS ? kHatch[hatch] : Qt::SolidPattern;
}

// Logical to device mapping of a DC.
struct Mapping {
  double sx = 1, sy = 1, ox = 0, oy = 0;  // device = logical * s + o
  static Mapping Of(const DcState& s);
  QPointF MapF(double x, double y) const { return QPointF(x * sx + ox, y * sy + oy); }
  QPoint Map(int x, int y) const;
  QPoint Unmap(int x, int y) const;
  // A logical rectangle as device pixels, normalised.
  QRect MapRect(int l, int t, int r, int b) const;
  int MapWidth(int w) const;
};

}  // namespace platform::ui::detail
