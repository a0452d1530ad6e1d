// The canvas window: construction and release, the window class, zoom and
// scroll sizes, point conversion, the tracker, mouse, cursor and keys.
#include "ximage_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host_records.h"
#include "platform/kits/ximage.h"
#include "platform/ui/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

IMPLEMENT_DYNCREATE(CxImageView, CScrollView)

namespace {
enum CursorIndex { kArrow = 0, kCross = 1, kHand = 2, kSizeAll = 3 };

// (the rectangle's four values times a factor, each truncated)
RECT Scaled(const RECT& r, double f) {
  return RECT{static_cast<LONG>(r.left * f), static_cast<LONG>(r.top * f), static_cast<LONG>(r.right * f),
              static_cast<LONG>(r.bottom * f)};
}

bool InRectInclusive(const RECT& r, POINT p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
}  // namespace

CxImageView::CxImageView() {
  hatch_brush = new CBrush(HS_DIAGCROSS, RGB(191, 191, 191));
  mark_pen = new CPen(PS_DASHDOT, 1, RGB(255, 0, 0));
  tracker.m_nStyle = CRectTracker::dottedLine | CRectTracker::resizeOutside;
  tracker.m_nHandleSize = 10;
  tracker.m_rect = CRect(0, 0, 100, 100);
  cursors[kArrow] = ::LoadCursor(nullptr, IDC_ARROW);
  cursors[kCross] = ::LoadCursor(nullptr, IDC_CROSS);
  cursors[kHand] = ::LoadCursor(nullptr, IDC_HAND);
  cursors[kSizeAll] = ::LoadCursor(nullptr, IDC_SIZEALL);
  composed_bg = new CxImage();
  clipboard_format = static_cast<int>(::RegisterClipboardFormat(u"CF_CXIMAGE"));
}

CxImageView::~CxImageView() { CxImageView::ClearAll(); }

void CxImageView::ReleaseBitmap(HBITMAP* bitmap) {
  if (bitmap && *bitmap) {
    ::DeleteObject(*bitmap);
    *bitmap = nullptr;
  }
}

void CxImageView::ClearAll() {
  delete hatch_brush;
  hatch_brush = nullptr;
  delete mark_pen;
  mark_pen = nullptr;
  delete view_font;
  view_font = nullptr;
  ClearFontsAll();
  ReleaseBitmap(&main_bitmap);
  ReleaseBitmap(&nine_patch_bitmap);
  delete main_image;
  main_image = nullptr;
  delete nine_patch_image;
  nine_patch_image = nullptr;
  is_nine_patch = 0;
  // Nothing is shown any more, so the background records go with the model.
  SetBgImage(nullptr);
  ReleaseBitmap(&bg_bitmap);
  CxUILayoutModel::ClearAll();
  for (CString* text : {&design_package_name, &design_module_tag, &design_inherit_option, &design_boot_msg_id,
                        &design_broadcast_msg_id, &design_fullscreen_imgs, &design_model_id, &design_baseclass,
                        &design_class, &design_module})
    text->Empty();
  delete composed_bg;
  composed_bg = nullptr;
  track_active = false;
}

void CxImageView::ClearUICtrlImagesAll() {
  SetBgImage(nullptr);
  ReleaseBitmap(&bg_bitmap);
  CxUILayoutModel::ClearUICtrlImagesAll();
}

bool CxImageView::BackgroundShown(const ui_res_info_s* bgCtrl) const {
  return bgCtrl && bg_image && bgCtrl->image == bg_image;
}

void CxImageView::SetBgImage(CxImage* image) {
  bg_image = image;
  if (retired_bg_ctrl && retired_bg_ctrl->image != image) ReleaseRetiredBackground();
}

void CxImageView::OnDestroy() {
  if (track_active) {
    track_copy.EndTrack(TRUE);
    track_active = false;
  }
  ClearAll();
  CScrollView::OnDestroy();
}

// ---- window class, updates, scrolling, printing ----

BOOL CxImageView::PreCreateWindow(CREATESTRUCT& cs) {
  WNDCLASS wc{};
  if (!::GetClassInfo(nullptr, CXIMAGE_VIEW_CLASS, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = CXIMAGE_VIEW_CLASS;
    if (!::RegisterClass(&wc)) AfxThrowResourceException();
  }
  cs.lpszClass = CXIMAGE_VIEW_CLASS;
  return CScrollView::PreCreateWindow(cs);
}

void CxImageView::OnInitialUpdate() {
  CScrollView::OnInitialUpdate();
  if (HDC screen = ::GetDC(nullptr)) {
    dpi_y = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
  }
  if (dpi_y < 1) dpi_y = 96;
  if (!view_font) {
    view_font = new CFont();
    LOGFONT lf{};
    lf.lfHeight = -(10 * dpi_y + 36) / 72;
    lf.lfWeight = FW_NORMAL;
    const char16_t face[] = u"Times New Roman";
    std::memcpy(lf.lfFaceName, face, sizeof face);
    view_font->CreateFontIndirect(&lf);
  }
}

void CxImageView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  int w = 0, h = 0;
  GetImageSize(&w, &h);
  UpdateScrollSizesFrom(w, h);
  CScrollView::OnUpdate(sender, hint, hintObject);
}

void CxImageView::UpdateScrollSizesFrom(int width, int height) {
  SetScrollSizes(MM_TEXT, SIZE{static_cast<LONG>(width * zoom_factor), static_cast<LONG>(height * zoom_factor)});
}

CSize CxImageView::ScrollBaseSize() const {
  // The composed background while it holds a picture; an empty one (a plain
  // picture is shown) would leave nothing to scroll, so the displayed image's
  // size counts then.
  if (composed_bg && composed_bg->IsValid())
    return CSize(static_cast<int>(composed_bg->GetWidth()), static_cast<int>(composed_bg->GetHeight()));
  if (CxImage* image = GetImage())
    return CSize(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
  return CSize(0, 0);
}

BOOL CxImageView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
  if (m_hWnd) {
    // The bars' 16-bit position is not enough for large images: a thumb
    // track takes the bar's own 32-bit track position.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS;
    if (LOBYTE(scrollCode) == SB_THUMBTRACK && ::GetScrollInfo(m_hWnd, SB_HORZ, &si)) pos = static_cast<UINT>(si.nTrackPos);
    else if (HIBYTE(scrollCode) == SB_THUMBTRACK && ::GetScrollInfo(m_hWnd, SB_VERT, &si))
      pos = static_cast<UINT>(si.nTrackPos);
  }
  return CScrollView::OnScroll(scrollCode, pos, doScroll);
}

BOOL CxImageView::OnPreparePrinting(CPrintInfo* info) {
  if (info && info->m_pPD) info->m_pPD->m_pd.nToPage = 1;
  return DoPreparePrinting(info);
}

BOOL CxImageView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ID_FILE_OPEN) {
    OnFileOpen();
    return TRUE;
  }
  return CScrollView::OnCommand(wParam, lParam);
}

