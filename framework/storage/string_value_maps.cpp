// String-value maps, name-number maps, web-API URL maps and XML value files.
#include "str_value_maps.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "str_parts.h"
#include "string_values_xml.h"

namespace {

constexpr size_t kMaxTextItem = 299;     // an item of GfxAddStringValuesByText
constexpr size_t kMaxNumberItem = 199;   // an item of GfxInitStringIntMapByTextSplit
constexpr size_t kMaxWrittenLine = 299;  // a line of a value written with a line tag

TCHAR* Dup(std::u16string_view s) {
  auto* p = static_cast<TCHAR*>(malloc((s.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  if (!s.empty()) memcpy(p, s.data(), s.size() * sizeof(TCHAR));
  p[s.size()] = 0;
  return p;
}

bool Empty(const TCHAR* s) { return !s || !*s; }

// The items of a text split at a separator, each cut at `limit` units.
std::vector<std::u16string> Items(const TCHAR* text, TCHAR sep, size_t limit) {
  std::vector<std::u16string> items;
  std::u16string_view rest(text);
  while (!rest.empty()) {
    size_t at = rest.find(sep);
    std::u16string_view piece = rest.substr(0, at);
    items.emplace_back(piece.substr(0, limit));
    if (at == std::u16string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return items;
}

std::u16string_view Trimmed(std::u16string_view s) {
  auto blank = [](TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Adds a copy of key and value; false when the key is there already.
bool AddCopy(str_str_map_t* map, std::u16string_view key, std::u16string_view value) {
  TCHAR* k = Dup(key);
  if (!k) return false;
  if (map->count(k)) {
    free(k);
    return false;
  }
  (*map)[k] = Dup(value);
  return true;
}

// ---- writing XML

void AppendEscaped(std::string* out, std::u16string_view text, bool attribute) {
  for (char c : platform::WideToUtf8(text)) {
    switch (c) {
      case '&': *out += "&amp;"; break;
      case '<': *out += "&lt;"; break;
      case '>': *out += "&gt;"; break;
      case '"':
        if (attribute) {
          *out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: *out += c;
    }
  }
}

std::string Utf8(const TCHAR* s) { return s ? platform::WideToUtf8(s) : std::string(); }

}  // namespace

// ---------------------------------------------------------------- string maps

int GfxAddStringValuesByText(str_str_map_t* map, const TCHAR* text, TCHAR itemSep, TCHAR keySep, BOOL clear) {
  if (!map || !text) return 0;
  if (clear) StrFreeStrStrMapList(map);
  int added = 0;
  for (const std::u16string& item : Items(text, itemSep, kMaxTextItem)) {
    // StrSplitText2 writes parts no longer than the item it reads.
    TCHAR key[kMaxTextItem + 1] = {0}, value[kMaxTextItem + 1] = {0}, rest[kMaxTextItem + 1] = {0};
    if (item.empty() || StrSplitText2(item.c_str(), key, value, keySep, FALSE, rest) == 0) continue;
    if (!*key || !*value) continue;
    if (AddCopy(map, key, value)) ++added;
  }
  return added;
}

TCHAR* GfxFindTextInStrStrMap(str_str_map_t* map, const TCHAR* key, BOOL set, const TCHAR* newValue, int* changed) {
  if (changed) *changed = 0;
  if (!map || !key) return nullptr;
  auto it = map->find(const_cast<TCHAR*>(key));
  if (it != map->end()) {
    if (set && newValue && (!it->second || tcscmp(it->second, newValue) != 0)) {
      TCHAR* copy = Dup(newValue);
      if (!copy) return it->second;
      free(it->second);
      it->second = copy;
      if (changed) *changed = 1;
    }
    return it->second;
  }
  if (!set || !newValue) return nullptr;
  TCHAR* k = Dup(key);
  TCHAR* v = Dup(newValue);
  if (!k || !v) {
    free(k);
    free(v);
    return nullptr;
  }
  (*map)[k] = v;
  if (changed) *changed = 1;
  return v;
}

TCHAR* GfxFindTextInStrStrMapByValue(str_str_map_t* map, const TCHAR* value) {
  if (!map || !value) return nullptr;
  for (auto& [key, v] : *map) {
    if (v && tcsicmp(v, value) == 0) return key;
  }
  return nullptr;
}

int GfxUpdateStrMapValue(str_str_map_t* map, const TCHAR* key, const TCHAR* key2, const TCHAR* newValue) {
  if (!map || !key) return 0;
  auto it = map->find(const_cast<TCHAR*>(key));
  if (it == map->end() && key2) it = map->find(const_cast<TCHAR*>(key2));
  if (it == map->end()) return 0;
  if (Empty(newValue)) {
    free(it->second);
    it->second = nullptr;
    return 1;
  }
  if (it->second && tcsicmp(it->second, newValue) == 0) return 0;
  TCHAR* copy = Dup(newValue);
  if (!copy) return 0;
  free(it->second);
  it->second = copy;
  return 1;
}

// ---------------------------------------------------------------- XML value files

int GfxLoadStringValuesXMLData(const TCHAR* path, str_str_map_t* map, const TCHAR* root, const TCHAR* item,
                               const TCHAR* attr, const TCHAR* lineTag, BOOL clear) {
  if (Empty(path) || !map || Empty(root) || Empty(item) || Empty(attr)) return 0;
  char* data = nullptr;
  const int size = GfxLoadFileData(path, &data, nullptr);
  if (size <= 0 || !data) {
    free(data);
    return 0;
  }
  kv_string_values::Entries entries;
  const std::string rootTag = Utf8(root), itemTag = Utf8(item), attrName = Utf8(attr), lineName = Utf8(lineTag);
  const bool parsed = kv_string_values::ParseStringValues(data, static_cast<size_t>(size), rootTag.c_str(),
                                                          itemTag.c_str(), attrName.c_str(),
                                                          Empty(lineTag) ? nullptr : lineName.c_str(), &entries);
  free(data);
  if (!parsed) return 0;
  if (clear) StrFreeStrStrMapList(map);
  int added = 0;
  for (const auto& [key, value] : entries) {
    if (AddCopy(map, key, value)) ++added;
  }
  return added;
}

int GfxWriteStringValuesXMLData(const TCHAR* path, const str_str_map_t* map, const TCHAR* root, const TCHAR* item,
                                const TCHAR* attr, const TCHAR* lineTag, const TCHAR* prefix) {
  if (Empty(path) || !map || Empty(root) || Empty(item) || Empty(attr)) return 0;
  const std::string rootTag = Utf8(root), itemTag = Utf8(item), attrName = Utf8(attr), lineName = Utf8(lineTag);
  // The system's text files end their lines in CR LF.
  std::string out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<" + rootTag + ">\r\n";
  for (const auto& [key, value] : *map) {
    if (!key || !value) continue;
    out += "\t<" + itemTag + " " + attrName + "=\"";
    AppendEscaped(&out, key, true);
    out += "\">";
    if (Empty(lineTag)) {
      if (prefix) AppendEscaped(&out, prefix, false);
      AppendEscaped(&out, value, false);
      out += "</" + itemTag + ">\r\n";
      continue;
    }
    out += "\r\n";
    std::u16string_view rest(value);
    while (!rest.empty()) {
      size_t at = rest.find(u'\n');
      std::u16string_view line = rest.substr(0, at).substr(0, kMaxWrittenLine);
      while (!line.empty() && (line.back() == u' ' || line.back() == u'\t' || line.back() == u'\r')) {
        line.remove_suffix(1);
      }
      out += "\t<" + lineName + ">";
      AppendEscaped(&out, line, false);
      out += "</" + lineName + ">\r\n";
      if (at == std::u16string_view::npos) break;
      rest.remove_prefix(at + 1);
    }
    out += "\t</" + itemTag + ">\r\n";
  }
  out += "</" + rootTag + ">\r\n";
  if (out.size() > 0x7FFFFFFF) return 0;
  return GfxWriteFileData(path, out.data(), static_cast<int>(out.size()));
}

// ---------------------------------------------------------------- name-number maps

int GfxInitStringIntMapByTextSplit(str_int_value_map_t* map, const TCHAR* text, TCHAR sep) {
  if (!map || Empty(text)) return 0;
  GfxClearStringIntValueMap(map);
  int count = 0;
  int current = 0;
  for (const std::u16string& item : Items(text, sep, kMaxNumberItem)) {
    std::u16string_view view(item);
    const size_t colon = view.find(u':');
    std::u16string_view numberPart = Trimmed(view.substr(0, colon));
    std::u16string_view namePart = colon == std::u16string_view::npos ? std::u16string_view()
                                                                        : Trimmed(view.substr(colon + 1));
    if (numberPart.empty() && namePart.empty()) continue;
    ++count;
    if (!numberPart.empty() && numberPart[0] >= u'0' && numberPart[0] <= u'9') {
      current = ttoi(std::u16string(numberPart).c_str());
    }
    std::u16string_view name = namePart.empty() ? numberPart : namePart;
    TCHAR* key = Dup(name);
    if (!key) continue;
    if (map->count(key)) {
      free(key);
      continue;
    }
    auto* rec = new str_int_value_s();
    rec->value = current;
    (*map)[key] = rec;
  }
  return count;
}

void GfxClearStringIntValueMap(str_int_value_map_t* map) { GfxStringWithIntValueMapClear(map); }

// ---------------------------------------------------------------- web-API URL maps

web_api_url_s* GfxWebApiUrlFind(int key, std::map<int, web_api_url_s*>* map) {
  if (!map) return nullptr;
  auto it = map->find(key);
  return it == map->end() ? nullptr : it->second;
}

void GfxWebApiUrlClear(std::map<int, web_api_url_s*>* map) {
  if (!map) return;
  for (auto& [key, rec] : *map) {
    if (!rec) continue;
    for (TCHAR** text : {&rec->name, &rec->url, &rec->method, &rec->params, &rec->note}) {
      free(*text);
      *text = nullptr;
    }
  }
  map->clear();
}

// ---------------------------------------------------------------- menu settings files

int GfxLoadMenuSettingsFromFile(const TCHAR*, std::map<DWORD, cgroup_info_s*>*, std::map<DWORD, cwnd_info_s*>*, int,
                                void*) {
  return 0;
}

int GfxSaveMenuSettingsToFile(const TCHAR*, std::map<DWORD, cgroup_info_s*>*, std::map<DWORD, cwnd_info_s*>*, int,
                              void*) {
  return 0;
}
