#pragma once
// Olvesk's window-free engine (the static library olvesk_engine): the Redmine
// request addresses and documents, the readers of Redmine's XML replies, the
// local store of projects and issues in the issue database, and the weekly
// report period. Everything a server sends is untrusted: a reader gives no
// entries (or cut values) for a malformed, huge or incomplete document and
// never reads past its input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"

struct sqlite3;

namespace olvesk {

// ---- reads (redmine_reads.cpp)

// ---- local store (issue_store.cpp)

// ---- writes (redmine_writes.cpp)

// One attachment that reached the server: the token its upload answered and
// the file's name without its folder (UTF-16, as the dialog holds it).
struct issue_upload_s {
  std::string token;
  std::u16string fileName;
};

// What a new issue carries; the document is built to any length.
struct new_issue_s {
  int projectId = 0;
  int assigneeId = 0;
  std::u16string subject;
  std::u16string description;
  std::vector<issue_upload_s> uploads;  // in the order of the attachment rows
};

// The text with & < > " ' written as XML entities (UTF-8 in and out).
std::string XmlEscape(const std::string& text);
// The name after the last '/' or '\' of a path (the whole text without one).
std::u16string FileNameOfPath(const std::u16string& path);
// The MIME type of a file by its extension (any letter case), else
// "application/octet-stream".
const char* UploadContentType(const std::u16string& fileName);
// The new-issue document, UTF-8, one line: the XML declaration, then
// "issue" with project_id, tracker_id 1, status_id 1, priority_id 2,
// assigned_to_id, estimated_hours 0, subject, description and, with uploads,
// "<uploads type=\"Array\">\n" and one "upload" per entry, each followed by
// a line feed, then "</uploads>".
std::string BuildNewIssueDocument(const new_issue_s& issue);
// The done-ratio document: {"issue": {"done_ratio": <ratio>}} in the fixed
// layout of line feeds and tabs the server has always been sent.
std::string BuildDoneRatioDocument(int doneRatio);
// The upload token in curl's output: the text between the first "<token>"
// and the "</token>" after it. False (and `token` emptied) without both or
// with an empty token; never reads past `length`.
bool TakeUploadToken(const char* output, size_t length, std::string* token);
// Redmine answers a successful write with 200, 201 or 204.
bool IsWriteAccepted(int httpCode);

// One selected issue row to delete: item 1 (issue id) and item 35 (author).
struct delete_row_s {
  int issueId = 0;
  int authorId = 0;
};
struct delete_tally_s {
  int deleted = 0;
  int skipped = 0;
  int failed = 0;
};
// Deletes the rows that belong to `currentUserId`: a row without an issue id
// (0 or less) is passed over uncounted; another author's row, or any row
// while the current user is unknown (0 or less), is skipped; every other row
// goes to `send(context, issueId)`, which answers the HTTP code (200, 201
// and 204 count as deleted, anything else as failed).
delete_tally_s DeleteOwnIssues(const std::vector<delete_row_s>& rows, int currentUserId,
                               int (*send)(void* context, int issueId), void* context);

// The request addresses behind the Redmine base URL (which ends in '/').
std::string RedmineUploadUrl(const std::string& base);
std::string RedmineNewIssueUrl(const std::string& base);
std::string RedmineDoneRatioUrl(const std::string& base, int issueId);
std::string RedmineDeleteIssueUrl(const std::string& base, int issueId);

// ---- weekly report period (weekly_period.cpp)

}  // namespace olvesk
