// The adaptive stop-loss window: template 3169 with the heuristic switch and
// the level table 1335 (the options record's thresholds and values over the
// levels -5 .. +5). Cell edits go back into the record, thresholds only while
// the row stays ascending; "초기화" puts the view's default table back.
#include "heuristic_cfg_dlg.h"

#include <iterator>

#include "my_report_items.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "report_setup.h"
#include "stock_option.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr int kStaticId = -1;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;

// ---- template 3169 (dialog units)
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"휴리스틱 매매 설정 옵션", IDC_HEURISTIC_GROUP, 4, 3, 336, 89, WS_VISIBLE | BS_GROUPBOX, 0},
    {WC_BUTTON, u"매도시 휴리스틱 기법 적용(권장)", IDC_HEURISTIC_CHECK, 11, 15, 118, 10,
     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {WC_STATIC, u"※ 값은 왼쪽이 작고, 오른쪽으로 갈수록 크게(오름차순) 입력", kStaticId, 14, 80, 191, 8, kText, 0},
    {WC_STATIC,
     u"Pellard의 휴리스틱 기법은 트레일링스탑(스탑로스) 매매시, 수익을 최대화, 손실을 최소화 하기 위해 고안된 "
     u"기법으로, 가격 변동 추이를 감시하여 적용하는 진보된 매매 기법입니다.",
     kStaticId, 4, 94, 295, 24, kText, 0},
    {WC_STATIC, u"※ 휴리스틱 기법은 아래 그림 참고 부탁\n   (S는 매도 타이밍을 의미)", kStaticId, 217, 77, 131, 19,
     kText, 0},
    {WC_STATIC, u"", IDC_HEURISTIC_PICTURE, 313, 106, 13, 14, WS_VISIBLE | SS_BITMAP, 0},
    {WC_BUTTON, u"닫기", IDCANCEL, 143, 119, 51, 22, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"초기화", IDC_HEURISTIC_RESET, 246, 119, 37, 22, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  352,
                                  145,
                                  u"휴리스틱 학습/적용 옵션 설정(특허 출원)",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_HEURISTIC_DLG), &kTemplate,
                                                       sizeof kTemplate);

// ---- bitmap 3372: the sell timings on a small price curve (13 x 14)
const unsigned char kPicture3372[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72, 68,  82,  0,   0,   0,   13,  0,   0,   0,
    14,  8,   6,   0,   0,   0,   244, 127, 150, 210, 0,   0,   0,   79, 73,  68,  65,  84,  120, 218, 99,  136, 138,
    138, 250, 143, 11,  220, 97,  96,  0,   99,  116, 192, 128, 75,  19, 54,  197, 4,   53,  49,  48,  156, 0,   99,
    162, 53,  33,  43,  198, 166, 145, 1,   159, 159, 136, 118, 30,  86, 147, 209, 196, 40,  183, 9,   151, 199, 49,
    252, 73,  145, 77,  248, 108, 65,  183, 141, 100, 155, 192, 241, 7,  210, 68,  140, 45,  212, 9,   61,  82,  49,
    0,   48,  240, 130, 34,  116, 162, 178, 12,  0,   0,   0,   0,   73, 69,  78,  68,  174, 66,  96,  130,
};
const platform::ResourceRegistration kPictureResource(RT_BITMAP, MAKEINTRESOURCE(IDB_HEURISTIC_PICTURE), kPicture3372,
                                                      sizeof kPicture3372);

// The level table: a hidden untitled column, ten centred level columns
// around the centred base column.
constexpr char16_t kColumns[] =
    u":?5;-5레벨:-45;-4레벨:-45;-3레벨:-45;-2레벨:-45;-1레벨:-45;기본레벨:-55;+1레벨:-45;+2레벨:-45;+3레벨:-45;+4레벨:"
    u"-45;+5레벨:-45;";
// The base level's column; the first level's column.
constexpr int kBaseLevel = 5;
constexpr int kFirstLevelColumn = 1;
// The table inside the group box (pixels).
constexpr int kTableInsetX = 3;
constexpr int kTableInsetTop = 40;
constexpr int kTableInsetBottom = 23;

