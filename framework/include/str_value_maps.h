#pragma once
// Named values in ordered maps: string maps (key text -> value text) filled
// from a separated text or an XML value file and written back to one,
// name-number maps (name -> str_int_value_s) and web-API URL maps
// (number -> web_api_url_s).
//
// Ownership: keys and values of a string map are C-heap UTF-16 texts owned by
// the map (a value may be null); the caller empties it with
// StrFreeStrStrMapList (shared_records.h). Texts returned by the look-ups
// belong to the map. A failing call leaves the map as it was.
//
// Work limits (longer pieces are cut there): an item of a separated text 299
// characters, of a name-number text 199; in an XML value file a key 299, a
// value 2999, a line of a value 99 when read and 299 when written.
//
// XML value file: UTF-8 with its mark, lines ending in CR LF (the system's
// text files):
//   <?xml version="1.0" encoding="utf-8"?>
//   <root>
//   \t<item attr="key">prefix+value</item>            without a line tag
//   \t<item attr="key">                               with a line tag:
//   \t<line>first line</line>                           one element per line
//   \t</item>                                           of the value
//   </root>
// Entries with a null value are not written; '&', '<', '>' (and '"' in the
// key) are written as entities. The file is outside input when read: a file
// with a document type declaration is refused (no DTD, no entities beyond the
// five of XML), so is nesting deeper than 256 elements; a malformed file adds
// nothing.
#include <map>

#include "brennic_api.h"
#include "host_records.h"
#include "platform/base/types.h"
#include "shared_records.h"

typedef std::map<TCHAR*, TCHAR*, cmp_str> str_str_map_t;
typedef std::map<TCHAR*, str_int_value_s*, cmp_str> str_int_value_map_t;

// A web-API address entry: five C-heap texts.
struct web_api_url_s {
  TCHAR* name;    // what the entry is called in the settings
  TCHAR* url;     // the address
  TCHAR* method;  // "GET", "POST" ...
  TCHAR* params;  // the parameter list it takes
  TCHAR* note;
};

// ---- string maps

// Adds the items of `text` split at `itemSep`; each item is split at its
// first `keySep` into key and value (StrSplitText2: trimmed, quotes kept).
// Items with an empty key or value, and keys already in the map, are skipped
// (the first value wins). With `clear` the map is emptied first. Returns the
// entries added; 0 for a null map or text (the map is then left as it was).
BRENNIC_CAPI int GfxAddStringValuesByText(str_str_map_t* map, const TCHAR* text, TCHAR itemSep, TCHAR keySep,
                                          BOOL clear);
// Looks the key up. Found: without `set` the stored value; with `set` and a
// new value differing from the stored one (or no stored value) the value is
// replaced by a copy and *changed is 1. Not found: with `set` and a new value
// a copy of key and value is added, *changed 1, and the new value returned;
// otherwise null. *changed (may be null) is 0 whenever nothing changed. Null
// for a null map or key.
BRENNIC_CAPI TCHAR* GfxFindTextInStrStrMap(str_str_map_t* map, const TCHAR* key, BOOL set, const TCHAR* newValue,
                                           int* changed);
// The key of the first entry (in key order) whose value equals `value`
// without regard to case; null when none, or for a null map or value.
BRENNIC_CAPI TCHAR* GfxFindTextInStrStrMapByValue(str_str_map_t* map, const TCHAR* value);
// Finds `key`, else `key2` when given. A non-empty new value equal to the
// stored one without regard to case changes nothing (0); otherwise the stored
// value is replaced by a copy (1). An empty or null new value releases the
// stored value, the key stays with a null value (1). 0 when neither key is
// found, or for a null map or key.
BRENNIC_CAPI int GfxUpdateStrMapValue(str_str_map_t* map, const TCHAR* key, const TCHAR* key2, const TCHAR* newValue);

// Reads a string map from an XML value file (format above): in the first
// `root` element every `item` element in document order; the key is its
// `attr` attribute (items without it, or with a key already in the map, are
// skipped); the value is its text, or with `lineTag` the texts of its first
// `lineTag` child and of each `lineTag` element behind it, each followed by
// a LF. The file is UTF-8 behind its mark or when well-formed as such, else
// ANSI. With `clear` the map is emptied before the entries are added, only
// once the file was read and parsed. Returns the entries added; 0 when an
// argument but `lineTag` is missing, the file cannot be read or is refused.
BRENNIC_CAPI int GfxLoadStringValuesXMLData(const TCHAR* path, str_str_map_t* map, const TCHAR* root,
                                            const TCHAR* item, const TCHAR* attr, const TCHAR* lineTag, BOOL clear);
// Writes the map as an XML value file (format above), through a temporary
// file beside it. `prefix` (may be null) goes in front of each value written
// without a line tag. Returns the bytes written (positive); 0 when an
// argument but `lineTag` and `prefix` is missing or the file cannot be made.
BRENNIC_CAPI int GfxWriteStringValuesXMLData(const TCHAR* path, const str_str_map_t* map, const TCHAR* root,
                                             const TCHAR* item, const TCHAR* attr, const TCHAR* lineTag,
                                             const TCHAR* prefix);

// ---- name-number maps

// Empties the map, then reads the items of `text` split at `sep`: each is
// split at its first ':' into a number part and a name part (both trimmed).
// A number part starting with a digit sets the current number (0 at the
// start; otherwise the previous item's number stays current). The name is
// the name part, or the number part when the name part is empty; items with
// both empty, and names already in the map, are skipped. Each new name gets a
// zeroed record whose `value` is the current number. Returns the items read
// (non-zero when the text held any); 0 for a null map or a null or empty text.
BRENNIC_CAPI int GfxInitStringIntMapByTextSplit(str_int_value_map_t* map, const TCHAR* text, TCHAR sep);
// Frees every key, the two texts of every record and the record, and empties
// the map. A null map does nothing.
BRENNIC_CAPI void GfxClearStringIntValueMap(str_int_value_map_t* map);

// ---- web-API URL maps

// The record under the key, null when none or for a null map.
BRENNIC_CAPI web_api_url_s* GfxWebApiUrlFind(int key, std::map<int, web_api_url_s*>* map);
// Frees the five texts of every record and empties the map. The records
// themselves stay with whoever made them (they are often static tables).
BRENNIC_CAPI void GfxWebApiUrlClear(std::map<int, web_api_url_s*>* map);

// ---- menu settings files
// Kept in the interface for the host's menu editor; they read and write
// nothing, touch no record and return 0.
BRENNIC_CAPI int GfxLoadMenuSettingsFromFile(const TCHAR* path, std::map<DWORD, cgroup_info_s*>* groups,
                                             std::map<DWORD, cwnd_info_s*>* windows, int option, void* data);
BRENNIC_CAPI int GfxSaveMenuSettingsToFile(const TCHAR* path, std::map<DWORD, cgroup_info_s*>* groups,
                                           std::map<DWORD, cwnd_info_s*>* windows, int option, void* data);
