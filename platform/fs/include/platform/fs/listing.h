#pragma once
// A fast folder listing for tree walks that need only names and kinds.
//
// FolderListing opens a folder given in the system's form (mapped by
// platform::NativePath, the folder falling back to a case-insensitive match
// as FindFirstFile's does) and hands out its entries other than "." and ".."
// in the order of the file system. The kind comes from the listing itself;
// only an entry the file system does not type, and a symbolic link (whose
// target decides, as in FindFirstFile), costs a status call. So a walk over a
// large tree reads no more than `find -type f` does.
//
// FolderEntry: `name` is the UTF-16 name (valid until the next call of Next),
// `folder` whether it is (or links to) a folder, `hidden` a name starting
// with '.', `link` a symbolic link. A folder that cannot be listed (missing,
// not a folder, no permission) gives ok() false and no entries.
#include <string>

#include "platform/base/api.h"

namespace platform {

struct FolderEntry {
  const char16_t* name = nullptr;
  size_t length = 0;
  bool folder = false;
  bool hidden = false;
  bool link = false;
};

class PLATFORM_API FolderListing {
 public:
  explicit FolderListing(std::u16string_view systemFolder);
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  bool ok() const { return dir_ != nullptr; }
  // The next entry; false at the end.
  bool Next(FolderEntry& entry);

 private:
  void* dir_ = nullptr;
  std::u16string name_;
};

}  // namespace platform
