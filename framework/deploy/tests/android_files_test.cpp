// Android and resource file helpers on real files: GIFs written with giflib by
// the test, archives read back with unzip, PNG frames decoded by the image
// kit, resources of the program and of plug-in libraries, PE files made with
// the MinGW binutils.
#include "android_files.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "file_checks.h"
#include "pe_fixture.h"
#include "platform/base/debug_output.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "scripted_tool_record.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::MakePeImage;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::Shell;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;
using korvath::testing::WriteFile;

// ---- APK badging ---------------------------------------------------------------------------------

// aapt is the scripted stand-in: each APK name below has its own answer.
class ApkBadging : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite() { delete dir_; }
  struct Reply {
    const char* apk;
    const char* stream;
    const char* text;
    int exit;
  };
  static const Reply kReplies[];
  static std::string* dir_;
};

std::string* ApkBadging::dir_ = nullptr;
const ApkBadging::Reply ApkBadging::kReplies[] = {
    {"good.apk", "stdout",
     "package: name='com.acme.viewer' versionCode='42' versionName='2.1.0' platformBuildVersionName='11'\n"
     "sdkVersion:'21'\napplication-label:'Viewer'",
     0},
    {"plain.apk", "stdout", "package: name='com.acme.plain'\nlaunchable-activity: name='com.acme.Main'", 0},
    {"later.apk", "stdout", "package: name='com.acme.later'\nx: versionCode='7' versionName='late'", 0},
    {"hangul.apk", "stdout", "package: name='kr.co.acme_2.app' versionCode='99999999999' versionName='\xEB\xB2\x84\xEC\xA0\x84 3'", 0},
    {"nomanifest.apk", "stderr", "ERROR: dump failed because no AndroidManifest.xml found", 1},
    {"stderr.apk", "stderr", "package: name='com.acme.hidden' versionCode='1'", 0},
    {"dots.apk", "stdout", "package: name='com..acme' versionCode='1'", 0},
    {"digit.apk", "stdout", "package: name='1com.acme' versionCode='1'", 0},
    {"single.apk", "stdout", "package: name='acme' versionCode='1'", 0},
    {"under.apk", "stdout", "package: name='com._acme' versionCode='1'", 0},
    {"shell.apk", "stdout", "package: name='com.acme;reboot' versionCode='1'", 0},
    {"blank.apk", "stdout", "package: name='com.acme viewer' versionCode='1'", 0},
    {"empty.apk", "stdout", "package: name='' versionCode='1'", 0},
    {"open.apk", "stdout", "package: name='com.acme.open", 0},
};

void ApkBadging::SetUpTestSuite() {
  dir_ = new std::string(MakeTempDir("aapt"));
  WriteFile(*dir_ + "/aapt", ReadFile(KV_SCRIPTED_TOOL));
  chmod((*dir_ + "/aapt").c_str(), 0700);
  std::string script = "record " + *dir_ + "/aapt.record\n";
  for (const Reply& r : kReplies) {
    std::string text;
    for (const char c : std::string(r.text)) text += c == '\n' ? std::string("\\n") : std::string(1, c);
    script += std::string("when dump badging *") + r.apk + "\n";
    script += std::string(r.stream) + " " + text + "\n";
    if (r.exit) script += "exit " + std::to_string(r.exit) + "\n";
  }
  // A name of 304 characters fits the rules but not the 260-character output.
  script += "when dump badging *long.apk\nstdout package: name='com." + std::string(300, 'a') + "'\n";
  WriteFile(*dir_ + "/aapt.script", script);
}

