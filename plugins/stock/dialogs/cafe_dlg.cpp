// The expert group window: template 1254, its toolbar, tabs, lists and
// docking pane, the layout, showing and hiding, closing and destruction, and
// the routing of its commands and notifications.
#include "cafe_dlg.h"

#include <curl/curl.h>

#include <QByteArray>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>
#include <iterator>
#include <string>

#include "app_run_setting.h"
#include "cafe_window_rules.h"
#include "choice_helpers.h"
#include "filtered_stock_record.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/menu.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "report_setup.h"
#include "shared_records.h"
#include "stock_option.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"
#include "stock_view_settings.h"
#include "toolbar_helpers.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// ---- template 1254 (dialog units)
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
// The template's controls the window does not use (hidden).
constexpr UINT kHiddenControls[] = {1104, 1113, 1309, 1197, 1105, 1298};

// Positions and sizes are dialog units and only a starting point: LayoutControls later moves the
// three range buttons, the search switch and the condition label. The combo's height of 100 covers
// its dropped list, not just the closed box. DoDataExchange binds eight of these ids, so an item
// may not be taken out here without taking out its binding there.
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"검색-ON", IDC_CAFE_SEARCH_ON_CHECK, 240, 30, 60, 12, kCheck, 0},
    {WC_COMBOBOX, u"", IDC_CAFE_SCAN_MODE_COMBO, 340, 30, 70, 100,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0},
    {WC_STATIC, u"스캔모드", IDC_CAFE_SCAN_MODE_LABEL, 305, 32, 34, 10, kText, 0},
    {WC_BUTTON, u"+3%,+8% >>", IDC_CAFE_RANGE_UP_BUTTON, 0, 150, 40, 25, kButton, 0},
    {WC_BUTTON, u"-3%,-8% >>", IDC_CAFE_RANGE_DOWN_BUTTON, 0, 180, 40, 25, kButton, 0},
    {WC_BUTTON, u"-3%,+3% >>", IDC_CAFE_RANGE_BOTH_BUTTON, 0, 210, 40, 25, kButton, 0},
    {WC_BUTTON, u"실시간", IDC_CAFE_REALTIME_CHECK, 580, 30, 40, 12, kCheck, 0},
    {WC_STATIC, u"조건식", IDC_CAFE_CONDITION_LABEL, 420, 32, 150, 10, kText, 0},
    {WC_BUTTON, u"", 1104, 0, 0, 10, 10, BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"", 1113, 0, 0, 10, 10, BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"", 1309, 0, 0, 10, 10, BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"", 1197, 0, 0, 10, 10, BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"", 1105, 0, 0, 10, 10, BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"", 1298, 0, 0, 10, 10, BS_PUSHBUTTON, 0},
};
// The style has no WS_VISIBLE, so creating the dialog shows nothing; ShowDialog makes it visible
// later. The item count is taken from kItems itself and follows when a control is added.
const DialogTemplate kTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
    0,
    0,
    0,
    640,
    380,
    u"추천종목 관리 + 분할매수",
    u"굴림",
    9,
    kItems,
    static_cast<UINT>(std::size(kItems))};
// The registered size is that of the DialogTemplate struct alone. The items are reached through
// it, so kItems has to stay a static array that outlives every creation of the dialog.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_CAFE_DLG), &kTemplate,
                                                       sizeof kTemplate);

// ---- toolbar 3301 (version 1, 32 x 32 images, count, commands; 0 a separator)
const WORD kToolbar[] = {1,
                         32,
                         32,
                         15,
                         ID_CAFE_ORDER_PANEL,
                         0,
                         ID_CAFE_GROUP_COMBO,
                         ID_CAFE_REFRESH,
                         ID_CAFE_GROUP_MENU,
                         ID_CAFE_APPLY_WATCH,
                         0,
                         ID_CAFE_START_TIME,
                         ID_CAFE_END_TIME,
                         0,
                         ID_CAFE_AUTO_BUY_ON,
                         0,
                         ID_CAFE_PAGE_COMBO,
                         0,
                         ID_CAFE_STATUS};
// The fourth word of kToolbar has to equal the number of entries after it, separators included: 15
// now. Adding or removing a command or a 0 means changing that count as well.
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_CAFE_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// ---- images: the toolbar's buttons (987, 1104, 1105, 1298, 3389; 32 x 32),
// the tabs' image list 1328 (16 x 16) and the dialog's icon; magenta is the
// key colour.
const unsigned char kTabImages[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,   112, 0,   0,
    0,   16,  8,   2,   0,   0,   0,   65,  118, 108, 70,  0,   0,   0,   244, 73,  68,  65,  84,  120, 218, 237,
    216, 177, 13,  2,   49,  12,  5,   80,  79,  193, 0,   180, 55,  1,   61,  37,  115, 48,  195, 85,  116, 180,
    244, 116, 44,  192, 14,  12,  192, 28,  172, 113, 68,  138, 116, 138, 112, 236, 179, 67,  28,  185, 112, 244,
    219, 52,  79,  138, 252, 99,  88,  96,  137, 116, 12,  4,   193, 8,   80,  56,  191, 83,  184, 107, 247, 211,
    102, 168, 187, 159, 203, 126, 141, 7,   130, 219, 241, 185, 198, 4,   52,  107, 242, 166, 109, 160, 37,  165,
    138, 245, 117, 152, 82,  76,  41,  85,  172, 187, 199, 53,  69,  4,   90,  106, 50,  166, 13,  160, 148, 166,
    196, 212, 2,   148, 210, 148, 152, 74,  65,  177, 38,  101, 58,  18,  52,  107, 242, 166, 179, 224, 244, 2,
    205, 154, 148, 41,  108, 106, 86,  77,  181, 160, 188, 38,  111, 106, 1,   90,  229, 19,  154, 138, 64,  121,
    77,  108, 58,  12,  180, 212, 100, 76,  255, 1,   85,  13,  168, 82,  179, 106, 26,  160, 54,  160, 62,  159,
    60,  214, 164, 76,  199, 60,  121, 172, 137, 77,  93,  15,  37,  59,  208, 182, 161, 164, 6,   117, 85,  155,
    40,  205, 94,  21,  74,  11,  74,  105, 254, 152, 250, 45,  246, 214, 160, 218, 98,  223, 14,  234, 225, 235,
    201, 107, 246, 237, 249, 218, 170, 196, 155, 198, 114, 36,  182, 77,  190, 243, 5,   69,  206, 13,  65,  105,
    43,  154, 40,  0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130};
