/*
 * Keeps a list of icons, each a private copy made with CopyIcon, so callers go on owning the
 * handles they pass in. Create must come first; DeleteImageList frees the copies and allows Create
 * again. ExtractIcon also hands out a copy, which its caller must destroy, and Draw stretches an
 * entry to the list's size.
 */
#include "platform/ui/imagelist.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (created_ || cx < 1 || cy < 1) return FALSE;
  created_ = true;
  cx_ = cx;
  cy_ = cy;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!created_) return FALSE;
  for (HICON icon : icons_) DestroyIcon(icon);
  icons_.clear();
  created_ = false;
  cx_ = cy_ = 0;
  return TRUE;
}

int CImageList::Add(HICON icon) { return Replace(-1, icon); }

int CImageList::Replace(int index, HICON icon) {
  if (!created_ || !icon || index < -1 || index >= GetImageCount()) return -1;
  // Copied before the old entry is destroyed, so a failed copy leaves the list unchanged and an
  // entry can replace itself.
  HICON copy = CopyIcon(icon);
  if (!copy) return -1;
  if (index < 0) {
    icons_.push_back(copy);
    return GetImageCount() - 1;
  }
  DestroyIcon(icons_[index]);
  icons_[index] = copy;
  return index;
}

BOOL CImageList::Remove(int index) {
  if (!created_ || index < -1 || index >= GetImageCount()) return FALSE;
  if (index < 0) {
    for (HICON icon : icons_) DestroyIcon(icon);
    icons_.clear();
    return TRUE;
  }
  DestroyIcon(icons_[index]);
  icons_.erase(icons_.begin() + index);
  return TRUE;
}

HICON CImageList::ExtractIcon(int index) const {
  return index >= 0 && index < GetImageCount() ? CopyIcon(icons_[index]) : nullptr;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const {
  if (!created_) return FALSE;
  if (cx) *cx = cx_;
  if (cy) *cy = cy_;
  return TRUE;
}

BOOL CImageList::Draw(HDC dc, int index, POINT pt) const {
  if (index < 0 || index >= GetImageCount()) return FALSE;
  return DrawIconEx(dc, pt.x, pt.y, icons_[index], cx_, cy_, 0, nullptr, DI_NORMAL);
}
