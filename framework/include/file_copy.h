#pragma once
// Copying, moving, renaming and deleting single files, folders and trees:
// copies with a backup or a free numbered name, copies of what a list file
// names, a one-way folder sync with progress lines, deletion by list, by
// pattern or by extension down a tree.
//
// Paths and folders are UTF-16 in the system's form, at most 259 characters:
// a longer path or folder argument is refused (0) and an entry whose path
// would pass 259 characters is passed over, since a cut path would name
// another file; patterns and prefixes are cut at 259. Folder arguments get a
// trailing '\' when they lack one. Copies go through a temporary file beside
// the target that replaces it only once complete (CopyFile of the platform
// layer), so a failed copy never leaves a half-written file over a good one.
// A backup is "<path>.bak"; the backup of a backup gets ".bak" once more.
//
// Stop flag: an int that the caller may change from another thread while a
// loop runs (read atomically); a loop that takes one goes on only while it is
// not 0 (the recursive deletion goes down only while it is exactly 1). A null
// flag lets the loops run to the end.
//
// Results are 1 / counts of what was done; nothing reports an error text
// except the sync's progress lines. Deletion walks never follow a symbolic
// link to a folder (nothing outside the given tree is deleted).
#include "brennic_api.h"
#include "platform/base/types.h"
#include "work_progress.h"

// 1 when the copy was made. Same source and target (ignoring case): 0. With
// `backup` an existing target first moves to its backup name (an old backup
// is deleted); with `freeName` the copy goes to the first free numbered name
// of the target (GfxGetNextFileNameWithNumber2). The copy fails when its
// destination exists. After a copy with `deleteSource` the source is removed
// (GfxRemoveFile).
BRENNIC_CAPI int GfxCopyFile(const TCHAR* source, const TCHAR* target, BOOL deleteSource, BOOL freeName, BOOL backup);
// GfxCopyFile with `deleteSource` and no free name.
BRENNIC_CAPI int GfxMoveFile(const TCHAR* source, const TCHAR* target, BOOL backup);
// Moves the file to "<path>.bak", an existing backup first moving on to its
// own backup name ("a.txt.bak" -> "a.txt.bak.bak"). 1 when done; 0 for a
// missing file or a name that would pass 259 characters.
BRENNIC_CAPI int GfxDoBackupFile(const TCHAR* path);
// Deletes a file (not a folder) after an attempt to clear its read-only
// attribute; 1 when it was deleted.
BRENNIC_CAPI int GfxRemoveFile(const TCHAR* path);
// Renames an existing file that is not read-only (after the same attempt) to
// a target of another name (ignoring case); with `replace` an existing target
// is deleted first. 1 when the file has its new name.
BRENNIC_CAPI int GfxRenameFile(const TCHAR* source, const TCHAR* target, BOOL replace);

// Copies source folder + name over target folder + name. With `backup` an
// existing target moves to "<target>.bak" (an old one deleted) first. 1 when
// copied, also when both paths are the same; 0 when the source is missing.
BRENNIC_CAPI int GfxCopyFileWith2Folder(const TCHAR* name, const TCHAR* sourceFolder, const TCHAR* targetFolder,
                                       BOOL backup);
// Copies every file of the folder matching the pattern (null or empty:
// "*.*"), overwriting, into the target folder; hidden files are passed over
// with `skipHidden`, a copy onto itself is passed over. The stop flag is read
// after each entry. Returns the number of files copied.
BRENNIC_CAPI int GfxCopyFiles(const TCHAR* sourceFolder, const TCHAR* targetFolder, const TCHAR* pattern,
                             BOOL skipHidden, int* stop);
// The same for a wildcard path ("C:\in\*.png", which must contain '*'), each
// copy named prefix + name (null prefix: none).
BRENNIC_CAPI int GfxCopyFilesWithPattern(const TCHAR* wildcardPath, const TCHAR* targetFolder, const TCHAR* prefix,
                                        BOOL skipHidden, int* stop);
// Copies a file on a network drive or share to the local folder. The source
// may be quoted; its name is the text after its last '\' (else '/') up to a
// double quote. Its drive is the text up to and including the first ':' when
// that is under 10 characters: it must be a network drive (DRIVE_REMOTE);
// without one the source must begin with "\\". The local file (local folder +
// name) is replaced once the copy is complete. `localPath` (may be null): the
// local path, in double quotes with `quote`. 1 when copied, else 0.
BRENNIC_CAPI int GfxCopyNetworkFileToLocal(const TCHAR* source, const TCHAR* localFolder, TCHAR* localPath,
                                          BOOL quote);

