#pragma once
// The shop item view of Orlesk: a toolbar across the top, the shop list of one
// category on the left (a tab control holding the report) and the selected
// shop's page on the right (a tab control holding the web browser), a movable
// splitter between them. Rimbald is these sources built again with
// KV_SHOP_RIMBALD: another class, window class, title, code, modules-on key,
// right tab caption and image file; every other text, key and address is the
// same.
//
// Profile (the application's, section "Settings"): "Shopping-TrackerPos" and
// "lastScene", read at creation, written when the window goes;
// "Shopping-TrackerPos" also after each splitter drag.
#include <string>

#include "base_views.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/kits/web/web_browser2.h"
#include "platform/ui/menu.h"
#include "shop_list.h"
#include "two_pane_layout.h"
#include "vexa_result_pkt.h"

#ifdef KV_SHOP_RIMBALD
#define SHOP_VIEW_CLASS CRimbaldView
#else
#define SHOP_VIEW_CLASS COrleskView
#endif

namespace orlesk {

// What the two builds differ in.
#ifdef KV_SHOP_RIMBALD
inline constexpr char16_t kShopWndClass[] = u"RimbaldView";
inline constexpr char16_t kShopRightTabCaption[] = u"Doc Items";
inline constexpr char16_t kShopToolbarImages[] = u"res\\rimbald\\toolbar1_merged_images.n.png";
#else
inline constexpr char16_t kShopWndClass[] = u"OrleskView";
inline constexpr char16_t kShopRightTabCaption[] = u"Shop Items";
inline constexpr char16_t kShopToolbarImages[] = u"res\\orlesk\\toolbar1_merged_images.n.png";
#endif

// Control ids and resources.
inline constexpr UINT kShopToolBarId = 0xE800;
inline constexpr UINT kShopToolBarResource = 2200;
inline constexpr UINT kShopLeftTabId = 2213;
inline constexpr UINT kShopListId = 2214;
inline constexpr UINT kShopRightTabId = 2215;
inline constexpr UINT kShopBrowserId = 2216;
inline constexpr UINT kShopContextMenu = 205;
inline constexpr UINT kShopSplitCursor = 9970;
inline constexpr int kShopFirstFetchTimer = 1;
inline constexpr int kShopFirstFetchDelayMs = 100;

// Toolbar controls.
inline constexpr UINT kShopCateComboId = 557;
inline constexpr UINT kShopSearchEditId = 597;
inline constexpr UINT kShopPageComboId = 787;

// Commands.
inline constexpr UINT kShopCmdRefresh = 481;
inline constexpr UINT kShopCmdSearch = 670;
inline constexpr UINT kShopCmdToggleList = 987;
inline constexpr UINT kShopCmdSettings = 572;
inline constexpr UINT kShopCmdHideColumn = 592;
inline constexpr UINT kShopCmdShowColumns = 679;
inline constexpr UINT kShopCmdSave = 57603;
inline constexpr UINT kShopCmdDelete = 451;

// Keys of the host's services and the profile.
inline constexpr char16_t kShopModuleKey[] = u"orlesk";
inline constexpr char kShopDragFormat[] = "ORLESK_CATEGORY_RPT_CTL_Report";
inline constexpr char16_t kShopSettingsSection[] = u"Settings";
inline constexpr char16_t kShopTrackerKey[] = u"Shopping-TrackerPos";
inline constexpr char16_t kShopSceneKey[] = u"lastScene";
inline constexpr char16_t kShopCategoryConstraints[] = u"12:쇼핑몰;";
inline constexpr int kShopSettingsPage = 34;
inline constexpr int kShopSettingsBlockSize = 2626;
inline constexpr int kShopSettingsKeyOffset = 106;

// Module flag bits.
inline constexpr DWORD kShopFlagList = 0x01;
inline constexpr DWORD kShopFlagPreview = 0x10;
// State word bit: the first initial update is done.
inline constexpr DWORD kShopStateInitialized = 0x10000;
// Option bit: append an empty row after an edit.
inline constexpr DWORD kShopOptionAppendRow = 0x04;

// Host requests.
inline constexpr int kShopRunSave = 3;
inline constexpr int kShopRunFetch = 13;
inline constexpr int kShopRunFetch2 = 46;
inline constexpr int kShopMngrSave = 3;
inline constexpr int kShopMngrSave2 = 7;
inline constexpr int kShopMngrFetch = 13;
inline constexpr int kShopMngrFetch2 = 14;
inline constexpr int kShopMngrEnable = 79;
inline constexpr int kShopFullScreenMode = 16;
inline constexpr DWORD kShopFullScreenLength = 33;

// Texts of the waiting window and the boxes.
inline constexpr char16_t kShopWaitTitle[] = u"Fetching data.";
inline constexpr char16_t kShopWaitText[] = u"Please wait.....";
inline constexpr char16_t kShopTextNothingChanged[] = u"Nothing changed";
inline constexpr char16_t kShopTextSaveQuestion[] =
    u"Do you want to save changes ? \nLeft Modified : %d\nRight Changed = %d(Add : %d, Update : %d)\n You can save "
    u"changed items all at once.You don't need to save every time.  Do you still want to save?";
// Keyword keys of the results, with their defaults ("%d" the count).
inline constexpr char16_t kShopKeyUpdated[] = u"IDS_MSG_ITEMS_UPDATED_RESULT";
inline constexpr char16_t kShopTextUpdated[] = u"Items updated: %d";
inline constexpr char16_t kShopTextUpdatedKo[] = u"%d개 항목이 반영되었습니다.";
inline constexpr char16_t kShopKeyNoSelection[] = u"IDS_MSG_NO_ITEM_SELECTED";
inline constexpr char16_t kShopTextNoSelection[] = u"No item selected.";
inline constexpr char16_t kShopTextNoSelectionKo[] = u"선택된 항목이 없습니다.";
inline constexpr char16_t kShopKeyConfirmDelete[] = u"IDS_MSG_CONFIRM_DELETE";
inline constexpr char16_t kShopTextConfirmDelete[] = u"Do you want to delete the %d selected items?";
inline constexpr char16_t kShopTextConfirmDeleteKo[] = u"선택한 %d개 항목을 삭제할까요?";

class SHOP_VIEW_CLASS : public CDbBaseNormalView {
  DECLARE_DYNCREATE(SHOP_VIEW_CLASS)

