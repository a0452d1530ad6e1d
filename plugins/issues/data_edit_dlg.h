#pragma once
// The "Edit/Add Item" dialog (template 1053) in which the user writes a new
// issue: project, title, assignee, the content pane and files dropped on the
// dialog as attachments. The issue list view makes one for its life, fills it
// before each DoModal and reads it back after IDOK; the dialog itself sends
// nothing to a server (a project change asks the view for the members).
#include "button_st.h"
#include "html_edit_wnd.h"
#include "issue_records.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "vexa_contract.h"
#include "vexa_result_pkt.h"
#include "xtp_resize_dialog.h"

namespace olvesk {

class CIssueListView;

inline constexpr UINT kEditDlgTemplate = 1053;
inline constexpr UINT kContentTabId = 2169;
inline constexpr UINT kContentPaneId = 2173;
inline constexpr UINT kWatcherTabId = 6030;
inline constexpr UINT kWatcherGridId = 6031;
inline constexpr UINT kAttachmentTabId = 6032;
inline constexpr UINT kAttachmentGridId = 6033;
inline constexpr UINT kTitleEditId = 1055;
inline constexpr UINT kTitleLabelId = 2174;
inline constexpr UINT kAssigneeLabelId = 2175;
inline constexpr UINT kProjectComboId = 2176;
inline constexpr UINT kProjectLabelId = 2177;
inline constexpr UINT kAssigneeComboId = 2178;
inline constexpr UINT kEditSaveId = 366;
inline constexpr int kWatcherColumnSet = 3;
inline constexpr int kAttachmentColumnSet = 4;
inline constexpr char16_t kWatcherDragFormat[] = u"OLVESK_DLG_WATCHER_RPT_CTL_Report";
inline constexpr char16_t kFilesDragFormat[] = u"OLVESK_DLG_FILES_RPT_CTL_Report";
inline constexpr BYTE kShowWatchers = 0x01;
inline constexpr BYTE kShowAttachments = 0x10;

class CDataEditDlg : public CXTPResizeDialog {
 public:
  // `owner` is the creating view (its CDbViewBase part answers the keyword and
  // column lookups; it fetches project members); `mode` has no effect.
  CDataEditDlg(CWnd* owner, int mode);
  ~CDataEditDlg() override;

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;  // Enter does not close the dialog
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDropFiles(HDROP drop) override;

  // Operations of the owner's contract that have nothing to do here.
  virtual int RefreshUITextByLanguageId(int language);
  virtual int OnReqGetZoom();
  virtual BOOL CanCloseDialog();
  virtual int OnReqSetZoom(int zoom);
  virtual int OnReqShowWindow(int showMode);
  virtual int OnReceivedMsgFromOwner(int msgType, WPARAM wParam, LPARAM lParam);
  virtual void OnOwnerStateChanged(int state);
  virtual void OnOwnerClosing();
  virtual int RefreshWindow(int scene);

  // Before DoModal: the choices and the selected ids (maps owned by the view).
  virtual void SetMemberList(vexa_string_map_t* members, int assigneeId);
  virtual void SetProjectList(vexa_string_map_t* projects, int projectId);

  // Every control placed for the client size (W, H): the fixed table.
  virtual void ArrangeControls();
  // Both side tab controls shown and enabled.
  virtual void ShowSidePanes();
  // The project combo's choice: the project id, the members of the project
  // of that name (the last one of that name by id) and the assignee emptied.
  virtual void OnProjectChanged();
  virtual void OnAssigneeChanged();
  // Save (366): the title and content taken; an empty title keeps the dialog open.
  virtual void OnSave();
  // A file path dropped on the dialog: one attachment row (not yet shown).
  virtual void AddAttachment(const TCHAR* path);
  // A keyword's text in the dialog's language (the English default when none).
  virtual CString Keyword(const char16_t* key, const char16_t* english);

  // ---- what the owner sets and reads
  login_info_s* m_pLogin = nullptr;
  CString m_strTitle;    // after IDOK: the title edit's text
  CString m_strContent;  // after IDOK: the content pane's text
  int m_nAssigneeId = -1;
  int m_nProjectId = -1;
  BYTE m_nDisplayOptions = 0;      // 0x01 the Watcher pane, 0x10 the Attachments pane
  CMyReportCtrl m_wndWatchers;     // 6031
  CMyReportCtrl m_wndAttachments;  // 6033: CFilesRptCtlRecord rows; cell 4 is the full path

  // ---- the window's parts (rebuilt at each opening)
  int m_nLanguageId = 1;
  VexaResultPkt_s m_resultPkt{};
  CXTPTabControl m_wndContentTab;     // 2169
  CxHtmlEditWnd m_wndContent;         // 2173
  CXTPTabControl m_wndWatcherTab;     // 6030
  CXTPTabControl m_wndAttachmentTab;  // 6032
  CEdit m_editTitle;                  // 1055
  CStatic m_stTitle;                  // 2174
  CStatic m_stAssignee;               // 2175
  CStatic m_stProject;                // 2177
  CComboBox m_cbProject;              // 2176
  CComboBox m_cbAssignee;             // 2178
  CButtonST m_btnSave;                // 366
  CButtonST m_btnClose;               // 2

 protected:
  // A side grid on its tab: the host's columns of `set` and drag and drop.
  void SetUpSideGrid(CMyReportCtrl& grid, CXTPTabControl& tab, UINT tabId, UINT gridId, int set, const char16_t* format,
                     BYTE showBit, const char16_t* caption);
  static void FillCombo(CComboBox& combo, const vexa_string_map_t* map, int selectId);

  CIssueListView* m_pOwner = nullptr;
  vexa_string_map_t* m_pMembers = nullptr;
  vexa_string_map_t* m_pProjects = nullptr;
};

}  // namespace olvesk