TEST_F(ApkBadging, PackageNameAndVersionFromTheBadging) {
  const std::u16string aapt = Win(*dir_ + "/aapt");
  struct Case {
    const char* apk;
    int result;
    std::u16string package, name;
    DWORD code;  // 777: left as it was
  } cases[] = {
      {"good.apk", 1, u"com.acme.viewer", u"2.1.0", 42},
      {"plain.apk", 1, u"com.acme.plain", u"", 777},  // no version fields
      {"later.apk", 1, u"com.acme.later", u"", 777},  // version fields of another line are not the package's
      {"hangul.apk", 1, u"kr.co.acme_2.app", u"버전 3", 0xFFFFFFFFu},
      {"nomanifest.apk", 0, u"", u"", 777},
      {"stderr.apk", 0, u"", u"", 777},  // standard error is not read
      {"dots.apk", 0, u"", u"", 777},
      {"digit.apk", 0, u"", u"", 777},
      {"single.apk", 0, u"", u"", 777},
      {"under.apk", 0, u"", u"", 777},
      {"shell.apk", 0, u"", u"", 777},
      {"blank.apk", 0, u"", u"", 777},
      {"empty.apk", 0, u"", u"", 777},
      {"open.apk", 0, u"", u"", 777},
      {"long.apk", 0, u"", u"", 777},
      {"unknown.apk", 0, u"", u"", 777},  // the stand-in has no rule: no output
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apk);
    TCHAR package[MAX_PATH] = u"stale", name[MAX_PATH] = u"stale";
    DWORD code = 777;
    const std::u16string apk = Win(*dir_ + "/in folder/" + c.apk);
    EXPECT_EQ(GfxGetPkgNameFromAPK(aapt.c_str(), apk.c_str(), package, &code, name), c.result);
    EXPECT_EQ(std::u16string(package), c.package);
    EXPECT_EQ(std::u16string(name), c.name);
    EXPECT_EQ(code, c.code);
  }
  // Outputs may be null.
  EXPECT_EQ(GfxGetPkgNameFromAPK(aapt.c_str(), Win(*dir_ + "/good.apk").c_str(), nullptr, nullptr, nullptr), 1);
}

TEST_F(ApkBadging, TheCommandIsAnArgumentVector) {
  const std::string record = *dir_ + "/aapt.record";
  unlink(record.c_str());
  const std::string apk = *dir_ + "/it's a folder/$(reboot) good.apk";
  TCHAR package[MAX_PATH];
  platform::ScopedDebugOutputCapture log;
  ASSERT_EQ(GfxGetPkgNameFromAPK(Win(*dir_ + "/aapt").c_str(), Win(apk).c_str(), package, nullptr, nullptr), 1);
  // The trace shows the command as the system writes it.
  EXPECT_EQ(log.Text(), "\"" + U(Win(*dir_ + "/aapt")) + "\" dump badging \"" + U(Win(apk)) + "\"\n");
  const std::vector<std::vector<std::string>> runs = korvath_standin::ReadRecords(record);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (std::vector<std::string>{*dir_ + "/aapt", "dump", "badging", apk}));

  // Refused before anything runs: no aapt, a folder, an empty APK path, a '"' in a path.
  TCHAR name[MAX_PATH] = u"stale";
  const std::u16string aapt = Win(*dir_ + "/aapt");
  const std::u16string quoted = Win(*dir_ + "/a\"b.apk");
  const std::u16string folder = Win(*dir_);
  struct Case {
    const char16_t* aapt;
    const char16_t* apk;
  } cases[] = {
      {u"/nonexistent/aapt", u"C:\\x\\good.apk"},
      {nullptr, u"C:\\x\\good.apk"},
      {folder.c_str(), u"C:\\x\\good.apk"},
      {aapt.c_str(), u""},
      {aapt.c_str(), nullptr},
      {aapt.c_str(), quoted.c_str()},
  };
  for (const Case& c : cases) {
    package[0] = u'x';
    package[1] = 0;
    EXPECT_EQ(GfxGetPkgNameFromAPK(c.aapt, c.apk, package, nullptr, name), 0);
    EXPECT_EQ(package[0], 0);
    EXPECT_EQ(name[0], 0);
  }
  EXPECT_EQ(korvath_standin::ReadRecords(record).size(), 1u);
}

// ---- GIFs made by the test -----------------------------------------------------------------------

// Palette of the test GIFs.
enum : uint8_t { kRed, kBlue, kWhite, kBlack };
constexpr uint32_t kRgb[] = {0xFF0000, 0x0000FF, 0xFFFFFF, 0x000000};

struct GifImage {
  int left, top, width, height;
  uint8_t colour;        // every pixel, except:
  int transparent = -1;  // this index, drawn as a 2x2 block at the image's top left
  int disposal = DISPOSAL_UNSPECIFIED;
  bool interlaced = false;  // rows written in the four passes; row y has colour y % 4
};

