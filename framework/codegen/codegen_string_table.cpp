// String tables of the code generators: workbook sheets, Qt Linguist files
// and layout control texts.
#include "codegen_string_table.h"

#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "../storage/xml_guard.h"
#include "ui_layout_workbook_cells.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"

namespace {

using platform::workbook::Book;
using platform::workbook::CellType;
using platform::workbook::Sheet;

// The columns of the two sheets, in CODEGEN_STRTABLE_COLUMN_TITLES order.
// A Linguist file nests five deep; more is no Linguist file.
constexpr int kMaxTsDepth = 32;

// The languages start at kFirstLang and fill nine columns, which makes 15 in all. Column
// kFirstLang + i belongs to kLangs[i].
enum Col { kUse, kClass, kKey, kLine, kComment, kLocations, kFirstLang, kColCount = kFirstLang + 9 };

// Ties the names of a language to its field in the record through a member pointer, so that loops
// over the languages need no case for each one.
struct LangField {
  const char16_t* code;   // locale name
  const char16_t* old;    // the editor's old three-letter code
  TCHAR* multilingual_values_s::* field;
};

// The order here is also the order of the language columns in the workbook. Moving a line moves
// its column, and sheets read by the fixed order would then put texts under the wrong language.
constexpr LangField kLangs[] = {
    {u"ko_KR", u"kor", &multilingual_values_s::title_kor}, {u"en_US", u"eng", &multilingual_values_s::title_eng},
    {u"ja_JP", u"jpn", &multilingual_values_s::title_jpn}, {u"zh_CN", u"chn", &multilingual_values_s::title_chn},
    {u"vi_VN", u"vtn", &multilingual_values_s::title_vtn}, {u"th_TH", u"tha", &multilingual_values_s::title_tai},
    {u"es_ES", u"esp", &multilingual_values_s::title_esp}, {u"id_ID", u"ind", &multilingual_values_s::title_ind},
    {u"my_MM", u"mya", &multilingual_values_s::title_my}};
// Stops the build if a language is added here but the column count stays the same. The title list
// is not covered: it must also hold one non-empty title per column, because it is indexed by
// column number.
static_assert(std::size(kLangs) == kColCount - kFirstLang);

// The workbook readers' own text helpers.
using uilayout::EqualNoCase;
using uilayout::Trim;
// A heap copy that the record owns. It is released with std::free, not with delete.
TCHAR* Dup(std::u16string_view s) { return uilayout::HeapText(s, true); }

void SetText(TCHAR** field, std::u16string_view s) {
  // The old text is freed before the new one is copied, so the argument must not point into the
  // field it replaces.
  std::free(*field);
  *field = Dup(s);
}

bool Empty(const TCHAR* s) { return !s || !*s; }

// Items come back trimmed and in order, empty ones are dropped and duplicates stay. " ko_KR ;;
// en_US" split at ';' gives "ko_KR" and "en_US"; a null text gives an empty list.
std::vector<std::u16string> SplitList(const TCHAR* text, TCHAR separator) {
  std::vector<std::u16string> out;
  if (!text) return out;
  std::u16string_view all(text);
  size_t pos = 0;
  // The comparison includes the end position, so a text that ends with the separator gets one
  // last, empty pass. After the final item the position lies beyond the size and the loop ends.
  while (pos <= all.size()) {
    size_t end = all.find(separator, pos);
    if (end == std::u16string_view::npos) end = all.size();
    std::u16string item = Trim(all.substr(pos, end - pos));
    if (!item.empty()) out.push_back(std::move(item));
    pos = end + 1;
  }
  return out;
}

// Adds a location once to the ';'-joined list of the entry.
void AddLocation(multilingual_values_s* rec, std::u16string_view location) {
  if (location.empty()) return;
  // Works on a copy of the list, because SetText below frees the old text.
  std::u16string list = rec->locations ? rec->locations : u"";
  // Whole items are compared, not parts of the text. "main.ui" is therefore still added if the
  // list already holds "domain.ui".
  for (const auto& item : SplitList(list.c_str(), u';'))
    if (item == location) return;
  if (!list.empty()) list += u';';
  list += location;
  SetText(&rec->locations, list);
}

std::u16string CellText(const Sheet* sheet, int row, int col) {
  // FindColumns leaves -1 for a column that the sheet does not have, and such a column reads as
  // empty.
  if (col < 0) return {};
  switch (sheet->cellType(row, col)) {
    case CellType::String: {
      const char16_t* s = sheet->readStr(row, col);
      return s ? std::u16string(s) : std::u16string();
    }
    case CellType::Number: {
      const double v = sheet->readNum(row, col);
      char buf[40];
      // A whole number is written without a fraction, so a cell holding 12.0 gives "12" and 2.5
      // gives "2.5". A key or line number typed as a number thus reads like the same text.
      if (v == static_cast<double>(static_cast<long long>(v)))
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
      else
        std::snprintf(buf, sizeof buf, "%g", v);
      return platform::Utf8ToWide(buf);
    }
    case CellType::Boolean:
      return sheet->readBool(row, col) ? u"1" : u"0";
    default:
      return {};
  }
}

// CR LF and lone CR to LF, blanks after a line break removed.
std::u16string NormaliseBreaks(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (c == u'\r') {
      // Skips the LF of a CR LF pair, so the pair becomes one break and not two. As a whole, "a",
      // CR LF, two blanks, "b" gives "a", LF, "b".
      if (i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      c = u'\n';
    }
    out += c;
    // Only blanks after a break are dropped. Those at the end of the line before it stay.
    if (c == u'\n')
      while (i + 1 < s.size() && (s[i + 1] == u' ' || s[i + 1] == u'\t')) ++i;
  }
  return out;
}

// The sheet's column of each field: by the titles of row `titleRow`, else the fixed order.
void FindColumns(const Sheet* sheet, int titleRow, int cols[kColCount]) {
  const auto titles = SplitList(CODEGEN_STRTABLE_COLUMN_TITLES, u';');
  bool any = false;
  for (int i = 0; i < kColCount; ++i) cols[i] = -1;
  if (titleRow >= 0) {
    for (int c = 0; c < sheet->lastCol(); ++c) {
      const std::u16string t = Trim(CellText(sheet, titleRow, c));
      // The first column with a given title wins, and a later one with the same title is ignored.
      for (int i = 0; i < kColCount; ++i)
        if (cols[i] < 0 && EqualNoCase(t, titles[static_cast<size_t>(i)])) {
          cols[i] = c;
          any = true;
        }
    }
  }
  // The titles count only if the key column is among them. Otherwise every field falls back to its
  // fixed position, also those that were matched. If the key was found, other missing titles keep
  // -1 and read as empty.
  if (!any || cols[kKey] < 0)
    for (int i = 0; i < kColCount; ++i) cols[i] = i;
}

// The flag tells a file that cannot be opened from one that is empty, since both return an empty
// string.
std::string ReadFile(const std::string& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  *ok = static_cast<bool>(in);
  if (!*ok) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Utf8(const TCHAR* s) { return s ? platform::WideToUtf8(s) : std::string(); }

// Creates each folder of the path from the top down: "/a/b" tries "/a" and then "/a/b". The empty
// part before a leading slash is skipped.
bool MakeFolders(const std::string& native) {
  std::string part;
  for (size_t i = 0; i <= native.size(); ++i) {
    if (i == native.size() || native[i] == '/') {
      // The result is ignored because mkdir also fails for a folder that already exists. The check
      // at the end decides whether the whole path is there.
      if (!part.empty()) ::mkdir(part.c_str(), 0755);
    }
    if (i < native.size()) part += native[i];
  }
  struct stat st{};
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinFolder(std::string folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name;
}

// The text of a TinyXML element (its first text child), or empty.
std::u16string ElementText(const TiXmlElement* e) {
  // A missing element and one without text both give an empty string, so callers need no test of
  // their own.
  if (!e) return {};
  const char* t = e->GetText();
  return t ? platform::Utf8ToWide(t) : std::u16string();
}

}  // namespace

// Returns the address of the text field inside the record, so the caller can read or replace it as
// long as the record lives. A full locale name, its first two letters or the old code is accepted
// in either case: "ko_KR", "ko" and "KOR" all lead to title_kor. An unlisted variant such as
// "en_GB" gives null.
BRENNIC_API TCHAR** CodeGenStringTableLangField(multilingual_values_s* rec, const TCHAR* lang) {
  if (!rec || Empty(lang)) return nullptr;
  const std::u16string code = Trim(lang);
  for (const auto& l : kLangs) {
    const std::u16string_view full(l.code);
    if (EqualNoCase(code, full) || EqualNoCase(code, full.substr(0, 2)) || EqualNoCase(code, l.old))
      return &(rec->*l.field);
  }
  // One more name for Thai, beside "th_TH", "th" and "tha" from the list.
  if (EqualNoCase(code, u"tai")) return &rec->title_tai;
  return nullptr;
}

// Builds the text under which an entry is stored: class "Login" and key "OK" give "Login@OK", and
// without a class the key stands alone. The same text in two classes thus stays two entries with
// their own translations.
BRENNIC_API std::u16string CodeGenStringTableKey(const TCHAR* className, const TCHAR* key) {
  std::u16string out;
  if (!Empty(className)) {
    out = className;
    out += u'@';
  }
  if (key) out += key;
  return out;
}

// Finds the entry or creates it, and the loaders below all add through it. Null comes back for a
// missing table, an empty key or failed memory; otherwise the table keeps the record and the
// caller must not free it.
BRENNIC_API multilingual_values_s* CodeGenStringTableEntry(multilingual_values_map_t* table, const TCHAR* className,
                                                          const TCHAR* key, BOOL* added) {
  // Set before the early returns, so the caller's flag is valid on every path.
  if (added) *added = FALSE;
  if (!table || Empty(key)) return nullptr;
  const std::u16string k = CodeGenStringTableKey(className, key);
  // The temporary key serves only for the search. A heap copy is made for the table when a new
  // entry is stored.
  auto it = table->find(const_cast<TCHAR*>(k.c_str()));
  if (it != table->end()) return it->second;
  auto* rec = new multilingual_values_s();
  rec->code = Dup(key);
  rec->class_name = Empty(className) ? nullptr : Dup(className);
  TCHAR* mapKey = Dup(k);
  // Nothing has entered the table yet, so all parts are released here. After emplace they belong
  // to the table.
  if (!rec->code || !mapKey) {
    std::free(rec->code);
    std::free(rec->class_name);
    std::free(mapKey);
    delete rec;
    return nullptr;
  }
  table->emplace(mapKey, rec);
  if (added) *added = TRUE;
  return rec;
}

// Merges one sheet into the table. The result is the number of new entries, so 0 can also mean
// that all keys were known; -1 means that the arguments, the workbook or the sheet could not be
// used.
BRENNIC_CAPI int CodeGenLoadStringTableFromExcelFile(multilingual_values_map_t* table, const TCHAR* workbook,
                                                    const TCHAR* sheetName, const TCHAR* ext, int firstRow,
                                                    BOOL lineBreak, BOOL clear) {
  if (!table || Empty(workbook) || Empty(sheetName)) return -1;
  auto book = Book::CreateForPath(workbook);
  if (!book || !book->load(workbook)) return -1;
  const Sheet* sheet = book->findSheet(sheetName, true);
  if (!sheet) return -1;
  // Clears only after the workbook and the sheet have been found, so a failed load leaves the old
  // entries in place.
  if (clear) GfxLanguageCodeMapClear(table);
  if (firstRow < 0) firstRow = 0;
  int cols[kColCount];
  // The titles stand in the row just above the data. With firstRow 0 there is no such row, -1 is
  // passed and the fixed column order applies.
  FindColumns(sheet, firstRow - 1, cols);
  int added = 0;
  for (int row = firstRow; row < sheet->lastRow(); ++row) {
    const std::u16string use = Trim(CellText(sheet, row, cols[kUse]));
    // Only an "x" excludes a row. An empty cell or any other mark counts as used.
    if (use == u"x" || use == u"X") continue;
    std::u16string key = Trim(CellText(sheet, row, cols[kKey]));
    // The key gets the same treatment of breaks as the texts, and it must happen before the
    // lookup. Otherwise CR LF and LF would make two entries of one key.
    if (lineBreak) key = NormaliseBreaks(key);
    if (key.empty()) continue;
    const std::u16string cls = Trim(CellText(sheet, row, cols[kClass]));
    BOOL isNew = FALSE;
    multilingual_values_s* rec = CodeGenStringTableEntry(table, cls.c_str(), key.c_str(), &isNew);
    if (!rec) continue;
    if (isNew) ++added;
    const std::u16string line = Trim(CellText(sheet, row, cols[kLine]));
    // Zero stands for no line yet, so the first source that knows a line keeps it.
    if (!line.empty() && rec->line_num == 0) rec->line_num = std::atoi(platform::WideToUtf8(line).c_str());
    // Fills only empty fields. A text loaded earlier wins over this sheet, and replacing it needs
    // a load with the clear option.
    auto fill = [&](TCHAR** field, int col) {
      if (!Empty(*field)) return;
      std::u16string text = CellText(sheet, row, col);
      if (lineBreak) text = NormaliseBreaks(text);
      SetText(field, text);
    };
    fill(&rec->comment, cols[kComment]);
    // Locations are collected from all sources, unlike the other fields, where the first text
    // stays.
    for (const auto& loc : SplitList(CellText(sheet, row, cols[kLocations]).c_str(), u';')) AddLocation(rec, loc);
    // Only if neither the table nor this row names a location, one is made from the class: "Login"
    // with "ui" gives "Login.ui".
    if (Empty(rec->locations) && !Empty(ext) && !cls.empty()) AddLocation(rec, cls + u"." + ext);
    for (int i = 0; i < kColCount - kFirstLang; ++i) fill(&(rec->*kLangs[i].field), cols[kFirstLang + i]);
  }
  return added;
}

// Reads one file per language, named after the language inside the folder, and merges all of them
// into the table. The result counts new entries over all files. A file that is missing or unfit is
// passed over and the other languages still load.
BRENNIC_CAPI int CodeGenLoadStringTableFromQtTsFile(multilingual_values_map_t* table, const TCHAR* folder,
                                                   const TCHAR* languages, TCHAR separator, const TCHAR* ext,
                                                   int /*reserved1*/, int /*reserved2*/) {
  if (!table || Empty(folder)) return 0;
  const std::string dir = platform::NativePath(folder);
  // The extension is passed without its dot, and "ts" applies if none is given.
  const std::string suffix = "." + (Empty(ext) ? std::string("ts") : Utf8(ext));
  int added = 0;
  for (const auto& lang : SplitList(languages, separator)) {
    bool ok = false;
    std::string bytes = ReadFile(JoinFolder(dir, platform::WideToUtf8(lang) + suffix), &ok);
    if (!ok) continue;
    // The Linguist doctype carries no declarations; anything else that
    // declares a document type or nests too deep is not read.
    const size_t doctype = bytes.find("<!DOCTYPE TS>");
    // The doctype line is 13 characters long. It is removed only within the first 256 bytes, where
    // the head of the file lies, and this must come before the check below, which refuses document
    // types.
    if (doctype != std::string::npos && doctype < 256) bytes.erase(doctype, 13);
    if (!kv_xml::IsBoundedXml(bytes, kMaxTsDepth)) continue;
    // Must come before the parser, since TinyXML by default shortens runs of blanks in texts. The
    // source text is the key, so a lost blank would make a different entry.
    bytes = kv_xml::KeepTextWhiteSpace(bytes);
    TiXmlDocument doc;
    doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) continue;
    const TiXmlElement* ts = doc.RootElement();
    if (!ts || std::strcmp(ts->Value(), "TS") != 0) continue;
    for (const TiXmlElement* ctx = ts->FirstChildElement("context"); ctx; ctx = ctx->NextSiblingElement("context")) {
      const std::u16string cls = Trim(ElementText(ctx->FirstChildElement("name")));
      for (const TiXmlElement* msg = ctx->FirstChildElement("message"); msg;
           msg = msg->NextSiblingElement("message")) {
        const std::u16string source = ElementText(msg->FirstChildElement("source"));
        if (source.empty()) continue;
        const TiXmlElement* tr = msg->FirstChildElement("translation");
        const char* type = tr ? tr->Attribute("type") : nullptr;
        // These two types mark messages that no longer occur in the program's sources. Unfinished
        // ones are still loaded, so their keys enter the table.
        if (type && (std::strcmp(type, "obsolete") == 0 || std::strcmp(type, "vanished") == 0)) continue;
        BOOL isNew = FALSE;
        multilingual_values_s* rec = CodeGenStringTableEntry(table, cls.c_str(), source.c_str(), &isNew);
        if (!rec) continue;
        if (isNew) ++added;
        // A language without a field still adds its entries, only without a translation. A field
        // that already has a text keeps it.
        if (TCHAR** field = CodeGenStringTableLangField(rec, lang.c_str()); field && Empty(*field))
          SetText(field, ElementText(tr));
        if (Empty(rec->comment)) SetText(&rec->comment, ElementText(msg->FirstChildElement("comment")));
        for (const TiXmlElement* loc = msg->FirstChildElement("location"); loc;
             loc = loc->NextSiblingElement("location")) {
          const char* file = loc->Attribute("filename");
          int line = 0;
          const bool hasLine = loc->QueryIntAttribute("line", &line) == TIXML_SUCCESS;
          if (hasLine && rec->line_num == 0) rec->line_num = line;
          if (file && *file) {
            std::string item = file;
            if (hasLine) item += ":" + std::to_string(line);
            AddLocation(rec, platform::Utf8ToWide(item));
          }
        }
      }
    }
  }
  return added;
}

// Takes the captions of the controls as keys, with the group's name as their class. The result is
// the number of new entries.
BRENNIC_CAPI int CodeGenLoadStringTableFromUiCtrls(multilingual_values_map_t* table, ui_res_pkg_map_t* pkgs,
                                                  int /*reserved*/) {
  if (!table || !pkgs) return 0;
  int added = 0;
  auto add = [&](const TCHAR* cls, const ui_res_info_s* ctrl) {
    if (!ctrl || Empty(ctrl->caption)) return;
    const std::u16string caption = Trim(ctrl->caption);
    if (caption.empty()) return;
    BOOL isNew = FALSE;
    multilingual_values_s* rec = CodeGenStringTableEntry(table, cls, caption.c_str(), &isNew);
    // A caption already in the table is left entirely alone, so translations from a workbook or a
    // Linguist file survive, and the same caption twice in a window counts once.
    if (!rec || !isNew) return;
    ++added;
    // The caption is at once the key and the Korean text, which matches the source language that
    // the Linguist export states.
    SetText(&rec->title_kor, caption);
    if (!Empty(ctrl->title)) SetText(&rec->comment, ctrl->title);
    if (!Empty(cls)) AddLocation(rec, std::u16string(cls) + u".ui");
  };
  for (auto& [num, pkg] : *pkgs) {
    if (!pkg) continue;
    // Set as soon as a group has a control list, even an empty one. The package's own list is used
    // only if no group has one, so the controls are not taken from both places.
    bool inGroups = false;
    if (pkg->scenes)
      for (auto& [sn, scene] : *pkg->scenes) {
        if (!scene || !scene->groups) continue;
        for (auto& [gn, group] : *scene->groups) {
          if (!group || !group->ctrls) continue;
          inGroups = true;
          // An unnamed group falls back to the package's class name, the same class that the
          // package's own list uses below.
          const TCHAR* cls = !Empty(group->name) ? group->name : pkg->class_name;
          for (const ui_res_info_s* ctrl : *group->ctrls) add(cls, ctrl);
        }
      }
    if (!inGroups && pkg->ctrls)
      for (const ui_res_info_s* ctrl : *pkg->ctrls) add(pkg->class_name, ctrl);
  }
  return added;
}

// Writes the table into one sheet in the layout that the workbook loader reads. The result is the
// number of entries written, 0 without a table or path, and -1 if the workbook cannot be opened,
// given the sheet or saved.
BRENNIC_CAPI int CodeGenExportStringTableToExcel(multilingual_values_map_t* table, const TCHAR* workbook,
                                                const TCHAR* sheetName, int firstRow, BOOL copy) {
  if (!table || Empty(workbook)) return 0;
  if (Empty(sheetName)) sheetName = CODEGEN_STRTABLE_SHEET;
  if (firstRow < 0) firstRow = 0;
  auto book = Book::CreateForPath(workbook);
  if (!book) return -1;
  struct stat st{};
  // Without the copy option an existing workbook is loaded first, so its other sheets survive the
  // save. If it exists but cannot be read, the export stops here instead of overwriting it. With
  // the option the book starts empty.
  if (!copy && ::stat(platform::NativePath(workbook).c_str(), &st) == 0 && !book->load(workbook)) return -1;
  Sheet* sheet = book->findSheet(sheetName, true);
  if (!sheet) sheet = book->addSheet(sheetName);
  if (!sheet) return -1;
  // Must be taken before the first cell is written, as writing can move the last row. The cleanup
  // at the end needs the old value.
  const int oldLast = sheet->lastRow();
  // The titles go into the row above the data, where the loader looks for them. With firstRow 0
  // there is no room and none are written.
  if (firstRow > 0) {
    const auto titles = SplitList(CODEGEN_STRTABLE_COLUMN_TITLES, u';');
    for (int c = 0; c < kColCount; ++c) sheet->writeStr(firstRow - 1, c, titles[static_cast<size_t>(c)]);
  }
  int row = firstRow;
  for (const auto& [key, rec] : *table) {
    if (!rec || Empty(rec->code)) continue;
    // An empty value clears its cell instead of being skipped, because a loaded sheet may still
    // hold the text of another entry there.
    auto text = [&](int col, const TCHAR* s) {
      if (Empty(s))
        sheet->clearCell(row, col);
      else
        sheet->writeStr(row, col, s);
    };
    sheet->writeStr(row, kUse, u"O");
    text(kClass, rec->class_name);
    text(kKey, rec->code);
    if (rec->line_num)
      sheet->writeNum(row, kLine, rec->line_num);
    else
      sheet->clearCell(row, kLine);
    text(kComment, rec->comment);
    text(kLocations, rec->locations);
    for (int i = 0; i < kColCount - kFirstLang; ++i) text(kFirstLang + i, rec->*kLangs[i].field);
    // Advances only for entries that were written, so skipped ones leave no gaps and the row
    // number also gives the count.
    ++row;
  }
  const int written = row - firstRow;
  // Removes what remains of a longer earlier export. With data from row 1, ten entries and an old
  // end of 21, the next free row is 11 and rows 11 to 20 go.
  if (oldLast > row) sheet->removeRows(row, oldLast - 1);
  if (!book->save(workbook)) return -1;
  return written;
}

// Writes one Linguist file per language, with a context for each class and a message for each
// entry. The result is the number of files written, and 0 also covers missing arguments or a
// folder that cannot be created.
BRENNIC_CAPI int CodeGenCreateQtLangFiles(const TCHAR* outFolder, const TCHAR* classList,
                                         multilingual_values_map_t* table, const TCHAR* languages,
                                         const TCHAR* subFolder, TCHAR separator) {
  if (Empty(outFolder) || !table) return 0;
  std::string dir = platform::NativePath(outFolder);
  if (!Empty(subFolder)) dir = JoinFolder(dir, platform::NativePath(subFolder));
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!MakeFolders(dir)) return 0;

