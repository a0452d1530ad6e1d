// The editor's batch image commands: the layout-wide resize and cut runs
// (693, 692, 696, 697 and the resize of the current sheet) and the resize of
// picture files chosen in a file dialog (528 and 532 through the panel's
// image resize handler). Each asks first, copies what its run needs into a
// run record of its own and starts the worker; clicking again while the
// worker runs stops it. The worker's job bodies of run kinds 2, 3, 9 and 20
// are registered here; the runs themselves live in the image work
// (batch_resize_runs.cpp).
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../image-work/batch_resize_runs.h"
#include "msg_input_box.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/ximage.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "str_geometry.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

using platform::StrFormatT;

// What one started run works on; the worker holds its own reference, so a
// run started after a stop never changes what an older worker still reads.
struct CPng9EditorDlg::BatchRunParams {
  int kind = 0;
  BYTE subMode = 0;
  int outKind = 1;
  int imageFormat = 0;
  tagFSIZE ratio{0, 0};
  SIZE fixedSize{0, 0};
  BOOL bgGenerate = FALSE;
  BOOL mergeCells = TRUE;
  int loadOption = 1;
  std::u16string docPath;
  std::u16string sheet;
  std::u16string projectDir;
  std::vector<TCHAR*> files;  // owned copies
  int listMode = 0;
  int pixels = 0;
  ~BatchRunParams() {
    for (TCHAR* p : files) free(p);
  }
};

