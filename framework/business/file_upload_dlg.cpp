// The lecture manager's frame: its template, toolbar, controls, settings,
// layout, login state and the lecture and TOC fetches.
#include "file_upload_dlg.h"

#include <sys/stat.h>


#include <cctype>
#include <map>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "business_constraints.h"
#include "file_checks.h"
#include "lecture_upload_job.h"
#include "platform/base/codepage.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_setup.h"
#include "str_webapi.h"
#include "toolbar_helpers.h"
#include "window_helpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

// Runs a resizable window that manages lectures and the table of contents of the chosen one. The
// constructor allocates the maps and lists and loads the settings, OnInitDialog builds the toolbar
// and reports, and the first showing fetches data. FetchGroupData fills the lecture list and gives
// the first lecture's index, which FetchDetailData takes to fill the TOC list. Messages enter
// through WindowProc, and what this class does not handle goes to the registered part hooks, which
// supply deletion, playing, picture sync and job control. The host sets folders and callbacks
// before the window is created.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The form's own controls; the toolbar, tab controls, lists and busy picture
// are made in code.
const DialogItemTemplate kItems[] = {
    {WC_EDIT, u"", IDC_FUD_NOTICE_EDIT, 4, 212, 330, 34,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0},
    {PROGRESS_CLASS, u"", IDC_FUD_FILE_PROGRESS, 338, 212, 110, 10, WS_CHILD | WS_VISIBLE | WS_BORDER, 0},
    {PROGRESS_CLASS, u"", IDC_FUD_TOTAL_PROGRESS, 338, 224, 110, 10, WS_CHILD | WS_VISIBLE | WS_BORDER, 0},
    {WC_STATIC, u"", IDC_FUD_STATUS_LABEL, 338, 236, 110, 10, WS_CHILD | WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"저장 및\n업로드", IDC_FUD_UPLOAD_BUTTON, 452, 212, 50, 34, kButton | BS_MULTILINE, 0},
    {WC_BUTTON, u"", IDC_FUD_MENU_BUTTON, 506, 212, 40, 34, kButton, 0},
    {WC_BUTTON, u"", IDC_FUD_HELP_BUTTON, 550, 212, 36, 34, kButton, 0},
};
// The item count is taken from kItems, so a control added there needs no second change here. The
// size of 590 x 250 is in dialog units, and the thick frame makes the layout code below necessary.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                      WS_MAXIMIZEBOX | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  590,
                                  250,
                                  u"File Upload",
                                  u"Arial",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// Registered during static initialization, so the template can be found by its id before a dialog
// object asks for it. The registration gets the address of kTemplate, which therefore has static
// storage.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_FILE_UPLOAD_DLG), &kTemplate,
                                                       sizeof kTemplate);

// Toolbar 988 (version 1, 32x32 buttons, item count, then the items; 0 is a
// separator): separators after 394, 527, 702, 776 and 783.
const WORD kToolbar[] = {1,
                         32,
                         32,
                         32,
                         ID_FUD_SHOW_LEFT,
                         ID_FUD_SAVE,
                         ID_FUD_REFRESH,
                         ID_FUD_DOWNLOAD,
                         ID_FUD_UPLOAD,
                         0,
                         ID_FUD_CATE_DELETE,
                         ID_FUD_GROUP_ON,
                         ID_FUD_HTML,
                         ID_FUD_ON_SALE,
                         ID_FUD_PHONE_ON,
                         0,
                         ID_FUD_WEB_SYNC,
                         ID_FUD_CATEGORY_COMBO,
                         ID_FUD_GROUPS_COMBO,
                         ID_FUD_TYPE_COMBO,
                         ID_FUD_SUBTYPE_COMBO,
                         0,
                         ID_FUD_SHOW_MY_ITEMS,
                         ID_FUD_KEYWORD_EDIT,
                         ID_FUD_SEARCH,
                         ID_FUD_OUTPUT_WXH_COMBO,
                         ID_FUD_FILE_SIZE_COMBO,
                         0,
                         ID_FUD_SKIP_GEN_FILE,
                         ID_FUD_IMG_EXTRACT,
                         ID_FUD_MP3_EXTRACT,
                         ID_FUD_BITRATE_COMBO,
                         ID_FUD_MP4_CONVERT,
                         0,
                         ID_FUD_AUDIO_NO_OUT,
                         ID_FUD_FULLSCREEN};
// Four header words, then 32 entries with the separators counted. The fourth header word has to be
// changed together with this number when a button is added or removed.
static_assert(std::size(kToolbar) == 4 + 32);
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_FILE_UPLOAD_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// The list is a function-local static, so it is constructed on first use. A registration that runs
// during static initialization in another source file finds it ready, whatever the order of the
// files.
std::vector<CFileUploadDlg::PartHooks>& PartList() {
  static std::vector<CFileUploadDlg::PartHooks> parts;
  return parts;
}

}  // namespace

// The fill function sets the hooks its part supplies and the rest stay at their defaults. A null
// function registers nothing. The order of registration is the order of search, and it matters for
// the loops that stop at the first part with a given hook.
CFileUploadDlg::PartRegistration::PartRegistration(void (*fill)(PartHooks& hooks)) {
  if (!fill) return;
  PartHooks hooks;
  fill(hooks);
  PartList().push_back(hooks);
}

const std::vector<CFileUploadDlg::PartHooks>& CFileUploadDlg::Parts() { return PartList(); }

namespace {

constexpr int kToolbarHeight = 42;
// Width of a splitter bar. The main splitter is centred on its position, 3 pixels to each side,
// while the two grid bars start at theirs.
constexpr int kBarWidth = 6;
constexpr COLORREF kBarColour = 0xE2E2E2;
// Days from today to the default end date of a new lecture, a little under ten years.
constexpr int kNewLectureDays = 3650;
constexpr int kExamSubType = 2;
constexpr int kShopCategory = 70;  // the category whose lectures take the login's groups list
// The reports that are children of the tab controls; CFileUploadTabCtrl passes their notifications
// on to the dialog.
constexpr UINT kTabReportIds[] = {IDC_FUD_PKG_RPT, IDC_FUD_PRODUCT_RPT, IDC_FUD_TOC_RPT};

// Entries are "value:caption" with ';' between them. The value is what m_nCurCategoryType holds,
// so 70 here has to agree with kShopCategory, and 1, 10, 20 and 50 with IsLongCategory.
constexpr const char16_t* kBuiltinCategories =
    u"1:교과 강의; 10:컴퓨터 강의; 20:앱 개발자 강의;  50:공무원 자격증; 60:공인중개사 강의; 61:부동산 매물 영상; "
    u"70:쇼핑몰 사진/영상; 80:웹툰 이미지; 99:단순 설명 영상; 100:요금 결제; 200:개인 서류; 210:법률 관련 서류; "
    u"220:회사 홍보 영상;250:제품 생산 영상";
constexpr const char16_t* kFileSizes =
    u"0:*No Limit*; 50:50 MB; 100:100 MB; 200:200 MB; 300:300 MB; 400:400 MB; 500:500 MB;";
// The values serve both the toolbar combo (m_nItemWxH) and column 44 of the TOC list. The smallest
// is 50, which is why LoadSettingsFromRegistry raises smaller non-zero values to it.
constexpr const char16_t* kOutputSizes =
    u"1080:1080p; 720:720p; 640:640p; 540:540p; 480:480p; 360:360p; 240:240p; 100:100%; 75:75%; 50:50%;";
constexpr const char16_t* kBitRates = u"64:64kbps; 128:128kbps; 192:192kbps;";
constexpr const char16_t* kNotice =
    u"업로드하는 모든 동영상은 저작권에 대한 책임은 업로드 본인에게 있으며, Tarvel(이하 회사)는 책임을 지지 "
    u"않습니다.\r\n저작권에 저촉되는 강의 및 영상은 절대 업로드 하지 말아주세요.\r\n본 서비스는 웹하드가 아닌, "
    u"개인과 선생님들을 위한 강의 사이트이며 Tarvel는 강의 판매액의 일정 수수료를 공제하고, 개인의 계좌로 송금하게 "
    u"됩니다.\r\n업로드된 영상은 잘 보관되어 집니다. 하지만, 서버 오류 및 예기치 못한 오류로 인해 영상이 삭제되는 "
    u"현상이 발생할 수 있습니다.\r\n업로드된 영상은 Tarvel에서 보증하지 않으므로, 업로드한 개개인이 별도로 "
    u"보관하셔야 합니다.\r\n개인당 업로드 컨텐츠는 최대 500개로 제한하며, 업로드 횟수는 1000회로 제한되지만, 강의 "
    u"평가가 좋은 경우는 배 이상으로 확장됩니다.\r\n업로드된 컨텐츠는 3개월 이내에 강의로 노출하여야 하며, 3개월이 "
    u"지난후 강의가 노출되지 않을 경우,\r\n삭제 권고 메일을 발송합니다. 삭제 권고후, 3개월이 지난 후 컨텐츠는 "
    u"유실에 대해서는 회사는 책임지지 않습니다.\r\n ";

// Copies at most MAX_PATH - 1 characters; null empties.
void CopyPath(WCHAR* out, const WCHAR* path) {
  // The buffer must hold MAX_PATH characters. It is terminated at once, so a null path leaves an
  // empty string.
  out[0] = 0;
  if (!path) return;
  size_t n = 0;
  // The bound keeps one place for the terminator: with MAX_PATH at 260 at most 259 characters are
  // copied, and a longer path is cut without notice.
  for (; n < MAX_PATH - 1 && path[n]; ++n) out[n] = path[n];
  out[n] = 0;
}

bool EndsWithSeparator(const std::u16string& s) { return !s.empty() && (s.back() == u'\\' || s.back() == u'/'); }
// An empty folder stays empty instead of becoming "\", which would name the root. "D:\media"
// becomes "D:\media\", and a path that already ends in either separator is returned as it is.
std::u16string WithSeparator(const std::u16string& s) { return s.empty() || EndsWithSeparator(s) ? s : s + u"\\"; }

// A program named "x.exe" is also found as "x" (this system's programs have no extension).
bool ProgramExists(const std::u16string& path) {
  if (path.empty()) return false;
  if (FILEEXISTS_W(path.c_str())) return true;
  constexpr std::u16string_view kExe = u".exe";
  // For "D:\v\ffmpeg.exe" the second test is "D:\v\ffmpeg". The size test keeps a bare ".exe" from
  // being cut down to an empty path.
  if (path.size() > kExe.size() && path.compare(path.size() - kExe.size(), kExe.size(), kExe) == 0)
    return FILEEXISTS_W(path.substr(0, path.size() - kExe.size()).c_str()) != 0;
  return false;
}

// Null while the report has no column set, or when the index is not among the columns. The host
// can replace the column definitions, so callers have to expect a missing column.
CXTPReportColumn* Column(CMyReportCtrl& report, int index) {
  return report.GetColumns() ? report.GetColumns()->Find(index) : nullptr;
}
CXTPReportRecordItemEditOptions* ColumnOptions(CMyReportCtrl& report, int index) {
  CXTPReportColumn* column = Column(report, index);
  return column ? column->GetEditOptions() : nullptr;
}
void ShowColumn(CMyReportCtrl& report, int index, bool visible) {
  if (CXTPReportColumn* column = Column(report, index)) column->SetVisible(visible ? TRUE : FALSE);
}

// For these categories FetchGroupData shows the lecture list's additional columns 11, 13, 16 and
// 37 to 43; for others it hides them.
bool IsLongCategory(int category) { return category == 1 || category == 10 || category == 20 || category == 50; }

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes year
// 2024, month 1. The milliseconds stay 0.
SYSTEMTIME SystemTimeOf(const std::tm& t) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(t.tm_year + 1900);
  st.wMonth = static_cast<WORD>(t.tm_mon + 1);
  st.wDay = static_cast<WORD>(t.tm_mday);
  st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  st.wHour = static_cast<WORD>(t.tm_hour);
  st.wMinute = static_cast<WORD>(t.tm_min);
  st.wSecond = static_cast<WORD>(t.tm_sec);
  return st;
}

// The modification time (local) and size of an existing file.
bool LocalFileInfo(const std::u16string& path, SYSTEMTIME* time, UINT64* size) {
  // On failure both outputs are left as they were, so callers set them beforehand.
  if (path.empty() || !FILEEXISTS_W(path.c_str())) return false;
  struct stat st {};
  // stat is a system call that needs a native path, hence the conversion from the Windows form of
  // the path before it.
  if (::stat(platform::ResolveExisting(platform::NativePath(path)).c_str(), &st) != 0) return false;
  std::tm t{};
  const time_t mtime = st.st_mtime;
  localtime_r(&mtime, &t);
  *time = SystemTimeOf(t);
  *size = static_cast<UINT64>(st.st_size);
  return true;
}

