// HTML conversion against the recording stand-in of wkhtmltox.so: the calls
// the library sees, in order, what reaches the caller's callback, and the
// files left behind.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "html_print.h"
#include "platform/base/codepage.h"
#include "platform/sys/registry.h"
#include "test_env.h"

namespace fs = std::filesystem;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;

namespace {

// One callback invocation, with its text copied so that it outlives the call. The defaulted
// comparison goes member by member and compares the doubles exactly, so expected values must be
// exactly representable, as 50.0 is.
struct Report {
  void* ctx;
  int position, maximum;
  double position2, maximum2;
  int step;
  DWORD flags;
  int code;
  std::u16string text;
  int kind;
  bool operator==(const Report&) const = default;
};

// Filled by Record in order of arrival. It is global because the callback is a plain function
// pointer with no room for a fixture; SetUp empties it, since the tests share one process.
std::vector<Report> g_reports;

// Matches the callback signature that the conversion functions take. A null text is stored as an
// empty string, because building a u16string from null is undefined.
int Record(void* ctx, int position, int maximum, double position2, double maximum2, int step, DWORD flags, int code,
           const TCHAR* text, int kind, void* extra) {
  EXPECT_EQ(extra, nullptr);
  g_reports.push_back({ctx, position, maximum, position2, maximum2, step, flags, code, text ? text : u"", kind});
  return 0;
}

// Turns the number passed as context into the pointer value the callback gets back: 7 goes in as
// an int and returns as Ctx(7). The pointer is compared, never dereferenced.
void* Ctx(int ctx) { return reinterpret_cast<void*>(static_cast<intptr_t>(ctx)); }

std::u16string W(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

// Splits at newlines. A final newline adds no empty entry: "a\nb\n" gives "a" and "b", since start
// then equals the size and the loop ends. Blank lines in the middle are kept, and an empty text
// gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; start then passes the size and
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Lists dot files too, which is how a leftover temporary file such as ".book.pdf.…" would show up.
// Sorted because directory_iterator promises no order.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class HtmlConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("convert");
    log_ = dir_ + "/calls.log";
    setenv("WKHTMLTOX_STUB_LOG", log_.c_str(), 1);
    // With no forced result the conversions succeed; tests that need a failure set "0" themselves.
    unsetenv("WKHTMLTOX_STUB_RESULT");
    g_reports.clear();
    // Kept apart from the folder that holds the log, so that FilesIn(out_) lists conversion output
    // and nothing else.
    out_ = dir_ + "/out";
    fs::create_directories(out_);
  }
  // Environment variables belong to the whole process. TearDown also runs after a failed ASSERT,
  // so a forced result can't leak into the next test.
  void TearDown() override { unsetenv("WKHTMLTOX_STUB_RESULT"); }
  // Reads the log as it stands now. Tests that look up calls by index for several conversions
  // remove the log before each one.
  std::vector<std::string> Calls() const { return Lines(ReadFile(log_)); }
  std::u16string Out(const std::string& name) const { return W(out_ + "/" + name); }

  std::string dir_, log_, out_;
  const std::u16string stub_ = W(KV_STUB_DIR);
  // A folder whose library can be loaded by path but lacks functions the conversions need, for the
  // failure cases.
  const std::u16string incomplete_ = W(KV_STUB_INCOMPLETE_DIR);
};

