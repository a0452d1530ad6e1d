// The documents Olvesk sends when it creates an issue, saves a done ratio or
// deletes issues on the Redmine server, the upload token read from curl's
// output and the tally of a deletion.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/base/codepage.h"
#include "redmine_io.h"

namespace olvesk {
namespace {

constexpr char kTokenOpen[] = "<token>";
constexpr char kTokenClose[] = "</token>";

// Folds ASCII letters only; every other unit passes unchanged. That is enough for
// UploadContentType, whose table keys are lower-case ASCII, and it does not depend on the locale.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// The element with its text escaped.
void AppendElement(std::string& out, const char* name, const std::string& text) {
  out += '<';
  out += name;
  out += '>';
  // Only the text is escaped. The name goes out as given, so it has to be a valid element name
  // already; the callers here pass literals.
  out += XmlEscape(text);
  out += "</";
  out += name;
  out += '>';
}

void AppendNumber(std::string& out, const char* name, int value) {
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes hold any
  // value.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  AppendElement(out, name, digits);
}

}  // namespace

// One pass over the input, so the ampersands it writes are not escaped again: a<b&c gives
// a&lt;b&amp;c. Text that is already escaped gets a second layer, so pass raw text. Going byte by
// byte is fine for UTF-8, because the bytes of a multi-byte character are all above the ASCII
// range.
std::string XmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A path that ends in a separator gives an empty name.
std::u16string FileNameOfPath(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

const char* UploadContentType(const std::u16string& fileName) {
  static const struct {
    const char16_t* ext;
    const char* type;
  } kTypes[] = {
      {u"png", "image/png"},
      {u"jpg", "image/jpeg"},
      {u"jpeg", "image/jpeg"},
      {u"gif", "image/gif"},
      {u"bmp", "image/bmp"},
      {u"webp", "image/webp"},
      {u"svg", "image/svg+xml"},
      {u"ico", "image/vnd.microsoft.icon"},
      {u"tif", "image/tiff"},
      {u"tiff", "image/tiff"},
      {u"pdf", "application/pdf"},
      {u"txt", "text/plain"},
      {u"log", "text/plain"},
      {u"csv", "text/csv"},
      {u"htm", "text/html"},
      {u"html", "text/html"},
      {u"xml", "application/xml"},
      {u"json", "application/json"},
      {u"zip", "application/zip"},
      {u"gz", "application/gzip"},
      {u"7z", "application/x-7z-compressed"},
      {u"doc", "application/msword"},
      {u"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {u"xls", "application/vnd.ms-excel"},
      {u"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {u"ppt", "application/vnd.ms-powerpoint"},
      {u"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
      {u"mp4", "video/mp4"},
      {u"mp3", "audio/mpeg"},
      {u"wav", "audio/wav"},
  };
  // The folder is dropped first so that a dot in a folder name is not taken for the start of an
  // extension.
  const std::u16string name = FileNameOfPath(fileName);
  const size_t dot = name.rfind(u'.');
  // No dot, or a dot as the last character, leaves no extension to look up.
  if (dot == std::u16string::npos || dot + 1 >= name.size()) return "application/octet-stream";
  std::u16string ext;
  // Only the part after the last dot counts: "a.tar.GZ" becomes "gz" and gives application/gzip.
  for (size_t i = dot + 1; i < name.size(); ++i) ext += Lower(name[i]);
  for (const auto& t : kTypes)
    if (ext == t.ext) return t.type;
  return "application/octet-stream";
}

std::string BuildNewIssueDocument(const new_issue_s& issue) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?><issue>";
  AppendNumber(doc, "project_id", issue.projectId);
  AppendNumber(doc, "tracker_id", 1);
  AppendNumber(doc, "status_id", 1);
  AppendNumber(doc, "priority_id", 2);
  // No assignee chosen (the dialog's -1, or 0) is an empty element: Redmine
  // refuses the whole issue for an id that is nobody.
  if (issue.assigneeId > 0)
    AppendNumber(doc, "assigned_to_id", issue.assigneeId);
  else
    doc += "<assigned_to_id></assigned_to_id>";
  AppendNumber(doc, "estimated_hours", 0);
  AppendElement(doc, "subject", platform::WideToUtf8(issue.subject));
  AppendElement(doc, "description", platform::WideToUtf8(issue.description));
  // Without attachments the uploads element is left out entirely, not sent empty.
  if (!issue.uploads.empty()) {
    doc += "<uploads type=\"Array\">\n";
    for (const issue_upload_s& u : issue.uploads) {
      doc += "<upload>";
      // The token ties this entry to the file sent earlier, so each upload must have been answered
      // before the document is built.
      AppendElement(doc, "token", u.token);
      AppendElement(doc, "filename", platform::WideToUtf8(u.fileName));
      AppendElement(doc, "description", "설명");
      AppendElement(doc, "content_type", UploadContentType(u.fileName));
      doc += "</upload>\n";
    }
    doc += "</uploads>";
  }
  doc += "</issue>";
  return doc;
}

std::string BuildDoneRatioDocument(int doneRatio) {
  char doc[96];
  // The layout takes at most 57 characters with the longest int, well inside the buffer.
  std::snprintf(doc, sizeof doc, "{\n\"issue\": {\n\t\t\t\t\t\t\"done_ratio\": %d\n\t\t\t\t\t}\n\t\t\t\t}", doneRatio);
  return doc;
}

bool TakeUploadToken(const char* output, size_t length, std::string* token) {
  // Cleared before any check, so a failed call cannot leave an earlier token behind.
  if (token) token->clear();
  if (!output || !token) return false;
  const std::string_view text(output, length);
  const size_t open = text.find(kTokenOpen);
  if (open == std::string_view::npos) return false;
  const size_t start = open + std::strlen(kTokenOpen);
  // The search begins after the opening tag, so a stray closing tag before it is ignored. For
  // "x<token>12.ab</token>" start is 8 and close is 13, which yields the five characters "12.ab".
  const size_t close = text.find(kTokenClose, start);
  if (close == std::string_view::npos || close == start) return false;
  token->assign(text.substr(start, close - start));
  return true;
}

bool IsWriteAccepted(int httpCode) { return httpCode == 200 || httpCode == 201 || httpCode == 204; }

delete_tally_s DeleteOwnIssues(const std::vector<delete_row_s>& rows, int currentUserId,
                               int (*send)(void* context, int issueId), void* context) {
  delete_tally_s tally;
  // Rows are sent one at a time in list order, and a failure does not stop the rest. With user 5
  // and rows (10,5), (0,5), (11,7), (12,5), where the sends answer 204 and 404, the tally is one
  // deleted, one skipped and one failed.
  for (const delete_row_s& row : rows) {
    // Tested before ownership, so a row without an issue id stays uncounted even when the current
    // user is unknown.
    if (row.issueId <= 0) continue;
    if (currentUserId <= 0 || row.authorId != currentUserId) {
      ++tally.skipped;
      continue;
    }
    // Without a send function the code stays 0, which counts the row as failed.
    const int code = send ? send(context, row.issueId) : 0;
    if (IsWriteAccepted(code))
      ++tally.deleted;
    else
      ++tally.failed;
  }
  return tally;
}

std::string RedmineUploadUrl(const std::string& base) { return base + "uploads.xml"; }
std::string RedmineNewIssueUrl(const std::string& base) { return base + "issues.xml"; }
// The .json ending matches the body from BuildDoneRatioDocument; the new-issue address ends in
// .xml because its document is XML.
std::string RedmineDoneRatioUrl(const std::string& base, int issueId) {
  return base + "issues/" + std::to_string(issueId) + ".json";
}
std::string RedmineDeleteIssueUrl(const std::string& base, int issueId) {
  return base + "issues/" + std::to_string(issueId) + ".xml";
}

}  // namespace olvesk
