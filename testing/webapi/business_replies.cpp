// Reply builders of the business grammars and the save handler.
#include "business_replies.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace korvath::testing {

namespace {

// Serves attribute values and element texts alike, so the double quote is replaced too. Input is
// read once and written to a separate string, so the ampersand of a replacement is not escaped
// again.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The code point of the UTF-8 sequence at `i` (advanced past it).
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xED >> 4 is 14,
  // so three.
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
  // A sequence cut short by the end of the string is taken as a single byte. This keeps the loop
  // below inside the string and still moves `i` forward, so callers looping on it end.
  if (i + static_cast<size_t>(n) > s.size()) n = 1;
  char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  // Each further byte adds six bits. For ED 95 9C: 0xD, then 0xD << 6 | 0x15 = 0x355, then 0x355
  // << 6 | 0x1C = 0xD55C.
  for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
  i += static_cast<size_t>(n);
  return cp;
}

}  // namespace

XmlNode& XmlNode::Attr(std::string attr, std::string value) {
  attrs.emplace_back(std::move(attr), std::move(value));
  return *this;
}

XmlNode& XmlNode::Child(XmlNode child) {
  children.push_back(std::move(child));
  return *this;
}

// Recurses depth first. Element and attribute names are written as given; only values and texts
// pass through Escape.
std::string XmlNode::Xml() const {
  std::string out = "<" + name;
  for (const auto& [n, v] : attrs) out += " " + n + "=\"" + Escape(v) + "\"";
  // An element with attributes alone is written as one self-closing tag.
  if (text.empty() && children.empty()) return out + "/>";
  out += ">" + Escape(text);
  for (const XmlNode& c : children) out += c.Xml();
  return out + "</" + name + ">";
}

std::string Utf8ToCp949(const std::string& utf8) {
  iconv_t cd = iconv_open("CP949", "UTF-8");
  // Without a converter the text goes back unchanged, still UTF-8.
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    // Converting one character per iconv call means a failure concerns exactly that character,
    // which can then be replaced while the rest goes on.
    std::string one = utf8.substr(start, i - start);
    char buf[8];
    char* in = one.data();
    size_t inLeft = one.size();
    char* o = buf;
    size_t outLeft = sizeof buf;
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
      // The call with null buffers puts the converter back into its initial state, so the failed
      // character does not affect the next one.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // The reference is decimal: U+1F600, which CP949 lacks, is written with the number 128512.
      out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    } else {
      // iconv lowers outLeft by what it wrote, so the difference is the length of the converted
      // character.
      out.append(buf, sizeof buf - outLeft);
    }
  }
  iconv_close(cd);
  return out;
}

// The tree is escaped first and converted last. In the other order, the ampersands of the numeric
// references from Utf8ToCp949 would be escaped and show up as text.
std::string EncodeReply(const XmlNode& root, ReplyCharset charset) {
  const bool cp949 = charset == ReplyCharset::kCp949;
  std::string doc = std::string("<?xml version=\"1.0\" encoding=\"") + (cp949 ? "euc-kr" : "utf-8") + "\"?>" +
                    root.Xml();
  return cp949 ? Utf8ToCp949(doc) : doc;
}

// ---- list and detail

BusinessListReply& BusinessListReply::Err(int err) {
  err_ = err;
  return *this;
}
BusinessListReply& BusinessListReply::Error(int num, std::string msg) {
  // The number starts at 0, so a reply carries an "error" element even when this is never called.
  error_num_ = num;
  error_msg_ = std::move(msg);
  return *this;
}
BusinessListReply& BusinessListReply::NoErrorElement() {
  // Clears only the number. The message stays stored but unwritten, because Node looks at it only
  // when a number is set.
  error_num_.reset();
  return *this;
}
BusinessListReply& BusinessListReply::Dashed() {
  dashed_ = true;
  return *this;
}
BusinessListReply& BusinessListReply::Total(int total) {
  // The total is independent of the items added, so a reply can announce 120 while holding 2, as
  // one page of a longer list does.
  total_ = total;
  items_ = true;
  return *this;
}
BusinessListReply& BusinessListReply::Item(XmlAttrs attrs, std::string text) {
  XmlNode item{"item", std::move(attrs), std::move(text), {}};
  items_list_.push_back(std::move(item));
  items_ = true;
  return *this;
}
BusinessListReply& BusinessListReply::EmptyItems() {
  items_ = true;
  return *this;
}
BusinessListReply& BusinessListReply::SumGroup(int idx, std::vector<XmlAttrs> sums) {
  groups_.emplace_back(idx, std::move(sums));
  return *this;
}
BusinessListReply& BusinessListReply::TaxRate(XmlAttrs attrs) {
  taxes_.push_back(std::move(attrs));
  return *this;
}
BusinessListReply& BusinessListReply::Extra(XmlNode child) {
  extra_.push_back(std::move(child));
  return *this;
}

