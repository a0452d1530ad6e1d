// The lottery settings dialog: template 2999, the print options to and from
// its edits, the layout list, the kind's slip picture, the layout save and
// the millimetre test page.
#include "config_dlg.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string>

#include "file_checks.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_number.h"
#include "tool_records.h"

namespace murvane {

// Kind values are not positions: 2 and 3 are absent, so index 2 holds kind 5. The kind travels as
// combo item data and picks the picture file, while the title is the name passed to LoadSlipLayout
// and SaveSlipLayout. Rewording a title therefore changes the name a layout is looked up under.
const ConfigKindEntry kConfigKinds[6] = {
    {1, u"1.KR-로또(6/45)"},      {4, u"4.VN-Xổ số Mega 6/45 Vietnam"}, {5, u"5.US-PowerBall"},
    {6, u"6.워싱턴-PowerBall"}, {7, u"7.US-메가 밀리언"},             {8, u"8.워싱턴-메가 밀리언"},
};
// GfxInitReportCtrl2 receives this with u';' as the separator, so a column title cannot contain
// that character. The order matters too: an edited column's item index goes to GetNumberValue and
// ApplyLayoutEdit.
const char16_t kLayoutListColumns[] =
    u":?;No:#20;형태:?58;구분:#80;원형:25;X:45;Y:45;폭(Width):60;높이(Height):60;보정(Offset)-X;보정(Offset)-Y;비고:200";

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Without UDS_SETBUDDYINT a spin does not write its own integer position into the edit, which
// would wipe out decimals. Only the games spin adds that style, because its value is a whole
// number.
constexpr DWORD kSpin = WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// Auto radio buttons clear each other within one group. WS_GROUP on the portrait button opens the
// group and WS_GROUP on the label after the landscape button closes it; DDX_Radio counts positions
// inside it, so portrait must stay first (0) and landscape second (1).
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

// Template 2999: the options in two columns at the top, the buttons at the
// right, the kind combo below them; the layout list and the slip picture are
// placed under the combo at OnInitDialog.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"게임(A)의 숫자 1의 위치", -1, 5, 7, 105, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_NUM1_X, 112, 5, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_NUM1_X, 156, 5, 9, 12, kSpin, 0},
    {WC_EDIT, u"", IDC_CFG_NUM1_Y, 170, 5, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_NUM1_Y, 214, 5, 9, 12, kSpin, 0},
    {WC_STATIC, u"게임 간격(A,B간격)", -1, 5, 22, 105, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_GAME_GAP_X, 112, 20, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_GAME_GAP_X, 156, 20, 9, 12, kSpin, 0},
    {WC_EDIT, u"", IDC_CFG_GAME_GAP_Y, 170, 20, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_GAME_GAP_Y, 214, 20, 9, 12, kSpin, 0},
    {WC_STATIC, u"셀 간격(숫자 1,2 간격)", -1, 5, 37, 105, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_CELL_GAP_X, 112, 35, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_CELL_GAP_X, 156, 35, 9, 12, kSpin, 0},
    {WC_EDIT, u"", IDC_CFG_CELL_GAP_Y, 170, 35, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_CELL_GAP_Y, 214, 35, 9, 12, kSpin, 0},
    {WC_STATIC, u"마킹 박스크기(숫자 1의 크기)", -1, 5, 52, 105, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_BOX_WIDTH, 112, 50, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_BOX_WIDTH, 156, 50, 9, 12, kSpin, 0},
    {WC_EDIT, u"", IDC_CFG_BOX_HEIGHT, 170, 50, 44, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_SPIN_BOX_HEIGHT, 214, 50, 9, 12, kSpin, 0},
    {WC_STATIC, u"용지쏠림", -1, 5, 67, 50, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_PAPER_SHIFT, 58, 65, 44, 12, kEdit, 0},
    {WC_BUTTON, u"세로", IDC_CFG_PORTRAIT, 112, 65, 40, 12, kRadio | WS_GROUP, 0},
    {WC_BUTTON, u"가로", IDC_CFG_LANDSCAPE, 156, 65, 40, 12, kRadio, 0},
    {WC_STATIC, u"게임 수", -1, 5, 82, 50, 9, kLabel | WS_GROUP, 0},
    {WC_EDIT, u"", IDC_CFG_GAMES, 58, 80, 30, 12, kEdit | ES_NUMBER, 0},
    {UPDOWN_CLASS, u"", IDC_CFG_GAMES_SPIN, 88, 80, 9, 12, kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 0},
    {WC_STATIC, u"배율", -1, 112, 82, 30, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_SCALE, 144, 80, 44, 12, kEdit, 0},
    {WC_STATIC, u"인쇄 글꼴", -1, 5, 97, 50, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_FONT_FACE, 58, 95, 80, 12, kEdit | ES_READONLY, 0},
    {WC_EDIT, u"", IDC_CFG_FONT_HEIGHT, 142, 95, 30, 12, kEdit, 0},
    {WC_BUTTON, u"선택", IDC_CFG_FONT_CHOOSE, 176, 95, 40, 12, kButton, 0},
    {WC_STATIC, u"※단위는 1/100 mm. 즉, 100 = 1mm", -1, 5, 112, 220, 9, kLabel, 0},
    {WC_EDIT, u"", IDC_CFG_LOGIN_ID, 240, 5, 70, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_CFG_LOGIN_PW, 240, 20, 70, 12, kEdit, 0},
    {WC_BUTTON, u"Login", IDC_CFG_LOGIN, 314, 5, 44, 27, kButton, 0},
    {WC_BUTTON, u"저장(&O)", IDC_CFG_SAVE, 240, 40, 56, 14, kButton, 0},
    {WC_BUTTON, u"새로고침", IDC_CFG_REFRESH, 302, 40, 56, 14, kButton, 0},
    {WC_BUTTON, u"초기값(&D)", IDC_CFG_DEFAULTS, 240, 58, 56, 14, kButton, 0},
    {WC_BUTTON, u"시험인쇄", IDC_CFG_TEST_PRINT, 302, 58, 56, 14, kButton, 0},
    {WC_BUTTON, u"+", IDC_CFG_PLUS, 240, 76, 20, 14, kButton, 0},
    {WC_COMBOBOX, u"", IDC_CFG_KIND, 5, 126, 220, 120, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  380,
                                  330,
                                  u"환경 설정",
                                  nullptr,
                                  0,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
// Registration happens during static initialisation, before a dialog can be created from the
// template. The resource refers to kTemplate by address, so both it and kItems need static
// lifetime.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_LOTTO_CONFIG), &kTemplate,
                                                       sizeof kTemplate);

// The eight position and spacing spins (range 0 to 10000) and their edits.
const int kConfigSpinBuddies[8][2] = {
    {IDC_CFG_SPIN_NUM1_X, IDC_CFG_NUM1_X},         {IDC_CFG_SPIN_NUM1_Y, IDC_CFG_NUM1_Y},
    {IDC_CFG_SPIN_GAME_GAP_X, IDC_CFG_GAME_GAP_X}, {IDC_CFG_SPIN_GAME_GAP_Y, IDC_CFG_GAME_GAP_Y},
    {IDC_CFG_SPIN_CELL_GAP_X, IDC_CFG_CELL_GAP_X}, {IDC_CFG_SPIN_CELL_GAP_Y, IDC_CFG_CELL_GAP_Y},
    {IDC_CFG_SPIN_BOX_WIDTH, IDC_CFG_BOX_WIDTH},   {IDC_CFG_SPIN_BOX_HEIGHT, IDC_CFG_BOX_HEIGHT},
};

std::u16string Num(int value) {
  // The digits and the minus sign are ASCII, so widening char by char gives valid UTF-16.
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string Format(const char16_t* pattern, const std::u16string& arg) {
  std::u16string out(pattern);
  // Replaces the first "%s" only, and the inserted text is not scanned again, so a percent sign in
  // a title stays as it is. A pattern without "%s" comes back unchanged.
  size_t at = out.find(u"%s");
  if (at != std::u16string::npos) out.replace(at, 2, arg);
  return out;
}

// The cast is unchecked but keeps a null pointer null, so callers test the result before using it.
CComboBox* KindCombo(const CWnd* dlg) { return static_cast<CComboBox*>(dlg->GetDlgItem(IDC_CFG_KIND)); }

}  // namespace

CConfigDlg::CConfigDlg() {
  m_nIDTemplate = IDD_LOTTO_CONFIG;
  const char16_t face[] = u"굴림체";
  // The array's size counts the terminator, so the loop copies it along with the three characters.
  // The LF_FACESIZE test keeps a longer name from overrunning the field.
  for (size_t i = 0; i < sizeof face / sizeof face[0] && i < LF_FACESIZE; ++i) m_lfPrintFont.lfFaceName[i] = face[i];
  m_lfPrintFont.lfHeight = -11;
  m_szGameTitle = kConfigKinds[0].title;
}

CConfigDlg::~CConfigDlg() {
  // The dialog owns this bitmap: LoadKindPicture replaces it and this releases the last one.
  if (m_hKindPicture) ::DeleteObject(m_hKindPicture);
}

BOOL CConfigDlg::Create(CWnd* parent) { return CDialog::Create(IDD_LOTTO_CONFIG, parent); }

BOOL CConfigDlg::OnInitDialog() {
  // 1. the spins
  for (const auto& pair : kConfigSpinBuddies) {
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(pair[0]));
    if (!spin) continue;
    spin->SetRange32(0, 10000);
    // The buddy is set by hand because these spins lack UDS_AUTOBUDDY. The step itself is done in
    // OnNotify, which finds the edit through the same table.
    spin->SetBuddy(GetDlgItem(pair[1]));
  }
  if (auto* games = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_CFG_GAMES_SPIN))) {
    games->SetRange32(1, 5);
    games->SetBuddy(GetDlgItem(IDC_CFG_GAMES));
  }

  // 2. the kinds, the first selected
  if (CComboBox* combo = KindCombo(this)) {
    // The kind is attached at the index AddString returns, so the pairing holds wherever the combo
    // places the entry.
    for (const ConfigKindEntry& e : kConfigKinds) combo->SetItemData(combo->AddString(e.title), e.kind);
    combo->SetCurSel(0);
  }
  m_nGameType = kConfigKinds[0].kind;
  m_szGameTitle = kConfigKinds[0].title;

  // 3. the layout list under the combo, the picture below it
  RECT client{};
  GetClientRect(&client);
  RECT combo{};
  // GetWindowRect gives screen coordinates, while the list is placed in client ones. If the combo
  // is missing the rectangle stays zero and the list starts at the top of the client area.
  if (CWnd* c = GetDlgItem(IDC_CFG_KIND)) {
    c->GetWindowRect(&combo);
    ScreenToClient(&combo);
  }
  // The list starts one pixel under the combo and is 200 pixels high. With a combo bottom of 230
  // it spans 231 to 431, and the picture begins at 436.
  RECT list{client.left, combo.bottom + 1, client.right, combo.bottom + 201};
  const bool listMade = GfxInitReportCtrl2(&m_wndLayoutList, list, this, IDC_CFG_LAYOUT_LIST, WS_BORDER, 1, 1, 1, 0, 0,
                                           0, -1, -1, 0, kLayoutListColumns, 60, u';', 1, 0, 0) == 1;
  // In a short client area this rectangle can come out with no height or a negative one; OnPaint
  // checks for that before it draws.
  m_rcPicture = RECT{client.left, list.bottom + 5, client.right, client.bottom};
  if (listMade && m_wndLayoutList.GetSafeHwnd()) {
    FillLayoutList();
    LoadKindPicture();
  }

  // 4. the stored print options
  LPBYTE data = nullptr;
  UINT bytes = 0;
  // When there is no stored entry, data stays null, the options keep their current values and the
  // free below does nothing.
  if (platform::AppProfile().GetProfileBinary(kPrintOptionsSection, kPrintOptionsEntry, &data, &bytes) && data)
    ApplyPrintOptionsBytes(m_options, data, bytes);
  std::free(data);

  // 5. the orientation and the controls
  m_nOrientation = m_options.nOrientation == 1 ? 1 : 0;
  UpdateOrientationControls();
  // Must come after the stored options and the orientation are in the fields, since it copies the
  // fields into the controls.
  UpdateData(FALSE);
  return TRUE;
}

void CConfigDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Each line works in both directions: UpdateData(FALSE) fills the controls from the fields,
  // UpdateData(TRUE) reads them back. A new option needs only one line here.
  DDX_Text(dx, IDC_CFG_NUM1_X, m_options.dNum1X);
  DDX_Text(dx, IDC_CFG_PAPER_SHIFT, m_options.dPaperShift);
  DDX_Text(dx, IDC_CFG_NUM1_Y, m_options.dNum1Y);
  DDX_Text(dx, IDC_CFG_GAME_GAP_X, m_options.dGameGapX);
  DDX_Text(dx, IDC_CFG_GAME_GAP_Y, m_options.dGameGapY);
  DDX_Text(dx, IDC_CFG_CELL_GAP_X, m_options.dCellGapX);
  DDX_Text(dx, IDC_CFG_CELL_GAP_Y, m_options.dCellGapY);
  DDX_Text(dx, IDC_CFG_BOX_WIDTH, m_options.dBoxWidth);
  DDX_Text(dx, IDC_CFG_BOX_HEIGHT, m_options.dBoxHeight);
  int radio = m_nOrientation;
  DDX_Radio(dx, IDC_CFG_PORTRAIT, radio);
  // DDX_Radio reports -1 when no button of the group is checked. The local copy and this test keep
  // that out of m_nOrientation and out of the unsigned option byte, where it would become 255.
  if (dx->m_bSaveAndValidate && (radio == 0 || radio == 1)) {
    m_nOrientation = radio;
    m_options.nOrientation = static_cast<uint8_t>(radio);
  }
  DDX_Text(dx, IDC_CFG_GAMES, m_nGamesPerSlip);
  DDV_MinMaxInt(dx, m_nGamesPerSlip, 1, 5);
  DDX_Text(dx, IDC_CFG_SCALE, m_dScale);
  // The face name lives in a fixed array inside LOGFONT, so it is exchanged through a string and
  // copied back only when saving.
  std::u16string face(m_lfPrintFont.lfFaceName);
  DDX_Text(dx, IDC_CFG_FONT_FACE, face);
  int height = static_cast<int>(m_lfPrintFont.lfHeight);
  DDX_Text(dx, IDC_CFG_FONT_HEIGHT, height);
  if (dx->m_bSaveAndValidate) {
    size_t n = 0;
    // Stops one short of LF_FACESIZE, which leaves room for the terminator written next; a longer
    // name is cut to 31 characters.
    for (; n < face.size() && n + 1 < LF_FACESIZE; ++n) m_lfPrintFont.lfFaceName[n] = face[n];
    m_lfPrintFont.lfFaceName[n] = 0;
    m_lfPrintFont.lfHeight = height;
  }
  DDX_Text(dx, IDC_CFG_LOGIN_ID, m_szLoginId);
  DDX_Text(dx, IDC_CFG_LOGIN_PW, m_szLoginPw);
}

