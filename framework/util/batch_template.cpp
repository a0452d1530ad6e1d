// Batch files from build and deploy templates.
#include "batch_template.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_checks.h"
#include "rel_path.h"
#include "shared_records.h"
#include "ui_image_files.h"
#include "platform/base/codepage.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "template_lines_internal.h"
#include "text_common.h"

namespace {

using brennic_tmpl::HasCommandChars;
using brennic_tmpl::LineGuard;

bool Given(LPCTSTR text) { return text && *text; }

// Every text that makes a line a template line.
const TCHAR* const kTemplateMarks[] = {
    _T("{YYYY}"), _T("{YY}"), _T("{MM}"), _T("{DD}"), _T("{DATE}"), _T("{BASE_DATE}"), _T("{DATE2}"), _T("{TIME}"),
    _T("{MODEL}"), _T("{MODEL_GROUP}"), _T("{CUR_DIR}"), _T("{SRC_DIR}"), _T("{OUT_DIR}"), _T("{COPY_ORG_DIR}"),
    _T("{COPY_SRC_DIR}"), _T("{COPY_ORG_DRIVE}"), _T("{COPY_SRC_DRIVE}"), _T("{COPY_TARGET_DIR}"),
    _T("{COPY_OUT_DIR}"), _T("{PARAM}"), _T("{PARAM2}"), _T("{DEVICE_TARGET_DIR}"), _T("{TOOL_PATH}"),
    _T("{RUN_MODE}"), _T("{EXE_FILE_NAME}"), _T("{EXE_FILE_NAME2}"), _T("{COPY_ORG_FILES}"), _T("{SUB_DIRS}"),
    _T("{SUB_DIRW}"), _T("{UI_PKG_FILES}"), _T("{UI_RES_FILES}"), _T("{UI_PKG_FILES2}"), _T("{UI_RES_FILES2}"),
    _T("{RELEASE_DIR}"), _T("{RELEASE_DIR2}"), _T("{SUB_RELEASE_DIR}"), _T("{SUB_RELEASE_DIR2}"),
    _T("{GIT_TARGET_DIR}"), _T("{GIT_TARGET_DIR2}"), _T("{SO_DIST_DIR}"), _T("{SO_DIST_DIR2}"), _T("*.")};

bool IsTemplateLine(const CString& line) {
  for (const TCHAR* mark : kTemplateMarks)
    if (line.Find(mark) >= 0) return true;
  return false;
}

// One template line being filled.
struct Line {
  CString text;
  bool commented = false;
  bool refused = false;

  // Fills a placeholder the line holds with a given value; a value that would
  // change the command line is refused instead.
  void Fill(const TCHAR* key, const TCHAR* value) {
    if (!value || text.Find(key) < 0) return;
    if (HasCommandChars(value)) {
      refused = true;
      return;
    }
    text.Replace(key, value);
  }
};

// The folder made absolute against `base` (the current folder argument, else
// the process's), with a trailing '\'.
std::u16string MakeAbsolute(const std::u16string& folder, LPCTSTR base) {
  std::u16string root;
  if (Given(base)) {
    root = base;
  } else {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) root = platform::Utf8ToWide(cwd);
  }
  std::u16string path = Rel2Abs(folder, root);
  if (path.empty() || (path.back() != u'\\' && path.back() != u'/')) path += u'\\';
  return path;
}

// Files and subfolders of the copy source folder as the UI image scan gathers
// them (names relative to the folder).
void ScanCopySource(const CString& folder, BOOL clock, BOOL skipNormal, BOOL recurse, CStringArray* files,
                    CStringArray* folders) {
  std::vector<TCHAR*> names, subs;
  CString pattern = folder + _T("*.*");
  GfxCheckExistingFiles(nullptr, pattern, nullptr, nullptr, &names, &subs, nullptr, FALSE, clock, skipNormal,
                        recurse);
  for (TCHAR* n : names) files->Add(CString(n));
  for (TCHAR* d : subs) folders->Add(CString(d));
  StrFreeStringList(&names);
  StrFreeStringList(&subs);
}

struct Args {
  LPCTSTR toolPath, modelGroup, model, exe, pkg, res, git, so, resRel, subRel, exe2, pkg2, res2, git2, so2, resRel2,
      subRel2, curDir, srcDir, outDir, copyTarget, device, param, param2;
  CString copyOrg;  // with a trailing '\'
  bool hasCopyOrg;
  SYSTEMTIME time;
  BOOL commentOut, scan;
  int wildcardMode, runMode;
  bool utf8;
};

