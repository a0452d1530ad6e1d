// The editing control's stream, clipboard data and the answers without a document (no web engine).
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "html_edit_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

namespace {

using Stream = CHtmlEditCtrl2::CStreamOnCString;

// Reaches the control's protected helpers.
class EditProbe : public CHtmlEditCtrl2 {
 public:
  using CHtmlEditCtrl2::ExecCommand;
  using CHtmlEditCtrl2::PutHtmlAndTextToClipboard;
  using CHtmlEditCtrl2::QueryStatus;
};

// Lays text out as UTF-16 bytes by shifting, so the result doesn't depend on the machine. U+D55C
// becomes 5C D5, or D5 5C when swapped; the mark in front is FF FE or FE FF to match.
std::string Bytes16(const std::u16string& text, bool swapped = false, bool mark = false) {
  std::string out;
  if (mark) out += swapped ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    out += swapped ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

TEST(HtmlEditStream, ReadsWholeCharactersInTheChunksAsked) {
  Stream s(u"ab\uAC00d");
  char buf[16];
  // Starts at a value no read here returns, so the checks show that the count is really written.
  ULONG got = 99;
  EXPECT_EQ(s.Read(buf, 5, &got), S_OK);  // two characters fit in five bytes
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buf, 4), std::string("a\0b\0", 4));
  // Sixteen bytes are asked and four remain. A short read is still S_OK; the end is reported by
  // the next call.
  EXPECT_EQ(s.Read(buf, 16, &got), S_OK);
  EXPECT_EQ(got, 4u);
  // The literal is split because \xACd would be read as one escape. U+AC00 goes out low byte
  // first, as 00 AC.
  EXPECT_EQ(std::string(buf, 4), std::string("\x00\xAC" "d\0", 4));
  EXPECT_EQ(s.Read(buf, 16, &got), S_FALSE);  // the end
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(s.Read(nullptr, 16, &got), E_POINTER);
}

TEST(HtmlEditStream, ARequestBelowOneCharacterStartsOver) {
  Stream s(u"xyz");
  char buf[8];
  ULONG got = 0;
  ASSERT_EQ(s.Read(buf, 2, &got), S_OK);
  // One byte can't hold a character, so nothing is delivered and the position returns to the
  // start. Without that the next read would give 'y'.
  EXPECT_EQ(s.Read(buf, 1, &got), S_FALSE);
  EXPECT_EQ(got, 0u);
  ASSERT_EQ(s.Read(buf, 2, &got), S_OK);  // from the start again
  EXPECT_EQ(buf[0], 'x');
}

TEST(HtmlEditStream, AnswersItsThreeInterfacesOnly) {
  Stream s;
  void* p = nullptr;
  EXPECT_EQ(s.QueryInterface(Stream::IID_IStream, &p), S_OK);
  EXPECT_EQ(p, &s);
  EXPECT_EQ(s.QueryInterface(Stream::IID_ISequentialStream, &p), S_OK);
  EXPECT_EQ(s.QueryInterface(Stream::IID_IUnknown, &p), S_OK);
  EXPECT_EQ(s.QueryInterface(Stream::IID_Other, &p), E_NOINTERFACE);
  // A refused interface must clear the pointer, which still held the stream from the query before.
  EXPECT_EQ(p, nullptr);
  // Both calls answer 1 even after three successful queries, so no count decides the lifetime: the
  // stream belongs to whoever declared it, here the stack.
  EXPECT_EQ(s.AddRef(), 1u);
  EXPECT_EQ(s.Release(), 1u);
  EXPECT_EQ(s.Seek(0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(s.Stat(nullptr, 0), E_NOTIMPL);
  EXPECT_EQ(s.Clone(nullptr), E_NOTIMPL);
}

TEST(HtmlEditStream, WritesByTheKindOfText) {
  // The count reported is in bytes and includes the mark: "<b>" with its mark is 2 + 6 = 8. In the
  // last two rows it is 0 although the call succeeds: the code page text is still taken over,
  // while the unmarked Latin text is dropped.
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
    ULONG written;
  } cases[] = {
      {"ASCII-range UTF-16", Bytes16(u"<p>hi</p>"), u"<p>hi</p>", 18},
      {"with its mark", Bytes16(u"<b>", false, true), u"<b>", 8},
      {"byte-swapped", Bytes16(u"<i>", true), u"<i>", 6},
      {"Korean with a mark", Bytes16(u"<p>\uD55C\uAE00</p>", false, true), u"<p>\uD55C\uAE00</p>", 20},
      {"8-bit text of the code page", "<p>\xC7\xD1</p>", u"<p>\uD55C</p>", 0},
      {"Latin letters without a mark: only by statistics", Bytes16(u"caf\u00E9s"), u"", 0},
  };
  for (const Case& c : cases) {
    Stream s;
    // A value no row expects, so a count of 0 proves that it was set.
    ULONG written = 77;
    EXPECT_EQ(s.Write(c.bytes.data(), static_cast<ULONG>(c.bytes.size()), &written), S_OK) << c.what;
    EXPECT_EQ(std::u16string(s.GetText().GetString()), c.text) << c.what;
    EXPECT_EQ(written, c.written) << c.what;
  }
  // A second write appends to the first, and a null count pointer is accepted.
  Stream s;
  s.Write(Bytes16(u"ab").data(), 4, nullptr);
  s.Write(Bytes16(u"cd").data(), 4, nullptr);
  EXPECT_EQ(std::u16string(s.GetText().GetString()), u"abcd");
}

TEST(HtmlEditClipboard, HtmlAndTextGoOutTogetherWithEightDigitByteOffsets) {
  platform::ui::EnsureApplication();
  const CString html(u"<b>\uD55C\uAE00</b> x");
  ASSERT_EQ(EditProbe::PutHtmlAndTextToClipboard(html, CString(u"\uD55C\uAE00 x")), S_OK);
  ASSERT_TRUE(OpenClipboard(nullptr));
  const UINT format = RegisterClipboardFormat(u"HTML Format");
  // The block stays the clipboard's property: it is locked, copied and unlocked, but not freed,
  // and all of it happens before CloseClipboard.
  HANDLE block = GetClipboardData(format);
  ASSERT_NE(block, nullptr);
  const std::string record(static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(block))));
  GlobalUnlock(static_cast<HGLOBAL>(block));
  HANDLE textBlock = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(textBlock, nullptr);
  const std::u16string text(static_cast<const char16_t*>(GlobalLock(static_cast<HGLOBAL>(textBlock))));
  GlobalUnlock(static_cast<HGLOBAL>(textBlock));
  CloseClipboard();
  EXPECT_EQ(text, u"\uD55C\uAE00 x");

  // Finds "key:" and reads the eight digits after it. For StartHTML, nine letters long, the digits
  // begin 10 bytes after the match and the line end must follow at 18.
  const auto field = [&](const std::string& key) {
    const size_t at = record.find(key + ":");
    EXPECT_NE(at, std::string::npos) << key;
    const std::string digits = record.substr(at + key.size() + 1, 8);
    EXPECT_EQ(record.substr(at + key.size() + 9, 2), "\r\n") << key << " has exactly eight digits";
    return std::stoul(digits);
  };
  // The text has 11 characters but 15 UTF-8 bytes, as each Hangul syllable takes three. Offsets
  // counted in characters would cut the fragment short.
  const std::string utf8 = platform::WideToUtf8(std::u16string_view(html.GetString()));
  EXPECT_EQ(record.substr(field("StartHTML"), 6), "<html>");
  // Offsets count from the start of the record, header included, so the end of the HTML is the
  // record's whole length.
  EXPECT_EQ(field("EndHTML"), record.size());
  const size_t from = field("StartFragment"), to = field("EndFragment");
  EXPECT_NE(record.substr(from, to - from).find(utf8), std::string::npos);  // counted in UTF-8 bytes
  // The fragment ends exactly where its closing comment begins.
  EXPECT_EQ(record.substr(to, 11), "<!--EndFrag");
}

