// Desktop services: tray icon, icons, clipboard, monitors, metrics, cursors.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QStyle>
#include <QSystemTrayIcon>
#include <map>
#include <set>

#include "platform/fs/path.h"
#include "platform/sys/globalmem.h"
#include "platform/ui/dib.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/shell.h"
#include "wnd_impl.h"

using namespace platform::ui;
using namespace platform::ui::detail;

// ---- icons --------------------------------------------------------------------------
namespace {
// A handle without an image gives a null QIcon.
QIcon QIconOf(HICON h) {
  const QImage img = IconImageOf(h);
  return img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img));
}
}  // namespace

// ---- tray icon ----------------------------------------------------------------------
namespace {
// The state is recorded even on desktops without a tray, so GetTrayIconState and ActivateTrayIcon
// work the same there; only the real icon is missing.
struct TrayEntry {
  TrayIconState state{};
  std::unique_ptr<QSystemTrayIcon> real;  // only where the desktop has a tray
};
std::map<std::pair<HWND, UINT>, TrayEntry> g_tray;

// Copies just the fields whose flags are set, so a modify call leaves the others as they were. The
// recorded state is updated first, then mirrored to the Qt icon if the desktop has a tray.
void Apply(TrayEntry& e, HWND hwnd, UINT id, const NOTIFYICONDATA* d) {
  if (d->uFlags & NIF_MESSAGE) e.state.callbackMessage = d->uCallbackMessage;
  if (d->uFlags & NIF_ICON) e.state.icon = d->hIcon;
  if (d->uFlags & NIF_TIP) e.state.tip = d->szTip;
  if (d->uFlags & NIF_INFO) {
    e.state.balloonTitle = d->szInfoTitle;
    e.state.balloonText = d->szInfo;
  }
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  if (!e.real) {
    e.real = std::make_unique<QSystemTrayIcon>();
    // The handlers hold the window and id rather than the map entry, and reach the callback
    // message through ActivateTrayIcon. A callbackMessage changed by NIM_MODIFY therefore takes
    // effect without reconnecting.
    QObject::connect(e.real.get(), &QSystemTrayIcon::activated, e.real.get(),
                     [hwnd, id](QSystemTrayIcon::ActivationReason why) {
                       // Any activation other than a double click or a context request, a middle
                       // click included, is reported as a left button release.
                       const UINT mouse = why == QSystemTrayIcon::DoubleClick ? WM_LBUTTONDBLCLK
                                          : why == QSystemTrayIcon::Context   ? WM_RBUTTONUP
                                                                              : WM_LBUTTONUP;
                       ActivateTrayIcon(hwnd, id, mouse);
                     });
    QObject::connect(e.real.get(), &QSystemTrayIcon::messageClicked, e.real.get(),
                     [hwnd, id] { ActivateTrayIcon(hwnd, id, NIN_BALLOONUSERCLICK); });
  }
  if (d->uFlags & NIF_ICON) e.real->setIcon(QIconOf(d->hIcon));
  if (d->uFlags & NIF_TIP) e.real->setToolTip(ToQ(e.state.tip));
  // Shown after the icon and tip are set, so that its first appearance already has them.
  e.real->show();
  // An empty balloon text clears the recorded text but pops up nothing. A timeout of 0 becomes
  // 10000 milliseconds.
  if ((d->uFlags & NIF_INFO) && !e.state.balloonText.empty()) {
    const QSystemTrayIcon::MessageIcon icon = d->dwInfoFlags == NIIF_ERROR     ? QSystemTrayIcon::Critical
                                              : d->dwInfoFlags == NIIF_WARNING ? QSystemTrayIcon::Warning
                                                                               : QSystemTrayIcon::Information;
    e.real->showMessage(ToQ(e.state.balloonTitle), ToQ(e.state.balloonText), icon,
                        static_cast<int>(d->uTimeout ? d->uTimeout : 10000));
  }
}
}  // namespace

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
  EnsureApplication();
  if (!data) return FALSE;
  const auto key = std::make_pair(data->hWnd, data->uID);
  switch (message) {
    case NIM_ADD: {
      // A window and id pair can be added once; a second NIM_ADD fails and leaves the existing
      // entry untouched. A handle that is no window is refused before an entry is made.
      if (g_tray.count(key) || !IsWindow(data->hWnd)) return FALSE;
      TrayEntry& e = g_tray[key];
      e.state.exists = true;
      Apply(e, data->hWnd, data->uID, data);
      return TRUE;
    }
    case NIM_MODIFY: {
      auto it = g_tray.find(key);
      if (it == g_tray.end()) return FALSE;
      Apply(it->second, data->hWnd, data->uID, data);
      return TRUE;
    }
    // Erasing the entry destroys its QSystemTrayIcon, which takes the icon off the desktop.
    // Deleting an unknown icon returns FALSE.
    case NIM_DELETE: return g_tray.erase(key) ? TRUE : FALSE;
    default: return FALSE;
  }
}

// Returns a copy, and a default state for an icon that was not added.
TrayIconState platform::ui::GetTrayIconState(HWND hwnd, UINT id) {
  auto it = g_tray.find({hwnd, id});
  return it == g_tray.end() ? TrayIconState{} : it->second.state;
}

// Posts instead of sending, so the window sees the event from its own message loop and not inside
// the Qt signal. wParam carries the icon id and lParam the mouse or balloon message. An icon
// without a callback message returns FALSE.
BOOL platform::ui::ActivateTrayIcon(HWND hwnd, UINT id, UINT mouseMessage) {
  auto it = g_tray.find({hwnd, id});
  if (it == g_tray.end() || !it->second.state.callbackMessage) return FALSE;
  PostMessage(hwnd, it->second.state.callbackMessage, id, static_cast<LPARAM>(mouseMessage));
  return TRUE;
}

