#pragma once
// Reply bodies of the business calls for WebApiStandIn, in the web API's
// three grammars, and a save handler that answers like the server's save and
// delete scripts.
//
//   using namespace korvath::testing;
//   api_.AddRoute("erp/clients_list",
//                 BusinessListReply()
//                     .Total(2)
//                     .Item({{"idx", "7"}, {"title", "한빛"}})
//                     .SumGroup(1, {{{"name", "합계"}, {"value", "12.5"}}})
//                     .ToReply(ReplyCharset::kCp949));
//   api_.AddHandler("erp/clients_up", SaveResultHandler({.first_item = 1200}));
//
// Texts are given as UTF-8; ToReply/Body encode the whole document in the
// charset asked for (CP949: characters CP949 lacks are written as numeric
// character references), with an XML declaration naming it. Attribute values
// and element texts are escaped.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "webapi_standin.h"

namespace korvath::testing {

enum class ReplyCharset { kUtf8, kCp949 };

using XmlAttrs = std::vector<std::pair<std::string, std::string>>;

// One element of a reply document.
struct XmlNode {
  std::string name;
  XmlAttrs attrs;
  std::string text;  // the element's own text (before its children)
  std::vector<XmlNode> children;

  XmlNode& Attr(std::string attr, std::string value);
  XmlNode& Child(XmlNode child);
  std::string Xml() const;  // UTF-8 markup of the element and its children
};

// Whole document: declaration + root, encoded.
std::string EncodeReply(const XmlNode& root, ReplyCharset charset);
// UTF-8 text to CP949 bytes (characters without a CP949 form become "&#N;").
std::string Utf8ToCp949(const std::string& utf8);

// The list grammar: root "data" with "err" (when set) and an "error" child
// with "num" and "msg", then "sum_groups", "tax_rates" and "items". The form
// style (Dashed()) writes "total-cnt", "sum-groups" and "sum-group".
class BusinessListReply {
 public:
  BusinessListReply& Err(int err);                        // "data"."err"
  BusinessListReply& Error(int num, std::string msg = {});  // the "error" element
  BusinessListReply& NoErrorElement();
  BusinessListReply& Dashed();
  BusinessListReply& Total(int total);
  BusinessListReply& Item(XmlAttrs attrs, std::string text = {});
  // An "items" element even without items (an empty list).
  BusinessListReply& EmptyItems();
  BusinessListReply& SumGroup(int idx, std::vector<XmlAttrs> sums);
  BusinessListReply& TaxRate(XmlAttrs attrs);
  // Any further child of "data" (detail replies: "informs", "cost-detail", ...).
  BusinessListReply& Extra(XmlNode child);

  XmlNode Node() const;
  std::string Body(ReplyCharset charset = ReplyCharset::kUtf8) const;
  Reply ToReply(ReplyCharset charset = ReplyCharset::kUtf8) const;

 private:
  std::optional<int> err_;
  std::optional<int> error_num_ = 0;
  std::string error_msg_;
  bool dashed_ = false;
  std::optional<int> total_;
  bool items_ = false;
  std::vector<XmlNode> items_list_;
  std::vector<std::pair<int, std::vector<XmlAttrs>>> groups_;
  std::vector<XmlAttrs> taxes_;
  std::vector<XmlNode> extra_;
};

// The detail grammar: the list grammar with one item (the document), its own
// text as the contents, and the detail's further children.
BusinessListReply BusinessDetailReply(XmlAttrs item, std::string contents = {});

// The save grammar: root "data" with "idx", "id", "name", "add_cnt" and, in
// the attribute style, "result-ids"; child "error" with "num" and the message
// as its text; in the element style a child "results" with "ids".
class BusinessSaveReply {
 public:
  BusinessSaveReply& Idx(int idx);
  BusinessSaveReply& Id(std::string id);
  BusinessSaveReply& Name(std::string name);
  BusinessSaveReply& AddCount(int count);
  BusinessSaveReply& Counts(int del, int add, int up);  // "del-cnt", "add-cnt", "up-cnt"
  BusinessSaveReply& Error(int num, std::string msg = {});
  BusinessSaveReply& NoErrorElement();
  // "results"."ids" (element) or "data"."result-ids" (attribute).
  BusinessSaveReply& Results(std::string ids, bool asElement = true);

  XmlNode Node() const;
  std::string Body(ReplyCharset charset = ReplyCharset::kUtf8) const;
  Reply ToReply(ReplyCharset charset = ReplyCharset::kUtf8) const;

 private:
  XmlAttrs root_;
  std::optional<int> error_num_ = 0;
  std::string error_msg_;
  std::optional<std::string> results_;
  bool results_element_ = true;
};

// A save or delete script: reads "in_cnt" and every "in_row_%d" of the
// request and answers a save reply whose result list has one "row:item:text"
// entry per row, in the order received. By default the item index is
// first_item + n - 1 and the text "ok"; `item_for` may give another index
// (0 or less: the server refused the row).
struct SaveHandlerOptions {
  int first_item = 1000;
  std::string text = "ok";
  std::function<int(int n, int row, const RecordedRequest& request)> item_for;
  ReplyCharset charset = ReplyCharset::kUtf8;
  bool as_element = true;  // "results"."ids", else "data"."result-ids"
  int error_num = 0;
};
ReplyFunction SaveResultHandler(SaveHandlerOptions options = {});

}  // namespace korvath::testing