// Builds a new tree from copies on every call, so the builder can be rendered, changed and
// rendered again. The order of the children is fixed here, whatever the order of the builder
// calls.
XmlNode BusinessListReply::Node() const {
  XmlNode data{"data", {}, {}, {}};
  data.Attr("encoding", "utf-8");
  if (err_) data.Attr("err", std::to_string(*err_));
  // Tests whether a number is present, not its value: 0 is written as well.
  if (error_num_) {
    XmlNode error{"error", {{"num", std::to_string(*error_num_)}}, {}, {}};
    if (!error_msg_.empty()) error.Attr("msg", error_msg_);
    data.Child(std::move(error));
  }
  if (!groups_.empty()) {
    XmlNode list{dashed_ ? "sum-groups" : "sum_groups", {}, {}, {}};
    for (const auto& [idx, sums] : groups_) {
      XmlNode group{dashed_ ? "sum-group" : "sum_group", {{"idx", std::to_string(idx)}}, {}, {}};
      for (const XmlAttrs& s : sums) group.Child(XmlNode{"sum", s, {}, {}});
      list.Child(std::move(group));
    }
    data.Child(std::move(list));
  }
  if (!taxes_.empty()) {
    XmlNode list{"tax_rates", {}, {}, {}};
    for (const XmlAttrs& t : taxes_) list.Child(XmlNode{"tax_rate", t, {}, {}});
    data.Child(std::move(list));
  }
  if (items_) {
    XmlNode items{"items", {}, {}, {}};
    // The count is an attribute of "items", which is why Total also switches that element on.
    if (total_) items.Attr(dashed_ ? "total-cnt" : "total_cnt", std::to_string(*total_));
    for (const XmlNode& i : items_list_) items.Child(i);
    data.Child(std::move(items));
  }
  for (const XmlNode& e : extra_) data.Child(e);
  return data;
}

std::string BusinessListReply::Body(ReplyCharset charset) const { return EncodeReply(Node(), charset); }

Reply BusinessListReply::ToReply(ReplyCharset charset) const {
  return Reply::Ok(Body(charset), charset == ReplyCharset::kCp949 ? "text/xml; charset=euc-kr"
                                                                   : "text/xml; charset=utf-8");
}

// No total is set, so "items" has no count attribute. The builder comes back by value for further
// calls such as Extra.
BusinessListReply BusinessDetailReply(XmlAttrs item, std::string contents) {
  BusinessListReply reply;
  reply.Item(std::move(item), std::move(contents));
  return reply;
}

// ---- save

BusinessSaveReply& BusinessSaveReply::Idx(int idx) {
  // Root attributes are appended as they come, so their order in the document is the order of the
  // calls.
  root_.emplace_back("idx", std::to_string(idx));
  return *this;
}
BusinessSaveReply& BusinessSaveReply::Id(std::string id) {
  root_.emplace_back("id", std::move(id));
  return *this;
}
BusinessSaveReply& BusinessSaveReply::Name(std::string name) {
  root_.emplace_back("name", std::move(name));
  return *this;
}
BusinessSaveReply& BusinessSaveReply::AddCount(int count) {
  root_.emplace_back("add_cnt", std::to_string(count));
  return *this;
}
BusinessSaveReply& BusinessSaveReply::Counts(int del, int add, int up) {
  root_.emplace_back("del-cnt", std::to_string(del));
  root_.emplace_back("add-cnt", std::to_string(add));
  root_.emplace_back("up-cnt", std::to_string(up));
  return *this;
}
BusinessSaveReply& BusinessSaveReply::Error(int num, std::string msg) {
  error_num_ = num;
  error_msg_ = std::move(msg);
  return *this;
}
BusinessSaveReply& BusinessSaveReply::NoErrorElement() {
  error_num_.reset();
  return *this;
}
BusinessSaveReply& BusinessSaveReply::Results(std::string ids, bool asElement) {
  results_ = std::move(ids);
  results_element_ = asElement;
  return *this;
}

XmlNode BusinessSaveReply::Node() const {
  XmlNode data{"data", root_, {}, {}};
  if (results_ && !results_element_) data.Attr("result-ids", *results_);
  // The message is the element's text here, while the list grammar puts it into a "msg" attribute.
  if (error_num_) data.Child(XmlNode{"error", {{"num", std::to_string(*error_num_)}}, error_msg_, {}});
  if (results_ && results_element_) data.Child(XmlNode{"results", {{"ids", *results_}}, {}, {}});
  return data;
}

std::string BusinessSaveReply::Body(ReplyCharset charset) const { return EncodeReply(Node(), charset); }

Reply BusinessSaveReply::ToReply(ReplyCharset charset) const {
  return Reply::Ok(Body(charset), charset == ReplyCharset::kCp949 ? "text/xml; charset=euc-kr"
                                                                   : "text/xml; charset=utf-8");
}

ReplyFunction SaveResultHandler(SaveHandlerOptions options) {
  // The options are captured by value, so the handler stays usable after the caller's copy is
  // gone.
  return [options](const RecordedRequest& request) {
    // A missing or non-numeric count reads as 0: the loop is skipped and the reply has an empty
    // result list.
    const int count = std::atoi(request.Field("in_cnt").value_or("0").c_str());
    std::string ids;
    int saved = 0;
    for (int n = 1; n <= count; ++n) {
      const std::optional<std::string> row = request.Field("in_row_" + std::to_string(n));
      // A missing row is skipped without renumbering the others: with first_item 1000 and only
      // rows 1 and 3 sent, the items are 1000 and 1002.
      if (!row) continue;
      const int rowIndex = std::atoi(row->c_str());
      const int item = options.item_for ? options.item_for(n, rowIndex, request) : options.first_item + n - 1;
      // A refused row stays in the result list with its index of 0 or less but is left out of
      // "add_cnt".
      if (item > 0) ++saved;
      if (!ids.empty()) ids += ",";
      // Rows 5 and 8 with the defaults give "5:1000:ok,8:1001:ok".
      ids += std::to_string(rowIndex) + ":" + std::to_string(item) + ":" + options.text;
    }
    BusinessSaveReply reply;
    reply.AddCount(saved).Error(options.error_num).Results(ids, options.as_element);
    return reply.ToReply(options.charset);
  };
}

}  // namespace korvath::testing
