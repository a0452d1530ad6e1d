#pragma once
// CSMSDlg: the SMS/MMS window. A resizable modeless dialog (template 130) in
// which a logged-in user writes a short or long message, collects recipients
// from a personal and a shared address book and sends one message per number
// through the web API's SMS service, then looks at the send results.
//
// The frame (sms_dlg.cpp): the controls, the toolbar (resource 210) with its
// group combo and keyword edit, two tab controls (address book 984 with the
// personal 947, shared 881 and result 656 lists; recipients 986 with the
// recipients list 851), scenes and layout, the login state, the profile
// settings (section "Settings"; the session id and check codes are sealed,
// see sealed_text.h), host messages and parameters, command routing and
// enabling, and keyboard handling. The address book (sms_address_book.cpp)
// and composing and sending (sms_send_dlg.cpp) are members of the same class;
// the four server lists run on the report-list scaffold (sms_lists.cpp).
//
// A host creates it through its runtime class ("CSMSDlg", all constructor
// arguments null) or the constructor, calls Create with a parent, and hands it
// the login record, run settings and callbacks through the setters (before or
// after creation). Every member runs on the host's UI thread.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "login_info.h"
#include "member_records.h"
#include "my_report_ctrl.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/ctrls.h"
#include "report_list_scaffold.h"
#include "sms_compose.h"  // composing and sending
#include "vexa_base.h"
#include "xtp_prop_exchange.h"
#include "xtp_resize_dialog.h"
#include "xtp_themed_ctrls.h"

struct vexa_callbacks_s;
class CMySMSUserItem;
struct SmsExcelImportResult;
template <class T>
class CAVLTree;

// ---- resources and control ids
#define IDD_SMS_DLG 130
#define IDR_SMS_TOOLBAR 210
#define IDR_SMS_POPUP_MENU 209
#define IDC_SMS_MSG_EDIT 754
#define IDC_SMS_MMS_TITLE_EDIT 214
#define IDC_SMS_MSG_TEMPLATE_COMBO 704
#define IDC_SMS_MSG_GROUP_BOX 928
#define IDC_SMS_MSG_RULE_LABEL 397
#define IDC_SMS_MSG_LENGTH_LABEL 755
#define IDC_SMS_CREDIT_LABEL 288
#define IDC_SMS_SEND_PROGRESS 980
#define IDC_SMS_RECIPIENT_ADD_BUTTON 848
#define IDC_SMS_RECIPIENT_GROUP_ADD_BUTTON 850
#define IDC_SMS_PREVIEW_BUTTON 643
#define IDC_SMS_SEND_BUTTON 895
#define IDC_SMS_ADDRESS_TAB 984
#define IDC_SMS_RECIPIENTS_TAB 986
#define IDC_SMS_USER_BUDDY_RPT 947
#define IDC_SMS_SHARED_BUDDY_RPT 881
#define IDC_SMS_RESULT_RPT 656
#define IDC_SMS_RECIPIENTS_RPT 851
#define IDC_SMS_TOOLBAR_ID 0xE800
// Edits a host may put beside the message edit (Ctrl+A/C/V/X) and the address paste box (Ctrl+V).
#define IDC_SMS_HOST_EDIT1 942
#define IDC_SMS_HOST_EDIT2 953
#define IDC_SMS_ADDRESS_PASTE_EDIT 9002
// Icons of the preview and send buttons.
#define IDI_SMS_PREVIEW 161
#define IDI_SMS_SEND 177

// ---- commands (toolbar 210, menu 209 and the buttons)
#define ID_SMS_FILL 287           // charge credit
#define ID_SMS_LOGIN 948
#define ID_SMS_LOGOUT 949
#define ID_SMS_FILE_OPEN 57601    // Excel import
#define ID_SMS_FILE_SAVE 57603
#define ID_SMS_FILE_PRINT 57607
#define ID_SMS_EDIT_COPY 57634
#define ID_SMS_EDIT_PASTE 57637
#define ID_SMS_ADDRESS_SAVE 386
#define ID_SMS_ADDRESS_REFRESH 379
#define ID_SMS_ADDRESS_DELETE 576
#define ID_SMS_ADDRESS_COPY 330
#define ID_SMS_ADDRESS_PASTE 804
#define ID_SMS_GROUP_ADD 360
#define ID_SMS_GROUP_DELETE 361
#define ID_SMS_ITEM_ADD 542
#define ID_SMS_PAYPAL 805
#define ID_SMS_AUTO_LOGIN 934
#define ID_SMS_FILE_REFRESH 481
#define ID_SMS_FILE_DELETE 451
#define ID_SMS_SEARCH 670
#define ID_SMS_TOOL_375 375       // a toolbar button without a handler
#define ID_SMS_TOOL_318 318       // enabled while logged in; no handler
// Toolbar custom controls.
#define IDC_SMS_GROUP_COMBO 510
#define IDC_SMS_KEYWORD_EDIT 597
#define IDC_SMS_COMBO_557 557
#define IDC_SMS_COMBO_586 586
#define IDC_SMS_COMBO_715 715
#define IDC_SMS_PAGE_COMBO 787
#define IDC_SMS_START_DATE 899
#define IDC_SMS_END_DATE 434

