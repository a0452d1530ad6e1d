// The photo book over real folders: pictures saved by Qt with set file times,
// clips made by ffmpeg's test source, the page, the CSV and the thumbnails read back.
#include "photo_book.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QColor>
#include <QImage>
#include <QRegularExpression>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "photo_book_fixture.h"
#include "platform/base/systime.h"
#include "test_env.h"
#include "test_helpers.h"

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::W;
using photobook_test::BookArgs;
using photobook_test::Count;
using photobook_test::MakeClip;
using photobook_test::MakePicture;
using photobook_test::Recorder;

namespace {

// Each test works in its own temporary folder. The tests put pictures in it, run BookArgs over it,
// and then read the results back from disk through Page and Csv.
class PhotoBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = korvath::testing::MakeTempDir("book");
    photobook_test::UseStage();
  }
  // Reads the file anew at each call. A test that runs two books in the folder must call it again
  // after the second Run, because a string taken earlier still holds the first page.
  std::string Page() const { return ReadFile(folder_ + "/book.html"); }
  std::string Csv() const { return ReadFile(folder_ + "/book.html.csv"); }
  std::string folder_;
};

// A test that sets TZ puts it back.
class ScopedTimeZone {
 public:
  // The old value is copied before setenv, since the pointer from getenv may no longer be valid
  // after the environment changes. tzset then makes the C library's local time follow the new
  // zone.
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (old) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    // A variable that was unset is removed again rather than set to an empty text. To the C
    // library an empty TZ means UTC, while a missing one means the system's own zone.
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Tells "TZ was not set" apart from "TZ was set to an empty text", which old_ alone could not.
  bool had_ = false;
  std::string old_;
};

// 2020-07-04 12:30:00 UTC
constexpr time_t kJuly4 = 1593865800;

// A date in the name wins over the file time, and seconds are dropped: 142233 gives 14:22. A name
// with a date but no time gives 00:00. 30 February 2021 is carried over the month's 28 days to 2
// March, whereas month 13 is rejected and the file time is used instead.
TEST_F(PhotoBookTest, CaptionsTakeTheDateFromTheNameOrTheLocalFileTime) {
  // Must stand before Run and live until the test ends, because the fallback captions are made
  // from the file time in the zone of that moment.
  ScopedTimeZone tz("America/New_York");  // 2020-07-04 12:30 UTC is 08:30 there (EDT)
  struct Case {
    const char* file;
    const char* caption;
  } cases[] = {
      {"img_20210305_142233.jpg", "2021-03-05(FRI) 14:22 : img_20210305_142233.jpg"},
      {"screenshot_2021-03-05-14-22-33.png", "2021-03-05(FRI) 14:22 : screenshot_2021-03-05-14-22-33.png"},
      {"Paperartist_2021-12-31-23-59.png", "2021-12-31(FRI) 23:59 : Paperartist_2021-12-31-23-59.png"},
      {"IMG_20200229_0705.jpg", "2020-02-29(SAT) 07:05 : IMG_20200229_0705.jpg"},
      {"20190101_x.jpg", "2019-01-01(TUE) 00:00 : 20190101_x.jpg"},
      {"img_20210230_101010.jpg", "2021-03-02(TUE) 10:10 : img_20210230_101010.jpg"},  // through the calendar
      {"holiday.jpg", "2020-07-04(SAT) 08:30 : holiday.jpg"},                        // local file time, no +9 h
      {"img_2021030_1200.jpg", "2020-07-04(SAT) 08:30 : img_2021030_1200.jpg"},      // 7 digits: no date
      {"img_20211305_1200.jpg", "2020-07-04(SAT) 08:30 : img_20211305_1200.jpg"},    // month 13: no date
  };
  // All files get the same time, so a caption showing 2020-07-04 can only come from the file time
  // and any other date only from the name.
  for (const Case& c : cases) MakePicture(folder_ + "/" + c.file, 40, 30, kJuly4);

  BookArgs a(folder_);
  // Style 3 shows both the time and the name, so one caption proves the whole parse.
  a.style = 3;
  EXPECT_EQ(a.Run(), static_cast<int>(std::size(cases)));
  // No converter in the library folder: no PDF, and the page and CSV stay.
  EXPECT_FALSE(fs::exists(folder_ + "/book.html.pdf"));
  EXPECT_TRUE(fs::exists(folder_ + "/book.html.csv"));
  const std::string page = Page();
  // The caption is searched together with its cell tags. A number in front or extra text behind it
  // would therefore fail the match.
  for (const Case& c : cases)
    EXPECT_NE(page.find(std::string("<td bgcolor=#efefef>") + c.caption + "</td>"), std::string::npos) << c.file;
}

