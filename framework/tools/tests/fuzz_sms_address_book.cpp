// Fuzz target: server replies and pasted texts of the SMS address book. The
// first byte picks the reader; the rest is the reply (bytes) or the text
// (UTF-16 from pairs of bytes).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sms_address_book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const size_t n = size - 1;
  switch (data[0] % 5) {
    case 0: {
      std::vector<SmsGroupEntry> groups;
      SmsReadGroupListReply(bytes, n, &groups);
      group_info_map_t map;
      for (const SmsGroupEntry& g : groups) SmsAddGroupRecord(&map, g);
      GfxGroupListClear(&map);
      break;
    }
    case 1: {
      std::vector<SmsGroupMember> members;
      SmsReadGroupMemberReply(bytes, n, &members);
      break;
    }
    case 2: {
      SmsAddressBook book;
      SmsReadAddressBookXml(data + 1, static_cast<DWORD>(n), &book);
      break;
    }
    default: {
      std::u16string text;
      for (size_t i = 1; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
      if (data[0] % 5 == 3) {
        SmsRecipientLinesFromText(text.c_str());
      } else {
        DWORD overflow = 0;
        for (const SmsTextRow& row : SmsCutAddressRows(text.c_str(), &overflow)) {
          SmsPastedAddress a;
          SmsParseAddressRow(row.begin, row.end, &a, &overflow);
        }
      }
      break;
    }
  }
  return 0;
}
