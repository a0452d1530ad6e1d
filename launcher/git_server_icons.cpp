// The Git server page's icons, drawn once and registered as icon resources of
// the program: 177 server stopped (a start arrow), 178 server running (a stop
// square), 158 the backup folder, 198 the page itself.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstring>
#include <mutex>
#include <vector>

#include "git_server_dlg.h"
#include "platform/sys/resources.h"

namespace {

// An .ico file of one 32x32 PNG entry.
QByteArray IconFile(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  QByteArray out(6 + 16, '\0');
  auto* h = reinterpret_cast<uchar*>(out.data());
  h[2] = 1;  // icon
  h[4] = 1;  // one entry
  uchar* e = h + 6;
  e[0] = e[1] = static_cast<uchar>(image.width());
  e[4] = 1;   // planes
  e[6] = 32;  // bits per pixel
  const auto size = static_cast<uint32_t>(png.size()), offset = static_cast<uint32_t>(out.size());
  for (int k = 0; k < 4; ++k) {
    e[8 + k] = static_cast<uchar>(size >> (8 * k));
    e[12 + k] = static_cast<uchar>(offset >> (8 * k));
  }
  return out + png;
}

QImage Draw(int id) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  switch (id) {
    case IDI_GIT_SERVER_STOPPED:
      p.setBrush(QColor(0x2E, 0x9E, 0x44));
      p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(28, 16), QPointF(8, 28)}));
      break;
    case IDI_GIT_SERVER_RUNNING:
      p.setBrush(QColor(0xD0, 0x30, 0x30));
      p.drawRoundedRect(QRectF(6, 6, 20, 20), 3, 3);
      break;
    case IDI_GIT_OPEN_FOLDER:
      p.setBrush(QColor(0xE8, 0xB0, 0x30));
      p.drawRect(QRectF(3, 8, 12, 4));
      p.drawRoundedRect(QRectF(3, 11, 26, 16), 2, 2);
      break;
    default:  // the page: the branch mark of a repository
      p.setBrush(QColor(0xF0, 0x50, 0x33));
      p.drawPolygon(QPolygonF({QPointF(16, 2), QPointF(30, 16), QPointF(16, 30), QPointF(2, 16)}));
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
      p.drawEllipse(QPointF(20, 20), 2.5, 2.5);
      break;
  }
  return image;
}

}  // namespace

void GitRegisterPageIcons() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The bytes stay for the process: the resource table keeps pointers to them.
    static std::vector<QByteArray> files;
    files.reserve(4);
    for (int id : {IDI_GIT_SERVER_STOPPED, IDI_GIT_SERVER_RUNNING, IDI_GIT_OPEN_FOLDER, IDI_GIT_PAGE}) {
      HMODULE found = nullptr;
      if (platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_GROUP_ICON, &found)) continue;  // the program has its own
      files.push_back(IconFile(Draw(id)));
      platform::RegisterResource(AfxGetInstanceHandle(), RT_GROUP_ICON, MAKEINTRESOURCE(id), files.back().constData(),
                                 static_cast<DWORD>(files.back().size()));
    }
  });
}
