#pragma once
// Replies of the release check and the files it names, for WebApiStandIn.
//
//   using namespace korvath::testing;
//   api_.AddRoute("app/release_check2",
//                 ReleaseReply()
//                     .Items({{"base_url", api_.url("/files")}, {"full_install", "0"}})
//                     .Item({{"idx", "7"}, {"url", "m.dll"}, {"file_name", "m.dll"}, {"file_size", "3"}})
//                     .ToReply());
//   api_.AddRoute("/files/m.dll", Reply::Ok("abc", "application/octet-stream"));
//   api_.AddRoute("/files/pkg.exe", PatternFileReply(64 << 20));   // streamed, never in memory
//
// The release grammar: root "data" (attributes "token" and "total_cnt", the
// item count unless set) with an "error" child ("num") and an "items" child
// whose attributes describe the package and whose "item" children are the
// release files. Attribute values are UTF-8 and escaped.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "business_replies.h"
#include "webapi_standin.h"

namespace korvath::testing {

class ReleaseReply {
 public:
  ReleaseReply& Token(std::string token);
  ReleaseReply& Error(int num);
  ReleaseReply& NoItems();                 // no "items" element
  ReleaseReply& TotalCount(int total);     // "data"."total_cnt"
  ReleaseReply& Items(XmlAttrs attrs);     // attributes of "items" (added to earlier ones)
  ReleaseReply& Item(XmlAttrs attrs);      // one "item"

  XmlNode Node() const;
  std::string Body() const;  // UTF-8 with an XML declaration
  Reply ToReply() const;

 private:
  std::string token_;
  int error_ = 0;
  bool items_ = true;
  int total_ = -1;
  XmlAttrs items_attrs_;
  std::vector<XmlAttrs> items_list_;
};

// The bytes of a zip archive of stored (uncompressed) entries under exactly
// the names given, "../x" and "/x" included: the archives a careful writer
// refuses to make. A name ending in '/' is a folder entry.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries);

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

// A file of `length` bytes whose byte at offset i is PatternByte(i), streamed
// in pieces (with `pause` after each 64 KiB piece), and its digest computed
// the same way, so neither side needs the file in memory.
char PatternByte(std::size_t offset);
Reply PatternFileReply(std::size_t length, std::chrono::milliseconds pause = std::chrono::milliseconds(0));
std::string PatternSha256Hex(std::size_t length);

}  // namespace korvath::testing