// ---- clipboard ---------------------------------------------------------------------
namespace {
HWND g_clipOwner = nullptr;
bool g_clipOpen = false;
// Holds the CF_HTML record with its header unchanged, next to the plain HTML that Qt offers to
// other programs.
const QString kCfHtmlMime = QStringLiteral("application/x-korvath-cf-html");
// Blocks handed out by GetClipboardData, freed when the clipboard is emptied or closed.
std::map<UINT, HGLOBAL> g_clipBlocks;

// Handles that GetClipboardData returned are dead after this, so a caller must copy the data
// before closing or emptying the clipboard.
void FreeClipBlocks() {
  for (auto& [format, block] : g_clipBlocks) GlobalFree(block);
  g_clipBlocks.clear();
}

UINT HtmlFormat() {
  static const UINT id = RegisterClipboardFormat(u"HTML Format");
  return id;
}

// The number behind "<name>:" in a CF_HTML header, or -1.
long long CfHtmlField(const QByteArray& record, const char* name) {
  // The colon is part of the search key, so the comment marker <!--StartFragment--> in the body is
  // not taken for the header field. "StartFragment:00000131" gives 131.
  const QByteArray key = QByteArray(name) + ':';
  const qsizetype at = record.indexOf(key);
  if (at < 0) return -1;
  qsizetype i = at + key.size();
  long long v = 0;
  int digits = 0;
  // Stopping after 12 digits keeps the value well inside long long, however long the run of digits
  // is.
  while (i < record.size() && record[i] >= '0' && record[i] <= '9' && digits < 12)
    v = v * 10 + (record[i++] - '0'), ++digits;
  return digits ? v : -1;
}

// Where a packed DIB is kept byte for byte beside the image that other programs read.
const QString kCfDibMime = QStringLiteral("application/x-korvath-cf-dib");

// The mime type of a registered format other than "HTML Format"; empty for
// numbers that were never registered.
QString RegisteredMime(UINT format) {
  if (format < 0xC000) return {};
  const std::u16string name = RegisteredMessageName(format);
  if (name.empty()) return {};
  QString sub;
  // Upper case is folded and everything outside the kept characters becomes a dash: "Rich Text
  // Format" ends as "rich-text-format". Setting and reading both come through here, so they agree
  // on the type.
  for (char16_t c : name) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    const bool keep = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-';
    sub += keep ? QChar(c) : QChar(u'-');
  }
  return QStringLiteral("application/x-korvath-") + sub;
}

// Builds the value byte by byte, so neither the alignment of the pointer nor the byte order of the
// machine matters.
uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A packed DIB of 24 or 32 bits (BI_RGB, or BI_BITFIELDS with the usual
// masks) as an ARGB image; false for anything malformed or cut short.
bool DibToImage(const uint8_t* p, size_t n, QImage* out) {
  if (n < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  // Copied out because the bytes may not be aligned for the struct.
  std::memcpy(&h, p, sizeof h);
  if (h.biSize < sizeof h || h.biSize > n || h.biPlanes != 1) return false;
  if (h.biBitCount != 24 && h.biBitCount != 32) return false;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && h.biBitCount == 32)) return false;
  // Widened before the sign is changed, since the most negative 32-bit height has no positive
  // counterpart in 32 bits.
  const long long w = h.biWidth, rows = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
  // The limit is 268435456 pixels, which 16384 x 16384 just meets. It also keeps the size
  // calculations below far from overflow.
  if (w <= 0 || rows <= 0 || w * rows > (1LL << 28)) return false;
  size_t offset = h.biSize;
  if (h.biCompression == BI_BITFIELDS) {
    // Masks follow a plain 40-byte header; larger headers carry them inside.
    if (n < 40 + 12) return false;
    // The masks are at byte 40 in both layouts: right behind a 40-byte header, or inside a larger
    // one. Only in the first case do they push the pixels back, from 40 to 52.
    const uint32_t r = Le32(p + 40), g = Le32(p + 44), b = Le32(p + 48);
    if (r != 0x00FF0000u || g != 0x0000FF00u || b != 0x000000FFu) return false;
    if (h.biSize == 40) offset += 12;
  }
  if (h.biClrUsed > 256) return false;
  offset += static_cast<size_t>(h.biClrUsed) * 4;  // a colour table of a true-colour DIB is only a hint
  // Rows are padded to a multiple of four bytes. Five pixels of 24 bits need 15 bytes: (120 + 31)
  // / 32 * 4 gives 16.
  const size_t stride = static_cast<size_t>((w * h.biBitCount + 31) / 32 * 4);
  // The offset is compared first, because n - offset would wrap around to a huge number if the
  // offset lay beyond the data.
  if (offset > n || stride * static_cast<size_t>(rows) > n - offset) return false;
  QImage img(static_cast<int>(w), static_cast<int>(rows), QImage::Format_ARGB32);
  if (img.isNull()) return false;
  bool anyAlpha = false;
  for (long long y = 0; y < rows; ++y) {
    // A positive height means the bottom row is stored first, so image row 0 is read from the last
    // stored row. A negative height stores the rows top down.
    const uint8_t* src = p + offset + stride * static_cast<size_t>(h.biHeight < 0 ? y : rows - 1 - y);
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(static_cast<int>(y)));
    for (long long x = 0; x < w; ++x) {
      const uint8_t* px = src + x * (h.biBitCount / 8);
      const int a = h.biBitCount == 32 ? px[3] : 255;
      // Tells a 32-bit DIB with real alpha from one whose fourth byte was left at zero; the latter
      // would otherwise come out fully transparent.
      anyAlpha = anyAlpha || (h.biBitCount == 32 && a != 0);
      dst[x] = qRgba(px[2], px[1], px[0], a);
    }
  }
  if (h.biBitCount == 32 && !anyAlpha)  // a DIB that never wrote its alpha bytes is opaque
    for (int y = 0; y < img.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) row[x] |= 0xFF000000u;
    }
  *out = img;
  return true;
}

