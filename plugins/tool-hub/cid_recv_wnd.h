#pragma once
// CCIDRecvWnd: the caller-ID window (callerid). A skinned child window with
// three tabs (settings, received calls, line status), the received calls of
// the settings database's WX_CALL_LOG, a status list, on/off switches of the
// caller-ID features, the TCP port and web address used when a call arrives,
// and a log box. Nothing of the hub creates it: an owner calls Create, gives
// it a settings database (SetSettingsDb) and loads the call log (LoadCallLog).
//
// Contract:
//  - Options live in the application profile, section "Settings", keys
//    "CID-..." (kCidProfile*); they are read on WM_CREATE and written by
//    DestroyWindow only (from the controls where they exist).
//  - Files below the program folder (SetProgramFolder before Create; the
//    running program's folder otherwise): the skins "res\cti\<skin>_n.bmp"
//    and "_p.bmp", the background "res\cti\bg.png" (missing files draw plain)
//    and the sound folder "wavfiles\", made when missing.
//  - The device layer (cid_device.h) opens no device here; with the device
//    check on, timers 3 (100 ms) and 4 (1 s, open retried) run anyway.
//  - A recording is played asynchronously (the UI thread never waits for it);
//    a relative path is taken below the program folder.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cid_device.h"
#include "my_button.h"
#include "my_report_ctrl.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/wnd.h"
#include "x_picture.h"

namespace siltra {

// Control ids.
inline constexpr UINT kCidTabConfigId = 6089;
inline constexpr UINT kCidTabRecvId = 6090;
inline constexpr UINT kCidRecvOnId = 6091;
inline constexpr UINT kCidCallComboId = 6092;
inline constexpr UINT kCidWebBrowserId = 6093;
inline constexpr UINT kCidVoiceRecordId = 6094;
inline constexpr UINT kCidUsbConnectId = 6095;
inline constexpr UINT kCidAbsentId = 6096;
inline constexpr UINT kCidTcpConnectId = 6097;
inline constexpr UINT kCidSmsResponseId = 6098;
inline constexpr UINT kCidCtiStatusLabelId = 6099;
inline constexpr UINT kCidCallStatusLabelId = 6100;
inline constexpr UINT kCidTcpPortLabelId = 6101;
inline constexpr UINT kCidTcpPortEditId = 6102;
inline constexpr UINT kCidLogEditId = 6103;
inline constexpr UINT kCidRecvListId = 6104;
inline constexpr UINT kCidStatusListId = 6105;
inline constexpr UINT kCidTabStatusId = 6106;
inline constexpr UINT kCidWebUrlEditId = 6107;
inline constexpr UINT kCidDeviceComboId = 6108;
inline constexpr UINT kCidSearchEditId = 6109;
inline constexpr UINT kCidSearchButtonId = 6110;

// Timers.
inline constexpr UINT_PTR kCidIdleTimer = 1;         // every second, nothing
inline constexpr UINT_PTR kCidReadTimer = 3;         // 100 ms, the device's read step
inline constexpr UINT_PTR kCidDeviceCheckTimer = 4;  // 1 s, open retry and channel ticks

// Layout flag-word bits (layout 1).
inline constexpr DWORD kCidLayoutTabs = 0x01;
inline constexpr DWORD kCidLayoutSettings = 0x02;
inline constexpr DWORD kCidLayoutRecvList = 0x04;
inline constexpr DWORD kCidLayoutStatusList = 0x08;
inline constexpr DWORD kCidLayoutRecvOn = 0x10;

inline constexpr int kCidStatusPlaceholderRows = 20;
inline constexpr int kCidWebUrlMax = 260;
inline constexpr int kCidDefaultTcpPort = 5002;

inline constexpr char16_t kCidSection[] = u"Settings";
inline constexpr char16_t kCidProfileVoiceRecord[] = u"CID-VoiceRecord";
inline constexpr char16_t kCidProfileWebUrl[] = u"CID-WebUrl";
inline constexpr char16_t kCidProfileDevCheckTimer[] = u"CID-DevCheckTimerOn";
inline constexpr char16_t kCidProfileRecvCheckTimer[] = u"CID-RecvCheckTimerOn";
inline constexpr char16_t kCidProfileTcpPort[] = u"CID-TCPPort";
inline constexpr char16_t kCidProfileAbsentMode[] = u"CID-AbsentMode";
inline constexpr char16_t kCidProfileOpenWeb[] = u"CID-OpenWebBrowserOnCallRecved";
inline constexpr char16_t kCidProfileAutoSms[] = u"CID-AutoSMSResponse";

// What a user-registry request of the signalling link is answered with.
struct cid_registry_group_s {
  int number = 0;
  std::u16string name;
};
struct cid_registry_user_s {
  int number = 0;
  std::u16string name;
  std::u16string text;
};

// ---- callerid (cid_recv_wnd.cpp)
class CCIDRecvWnd : public CWnd, public CObject {
  DECLARE_DYNCREATE(CCIDRecvWnd)

