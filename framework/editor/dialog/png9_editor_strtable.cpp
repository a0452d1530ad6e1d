// String tables and language files of the editor: command 1171 starts job
// kind 77, which updates a Qt project's Linguist files, merges them with the
// string-table workbook and the layout texts, writes the database and the
// Linguist files, builds the ".qm" files and copies the results; the Qt
// generation (job kind 7) shares its table and database steps.
//
// Build scripts keep their Windows names and hold POSIX shell
// (codegen_build_script.h); the Qt tools of the Qt core folder setting map
// onto Qt 6 of this system (CodeGenQtToolPath); the Visual C++ environment
// batch of the settings has no meaning here and is not called.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "codegen_build_script.h"
#include "codegen_string_table.h"
#include "login_info.h"
#include "param_edit_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "process_helpers.h"
#include "string_table_db.h"
#include "template_lines.h"
#include "ui_layout_model.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;
using platform::StrFormatT;

// Turns a string-table workbook, a Qt project's .ts files and the layout texts into a database,
// language files and .qm files. The command runs on the UI thread, where it gathers languages and
// paths into members, lets the user edit them and starts the worker; the worker job then reads
// those members and works through its steps, testing for a stop request between them. Two maps of
// records, one for strings and one for error codes, carry the data from the loaders to the writers
// and must be cleared on every way out. The Qt generation uses the last two methods, which load
// the same maps and write the same database.
constexpr int kStringTableJob = 77;
constexpr int kLanguageEdit = 1132;
// Longer text in the language edit is cut to this many characters.
constexpr int kLanguageChars = 90;
// The same section as the editor's options, so the paths written here are the ones LoadSettings
// reads at the next start.
constexpr char16_t kSection[] = u"Settings";
constexpr int kLangTextLookup = 86;  // code of the host's language text lookup (kind VEXA_NOTI_SERVICE)

const D::CommandRoute kStringTableRoute(1171, &D::OnUiStringTableGenerate);

int StringTableJob(D* dlg, int /*mode*/) { return dlg ? dlg->RunStringTableJob() : 0; }
// The constructor registers the job during static initialisation, before any dialog exists.
// SetWorkerJob must therefore not rely on statics of other source files that may be set up later.
const struct RegisterJob {
  RegisterJob() { D::SetWorkerJob(kStringTableJob, &StringTableJob); }
} kRegisterJob;

// Paths are built here with backslashes, but an edited path may hold slashes, so both count as
// separators.
bool IsSep(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsFile(const std::u16string& path) {
  struct stat st{};
  return !path.empty() && ::stat(platform::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::u16string& path) {
  struct stat st{};
  return !path.empty() && ::stat(platform::NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and every missing level in front of it.
bool MakeFolders(const std::u16string& path) {
  const std::string native = platform::NativePath(path);
  std::string part;
  for (size_t i = 0; i <= native.size(); ++i) {
    // Each level is created when its closing separator or the end is reached: "/a/b" makes "/a",
    // then "/a/b". The result of mkdir is ignored because existing levels fail too; the check
    // after the loop decides. An empty path creates nothing and gives false.
    if ((i == native.size() || native[i] == '/') && !part.empty()) ::mkdir(part.c_str(), 0755);
    if (i < native.size()) part += native[i];
  }
  return IsFolder(path);
}

// An empty folder stays empty instead of becoming a lone separator; the job relies on this to skip
// an output folder that is not set.
std::u16string WithSep(std::u16string folder) {
  if (!folder.empty() && !IsSep(folder.back())) folder += u'\\';
  return folder;
}

// The folder of a path, with its separator; empty without one.
std::u16string FolderOf(const std::u16string& path) {
  const size_t at = path.find_last_of(u"\\/");
  return at == std::u16string::npos ? std::u16string() : path.substr(0, at + 1);
}

std::u16string NameOf(const std::u16string& path) {
  const size_t at = path.find_last_of(u"\\/");
  return at == std::u16string::npos ? path : path.substr(at + 1);
}

std::u16string TitleOf(const std::u16string& path) {
  std::u16string name = NameOf(path);
  const size_t dot = name.rfind(u'.');
  // The last dot counts, so "table.v2.xlsx" gives "table.v2". A dot at the front is part of the
  // name, and ".cfg" stays whole.
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  return name;
}

// The parent of a folder that ends in a separator, with its separator.
std::u16string ParentOf(const std::u16string& folder) {
  // The closing separators are stripped first, since FolderOf would otherwise return the same
  // folder: "C:\app\res\" becomes "C:\app\res" and then "C:\app\". A single level such as "res\"
  // has no parent and gives an empty text.
  std::u16string f = folder;
  while (!f.empty() && IsSep(f.back())) f.pop_back();
  return FolderOf(f);
}

// Only the letters A to Z are folded; other alphabets compare exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool ContainsNoCase(const std::u16string& text, const std::u16string& part) {
  std::u16string t, p;
  for (char16_t c : text) t += Lower(c);
  for (char16_t c : part) p += Lower(c);
  return t.find(p) != std::u16string::npos;
}

std::u16string Trim(const std::u16string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t' || s[b] == u'\r' || s[b] == u'\n')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t' || s[e - 1] == u'\r' || s[e - 1] == u'\n')) --e;
  return s.substr(b, e - b);
}

// Items are trimmed and empty ones dropped, so "a; b;;c " gives a, b and c.
std::vector<std::u16string> Split(const std::u16string& text, char16_t sep) {
  std::vector<std::u16string> out;
  size_t pos = 0;
  // The position may equal the length, where substr still returns an empty text; after the last
  // item it is one past the length and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find(sep, pos);
    if (end == std::u16string::npos) end = text.size();
    std::u16string item = Trim(text.substr(pos, end - pos));
    if (!item.empty()) out.push_back(std::move(item));
    pos = end + 1;
  }
  return out;
}

