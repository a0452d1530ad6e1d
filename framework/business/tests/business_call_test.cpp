// The business call frame against the web-API stand-in: reply codes, the
// order of request fields, and the list grammar in UTF-8 and CP949.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "business_call.h"
#include "business_lists.h"
#include "business_replies.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "business_test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;
using namespace kv_business;

namespace {

// The frame hands out UTF-16 text while the expectations are UTF-8 literals, so texts are
// converted before they are compared. A failed check then also prints readably.
std::string Narrow(const std::u16string& s) { return platform::WideToUtf8(s); }

// The values set here come back later as expectations: branch 4 as the "br" field, "b2b-x" as the
// "b2b" field and 77 as the user index header. A change here has to be carried into those tests.
class BusinessCallTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    // The base class goes first, so the assignments below are laid over whatever it prepared.
    BusinessApiTest::SetUp();
    settings_.b2b_mode = HeapText(u"b2b-x");
    settings_.http_c_api_uidx = 77;
    login_.branch_idx = 4;
    login_.level = 5;
  }
};

// Every outcome of a post, read by both code rules.
TEST_F(BusinessCallTest, ReplyBodiesGiveTheirCodes) {
  // The body is encoded beforehand because its table row passes raw bytes with a content type that
  // names no charset. The Korean message must still come out right.
  const std::string cp949Error = BusinessListReply().Error(7, "권한 없음").Body(ReplyCharset::kCp949);
  // A reply nesting deeper than the frame takes.
  std::string deep = "<data>";
  // As many closing tags follow as opening ones, so the document is well formed and its depth
  // alone can be the reason for the refusal.
  for (int i = 0; i < kMaxReplyDepth + 5; ++i) deep += "<a>";
  for (int i = 0; i < kMaxReplyDepth + 5; ++i) deep += "</a>";
  deep += "</data>";
  // One reply is judged twice, and the two code columns show where the rules part: a 404 is 9 for
  // a list and -1 for a plain call, broken XML is 500 against -1, and a missing data root is 501
  // against -1. Numbers sent by the server itself, such as 12, are the same under both rules. The
  // message does not depend on the rule.
  struct Case {
    const char* name;
    Reply reply;
    int listCode;
    int plainCode;
    const char* message;
  } cases[] = {
      {"success", BusinessListReply().EmptyItems().ToReply(), 0, 0, ""},
      {"err 0 without error element", BusinessListReply().Err(0).NoErrorElement().ToReply(), 0, 0, ""},
      {"err 3 without error element", BusinessListReply().Err(3).NoErrorElement().ToReply(), 3, 3, ""},
      {"error num overrides err", BusinessListReply().Err(3).Error(0).ToReply(), 0, 0, ""},
      {"server error number", BusinessListReply().Error(12, "bad").ToReply(), 12, 12, "bad"},
      {"CP949 error text", Reply::Ok(cp949Error, "text/xml"), 7, 7, "권한 없음"},
      {"404", Reply::Status(404, "<data/>"), 9, -1, ""},
      {"404 without body", Reply::Status(404), 9, -1, ""},
      {"500", Reply::Status(500, BusinessListReply().Body()), -1, -1, ""},
      {"not XML", Reply::Ok("<data><items></data>"), 500, -1, ""},
      {"empty body", Reply::Ok(""), -1, -1, ""},
      {"no data root", Reply::Ok("<result err=\"0\"/>"), 501, -1, ""},
      {"document type declared", Reply::Ok("<!DOCTYPE data [<!ENTITY a \"b\">]><data err=\"0\"/>"), 500, -1, ""},
      {"nested too deep", Reply::Ok(deep), 500, -1, ""},
  };

  const std::string url = ScriptUrl(&settings_, u"erp/docs_list");
  // Asserted rather than expected, since the posts below use this address and would otherwise fail
  // for a reason that has nothing to do with reply codes.
  ASSERT_EQ(url, api_.base_url() + "/api/erp/docs_list.php");
  for (const Case& c : cases) {
    for (ReplyCodes rule : {ReplyCodes::kList, ReplyCodes::kPlain}) {
      // The previous pass registered the same script name, so its route is dropped before the new
      // reply is added. Otherwise an earlier reply could answer this post.
      api_.ClearRoutes();
      api_.AddRoute("erp/docs_list", c.reply);
      // Each pass builds a new request, and the order is fixed: Begin puts in the login fields,
      // then Post sends and fills the PostedReply, then the reader turns that into a code.
      MimeRequest mime(curl_);
      mime.Begin(&login_, &settings_);
      PostedReply posted;
      mime.Post(&posted, url.c_str(), &settings_, 5000, nullptr);
      ReplyReader reader;
      const int code = reader.Read(posted, rule);
      EXPECT_EQ(code, rule == ReplyCodes::kList ? c.listCode : c.plainCode)
          << c.name << (rule == ReplyCodes::kList ? " (list)" : " (plain)");
      // ok() has to follow the final code and not the "err" attribute. With err 3 and an error
      // number of 0 the code is 0, so ok() must be true.
      EXPECT_EQ(reader.ok(), code == 0) << c.name;
      // Failures that carry no error text, such as a 500 or an empty body, must leave the message
      // empty instead of making one up.
      EXPECT_EQ(Narrow(reader.message()), c.message) << c.name;
    }
  }
}

