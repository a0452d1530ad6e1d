#pragma once
// CImageList: a list of same-sized images kept as icons, as the controls'
// image lists are used here (added icons, icons taken back out). The list
// holds copies and destroys them.
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/icon.h"

#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

class PLATFORM_API CImageList {
 public:
  CImageList() = default;
  ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // An empty list of cx x cy images (the flags and counts are hints only).
  // FALSE for a size below 1 or when the list exists already.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  BOOL IsCreated() const { return created_; }
  // Appends a copy of the icon; its index, or -1 (no list, null icon).
  int Add(HICON icon);
  // Replaces image `index` with a copy of the icon (index -1 appends); the
  // index, or -1.
  int Replace(int index, HICON icon);
  BOOL Remove(int index);  // -1 removes all
  int GetImageCount() const { return static_cast<int>(icons_.size()); }
  // A new icon of image `index` (the caller destroys it); null outside.
  HICON ExtractIcon(int index) const;
  // The list's image size; FALSE without a list.
  BOOL GetIconSize(int* cx, int* cy) const;
  // Draws image `index` at `pt`, at the list's size.
  BOOL Draw(HDC dc, int index, POINT pt) const;

 private:
  bool created_ = false;
  int cx_ = 0, cy_ = 0;
  std::vector<HICON> icons_;
};
