// Outside log text (logcat lines, commit messages, console output) through
// the log-line readers. Lines are handed over with their length in buffers of
// exactly that size, so a read past the length shows in the sanitizer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "str_encoding.h"
#include "str_worklog.h"

namespace {

void ReadLogcat(const uint8_t* data, size_t size) {
  auto line = std::make_unique<char[]>(size ? size : 1);
  std::memcpy(line.get(), data, size);
  int layout = 0, level = 0;
  char tag[100], date[6], time[13];
  StrIsPhelmorMsgLineA(line.get(), static_cast<int>(size), &layout, &level, tag, date, time);
  StrIsPhelmorMsgLineA(line.get(), static_cast<int>(size), nullptr, nullptr, nullptr, nullptr, nullptr);

  const size_t units = size / 2;
  auto wide = std::make_unique<TCHAR[]>(units ? units : 1);
  std::memcpy(wide.get(), data, units * sizeof(TCHAR));
  TCHAR wtag[100], wdate[6], wtime[13];
  StrIsPhelmorMsgLine(wide.get(), static_cast<int>(units), &layout, &level, wtag, wdate, wtime);

  TCHAR out[64 + 128];
  int outLen = 0;
  StrParseResultLogMsgA(line.get(), static_cast<int>(size), out, &outLen, 64);
}

void ReadWorkLog(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);  // a length of 0 reads to the NUL
  int len = 0;
  TCHAR* entry = StrUTF8toWideChar(bytes.c_str(), static_cast<int>(size), TRUE, &len);
  if (!entry) return;
  static TCHAR title[1000], cause[1000], improvement[1000], fourth[1000], remaining[1000], attachments[1000];
  int progress = 0;
  StrSplitLogText(entry, title, cause, improvement, fourth, remaining, attachments, nullptr, u"[원인]", u"[개선내용]",
                  u"[검증방법]", u"[TODO]", u"[첨부그림]", &progress);
  TCHAR id[200];
  double hours = 0;
  int category = 0;
  StrGetLogTagStartPos(entry, id, title, &progress, &hours, &category);
  StrGetLogIssueSymbolTextPos(entry, &progress);
  std::free(entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  ReadLogcat(data, size);
  ReadWorkLog(data, size);
  return 0;
}
