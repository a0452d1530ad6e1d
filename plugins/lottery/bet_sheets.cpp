// The games text read into bet sheets.
#include "bet_sheets.h"

#include <algorithm>

namespace murvane {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; }

// Returns s.size() when only blanks remain. ReadNumbers tests for that value, and ParseGameList
// passes it to substr, which accepts an index equal to the length and gives an empty string.
size_t SkipBlanks(const std::u16string& s, size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// The decimal value at the start of `s` after blanks, as atoi reads it (an
// optional sign, then digits); -1 when it does not fit a byte.
int ByteValue(const std::u16string& s) {
  size_t i = SkipBlanks(s, 0);
  bool negative = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
  int v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    v = v * 10 + (s[i] - u'0');
    // Leaving at the first value past 255 also keeps v from overflowing on a long run of digits:
    // "300" goes 3, 30, 300 and gives -1.
    if (v > 255) return -1;
  }
  // A negative value does not fit a byte, so "-5" gives -1, while "-0" is still 0. Text without
  // leading digits gives 0 too.
  return negative && v ? -1 : v;
}

BYTE StoredByte(const std::u16string& s) {
  const int v = ByteValue(s);
  return static_cast<BYTE>(v < 0 ? 0 : v);
}

// Year, month, day and an optional time, read as the numbers of the text in
// order (any non-digits separate them); false when there is no valid day.
bool ReadDate(const std::u16string& text, SYSTEMTIME* date) {
  int parts[6] = {};
  int n = 0;
  for (size_t i = 0; i < text.size() && n < 6;) {
    if (text[i] < u'0' || text[i] > u'9') {
      ++i;
      continue;
    }
    int v = 0;
    // The cap keeps v from overflowing on a long digit run and still leaves it above the 9999 year
    // limit, so such a date is refused.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) v = std::min(v * 10 + (text[i] - u'0'), 100000);
    parts[n++] = v;
  }
  // Three numbers are enough. Time parts that were not given keep their 0, so a plain date means
  // midnight.
  if (n < 3) return false;
  // Years below 100 count from 2000: "24-1-5" becomes 5 January 2024.
  int year = parts[0] < 100 ? parts[0] + 2000 : parts[0];
  if (year > 9999 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31 || parts[3] > 23 ||
      parts[4] > 59 || parts[5] > 59)
    return false;
  *date = SYSTEMTIME{};
  date->wYear = static_cast<WORD>(year);
  date->wMonth = static_cast<WORD>(parts[1]);
  date->wDay = static_cast<WORD>(parts[2]);
  date->wHour = static_cast<WORD>(parts[3]);
  date->wMinute = static_cast<WORD>(parts[4]);
  date->wSecond = static_cast<WORD>(parts[5]);
  return true;
}

// Folds ASCII letters only; other characters, Korean ones included, must match exactly.
bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
  }
  return true;
}

// Reads the numbers part of one line into `game`; the count of tokens read.
int ReadNumbers(const std::u16string& part, const LottoParseKind& kind, LottoGame& game) {
  // The clamp keeps the index into game.nums inside the array, whatever count the kind carries.
  const int perGame = std::clamp(kind.numsPerGame, 0, kLottoGameMaxNums);
  game.numCnt = static_cast<BYTE>(perGame);
  int tokens = 0;
  size_t pos = 0;
  while (pos < part.size() && tokens < perGame) {
    size_t end = part.find(u',', pos);
    if (end == std::u16string::npos) end = part.size();
    std::u16string token = part.substr(pos, end - pos);
    pos = end + 1;
    size_t i = SkipBlanks(token, 0);
    // The token count does not move here, so "1,,2" puts 2 into nums[1], not nums[2].
    if (i == token.size()) continue;  // an empty piece is no token
    bool marked = false;
    if (token[i] == u'[') {
      ++i;
    } else if (token[i] == u'(') {
      marked = true;
      ++i;
    }
    token.erase(0, i);
    std::u16string special;
    const size_t paren = token.find(u'(');
    if (paren != std::u16string::npos) {
      special = token.substr(paren + 1);
      token.erase(paren);
    }
    const size_t digits = token.find_first_not_of(u'[');
    const std::u16string number = digits == std::u16string::npos ? std::u16string() : token.substr(digits);
    if (marked) {
      game.special = StoredByte(number);
      if (kind.bonusCnt > 0) game.bSpecial = 1;
    } else {
      game.nums[tokens] = StoredByte(number);
    }
    if (paren != std::u16string::npos) {
      // For "5(12)" the token was cut to "5" and special is "12)", whose digits stop at the
      // bracket. The ball is stored even when the kind has none; only the flag depends on
      // bonusCnt.
      game.special = StoredByte(special);
      if (kind.bonusCnt > 0) game.bSpecial = 1;
    }
    // A token marked with "(" uses up a position as well: its nums entry stays 0 and it counts
    // towards perGame.
    ++tokens;
  }
  return tokens;
}

}  // namespace

