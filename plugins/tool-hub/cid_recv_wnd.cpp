// CCIDRecvWnd: creation, controls, layouts, commands, timers, the call log,
// the item buttons, the log box, the link events and the options.
#include "cid_recv_wnd.h"

#include <cstdlib>
#include <cstring>

#include "cid_call_log.h"
#include "cid_records.h"
#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/sound.h"
#include "report_popups.h"
#include "report_setup.h"
#include "window_helpers.h"

namespace siltra {

namespace {

constexpr char16_t kClassName[] = u"CCIDRecvWnd";

// Thirteen columns parted by ';', in the order of CidCallItem. OnItemButton relies on that order
// when it compares a column's item index with the enum.
constexpr char16_t kRecvListColumns[] =
    u"No:#15;Year:?; Type:/cate/50;Port:0;Channel:30;Status:90;#:30;Recv. Call:110;Out-Call:100;"
    u"Date:d/recv_date/90;Name:80;Etc:50;File Path:100";
// The same thirteen positions as in the received-call list, so the item indexes hold for both; the
// fifth column has another heading and is 230 wide instead of 30.
constexpr char16_t kStatusListColumns[] =
    u"No:#15;Year:?; Type:50;Port:0;파일경로:230;Status:90;#:30;Recv. Call:110;Out-Call:100;"
    u"Date:d/recv_date/90;Name:80;Etc:50;File Path:100";
constexpr char16_t kRecvListDragFormat[] = u"CTI_WND_RECV_CALL_LIST_Report";
constexpr char16_t kStatusListDragFormat[] = u"CTI_WND_CTI_STATUS_LIST_Report";

// The background picture is drawn at this size from the window's corner.
constexpr int kBackgroundWidth = 900;
constexpr int kBackgroundHeight = 630;

// The device types of combo 6108: item data, the device and its maker's web
// domain (reserved example domains: no maker address is known here).
struct DeviceEntry {
  // Stored as the combo entry's item data, so the device type can be read back without depending
  // on the entry's place in the list.
  int data;
  const char16_t* text;
};
constexpr DeviceEntry kDeviceEntries[] = {{kCidDeviceGxVoice, u"GX-Voice : gx-voice.example"},
                                          {kCidDeviceTansonic, u"Tansonic : tansonic.example"}};

// A button of the table: id, skin(s), position, tooltip, check style.
struct ButtonSpec {
  // Also selects the member button in the switch of CreateControls.
  UINT id;
  const char16_t* skin;    // normal look (and the unchecked look)
  const char16_t* onSkin;  // checked look; null: the same skin's pressed image
  int x, y, w, h;
  const char16_t* text;  // window text; null for none
  const char16_t* tooltip;
  DWORD layoutBit;
  bool check;
};

// An empty text counts as blank, because the loop finds nothing to object to. The ideographic
// space (0x3000) and the no-break space (0xA0) count as blanks too.
bool IsBlank(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const TCHAR c = text[i];
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != 0x3000 && c != 0xA0) return false;
  }
  return true;
}

// Cuts the end first. A text of blanks is then already empty when the front scan starts, and that
// scan stops at once.
std::u16string Trimmed(const CString& text) {
  std::u16string s(text.GetString());
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t from = 0;
  while (from < s.size() && blank(s[from])) ++from;
  return s.substr(from);
}

// "D:\a.wav" and "\\server\a.wav" pass; "wavfiles\a.wav" does not, and PlayRecording then puts the
// program folder in front of it.
bool IsAbsolutePath(const std::u16string& path) {
  if (path.empty()) return false;
  if (path[0] == u'\\' || path[0] == u'/') return true;
  return path.size() > 1 && path[1] == u':';
}

// A TCP port the options keep; anything else keeps the previous one.
bool IsValidPort(long long port) { return port > 0 && port <= 65535; }

}  // namespace

// The run-time class creates objects without arguments, so the class must keep a constructor that
// can be called that way.
IMPLEMENT_DYNCREATE(CCIDRecvWnd, CObject)

CCIDRecvWnd::CCIDRecvWnd(DWORD ownerValue) : m_dwOwnerValue(ownerValue) {}

// Releases what the window owns: the folder text, the channel records and the bitmaps. The
// database handle is not closed here; it stays with whoever supplied it.
CCIDRecvWnd::~CCIDRecvWnd() {
  std::free(m_pszWavFolder);
  m_pszWavFolder = nullptr;
  // Deletes the records still in the map, whether or not a device was ever opened.
  FreeCidChannels(m_mapChannels);
  for (auto& [name, bitmap] : m_mapSkins)
    if (bitmap) ::DeleteObject(bitmap);
  m_mapSkins.clear();
  if (m_hBackground) ::DeleteObject(m_hBackground);
  m_hBackground = nullptr;
  // The controls are members: their windows go before this window's (the
  // base destructor destroys it when it still exists).
}

// Creates the window at a nominal 100 x 100; OnCreate builds the controls and then gives it the
// size of layout 1. FALSE when the class cannot be registered or the window cannot be made.
BOOL CCIDRecvWnd::Create(CWnd* parent) {
  platform::ui::EnsureApplication();
  if (!GfxRegisterCustomWndClass(kClassName, nullptr, CS_DBLCLKS | CS_SAVEBITS, nullptr)) return FALSE;
  return CWnd::Create(kClassName, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), parent, 0) ? TRUE : FALSE;
}

// Takes ownership. Call it before Create: OnCreate puts in a plain CidDevice when none is set, and
// the Open of that one returns 0 each time.
void CCIDRecvWnd::SetDevice(std::unique_ptr<CidDevice> device) { m_pDevice = std::move(device); }

