// The print option dialog: a property grid over one print preset of the
// company database, an HTML preview of the generated document, print,
// preview, reload, new and save.
#include "print_option_dlg.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "html_print.h"
#include "html_print_internal.h"
#include "html_view.h"
#include "login_info.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "propgrid_builders.h"
#include "propgrid_items.h"
#include "propgrid_num4_items.h"
#include "propgrid_size_items.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Template 127: the two tab controls are made in OnInitDialog; the buttons
// sit on the bottom line, New and Save at the left, the others centred.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"New", IDC_PRINT_OPTION_NEW, 7, 280, 48, 14, kButton, 0},
    {WC_BUTTON, u"Save", IDC_PRINT_OPTION_SAVE, 58, 280, 48, 14, kButton, 0},
    {WC_BUTTON, u"Preview", IDC_PRINT_OPTION_PREVIEW, 114, 280, 45, 14, kButton, 0},
    {WC_BUTTON, u"Refresh", IDC_PRINT_OPTION_REFRESH, 163, 280, 45, 14, kButton, 0},
    {WC_BUTTON, u"Print", IDC_PRINT_OPTION_PRINT, 212, 280, 45, 14, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 261, 280, 45, 14, kButton, 0},
};
// The units are dialog units: the buttons end at 294 of 300, and the group from Preview (114) to
// Cancel (306) has its middle at 210, half of the width of 420. WS_THICKFRAME lets the user resize
// the window, which is why LayoutControls() exists. There is no WS_VISIBLE, so Show() brings the
// window up.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  420,
                                  300,
                                  u"Print Option",
                                  nullptr,
                                  0,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
// Registers the template under the id that the constructor hands to CDialog. Create() itself goes
// straight to kTemplate.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PRINT_OPTION_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The record's pairs and fours as the grid items' records.
static_assert(sizeof(tagFRECT) == sizeof(double[4]));
static_assert(sizeof(SIZE) == sizeof(int[2]));
static_assert(sizeof(Float4_s) == sizeof(double[4]));
static_assert(sizeof(Num4_s) == sizeof(int[4]));
// These four casts copy nothing: the result points into the record, so a grid item bound to it
// works on the record's own numbers. The asserts above catch a change of size, not a change in the
// order of members.
tagFRECT* AsFRect(double* v) { return reinterpret_cast<tagFRECT*>(v); }
SIZE* AsSize(int* v) { return reinterpret_cast<SIZE*>(v); }
Float4_s* AsFloat4(double* v) { return reinterpret_cast<Float4_s*>(v); }
Num4_s* AsNum4(int* v) { return reinterpret_cast<Num4_s*>(v); }

// A heap copy that the record then owns. It has to come from the malloc family, because
// OnItemNew() and OnItemSave() release these slots with free().
TCHAR* Dup(const CString& text) { return tcsdup(text.GetString()); }

