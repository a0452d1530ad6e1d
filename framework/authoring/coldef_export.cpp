// Exports of the column-definition dialog's error-code list (C/C++ defines to
// a file or the clipboard, classes of constants) and words dictionary (string
// resource files per language), and their imports (a workbook of constants,
// string resource files).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "coldef_export_staged.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/stdio.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "plugin_coldef_dlg.h"
#include "str_clipboard.h"
#include "str_datatype.h"

using kv_coldef::StagedFile;

namespace {

// Language folders of the string resource files and the language number each
// reads (number n: words-dictionary cell 13 + n).
struct language_folder_s {
  const char16_t* code;  // null: the plain folder
  int language;
};
// The plain folder and "en" both carry language 1, so an export writes the same texts to both. The
// order matters to the import, which treats the first file it finds differently from the rest.
constexpr language_folder_s kLanguageFolders[] = {
    {nullptr, 1}, {u"en", 1}, {u"ko", 2}, {u"ja", 4}, {u"vi", 5}, {u"th", 6}, {u"zh", 3},
};

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

// Only ASCII letters count, so a name with accented or Korean letters is no identifier here.
bool IsIdentStart(TCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsIdentChar(TCHAR c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); }

// An empty name is refused before its first character is read.
bool IsIdentifier(const CString& name) {
  if (name.IsEmpty() || !IsIdentStart(name[0])) return false;
  for (int i = 1; i < name.GetLength(); ++i)
    if (!IsIdentChar(name[i])) return false;
  return true;
}

// A class name from a file title: characters that cannot stand in an
// identifier become '_', and a leading digit gets a '_' in front.
CString ClassNameOf(const CString& title) {
  // The title "2-codes" first becomes "2_codes" and then "_2_codes"; an empty title becomes
  // "Constants".
  CString out;
  for (int i = 0; i < title.GetLength(); ++i) out += IsIdentChar(title[i]) ? title[i] : u'_';
  if (out.IsEmpty()) out = u"Constants";
  if (!IsIdentStart(out[0])) out = u"_" + out;
  return out;
}

// A comment stays on its line: line ends and TABs become blanks.
CString OneLine(CString text) {
  // A line end left in the text would finish the // comment early and turn the remainder into code
  // in the generated file.
  text.Replace(u'\r', u' ');
  text.Replace(u'\n', u' ');
  return text;
}

// The body of a C string literal.
CString CStringBody(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const TCHAR c = text[i];
    // Only the backslash is added here; the character itself follows at the end of the loop, so a
    // quote comes out as \". Line ends are instead replaced by their two-character escapes and
    // skip that last step.
    if (c == u'\\' || c == u'"') out += u'\\';
    if (c == u'\n') {
      out += u"\\n";
      continue;
    }
    if (c == u'\r') {
      out += u"\\r";
      continue;
    }
    out += c;
  }
  return out;
}

// The text of a resource string: "&" first, then ">", then "<".
CString XmlText(CString text) {
  // Replacing "&" later would escape the entities just written: "<" would end up as "&amp;lt;".
  text.Replace(u"&", u"&amp;");
  text.Replace(u">", u"&gt;");
  text.Replace(u"<", u"&lt;");
  return text;
}

// The last separator ('\' or '/') of a path, -1 without one.
int LastSeparator(const CString& path) {
  // A missing separator gives -1 from either search, so taking the larger value also covers paths
  // with one kind or with none.
  const int back = path.ReverseFind(u'\\');
  const int slash = path.ReverseFind(u'/');
  return back > slash ? back : slash;
}

