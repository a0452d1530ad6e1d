// The label-print view: form 3008, parsing and printing a label workbook.
#include "label_print_dlg.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "app_run_setting.h"
#include "label_print.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/view.h"
#include "ui_res_records.h"
#include "vexa_frame.h"

namespace labelprint {
namespace {

// Form 3008: the top row within 820 pixels (toolbar at the left, then the data
// file, the three buttons and the link); the tab control with the list is made
// in code below y = 40. The static 3037 only marks where the browse edit goes.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"", IDC_LABEL_PRINT_DATA_FILE, 62, 5, 228, 13, SS_LEFT, 0},
    {WC_BUTTON, u"", IDC_LABEL_PRINT_OPEN_FILE, 294, 2, 20, 20, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"", IDC_LABEL_PRINT_PARSE, 316, 2, 20, 20, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_BUTTON, u"라벨/QR\n인쇄", IDC_LABEL_PRINT_PRINT, 338, 2, 44, 20,
     BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP | WS_VISIBLE, 0},
    {WC_STATIC, u"", IDC_LABEL_PRINT_LINK, 386, 7, 80, 10, SS_LEFTNOWORDWRAP | SS_NOTIFY | SS_NOPREFIX | WS_VISIBLE, 0},
};
// The item count follows from kItems, so adding a row there is enough. The edit, the tab and the
// report are not in the template; OnInitialUpdate makes them.
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 820, 720, u"", nullptr, 0, kItems,
                                            sizeof kItems / sizeof kItems[0]};
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_LABEL_PRINT_FORM), &kForm,
                                                   sizeof kForm);

// Four columns, parted by the ';' that InitReportColumns2 is given. Their order is that of the
// items CPrintResultDataRecord adds, so change both together.
const char16_t kReportColumns[] = u":?;No:25;데이터:250;정보:500";
const char16_t kBrowseFilter[] = u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||";
// Proposed in the file dialog of PrintLabels, which opens only when no path was given.
const char16_t kDefaultFileName[] = u"쿠폰번호.xlsx";
// What the label service is asked for: the header row is row 1 (data from
// row 2), 203 dpi, a 2 mm gap between labels, TSPL pages, the normal direction.
constexpr int kStartRow = 1;
// At 203 dpi a millimetre is about 8 dots (203 / 25.4), so the 2 mm gap below is about 16 dots.
constexpr double kDpi = 203;
constexpr double kGapMm = 2;
constexpr int kPrinterTsc = 0;
constexpr int kDirection = 1;
// The A4 page in 1/100 mm.
constexpr SIZE kA4 = {21000, 29700};

// Shared by all label views of the process. While it is null, OnPrepareDC uses the A4 page
// unchanged.
CLabelPrintDlg::PrinterDpiScaler g_scaler = nullptr;

