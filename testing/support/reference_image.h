#pragma once
// Pixel-for-pixel comparison of a grab with a reference PNG, for the screenshot
// tests of the framework controls and the report. Header only.
//
// With KORVATH_UPDATE_REFERENCE=1 in the environment the grab is written as
// the new reference and the test is skipped. On a mismatch the grab is
// written to `actualPath` so that it can be looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <string>

namespace korvath::testing {

inline void ExpectMatchesReference(const QImage& shot, const std::string& referencePath,
                                   const std::string& actualPath) {
  const char* update = std::getenv("KORVATH_UPDATE_REFERENCE");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(shot.save(QString::fromStdString(referencePath), "PNG"));
    GTEST_SKIP() << "reference written to " << referencePath;
  }
  QImage reference(QString::fromStdString(referencePath));
  ASSERT_FALSE(reference.isNull()) << "no reference image at " << referencePath;
  reference = reference.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  if (reference.size() == shot.size()) {
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) differing += reference.pixel(x, y) != shot.pixel(x, y);
  }
  if (reference.size() != shot.size() || differing) {
    shot.save(QString::fromStdString(actualPath), "PNG");
    FAIL() << differing << " pixels differ from " << referencePath << " (size " << reference.width() << "x"
           << reference.height() << "); the grab is in " << actualPath;
  }
}

}  // namespace korvath::testing
