// CTargetSelectDlg: StartOperationCmd (the checks, the question, the command
// of each mode) and the start and stop of the worker thread; the helpers
// shared by the dialog's sources.
#include <sys/stat.h>

#include <algorithm>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/sync.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "process_helpers.h"
#include "target_select_dlg.h"
#include "target_select_internal.h"

namespace kv_tsd {

NameParts SplitName(const std::u16string& path) {
  NameParts p;
  const size_t sep = path.find_last_of(u"\\/");
  p.folder = sep == std::u16string::npos ? std::u16string() : path.substr(0, sep);
  p.name = sep == std::u16string::npos ? path : path.substr(sep + 1);
  const size_t dot = p.name.rfind(u'.');
  p.title = dot == std::u16string::npos ? p.name : p.name.substr(0, dot);
  p.ext = dot == std::u16string::npos ? std::u16string() : p.name.substr(dot + 1);
  return p;
}

std::u16string Lower(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return text;
}

bool EqualsNoCase(const std::u16string& a, const std::u16string& b) { return Lower(a) == Lower(b); }

bool ExtInList(const std::u16string& ext, const char16_t* list, bool lower) {
  if (ext.empty() || !list) return false;
  const std::u16string key = u"." + (lower ? Lower(ext) : ext) + u".";
  return std::u16string(list).find(key) != std::u16string::npos;
}

bool HoldsQuote(const char16_t* text) {
  if (!text) return false;
  for (; *text; ++text)
    if (*text == u'"') return true;
  return false;
}

std::u16string FolderPattern(const std::u16string& folder) {
  std::u16string f = folder;
  while (f.size() > 1 && (f.back() == u'\\' || f.back() == u'/')) f.pop_back();
  return f + u"\\*.*";
}

std::vector<std::u16string> TargetEntries(const char16_t* list) {
  std::vector<std::u16string> out;
  if (!list) return out;
  const std::u16string text(list);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string entry = text.substr(start, end - start);
    if (!entry.empty() && entry[0] == u'*') entry.erase(0, 1);
    if (entry.size() > TSD_TARGET_ENTRY_CHARS - 1) entry.resize(TSD_TARGET_ENTRY_CHARS - 1);
    if (!entry.empty()) out.push_back(entry);
    start = end + 1;
  }
  return out;
}

char16_t BadTargetChar(const std::u16string& target) {
  for (char16_t c : target)
    if (std::u16string_view(u"*&^%$#@!~;|`\"").find(c) != std::u16string_view::npos) return c;
  return 0;
}

std::u16string DeviceFolder(const std::u16string& target) {
  std::u16string t = target;
  if (!t.empty() && t.back() == u'\\') t.back() = u'/';
  if (t.empty() || t.back() != u'/') t += u'/';
  return t;
}

