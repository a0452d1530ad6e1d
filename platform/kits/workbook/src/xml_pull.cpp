/*
 * Turns a buffer of XML into events, one for each call of next(). Names and raw attribute values
 * are views into that buffer, which must therefore outlive the parser, while text is decoded into
 * a string that the next text event overwrites. A stack of open qualified names drives the checks:
 * an end tag must match its top, and the document is complete only once the stack is empty after
 * one root. A caller should stop at the first kError.
 */
#include "xml_pull.h"

#include <cstring>

namespace platform::workbook::detail {

namespace {

// Counts open elements only: the 257th nested open tag fails, while a self-closed element inside
// 256 open ones still passes because it is not pushed.
constexpr size_t kMaxDepth = 256;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Defined by exclusion, so bytes from 0x80 up count as name characters and UTF-8 names pass
// without being decoded.
bool IsNameChar(char c) {
  return !(IsSpace(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'' || c == '\0');
}

std::string_view LocalName(std::string_view q) {
  const size_t colon = q.rfind(':');
  return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

// Writes UTF-8. For example U+D55C takes the three-byte branch: 0xE0|0xD, 0x80|0x15, 0x80|0x1C
// gives ED 95 9C. The caller has already ruled out values above 0x10FFFF and surrogates.
void AppendCodePoint(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

// Appends to out without clearing it, and on false leaves there what was decoded so far. Output is
// not scanned again, so "&amp;lt;" becomes the text "&lt;" and not "<".
bool XmlDecode(std::string_view raw, std::string& out) {
  size_t i = 0;
  while (i < raw.size()) {
    const size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(raw.substr(i));
      break;
    }
    out.append(raw.substr(i, amp - i));
    const size_t semi = raw.find(';', amp);
    // Bounds a reference to 11 characters between '&' and ';', so a stray '&' does not pair up
    // with a distant semicolon. The longest code point without leading zeros, "&#x10FFFF;", has 8.
    if (semi == std::string_view::npos || semi - amp > 12) return false;
    const std::string_view ent = raw.substr(amp + 1, semi - amp - 1);
    if (ent == "lt") out.push_back('<');
    else if (ent == "gt") out.push_back('>');
    else if (ent == "amp") out.push_back('&');
    else if (ent == "quot") out.push_back('"');
    else if (ent == "apos") out.push_back('\'');
    else if (ent.size() >= 2 && ent[0] == '#') {
      unsigned long cp = 0;
      const bool hex = ent[1] == 'x';
      const std::string_view digits = ent.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      for (char c : digits) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return false;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
        // Tested after each digit, so cp stays small enough that the next multiplication cannot
        // overflow, however many digits follow.
        if (cp > 0x10FFFF) return false;
      }
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      AppendCodePoint(out, cp);
    } else {
      return false;  // entities other than the predefined ones are never expanded
    }
    i = semi + 1;
  }
  return true;
}

// Moving p_ to the end stops further parsing. A later next() would judge only the end of input and
// could replace this message.
XmlPull::Event XmlPull::fail(const char* why) {
  error_ = why;
  p_ = end_;
  return kError;
}

bool XmlPull::decode(std::string_view raw, std::string& out) const {
  out.clear();
  return XmlDecode(raw, out);
}

// Without '&' the result points into the input and scratch is untouched; otherwise it points into
// scratch and lasts only until scratch changes. A value that fails to decode comes back as an
// empty view.
std::string_view XmlPull::attrValue(size_t i, std::string& scratch) const {
  const std::string_view raw = attrs_[i].raw;
  if (raw.find('&') == std::string_view::npos) return raw;
  if (!decode(raw, scratch)) return std::string_view();
  return scratch;
}

// The first match wins. Namespace declarations are passed over because xmlns:r has the local name
// "r" and would otherwise answer a lookup for "r".
bool XmlPull::attr(std::string_view local, std::string_view* value, std::string& scratch) const {
  for (size_t i = 0; i < attrs_.size(); ++i) {
    if (attrs_[i].local == local && attrs_[i].qname.substr(0, 5) != "xmlns") {
      *value = attrValue(i, scratch);
      return true;
    }
  }
  return false;
}

// A false return may leave name_ and attrs_ half filled; next() turns it into kError. attrs_ is
// cleared only here, so attributes stay readable through later text and end events until another
// start tag.
bool XmlPull::parseStartTag() {
  // p_ points just after '<'.
  const char* n = p_;
  while (p_ < end_ && IsNameChar(*p_)) ++p_;
  if (p_ == n) return false;
  const std::string_view qname(n, static_cast<size_t>(p_ - n));
  name_ = LocalName(qname);
  attrs_.clear();
  selfClosing_ = false;
  for (;;) {
    while (p_ < end_ && IsSpace(*p_)) ++p_;
    if (p_ >= end_) return false;
    if (*p_ == '>') {
      ++p_;
      break;
    }
    if (*p_ == '/') {
      if (p_ + 1 >= end_ || p_[1] != '>') return false;
      p_ += 2;
      selfClosing_ = true;
      break;
    }
    const char* an = p_;
    while (p_ < end_ && IsNameChar(*p_)) ++p_;
    if (p_ == an) return false;
    const std::string_view aq(an, static_cast<size_t>(p_ - an));
    while (p_ < end_ && IsSpace(*p_)) ++p_;
    if (p_ >= end_ || *p_ != '=') return false;
    ++p_;
    while (p_ < end_ && IsSpace(*p_)) ++p_;
    if (p_ >= end_ || (*p_ != '"' && *p_ != '\'')) return false;
    const char q = *p_++;
    const char* v = p_;
    // Searching for the same quote character lets a value contain '>' or the other kind of quote.
    const void* close = std::memchr(p_, q, static_cast<size_t>(end_ - p_));
    if (!close) return false;
    p_ = static_cast<const char*>(close);
    const std::string_view raw(v, static_cast<size_t>(p_ - v));
    if (raw.find('<') != std::string_view::npos) return false;
    ++p_;
    if (attrs_.size() >= 512) return false;
    attrs_.push_back(Attr{aq, LocalName(aq), raw});
  }
  tagEnd_ = p_;
  if (!selfClosing_) {
    if (stack_.size() >= kMaxDepth) return false;
    stack_.push_back(qname);
  } else {
    // A self-closed element is not pushed; this flag makes the following next() report its kEnd,
    // so callers see a start and end pair for both forms.
    pendingEnd_ = true;
  }
  return true;
}

XmlPull::Event XmlPull::next() {
  if (pendingEnd_) {
    pendingEnd_ = false;
    // name_ still holds the self-closed element's name.
    if (stack_.empty()) seenRoot_ = true;
    return kEnd;
  }
  for (;;) {
    if (p_ >= end_) {
      if (!stack_.empty()) return fail("unexpected end of document");
      if (!seenRoot_) return fail("no root element");
      return kDone;
    }
    if (*p_ != '<') {
      const char* t = p_;
      const void* lt = std::memchr(p_, '<', static_cast<size_t>(end_ - p_));
      p_ = lt ? static_cast<const char*>(lt) : end_;
      const std::string_view raw(t, static_cast<size_t>(p_ - t));
      if (stack_.empty()) {
        for (char c : raw)
          if (!IsSpace(c) && c != '\xEF' && c != '\xBB' && c != '\xBF') return fail("text outside the root element");
        continue;
      }
      // Text comes in runs up to the next '<', so a comment or CDATA section inside an element
      // splits its text into several kText events.
      if (!decode(raw, text_)) return fail("undeclared entity or stray '&'");
      return kText;
    }
    tagBegin_ = p_;
    const size_t left = static_cast<size_t>(end_ - p_);
    if (left >= 4 && std::memcmp(p_, "<!--", 4) == 0) {
      const char* e = static_cast<const char*>(memmem(p_ + 4, left - 4, "-->", 3));
      if (!e) return fail("unterminated comment");
      p_ = e + 3;
      continue;
    }
    if (left >= 9 && std::memcmp(p_, "<![CDATA[", 9) == 0) {
      const char* e = static_cast<const char*>(memmem(p_ + 9, left - 9, "]]>", 3));
      if (!e) return fail("unterminated CDATA section");
      if (stack_.empty()) return fail("CDATA outside the root element");
      // CDATA is copied as it stands: "&amp;" inside it keeps its five characters.
      text_.assign(p_ + 9, static_cast<size_t>(e - p_ - 9));
      p_ = e + 3;
      return kText;
    }
    // Must come after the comment and CDATA tests, which also begin with "<!".
    if (left >= 2 && p_[1] == '!') return fail("document type declarations are not accepted");
    if (left >= 2 && p_[1] == '?') {
      const char* e = static_cast<const char*>(memmem(p_ + 2, left - 2, "?>", 2));
      if (!e) return fail("unterminated processing instruction");
      p_ = e + 2;
      continue;
    }
    if (left >= 2 && p_[1] == '/') {
      p_ += 2;
      const char* n = p_;
      while (p_ < end_ && IsNameChar(*p_)) ++p_;
      const std::string_view qname(n, static_cast<size_t>(p_ - n));
      while (p_ < end_ && IsSpace(*p_)) ++p_;
      if (p_ >= end_ || *p_ != '>') return fail("malformed end tag");
      ++p_;
      tagEnd_ = p_;
      // Compares qualified names, prefix included, so <a:x> is not closed by </b:x> although both
      // report "x".
      if (stack_.empty() || stack_.back() != qname) return fail("mismatched end tag");
      stack_.pop_back();
      name_ = LocalName(qname);
      if (stack_.empty()) seenRoot_ = true;
      return kEnd;
    }
    if (seenRoot_ && stack_.empty()) return fail("a second root element");
    ++p_;
    if (!parseStartTag()) return fail("malformed start tag");
    return kStart;
  }
}

// Call it straight after kStart. An open element at depth 3 gives target 2, so a child <c/> ending
// at depth 3 does not stop the loop. A self-closed element was not pushed, so its pending kEnd
// already matches the current depth. Skipped content is still parsed in full, and an error in it
// returns false.
bool XmlPull::skipElement() {
  const size_t target = stack_.size() - (pendingEnd_ ? 0 : 1);
  for (;;) {
    const Event e = next();
    if (e == kError || e == kDone) return false;
    if (e == kEnd && stack_.size() == target) return true;
  }
}

}  // namespace platform::workbook::detail
