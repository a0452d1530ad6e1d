// Text: DrawText, TextOut, ExtTextOut and measuring.
//
// Text is laid out in "text space": logical units with both axes pointing
// right and down, so that text stays upright in the map modes whose y axis
// grows upwards. Text space maps to device pixels by scaling only.
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "gdi_draw.h"
#include "gdi_private.h"

using namespace platform::ui::detail;

namespace {

// A DC without a selected font falls back to the stock system font.
QFont FontOfDc(const DcObj* dc) { return dc->s.font ? dc->s.font->Font() : StockFont(SYSTEM_FONT)->Font(); }

// Whole-pixel ascent and descent; the cell height is their sum.
int Ascent(const QFontMetricsF& fm) { return static_cast<int>(std::lround(fm.ascent())); }
int Descent(const QFontMetricsF& fm) { return static_cast<int>(std::lround(fm.descent())); }
int CellHeight(const QFontMetricsF& fm) { return Ascent(fm) + Descent(fm); }
// Rounds up so the text fits, while the small allowance absorbs floating-point noise: 12.3 becomes
// 13, but 12.0000001 stays 12.
int Advance(const QFontMetricsF& fm, const QString& s) {
  return static_cast<int>(std::ceil(fm.horizontalAdvance(s) - 1e-6));
}

// Line breaks as the system's text drawing reads them: CR LF, CR or LF; on a
// single line they are left out.
QString NormaliseBreaks(QString s, bool singleLine) {
  // Pairs must be folded first, or the CR replacement below would turn each CR LF into two breaks.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (singleLine) {
    s.remove(QChar(u'\r'));
    s.remove(QChar(u'\n'));
  } else {
    s.replace(QChar(u'\r'), QChar(u'\n'));
  }
  return s;
}

// When flags conflict, centre wins over right and vertical centre over bottom. Tabs are expanded
// whatever the format says.
int QtFlags(UINT format) {
  const bool single = format & DT_SINGLELINE;
  int f = Qt::TextExpandTabs;
  f |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  // Vertical placement applies to one line only; several lines start at the top.
  f |= !single ? Qt::AlignTop : (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  // A single line never wraps, even if DT_WORDBREAK is set as well.
  if (single) f |= Qt::TextSingleLine;
  else if (format & DT_WORDBREAK) f |= Qt::TextWordWrap;
  if (format & DT_NOCLIP) f |= Qt::TextDontClip;
  if (!(format & DT_NOPREFIX)) f |= (format & DT_HIDEPREFIX) ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
  return f;
}

// Each line is shortened by itself, and only if it is too wide. The path flag cuts in the middle
// and wins over the others, which cut at the end.
QString Elide(const QString& s, const QFontMetricsF& fm, double width, UINT format) {
  const Qt::TextElideMode mode = (format & DT_PATH_ELLIPSIS) ? Qt::ElideMiddle : Qt::ElideRight;
  QStringList lines = s.split(QChar(u'\n'));
  for (QString& line : lines)
    if (fm.horizontalAdvance(line) > width) line = fm.elidedText(line, mode, width);
  return lines.join(QChar(u'\n'));
}

}  // namespace