// Writes a GIF89a of width x height with the images in order.
bool WriteGif(const std::string& path, int width, int height, const std::vector<GifImage>& images) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return false;
  EGifSetGifVersion(gif, true);
  GifColorType colours[4];
  for (int i = 0; i < 4; ++i)
    colours[i] = GifColorType{GifByteType(kRgb[i] >> 16), GifByteType(kRgb[i] >> 8), GifByteType(kRgb[i])};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
  for (const GifImage& image : images) {
    GraphicsControlBlock control{image.disposal, false, 10, image.transparent < 0 ? NO_TRANSPARENT_COLOR : image.transparent};
    GifByteType extension[4];
    const size_t n = EGifGCBToExtension(&control, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), extension) != GIF_ERROR;
    ok = ok && EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced, nullptr) !=
                   GIF_ERROR;
    std::vector<GifPixelType> line(static_cast<size_t>(image.width));
    if (image.interlaced) {
      static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; ok && y < image.height; y += kStep[pass]) {
          line.assign(line.size(), GifPixelType(y % 4));
          ok = EGifPutLine(gif, line.data(), image.width) != GIF_ERROR;
        }
      }
      continue;
    }
    for (int y = 0; ok && y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x)
        line[static_cast<size_t>(x)] =
            image.transparent >= 0 && x < 2 && y < 2 ? GifPixelType(image.transparent) : image.colour;
      ok = EGifPutLine(gif, line.data(), image.width) != GIF_ERROR;
    }
  }
  GifFreeMapObject(map);
  return EGifCloseFile(gif, &error) != GIF_ERROR && ok;
}

// ---- archives --------------------------------------------------------------------------------

struct Entry {
  std::string method, name;
};

// The entries of an archive as `unzip -v` lists them.
std::vector<Entry> Listing(const std::string& archive) {
  std::vector<Entry> out;
  const std::string text = Shell("unzip -v '" + archive + "'");
  size_t from = 0;
  bool body = false;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    if (line.rfind("--------", 0) == 0) {
      if (body) break;
      body = true;
      continue;
    }
    if (!body) continue;
    // Length Method Size Cmpr Date Time CRC-32 Name
    std::vector<std::string> fields;
    size_t at = 0;
    while (at < line.size() && fields.size() < 7) {
      while (at < line.size() && line[at] == ' ') ++at;
      const size_t stop = line.find(' ', at);
      fields.push_back(line.substr(at, stop - at));
      at = stop == std::string::npos ? line.size() : stop;
    }
    while (at < line.size() && line[at] == ' ') ++at;
    if (fields.size() == 7) out.push_back(Entry{fields[1], line.substr(at)});
  }
  return out;
}

std::string EntryBytes(const std::string& archive, const std::string& name) {
  return Shell("unzip -p '" + archive + "' '" + name + "'");
}

CxImage Picture(const std::string& bytes) {
  CxImage image;
  image.Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), CXIMAGE_FORMAT_PNG);
  return image;
}

uint32_t Rgb(const CxImage& image, long x, long y) {
  const RGBQUAD q = image.GetPixelColor(x, y);
  return uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
}

// ---- boot animations ---------------------------------------------------------------------------

class BootAnimation : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("boot"); }
  std::string Gif(const std::string& name, int w, int h, const std::vector<GifImage>& images) {
    const std::string path = dir_ + "/" + name;
    EXPECT_TRUE(WriteGif(path, w, h, images));
    return path;
  }
  int Make(const std::string& gif, SIZE target, DWORD background, int rate, int backup = 0) {
    return GfxCreateAndroidBootFromGifImage(Win(gif).c_str(), target, background, rate, u"bootanimation.zip", backup);
  }
  std::string Archive() const { return dir_ + "/bootanimation.zip"; }
  std::string dir_;
};

constexpr DWORD kBackground = 0x00336699;  // red 0x99, green 0x66, blue 0x33
constexpr uint32_t kBackgroundRgb = 0x996633;