void CopyCut(TCHAR* dst, size_t capacity, std::u16string_view src) {
  // The capacity must be at least 1, or the subtraction wraps. One place is kept for the
  // terminator.
  const size_t n = std::min(src.size(), capacity - 1);
  std::copy_n(src.data(), n, dst);
  dst[n] = 0;
}

std::u16string ItemText(HWND dlg, int id, int chars) {
  HWND h = dlg ? ::GetDlgItem(dlg, id) : nullptr;
  if (!h) return {};
  std::u16string text(static_cast<size_t>(chars) + 1, u'\0');
  ::GetWindowText(h, text.data(), chars + 1);
  // The buffer was made for the longest text, so it is cut back to the first NUL. Otherwise the
  // trailing NULs would count as characters of the string.
  text.resize(tcslen(text.c_str()));
  return text;
}

// A language list as the jobs use it: the old codes replaced, ',' as ';'.
std::u16string NormaliseLanguages(const std::u16string& text) {
  CString replaced;
  StrReplaceLangCodes(text.c_str(), &replaced);
  std::u16string out = replaced.GetString();
  // The later steps split the list at ';' alone, so "a,b" has to become "a;b".
  std::replace(out.begin(), out.end(), u',', u';');
  return out;
}

// Console output of the batch runs goes to the log as 8-bit text.
int ToolOutputToLog(void* context, const char* data, int length, int, int, int) {
  // The context is the dialog that runScript passes along with this callback.
  return D::callback_cmd_log_text(context, data, length, nullptr, 0, 0);
}

// Both tables are freed and the database closed on every way out of a job.
struct JobTables {
  multilingual_values_map_t strings, errors;
  sqlite3* db = nullptr;
  ~JobTables() {
    GfxLanguageCodeMapClear(&strings);
    GfxLanguageCodeMapClear(&errors);
    if (db) StrTableCloseDB(db);
  }
  // Closes the database before the end of the scope, so that the file can be copied. The handle is
  // cleared so that the destructor does not close it a second time.
  void Close() {
    if (db) StrTableCloseDB(db);
    db = nullptr;
  }
};

// Opens (creates) the string-table database with both tables; null when it cannot be opened.
sqlite3* OpenStringDb(const std::u16string& path) {
  sqlite3* db = nullptr;
  // A path without a folder part is refused here, because MakeFolders fails on an empty text.
  if (!MakeFolders(FolderOf(path))) return nullptr;
  if (!StrTableOpenDB(path.c_str(), &db) || !db) return nullptr;
  if (!GfxCreateErrorCodeTable(db)) {
    // The handle is still owned here, so it is closed before giving up. On success it passes to
    // the caller, which must close it.
    StrTableCloseDB(db);
    return nullptr;
  }
  return db;
}

// Falls back to the code when there is no Korean title. The caller has already skipped records
// without a code.
const TCHAR* KoreanText(const multilingual_values_s* rec) {
  return rec->title_kor && *rec->title_kor ? rec->title_kor : rec->code;
}

}  // namespace

// ---- command and start (UI thread)

void CPng9EditorDlg::OnUiStringTableGenerate() { StringTableGenerateQtSrc(); }

