#include "platform/kits/zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace platform::zip {

namespace {

// Pieces in which entry data reach a sink.
constexpr size_t kReadPiece = 256 * 1024;

// A name with the UTF-8 flag comes back from libzip unchanged both raw and
// strictly decoded; without the flag the strict decoding maps its high bytes
// through CP437 and so differs. (An Info-ZIP Unicode path field makes libzip
// hand out that UTF-8 name both ways, which is what it means.)
bool NameIsUtf8(zip_t* za, zip_uint64_t i, const char* raw) {
  bool ascii = true;
  for (const char* p = raw; *p; ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return true;
  const char* strict = zip_get_name(za, i, ZIP_FL_ENC_STRICT);
  return strict && std::strcmp(strict, raw) == 0;
}

}  // namespace

Reader::~Reader() { Close(); }

void Reader::Close() {
  if (za_) zip_discard(static_cast<zip_t*>(za_));
  za_ = nullptr;
  // The buffer source does not own the copy; it may go once the archive is gone.
  std::free(copy_);
  copy_ = nullptr;
}

bool Reader::OpenFile(const std::string& nativePath) {
  Close();
  struct stat st {};
  if (nativePath.empty() || ::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  int err = 0;
  za_ = zip_open(nativePath.c_str(), ZIP_RDONLY, &err);
  return za_ != nullptr;
}

bool Reader::OpenBuffer(const void* data, size_t size) {
  Close();
  if (!data || size == 0) return false;
  copy_ = std::malloc(size);
  if (!copy_) return false;
  std::memcpy(copy_, data, size);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = zip_source_buffer_create(copy_, size, 0, &error);
  if (src) {
    za_ = zip_open_from_source(src, ZIP_RDONLY, &error);
    if (!za_) zip_source_free(src);
  }
  zip_error_fini(&error);
  if (!za_) {
    std::free(copy_);
    copy_ = nullptr;
  }
  return za_ != nullptr;
}

int64_t Reader::Count() const { return za_ ? zip_get_num_entries(static_cast<zip_t*>(za_), 0) : 0; }

bool Reader::Entry(int64_t index, EntryInfo* info) const {
  if (!za_ || !info || index < 0 || index >= Count()) return false;
  zip_t* za = static_cast<zip_t*>(za_);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
    return false;
  *info = EntryInfo{};
  info->rawName = st.name;
  info->utf8 = NameIsUtf8(za, static_cast<zip_uint64_t>(index), st.name);
  info->size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
  info->compSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
  info->encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
  info->encryption = info->encrypted ? st.encryption_method : 0;
  info->folder = !info->rawName.empty() && info->rawName.back() == '/';
  info->mtime = (st.valid & ZIP_STAT_MTIME) ? static_cast<int64_t>(st.mtime) : 0;
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(index), 0, &opsys, &attributes) == 0) {
    // Unix hosts keep the file type in the upper half (S_IFLNK); the
    // reparse-point attribute marks a link made on Windows.
    info->link =
        (opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000u) == 0120000u) || (attributes & 0x400u) != 0;
  }
  return true;
}

int CheckEntry(const EntryInfo& info) {
  const std::string& name = info.rawName;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos))
    return kEntryAbsolute;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return kEntryParent;
    start = end + 1;
  }
  return info.link ? kEntryLink : 0;
}

std::u16string Reader::DecodeName(const EntryInfo& info) {
  std::u16string name = info.utf8 ? Utf8ToWide(info.rawName) : AnsiToWide(info.rawName);
  if (name.size() > kZipMaxNameLength) name.resize(kZipMaxNameLength);
  return name;
}