// The buttons' icons (resources 3335, 3334, 3135): 16 x 16 pictures of a few
// filled rectangles (left, top, right, bottom from the top-left corner) on a
// transparent ground, kept as icon files while the plug-in is loaded.
struct IconPart {
  // Right and bottom are exclusive, as the loops in DrawIcon stop before them: {1, 3, 7, 5} fills
  // 6 x 2 pixels.
  RECT box;
  COLORREF colour;
};
// Paints the parts in order, so a later one covers an earlier one, and returns the bytes of an
// icon file. An empty result means the picture could not be made or encoded; Register then skips
// it.
std::vector<BYTE> DrawIcon(std::initializer_list<IconPart> parts) {
  CxImage image;
  if (!image.Create(16, 16, 32)) return {};
  for (const IconPart& part : parts)
    for (LONG y = part.box.top; y < part.box.bottom; ++y)
      for (LONG x = part.box.left; x < part.box.right; ++x) {
        // A box row counted from the top is turned over for the image: row 0 becomes 15, row 3
        // becomes 12.
        image.SetPixelColor(x, 15 - y, part.colour);  // rows count from the bottom
        // Only painted pixels are made opaque; this is what sets the shape off from its ground.
        image.AlphaSet(x, 15 - y, 255);
      }
  BYTE* data = nullptr;
  long size = 0;
  if (!image.Encode(data, size, CXIMAGE_FORMAT_ICO)) return {};
  // The encoder's buffer is copied into the vector first and then given back through the image
  // library's own FreeMemory, which matches its allocation.
  std::vector<BYTE> file(data, data + size);
  CxImage::FreeMemory(data);
  return file;
}
// Draws the three icons and registers them while it is constructed. OnInitialUpdate holds the one
// instance as a function static, so it is built once and serves every later view too.
class ButtonIcons {
 public:
  // `module` is the plug-in; an icon it carries already (another view of the
  // plug-in may own one of these ids) is left as it is.
  explicit ButtonIcons(HMODULE module)
      : open_(DrawIcon({{{1, 3, 7, 5}, RGB(0xC8, 0x96, 0x28)}, {{1, 5, 15, 14}, RGB(0xF0, 0xC0, 0x48)}})),
        parse_(DrawIcon({{{3, 3, 13, 5}, RGB(0x2E, 0x8B, 0x3C)}, {{3, 11, 13, 13}, RGB(0x2E, 0x8B, 0x3C)},
                         {{3, 3, 5, 11}, RGB(0x2E, 0x8B, 0x3C)}, {{11, 5, 13, 13}, RGB(0x2E, 0x8B, 0x3C)},
                         {{9, 1, 11, 7}, RGB(0x2E, 0x8B, 0x3C)}})),
        print_(DrawIcon({{{4, 1, 12, 6}, RGB(0xF8, 0xF8, 0xF8)}, {{1, 6, 15, 12}, RGB(0x60, 0x68, 0x70)},
                         {{4, 10, 12, 15}, RGB(0xF8, 0xF8, 0xF8)}, {{12, 7, 14, 8}, RGB(0x40, 0xD0, 0x40)}})) {
    Register(module, 0, IDI_LABEL_PRINT_OPEN_FILE, open_);
    Register(module, 1, IDI_LABEL_PRINT_PARSE, parse_);
    Register(module, 2, IDI_LABEL_PRINT_PRINT, print_);
  }

 private:
  void Register(HMODULE module, int slot, int id, const std::vector<BYTE>& file) {
    // An icon that could not be drawn is skipped as well, which leaves its slot empty.
    if (file.empty() || FindResource(module, MAKEINTRESOURCE(id), RT_GROUP_ICON)) return;
    // In place: a registration belongs to the module its own address lies in.
    registered_[slot].emplace(RT_GROUP_ICON, MAKEINTRESOURCE(id), file.data(), static_cast<DWORD>(file.size()));
  }
  // Declared before registered_ on purpose: members are destroyed in reverse order, so the
  // registrations go before the bytes they were given. Swapping the two would leave registrations
  // pointing at freed data.
  std::vector<BYTE> open_, parse_, print_;
  // Optional, because a slot stays empty when its icon was skipped.
  std::optional<platform::ResourceRegistration> registered_[3];
};

// Gives the text after the last dot, without the dot: "a.b.xlsx" gives "xlsx". A dot in a folder
// name does not count, so "C:\v1.2\data" gives an empty text.
std::u16string Extension(const std::u16string& path) {
  const size_t dot = path.find_last_of(u'.');
  const size_t sep = path.find_last_of(u"\\/");
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return u"";
  return path.substr(dot + 1);
}
bool ExtensionIs(const std::u16string& path, const char16_t* ext) { return tcsicmp(Extension(path).c_str(), ext) == 0; }

// False for a folder as well as for a missing file. The error_code overload turns a failed lookup
// into false instead of an exception.
bool FileExists(const std::u16string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveExisting(platform::NativePath(path)), ec);
}