// Steps 7 to 9 of a template line; the lines written.
int Expand(FILE* file, Line* line, const Args& a, LineGuard* guard) {
  int written = 0;
  const CString& t = line->text;
  // Files and subfolders of the copy source folder.
  if (t.Find(_T("{COPY_ORG_FILES}")) >= 0) {
    if (a.hasCopyOrg && HasCommandChars(a.copyOrg)) {
      line->refused = true;
    } else if (a.hasCopyOrg) {
      CStringArray files, folders;
      ScanCopySource(a.copyOrg, TRUE, FALSE, a.scan, &files, &folders);
      written += brennic_tmpl::ExpandFilePaths(t, file, _T("{COPY_ORG_FILES}"), a.copyOrg, _T("{REL_PATH}"),
                                               _T("{SUB_DIRS}"), _T("{SUB_DIRW}"), &files, &folders, a.utf8, guard);
    }
  } else if (t.Find(_T("{SUB_DIRS}")) >= 0 || t.Find(_T("{SUB_DIRW}")) >= 0) {
    if (a.hasCopyOrg) {
      CStringArray files, folders;
      ScanCopySource(a.copyOrg, FALSE, a.scan, FALSE, &files, &folders);
      written += brennic_tmpl::ExpandFilePaths(t, file, _T("{COPY_ORG_FILES}"), a.copyOrg, _T("{REL_PATH}"),
                                               _T("{SUB_DIRS}"), _T("{SUB_DIRW}"), &files, &folders, a.utf8, guard);
    }
  }
  // Lists of UI package and resource files.
  struct ListKey {
    const TCHAR* key;
    LPCTSTR list;
    const TCHAR* names[4];
    LPCTSTR values[4];
  } lists[] = {
      {_T("{UI_PKG_FILES}"), a.pkg, {_T("{GIT_TARGET_DIR}"), _T("{RES_RELEASE_DIR}"), _T("{SUB_RELEASE_DIR}"),
                                     _T("{SO_DIST_DIR}")}, {a.git, a.resRel, a.subRel, a.so}},
      {_T("{UI_RES_FILES}"), a.res, {_T("{GIT_TARGET_DIR}"), _T("{RES_RELEASE_DIR}"), _T("{SUB_RELEASE_DIR}"),
                                     _T("{SO_DIST_DIR}")}, {a.git, a.resRel, a.subRel, a.so}},
      {_T("{UI_PKG_FILES2}"), a.pkg2, {_T("{GIT_TARGET_DIR2}"), _T("{RES_RELEASE_DIR2}"), _T("{SUB_RELEASE_DIR2}"),
                                       _T("{SO_DIST_DIR2}")}, {a.git2, a.resRel2, a.subRel2, a.so2}},
      {_T("{UI_RES_FILES2}"), a.res2, {_T("{GIT_TARGET_DIR2}"), _T("{RES_RELEASE_DIR2}"), _T("{SUB_RELEASE_DIR2}"),
                                       _T("{SO_DIST_DIR2}")}, {a.git2, a.resRel2, a.subRel2, a.so2}},
  };
  for (const ListKey& l : lists) {
    if (t.Find(l.key) < 0) continue;
    if (Given(l.list)) {
      const LPCTSTR pairs[8] = {l.names[0], l.values[0], l.names[1], l.values[1],
                                l.names[2], l.values[2], l.names[3], l.values[3]};
      written += brennic_tmpl::Expand5Keywords(t, file, l.key, l.list, pairs, _T(';'), a.utf8, guard);
    } else if (a.commentOut) {
      line->commented = true;
    }
  }
  // Files matching a wildcard written in the line.
  int star = t.Find(_T("*."));
  if ((a.wildcardMode == 1 || a.wildcardMode == 2) && star >= 0) {
    auto patternAt = [&](int from, TCHAR* stopChar) {
      int end = from;
      while (end < t.GetLength() && t[end] != '"' && t[end] != ' ' && t[end] != '\t' && t[end] != '\r' &&
             t[end] != '\n')
        ++end;
      if (stopChar) *stopChar = end < t.GetLength() ? t[end] : 0;
      return t.Mid(from, end - from);
    };
    TCHAR stopChar = 0;
    CString pattern = patternAt(star, &stopChar);
    CString second;
    int star2 = t.Find(_T("*."), star + pattern.GetLength());
    if (star2 >= 0) second = patternAt(star2, nullptr);
    CString front = t.Left(star);
    int cut = stopChar == '"' ? front.ReverseFind(_T('"')) : std::max(front.ReverseFind(_T(' ')), front.ReverseFind(_T('\t')));
    CString dir = front.Mid(cut + 1);
    dir.Trim();
    std::u16string folder = MakeAbsolute(std::u16string(dir.GetString()), a.curDir);
    int flags = a.wildcardMode;
    CString filter;
    if (pattern == _T("*.*d")) {
      flags += 2;
    } else if (pattern == _T("*.*d2")) {
      flags += 4;
    } else if (pattern != _T("*.*")) {
      filter = pattern + _T(".");
      filter.MakeLower();
    }
    written += brennic_tmpl::ExpandFileNames(t, file, pattern, second.IsEmpty() ? nullptr : second.GetString(),
                                             folder.c_str(), filter.IsEmpty() ? nullptr : filter.GetString(), flags,
                                             a.utf8, guard);
    line->commented = true;
  }
  return written;
}

