// Version resources of PE images, read without trusting any field of the file.
//
// Layout read (all little-endian): the DOS header's e_lfanew at 0x3C, "PE\0\0",
// the COFF header (section count at +2, optional header size at +16), the
// optional header (PE32 magic 0x10B with the data directories at +96, PE32+
// 0x20B at +112; the resource directory is entry 2), the section table (40
// bytes per section), then the resource tree: type (RT_VERSION = 16), name
// (the first entry), language (the first entry), and the data entry whose RVA
// and size give the version block.
#include "platform/sys/version.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/fs/path.h"

namespace platform {
namespace {

// Finds the version block of a PE image, held in memory or in a file, and looks up values inside
// such a block. Source supplies bounded reads, and PeImage uses them to walk from the headers
// through the section table and the resource tree to a file offset and a length. ReadBlock turns
// that into bytes for the two GetFileVersionInfo calls. VerQueryValueW needs no file: it walks the
// nodes of a block the caller already holds, with ReadNode checking each node against its parent's
// end.
constexpr uint32_t kRtVersion = 16;
constexpr uint32_t kMaxSections = 96;          // the PE format's own limit
constexpr uint32_t kMaxResourceEntries = 4096;  // entries looked at per directory
constexpr uint64_t kMaxBlock = 0xFFFF;         // a version block's length is a WORD

// Bytes of an image, read at offsets checked against its size.
class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t Size() const = 0;
  virtual bool ReadAt(uint64_t offset, void* out, size_t n) const = 0;

  // On a failed read *v keeps its old value, so callers must test the result. The value is built
  // byte by byte, which makes host byte order and alignment irrelevant.
  bool U16(uint64_t offset, uint16_t* v) const {
    BYTE b[2];
    if (!ReadAt(offset, b, 2)) return false;
    *v = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
  }
  bool U32(uint64_t offset, uint32_t* v) const {
    BYTE b[4];
    if (!ReadAt(offset, b, 4)) return false;
    *v = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
    return true;
  }
};

// Borrows the bytes, which must outlive the object.
class MemorySource : public Source {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const BYTE*>(data)), size_(size) {}
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* out, size_t n) const override {
    // Compares n with the bytes remaining, because offset + n could wrap. With size 100, offset 98
    // and n 4, only 2 remain and the read is refused.
    if (!data_ || offset > size_ || n > size_ - offset) return false;
    memcpy(out, data_ + offset, n);
    return true;
  }

 private:
  const BYTE* data_;
  size_t size_;
};

