// Image work: regions (runs, strides, row order, key), capture of an offscreen
// window, icons from a strip, rotation, merged strips, the clipboard.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/kits/ximage.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dib.h"
#include "platform/ui/icon.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "ui_image_work.h"

namespace {

// A DIB section with the caller's bytes, rows in memory as asked.
struct Dib {
  HBITMAP bitmap = nullptr;
  BYTE* bits = nullptr;
  int stride = 0, bpp = 32;
  Dib(int w, int h, int bitCount, bool topDown) : bpp(bitCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = topDown ? -h : h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    void* p = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<BYTE*>(p);
    stride = (w * bitCount / 8 + 3) & ~3;
  }
  ~Dib() {
    if (bitmap) DeleteObject(bitmap);
  }
  BYTE* At(int x, int memoryRow) { return bits + static_cast<size_t>(memoryRow) * stride + x * (bpp / 8); }
};

std::vector<RECT> RectsOf(HRGN rgn) {
  std::vector<RECT> out(static_cast<size_t>(platform::ui::GetRgnRects(rgn, nullptr, 0)));
  platform::ui::GetRgnRects(rgn, out.data(), static_cast<int>(out.size()));
  return out;
}

TEST(ImageRegion, RunsOfARowByAlpha) {
  // 4 x 2, 32 bits, stored top-down and read so: row 0 is opaque, opaque, clear, opaque.
  Dib d(4, 2, 32, true);
  for (int x = 0; x < 4; ++x)
    for (int r = 0; r < 2; ++r) d.At(x, r)[3] = 255, d.At(x, r)[2] = 9;
  d.At(2, 0)[3] = 0;
  int w = 0, h = 0;
  HRGN rgn = GfxCreateRgnFromBitmap(d.bitmap, 0, FALSE, TRUE, &w, &h);
  ASSERT_NE(rgn, nullptr);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  const std::vector<RECT> rects = RectsOf(rgn);
  ASSERT_GE(rects.size(), 2u);
  EXPECT_EQ(rects[0].left, 0);
  EXPECT_EQ(rects[0].right, 2);
  EXPECT_EQ(rects[0].top, 0);
  EXPECT_EQ(rects[0].bottom, 1);
  EXPECT_EQ(rects[1].left, 3);
  EXPECT_EQ(rects[1].right, 4);
  EXPECT_EQ(rects[1].top, 0);
  EXPECT_TRUE(PtInRegion(rgn, 2, 1));
  DeleteObject(rgn);
}

TEST(ImageRegion, StridesRowOrderAndKey) {
  // 24 bits, 3 wide: 9 bytes of pixels, rows 12 bytes apart. Memory row 0 of
  // a bottom-up DIB is the picture's bottom row.
  const DWORD magenta = 0xFF00FF;  // red * 65536 + green * 256 + blue
  struct Case {
    BOOL rowsReversed;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {FALSE, {"###", "###", "#.#"}},  // memory row 0 is the region's bottom row
      {TRUE, {"#.#", "###", "###"}},   // memory row 0 read as the top row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rowsReversed);
    Dib d(3, 3, 24, true);
    ASSERT_EQ(d.stride, 12);
    std::memset(d.bits, 0x40, static_cast<size_t>(d.stride) * 3);
    BYTE* p = d.At(1, 0);
    p[0] = 0xFF, p[1] = 0x00, p[2] = 0xFF;  // magenta
    // The padding bytes of memory row 0 look like magenta too; they are no pixel.
    d.bits[9] = 0xFF, d.bits[10] = 0, d.bits[11] = 0xFF;
    HRGN rgn = GfxCreateRgnFromBitmap(d.bitmap, magenta, TRUE, c.rowsReversed, nullptr, nullptr);
    ASSERT_NE(rgn, nullptr);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(PtInRegion(rgn, x, y) != FALSE, c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#')
            << x << "," << y;
    DeleteObject(rgn);
  }
  // The key is no COLORREF: 0x0101FF is red 1, green 1, blue 0xFF.
  Dib k(2, 1, 32, true);
  k.At(0, 0)[0] = 0xFF, k.At(0, 0)[1] = 1, k.At(0, 0)[2] = 1, k.At(0, 0)[3] = 255;
  k.At(1, 0)[0] = 1, k.At(1, 0)[1] = 1, k.At(1, 0)[2] = 0xFF, k.At(1, 0)[3] = 255;
  HRGN rgn = GfxCreateRgnFromBitmap(k.bitmap, 0x0101FF, TRUE, TRUE, nullptr, nullptr);
  ASSERT_NE(rgn, nullptr);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, 1, 0));
  DeleteObject(rgn);
}

