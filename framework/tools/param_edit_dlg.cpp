// The parameter editor dialog: the list of parameter rows, the options of the
// top line, the skin and the background command.
#include "param_edit_dlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "choice_helpers.h"
#include "file_checks.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "report_cell_buttons.h"
#include "report_setup.h"
#include "sms_send.h"
#include "ui_image_region.h"
#include "window_helpers.h"

using kv_params::ParamRow;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kCombo = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// These positions are only the starting layout in dialog units. ResizeCtrls looks up all eight
// controls by id and moves them to pixel places, so a control added here also needs an entry
// there. The path, date, list and loading controls are created in code instead.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"Ok", IDOK, 118, 183, 50, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 190, 183, 50, 14, kButton, 0},
    {WC_COMBOBOX, u"", IDC_PARAM_EDIT_DAY_COUNT, 240, 6, 24, 120, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_PARAM_EDIT_TIME_ZONE, 180, 6, 24, 120, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_PARAM_EDIT_DATA_TYPE, 210, 6, 24, 120, kCombo, 0},
    {WC_BUTTON, u"내것만", IDC_PARAM_EDIT_ONLY_MINE, 268, 6, 26, 10, kCheck, 0},
    {WC_BUTTON, u"중복제외", IDC_PARAM_EDIT_SKIP_REDUNDANT, 296, 6, 34, 10, kCheck, 0},
    {WC_BUTTON, u"총합", IDC_PARAM_EDIT_DATA_SUM, 332, 6, 20, 10, kCheck, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  359,
                                  204,
                                  u"Parameter Edit",
                                  u"MS Shell Dlg",
                                  8,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// Registered during static initialization, before a dialog can be constructed. The id must stay
// the one that the constructor hands to CDialog.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PARAMETER_EDIT_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The built-in background (image resource 101, type "PNG").
const unsigned char kBuiltInBg[] = {
#include "param_edit_bg.inc"
};
// Type and id together are the key: LoadImages and LoadBitmapFromPNG ask for the same u"PNG" and
// IDB_PARAMETER_EDIT_BG when no picture file can be loaded.
const platform::ResourceRegistration kBgResource(u"PNG", MAKEINTRESOURCE(IDB_PARAMETER_EDIT_BG), kBuiltInBg,
                                                 sizeof kBuiltInBg);

// One entry per column, 21 in all, and the position in this string is the item index: "#" is 0,
// SECTOR is 3, the last padding is 20. The CParamsDataRecord constructor adds its cells in the
// same order, and OnNotify tests the indexes 0, 2, 3 and 4, so a column inserted here shifts all
// of them. CreateReportCtrl fills in the %d with m_nMainColWidth.
constexpr LPCTSTR kColumns =
    u"#:?10;V:$20;IDX:?20;SECTOR/값:70;파라미터(클래스명, 경로등):%d;모듈ID:50;X:40;Y:40;SIZE:80;"
    u"타이틀/이미지경로:120;텍스트 정렬:100;폰트명:80;배경색:60;글자색:60;글자크기:60;테두리색:60;"
    u"테두리Flag:60;패딩L:40;패딩T:40;패딩R:40;패딩B:40;";
constexpr LPCTSTR kDataTypes = u"0:*일반*; 1:근태로그; 2:주간업무; 3:UI-Design; 4:PVS-분석로그";
constexpr LPCTSTR kSection = u"Settings";
// These texts are the stored names of the settings. Changing one makes LoadSettings miss the value
// a user saved before and fall back to the default.
constexpr LPCTSTR kKeyDayCnt = u"PARAM-Editor-m_nDayCnt";
constexpr LPCTSTR kKeyTimeZone = u"PARAM-Editor-m_nTimeZoneHour";
constexpr LPCTSTR kKeySkipRedundant = u"PARAM-Editor-m_bSkipRedundant";
constexpr LPCTSTR kKeyDataSum = u"PARAM-Editor-m_bDataSumOn";
constexpr LPCTSTR kAllFilter = u"All Files (*.*)|*.*||";
constexpr LPCTSTR kProjectFilter = u"Project/Excel Files (*.pro;*.xlsx;*.sln)|*.pro;*.xlsx;*.sln|All Files (*.*)|*.*||";

CString U(const std::u16string& s) { return CString(s.c_str()); }
std::u16string S(const CString& s) { return std::u16string(s.GetString()); }

// The error_code overload makes a missing or unreadable path come back as false, where the plain
// overload would throw.
bool IsFile(const CString& path) {
  if (path.IsEmpty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveExisting(platform::NativePath(path.GetString())), ec);
}

// A null text becomes an empty cell, so an absent value still takes its place and the cells after
// it keep their index. The item is returned so that a button can be attached to it.
CXTPReportRecordItem* Text(CParamsDataRecord* r, LPCTSTR text) {
  return r->AddItem(new CXTPReportRecordItemText(text ? text : u""));
}
CXTPReportRecordItem* Num(CParamsDataRecord* r, double value) {
  return r->AddItem(new CXTPReportRecordItemNumber(value));
}

// Leaves 0 x 0 for a null or unreadable bitmap; OnInitDialog takes such a size as "no picture" and
// uses the client area instead. A negative height is turned positive, so -300 gives 300.
void BitmapSize(HBITMAP bitmap, int* width, int* height) {
  BITMAP bm{};
  *width = *height = 0;
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return;
  *width = bm.bmWidth;
  *height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
}

// Returns null when the file is missing or does not decode as PNG. In that case *alpha is not
// written, so the caller must preset it, as LoadImages does with m_bgAlpha. The bitmap belongs to
// the caller, who frees it with Release.
HBITMAP LoadPng(const CString& path, BOOL* alpha) {
  CxImage image;
  if (!IsFile(path) || !image.Load(path.GetString(), CXIMAGE_FORMAT_PNG)) return nullptr;
  const bool valid = image.AlphaIsValid();
  if (alpha) *alpha = valid ? TRUE : FALSE;
  return image.MakeBitmap(nullptr, valid);
}

// Setting the handle to null makes a second call harmless. Clear depends on this, since both
// DestroyWindow and the destructor run it.
template <typename H>
void Release(H* handle) {
  if (*handle) DeleteObject(*handle);
  *handle = nullptr;
}

}  // namespace