// Only the time is padded with zeros, so a stamp reads like title(2024-3-7 09:05:02).
std::u16string Stamp(const char16_t* title) {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return platform::StrFormatT(u"%s(%d-%d-%d %02d:%02d:%02d)", title, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                              t.wSecond);
}

// The layout elements that are drawn: positive width and height.
std::vector<ui_res_info_s*> SizedElements(ui_res_group_info_s* group) {
  // The result borrows the group's elements: use it only while the group is alive and do not
  // delete from it. A group without a control list gives an empty vector.
  std::vector<ui_res_info_s*> out;
  if (std::vector<ui_res_info_s*>* ctrls = GfxUIResGroupCtrls(group))
    for (ui_res_info_s* c : *ctrls)
      if (c && c->size.cx > 0 && c->size.cy > 0) out.push_back(c);
  return out;
}

// The caption wins when it is not empty, then the title; with neither the text is empty, so
// callers need no null check.
std::u16string ElementText(const ui_res_info_s* c) {
  if (c->caption && *c->caption) return c->caption;
  return c->title ? c->title : u"";
}

// The label service's output for one workbook, released on scope exit.
struct LabelData {
  // The jobs belong to this object until the destructor frees them. Do not copy a LabelData: both
  // copies would release the same pointers.
  std::vector<print_raw_data_s*> jobs;
  ui_res_group_info_s group{};
  // Input as well as output of Read: PrintLabels puts the default printer in first, ParseLabelData
  // leaves it empty.
  TCHAR printer[LABEL_PRINTER_NAME_SIZE] = {};
  char header[LABEL_HEADER_SIZE] = {};
  int headerLen = 0;
  int width = 0, height = 0;
  // The service's return value. PrintLabels takes 0 or less as an unusable workbook.
  int count = 0;
  // Runs on every way out, so the early returns of PrintLabels need no clean-up of their own.
  ~LabelData() {
    GfxFreeUIResGroupInfo(&group);
    GfxFreePrintRawDataList(&jobs);
  }
  // One call fills the jobs, the layout, the printer, the paper size and the printer header
  // together, so parsing and printing see a workbook through the same settings.
  void Read(app_run_setting_s* settings, const std::u16string& path) {
    count = GfxGetPrintingWorkDataToText2(settings, path.c_str(), kStartRow, kDpi, kGapMm, &jobs, &group, printer,
                                          nullptr, nullptr, nullptr, kPrinterTsc, &width, &height, header, &headerLen,
                                          kDirection, 0, 0);
  }
};

int Box(CWnd* owner, const std::u16string& text, const char16_t* title, UINT type) {
  return owner->MessageBox(text.c_str(), title, type);
}

}  // namespace

// One report row. The items are added in the order of kReportColumns, and null texts become empty
// ones. The record owns its items once they are added.
CPrintResultDataRecord::CPrintResultDataRecord(LPCTSTR blank, int number, LPCTSTR data, LPCTSTR info) {
  AddItem(new CXTPReportRecordItemText(blank ? blank : u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(number)));
  AddItem(new CXTPReportRecordItemText(data ? data : u""));
  AddItem(new CXTPReportRecordItemText(info ? info : u""));
}

IMPLEMENT_DYNCREATE(CLabelPrintDlg, CDbBaseFormView)

CLabelPrintDlg::CLabelPrintDlg() : CDbBaseFormView(IDD_LABEL_PRINT_FORM) {}
CLabelPrintDlg::~CLabelPrintDlg() = default;

// Applies to all label views, also those already open, from their next OnPrepareDC on. Null brings
// back the plain A4 page.
void CLabelPrintDlg::SetPrinterDpiScaler(PrinterDpiScaler scaler) { g_scaler = scaler; }

// Only the pointer is kept; the object behind it stays the caller's.
int CLabelPrintDlg::SetParams(void* params, int value) {
  m_pParams = params;
  m_nParamValue = value;
  return 0;
}