int ParseGameList(const std::u16string& games, const LottoParseKind& kind, LottoBetSheetMap& sheets,
                  int* gameCnt) {
  FreeBetSheets(sheets);
  int total = 0;
  LottoBetSheet* current = nullptr;
  SYSTEMTIME lastDate{};
  size_t start = 0;
  while (start < games.size()) {
    size_t end = games.find(u'\n', start);
    if (end == std::u16string::npos) end = games.size();
    std::u16string line = games.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == u'\r') line.pop_back();

    // The header ends at the first '=', or at the first ':' when there is no '='.
    std::u16string header, rest = line;
    size_t cut = line.find(u'=');
    if (cut == std::u16string::npos) cut = line.find(u':');
    if (cut != std::u16string::npos) {
      header = line.substr(0, cut);
      rest = line.substr(SkipBlanks(line, cut + 1));
    }
    const size_t slash = rest.find(u'/');
    if (slash != std::u16string::npos) {
      const std::u16string datePart = rest.substr(slash + 1);
      SYSTEMTIME date;
      // Runs before the line can be dropped for having no numbers, so a line holding just
      // "/2024-01-05" sets the date for sheets started later. An unreadable date leaves the
      // previous one in force.
      if (!datePart.empty() && ReadDate(datePart, &date)) lastDate = date;
      rest.erase(slash);
    }

    LottoGame game;
    if (ReadNumbers(rest, kind, game) == 0) continue;

    std::u16string texts[3];
    size_t from = 0;
    for (int k = 0; k < 3; ++k) {
      // The third text takes whatever is left, slashes included: "a/b/c/d" gives "a", "b" and
      // "c/d".
      const size_t sep = k < 2 ? header.find(u'/', from) : std::u16string::npos;
      if (sep == std::u16string::npos) {
        texts[k] = header.substr(from);
        break;
      }
      texts[k] = header.substr(from, sep - from);
      from = sep + 1;
    }

    // A sheet goes on until it is full or a non-empty header text differs from its own. Empty
    // texts never force a new sheet, so a line without a header joins the current one.
    bool fresh = !current || current->gameCnt >= kLottoSheetMaxGames;
    for (int k = 0; k < 3 && !fresh; ++k)
      if (!texts[k].empty() && !EqualNoCase(texts[k], current->header[k])) fresh = true;
    if (fresh) {
      auto sheet = std::make_unique<LottoBetSheet>();
      sheet->nth = static_cast<int>(sheets.size()) + 1;
      for (int k = 0; k < 3; ++k) sheet->header[k] = texts[k];
      sheet->date = lastDate;
      // The map owns the sheet. Moving the unique_ptr into it does not move the object, so this
      // pointer stays valid for the following lines.
      current = sheet.get();
      sheets.emplace(sheet->nth, std::move(sheet));
    }
    current->games.push_back(game);
    ++current->gameCnt;
    ++total;
  }
  if (gameCnt) *gameCnt = total;
  return static_cast<int>(sheets.size());
}

void FreeBetSheets(LottoBetSheetMap& sheets) { sheets.clear(); }

}  // namespace murvane
