// Readers of the define-code, word, save and expert list replies.
#include "server_list_reply.h"

#include <json/json.h>
#include <tinyxml.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "platform/base/codepage.h"
#include "str_encoding.h"
#include "xml_guard.h"

namespace kv_lists {

namespace {

// Turns server replies into maps and counters. Reply bytes first become UTF-16 in DecodeReply and
// then UTF-8, so the XML and JSON parsers see one encoding whatever the server sent. The two XML
// lists share ReadList, which differs per list in how the map is cleared and how a record is made;
// the save reply reads attributes of the same kind of document, and the experts reply is JSON.
// Maps are cleared after a successful parse, so a malformed reply keeps the previous entries.
constexpr int kMaxXmlDepth = 256;  // the parser recurses per level: a deeper reply is refused

// The bounds check has to come before Parse, because the depth limit is there to protect the
// parser's recursion. The encoding is passed explicitly so that an XML declaration naming the
// reply's former encoding does not make the parser misread the converted text.
bool ParseXml(std::string_view bytes, TiXmlDocument& doc) {
  const std::u16string wide = DecodeReply(bytes);
  if (wide.empty()) return false;
  const std::string utf8 = platform::WideToUtf8(wide);
  if (!kv_xml::IsBoundedXml(utf8, kMaxXmlDepth)) return false;  // also refuses a DTD
  doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
  return !doc.Error();
}

const char* Attr(const TiXmlElement* el, const char* name) { return el->Attribute(name); }

int AttrInt(const TiXmlElement* el, const char* name) {
  const char* v = Attr(el, name);
  if (!v) return 0;
  const long long n = std::strtoll(v, nullptr, 10);
  // Clamps instead of truncating: "3000000000" gives 2147483647, not a negative number.
  return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

BYTE AttrByte(const TiXmlElement* el, const char* name) {
  const char* v = Attr(el, name);
  // Keeps the low eight bits, so "257" reads as 1 and "256" as 0.
  return v ? static_cast<BYTE>(std::strtoull(v, nullptr, 10) & 0xFF) : 0;
}

uint64_t AttrUint64(const TiXmlElement* el, const char* name) {
  const char* v = Attr(el, name);
  return v ? std::strtoull(v, nullptr, 10) : 0;
}

// The text comes from malloc and must be released with std::free, as ClearNameMap does, not with
// delete. Returns null when memory runs out.
TCHAR* NewWide(const std::u16string& w) {
  auto* out = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, w.data(), w.size() * sizeof(TCHAR));
  out[w.size()] = 0;
  return out;
}

// A missing and an empty text both become null, so code that uses a record's text fields must
// expect null in them.
TCHAR* NewWideFromUtf8(const char* utf8) {
  if (!utf8 || !*utf8) return nullptr;
  return NewWide(platform::Utf8ToWide(utf8));
}

TCHAR* AttrText(const TiXmlElement* el, const char* name) { return NewWideFromUtf8(Attr(el, name)); }

// langCode must not be null here; ItemKey tests it first. An unlisted code falls back to the plain
// title attribute.
const char* KeyAttribute(const char* langCode) {
  static const struct {
    const char* code;
    const char* attribute;
  } kTable[] = {{"kor", "title-kor"}, {"eng", "title-eng"}, {"chn", "title-chn"},
                {"jpn", "title-jpn"}, {"vtn", "title-vtn"}, {"tai", "title-tai"},
                {"esp", "title-esp"}, {"inn", "title-inn"}, {"ind", "title-ind"}};
  for (const auto& e : kTable)
    if (std::strcmp(langCode, e.code) == 0) return e.attribute;
  return "title";
}

// The key text of an item: the title in the language when given and not
// empty, else the code; empty when the item has no code.
std::u16string ItemKey(const TiXmlElement* item, const char* langCode) {
  // An item without a code gets no key even if it has a title, and ReadList then leaves it out of
  // the map.
  const char* code = Attr(item, "code");
  if (!code || !*code) return {};
  if (langCode) {
    const char* title = Attr(item, KeyAttribute(langCode));
    if (title && *title) return platform::Utf8ToWide(title);
  }
  return platform::Utf8ToWide(code);
}

str_code_value_s* NewCodeRecord(const TiXmlElement* item) {
  auto* r = new str_code_value_s();
  r->idx = AttrInt(item, "idx");
  r->co = AttrInt(item, "co");
  r->group = AttrInt(item, "group");
  r->ref = AttrInt(item, "ref");
  r->value = AttrUint64(item, "value");
  r->flag = AttrByte(item, "flag");
  r->hex = AttrByte(item, "hex");
  r->valid = AttrByte(item, "valid");
  r->type = AttrByte(item, "type");
  r->title = AttrText(item, "title");
  r->title_eng = AttrText(item, "title-eng");
  r->code = AttrText(item, "code");
  r->def_name = AttrText(item, "def-name");
  r->comment = AttrText(item, "comment");
  r->comment_eng = AttrText(item, "comment-eng");
  // GetText returns null when the element does not begin with text, which leaves sample null.
  r->sample = NewWideFromUtf8(item->GetText());
  return r;
}

// Attribute names must match exactly: these use underscores, as in def_name, where the code
// records use hyphens, as in def-name.
multilingual_values_s* NewWordRecord(const TiXmlElement* item) {
  auto* r = new multilingual_values_s();
  r->idx = AttrInt(item, "idx");
  r->value = AttrInt(item, "value");
  r->co = AttrInt(item, "co");
  r->group = AttrInt(item, "group");
  r->valid = AttrByte(item, "valid");
  r->flag = AttrByte(item, "flag");
  r->is_public = AttrByte(item, "public");
  r->review = AttrByte(item, "review");
  r->code = AttrText(item, "code");
  r->class_name = AttrText(item, "class_name");
  r->def_name = AttrText(item, "def_name");
  r->title = AttrText(item, "title");
  r->title_kor = AttrText(item, "title_kor");
  r->title_eng = AttrText(item, "title_eng");
  r->title_chn = AttrText(item, "title_chn");
  r->title_jpn = AttrText(item, "title_jpn");
  r->title_vtn = AttrText(item, "title_vtn");
  r->title_tai = AttrText(item, "title_tai");
  r->title_esp = AttrText(item, "title_esp");
  r->title_my = AttrText(item, "title_my");
  r->title_ind = AttrText(item, "title_ind");
  r->text = NewWideFromUtf8(item->GetText());
  return r;
}

template <class Map, class Clear, class Make>
int ReadList(std::string_view bytes, Map* map, const char* langCode, int* outError, Clear clear, Make make) {
  // Stays -1 for a null map or a reply that does not parse, so the caller can tell these from a
  // valid reply without items, which also returns 0.
  if (outError) *outError = -1;
  TiXmlDocument doc;
  if (!map || !ParseXml(bytes, doc)) return 0;
  if (outError) *outError = 0;
  // From here the old entries are gone, even if the document turns out to have no data or error
  // element.
  clear(map);
  const TiXmlElement* root = doc.FirstChildElement("data");
  const TiXmlElement* error = root ? root->FirstChildElement("error") : nullptr;
  // The error element serves as the sign of a proper reply; its contents are not looked at here.
  if (!error) return 0;
  const TiXmlElement* items = root->FirstChildElement("items");
  int visited = 0;
  for (const TiXmlElement* item = items ? items->FirstChildElement("item") : nullptr; item;
       item = item->NextSiblingElement("item")) {
    // Counted before the checks below, so the result can exceed the map size: three items of which
    // two share a key return 3 and store 2.
    ++visited;
    const std::u16string key = ItemKey(item, langCode);
    // The first item with a key wins; later ones are skipped before anything is allocated for
    // them.
    if (key.empty() || map->count(const_cast<TCHAR*>(key.c_str()))) continue;
    // Holds the key while the record is built, so that an exception there does not leak it;
    // release then hands it to the map.
    std::unique_ptr<TCHAR, decltype(&std::free)> k(NewWide(key), &std::free);
    if (!k) continue;
    auto* rec = make(item);
    map->emplace(k.release(), rec);
  }
  return visited;
}

// A JSON member as a number: numbers as they are, texts read as decimal.
long long JsonNumber(const Json::Value& v) {
  // An unsigned value above the signed range becomes LLONG_MAX, since asInt64 could not represent
  // it.
  if (v.isIntegral()) return v.isUInt64() && !v.isInt64() ? LLONG_MAX : v.asInt64();
  if (v.isDouble()) {
    const double d = v.asDouble();
    // The bounds lie just inside the 64-bit range, because converting a double outside it is
    // undefined.
    return d >= 9.2e18 ? LLONG_MAX : d <= -9.2e18 ? LLONG_MIN : static_cast<long long>(d);
  }
  // Reading stops at the first character that is not a digit, so "12abc" gives 12 and a text
  // without leading digits gives 0.
  if (v.isString()) return std::strtoll(v.asCString(), nullptr, 10);
  return 0;
}

std::string JsonText(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// Returns true when a new entry was stored, which is what the caller counts; an idx already
// present keeps its first name.
bool AddName(user_name_map_t* map, UINT idx, const std::u16string& text) {
  if (!map || map->count(idx)) return false;
  TCHAR* copy = NewWide(text);
  if (!copy) return false;
  map->emplace(idx, copy);
  return true;
}

}  // namespace

std::u16string DecodeReply(std::string_view bytes) {
  // The cut comes first, so bytes after a NUL cannot influence the choice between UTF-8 and ANSI
  // below.
  const size_t nul = bytes.find('\0');
  if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
    return platform::Utf8ToWide(bytes.substr(3));
  const std::string text(bytes);
  return StrIsUTF8TextDetected(text.c_str()) ? platform::Utf8ToWide(text) : platform::AnsiToWide(text);
}

int ReadDefineCodeReply(std::string_view bytes, str_code_value_map_t* map, const char* langCode, int* outError) {
  return ReadList(bytes, map, langCode, outError, &GfxStringWithCodesMapClear, &NewCodeRecord);
}

int ReadWordReply(std::string_view bytes, multilingual_values_map_t* map, const char* langCode, int* outError) {
  return ReadList(bytes, map, langCode, outError, &GfxLanguageCodeMapClear, &NewWordRecord);
}

SaveReply ReadSaveReply(std::string_view bytes) {
  SaveReply r;
  TiXmlDocument doc;
  if (!ParseXml(bytes, doc)) return r;
  // Set before the root is looked for: parsed with all counters 0 may also mean that there was no
  // data element.
  r.parsed = true;
  const TiXmlElement* root = doc.FirstChildElement("data");
  if (!root) return r;
  r.deleted = AttrInt(root, "del-cnt");
  r.added = AttrInt(root, "add-cnt");
  r.updated = AttrInt(root, "up-cnt");
  r.project_idx = AttrInt(root, "project-idx");
  if (const TiXmlElement* error = root->FirstChildElement("error")) {
    r.error_num = AttrInt(error, "num");
    r.error_cnt = AttrInt(error, "cnt");
  }
  return r;
}

void ClearNameMap(user_name_map_t* map) {
  if (!map) return;
  for (auto& e : *map) std::free(e.second);
  map->clear();
}

int ReadExpertsReply(std::string_view bytes, user_name_map_t* experts, user_name_map_t* deployers,
                     user_name_map_t* titles, UINT* outFirstExpert, UINT* outFirstDeployer) {
  if (outFirstExpert) *outFirstExpert = 0;
  if (outFirstDeployer) *outFirstDeployer = 0;
  const std::string text = platform::WideToUtf8(DecodeReply(bytes));
  if (text.empty()) return -1;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  // Limits how deeply arrays and objects may nest, as the JSON reader recurses for each level.
  builder["stackLimit"] = 200;
  Json::Value root;
  std::string errors;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return -1;

  ClearNameMap(experts);
  ClearNameMap(deployers);
  // Valid JSON of another shape returns 0, not -1, and the name maps have already been emptied.
  if (!root.isObject()) return 0;
  const Json::Value& data = root["data"];
  if (!data.isArray()) return 0;
  int added = 0;
  UINT firstExpert = 0, firstDeployer = 0;
  for (const Json::Value& el : data) {
    if (!el.isObject()) continue;
    const long long idx = JsonNumber(el["idx"]);
    const std::string uname = JsonText(el["uname"]);
    const std::string nick = JsonText(el["nick_name"]);
    const std::string title = JsonText(el["deploy_app_title"]);
    const long long expert = JsonNumber(el["expert"]);
    const long long deployer = JsonNumber(el["deployer"]);
    // The upper bound keeps the cast below exact: 4294967296 would otherwise become key 0.
    // Excluding 0 also leaves it free to mean "none" in the two first-key outputs. A nickname does
    // not make up for a missing uname.
    if (!el.isMember("uname") || idx < 1 || idx > static_cast<long long>(UINT_MAX)) continue;
    const UINT key = static_cast<UINT>(idx);
    const std::u16string name = platform::Utf8ToWide(nick.empty() ? uname : nick);
    // Someone who is both expert and deployer goes into both maps and adds 2 to the result.
    if (expert != 0 && experts && AddName(experts, key, name)) {
      ++added;
      if (!firstExpert) firstExpert = key;
    }
    if (deployer != 0 && deployers && AddName(deployers, key, name)) {
      ++added;
      if (!firstDeployer) firstDeployer = key;
      // The title is stored just for a newly added deployer and is not counted; a null titles map
      // is ignored.
      AddName(titles, key, platform::Utf8ToWide(title));
    }
  }
  if (outFirstExpert) *outFirstExpert = firstExpert;
  if (outFirstDeployer) *outFirstDeployer = firstDeployer;
  return added;
}

}  // namespace kv_lists