// Style 1 adds the name, 2 the time, and 3 is both. Styles 4 and 8 show everything and put the
// picture's number in front. The second picture is checked because its "2:" proves that the number
// counts up.
TEST_F(PhotoBookTest, CaptionStyles) {
  MakePicture(folder_ + "/img_20210305_142233.jpg", 40, 30, kJuly4);
  MakePicture(folder_ + "/img_20210306_010203.jpg", 40, 30, kJuly4);
  struct Case {
    // A BYTE would be streamed as a character, so the failure text casts it to int.
    BYTE style;
    const char* second;
  } cases[] = {
      {0, "2021-03-06(SAT)"},
      {1, "2021-03-06(SAT) : img_20210306_010203.jpg"},
      {2, "2021-03-06(SAT) 01:02"},
      {3, "2021-03-06(SAT) 01:02 : img_20210306_010203.jpg"},
      {4, "2:2021-03-06(SAT) 01:02 : img_20210306_010203.jpg"},
      {8, "2:2021-03-06(SAT) 01:02 : img_20210306_010203.jpg"},
  };
  // The styles run over the same folder and overwrite the same page, so Page() has to be read
  // after the Run of the same round.
  for (const Case& c : cases) {
    BookArgs a(folder_);
    a.style = c.style;
    ASSERT_EQ(a.Run(), 2);
    EXPECT_NE(Page().find(std::string("<td bgcolor=#efefef>") + c.second + "</td>"), std::string::npos)
        << int(c.style);
  }
}

// The table lists how each row must end: plainly, with a page number row, or with the end of the
// table. The loop then walks the page row by row and checks that the right number of cells stands
// before each of those endings.
TEST_F(PhotoBookTest, RowsAndPagesCloseWhereTheyFill) {
  struct Case {
    int pictures, columns, rowsPerPage;
    // Holds one entry per row, so its size is also the expected number of rows. An entry need only
    // be long enough to tell its ending from the other kinds.
    std::vector<std::string> closes;  // after each row, in order
  } cases[] = {
      // 7 pictures, 3 columns, 2 rows a page: rows close after 3 and 6 (page 1 there), the last one plainly.
      {7, 3, 2, {"</tr>\r\n", "</tr><tr><td align=right colspan=\"3\">1</td></tr>\r\n</table>", "</tr>\r\n</table>"}},
      // One column: every picture its own row; page 1 after picture 2, page 2 at the end (row 4).
      {4, 1, 2, {"</tr>\r\n", "colspan=\"1\">1</td>", "</tr>\r\n", "colspan=\"1\">2</td></tr>\r\n</table>"}},
      // A full last row on a page that is not full.
      {6, 3, 3, {"</tr>\r\n", "</tr>\r\n</table>"}},
      // A last row not full that ends a page.
      {5, 3, 2, {"</tr>\r\n", "</tr><tr><td align=right colspan=\"3\">1</td></tr>\r\n</table>\r\n</center>"}},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, because pictures left from the case before would be counted into
    // this one.
    const std::string dir = korvath::testing::MakeTempDir("rows");
    for (int i = 0; i < c.pictures; ++i) MakePicture(dir + "/p" + std::to_string(i) + ".png", 20, 20, kJuly4);
    BookArgs a(dir);
    a.columns = c.columns;
    a.rowsPerPage = c.rowsPerPage;
    ASSERT_EQ(a.Run(), c.pictures);
    const std::string page = ReadFile(dir + "/book.html");
    // A row of pictures opens with "<tr>" and a line break. The page number row goes straight on
    // with "<td", so it is not counted here.
    EXPECT_EQ(Count(page, "<tr>\r\n"), static_cast<int>(c.closes.size())) << c.pictures;
    EXPECT_EQ(Count(page, "<td align=\"center\" valign=\"top\">"), c.pictures);
    // Each row holds its cells and then its close, in order.
    size_t at = 0;
    // Counts the pictures in the rows already passed. With 5 pictures in 3 columns the first row
    // expects min(3, 5) = 3 cells and the second min(3, 5 - 3) = 2.
    int cell = 0;
    for (const std::string& close : c.closes) {
      at = page.find("<tr>\r\n", at);
      ASSERT_NE(at, std::string::npos);
      // If a row ended in another way, this search would run on into a later row. The cell count
      // taken up to that point would then be too high, so the next check catches it.
      const size_t end = page.find(close, at);
      ASSERT_NE(end, std::string::npos) << close;
      const int cells = Count(page.substr(at, end - at), "valign=\"top\"");
      EXPECT_EQ(cells, std::min(c.columns, c.pictures - cell)) << c.pictures << " " << close;
      cell += cells;
      at = end;
    }
    // Both divisions drop the remainder, so only full rows lead to a page break. 7 pictures give 7
    // / 3 = 2 rows and 2 / 2 = 1 break; 5 pictures give 1 / 2 = 0, although their last row does
    // print a page number.
    EXPECT_EQ(Count(page, "page-break-after: always"), (c.pictures / c.columns) / c.rowsPerPage);
  }
}

