// Relative and absolute paths. Every function works on copies of its inputs
// cut to 259 characters and writes at most 259 characters and the NUL, so the
// output may be an input buffer and never grows past MAX_PATH.
#include "rel_path.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"

namespace {

using Str = std::u16string;
using View = std::u16string_view;

constexpr size_t kMaxPath = MAX_PATH - 1;
constexpr size_t npos = Str::npos;

Str Take(const TCHAR* s) {
  Str t;
  if (!s) return t;
  for (size_t i = 0; s[i] && i < kMaxPath; ++i) t.push_back(s[i]);
  return t;
}

TCHAR* Put(TCHAR* out, View s) {
  const size_t n = s.size() < kMaxPath ? s.size() : kMaxPath;
  for (size_t i = 0; i < n; ++i) out[i] = s[i];
  out[n] = 0;
  return out;
}

bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

// A drive letter ("C:...") or a path of this system's tree ("/...").
bool IsAbsolute(View p) { return (p.size() >= 2 && p[1] == u':') || (!p.empty() && p[0] == u'/'); }

bool EqualNoCase(View a, View b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (totlower(a[i]) != totlower(b[i])) return false;
  return true;
}

// `rel` is the base or the beginning of it, compared over rel's own length.
bool IsBaseOrItsBeginning(View rel, View base) {
  return rel.size() <= base.size() && EqualNoCase(rel, base.substr(0, rel.size()));
}

void Slashes(Str& s) {
  for (char16_t& c : s)
    if (c == u'/') c = u'\\';
}

std::vector<Str> Pieces(View s) {
  std::vector<Str> pieces;
  size_t pos = 0;
  for (;;) {
    const size_t at = s.find(u'\\', pos);
    pieces.emplace_back(s.substr(pos, at == npos ? npos : at - pos));
    if (at == npos) return pieces;
    pos = at + 1;
  }
}

Str Resolve(const Str& joined) {
  Str out;
  View rest = joined;
  bool slashRoot = false;  // this system's root stays
  if (!rest.empty() && rest[0] == u'/') {
    slashRoot = true;
    rest.remove_prefix(1);
  }
  Str text(rest);
  Slashes(text);
  bool hadSeparator = false;  // the output has held a '\'
  bool first = true;
  for (const Str& piece : Pieces(text)) {
    if (piece == u".") {
      first = false;
      continue;
    }
    if (piece == u"..") {
      first = false;
      const size_t at = out.rfind(u'\\');
      if (at != npos) {
        out.resize(at);
      } else if (!hadSeparator || slashRoot) {
        out.clear();  // below this system's root every piece is a folder
      }
      if (out.find(u'\\') == npos) hadSeparator = true;  // nothing left to climb
      continue;
    }
    if (piece.empty()) {
      if (!first) out.push_back(u'\\');
    } else {
      if (!out.empty()) out.push_back(u'\\');
      out += piece;
    }
    if (out.find(u'\\') != npos) hadSeparator = true;
    first = false;
  }
  if (slashRoot) out.insert(out.begin(), u'/');
  return out;
}

Str Rel2AbsText(const TCHAR* relIn, const TCHAR* baseIn, const TCHAR* suffixIn) {
  const Str rel = Take(relIn);
  if (rel.empty()) return Str();
  const Str suffix = Take(suffixIn);
  if (!baseIn || IsAbsolute(rel)) return rel + suffix;
  Str base = Take(baseIn);
  if (IsBaseOrItsBeginning(rel, base)) return rel + suffix;
  if (!base.empty() && IsSep(base.back())) base.pop_back();
  const Str joined = base.empty() ? rel : base + u"\\" + rel;
  return Resolve(joined) + suffix;
}

bool StartsWithDotDot(View rel, char16_t sep) {
  return rel.size() >= 3 && rel[0] == u'.' && rel[1] == u'.' && rel[2] == sep;
}

// Returns false when the output is not to be written.
bool Rel2Abs2Text(const TCHAR* relIn, const TCHAR* baseIn, TCHAR sep, BOOL join, Str* out) {
  const Str rel = Take(relIn);
  const Str baseGiven = Take(baseIn);
  if (rel.size() >= 2 && (IsAbsolute(rel) || IsBaseOrItsBeginning(rel, baseGiven))) {
    *out = rel;
    return true;
  }
  Str base = baseGiven;
  Slashes(base);
  if (!base.empty() && base.back() == u'\\') base.pop_back();
  Str root;
  bool rooted = false;
  View below = base;
  const size_t drive = base.find(u":\\");
  if (drive != npos) {
    root = base.substr(0, drive + 1);
    below = View(base).substr(drive + 2);
    rooted = true;
  } else if (!base.empty() && base[0] == u'\\') {
    below = View(base).substr(1);
    rooted = true;
  } else if (base.size() == 2 && base[1] == u':') {
    root = base;
    below = View();
    rooted = true;
  }
  std::vector<Str> folders;
  if (!below.empty()) folders = Pieces(below);

  // Which step form the path uses: "..\" unless it holds none.
  const char16_t stepSep = rel.find(u"..\\") != npos ? u'\\' : u'/';
  View restRel = rel;
  size_t steps = 0;
  while (StartsWithDotDot(restRel, stepSep)) {
    restRel.remove_prefix(3);
    ++steps;
  }
  if (steps > folders.size()) {
    if (!join) return false;
    Str joined = baseGiven;
    if (joined.empty() || !IsSep(joined.back())) joined.push_back(sep);
    *out = joined + rel;
    return true;
  }
  folders.resize(folders.size() - steps);
  Str text = root;
  for (const Str& f : folders) {
    if (!text.empty() || rooted) text.push_back(u'\\');
    text += f;
  }
  if (!text.empty() || rooted) text.push_back(sep);
  text += restRel;
  if (sep != u'\\')
    for (char16_t& c : text)
      if (c == u'\\') c = sep;
  *out = text;
  return true;
}

char DriveLetter(View p) { return p.size() >= 2 && p[1] == u':' ? static_cast<char>(totlower(p[0])) : 0; }

// The Abs2Rel result; `relative`/`steps` are set only when the rule writes them.
Str Abs2RelText(const TCHAR* pathIn, const TCHAR* baseIn, BYTE* relative, BYTE* steps) {
  const Str path = Take(pathIn);
  if (path.empty()) return Str();
  if (!baseIn) return path;
  Str base = Take(baseIn);
  if (IsAbsolute(path) && EqualNoCase(path, base)) {
    if (relative) *relative = 0;
    return path;
  }
  if (path.size() >= base.size() && EqualNoCase(View(path).substr(0, base.size()), base) &&
      (base.empty() || path.size() == base.size() || IsSep(base.back()) || IsSep(path[base.size()]))) {
    View rest = View(path).substr(base.size());
    if (!rest.empty() && IsSep(rest[0])) rest.remove_prefix(1);
    return Str(rest);
  }
  const char driveP = DriveLetter(path), driveB = DriveLetter(base);
  if (driveP && driveB && driveP != driveB) {
    if (relative) *relative = 0;
    if (steps) *steps = 0;
    return path;
  }
  if (relative) *relative = 1;
  if (steps) *steps = 0;
  Str p = path;
  Slashes(p);
  Slashes(base);
  if (!base.empty() && base.back() == u'\\') base.pop_back();
  const std::vector<Str> bp = Pieces(base), pp = Pieces(p);
  size_t common = 0;
  while (common < bp.size() && common < pp.size() && EqualNoCase(bp[common], pp[common])) ++common;
  Str out;
  const size_t up = bp.size() - common;
  for (size_t i = 0; i < up && out.size() < kMaxPath; ++i) out += u"..\\";
  if (steps) *steps = static_cast<BYTE>(up > 255 ? 255 : up);
  for (size_t i = common; i < pp.size(); ++i) {
    if (i > common) out.push_back(u'\\');
    out += pp[i];
  }
  return out;
}

// ---- 8-bit forms

Str FromAnsi(const char* s) {
  if (!s) return Str();
  // A generous prefix: 259 bytes hold at most 259 characters.
  size_t n = 0;
  while (s[n] && n < kMaxPath) ++n;
  return platform::AnsiToWide(std::string_view(s, n));
}

// Writes an ANSI text cut at 259 bytes without splitting a double-byte character.
char* PutAnsi(char* out, View text) {
  const std::string a = platform::WideToAnsi(text);
  size_t n = 0;
  const bool* lead = AnsiLeadByteTable();
  while (n < a.size()) {
    const size_t step = (lead && lead[static_cast<unsigned char>(a[n])] && n + 1 < a.size()) ? 2 : 1;
    if (n + step > kMaxPath) break;
    n += step;
  }
  for (size_t i = 0; i < n; ++i) out[i] = a[i];
  out[n] = 0;
  return out;
}

}  // namespace