// The fill of options and combos takes its groups keyed by int (the
// pointers stay the fetched map's).
std::map<int, group_info_s*> IntKeyed(const group_info_map_t* groups) {
  // The copy borrows its group pointers, so it must not be used after the fetched map is cleared
  // or fetched again. A null map gives an empty copy.
  std::map<int, group_info_s*> out;
  if (groups)
    for (const auto& [key, group] : *groups) out.emplace(static_cast<int>(key), group);
  return out;
}

std::u16string FileNameOf(const std::u16string& path) {
  // Both separators count, so "D:\a/b.mp4" gives "b.mp4". A path without a separator is returned
  // whole, and one that ends in a separator gives an empty name.
  const size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

// Server fields may be null, and building a std::u16string from a null pointer is undefined, so
// they pass through here first.
const TCHAR* Text(const TCHAR* t) { return t ? t : u""; }

// A TOC item's length: the 64-bit file size, else the movie size.
UINT64 FileLength(const edm_mov_info_s* m) {
  // A negative movie size counts as 0; cast straight to the unsigned type it would turn into an
  // enormous length.
  const UINT64 size = m->file_size;
  return size ? size : static_cast<UINT64>(m->mov_size > 0 ? m->mov_size : 0);
}

}  // namespace

// Either pointer may be null when the caller needs just one of the dates. Both come from a single
// reading of the clock.
void CFileUploadDlg::Today(SYSTEMTIME* today, SYSTEMTIME* endDate) {
  const time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  if (today) *today = SystemTimeOf(t);
  if (endDate) {
    std::tm e = t;
    // The day is pushed far past the end of the month and mktime carries it over into months and
    // years. 10 March 2024 plus 3650 days becomes 8 March 2034, because the leap days of 2028 and
    // 2032 fall in between.
    e.tm_mday += kNewLectureDays;
    // -1 lets mktime find out whether daylight saving applies on the end date, instead of carrying
    // over today's state and shifting the hour.
    e.tm_isdst = -1;
    std::mktime(&e);
    *endDate = SystemTimeOf(e);
  }
}

CFileUploadDlg::CFileUploadDlg(CWnd* parent, DWORD key, BYTE flag, BYTE docKind)
    : CXTPResizeDialog(IDD_FILE_UPLOAD_DLG, parent),
      CReportListScaffold(ReportListForm::kFormPost),
      m_dwDocKey(key),
      m_nDocFlag(flag),
      m_nDocKind(docKind) {
  // These containers belong to the dialog and are allocated here alone. FreeResources deletes them
  // and sets the pointers to null, so the fetches test the pointers they fill.
  m_pLectureMap = new lecture_info_map_t;
  m_pGroupMap = new group_info_map_t;
  m_pGradeMap = new group_info_map_t;
  m_pTypeMap = new group_info_map_t;
  m_pTocList = new edm_mov_list_t;
  m_pFileList = new edm_mov_list_t;
  // Both folders are still empty: nothing is looked for in the current folder.
  LocateFfmpeg();
  std::u16string temp(MAX_PATH, u'\0');
  const DWORD n = ::GetTempPathW(MAX_PATH, temp.data());
  // GetTempPathW returns the length it needs when the buffer is too small. Such a result gives an
  // empty folder, and the list file then has a name without a folder.
  temp.resize(n < MAX_PATH ? n : 0);
  CopyPath(m_szRemoteFileListPath, (WithSeparator(temp) + FUD_REMOTE_FILE_LIST_NAME).c_str());
  m_hCursorVer = ::LoadCursor(nullptr, IDC_SIZEWE);
  m_hCursorHor = ::LoadCursor(nullptr, IDC_SIZENS);
  // The document details are reset before the saved settings are read, and the list descriptions
  // come last so that the parts find both in place.
  InitVars();
  LoadSettingsFromRegistry();
  m_nCurCompany = 0;
  VEXA_RESULT_PKT_NULL(&m_resultPkt);
  // Every part with this hook is called, unlike the hooks where the first one found does the work.
  // The window does not exist yet at this point.
  for (const PartHooks& part : Parts())
    if (part.describe_lists) part.describe_lists(this);
}

CFileUploadDlg::~CFileUploadDlg() {
  // When the window still exists, DestroyWindow calls the same hooks again, so a part's shutdown
  // has to cope with being run twice.
  for (const PartHooks& part : Parts())
    if (part.shutdown) part.shutdown(this);
  // The qualified name states which version runs; in a destructor an override of a derived class
  // would not be reached anyway. Without a window the call returns at once, which is why
  // FreeResources follows separately.
  CFileUploadDlg::DestroyWindow();
  FreeResources();
}

BOOL CFileUploadDlg::Create(CWnd* parent) {
  // A second call while the window exists is refused, as the dialog object holds a single set of
  // controls.
  if (m_hWnd) return FALSE;
  return CXTPResizeDialog::Create(IDD_FILE_UPLOAD_DLG, parent);
}

BOOL CFileUploadDlg::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Parts stop first, while the lists, the settings and the window still exist for any work they
  // have to finish. Freeing the lists before this would leave such work with dangling pointers.
  for (const PartHooks& part : Parts())
    if (part.shutdown) part.shutdown(this);
  SaveSettingsToRegistry();
  FreeResources();
  // These point to controls of the toolbar that goes away with the window. Code that may run later
  // tests them for null before use.
  m_pCategoryCombo = m_pGroupsCombo = m_pTypeCombo = m_pSubTypeCombo = nullptr;
  m_pOutputWxHCombo = m_pFileSizeCombo = m_pBitRateCombo = nullptr;
  m_pKeywordEdit = nullptr;
  m_pSubTypeControl = nullptr;
  return CXTPResizeDialog::DestroyWindow();
}

void CFileUploadDlg::FreeResources() {
  if (m_pFileList) {
    // The clear call comes before the delete because the list holds pointers, and deleting the
    // container alone would not free what they point to. The null afterwards lets this method run
    // again without effect.
    GfxLectureFileListClear(m_pFileList);
    delete m_pFileList;
    m_pFileList = nullptr;
  }
  if (m_pTocList) {
    GfxLectureTocListClear(m_pTocList);
    delete m_pTocList;
    m_pTocList = nullptr;
  }
  if (m_pLectureMap) {
    GfxLectureMapClear(m_pLectureMap);
    delete m_pLectureMap;
    m_pLectureMap = nullptr;
  }
  // The loop works on the addresses of the three members, so that each can be set to null in
  // place.
  for (group_info_map_t** map : {&m_pGroupMap, &m_pGradeMap, &m_pTypeMap}) {
    if (!*map) continue;
    GfxGroupListClear(*map);
    delete *map;
    *map = nullptr;
  }
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
}

// Assigning a fresh DocDetails wipes everything in it, so the document kind given to the
// constructor has to be put back.
void CFileUploadDlg::InitVars() { m_docDetails = DocDetails{}; m_docDetails.doc_kind = m_nDocKind; }

// ---- host setters

void CFileUploadDlg::SetUserInfo(login_info_s* login) {
  // The login stays the host's: it is never freed here and has to outlive its use. The scaffold
  // base keeps a pointer of its own, and both have to be set together or the two halves would see
  // different users.
  m_pUserInfo = login;
  CReportListScaffold::m_pLoginInfo = login;
}

void CFileUploadDlg::SetAppRunSettingInfo(app_run_setting_s* settings) {
  m_pRunSetting = settings;
  CReportListScaffold::m_pAppRunSetting = settings;
  // A language of 0 means not set and keeps the current one.
  if (settings && settings->language_type) m_nLanguageId = settings->language_type;
}

void CFileUploadDlg::SetGetDataFxCallback(void* context, file_upload_keyword_callback_t keyword,
                                          file_upload_data_callback_t data) {
  // The context is not looked at here; it is handed back as the first argument of both callbacks.
  m_pCallbackContext = context;
  m_pfnKeywordCallback = keyword;
  m_pfnDataCallback = data;
}

// The program and VEXA folders have to be set before the window is created, because OnCreate takes
// its defaults from them and then searches for ffmpeg.
void CFileUploadDlg::SetExeDir(const WCHAR* path) { CopyPath(m_szExeDir, path); }
void CFileUploadDlg::SetVexaDir(const WCHAR* path) { CopyPath(m_szVexaDir, path); }
void CFileUploadDlg::SetDocFolder(const WCHAR* path) { CopyPath(m_szDocFolder, path); }
void CFileUploadDlg::SetWorkDir(const WCHAR* path) { CopyPath(m_szWorkDir, path); }

// ffmpeg is looked for in the configured folders only: "<VEXA>ffmpeg\ffmpeg.exe",
// then "<program folder>ffmpeg.exe"; an empty folder is skipped (never the
// current folder). Found: its folder becomes the ffmpeg folder. The paths are
// built from the ffmpeg folder, and stay empty while there is none.
void CFileUploadDlg::LocateFfmpeg() {
  std::u16string found;
  const std::u16string vexa = m_szVexaDir, exe = m_szExeDir;
  if (!vexa.empty()) {
    const std::u16string folder = WithSeparator(vexa) + u"ffmpeg\\";
    if (ProgramExists(folder + u"ffmpeg.exe")) found = folder;
  }
  // The program folder is tried only after the VEXA folder has failed, so a copy under VEXA wins
  // when both exist.
  if (found.empty() && !exe.empty() && ProgramExists(WithSeparator(exe) + u"ffmpeg.exe")) found = WithSeparator(exe);
  // When nothing is found the earlier ffmpeg folder is kept, and the two paths below are built
  // from it again.
  if (!found.empty()) CopyPath(m_szFfmpegDir, found.c_str());
  const std::u16string dir = m_szFfmpegDir;
  if (dir.empty()) {
    m_szFfmpegPath[0] = m_szFfplayPath[0] = 0;
    return;
  }
  // With "D:\v" as the VEXA folder and ffmpeg found there, the paths become
  // "D:\v\ffmpeg\ffmpeg.exe" and "D:\v\ffmpeg\ffplay.exe". The presence of ffplay is not checked.
  CopyPath(m_szFfmpegPath, (WithSeparator(dir) + u"ffmpeg.exe").c_str());
  CopyPath(m_szFfplayPath, (WithSeparator(dir) + u"ffplay.exe").c_str());
}

// ---- settings

void CFileUploadDlg::LoadSettingsFromRegistry() {
  platform::ApplicationProfile& p = platform::AppProfile();
  // Reads one number and falls back to the given default when the key is absent. The keys must
  // stay equal to those in SaveSettingsToRegistry, or a saved value is not found again.
  const auto Int = [&p](LPCWSTR section, LPCWSTR key, int def) {
    return static_cast<int>(p.GetProfileInt(section, key, def));
  };
  m_szLocalRepoDir = p.GetProfileString(FUD_REG_SECTION_UPLOAD, u"m_szLocalRepoDir", u"").c_str();
  m_nVerTrackerPosX = Int(FUD_REG_SECTION_UPLOAD, u"m_nVerTrackerPosX", 200);
  m_nTrackerPos = Int(FUD_REG_SECTION_UPLOAD, u"m_nTrackerPos", 400);
  m_nHorTrackerPosY = Int(FUD_REG_SECTION_UPLOAD, u"m_nHorTrackerPosY", 200);
  m_nCurSubType = Int(FUD_REG_SECTION_SETTINGS, u"FTP-CurSubType", 1);
  m_nCurItemType = Int(FUD_REG_SECTION_SETTINGS, u"FTP-CurItemType", 0);
  m_nCurCategoryType = Int(FUD_REG_SECTION_SETTINGS, u"FTP-CurCategoryType", 0);
  m_nFileLimitSize = Int(FUD_REG_SECTION_SETTINGS, u"FTP-FileLimitSize", 50);
  m_nItemWxH = Int(FUD_REG_SECTION_SETTINGS, u"FTP-ItemWxH", 100);
  m_bOnSaleOnly = Int(FUD_REG_SECTION_SETTINGS, u"FTP-OnSale", 1);
  m_bNewMp4FileSkip = Int(FUD_REG_SECTION_SETTINGS, u"FTP-NewMp4FileSkip", 0);
  m_nMp3BitRate = Int(FUD_REG_SECTION_SETTINGS, u"FTP-Mp3BitRate", 192);
  // The default mask has all 16 bits set, so no product type is filtered out until a narrower mask
  // is stored.
  m_nProductTypeMask = static_cast<WORD>(Int(FUD_REG_SECTION_SETTINGS, u"FTP-ProductTypeMask", 0xFFFF));
  // A stored 25 becomes 50, the smallest entry of kOutputSizes. 0 is left alone, since it means
  // that no size is chosen.
  if (m_nItemWxH >= 1 && m_nItemWxH < 50) m_nItemWxH = 50;
  // Hiding and showing the left panel returns to this position, so it starts out equal to the
  // loaded one.
  m_nLastTrackerPos = m_nTrackerPos;
}

