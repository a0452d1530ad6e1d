/*
 * Connects minizip to a memory buffer for reading and to a file for writing. The reader hands
 * minizip a table of callbacks that all work on one position record; open() then lists the
 * entries, and read() finds one by name, checks its header and expands it under the size limits.
 * The writer takes one entry at a time: open(), then begin(), write() and end() for each entry,
 * then close().
 */
#include "zip_io.h"

#include <unzip.h>
#include <zip.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "internal.h"

namespace platform::workbook::detail {

namespace {

using MemStream = ZipReader::Mem;

// Ignores the name it is given and returns the opaque pointer, the reader's own Mem record, as the
// stream for the other callbacks.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) { return opaque; }

// Reads short at the end of the buffer. The subtraction relies on pos never passing size, which
// this function and MemSeek both keep.
uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
  auto* m = static_cast<MemStream*>(stream);
  const size_t left = m->size - m->pos;
  const size_t n = size < left ? size : left;
  if (n) std::memcpy(buf, m->data + m->pos, n);
  m->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemStream*>(stream)->pos; }

// Seeking to exactly size is allowed, beyond it is not: with size 100 and pos 90, an offset of 10
// passes and 20 fails. Testing offset alone first keeps base + offset from wrapping around.
long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* m = static_cast<MemStream*>(stream);
  uint64_t base;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = m->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = m->size; break;
    default: return -1;
  }
  if (offset > m->size || base + offset > m->size) return -1;
  m->pos = static_cast<size_t>(base + offset);
  return 0;
}

// Nothing to release: the bytes belong to the caller, who must keep them alive as long as the
// reader.
int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

}  // namespace

ZipReader::ZipReader(const void* data, size_t size) : mem_{static_cast<const char*>(data), size, 0} {}

ZipReader::~ZipReader() {
  if (zf_) unzClose(static_cast<unzFile>(zf_));
}

bool ZipReader::open() {
  zlib_filefunc64_def ff{};
  ff.zopen64_file = MemOpen;
  ff.zread_file = MemRead;
  ff.zwrite_file = MemWrite;
  ff.ztell64_file = MemTell;
  ff.zseek64_file = MemSeek;
  ff.zclose_file = MemClose;
  ff.zerror_file = MemError;
  // minizip keeps this address for later calls, so mem_ must stay where it is; the deleted copy
  // operations fit that.
  ff.opaque = &mem_;
  zf_ = unzOpen2_64("memory", &ff);
  if (!zf_) {
    error_ = "not a zip archive, or its directory is damaged or missing";
    return false;
  }
  unzFile zf = static_cast<unzFile>(zf_);
  int rc = unzGoToFirstFile(zf);
  // A zip name length is a 16-bit field, at most 65535 bytes, so the longest name fits with room
  // for the terminator set below.
  std::vector<char> name(65536);
  while (rc == UNZ_OK) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zf, &info, name.data(), static_cast<uLong>(name.size() - 1), nullptr, 0, nullptr,
                                0) != UNZ_OK) {
      error_ = "damaged zip directory entry";
      return false;
    }
    name[std::min<size_t>(info.size_filename, name.size() - 1)] = 0;
    // Checked before inserting, so exactly kMaxEntries names are accepted. The map holds distinct
    // names, and a repeated one keeps the size of its first entry.
    if (entries_.size() >= static_cast<size_t>(kMaxEntries)) {
      error_ = "too many entries in the package";
      tooLarge_ = true;
      return false;
    }
    entries_.emplace(std::string(name.data()), info.uncompressed_size);
    rc = unzGoToNextFile(zf);
  }
  // Reaching the end of the list is the one good way out of the loop; any other code means the
  // directory could not be followed.
  if (rc != UNZ_END_OF_LIST_OF_FILE) {
    error_ = "damaged zip directory";
    return false;
  }
  return true;
}

