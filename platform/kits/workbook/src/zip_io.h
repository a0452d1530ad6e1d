#pragma once
// Zip packages through minizip: a reader over bytes in memory whose entry
// names are only ever keys (nothing is extracted to the file system), with
// bounded expansion; and a streaming writer to a file.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform::workbook::detail {

class ZipReader {
 public:
  ZipReader(const void* data, size_t size);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens the central directory; false (with error()) for a damaged or
  // truncated archive or too many entries.
  bool open();
  const std::map<std::string, uint64_t>& entries() const { return entries_; }  // name -> declared size
  bool has(const std::string& name) const { return entries_.count(name) != 0; }
  // Reads one entry whole, refusing more than `limit` bytes (whatever its
  // header declares) and more than the package budget in all.
  bool read(const std::string& name, uint64_t limit, std::string* out);
  const std::string& error() const { return error_; }
  bool tooLarge() const { return tooLarge_; }

 struct Mem {
    const char* data;
    size_t size;
    size_t pos;
  };

 private:
  Mem mem_;
  void* zf_ = nullptr;
  std::map<std::string, uint64_t> entries_;
  uint64_t expanded_ = 0;
  std::string error_;
  bool tooLarge_ = false;
};

class ZipWriter {
 public:
  ~ZipWriter();
  bool open(const std::string& path);
  bool begin(const std::string& name);
  bool write(std::string_view bytes);
  bool end();
  bool close();  // writes the central directory
  bool add(const std::string& name, std::string_view bytes) { return begin(name) && write(bytes) && end(); }

 private:
  void* zf_ = nullptr;
  bool inEntry_ = false;
};

}  // namespace platform::workbook::detail