// ---- creation -----------------------------------------------------------------------------------

int CCIDRecvWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // A folder that is already set is kept. It must end in a separator, because paths are built by
  // plain joining.
  if (m_szExeDir.empty()) m_szExeDir = platform::ProgramFolderW();
  // Must come before the controls and the device: the check marks, the port, the address and the
  // timer decision below are all taken from the members filled here.
  ReadOptions();
  m_Font.CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Times New Roman");

  // The recordings' folder lies under the program folder, not the current
  // folder, so that it is the same folder however the program was started.
  m_szWavFolderW = m_szExeDir + u"wavfiles\\";
  if (!DIRECTORYEXISTS_W(m_szWavFolderW.c_str())) CreateDirectoryW(m_szWavFolderW.c_str(), nullptr);
  const std::string wav = platform::WideToUtf8(m_szWavFolderW);
  // One byte more than the text for the closing zero. When the allocation fails the pointer stays
  // null and creation goes on.
  m_pszWavFolder = static_cast<char*>(std::malloc(wav.size() + 1));
  if (m_pszWavFolder) std::memcpy(m_pszWavFolder, wav.c_str(), wav.size() + 1);

  // Must run before CreateControls, which looks up each button's bitmaps while it creates the
  // button.
  LoadSkins();
  CreateControls();

  if (!m_pDevice) m_pDevice = std::make_unique<CidDevice>();
  ++m_nOpenTries;
  m_bDevOpened = m_pDevice->Open(m_nDeviceType, &m_mapChannels) ? TRUE : FALSE;
  // With the check option on, the timers also start for a device that did not open, and the
  // one-second timer repeats the attempt. With the option off and a failed open neither timer
  // runs, so no further attempt follows.
  if (m_nDevCheckTimerOn || m_bDevOpened) {
    SetTimer(kCidReadTimer, 100);
    SetTimer(kCidDeviceCheckTimer, 1000);
  }

  m_wndStatusList.SetFreezeColumnsCount(1);
  m_edWebUrl.SetWindowText(m_szWebUrl);
  m_chkRecvOn.SetCheck(m_nRecvCheckTimerOn ? 1 : 0);
  m_edTcpPort.SetFont(m_Font);
  m_cbCall.SetFont(m_Font);
  m_edLog.SetFont(m_Font);
  m_chkAbsent.SetCheck(m_nAbsentMode ? 1 : 0);
  m_chkVoiceRecord.SetCheck(m_nVoiceRecord ? 1 : 0);
  m_chkTcpConnect.SetCheck(m_nAutoTCPConnect ? 1 : 0);
  m_chkWebBrowser.SetCheck(m_nOpenWebBrowserOnCallRecved ? 1 : 0);
  m_chkSmsResponse.SetCheck(m_nAutoSMSResponse ? 1 : 0);
  m_edTcpPort.SetTextWithInt(m_nTCPPort);
  // The address can be edited only while the browser option is on; ToggleWebBrowserOption keeps
  // the same rule later.
  m_edWebUrl.SetReadOnly(m_nOpenWebBrowserOnCallRecved ? FALSE : TRUE);

  // A first state only: SelectTab below switches on to the received-call list.
  SwitchLayout(1, kCidLayoutTabs | kCidLayoutSettings, SW_SHOW);
  // The resize also brings a size message, and OnSize then stretches the lists, the call combo and
  // the log box from their creation widths.
  MoveWindow(0, 0, 600, 206, TRUE);
  Invalidate(TRUE);
  UpdateWindow();
  BringWindowToTop();

  SelectTab(kCidTabRecvId);

  // The report control owns the records it is given, so they are not deleted here.
  // OnDeviceCheckTick finds a channel's row by its index among these records.
  for (int i = 0; i < kCidStatusPlaceholderRows; ++i) m_wndStatusList.AddRecord(new CRecvCallListRecord());
  m_wndStatusList.Populate();
  m_wndStatusList.AllowEdit(TRUE);

  SetTimer(kCidIdleTimer, 1000);
  // Last, because it needs the received-call list to exist. Without a database the list is simply
  // left empty.
  LoadCallLog();
  return 0;
}

std::u16string CCIDRecvWnd::ResPath(const std::u16string& relative) const { return m_szExeDir + relative; }

// Loads twelve skins with two pictures each: "tab_main" gives the keys "tab_main_n" and
// "tab_main_p", read from "res\cti\tab_main_n.bmp" and "res\cti\tab_main_p.bmp". The map owns the
// bitmaps, and the destructor deletes them.
void CCIDRecvWnd::LoadSkins() {
  // A skin named in the button table has to be listed here as well, or Skin finds no entry and the
  // button gets the plain face.
  static const char16_t* const kSkins[] = {u"tab_main", u"tab_cti", u"tab_call",         u"recv_off",
                                           u"recv_on",  u"search",  u"web_browser_call", u"auto_con",
                                           u"cti_conn", u"absent",  u"auto_tcp_con",     u"sms_auto_rsp"};
  for (const char16_t* skin : kSkins) {
    for (const char16_t* ending : {u"_n", u"_p"}) {
      const std::u16string key = std::u16string(skin) + ending;
      // A missing skin leaves the button drawn plain.
      m_mapSkins[key] = GfxLoadDIBitmap(ResPath(u"res\\cti\\" + key + u".bmp").c_str());
    }
  }
  // Without this picture DrawBackground fills the client area with the window colour.
  m_hBackground = GfxLoadDIBitmap(ResPath(u"res\\cti\\bg.png").c_str());
}