BOOL CConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == IDC_CFG_KIND) {
    if (code == CBN_SELCHANGE) {
      OnKindChanged();
      return TRUE;
    }
    // Other combo notifications, such as opening the drop-down, go to the base class and do not
    // reload the layout.
    return CDialog::OnCommand(wParam, lParam);
  }
  // Edit controls also send WM_COMMAND, with codes such as EN_CHANGE. They are passed on here, so
  // the switch below sees clicks only.
  if (code != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_CFG_REFRESH: OnRefreshList(); return TRUE;
    case IDC_CFG_SAVE: OnSaveLayout(); return TRUE;
    case IDC_CFG_DEFAULTS: OnResetOptions(); return TRUE;
    case IDC_CFG_PORTRAIT: OnOrientation(0); return TRUE;
    case IDC_CFG_LANDSCAPE: OnOrientation(1); return TRUE;
    case IDC_CFG_FONT_CHOOSE: OnChooseFont(); return TRUE;
    case IDC_CFG_TEST_PRINT: OnTestPrint(); return TRUE;
    case IDC_CFG_LOGIN: OnLogin(); return TRUE;
    case IDC_CFG_PLUS: return TRUE;  // "+" does nothing
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CConfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->code == UDN_DELTAPOS) {
    for (const auto& pair : kConfigSpinBuddies) {
      // The games spin is not in the table, so its notification falls through to the base class
      // and the control steps its own value.
      if (pair[0] != static_cast<int>(wParam)) continue;
      StepEdit(pair[1], reinterpret_cast<NMUPDOWN*>(lParam)->iDelta);
      if (result) *result = 1;  // the edit holds the value, not the spin's position
      return TRUE;
    }
  }
  if (hdr && static_cast<int>(wParam) == IDC_CFG_LAYOUT_LIST && hdr->code == XTP_NM_REPORT_VALUECHANGED) {
    auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    // The notification may carry no row, and a row's record may be of another type; in both cases
    // record is null and the edit is ignored.
    auto* record = item->pRow ? dynamic_cast<CXYRectRecord*>(item->pRow->GetRecord()) : nullptr;
    if (record && item->pColumn) {
      // The item index names the record's field, not the column's place on screen, so it stays
      // right if columns are moved.
      const int column = item->pColumn->GetItemIndex();
      OnLayoutCellEdited(record->GetNum(), column, record->GetNumberValue(column));
    }
    if (result) *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

// The dialog has no apply button: what the edits hold becomes the options
// when it is put away (a value that is not a number keeps it open).
// The position and spacing edits hold decimals: a spin step adds whole
// units (0.01 mm) to the edit's number and keeps it within 0 to 10000.
void CConfigDlg::StepEdit(int editId, int delta) {
  // Steps from the text now in the edit, not from m_options, which changes only at the next
  // UpdateData(TRUE). For example, 1250.5 with a delta of 1 becomes 1251.5, and 0.4 with a delta
  // of -1 is held at 0.
  double value = TtoF(GetDlgItemText(editId).c_str(), FALSE) + delta;
  if (value < 0) value = 0;
  if (value > 10000) value = 10000;
  char buf[64];
  // to_chars writes the shortest text that reads back as the same double, so repeated steps add no
  // stray digits. It writes no terminator, hence the string is built from the range up to end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return;
  SetDlgItemText(editId, std::u16string(buf, end).c_str());
}

void CConfigDlg::OnCancel() {
  // The window is hidden, not destroyed, so controls and fields keep their state until it is shown
  // again.
  if (UpdateData(TRUE)) ShowWindow(SW_HIDE);
}

void CConfigDlg::FillLayoutList() {
  // OnKindChanged and the buttons call this even if the list could not be created, so a missing
  // window is tolerated here.
  if (!m_wndLayoutList.GetSafeHwnd()) return;
  m_wndLayoutList.ResetContent(FALSE);
  const LottoSlipLayout& l = m_layout;
  // Row 1 is taken from the print options, not from the layout, so it shows the same two numbers
  // as the box width and height edits. OnLayoutCellEdited relies on it being row 1.
  m_wndLayoutList.AddRecord(new CXYRectRecord(1, 0, u"인쇄 박스크기", 0, 0, 0, m_options.dBoxWidth,
                                              m_options.dBoxHeight, 0, 0, 2, u"width, height만 수정"));
  const tagFRECT& ad = l.rcAdArea;
  // The area is stored as edges but listed as position and size. The height is made absolute
  // because vertical coordinates may run either way: 100 to 350 and -100 to -350 both give 250.
  m_wndLayoutList.AddRecord(new CXYRectRecord(2, 0, u"광고 영역", 0, ad.left, ad.top, ad.right - ad.left,
                                              std::abs(ad.bottom - ad.top), 0, 0, 2, u""));
  // Area i becomes row 3 + i, titled from 'A': the first is row 3 and "A". ApplyLayoutEdit gets
  // this row number back, so the numbering here and there must agree.
  for (int i = 0; i < kMaxSlipAreas; ++i) {
    const LottoGameArea& a = l.areas[i];
    const char16_t title[] = {static_cast<char16_t>(u'A' + i), u'-', u'영', u'역', 0};
    m_wndLayoutList.AddRecord(new CXYRectRecord(static_cast<DWORD>(3 + i), 0, title, 0, a.pos.x, a.pos.y, a.size.cx,
                                                a.size.cy, a.offset.x, a.offset.y, 2, u"오프셋만 보정하길 권장합니다"));
  }
  // The added records appear as rows only once the control is populated.
  m_wndLayoutList.Populate();
}

void CConfigDlg::LoadKindPicture() {
  // The folder is joined without adding a separator, so m_szExeDir must already end in one. Kind 5
  // gives "res\lotto\lotto_5.bmp" below it.
  auto name = [&](int kind) { return m_szExeDir + u"res\\lotto\\lotto_" + Num(kind) + u".bmp"; };
  std::u16string path = name(m_nGameType);
  if (!FILEEXISTS_W(path.c_str())) path = name(0);
  if (m_hKindPicture) ::DeleteObject(m_hKindPicture);
  // If loading fails the handle is null and the path is emptied, so the previous slip's picture
  // does not linger and OnPaint draws nothing.
  m_hKindPicture = platform::ui::LoadBitmapFile(path.c_str());
  m_szPicturePath = m_hKindPicture ? path : std::u16string();
  if (GetSafeHwnd()) Invalidate();
}

BOOL CConfigDlg::SelectKindByValue(int kind) {
  CComboBox* combo = KindCombo(this);
  if (!combo) return FALSE;
  for (int i = 0; i < combo->GetCount(); ++i) {
    if (static_cast<int>(combo->GetItemData(i)) != kind) continue;
    // SetCurSel sends no CBN_SELCHANGE, so OnKindChanged does not run: the combo, kind and title
    // change, while the layout, list and picture stay as they were.
    combo->SetCurSel(i);
    m_nGameType = kind;
    m_szGameTitle = combo->GetLBText(i);
    return TRUE;
  }
  return FALSE;
}

void CConfigDlg::OnLayoutCellEdited(int rowNum, int column, double value) {
  // An edit of row 1 concerns the box size, which two edits of the dialog also show, so they are
  // refreshed. Other rows have no second display.
  if (ApplyLayoutEdit(rowNum, column, value) && rowNum == 1) UpdateData(FALSE);
}

void CConfigDlg::DrawTestPage(CDC* dc, int width, int height) {
  if (!dc) return;
  // Each vertical line gets ticks 100 units (1 mm) long to its right, one per millimetre. A width
  // of 21000 gives 22 lines, at 0 to 21000. Vertical positions are negated because y grows upwards
  // in the metric mapping mode.
  for (int x = 0; x <= width; x += 1000) {
    dc->MoveTo(x, 0);
    dc->LineTo(x, -height);
    for (int y = 100; y < height; y += 100) {
      dc->MoveTo(x, -y);
      dc->LineTo(x + 100, -y);
    }
    // The label is the raw distance in 0.01 mm, so the line at 30 mm reads 3000. Labels sit 10 mm
    // down the page.
    const std::u16string label = Num(x);
    dc->TextOut(x, -1000, label.c_str(), static_cast<int>(label.size()));
  }
  // The last line falls on the last full 1000: a height of 29700 ends at 29000, giving 30 lines.
  for (int y = 0; y <= height; y += 1000) {
    dc->MoveTo(0, -y);
    dc->LineTo(width, -y);
    for (int x = 100; x < width; x += 100) {
      dc->MoveTo(x, -y);
      dc->LineTo(x, -y - 100);
    }
    const std::u16string label = Num(y);
    dc->TextOut(1000, -y, label.c_str(), static_cast<int>(label.size()));
  }
}

// Rebuilds the rows from the fields in memory. It neither rereads the workbook nor picks up text
// typed in the edits but not yet taken over by UpdateData(TRUE).
void CConfigDlg::OnRefreshList() { FillLayoutList(); }

void CConfigDlg::OnKindChanged() {
  CComboBox* combo = KindCombo(this);
  if (!combo) return;
  const int sel = combo->GetCurSel();
  // GetCurSel returns a negative value when nothing is selected; the current kind and layout are
  // then kept.
  if (sel < 0) return;
  m_nGameType = static_cast<int>(combo->GetItemData(sel));
  m_szGameTitle = combo->GetLBText(sel);
  // The title must be updated first because it selects the layout to load, and the load must
  // precede the controls and list, which display its result.
  LoadSlipLayout(m_layout.szPath, m_szGameTitle);
  UpdateData(FALSE);  // the box size read replaces the options' one
  FillLayoutList();
  LoadKindPicture();
}

void CConfigDlg::OnSaveLayout() {
  // Kind and title are read from the combo again, so the question and the save both name the entry
  // on screen.
  if (CComboBox* combo = KindCombo(this)) {
    const int sel = combo->GetCurSel();
    if (sel >= 0) {
      m_nGameType = static_cast<int>(combo->GetItemData(sel));
      m_szGameTitle = combo->GetLBText(sel);
    }
  }
  const std::u16string question = Format(u"%s 설정을 저장할까요?", m_szGameTitle);
  // Asked before the controls are read, so answering No leaves the fields untouched.
  if (::MessageBox(GetSafeHwnd(), question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // A value that fails the exchange, such as 6 games per slip, stops the save before anything is
  // written.
  if (!UpdateData(TRUE)) return;
  if (SaveSlipLayout(m_layout.szPath, m_szGameTitle))
    ::MessageBox(GetSafeHwnd(), u"성공적으로 저장했습니다.", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(GetSafeHwnd(), u"저장하지 못했습니다", u"ERROR", MB_OK | MB_ICONERROR);
}

void CConfigDlg::OnResetOptions() {
  ResetPrintOptions();
  UpdateData(FALSE);
  FillLayoutList();
}

void CConfigDlg::OnOrientation(int landscape) {
  m_nOrientation = landscape ? 1 : 0;
  // The field and the option byte are set together, so a test print follows the radio buttons at
  // once, without an UpdateData(TRUE) in between.
  m_options.nOrientation = static_cast<uint8_t>(m_nOrientation);
  UpdateOrientationControls();
}

void CConfigDlg::UpdateOrientationControls() {
  if (CWnd* shift = GetDlgItem(IDC_CFG_PAPER_SHIFT)) shift->EnableWindow(m_nOrientation == 1);
}

void CConfigDlg::OnChooseFont() {
  CFontDialog dialog(&m_lfPrintFont, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  // Reached only after OK, so cancelling keeps the previous font.
  dialog.GetCurrentFont(&m_lfPrintFont);
  // Only the two font edits are written. UpdateData(FALSE) would also put the old field values
  // over numbers being typed in the other edits.
  SetDlgItemText(IDC_CFG_FONT_FACE, m_lfPrintFont.lfFaceName);
  SetDlgItemText(IDC_CFG_FONT_HEIGHT, Num(static_cast<int>(m_lfPrintFont.lfHeight)).c_str());
}

void CConfigDlg::OnTestPrint() {
  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                      this);
  if (dialog.DoModal() != IDOK) return;
  const bool landscape = m_options.nOrientation == 1;
  if (LPDEVMODE mode = dialog.GetDevMode()) {
    // Has to precede CreatePrinterDC, which builds the device context from this structure. The
    // flag set in dmFields tells the driver that the orientation member is valid.
    mode->dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    mode->dmFields |= DM_ORIENTATION;
  }
  HDC printer = dialog.CreatePrinterDC();  // stays the dialog's
  if (!printer) return;
  CDC dc;
  dc.Attach(printer);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions. Parts are not zero-padded:
  // five past nine and three seconds reads 9:5:3.
  std::u16string name = u"로또 시험 인쇄 : " + Num(local.tm_year + 1900) + u"-" + Num(local.tm_mon + 1) + u"-" +
                        Num(local.tm_mday) + u" " + Num(local.tm_hour) + u":" + Num(local.tm_min) + u":" +
                        Num(local.tm_sec);
  if (dc.StartDoc(name.c_str()) > 0) {
    // One unit becomes 0.01 mm with y pointing up, which is what DrawTestPage expects.
    dc.SetMapMode(MM_HIMETRIC);
    dc.StartPage();
    // A4 in 0.01 mm, 210 by 297 mm, with the sides swapped for landscape to match the orientation
    // given to the printer.
    DrawTestPage(&dc, landscape ? 29700 : 21000, landscape ? 21000 : 29700);
    dc.EndPage();
    dc.EndDoc();
  } else {
    dc.AbortDoc();
  }
  // Releases the handle from the local wrapper, whose destructor would otherwise delete a device
  // context it does not own.
  dc.Detach();
}

void CConfigDlg::OnLogin() { UpdateData(TRUE); }

void CConfigDlg::OnPaint() {
  PAINTSTRUCT ps{};
  // BeginPaint and EndPaint run even without a picture: they validate the update region, and
  // without them WM_PAINT would keep coming.
  HDC target = ::BeginPaint(GetSafeHwnd(), &ps);
  if (target && m_hKindPicture) {
    BITMAP info{};
    ::GetObject(m_hKindPicture, sizeof info, &info);
    CDC dc;
    dc.Attach(target);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    HGDIOBJ old = memory.SelectObject(static_cast<HGDIOBJ>(m_hKindPicture));
    const int w = m_rcPicture.right - m_rcPicture.left;
    const int h = m_rcPicture.bottom - m_rcPicture.top;
    if (w > 0 && h > 0 && info.bmWidth > 0 && info.bmHeight > 0) {
      dc.SetStretchBltMode(HALFTONE);
      // Stretches the whole bitmap over the rectangle, so its proportions follow the dialog's
      // client area and not the file.
      dc.StretchBlt(m_rcPicture.left, m_rcPicture.top, w, h, &memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    // A bitmap cannot be deleted while selected into a device context, and LoadKindPicture deletes
    // this one later, so the old object is put back first.
    memory.SelectObject(old);
    dc.Detach();
  }
  ::EndPaint(GetSafeHwnd(), &ps);
}

bool ScaleToPrinterDpi(HDC dc, SIZE* size) {
  // False means that size is unchanged, whether because an argument or the screen context was
  // missing or because both resolutions already match.
  if (!dc || !size) return false;
  // A memory context made from null is compatible with the screen, so it reports the screen's
  // pixels per inch.
  HDC screen = ::CreateCompatibleDC(nullptr);
  if (!screen) return false;
  const int screenX = ::GetDeviceCaps(screen, LOGPIXELSX);
  const int screenY = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::DeleteDC(screen);
  const int deviceX = ::GetDeviceCaps(dc, LOGPIXELSX);
  const int deviceY = ::GetDeviceCaps(dc, LOGPIXELSY);
  // The test for positive screen values also guards the divisions below.
  if ((deviceX == screenX && deviceY == screenY) || screenX <= 0 || screenY <= 0) return false;
  // Multiplies in 64 bits before dividing, so large sizes do not overflow, and the fraction is
  // dropped. From 96 to 600 per inch, 48 becomes 300 and 10 becomes 62.
  size->cx = static_cast<LONG>(static_cast<long long>(size->cx) * deviceX / screenX);
  size->cy = static_cast<LONG>(static_cast<long long>(size->cy) * deviceY / screenY);
  return true;
}

}  // namespace murvane
