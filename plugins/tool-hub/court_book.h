#pragma once
// ---- cbook (court_book.cpp)
// The lawsuit workbook of the court-document view, without windows: the four
// text maps the workbook is read into (lawsuits, document keywords, plaintiff
// and defendant parties), the lines of the lawsuit list box, party rows and
// party texts, the keyword texts of the document categories, the new and
// complete rules and the save question.
//
// A lawsuit value as the workbook import makes it:
//   "<mark><title> : <plaintiff>; <defendant> @ <period> | <folder>"
// with the mark '*' for a completed lawsuit. A party text is
//   "name:number/address; name:number/address; ..."
#include <array>
#include <map>
#include <string>
#include <vector>

#include "shared_records.h"

namespace siltra::court {

using StrMap = std::map<TCHAR*, TCHAR*, cmp_str>;

inline constexpr char16_t kWorkbookName[] = u"law_doc_config.xlsx";
inline constexpr char16_t kLawsuitSheet[] = u"소송 목록";
inline constexpr char16_t kKeywordSheet[] = u"소송서류 분류 키워드";
inline constexpr TCHAR kCompletedMark = u'*';
inline constexpr int kFirstDataRow = 5;
inline constexpr int kPartyRowsShown = 20;   // party lists are padded to this
inline constexpr int kKeywordRowsShown = 8;  // the keyword list is padded to this
inline constexpr int kKeywordButtonWidth = 26;
inline constexpr char16_t kKeywordButton[] = u"상세";

// The document categories, in the order their keyword texts are handed to the
// classification.
inline constexpr std::array<const char16_t*, 12> kCategories = {
    u"준비서면",      u"참고자료",  u"서증",     u"서증.설명서", u"증인.당사자.신문", u"법원.증인.당사자.신문",
    u"신청서.탄원서", u"위임.해임", u"법원명령", u"법원통지",    u"법원판결",         u"기타"};

struct PartyRow {
  std::u16string name, number, address;
};

// A keyword-list row: its category (item 3) and keyword text (item 6).
struct KeywordRow {
  std::u16string category, text;
};

// The five texts of a lawsuit line.
struct LawsuitParts {
  std::u16string caseNo, title, plaintiff, defendant, period;
};

// A typed new lawsuit "case number / title : plaintiff; defendant".
struct NewLawsuit {
  bool ok = false;                             // false: no usable case number
  std::u16string caseNo;                       // trimmed
  std::u16string value;                        // what is stored under the case number
  std::u16string title, plaintiff, defendant;  // for the question and the line
};

// Owns the four maps and their heap texts.
class LawsuitBook {
 public:
  LawsuitBook() = default;
  ~LawsuitBook();
  LawsuitBook(const LawsuitBook&) = delete;
  LawsuitBook& operator=(const LawsuitBook&) = delete;

  StrMap lawsuits, keywords, plaintiffs, defendants;

  void Clear();
  // The list-box lines in key order, completed lawsuits and missing values
  // left out; `lastKey` (may be null) gets the key of the last line.
  std::vector<std::u16string> LawsuitLines(std::u16string* lastKey) const;
  bool HasLawsuit(const std::u16string& caseNo) const;
  // The stored lawsuit value (empty when missing).
  std::u16string LawsuitValue(const std::u16string& caseNo) const;
  // Inserts or replaces the lawsuit value.
  void PutLawsuit(const std::u16string& caseNo, const std::u16string& value);
  // Marks a listed lawsuit completed: '*' in front of its stored value, so the
  // period and folder stay. False when the case is not a key.
  bool Complete(const std::u16string& caseNo);
  // Save's party change of the shown case: each map takes its new text when
  // it differs exactly; a case of the lawsuit map that has no party entry yet
  // gets one. True when either map changed.
  bool UpdateParties(const std::u16string& caseNo, const std::u16string& plaintiffText,
                     const std::u16string& defendantText);
  // Save's keyword change: each of the twelve categories that is a key takes
  // its text (same order as kCategories) when it differs exactly. True when
  // any changed.
  bool UpdateKeywords(const std::vector<std::u16string>& texts);
  // Writes the workbook (the sheets whose flags are set); the export's result.
  int Write(const std::u16string& path, bool writeLawsuits, bool writeKeywords);
};

// A key/value pair as a list-box line: "key / value" cut before its last '|'.
std::u16string LawsuitLine(const std::u16string& key, const std::u16string& value);
// A list-box line split at '/', ':', ';' and '@' (pieces as they stand).
LawsuitParts SplitLawsuitLine(const std::u16string& line);
// The text before the first '/' of a line, trimmed ("" without one: the
// trimmed line).
std::u16string CaseNoOfLine(const std::u16string& line);
// The party rows stored under `caseNo` (keys compared without letter case):
// the value split at ';', pieces trimmed, empty ones skipped, each split at
// ':' and '/'.
std::vector<PartyRow> PartyRowsOf(const StrMap& map, const std::u16string& caseNo);
// Party rows as one party text: rows with an empty name skipped, items
// trimmed with no-break spaces made spaces, joined by "; ". Not cut.
std::u16string PartyText(const std::vector<PartyRow>& rows);
// The keyword text of one category: the non-empty trimmed texts of its rows
// joined by ';'.
std::u16string KeywordText(const std::vector<KeywordRow>& rows, const std::u16string& category);
// The twelve keyword texts in kCategories order.
std::vector<std::u16string> KeywordTexts(const std::vector<KeywordRow>& rows);
// Reads the text typed into the new-lawsuit box.
NewLawsuit ParseNewLawsuit(const std::u16string& text);
// The list-box line of a new lawsuit: "case / title : plaintiff; defendant".
std::u16string NewLawsuitLine(const NewLawsuit& n);
// The new-lawsuit questions: a case not yet known, and one that replaces.
std::u16string NewLawsuitQuestion(const NewLawsuit& n);
std::u16string ReplaceLawsuitQuestion(const NewLawsuit& n);
std::u16string CompleteQuestion(const std::u16string& caseNo);
// The save question for the two change flags.
std::u16string SaveQuestion(bool partyChanged, bool keywordChanged);

// Messages of the lawsuit commands.
inline constexpr char16_t kNewLawsuitTitle[] = u"새 소송 정보 추가";
inline constexpr char16_t kNewLawsuitPrompt[] =
    u"새롭게 추가할 소송 정보를 입력해주세요.\n입력 형식 \n - 소송번호 / 소송 제목 : 원고; 피고";
inline constexpr char16_t kNewLawsuitInitial[] = u"소송번호 / 소송 제목 : 원고; 피고";
inline constexpr int kNewLawsuitMaxChars = 100;
inline constexpr char16_t kMsgNoCaseNo[] = u"소송번호를 입력해 주세요.";
inline constexpr char16_t kMsgWriteFailed[] =
    u"엑셀에 정보를 저장하지 못했습니다. \n엑셀 파일이 열려 있는지 확인 부탁드립니다.";
inline constexpr char16_t kMsgNoLawsuit[] = u"소송 정보가 없습니다.";
inline constexpr char16_t kMsgNoMatchingLawsuit[] = u"일치하는 소송 정보가 없습니다.";

}  // namespace siltra::court
