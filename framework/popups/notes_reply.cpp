/*
 * Turns the body of a server reply into a Reply by parsing it as JSON and looking up four members
 * of the root object. Read resets the result, parses, then sends each member through TextOf, so
 * that a number and the same number as text look alike to IsZero, ReadInt and ReadStamp. When Read
 * returns false, an exception included, the caller holds a default Reply.
 */
#include "notes_reply.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A member as text: strings as they are, whole numbers in decimal; `found`
// tells a missing (or null) member from an empty one.
std::string TextOf(const Json::Value& root, const char* name, bool* found) {
  // The find call takes a begin and end pointer and expects an object, which Read has checked
  // before it gets here.
  const Json::Value* v = root.find(name, name + std::strlen(name));
  *found = v && !v->isNull();
  if (!v) return {};
  if (v->isString()) return v->asString();
  if (v->isBool()) return v->asBool() ? "1" : "0";
  if (v->isIntegral()) return v->isInt64() ? std::to_string(v->asInt64()) : std::to_string(v->asUInt64());
  if (v->isDouble()) {
    const double d = v->asDouble();
    // Out of range (or not a number): not a whole number the reply can mean.
    if (!(d > -1e15 && d < 1e15)) return "x";
    return std::to_string(static_cast<long long>(d));
  }
  return {};
}

// "0" and "000" pass; an empty text does not, so a missing member cannot count as zero.
bool IsZero(const std::string& text) {
  return !text.empty() && text.find_first_not_of('0') == std::string::npos;
}

// Decimal digits with an optional sign, within int.
bool ReadInt(const std::string& text, int* out) {
  // Eleven characters are the longest int, "-2147483648".
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (!end || *end || v < -2147483647L - 1 || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

bool ReadStamp(const std::string& text, SYSTEMTIME* out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
  // The date alone is enough: "2024-05-07" gives n = 3 and a midnight stamp, and so does
  // "2024-05-07 10:30" with n = 5.
  if (n < 3 || y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31) return false;
  *out = SYSTEMTIME{};
  out->wYear = static_cast<WORD>(y);
  out->wMonth = static_cast<WORD>(mo);
  out->wDay = static_cast<WORD>(d);
  if (n == 6 && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60) {
    out->wHour = static_cast<WORD>(h);
    out->wMinute = static_cast<WORD>(mi);
    out->wSecond = static_cast<WORD>(s);
  }
  return true;
}

}  // namespace

bool notes_reply::Read(const char* body, size_t length, Reply* out) {
  *out = Reply{};
  if (!body || !length) return false;
  try {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowSpecialFloats"] = false;
    // Deeper nesting makes the parser throw, which the catch below turns into false.
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(body, body + length, &root, &errors) || !root.isObject()) return false;
    out->object = true;
    bool found = false;
    // The left side of && runs first, so found already speaks of "err" when it is tested.
    out->ok = IsZero(TextOf(root, "err", &found)) && found;
    const std::string idx = TextOf(root, "idx", &found);
    out->hasIdx = found && ReadInt(idx, &out->idx);
    out->cipher = TextOf(root, "crypted_data", &found);
    out->hasStamp = ReadStamp(TextOf(root, "mod_date", &found), &out->stamp);
    return true;
  } catch (...) {
    *out = Reply{};
    return false;
  }
}