// ---- capture -------------------------------------------------------------------------------------

LRESULT CALLBACK HalvesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc{};
    GetClientRect(hwnd, &rc);
    RECT left{0, 0, rc.right / 2, rc.bottom}, right{rc.right / 2, 0, rc.right, rc.bottom};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &left, red);
    FillRect(dc, &right, blue);
    DeleteObject(red);
    DeleteObject(blue);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(ImageCapture, WindowToBmpFileWholeAndPart) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &HalvesProc;
  wc.lpszClassName = u"KvCaptureHalves";
  RegisterClass(&wc);
  HWND wnd = CreateWindowEx(0, u"KvCaptureHalves", u"capture", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr,
                            nullptr, nullptr);
  ASSERT_NE(wnd, nullptr);
  QTemporaryDir dir;
  const std::u16string whole = (dir.path() + "/whole.bmp").toStdU16String();
  const std::u16string part = (dir.path() + "/part.bmp").toStdU16String();
  // Width 0: the whole window.
  EXPECT_NE(GfxCaptureScreenToBmpFile(wnd, whole.c_str(), 0, 0, 0, 0), 0);
  QImage img(dir.path() + "/whole.bmp", "BMP");
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.width(), 40);
  EXPECT_EQ(img.height(), 30);
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(img.pixel(35, 25) & 0xFFFFFF, 0x0000FFu);
  // A part: 10 x 4 from (15, 2) spans both halves.
  EXPECT_NE(GfxCaptureScreenToBmpFile(wnd, part.c_str(), 15, 2, 10, 4), 0);
  QImage p(dir.path() + "/part.bmp", "BMP");
  ASSERT_EQ(p.size(), QSize(10, 4));
  EXPECT_EQ(p.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(p.pixel(9, 3) & 0xFFFFFF, 0x0000FFu);
  // The file is the standard BMP: 'BM', 24 bits, bottom-up rows.
  QFile f(dir.path() + "/part.bmp");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_GE(bytes.size(), 54);
  EXPECT_EQ(bytes.left(2), QByteArray("BM"));
  EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 24);
  EXPECT_EQ(bytes.size(), 54 + 4 * 32);  // 10 pixels * 3 bytes padded to 32 per row
  // Failures: no window, no size for a DC, a folder that does not exist.
  EXPECT_EQ(GfxCaptureScreenToBmpFile(nullptr, whole.c_str(), 0, 0, 0, 0), 0);
  HDC dc = GetDC(wnd);
  EXPECT_EQ(GfxCaptureScreenDCToBmpFile(dc, whole.c_str(), 0, 0, 0, 5), 0);
  ReleaseDC(wnd, dc);
  EXPECT_EQ(GfxCaptureScreenToBmpFile(wnd, u"/no/such/folder/x.bmp", 0, 0, 0, 0), 0);
  EXPECT_EQ(GfxSaveHBmpToFile(whole.c_str(), nullptr, nullptr), 0);
  DestroyWindow(wnd);
}

// ---- icons ---------------------------------------------------------------------------------------

class ImageFiles : public testing::Test {
 protected:
  QTemporaryDir dir_;
  std::u16string Path(const char* name) const { return (dir_.path() + "/" + name).toStdU16String(); }
  // A picture whose pixel at (x, y) has blue x, green y, red `red`, opaque.
  void Save(const char* name, DWORD w, DWORD h, BYTE red, DWORD type = CXIMAGE_FORMAT_PNG) {
    CxImage img;
    ASSERT_TRUE(img.Create(w, h, 32, type));
    for (long y = 0; y < static_cast<long>(h); ++y)
      for (long x = 0; x < static_cast<long>(w); ++x)
        img.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x), static_cast<BYTE>(y), red, 255});
    ASSERT_TRUE(img.Save(Path(name).c_str(), type));
  }
};

