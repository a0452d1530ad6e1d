#pragma once
// The zip archive kit: a writer that packs files and buffers into an archive
// on disk and a reader of archives on disk or in memory, both on libzip.
//
// Contract
//   - Entry names are UTF-16 texts; '\' is stored as '/', and a drive, leading
//     separators and "." and ".." pieces are dropped (a stored name never
//     points outside the folder it is unpacked into). A writer stores a
//     name as UTF-8 with the UTF-8 name flag (bit 11) or, where the caller asks
//     for it, in the ANSI code page without the flag. A reader decodes a name
//     with the flag (or with an Info-ZIP Unicode path field) as UTF-8 and any
//     other name through the ANSI code page (platform/base/codepage.h). Names
//     are cut at kZipMaxNameLength (255) UTF-16 units.
//   - Passwords are 8-bit texts; null or empty means none. With a password
//     every entry is enciphered with the traditional PKWARE method
//     ("ZipCrypto"), the one that Info-ZIP zip/unzip, 7-Zip and the system's
//     peers read. It is weak (known-plain-text attacks break it in minutes):
//     it keeps casual readers out, nothing more.
//   - Entries are deflated (level 6, as Info-ZIP's default). Files are read
//     in pieces, never as one buffer: an archive of any size needs a few
//     hundred KiB of memory.
//   - The writer works in two steps, as libzip does: ZipAdd / ZipAddBuffer
//     check and record an entry, ZipClose packs them all, in order, into a
//     temporary file beside the archive and renames it over the archive.
//     A file added with ZipAdd is read at ZipClose; if it cannot be read then
//     the close fails and no archive is written (an existing one stays).
//   - The in-memory reader copies the archive bytes, so the caller's buffer may
//     be released at once. Item data are bounded by the caller's buffer; an
//     item's declared sizes are only claims and are checked against the data.
//   - Handles are checked against the live ones: a stale, closed, foreign or
//     null handle gives ZR_ARGS, never a crash. A handle belongs to one thread
//     at a time.
//   - No function throws.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

#ifdef __cplusplus
#define ZIPKIT_CAPI extern "C" PLATFORM_API
#else
#define ZIPKIT_CAPI PLATFORM_API
#endif

typedef struct HZIP__* HZIP;
typedef DWORD ZRESULT;

#define ZR_OK 0x00000000u        // success
#define ZR_MORE 0x00000600u      // the buffer was filled before the end of the item
#define ZR_NOFILE 0x00000200u    // a file or the archive cannot be opened or created
#define ZR_NOALLOC 0x00000300u   // out of memory
#define ZR_WRITE 0x00000400u     // the archive cannot be written
#define ZR_NOTFOUND 0x00000500u  // no item of that index
#define ZR_CORRUPT 0x00000700u   // damaged archive or item data (also a failed check sum)
#define ZR_READ 0x00000800u      // a file cannot be read
#define ZR_PASSWORD 0x00001000u  // wrong or missing password
#define ZR_UNSUPPORTED 0x00002000u  // compression or encryption method not supported
#define ZR_ARGS 0x00010000u      // bad handle or argument

#define kZipMaxNameLength 255

struct ZIPENTRY {
  int index;         // index of the item; for ZipGetItem(-1): the item count
  TCHAR name[260];   // UTF-16, with '/' between folders, at most 255 units
  DWORD attr;        // FILE_ATTRIBUTE_DIRECTORY (0x10) for a folder, else FILE_ATTRIBUTE_NORMAL (0x80)
  LONGLONG comp_size;
  LONGLONG unc_size;
  LONGLONG mtime;    // seconds since 1970 (local time of the packer, as zip stores it)
  int encrypted;     // 1 when the item is enciphered
};

// ---- Writer

// Starts a new archive at `path` (the system's path form). Null when the
// folder of the path is missing or not writable, or for a null/empty path.
ZIPKIT_CAPI HZIP ZipCreate(const TCHAR* path, const char* password);
// Adds the file `file` under `name` (UTF-8 name). ZR_NOFILE when it is not a
// readable regular file; ZR_ARGS for an empty name or one already added.
ZIPKIT_CAPI ZRESULT ZipAdd(HZIP zip, const TCHAR* name, const TCHAR* file);
// As ZipAdd; `utf8Name` 0 stores the name in the ANSI code page without the flag.
ZIPKIT_CAPI ZRESULT ZipAddFile(HZIP zip, const TCHAR* name, const TCHAR* file, int utf8Name);
// Adds `size` bytes (copied at once) under `name`; `utf8Name` as above.
ZIPKIT_CAPI ZRESULT ZipAddBuffer(HZIP zip, const TCHAR* name, const void* data, unsigned int size, int utf8Name);
// Copies item `index` of the open in-memory reader `source` under its own
// name as it is stored: its compressed bytes, method and time are taken over
// without unpacking or packing again (a folder item becomes a folder entry).
// The data are read at ZipClose, so `source` stays valid until then even when
// UnzipClose is called on it first. ZR_UNSUPPORTED for an enciphered item or a
// writer with a password (unpack and add such items instead); ZR_NOTFOUND for
// an index out of range; ZR_ARGS as ZipAddBuffer.
ZIPKIT_CAPI ZRESULT ZipCopyItem(HZIP zip, HZIP source, int index);
// Writes the archive and releases the handle (also on failure).
ZIPKIT_CAPI ZRESULT ZipClose(HZIP zip);
// Releases the handle without writing anything (an existing archive stays).
ZIPKIT_CAPI ZRESULT ZipDiscard(HZIP zip);

