// The SQL script splitter: the dump is read once into memory and walked as
// bytes (the keywords, blanks and white space are ASCII, which never occurs
// inside a UTF-8 character; in a double-byte ANSI code page a match must start
// on a character boundary). Each piece is decoded and written in slices, so no
// decoded copy of the whole script is ever held.
#include "sql_script_split.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/fs/files.h"
#include "platform/fs/stdio.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"

namespace {

constexpr char kUpperKeyword[] = "INSERT INTO ";
constexpr char kLowerKeyword[] = "insert into ";
constexpr size_t kKeywordLength = sizeof kUpperKeyword - 1;
constexpr size_t kSliceBytes = 1u << 20;

bool IsWhiteSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The characters of a double-byte ANSI code page as its decoder reads them: a
// lead byte with a byte that completes a character is one character, any
// other lead byte (one before an invalid trail or at the end) one replaced
// byte. Pairs are tried through the decoder once each.
class AnsiSteps {
 public:
  AnsiSteps() : leads_(AnsiLeadByteTable()) {
    if (leads_) known_.assign(1u << 16, 0);
  }
  bool DoubleByte() const { return leads_ != nullptr; }
  size_t Step(const char* text, size_t pos, size_t end) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    if (!leads_ || !leads_[lead] || pos + 1 >= end) return 1;
    const unsigned char trail = static_cast<unsigned char>(text[pos + 1]);
    uint8_t& k = known_[(lead << 8) | trail];
    if (k == 0) {
      WCHAR out[2] = {};
      const int n = MultiByteToWideChar(CP_ACP, 0, text + pos, 2, out, 2);
      k = n == 1 && out[0] != 0xFFFD ? 2 : 1;
    }
    return k;
  }

 private:
  const bool* leads_;
  std::vector<uint8_t> known_;
};

// Walks character boundaries forward only; every position is a boundary in
// UTF-8 text and in single-byte code pages.
class BoundaryWalker {
 public:
  BoundaryWalker(const char* text, size_t length, AnsiSteps* steps) : text_(text), length_(length), steps_(steps) {}
  bool IsBoundary(size_t at) {
    if (!steps_ || !steps_->DoubleByte()) return true;
    while (pos_ < at && pos_ < length_) pos_ += steps_->Step(text_, pos_, length_);
    return pos_ == at;
  }

 private:
  const char* text_;
  size_t length_;
  AnsiSteps* steps_;
  size_t pos_ = 0;
};

// The next match of `keyword` at or after `from` starting on a boundary, or npos.
size_t FindKeyword(const char* text, size_t length, size_t from, const char* keyword, BoundaryWalker& walker) {
  while (from + kKeywordLength <= length) {
    const void* hit = memmem(text + from, length - from, keyword, kKeywordLength);
    if (!hit) return std::string::npos;
    const size_t at = static_cast<const char*>(hit) - text;
    if (walker.IsBoundary(at)) return at;
    from = at + 1;
  }
  return std::string::npos;
}

std::u16string Decode(const char* bytes, size_t n, bool utf8) {
  const std::string_view view(bytes, n);
  return utf8 ? platform::Utf8ToWide(view) : platform::AnsiToWide(view);
}

// The table name as it goes into a file name: quotes and blanks (and the path
// separators, which would steer the file elsewhere) made "_", cut to the most
// units a name may hold without splitting a surrogate pair.
std::u16string TableName(const char* bytes, size_t n, bool utf8) {
  std::u16string name = Decode(bytes, n, utf8);
  for (char16_t& c : name) {
    if (c == u'"' || c == u'\'' || c == u' ' || c == u'\t' || c == u'/' || c == u'\\' || c == 0) c = u'_';
  }
  if (name.size() > SQL_SPLIT_MAX_TABLE_NAME) {
    size_t keep = SQL_SPLIT_MAX_TABLE_NAME;
    if (name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) --keep;
    name.resize(keep);
  }
  return name;
}