TEST_F(ImageFiles, IconsFromAStrip) {
  Save("strip.png", 96, 32, 7);
  Save("tall.png", 32, 96, 7);
  HICON icons[8] = {};
  EXPECT_EQ(GfxCreateHIconsFromFile(Path("strip.png").c_str(), nullptr, icons, 8, 0, 0, TRUE, 0xFFFFFFFF), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(icons[i], nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icons[i], &info));
    SIZE sz{};
    platform::ui::GetBitmapSize(info.hbmColor, &sz);
    EXPECT_EQ(sz.cx, 32);
    EXPECT_EQ(sz.cy, 32);
    COLORREF c = 0;
    BYTE a = 0;
    platform::ui::GetBitmapPixel(info.hbmColor, 1, 2, &c, &a);
    EXPECT_EQ(c, RGB(7, 2, 32 * i + 1));  // cell i starts at column 32 i
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icons[i]);
  }
  EXPECT_EQ(GfxCreateHIconsFromFile(Path("tall.png").c_str(), nullptr, icons, 8, 0, 0, TRUE, 0xFFFFFFFF), 0);
  // Rows and columns given: 2 x 3 cells of 16 x 32 from the tall strip; the array holds 4.
  EXPECT_EQ(GfxCreateHIconsFromFile(Path("tall.png").c_str(), nullptr, icons, 4, 3, 2, TRUE, 0xFFFFFFFF), 4);
  for (int i = 0; i < 4; ++i) DestroyIcon(icons[i]);
  EXPECT_EQ(GfxCreateHIconsFromFile(Path("missing.png").c_str(), nullptr, icons, 4, 0, 0, TRUE, 0xFFFFFFFF), 0);
}

TEST(ImageIcons, MaskColourBecomesTransparent) {
  HBITMAP bmp = platform::ui::CreateBitmap32(2, 1, RGB(10, 20, 30), 255);
  platform::ui::SetBitmapPixel(bmp, 1, 0, RGB(255, 0, 255), 255);
  HICON icon = nullptr;
  ASSERT_EQ(GfxHBitmapToIcon(nullptr, bmp, RGB(255, 0, 255), &icon), 1);
  ASSERT_NE(icon, nullptr);
  HBITMAP shown = platform::ui::CreateBitmap32(2, 1, RGB(0, 255, 0), 255);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, shown);
  DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  SelectObject(dc, old);
  DeleteDC(dc);
  COLORREF c0 = 0, c1 = 0;
  BYTE a = 0;
  platform::ui::GetBitmapPixel(shown, 0, 0, &c0, &a);
  platform::ui::GetBitmapPixel(shown, 1, 0, &c1, &a);
  EXPECT_EQ(c0, RGB(10, 20, 30));
  EXPECT_EQ(c1, RGB(0, 255, 0));  // the magenta pixel let the green through
  DestroyIcon(icon);
  DeleteObject(shown);
  EXPECT_EQ(GfxHBitmapToIcon(nullptr, bmp, 0xFFFFFFFF, nullptr), 0);
  DeleteObject(bmp);
}

// ---- rotation ------------------------------------------------------------------------------------

