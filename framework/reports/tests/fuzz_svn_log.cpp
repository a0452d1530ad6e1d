// Fuzz target: the Subversion log reply walk on arbitrary bytes, for the
// user's entries and for all authors, with a callback and a text output.
#include <cstddef>
#include <cstdint>
#include <string>

#include "svn_log.h"

namespace {

int Sink(void* context, int, const TCHAR* text, int, int, const TCHAR* author, const TCHAR* message,
         const TCHAR* paths, SYSTEMTIME* time, int, int, double, double) {
  size_t* n = static_cast<size_t*>(context);
  for (const TCHAR* t : {text, author, message, paths})
    while (t && *t) ++*n, ++t;
  if (time) *n += time->wYear;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t seen = 0;
  for (int all : {0, 1}) {
    CString out;
    svn_log_read_s read;
    read.user = u"kvuser";
    read.allAuthors = all;
    read.addedWeight = 1;
    read.modifiedWeight = 3;
    read.deletedWeight = -1;
    read.context = &seen;
    read.callback = &Sink;
    read.output = &out;
    read.withRevision = all;
    read.textLines = 1;
    GfxSVNReadLogReply(bytes.c_str(), static_cast<int>(bytes.size()), read);
  }
  return 0;
}