// The parts of a path such as ...\res\values-ko\strings.xml: the resource
// folder (with its separator), the base folder name ("values") and the file
// name; false when the path has no folder.
bool SplitResourcePath(LPCTSTR path, CString* resFolder, CString* baseName, CString* fileName) {
  const CString full = path ? path : u"";
  const int fileSep = LastSeparator(full);
  // Refuses a path without a separator and one whose only separator is its first character, as
  // neither names a folder.
  if (fileSep <= 0) return false;
  *fileName = full.Mid(fileSep + 1);
  const CString folder = full.Left(fileSep);
  const int folderSep = LastSeparator(folder);
  // For a relative path such as values-ko\strings.xml the separator is -1, so the whole folder
  // text is the name and the resource folder stays empty.
  const CString folderName = folder.Mid(folderSep + 1);
  *resFolder = folder.Left(folderSep + 1);
  // Cutting at the dash brings "values-ko" back to "values", so any of the language folders can be
  // picked as the starting point.
  const int dash = folderName.ReverseFind(u'-');
  *baseName = dash >= 0 ? folderName.Left(dash) : folderName;
  return !fileName->IsEmpty() && !baseName->IsEmpty();
}

// With the resource folder "res\", the base name "values" and the code "ko" this gives
// "res\values-ko\"; the plain folder gets no dash.
CString LanguageFolder(const CString& resFolder, const CString& baseName, const language_folder_s& lang) {
  CString folder = resFolder + baseName;
  if (lang.code) folder += CString(u"-") + lang.code;
  return folder + u"\\";
}

// The file name of a path without its folder and extension.
CString FileTitleOf(LPCTSTR path) {
  CString name = path ? path : u"";
  name = name.Mid(LastSeparator(name) + 1);
  // Only the last extension is removed, so "a.b.h" gives "a.b". A name that starts with its only
  // dot is kept whole.
  const int dot = name.ReverseFind(u'.');
  return dot > 0 ? name.Left(dot) : name;
}

// The rows of the grid in display order (the grid is populated first when
// it has records but no rows yet).
template <class R>
std::vector<R*> DisplayedRows(CMyReportCtrl& grid) {
  // The export follows the rows as displayed, not the stored records, so sorting in the grid shows
  // in the output. Rows without a record of type R, such as group headings, are left out. The
  // pointers returned still belong to the grid.
  if (grid.GetRows()->GetCount() == 0 && grid.GetRecords()->GetCount() > 0) grid.Populate();
  std::vector<R*> out;
  CXTPReportRows* rows = grid.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    if (R* record = row ? dynamic_cast<R*>(row->GetRecord()) : nullptr) out.push_back(record);
  }
  return out;
}

// One counted row of the define exports.
struct define_row_s {
  // True on the first exported row and wherever the group number differs from that of the exported
  // row before it; the writers open a new block there.
  bool groupStart = false;
  CString groupCaption;
  CString name;
  CString value;
  CString comment;
  int type = 0;
  bool quoted = false;  // a String value not yet in quotes
  // The value as written between the quotes (escaped) or as it stands.
  CString Written() const { return quoted ? CStringBody(value) : value; }
};

CString NumberText(double value, bool hex) {
  // With hex set, 255 becomes "0xFF", but -1 or a number above 32 bits is written in decimal.
  // Whole numbers below 9.0e15 are exact in a double and fit a long long, so they print without a
  // fraction. Everything else goes through %g, which keeps six significant digits.
  CString text;
  if (hex && value >= 0 && value <= 4294967295.0 && value == std::floor(value))
    text.Format(u"0x%X", static_cast<unsigned>(value));
  else if (value == std::floor(value) && std::fabs(value) < 9.0e15)
    text.Format(u"%lld", static_cast<long long>(value));
  else
    text.Format(u"%g", value);
  return text;
}