TEST(ImageRotation, RightAnglesTurnExactlyClockwise) {
  // 4 x 4, pixel (x, y) = RGB(x, y, 9).
  HBITMAP src = platform::ui::CreateBitmap32(4, 4, 0, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) platform::ui::SetBitmapPixel(src, x, y, RGB(x, y, 9), 255);
  struct Case {
    double angle;
    int (*fromX)(int, int);
    int (*fromY)(int, int);
  };
  // Clockwise by 90: target (x, y) shows source (y, 3 - x).
  const Case cases[] = {
      {0, [](int x, int) { return x; }, [](int, int y) { return y; }},
      {90, [](int, int y) { return y; }, [](int x, int) { return 3 - x; }},
      {180, [](int x, int) { return 3 - x; }, [](int, int y) { return 3 - y; }},
      {270, [](int, int y) { return 3 - y; }, [](int x, int) { return x; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    HBITMAP out = GfxRotatedHBitmap(nullptr, src, 0, 0, 4, 4, c.angle, RGB(1, 2, 3));
    ASSERT_NE(out, nullptr);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        COLORREF got = 0;
        BYTE a = 0;
        platform::ui::GetBitmapPixel(out, x, y, &got, &a);
        ASSERT_EQ(got, RGB(c.fromX(x, y), c.fromY(x, y), 9)) << x << "," << y;
      }
    DeleteObject(out);
  }
  // 45 degrees: the corners show the background.
  HBITMAP out = GfxRotatedHBitmap(nullptr, src, 0, 0, 4, 4, 45, RGB(1, 2, 3));
  COLORREF corner = 0;
  BYTE a = 0;
  platform::ui::GetBitmapPixel(out, 0, 0, &corner, &a);
  EXPECT_EQ(corner, RGB(1, 2, 3));
  DeleteObject(out);
  EXPECT_EQ(GfxRotatedHBitmap(nullptr, nullptr, 0, 0, 4, 4, 90, 0), nullptr);
  EXPECT_EQ(GfxRotatedHBitmap(nullptr, src, 0, 0, 0, 4, 90, 0), nullptr);
  DeleteObject(src);
}

// ---- merged strips -------------------------------------------------------------------------------

TEST_F(ImageFiles, MergeHorizontalAndVerticalInNameOrder) {
  Save("a_2.png", 30, 15, 2);
  Save("a_1.png", 10, 20, 1);
  const std::u16string a1 = Path("a_1.png"), a2 = Path("a_2.png"), bad = Path("broken.png");
  QFile broken(QString::fromStdU16String(bad));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  // Chosen order a_2, a_1: the name decides the placement; the first chosen the size out.
  const TCHAR* files[] = {a2.c_str(), a1.c_str(), nullptr};
  TCHAR out[MAX_PATH] = {};
  int cancelled = -1;
  SIZE first{}, strip{};
  EXPECT_EQ(GfxMergeAtlasImageFromFiles(files, FALSE, out, &cancelled, &first, &strip, CXIMAGE_FORMAT_PNG,
                                        0xFFFFFFFF),
            2);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(std::u16string(out), (dir_.path() + "\\a_merged_hor.png").toStdU16String());
  EXPECT_EQ(first.cx, 30);
  EXPECT_EQ(first.cy, 15);
  EXPECT_EQ(strip.cx, 60);
  EXPECT_EQ(strip.cy, 20);
  CxImage merged;
  ASSERT_TRUE(merged.Load((dir_.path() + "/a_merged_hor.png").toStdU16String().c_str(), CXIMAGE_FORMAT_PNG));
  ASSERT_EQ(merged.GetWidth(), 60u);
  ASSERT_EQ(merged.GetHeight(), 20u);
  EXPECT_EQ(merged.GetPixelColor(3, 19).rgbRed, 1);   // a_1 in cell 0, its own 10 x 20
  EXPECT_EQ(merged.GetPixelColor(12, 0).rgbReserved, 0);  // cell 0 past a_1: transparent
  EXPECT_EQ(merged.GetPixelColor(30 + 29, 14).rgbRed, 2);  // a_2 in cell 1
  EXPECT_EQ(merged.GetPixelColor(30 + 29, 14).rgbBlue, 29);
  EXPECT_EQ(merged.GetPixelColor(30, 16).rgbReserved, 0);

  // Vertical, a given target, a background colour, a file that does not load:
  // the strip keeps a cell for every chosen file.
  const std::u16string target = Path("v.png");
  TCHAR given[MAX_PATH] = {};
  std::copy(target.begin(), target.end(), given);
  const TCHAR* three[] = {a1.c_str(), bad.c_str(), a2.c_str(), nullptr};
  EXPECT_EQ(GfxMergeAtlasImageFromFiles(three, TRUE, given, &cancelled, &first, &strip, CXIMAGE_FORMAT_PNG,
                                        RGB(0, 0, 200)),
            2);
  EXPECT_EQ(strip.cx, 30);
  EXPECT_EQ(strip.cy, 60);
  ASSERT_TRUE(merged.Load(target.c_str(), CXIMAGE_FORMAT_PNG));
  EXPECT_EQ(merged.GetPixelColor(0, 20).rgbRed, 2);        // a_2 below a_1
  EXPECT_EQ(merged.GetPixelColor(29, 5).rgbBlue, 200);     // background where a_1 is narrower
  EXPECT_EQ(merged.GetPixelColor(29, 5).rgbReserved, 255);
  EXPECT_EQ(merged.GetPixelColor(0, 45).rgbBlue, 200);     // the third cell is empty

  // Nothing loads: nothing written.
  const TCHAR* none[] = {bad.c_str(), nullptr};
  TCHAR empty[MAX_PATH] = {};
  EXPECT_EQ(GfxMergeAtlasImageFromFiles(none, FALSE, empty, &cancelled, &first, &strip, CXIMAGE_FORMAT_PNG,
                                        0xFFFFFFFF),
            0);
  EXPECT_EQ(empty[0], 0);
}

TEST_F(ImageFiles, MergeThroughTheOpenDialogAndItsCancel) {
  Save("b-1.png", 4, 4, 5);
  Save("b-2.png", 4, 4, 6);
  platform::ui::FileDialogRequest seen{};
  bool answer = false;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    seen = r;
    if (!answer) return false;
    out = {Path("b-2.png"), Path("b-1.png")};
    return true;
  });
  int cancelled = 0;
  EXPECT_EQ(GfxMergeAtlasImageFromFiles(nullptr, FALSE, nullptr, &cancelled, nullptr, nullptr, 0, 0xFFFFFFFF), 0);
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(seen.open);
  EXPECT_TRUE(seen.multiSelect);
  ASSERT_FALSE(seen.filters.empty());
  EXPECT_EQ(seen.filters[0].second, u"*.png;*.jpg;*.jpeg;*.bmp");
  answer = true;
  TCHAR out[MAX_PATH] = {};
  EXPECT_EQ(GfxMergeAtlasImageFromFiles(nullptr, TRUE, out, &cancelled, nullptr, nullptr, 0, 0xFFFFFFFF), 2);
  EXPECT_EQ(cancelled, 0);
  // The dialog gives paths in the system's form.
  EXPECT_EQ(QString::fromStdU16String(out).replace('\\', '/'), dir_.path() + "/b_merged_ver.png");
  platform::ui::SetFileDialogTestHook(nullptr);
}