// Null both for an unknown name and for a picture that could not be loaded, so callers have to
// accept null.
HBITMAP CCIDRecvWnd::Skin(const std::u16string& name, bool pressed) const {
  auto it = m_mapSkins.find(name + (pressed ? u"_p" : u"_n"));
  return it == m_mapSkins.end() ? nullptr : it->second;
}

// Builds the controls from tables, once, from OnCreate. OnSize holds the same positions again as
// plain numbers, so a control moved here must be moved there too, or the first resize puts it
// back.
void CCIDRecvWnd::CreateControls() {
  const ButtonSpec buttons[] = {
      {kCidTabConfigId, u"tab_main", nullptr, 0, 5, 61, 27, u"Config", u"Config TAB", kCidLayoutTabs, false},
      {kCidTabStatusId, u"tab_cti", nullptr, 62, 5, 61, 27, u"자동 빌드 설정", u"Device Tab", kCidLayoutTabs, false},
      {kCidTabRecvId, u"tab_call", nullptr, 124, 5, 91, 27, u"자동 빌드-ON", u"Recv Tab", kCidLayoutTabs, false},
      {kCidRecvOnId, u"recv_off", u"recv_on", 240, 5, 24, 14, nullptr, u"RECV-ON", kCidLayoutRecvOn, true},
      {kCidSearchButtonId, u"search", nullptr, 405, 3, 24, 24, nullptr, u"Search", kCidLayoutRecvList, false},
      {kCidWebBrowserId, u"web_browser_call", nullptr, 164, 61, 32, 32, nullptr, u"Web Browser", kCidLayoutSettings,
       true},
      {kCidVoiceRecordId, u"auto_con", nullptr, 92, 61, 31, 32, nullptr, u"Voice Record", kCidLayoutSettings, true},
      {kCidUsbConnectId, u"cti_conn", nullptr, 128, 61, 32, 32, nullptr, u"USB Connect", kCidLayoutSettings, true},
      {kCidAbsentId, u"absent", nullptr, 92, 98, 32, 32, nullptr, u"Absent", kCidLayoutSettings, true},
      {kCidTcpConnectId, u"auto_tcp_con", nullptr, 128, 98, 32, 32, nullptr, u"TCP Connect", kCidLayoutSettings, true},
      {kCidSmsResponseId, u"sms_auto_rsp", nullptr, 164, 98, 32, 32, nullptr, u"SMS Response", kCidLayoutSettings,
       true},
  };
  for (const ButtonSpec& b : buttons) {
    CMyButton* button = nullptr;
    // Each button is a member of its own, so the id picks the object. A new table entry needs its
    // own case: an id without one ends in the default branch and is created on m_chkSmsResponse.
    switch (b.id) {
      case kCidTabConfigId:
        button = &m_btnTabConfig;
        break;
      case kCidTabStatusId:
        button = &m_btnTabStatus;
        break;
      case kCidTabRecvId:
        button = &m_btnTabRecv;
        break;
      case kCidRecvOnId:
        button = &m_chkRecvOn;
        break;
      case kCidSearchButtonId:
        button = &m_btnSearch;
        break;
      case kCidWebBrowserId:
        button = &m_chkWebBrowser;
        break;
      case kCidVoiceRecordId:
        button = &m_chkVoiceRecord;
        break;
      case kCidUsbConnectId:
        button = &m_chkUsbConnect;
        break;
      case kCidAbsentId:
        button = &m_chkAbsent;
        break;
      case kCidTcpConnectId:
        button = &m_chkTcpConnect;
        break;
      default:
        button = &m_chkSmsResponse;
        break;
    }
    button->m_pOwner = this;
    button->Create(b.x, b.y, b.w, b.h, this, b.id, 0x20);
    const HBITMAP normal = Skin(b.skin, false), pressed = Skin(b.skin, true);
    // A button with a second skin shows that skin's normal and pressed pictures while checked. The
    // others show their own pressed picture in both checked states, so they look held down.
    const HBITMAP on = b.onSkin ? Skin(b.onSkin, false) : pressed;
    const HBITMAP onPressed = b.onSkin ? Skin(b.onSkin, true) : pressed;
    button->SetSkin(nullptr, normal, pressed, on, onPressed, normal, nullptr);
    if (b.check) button->SetCheckButtonStyle(FALSE);
    if (b.text) button->SetWindowText(b.text);
    // Only the normal picture is tested; a button that lacks just its pressed picture keeps its
    // skin.
    if (!normal) {
      // No skin picture: a plain bordered face with a caption, so the button
      // can still be found and read.
      if (!b.text) button->SetWindowText(b.tooltip);
      button->SetTextArea(0, 0, b.w, b.h, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      button->ShowBorder(TRUE);
    }
    button->SetTooltipText(b.tooltip);
  }
  m_btnSearch.SetFontFace(u"Arial", 16);

  m_edSearch.Create(300, 5, 100, 19, this, kCidSearchEditId, 0x30);
  m_cbDeviceType.Create(2, 33, 200, 90, this, kCidDeviceComboId, 0x20030);
  for (const DeviceEntry& e : kDeviceEntries) {
    const int at = m_cbDeviceType.AddString(e.text);
    // AddString gives a negative index on failure, and then there is no entry to attach the type
    // to.
    if (at >= 0) m_cbDeviceType.SetItemData(at, static_cast<DWORD_PTR>(e.data));
  }
  m_cbDeviceType.SetCurSel(0);
  m_cbCall.Create(205, 33, 120, 90, this, kCidCallComboId, 0x20030);

  struct LabelSpec {
    CxPicture* label;
    UINT id;
    int x, y, w, h;
    const char16_t* text;
  } labels[] = {{&m_lbCtiStatus, kCidCtiStatusLabelId, 5, 62, 69, 14, u"CTI-STATUS"},
                {&m_lbCallStatus, kCidCallStatusLabelId, 5, 87, 79, 14, u"CALL-STATUS"},
                {&m_lbTcpPort, kCidTcpPortLabelId, 5, 100, 40, 19, u"TCP-PORT"}};
  for (const LabelSpec& l : labels) {
    l.label->m_pOwner = this;
    l.label->Create(l.x, l.y, l.w, l.h, this, l.id, 0x20);
    l.label->SetText(l.text, FALSE);
  }
  m_edTcpPort.Create(50, 100, 40, 19, this, kCidTcpPortEditId, 0x30);
  m_edWebUrl.Create(200, 65, 655, 19, this, kCidWebUrlEditId, 0x30);
  // The same limit by which ReadOptions and SaveOptions clip the address to its buffer, so what
  // can be typed can also be kept.
  m_edWebUrl.LimitText(kCidWebUrlMax);
  m_edLog.Create(2, 130, 205, 73, this, kCidLogEditId, 0x10030);

  CRect client;
  GetClientRect(&client);
  // Three pixels less than the client width, but at least 10, so a list never starts with a zero
  // or negative width. The window is 100 wide at this point, which gives 97.
  const int width = std::max(10, static_cast<int>(client.Width()) - 3);
  // Both lists cover the same area. SelectTab asks for one of them at a time through the layout
  // flags.
  GfxInitReportCtrl4(&m_wndRecvList, 2, 32, width, 505, this, kCidRecvListId, 0, 1, 1, 1, 1, 0, 0, -1, -1, 0,
                     kRecvListColumns, 80, u';', 1, 0, 1);
  m_wndRecvList.EnableDragDrop(kRecvListDragFormat, 7, 1);
  GfxInitReportCtrl4(&m_wndStatusList, 2, 32, width, 505, this, kCidStatusListId, 0, 1, 1, 1, 1, 0, 0, -1, -1, 1,
                     kStatusListColumns, 80, u';', 1, 0, 1);
  m_wndStatusList.EnableDragDrop(kStatusListDragFormat, 7, 1);
}

// ---- layouts ------------------------------------------------------------------------------------

void CCIDRecvWnd::SwitchLayout(int layout, DWORD flags, int show, DWORD enableMask, DWORD hideMask, BOOL place) {
  // Only layout 1 has a table of controls. For the other numbers the call just records the layout
  // and places the window.
  if (layout == 1) {
    struct Entry {
      CWnd* wnd;
      DWORD bit;
    } entries[] = {{&m_btnTabConfig, kCidLayoutTabs},      {&m_btnTabStatus, kCidLayoutTabs},
                   {&m_btnTabRecv, kCidLayoutTabs},        {&m_chkRecvOn, kCidLayoutRecvOn},
                   {&m_cbDeviceType, kCidLayoutSettings},  {&m_cbCall, kCidLayoutSettings},
                   {&m_chkWebBrowser, kCidLayoutSettings}, {&m_chkVoiceRecord, kCidLayoutSettings},
                   {&m_chkUsbConnect, kCidLayoutSettings}, {&m_chkAbsent, kCidLayoutSettings},
                   {&m_chkTcpConnect, kCidLayoutSettings}, {&m_chkSmsResponse, kCidLayoutSettings},
                   {&m_lbCtiStatus, kCidLayoutSettings},   {&m_lbCallStatus, kCidLayoutSettings},
                   {&m_lbTcpPort, kCidLayoutSettings},     {&m_edTcpPort, kCidLayoutSettings},
                   {&m_edWebUrl, kCidLayoutSettings},      {&m_edLog, kCidLayoutSettings},
                   {&m_wndRecvList, kCidLayoutRecvList},   {&m_edSearch, kCidLayoutRecvList},
                   {&m_btnSearch, kCidLayoutRecvList},     {&m_wndStatusList, kCidLayoutStatusList}};
    for (const Entry& e : entries) {
      // A control that has no window yet is passed over.
      if (!e.wnd->GetSafeHwnd()) continue;
      // Three outcomes: a control named in flags gets the show command and is enabled or disabled
      // by enableMask; one named only in hideMask is hidden; one named in neither stays as it is.
      // With flags for the tabs and the status list, a settings control disappears only if
      // hideMask has the settings bit.
      if (flags & e.bit) {
        e.wnd->ShowWindow(show);
        ::EnableWindow(e.wnd->GetSafeHwnd(), (enableMask & e.bit) ? TRUE : FALSE);
      } else if (hideMask & e.bit) {
        e.wnd->ShowWindow(SW_HIDE);
      }
    }
  }
  // Only a call that shows something becomes the current layout, so hiding a group does not
  // overwrite the remembered state.
  if (show == SW_SHOW) {
    m_nLayout = layout;
    m_dwLayoutFlags = flags;
  }
  // Without placing, the window keeps the position and size it has.
  if (!place) return;
  switch (layout) {
    case 1:
      MoveWindow(0, 0, 600, 206, TRUE);
      break;
    case 2:
      MoveWindow(400, 0, 400, 480, TRUE);
      break;
    case 3:
    case 4:
      MoveWindow(200, 0, 600, 480, TRUE);
      break;
    default:
      break;
  }
}

void CCIDRecvWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Size messages can arrive before OnCreate has made the controls, when there is nothing to
  // place.
  if (!m_edLog.GetSafeHwnd()) return;
  // The table's places; the call combo, the log box and the lists follow the width.
  m_btnTabConfig.MoveWindow(0, 5, 61, 27);
  m_btnTabStatus.MoveWindow(62, 5, 61, 27);
  m_btnTabRecv.MoveWindow(124, 5, 91, 27);
  m_chkRecvOn.MoveWindow(240, 5, 24, 14);
  m_edSearch.MoveWindow(300, 5, 100, 19);
  m_btnSearch.MoveWindow(405, 3, 24, 24);
  m_cbDeviceType.MoveWindow(2, 33, 200, 90);
  // Left edge 205 plus a margin of 5: a width of 600 gives 390, ending at 595. Below 210 the width
  // is held at 0 instead of turning negative.
  m_cbCall.MoveWindow(205, 33, std::max(0, cx - 210), 90);
  m_chkWebBrowser.MoveWindow(164, 61, 32, 32);
  m_chkVoiceRecord.MoveWindow(92, 61, 31, 32);
  m_chkUsbConnect.MoveWindow(128, 61, 32, 32);
  m_chkAbsent.MoveWindow(92, 98, 32, 32);
  m_chkTcpConnect.MoveWindow(128, 98, 32, 32);
  m_chkSmsResponse.MoveWindow(164, 98, 32, 32);
  m_lbCtiStatus.MoveWindow(5, 62, 69, 14);
  m_lbCallStatus.MoveWindow(5, 87, 79, 14);
  m_lbTcpPort.MoveWindow(5, 100, 40, 19);
  m_edTcpPort.MoveWindow(50, 100, 40, 19);
  m_edWebUrl.MoveWindow(200, 65, 655, 19);
  // The lists and the log box start at 2, so a width of 600 gives 597 and leaves one pixel free at
  // the right.
  const int width = std::max(0, cx - 3);
  m_edLog.MoveWindow(2, 130, width, 405);
  m_wndRecvList.MoveWindow(2, 32, width, 505);
  m_wndStatusList.MoveWindow(2, 32, width, 505);
}

