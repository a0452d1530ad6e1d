/*
 * Implements named and unnamed shared memory behind Win32-style mapping handles, using POSIX
 * shared memory objects and memfd. The create and open calls wrap a descriptor in a MappingObject
 * and give out a handle; MapViewOfFile looks the object up again and maps a range of it. The
 * length of each view is kept in a mutex-guarded table, because UnmapViewOfFile gets just an
 * address while munmap also needs a length. A view does not depend on the handle: mmap keeps the
 * memory alive after the descriptor is closed.
 */
#include "platform/sys/filemap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "object_names.h"

namespace platform {
namespace {

// One handle's object: the descriptor of the shared memory object, and its
// name when this process made it (removed when the last handle goes).
class MappingObject : public KernelObject {
 public:
  MappingObject(int fd, bool writable, std::string createdName)
      : fd_(fd), writable_(writable), createdName_(std::move(createdName)) {}
  ~MappingObject() override {
    ::close(fd_);
    // Only the creator carries a name; openers pass an empty one. Unlinking removes the name for
    // later opens, while existing descriptors and views go on working.
    if (!createdName_.empty()) ::shm_unlink(createdName_.c_str());
  }
  int fd() const { return fd_; }
  bool writable() const { return writable_; }

 private:
  const int fd_;
  // The access granted through this handle, which can be narrower than the descriptor: a
  // PAGE_READONLY creator still opens O_RDWR, since ftruncate needs it.
  const bool writable_;
  const std::string createdName_;
};

struct Views {
  std::mutex mutex;
  std::map<const void*, size_t> lengths;  // start of each view -> mapped bytes
};

Views& MappedViews() {
  // Allocated once and not destroyed, so views can still be released while static objects are torn
  // down at exit.
  static auto* v = new Views;
  return *v;
}

std::string ShmName(const std::u16string& name) {
  return detail::ObjectFileName(("/korvath-" + std::to_string(getuid()) + "-").c_str(), name);
}

void SetErrnoError(int err) {
  switch (err) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case EACCES:
    case EPERM: SetLastError(ERROR_ACCESS_DENIED); break;
    case ENAMETOOLONG: SetLastError(ERROR_FILENAME_EXCED_RANGE); break;
    case ENOMEM:
    case ENOSPC: SetLastError(ERROR_NOT_ENOUGH_MEMORY); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); break;
  }
}

// The object is the user's own and not something else put under the name.
bool OwnedByUser(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && st.st_uid == getuid() && S_ISREG(st.st_mode);
}

// An unnamed mapping: a memory file of the process.
HANDLE CreateUnnamed(bool writable, off_t size) {
  const int fd = ::memfd_create("korvath-mapping", MFD_CLOEXEC);
  if (fd < 0) {
    SetErrnoError(errno);
    return nullptr;
  }
  if (::ftruncate(fd, size) != 0) {
    SetErrnoError(errno);
    ::close(fd);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return AddHandle(std::make_shared<MappingObject>(fd, writable, std::string()));
}

}  // namespace
}  // namespace platform

HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                          LPCWSTR name) {
  using namespace platform;
  const DWORD page = protect & 0xFFu;
  if (file != INVALID_HANDLE_VALUE || (page != PAGE_READONLY && page != PAGE_READWRITE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool writable = page == PAGE_READWRITE;
  // The two halves form one 64-bit size: high 1 and low 0x1000 give 0x100001000. With a 64-bit
  // off_t, a value with the top bit set turns negative and is refused below together with zero.
  const off_t size = static_cast<off_t>((static_cast<uint64_t>(sizeHigh) << 32) | sizeLow);
  if (size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!name || !*name) return CreateUnnamed(writable, size);
  const std::string shm = ShmName(name);
  // O_EXCL tells the creator from later openers. Only the creator sets the size, and only its
  // object gets the name to unlink.
  int fd = ::shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (::ftruncate(fd, size) != 0) {
      SetErrnoError(errno);
      ::close(fd);
      ::shm_unlink(shm.c_str());
      return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return AddHandle(std::make_shared<MappingObject>(fd, writable, shm));
  }
  if (errno != EEXIST) {
    SetErrnoError(errno);
    return nullptr;
  }
  // The name exists, so its size stays as the creator set it and the size asked for here is not
  // applied.
  fd = ::shm_open(shm.c_str(), writable ? O_RDWR : O_RDONLY, 0600);
  if (fd < 0) {
    SetErrnoError(errno);
    return nullptr;
  }
  if (!OwnedByUser(fd)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  HANDLE h = AddHandle(std::make_shared<MappingObject>(fd, writable, std::string()));
  SetLastError(ERROR_ALREADY_EXISTS);
  return h;
}

HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES a, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                         LPCWSTR name) {
  return CreateFileMappingW(file, a, protect, sizeHigh, sizeLow, name);
}

HANDLE OpenFileMappingW(DWORD access, BOOL, LPCWSTR name) {
  using namespace platform;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool writable = (access & FILE_MAP_WRITE) != 0;
  const int fd = ::shm_open(ShmName(name).c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetErrnoError(errno);
    return nullptr;
  }
  if (!OwnedByUser(fd)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return AddHandle(std::make_shared<MappingObject>(fd, writable, std::string()));
}

HANDLE OpenFileMapping(DWORD access, BOOL inherit, LPCWSTR name) { return OpenFileMappingW(access, inherit, name); }

LPVOID MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  using namespace platform;
  auto object = std::dynamic_pointer_cast<MappingObject>(ReferenceHandle(mapping));
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const bool copy = (access & 0x1Fu) == FILE_MAP_COPY;  // copy-on-write alone, not within ALL_ACCESS
  // A copy view writes to private pages, so it needs no writable object: MAP_PRIVATE allows
  // PROT_WRITE even on a read-only descriptor.
  const bool write = copy || (access & FILE_MAP_WRITE) != 0;
  if (write && !copy && !object->writable()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  struct stat st;
  if (::fstat(object->fd(), &st) != 0) {
    SetErrnoError(errno);
    return nullptr;
  }
  const uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  const uint64_t total = static_cast<uint64_t>(st.st_size);
  // mmap takes page-aligned offsets only. The test offset >= total comes before total - offset,
  // which would wrap otherwise. With 4096-byte pages, 8192 bytes in total and offset 4096, asking
  // for 5000 bytes gives ERROR_ACCESS_DENIED; offset 100 with 0 bytes gives
  // ERROR_INVALID_PARAMETER.
  if (offset % static_cast<uint64_t>(::sysconf(_SC_PAGESIZE)) != 0 || offset >= total ||
      (bytes != 0 && bytes > total - offset)) {
    SetLastError(offset >= total || bytes > total - offset ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Zero bytes means the rest of the object from the offset.
  const size_t length = bytes ? bytes : static_cast<size_t>(total - offset);
  const int prot = PROT_READ | (write ? PROT_WRITE : 0);
  const int flags = copy ? MAP_PRIVATE : MAP_SHARED;
  void* view = ::mmap(nullptr, length, prot, flags, object->fd(), static_cast<off_t>(offset));
  if (view == MAP_FAILED) {
    SetErrnoError(errno);
    return nullptr;
  }
  auto& views = MappedViews();
  std::lock_guard lock(views.mutex);
  views.lengths[view] = length;
  SetLastError(ERROR_SUCCESS);
  return view;
}

BOOL UnmapViewOfFile(LPCVOID address) {
  using namespace platform;
  size_t length = 0;
  {
    auto& views = MappedViews();
    std::lock_guard lock(views.mutex);
    auto it = views.lengths.find(address);
    if (it == views.lengths.end()) {
      SetLastError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    length = it->second;
    // The entry goes before the unmapping. The other way round, another thread could map at the
    // freed address and record it, and this erase would then remove the new view's entry.
    views.lengths.erase(it);
  }
  ::munmap(const_cast<void*>(address), length);
  return TRUE;
}