std::u16string FillFormat(const std::u16string& format, const std::u16string& value) {
  std::u16string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      out += value;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

void ParseMediaPreset(const std::u16string& target, const std::u16string& source, std::u16string* options,
                      std::u16string* output) {
  auto skipBlanks = [](const std::u16string& s, size_t from) {
    while (from < s.size() && (s[from] == u' ' || s[from] == u'\t')) ++from;
    return from;
  };
  std::u16string opts, format;
  const size_t at = target.find(u'@');
  const size_t close = target.find(u']');
  if (at != std::u16string::npos) {
    const size_t from = close != std::u16string::npos && close < at ? close + 1 : 0;
    const size_t begin = skipBlanks(target, from);
    opts = begin < at ? target.substr(begin, at - begin) : std::u16string();
    format = target.substr(skipBlanks(target, at + 1));
  } else {
    const size_t from = close != std::u16string::npos ? close + 1 : 0;
    opts = target.substr(skipBlanks(target, from));
  }
  while (!opts.empty() && (opts.back() == u' ' || opts.back() == u'\t')) opts.pop_back();
  while (!format.empty() && (format.back() == u' ' || format.back() == u'\t')) format.pop_back();
  if (opts.size() > TSD_OPTION_CHARS - 1) opts.resize(TSD_OPTION_CHARS - 1);
  if (format.empty()) format = u"%s.n.mp4";
  if (options) *options = opts;
  if (output) *output = FillFormat(format, source);
}

int ImageFormatOfTarget(const std::u16string& target, int* quality) {
  if (quality) *quality = 100;
  auto starts = [&](const char16_t* prefix) { return target.rfind(prefix, 0) == 0; };
  if (target.find(u']') == std::u16string::npos) return CXIMAGE_FORMAT_PNG;
  if (starts(u"[to JPG]")) {
    size_t i = 8;
    while (i < target.size() && target[i] == u' ') ++i;
    if (quality && i < target.size() && target[i] >= u'0' && target[i] <= u'9') {
      long q = 0;
      while (i < target.size() && target[i] >= u'0' && target[i] <= u'9' && q < 100000) q = q * 10 + (target[i++] - u'0');
      *quality = static_cast<int>(std::clamp(q, 10L, 100L));
    }
    return CXIMAGE_FORMAT_JPG;
  }
  if (starts(u"[to BMP]")) return CXIMAGE_FORMAT_BMP;
  if (starts(u"[to GIF]")) return CXIMAGE_FORMAT_GIF;
  return CXIMAGE_FORMAT_PNG;
}

void ApplyDefaultToolPaths(CTargetSelectDlg& dlg) {
  if (!dlg.m_szToolPath[0])
    CopyCut(dlg.m_szToolPath, (std::u16string(dlg.m_szToolsDir) + u"platform-tools\\adb.exe").c_str());
  if (!dlg.m_szAaptPath[0]) CopyCut(dlg.m_szAaptPath, (std::u16string(dlg.m_szToolsDir) + u"aapt.exe").c_str());
}

bool ToolExists(const char16_t* path) {
  if (!path || !*path) return false;
  if (FILEEXISTS_W(path)) return true;
  const std::u16string p(path);
  return p.size() > 4 && EqualsNoCase(p.substr(p.size() - 4), u".exe") &&
         FILEEXISTS_W(p.substr(0, p.size() - 4).c_str());
}

bool ArchiveViolates(CTargetSelectDlg& dlg, const std::u16string& path) { return dlg.IsViolated(path.c_str()) != 0; }

std::u16string ForbiddenBlock(const CTargetSelectDlg& dlg, const std::u16string& path, bool byExtension) {
  CString t;
  t = u"*******************************\r\n***** WARNING. FORBIDDEN *****\r\n*******************************\r\n";
  t.AppendFormat(u"File : %s\r\n", path.c_str());
  if (byExtension) {
    t += u"Source code files cannot be downloaded.\r\n";
  } else {
    t.AppendFormat(u"Source files : %d, Drawing files : %d, Forbidden entries : %d\r\n", dlg.m_nSrcFileCnt,
                   dlg.m_nDwgFileCnt, dlg.m_nForbiddenCnt);
    if (dlg.m_szForbiddenNames[0]) t.AppendFormat(u"Forbidden : %s\r\n", dlg.m_szForbiddenNames);
    t += u"Archives that contain source code files cannot be downloaded.\r\n";
  }
  t += u"*******************************\r\n";
  return std::u16string(t.GetString());
}

}  // namespace kv_tsd

namespace {

std::string Utf8(const std::u16string& s) { return platform::WideToUtf8(s); }
std::string Native(const std::u16string& s) { return platform::NativePath(s); }

// The converter options as arguments (split at blanks; quotes never reach here).
std::vector<std::string> SplitOptions(const std::u16string& options) {
  std::vector<std::string> out;
  for (const std::u16string& a : GfxSplitCommandLine(options.c_str())) out.push_back(Utf8(a));
  return out;
}

}  // namespace

// ---- the start button and StartOperationCmd --------------------------------------------------