  // The contexts in order, each with its entries in key order.
  std::vector<std::u16string> classes = SplitList(classList, u';');
  // With a class list only those classes are exported, in the order given, and one without entries
  // still gets an empty context. Without a list the classes come from the table, each at its first
  // appearance.
  if (classes.empty()) {
    std::set<std::u16string> seen;
    for (const auto& [key, rec] : *table) {
      const std::u16string cls = rec && rec->class_name ? rec->class_name : u"";
      if (seen.insert(cls).second) classes.push_back(cls);
    }
  }

  int written = 0;
  for (const auto& lang : SplitList(languages, separator)) {
    TiXmlDocument doc;
    // LinkEndChild hands the node over to its parent, so everything built below is freed with the
    // document and must not be deleted here.
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto* ts = new TiXmlElement("TS");
    ts->SetAttribute("version", "2.1");
    ts->SetAttribute("language", platform::WideToUtf8(lang).c_str());
    ts->SetAttribute("sourcelanguage", "ko_KR");
    doc.LinkEndChild(ts);
    for (const auto& cls : classes) {
      auto* ctx = new TiXmlElement("context");
      auto* name = new TiXmlElement("name");
      name->LinkEndChild(new TiXmlText(platform::WideToUtf8(cls).c_str()));
      ctx->LinkEndChild(name);
      for (const auto& [key, rec] : *table) {
        if (!rec || Empty(rec->code)) continue;
        // An entry without a class is compared as an empty name and lands in the context with the
        // empty name.
        if (cls != (rec->class_name ? std::u16string(rec->class_name) : std::u16string())) continue;
        auto* msg = new TiXmlElement("message");
        for (const auto& item : SplitList(rec->locations, u';')) {
          auto* loc = new TiXmlElement("location");
          const size_t colon = item.rfind(u':');
          const bool numbered = colon != std::u16string::npos && colon + 1 < item.size() &&
                                item.find_first_not_of(u"0123456789", colon + 1) == std::u16string::npos;
          loc->SetAttribute("filename", platform::WideToUtf8(numbered ? item.substr(0, colon) : item).c_str());
          if (numbered) loc->SetAttribute("line", platform::WideToUtf8(item.substr(colon + 1)).c_str());
          msg->LinkEndChild(loc);
        }
        auto* source = new TiXmlElement("source");
        source->LinkEndChild(new TiXmlText(Utf8(rec->code).c_str()));
        msg->LinkEndChild(source);
        if (!Empty(rec->comment)) {
          auto* comment = new TiXmlElement("comment");
          comment->LinkEndChild(new TiXmlText(Utf8(rec->comment).c_str()));
          msg->LinkEndChild(comment);
        }
        auto* tr = new TiXmlElement("translation");
        TCHAR** field = CodeGenStringTableLangField(rec, lang.c_str());
        // A missing text and a language without a field both give an empty translation marked
        // unfinished, so the message still shows up in Linguist as work to do.
        if (field && !Empty(*field))
          tr->LinkEndChild(new TiXmlText(Utf8(*field).c_str()));
        else
          tr->SetAttribute("type", "unfinished");
        msg->LinkEndChild(tr);
        ctx->LinkEndChild(msg);
      }
      ts->LinkEndChild(ctx);
    }
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    doc.Accept(&printer);
    std::string text = printer.Str();
    // The Linguist tools expect the doctype line after the declaration.
    const size_t afterDecl = text.find("?>");
    // The 2 steps over the "?>" itself. The loader above searches for exactly this doctype text,
    // so the two must stay equal.
    if (afterDecl != std::string::npos) text.insert(afterDecl + 2, "\n<!DOCTYPE TS>");
    if (platform::WriteFileAtomically(JoinFolder(dir, platform::WideToUtf8(lang) + ".ts"), text.data(), text.size()))
      ++written;
  }
  return written;
}
