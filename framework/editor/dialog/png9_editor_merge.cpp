// The editor's commands on sets of pictures and single pictures: boot
// animations (from numbered frames and from a GIF), merges into one picture,
// animated GIFs through ImageMagick, size reports, tiles and icons, batch
// conversions, the crop of the layout backgrounds to the selected control and
// the merge of chosen files side by side or one above the other. The work is
// in ui_image_merge_split.h; here are the file choices, questions and results.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "android_files.h"
#include "app_run_setting.h"
#include "file_checks.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "ui_ctl_def_record.h"
#include "ui_image_merge_split.h"
#include "ui_image_work.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using u16 = std::u16string;
using platform::StrFormatT;

// Each constant pairs a command number with the dialog method that handles it. The code below
// never refers to these objects by name, so the pairing rests on their construction during static
// initialisation. They are not leftovers to be removed.
const CPng9EditorDlg::CommandRoute kMergeBootRoute(1112, &CPng9EditorDlg::OnImageMergeToAndroidBoot);
const CPng9EditorDlg::CommandRoute kGifBootRoute(1113, &CPng9EditorDlg::OnImageGifToAndroidBoot);
const CPng9EditorDlg::CommandRoute kFileSplitRoute(495, &CPng9EditorDlg::OnBnClickedFileSplit);
const CPng9EditorDlg::CommandRoute kFileCropRoute(575, &CPng9EditorDlg::OnBnClickedFileCrop);
const CPng9EditorDlg::CommandRoute kMergeHorRoute(605, &CPng9EditorDlg::OnImageMergeHor);
const CPng9EditorDlg::CommandRoute kMergeVerRoute(606, &CPng9EditorDlg::OnImageMergeVer);
const CPng9EditorDlg::CommandRoute kSplitRoute(1115, &CPng9EditorDlg::OnImageSplit);
const CPng9EditorDlg::CommandRoute kSplitVerRoute(1116, &CPng9EditorDlg::OnImageSplitVertical);
const CPng9EditorDlg::CommandRoute kSplitIconRoute(1117, &CPng9EditorDlg::OnImageSplitToIcon);

// Passed where a fill colour is expected but none is chosen. RGB() leaves the high byte of a
// COLORREF at zero, so no colour built that way can equal this value.
constexpr COLORREF kNoColour = 0xFFFFFFFF;
// The name buffer the multi-selection dialogs are given (characters).
constexpr DWORD kMultiNameChars = 200000;

// Filter strings are pairs of shown text and pattern separated by '|', with "||" closing the list.
// A new entry needs both halves, or the pairs after it shift.
const TCHAR kImagesFilter[] = u"PNG/JPG files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*||";
const TCHAR kTilesFilter[] =
    u"PNG/JPG/BMP files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*||";
const TCHAR kConvertFilter[] =
    u"PNG/JPG/BMP files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|PNG files (*.png)|*.png|JPEG files "
    u"(*.jpeg;*jpg)|*.jpeg;*jpg|BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|All Files (*.*)|*.*||";

// The files chosen in an open dialog (several with `multi`); empty on cancel.
std::vector<u16> ChooseFiles(CWnd* owner, BOOL multi, const TCHAR* defExt, const TCHAR* filter) {
  DWORD flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
  // OFN_EXPLORER goes with multi-selection so that the chosen names come back separated by null
  // characters, which lets names contain spaces.
  if (multi) flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
  CFileDialog dlg(TRUE, defExt, nullptr, flags, filter, owner);
  std::vector<TCHAR> names;
  // The larger buffer must outlive both DoModal and the GetNextPathName loop, since the dialog
  // keeps just a pointer to it; hence names is declared outside this block. It is zeroed because
  // the dialog reads its contents as the initial file name. nMaxFile counts characters, not bytes.
  if (multi) {
    names.assign(kMultiNameChars, 0);
    dlg.m_ofn.lpstrFile = names.data();
    dlg.m_ofn.nMaxFile = kMultiNameChars;
  }
  std::vector<u16> chosen;
  // Any result but IDOK gives the empty list, which the callers take as a quiet end of the
  // command, without an error message.
  if (dlg.DoModal() != IDOK) return chosen;
  // GetNextPathName moves pos on to the next name and sets it to null after the last one, which
  // ends the loop.
  for (CFileDialog::POSITION pos = dlg.GetStartPosition(); pos;) {
    u16 p = dlg.GetNextPathName(pos);
    if (!p.empty()) chosen.push_back(std::move(p));
  }
  return chosen;
}

