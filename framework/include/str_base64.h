#pragma once
// Base64 (RFC 4648 section 4 alphabet, '=' padding, no line breaks), a base32
// bit packer (5-bit values, no alphabet, no padding) and base-36 number texts.
// Results of the allocating functions are released with free().
#include "brennic_api.h"

// Writes as much of the base64 text as fits and a NUL when room is left;
// returns the full length 4*ceil(count/3) even when the buffer was too small.
BRENNIC_CAPI int base64_encode(const void* bytes, int count, char* out, int outSize);
// New text of the base64 of the bytes; returns its length. On failure *out is null.
BRENNIC_CAPI int base64_encode_alloc(const void* bytes, int count, char** out);
// Decodes up to `outSize` bytes (decoding goes on past it without writing),
// writes a zero byte behind them (the buffer holds outSize+1) and returns the
// count written. `unread` receives how many characters were not consumed:
// 0 means the whole text was valid. `length` 0 means up to the NUL.
BRENNIC_CAPI int base64_decode(const char* text, int length, void* out, int outSize, int* unread);
// 1 when the whole text decodes to at least one byte (new block in *out);
// 0 otherwise with *out null and *count 0.
BRENNIC_CAPI int base64_decode_alloc(const char* text, int length, char** out, int* count);
BRENNIC_CAPI int base64_decode_alloc2(const char* text, char** out, int* count);
BRENNIC_CAPI int isbase64(char c);

// 5 bytes give 8 values of 5 bits, most significant first; a trailing group
// of r bytes gives ceil(8r/5) values.
BRENNIC_CAPI int base32_encode(const void* bytes, int count, unsigned char* values);
BRENNIC_CAPI int base32_decode(const unsigned char* values, int count, void* out);
BRENNIC_CAPI int base32_get_encode_length(int byteCount);
BRENNIC_CAPI int base32_get_decode_length(int valueCount);
// Maps 5-bit values to the characters of a 32-character alphabet (0 at the
// first value above 31) and back (a character outside the alphabet gives 0).
BRENNIC_CAPI int base32_values_to_chars(const unsigned char* values, int count, const char* alphabet, char* out);
BRENNIC_CAPI void base32_chars_to_values(const char* text, int count, const char* alphabet, unsigned char* out);

// Base-36 digits of `value` (mode 1: Q-Z, A-P, 0-9 for 0-35; otherwise 0-9,
// A-Z), least significant first unless `msbFirst`; returns the digit count
// (0 and an empty text for the value 0). The buffer holds 8 bytes.
BRENNIC_CAPI int base32_num_encode(unsigned int value, char* out, int mode, int msbFirst);
// Reads such digits; characters outside the mode's alphabet are skipped.
BRENNIC_CAPI unsigned int base32_num_decode(const char* text, int length, int mode, int msbFirst);
