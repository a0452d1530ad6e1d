#pragma once
// The text key order and the group record that Brennic and the stock data
// library share: both compile them from this header (Brennic's
// shared_records.h includes it), so a map built on one side is searched with
// the same order on the other, and a group record has one layout.
#include <cstdint>

// Code unit by code unit as unsigned 16-bit values; a prefix sorts first
// ("B" before "a"). A null text sorts before every text, the empty one too.
struct cmp_str {
  using is_transparent = void;
  static int compare(const char16_t* a, const char16_t* b) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    for (;; ++a, ++b) {
      if (*a != *b) return static_cast<uint16_t>(*a) < static_cast<uint16_t>(*b) ? -1 : 1;
      if (*a == 0) return 0;
    }
  }
  bool operator()(const char16_t* a, const char16_t* b) const { return compare(a, b) < 0; }
};

// A named group (sector) of the stock data library, also the entry of
// Brennic's name-number maps; text1 is the sector shown in the grid, value
// the number of a name-number entry. Both texts are owned (malloc'd).
struct str_int_value_s {
  int32_t value;
  uint8_t reserved1[5];
  char16_t* text1;
  char16_t* text2;
  uint8_t reserved2[8];
};
