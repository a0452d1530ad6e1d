#pragma once
// Small text formats: the login file read for unattended log-ins, a filter
// that copies a source text leaving out one conditional block, a sitemap
// writer for published files, and a writer to the program's standard output.
//
// Paths are UTF-16 in the system's form. Streams are C streams (those of
// platform/fs/stdio.h included: a text-mode stream writes each '\n' as CR LF
// and reads CR LF back as '\n').
#include <cstdio>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

// Login file: up to three values (login id, password, a third value) on the
// first three lines that are not empty. Each line is cut to 199 characters and
// trimmed on the right; its value is the text after its last space, TAB, ':'
// or '=' (the whole line without one), so "id: someone" and "someone" give the
// same id. An id may hold only ASCII letters, digits, '.', '_' and '@': a
// non-empty id counts 1, but it is copied out only when it passes that test,
// and one that fails leaves the password and third value unread. Each value is
// copied with at most `maxLen` characters and a NUL (the buffer holds maxLen+1;
// maxLen below 1: the whole value, at most 199 characters). Outputs may be
// null. Returns the number of values accepted (0 to 3).
BRENNIC_CAPI int GfxParseLoginIdAndPasswordByText(const TCHAR* text, TCHAR* id, TCHAR* password, TCHAR* third,
                                                  int maxLen);
// The same on a file in UTF-8 (with or without its mark) or the ANSI code
// page. A login file holds a password: one that the file's group or others may
// read is refused (0, the reason goes to the debug output), so keep it mode
// 0600. 0 and the outputs untouched when the file is missing, unreadable,
// empty or refused.
BRENNIC_CAPI int GfxParseLoginIdAndPasswordByFile(const TCHAR* path, TCHAR* id, TCHAR* password, TCHAR* third,
                                                  int maxLen);

// Copies the lines of `source` to `output` as "line\n", leaving out the first
// conditional block of `symbol`: from the first line holding the symbol
// followed by the line's end, a TAB, LF, CR, space or '/' (so "#ifdef
// DEBUG_ONLY" and not "#ifdef DEBUG_ONLY_X"), up to and including the next line
// beginning with "#endif". Lines are read as text of at most 1,023 characters
// (a longer line goes on as the next one), a trailing CR removed and trimmed on
// the right; empty lines are passed over. Each line keeps its bytes (UTF-8 or
// ANSI), and a UTF-8 mark at the start of the source goes before the first line
// written. A null or empty symbol leaves nothing out. Returns the lines written
// (0 for a null stream).
BRENNIC_CAPI int GfxTextFilteringByIFDEFBlockByPtr(FILE* source, FILE* output, const TCHAR* symbol);
// The same with the source opened in text mode ("rt"); 0 when it cannot be opened.
BRENNIC_CAPI int GfxTextFilteringByIFDEFBlockByPath(const TCHAR* sourcePath, FILE* output, const TCHAR* symbol);

// Writes a sitemap (Sitemaps protocol 0.9, UTF-8 with its mark, CR LF line
// ends) for the files of `paths` into the folder of the first path, named
// `fileName` (null: "sitemap.xml"), through a temporary file moved over it:
//   <?xml version="1.0" encoding="UTF-8" standalone="no"?>
//   <urlset xmlns = "http://www.sitemaps.org/schemas/sitemap/0.9">
//   \t<url><loc>ROOT/FOLDER/NAME</loc></url>     one line per path
//   </urlset>
// ROOT is `site` cut at the first '/' after its "://" (at its first '/'
// without one), so scheme and host remain; FOLDER is the name of the folder
// holding the file and NAME the file name (GfxSplitFileName), with & < > " '
// written as XML entities. Null entries are passed over. With `freeList` the
// texts are freed (StrFreeStringList). Returns the number of entries in the
// list (also when the file cannot be written); 0 for a null list.
BRENNIC_CAPI int GfxGenerateSiteMapFile(std::vector<TCHAR*>* paths, const TCHAR* site, const TCHAR* fileName,
                                        BOOL freeList);

// Writes the text's bytes (no terminator) to standard output; the bytes
// written, 0 for a null text or without a standard output.
BRENNIC_CAPI int GfxWriteMsgToConsoleWndA(const char* text);