// Callers compare the result with IDYES, so "No" and a box that could not be shown (result 0) both
// stop the command.
int Ask(HWND owner, const u16& text) { return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION); }
void Inform(HWND owner, const u16& text) { ::MessageBox(owner, text.c_str(), u"INFORMATION", MB_OK | MB_ICONINFORMATION); }
void Fail(HWND owner, const u16& text) { ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR); }

// Folder (with its trailing '\') and title of a path.
void FolderAndTitle(const u16& path, u16* folder, u16* title) {
  // Both separators count. "C:\pics\a.b.png" gives the folder "C:\pics\" and the title "a.b"; a
  // bare name gives an empty folder.
  const size_t sep = path.find_last_of(u"\\/");
  *folder = sep == u16::npos ? u16() : path.substr(0, sep + 1);
  const u16 name = sep == u16::npos ? path : path.substr(sep + 1);
  // The dot is looked for in the name alone, so a dot in a folder such as "v1.2" does not cut the
  // path. Only the last extension goes.
  const size_t dot = name.rfind(u'.');
  *title = dot == u16::npos ? name : name.substr(0, dot);
}

// "W x H" ('X' as 'x'); a number that is missing stays as given.
void ReadSize(const u16& text, long* width, long* height) {
  u16 t = text;
  for (auto& c : t)
    if (c == u'X') c = u'x';
  // "800 X 480" splits into "800 " and " 480"; strtol skips the leading blanks and stops at the
  // trailing one. Without an 'x' the whole text is the width and the height is left alone.
  const size_t x = t.find(u'x');
  const std::string a = platform::WideToUtf8(t.substr(0, x == u16::npos ? t.size() : x));
  const std::string b = x == u16::npos ? std::string() : platform::WideToUtf8(t.substr(x + 1));
  char* end = nullptr;
  const long w = std::strtol(a.c_str(), &end, 10);
  // end still at the start of the text means no digits were read. So "x480" sets just the height,
  // and the caller's earlier width remains. Zero and negative numbers do pass, so range checks are
  // the caller's task.
  if (end != a.c_str()) *width = w;
  if (!b.empty()) {
    const long h = std::strtol(b.c_str(), &end, 10);
    if (end != b.c_str()) *height = h;
  }
}

}  // namespace

// ---- boot animations -----------------------------------------------------------------------------

void CPng9EditorDlg::OnImageMergeToAndroidBoot() {
  // Missing settings or a rate below 1 become 30 without a question. Rates from 1 to 10 become 30
  // after a "Yes", and "No" ends the command. A rate of 11 or more goes on unchanged.
  int rate = m_pRunSetting ? m_pRunSetting->android_boot_frame_rate : 0;
  if (rate < 1) {
    rate = 30;
  } else if (rate <= 10) {
    if (Ask(m_hWnd, u"부팅 애니메이션을 정의하려면 초당 프레임수(Frame Rate)가\n필수적으로 정의되어야 합니다.\n30 fps로 "
                    u"애니메이션 파일을 만들겠습니까?\n\n확인을 누르신 후, 이미지 파일을 여러개 선택해 주세요.") != IDYES)
      return;
    rate = 30;
  }
  // Mode 3 is the boot animation. The delay, the fill colour and the slot mode are filled in for
  // the signature; that mode does not read them.
  MergeOrCheckImageFiles(nullptr, 3, rate, 3000, -1, kNoColour, 1);
}