// An image as a packed 32-bit bottom-up BI_RGB DIB with its alpha bytes.
QByteArray ImageToDib(const QImage& image) {
  // Converting first means every row below can be read as QRgb, whatever the source format. A null
  // image gives an empty array, which GetClipboardData treats as no data.
  const QImage img = image.convertToFormat(QImage::Format_ARGB32);
  if (img.isNull()) return {};
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = img.width();
  h.biHeight = img.height();
  h.biPlanes = 1;
  h.biBitCount = 32;
  h.biCompression = BI_RGB;
  // Four bytes per pixel already fill whole 32-bit units, so rows need no padding and width *
  // height * 4 is the exact size.
  h.biSizeImage = static_cast<DWORD>(img.width()) * static_cast<DWORD>(img.height()) * 4;
  QByteArray out(static_cast<qsizetype>(sizeof h + h.biSizeImage), '\0');
  std::memcpy(out.data(), &h, sizeof h);
  auto* dst = reinterpret_cast<uint8_t*>(out.data()) + sizeof h;
  // Starts with the last row, because the positive biHeight above announces bottom-up storage.
  for (int y = img.height() - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      *dst++ = static_cast<uint8_t>(qBlue(row[x]));
      *dst++ = static_cast<uint8_t>(qGreen(row[x]));
      *dst++ = static_cast<uint8_t>(qRed(row[x]));
      *dst++ = static_cast<uint8_t>(qAlpha(row[x]));
    }
  }
  return out;
}

// GHND gives zeroed memory, so the extra bytes after the copy serve as a terminator without being
// written. Two UTF-16 units with a two-byte terminator make a block of 6 bytes. The caller owns
// the result.
HGLOBAL BlockOf(const void* bytes, size_t size, size_t zeros) {
  HGLOBAL block = GlobalAlloc(GHND, size + zeros);
  if (!block) return nullptr;
  if (void* p = GlobalLock(block)) {
    if (size) std::memcpy(p, bytes, size);
    GlobalUnlock(block);
  }
  return block;
}
}  // namespace

BOOL OpenClipboard(HWND owner) {
  EnsureApplication();
  // A second open fails until CloseClipboard, even for the same owner.
  if (g_clipOpen) return FALSE;
  g_clipOpen = true;
  g_clipOwner = owner;
  return TRUE;
}
// Also ends the life of the blocks handed out since the clipboard was opened. Returns FALSE if it
// was not open.
BOOL CloseClipboard() {
  const bool was = g_clipOpen;
  g_clipOpen = false;
  FreeClipBlocks();
  return was ? TRUE : FALSE;
}
BOOL EmptyClipboard() {
  if (!g_clipOpen) return FALSE;
  FreeClipBlocks();
  QGuiApplication::clipboard()->clear();
  return TRUE;
}
// Clipboard formats and window messages share one name table, which is why RegisteredMime can turn
// a format number back into its name.
UINT RegisterClipboardFormat(LPCTSTR name) { return RegisterWindowMessage(name); }
BOOL IsClipboardFormatAvailable(UINT format) {
  EnsureApplication();
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m) return FALSE;
  if (format == CF_UNICODETEXT || format == CF_TEXT) return m->hasText();
  if (format == CF_BITMAP) return m->hasImage();
  // Plain HTML counts too, because GetClipboardHtml can build a CF_HTML record from it. CF_DIB
  // below is treated the same way, as ImageToDib can convert any image.
  if (format == HtmlFormat()) return m->hasFormat(kCfHtmlMime) || m->hasHtml();
  if (format == CF_DIB) return m->hasFormat(kCfDibMime) || m->hasImage();
  const QString mime = RegisteredMime(format);
  return !mime.isEmpty() && m->hasFormat(mime);
}

// Ownership moves only on success: the block is then freed here. On a nullptr return it is still
// the caller's to free.
HANDLE SetClipboardData(UINT format, HANDLE handle) {
  if (!g_clipOpen || !handle) return nullptr;
  const QString registered = format == HtmlFormat() ? QString() : RegisteredMime(format);
  if (format != CF_UNICODETEXT && format != HtmlFormat() && format != CF_DIB && registered.isEmpty())
    return nullptr;
  HGLOBAL block = static_cast<HGLOBAL>(handle);
  const size_t size = GlobalSize(block);
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return nullptr;
  QImage dib;
  // The DIB is checked before the clipboard is touched, so malformed data leaves the present
  // contents alone.
  if (format == CF_DIB && !DibToImage(reinterpret_cast<const uint8_t*>(bytes), size, &dib)) {
    GlobalUnlock(block);
    return nullptr;
  }
  // setMimeData replaces the whole contents, so the formats already there are copied into the new
  // object first. Without that, a program that sets text and then HTML would lose the text.
  auto* m = new QMimeData;
  // What this opening has put so far stays beside the new format.
  if (const QMimeData* old = QGuiApplication::clipboard()->mimeData())
    for (const QString& f : old->formats()) m->setData(f, old->data(f));
  if (format == CF_UNICODETEXT) {
    const auto* units = reinterpret_cast<const char16_t*>(bytes);
    // Text ends at the first zero unit or at the end of the block, whichever comes first, so a
    // missing terminator does not lead to reading past the block. An odd last byte is left out: 7
    // bytes hold 3 units.
    const size_t max = size / sizeof(char16_t);
    size_t n = 0;
    while (n < max && units[n]) ++n;
    m->setText(QString::fromUtf16(units, static_cast<qsizetype>(n)));
  } else if (format == CF_DIB) {
    // The original bytes go back unchanged to a reader of CF_DIB, while the decoded image serves
    // programs that ask Qt for a picture.
    m->setData(kCfDibMime, QByteArray(bytes, static_cast<qsizetype>(size)));
    m->setImageData(dib);
  } else if (!registered.isEmpty()) {
    m->setData(registered, QByteArray(bytes, static_cast<qsizetype>(size)));
  } else {
    size_t n = 0;
    while (n < size && bytes[n]) ++n;
    const QByteArray record(bytes, static_cast<qsizetype>(n));
    m->setData(kCfHtmlMime, record);
    // Both fields count bytes from the start of the record, header included, so the fragment is
    // cut from the raw bytes before UTF-8 decoding.
    const long long from = CfHtmlField(record, "StartFragment"), to = CfHtmlField(record, "EndFragment");
    // A missing field is -1 and fails this test, as do offsets that are reversed or lie past the
    // end. The whole record is then offered as HTML.
    if (from >= 0 && to >= from && to <= record.size())
      m->setHtml(QString::fromUtf8(record.mid(static_cast<qsizetype>(from), static_cast<qsizetype>(to - from))));
    else
      m->setHtml(QString::fromUtf8(record));
  }
  GlobalUnlock(block);
  QGuiApplication::clipboard()->setMimeData(m);
  GlobalFree(block);  // the clipboard keeps its own copy
  return handle;
}