// Two posts that never get a reply, one by running out of time and one by failing to connect, must
// both read as -1, the code an HTTP 500 gets in the table above.
TEST_F(BusinessCallTest, SilentServerAndRefusedConnectionGiveMinusOne) {
  api_.AddRoute("erp/docs_list", Reply::NeverAnswer());
  const std::string url = ScriptUrl(&settings_, u"erp/docs_list");
  MimeRequest mime(curl_);
  mime.Begin(&login_, &settings_);
  PostedReply posted;
  // The server never answers, so the time limit has to end this post. It is kept at 400 to keep
  // the test short, where other posts allow 3000 or 5000.
  mime.Post(&posted, url.c_str(), &settings_, 400, nullptr);
  ReplyReader reader;
  EXPECT_EQ(reader.Read(posted, ReplyCodes::kList), -1);

  FormRequest form;
  form.Begin(&login_);
  PostedReply refused;
  // Port 1 on the local machine is expected to have no listener, so the connection is refused
  // without any outside network being involved.
  form.Post(&refused, "http://127.0.0.1:1/api/x.php", 2000);
  EXPECT_EQ(reader.Read(refused, ReplyCodes::kList), -1);
}

// A form post: login fields, "rsp", the save keys, the rows, "in_cnt" last;
// the browser user agent and no web-API headers.
TEST_F(BusinessCallTest, FormPostKeepsTheFieldOrder) {
  // A handler is used instead of a fixed reply because the answer has to be worked out from the
  // rows that arrive. The end of the test relies on that.
  api_.AddHandler("erp/clients_up", SaveResultHandler());
  FormRequest form;
  form.Begin(&login_);
  // This adds "nth" and "op" right behind "rsp". The 4 passed here comes back as "op", while "nth"
  // is expected to be -1.
  form.SaveKeys(4);
  for (int n = 1; n <= 2; ++n) {
    // The number replaces %d in the field name, so the two passes send in_row_1=10 with
    // in_pk_1=101, then in_row_2=20 with in_pk_2=102.
    form.IntAt("in_row_%d", n, n * 10);
    form.IntAt("in_pk_%d", n, 100 + n);
  }
  form.Text("memo", u"메모");
  // An empty text is left out of the request altogether, not sent as an empty field. The list of
  // absent names below checks this.
  form.Text("empty", u"");
  form.Int("in_cnt", 2);
  PostedReply posted;
  form.Post(&posted, ScriptUrl(&settings_, u"erp/clients_up").c_str(), kSaveTimeoutMs);
  // The checks below look at the recorded request, which means nothing unless the post went
  // through.
  ASSERT_EQ(posted.result, 1);
  const RecordedRequest r = LastRequest();
  std::vector<std::string> names = PartNames(r);
  // The comparison below takes the first five names by iterator, so there must be at least five.
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"co", "br", "div", "team", "dept"}));
  // Some of these names do turn up in the MIME test: "ctr" and "corp" because LoginFields is
  // passed to Begin there, and "b2b" because that kind of request adds it. A plain form post must
  // have none of them.
  for (const char* absent : {"ctr", "corp", "uname", "tel", "email", "biznum", "b2b", "empty"})
    EXPECT_EQ(r.Part(absent), nullptr) << absent;
  // The comparison runs from "rsp" to the end of the request, so an extra field after "in_cnt"
  // would fail too. What lies between "dept" and "rsp" is left open.
  const auto rsp = std::find(names.begin(), names.end(), "rsp");
  ASSERT_NE(rsp, names.end());
  EXPECT_EQ(std::vector<std::string>(rsp, names.end()),
            (std::vector<std::string>{"rsp", "nth", "op", "in_row_1", "in_pk_1", "in_row_2", "in_pk_2", "memo",
                                      "in_cnt"}));
  // With value_or a missing field shows up as a mismatch against an empty string, instead of
  // reading an optional that holds nothing.
  EXPECT_EQ(r.Field("co").value_or(""), "9");
  EXPECT_EQ(r.Field("br").value_or(""), "4");
  EXPECT_EQ(r.Field("uid").value_or(""), "kim");
  EXPECT_EQ(r.Field("rsp").value_or(""), "xml");
  EXPECT_EQ(r.Field("nth").value_or(""), "-1");
  EXPECT_EQ(r.Field("op").value_or(""), "4");
  EXPECT_EQ(r.Field("memo").value_or(""), "메모");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kBrowserAgent);
  EXPECT_FALSE(r.Header("X-TARVEL-API-UserIndex").has_value());
  // The save handler answered the rows it got.
  const SaveReply saved = ReadSaveReply(posted.body, posted.length);
  // In each entry the first number is the in_row value that was sent, 10 and 20. The second, 1000
  // and 1001, is the handler's own and not the 101 and 102 sent as in_pk.
  EXPECT_EQ(Narrow(saved.results), "10:1000:ok,20:1001:ok");
  EXPECT_EQ(saved.add_cnt, 2);
}

