// GPS records and Virev frames for another program's window.
#include "pos_simulation.h"

#include <cstring>

#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {

LRESULT SendCopyData(HWND target, HWND sender, ULONG_PTR tag, const void* bytes, int count) {
  COPYDATASTRUCT cds{};
  cds.dwData = tag;
  cds.cbData = bytes && count > 0 ? static_cast<DWORD>(count) : 0;
  cds.lpData = cds.cbData ? const_cast<void*>(bytes) : nullptr;
  return SendMessage(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cds));
}

// The first `key` at or after `from`, or -1.
int Find(const BYTE* bytes, int length, BYTE key, int from) {
  for (int i = from; i < length; ++i)
    if (bytes[i] == key) return i;
  return -1;
}

}  // namespace

LRESULT GfxSendGpsPosSimulationData(HWND target, HWND sender, const gps_log_data_s* record, int count) {
  if (!target || !sender || !record) return 0;
  // The record is all there is to read.
  if (count < 0 || count > static_cast<int>(sizeof(gps_log_data_s))) return 0;
  return SendCopyData(target, sender, GFX_COPYDATA_GPS_RECORD, record, count);
}

LRESULT GfxSendVirevPosSimulationData(HWND target, HWND sender, const BYTE* bytes, int count) {
  if (!target || !sender) return 0;
  return SendCopyData(target, sender, GFX_COPYDATA_VIREV_FRAME, bytes, count);
}

int GfxGetVirevPosInVirevDataByKey(const BYTE* bytes, int length, BYTE key, int start, WORD* pos) {
  const int at = bytes && start >= 0 ? Find(bytes, length, key, start) : -1;
  const bool found = at >= 0 && at < 0xFFFF;
  if (pos) *pos = found ? static_cast<WORD>(at) : 0xFFFF;
  return found ? 1 : 0;
}

int GfxGetVirevRawDataCount(int count) { return count / GFX_VIREV_RAW_RECORD_BYTES; }

int GfxMakeVirevDataOne(const BYTE* piece, long reserved, int pieceLength, BYTE* buffer, int bufferSize, int* fill,
                        BYTE* frame) {
  (void)reserved;
  if (!buffer || !fill) return 0;
  if (bufferSize < 0) bufferSize = 0;
  if (*fill < 0 || *fill > bufferSize) *fill = 0;
  if (!piece || pieceLength < 0) pieceLength = 0;

  const int s = piece ? Find(piece, pieceLength, GFX_VIREV_FRAME_START, 0) : -1;
  const int e = piece ? Find(piece, pieceLength, GFX_VIREV_FRAME_END, s >= 0 ? s : 0) : -1;
  // Copies `count` bytes of the piece from `from` to the buffer at `at`; a
  // piece that does not fit drops the frame being assembled.
  auto put = [&](int at, int from, int count) {
    if (count > bufferSize - at) {
      *fill = 0;
      return false;
    }
    if (count > 0) std::memcpy(buffer + at, piece + from, static_cast<size_t>(count));
    *fill = at + count;
    return true;
  };

  if (s >= 0 && e >= 0) {
    if (!put(0, s, e - s + 1)) return 0;
  } else if (s >= 0) {
    if (*fill != 0) {
      std::memset(buffer, 0, static_cast<size_t>(bufferSize));
      *fill = 0;
    }
    put(0, s, pieceLength - s);
    return 0;
  } else if (e >= 0) {
    if (*fill == 0) return 0;  // an end without its start
    if (!put(*fill, 0, e + 1)) return 0;
  } else {
    if (*fill == 0) return 0;
    put(*fill, 0, pieceLength);
    return 0;
  }
  if (*fill == 0 || !frame) return 0;
  std::memcpy(frame, buffer, static_cast<size_t>(*fill));
  return 1;
}