const unsigned char kToolbarImages[] = {
    137, 80,  78,  71,  13,  10,  26,  10,  0,   0,   0,   13,  73,  72,  68,  82,  0,   0,   0,   160, 0,   0,
    0,   32,  8,   2,   0,   0,   0,   26,  29,  228, 162, 0,   0,   1,   38,  73,  68,  65,  84,  120, 218, 237,
    218, 177, 13,  194, 48,  16,  70,  225, 108, 131, 16,  45,  13,  35,  208, 83,  35,  70,  97,  34,  122, 58,
    118, 96,  160, 128, 68,  19,  37,  36,  177, 207, 23,  219, 191, 245, 164, 87,  186, 136, 242, 53,  137, 239,
    186, 190, 235, 169, 225, 58,  94,  1,   192, 4,   48,  73,  0,   31,  207, 87,  151, 12,  207, 177, 123, 220,
    70,  97,  51,  236, 117, 58,  140, 210, 0,   158, 186, 74,  75,  191, 47,  221, 183, 77,  93,  99,  165, 75,
    2,   135, 232, 106, 25,  251, 2,   135, 232, 174, 26,  23,  3,   14,  215, 85,  49,  254, 233, 122, 25,  135,
    235, 46,  27,  151, 1,   142, 213, 149, 48,  118, 4,   142, 213, 93,  48,  46,  0,   108, 211, 173, 220, 120,
    168, 155, 104, 108, 211, 157, 51,  206, 13,  156, 162, 187, 106, 188, 191, 63,  93,  42,  8,   156, 162, 251,
    215, 24,  96,  7,   224, 169, 174, 217, 184, 101, 96,  195, 49,  128, 235, 2,   142, 98,  51,  24,  23,  1,
    158, 211, 53,  24,  167, 235, 78,  141, 171, 0,   246, 58,  15,  48,  192, 206, 192, 203, 186, 177, 198, 0,
    3,   12,  112, 70,  224, 16,  221, 40,  227, 102, 129, 69,  63,  178, 0,   110, 249, 55,  41,  92,  55,  179,
    49,  23,  29,  0,   3,   236, 173, 27,  110, 44,  15,  220, 198, 176, 97,  59,  96,  249, 97,  67,  3,   227,
    66,  155, 110, 6,   99,  6,   254, 50,  192, 242, 3,   127, 221, 149, 157, 20,  221, 237, 140, 89,  186, 147,
    4,   150, 95,  186, 147, 91,  155, 77,  215, 117, 28,  35,  178, 248, 78,  0,   3,   76,  0,   83,  213, 125,
    0,   99,  85,  245, 85,  127, 174, 81,  7,   0,   0,   0,   0,   73,  69,  78,  68,  174, 66,  96,  130};
const unsigned char kDialogIcon[] = {
    137, 80,  78,  71,  13,  10,  26, 10,  0,   0,   0,   13,  73, 72, 68,  82,  0,   0,   0,  16,  0,
    0,   0,   16,  8,   2,   0,   0,  0,   144, 145, 104, 54,  0,  0,  0,   69,  73,  68,  65, 84,  120,
    218, 99,  248, 207, 240, 159, 36, 196, 64,  29,  13,  154, 13, 59, 129, 136, 88,  13,  16, 213, 184,
    244, 48,  224, 81,  141, 85,  15, 3,   126, 213, 152, 122, 24, 8,  170, 70,  211, 195, 64, 140, 106,
    100, 61,  228, 106, 32,  217, 73, 228, 120, 154, 156, 96,  37, 39, 226, 200, 73,  26,  84, 78,  173,
    0,   139, 114, 202, 224, 78,  88, 142, 40,  0,   0,   0,   0,  73, 69,  78,  68,  174, 66, 96,  130};
// The toolbar's command table and its image strip share one resource number; the types RT_TOOLBAR
// and RT_BITMAP keep them apart. OnCreate looks up both under IDR_CAFE_TOOLBAR.
const platform::ResourceRegistration kToolbarImagesResource(RT_BITMAP, MAKEINTRESOURCE(IDR_CAFE_TOOLBAR),
                                                            kToolbarImages, sizeof kToolbarImages);
const platform::ResourceRegistration kTabImagesResource(RT_BITMAP, MAKEINTRESOURCE(IDB_CAFE_TAB_IMAGES), kTabImages,
                                                        sizeof kTabImages);
// The icon reuses the dialog's number. That does not clash, because it is registered and looked up
// as RT_GROUP_ICON and the template as RT_DIALOG.
constexpr UINT kDialogIconId = IDD_STOCK_CAFE_DLG;
const platform::ResourceRegistration kDialogIconResource(RT_GROUP_ICON, MAKEINTRESOURCE(kDialogIconId), kDialogIcon,
                                                         sizeof kDialogIcon);
// The order follows the images of the strip from left to right, so moving an entry gives a button
// the picture of another one. Commands shown as a combo or an edit have no image and are left out.
constexpr UINT kToolbarButtons[] = {ID_CAFE_ORDER_PANEL, ID_CAFE_REFRESH, ID_CAFE_GROUP_MENU, ID_CAFE_APPLY_WATCH,
                                    ID_CAFE_AUTO_BUY_ON};

// ---- texts
constexpr char16_t kRangeUpTip[] = u"관심종목을 자동매수로 등록시킵니다.\n상승+하락시 매수로 등록";
constexpr char16_t kRangeDownTip[] = u"관심종목을 자동매수로 등록시킵니다.\n하락시 매수로 등록";
constexpr char16_t kRangeBothTip[] = u"관심종목을 자동매수로 등록시킵니다.\n상승시 매수로 등록";
constexpr char16_t kSearchOnCaption[] = u"종목한정 보드";
constexpr char16_t kConditionText[] = u"스캔모드는 매수를 위한 것입니다";
constexpr char16_t kPaneCaption[] = u"카페목록";
constexpr char16_t kScanModeKey[] = u"Stock-BuyItemSearchMode";
// The docking layout's profile section and its entries.
constexpr char16_t kLayoutName[] = u"NormalLayout_StockCafe";
constexpr char16_t kLayoutStateEntry[] = u"State";
constexpr char16_t kLayoutWidthEntry[] = u"DockWidth";

// The tab controls' first rectangle: the client with top 30.
constexpr int kTabTop = 30;
// The list style of the framework and the lists' default column width.
constexpr DWORD kListStyle = 0x800000;
constexpr int kListDefaultWidth = 80;
// The watch list's empty rows: 30 of kind -99, then 10 of kind 2.
constexpr int kWatchRows = 30, kWatchRows2 = 10;
// The auto-buy type of the search switch 1412.
constexpr BYTE kAutoBuyBoard = 2, kAutoBuyOff = 4;
// The icon size drawn when minimised.
constexpr int kIconSize = 32;
constexpr UINT_PTR kTimer1 = 1;

// LR_SHARED leaves the handle with the system, so m_hIcon is not destroyed anywhere in the dialog.
// A failed load gives null: OnInitDialog then sets no icon and OnPaint leaves the painting to the
// base class.
HICON LoadIconResource(UINT id, int size) {
  HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_GROUP_ICON);
  return static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, size, size, LR_SHARED));
}

// The pane's body follows its size with the layer's tab control inside it.
class PaneBody : public QWidget {
 public:
  // The body keeps the tab's handle without owning the window. Null is accepted, for a pane built
  // when the left tab could not be created.
  explicit PaneBody(HWND tab) : tab_(tab) { setObjectName(QStringLiteral("CafePaneBody")); }
  void SetTab(HWND tab) { tab_ = tab; }

 protected:
  // The tab control is a window with its own handle and no Qt layout manages it, so each resize of
  // the pane is passed on by hand. The event still goes to QWidget, which needs it for its own
  // bookkeeping.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Resize && tab_ && ::IsWindow(tab_)) ::MoveWindow(tab_, 0, 0, width(), height(), TRUE);
    return QWidget::event(e);
  }

 private:
  HWND tab_;
};

}  // namespace

// Gives the address of the back pointer from a stock to its row in one list, so a caller can read,
// set or clear the link through the same call. A null stock or a slot outside the three gives
// null, and callers have to test for that before dereferencing.
void** CafeRowLink(Stock_s* stock, int slot) {
  if (!stock) return nullptr;
  switch (slot) {
    case kCafeSlotRecommendations:
      return &stock->expert_row;
    case kCafeSlotOpen:
      return &stock->expert_row2;
    case kCafeSlotWatch:
      return &stock->watch_row2;
    default:
      return nullptr;
  }
}