// ---- commands -----------------------------------------------------------------------------------

void CCIDRecvWnd::SelectTab(UINT id) {
  // The received-call list is the starting choice, and the two tests below replace it for the
  // other tabs.
  DWORD flags = kCidLayoutTabs | kCidLayoutRecvList;
  if (id == kCidTabConfigId) flags = kCidLayoutTabs | kCidLayoutSettings;
  if (id == kCidTabStatusId) flags = kCidLayoutTabs | kCidLayoutStatusList;
  // All three marks are set on each call, so the tab chosen before loses its mark and the three
  // act as one group.
  m_btnTabConfig.SetCheck(id == kCidTabConfigId ? 1 : 0);
  m_btnTabRecv.SetCheck(id == kCidTabRecvId ? 1 : 0);
  m_btnTabStatus.SetCheck(id == kCidTabStatusId ? 1 : 0);
  SwitchLayout(1, flags, SW_SHOW);
}

// Finds the option and its button by id, flips the option between 0 and 1 and makes the button
// follow. The new value reaches the profile only when SaveOptions runs.
void CCIDRecvWnd::FlipOption(UINT id) {
  DWORD* option = nullptr;
  CMyButton* button = nullptr;
  switch (id) {
    case kCidRecvOnId:
      option = &m_nRecvCheckTimerOn;
      button = &m_chkRecvOn;
      break;
    case kCidVoiceRecordId:
      option = &m_nVoiceRecord;
      button = &m_chkVoiceRecord;
      break;
    case kCidAbsentId:
      option = &m_nAbsentMode;
      button = &m_chkAbsent;
      break;
    case kCidTcpConnectId:
      option = &m_nAutoTCPConnect;
      button = &m_chkTcpConnect;
      break;
    case kCidSmsResponseId:
      option = &m_nAutoSMSResponse;
      button = &m_chkSmsResponse;
      break;
    default:
      // Both pointers are still null for other ids, so the method must leave before they are used.
      return;
  }
  *option = *option ? 0 : 1;
  // Set from the option and not flipped on its own, so the two agree even if the click has already
  // changed the button's look.
  button->SetCheck(*option ? 1 : 0);
}

