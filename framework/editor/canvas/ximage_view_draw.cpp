// The canvas's painting: the hatch pattern, the layout view (outline of the
// current group's controls with their images, texts and label fields), the
// simulate view, the tracker, its label, the optimised rectangle and the marks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kits/ximage.h"
#include "platform/ui/gdi.h"
#include "platform/ui/window.h"
#include "platform/base/systime.h"
#include "str_search.h"
#include "ximage_view.h"

namespace {

// The memory bitmap of one paint, at image scale.
class PaintBuffer {
 public:
  PaintBuffer(CDC* like, int width, int height) : width_(width), height_(height) {
    // The bitmap is made compatible with the target and not with dc_, because a fresh memory DC
    // holds a monochrome bitmap and would pass that format on.
    dc_.CreateCompatibleDC(like);
    bitmap_.CreateCompatibleBitmap(like, width, height);
    old_ = dc_.SelectObject(&bitmap_);
  }
  ~PaintBuffer() {
    // bitmap_ is destroyed before dc_ (reverse order of declaration), so it has to leave the DC
    // here; otherwise it would be deleted while still selected.
    if (old_) dc_.SelectObject(old_);
  }
  CDC* dc() { return &dc_; }
  // Copies the buffer to (0, 0) of the target, stretched by the zoom. Only
  // the part inside the target's clip box is copied (at a zoom, the source
  // pixels that cover it), so a zoomed picture larger than the window costs
  // no more than the window.
  void CopyTo(CDC* target, double zoom) {
    const int dw = static_cast<int>(width_ * zoom), dh = static_cast<int>(height_ * zoom);
    RECT box{0, 0, dw, dh};
    RECT clip{};
    // With a null or empty clip box the box stays at the whole zoomed picture.
    if (target->GetClipBox(&clip) != NULLREGION && clip.right > clip.left && clip.bottom > clip.top) {
      box.left = std::max<LONG>(0, clip.left);
      box.top = std::max<LONG>(0, clip.top);
      box.right = std::min<LONG>(dw, clip.right);
      box.bottom = std::min<LONG>(dh, clip.bottom);
      if (box.right <= box.left || box.bottom <= box.top) return;
    }
    // At 1:1 the source and target coordinates are the same, so the clipped box serves for both.
    if (zoom == 1.0) {
      target->BitBlt(box.left, box.top, box.right - box.left, box.bottom - box.top, &dc_, box.left, box.top, SRCCOPY);
      return;
    }
    // Whole source pixels: from floor(left / zoom) to ceil(right / zoom), placed at their zoomed spot.
    const int sl = static_cast<int>(box.left / zoom), st = static_cast<int>(box.top / zoom);
    // Rounding outwards keeps half-covered pixels. At zoom 2 a clip from 5 to 9 takes source
    // pixels 2 up to 5 and places them at 4 to 10.
    const int sr = std::min(width_, static_cast<int>(std::ceil(box.right / zoom)));
    const int sb = std::min(height_, static_cast<int>(std::ceil(box.bottom / zoom)));
    if (sr <= sl || sb <= st) return;
    const int x0 = static_cast<int>(sl * zoom), y0 = static_cast<int>(st * zoom);
    const int x1 = sr == width_ ? dw : static_cast<int>(sr * zoom), y1 = sb == height_ ? dh : static_cast<int>(sb * zoom);
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // them and darken the picture.
    target->SetStretchBltMode(COLORONCOLOR);
    target->StretchBlt(x0, y0, x1 - x0, y1 - y0, &dc_, sl, st, sr - sl, sb - st, SRCCOPY);
  }

 private:
  CDC dc_;
  CBitmap bitmap_;
  CBitmap* old_ = nullptr;
  int width_, height_;
};

// Converts ASCII letters alone; other characters pass through unchanged, which is enough for the
// alignment and side codes compared later.
std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

std::u16string Trim(const std::u16string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.substr(b, e - b);
}

// Empty pieces are kept, so a value's index stays its position: "a,,b" gives three pieces, and an
// empty string gives one empty piece.
std::vector<std::u16string> Split(const std::u16string& s, char16_t sep) {
  std::vector<std::u16string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::u16string::npos ? std::u16string::npos : at - start));
    if (at == std::u16string::npos) break;
    start = at + 1;
  }
  return out;
}

