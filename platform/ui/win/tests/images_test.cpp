// Icons, cursors and bitmaps from module resources (.ico/.cur/PNG/BMP bytes)
// and from files.
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>

#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dib.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/shell.h"
#include "ui_fixture.h"

namespace {

using ImagesTest = uitest::UiTest;

// A square of one colour, so the colour of a pixel still tells which image it came from after
// scaling.
QByteArray Png(int size, QColor color) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(color);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "PNG");
  return bytes;
}

// An .ico (type 1) or .cur (type 2) file of PNG entries; cursors get the hot spot `hot` in each.
QByteArray IconFile(int type, const std::vector<std::pair<int, QColor>>& entries, QPoint hot = {}) {
  // Encoded first, because the directory in front of the images needs their byte sizes and
  // offsets.
  std::vector<QByteArray> images;
  for (const auto& [size, color] : entries) images.push_back(Png(size, color));
  // A 6-byte header and 16 bytes per entry, zero-filled so that fields not set below are 0. With
  // two entries the first image starts at 6 + 32 = 38.
  QByteArray out(6 + 16 * static_cast<int>(entries.size()), '\0');
  auto* h = reinterpret_cast<uchar*>(out.data());
  h[2] = static_cast<uchar>(type);
  h[4] = static_cast<uchar>(entries.size());
  int offset = out.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    uchar* e = h + 6 + i * 16;
    // Width and height have one byte each; 256 becomes 0, which is how the format writes 256.
    e[0] = static_cast<uchar>(entries[i].first & 0xFF);
    e[1] = static_cast<uchar>(entries[i].first & 0xFF);
    // These two fields depend on the type: the hot spot for a cursor, planes (1) and bits per
    // pixel (32) for an icon. Only the low byte is written, so a hot spot must stay below 256.
    e[4] = static_cast<uchar>(type == 2 ? hot.x() : 1);
    e[6] = static_cast<uchar>(type == 2 ? hot.y() : 32);
    const auto n = static_cast<uint32_t>(images[i].size());
    // Size and offset are 32-bit little-endian numbers, written byte by byte so the host's byte
    // order does not matter.
    for (int k = 0; k < 4; ++k) e[8 + k] = static_cast<uchar>(n >> (8 * k));
    for (int k = 0; k < 4; ++k) e[12 + k] = static_cast<uchar>(static_cast<uint32_t>(offset) >> (8 * k));
    offset += images[i].size();
  }
  // Same order as the entries, or the offsets would point at the wrong image. Appending may move
  // the buffer, so `h` and `e` must not be used from here on.
  for (const QByteArray& img : images) out += img;
  return out;
}

QSize SizeOf(HICON icon, QPoint* hot = nullptr) { return platform::ui::IconImageOf(icon, hot).size(); }
QRgb Pixel(HICON icon, int x, int y) { return platform::ui::IconImageOf(icon).pixel(x, y); }

