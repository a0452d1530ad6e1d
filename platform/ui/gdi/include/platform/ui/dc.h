/*
 * Wraps the flat drawing calls in C++ objects, mostly by forwarding to the global function of the
 * same name with the stored handle filled in; the leading :: is needed because the member hides
 * that global. The create methods of the object classes hand their new handle to
 * CGdiObject::Attach, which replaces the old one. CDC keeps its own handle and an ownership flag.
 * Selecting an object passes its raw handle to the DC and returns the previous one in a temporary
 * wrapper, so callers put the previous object back before the selected one is destroyed.
 */
#pragma once
// The framework's drawing classes over the handles of gdi.h: CDC, CPen,
// CBrush, CFont, CBitmap, CRgn. An object owns the handle it created or
// attached and deletes it when destroyed; Detach gives the handle up.
//
// FromHandle and the "previous object" results of SelectObject are
// temporary wrappers that do not own their handle. They belong to the calling
// thread and stay valid until ReleaseTemporaryGdiObjects() (the message loop
// calls it when idle), so code may keep them across one message as it always did.
#include <concepts>
#include <cstdlib>
#include <utility>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/region.h"

// Declared ahead at global scope because the functions of platform::ui below return pointers to
// these classes before they are defined.
class CGdiObject;
class CDC;

namespace platform::ui {
// A wrapper of `kind` (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION)
// for a handle; null for a null handle.
PLATFORM_API CGdiObject* TemporaryGdiObject(HGDIOBJ handle, DWORD kind);
PLATFORM_API CDC* TemporaryDC(HDC dc);
// Drops this thread's temporary wrappers.
PLATFORM_API void ReleaseTemporaryGdiObjects();
}  // namespace platform::ui

// Base of the object classes and sole holder of the handle: the derived classes add no data, only
// typed creation and access. A null m_hObject means the object is empty.
class CGdiObject {
 public:
  CGdiObject() = default;
  // Virtual, so deleting a derived object through a CGdiObject pointer is well defined.
  virtual ~CGdiObject() { DeleteObject(); }
  // Copying is barred because two objects with one handle would both delete it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Public, but a direct write bypasses Attach: the old handle is then not deleted, and the new
  // one will be deleted by this object.
  HGDIOBJ m_hObject = nullptr;

  operator HGDIOBJ() const { return m_hObject; }  // NOLINT(google-explicit-constructor)
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Takes ownership of the handle. Null is refused before anything is deleted, so when a create
  // call fails on an object already in use, the method returns FALSE and the old handle stays in
  // place.
  BOOL Attach(HGDIOBJ h) {
    if (!h) return FALSE;
    DeleteObject();
    m_hObject = h;
    return TRUE;
  }
  HGDIOBJ Detach() { return std::exchange(m_hObject, nullptr); }
  BOOL DeleteObject() {
    if (!m_hObject) return FALSE;
    // The member is cleared before the handle is deleted, so a second call or the destructor finds
    // null and doesn't delete it again.
    return ::DeleteObject(std::exchange(m_hObject, nullptr));
  }
  // The result is that of the global call: the number of bytes stored, or 0 on failure. The
  // GetLog... helpers and GetBitmap pass it on unchanged.
  int GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
  BOOL CreateStockObject(int which) { return Attach(::GetStockObject(which)); }
  // Compares handles and not contents: two pens created with equal settings differ, while two
  // empty objects are equal.
  BOOL operator==(const CGdiObject& o) const { return m_hObject == o.m_hObject; }

  // Asks the system for the handle's type, so the wrapper fits whatever object it is. The
  // FromHandle methods of the derived classes name the type themselves and rely on the caller
  // passing a matching handle.
  static CGdiObject* FromHandle(HGDIOBJ h) { return platform::ui::TemporaryGdiObject(h, ::GetObjectType(h)); }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor can't report failure, so a pen that wasn't created shows only as a null handle.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT(google-explicit-constructor)
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
  int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
  // The downcast is unchecked and holds because TemporaryGdiObject makes the wrapper by the kind
  // it is given; the kind and the class in the cast must change together.
  static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(platform::ui::TemporaryGdiObject(h, OBJ_PEN)); }
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // Explicit, so that a plain number or COLORREF isn't silently turned into a brush.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT(google-explicit-constructor)
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
  BOOL CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  // A brush of a system colour that this object owns (the system's own brushes are shared).
  BOOL CreateSysColorBrush(int index) { return CreateSolidBrush(::GetSysColor(index)); }
  int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
  static CBrush* FromHandle(HBRUSH h) {
    return static_cast<CBrush*>(platform::ui::TemporaryGdiObject(h, OBJ_BRUSH));
  }
};

