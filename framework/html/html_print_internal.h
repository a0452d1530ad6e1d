#pragma once
// Shared between the HTML print and conversion sources; not exported.
#include <string>

#include "platform/base/types.h"

class CWebBrowserCtrl;

namespace kv_html {

// The "in" address of an image conversion: a URL as it is, a local path in the
// file system's form; ANSI code page. Empty for an empty text.
std::string LibraryAddress(const TCHAR* pathOrUrl);
// The "page" of a PDF conversion: a URL with every '\' a '/', a local path as
// "file:///..." (absolute); ANSI code page. Empty for an empty text.
std::string PdfPageAddress(const TCHAR* pathOrUrl);

// Optimises a written image in place: put over white and written at 24 bits,
// a ".org" copy of the unoptimised file kept when asked (an existing copy
// stays). The merge image and the output-name switch are accepted for the
// conversions' call shape and change nothing.
void OptimiseImage(const TCHAR* imagePath, const TCHAR* mergeImage, bool keepOriginal, bool wideOutputName);

}  // namespace kv_html

namespace kv_html {

// The engine's page setup in the registry (see html_print.h).
constexpr int kPageSetupCount = 8;
constexpr int kPageSetupChars = 100;  // each value is read into this many characters
struct PageSetup {
  bool saved = false;  // false: the key could not be opened, nothing was read or written
  TCHAR values[kPageSetupCount][kPageSetupChars] = {};
};

// Reads the eight values (each empty or unreadable one as its default), then
// writes the job's: "yes", "yes", the margins (millimetres / 25.4, "%lf";
// "0.5" each when marginsMm is null: left, top, right, bottom), "" and "".
PageSetup StartPageSetupJob(const double* marginsMm);
// Writes the saved values back in the same order (nothing when none were saved).
void RestorePageSetup(const PageSetup& setup);
// The margins the engine prints with now (inches of the registry, as millimetres:
// left, top, right, bottom); false when the key can't be read.
bool PageSetupMarginsMm(double marginsMm[4]);
// Copies at most size - 1 characters of text (null: none) and terminates.
void CopyText(TCHAR* out, const TCHAR* text, size_t size);
// Gives the browser the margins of the page setup in the registry (paper and
// orientation stay the browser's): the engine prints with them.
void ApplyPageSetup(CWebBrowserCtrl& browser);
// The bound of every wait of the print functions, in milliseconds.
DWORD PrintWaitMs();
// Where the print functions make their temporary browser: the engine loads,
// runs scripts and prints only in a browser that is shown and has an area, so
// it is shown outside its parent's client area, where none of it is seen.
constexpr RECT kHiddenBrowserRect = {-30000, -30000, -29200, -29400};
// Index of the values in PageSetup::values.
enum PageSetupValue { kPrintBackground, kShrinkToFit, kMarginLeft, kMarginTop, kMarginRight, kMarginBottom,
                      kHeader, kFooter };

}  // namespace kv_html