// Scene group bits of RefreshCtrls.
#define SMS_GROUP_TOOLBAR 0x01
#define SMS_GROUP_ADDRESS_TAB 0x10
#define SMS_GROUP_RECIPIENTS_TAB 0x20

// Recipient rows made by a login-state refresh.
#define SMS_RECIPIENT_ROWS 7
// Bytes of the login record (cleared whole by a logout).
#define SMS_LOGIN_RECORD_SIZE 3593

// Profile section and keys.
#define SMS_PROFILE_SECTION u"Settings"
#define SMS_KEY_AUTO_LOGIN u"SMS-AutoLogin"
#define SMS_KEY_UID u"SMS-UID"
#define SMS_KEY_SSID u"SMS-SSID"
#define SMS_KEY_CVC1 u"SMS-CVC1"
#define SMS_KEY_CVC2 u"SMS-CVC2"
#define SMS_KEY_COMID u"SMS-COMID"
// Setting (same section) with the SMS web site's scheme and host; without
// it, the host of the fixed scripts (GfxGetReportListScriptHost).
#define SMS_KEY_WEB_HOST u"SMS-WebHost"
#define SMS_CHARGE_PAGE u"/2010/ko/sms/fill-mini.asp"

// ---- host callbacks
// Status: (context, data, kind, value, two numbers, two 8-bit texts, a character).
typedef int (*callbackdef_sms_status)(void* context, void* data, int kind, int value, unsigned long n1,
                                      unsigned long n2, char* text1, char* text2, char ch);
// Address-book search offered by the host (stored, not called by the dialog).
typedef int (*callbackdef_sms_search_address_book)(void* context, int kind, const TCHAR* keyword, int flags,
                                                   TCHAR* out);
// Keyword text: (context, key, English, Korean, other text, two ints, out buffer, out length).
typedef int (*callbackdef_sms_keyword_check)(void* context, const TCHAR* key, const TCHAR* english,
                                             const TCHAR* korean, const TCHAR* other, int n1, int language,
                                             TCHAR* out, long* outLength);

// A tab control that hands its pages' report notifications (the lists 851
// to 947) on to its own parent, the dialog.
class BRENNIC_API CSMSTabCtrl : public CXTPTabControl {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CSMSDlg;
// Handlers routed by the dialog, registered by the file that defines them:
//   static const CSMSDlg::CommandRoute kRoute(ID_SMS_ADDRESS_REFRESH, &CSMSDlg::OnBnClickedAddressRefreshButton);
// A command without a registered handler does nothing.
using sms_command_handler_t = void (CSMSDlg::*)();
using sms_update_handler_t = void (CSMSDlg::*)(CCmdUI*);
using sms_notify_handler_t = void (CSMSDlg::*)(NMHDR*, LRESULT*);

class BRENNIC_API CSMSDlg : public CXTPResizeDialog, public CVexaBase, public CReportListScaffold, public CObject {
  DECLARE_DYNCREATE(CSMSDlg)

 public:
  CSMSDlg(CWnd* parent = nullptr, const TCHAR* exeFolder = nullptr, app_run_setting_s* settings = nullptr,
          login_info_s* login = nullptr);
  ~CSMSDlg() override;

