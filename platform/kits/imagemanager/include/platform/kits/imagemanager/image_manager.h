#pragma once
// The image manager of the control kits: icons kept under a command id, each
// in one or more widths. A control draws the icon of a command at the width it
// wants; the icon of the nearest width stands in when that width is missing.
// The manager owns copies of the icons it is given and destroys them.
#include <map>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"
#include "platform/ui/icon.h"

class CImageList;

class PLATFORM_API CXTPImageManagerIcon {
 public:
  CXTPImageManagerIcon(UINT id, HICON icon, int width, int height) : id_(id), icon_(icon), width_(width), height_(height) {}
  ~CXTPImageManagerIcon();
  CXTPImageManagerIcon(const CXTPImageManagerIcon&) = delete;
  CXTPImageManagerIcon& operator=(const CXTPImageManagerIcon&) = delete;

  UINT GetID() const { return id_; }
  HICON GetIcon() const { return icon_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  CSize GetExtent() const { return CSize(width_, height_); }
  // Draws the icon at `pt` of `dc`, stretched to `size` (0 x 0: its own size).
  void Draw(HDC dc, CPoint pt, CSize size = CSize(0, 0)) const;

 private:
  UINT id_;
  HICON icon_;
  int width_, height_;
};

class PLATFORM_API CXTPImageManager {
 public:
  CXTPImageManager() = default;
  ~CXTPImageManager();
  CXTPImageManager(const CXTPImageManager&) = delete;
  CXTPImageManager& operator=(const CXTPImageManager&) = delete;

  // Keeps a copy of `icon` for `command` at `size` (0 x 0: the icon's own
  // size), replacing the one of that width. FALSE for a null icon.
  BOOL SetIcon(HICON icon, UINT command, CSize size = CSize(0, 0));
  // Loads icon resource `resourceIcon` of the current resource module (the
  // module that holds it, as AfxFindResourceHandle finds it) at `size`
  // (0 x 0: 16 x 16) for `command`. FALSE when the resource is missing.
  BOOL SetIcon(UINT resourceIcon, UINT command, CSize size = CSize(0, 0));
  // The images of `imageList` under the commands `commands[i]`, or (null)
  // baseCommand + i. FALSE for a null or empty list.
  BOOL SetIcons(CImageList* imageList, const UINT* commands = nullptr, int count = 0, UINT baseCommand = 0);

  // The icon of `command` at `width`, else the nearest larger one, else the
  // largest; null when the command has none.
  CXTPImageManagerIcon* GetImage(UINT command, int width = 16) const;
  BOOL Lookup(UINT command) const { return icons_.count(command) != 0; }
  int GetCount() const { return static_cast<int>(icons_.size()); }  // commands with an icon
  void RemoveIcon(UINT command);
  void RemoveAll();

  // Turns the bitmap black and white in place: pixels whose luminance is below
  // the contrast (clamped to 0..255) become black, the others white. FALSE for
  // an invalid bitmap.
  static BOOL BlackWhiteBitmap(HBITMAP bitmap, int contrast);

 private:
  std::map<UINT, std::vector<CXTPImageManagerIcon*>> icons_;
};