BOOL CxImageView::OnEraseBkgnd(HDC) { return TRUE; }

void CxImageView::Repaint(BOOL erase) {
  if (m_hWnd) Invalidate(erase);
}

// ---- zoom ----

// The zoom steps and the wheel change the zoom alone; the scroll range
// follows, or the far part of an enlarged picture could not be reached.
void CxImageView::UpdateZoomedScrollSizes() {
  if (!m_hWnd) return;
  const CSize base = ScrollBaseSize();
  UpdateScrollSizesFrom(base.cx, base.cy);
}

void CxImageView::SetZoomFactor(double zoom, BOOL redraw) {
  zoom_factor = zoom;
  optimized_rect_zoomed = Scaled(optimized_rect, zoom);
  tracker.m_rect = is_nine_patch ? Scaled(nine_patch_padding, zoom) : Scaled(selection_rect, zoom);
  const CSize base = ScrollBaseSize();
  UpdateScrollSizesFrom(base.cx, base.cy);
  if (redraw) Repaint();
}

void CxImageView::OnViewZoomin() {
  if (zoom_factor >= 16) return;
  if (zoom_factor == 0.5) zoom_factor = 0.75;
  else if (zoom_factor == 0.75) zoom_factor = 1;
  else if (zoom_factor == 1) zoom_factor = 1.5;
  else if (zoom_factor == 1.5) zoom_factor = 2;
  else zoom_factor *= 2;
  UpdateZoomedScrollSizes();
  Repaint();
}

void CxImageView::OnViewZoomout() {
  if (zoom_factor <= 0.0625) return;
  if (zoom_factor == 2) zoom_factor = 1.5;
  else if (zoom_factor == 1.5) zoom_factor = 1;
  else if (zoom_factor == 1) zoom_factor = 0.75;
  else if (zoom_factor == 0.75) zoom_factor = 0.5;
  else zoom_factor *= 0.5;
  UpdateZoomedScrollSizes();
  Repaint();
}