void Fill(Line* line, const Args& a) {
  const SYSTEMTIME& st = a.time;
  CString v;
  v.Format(_T("%04d"), st.wYear);
  line->Fill(_T("{YYYY}"), v);
  v.Format(_T("%02d"), st.wYear - 2000);
  line->Fill(_T("{YY}"), v);
  v.Format(_T("%02d"), st.wMonth);
  line->Fill(_T("{MM}"), v);
  v.Format(_T("%02d"), st.wDay);
  line->Fill(_T("{DD}"), v);
  v.Format(_T("%04d-%02d-%02d"), st.wYear, st.wMonth, st.wDay);
  line->Fill(_T("{DATE}"), v);
  line->Fill(_T("{BASE_DATE}"), v);
  v.Format(_T("%02d-%02d-%02d"), st.wYear - 2000, st.wMonth, st.wDay);
  line->Fill(_T("{DATE2}"), v);
  v.Format(_T("%02d%02d%02d"), st.wHour, st.wMinute, st.wSecond);
  line->Fill(_T("{TIME}"), v);

  line->Fill(_T("{MODEL}"), a.model);
  line->Fill(_T("{MODEL_GROUP}"), a.modelGroup);
  line->Fill(_T("{CUR_DIR}"), a.curDir);
  line->Fill(_T("{SRC_DIR}"), a.srcDir);
  line->Fill(_T("{OUT_DIR}"), a.outDir);
  if (a.hasCopyOrg) {
    line->Fill(_T("{COPY_ORG_DIR}"), a.copyOrg);
    line->Fill(_T("{COPY_SRC_DIR}"), a.copyOrg);
    CString drive = a.copyOrg.Left(1);
    line->Fill(_T("{COPY_ORG_DRIVE}"), drive);
    line->Fill(_T("{COPY_SRC_DRIVE}"), drive);
  }
  line->Fill(_T("{COPY_TARGET_DIR}"), a.copyTarget);
  line->Fill(_T("{COPY_OUT_DIR}"), a.copyTarget);
  line->Fill(_T("{PARAM}"), a.param);
  line->Fill(_T("{PARAM2}"), a.param2);
  line->Fill(_T("{DEVICE_TARGET_DIR}"), a.device);
  line->Fill(_T("{TOOL_PATH}"), a.toolPath ? a.toolPath : _T(""));
  v.Format(_T("%d"), a.runMode);
  line->Fill(_T("{RUN_MODE}"), v);

  for (const auto& exe : {std::pair<const TCHAR*, LPCTSTR>{_T("{EXE_FILE_NAME}"), a.exe},
                          std::pair<const TCHAR*, LPCTSTR>{_T("{EXE_FILE_NAME2}"), a.exe2}}) {
    if (line->text.Find(exe.first) < 0) continue;
    if (Given(exe.second))
      line->Fill(exe.first, exe.second);
    else if (a.commentOut)
      line->commented = true;
  }
}

}  // namespace