TCHAR* Rel2Abs(const TCHAR* rel, TCHAR* out, const TCHAR* base, BOOL /*folder*/, const TCHAR* suffix) {
  if (!out) return nullptr;
  return Put(out, Rel2AbsText(rel, base, suffix));
}

TCHAR* Rel2AbsFolder(const TCHAR* rel, TCHAR* out, const TCHAR* base) { return Rel2Abs(rel, out, base, TRUE, nullptr); }

TCHAR* Rel2Abs2(const TCHAR* rel, TCHAR* out, const TCHAR* base, TCHAR sep, BOOL join) {
  if (!out) return nullptr;
  if (!sep) sep = u'\\';
  Str text;
  if (Rel2Abs2Text(rel, base, sep, join, &text)) Put(out, text);
  return out;
}

char* Rel2AbsA(const char* rel, char* out, const char* base, BOOL folder, const char* suffix) {
  if (!out) return nullptr;
  const Str r = FromAnsi(rel);
  if (r.empty()) {
    out[0] = 0;
    return out;
  }
  const Str s = FromAnsi(suffix);
  if (!base || IsAbsolute(r)) return PutAnsi(out, r + s);
  Str b = FromAnsi(base);
  if (IsBaseOrItsBeginning(r, b)) return PutAnsi(out, r + s);
  if (!b.empty() && b.back() == u'\\') b.pop_back();
  Str text;
  for (const Str& piece : Pieces(b + u"\\" + r)) {
    if (piece.empty()) continue;
    if (!text.empty()) text.push_back(u'\\');
    text += piece;
  }
  if (folder && (text.empty() || !IsSep(text.back()))) text.push_back(u'\\');
  return PutAnsi(out, text + s);
}