// The returned block belongs to g_clipBlocks and the caller must not free it. It lasts until the
// clipboard is closed or emptied, or until the same format is requested again.
HANDLE GetClipboardData(UINT format) {
  if (!g_clipOpen) return nullptr;
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m) return nullptr;
  HGLOBAL block = nullptr;
  if (format == CF_UNICODETEXT) {
    if (!m->hasText()) return nullptr;
    const QString text = m->text();
    // size() counts UTF-16 units without the terminator, hence the factor of two and the extra
    // zero unit.
    block = BlockOf(text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t), sizeof(char16_t));
  } else if (format == HtmlFormat()) {
    const std::string record = platform::ui::GetClipboardHtml();
    if (record.empty()) return nullptr;
    block = BlockOf(record.data(), record.size(), 1);
  } else if (format == CF_DIB) {
    QByteArray dib = m->data(kCfDibMime);
    // The exact bytes are preferred when SetClipboardData stored them; conversion is for images
    // that arrived without them.
    if (dib.isEmpty() && m->hasImage()) dib = ImageToDib(qvariant_cast<QImage>(m->imageData()));
    if (dib.isEmpty()) return nullptr;
    block = BlockOf(dib.constData(), static_cast<size_t>(dib.size()), 0);
  } else {
    const QString mime = RegisteredMime(format);
    if (mime.isEmpty() || !m->hasFormat(mime)) return nullptr;
    const QByteArray data = m->data(mime);
    block = BlockOf(data.constData(), static_cast<size_t>(data.size()), 0);
  }
  if (!block) return nullptr;
  // One block is kept per format, so repeated reads during one opening do not pile up memory; the
  // earlier handle for this format becomes invalid.
  if (auto it = g_clipBlocks.find(format); it != g_clipBlocks.end()) {
    GlobalFree(it->second);
    it->second = block;
  } else {
    g_clipBlocks.emplace(format, block);
  }
  return block;
}

// Works without OpenClipboard and replaces everything on the clipboard, other formats included.
bool platform::ui::SetClipboardText(const std::u16string& text) {
  EnsureApplication();
  QGuiApplication::clipboard()->setText(ToQ(text));
  return true;
}
std::u16string platform::ui::GetClipboardText() {
  EnsureApplication();
  return FromQ(QGuiApplication::clipboard()->text());
}

std::string platform::ui::MakeCfHtml(const std::string& fragment) {
  // The header is 97 bytes with its eight-digit fields.
  static const char kHeader[] =
      "Version:0.9\r\nStartHTML:%08u\r\nEndHTML:%08u\r\nStartFragment:%08u\r\nEndFragment:%08u\r\n";
  static const char kBefore[] = "<html><body>\r\n<!--StartFragment-->";
  static const char kAfter[] = "<!--EndFragment-->\r\n</body>\r\n</html>";
  // The fixed-width fields make the header length known before the offsets are filled in, so a
  // change to the header text must change this number too. Eight digits hold offsets up to
  // 99999999.
  const unsigned startHtml = 97;
  const unsigned startFragment = startHtml + static_cast<unsigned>(sizeof kBefore - 1);
  // The line breaks around the fragment count as part of it. For the 8 bytes of "<b>x</b>" the
  // fragment runs from 97 + 34 = 131 to 131 + 2 + 8 + 2 = 143, and the record ends at 143 + 36 =
  // 179.
  const unsigned endFragment = startFragment + 2 + static_cast<unsigned>(fragment.size()) + 2;
  const unsigned endHtml = endFragment + static_cast<unsigned>(sizeof kAfter - 1);
  char head[128];
  std::snprintf(head, sizeof head, kHeader, startHtml, endHtml, startFragment, endFragment);
  std::string out(head);
  out += kBefore;
  out += "\r\n";
  out += fragment;
  out += "\r\n";
  out += kAfter;
  return out;
}

bool platform::ui::SetClipboardHtml(const std::string& fragment, const std::u16string& plainText) {
  EnsureApplication();
  auto* m = new QMimeData;
  const std::string record = MakeCfHtml(fragment);
  // The full record is for GetClipboardHtml, the bare fragment for programs that read ordinary
  // HTML. They differ on purpose: only the first has the header with offsets.
  m->setData(kCfHtmlMime, QByteArray(record.data(), static_cast<qsizetype>(record.size())));
  m->setHtml(QString::fromUtf8(fragment.data(), static_cast<qsizetype>(fragment.size())));
  if (!plainText.empty()) m->setText(ToQ(plainText));
  QGuiApplication::clipboard()->setMimeData(m);
  return true;
}

std::string platform::ui::GetClipboardHtml() {
  EnsureApplication();
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m) return {};
  // A stored record is returned as it was set, so its offsets still match its bytes.
  if (m->hasFormat(kCfHtmlMime)) return m->data(kCfHtmlMime).toStdString();
  if (m->hasHtml()) return MakeCfHtml(m->html().toStdString());  // put there by another program
  return {};
}

