// Lead bytes of the double-byte ANSI code pages.
#include "platform/base/codepage.h"

namespace {

struct LeadTable {
  bool lead[256] = {};
  LeadTable(int from1, int to1, int from2, int to2) {
    for (int b = from1; b <= to1; ++b) lead[b] = true;
    for (int b = from2; b <= to2; ++b) lead[b] = true;
  }
};

}  // namespace

const bool* AnsiLeadByteTable() {
  static const LeadTable kEastAsian(0x81, 0xFE, 0, -1);      // CP949, CP936, CP950
  static const LeadTable kJapanese(0x81, 0x9F, 0xE0, 0xFC);  // CP932
  switch (GetACP()) {
    case 949:
    case 936:
    case 950:
      return kEastAsian.lead;
    case 932:
      return kJapanese.lead;
    default:
      return nullptr;
  }
}
