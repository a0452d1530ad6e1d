// Korean card statements (Hana SK Card, Lotte Card) into ledger rows.
//
// The statement is outside input (the clipboard): it is read through views
// bounded by its measured length, each field is copied into a bounded text of
// its own, and the per-line searches for CR and TAB remember the next hit so
// that a long text without them is not rescanned for every line.
#include "card_statement.h"

#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/tchar.h"
#include "str_date.h"
#include "str_parts.h"
#include "text_common.h"

namespace {

using View = std::u16string_view;
using brennic_text::IsBlank;

constexpr size_t kFieldMax = 49;     // card number, business number, merchant name ...
constexpr size_t kAliasLineMax = 299;
constexpr size_t kNone = View::npos;

View Trim(View v) {
  size_t b = 0, e = v.size();
  while (b < e && IsBlank(v[b])) ++b;
  while (e > b && IsBlank(v[e - 1])) --e;
  return v.substr(b, e - b);
}

// The first `max` characters, a surrogate pair never split.
std::u16string Cut(View v, size_t max) {
  if (v.size() > max) {
    size_t n = max;
    if (n > 0 && v[n - 1] >= 0xD800 && v[n - 1] <= 0xDBFF) --n;
    v = v.substr(0, n);
  }
  return std::u16string(v);
}

std::u16string Field(View v) { return Cut(Trim(v), kFieldMax); }

double Amount(const std::u16string& field) {
  std::u16string digits;
  digits.reserve(field.size());
  for (char16_t c : field) {
    if (c != u',') digits.push_back(c);
  }
  return ttof(digits.c_str());
}

SYSTEMTIME ReadDate(const std::u16string& field) {
  SYSTEMTIME st{};
  Str2Date(field.c_str(), &st, 0, 0, nullptr, nullptr);
  return st;
}

bool StartsWith(View v, View prefix) { return v.substr(0, prefix.size()) == prefix; }

// Finds `c` at or after `from`, reusing the last answer while it still lies
// ahead, so that a run of searches over one text costs one pass.
class NextHit {
 public:
  NextHit(View text, char16_t c) : text_(text), c_(c) {}
  size_t From(size_t from) {
    if (hit_ == kNone && searched_) return kNone;
    if (!searched_ || hit_ < from) {
      hit_ = text_.find(c_, from);
      searched_ = true;
    }
    return hit_;
  }

