#pragma once
// CSCourtDocWnd: the hub's court-document view (form 3010, hub module 3,
// control id 3685, profile prefix "SCOURT_DOC_"). A lawsuit workbook with its
// parties and document keywords ("law_doc_config.xlsx"), the court documents
// of a folder with their classification into side and category folders, and
// the seizure claim calculation. No worker thread.
#include <string>
#include <vector>

#include "court_book.h"
#include "my_report_ctrl.h"
#include "platform/kits/browseedit/browseedit.h"
#include "tool_logcat.h"
#include "tool_view.h"

namespace siltra {

inline constexpr UINT kDocListId = 3062;
inline constexpr UINT kPlaintiffListId = 3063;
inline constexpr UINT kDefendantListId = 3064;
inline constexpr UINT kKeywordListId = 3065;
inline constexpr UINT kPlaintiffTabId = 3686;
inline constexpr UINT kDefendantTabId = 3687;
inline constexpr UINT kKeywordTabId = 3691;
inline constexpr UINT kLawsuitComboId = 3697;
inline constexpr UINT kNewLawsuitId = 3698;
inline constexpr UINT kCompleteLawsuitId = 3700;
inline constexpr UINT kSeizureId = 3705;
inline constexpr UINT kWebUrlEditId = 3701;
inline constexpr UINT kPageLinkId = 3702;
inline constexpr UINT kZipOptionId = 3699;
inline constexpr UINT kSourceFolderId = 3692;
inline constexpr UINT kResultFolderId = 3693;
inline constexpr UINT kRefreshDocsId = 3696;
inline constexpr UINT kClassifyId = 3695;
inline constexpr UINT kOpenResultId = 3694;

class CSCourtDocWnd : public CToolViewBase {
  DECLARE_DYNCREATE(CSCourtDocWnd)

 public:
  explicit CSCourtDocWnd(int unused = 0);
  ~CSCourtDocWnd() override;

  // ---- view, controls, layout, settings, page link (court_doc_wnd.cpp, cview)
  const char16_t* ProfilePrefix() const override { return u"SCOURT_DOC_"; }
  void LoadViewSettings() override;
  void SaveViewSettings(int unused) override;
  void ApplyRunSettingDefaults() override;
  void OnLogFolderReady() override;
  std::vector<UINT> VisibleToolbarIds() const override { return {379, 57603}; }
  bool UsesTimePicker() const override { return false; }
  void CreateStatusRow() override;
  void CreateViewReports() override;
  void FillMainTabPages() override;
  bool HasWorker() const override { return false; }
  bool UsesRowContextMenu() const override { return false; }
  bool UsesHexNormalisation() const override { return false; }
  void OnControlsBuilt() override;
  void RecalcLayout() override;
  BOOL OnViewCommand(UINT id, UINT code) override;
  void OnExportList() override;
  BOOL OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                          int button) override;
  CMyReportCtrl* ReportById(UINT id) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  // Value and check changes of the lists mark the row modified (the party and
  // keyword lists are redrawn); the other notifications go to the template.
  LRESULT OnToolReportNotify(UINT id, NMHDR* nm) override;
  void OnZipOption();        // 3699
  void OnLogWindowOption();  // 3663: shows or hides the log tab, written at once
  void OpenPageLink();       // 3702: "%s%s" of the URL edit and the page link label

  CMyReportCtrl m_wndDocList, m_wndPlaintiffs, m_wndDefendants, m_wndKeywords;
  CXTPTabControl m_wndPlaintiffTab, m_wndDefendantTab, m_wndKeywordTab;
  CComboBox m_cmbLawsuits;
  CButton m_btnNewLawsuit, m_btnComplete, m_btnSeizure, m_btnPageLink, m_btnRefreshDocs, m_btnClassify, m_btnOpenResult;
  CButton m_chkZip;
  CEdit m_editWebUrl;
  CStatic m_lblSourceTitle, m_lblResultTitle;
  CXTPBrowseEdit m_editSourceFolder, m_editResultFolder;
  std::u16string m_szDocOutDir;     // "SCOURT_DOC_DocOutDir"
  std::u16string m_szDocSrcDir;     // "SCOURT_DOC_DocSrcDir"
  std::u16string m_szWebReportUrl;  // "SCOURT_DOC_WebReportUrl"
  int m_bLogWndOn = 1;              // "SCOURT_DOC_LogWndOn"
  int m_bZipBackupOn = 0;           // "SCOURT_DOC_m_bZipBackupOn"
  std::u16string m_szWorkbookPath;  // "%slaw_doc_config.xlsx"
  std::u16string m_szPageLink;      // "doc/law_doc" + script extension
  HBITMAP m_hButtonImages[3] = {};  // the images of 3698, 3705 and 3695

  // ---- lawsuit workbook and lists (court_doc_lawsuits.cpp, cbook)
  virtual int LoadLawsuitBook();     // command 379 and start-up
  virtual void SaveLawsuitBook();    // 57603, Ctrl+S
  virtual void OnLawsuitChosen();    // selection change of 3697
  virtual void OnNewLawsuit();       // 3698
  virtual void OnCompleteLawsuit();  // 3700
  // Empties both party lists and fills them with the parties stored under
  // `caseNo` (at least 20 rows each); an empty number leaves them empty.
  void ShowParties(const std::u16string& caseNo);
  // A party list as one text: "name:number/address" for each row with a
  // name, in display order, joined by "; " (never cut).
  std::u16string PartyTextOf(CMyReportCtrl& list);
  // The keyword texts of the twelve categories (court::kCategories order):
  // the texts of the keyword rows of each category joined by ';' (never cut).
  std::vector<std::u16string> KeywordTextsByCategory();
  // The selected line of the lawsuit list box (at most `maxChars`), or its
  // edit text (at most 200) when no line is selected.
  std::u16string CurrentLawsuitText(int maxChars = 300);
  // The four maps (lawsuits, keywords, plaintiffs, defendants), owning their
  // texts; freed when the view goes.
  court::LawsuitBook m_book;
  court::LawsuitParts m_curLawsuit;  // the lawsuit of the last selection
  std::u16string m_szShownCaseNo;    // the case the party lists belong to

  // ---- documents and classification (court_doc_files.cpp, cfiles)
  virtual int RefreshDocuments(const std::u16string& filter);  // 3696 and start-up (".pdf.")
  virtual void OnClassifyDocuments();                          // 3695
  virtual void OnOpenResultFolder();                           // 3694
  void OnDroppedFiles(const std::vector<std::u16string>& paths) override;
  std::u16string m_szDocCaseNo;   // the documents' case number, short form
  std::u16string m_szDocCaseNo2;  // and long form
  // Lists `folder` into the document list (the tab caption names the case);
  // the number of files found.
  int ListDocuments(const std::u16string& folder, const std::u16string& filter);
  // The file names of the document list's rows, in listing order.
  std::vector<std::u16string> DocumentNames();
  // The selected lawsuit line (the list box's edit text when none), split
  // and trimmed.
  court::LawsuitParts CurrentLawsuitPieces();

  // ---- seizure claim (court_doc_seizure.cpp, cfiles)
  virtual void OnSeizureClaim();  // 3705
  std::u16string m_szSeizureParams;

  // The log grid and its records (freed with the view).
  ToolLogcatList m_logcat;
};

}  // namespace siltra