// ---- monitors and metrics -------------------------------------------------------------
namespace {
// The handle is the position in the screen list plus one, so that the first screen does not get a
// null handle. ScreenOf reverses this against the current list, so a handle should not be kept
// across a change of screens.
HMONITOR MonitorHandle(QScreen* s) {
  const auto screens = QGuiApplication::screens();
  const qsizetype i = screens.indexOf(s);
  return i < 0 ? nullptr : reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(i + 1));
}
QScreen* ScreenOf(HMONITOR m) {
  const auto screens = QGuiApplication::screens();
  const uintptr_t i = reinterpret_cast<uintptr_t>(m);
  return (i >= 1 && i <= static_cast<uintptr_t>(screens.size())) ? screens[static_cast<qsizetype>(i - 1)] : nullptr;
}
// QRect's right and bottom name the last pixel inside, RECT's the first one outside. A screen 1920
// wide at 0 has right() 1919 and becomes 1920 here.
RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
QScreen* Nearest(const QRect& r) {
  QScreen* best = QGuiApplication::primaryScreen();
  long long bestArea = -1;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect in = s->geometry().intersected(r);
    const long long area = in.isEmpty() ? 0 : static_cast<long long>(in.width()) * in.height();
    // Only a larger overlap replaces the best one, so on equal areas the screen listed first wins.
    if (area > bestArea) bestArea = area, best = s;
  }
  return best;
}
// A rectangle touching at least one screen goes to the one it overlaps most, whatever the flags;
// they matter only when it lies off every screen.
HMONITOR FromRect(const QRect& r, DWORD flags) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->geometry().intersects(r)) return MonitorHandle(Nearest(r));
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(QGuiApplication::primaryScreen());
  // The screen whose edge is nearest: the gap between the two rectangles.
  QScreen* best = QGuiApplication::primaryScreen();
  long long bestDist = -1;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect g = s->geometry();
    // The gap is 0 where the two overlap along this axis. For a screen from 0 to 1920 and a
    // rectangle starting at 2000 it is 80. The wide type keeps the sums and the squares below from
    // overflowing int.
    const long long dx = std::max({0LL, static_cast<long long>(g.x()) - (static_cast<long long>(r.x()) + r.width()),
                                   static_cast<long long>(r.x()) - (static_cast<long long>(g.x()) + g.width())});
    const long long dy = std::max({0LL, static_cast<long long>(g.y()) - (static_cast<long long>(r.y()) + r.height()),
                                   static_cast<long long>(r.y()) - (static_cast<long long>(g.y()) + g.height())});
    // The squared distance orders the screens just as the real one would, so no root is needed.
    const long long dist = dx * dx + dy * dy;
    if (bestDist < 0 || dist < bestDist) bestDist = dist, best = s;
  }
  return MonitorHandle(best);
}
}  // namespace

HMONITOR MonitorFromPoint(POINT p, DWORD flags) {
  EnsureApplication();
  return FromRect(QRect(p.x, p.y, 1, 1), flags);
}
HMONITOR MonitorFromRect(LPCRECT r, DWORD flags) {
  EnsureApplication();
  if (!r) return nullptr;
  // Back from RECT's outer edge to QRect's last pixel: 0 to 100 becomes 0 to 99, which is a width
  // of 100.
  return FromRect(QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)), flags);
}
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  // Without a window rectangle, the desktop's origin stands in for the window, unless the caller
  // asked for null.
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(POINT{0, 0}, flags);
  return MonitorFromRect(&r, flags);
}
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  QScreen* s = ScreenOf(monitor);
  if (!s || !info) return FALSE;
  info->rcMonitor = ToRect(s->geometry());
  info->rcWork = ToRect(s->availableGeometry());
  info->dwFlags = s == QGuiApplication::primaryScreen() ? MONITORINFOF_PRIMARY : 0;
  // cbSize tells which struct the caller really passed; the device name may be written only when
  // there is room for the larger one.
  if (info->cbSize >= sizeof(MONITORINFOEXW)) {
    auto* ex = static_cast<MONITORINFOEXW*>(info);
    const std::u16string name = u"\\\\.\\DISPLAY" + QString::number(reinterpret_cast<uintptr_t>(monitor)).toStdU16String();
    std::fill(std::begin(ex->szDevice), std::end(ex->szDevice), u'\0');
    // At most CCHDEVICENAME - 1 units are copied into the zeroed array, so the name always ends in
    // a zero.
    std::copy_n(name.begin(), std::min<size_t>(name.size(), CCHDEVICENAME - 1), ex->szDevice);
  }
  return TRUE;
}
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) { return GetMonitorInfo(monitor, info); }
BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM lParam) {
  EnsureApplication();
  if (!proc) return FALSE;
  for (QScreen* s : QGuiApplication::screens()) {
    RECT r = ToRect(s->geometry());
    // RECT edges are exclusive, so a screen that merely touches the clip rectangle is skipped.
    if (clip && (r.right <= clip->left || r.left >= clip->right || r.bottom <= clip->top || r.top >= clip->bottom))
      continue;
    // The callback gets no device context, and its rectangle is a local that is gone after the
    // call. Returning FALSE ends the enumeration early.
    if (!proc(MonitorHandle(s), nullptr, &r, lParam)) break;
  }
  return TRUE;
}

// The result owns a bitmap besides the device context, so it must be released with
// DeleteMonitorDC; DeleteDC alone would leave the bitmap behind.
HDC CreateMonitorDC(HMONITOR monitor) {
  EnsureApplication();
  QScreen* s = ScreenOf(monitor);
  if (!s) return nullptr;
  const QRect g = s->geometry();
  // The whole desktop window, cut to this screen (grabWindow takes
  // coordinates relative to the screen).
  const QPixmap shot = s->grabWindow(0, 0, 0, g.width(), g.height());
  if (shot.isNull()) return nullptr;
  QImage image = shot.toImage().convertToFormat(QImage::Format_ARGB32);
  // Drops the scale factor of a high-density screen, so the image is handled by its actual pixels
  // from here on.
  image.setDevicePixelRatio(1.0);
  HBITMAP bitmap = platform::ui::BitmapFromImage(image);
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) {
    // Not yet selected into any context, so nothing else would free it.
    DeleteObject(bitmap);
    return nullptr;
  }
  SelectObject(dc, bitmap);
  return dc;
}

