#pragma once
// ---- cfiles (court_listing.cpp)
// The court documents of a folder, read from their file names, and the checks
// and texts of their classification into side and category folders. No
// windows here: the court-document view shows what these functions return.
#include <string>
#include <string_view>
#include <vector>

namespace siltra::court {

// One listed document: the row of the document list.
struct DocRow {
  int number = 0;            // running number of the file in the sorted scan
  std::u16string kind;       // document type
  std::u16string side;       // "갑" or "을" when the name carries one
  std::u16string exhibitNo;  // exhibit number
  std::u16string fileName;   // the name without its folder
  std::u16string date;       // submission date
  std::u16string submitter;  // submitter
};

struct DocListing {
  int fileCount = 0;  // every file of the folder (not folders), listed or not
  std::vector<DocRow> rows;
  std::u16string caseNo;   // the first non-empty case number as written in a name
  std::u16string caseNo2;  // the first non-empty one with a four-digit year
};

// The extensions a court folder's documents may have (any letter case).
bool IsListedExtension(std::u16string_view ext);

// Lists the files of `folder` (not its sub-folders) sorted by name (ASCII
// letters ignoring case, then exactly). Every file counts; a file is listed
// when its extension is a listed one and, with a non-empty `filter` such as
// ".pdf.", when ".<ext>." occurs in the filter (both ignoring case). An empty
// folder text or a folder that cannot be read gives an empty listing.
DocListing ListCourtDocuments(const std::u16string& folder, const std::u16string& filter);

// `folder` with a trailing separator ('\' when it uses only '\', else '/').
std::u16string WithTrailingSeparator(const std::u16string& folder);

// A document name to classify must be a bare file name: no '/', '\' or "..".
bool IsBareFileName(std::u16string_view name);

// The paths of the documents to classify: `folder` + each name. Empty names
// are passed over. The first name that is not bare stops it: `refused` gets
// that name and the paths are empty.
struct ClassifyFiles {
  std::vector<std::u16string> paths;
  std::u16string refused;
};
ClassifyFiles MakeClassifyFiles(const std::u16string& folder, const std::vector<std::u16string>& names);

// The folder the classification writes into: the result folder when it is
// not empty and exists, else the source folder; with a trailing separator.
std::u16string ClassifyTargetFolder(const std::u16string& resultFolder, const std::u16string& sourceFolder);

// Resident registration numbers ("900101-1234567") with all but the first
// digit of the second half hidden ("900101-1******"). Digits next to the
// number (a longer run) leave it alone.
std::u16string MaskResidentNumbers(std::u16string_view text);

// What the classification asks before it starts.
struct ClassifyQuestionArgs {
  std::u16string caseNo, title, plaintiff, defendant;
  std::u16string plaintiffParties, defendantParties;
  int fileCount = 0;
  std::u16string sourceFolder, targetFolder;
  bool zip = false;
};
// The question, with the resident registration numbers masked.
std::u16string ClassifyQuestionText(const ClassifyQuestionArgs& args);

// Messages of the document commands.
inline constexpr char16_t kDropFoldersOnly[] = u"폴더만 가능합니다.\n------\n%s";
inline constexpr char16_t kClassifyNoFiles[] = u"폴더를 선택후, 새로고침을 한 후에, 시도해 주세요";
inline constexpr char16_t kClassifyNothingChanged[] = u"변경된 파일이 없습니다.";
inline constexpr char16_t kClassifyDone[] = u"%d개 파일이 분류 + 증거설명서가 생성되었습니다\n폴더를 바로 열까요?";
inline constexpr char16_t kClassifyBadName[] = u"파일 이름에 폴더가 들어 있어 분류할 수 없습니다.\n------\n%s";
inline constexpr char16_t kDocTabCaption[] = u"소송문서 : %s";

}  // namespace siltra::court