// ---- CParamsDataRecord ------------------------------------------------------------------------
CParamsDataRecord::CParamsDataRecord(int use, UINT index, int sectorKind, LPCTSTR name, LPCTSTR param, int moduleId,
                                     int x, int y, LPCTSTR size, int padLeft, int padTop, int padRight, int padBottom,
                                     LPCTSTR title, LPCTSTR align, LPCTSTR font, LPCTSTR bgColor, LPCTSTR textColor,
                                     UINT textSize, LPCTSTR borderColor, LPCTSTR borderFlags, BYTE dirty) {
  // The order of the calls below is the cell index, which must match kColumns: this empty "#" cell
  // is 0, the check box 1, the index number 2, and so on up to the bottom padding at 20.
  Text(this, u"");
  AddItem(new CMyReportRecordItemCheck(use ? 1 : 0));
  Num(this, index);
  CXTPReportRecordItem* sector = Text(this, name);
  // The name cell gets its browse button only for a nonzero sector kind, while the parameter cell
  // has one in each record. OnNotify handles the clicks of both.
  if (sectorKind != 0) REPORT_CELL_ADD_BUTTON(sector, u"... ", 0, 22, 0, 2, 1);
  REPORT_CELL_ADD_BUTTON(Text(this, param), u"... ", 0, 22, 0, 2, 1);
  Num(this, moduleId);
  Num(this, x);
  Num(this, y);
  // A null or empty size shows as "0 x 0"; other texts go in as they are, for instance the "0x0"
  // that OnDropFiles sets.
  Text(this, size && *size ? size : u"0 x 0");
  Text(this, title);
  Text(this, align);
  Text(this, font);
  Text(this, bgColor);
  Text(this, textColor);
  CXTPReportRecordItem* sizeCell = AddItem(new CXTPReportRecordItemNumber(textSize, u"%.0lf"));
  sizeCell->SetTextColor(RGB(0xC0, 0xC0, 0xC0));
  Text(this, borderColor);
  Text(this, borderFlags);
  Num(this, padLeft);
  Num(this, padTop);
  Num(this, padRight);
  Num(this, padBottom);
  SetModified(dirty, -1, 0);
}

// Hands the row's strings on as plain pointers. That works because the row outlives the delegated
// constructor call and its text is read within it.
CParamsDataRecord::CParamsDataRecord(const ParamRow& r)
    : CParamsDataRecord(r.use, r.index, r.sectorKind, r.name.c_str(), r.param.c_str(), r.moduleId, r.x, r.y,
                        r.size.c_str(), r.padLeft, r.padTop, r.padRight, r.padBottom, r.title.c_str(), r.align.c_str(),
                        r.font.c_str(), r.bgColor.c_str(), r.textColor.c_str(), r.textSize, r.borderColor.c_str(),
                        r.borderFlags.c_str(), 0) {}

CParamsDataRecord::~CParamsDataRecord() = default;

// Reads the values back from the cells, so what the user typed into the list is included. The
// sector kind has no cell of its own, so the returned row keeps the ParamRow default for it.
ParamRow CParamsDataRecord::ToRow() {
  ParamRow r;
  r.use = IsUse() != FALSE;
  r.index = GetFileIndex();
  r.name = S(GetSectorName());
  r.param = S(GetClassNameW());
  r.moduleId = GetModuleId();
  r.x = GetPosX();
  r.y = GetPosY();
  r.size = S(GetWidthAndHeight());
  r.title = S(GetTitle());
  r.align = S(GetTextAlign());
  r.font = S(GetFontName());
  r.bgColor = S(GetBgColor());
  r.textColor = S(GetTextColor());
  r.textSize = GetTextSize();
  r.borderColor = S(GetBorderColor());
  r.borderFlags = S(GetBorderFlag());
  r.padLeft = GetPaddingLeft();
  r.padTop = GetPaddingTop();
  r.padRight = GetPaddingRight();
  r.padBottom = GetPaddingBottom();
  return r;
}

// ---- CParameterEditDlg: members ---------------------------------------------------------------
CParameterEditDlg::CParameterEditDlg(CWnd* parent, app_run_setting_s* settings, LPCTSTR exeFolder, login_info_s* login,
                                     search_condition_s* search)
    : CDialog(IDD_PARAMETER_EDIT_DLG, parent),
      m_exeFolder(Cut(exeFolder, 960)),
      m_parent(parent),
      m_settings(settings),
      m_login(login),
      m_search(search) {
  // The date starts as the current local time. OnInitDialog shows it in the date control, and
  // OnBnClickedOk replaces it with the user's choice.
  GetLocalTime(&m_baseDate);
}

CParameterEditDlg::~CParameterEditDlg() {
  // The join comes first because destroying a std::thread that is still joinable terminates the
  // program. It covers a dialog that goes away before the thread's finish message was handled.
  if (m_cmdThread.joinable()) m_cmdThread.join();
  Clear();
  Release(&m_font);
  Release(&m_loadingStrip);
}

// The pictures and the region are freed even when no window exists. The font and the loading strip
// stay until the destructor, because Clear leaves them alone.
BOOL CParameterEditDlg::DestroyWindow() {
  Clear();
  if (!m_hWnd) return FALSE;
  return CDialog::DestroyWindow();
}

// The width counts UTF-16 units without the terminating NUL: a path of 300 units cut at 260 keeps
// its first 260. A null text gives an empty string, so callers need no check of their own.
CString CParameterEditDlg::Cut(LPCTSTR text, int width) {
  if (!text) return CString();
  std::u16string s(text);
  if (s.size() > static_cast<size_t>(width)) s.resize(static_cast<size_t>(width));
  return U(s);
}

// Only stores the values. OnInitDialog parses the text and applies the column widths, so this has
// to be called before the dialog opens to have an effect on the list.
void CParameterEditDlg::SetParamText(LPCTSTR text, int format, int columnMode, TCHAR nameSep, int sectorWidth,
                                     int mainWidth, int initialRows, TCHAR fieldSep) {
  m_paramText = Cut(text, 2000);
  m_layout.format = format;
  m_nColumnMode = columnMode;
  m_layout.nameSep = nameSep;
  m_nSectorColWidth = sectorWidth;
  // A width of 50 or less keeps the current one: 50 is ignored, 51 is taken.
  if (mainWidth > 50) m_nMainColWidth = mainWidth;
  m_nInitEmptyRows = initialRows;
  m_layout.fieldSep = fieldSep;
}

