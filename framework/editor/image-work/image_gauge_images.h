#pragma once
// The images of a gauge or analogue clock control: collected from its folder and cut through
// the optimiser, shared by the exported gauge split and the editor's clock split (not exported).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/tchar.h"

struct tagFSIZE;
struct ui_res_info_s;

namespace kv_gauge {

// The file names found (owned: freed with the record) and the background's name.
struct GaugeImages {
  std::vector<TCHAR*> names, subfolders;
  std::u16string bg = u"bg.png";  // the pattern's own background when hand folders exist, else the clock's
  int found = 0;                  // images found

  GaugeImages() = default;
  GaugeImages(const GaugeImages&) = delete;
  GaugeImages& operator=(const GaugeImages&) = delete;
  ~GaugeImages();
};

// The images in `folder` (with its trailing separator): with a "hour" folder every file of
// `bgPattern` ("*.png" when null or empty) in the folder and in "hour", "minute" and "second";
// else the clock's own names ("clock_bg.png" or "bg.png", "clock_center.png" or "center.png",
// "clock_hour_*.png", "clock_min_*.png" or "clock_minute_*.png", "clock_sec_*.png" or
// "clock_second_*.png"). Every name found is also added to `allFiles`.
void CollectGaugeImages(ui_res_info_s* ctrl, const std::u16string& folder, LPCTSTR bgPattern,
                        std::vector<TCHAR*>* allFiles, tagFSIZE* ratio, GaugeImages* out);

// The collected images cut through GfxImageOptimizeByFileList into `stream`; the pieces written.
int OptimizeGaugeImages(FILE* stream, FILE* qtResources, CString* appendText, int targetKind, ui_res_info_s* ctrl,
                        GaugeImages* images, tagFSIZE* ratio, LPCTSTR passText, const std::u16string& folder,
                        LPCTSTR printedFolder, LPCTSTR outputFolder, LPCTSTR subFolder);

}  // namespace kv_gauge