// Translates the same three slots into the numbers ClearRecordStockLinks takes; DestroyWindow uses
// it for the watch list. It has to stay in step with CafeRowLink: a slot added to one needs its
// case in the other, and an unknown slot gives -1.
int CafeLinkSlot(int slot) {
  switch (slot) {
    case kCafeSlotRecommendations:
      return 2;  // expert_row
    case kCafeSlotOpen:
      return 3;  // expert_row2
    case kCafeSlotWatch:
      return 1;  // watch_row2
    default:
      return -1;
  }
}

CCafeDlg::CCafeDlg() : CStockHiddenDlg(IDD_STOCK_CAFE_DLG, u"8889") {}

// The constructor only stores its arguments and makes no window; CreateHidden does that. The
// pointers are borrowed: this class does not delete the view, the settings, the login or the
// option, so they have to outlive the dialog. The unnamed third argument is ignored.
CCafeDlg::CCafeDlg(CWnd* parent, CStockView* view, void*, app_run_setting_s* runSetting, login_info_s* login,
                   stock_option_s* option, CWnd* secondWnd, int screenNo)
    : CStockHiddenDlg(IDD_STOCK_CAFE_DLG, u"추천종목 관리 + 분할매수"),
      m_pParentWnd(parent),
      m_pView(view),
      m_pRunSetting(runSetting),
      m_pLoginInfo(login),
      m_pStockOption(option),
      m_pSecondWnd(secondWnd) {
  // Writes four decimal digits from the last to the first, then the terminator. 42 becomes "0042",
  // 12345 keeps its last four digits and becomes "2345", and 0 or a negative number becomes
  // "9999".
  const int n = screenNo < 1 ? 9999 : screenNo;
  for (int i = 3, v = n % 10000; i >= 0; --i, v /= 10) m_szScreenNo[i] = static_cast<TCHAR>(u'0' + v % 10);
  m_szScreenNo[4] = 0;
}

// With a live window DestroyWindow does the whole teardown. The monitor and the composer are dealt
// with again here for a dialog whose window is already gone or was never made, so StopMonitor has
// to accept a second call. The menu is released only here, because OnCreate keeps it when the
// window is created again.
CCafeDlg::~CCafeDlg() {
  if (m_hWnd) DestroyWindow();
  StopMonitor();
  if (m_pComposer) {
    if (m_pComposer->m_hWnd) m_pComposer->DestroyWindow();
    delete m_pComposer;
    m_pComposer = nullptr;
  }
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
}

// These four accessors turn a missing login or view into 0. Callers rely on it: user 0 is refused
// manager rights in OnInitDialog, and login state 0 keeps the server loads from starting.
int CCafeDlg::UserIndex() const { return m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0; }
int CCafeDlg::OwnGroup() const { return m_pView ? m_pView->m_nOwnerCafe : 0; }
int CCafeDlg::JoinedGroup() const { return m_pView ? m_pView->m_nMyCafe : 0; }
int CCafeDlg::ViewLoginState() const { return m_pView ? m_pView->m_requests.m_bLoggedIn : 0; }

// ---- creation ---------------------------------------------------------------------------------------------

BOOL CCafeDlg::CreateHidden(CWnd* parent) {
  // A second call is answered with success and leaves the existing window as it is.
  if (m_hWnd) return TRUE;
  if (!m_pParentWnd) m_pParentWnd = parent;
  // This class has its own m_pParentWnd, which hides the base member of the same name. The base
  // one is therefore set by its qualified name, or CDialog would not know its parent.
  CDialog::m_pParentWnd = m_pParentWnd;
  const DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_CAFE_DLG);
  // A template found under the dialog's number is preferred and kTemplate is the fallback. The
  // handle is tested too, so TRUE means that the window exists when the call returns.
  return CreateIndirect(tmpl ? tmpl : &kTemplate, parent) && m_hWnd;
}

// Runs before OnInitDialog, which already hides some of the toolbar's items, so menu and toolbar
// have to be made here. A result of -1 from the base ends the creation and is passed on before
// anything is allocated.
int CCafeDlg::OnCreate(LPCREATESTRUCT cs) {
  const int result = CStockHiddenDlg::OnCreate(cs);
  if (result == -1) return -1;
  if (!m_hMenu) m_hMenu = ::LoadMenu(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_CAFE_MENU), RT_MENU), IDR_CAFE_MENU);
  if (!m_pToolBar) {
    m_pToolBar = new CXTPToolBar;
    // Each step runs only if the one before it worked. After a failure m_pToolBar still points to
    // an object, perhaps without a window, which is why LayoutControls and DestroyWindow test
    // m_hWnd as well as the pointer.
    if (m_pToolBar->CreateToolBar(WS_CHILD | WS_VISIBLE, this, XTP_IDW_TOOLBAR)) {
      m_pToolBar->SetIconSize(CSize(32, 32));
      if (m_pToolBar->LoadToolBar(IDR_CAFE_TOOLBAR, FALSE)) {
        if (HBITMAP strip = ::LoadBitmap(::AfxFindResourceHandle(MAKEINTRESOURCE(IDR_CAFE_TOOLBAR), RT_BITMAP),
                                         MAKEINTRESOURCE(IDR_CAFE_TOOLBAR))) {
          m_pToolBar->SetIcons(strip, kToolbarButtons, static_cast<int>(std::size(kToolbarButtons)));
          ::DeleteObject(strip);
        }
      }
    }
  }
  m_nPollInterval = 30000;
  return result;
}

// The base OnInitDialog triggers this exchange, so the wrappers have window handles only after
// that call. Code that uses m_wndSearchOn, the buttons or the labels has to come later and tests
// m_hWnd first.
void CCafeDlg::DoDataExchange(CDataExchange* dx) {
  CStockHiddenDlg::DoDataExchange(dx);
  DDX_Control(dx, IDC_CAFE_SEARCH_ON_CHECK, m_wndSearchOn);
  DDX_Control(dx, IDC_CAFE_SCAN_MODE_COMBO, m_cmbScanMode);
  DDX_Control(dx, IDC_CAFE_SCAN_MODE_LABEL, m_lblScanMode);
  DDX_Control(dx, IDC_CAFE_RANGE_UP_BUTTON, m_btnRangeUp);
  DDX_Control(dx, IDC_CAFE_RANGE_DOWN_BUTTON, m_btnRangeDown);
  DDX_Control(dx, IDC_CAFE_RANGE_BOTH_BUTTON, m_btnRangeBoth);
  DDX_Control(dx, IDC_CAFE_REALTIME_CHECK, m_wndRealtime);
  DDX_Control(dx, IDC_CAFE_CONDITION_LABEL, m_lblCondition);
}

