#pragma once
// Test images of digits: black DejaVu Sans on white, drawn with Qt's painter
// (a QGuiApplication must exist) and saved as 24-bit BMP files; and a
// tessdata folder linking the packaged trained data.
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <filesystem>
#include <string>
#include <system_error>

namespace ocrengine_test {

inline constexpr char kPackagedTessdata[] = "/usr/share/tesseract-ocr/5/tessdata";

// The process's QGuiApplication (offscreen unless the platform was set).
// It is never destroyed: Qt's globals are gone by the time static objects
// are, and a QGuiApplication deleted then crashes the exit.
inline void EnsureGuiApp() {
  static int argc = 1;
  static char arg0[] = "ocrengine_test";
  static char* argv[] = {arg0, nullptr};
  static QGuiApplication* app = nullptr;
  if (!QGuiApplication::instance()) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = new QGuiApplication(argc, argv);
  }
  (void)app;
}

// `text` (UTF-8) centred in a width x height picture; whether it was saved.
inline bool WriteTextBmp(const std::filesystem::path& path, const std::string& text, int width = 120, int height = 30,
                         int pixelSize = 22) {
  EnsureGuiApp();
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(img.rect(), Qt::AlignCenter, QString::fromStdString(text));
  }
  return img.save(QString::fromStdString(path.string()), "BMP");
}

// "<folder>/<lang>.traineddata" links for each of `langs` that is packaged.
inline bool MakeTessdata(const std::filesystem::path& folder, std::initializer_list<const char*> langs) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  bool all = true;
  for (const char* lang : langs) {
    const std::filesystem::path src = std::filesystem::path(kPackagedTessdata) / (std::string(lang) + ".traineddata");
    std::filesystem::create_symlink(src, folder / src.filename(), ec);
    all = all && !ec && std::filesystem::exists(src);
  }
  return all;
}

}  // namespace ocrengine_test