// Called when the window is destroyed and when the dialog is cancelled. It writes the members as
// they stand, so a value changed in a combo has to be in its member by then.
void CFileUploadDlg::SaveSettingsToRegistry() {
  platform::ApplicationProfile& p = platform::AppProfile();
  p.WriteProfileString(FUD_REG_SECTION_UPLOAD, u"m_szLocalRepoDir", m_szLocalRepoDir.GetString());
  p.WriteProfileInt(FUD_REG_SECTION_UPLOAD, u"m_nVerTrackerPosX", m_nVerTrackerPosX);
  p.WriteProfileInt(FUD_REG_SECTION_UPLOAD, u"m_nTrackerPos", m_nTrackerPos);
  p.WriteProfileInt(FUD_REG_SECTION_UPLOAD, u"m_nHorTrackerPosY", m_nHorTrackerPosY);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-CurSubType", m_nCurSubType);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-CurItemType", m_nCurItemType);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-CurCategoryType", m_nCurCategoryType);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-FileLimitSize", m_nFileLimitSize);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-ItemWxH", m_nItemWxH);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-OnSale", m_bOnSaleOnly);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-NewMp4FileSkip", m_bNewMp4FileSkip);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-Mp3BitRate", m_nMp3BitRate);
  p.WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"FTP-ProductTypeMask", m_nProductTypeMask);
}

// ---- host lookups

BOOL CFileUploadDlg::GetDataFromDbByLanguage(DWORD, DWORD, const TCHAR*, int listNo, int, VexaResultPkt_s* pkt,
                                             long* out) {
  // The output is cleared first, so a caller reads 0 also when there is no callback or no packet.
  if (out) *out = 0;
  if (!m_pfnDataCallback || !pkt) return FALSE;
  // The callback gets the control id next to the list number. Lists other than products and TOC,
  // such as the packages, are passed with id 0 and are told apart by the number.
  const DWORD listId = listNo == FUD_LIST_PRODUCTS ? IDC_FUD_PRODUCT_RPT : listNo == FUD_LIST_TOC ? IDC_FUD_TOC_RPT : 0;
  pkt->nValue = listNo;
  // Just the reply 1 counts as an answer; any other value makes the caller keep the column
  // definitions it already has.
  return m_pfnDataCallback(m_pCallbackContext, listId, listNo, FUD_LIST_KEY, m_nLanguageId, pkt) == 1 ? TRUE : FALSE;
}

int CFileUploadDlg::GetKeywordFromDbByLanguage(const TCHAR*, const TCHAR*, const TCHAR*, int, TCHAR*, long* outCode) {
  // This dialog looks up no keywords: both overloads report 0 with code 0, and the caller's text
  // buffer is left untouched.
  if (outCode) *outCode = 0;
  return 0;
}

int CFileUploadDlg::GetKeywordFromDbByLanguage(DWORD, DWORD, const TCHAR*, const TCHAR*, const TCHAR*, int, int,
                                               TCHAR*, long* outCode) {
  if (outCode) *outCode = 0;
  return 0;
}

int CFileUploadDlg::DoApproveDoc(const TCHAR*, BYTE, CString&) {
  // Brings the contents of the controls into the members; nothing is approved here, and the result
  // is 0 in any case.
  if (m_hWnd) UpdateData(TRUE);
  return 0;
}

// ---- creation

int CFileUploadDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  if (m_szExeDir[0]) GfxSetExeFolder(m_szExeDir);
  // This default has to be in place before LocateFfmpeg, which searches the "ffmpeg" folder below
  // the VEXA folder.
  if (!m_szVexaDir[0]) CopyPath(m_szVexaDir, m_szExeDir);
  LocateFfmpeg();
  return 0;
}

void CFileUploadDlg::CreateReportTab(CXTPTabControl& tab, UINT tabId, CMyReportCtrl& report, UINT reportId,
                                     int listNo, const char* dragFormat, const TCHAR* caption) {
  // Two lists share the left tab. The first call creates the tab control, and the second finds its
  // window and merely adds a page.
  if (!tab.GetSafeHwnd()) {
    if (!tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 300, 200), this, tabId))
      return;
    tab.DeleteAllItems();
    tab.EnableToolTips(TRUE);
    tab.SetPosition(xtpTabPositionTop);
  }
  // The login's company decides which column definitions are read from the settings database;
  // without a login m_nCurCompany is used.
  const int company = m_pUserInfo ? static_cast<int>(m_pUserInfo->com_idx) : static_cast<int>(m_nCurCompany);
  if (!GfxInitReportCtrlByDb2(&report, m_pSettingsDb, company, FUD_LIST_KEY, listNo, nullptr, nullptr, 0, 0, 300, 200,
                              &tab, reportId, WS_TABSTOP | WS_BORDER, 0, 1, 1, 0, 0, 0, -1, -1, 5, m_nLanguageId,
                              80, 1, 1))
    return;
  // The host's column definitions, when it answers, replace the database's.
  VEXA_RESULT_PKT_NULL(&m_resultPkt);
  long out = 0;
  // A reply replaces the whole column set, so the database's columns are cleared first; otherwise
  // both sets would stand side by side. The packet is nulled before the call and freed after it,
  // whether or not the host answered.
  if (GetDataFromDbByLanguage(0, 0, FUD_LIST_KEY, listNo, m_nLanguageId, &m_resultPkt, &out)) {
    report.GetColumns()->Clear();
    report.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                              m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                              m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], 80, 1, 1);
  }
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
  report.SetFreezeColumnsCount(5);
  // Lists with fewer than two columns get no drag and drop. Each list passes a format name of its
  // own.
  if (report.GetColumns()->GetCount() > 1 && dragFormat)
    report.EnableDragDrop(platform::Utf8ToWide(dragFormat).c_str(), xtpReportAllowDrag | xtpReportAllowDrop);
  // The page is added last. A list that could not be created has returned before this and has no
  // page and no window, which is why later code tests GetSafeHwnd.
  tab.InsertItem(tab.GetItemCount(), caption, report.GetSafeHwnd());
}

BOOL CFileUploadDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  SetWindowText(u"UPLOAD-DLG");
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  CRect client;
  GetClientRect(&client);
  // A position saved on a larger window could lie outside this one. With a client width of 300, a
  // saved 400 is brought back to 294.
  if (m_nTrackerPos > client.Width() - kBarWidth) m_nTrackerPos = client.Width() - kBarWidth;
  if (m_nVerTrackerPosX > client.Width() - kBarWidth) m_nVerTrackerPosX = client.Width() - kBarWidth;
  CenterWindow();

  // The form's buttons, progress bars and notice.
  m_btnUpload.SubclassDlgItem(IDC_FUD_UPLOAD_BUTTON, this);
  m_btnUpload.SetIcon(IDI_FUD_UPLOAD_BUTTON);
  m_btnHelp.SubclassDlgItem(IDC_FUD_HELP_BUTTON, this);
  m_btnHelp.SetIcon(IDI_FUD_HELP_BUTTON);
  m_btnMenu.SubclassDlgItem(IDC_FUD_MENU_BUTTON, this);
  m_btnMenu.SetIcon(IDI_FUD_MENU_BUTTON);
  m_btnMenu.SetMenu(IDR_FUD_BUTTON_MENU, m_hWnd);
  m_wndFileProgress.SubclassDlgItem(IDC_FUD_FILE_PROGRESS, this);
  m_wndFileProgress.SetRange(0, 100);
  m_wndFileProgress.SetTextFormat(u"%.0f%%");
  m_wndFileProgress.SetColours(0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFF0000);
  m_wndTotalProgress.SubclassDlgItem(IDC_FUD_TOTAL_PROGRESS, this);
  m_wndTotalProgress.SetRange(0, 100);
  m_wndTotalProgress.SetTextFormat(u"Total %.0f%%");
  m_wndTotalProgress.SetColours(0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFF0000);
  m_wndStatusLabel.SubclassDlgItem(IDC_FUD_STATUS_LABEL, this);
  m_wndNoticeEdit.SubclassDlgItem(IDC_FUD_NOTICE_EDIT, this);
  m_wndNoticeEdit.SetWindowText(kNotice);

  // The toolbar and its artwork.
  if (m_wndToolBar.CreateToolBar(WS_CHILD | WS_VISIBLE, this, IDC_FILE_UPLOAD_COMMANDBAR)) {
    m_wndToolBar.LoadToolBar(IDR_FILE_UPLOAD_TOOLBAR, FALSE);
    if (HBITMAP strip = GfxLoadDIBitmap(u"res\\ftp\\toolbar1_merged_images.n.png")) {
      m_wndToolBar.SetIcons(strip);
      ::DeleteObject(strip);
    }
  }

  // The lists: lectures and packages on the left, the TOC on the right.
  CreateReportTab(m_wndLeftTab, IDC_FUD_LEFT_TAB, m_wndProductRpt, IDC_FUD_PRODUCT_RPT, FUD_LIST_PRODUCTS,
                  "FTP_WND_PRODUCT_RPT_CTL_Report", u"Product");
  CreateReportTab(m_wndLeftTab, IDC_FUD_LEFT_TAB, m_wndPkgRpt, IDC_FUD_PKG_RPT, FUD_LIST_PACKAGES,
                  "FTP_WND_PKG_RPT_CTL_Report", u"Pkg List");
  CreateReportTab(m_wndTocTab, IDC_FUD_TOC_TAB, m_wndTocRpt, IDC_FUD_TOC_RPT, FUD_LIST_TOC,
                  "FTP_WND_TOC_ITEMS_RPT_CTL_Report", u"TOC (Table Of Contents)");
  // Pages are numbered in the order of creation, so 0 is the product list.
  if (m_wndLeftTab.GetSafeHwnd()) m_wndLeftTab.SetCurSel(0);

  if (m_pGroupsCombo) {
    const std::u16string groups = m_pUserInfo ? LOGIN_INFO_GET_W(*m_pUserInfo, p_groups) : std::u16string();
    GfxXTPComboBoxResetConstraints(m_pGroupsCombo, groups.c_str(), u';', u"*Groups*", 0, TRUE, -1);
  }

  // Toolbar states.
  CXTPControls* controls = m_wndToolBar.GetControls();
  // These buttons are part of the toolbar resource but start hidden; their commands are still
  // handled.
  for (int id : {ID_FUD_DOWNLOAD, ID_FUD_PHONE_ON, ID_FUD_CATE_DELETE, ID_FUD_SHOW_MY_ITEMS, ID_FUD_HTML,
                 ID_FUD_SHOW_GRID, ID_FUD_WEB_SYNC})
    GfxXTPToolbarSetVisibleById(controls, id, FALSE);
  // The groups combo and the type combo take turns: category 70 shows the first and disables the
  // second, and other categories do the reverse. FillLectureColumnOptions repeats this after each
  // lecture fetch.
  GfxXTPToolbarSetVisibleById(controls, ID_FUD_GROUPS_COMBO, m_nCurCategoryType == kShopCategory);
  if (m_pTypeCombo) m_pTypeCombo->SetEnabled(m_nCurCategoryType != kShopCategory);
  // Looked up before RefreshComboBox runs, since that method shows or hides the control according
  // to the company type.
  m_pSubTypeControl = controls->FindControl(ID_FUD_SUBTYPE_COMBO);

  // The scene is forced because the current mode may already be 1. Group 255 contains the bits
  // 0x01, 0x10 and 0x20, so toolbar, left tab and TOC tab are shown; the window itself is not
  // moved.
  ChangeSceneMode(1, -1, 255, SW_SHOW, FALSE, nullptr, TRUE);

  if (m_pFileSizeCombo) GfxXTPComboBoxResetConstraints(m_pFileSizeCombo, kFileSizes, u';', nullptr, m_nFileLimitSize, TRUE, -1);
  if (m_pOutputWxHCombo)
    GfxXTPComboBoxResetConstraints(m_pOutputWxHCombo, kOutputSizes, u';', u"*Quality*", m_nItemWxH, TRUE, -1);
  if (m_pBitRateCombo) GfxXTPComboBoxResetConstraints(m_pBitRateCombo, kBitRates, u';', u"*MP3*", m_nMp3BitRate, TRUE, -1);
  RefreshComboBox();
  if (m_pSubTypeCombo) {
    m_pSubTypeCombo->ResetContent();
    GfxXTPComboBoxAddTextValue(m_pSubTypeCombo, u"Lecture", 1, m_nCurSubType);
    GfxXTPComboBoxAddTextValue(m_pSubTypeCombo, u"Exam", kExamSubType, m_nCurSubType);
  }
  m_nExamFilter = 0;

  DragAcceptFiles(TRUE);

  const XTP_RESIZEPOINT kTopLeft{0, 0}, kBottomLeft{0, 1}, kBottomRight{1, 1};
  // A resize point gives the share of the window's growth that a corner follows. These buttons
  // have both corners at bottom right and so move without growing; the controls in the next loop
  // start at bottom left and stretch in width.
  for (UINT id : {IDC_FUD_UPLOAD_BUTTON, IDC_FUD_MENU_BUTTON, IDC_FUD_HELP_BUTTON})
    SetResize(id, kBottomRight, kBottomRight);
  for (UINT id : {IDC_FUD_NOTICE_EDIT, IDC_FUD_FILE_PROGRESS, IDC_FUD_TOTAL_PROGRESS, IDC_FUD_STATUS_LABEL})
    SetResize(id, kBottomLeft, kBottomRight);

  // The busy picture at the left of the list area.
  const int listTop = kToolbarHeight + m_nTopMargin;
  if (m_wndBusyPicture.Create(0, listTop, 42, 42, this, IDC_FUD_BUSY_PICTURE, 0)) {
    m_wndBusyPicture.Initialize(nullptr, u"res\\loading_images.bmp", 42, 42, 6, 0, 0, 0);
    // Created hidden; it is to be seen only while a job runs.
    m_wndBusyPicture.ShowWindow(SW_HIDE);
    SetResize(&m_wndBusyPicture, kBottomLeft, kBottomRight);
  }
  (void)kTopLeft;

  // The first layout, once the toolbar and tabs exist. Before that there is nothing to place.
  _ResizeCtrls();
  CString title;
  if (m_pUserInfo)
    title.Format(u"BX-FTP~!! / Logined : %s/%s", LOGIN_INFO_GET_W(*m_pUserInfo, login_id).c_str(),
                 LOGIN_INFO_GET_W(*m_pUserInfo, user_name).c_str());
  else
    title = u"BX-FTP~!! : No User Logined";
  SetWindowText(title);
  return TRUE;
}