// A MIME post: login fields (with the country and corporation a list call
// may pass), "rsp", "b2b", then the call's fields; the web-API headers; no
// user agent unless given.
TEST_F(BusinessCallTest, MimePostKeepsTheFieldOrderAndHeaders) {
  api_.AddRoute("erp/clients_list", BusinessListReply().EmptyItems().ToReply());
  const std::string url = ScriptUrl(&settings_, u"erp/clients_list");
  {
    // The block ends this request before the second one is built on the same curl_ handle.
    MimeRequest mime(curl_);
    // The 82 reappears as "ctr", and giving LoginFields is what brings "ctr" and "corp" into the
    // request.
    mime.Begin(&login_, &settings_, "xml", LoginFields{82, 2, 0});
    mime.Int("page", 1);
    mime.Ansi("prjc", "P1");
    SYSTEMTIME start{}, old{};
    start.wYear = 2024, start.wMonth = 3, start.wDay = 5;
    old.wYear = 1900, old.wMonth = 1, old.wDay = 1;
    mime.Date("start", &start);
    mime.Date("end", &old);  // outside 1901..2899: no field
    mime.Date("none", nullptr);
    // A double travels with six decimals, so 1.5 arrives as 1.500000. A server-side comparison of
    // the text has to expect that form.
    mime.Double("rate", 1.5);
    PostedReply posted;
    mime.Post(&posted, url.c_str(), &settings_, 3000, nullptr);
    EXPECT_EQ(posted.result, 1);
  }
  RecordedRequest r = LastRequest();
  std::vector<std::string> names = PartNames(r);
  const auto dept = std::find(names.begin(), names.end(), "dept");
  ASSERT_NE(dept, names.end());
  // Both extra login fields must come directly behind "dept", before any other login field.
  EXPECT_EQ(*(dept + 1), "ctr");
  EXPECT_EQ(*(dept + 2), "corp");
  EXPECT_EQ(r.Field("ctr").value_or(""), "82");
  const auto rsp = std::find(names.begin(), names.end(), "rsp");
  ASSERT_NE(rsp, names.end());
  // Since the whole tail is compared, this also proves that "end" and "none" were dropped: a date
  // out of range or a null date adds no field, not an empty one.
  EXPECT_EQ(std::vector<std::string>(rsp, names.end()), (std::vector<std::string>{"rsp", "b2b", "page", "prjc", "start", "rate"}));
  EXPECT_EQ(r.Field("start").value_or(""), "2024-03-05");
  EXPECT_EQ(r.Field("rate").value_or(""), "1.500000");
  EXPECT_EQ(r.Field("b2b").value_or(""), "b2b-x");
  EXPECT_EQ(r.Header("X-TARVEL-API-UserIndex").value_or(""), "77");
  EXPECT_FALSE(r.Header("User-Agent").has_value());
  // Two "prjc" when the call adds its own after the login fields' one.
  LOGIN_INFO_SET_W(login_, project_code, u"P0");
  // The first post is forgotten, so that LastRequest below can return the second one only.
  api_.ClearRequests();
  {
    MimeRequest mime(curl_);
    mime.Begin(&login_, &settings_);
    mime.Ansi("prjc", "P1");
    PostedReply posted;
    // The final false switches the web-API headers off, and the agent passed before it is sent as
    // the User-Agent header. The first post shows the opposite of both.
    mime.Post(&posted, url.c_str(), &settings_, 3000, kBrowserAgent, false);
  }
  r = LastRequest();
  int prjc = 0;
  // Each comparison adds 0 or 1. The frame must not merge fields of equal name, so the project
  // code from the login and the one from the call are both counted.
  for (const MultipartPart& p : r.parts) prjc += p.name == "prjc";
  EXPECT_EQ(prjc, 2);
  EXPECT_FALSE(r.Header("X-TARVEL-API-UserIndex").has_value());
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kBrowserAgent);
}