// The picture is scaled by the tighter side and the result is cut, not rounded. 400x300 in 286x366
// is bound by its width: 300 * 286 / 400 = 214.5 gives 214. 100x500 is bound by its height: 100 *
// 366 / 500 = 73.2 gives 73.
TEST_F(PhotoBookTest, PictureSizesScaleIntoTheCell) {
  MakePicture(folder_ + "/wide.png", 400, 300, kJuly4);
  MakePicture(folder_ + "/tall.jpg", 100, 500, kJuly4);
  BookArgs a(folder_);  // defaults: cells of 860/3 x 1100/3 = 286 x 366
  ASSERT_EQ(a.Run(), 2);
  const std::string page = Page();
  EXPECT_NE(page.find("alt=\"wide.png\" width=\"286\" height=\"214\""), std::string::npos);
  EXPECT_NE(page.find("alt=\"tall.jpg\" width=\"73\" height=\"366\""), std::string::npos);

  // Given cell sizes replace the defaults. 400x300 in a cell of 50x50 becomes 50 wide and 37.5
  // high, which is cut to 37.
  BookArgs b(folder_);
  b.cellWidth = 50;
  b.cellHeight = 50;
  ASSERT_EQ(b.Run(), 2);
  EXPECT_NE(Page().find("alt=\"wide.png\" width=\"50\" height=\"37\""), std::string::npos);
}

// The same name is written in two ways. As text and in alt it gets HTML entities, while in src it
// is percent-encoded.
TEST_F(PhotoBookTest, NamesAndTitleAreEscaped) {
  const std::string odd = "a&b<c>\"d' #1 %41.png";
  MakePicture(folder_ + "/" + odd, 20, 20, kJuly4);
  MakePicture(folder_ + "/사진.png", 20, 20, kJuly4);
  BookArgs a(folder_);
  a.style = 1;
  a.title = u"<Tom & \"Jerry\">";
  a.charset = u"UTF-8";
  ASSERT_EQ(a.Run(), 2);
  const std::string page = Page();
  const std::string shown = "a&amp;b&lt;c&gt;&quot;d&#39; #1 %41.png";
  EXPECT_NE(page.find("alt=\"" + shown + "\""), std::string::npos);
  EXPECT_NE(page.find(" : " + shown + "</td>"), std::string::npos);
  // In a link a bare '#' would start a fragment and "%41" would be decoded to 'A', so they must
  // become %23 and %2541 for the browser to find the file.
  EXPECT_NE(page.find("src=\"file:///" + folder_.substr(1) + "/a%26b%3Cc%3E%22d%27%20%231%20%2541.png\""),
            std::string::npos);
  EXPECT_NE(page.find("<title>&lt;Tom &amp; &quot;Jerry&quot;&gt;</title>"), std::string::npos);
  EXPECT_NE(page.find("content=\"&lt;Tom &amp; &quot;Jerry&quot;&gt;\" />"), std::string::npos);
  // Shows that the raw name did not slip into some other place of the page beside the escaped
  // ones.
  EXPECT_EQ(page.find("<c>"), std::string::npos);
  EXPECT_NE(page.find(" : 사진.png</td>"), std::string::npos) << "UTF-8 names in a UTF-8 page";
  // These are the UTF-8 bytes of the two syllables, EC 82 AC and EC A7 84.
  EXPECT_NE(page.find("%EC%82%AC%EC%A7%84.png"), std::string::npos);
}