void CFileUploadDlg::DoDataExchange(CDataExchange* dx) { CXTPResizeDialog::DoDataExchange(dx); }

BOOL CFileUploadDlg::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  // FALSE tells the toolbar that no special control is supplied for this item. The same answer is
  // given for unknown ids and when the control could not be created.
  if (!cs) return FALSE;
  CXTPControl* control = nullptr;
  switch (cs->nID) {
    case ID_FUD_CATEGORY_COMBO:
      control = m_pCategoryCombo = GfxCreateXTPToolbarComboBox(100, nullptr, u"Category", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_GROUPS_COMBO:
      control = m_pGroupsCombo = GfxCreateXTPToolbarComboBox(80, nullptr, u"Groups", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_TYPE_COMBO:
      control = m_pTypeCombo = GfxCreateXTPToolbarComboBox(100, nullptr, u"Group", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_SUBTYPE_COMBO:
      control = m_pSubTypeCombo = GfxCreateXTPToolbarComboBox(70, nullptr, u"Lecture / Exam", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_OUTPUT_WXH_COMBO:
      control = m_pOutputWxHCombo = GfxCreateXTPToolbarComboBox(60, nullptr, u"Output size", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_FILE_SIZE_COMBO:
      control = m_pFileSizeCombo = GfxCreateXTPToolbarComboBox(60, nullptr, u"File size limit", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_BITRATE_COMBO:
      control = m_pBitRateCombo = GfxCreateXTPToolbarComboBox(60, nullptr, u"MP3 bit rate", xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_SPARE_COMBO1:
    case ID_FUD_SPARE_COMBO2:
      // These combos are handed to the toolbar without being kept in a member.
      control = GfxCreateXTPToolbarComboBox(80, nullptr, nullptr, xtpButtonAutomatic, TRUE);
      break;
    case ID_FUD_KEYWORD_EDIT:
      control = m_pKeywordEdit =
          GfxCreateXTPToolbarEditCtrl(80, u"Keyword", u"", u"Keyword", xtpButtonAutomatic, TRUE, 0, FALSE, 0);
      break;
    case ID_FUD_ON_SALE:
    case ID_FUD_SHOW_MY_ITEMS:
    case ID_FUD_SKIP_GEN_FILE:
    case ID_FUD_IMG_EXTRACT:
    case ID_FUD_MP3_EXTRACT:
    case ID_FUD_MP4_CONVERT:
    case ID_FUD_AUDIO_NO_OUT:
    case ID_FUD_FULLSCREEN: {
      static const struct {
        int id;
        const char16_t* caption;
      } kChecks[] = {{ID_FUD_ON_SALE, u"On Sale"},      {ID_FUD_SHOW_MY_ITEMS, u"My Items"},
                     {ID_FUD_SKIP_GEN_FILE, u"Skip MP4"}, {ID_FUD_IMG_EXTRACT, u"IMG"},
                     {ID_FUD_MP3_EXTRACT, u"MP3"},       {ID_FUD_MP4_CONVERT, u"H.264"},
                     {ID_FUD_AUDIO_NO_OUT, u"No Audio"}, {ID_FUD_FULLSCREEN, u"Full Screen"}};
      // The caption is found by the id, and serves as the check box's text and as its tip. An id
      // added to the case labels needs an entry here too, or no control is made.
      for (const auto& c : kChecks)
        if (c.id == static_cast<int>(cs->nID)) control = GfxCreateXTPToolbarCheckBox(0, c.caption, c.caption, xtpButtonAutomatic);
      if (auto* check = static_cast<CXTPControlCheckBox*>(control)) {
        // The boxes whose state is kept in a member start from it, so the toolbar agrees with the
        // settings loaded in the constructor.
        if (cs->nID == ID_FUD_SKIP_GEN_FILE) check->SetChecked(m_bNewMp4FileSkip ? TRUE : FALSE);
        if (cs->nID == ID_FUD_MP4_CONVERT) check->SetChecked(m_bH264Convert ? TRUE : FALSE);
        if (cs->nID == ID_FUD_ON_SALE) check->SetChecked(m_bOnSaleOnly ? TRUE : FALSE);
      }
      break;
    }
    default:
      return FALSE;
  }
  if (!control) return FALSE;
  cs->pControl = control;
  return TRUE;
}

// The result is null when the item is not on the toolbar, so callers test it.
CXTPControl* CFileUploadDlg::GetToolbarControl(int id) const {
  return const_cast<CXTPToolBar&>(m_wndToolBar).GetControls()->FindControl(id);
}

// ---- combos and login state

void CFileUploadDlg::RefreshComboBox() {
  if (m_pCategoryCombo) m_pCategoryCombo->ResetContent();
  if (m_pUserInfo) {
    const BYTE kind = m_pUserInfo->com_type;
    // The choice between lecture and exam is offered for company types 4 and 5. Showing or hiding
    // it changes the width of the items, so the toolbar's layout is computed again.
    if (m_pSubTypeControl) m_pSubTypeControl->SetVisible(kind == 4 || kind == 5);
    if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.RecalcLayout();
  }
  // The callback may leave this null, and then the built-in list is used. A returned text is
  // released with free, so the host has to allocate it with malloc.
  WCHAR* answer = nullptr;
  if (m_pfnKeywordCallback)
    m_pfnKeywordCallback(m_pCallbackContext, u"ftp.file.category", kBuiltinCategories, kBuiltinCategories, 0,
                         m_nLanguageId, &answer, 1);
  if (m_pCategoryCombo)
    GfxXTPComboBoxResetConstraints(m_pCategoryCombo, answer ? answer : kBuiltinCategories, u';', u"*Category*",
                                   m_nCurCategoryType, TRUE, -1);
  if (answer) std::free(answer);
  // Group numbers belong to a category, so the group filter goes back to 0, meaning all groups.
  m_nCurItemType = 0;
  if (m_wndTocRpt.GetSafeHwnd()) m_wndTocRpt.ResetColumnConstraints(44, kOutputSizes, u"*Origin*", 1);
}

void CFileUploadDlg::RefreshUserLoginState() {
  // A login structure alone is not enough: user index 0 means that nobody is logged in.
  const bool logged = m_pUserInfo && m_pUserInfo->user_idx != 0;
  for (CWnd* w : {static_cast<CWnd*>(&m_wndToolBar), static_cast<CWnd*>(&m_wndLeftTab),
                  static_cast<CWnd*>(&m_wndTocTab)})
    if (w->GetSafeHwnd()) w->EnableWindow(logged ? TRUE : FALSE);
  CString title;
  if (logged) {
    title.Format(u"BX-FTP~!! / Logined : %s/%s", LOGIN_INFO_GET_W(*m_pUserInfo, login_id).c_str(),
                 LOGIN_INFO_GET_W(*m_pUserInfo, user_name).c_str());
    RefreshComboBox();
  } else {
    title = u"BX-FTP~!! : No User Logined";
    // After a logout the rows of the former user must not stay visible. The lists are emptied
    // here, while a login does not fetch them again.
    for (CMyReportCtrl* r : {&m_wndProductRpt, &m_wndPkgRpt, &m_wndTocRpt}) {
      if (!r->GetSafeHwnd()) continue;
      r->ResetContent();
      r->Populate();
    }
    // Emptying the lists ended these records, so the pointers to the blank rows at their ends have
    // to go as well.
    m_pAddedProductRptCtlRec = m_pAddedPkgRptCtlRec = m_pAddedTocItemsRptCtlRec = nullptr;
  }
  if (m_hWnd) SetWindowText(title);
}

// ---- scenes and layout

int CFileUploadDlg::RefreshCtrls(int nCurMode, int nCurGroup, int nShowMode, int nEnableGroup, int nHideGroup,
                                 BOOL bRefresh) {
  // The controls below belong to scene 1; for other modes the scene is noted without showing or
  // hiding anything.
  if (nCurMode == 1) {
    const struct {
      CWnd* wnd;
      int bit;
    } parts[] = {{&m_wndToolBar, 0x01}, {&m_wndLeftTab, 0x10}, {&m_wndTocTab, 0x20}};
    for (const auto& p : parts) {
      if (!p.wnd->GetSafeHwnd()) continue;
      // Each control has one bit. With group 0x11 and hide group 0x20 the toolbar and the left tab
      // are shown and the TOC tab is hidden. A bit in neither mask leaves its control as it is.
      if (nCurGroup & p.bit) {
        p.wnd->ShowWindow(nShowMode);
        if (nEnableGroup & p.bit) p.wnd->EnableWindow(TRUE);
      } else if (nHideGroup & p.bit) {
        p.wnd->ShowWindow(SW_HIDE);
      }
    }
  }
  // Hiding a scene does not make it the current one, so ChangeSceneMode can hide the old scene
  // first and then record the new.
  if (nShowMode == SW_SHOW) {
    m_nCurSceneMode = nCurMode;
    m_nCurSceneGroup = nCurGroup;
  }
  if (bRefresh && m_hWnd) Invalidate();
  return 0;
}

int CFileUploadDlg::ChangeSceneMode(int nCurMode, int nOldMode, int nCurGroup, int nShowUI, BOOL bMoveWnd,
                                    HWND hWndPos, BOOL bForce) {
  // A negative old mode stands for the current one. Asking for the mode already shown changes
  // nothing and returns 0, unless the caller forces it.
  if (nOldMode < 0) nOldMode = m_nCurSceneMode;
  if (nCurMode == nOldMode && !bForce) return 0;
  // Group -1 has all bits set, so every control of the old scene is hidden.
  if (nOldMode > 0 && nOldMode != nCurMode) RefreshCtrls(nOldMode, -1, SW_HIDE);
  if (nCurMode < 1) return 0;
  RefreshCtrls(nCurMode, nCurGroup, nShowUI);
  if (bMoveWnd && nCurMode <= 4 && m_hWnd) {
    // Mode 1 takes x 0 and width 800, mode 2 takes 400 and 400, modes 3 and 4 take 200 and 600.
    // The right edge is at 800 in each case.
    int x = 0, width = 800;
    if (nCurMode == 2) {
      x = 400;
      width = 400;
    } else if (nCurMode >= 3) {
      x = 200;
      width = 600;
    }
    // Without a window to be placed behind, the stacking order is left alone through SWP_NOZORDER.
    SetWindowPos(CWnd::FromHandle(hWndPos), x, 0, width, 480,
                 (hWndPos ? 0 : SWP_NOZORDER) | (nShowUI == SW_HIDE ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
  }
  return 1;
}

void CFileUploadDlg::ResizeCtrls(int width, int height, int) {
  // Very small sizes are ignored. Only the toolbar is placed here; _ResizeCtrls does the full
  // layout.
  if (width <= 50 || height <= 50 || !m_wndToolBar.GetSafeHwnd()) return;
  m_wndToolBar.CalcDynamicLayout(width, 74);
  m_wndToolBar.MoveWindow(0, 0, width, kToolbarHeight);
}

void CFileUploadDlg::_ResizeCtrls() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  client.OffsetRect(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
  // A position up to 2 counts as unset and becomes the middle of the window. A hidden left panel
  // uses 3, which is just enough not to be taken for unset.
  if (m_nTrackerPos <= 2) m_nTrackerPos = client.Width() / 2;
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(client.Width(), 74);
    m_wndToolBar.MoveWindow(0, 0, client.Width(), kToolbarHeight);
  }
  // The space between the toolbar and the bottom margin is shared by the two tabs; the bottom
  // margin leaves room for the form's own controls.
  const int top = kToolbarHeight + m_nTopMargin, bottom = client.bottom - m_nBottomMargin;
  if (m_wndLeftTab.GetSafeHwnd()) {
    if (m_bShowLeftPanel) {
      m_wndLeftTab.MoveWindow(client.left, top, m_nTrackerPos - client.left, bottom - top);
      m_wndLeftTab.ShowWindow(SW_SHOW);
    } else {
      m_wndLeftTab.ShowWindow(SW_HIDE);
    }
  }
  // With the splitter at 400 the TOC tab starts at 403 and the drag area spans 397 to 403. With
  // the left panel hidden (3) the TOC starts at 6 and the drag area lies at the window's edge,
  // where it can still be caught.
  const int tocLeft = m_nTrackerPos + 3;
  if (m_wndTocTab.GetSafeHwnd()) m_wndTocTab.MoveWindow(tocLeft, top, client.right - tocLeft, bottom - top);
  m_rcTracker = CRect(m_nTrackerPos - 3, top, m_nTrackerPos + 3, bottom);
}

void CFileUploadDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  // A minimized window reports a size of 0 x 0. Laying out for that would spoil the positions, so
  // it is skipped.
  if (cx > 0 && cy > 0) _ResizeCtrls();
}

int CFileUploadDlg::HitTest(CPoint point) const {
  // The results are 1 for the upright grid bar, 2 for the level one, 3 for the main splitter and 0
  // for elsewhere. Grid bars are tested first and so win where they cross the splitter, and they
  // count only in grid mode.
  if (m_bGridMode) {
    if (point.x >= m_nVerTrackerPosX && point.x < m_nVerTrackerPosX + kBarWidth) return 1;
    if (point.y >= m_nHorTrackerPosY && point.y < m_nHorTrackerPosY + kBarWidth) return 2;
  }
  if (m_rcTracker.PtInRect(point)) return 3;
  return 0;
}

// TRUE reports the background as erased. OnPaint fills the whole update area itself, so erasing
// beforehand would just add flicker.
BOOL CFileUploadDlg::OnEraseBkgnd(HDC) { return TRUE; }

void CFileUploadDlg::OnPaint() {
  PAINTSTRUCT ps{};
  // BeginPaint marks the area as painted and must be paired with EndPaint. Without it Windows
  // would keep sending WM_PAINT.
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  CRect client;
  GetClientRect(&client);
  // A system brush belongs to Windows and must not be deleted, while the bar brush created next
  // has to be.
  HBRUSH back = ::GetSysColorBrush(COLOR_BTNFACE);
  ::FillRect(dc, &ps.rcPaint, back);
  HBRUSH bar = ::CreateSolidBrush(kBarColour);
  const RECT splitter = {m_nTrackerPos - 3, client.top + 43, m_nTrackerPos + 3, client.bottom - 60};
  ::FillRect(dc, &splitter, bar);
  if (m_bGridMode) {
    const RECT ver = {m_nVerTrackerPosX, client.top + 43, m_nVerTrackerPosX + kBarWidth, client.bottom - 60};
    const RECT hor = {client.left, m_nHorTrackerPosY, client.right, m_nHorTrackerPosY + kBarWidth};
    ::FillRect(dc, &ver, bar);
    ::FillRect(dc, &hor, bar);
  }
  ::DeleteObject(bar);
  ::EndPaint(m_hWnd, &ps);
}

// Splitter dragging: the bar follows the mouse within the list area.
void CFileUploadDlg::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_rcTracker.PtInRect(point)) {
    CXTPResizeDialog::OnLButtonDown(flags, point);
    return;
  }
  // From here until the button is released, OnMouseMove follows the drag. The capture brings in
  // the moves even when the mouse leaves the window.
  m_bTracking = TRUE;
  m_nTrackX = m_rcTracker.left;
  ::SetCapture(m_hWnd);
}

void CFileUploadDlg::OnMouseMove(UINT flags, CPoint point) {
  if (m_bTracking) {
    CRect client;
    GetClientRect(&client);
    // m_nTrackX is the bar's left edge, so half the bar is taken off the mouse position. In a
    // client area 800 wide the edge stays within 0 and 794, and a mouse at 500 gives 497.
    int x = point.x - kBarWidth / 2;
    if (x < client.left) x = client.left;
    if (x > client.right - kBarWidth) x = client.right - kBarWidth;
    m_nTrackX = x;
    return;
  }
  CXTPResizeDialog::OnMouseMove(flags, point);
}

void CFileUploadDlg::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_bTracking) {
    CXTPResizeDialog::OnLButtonUp(flags, point);
    return;
  }
  m_bTracking = FALSE;
  ::ReleaseCapture();
  OnMouseMove(flags, point);
  // Back from the left edge to the centre of the bar: 497 gives 500.
  int pos = m_nTrackX + kBarWidth / 2;
  if (pos < 0) pos = 0;
  m_nTrackerPos = m_nLastTrackerPos = pos;
  // At the far left the edge is 0 and the centre 3, so dragging the bar all the way hides the left
  // panel.
  m_bShowLeftPanel = pos > 3 ? 1 : 0;
  platform::AppProfile().WriteProfileInt(FUD_REG_SECTION_SETTINGS, u"TrackerPos", pos);
  _ResizeCtrls();
  Invalidate();
}

BOOL CFileUploadDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // The cursor position is in screen coordinates and HitTest expects client ones, hence the
  // conversion.
  POINT pt{};
  ::GetCursorPos(&pt);
  ::ScreenToClient(m_hWnd, &pt);
  const int hit = HitTest(CPoint(pt.x, pt.y));
  if (hit == 1 || hit == 3) {
    ::SetCursor(m_hCursorVer);
    // TRUE ends the handling; passing the message on would let the default cursor replace this
    // one.
    return TRUE;
  }
  if (hit == 2) {
    ::SetCursor(m_hCursorHor);
    return TRUE;
  }
  return CXTPResizeDialog::OnSetCursor(wnd, hitTest, message);
}

// ---- showing, timer

void CFileUploadDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CXTPResizeDialog::OnWindowPosChanged(pos);
  if (!pos || !(pos->flags & SWP_SHOWWINDOW)) return;
  // The login hook runs each time the window is shown, and just the first part that has one is
  // called. The fetch below happens on the first showing alone.
  for (const PartHooks& part : Parts())
    if (part.ftp_login) {
      part.ftp_login(this);
      break;
    }
  if (m_bFirstShown) return;
  // Set before the fetches, so that another showing during them does not start a second load.
  m_bFirstShown = TRUE;
  // The first load asks for 100 lectures to open quickly, whereas LoadList asks for 2000. The
  // index returned is that of the first lecture, whose TOC is fetched next.
  m_nCurLectureIdx = FetchGroupData(m_nCurCategoryType, m_nCurItemType, m_nExamFilter, m_nValidFilter, m_bOnSaleOnly, 100);
  FetchDetailData(m_nCurCategoryType, m_nCurLectureIdx);
  _ResizeCtrls();
}

