/*
 * Tests the court-document name parser, the sorter that places files into party and court folders,
 * the evidence workbook writer and the word-cutting rename, the last three on real files in
 * temporary folders. The helpers turn paths into the heap lists the calls take and read folders
 * back as sets or maps, so one comparison covers names and contents. The sorter tests go through
 * Sort, which fixes the case texts and keyword lists and leaves the switches to the test. Message
 * boxes are recorded and file dialogs answered by a hook, which a test that sets it clears again
 * before it ends.
 */
#include "court_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "test_env.h"
#include "test_helpers.h"
#include "zip_archive.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::HeapText;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::WriteFile;
using std::string;
using std::u16string;

// The names of the files directly in `dir` (sub-folders as "name/").
std::set<string> Listing(const string& dir) {
  std::set<string> names;
  // The trailing slash keeps a folder apart from a file of the same name, so an expected set also
  // fixes which kind each entry is.
  for (const auto& e : fs::directory_iterator(dir))
    names.insert(e.path().filename().string() + (e.is_directory() ? "/" : ""));
  return names;
}

// The strings are allocated one by one, so a list has to be released once: by StrFreeStringList,
// or by a call whose free-list flag is set, which also leaves the vector empty.
std::vector<TCHAR*> List(const std::vector<string>& paths) {
  std::vector<TCHAR*> list;
  for (const string& p : paths) list.push_back(HeapText(W(p)));
  return list;
}

// Every file below `dir`, relative, with its content.
std::map<string, string> Tree(const string& dir) {
  // Folders get no entry, so an empty one goes unseen here; the sort test counts folders on its
  // own. Keying content by relative path shows a misplaced file and an overwritten one in the same
  // comparison.
  std::map<string, string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadFile(e.path().string());
  return files;
}

// The members stand in the order of the parser's output arguments. Both Parse and the case table
// fill them by position, so a new member must be added to all three in the same place.
struct Parsed {
  string casePart, case20, tail, kind, date, title, party, number;
};

// Runs the parser with all eight outputs and converts them to UTF-8. `suffix` is a character put
// behind a date that was found; `cutKind` set to 1 ends the kind at its first underscore, so 서증_전자
// becomes 서증.
Parsed Parse(const u16string& name, TCHAR suffix = 0, int cutKind = 0) {
  // The party is one character and its terminator, hence the fixed size of 2; the other sizes come
  // from the header's limits.
  TCHAR c[COURT_CASE_BUF], c20[COURT_CASE_BUF], tail[COURT_TAIL_BUF], kind[COURT_TAIL_BUF], date[COURT_DATE_BUF],
      title[COURT_TAIL_BUF], party[2], number[COURT_TAIL_BUF];
  EXPECT_EQ(GfxParseSCourtDocTypeName(name.c_str(), c, c20, tail, kind, date, title, party, number, suffix, cutKind),
            0);
  return {U(c), U(c20), U(tail), U(kind), U(date), U(title), U(party), U(number)};
}