// False for a null or empty path and for a directory, so NavigateToDocument() opens nothing but a
// file.
bool FileExists(const TCHAR* path) {
  if (!path || !*path) return false;
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// The user's page setup (the browser engine's values that a print job
// overwrites), taken before the job and written back once it ran.
struct CPrintOptionDlg::PendingPageSetup {
  kv_html::PageSetup setup;
};

// The preview view: puts the user's page setup back once a print job ran.
class CPrintOptionDlg::PreviewView : public CMyHtmlView2 {
 public:
  explicit PreviewView(CPrintOptionDlg* owner) : m_pOwner(owner) {}
  // The view runs its print or preview job when the navigation completes (a
  // modal preview, whose Print is waited for): after it the job has run. The
  // preview's own page rendering ends as a print too; only a job that runs
  // on after the navigation puts the values back when it ends.
  void OnNavigateComplete2(LPCTSTR url) override {
    // Set before the base call, because OnPrintFinished() can arrive while that call is still
    // running the job.
    m_bInJob = true;
    CMyHtmlView2::OnNavigateComplete2(url);
    m_bInJob = false;
    // A job still printing here outlives the navigation; its OnPrintFinished() then comes with
    // m_bInJob false and does the restore. With nothing pending, RestorePageSetup() returns at
    // once, so a navigation without a print job passes through here without effect.
    if (!GetBrowser()->IsPrinting()) m_pOwner->RestorePageSetup();
  }
  void OnPrintFinished(BOOL success) override {
    CMyHtmlView2::OnPrintFinished(success);
    if (!m_bInJob) m_pOwner->RestorePageSetup();
  }

 private:
  // Not owned. The dialog holds this view in m_pView and resets it in its destructor, so the
  // pointer outlives its use.
  CPrintOptionDlg* m_pOwner;
  bool m_bInJob = false;
};

CPrintOptionDlg::CPrintOptionDlg(CWnd* parent, app_run_setting_s* settings, login_info_s* login,
                                 sqlite3* settingsDb)
    : CDialog(IDD_PRINT_OPTION_DLG, parent),
      m_pSettings(settings),
      m_pSettingsDb(settingsDb),
      m_pLogin(login),
      m_pParent(parent) {
  // The record has to be in a defined state before the first load, since its text slots are later
  // passed to free().
  GfxClearPrintOption(&m_option, TRUE, FALSE);
  // The idx that OnInitDialog() asks for first. ResetGridItems() replaces it with the idx of the
  // record it loaded, if the company has presets.
  m_dwPresetIdx = 1;
}

// The order matters. The window goes first, while this class's OnDestroy() can still run and use
// the view and the grid, and while a pending page setup can still be written back. The record is
// cleared last, because grid items hold pointers into it.
CPrintOptionDlg::~CPrintOptionDlg() {
  if (m_hWnd) DestroyWindow();
  m_pView.reset();
  m_pGrid.reset();
  GfxClearPrintOption(&m_option, FALSE, TRUE);
}

// A null parent keeps the one given to the constructor. The keyword callback should be set before
// this call, because OnInitDialog() builds the grid and ResetGridItems() adds no items without it.
BOOL CPrintOptionDlg::Create(CWnd* parent) {
  if (parent) m_pParent = parent;
  return CreateIndirect(&kTemplate, m_pParent);
}

// Runs the already created window as if it were modal. Returns the code given to Hide(), for
// instance IDCANCEL after Cancel, -1 when there is no window, and 0 when the window is destroyed
// during the loop, as OnDestroy() sets no code.
int CPrintOptionDlg::Show() {
  if (!m_hWnd) return -1;
  CenterWindow();
  ShowWindow(SW_SHOW);
  // Zero makes OnCancel() go through Hide(), which ends the loop below and leaves the window in
  // existence.
  m_bNotInOwnModalLoop = 0;
  m_bInModalLoop = true;
  m_nModalCode = 0;
  // The handle is copied so that the loop can still ask about this window after its destruction,
  // whatever m_hWnd holds by then.
  const HWND self = m_hWnd;
  platform::ui::RunModalLoop([this, self] { return !m_bInModalLoop || !::IsWindow(self); });
  m_bInModalLoop = false;
  return static_cast<int>(m_nModalCode);
}

// Ends the loop in Show() and only hides the window. The grid, the view and the record stay as
// they are for the next Show().
UINT CPrintOptionDlg::Hide(UINT code) {
  m_nModalCode = code;
  m_bInModalLoop = false;
  m_bNotInOwnModalLoop = 0;
  if (m_hWnd) ShowWindow(SW_HIDE);
  return code;
}

// Keeps at most kDocPathChars - 1 characters and cuts the rest; the cleared buffer supplies the
// terminator. A null path leaves the buffer empty, and OnPrint() and OnPrintPreview() then do
// nothing.
void CPrintOptionDlg::SetDocFilePath(const TCHAR* path) {
  std::memset(m_szDocPath, 0, sizeof m_szDocPath);
  if (!path) return;
  size_t n = 0;
  while (path[n] && n < kDocPathChars - 1) {
    m_szDocPath[n] = path[n];
    ++n;
  }
}

// The contexts are handed back to the callback unchanged. Without a callback OnPrint() still
// prints the file at the document path as it stands, while OnPrintPreview() does nothing.
void CPrintOptionDlg::SetHtmlDocGenCallback(void* context1, void* context2, PrintOptionDocGenCallback callback) {
  m_pDocGenContext1 = context1;
  m_pDocGenContext2 = context2;
  m_pfnDocGen = callback;
}

// Both values are needed: with a null context the callback is not called, captions fall back to
// English and ResetGridItems() leaves the grid empty. When they are set after the grid was made,
// ResetGridItems() has to be called again.
void CPrintOptionDlg::SetKeywordCheckCallback(void* context, PrintOptionKeywordCallback callback) {
  m_pKeywordContext = context;
  m_pfnKeyword = callback;
}

// Clears only the strings the grid rows edit; the header and footer texts in m_option stay.
void CPrintOptionDlg::InitVars() {
  m_strFooter.Empty();
  m_strHeader.Empty();
}

// Asks the callback for the caption and falls back to the English text when there is no callback
// or it leaves the buffer empty. The Korean text is only passed on and is never the fallback. A
// null English text gives an empty string.
CString CPrintOptionDlg::Keyword(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const {
  TCHAR out[kKeywordChars] = {};
  if (m_pfnKeyword && m_pKeywordContext) {
    m_pfnKeyword(m_pKeywordContext, key, english, korean, nullptr, 0, 0, out, nullptr);
    // Terminates the buffer even if the callback filled it to the end.
    out[kKeywordChars - 1] = 0;
  }
  return out[0] ? CString(out) : CString(english ? english : u"");
}

// The static counterpart of Keyword() for the grid builders, which take a plain function and a
// context. It returns 0 without touching the buffer when no lookup is possible, and 1 once the
// callback was asked.
int CPrintOptionDlg::GridLookup(void* context, DWORD, DWORD, const TCHAR* key, const TCHAR* english,
                                const TCHAR* korean, int, int, TCHAR* out, long*) {
  // The context was stored as a CWnd*, so it must first go back to exactly that type and only then
  // down to the dialog. A direct cast from void* would be wrong if the CWnd part did not sit at
  // the start of the object.
  auto* dlg = static_cast<CPrintOptionDlg*>(static_cast<CWnd*>(context));
  if (!dlg || !out || !dlg->m_pfnKeyword || !dlg->m_pKeywordContext) return 0;
  dlg->m_pfnKeyword(dlg->m_pKeywordContext, key, english, korean, nullptr, 0, 0, out, nullptr);
  // This relies on the caller's buffer holding at least kPropGridCaptionChars characters.
  out[kPropGridCaptionChars - 1] = 0;
  return 1;
}

MYSQL* CPrintOptionDlg::CompanyDb() const { return m_pSettings ? m_pSettings->company_db : nullptr; }

// 0 stands for no logged-in company, which LoadPreset() also treats as unassigned, so a later load
// asks again.
int CPrintOptionDlg::CompanyIndex() const { return m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0; }

// The record is both the key and the target: callers put the wanted idx into m_option first, and a
// successful load overwrites the record. They take a result above 0 as loaded.
int CPrintOptionDlg::LoadPreset() {
  // A record that belongs to no company yet is the logged-in user's.
  if (m_option.com_idx < 1) m_option.com_idx = CompanyIndex();
  return GfxLoadPrintOption2(CompanyDb(), m_option.com_idx, m_option.idx, m_option.preset_idx, &m_option);
}

// ---------------------------------------------------------------- the grid

CXTPPropertyGridItem* CPrintOptionDlg::FindGridItem(UINT id) const {
  // Null when the grid has no window or no such item. RefreshValues() relies on this, since
  // dynamic_cast of a null pointer gives null and the row is skipped.
  return m_pGrid && m_pGrid->GetSafeHwnd() ? m_pGrid->FindItem(id) : nullptr;
}

int CPrintOptionDlg::CreateDataGrid(RECT rect, CWnd* parent) {
  if (!m_pGrid) m_pGrid = std::make_unique<CXTPPropertyGrid>();
  // An existing grid window is reused, so a second call only sets it up again and rebuilds the
  // items. After a failure m_pGrid is empty, which the other methods test for.
  if (!m_pGrid->GetSafeHwnd() &&
      !m_pGrid->Create(rect, parent, IDC_PRINT_OPTION_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP)) {
    m_pGrid.reset();
    return 0;
  }
  m_pGrid->SetTheme(8);
  m_pGrid->SetVariableItemsHeight(TRUE);
  const int width = rect.right - rect.left;
  // The divider is a fraction of the width, so this gives the captions 150 pixels: a grid 600 wide
  // gets 0.25. The test keeps an empty rectangle from dividing by zero.
  if (width > 0) m_pGrid->SetViewDivider(150.0 / width);
  m_pGrid->ShowHelp(FALSE);
  // The grid is a child of the options tab: its changes come here directly.
  m_pGrid->SetNotifyHandler([this](UINT code, CXTPPropertyGridItem* item) { OnGridNotify(code, item); });
  // Null for both texts lets the header and footer come from the loaded preset.
  ResetGridItems(nullptr, nullptr);
  return 1;
}

// Rebuilds the grid from nothing and loads the company's first preset into m_option on the way. A
// non-null header or footer wins over the preset's text; null means take the preset's.
int CPrintOptionDlg::ResetGridItems(const TCHAR* header, const TCHAR* footer) {
  if (header) m_strHeader = header;
  if (footer) m_strFooter = footer;
  // ResetContent() removes the items these pointers refer to, so they are cleared first.
  // OnGridNotify(), AddUserToGridItem() and OnItemNew() then see null and not an item that is
  // gone.
  m_pItemPreset = nullptr;
  m_pItemTitle = nullptr;
  m_pItemDemoText = nullptr;
  m_pItemDemoOn = nullptr;
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return 1;
  m_pGrid->ResetContent();
  m_itemMap.clear();
  if (!m_pfnKeyword || !m_pKeywordContext) {
    m_pGrid->Refresh();
    return 1;
  }

  // The presets of the user's company first: the first one is loaded into the
  // record, so every item below shows its values.
  auto* preset = new CXTPPropertyGridItemEnumDWord(
      Keyword(u"grid.preset", u"Grid Preset", u"그리드 프리셋").GetString(), m_dwPresetIdx, &m_dwPresetIdx);
  preset->SetID(kItemPreset);
  // This has to run before the other items are made: it fills the item's list and m_option
  // together, and each item below takes its starting value from the record.
  if (GfxLoadPrintOptionsToGridItem(CompanyDb(), CompanyIndex(), preset->GetConstraints(), &m_option, nullptr, 0) >
      0) {
    // The choice follows the record that was loaded. With first preset idx 7, m_dwPresetIdx goes
    // from 1 to 7 and the row shows that preset's caption.
    m_dwPresetIdx = static_cast<DWORD>(m_option.idx);
    preset->SetEnum(m_dwPresetIdx);
    if (m_option.title) m_strTitle = m_option.title;
    if (m_option.device_name) m_strDeviceName = m_option.device_name;
    if (!header && m_option.header_text) m_strHeader = m_option.header_text;
    if (!footer && m_option.footer_text) m_strFooter = m_option.footer_text;
    // Unlike the texts above, this one is also overwritten when the preset has none, so that no
    // demo text of an earlier preset remains.
    m_strDemoText = m_option.demo_text ? m_option.demo_text : u"";
  }

  PropGridItemMap* map = &m_itemMap;
  CWnd* ctx = this;
  const PropGridTextLookupFn fn = &CPrintOptionDlg::GridLookup;
  print_option_s& o = m_option;

  const CString title = Keyword(u"print.option", u"Print Option", u"인쇄 옵션");
  if (m_hWnd) SetWindowText(title.GetString());
  CXTPPropertyGridItem* top = GfxPropertyGridAddCategory(map, m_pGrid.get(), nullptr, kItemTop, u"print.option",
                                                         u"Print Option", u"인쇄 옵션", 0, 0, ctx, fn, 0, 0);
  if (!top) {
    // The preset item joins the grid only further down, so up to that point it has to be deleted
    // here.
    delete preset;
    return 1;
  }
  // The bound items take the record's memory twice: once by value as the starting content and once
  // by address as the place tied to the row. m_option must therefore stay at the same address as
  // long as the grid has items.
  top->AddChildItem(new CXTPPropertyGridItemFRect(
                        Keyword(u"print.margin", u"Print Margin (mm)", u"인쇄 여백 (mm)").GetString(), nullptr,
                        *AsFRect(o.page_margin), AsFRect(o.page_margin)))
      ->SetID(kItemMargin);
  GfxPropertyGridAddItemText(map, top, kItemPrinter, &m_strDeviceName, u"printer.device", u"Printer Device Name",
                             u"프린터 이름", 0, 0, ctx, fn, 0, 0);
  GfxPropertyGridAddItemNumInt(map, top, kItemResolution, &o.printer_resolution, u"printer.resolution",
                               u"Printer Resolution(DPI)", u"프린터 해상도(DPI)", 0, 0, ctx, fn, 0, 0);

  CXTPPropertyGridItem* hf =
      GfxPropertyGridAddCategory(map, m_pGrid.get(), top, kItemHeaderFooter, u"", u"Header & Footer", u"", 0, 0,
                                 ctx, fn, 0, 0);
  GfxPropertyGridAddItemText(map, hf, kItemFooter, &m_strFooter, u"footer", u"Footer", u"바닥글", 0, 0, ctx, fn, 0,
                             0);
  GfxPropertyGridAddItemText(map, hf, kItemHeader, &m_strHeader, u"header", u"Header", u"머리글", 0, 0, ctx, fn, 0,
                             0);

  CXTPPropertyGridItem* grid = GfxPropertyGridAddCategory(map, m_pGrid.get(), top, kItemGridOption, u"",
                                                          u"Grid Option", u"", 0, 0, ctx, fn, 0, 0);
  // From here on the grid owns the item; m_pItemPreset is only a reference to it.
  m_pItemPreset = static_cast<CXTPPropertyGridItemEnumDWord*>(grid->AddChildItem(preset));
  m_pItemTitle = GfxPropertyGridAddItemText(map, grid, kItemTitle, &m_strTitle, u"print.title", u"Print Title",
                                            u"인쇄 제목", 0, 0, ctx, fn, 0, 0);
  // grid_size holds columns first, then rows: 3 columns by 8 rows is {3, 8}. start_pos further
  // down is the other way round.
  grid->AddChildItem(new CXTPPropertyGridItemSize2(Keyword(u"grid.size", u"Grid Size", u"그리드 크기").GetString(),
                                                   *AsSize(o.grid_size), AsSize(o.grid_size),
                                                   Keyword(u"column.count", u"Column Count", u"열 개수").GetString(),
                                                   Keyword(u"row.count", u"Row Count", u"행 개수").GetString()))
      ->SetID(kItemGridSize);
  grid->AddChildItem(new CMyPropertyGridItemFloat4(
                         Keyword(u"grid.column.width", u"Grid Columns (mm)", u"그리드 열 폭(mm)").GetString(),
                         u"Column Width %d", *AsFloat4(o.grid_cols), AsFloat4(o.grid_cols)))
      ->SetID(kItemGridCols);
  GfxPropertyGridAddItemNumDouble(map, grid, kItemRowHeight, &o.grid_row_height, u"row.height", u"Grid Row Height",
                                  u"그리드 행 높이", 0, u"%.1lf", 0, ctx, fn, 0, 0);

  CXTPPropertyGridItem* inner = GfxPropertyGridAddCategory(map, m_pGrid.get(), top, kItemInner, u"",
                                                           u"Inner Table Column & Fonts", u"", 0, 0, ctx, fn, 0, 0);
  inner->AddChildItem(new CMyPropertyGridItemFloat4(
                          Keyword(u"inner.column.width", u"Inner Column Width (mm)", u"안쪽 열 폭(mm)").GetString(),
                          u"Column Width %d", *AsFloat4(o.inner_table_cols), AsFloat4(o.inner_table_cols)))
      ->SetID(kItemInnerCols);
  inner->AddChildItem(new CMyPropertyGridItemFloat4(
                          Keyword(u"inner.row.height", u"Inner Row Height (mm)", u"안쪽 행 높이(mm)").GetString(),
                          u"Row Height %d", *AsFloat4(o.inner_table_rows), AsFloat4(o.inner_table_rows)))
      ->SetID(kItemInnerRows);
  inner->AddChildItem(new CMyPropertyGridItemNum4(Keyword(u"font.size", u"Font Size (pt)", u"폰트크기(pt)").GetString(),
                                                  u"Font Size %d", *AsNum4(o.font_sizes), AsNum4(o.font_sizes)))
      ->SetID(kItemFontSizes);

  CXTPPropertyGridItem* start = GfxPropertyGridAddCategory(map, m_pGrid.get(), top, kItemStart, u"",
                                                           u"Start & Copies & Scale", u"", 0, 0, ctx, fn, 0, 0);
  // start_pos holds the row first, then the column: row 2, column 1 is {2, 1}.
  start->AddChildItem(new CXTPPropertyGridItemSize2(
                          Keyword(u"print.start.option", u"Print Start Grid", u"인쇄 시작 그리드").GetString(),
                          *AsSize(o.start_pos), AsSize(o.start_pos),
                          Keyword(u"row.start", u"Start Row", u"시작 행 위치").GetString(),
                          Keyword(u"col.start", u"Start Column", u"시작 열 위치").GetString()))
      ->SetID(kItemStartPos);
  GfxPropertyGridAddItemNumInt(map, start, kItemCopies, &o.print_copies, u"print.copies", u"Print Copies",
                               u"인쇄 개수", 0, 0, ctx, fn, 0, 0);
  GfxPropertyGridAddItemNumDouble(map, start, kItemScale, &o.print_scale, u"print.scale", u"Print Scale",
                                  u"인쇄 배율", 0, u"%.2lf", 0, ctx, fn, 0, 0);
  GfxPropertyGridAddItemNumInt(map, start, kItemTextLimit, &o.max_text_length, u"text.limit", u"Text Limit Length",
                               u"최대 글자 길이", 0, 0, ctx, fn, 0, 0);
  // The item is tied to the flag in the record, which OnGridNotify() reads to lock or unlock the
  // demo text row.
  m_pItemDemoOn = static_cast<CXTPPropertyGridItemBoolByte*>(start->AddChildItem(new CXTPPropertyGridItemBoolByte(
      Keyword(u"print.demo.on", u"Print with Demo Text", u"데모 텍스트 인쇄").GetString(), o.print_with_demo_text,
      &o.print_with_demo_text, u"True", u"False")));
  m_pItemDemoOn->SetID(kItemDemoOn);
  m_pItemDemoText = XTPGRID_ADD_MULTILINE_TEXT_ITEM(
      start, Keyword(u"print.demo.text", u"Demo Text", u"데모 텍스트").GetString(), m_strDemoText.GetString(),
      &m_strDemoText, nullptr, 3);
  if (m_pItemDemoText) {
    m_pItemDemoText->SetID(kItemDemoText);
    // The text can be edited only while printing with demo text is on. OnGridNotify() applies the
    // same rule when the switch changes.
    m_pItemDemoText->SetReadOnly(o.print_with_demo_text ? FALSE : TRUE);
  }

  top->Expand();
  grid->Expand();
  start->Expand();
  hf->Collapse();
  inner->Collapse();
  m_pGrid->Refresh();
  return 1;
}

// Adds an entry to the preset list. The value becomes m_dwPresetIdx when the user picks the entry
// and is then loaded as the record's idx, so it has to be a preset's idx. Nothing happens while
// the grid has no preset row.
void CPrintOptionDlg::AddUserToGridItem(int value, const TCHAR* text) {
  if (m_pItemPreset) m_pItemPreset->GetConstraints()->AddConstraint(text, static_cast<DWORD_PTR>(value));
}

void CPrintOptionDlg::ResetUsersInGridItem() {
  if (m_pItemPreset) m_pItemPreset->GetConstraints()->RemoveAll();
}

// A failed load leaves the rows as they are.
void CPrintOptionDlg::RefreshValues() {
  if (LoadPreset() > 0) RefreshValues(&m_option);
}

// Brings rows up to date after a load, always from m_option; the argument is ignored. Compound
// rows read their bound memory again, the others are given the value.
void CPrintOptionDlg::RefreshValues(print_option_s* /*unused*/) {
  if (!m_pGrid || !m_pGrid->GetSafeHwnd()) return;
  print_option_s& o = m_option;
  if (auto* i = dynamic_cast<CXTPPropertyGridItemFRect*>(FindGridItem(kItemMargin))) i->RefreshByBindedPtr(1);
  if (auto* i = dynamic_cast<CXTPPropertyGridItemSize2*>(FindGridItem(kItemGridSize))) i->RefreshByBindedPtr(1);
  if (auto* i = dynamic_cast<CMyPropertyGridItemNum4*>(FindGridItem(kItemFontSizes))) i->RefreshByBindedPtr(1);
  for (UINT id : {kItemGridCols, kItemInnerCols, kItemInnerRows})
    if (auto* i = dynamic_cast<CMyPropertyGridItemFloat4*>(FindGridItem(id))) i->RefreshByBindedPtr(1);
  if (auto* i = dynamic_cast<CXTPPropertyGridItemSize2*>(FindGridItem(kItemStartPos))) i->RefreshByBindedPtr(1);
  const struct {
    UINT id;
    const TCHAR* text;
  } texts[] = {{kItemPrinter, o.device_name}, {kItemHeader, o.header_text}, {kItemFooter, o.footer_text}};
  for (const auto& t : texts) {
    if (CXTPPropertyGridItem* i = FindGridItem(t.id)) {
      // The strings behind these rows are separate from the record, so the new text goes in
      // through the item. Null becomes an empty text, which clears what the previous preset
      // showed. The default moves along, so the loaded text is the row's new starting point.
      i->SetValue(CString(t.text ? t.text : u""));
      i->SetDefaultValue(t.text ? t.text : u"");
    }
  }
  if (auto* i = dynamic_cast<CXTPPropertyGridItemDouble*>(FindGridItem(kItemRowHeight))) i->SetDouble(o.grid_row_height);
  if (auto* i = dynamic_cast<CXTPPropertyGridItemNumberInt*>(FindGridItem(kItemCopies))) i->SetNumber(o.print_copies, 1, 0);
  if (auto* i = dynamic_cast<CXTPPropertyGridItemNumberInt*>(FindGridItem(kItemTextLimit)))
    i->SetNumber(o.max_text_length, 1, 0);
  if (auto* i = dynamic_cast<CXTPPropertyGridItemDouble*>(FindGridItem(kItemScale))) i->SetDouble(o.print_scale);
  m_pGrid->RedrawControl();
}

void CPrintOptionDlg::OnGridNotify(UINT code, CXTPPropertyGridItem* item) {
  if (code != XTP_PGN_ITEMVALUE_CHANGED || !item) return;
  // A changed value makes the generated file out of date, so the next OnPrint() generates it
  // again.
  m_bDocGenerated = 0;
  if (item == m_pItemDemoOn && m_pItemDemoText)
    m_pItemDemoText->SetReadOnly(m_option.print_with_demo_text ? FALSE : TRUE);
  // Picking a preset only copies its caption into the title at once. The load waits for the timer,
  // and since SetTimer with the same id starts the wait again, several quick changes end in a
  // single load of the last choice.
  if (item == m_pItemPreset && m_pSettings && m_dwPresetIdx > 0) {
    const CString caption = m_pItemPreset->GetConstraints()->GetCaptionOf(m_dwPresetIdx);
    if (m_pItemTitle) {
      m_pItemTitle->SetValue(caption);
      m_pItemTitle->SetDefaultValue(caption.GetString());
    }
    if (m_hWnd) SetTimer(kPresetTimer, kPresetTimerMs);
  }
  // OnItemSave() refuses to save while this is 0.
  m_option.changed = 1;
}

void CPrintOptionDlg::OnTimer(UINT_PTR id) {
  if (id != kPresetTimer) {
    CDialog::OnTimer(id);
    return;
  }
  // A window timer repeats until it is killed, and this one should load once per choice.
  KillTimer(kPresetTimer);
  // Puts the chosen idx into the record, where LoadPreset() takes its key from.
  m_option.idx = static_cast<int>(m_dwPresetIdx);
  if (LoadPreset() > 0) RefreshValues(&m_option);
}

// ---------------------------------------------------------------- the dialog

void CPrintOptionDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PRINT_OPTION_PREVIEW, m_btnPreview);
  DDX_Control(dx, IDC_PRINT_OPTION_REFRESH, m_btnRefresh);
  DDX_Control(dx, IDC_PRINT_OPTION_PRINT, m_btnPrint);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
  DDX_Control(dx, IDC_PRINT_OPTION_NEW, m_btnNew);
  DDX_Control(dx, IDC_PRINT_OPTION_SAVE, m_btnSave);
}