void CFileUploadDlg::OnTimer(UINT_PTR id) {
  // Timers of other owners go to the base class. The job's timer shows how far the current output
  // file has grown.
  if (id != FUD_JOB_TIMER_ID) {
    CXTPResizeDialog::OnTimer(id);
    return;
  }
  if (m_strCurFilePath.IsEmpty()) return;
  SYSTEMTIME t{};
  UINT64 size = 0;
  // The output may not exist yet when the timer fires; the label then keeps its text until the
  // next tick.
  if (!LocalFileInfo(std::u16string(m_strCurFilePath.GetString()), &t, &size)) return;
  const char16_t* format = m_nCurMsgKind == FUD_OUTPUT_MP4    ? u"MP4> %.2fMB(%s)"
                           : m_nCurMsgKind == FUD_OUTPUT_JPEG ? u"JPEG> %.2fMB(%s)"
                           : m_nCurMsgKind == FUD_OUTPUT_MP3  ? u"MP3> %.2fMB(%s)"
                                                              : nullptr;
  if (!format) return;
  CString text;
  // The size is divided by 1024 x 1024, so 5242880 bytes read "5.00MB".
  text.Format(format, static_cast<double>(size) / 1048576.0, m_strCurFileName.GetString());
  if (m_wndStatusLabel.GetSafeHwnd()) m_wndStatusLabel.SetWindowText(text);
}

// ---- lectures and TOC

BOOL CFileUploadDlg::CanAddRows() const {
  // Adding rows takes a login with level 4 or higher, or with teacher state 3. The same test
  // decides about the blank rows at the ends of the lists and about editing cells.
  return m_pUserInfo && (m_pUserInfo->level >= 4 || m_pUserInfo->is_teacher == 3);
}

void CFileUploadDlg::LoadList() {
  // A running job finds its rows by number, and filling the lists again would change what those
  // numbers refer to.
  if (IsJobRunning()) return;
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  m_nCurLectureIdx =
      FetchGroupData(m_nCurCategoryType, m_nCurItemType, m_nExamFilter, m_nValidFilter, m_bOnSaleOnly, 2000);
  FetchDetailData(m_nCurCategoryType, m_nCurLectureIdx);
  ::SetCursor(old);
}

CProductRptCtlRecord* CFileUploadDlg::NewLectureRow(const SYSTEMTIME& today, int group, int grade, int type,
                                                    int exam) {
  // Start date and base date are today, and the end date lies kNewLectureDays later.
  SYSTEMTIME start = today, end{};
  Today(nullptr, &end);
  const double user = m_pUserInfo ? m_pUserInfo->user_idx : 0;
  const double company = m_pUserInfo ? m_pUserInfo->com_idx : 0;
  const std::u16string name = m_pUserInfo ? LOGIN_INFO_GET_W(*m_pUserInfo, user_name) : std::u16string();
  // The arguments are positional and follow the order used for fetched lectures in FetchGroupData.
  // The leading 0 is the lecture index and marks a row that is not saved yet; deletion and picture
  // sync skip rows with an index below 1. The report takes over the record when it is added.
  return new CProductRptCtlRecord(
      0, company, 0, static_cast<DWORD>(m_nCurCategoryType), static_cast<DWORD>(group),
      static_cast<DWORD>(m_nCurLectureIdx), u"", static_cast<DWORD>(grade), static_cast<DWORD>(type), today.wYear, 0,
      user, name.c_str(), 1, 1, exam, 1, 0, m_nDefRental, u"", u"", m_nDefImgCnt, u"", u"", u"", m_nDefDetailImgCnt,
      u"", u"", u"", 0, m_nDefLecDays, m_nDefCurrency, m_fDefPrice, m_fDefPrice2, m_fDefPrice3, m_fDefShippingCost, 0,
      0, 4, 0, u"", u"", 100.0, 0, user, name.c_str(), &start, &end, &start, 0);
}

void CFileUploadDlg::FillLectureColumnOptions(int category, int group) {
  CMyReportCtrl& r = m_wndProductRpt;
  // Column 5: the groups (and the group combo when no group is chosen).
  CXTPReportRecordItemEditOptions spare;
  CXTPReportRecordItemEditOptions* groups = ColumnOptions(r, 5);
  if (groups) groups->GetConstraints()->RemoveAll();
  DWORD first = 0;
  std::map<int, group_info_s*> groupMap = IntKeyed(m_pGroupMap), gradeMap = IntKeyed(m_pGradeMap),
                               typeMap = IntKeyed(m_pTypeMap);
  // The group combo is filled only while no group is chosen. With a group chosen it keeps its
  // entries, so the user can still switch to another.
  m_nGroupCnt = GfxFillGroupsToConstraints(groups ? groups : &spare, &groupMap, group < 1 ? m_pTypeCombo : nullptr,
                                           u"*ALL*", static_cast<DWORD>(m_nCurItemType), &first, 1, 1);
  m_nFirstGroupIdx = static_cast<int>(first);
  // A single group leaves nothing to choose, so it becomes the current filter and is selected in
  // the combo.
  if (m_nGroupCnt == 1 && group < 1) {
    m_nCurItemType = m_nFirstGroupIdx;
    if (m_pTypeCombo) GfxXTPComboBoxSetCurSelByValue(m_pTypeCombo, m_nFirstGroupIdx);
  }
  CXTPReportRecordItemEditOptions spare2, spare3;
  CXTPReportRecordItemEditOptions* grades = ColumnOptions(r, 8);
  if (grades) grades->GetConstraints()->RemoveAll();
  // The fill reports through the same variable for groups, grades and types, so each first index
  // is saved before the next call overwrites it.
  m_nGradeCnt = GfxFillGroupsToConstraints(grades ? grades : &spare2, &gradeMap, nullptr, nullptr, 0, &first, 1, 1);
  m_nFirstGradeIdx = static_cast<int>(first);
  CXTPReportRecordItemEditOptions* types = ColumnOptions(r, 9);
  if (types) types->GetConstraints()->RemoveAll();
  m_nTypeCnt = GfxFillGroupsToConstraints(types ? types : &spare3, &typeMap, nullptr, nullptr, 0, &first, 1, 1);
  m_nFirstTypeIdx = static_cast<int>(first);
  if (CXTPReportRecordItemEditOptions* kinds = ColumnOptions(r, 4)) {
    kinds->GetConstraints()->RemoveAll();
    GfxFillProductTypeToConstraints(kinds, m_nProductTypeMask, 1, 1);
  }
  const std::u16string loginGroups = m_pUserInfo ? LOGIN_INFO_GET_W(*m_pUserInfo, p_groups) : std::u16string();
  if (category == kShopCategory) r.ResetColumnConstraints(6, loginGroups.c_str(), u"*GROUPS*", 1);
  // Shop lectures are sorted by the login's own groups, so the groups combo replaces the type
  // combo for them.
  const bool shop = category == kShopCategory;
  if (CXTPControl* c = GetToolbarControl(ID_FUD_GROUPS_COMBO)) c->SetVisible(shop ? TRUE : FALSE);
  if (shop && m_pGroupsCombo)
    GfxXTPComboBoxResetConstraints(m_pGroupsCombo, loginGroups.c_str(), u';', u"*GROUPS*", 0, TRUE, -1);
  if (m_pTypeCombo) m_pTypeCombo->SetEnabled(shop ? FALSE : TRUE);
}

