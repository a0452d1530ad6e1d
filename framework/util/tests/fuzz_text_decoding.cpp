// Outside bytes through the decoding rule and the base64 reader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "str_base64.h"
#include "str_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
  const char* p = text.c_str();
  int len = 0;
  TCHAR* w = nullptr;
  if (StrIsUTF8Mark(p)) {
    w = StrUTF8toWideChar(p + 3, 0, TRUE, &len);
  } else if (StrIsUTF8TextDetected(p)) {
    w = StrUTF8toWideChar(p, static_cast<int>(size), TRUE, &len);
  } else {
    w = StrANSItoWideChar(p, &len, 0);
  }
  if (w) {
    int back = 0;
    std::free(StrWideChar2UTF8(w, len, &back, TRUE, 0));
    std::free(StrWideChar2MultiByteChar(w, &back, 0));
    std::free(w);
  }
  StrIsUTF8TextDetected2(p);
  char* bytes = nullptr;
  int count = 0;
  if (base64_decode_alloc(p, 0, &bytes, &count)) std::free(bytes);
  unsigned char small[8];
  int unread = 0;
  base64_decode(p, 0, small, 7, &unread);
  return 0;
}