  // ---- routing registrations (static objects of the defining files)
  // A command (code 0: menu, toolbar and button clicks) or a control
  // notification of WM_COMMAND (EN_CHANGE of 754, CBN_SELCHANGE of 704).
  struct CommandRoute {
    CommandRoute(UINT id, sms_command_handler_t handler, UINT code = 0);
  };
  struct UpdateRoute {
    UpdateRoute(UINT id, sms_update_handler_t handler);
  };
  // A WM_NOTIFY code of control `id` (0: every id of the dialog's lists); a
  // WM_COMMAND notification code of a control also reaches it, with null
  // arguments, when no CommandRoute has that id and code.
  struct NotifyRoute {
    NotifyRoute(UINT id, int code, sms_notify_handler_t handler);
  };
  // Calls of the frame into the address book and sending code, set by their
  // files at load time:
  //   static const bool kHooked = (CSMSDlg::Hooks().addReceiver = &CSMSDlg::AddNewSMSReceiver, true);
  // A hook left null skips that step (the frame still works).
  using add_receiver_fn = CXTPReportRecord* (CSMSDlg::*)(int comIdx, int userIdx, const TCHAR* name,
                                                          const TCHAR* callName, const TCHAR* tel, DWORD* code,
                                                          BOOL hide, BOOL focus, BOOL redraw);
  using paste_address_fn = int (CSMSDlg::*)(CMyReportCtrl* report, const TCHAR* text, int populate, DWORD* overflow);
  using get_cash_fn = int (CSMSDlg::*)();
  using drop_files_fn = void (CSMSDlg::*)(HDROP drop);
  using describe_lists_fn = void (CSMSDlg::*)();
  struct PartHooks {
    describe_lists_fn describeLists = nullptr;  // AddReportList of the four lists (constructor)
    add_receiver_fn addReceiver = nullptr;    // AddNewSMSReceiver
    paste_address_fn pasteAddress = nullptr;  // PasteBuddyAddressBook
    get_cash_fn getUserCash = nullptr;        // GetUserCash
    drop_files_fn dropFiles = nullptr;        // OnDropFiles (address book)
  };
  static PartHooks& Hooks();

  // ---- window
  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;
  virtual UINT GetCurDlgTemplateId() const { return IDD_SMS_DLG; }
  void InitVars();

  // ---- host setters
  // Null: nothing. Else stores the record and shows its cash value in label 288; 1.
  int SetUserInfo(login_info_s* login);
  login_info_s* GetUserInfo() const { return CVexaBase::m_pLoginInfo; }
  void SetAppRunSettingInfo(app_run_setting_s* settings);
  app_run_setting_s* GetAppRunSettingInfo() const { return m_pRunSetting; }
  int SetMainCallbackFuncPtrs(void* context, vexa_callbacks_s* callbacks);
  int SetStatusCallback(void* context, callbackdef_sms_status callback);
  int SetAddressBookSearchCallback(void* context, callbackdef_sms_search_address_book callback);
  void SetKeywordCheckCallback(void* context, callbackdef_sms_keyword_check callback);
  // The keyword text of `key` (200 characters at most), else the English text.
  CString LookupText(const TCHAR* key, const TCHAR* english, const TCHAR* korean);

  // ---- login state
  int IsLogined() const;
  int IsEnabledCommand(UINT id) const;
  void RefreshLoginState(const TCHAR* name, const TCHAR* tel, const TCHAR* msg, int resetRecipients,
                         int reloadLists);
  int RefreshWindow(int n1, int n2, SYSTEMTIME* start, SYSTEMTIME* end, const TCHAR* text, void* data, TCHAR sep,
                    unsigned char flag);
  void RefreshMetrics(int flag);
  void OnLogout();
  void OnLogin() {}

  // ---- scenes and layout
  int ChangeSceneMode(int scene, int previous = -1, int flags = 0xFF, int show = SW_SHOW, int move = FALSE,
                      HWND insertAfter = nullptr, int force = FALSE);
  int RefreshCtrls(int scene, int flags = -1, int show = SW_SHOW, int enable = 0xFF, int hide = 0xFF,
                   int repaint = TRUE);
  void ResizeCtrls();
  // Later layouts: the toolbar over the full client width, 42 pixels high;
  // the splitter (5 pixels wide) at m_nSplitterWidth, which becomes half the
  // client width when it is 2 or less, less the scroll positions; the panes
  // left and right of it below the toolbar. Redrawing is held meanwhile.
  void _ResizeCtrls();
  int GetCurSceneMode() const { return m_nCurSceneMode; }
  int GetCurSceneFlags() const { return m_nCurSceneFlags; }
  int GetCurSceneShow() const { return m_nCurSceneShow; }
  const CRect& GetSceneRect() const { return m_rcScene; }

