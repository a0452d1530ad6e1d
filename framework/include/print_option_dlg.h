#pragma once
// CPrintOptionDlg: edits and uses the print presets of the company database
// (WX_PRINT_CFG, print_option.h). An "Option" tab holds a property grid over
// one preset record, a "Preview" tab an HTML view of the document that the
// owner's generator writes from the current settings; buttons print, preview,
// reload, start a new preset and save it.
//
// The owner sets the keyword lookup (every label and message comes from it)
// before Create, and the document generator and document path before Print or
// Preview. Print goes through GfxHTMLFilePrintWithCtrl on the dialog's own
// view; the page-setup values the job writes are put back to the user's once
// the job has run.
//
//   CPrintOptionDlg dlg(parent, &runSettings, &login, settingsDb);
//   dlg.SetKeywordCheckCallback(ctx, Lookup);
//   dlg.SetHtmlDocGenCallback(ctx1, ctx2, Generate);
//   dlg.SetDocFilePath(u"/tmp/labels.html");
//   dlg.Create(parent);
//   dlg.Show();   // own modal loop until Hide or Cancel
//
// UI thread only.
#include <map>
#include <memory>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "print_option.h"
#include "str_geometry.h"

struct app_run_setting_s;
struct login_info_s;
struct sqlite3;
class CMyHtmlView2;
class CXTPPropertyGrid;
class CXTPPropertyGridItem;
class CXTPPropertyGridItemEnumDWord;
class CXTPPropertyGridItemBoolByte;

// Dialog template and control ids.
#define IDD_PRINT_OPTION_DLG 127
#define IDC_PRINT_OPTION_GRID 365
#define IDC_PRINT_OPTION_PRINT 470
#define IDC_PRINT_OPTION_PREVIEW 473
#define IDC_PRINT_OPTION_REFRESH 481
#define IDC_PRINT_OPTION_VIEW 516
#define IDC_PRINT_OPTION_NEW 614
#define IDC_PRINT_OPTION_SAVE 668
#define IDC_PRINT_OPTION_TAB 770
#define IDC_PRINT_OPTION_PREVIEW_TAB 824

// Writes the HTML document to print at `documentPath` from the settings: the
// two contexts, the path, two zeros, the start column and row, copies, text
// limit, grid rows and columns, the four grid column widths, the grid row
// height, the four font sizes, the size after the start position, the four
// inner row heights and inner column widths, the page margin (mm), the scale,
// the demo flag and the demo text (null when none). The result is not used.
typedef int (*PrintOptionDocGenCallback)(void* context1, void* context2, const TCHAR* documentPath, int reserved1,
                                         int reserved2, int startColumn, int startRow, int printCopies,
                                         int maxTextLength, int gridRows, int gridColumns,
                                         const double* gridColumnWidths, double gridRowHeight, const int* fontSizes,
                                         SIZE afterStart, const double* innerRowHeights,
                                         const double* innerColumnWidths, tagFRECT* pageMargin, double printScale,
                                         BYTE printWithDemoText, const TCHAR* demoText);

// Writes the text of `key` for the user's language into `out` (a zeroed buffer
// of CPrintOptionDlg::kKeywordChars characters): context, key, English text,
// Korean text, null, 0, 0, out, null. The result is not used.
typedef int (*PrintOptionKeywordCallback)(void* context, const TCHAR* key, const TCHAR* english,
                                          const TCHAR* korean, const TCHAR* reserved, int reserved2, int reserved3,
                                          TCHAR* out, long* outCode);

// A dialog of its own resize rules (the options tab stretches in width, the
// preview tab both ways, the buttons keep to the bottom centre or left).
class BRENNIC_API CPrintOptionDlg : public CDialog {
 public:
  static constexpr int kKeywordChars = 1000;
  static constexpr int kDocPathChars = 260;
  static constexpr UINT_PTR kPresetTimer = 1;
  static constexpr UINT kPresetTimerMs = 100;

  // Clears the record and gives it its defaults; no keyword lookup yet.
  CPrintOptionDlg(CWnd* parent, app_run_setting_s* settings, login_info_s* login, sqlite3* settingsDb);
  ~CPrintOptionDlg() override;

  // Modeless from template 127.
  BOOL Create(CWnd* parent);
  using CDialog::Create;
  // Centres and shows the dialog, then runs its own modal loop until Hide;
  // returns Hide's code.
  int Show();
  // Ends Show's loop with `code`, hides the window; returns `code`.
  UINT Hide(UINT code);

  // The HTML document to preview and print (null empties it; cut to 259 characters).
  void SetDocFilePath(const TCHAR* path);
  void SetHtmlDocGenCallback(void* context1, void* context2, PrintOptionDocGenCallback callback);
  void SetKeywordCheckCallback(void* context, PrintOptionKeywordCallback callback);