// Rows whose trimmed CODE is empty, or is no identifier, are not exported.
std::vector<define_row_s> CollectDefineRows(CMyReportCtrl& grid) {
  std::vector<define_row_s> out;
  // A separate flag is needed because the first row's group may itself be 0, the starting value of
  // lastGroup.
  bool first = true;
  int lastGroup = 0;
  for (CDefineCodeRecord* record : DisplayedRows<CDefineCodeRecord>(grid)) {
    define_row_s row;
    row.name = Trimmed(record->GetTextValue(CODE_CELL_CODE));
    // Skipping comes before the group is compared, so a row that is not exported cannot start a
    // group and leave it empty.
    if (!IsIdentifier(row.name)) continue;
    const int group = record->GetGroup();
    row.groupStart = first || group != lastGroup;
    first = false;
    lastGroup = group;
    row.groupCaption = OneLine(record->GetOptionsText(CODE_CELL_GROUP, grid.GetColumns()));
    row.type = record->GetDataType();
    // Text in the title cell takes precedence; the numeric cell is used only when that text is
    // blank.
    row.value = Trimmed(record->GetTextValue(CODE_CELL_TITLE));
    if (row.value.IsEmpty())
      row.value = NumberText(record->GetNumberValue(CODE_CELL_VALUE), record->GetCheckValue(CODE_CELL_HEX) != 0);
    row.comment = OneLine(Trimmed(record->GetTextValue(CODE_CELL_COMMENT_ENG)));
    if (row.type == CODE_TYPE_STRING) {
      // A value that already begins with a quote is taken as a finished literal and is neither
      // quoted nor escaped again.
      CString lead = row.value;
      lead.TrimLeft();
      row.quoted = lead.IsEmpty() || lead[0] != u'"';
    }
    out.push_back(row);
  }
  return out;
}

CString TimeStamp(const SYSTEMTIME& t) {
  CString text;
  // The stamp is itself a // comment line, so it can be placed straight into generated source.
  text.Format(u"//%04d-%02d-%02d %02d:%02d:%02d\n", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return text;
}

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const CString& path, std::string* bytes) {
  // Binary mode keeps the bytes as stored, which the import needs to recognise a byte order mark.
  FILE* f = tfopen(path, u"rb");
  if (!f) return false;
  char buffer[16384];
  size_t n;
  bool ok = true;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; ferror tells the two apart. After
  // an error the bytes read so far remain in the output.
  if (ferror(f)) ok = false;
  fclose(f);
  return ok;
}

// The text of a workbook cell (numbers without a needless fraction).
CString CellText(const platform::workbook::CellValue& cell) {
  using platform::workbook::CellType;
  // Text is trimmed, and a number such as 5.0 reads as "5". Cells of other types give an empty
  // text.
  if (cell.type == CellType::String && cell.str) return Trimmed(CString(cell.str));
  if (cell.type == CellType::Number || cell.type == CellType::Boolean) return NumberText(cell.num, false);
  return CString();
}

}  // namespace

// ---- the core ----------------------------------------------------------------------------------

CString CPlugInColDefCore::ExportDeveloperLine() const {
  CString line;
  // The login id sits unaligned in the packed record: it is copied out.
  const std::u16string id = m_pUser ? LOGIN_INFO_GET_W(*m_pUser, login_id) : std::u16string();
  const CString who = id.empty() ? CString(u"unknown") : CString(id.c_str());
  line.Format(u"//developer : %s\n", who.GetString());
  return line;
}