namespace {

using D = CPng9EditorDlg;

constexpr int kKindCutAll = 2;
constexpr int kKindConvert = 3;
constexpr int kKindVcpp = 6;
constexpr int kKindNinePatch = 9;
constexpr int kKindVcppAll = 10;
constexpr int kKindFileList = 20;

bool AskYesNo(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
void ShowError(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
}

std::u16string ComboText(CXTPControlComboBox* combo) {
  if (!combo) return {};
  const int sel = combo->GetCurSel();
  return (sel >= 0 ? combo->GetLBText(sel) : combo->GetEditText()).GetString();
}

void CopyCut(TCHAR* dst, size_t capacity, std::u16string_view src) {
  const size_t n = std::min(src.size(), capacity - 1);
  std::copy_n(src.data(), n, dst);
  dst[n] = 0;
}

void ToLowerX(TCHAR* text) {
  for (TCHAR* p = text; *p; ++p)
    if (*p == u'X') *p = u'x';
}

// "W x H" as two decimal numbers split at the first 'x'; no numbers (false)
// when there is no 'x' after the first character. A missing second number reads as 0.
bool ReadSizeText(const TCHAR* text, double* first, double* second) {
  *first = *second = 0;
  const std::u16string s = text ? text : u"";
  const size_t x = s.find(u'x');
  if (x == std::u16string::npos || x < 1) return false;
  const std::u16string a = s.substr(0, x), b = s.substr(x + 1);
  *first = tcstod(a.c_str(), nullptr);
  *second = tcstod(b.c_str(), nullptr);
  return true;
}

std::u16string FolderOf(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  return sep == std::u16string::npos ? std::u16string() : path.substr(0, sep + 1);
}

void SetChecked(const D* dlg, UINT id, BOOL on) {
  if (HWND h = dlg->m_hWnd ? ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id)) : nullptr)
    ::SendMessage(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SelectComboByData(const D* dlg, UINT id, int value) {
  HWND h = dlg->m_hWnd ? ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id)) : nullptr;
  if (!h) return;
  const LRESULT n = ::SendMessage(h, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i)
    if (static_cast<int>(::SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == value) {
      ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

// The text of a panel item, at most `chars` characters.
std::u16string PanelText(const D* dlg, int id, int chars) {
  HWND h = dlg->m_hWnd ? ::GetDlgItem(dlg->m_hWnd, id) : nullptr;
  if (!h) return {};
  std::vector<TCHAR> buf(static_cast<size_t>(chars) + 1, 0);
  ::GetWindowText(h, buf.data(), chars + 1);
  return buf.data();
}

void ShowPkgSwitches(const D* dlg, const ui_res_info_list_pkg_s* pkg) {
  if (!pkg) return;
  SetChecked(dlg, 1163, pkg->use_serial ? TRUE : FALSE);
  SetChecked(dlg, 1164, pkg->use_splash ? TRUE : FALSE);
}

std::shared_ptr<D::BatchRunParams> TakeRun(D* dlg) {
  EnterCriticalSection(&dlg->m_csLog);
  std::shared_ptr<D::BatchRunParams> run = dlg->m_pBatchRun;
  LeaveCriticalSection(&dlg->m_csLog);
  return run;
}

// Run kinds 2, 3 and 9: the workbook loaded by the worker itself (kind 2
// every sheet, the others the chosen sheet), each package resized or cut,
// a resized sheet saved. 1 when every package ran without error; -1 when
// the workbook gave no package; -2 after background or save errors; 0 when stopped.
int LayoutRunJob(D* dlg, int kind) {
  std::shared_ptr<D::BatchRunParams> run = TakeRun(dlg);
  if (!run || dlg->IsStopRequested()) return 0;
  kv_batch::ScopedRunOwner owner(dlg);
  const bool allSheets = kind == kKindCutAll;
  ui_res_pkg_map_t pkgs;
  int info = 0, count = 0;
  ui_res_info_list_pkg_s* pkg =
      CodeGenLoadUILayoutFromExcel(run->docPath.c_str(), allSheets ? u"" : run->sheet.c_str(), &info,
                                   allSheets ? TRUE : FALSE, &pkgs, nullptr, nullptr, nullptr, &count,
                                   run->loadOption, 1);
  if (!pkg) {
    dlg->AddLogMsgW(StrFormatT(u"> [*ERROR*] Invalid file or file not found. (%s)\r\n", run->docPath.c_str()).c_str(),
                    -1, 0, 1, 0);
    CodeGenClearUICtrlsAll(&pkgs);
    return -1;
  }
  const int subMode = allSheets ? 2 : run->subMode;
  const SIZE fixed = allSheets ? SIZE{0, 0} : run->fixedSize;
  const int bgMode = kind == kKindNinePatch ? 1 : 0;
  tagFSIZE ratio = run->ratio;
  int done = 0, errors = 0;
  std::vector<ui_res_info_list_pkg_s*> targets;
  if (allSheets) {
    for (auto& [num, p] : pkgs)
      if (p) targets.push_back(p);
  } else {
    targets.push_back(pkg);
  }
  for (ui_res_info_list_pkg_s* p : targets) {
    if (dlg->IsStopRequested()) break;
    done += D::ResizeOrSplitImages_Proc(p, run->projectDir.c_str(), run->projectDir.c_str(), subMode, run->outKind,
                                        run->imageFormat, nullptr, nullptr, nullptr, &ratio, fixed, 0, bgMode,
                                        run->bgGenerate, FALSE);
    errors |= D::m_nErrCode;
  }
  if (!dlg->IsStopRequested() && subMode == 1 && done > 0) {
    if (CodeGenSaveUILayoutToExcel(run->docPath.c_str(), run->docPath.c_str(), &pkgs, pkg, nullptr, nullptr, TRUE, 1,
                                   FALSE, FALSE, run->mergeCells) <= 0) {
      dlg->AddLogMsgW(StrFormatT(u"> [*ERROR*] The workbook could not be saved. (%s)\r\n", run->docPath.c_str()).c_str(),
                      -1, 0, 1, 0);
      errors |= 4;
    }
  }
  CodeGenClearUICtrlsAll(&pkgs);
  if (dlg->IsStopRequested()) return 0;
  return errors ? -2 : 1;
}

// Run kind 20: the chosen files resized; 1 when a file was written, else 0.
int FileListJob(D* dlg, int /*kind*/) {
  std::shared_ptr<D::BatchRunParams> run = TakeRun(dlg);
  if (!run || dlg->IsStopRequested()) return 0;
  kv_batch::ScopedRunOwner owner(dlg);
  tagFSIZE ratio = run->ratio;
  SIZE fixed = run->fixedSize;
  const int written = D::ResizeImagesWithFileList(&run->files, run->listMode, run->pixels, &ratio, &fixed);
  D::m_nErrCode = written > 0 ? 1 : 0;
  if (dlg->IsStopRequested()) return 0;
  return written > 0 ? 1 : 0;
}

[[maybe_unused]] const bool kJobsRegistered = [] {
  D::SetWorkerJob(kKindCutAll, &LayoutRunJob);
  D::SetWorkerJob(kKindConvert, &LayoutRunJob);
  D::SetWorkerJob(kKindNinePatch, &LayoutRunJob);
  D::SetWorkerJob(kKindFileList, &FileListJob);
  return true;
}();

const D::CommandRoute kBatchRoutes[] = {
    {693, &D::OnBnClickedFileSplitAll},
    {692, &D::OnBnClickedFileSplitVcppPngAll},
    {696, &D::OnBnClickedFileSplitBmpAll},
    {697, &D::OnBnClickedFileSplitAllPng9},
};

}  // namespace

// ---- commands

void CPng9EditorDlg::OnBnClickedFileSplitAll() {
  m_nOutSrcType = 1;
  m_nLayoutLoadOption = 1;
  ResizeOrSplitImages(2, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1);
}

void CPng9EditorDlg::OnBnClickedFileSplitVcppPngAll() {
  m_nOutSrcType = 2;
  m_nLayoutLoadOption = 2;
  ResizeOrSplitImages(2, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1);
}

void CPng9EditorDlg::OnBnClickedFileSplitBmpAll() {
  m_nOutSrcType = 2;
  m_nLayoutLoadOption = 2;
  ResizeOrSplitImages(2, CXIMAGE_FORMAT_BMP, 0, 0, 3000, -1);
}

void CPng9EditorDlg::OnBnClickedFileSplitAllPng9() {
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    ::MessageBox(m_hWnd, u"서버에 로그인하지 않았습니다.\n먼저 로그인을 해주세요", u"ERROR",
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  m_nOutSrcType = 1;
  m_nLayoutLoadOption = 1;
  ResizeOrSplitImages(9, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1);
}

void CPng9EditorDlg::OnResizeImages() { ResizeOrSplitImages(1, CXIMAGE_FORMAT_PNG, 0, 0, 3000, -1); }

// ---- the layout-wide run

int CPng9EditorDlg::ResizeOrSplitImages(BYTE mode, int imageFormat, int, int, int, int) {
  static const TCHAR kBadBase[] = u"Invalid resize option.\n기본 캔버스(화면) 크기를 입력해 주세요.";
  static const TCHAR kBadTarget[] = u"Invalid resize option.\nPlease enter scale or canvas size.";

  // 1. The size texts, the cut ratio and the current package.
  tagFSIZE ratio{0, 0};
  CalcUIResizeRatio(&ratio, nullptr);
  ToLowerX(m_szBaseRatio);
  ToLowerX(m_szTargetRatio);
  ui_res_info_list_pkg_s* previousPkg = m_pCurPkg;
  if (m_pImgView) m_pCurPkg = m_pImgView->GetCurPkg();
  ShowPkgSwitches(this, m_pCurPkg);

  // 2. By mode.
  SIZE fixed{0, 0};
  double bw = 0, bh = 0;
  std::u16string question;
  switch (mode) {
    case 1: {
      if (!ReadSizeText(m_szBaseRatio, &bw, &bh) || (bw <= 0 && bh <= 0)) {
        ShowError(m_hWnd, kBadBase);
        return 0;
      }
      double tw = 0, th = 0;
      if (!ReadSizeText(m_szTargetRatio, &tw, &th)) {
        ShowError(m_hWnd, kBadTarget);
        return 0;
      }
      if (th > 0) {
        fixed = SIZE{static_cast<LONG>(tw), static_cast<LONG>(th)};
        question = StrFormatT(u"Do you want to resize images with fixed size ?\nResize option : (%.0lf x %.0lf) -> "
                              u"(%.0lf x %.0lf) pixels",
                              bw, bh, tw, th);
      } else if (tw > 0) {
        ratio = tagFSIZE{tw, tw};
        question = StrFormatT(u"Do you want to resize images with scale ?\nResize option : (%.0lf x %.0lf) -> "
                              u"(%.1lf = %.1lf %%)",
                              bw, bh, tw, tw * 100.0);
      } else {
        ShowError(m_hWnd, kBadTarget);
        return 0;
      }
      break;
    }
    case 2:
      question = StrFormatT(u"UI 이미지를 자를까요?\n이미지는 배경과 normal/pressed/disabled 이미지를 병합하여 "
                            u"잘라줍니다.\n--------------\n기준 크기 : %s\n목표 크기 : %s\n배율 : X = %.1f%%, Y = "
                            u"%.1f%%\n--------------\n\nUI 이미지를 자를까요?",
                            m_szBaseRatio, m_szTargetRatio, ratio.cx * 100.0, ratio.cy * 100.0);
      break;
    case 6:
      question = u"VC++ 소스 코드를 생성할까요?\n(먼저 VC++용 PNG를 자르신 후 실행하세요)\n\nVC++ 소스를 생성할까요?";
      break;
    case 9:
      question = u"UI 이미지를 9.PNG(9-패치 PNG)로 자를까요?\n이미지는 배경과 normal/pressed/disabled 이미지를 "
                 u"병합하여 잘라줍니다.\n\nUI 이미지를 자를까요?";
      break;
    case 10:
      question = u"VC++ 전체 소스 코드를 생성할까요?\n(PNG는 자동으로 다시 생성됩니다.)\n\n전체 VC++ 소스를 "
                 u"생성할까요?";
      break;
    default:
      ShowError(m_hWnd, u"잘못된 옵션입니다");
      return 0;
  }
  if (!AskYesNo(m_hWnd, question)) return 0;
  if (m_pCurPkg) {
    SelectComboByData(this, 221, m_pCurPkg->singleton_mode);
    ShowPkgSwitches(this, m_pCurPkg);
  }

  // 3. The run parameters. A base height of 0 would make the vertical
  // factor infinite: the horizontal one serves both then.
  if (fixed.cx > 0 || fixed.cy > 0) {
    if (bw > 0) {
      ratio.cx = fixed.cx / bw;
      ratio.cy = bh > 0 ? fixed.cy / bh : ratio.cx;
    }
  }
  m_batchSize = BatchResizeSize{ratio.cx, ratio.cy, fixed.cx, fixed.cy};
  m_nRunImageFormat = imageFormat;
  m_nRunSubMode = mode;

  // 4. A click while the worker runs stops it.
  if (IsWorkerRunning()) {
    StopRunningWorker();
    if (m_pLogEdit && m_pLogEdit->m_hWnd) m_pLogEdit->SetReadOnly(FALSE);
    LockUiCtrlsForBuild(TRUE);
    m_pCurPkg = previousPkg;
    return 0;
  }

  // 5. The run kind and its status text.
  const int kind = (mode == kKindVcpp || mode == kKindVcppAll || mode == kKindNinePatch) ? mode : kKindConvert;
  const TCHAR* status = kind == kKindVcpp        ? u"..VC++ 소스코드를 생성합니다..."
                        : kind == kKindVcppAll   ? u"..VC++ 소스 전체를 생성합니다..."
                        : kind == kKindNinePatch ? u"..9 패치 이미지로 자릅니다..."
                                                 : u"..Image Converting...";

  // 6. What the worker works on, then the worker.
  CopyCut(m_szRunSheet, std::size(m_szRunSheet), ComboText(m_pCbModule));
  auto run = std::make_shared<BatchRunParams>();
  run->kind = kind;
  run->subMode = mode;
  run->outKind = m_nOutSrcType;
  run->imageFormat = imageFormat;
  run->ratio = ratio;
  run->fixedSize = fixed;
  run->bgGenerate = m_bBgGenerateOn;
  run->mergeCells = m_bExcelCellMergeOn;
  run->loadOption = m_nLayoutLoadOption;
  run->docPath = GetDocPath();
  run->sheet = m_szRunSheet;
  run->projectDir = FolderOf(run->docPath);
  EnterCriticalSection(&m_csLog);
  m_pBatchRun = run;
  LeaveCriticalSection(&m_csLog);
  const bool vcpp = kind == kKindVcpp || kind == kKindVcppAll;
  if (vcpp) {
    // The VC++ jobs read the document, the sheet and the panel's model and
    // language texts taken here on the window thread.
    m_strJobDocPath = run->docPath;
    m_strJobSheetName = CurrentSheetForCommands();
    m_strJobModelText = PanelText(this, 553, 50);
    m_strJobLangText = PanelText(this, 1132, 90);
  }
  StartWorker(kind, status, vcpp ? TRUE : FALSE);
  return 0;
}

// ---- the file-list resize

void CPng9EditorDlg::ResizeImagesWithRatio(int listMode, int pixels) {
  // 1. The size or ratio.
  if (!m_szImgResizeWidthHeight[0]) CopyCut(m_szImgResizeWidthHeight, std::size(m_szImgResizeWidthHeight), u"640 x 480");
  TCHAR answer[100] = {};
  CopyCut(answer, std::size(answer), m_szImgResizeWidthHeight);
  if (CMsgInputBox::InputBox(m_hWnd, u"이미지 크기 변경", u"===이미지 크기 형식===\n ■ Width x Height 입력 가능\n",
                             answer, static_cast<DWORD>(std::size(answer)), 0) != 1)
    return;
  CopyCut(m_szImgResizeWidthHeight, std::size(m_szImgResizeWidthHeight), answer);

  // 2. A ratio "w : h" (each strictly between 0.01 and 10) or a size "W x H" (each above 5).
  m_batchSize = BatchResizeSize{};
  const std::u16string text = answer;
  bool valid = false;
  if (const size_t colon = text.find(u':'); colon != std::u16string::npos) {
    m_batchSize.ratio_cx = tcstod(text.substr(0, colon).c_str(), nullptr);
    m_batchSize.ratio_cy = tcstod(text.substr(colon + 1).c_str(), nullptr);
    auto inRange = [](double v) { return v > 0.01 && v < 10.0; };
    valid = inRange(m_batchSize.ratio_cx) && inRange(m_batchSize.ratio_cy);
  } else {
    const size_t x = text.find(u'x');
    m_batchSize.width = static_cast<LONG>(tcstol(text.substr(0, x).c_str(), nullptr, 10));
    m_batchSize.height = x == std::u16string::npos ? 0 : static_cast<LONG>(tcstol(text.substr(x + 1).c_str(), nullptr, 10));
    valid = m_batchSize.width > 5 && m_batchSize.height > 5;
  }

  // 3. A running worker is offered to be stopped instead.
  if (IsWorkerRunning()) {
    const TCHAR* q = m_nJobMode == kKindFileList ? u"Stop Image Resizing?\n\nStop?" : u"Stop Thread?\n\nStop?";
    if (AskYesNo(m_hWnd, q)) {
      StopRunningWorker();
      for (TCHAR* p : m_listFiles2) free(p);
      m_listFiles2.clear();
    }
    return;
  }

  // 4. The question of the mode.
  std::u16string question;
  if (listMode == 50) {
    question = StrFormatT(u"여러 파일을 (%d x %d)크기 + 1:1 비율로 가운데로 조정할까요?\n-----\n[예]를 선택후, 파일을 "
                          u"선택해 주세요",
                          static_cast<int>(m_batchSize.width), static_cast<int>(m_batchSize.height));
  } else if (listMode != 0) {
    question = StrFormatT(u"여러 파일의 크기를 조절할까요?\n------\n방향 : %s\n픽셀 : %d px", u"가로 조정", pixels);
  } else if (!valid) {
    ShowError(m_hWnd, StrFormatT(u"Please enter width & height ratio.\n----------------------------\nRecommend value = "
                                 u"1 : 1.05 or 100 x 100\nCurrent = Ratio (%.2lf : %.2f) or Size (%d x %d)lf\nCurrent "
                                 u"Text = %s\n---------------------\nPlease check ratio value.",
                                 m_batchSize.ratio_cx, m_batchSize.ratio_cy, static_cast<int>(m_batchSize.width),
                                 static_cast<int>(m_batchSize.height), answer));
    return;
  } else if (m_batchSize.width < 6) {
    question = StrFormatT(u"Do you want to resize images with ratio.\n------------------------\nAlgorithm = "
                          u"BI-CUBIC2(interpolates from 16 neighbouring pixels.)\nResize Ratio = Width vs Height is "
                          u"%.2lf : %.2lf\n(width is %.2lf %% of height)\n------------------------\n\nAre you "
                          u"proceed?\n(Next select multiple images)",
                          m_batchSize.ratio_cx, m_batchSize.ratio_cy,
                          m_batchSize.ratio_cx * 100.0 / m_batchSize.ratio_cy);
  } else {
    question = StrFormatT(u"Do you want to resize images with fixed size.\n------------------------\nAlgorithm = "
                          u"BI-CUBIC2(interpolates from 16 neighbouring pixels.)\nFixed size = Width vs Height is %d x "
                          u"%d\n(width is %.2lf %% of height)\n------------------------\n\nAre you proceed?\n(Next "
                          u"select multiple images)",
                          static_cast<int>(m_batchSize.width), static_cast<int>(m_batchSize.height),
                          m_batchSize.width * 100.0 / m_batchSize.height);
  }
  if (!AskYesNo(m_hWnd, question)) return;

  // 5. The files.
  for (TCHAR* p : m_listFiles2) free(p);
  m_listFiles2.clear();
  CFileDialog picker(TRUE, u".png", nullptr,
                     OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                     u"PNG/JPG files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|Backup PNG Files "
                     u"(*.bak)|*.bak|All Files (*.*)|*.*||",
                     this);
  std::vector<TCHAR> names(200000, 0);
  picker.m_ofn.lpstrFile = names.data();
  picker.m_ofn.nMaxFile = static_cast<DWORD>(names.size());
  if (picker.DoModal() == IDOK) {
    for (CFileDialog::POSITION pos = picker.GetStartPosition(); pos;) {
      const std::u16string path = picker.GetNextPathName(pos);
      if (!path.empty()) m_listFiles2.push_back(tcsdup(path.c_str()));
    }
  }

  // 6. The worker.
  if (m_listFiles2.empty()) {
    if (m_pLogEdit && m_pLogEdit->m_hWnd) ::SetWindowText(m_pLogEdit->m_hWnd, u"Nothing selected.\r\n");
    return;
  }
  m_nListMode = listMode;
  m_nListPixels = pixels;
  auto run = std::make_shared<BatchRunParams>();
  run->kind = kKindFileList;
  run->ratio = tagFSIZE{m_batchSize.ratio_cx, m_batchSize.ratio_cy};
  run->fixedSize = SIZE{m_batchSize.width, m_batchSize.height};
  run->listMode = listMode;
  run->pixels = pixels;
  for (const TCHAR* p : m_listFiles2) run->files.push_back(tcsdup(p));
  EnterCriticalSection(&m_csLog);
  m_pBatchRun = run;
  LeaveCriticalSection(&m_csLog);
  TCHAR start[80];
  FormatT(start, std::size(start), u"..Resizing %d files..Please wait..\r\n", static_cast<int>(m_listFiles2.size()));
  StartWorker(kKindFileList, start, FALSE);
}
