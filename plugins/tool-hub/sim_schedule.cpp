// The simulator's schedule entries: built from command rows, matched against
// received frames, answered with reply frames; and the send thread's wait.
#include "sim_schedule.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/sync.h"
#include "str_encoding.h"
#include "str_hex.h"

namespace siltra {

namespace {

constexpr char16_t kParamToken[] = u"$(PARAM)";

std::u16string TrimBlanks(const std::u16string& text) {
  const char16_t* blanks = u" \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::u16string::npos) return std::u16string();
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The text in the ANSI code page, without its terminator.
std::vector<BYTE> AnsiBytes(const std::u16string& text) {
  std::vector<BYTE> out;
  if (text.empty()) return out;
  int length = 0;
  char* ansi = StrWideChar2MultiByteChar(text.c_str(), &length, 0);
  if (!ansi) return out;
  const size_t n = std::strlen(ansi);
  out.assign(reinterpret_cast<const BYTE*>(ansi), reinterpret_cast<const BYTE*>(ansi) + n);
  std::free(ansi);
  return out;
}

int CompareLength(int length) { return length < 4 ? length : length / 2; }

}  // namespace

void ClearSimItemList(SimItemList* list) {
  if (!list) return;
  for (uart_sim_item_s* item : *list) delete item;
  list->clear();
}

uart_sim_item_s* BuildSimItem(const sim_row_snapshot_s& row, const sim_build_opts_s& opts) {
  if (!row.use) return nullptr;
  const std::u16string command = TrimBlanks(row.command);
  if (command.empty() && row.type != kSimRowConsole) return nullptr;
  if (opts.run_value == 2 && row.type != kSimRowRecv) return nullptr;

  auto* item = new uart_sim_item_s();
  const int codeLength = std::clamp(row.code_length, 0, 255);
  item->code_length = static_cast<BYTE>(codeLength);
  const size_t codeBytes = static_cast<size_t>(std::min(codeLength, 8));
  std::memcpy(item->code, row.code, codeBytes);
  std::memcpy(item->response_code, row.response_code, codeBytes);

  if (opts.operation_mode == 2) {
    // An Android command: read by the row-run reader, no frame bytes here.
  } else if (row.hex) {
    std::vector<BYTE> bytes(command.size() / 2 + 2);
    const int n = StrHexTextToByteArray(command.c_str(), bytes.data(), static_cast<int>(bytes.size()), nullptr, u'-');
    bytes.resize(static_cast<size_t>(std::max(n, 0)));
    if (opts.operation_mode == 1 && opts.use_stx_etx == 1) {
      bytes.insert(bytes.begin(), static_cast<BYTE>(opts.start_mark & 0xFF));
      bytes.push_back(static_cast<BYTE>(opts.end_mark & 0xFF));
    }
    item->data = std::move(bytes);
  } else if (opts.operation_mode == 1) {
    item->data = AnsiBytes(command);
  }
  item->length = static_cast<int32_t>(item->data.size());
  item->compare_length = CompareLength(item->length);

  item->is_receive = row.type == kSimRowRecv ? 1 : 0;
  item->response_delay = row.response_delay;
  item->sleep_after = row.sleep_after;
  item->pre_command = row.pre_command;
  item->reply_text = row.reply_text;
  item->send_count = 0;
  item->row_record = row.record;
  item->row = row.row;
  return item;
}

uart_sim_item_s* FindRuleByCode(const SimItemList& list, const BYTE* frame, int length, int n) {
  if (!frame || n < 1 || length < n) return nullptr;
  const size_t count = static_cast<size_t>(std::min(n, static_cast<int>(sizeof(uart_sim_item_s::code))));
  for (uart_sim_item_s* item : list) {
    if (!item || item->code_length == 0) continue;
    if (std::memcmp(item->code, frame, count) == 0) {
      item->matched = 1;
      return item;
    }
  }
  return nullptr;
}

sim_reply_s BuildReplyFrame(const BYTE* responseCode, const std::u16string& replyText,
                            const std::vector<BYTE>& received, int receivedLength, const sim_reply_marks_s& marks,
                            int n) {
  sim_reply_s reply;
  const BYTE first = responseCode ? responseCode[0] : 0;
  if (replyText.empty() && first == 0) return reply;

  std::vector<BYTE>& out = reply.bytes;
  out.insert(out.end(), marks.sot, marks.sot + std::clamp(marks.sot_count, 0, 2));
  const int echo = std::clamp(n, 0, 20);
  if (first != 0) out.insert(out.end(), responseCode, responseCode + echo);
  const size_t token = replyText.find(kParamToken);
  if (token != std::u16string::npos) {
    if (token > static_cast<size_t>(kSimMaxReplyPrefixChars)) {
      reply.result = SimReply::kPrefixTooLong;
      reply.size = static_cast<int>(token);
      out.clear();
      return reply;
    }
    const std::vector<BYTE> prefix = AnsiBytes(replyText.substr(0, token));
    out.insert(out.end(), prefix.begin(), prefix.end());
    const int available = std::min(receivedLength, static_cast<int>(received.size()));
    if (available > echo) out.insert(out.end(), received.begin() + echo, received.begin() + available);
  } else {
    const std::vector<BYTE> text = AnsiBytes(replyText);
    out.insert(out.end(), text.begin(), text.end());
  }
  out.insert(out.end(), marks.eot, marks.eot + std::clamp(marks.eot_count, 0, 2));
  reply.size = static_cast<int>(out.size());
  if (reply.size > kSimMaxReplyBytes) {
    reply.result = SimReply::kTooLong;
    out.clear();
    return reply;
  }
  reply.result = SimReply::kSend;
  return reply;
}

std::u16string SimHexText(const BYTE* bytes, int count, char16_t separator) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  std::u16string out;
  if (!bytes || count < 1) return out;
  out.reserve(static_cast<size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    if (i && separator) out += separator;
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 0xF];
  }
  return out;
}

bool CreateSimEvents(HANDLE events[kSimEventCount]) {
  for (int i = 0; i < kSimEventCount; ++i) {
    events[i] = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!events[i]) {
      CloseSimEvents(events);
      return false;
    }
  }
  return true;
}

void CloseSimEvents(HANDLE events[kSimEventCount]) {
  for (int i = 0; i < kSimEventCount; ++i) {
    if (events[i]) CloseHandle(events[i]);
    events[i] = nullptr;
  }
}

void RunSimSendLoop(const HANDLE events[kSimEventCount], const std::function<void(int)>& step) {
  for (;;) {
    const DWORD w = WaitForMultipleObjects(kSimEventCount, events, FALSE, INFINITE);
    if (w == WAIT_FAILED) return;  // an event is gone: nothing can wake the loop again
    const int index = static_cast<int>(w - WAIT_OBJECT_0);
    if (index < 0 || index >= kSimEventCount) continue;
    if (index == 0) {
      ResetEvent(events[0]);
      return;
    }
    if (step) step(index);
    WaitForSingleObject(events[0], 1);
  }
}

}  // namespace siltra