ReadResult Reader::Read(int64_t index, const char* password, uint64_t limit,
                        const std::function<bool(const void*, size_t)>& sink, uint64_t* written) {
  if (written) *written = 0;
  EntryInfo info;
  if (!Entry(index, &info)) return ReadResult::NotFound;
  if (info.size > limit) return ReadResult::TooLarge;
  const bool havePassword = password && *password;
  if (info.encrypted && !havePassword) return ReadResult::NeedPassword;
  // libzip leaks the item's sources when it is asked to open an item of an
  // encryption it does not know (strong encryption, unknown ids): refuse those here.
  if (info.encrypted && info.encryption != ZIP_EM_TRAD_PKWARE && info.encryption != ZIP_EM_AES_128 &&
      info.encryption != ZIP_EM_AES_192 && info.encryption != ZIP_EM_AES_256)
    return ReadResult::Unsupported;
  zip_t* za = static_cast<zip_t*>(za_);
  zip_file_t* zf = info.encrypted ? zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(index), 0, password)
                                  : zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
  if (!zf) {
    switch (zip_error_code_zip(zip_get_error(za))) {
      case ZIP_ER_WRONGPASSWD: return ReadResult::WrongPassword;
      case ZIP_ER_NOPASSWD: return ReadResult::NeedPassword;
      case ZIP_ER_COMPNOTSUPP:
      case ZIP_ER_ENCRNOTSUPP: return ReadResult::Unsupported;
      default: return ReadResult::Corrupt;
    }
  }
  std::vector<char> buf;
  ReadResult result = ReadResult::Ok;
  uint64_t total = 0;
  try {
    buf.resize(kReadPiece);
  } catch (...) {
    zip_fclose(zf);
    return ReadResult::Corrupt;
  }
  for (;;) {
    const zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
    if (n < 0) {
      // The check of an enciphered item's data fails almost always because of
      // the password: the one-byte password check lets 1 in 256 wrong ones in.
      result = info.encrypted ? ReadResult::WrongPassword : ReadResult::Corrupt;
      break;
    }
    if (n == 0) break;
    // The declared size is only a claim: never hand out more than it.
    if (total + static_cast<uint64_t>(n) > info.size) {
      result = ReadResult::Corrupt;
      break;
    }
    total += static_cast<uint64_t>(n);
    if (!sink(buf.data(), static_cast<size_t>(n))) {
      result = ReadResult::SinkFailed;
      break;
    }
  }
  zip_fclose(zf);
  if (result == ReadResult::Ok && total != info.size) result = ReadResult::Corrupt;
  if (written) *written = total;
  return result;
}

}  // namespace platform::zip

// ---- The C interface

struct HZIP__ {
  enum Kind { Writer, Reader };
  explicit HZIP__(Kind k) : kind(k) {}
  Kind kind;
  zip_t* za = nullptr;                     // writer
  std::string path;                        // writer: native target
  std::string password;
  zip_int64_t entries = 0;                 // writer
  std::vector<HZIP__*> sources;            // writer: readers whose items ZipCopyItem took
  platform::zip::Reader reader;            // reader
  int pins = 0;                            // reader: writers that still read from it
  bool closed = false;                     // reader: UnzipClose called while pinned
  static zip_t* ArchiveOf(platform::zip::Reader& r) { return static_cast<zip_t*>(r.za_); }
};