TEST_F(HtmlConvert, TextToPdfCallsTheLibraryInOrderAndReplacesTheTarget) {
  // An existing target with other contents shows that a successful conversion replaces the file.
  WriteFile(out_ + "/book.pdf", "old contents");
  const std::u16string html = u"<p>\uD55C\uAE00</p>";  // Hangul reaches the library in the ANSI code page
  ASSERT_EQ(GfxHTMLTextToPDF(html.c_str(), Out("book.pdf").c_str(), stub_.c_str(), 7, &Record), 1);

  std::vector<std::string> calls = Calls();
  // Must be an ASSERT: calls[2] below would read past the end of a shorter log.
  ASSERT_EQ(calls.size(), 14u);
  // The library writes to a unique temporary file beside the target.
  const std::string outPrefix = "wkhtmltopdf_set_global_setting(\"out\", \"" + out_ + "/.book.pdf.";
  // rfind with position 0 can match at the very start alone, so this is a starts-with test.
  EXPECT_EQ(calls[2].rfind(outPrefix, 0), 0u) << calls[2];
  // The rest of the temporary name differs from run to run; a fixed word in its place lets the
  // whole list be compared at once.
  calls[2] = "out";
  const std::vector<std::string> expected = {
      "wkhtmltopdf_init(0)",
      "wkhtmltopdf_create_global_settings()",
      "out",
      "wkhtmltopdf_create_object_settings()",
      "wkhtmltopdf_set_object_setting(\"page\", \"about:blank\")",
      "wkhtmltopdf_create_converter()",
      "wkhtmltopdf_set_progress_changed_callback(cb)",
      "wkhtmltopdf_set_phase_changed_callback(cb)",
      "wkhtmltopdf_set_error_callback(cb)",
      "wkhtmltopdf_set_warning_callback(cb)",
      "wkhtmltopdf_add_object(\"" + platform::WideToAnsi(html) + "\")",
      "wkhtmltopdf_convert()",
      "wkhtmltopdf_destroy_converter()",
      "wkhtmltopdf_deinit()"};
  EXPECT_EQ(calls, expected);

  // Progress and phase changes arrive as kind 11 with code 0, and progress alone has step 1 and
  // flags 1. The warning arrives as kind 0 with code -20 and the library's own text.
  const std::vector<Report> reports = {
      {Ctx(7), 50, 100, 50.0, 50.0, 1, 1, 0, u"PDF Writing", 11},
      {Ctx(7), 0, 100, 0.0, 0.0, 0, 0, 0, u"PDF Waiting", 11},
      {Ctx(7), 0, 100, 0.0, 0.0, 0, 0, -20, u"warning", 0},
  };
  EXPECT_EQ(g_reports, reports);
  // The new contents are in the target, and the next check finds no other name, so the temporary
  // file has gone.
  EXPECT_EQ(ReadFile(out_ + "/book.pdf"), "%PDF-1.4 stub\n");
  EXPECT_EQ(FilesIn(out_), std::vector<std::string>{"book.pdf"});
}

TEST_F(HtmlConvert, FailedPdfConversionLeavesTheTargetAndNoTemporaryFile) {
  WriteFile(out_ + "/book.pdf", "old contents");
  setenv("WKHTMLTOX_STUB_RESULT", "0", 1);
  EXPECT_EQ(GfxHTMLTextToPDFA("<p>x</p>", Out("book.pdf").c_str(), stub_.c_str(), 3, &Record), 0);
  EXPECT_EQ(ReadFile(out_ + "/book.pdf"), "old contents");
  EXPECT_EQ(FilesIn(out_), std::vector<std::string>{"book.pdf"});
  // The three reports of a successful run plus the error; an ASSERT because index 3 is read next.
  ASSERT_EQ(g_reports.size(), 4u);
  EXPECT_EQ(g_reports[3], (Report{Ctx(3), 0, 100, 0.0, 0.0, 0, 0, -10, u"error", 0}));

  // A new target is not made either.
  EXPECT_EQ(GfxHTMLFileOrUrlToPDF(u"http://127.0.0.1/a.html", Out("new.pdf").c_str(), stub_.c_str(), 0, nullptr), 0);
  EXPECT_EQ(FilesIn(out_), std::vector<std::string>{"book.pdf"});
}

TEST_F(HtmlConvert, PdfPageOfAPathOrUrl) {
  const std::string cwd = fs::current_path().string();
  const struct {
    std::u16string given;
    std::string page;
  } cases[] = {
      {u"C:\\docs\\a.html", "file:///docs/a.html"},  // the drive prefix goes, as for every path here
      {u"\\tmp\\docs\\a.html", "file:///tmp/docs/a.html"},
      {u"/tmp/docs/a.html", "file:///tmp/docs/a.html"},
      {u"docs\\a.html", "file://" + cwd + "/docs/a.html"},
      {u"http://127.0.0.1:8080/a\\b.html", "http://127.0.0.1:8080/a/b.html"},
      {u"file:///tmp/x.html", "file:///tmp/x.html"},
  };
  for (const auto& c : cases) {
    // Starts a fresh log, so that indexes 4 and 10 belong to this conversion and not to the one
    // before.
    fs::remove(log_);
    EXPECT_EQ(GfxHTMLFileOrUrlToPDF(c.given.c_str(), Out("a.pdf").c_str(), stub_.c_str(), 0, nullptr), 1);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 11u);
    EXPECT_EQ(calls[4], "wkhtmltopdf_set_object_setting(\"page\", \"" + c.page + "\")");
    // With a path or URL the library loads the page itself and gets no HTML text. The text
    // functions do the reverse: the page is "about:blank" and the text is passed here.
    EXPECT_EQ(calls[10], "wkhtmltopdf_add_object(null)");
  }
}