// The list grammar in both charsets and both styles: items with their total,
// summary groups (a repeated group idx keeps the first), tax brackets.
TEST_F(BusinessCallTest, ListRepliesReadItemsGroupsAndBrackets) {
  // Style and charset are independent, so the four combinations run the same checks. Expectations
  // that differ by style are written as conditions on dashed.
  for (bool dashed : {false, true}) {
    for (ReplyCharset charset : {ReplyCharset::kUtf8, ReplyCharset::kCp949}) {
      BusinessListReply built;
      if (dashed) built.Dashed();
      // The total is deliberately not the number of items: 40 against 2. It must be read from the
      // reply, as a page of a longer list would carry it.
      built.Total(40)
          .Item({{"idx", "1"}, {"title", "가나"}})
          .Item({{"idx", "2"}, {"title", "b&<"}})
          .SumGroup(3, {{{"name", "합계"}, {"idx", "4294967295"}, {"big", "-2"}, {"value", "1.5"},
                         {"value2", "2.25"}, {"value3", "9"}},
                        {{"name", "둘"}, {"cate", "x"}}})
          .SumGroup(3, {{{"name", "dropped"}}})
          .SumGroup(8, {})
          .TaxRate({{"title", "세율"}, {"idx", "5"}, {"country_idx", "82"}, {"corp_type", "1"}, {"rate", "6.6"},
                    {"is_rate", "1"}, {"lower", "0"}, {"upper", "12000000"}, {"base_tax", "0"}})
          .TaxRate({{"title", "two"}, {"is_rate", "x"}});
      const std::string body = built.Body(charset);
      const char* label = dashed ? "form style" : "mime style";
      ReplyReader reader;
      ASSERT_EQ(reader.ReadBody(body.c_str(), body.size(), ReplyCodes::kList), 0) << label;
      // The reader is told the style and has to be given the one the reply was built in.
      const ListStyle style = dashed ? ListStyle::kForm : ListStyle::kMime;
      const ListItems items = Items(reader.data(), style);
      ASSERT_EQ(items.items.size(), 2u);
      EXPECT_EQ(items.total, 40) << label;
      EXPECT_EQ(Narrow(AttrText(items.items[0], "title")), "가나");
      // The ampersand and the angle bracket must survive escaping in the reply and come back as
      // plain characters.
      EXPECT_EQ(Narrow(AttrText(items.items[1], "title")), "b&<");

      summary_data_group_map_t groups;
      // The map holds heap-allocated vectors by pointer. This leftover entry would make the size 3
      // if the read added to the map instead of replacing its contents.
      groups[99] = new std::vector<summary_data_s*>;  // emptied first
      // The return value is not the size of the map: it is 3 here, while the repeated index 3
      // leaves two groups, 3 and 8.
      EXPECT_EQ(ReadSummaryGroups(reader.data(), style, &groups), 3);
      ASSERT_EQ(groups.size(), 2u);
      ASSERT_EQ(groups.count(3), 1u);
      const std::vector<summary_data_s*>& rows = *groups[3];
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(Narrow(rows[0]->name), "합계");
      // This is the largest unsigned 32-bit value, so the index has to be read as unsigned. The -2
      // in "big" shows that its neighbour keeps a sign.
      EXPECT_EQ(rows[0]->idx, 4294967295u);
      EXPECT_EQ(rows[0]->big, -2);
      EXPECT_DOUBLE_EQ(rows[0]->value, 1.5);
      EXPECT_DOUBLE_EQ(rows[0]->value2, 2.25);
      // The third value is read in the MIME style only. In the form style it stays 0 although the
      // reply contains 9.
      EXPECT_DOUBLE_EQ(rows[0]->value3, dashed ? 0.0 : 9.0) << label;
      EXPECT_EQ(rows[1]->cate, 0);
      // A group without rows still gets its entry, with an empty vector behind it.
      EXPECT_TRUE(groups[8]->empty());
      GfxFreeSummaryDataGroupMap(&groups);
      EXPECT_TRUE(groups.empty());

      tax_rate_list_t rates;
      // Tax brackets belong to the MIME style: the form style returns 0 even though two brackets
      // were built into the reply. The rows are therefore touched only when dashed is false.
      EXPECT_EQ(ReadTaxRates(reader.data(), style, &rates), dashed ? 0 : 2);
      if (!dashed) {
        EXPECT_EQ(Narrow(rates[0]->title), "세율");
        EXPECT_EQ(rates[0]->country_idx, 82);
        EXPECT_EQ(rates[0]->corp_type, 1);
        EXPECT_EQ(rates[0]->is_rate, 1);
        EXPECT_DOUBLE_EQ(rates[0]->rate, 6.6);
        EXPECT_DOUBLE_EQ(rates[0]->upper, 12000000.0);
        // The text "x" is not a number and reads as 0, without the bracket being dropped.
        EXPECT_EQ(rates[1]->is_rate, 0);
      }
      GfxFreeTaxRateList(&rates);
      EXPECT_TRUE(rates.empty());
    }
  }
  // ReadList: all three in one step; a failed reply only empties.
  {
    const std::string body = BusinessListReply().Item({{"idx", "1"}}).SumGroup(2, {{}}).Body();
    ReplyReader reader;
    reader.ReadBody(body.c_str(), body.size(), ReplyCodes::kList);
    summary_data_group_map_t groups;
    tax_rate_list_t rates;
    EXPECT_EQ(ReadList(reader, ListStyle::kMime, &groups, &rates).items.size(), 1u);
    EXPECT_EQ(groups.size(), 1u);
    // The refused reply still contains an item and a group, so an empty result proves that
    // ReadList goes by the reader's code and not by what the body holds. The group left from the
    // read before must go as well.
    const std::string refused = BusinessListReply().Error(5).Item({{"idx", "1"}}).SumGroup(2, {{}}).Body();
    reader.ReadBody(refused.c_str(), refused.size(), ReplyCodes::kList);
    EXPECT_TRUE(ReadList(reader, ListStyle::kMime, &groups, &rates).items.empty());
    EXPECT_TRUE(groups.empty());
  }
  // An empty list, and null containers.
  const std::string empty = BusinessListReply().EmptyItems().Body();
  ReplyReader reader;
  // A list without items is a success with code 0, not an error.
  ASSERT_EQ(reader.ReadBody(empty.c_str(), empty.size(), ReplyCodes::kList), 0);
  EXPECT_TRUE(Items(reader.data(), ListStyle::kMime).items.empty());
  EXPECT_EQ(ReadSummaryGroups(reader.data(), ListStyle::kMime, nullptr), 0);
  EXPECT_EQ(ReadTaxRates(reader.data(), ListStyle::kMime, nullptr), 0);
  GfxFreeSummaryDataGroupMap(nullptr);
  GfxFreeTaxRateList(nullptr);
}