// Maps the id to the member that holds that tab control and creates it on first use; later calls
// return the same object. An unknown id gives null. After a failed creation the member stays null,
// so another call tries again, as CreateDockPane does for the left tab.
CXTPTabControl* CCafeDlg::CreateTabControl(UINT id) {
  CXTPTabControl** slot = id == IDC_CAFE_LEFT_TAB       ? &m_pLeftTab
                          : id == IDC_CAFE_COMPOSER_TAB ? &m_pComposerTab
                          : id == IDC_CAFE_MAIN_TAB     ? &m_pMainTab
                                                        : nullptr;
  if (!slot) return nullptr;
  if (*slot) return *slot;
  CRect client;
  GetClientRect(&client);
  client.top = kTabTop;
  // Keeps the rectangle from turning upside down in a very low window: with a client height of 10
  // the top is 30 and the bottom is raised from 10 to 30, which gives an empty rectangle.
  if (client.bottom < client.top) client.bottom = client.top;
  auto* tab = new CXTPTabControl;
  if (!tab->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, client, this, id)) {
    delete tab;
    return nullptr;
  }
  tab->SetIcons(IDB_CAFE_TAB_IMAGES, CSize(16, 16), RGB(255, 0, 255));
  tab->EnableToolTips(TRUE);
  // The pages' lists and the composer answer to this window.
  tab->SetForwardPageMessages(TRUE);
  *slot = tab;
  return tab;
}

BOOL CCafeDlg::OnInitDialog() {
  // 1. Base initialisation, icons, the application-window style.
  CStockHiddenDlg::OnInitDialog();
  m_hIcon = LoadIconResource(kDialogIconId, 16);
  if (m_hIcon) {
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
  }
  // Gives the window its own taskbar button although it is created with a parent.
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  for (UINT id : kHiddenControls)
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);

  // 2. Toolbar items hidden at start.
  if (m_pToolBar)
    for (int id : {ID_CAFE_ORDER_PANEL, ID_CAFE_START_TIME, ID_CAFE_END_TIME})
      GfxXTPToolbarSetVisibleById(m_pToolBar->GetControls(), id, FALSE);

  // 3. The three tab controls.
  for (UINT id : {IDC_CAFE_LEFT_TAB, IDC_CAFE_COMPOSER_TAB, IDC_CAFE_MAIN_TAB}) CreateTabControl(id);

  // 4. The composer inside tab 1329; a failed creation leaves the tab without a window.
  if (!m_pComposer && m_pComposerTab) {
    // The tab control is the composer's parent because the composer becomes its page. A composer
    // object can exist without a window, so later code tests its m_hWnd before using it as one.
    m_pComposer = new CStockRecDlg(m_pComposerTab, m_pView, 0, m_pLoginInfo, m_pRunSetting, m_pStockOption);
    m_pComposer->Create(m_pComposerTab, 1);
  }

  // 5. The five lists.
  const RECT rect{0, kTabTop, 100, kTabTop + 100};
  // Each list is created as a child of the tab control that will show it as a page. If that tab is
  // missing the list gets no window, and the m_hWnd tests below and in the other methods skip it.
  if (m_pMainTab)
    GfxInitReportCtrl2(&m_wndOpenList, rect, m_pMainTab, IDC_CAFE_OPEN_LIST, kListStyle, 1, 1, 0, 1, 0, 1, -1, -1, 2,
                       talvoro::kCafeOpenListColumns, kListDefaultWidth, u';', 1, 0, 1);
  if (m_wndOpenList.m_hWnd) {
    // Which columns exist depends on the column text given to the list, so a lookup that finds
    // nothing is skipped. The choices have to be set on the column's edit options after the list
    // has its columns.
    if (CXTPReportColumn* c = m_wndOpenList.GetColumns()->Find(8))
      SetBuySellConstraints(c->GetEditOptions(), TRUE, TRUE);
  }
  if (m_pLeftTab)
    GfxInitReportCtrl2(&m_wndRecList, rect, m_pLeftTab, IDC_CAFE_REC_LIST, kListStyle, 1, 1, 0, 1, 0, 1, -1, -1, 2,
                       talvoro::kCafeRecListColumns, kListDefaultWidth, u';', 1, 0, 1);
  if (m_wndRecList.m_hWnd) {
    if (CXTPReportColumn* c = m_wndRecList.GetColumns()->Find(8))
      SetBuySellConstraints(c->GetEditOptions(), TRUE, TRUE);
    if (CXTPReportColumn* c = m_wndRecList.GetColumns()->Find(3))
      SetProgressConstraints(c->GetEditOptions(), TRUE, TRUE);
  }
  if (m_pLeftTab)
    GfxInitReportCtrl2(&m_wndMemberList, rect, m_pLeftTab, IDC_CAFE_MEMBER_LIST, kListStyle, 1, 1, 0, 1, 0, 1, -1, -1,
                       2, talvoro::kCafeMemberListColumns, kListDefaultWidth, u';', 1, 0, 1);
  if (m_wndMemberList.m_hWnd) {
    if (CXTPReportColumn* c = m_wndMemberList.GetColumns()->Find(5))
      SetMemberPeriodConstraints(c->GetEditOptions(), TRUE, TRUE);
  }
  if (m_pMainTab)
    GfxInitReportCtrl2(&m_wndScanList, rect, m_pMainTab, IDC_CAFE_SCAN_LIST, kListStyle, 1, 1, 0, 1, 0, 1, -1, -1, 9,
                       talvoro::kCafeScanListColumns, kListDefaultWidth, u';', 1, 0, 1);
  if (m_wndScanList.m_hWnd)
    m_wndScanList.SetGroupRowColor(255, static_cast<DWORD>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
  if (m_pMainTab)
    GfxInitReportCtrl2(&m_wndWatchList, rect, m_pMainTab, IDC_CAFE_WATCH_LIST, kListStyle, 1, 1, 0, 1, 0, 1, -1, -1, 0,
                       talvoro::kCafeWatchListColumns, kListDefaultWidth, u';', 1, 0, 1);
  if (m_wndWatchList.m_hWnd) {
    m_wndWatchList.SetGroupRowColor(255, static_cast<DWORD>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1));
    m_wndWatchList.SetPlusMinusColumn(10, 22, 1, 1);
    // Columns 11 to 14 start hidden. The fourth argument is the visibility, as in
    // ShowWatchBuyColumns.
    m_wndWatchList.SetColumnVisibleWithRange(11, 14, -1, 0, -1);
    SetKindConstraints();
  }

  // 6. The tab pages and the range buttons' tooltips.
  if (m_pMainTab) {
    // The page order is part of the interface: ShowDialog selects a page by the number its caller
    // passes, and OnSearchOnCheck opens the watch list as page 1. Inserting a page before it means
    // changing those numbers too.
    m_pMainTab->InsertItem(0, u"전문가 추천 종목", m_wndOpenList.m_hWnd, 0);
    m_pMainTab->InsertItem(1, u"감시 종목.등록", m_wndWatchList.m_hWnd, 1);
    m_pMainTab->InsertItem(2, u"★종목 스캔", m_wndScanList.m_hWnd, 2);
  }
  if (m_pLeftTab) {
    m_pLeftTab->InsertItem(0, u"카페관심종목", m_wndRecList.m_hWnd, 3);
    m_pLeftTab->InsertItem(1, u"회원관리", m_wndMemberList.m_hWnd, 5);
  }
  if (m_pComposerTab)
    m_pComposerTab->InsertItem(0, u"종목 추천하기", m_pComposer && m_pComposer->m_hWnd ? m_pComposer->m_hWnd : nullptr,
                               6);
  const std::pair<CButtonST*, const char16_t*> tips[] = {
      {&m_btnRangeUp, kRangeUpTip}, {&m_btnRangeDown, kRangeDownTip}, {&m_btnRangeBoth, kRangeBothTip}};
  for (const auto& [button, tip] : tips) {
    if (!button->m_hWnd) continue;
    button->SetTooltipText(tip);
    button->SetFlat(FALSE);
  }

  // 7. The group, its recommendations and members.
  m_nGroup = 0;
  // Group and manager ids start from 0, so without a login, or when curl gives no handle, the
  // dialog simply has no group. m_bBusy stays raised until the loads below are done.
  m_nManager = m_nSubManager = 0;
  m_bBusy = 1;
  // The mode has to be read before the combo is filled in step 8, which selects the entry for
  // m_nScanMode. With no stored value it is 1.
  if (m_pView)
    m_nScanMode = static_cast<int>(
        platform::AppProfile().GetProfileInt(STOCK_PROFILE_SECTION, m_pView->ProfileKey(kScanModeKey).c_str(), 1));
  // Nothing is asked of the server before a user is logged in: the loads
  // carry his identity.
  if (ViewLoginState() >= 1) {
    // One handle serves the three loads and is released after them. The order matters:
    // LoadGroupList yields the group number that the stock and member loads ask for.
    if (CURL* curl = curl_easy_init()) {
      group_info_s* record = nullptr;
      int group = 0, manager = 0, subManager = 0;
      LoadGroupList(curl, 0, &record, &group, &manager, &subManager);
      m_pGroup = record;
      m_nGroup = group;
      m_nManager = manager;
      m_nSubManager = subManager;
      const int user = UserIndex();
      // The test for user 0 comes first because the ids also default to 0. With user 0 and manager
      // 0 the comparison alone would make somebody without an identity the manager; with user 7
      // and sub-manager 7 the result is 1.
      m_bIsManager = user != 0 && (user == manager || user == subManager) ? 1 : 0;
      LoadRecommendedStocks(curl, m_nGroup, 1, 0, nullptr, nullptr);
      LoadMembers(curl, m_nGroup, 1, 0);
      curl_easy_cleanup(curl);
    }
  }
  m_bBusy = 0;

  // 8. The scan-mode combo and the composer's group context.
  if (m_cmbScanMode.m_hWnd)
    GfxComboBoxResetConstraints(&m_cmbScanMode, talvoro::kCafeScanModeItems, nullptr, m_nScanMode, nullptr, nullptr,
                                FALSE);
  UpdateRecommendComposer();

  // 9. The watch list's empty rows.
  if (m_wndWatchList.m_hWnd) {
    // Builds a placeholder row with no stock behind it, only an index and a kind. The index starts
    // at 1 again for the second block, so an index alone does not identify a row: 1 to 10 occur
    // once with kind -99 and once with kind 2.
    auto emptyRow = [](int index, int kind) {
      return new CFilteredStockRecord(index, -1, kind, 2, "", 0, u"", u"", u"", u"", 0, u"", 0, 0, 0, nullptr, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr);
    };
    for (int i = 1; i <= kWatchRows; ++i) m_wndWatchList.AddRecord(emptyRow(i, -99));
    for (int i = 1; i <= kWatchRows2; ++i) m_wndWatchList.AddRecord(emptyRow(i, 2));
    m_wndWatchList.Populate();
  }

  // 10. The docking pane and its saved layout.
  CreateDockPane();
  // Has to follow CreateDockPane, since there must be a pane to restore, and come before
  // LayoutControls, which uses the width read here. On a first run nothing is stored and the
  // default layout stays.
  LoadDockLayout();

  // 11. The search switch and the labels.
  if (m_wndSearchOn.m_hWnd) {
    // Only the board type shows as checked; every other type and a missing option show as
    // unchecked. Setting the check from code sends no click, so OnSearchOnCheck does not run and
    // the option keeps its value.
    m_wndSearchOn.SetCheck(m_pStockOption && m_pStockOption->auto_buy_type == kAutoBuyBoard ? BST_CHECKED
                                                                                            : BST_UNCHECKED);
    m_wndSearchOn.SetWindowText(kSearchOnCaption);
  }
  if (m_lblCondition.m_hWnd) m_lblCondition.SetWindowText(kConditionText);
  // Label and combo are hidden after the combo was filled. The mode read from the profile stays in
  // force in m_nScanMode.
  if (m_lblScanMode.m_hWnd) m_lblScanMode.ShowWindow(SW_HIDE);
  if (m_cmbScanMode.m_hWnd) m_cmbScanMode.ShowWindow(SW_HIDE);
  // Comes last because it places the toolbar, tabs, buttons and pane made above. FALSE leaves out
  // the immediate repaint, as the window is not on screen yet.
  LayoutControls(FALSE);
  return TRUE;
}