int CFileUploadDlg::FetchGroupData(int category, int group, int exam, int valid, int onSale, int count) {
  SYSTEMTIME today{};
  Today(&today, nullptr);
  const bool my = m_bMyItemsOnly != 0;
  const int myIdx = my && m_pUserInfo ? static_cast<int>(m_pUserInfo->user_idx) : 0;
  // Without settings, login or map no request is sent, and the list is rebuilt from what the map
  // already holds.
  if (m_pLectureMap && m_pRunSetting && m_pUserInfo) {
    char url[2048] = {};
    StrMakeScriptApiUrl(url, m_pRunSetting->web_api_url ? m_pRunSetting->web_api_url : u"",
                        my ? u"product/my_list" : u"product/item_list", m_pRunSetting->server_script_type, nullptr,
                        nullptr, nullptr);
    // The group map is passed only when all groups are asked for. A request for one group could
    // otherwise reduce the map to that group and take the rest out of the lists of choices.
    GfxFetchLectureListData(url, 0, m_pUserInfo, m_pLectureMap, group < 1 ? m_pGroupMap : nullptr, m_pGradeMap,
                            m_pTypeMap, myIdx, category, 0, 0, group, 0, 0, 0, exam, valid, onSale, nullptr, nullptr,
                            nullptr, 1, m_nPage, count);
  }
  CMyReportCtrl& r = m_wndProductRpt;
  if (!r.GetSafeHwnd()) return 0;
  r.ResetContent();
  // Emptying the report ended the record this pointed to.
  m_pAddedProductRptCtlRec = nullptr;
  const bool longForm = IsLongCategory(category);
  for (int c : {11, 13, 16, 37, 38, 39, 40, 41, 42, 43}) ShowColumn(r, c, longForm);
  FillLectureColumnOptions(category, group);

  // Stays 0 when no lecture comes back, and FetchDetailData then shows an empty TOC.
  int first = 0;
  if (m_pLectureMap) {
    for (const auto& [key, lec] : *m_pLectureMap) {
      // Entries without a lecture are passed over.
      if (!lec) continue;
      const SYSTEMTIME start = lec->start_date, end = lec->end_date, base = lec->base_date;
      const UINT64 seq = lec->seq;
      auto* row = new CProductRptCtlRecord(
          lec->idx, lec->co_idx, seq, lec->lec_group, lec->cate_idx, lec->group_idx, Text(lec->title),
          lec->grade_idx, lec->type_idx, lec->year, lec->term, lec->teacher_idx, Text(lec->teacher), lec->valid,
          lec->is_public, lec->is_exam, lec->on_sale, lec->free_, lec->rental, u"", Text(lec->ref_url),
          lec->img_cnt, Text(lec->img1), Text(lec->img2), Text(lec->img3), lec->detail_img_cnt,
          Text(lec->detail_img1), Text(lec->detail_img2), Text(lec->detail_img3), lec->toc_cnt, lec->lec_days,
          lec->currency_type, lec->price, lec->price + lec->price_dc, lec->price3, lec->shipping_cost, lec->book_cost,
          lec->exam_fee, lec->option_cnt, lec->group_cnt, Text(lec->group_titles), Text(lec->answers), 0,
          lec->importance, lec->teacher_idx, Text(lec->teacher), &start, &end, &base, 0);
      r.AddRecord(row);
      if (!first) {
        first = static_cast<int>(lec->idx);
        m_pAddedProductRptCtlRec = row;
      }
    }
  }
  // The group column helps when rows of several groups can appear. Grade and type are hidden when
  // there is at most one value, since they would read the same in every row.
  ShowColumn(r, 5, m_nGroupCnt > 1 || group < 1);
  ShowColumn(r, 8, m_nGradeCnt > 1);
  ShowColumn(r, 9, m_nTypeCnt > 1);
  if (!m_bMyItemsOnly && CanAddRows()) {
    // The blank row starts in the chosen group, or in the first known one when all groups are
    // shown. It is left out in the view of the user's own items.
    const int cat = m_nCurItemType >= 1 ? m_nCurItemType : m_nFirstGroupIdx;
    m_pAddedProductRptCtlRec = r.AddRecord(NewLectureRow(today, cat, m_nFirstGradeIdx, m_nFirstTypeIdx, 0));
  }
  r.Populate();
  // The first lecture's index, not a count of rows.
  return first;
}

CTocItemsRptCtlRecord* CFileUploadDlg::NewTocRow(int px) {
  const double user = m_pUserInfo ? m_pUserInfo->user_idx : 0;
  const double company = m_pUserInfo ? m_pUserInfo->com_idx : 0;
  const std::u16string name = m_pUserInfo ? LOGIN_INFO_GET_W(*m_pUserInfo, user_name) : std::u16string();
  CString wxh;
  // A size of 720 is shown as "720p"; 0, for no size chosen, leaves the cell empty.
  if (m_nItemWxH >= 50) wxh.Format(u"%dp", m_nItemWxH);
  const SYSTEMTIME none{};
  // The order key is the plain sequence number.
  return new CTocItemsRptCtlRecord(
      0, company, m_nCurLectureIdx, px, 0, 1, u"", static_cast<UINT64>(m_nNextSeq), m_nNextSeq, 0, 0, u"", u"", u"",
      user, name.c_str(), 0, u"", u"", 0, u"", u"", u"", u"", 0, wxh.GetString(), &none, 0, u"", u"", 0, &none, 0, u"",
      u"", 0, 0, u"", u"", 0, 0, 0, 0, static_cast<DWORD>(m_nItemWxH), static_cast<DWORD>(m_nFileLimitSize), user,
      name.c_str(), 0);
}

int CFileUploadDlg::FetchDetailData(int category, int lectureIdx) {
  CMyReportCtrl& r = m_wndTocRpt;
  if (r.GetSafeHwnd()) r.ResetContent();
  m_pAddedTocItemsRptCtlRec = nullptr;
  // An index below 1 comes from an empty lecture list or from its blank row. The TOC is emptied
  // and nothing is asked of the server.
  if (lectureIdx < 1) {
    if (r.GetSafeHwnd()) r.Populate();
    return 0;
  }
  if (m_pTocList && m_pRunSetting && m_pUserInfo) {
    char url[2048] = {};
    StrMakeScriptApiUrl(url, m_pRunSetting->web_api_url ? m_pRunSetting->web_api_url : u"", u"product/toc_list",
                        m_pRunSetting->server_script_type, nullptr, nullptr, nullptr);
    // The request covers page 1 with up to 500 items. It also fills the base address of the
    // movies.
    GfxFetchLectureTocListData(url, 0, m_pUserInfo, category, lectureIdx, 0, m_pTocList, m_szMovBaseUrl, 1, 500);
  }
  // Set before the blank row is made, since NewTocRow reads the current lecture from this member.
  m_nCurLectureIdx = lectureIdx;
  m_nLastTocFetchIdx = lectureIdx;
  int count = 0, lastSeq = 0;
  if (m_pTocList && r.GetSafeHwnd()) {
    for (const edm_mov_info_s* m : *m_pTocList) {
      if (!m) continue;
      const std::u16string path = Text(m->file_path);
      SYSTEMTIME localTime{};
      UINT64 localSize = 0;
      // The server's path may name a file that exists on this computer. If it does, the local
      // columns get its name, size and time; if not, they stay empty and the local mark is 0.
      const bool local = LocalFileInfo(path, &localTime, &localSize);
      const std::u16string localName = local ? FileNameOf(path) : std::u16string();
      CString wxh;
      // A movie's real size in pixels, such as "1280x720", in contrast to the target height that a
      // new row shows.
      wxh.Format(u"%dx%d", static_cast<int>(m->width), static_cast<int>(m->height));
      const SYSTEMTIME fileTime = m->file_time;
      const UINT64 seqx = m->seqx;
      r.AddRecord(new CTocItemsRptCtlRecord(
          m->idx, m->co_idx, m->cate_idx, m->p_idx, m->cx, 1, u"", seqx, m->seq, m->seq2, m->seq3, Text(m->title),
          Text(m->keyword), Text(m->features), m->teacher_idx, Text(m->teacher), m->reviewer_idx, Text(m->reviewer),
          Text(m->review), m->free_, Text(m->mov_link), path.c_str(), Text(m->file_name), Text(m->file_ext),
          m->file_type, wxh.GetString(), &fileTime, FileLength(m), local ? path.c_str() : u"",
          localName.c_str(), localSize, local ? &localTime : nullptr, m->file_type, u"", u"", local ? 1 : 0, 0, u"",
          u"", m->play_time, m->crop_start, m->crop_duration, m->thumbnail_pos, static_cast<DWORD>(m->resize_option),
          0, m->writer_idx, Text(m->writer), local ? 1 : 0));
      lastSeq = m->seq;
      ++count;
    }
  }
  // The next number follows the last row shown: after 7 comes 8, and an empty list starts at 1. It
  // has to be computed before the blank row is added.
  m_nNextSeq = count ? lastSeq + 1 : 1;
  if (r.GetSafeHwnd()) {
    if (CanAddRows()) m_pAddedTocItemsRptCtlRec = r.AddRecord(NewTocRow(lectureIdx));
    r.Populate();
  }
  return count;
}

void CFileUploadDlg::ApplyReportRecordChanged(CXTPReportRow*, CTocItemsRptCtlRecord* rec, int) {
  if (!rec) return;
  rec->SetModified(1, 0, -1);
  // Editing an ordinary row just marks it as modified. Editing the blank last row turns it into a
  // real one, so a new blank row has to follow.
  if (m_pAddedTocItemsRptCtlRec && m_pAddedTocItemsRptCtlRec != rec) return;
  // Raised before NewTocRow, which reads it; otherwise the new row would repeat the number of the
  // one just edited.
  ++m_nNextSeq;
  const int px = static_cast<int>(rec->GetNumberValue(4));
  m_pAddedTocItemsRptCtlRec = m_wndTocRpt.AddRecord(NewTocRow(px));
  m_wndTocRpt.Populate();
}

void CFileUploadDlg::ApplyReportRecordChanged2(CXTPReportRow*, CProductRptCtlRecord* rec, int column) {
  if (!rec) return;
  rec->SetModified(1, 0, -1);
  // Choosing a group in a row without a title takes the group's caption as the title. A title that
  // is already there is kept.
  if (column == 5 && rec->GetTextValue(7).IsEmpty()) rec->SetTextValue(7, rec->GetOptionsText(5, m_wndProductRpt.GetColumns()));
  if (m_pAddedProductRptCtlRec && m_pAddedProductRptCtlRec != rec) return;
  SYSTEMTIME today{};
  Today(&today, nullptr);
  // The new row gets a group, grade or type when there is at most one to choose from. With three
  // groups it starts at 0 and the choice is left to the user.
  const int group = m_nGroupCnt <= 1 ? m_nFirstGroupIdx : 0;
  const int grade = m_nGradeCnt <= 1 ? m_nFirstGradeIdx : 0;
  const int type = m_nTypeCnt <= 1 ? m_nFirstTypeIdx : 0;
  m_pAddedProductRptCtlRec = m_wndProductRpt.AddRecord(NewLectureRow(today, group, grade, type, m_nExamFilter ? 1 : 0));
  m_wndProductRpt.Populate();
}

// ---- report hooks