// Reads leading digits and yields 0 when there are none: "12px" gives 12, an empty field 0. A
// non-ASCII character becomes '?', which ends the number.
int ToInt(const std::u16string& s) {
  std::string a;
  for (char16_t c : Trim(s)) a.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return static_cast<int>(std::strtol(a.c_str(), nullptr, 10));
}

// A colour value: "RRGGBB" or "#RRGGBB" in hexadecimal; false when empty or not one.
bool ParseColour(const std::u16string& text, COLORREF* out) {
  std::u16string t = Trim(text);
  if (!t.empty() && t[0] == u'#') t.erase(0, 1);
  if (t.size() >= 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) t.erase(0, 2);
  // Fewer than six digits are read as the low end of the number: "FF" is 0x0000FF, pure blue. The
  // limit of six also keeps v from overflowing. On failure *out is left as it was.
  if (t.empty() || t.size() > 6) return false;
  unsigned v = 0;
  for (char16_t c : t) {
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  *out = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  return true;
}

// Whether the code occurs as a word of its own in the (upper-cased) text.
bool HasCode(const std::u16string& text, const char16_t* code) {
  return StrFindCodeW(text.c_str(), code, nullptr) != nullptr;
}

bool IsLabelFieldKey(const std::u16string& key) {
  static const char16_t* const kKeys[] = {u"title", u"unit", u"subunit", u"suffix", u"subtitle", u"value", u"subvalue",
                                          u"time",  u"icon", u"bg",      u"no",     u"num",      u"id"};
  // Names must match in lower case, so "Title" is refused. The key decides just whether an entry
  // is drawn; the fields that pass are all drawn the same way.
  const std::u16string k = Trim(key);
  for (const char16_t* name : kKeys)
    if (k == name) return true;
  return false;
}

// For these types DrawCtrlLayout reads `params` as a list of fields, provided it is not empty, in
// place of the single caption or title.
bool IsLabelFieldType(int type) { return type == 13 || type == 78 || type == 79 || type == 80; }

}  // namespace

// ---- the paint ----

void CxImageView::OnDraw(CDC* dc) {
  if (!dc) return;
  const CPoint scroll = GetScrollPosition();
  if (hatch_brush && hatch_brush->GetSafeHandle()) {
    RECT client{0, 0, 0, 0};
    if (m_hWnd) ::GetClientRect(m_hWnd, &client);
    const CSize total = GetTotalSize();
    // The hatch spans the larger of the scrolled window and the document: a window 800 wide
    // scrolled by 100 over a document of 600 gives a right edge of 900.
    const RECT area{0, 0, std::max<LONG>(client.right + scroll.x, total.cx),
                    std::max<LONG>(client.bottom + scroll.y, total.cy)};
    // The pattern is taken to repeat after 8 pixels. Shifting its origin by the scroll remainder
    // (scroll 19 gives -3) makes it move with the picture, so newly exposed strips join the old
    // ones without a seam.
    dc->SetBrushOrg(-(scroll.x % 8), -(scroll.y % 8));
    // The part the picture will cover is left out (it is painted over whole).
    const CSize cover = PaintedSize();
    // Truncated in the same way as the target size in PaintBuffer::CopyTo, so the hatch begins
    // exactly where the picture ends.
    const LONG cw = static_cast<LONG>(cover.cx * zoom_factor), ch = static_cast<LONG>(cover.cy * zoom_factor);
    if (cw <= 0 || ch <= 0) {
      dc->FillRect(&area, hatch_brush);
    } else {
      // Two strips that do not overlap surround the picture. For a cover of 300x200 in an area of
      // 500x400, the right one runs from x 300 to 500 at full height and the lower one from x 0 to
      // 300, y 200 to 400.
      const RECT right{std::min(cw, area.right), 0, area.right, area.bottom};
      const RECT below{0, std::min(ch, area.bottom), std::min(cw, area.right), area.bottom};
      if (right.right > right.left) dc->FillRect(&right, hatch_brush);
      if (below.bottom > below.top) dc->FillRect(&below, hatch_brush);
    }
  }
  // bg_to_top selects the simulate view even when simulate_mode is off, because that view is the
  // one that can lay the background over the picture.
  if (simulate_mode || bg_to_top) DrawSimulateView(dc);
  else DrawLayoutView(dc);
}