// Returns the text height in logical units, or 0 for bad arguments. With DT_CALCRECT it only
// resizes the rectangle and draws nothing.
int DrawText(HDC h, LPCWSTR text, int count, RECT* rect, UINT format) {
  DcObj* dc = FindDc(h);
  if (!dc || !rect || !text) return 0;
  const Mapping m = Mapping::Of(dc->s);
  const double ax = std::abs(m.sx), ay = std::abs(m.sy);
  const QFont font = FontOfDc(dc);
  const QFontMetricsF fm(font);
  const QRect d = m.MapRect(rect->left, rect->top, rect->right, rect->bottom);
  // Mapping to device pixels and dividing by the unsigned scale gives the box in text space. At
  // half a pixel per unit, device y 20 to 60 becomes 40 to 120, whichever way the logical axis
  // points.
  const QRectF box(d.x() / ax, d.y() / ay, (d.width()) / ax, (d.height()) / ay);
  QString s = NormaliseBreaks(ToQString(text, count), format & DT_SINGLELINE);
  const int flags = QtFlags(format);
  // Measuring skips the ellipsis, so DT_CALCRECT reports the size of the whole text. Wrapped text
  // is not shortened either.
  if ((format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) &&
      (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) && !(format & DT_CALCRECT))
    s = Elide(s, fm, box.width(), format);

  if (format & DT_CALCRECT) {
    const bool wraps = (flags & Qt::TextWordWrap) != 0;
    // Only wrapping text is bound by the caller's width, taken as at least 1; other text is
    // measured in an area that is practically unlimited.
    const QRectF area(0, 0, wraps ? std::max(1.0, box.width()) : 1e7, 1e7);
    const int layoutFlags = (flags & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) | Qt::AlignLeft | Qt::AlignTop;
    QRectF br = fm.boundingRect(area, layoutFlags, s);
    // Empty text still has the height of one line, with no width.
    if (s.isEmpty()) br = QRectF(0, 0, 0, CellHeight(fm));
    const int w = static_cast<int>(std::ceil(br.width() - 1e-6));
    const int hgt = static_cast<int>(std::ceil(br.height() - 1e-6));
    // Left and top stay put and the far edges move in the direction of the axes. With y growing
    // upwards, top 100 and height 16 give bottom 84.
    rect->right = rect->left + (m.sx < 0 ? -w : w);
    rect->bottom = rect->top + (m.sy < 0 ? -hgt : hgt);
    return hgt;
  }

  const QRectF br = fm.boundingRect(box, flags, s);
  const bool vplaced = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
  // For a line placed at the middle or bottom, the result runs from the top of the box to the
  // bottom of the text. Text 16 high centred in a box of 40 returns 28.
  const int result = static_cast<int>(std::lround(vplaced ? br.bottom() - box.top() : br.height()));
  QPainter* p = dc->Begin();
  // The measured height is still valid when there is nothing to draw on.
  if (!p) return result;
  // Qt applies the left factor first: text space is scaled to device pixels, then moved by the
  // DC's base transform.
  p->setWorldTransform(QTransform::fromScale(ax, ay) * dc->base);
  if (dc->s.bkMode == OPAQUE) {
    const QRectF fill = (format & DT_NOCLIP) ? br : br & box;
    p->fillRect(fill, Color(dc->s.bkColor));
  }
  // The background has been filled by hand above, so the painter must not paint its own behind the
  // glyphs.
  p->setBackgroundMode(Qt::TransparentMode);
  p->setFont(font);
  p->setPen(Color(dc->s.textColor));
  p->drawText(box, flags, s);
  return result;
}