void CParameterEditDlg::SetDataType(int dataType, int sectorKind) {
  m_nDataType = dataType;
  m_nSectorKind = sectorKind;
  // Before the dialog opens there is no combo box yet, and FillCombos later selects the entry from
  // m_nDataType. Entries are matched by their item data, not by position; a type without an entry
  // leaves the selection as it was.
  if (m_typeCombo.GetSafeHwnd()) {
    for (int i = 0; i < m_typeCombo.GetCount(); ++i)
      if (static_cast<int>(m_typeCombo.GetItemData(i)) == dataType) m_typeCombo.SetCurSel(i);
  }
}

void CParameterEditDlg::SetDataFilePath(LPCTSTR path, BOOL isFolder, BOOL required) {
  m_dataFilePath = Cut(path, 260);
  m_bPathIsFolder = isFolder;
  m_bPathRequired = required;
  // Without a window the stored values are enough, since OnCreate and OnInitDialog apply them.
  // With one, the edit, its browse style and the label have to change together.
  if (m_pathEdit.GetSafeHwnd()) {
    m_pathEdit.SetPath(m_dataFilePath);
    m_pathEdit.SetBrowseStyle(isFolder ? BES_XTP_CHOOSEDIR : BES_XTP_CHOOSEFILE);
    if (m_pathLabel.GetSafeHwnd()) m_pathLabel.SetWindowText(isFolder ? u"폴더" : u"파일");
  }
}

// A null argument keeps the earlier text. OnInitDialog puts these texts on the buttons only if a
// keyword callback is set; otherwise the captions of the template stay.
void CParameterEditDlg::SetButtonText(LPCTSTR okText, LPCTSTR cancelText) {
  if (okText) m_okText = Cut(okText, 150);
  if (cancelText) m_cancelText = Cut(cancelText, 50);
}

// The context is handed back to the callback unchanged. OnInitDialog makes the call, so whatever
// it points to must still be alive when the dialog opens.
void CParameterEditDlg::SetKeywordCheckCallback(void* context, param_keyword_callback_t callback) {
  m_keywordContext = context;
  m_keywordCallback = callback;
}

void CParameterEditDlg::SetCurAppInfo(LPCTSTR a, LPCTSTR b, LPCTSTR c) {
  m_appInfo[0] = a ? a : u"";
  m_appInfo[1] = b ? b : u"";
  m_appInfo[2] = c ? c : u"";
}

// ---- the list ---------------------------------------------------------------------------------
int CParameterEditDlg::CreateReportCtrl(const RECT& rect) {
  // Both OnCreate and OnInitDialog come here, so an existing list counts as success. Without a
  // dialog window there is no parent for it and the result is 0.
  if (m_report.GetSafeHwnd()) return 1;
  if (!m_hWnd) return 0;
  CString columns;
  columns.Format(kColumns, m_nMainColWidth);
  if (!GfxInitReportCtrl2(&m_report, rect, this, IDC_PARAM_EDIT_LIST, WS_BORDER, 1, 1, 1, 0, 0, 0, -1, -1, 0, columns,
                          80, u';', 1, 0, 1))
    return 0;
  return m_report.GetSafeHwnd() ? 1 : 0;
}

void CParameterEditDlg::ResetReportColumnSize() {
  CXTPReportColumns* columns = m_report.GetColumns();
  if (!columns) return;
  // The first three columns keep the widths from kColumns. For the others a computed width of 0 or
  // less leaves the width untouched, while the visibility is set in any case.
  for (int i = 3; i <= 20; ++i) {
    CXTPReportColumn* c = columns->Find(i);
    if (!c) continue;
    const kv_params::ParamColumnState s =
        kv_params::ParamColumnLayout(i, m_layout.format, m_nColumnMode, m_nSectorColWidth, m_nMainColWidth);
    if (s.width > 0) c->SetWidth(s.width);
    c->SetVisible(s.visible ? TRUE : FALSE);
  }
}

// Takes a snapshot of the top-level records in list order. Records that AddAppReleasedItem put
// below a parent are not visited, and records of another class are skipped.
std::vector<ParamRow> CParameterEditDlg::Rows() {
  std::vector<ParamRow> rows;
  CXTPReportRecords* records = m_report.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (auto* r = dynamic_cast<CParamsDataRecord*>(records->GetAt(i))) rows.push_back(r->ToRow());
  return rows;
}

// Replaces the whole content of the list. Populate is left to the caller, so that OnInitDialog can
// add its empty rows first and lay out the list once. The returned count decides there whether a
// blank row is needed.
int CParameterEditDlg::ParseParamsText(LPCTSTR text, int /*unused*/) {
  m_report.ResetContent(FALSE);
  std::vector<ParamRow> rows;
  const int added = kv_params::ParamTextParse(text, m_layout, m_nSectorKind, rows);
  for (const ParamRow& r : rows) m_report.AddRecord(new CParamsDataRecord(r));
  return added;
}

CString CParameterEditDlg::GetParamsText(CString* checkedList, int column, int* checkedCount, int* entryCount,
                                         TCHAR* firstChecked) {
  m_transferCancel = false;
  const kv_params::ParamTextResult r = kv_params::ParamTextWrite(Rows(), m_layout, column);
  if (checkedList) *checkedList = U(r.checked);
  if (checkedCount) *checkedCount = r.checkedCount;
  if (entryCount) *entryCount = r.entryCount;
  // The copy has no length argument: the caller's buffer must hold the whole name plus a NUL.
  // OnBnClickedOk passes kParamWidthFirstName + 1 units for this.
  if (firstChecked) {
    std::copy(r.firstChecked.begin(), r.firstChecked.end(), firstChecked);
    firstChecked[r.firstChecked.size()] = 0;
  }
  return U(r.text);
}

