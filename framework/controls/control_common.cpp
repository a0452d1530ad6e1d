// Creation, fonts and copies shared by the framework's controls.
#include "control_common.h"

#include "platform/ui/controls.h"

namespace brennic::controls {

BOOL CreateStaticChild(CWnd* self, const RECT& rect, CWnd* parent, UINT id, int flags, DWORD extraStyle) {
  if (!self || !parent || !parent->GetSafeHwnd() || self->GetSafeHwnd()) return FALSE;
  DWORD style = WS_CHILD | extraStyle | kvctl::CommonStyle(flags, true);
  if (flags & kCreateNotify) style |= SS_NOTIFY;
  if (!self->CWnd::Create(WC_STATIC, u"", style, rect, parent, id)) return FALSE;
  kvctl::PutOnTop(self->m_hWnd);
  return TRUE;
}

void MakeControlFont(CFont& font, LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                     BOOL antialiased) {
  TCHAR name[LF_FACESIZE] = {0};
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) name[i] = face[i];
  font.DeleteObject();
  font.CreateFont(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, strikeOut, ANSI_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, antialiased ? ANTIALIASED_QUALITY : DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_SWISS, name);
}

void BlitBitmap(HDC dc, int x, int y, int w, int h, HBITMAP bitmap, int srcX, int srcY, DWORD rop) {
  if (!dc || !bitmap || w <= 0 || h <= 0) return;
  HDC src = CreateCompatibleDC(dc);
  if (!src) return;
  HGDIOBJ old = SelectObject(src, bitmap);
  if (old) {
    BitBlt(dc, x, y, w, h, src, srcX, srcY, rop);
    SelectObject(src, old);
  }
  DeleteDC(src);
}

}  // namespace brennic::controls

namespace kvctl {

BOOL CreateSkinnedButton(CWnd* self, const RECT& rect, CWnd* parent, UINT id, int flags, DWORD style, int& pressStyle) {
  pressStyle = (flags & 0x200000) ? 2 : 1;
  if (flags & 0x4) {
    pressStyle |= 4;
    style |= BS_AUTORADIOBUTTON;
  }
  if (flags & (0x2 | 0x4000)) pressStyle |= 2;
  if (flags & 0x2000) {
    pressStyle |= 8;
    style |= WS_GROUP;
  }
  if (!self->CWnd::Create(WC_BUTTON, u"", style, rect, parent, id)) return FALSE;
  PutOnTop(self->m_hWnd);
  return TRUE;
}

}  // namespace kvctl