TEST_F(BootAnimation, TwoFramesAreCentredOnTheTargetAndStored) {
  // The second frame covers only a 10 x 10 square: its picture is the whole
  // screen as shown then, the first frame around the square.
  const std::string gif = Gif("two.gif", 320, 240, {{0, 0, 320, 240, kRed}, {5, 5, 10, 10, kBlue, kWhite}});
  ASSERT_EQ(Make(gif, SIZE{480, 800}, kBackground, 30), 2);

  const std::vector<Entry> entries = Listing(Archive());
  ASSERT_EQ(entries.size(), 3u);
  const char* names[] = {"part0/img_000.png", "part1/img_001.png", "desc.txt"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i].name, names[i]);
    EXPECT_EQ(entries[i].method, "Stored") << entries[i].name;
  }
  EXPECT_EQ(EntryBytes(Archive(), "desc.txt"), "0\t0\t30\np\t1\t0\tpart0\np\t0\t3\tpart1");

  const CxImage first = Picture(EntryBytes(Archive(), "part0/img_000.png"));
  ASSERT_TRUE(first.IsValid());
  EXPECT_EQ(first.GetWidth(), 480u);
  EXPECT_EQ(first.GetHeight(), 800u);
  struct Probe {
    long x, y;
    uint32_t first, second;
  } probes[] = {
      {80, 280, 0xFF0000, 0xFF0000},              // the GIF's top left corner
      {79, 280, kBackgroundRgb, kBackgroundRgb},  // left of it
      {80, 279, kBackgroundRgb, kBackgroundRgb},  // above it
      {399, 519, 0xFF0000, 0xFF0000},             // its bottom right corner
      {400, 520, kBackgroundRgb, kBackgroundRgb},
      {85, 285, 0xFF0000, 0xFF0000},              // transparent pixels of frame 2 show frame 1
      {87, 287, 0xFF0000, 0x0000FF},              // frame 2's square
      {94, 294, 0xFF0000, 0x0000FF},
      {95, 295, 0xFF0000, 0xFF0000},
      {0, 0, kBackgroundRgb, kBackgroundRgb},
  };
  const CxImage second = Picture(EntryBytes(Archive(), "part1/img_001.png"));
  ASSERT_TRUE(second.IsValid());
  EXPECT_EQ(second.GetWidth(), 480u);
  for (const Probe& p : probes) {
    EXPECT_EQ(Rgb(first, p.x, p.y), p.first) << p.x << "," << p.y;
    EXPECT_EQ(Rgb(second, p.x, p.y), p.second) << p.x << "," << p.y;
  }
  // The frames also stay in the frame folder, the same bytes as stored.
  EXPECT_EQ(ReadFile(dir_ + "/_boot_img/boot_img_001.png"), EntryBytes(Archive(), "part0/img_000.png"));
  EXPECT_EQ(ReadFile(dir_ + "/_boot_img/boot_img_002.png"), EntryBytes(Archive(), "part1/img_001.png"));
}

TEST_F(BootAnimation, OneFrameIsStoredAsBothParts) {
  const std::string gif = Gif("one.gif", 40, 30, {{0, 0, 40, 30, kWhite, kBlack}});
  ASSERT_EQ(Make(gif, SIZE{100, 100}, kBackground, 0), 2);
  const std::vector<Entry> entries = Listing(Archive());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "part0/img_000.png");
  EXPECT_EQ(entries[1].name, "part1/img_000.png");
  EXPECT_EQ(entries[2].name, "desc.txt");
  for (const Entry& e : entries) EXPECT_EQ(e.method, "Stored") << e.name;
  EXPECT_EQ(EntryBytes(Archive(), "part0/img_000.png"), EntryBytes(Archive(), "part1/img_000.png"));
  // Frame rate 0 stands for 30: the pause is 3.
  EXPECT_EQ(EntryBytes(Archive(), "desc.txt"), "0\t0\t30\np\t1\t0\tpart0\np\t0\t3\tpart1");
  const CxImage picture = Picture(EntryBytes(Archive(), "part0/img_000.png"));
  EXPECT_EQ(Rgb(picture, 32, 35), 0xFFFFFFu);  // offset (30, 35)
  EXPECT_EQ(Rgb(picture, 29, 35), kBackgroundRgb);
  EXPECT_EQ(Rgb(picture, 30, 35), kBackgroundRgb);  // transparent pixels show the background
  EXPECT_EQ(Rgb(picture, 31, 36), kBackgroundRgb);
  EXPECT_EQ(picture.GetPixelColor(30, 35).rgbReserved, 255);
}