TEST_F(ImagesTest, IconGroupPicksTheWantedSizeFromTheModulesResource) {
  HINSTANCE app = AfxGetInstanceHandle();
  // Static, so the bytes outlive the registration whether or not it copies them.
  static const QByteArray ico = IconFile(1, {{16, Qt::blue}, {48, Qt::green}});
  ASSERT_TRUE(platform::RegisterResource(app, RT_GROUP_ICON, MAKEINTRESOURCE(201), ico.constData(),
                                         static_cast<DWORD>(ico.size())));
  // A BMP-stored entry, as icon editors write them.
  static QByteArray dibIco;
  {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(200, 0, 0));
    QBuffer b(&dibIco);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&b, "ICO"));
  }
  ASSERT_TRUE(platform::RegisterResource(app, RT_GROUP_ICON, u"RedIcon", dibIco.constData(),
                                         static_cast<DWORD>(dibIco.size())));
  struct Case {
    int cx, cy;
    UINT flags;
    QSize size;
    QRgb color;
  } cases[] = {
      {16, 16, 0, {16, 16}, qRgb(0, 0, 255)},               // exact
      {32, 32, 0, {32, 32}, qRgb(0, 255, 0)},               // the smallest larger, shrunk
      {0, 0, 0, {16, 16}, qRgb(0, 0, 255)},                 // own size: the first
      {0, 0, LR_DEFAULTSIZE, {32, 32}, qRgb(0, 255, 0)},    // the system size
      {64, 64, 0, {64, 64}, qRgb(0, 255, 0)},               // the largest, stretched
  };
  for (const Case& c : cases) {
    auto icon = static_cast<HICON>(LoadImage(app, MAKEINTRESOURCE(201), IMAGE_ICON, c.cx, c.cy, c.flags));
    ASSERT_NE(icon, nullptr) << c.cx;
    EXPECT_EQ(SizeOf(icon), c.size) << c.cx;
    // The size alone cannot tell which entry was taken, since the result is scaled to it; the
    // colour can: blue is the 16 entry, green the 48 one.
    EXPECT_EQ(Pixel(icon, 2, 2), c.color) << c.cx;
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    EXPECT_TRUE(ii.fIcon);
    // An icon has no hot spot of its own and reports its centre, 32 / 2 = 16 for the second row.
    EXPECT_EQ(ii.xHotspot, static_cast<DWORD>(c.size.width() / 2));
    // GetIconInfo hands out new bitmaps that belong to the caller, so they are deleted on every
    // pass.
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    EXPECT_TRUE(DestroyIcon(icon));
  }
  // LoadIcon: 32 x 32, shared (the same handle; destroying it does nothing).
  HICON a = LoadIcon(app, MAKEINTRESOURCE(201));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SizeOf(a), QSize(32, 32));
  EXPECT_EQ(LoadIcon(app, MAKEINTRESOURCE(201)), a);
  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_EQ(SizeOf(a), QSize(32, 32));
  HICON red = LoadIcon(app, u"redicon");  // names compare without case
  ASSERT_NE(red, nullptr);
  // (20, 20) lies outside the stored 16 x 16 image, so this also shows that the icon was stretched
  // to 32 x 32.
  EXPECT_EQ(Pixel(red, 20, 20), qRgb(200, 0, 0));
  // Missing, null, and the predefined icons of a null module.
  EXPECT_EQ(LoadIcon(app, MAKEINTRESOURCE(299)), nullptr);
  EXPECT_EQ(LoadIcon(app, nullptr), nullptr);
  HICON question = LoadIcon(nullptr, IDI_QUESTION);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(SizeOf(question), QSize(32, 32));
  EXPECT_EQ(LoadIcon(nullptr, IDI_QUESTION), question);
  // The module handle is shared with the other tests, so the resources are taken out again; the
  // load below confirms that they are gone.
  platform::UnregisterResource(app, RT_GROUP_ICON, MAKEINTRESOURCE(201));
  platform::UnregisterResource(app, RT_GROUP_ICON, u"RedIcon");
  EXPECT_EQ(LoadImage(app, MAKEINTRESOURCE(201), IMAGE_ICON, 16, 16, 0), nullptr);
}

TEST_F(ImagesTest, CursorGroupKeepsItsHotSpotAndShowsOverTheWindow) {
  HINSTANCE app = AfxGetInstanceHandle();
  static const QByteArray cur = IconFile(2, {{48, Qt::red}}, QPoint(6, 12));
  ASSERT_TRUE(platform::RegisterResource(app, RT_GROUP_CURSOR, u"Pen", cur.constData(), static_cast<DWORD>(cur.size())));
  HCURSOR pen = LoadCursor(app, u"Pen");  // 32 x 32: the hot spot scales with it
  ASSERT_NE(pen, nullptr);
  ICONINFO ii{};
  // Icons and cursors share this call, hence the cast; fIcon tells them apart. The hot spot
  // shrinks from 48 to 32 pixels: 6 * 32 / 48 = 4 and 12 * 32 / 48 = 8.
  ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(pen), &ii));
  EXPECT_FALSE(ii.fIcon);
  EXPECT_EQ(ii.xHotspot, 4u);
  EXPECT_EQ(ii.yHotspot, 8u);
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  // Size 0 without LR_DEFAULTSIZE keeps the stored 48 x 48, so the hot spot stays unscaled. This
  // one is not shared and is destroyed below, unlike `pen`, which the window class still uses.
  auto own = static_cast<HICON>(LoadImage(app, u"Pen", IMAGE_CURSOR, 0, 0, 0));
  ASSERT_TRUE(GetIconInfo(own, &ii));
  EXPECT_EQ(ii.xHotspot, 6u);
  EXPECT_EQ(ii.yHotspot, 12u);
  DeleteObject(ii.hbmColor);
  DeleteObject(ii.hbmMask);
  EXPECT_TRUE(DestroyCursor(reinterpret_cast<HCURSOR>(own)));

  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"KvPenCursor";
  wc.hCursor = pen;
  ASSERT_TRUE(RegisterClass(&wc));
  HWND h = CreateWindowEx(0, u"KvPenCursor", u"c", WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr, nullptr, nullptr);
  QWidget* wdg = platform::ui::WidgetOf(h);
  // Sent by hand in place of a real mouse move; with HTCLIENT, DefWindowProc puts the class cursor
  // on the window.
  SendMessage(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(wdg->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(wdg->cursor().hotSpot(), QPoint(4, 8));
  DestroyWindow(h);
  EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);  // predefined ones stay
  EXPECT_EQ(LoadCursor(app, u"None"), nullptr);
  platform::UnregisterResource(app, RT_GROUP_CURSOR, u"Pen");
}