 private:
  View text_;
  char16_t c_;
  size_t hit_ = kNone;
  bool searched_ = false;
};

// Lines cut at CR, or, where the rest of the text has no CR, at LF; trimmed,
// empty ones passed over.
std::vector<View> Lines(View text) {
  std::vector<View> lines;
  NextHit cr(text, u'\r'), lf(text, u'\n');
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = cr.From(pos);
    if (end == kNone) end = lf.From(pos);
    if (end == kNone) end = text.size();
    const View line = Trim(text.substr(pos, end - pos));
    if (!line.empty()) lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// The next separator of a line at or after `from`: a TAB, or a blank when the
// rest of the line holds no TAB.
class Separators {
 public:
  explicit Separators(View line) : tab_(line, u'\t'), blank_(line, u' ') {}
  size_t From(size_t from) {
    const size_t t = tab_.From(from);
    return t != kNone ? t : blank_.From(from);
  }

 private:
  NextHit tab_, blank_;
};

struct Span {
  size_t begin, end;
};

// Fields of a line. `merge`: a field starts at the first non-blank after its
// separator, so that consecutive separators count once.
std::vector<Span> Fields(View line, bool merge) {
  std::vector<Span> fields;
  Separators seps(line);
  size_t pos = 0;
  for (;;) {
    if (merge) {
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      if (pos >= line.size()) break;
    }
    size_t end = seps.From(pos);
    if (end == kNone) end = line.size();
    fields.push_back({pos, end});
    if (end >= line.size()) break;
    pos = end + 1;
  }
  return fields;
}

struct Row {
  std::u16string card, bizNo, merchant, kind;
  SYSTEMTIME date{};
  double amount = 0;
};

void AppendHeader(CString& out, TCHAR sep) {
  if (sep == u',') {
    out += u"카드사,카드번호,승인일자,거래처사업자번호,가맹점명,유형,공급가액,세액,봉사료,합계,부가세공제여부,품목\n";
  } else if (sep == u';') {
    out += u"카드사;카드번호;승인일자;거래처사업자번호;가맹점명;유형;공급가액;세액;봉사료;합계;부가세공제여부;품목\n";
  } else {
    out += u"카드사\t카드번호\t승인일자\t거래처사업자번호\t가맹점명\t유형\t공급가액\t세액\t봉사료\t합계\t부가세공제여부\t품목\n";
  }
}

// Amounts come from pasted text: a figure beyond the int columns of the row
// saturates there instead of overflowing the conversion (NaN counts as 0).
int SaturatedInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT_MAX;
  if (v <= -2147483648.0) return INT_MIN;
  return static_cast<int>(v);
}

bool AppendRow(CString& out, TCHAR sep, const TCHAR* company, const Row& r) {
  if (r.bizNo.empty() || r.merchant.empty()) return false;
  int supply = SaturatedInt(r.amount / 1.1 + 0.5);
  int tax = SaturatedInt(r.amount - supply);
  const View m = r.merchant;
  if (m.find(u"병원") != kNone || m.find(u"의원") != kNone || m.find(u"약국") != kNone) {
    supply = SaturatedInt(r.amount);
    tax = 0;
  }
  const TCHAR* vat = tax > 0 ? u"공제" : u"불공제";
  const TCHAR* format = sep == u','   ? u"%s,%s,%d-%02d-%02d,%s,%s,%s,%d,%d,%d,%.2lf,%s\n"
                        : sep == u';' ? u"%s;%s;%d-%02d-%02d;%s;%s;%s;%d;%d;%d;%.2lf;%s\n"
                                      : u"%s\t%s\t%d-%02d-%02d\t%s\t%s\t%s\t%d\t%d\t%d\t%.2lf\t%s\n";
  out.AppendFormat(format, company, r.card.c_str(), int(r.date.wYear), int(r.date.wMonth), int(r.date.wDay),
                   r.bizNo.c_str(), r.merchant.c_str(), r.kind.c_str(), supply, tax, 0, r.amount, vat);
  return true;
}

// "card-number part;name;type text": parts trimmed, the type text being what
// follows the second ';'. The line (at most kAliasLineMax characters) is
// trimmed first, so that a line without ';' is the part, trimmed.
struct Alias {
  std::u16string part, name, kind;
};

Alias SplitAlias(View line) {
  const std::u16string text(Trim(line));
  TCHAR part[kAliasLineMax + 1], name[kAliasLineMax + 1], kind[kAliasLineMax + 1];
  StrSplitText3(text.c_str(), part, name, kind, u';', u';', 0);
  return {part, name, kind};
}

// Replaces the card number by the name of the first alias line whose
// card-number part occurs in it and gives that line's type text.
void ApplyAlias(View aliases, Row& row) {
  row.kind.clear();
  size_t pos = 0;
  while (pos < aliases.size()) {
    size_t end = aliases.find(u'\n', pos);
    if (end == kNone) end = aliases.size();
    const Alias a = SplitAlias(aliases.substr(pos, std::min(end - pos, kAliasLineMax)));
    pos = end + 1;
    if (a.part.empty() || View(row.card).find(a.part) == kNone) continue;
    row.card = Cut(a.name, kFieldMax);
    row.kind = Cut(a.kind, kFieldMax);
    return;
  }
}

// Lotte Card: one line per transaction.
int ParseLotte(const std::vector<View>& lines, CString& out, TCHAR sep, double& total) {
  int rows = 0;
  Row row;
  for (const View line : lines) {
    row.merchant.clear();
    const std::vector<Span> fields = Fields(line, true);
    for (size_t i = 0; i < fields.size(); ++i) {
      const View raw = line.substr(fields[i].begin, fields[i].end - fields[i].begin);
      if (i == 7) {
        std::u16string name = Field(line.substr(fields[i].begin));
        for (char16_t& c : name) {
          if (c == u'\t') c = u' ';
        }
        row.merchant = std::move(name);
        break;
      }
      std::u16string f = Field(raw);
      switch (i) {
        case 0:
          for (char16_t& c : f) {
            if (c == u'.' || c == u'/') c = u'-';
          }
          row.date = ReadDate(f);
          break;
        case 1: row.card = std::move(f); break;
        case 2:
        case 3:
          row.amount = Amount(f);
          total += row.amount;
          break;
        case 6: row.bizNo = std::move(f); break;
        default: break;  // 4: a count, 5: the instalment kind; not used
      }
    }
    if (AppendRow(out, sep, u"롯데카드", row)) ++rows;
  }
  return rows;
}

void ReadPeriod(View line, SYSTEMTIME* from, SYSTEMTIME* to) {
  const View rest = line.substr(4);  // behind "조회기간"
  const size_t end = rest.find(u"작성일");
  if (end == kNone) return;
  const View period = rest.substr(0, end);
  const size_t tilde = period.find(u'~');
  const View first = tilde == kNone ? period : period.substr(0, tilde);
  View second;
  if (tilde != kNone) {
    second = period.substr(tilde + 1);
    second = second.substr(0, second.find(u'~'));
  }
  if (from) *from = ReadDate(Field(first));
  if (to) *to = ReadDate(Field(second));
}

// Hana SK Card: an odd line opens a transaction, the even line after it
// carries the merchant and closes it.
int ParseHana(const std::vector<View>& lines, CString& out, TCHAR sep, double& total, View aliases,
              SYSTEMTIME* from, SYSTEMTIME* to) {
  int rows = 0;
  int counted = 0;
  Row row;
  for (const View line : lines) {
    if (StartsWith(line, u"조회기간")) {
      ReadPeriod(line, from, to);
      continue;
    }
    if (StartsWith(line, u"*") || StartsWith(line, u"승인합계금액") || StartsWith(line, u"승인일자") ||
        StartsWith(line, u"구분")) {
      continue;
    }
    ++counted;
    if (counted % 2 == 1) {
      row.card.clear();
      row.bizNo.clear();
      row.date = SYSTEMTIME{};
      row.amount = 0;
      const std::vector<Span> fields = Fields(line, false);
      for (size_t i = 0; i < fields.size() && i <= 4; ++i) {
        std::u16string f = Field(line.substr(fields[i].begin, fields[i].end - fields[i].begin));
        switch (i) {
          case 0: row.date = ReadDate(f); break;
          case 1: row.card = std::move(f); break;
          case 2: row.bizNo = std::move(f); break;
          case 4:
            row.amount = Amount(f);
            total += row.amount;
            break;
          default: break;
        }
      }
      ApplyAlias(aliases, row);
      continue;
    }
    row.merchant.clear();
    Separators seps(line);
    const size_t first = seps.From(0);
    if (first != kNone) row.merchant = Field(line.substr(first + 1));
    if (AppendRow(out, sep, u"하나SK카드", row)) ++rows;
  }
  return rows;
}

}  // namespace

int StrParseCardReceiptDataKOR(const TCHAR* text, CString* out, SYSTEMTIME* periodFrom, SYSTEMTIME* periodTo,
                               double* total, int type, const TCHAR* aliasList, TCHAR separator, BOOL header) {
  if (periodFrom) *periodFrom = SYSTEMTIME{};
  if (periodTo) *periodTo = SYSTEMTIME{};
  if (total) *total = 0;
  if (!text || !*text || !out) return 0;
  try {
    if (header) AppendHeader(*out, separator);
    const View statement(text, tcslen(text));
    const View aliases = aliasList ? View(aliasList, tcslen(aliasList)) : View();
    double sum = 0;
    int rows = 0;
    if (type == 1) {
      rows = ParseHana(Lines(statement), *out, separator, sum, aliases, periodFrom, periodTo);
    } else if (type == 2) {
      rows = ParseLotte(Lines(statement), *out, separator, sum);
    }
    if (total) *total = sum;
    return rows;
  } catch (...) {  // out of memory: what was appended stays
    return 0;
  }
}