void CPng9EditorDlg::OnImageGifToAndroidBoot() {
  const std::vector<u16> chosen = ChooseFiles(this, FALSE, u".gif", u"GIF files (*.gif)|*.gif|All Files (*.*)|*.*||");
  if (chosen.empty()) return;
  // A reference into chosen, which must therefore stay unchanged until the end of the method.
  const u16& gif = chosen.front();
  // The size comes from three sources in turn: the run settings, then whatever numbers the target
  // combo box holds, then the fixed fallback.
  long width = m_pRunSetting ? m_pRunSetting->android_boot_screen_size.cx : 0;
  long height = m_pRunSetting ? m_pRunSetting->android_boot_screen_size.cy : 0;
  if (m_pCbTargetRatio) ReadSize(u16(m_pCbTargetRatio->GetEditText().GetString()), &width, &height);
  // Both sides are replaced together, so that a usable width is not paired with a foreign height:
  // "1280 x 5" becomes 800 x 480, not 1280 x 480.
  if (width < 10 || height < 10) {
    width = 800;
    height = 480;
  }
  const DWORD colour = m_pRunSetting ? static_cast<DWORD>(m_pRunSetting->android_boot_bg_color) : 0;
  const int rate = m_pRunSetting ? m_pRunSetting->android_boot_frame_rate : 0;
  const u16 question = StrFormatT(
      u"선택한 GIF 파일을 파싱하여, \n안드로이드 부팅 애니메이션 파일(bootanimation.zip)을 생성할까요?\n---------------\n"
      u"해상도 : %d x %d (타겟 콤보박스 확인)\n배경색 : 0x%02X%02X%02X (vexa_init_run.txt 확인)\nFrame Rate : %d f/s\n"
      u"---------------\n\n부팅 애니메이션 파일을 생성할까요?",
      static_cast<int>(width), static_cast<int>(height), static_cast<int>(GetRValue(colour)),
      static_cast<int>(GetGValue(colour)), static_cast<int>(GetBValue(colour)), rate);
  // Everything the user must confirm is shown before any work starts, so a refusal here leaves
  // nothing to undo.
  if (Ask(m_hWnd, question) != IDYES) return;
  const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const int written = GfxCreateAndroidBootFromGifImage(gif.c_str(), SIZE{static_cast<LONG>(width), static_cast<LONG>(height)}, colour, rate,
                                                       u"bootanimation.zip", 0);
  ::SetCursor(previous);
  // The folder keeps its trailing '\', which is why the message below joins it to
  // "bootanimation.zip" without a separator.
  u16 folder, title;
  FolderAndTitle(gif, &folder, &title);
  if (written >= 1)
    Inform(m_hWnd, StrFormatT(u"%d개 프레임을 생성했습니다.\n\n생성된 bootanimation.zip 파일을 system/media/에 복사해 "
                              u"주세요\n---------------\nC:\\>adb.exe push \"%sbootanimation.zip\" /system/media",
                              written, folder));
  else
    Fail(m_hWnd, u"파일을 생성하지 못했습니다.");
}

