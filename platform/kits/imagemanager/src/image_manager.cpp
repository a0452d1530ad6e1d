/*
 * Keeps copies of icons in a map from command id to a list with one entry per width, and picks the
 * entry that best suits a wanted width. Icon resources and image lists both go through the SetIcon
 * overload that takes a handle; it makes its own copy, so its callers destroy the temporary icon
 * they obtained. An entry destroys its icon when deleted, and the manager deletes entries on
 * replacement, removal and its own destruction. Turning a bitmap black and white is independent of
 * the map.
 */
#include "platform/kits/imagemanager/image_manager.h"

#include <algorithm>
#include <cstdlib>

#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/loadimage.h"

namespace {

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  SIZE size{0, 0};
  if (!GetIconInfo(icon, &info)) return size;
  HBITMAP shape = info.hbmColor ? info.hbmColor : info.hbmMask;
  platform::ui::GetBitmapSize(shape, &size);
  // An icon without a colour bitmap stacks its two masks in one bitmap of double height: a 16 x 32
  // mask means a 16 x 16 icon.
  if (!info.hbmColor) size.cy /= 2;
  // GetIconInfo creates both bitmaps for the caller, who has to delete them.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

CXTPImageManagerIcon::~CXTPImageManagerIcon() {
  if (icon_) DestroyIcon(icon_);
}

void CXTPImageManagerIcon::Draw(HDC dc, CPoint pt, CSize size) const {
  const int cx = size.cx > 0 ? size.cx : width_;
  const int cy = size.cy > 0 ? size.cy : height_;
  DrawIconEx(dc, pt.x, pt.y, icon_, cx, cy, 0, nullptr, DI_NORMAL);
}

CXTPImageManager::~CXTPImageManager() { RemoveAll(); }

BOOL CXTPImageManager::SetIcon(HICON icon, UINT command, CSize size) {
  if (!icon) return FALSE;
  const SIZE own = IconSize(icon);
  const int cx = size.cx > 0 ? size.cx : own.cx;
  // A width given alone makes a square, so 24 x 0 becomes 24 x 24; a height given alone keeps the
  // icon's own width.
  const int cy = size.cy > 0 ? size.cy : (size.cx > 0 ? size.cx : own.cy);
  if (cx <= 0 || cy <= 0) return FALSE;
  // Copied before the map is touched, so a failed copy leaves the present icon in place.
  HICON copy = CopyIcon(icon);
  if (!copy) return FALSE;
  std::vector<CXTPImageManagerIcon*>& list = icons_[command];
  // Width alone identifies an entry: a 16 x 20 icon replaces a 16 x 16 one.
  auto same = std::find_if(list.begin(), list.end(), [cx](CXTPImageManagerIcon* i) { return i->GetWidth() == cx; });
  auto* entry = new CXTPImageManagerIcon(command, copy, cx, cy);
  if (same != list.end()) {
    // Pointers that GetImage returned earlier for this width are invalid from here on.
    delete *same;
    *same = entry;
  } else {
    list.push_back(entry);
  }
  return TRUE;
}

BOOL CXTPImageManager::SetIcon(UINT resourceIcon, UINT command, CSize size) {
  const int cx = size.cx > 0 ? size.cx : 16;
  const int cy = size.cy > 0 ? size.cy : cx;
  LPCTSTR name = MAKEINTRESOURCE(resourceIcon);
  HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_ICON);
  HICON icon = static_cast<HICON>(LoadImage(module, name, IMAGE_ICON, cx, cy, 0));
  if (!icon) return FALSE;
  const BOOL ok = SetIcon(icon, command, CSize(cx, cy));
  DestroyIcon(icon);
  return ok;
}

BOOL CXTPImageManager::SetIcons(CImageList* imageList, const UINT* commands, int count, UINT baseCommand) {
  if (!imageList || imageList->GetImageCount() == 0) return FALSE;
  int cx = 0, cy = 0;
  imageList->GetIconSize(&cx, &cy);
  // With a command array, images beyond count are left out; without one, count is ignored and the
  // whole list is taken.
  const int n = commands ? std::min(count, imageList->GetImageCount()) : imageList->GetImageCount();
  BOOL any = FALSE;
  for (int i = 0; i < n; ++i) {
    HICON icon = imageList->ExtractIcon(i);
    // A skipped image still uses up its number: with base 100, image 2 gets command 102 even if
    // image 1 failed.
    if (!icon) continue;
    any |= SetIcon(icon, commands ? commands[i] : baseCommand + static_cast<UINT>(i), CSize(cx, cy));
    DestroyIcon(icon);
  }
  return any;
}

CXTPImageManagerIcon* CXTPImageManager::GetImage(UINT command, int width) const {
  auto found = icons_.find(command);
  if (found == icons_.end() || found->second.empty()) return nullptr;
  CXTPImageManagerIcon* larger = nullptr;
  CXTPImageManagerIcon* largest = nullptr;
  for (CXTPImageManagerIcon* icon : found->second) {
    if (icon->GetWidth() == width) return icon;
    // With widths 16, 32 and 48, a request for 24 gets 32 and one for 64 falls back to 48.
    if (icon->GetWidth() > width && (!larger || icon->GetWidth() < larger->GetWidth())) larger = icon;
    if (!largest || icon->GetWidth() > largest->GetWidth()) largest = icon;
  }
  return larger ? larger : largest;
}

void CXTPImageManager::RemoveIcon(UINT command) {
  auto found = icons_.find(command);
  if (found == icons_.end()) return;
  for (CXTPImageManagerIcon* icon : found->second) delete icon;
  icons_.erase(found);
}

void CXTPImageManager::RemoveAll() {
  for (auto& [command, list] : icons_)
    for (CXTPImageManagerIcon* icon : list) delete icon;
  icons_.clear();
}

BOOL CXTPImageManager::BlackWhiteBitmap(HBITMAP bitmap, int contrast) {
  SIZE size{0, 0};
  if (!bitmap || !platform::ui::GetBitmapSize(bitmap, &size) || size.cx <= 0 || size.cy <= 0) return FALSE;
  const int threshold = std::clamp(contrast, 0, 255);
  const size_t bytes = size_t(size.cx) * size_t(size.cy) * 4;
  std::vector<BYTE> bits(bytes);
  if (::GetBitmapBits(bitmap, static_cast<LONG>(bytes), bits.data()) <= 0) return FALSE;
  for (size_t i = 0; i < bytes; i += 4) {
    // B, G, R, A (premultiplied: an opaque page has alpha 255).
    const int lum = (bits[i + 2] * 299 + bits[i + 1] * 587 + bits[i] * 114) / 1000;
    // At contrast 128 pure red (luminance 76) turns black and pure green (149) white. At 0
    // everything turns white, as no luminance is below it; at 255 pure white stays white.
    const BYTE v = lum < threshold ? 0 : 255;
    bits[i] = bits[i + 1] = bits[i + 2] = v;
    bits[i + 3] = 255;
  }
  return ::SetBitmapBits(bitmap, static_cast<DWORD>(bytes), bits.data()) > 0;
}
