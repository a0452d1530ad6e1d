// The reply reader of the release upload.
#include "add_upload_reply.h"

#include <climits>
#include <string>
#include <string_view>

namespace kv_authoring {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The number of the first well-formed pair "<name>":"<number>" in `text`.
bool FindNumber(std::string_view text, std::string_view name, int* out) {
  // The quotes are part of the key, so "idx" is not found inside a longer name such as "xidx".
  const std::string key = std::string("\"") + std::string(name) + "\"";
  size_t from = 0;
  while (true) {
    const size_t at = text.find(key, from);
    if (at == std::string_view::npos) return false;
    // Advancing one character past the match start lets every continue below resume the search,
    // and the loop must end at npos.
    from = at + 1;
    size_t p = at + key.size();
    while (p < text.size() && IsBlank(text[p])) ++p;
    if (p >= text.size() || text[p] != ':') continue;
    ++p;
    while (p < text.size() && IsBlank(text[p])) ++p;
    if (p >= text.size() || text[p] != '"') continue;
    ++p;
    const size_t close = text.find('"', p);
    if (close == std::string_view::npos) continue;
    // The number up to its closing quote: sign and digits, then it ends.
    long long value = 0;
    bool negative = false;
    size_t q = p;
    if (q < close && (text[q] == '-' || text[q] == '+')) negative = text[q++] == '-';
    // Digits stop accumulating once value exceeds INT_MAX, so a long run cannot overflow;
    // 99999999999 stops at 9999999999 and is clamped to 2147483647.
    for (; q < close && text[q] >= '0' && text[q] <= '9'; ++q)
      if (value <= INT_MAX) value = value * 10 + (text[q] - '0');
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *out = static_cast<int>(value);
    // A pair without digits still counts as found: "err":"" stores 0 and returns true.
    return true;
  }
}

}  // namespace

upload_reply_s ParseUploadReply(const char* text, size_t length) {
  upload_reply_s r;
  if (!text || !length) return r;
  const std::string_view view(text, length);
  // Each name is searched from the start of the text, so the pairs may come in any order.
  r.hasIdx = FindNumber(view, "idx", &r.idx);
  r.hasGrp = FindNumber(view, "grp", &r.grp);
  r.hasErr = FindNumber(view, "err", &r.err);
  return r;
}

int UploadResultOf(const upload_reply_s& reply, bool hadReply, int httpStatus) {
  // An HTTP status of 503 without a reply is returned as 503.
  if (!hadReply) return httpStatus > 0 ? httpStatus : 449;
  return reply.hasErr ? reply.err : -1;
}

}  // namespace kv_authoring