// Sets up in a fixed order: icons registered before the buttons load them, the edit before a path
// is shown in it, and the report with its columns before the stored workbook is parsed into it.
void CLabelPrintDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  // A second initial update would subclass the controls and create the windows again. The same
  // flag also tells SaveDataFileToProfile that a path may be written back.
  if (IsInitialized()) return;
  SetInitialized(TRUE);
  // Resource lookups go to the plug-in's module until this function returns; the toolbar and the
  // icons are loaded by id and need it.
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  m_szExeDir = platform::ProgramFolderW();
  if (SharedWnds_s* shared = GetSharedWnds()) m_pSettings = shared->config_data;

  if (!m_wndToolBar.GetSafeHwnd() && m_wndToolBar.CreateToolBar(0x50402810, this, IDC_LABEL_PRINT_TOOLBAR))
    m_wndToolBar.LoadToolBar(IDR_LABEL_PRINT_TOOLBAR);

  // Made on first use: drawing needs the application, which exists by now.
  static ButtonIcons icons(vexa_frame::Instance());
  m_btnOpenFile.SubclassDlgItem(IDC_LABEL_PRINT_OPEN_FILE, this);
  m_btnParse.SubclassDlgItem(IDC_LABEL_PRINT_PARSE, this);
  m_btnPrint.SubclassDlgItem(IDC_LABEL_PRINT_PRINT, this);
  // The icons can be found by id because the static above has registered them by now.
  m_btnOpenFile.SetIcon(IDI_LABEL_PRINT_OPEN_FILE, 16, 16);
  m_btnParse.SetIcon(IDI_LABEL_PRINT_PARSE, 16, 16);
  m_btnPrint.SetIcon(IDI_LABEL_PRINT_PRINT, 16, 16);

  // The browse edit takes the place of its marker.
  CRect place(200, 8, 790, 30);
  // Without the marker the edit falls back to the fixed rectangle above. The marker is destroyed
  // because the edit takes over its id, and two children with one id would make a lookup
  // ambiguous.
  if (HWND marker = ::GetDlgItem(m_hWnd, IDC_LABEL_PRINT_DATA_FILE)) {
    ::GetWindowRect(marker, &place);
    // GetWindowRect gives screen coordinates, while Create expects those of the parent's client
    // area.
    ScreenToClient(&place);
    ::DestroyWindow(marker);
  }
  if (m_editDataFile.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, IDC_LABEL_PRINT_DATA_FILE)) {
    m_editDataFile.SetBrowseStyle(BES_XTP_CHOOSEFILE);
    m_editDataFile.SetDlgOpenFile(TRUE);
    m_editDataFile.SetDlgDefExt(u"xlsx");
    m_editDataFile.SetDlgFilter(kBrowseFilter);
  }

  CRect client;
  GetClientRect(&client);
  // The bottom is held at the tab's top or below it, so a client area that is still small or empty
  // gives a rectangle of height 0 and not an inverted one.
  const CRect tabRect(0, LABEL_PRINT_TAB_TOP, client.right, client.bottom > LABEL_PRINT_TAB_TOP ? client.bottom
                                                                                               : LABEL_PRINT_TAB_TOP);
  // The report is a child of the tab, so it is created only when the tab exists. It starts hidden
  // and with no size, and is handed to the tab as the window of its first page.
  if (m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, tabRect, this,
                      IDC_LABEL_PRINT_TAB) &&
      m_wndReport.Create(WS_CHILD | WS_TABSTOP | WS_BORDER, CRect(0, 0, 0, 0), &m_wndTab, IDC_LABEL_PRINT_REPORT)) {
    // The columns have to exist before ParseLabelData adds the first rows.
    m_wndReport.InitReportColumns2(kReportColumns, 80, u';', 0, -1, 0);
    m_wndTab.InsertItem(0, u"인쇄 정보/데이터", m_wndReport.GetSafeHwnd());
  }

  // The maker's web site: the run settings' homepage address.
  if (m_pSettings && m_pSettings->app_server) m_szLinkUrl = m_pSettings->app_server;
  // Without run settings or an address in them, the link is set with whatever m_szLinkUrl already
  // holds.
  if (m_wndLink.SubclassDlgItem(IDC_LABEL_PRINT_LINK, this)) {
    m_wndLink.SetText(m_szLinkUrl.c_str());
    m_wndLink.SetHyperLink(m_szLinkUrl.c_str());
    m_wndLink.SetLink(TRUE, FALSE);
  }

  const std::u16string saved = platform::AppProfile().GetProfileString(kProfileSection, kProfileDataFile, u"");
  // Shown first, then parsed from m_szDataFile, so the edit and the report speak of the same path.
  // With nothing stored the edit is cleared and no parse runs.
  SetDataFile(saved);
  if (!saved.empty()) ParseLabelData(m_szDataFile);
  UpdateData(FALSE);
  // Needed for the window to get WM_DROPFILES, which OnDropFiles answers.
  DragAcceptFiles(TRUE);
}