// The unnamed parameters are ignored. Gives null while the list window does not exist. The new
// record belongs to the list or to its parent record, so the caller must not delete it. When
// adding many, pass populate as false until the last one, so the list is laid out once.
CParamsDataRecord* CParameterEditDlg::AddAppReleasedItem(int use, UINT index, int moduleId, int sectorKind, LPCTSTR,
                                                         LPCTSTR, int, LPCTSTR, LPCTSTR name, LPCTSTR param, LPCTSTR,
                                                         int, LPCTSTR, LPCTSTR, int, CXTPReportRecord* parent,
                                                         BOOL populate) {
  if (!m_report.GetSafeHwnd()) return nullptr;
  ParamRow row;
  row.use = use != 0;
  row.index = index;
  row.moduleId = moduleId;
  row.sectorKind = sectorKind;
  row.name = Cut(name, static_cast<int>(kv_params::kParamWidthName)).GetString();
  row.param = Cut(param, static_cast<int>(kv_params::kParamWidthName)).GetString();
  auto* record = new CParamsDataRecord(row);
  if (parent)
    parent->GetChilds()->Add(record);
  else
    m_report.AddRecord(record);
  if (populate) m_report.Populate();
  return record;
}

// A record counts as empty when both its name and its title are empty, whatever its other cells
// hold. *rowIndex is 0 for a hit on the first record and also for no hit, so the returned pointer
// must be tested.
CParamsDataRecord* CParameterEditDlg::GetEmptyRecord(int* rowIndex) {
  if (rowIndex) *rowIndex = 0;
  CXTPReportRecords* records = m_report.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* r = dynamic_cast<CParamsDataRecord*>(records->GetAt(i));
    if (r && r->GetSectorName().IsEmpty() && r->GetTitle().IsEmpty()) {
      if (rowIndex) *rowIndex = i;
      return r;
    }
  }
  return nullptr;
}

// ---- skin -------------------------------------------------------------------------------------
int CParameterEditDlg::LoadImages() {
  GfxSetExeFolder(m_exeFolder.IsEmpty() ? nullptr : m_exeFolder.GetString());
  // The strip is loaded once and kept, while the pictures below are freed and loaded anew on each
  // call. OnCreate and OnInitDialog both call this.
  if (!m_loadingStrip) m_loadingStrip = GfxLoadDIBitmap(u"res\\loading_images.bmp");
  Release(&m_bg);
  Release(&m_closeN);
  Release(&m_closeP);
  m_bgAlpha = FALSE;
  CString file = m_bgFile;
  // The folder and "res" are joined without a separator, so m_exeFolder must end with one:
  // "C:\App\" gives "C:\App\res\download_bg.png".
  if (file.IsEmpty()) file.Format(u"%sres\\download_bg.png", m_exeFolder.GetString());
  m_bg = LoadPng(file, &m_bgAlpha);
  // A missing or damaged file falls back to the built-in picture, which also sets m_bgAlpha again.
  if (!m_bg) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_PARAMETER_EDIT_BG), u"PNG");
    m_bg = LoadBitmapFromPNG(module, IDB_PARAMETER_EDIT_BG, &m_bgAlpha);
  }
  CString name;
  name.Format(u"%sres\\wnd_close_n.png", m_exeFolder.GetString());
  m_closeN = LoadPng(name, nullptr);
  name.Format(u"%sres\\wnd_close_p.png", m_exeFolder.GetString());
  m_closeP = LoadPng(name, nullptr);
  BitmapSize(m_bg, &m_bgWidth, &m_bgHeight);
  // The result is 1 only with all three pictures, yet the dialog works with fewer: DrawCloseBox
  // draws a cross for a missing close picture, and OnPaint leaves the background to CDialog.
  return m_bg && m_closeN && m_closeP ? 1 : 0;
}

HBITMAP CParameterEditDlg::LoadBitmapFromPNG(HMODULE module, UINT id, BOOL* alpha) {
  // Preset because each failure below returns early or skips the assignment. *alpha becomes TRUE
  // only together with a valid bitmap.
  if (alpha) *alpha = FALSE;
  BYTE* buffer = nullptr;
  DWORD size = 0;
  if (!GfxExtractResourceToBuffer(module, id, u"PNG", &buffer, &size) || !buffer) return nullptr;
  CxImage image;
  HBITMAP bitmap = nullptr;
  if (image.Decode(buffer, size, CXIMAGE_FORMAT_PNG)) {
    const bool valid = image.AlphaIsValid();
    bitmap = image.MakeBitmap(nullptr, valid);
    if (bitmap && alpha) *alpha = valid ? TRUE : FALSE;
  }
  // Reached whether or not the decoding worked, so the extracted buffer is released on both paths.
  // The bitmap was made from the decoded image and does not refer to it.
  free(buffer);
  return bitmap;
}

int CParameterEditDlg::CreateBmpRegion(int* width, int* height) {
  if (!m_bg) return 0;
  // The region is built once and kept until Clear. Reloading the pictures alone does not rebuild
  // it, so a changed background needs Clear first.
  if (!m_region) {
    // Red and blue are equal here, so the value reads the same in RGB and in BGR byte order.
    const DWORD magenta = 0xFF00FF;  // red 255, green 0, blue 255
    // The picture's bitmap counts as stored bottom-up: rows in normal order give it upright.
    m_region = GfxCreateRgnFromBitmap(m_bg, magenta, m_bgAlpha ? FALSE : TRUE, FALSE, nullptr, nullptr);
  }
  if (width) *width = m_bgWidth;
  if (height) *height = m_bgHeight;
  return 1;
}

void CParameterEditDlg::Clear() {
  Release(&m_region);
  Release(&m_bg);
  Release(&m_closeN);
  Release(&m_closeP);
}