TEST(HtmlEditNoDocument, EveryOperationFailsWithoutADocument) {
  EditProbe edit;  // never created: no window, no page
  EXPECT_EQ(edit.GetLastResult(), E_FAIL);
  // A made-up non-null pointer, so that the check below shows the failing call clears it.
  CHtmlEditCtrl2::IHTMLDocument2* doc = reinterpret_cast<CHtmlEditCtrl2::IHTMLDocument2*>(1);
  EXPECT_EQ(edit.GetDocument(&doc), E_NOINTERFACE);
  EXPECT_EQ(doc, nullptr);
  EXPECT_EQ(edit.GetDocument(nullptr), E_POINTER);
  EXPECT_EQ(edit.Bold(), E_FAIL);
  EXPECT_EQ(edit.SetDocumentHTML(u"<p>x</p>"), E_FAIL);
  CString html(u"old");
  EXPECT_EQ(edit.GetDocumentHTML(html), E_FAIL);
  // Output arguments are cleared on failure too, as the font size below is; a caller never sees
  // the old value.
  EXPECT_TRUE(html.IsEmpty());
  short size = 9;
  EXPECT_EQ(edit.GetFontSize(size), E_FAIL);
  EXPECT_EQ(size, 0);
  EXPECT_FALSE(edit.IsDesignMode());
  EXPECT_FALSE(edit.SetDesignMode(TRUE));
  EXPECT_FALSE(edit.CanPaste());
  EXPECT_FALSE(edit.IsBold());
  // The error takes the place of the status bits that this call returns when there is a document.
  EXPECT_EQ(edit.QueryStatus(52), E_FAIL);
  EXPECT_EQ(edit.SetDefaultComposeSettings(u"Arial"), E_FAIL);
  EXPECT_EQ(edit.Copy(), E_FAIL);
  CHtmlEditCtrl2::IHTMLEventObj* ev = nullptr;
  EXPECT_EQ(edit.GetEvent(&ev), E_FAIL);
  EXPECT_EQ(edit.GetEvent(nullptr), E_POINTER);
  // Argument checks come first.
  EXPECT_EQ(edit.AddToGlyphTable(u"b", u"x.png", 3, 0, 0, 0, 1, 1), E_INVALIDARG);
  EXPECT_EQ(edit.AddToGlyphTable(nullptr, u"x.png", 0, 0, 0, 0, 1, 1), E_INVALIDARG);
  EXPECT_EQ(edit.AddToGlyphTable(u"b", u"x.png", 0, 0, 0, 5, 1, 1), E_INVALIDARG);
  // These numbers pass the argument checks that 3 and 5 failed above, so this failure is due to
  // the missing document.
  EXPECT_EQ(edit.AddToGlyphTable(u"b", u"x.png", 2, 3, 3, 4, 1, 1), E_FAIL);
}

}  // namespace
