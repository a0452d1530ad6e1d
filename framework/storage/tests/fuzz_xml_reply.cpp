// Fuzz target: the XML reply readers on arbitrary bytes, decoded by the
// decoding rule as a caller does. The record and every buffer must hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "login_info.h"
#include "str_encoding.h"
#include "xml_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const char* text = bytes.c_str();
  TCHAR* wide = (StrIsUTF8Mark(text) || StrIsUTF8TextDetected(text)) ? StrUTF8toWideChar(text, 0, TRUE, nullptr)
                                                                      : StrANSItoWideChar(text, nullptr, 0);
  if (!wide) return 0;
  login_info_s login;
  TCHAR project[kXmlReplyTextCapacity], message[kXmlReplyTextCapacity];
  int code = 0;
  XMLParseLoginData(wide, 0, &login, nullptr, project, message, &code, 2);
  int num = 0, year = 0, idx = 0, seq = 0, cnt = 0, total = 0;
  char codeText[kXmlReplyTextCapacity], msg[kXmlReplyTextCapacity];
  SYSTEMTIME date;
  XMLParseResultAndErrorCode(wide, 2, &num, codeText, msg, &year, &idx, &seq, &cnt, &total, &date);
  std::free(wide);
  return 0;
}
