// The window-free rules of the merges, tiles and icons: grids, icon sizes,
// merge names, toolbar button identifiers, the ImageMagick argument vector
// and the layout folder check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/ximage.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_image_merge_split.h"

namespace {

using korvath::testing::W;

// Kind 1 cuts a row of squares as high as the picture, kind 2 a column of squares as wide as it,
// and kind 0 takes rows and columns from the text. So 960 x 96 gives 960 / 96 = 10 columns, and
// 1600 x 1600 by "100 x 100" gives tiles of 16 x 16.
TEST(ImageMergeSplit, TileGrids) {
  struct Case {
    long w, h;
    int kind;
    bool ok;
    int rows, columns, tw, th;
  } cases[] = {
      {960, 96, 1, true, 1, 10, 96, 96},   // ten squares
      {100, 96, 1, true, 1, 1, 96, 96},    // min(H, W / 1)
      {95, 96, 1, false, 1, 0, 0, 0},      // narrower than high: no column
      {96, 960, 2, true, 10, 1, 96, 96},
      {96, 95, 2, false, 0, 1, 0, 0},
      {1600, 1600, 0, true, 100, 100, 16, 16},
      {50, 50, 0, false, 100, 100, 0, 0},  // both tile sides 0
      {150, 50, 0, true, 100, 100, 1, 0},  // one side is enough
  };
  for (const Case& c : cases) {
    // The grid is compared after a refusal too: 95 x 96 as a row must still report 1 row, 0
    // columns and zero tile sides.
    image_tile_grid_s g;
    EXPECT_EQ(GfxCalcSplitGrid(c.w, c.h, c.kind, u"100 x 100", &g), c.ok) << c.w << "x" << c.h << " " << c.kind;
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.columns, c.columns);
    EXPECT_EQ(g.tileWidth, c.tw);
    EXPECT_EQ(g.tileHeight, c.th);
  }
  image_tile_grid_s g;
  EXPECT_FALSE(GfxCalcSplitGrid(100, 100, 0, u"", &g));
  EXPECT_FALSE(GfxCalcSplitGrid(100, 100, 0, nullptr, &g));
  // Rows come first and the separator may be a capital X without blanks: 2 rows make tiles 100 / 2
  // = 50 high, 5 columns make them 100 / 5 = 20 wide.
  EXPECT_TRUE(GfxCalcSplitGrid(100, 100, 0, u"2X5", &g));
  EXPECT_EQ(g.tileWidth, 20);
  EXPECT_EQ(g.tileHeight, 50);
}

// Every pixel carries its own position in blue (x * 40, at most 200) and green (y * 60, at most
// 180), so a tile cut from the wrong place shows in its colours.
TEST(ImageMergeSplit, GridTilesAsIcons) {
  const std::string dir = korvath::testing::MakeTempDir("ico-tiles") + "/";
  CxImage image;
  ASSERT_TRUE(image.Create(6, 4, 32, CXIMAGE_FORMAT_PNG));
  for (long y = 0; y < 4; ++y)
    for (long x = 0; x < 6; ++x) image.SetPixelColor(x, y, RGBQUAD{BYTE(x * 40), BYTE(y * 60), 9, 255});
  image_tile_grid_s grid;
  ASSERT_TRUE(GfxCalcSplitGrid(6, 4, 0, u"2 x 3", &grid));
  // Two rows of three columns over 6 x 4 pixels give six tiles of 2 x 2, and the return value
  // counts the files written.
  EXPECT_EQ(GfxSplitImageToTiles(image, W(dir), u"pic", u"ico", CXIMAGE_FORMAT_ICO, grid), 6);
  // Tile 5 is row 1, column 1: pixels (2..3, 2..3) of the picture.
  CxImage tile;
  ASSERT_TRUE(tile.Load(W(dir + "pic_05.ico").c_str(), CXIMAGE_FORMAT_ICO));
  EXPECT_EQ(tile.GetWidth(), 2u);
  EXPECT_EQ(tile.GetHeight(), 2u);
  // Pixel (1, 0) of a tile that starts at (2, 2) is (3, 2) in the picture, hence the factors 3 and
  // 2 below.
  const RGBQUAD p = tile.GetPixelColor(1, 0);
  EXPECT_EQ(p.rgbBlue, 3 * 40);
  EXPECT_EQ(p.rgbGreen, 2 * 60);
}