// In the first row the case part ends at the underscore, the parentheses hold the date, the kind
// runs to the next dot and the tail is the rest. The title is what follows the last underscore of
// the tail without its extension, here 원고, and not the middle piece 계약서. 갑1 gives party and
// number. The case part gets "20" in front because its third character, 가, is no digit.
TEST(CourtFilesParse, NamesSplitByTheGrammar) {
  struct Case {
    const char* name;
    TCHAR suffix;
    int cutKind;
    Parsed want;
  } cases[] = {
      {"23가합1234_가(230501)서증.갑1_계약서_원고.pdf", 0, 0,
       {"23가합1234", "2023가합1234", "갑1_계약서_원고.pdf", "서증", "20230501", "원고", "갑", "1"}},
      // A folder in front is passed over; a case part whose third character is a digit keeps it.
      {"/x/y_z/2023가합1_피고(23.05.01)준비서면.을12-3_사진_피고", 0, 0,
       {"2023가합1", "2023가합1", "을12-3_사진_피고", "준비서면", "2023.05.01", "피고", "을", "12-3"}},
      {"준비서면.을2_사진_피고.pdf", 0, 0, {"", "", "을2_사진_피고.pdf", "준비서면", "", "피고", "을", "2"}},
      // Nine or more characters are kept without "20"; a suffix follows the date.
      {"사건_a(2023.05.01)판결문.pdf", u'.', 0, {"사건", "20사건", "pdf", "판결문", "2023.05.01.", "pdf", "", ""}},
      // Twenty characters are no date: the whole name is the rest.
      {"a(12345678901234567890)b.c", 0, 0, {"a", "20a", "c", "a(12345678901234567890)b", "", "c", "", ""}},
      {"k(230501)서증_전자.갑x_사진", 0, 1, {"k", "20k", "갑x_사진", "서증", "20230501", "사진", "", ""}},
      {"noparen", 0, 0, {"", "", "noparen", "noparen", "", "noparen", "", ""}},
      // A short date gets the century; one that carries its four-digit year keeps it.
      {"c(20230501)서증.갑1_a_원고", 0, 0, {"c", "20c", "갑1_a_원고", "서증", "20230501", "원고", "갑", "1"}},
      {"c(2023.5.1)서증.x", 0, 0, {"c", "20c", "x", "서증", "2023.5.1", "x", "", ""}},
      {"c(23.5.1)서증.x", 0, 0, {"c", "20c", "x", "서증", "2023.5.1", "x", "", ""}},
      {"c(0501)서증.x", 0, 0, {"c", "20c", "x", "서증", "200501", "x", "", ""}},
  };
  for (const Case& c : cases) {
    const Parsed got = Parse(W(c.name), c.suffix, c.cutKind);
    // The rows share their expectations, so the trace tells which name failed.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(got.casePart, c.want.casePart);
    EXPECT_EQ(got.case20, c.want.case20);
    EXPECT_EQ(got.tail, c.want.tail);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.date, c.want.date);
    EXPECT_EQ(got.title, c.want.title);
    EXPECT_EQ(got.party, c.want.party);
    EXPECT_EQ(got.number, c.want.number);
  }
}

// A null name still counts as handled: the result is 0, null outputs are skipped and the others
// are emptied, so no stale text from an earlier call is left in them.
TEST(CourtFilesParse, NullNameEmptiesOutputsAndLongPartsAreCut) {
  TCHAR kind[8] = u"stale", title[8] = u"stale";
  EXPECT_EQ(GfxParseSCourtDocTypeName(nullptr, nullptr, nullptr, nullptr, kind, nullptr, title, nullptr, nullptr, 0, 0),
            0);
  EXPECT_EQ(kind[0], 0);
  EXPECT_EQ(title[0], 0);

  // Both parts are longer than their limits. The century goes in front of the part already cut, so
  // the text with "20" may be two characters longer than COURT_CASE_PART_MAX, and its buffer must
  // have room for that.
  const u16string longCase(300, u'가');
  const u16string longTail(500, u'나');
  const Parsed p = Parse(longCase + u"(230501)서증." + longTail);
  EXPECT_EQ(W(p.casePart), longCase.substr(0, COURT_CASE_PART_MAX));
  EXPECT_EQ(W(p.case20), u"20" + longCase.substr(0, COURT_CASE_PART_MAX));
  EXPECT_EQ(W(p.tail), longTail.substr(0, COURT_TAIL_MAX));
}

// The keyword lists of the sorter, in argument order after the case texts.
struct Keywords {
  // Semicolons separate the words of a list. The leading number and colon are not part of the
  // word: files of kind 서증 are matched by "1:서증" in the evidence list below.
  const TCHAR* plaintiff = u"1:원고;2:신청인*";
  const TCHAR* defendant = u"피고;피신청인";
  const TCHAR* brief = u"준비서면;소장";
  const TCHAR* reference = u"참고자료";
  const TCHAR* evidence = u"1:서증;2:증거자료*제출";
  const TCHAR* evidenceDoc = u"증거설명서";
  const TCHAR* witness = u"증인신청";
  const TCHAR* courtWitness = u"증인신문조서";
  const TCHAR* application = u"신청서;탄원서";
  const TCHAR* attorney = u"위임장";
  const TCHAR* courtOrder = u"보정명령;석명준비명령";
  const TCHAR* courtDoc = u"변론조서";
  const TCHAR* judgment = u"판결";
  const TCHAR* otherDoc = u"기타서면";
};