// ---- background command -----------------------------------------------------------------------
int CParameterEditDlg::StartBackgroundCmdByThread() {
  // Works as a toggle: starting while a command runs asks that command to stop and still returns
  // 1.
  if (m_cmdState.load() & kCmdRunning) {
    StopBackgroundCmd();
    return 1;
  }
  // Assigning to a std::thread that is still joinable would terminate the program, so a finished
  // one has to be joined first.
  if (m_cmdThread.joinable()) m_cmdThread.join();
  m_cmdState = kCmdRunning;
  // The thread gets a copy of the window handle and does not touch the dialog object. It posts and
  // does not send: a sent message would wait for the window's thread, which may itself be waiting
  // for this one in join.
  HWND wnd = m_hWnd;
  try {
    m_cmdThread = std::thread([wnd] { ::PostMessage(wnd, WM_BACKGROUND_CMD_THREAD_FINISHED, 0, 0); });
  } catch (...) {
    // std::thread throws when no thread can be created. Without clearing the flag, the dialog
    // would count as busy and OnBnClickedExit would refuse to close it.
    m_cmdState &= ~kCmdRunning;
    return 0;
  }
  return 1;
}

// Adds the request beside the running flag, which stays set until the finish message arrives.
// Until then the dialog still counts as busy.
void CParameterEditDlg::StopBackgroundCmd() { m_cmdState |= kCmdStopRequest; }

LRESULT CParameterEditDlg::OnBackgroundCmdThreadFinished(WPARAM, LPARAM) {
  if (m_cmdThread.joinable()) m_cmdThread.join();
  const unsigned state = m_cmdState.load();
  // Dropping the running flag lets the dialog close and a new command start. Running alone becomes
  // 0; running with a stop request becomes kCmdStopped.
  m_cmdState = (state & kCmdStopRequest) ? kCmdStopped : 0u;
  SetBackgroundCmdEnded();
  return 0;
}

void CParameterEditDlg::SetBackgroundCmdEnded() {
  // OnTimer kills timer 1 at its first tick, so it fires once, about 100 ms after the command
  // ended.
  if (m_hWnd) SetTimer(1, 100);
}

void CParameterEditDlg::OnTimer(UINT_PTR id) {
  if (id == 1) KillTimer(1);
  CDialog::OnTimer(id);
}

// Write callback in libcurl's form. Returning fewer bytes than were offered aborts the transfer,
// so 0 is how a cancel or a missing file ends it. fwrite counts items, which equals bytes because
// libcurl passes a size of 1.
size_t CParameterEditDlg::callback_curl_response_write(void* data, size_t size, size_t count, void* dialog) {
  auto* self = static_cast<CParameterEditDlg*>(dialog);
  if (!self || self->m_transferCancel.load() || !self->m_outFile) return 0;
  return std::fwrite(data, size, count, self->m_outFile);
}

// ---- settings ---------------------------------------------------------------------------------
void CParameterEditDlg::LoadSettings() {
  platform::ApplicationProfile& p = platform::AppProfile();
  // The current member serves as the default, so a value set before the dialog opens holds as long
  // as nothing was stored. A stored value replaces it.
  m_nDayCnt = static_cast<int>(p.GetProfileInt(kSection, kKeyDayCnt, m_nDayCnt));
  m_nTimeZoneHour = static_cast<int>(p.GetProfileInt(kSection, kKeyTimeZone, m_nTimeZoneHour));
  m_bSkipRedundant = static_cast<BOOL>(p.GetProfileInt(kSection, kKeySkipRedundant, m_bSkipRedundant));
  m_bDataSumOn = static_cast<BOOL>(p.GetProfileInt(kSection, kKeyDataSum, m_bDataSumOn));
}

void CParameterEditDlg::SaveSettings() {
  platform::ApplicationProfile& p = platform::AppProfile();
  p.WriteProfileInt(kSection, kKeyDayCnt, m_nDayCnt);
  p.WriteProfileInt(kSection, kKeyTimeZone, m_nTimeZoneHour);
  p.WriteProfileInt(kSection, kKeySkipRedundant, m_bSkipRedundant);
  p.WriteProfileInt(kSection, kKeyDataSum, m_bDataSumOn);
}

// ---- window -----------------------------------------------------------------------------------
void CParameterEditDlg::MakeFont() {
  // OnCreate and OnInitDialog both ask for the font; the second call must not replace a handle
  // that the path label and the date control may already use.
  if (m_font) return;
  m_font = CreateFont(m_nFontSize, 0, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, m_fontName.GetString());
}

void CParameterEditDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The base OnInitDialog runs this exchange, so the combo boxes are attached once that call
  // returns. FillCombos must come after it.
  DDX_Control(dx, IDC_PARAM_EDIT_DAY_COUNT, m_dayCombo);
  DDX_Control(dx, IDC_PARAM_EDIT_TIME_ZONE, m_zoneCombo);
  DDX_Control(dx, IDC_PARAM_EDIT_DATA_TYPE, m_typeCombo);
}

int CParameterEditDlg::OnCreate(LPCREATESTRUCT cs) {
  // WM_CREATE arrives before the dialog manager builds the template's controls, so the combos,
  // check boxes and buttons do not exist yet. The list, path, label and date are created here and
  // placed later by ResizeCtrls.
  const int result = CDialog::OnCreate(cs);
  MakeFont();
  LoadImages();
  CreateBmpRegion(nullptr, nullptr);
  RECT rc{};
  GetClientRect(&rc);
  // The max calls keep the rectangle from turning inside out: with a client width of 5 the right
  // edge would be -5 and becomes 10, equal to the left one.
  RECT list{rc.left + 10, rc.top + 10, std::max(rc.left + 10, rc.right - 10), std::max(rc.top + 10, rc.bottom - 40)};
  CreateReportCtrl(list);
  const RECT line{0, 0, 10, 20};
  if (m_pathEdit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, line, this, IDC_PARAM_EDIT_PATH)) {
    m_pathEdit.SetBrowseStyle(m_bPathIsFolder ? BES_XTP_CHOOSEDIR : BES_XTP_CHOOSEFILE);
    m_pathEdit.SetPath(m_dataFilePath);
  }
  if (m_pathLabel.Create(m_bPathIsFolder ? u"폴더" : u"파일", WS_CHILD | WS_VISIBLE | SS_LEFT, line, this,
                         IDC_PARAM_EDIT_PATH_LABEL))
    m_pathLabel.SetFont(m_font);
  if (m_date.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, line, this, IDC_PARAM_EDIT_DATE)) m_date.SetFont(m_font);
  return result;
}