int CPlugInColDefCore::ExportCppDefineToFileOrClipboard(LPCTSTR path, const SYSTEMTIME* time) {
  // A null or empty path selects the clipboard, so a caller that asked the user for a file must
  // stop on a cancelled dialog instead of passing the empty path on.
  const bool toFile = path && *path;
  // When another grid is the context, a file target is committed with nothing put into it, the
  // result is 0 and no message appears.
  if (m_nContextGrid != IDC_COLDEF_CODE_GRID) {
    if (toFile) {
      StagedFile empty{CString(path)};
      empty.Commit();
    }
    return 0;
  }
  const std::vector<define_row_s> rows = CollectDefineRows(m_wndCodeGrid);
  // One pass over the rows builds the same constants twice, as defines and as enumerations. The
  // file receives both; the clipboard receives only the defines.
  CString defines, enums, line;
  for (const define_row_s& r : rows) {
    const TCHAR* q = r.quoted ? u"\"" : u"";
    if (r.groupStart) {
      line.Format(u"//%s\n", r.groupCaption.GetString());
      defines += line;
      // A new group first closes the enumeration before it. The first group has none to close, and
      // the last one is closed after the loop.
      if (!enums.IsEmpty()) enums += u"};\n";
      line.Format(u"enum {//%s\n", r.groupCaption.GetString());
      enums += line;
    }
    if (r.comment.IsEmpty())
      line.Format(u"#define %-30s\t%s%s%s\t\n", r.name.GetString(), q, r.Written().GetString(), q);
    else
      line.Format(u"#define %-30s\t%s%s%s\t//%s\n", r.name.GetString(), q, r.Written().GetString(), q,
                  r.comment.GetString());
    defines += line;
    // Commas lead the line: the first member of a group gets a TAB, later ones a TAB and a comma.
    // No member needs to know whether another follows, and a trailing // comment cannot swallow
    // the comma.
    const TCHAR* lead = r.groupStart ? u"\t" : u"\t, ";
    if (r.comment.IsEmpty())
      line.Format(u"%s%s = %s%s%s\n", lead, r.name.GetString(), q, r.Written().GetString(), q);
    else
      line.Format(u"%s%s = %s%s%s //%s\n", lead, r.name.GetString(), q, r.Written().GetString(), q,
                  r.comment.GetString());
    enums += line;
  }
  if (!rows.empty()) enums += u"};\n";
  const int count = static_cast<int>(rows.size());

  bool written = true;
  if (toFile) {
    StagedFile file{CString(path)};
    if (file.IsOpen()) {
      SYSTEMTIME now = {};
      // A caller that built the file name from the time passes the same time here, so name and
      // header agree; otherwise the local time is read now.
      if (time)
        now = *time;
      else
        GetLocalTime(&now);
      CString head = u"\n" + ExportDeveloperLine() + TimeStamp(now) + u"\n";
      line.Format(u"//file : %s\n", FileTitleOf(path).GetString());
      file.Put(head + line);
      file.PutUtf8(defines);
      // The enumerations go inside a block comment, so they do not define the same names a second
      // time beside the defines.
      if (!enums.IsEmpty()) {
        line.Format(u"\n\n/*\nYou can use below enumerations.\n%s\n*/\n", enums.GetString());
        file.PutUtf8(line);
      }
      written = file.Commit();
    } else {
      written = false;
    }
  } else if (!defines.IsEmpty()) {
    // With no rows the clipboard is left untouched and `written` stays true; the count of 0 then
    // leads to the "Nothing Saved" message below.
    written = StrCopyTextToClipboard(defines, nullptr) == 1;
  }
  if (count > 0 && written)
    ShowMessage(u"Success", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(u"Nothing Saved", u"ERROR", MB_OK | MB_ICONERROR);
  // The number of exported constants, or 0 when the file or clipboard could not be written.
  return written ? count : 0;
}

// A nonzero javaForm gives the Java form with developer and time lines, zero the C# form without
// them. The file is opened before the grid is checked, so with another grid as context an empty
// file is committed and 0 is returned.
int CPlugInColDefCore::ExportDefineClassFile(LPCTSTR path, int javaForm, const SYSTEMTIME* time) {
  if (!path || !*path) return 0;
  StagedFile file{CString(path)};
  if (!file.IsOpen()) {
    ShowMessage(u"Nothing Saved", u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  const CString className = ClassNameOf(FileTitleOf(path));
  std::vector<define_row_s> rows;
  if (m_nContextGrid == IDC_COLDEF_CODE_GRID) {
    rows = CollectDefineRows(m_wndCodeGrid);
    CString line;
    if (javaForm) {
      SYSTEMTIME now = {};
      if (time)
        now = *time;
      else
        GetLocalTime(&now);
      line.Format(u"public class %s {\n", className.GetString());
      file.Put(u"\n" + ExportDeveloperLine() + TimeStamp(now) + u"\n" + line);
    } else {
      line.Format(u"\n\npublic class %s {\n", className.GetString());
      file.Put(line);
    }
    // Tells whether a group's declaration still awaits its semicolon. Every group is one
    // declaration: its first row writes the modifiers, type and first name, and later rows only
    // add ", name = value". The type written is therefore that of the group's first row.
    bool open = false;
    for (const define_row_s& r : rows) {
      CString typeName, prefix, q;
      if (javaForm) {
        // The lookup fills both buffers; the text returned in `suffix` is written in front of the
        // value. Only this form sets the quote sign, because the other writes values unescaped and
        // unquoted.
        TCHAR name[16] = {}, suffix[16] = {};
        StrGetDataTypeNameByIndex(r.type, name, suffix);
        typeName = name;
        prefix = suffix;
        if (r.quoted) q = u"\"";
      } else {
        switch (r.type) {
          case CODE_TYPE_BYTE:
            typeName = u"byte";
            prefix = u"(byte)";
            break;
          case CODE_TYPE_INT:
            typeName = u"int";
            break;
          case CODE_TYPE_LONG:
            typeName = u"long";
            break;
          case CODE_TYPE_FLOAT:
            typeName = u"float";
            break;
          case CODE_TYPE_DOUBLE:
            typeName = u"double";
            break;
          // Types without a case of their own, strings among them, are declared as String.
          default:
            typeName = u"String";
            break;
        }
      }
      // The first form writes every value as it stands.
      const CString value = javaForm ? r.Written() : r.value;
      if (r.groupStart) {
        // The semicolon needs a line of its own, since every row ends in a // comment that would
        // hide it.
        if (open) file.Put(javaForm ? u"\n\t\t; //ended" : u"\n\t\t; //finished");
        open = true;
        line.Format(u"\n\t\t//%s", r.groupCaption.GetString());
        file.PutUtf8(line);
        line.Format(u"\n\tpublic static final %s %s = %s%s%s%s\t//%s", typeName.GetString(), r.name.GetString(),
                    prefix.GetString(), q.GetString(), value.GetString(), q.GetString(), r.comment.GetString());
      } else {
        line.Format(u"\n\t\t, %s = %s%s%s%s\t// %s", r.name.GetString(), prefix.GetString(), q.GetString(),
                    value.GetString(), q.GetString(), r.comment.GetString());
      }
      file.PutUtf8(line);
    }
    // Closes the last group, which no following group start has ended. Without rows nothing is
    // open and only the empty class is written.
    if (!rows.empty()) file.Put(u"\n\t\t; //finished");
    line.Format(u"\n}//end of %s\n", className.GetString());
    file.PutUtf8(line);
  }
  const bool written = file.Commit();
  // A failed commit counts as nothing exported, whatever number of rows was prepared.
  const int count = written ? static_cast<int>(rows.size()) : 0;
  if (count > 0)
    ShowMessage(u"Success", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(u"Nothing Saved", u"ERROR", MB_OK | MB_ICONERROR);
  return count;
}

// The chosen path only supplies the resource folder, base name and file name; one file is written
// for every entry of the folder table. Every path returns 0, so the result says nothing about
// success.
int CPlugInColDefCore::ExportLanguageXMLs(LPCTSTR path) {
  CString resFolder, baseName, fileName;
  if (!SplitResourcePath(path, &resFolder, &baseName, &fileName)) return 0;
  struct word_s {
    CString key;
    CLanguageCodeRecord2* row;
  };
  std::vector<word_s> words;
  for (CLanguageCodeRecord2* row : DisplayedRows<CLanguageCodeRecord2>(m_wndWordGrid)) {
    const CString key = Trimmed(row->GetTextValue(WORD_CELL_CODE));
    if (!key.IsEmpty()) words.push_back({row->GetTextValue(WORD_CELL_CODE), row});
  }
  // The UTF-8 byte order mark. The import looks for these three bytes to choose between UTF-8 and
  // the ANSI code page.
  static const unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
  for (const language_folder_s& lang : kLanguageFolders) {
    const CString folder = LanguageFolder(resFolder, baseName, lang);
    // CreateDirectoryW makes one level only, so the resource folder itself must already exist. A
    // failure shows up as a file that does not open, and then just that language is skipped.
    if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(folder, nullptr);
    StagedFile file(folder + fileName, u"wb");
    if (!file.IsOpen()) continue;
    std::string body(reinterpret_cast<const char*>(kBom), sizeof kBom);
    body += "<resources>\r\n";
    for (const word_s& w : words) {
      // The key is an attribute value: quotes and markup in it are escaped.
      CString key = XmlText(w.key);
      // Done after XmlText, which would otherwise escape the "&" of the new entity.
      key.Replace(u"\"", u"&quot;");
      // Korean has language number 2, so its text comes from cell WORD_CELL_BLANK + 15.
      const CString text = XmlText(Trimmed(w.row->GetTextValue(WORD_CELL_BLANK + 13 + lang.language)));
      body += "\t<string name=\"" + platform::WideToUtf8(std::u16string_view(key.GetString())) + "\">" +
              platform::WideToUtf8(std::u16string_view(text.GetString())) + "</string>\r\n";
    }
    body += "</resources>\r\n";
    file.PutBytes(body.data(), body.size());
    file.Commit();
  }
  return 0;
}

// Reads the files of the same name from all the language folders beside the chosen one and returns
// how many were read. Folders without a readable file are passed over.
int CPlugInColDefCore::ImportLanguageXMLs(LPCTSTR path) {
  CString resFolder, baseName, fileName;
  if (!SplitResourcePath(path, &resFolder, &baseName, &fileName)) return 0;
  int read = 0;
  for (const language_folder_s& lang : kLanguageFolders) {
    std::string bytes;
    if (!ReadWholeFile(LanguageFolder(resFolder, baseName, lang) + fileName, &bytes)) continue;
    std::u16string text;
    // The mark is cut off before decoding so that it does not become the first character of the
    // text.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
      text = platform::Utf8ToWide(std::string_view(bytes).substr(3));
    else
      text = platform::AnsiToWide(bytes);
    // The last argument is 1 for the first file actually read, not for the first table entry: if
    // the plain folder has no file, the "en" file gets it.
    LoadWordCodeListFromText(text.data(), lang.language, read == 0 ? 1 : 0);
    ++read;
  }
  return read;
}

int CPlugInColDefCore::ImportDefineCodesFromWorkbook(LPCTSTR path) {
  using namespace platform::workbook;
  if (!path || !*path || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return 0;
  // Either grid is accepted as context, yet the rows go to the error-code grid in both cases.
  if (m_nContextGrid != IDC_COLDEF_CODE_GRID && m_nContextGrid != IDC_COLDEF_WORD_GRID) return 0;
  // The file's extension decides the reader: "A.XLSX" is lowered to "xlsx" and read as XML, and
  // anything else is tried as a binary workbook.
  CString ext = CString(path).Mid(CString(path).ReverseFind(u'.') + 1);
  ext.MakeLower();
  std::unique_ptr<Book> book = Book::Create(ext == u"xlsx" ? BookKind::Xml : BookKind::Binary);
  // A workbook that cannot be read changes nothing, the group list included.
  if (!book || !book->load(std::u16string_view(path))) return 0;
  // The rows go to the error-code grid, their group names to its list.
  CXTPReportColumn* groupColumn = m_wndCodeGrid.GetColumns()->Find(CODE_CELL_GROUP);
  CXTPReportRecordItemEditOptions* groups = groupColumn ? groupColumn->GetEditOptions() : nullptr;
  if (groups) groups->GetConstraints()->RemoveAll();
  if (book->sheetCount() < 1) return 0;
  const Sheet* sheet = book->sheet(0);
  if (!sheet) return 0;
  const int company = m_pUser ? static_cast<int>(m_pUser->com_idx) : 0;
  const int lastCol = sheet->lastCol();
  // The loop reads cells up to index 8, so the buffer needs at least nine even for a narrower
  // sheet. With five columns, cells 5 to 8 stay blank and read as empty text.
  const int width = lastCol > 9 ? lastCol : 9;
  std::vector<CellValue> cells(width);
  CString lastGroupName;
  int group = 0;
  int added = 0;
  // Rows with an index below 5 are not imported, and lastRow is exclusive.
  for (int r = 5; r < sheet->lastRow(); ++r) {
    // Clearing the cells keeps a value of the previous row from showing through where the new row
    // has none.
    for (CellValue& c : cells) c = CellValue();
    sheet->readRow(r, cells.data(), lastCol);
    const CString groupName = CellText(cells[1]);
    // A blank group cell continues the current group, and case is ignored: A, blank, a, B give 1,
    // 1, 1, 2. Only the previous name is compared, so A, B, A give 1, 2, 3. This runs before the
    // code check, so a row holding just a group name still opens the group.
    if (!groupName.IsEmpty() && (group == 0 || groupName.CompareNoCase(lastGroupName) != 0)) {
      ++group;
      lastGroupName = groupName;
      if (groups) groups->AddConstraint(groupName, static_cast<DWORD_PTR>(group));
    }
    const CString code = CellText(cells[2]);
    if (code.IsEmpty()) continue;
    const CString typeName = CellText(cells[3]);
    const int type = StrGetDataTypeIndexByName(typeName);
    // The flag may come as a number or as text and is cut to a whole number first: 1 or "1" sets
    // it, while 0.5 or a word gives 0.
    int hex = 0;
    if (cells[4].type == CellType::Number || cells[4].type == CellType::Boolean)
      hex = static_cast<long long>(cells[4].num) != 0 ? 1 : 0;
    else if (cells[4].type == CellType::String && cells[4].str)
      hex = static_cast<long long>(std::strtod(platform::WideToUtf8(cells[4].str).c_str(), nullptr)) != 0 ? 1 : 0;
    const CString valueText = CellText(cells[5]);
    const CString commentEng = CellText(cells[6]);
    const CString comment = CellText(cells[7]);
    const CString sample = CellText(cells[8]);
    // The grid takes ownership of the new record. The value travels as text, passed twice, while
    // the numeric argument stays 0.0.
    m_wndCodeGrid.AddRecord(new CDefineCodeRecord(0, company, 0, group, 0, 0, 0.0, type, code, u"", 0, commentEng,
                                                  comment, valueText, valueText, sample, hex, 0, 0));
    ++added;
  }
  // The rows are rebuilt once after all records are in, not for each record.
  m_wndCodeGrid.Populate();
  OnCoreStateChanged();
  return added;
}

// ---- the window ----------------------------------------------------------------------------------

namespace {

// The default name of a save dialog from the local time ("%04d...%s").
CString StampedName(const SYSTEMTIME& t, LPCTSTR ext) {
  CString name;
  // Fixed-width fields from year down to second make the names sort by time.
  name.Format(u"%04d%02d%02d_%02d%02d%02d.%s", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, ext);
  return name;
}

// Asks for a file to save (or open, with `open`); the chosen path, empty
// when cancelled.
CString AskFile(CWnd* owner, BOOL open, LPCTSTR defaultExt, LPCTSTR name, LPCTSTR filter) {
  // Opening requires an existing file; saving asks before it overwrites one.
  const DWORD flags = open ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  CFileDialog dialog(open, defaultExt, name, flags, filter, owner);
  if (dialog.DoModal() != IDOK) return CString();
  return CString(dialog.GetPathName().c_str());
}

}  // namespace

void CPlugInColDefDlg::OnExportCppDefine() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  const CString path =
      AskFile(this, FALSE, u"*.h", StampedName(now, u"h"), u"C/C++ Header files (*.h)|*.h|All Files (*.*)|*.*||");
  // This check is needed: an empty path would send the export to the clipboard after the user had
  // cancelled.
  if (path.IsEmpty()) return;
  ExportCppDefineToFileOrClipboard(path, &now);
}

// The null path is what selects the clipboard; no time is needed, as the header is written to
// files only.
void CPlugInColDefDlg::OnExportCppDefineToClipboard() { ExportCppDefineToFileOrClipboard(nullptr, nullptr); }

void CPlugInColDefDlg::OnExportCSharp() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  const CString path = AskFile(this, FALSE, u"*.cs", StampedName(now, u"cs"),
                               u"C-Sharp files (*.cs)|*.cs|ActionScript 3.0 files (*.as3)|*.as3|All Files (*.*)|*.*||");
  if (path.IsEmpty()) return;
  // The 0 selects the C# form; the Java command passes 1 to the same function.
  ExportDefineClassFile(path, 0, &now);
}

void CPlugInColDefDlg::OnExportJava() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  const CString path =
      AskFile(this, FALSE, u"*.java", StampedName(now, u"java"),
              u"JAVA files (*.java)|*.java|ActionScript 3.0 files (*.as3)|*.as3|All Files (*.*)|*.*||");
  if (path.IsEmpty()) return;
  ExportDefineClassFile(path, 1, &now);
}

void CPlugInColDefDlg::OnExportExcel() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  // The command is shared by two grids, so the context grid decides between a time-stamped name
  // and the fixed one.
  const CString name = m_nContextGrid == IDC_COLDEF_CODE_GRID ? StampedName(now, u"xlsx") : CString(u"strings.xlsx");
  const CString path =
      AskFile(this, FALSE, u"*.xls", name, u"MS-Excel files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||");
  if (path.IsEmpty()) return;
  // No workbook is written by this command.
  ShowMessage(u"Nothing Saved", u"ERROR", MB_OK | MB_ICONERROR);
}

void CPlugInColDefDlg::OnExportLanguageXML() {
  const CString path =
      AskFile(this, FALSE, u"*.xml", u"strings.xml", u"XML String files (*.xml)|*.xml|All Files (*.*)|*.*||");
  if (path.IsEmpty()) return;
  // The previous cursor is kept and put back after the export, which writes several files in one
  // go.
  HCURSOR before = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  ExportLanguageXMLs(path);
  ::SetCursor(before);
}

void CPlugInColDefDlg::OnImportExcelFile() {
  const CString path = AskFile(this, TRUE, u"*.xls", u"*.xls",
                               u"Excel files (*.xls)|*.xls|XML files (*.xml)|*.xml|All Files (*.*)|*.*||");
  if (path.IsEmpty()) return;
  ImportExcelFile(path);
}

void CPlugInColDefDlg::OnImportLanguageXML() {
  const CString path =
      AskFile(this, TRUE, u"*.xml", u"strings.xml", u"String XML files (*.xml)|*.xml|All Files (*.*)|*.*||");
  if (path.IsEmpty()) return;
  // The chosen file only points to the resource folder; the files of the other languages are read
  // along with it.
  ImportLanguageXMLs(path);
}

int CPlugInColDefDlg::ImportExcelFile(LPCTSTR path) {
  // The number of imported rows is dropped here, and callers get 0 in every case.
  ImportDefineCodesFromWorkbook(path);
  return 0;
}

namespace {

template <void (CPlugInColDefDlg::*command)()>
BOOL Run(CPlugInColDefDlg& dlg) {
  (dlg.*command)();
  return TRUE;
}

// Registration runs during static initialisation. Run turns each member function into a plain
// function of one type that the table can hold. Menu commands arrive with notification code 0,
// which is the value of BN_CLICKED, so the entries match menu picks as well as button clicks.
const bool kExportCommandsAdded = CPlugInColDefDlg::AddCommandHandlers({
    {CPlugInColDefDlg::ID_COLDEF_EXPORT_CPP, BN_CLICKED, &Run<&CPlugInColDefDlg::OnExportCppDefine>},
    {CPlugInColDefDlg::ID_COLDEF_COPY_CPP, BN_CLICKED, &Run<&CPlugInColDefDlg::OnExportCppDefineToClipboard>},
    {CPlugInColDefDlg::ID_COLDEF_EXPORT_CSHARP, BN_CLICKED, &Run<&CPlugInColDefDlg::OnExportCSharp>},
    {CPlugInColDefDlg::ID_COLDEF_EXPORT_JAVA, BN_CLICKED, &Run<&CPlugInColDefDlg::OnExportJava>},
    {CPlugInColDefDlg::ID_COLDEF_EXPORT_EXCEL, BN_CLICKED, &Run<&CPlugInColDefDlg::OnExportExcel>},
    {CPlugInColDefDlg::ID_COLDEF_EXPORT_XML, BN_CLICKED, &Run<&CPlugInColDefDlg::OnExportLanguageXML>},
    {CPlugInColDefDlg::ID_COLDEF_IMPORT_EXCEL, BN_CLICKED, &Run<&CPlugInColDefDlg::OnImportExcelFile>},
    {CPlugInColDefDlg::ID_COLDEF_IMPORT_XML, BN_CLICKED, &Run<&CPlugInColDefDlg::OnImportLanguageXML>},
});

}  // namespace
