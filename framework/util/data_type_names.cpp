// Value-type names, field formats, spreadsheet column names and in-array moves.
#include "str_datatype.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/base/format.h"

namespace {

using U16View = std::u16string_view;

// The outs of the header's contract.
constexpr size_t kTypeOutCap = 24;

struct NamedType {
  const char* name;
  int type;
};

// The names a definition sheet may give, in the sheet's own spelling.
constexpr NamedType kSheetTypes[] = {
    {"bit", 1},     {"char", 2},    {"byte", 3},   {"short", 5},     {"int", 7},       {"uint", 8},   {"int64", 9},
    {"float", 14},  {"double", 15}, {"Date", 18},  {"DateTime", 20}, {"String", 22},   {"Color", 24},
};

// The names written back; 11 is named though no sheet name reads as 11.
constexpr NamedType kWrittenTypes[] = {
    {"char", 2},    {"byte", 3},  {"short", 5},     {"int", 7},   {"uint", 8},
    {"int64", 9},   {"long", 11}, {"float", 14},    {"double", 15}, {"Date", 18},
    {"DateTime", 20}, {"Color", 24},
};

template <class C>
C AsciiLower(C c) {
  return (c >= C('A') && c <= C('Z')) ? C(c - 'A' + 'a') : c;
}

// ASCII case folding only; `ascii` is one of this file's names.
template <class C>
bool EqualsNoCase(const C* text, const char* ascii) {
  size_t i = 0;
  for (; text[i] && ascii[i]; ++i)
    if (AsciiLower(text[i]) != C(AsciiLower(ascii[i]))) return false;
  return text[i] == 0 && ascii[i] == 0;
}

bool BeginsNoCase(const TCHAR* text, const char* ascii) {
  for (size_t i = 0; ascii[i]; ++i)
    if (!text[i] || AsciiLower(text[i]) != TCHAR(AsciiLower(ascii[i]))) return false;
  return true;
}

bool HoldsNoCase(const TCHAR* text, const char* ascii) {
  for (const TCHAR* p = text; *p; ++p)
    if (BeginsNoCase(p, ascii)) return true;
  return false;
}

template <class C>
int IndexByName(const C* name) {
  if (!name) return 0;
  for (const NamedType& t : kSheetTypes)
    if (EqualsNoCase(name, t.name)) return t.type;
  return 0;
}

void Put(TCHAR* out, U16View v) {
  if (!out) return;
  if (!v.empty()) std::memcpy(out, v.data(), v.size() * sizeof(TCHAR));
  out[v.size()] = 0;
}

void PutAscii(TCHAR* out, const char* ascii) {
  if (!out) return;
  size_t i = 0;
  for (; ascii[i]; ++i) out[i] = TCHAR(static_cast<unsigned char>(ascii[i]));
  out[i] = 0;
}

U16View TextFormat(BOOL quoted) { return quoted ? U16View(u"'%s'") : U16View(u"%s"); }

// The date format of a date kind; any other kind writes the text format.
U16View DateFormat(int dateKind, BOOL quoted) {
  switch (dateKind) {
    case 3: return quoted ? U16View(u"'%d-%d-%d'") : U16View(u"%d-%d-%d");
    case 5: return quoted ? U16View(u"'%d-%d-%d %d:%d'") : U16View(u"%d-%d-%d %d:%d");
    case 6: return quoted ? U16View(u"'%d-%d-%d %d:%d:%d'") : U16View(u"%d-%d-%d %d:%d:%d");
    default: return TextFormat(quoted);
  }
}

struct FieldFormat {
  U16View format;
  const char16_t* cType;
  const char16_t* sqlType;  // null: built from the size
  BYTE code;
};

bool IsTextField(int type) { return type == 8 || type == 28 || (type >= 200 && type <= 203); }

FieldFormat FieldFormatOf(int type, BOOL quoted, int dateKind) {
  switch (type) {
    case 2: return {u"%d", u"short", u"int", 5};
    case 3: return {u"%d", u"int", u"int", 7};
    case 4: return {u"%f", u"float", u"float", 12};
    case 5:
    case 139: return {u"%lf", u"double", u"real", 13};
    case 6: return {u"%d", u"BOOL", u"int", 4};
    case 7:
    case 135: return {DateFormat(dateKind, quoted), u"SYSTEMTIME", u"datetime", 17};
    case 11: return {u"%d", u"BOOL", u"tinyint", 4};
    case 17: return {u"%d", u"BYTE", u"tinyint", 3};
    case 19: return {u"%u", u"DWORD", u"int", 10};
    case 20: return {u"%ld", u"long", u"int", 9};
    case 204: return {TextFormat(quoted), u"CString", nullptr, 19};
    case 205: return {TextFormat(quoted), u"CString", u"image", 19};
    default:
      if (IsTextField(type)) return {TextFormat(quoted), u"CString", nullptr, 20};
      return {TextFormat(quoted), u"int", u"int", 0};
  }
}

struct PrefixFormat {
  const char* prefix;
  const char16_t* format;
  BYTE code;
};

// The fixed rows of the C-type table, in the order they are tried. "enum",
// "int", "char" and the text and date rows are decided in code between them.
constexpr PrefixFormat kLeadRows[] = {
    {"bit", u"%d", 1}, {"BYTE", u"%d", 3}, {"BOOL", u"%d", 4}, {"DWORD", u"%u", 10}};
constexpr PrefixFormat kNumberRows[] = {{"short", u"%d", 5}, {"long", u"%ld", 9},   {"float", u"%f", 12},
                                        {"double", u"%lf", 13}, {"real", u"%lf", 13}};

template <class T>
int ArrayCopy(T* values, int from, int count, int to) {
  if (!values || count < 1 || from < 0 || to < 0) return 0;
  std::vector<T> run(values + from, values + from + count);
  std::memcpy(values + to, run.data(), run.size() * sizeof(T));
  return 0;
}

}  // namespace