// Passes the switches through and returns the number of files placed. `target` may be empty, which
// puts the folders beside the source files, and `firstDoc` may be null when the path of the
// evidence workbook is not wanted.
int Sort(std::vector<TCHAR*>* files, const u16string& target, TCHAR* firstDoc, int move, int numberMode,
         int sortOrder, int freeList, int evidenceDoc, TCHAR dateSep, int ask) {
  const Keywords k;
  return GfxSCourtRenameFileNameWithDlg(nullptr, files, target.c_str(), firstDoc, u"2023가합1234", u"대여금",
                                        u"홍길동", u"김철수", k.plaintiff, k.defendant, k.brief, k.reference,
                                        k.evidence, k.evidenceDoc, k.witness, k.courtWitness, k.application,
                                        k.attorney, k.courtOrder, k.courtDoc, k.judgment, k.otherDoc, 0, move,
                                        numberMode, sortOrder, freeList, evidenceDoc, dateSep, ask);
}

// The tests write each name as the content of its own file, so a sorted file tells which source it
// came from. The position in this list is the number the sorter is expected to give, as the dates
// ascend from entry to entry.
const std::vector<string> kCourtNames = {
    "23가합1234_가(230501)서증.갑1_계약서_원고.pdf",        // 1
    "23가합1234_가(230502)서증.갑3-1_영수증_원고.pdf",      // 2
    "23가합1234_가(230503)서증.갑3_차용증_원고.pdf",        // 3
    "23가합1234_가(230504)서증.갑4_통장_원고.pdf",          // 4
    "23가합1234_가(230505)준비서면.답변서_피고.pdf",        // 5
    "23가합1234_가(230506)보정명령.보정명령_법원.pdf",      // 6
    "23가합1234_가(230507)준비서면.준비서면_제3자.pdf",        // 7: side unknown
    "23가합1234_가(230508)메모.메모_피고.pdf",                 // 8: no kind list -> 기타
    "23가합1234_가(230509)증거자료제출.을2_사진_피고.pdf",     // 9: '*' cuts the keyword
};

