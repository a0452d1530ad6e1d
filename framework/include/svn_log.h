#pragma once
// Reading the history of a Subversion repository with the svn command-line
// client, entry by entry, with a score per changed path.
//
// Running the client: the program is started from an argument vector through
// the console runner (GfxRunConsoleArgs), never through a shell, so the
// client path, the user name and the repository are each one argument
// whatever they hold:
//   <client> log --xml --stop-on-copy [-r {start}:{end}] [--search <user>]
//            --username <user> --password-from-stdin --non-interactive
//            --no-auth-cache -v <repository> [-l <count>]
// The password reaches the client only on its standard input, never its
// command line. --search narrows the reply on the server side when only the
// user's entries are asked for (glob characters of the name are escaped);
// the author is checked again here, ignoring case. -l is left out when the
// count is not above 0 (the whole history). The run has no time limit.
//
// Period: the first day from 00:00:00 and the last day to 23:59:59, written
// "%04d-%02d-%02dT%02d:%02d:%02d.000Z". With `toUtc` both are moved from the
// machine's local time to UTC by the zone offset in minutes (half-hour zones
// and summer time of the day included); without it they are sent as given.
// The caller's records are never changed.
//
// Reply: bytes decoded as UTF-8 when they are well-formed UTF-8, as ANSI
// otherwise; looked over by the XML guard (nesting, no DTD) and parsed with
// TinyXML. Values per entry of the `log` element:
//   revision   `revision` attribute of `logentry`
//   author     text of `author`
//   time       text of `date` (UTC as the log gives it, no fractions)
//   message    text of `msg` from its first non-blank character up to the first
//              LF (a CR before it dropped), at most 299 characters; empty for
//              entries of other authors
//   paths      one line per `path` element: "%d\t%lf\t%s\r" (ordinal from 0,
//              score, path text)
//   score      sum of the path scores: a path of kind "file" scores 0.9 times
//              the weight of its action (A/a added, M/m modified, D/d deleted,
//              anything else 0); other kinds score 0
//   total      running sum of the scores of the user's own entries
//
// Text output (optional CString): with `textLines` set every reported entry
// appends "%s %s (rev %d)\r\n" (without `withRevision`: "%s %s\r\n") of its
// time "YYYY-MM-DD HH:MM:SS" and its message line; an entry without a message
// (the user's with an empty message, or another author's) shows its author
// in the message's place. Text already in the output is kept. A reply that is
// not XML is appended to the output as it came.
//
// Results: 1 when the reply held a `log` element, else 0 (no credentials, no
// client or repository, no output, not XML, no `log` element).
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Kinds of the callback.
#define SVN_LOG_KIND_PARSED 1  // the reply was parsed, before the first entry; all else 0 or null
#define SVN_LOG_KIND_ENTRY 2   // one reported entry: number = entries so far (from 1), logIndex = `idx` of `log`
#define SVN_LOG_KIND_END 8     // at the end whenever the client gave output: number = entries reported

// The most characters of the first message line.
#define SVN_LOG_MESSAGE_MAX 299

// (context, kind, text (always ""), number, logIndex, author, message, paths,
// time, revision, pathCount, score, total); the result is not used. The texts
// and the time live only for the call.
typedef int (*callbackdef_svn_log)(void* context, int kind, const TCHAR* text, int number, int logIndex,
                                   const TCHAR* author, const TCHAR* message, const TCHAR* paths, SYSTEMTIME* time,
                                   int revision, int pathCount, double score, double total);

// `plain` 1: user and password are plain texts; 0: cipher texts of the
// settings cipher key (GFX_CIPHER_KEY_SETTINGS) with the stamp year, month,
// day, deciphered only when both are non-empty. `first`/`last` null: no
// period, `count` entries. `unused` is not read. Blocks until the client ends;
// the console runner keeps one output per call, so calls on several threads
// do not mix their replies.
BRENNIC_CAPI int GfxSVNGetLog2(const TCHAR* client, int plain, const TCHAR* user, const TCHAR* password, int year,
                               int month, int day, const TCHAR* repository, SYSTEMTIME* first, SYSTEMTIME* last,
                               int count, void* context, callbackdef_svn_log callback, CString* output,
                               double addedWeight, double modifiedWeight, double deletedWeight, int allAuthors,
                               int unused, int withRevision, int textLines, int toUtc);

// GfxSVNGetLog2 with the stamp as three 16-bit numbers (year, month, day);
// null gives zeros.
BRENNIC_CAPI int GfxSVNGetLog(const TCHAR* client, int plain, const TCHAR* user, const TCHAR* password,
                              const WORD* stamp, const TCHAR* repository, SYSTEMTIME* first, SYSTEMTIME* last,
                              int count, void* context, callbackdef_svn_log callback, CString* output,
                              double addedWeight, double modifiedWeight, double deletedWeight, int allAuthors,
                              int unused, int withRevision, int textLines, int toUtc);

// ---- The reply reader behind GfxSVNGetLog2 (no client needed)

struct svn_log_read_s {
  const TCHAR* user = nullptr;  // whose entries are "own" (ignoring case); null or empty: nobody's
  int allAuthors = 0;           // 1: every entry is reported; 0: only the user's
  double addedWeight = 0;
  double modifiedWeight = 0;
  double deletedWeight = 0;
  void* context = nullptr;
  callbackdef_svn_log callback = nullptr;  // may be null
  CString* output = nullptr;               // may be null
  int withRevision = 0;
  int textLines = 0;
};

// Walks the client's reply (`length` bytes; below 0: up to the NUL) as
// GfxSVNGetLog2 does after the run: kinds 1, 2 ... and 8, the text output,
// and the result (1 with a `log` element). An empty reply gives 0 and no
// callback.
BRENNIC_API int GfxSVNReadLogReply(const char* reply, int length, const svn_log_read_s& read);

// The period argument "{start}:{end}" of the rules above for the days of
// `first` and `last` (only their dates are read); empty for a null record.
BRENNIC_API CString GfxSVNLogPeriodText(const SYSTEMTIME* first, const SYSTEMTIME* last, int toUtc);

// The score of one path: kind "file" and an action A/M/D (any case) give 0.9
// times its weight; everything else 0.
BRENNIC_API double GfxSVNPathScore(const TCHAR* kind, const TCHAR* action, double addedWeight,
                                   double modifiedWeight, double deletedWeight);
