#pragma once
// Batch work on zip-based files (zip archives, Office Open XML documents, iOS
// and Android packages, Java archives): recognition by extension and by
// header, an archive rebuilt with one entry replaced, a list of file names to
// skip, and a folder walk that mirrors a tree into an output folder and hands
// every file to a find-and-replace step.
//
// The module keeps one session per process (the option record, the lists and
// the open output archive) without locks: one session and one walk at a time.
// Progress goes to the standard output of the process (texts as UTF-8).
//
// The find-and-replace steps do no work yet: they answer 0 (the text-file step
// sets its code to -2). What the walk expects of the text-file step: it writes
// the output file with the record's replacements applied, returns the bytes
// written (above 0) on success and sets the code to -4 when the output equals
// the input.
//
// Paths are in the system's form ('\' or '/', UTF-16); folders given to the
// walk end in a separator (one is added when missing).
#include <cstddef>

#include "brennic_api.h"
#include "platform/base/types.h"

// Walk flags (find_replace_option_s::walkFlags).
#define ZIP_WALK_SUBFOLDERS 0x0001u     // enter subfolders
#define ZIP_WALK_IN_PLACE 0x0002u       // no output folder: each file's output is in its own folder
#define ZIP_WALK_SKIP_PREFIX 0x0004u    // skip files whose title begins with skipPrefix (any case)
#define ZIP_WALK_SKIP_EXT 0x0008u       // skip files whose lower-case extension occurs as "*.ext*" in skipExtensions
#define ZIP_WALK_RENAME_FILES 0x0040u   // rename files through the name transform
#define ZIP_WALK_RENAME_FOLDERS 0x0080u // rename folders through the name transform
#define ZIP_WALK_HIDDEN 0x4000u         // include hidden entries

// Print flags of ZipTraverseDir.
#define ZIP_PRINT_FOLDER 0x01  // "--(Input Folder)-- : ..."
#define ZIP_PRINT_DONE 0x02    // a file processed
#define ZIP_PRINT_FAIL 0x04    // a file that failed or was skipped
#define ZIP_PRINT_RENAME 0x08  // a folder rename that failed

// The option record: 4,468 bytes, copied in and out whole (it crosses libraries).
#pragma pack(push, 1)
struct find_replace_option_s {
  WORD option;                 // 0x0000
  BYTE reserved0002[0x40E];    // 0x0002
  TCHAR baseFolder[260];       // 0x0410 base folder for relative paths
  TCHAR skipPath[260];         // 0x0618 a file path the walk skips
  WORD word0820;               // 0x0820
  BYTE reserved0822[0x206];    // 0x0822
  TCHAR skipPrefix[260];       // 0x0A28 title prefix of files to skip
  TCHAR skipExtensions[630];   // 0x0C30 entries "*.ext*"
  DWORD walkFlags;             // 0x111C ZIP_WALK_*
  BYTE reserved1120[0x3D];     // 0x1120
  BYTE initialised;            // 0x115D 1 after ZipInitFindReplaceModule
  BYTE stepOption;             // 0x115E handed to the find-and-replace step (1 after initialisation)
  BYTE reserved115F;           // 0x115F
  int value1160;               // 0x1160
  int filesProcessed;          // 0x1164 files the step handled with success
  int value1168;               // 0x1168
  int filesSeen;               // 0x116C files collected by walks
  int value1170;               // 0x1170
};
#pragma pack(pop)

// Starts a session: the record zeroed (initialised and stepOption 1), counters
// 0, no open archive, every list freed. The result carries no meaning (0).
BRENNIC_CAPI int ZipInitFindReplaceModule();
// Closes the open output archive and frees every list. Result 0.
BRENNIC_CAPI int ZipClearFindReplaceModule();
BRENNIC_CAPI find_replace_option_s* ZipGetFindReplaceOption();
// Copies the whole record in; a null pointer changes nothing.
BRENNIC_CAPI void ZipSetFindReplaceOption(const find_replace_option_s* option);

// 1 when the extension (behind the last '.' of the last path piece, case
// counting) is one of "*.zip;*.docx;*.xlsx;*.pptx;*.ipa;*.z;*.apk;*.jar;".
BRENNIC_CAPI int ZipIsCompatibleFileFormat(const TCHAR* path);
// 1 when the (at least 3) bytes begin with 'P', 'K' and a byte from 1 to 254; 0 for null.
BRENNIC_CAPI int ZipIsValidFileBuffer(const BYTE* bytes);
// 1 when the file opens, is longer than 3 bytes and its first 3 bytes pass ZipIsValidFileBuffer.
BRENNIC_CAPI int ZipIsValidFileHeader(const TCHAR* path);

// Writes at `outputPath` the archive with entry `entryName` (compared without
// regard to case, '\' read as '/') holding `content`: the other entries are
// copied in order as they are stored (not packed again; unpacked and added
// when a password is given), folders stay folders; the entry is left out for
// null content and added at the end when the archive has none of that name.
// 1 on success; 0 for a null or unreadable archive, an output that cannot be
// created or any failure to read, copy or write.
BRENNIC_CAPI int ZipReplaceFileInZipBuffer(const BYTE* archive, int length, const TCHAR* outputPath,
                                           const TCHAR* entryName, const BYTE* content, int contentLength,
                                           const char* password);
// The same on an archive file; 0 when it cannot be read.
BRENNIC_CAPI int ZipReplaceFile(const TCHAR* archivePath, const TCHAR* outputPath, const TCHAR* entryName,
                                const BYTE* content, int contentLength, const char* password);

// Adds the lines of the file (trimmed, non-empty, ANSI code page) to the skip
// list, patterns "title*.ext*" (see StrIsFileNameDetected2); `clear` frees
// the skip lists first. The number of patterns added; 0 for an unreadable file.
BRENNIC_CAPI int ZipLoadSkipStrings(const TCHAR* path, int clear);
// Frees the find lists when `clear` is set; reads nothing, returns 0.
BRENNIC_CAPI int ZipLoadFindStrings(const TCHAR* path, int clear);
// The number of patterns in the skip list.
BRENNIC_CAPI int ZipGetSkipStringCount();

// Walks `inputFolder` (files matching "*.<extFilter>", or all), mirroring it
// into outputBase + relativeFolder (or in place with ZIP_WALK_IN_PLACE) and
// handing each file that is not skipped to ZipFindAndReplaceFromTextFile.
// Subfolders (not "cvs" or ".svn") are walked after the files with print
// flags 3. Returns the number of files collected by this call and its subfolders.
BRENNIC_CAPI int ZipTraverseDir(const TCHAR* inputFolder, const TCHAR* relativeFolder, const TCHAR* extFilter,
                                const TCHAR* outputBase, int printFlags);

// The find-and-replace steps (no work yet, see above).
BRENNIC_CAPI int ZipFindAndReplaceFromTextFile(const TCHAR* inputPath, const TCHAR* outputPath,
                                               const TCHAR* relativeName, BYTE option, const TCHAR* ext,
                                               int* code);
BRENNIC_CAPI int ZipFindAndReplaceFromZipBuffer();
BRENNIC_CAPI int ZipFindAndReplaceFromZipFile();
// Loads the file, prints "File opened : <path>" and answers
// ZipFindAndReplaceFromZipBuffer(); 0 when the file cannot be read.
BRENNIC_CAPI int ZipFindAndReplaceFromZipFileAsSameFormat(const TCHAR* path);