 public:
  SHOP_VIEW_CLASS();
  ~SHOP_VIEW_CLASS() override;

  // ---- window (shop_view.cpp)
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnInitialUpdate() override;
  void OnDestroy() override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  virtual void BeginModalState();
  virtual void EndModalState();
  // The two operations the view adds: a new login record (with `refresh`,
  // RefreshWindowAll), and one that answers 0.
  virtual void SetLoginRecord(login_info_s* login, void* reserved, BOOL refresh);
  virtual int ReservedOperation(int a, int b, int c, int d);
  // The toolbar's request for a custom control.
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  LRESULT OnVexaRunCmd(WPARAM wParam, LPARAM lParam);
  LRESULT OnVexaStateChanged(WPARAM wParam, LPARAM lParam);

  // ---- CDbViewBase
  int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                       CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                       CXTPReportRecordItem* item) override;
  int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a, CXTPReportColumn* column,
                                  DWORD b, int c, CXTPReportRecord* record, CXTPReportRecordItem* item) override;
  int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record) override;
  int RefreshUITextByLanguageId(int language) override;
  int RefreshWindowAll() override;
  int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword, void* params,
                    TCHAR separator, BYTE paramType) override;
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;
  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;
  int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType) override;

  // ---- layout and splitter (shop_view_layout.cpp)
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  virtual void LayoutPanes();
  // A completed drag to `pos`: stored with its saved copy, the list pane
  // shown above 3, the profile written, laid out and repainted.
  virtual void OnSplitterDragged(int pos);
  virtual void ToggleListPane();

  // ---- list, fetch, search, preview (shop_view_list.cpp)
  // The list fetch; with `waiting` inside the host's waiting window.
  virtual int FetchList(BOOL waiting);
  virtual void ApplySearch();
  // Navigates the browser to `url` when it is an http or https address;
  // anything else is refused (the browser stays where it is). TRUE when
  // navigated.
  virtual BOOL ShowPreview(const CString& url);
  // The report notifications of the list: TRUE when handled.
  virtual BOOL OnListNotify(UINT id, NMHDR* nm, LRESULT* result);
  // After a value or check change: the empty-row rule.
  virtual void AppendEmptyRowAfter(CXTPReportRecord* changed);
  // Columns from the host (key "orlesk", set 1) into the list; `build` 1
  // rebuilds them, 0 renames the existing ones.
  virtual BOOL LoadColumns(int language, int build);

  // ---- commands (shop_view_commands.cpp)
  // The command table: TRUE when `id` is one of the view's commands.
  virtual BOOL OnShopCommand(UINT id);
  virtual void OnUpdateShopCommand(UINT id, CCmdUI* cmd);
  // Save with the question and the result box (`ask`), or silently for the
  // host; the pairs applied.
  virtual int SaveChanges(BOOL ask);
  virtual int DeleteSelected();
  virtual void ShowSettings();
  virtual void HideClickedColumn();
  virtual void ShowAllHiddenColumns();
  virtual void OnLogout();
  // A text of the host's keyword service in the current language, the
  // default when the host has none.
  virtual CString Keyword(const char16_t* key, const char16_t* english, const char16_t* korean = nullptr);
  // `format` with its first "%d" replaced by `value` (host texts are never
  // used as printf formats).
  static CString FillCount(const CString& format, int value);
  BOOL IsLoggedIn() const;
  // The running splitter drag's messages: TRUE when the drag took the message.
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The upload's head values from the view's numbers.
  ShopUploadHead UploadHead() const;
  // The category upload address of the run settings.
  std::string CateUpUrl() const;

  // ---- fields
  login_info_s* m_pLogin = nullptr;             // not owned
  app_run_setting_s* m_pAppSettings = nullptr;  // not owned
  CXTPToolBar m_wndToolBar;
  CXTPTabControl m_wndLeftTab;                  // 2213
  CMyReportCtrl m_wndList;                      // 2214
  CXTPTabControl m_wndRightTab;                 // 2215
  CWebBrowser2 m_wndBrowser;                    // 2216
  CXTPControlComboBox* m_cbCategory = nullptr;  // owned by the toolbar
  CXTPControlComboBox* m_cbPage = nullptr;
  CXTPControlEdit* m_editSearch = nullptr;
  CString m_strSearch;
  int m_nProject = 10;      // "prj", "prj0"
  int m_nProjectType = 10;  // "ptp0"
  int m_nTrackerPos = 90;
  int m_nTrackerSaved = 90;
  CRect m_rcSplitter;
  BOOL m_bListShown = TRUE;
  BOOL m_bColumnsChanged = FALSE;
  BOOL m_bShownOnce = FALSE;
  int m_nScene = 0;
  int m_nZoom = 100;
  DWORD m_dwOptionFlags = kShopOptionAppendRow;
  kv_layout::TwoPaneLayout m_layout{};              // the last layout
  CCategoryRptCtlRecord* m_pEmptyRecord = nullptr;  // row of m_wndList
  // The last right click: list id, column, row and record.
  int m_nClickedList = 0;
  int m_nClickedCol = -1;
  int m_nClickedRow = -1;
  CXTPReportRecord* m_pClickedRecord = nullptr;
  CMenu m_menuContext;
  HCURSOR m_hSplitCursor = nullptr;
  HBITMAP m_hToolbarImages = nullptr;
  VexaResultPkt_s m_resultPkt{};

 protected:
  CXTPSplitterTracker m_tracker;
};

}  // namespace orlesk