void CTargetSelectDlg::OnBnClickedStart() {
  if (m_editLoginId.m_hWnd) m_strLoginId = m_editLoginId.GetWindowText().c_str();
  if (m_editLoginPwd.m_hWnd) m_strLoginPwd = m_editLoginPwd.GetWindowText().c_str();
  if (m_comboTarget.m_hWnd && !IsWorkerRunning())
    kv_tsd::CopyCut(m_szTarget, m_comboTarget.GetWindowText().c_str());
  StartOperationCmd(0);
}

DWORD CTargetSelectDlg::StartOperationCmd(int noConfirm) {
  using kv_tsd::CopyCut;
  kv_tsd::ApplyDefaultToolPaths(*this);
  // A worker that has ended but whose end has not reached the window yet.
  if (m_hWorkerThread && WaitForSingleObject(m_hWorkerThread, 0) == WAIT_OBJECT_0) OnWorkerEnded(m_nRunSerial.load());
  if (IsWorkerRunning()) {
    if (::MessageBox(m_hWnd, u"Stop Operation?\n", u"Question", MB_YESNO | MB_ICONQUESTION) == IDYES) {
      StopOperation();
      AddLogMsgW(u"\r\n>> Operation stopped.\r\n", -1, FALSE);
    }
    return 0;
  }
  auto fail = [this](const char16_t* text, const char16_t* caption) {
    if (text) ::MessageBox(m_hWnd, text, caption, MB_OK | MB_ICONERROR);
    m_nAutoRun &= ~TSD_AUTORUN_CLOSE;
    return 0;
  };
  if (!kv_tsd::ToolExists(m_szToolPath)) {
    const char16_t* text = nullptr;
    if (m_nMode == TSD_MODE_DEVICE)
      text = m_bInstall ? u"Cannot find installer application. please check application file."
                        : u"Cannot find download application. please check application file.";
    else if (m_nMode == TSD_MODE_MEDIA)
      text = u"Cannot find MP4 convert application. please check application file.";
    else if (m_nMode == TSD_MODE_IMAGE)
      text = u"Cannot find image convert application. please check application file.";
    return fail(text, u"Error");
  }
  // A '"' would end a quoted argument of the command's text.
  for (const char16_t* p : {static_cast<const char16_t*>(m_szToolPath), static_cast<const char16_t*>(m_szSrcPath)}) {
    if (kv_tsd::HoldsQuote(p)) {
      CString text;
      text.Format(u"Invalid path.\nBad : %s", p);
      return fail(text, u"Error");
    }
  }

  CString question;
  if (m_nMode == TSD_MODE_IMAGE || m_nMode == TSD_MODE_MEDIA) {
    if (m_bInstall)
      question.Format(u"Start download file (if apk file, will be installed) ? \nFiles : %s\n", m_szSrcPath);
    else if (m_nMode == TSD_MODE_IMAGE)
      question.Format(u"Start image file converting ? \nFiles : %s\n", m_szSrcPath);
    else
      question.Format(u"Start movie/music file converting ? \nFiles : %s\n", m_szSrcPath);
    if (kv_tsd::HoldsQuote(m_szTarget)) {
      CString text;
      text.Format(u"Destination folder is invalid.\nBad : %s", m_szTarget);
      if (m_comboTarget.m_hWnd) m_comboTarget.SetFocus();
      return fail(text, u"Error");
    }
  } else {
    // The device: the one selected in the box, checked again.
    if (m_comboDevice.m_hWnd && m_comboDevice.GetCurSel() >= 0) {
      std::u16string item = m_comboDevice.GetLBText(m_comboDevice.GetCurSel());
      const size_t slash = item.find(u'/');
      if (slash != std::u16string::npos) item.resize(slash);
      CopyCut(m_szDeviceSerial, item.c_str());
    }
    OnBnClickedRefreshDevices();
    if (!m_szDeviceSerial[0]) return fail(u"Please select Android device.", u"Error");
    if (kv_tsd::HoldsQuote(m_szDeviceSerial)) {
      CString text;
      text.Format(u"Invalid path.\nBad : %s", m_szDeviceSerial);
      return fail(text, u"Error");
    }
    if (!m_szSrcPath[0]) return fail(u"Please select source file.\nYou can drag file and drop to this window.", u"Error");
    if (!m_szTarget[0]) return fail(u"Please select target directory.", u"Error");
    if (kv_tsd::BadTargetChar(m_szTarget)) {
      CString text;
      text.Format(u"Destination folder is invalid.\nBad : %s", m_szTarget);
      if (m_comboTarget.m_hWnd) m_comboTarget.SetFocus();
      return fail(text, u"Error");
    }
    question.Format(u"Start Copy file to Android device ? \n------------\nDevice : %s\nFile : %s\nDestination : %s\n",
                    m_szDeviceSerial, m_szSrcPath, m_szTarget);
  }
  if (!noConfirm && ::MessageBox(m_hWnd, question, u"Question", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;

  // Silent ends.
  if (!m_szTarget[0] || !m_szToolPath[0] || !m_szCmdFmt[0] || !m_szSrcPath[0]) return 0;
  const std::u16string source = m_szSrcPath;
  const size_t star = source.find(u'*');
  if (star != std::u16string::npos) {
    std::u16string folder = source.substr(0, star);
    while (folder.size() > 1 && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
    if (!DIRECTORYEXISTS_W(folder.c_str())) return 0;
    m_bFolder = 1;
  } else {
    if (!FILEEXISTS_W(source.c_str())) return 0;
    m_bFolder = 0;
  }
  if (!kv_tsd::ToolExists(m_szToolPath)) return 0;

  // Size and its limit.
  m_nSizeLimit = 0;
  if (m_nMode != TSD_MODE_MEDIA && m_nMode != TSD_MODE_IMAGE && m_pRunSetting &&
      m_pRunSetting->adb_transfer_limit_mb > 0)
    m_nSizeLimit = static_cast<UINT64>(m_pRunSetting->adb_transfer_limit_mb) * 1048576ull;
  if (m_bFolder) {
    m_nSize = 1;
    m_bSingleFile = 0;
  } else {
    struct stat st {};
    const std::string native = platform::ResolveExisting(Native(source));
    m_nSize = ::stat(native.c_str(), &st) == 0 ? static_cast<UINT64>(st.st_size) : 0;
    m_bSingleFile = 1;
  }
  if (m_nSize == 0) {
    AddLogMsgW(u"Error : Bad file...\r\n", -1, FALSE);
    return 0;
  }
  if (m_nSizeLimit && m_nSize >= m_nSizeLimit) {
    AddLogMsgW(u"Error : File size is over limit size.\r\n", -1, FALSE);
    return 0;
  }

  // Names, device, target, tick.
  kv_tsd::NameParts parts = kv_tsd::SplitName(m_bFolder ? source.substr(0, star) : source);
  if (m_bFolder) {
    std::u16string folder = source.substr(0, star);
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
    parts = kv_tsd::SplitName(folder);
    parts.ext.clear();
  }
  CopyCut(m_szSrcName, parts.name.c_str());
  CopyCut(m_szSrcExt, parts.ext.c_str());
  if (m_nMode != TSD_MODE_MEDIA && m_nMode != TSD_MODE_IMAGE)
    CopyCut(m_szTarget, kv_tsd::DeviceFolder(m_szTarget).c_str());
  m_dwOpTick = GetTickCount();
  m_szApkPath[0] = 0;
  m_szCmd[0] = 0;
  m_cmdArgs.clear();
  const std::u16string tool = m_szToolPath;
  const std::u16string target = m_szTarget;
  const std::u16string serial = m_szDeviceSerial;
  const double mib = static_cast<double>(m_nSize) / 1048576.0;
  CString text;

  if (m_bFolder) {
    if (m_nMode == TSD_MODE_MEDIA || m_nMode == TSD_MODE_IMAGE)
      text.Format(u"Please wait...\r\nConverting %s (DIRECTORY SELECTED)\r\n> Violation check will be started in DIR "
                  u"mode...\r\n",
                  m_szSrcPath);
    else
      text.Format(u"Please wait...\r\nDownloading/Installing %s (DIRECTORY SELECTED)\r\n> Violation check will be "
                  u"started in DIR mode...\r\n",
                  m_szSrcPath);
    AddLogMsgW(text, -1, FALSE);
    StartWorker();
    return 0;
  }

  CString cmd;
  if (m_nMode == TSD_MODE_DEVICE) {
    // The company rule also holds for a source that the host set.
    const bool forbidden = kv_tsd::ExtInList(parts.ext, TSD_FORBIDDEN_EXTS_DROP, false);
    if (forbidden || kv_tsd::ArchiveViolates(*this, source)) {
      const std::u16string block = kv_tsd::ForbiddenBlock(*this, source, forbidden);
      AddLogMsgW(block.c_str(), -1, FALSE);
      ::MessageBox(m_hWnd, block.c_str(), u"Forbidden", MB_OK | MB_ICONWARNING);
      m_nAutoRun &= ~TSD_AUTORUN_CLOSE;
      return 0;
    }
    if (m_bInstall && kv_tsd::EqualsNoCase(parts.ext, u"apk")) {
      CopyCut(m_szApkPath, source.c_str());
      cmd.Format(u"\"%s\" -s %s install -r -t -d \"%s\"", tool.c_str(), serial.c_str(), source.c_str());
      m_cmdArgs = {Utf8(tool), "-s", Utf8(serial), "install", "-r", "-t", "-d", Native(source)};
      text.Format(u"Please wait...\r\n*Installing %s/%s (%.1lf MB)...\r\n", serial.c_str(), parts.name.c_str(), mib);
    } else {
      cmd.Format(u"\"%s\" -s %s push \"%s\" \"%s\"", tool.c_str(), serial.c_str(), source.c_str(), target.c_str());
      m_cmdArgs = {Utf8(tool), "-s", Utf8(serial), "push", Native(source), Utf8(target)};
      text.Format(u"Please wait...\r\nDownloading %s (%.1lf MB)...\r\n", parts.name.c_str(), mib);
    }
    CopyCut(m_szOutputPath, (target + parts.name).c_str());
    CopyCut(m_szCmd, cmd.GetString());
    const int allowed =
        IsUserOpAllowed(4, m_dwOpTick, 0, 1, m_szOutputPath, m_szSrcName, m_szSrcExt, static_cast<DWORD>(m_nSize),
                        m_nSize, m_szTarget, m_szZipEntryNames, m_nZipEntryCnt, m_nSrcFileCnt, m_nDwgFileCnt,
                        m_szForbiddenNames, m_nForbiddenCnt);
    AddLogMsgW(text, -1, FALSE);
    if (!allowed) {
      m_szCmd[0] = 0;
      m_cmdArgs.clear();
      m_szApkPath[0] = 0;
      AddLogMsgW(u"Fatal Error.\r\nPlease check internet connect.\r\n", -1, FALSE);
      ::MessageBox(m_hWnd, u"Operation not allowed.", u"Fatal Error", MB_OK | MB_ICONERROR);
      m_nAutoRun &= ~TSD_AUTORUN_CLOSE;
      return 0;
    }
    StartWorker();
    return 0;
  }

  if (m_nMode == TSD_MODE_MEDIA) {
    std::u16string options, output;
    kv_tsd::ParseMediaPreset(target, source, &options, &output);
    if (output.size() >= TSD_PATH_CHARS || kv_tsd::HoldsQuote(output.c_str())) {
      AddLogMsgW(u"Error : Bad output path.\r\n", -1, FALSE);
      return 0;
    }
    CopyCut(m_szOutputPath, output.c_str());
    cmd.Format(u"\"%s\" -i \"%s\" -y -threads 2 %s \"%s\"", tool.c_str(), source.c_str(), options.c_str(),
               output.c_str());
    m_cmdArgs = {Utf8(tool), "-i", Native(source), "-y", "-threads", "2"};
    for (std::string& a : SplitOptions(options)) m_cmdArgs.push_back(std::move(a));
    m_cmdArgs.push_back(Native(output));
  } else if (m_nMode == TSD_MODE_IMAGE) {
    int quality = 100;
    m_nTargetImgFormat = kv_tsd::ImageFormatOfTarget(target, &quality);
    m_nJpegQuality = quality;
    static const struct {
      int format;
      const char16_t* ext;
    } kExts[] = {{CXIMAGE_FORMAT_PNG, u".png"}, {CXIMAGE_FORMAT_JPG, u".jpg"}, {CXIMAGE_FORMAT_BMP, u".bmp"},
                 {CXIMAGE_FORMAT_GIF, u".gif"}};
    std::u16string output = parts.folder.empty() ? parts.title : parts.folder + u"\\" + parts.title;
    for (const auto& e : kExts)
      if (e.format == m_nTargetImgFormat) output += e.ext;
    if (output.size() >= TSD_PATH_CHARS) return 0;
    CopyCut(m_szOutputPath, output.c_str());
    cmd.Format(u"Converting \"%s\" to \"%s\"", source.c_str(), output.c_str());
  } else {
    if (kv_tsd::HoldsQuote(m_szDeviceSerial) || kv_tsd::HoldsQuote(m_szTarget)) {
      CString bad;
      bad.Format(u"Destination folder is invalid.\nBad : %s", m_szTarget);
      return fail(bad, u"Error");
    }
    cmd.Format(u"\"%s\" -i \"%s\" %s \"%s\"", tool.c_str(), serial.c_str(), source.c_str(), target.c_str());
    m_cmdArgs = {Utf8(tool), "-i", Utf8(serial), Native(source), Utf8(target)};
    CopyCut(m_szOutputPath, (target + parts.name).c_str());
  }
  CopyCut(m_szCmd, cmd.GetString());
  text = m_szCmd;
  text += u"\r\n";
  AddLogMsgW(text, -1, FALSE);
  StartWorker();
  return 0;
}

// ---- the worker thread -----------------------------------------------------------------------

void CTargetSelectDlg::StartWorker() {
  m_nStopRequest.store(0);
  m_bCloseAfterEnd.store(false);
  if (m_hWnd) KillTimer(TSD_CLOSE_TIMER_ID);  // a new run cancels the last one's close
  m_nRunState = TSD_RUN_FAILED;
  ++m_nRunSerial;
  DWORD id = 0;
  m_hWorkerThread = CreateThread(nullptr, 0, &CTargetSelectDlg::RunCmd_Proc, this, 0, &id);
  m_dwWorkerThreadId = m_hWorkerThread ? id : 0;
  if (!m_hWorkerThread) AddLogMsgW(u">> Cannot start the worker.\r\n", -1, FALSE);
}

void CTargetSelectDlg::StopOperation() {
  if (!m_hWorkerThread) return;
  m_nStopRequest.store(1);
  // The runner is asked again while the worker lives: it may have started its
  // next command after the first request.
  do GfxStopConsoleCmd();
  while (WaitForSingleObject(m_hWorkerThread, 50) == WAIT_TIMEOUT);
  CloseHandle(m_hWorkerThread);
  m_hWorkerThread = nullptr;
  m_dwWorkerThreadId = 0;
  ClearFileCmdQueue();
  m_szCmd[0] = 0;
  m_cmdArgs.clear();
  m_bCloseAfterEnd.store(false);
  if (m_hWnd) KillTimer(TSD_CLOSE_TIMER_ID);
  DrainPendingLog();
}

void CTargetSelectDlg::NotifyWorkerEnded() {
  if (m_hWnd) PostMessage(WM_TSD_WORKER_ENDED, m_nRunSerial.load());
}

void CTargetSelectDlg::OnWorkerEnded(unsigned serial) {
  if (serial != m_nRunSerial.load() || !m_hWorkerThread) return;
  WaitForSingleObject(m_hWorkerThread, INFINITE);  // past its last step
  CloseHandle(m_hWorkerThread);
  m_hWorkerThread = nullptr;
  m_dwWorkerThreadId = 0;
  DrainPendingLog();
  if (m_bCloseAfterEnd.exchange(false) && m_hWnd) SetTimer(TSD_CLOSE_TIMER_ID, TSD_CLOSE_TIMER_MS);
}
