#pragma once
// A small pull parser for the large parts of a package (worksheets, shared
// strings), which a DOM would hold many times over in memory. It reads
// well-formed UTF-8 XML without a document type declaration: a DOCTYPE is
// refused, and so is any entity reference other than the five predefined ones
// and character references. Names are reported without their namespace prefix.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::workbook::detail {

class XmlPull {
 public:
  enum Event { kStart, kEnd, kText, kDone, kError };

  XmlPull(const char* data, size_t size) : p_(data), begin_(data), end_(data + size) {}

  Event next();

  // For kStart and kEnd: the local name. For kText: the decoded text.
  std::string_view name() const { return name_; }
  const std::string& text() const { return text_; }
  bool selfClosing() const { return selfClosing_; }
  // Byte offsets of the current tag (kStart: from '<'; kEnd: one past '>').
  size_t tagBegin() const { return static_cast<size_t>(tagBegin_ - begin_); }
  size_t tagEnd() const { return static_cast<size_t>(tagEnd_ - begin_); }
  const char* data() const { return begin_; }
  int depth() const { return static_cast<int>(stack_.size()); }
  const std::string& error() const { return error_; }

  // Attributes of the current start tag. Value decoding happens on request.
  size_t attrCount() const { return attrs_.size(); }
  std::string_view attrName(size_t i) const { return attrs_[i].local; }
  std::string_view attrQName(size_t i) const { return attrs_[i].qname; }
  std::string_view attrValue(size_t i, std::string& scratch) const;
  // The value of the attribute with this local name; false when absent.
  bool attr(std::string_view local, std::string_view* value, std::string& scratch) const;

  // Skips to the end of the element whose start tag was just read.
  bool skipElement();

 private:
  struct Attr {
    std::string_view qname, local, raw;
  };
  Event fail(const char* why);
  bool parseStartTag();
  bool decode(std::string_view raw, std::string& out) const;

  const char* p_;
  const char* begin_;
  const char* end_;
  const char* tagBegin_ = nullptr;
  const char* tagEnd_ = nullptr;
  std::string_view name_;
  std::string text_;
  std::string error_;
  bool selfClosing_ = false;
  bool pendingEnd_ = false;
  bool seenRoot_ = false;
  std::vector<Attr> attrs_;
  std::vector<std::string_view> stack_;  // qualified names of open elements
};

// Decodes the five predefined entities and character references; false for
// anything else (an undeclared entity or a stray '&').
bool XmlDecode(std::string_view raw, std::string& out);

}  // namespace platform::workbook::detail