// Borrows the descriptor; ReadBlock closes it. For anything but a regular file the size stays 0,
// so every non-empty read fails.
class FileSource : public Source {
 public:
  explicit FileSource(int fd) : fd_(fd) {
    struct stat st{};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) size_ = static_cast<uint64_t>(st.st_size);
  }
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* out, size_t n) const override {
    if (offset > size_ || n > size_ - offset) return false;
    size_t done = 0;
    // pread may deliver less than asked, so the loop continues from `done`. A result of 0 means
    // the file ended earlier than fstat reported.
    while (done < n) {
      const ssize_t got = pread(fd_, static_cast<BYTE*>(out) + done, n - done, static_cast<off_t>(offset + done));
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_ = 0;
};

// va and vsize describe the section in memory, raw and rawSize its bytes in the file.
struct Section {
  uint32_t va, vsize, raw, rawSize;
};

// kNotPe and kNoVersion stay apart because ReadBlock maps them to different error codes.
enum class Found { kBlock, kNoVersion, kNotPe };

// Locate fills sections_ and rsrc_, on which the private helpers depend. It appends to sections_,
// so use one object for one call.
class PeImage {
 public:
  explicit PeImage(const Source& src) : src_(src) {}

  Found Locate(uint64_t* offset, uint32_t* length) {
    uint16_t mz = 0;
    uint32_t lfanew = 0, sig = 0;
    if (!src_.U16(0, &mz) || mz != 0x5A4D || !src_.U32(0x3C, &lfanew)) return Found::kNotPe;
    if (!src_.U32(lfanew, &sig) || sig != 0x00004550) return Found::kNotPe;
    // Offsets are computed in 64 bits, since an e_lfanew near 0xFFFFFFFF would wrap in 32.
    const uint64_t coff = uint64_t(lfanew) + 4;
    uint16_t sectionCount = 0, optSize = 0, magic = 0;
    if (!src_.U16(coff + 2, &sectionCount) || !src_.U16(coff + 16, &optSize)) return Found::kNotPe;
    const uint64_t opt = coff + 20;
    if (!src_.U16(opt, &magic)) return Found::kNotPe;
    uint32_t countAt, dirsAt;
    if (magic == 0x10B) {
      countAt = 92, dirsAt = 96;
    } else if (magic == 0x20B) {
      countAt = 108, dirsAt = 112;
    } else {
      return Found::kNotPe;
    }
    if (sectionCount > kMaxSections) return Found::kNotPe;
    // The section table starts where the stored optional header size says, not at a size implied
    // by the magic.
    const uint64_t table = opt + optSize;
    for (uint32_t i = 0; i < sectionCount; ++i) {
      Section s{};
      const uint64_t at = table + uint64_t(i) * 40;
      if (!src_.U32(at + 8, &s.vsize) || !src_.U32(at + 12, &s.va) || !src_.U32(at + 16, &s.rawSize) ||
          !src_.U32(at + 20, &s.raw))
        return Found::kNotPe;
      sections_.push_back(s);
    }
    uint32_t dirCount = 0, rsrcRva = 0, rsrcSize = 0;
    // The optional header must reach past directory entry 2: for PE32 that is 96 + 3 * 8 = 120
    // bytes.
    if (optSize < dirsAt + 3 * 8 || !src_.U32(opt + countAt, &dirCount) || dirCount < 3) return Found::kNoVersion;
    if (!src_.U32(opt + dirsAt + 16, &rsrcRva) || !src_.U32(opt + dirsAt + 20, &rsrcSize) || rsrcRva == 0)
      return Found::kNoVersion;
    // Must be set before the first Entry call, whose reads are all relative to it.
    rsrc_ = rsrcRva;

    // type -> name -> language -> data entry
    uint32_t dir = 0;
    if (!Entry(dir, /*wantId=*/true, kRtVersion, &dir, /*wantDirectory=*/true)) return Found::kNoVersion;
    if (!Entry(dir, false, 0, &dir, true)) return Found::kNoVersion;
    uint32_t dataEntry = 0;
    if (!Entry(dir, false, 0, &dataEntry, false)) return Found::kNoVersion;
    uint32_t dataRva = 0, dataSize = 0;
    // Unlike the tree's own links, the address in a data entry is an RVA, so it goes to
    // RvaToOffset without adding rsrc_.
    if (!ReadRsrc32(dataEntry, &dataRva) || !ReadRsrc32(dataEntry + 4, &dataSize)) return Found::kNoVersion;
    if (dataSize == 0 || dataSize > kMaxBlock) return Found::kNoVersion;
    uint64_t at = 0;
    if (!RvaToOffset(dataRva, dataSize, &at)) return Found::kNoVersion;
    *offset = at;
    *length = dataSize;
    return Found::kBlock;
  }

 private:
  // File offset of `n` bytes at `rva`, all inside one section's file data.
  bool RvaToOffset(uint64_t rva, uint64_t n, uint64_t* offset) const {
    for (const Section& s : sections_) {
      // Either size may be the larger: memory can extend past the file data, and file data can be
      // padded beyond the memory size.
      const uint64_t span = s.vsize > s.rawSize ? s.vsize : s.rawSize;
      if (rva < s.va || rva - s.va >= span) continue;
      const uint64_t delta = rva - s.va;
      // Refuses addresses that exist only in memory. With va 0x1000, vsize 0x300, raw 0x400 and
      // rawSize 0x200, RVA 0x1010 maps to 0x410, while 0x1210 lies in the section but has no file
      // bytes.
      if (delta > s.rawSize || n > s.rawSize - delta) return false;
      const uint64_t at = uint64_t(s.raw) + delta;
      if (at > src_.Size() || n > src_.Size() - at) return false;
      *offset = at;
      return true;
    }
    return false;
  }

  // `rel` counts from the start of the resource directory; the sum is made in 64 bits so it cannot
  // wrap.
  bool ReadRsrc32(uint32_t rel, uint32_t* v) const {
    uint64_t at = 0;
    return RvaToOffset(uint64_t(rsrc_) + rel, 4, &at) && src_.U32(at, v);
  }
  bool ReadRsrc16(uint32_t rel, uint16_t* v) const {
    uint64_t at = 0;
    return RvaToOffset(uint64_t(rsrc_) + rel, 2, &at) && src_.U16(at, v);
  }

  // The entry of the directory at `dir` (offset in the resource section) with
  // that id, or its first entry; *target is the subdirectory or data entry.
  bool Entry(uint32_t dir, bool wantId, uint32_t id, uint32_t* target, bool wantDirectory) const {
    uint16_t named = 0, ids = 0;
    if (!ReadRsrc16(dir + 12, &named) || !ReadRsrc16(dir + 14, &ids)) return false;
    // Named entries and id entries form one array, so both counts are added, in 32 bits to hold
    // the sum.
    uint32_t count = uint32_t(named) + ids;
    if (count > kMaxResourceEntries) count = kMaxResourceEntries;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t at = dir + 16 + i * 8;
      uint32_t name = 0, data = 0;
      if (!ReadRsrc32(at, &name) || !ReadRsrc32(at + 4, &data)) return false;
      // A set high bit marks an entry named by a string, which can never match a numeric id.
      if (wantId && ((name & 0x80000000u) || name != id)) continue;
      const bool isDirectory = (data & 0x80000000u) != 0;
      // The first entry that qualifies decides; if it is of the wrong kind, the search fails
      // instead of moving on. Data 0x80000018 means a subdirectory at 0x18.
      if (isDirectory != wantDirectory) return false;
      *target = data & 0x7FFFFFFFu;
      return true;
    }
    return false;
  }

  const Source& src_;
  std::vector<Section> sections_;
  uint32_t rsrc_ = 0;
};

