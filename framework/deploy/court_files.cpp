// Court e-filing names, the party/court folder sorter, the evidence statement
// workbook and the search-word renamer.
#include "court_files.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "codegen_excel.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "zip_archive.h"

namespace {

using std::u16string;
using std::u16string_view;
namespace wb = platform::workbook;

constexpr char16_t kPartyA = u'갑';
constexpr char16_t kPartyB = u'을';

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

// Copies `text` into `out` (when given); the caller sized `out` by the widths.
void Put(TCHAR* out, u16string_view text) {
  if (!out) return;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
}

u16string_view NameOf(u16string_view path) {
  size_t i = path.size();
  while (i > 0 && !IsSep(path[i - 1])) --i;
  return path.substr(i);
}

u16string FolderOf(u16string_view path) {
  size_t i = path.size();
  while (i > 0 && !IsSep(path[i - 1])) --i;
  return u16string(path.substr(0, i));
}

u16string WithSep(u16string folder) {
  if (!folder.empty() && !IsSep(folder.back())) folder += u'\\';
  return folder;
}

// The text after the name's last '.' (empty without one).
u16string ExtOf(u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return dot == u16string_view::npos ? u16string() : u16string(name.substr(dot + 1));
}

u16string TitleOf(u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return u16string(dot == u16string_view::npos ? name : name.substr(0, dot));
}

bool Exists(const u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const u16string& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

TCHAR* Dup(u16string_view text) {
  auto* p = static_cast<TCHAR*>(malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!p) return nullptr;
  std::copy(text.begin(), text.end(), p);
  p[text.size()] = 0;
  return p;
}

// "<stem><ext>" when free, else "<stem> (n)<ext>" with the first free n from
// 1; empty when nothing fits the path width.
u16string FreeName(const u16string& stem, const u16string& dotExt) {
  u16string candidate = stem + dotExt;
  for (int n = 1; Exists(candidate); ++n) {
    if (n > 9999) return u16string();
    candidate = stem + u" (" + platform::Utf8ToWide(std::to_string(n)) + u")" + dotExt;
  }
  return candidate.size() > COURT_NEW_PATH_MAX ? u16string() : candidate;
}

u16string TimeStamp() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char buf[32];
  snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  return platform::Utf8ToWide(buf);
}

u16string Numbering(int numberMode, int number, bool front) {
  char buf[32];
  if (numberMode == 1 && front) {
    snprintf(buf, sizeof buf, "%03d_", number);
  } else if (numberMode == 2 && !front) {
    snprintf(buf, sizeof buf, "_%03d", number);
  } else {
    return u16string();
  }
  return platform::Utf8ToWide(buf);
}

// A short date has a two-digit year and gets the century in front; a date
// that already carries its four-digit year (8 digits as 20230501, or four
// digits and a separator as 2023.5.1) keeps its form.
u16string DateWithCentury(u16string_view date) {
  if (date.size() > 8) return u16string(date);
  size_t digits = 0;
  while (digits < date.size() && IsDigit(date[digits])) ++digits;
  const bool fullYear = (digits == 8) || (digits == 4 && date.size() > 4);
  return fullYear ? u16string(date) : u"20" + u16string(date);
}

// The parts of one name by the e-filing grammar.
struct NameParts {
  u16string casePart, tail, kind, date, title, partyNumber;
  char16_t party = 0;
};

void ParseName(u16string_view name, NameParts* p) {
  u16string_view rest = name;
  const size_t open = name.find(u'(');
  if (open != u16string_view::npos) {
    u16string_view head = name.substr(0, open);
    const size_t us = head.rfind(u'_');
    if (us != u16string_view::npos) head = head.substr(0, us);
    p->casePart = u16string(head.substr(0, COURT_CASE_PART_MAX));
    const size_t close = name.find(u')', open + 1);
    if (close != u16string_view::npos) {
      const size_t len = close - open - 1;
      if (len >= 1 && len <= 19) {
        const u16string_view date = name.substr(open + 1, len);
        p->date = DateWithCentury(date);
        rest = name.substr(close + 1);
      }
    }
  }
  const size_t dot = rest.find(u'.');
  p->kind = u16string(rest.substr(0, dot == u16string_view::npos ? rest.size() : dot));
  if (p->kind.size() > COURT_TAIL_MAX) p->kind.resize(COURT_TAIL_MAX);
  u16string_view tail = dot == u16string_view::npos ? rest : rest.substr(dot + 1);
  tail = tail.substr(0, COURT_TAIL_MAX);
  p->tail = u16string(tail);
  if (tail.size() >= 2 && (tail[0] == kPartyA || tail[0] == kPartyB) && IsDigit(tail[1])) {
    p->party = tail[0];
    const size_t us = tail.find(u'_', 1);
    p->partyNumber = u16string(tail.substr(1, us == u16string_view::npos ? u16string_view::npos : us - 1));
  }
  const size_t lastUs = tail.rfind(u'_');
  u16string_view title = lastUs == u16string_view::npos ? tail : tail.substr(lastUs + 1);
  const size_t lastDot = title.rfind(u'.');
  if (lastDot != u16string_view::npos) title = title.substr(0, lastDot);
  p->title = u16string(title);
}

// A ';'-separated list of "number:text" items: the texts, each up to its
// first '*', without surrounding blanks; empty ones are dropped.
std::vector<u16string> ReadKeywords(const TCHAR* list) {
  std::vector<u16string> words;
  if (!list) return words;
  u16string_view all(list);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(u';', start);
    if (end == u16string_view::npos) end = all.size();
    u16string_view item = all.substr(start, end - start);
    const size_t colon = item.find(u':');
    if (colon != u16string_view::npos) {
      const u16string_view number = item.substr(0, colon);
      if (std::all_of(number.begin(), number.end(), [](char16_t c) { return IsDigit(c) || c == u' '; }))
        item = item.substr(colon + 1);
    }
    const size_t star = item.find(u'*');
    if (star != u16string_view::npos) item = item.substr(0, star);
    while (!item.empty() && (item.front() == u' ' || item.front() == u'\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == u' ' || item.back() == u'\t')) item.remove_suffix(1);
    if (!item.empty()) words.emplace_back(item);
    start = end + 1;
  }
  return words;
}

bool Matches(const u16string& text, const std::vector<u16string>& words) {
  for (const u16string& w : words)
    if (text.find(w) != u16string::npos) return true;
  return false;
}

void SortList(std::vector<TCHAR*>* list, int sortOrder) {
  if (sortOrder != 1 && sortOrder != -1) return;
  std::stable_sort(list->begin(), list->end(), [sortOrder](const TCHAR* a, const TCHAR* b) {
    const int c = tcsicmp(a, b);
    return sortOrder == 1 ? c < 0 : c > 0;
  });
}

// Fills `list` from a multi-select open dialog: files other than ".zip" are
// added; a ".zip" picked first is unpacked into its folder, its files added
// and picking stops; a later ".zip" is passed over. False for Cancel.
bool PickFiles(HWND parent, const TCHAR* filter, const TCHAR* defaultExt, std::vector<TCHAR*>* list) {
  CFileDialog dialog(TRUE, defaultExt, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter,
                     CWnd::FromHandle(parent));
  std::vector<TCHAR> buffer(COURT_PICK_BUFFER_CHARS, 0);
  dialog.m_ofn.lpstrFile = buffer.data();
  dialog.m_ofn.nMaxFile = COURT_PICK_BUFFER_CHARS;
  if (dialog.DoModal() != IDOK) return false;
  bool first = true;
  for (CFileDialog::POSITION pos = dialog.GetStartPosition(); pos; first = false) {
    const u16string path = dialog.GetNextPathName(pos);
    if (path.empty()) continue;
    if (tcsicmp(ExtOf(NameOf(path)).c_str(), u"zip") == 0) {
      if (!first) continue;
      std::vector<TCHAR*> names;
      int error = 0;
      const u16string folder = FolderOf(path);
      GfxUnzipFiles(path.c_str(), folder.c_str(), nullptr, &names, nullptr, 0, nullptr, &error, 0, 1);
      for (TCHAR* n : names) list->push_back(n);
      break;
    }
    if (TCHAR* copy = Dup(path)) list->push_back(copy);
  }
  return true;
}

// Packs the listed files into `zipPath` (entries under their full paths).
void Backup(const u16string& zipPath, const std::vector<TCHAR*>& files) {
  GfxCreateZipFile(zipPath.c_str(), nullptr, &files, nullptr, nullptr, nullptr, 1);
}

// The folder a file goes to (with its '\'), by its kind and side.
struct Lists {
  std::vector<u16string> plaintiff, defendant, brief, reference, evidence, evidenceDoc, witness, courtWitness,
      application, attorney, courtOrder, courtDoc, judgment, otherDoc;
};

enum class Kind { Evidence, Party, Court };

u16string PartyFolder(int side, const char16_t* topic) {
  if (side == 1) return u16string(u"갑_") + topic + u"\\";
  if (side == 2) return u16string(u"을_") + topic + u"\\";
  return u"그외_서면\\";
}

u16string ChooseFolder(const Lists& l, const u16string& kind, const u16string& front, int side, bool* evidence) {
  *evidence = false;
  if (Matches(kind, l.evidence)) {
    *evidence = true;
    if (!front.empty() && front[0] == kPartyA) return u"갑_서증\\";
    if (!front.empty() && front[0] == kPartyB) return u"을_서증\\";
    return PartyFolder(side, u"서증");
  }
  if (Matches(kind, l.reference)) return PartyFolder(side, u"참고자료");
  if (Matches(kind, l.brief)) return PartyFolder(side, u"소장.준비서면");
  if (Matches(kind, l.courtOrder)) return u"법원측_석명준비+보정명령\\";
  if (Matches(kind, l.courtDoc)) return u"법원측_서면\\";
  if (Matches(kind, l.evidenceDoc)) return PartyFolder(side, u"서증.설명서");
  if (Matches(kind, l.judgment)) return u"법원측_판결관련\\";
  if (Matches(kind, l.attorney)) return PartyFolder(side, u"위임.해임서");
  if (Matches(kind, l.witness)) return PartyFolder(side, u"증인.당사자신문");
  if (Matches(kind, l.courtWitness)) return u"법원측_증인.당사자신문\\";
  if (Matches(kind, l.application)) return PartyFolder(side, u"신청서.탄원서");
  if (Matches(kind, l.otherDoc)) return u"그외_서면\\";
  return PartyFolder(side, u"기타");
}

const char16_t* const kPartyTopics[] = {u"위임.해임서", u"서증", u"서증.설명서", u"참고자료",
                                        u"소장.준비서면", u"증인.당사자신문", u"신청서.탄원서", u"기타"};
const char16_t* const kCommonFolders[] = {u"그외_서면", u"법원측_서면", u"법원측_증인.당사자신문",
                                          u"법원측_석명준비+보정명령", u"법원측_판결관련"};

void MakeFolders(const u16string& target) {
  CreateDirectoryW(target.c_str(), nullptr);
  for (const char16_t* topic : kPartyTopics) {
    for (const char16_t* side : {u"갑_", u"을_"}) {
      const u16string f = target + side + topic;
      if (!IsFolder(f)) CreateDirectoryW(f.c_str(), nullptr);
    }
  }
  for (const char16_t* name : kCommonFolders) {
    const u16string f = target + name;
    if (!IsFolder(f)) CreateDirectoryW(f.c_str(), nullptr);
  }
}

void AddRecord(std::map<double, evidence_info_s*>* map, const u16string& numberText, const u16string& title,
               const u16string& side, const u16string& date) {
  std::string number = platform::WideToUtf8(numberText);
  std::replace(number.begin(), number.end(), '-', '.');
  const double value = strtod(number.c_str(), nullptr);
  if (map->count(value)) return;
  auto* rec = new evidence_info_s{};
  rec->number = value;
  rec->number_text = Dup(numberText);
  rec->title = Dup(title);
  rec->side = Dup(side);
  rec->date_text = Dup(date);
  rec->purpose = Dup(u"");
  rec->note = Dup(u"");
  (*map)[value] = rec;
}

void FreeList(std::vector<TCHAR*>* list, bool own, int freeList) {
  if (own || freeList) StrFreeStringList(list);
}

int Ask(HWND parent, const u16string& text) {
  return ::MessageBox(parent, text.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION);
}

u16string Fmt(const char* format, std::initializer_list<u16string> texts, int count) {
  // The question texts: "%s" pieces in order and the one "%d" (the count).
  u16string out;
  auto it = texts.begin();
  for (const char* p = format; *p;) {
    if (p[0] == '%' && p[1] == 's') {
      if (it != texts.end()) out += *it++;
      p += 2;
    } else if (p[0] == '%' && p[1] == 'd') {
      out += platform::Utf8ToWide(std::to_string(count));
      p += 2;
    } else {
      const char* q = p + 1;
      while (*q && *q != '%') ++q;
      out += platform::Utf8ToWide(std::string(p, q));
      p = q;
    }
  }
  return out;
}

}  // namespace

int GfxParseSCourtDocTypeName(const TCHAR* fileName, TCHAR* casePart, TCHAR* casePart20, TCHAR* tail, TCHAR* kind,
                              TCHAR* date, TCHAR* title, TCHAR* party, TCHAR* partyNumber, TCHAR dateSuffix,
                              int cutKind) {
  for (TCHAR* out : {casePart, casePart20, tail, kind, date, title, party, partyNumber})
    if (out) out[0] = 0;
  if (!fileName) return 0;
  NameParts p;
  ParseName(NameOf(fileName), &p);
  if (cutKind) {
    const size_t us = p.kind.rfind(u'_');
    if (us != u16string::npos) p.kind.resize(us);
  }
  Put(casePart, p.casePart);
  if (casePart20) {
    const bool prefix = !p.casePart.empty() && (p.casePart.size() < 3 || !IsDigit(p.casePart[2]));
    Put(casePart20, prefix ? u"20" + p.casePart : p.casePart);
  }
  Put(tail, p.tail);
  Put(kind, p.kind);
  if (!p.date.empty() && dateSuffix) p.date += dateSuffix;
  Put(date, p.date);
  Put(title, p.title);
  if (party && p.party) {
    party[0] = p.party;
    party[1] = 0;
  }
  Put(partyNumber, p.partyNumber);
  return 0;
}

int GfxSaveScourtEvidenceDoc(const TCHAR* path, std::map<double, evidence_info_s*>* records, const TCHAR* caseNumber,
                             const TCHAR* caseName, const TCHAR* plaintiff, const TCHAR* defendant,
                             TCHAR dateSeparator) {
  if (!path || !*path || !records || records->empty()) return 0;
  auto book = wb::Book::Create(wb::BookKind::Xml);
  if (!book) return 0;
  wb::Sheet* sheet = book->addSheet(u"증거설명서");
  if (!sheet) return 0;
  constexpr int kBlack = 8, kBlue = 12, kLightYellow = 26;
  auto style = [&](double points, bool bold, int color, wb::HAlign align, int fill) -> wb::Format* {
    wb::Font* font = book->addFont();
    wb::Format* format = book->addFormat();
    if (!font || !format) return nullptr;
    font->setName(u"Times New Roman");
    font->setSize(points);
    font->setBold(bold);
    font->setColor(color);
    format->setFont(font);
    format->setAlignH(align);
    format->setAlignV(wb::VAlign::Center);
    format->setBorder(wb::BorderStyle::Thin);
    format->setBorderColor(kBlack);
    if (fill >= 0) {
      format->setFillPattern(wb::FillPattern::Solid);
      format->setPatternForegroundColor(fill);
    }
    return format;
  };
  wb::Format* titleFmt = style(15, true, kBlack, wb::HAlign::Center, kLightYellow);
  wb::Format* headerFmt = style(11, true, kBlue, wb::HAlign::Center, kLightYellow);
  wb::Format* centred = style(11, false, kBlack, wb::HAlign::Center, -1);
  wb::Format* left = style(11, false, kBlack, wb::HAlign::Left, -1);
  if (!titleFmt || !headerFmt || !centred || !left) return 0;

  sheet->writeStr(0, 0, u"증거설명서", titleFmt);
  for (int c = 1; c <= 5; ++c) sheet->writeBlank(0, c, titleFmt);
  sheet->setMerge(0, 0, 0, 5);
  const char16_t* captions[] = {u"사건번호", u"사건명", u"원고", u"피고"};
  const TCHAR* values[] = {caseNumber, caseName, plaintiff, defendant};
  for (int i = 0; i < 4; ++i) {
    sheet->writeStr(1 + i, 0, captions[i], centred);
    sheet->writeStr(1 + i, 1, values[i] ? values[i] : u"", left);
    for (int c = 2; c <= 5; ++c) sheet->writeBlank(1 + i, c, left);
    sheet->setMerge(1 + i, 1 + i, 1, 5);
  }
  CodeGenWriteRowDataToExcel(sheet, 6, 0, u"서증:60;서증명:200;작성 일자:80;작성자:60;입증취지:300;비고:50", u';', u':',
                             headerFmt);
  int row = 7;
  for (const auto& [value, rec] : *records) {
    if (!rec) continue;
    u16string dateText = rec->date_text ? rec->date_text : u"";
    if (dateSeparator && dateSeparator != u'.') std::replace(dateText.begin(), dateText.end(), u'.', dateSeparator);
    sheet->writeStr(row, 0, rec->number_text ? rec->number_text : u"", centred);
    sheet->writeStr(row, 1, rec->title ? rec->title : u"", left);
    sheet->writeStr(row, 2, dateText, centred);
    sheet->writeStr(row, 3, rec->side ? rec->side : u"", left);
    sheet->writeStr(row, 4, rec->purpose ? rec->purpose : u"", left);
    sheet->writeStr(row, 5, rec->note ? rec->note : u"", left);
    ++row;
  }
  return book->saveUtf8(platform::NativePath(path)) ? 1 : 0;
}

int GfxSCourtRenameFileNameWithDlg(HWND parent, std::vector<TCHAR*>* files, const TCHAR* targetFolder,
                                   TCHAR* firstDocPath, const TCHAR* caseNumber, const TCHAR* caseName,
                                   const TCHAR* plaintiff, const TCHAR* defendant, const TCHAR* plaintiffWords,
                                   const TCHAR* defendantWords, const TCHAR* briefKinds, const TCHAR* referenceKinds,
                                   const TCHAR* evidenceKinds, const TCHAR* evidenceDocKinds,
                                   const TCHAR* witnessKinds, const TCHAR* courtWitnessKinds,
                                   const TCHAR* applicationKinds, const TCHAR* attorneyKinds,
                                   const TCHAR* courtOrderKinds, const TCHAR* courtDocKinds,
                                   const TCHAR* judgmentKinds, const TCHAR* otherDocKinds, int /*unused*/,
                                   int moveFiles, int numberMode, int sortOrder, int freeList, int evidenceDoc,
                                   TCHAR dateSeparator, int ask) {
  if (firstDocPath) firstDocPath[0] = 0;
  if (!files) return 0;
  bool own = false;
  if (files->empty()) {
    if (!PickFiles(parent, u"PDF files (*.pdf)|*.pdf|Zip files (*.zip)|*.zip|All Files (*.*)|*.*||", u".pdf",
                   files)) {
      return 0;
    }
    own = true;
    ask = 1;
  }
  // Null texts in the caller's list are passed over.
  std::vector<TCHAR*> list;
  for (TCHAR* f : *files)
    if (f && *f) list.push_back(f);
  if (list.empty()) {
    FreeList(files, own, freeList);
    return 0;
  }
  if (ask) {
    const u16string numbering = numberMode == 1   ? u"* 맨 앞에 파일 넘버링(권장)"
                                : numberMode == 2 ? u"* 맨 뒤에 파일 넘버링(파일 순서 뒤에 명시)"
                                                  : u"* 파일 넘버링 붙이지 않음";
    const u16string q = Fmt(
        "선택한 파일을 분류/변경할까요?\n----------------------------------\n%s\n----------------------------------\n"
        "파일 개수 : %d (%s 외)\n----------------------------------\n\n파일을 분류/변경할까요?",
        {numbering, u16string(NameOf(list[0]))}, static_cast<int>(list.size()));
    if (Ask(parent, q) != IDYES) {
      FreeList(files, own, freeList);
      return 0;
    }
  }
  const u16string filesFolder = WithSep(FolderOf(list[0]));
  const u16string target = WithSep(targetFolder && *targetFolder ? u16string(targetFolder) : filesFolder);
  MakeFolders(target);
  Lists l;
  l.plaintiff = ReadKeywords(plaintiffWords);
  l.defendant = ReadKeywords(defendantWords);
  l.brief = ReadKeywords(briefKinds);
  l.reference = ReadKeywords(referenceKinds);
  l.evidence = ReadKeywords(evidenceKinds);
  l.evidenceDoc = ReadKeywords(evidenceDocKinds);
  l.witness = ReadKeywords(witnessKinds);
  l.courtWitness = ReadKeywords(courtWitnessKinds);
  l.application = ReadKeywords(applicationKinds);
  l.attorney = ReadKeywords(attorneyKinds);
  l.courtOrder = ReadKeywords(courtOrderKinds);
  l.courtDoc = ReadKeywords(courtDocKinds);
  l.judgment = ReadKeywords(judgmentKinds);
  l.otherDoc = ReadKeywords(otherDocKinds);
  SortList(&list, sortOrder);

  u16string casePrefix = TitleOf(NameOf(list[0]));
  {
    size_t cut = casePrefix.find(u'_');
    if (cut == u16string::npos) cut = casePrefix.find(u'(');
    if (cut != u16string::npos) casePrefix.resize(cut);
  }
  const u16string stamp = TimeStamp();
  if (moveFiles) Backup(filesFolder + u"backup_" + casePrefix + u"_" + stamp + u".zip", list);
  const bool sameFolder = tcsicmp(target.c_str(), filesFolder.c_str()) == 0;

  std::map<double, evidence_info_s*> records[2];
  int placed = 0;
  for (TCHAR* file : list) {
    const u16string path(file);
    if (!Exists(path) || IsFolder(path)) continue;
    const u16string_view name = NameOf(path);
    NameParts p;
    ParseName(name, &p);
    const u16string ext = ExtOf(name);
    u16string stem = p.tail;
    if (!ext.empty() && stem.size() > ext.size() && u16string_view(stem).substr(stem.size() - ext.size() - 1) ==
                                                         u"." + ext) {
      stem.resize(stem.size() - ext.size() - 1);
    }
    const size_t us = stem.rfind(u'_');
    const u16string front = us == u16string::npos ? stem : stem.substr(0, us);
    const u16string after = us == u16string::npos ? u16string() : stem.substr(us + 1);
    const int side = Matches(after, l.plaintiff) ? 1 : Matches(after, l.defendant) ? 2 : 0;
    bool evidence = false;
    const u16string folder = ChooseFolder(l, p.kind, front, side, &evidence);

    const u16string stemPath = target + folder + Numbering(numberMode, placed + 1, true) + p.date + u"_" + front +
                               u"_" + after + Numbering(numberMode, placed + 1, false);
    const u16string newPath = FreeName(stemPath, ext.empty() ? u16string() : u"." + ext);
    if (newPath.empty()) continue;
    const BOOL ok = moveFiles && sameFolder ? MoveFileExW(path.c_str(), newPath.c_str(), MOVEFILE_COPY_ALLOWED)
                                            : CopyFileW(path.c_str(), newPath.c_str(), TRUE);
    if (!ok) continue;
    ++placed;
    if (evidence && front.size() > 1 && (front[0] == kPartyA || front[0] == kPartyB)) {
      const size_t sep = front.find(u'_', 1);
      if (sep != u16string::npos)
        AddRecord(&records[front[0] == kPartyA ? 0 : 1], front.substr(1, sep - 1), front.substr(sep + 1), after,
                  p.date);
    }
  }
  if (evidenceDoc) {
    const char16_t* sides[] = {u"갑", u"을"};
    for (int s = 0; s < 2; ++s) {
      const u16string doc = filesFolder + sides[s] + u"_증거설명서_" + casePrefix + u"_" + stamp + u".xlsx";
      if (GfxSaveScourtEvidenceDoc(doc.c_str(), &records[s], caseNumber, caseName, plaintiff, defendant,
                                   dateSeparator) &&
          firstDocPath && !firstDocPath[0]) {
        Put(firstDocPath, u16string_view(doc).substr(0, MAX_PATH - 1));
      }
    }
  }
  for (auto& m : records) StrFreeEvidenceDataMap(&m, 1);
  FreeList(files, own, freeList);
  return placed;
}

int GfxFileNameChnageWithDlg(HWND parent, std::vector<TCHAR*>* files, const TCHAR* word, const TCHAR* formatText,
                             int removeMode, int numberMode, int sortOrder, int freeList, int ask) {
  if (!files) return 0;
  bool own = false;
  if (files->empty()) {
    if (!PickFiles(parent,
                   u"Image files (*.bmp;*.png;*.jpg;*.jpeg;*.gif)|*.bmp;*.png;*.jpg;*.jpeg;*.gif|PDF files "
                   u"(*.pdf)|*.pdf|Zip files (*.zip)|*.zip|All Files (*.*)|*.*||",
                   u".png", files)) {
      return 0;
    }
    own = true;
    ask = 1;
  }
  std::vector<TCHAR*> list;
  for (TCHAR* f : *files)
    if (f && *f) list.push_back(f);
  if (list.empty() || !word || !*word) {
    FreeList(files, own, freeList);
    return 0;
  }
  const u16string w(word);
  if (ask) {
    const u16string q =
        Fmt("선택한 파일 이름을 변경할까요?\n----------------------------------\n%s\n----------------------------------\n"
            "제거 단어 : %s\n형식 : %s\n\n파일 개수 : %d (%s 외)\n----------------------------------\n\n파일 이름을 "
            "변경할까요?",
            {removeMode == 1 ? u"* 앞에서 검색어 제거" : u"* 뒤에서 검색어 제거", w,
             formatText ? u16string(formatText) : u16string(), u16string(NameOf(list[0]))},
            static_cast<int>(list.size()));
    if (Ask(parent, q) != IDYES) {
      FreeList(files, own, freeList);
      return 0;
    }
  }
  // Names that do not exist as given are looked up in the folder of the
  // first listed file, where the backup goes too.
  const u16string base = WithSep(FolderOf(list[0]));
  std::vector<TCHAR*> resolved;
  for (TCHAR* file : list) {
    u16string path(file);
    if (!Exists(path)) path = base + u16string(NameOf(path));
    if (Exists(path) && !IsFolder(path))
      if (TCHAR* copy = Dup(path)) resolved.push_back(copy);
  }
  if (numberMode) SortList(&resolved, sortOrder);
  if (!resolved.empty()) Backup(base + u"doc_backup_" + TimeStamp() + u".zip", resolved);

  int renamed = 0;
  for (TCHAR* file : resolved) {
    const u16string path(file);
    const u16string_view name = NameOf(path);
    const u16string title = TitleOf(name);
    const u16string ext = ExtOf(name);
    u16string changed;
    if (title.size() <= w.size()) continue;
    if (removeMode == 2) {
      if (title.compare(title.size() - w.size(), w.size(), w) != 0) continue;
      changed = title.substr(0, title.size() - w.size());
    } else {
      if (title.compare(0, w.size(), w) != 0) continue;
      changed = title.substr(w.size());
    }
    const u16string stem = FolderOf(path) + Numbering(numberMode, renamed + 1, true) + changed +
                           Numbering(numberMode, renamed + 1, false);
    const u16string newPath = FreeName(stem, ext.empty() ? u16string() : u"." + ext);
    if (newPath.empty()) continue;
    if (!MoveFileExW(path.c_str(), newPath.c_str(), MOVEFILE_COPY_ALLOWED)) continue;
    ++renamed;
  }
  StrFreeStringList(&resolved);
  FreeList(files, own, freeList);
  return renamed;
}
