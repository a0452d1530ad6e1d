// The images of a gauge or analogue clock control, collected and cut for code generation.
#include <cstdio>
#include <string>
#include <vector>

#include "file_checks.h"
#include "image_gauge_images.h"
#include "platform/base/cstring.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"
#include "ui_image_files.h"
#include "ui_image_optimize.h"
#include "ui_image_work.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

namespace {

// A null pointer becomes an empty string, so the code below can test empty() and join paths
// without a null check at each use.
std::u16string Str(LPCTSTR s) { return s ? std::u16string(s) : std::u16string(); }

// Either separator at the end is accepted, so "img/" stays as it is and "img" becomes "img\". An
// empty folder stays empty, because a lone "\" would point at the root instead.
std::u16string WithSeparator(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder;
}

// A control id that may name a file of its own: no separators, no "..".
bool PlainFileName(const std::u16string& name) {
  // The id becomes part of an output path, so a colon is refused along with the separators: "clk1"
  // passes, while "a\b", "c:x" and an empty id do not.
  return !name.empty() && name.find_first_of(u"\\/:") == std::u16string::npos && name.find(u"..") == std::u16string::npos;
}

// A null stream is accepted here, so the caller can build its lines without caring whether an
// output file could be opened.
void Write(FILE* stream, const CString& text) {
  if (stream && !text.IsEmpty()) fputts(text.GetString(), stream);
}

}  // namespace

namespace kv_gauge {

// The entries are released with std::free, so whatever is put into these lists must come from
// malloc or one of its relatives, not from new. This ownership is also why the record cannot be
// copied: two copies would free the same pointers.
GaugeImages::~GaugeImages() {
  for (TCHAR* n : names) std::free(n);
  for (TCHAR* s : subfolders) std::free(s);
}

// An "hour" folder selects the pattern mode; without it the fixed clock names are tried. Each scan
// adds its count to out->found and appends to the same lists, so the order of the scans determines
// the order of the names passed on to the optimiser.
void CollectGaugeImages(ui_res_info_s* ctrl, const std::u16string& folder, LPCTSTR bgPattern,
                        std::vector<TCHAR*>* allFiles, tagFSIZE* ratio, GaugeImages* out) {
  // Both variables are shared by all the scans through the lambda's capture. bgName starts empty
  // so that it can be tested afterwards for a background name.
  TCHAR bgName[MAX_PATH] = {};
  int bits = 0;
  auto scan = [&](const TCHAR* subName, const std::u16string& pattern) {
    out->found += GfxCheckExistingFiles3(ctrl, folder.c_str(), subName, pattern.c_str(), &bits, bgName, ratio,
                                         &out->names, &out->subfolders, allFiles, nullptr, FALSE, 0, FALSE, FALSE,
                                         FALSE);
  };
  if (DIRECTORYEXISTS_W((folder + u"hour").c_str())) {
    const std::u16string pattern = bgPattern && bgPattern[0] ? Str(bgPattern) : u"*.png";
    scan(nullptr, pattern);
    for (const TCHAR* hand : {u"hour", u"minute", u"second"}) scan(hand, pattern);
    // When the scans leave bgName empty, out->bg keeps the value it already had, "bg.png" in a new
    // record.
    if (bgName[0]) out->bg = bgName;
  } else {
    auto exists = [&](const char16_t* name) { return FILEEXISTS_W((folder + name).c_str()) != 0; };
    // The name is recorded even when neither file exists: "bg.png" is then the result, and the
    // scan that follows looks for it.
    out->bg = exists(u"clock_bg.png") ? u"clock_bg.png" : u"bg.png";
    scan(nullptr, out->bg);
    scan(nullptr, exists(u"clock_center.png") ? u"clock_center.png" : u"center.png");
    scan(nullptr, u"clock_hour_*.png");
    // One probe chooses the whole family: with clock_min_01.png present the pattern is
    // clock_min_*.png, otherwise clock_minute_*.png. The two spellings are not mixed, and the
    // second hand below is chosen in the same way by its own probe.
    scan(nullptr, exists(u"clock_min_01.png") ? u"clock_min_*.png" : u"clock_minute_*.png");
    scan(nullptr, exists(u"clock_sec_01.png") ? u"clock_sec_*.png" : u"clock_second_*.png");
  }
}

int OptimizeGaugeImages(FILE* stream, FILE* qtResources, CString* appendText, int targetKind, ui_res_info_s* ctrl,
                        GaugeImages* images, tagFSIZE* ratio, LPCTSTR passText, const std::u16string& folder,
                        LPCTSTR printedFolder, LPCTSTR outputFolder, LPCTSTR subFolder) {
  // Receives the pixel count that the call takes a pointer for; the value is not passed on to the
  // caller.
  ULONGLONG pixels = 0;
  return GfxImageOptimizeByFileList(
      stream, nullptr, qtResources, appendText, targetKind, ctrl, &images->names, nullptr, u"bg.png", ratio, passText,
      folder.c_str(), printedFolder, outputFolder, nullptr, nullptr, ctrl->var_name, subFolder, ctrl->drawable_prefix, 3,
      TRUE, 7, 0, nullptr, &pixels, nullptr, nullptr, targetKind == 2 ? u"n.png" : nullptr, nullptr, nullptr, TRUE,
      FALSE, nullptr, 0, targetKind, u'_');
}

}  // namespace kv_gauge