// A level cell: the framework's number cell, its caption printed with its
// own format ("%.4lf", "%.1lf") so that every decimal shows.
class HeuristicLevelItem : public CMyReportRecordItemNumber {
 public:
  HeuristicLevelItem(double value, int decimals, LPCTSTR format)
      : CMyReportRecordItemNumber(value, decimals, format, u"", 0xE0E0E0, 0) {}
  CString GetCaption(CXTPReportColumn* column) override {
    if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
    return CString(platform::StrFormatT(GetFormatString().GetString(), GetValue()).c_str());
  }
};

// A row of the table: the hidden text cell, then eleven number cells.
void AddLevelItems(CMyReportRecordBase* record, const double* values, int decimals, LPCTSTR format) {
  record->AddItem(new CXTPReportRecordItemText(u""));
  for (int level = 0; level < talvoro::kHeuristicLevelCount; ++level) {
    const double value = values ? values[level] : 0;
    if (level == kBaseLevel)
      record->AddItem(new CXTPReportRecordItemNumber(value));
    else
      record->AddItem(new HeuristicLevelItem(value, decimals, format));
  }
}

}  // namespace

// ---- the rows -------------------------------------------------------------------------------------------------

HeuristicRangeRecord::HeuristicRangeRecord(const double* values) { AddLevelItems(this, values, 4, u"%.4lf"); }
HeuristicRangeRecord::~HeuristicRangeRecord() = default;

HeuristicOptRecord::HeuristicOptRecord(const double* values) { AddLevelItems(this, values, 1, u"%.1lf"); }
HeuristicOptRecord::~HeuristicOptRecord() = default;

// ---- the window -----------------------------------------------------------------------------------------------

HeuristicCfgDlg::HeuristicCfgDlg(CWnd* parent, CStockView* view, login_info_s* loginInfo, app_run_setting_s* runSetting,
                                 stock_option_s* option)
    : m_pView(view), m_pParent(parent), m_pLoginInfo(loginInfo), m_pRunSetting(runSetting), m_pOption(option) {
  m_nIDTemplate = IDD_STOCK_HEURISTIC_DLG;
}

HeuristicCfgDlg::~HeuristicCfgDlg() {
  if (m_hWnd) DestroyWindow();
  if (m_hPicture) ::DeleteObject(m_hPicture);
  m_hPicture = nullptr;
}

BOOL HeuristicCfgDlg::CreateHidden(CWnd* owner) {
  if (m_hWnd) return TRUE;
  // A popup's parent is its owner: the view's window.
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_HEURISTIC_DLG);
  CWnd* over = owner ? owner : m_pParent;
  return CreateIndirect(tmpl ? tmpl : &kTemplate, over) && m_hWnd;
}

BOOL HeuristicCfgDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // 1. The switch.
  m_chkHeuristic.SubclassDlgItem(IDC_HEURISTIC_CHECK, this);
  m_chkHeuristic.SetCheck(m_pOption && m_pOption->heuristic_trading_mode ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* picture = GetDlgItem(IDC_HEURISTIC_PICTURE)) {
    HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(IDB_HEURISTIC_PICTURE), RT_BITMAP);
    if (!m_hPicture) m_hPicture = ::LoadBitmap(module, MAKEINTRESOURCE(IDB_HEURISTIC_PICTURE));
    if (m_hPicture) picture->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hPicture));
  }

  // 2. The table's rectangle: the group box moved in.
  CRect rect(0, 0, 0, 0);
  if (CWnd* group = GetDlgItem(IDC_HEURISTIC_GROUP)) {
    group->GetWindowRect(&rect);
    ScreenToClient(&rect);
  }
  rect.left += kTableInsetX;
  rect.right -= kTableInsetX;
  rect.top += kTableInsetTop;
  rect.bottom -= kTableInsetBottom;
  if (rect.bottom < rect.top) rect.bottom = rect.top;

  // 3. The table: bordered, visible, cells editable, no header or footer
  // rows, no frozen columns, grid lines of style 1; this window is its owner.
  GfxInitReportCtrl2(&m_wndTable, rect, this, IDC_HEURISTIC_TABLE, 0x800000, 1, 1, 0, 1, 0, 0, -1, 0, 0, kColumns, 80,
                     u';', 1, 0, 1);

  // 4. The two rows from the record.
  if (m_wndTable.m_hWnd) {
    m_pRangeRecord = new HeuristicRangeRecord(m_pOption ? m_pOption->heuristic_level_rates : nullptr);
    m_pOptRecord = new HeuristicOptRecord(m_pOption ? m_pOption->heuristic_level_values : nullptr);
    m_wndTable.AddRecord(m_pRangeRecord);
    m_wndTable.AddRecord(m_pOptRecord);
    m_wndTable.Populate();
  }
  return TRUE;
}