// Draws one line at a reference point, in this order: optional background rectangle, clip,
// rotation, then text. Line breaks and mnemonics are not interpreted.
BOOL ExtTextOut(HDC h, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  DcObj* dc = FindDc(h);
  if (!dc) return FALSE;
  const Mapping m = Mapping::Of(dc->s);
  const double ax = std::abs(m.sx), ay = std::abs(m.sy);
  const QFont font = FontOfDc(dc);
  const QFontMetricsF fm(font);
  const QString s = text ? QString::fromUtf16(text, static_cast<qsizetype>(count)) : QString();
  const UINT align = dc->s.textAlign;
  const bool updateCp = align & TA_UPDATECP;
  // With TA_UPDATECP the DC's current position replaces the x and y arguments.
  if (updateCp) x = dc->s.pos.x, y = dc->s.pos.y;

  double width = 0;
  // Given spacings replace the font's own advances, so alignment uses their sum: 7, 7 and 10 make
  // a width of 24.
  if (dx) {
    for (UINT i = 0; i < count; ++i) width += dx[i];
  } else {
    width = fm.horizontalAdvance(s);
  }
  const QPointF ref(m.MapF(x, y).x() / ax, m.MapF(x, y).y() / ay);
  double left = ref.x();
  // TA_CENTER contains the TA_RIGHT bit, so it has to be compared whole and tested first.
  // TA_BASELINE and TA_BOTTOM are related in the same way.
  if ((align & TA_CENTER) == TA_CENTER) left -= width / 2;
  else if (align & TA_RIGHT) left -= width;
  // By default y is the top of the cell, so the baseline lies one ascent below it.
  double baseline = ref.y() + fm.ascent();
  if ((align & TA_BASELINE) == TA_BASELINE) baseline = ref.y();
  else if (align & TA_BOTTOM) baseline = ref.y() - fm.descent();
  // The position moves before a painter is asked for, so it advances even if nothing can be drawn.
  // Centred text leaves it alone, and right-aligned text moves it back.
  if (updateCp) {
    const double advance = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -width : width;
    dc->s.pos.x += static_cast<LONG>(std::lround(advance)) * (m.sx < 0 ? -1 : 1);
  }

  QPainter* p = dc->Begin();
  if (!p) return TRUE;
  QRectF box;
  if (rect) {
    const QRect d = m.MapRect(rect->left, rect->top, rect->right, rect->bottom);
    box = QRectF(d.x() / ax, d.y() / ay, d.width() / ax, d.height() / ay);
  }
  const double angle = dc->s.font ? dc->s.font->lf.lfEscapement / 10.0 : 0.0;
  QTransform textSpace = QTransform::fromScale(ax, ay) * dc->base;
  p->setWorldTransform(textSpace);
  if (rect && (options & ETO_OPAQUE)) {
    // Source mode writes the background colour over the old pixels without blending. Normal
    // blending must be put back before the text is drawn.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(box, Color(dc->s.bkColor));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  // This comes after the fill, so a call with empty text and ETO_OPAQUE works as a plain rectangle
  // fill.
  if (s.isEmpty()) return TRUE;
  if (rect && (options & ETO_CLIPPED)) {
    // Narrows the existing clip instead of widening it. It is set before the rotation below, so
    // the clip rectangle stays upright. clipDirty records that the painter's clip no longer
    // matches the DC's.
    p->setClipRect(box, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    dc->clipDirty = true;
  }
  if (angle != 0) {
    // Escapement turns the text counter-clockwise about its reference point.
    QTransform turn;
    turn.translate(ref.x(), ref.y());
    // lfEscapement is in tenths of a degree, so 900 is a quarter turn. The sign flips because Qt's
    // positive angles turn clockwise when y points down.
    turn.rotate(-angle);
    turn.translate(-ref.x(), -ref.y());
    p->setWorldTransform(turn * textSpace);
  }
  if (dc->s.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)))
    p->fillRect(QRectF(left, baseline - fm.ascent(), width, fm.ascent() + fm.descent()), Color(dc->s.bkColor));
  p->setBackgroundMode(Qt::TransparentMode);
  p->setFont(font);
  p->setPen(Color(dc->s.textColor));
  if (dx) {
    double pen = left;
    for (UINT i = 0; i < count; ++i) {
      p->drawText(QPointF(pen, baseline), QString(s[static_cast<qsizetype>(i)]));
      pen += dx[i];
    }
  } else {
    p->drawText(QPointF(left, baseline), s);
  }
  return TRUE;
}