namespace {

std::mutex g_handlesLock;
std::unordered_set<HZIP__*>& Handles() {
  static auto* handles = new std::unordered_set<HZIP__*>();
  return *handles;
}

HZIP__* Register(HZIP__* h) {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  Handles().insert(h);
  return h;
}

HZIP__* Live(HZIP zip, HZIP__::Kind kind) {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  return zip && Handles().count(zip) && zip->kind == kind ? zip : nullptr;
}

void Unregister(HZIP__* h) {
  std::lock_guard<std::mutex> lock(g_handlesLock);
  Handles().erase(h);
}

// The stored form of an entry name: '\' becomes '/'; a drive, empty pieces
// (leading separators) and "." and ".." pieces are dropped, so that no stored
// name points outside the folder it is unpacked into (Info-ZIP does the
// same); at most kZipMaxNameLength units.
std::string StoredName(const TCHAR* name, int utf8) {
  std::u16string in(name);
  if (in.size() >= 2 && in[1] == u':') in.erase(0, 2);
  std::u16string n;
  size_t i = 0;
  while (i <= in.size()) {
    size_t j = i;
    while (j < in.size() && in[j] != u'\\' && in[j] != u'/') ++j;
    const std::u16string piece = in.substr(i, j - i);
    if (!piece.empty() && piece != u"." && piece != u"..") {
      if (!n.empty()) n.push_back(u'/');
      n += piece;
    }
    i = j + 1;
  }
  if (!in.empty() && (in.back() == u'\\' || in.back() == u'/') && !n.empty()) n.push_back(u'/');
  if (n.size() > kZipMaxNameLength) n.resize(kZipMaxNameLength);
  return utf8 ? platform::WideToUtf8(n) : platform::WideToAnsi(n);
}

ZRESULT AddSource(HZIP__* h, const std::string& name, zip_source_t* src, int utf8) {
  const zip_flags_t enc = utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;  // CP437: stored as given, no flag
  const zip_int64_t idx = zip_file_add(h->za, name.c_str(), src, enc);
  if (idx < 0) {
    zip_source_free(src);
    return ZR_ARGS;  // a second entry of the same name, or a name libzip refuses
  }
  zip_set_file_compression(h->za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6);
  if (!h->password.empty() &&
      zip_file_set_encryption(h->za, static_cast<zip_uint64_t>(idx), ZIP_EM_TRAD_PKWARE, h->password.c_str()) != 0) {
    zip_delete(h->za, static_cast<zip_uint64_t>(idx));
    return ZR_UNSUPPORTED;
  }
  ++h->entries;
  return ZR_OK;
}

// An archive without entries: only the end-of-directory record.
bool WriteEmptyArchive(const std::string& path) {
  static const unsigned char kEmpty[22] = {'P', 'K', 5, 6};
  return platform::WriteFileAtomically(path, kEmpty, sizeof kEmpty);
}

ZRESULT FromRead(platform::zip::ReadResult r) {
  using platform::zip::ReadResult;
  switch (r) {
    case ReadResult::Ok: return ZR_OK;
    case ReadResult::NotFound: return ZR_NOTFOUND;
    case ReadResult::NeedPassword:
    case ReadResult::WrongPassword: return ZR_PASSWORD;
    case ReadResult::Unsupported: return ZR_UNSUPPORTED;
    case ReadResult::TooLarge:
    case ReadResult::SinkFailed: return ZR_MORE;
    case ReadResult::Corrupt: break;
  }
  return ZR_CORRUPT;
}

}  // namespace

HZIP ZipCreate(const TCHAR* path, const char* password) {
  if (!path || !*path) return nullptr;
  try {
    std::string native = platform::ResolveExisting(platform::NativePath(path));
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return nullptr;
    const size_t slash = native.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return nullptr;
    int err = 0;
    zip_t* za = zip_open(native.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) return nullptr;
    auto* h = new HZIP__(HZIP__::Writer);
    h->za = za;
    h->path = native;
    if (password) h->password = password;
    return Register(h);
  } catch (...) {
    return nullptr;
  }
}

ZRESULT ZipAddFile(HZIP zip, const TCHAR* name, const TCHAR* file, int utf8Name) {
  HZIP__* h = Live(zip, HZIP__::Writer);
  if (!h || !name || !*name || !file || !*file) return ZR_ARGS;
  try {
    const std::string native = platform::ResolveExisting(platform::NativePath(file));
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return ZR_NOFILE;
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ZR_NOFILE;
    ::close(fd);
    const std::string stored = StoredName(name, utf8Name);
    if (stored.empty()) return ZR_ARGS;
    zip_source_t* src = zip_source_file(h->za, native.c_str(), 0, 0);
    if (!src) return ZR_NOFILE;
    return AddSource(h, stored, src, utf8Name);
  } catch (...) {
    return ZR_NOALLOC;
  }
}