bool SameTable(const std::u16string& a, const std::u16string& b) {
  return QString::fromUtf16(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

// The end of the next slice of [begin, end) that splits no character.
size_t SliceEnd(const char* text, size_t begin, size_t end, bool utf8, AnsiSteps* steps) {
  if (end - begin <= kSliceBytes) return end;
  size_t cut = begin + kSliceBytes;
  if (utf8) {
    // Back up over at most three continuation bytes to the lead byte of the
    // character that would be cut, and cut before it.
    size_t back = cut;
    int steps = 0;
    while (back > begin && steps < 3 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) {
      --back;
      ++steps;
    }
    if (steps > 0 && back > begin && static_cast<unsigned char>(text[back]) >= 0xC0) cut = back;
    return cut;
  }
  if (!steps || !steps->DoubleByte()) return cut;
  size_t pos = begin;
  while (pos < cut) {
    const size_t step = steps->Step(text, pos, end);
    if (pos + step > cut) break;
    pos += step;
  }
  return pos > begin ? pos : cut;
}

// Calls `sink` with each decoded slice of [begin, end).
template <class Sink>
bool ForEachSlice(const char* text, size_t begin, size_t end, bool utf8, Sink&& sink) {
  std::unique_ptr<AnsiSteps> steps;
  if (!utf8 && end - begin > kSliceBytes) steps = std::make_unique<AnsiSteps>();
  while (begin < end) {
    const size_t stop = SliceEnd(text, begin, end, utf8, steps.get());
    if (!sink(Decode(text + begin, stop - begin, utf8))) return false;
    begin = stop;
  }
  return true;
}

std::u16string FormatNumber(long long n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Writes one piece; false (and no file left) when it cannot be made or written.
bool WritePiece(const std::u16string& target, const char* text, const SqlScriptPiece& piece, bool utf8) {
  FILE* out = tfopen(target.c_str(), u"wb");
  if (!out) return false;
  bool good = std::fwrite("\xEF\xBB\xBF", 1, 3, out) == 3;
  if (good) {
    good = ForEachSlice(text, piece.begin, piece.end, utf8, [&](const std::u16string& slice) {
      const std::string bytes = platform::WideToUtf8(slice);
      return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    });
  }
  good = std::fclose(out) == 0 && good;
  if (!good) DeleteFileW(target.c_str());
  return good;
}

}  // namespace

std::vector<SqlScriptPiece> FindSqlScriptPieces(const char* text, size_t length, bool utf8) {
  std::vector<SqlScriptPiece> pieces;
  if (!text || length == 0) return pieces;
  std::unique_ptr<AnsiSteps> steps;
  if (!utf8) steps = std::make_unique<AnsiSteps>();
  BoundaryWalker upperWalker(text, length, steps.get());
  BoundaryWalker lowerWalker(text, length, steps.get());
  bool upperLeft = true;  // once no upper-case keyword is further on, none is found later either
  SqlScriptPiece current;
  bool open = false;
  size_t from = 0;
  while (from < length) {
    size_t at = std::string::npos;
    if (upperLeft) {
      at = FindKeyword(text, length, from, kUpperKeyword, upperWalker);
      upperLeft = at != std::string::npos;
    }
    if (at == std::string::npos) at = FindKeyword(text, length, from, kLowerKeyword, lowerWalker);
    if (at == std::string::npos) break;
    from = at + kKeywordLength;
    size_t nameBegin = from;
    while (nameBegin < length && (text[nameBegin] == ' ' || text[nameBegin] == '\t')) ++nameBegin;
    size_t nameEnd = nameBegin;
    while (nameEnd < length && !IsWhiteSpace(static_cast<unsigned char>(text[nameEnd]))) ++nameEnd;
    if (nameEnd >= length) continue;  // no white space after the name: passed over
    std::u16string name = TableName(text + nameBegin, nameEnd - nameBegin, utf8);
    if (!open) {
      current.table = std::move(name);
      current.number = 1;
      current.begin = 0;
      open = true;
    } else if (!SameTable(current.table, name)) {
      current.end = at;
      pieces.push_back(current);
      current.table = std::move(name);
      current.number += 1;
      current.begin = at;
    }
  }
  if (open) {
    current.end = length;
    pieces.push_back(std::move(current));
  }
  return pieces;
}

size_t SqlScriptPieceLength(const char* text, size_t begin, size_t end, bool utf8) {
  size_t units = 0;
  ForEachSlice(text, begin, end, utf8, [&](const std::u16string& slice) {
    units += slice.size();
    return true;
  });
  return units;
}

int SplitSqlScriptFile(const TCHAR* path, int utf8) {
  if (!path || !path[0]) return 0;
  char* data = nullptr;
  BYTE mark = 0;
  const int read = GfxLoadFileData(path, &data, &mark);
  if (read <= 0 || !data) {
    std::free(data);
    return 0;
  }
  const char* text = mark ? data + 3 : data;
  const size_t length = static_cast<size_t>(read) - (mark ? 3 : 0);
  const bool asUtf8 = mark || utf8 != 0;

  // "<folder><base>_<table>_<mark>_<number>_<length>.<ext>", the folder with its separator.
  const std::u16string full(path);
  const size_t slash = full.find_last_of(u"/\\");
  const std::u16string folder = slash == std::u16string::npos ? std::u16string() : full.substr(0, slash + 1);
  const std::u16string file = full.substr(folder.size());
  const size_t dot = file.rfind(u'.');
  const std::u16string base = dot == std::u16string::npos ? file : file.substr(0, dot);
  const std::u16string ext = dot == std::u16string::npos ? std::u16string() : file.substr(dot + 1);

  int written = 0;
  for (const SqlScriptPiece& piece : FindSqlScriptPieces(text, length, asUtf8)) {
    const size_t units = SqlScriptPieceLength(text, piece.begin, piece.end, asUtf8);
    const std::u16string target = folder + base + u"_" + piece.table + u"_" + (mark ? u"1" : u"0") + u"_" +
                                  FormatNumber(piece.number) + u"_" + FormatNumber(static_cast<long long>(units)) +
                                  u"." + ext;
    if (WritePiece(target, text, piece, asUtf8)) ++written;
  }
  std::free(data);
  return written;
}

// ---- the editor's commands

namespace {

using D = CPng9EditorDlg;

const D::CommandRoute kSqlSplitRoutes[] = {
    {1086, &D::OnSplitSQLFileUtf8},
    {1087, &D::OnSplitSQLFileAnsi},
};

}  // namespace

void CPng9EditorDlg::OnSplitSQLFileUtf8() {
  (void)kSqlSplitRoutes;
  SplitSQLFileWithDlg(1);
}

void CPng9EditorDlg::OnSplitSQLFileAnsi() { SplitSQLFileWithDlg(0); }

int CPng9EditorDlg::SplitSQLFileWithDlg(int utf8) {
  CFileDialog dlg(TRUE, nullptr, u".sql", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  u"SQL files (*.sql)|*.sql|All Files (*.*)|*.*||", this);
  if (dlg.DoModal() != IDOK) return 0;
  const std::u16string path = dlg.GetPathName();
  CString question;
  question.Format(u"선택한 SQL 파일을 테이블 별 파일로 분리할까요?\n\n파일 : %s\n"
                  u"-----[MySQL은 미리 아래 텍스트 변경 권장]-----\n"
                  u"1. \\\\n-->\\n (확장으로 변경)\n2. \\\\r-->\\r (확장으로 변경)\n3. \\\\t-->\\t (확장으로 변경)\n"
                  u"4. \\\" -> \"  (이중 따옴표 변경)\n5. \\' -> '' (단일 따옴표 1개를 2개로)\n"
                  u"6. '0000-00-00' -> NULL\n7. '0000-00-00 00:00:00' -> NULL\n8. ` -> 공백\n"
                  u"9. UNLOCK TABLES -> -- UNLOCK TABLES\n10. LOCK TABLES -> -- LOCK TABLES\n\n"
                  u"------------------------------------------------\n\n\nSQL파일을 분리할까요?",
                  path.c_str());
  if (::MessageBox(m_hWnd, question.GetString(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  SplitSQLFile(path.c_str(), utf8);
  return 0;
}

int CPng9EditorDlg::SplitSQLFile(const TCHAR* path, int utf8) {
  SplitSqlScriptFile(path, utf8);
  return 0;
}