// Sets the member and the edit together; code that changes the file goes through here so that the
// two do not drift apart.
void CLabelPrintDlg::SetDataFile(const std::u16string& path) {
  tcsncpy(m_szDataFile, path.c_str(), MAX_PATH - 1);
  // tcsncpy writes no terminator when the path fills the space, so the last element is set by
  // hand. A longer path is cut to MAX_PATH - 1 characters.
  m_szDataFile[MAX_PATH - 1] = 0;
  if (m_editDataFile.GetSafeHwnd()) m_editDataFile.SetPath(m_szDataFile);
}

// The user can type into the edit, so its text replaces the member before it is used. Without the
// edit window the member is returned as it is.
std::u16string CLabelPrintDlg::CurrentDataFile() {
  if (m_editDataFile.GetSafeHwnd()) {
    const std::u16string typed = static_cast<const TCHAR*>(m_editDataFile.GetPath());
    tcsncpy(m_szDataFile, typed.c_str(), MAX_PATH - 1);
    m_szDataFile[MAX_PATH - 1] = 0;
  }
  return m_szDataFile;
}

// Called from both DestroyWindow and PostNcDestroy. It stores the member and not the edit's text,
// because the edit is already gone in the second case.
void CLabelPrintDlg::SaveDataFileToProfile() {
  // A view that never read the stored path must not overwrite it.
  if (!IsInitialized()) return;
  platform::AppProfile().WriteProfileString(kProfileSection, kProfileDataFile, m_szDataFile);
}

// Adds the summary line. Its number is 0, while the numbered rows begin at 1. The report owns the
// record; m_pFooterRecord only points at it and must be cleared whenever the report is emptied.
void CLabelPrintDlg::AddFooterRow(const std::u16string& data, const std::u16string& info) {
  m_pFooterRecord = new CPrintResultDataRecord(u"", 0, data.c_str(), info.c_str());
  m_wndReport.AddRecord(m_pFooterRecord);
}

