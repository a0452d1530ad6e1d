// The editor's batch image runs: the layout-wide resize or cut of every
// control of a package (ResizeOrSplitImages_Proc) and the resize of a list of
// picture files (ResizeImagesWithFileList). Both run on the editor's worker
// thread, log through the editor's log callback and stop between two steps
// when the worker is told to stop. Every resize is the image kit's bicubic
// resample from 16 neighbours with the edge pixels repeated; a file is
// replaced only after its new picture was saved.
#include "batch_resize_runs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "design_text.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/kits/ximage.h"
#include "png9_editor_dlg.h"
#include "str_geometry.h"
#include "ui_image_cuts_internal.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

using namespace kv_cuts;
using platform::StrFormatT;

int CPng9EditorDlg::m_nErrCode = 0;

namespace kv_batch {

namespace {
thread_local const CPng9EditorDlg* tl_owner = nullptr;
}

void SetRunOwner(const CPng9EditorDlg* dlg) { tl_owner = dlg; }
bool StopRequested() { return tl_owner && tl_owner->IsStopRequested(); }

}  // namespace kv_batch

namespace {

using D = CPng9EditorDlg;

constexpr int kTypeBackground = 1;
constexpr int kTypeClock = 31;
constexpr int kTypeCalendar = 36;

void Log(const u16& text) {
  if (D::log_text2_fn fn = D::GetLogMsgCallback()) fn(D::GetLogMsgCallbackWnd(), text.c_str(), -1, nullptr, 0, 0);
}

const TCHAR* S(const TCHAR* text) { return text ? text : u""; }

u16 NameOf(const u16& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == u16::npos ? path : path.substr(sep + 1);
}

bool EqualsNoCase(const u16& a, const char16_t* b) { return tcsicmp(a.c_str(), b) == 0; }

// A workbook text used as one folder or name part: no separator and no "..".
bool IsPlainPart(const u16& part) {
  return part.find_first_of(u"\\/") == u16::npos && part != u".." && part != u".";
}

u16 WithoutLineBreaks(const TCHAR* text) {
  u16 out;
  for (const TCHAR* p = text; p && *p; ++p)
    if (*p != u'\r' && *p != u'\n') out += *p;
  return out;
}

// ---- the design text of the layout-wide run

void WriteDesignHeader(DesignTextWriter& w, const ui_res_info_list_pkg_s* pkg) {
  w.Write(StrFormatT(u"//Auto-Generated : \nclass = %s\nbaseclass = %s\npackage_name = %s\nmodel_id = %s\nmodule = "
                     u"%s\nmodule_tag = %s\ninherit_option = %s\n\nbroadcast_msg_id = %s\n\ndb_use = %d\ndb_script = "
                     u"%s\n\n#fullscreen images - n(off), p(off), o(ON-normal), q(ON-press), d.png\nFULL-SCREEN-IMGS = "
                     u"%s\n\n",
                     S(pkg->class_name), S(pkg->base_class), S(pkg->package_name), S(pkg->model_name),
                     S(pkg->module_name), S(pkg->module_name), S(pkg->inherit_option),
                     WithoutLineBreaks(pkg->broadcast_msg).c_str(), static_cast<int>(pkg->use_db),
                     WithoutLineBreaks(pkg->db_script).c_str(), S(pkg->fullscreen_images)));
}

// The image text of a control's design-text line.
u16 DesignImageText(const ui_res_info_s* ctrl, const ui_res_info_list_pkg_s* pkg, int outKind, const u16& layout,
                    const u16& project) {
  if (!ctrl->image_path || !ctrl->image_path[0]) return {};
  u16 text;
  if (outKind == 1) {
    text = StrFormatT(u"%s/%s", S(pkg->module_name), ctrl->image_path);
    for (char16_t& c : text)
      if (c == u'\\' || c == u'/') c = u'_';
    return text;
  }
  u16 abs = Backslashed(ctrl->image_path);
  if (!IsAbsolutePath(abs)) abs = layout + abs;
  if (!project.empty() && abs.size() >= project.size() &&
      tcsnicmp(abs.c_str(), project.c_str(), project.size()) == 0)
    abs = abs.substr(project.size());
  for (char16_t& c : abs)
    if (c == u'\\') c = u'/';
  return abs;
}

void WriteDesignCtrlLine(DesignTextWriter& w, const ui_res_info_s* ctrl, const ui_res_info_list_pkg_s* pkg,
                         int outKind, const u16& layout, const u16& project) {
  if (!ctrl->title || !ctrl->title[0]) return;
  TCHAR code[16] = {};
  CodeGenGetVarTypeCode(ctrl->ctrl_type, code);
  u16 image = DesignImageText(ctrl, pkg, outKind, layout, project);
  const u16 click = ctrl->click_script && ctrl->click_script[0]
                        ? StrFormatT(u" //*CLK=%s", ctrl->click_script)
                        : u16();
  const TCHAR* title = ctrl->title;
  const TCHAR* var = S(ctrl->var_name);
  const int x = ctrl->pos.x, y = ctrl->pos.y, cx = ctrl->size.cx, cy = ctrl->size.cy;
  const auto& ta = ctrl->text_area;
  if (code[0]) {
    const size_t star = image.find(u'*');
    if (!image.empty() && star != u16::npos && ctrl->ctrl_type == kTypeClock) {
      const TCHAR* id = S(ctrl->ctrl_id_text);
      image = image.substr(0, star) + StrFormatT(DESIGN_TEXT_CLOCK_IMAGES, id, id, id, id);
      w.Write(StrFormatT(u"\n%s:%s:%s \t= %d,%d, %dx%d  (%d,%d, 10x2; %d,%d, 10x2;  %d,%d,0x0; %d,%d, 2x1) \t@ %s %s",
                         title, code, var, x, y, cx, cy, ta[0][0], ta[0][1], ta[1][0], ta[1][1], ta[2][0], ta[2][1],
                         ta[3][0], ta[3][1], image.c_str(), click.c_str()));
    } else if (!image.empty() && star != u16::npos && ctrl->ctrl_type == kTypeCalendar) {
      const TCHAR* id = S(ctrl->ctrl_id_text);
      image = image.substr(0, star) + StrFormatT(DESIGN_TEXT_CALENDAR_IMAGES, id, id, id, id);
      w.Write(StrFormatT(u"\n%s:%s:%s \t= %d,%d, %dx%d (%d,%d,10x4; %d,%d,12x1;   %d,%d,10x2;  %d,%d,7x1) \t@ %s %s",
                         title, code, var, x, y, cx, cy, ta[0][0], ta[0][1], ta[1][0], ta[1][1], ta[2][0], ta[2][1],
                         ta[3][0], ta[3][1], image.c_str(), click.c_str()));
    } else if (!image.empty()) {
      w.Write(StrFormatT(u"\n%s:%s:%s \t= %d,%d, %dx%d  \t@ %s %s", title, code, var, x, y, cx, cy, image.c_str(),
                         click.c_str()));
    } else {
      w.Write(StrFormatT(u"\n%s:%s:%s \t= %d,%d, %dx%d %s", title, code, var, x, y, cx, cy, click.c_str()));
    }
  } else if (!image.empty()) {
    w.Write(StrFormatT(u"\n%s:%s \t= %d,%d, %dx%d  \t@ %s %s", title, var, x, y, cx, cy, image.c_str(),
                       click.c_str()));
  } else {
    w.Write(StrFormatT(u"\n%s:%s \t= %d,%d, %dx%d %s", title, var, x, y, cx, cy, click.c_str()));
  }
}

// Paints the control's rectangle out of the background with the colour just
// above its top-left corner. In rows counted from the image bottom (H the
// height): the colour of row H - y, the rows H - y - height to H - y, the
// columns x to x + width (right edge excluded).
void EraseFromBackground(CxImage& bg, const ui_res_info_s* ctrl) {
  const long height = static_cast<long>(bg.GetHeight());
  const long width = static_cast<long>(bg.GetWidth());
  auto topDown = [height](long bottomRow) { return height - 1 - bottomRow; };
  const long x = ctrl->pos.x, y = ctrl->pos.y;
  const RGBQUAD colour = bg.GetPixelColor(std::clamp(x, 0L, width - 1), std::clamp(topDown(height - y), 0L, height - 1));
  const long top = std::max(0L, topDown(height - y));
  const long bottom = std::min(height - 1, topDown(height - y - ctrl->size.cy));
  const long left = std::max(0L, x), right = std::min(width, x + ctrl->size.cx);
  for (long row = top; row <= bottom; ++row)
    for (long col = left; col < right; ++col) bg.SetPixelColor(col, row, colour);
}

// ---- the file list

// Puts `fresh` in place of `target`; a previous target becomes `backup`
// (an older backup deleted) unless `backup` is empty. False (and the target
// as it was, `fresh` gone) when a move fails.
bool PutInPlace(const u16& fresh, const u16& target, const u16& backup) {
  if (!backup.empty() && FileExists(target)) {
    if (FileExists(backup)) DeleteFileW(backup.c_str());
    if (!MoveFileExW(target.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      DeleteFileW(fresh.c_str());
      return false;
    }
    if (!MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
      DeleteFileW(fresh.c_str());
      return false;
    }
    return true;
  }
  if (!MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(fresh.c_str());
    return false;
  }
  return true;
}

// A transparent 32-bit canvas of width x height with the part of `image`
// from (left, top) drawn with its alpha at its origin (the part clipped to
// the picture and the canvas); false when the canvas cannot be made.
bool CopyOntoCanvas(CxImage& image, long left, long top, long width, long height, DWORD type, CxImage* canvas) {
  if (width < 1 || height < 1 || !canvas->Create(static_cast<DWORD>(width), static_cast<DWORD>(height), 32, type))
    return false;
  canvas->SetPngCompression(image.GetPngCompression());
  CxImage piece;
  if (image.Crop(left, top, left + width, top + height, &piece)) canvas->Mix2(piece, OpSrcCopy, 0, 0);
  return true;
}

}  // namespace

// ---- the layout-wide run ----------------------------------------------------------------------

int CPng9EditorDlg::ResizeOrSplitImages_Proc(ui_res_info_list_pkg_s* pkg, const TCHAR* projectDir,
                                             const TCHAR* outputDir, int subMode, int outKind, int imageFormat,
                                             FILE* codeFile, CString* textBuffer, std::vector<TCHAR*>* fileList,
                                             tagFSIZE* ratio, SIZE fixedSize, int reserved, int bgGenerateMode,
                                             int bgGenerateFlag, BOOL writeDesignText) {
  if (!pkg) return 0;
  m_nErrCode = 0;
  bool bmpOverride = false;
  if (imageFormat == 0 && outKind == 2) {
    imageFormat = CXIMAGE_FORMAT_BMP;
    bmpOverride = true;
  }
  int runFormat = imageFormat;
  Log(StrFormatT(u"\r\n---START (%s / %s)---\r\n", S(pkg->package_name), S(pkg->sheet_name)));

  const u16 project = WithSeparator(Backslashed(Str(projectDir)));
  const u16 output = WithSeparator(Backslashed(Str(outputDir)));
  const u16 layout = WithSeparator(Backslashed(Str(pkg->layout_dir)));
  const u16 module = Str(pkg->module_name), pxDp = Str(pkg->px_dp_text);
  const u16 designPath = project + Str(pkg->sheet_name) + u"_ui_pos.txt";
  u16 outFolder = project;
  if (outKind == 1 && IsPlainPart(pxDp)) {
    outFolder = project + u"drawable-" + pxDp + u"\\";
    GfxIsExistFolder(outFolder.c_str(), TRUE, TRUE);
  } else if (outKind == 5) {
    outFolder = output + u"res\\";
    GfxIsExistFolder(outFolder.c_str(), TRUE, TRUE);
  }

  DesignTextWriter design;
  if (writeDesignText) WriteDesignHeader(design, pkg);

  int done = 0, cutCount = 0;
  int outFlag = 0;  // set only by a cut that saved the background itself
  bool stopped = false;
  if (pkg->scenes) {
    for (auto& [sceneNum, scene] : *pkg->scenes) {
      if (!scene || stopped) continue;
      if (writeDesignText) design.Write(StrFormatT(u"\n\n++SCENE-NUM = %d", sceneNum));
      int groupCounter = 1;
      if (scene->groups) {
        for (auto& [groupNum, group] : *scene->groups) {
          (void)groupNum;
          if (!group || !group->name || !group->name[0] || group->name[0] == u'#') continue;
          if ((stopped = kv_batch::StopRequested())) break;
          group->bg_load_failed = 0;
          if (writeDesignText) design.Write(StrFormatT(u"\n++SCENE-GROUP-NUM = %d\n", groupCounter));
          groupCounter *= 2;

          // b. the background
          CxImage bg;
          bool bgLoaded = false;
          u16 bgAbs;
          const TCHAR* bgRel = group->bg_ctrl ? group->bg_ctrl->image_path : nullptr;
          if (group->bg_ctrl && group->ctrls && !group->ctrls->empty() && bgRel && bgRel[0]) {
            const u16 rel = Backslashed(bgRel);
            bgAbs = IsAbsolutePath(rel) ? rel : layout + rel;
            // A workbook's path stays below the layout folder (the run writes beside it).
            if (IsContainedRelative(rel) && bg.Load(bgAbs.c_str(), CxImage::TypeFromName(bgAbs.c_str()))) {
              bgLoaded = true;
              group->bg_load_failed = 0;
              if (imageFormat == 0 && !bmpOverride) runFormat = static_cast<int>(CxImage::TypeFromName(bgAbs.c_str()));
            } else if (!NameOf(rel).empty()) {
              group->bg_load_failed = 1;
              Log(StrFormatT(u"> [*ERROR*] Invalid file or file not found. (%s)\r\n", bgAbs.c_str()));
              m_nErrCode |= 1;
            }
          }

          // c. the controls
          bool bgDue = false;
          int seen = 0;
          if (group->ctrls) {
            for (ui_res_info_s* ctrl : *group->ctrls) {
              if (!ctrl) continue;
              if ((stopped = kv_batch::StopRequested())) break;
              ++seen;
              if (writeDesignText) WriteDesignCtrlLine(design, ctrl, pkg, outKind, layout, project);
              if (subMode == 1) {
                Log(StrFormatT(u"> %d : %s\r\n", cutCount, S(ctrl->image_path)));
                if (ResizeUICtrl(ctrl, pkg->layout_dir, ratio, fixedSize, reserved ? TRUE : FALSE)) ++done;
                continue;
              }
              if (!ctrl->image_path || !ctrl->image_path[0]) continue;
              ++cutCount;
              const u16 path = Backslashed(ctrl->image_path);
              const bool star = path.find(u'*') != u16::npos;
              Log(StrFormatT(star ? u"> %d : %s (file checking skipped)\r\n" : u"> %d : %s\r\n", cutCount,
                             ctrl->image_path));
              const u16 abs = IsAbsolutePath(path) ? path : layout + path;
              if (ctrl->ctrl_type == kTypeBackground && fileList) {
                const bool listed = std::any_of(fileList->begin(), fileList->end(),
                                                [&](const TCHAR* s) { return s && abs == s; });
                if (!listed) fileList->push_back(tcsdup(abs.c_str()));
              }
              if (!NameOf(path).empty() && !star && !FileExists(abs)) {
                Log(StrFormatT(u"> %d : %s [*ERROR*] File not found. (%s)\r\n", cutCount, ctrl->image_path,
                               abs.c_str()));
                ctrl->image_missing = 1;
              }
              const int result = SplitUIImageFromCtrl(
                  bgRel, bgLoaded ? &bg : nullptr, scene, group, ctrl, codeFile, nullptr, nullptr, textBuffer,
                  project.c_str(), outKind, layout.c_str(), nullptr, outFolder.c_str(), pkg->module_name,
                  pkg->res_dir, nullptr, fileList, runFormat, ratio, nullptr, bgGenerateMode ? TRUE : FALSE,
                  bgGenerateFlag ? TRUE : FALSE);
              ctrl->image_status = result;
              if (result <= 0) continue;
              ++done;
              if (!bgDue && outFlag == 0) bgDue = true;
              if (ctrl->ctrl_type != kTypeBackground && bgLoaded) EraseFromBackground(bg, ctrl);
            }
          }

          // d. the background with the cut controls painted out
          if (bgLoaded && bgDue && !stopped) {
            const DWORD bgType = CxImage::TypeFromName(bgAbs.c_str());
            const u16 file = NameOf(bgAbs);
            u16 target;
            if (outKind == 1) {
              const u16 pkgOut = pkg->output_dir && pkg->output_dir[0]
                                     ? WithSeparator(Backslashed(pkg->output_dir))
                                     : output;
              if (IsPlainPart(pxDp)) target = pkgOut + u"res\\drawable-" + pxDp + u"\\" + file;
            } else if (outKind == 5) {
              if (IsPlainPart(module)) target = output + u"res\\" + module + u"_" + file;
            } else {
              target = output + u"res\\" + file;
            }
            if (target.empty()) {
              Log(StrFormatT(u"> [*ERROR*] Invalid file or file not found. (%s)\r\n", file.c_str()));
              m_nErrCode |= 1;
            } else if (GfxIsExistFolder(target.c_str(), TRUE, TRUE) && bg.Save(target.c_str(), bgType)) {
              runFormat = static_cast<int>(bgType);
              CopyFileW(target.c_str(), (bgAbs + u".gen").c_str(), FALSE);
              group->bg_generated = 1;
            }
          }

          // e. the end of the group
          if (writeDesignText) design.Write(StrFormatT(u"\n#--END-GROUP //%d ctrls\n", seen));
          free(group->gen_text);
          group->gen_text = nullptr;
          if (textBuffer) {
            group->gen_text = tcsdup(textBuffer->GetString());
            textBuffer->Empty();
          }
          if (stopped) break;
        }
      }
      if (writeDesignText) design.Write(u"\n#--END-SCENE\n");
    }
  }
  // A stopped run leaves the old design text whole.
  if (writeDesignText && !stopped && !design.Commit(designPath.c_str(), true)) m_nErrCode |= 2;
  if (m_nErrCode)
    Log(StrFormatT(u"--- ENDED (with Error(%d)\r\n", m_nErrCode));
  else
    Log(u"--- ENDED. (NO ERROR) --\r\n");
  return done;
}

// ---- the file-list resize ----------------------------------------------------------------------

namespace {

// The parts of a listed path and what it becomes.
struct ListedFile {
  u16 path, folder, name, title, ext, target;
  bool restore = false;
  DWORD type = 0;
};

ListedFile SplitListed(const TCHAR* entry) {
  ListedFile f;
  f.path = Str(entry);
  const size_t sep = f.path.find_last_of(u"\\/");
  f.folder = sep == u16::npos ? u16() : f.path.substr(0, sep + 1);
  f.name = sep == u16::npos ? f.path : f.path.substr(sep + 1);
  const size_t dot = f.name.rfind(u'.');
  f.title = dot == u16::npos ? f.name : f.name.substr(0, dot);
  f.ext = dot == u16::npos ? u16() : f.name.substr(dot + 1);
  // A backup is restored into its picture: "icon.bak" into "icon.png",
  // "icon.png.bak" into "icon.png" (the picture's own name).
  f.restore = EqualsNoCase(f.ext, u"bak");
  f.type = CxImage::TypeFromName(f.path.c_str());
  f.target = f.path;
  if (f.restore) {
    const DWORD inner = CxImage::TypeFromName(f.title.c_str());
    f.type = inner ? inner : CXIMAGE_FORMAT_PNG;
    f.target = inner ? f.folder + f.title : f.folder + f.title + u".png";
  }
  return f;
}

// The deflate level of the list's PNG files: a third of the default's time
// for files about a tenth larger; the pixels are the same.
constexpr int kListPngLevel = 3;

struct FileOutcome {
  u16 log;
  bool written = false;
};

// One file of the list (`number` counted from 1): loaded, resized by the
// mode and written; its log text and whether it was written.
FileOutcome ResizeListedFile(int number, const TCHAR* entry, int listMode, int pixels, const tagFSIZE& ratio,
                             const SIZE& fixedSize) {
  FileOutcome outcome;
  ListedFile f = SplitListed(entry);
  CxImage image;
  if (!image.Load(f.path.c_str(), f.type)) {
    outcome.log = StrFormatT(u"%d : %s cannot open.", number, f.name.c_str());
    return outcome;
  }
  image.SetPngCompression(kListPngLevel);
  DWORD type = f.type;
  if (!type) type = image.GetType() ? image.GetType() : CXIMAGE_FORMAT_PNG;
  const long width = static_cast<long>(image.GetWidth()), height = static_cast<long>(image.GetHeight());
  const int w = static_cast<int>(width), h = static_cast<int>(height);

  if (listMode == 0) {
    // Resize to the fixed size, else by the ratio.
    long nw, nh;
    if (fixedSize.cx >= 1) {
      nw = fixedSize.cx;
      nh = fixedSize.cy;
    } else {
      nw = static_cast<long>(width * ratio.cx);
      nh = static_cast<long>(height * ratio.cy);
    }
    if (nw < 6 || nh < 6) {
      outcome.log = StrFormatT(u"%d : %s mis-sized (must larger than 5 x 5", number, f.name.c_str());
      return outcome;
    }
    if (nw == width && nh == height) {
      outcome.log = StrFormatT(u"%d : %s * same size * (%d x %d)\r\n", number, f.name.c_str(), w, h);
      return outcome;
    }
    outcome.log = StrFormatT(u"%d : %s (%d x %d --> %d x %d)", number, f.name.c_str(), w, h, static_cast<int>(nw),
                             static_cast<int>(nh));
    CxImage scaled;
    const u16 fresh = f.target + u".new";
    outcome.written = image.Resample2(nw, nh, IM_BICUBIC2, OM_REPEAT, &scaled) && scaled.Save(fresh.c_str(), type) &&
                      PutInPlace(fresh, f.target, f.restore ? u16() : f.target + u".bak");
    outcome.log += outcome.written ? u" --> Success\r\n" : u" --> Error\r\n";
    return outcome;
  }
  if (listMode == 50) {
    // Centred into the fixed size, written beside the source.
    const long cw = fixedSize.cx, ch = fixedSize.cy;
    const long sx = width > cw ? (width - cw) / 2 : 0, sy = height > ch ? (height - ch) / 2 : 0;
    CxImage canvas;
    const u16 out = StrFormatT(u"%s%s.new.%s", f.folder.c_str(), f.title.c_str(), f.ext.c_str());
    if (!CopyOntoCanvas(image, sx, sy, cw, ch, type, &canvas) || !canvas.Save(out.c_str(), type)) {
      outcome.log = u" --> Error\r\n";
      return outcome;
    }
    outcome.log = StrFormatT(u"[%02d]--> Success [%s] %dx%d -> %dx%d (%d, %d) \r\n", number, f.name.c_str(), w, h,
                             static_cast<int>(cw), static_cast<int>(ch), static_cast<int>(-sx), static_cast<int>(-sy));
    outcome.written = true;
    return outcome;
  }
  if (pixels == 0) {
    outcome.log = u" --> SKIP\r\n";
    return outcome;
  }
  // Pad (or trim) by the pixels: mode 1 the width, others the height.
  const bool wide = listMode == 1;
  const long nw = wide ? width + pixels : width, nh = wide ? height : height + pixels;
  const long ox = wide && pixels < 0 ? -pixels / 2 : 0, oy = !wide && pixels < 0 ? -pixels / 2 : 0;
  CxImage canvas;
  const u16 fresh = f.target + u".new";
  if (!CopyOntoCanvas(image, ox, oy, nw, nh, type, &canvas) || !canvas.Save(fresh.c_str(), type) ||
      !PutInPlace(fresh, f.target, f.restore ? u16() : f.folder + f.title + u".bak")) {
    outcome.log = u" --> Error\r\n";
    return outcome;
  }
  outcome.log = StrFormatT(u"[%02d]--> Success [%s] %dx%d -> %dx%d (%d, %d) \r\n", number, f.name.c_str(), w, h,
                           static_cast<int>(nw), static_cast<int>(nh), static_cast<int>(-ox), static_cast<int>(-oy));
  outcome.written = true;
  return outcome;
}

// Threads for the list: one per file up to the processor count (at most 8),
// and one when two entries write the same picture (their order matters then).
int ListThreads(const std::vector<TCHAR*>& list) {
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const int threads = static_cast<int>(std::min<size_t>({static_cast<size_t>(hw), size_t{8}, list.size()}));
  if (threads <= 1) return 1;
  std::set<u16> targets;
  for (const TCHAR* entry : list) {
    u16 t = SplitListed(entry).target;
    for (char16_t& c : t) {
      if (c == u'/') c = u'\\';
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    if (!targets.insert(t).second) return 1;
  }
  return threads;
}

}  // namespace

// Files are worked on by several threads, each file whole by one of them; the
// log lines go out in list order from the calling thread, which alone asks
// whether the run was stopped (then no further file is started, the files in
// work are finished, and the call returns).
int CPng9EditorDlg::ResizeImagesWithFileList(std::vector<TCHAR*>* fileList, int listMode, int pixels,
                                             tagFSIZE* ratio, SIZE* fixedSize) {
  if (!fileList || !ratio || !fixedSize) {
    Log(u"Nothing\r\n");
    return 0;
  }
  if (fileList->empty()) {
    Log(u"Failed\r\n");
    return 0;
  }
  const std::vector<TCHAR*> list = *fileList;
  const tagFSIZE r = *ratio;
  const SIZE size = *fixedSize;
  const int threads = ListThreads(list);
  int written = 0;
  bool stopped = false;
  if (threads <= 1) {
    for (size_t i = 0; i < list.size(); ++i) {
      if ((stopped = kv_batch::StopRequested())) break;
      const FileOutcome o = ResizeListedFile(static_cast<int>(i + 1), list[i], listMode, pixels, r, size);
      Log(o.log);
      if (o.written) ++written;
    }
  } else {
    std::vector<FileOutcome> outcomes(list.size());
    std::vector<char> done(list.size(), 0);
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<size_t> next{0};
    std::atomic<bool> abort{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&] {
        for (;;) {
          const size_t i = next.fetch_add(1);
          if (i >= list.size() || abort.load()) return;
          FileOutcome o = ResizeListedFile(static_cast<int>(i + 1), list[i], listMode, pixels, r, size);
          std::lock_guard lock(mutex);
          outcomes[i] = std::move(o);
          done[i] = 1;
          ready.notify_all();
        }
      });
    for (size_t i = 0; i < list.size(); ++i) {
      bool have = false;
      while (!have) {
        if (kv_batch::StopRequested()) abort = true;
        if (abort.load()) break;
        std::unique_lock lock(mutex);
        have = ready.wait_for(lock, std::chrono::milliseconds(20), [&] { return done[i] != 0; });
      }
      if (!have) {
        stopped = true;
        break;
      }
      Log(outcomes[i].log);
      if (outcomes[i].written) ++written;
    }
    abort = true;
    for (std::thread& t : pool) t.join();
  }
  if (stopped) return written;
  if (written > 0)
    Log(StrFormatT(u"Success\r\n%d files resized.\r\n**FINISHED**\r\n", written));
  else
    Log(u"Failed\r\n");
  return written;
}