// Each side is rounded up to an icon size by itself, and the steps differ: 40 becomes 64 in width
// but 48 in height. Sides from 513 to 1023 come down to 512, while 1024 or 0 on one side refuses
// the whole picture.
TEST(ImageMergeSplit, IconSizes) {
  struct Case {
    long w, h;
    bool ok;
    long iw, ih;
  } cases[] = {
      {1, 1, true, 24, 24},       {24, 24, true, 24, 24},     {25, 25, true, 32, 32},
      {40, 40, true, 64, 48},     {33, 49, true, 64, 64},     {200, 100, true, 256, 128},
      {257, 300, true, 512, 512}, {1023, 1023, true, 512, 512}, {1024, 10, false, 0, 0},
      {0, 10, false, 0, 0},
  };
  for (const Case& c : cases) {
    SIZE s{0, 0};
    EXPECT_EQ(GfxIconSizeOf(c.w, c.h, &s), c.ok) << c.w << "x" << c.h;
    EXPECT_EQ(s.cx, c.iw);
    EXPECT_EQ(s.cy, c.ih);
  }
}

// The prefix loses a state or number ending ("_n", "-1"), but the output name keeps the full stem.
// The identifier is upper case and the script name lower case, both with the folder's blank left
// in.
TEST(ImageMergeSplit, MergeNamesComeFromTheFirstFile) {
  const image_merge_names_s png = GfxMergeNamesOf(u"D:\\work\\Main Menu\\btn-home_n.png", 0);
  EXPECT_EQ(png.folder, u"D:\\work\\Main Menu");
  EXPECT_EQ(png.prefix, u"btn-home");
  EXPECT_EQ(png.identifier, u"IDC_MAIN MENU_BTN-HOME");
  EXPECT_EQ(png.output, u"D:\\work\\Main Menu\\btn-home_n_merged_files.png");
  EXPECT_EQ(png.scriptPath, u"D:\\work\\Main Menu\\main menu_ui_res.inl");
  EXPECT_EQ(png.bpp, 32);
  // With format 0 the file's extension decides, and a JPG source then becomes a 24-bit BMP; only
  // an explicitly passed JPG format keeps jpg.
  const image_merge_names_s jpg = GfxMergeNamesOf(u"/tmp/a/photo-1.JPG", 0);
  EXPECT_EQ(jpg.prefix, u"photo");
  EXPECT_EQ(jpg.ext, u"bmp");
  EXPECT_EQ(jpg.bpp, 24);
  const image_merge_names_s given = GfxMergeNamesOf(u"/tmp/a/x.png", CXIMAGE_FORMAT_JPG);
  EXPECT_EQ(given.ext, u"jpg");
  EXPECT_EQ(given.bpp, 24);
}

// The word after "toolbar_" is looked up without regard to case. A name with no such word gives an
// empty identifier rather than a generated one.
TEST(ImageMergeSplit, ToolbarButtonIdentifiers) {
  EXPECT_EQ(GfxToolbarButtonIdOf(u"x\\toolbar_open.png", u"tools"), u"ID_FILE_OPEN");
  EXPECT_EQ(GfxToolbarButtonIdOf(u"x\\Toolbar_Save.png", u"tools"), u"ID_FILE_SAVE");
  EXPECT_EQ(GfxToolbarButtonIdOf(u"x\\toolbar.png", u"tools"), u"");
  // From the first letter on; a keyword the table lacks gets a generated name.
  EXPECT_EQ(GfxToolbarButtonIdOf(u"x\\01-blink now.png", u"tools"), u"IDC_TOOLS_BLINK_NOW");
}