// On the UI thread the list comes from the edit and is kept in m_strStringTableLangs; the worker
// gets that copy. The command therefore has to call this before it starts the job.
std::u16string CPng9EditorDlg::GetStringTableLanguages(BOOL fillEdit) {
  std::u16string text;
  if (platform::ui::IsUiThread() && m_hWnd) {
    text = Trim(ItemText(m_hWnd, kLanguageEdit, kLanguageChars));
    if (text.empty()) {
      // An empty edit means the default list. With fillEdit the default is also written into the
      // edit, so the user sees what will be used.
      text = CODEGEN_DEFAULT_LANGUAGES;
      if (fillEdit)
        if (HWND edit = ::GetDlgItem(m_hWnd, kLanguageEdit)) ::SetWindowText(edit, text.c_str());
    }
    m_strStringTableLangs = NormaliseLanguages(text);
  } else if (m_strStringTableLangs.empty()) {
    // Off the UI thread the edit is not read: the list of the job's start.
    m_strStringTableLangs = CODEGEN_DEFAULT_LANGUAGES;
  }
  return m_strStringTableLangs;
}

std::u16string CPng9EditorDlg::BuildQtTranslationList(const TCHAR* languages) {
  std::u16string list;
  // Builds the file names relative to the project folder: "a,b" gives "lang/a.ts lang/b.ts", as
  // long as neither code is replaced.
  for (const auto& lang : Split(NormaliseLanguages(languages ? languages : u""), u';')) {
    if (!list.empty()) list += u' ';
    list += u"lang/" + lang + u".ts";
  }
  m_strQtTranslations = list;
  return list;
}

