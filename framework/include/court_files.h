#pragma once
// Files downloaded from the court e-filing service: their names split into
// case, date, kind and tail; a set of them sorted into party and court folders
// under new, numbered names with an evidence statement workbook per party; and
// a renamer that cuts a search word from the front or the end of file names.
//
// Name grammar (the name without its folder):
//   case part   the text before the first '(', cut at its last '_'
//   date        the 1 to 19 characters between that '(' and the next ')'; a
//               date of at most 8 characters gets "20" in front unless it
//               already begins with a four-digit year (8 digits, or four
//               digits and a separator: 20230501, 2023.5.1 stay as they are)
//   rest        the text after that ')'; the whole name when there is no '('
//               or no fitting ')'
//   kind        the rest up to its first '.'
//   tail        the rest after its first '.'; the whole rest without a '.'
//   party, no.  when the tail starts with "갑" or "을" and a digit: that
//               character, and the text after it up to the first '_'
//   title       the tail after its last '_', without the text from its last '.'
//
// Contract
//   - Texts are UTF-16; paths are in the system's form ('\' or '/').
//   - File lists are vectors of malloc'ed texts (freed with free()). A list the
//     function builds from a dialog is freed at the end; the caller's list only
//     when its free-list flag is set (the vector is then emptied).
//   - An existing file is never deleted or overwritten: a new name that is
//     taken gets " (n)" before its extension, n the first free number from 1.
//   - No message box is shown but the question; files that cannot be copied or
//     moved are passed over and not counted.
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"

// Widths of the working texts: the case part, the tail (longer ones are cut
// there) and a new path (a file whose new path would be longer is passed over).
#define COURT_CASE_PART_MAX 99
#define COURT_TAIL_MAX 199
#define COURT_NEW_PATH_MAX 259
// Buffer sizes for GfxParseSCourtDocTypeName's outputs that hold every result.
#define COURT_CASE_BUF (COURT_CASE_PART_MAX + 3)  // case part, also with "20" in front
#define COURT_TAIL_BUF (COURT_TAIL_MAX + 1)       // tail, kind, title, party number
#define COURT_DATE_BUF 24                         // "20" + 19 characters + suffix
// Characters of the open dialog's name buffer.
#define COURT_PICK_BUFFER_CHARS 400000

// Splits `fileName` (a folder in front is passed over) by the grammar above.
// Every output may be null; all are emptied first. `casePart20` gets the case
// part with "20" in front when its third character is not a digit.
// `dateSuffix` (0 = none) is appended to a non-empty date; with `cutKind` the
// kind is cut at its last '_'. Returns 0; nothing is filled for a null name.
BRENNIC_CAPI int GfxParseSCourtDocTypeName(const TCHAR* fileName, TCHAR* casePart, TCHAR* casePart20, TCHAR* tail,
                                           TCHAR* kind, TCHAR* date, TCHAR* title, TCHAR* party,
                                           TCHAR* partyNumber, TCHAR dateSuffix, int cutKind);

// Sorts the files into the 21 party and court folders under `targetFolder`
// (null or empty: the folder of the first file) as
// "<folder><prefix><date>_<front>_<after><suffix>.<ext>", the numbering text
// "%03d_" in front (numberMode 1) or "_%03d" at the end (2) of the files placed
// so far plus 1. The fourteen lists are ';'-separated "number:text" items (the
// number may be left out, a text counts up to its first '*'). With `moveFiles`
// every listed file is first packed into "backup_<case>_<time>.zip" beside the
// first file, and files are moved when the target is their own folder (copied
// otherwise). `sortOrder` 1/-1 sorts the list by path ignoring case. With
// `evidenceDoc` each side's evidence records are written to
// "갑_증거설명서_<case>_<time>.xlsx" / "을_..." beside the first file and the path
// of the first one written goes to `firstDocPath` (may be null; MAX_PATH units).
// An empty list asks with an open dialog (and turns `ask` on). Returns the
// number of files placed; 0 for a null list, a cancelled dialog or a "No".
BRENNIC_CAPI int GfxSCourtRenameFileNameWithDlg(
    HWND parent, std::vector<TCHAR*>* files, const TCHAR* targetFolder, TCHAR* firstDocPath, const TCHAR* caseNumber,
    const TCHAR* caseName, const TCHAR* plaintiff, const TCHAR* defendant, const TCHAR* plaintiffWords,
    const TCHAR* defendantWords, const TCHAR* briefKinds, const TCHAR* referenceKinds, const TCHAR* evidenceKinds,
    const TCHAR* evidenceDocKinds, const TCHAR* witnessKinds, const TCHAR* courtWitnessKinds,
    const TCHAR* applicationKinds, const TCHAR* attorneyKinds, const TCHAR* courtOrderKinds,
    const TCHAR* courtDocKinds, const TCHAR* judgmentKinds, const TCHAR* otherDocKinds, int unused, int moveFiles,
    int numberMode, int sortOrder, int freeList, int evidenceDoc, TCHAR dateSeparator, int ask);

// Writes the evidence statement workbook (sheet "증거설명서") of one side's
// records in ascending number order. The date's '.' becomes `dateSeparator`
// when that is given and not '.'. Returns 1 when saved; 0 for a null path, a
// missing or empty map, or a failed save.
BRENNIC_CAPI int GfxSaveScourtEvidenceDoc(const TCHAR* path, std::map<double, evidence_info_s*>* records,
                                          const TCHAR* caseNumber, const TCHAR* caseName, const TCHAR* plaintiff,
                                          const TCHAR* defendant, TCHAR dateSeparator);

// Renames files whose title starts (removeMode other than 2) or ends (2) with
// `word` (case-sensitive) to "<folder><prefix><title less word><suffix>.<ext>",
// numbering as above counting renamed files from 1 (with a non-zero
// numberMode the list is also sorted by `sortOrder`). Every listed file is
// first packed into "doc_backup_<time>.zip" beside the first listed file. A
// name that does not exist as given is looked up in that folder. A title
// without the word, or equal to it, keeps its name. Returns the number of
// files renamed; 0 for a null list, an empty word, a cancelled dialog or a "No".
BRENNIC_CAPI int GfxFileNameChnageWithDlg(HWND parent, std::vector<TCHAR*>* files, const TCHAR* word,
                                          const TCHAR* formatText, int removeMode, int numberMode, int sortOrder,
                                          int freeList, int ask);