// One-way sync of one folder's files (no subfolders). A trailing '\' or '/'
// of either folder is dropped and "%s\%s" joins. Without an existing target
// folder the callback gets "* Target Dir(%s) is not exist. Please select
// valid directory." and the result is 0; otherwise "-- Copy %s -> %s" first.
// For each entry of the source: a hidden one with `skipHidden` is counted as
// skipped; a folder is counted as a folder (`subFolders` has no further
// effect); a file is counted and skipped when its extension (the text after
// its last '.') is one of the ';'-separated items of `skipExts` (whole items,
// ignoring case; blanks around an item and a leading "*." or "." are not
// part of it: "obj;pdb" skips x.obj and x.PDB, not x.b), when its name equals
// `skipName` (ignoring case), or with `keepExisting` when the target has it:
// "%03d : %s (%.1lf MB) -- SKIPPED". Otherwise "%03d : %s (%.1lf MB)", the
// copy (overwriting) and "\t--> SUCCESS" or "\t--> FAILED" (code 403). At
// the end "-- Finished (Sucess : %d / Failed : %d, Skip : %d) [%d Files, %d
// Directories]". %03d is the file's number among the files, %s its name, MB
// = bytes / 1,048,576.
// Callback arguments: per-file lines (context, file number, 1, -1.0, -1.0, ok
// flag, file number, code, text, 0, null); the start, end and error lines
// (context, 0, 1, -1.0, -1.0, 1, 0, 0, text, 0, null). A result of -1 ends
// the loop (the end line still follows). The callback may be null. Returns
// the number of files copied.
BRENNIC_CAPI int GfxDirSyncWithFileCopy(const TCHAR* sourceFolder, const TCHAR* targetFolder, const TCHAR* skipExts,
                                       const TCHAR* skipName, BOOL keepExisting, BOOL subFolders, BOOL skipHidden,
                                       void* context, callbackdef_work_progress progress);

// Copies the files a list file names from the source to the target folder
// (overwriting). The list is read as UTF-8 behind a mark, as UTF-8 when the
// whole file is, else from the ANSI code page; lines end at CR or LF, each is
// cut at 998 characters and at its first '#', and trimmed; empty lines are
// passed over. With both `mode` and `type` only one section is copied: it
// opens at a line "[mode-type]", "[mode-type-BEGIN]" or "[type-BEGIN]" and
// closes for good at "[mode-type-END]" or "[type-END]" (ignoring case).
// Returns the number of files copied (0 for a missing list file or folder).
BRENNIC_CAPI int GfxFileCopyFromTextFileByMode(const TCHAR* listFile, const TCHAR* sourceFolder,
                                              const TCHAR* targetFolder, const TCHAR* mode, const TCHAR* type);

// Cuts `names` at `sep`, trims each item, passes over empty ones and those
// longer than 259 characters, passes each through `nameFormat` when given (one %s, such
// as u"%s.obj"), and deletes folder + name when that file exists. Returns the
// number of listed files that existed.
BRENNIC_CAPI int GfxDeleteFiles(const TCHAR* folder, const TCHAR* names, TCHAR sep, const TCHAR* nameFormat);
// Deletes every file of the folder matching the pattern (null or empty:
// "*.*"); the number deleted.
BRENNIC_CAPI int GfxDeleteMultipleFiles(const TCHAR* folder, const TCHAR* pattern, int* stop);
// The same, then the same in every subfolder whose name matches the pattern,
// down to level 8 (the given folder being level 1); the number deleted.
BRENNIC_CAPI int GfxDeleteFilesWithSubDir(const TCHAR* folder, const TCHAR* pattern, int* stop);
// Deletes the files of a tree not marked hidden whose lower-cased ".%s."
// extension occurs in the filter (every file without a filter) and removes
// the subfolders that became empty. A '*' in the folder text ends the folder
// and the text after it with a '.' added is the filter of that folder only
// ("C:\out\*.obj.pdb"); otherwise, and below it, `exts` with a '.' added
// (".obj.pdb"; null or empty: no filter). `unused` has no effect. Returns 0.
BRENNIC_CAPI int GfxRemoveFilesWithDirRecursive(const TCHAR* folder, const TCHAR* exts, int unused);