int CPrintOptionDlg::OnCreate(LPCREATESTRUCT cs) { return CDialog::OnCreate(cs); }

BOOL CPrintOptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Gives the dialog its own taskbar button, which an owned popup window would not have.
  ModifyStyleEx(0, WS_EX_APPWINDOW);

  CRect client;
  GetClientRect(&client);
  const CRect area(client.left + 5, client.top + 5, client.right - 5, client.bottom - 40);
  // The preview covers the lower two thirds of the options area. With a client height of 600 the
  // options tab runs from 5 to 560 and the preview from 200 to 560. The two overlap, so ShowTab()
  // has to set their stacking and both need WS_CLIPSIBLINGS.
  const CRect lower(area.left, client.Height() / 3, area.right, area.bottom);
  const DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  m_wndTabOptions.Create(tabStyle, area, this, IDC_PRINT_OPTION_TAB);
  m_wndTabPreview.Create(tabStyle, lower, this, IDC_PRINT_OPTION_PREVIEW_TAB);

  CRect viewRect(0, 0, lower.Width(), lower.Height());
  m_pView = std::make_unique<PreviewView>(this);
  // Without a view the dialog still works: the methods that print or navigate test m_pView and
  // return.
  if (!m_pView->Create(WS_CHILD | WS_VISIBLE, viewRect, &m_wndTabPreview, IDC_PRINT_OPTION_VIEW)) m_pView.reset();
  NavigateToDocument();

  m_strDemoText = m_option.demo_text ? m_option.demo_text : u"";
  m_option.idx = static_cast<int>(m_dwPresetIdx);
  LoadPreset();

  m_wndTabOptions.InsertItem(0, u"Option");
  m_wndTabOptions.InsertItem(1, u"Preview");
  // The rectangle starts at 0,0 because the grid is a child of the tab control. AdjustRect() takes
  // off the row of tabs, so the tabs have to be inserted before it is called.
  CRect page(0, 0, area.Width(), area.Height());
  m_wndTabOptions.AdjustRect(FALSE, &page);
  CreateDataGrid(page, &m_wndTabOptions);
  ShowTab(0);

  // Resize rules: these buttons keep their distance from the bottom centre
  // (or the bottom left corner).
  const struct {
    UINT id;
    bool centre;
  } rules[] = {{IDC_PRINT_OPTION_PRINT, true},  {IDC_PRINT_OPTION_PREVIEW, true}, {IDC_PRINT_OPTION_REFRESH, true},
               {IDCANCEL, true},                {IDC_PRINT_OPTION_NEW, false},    {IDC_PRINT_OPTION_SAVE, false}};
  // Counts only the buttons that were found, so the anchors are filled without gaps.
  // LayoutControls() skips entries whose id is 0.
  int n = 0;
  for (const auto& r : rules) {
    CWnd* button = GetDlgItem(static_cast<int>(r.id));
    if (!button) continue;
    CRect rc;
    button->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Holds the distance from the middle or the left edge, and from the bottom, where dy is
    // negative. In a client of 800 by 600 a centred button at 430, 560 gives dx 30 and dy -40; at
    // 1000 by 700 LayoutControls() puts it at 530, 660.
    m_anchors[n++] = Anchor{r.id, r.centre, rc.left - (r.centre ? client.Width() / 2 : 0), rc.top - client.bottom};
  }
  // Size messages arrive while the window is still being created. Until this is set OnSize()
  // ignores them, as there are no anchors to work from.
  m_bLaidOut = true;
  return TRUE;
}