TEST_F(HtmlConvert, TextToImageCallsTheLibraryInOrderAndWritesItsOutput) {
  ASSERT_EQ(GfxHTMLText2Image(u"<b>x</b>", Out("a.png").c_str(), stub_.c_str(), nullptr, 5, &Record, nullptr, 0, 0),
            7);
  // No "out" setting appears: the image is fetched from the library and then written to the target
  // by the caller's side. The output has to be fetched before destroy_converter, because the
  // converter owns it.
  const std::vector<std::string> expected = {
      "wkhtmltoimage_init(0)",
      "wkhtmltoimage_create_global_settings()",
      "wkhtmltoimage_set_global_setting(\"in\", \"about:blank\")",
      "wkhtmltoimage_set_global_setting(\"fmt\", \"png\")",
      "wkhtmltoimage_create_converter(\"<b>x</b>\")",
      "wkhtmltoimage_set_progress_changed_callback(cb)",
      "wkhtmltoimage_set_phase_changed_callback(cb)",
      "wkhtmltoimage_set_error_callback(cb)",
      "wkhtmltoimage_set_warning_callback(cb)",
      "wkhtmltoimage_convert()",
      "wkhtmltoimage_get_output()",
      "wkhtmltoimage_destroy_converter()",
      "wkhtmltoimage_deinit()",
  };
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(ReadFile(out_ + "/a.png"), "STUBPNG");
  const std::vector<Report> reports = {
      {Ctx(5), 50, 100, 50.0, 50.0, 1, 1, 0, u"Image Writing", 11},
      {Ctx(5), 0, 100, 0.0, 0.0, 0, 0, 0, u"Image Waiting", 11},
      {Ctx(5), 0, 100, 0.0, 0.0, 0, 0, -20, u"warning", 0},
  };
  EXPECT_EQ(g_reports, reports);
}

TEST_F(HtmlConvert, FileOrUrlToImageSetsTheAddressAndFormat) {
  const struct {
    std::u16string given;
    const char* format;
    std::string in, fmt;
  } cases[] = {
      {u"http://127.0.0.1/page.html", "jpg", "http://127.0.0.1/page.html", "jpg"},
      {u"\\tmp\\page.html", nullptr, "/tmp/page.html", "png"},
  };
  for (const auto& c : cases) {
    fs::remove(log_);
    EXPECT_EQ(GfxHTMLFileOrUrlToImage(c.given.c_str(), Out("a.img").c_str(), stub_.c_str(), nullptr, 0, nullptr,
                                      c.format, 0, 0),
              7);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[2], "wkhtmltoimage_set_global_setting(\"in\", \"" + c.in + "\")");
    EXPECT_EQ(calls[3], "wkhtmltoimage_set_global_setting(\"fmt\", \"" + c.fmt + "\")");
    EXPECT_EQ(calls[4], "wkhtmltoimage_create_converter(null)");
  }
  // The HTML text wins over nothing else: the A form passes its 8-bit text unchanged.
  fs::remove(log_);
  // C7 D1 is one Hangul syllable in the Korean code page. The same two bytes must show up in the
  // log, so no conversion may touch them on the way.
  EXPECT_EQ(GfxHTMLText2ImageA("<i>\xC7\xD1</i>", Out("b.png").c_str(), stub_.c_str(), nullptr, 0, nullptr, "bmp", 0, 0),
            7);
  // at() throws on a short log, which fails the test instead of reading past the end.
  EXPECT_EQ(Calls().at(4), "wkhtmltoimage_create_converter(\"<i>\xC7\xD1</i>\")");
}