// Gives windows time to be painted before the screen is read. Each round handles pending events,
// syncs with the window system and then sleeps 10 ms, so 5 rounds take at least 50 ms. Without a
// QApplication it returns at once.
void platform::ui::SettleScreen(int rounds) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  for (int i = 0; i < rounds; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool platform::ui::GrabScreenRect(const RECT& rect, std::vector<uint8_t>* bgr, int* stride) {
  if (!bgr || !stride) return false;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  EnsureApplication();
  const QRect want(rect.left, rect.top, width, height);
  QImage image(width, height, QImage::Format_BGR888);
  // Parts of the rectangle that lie on no screen stay black.
  image.fill(Qt::black);
  bool any = false;
  {
    // The painter lives in a block of its own, so that drawing has ended before the pixels are
    // read below.
    QPainter painter(&image);
    for (QScreen* s : QGuiApplication::screens()) {
      const QRect g = s->geometry();
      // Still in desktop coordinates; the screen's origin is subtracted for the grab and the
      // wanted origin for the drawing. On a screen starting at 1920, a part at 2000 is grabbed
      // from 80.
      const QRect part = g.intersected(want);
      if (part.isEmpty()) continue;
      // grabWindow(0, ...) takes coordinates relative to the screen.
      QPixmap shot = s->grabWindow(0, part.x() - g.x(), part.y() - g.y(), part.width(), part.height());
      if (shot.isNull()) continue;
      QImage piece = shot.toImage();
      if (piece.size() != part.size()) piece = piece.scaled(part.size());  // device pixel ratio above 1
      piece.setDevicePixelRatio(1.0);
      painter.drawImage(part.topLeft() - want.topLeft(), piece);
      any = true;
    }
  }
  // Fails only when no screen delivered anything; a partly captured rectangle counts as success.
  if (!any) return false;
  *stride = static_cast<int>(image.bytesPerLine());
  // QImage pads each row to a multiple of four bytes, so a width of 5 gives 16 bytes per row, not
  // 15. Readers must step by *stride; the top row comes first.
  const uchar* bits = image.constBits();
  bgr->assign(bits, bits + static_cast<size_t>(image.sizeInBytes()));
  return true;
}

BOOL DeleteMonitorDC(HDC dc) {
  if (!dc) return FALSE;
  // The order matters: the bitmap must be asked for while the context exists, and deleted only
  // after the context that has it selected is gone.
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  const BOOL ok = DeleteDC(dc);
  if (bitmap) DeleteObject(bitmap);
  return ok;
}

int GetSystemMetrics(int index) {
  EnsureApplication();
  QScreen* p = QGuiApplication::primaryScreen();
  // The fixed size is used only when there is no screen at all, so that callers computing a layout
  // do not get zeros.
  const QRect g = p ? p->geometry() : QRect(0, 0, 1024, 768);
  const QRect virt = p ? p->virtualGeometry() : g;
  const QRect avail = p ? p->availableGeometry() : g;
  QStyle* style = QApplication::style();
  switch (index) {
    case SM_CXSCREEN: return g.width();
    case SM_CYSCREEN: return g.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    case SM_CYCAPTION: return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXSIZEFRAME:
    // At least 1, because a style may report no frame width.
    case SM_CYSIZEFRAME: return style ? std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth)) : 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return style ? std::max(1, style->pixelMetric(QStyle::PM_DefaultFrameWidth)) : 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXFULLSCREEN: return avail.width();
    case SM_CYFULLSCREEN: return avail.height();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_XVIRTUALSCREEN: return virt.x();
    case SM_YVIRTUALSCREEN: return virt.y();
    case SM_CXVIRTUALSCREEN: return virt.width();
    case SM_CYVIRTUALSCREEN: return virt.height();
    case SM_CMONITORS: return static_cast<int>(QGuiApplication::screens().size());
    case SM_SAMEDISPLAYFORMAT: {
      const auto screens = QGuiApplication::screens();
      // Every screen is compared with the first. front() is evaluated only inside the loop, so an
      // empty list is harmless and gives 1.
      for (QScreen* s : screens)
        if (s->depth() != screens.front()->depth()) return 0;
      return 1;
    }
    default: return 0;
  }
}

// Answers three queries, each of which needs a result pointer; everything else returns FALSE and
// leaves the caller's buffer alone.
BOOL SystemParametersInfo(UINT action, UINT, PVOID pvParam, UINT) {
  EnsureApplication();
  if (action == SPI_GETWORKAREA && pvParam) {
    QScreen* p = QGuiApplication::primaryScreen();
    if (!p) return FALSE;
    *static_cast<RECT*>(pvParam) = ToRect(p->availableGeometry());
    return TRUE;
  }
  // A negative setting is raised to 0 before the cast, as it would turn into a huge unsigned
  // number otherwise.
  if (action == SPI_GETWHEELSCROLLLINES && pvParam) {
    // Lines a wheel notch scrolls, from the desktop's setting (3 by default).
    *static_cast<UINT*>(pvParam) = static_cast<UINT>(std::max(0, QGuiApplication::styleHints()->wheelScrollLines()));
    return TRUE;
  }
  if (action == SPI_GETICONTITLELOGFONT && pvParam) {
    // The desktop's icon captions use the default GUI font here.
    return ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), pvParam) == sizeof(LOGFONT) ? TRUE : FALSE;
  }
  return FALSE;
}

// ---- cursors -------------------------------------------------------------------------
// A predefined cursor's handle is its Qt shape + 1; no allocation, never released.
namespace {
HCURSOR g_cursor = nullptr;
int g_showCount = 0;
// The offset of one keeps Qt::ArrowCursor, which is 0, apart from the null handle that means no
// cursor.
HCURSOR ShapeHandle(Qt::CursorShape s) { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(s) + 1); }
}  // namespace

namespace platform::ui::detail {
QWidget* CursorTarget();
// The handle's value decides: 0 hides the cursor, up to LastCursor + 1 is a Qt shape, and anything
// above is looked up as an icon with a hot spot. If that has no image, the widget keeps its
// present cursor.
void ApplyCursorTo(QWidget* widget, HCURSOR cursor) {
  if (!widget) return;
  const uintptr_t v = reinterpret_cast<uintptr_t>(cursor);
  if (v == 0)
    widget->setCursor(Qt::BlankCursor);
  else if (v <= Qt::LastCursor + 1)
    widget->setCursor(static_cast<Qt::CursorShape>(v - 1));
  else {
    // A cursor made from pixels (a module's cursor resource, CreateIconIndirect).
    QPoint hot;
    const QImage img = IconImageOf(reinterpret_cast<HICON>(cursor), &hot);
    if (!img.isNull()) widget->setCursor(QCursor(QPixmap::fromImage(img), hot.x(), hot.y()));
  }
}
}  // namespace platform::ui::detail