// Each path is an element of its own, so the blanks in the second input need no quoting.
TEST(ImageMergeSplit, TheImageMagickListIsRefusedWholeWhenTooLong) {
  std::vector<std::string> args;
  const std::vector<std::u16string> inputs{u"/a/one.png", u"/a/two with blank.png"};
  ASSERT_TRUE(GfxMakeMagickGifArgs("/usr/bin/convert", 3000, inputs, u"/a/x-animated.gif", 1 << 20, &args));
  EXPECT_EQ(args, (std::vector<std::string>{"/usr/bin/convert", "-delay", "3000", "/a/one.png",
                                            "/a/two with blank.png", "/a/x-animated.gif"}));
  // The first three arguments and the first input take 16 + 6 + 4 + 10 = 36 characters, so the
  // second input passes the limit of 40. The list is then emptied, not cut, which keeps a caller
  // from running with part of the frames.
  EXPECT_FALSE(GfxMakeMagickGifArgs("/usr/bin/convert", 3000, inputs, u"/a/x-animated.gif", 40, &args));
  EXPECT_TRUE(args.empty());
}

// The result is the folder part of the pattern with backslashes and a closing one. Empty, rooted
// and drive paths are refused, as is a climb hidden in the middle: res/../../x.png ends one level
// above the layout.
TEST(ImageMergeSplit, LayoutFoldersStayInsideTheLayout) {
  std::u16string folder;
  EXPECT_TRUE(GfxLayoutFileFolder(u"/work/lay/", u"res/ok_*.png", &folder));
  EXPECT_EQ(folder, u"\\work\\lay\\res\\");
  for (const char16_t* bad : {u"", u"/etc/passwd", u"..\\x.png", u"res/../../x.png", u"C:\\x.png"})
    EXPECT_FALSE(GfxLayoutFileFolder(u"/work/lay/", bad, &folder));
}

TEST(ImageMergeSplit, AnimatedGifFramesKeepTheirDelays) {
  const std::string dir = korvath::testing::MakeTempDir("gif-anim") + "/";
  CxImage frames[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(frames[i].Create(5, 4, 32, CXIMAGE_FORMAT_GIF));
    for (long y = 0; y < 4; ++y)
      for (long x = 0; x < 5; ++x) frames[i].SetPixelColor(x, y, RGBQUAD{BYTE(i * 100), 0, 0, 255});
  }
  // One transparent pixel in the last frame checks that transparency survives next to the opaque
  // colour at (1, 0).
  frames[2].SetPixelColor(0, 0, RGBQUAD{0, 0, 0, 0});
  const CxImage* list[] = {&frames[0], &frames[1], &frames[2]};
  const int delays[] = {5, 10, 15};
  ASSERT_TRUE(CxImage::SaveAnimatedGif(W(dir + "a.gif").c_str(), list, 3, delays, 0));
  // Read back through giflib's reader of the image kit.
  CxImage gif;
  // Must be set before Load, or the single frames are not kept for GetFrame.
  gif.SetRetreiveAllFrames(true);
  ASSERT_TRUE(gif.Load(W(dir + "a.gif").c_str(), CXIMAGE_FORMAT_GIF));
  ASSERT_EQ(gif.GetNumFrames(), 3);
  EXPECT_EQ(gif.GetFrame(1)->GetPixelColor(2, 2).rgbBlue, 100);
  EXPECT_EQ(gif.GetFrame(2)->GetPixelColor(1, 0).rgbBlue, 200);
  // Where the tool is not installed the output is empty and the outside check is left out.
  const std::string info = korvath::testing::Shell("/usr/bin/identify -format '%T ' '" + dir + "a.gif'");
  if (!info.empty()) {
    // ImageMagick reads the delays and the last frame's transparent pixel as written.
    EXPECT_EQ(info, "5 10 15 ");
    EXPECT_EQ(korvath::testing::Shell("/usr/bin/convert '" + dir + "a.gif[2]' -format '%[pixel:p{0,0}]' info:"),
              "srgba(0,0,0,0)");
  }
  // A frame count of 0 is refused.
  EXPECT_FALSE(CxImage::SaveAnimatedGif(W(dir + "b.gif").c_str(), list, 0, delays, 0));
}

}  // namespace