TCHAR* Abs2Rel(const TCHAR* path, TCHAR* out, const TCHAR* base, BYTE* relative, BYTE* steps) {
  if (!out) return nullptr;
  return Put(out, Abs2RelText(path, base, relative, steps));
}

char* Abs2RelA(const char* path, char* out, const char* base, BYTE* relative, BYTE* steps) {
  if (!out) return nullptr;
  const Str p = FromAnsi(path);
  const Str b = FromAnsi(base);
  return PutAnsi(out, Abs2RelText(p.c_str(), base ? b.c_str() : nullptr, relative, steps));
}

std::u16string Rel2Abs(const std::u16string& rel, const std::u16string& base) {
  TCHAR out[MAX_PATH];
  return Rel2Abs(rel.c_str(), out, base.c_str(), FALSE, nullptr);
}

std::u16string Rel2AbsFolder(const std::u16string& rel, const std::u16string& base) {
  TCHAR out[MAX_PATH];
  return Rel2AbsFolder(rel.c_str(), out, base.c_str());
}

std::u16string Abs2Rel(const std::u16string& path, const std::u16string& base) {
  TCHAR out[MAX_PATH];
  return Abs2Rel(path.c_str(), out, base.c_str(), nullptr, nullptr);
}

std::u16string GetCleanPath(const std::u16string& path) {
  auto replaceAll = [](const Str& s, View what) {
    Str r;
    size_t pos = 0;
    for (;;) {
      const size_t at = s.find(what, pos);
      if (at == npos) break;
      r.append(s, pos, at - pos);
      r.push_back(u'\\');
      pos = at + what.size();
    }
    r.append(s, pos, npos);
    return r;
  };
  return replaceAll(replaceAll(path, u"\\\\"), u"\\.\\");
}
