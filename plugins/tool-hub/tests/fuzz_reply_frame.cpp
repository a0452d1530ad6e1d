// libFuzzer target: bytes as a received frame, met by a fixed rule table the
// reply server could hold (code lengths 0-8, response codes with and without
// a leading 0, texts with and without "$(PARAM)", one at the size limit).
// The first byte chooses the marks. Checks: no memory fault, a rule found
// has a code length and the frame's first two bytes, a reply sent holds at
// most 1000 bytes and starts and ends with the marks, a refused one none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim_schedule.h"

namespace {

struct Table {
  siltra::SimItemList rules;
  Table() {
    struct Rule {
      int length;
      BYTE code[2];
      BYTE response[2];
      std::u16string text;
    } const table[] = {
        {0, {0x00, 0x00}, {0x00, 0x00}, u"never"},
        {2, {0x01, 0x02}, {0x0A, 0x0B}, u"AB$(PARAM)tail"},
        {1, {0x03, 0x00}, {0x00, 0x00}, u""},
        {8, {0x05, 0x06}, {0x00, 0x07}, u"$(PARAM)"},
        {2, {0x07, 0x08}, {0x11, 0x03}, std::u16string(996, u'x')},
        {2, {0x09, 0x0A}, {0x00, 0x00}, std::u16string(999, u'y') + u"$(PARAM)"},
        {2, {0x0B, 0x0C}, {0x0C, 0x00}, u"가나$(PARAM)"},
    };
    for (const Rule& r : table) {
      auto* item = new siltra::uart_sim_item_s();
      item->code_length = static_cast<BYTE>(r.length);
      std::memcpy(item->code, r.code, 2);
      std::memcpy(item->response_code, r.response, 2);
      item->reply_text = r.text;
      rules.push_back(item);
    }
  }
  ~Table() { siltra::ClearSimItemList(&rules); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Table table;
  if (size < 1) return 0;
  siltra::sim_reply_marks_s marks;
  marks.sot_count = data[0] & 3;
  marks.eot_count = (data[0] >> 2) & 3;
  if (marks.sot_count > 2) marks.sot_count = 2;
  if (marks.eot_count > 2) marks.eot_count = 2;
  marks.sot[0] = 0x02, marks.sot[1] = 0x03, marks.eot[0] = 0x0C, marks.eot[1] = 0x0A;
  const BYTE* frame = data + 1;
  const int length = static_cast<int>(size - 1);
  for (siltra::uart_sim_item_s* r : table.rules) r->matched = 0;
  siltra::uart_sim_item_s* rule = siltra::FindRuleByCode(table.rules, frame, length, siltra::kSimEchoLength);
  if (!rule) return 0;
  if (rule->code_length == 0 || length < 2 || std::memcmp(rule->code, frame, 2) != 0 || !rule->matched) std::abort();
  const std::vector<BYTE> received(frame, frame + length);
  const siltra::sim_reply_s reply =
      siltra::BuildReplyFrame(rule->response_code, rule->reply_text, received, length, marks, siltra::kSimEchoLength);
  switch (reply.result) {
    case siltra::SimReply::kSend: {
      const size_t n = reply.bytes.size();
      const size_t s = static_cast<size_t>(marks.sot_count), e = static_cast<size_t>(marks.eot_count);
      if (n > static_cast<size_t>(siltra::kSimMaxReplyBytes) || n < s + e || static_cast<int>(n) != reply.size)
        std::abort();
      if ((s > 0 && std::memcmp(reply.bytes.data(), marks.sot, s) != 0) ||
          (e > 0 && std::memcmp(reply.bytes.data() + n - e, marks.eot, e) != 0))
        std::abort();
      break;
    }
    case siltra::SimReply::kTooLong:
      if (!reply.bytes.empty() || reply.size <= siltra::kSimMaxReplyBytes) std::abort();
      break;
    case siltra::SimReply::kPrefixTooLong:
      std::abort();  // no rule here has more than 999 characters before "$(PARAM)"
    case siltra::SimReply::kNothing:
      if (!rule->reply_text.empty() || rule->response_code[0] != 0 || !reply.bytes.empty()) std::abort();
      break;
  }
  return 0;
}