BOOL CxImageView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (!(flags & MK_CONTROL)) return CScrollView::OnMouseWheel(flags, delta, point);
  int p = static_cast<int>(zoom_factor * 100);
  const int before = p;
  UINT lines = 3;
  if (!::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
  if (lines == WHEEL_PAGESCROLL) {
    p = delta < 0 ? std::min(500, p + 10) : std::max(10, p - 10);
  } else {
    const int steps = std::abs(static_cast<int>(delta)) * static_cast<int>(lines) / WHEEL_DELTA;
    for (int i = 0; i < steps; ++i) {
      p = p / 10 * 10;
      p = delta < 0 ? std::min(500, p + 10) : std::max(10, p - 10);
    }
  }
  if (p == before) return TRUE;
  zoom_factor = p / 100.0;
  // The tracker follows the nine-patch padding of a nine-patch image and the
  // selection otherwise (the padding of a plain image is empty).
  tracker.m_rect = is_nine_patch ? Scaled(nine_patch_padding, zoom_factor) : Scaled(selection_rect, zoom_factor);
  UpdateZoomedScrollSizes();
  Notify(2, nullptr, 0, zoom_factor, selection_rect);
  Repaint();
  return TRUE;
}

void CxImageView::SetScale(double scale, BOOL redraw) {
  if (scale < 0.1 || scale > 5) return;
  scale_factor = scale;
  tracker.m_rect = Scaled(selection_rect, scale_factor);
  if (redraw) Repaint();
}

void CxImageView::SetScaleFactor(double scale, BOOL redraw) {
  scale_factor = scale;
  if (redraw) Repaint();
}

int CxImageView::ToggleSimulateMode(BOOL redraw) {
  simulate_mode = simulate_mode ? 0 : 1;
  if (redraw) Repaint();
  return simulate_mode;
}

void CxImageView::SetBgToTop(int on, BOOL redraw) {
  bg_to_top = on;
  if (redraw) Repaint();
}

void CxImageView::ShowCtrlsLayout(int on, BOOL redraw) {
  show_ctrls_layout = on;
  if (redraw) Repaint();
}

void CxImageView::ShowOptimizedRect(int on, BOOL redraw) {
  show_optimized_rect = on;
  if (redraw) Repaint();
}

void CxImageView::SetDrawRatioMode(int mode, BOOL redraw) {
  draw_ratio_mode = mode;
  if (redraw) Repaint();
}

void CxImageView::ShowCenterPosMark(int mode, BOOL redraw) {
  if (mode != -1) center_mark_mode = mode;
  if (redraw) Repaint();
}

void CxImageView::SetCenterPos(int x, int y, BOOL redraw, int mode) {
  center_pos = POINT{x, y};
  if (mode != -1) center_mark_mode = mode;
  if (redraw) Repaint();
}

void CxImageView::SetCenterOffset(int x, int y, BOOL redraw, int on) {
  center_offset = POINT{x, y};
  if (on != -1) center_offset_on = on;
  if (redraw) Repaint();
}

void CxImageView::SetOptimizedRect(const RECT* rect, BOOL redraw) {
  optimized_rect = rect ? *rect : RECT{0, 0, 0, 0};
  optimized_rect_zoomed = Scaled(optimized_rect, zoom_factor);
  if (redraw) Repaint();
}

void CxImageView::ClearFontBySize(int pointSize) { GfxClearIntFontObjMapBySize(&font_map, pointSize); }

void CxImageView::ClearFontsAll() { GfxClearIntFontObjMap(&font_map); }

CFont* CxImageView::FontBySize(int pointSize) {
  LOGFONT lf{};
  CFont* font = GfxGetFontBySize(&font_map, pointSize, &lf, dpi_y, u"Times New Roman");
  return font ? font : view_font;
}

// ---- images and points ----

CxImage* CxImageView::GetImage() const {
  if (is_nine_patch && nine_patch_image) return nine_patch_image;
  return main_image;
}

void CxImageView::GetImageSize(int* width, int* height) const {
  CxImage* image = GetImage();
  if (!image || !width || !height) return;
  *width = static_cast<int>(image->GetWidth());
  *height = static_cast<int>(image->GetHeight());
}

CxImage* CxImageView::ShownImage() const {
  if (composed_bg && composed_bg->IsValid()) return composed_bg;
  CxImage* image = GetImage();
  return image && image->IsValid() ? image : nullptr;
}