// The version block of a file: its bytes, or the failure's last-error code.
DWORD ReadBlock(LPCWSTR path, std::vector<BYTE>* block) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  const std::string native = ResolveExisting(NativePath(path));
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO never blocks
  if (fd < 0) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED;
  FileSource src(fd);
  uint64_t offset = 0;
  uint32_t length = 0;
  DWORD error = ERROR_SUCCESS;
  BYTE magic[4] = {};
  switch (PeImage(src).Locate(&offset, &length)) {
    case Found::kBlock:
      // Locate caps the length at 0xFFFF, so a damaged size field cannot cause a huge allocation.
      block->resize(length);
      if (!src.ReadAt(offset, block->data(), length)) error = ERROR_READ_FAULT;
      break;
    case Found::kNoVersion:
      error = ERROR_RESOURCE_TYPE_NOT_FOUND;
      break;
    case Found::kNotPe:
      // ELF images simply have no version resource.
      error = src.ReadAt(0, magic, 4) && memcmp(magic, "\x7F" "ELF", 4) == 0 ? ERROR_RESOURCE_TYPE_NOT_FOUND
                                                                            : ERROR_BAD_EXE_FORMAT;
      break;
  }
  close(fd);
  return error;
}

// ---- the version block: nodes of wLength, wValueLength, wType, key, value, children

struct Node {
  size_t start, end;     // the node's bytes in the block
  size_t value, valueBytes;
  size_t children;       // first child
  uint16_t valueLength;  // as stored (characters for texts)
  std::u16string key;
};

uint16_t Get16(const BYTE* b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// 5 becomes 8 and 8 stays 8. Offsets count from the start of the block, not from its address in
// memory.
size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }

// Parses the node at `at`, which must lie wholly before `limit`. On false, *n may be partly filled
// and must not be used.
bool ReadNode(const BYTE* b, size_t at, size_t limit, Node* n) {
  if (at > limit || limit - at < 6) return false;
  const size_t length = Get16(b, at);
  // The minimum of 6 also guarantees progress: a stored length of 0 would keep the sibling loop in
  // VerQueryValueW on the same node.
  if (length < 6 || length > limit - at) return false;
  n->start = at;
  n->end = at + length;
  n->valueLength = Get16(b, at + 2);
  const uint16_t type = Get16(b, at + 4);
  n->key.clear();
  size_t p = at + 6;
  for (;;) {
    if (p + 2 > n->end) return false;
    const char16_t c = Get16(b, p);
    p += 2;
    if (!c) break;
    n->key.push_back(c);
  }
  n->value = Align4(p);
  // Type 1 is text, whose stored length counts UTF-16 units: 4 units take 8 bytes.
  n->valueBytes = type == 1 ? size_t(n->valueLength) * 2 : n->valueLength;
  // Padding after the key can pass the end of a node without a value. Clamping keeps the
  // subtraction below from wrapping: a key ending at 22 in a node ending at 22 aligns to 24 and is
  // set back to 22.
  if (n->value > n->end) n->value = n->end;
  if (n->valueBytes > n->end - n->value) return false;
  // May lie past the node's end when there are no children, so loops must test it against `end`.
  n->children = Align4(n->value + n->valueBytes);
  return true;
}

