/*
 * Walks one folder entry by entry: the constructor opens it through the path layer, each Next call
 * fills in one entry, and the destructor closes the handle. A folder that cannot be opened lists
 * like an empty one, since Next then returns false at once.
 */
#include "platform/fs/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace platform {

FolderListing::FolderListing(std::u16string_view systemFolder) {
  const std::string native = NativePath(systemFolder);
  // Trailing slashes go, but a lone "/" stays; an empty path lists the current folder.
  size_t n = native.size();
  while (n > 1 && native[n - 1] == '/') --n;
  dir_ = opendir(n == 0 ? "." : ResolveExisting(native.substr(0, n)).c_str());
}

FolderListing::~FolderListing() {
  if (dir_) closedir(static_cast<DIR*>(dir_));
}

bool FolderListing::Next(FolderEntry& entry) {
  if (!dir_) return false;
  DIR* dir = static_cast<DIR*>(dir_);
  while (dirent* d = readdir(dir)) {
    const char* n = d->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    bool folder = d->d_type == DT_DIR;
    const bool link = d->d_type == DT_LNK;
    // The stat follows links, so a link to a folder counts as a folder. A dangling link fails it,
    // passes the no-follow stat and is listed as a non-folder.
    if (d->d_type == DT_UNKNOWN || link) {
      struct stat st;
      if (fstatat(dirfd(dir), n, &st, 0) == 0) {
        folder = S_ISDIR(st.st_mode);
      } else if (fstatat(dirfd(dir), n, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;  // vanished since the listing
      }
    }
    // Names are mostly ASCII: widen those without the UTF-8 decoder.
    const size_t len = std::strlen(n);
    bool ascii = true;
    for (size_t i = 0; i < len && ascii; ++i) ascii = static_cast<unsigned char>(n[i]) < 0x80;
    if (ascii) {
      name_.resize(len);
      for (size_t i = 0; i < len; ++i) name_[i] = static_cast<char16_t>(n[i]);
    } else {
      name_ = Utf8ToWide(std::string_view(n, len));
    }
    // name_ is refilled by each call, so a pointer into it lasts only until the next one.
    entry.name = name_.c_str();
    entry.length = name_.size();
    entry.folder = folder;
    entry.hidden = n[0] == '.';
    entry.link = link;
    return true;
  }
  return false;
}

}  // namespace platform