void CPng9EditorDlg::StringTableGenerateQtSrc() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // 1. A running worker: asked to stop, and the command ends either way.
  if (IsWorkerRunning()) {
    // The job kind is copied under the lock and the lock released before the message box, so
    // nobody has to wait for it while the question is open.
    EnterCriticalSection(&m_csLog);
    const int mode = m_nJobMode;
    LeaveCriticalSection(&m_csLog);
    const TCHAR* question = mode == kStringTableJob ? u"스트링테이블 생성을 중지할까요?\n\nStop?" : u"Stop Thread?\n\nStop?";
    if (::MessageBox(m_hWnd, question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) StopRunningWorker();
    return;
  }
  // 2. The languages, the Qt generator's translation list, the job kind.
  const std::u16string langs = GetStringTableLanguages(TRUE);
  BuildQtTranslationList(langs.c_str());
  EnterCriticalSection(&m_csLog);
  m_nJobMode = kStringTableJob;
  LeaveCriticalSection(&m_csLog);

  // 3. Defaults from the document of the current package.
  m_strQtStringProFile.clear();
  // Both paths must come from this run's edited text. If the user removes an item, its path stays
  // empty and the file check in step 8 ends the command.
  m_strQtStringWorkbook.clear();
  ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  // The document path may be null and is then treated as empty, which skips the defaults of this
  // step.
  const std::u16string doc = GetDocPath() ? GetDocPath() : u"";
  const std::u16string docDir = FolderOf(doc);
  if (pkg && !docDir.empty()) {
    // The sources are expected beside the document's folder: for a document in "C:\app\res\" the
    // parent is "C:\app\" and the debug output "C:\app\src\bin\Debug\".
    const std::u16string parent = ParentOf(docDir);
    const bool otherFolder = !EqualNoCase(docDir, m_strQtStringLastDir);
    // A document in another folder than last time fills the output folders, but only those that
    // are empty; a folder already chosen is kept.
    if (otherFolder) {
      if (!m_szQtStringOutputDir[0])
        CopyCut(m_szQtStringOutputDir, std::size(m_szQtStringOutputDir), parent + u"src\\bin\\Debug\\");
      if (!m_szQtStringOutputDir2[0])
        CopyCut(m_szQtStringOutputDir2, std::size(m_szQtStringOutputDir2), parent + u"src\\bin\\Release\\");
    }
    if (otherFolder || m_strQtStringFiles.empty()) {
      const TCHAR* app = pkg->app_name ? pkg->app_name : u"";
      // For an app named demo and a document in "C:\app\res\" this gives
      // pro.file=C:\app\src\demo\demo.pro and string.table=C:\app\res\string_table.xlsx. In the
      // same folder as last time the user's earlier text is kept instead.
      m_strQtStringFiles = StrFormatT(
          u"pro.file=%ssrc\\%s\\%s.pro;string.table=%sstring_table.xlsx; output.dir=%ssrc\\bin\\Debug; "
          u"output.dir2=%ssrc\\bin\\Release;",
          parent.c_str(), app, app, docDir.c_str(), parent.c_str(), parent.c_str());
    }
    m_strQtStringLastDir = docDir;
  }
  // 4. What is still empty takes the (empty) defaults; both output items are always offered.
  const std::u16string parent = docDir.empty() ? std::u16string() : ParentOf(docDir);
  if (m_strQtStringFiles.empty()) m_strQtStringFiles = u"pro.file=; string.table=;output.dir=; output.dir2=";
  // The '=' belongs to the search: "output.dir=" does not occur inside "output.dir2=", so the two
  // checks do not mistake one item for the other.
  if (!ContainsNoCase(m_strQtStringFiles, u"output.dir2="))
    m_strQtStringFiles += u";output.dir2=" + parent + u"src\\bin\\Release";
  if (!ContainsNoCase(m_strQtStringFiles, u"output.dir="))
    m_strQtStringFiles += u";output.dir=" + parent + u"src\\bin\\Debug";

  // 5. The parameter editor.
  CParameterEditDlg editor(this, m_pRunSetting, m_szExeDir, m_pLoginInfo, nullptr);
  editor.SetDataFilePath(m_szQtStringOutputDir, TRUE, FALSE);
  // Names with one text each (format 3); values are paths, so no field is cut at a ','.
  editor.SetParamText(m_strQtStringFiles.c_str(), 3, 0, u'=', 70, 400, -1, u'\t');
  // After a cancel nothing is written to the profile and no worker starts.
  if (editor.DoModal() != IDOK) return;

  // 6. The edited values.
  CopyCut(m_szQtStringOutputDir, std::size(m_szQtStringOutputDir), editor.GetDataFilePath());
  // Cleared first, so that the second folder comes from the edited text alone. Deleting its item
  // turns the second copy off.
  m_szQtStringOutputDir2[0] = 0;
  const std::u16string edited = Trim(editor.GetParamText().GetString());
  if (!edited.empty()) {
    m_strQtStringFiles = edited;
    for (const auto& item : Split(edited, u';')) {
      const size_t eq = item.find(u'=');
      if (eq == std::u16string::npos) continue;
      // Splits at the first '=', so a path may contain another one. A ';' inside a path would
      // already have ended the item.
      const std::u16string key = Trim(item.substr(0, eq)), value = Trim(item.substr(eq + 1));
      // The whole key is compared, so the order of output.dir and output.dir2 does not matter. An
      // output.dir item overrides the folder taken from the editor's path field above.
      if (EqualNoCase(key, u"pro.file"))
        m_strQtStringProFile = value.substr(0, 259);
      else if (EqualNoCase(key, u"string.table"))
        m_strQtStringWorkbook = value.substr(0, 259);
      else if (EqualNoCase(key, u"output.dir"))
        CopyCut(m_szQtStringOutputDir, std::size(m_szQtStringOutputDir), value);
      else if (EqualNoCase(key, u"output.dir2"))
        CopyCut(m_szQtStringOutputDir2, std::size(m_szQtStringOutputDir2), value);
    }
  }

  // 7. The profile.
  auto& profile = platform::AppProfile();
  // Stored before the checks and the question below, so the edited paths are offered again even if
  // the job is not started.
  profile.WriteProfileString(kSection, u"IMG-EDIT-m_szQtStringFiles", m_strQtStringFiles.c_str());
  profile.WriteProfileString(kSection, u"IMG-EDIT-m_szQtStringOutputDir", m_szQtStringOutputDir);
  profile.WriteProfileString(kSection, u"IMG-EDIT-m_szQtStringOutputDir2", m_szQtStringOutputDir2);
  profile.WriteProfileString(kSection, u"IMG-EDIT-m_szQtStringLastDir", m_strQtStringLastDir.c_str());

  // 8. The question and the worker.
  if (!IsFile(m_strQtStringProFile) || !IsFile(m_strQtStringWorkbook)) {
    ::MessageBox(m_hWnd, u"프로젝트 파일과 스트링 테이블의 경로를 다시 확인해 주세요", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string question =
      StrFormatT(u"스트링테이블을 다국어 파일을 변환할까요?\n----\n프로젝트 : %s\n스트링테이블 정의 : %s\n결과물 복사 폴더 : %s",
                 NameOf(m_strQtStringProFile).c_str(), NameOf(m_strQtStringWorkbook).c_str(), m_szQtStringOutputDir);
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // Comes last, because the worker reads the paths, folders and languages from the members set
  // above.
  StartWorker(kStringTableJob, u"..String Table Generate QT++...", TRUE);
}

// ---- the database writer

int CPng9EditorDlg::StoreStringTables(sqlite3* db, multilingual_values_map_t* strings,
                                      multilingual_values_map_t* errors, std::u16string* classList, int update) {
  int stored = 0, count = 0;
  const int level = m_pLoginInfo ? m_pLoginInfo->level : 0;
  SharedWnds_s* shared = m_pSharedWnds;
  for (const auto& [key, rec] : *strings) {
    // A stop keeps the rows saved so far and reports their number; the error codes are then not
    // reached.
    if (IsStopRequested()) return stored;
    if (!rec || !rec->code) continue;
    // The host's lookup is optional. It receives the record itself and is called before the class
    // list and the save, so these use the record as the host leaves it.
    if (shared && shared->OnNotifyMsg && shared->notiwnd) {
      int outValue = 0, outOk = 0;
      TCHAR outText[1024] = {};
      shared->OnNotifyMsg(shared->notiwnd, VEXA_NOTI_SERVICE, kLangTextLookup, 0, 0, 0, KoreanText(rec), nullptr, rec,
                          0, &outValue, &outOk, outText, level < 50 ? 0 : 100, 0, nullptr, nullptr, 0);
    }
    // Collects each class name once, in the order of first appearance and closed by ';', as in
    // "Main;Login;". The language file writer takes this list afterwards.
    if (classList && rec->class_name && *rec->class_name) {
      bool listed = false;
      for (const auto& item : Split(*classList, u';'))
        if (item == rec->class_name) listed = true;
      if (!listed) *classList += std::u16string(rec->class_name) + u";";
    }
    ++count;
    // The second argument is 1 at records 300, 600 and so on, and 0 in between.
    AddLogChar(u'.', count % 300 == 0 ? 1 : 0);
    int rc = 0;
    // Kind 1 marks strings; the error loop below uses 2. The flag behind the titles is TRUE until
    // a first row has been stored, so a failed first save passes it again with the next record.
    if (StrTableSaveDataToDb(db, 1, 0, update ? TRUE : FALSE, 1, 1, rec->code, rec->class_name, rec->line_num, 1,
                             rec->code, rec->comment, rec->title_kor, rec->title_jpn, rec->title_chn, rec->title_eng,
                             stored == 0 ? TRUE : FALSE, &rc))
      ++stored;
  }
  AddLogMsgW(StrFormatT(u"\r\n> Error Code DB Generating(Count=%d). Please wait...\r\n",
                        static_cast<int>(errors ? errors->size() : 0))
                 .c_str(),
             -1, 0, 1, 0);
  int errorsStored = 0;
  if (errors)
    for (const auto& [key, rec] : *errors) {
      // Leaves the loop instead of returning, so that the count of strings is still reported.
      if (IsStopRequested()) break;
      if (!rec || !rec->code) continue;
      int rc = 0;
      if (StrTableSaveDataToDb(db, 2, 0, update ? TRUE : FALSE, 1, 1, rec->code, rec->class_name, rec->line_num, 1,
                               rec->code, rec->comment, rec->title_kor, rec->title_jpn, rec->title_chn,
                               rec->title_eng, errorsStored == 0 ? TRUE : FALSE, &rc))
        ++errorsStored;
    }
  // This is not a sum: 120 strings and 30 error codes give 120, while no strings and 30 error
  // codes give 30.
  return stored > 0 ? stored : errorsStored;
}

int CPng9EditorDlg::GenerateStringTableFile(sqlite3* db, multilingual_values_map_t* strings,
                                            multilingual_values_map_t* errors, std::u16string* classList,
                                            int /*reserved*/, int update) {
  // Both maps are required here, whereas StoreStringTables accepts a null error map.
  if (!db || !strings || !errors) return 0;
  AddLogMsgW(StrFormatT(u"\r\n> Language Table(%d) + Error Code(%d) -> DB Generating. Please wait...\r\n",
                        static_cast<int>(strings->size()), static_cast<int>(errors->size()))
                 .c_str(),
             -1, 0, 1, 0);
  return StoreStringTables(db, strings, errors, classList, update);
}

// ---- job kind 77 (worker)

int CPng9EditorDlg::RunStringTableJob() {
  // 1. Tools and files.
  const TCHAR* qtCore = m_pRunSetting ? m_pRunSetting->qt_core_dir : u"";
  const std::u16string lupdate = CodeGenQtToolPath(qtCore, u"lupdate-pro.exe");
  const std::u16string lrelease = CodeGenQtToolPath(qtCore, u"lrelease.exe");
  // Taken at the start, so the dated workbook carries the time the job began and not the time it
  // was written.
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const std::u16string pro = m_strQtStringProFile, workbook = m_strQtStringWorkbook;
  // Without lrelease no .qm file can be built, so the job ends before it touches anything. A
  // missing lupdate is no reason to stop, because the script falls back to the bare command name.
  // The files are checked again since the worker runs later than the dialog's check.
  if (lrelease.empty() || !IsFile(pro) || !IsFile(workbook)) return 0;
  const std::u16string projDir = FolderOf(pro);

  // 2. The two build scripts.
  const std::u16string updateBat = projDir + u"1.run_lang_update.bat", buildBat = projDir + u"2.run_lang_build.bat";
  // The scripts hold shell commands, so the paths go in as native paths and not in the Windows
  // form.
  const std::u16string nativeDir = platform::Utf8ToWide(platform::NativePath(projDir));
  const std::u16string nativePro = platform::Utf8ToWide(platform::NativePath(pro));
  CodeGenWriteShellScript(updateBat.c_str(), {{u"cd", nativeDir}, {lupdate.empty() ? u"lupdate-pro" : lupdate, nativePro}});
  CodeGenWriteShellScript(buildBat.c_str(), {{u"cd", nativeDir}, {lrelease, nativePro}});
  if (IsStopRequested()) return 0;

  // 3. Folders and the database path.
  const std::u16string langDir = projDir + u"lang\\", dbDir = projDir + u"db\\";
  MakeFolders(dbDir);
  MakeFolders(langDir);
  const std::u16string dbPath = dbDir + u"app_cfg.db";

  // 4. Languages, the database, the output folders.
  const std::u16string langs = GetStringTableLanguages(FALSE);
  const std::vector<std::u16string> langList = Split(langs, u';');
  JobTables t;
  // A failed open is not reported at once: the workbook and the language update still run, and
  // step 9 ends the job.
  t.db = OpenStringDb(dbPath);
  std::u16string outDirs[2] = {WithSep(m_szQtStringOutputDir), WithSep(m_szQtStringOutputDir2)};

  // 5. The workbook's strings.
  const int fromWorkbook = std::max(0, CodeGenLoadStringTableFromExcelFile(&t.strings, workbook.c_str(), CODEGEN_STRTABLE_SHEET, u"ui",
                                                                CODEGEN_STRTABLE_FIRST_ROW, m_bCrLfAfterSpcRemove, TRUE));
  if (IsStopRequested()) return 0;

  // 6. The old Linguist files go.
  for (const std::u16string& base : {outDirs[0], outDirs[1], projDir}) {
    // An empty output folder is skipped, since the name would otherwise be a relative "lang\" path
    // in the current directory.
    if (base.empty()) continue;
    // lupdate merges into a .ts file it finds, so with the old files gone the update writes the
    // project's files afresh and outdated entries do not return through the loader in step 8.
    for (const auto& lang : langList) ::DeleteFileW((base + u"lang\\" + lang + u".ts").c_str());
  }

  // 7. The language update.
  auto runScript = [&](const std::u16string& script) {
    // Length and success flag are not evaluated; what the tool prints goes to the log through the
    // callback, and the returned buffer is released.
    int length = 0, ok = 0;
    char* out = GfxRunConsoleArgs(CodeGenShellScriptArgs(script.c_str()), nullptr, &length, &ok, 0, this,
                                  &ToolOutputToLog, nullptr);
    free(out);
  };
  runScript(updateBat);
  if (IsStopRequested()) return 0;

  // 8. The project's Linguist files and the layout texts.
  const int fromTs = CodeGenLoadStringTableFromQtTsFile(&t.strings, langDir.c_str(), langs.c_str(), u';', u"ts", 0, 0);
  CodeGenLoadStringTableFromUiCtrls(&t.strings, m_pImgView ? m_pImgView->GetCurPkgs() : nullptr, 0);
  if (IsStopRequested()) return 0;

  // 9. Without a database nothing more is made.
  if (!t.db) return 0;
  std::u16string classList;
  // Modes 1 and 2 are the plain release and debug builds. The library and DLL modes 3 to 6 skip
  // the database rows and the .ts files, and their error table stays empty, but the workbook
  // export and the language build below still run.
  if (m_nCompileMode == 1 || m_nCompileMode == 2) {
    CodeGenLoadStringTableFromExcelFile(&t.errors, workbook.c_str(), CODEGEN_ERRCODE_SHEET, u"ui",
                                        CODEGEN_STRTABLE_FIRST_ROW, m_bCrLfAfterSpcRemove, TRUE);
    AddLogMsgW(StrFormatT(u"\r\n> Qt Language File Generating(Total=%d [%d + %d]). Please wait...\r\n",
                          fromWorkbook + fromTs, fromWorkbook, fromTs)
                   .c_str(),
               -1, 0, 1, 0);
    // Must come before the language files, because it fills the class list they are written from.
    GenerateStringTableFile(t.db, &t.strings, &t.errors, &classList, 0, 1);
    if (IsStopRequested()) return 0;
    CodeGenCreateQtLangFiles(projDir.c_str(), classList.c_str(), &t.strings, langs.c_str(), u"lang", u';');
  }
  // The file is copied to the output folders further down, so the connection has to be closed by
  // then.
  t.Close();
  // Counted now, because the maps are cleared before the messages that show the numbers.
  const int stringCount = static_cast<int>(t.strings.size()), errorCount = static_cast<int>(t.errors.size());
  // The dated name is the workbook's own name with date and time added, as in
  // string_table_YYYYMMDD_HHMMSS.xlsx, in the same folder. It receives the merged table, the same
  // strings that then go into the workbook itself.
  const std::u16string dated =
      StrFormatT(u"%s%s_%04d%02d%02d_%02d%02d%02d.xlsx", FolderOf(workbook).c_str(), TitleOf(workbook).c_str(),
                 now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  CodeGenExportStringTableToExcel(&t.strings, dated.c_str(), CODEGEN_STRTABLE_SHEET, CODEGEN_STRTABLE_FIRST_ROW, TRUE);
  CodeGenExportStringTableToExcel(&t.strings, workbook.c_str(), CODEGEN_STRTABLE_SHEET, CODEGEN_STRTABLE_FIRST_ROW,
                                  FALSE);
  // Frees the records before the long build step. The destructor of t clears the same maps once
  // more, so clearing an empty map has to stay harmless.
  GfxLanguageCodeMapClear(&t.strings);
  GfxLanguageCodeMapClear(&t.errors);
  if (IsStopRequested()) return 0;

  int result = 0;
  if (stringCount == 0) {
    AddLogMsgW(StrFormatT(u"■ 다국어 파일을 생성하지 못했습니다. (다국어 스트링 = %d 개, 에러코드 정의 = %d 개)\r\n",
                          stringCount, errorCount)
                   .c_str(),
               -1, 0, 1, 0);
  } else {
    AddLogMsgW(StrFormatT(u"\r\n■>> Run language build(%s)\r\n", lrelease.c_str()).c_str(), -1, 0, 1, 0);
    runScript(buildBat);
    if (IsStopRequested()) return 0;
    std::u16string copied;
    // Lists the files that were really copied. With two output folders the same name appears
    // twice.
    auto addCopied = [&](const std::u16string& name) {
      if (!copied.empty()) copied += u", ";
      copied += name;
    };
    for (const std::u16string& out : outDirs) {
      if (out.empty()) continue;
      const std::u16string outDb = out + u"db\\", outLang = out + u"lang\\";
      MakeFolders(outDb);
      if (IsFile(dbPath)) {
        const std::u16string target = outDb + u"app_cfg.db";
        AddLogMsgW(StrFormatT(u" > COPY TO %s\r\n", target.c_str()).c_str(), -1, 0, 1, 0);
        // The FALSE lets the copy replace a file that is already there.
        if (::CopyFileW(dbPath.c_str(), target.c_str(), FALSE)) addCopied(u"app_cfg.db");
      }
      MakeFolders(outLang);
      AddLogMsgW(StrFormatT(u" > COPY TO %s\r\n", outLang.c_str()).c_str(), -1, 0, 1, 0);
      for (const auto& lang : langList) {
        const std::u16string qm = lang + u".qm";
        // A language whose .qm file was not built is passed over and does not appear in the list
        // of copied files.
        if (IsFile(langDir + qm) && ::CopyFileW((langDir + qm).c_str(), (outLang + qm).c_str(), FALSE)) addCopied(qm);
      }
    }
    AddLogMsgW(StrFormatT(u"ⓘ다국어 파일을 생성했습니다. (다국어 스트링 = %d 개, 에러코드 정의 = %d 개)\r\n1. lang 폴더의 "
                          u"*.qm 파일을 lang폴더에 복사하세요.\r\n2. db 폴더의 app_cfg.db 파일을 db폴더에 복사하세요.\r\n3. "
                          u"자동 복사된 파일 : %s\r\n",
                          stringCount, errorCount, copied.c_str())
                   .c_str(),
               -1, 0, 1, 0);
    result = 1;
  }
  ::DeleteFileW(updateBat.c_str());
  ::DeleteFileW(buildBat.c_str());
  return result;
}

// ---- the steps the Qt generation shares

std::u16string CPng9EditorDlg::LoadQtStringTables(const TCHAR* workbookFolder, const TCHAR* variant,
                                                  ui_res_pkg_map_t* pkgs, multilingual_values_map_t* strings,
                                                  multilingual_values_map_t* errors) {
  const std::u16string folder = WithSep(workbookFolder ? workbookFolder : u"");
  std::u16string path = folder + u"string_table.xlsx";
  if (variant && *variant) {
    // For the variant "eu" this is string_table_eu.xlsx. It is used when it exists; otherwise the
    // common workbook stays selected.
    const std::u16string v = folder + u"string_table_" + variant + u".xlsx";
    if (IsFile(v)) path = v;
  }
  if (strings)
    CodeGenLoadStringTableFromExcelFile(strings, path.c_str(), CODEGEN_STRTABLE_SHEET, u"ui", CODEGEN_STRTABLE_FIRST_ROW,
                                        m_bCrLfAfterSpcRemove, FALSE);
  if (errors)
    CodeGenLoadStringTableFromExcelFile(errors, path.c_str(), CODEGEN_ERRCODE_SHEET, u"ui", CODEGEN_STRTABLE_FIRST_ROW,
                                        m_bCrLfAfterSpcRemove, FALSE);
  if (strings && pkgs) CodeGenLoadStringTableFromUiCtrls(strings, pkgs, 0);
  // The chosen path is returned even if no such file exists or nothing was loaded from it.
  return path;
}

// Takes over the records of both maps: they are freed on every return, early ones included, so the
// caller must not use them afterwards. The result is 1 once the database has been copied into the
// mode folder, else 0.
int CPng9EditorDlg::WriteQtStringTableFiles(const TCHAR* workbookFolder, const TCHAR* workFolder,
                                            const TCHAR* modeFolder, const TCHAR* stringWorkbook, int compileMode,
                                            multilingual_values_map_t* strings, multilingual_values_map_t* errors) {
  JobTables owned;  // the tables handed in are freed on every way out
  struct Free {
    multilingual_values_map_t *s, *e;
    ~Free() {
      GfxLanguageCodeMapClear(s);
      GfxLanguageCodeMapClear(e);
    }
  } freeTables{strings, errors};
  const std::u16string dbPath = WithSep(workbookFolder ? workbookFolder : u"") + u"db\\app_cfg.db";
  owned.db = OpenStringDb(dbPath);
  if (!owned.db) return 0;
  // The same two modes as in the job. In the other modes the tables are not written, but the
  // database is still created and copied.
  if ((compileMode == 1 || compileMode == 2) && strings) {
    AddLogMsgW(StrFormatT(u"\r\n> Language Table File+DB Generating(Count=%d). Please wait...\r\n",
                          static_cast<int>(strings->size()))
                   .c_str(),
               -1, 0, 1, 0);
    std::u16string classList;
    // A null error map is replaced by the empty one of owned, so the log shows 0 error codes.
    StoreStringTables(owned.db, strings, errors ? errors : &owned.errors, &classList, 1);
    AddLogMsgW(StrFormatT(u"\r\n> Qt Language File Generating(Count=%d). Please wait...\r\n",
                          static_cast<int>(strings->size()))
                   .c_str(),
               -1, 0, 1, 0);
    // Off the UI thread this is the list kept from the last call on the UI thread, or the default
    // list if there was none.
    const std::u16string langs = GetStringTableLanguages(FALSE);
    CodeGenCreateQtLangFiles(workFolder, classList.c_str(), strings, langs.c_str(), u"lang", u';');
    if (stringWorkbook && *stringWorkbook)
      CodeGenExportStringTableToExcel(strings, stringWorkbook, CODEGEN_STRTABLE_SHEET, CODEGEN_STRTABLE_FIRST_ROW,
                                      FALSE);
  }
  // The connection is closed before the copy, so that the copied file holds everything written
  // above.
  owned.Close();
  const std::u16string targetDir = WithSep(modeFolder ? modeFolder : u"") + u"db\\";
  if (!MakeFolders(targetDir)) return 0;
  return ::CopyFileW(dbPath.c_str(), (targetDir + u"app_cfg.db").c_str(), FALSE) ? 1 : 0;
}