// With the charset euc-kr the visible texts are written in the ANSI code page. The emoji is not in
// that code page and becomes the decimal number of its code point, U+1F600 = 128512.
TEST_F(PhotoBookTest, AnsiPageKeepsNamesInTheAnsiCodePage) {
  MakePicture(folder_ + "/사진.png", 20, 20, kJuly4);
  MakePicture(folder_ + "/smile😀.png", 20, 20, kJuly4);
  BookArgs a(folder_);
  a.style = 1;
  a.charset = u"euc-kr";
  a.title = u"앨범";
  ASSERT_EQ(a.Run(), 2);
  const std::string page = Page();
  // A character the code page lacks is a character reference, never '?'.
  EXPECT_NE(page.find(" : smile&#128512;.png</td>"), std::string::npos);
  // Links stay percent-encoded UTF-8 even in an ANSI page, since F0 9F 98 80 is the UTF-8 form of
  // U+1F600.
  EXPECT_NE(page.find("smile%F0%9F%98%80.png"), std::string::npos);
  EXPECT_NE(page.find(" : " + korvath::testing::Ansi(u"사진.png") + "</td>"), std::string::npos);
  EXPECT_NE(page.find("<title>" + korvath::testing::Ansi(u"앨범") + "</title>"), std::string::npos);
  EXPECT_NE(page.find("<meta charset=\"euc-kr\">"), std::string::npos);
}

// The header is formatted when it holds exactly one %s and the footer when it holds exactly one
// %d; a width such as %5d and a literal %% are allowed. Anything else, such as two conversions,
// the wrong type, %n, %*d or a lone '%', is written as it stands.
TEST_F(PhotoBookTest, HeaderAndFooterTakeExactlyOneArgument) {
  MakePicture(folder_ + "/a.png", 20, 20, kJuly4);
  MakePicture(folder_ + "/b.png", 20, 20, kJuly4);
  // The header's time is the local time of the process clock: 12:30 UTC at +9 h.
  platform::ManualClock clock(static_cast<int64_t>(kJuly4) * 1000, 0, 9 * 3600);
  // Declared after the clock, so it is destroyed first and never points to a clock that is gone.
  platform::ScopedTestClock useClock(&clock);
  // The brackets are escaped because this text becomes part of a regular expression.
  const std::string stamp = R"(2020-07-04\(SAT\) 21:30)";
  struct Case {
    const char16_t* header;
    const char16_t* footer;
    std::string headerOut;  // a regular expression
    std::string footerOut;
  } cases[] = {
      {u"<h1>%s</h1>", u"<p>%d pictures</p>", "<h1>" + stamp + "</h1>", "<p>2 pictures</p>"},
      {u"<h1>100%% %s</h1>", u"<p>%5d%%</p>", "<h1>100% " + stamp + "</h1>", "<p>    2%</p>"},
      {u"<h1>%s %s</h1>", u"<p>%d of %d</p>", "<h1>%s %s</h1>", "<p>%d of %d</p>"},
      {u"<h1>%d</h1>", u"<p>%s</p>", "<h1>%d</h1>", "<p>%s</p>"},
      {u"<h1>%n%s</h1>", u"<p>%*d</p>", "<h1>%n%s</h1>", R"(<p>%\*d</p>)"},
      {u"<h1>plain</h1>", u"<p>50%</p>", "<h1>plain</h1>", "<p>50%</p>"},
  };
  for (const Case& c : cases) {
    BookArgs a(folder_);
    a.header = c.header;
    a.footer = c.footer;
    ASSERT_EQ(a.Run(), 2);
    const std::string page = Page();
    auto matches = [&](const std::string& pattern) {
      return QRegularExpression(QString::fromStdString(pattern)).match(QString::fromStdString(page)).hasMatch();
    };
    // The neighbouring tags are part of the pattern, so the header must stand right between the
    // body tag and the first table. The footer below is tied to the end of the page in the same
    // way.
    EXPECT_TRUE(matches("marginwidth=0>\r\n" + c.headerOut + "<center><table")) << korvath::testing::U(c.header);
    EXPECT_TRUE(matches("</table>\r\n" + c.footerOut + "</center></body></html>\r\n$")) << korvath::testing::U(c.footer);
  }
}