// ---- clipboard -----------------------------------------------------------------------------------

TEST(ImageClipboard, ImageGoesOnAsItsDumpAndAsDib) {
  CxImage img;
  ASSERT_TRUE(img.Create(3, 2, 32, CXIMAGE_FORMAT_PNG));
  img.SetPixelColor(0, 0, RGBQUAD{10, 20, 30, 255});
  img.SetPixelColor(2, 1, RGBQUAD{40, 50, 60, 128});
  EXPECT_EQ(GfxCopyCxImageToClipboard(&img), 0);
  const UINT cxFormat = RegisterClipboardFormat(u"CF_CXIMAGE");
  EXPECT_TRUE(IsClipboardFormatAvailable(cxFormat));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE dump = GetClipboardData(cxFormat);
  ASSERT_NE(dump, nullptr);
  CxImage back;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(static_cast<HGLOBAL>(dump)));
  EXPECT_GT(back.UnDump(bytes, static_cast<DWORD>(GlobalSize(static_cast<HGLOBAL>(dump)))), 0u);
  GlobalUnlock(static_cast<HGLOBAL>(dump));
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(back.GetPixelColor(2, 1).rgbRed, 60);
  EXPECT_EQ(back.GetPixelColor(2, 1).rgbReserved, 128);
  CxImage fromDib;
  ASSERT_TRUE(fromDib.CreateFromHANDLE(GetClipboardData(CF_DIB)));
  EXPECT_EQ(fromDib.GetWidth(), 3u);
  EXPECT_EQ(fromDib.GetPixelColor(0, 0).rgbBlue, 10);
  CloseClipboard();
  // An invalid image leaves the clipboard as it was.
  CxImage none;
  EXPECT_EQ(GfxCopyCxImageToClipboard(&none), 0);
  EXPECT_EQ(GfxCopyCxImageToClipboard(nullptr), 0);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
}

}  // namespace