TEST_F(BootAnimation, PlacementAndPauseByTargetAndRate) {
  // A 40 x 30 red GIF whose second frame marks its top left pixel blue.
  struct Case {
    SIZE target;
    int rate;
    long x, y;  // where the GIF's top left pixel lands
    const char* desc;
  } cases[] = {
      {{20, 10}, 7, 0, 0, "0\t0\t7\np\t1\t0\tpart0\np\t0\t14\tpart1"},     // larger than the target: cut
      {{100, 20}, 200, 0, 0, "0\t0\t200\np\t1\t0\tpart0\np\t0\t0\tpart1"},  // smaller in one direction only
      {{41, 31}, 1, 0, 0, "0\t0\t1\np\t1\t0\tpart0\np\t0\t100\tpart1"},     // (41 - 40) / 2 = 0
      {{44, 36}, -5, 2, 3, "0\t0\t30\np\t1\t0\tpart0\np\t0\t3\tpart1"},
  };
  const std::string gif = Gif("mark.gif", 40, 30, {{0, 0, 40, 30, kRed}, {0, 0, 1, 1, kBlue}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    ASSERT_EQ(Make(gif, c.target, kBackground, c.rate), 2);
    EXPECT_EQ(EntryBytes(Archive(), "desc.txt"), c.desc);
    const CxImage second = Picture(EntryBytes(Archive(), "part1/img_001.png"));
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(second.GetWidth(), static_cast<DWORD>(c.target.cx));
    EXPECT_EQ(second.GetHeight(), static_cast<DWORD>(c.target.cy));
    EXPECT_EQ(Rgb(second, c.x, c.y), 0x0000FFu);
    EXPECT_EQ(Rgb(second, c.x + 1, c.y), 0xFF0000u);
    EXPECT_EQ(Rgb(second, c.target.cx - 1, c.target.cy - 1),
              c.target.cx > 40 + c.x || c.target.cy > 30 + c.y ? kBackgroundRgb : 0xFF0000u);
  }
}

TEST_F(BootAnimation, AFrameOfTheTargetSizeIsSavedAsItIs) {
  const std::string gif = Gif("same.gif", 16, 8, {{0, 0, 16, 8, kBlack, kWhite}});
  ASSERT_EQ(Make(gif, SIZE{16, 8}, kBackground, 10), 2);
  const CxImage picture = Picture(EntryBytes(Archive(), "part0/img_000.png"));
  ASSERT_TRUE(picture.IsValid());
  EXPECT_EQ(picture.GetWidth(), 16u);
  EXPECT_EQ(Rgb(picture, 5, 5), 0x000000u);
  // Transparent pixels stay transparent: no canvas, no background.
  EXPECT_EQ(picture.GetPixelColor(0, 0).rgbReserved, 0);
  EXPECT_EQ(picture.GetPixelColor(5, 5).rgbReserved, 255);
}

TEST_F(BootAnimation, BadGifsGiveOnlyTheDescription) {
  const std::string good = Gif("good.gif", 8, 8, {{0, 0, 8, 8, kRed}});
  const std::string bytes = ReadFile(good);
  const std::string cases[] = {
      WriteFile(dir_ + "/text.gif", "not a picture at all"),
      WriteFile(dir_ + "/cut.gif", bytes.substr(0, bytes.size() - 6)),         // raster data cut short
      WriteFile(dir_ + "/head.gif", bytes.substr(0, 13)),                         // screen only
      WriteFile(dir_ + "/huge.gif", std::string("GIF89a\xff\xff\xff\xff\x80\x00\x00", 13) + bytes.substr(13)),
      WriteFile(dir_ + "/empty.gif", ""),
      dir_ + "/missing.gif",
  };
  for (const std::string& gif : cases) {
    SCOPED_TRACE(gif);
    EXPECT_EQ(Make(gif, SIZE{16, 16}, kBackground, 30), 0);
    const std::vector<Entry> entries = Listing(Archive());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "desc.txt");
  }
  // Without a GIF path or an archive name nothing is made.
  unlink(Archive().c_str());
  EXPECT_EQ(GfxCreateAndroidBootFromGifImage(nullptr, SIZE{16, 16}, 0, 30, u"bootanimation.zip", 0), 0);
  EXPECT_EQ(GfxCreateAndroidBootFromGifImage(u"", SIZE{16, 16}, 0, 30, u"bootanimation.zip", 0), 0);
  EXPECT_EQ(GfxCreateAndroidBootFromGifImage(Win(good).c_str(), SIZE{16, 16}, 0, 30, nullptr, 0), 0);
  EXPECT_FALSE(FILEEXISTS_W(Win(Archive()).c_str()));
  // A folder that cannot be written: no archive, 0.
  EXPECT_EQ(GfxCreateAndroidBootFromGifImage(u"/proc/nowhere/a.gif", SIZE{16, 16}, 0, 30, u"bootanimation.zip", 0), 0);
}