 public:
  explicit CCIDRecvWnd(DWORD ownerValue = 0);
  ~CCIDRecvWnd() override;

  // Registers the class "CCIDRecvWnd" and makes a visible child of the parent
  // at (0, 0, 100, 100); TRUE when the window exists.
  virtual BOOL Create(CWnd* parent);
  // Clears the running flag, releases an open device's channels, saves the
  // options, then destroys the window.
  BOOL DestroyWindow() override;

  // ---- report callbacks and the window's own operations
  virtual int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                               CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                               CXTPReportRecordItem* item);  // 0
  virtual int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                          CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                          CXTPReportRecordItem* item);  // 0
  virtual int _IsReportItemCellEditable(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                        CXTPReportColumn* column, CXTPReportRecord* record,
                                        CXTPReportRecordItem* item);  // 1
  virtual int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row,
                                    CXTPReportRecord* record);  // 0
  virtual void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* record, CXTPReportRecord* previous);
  virtual int _OnNewItemParsed(UINT id, int a, CXTPReportRecord* record);  // 0
  virtual void _OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, int a, UINT b, LPCTSTR t1, LPCTSTR t2,
                                           LPCTSTR t3, LPCTSTR t4, LPCTSTR t5, LPCTSTR t6, LPCTSTR t7);
  virtual CMyReportCtrl* GetRecvCallReport() { return &m_wndRecvList; }
  virtual int GetClientRectOf(UINT id, RECT* rect);  // 0
  // Copies the background picture (900 x 630 from 0, 0), or fills with the
  // window colour without one; 1.
  virtual int DrawBackground(CDC* dc);
  virtual void OnReservedOp1() {}
  virtual void OnReservedOp2() {}

  // ---- owner
  void SetProgramFolder(const std::u16string& folder) { m_szExeDir = folder; }
  const std::u16string& ProgramFolder() const { return m_szExeDir; }
  void SetSettingsDb(sqlite3* db) { m_pDb = db; }
  sqlite3* SettingsDb() const { return m_pDb; }
  // The device layer (before Create); the default one opens nothing.
  void SetDevice(std::unique_ptr<CidDevice> device);
  CidDevice* Device() const { return m_pDevice.get(); }

  // Refills the received-call list with the newest calls of the settings
  // database (none without one), then populates it; the number of rows.
  int LoadCallLog();

  // Shows the controls of the flag word (layout 1) with `show` and enables
  // them by `enableMask`; hides a control whose bit is clear when
  // `hideMask` has it. SW_SHOW records the layout and flag word; with
  // `place` the window takes the layout's place and size.
  void SwitchLayout(int layout, DWORD flags, int show, DWORD enableMask = 0xFF, DWORD hideMask = 0xFF,
                    BOOL place = FALSE);
  int Layout() const { return m_nLayout; }
  DWORD LayoutFlags() const { return m_dwLayoutFlags; }

  // ---- log box
  void AddLogLine(const std::u16string& text);
  void AddEventLine(const std::u16string& text) { AddLogLine(u"* " + text + u" *"); }
  std::u16string LogText() const;

  // ---- link events (no signalling link is connected on this system)
  void OnLinkMessage(int channel, const std::u16string& text);
  void OnLinkNotify(int kind, int code, int value, double milliseconds);
  // Answers a user-registry request: this system keeps no user registry, so
  // both lists stay empty; the number of users given (0).
  int OnLinkUserRegistryRequest(std::vector<cid_registry_group_s>* groups, std::vector<cid_registry_user_s>* users);

  // ---- state
  BOOL IsRunning() const { return m_bRunning; }
  BOOL DeviceOpened() const { return m_bDevOpened; }
  int OpenAttempts() const { return m_nOpenTries; }
  const std::u16string& WavFolder() const { return m_szWavFolderW; }
  CidChannelMap& Channels() { return m_mapChannels; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  BOOL OnEraseBkgnd(HDC dc) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  void ReadOptions();
  void SaveOptions();
  void LoadSkins();
  void CreateControls();
  void SelectTab(UINT id);
  void FlipOption(UINT id);
  void ToggleWebBrowserOption();
  void OnDeviceCheckTick();
  LRESULT OnItemButton(UINT listId, XTP_NM_REPORTITEMCONTROL* click);
  void PlayRecording(const std::u16string& path);
  HBITMAP Skin(const std::u16string& name, bool pressed) const;
  std::u16string ResPath(const std::u16string& relative) const;

 public:
  DWORD m_dwOwnerValue = 0;
  BOOL m_bRunning = TRUE;
  sqlite3* m_pDb = nullptr;

  // Options.
  DWORD m_nDevCheckTimerOn = 1;
  DWORD m_nRecvCheckTimerOn = 1;
  DWORD m_nVoiceRecord = 0;
  DWORD m_nAbsentMode = 0;
  DWORD m_nOpenWebBrowserOnCallRecved = 0;
  DWORD m_nAutoSMSResponse = 1;
  DWORD m_nAutoTCPConnect = 1;  // not saved
  int m_nTCPPort = kCidDefaultTcpPort;
  TCHAR m_szWebUrl[kCidWebUrlMax + 1] = {};

  // Device state.
  BOOL m_bDevOpened = FALSE;
  BOOL m_bReading = FALSE;
  int m_nOpenTries = 0;
  int m_nReadSteps = 0;
  int m_nDeviceTicks = 0;
  CidChannelMap m_mapChannels;
  int m_nDeviceType = kCidDeviceGxVoice;

  char* m_pszWavFolder = nullptr;  // UTF-8, heap copy
  std::u16string m_szWavFolderW;

  int m_nLayout = 0;
  DWORD m_dwLayoutFlags = 0;

  CFont m_Font;
  HBITMAP m_hBackground = nullptr;
  std::map<std::u16string, HBITMAP> m_mapSkins;  // "<skin>_n" / "<skin>_p", owned

  CMyButton m_btnTabConfig;
  CMyButton m_btnTabStatus;
  CMyButton m_btnTabRecv;
  CMyButton m_chkRecvOn;
  CxEdit m_edSearch;
  CMyButton m_btnSearch;
  CxComboBox m_cbDeviceType;
  CxComboBox m_cbCall;
  CMyButton m_chkWebBrowser;
  CMyButton m_chkVoiceRecord;
  CMyButton m_chkUsbConnect;
  CMyButton m_chkAbsent;
  CMyButton m_chkTcpConnect;
  CMyButton m_chkSmsResponse;
  CxPicture m_lbCtiStatus;
  CxPicture m_lbCallStatus;
  CxPicture m_lbTcpPort;
  CxEdit m_edTcpPort;
  CxEdit m_edWebUrl;
  CxEdit m_edLog;
  CMyReportCtrl m_wndRecvList;
  CMyReportCtrl m_wndStatusList;

 private:
  std::u16string m_szExeDir;
  std::unique_ptr<CidDevice> m_pDevice;
};

}  // namespace siltra