namespace platform::ui::detail {
HCURSOR PredefinedCursor(LPCTSTR name) {
  // The name is an integer resource id in pointer form, so it is compared as a number and not read
  // as a string. A pointer to real text matches no case and gives nullptr.
  switch (reinterpret_cast<uintptr_t>(name)) {
    case 32512: return ShapeHandle(Qt::ArrowCursor);
    case 32513: return ShapeHandle(Qt::IBeamCursor);
    case 32514: return ShapeHandle(Qt::WaitCursor);
    case 32515: return ShapeHandle(Qt::CrossCursor);
    case 32516: return ShapeHandle(Qt::UpArrowCursor);
    case 32642: return ShapeHandle(Qt::SizeFDiagCursor);
    case 32643: return ShapeHandle(Qt::SizeBDiagCursor);
    case 32644: return ShapeHandle(Qt::SizeHorCursor);
    case 32645: return ShapeHandle(Qt::SizeVerCursor);
    case 32646: return ShapeHandle(Qt::SizeAllCursor);
    case 32648: return ShapeHandle(Qt::ForbiddenCursor);
    case 32649: return ShapeHandle(Qt::PointingHandCursor);
    case 32650: return ShapeHandle(Qt::BusyCursor);
    case 32651: return ShapeHandle(Qt::WhatsThisCursor);
    default: return nullptr;
  }
}
}  // namespace platform::ui::detail

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = g_cursor;
  // Remembered even when there is no widget to apply it to, so GetCursor reports what was last
  // set.
  g_cursor = cursor;
  ApplyCursorTo(CursorTarget(), cursor);
  return old;
}
HCURSOR GetCursor() { return g_cursor; }
namespace {
bool g_clipSet = false;
QRect g_clip;  // screen pixels, right and bottom inclusive
}  // namespace

// The result says whether a clip is in force, not whether the point moved. std::clamp needs
// ordered bounds, which ClipCursor guarantees by never storing an inverted rectangle.
bool platform::ui::detail::ClampToCursorClip(QPoint* global) {
  if (!g_clipSet || !global) return false;
  global->setX(std::clamp(global->x(), g_clip.left(), g_clip.right()));
  global->setY(std::clamp(global->y(), g_clip.top(), g_clip.bottom()));
  return true;
}

BOOL ClipCursor(const RECT* rect) {
  if (!rect) {
    g_clipSet = false;
    return TRUE;
  }
  // An empty or inverted rectangle keeps its left-top pixel, as the desktop does.
  const int right = std::max(rect->left, rect->right - 1), bottom = std::max(rect->top, rect->bottom - 1);
  // Stored with inclusive edges: 10 to 50 is kept as 10 to 49, and the empty 10 to 10 as the
  // single column 10.
  g_clip = QRect(QPoint(rect->left, rect->top), QPoint(right, bottom));
  g_clipSet = true;
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  // Turned back to exclusive edges. With no clip set, the answer is the whole virtual desktop.
  if (g_clipSet) {
    *rect = RECT{g_clip.left(), g_clip.top(), g_clip.right() + 1, g_clip.bottom() + 1};
  } else {
    EnsureApplication();
    QScreen* p = QGuiApplication::primaryScreen();
    const QRect v = p ? p->virtualGeometry() : QRect();
    *rect = RECT{v.left(), v.top(), v.right() + 1, v.bottom() + 1};
  }
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  QPoint p = QCursor::pos();
  // The clip is applied to the reading, so callers get a point inside the rectangle even if the
  // pointer is elsewhere.
  ClampToCursorClip(&p);
  *point = POINT{p.x(), p.y()};
  return TRUE;
}
BOOL SetCursorPos(int x, int y) {
  QCursor::setPos(x, y);
  return TRUE;
}
int ShowCursor(BOOL show) { return show ? ++g_showCount : --g_showCount; }

// ---- ShellExecute ------------------------------------------------------------------
namespace {
// When set, it receives the finished request in place of the desktop, and its result decides the
// return code. An empty hook restores normal opening.
platform::ui::ShellExecuteHook g_shellHook;

HINSTANCE Code(uintptr_t c) { return reinterpret_cast<HINSTANCE>(c); }

// "scheme:..." with a scheme of two or more letters (so "C:\x" stays a path).
bool LooksLikeUrl(const std::u16string& s) {
  const size_t colon = s.find(u':');
  // A colon at position 1 is a drive letter, one at 0 leaves no scheme. "mailto:x" passes, while
  // "my notes:x" fails on the space.
  if (colon == std::u16string::npos || colon < 2) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char16_t c = s[i];
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                    (i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
    if (!ok) return false;
  }
  return true;
}

bool SameNoCase(const std::u16string& a, const char16_t* b) {
  return QString::compare(ToQ(a), ToQ(b), Qt::CaseInsensitive) == 0;
}
}  // namespace

void platform::ui::SetShellExecuteTestHook(ShellExecuteHook hook) { g_shellHook = std::move(hook); }

HINSTANCE ShellExecute(HWND hwnd, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                       INT showCmd) {
  EnsureApplication();
  // Null arguments become empty strings, so the code below and the hook need no null checks.
  ShellExecuteRequest req{hwnd,      operation ? operation : u"", file ? file : u"", parameters ? parameters : u"",
                          directory ? directory : u"", showCmd, {}};
  if (req.file.empty()) return Code(SE_ERR_FNF);
  const bool open = req.operation.empty() || SameNoCase(req.operation, u"open");
  const bool explore = SameNoCase(req.operation, u"explore");
  if (!open && !explore) return Code(SE_ERR_NOASSOC);
  QUrl url;
  if (LooksLikeUrl(req.file)) {
    url = QUrl(ToQ(req.file), QUrl::TolerantMode);
    if (!url.isValid()) return Code(SE_ERR_FNF);
  } else {
    std::u16string path = req.file;
    // Reading the first character is fine because an empty file name was refused above. A drive
    // letter with a colon counts as absolute even without a separator after it.
    const bool absolute = path[0] == u'\\' || path[0] == u'/' || (path.size() > 1 && path[1] == u':');
    if (!absolute && !req.directory.empty()) {
      // Directory "C:\docs" and file "a.txt" give "C:\docs\a.txt"; a separator already at the end
      // is not doubled.
      path = req.directory + (req.directory.back() == u'\\' ? u"" : u"\\") + path;
    }
    // The Windows-style path is translated to the host's form first, since QFileInfo and the
    // resulting file URL need a path that exists here.
    const std::string native = platform::ResolveExisting(platform::NativePath(path));
    const QFileInfo info(QString::fromStdString(native));
    if (!info.exists()) return Code(SE_ERR_FNF);
    // "explore" is meant for folders, so a plain file is refused although it exists.
    if (explore && !info.isDir()) return Code(SE_ERR_NOASSOC);
    url = QUrl::fromLocalFile(info.absoluteFilePath());
  }
  req.url = url.toString(QUrl::FullyEncoded).toStdString();
  const bool ok = g_shellHook ? g_shellHook(req) : QDesktopServices::openUrl(url);
  // The result is a number in handle form: callers take anything above 32 as success, and the
  // error codes lie below that.
  return ok ? Code(42) : Code(SE_ERR_NOASSOC);
}

