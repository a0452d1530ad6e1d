#pragma once
// Screen copies of the screen-area monitor and the name-card view.
#include <string>

namespace siltra {

// ---- areawnd (screen_grab.cpp)
// UI thread only. Copies the screen rectangle (x, y, width, height in
// screen coordinates of the virtual desktop) into a 24-bit BMP file (path in
// the system form or native). The area windows' insides are not part of
// their windows, so they do not show. 1 when written, 0 when there is no
// screen, the size is empty or the file could not be written.
int CaptureScreenToBmpFile(const std::u16string& path, int x, int y, int width, int height);

}  // namespace siltra