// The scaffold passes (list, id, row, column number, column, row key, icon index, record, cell).
BOOL CFileUploadDlg::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT id, CXTPReportRow*, int columnIndex,
                                                      CXTPReportColumn* column, int, int, CXTPReportRecord* record,
                                                      CXTPReportRecordItem*) {
  // The column's item index is preferred, since it identifies the data column even after the user
  // has moved columns about.
  const int col = column ? column->GetItemIndex() : columnIndex;
  if (id == IDC_FUD_PRODUCT_RPT) {
    auto* product = dynamic_cast<CProductRptCtlRecord*>(record);
    int number = 0;
    // Columns 23 to 25 are the pictures 1 to 3 and columns 27 to 29 the detail pictures 1 to 3, so
    // column 24 and column 28 both give number 2. The column is passed on too, to tell the two
    // sets apart.
    if (col >= 23 && col <= 25) number = col - 22;
    if (col >= 27 && col <= 29) number = col - 26;
    if (!product || !number) return FALSE;
    const CString picture = product->GetTextValue(col);
    // A very short text cannot be a useful path, and a lecture without an index has nothing on the
    // server to attach to. The click counts as handled all the same.
    if (picture.GetLength() <= 5 || product->GetNumberValue(1) < 1) return TRUE;
    int error = 0;
    for (const PartHooks& part : Parts())
      if (part.sync_picture) {
        part.sync_picture(this, picture.GetString(), product, col, number, &error);
        break;
      }
    return TRUE;
  }
  // Column 12 of the TOC list plays the item through the first part that can.
  if (id == IDC_FUD_TOC_RPT && col == 12) {
    auto* toc = dynamic_cast<CTocItemsRptCtlRecord*>(record);
    if (!toc) return FALSE;
    for (const PartHooks& part : Parts())
      if (part.play_record) {
        part.play_record(this, toc);
        break;
      }
    return TRUE;
  }
  return FALSE;
}

BOOL CFileUploadDlg::OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*, int,
                                                 int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return FALSE;  // the default combo
}

BOOL CFileUploadDlg::_IsReportItemCellEditable(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*,
                                               CXTPReportRecord*, CXTPReportRecordItem*) {
  // Cells are not refused here; OnReportRequestEdit decides by the user's rights whether an edit
  // may start.
  return TRUE;
}

BOOL CFileUploadDlg::OnReportRowSelChanged(CMyReportCtrl*, UINT id, CXTPReportRow*, CXTPReportRecord* record) {
  if (id != IDC_FUD_PRODUCT_RPT) return FALSE;
  auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
  if (!rec) return TRUE;
  // The blank last row has index 0, and FetchDetailData then empties the TOC list.
  const int idx = static_cast<int>(rec->GetNumberValue(1));
  m_nPrjIdx = static_cast<int>(rec->GetNumberValue(2));
  if (m_pUserInfo) {
    m_nSelectedBranchIdx = static_cast<int>(m_pUserInfo->branch_idx);
    m_nSelectedDivIdx = m_pUserInfo->div_idx;
    m_nSelectedTeamIdx = m_pUserInfo->team_idx;
    m_nSelectedDeptIdx = m_pUserInfo->dept_idx;
  }
  HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  FetchDetailData(m_nCurCategoryType, idx);
  ::SetCursor(old);
  return TRUE;
}

void CFileUploadDlg::_OnNewDummyRecordAdded(UINT id, CXTPReportRecord* edited, CXTPReportRecord* added) {
  if (id != IDC_FUD_PRODUCT_RPT) return;
  auto* from = dynamic_cast<CMyReportRecordBase*>(edited);
  auto* to = dynamic_cast<CMyReportRecordBase*>(added);
  if (!to) return;
  if (from) {
    // The edited row's values go into the new row and also become the defaults, so rows made later
    // by NewLectureRow start with them as well.
    m_nDefRental = from->GetCheckValue(19);
    to->SetCheckValue(19, m_nDefRental);
    m_nDefCurrency = from->GetOptionsValue(32);
    to->SetOptionsValue(32, m_nDefCurrency);
    m_nDefLecDays = static_cast<int>(from->GetNumberValue(31));
    to->SetNumberValue(31, static_cast<double>(m_nDefLecDays));
    // The values chosen from lists are taken over, so several lectures of one kind can be entered
    // in a row.
    for (int c : {4, 5, 6, 8, 9}) to->SetOptionsValue(c, from->GetOptionsValue(c));
    to->SetNumberValue(12, from->GetNumberValue(12));
    to->SetTextValue(13, from->GetTextValue(13));
    to->SetNumberValue(11, from->GetNumberValue(11));
  }
  SYSTEMTIME today{}, end{};
  Today(&today, &end);
  to->SetCheckValue(14, 1);
  to->SetCheckValue(17, 1);
  if (m_pUserInfo) {
    to->SetNumberValue(45, static_cast<double>(m_pUserInfo->user_idx));
    to->SetTextValue(46, LOGIN_INFO_GET_W(*m_pUserInfo, user_name).c_str());
  }
  // Year and dates are set anew rather than copied, because the edited row may carry older ones.
  to->SetNumberValue(10, static_cast<double>(today.wYear));
  to->SetDateValue(47, today);
  to->SetDateValue(49, today);
  to->SetDateValue(48, end);
  // The new row is now the blank one, and ApplyReportRecordChanged2 compares against it to decide
  // when to add the next.
  m_pAddedProductRptCtlRec = added;
}

int CFileUploadDlg::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }

BOOL CFileUploadDlg::_OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) { return FALSE; }

void CFileUploadDlg::OnReportRequestEdit(UINT, NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(hdr);
  if (!nm || !nm->pRow || !nm->pColumn) return;
  // The view of the user's own items is read-only, and so are the lists for users who may not add
  // rows.
  const bool allowed = !m_bMyItemsOnly && CanAddRows();
  nm->bCancel = allowed ? FALSE : TRUE;
  if (result) *result = 0;
}

void CFileUploadDlg::OnItemGrouping() { m_bGrouping = m_bGrouping ? 0 : 1; }
void CFileUploadDlg::OnUpdateItemGrouping(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(m_bGrouping);
}

// ---- the frame's commands

void CFileUploadDlg::OnShowLeftPanel() {
  if (m_bShowLeftPanel) {
    m_nLastTrackerPos = m_nTrackerPos;
    // 3 rather than 0, because _ResizeCtrls takes values up to 2 as unset and would move the
    // splitter to the middle.
    m_nTrackerPos = 3;
    m_bShowLeftPanel = 0;
  } else {
    // The remembered position can itself be 3 when the panel was closed by dragging. Returning to
    // it would show nothing, so 400 is used.
    m_nTrackerPos = m_nLastTrackerPos > 3 ? m_nLastTrackerPos : 400;
    m_bShowLeftPanel = 1;
  }
  _ResizeCtrls();
  if (m_hWnd) Invalidate();
}

void CFileUploadDlg::OnShowGridButton() {
  m_bGridMode = m_bGridMode ? 0 : 1;
  // Both bars start at 200 each time the grid is switched on, so an earlier position is not kept.
  if (m_bGridMode) m_nVerTrackerPosX = m_nHorTrackerPosY = 200;
  _ResizeCtrls();
  if (m_hWnd) Invalidate();
}

void CFileUploadDlg::OnAppReset() {
  m_nVerTrackerPosX = 200;
  m_nTrackerPos = 400;
  m_nHorTrackerPosY = 100;
  m_bGridMode = 0;
  _ResizeCtrls();
  if (m_hWnd) Invalidate();
}

void CFileUploadDlg::OnCbnSelchangeToolbarLecTypeCombo() {
  if (!m_pCategoryCombo || m_pCategoryCombo->GetCurSel() < 0) return;
  m_nCurCategoryType = GfxXTPComboBoxGetCurValue(m_pCategoryCombo, 0);
  // The chosen group belongs to the former category. With 0 the next fetch also brings the new
  // category's groups.
  m_nCurItemType = 0;
  LoadList();
}

void CFileUploadDlg::OnCbnSelchangeToolbarTypeCombo() {
  if (!m_pTypeCombo || m_pTypeCombo->GetCurSel() < 0) return;
  m_nCurItemType = GfxXTPComboBoxGetCurValue(m_pTypeCombo, 0);
  LoadList();
}

void CFileUploadDlg::OnCbnSelchangeToolbarSubTypeCombo() {
  if (!m_pSubTypeCombo || m_pSubTypeCombo->GetCurSel() < 0) return;
  // The choice is stored and later saved with the settings; the lists are not loaded again.
  m_nCurSubType = GfxXTPComboBoxGetCurValue(m_pSubTypeCombo, m_nCurSubType);
}

void CFileUploadDlg::OnItemViewDetail() {
  CXTPReportSelectedRows* rows = m_wndTocRpt.GetSelectedRows();
  if (!rows || rows->GetCount() < 1 || !rows->GetAt(0)) return;
  auto* rec = dynamic_cast<CTocItemsRptCtlRecord*>(rows->GetAt(0)->GetRecord());
  if (!rec) return;
  // The first selected row is enough, and the first part that can play takes it.
  for (const PartHooks& part : Parts())
    if (part.play_record) {
      part.play_record(this, rec);
      break;
    }
}

void CFileUploadDlg::OnFileDeleteButton() {
  if (IsJobRunning()) return;  // the running job finds its rows by number
  CXTPReportSelectedRows* rows = m_wndTocRpt.GetSelectedRows();
  if (!rows) return;
  int (*remove)(CFileUploadDlg*, int, CXTPReportRow*, CTocItemsRptCtlRecord*) = nullptr;
  for (const PartHooks& part : Parts())
    if (part.delete_toc_item) {
      remove = part.delete_toc_item;
      break;
    }
  if (!remove) return;
  // The selection is copied first: a delete may change the rows.
  std::vector<CXTPReportRow*> selected;
  for (int i = 0; i < rows->GetCount(); ++i) selected.push_back(rows->GetAt(i));
  int deleted = 0;
  for (CXTPReportRow* row : selected) {
    auto* rec = row ? dynamic_cast<CTocItemsRptCtlRecord*>(row->GetRecord()) : nullptr;
    // Rows with an index below 1 were never saved and are left alone. The hook returns 1 when the
    // item is deleted, and the list is drawn again once after the loop, so row numbers do not
    // shift in between.
    if (rec && rec->GetNumberValue(1) >= 1 && remove(this, row->GetIndex(), row, rec) == 1) ++deleted;
  }
  if (deleted) m_wndTocRpt.Populate();
}