// Lists the layout elements of the workbook, one row each, and a summary line. The return value is
// the number of data entries and not of rows: a layout of 5 elements with 200 entries shows 5 rows
// and returns 200.
int CLabelPrintDlg::ParseLabelData(LPCTSTR path) {
  LabelData label;
  label.Read(m_pSettings, path ? path : u"");
  // Emptying the report destroys its records, the old footer among them, hence the pointer is
  // cleared right after.
  m_wndReport.ResetContent();
  m_pFooterRecord = nullptr;
  int rows = 0;
  for (ui_res_info_s* c : SizedElements(&label.group)) {
    const std::u16string where = platform::StrFormatT(u"%d, %d (%d x %d)", static_cast<int>(c->pos.x),
                                                      static_cast<int>(c->pos.y), static_cast<int>(c->size.cx),
                                                      static_cast<int>(c->size.cy));
    // Counts before use, so the rows are numbered from 1 and rows ends as the element count that
    // the footer shows.
    m_wndReport.AddRecord(new CPrintResultDataRecord(u"", ++rows, ElementText(c).c_str(), where.c_str()));
  }
  AddFooterRow(Stamp(u"파싱 결과"),
               platform::StrFormatT(u"UI 개수 = %d, 데이터 개수 = %d, 프린터 = %s, 용지크기 = %d mm x %d mm", rows,
                                    label.count, label.printer, label.width, label.height));
  // Added records become visible only once the report is populated, so this follows the last
  // AddRecord.
  m_wndReport.Populate();
  return label.count;
}