void CParameterEditDlg::FillCombos() {
  GfxComboBoxResetConstraints(&m_typeCombo, kDataTypes, nullptr, m_nDataType, nullptr, nullptr, FALSE);
  for (int i = 0; i < m_typeCombo.GetCount(); ++i)
    if (static_cast<int>(m_typeCombo.GetItemData(i)) == m_nDataType) m_typeCombo.SetCurSel(i);
  m_zoneCombo.ResetContent();
  // Gives 49 entries from -1200 to 1200. A stored value between the steps, such as 930, selects
  // nothing, and OnBnClickedOk then keeps the member as it is.
  for (int v = -1200; v <= 1200; v += 50) {
    const int i = m_zoneCombo.AddString(kv_params::ParamTimeZoneText(v).c_str());
    // The cast through LONG_PTR keeps the sign when the value widens; OnBnClickedOk reverses it to
    // get -1200 back.
    m_zoneCombo.SetItemData(i, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(v)));
    if (v == m_nTimeZoneHour) m_zoneCombo.SetCurSel(i);
  }
  m_dayCombo.ResetContent();
  for (int v : kv_params::ParamDayCountValues()) {
    CString text;
    text.Format(u"%d일", v);
    const int i = m_dayCombo.AddString(text);
    m_dayCombo.SetItemData(i, static_cast<DWORD_PTR>(v));
    if (v == m_nDayCnt) m_dayCombo.SetCurSel(i);
  }
}

BOOL CParameterEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeFont();
  if (m_keywordCallback) {
    TCHAR title[64] = {};
    m_keywordCallback(m_keywordContext, u"parameter.edit", u"Parameter Edit", u"파라미터 편집", nullptr, nullptr,
                      title);
    // The callback writes into a plain buffer of 64 units; the forced NUL ends the text even if it
    // filled all of them.
    title[63] = 0;
    m_wndTitle = title;
  } else {
    m_wndTitle = u"파라미터 편집";
  }
  SetWindowText(m_wndTitle);
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);

  LoadImages();
  int width = 0, height = 0;
  CreateBmpRegion(&width, &height);
  RECT client{};
  GetClientRect(&client);
  // The picture decides the size. Without one CreateBmpRegion leaves both values at 0 and the
  // client area's size is used.
  if (width < 1) width = client.right - client.left;
  if (height < 1) height = client.bottom - client.top;

  if (!m_report.GetSafeHwnd()) CreateReportCtrl(RECT{10, 10, 20, 20});
  // The stored settings must be in the members before FillCombos selects entries and the check
  // boxes are set below, or the controls would show the old values.
  LoadSettings();
  FillCombos();
  if (m_pathEdit.GetSafeHwnd()) m_pathEdit.SetPath(m_dataFilePath);
  m_date.SetTime(&m_baseDate);
  CheckDlgButton(IDC_PARAM_EDIT_ONLY_MINE, m_bOnlyMyItems ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PARAM_EDIT_SKIP_REDUNDANT, m_bSkipRedundant ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_PARAM_EDIT_DATA_SUM, m_bDataSumOn ? BST_CHECKED : BST_UNCHECKED);
  if (!m_skipRedundantText.IsEmpty()) SetDlgItemText(IDC_PARAM_EDIT_SKIP_REDUNDANT, m_skipRedundantText);
  if (!m_sumText.IsEmpty()) SetDlgItemText(IDC_PARAM_EDIT_DATA_SUM, m_sumText);

  ResetReportColumnSize();
  m_nParsedRows = m_paramText.IsEmpty() ? 0 : ParseParamsText(m_paramText, 0);
  int empty = m_nInitEmptyRows;
  // A requested number of at least 1 wins. Otherwise format 4 gets one blank row if nothing was
  // parsed and none if, say, 3 rows were; the other formats get 20.
  if (empty < 1) empty = m_layout.format == 4 ? (m_nParsedRows == 0 ? 1 : 0) : 20;
  for (int i = 0; i < empty; ++i) {
    ParamRow row;
    row.sectorKind = m_nSectorKind;
    m_report.AddRecord(new CParamsDataRecord(row));
  }
  m_report.EnableDragDrop(PARAM_EDIT_DRAG_FORMAT, xtpReportAllowDrop | xtpReportAllowDrag, 1);
  m_report.Populate();

  // At the picture's top right (the client area gets the picture's size below).
  m_closeBox = {width - 18 - 3, 3, width - 3, 3 + 18};
  // The loading animation: six 42 x 42 frames of the loading strip, hidden until a command shows it.
  if (!m_loading.GetSafeHwnd() &&
      m_loading.Create(client.right / 2 - 42, client.bottom / 2 - 42, 42, 42, this, IDC_PARAM_EDIT_LOADING, 0)) {
    m_loading.Initialize(static_cast<HBITMAP>(nullptr), m_loadingStrip, 42, 42, 6, 0, 0, 0, CLR_INVALID);
    m_loading.ShowWindow(SW_HIDE);
  }

  // The client area takes the picture's size: the window adds what its frame
  // and caption take where the window system draws them (nothing when it
  // draws none), so the buttons at the picture's bottom stay inside.
  RECT windowNow{};
  GetWindowRect(&windowNow);
  // For example, a window 816 wide with a client area of 800 has an extra of 16, so a picture 900
  // wide needs a window of 916.
  const int frameExtraW = std::max(0, (windowNow.right - windowNow.left) - (client.right - client.left));
  const int frameExtraH = std::max(0, (windowNow.bottom - windowNow.top) - (client.bottom - client.top));
  const int winW = width + frameExtraW;
  const int winH = height + frameExtraH;
  const UINT noSize = (width < 1 || height < 1) ? SWP_NOSIZE : 0;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, winW, winH, SWP_NOMOVE | SWP_SHOWWINDOW | noSize);
  if (m_region) {
    // The picture's shape covers the client area: the window's region is in
    // window coordinates, so it moves by the client area's offset in the
    // window (frame and caption), or the buttons at the bottom fall outside.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    // A copy is needed because the system takes over a region given to SetWindowRgn, while
    // m_region stays with the dialog and is freed in Clear.
    if (copy && CombineRgn(copy, m_region, nullptr, RGN_COPY) != ERROR) {
      RECT window{};
      GetWindowRect(&window);
      POINT origin{0, 0};
      ClientToScreen(&origin);
      // With the window at (100, 200) and the client area starting at (108, 231) on screen, the
      // region moves by (8, 31).
      OffsetRgn(copy, origin.x - window.left, origin.y - window.top);
      SetWindowRgn(copy, TRUE);  // the window owns the copy
    } else if (copy)
      DeleteObject(copy);
  }
  ResizeCtrls();
  SetForegroundWindow();
  CenterWindow(m_parent);
  DragAcceptFiles(TRUE);

  if (m_keywordCallback) {
    if (!m_okText.IsEmpty()) SetDlgItemText(IDOK, m_okText);
    if (!m_cancelText.IsEmpty()) SetDlgItemText(IDCANCEL, m_cancelText);
  }
  return TRUE;
}