void CxImageView::GetImageXY(CxImage* image, long* x, long* y) const {
  if (!x || !y) return;
  const CPoint scroll = GetScrollPosition();
  const double zoom = zoom_factor > 0 ? zoom_factor : 1.0;
  double fx = (*x + scroll.x) / zoom, fy = (*y + scroll.y) / zoom;
  if (stretch_mode && m_hWnd) {
    if (!image) image = GetImage();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    if (image && client.right > 0 && client.bottom > 0) {
      fx = fx * image->GetWidth() / client.right;
      fy = fy * image->GetHeight() / client.bottom;
    }
  }
  *x = static_cast<long>(fx);
  *y = static_cast<long>(fy);
}

void CxImageView::ClientToImage(int* x, int* y) const {
  long lx = *x, ly = *y;
  GetImageXY(ShownImage(), &lx, &ly);
  *x = static_cast<int>(lx);
  *y = static_cast<int>(ly);
}

bool CxImageView::SetImageRectSelection(const RECT& rect) {
  CxImage* image = GetImage();
  if (!image) return false;
  // The rectangle is in zoomed document coordinates (the scroll position is
  // already in it), so only the zoom is taken off.
  const double zoom = zoom_factor > 0 ? zoom_factor : 1.0;
  const LONG h = static_cast<LONG>(image->GetHeight());
  const LONG l = static_cast<LONG>(rect.left / zoom), t = static_cast<LONG>(rect.top / zoom);
  const LONG r = static_cast<LONG>(rect.right / zoom), b = static_cast<LONG>(rect.bottom / zoom);
  image->SelectionClear();
  image->SelectionAddRect(RECT{l, h - t - 1, r, h - b - 1}, 255);
  return true;
}

// ---- tracker ----

void CxImageView::SetTrackerPos(ui_res_info_s* ctrl, const TCHAR* label, int x, int y, int cx, int cy, BOOL redraw) {
  tracker_label[0] = 0;
  if (label) {
    int i = 0;
    for (; i < 99 && label[i]; ++i) tracker_label[i] = label[i];
    tracker_label[i] = 0;
  }
  cur_ctrl = ctrl;
  selection_rect = RECT{x, y, x + cx, y + cy};
  tracker.m_rect = Scaled(selection_rect, zoom_factor);
  if (redraw) Repaint();
}

void CxImageView::SetTrackerPos(ui_res_info_s* ctrl, const TCHAR* label, RECT rect, BOOL redraw) {
  SetTrackerPos(ctrl, label, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, redraw);
}

CRect CxImageView::GetTrackerRect() const {
  const CRect& t = tracker.m_rect;
  if (t.Width() == 0 || t.Height() == 0) return CRect(0, 0, 0, 0);
  if (zoom_factor >= 0.1 && zoom_factor != 1) return CRect(Scaled(t, 1.0 / zoom_factor));
  return t;
}

void CxImageView::Notify(unsigned code, ui_res_info_s* ctrl, int hit, double zoom, const RECT& r) {
  if (noti_fn) noti_fn(noti_ctx, code, ctrl, hit, zoom, r.left, r.top, r.right, r.bottom);
}

int CxImageView::MoveTracker(int dx, int dy, BOOL resize, BOOL edge, ui_res_info_s** outCtrl, BOOL notify) {
  ui_res_info_s* ctrl = cur_ctrl;
  if (!ctrl || (dx == 0 && dy == 0)) return 0;
  const RECT before = ctrl->rect;
  RECT r = before;
  ::OffsetRect(&r, dx, dy);
  if (resize) {
    if (edge) {
      r.right = before.right;
      r.bottom = before.bottom;
    } else {
      r.left = before.left;
      r.top = before.top;
    }
  }
  ctrl->rect = r;
  if (outCtrl) *outCtrl = ctrl;
  // The tracker (the rect times the zoom) first: the image selection is
  // taken from it, zoom removed, so it covers the control's own pixels.
  SetTrackerPos(ctrl, ctrl->title, ctrl->rect, FALSE);
  SetImageRectSelection(tracker.m_rect);
  if (notify) Notify(1, ctrl, 1, 1.0, ctrl->rect);
  Repaint();
  return 1;
}

