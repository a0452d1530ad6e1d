// The documents of Olvesk's Redmine writes, the upload token read from the
// curl program's output and the tally of a deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "redmine_io.h"

namespace {

using olvesk::BuildDoneRatioDocument;
using olvesk::BuildNewIssueDocument;
using olvesk::delete_row_s;
using olvesk::delete_tally_s;
using olvesk::DeleteOwnIssues;
using olvesk::new_issue_s;
using olvesk::TakeUploadToken;
using olvesk::UploadContentType;

// Issue() sets just the project and the assignee, so the tracker, status, priority and hours here
// pin what is written when a caller leaves them alone.
constexpr char kHead[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><issue><project_id>7</project_id><tracker_id>1</tracker_id>"
    "<status_id>1</status_id><priority_id>2</priority_id><assigned_to_id>5</assigned_to_id>"
    "<estimated_hours>0</estimated_hours>";

// The two texts together hold all five characters that XML escapes, along with Korean letters and
// a line break. The break must go through unchanged.
new_issue_s Issue() {
  new_issue_s issue;
  issue.projectId = 7;
  issue.assigneeId = 5;
  issue.subject = u"로그인 & <오류>";
  issue.description = u"\"a\" 'b'\n두 줄";
  return issue;
}

TEST(OlveskWritesDocument, WithoutUploadsHasNoUploadsElement) {
  EXPECT_EQ(BuildNewIssueDocument(Issue()),
            std::string(kHead) +
                "<subject>로그인 &amp; &lt;오류&gt;</subject><description>&quot;a&quot; &apos;b&apos;\n두 줄"
                "</description></issue>");
}

TEST(OlveskWritesDocument, UploadsInRowOrderEachFollowedByALineFeed) {
  new_issue_s issue = Issue();
  issue.subject = u"s";
  // An empty description still gets its element, where an empty upload list gives none at all.
  issue.description = u"";
  issue.uploads.push_back({"1.aa", u"shot.png"});
  EXPECT_EQ(BuildNewIssueDocument(issue),
            std::string(kHead) +
                "<subject>s</subject><description></description><uploads type=\"Array\">\n"
                "<upload><token>1.aa</token><filename>shot.png</filename><description>설명</description>"
                "<content_type>image/png</content_type></upload>\n</uploads></issue>");

  // Names and tokens are escaped; a token of any length is kept whole.
  const std::string longToken = "2." + std::string(300, 'f') + "&<";
  issue.uploads.push_back({longToken, u"a&b<c>\"d\".PDF"});
  // Only the tail is compared, as the part before it was checked above. The upper-case .PDF must
  // still give application/pdf.
  const std::string doc = BuildNewIssueDocument(issue);
  const std::string second = "<upload><token>2." + std::string(300, 'f') +
                             "&amp;&lt;</token><filename>a&amp;b&lt;c&gt;&quot;d&quot;.PDF</filename>"
                             "<description>설명</description><content_type>application/pdf</content_type>"
                             "</upload>\n</uploads></issue>";
  // Guards the substr() below: with a shorter document the unsigned difference would wrap and
  // substr() would throw.
  ASSERT_GE(doc.size(), second.size());
  EXPECT_EQ(doc.substr(doc.size() - second.size()), second);
  EXPECT_LT(doc.find("<token>1.aa</token>"), doc.find("<token>2."));
}

TEST(OlveskWritesDocument, GrowsWithTheTextAndLeavesNoAssigneeEmpty) {
  new_issue_s issue = Issue();
  // -1 stands for no assignee; the element is kept but left empty, and the number must not appear.
  issue.assigneeId = -1;
  issue.description = std::u16string(20000, u'가');
  const std::string doc = BuildNewIssueDocument(issue);
  EXPECT_NE(doc.find("<assigned_to_id></assigned_to_id>"), std::string::npos);
  // 20000 characters of three bytes make 60000, and the markup puts the document above that. The
  // tail check then shows that the end was not lost.
  EXPECT_GT(doc.size(), 60000u);  // three UTF-8 bytes a character, nothing cut
  const std::string tail = "가</description></issue>";
  EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);
}

// The extension is what follows the last dot of the file's own name, in either case of letters. In
// "dir.png/raw" the dot belongs to the directory and in "trail." nothing follows it, so both get
// the general type.
TEST(OlveskWritesDocument, ContentTypeFollowsTheExtension) {
  const struct {
    const char16_t* name;
    const char* type;
  } cases[] = {
      {u"a.png", "image/png"},
      {u"C:\\shots\\b.JPG", "image/jpeg"},
      {u"c.jpeg", "image/jpeg"},
      {u"d.gif", "image/gif"},
      {u"e.pdf", "application/pdf"},
      {u"f.txt", "text/plain"},
      {u"g.zip", "application/zip"},
      {u"h.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
      {u"noext", "application/octet-stream"},
      {u"dir.png/raw", "application/octet-stream"},
      {u"trail.", "application/octet-stream"},
      {u"x.unknown", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_STREQ(UploadContentType(c.name), c.type) << platform::WideToUtf8(c.name);
}

// The layout is compared to the last tab. The value is written as given, without a limit to
// percentages.
TEST(OlveskWritesDocument, DoneRatioExactly) {
  EXPECT_EQ(BuildDoneRatioDocument(40), "{\n\"issue\": {\n\t\t\t\t\t\t\"done_ratio\": 40\n\t\t\t\t\t}\n\t\t\t\t}");
  // Written as a subtraction because 2147483648 does not fit an int and the minus sign is applied
  // only afterwards.
  EXPECT_EQ(BuildDoneRatioDocument(-2147483647 - 1),
            "{\n\"issue\": {\n\t\t\t\t\t\t\"done_ratio\": -2147483648\n\t\t\t\t\t}\n\t\t\t\t}");
}

// The opening tag must come before the closing one, and an empty token counts as not found. The
// long token of 266 characters must come back whole.
TEST(OlveskWritesToken, BetweenTheTagsInOrder) {
  const std::string longToken = "9." + std::string(64, 'a') + std::string(200, 'b');
  const struct {
    std::string output;
    bool found;
    std::string token;
  } cases[] = {
      {"<?xml version=\"1.0\"?><upload><id>3</id><token>3.abc</token></upload>", true, "3.abc"},
      {"<token>" + longToken + "</token>", true, longToken},
      {"</token>x<token>late", false, ""},
      {"<token>unclosed", false, ""},
      {"<token></token>", false, ""},
      {"no tags at all", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so a failed search has to clear the caller's string and not just return
    // false.
    std::string token = "stale";
    EXPECT_EQ(TakeUploadToken(c.output.data(), c.output.size(), &token), c.found) << c.output;
    EXPECT_EQ(token, c.token) << c.output;
  }
  // Nothing past the given length is read.
  const std::string cut = "<token>abc</token>";
  std::string token;
  // One byte less cuts the last ">", so the closing tag is incomplete although the full text
  // follows in memory. A null buffer gives false even with a length.
  EXPECT_FALSE(TakeUploadToken(cut.data(), cut.size() - 1, &token));
  EXPECT_FALSE(TakeUploadToken(nullptr, 5, &token));
}

// Stands in for the HTTP delete: it records each id and answers the calls in turn from codes, then
// with 200 once they run out. Send() is static to fit a function pointer, so the object comes
// through the context.
struct Sender {
  std::vector<int> sent;
  std::vector<int> codes;
  static int Send(void* context, int id) {
    auto* self = static_cast<Sender*>(context);
    self->sent.push_back(id);
    const size_t i = self->sent.size() - 1;
    return i < self->codes.size() ? self->codes[i] : 200;
  }
};

// Of twelve rows eight are sent and two skipped; the ids 0 and -3 are neither sent nor counted.
// The codes go by the order of sending, so id 5 gets 404. Four of the codes are in the 200s but
// only three deletions count, so not each such code is a success.
TEST(OlveskWritesDelete, CountsDeletedSkippedAndFailed) {
  Sender sender;
  sender.codes = {200, 201, 204, 404, 403, -1, 500, 202};
  const std::vector<delete_row_s> rows = {
      {1, 5}, {2, 5}, {3, 5}, {4, 6}, {0, 5}, {-3, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 0},
  };
  const delete_tally_s t = DeleteOwnIssues(rows, 5, &Sender::Send, &sender);
  EXPECT_EQ(sender.sent, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(t.deleted, 3);
  EXPECT_EQ(t.failed, 5);
  EXPECT_EQ(t.skipped, 2);  // issue 4 of author 6 and issue 10 without an author
}

// Row 2 has author 0, equal to the current user's 0, and still must not be deleted: 0 means
// unknown and matches nobody. The row with id 0 is again left out of the tally.
TEST(OlveskWritesDelete, AnUnknownCurrentUserDeletesNothing) {
  Sender sender;
  const delete_tally_s t = DeleteOwnIssues({{1, 5}, {2, 0}, {0, 0}}, 0, &Sender::Send, &sender);
  EXPECT_TRUE(sender.sent.empty());
  EXPECT_EQ(t.skipped, 2);
  EXPECT_EQ(t.deleted + t.failed, 0);
}

TEST(OlveskWritesUrls, BehindTheBase) {
  // The base must end with a slash, since the paths are simply appended to it.
  const std::string base = "http://127.0.0.1:3000/redmine/";
  EXPECT_EQ(olvesk::RedmineUploadUrl(base), base + "uploads.xml");
  EXPECT_EQ(olvesk::RedmineNewIssueUrl(base), base + "issues.xml");
  EXPECT_EQ(olvesk::RedmineDoneRatioUrl(base, 31), base + "issues/31.json");
  EXPECT_EQ(olvesk::RedmineDeleteIssueUrl(base, 9), base + "issues/9.xml");
  // Both kinds of slash separate directories, and a name without one is returned whole.
  EXPECT_EQ(olvesk::FileNameOfPath(u"C:\\docs\\a b.txt"), u"a b.txt");
  EXPECT_EQ(olvesk::FileNameOfPath(u"/tmp/x/y.png"), u"y.png");
  EXPECT_EQ(olvesk::FileNameOfPath(u"plain"), u"plain");
}

}  // namespace