void CParameterEditDlg::ResizeCtrls() {
  if (!m_hWnd) return;
  RECT rc{};
  GetClientRect(&rc);
  const int R = rc.right, B = rc.bottom;
  // Holds back painting while the controls move one by one. The matching TRUE and the Invalidate
  // at the end are both needed, or the window would keep its old picture.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  // All places are counted from the right edge R except the label and the path, which takes the
  // rest. With R = 800 the path spans 42 to 340 and the date starts at 360. Below R = 502 the
  // path's width would be negative and is clamped to 0.
  const struct {
    int id, x, width;
  } line[] = {{IDC_PARAM_EDIT_PATH_LABEL, 12, 30},     {IDC_PARAM_EDIT_PATH, 42, R - 502},
              {IDC_PARAM_EDIT_DATE, R - 440, 120},     {IDC_PARAM_EDIT_TIME_ZONE, R - 320, 48},
              {IDC_PARAM_EDIT_DATA_TYPE, R - 272, 48}, {IDC_PARAM_EDIT_DAY_COUNT, R - 224, 48},
              {IDC_PARAM_EDIT_ONLY_MINE, R - 176, 52}, {IDC_PARAM_EDIT_SKIP_REDUNDANT, R - 124, 67},
              {IDC_PARAM_EDIT_DATA_SUM, R - 57, 40}};
  for (const auto& c : line)
    if (CWnd* w = GetDlgItem(c.id)) w->MoveWindow(c.x, 10, std::max(0, c.width), 20);
  // With B = 600 the list spans 30 to 555 and the buttons 560 to 585, so the two do not overlap.
  if (m_report.GetSafeHwnd()) m_report.MoveWindow(12, 30, std::max(0, R - 24), std::max(0, B - 45 - 30));
  const int middle = (12 + R - 12) / 2;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow(middle - 130, B - 40, 100, 25);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow(middle + 30, B - 40, 100, 25);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void CParameterEditDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  ResizeCtrls();
}

// The close box: its picture, or a plain cross when the program has none.
static void DrawCloseBox(HDC dc, const RECT& box, HBITMAP picture) {
  if (box.right <= box.left || box.bottom <= box.top) return;
  if (picture) {
    int w = 0, h = 0;
    BitmapSize(picture, &w, &h);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, picture);
    StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, mem, 0, 0, w, h, SRCCOPY);
    // The old bitmap goes back first, so the picture is free to be selected again at the next
    // paint.
    SelectObject(mem, old);
    DeleteDC(mem);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(64, 64, 64));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, box.left + 4, box.top + 4, nullptr);
  LineTo(dc, box.right - 4, box.bottom - 4);
  MoveToEx(dc, box.right - 4, box.top + 4, nullptr);
  LineTo(dc, box.left + 4, box.bottom - 4);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void CParameterEditDlg::OnPaint() {
  // With a picture the whole painting happens here between BeginPaint and EndPaint. Without one
  // CDialog::OnPaint has already validated the window, so the close box is drawn afterwards
  // through GetDC.
  if (m_bg) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, m_bg);
    BitBlt(dc, 0, 0, m_bgWidth, m_bgHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    DrawCloseBox(dc, m_closeBox, m_closeN);
    ::EndPaint(m_hWnd, &ps);
    return;
  }
  CDialog::OnPaint();
  if (HDC dc = ::GetDC(m_hWnd)) {
    DrawCloseBox(dc, m_closeBox, m_closeN);
    ::ReleaseDC(m_hWnd, dc);
  }
}

void CParameterEditDlg::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  // The close box of the picture closes the dialog as Cancel does; anywhere
  // else the press drags the window.
  if (PtInRect(&m_closeBox, point)) {
    OnBnClickedExit();
    return;
  }
  ::PostMessage(m_hWnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void CParameterEditDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  // While m_bShow is off the show flag is removed from each position change, so even the
  // SWP_SHOWWINDOW in OnInitDialog does not bring the window up.
  if (pos && !m_bShow) pos->flags &= ~SWP_SHOWWINDOW;
  CDialog::OnWindowPosChanging(pos);
}

void CParameterEditDlg::OnDropFiles(HDROP drop) {
  UpdateData(TRUE);
  // The index 0xFFFFFFFF asks for the number of files. The buffer below holds 260 units and the
  // NUL.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[261] = {};
    DragQueryFile(drop, i, path, 261);
    path[260] = 0;
    int rowIndex = 0;
    // Blank rows are used up first. Setting the name makes the row count as filled, so the next
    // file finds the next one: with 20 blank rows and 22 files, 2 rows are appended.
    if (CParamsDataRecord* r = GetEmptyRecord(&rowIndex)) {
      r->SetSectorName(path);
      continue;
    }
    ParamRow row;
    row.index = static_cast<unsigned>(rowIndex + 1);
    row.sectorKind = m_nSectorKind;
    row.name = path;
    row.size = u"0x0";
    m_report.AddRecord(new CParamsDataRecord(row));
  }
  DragFinish(drop);
  m_report.Populate();
}

