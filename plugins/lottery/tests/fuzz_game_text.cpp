// libFuzzer target: game text files and games-text lines from outside. The
// bytes are read as a game text file, and every line is read for its numbers
// as the checked-bet workbook reads it. Checks: no memory fault, at most six
// numbers of at least 1 per line, no more lines than the file has bytes + 1.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "num_files.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kv-fuzz-game-text-" + std::to_string(::getpid()) + ".txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::u16string games;
  if (!murvane::AppendGameTextFile(platform::Utf8ToWide(path), games)) return 0;
  std::size_t lines = 0, start = 0;
  for (std::size_t end; (end = games.find(u"\r\n", start)) != std::u16string::npos; start = end + 2, ++lines) {
    const std::vector<int> numbers = murvane::BetLineNumbers(std::u16string_view(games).substr(start, end - start));
    if (numbers.size() > 6) abort();
    for (int n : numbers)
      if (n < 1) abort();
  }
  if (start != games.size() || lines > size + 1) abort();
  (void)murvane::DrawTextNumbers(games);
  return 0;
}