  // ---- host messages and parameters
  virtual int OnReceivedMsgFromManager(int type, UINT message, UINT wParam, LONG lParam, void* data);
  int OnReceivedParamsFromManager(unsigned long n, void* data, TCHAR sep, unsigned char flag);
  int OnReqShowWindow(int show, unsigned long n, void* text, unsigned char flag);
  int OnCurWndPrepareInitializing(UINT_PTR text, LONG_PTR n);
  int OnCurWndSetParameters(UINT_PTR separator, LONG_PTR text);
  int OnCurWndInitialized(UINT_PTR, LONG_PTR) { return 0; }
  const CStringArray& GetInitTexts() const { return m_arrInitTexts; }
  const CStringArray& GetParamTexts() const { return m_arrParamTexts; }
  TCHAR GetTextSeparator() const { return m_chSeparator; }

  // ---- settings (application profile, section "Settings")
  int LoadSettings();
  int SaveSettings();
  int ConnectServer(unsigned char, int) { return 0; }
  void DisconnectServer() {}
  void OnPayPal() {}
  void OnVexaModuleColumnDefine() {}

  void SetDefaultStyleOfEdit(CXTPControlEdit* edit, XTPButtonStyle style, int width);
  void LoadXMLString(CXTPPropExchangeXMLNode* px, const TCHAR* name, CString& value);
  // The list of the current address-book tab (0 personal, 1 shared, 2 results), or null.
  CMyReportCtrl* GetCurAddressBookReportCtrl(int* tab);

  // ---- file commands
  void OnFileSave();
  void OnFileRefresh();
  void OnFileDelete();
  void OnFileOpen();  // the Excel import of the address book
  void OnBnClickedSmsAutoLoginCheck();
  void OnUpdateSmsAutoLoginCheck(CCmdUI* ui);
  void OnUpdateLogined(CCmdUI* ui);   // enabled while logged in
  void OnUpdateAlways(CCmdUI* ui);    // always enabled
  void OnUpdateLogin(CCmdUI* ui) { OnUpdateAlways(ui); }
  void OnUpdateLogout(CCmdUI* ui) { OnUpdateAlways(ui); }
  // Command enabling as the toolbar's update pass asks it (1 enabled, 0 not, -1 no handler).
  int QueryCommandEnabled(UINT id);
  // Runs the registered handler of command `id`; FALSE when there is none.
  BOOL RouteCommand(UINT id);

  // Exported handlers no message map binds.
  void OnBnClickedSmsJoinButton();
  void OnUpdateSmsJoinButton(CCmdUI* ui);
  void OnReportCheckItem(NMHDR* hdr, LRESULT* result);
  void OnReportCheckItem2(NMHDR* hdr, LRESULT* result);
  void OnBuddyReportValueChanged(NMHDR* hdr, LRESULT* result);
  const CString& GetJoinUrl() const { return m_strJoinUrl; }