// Kept apart from FlipOption because the address box follows this option: it opens for typing and
// takes the focus when the option goes on, and becomes read-only when it goes off.
void CCIDRecvWnd::ToggleWebBrowserOption() {
  m_nOpenWebBrowserOnCallRecved = m_nOpenWebBrowserOnCallRecved ? 0 : 1;
  m_chkWebBrowser.SetCheck(m_nOpenWebBrowserOnCallRecved ? 1 : 0);
  if (m_nOpenWebBrowserOnCallRecved) {
    m_edWebUrl.SetReadOnly(FALSE);
    m_edWebUrl.SetFocus();
  } else {
    m_edWebUrl.SetReadOnly(TRUE);
  }
}

BOOL CCIDRecvWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Ids 6000 to 6200 belong to this window. They are reported as handled even when no case below
  // matches, so the base class does not see them.
  if (id < 6000 || id > 6200) return CWnd::OnCommand(wParam, lParam);
  switch (id) {
    case kCidTabConfigId:
    case kCidTabRecvId:
    case kCidTabStatusId:
      SelectTab(id);
      break;
    case kCidRecvOnId:
    case kCidVoiceRecordId:
    case kCidAbsentId:
    case kCidTcpConnectId:
    case kCidSmsResponseId:
      FlipOption(id);
      break;
    case kCidWebBrowserId:
      ToggleWebBrowserOption();
      break;
    default:
      break;
  }
  return TRUE;
}

