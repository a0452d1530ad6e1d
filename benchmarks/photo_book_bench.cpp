// A photo book of 500 camera-sized JPEG pictures, page and CSV only: the
// library folder holds no converter, so the PDF step ends at once. Sizes come
// from the image headers, so the time should not grow with the pictures' pixels.
#include <sys/time.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "photo_book.h"
#include "platform/base/codepage.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  std::string photos, nolib;
  explicit Folder(int pictures) {
    char tmpl[] = "/tmp/photo-book-bench-XXXXXX";
    const std::string root = mkdtemp(tmpl);
    photos = root + "/photos";
    nolib = root + "/nolib/";
    fs::create_directories(photos);
    fs::create_directories(nolib);
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    const QString first = QString::fromStdString(photos + "/first.jpg");
    image.save(first, "JPG", 85);
    for (int i = 0; i < pictures; ++i) {
      char name[64];
      // Names of a camera over 50 days; every fifth one without a date takes its file time.
      if (i % 5 == 4)
        std::snprintf(name, sizeof name, "holiday_%03d.jpg", i);
      else
        std::snprintf(name, sizeof name, "IMG_202103%02d_%02d%02d%02d.jpg", 1 + i % 28, i % 24, i % 60, (i * 7) % 60);
      fs::copy_file(photos + "/first.jpg", photos + "/" + name);
    }
    fs::remove(photos + "/first.jpg");
  }
  ~Folder() { fs::remove_all(fs::path(photos).parent_path()); }
};

void BM_PhotoBook500(benchmark::State& state) {
  const int pictures = static_cast<int>(state.range(0));
  Folder folder(pictures);
  const std::u16string dir = platform::Utf8ToWide(folder.photos);
  const std::u16string lib = platform::Utf8ToWide(folder.nolib);
  for (auto _ : state) {
    const int placed = GfxGeneratePhotoBook(dir.c_str(), u"book.html", u"Holiday", lib.c_str(), 3, 3, 3, u".jpg.png",
                                            nullptr, 0, 0, 0, 0, 0, 0, u"<h2>%s</h2>", u"<p>%d pictures</p>", u"en",
                                            u"utf-8", u"ffmpeg", 8 | 3, nullptr, nullptr);
    if (placed != pictures) state.SkipWithError("not every picture was placed");
  }
  state.SetItemsProcessed(state.iterations() * pictures);
}
BENCHMARK(BM_PhotoBook500)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