// ---- the docking pane ------------------------------------------------------------------------------------

void CCafeDlg::CreateDockPane() {
  // Builds the pane once: a Qt main window inside the dialog, whose only dock holds the left tab
  // control. If the dialog has no Qt widget, m_pDockHost stays null and the layout, saving and
  // loading go on without a pane.
  if (m_pDockHost) return;
  QWidget* dialog = platform::ui::WidgetOf(m_hWnd);
  if (!dialog) return;
  CXTPTabControl* tab = m_pLeftTab ? m_pLeftTab : CreateTabControl(IDC_CAFE_LEFT_TAB);
  auto* host = new QMainWindow(dialog);
  // A main window is a window of its own unless told otherwise.
  host->setWindowFlags(Qt::Widget);
  host->setObjectName(QStringLiteral("CafeDockHost"));
  host->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
  auto* pane = new QDockWidget(QString::fromUtf16(kPaneCaption), host);
  // Qt matches docks in a saved state by object name. Changing this name would make layouts
  // already stored in the profile lose track of the pane.
  pane->setObjectName(QStringLiteral("3363"));
  pane->setAllowedAreas(Qt::LeftDockWidgetArea);
  // The closable feature is left out on purpose of the feature set, so the pane can be moved or
  // floated but has no close button of its own.
  pane->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* body = new PaneBody(tab ? tab->m_hWnd : nullptr);
  pane->setWidget(body);
  host->addDockWidget(Qt::LeftDockWidgetArea, pane);
  // Tab control 1201 stays this window's child for its messages; its
  // widget lives in the pane.
  if (tab)
    if (QWidget* tabWidget = platform::ui::WidgetOf(tab->m_hWnd)) {
      tabWidget->setParent(body);
      // Giving a widget a new parent hides it in Qt, so it has to be shown again.
      tabWidget->show();
    }
  // The handler captures the window handle, not this, and checks it when the signal comes. It
  // posts the message, so the layout runs after Qt has finished docking or floating the pane. The
  // zero size does not matter, because LayoutControls reads the client rectangle itself.
  const HWND self = m_hWnd;
  QObject::connect(pane, &QDockWidget::topLevelChanged, host, [self](bool) {
    if (::IsWindow(self)) ::PostMessage(self, WM_SIZE, 0, 0);
  });
  m_pDockHost = host;
  m_pDockPane = pane;
  host->show();
}

// Called when the window is closed, while the host still exists; HideDialog does not save. Qt's
// state is binary, so it is stored as base64 text. The width is kept separately because
// LayoutControls sets the host's size from m_nDockWidth and not from Qt's state.
void CCafeDlg::SaveDockLayout() {
  if (!m_pDockHost) return;
  const QByteArray state = m_pDockHost->saveState().toBase64();
  const std::u16string text = platform::Utf8ToWide(std::string(state.constData(), static_cast<size_t>(state.size())));
  platform::AppProfile().WriteProfileString(kLayoutName, kLayoutStateEntry, text.c_str());
  platform::AppProfile().WriteProfileInt(kLayoutName, kLayoutWidthEntry, m_nDockWidth);
}

