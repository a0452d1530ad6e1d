#pragma once
// The document folders of the approval view: thirteen fixed rows in a tree
// (four top-level folders with their sub-folders) that the view builds
// itself. They are the view's own navigation, not server records: their
// local indexes are creation positions, so they are never uploaded and never
// sent to a delete. Window-free apart from the report control it fills.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CMyReportCtrl;
class CXTPReportRecord;
class CCategoryRptCtlRecord;

namespace hestral {

// Columns of the folder tree (CCategoryRptCtlRecord).
inline constexpr int kFolderColIndex = 1;
inline constexpr int kFolderColCompany = 2;
inline constexpr int kFolderColType = 3;
inline constexpr int kFolderColTitle = 4;  // the tree column
inline constexpr int kFolderColFlag = 5;
inline constexpr int kFolderColDocCount = 6;
inline constexpr int kDocFolderCount = 13;

// One fixed folder: top level or under the preceding top-level folder.
struct DocFolderDef {
  bool top;
  const char16_t* key;
  const char16_t* english;
  const char16_t* korean;
  int type;  // sent as "ct0" when the folder is chosen
  int flag;  // sent as "grp"
};
extern const DocFolderDef kDocFolders[kDocFolderCount];

// The text of a keyword in the current language (key, English default,
// Korean default); the host's keyword service in the view.
using DocKeywordFn = std::function<std::u16string(const char16_t* key, const char16_t* english,
                                                  const char16_t* korean)>;

// Builds the folder tree: empties `report`, makes column 4 its tree column,
// adds the rows of kDocFolders (index = creation position from 1, the given
// company, document count 0, no dirty flag) and populates the tree after each
// top-level group. Returns the number of rows made (13).
int FillDocFolders(CMyReportCtrl* report, uint32_t company, const DocKeywordFn& text);

// True for a row that FillDocFolders made for one of the fixed folders
// (recognised by the marker it leaves on the row, so a row the user added
// later never counts).
bool IsFixedDocFolder(const CXTPReportRecord* record);

// The folder rows an upload or a delete of the tree may send: the rows of
// `report` (every level, display order) that are no fixed folder. With
// `modifiedOnly`, only rows with a dirty flag.
std::vector<CCategoryRptCtlRecord*> FolderRowsToSend(CMyReportCtrl* report, bool modifiedOnly);

// The folder chosen in the tree: its "ct0" and "grp" values. False for a
// record that is no folder row.
bool FolderFilterOf(CXTPReportRecord* record, int* type, int* flag);

}  // namespace hestral