// Folds ASCII letters only; other characters must match exactly.
bool SameKey(const std::u16string& a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool FindVersionBlock(const void* image, size_t size, size_t* offset, size_t* length) {
  MemorySource src(image, size);
  uint64_t at = 0;
  uint32_t n = 0;
  if (PeImage(src).Locate(&at, &n) != Found::kBlock) return false;
  if (offset) *offset = static_cast<size_t>(at);
  if (length) *length = n;
  return true;
}

}  // namespace platform

// Reads the whole block just to report its length, so a result above 0 means the block was also
// readable.
DWORD GetFileVersionInfoSizeW(LPCWSTR path, LPDWORD handle) {
  if (handle) *handle = 0;
  std::vector<BYTE> block;
  const DWORD error = platform::ReadBlock(path, &block);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return 0;
  }
  return static_cast<DWORD>(block.size());
}

BOOL GetFileVersionInfoW(LPCWSTR path, DWORD, DWORD length, LPVOID data) {
  if (!data || length == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<BYTE> block;
  const DWORD error = platform::ReadBlock(path, &block);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  const size_t n = block.size() < length ? block.size() : length;
  memcpy(data, block.data(), n);
  if (n >= 2) {
    BYTE* b = static_cast<BYTE*>(data);
    // With a 900-byte block and a 300-byte buffer, the length field becomes 300 (bytes 0x2C 0x01).
    // VerQueryValueW takes its limit from that field and would otherwise read past the buffer.
    if (platform::Get16(b, 0) > n) {  // a cut copy: its root ends where the copy does
      b[0] = static_cast<BYTE>(n & 0xFF);
      b[1] = static_cast<BYTE>(n >> 8);
    }
  }
  return TRUE;
}

// Walks a path such as \StringFileInfo\040904B0\ProductName one key at a time. *value points into
// the caller's block, so it is valid only as long as that block.
BOOL VerQueryValueW(LPCVOID blockIn, LPCWSTR subBlock, LPVOID* value, UINT* length) {
  if (value) *value = nullptr;
  if (length) *length = 0;
  if (!blockIn || !subBlock || !value) return FALSE;
  const BYTE* b = static_cast<const BYTE*>(blockIn);
  platform::Node node;
  // The root's own length field bounds every read.
  if (!platform::ReadNode(b, 0, platform::Get16(b, 0), &node) || !platform::SameKey(node.key, u"VS_VERSION_INFO")) return FALSE;
  std::u16string_view rest(subBlock);
  while (!rest.empty() && rest[0] == u'\\') rest.remove_prefix(1);
  if (rest.empty()) {
    if (node.valueBytes < sizeof(VS_FIXEDFILEINFO)) return FALSE;
    *value = const_cast<BYTE*>(b + node.value);
    if (length) *length = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
  }
  while (!rest.empty()) {
    const size_t cut = rest.find(u'\\');
    const std::u16string_view want = rest.substr(0, cut);
    rest = cut == std::u16string_view::npos ? std::u16string_view() : rest.substr(cut + 1);
    bool found = false;
    platform::Node child;
    for (size_t at = node.children; at < node.end;) {
      // A malformed sibling ahead of the match ends the whole query, because the next node's
      // position depends on its length.
      if (!platform::ReadNode(b, at, node.end, &child)) return FALSE;
      if (platform::SameKey(child.key, want)) {
        found = true;
        break;
      }
      at = platform::Align4(child.end);
    }
    if (!found) return FALSE;
    node = child;
    while (!rest.empty() && rest[0] == u'\\') rest.remove_prefix(1);
  }
  if (node.valueBytes == 0) return FALSE;
  *value = const_cast<BYTE*>(b + node.value);
  // Reports the stored length: UTF-16 units for text, bytes for binary. The text "1.0" with its
  // terminator gives 4, not 8.
  if (length) *length = node.valueLength;
  return TRUE;
}