// ---- timers -------------------------------------------------------------------------------------

void CCIDRecvWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    // Taken here without any work, so that the tick does not go on to the base class.
    case kCidIdleTimer:
      break;
    case kCidReadTimer:
      // Should Read run a message loop, another timer tick could enter here before it returns. The
      // flag drops that tick instead of nesting a second read on the same channel map.
      if (m_bDevOpened && !m_bReading && m_pDevice) {
        m_bReading = TRUE;
        m_pDevice->Read(&m_mapChannels);
        ++m_nReadSteps;
        m_bReading = FALSE;
      }
      break;
    case kCidDeviceCheckTimer:
      OnDeviceCheckTick();
      break;
    default:
      CWnd::OnTimer(id);
      break;
  }
}

// Has two jobs, chosen by the device state. While the device is closed each tick is one more
// attempt to open it; once it is open each tick advances the channel counters by one second.
void CCIDRecvWnd::OnDeviceCheckTick() {
  if (!m_pDevice) return;
  if (!m_bDevOpened) {
    ++m_nOpenTries;
    m_bDevOpened = m_pDevice->Open(m_nDeviceType, &m_mapChannels) ? TRUE : FALSE;
    // The tick that opens the device does not count for the channels; their first count comes with
    // the next one.
    return;
  }
  ++m_nDeviceTicks;
  CXTPReportRecords* records = m_wndStatusList.GetRecords();
  for (auto& [number, channel] : m_mapChannels) {
    if (!channel) continue;
    const cid_channel_tick_s tick = TickChannel(*channel);
    // An idle channel changes nothing, so it costs no redraw.
    if (!tick.Changed()) continue;
    // The row index is -1 until a channel is given a row, and it may lie past the end of the list.
    // The range test and the cast both lead to null then, and the channel goes on counting without
    // being shown.
    auto* row = (records && channel->statusRow >= 0 && channel->statusRow < records->GetCount())
                    ? dynamic_cast<CMyReportRecordBase*>(records->GetAt(channel->statusRow))
                    : nullptr;
    if (row) {
      // A null status leaves that text as it was, so "Ready..." stays until another status
      // replaces it.
      if (tick.status) row->SetTextValue(5, tick.status);
      if (tick.counter >= 0) row->SetTextValue(6, platform::StrFormatT(u"%d", tick.counter).c_str());
    }
    m_wndStatusList.RedrawControl();
  }
}

// ---- background ---------------------------------------------------------------------------------

BOOL CCIDRecvWnd::OnEraseBkgnd(HDC dc) {
  CDC* cdc = CDC::FromHandle(dc);
  DrawBackground(cdc);
  // Tells Windows that the background is done, so it does not erase again with the class brush.
  return TRUE;
}

// Draws the picture, or fills the client area when there is no picture or no memory context can be
// made for it. Returns 1 in every case, also for a null context.
int CCIDRecvWnd::DrawBackground(CDC* dc) {
  if (!dc) return 1;
  if (m_hBackground) {
    CDC memory;
    if (memory.CreateCompatibleDC(dc)) {
      HGDIOBJ old = memory.SelectObject(static_cast<HGDIOBJ>(m_hBackground));
      dc->BitBlt(0, 0, kBackgroundWidth, kBackgroundHeight, &memory, 0, 0, SRCCOPY);
      // A bitmap cannot be deleted while it is selected into a device context, so the earlier one
      // goes back in before the memory context ends.
      memory.SelectObject(old);
      return 1;
    }
  }
  CRect client;
  GetClientRect(&client);
  ::FillRect(dc->m_hDC, &client, ::GetSysColorBrush(COLOR_WINDOW));
  return 1;
}

// Returns 0 and leaves the rectangle untouched, so a caller must not read it afterwards.
int CCIDRecvWnd::GetClientRectOf(UINT, RECT*) { return 0; }

// ---- the call log -------------------------------------------------------------------------------

int CCIDRecvWnd::LoadCallLog() {
  // Returns 0 while the list has no window, so a call before creation does no harm.
  if (!m_wndRecvList.GetSafeHwnd()) return 0;
  m_wndRecvList.ResetContent(FALSE);
  std::vector<cid_call_row_s> rows;
  // The prefix is needed: inside the class the bare name finds this member function and not the
  // free one. The returned count is not used, so rows read before an error are still shown.
  if (m_pDb) siltra::LoadCallLog(m_pDb, kCallLogRowLimit, &rows);
  for (const cid_call_row_s& r : rows) {
    // The port is given as 0, and the outgoing number, type and status as empty texts.
    m_wndRecvList.AddRecord(new CReceivedCallRecord(r.callIdx, r.baseYear, 0, r.channel, r.userName.c_str(),
                                                    r.tel.c_str(), u"", u"", r.callTime, u"", r.talkMsg.c_str(),
                                                    r.recFile.c_str(), r.talkTime));
  }
  // Added records appear only once the control has been populated, so this follows the loop.
  m_wndRecvList.Populate();
  return static_cast<int>(rows.size());
}

// ---- item buttons -------------------------------------------------------------------------------

