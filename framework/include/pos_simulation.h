#pragma once
// Position data for another program's window: 32-byte GPS records
// (gps_log_data_s) and frames of the Virev data stream, each sent with
// WM_COPYDATA, and the cutting of Virev frames out of a stream that arrives in
// pieces. A Virev frame begins with 0x81 and ends with 0x82.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"

// WM_COPYDATA tags (COPYDATASTRUCT::dwData).
constexpr ULONG_PTR GFX_COPYDATA_GPS_RECORD = 1030;
constexpr ULONG_PTR GFX_COPYDATA_VIREV_FRAME = 1052;
constexpr BYTE GFX_VIREV_FRAME_START = 0x81;
constexpr BYTE GFX_VIREV_FRAME_END = 0x82;
constexpr int GFX_VIREV_RAW_RECORD_BYTES = 128;

// Sends `count` bytes of the record to `target` (WM_COPYDATA, tag 1030, the
// sender as wParam) and returns the target's answer. 0 when a window or the
// record is null, or when `count` is negative or more than the record's 32.
BRENNIC_CAPI LRESULT GfxSendGpsPosSimulationData(HWND target, HWND sender, const gps_log_data_s* record, int count);
// Sends a Virev frame (tag 1052) and returns the target's answer; 0 when a
// window is null. Null bytes or a count under 1 send no bytes.
BRENNIC_CAPI LRESULT GfxSendVirevPosSimulationData(HWND target, HWND sender, const BYTE* bytes, int count);
// 1 and the index of the first byte equal to `key` at or after `start`; 0 and
// 0xFFFF when there is none, the bytes are null or `start` is negative (an
// index from 0xFFFF on cannot be given and counts as none). `pos` may be null.
BRENNIC_CAPI int GfxGetVirevPosInVirevDataByKey(const BYTE* bytes, int length, BYTE key, int start, WORD* pos);
// The number of whole 128-byte raw records in `count` bytes.
BRENNIC_CAPI int GfxGetVirevRawDataCount(int count);
// Assembles frames across pieces of the stream in `buffer` (`bufferSize`
// bytes, `*fill` of them held):
//   a piece with a start and an end mark holds a whole frame: it replaces the
//     buffer's content;
//   a start without an end begins a new frame (the buffer is cleared first
//     when it held bytes); result 0;
//   an end without a start completes the held frame (ignored when none is held);
//   a piece without marks is appended to a held frame; result 0.
// After a start and end or an end, the held bytes (`*fill`, which keeps its
// value) are copied to `frame`, which must hold `bufferSize` bytes, and the
// result is 1. A piece that does not fit behind the fill level drops the frame
// being assembled (fill level 0, result 0); nothing is written past
// `bufferSize`. A null buffer or fill level gives 0, a null `frame` gives 0
// with the frame kept in the buffer; a fill level outside 0..bufferSize counts
// as 0; `reserved` is not used.
BRENNIC_CAPI int GfxMakeVirevDataOne(const BYTE* piece, long reserved, int pieceLength, BYTE* buffer, int bufferSize,
                                     int* fill, BYTE* frame);