TEST(CourtFilesSort, FilesGoToPartyAndCourtFoldersNumberedInOrderWithEvidenceWorkbooks) {
  const string dir = MakeTempDir("court_sort");
  std::vector<string> paths;
  for (const string& n : kCourtNames) paths.push_back(WriteFile(dir + "/" + n, n));
  const string out = dir + "/out";
  // A file already holding the third name stays as it is.
  WriteFile(out + "/갑_서증/003_20230503_갑3_차용증_원고.pdf", "older");

  std::vector<TCHAR*> files = List(paths);
  // Handing the list over backwards makes the expected numbers depend on the sorter's own ordering
  // and not on the order of the input.
  std::reverse(files.begin(), files.end());
  korvath::testing::MessageBoxes boxes;
  TCHAR firstDoc[MAX_PATH] = u"stale";
  // Copy, number in front, sort, free the list, write the workbooks, separator '-', ask first. The
  // file in the way does not lower the count: all nine sources are placed.
  EXPECT_EQ(Sort(&files, W(out), firstDoc, 0, 1, 1, 1, 1, u'-', 1), 9);
  EXPECT_TRUE(files.empty()) << "the free-list flag frees the caller's list";

  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.shown[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  // The message names the first file of the list as it was handed over, which after the reversal
  // is number 9, so it does not show the sorted order.
  EXPECT_EQ(U(boxes.shown[0].text),
            "선택한 파일을 분류/변경할까요?\n----------------------------------\n* 맨 앞에 파일 넘버링(권장)\n"
            "----------------------------------\n파일 개수 : 9 (23가합1234_가(230509)증거자료제출.을2_사진_피고.pdf 외)\n"
            "----------------------------------\n\n파일을 분류/변경할까요?");

  // The side is read from the end of the name: 제3자 fits neither party list, so number 7 goes to
  // 그외_서면 although its kind is known. Number 8 has a known side but an unknown kind and goes to
  // 을_기타. The clash at 003 changes the name of the new copy and not its number, and the next file
  // still gets 004.
  const std::map<string, string> want = {
      {"갑_서증/001_20230501_갑1_계약서_원고.pdf", kCourtNames[0]},
      {"갑_서증/002_20230502_갑3-1_영수증_원고.pdf", kCourtNames[1]},
      {"갑_서증/003_20230503_갑3_차용증_원고.pdf", "older"},
      {"갑_서증/003_20230503_갑3_차용증_원고 (1).pdf", kCourtNames[2]},
      {"갑_서증/004_20230504_갑4_통장_원고.pdf", kCourtNames[3]},
      {"을_소장.준비서면/005_20230505_답변서_피고.pdf", kCourtNames[4]},
      {"법원측_석명준비+보정명령/006_20230506_보정명령_법원.pdf", kCourtNames[5]},
      {"그외_서면/007_20230507_준비서면_제3자.pdf", kCourtNames[6]},
      {"을_기타/008_20230508_메모_피고.pdf", kCourtNames[7]},
      {"을_서증/009_20230509_을2_사진_피고.pdf", kCourtNames[8]},
  };
  EXPECT_EQ(Tree(out), want);
  std::set<string> folders;
  for (const auto& e : fs::directory_iterator(out)) folders.insert(e.path().filename().string());
  // The whole set of folders is made in advance: the nine files reach six of them, and the names
  // checked below belong to folders that received nothing.
  EXPECT_EQ(folders.size(), 21u);
  for (const char* f : {"갑_위임.해임서", "을_서증.설명서", "갑_참고자료", "을_증인.당사자신문", "갑_신청서.탄원서",
                        "법원측_서면", "법원측_증인.당사자신문", "법원측_판결관련"})
    EXPECT_TRUE(folders.count(f)) << f;
  for (const string& p : paths) EXPECT_TRUE(fs::exists(p)) << "copied, not moved: " << p;

  // The plaintiff's workbook: numbers in value order, 3-1 between 3 and 4.
  const string doc = U(firstDoc);
  // The workbook is written beside the source files, not into the target folder. Its name carries
  // the case part as the file names spell it, 23가합1234, while the cell inside holds the longer
  // form passed as argument.
  EXPECT_EQ(fs::path(doc).parent_path(), fs::path(dir));
  EXPECT_EQ(fs::path(doc).filename().string().rfind("갑_증거설명서_23가합1234_", 0), 0u) << doc;
  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  ASSERT_TRUE(book->loadUtf8(doc));
  platform::workbook::Sheet* sheet = book->sheet(0);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(U(sheet->name()), "증거설명서");
  EXPECT_EQ(U(sheet->readStr(0, 0)), "증거설명서");
  EXPECT_EQ(U(sheet->readStr(1, 1)), "2023가합1234");
  EXPECT_EQ(U(sheet->readStr(4, 0)), "피고");
  EXPECT_EQ(U(sheet->readStr(4, 1)), "김철수");
  EXPECT_EQ(U(sheet->readStr(6, 2)), "작성 일자");
  int r0, r1, c0, c1;
  // The heading in the first cell spans columns 0 to 5, the full width of the table.
  ASSERT_TRUE(sheet->getMerge(0, 0, &r0, &r1, &c0, &c1));
  EXPECT_EQ(c1, 5);
  // Records start at row 7, below the column titles in row 6. The order differs from that of the
  // files: 3-1 was numbered 002 and 3 was numbered 003, but in the workbook 3 comes first. The
  // dates stay as 20230501 because they have no dots for the separator '-' to replace.
  const std::vector<std::vector<string>> rows = {{"1", "계약서", "20230501", "원고"},
                                                 {"3", "차용증", "20230503", "원고"},
                                                 {"3-1", "영수증", "20230502", "원고"},
                                                 {"4", "통장", "20230504", "원고"}};
  for (size_t i = 0; i < rows.size(); ++i)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(U(sheet->readStr(7 + static_cast<int>(i), c)), rows[i][c]) << i << c;
  // lastRow is one past the last used row: four records fill rows 7 to 10, which gives 11.
  EXPECT_EQ(sheet->lastRow(), 7 + static_cast<int>(rows.size()) - 1 + 1) << "no row behind the records";

  int docs = 0;
  // The listing stops at the top level, so the folders under "out" cannot add to the count. The
  // second workbook comes from the single 을 exhibit, number 9.
  for (const string& n : Listing(dir)) docs += n.find("증거설명서") != string::npos;
  EXPECT_EQ(docs, 2) << "one workbook a side";
}

// With an empty target the party folders appear in the folder of the sources. Number mode 2 puts
// the number before the extension, and the switches for sorting, freeing, workbooks and asking are
// off.
TEST(CourtFilesSort, MoveInPlaceBacksUpFirstAndNumberingAtTheEnd) {
  const string dir = MakeTempDir("court_move");
  const string a = WriteFile(dir + "/23가합1_원고(230501)서증.갑1_계약서_원고.pdf", "a");
  const string b = WriteFile(dir + "/23가합1_원고(230502)위임장.위임장_신청인.pdf", "b");
  // The third path does not exist. It is passed over without stopping the run, so the result is 2
  // and it takes no number.
  std::vector<TCHAR*> files = List({a, b, dir + "/missing(230101)서증.갑9_x_원고.pdf"});
  TCHAR firstDoc[MAX_PATH] = {};
  EXPECT_EQ(Sort(&files, u"", firstDoc, 1, 2, 0, 0, 0, 0, 0), 2);
  EXPECT_EQ(files.size(), 3u) << "the caller's list stays without the free-list flag";
  StrFreeStringList(&files);
  // No workbook was asked for, so the path comes back empty.
  EXPECT_EQ(firstDoc[0], 0);
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(fs::exists(b));
  EXPECT_EQ(ReadFile(dir + "/갑_서증/20230501_갑1_계약서_원고_001.pdf"), "a");
  // The name ends in 신청인, which is the second word of the plaintiff list, so the file goes to a 갑
  // folder.
  EXPECT_EQ(ReadFile(dir + "/갑_위임.해임서/20230502_위임장_신청인_002.pdf"), "b");
  string backup;
  // The stamp behind the prefix is not known in advance, so the backup is found by its prefix.
  // That prefix uses the case part of the file names, 23가합1, and not the case number passed by
  // Sort.
  for (const string& n : Listing(dir))
    if (n.rfind("backup_23가합1_", 0) == 0) backup = dir + "/" + n;
  ASSERT_FALSE(backup.empty());
  std::vector<TCHAR*> names;
  int error = 0;
  const string unpacked = MakeTempDir("court_move_backup");
  // Two entries prove that the backup holds both files that were moved, and that the missing one
  // was left out.
  EXPECT_EQ(GfxUnzipFiles(W(backup).c_str(), W(unpacked).c_str(), nullptr, &names, nullptr, 0, nullptr, &error, 0, 0),
            2);
  StrFreeStringList(&names);
}

TEST(CourtFilesSort, NoAnswerNullListAndCancelledDialogPlaceNothing) {
  const string dir = MakeTempDir("court_no");
  const string a = WriteFile(dir + "/c(230501)서증.갑1_x_원고.pdf", "a");
  std::vector<TCHAR*> files = List({a});
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  // The question comes before anything touches the disk: after a No the folder holds its one file
  // and neither a backup nor party folders, although moving was asked for.
  EXPECT_EQ(Sort(&files, u"", nullptr, 1, 1, 1, 1, 1, 0, 1), 0);
  EXPECT_EQ(Listing(dir), std::set<string>{"c(230501)서증.갑1_x_원고.pdf"});
  EXPECT_EQ(Sort(nullptr, u"", nullptr, 0, 1, 1, 0, 0, 0, 0), 0);

  int dialogs = 0;
  // An empty list, unlike a filled one, opens the file dialog. Returning false stands for a
  // cancelled dialog, and both functions must then give 0.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<u16string>&) {
    ++dialogs;
    return false;
  });
  std::vector<TCHAR*> empty;
  EXPECT_EQ(Sort(&empty, u"", nullptr, 0, 1, 1, 0, 0, 0, 0), 0);
  EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, &empty, u"x", u"", 1, 0, 0, 0, 0), 0);
  // The hook refers to locals of this test, so it has to be removed before they go out of scope.
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(dialogs, 2);
  // The one box is from the No above; a cancelled dialog leads to no question.
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(CourtFilesSort, DialogPickOfAZipUnpacksItAndAsks) {
  const string dir = MakeTempDir("court_pick");
  const string src = MakeTempDir("court_pick_src");
  const string one = WriteFile(src + "/c(230501)서증.갑1_x_원고.pdf", "1");
  const string two = WriteFile(src + "/c(230502)서증.을1_y_피고.pdf", "2");
  std::vector<TCHAR*> inZip = List({one, two});
  ASSERT_EQ(GfxCreateZipFile(W(dir + "/docs.zip").c_str(), W(src).c_str(), &inZip, nullptr, nullptr, nullptr, 1), 2);
  StrFreeStringList(&inZip);
  const string loose = WriteFile(dir + "/c(230503)서증.갑2_z_원고.pdf", "3");

  platform::ui::FileDialogRequest seen{};
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<u16string>& chosen) {
    seen = r;
    // The loose file is behind the zip in the selection and the zip is listed twice, so a result
    // of 2 shows that nothing after the first zip was taken.
    chosen = {W(dir + "/docs.zip"), W(loose), W(dir + "/docs.zip")};
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  std::vector<TCHAR*> files;
  EXPECT_EQ(Sort(&files, W(dir + "/out"), nullptr, 0, 0, 1, 0, 0, 0, 0), 2) << "picking stops after the zip";
  platform::ui::SetFileDialogTestHook(nullptr);
  // Files picked in the dialog are not left in the caller's list.
  EXPECT_TRUE(files.empty());
  EXPECT_TRUE(seen.open);
  EXPECT_TRUE(seen.multiSelect);
  ASSERT_EQ(seen.filters.size(), 3u);
  EXPECT_EQ(U(seen.filters[0].first), "PDF files (*.pdf)");
  EXPECT_EQ(boxes.shown.size(), 1u) << "a dialog pick asks";
  // Number mode 0 leaves the names without a number, so they begin with the date.
  EXPECT_EQ(Tree(dir + "/out"), (std::map<string, string>{{"갑_서증/20230501_갑1_x_원고.pdf", "1"},
                                                          {"을_서증/20230502_을1_y_피고.pdf", "2"}}));
}

