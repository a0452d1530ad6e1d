// Fuzz target: the connection file reader on arbitrary bytes taken as the
// file's content, as the zip bytes inside it and as the deciphered text;
// every buffer must hold.
#include <cstdint>
#include <cstring>
#include <string>

#include "../ado_crypted_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  korvath::ado::CryptedConnection out;
  korvath::ado::ReadCryptedConnectionContent(bytes, size, nullptr, &out);
  korvath::ado::ReadCryptedConnectionArchive(data, size, "fuzz key", &out);
  const std::string text(bytes, size);
  korvath::ado::SplitCryptedConnectionText(text.c_str(), text.size(), &out);
  return 0;
}