TEST_F(ImagesTest, BitmapFromAFileAsADibSectionAndFromAResource) {
  QTemporaryDir dir;
  QImage img(3, 2, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  // One marked corner makes a flipped or mirrored image show up in the checks below.
  img.setPixel(0, 0, qRgb(250, 0, 0));
  const QString path = dir.filePath(u"pic.bmp"_qs);
  ASSERT_TRUE(img.save(path, "BMP"));
  std::u16string sys = platform::Utf8ToWide(path.toStdString());
  // Backslashes here, while the icon file further down is loaded with forward slashes, so both
  // spellings of a path are covered.
  for (char16_t& c : sys)
    if (c == u'/') c = u'\\';
  auto dib = static_cast<HBITMAP>(LoadImage(nullptr, sys.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(dib, nullptr);
  int bpp = 0;
  // Starts as TRUE so that the check for FALSE proves the call wrote it.
  BOOL topDown = TRUE;
  ASSERT_TRUE(platform::ui::GetDibSectionInfo(dib, &bpp, &topDown));
  EXPECT_EQ(bpp, 24);
  EXPECT_FALSE(topDown);
  BITMAP bm{};
  ASSERT_TRUE(GetObject(dib, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  // Rows are padded to four bytes: 3 pixels of 3 bytes are 9, so bmWidthBytes is 12 and the upper
  // of the two rows starts at byte 12. Within a pixel the order is blue, green, red.
  auto* bits = static_cast<BYTE*>(bm.bmBits);
  // Bottom-up: the file's top-left pixel is the first pixel of the last row.
  BYTE* topLeft = bits + bm.bmWidthBytes;
  EXPECT_EQ(topLeft[2], 250);
  EXPECT_EQ(bits[0], 30);  // bottom-left: B of (10, 20, 30)
  topLeft[0] = 255;        // written through the pointer: drawing sees it
  COLORREF c = 0;
  // Asked for in top-down coordinates: (0, 0) is the pixel just changed, whose blue went from 0 to
  // 255 while its red stayed 250.
  ASSERT_TRUE(platform::ui::GetBitmapPixel(dib, 0, 0, &c, nullptr));
  EXPECT_EQ(c, RGB(250, 0, 255));
  DeleteObject(dib);
  // Without LR_CREATEDIBSECTION: an ordinary bitmap.
  auto plain = static_cast<HBITMAP>(LoadImage(nullptr, sys.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(platform::ui::GetDibSectionInfo(plain, nullptr, nullptr));
  DeleteObject(plain);
  EXPECT_EQ(LoadImage(nullptr, u"\\no\\such\\file.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  // An icon file.
  const QByteArray ico = IconFile(1, {{16, Qt::blue}});
  const QString icoPath = dir.filePath(u"a.ico"_qs);
  QFile f(icoPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ico);
  // Closed before the load, so that buffered bytes are in the file by then.
  f.close();
  std::u16string icoSys = platform::Utf8ToWide(icoPath.toStdString());
  auto icon = static_cast<HICON>(LoadImage(nullptr, icoSys.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(SizeOf(icon), QSize(16, 16));
  DestroyIcon(icon);
  // RT_BITMAP resources.
  static const QByteArray png = Png(4, QColor(1, 2, 3));
  HINSTANCE app = AfxGetInstanceHandle();
  platform::RegisterResource(app, RT_BITMAP, MAKEINTRESOURCE(130), png.constData(), static_cast<DWORD>(png.size()));
  HBITMAP res = LoadBitmap(app, MAKEINTRESOURCE(130));
  ASSERT_NE(res, nullptr);
  // The last pixel of the 4 x 4 image, so the whole picture must have been decoded from the PNG
  // bytes.
  ASSERT_TRUE(platform::ui::GetBitmapPixel(res, 3, 3, &c, nullptr));
  EXPECT_EQ(c, RGB(1, 2, 3));
  DeleteObject(res);
  EXPECT_EQ(LoadBitmap(app, MAKEINTRESOURCE(131)), nullptr);
  platform::UnregisterResource(app, RT_BITMAP, MAKEINTRESOURCE(130));
}

}  // namespace