BRENNIC_CAPI int StrGetDataTypeIndexByName(const TCHAR* name) { return IndexByName(name); }

BRENNIC_CAPI int StrGetDataTypeIndexByNameA(const char* name) { return IndexByName(name); }

BRENNIC_CAPI void StrGetDataTypeNameByIndex(int type, TCHAR* name, TCHAR* suffix) {
  if (!name) return;
  const char* written = "String";
  for (const NamedType& t : kWrittenTypes)
    if (t.type == type) written = t.name;
  PutAscii(name, written);
  if (suffix) PutAscii(suffix, (type == 2 || type == 3) ? "(byte)" : "");
}

BRENNIC_CAPI BYTE StrGetFieldTypeNumFormatString(int fieldType, int fieldSize, TCHAR* format, TCHAR* cType,
                                                 TCHAR* sqlType, BOOL quoted, int dateKind) {
  const FieldFormat f = FieldFormatOf(fieldType, quoted, dateKind);
  Put(format, f.format);
  Put(cType, f.cType);
  if (sqlType) {
    const unsigned size = static_cast<unsigned>(fieldSize);
    if (f.sqlType)
      Put(sqlType, f.sqlType);
    else if (fieldType == 204)
      FormatW(sqlType, kTypeOutCap, u"varbinary(%u)", size);
    else if (size < 256)
      FormatW(sqlType, kTypeOutCap, u"varchar(%u)", size);
    else
      Put(sqlType, u"longtext");
  }
  return f.code;
}

BRENNIC_CAPI BYTE StrGetFieldTypeTextFormatString(const TCHAR* cTypeName, int size, TCHAR* format, BOOL quoted,
                                                  int dateKind) {
  if (!cTypeName) return 0;
  for (const PrefixFormat& row : kLeadRows)
    if (BeginsNoCase(cTypeName, row.prefix)) return Put(format, row.format), row.code;
  if (EqualsNoCase(cTypeName, "enum")) return Put(format, u"%u"), 11;
  if (BeginsNoCase(cTypeName, "int")) {
    Put(format, u"%d");
    const BYTE code = size < 5 ? 7 : 9;
    return HoldsNoCase(cTypeName, "unsigned") ? BYTE(code + 1) : code;
  }
  if (BeginsNoCase(cTypeName, "char")) return Put(format, quoted ? u"'%c'" : u"%c"), 2;
  for (const PrefixFormat& row : kNumberRows)
    if (BeginsNoCase(cTypeName, row.prefix)) return Put(format, row.format), row.code;
  for (const char* text : {"url", "CString", "String"})
    if (BeginsNoCase(cTypeName, text)) return Put(format, TextFormat(quoted)), 20;
  for (const char* date : {"DATE", "SYSTEMTIME"})
    if (BeginsNoCase(cTypeName, date)) return Put(format, DateFormat(dateKind, quoted)), 17;
  Put(format, TextFormat(quoted));
  return 20;
}

BRENNIC_CAPI int StrGetExcelColumnName(int column, TCHAR* out) {
  TCHAR letters[8];
  int n = 0;
  // Bijective base 26: no zero digit, so each step takes one off before dividing.
  for (unsigned rest = column > 0 ? unsigned(column) : 0; rest > 0; rest = (rest - 1) / 26)
    letters[n++] = TCHAR(u'A' + (rest - 1) % 26);
  if (out) {
    for (int i = 0; i < n; ++i) out[i] = letters[n - 1 - i];
    out[n] = 0;
  }
  return n;
}

BRENNIC_CAPI int GfxArrayIntCopy(int* values, int from, int count, int to) {
  return ArrayCopy(values, from, count, to);
}

BRENNIC_CAPI int GfxArrayDoubleCopy(double* values, int from, int count, int to) {
  return ArrayCopy(values, from, count, to);
}
