// libFuzzer target: replies of the lottery web service. Every record is read
// for every key the sync uses. Checks: no memory fault, no value longer than
// the reply, no record beyond the reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lotto_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kKeys[] = {"total_cnt", "nth",       "bat_date",  "bat_type",   "nums",      "num7",
                                      "rank1_cnt", "rank1_money", "idx",     "reg_date",   "target_nth", "num_cnt",
                                      "printed",   "base_nums", "founders",  "err"};
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  murvane::LottoReply reply(body);
  if (reply.RecordCount() > size) abort();
  for (size_t r = 0; r <= reply.RecordCount(); ++r) {
    for (const char* key : kKeys) {
      if (reply.Text(r, key).size() > size) abort();
      (void)reply.Int(r, key);
      (void)reply.Money(r, key);
    }
  }
  return 0;
}