// The CSV lines hold a running number, the date, the weekday and the count, sorted by date and not
// by name. The dates come from the names, as the file times all fall on another day.
TEST_F(PhotoBookTest, StatisticsByDateAndWeekday) {
  MakePicture(folder_ + "/img_20210305_090000.jpg", 20, 20, kJuly4);
  MakePicture(folder_ + "/img_20210305_100000.jpg", 20, 20, kJuly4);
  MakePicture(folder_ + "/img_20210307_100000.png", 20, 20, kJuly4);
  MakePicture(folder_ + "/img_20200101_100000.png", 20, 20, kJuly4);
  BookArgs plain(folder_);
  ASSERT_EQ(plain.Run(), 4);
  // The CSV is written with the dates even when the style asks for no statistics on the page.
  EXPECT_EQ(Csv(), "1,2020-01-01,WED,1\r\n2,2021-03-05,FRI,2\r\n3,2021-03-07,SUN,1\r\n");
  EXPECT_EQ(Page().find("Analasys"), std::string::npos);

  // Style 8 adds the weekday part to the CSV and both tables to the page. The weekdays run from
  // Sunday to Saturday and include those with a count of 0.
  BookArgs stats(folder_);
  stats.style = 8;
  ASSERT_EQ(stats.Run(), 4);
  EXPECT_EQ(Csv(),
            "1,2020-01-01,WED,1\r\n2,2021-03-05,FRI,2\r\n3,2021-03-07,SUN,1\r\nDay of week\r\n"
            "1,SUN,1\r\n2,MON,0\r\n3,TUE,0\r\n4,WED,1\r\n5,THU,0\r\n6,FRI,2\r\n7,SAT,0\r\n");
  const std::string page = Page();
  EXPECT_NE(page.find("<tr><td align=\"center\">2</td><td align=\"center\">2021-03-05</td><td align=\"center\">FRI</td>"
                      "<td align=\"center\">2</td></tr>\r\n"),
            std::string::npos);
  EXPECT_NE(page.find("colspan=\"3\">Analasys By Day Of Week</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<tr><td align=\"center\">6</td><td align=\"center\">FRI</td><td align=\"center\">2</td></tr>"),
            std::string::npos);
  EXPECT_EQ(Count(page, "</table>\r\n<br>\r\n"), 3);  // the last page table, then both statistics tables
}