// ---- In-memory reader

// Opens the `size` archive bytes at `data` (copied); null when they are not a
// zip archive. The password is used for every enciphered item.
ZIPKIT_CAPI HZIP ZipOpenBuffer(const void* data, unsigned int size, const char* password);
// Index -1: entry->index receives the item count. Otherwise the item's name,
// sizes and attributes. ZR_NOTFOUND for an index out of range.
ZIPKIT_CAPI ZRESULT ZipGetItem(HZIP zip, int index, ZIPENTRY* entry);
// Unpacks item `index` into `dst` (up to `size` bytes): ZR_OK when the whole
// item fitted, ZR_MORE when the buffer filled first (the buffer then holds the
// item's first `size` bytes), else the failure.
ZIPKIT_CAPI ZRESULT UnzipItemBuffer(HZIP zip, int index, void* dst, unsigned int size);
ZIPKIT_CAPI ZRESULT UnzipClose(HZIP zip);

// ---- C++ reader for the framework's archive functions

namespace platform::zip {

enum class ReadResult {
  Ok,
  NotFound,      // index out of range
  NeedPassword,  // enciphered item and no password
  WrongPassword, // the password check of the item failed
  Corrupt,       // damaged data, failed check sum, or data that differ from the declared size
  TooLarge,      // the item declares more than the caller's limit
  Unsupported,   // compression or encryption method that libzip here cannot read
  SinkFailed,    // the sink refused the data (a write failed)
};

struct EntryInfo {
  std::string rawName;      // the name's bytes as stored
  bool utf8 = false;        // UTF-8 name flag (or a Unicode path field) present
  uint64_t size = 0;        // declared unpacked size
  uint64_t compSize = 0;
  bool encrypted = false;
  uint16_t encryption = 0;  // libzip's ZIP_EM_* of an enciphered item
  bool folder = false;      // the name ends in '/'
  bool link = false;        // a link: Unix mode bits, or a reparse point of an archive made on Windows
  int64_t mtime = 0;
};

// Why an entry may not be unpacked into a folder: 0 when it may; else its raw
// name is absolute or holds a drive or other ':' (kEntryAbsolute), holds a
// ".." piece under either separator (kEntryParent), or it is a link
// (kEntryLink). An empty name is not refused here.
constexpr int kEntryAbsolute = 2;
constexpr int kEntryParent = 3;
constexpr int kEntryLink = 4;
PLATFORM_API int CheckEntry(const EntryInfo& info);

// An archive opened for reading, from a file or from bytes in memory.
class PLATFORM_API Reader {
 public:
  Reader() = default;
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The native path of the archive; false for a missing file, a non-zip or a
  // truncated archive (one whose directory cannot be read).
  bool OpenFile(const std::string& nativePath);
  bool OpenBuffer(const void* data, size_t size);  // copies the bytes
  void Close();
  bool IsOpen() const { return za_ != nullptr; }

  int64_t Count() const;
  bool Entry(int64_t index, EntryInfo* info) const;
  // The entry's name as UTF-16, decoded by its flag, cut at kZipMaxNameLength.
  static std::u16string DecodeName(const EntryInfo& info);

  // Streams the unpacked data of item `index` to `sink` in pieces of at most
  // 256 KiB; refuses an item declaring more than `limit` bytes and stops at
  // the first byte beyond its declared size. `written` (may be null) gets the
  // number of bytes handed to the sink.
  ReadResult Read(int64_t index, const char* password, uint64_t limit,
                  const std::function<bool(const void*, size_t)>& sink, uint64_t* written = nullptr);

 private:
  friend struct ::HZIP__;  // the writer's item copy reads the archive directly
  void* za_ = nullptr;   // zip_t*
  void* copy_ = nullptr; // owned archive bytes of OpenBuffer
};

}  // namespace platform::zip
