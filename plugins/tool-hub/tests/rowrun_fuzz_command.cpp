// libFuzzer target: command texts of hand-run rows, read as Android commands
// of every row type, as program rows and as frames. Checks: no memory fault,
// a known kind, the keyword limit, and that no argument vector is built from
// a text holding a double quote or a line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "row_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two texts split at the first 0xFF byte; a byte of 0x80 or more and the
  // next one make one UTF-16 unit.
  std::u16string parts[2];
  int part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && part == 0) {
      part = 1;
      continue;
    }
    if (data[i] >= 0x80 && i + 1 < size) {
      parts[part].push_back(static_cast<char16_t>((data[i] << 8) | data[i + 1]));
      ++i;
    } else {
      parts[part].push_back(static_cast<char16_t>(data[i]));
    }
  }
  for (int type = 0; type <= 20; ++type) {
    siltra::android_cmd_s cmd;
    if (siltra::ParseAndroidCommand(parts[0], type, parts[1], &cmd)) {
      if (cmd.kind < 0 || cmd.kind > siltra::kAndroidMakeJar) std::abort();
      if (cmd.keyword.size() > siltra::kAndroidKeywordMax && cmd.keyword != siltra::RowTypeKeyword(type)) std::abort();
    }
    siltra::uart_sim_item_s item;
    siltra::BuildAndroidItem(parts[0], type, parts[1], &item);
  }
  siltra::row_program_run_s run;
  const bool built = siltra::BuildProgramRun(parts[0], parts[1], false, &run);
  std::u16string tail = parts[0].size() >= 4 ? parts[0].substr(parts[0].size() - 4) : u"";
  for (char16_t& c : tail)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  const bool bat = tail == u".bat";
  if (built && (siltra::HasUnsafeCommandChars(parts[0]) || (!bat && siltra::HasUnsafeCommandChars(parts[1]))))
    std::abort();
  const std::vector<BYTE> frame = siltra::BuildRowFrame(parts[0], true, true, 0x02FD, 0x03FE);
  if (!frame.empty() && siltra::FrameHexText(frame.data(), frame.size()).size() != frame.size() * 3 - 1) std::abort();
  return 0;
}
