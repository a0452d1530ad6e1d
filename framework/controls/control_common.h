#pragma once
// Pieces the framework's controls share: the creation flags of their common
// Create form and the fonts of their SetFontFace forms.
#include "platform/base/types.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"

namespace brennic::controls {

// Creation flags of the shared Create form.
constexpr int kCreateNotify = 0x1;
constexpr int kCreateBorder = 0x10;
constexpr int kCreateVisible = 0x20;
constexpr int kCreateDisabled = 0x40;

// Creates `self` as a child of the system class "STATIC" with the styles the
// flags ask for plus `extraStyle`, then puts it at the top of the z-order
// without moving, sizing or redrawing it. FALSE without a parent window.
BOOL CreateStaticChild(CWnd* self, const RECT& rect, CWnd* parent, UINT id, int flags, DWORD extraStyle);

// (Re)builds `font`: weight 700 or 400, ANSI character set, antialiased or
// default quality, Swiss family; the face is cut at 31 characters.
void MakeControlFont(CFont& font, LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                     BOOL antialiased);

// Copies `w` x `h` of `bitmap` from (srcX, srcY) to (x, y) of `dc`; nothing for a null bitmap.
void BlitBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY, DWORD rop = SRCCOPY);

}  // namespace brennic::controls