// Covers bad arguments, libraries that can't be used and targets that can't be written. All of
// them must give 0 and leave the output folder empty.
TEST_F(HtmlConvert, FailuresGiveZeroAndWriteNothing) {
  const std::u16string missingDir = W(dir_ + "/nowhere/");
  const std::u16string missingOut = W(dir_ + "/no/such/folder/a.png");
  // The library is told to succeed, so a zero below comes from the conversion function's own
  // checks and not from a forced failure.
  setenv("WKHTMLTOX_STUB_RESULT", "1", 1);
  // The conversions run while this array is being initialised, in the order written. The loop
  // further down just compares stored results, so the log and g_reports already cover all rows by
  // then.
  const struct {
    const char* what;
    int result;
    bool libraryCalled;
  } cases[] = {
      {"empty text and path", GfxHTMLText2Image(u"", Out("a.png").c_str(), stub_.c_str(), nullptr, 0, &Record,
                                                 nullptr, 0, 0),
       false},
      {"null text", GfxHTMLText2ImageA(nullptr, Out("a.png").c_str(), stub_.c_str(), nullptr, 0, &Record, nullptr, 0,
                                       0),
       false},
      {"empty path", GfxHTMLFileOrUrlToImage(u"", Out("a.png").c_str(), stub_.c_str(), nullptr, 0, &Record, nullptr,
                                             0, 0),
       false},
      {"empty pdf text", GfxHTMLTextToPDF(u"", Out("a.pdf").c_str(), stub_.c_str(), 0, &Record), false},
      {"null pdf path", GfxHTMLFileOrUrlToPDF(nullptr, Out("a.pdf").c_str(), stub_.c_str(), 0, &Record), false},
      {"no library", GfxHTMLTextToPDFA("<p>x</p>", Out("a.pdf").c_str(), missingDir.c_str(), 0, &Record), false},
      {"no image library",
       GfxHTMLText2ImageA("<p>x</p>", Out("a.png").c_str(), missingDir.c_str(), nullptr, 0, &Record, nullptr, 0, 0),
       false},
      {"library lacks a pdf function",
       GfxHTMLTextToPDFA("<p>x</p>", Out("a.pdf").c_str(), incomplete_.c_str(), 0, &Record), false},
      {"library lacks an image function",
       GfxHTMLText2ImageA("<p>x</p>", Out("a.png").c_str(), incomplete_.c_str(), nullptr, 0, &Record, nullptr, 0, 0),
       false},
      {"image file can't be written",
       GfxHTMLText2ImageA("<p>x</p>", missingOut.c_str(), stub_.c_str(), nullptr, 0, nullptr, nullptr, 0, 0), true},
      {"pdf folder missing",
       GfxHTMLTextToPDFA("<p>x</p>", W(dir_ + "/no/such/a.pdf").c_str(), stub_.c_str(), 0, nullptr), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, 0) << c.what;
  // The two rows with an unwritable target pass no callback. The image one does convert, so with
  // Record it would have left reports here.
  EXPECT_TRUE(g_reports.empty());
  // Temporary files would be listed too, so this also shows that none were left.
  EXPECT_TRUE(FilesIn(out_).empty());
  // Only the unwritable image reached the library (its output was read, then not written).
  const std::vector<std::string> calls = Calls();
  // The log was not removed during this test, so the count spans all rows.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "wkhtmltoimage_convert()"), 1);
  // The row with a missing PDF folder fails before converting, unlike the image row, since the PDF
  // library writes its file itself.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "wkhtmltopdf_convert()"), 0);
}

// A conversion started from a callback reports to its own callback and
// context; the outer one keeps its own.
int g_depth = 0;
// Records the report, then on the outer conversion's first progress report runs a whole PDF
// conversion inside the callback. g_depth is raised before that and not lowered, so it happens
// once per test.
int Nested(void* ctx, int position, int maximum, double position2, double maximum2, int step, DWORD flags, int code,
           const TCHAR* text, int kind, void* extra) {
  // Recorded before the inner conversion starts, which puts the outer progress report ahead of all
  // inner ones.
  Record(ctx, position, maximum, position2, maximum2, step, flags, code, text, kind, extra);
  if (g_depth == 0 && code == 0 && kind == 11 && step == 1) {
    ++g_depth;
    const std::u16string stub = W(KV_STUB_DIR);
    // A plain callback can't reach the fixture, so the target path comes through the environment.
    // The variable must be set before the conversion, as getenv gives null otherwise.
    const std::u16string target = W(std::string(static_cast<const char*>(std::getenv("KV_NESTED_OUT"))));
    EXPECT_EQ(GfxHTMLTextToPDFA("<p>inner</p>", target.c_str(), stub.c_str(), 2, &Record), 1);
  }
  return 0;
}

TEST_F(HtmlConvert, CallbackBelongsToItsOwnConversion) {
  setenv("KV_NESTED_OUT", (out_ + "/inner.pdf").c_str(), 1);
  // The depth survives from one run to the next; without the reset a repeated run would start no
  // inner conversion.
  g_depth = 0;
  ASSERT_EQ(GfxHTMLText2ImageA("<p>outer</p>", Out("outer.png").c_str(), stub_.c_str(), nullptr, 1, &Nested, nullptr,
                               0, 0),
            7);
  // The inner conversion runs to its end within the outer one's first callback, so its three
  // reports with context 2 sit between the first and second of context 1. A single shared callback
  // slot would send the last two to the wrong context.
  const std::vector<Report> reports = {
      {Ctx(1), 50, 100, 50.0, 50.0, 1, 1, 0, u"Image Writing", 11},
      {Ctx(2), 50, 100, 50.0, 50.0, 1, 1, 0, u"PDF Writing", 11},
      {Ctx(2), 0, 100, 0.0, 0.0, 0, 0, 0, u"PDF Waiting", 11},
      {Ctx(2), 0, 100, 0.0, 0.0, 0, 0, -20, u"warning", 0},
      {Ctx(1), 0, 100, 0.0, 0.0, 0, 0, 0, u"Image Waiting", 11},
      {Ctx(1), 0, 100, 0.0, 0.0, 0, 0, -20, u"warning", 0},
  };
  EXPECT_EQ(g_reports, reports);
  EXPECT_EQ(FilesIn(out_), (std::vector<std::string>{"inner.pdf", "outer.png"}));
}

// ---- page setup written back by the caller ---------------------------------------------------------

const TCHAR kPageSetupKey[] = u"Software\\Microsoft\\Internet Explorer\\PageSetup";

// Reads one page setup value as UTF-8. A missing key or value and a wrong type give distinct
// marker texts, so a stored empty string can be told from a value that isn't there.
std::string SetupValue(const TCHAR* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kPageSetupKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<missing>";
  TCHAR buf[200] = {};
  // One character less than the zeroed buffer is offered, so the text stays terminated even if it
  // was stored without a terminator. A longer value makes the query fail and counts as missing.
  DWORD size = sizeof buf - sizeof(TCHAR), type = 0;
  const LSTATUS r = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return r != ERROR_SUCCESS ? "<missing>" : type != REG_SZ ? "<not a string>" : platform::WideToUtf8(buf);
}

TEST(HtmlPageSetup, ResetByParamWritesWhatIsGiven) {
  // Values left by an earlier run would break the first row, which expects all six to be missing.
  // The key is deleted again at the end.
  RegDeleteTree(HKEY_CURRENT_USER, kPageSetupKey);
  const TCHAR* const names[] = {u"margin_left", u"margin_top", u"margin_right", u"margin_bottom", u"header", u"footer"};
  auto all = [&] {
    std::vector<std::string> v;
    for (const TCHAR* n : names) v.push_back(SetupValue(n));
    return v;
  };
  // Left, top, right, bottom, in the order of the first four names. The values are stored divided
  // by 25.4 with six decimals: 19 gives 0.748031, 254 gives 10.000000 and 10 gives 0.393701.
  RECT margins{19, 0, 254, 10};
  TCHAR header[] = u"&w&bPage &p";
  // An empty string is not the same as null: it is written as an empty value, while null leaves
  // the stored one alone.
  TCHAR footer[] = u"";
  // The rows build on each other and must stay in this order. Each passes one more item, and what
  // earlier rows wrote has to survive the nulls.
  const struct {
    RECT* margins;
    TCHAR* header;
    TCHAR* footer;
    std::vector<std::string> after;
  } cases[] = {
      {nullptr, nullptr, nullptr, {"<missing>", "<missing>", "<missing>", "<missing>", "<missing>", "<missing>"}},
      {&margins, nullptr, nullptr, {"0.748031", "0.000000", "10.000000", "0.393701", "<missing>", "<missing>"}},
      {nullptr, header, nullptr, {"0.748031", "0.000000", "10.000000", "0.393701", "&w&bPage &p", "<missing>"}},
      {nullptr, nullptr, footer, {"0.748031", "0.000000", "10.000000", "0.393701", "&w&bPage &p", ""}},
  };
  for (const auto& c : cases) {
    GfxHTMLPrintOptionResetByParam(c.margins, c.header, c.footer);
    EXPECT_EQ(all(), c.after);
  }
  RegDeleteTree(HKEY_CURRENT_USER, kPageSetupKey);
}

}  // namespace