// Finds the file, reads it, asks the user, prints and reports. Returns the number of printed
// pages, and 0 for every way of not printing: no file, a bad workbook, a refusal or a printer
// failure.
int CLabelPrintDlg::PrintLabels(LPCTSTR pathIn) {
  std::u16string path = pathIn ? pathIn : u"";
  if (path.empty()) {
    CFileDialog dlg(TRUE, u"xlsx", kDefaultFileName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kBrowseFilter, this);
    // Cancelling and an empty choice are treated alike.
    if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) {
      Box(this, u"파일을 선택해 주세요", u"ERROR", MB_OK | MB_ICONERROR);
      return 0;
    }
    path = dlg.GetPathName();
  }
  // The path may have been typed or come from the profile, so it is checked before the service
  // gets it.
  if (!FileExists(path)) {
    Box(this, platform::StrFormatT(u"파일이 존재하지 않습니다.\n------\n파일 = %s\n------", path.c_str()), u"ERROR",
        MB_OK | MB_ICONERROR);
    return 0;
  }

  LabelData label;
  // Stands unless Read puts another name there. The array starts zeroed and one element is left
  // out of the copy, so the name stays terminated.
  tcsncpy(label.printer, kDefaultPrinter, LABEL_PRINTER_NAME_SIZE - 1);
  label.Read(m_pSettings, path);
  const int elements = static_cast<int>(SizedElements(&label.group).size());
  // Each value is needed for printing: labels, at least one sized element, a paper size and a
  // printer name. The message shows the numbers, so the user sees which one is missing.
  if (label.count <= 0 || elements < 1 || label.width <= 0 || label.height <= 0 || !label.printer[0]) {
    Box(this,
        platform::StrFormatT(u"엑셀 정보가 잘못되었습니다.\n------\n파일 = %s\n------\nUI 좌표 수 : %d\n데이터 수 : %d\n"
                             u"용지 크기 : %d mm x %d mm\n------\n\n엑셀을 수정해 주세요",
                             path.c_str(), elements, label.count, label.width, label.height),
        u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  const std::u16string question = platform::StrFormatT(
      u"%d 개(페이지) 라벨을 인쇄할까요?\n------------\n파일 = %s\n------------\n프린터 = %s\nUI 개수 : %d\n"
      u"용지 크기 : %d mm x %d mm\n------------\n\n라벨을 인쇄할까요?",
      label.count, path.c_str(), label.printer, elements, label.width, label.height);
  // Up to this point the report still shows the last parse; refusing leaves it untouched.
  if (Box(this, question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;

  // The counter and the report start afresh here because OnPrintProgress numbers and appends its
  // rows while the call below runs.
  m_nPrintedCnt = 0;
  m_wndReport.ResetContent();
  m_pFooterRecord = nullptr;
  // Passes this view as the context that OnPrintProgress gets back. The header goes with its
  // explicit length.
  const int printed = GfxPrintUsingRawDataList(label.printer, &label.jobs, u"Label-Print", 0,
                                               reinterpret_cast<const BYTE*>(label.header), label.headerLen, nullptr,
                                               0, this, &CLabelPrintDlg::OnPrintProgress);
  // Added after the print call, so the summary stands below the rows of the jobs.
  AddFooterRow(Stamp(u"인쇄 결과"), platform::StrFormatT(u"데이터 개수 = %d, 프린터 = %s, 용지크기 = %d mm x %d mm",
                                                          label.count, label.printer, label.width, label.height));
  m_wndReport.Populate();
  // A printer that was not reached printed nothing: that is said, not reported as done.
  if (printed <= 0) {
    Box(this, platform::StrFormatT(u"라벨을 인쇄하지 못했습니다.\n------\n프린터 = %s\n------", label.printer),
        u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  Box(this,
      platform::StrFormatT(u"인쇄가 완료 되었습니다.\n------\n인쇄 페이지 : %d\n용지 크기 : %d mm x %d mm\n------",
                           printed, label.width, label.height),
      u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  return printed;
}

// Static, because the print service takes a plain function pointer; the view comes back through
// context. Stage 5 only refreshes the report, and any other stage adds a row with the text of the
// job.
int CLabelPrintDlg::OnPrintProgress(void* context, const BYTE* data, int len, const TCHAR*, int, int stage) {
  auto* self = static_cast<CLabelPrintDlg*>(context);
  if (!self) return 0;
  if (stage == 5) {
    self->m_wndReport.Populate();
    return 0;
  }
  std::u16string text;
  if (data && len > 0) {
    // A job holds its terminating zero byte.
    const size_t n = static_cast<size_t>(len);
    // Leaves one trailing zero byte out of the text: for the bytes 'A', 'B', 0 with len 3 the last
    // is zero and 2 characters are converted; without the zero all 3 would be.
    text = platform::AnsiToWide(std::string_view(reinterpret_cast<const char*>(data), data[n - 1] ? n : n - 1));
  }
  // Counts up before use: PrintLabels has set the counter to 0, so the first job is row 1.
  self->m_wndReport.AddRecord(new CPrintResultDataRecord(u"", ++self->m_nPrintedCnt, text.c_str(), u""));
  return 0;
}

// Takes the first file with an accepted extension. A workbook is parsed at once, while a csv or
// txt file only becomes the current path.
void CLabelPrintDlg::OnDropFiles(HDROP drop) {
  const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[MAX_PATH] = {};
    DragQueryFile(drop, i, path, MAX_PATH);
    const std::u16string file = path;
    const bool workbook = ExtensionIs(file, u"xlsx") || ExtensionIs(file, u"xls");
    if (!workbook && !ExtensionIs(file, u"csv") && !ExtensionIs(file, u"txt")) continue;
    SetDataFile(file);
    if (workbook) ParseLabelData(m_szDataFile);
    break;
  }
  // Frees the memory of the drop, also when no file fitted; leaving the function from inside the
  // loop would skip it.
  DragFinish(drop);
}

void CLabelPrintDlg::ResizeCtrls(UINT, int cx, int cy) {
  // WM_SIZE can arrive while the view is being created, before the tab exists. A view lower than
  // the tab's top gives the tab height 0 and not a negative one.
  if (m_wndTab.GetSafeHwnd())
    m_wndTab.MoveWindow(0, LABEL_PRINT_TAB_TOP, cx, cy > LABEL_PRINT_TAB_TOP ? cy - LABEL_PRINT_TAB_TOP : 0);
}

void CLabelPrintDlg::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  ResizeCtrls(type, cx, cy);
}

// Handles the three buttons and two print commands and returns TRUE for them even when a dialog
// was cancelled; the rest goes to the base class.
BOOL CLabelPrintDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == IDC_LABEL_PRINT_OPEN_FILE && code == BN_CLICKED) {
    CFileDialog dlg(TRUE, u"xlsx", CurrentDataFile().c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kBrowseFilter,
                    this);
    if (dlg.DoModal() == IDOK && !dlg.GetPathName().empty()) {
      SetDataFile(dlg.GetPathName());
      ParseLabelData(m_szDataFile);
    }
    return TRUE;
  }
  if (id == IDC_LABEL_PRINT_PARSE && code == BN_CLICKED) {
    // Reads the edit again, so a path typed by hand is parsed without going through the file
    // dialog.
    ParseLabelData(CurrentDataFile().c_str());
    return TRUE;
  }
  if (id == IDC_LABEL_PRINT_PRINT && code == BN_CLICKED) {
    const std::u16string path = CurrentDataFile();
    // An empty path is passed as null, which makes PrintLabels ask for a file.
    PrintLabels(path.empty() ? nullptr : path.c_str());
    return TRUE;
  }
  if (id == ID_FILE_PRINT_PREVIEW) {
    OnFilePrintPreview();
    return TRUE;
  }
  if (id == ID_FILE_PAGE_SETUP) {
    OnFilePageSetup();
    return TRUE;
  }
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

BOOL CLabelPrintDlg::PreTranslateMessage(MSG* msg) {
  // Ctrl+C and Ctrl+V copy and paste in the control with the focus; the key
  // is consumed here, or an edit would paste twice.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == 'C' || msg->wParam == 'V') &&
      (::GetKeyState(VK_CONTROL) & 0x8000)) {
    HWND focus = ::GetFocus();
    // Keys meant for a window outside this view are left to the base class.
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) {
      ::SendMessage(focus, msg->wParam == 'C' ? WM_COPY : WM_PASTE, 0, 0);
      return TRUE;
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

void CLabelPrintDlg::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  TCHAR text[256] = {};
  // The fixed text is used when the string resource cannot be loaded.
  if (!AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256)) tcscpy(text, u"Command failed.");
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

// Sets the page limit before DoPreparePrinting, which works from info. A page count of 0 or less
// becomes 1, so there is at least one page to print.
BOOL CLabelPrintDlg::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  info->SetMaxPage(static_cast<UINT>(m_nPageCount > 0 ? m_nPageCount : 1));
  return DoPreparePrinting(info);
}

void CLabelPrintDlg::OnBeginPrinting(CDC*, CPrintInfo* info) {
  if (info) info->SetMaxPage(static_cast<UINT>(m_nPageCount > 0 ? m_nPageCount : 1));
}

// Runs for the screen too, where info is null; the mapping is then left as the base class set it.
void CLabelPrintDlg::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseFormView::OnPrepareDC(dc, info);
  if (!dc || !info) return;
  // Pages in 1/100 mm onto the device's pixels, the same scale both ways.
  SIZE page = kA4;
  // The scaler may change the page extent for this device, so it runs before the extent is set
  // below.
  if (g_scaler) g_scaler(dc->GetSafeHdc(), &page);
  dc->SetMapMode(MM_ISOTROPIC);
  // In MM_ISOTROPIC the window extent has to be set before the viewport extent, which is then
  // shrunk on one axis to keep the scale equal. On 1600 x 2400 pixels the width decides: 1600 /
  // 21000 pixels per unit, so the 29700 units of height take about 2263 pixels.
  dc->SetWindowExt(page.cx, page.cy);
  dc->SetViewportExt(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
}

// Saves when the view is closed through this method. PostNcDestroy repeats it for a window that
// Windows destroys along with its parent, where this override is not called; writing the same path
// twice changes nothing.
BOOL CLabelPrintDlg::DestroyWindow() {
  SaveDataFileToProfile();
  return CDbBaseFormView::DestroyWindow();
}

// Saving comes first, because the base class's PostNcDestroy may delete the view, after which no
// member can be read.
void CLabelPrintDlg::PostNcDestroy() {
  SaveDataFileToProfile();
  CDbBaseFormView::PostNcDestroy();
}

}  // namespace labelprint