TEST(CourtFilesSort, ANewPathPastTheWidthIsPassedOver) {
  const string dir = MakeTempDir("court_long") + "/" + string(60, 'd');
  // 180 characters of title: the new path under the party folder no longer fits.
  const string title(180, 'x');
  // The new path is 6 characters longer than the old one: "갑_서증/001_20230501_갑1_" has 21
  // characters where "c(230501)서증.갑1_" has 15.
  const string longName = WriteFile(dir + "/c(230501)서증.갑1_" + title + "_원고.pdf", "long");
  const string shortName = WriteFile(dir + "/c(230502)서증.갑2_y_원고.pdf", "short");
  std::vector<TCHAR*> files = List({longName, shortName});
  // The skipped file stays under its old name even though moving was asked for, and it uses up no
  // number: the short one, second in the list, becomes 001.
  EXPECT_EQ(Sort(&files, u"", nullptr, 1, 1, 0, 1, 0, 0, 0), 1);
  EXPECT_EQ(ReadFile(longName), "long");
  EXPECT_EQ(ReadFile(dir + "/갑_서증/001_20230502_갑2_y_원고.pdf"), "short");
}

TEST(CourtFilesEvidenceDoc, RefusesMissingInputAndWritesTheDateSeparator) {
  const string dir = MakeTempDir("court_doc");
  std::map<double, evidence_info_s*> none;
  const u16string path = W(dir + "/e.xlsx");
  // A null path, a null map and an empty map are each refused before a file is created.
  EXPECT_EQ(GfxSaveScourtEvidenceDoc(nullptr, &none, u"", u"", u"", u"", 0), 0);
  EXPECT_EQ(GfxSaveScourtEvidenceDoc(path.c_str(), nullptr, u"", u"", u"", u"", 0), 0);
  EXPECT_EQ(GfxSaveScourtEvidenceDoc(path.c_str(), &none, u"", u"", u"", u"", 0), 0);
  EXPECT_FALSE(fs::exists(dir + "/e.xlsx"));

  std::map<double, evidence_info_s*> map;
  map[2.0] = new evidence_info_s{2.0, HeapText(u"2"), HeapText(u"원고"), HeapText(u"사진"),
                                 HeapText(u"2023.05.01"), HeapText(u"존재"), HeapText(u"사본"), nullptr};
  // The map key decides the row, not the order of insertion: 1.5 is added last but lands in row 7,
  // above 2.0 in row 8. Its null texts must be accepted.
  map[1.5] = new evidence_info_s{1.5, HeapText(u"1-5"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(GfxSaveScourtEvidenceDoc(path.c_str(), &map, nullptr, u"n", u"p", u"d", u'-'), 1);
  // The folder is not created on demand, so the save fails with 0. The map is needed until here
  // and is therefore freed after both saves.
  EXPECT_EQ(GfxSaveScourtEvidenceDoc(W(dir + "/no/such/e.xlsx").c_str(), &map, u"", u"", u"", u"", 0), 0);
  StrFreeEvidenceDataMap(&map, 1);
  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  ASSERT_TRUE(book->loadUtf8(dir + "/e.xlsx"));
  platform::workbook::Sheet* s = book->sheet(0);
  EXPECT_EQ(U(s->readStr(7, 0)), "1-5");
  EXPECT_EQ(U(s->readStr(8, 0)), "2");
  EXPECT_EQ(U(s->readStr(8, 2)), "2023-05-01");
  EXPECT_EQ(U(s->readStr(8, 4)), "존재");
  EXPECT_EQ(U(s->readStr(8, 5)), "사본");
  EXPECT_EQ(U(s->readStr(2, 1)), "n");
}

TEST(CourtFilesWordRename, CutsTheWordFromTheChosenEnd) {
  struct Case {
    int mode;
    const char* word;
    std::vector<string> names;
    std::set<string> after;  // the folder afterwards, backup left out
    int renamed;
  } cases[] = {
      {2, "_scan", {"photo_scan.png", "other.png", "_scan.png", "a_scanx.png"},
       {"photo.png", "other.png", "_scan.png", "a_scanx.png"}, 1},
      {1, "copy_", {"copy_x.pdf", "Copy_y.pdf", "x_copy_.pdf"}, {"x.pdf", "Copy_y.pdf", "x_copy_.pdf"}, 1},
      // The new name is taken: the file gets " (1)", the other stays.
      {1, "new-", {"new-a.txt", "a.txt", "new-b"}, {"a.txt", "a (1).txt", "b"}, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row gets a folder of its own, so the backup count below belongs to one call.
    const string dir = MakeTempDir("word_" + std::to_string(n++));
    std::vector<string> paths;
    for (const string& name : c.names) paths.push_back(WriteFile(dir + "/" + name, name));
    std::vector<TCHAR*> files = List(paths);
    EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, &files, W(c.word).c_str(), u"", c.mode, 0, 0, 1, 0), c.renamed)
        << c.word;
    std::set<string> got;
    int backups = 0;
    for (const string& name : Listing(dir)) {
      if (name.rfind("doc_backup_", 0) == 0)
        ++backups;
      else
        got.insert(name);
    }
    EXPECT_EQ(got, c.after) << c.word;
    EXPECT_EQ(backups, 1) << c.word;
  }
}

TEST(CourtFilesWordRename, DialogPickUsesTheImageFilterAndAsks) {
  const string dir = MakeTempDir("word_pick");
  const string a = WriteFile(dir + "/img_1.png", "1");
  platform::ui::FileDialogRequest seen{};
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<u16string>& chosen) {
    seen = r;
    chosen = {W(a)};
    return true;
  });
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  std::vector<TCHAR*> files;
  // The list is empty, so the dialog supplies the file, and a dialog pick asks even with the
  // switches at 0. The No leaves both file and list unchanged, which lets the second call open the
  // dialog again and rename the same file.
  EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, &files, u"img_", u"", 1, 0, 0, 0, 0), 0);
  boxes.answer = IDYES;
  EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, &files, u"img_", u"", 1, 0, 0, 0, 0), 1);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(boxes.shown.size(), 2u);
  ASSERT_EQ(seen.filters.size(), 4u);
  EXPECT_EQ(U(seen.filters[0].second), "*.bmp;*.png;*.jpg;*.jpeg;*.gif");
  EXPECT_EQ(ReadFile(dir + "/1.png"), "1");
}