void CPrintOptionDlg::ShowTab(int index) {
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->ShowWindow(index == 0 ? SW_SHOW : SW_HIDE);
  // The preview stays a shown window, only stacked under the options tab
  // while that one is chosen: the engine holds back the scripts of a hidden
  // page, and the view reads every loaded page through a script.
  if (m_wndTabPreview.GetSafeHwnd())
    ::SetWindowPos(m_wndTabPreview.GetSafeHwnd(), index == 1 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // After a click the tab control has already changed its selection, so this matters only for
  // calls from code. Setting the selection this way sends no TCN_SELCHANGE, so ShowTab() is not
  // entered again.
  if (m_wndTabOptions.GetSafeHwnd() && m_wndTabOptions.GetCurSel() != index) m_wndTabOptions.SetCurSel(index);
}

void CPrintOptionDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // Minimizing reports a size of 0 by 0. Laying out for that would move the controls out of place,
  // so the last layout is kept.
  if (m_bLaidOut && cx > 0 && cy > 0) LayoutControls(cx, cy);
}

void CPrintOptionDlg::LayoutControls(int cx, int cy) {
  for (const Anchor& a : m_anchors) {
    CWnd* button = a.id ? GetDlgItem(static_cast<int>(a.id)) : nullptr;
    if (!button) continue;
    CRect rc;
    // Screen coordinates are enough here, as only the width and height are used.
    button->GetWindowRect(&rc);
    button->MoveWindow(a.dx + (a.centre ? cx / 2 : 0), cy + a.dy, rc.Width(), rc.Height());
  }
  // The options tab keeps its height and stretches in width; the preview tab
  // stretches both ways.
  if (m_wndTabOptions.GetSafeHwnd()) {
    CRect rc;
    m_wndTabOptions.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The right margin of 5 matches OnInitDialog(): with cx 1000 and left 5 the tab becomes 990
    // wide. The grid then gets the new page area inside it.
    m_wndTabOptions.MoveWindow(rc.left, rc.top, cx - 5 - rc.left, rc.Height());
    CRect page(0, 0, cx - 5 - rc.left, rc.Height());
    m_wndTabOptions.AdjustRect(FALSE, &page);
    if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->MoveWindow(&page);
  }
  if (m_wndTabPreview.GetSafeHwnd()) {
    CRect rc;
    m_wndTabPreview.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The top stays where OnInitDialog() put it, and 40 pixels remain for the buttons: with cy 700
    // and top 200 the height is 460. With cy 230 it would be -10, and the test below then keeps
    // the last size.
    const int width = cx - 5 - rc.left, height = cy - 40 - rc.top;
    if (width > 0 && height > 0) {
      m_wndTabPreview.MoveWindow(rc.left, rc.top, width, height);
      if (m_pView && m_pView->GetSafeHwnd()) m_pView->MoveWindow(0, 0, width, height);
    }
  }
}