void HeuristicCfgDlg::OnHeuristicCheck() {
  if (!m_pOption) return;
  m_pOption->changed = 1;
  m_pOption->heuristic_trading_mode = m_chkHeuristic.m_hWnd && m_chkHeuristic.GetCheck() == BST_CHECKED ? 1 : 0;
}

BOOL HeuristicCfgDlg::OnTableValueChanged(CXTPReportRecord* record, int column) {
  const int level = column - kFirstLevelColumn;
  if (!m_pOption || level < 0 || level >= talvoro::kHeuristicLevelCount) return FALSE;
  int row = -1;
  if (record == m_pRangeRecord)
    row = talvoro::kHeuristicRowRates;
  else if (record == m_pOptRecord)
    row = talvoro::kHeuristicRowValues;
  if (row < 0) return FALSE;
  auto* line = static_cast<CMyReportRecordBase*>(record);
  std::u16string error;
  if (talvoro::SetHeuristicLevel(m_pOption, row, level, line->GetNumberValue(column), &error)) {
    m_strLastError.clear();
    return TRUE;
  }
  // Refused: the cell shows the record's value again.
  const double* values =
      row == talvoro::kHeuristicRowRates ? m_pOption->heuristic_level_rates : m_pOption->heuristic_level_values;
  line->SetNumberValue(column, values[level]);
  if (m_wndTable.m_hWnd) m_wndTable.RedrawControl();
  m_strLastError = error;
  if (!error.empty()) ::MessageBox(m_hWnd, error.c_str(), MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  return FALSE;
}

void HeuristicCfgDlg::OnResetLevels() {
  if (!m_pOption) return;
  talvoro::SetDefaultHeuristicLevels(m_pOption);
  m_pOption->changed = 1;
  m_strLastError.clear();
  RefreshRows();
}

void HeuristicCfgDlg::RefreshRows() {
  if (!m_pOption) return;
  for (int level = 0; level < talvoro::kHeuristicLevelCount; ++level) {
    if (m_pRangeRecord)
      m_pRangeRecord->SetNumberValue(level + kFirstLevelColumn, m_pOption->heuristic_level_rates[level]);
    if (m_pOptRecord) m_pOptRecord->SetNumberValue(level + kFirstLevelColumn, m_pOption->heuristic_level_values[level]);
  }
  if (m_wndTable.m_hWnd) m_wndTable.RedrawControl();
}

BOOL HeuristicCfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_HEURISTIC_CHECK:
        OnHeuristicCheck();
        return TRUE;
      case IDC_HEURISTIC_RESET:
        OnResetLevels();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL HeuristicCfgDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr && hdr->idFrom == IDC_HEURISTIC_TABLE && hdr->code == XTP_NM_REPORT_VALUECHANGED) {
    const auto* nm = reinterpret_cast<const XTP_NM_REPORTRECORDITEM*>(lParam);
    if (nm->pRow && nm->pColumn) OnTableValueChanged(nm->pRow->GetRecord(), nm->pColumn->GetItemIndex());
    if (result) *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void HeuristicCfgDlg::OnCancel() {
  // Close, Escape and the title-bar close only hide the window.
  if (m_hWnd) ShowWindow(SW_HIDE);
}