int CxImageView::DoArrowKeyDown(UINT key, UINT, UINT) {
  switch (key) {
    case VK_LEFT: return MoveTracker(-1, 0, FALSE, FALSE, nullptr, TRUE);
    case VK_RIGHT: return MoveTracker(1, 0, FALSE, FALSE, nullptr, TRUE);
    case VK_UP: return MoveTracker(0, -1, FALSE, FALSE, nullptr, TRUE);
    case VK_DOWN: return MoveTracker(0, 1, FALSE, FALSE, nullptr, TRUE);
    default: return 0;
  }
}

// ---- mouse ----

POINT CxImageView::SimulatePoint(POINT client) const {
  // The simulate view shows the background image (else the displayed one)
  // at the zoom, scrolled; the controls' rects are in its pixels.
  long x = client.x, y = client.y;
  GetImageXY(bg_image && bg_image->IsValid() ? bg_image : nullptr, &x, &y);
  return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

void CxImageView::OnLButtonDown(UINT flags, CPoint point) {
  if (simulate_mode && cur_ctrls) {
    pressed_ctrl = nullptr;
    const POINT at = SimulatePoint(point);
    for (ui_res_info_s* c : *cur_ctrls) {
      if (c && InRectInclusive(c->rect, at)) {
        pressed_ctrl = c;
        break;
      }
    }
    if (pressed_ctrl) Repaint();
    return;
  }
  switch (mouse_mode) {
    case 0:
    case 1:
      if (ShownImage()) {
        const CPoint scroll = GetScrollPosition();
        pan_start[0] = point.x;
        pan_start[1] = point.y;
        pan_start[2] = scroll.x;
        pan_start[3] = scroll.y;
      }
      return;
    case 3: Repaint(FALSE); return;
    case 4: break;
    default: return;
  }

  // The control under the press (a press need not follow a move, as on a touch screen).
  if (CxImage* image = ShownImage()) {
    long ix = point.x, iy = point.y;
    GetImageXY(image, &ix, &iy);
    hover_ctrl = GetUICtrlByPos(static_cast<int>(ix), static_cast<int>(iy), FALSE);
  }
  // Selection: a working copy of the tracker, in client coordinates.
  const CPoint scroll = GetScrollPosition();
  track_copy = tracker;
  track_copy.m_rect.OffsetRect(-scroll.x, -scroll.y);
  int hit = CRectTracker::hitNothing;
  if (hover_ctrl) {
    ui_res_info_s* ctrl = hover_ctrl;
    SetTrackerPos(ctrl, ctrl->title, ctrl->rect, FALSE);
    // The control's rect is in image coordinates: tracked at the zoom, on screen.
    track_copy.m_rect = CRect(Scaled(ctrl->rect, zoom_factor));
    track_copy.m_rect.OffsetRect(-scroll.x, -scroll.y);
    hit = 1;
    if (ui_ctrl_editing) {
      const int h = track_copy.HitTest(point);
      track_copy.BeginTrack(this, point, h >= 0 ? h : CRectTracker::hitMiddle, TRUE);
      track_hit = hit;
      track_active = true;
      return;
    }
  } else {
    hit = track_copy.HitTest(point);
    if (ui_ctrl_editing) {
      if (hit >= 0) track_copy.BeginTrack(this, point, hit, TRUE);
      else track_copy.BeginRubberBand(this, point, TRUE);
      track_hit = hit;
      track_active = true;
      return;
    }
  }
  FinishSelection(hit);
}

void CxImageView::FinishSelection(int hit) {
  const CPoint scroll = GetScrollPosition();
  if (track_active) {
    track_active = false;
    const bool band = track_copy.IsRubberBand() != FALSE;
    const bool changed = track_copy.EndTrack(FALSE) != FALSE;
    CRect r = track_copy.m_rect;
    r.NormalizeRect();
    if (changed && r.Width() >= 1 && r.Height() >= 1) {
      r.OffsetRect(scroll.x, scroll.y);
      tracker.m_rect = r;
      SetImageRectSelection(tracker.m_rect);
    } else if (band) {
      // A press without a drag puts the tracker back on the current control.
      tracker.m_rect = cur_ctrl ? CRect(Scaled(cur_ctrl->rect, zoom_factor)) : CRect(0, 0, 0, 0);
    }
  }
  selection_rect = Scaled(tracker.m_rect, 1.0 / (zoom_factor > 0 ? zoom_factor : 1.0));
  if (noti_fn) {
    Notify(1, cur_ctrl, hit, zoom_factor, selection_rect);
    if (m_hWnd) SetFocus();
  }
  const CSize base = ScrollBaseSize();
  if (m_hWnd && (base.cx > 0 || base.cy > 0)) UpdateScrollSizesFrom(base.cx, base.cy);
  Repaint();
}

void CxImageView::OnLButtonUp(UINT flags, CPoint point) {
  if (track_active) {
    track_copy.TrackMove(point);
    FinishSelection(track_hit);
    return;
  }
  CScrollView::OnLButtonUp(flags, point);
}

void CxImageView::OnMouseMove(UINT flags, CPoint point) {
  if (track_active) {
    track_copy.TrackMove(point);
    Repaint();
    return;
  }
  if (simulate_mode) {
    if ((flags & MK_LBUTTON) && pressed_ctrl && !InRectInclusive(pressed_ctrl->rect, SimulatePoint(point))) {
      pressed_ctrl = nullptr;
      Repaint();
    }
    return;
  }
  CxImage* image = GetImage();
  if (!image || !image->IsValid()) image = composed_bg && composed_bg->IsValid() ? composed_bg : nullptr;
  if (!image) {
    cursor_outside = 1;
    hover_ctrl = nullptr;
    ::SetCursor(cursors[kArrow]);
    return;
  }
  long ix = point.x, iy = point.y;
  GetImageXY(image, &ix, &iy);
  hover_ctrl = GetUICtrlByPos(static_cast<int>(ix), static_cast<int>(iy), FALSE);
  if (ix < 0 || iy < 0 || ix >= static_cast<long>(image->GetWidth()) || iy >= static_cast<long>(image->GetHeight())) {
    cursor_outside = 1;
    hover_ctrl = nullptr;
    return;
  }
  cursor_outside = 0;
  if (flags & MK_LBUTTON) {
    // A drag never changes the image's pixels (editing works on the layout only).
    if (hover_ctrl) return;
    if (mouse_mode == 0) {
      ::SetCursor(cursors[kSizeAll]);
      RECT frame{};
      CWnd* parent = GetParent();
      ::GetClientRect(parent ? parent->GetSafeHwnd() : m_hWnd, &frame);
      const CSize total = GetTotalSize();
      const int sx = frame.right - frame.left < total.cx ? pan_start[2] + pan_start[0] - point.x : 0;
      const int sy = frame.bottom - frame.top < total.cy ? pan_start[3] + pan_start[1] - point.y : 0;
      ::SetScrollPos(m_hWnd, SB_HORZ, sx, TRUE);
      ::SetScrollPos(m_hWnd, SB_VERT, sy, TRUE);
      if (ui_ctrl_editing) Repaint(FALSE);
    } else if (mouse_mode == 1) {
      ui_res_info_s* under = GetUICtrlByPos(static_cast<int>(ix), static_cast<int>(iy), FALSE);
      if (under && under != cur_ctrl) ::SetCursor(cursors[kSizeAll]);
      else if (!under) ::SetCursor(cursors[kCross]);
    }
    return;
  }
  if (hover_ctrl == cur_ctrl && hover_ctrl) return;
  ::SetCursor(hover_ctrl ? cursors[kSizeAll] : cursors[kCross]);
}

BOOL CxImageView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (simulate_mode && cur_ctrls) {
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(m_hWnd, &p);
    p = SimulatePoint(p);
    bool over = false;
    for (ui_res_info_s* c : *cur_ctrls)
      if (c && InRectInclusive(c->rect, p)) over = true;
    ::SetCursor(cursors[over ? kHand : kCross]);
    return TRUE;
  }
  CRectTracker copy = tracker;
  const CPoint scroll = GetScrollPosition();
  copy.m_rect.OffsetRect(-scroll.x, -scroll.y);
  if (copy.SetCursor(this, hitTest)) return TRUE;
  if (hover_ctrl && hover_ctrl != cur_ctrl) ::SetCursor(cursors[kSizeAll]);
  else if (!hover_ctrl) ::SetCursor(cursors[cursor_outside ? kArrow : kCross]);
  return TRUE;
}

void CxImageView::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  if (ui_ctrl_editing) {
    int dx = 0, dy = 0;
    switch (vk) {
      case VK_LEFT: dx = -1; break;
      case VK_RIGHT: dx = 1; break;
      case VK_UP: dy = -1; break;
      case VK_DOWN: dy = 1; break;
      default: break;
    }
    if (dx || dy) {
      tracker.m_rect.OffsetRect(dx, dy);
      SetImageRectSelection(tracker.m_rect);
      Repaint();
      return;
    }
  }
  CScrollView::OnKeyDown(vk, repeat, flags);
}