// Attribute reading rules and dates; the detail grammar's item text.
TEST_F(BusinessCallTest, AttributesAndDetailItem) {
  const std::string body =
      BusinessDetailReply({{"n", "12abc"}, {"neg", "-5"}, {"u", "3000000000"}, {"d", "2.5e1"}, {"b", "300"},
                           {"bad", "x"}, {"day", "2024-02-29 13:45:10"}},
                          "본문")
          .Extra(XmlNode{"cost-detail", {}, "a b", {}})
          .Body(ReplyCharset::kCp949);
  ReplyReader reader;
  ASSERT_EQ(reader.ReadBody(body.c_str(), body.size(), ReplyCodes::kList), 0);
  // at() throws when there is no item, which fails the test instead of leaving a bad pointer for
  // the checks below.
  const TiXmlElement* item = Items(reader.data(), ListStyle::kMime).items.at(0);
  // Digits are read up to the first character that does not fit, so "12abc" gives 12. A text with
  // no leading number gives 0, the same as a missing attribute, so a caller cannot tell the two
  // apart.
  EXPECT_EQ(AttrInt(item, "n"), 12);
  EXPECT_EQ(AttrInt(item, "neg"), -5);
  EXPECT_EQ(AttrInt(item, "bad"), 0);
  EXPECT_EQ(AttrInt(item, "missing"), 0);
  // Three billion is above the signed 32-bit limit of 2147483647, so this must go through the
  // unsigned reader.
  EXPECT_EQ(AttrULong(item, "u"), 3000000000u);
  EXPECT_DOUBLE_EQ(AttrDouble(item, "d"), 25.0);
  EXPECT_EQ(AttrByte(item, "bad"), 0);
  EXPECT_EQ(AttrByte(item, "b"), 44);  // "%u" into a byte keeps the low 8 bits
  const SYSTEMTIME day = AttrDate(item, "day");
  EXPECT_EQ(day.wYear, 2024);
  EXPECT_EQ(day.wMonth, 2);
  EXPECT_EQ(day.wDay, 29);
  EXPECT_EQ(day.wHour, 13);
  EXPECT_EQ(AttrDate(item, "missing").wYear, 0);
  // A missing attribute gives null and not an empty string, so callers have to check before using
  // the text.
  EXPECT_EQ(AttrHeapText(item, "missing"), nullptr);
  // The returned text belongs to the caller and has to be released with std::free, as below.
  TCHAR* contents = ElementHeapText(item);
  EXPECT_EQ(Narrow(contents), "본문");
  std::free(contents);
  EXPECT_STREQ(reader.data()->FirstChildElement("cost-detail")->GetText(), "a b");
}