TEST_F(BootAnimation, AnOldArchiveIsBackedUpOnlyWhenAsked) {
  const std::string gif = Gif("b.gif", 8, 8, {{0, 0, 8, 8, kRed}});
  WriteFile(Archive(), "old archive");
  ASSERT_EQ(Make(gif, SIZE{8, 8}, 0, 30, 1), 2);
  EXPECT_EQ(ReadFile(Archive() + ".bak"), "old archive");
  EXPECT_EQ(Listing(Archive()).size(), 3u);
  WriteFile(Archive(), "older archive");
  unlink((Archive() + ".bak").c_str());
  ASSERT_EQ(Make(gif, SIZE{8, 8}, 0, 30, 0), 2);
  EXPECT_FALSE(FILEEXISTS_W(Win(Archive() + ".bak").c_str()));
  EXPECT_EQ(Listing(Archive()).size(), 3u);
}

// Frames that are all unreadable write nothing: the old archive stays where
// it was, with no backup and no half-written file beside it.
TEST_F(BootAnimation, FramesThatAllFailLeaveTheOldArchiveAlone) {
  WriteFile(Archive(), "old archive");
  WriteFile(dir_ + "/bad_01.png", "not a picture");
  android_boot_files_s stats;
  EXPECT_LE(GfxCreateAndroidBootFromImageFiles({Win(dir_ + "/bad_01.png")}, Win(Archive()).c_str(), 30, &stats), 0);
  EXPECT_EQ(ReadFile(Archive()), "old archive");
  EXPECT_FALSE(FILEEXISTS_W(Win(Archive() + ".bak").c_str()));
  EXPECT_EQ(Shell("ls '" + dir_ + "' | grep -c 'bootanimation.zip.' || true"), "0\n");

  // A good frame afterwards replaces it, the old one kept as the backup.
  CxImage frame;
  ASSERT_TRUE(frame.Create(4, 4, 24, CXIMAGE_FORMAT_PNG));
  ASSERT_TRUE(frame.Save(Win(dir_ + "/good_01.png").c_str(), CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(GfxCreateAndroidBootFromImageFiles({Win(dir_ + "/good_01.png")}, Win(Archive()).c_str(), 30, &stats), 1);
  EXPECT_EQ(ReadFile(Archive() + ".bak"), "old archive");
  EXPECT_EQ(Listing(Archive()).size(), 3u);
}

// ---- GIF frames ------------------------------------------------------------------------------

TEST(GifFrames, DisposalShapesTheNextFrame) {
  const std::string dir = MakeTempDir("gif");
  const std::string path = dir + "/d.gif";
  // Screen white; frame 2 drawn then restored to the background (cleared);
  // frame 3 drawn then restored to what was before it.
  ASSERT_TRUE(WriteGif(path, 6, 4,
                       {{0, 0, 6, 4, kWhite},
                        {0, 0, 2, 2, kRed, -1, DISPOSE_BACKGROUND},
                        {4, 2, 2, 2, kBlue, -1, DISPOSE_PREVIOUS},
                        {2, 0, 1, 1, kBlack}}));
  const std::string bytes = ReadFile(path);
  std::vector<std::vector<uint32_t>> frames;
  const int n = GfxReadGifFrames(bytes.data(), bytes.size(), [&](const gif_frame_s& f) {
    EXPECT_EQ(f.width, 6);
    EXPECT_EQ(f.height, 4);
    EXPECT_EQ(f.count, 4);
    EXPECT_EQ(f.delay, 10);
    frames.emplace_back(f.pixels, f.pixels + 24);
    return true;
  });
  ASSERT_EQ(n, 4);
  auto at = [&](int frame, int x, int y) { return frames[static_cast<size_t>(frame)][static_cast<size_t>(y * 6 + x)]; };
  EXPECT_EQ(at(0, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(1, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(at(1, 5, 3), 0xFFFFFFFFu);
  EXPECT_EQ(at(2, 0, 0), 0x00000000u);  // cleared after frame 2: transparent
  EXPECT_EQ(at(2, 5, 3), 0xFF0000FFu);
  EXPECT_EQ(at(3, 5, 3), 0xFFFFFFFFu);  // restored after frame 3
  EXPECT_EQ(at(3, 0, 0), 0x00000000u);
  EXPECT_EQ(at(3, 2, 0), 0xFF000000u);
  // A false answer stops; bytes that are no GIF give -1 and no frame.
  EXPECT_EQ(GfxReadGifFrames(bytes.data(), bytes.size(), [](const gif_frame_s&) { return false; }), 1);
  int calls = 0;
  EXPECT_EQ(GfxReadGifFrames("GIF89a", 6, [&](const gif_frame_s&) {
    ++calls;
    return true;
  }), -1);
  EXPECT_EQ(GfxReadGifFrames(nullptr, 0, nullptr), -1);
  // A screen beyond the limit is refused before anything is decoded.
  EXPECT_EQ(GfxReadGifFrames(bytes.data(), bytes.size(), [&](const gif_frame_s&) {
    ++calls;
    return true;
  }, 23), -1);
  EXPECT_EQ(calls, 0);
  // A file without its trailer still gives its whole frames.
  EXPECT_EQ(GfxReadGifFrames(bytes.data(), bytes.size() - 1, nullptr), 4);
}

TEST(GifFrames, InterlacedRowsComeBackInPlace) {
  const std::string path = MakeTempDir("gif") + "/i.gif";
  GifImage image{0, 0, 3, 19, kRed};
  image.interlaced = true;
  ASSERT_TRUE(WriteGif(path, 3, 19, {image}));
  const std::string bytes = ReadFile(path);
  std::vector<uint32_t> rows;
  ASSERT_EQ(GfxReadGifFrames(bytes.data(), bytes.size(), [&](const gif_frame_s& f) {
              for (int y = 0; y < f.height; ++y) rows.push_back(f.pixels[y * f.width + 2]);
              return true;
            }),
            1);
  ASSERT_EQ(rows.size(), 19u);
  for (size_t y = 0; y < rows.size(); ++y) EXPECT_EQ(rows[y], 0xFF000000u | kRgb[y % 4]) << y;
}

// ---- resources -------------------------------------------------------------------------------

TEST(ResourceFiles, TheResourceIsWrittenToANewFile) {
  static const BYTE kBytes[] = {'M', 'Z', 0, 1, 2, 3};
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, u"PNG", MAKEINTRESOURCE(811), kBytes, sizeof kBytes));
  ASSERT_TRUE(platform::RegisterResource(program, u"PNG", MAKEINTRESOURCE(812), kBytes, 0));
  const std::string dir = MakeTempDir("res");
  const std::string file = WriteFile(dir + "/out.bin", "an older and longer content");
  EXPECT_EQ(GfxExtractResourceToFile(program, 811, u"png", Win(file).c_str(), 0), sizeof kBytes);
  EXPECT_EQ(ReadFile(file), std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes));
  struct Case {
    UINT id;
    LPCTSTR type;
    std::string path;
  } cases[] = {
      {812, u"PNG", dir + "/empty.bin"},      // a resource of 0 bytes counts as missing
      {813, u"PNG", dir + "/missing.bin"},
      {811, u"BMP", dir + "/type.bin"},
      {811, u"PNG", dir + "/no/such/folder/x.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GfxExtractResourceToFile(program, c.id, c.type, Win(c.path).c_str(), 0), 0u);
    EXPECT_FALSE(FILEEXISTS_W(Win(c.path).c_str()));
  }
  EXPECT_EQ(GfxExtractResourceToFile(program, 811, u"PNG", nullptr, 0), 0u);
}

class PlugInResources : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTempDir("program");
    record_ = root_ + "/loads.txt";
    setenv("KV_APK_PLUGIN_RECORD", record_.c_str(), 1);
    mkdir((root_ + "/PlugIn").c_str(), 0700);
    mkdir((root_ + "/elsewhere").c_str(), 0700);
    const std::string exported = ReadFile(std::string(KV_APK_PLUGIN_DIR) + "/ApkResources_export.so");
    const std::string plain = ReadFile(std::string(KV_APK_PLUGIN_DIR) + "/ApkResources_plain.so");
    ASSERT_FALSE(exported.empty());
    ASSERT_FALSE(plain.empty());
    WriteFile(root_ + "/PlugIn/Resources.so", exported);
    WriteFile(root_ + "/PlugIn/Plain.so", plain);
    WriteFile(root_ + "/PlugIn/Broken.so", "not a library");
    WriteFile(root_ + "/elsewhere/Resources.so", exported);
    WriteFile(root_ + "/Resources.so", exported);
    symlink((root_ + "/elsewhere/Resources.so").c_str(), (root_ + "/PlugIn/Link.so").c_str());
    platform::SetProgramFolderForTesting(root_);
  }
  void TearDown() override {
    platform::SetProgramFolderForTesting("");
    unsetenv("KV_APK_PLUGIN_RECORD");
  }
  int Loads() const {
    const std::string r = ReadFile(record_);
    int n = 0;
    for (size_t at = 0; (at = r.find("loaded", at)) != std::string::npos; at += 6) ++n;
    return n;
  }
  std::string root_, record_;
};

TEST_F(PlugInResources, OnlyLibrariesOfThePlugInFolderAreLoaded) {
  const std::string out = root_ + "/out.bin";
  // The export writes the plug-in's own 10-byte resource and adds the flag.
  EXPECT_EQ(GfxExtractVEXADllResourceToFile(u"PlugIn\\Resources.dll", 701, Win(out).c_str(), 5), 15u);
  EXPECT_EQ(ReadFile(out), std::string("plug-in\0\xff!", 10));
  EXPECT_EQ(Loads(), 1);
  EXPECT_EQ(GfxExtractVEXADllResourceToFile(Win(root_ + "/plugin/resources.so").c_str(), 701, Win(out).c_str(), 0),
            10u);
  EXPECT_EQ(Loads(), 2);
  // The library was freed after the call.
  EXPECT_EQ(GetModuleHandle(u"Resources.so"), nullptr);

  struct Case {
    std::u16string path;
    bool loads;  // loaded (and refused for another reason)
  } cases[] = {
      {Win(root_ + "/elsewhere/Resources.so"), false},
      {u"Resources.dll", false},  // the program folder itself
      {u"PlugIn\\..\\elsewhere\\Resources.so", false},
      {u"PlugIn\\Link.so", false},  // a link out of the folder
      {u"PlugIn\\Missing.dll", false},
      {u"PlugIn\\Broken.so", false},
      {u"PlugIn", false},
      {u"", false},
      {u"PlugIn\\Plain.so", true},  // no export
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.path));
    const int before = Loads();
    EXPECT_EQ(GfxExtractVEXADllResourceToFile(c.path.c_str(), 701, Win(out).c_str(), 0), 0u);
    EXPECT_EQ(Loads(), before + (c.loads ? 1 : 0));
  }
  EXPECT_EQ(GfxExtractVEXADllResourceToFile(nullptr, 701, Win(out).c_str(), 0), 0u);
  // A resource the plug-in does not have.
  EXPECT_EQ(GfxExtractVEXADllResourceToFile(u"PlugIn\\Resources.so", 702, Win(root_ + "/none.bin").c_str(), 0), 0u);
  EXPECT_FALSE(FILEEXISTS_W(Win(root_ + "/none.bin").c_str()));
}