  // ---- scaffold hooks
  BOOL OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*, int, int,
                                        CXTPReportRecord*, CXTPReportRecordItem*) override {
    return FALSE;
  }
  BOOL OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*, int, int,
                                   CXTPReportRecord*, CXTPReportRecordItem*) override {
    return FALSE;
  }
  BOOL OnReportRowSelChanged(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportRecord*) override { return FALSE; }
  virtual BOOL OnReportItemDblClicked(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportRecord*) { return FALSE; }

  // ---- controls
  CXTPToolBar& GetToolBar() { return m_wndToolBar; }
  CXTPTabControl& GetAddressTab() { return m_wndAddressTab; }
  CXTPTabControl& GetRecipientsTab() { return m_wndRecipientsTab; }
  CMyReportCtrl& GetUserBuddyReport() { return m_wndUserBuddyRpt; }
  CMyReportCtrl& GetSharedBuddyReport() { return m_wndSharedBuddyRpt; }
  CMyReportCtrl& GetResultReport() { return m_wndResultRpt; }
  CMyReportCtrl& GetRecipientsReport() { return m_wndRecipientsRpt; }
  CXTPControlEdit* GetKeywordEdit() const { return m_pKeywordEdit; }
  CXTPControlComboBox* GetGroupCombo() const { return m_pGroupCombo; }

  // ---- the four server lists (sms_lists.cpp describes them to the scaffold)
  REPORT_LIST_MEMBERS_FORM(RecipientsRptCtl, IDC_SMS_RECIPIENTS_RPT)
  REPORT_LIST_MEMBERS_FORM(SmsResultRptCtl, IDC_SMS_RESULT_RPT)
  REPORT_LIST_MEMBERS_FORM(UserBuddyRptCtl, IDC_SMS_USER_BUDDY_RPT)
  REPORT_LIST_MEMBERS_FORM(SharedBuddyRptCtl, IDC_SMS_SHARED_BUDDY_RPT)
  CXTPReportRecord* m_pAddedRecipientsRptCtlRec = nullptr;  // the last added recipient row
  CXTPReportRecord* m_pAddedSmsResultRptCtlRec = nullptr;
  CXTPReportRecord* m_pAddedUserBuddyRptCtlRec = nullptr;   // the last added personal address row
  CXTPReportRecord* m_pAddedSharedBuddyRptCtlRec = nullptr;
  // ---- list routing (sms_lists.cpp). A list is chosen by its control id
  // (947, 881, 656, 851) or, for an id of 0 or less, by its kind number (0
  // personal, 1 shared, 2 results, 3 recipients); another id or kind gives
  // null or 0. A load always asks the server (the load flag 1) with the
  // group index and the three ints as its new-row flag, page size and page;
  // a save hands on the scaffold's current "ct0", "tp0", "prj0" and "ptp0"
  // values; a delete its project column. The list flags are the scaffold's
  // m_bAddDummyRecord: bit 0 for the address books and the results, bit 1
  // for the recipients.
  CXTPReportRecord* _LoadList(UINT nID, int nKind, int groupIdx, BOOL bAddDummyRecord = FALSE, int nFetchCnt = 100,
                              int nPage = 1, LPCTSTR szFind = nullptr,
                              summary_data_group_map_t* sumGroupsList = nullptr, int* pLoadedCnt = nullptr,
                              int* pTotalCnt = nullptr);
  int _SaveList(UINT nID, int nKind, int* pAddedCnt = nullptr, int* pUpdatedCnt = nullptr, int* pFailedCnt = nullptr,
                int* pError = nullptr);
  int _DeleteList(UINT nID, int nKind, int nPrjCol = -1, int* pFailedCnt = nullptr, int* pError = nullptr);
  // The scaffold's _GetReportColumnWidth gives the lists' column-width
  // setting numbers 1 (personal) to 4 (recipients).
  // A new selection in the personal list loads the recipients of the row's
  // group (cell 7; 0 without one) under the wait cursor, unless the hook
  // OnReportRowSelChanged takes it; the other lists tell the hook only.
  void _OnReportSelChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  // An edit, or a check in a check column (results 3, address books 25 to
  // 27), marks the record updated; when the record is the list's new row and
  // the list keeps one, a fresh new row is added. The result: 1 for a
  // handled column (the check columns; the editable columns of an edit).
  void _OnReportValueChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportValueChecked(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  // Empties the tooltips of the toolbar commands 336, 451, 481, 597, 670,
  // 715, 805, 948, 949, 57601, 57603 and 57607.
  void _ResetToolbarTooltips(int nLanguageIdx = 0);
  void _ResetContextMenuItems(int) {}
  // A unit-update callback the window offers its host: it takes nothing; 0.
  static int callback_unit_updated_cb(void* context, int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8,
                                      const TCHAR* text1, const TCHAR* text2, void* data, int length, int n9,
                                      int n10);
  // Column-definition texts of the lists (given at creation).
  static const TCHAR* const kUserBuddyColumns;
  static const TCHAR* const kSharedBuddyColumns;
  static const TCHAR* const kSmsResultColumns;
  static const TCHAR* const kRecipientsColumns;

  // ---- address book (sms_address_book.cpp); its handlers are registered there:
  // 379, 386, 576, 330, 57634, 57637, 804, 360, 361, 542, 57601 (OnFileOpen
  // runs the registered 57601 handler) and the dropFiles hook.
  int FetchGroupList(int* firstGroup, int unused);
  int FetchGroupUserList(int unused, int group, int unused2);
  int AddNewAddressGroup(int kind, const TCHAR* name, DWORD parent);
  int DeleteAddressGroup(DWORD group);
  int ParseAddressBookList(BYTE* reply, DWORD length, long* unused);
  CXTPReportRecord* AddNewAddressBookRecord(CXTPReportControl* list, int index, DWORD group, const TCHAR* groupName,
                                            int seq, const TCHAR* name, const TCHAR* tel, const TCHAR* hphone,
                                            const TCHAR* email, const TCHAR* callName, const TCHAR* memo, int isPublic,
                                            int unused, int respect, int focus, int populate, int dirty);
  CXTPReportRecord* AddNewUserTelRecord(CXTPReportControl* list, CXTPReportRecord* parent, DWORD index, CString name,
                                        CString callName, CString tel2, CString memo, int unused, int group,
                                        const TCHAR* groupName, int kept, int added, int expand, int focusEdit,
                                        int populate);
  void AddNewUserAddress(const TCHAR* name);
  CXTPReportRecord* IsExistAddressBookRecord(const TCHAR* name, const TCHAR* unused, const TCHAR* unused2);
  int RefreshAddressBookList(int count);
  int GetDepth(CXTPReportControl* list, CXTPReportRow* row);
  int PasteBuddyAddressBook(CMyReportCtrl* list, const TCHAR* text, int populate, DWORD* overflow);
  int PasteBuddyAddressBookOneRow(CMyReportCtrl* list, TCHAR* start, TCHAR* end, int populate, DWORD* overflow);
  int ShowAddressContextMenu(CXTPReportRow* row, POINT pt);
  int DoExcelOpen(const TCHAR* path);
  void OnBnClickedAddressRefreshButton();
  void OnBnClickedAddressSaveButton();
  void OnBnClickedAddressDelButton();
  void OnBnClickedAddressCopyButton();
  void OnEditPaste();
  void OnBnClickedAddressPasteButton();
  void OnBnClickedAddressGroupAddButton();
  void OnBnClickedAddressGroupDeleteButton();
  void OnItemAdd();
  void OnItemRClick(NMHDR* hdr, LRESULT* result);
  void OnSharedReportItemRClick(NMHDR* hdr, LRESULT* result);

  // ---- composing and sending (sms_send_dlg.cpp); its handlers are registered
  // there: 895, 643, 848, 850, 287, 670, EN_CHANGE of 754, CBN_SELCHANGE of
  // 704, XTP_NM_REPORT_VALUECHANGED of 851, and the addReceiver and
  // getUserCash hooks.
  void OnBnClickedSmsSendButton();
  int CheckSmsMsgs(int* groups, int* recipients, int* total);
  int SendSmsMsgs();
  int SendSMS(const char* url, const char* sender, const char* recvName, const char* recvTel, const char* unread,
              const char* title, const char* msg, int msgLength, int sessionNum, const char* sessionKey, int flag,
              int* credit, int* status, TCHAR* unread2, TCHAR* unread3);
  int SendSMS(int unused, int unused2, const TCHAR* name, const TCHAR* tel, const TCHAR* msg, const TCHAR* script);
  void SetSmsSessionAndBizKey(int sessionNum, const char* sessionKey, const char* bizKey);
  CXTPReportRecord* AddNewSMSReceiver(int comIdx, int userIdx, const TCHAR* name, const TCHAR* callName,
                                      const TCHAR* tel, DWORD* code, BOOL hide, BOOL focus, BOOL redraw);
  CXTPReportRecord* AddNewSMSRecvRecord(CXTPReportControl* report, int rowNum, int unused, int userIdx,
                                        const TCHAR* name, const TCHAR* callName, const TCHAR* tel, int unused2,
                                        BOOL focus, BOOL populate);
  int DeleteCurSMSReceiver(int row, DWORD* out, BOOL redraw);
  CXTPReportRecord* SearchSMSReceiver(const TCHAR* name, const TCHAR* tel);
  void OnBnClickedSMSRecipientAddButton();
  void OnBnClickedSMSRecipientGroupAddButton();
  void OnSMSRecvReportValueChanged(NMHDR* hdr, LRESULT* result);
  void OnSMSMsgEditChanged();
  void OnSmsMsgTemplateComboChanged();
  void OnBnClickedLongMsgCheck();
  void OnSearch();
  // The keyword edit's notification (Enter): runs the search.
  void OnKeywordChanged(NMHDR* hdr, LRESULT* result);
  void OnBnClickedSmsFillButton();
  void OnUpdateSmsFillButton(CCmdUI* ui);
  CXTPReportRecord* AddNewSMSResultRecord(CXTPReportControl* report, int number, CString t1, CString t2, CString t3,
                                          int a, int b, int unused, BOOL focus, BOOL populate);
  int ParseSMSList(const char* xml, int length, CXTPReportControl* report, long* unused);
  static UINT SearchTelAtServerThread(void* dlg);
  int GetUserCash();
  int CheckRecvData();
  int ParseResultMsg();
  void OnBnClickedSmsSendPreviewButton();
  void OnBnClickedSmsAddRecvButton();
  void OnBnClickedSmsAddRecvGroupButton();
  void OnSMSRecvReportRequestEdit(NMHDR* hdr, LRESULT* result);
  void OnSMSRecvReportItemButtonClick(NMHDR* hdr, LRESULT* result);
  void OnSMSRecvReportSelChanged(NMHDR* hdr, LRESULT* result);

  // ---- members of the dialog (public: the address book, sending and list code use them)
  // host links (borrowed)
  app_run_setting_s* m_pRunSetting = nullptr;
  void* m_pStatusContext = nullptr;
  callbackdef_sms_status m_pfnStatus = nullptr;
  void* m_pMainCallbackContext = nullptr;
  vexa_callbacks_s* m_pMainCallbacks = nullptr;
  void* m_pSearchContext = nullptr;
  callbackdef_sms_search_address_book m_pfnSearchAddressBook = nullptr;
  void* m_pKeywordContext = nullptr;
  callbackdef_sms_keyword_check m_pfnKeywordCheck = nullptr;

  // the two dates of the toolbar date controls and the controls
  SYSTEMTIME m_tmStart{}, m_tmEnd{};
  CDateTimeCtrl m_dtStart, m_dtEnd;
  // splitter rectangle and width, and the panes left and right of it (_ResizeCtrls)
  int m_nSplitterWidth = 100;
  int m_nSplitterLeft = 0, m_nSplitterTop = 0, m_nSplitterRight = 0, m_nSplitterBottom = 0;
  CRect m_rcLeftPane{0, 0, 0, 0}, m_rcRightPane{0, 0, 0, 0};

  // texts
  CString m_strSmsComId;       // "SMS-COMID"
  CString m_strSmsUid;         // "SMS-UID"
  CString m_strSmsSsid;        // "SMS-SSID" (sealed in the profile)
  CString m_strSmsCvc1;        // "SMS-CVC1" (sealed)
  CString m_strSmsCvc2;        // "SMS-CVC2" (sealed)
  BOOL m_bAutoLogin = FALSE;   // "SMS-AutoLogin"
  CStringArray m_arrInitTexts;   // from OnCurWndPrepareInitializing
  CStringArray m_arrParamTexts;  // from OnCurWndSetParameters
  CString m_strSearchText;       // the current address-book search text
  CString m_strMsg;              // the current message text (754)
  CString m_strMmsTitle;         // 214
  CString m_strSmsWebHost;       // scheme and host of the SMS web site
  CString m_strChargePage;       // SMS_CHARGE_PAGE
  CString m_strJoinUrl;          // the join page address built by OnBnClickedSmsJoinButton
  TCHAR m_chSeparator = u',';

  // address book (sms_address_book.cpp); the trees are made on first use
  std::shared_ptr<CAVLTree<CMySMSUserItem>> m_pSmsUserTree;
  std::shared_ptr<CAVLTree<CString>> m_pSmsNameTree;
  group_info_map_t* m_pGroupList = nullptr;  // group index -> record (owned)
  user_info_map_t* m_pUserList = nullptr;    // never filled here (owned)
  int m_nNextGroupIdx = 0;
  CXTPReportRecordItemEditOptions* m_pUserGroupEditOptions = nullptr;    // personal list, column 7
  CXTPReportRecordItemEditOptions* m_pSharedGroupEditOptions = nullptr;  // shared list, column 7

  // scenes
  int m_nCurSceneMode = 0;
  int m_nCurSceneFlags = 0;
  int m_nCurSceneShow = 0;
  CRect m_rcScene{0, 0, 0, 0};

  // controls
  CXTPToolBar m_wndToolBar;
  CSMSTabCtrl m_wndAddressTab;     // 984
  CSMSTabCtrl m_wndRecipientsTab;  // 986
  CMyReportCtrl m_wndUserBuddyRpt;    // 947
  CMyReportCtrl m_wndSharedBuddyRpt;  // 881
  CMyReportCtrl m_wndResultRpt;       // 656
  CMyReportCtrl m_wndRecipientsRpt;   // 851
  CXTPEdit m_editMsg;                 // 754
  CXTPEdit m_editMmsTitle;            // 214
  CXTPButton m_labelRule;             // 397
  CXTPButton m_labelLength;           // 755
  CXTPButton m_labelCredit;           // 288
  CStatic m_groupBox;                 // 928
  CProgressCtrl m_progress;           // 980
  CButtonST m_btnSend;                // 895
  CButtonST m_btnPreview;             // 643
  CComboBox m_comboTemplate;          // 704
  HBRUSH m_hBkBrush = nullptr;        // COLOR_BTNFACE
  CMenu& m_menuSms = m_popup_menu;    // menu 209 (the lists' popup menu)
  CXTPControlEdit* m_pKeywordEdit = nullptr;
  CXTPControlComboBox* m_pGroupCombo = nullptr;
  CXTPControlComboBox* m_pCombo557 = nullptr;
  CXTPControlComboBox* m_pCombo586 = nullptr;
  CXTPControlComboBox* m_pCombo715 = nullptr;
  CXTPControlComboBox* m_pPageCombo = nullptr;

  // sending state (sms_send_dlg.cpp)
  CString m_strSendMsg;          // trimmed message text at send time
  int m_nMsgLength = 0;
  int m_nRecipientCount = 0;
  int m_nSentCount = 0;
  int m_nBatchIdx = 0;           // "it"
  int m_nSequence = 1;           // "seq"
  int m_nSessionNum = 0;         // "ssx"
  char m_szSessionKey[50] = {};
  char m_szBizKey[50] = {};      // "key"
  BOOL m_bSkipWiredNumbers = TRUE;
  BOOL m_bLongMsg = FALSE;
  std::atomic<bool> m_bSendRunning{false};

  // CVexaBase's result packet, released after each list is made
  VexaResultPkt_s& m_resultPkt = m_pkt;

  // ---- composing and sending, the server lists (sms_send_dlg.cpp, sms_lists.cpp)
  // SendSmsMsgs starts the send of the checked numbers on a worker: the
  // messages the credit pays for go, the rest are listed as not sent; it
  // returns the number of messages queued (0: nothing started), and the end
  // of the send shows the delivered count.
  void DescribeSmsLists();
  void OnBnClickedSkipWiredTelNum() { m_bSkipWiredNumbers = m_bSkipWiredNumbers ? FALSE : TRUE; }
  void OnUpdateSkipWiredTelNum(CCmdUI* ui);
  bool IsSmsSending() const { return m_bSendRunning.load(); }
  void StopSmsSend();
  // A send still running when the window goes is stopped and waited for.
  void OnDestroy() override;
  const CString& GetChargeUrl() const { return m_strChargeUrl; }
  // The send and group sets of the last check (emptied by every send's end).
  CSmsSendSet m_smsSendSet;
  CSmsGroupSet m_smsGroupSet;
  CString m_strChargeUrl;             // the last charge page address (opened in the browser)
  int m_nDeliveredCount = 0;          // messages of the last send the service took
  std::unique_ptr<CSmsSendJob> m_pSendJob;
  // ---- address book, beyond the frame's declarations (sms_address_book.cpp)
  void OnAddressFileOpen();             // command 57601: asks for the workbook, then DoExcelOpen
  void OnAddressDropFiles(HDROP drop);  // WM_DROPFILES (the dropFiles hook)
  // Remembered constraint list of the personal list's group column (open and drop).
  CXTPReportRecordItemEditOptions* m_pSavedUserGroupEditOptions = nullptr;
  std::shared_ptr<SmsExcelImportResult> m_lastImport;
  // ---- end of the address book

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDropFiles(HDROP drop) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnOK() override {}
  void OnCancel() override;  // hides the window
  HWND ScaffoldOwnerWindow() override { return m_hWnd; }
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);

 private:
  int CreateReportInTab(CXTPTabControl& tab, CMyReportCtrl& report, UINT id, const TCHAR* columns,
                        const char* clipboardFormat);
  void FillNumberedRecipients(const TCHAR* name, const TCHAR* tel);
  void ReloadAddressLists();
  // Report notifications of the four lists; TRUE when handled.
  BOOL OnReportNotify(UINT id, NMHDR* hdr, LRESULT* result);
  // A fresh new row after `edited` when it is the list's new row and the list keeps one.
  void AddNewRowAfter(const ReportListDesc& list, CXTPReportRecord* edited);
};
