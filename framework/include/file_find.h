#pragma once
// Walks over folders and folder trees: file paths collected by extension
// lists, two trees compared through maps keyed by relative path, folders
// sought by name, the first file of a kind, every file handed to a caller's
// check, and file names filled into a combo box.
//
// Paths are UTF-16 in the system's form; a folder gets a trailing '\' when it
// lacks one (unless a function says otherwise). Inputs and outputs are path
// texts of at most 259 characters: inputs are cut there, outputs are caller's
// buffers of 260 characters (MAX_PATH) written with at most 259 and the NUL,
// and an entry whose full path would pass 259 characters is passed over (a
// cut path would name another entry). The entries "." and ".." are never
// walked into. A folder that cannot be listed contributes nothing; no walk
// reports an error.
//
// Extension lists are texts of lower-case extensions each followed by '.',
// such as ".cpp.h.txt."; a file's extension is the text after its last '.',
// lower-cased and written ".%s."; it matches when that text occurs in the
// list. A null or empty list counts as not given.
//
// Depth: the walks take a counter that the caller starts at 1 (or 0) and that
// grows by one per level; they stop below depth 15.
// Base length: a collected path is handed out without its first base-length
// characters (so relative to the walked top folder); 0 or less keeps the
// full path.
//
// Ownership: every text added to a list or map is a calloc'ed duplicate that
// the caller frees (StrFreeStringList, StrFreeStrStrMapList). Maps are
// ordered by cmp_str.
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"

class CComboBox;
class CXTPControlComboBox;

// Flags of GfxTraverseFilesForAllSubsDir.
#define GFX_TRAVERSE_FOLDERS 1  // collect folder paths (into `folders`)
#define GFX_TRAVERSE_FILES 2    // collect file paths
#define GFX_TRAVERSE_SUBDIRS 4  // walk into subfolders

// Every entry of the folder: a folder whose name equals `skipFolder`
// (ignoring case) is passed over; any other folder's full path goes to
// `folders` (flag 1, when given) and it is walked after the files (flag 4),
// in the order found, with depth + 1. With flag 2 each file with a '.' in its
// name goes (less the base length) to `files`, or to `excludedFiles` (when
// given) when an include list is given and lacks its extension or the exclude
// list holds it; files without '.' are passed over. Returns 0; nothing is
// done for a null or empty folder, a null `files` or a depth above 15.
BRENNIC_CAPI int GfxTraverseFilesForAllSubsDir(int depth, const TCHAR* folder, int baseLen, const TCHAR* includeExts,
                                              const TCHAR* excludeExts, const TCHAR* skipFolder,
                                              std::vector<TCHAR*>* files, std::vector<TCHAR*>* excludedFiles,
                                              std::vector<TCHAR*>* folders, int flags);

// Compares trees by relative path. Every folder is walked except those whose
// name, written "/%s/", occurs in `skipFolders` (such as "/obj/.svn/"). A
// file with a '.' whose extension an include list lacks is dropped; one that
// the exclude list holds goes to `secondMap`; any other goes to `mainMap`,
// or to `secondMap` when `mainMap` already holds its key. Key: the path less
// the base length; value: the full path; a key already in the target map is
// not added again. Walking a second tree into the same maps thus puts every
// file both trees share into `secondMap`. Returns 0 (nothing done for a null
// `mainMap`, a null or empty folder or a depth above 15).
BRENNIC_CAPI int GfxTraverseFilesForAllSubsDir2(int depth, const TCHAR* folder, int baseLen, const TCHAR* includeExts,
                                               const TCHAR* excludeExts, const TCHAR* skipFolders,
                                               std::map<TCHAR*, TCHAR*, cmp_str>* mainMap,
                                               std::map<TCHAR*, TCHAR*, cmp_str>* secondMap);

// Looks for folders by name. Pattern, excluded prefix and file name are
// compared lower-cased; a base length below 1 becomes the length of the
// folder (with its '\'). A folder whose lower-cased name begins with the
// excluded prefix is neither reported nor walked into.
// Without a file name (or without `matchPath`) a folder matches when no
// pattern is given, when its name contains the pattern or, with `matchPath`,
// when its path less the base length does; a match is copied to `found` (with
// no trailing '\') and added to `folders` (may be null), and every other
// folder is walked into after the entries of its parent.
// With `matchPath` and a file name, every folder is walked into, and a file
// whose lower-cased name equals the file name in a folder whose path less the
// base length contains the pattern makes that folder (with a trailing '\')
// the find and ends the look at that folder's further entries; with `stop`
// the walk then does not go below it. `found` holds the last find. Returns 0.
BRENNIC_CAPI int GfxTraverseDirNameForAllSubsDir(int depth, const TCHAR* folder, int baseLen, const TCHAR* pattern,
                                                const TCHAR* excludedPrefix, const TCHAR* fileName, TCHAR* found,
                                                BOOL matchPath, BOOL stop, std::vector<TCHAR*>* folders);

