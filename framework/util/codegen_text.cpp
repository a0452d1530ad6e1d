// Source-code and command-text builders of the code-generating tools.
#include "str_codegen.h"
#include "text_common.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {

using brennic_text::IsBlank;
using brennic_text::Len;
using U16View = std::u16string_view;

constexpr int kMaxIndent = 80;
constexpr size_t kBroadcastItemMax = 199;
constexpr size_t kFileExtMax = 99;

void Put(TCHAR* out, U16View v) {
  if (!out) return;
  if (!v.empty()) std::memcpy(out, v.data(), v.size() * sizeof(TCHAR));
  out[v.size()] = 0;
}

void Append(TCHAR* out, U16View v) {
  if (out) Put(out + Len(out), v);
}

U16View Trim(U16View v) {
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

U16View Cut(U16View v, size_t max) { return v.size() > max ? v.substr(0, max) : v; }

bool IsAsciiLetter(TCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

struct CppType {
  const TCHAR* prefix;
  const TCHAR* typeName;
  const TCHAR* format;
  const TCHAR* initializer;
};

bool IsTimeType(int type) { return type >= 16 && type <= 18; }

// Null for the types outside the table (written as "CString<type>").
const CppType* CppTypeOf(int type) {
  static constexpr CppType kNone{u"", u"", u"", u""}, kByte{u"b", u"BYTE", u"%d", u"=0"},
      kChar{u"c", u"char", u"'%c'", u"=0"}, kBool{u"b", u"BOOL", u"%d", u"=FALSE"},
      kShort{u"n", u"short", u"%d", u"=0"}, kUint{u"w", u"UINT", u"%d", u"=0"}, kInt{u"n", u"int", u"%d", u"=0"},
      kLong{u"n", u"long", u"%ld", u"=0"}, kDword{u"dw", u"DWORD", u"%u", u"=0"},
      kFloat{u"f", u"float", u"%lf", u"=0"}, kDouble{u"f", u"double", u"%lf", u"=0"},
      kTime{u"t", u"SYSTEMTIME", u"'%d-%d-%d %d:%d:%d'", u""}, kText{u"sz", u"CString", u"'%s'", u""};
  switch (type) {
    case 0: return &kNone;
    case 1: case 3: return &kByte;
    case 2: return &kChar;
    case 4: return &kBool;
    case 5: return &kShort;
    case 6: case 8: return &kUint;
    case 7: return &kInt;
    case 9: return &kLong;
    case 10: case 11: return &kDword;
    case 12: return &kFloat;
    case 13: return &kDouble;
    case 16: case 17: case 18: return &kTime;
    case 19: case 20: case 21: case 23: case 24: return &kText;
    default: return nullptr;
  }
}

std::u16string CamelCase(const TCHAR* name, bool capital) {
  std::u16string out;
  bool wordStart = true, firstLetter = true;
  for (const TCHAR* p = name; *p; ++p) {
    const TCHAR c = *p;
    if (IsBlank(c) || c == u',' || c == u'.' || c == u'_') {
      wordStart = true;
      continue;
    }
    if (IsAsciiLetter(c)) {
      const bool upper = firstLetter ? capital : wordStart;
      out += upper ? totupper(c) : totlower(c);
      wordStart = false;
      firstLetter = false;
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string Tabs(int n) { return std::u16string(static_cast<size_t>(n < 0 ? 0 : n > kMaxIndent ? kMaxIndent : n), u'\t'); }

const TCHAR* OrEmpty(const TCHAR* s) { return s ? s : u""; }

}  // namespace

int StrReplaceTextToCppVarType(const TCHAR* name, TCHAR* variable, TCHAR* argList, TCHAR* typeName,
                               TCHAR* initializer, TCHAR* format, TCHAR* plainName, int type, BOOL prefix,
                               BOOL capital) {
  const CppType* t = CppTypeOf(type);
  for (TCHAR* out : {variable, argList, typeName, initializer, plainName}) Put(out, u"");
  if (!name) {
    if (t) Put(format, u"");
    return 0;
  }
  const std::u16string plain = CamelCase(name, capital);
  const std::u16string pre = prefix ? (t ? t->prefix : u"n") : u"";
  const std::u16string var = pre + plain;
  Put(variable, var);
  Put(plainName, plain);
  if (t) {
    Put(typeName, t->typeName);
    Put(format, t->format);
  } else {
    Put(typeName, platform::StrFormatT(u"CString%d", type));
  }
  if (t && IsTimeType(type)) {
    if (argList) {
      Put(argList, platform::StrFormatT(u"%s.wYear, %s.wMonth, %s.wDay, %s.wHour, %s.wMinute, %s.wSecond", var, var,
                                        var, var, var, var));
      Put(initializer, platform::StrFormatT(u"; GetLocalTime(&%s)", var));
    }
  } else {
    Put(argList, var);
    if (t) Put(initializer, t->initializer);
  }
  return static_cast<int>(var.size());
}

int StrReplaceTextToCppFuncType(const TCHAR* name, TCHAR* out, BOOL capital) {
  return StrReplaceTextToCppVarType(name, nullptr, nullptr, nullptr, nullptr, nullptr, out, 0, FALSE, capital);
}

int StrReplaceTextToCppDefType(const TCHAR* name, TCHAR* out) {
  if (!name) {
    Put(out, u"");
    return 0;
  }
  std::u16string def;
  int read = 0;
  int previous = -1;  // case of the previous character: 1 upper, 0 not, -1 none
  for (const TCHAR* p = name; *p; ++p, ++read) {
    if (*p == u'_') {
      def += u'_';
      previous = -1;
      continue;
    }
    const int upper = (*p >= u'A' && *p <= u'Z') ? 1 : 0;
    if (previous >= 0 && previous != upper) def += u'_';
    def += totupper(*p);
    previous = upper;
  }
  Put(out, def);
  return read;
}

int StrGetReportRecordAddItemStatement(int columnType, const TCHAR* valueExpr, const TCHAR* getterName,
                                       const TCHAR* columnExpr, TCHAR* statement, TCHAR* getter,
                                       int statementIndent, int getterIndent, int itemKind, BOOL ownNumberItem,
                                       BOOL lineEnd) {
  static constexpr const TCHAR* kOptionsItem = u"AddItem(new CMyRecItemOptions(%s));%s";
  static constexpr const TCHAR* kXtpNumberItem = u"AddItem(new CXTPReportRecordItemNumber(%s));%s";
  static constexpr const TCHAR* kTextItem = u"AddItem(new CXTPReportRecordItemText(%s));%s";
  static constexpr const TCHAR* kCheckItem = u"AddItem(new CMyReportRecordItemCheck(%s));%s";
  static constexpr const TCHAR* kOptionsGet = u"DWORD Get%s(){return GetOptionsValue(%s);}%s";
  static constexpr const TCHAR* kTextGet = u"CString Get%s(){return GetTextValue(%s);}%s";
  static constexpr const TCHAR* kCheckGet = u"BOOL Get%s(){return GetCheckValue(%s);}%s";
  const TCHAR* numberItem = ownNumberItem ? u"AddItem(new CMyReportRecordItemNumber(%s));%s" : kXtpNumberItem;

  const TCHAR* value = OrEmpty(valueExpr);
  const TCHAR* name = OrEmpty(getterName);
  const TCHAR* column = OrEmpty(columnExpr);
  const std::u16string eol = lineEnd ? u"\r\n" : u"";
  const std::u16string getterTabs = Tabs(getterIndent);

  const TCHAR* item = kTextItem;
  const TCHAR* get = kTextGet;
  std::u16string itemText, getText;
  switch (columnType) {
    case 2:
    case 3:
      switch (itemKind) {
        case 5: item = kOptionsItem; get = kOptionsGet; break;
        case 9: item = kXtpNumberItem; get = u"BYTE Get%s(){return (BYTE)GetNumberValue(%s);}%s"; break;
        case 10: item = kTextItem; get = kTextGet; break;
        default: item = kCheckItem; get = kCheckGet; break;
      }
      break;
    case 4: item = kCheckItem; get = kCheckGet; break;
    case 5: case 6: case 7: case 8: case 9: case 10:
      if (itemKind == 5) {
        item = kOptionsItem;
        get = kOptionsGet;
      } else {
        item = numberItem;
        get = u"DWORD Get%s(){return (DWORD)GetNumberValue(%s);}%s";
      }
      break;
    case 11: item = kOptionsItem; get = kOptionsGet; break;
    case 12: case 13: item = numberItem; get = u"double Get%s(){return GetNumberValue(%s);}%s"; break;
    case 17:
      item = u"AddItem(new CMyReportRecordItemDateTime(%s));%s";
      getText = platform::StrFormatT(u"BOOL Get%s(COleDateTime &dtVal){return GetDateValue(%s, dtVal);}%s%s"
                                     u"BOOL Get%s(SYSTEMTIME &dtVal){return GetDateValue(%s, dtVal);}%s",
                                     name, column, eol, getterTabs, name, column, eol);
      break;
    case 20: item = u"pItem = AddItem(new CXTPReportRecordItemText(%s));%s"; break;
    case 21:
      itemText = platform::StrFormatT(u"pItem = AddItem(new CXTPReportRecordItemText(%s));%s%s"
                                      u"\tpItem->AddHyperlink(new CXTPReportHyperlink(0, 255));%s",
                                      value, eol, getterTabs, eol);
      break;
    case 24:
      itemText = platform::StrFormatT(u"pItem = AddItem(new CXTPReportRecordItemText(%s));%s%s"
                                      u"\tpItem->SetTooltip(_T(\"\"));%s",
                                      value, eol, getterTabs, eol);
      break;
    default: break;
  }
  if (columnType != 21 && columnType != 24) itemText = platform::StrFormatT(item, value, eol);
  if (columnType != 17) getText = platform::StrFormatT(get, name, column, eol);
  Put(statement, Tabs(statementIndent) + itemText);
  Put(getter, getterTabs + getText);
  return 1;
}

namespace {

template <class C>
int RemoveBlockComment(C* text, C fill) {
  if (!text) return 0;
  int blocks = 0;
  for (C* p = text; *p; ++p) {
    if (p[0] != C('/') || p[1] != C('*')) continue;
    C* close = p + 2;
    while (*close && !(close[0] == C('*') && close[1] == C('/'))) ++close;
    if (!*close) break;  // unterminated: leave the rest alone
    for (C* q = p; q < close + 2; ++q) *q = fill;
    p = close + 1;
    ++blocks;
  }
  return blocks;
}

}  // namespace

int StrRemoveBlockComment(TCHAR* text, TCHAR fill) { return RemoveBlockComment(text, fill); }
int StrRemoveBlockCommentA(char* text, char fill) { return RemoveBlockComment(text, fill); }

int StrRemoveCodeCommentsBlockFromText(TCHAR* text, int* lineCount, TCHAR* out) {
  if (lineCount) *lineCount = 0;
  if (!text) {
    if (out) out[0] = 0;
    return 0;
  }
  TCHAR* w = out ? out : text;  // in place, the write position never passes the read one
  int lines = 0;
  enum { kCode, kLine, kBlock } state = kCode;
  for (const TCHAR* p = text; *p; ++p) {
    const TCHAR c = *p;
    switch (state) {
      case kCode:
        if (c == u'/' && p[1] == u'/') {
          state = kLine;
          ++p;
        } else if (c == u'/' && p[1] == u'*') {
          state = kBlock;
          ++p;
        } else {
          if (c == u'\n') ++lines;
          *w++ = c;
        }
        break;
      case kLine:
        if (c == u'\r') {
          *w++ = c;
        } else if (c == u'\n') {
          *w++ = c;
          ++lines;
          state = kCode;
        }
        break;
      case kBlock:
        if (c == u'*' && p[1] == u'/') {
          state = kCode;
          ++p;
        }
        break;
    }
  }
  *w = 0;
  if (lineCount) *lineCount = lines;
  return static_cast<int>(w - (out ? out : text));
}

int StrTextToAndroidBroadcastCmdParams(const TCHAR* text, TCHAR* out) {
  if (!text || !out) return 0;
  const TCHAR sep = tcschr(text, u'\n') ? u'\n' : tcschr(text, u'\r') ? u'\r' : u';';
  int extras = 0;
  std::u16string params;
  U16View rest(text);
  while (!rest.empty()) {
    const size_t end = rest.find(sep);
    const U16View item = Cut(rest.substr(0, end), kBroadcastItemMax);
    rest = end == U16View::npos ? U16View() : rest.substr(end + 1);
    const size_t eq = item.find(u'=');
    if (eq == U16View::npos) continue;
    const size_t colon = item.find(u':');
    const bool typed = colon != U16View::npos && colon < eq;
    const U16View typePart = typed ? Trim(item.substr(0, colon)) : U16View();
    const U16View key = Trim(typed ? item.substr(colon + 1, eq - colon - 1) : item.substr(0, eq));
    const U16View value = Trim(item.substr(eq + 1));
    if (key.empty() || value.empty()) continue;
    const TCHAR t = typePart.empty() ? u's' : totlower(typePart.front());
    params += platform::StrFormatT(u" --e%c %s %s", t, std::u16string(key), std::u16string(value));
    ++extras;
  }
  if (extras)
    Append(out, params);
  else
    Put(out, text);
  return extras;
}

int StrMakeFileExtToCommandParam(const TCHAR* list, TCHAR* out, const TCHAR* format, int order,
                                 const TCHAR* wildcard, TCHAR separator) {
  if (!list || !out || !format) return 0;
  int pieces = 0;
  U16View rest(list);
  while (!rest.empty()) {
    const size_t end = separator ? rest.find(separator) : U16View::npos;
    const std::u16string item(Cut(rest.substr(0, end), kFileExtMax));
    rest = end == U16View::npos ? U16View() : rest.substr(end + 1);
    const std::u16string second = item.find(u'*') != std::u16string::npos ? OrEmpty(wildcard) : u"";
    const std::u16string piece =
        order == 1 ? platform::StrFormatT(format, second, item) : platform::StrFormatT(format, item, second);
    Append(out, Cut(piece, kFileExtMax));
    ++pieces;
  }
  return pieces;
}