// out is empty after every failure. Locating the entry makes it minizip's current file, which the
// calls below then act on. The 1 asks for a case-sensitive match.
bool ZipReader::read(const std::string& name, uint64_t limit, std::string* out) {
  out->clear();
  unzFile zf = static_cast<unzFile>(zf_);
  if (!zf || unzLocateFile(zf, name.c_str(), 1) != UNZ_OK) {
    error_ = "missing package part " + name;
    return false;
  }
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    error_ = "damaged entry " + name;
    return false;
  }
  // Bit 0 of the general purpose flags marks an encrypted entry.
  if (info.flag & 1) {
    error_ = "encrypted entry " + name;
    return false;
  }
  if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
    error_ = "unsupported compression in " + name;
    return false;
  }
  // Runs before the reserve below, so a header cannot demand a huge allocation. expanded_ grows
  // with each successful read, so reading the same entry twice uses the budget twice. tooLarge_
  // stays set once it is raised.
  if (info.uncompressed_size > limit || expanded_ + info.uncompressed_size > kMaxPackageSize) {
    error_ = "package part too large: " + name;
    tooLarge_ = true;
    return false;
  }
  if (unzOpenCurrentFile(zf) != UNZ_OK) {
    error_ = "cannot open entry " + name;
    return false;
  }
  out->reserve(static_cast<size_t>(info.uncompressed_size));
  char buf[65536];
  bool good = true;
  for (;;) {
    const int n = unzReadCurrentFile(zf, buf, sizeof buf);
    if (n < 0) {
      error_ = "damaged or truncated entry " + name;
      good = false;
      break;
    }
    if (n == 0) break;
    // The declared size is only a claim: stop as soon as the data exceed it.
    if (out->size() + static_cast<size_t>(n) > info.uncompressed_size) {
      error_ = "entry larger than it declares: " + name;
      tooLarge_ = true;
      good = false;
      break;
    }
    out->append(buf, static_cast<size_t>(n));
  }
  // Closes the entry after a failed read too. minizip reports a checksum mismatch here, once all
  // the data have been read; testing good first keeps an earlier error message.
  const int closeRc = unzCloseCurrentFile(zf);
  if (good && closeRc == UNZ_CRCERROR) {
    error_ = "checksum mismatch in " + name;
    good = false;
  }
  if (good && out->size() != info.uncompressed_size) {
    error_ = "entry shorter than it declares: " + name;
    good = false;
  }
  if (!good) {
    out->clear();
    return false;
  }
  expanded_ += out->size();
  return true;
}

// Finishes an abandoned archive, but the results are lost; call close() to learn whether the file
// was completed. After close() there is nothing left to do here.
ZipWriter::~ZipWriter() {
  if (zf_) {
    if (inEntry_) zipCloseFileInZip(static_cast<zipFile>(zf_));
    zipClose(static_cast<zipFile>(zf_), nullptr);
  }
}

bool ZipWriter::open(const std::string& path) {
  zf_ = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  return zf_ != nullptr;
}

// Refuses to start while another entry is open, so each begin() needs its end() first.
bool ZipWriter::begin(const std::string& name) {
  if (!zf_ || inEntry_) return false;
  zip_fileinfo zi{};
  const time_t now = time(nullptr);
  struct tm tmv {};
  localtime_r(&now, &tmv);
  zi.tmz_date.tm_sec = static_cast<uInt>(tmv.tm_sec);
  zi.tmz_date.tm_min = static_cast<uInt>(tmv.tm_min);
  zi.tmz_date.tm_hour = static_cast<uInt>(tmv.tm_hour);
  zi.tmz_date.tm_mday = static_cast<uInt>(tmv.tm_mday);
  zi.tmz_date.tm_mon = static_cast<uInt>(tmv.tm_mon);
  // struct tm counts years from 1900, so 124 becomes 2024. The month stays zero-based, as minizip
  // expects it.
  zi.tmz_date.tm_year = static_cast<uInt>(tmv.tm_year + 1900);
  // Level 1 keeps big sheets fast to write; XML still shrinks about tenfold.
  if (zipOpenNewFileInZip64(static_cast<zipFile>(zf_), name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                            Z_DEFLATED, 1, 1) != ZIP_OK)
    return false;
  inEntry_ = true;
  return true;
}

// minizip takes an unsigned length, so large input goes in pieces of at most 1 GiB: 2.5 GiB
// becomes 1, 1 and 0.5. Empty input succeeds. After a failure the entry is still open and may hold
// part of the bytes.
bool ZipWriter::write(std::string_view bytes) {
  if (!inEntry_) return false;
  while (!bytes.empty()) {
    const unsigned n = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<unsigned>(bytes.size());
    if (zipWriteInFileInZip(static_cast<zipFile>(zf_), bytes.data(), n) != ZIP_OK) return false;
    bytes.remove_prefix(n);
  }
  return true;
}

bool ZipWriter::end() {
  if (!inEntry_) return false;
  // Cleared before closing, so a failed close is not tried again by the destructor.
  inEntry_ = false;
  return zipCloseFileInZip(static_cast<zipFile>(zf_)) == ZIP_OK;
}

bool ZipWriter::close() {
  if (!zf_) return false;
  const int rc = zipClose(static_cast<zipFile>(zf_), nullptr);
  // Dropped whatever the result, which keeps the destructor from closing the handle twice and
  // makes a second close() return false.
  zf_ = nullptr;
  return rc == ZIP_OK;
}

}  // namespace platform::workbook::detail