int GfxRemovePauseCmdInBathcFile(LPCTSTR templatePath, LPCTSTR outputPath, LPCTSTR toolPath, LPCTSTR modelGroup,
                                 LPCTSTR model, LPCTSTR exeFileName, LPCTSTR uiPkgFiles, LPCTSTR uiResFiles,
                                 LPCTSTR gitTargetDir, LPCTSTR soDistDir, LPCTSTR resReleaseDir,
                                 LPCTSTR subReleaseDir, LPCTSTR exeFileName2, LPCTSTR uiPkgFiles2,
                                 LPCTSTR uiResFiles2, LPCTSTR gitTargetDir2, LPCTSTR soDistDir2,
                                 LPCTSTR resReleaseDir2, LPCTSTR subReleaseDir2, LPCTSTR curDir, LPCTSTR srcDir,
                                 LPCTSTR outDir, LPCTSTR copyOrgDir, LPCTSTR copyTargetDir, LPCTSTR deviceTargetDir,
                                 LPCTSTR param, LPCTSTR param2, const SYSTEMTIME* time, BOOL commentOut,
                                 int wildcardMode, int runMode, BOOL scan, int* refused) {
  if (refused) *refused = 0;
  if (!Given(templatePath) || !Given(outputPath) || !GfxIsExistFile(templatePath)) return 0;
  brennic_tmpl::LoadedText loaded;
  if (!brennic_tmpl::LoadText(templatePath, -1, &loaded)) loaded = {};

  Args a{toolPath, modelGroup, model, exeFileName, uiPkgFiles, uiResFiles, gitTargetDir, soDistDir, resReleaseDir,
         subReleaseDir, exeFileName2, uiPkgFiles2, uiResFiles2, gitTargetDir2, soDistDir2, resReleaseDir2,
         subReleaseDir2, curDir, srcDir, outDir, copyTargetDir, deviceTargetDir, param, param2, CString(), false,
         SYSTEMTIME{}, FALSE, FALSE, 0, 0, false};
  a.hasCopyOrg = copyOrgDir != nullptr;
  if (a.hasCopyOrg) {
    a.copyOrg = copyOrgDir;
    if (a.copyOrg.IsEmpty() || (a.copyOrg[a.copyOrg.GetLength() - 1] != '\\' &&
                                a.copyOrg[a.copyOrg.GetLength() - 1] != '/'))
      a.copyOrg += _T('\\');
  }
  if (time && time->wYear != 0)
    a.time = *time;
  else
    GetLocalTime(&a.time);
  a.commentOut = commentOut;
  a.scan = scan;
  a.wildcardMode = wildcardMode;
  a.runMode = runMode;
  a.utf8 = loaded.utf8;

  // The output is built beside its place and moved there once complete.
  std::string native = platform::NativePath(outputPath);
  size_t slash = native.rfind('/');
  if (slash != std::string::npos && slash > 0)
    native = platform::ResolveExisting(native.substr(0, slash)) + native.substr(slash);
  const std::string temp = native + ".tmp";
  FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return 0;
  if (loaded.mark) std::fputs("\xEF\xBB\xBF", file);

  LineGuard guard;
  int kept = 0;
  const std::u16string& text = loaded.text;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string::npos) end = text.size();
    size_t b = pos;
    while (b < end && brennic_text::IsBlank(text[b])) ++b;
    size_t e = end;
    while (e > b && brennic_text::IsBlank(text[e - 1])) --e;
    pos = end + 1;
    if (e - b > 999) e = b + 999;
    if (e == b) continue;
    Line line;
    line.text = CString(text.c_str() + b, static_cast<int>(e - b));
    CString head = line.text.Left(7);
    head.MakeUpper();
    if (head == _T("PAUSE") || head.Left(4) == _T("REM ")) continue;
    ++kept;
    if (!IsTemplateLine(line.text)) {
      brennic_tmpl::WriteLine(file, line.text, a.utf8);
      continue;
    }
    Fill(&line, a);
    int expanded = line.refused ? 0 : Expand(file, &line, a, &guard);
    if (expanded > 0) continue;
    const TCHAR* rest[][2] = {{_T("{GIT_TARGET_DIR}"), gitTargetDir},   {_T("{GIT_TARGET_DIR2}"), gitTargetDir2},
                              {_T("{UI_RES_FILES}"), uiResFiles},       {_T("{UI_RES_FILES2}"), uiResFiles2},
                              {_T("{UI_PKG_FILES}"), uiPkgFiles},       {_T("{UI_PKG_FILES2}"), uiPkgFiles2},
                              {_T("{SUB_RELEASE_DIR}"), subReleaseDir}, {_T("{SUB_RELEASE_DIR2}"), subReleaseDir2},
                              {_T("{SO_DIST_DIR}"), soDistDir},         {_T("{SO_DIST_DIR2}"), soDistDir2}};
    for (const auto& r : rest) line.Fill(r[0], r[1]);
    if (line.refused) ++guard.refused;
    CString out;
    out.Format(_T("%s%s"), (line.commented || line.refused) ? _T("REM ") : _T(""), line.text.GetString());
    brennic_tmpl::WriteLine(file, out, a.utf8);
  }

  bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0) failed = true;
  struct stat st {};
  if (!failed && stat(native.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) failed = true;
    else chmod(temp.c_str(), st.st_mode & 07777);
  }
  if (failed || std::rename(temp.c_str(), native.c_str()) != 0) {
    std::remove(temp.c_str());
    return 0;
  }
  if (refused) *refused = guard.refused;
  return kept;
}
