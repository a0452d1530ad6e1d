// The out-of-line parts of the framework drawing classes; temporary wrappers.
#include <memory>
#include <unordered_map>

#include "platform/ui/dc.h"

namespace platform::ui {
namespace {

struct Temporaries {
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> objects;
  std::unordered_map<HDC, std::unique_ptr<CDC>> dcs;
  ~Temporaries() {
    for (auto& [h, o] : objects) o->Detach();
    for (auto& [h, dc] : dcs) dc->Detach();
  }
};

Temporaries& Temps() {
  thread_local Temporaries temps;
  return temps;
}

std::unique_ptr<CGdiObject> NewWrapper(DWORD kind) {
  switch (kind) {
    case OBJ_PEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_FONT: return std::make_unique<CFont>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    case OBJ_REGION: return std::make_unique<CRgn>();
    default: return std::make_unique<CGdiObject>();
  }
}

}  // namespace

CGdiObject* TemporaryGdiObject(HGDIOBJ handle, DWORD kind) {
  if (!handle) return nullptr;
  auto& slot = Temps().objects[handle];
  if (!slot) {
    slot = NewWrapper(kind);
    slot->m_hObject = handle;  // not owned: never deleted through the wrapper
  }
  return slot.get();
}

CDC* TemporaryDC(HDC dc) {
  if (!dc) return nullptr;
  auto& slot = Temps().dcs[dc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    slot->m_hDC = slot->m_hAttribDC = dc;  // not owned
  }
  return slot.get();
}

void ReleaseTemporaryGdiObjects() {
  Temporaries& t = Temps();
  for (auto& [h, o] : t.objects) o->Detach();
  for (auto& [h, dc] : t.dcs) dc->Detach();
  t.objects.clear();
  t.dcs.clear();
}

}  // namespace platform::ui

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lf, CDC* dc) {
  if (!lf) return FALSE;
  HDC h = dc ? dc->m_hDC : nullptr;
  HDC screen = h ? nullptr : ::CreateCompatibleDC(nullptr);
  HDC use = h ? h : screen;
  LOGFONT copy = *lf;
  // Tenths of a point to device pixels, then to the DC's logical units.
  const LONG pixels = static_cast<LONG>((static_cast<int64_t>(::GetDeviceCaps(use, LOGPIXELSY)) * lf->lfHeight + 360) / 720);
  POINT pt[2] = {{0, 0}, {0, pixels}};
  ::DPtoLP(use, pt, 2);
  copy.lfHeight = -std::abs(pt[1].y - pt[0].y);
  if (screen) ::DeleteDC(screen);
  return CreateFontIndirect(&copy);
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR face, CDC* dc) {
  LOGFONT lf{};
  lf.lfHeight = pointSize;
  lf.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  HDC h = dc ? dc->m_hDC : nullptr;
  HDC screen = h ? nullptr : ::CreateCompatibleDC(nullptr);
  const BOOL ok = Attach(::CreateCompatibleBitmap(h ? h : screen, width, height));
  if (screen) ::DeleteDC(screen);
  return ok;
}