ZRESULT ZipAdd(HZIP zip, const TCHAR* name, const TCHAR* file) { return ZipAddFile(zip, name, file, 1); }

ZRESULT ZipAddBuffer(HZIP zip, const TCHAR* name, const void* data, unsigned int size, int utf8Name) {
  HZIP__* h = Live(zip, HZIP__::Writer);
  if (!h || !name || !*name || (!data && size)) return ZR_ARGS;
  try {
    const std::string stored = StoredName(name, utf8Name);
    if (stored.empty()) return ZR_ARGS;
    if (size == 0) {
      // libzip never frees the data of an empty buffer source: give it none.
      zip_source_t* src = zip_source_buffer(h->za, nullptr, 0, 0);
      if (!src) return ZR_NOALLOC;
      return AddSource(h, stored, src, utf8Name);
    }
    void* copy = std::malloc(size);
    if (!copy) return ZR_NOALLOC;
    std::memcpy(copy, data, size);
    zip_source_t* src = zip_source_buffer(h->za, copy, size, 1);  // libzip frees the copy
    if (!src) {
      std::free(copy);
      return ZR_NOALLOC;
    }
    return AddSource(h, stored, src, utf8Name);
  } catch (...) {
    return ZR_NOALLOC;
  }
}

ZRESULT ZipCopyItem(HZIP zip, HZIP source, int index) {
  HZIP__* h = Live(zip, HZIP__::Writer);
  HZIP__* r = Live(source, HZIP__::Reader);
  if (!h || !r) return ZR_ARGS;
  try {
    platform::zip::EntryInfo info;
    if (index < 0 || !r->reader.Entry(index, &info)) return ZR_NOTFOUND;
    if (info.encrypted || !h->password.empty()) return ZR_UNSUPPORTED;
    std::string stored = StoredName(platform::zip::Reader::DecodeName(info).c_str(), info.utf8 ? 1 : 0);
    if (stored.empty()) return ZR_ARGS;
    const zip_flags_t enc = info.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
    if (info.folder) {
      if (stored.back() != '/') stored.push_back('/');
      if (zip_dir_add(h->za, stored.c_str(), enc) < 0) return ZR_ARGS;
      ++h->entries;
      return ZR_OK;
    }
    zip_t* src = HZIP__::ArchiveOf(r->reader);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(src, static_cast<zip_uint64_t>(index), 0, &st) != 0) return ZR_CORRUPT;
    zip_source_t* data = zip_source_zip(h->za, src, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED, 0, -1);
    if (!data) return ZR_CORRUPT;
    const zip_int64_t idx = zip_file_add(h->za, stored.c_str(), data, enc);
    if (idx < 0) {
      zip_source_free(data);
      return ZR_ARGS;
    }
    // The item's own method, so that nothing is packed again (a stored item stays stored).
    if (st.valid & ZIP_STAT_COMP_METHOD) zip_set_file_compression(h->za, static_cast<zip_uint64_t>(idx), st.comp_method, 0);
    if (st.valid & ZIP_STAT_MTIME) zip_file_set_mtime(h->za, static_cast<zip_uint64_t>(idx), st.mtime, 0);
    ++h->entries;
    {
      std::lock_guard<std::mutex> lock(g_handlesLock);
      if (std::find(h->sources.begin(), h->sources.end(), r) == h->sources.end()) {
        h->sources.push_back(r);
        ++r->pins;
      }
    }
    return ZR_OK;
  } catch (...) {
    return ZR_NOALLOC;
  }
}

namespace {
// Lets go of the readers a closed writer copied from; one closed meanwhile is freed now.
void ReleaseSources(HZIP__* h) {
  std::vector<HZIP__*> gone;
  {
    std::lock_guard<std::mutex> lock(g_handlesLock);
    for (HZIP__* r : h->sources)
      if (--r->pins == 0 && r->closed) gone.push_back(r);
    h->sources.clear();
  }
  for (HZIP__* r : gone) delete r;
}
}  // namespace