// The check of GfxCheckFilesWithDirRecursive: (context, caller's int, folder
// with its '\', name, extension without '.' (empty when none), full path,
// size in bytes (low 32 bits), attributes, code). Code 0: a file to check;
// code 2: any other file (its result is ignored). Returning 0 for a code-0
// file ends the walk of that folder.
typedef int (*callbackdef_check_file)(void* context, int callerInt, const TCHAR* folder, const TCHAR* name,
                                      const TCHAR* ext, const TCHAR* path, DWORD size, DWORD attributes, int code);
// Hands every file not marked hidden of the tree to the callback, a folder's
// files (in the order found) before its subfolders. A '*' in the folder text
// ends the folder; the text after it with a '.' appended is the exclude list
// of that folder only (such as "C:\src\*.obj.pdb"); otherwise, and below it,
// `excludeExts` with a '.' appended (".obj.pdb" -> ".obj.pdb."). The include
// list is ".%s." of `includeExts` ("cpp.h") unless that is null or begins
// with '*'. Code 0 goes to a file whose extension the include list holds, and
// to any file not in the exclude list when there is no include list or it has
// no extension; code 2 to the rest. When the callback returns 0 for a code-0
// file the walk of that folder stops at once (its remaining files and all its
// subfolders are skipped); the folders above carry on. Nothing is done
// without a context or a callback. Returns 0.
BRENNIC_CAPI int GfxCheckFilesWithDirRecursive(const TCHAR* folder, const TCHAR* includeExts,
                                              const TCHAR* excludeExts, int callerInt, void* context,
                                              callbackdef_check_file check);

// Searches the tree ("%s\*.*" of each folder; a trailing '\' of `folder` is
// dropped) to depth 8: a file whose name equals `fileName` (ignoring case)
// makes the folder itself the find; a folder whose name contains `namePart`
// makes folder + '\' + name the find; the other folders are searched
// afterwards, in order, until one finds. Hidden entries are passed over with
// `skipHidden`. 1 with `found` written, else 0.
BRENNIC_CAPI int GfxFindDirWithSearching(int depth, const TCHAR* folder, const TCHAR* namePart, const TCHAR* fileName,
                                        TCHAR* found, BOOL skipHidden);

// The first entry of folder + pattern that is a folder holding the file
// `fileName` (the "." entry stands for the folder itself). 1 and the found
// folder with a trailing '\' ("." gives the folder itself); else 0 and an
// empty output.
BRENNIC_CAPI int GfxFindDirAndFileName(const TCHAR* folder, const TCHAR* pattern, const TCHAR* fileName, TCHAR* found);

// The first file (not folder) of folder + pattern; the folder is used as
// given (end it in '\'). 1 and folder + name in `path`, else 0.
BRENNIC_CAPI int GfxFindFileByExt(const TCHAR* folder, const TCHAR* pattern, TCHAR* path);

// The first file of folder + `extOrPattern` when that begins with '*', else
// of folder + "*." + extension, whose name does not contain `excludedPart`
// (null or empty: none). 1 and its full path, else 0.
BRENNIC_CAPI int GfxFindFirstFileWithExt(const TCHAR* folder, const TCHAR* extOrPattern, const TCHAR* excludedPart,
                                        TCHAR* path);

// The first folder (`wantFolder`, "." and ".." left out) or file matching the
// pattern path, which must contain '*' ("C:\jdk\jdk1.8*"). `fullPath`: the
// pattern's folder part and the name, with a trailing '\' for a folder with
// `trailingSep`; `name` (may be null): the name. Hidden entries are passed
// over with `skipHidden`. 1 when found, else 0.
BRENNIC_CAPI int GfxFindOneDirOrFileWithPattern(const TCHAR* patternPath, TCHAR* fullPath, TCHAR* name,
                                               BOOL wantFolder, BOOL trailingSep, BOOL skipHidden);

// Empties the combo box, adds and selects `firstItem` when it is not empty,
// then adds the name of each file (not folder) of folder + pattern in the
// order found (hidden ones passed over with `skipHidden`). The n-th file added
// (from 1) is selected when n equals `selectIndex`; failing that, a file
// whose name equals `selectName` (case-sensitive). `selectedName` (may be
// null) receives the selected file's name (empty when none). Returns the
// number of names added (0 for a null combo box).
BRENNIC_CAPI int GfxFillFilesToComboBox(const TCHAR* folder, const TCHAR* pattern, CComboBox* combo,
                                       const TCHAR* firstItem, int selectIndex, const TCHAR* selectName,
                                       TCHAR* selectedName, BOOL skipHidden);
// The same for a toolbar combo box (0 for a null combo, an empty folder or a null pattern).
BRENNIC_CAPI int GfxXTPComboBoxFillFiles(const TCHAR* folder, const TCHAR* pattern, CXTPControlComboBox* combo,
                                        const TCHAR* firstItem, int selectIndex, const TCHAR* selectName,
                                        TCHAR* selectedName, BOOL skipHidden);
