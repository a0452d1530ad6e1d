#pragma once
// What the photo book tests share: pictures and clips made on the spot, the
// book's 23 arguments with test defaults, and a recorder of the callback.
#include <sys/time.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "photo_book.h"
#include "platform/fs/path.h"
#include "test_env.h"
#include "test_helpers.h"

namespace photobook_test {

// The program folder is the stage, where res/photo_book_play.png is shipped.
inline void UseStage() { platform::SetProgramFolderForTesting(KV_STAGE_DIR); }

// A picture of the size, saved as JPG for .jpg/.jpeg names and PNG otherwise,
// with its last-write time set.
inline void MakePicture(const std::string& path, int width, int height, time_t modified) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(40, 120, 200));
  const std::string ext = std::filesystem::path(path).extension().string();
  const bool jpg = ext == ".jpg" || ext == ".jpeg" || ext == ".JPG";
  ASSERT_TRUE(image.save(QString::fromStdString(path), jpg ? "JPG" : "PNG")) << path;
  const timeval times[2] = {{modified, 0}, {modified, 0}};
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// A 160x120 clip of ffmpeg's test source, `seconds` long, at the path.
inline bool MakeClip(const std::string& path, int seconds) {
  const std::string temp = korvath::testing::MakeTempDir("clip") + "/clip.mp4";
  int rc = -1;
  korvath::testing::Shell("ffmpeg -nostdin -loglevel error -f lavfi -i testsrc=duration=" + std::to_string(seconds) +
                              ":size=160x120:rate=10 -pix_fmt yuv420p '" + temp + "'",
                          &rc);
  if (rc != 0) return false;
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

inline int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

// The callback's calls: progress pairs, and "text:extra path" per code.
struct Recorder {
  std::vector<std::pair<int, int>> progress;
  std::vector<std::pair<int, std::u16string>> events;
  std::vector<std::u16string> Codes(int code) const {
    std::vector<std::u16string> out;
    for (const auto& [c, text] : events)
      if (c == code) out.push_back(text);
    return out;
  }
  static int Callback(void* ctx, int position, int maximum, double, double, int, DWORD, int code, const TCHAR* text,
                      int kind, void* extra) {
    auto* self = static_cast<Recorder*>(ctx);
    if (code == 0 && kind == 11 && text && std::u16string(text) == u"Photo Book") {
      self->progress.emplace_back(position, maximum);
    } else {
      std::u16string line = text ? text : u"";
      if (extra) line += u":" + std::u16string(static_cast<const TCHAR*>(extra));
      self->events.emplace_back(code, line);
    }
    return 0;
  }
};

// The book's arguments; Run() calls GfxGeneratePhotoBook with them. The
// library folder is empty unless a test names one, so the PDF step finds no
// converter and the page and CSV are all there is.
struct BookArgs {
  explicit BookArgs(const std::string& dir)
      : folder(korvath::testing::W(dir)), libDir(korvath::testing::W(korvath::testing::MakeTempDir("nolib") + "/")) {}
  std::u16string folder, name = u"book.html", title = u"Book", libDir;
  int rowsPerPage = 0, columns = 0, thumbnailSecond = 0;
  std::u16string extensions = u".jpg.png", playIcon;
  int iconOffsetX = 0, iconOffsetY = 0, pageWidth = 0, pageHeight = 0, cellWidth = 0, cellHeight = 0;
  std::u16string header, footer, language = u"en", charset = u"utf-8", ffmpeg = u"ffmpeg";
  BYTE style = 0;
  void* ctx = nullptr;
  callbackdef_on_html_convert callback = nullptr;

  int Run() const {
    return GfxGeneratePhotoBook(folder.c_str(), name.c_str(), title.c_str(), libDir.c_str(), rowsPerPage, columns,
                                thumbnailSecond, extensions.c_str(), playIcon.c_str(), iconOffsetX, iconOffsetY,
                                pageWidth, pageHeight, cellWidth, cellHeight, header.c_str(), footer.c_str(),
                                language.c_str(), charset.c_str(), ffmpeg.c_str(), style, ctx, callback);
  }
};

}  // namespace photobook_test
