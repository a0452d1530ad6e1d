#pragma once
// Helpers shared by the drawing sources: a DC prepared for one operation.
#include "gdi_private.h"

namespace platform::ui::detail {

struct Ctx {
  Ctx() = default;
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;
  // A DIB section selected into the DC gets what was drawn into its bytes.
  ~Ctx();
  DcObj* dc = nullptr;
  QPainter* p = nullptr;  // prepared by DcObj::Begin
  Mapping m;
};

// False when the handle is no DC (c->dc null) or the DC has nothing to draw on.
bool Prepare(HDC h, Ctx* c);
// Device pixels of the selected pen; 0 for a null pen.
int PenWidth(const Ctx& c);
QPen MakePen(const Ctx& c);
QBrush MakeBrush(const DcState& s, const BrushObj* b);
// Sets the composition mode for a binary raster operation; false for R2_NOP.
bool ApplyRop2(QPainter* p, int rop2);
QBrush BrushArg(const DcState& s, HBRUSH brush);
// The pixels of a bitmap or of a DC's image, ready to be written: detaches a
// shared image and keeps the painter of the DC it is selected into on it.
uchar* WritableBits(BitmapObj* bmp);
uchar* WritableBits(DcObj* dc);

}  // namespace platform::ui::detail