// The mode picks the job: 1 merges into one picture, 3 builds a boot animation, 9 makes an
// animated GIF, and other values report sizes. The rate has two meanings: frames per second for
// mode 3, but for mode 1 any nonzero value means "stack vertically". Cancelling the file dialog or
// refusing the question returns 0.
int CPng9EditorDlg::MergeOrCheckImageFiles(CMyReportCtrl* /*report*/, BYTE mode, int rate, int delay,
                                           int imageFormat, COLORREF fillColour, BYTE slotMode) {
  // 1-2. The files and their sizes.
  std::vector<u16> files = ChooseFiles(this, TRUE, u".png", kImagesFilter);
  if (files.empty()) return 0;
  // The measuring and the naming come before the sort, and the order matters for the names. If the
  // dialog returns b.png and then a.png, the output is named after b.png although the sorted list
  // starts with a.png. Modes other than 1 and 3 keep the dialog's order.
  const image_set_info_s set = GfxMeasureImageFiles(files);
  // 3. Names from the first chosen file.
  const image_merge_names_s names = GfxMergeNamesOf(files.front(), imageFormat);
  const int count = static_cast<int>(files.size());
  // 4. Merges and boot animations take the files by name.
  if (mode == 1 || mode == 3) GfxSortFileNamesNoCase(files);
  // Read by mode 1 alone. A rate passed for a boot animation also sets this flag, without effect
  // there.
  const bool vertical = rate != 0;
  const bool script = mode == 1 && !vertical;

  // 5. The question.
  std::string magick, checked;
  if (mode == 3) {
    if (Ask(m_hWnd, StrFormatT(u"선택된 파일 %d개로 부팅 애니메이션 파일을 만들까요?\n\n예를 누르면, 이미지와 같은 "
                               u"폴더에 bootanimation.zip 파일이 생성됩니다.\n\n부팅 애니메이션 파일을 만들까요?",
                               count)) != IDYES)
      return 0;
  } else if (mode == 1) {
    u16 q;
    // With slot mode 2 the announced size follows the direction: two pictures of 100x50 are shown
    // as 200x50 side by side and as 100x100 stacked.
    if (slotMode != 2)
      q = StrFormatT(u"선택된 파일 %d개 이미지(%dx%d)를 %s로 병합할까요?\n생성될 파일의 경로는 아래와 같습니다.\n\n새파일 "
                     u"경로 : %s",
                     count, static_cast<int>(set.sumWidth), static_cast<int>(set.sumHeight), names.ext, names.output);
    else if (!vertical)
      q = StrFormatT(u"선택된 파일 %d개 이미지(%dx%d)를 %s로 병합할까요?\n생성될 파일의 경로는 아래와 같습니다.\n\n새파일 "
                     u"경로 : %s\n\n",
                     count, static_cast<int>(set.sumWidth), static_cast<int>(set.maxHeight), names.ext, names.output);
    else
      q = StrFormatT(u"선택된 파일 %d개 이미지(%dx%d)를 %s로 병합할까요?\n생성될 파일의 경로는 아래와 같습니다.\n\n새파일 "
                     u"경로 : %s\n\n병합할까요?",
                     count, static_cast<int>(set.maxWidth), static_cast<int>(set.sumHeight), names.ext, names.output);
    if (Ask(m_hWnd, q) != IDYES) return 0;
  } else if (mode == 9) {
    // checked receives the path that was looked at, so that the error can show the user where the
    // program is expected. The lookup comes before the question, so nobody confirms a job that
    // cannot start.
    magick = GfxImageMagickProgram(&checked);
    if (magick.empty()) {
      Fail(m_hWnd, StrFormatT(u"ImageMagicK 유틸리티가 없습니다.\n아래 경로를 확인 부탁드립니다.\n--------------\n파일 경로 "
                              u": %s",
                              platform::Utf8ToWide(checked)));
      return 0;
    }
    if (rate < 1) rate = 30;
    // The default is set before the question, so the delay the user confirms is the one given to
    // ImageMagick.
    if (delay < 1) delay = 3000;
    if (Ask(m_hWnd, StrFormatT(u"선택된 파일 %d개로 GIF 파일을 만들까요?\n\n예를 누르면, 이미지와 같은 폴더에 "
                               u"_animation.gif 파일이 생성됩니다.\n-------\n파일수 : %d\n프레임당 delay : "
                               u"%d\n-------\n\nGIF 애니메이션 파일을 만들까요?",
                               count, count, delay)) != IDYES)
      return 0;
  }

  // 6-10. The work, with the wait cursor.
  const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  // Each branch below puts the previous cursor back itself before it opens its message box. A new
  // branch must do the same, or the wait cursor is left behind.
  int processed = 0;
  if (mode == 3) {
    // Repeats the default for callers that pass no rate; OnImageMergeToAndroidBoot has already
    // replaced such values.
    if (rate < 1) rate = 30;
    // names.folder carries no trailing '\', unlike the folder from FolderAndTitle, so the
    // separator is added here and in the GIF paths below.
    const u16 archive = names.folder + u"\\bootanimation.zip";
    android_boot_files_s stats;
    const int stored = GfxCreateAndroidBootFromImageFiles(files, archive.c_str(), rate, &stats);
    ::SetCursor(previous);
    // A negative result is turned into 0, so callers see one value for "nothing stored".
    processed = stored > 0 ? stored : 0;
    if (processed < 1) {
      Fail(m_hWnd, u"Failed");
    } else {
      Inform(m_hWnd, StrFormatT(u"%d file(s) merged to bootanimation.zip (%d failed)\n--------- INFORMATION "
                                u"---------\n> File Path : %s\n> Frame rate : %d\n> File Total Length = %.2lf KB\n> 24 "
                                u"bit pixel = %.0lf Bytes (%.2lf KB)\n> 32 bit pixel = %.0lf Bytes (%.2lf KB)",
                                processed, stats.failed, archive, rate, stats.totalLength / 1024.0, stats.bytes24,
                                stats.bytes24 / 1024.0, stats.bytes32, stats.bytes32 / 1024.0));
    }
  } else if (mode == 1) {
    const image_merge_result_s r =
        GfxMergeImageFilesToOne(files, names, set, vertical, fillColour, slotMode, script);
    ::SetCursor(previous);
    processed = r.processed;
    // Two conditions make a success: at least one picture was merged, and the result reached the
    // disk.
    if (!processed || !r.saved) {
      Fail(m_hWnd, u"Failed");
    } else if (Ask(m_hWnd, StrFormatT(u"성공했습니다.\n%d 개의 파일이 병합되었습니다.\n----\n위치= %s\n\n폴더를 바로 "
                                      u"여시겠습니까?",
                                      processed, names.output)) == IDYES) {
      ::ShellExecute(m_hWnd, u"open", names.folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
  } else if (mode == 9) {
    // Each picture is loaded just to learn whether it can be read, and dropped again at the end of
    // its turn. Unreadable ones are left out of the command, and processed counts those that
    // remain.
    std::vector<u16> loaded;
    for (const u16& f : files) {
      CxImage img;
      if (img.Load(f.c_str(), CXIMAGE_FORMAT_UNKNOWN)) loaded.push_back(f);
    }
    processed = static_cast<int>(loaded.size());
    const u16 output = names.folder + u"\\" + names.prefix + u"-animated.gif";
    // Quoted and indented for the final message. The command itself gets the plain path in fresh,
    // since arguments are passed as separate strings.
    const u16 outputArg = u"  \"" + output + u"\"";
    std::vector<std::string> args;
    bool done = false;
    // ImageMagick writes a GIF of its own beside the target, which takes the
    // target's name only after a good run: a failed or stopped run keeps the old GIF.
    const u16 fresh = names.folder + u"\\" + names.prefix + u"-animated.new.gif";
    if (processed && GfxMakeMagickGifArgs(magick, delay, loaded, fresh, IMAGE_MAGICK_MAX_ARG_BYTES, &args)) {
      // The starting values stand for failure: if the program never runs, ok stays 0 and the exit
      // code stays nonzero, so no success is read from them.
      int length = 0, ok = 0;
      DWORD exitCode = 0xFFFFFFFF;
      std::string errors;
      ::DeleteFileW(fresh.c_str());
      char* reply = GfxRunConsoleArgs(args, nullptr, &length, &ok, 30000, nullptr, nullptr, nullptr, &errors, &exitCode);
      // The reply's text is not used, but the buffer belongs to this method and must be freed;
      // free accepts null.
      std::free(reply);
      // The order of the tests matters, because the last one acts: the old GIF is replaced after
      // the run, the exit code and the new file have all passed. The existence test proves
      // something because any leftover of that name was deleted before the run. Both names lie in
      // the same folder, so the move is a rename.
      done = ok && exitCode == 0 && FILEEXISTS_W(fresh.c_str()) &&
             ::MoveFileExW(fresh.c_str(), output.c_str(), MOVEFILE_REPLACE_EXISTING);
      // Also covers a failed rename: the new file goes, and the GIF made earlier stays under its
      // name.
      if (!done) ::DeleteFileW(fresh.c_str());
      if (!done && !errors.empty()) AddLogMsgW(platform::Utf8ToWide(errors + "\r\n").c_str(), -1, 0, 1, 0);
    } else if (processed) {
      // Reached when there were readable pictures but the argument builder refused them. With no
      // readable picture neither branch runs, and the common failure message below follows.
      AddLogMsgW(u"■ The ImageMagick command would be too long: the GIF is not made.\r\n", -1, 0, 1, 0);
    }
    ::SetCursor(previous);
    if (!processed || !done) {
      Fail(m_hWnd, u"Failed");
      // Pictures may have been counted without a GIF being made; the caller must then get 0, not
      // that count.
      processed = done ? processed : 0;
    } else {
      Inform(m_hWnd, StrFormatT(u"%d file(s) merged to %s", processed, outputArg));
    }
  } else {
    // Every remaining mode ends here. No question was asked for it, as the outcome is just a
    // report.
    const image_frames_result_s r = GfxCheckImageFilesSize(files);
    ::SetCursor(previous);
    processed = r.processed;
    if (!processed)
      Fail(m_hWnd, u"Failed");
    else
      Inform(m_hWnd, StrFormatT(u"%d file(s) size calculation(%d failed)\nFile Total Length = %.2lf KB\n24 bit pixel = "
                                u"%.0lf Bytes (%.2lf KB)\n32 bit pixel = %.0lf Bytes (%.2lf KB)",
                                processed, r.failed, r.totalLength / 1024.0, r.bytes24, r.bytes24 / 1024.0, r.bytes32,
                                r.bytes32 / 1024.0));
  }
  return processed;
}

// ---- split, icons and conversions ----------------------------------------------------------------

int CPng9EditorDlg::SplitImage(BYTE kind, int convertTarget, int splitKind, int frameDelay, int /*reserved*/) {
  // Kind 3 converts several files and returns early. Other kinds take one picture: with
  // convertTarget 1 it becomes a single icon, otherwise it is cut into tiles, saved as PNG for
  // kind 1 and as ICO for the rest. splitKind matters to the tiles alone, frameDelay to the
  // conversion alone.
  if (kind == 3) {
    const std::vector<u16> files = ChooseFiles(this, TRUE, u".png", kConvertFilter);
    if (files.empty()) return 0;
    const image_convert_result_s r = GfxConvertImageFiles(files, convertTarget, frameDelay);
    if (r.converted < 1) {
      Fail(m_hWnd, u"변환된 이미지가 없습니다.");
      return 0;
    }
    u16 text = StrFormatT(u"Success.\n%d 개 파일이 변환되었습니다.", r.converted);
    if (r.framesLeftOut > 0) {
      // A GIF of this system holds at most that many frames; the rest are named, not dropped silently.
      const u16 note = StrFormatT(u"\n\nGIF 파일 하나에는 %d개 프레임까지 들어갑니다: 나머지 %d개 파일은 빠졌습니다.",
                                  IMAGE_GIF_MAX_FRAMES, r.framesLeftOut);
      text += note;
      // The note starts with two line feeds that set it apart in the message box; substr(2) drops
      // them so the log line has no blank lines before it.
      AddLogMsgW((note.substr(2) + u"\r\n").c_str(), -1, 0, 1, 0);
    }
    Inform(m_hWnd, text);
    return r.converted;
  }

  const std::vector<u16> chosen = ChooseFiles(this, FALSE, u".png", kTilesFilter);
  if (chosen.empty()) return 0;
  const u16& path = chosen.front();
  u16 folder, title;
  FolderAndTitle(path, &folder, &title);
  CxImage image;
  if (!image.Load(path.c_str(), CXIMAGE_FORMAT_UNKNOWN)) {
    Fail(m_hWnd, u"Cannot file open.");
    return 0;
  }
  const long w = static_cast<long>(image.GetWidth()), h = static_cast<long>(image.GetHeight());

  if (convertTarget == 1) {
    SIZE icon{};
    // The size test comes before the question. It also fills icon, which the save step needs, so
    // it cannot be skipped.
    if (!GfxIconSizeOf(w, h, &icon)) {
      Fail(m_hWnd, u"에러...이미지가 너무 크거나 너무 작습니다.");
      return 0;
    }
    if (Ask(m_hWnd, StrFormatT(u"이미지(%s)를 ICO 파일로 변경할까요?\n%dx%d\n\tFile : "
                               u"%s\n------------------------\n\n진행할까요?",
                               title, static_cast<int>(w), static_cast<int>(h), path)) != IDYES)
      return 0;
    // The icon lands beside its source under the same title: "C:\pics\a.png" gives
    // "C:\pics\a.ico".
    const u16 target = StrFormatT(u"%s%s.%s", folder, title, u"ico");
    if (!GfxSaveImageAsIcon(image, icon, target)) {
      Fail(m_hWnd, u"Failed to split image.");
      return 0;
    }
    Inform(m_hWnd, StrFormatT(u"Success.\n%d files created.\nPlease check %s%s.%s", 1, folder, title, u"ico"));
    return 1;
  }

  // The extension and the format are picked by the same test and must stay in step; otherwise a
  // file's name would not match its contents.
  const u16 ext = kind == 1 ? u"png" : u"ico";
  const DWORD format = kind == 1 ? CXIMAGE_FORMAT_PNG : CXIMAGE_FORMAT_ICO;
  const u16 gridText = StrFormatT(u"%d x %d", 100, 100);
  image_tile_grid_s grid;
  // The grid decides everything that follows: its rows, columns and tile size feed both the
  // question and the split. When no grid can be found the command ends before anything is written.
  if (!GfxCalcSplitGrid(w, h, splitKind, gridText.c_str(), &grid)) {
    Fail(m_hWnd, u"이미지를 분할 할 수 없습니다.");
    return 0;
  }
  // The counts are shown rows first, the sizes width first. A grid of 2 rows and 3 columns with
  // tiles of 100 x 100 reads "2x3" and "(100 x 100) * 6 = (300 x 200)".
  if (Ask(m_hWnd, StrFormatT(u"이미지를 %dx%d로 분할할까요?\n\t원본 크기 : %d x %d\n\t분할 크기 : (%d x %d) * %d = (%d x "
                             u"%d)\n\tFile : %s\n------------------------\n\n진행할까요?",
                             grid.rows, grid.columns, static_cast<int>(w), static_cast<int>(h), grid.tileWidth,
                             grid.tileHeight, grid.rows * grid.columns, grid.columns * grid.tileWidth,
                             grid.rows * grid.tileHeight, path)) != IDYES)
    return 0;
  const int saved = GfxSplitImageToTiles(image, folder, title, ext, format, grid);
  if (saved > 0)
    Inform(m_hWnd, StrFormatT(u"Success.\n%d files created.\nPlease check %s%s_*.%s", saved, folder, title, ext));
  else
    Fail(m_hWnd, StrFormatT(u"Failed to split image(%s).", gridText));
  return saved;
}

// The last two arguments have no effect on this path: the delay serves conversions, and the
// reserved value is never read.
void CPng9EditorDlg::OnImageSplit() { SplitImage(1, 0, 1, 3000, -1); }
void CPng9EditorDlg::OnImageSplitVertical() { SplitImage(1, 0, 2, 3000, -1); }
// Kind 2 with convertTarget 0 cuts the picture into ICO tiles. Turning the whole picture into one
// icon needs convertTarget 1 instead.
void CPng9EditorDlg::OnImageSplitToIcon() { SplitImage(2, 0, 0, 3000, -1); }

// ---- crop of the layout backgrounds --------------------------------------------------------------

void CPng9EditorDlg::OnBnClickedFileCrop() {
  // Stays 0 through every failed condition below, so no selection, an unreadable position and an
  // unknown folder all end in the same message.
  int saved = 0;
  CxUICtlDefRecord* row = GetSelectedCtrlRow();
  // The row must stand for a control of the canvas (found by its package, scene, group and number).
  if (m_pCurPkg && m_pCurGroup && m_pCurGroup->bg_ctrl && row && GetRowCtrl(row)) {
    RECT rect{};
    // Zeroed so that it is a valid empty string even if the column supplies no text.
    TCHAR path[260] = {};
    row->GetTextValue(path, UICTL_COL_FILE_PATH);
    u16 folder;
    if (row->GetPositionByRect(UICTL_COL_POS, &rect) && GfxLayoutFileFolder(m_pCurPkg->layout_dir, path, &folder))
      saved = GfxCropLayoutBackgrounds(folder, rect);
  }
  if (saved > 0)
    Inform(m_hWnd, u"배경을 새롭게 잘랐습니다.");
  else
    Fail(m_hWnd, u"잘려진 배경이 없습니다.");
}

// ---- merges of chosen files ----------------------------------------------------------------------

namespace {

// Shared by the horizontal and vertical commands. The merge function fills in the output path, the
// unit and total sizes and the cancel flag; this function just reports them.
void MergeChosenFiles(CPng9EditorDlg* dlg, BOOL vertical) {
  TCHAR output[MAX_PATH] = {};
  int cancelled = 0;
  SIZE unit{0, 0}, total{0, 0};
  const int count =
      GfxMergeAtlasImageFromFiles(nullptr, vertical, output, &cancelled, &unit, &total, CXIMAGE_FORMAT_PNG, kNoColour);
  if (count > 0) {
    const u16 text = StrFormatT(u"성공했습니다.\n%d 개의 파일이 병합되었습니다.\n----\n단위크기 : %d x %d\n전체 "
                                u"이미지크기 : %d x %d\n----\n위치= %s\n\n폴더를 바로 여시겠습니까?",
                                count, static_cast<int>(unit.cx), static_cast<int>(unit.cy), static_cast<int>(total.cx),
                                static_cast<int>(total.cy), u16(output));
    // Logged before the question, so the path and sizes stay on record whichever answer is given.
    dlg->AddLogMsgW((text + u"\r\n").c_str(), -1, 0, 1, 0);
    if (Ask(dlg->m_hWnd, text) == IDYES) {
      // ShellExecute is given the folder, not the picture, so that the folder opens; the title is
      // not needed here.
      u16 folder, title;
      FolderAndTitle(output, &folder, &title);
      ::ShellExecute(dlg->m_hWnd, u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
  } else if (!cancelled) {
    // A cancel is the user's own choice and passes without a message; a count of zero or less
    // without the cancel flag is reported as a failure.
    Fail(dlg->m_hWnd, u"파일을 병합하지 못했습니다");
  }
}

}  // namespace

// These two do not pass through mode 1 of MergeOrCheckImageFiles. A change to the questions or
// results there does not show up in these commands.
void CPng9EditorDlg::OnImageMergeHor() { MergeChosenFiles(this, FALSE); }
void CPng9EditorDlg::OnImageMergeVer() { MergeChosenFiles(this, TRUE); }

// ---- buttons without work of their own -----------------------------------------------------------

// 461 is greyed in the menu and has no route: the merge runs through 605 and 606.
void CPng9EditorDlg::OnBnClickedFileMerge() {}

void CPng9EditorDlg::OnBnClickedFileSplit() {
  if (m_pCbRotation) {
    const CString text = m_pCbRotation->GetEditText();
    // The typed text is passed as an argument, not as the format, so a '%' in it is plain text. If
    // the combo box does not exist, the earlier pattern stays.
    FormatT(m_szSplitPattern, 20, u"%s", text.GetString());
  }
  // The split text read as a size; no command uses it yet.
  long rows = 0, columns = 0;
  ReadSize(u16(m_szSplitPattern), &rows, &columns);
}

void CPng9EditorDlg::OnBnClickedFileRotate() {
  // Without the combo box the last stored angle is used again, since m_szLastAngle is then left as
  // it was.
  if (m_pCbRotation) {
    const CString text = m_pCbRotation->GetEditText();
    FormatT(m_szLastAngle, 20, u"%s", text.GetString());
  }
  const double angle = std::strtod(platform::WideToUtf8(m_szLastAngle).c_str(), nullptr);
  // Text without a number reads as 0 and rotates nothing. fabs keeps negative angles valid, so -90
  // passes, and the small limit replaces an exact comparison of a double with zero.
  if (std::fabs(angle) > 0.00001 && m_pImgView) m_pImgView->Rotate(angle);
}

void CPng9EditorDlg::RotateImages(double /*angle*/) {}