// A negative count is refused here, not read as a request to measure the string.
BOOL TextOut(HDC h, int x, int y, LPCWSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOut(h, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// Splits the text at tabs, draws each piece with TextOut and returns the total width in the low
// word and the greatest height in the high word. A negative count means the text ends at its
// terminating null.
LONG TabbedTextOut(HDC h, int x, int y, LPCWSTR text, int count, int tabPositions, const INT* tabStops,
                   int tabOrigin) {
  if (!FindDc(h) || (!text && count != 0)) return 0;
  if (count < 0) count = static_cast<int>(std::char_traits<char16_t>::length(text));
  TEXTMETRIC tm{};
  GetTextMetrics(h, &tm);
  // No stops means one every eight average characters, a single stop is repeated as an interval,
  // and several stops are used as a list, marked by 0.
  const int every = tabPositions <= 0 || !tabStops ? 8 * std::max<int>(1, tm.tmAveCharWidth)
                    : tabPositions == 1 ? std::max(1, tabStops[0]) : 0;
  int pen = x;
  int height = tm.tmHeight;
  int start = 0;
  // Runs one step past the text so that the last piece is drawn without needing a closing tab.
  for (int i = 0; i <= count; ++i) {
    if (i < count && text[i] != u'\t') continue;
    SIZE size{};
    if (i > start) {
      TextOut(h, pen, y, text + start, i - start);
      GetTextExtentPoint32(h, text + start, i - start, &size);
      pen += size.cx;
      height = std::max<int>(height, size.cy);
    }
    if (i < count) {  // a tab: on to the next stop after the pen
      const int offset = pen - tabOrigin;
      int next = -1;
      if (every > 0) {
        // With an interval of 40, offset 85 moves to 120. A pen exactly on a stop, such as 40,
        // goes on to 80, so a tab always takes up space.
        next = (offset / every + 1) * every;
      } else {
        for (int k = 0; k < tabPositions; ++k)
          if (tabStops[k] > offset) {
            next = tabStops[k];
            break;
          }
      }
      if (next >= 0) {
        pen = tabOrigin + next;
      } else {
        // Past the last listed stop, a tab is as wide as one space.
        GetTextExtentPoint32(h, u" ", 1, &size);
        pen += size.cx;
      }
    }
    start = i + 1;
  }
  // Clamped so that an oversized value saturates instead of wrapping round in its 16 bits.
  return MAKELONG(static_cast<WORD>(std::clamp(pen - x, 0, 0xFFFF)), static_cast<WORD>(std::clamp(height, 0, 0xFFFF)));
}

// The height depends on the font alone, so empty text gives width 0 and a full cell height.
BOOL GetTextExtentPoint32(HDC h, LPCWSTR text, int count, SIZE* size) {
  DcObj* dc = FindDc(h);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  const QFontMetricsF fm(FontOfDc(dc));
  const QString s = QString::fromUtf16(text, count);
  *size = SIZE{Advance(fm, s), CellHeight(fm)};
  return TRUE;
}

BOOL GetTextMetrics(HDC h, TEXTMETRIC* tm) {
  DcObj* dc = FindDc(h);
  if (!dc || !tm) return FALSE;
  const QFont font = FontOfDc(dc);
  const QFontMetricsF fm(font);
  // Must name the same font as FontOfDc, as the weight, style and character set below come from
  // here and the measurements from there.
  const LOGFONT& lf = dc->s.font ? dc->s.font->lf : StockFont(SYSTEM_FONT)->lf;
  *tm = TEXTMETRIC{};
  tm->tmAscent = Ascent(fm);
  tm->tmDescent = Descent(fm);
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - font.pixelSize());
  tm->tmExternalLeading = static_cast<LONG>(std::max(0.0, std::round(fm.leading())));
  tm->tmAveCharWidth = static_cast<LONG>(std::lround(fm.averageCharWidth()));
  tm->tmMaxCharWidth = static_cast<LONG>(std::lround(fm.maxWidth()));
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dc->dpiX;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = u'?';
  tm->tmBreakChar = u' ';
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  // The low bit set means a variable-pitch face; outline faces have bit 2 (TrueType).
  tm->tmPitchAndFamily = static_cast<BYTE>((QFontInfo(font).fixedPitch() ? 0 : 1) | 0x04 | (lf.lfPitchAndFamily & 0xF0));
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

// A null buffer asks for the size including the terminator. Otherwise the name is cut to fit and
// the return value leaves the terminator out: "Arial" gives 6 for null, and with count 4 it writes
// "Ari" and returns 3.
int GetTextFace(HDC h, int count, LPWSTR face) {
  DcObj* dc = FindDc(h);
  if (!dc || !dc->s.font) return 0;
  const LOGFONT& lf = dc->s.font->lf;
  const int len = static_cast<int>(std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0') - lf.lfFaceName);
  if (!face) return len + 1;
  if (count <= 0) return 0;
  const int n = std::min(len, count - 1);
  std::copy_n(lf.lfFaceName, n, face);
  face[n] = 0;
  return n;
}