BOOL CCIDRecvWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Takes just the item-button clicks of the two lists. Other notifications, also those of other
  // controls, go to the base class.
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm && nm->code == static_cast<UINT>(XTP_NM_REPORT_ITEMBUTTONCLICK) &&
      (nm->idFrom == kCidRecvListId || nm->idFrom == kCidStatusListId)) {
    OnItemButton(static_cast<UINT>(nm->idFrom), reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(nm));
    if (result) *result = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CCIDRecvWnd::OnItemButton(UINT listId, XTP_NM_REPORTITEMCONTROL* click) {
  // A click that did not hit a cell has no item or no column, and there is nothing to act on.
  if (!click || !click->pItem || !click->pColumn) return 0;
  // Cells that are not text items give null here and are ignored.
  auto* cell = dynamic_cast<CXTPReportRecordItemText*>(click->pItem);
  if (!cell) return 0;
  const CString value = cell->GetValue();
  // The item index belongs to the cell's meaning and not to its place on the screen, so it still
  // fits after the columns have been rearranged.
  switch (click->pColumn->GetItemIndex()) {
    case kCidRecvTelItem:
    case kCidOutTelItem: {
      if (IsBlank(value)) break;
      const std::u16string text =
          platform::StrFormatT(u".. Get user from web by tel number (%s)", Trimmed(value).c_str());
      MessageBox(text.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
      break;
    }
    case kCidMemoItem:
      // The memo editor works on the received-call list, so the same button in the status list
      // does nothing.
      if (listId != kCidRecvListId) break;
      GfxShowReportCtrlEditPopup(&m_wndRecvList, listId, click->pRow, click->pColumn,
                                 click->pRow ? click->pRow->GetRecord() : nullptr, click->pItem, 600, 400, 0);
      break;
    case kCidFilePathItem:
      if (!IsBlank(value)) PlayRecording(Trimmed(value));
      break;
    default:
      break;
  }
  return 0;
}

void CCIDRecvWnd::PlayRecording(const std::u16string& path) {
  // A relative path is taken from the program folder, so a recording is found whatever the current
  // folder is. If the file is missing, SND_NODEFAULT keeps Windows from playing the default sound
  // instead.
  const std::u16string full = IsAbsolutePath(path) ? path : m_szExeDir + path;
  // Played in the background: a long recording never holds the window.
  PlaySound(full.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

// ---- log box ------------------------------------------------------------------------------------

void CCIDRecvWnd::AddLogLine(const std::u16string& text) {
  if (!m_edLog.GetSafeHwnd()) return;
  const int end = m_edLog.GetWindowTextLength();
  // Puts an empty selection behind the last character. ReplaceSel then appends there; otherwise it
  // would overwrite whatever the user has selected.
  m_edLog.SetSel(end, end);
  m_edLog.ReplaceSel((text + u"\r\n").c_str());
}

// Empty as long as the log box has no window.
std::u16string CCIDRecvWnd::LogText() const { return m_edLog.GetSafeHwnd() ? m_edLog.GetWindowText() : u""; }

// ---- link events --------------------------------------------------------------------------------

void CCIDRecvWnd::OnLinkMessage(int channel, const std::u16string& text) {
  // Only texts that begin with '1' or '2' are logged. The test for an empty text comes first,
  // because the next one reads the first character.
  if (text.empty() || (text[0] != u'1' && text[0] != u'2')) return;
  AddLogLine(platform::StrFormatT(u" << 수신(%d) : %s", channel, text.c_str()));
}

// The kind decides which arguments count: kind 1 looks at the code and, for some codes, the value;
// kind 5 uses the value and the time.
void CCIDRecvWnd::OnLinkNotify(int kind, int code, int value, double milliseconds) {
  switch (kind) {
    case 1:
      switch (code) {
        // 9 is an error while sending a message and 10 one while receiving; the value is printed
        // with both.
        case 9:
          AddEventLine(platform::StrFormatT(u"메시지 송신중 Error 발생 : %d", value));
          break;
        case 10:
          AddEventLine(platform::StrFormatT(u"메시지 수신중 Error 발생 : %d", value));
          break;
        case 37:
          AddEventLine(platform::StrFormatT(u"Channel(%d)", value));
          break;
        case 17:
          AddEventLine(u"");
          break;
        default:
          // A code without its own text is still reported by number, whereas an unlisted kind
          // leaves no line at all.
          AddEventLine(platform::StrFormatT(u"Notify : %d", code));
          break;
      }
      break;
    case 5:
      // The time arrives in milliseconds and is shown in seconds: 1500 becomes "1.500 s".
      AddEventLine(platform::StrFormatT(u"Ping (%d : %.3lf s)", value, milliseconds / 1000.0));
      break;
    case 6:
    case 14:
    case 20:
    case 48:
      AddEventLine(u"");
      break;
    default:
      break;
  }
}

int CCIDRecvWnd::OnLinkUserRegistryRequest(std::vector<cid_registry_group_s>* groups,
                                           std::vector<cid_registry_user_s>* users) {
  // No user registry exists here: the link is told so by empty lists rather
  // than given invented groups and users it would take for real ones.
  if (groups) groups->clear();
  // Either pointer may be null when the caller does not want that list.
  if (users) users->clear();
  return 0;
}

// ---- options ------------------------------------------------------------------------------------

void CCIDRecvWnd::ReadOptions() {
  // Each read passes the member's present value as the default, so a key that is not in the
  // profile leaves the option unchanged.
  platform::ApplicationProfile& p = platform::AppProfile();
  m_nVoiceRecord = p.GetProfileInt(kCidSection, kCidProfileVoiceRecord, static_cast<int>(m_nVoiceRecord));
  const std::u16string url = p.GetProfileString(kCidSection, kCidProfileWebUrl, m_szWebUrl);
  // Clips the stored address to kCidWebUrlMax characters. The closing zero goes behind them, so
  // the buffer needs room for one character more than that limit.
  const size_t n = std::min<size_t>(url.size(), kCidWebUrlMax);
  std::memcpy(m_szWebUrl, url.data(), n * sizeof(TCHAR));
  m_szWebUrl[n] = 0;
  m_nDevCheckTimerOn = p.GetProfileInt(kCidSection, kCidProfileDevCheckTimer, static_cast<int>(m_nDevCheckTimerOn));
  m_nRecvCheckTimerOn = p.GetProfileInt(kCidSection, kCidProfileRecvCheckTimer, static_cast<int>(m_nRecvCheckTimerOn));
  const int port = static_cast<int>(p.GetProfileInt(kCidSection, kCidProfileTcpPort, m_nTCPPort));
  // A stored 0 or 70000 is refused and the earlier port stays.
  if (IsValidPort(port)) m_nTCPPort = port;
  m_nAbsentMode = p.GetProfileInt(kCidSection, kCidProfileAbsentMode, static_cast<int>(m_nAbsentMode));
  m_nOpenWebBrowserOnCallRecved =
      p.GetProfileInt(kCidSection, kCidProfileOpenWeb, static_cast<int>(m_nOpenWebBrowserOnCallRecved));
  m_nAutoSMSResponse = p.GetProfileInt(kCidSection, kCidProfileAutoSms, static_cast<int>(m_nAutoSMSResponse));
}

void CCIDRecvWnd::SaveOptions() {
  // A control is read only while its window exists; otherwise the member keeps its value and that
  // value is written. An unusable number in the port box likewise leaves the earlier port in
  // place.
  if (m_edTcpPort.GetSafeHwnd()) {
    const int port = m_edTcpPort.GetIntValue();
    if (IsValidPort(port)) m_nTCPPort = port;
  }
  if (m_chkVoiceRecord.GetSafeHwnd()) m_nVoiceRecord = m_chkVoiceRecord.GetCheck() ? 1 : 0;
  if (m_chkWebBrowser.GetSafeHwnd()) m_nOpenWebBrowserOnCallRecved = m_chkWebBrowser.GetCheck() ? 1 : 0;
  // The text is taken even while the box is read-only, so switching the browser option off does
  // not lose the address.
  if (m_edWebUrl.GetSafeHwnd()) {
    const std::u16string url = m_edWebUrl.GetWindowText();
    const size_t n = std::min<size_t>(url.size(), kCidWebUrlMax);
    std::memcpy(m_szWebUrl, url.data(), n * sizeof(TCHAR));
    m_szWebUrl[n] = 0;
  }
  platform::ApplicationProfile& p = platform::AppProfile();
  p.WriteProfileInt(kCidSection, kCidProfileVoiceRecord, static_cast<int>(m_nVoiceRecord));
  p.WriteProfileString(kCidSection, kCidProfileWebUrl, m_szWebUrl);
  p.WriteProfileInt(kCidSection, kCidProfileDevCheckTimer, static_cast<int>(m_nDevCheckTimerOn));
  p.WriteProfileInt(kCidSection, kCidProfileRecvCheckTimer, static_cast<int>(m_nRecvCheckTimerOn));
  p.WriteProfileInt(kCidSection, kCidProfileTcpPort, m_nTCPPort);
  p.WriteProfileInt(kCidSection, kCidProfileAbsentMode, static_cast<int>(m_nAbsentMode));
  p.WriteProfileInt(kCidSection, kCidProfileOpenWeb, static_cast<int>(m_nOpenWebBrowserOnCallRecved));
  p.WriteProfileInt(kCidSection, kCidProfileAutoSms, static_cast<int>(m_nAutoSMSResponse));
}

// The order matters: the device is closed while its channel map still exists, and the options are
// saved while the controls can still be read. After the base call their windows are gone.
BOOL CCIDRecvWnd::DestroyWindow() {
  m_bRunning = FALSE;
  if (m_bDevOpened && m_pDevice) {
    m_pDevice->Close(&m_mapChannels);
    // Cleared so that a second call does not close the device again and a late timer tick does not
    // read from it.
    m_bDevOpened = FALSE;
  }
  std::free(m_pszWavFolder);
  // The destructor frees the same pointer, and null makes that second call harmless.
  m_pszWavFolder = nullptr;
  SaveOptions();
  return CWnd::DestroyWindow();
}

// ---- report callbacks ---------------------------------------------------------------------------

int CCIDRecvWnd::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                                  int, CXTPReportRecord*, CXTPReportRecordItem*) {
  // The lists ask their parent through these callbacks. This one answers 0 without looking at its
  // arguments; item-button clicks are handled in OnNotify.
  return 0;
}

int CCIDRecvWnd::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD, int,
                                             CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}

int CCIDRecvWnd::_IsReportItemCellEditable(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                           CXTPReportRecord*, CXTPReportRecordItem*) {
  // The same answer for each list, row and column, so no cell is held back from editing here.
  return 1;
}

int CCIDRecvWnd::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }

void CCIDRecvWnd::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}

int CCIDRecvWnd::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }

void CCIDRecvWnd::_OnNewItemValueAutoSearched(UINT, CXTPReportRecord*, int, UINT, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                              LPCTSTR, LPCTSTR, LPCTSTR) {}

}  // namespace siltra