void CFileUploadDlg::OnFilePkgDeleteButton() {
  CXTPReportSelectedRows* rows = m_wndProductRpt.GetSelectedRows();
  if (!rows) return;
  std::vector<CXTPReportRow*> selected;
  for (int i = 0; i < rows->GetCount(); ++i) selected.push_back(rows->GetAt(i));
  // The question counts the rows that will be deleted: the selected ones.
  CString question;
  question.Format(u"강의 (%d)를 삭제할까요?\n모든 목차 및 파일이 삭제되므로, 주의가 필요합니다.",
                  static_cast<int>(selected.size()));
  // Deleting a lecture removes its whole table of contents and files, so nothing happens without a
  // clear yes.
  if (::MessageBox(m_hWnd, question, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int (*remove)(CFileUploadDlg*, int, CXTPReportRow*, CProductRptCtlRecord*) = nullptr;
  for (const PartHooks& part : Parts())
    if (part.delete_lecture) {
      remove = part.delete_lecture;
      break;
    }
  if (!remove) return;
  int deleted = 0;
  for (CXTPReportRow* row : selected) {
    auto* rec = row ? dynamic_cast<CProductRptCtlRecord*>(row->GetRecord()) : nullptr;
    if (rec && rec->GetNumberValue(1) >= 1 && remove(this, row->GetIndex(), row, rec) == 1) ++deleted;
  }
  if (deleted) m_wndProductRpt.Populate();
}

void CFileUploadDlg::OnBnClickedHelpEULAButton() {
  ::MessageBox(m_hWnd, u"도움말을 확인해 주세요", MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}

// Stops a running job from the window: the lists come back, the timer and
// the busy picture stop, a running ffmpeg is ended (TERM, then KILL) and the
// worker is left to return by itself (the run flag is cleared).
void CFileUploadDlg::StopJobFromUi() {
  if (m_wndTocRpt.GetSafeHwnd()) m_wndTocRpt.EnableWindow(TRUE);
  if (m_wndProductRpt.GetSafeHwnd()) m_wndProductRpt.EnableWindow(TRUE);
  if (m_hWnd) KillTimer(FUD_JOB_TIMER_ID);
  // Cleared before ffmpeg is ended, so a worker that wakes because its ffmpeg has gone already
  // finds the stop request.
  m_bFtpUploadRunning.store(0);
  // The job's own record of its ffmpeg (under the media calls' lock).
  if (m_jobState.shared) m_jobState.shared->Stop(1000);
  {
    // The process handle is shared with the worker, and the lock keeps it from changing between
    // the test and the ending of the process.
    std::lock_guard<std::mutex> lock(m_ffmpegLock);
    if (m_ffmpegPi.hProcess) TerminateProcessGroup(m_ffmpegPi.hProcess, 100, 1000);
  }
  ::Sleep(100);
  if (m_wndTocRpt.GetSafeHwnd()) m_wndTocRpt.RedrawWindow();
  if (m_wndProductRpt.GetSafeHwnd()) m_wndProductRpt.RedrawWindow();
  if (m_wndBusyPicture.GetSafeHwnd()) {
    // FALSE stops the animation, and the picture is hidden after that.
    m_wndBusyPicture.StartTimer(FALSE, 100);
    m_wndBusyPicture.ShowWindow(SW_HIDE);
  }
  if (m_wndStatusLabel.GetSafeHwnd()) m_wndStatusLabel.SetWindowText(u"Stopped");
}

void CFileUploadDlg::OnAppHwPhoneOn() { OnAndroidPhoneCapture(); }

// The phone capture: the device check runs; the capture itself is not
// available on this system, and the dialog says so.
void CFileUploadDlg::OnAndroidPhoneCapture() {
  // While a job runs, this button offers to stop it instead. A part with a stop hook does that,
  // and StopJobFromUi serves when there is none.
  if (IsJobRunning()) {
    if (::MessageBox(m_hWnd, u"중지할까요?", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    for (const PartHooks& part : Parts())
      if (part.stop_job) {
        part.stop_job(this);
        return;
      }
    StopJobFromUi();
    return;
  }
  const std::u16string adb = m_pRunSetting ? std::u16string(m_pRunSetting->adb_path) : std::u16string();
  // An empty path counts as not found. This covers missing settings too, which is why
  // m_pRunSetting can be used below without another test.
  if (!ProgramExists(adb)) {
    CString text;
    text.Format(u"Please install ADB.\nPath = %s\n", adb.c_str());
    ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  CString cmd;
  cmd.Format(u"\"%s\" devices -l", adb.c_str());
  int length = 0, ok = 0;
  char* out = GfxRunConsoleCmd(cmd, &length, &ok, 1000, nullptr, nullptr, nullptr, TRUE);
  // The output is copied by its length, and a missing output gives an empty text. The buffer is
  // released with free, which accepts null.
  std::string text = out && length > 0 ? std::string(out, static_cast<size_t>(length)) : std::string();
  std::free(out);
  std::string device;
  const std::string kHead = "List of devices attached";
  const size_t head = text.find(kHead);
  if (head != std::string::npos) {
    size_t at = head + kHead.size();
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at < text.size()) {
      const size_t product = text.find("product:", at);
      // The 8 skips "product:". From a line "0123 device product:abc model:x" the text "abc
      // model:x" is shown; without that word the line is taken from its start.
      const size_t from = product != std::string::npos ? product + 8 : at;
      const size_t end = text.find_first_of("\r\n", from);
      device = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
      // A line that ends right after "product:" still means that a device is connected, so one
      // character is taken to keep the text from being empty.
      if (device.empty()) device = text.substr(at, 1);
    }
  }
  if (device.empty()) {
    ::MessageBox(m_hWnd, u"Please connect Android Devices.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  const int fx = m_pRunSetting->adb_swipe_from_x, fy = m_pRunSetting->adb_swipe_from_y;
  const int tx = m_pRunSetting->adb_swipe_to_x, ty = m_pRunSetting->adb_swipe_to_y;
  CString question;
  // The distance is the vertical way without its sign: from y 1500 to y 500 gives 1000. The device
  // text is narrow, hence %hs.
  question.Format(u"Do you want to Capture Android Phone ?\n----------------------------\nDevices : %hs\n"
                  u"----------------------------\nAuto Swipe From(%d,%d) -> To (%d,%d) [Distance = %d]\n"
                  u"** Modify Swipe position in Config Dialog **\n\nProceed Capture to PNG file?",
                  device.c_str(), fx, fy, tx, ty, fy > ty ? fy - ty : ty - fy);
  if (::MessageBox(m_hWnd, question, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  ::MessageBox(m_hWnd, u"The phone capture is not available on this system.", MSGBOX_CAPTION_INFORMATION,
               MB_OK | MB_ICONINFORMATION);
}

LRESULT CFileUploadDlg::OnUpdateShell(WPARAM wParam, LPARAM) {
  // The value 3 asks for a redraw; other values are accepted and ignored.
  if (wParam == 3 && m_hWnd) RedrawWindow();
  return 0;
}

// Left empty because the dialog class closes the window on OK, and the Enter key would trigger
// that while typing.
void CFileUploadDlg::OnOK() {}

void CFileUploadDlg::OnCancel() {
  // Saved before the base class ends the dialog.
  SaveSettingsToRegistry();
  CXTPResizeDialog::OnCancel();
}

void CFileUploadDlg::OnDropFiles(HDROP drop) {
  for (const PartHooks& part : Parts())
    if (part.drop_files && part.drop_files(this, drop)) return;
}

BOOL CFileUploadDlg::PreTranslateMessage(MSG* msg) {
  // Ctrl+S is caught before the message reaches the focused control, so it works from any list or
  // edit box of the dialog. It is consumed even when no part can save.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == 'S' || msg->wParam == 's') &&
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    for (const PartHooks& part : Parts())
      if (part.save_lectures) {
        part.save_lectures(this, 1, 1);
        break;
      }
    return TRUE;
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

void CFileUploadDlg::UpdateCommandUI() {
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.OnUpdateCmdUI();
}

BOOL CFileUploadDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // Commands of the frame come first, then the two ranges of picture commands, then the parts, and
  // the base class last. A part therefore never sees an id that is handled here.
  switch (id) {
    case ID_FUD_SHOW_LEFT:
      OnShowLeftPanel();
      return TRUE;
    case ID_FUD_SHOW_GRID:
      OnShowGridButton();
      return TRUE;
    case ID_FUD_APP_RESET:
      OnAppReset();
      return TRUE;
    case ID_FUD_ITEM_VIEW_DETAIL:
      OnItemViewDetail();
      return TRUE;
    case ID_FUD_FILE_DELETE:
      OnFileDeleteButton();
      return TRUE;
    case ID_FUD_FILE_PKG_DELETE:
      OnFilePkgDeleteButton();
      return TRUE;
    case IDC_FUD_HELP_BUTTON:
      OnBnClickedHelpEULAButton();
      return TRUE;
    case ID_FUD_PHONE_ON:
      OnAppHwPhoneOn();
      return TRUE;
    case IDOK:
      OnBnClickedOk();
      return TRUE;
    case ID_FUD_SHOW_MY_ITEMS:
      OnShowProductMyItemsOnly();
      return TRUE;
    case ID_FUD_ON_SALE:
      OnShowProductOnSaleOnly();
      return TRUE;
    case ID_FUD_FILE_DOC_EDIT:
      OnFileDocEdit();
      return TRUE;
    case ID_FUD_HTML:
      OnProductToHtml();
      return TRUE;
    default:
      break;
  }
  if (id >= ID_FUD_PRODUCT_IMAGE_FIRST && id <= ID_FUD_PRODUCT_IMAGE_LAST) {
    OnProductImageEdit(id);
    return TRUE;
  }
  if (id >= ID_FUD_BANNER_IMAGE_FIRST && id <= ID_FUD_BANNER_IMAGE_LAST) {
    OnProductBannerImageEdit(id);
    return TRUE;
  }
  // A part that returns TRUE ends the search; FALSE passes the command to the next one.
  for (const PartHooks& part : Parts())
    if (part.command && part.command(this, id, code)) return TRUE;
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

// A local picture path that the user typed into a picture cell of the
// lecture list is the user's own choice: only such paths are uploaded (a
// path that came from the server is not).
void CFileUploadDlg::RememberEditedPicture(UINT id, NMHDR* hdr) {
  if (id != IDC_FUD_PRODUCT_RPT || !hdr) return;
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm->pRow || !nm->pColumn) return;
  const int col = nm->pColumn->GetItemIndex();
  // The same picture columns as in OnReportItemInPlaceButtonClicked; the two places have to change
  // together.
  if (!((col >= 23 && col <= 25) || (col >= 27 && col <= 29))) return;
  auto* product = dynamic_cast<CProductRptCtlRecord*>(nm->pRow->GetRecord());
  if (!product) return;
  const CString picture = product->GetTextValue(col);
  // A text with "://" is an address and not a local file, so it is not remembered. Nor is an
  // emptied cell.
  if (!picture.IsEmpty() && picture.Find(u"://") < 0) RememberChosenPicture(picture.GetString());
}

BOOL CFileUploadDlg::OnReportNotify(UINT id, NMHDR* hdr, LRESULT* result) {
  // Sends each list notification to the scaffold's handler, which calls back the On... methods
  // above. FALSE lets WindowProc go on with codes that are not list events.
  switch (hdr->code) {
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      _OnReportInPlaceButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      _OnReportButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_SELCHANGED:
      _OnReportSelChanged(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
      _OnReportValueChecked(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_VALUECHANGED:
      // Comes before the scaffold's handling, so the path is already known to whatever the change
      // sets off.
      RememberEditedPicture(id, hdr);
      _OnReportValueChanged(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_BEGINDRAG:
      _OnReportRecordBeginDrag(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_RECORDS_DROPPED:
      _OnReportRecordDrop(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_REQUESTEDIT:
      _OnReportRequestEdit(id, hdr, result);
      return TRUE;
    case NM_RCLICK:
      _OnReportItemRClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_HEADER_RCLICK:
      _OnReportHeaderRClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_COLUMNWIDTHCHANGED:
      _OnReportColumnWidthChanged(id, hdr, result);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CFileUploadDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

LRESULT CFileUploadDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The toolbar sends this while it is being loaded and needs the control in the reply, so it is
  // answered before anything else.
  if (message == WM_XTP_CREATECONTROL) return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
  if (message == WM_FUD_UPDATE_SHELL) return OnUpdateShell(wParam, lParam);
  if (message == WM_XTP_UPDATECMDUI && lParam) {
    auto* cmd = reinterpret_cast<CCmdUI*>(lParam);
    switch (cmd->m_nID) {
      case ID_FUD_SHOW_MY_ITEMS:
        OnUpdateShowProductMyItemsOnly(cmd);
        return TRUE;
      case ID_FUD_ON_SALE:
        OnUpdateShowProductOnSaleOnly(cmd);
        return TRUE;
      default:
        break;
    }
    if (cmd->m_nID >= ID_FUD_PRODUCT_IMAGE_FIRST && cmd->m_nID <= ID_FUD_PRODUCT_IMAGE_LAST) {
      OnUpdateProductImageEdit(cmd);
      return TRUE;
    }
    if (cmd->m_nID >= ID_FUD_BANNER_IMAGE_FIRST && cmd->m_nID <= ID_FUD_BANNER_IMAGE_LAST) {
      OnUpdateProductBannerImageEdit(cmd);
      return TRUE;
    }
    for (const PartHooks& part : Parts())
      if (part.update_command && part.update_command(this, cmd, cmd->m_nID)) return TRUE;
    // The request counts as handled even when no part knows the id, and the item then keeps its
    // state.
    return TRUE;
  }
  if (message == WM_NOTIFY && lParam) {
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    const UINT id = static_cast<UINT>(hdr->idFrom);
    if (id == IDC_FUD_PKG_RPT || id == IDC_FUD_PRODUCT_RPT || id == IDC_FUD_TOC_RPT) {
      LRESULT result = 0;
      // A handled list event returns the handler's result and not TRUE, because the sender may
      // read it.
      if (OnReportNotify(id, hdr, &result)) return result;
    }
    if (hdr->code == CBN_XTP_EXECUTE) {
      switch (id) {
        case ID_FUD_CATEGORY_COMBO:
          OnCbnSelchangeToolbarLecTypeCombo();
          return TRUE;
        case ID_FUD_TYPE_COMBO:
          OnCbnSelchangeToolbarTypeCombo();
          return TRUE;
        case ID_FUD_SUBTYPE_COMBO:
          OnCbnSelchangeToolbarSubTypeCombo();
          return TRUE;
        default: {
          // The output combos (774, 776, 786) belong to the job part.
          LRESULT result = 0;
          // The parts are first offered the whole notification. If none takes it, it is offered
          // again as a plain command with the same id.
          for (const PartHooks& part : Parts())
            if (part.notify && part.notify(this, id, hdr, &result)) return result;
          for (const PartHooks& part : Parts())
            if (part.command && part.command(this, id, CBN_XTP_EXECUTE)) return TRUE;
          break;
        }
      }
    }
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

LRESULT CFileUploadTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam && m_hWnd) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // Notifications from the tab's own window stay with the base class. The lists are children of
    // the tab, so their notifications arrive here and not at the dialog that handles them.
    if (hdr->hwndFrom != m_hWnd) {
      for (UINT id : kTabReportIds)
        if (hdr->idFrom == id) {
          // The answer of the tab's parent goes back to the list as if it had asked the dialog
          // directly.
          if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, message, wParam, lParam);
        }
    }
  }
  return CXTPTabControl::WindowProc(message, wParam, lParam);
}