// Raw tabs, line ends and runs of blanks: the parser condenses them in
// element text, so only the elements a call names get their own text back as
// sent; attribute values and CDATA sections are whole either way, every other
// text and the element layout read as before.
TEST(ReplyWhiteSpace, NamedElementsKeepTheirTextAsSent) {
  // The elements are chosen for their traps: "cost-detail2" begins with a name that is kept,
  // "blank" holds nothing but white space, "printform" has layout around a CDATA section, and
  // "item" mixes text, a child and a comment.
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data err=\"0\">\n  <error num=\"0\"/>\n"
      "  <note>  a\t\tb\r\n  c  </note>\n"
      "  <cost-detail>\tA\tB\r\n1\t2\n  </cost-detail>\n"
      "  <cost-detail2> x  y </cost-detail2>\n"
      "  <printform>\n    <![CDATA[<p>\t$X$</p>\r\n]]>\n  </printform>\n"
      "  <blank>\n\t</blank>\n"
      "  <item a=\"p\tq  r\r\n\">  body\n text  <contents>in\t side</contents>\n<!-- a\tnote -->\n</item>\n"
      "</data>\n";
  const std::vector<std::string> names{"cost-detail", "printform", "blank", "item"};
  // A null "blank" means that the element has no text node at all, which is what condensing leaves
  // of pure white space.
  struct Case {
    bool keep;
    const char *cost, *blank, *item;
  } cases[] = {{false, "A B 1 2", nullptr, "body text"},
               {true, "\tA\tB\r\n1\t2\n  ", "\n\t", "  body\n text  "}};
  for (const Case& c : cases) {
    ReplyReader reader;
    // The names have to be set before ReadBody, as they decide how the bytes are prepared for the
    // parser.
    if (c.keep) reader.KeepWhiteSpaceIn(names);
    ASSERT_EQ(reader.ReadBody(body.c_str(), body.size(), ReplyCodes::kList), 0) << c.keep;
    const TiXmlElement* data = reader.data();
    // Both a missing element and one without text become "(null)", so that absence can be compared
    // like any other text and nothing null is put into a string.
    const auto text = [&](const TiXmlElement* e) { return std::string(e && e->GetText() ? e->GetText() : "(null)"); };
    EXPECT_EQ(text(data->FirstChildElement("cost-detail")), c.cost) << c.keep;
    EXPECT_EQ(text(data->FirstChildElement("blank")), c.blank ? c.blank : "(null)") << c.keep;
    const TiXmlElement* item = data->FirstChildElement("item");
    // GetText returns the text before the first child, so the expected value stops where
    // "contents" begins.
    EXPECT_EQ(text(item), c.item) << c.keep;
    // Not named, or inside a named element: condensed as before.
    EXPECT_EQ(text(data->FirstChildElement("note")), "a b c") << c.keep;
    EXPECT_EQ(text(data->FirstChildElement("cost-detail2")), "x y") << c.keep;
    EXPECT_EQ(text(item->FirstChildElement("contents")), "in side") << c.keep;
    // Whole either way; the layout around the CDATA section stays layout.
    EXPECT_EQ(text(data->FirstChildElement("printform")), "<p>\t$X$</p>\r\n") << c.keep;
    EXPECT_STREQ(item->Attribute("a"), "p\tq  r\r\n") << c.keep;
    int elements = 0;
    for (const TiXmlElement* e = data->FirstChildElement(); e; e = e->NextSiblingElement()) ++elements;
    // The seven are error, note, cost-detail, cost-detail2, printform, blank and item. Keeping
    // white space must neither add nor swallow an element.
    EXPECT_EQ(elements, 7) << c.keep;
  }
  EXPECT_TRUE(TiXmlBase::IsWhiteSpaceCondensed());  // the process-wide default is left alone

  // Nothing named, or text outside the named elements: the bytes as they were.
  EXPECT_EQ(KeepElementWhiteSpace(body, {}), body);
  EXPECT_EQ(KeepElementWhiteSpace(body, {"none"}), body);
  // Kept white space is written as a character reference, which the parser does not condense. The
  // quoted ">" must not be taken for the end of the tag, and the tabs in the attribute and after
  // "b" stay as they are.
  EXPECT_EQ(KeepElementWhiteSpace("<a x='>\t<'><b>x\t</b>\t</a>", {"b"}), "<a x='>\t<'><b>x&#9;</b>\t</a>");
  // Blanks that merely surround a child are layout, so they are not rewritten even though "b" is
  // named.
  EXPECT_EQ(KeepElementWhiteSpace("<b/> <b> <i/> </b>", {"b"}), "<b/> <b> <i/> </b>");
  // Broken text stays broken.
  for (const std::string broken : {"<data><cost-detail>a\tb", "<data><cost-detail a=\"x>a</data>", "<"}) {
    ReplyReader reader;
    reader.KeepWhiteSpaceIn(names);
    // The first two texts break off in or at a named element, so the rewriting has to cope with a
    // missing end and leave the refusal to the parser.
    EXPECT_EQ(reader.ReadBody(broken.c_str(), broken.size(), ReplyCodes::kList), 500) << broken;
  }
}