// ---- the shell's folder browser ---------------------------------------------------------------
#include <cstdlib>
#include <cstring>

#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"

// The item list: a tag and the path with its terminator.
struct ITEMIDLIST {
  uint32_t tag;
  uint32_t length;  // units, without the terminator
  // Only the first unit is declared; the allocation is made longer so that the path and its
  // terminator continue past the struct's end.
  char16_t path[1];
};

namespace {
constexpr uint32_t kItemListTag = 0x4C444950;  // "PIDL"

// The window the browser callback talks to before the picker opens.
thread_local std::u16string* g_browserSelection = nullptr;
LRESULT BrowserProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BFFM_SETSELECTION && g_browserSelection) {
    // wParam TRUE: lParam is a path; else an item list.
    if (wParam && lParam) {
      *g_browserSelection = reinterpret_cast<const char16_t*>(lParam);
    } else if (lParam) {
      // The tag is checked before the length is used, so a list that was not made by
      // SHBrowseForFolder is ignored instead of being read with a wrong length.
      const auto* list = reinterpret_cast<const ITEMIDLIST*>(lParam);
      if (list->tag == kItemListTag) *g_browserSelection = std::u16string(list->path, list->length);
    }
    return TRUE;
  }
  return DefWindowProc(h, msg, wParam, lParam);
}
LPCTSTR BrowserClass() {
  static const char16_t kName[] = u"KorvathFolderBrowser";
  // Registration runs once, on first use, and its outcome is kept. After a failure this returns
  // nullptr and the callback is run without a window.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = BrowserProc;
    wc.lpszClassName = kName;
    return RegisterClass(&wc) != 0;
  }();
  return registered ? kName : nullptr;
}
}  // namespace

// Zero bytes are rounded up to one, because malloc(0) may return null, which callers would take
// for lack of memory.
LPVOID CoTaskMemAlloc(size_t size) { return std::malloc(size ? size : 1); }
void CoTaskMemFree(LPVOID block) { std::free(block); }

// The callback runs to completion first and may leave a starting folder, then the picker opens.
// nullptr means no folder was picked or memory ran out; otherwise the caller frees the list with
// CoTaskMemFree.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO info) {
  if (!info) return nullptr;
  std::u16string initial;
  if (info->lpfn) {
    // The callback may choose the starting folder on BFFM_INITIALIZED.
    HWND browser = nullptr;
    if (LPCTSTR cls = BrowserClass()) browser = CreateWindowEx(0, cls, u"", WS_POPUP, 0, 0, 0, 0, info->hwndOwner, nullptr, nullptr, nullptr);
    // The previous pointer is put back afterwards, so a callback that itself opens a folder
    // browser does not disturb the outer one, and no pointer to this function's local string is
    // left behind.
    std::u16string* saved = g_browserSelection;
    g_browserSelection = &initial;
    info->lpfn(browser, BFFM_INITIALIZED, 0, info->lParam);
    g_browserSelection = saved;
    if (browser) DestroyWindow(browser);
  }
  std::u16string folder;
  if (!platform::ui::BrowseForFolder(info->hwndOwner, info->lpszTitle ? info->lpszTitle : u"", initial, folder))
    return nullptr;
  // The system's path form, as the file dialogs give it.
  std::replace(folder.begin(), folder.end(), u'/', u'\\');
  // The path's offset is 8, so "C:\a" with 4 units takes 8 + 5 * 2 = 18 bytes, terminator
  // included.
  const size_t bytes = offsetof(ITEMIDLIST, path) + (folder.size() + 1) * sizeof(char16_t);
  auto* list = static_cast<ITEMIDLIST*>(CoTaskMemAlloc(bytes));
  if (!list) return nullptr;
  list->tag = kItemListTag;
  list->length = static_cast<uint32_t>(folder.size());
  std::memcpy(list->path, folder.c_str(), (folder.size() + 1) * sizeof(char16_t));
  if (info->pszDisplayName) {
    // The folder's own name, cut to the buffer.
    size_t cut = folder.find_last_of(u"/\\");
    // "C:\Users\Docs" shows as "Docs". A path ending in a separator, such as "C:\", has nothing
    // after it and is used whole.
    std::u16string name = cut == std::u16string::npos || cut + 1 == folder.size() ? folder : folder.substr(cut + 1);
    // The caller's buffer is taken to hold MAX_PATH units, so one is kept for the terminator.
    if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
    std::copy(name.begin(), name.end(), info->pszDisplayName);
    info->pszDisplayName[name.size()] = u'\0';
  }
  return list;
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPTSTR path) {
  if (!path) return FALSE;
  // Cleared before the list is checked, so a failed call leaves an empty string and not old
  // contents.
  path[0] = u'\0';
  // A length below MAX_PATH leaves room for the terminator copied along with the path; longer
  // paths are refused, not cut.
  if (!list || list->tag != kItemListTag || list->length >= MAX_PATH) return FALSE;
  std::memcpy(path, list->path, (list->length + 1) * sizeof(char16_t));
  return TRUE;
}
