#pragma once
// Batch files from templates: GfxRemovePauseCmdInBathcFile turns a build or
// deploy batch template into a batch file that runs without a person at the
// console.
//
// Template: UTF-8 (with or without its mark) or the ANSI code page, lines cut
// at LF (a CR before it trimmed away), each taken from its first non-blank,
// trimmed on the right and cut at 999 characters. Empty lines, "PAUSE" lines
// (the first seven characters, upper-cased, read "PAUSE") and lines beginning
// "REM " (any case) are dropped; every other line counts in the result.
//
// Output: written from empty, through "<output>.tmp" moved over the output
// once complete (a failed run leaves an existing output as it was). It is in
// the template's encoding: UTF-8 with the mark when the template had it,
// UTF-8 without a mark when the template was UTF-8 without one, else the ANSI
// code page. Every line ends in CR LF.
//
// Placeholders (argument numbers as in the declaration below; a value is put
// in only when its argument is given; every occurrence is replaced):
//   {YYYY} "%04d", {YY} year less 2000 "%02d", {MM} {DD} "%02d",
//   {DATE} {BASE_DATE} "%04d-%02d-%02d", {DATE2} "%02d-%02d-%02d",
//   {TIME} "%02d%02d%02d" of the given time (year not 0) or the local time;
//   {MODEL} 5, {MODEL_GROUP} 4, {CUR_DIR} 20, {SRC_DIR} 21, {OUT_DIR} 22,
//   {COPY_ORG_DIR} {COPY_SRC_DIR} 23 (with a trailing '\'),
//   {COPY_ORG_DRIVE} {COPY_SRC_DRIVE} its first character,
//   {COPY_TARGET_DIR} {COPY_OUT_DIR} 24, {PARAM} 26, {PARAM2} 27,
//   {DEVICE_TARGET_DIR} 25, {TOOL_PATH} 3 (or empty), {RUN_MODE} 31 "%d",
//   {EXE_FILE_NAME} 6 and {EXE_FILE_NAME2} 13 (missing: the line is commented
//   out when `commentOut` is set).
// Expansions (the template line itself is then not written unless they wrote
// nothing):
//   {COPY_ORG_FILES}: one line per file of the copy source folder (into its
//     subfolders with `scan`; the clock-hand folders "hour", "minute",
//     "second" when it holds at most 3 files), with {REL_PATH}, {SUB_DIRS}
//     ('/' form) and {SUB_DIRW} ('\' form) filled (StrReplaceFilePathWithNames);
//   {SUB_DIRS} / {SUB_DIRW} alone: one line per subfolder of the copy source;
//     with `scan` images whose suffix letter is 'n' are left out of the scan;
//   {UI_PKG_FILES} {UI_RES_FILES} (lists 7, 8) and {UI_PKG_FILES2}
//     {UI_RES_FILES2} (lists 14, 15): one line per ';'-separated item with
//     {GIT_TARGET_DIR} 9, {RES_RELEASE_DIR} 11, {SUB_RELEASE_DIR} 12,
//     {SO_DIST_DIR} 10 (the "2" forms: 16, 18, 19, 17) filled; a missing list
//     comments the line out when `commentOut` is set;
//   "*." with wildcard mode 1 or 2: one line per matching file of the folder
//     written in front of the pattern (made absolute against the current
//     folder 20, else the process's), the pattern replaced by the file's path
//     relative to it and a second "*." pattern by its folder part; "*.*d" adds
//     2 to the walk flags (the mode), "*.*d2" adds 4; another pattern than
//     "*.*" is the extension filter. The line is then treated as commented out.
// {RELEASE_DIR} and {RELEASE_DIR2} only make a line a template line and stay
// unfilled: no argument is mapped to them.
//
// Command safety: a value (an argument or a name found in a folder) holding a
// character that changes a command line (" & | < > ^ % ` $ ; CR LF) is not
// filled in. Its line is written as "REM " + the line without it and counted
// in *refused (may be null), whatever `commentOut` says.
//
// Result: the number of template lines kept; 0 when the template is missing,
// the output path is null or the output cannot be written. Texts 3 to 27 and
// the time may be null.
#include "brennic_api.h"
#include "platform/base/types.h"

BRENNIC_CAPI int GfxRemovePauseCmdInBathcFile(
    LPCTSTR templatePath, LPCTSTR outputPath, LPCTSTR toolPath, LPCTSTR modelGroup, LPCTSTR model,
    LPCTSTR exeFileName, LPCTSTR uiPkgFiles, LPCTSTR uiResFiles, LPCTSTR gitTargetDir, LPCTSTR soDistDir,
    LPCTSTR resReleaseDir, LPCTSTR subReleaseDir, LPCTSTR exeFileName2, LPCTSTR uiPkgFiles2, LPCTSTR uiResFiles2,
    LPCTSTR gitTargetDir2, LPCTSTR soDistDir2, LPCTSTR resReleaseDir2, LPCTSTR subReleaseDir2, LPCTSTR curDir,
    LPCTSTR srcDir, LPCTSTR outDir, LPCTSTR copyOrgDir, LPCTSTR copyTargetDir, LPCTSTR deviceTargetDir,
    LPCTSTR param, LPCTSTR param2, const SYSTEMTIME* time, BOOL commentOut, int wildcardMode, int runMode,
    BOOL scan, int* refused = nullptr);