TEST_F(PhotoBookTest, VideosGetAThumbnailCutByFfmpegAndAPlayIcon) {
  // The clip lasts 3 seconds so that the frame asked for, at second 1, lies inside it.
  ASSERT_TRUE(MakeClip(folder_ + "/clip.mp4", 3));
  // A name the old command line could not carry: quotes and a '%'.
  ASSERT_TRUE(MakeClip(folder_ + "/it's \"a\" clip %d.MOV", 3));
  MakePicture(folder_ + "/still.png", 20, 20, kJuly4);
  // The current folder belongs to the whole process, so a change made while cutting thumbnails
  // would disturb the caller. It is compared before and after the run.
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);

  BookArgs a(folder_);
  // The lower-case ".mov" must also take in the clip named ".MOV".
  a.extensions = u".png.mp4.mov";
  a.thumbnailSecond = 1;
  // The offsets are counted from the lower right corner of the picture: left is 286 - 10 = 276 and
  // top is -20.
  a.iconOffsetX = 10;
  a.iconOffsetY = 20;
  ASSERT_EQ(a.Run(), 3);
  char after[4096];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after) << "the current folder stays";

  // A thumbnail is named after the full clip name with ".jpg" behind it, so clips that differ only
  // in their extension do not share one.
  const std::string thumbs = folder_ + "/~tmp_thumbs/";
  ASSERT_TRUE(fs::exists(thumbs + "clip.mp4.jpg"));
  ASSERT_TRUE(fs::exists(thumbs + "it's \"a\" clip %d.MOV.jpg"));
  EXPECT_EQ(QImage(QString::fromStdString(thumbs + "clip.mp4.jpg")).size(), QSize(160, 120));
  const std::string page = Page();
  // 160x120 in a 286x366 cell: 286x214; the icon 10 left of the right edge, 20 up.
  const std::string icon = "file:///" + std::string(KV_STAGE_DIR).substr(1) + "/res/photo_book_play.png";
  // The picture shown is the thumbnail (a browser shows no video in an img).
  EXPECT_NE(page.find("src=\"file:///" + folder_.substr(1) + "/~tmp_thumbs/clip.mp4.jpg\" alt=\"clip.mp4\" width=\"286\" "
                      "height=\"214\"><div style=\"position:relative;left:276px;top:-20px;\"><img src=\"" +
                      icon + "\"></div></td>"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(std::string(KV_STAGE_DIR) + "/res/photo_book_play.png"));
  // Two clips and one still picture: the icon's div must appear for the clips alone.
  EXPECT_EQ(Count(page, "position:relative"), 2);
  EXPECT_EQ(page.find("http://"), std::string::npos) << "nothing is fetched";
  EXPECT_EQ(page.find("https://"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(fs::path(thumbs)) == false);
  // rfind with position 0 looks at the start of the name only, so this is a test for the prefix
  // ".~".
  for (const auto& e : fs::directory_iterator(thumbs))
    EXPECT_NE(e.path().filename().string().rfind(".~", 0), 0u) << "no temporary thumbnail left";

  // An existing thumbnail is reused: one of another size shows through, and
  // a given play icon (a path relative to the photo folder) replaces the shipped one.
  QImage other(50, 100, QImage::Format_RGB32);
  // Filled because a new QImage holds undefined pixels. Its 50x100 size scales to 183x366 in the
  // cell, which cannot be mistaken for the 286x214 of a freshly cut thumbnail.
  other.fill(Qt::red);
  ASSERT_TRUE(other.save(QString::fromStdString(thumbs + "clip.mp4.jpg"), "JPG"));
  // Takes over all settings of the first book. With an ffmpeg that does not exist, three entries
  // can only come from the thumbnails already on disk. The given icon is merely linked, with its
  // backslash turned into '/', and nothing here creates that file.
  BookArgs b = a;
  b.ffmpeg = u"/nonexistent/ffmpeg";
  b.playIcon = u"icons\\play.png";
  ASSERT_EQ(b.Run(), 3);
  const std::string again = Page();
  EXPECT_NE(again.find("alt=\"clip.mp4\" width=\"183\" height=\"366\"><div style=\"position:relative;left:173px;"
                       "top:-20px;\"><img src=\"file:///" +
                       folder_.substr(1) + "/icons/play.png\"></div>"),
            std::string::npos);
}

// A clip whose thumbnail cannot be made is neither shown nor counted. The caller learns of it
// through a report with code -20 that names the file, and the book goes on with the next one.
TEST_F(PhotoBookTest, AVideoWithoutThumbnailIsLeftOutWithAWarning) {
  ASSERT_TRUE(MakeClip(folder_ + "/clip.mp4", 1));
  MakePicture(folder_ + "/still.png", 20, 20, kJuly4);
  ::mkdir((folder_ + "/~tmp_thumbs").c_str(), 0755);
  Recorder rec;
  BookArgs a(folder_);
  a.extensions = u".png.mp4";
  a.ffmpeg = u"/nonexistent/ffmpeg";
  a.ctx = &rec;
  a.callback = &Recorder::Callback;
  ASSERT_EQ(a.Run(), 1);
  EXPECT_EQ(Page().find("clip.mp4"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ + "/~tmp_thumbs/clip.mp4.jpg"));
  ASSERT_GE(rec.Codes(-20).size(), 1u);
  EXPECT_EQ(rec.Codes(-20)[0], u"warning:" + W(folder_ + "/clip.mp4"));
  // Progress runs over the folder's files (the page being written is not one of them).
  const std::vector<std::pair<int, int>> steps{{0, 2}, {1, 2}, {2, 2}};
  // The total of 2 is the clip and the still picture; the thumbnail folder made beforehand is not
  // counted. The left-out clip still moves the progress on.
  EXPECT_EQ(rec.progress, steps);
}

// Extensions are compared whole and without regard to case. Files outside the list are passed over
// silently, while a file that fits the list but cannot be read gives a warning.
TEST_F(PhotoBookTest, EntriesOutsideTheExtensionsOrUnreadableAreLeftOut) {
  MakePicture(folder_ + "/UPPER.PNG", 20, 20, kJuly4);
  MakePicture(folder_ + "/b.jpeg", 20, 20, kJuly4);  // ".jpeg" is not ".jpg"
  MakePicture(folder_ + "/c.jp", 20, 20, kJuly4);    // ".jp" is only a piece of ".jpg"
  MakePicture(folder_ + "/noext", 20, 20, kJuly4);
  korvath::testing::WriteFile(folder_ + "/broken.jpg", "not a picture");
  korvath::testing::WriteFile(folder_ + "/empty.png", "");
  // A folder whose name ends in a listed extension is neither a picture nor a reason for a
  // warning.
  fs::create_directories(folder_ + "/sub.png");
  Recorder rec;
  BookArgs a(folder_);
  a.extensions = u".JPG.png";
  a.style = 1;
  a.ctx = &rec;
  a.callback = &Recorder::Callback;
  ASSERT_EQ(a.Run(), 1);
  EXPECT_NE(Page().find(" : UPPER.PNG</td>"), std::string::npos);
  EXPECT_EQ(rec.Codes(-20).size(), 2u);  // broken.jpg and empty.png
}

TEST_F(PhotoBookTest, BadInputGivesZeroAndWritesNothing) {
  MakePicture(folder_ + "/a.png", 20, 20, kJuly4);
  const std::u16string folder = W(folder_);
  const std::u16string noLibrary = W(korvath::testing::MakeTempDir("nolib") + "/");  // the engine stays out
  // Calls the function directly, so that single arguments can be null and the rest stay 0 or null.
  // The callback is passed only together with a recorder to receive its reports.
  auto run = [&](const char16_t* f, const char16_t* name, const char16_t* ext, Recorder* rec = nullptr) {
    return GfxGeneratePhotoBook(f, name, u"t", noLibrary.c_str(), 0, 0, 0, ext, nullptr, 0, 0, 0, 0, 0, 0, nullptr, nullptr,
                                nullptr, nullptr, nullptr, 0, rec, rec ? &Recorder::Callback : nullptr);
  };
  EXPECT_EQ(run(nullptr, u"book.html", u".png"), 0);
  EXPECT_EQ(run(folder.c_str(), nullptr, u".png"), 0);
  EXPECT_EQ(run(folder.c_str(), u"book.html", nullptr), 0);
  EXPECT_EQ(run(u"", u"book.html", u".png"), 0);
  EXPECT_FALSE(fs::exists(folder_ + "/book.html"));
  EXPECT_FALSE(fs::exists(folder_ + "/~tmp_thumbs"));

  Recorder rec;
  // The subfolder does not exist, so the page cannot be created. This is reported once with code
  // -10.
  EXPECT_EQ(run(folder.c_str(), u"missing\\book.html", u".png", &rec), 0);
  EXPECT_EQ(rec.Codes(-10).size(), 1u);
  // A page path past the path limit would be cut into another name.
  const std::u16string longName = std::u16string(300 - folder.size(), u'n') + u".html";
  // Folder, slash and name always add up to 306 characters, however long the temporary folder's
  // path is. The report count below is 2 because the recorder still holds the one from before.
  EXPECT_EQ(run(folder.c_str(), longName.c_str(), u".png", &rec), 0);
  EXPECT_EQ(rec.Codes(-10).size(), 2u);
  EXPECT_FALSE(fs::exists(folder_ + "/~tmp_thumbs"));
  // The listing shows that the refused calls left no page, CSV or thumbnail folder behind.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"a.png"});

  // A missing photo folder with the page elsewhere: an empty book.
  const std::string other = korvath::testing::MakeTempDir("other");
  // Returns 0 like the failures above, but here a complete page without pictures and an empty CSV
  // are written. The return value alone does not tell the two apart.
  EXPECT_EQ(run(W(folder_ + "/nothing").c_str(), W(other + "/book.html").c_str(), u".png"), 0);
  EXPECT_NE(ReadFile(other + "/book.html").find("</center></body></html>\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(other + "/book.html.csv"), "");

  std::vector<TCHAR*> files{const_cast<TCHAR*>(u"a.png")};
  // The variant that takes a list of files answers 0 and writes no page, whether its arguments are
  // filled in or all null.
  EXPECT_EQ(GfxGeneratePhotoBook2(folder.c_str(), &files, u"book2.html", u"t", nullptr, 1, 1, 1, u".png", nullptr, 1,
                                  1, 1, 1, 1, 1, u"%s", u"%d", u"ko", u"utf-8", nullptr, 0, nullptr, nullptr),
            0);
  EXPECT_EQ(GfxGeneratePhotoBook2(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0, 0, 0,
                                  0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr),
            0);
  EXPECT_FALSE(fs::exists(folder_ + "/book2.html"));
}

TEST_F(PhotoBookTest, PageNameResolvesAgainstTheFolderAndTheHeadFollowsTheTemplate) {
  MakePicture(folder_ + "/a.png", 20, 20, kJuly4);
  fs::create_directories(folder_ + "/out");
  BookArgs a(folder_);
  // Backslashes count as separators and "." is dropped, so the page lands in out/book.html below
  // the photo folder.
  a.name = u"out\\.\\book.html";
  a.language = u"ko";
  a.charset = u"utf-8";
  a.pageWidth = 700;
  a.title = u"T";
  ASSERT_EQ(a.Run(), 1);
  const std::string page = ReadFile(folder_ + "/out/book.html");
  // rfind with position 0 makes this a prefix test: the page must begin with exactly this text,
  // down to the first row.
  EXPECT_EQ(page.rfind("<!doctype html><html lang=\"ko\"><head><meta charset=\"utf-8\"><meta "
                       "http-equiv=\"Content-Script-Type\" content=\"text/javascript\"><meta "
                       "http-equiv=\"Content-Style-Type\" content=\"text/css\"><meta http-equiv=\"X-UA-Compatible\" "
                       "content=\"IE=edge\"><meta name=\"viewport\" content=\"width=700\"><meta "
                       "name=\"apple-mobile-web-app-title\" content=\"T\" /><title>T</title></head><body topmargin=0 "
                       "leftmargin=0 marginheight=0 marginwidth=0>\r\n<center><table border=\"0\" cellpadding=\"0\" "
                       "cellspacing=\"0\">\r\n<tr>\r\n",
                       0),
            0u);
  // The CSV goes beside the page, while the thumbnail folder stays in the photo folder and is made
  // even without a video.
  EXPECT_TRUE(fs::exists(folder_ + "/out/book.html.csv"));
  EXPECT_TRUE(fs::is_directory(folder_ + "/~tmp_thumbs"));
}

}  // namespace
