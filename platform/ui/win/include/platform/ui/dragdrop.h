#pragma once
// Drag and drop between the windows of this process, in the shape of the
// desktop's OLE drag and drop: a source runs DoDragDrop with its data, a
// window that takes drops registers a DropTarget, and the target answers
// while the pointer moves over it with the effect a drop would have.
//
// DoDragDrop is modal, like the system's: it takes the mouse, follows the
// pointer through the application's mouse events (the source's grab keeps
// them coming outside its window), finds the window under the pointer and
// its nearest ancestor with a registered target, and returns once the left
// button goes up (a drop on the target that answered an effect) or Escape is
// pressed (cancelled). A source starts a drag once the pointer has moved
// GetSystemMetrics(SM_CXDRAG) / (SM_CYDRAG) pixels with the button down. The data are byte blocks under registered clipboard
// formats (RegisterClipboardFormat); drags do not leave the process.
#include <map>
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4

namespace platform::ui {

// What a drag carries: one byte block per clipboard format.
class PLATFORM_API DragData {
 public:
  void SetData(UINT format, const void* bytes, size_t size);
  BOOL HasFormat(UINT format) const { return blocks_.count(format) != 0; }
  // The block of the format; null when the drag has none.
  const std::string* GetData(UINT format) const;

 private:
  std::map<UINT, std::string> blocks_;
};

// A window's receiver of drags. Points are in screen coordinates; `keyState`
// holds MK_LBUTTON, MK_SHIFT and MK_CONTROL as the keys are now; `allowed` the
// source's DROPEFFECT_ bits. DragEnter and DragOver answer the effect a drop
// would have here now (one of the allowed bits, or DROPEFFECT_NONE to refuse);
// Drop does the drop and answers the effect it had.
class PLATFORM_API DropTarget {
 public:
  virtual ~DropTarget() = default;
  virtual DWORD DragEnter(const DragData& data, DWORD keyState, POINT point, DWORD allowed) = 0;
  virtual DWORD DragOver(DWORD keyState, POINT point, DWORD allowed) = 0;
  virtual void DragLeave() = 0;
  virtual DWORD Drop(const DragData& data, DWORD keyState, POINT point, DWORD allowed) = 0;
};

// Makes `target` receive the drags over the window and its children (a
// child's own target wins). The target stays the caller's; revoke it before
// it goes. FALSE for a stale window, a null target or a window of another
// process.
PLATFORM_API BOOL RegisterDropTarget(HWND hwnd, DropTarget* target);
PLATFORM_API BOOL RevokeDropTarget(HWND hwnd);

// Runs a drag from `source` with `data` (a left button is held down) and
// returns the effect of the drop (a DROPEFFECT_ bit of `allowed`), or
// DROPEFFECT_NONE when it was cancelled, dropped where no target took it, or
// when no effect is allowed. Without a held button or while another drag runs
// it returns DROPEFFECT_NONE at once.
PLATFORM_API DWORD DoDragDrop(HWND source, const DragData& data, DWORD allowed);
// TRUE while a drag runs.
PLATFORM_API BOOL IsDragging();

}  // namespace platform::ui