CSize CxImageView::PaintedSize() const {
  CxImage* image = nullptr;
  // The choice of image here must match the one in DrawSimulateView and DrawLayoutView. If they
  // differ, OnDraw leaves out an area that is not painted, or hatches one that is painted again.
  if (simulate_mode || bg_to_top) {
    image = bg_image && bg_image->IsValid() ? bg_image : GetImage();
  } else {
    image = composed_bg && composed_bg->IsValid() ? composed_bg : GetImage();
  }
  // A zero size tells OnDraw to hatch the whole area.
  if (!image || !image->IsValid()) return CSize(0, 0);
  return CSize(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
}

void CxImageView::DrawLayoutView(CDC* dc) {
  CxImage* image = nullptr;
  if (composed_bg && composed_bg->IsValid()) {
    image = composed_bg;
    // The bitmap is kept between paints and made only when missing, so code that changes
    // composed_bg must drop it, as RefreshBgBitmap does; otherwise the old picture stays on
    // screen.
    if (!bg_bitmap) bg_bitmap = composed_bg->MakeBitmap(dc->GetSafeHdc());
  } else {
    image = GetImage();
    if (image && !image->IsValid()) image = nullptr;
  }
  if (!image) return;
  const int w = static_cast<int>(image->GetWidth()), h = static_cast<int>(image->GetHeight());
  // The view is composed at image scale, where control positions and sizes apply as stored; the
  // zoom comes in with CopyTo.
  PaintBuffer buffer(dc, w, h);
  CDC* mem = buffer.dc();
  // Set before any hatch or text is drawn, so that neither paints a solid background behind its
  // strokes.
  mem->SetBkMode(TRANSPARENT);
  const RECT all{0, 0, w, h};
  const bool opaque = !image->AlphaIsValid();
  if (!opaque) {
    // Only a picture with transparency shows the white and the hatch under it.
    mem->FillSolidRect(&all, RGB(255, 255, 255));
    if (hatch_brush && hatch_brush->GetSafeHandle()) mem->FillRect(&all, hatch_brush);
  }
  // The bitmap belongs to composed_bg, so the main image cannot use it. SRCCOPY ignores
  // transparency and would wipe out the white and hatch, hence the test for an opaque picture.
  if (image == composed_bg && bg_bitmap && opaque) {
    // The composed background's display bitmap, made once, is copied as it is.
    CDC src;
    src.CreateCompatibleDC(mem);
    CBitmap* old = src.SelectObject(CBitmap::FromHandle(bg_bitmap));
    mem->BitBlt(0, 0, w, h, &src, 0, 0, SRCCOPY);
    // The bitmap outlives this paint and can be selected into one DC at a time, so it is released
    // before src goes.
    src.SelectObject(old);
  } else {
    image->Draw(mem->GetSafeHdc(), 0, 0, w, h, nullptr, smooth_mode != 0);
  }

  if (cur_group && show_ctrls_layout && cur_group->ctrls) {
    // Painting also writes to the model: the group and its type 1 controls take on the picture's
    // size.
    cur_group->rect[2] = w;
    cur_group->rect[3] = h;
    // DrawCtrlLayout relies on this hollow brush: its Rectangle call would otherwise fill the
    // control and hide what was just drawn.
    CGdiObject* oldBrush = mem->SelectStockObject(HOLLOW_BRUSH);
    for (ui_res_info_s* ctrl : *cur_group->ctrls) {
      if (!ctrl) continue;
      if (ctrl->ctrl_type == 1) {
        ctrl->size = SIZE{w, h};
        ctrl->size_orig = ctrl->size;
        continue;
      }
      if (!ctrl->in_layout) continue;
      DrawCtrlLayout(mem, ctrl, CSize(w, h));
    }
    if (oldBrush) mem->SelectObject(static_cast<HGDIOBJ>(oldBrush->GetSafeHandle()));
  }
  if (show_image_border) mem->DrawFocusRect(&all);
  buffer.CopyTo(dc, zoom_factor);
  // Drawn on the target after the copy, since the tracker is already in zoomed coordinates and
  // would be scaled twice inside the buffer.
  DrawTrackerOverlay(dc);
}

void CxImageView::WarnImageSize(const ui_res_info_s* ctrl) {
  // Called from the layout paint, so the warning is logged again at each repaint while the sizes
  // differ.
  if (!log_fn || !ctrl->image) return;
  const int iw = static_cast<int>(ctrl->image->GetWidth()), ih = static_cast<int>(ctrl->image->GetHeight());
  std::u16string path = ctrl->image_path ? ctrl->image_path : u"";
  // Replaces '*' in a copy, leaving the control's stored path alone. With no state letter the '*'
  // stays, as a zero character would cut the logged text short.
  if (state_letter)
    for (char16_t& c : path)
      if (c == u'*') c = state_letter;
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  CString line;
  line.Format(u"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  CString text;
  text.Format(u"%s > WARNING : %s (image size:%dx%d) -> (design size:%dx%d) not matched.\r\n", line.GetString(),
              path.c_str(), iw, ih, static_cast<int>(ctrl->size.cx), static_cast<int>(ctrl->size.cy));
  log_fn(log_ctx, text.GetString(), text.GetLength(), nullptr, 0, 0);
}

void CxImageView::DrawCtrlLayout(CDC* dc, ui_res_info_s* ctrl, const CSize& imageSize) {
  // The rectangle is derived from position and size at each paint; a change to pos or size shows
  // up here at the next one.
  ctrl->rect = RECT{ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + ctrl->size.cx, ctrl->pos.y + ctrl->size.cy};
  RECT textRect = ctrl->rect;

  if (ctrl->image && ctrl->image->IsValid()) {
    CxImage* image = ctrl->image;
    const int iw = static_cast<int>(image->GetWidth()), ih = static_cast<int>(image->GetHeight());
    if (ih != ctrl->size.cy || iw != ctrl->size.cx) WarnImageSize(ctrl);
    // Mode 1 draws the image at its own size; other modes stretch it to the control.
    const int cx = draw_ratio_mode == 1 ? iw : ctrl->size.cx;
    const int cy = draw_ratio_mode == 1 ? ih : ctrl->size.cy;
    if (ctrl->ctrl_type == 11) {
      // An indicator strip: only its first cell (0, 0, pw, ph) of the image,
      // drawn at its own size or stretched to the control's.
      const bool cell = ctrl->indicator_size.cx >= 1 && ctrl->indicator_size.cy >= 1;
      // Without a usable cell size the control's own size stands in. The minimum of 1 keeps the
      // divisions below from dividing by zero.
      const int pw = std::max(1, static_cast<int>(cell ? ctrl->indicator_size.cx : ctrl->size.cx));
      const int ph = std::max(1, static_cast<int>(cell ? ctrl->indicator_size.cy : ctrl->size.cy));
      const int dw = draw_ratio_mode == 1 ? pw : ctrl->size.cx, dh = draw_ratio_mode == 1 ? ph : ctrl->size.cy;
      RECT clip{ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + dw, ctrl->pos.y + dh};
      // The whole strip is scaled until one cell has the wanted size, and the clip hides the rest.
      // A 200x50 strip with 50x50 cells in a 100x100 control is drawn 400x100, of which the first
      // 100x100 shows. The product is formed in long long so that it cannot overflow a 32-bit
      // long.
      image->Draw(dc->GetSafeHdc(), ctrl->pos.x, ctrl->pos.y, static_cast<long>(static_cast<long long>(iw) * dw / pw),
                  static_cast<long>(static_cast<long long>(ih) * dh / ph), &clip, false);
    } else {
      image->Draw(dc->GetSafeHdc(), ctrl->pos.x, ctrl->pos.y, cx, cy, nullptr, false);
    }
  }

  const int* pad = ctrl->text_padding;
  // One non-zero padding value is enough to switch off the shift past the indicator. Without
  // padding, a control at x 10 with an indicator 20 wide starts its text at 30.
  if (pad[0] || pad[1] || pad[2] || pad[3]) {
    textRect.left += pad[0];
    textRect.top += pad[1];
    textRect.right -= pad[2];
    textRect.bottom -= pad[3];
  } else if (ctrl->indicator_size.cx >= 1 && ctrl->indicator_size.cy >= 1) {
    textRect.left += ctrl->indicator_size.cx;
  }

  CFont* font = FontBySize(ctrl->font_size[0]);
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  int colourIndex = 0;
  // Other letters, including 0 and 'n', use colour 0, so the colour table needs five entries.
  switch (state_letter) {
    case u'p': colourIndex = 1; break;
    case u'c': colourIndex = 2; break;
    case u'q': colourIndex = 3; break;
    case u'd': colourIndex = 4; break;
    default: break;
  }
  const COLORREF oldColour = dc->SetTextColor(UIResTextColors(ctrl)[colourIndex]);

  if (IsLabelFieldType(ctrl->ctrl_type) && ctrl->params && ctrl->params[0]) {
    // The fields get the full rectangle rather than textRect, as they carry their own padding.
    DrawLabelFields(dc, ctrl, ctrl->rect);
  } else {
    if (ctrl->bg_type == 1 && ctrl->bg_color != 0xFFFFFFFFu) dc->FillSolidRect(&ctrl->rect, ctrl->bg_color);
    // The title is used when the caption is null; an empty caption still wins and shows nothing.
    const TCHAR* text = ctrl->caption ? ctrl->caption : ctrl->title;
    if (text && text[0]) {
      int n = 0;
      while (text[n]) ++n;
      // DT_NOPREFIX prints '&' as it stands instead of underlining the next letter.
      dc->DrawText(text, n, &textRect, ctrl->text_format[0] | DT_NOPREFIX);
    }
  }

  dc->SetTextColor(oldColour);
  if (oldFont) dc->SelectObject(oldFont);
  if (ctrl->has_border == 1) dc->Rectangle(&ctrl->rect);
  else dc->DrawFocusRect(&ctrl->rect);
}

void CxImageView::DrawLabelFields(CDC* dc, ui_res_info_s* ctrl, const RECT& rect) {
  // An entry reads key=x,y,WxH,text,align,(not read),fill,text colour,font size,border
  // colour,sides,left,top,right,bottom padding. There is no escape, so a text cannot contain ','
  // or ';'.
  const std::u16string params = ctrl->params;
  const int cellH = ctrl->indicator_size.cy;
  // The whole field list is repeated once per row: a control 100 high with cells of 30 gets three
  // rows. Without a cell height there is a single row.
  const int rows = cellH >= 1 ? std::max(1, static_cast<int>(ctrl->size.cy) / cellH) : 1;
  bool fillSeen = false;  // "BG" in this entry or an earlier one of the control
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  for (int row = 0; row < rows; ++row) {
    const int rowOffset = cellH >= 1 ? cellH * row : 0;
    for (const std::u16string& entry : Split(params, u';')) {
      const size_t eq = entry.find(u'=');
      if (eq == std::u16string::npos) continue;
      const std::u16string key = entry.substr(0, eq);
      const std::vector<std::u16string> v = Split(entry.substr(eq + 1), u',');
      // The first four values, up to the text, must be present; later ones are optional.
      if (v.size() <= 3 || !IsLabelFieldKey(key)) continue;
      // A missing value reads as empty, which ToInt turns into 0 and ParseColour refuses, so short
      // entries fall back to defaults.
      auto value = [&](size_t i) { return i < v.size() ? Trim(v[i]) : std::u16string(); };

      const int x = ToInt(value(0)), y = ToInt(value(1));
      int cw = 0, ch = 0;
      {
        const std::u16string size = value(2);
        const size_t by = size.find_first_of(u"xX");
        // "80x20" gives 80 by 20; a size without an 'x' leaves a cell of 0 by 0.
        if (by != std::u16string::npos) {
          cw = ToInt(size.substr(0, by));
          ch = ToInt(size.substr(by + 1));
        }
      }
      UINT format = 0;
      const std::u16string align = Upper(value(4));
      // With no alignment the text is top left and may span lines. A non-empty one without R or L
      // centres it: "VC" gives centred, vertically centred, single line. DT_VCENTER and DT_BOTTOM
      // work on single lines, so ML cancels their effect.
      if (!align.empty()) {
        if (HasCode(align, u"VC")) format |= DT_VCENTER;
        if (HasCode(align, u"R")) format |= DT_RIGHT;
        else if (!HasCode(align, u"L")) format |= DT_CENTER;
        if (align.find(u"ML") == std::u16string::npos) format |= DT_SINGLELINE;
        if (HasCode(align, u"BT")) format |= DT_BOTTOM;
        if (HasCode(align, u"BG")) fillSeen = true;
      }
      COLORREF fill = 0, textColour = RGB(0, 0, 0), border = 0;
      const bool hasFill = ParseColour(value(6), &fill);
      COLORREF parsed = 0;
      if (ParseColour(value(7), &parsed)) textColour = parsed;
      const int fontSize = ToInt(value(8));
      const bool hasBorder = ParseColour(value(9), &border);
      const std::u16string sides = Upper(value(10));
      const int padL = ToInt(value(11)), padT = ToInt(value(12)), padR = ToInt(value(13)), padB = ToInt(value(14));

      const RECT cell{rect.left + x, rect.top + y + rowOffset, rect.left + x + cw, rect.top + y + rowOffset + ch};
      if (hasFill && fillSeen) dc->FillSolidRect(&cell, fill);
      if (hasBorder && !sides.empty()) {
        CPen pen(PS_SOLID, 1, border);
        CPen* oldPen = dc->SelectObject(&pen);
        auto line = [&](int x0, int y0, int x1, int y1) {
          dc->MoveTo(x0, y0);
          dc->LineTo(x1, y1);
        };
        if (sides.find(u'L') != std::u16string::npos) line(cell.left, cell.top, cell.left, cell.bottom);
        if (sides.find(u'T') != std::u16string::npos) line(cell.left, cell.top, cell.right, cell.top);
        // The right and bottom edges are drawn one pixel inwards, as the rectangle excludes its
        // far edges: a cell from 0 to 80 has its right line at 79.
        if (sides.find(u'R') != std::u16string::npos) line(cell.right - 1, cell.top, cell.right - 1, cell.bottom);
        if (sides.find(u'B') != std::u16string::npos) line(cell.left, cell.bottom - 1, cell.right, cell.bottom - 1);
        // The pen is destroyed at the end of this block, so it must be out of the DC first.
        dc->SelectObject(oldPen);
      }
      const std::u16string text = value(3);
      if (!text.empty()) {
        RECT textRect{cell.left + padL, cell.top + padT, cell.right - padR, cell.bottom - padB};
        CFont* font = FontBySize(fontSize);
        // When FontBySize returns null, the font selected by DrawCtrlLayout stays in use.
        CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
        const COLORREF old = dc->SetTextColor(textColour);
        dc->DrawText(text.c_str(), static_cast<int>(text.size()), &textRect, format | DT_NOPREFIX);
        dc->SetTextColor(old);
        if (oldFont) dc->SelectObject(oldFont);
      }
    }
  }
  dc->RestoreDC(saved);
}

void CxImageView::DrawSimulateView(CDC* dc) {
  CxImage* shown = GetImage();
  if (shown && !shown->IsValid()) shown = nullptr;
  const bool hasBg = bg_image && bg_image->IsValid();
  if (!hasBg && !shown) return;
  // The background sets the buffer's size when there is one; a larger main image is cut off at its
  // edges.
  const int w = static_cast<int>(hasBg ? bg_image->GetWidth() : shown->GetWidth());
  const int h = static_cast<int>(hasBg ? bg_image->GetHeight() : shown->GetHeight());
  PaintBuffer buffer(dc, w, h);
  CDC* mem = buffer.dc();
  const RECT all{0, 0, w, h};
  mem->FillSolidRect(&all, RGB(255, 255, 255));
  if (hasBg && !bg_to_top) {
    // The ready bitmap is preferred: ComposeBackground may have mixed the overlay into it, which
    // drawing bg_image would not show.
    if (bg_bitmap) {
      CDC src;
      src.CreateCompatibleDC(mem);
      CBitmap* old = src.SelectObject(CBitmap::FromHandle(bg_bitmap));
      mem->BitBlt(0, 0, w, h, &src, 0, 0, SRCCOPY);
      src.SelectObject(old);
    } else {
      bg_image->Draw(mem->GetSafeHdc(), 0, 0, -1, -1, nullptr, false);
    }
  }
  int drawn = 0;
  if (cur_group && cur_group->ctrls) {
    for (ui_res_info_s* ctrl : *cur_group->ctrls) {
      if (!ctrl || ctrl->ctrl_type == 1) continue;
      ctrl->rect = RECT{ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + ctrl->size.cx, ctrl->pos.y + ctrl->size.cy};
      int x = ctrl->pos.x, y = ctrl->pos.y;
      if (center_offset_on) {
        x += center_offset.x;
        y += center_offset.y;
      }
      CxImage* image = nullptr;
      // A pressed control without a valid pressed image falls back to its normal one.
      if (ctrl == pressed_ctrl && ctrl->image_pressed && ctrl->image_pressed->IsValid()) image = ctrl->image_pressed;
      else if (ctrl->image && ctrl->image->IsValid()) image = ctrl->image;
      if (image) image->Draw(mem->GetSafeHdc(), x, y, -1, -1, nullptr, false);
      else mem->DrawFocusRect(&ctrl->rect);
      // Controls without an image count too, so a single control other than type 1 is enough to
      // keep the main image from being drawn.
      ++drawn;
    }
  }
  if (drawn == 0 && shown) {
    const bool smooth = smooth_mode && zoom_factor != 1.0;
    // At zoom 2 a tracker from 20 to 220 becomes 10 to 110, and the image is stretched to 100 wide
    // there.
    if (!tracker.m_rect.IsRectEmpty()) {
      // The tracker is in zoomed coordinates; the buffer is at image scale.
      const CRect t(static_cast<int>(tracker.m_rect.left / zoom_factor), static_cast<int>(tracker.m_rect.top / zoom_factor),
                    static_cast<int>(tracker.m_rect.right / zoom_factor),
                    static_cast<int>(tracker.m_rect.bottom / zoom_factor));
      shown->Draw(mem->GetSafeHdc(), t.left, t.top, t.Width(), t.Height(), nullptr, smooth);
    } else {
      shown->Draw(mem->GetSafeHdc(), 0, 0, -1, -1, nullptr, smooth);
    }
  }
  // Drawn after the picture and controls, which then show through its transparent parts.
  if (bg_to_top && hasBg) bg_image->Draw(mem->GetSafeHdc(), 0, 0, -1, -1, nullptr, false);
  // The unzoomed rectangle is right here because the buffer is still to be scaled;
  // DrawTrackerOverlay uses the zoomed one.
  if (!tracker.m_rect.IsRectEmpty() && show_optimized_rect) mem->DrawFocusRect(&optimized_rect);
  if (show_image_border) mem->DrawFocusRect(&all);
  if (center_mark_mode > 0) DrawCenterMark(mem, w, h);
  buffer.CopyTo(dc, zoom_factor);
  if (!tracker.m_rect.IsRectEmpty() && show_tracker == 1) {
    // CRectTracker draws in device coordinates and ignores the DC's origin, so the scroll is taken
    // off by hand, on a copy, leaving the member in document coordinates.
    CRectTracker copy = tracker;
    const CPoint scroll = GetScrollPosition();
    copy.m_rect.OffsetRect(-scroll.x, -scroll.y);
    copy.Draw(dc);
  }
}

void CxImageView::DrawCenterMark(CDC* dc, int width, int height) {
  if (!mark_pen || !mark_pen->GetSafeHandle()) return;
  CPen* old = dc->SelectObject(mark_pen);
  const int x = center_pos.x, y = center_pos.y;
  if (center_mark_mode == 2) {
    dc->MoveTo(0, y);
    dc->LineTo(width, y);
    dc->MoveTo(x, 0);
    dc->LineTo(x, height);
  } else {
    // LineTo leaves out its end point, so -5 to +6 gives a symmetric cross of 11 pixels.
    dc->MoveTo(x - 5, y);
    dc->LineTo(x + 6, y);
    dc->MoveTo(x, y - 5);
    dc->LineTo(x, y + 6);
  }
  dc->SelectObject(old);
}

void CxImageView::DrawTrackerOverlay(CDC* dc) {
  if (show_tracker != 1 || tracker.m_rect.IsRectEmpty()) return;
  const CPoint scroll = GetScrollPosition();
  CRectTracker copy = tracker;
  copy.m_rect.OffsetRect(-scroll.x, -scroll.y);
  copy.Draw(dc);
  // The rest is drawn in document coordinates (the DC's origin is the scroll position).
  if (show_ctrls_layout && hatch_brush && hatch_brush->GetSafeHandle()) {
    // Transparent mode lets the picture show between the hatch lines that fill the tracker's
    // rectangle.
    const int old = dc->SetBkMode(TRANSPARENT);
    CBrush* oldBrush = dc->SelectObject(hatch_brush);
    dc->Rectangle(&tracker.m_rect);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(old);
  }
  if (show_optimized_rect) dc->DrawFocusRect(&optimized_rect_zoomed);
  if (tracker_label[0]) {
    const int old = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(RGB(255, 0, 0));
    CFont* oldFont = view_font ? dc->SelectObject(view_font) : nullptr;
    // The label sits 20 pixels above the tracker: top 50 puts it at 30. Below 21 there is no room,
    // so it starts at the tracker's own top edge.
    const int top = tracker.m_rect.top >= 21 ? tracker.m_rect.top - 20 : tracker.m_rect.top;
    int n = 0;
    while (tracker_label[n]) ++n;
    dc->TextOut(tracker.m_rect.left, top, tracker_label, n);
    if (oldFont) dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(old);
  }
}