TEST(CourtFilesWordRename, NumbersSortedFilesAndFindsBareNamesBesideTheFirst) {
  const string dir = MakeTempDir("word_number");
  const string b = WriteFile(dir + "/scan_B.jpg", "B");
  const string a = WriteFile(dir + "/scan_a.jpg", "a");
  const string keep = WriteFile(dir + "/keep.jpg", "k");
  WriteFile(dir + "/scan_c.jpg", "c");
  // The list mixes full paths with a bare name, and keep.jpg lacks the word. It is counted in the
  // question, which says 4 files, but not in the result of 3.
  std::vector<TCHAR*> files = List({b, "scan_c.jpg", a, keep});
  korvath::testing::MessageBoxes boxes;
  EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, &files, u"scan_", u"번호_이름", 1, 1, 1, 1, 1), 3);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.shown[0].text),
            "선택한 파일 이름을 변경할까요?\n----------------------------------\n* 앞에서 검색어 제거\n"
            "----------------------------------\n제거 단어 : scan_\n형식 : 번호_이름\n\n파일 개수 : 4 (scan_B.jpg 외)\n"
            "----------------------------------\n\n파일 이름을 변경할까요?");
  std::set<string> got;
  string backup;
  for (const string& name : Listing(dir)) {
    if (name.rfind("doc_backup_", 0) == 0)
      backup = dir + "/" + name;
    else
      got.insert(name);
  }
  // Sorted ignoring case: a, B, then the bare name (found beside the first listed file); the
  // number counts renamed files only.
  EXPECT_EQ(got, (std::set<string>{"keep.jpg", "001_a.jpg", "002_B.jpg", "003_c.jpg"}));
  EXPECT_EQ(ReadFile(dir + "/002_B.jpg"), "B");
  ASSERT_FALSE(backup.empty()) << "the backup goes beside the first listed file";
  BYTE* data = nullptr;
  for (const char* name : {"scan_B.jpg", "scan_c.jpg"}) {
    // Entries in the backup are stored under the full path without its leading slash, so the root
    // is stripped before the lookup. The data is allocated by the call and freed by the caller.
    EXPECT_EQ(GfxUnzipFileData(W(backup).c_str(), W(fs::path(dir + "/" + string(name)).relative_path().string()).c_str(),
                               nullptr, &data),
              1)
        << name;
    free(data);
  }

  std::vector<TCHAR*> none = List({b});
  // A null word and a null list both give 0.
  EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, &none, nullptr, u"", 1, 0, 0, 1, 0), 0);
  EXPECT_EQ(GfxFileNameChnageWithDlg(nullptr, nullptr, u"x", u"", 1, 0, 0, 1, 0), 0);
}

}  // namespace