class CFont : public CGdiObject {
 public:
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT(google-explicit-constructor)
  BOOL CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirect(lf)); }
  // As in GDI, a negative height asks for a character height and a positive one for a cell height,
  // both in logical units.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  // A font of `pointSize` tenths of a point at the resolution of `dc` (the screen when null).
  PLATFORM_API BOOL CreatePointFont(int pointSize, LPCWSTR face, CDC* dc = nullptr);
  // As CreatePointFont with lfHeight read as tenths of a point.
  PLATFORM_API BOOL CreatePointFontIndirect(const LOGFONT* lf, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* lf) const { return GetObject(sizeof(LOGFONT), lf); }
  static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(platform::ui::TemporaryGdiObject(h, OBJ_FONT)); }
};

class CBitmap : public CGdiObject {
 public:
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT(google-explicit-constructor)
  PLATFORM_API BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
  CSize GetBitmapSize() const {
    // Starts at zero so that a call which writes nothing, as for an empty object, gives a 0 by 0
    // size.
    SIZE s{0, 0};
    platform::ui::GetBitmapSize(static_cast<HBITMAP>(m_hObject), &s);
    return s;
  }
  DWORD GetBitmapBits(DWORD size, LPVOID bits) const {
    return static_cast<DWORD>(::GetBitmapBits(*this, static_cast<LONG>(size), bits));
  }
  DWORD SetBitmapBits(DWORD size, const void* bits) {
    return static_cast<DWORD>(::SetBitmapBits(*this, size, bits));
  }
  static CBitmap* FromHandle(HBITMAP h) {
    return static_cast<CBitmap*>(platform::ui::TemporaryGdiObject(h, OBJ_BITMAP));
  }
};

class CRgn : public CGdiObject {
 public:
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT(google-explicit-constructor)
  // The right and bottom edges lie outside the region: (0, 0, 10, 10) covers the pixels 0 to 9
  // each way.
  BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
  BOOL CreateRectRgnIndirect(const RECT* r) { return Attach(::CreateRectRgnIndirect(r)); }
  BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
  BOOL CreateEllipticRgnIndirect(const RECT* r) { return Attach(::CreateEllipticRgnIndirect(r)); }
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
    return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
  }
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    return Attach(::CreatePolygonRgn(points, count, fillMode));
  }
  // The result is written into this object's region, which must exist already; create any region
  // first, such as an empty rectangle. The return value is the kind of region that results, or
  // ERROR, and not a BOOL.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
  }
  // Needs an existing region in this object too, because it goes through CombineRgn with RGN_COPY.
  int CopyRgn(const CRgn* src) { return CombineRgn(src, nullptr, RGN_COPY); }
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
  int OffsetRgn(POINT p) { return OffsetRgn(p.x, p.y); }
  // Reshapes the region behind the current handle, where CreateRectRgn would replace the handle.
  void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
  void SetRectRgn(const RECT* r) { SetRectRgn(r->left, r->top, r->right, r->bottom); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  BOOL PtInRegion(POINT p) const { return PtInRegion(p.x, p.y); }
  BOOL RectInRegion(const RECT* r) const { return ::RectInRegion(*this, r); }
  int GetRgnBox(RECT* r) const { return ::GetRgnBox(*this, r); }
  // A null argument compares as unequal and isn't dereferenced.
  BOOL EqualRgn(const CRgn* o) const { return o && ::EqualRgn(*this, *o); }
  static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(platform::ui::TemporaryGdiObject(h, OBJ_REGION)); }
};

// Texts of the framework's string class, or any type with GetString/GetLength.
template <class S>
concept KvTextLike = requires(const S& s) {
  { s.GetString() } -> std::convertible_to<LPCWSTR>;
  { s.GetLength() } -> std::convertible_to<int>;
};

// A device context with its drawing calls. It may own its handle or merely refer to it, and
// m_bOwns tells which; only Attach, and CreateCompatibleDC through it, sets that flag here.
class CDC {
 public:
  CDC() = default;
  virtual ~CDC() {
    // A handle that was put into m_hDC without Attach is left alone, as whoever supplied it still
    // has to release it.
    if (m_hDC && m_bOwns) ::DeleteDC(m_hDC);
  }
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  // Attach sets this to the same handle as m_hDC, and Detach and DeleteDC clear it. The drawing
  // calls and queries of this class all use m_hDC.
  HDC m_hAttribDC = nullptr;