// Result lists split into row, item and a text cut at 199 characters.
TEST_F(BusinessCallTest, ResultListsSplitAndCut) {
  const std::u16string longText(250, u'가');
  // The empty entry between the two commas is skipped, which leaves four entries. The last text
  // has 250 characters and must be cut to 199.
  const std::vector<ResultEntry> entries = SplitResultList(u"3:1201:ok,,5:0:refused,r7:-2," u"9:44:" + longText);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].row, 3);
  EXPECT_EQ(entries[0].item, 1201);
  EXPECT_EQ(Narrow(entries[0].text), "ok");
  EXPECT_EQ(entries[1].item, 0);
  EXPECT_EQ(entries[2].row, 7);  // a leading non-digit is skipped, a sign too
  EXPECT_EQ(entries[2].item, 2);
  EXPECT_EQ(entries[3].text.size(), 199u);
  EXPECT_TRUE(SplitResultList(u"").empty());

  // The save grammar: "results" wins over "result-ids"; the error text.
  const std::string both =
      "<data idx=\"5\" id=\"아이디\" result-ids=\"1:1:a\" add_cnt=\"3\"><error num=\"0\"/>"
      "<results ids=\"2:2:b\"/></data>";
  // The body carries one list as an attribute, "1:1:a", and one as an element, "2:2:b". The
  // element's list must be the one returned.
  SaveReply saved = ReadSaveReply(both.c_str(), both.size());
  EXPECT_TRUE(saved.parsed);
  EXPECT_EQ(saved.idx, 5);
  EXPECT_EQ(saved.add_cnt, 3);
  EXPECT_EQ(Narrow(saved.id), "아이디");
  EXPECT_EQ(Narrow(saved.results), "2:2:b");
  const std::string failed = BusinessSaveReply().Error(4, "실패").Results("1:1:a", false).Body(ReplyCharset::kCp949);
  saved = ReadSaveReply(failed.c_str(), failed.size());
  EXPECT_EQ(saved.err, 4);
  EXPECT_EQ(Narrow(saved.message), "실패");
  // An error code does not suppress the row results: they are read from a refused save as well.
  EXPECT_EQ(Narrow(saved.results), "1:1:a");
  EXPECT_EQ(saved.add_cnt, 0);
  // Both strings are seven bytes long. Text that does not parse gives 1, where ReplyReader would
  // say 500 for a list, and a bare data element that states no outcome gives -1 and so does not
  // pass for a success.
  EXPECT_EQ(ReadSaveReply("not xml", 7).err, 1);
  EXPECT_EQ(ReadSaveReply("<data/>", 7).err, -1);
  EXPECT_FALSE(ReadSaveReply(nullptr, 0).parsed);
}

}  // namespace