// ---- product names ---------------------------------------------------------------------------

TEST(ProductName, ReadFromTheVersionResource) {
  const std::string dir = MakeTempDir("pe");
  const std::string named =
      MakePeImage(dir, "named.exe", "1,0,0,0", "VALUE \"ProductName\", \"한글 Viewer\"\n   VALUE \"FileVersion\", \"1\"");
  ASSERT_FALSE(named.empty()) << "windres/ld of binutils-mingw-w64-x86-64 are needed (./dev setup)";
  const std::string unnamed = MakePeImage(dir, "unnamed.exe", "1,0,0,0");
  const std::string plain = MakePeImage(dir, "plain.exe", "", "", false);
  const std::string longName =
      MakePeImage(dir, "long.exe", "1,0,0,0", "VALUE \"ProductName\", \"" + std::string(300, 'x') + "\"");
  const std::string text = WriteFile(dir + "/text.exe", "MZ only");
  struct Case {
    std::string path;
    const char16_t* def;
    int result;
    std::u16string name;
  } cases[] = {
      {named, u"Default", 1, u"한글 Viewer"},
      {unnamed, u"Default", 1, u"Default"},  // a translation entry, no ProductName
      {plain, u"Default", 0, u"Default"},    // no version resource
      {text, u"Default", 0, u"Default"},
      {dir + "/missing.exe", nullptr, 0, u""},
      {longName, nullptr, 1, std::u16string(259, u'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    TCHAR name[MAX_PATH];
    std::memset(name, 0x55, sizeof name);
    EXPECT_EQ(GfxParseAppProductNameFromExe(Win(c.path).c_str(), name, c.def), c.result);
    EXPECT_EQ(std::u16string(name), c.name);
  }
  EXPECT_EQ(GfxParseAppProductNameFromExe(Win(named).c_str(), nullptr, u"Default"), -1);
  TCHAR name[MAX_PATH];
  EXPECT_EQ(GfxParseAppProductNameFromExe(nullptr, name, u"Default"), 0);
  EXPECT_EQ(std::u16string(name), u"Default");
}

}  // namespace
