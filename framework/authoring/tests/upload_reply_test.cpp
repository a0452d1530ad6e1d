// The reader of the release upload's reply, and the result it gives.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "../add_upload_reply.h"

namespace {

using kv_authoring::ParseUploadReply;
using kv_authoring::UploadResultOf;

TEST(UploadReplyTest, NumbersOfThePairs) {
  const struct {
    const char* reply;
    bool hasIdx, hasGrp, hasErr;
    int idx, grp, err;
  } cases[] = {
      {"{\"idx\":\"12\",\"grp\":\"3\",\"err\":\"0\"}", true, true, true, 12, 3, 0},
      {"<r>\"err\" : \t\"-4\"</r>", false, false, true, 0, 0, -4},
      // Read up to the closing quote: digits, then anything ends the number.
      {"\"err\":\"7x9\"", false, false, true, 0, 0, 7},
      {"\"err\":\"\"", false, false, true, 0, 0, 0},
      {"\"grp\":\"+5\"", false, true, false, 0, 5, 0},
      // A name not in the pair shape is looked for again further on.
      {"\"err\" 1, \"err\":2, \"err\":\"3\"", false, false, true, 0, 0, 3},
      // Unquoted numbers, an unclosed quote, a near name: not pairs.
      {"\"err\":0, \"idx\":\"5", false, false, false, 0, 0, 0},
      {"\"errs\":\"1\", err:\"2\"", false, false, false, 0, 0, 0},
      // Numbers past an int are clamped.
      {"\"idx\":\"99999999999999\",\"err\":\"-99999999999\"", true, false, true, INT_MAX, 0, INT_MIN},
  };
  for (const auto& c : cases) {
    const std::string text = c.reply;
    const auto r = ParseUploadReply(text.data(), text.size());
    EXPECT_EQ(r.hasIdx, c.hasIdx) << c.reply;
    EXPECT_EQ(r.hasGrp, c.hasGrp) << c.reply;
    EXPECT_EQ(r.hasErr, c.hasErr) << c.reply;
    EXPECT_EQ(r.idx, c.idx) << c.reply;
    EXPECT_EQ(r.grp, c.grp) << c.reply;
    EXPECT_EQ(r.err, c.err) << c.reply;
  }
  // Only the given length is read: a pair past it is not there.
  const std::string cut = "\"err\":\"5\"";
  EXPECT_FALSE(ParseUploadReply(cut.data(), cut.size() - 1).hasErr);
  EXPECT_FALSE(ParseUploadReply(nullptr, 4).hasErr);
}

TEST(UploadReplyTest, ResultOfAnUpload) {
  kv_authoring::upload_reply_s r;
  EXPECT_EQ(UploadResultOf(r, true, 200), -1);  // a reply without "err"
  r.hasErr = true;
  r.err = 0;
  EXPECT_EQ(UploadResultOf(r, true, 500), 0);
  r.err = 31;
  EXPECT_EQ(UploadResultOf(r, true, 200), 31);
  EXPECT_EQ(UploadResultOf({}, false, 404), 404);  // no reply: the status
  EXPECT_EQ(UploadResultOf({}, false, 0), 449);    // and without one, 449
}

}  // namespace