BOOL CParameterEditDlg::PreTranslateMessage(MSG* msg) {
  // Swallows Enter and Escape, which would otherwise trigger the default button or Cancel and
  // could end the dialog by a stray key.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

BOOL CParameterEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam marks a command that comes from no control. Returning TRUE for both ids keeps
  // CDialog's own handlers from ending the dialog without the checks in OnBnClickedOk and
  // OnBnClickedExit.
  if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
    switch (LOWORD(wParam)) {
      case IDOK:
        OnBnClickedOk();
        return TRUE;
      case IDCANCEL:
        OnBnClickedExit();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CParameterEditDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_BACKGROUND_CMD_THREAD_FINISHED) {
    LRESULT r = OnBackgroundCmdThreadFinished(wParam, lParam);
    if (result) *result = r;
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CParameterEditDlg::OnClose() { OnBnClickedExit(); }

void CParameterEditDlg::OnBnClickedExit() {
  // While a command runs the dialog stays open whatever the answer is. Yes only requests the stop
  // and makes the write callback return 0; the user closes the dialog again once the finish
  // message was handled.
  if (IsBackgroundCmdRunning()) {
    if (::MessageBox(m_hWnd, u"다운로드 진행중입니다.\n취소할까요?", MSGBOX_CAPTION_QUESTION,
                     MB_YESNO | MB_ICONQUESTION) == IDYES) {
      StopBackgroundCmd();
      m_transferCancel = true;
    }
    return;
  }
  EndDialog(IDCANCEL);
}

BOOL CParameterEditDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || hdr->idFrom != IDC_PARAM_EDIT_LIST) return CDialog::OnNotify(wParam, lParam, result);
  if (hdr->code == XTP_NM_REPORT_REQUESTEDIT) {
    auto* n = reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(lParam);
    // Columns 0 and 2, the "#" and IDX cells, cannot be edited.
    if (n->pColumn && (n->pColumn->GetItemIndex() == 0 || n->pColumn->GetItemIndex() == 2)) n->bCancel = TRUE;
    return TRUE;
  }
  if (hdr->code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
    auto* n = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(lParam);
    if (!n->pItem || !n->pColumn || !n->pRow) return TRUE;
    auto* record = dynamic_cast<CParamsDataRecord*>(n->pRow->GetRecord());
    if (!record) return TRUE;
    const int item = n->pColumn->GetItemIndex();
    if (item == 3) {
      // The dialog's own sector kind decides here, not one kept per record: 2 asks for a folder,
      // the others for a file. A cancelled choice leaves the cell unchanged.
      if (m_nSectorKind == 2) {
        TCHAR folder[MAX_PATH] = {};
        if (GfxSelectFolder(m_hWnd, u"폴더를 선택해 주세요", record->GetSectorName(), folder))
          record->SetSectorName(folder);
      } else {
        CFileDialog dlg(TRUE, u"*.*", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kAllFilter, this);
        if (dlg.DoModal() == IDOK) record->SetSectorName(dlg.GetPathName().c_str());
      }
    } else if (item == 4) {
      CFileDialog dlg(TRUE, u"*.*", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kProjectFilter, this);
      if (dlg.DoModal() == IDOK) record->SetClassName(dlg.GetPathName().c_str());
    }
    m_report.RedrawControl();
    return TRUE;
  }
  if (hdr->code == XTP_NM_REPORT_BEGINDRAG || hdr->code == XTP_NM_REPORT_DROP) return TRUE;
  return CDialog::OnNotify(wParam, lParam, result);
}

void CParameterEditDlg::OnBnClickedOk() {
  if (m_pathEdit.GetSafeHwnd()) m_dataFilePath = Cut(m_pathEdit.GetPath().GetString(), 260);
  m_bOnlyMyItems = IsDlgButtonChecked(IDC_PARAM_EDIT_ONLY_MINE) == BST_CHECKED;
  m_bDataSumOn = IsDlgButtonChecked(IDC_PARAM_EDIT_DATA_SUM) == BST_CHECKED;
  m_bSkipRedundant = IsDlgButtonChecked(IDC_PARAM_EDIT_SKIP_REDUNDANT) == BST_CHECKED;
  if (m_date.GetSafeHwnd()) m_date.GetTime(&m_baseDate);
  // Without a selection GetCurSel is negative and the member keeps its value.
  if (m_typeCombo.GetCurSel() >= 0) m_nDataType = static_cast<int>(m_typeCombo.GetItemData(m_typeCombo.GetCurSel()));
  if (m_dayCombo.GetCurSel() >= 0) m_nDayCnt = static_cast<int>(m_dayCombo.GetItemData(m_dayCombo.GetCurSel()));
  if (m_zoneCombo.GetCurSel() >= 0)
    m_nTimeZoneHour = static_cast<int>(static_cast<LONG_PTR>(m_zoneCombo.GetItemData(m_zoneCombo.GetCurSel())));

  // An empty path is refused only when SetDataFilePath marked it as required; the dialog then
  // stays open so that the user can correct it.
  if (m_bPathRequired) {
    m_dataFilePath.TrimRight();
    if (m_dataFilePath.IsEmpty()) {
      ::MessageBox(m_hWnd, u"파일 경로를 정의해 주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
      return;
    }
  }
  CString checked;
  int checkedCount = 0;
  TCHAR first[kv_params::kParamWidthFirstName + 1] = {};
  // The member takes the text of the list before the question is asked, so it holds the current
  // rows even after a No. Callers should rely on it only after IDOK.
  m_paramText = GetParamsText(&checked, -1, &checkedCount, nullptr, first);
  m_paramText.Trim();
  checked.Trim();
  if (checkedCount > 0 && !checked.IsEmpty()) {
    CString question;
    // A custom m_askMsg is used as a format string and must take %d first and %s second. With 3
    // checked rows and the first name A, the built-in text starts with "3개의 데이터(A 외)".
    question.Format(m_askMsg.IsEmpty() ? u"%d개의 데이터(%s 외)를 입력할까요?" : m_askMsg.GetString(), checkedCount,
                    first);
    if (::MessageBox(m_hWnd, question, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // The settings are stored only on a Yes. Cancelling or answering No leaves the stored values
      // of the last confirmed run.
      SaveSettings();
      EndDialog(IDOK);
    }
    return;
  }
  ::MessageBox(m_hWnd, u"파라미터를 정의하거나 체크 해 주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
}