ZRESULT ZipClose(HZIP zip) {
  HZIP__* h = Live(zip, HZIP__::Writer);
  if (!h) return ZR_ARGS;
  Unregister(h);
  ZRESULT result = ZR_OK;
  if (h->entries == 0) {
    // libzip removes an archive left without entries; the system expects an
    // empty archive there.
    zip_discard(h->za);
    if (!WriteEmptyArchive(h->path)) result = ZR_WRITE;
  } else if (zip_close(h->za) != 0) {
    const int code = zip_error_code_zip(zip_get_error(h->za));
    result = (code == ZIP_ER_OPEN || code == ZIP_ER_READ) ? ZR_READ : ZR_WRITE;
    zip_discard(h->za);
  }
  ReleaseSources(h);
  delete h;
  return result;
}

ZRESULT ZipDiscard(HZIP zip) {
  HZIP__* h = Live(zip, HZIP__::Writer);
  if (!h) return ZR_ARGS;
  Unregister(h);
  zip_discard(h->za);
  ReleaseSources(h);
  delete h;
  return ZR_OK;
}

HZIP ZipOpenBuffer(const void* data, unsigned int size, const char* password) {
  if (!data || size == 0) return nullptr;
  try {
    auto* h = new HZIP__(HZIP__::Reader);
    if (!h->reader.OpenBuffer(data, size)) {
      delete h;
      return nullptr;
    }
    if (password) h->password = password;
    return Register(h);
  } catch (...) {
    return nullptr;
  }
}

ZRESULT ZipGetItem(HZIP zip, int index, ZIPENTRY* entry) {
  HZIP__* h = Live(zip, HZIP__::Reader);
  if (!h || !entry) return ZR_ARGS;
  try {
    if (index == -1) {
      std::memset(entry, 0, sizeof *entry);
      entry->index = static_cast<int>(h->reader.Count());
      return ZR_OK;
    }
    platform::zip::EntryInfo info;
    if (index < 0 || !h->reader.Entry(index, &info)) return ZR_NOTFOUND;
    std::memset(entry, 0, sizeof *entry);
    entry->index = index;
    const std::u16string name = platform::zip::Reader::DecodeName(info);
    std::memcpy(entry->name, name.data(), name.size() * sizeof(TCHAR));
    entry->attr = info.folder ? 0x10u : 0x80u;
    entry->comp_size = static_cast<LONGLONG>(info.compSize);
    entry->unc_size = static_cast<LONGLONG>(info.size);
    entry->mtime = info.mtime;
    entry->encrypted = info.encrypted ? 1 : 0;
    return ZR_OK;
  } catch (...) {
    return ZR_NOALLOC;
  }
}

ZRESULT UnzipItemBuffer(HZIP zip, int index, void* dst, unsigned int size) {
  HZIP__* h = Live(zip, HZIP__::Reader);
  if (!h || (!dst && size)) return ZR_ARGS;
  try {
    size_t filled = 0;
    bool more = false;
    auto* out = static_cast<unsigned char*>(dst);
    const auto sink = [&](const void* piece, size_t n) {
      const size_t room = size - filled;
      const size_t take = n < room ? n : room;
      if (take) std::memcpy(out + filled, piece, take);
      filled += take;
      if (take < n) more = true;
      return !more;
    };
    const auto r = h->reader.Read(index, h->password.c_str(), UINT64_MAX, sink);
    if (r == platform::zip::ReadResult::SinkFailed && more) return ZR_MORE;
    return FromRead(r);
  } catch (...) {
    return ZR_NOALLOC;
  }
}

ZRESULT UnzipClose(HZIP zip) {
  HZIP__* h = Live(zip, HZIP__::Reader);
  if (!h) return ZR_ARGS;
  {
    std::lock_guard<std::mutex> lock(g_handlesLock);
    Handles().erase(h);
    if (h->pins > 0) {
      h->closed = true;  // a writer still reads from it: freed when that writer closes
      return ZR_OK;
    }
  }
  delete h;
  return ZR_OK;
}
