// Outside bytes from a receiver's serial line: RMC sentences, and a Virev
// stream cut into pieces assembled in a small buffer whose neighbours must
// stay untouched.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pos_simulation.h"
#include "str_gps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 8192) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SYSTEMTIME st;
  DWORD tick;
  double speed, lon, lat;
  StrParseGPRMC(text.c_str(), &st, &tick, &speed, data[0] & 1, &lon, &lat);

  // The first byte picks the buffer size, the second the piece length.
  const int bufferSize = data[0] % 64;
  const size_t pieceLength = 1 + data[1] % 16;
  constexpr int kGuard = 32;
  std::vector<BYTE> block(static_cast<size_t>(bufferSize + kGuard), 0xA5);
  std::vector<BYTE> frame(static_cast<size_t>(bufferSize + kGuard), 0x5A);
  int fill = 0;
  for (size_t at = 2; at < size; at += pieceLength) {
    const size_t n = size - at < pieceLength ? size - at : pieceLength;
    const int r = GfxMakeVirevDataOne(data + at, 0, static_cast<int>(n), block.data(), bufferSize, &fill,
                                      frame.data());
    if (fill < 0 || fill > bufferSize) std::abort();
    // A frame handed out runs from a start mark to an end mark.
    if (r && (frame[0] != GFX_VIREV_FRAME_START || frame[static_cast<size_t>(fill) - 1] != GFX_VIREV_FRAME_END)) std::abort();
    for (int i = bufferSize; i < bufferSize + kGuard; ++i)
      if (block[static_cast<size_t>(i)] != 0xA5 || frame[static_cast<size_t>(i)] != 0x5A) std::abort();
    WORD pos;
    GfxGetVirevPosInVirevDataByKey(data, static_cast<int>(size), GFX_VIREV_FRAME_END, static_cast<int>(at), &pos);
  }
  return 0;
}