// Secrets go over https or to this machine only; a host name that looks like
// a loopback address is a name like any other.
TEST(SecretMayTravelTo, HttpsOrThisMachine) {
  // The whole 127 block, localhost and the bracketed IPv6 loopback pass, and letter case does not
  // matter. A loopback host is enough even for ftp. A host that merely starts with 127 is refused,
  // so comparing a prefix would not do, and text before an "@" is not the host.
  const struct {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://api.example.com/erp/doc_approve", true},
      {"HTTPS://api.example.com/x", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://127.44.3.2/api", true},
      {"http://localhost/api", true},
      {"http://LocalHost:80/api", true},
      {"http://[::1]:9/api", true},
      {"http://127.evil.test/api", false},
      {"http://127.0.0.1.evil.test/api", false},
      {"http://user@127.0.0.1.example/api", false},
      {"http://128.0.0.1/api", false},
      {"http://0.0.0.0/api", false},
      {"http://api.example.com/api", false},
      {"ftp://127.0.0.1/x", true},
      {"127.0.0.1/api", false},  // no scheme: the transfer would guess plain http
      {"", false},
      {nullptr, false},
  };
  // A null pointer must not be streamed as a string, so the failure text replaces it.
  for (const auto& c : cases) EXPECT_EQ(SecretMayTravelTo(c.url), c.ok) << (c.url ? c.url : "(null)");
}