// Runs in a fixed order: the images are collected first because the background line needs
// images.bg, that line is written next, and the pieces follow it into the same stream. The
// GaugeImages record must live until the optimiser returns, since it owns the names being read.
int GfxSplitGaugeOrClockImageCtrl(ui_res_info_s* ctrl, int targetKind, FILE* source, FILE* qtResources,
                                  CString* appendText, BOOL ownFile, LPCTSTR subFolder, LPCTSTR passText,
                                  LPCTSTR imageFolder, LPCTSTR bgPattern, LPCTSTR printedFolder, LPCTSTR outputFolder,
                                  std::vector<TCHAR*>* allFiles, tagFSIZE* ratio) {
  if (!ctrl || !imageFolder || !imageFolder[0]) return 0;
  const std::u16string folder = WithSeparator(Str(imageFolder));
  const std::u16string sub = Str(subFolder);

  // 1. The images: the background pattern in the folder and its hand folders,
  // or the clock's own names.
  kv_gauge::GaugeImages images;
  kv_gauge::CollectGaugeImages(ctrl, folder, bgPattern, allFiles, ratio, &images);
  const std::u16string& bg = images.bg;

  // 2. The source stream: the given one, else the control's own file.
  FILE* stream = source;
  bool opened = false;
  const std::u16string id = Str(ctrl->ctrl_id_text);
  // A stream handed in by the caller takes priority. The control's own file is opened only without
  // one, when ownFile is set, a folder is given and the id can serve as a file name.
  if (!stream && ownFile && outputFolder && PlainFileName(id)) {
    const std::u16string out = Str(outputFolder);
    std::u16string path;
    // outputFolder is joined without adding a separator, so it must end in one. With "gen\", sub
    // "main" and id "clk", kind 5 gives "gen\main\clk_init.inl" and the other kinds
    // "gen\main_clk_init.inl"; with no sub it is "gen\clk_init.inl".
    if (sub.empty())
      path = out + id + u"_init.inl";
    else if (targetKind == 5)
      path = out + sub + u"\\" + id + u"_init.inl";
    else
      path = out + sub + u"_" + id + u"_init.inl";
    stream = tfopen(path.c_str(), u"w");
    // Remembers who opened the stream: one passed in by the caller is left open at the end. If the
    // open fails, the stream stays null and the run still goes on to the optimiser.
    opened = stream != nullptr;
  }

  // 3. The background line.
  CString line;
  if (targetKind != 5) {
    line.Format(u"\t\t%s.SetBkImage(m_bmp_bg, %d, %d, TRUE); \n", Str(ctrl->var_name).c_str(),
                static_cast<int>(ctrl->size.cx), static_cast<int>(ctrl->size.cy));
    Write(stream, line);
  } else {
    // The control's image path lends its folder and the background's name replaces its file name:
    // sub "main", image path "img/a.png" and bg "bg.png" give "main/img/bg.png". Without any
    // separator the result is the background's name alone.
    std::u16string res = (sub.empty() ? std::u16string() : sub + u"/") + Str(ctrl->image_path);
    size_t cut = res.rfind(u'/');
    if (cut == std::u16string::npos) cut = res.rfind(u'\\');
    res = cut == std::u16string::npos ? bg : res.substr(0, cut + 1) + bg;
    line.Format(u"\t\tui->%s->setBgImage(\":/res/%s\", %d, %d); \n", id.c_str(), res.c_str(),
                static_cast<int>(ctrl->size_orig.cx), static_cast<int>(ctrl->size_orig.cy));
    Write(stream, line);
    // The same call is also collected for the caller, indented by one tab instead of two, whether
    // or not a stream is open.
    if (appendText) {
      CString more;
      more.Format(u"\tui->%s->setBgImage(\":/res/%s\", %d, %d); \n", id.c_str(), res.c_str(),
                  static_cast<int>(ctrl->size_orig.cx), static_cast<int>(ctrl->size_orig.cy));
      *appendText += more;
    }
    if (qtResources) CodeGenUIResCopyOrWrite(qtResources, res.c_str());
  }

  // 4. The pieces through the optimiser.
  const int pieces = kv_gauge::OptimizeGaugeImages(stream, qtResources, appendText, targetKind, ctrl, &images, ratio,
                                                   passText, folder, printedFolder, outputFolder, subFolder);

  // 5. The own stream closed (the names go with the record).
  if (opened) std::fclose(stream);
  // The sum counts pieces written and images found, so it can be above zero even when the
  // optimiser wrote nothing.
  return pieces + images.found;
}