// Takes down the windows but keeps the view and grid objects, which the destructor releases. The
// item pointers are cleared so that later calls find no rows, and clearing m_bInModalLoop lets a
// running Show() return.
void CPrintOptionDlg::OnDestroy() {
  KillTimer(kPresetTimer);
  // The user's page setup comes back even when the job never ran.
  RestorePageSetup();
  if (m_pView && m_pView->GetSafeHwnd()) m_pView->DestroyWindow();
  if (m_pGrid && m_pGrid->GetSafeHwnd()) m_pGrid->DestroyWindow();
  m_pItemPreset = nullptr;
  m_pItemTitle = nullptr;
  m_pItemDemoText = nullptr;
  m_pItemDemoOn = nullptr;
  m_itemMap.clear();
  m_bInModalLoop = false;
  m_bLaidOut = false;
  CDialog::OnDestroy();
}

// Swallows IDOK, so the base class does not close the dialog on it.
void CPrintOptionDlg::OnOK() {}

void CPrintOptionDlg::OnCancel() {
  if (m_bNotInOwnModalLoop)
    CDialog::OnCancel();
  else
    Hide(IDCANCEL);
}

BOOL CPrintOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case IDC_PRINT_OPTION_PRINT: OnPrint(); return TRUE;
      case IDC_PRINT_OPTION_PREVIEW: OnPrintPreview(); return TRUE;
      case IDC_PRINT_OPTION_REFRESH: OnRefresh(); return TRUE;
      case IDC_PRINT_OPTION_NEW: OnItemNew(); return TRUE;
      case IDC_PRINT_OPTION_SAVE: OnItemSave(); return TRUE;
      default: break;
    }
  }
  // Cancel is not in the list above: it takes the base class route to OnCancel().
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPrintOptionDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_PRINT_OPTION_TAB && hdr->code == TCN_SELCHANGE) {
    // TCN_SELCHANGE is sent after the selection has changed, so this reads the new tab.
    ShowTab(m_wndTabOptions.GetCurSel());
    if (result) *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

// ---------------------------------------------------------------- actions

void CPrintOptionDlg::CallDocGenerator() {
  if (!m_pfnDocGen) return;
  // The pairs go out with their second number first: start row 2, column 1 and a grid of 3 columns
  // by 8 rows are passed as 1, 2 and 8, 3.
  print_option_s& o = m_option;
  const SIZE after{o.reserved[0], o.reserved[1]};
  // The start position is (row, column).
  m_pfnDocGen(m_pDocGenContext1, m_pDocGenContext2, m_szDocPath, m_nGenArg1, m_nGenArg2, o.start_pos[1],
              o.start_pos[0], o.print_copies, o.max_text_length, o.grid_size[1], o.grid_size[0], o.grid_cols,
              o.grid_row_height, o.font_sizes, after, o.inner_table_rows, o.inner_table_cols,
              AsFRect(o.page_margin), o.print_scale, o.print_with_demo_text, o.demo_text);
}

void CPrintOptionDlg::NavigateToDocument() {
  if (!m_pView || !m_pView->GetSafeHwnd()) return;
  // The blank page stands in when the path is empty or the file does not exist yet, as when the
  // dialog opens before anything was generated.
  m_pView->Navigate2(FileExists(m_szDocPath) ? m_szDocPath : u"about:blank");
}

void CPrintOptionDlg::OnPrint() {
  if (!m_pView || !m_pView->GetSafeHwnd() || !m_szDocPath[0]) return;
  // The file is generated only if a value changed since the last time, so printing right after a
  // preview uses the file that was previewed.
  if (m_pfnDocGen && !m_bDocGenerated) {
    CallDocGenerator();
    m_bDocGenerated = 1;
  }
  // The user's page setup before the job (the job's values are written now
  // and once more by the print call). One still pending from an earlier
  // print is the user's already: the key holds that job's values.
  double mm[4];
  std::memcpy(mm, m_option.page_margin, sizeof mm);
  std::unique_ptr<PendingPageSetup> saved;
  if (!m_pPendingSetup) {
    saved = std::make_unique<PendingPageSetup>();
    saved->setup = kv_html::StartPageSetupJob(mm);
  }
  // The values the call hands back are whole millimetres, header and footer:
  // the snapshot above keeps all eight as they were.
  RECT oldMargins{};
  TCHAR oldHeader[kv_html::kPageSetupChars] = {}, oldFooter[kv_html::kPageSetupChars] = {};
  const int started = GfxHTMLFilePrintWithCtrl(m_pView.get(), m_szDocPath, 0, this, AsFRect(m_option.page_margin),
                                               &oldMargins, oldHeader, oldFooter);
  // The snapshot stays local during the call: a RestorePageSetup() made by the view in the
  // meantime does not find it, and the test below decides instead. If the job is still running,
  // the snapshot stays pending until PreviewView or OnDestroy() restores it.
  if (saved) m_pPendingSetup = std::move(saved);
  // A job that did not start, or already ran within the call, puts the values back now.
  if (!started || (!m_pView->GetBrowser()->IsPrinting() && !m_pView->GetBusy())) RestorePageSetup();
}

void CPrintOptionDlg::RestorePageSetup() {
  if (!m_pPendingSetup) return;
  // The member is emptied before the values are written, so a second call returns at the test
  // above and each snapshot is written back once.
  const std::unique_ptr<PendingPageSetup> saved = std::move(m_pPendingSetup);
  kv_html::RestorePageSetup(saved->setup);
}

// Generates every time, even if the file is up to date, and then loads it into the view. Setting
// m_bDocGenerated lets a following OnPrint() skip that step.
void CPrintOptionDlg::OnPrintPreview() {
  if (!m_pfnDocGen || !m_szDocPath[0]) return;
  CallDocGenerator();
  m_bDocGenerated = 1;
  NavigateToDocument();
}

void CPrintOptionDlg::OnRefresh() {
  GfxLoadPrintOption2(CompanyDb(), m_option.com_idx, m_option.idx, m_option.preset_idx, &m_option);
}

// Turns the current record into an unsaved preset. Margins, sizes and the other numbers stay as
// the starting values; only the identity and the three texts below are reset. Nothing reaches the
// database before OnItemSave().
void CPrintOptionDlg::OnItemNew() {
  print_option_s& o = m_option;
  o.changed = 1;
  o.idx = 0;
  // Without its number too: Save would otherwise find the preset this one
  // started from by that number and overwrite it.
  o.preset_idx = 0;
  for (TCHAR** text : {&o.title, &o.description, &o.demo_text}) {
    // The record owns these texts. They are set to null after the release, so that a later free()
    // of the same slot does nothing.
    free(*text);
    *text = nullptr;
  }
  m_strTitle = u"New Setting";
  o.title = Dup(m_strTitle);
  m_strDemoText.Empty();
  if (m_pItemTitle) {
    m_pItemTitle->SetValue(m_strTitle);
    m_pItemTitle->SetDefaultValue(m_strTitle.GetString());
  }
  if (m_pItemDemoText) {
    m_pItemDemoText->SetValue(m_strDemoText);
    m_pItemDemoText->SetDefaultValue(m_strDemoText.GetString());
  }
}

void CPrintOptionDlg::OnItemSave() {
  print_option_s& o = m_option;
  if (!o.changed) {
    ::MessageBox(m_hWnd, Keyword(u"no.changed", u"No items changed", u"변경된 것이 없습니다").GetString(),
                 MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  // Trimmed before the test, so a title of blanks counts as empty, and the saved title has no
  // blanks around it.
  m_strTitle.Trim();
  if (m_strTitle.IsEmpty()) {
    ::MessageBox(m_hWnd, Keyword(u"no.title", u"Title is empty", u"타이틀을 적지 않았습니다.").GetString(),
                 MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  if (::MessageBox(m_hWnd, Keyword(u"save.confirm", u"Do you want to save?", u"데이터를 저장할까요?").GetString(),
                   MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const struct {
    TCHAR** slot;
    const CString* text;
  } texts[] = {{&o.device_name, &m_strDeviceName},
               {&o.title, &m_strTitle},
               {&o.header_text, &m_strHeader},
               {&o.footer_text, &m_strFooter},
               {&o.demo_text, &m_strDemoText}};
  // The grid rows edit the dialog's strings, not the record, so the record gets fresh copies here,
  // after the user confirmed. The old text is freed first because the slot owns it; an empty
  // string is stored as an empty text, not as null.
  for (const auto& t : texts) {
    free(*t.slot);
    *t.slot = Dup(*t.text);
  }
  GfxSavePrintOption2(CompanyDb(), CompanyIndex(), &o, nullptr);
}