// Returns FALSE when there is no pane, no stored text or a state that Qt rejects. In the last case
// a valid stored width has already been taken over.
BOOL CCafeDlg::LoadDockLayout() {
  if (!m_pDockHost) return FALSE;
  const std::u16string text = platform::AppProfile().GetProfileString(kLayoutName, kLayoutStateEntry, u"");
  if (text.empty()) return FALSE;
  const int width = static_cast<int>(platform::AppProfile().GetProfileInt(kLayoutName, kLayoutWidthEntry, 200));
  // Accepts 40 to 2000 only. A stored 30 or 5000 is ignored and the current width stays, so a
  // damaged entry cannot make the pane vanish or fill the window.
  if (width >= 40 && width <= 2000) m_nDockWidth = width;
  const std::string bytes = platform::WideToUtf8(text);
  const QByteArray state = QByteArray::fromBase64(QByteArray(bytes.data(), static_cast<int>(bytes.size())));
  return m_pDockHost->restoreState(state) ? TRUE : FALSE;
}

// ---- the layout --------------------------------------------------------------------------------------------

void CCafeDlg::GetLayoutClientRect(RECT* rect) {
  if (!rect) return;
  GetClientRect(rect);
}

// CafeLayout works out every rectangle from the client area, the mode, the presence of the range
// buttons and the pane's width; this method only applies them. Changes to positions belong there.
// It can run at any stage of the window's life, because parts that do not exist are skipped.
void CCafeDlg::LayoutControls(BOOL update) {
  if (!m_hWnd) return;
  RECT client{};
  GetLayoutClientRect(&client);
  // A floating or hidden pane counts as width 0, so the main tab takes over its space.
  const bool docked = m_pDockPane && !m_pDockPane->isFloating() && !m_pDockPane->isHidden();
  const bool hasButtons = m_btnRangeUp.m_hWnd || m_btnRangeDown.m_hWnd || m_btnRangeBoth.m_hWnd;
  const talvoro::cafe_layout_s place =
      talvoro::CafeLayout(client, m_nLayoutMode, hasButtons, docked ? m_nDockWidth : 0);
  // Drawing is held back while the controls move, so the steps in between are not seen. The
  // matching TRUE below has to be reached, so no return may be put between the two.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  auto move = [](CWnd* wnd, const RECT& r) {
    if (wnd && wnd->m_hWnd) wnd->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  };
  move(m_pToolBar, place.toolbar);
  CButtonST* buttons[] = {&m_btnRangeUp, &m_btnRangeDown, &m_btnRangeBoth};
  // The array above and place.range_buttons share their order: up, down, both.
  for (int i = 0; i < 3; ++i) move(buttons[i], place.range_buttons[i]);
  move(m_pMainTab, place.main_tab);
  move(&m_wndSearchOn, place.search_on);
  move(&m_lblCondition, place.label);
  // The switch and its label sit on the tab row of 3378, above the tab control.
  for (CWnd* wnd : {static_cast<CWnd*>(&m_wndSearchOn), static_cast<CWnd*>(&m_lblCondition)})
    if (wnd->m_hWnd) ::SetWindowPos(wnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (m_pComposerTab && m_pComposerTab->m_hWnd) {
    if (place.composer_shown) {
      move(m_pComposerTab, place.composer_tab);
      m_pComposerTab->ShowWindow(SW_SHOW);
    } else {
      m_pComposerTab->ShowWindow(SW_HIDE);
    }
  }
  if (m_pDockHost) {
    const RECT& d = place.dock;
    m_pDockHost->setVisible(docked);
    // The host is sized only while the pane is docked; a floating pane keeps the place the user
    // gave it. Raising the host afterwards keeps it above its sibling widgets.
    if (docked) m_pDockHost->setGeometry(d.left, d.top, d.right - d.left, d.bottom - d.top);
    m_pDockHost->raise();
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  if (update) {
    Invalidate(TRUE);
    UpdateWindow();
  }
}

// Sizes can arrive while the window is still being created, before the tabs exist, and also come
// from the pane's posted message. LayoutControls copes with both and takes its measurements from
// the window instead of cx and cy.
void CCafeDlg::OnSize(UINT type, int cx, int cy) {
  CStockHiddenDlg::OnSize(type, cx, cy);
  LayoutControls(TRUE);
}

// ---- showing and hiding --------------------------------------------------------------------------------

void CCafeDlg::ShowWatchBuyColumns() {
  if (!m_wndWatchList.m_hWnd) return;
  // Only the off type hides the buying columns 44 to 51; with no option set they are shown. Called
  // when the dialog is shown and after each change of the search switch, so the columns follow the
  // type.
  const bool show = !m_pStockOption || m_pStockOption->auto_buy_type != kAutoBuyOff;
  m_wndWatchList.SetColumnVisibleWithRange(44, 51, 46, show ? 1 : 0, -1);
}

// The tab argument is both the layout mode and the page to open; a negative value sets the mode
// but leaves the page alone. Modal showing needs an owner: with a null owner the modal argument
// has no effect. The result is that of the modal loop, or 0 for a modeless showing or a missing
// window.
int CCafeDlg::ShowDialog(CWnd* owner, int modal, int apply, int tab) {
  if (!m_hWnd) return 0;
  // Has to be set before SetWindowPos, because OnWindowPosChanging removes the show flag as long
  // as it is 0.
  m_bShowAllowed = 1;
  m_nLayoutMode = tab;
  // Showing the window here leads to OnWindowPosChanged, which reloads the lists from the server
  // for a logged-in user.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  CenterWindow();
  SetForegroundWindow();
  LayoutControls(TRUE);
  if (m_pMainTab && tab >= 0) m_pMainTab->SetCurSel(tab);
  m_pOwnerWnd = owner ? owner : m_pParentWnd;
  ShowWatchBuyColumns();
  if (apply == 1 && m_pView) ApplyViewStocks(&m_pView->m_stocks.Monitored());
  if (owner && modal) {
    // Set before the loop starts, because HideDialog and OnClose look at it to decide whether
    // there is a loop to end. They also enable the owner again, which is disabled on the next
    // line.
    m_bModal = 1;
    if (owner->m_hWnd) owner->EnableWindow(FALSE);
    const int result = RunModalLoop(0);
    m_bModal = 0;
    return result;
  }
  return 0;
}

// Takes back what ShowDialog did. The owner is enabled before this window disappears, otherwise
// the system would activate some other window. Unlike OnClose it neither saves the pane's layout
// nor applies the watch list.
void CCafeDlg::HideDialog() {
  m_bShowAllowed = 0;
  if (m_pOwnerWnd && m_bModal) {
    if (m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
    EndModalLoop(2);
  }
  m_pOwnerWnd = nullptr;
  m_bModal = 0;
  if (m_hWnd) ShowWindow(SW_HIDE);
}

// Hands a stock to the composer and returns its answer. A null stock, kind 0 or a missing composer
// gives 0 without a call.
int CCafeDlg::SetRecommendStock(Stock_s* stock, int kind) {
  if (!stock || !kind || !m_pComposer) return 0;
  return m_pComposer->SetStock(stock, kind, 0, 0, 0, 0);
}

// The gate that keeps the dialog hidden: while showing is not allowed, the show flag is cleared
// from any position change, whoever asked for it. This has to be done before the base class sees
// the structure.
void CCafeDlg::OnWindowPosChanging(WINDOWPOS* pos) {
  if (pos && !m_bShowAllowed) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CStockHiddenDlg::OnWindowPosChanging(pos);
}

void CCafeDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CStockHiddenDlg::OnWindowPosChanged(pos);
  // Each showing reloads from the server, but only after a login and only while bit 2 of m_nFlags
  // is clear.
  if (pos && (pos->flags & SWP_SHOWWINDOW) && ViewLoginState() >= 1 && !(m_nFlags & 2)) RefreshFromServer(-1);
}

// Saves the layout first, while the pane is as the user left it, and enables the owner before the
// window is hidden. Objects and lists stay alive, so ShowDialog can bring the same window back.
void CCafeDlg::OnClose() {
  SaveDockLayout();
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  m_bShowAllowed = 0;
  ApplyWatchList(0, 1);
  // The dialog's own cancel: hidden, and a modal showing ends with the cancel code.
  CDialog::OnCancel();
  if (m_bModal) EndModalLoop(IDCANCEL);
}

// Releases everything in the order of dependence: worker, links, stocks, child windows, toolbar,
// and the window itself last. Each step checks what it releases, so the method also works on a
// half-created dialog and returns TRUE if there is no window.
BOOL CCafeDlg::DestroyWindow() {
  if (m_hWnd) KillTimer(kTimer1);
  // The monitor reads the monitored maps and the lists: it ends first.
  StopMonitor();
  // Window work posted by the loads and the monitor finds the window gone.
  if (m_loadsAlive.flag) m_loadsAlive.flag->store(false);
  // The rows of the lists stop pointing at stocks before the stocks go.
  UnlinkRecords(&m_wndRecList, kCafeSlotRecommendations, 1);
  UnlinkRecords(&m_wndOpenList, kCafeSlotOpen, 1);
  if (m_wndWatchList.m_hWnd) ClearRecordStockLinks(&m_wndWatchList, CafeLinkSlot(kCafeSlotWatch), 1);
  // These pointers refer to rows held elsewhere, so they are only cleared and not deleted here.
  for (CCafeStockRecord*& row : m_pSummaryRows) row = nullptr;
  GfxGroupListClear(&m_mapGroups);
  m_pGroup = nullptr;
  // Marks the dialog as busy while the monitored maps are emptied, as during the first load.
  m_bBusy = 1;
  GfxStockDataListFree2(&m_mapMonitored, 1, -1);
  GfxStockDataListFree2(&m_mapMonitored2, 1, -1);
  m_bBusy = 0;
  StrFreeStringList(&m_arMemberFiles);
  // The composer's window is a child of the composer tab, so it goes before the tabs do.
  if (m_pComposer) {
    if (m_pComposer->m_hWnd) m_pComposer->DestroyWindow();
    delete m_pComposer;
    m_pComposer = nullptr;
  }
  // The pane's tab control goes back under the window before the pane goes.
  if (m_pDockHost) {
    // Qt deletes the children of a deleted object. A tab widget left in the pane's body would go
    // with the host, and the loop below would then destroy a tab control whose widget no longer
    // exists.
    if (m_pLeftTab && m_pLeftTab->m_hWnd)
      if (QWidget* tabWidget = platform::ui::WidgetOf(m_pLeftTab->m_hWnd))
        tabWidget->setParent(platform::ui::WidgetOf(m_hWnd));
    delete m_pDockHost;
    m_pDockHost = nullptr;
    m_pDockPane = nullptr;
  }
  // Destroying a tab control also destroys the windows of the lists inside it. The list objects
  // are members of the dialog and remain, without a window.
  for (CXTPTabControl** tab : {&m_pLeftTab, &m_pComposerTab, &m_pMainTab}) {
    if (!*tab) continue;
    if ((*tab)->m_hWnd) (*tab)->DestroyWindow();
    delete *tab;
    *tab = nullptr;
  }
  if (m_pToolBar) {
    if (m_pToolBar->m_hWnd) m_pToolBar->DestroyWindow();
    delete m_pToolBar;
    m_pToolBar = nullptr;
  }
  // These controls were handed to the toolbar in CreateToolbarControl and went with it, so the
  // pointers are only cleared.
  m_pGroupCombo = m_pPageCombo = nullptr;
  m_pProgress = nullptr;
  m_pFindEdit = m_pEndEdit = m_pStartEdit = m_pStatusEdit = nullptr;
  return m_hWnd ? CStockHiddenDlg::DestroyWindow() : TRUE;
}

// ---- painting ------------------------------------------------------------------------------------------

void CCafeDlg::OnPaint() {
  // Only a minimised window with an icon is drawn here; in every other case the base class paints.
  if (!IsIconic(m_hWnd) || !m_hIcon) {
    CStockHiddenDlg::OnPaint();
    return;
  }
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  // The icon is centred with the remainder rounded up: a client 37 wide leaves 5 free, and (37 -
  // 32 + 1) / 2 puts the icon at 3.
  CRect client;
  GetClientRect(&client);
  ::DrawIcon(dc, (client.Width() - kIconSize + 1) / 2, (client.Height() - kIconSize + 1) / 2, m_hIcon);
  ::EndPaint(m_hWnd, &ps);
}

HBRUSH CCafeDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CStockHiddenDlg::OnCtlColor(dc, control, kind);
  // Restricts the colours to direct children of the dialog, since a control deeper down, inside a
  // tab page, may carry the same id.
  if (!control || !control->m_hWnd || ::GetParent(control->m_hWnd) != m_hWnd) return brush;
  const int id = ::GetDlgCtrlID(control->m_hWnd);
  // The label is written in blue and the switch in red. The transparent mode and the null brush
  // let the surface behind them show through. The brush is a stock object and must not be deleted.
  if (id == IDC_CAFE_CONDITION_LABEL || id == IDC_CAFE_SEARCH_ON_CHECK) {
    ::SetTextColor(dc, id == IDC_CAFE_CONDITION_LABEL ? RGB(0, 0, 255) : RGB(255, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  return brush;
}

// ---- the toolbar's controls and the command states --------------------------------------------------------

BOOL CCafeDlg::CreateToolbarControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  // The table decides which commands become a progress bar, combo or edit. For any other id FALSE
  // tells the toolbar to make its ordinary button.
  const talvoro::cafe_toolbar_control_s* entry = talvoro::FindCafeToolbarControl(static_cast<int>(cs->nID));
  if (!entry) return FALSE;
  CXTPControl* control = nullptr;
  switch (entry->kind) {
    case talvoro::kCafeToolProgress: {
      auto* progress = GfxCreateXTPToolbarProgressCtrl(entry->width, entry->caption, xtpButtonAutomatic);
      if (progress) progress->SetTooltip(entry->tooltip);
      control = m_pProgress = progress;
      break;
    }
    case talvoro::kCafeToolCombo: {
      auto* combo = GfxCreateXTPToolbarComboBox(entry->width, entry->caption, entry->tooltip, xtpButtonAutomatic, TRUE);
      // Every combo other than the group combo ends up in m_pPageCombo, so a further combo in the
      // table needs a branch of its own. The same holds for the edits below, where the default
      // case is the status edit.
      if (entry->id == ID_CAFE_GROUP_COMBO)
        m_pGroupCombo = combo;
      else
        m_pPageCombo = combo;
      control = combo;
      break;
    }
    case talvoro::kCafeToolEdit: {
      auto* edit = GfxCreateXTPToolbarEditCtrl(entry->width, entry->caption, entry->text, entry->hint,
                                               xtpButtonAutomatic, entry->id == ID_CAFE_FIND_EDIT, 0, FALSE, 0);
      switch (entry->id) {
        case ID_CAFE_FIND_EDIT:
          m_pFindEdit = edit;
          break;
        case ID_CAFE_END_TIME:
          m_pEndEdit = edit;
          break;
        case ID_CAFE_START_TIME:
          m_pStartEdit = edit;
          break;
        default:
          m_pStatusEdit = edit;
          break;
      }
      control = edit;
      break;
    }
  }
  // A factory that failed leaves null here and in its member, and the toolbar is told that nothing
  // was made.
  if (!control) return FALSE;
  control->SetID(cs->nID);
  cs->pControl = control;
  return TRUE;
}

// Collects what the rules depend on and lets CafeCommandState decide. Toolbar and popup menus both
// come through here, so one command has the same state in both. The result is false for a command
// the rules do not cover, and its state is then not to be used.
bool CCafeDlg::CommandState(UINT id, talvoro::cafe_command_state_s* state) {
  talvoro::cafe_command_input_s in;
  in.group = m_nGroup;
  in.user_level = m_pLoginInfo ? m_pLoginInfo->level : 0;
  in.own_group = OwnGroup();
  in.joined_group = JoinedGroup();
  in.is_manager = m_bIsManager;
  // The view is asked only for the auto-buy command; for every other id the value is 0.
  in.auto_buy_on = id == ID_CAFE_AUTO_BUY_ON && m_pView ? m_pView->IsAutoBuyOn() : 0;
  return talvoro::CafeCommandState(id, in, state);
}

BOOL CCafeDlg::UpdateCommandState(UINT id, CCmdUI* ui) {
  talvoro::cafe_command_state_s state;
  if (!CommandState(id, &state)) return FALSE;
  // Without a CCmdUI the call only tells whether the command is covered by the rules. A negative
  // checked value means that the command has no check mark to set.
  if (ui) {
    ui->Enable(state.enabled);
    if (state.checked >= 0) ui->SetCheck(state.checked);
  }
  return TRUE;
}

// ---- commands and notifications ----------------------------------------------------------------------

void CCafeDlg::OnSearchOnCheck() {
  const bool checked = m_wndSearchOn.m_hWnd && m_wndSearchOn.GetCheck() == BST_CHECKED;
  // The switch knows two values only: whatever type was set before is replaced by the board type
  // or the off type. This has to happen before ShowWatchBuyColumns, which reads the type.
  if (m_pStockOption) m_pStockOption->auto_buy_type = checked ? kAutoBuyBoard : kAutoBuyOff;
  if (m_pMainTab) m_pMainTab->SetCurSel(1);
  ShowWatchBuyColumns();
}

void CCafeDlg::OnScanModeChange() {
  if (!m_cmbScanMode.m_hWnd) return;
  const int index = m_cmbScanMode.GetCurSel();
  // The mode is the item's data and not its position in the list. With nothing selected the index
  // is -1 and the old mode stays.
  if (index >= 0) m_nScanMode = static_cast<int>(m_cmbScanMode.GetItemData(index));
}

// Returns TRUE when the command was handled here, and OnCommand then keeps it from the base class.
// For the combo and the switch this holds for every notification code, though only a changed
// selection or a click does anything.
BOOL CCafeDlg::OnWindowCommand(UINT id, UINT code) {
  switch (id) {
    case ID_CAFE_REFRESH:
      RefreshFromServer(-1);
      return TRUE;
    case ID_CAFE_GROUP_MENU:
      ShowGroupMenu();
      return TRUE;
    case ID_CAFE_APPLY_WATCH:
      ApplyWatchList(1, 1);
      return TRUE;
    case IDC_CAFE_RANGE_UP_BUTTON:
      // The first two values are the fractions behind the button's caption: 0.03 and 0.08 for +3%
      // and +8%. The other two buttons pass theirs with the signs of their captions.
      RegisterSelectedForAutoBuy(0.03, 0.08, 0.02);
      return TRUE;
    case IDC_CAFE_RANGE_DOWN_BUTTON:
      RegisterSelectedForAutoBuy(-0.03, -0.08, 0.02);
      return TRUE;
    case IDC_CAFE_RANGE_BOTH_BUTTON:
      RegisterSelectedForAutoBuy(-0.03, 0.03, 0.02);
      return TRUE;
    case ID_CAFE_AUTO_BUY_ON:
      OnAutoBuyWatchCommand();
      return TRUE;
    case IDC_CAFE_SCAN_MODE_COMBO:
      if (code == CBN_SELCHANGE) OnScanModeChange();
      return TRUE;
    case IDC_CAFE_SEARCH_ON_CHECK:
      if (code == BN_CLICKED) OnSearchOnCheck();
      return TRUE;
    default:
      break;
  }
  // The hundred ids from 10000 to 10099 go to the group commands together with the two fixed ones.
  // Everything left is offered to the list commands, whose answer decides whether the base class
  // gets its turn.
  if (id == ID_CAFE_ADD_GROUP || id == ID_CAFE_GROUP_STOCKS || (id >= 10000 && id <= 10099)) return OnGroupCommand(id);
  return OnListCommand(id);
}

BOOL CCafeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (OnWindowCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
  return CStockHiddenDlg::OnCommand(wParam, lParam);
}

BOOL CCafeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CStockHiddenDlg::OnNotify(wParam, lParam, result);
  // Choosing another group in the toolbar's combo reloads from the server, like the refresh
  // button.
  if (nm->code == CBN_XTP_EXECUTE && nm->idFrom == ID_CAFE_GROUP_COMBO) {
    RefreshFromServer(-1);
    if (result) *result = 0;
    return TRUE;
  }
  switch (nm->idFrom) {
    case IDC_CAFE_REC_LIST:
    case IDC_CAFE_OPEN_LIST:
    case IDC_CAFE_MEMBER_LIST:
    case IDC_CAFE_WATCH_LIST:
    case IDC_CAFE_SCAN_LIST:
      // A list notification that OnListNotify does not take falls through to the base class.
      if (OnListNotify(static_cast<UINT>(nm->idFrom), nm, result)) return TRUE;
      break;
    default:
      break;
  }
  return CStockHiddenDlg::OnNotify(wParam, lParam, result);
}

LRESULT CCafeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      // The answer goes back to the toolbar: TRUE means that the structure now holds a finished
      // control.
      return CreateToolbarControl(reinterpret_cast<XTP_CREATECONTROLSTRUCT*>(lParam));
    case WM_XTP_UPDATECMDUI:
      if (lParam) return UpdateCommandState(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam));
      return FALSE;
    case WM_INITMENUPOPUP: {
      // The popups' items take the states of the command table.
      HMENU menu = reinterpret_cast<HMENU>(wParam);
      const int count = menu ? ::GetMenuItemCount(menu) : 0;
      for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(menu, i);
        // Separators report id 0 and entries that open a submenu report 0xFFFFFFFF; neither has a
        // command whose state could be set.
        if (id == 0 || id == 0xFFFFFFFFu) continue;
        talvoro::cafe_command_state_s state;
        // Items the rules do not cover keep the state they have in the menu.
        if (!CommandState(id, &state)) continue;
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
        if (state.checked >= 0) ::CheckMenuItem(menu, id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
      }
      return 0;
    }
    default:
      break;
  }
  return CStockHiddenDlg::WindowProc(message, wParam, lParam);
}
