/*
 * Builds release-check replies, small zip archives and large patterned files, together with the
 * digests a test compares them with. ReleaseReply gathers its settings through chained calls that
 * may come in any order; Node turns them into an XML tree, Body encodes that tree and ToReply
 * wraps the text. The zip writer works in memory from names and contents alone. The streamed file
 * and its digest both draw on PatternByte, so a change to that function alters both sides alike.
 */
#include "release_replies.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <algorithm>
#include <memory>

namespace korvath::testing {

ReleaseReply& ReleaseReply::Token(std::string token) {
  token_ = std::move(token);
  return *this;
}
ReleaseReply& ReleaseReply::Error(int num) {
  error_ = num;
  return *this;
}
ReleaseReply& ReleaseReply::NoItems() {
  items_ = false;
  return *this;
}
ReleaseReply& ReleaseReply::TotalCount(int total) {
  total_ = total;
  return *this;
}
ReleaseReply& ReleaseReply::Items(XmlAttrs attrs) {
  for (auto& a : attrs) items_attrs_.push_back(std::move(a));
  return *this;
}
ReleaseReply& ReleaseReply::Item(XmlAttrs attrs) {
  items_list_.push_back(std::move(attrs));
  return *this;
}

// Builds a fresh tree from the settings and leaves them as they are, so one builder can give
// several replies. An empty token leaves its attribute out, while the error element is present
// even for number 0.
XmlNode ReleaseReply::Node() const {
  XmlNode data{"data", {}, {}, {}};
  if (!token_.empty()) data.Attr("token", token_);
  // A negative total means unset: two items give "2", TotalCount(0) gives "0". Items are counted
  // even when NoItems keeps them out of the tree.
  data.Attr("total_cnt", std::to_string(total_ >= 0 ? total_ : static_cast<int>(items_list_.size())));
  data.Child(XmlNode{"error", {{"num", std::to_string(error_)}}, {}, {}});
  if (items_) {
    XmlNode items{"items", items_attrs_, {}, {}};
    for (const XmlAttrs& a : items_list_) items.Child(XmlNode{"item", a, {}, {}});
    data.Child(std::move(items));
  }
  return data;
}

std::string ReleaseReply::Body() const { return EncodeReply(Node(), ReplyCharset::kUtf8); }
Reply ReleaseReply::ToReply() const { return Reply::Ok(Body()); }

namespace {

// The common reflected CRC-32, which zip readers compare with the unpacked data. The table is
// built on first use, and empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Zip numbers are little-endian, so the low byte goes first whatever the host's byte order:
// 0x04034b50 is written as 50 4b 03 04.
void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

std::string Hex(const unsigned char* d, unsigned n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    out += kDigits[d[i] >> 4];
    out += kDigits[d[i] & 15];
  }
  return out;
}

}  // namespace

// Writes local headers and data to the output while the central directory grows beside it, then
// appends the directory and the end record. For one entry "a" holding "xyz" that is 30+1+3 = 34
// bytes, a directory of 46+1 = 47 and an end record of 22, 103 in all. Names must not be empty,
// because their last character is read.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out, central;
  for (const auto& entry : entries) {
    const std::string& name = entry.first;
    const std::string& data = entry.second;
    // Taken before the local header is written, since the directory has to point at the start of
    // that header.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    const uint32_t crc = Crc32(data);
    // Both headers share most of their fields in the same order, so one function writes them and
    // adds the extra fields for the directory.
    const auto header = [&](std::string& s, bool isCentral) {
      Put32(s, isCentral ? 0x02014b50u : 0x04034b50u);
      if (isCentral) Put16(s, 20);  // made by
      Put16(s, 20);                 // needed
      Put16(s, 0x0800);             // UTF-8 names
      Put16(s, 0);                  // stored
      Put16(s, 0);                  // time
      Put16(s, 0x21);               // date: 1980-01-01
      Put32(s, crc);
      // Compressed and plain size are equal because the data is stored.
      Put32(s, static_cast<uint32_t>(data.size()));
      Put32(s, static_cast<uint32_t>(data.size()));
      Put16(s, static_cast<uint32_t>(name.size()));
      Put16(s, 0);  // extra
      if (isCentral) {
        Put16(s, 0);  // comment
        Put16(s, 0);  // disk
        Put16(s, 0);  // internal attributes
        // Marks a name ending in '/' as a folder through the MS-DOS directory attribute.
        Put32(s, name.back() == '/' ? 0x10u : 0u);
        Put32(s, offset);
      }
      s += name;
    };
    header(out, false);
    out += data;
    header(central, true);
  }
  // Has to be read before the directory is appended, as the end record gives the place where the
  // directory starts.
  const uint32_t centralOffset = static_cast<uint32_t>(out.size());
  out += central;
  Put32(out, 0x06054b50u);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(central.size()));
  Put32(out, centralOffset);
  Put16(out, 0);
  return out;
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr);
  return Hex(d, n);
}

// The factor is odd, so 256 neighbouring offsets within a 4096-byte block give 256 different
// bytes. The shifted term makes successive blocks differ: offset 0 gives 0, offset 4096 gives 1.
// The pattern repeats after 1 MiB.
char PatternByte(std::size_t offset) { return static_cast<char>((offset * 131u + (offset >> 12)) & 0xFF); }

Reply PatternFileReply(std::size_t length, std::chrono::milliseconds pause) {
  return Reply::Stream(
      length,
      [length](std::size_t offset, std::size_t room) {
        if (offset >= length) return std::string();
        const std::size_t n = std::min(room, length - offset);
        std::string piece(n, '\0');
        for (std::size_t i = 0; i < n; ++i) piece[i] = PatternByte(offset + i);
        return piece;
      },
      pause);
}

std::string PatternSha256Hex(std::size_t length) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  std::string piece(64 * 1024, '\0');
  for (std::size_t offset = 0; offset < length; offset += piece.size()) {
    // The last piece may be shorter: a length of 70000 is hashed as 65536 and then 4464 bytes. The
    // piece size has no effect on the digest.
    const std::size_t n = std::min(piece.size(), length - offset);
    for (std::size_t i = 0; i < n; ++i) piece[i] = PatternByte(offset + i);
    EVP_DigestUpdate(ctx.get(), piece.data(), n);
  }
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  EVP_DigestFinal_ex(ctx.get(), d, &n);
  return Hex(d, n);
}

}  // namespace korvath::testing