  // Takes header and footer (when not null), clears the grid and builds it;
  // leaves it empty without a keyword lookup (or with a null context). 1.
  int ResetGridItems(const TCHAR* header, const TCHAR* footer);
  // The grid (id 365) in `rect` of `parent`, then ResetGridItems; 0 when it
  // can't be created.
  int CreateDataGrid(RECT rect, CWnd* parent);
  // Reloads the preset from the company database (a record of no company:
  // the logged-in user's) and, when found, shows it.
  void RefreshValues();
  // The grid items show the dialog's record again (the argument is not used).
  void RefreshValues(print_option_s* unused);
  // Choices of the preset item.
  void AddUserToGridItem(int value, const TCHAR* text);
  void ResetUsersInGridItem();
  // Empties the header and footer texts.
  void InitVars();

  // Command handlers (buttons 470, 473, 481, 614, 668) and the grid's.
  void OnPrint();
  void OnPrintPreview();
  void OnRefresh();
  void OnItemNew();
  void OnItemSave();
  void OnGridNotify(UINT code, CXTPPropertyGridItem* item);

  // State for owners and tests.
  print_option_s* GetPrintOption() { return &m_option; }
  const TCHAR* GetDocFilePath() const { return m_szDocPath; }
  int IsDocGenerated() const { return m_bDocGenerated; }
  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid.get(); }
  CMyHtmlView2* GetPreviewView() const { return m_pView.get(); }
  CTabCtrl& GetOptionsTab() { return m_wndTabOptions; }
  CTabCtrl& GetPreviewTab() { return m_wndTabPreview; }
  DWORD GetSelectedPreset() const { return m_dwPresetIdx; }
  // Kept for the owner; the dialog itself reads nothing from it.
  sqlite3* GetSettingsDb() const { return m_pSettingsDb; }
  CXTPPropertyGridItem* FindGridItem(UINT id) const;
  // The texts the grid edits.
  CString m_strFooter;
  CString m_strTitle;
  CString m_strDeviceName;
  CString m_strHeader;
  CString m_strDemoText;

  // Ids of the grid items (FindGridItem).
  enum GridItemId : UINT {
    kItemTop = 1, kItemMargin, kItemPrinter, kItemResolution, kItemHeaderFooter, kItemFooter, kItemHeader,
    kItemGridOption, kItemPreset, kItemTitle, kItemGridSize, kItemGridCols, kItemRowHeight, kItemInner,
    kItemInnerCols, kItemInnerRows, kItemFontSizes, kItemStart, kItemStartPos, kItemCopies, kItemScale,
    kItemTextLimit, kItemDemoOn, kItemDemoText
  };

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  class PreviewView;
  // The grid builders' caption lookup over the keyword callback (context: the dialog).
  static int GridLookup(void* context, DWORD passThrough, DWORD reserved, const TCHAR* key, const TCHAR* english,
                        const TCHAR* korean, int reserved2, int language, TCHAR* out, long* outCode);
  CString Keyword(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const;
  int LoadPreset();
  void CallDocGenerator();
  void NavigateToDocument();
  void ShowTab(int index);
  void LayoutControls(int cx, int cy);
  void RestorePageSetup();
  MYSQL* CompanyDb() const;
  int CompanyIndex() const;

  // 1. the document generator
  PrintOptionDocGenCallback m_pfnDocGen = nullptr;
  void* m_pDocGenContext1 = nullptr;
  void* m_pDocGenContext2 = nullptr;
  // 2. run settings, settings database (kept), logged-in user
  app_run_setting_s* m_pSettings;
  sqlite3* m_pSettingsDb;
  login_info_s* m_pLogin;
  // 3. the preset
  print_option_s m_option{};
  // 4.
  int m_nGenArg1 = 0;
  int m_nGenArg2 = 0;
  int m_bDocGenerated = 1;
  // 5.
  TCHAR m_szDocPath[kDocPathChars] = {};
  // 6., 7.
  CTabCtrl m_wndTabOptions;
  CTabCtrl m_wndTabPreview;
  std::unique_ptr<CMyHtmlView2> m_pView;
  // 8.
  int m_bNotInOwnModalLoop = 1;
  bool m_bInModalLoop = false;
  UINT m_nModalCode = 0;
  // 9., 10.
  void* m_pKeywordContext = nullptr;
  PrintOptionKeywordCallback m_pfnKeyword = nullptr;
  CWnd* m_pParent;
  // 11., 12.
  std::unique_ptr<CXTPPropertyGrid> m_pGrid;
  DWORD m_dwPresetIdx = 0;
  std::map<DWORD, CXTPPropertyGridItem*> m_itemMap;
  CXTPPropertyGridItemEnumDWord* m_pItemPreset = nullptr;
  CXTPPropertyGridItem* m_pItemTitle = nullptr;
  CXTPPropertyGridItem* m_pItemDemoText = nullptr;
  CXTPPropertyGridItemBoolByte* m_pItemDemoOn = nullptr;
  // 14. buttons
  CButton m_btnPreview, m_btnRefresh, m_btnPrint, m_btnCancel, m_btnNew, m_btnSave;
  // The page-setup values handed back by the last print, put back once its job ran.
  struct PendingPageSetup;
  std::unique_ptr<PendingPageSetup> m_pPendingSetup;
  // Resize rules: offsets of the buttons from the bottom centre / bottom left.
  struct Anchor {
    UINT id;
    bool centre;
    int dx, dy;
  };
  Anchor m_anchors[6] = {};
  bool m_bLaidOut = false;
};