  operator HDC() const { return m_hDC; }  // NOLINT(google-explicit-constructor)
  HDC GetSafeHdc() const { return m_hDC; }
  // The DC becomes this object's and is deleted with it (DeleteDC).
  BOOL Attach(HDC dc) {
    // A null handle, such as the result of a failed creation, leaves the object unchanged.
    if (!dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    m_bOwns = true;
    return TRUE;
  }
  HDC Detach() {
    m_hAttribDC = nullptr;
    // Ownership is dropped along with the handle, so the caller must now delete the DC.
    m_bOwns = false;
    return std::exchange(m_hDC, nullptr);
  }
  static CDC* FromHandle(HDC dc) { return platform::ui::TemporaryDC(dc); }

  // A null argument gives a memory DC that matches the screen. The new DC is owned, so it goes
  // away with this object.
  BOOL CreateCompatibleDC(CDC* like) { return Attach(::CreateCompatibleDC(like ? like->m_hDC : nullptr)); }
  // Deletes the DC whether or not m_bOwns is set, unlike the destructor, so don't call it on a
  // wrapper of someone else's DC.
  BOOL DeleteDC() {
    if (!m_hDC) return FALSE;
    m_bOwns = false;
    m_hAttribDC = nullptr;
    return ::DeleteDC(std::exchange(m_hDC, nullptr));
  }
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the level that SaveDC returned, or -1 for the most recent save; levels saved after the
  // restored one are dropped as well.
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  BOOL IsPrinting() const { return GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER; }
  // --- print jobs ---
  int StartDoc(LPDOCINFO info) { return ::StartDoc(m_hDC, info); }
  int StartDoc(LPCTSTR docName) {
    DOCINFO info;
    info.lpszDocName = docName;
    return ::StartDoc(m_hDC, &info);
  }
  // Pages belong between StartDoc and EndDoc, each opened by StartPage and closed by EndPage.
  // AbortDoc ends the job in place of EndDoc.
  int StartPage() { return ::StartPage(m_hDC); }
  int EndPage() { return ::EndPage(m_hDC); }
  int EndDoc() { return ::EndDoc(m_hDC); }
  int AbortDoc() { return ::AbortDoc(m_hDC); }
  int SetAbortProc(ABORTPROC proc) { return ::SetAbortProc(m_hDC, proc); }

  // --- objects ---
  CPen* SelectObject(CPen* pen) { return CPen::FromHandle(static_cast<HPEN>(Select(pen))); }
  // A null brush selects nothing and returns null, so passing a null "previous object" back is
  // harmless but restores nothing. The pen, font and bitmap overloads work the same way.
  CBrush* SelectObject(CBrush* brush) { return CBrush::FromHandle(static_cast<HBRUSH>(Select(brush))); }
  CFont* SelectObject(CFont* font) { return CFont::FromHandle(static_cast<HFONT>(Select(font))); }
  CBitmap* SelectObject(CBitmap* bitmap) { return CBitmap::FromHandle(static_cast<HBITMAP>(Select(bitmap))); }
  // Regions differ from the other objects: the DC clips with a copy, so the CRgn may be destroyed
  // afterwards, and the result is a region kind and not a previous object. Null removes the
  // clipping.
  int SelectObject(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  // The stock object can be of several types, so the previous one comes back as a plain CGdiObject
  // whose wrapper follows the handle's real type.
  CGdiObject* SelectStockObject(int which) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(which))); }
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
  }

  // --- attributes ---
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  CPoint SetBrushOrg(int x, int y) {
    // Zeroed first, so if the call fails without writing, the result is (0, 0), which can't be
    // told from a real origin there. The other getters and setters with a local point or size
    // share this.
    POINT prev{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &prev);
    return CPoint(prev);
  }
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
  CPoint GetBrushOrg() const {
    POINT p{0, 0};
    ::GetBrushOrgEx(m_hDC, &p);
    return CPoint(p);
  }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  int SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  // Has a visible effect only while the stock DC_BRUSH is selected; SetDCPenColor likewise goes
  // with DC_PEN.
  COLORREF SetDCBrushColor(COLORREF c) { return ::SetDCBrushColor(m_hDC, c); }
  COLORREF SetDCPenColor(COLORREF c) { return ::SetDCPenColor(m_hDC, c); }

  // --- mapping ---
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetViewportOrg(int x, int y) { return PointCall(::SetViewportOrgEx, x, y); }
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const {
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
  }
  // Returns the origin from before the move, not the new one; OffsetWindowOrg does the same.
  CPoint OffsetViewportOrg(int dx, int dy) { return PointCall(::OffsetViewportOrgEx, dx, dy); }
  CPoint SetWindowOrg(int x, int y) { return PointCall(::SetWindowOrgEx, x, y); }
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const {
    POINT p{0, 0};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
  }
  CPoint OffsetWindowOrg(int dx, int dy) { return PointCall(::OffsetWindowOrgEx, dx, dy); }
  // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC; the other mapping modes ignore
  // them. For MM_ISOTROPIC, set the window extent before the viewport extent.
  CSize SetViewportExt(int cx, int cy) { return SizeCall(::SetViewportExtEx, cx, cy); }
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CSize GetViewportExt() const {
    SIZE s{0, 0};
    ::GetViewportExtEx(m_hDC, &s);
    return s;
  }
  CSize SetWindowExt(int cx, int cy) { return SizeCall(::SetWindowExtEx, cx, cy); }
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize GetWindowExt() const {
    SIZE s{0, 0};
    ::GetWindowExtEx(m_hDC, &s);
    return s;
  }
  void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  // A RECT is four LONGs in the order left, top, right, bottom, so it can be read as two points.
  // Where the mapping flips an axis, the result can have top greater than bottom and isn't
  // normalised.
  void LPtoDP(RECT* r) const { ::LPtoDP(m_hDC, reinterpret_cast<POINT*>(r), 2); }
  void LPtoDP(SIZE* s) const { SizeMap(s, true); }
  void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(RECT* r) const { ::DPtoLP(m_hDC, reinterpret_cast<POINT*>(r), 2); }
  void DPtoLP(SIZE* s) const { SizeMap(s, false); }

  // --- clipping ---
  int SelectClipRgn(CRgn* region) { return SelectObject(region); }
  // Combines the region with the current clip by mode; a null region is meaningful only with
  // RGN_COPY, where it removes the clip. Region coordinates are device units, while the clip
  // rectangle calls below take logical ones.
  int SelectClipRgn(CRgn* region, int mode) {
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode);
  }
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(const RECT* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(const RECT* r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
  int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
  int GetClipBox(RECT* r) const { return ::GetClipBox(m_hDC, r); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }

  // --- lines and shapes ---
  CPoint MoveTo(int x, int y) {
    POINT prev{0, 0};
    ::MoveToEx(m_hDC, x, y, &prev);
    return prev;
  }
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  CPoint GetCurrentPosition() const {
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
  }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylines) {
    // The test comes before the cast because a negative count would turn into a huge unsigned one:
    // -1 becomes 4294967295.
    return polylines > 0 && ::PolyPolyline(m_hDC, points, counts, static_cast<DWORD>(polylines));
  }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  // The corner point carries the width and height of the ellipse that rounds the corners, not a
  // position.
  BOOL RoundRect(const RECT* r, POINT corner) {
    return RoundRect(r->left, r->top, r->right, r->bottom, corner.x, corner.y);
  }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  // The last two points needn't lie on the curve: the arc starts and ends where the lines from the
  // centre of the rectangle to them cross the ellipse.
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  // A null brush is passed on as a null handle, whereas FillRgn and FrameRgn return FALSE for one.
  void FillRect(const RECT* r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  void FrameRect(const RECT* r, CBrush* brush) {
    ::FrameRect(m_hDC, r, brush ? static_cast<HBRUSH>(*brush) : nullptr);
  }
  void InvertRect(const RECT* r) { ::InvertRect(m_hDC, r); }
  // Drawn by inversion, so a second call with the same rectangle removes it; calls must therefore
  // come in pairs.
  void DrawFocusRect(const RECT* r) { ::DrawFocusRect(m_hDC, r); }
  void FillSolidRect(const RECT* r, COLORREF c) { platform::ui::FillSolidRect(m_hDC, r, c); }
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
    // Turns position and size into edges: (10, 20, 30, 40) becomes the rectangle 10, 20, 40, 60.
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
  }
  void Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight) {
    // The reverse step, from edges to position and size: 10, 20, 40, 60 is passed on as (10, 20,
    // 30, 40).
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, topLeft, bottomRight);
  }
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    platform::ui::Draw3dRect(m_hDC, x, y, cx, cy, topLeft, bottomRight);
  }
  // The null tests must come first, because both pointers are dereferenced to get their handles.
  BOOL FillRgn(CRgn* region, CBrush* brush) { return region && brush && ::FillRgn(m_hDC, *region, *brush); }
  BOOL FrameRgn(CRgn* region, CBrush* brush, int w, int h) {
    return region && brush && ::FrameRgn(m_hDC, *region, *brush, w, h);
  }
  BOOL PaintRgn(CRgn* region) { return region && ::PaintRgn(m_hDC, *region); }
  BOOL GradientFill(TRIVERTEX* v, ULONG nv, PVOID mesh, ULONG nm, ULONG mode) {
    return ::GradientFill(m_hDC, v, nv, mesh, nm, mode);
  }
  // Returns the colour really set, which may differ from the one asked for; SetPixelV reports only
  // success.
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
  BOOL SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

  // --- text ---
  int DrawText(LPCWSTR text, int count, RECT* r, UINT format) { return ::DrawText(m_hDC, text, count, r, format); }
  // The length comes from the string object, so the text isn't measured by its terminator. The
  // text overloads of TextOut, ExtTextOut and GetTextExtent do the same.
  template <KvTextLike S>
  int DrawText(const S& text, RECT* r, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), r, format);
  }
  BOOL TextOut(int x, int y, LPCWSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
  template <KvTextLike S>
  BOOL TextOut(int x, int y, const S& text) {
    return TextOut(x, y, text.GetString(), text.GetLength());
  }
  CSize TabbedTextOut(int x, int y, LPCWSTR text, int count, int tabPositions, const INT* tabStops, int tabOrigin) {
    const LONG r = ::TabbedTextOut(m_hDC, x, y, text, count, tabPositions, tabStops, tabOrigin);
    // The result packs the width in the low word and the height in the high word: 0x00100064 means
    // 100 wide and 16 high.
    return CSize(LOWORD(r), HIWORD(r));
  }
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* r, LPCWSTR text, UINT count, const INT* dx) {
    return ::ExtTextOut(m_hDC, x, y, options, r, text, count, dx);
  }
  template <KvTextLike S>
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* r, const S& text, const INT* dx) {
    return ExtTextOut(x, y, options, r, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
  }
  CSize GetTextExtent(LPCWSTR text, int count) const {
    SIZE s{0, 0};
    ::GetTextExtentPoint32(m_hDC, text, count, &s);
    return s;
  }
  template <KvTextLike S>
  CSize GetTextExtent(const S& text) const {
    return GetTextExtent(text.GetString(), text.GetLength());
  }
  // Same as GetTextExtent, as there is only one DC to measure on; GetOutputTextMetrics follows the
  // same pattern.
  CSize GetOutputTextExtent(LPCWSTR text, int count) const { return GetTextExtent(text, count); }
  BOOL GetTextMetrics(TEXTMETRIC* tm) const { return ::GetTextMetrics(m_hDC, tm); }
  BOOL GetOutputTextMetrics(TEXTMETRIC* tm) const { return GetTextMetrics(tm); }

  // --- copies ---
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    // A null source becomes a null handle, which suits raster operations that read no source, such
    // as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  // Source pixels of the colour key are skipped, so the destination shows through there.
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT key) {
    return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, key);
  }
  // With AC_SRC_ALPHA in the blend, the source's colours must already be multiplied by their
  // alpha, which is how the bitmaps of bitmap.h are stored.
  BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend) {
    return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, blend);
  }

 protected:
  bool m_bOwns = false;  // Attach made the DC this object's

 private:
  // Shared step of the typed SelectObject overloads. It returns the raw previous handle, and each
  // overload casts that to its own type, which holds because selecting an object replaces one of
  // the same type.
  HGDIOBJ Select(CGdiObject* o) { return o ? ::SelectObject(m_hDC, o->m_hObject) : nullptr; }
  // Runs a setter that reports the old value through its last argument and returns that value; the
  // setter's own BOOL is dropped. SizeCall is the counterpart for extents.
  CPoint PointCall(BOOL (*fn)(HDC, int, int, POINT*), int a, int b) {
    POINT prev{0, 0};
    fn(m_hDC, a, b, &prev);
    return prev;
  }
  CSize SizeCall(BOOL (*fn)(HDC, int, int, SIZE*), int a, int b) {
    SIZE prev{0, 0};
    fn(m_hDC, a, b, &prev);
    return prev;
  }
  void SizeMap(SIZE* s, bool toDevice) const {
    // A size has no position, so it is mapped as the distance between two points, which cancels
    // the origins. With the viewport origin at (10, 10) in MM_TEXT, 30 by 20 maps to (10, 10) and
    // (40, 30), and the difference is 30 by 20 again.
    POINT p[2] = {{0, 0}, {s->cx, s->cy}};
    if (toDevice) ::LPtoDP(m_hDC, p, 2);
    else ::DPtoLP(m_hDC, p, 2);
    s->cx = std::abs(p[1].x - p[0].x);
    // The absolute value keeps the size positive in mapping modes whose y axis points up.
    s->cy = std::abs(p[1].y - p[0].y);
  }
};
