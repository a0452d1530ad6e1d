#pragma once
// The shop list of Orlesk (and its second build Rimbald), window-free: the
// row class, the list request and its reply, the title search, the upload of
// edited rows and the deletion, and the column width text. Everything runs on
// the caller's (UI) thread; a request blocks it. The view (shop_view.h) lends
// its report, login record and run settings.
//
// Addresses: the list is the web-API script "shop/shop_list" over the run
// settings' web-API base and script type; the category upload is the fixed
// path "api/shop/cate-up.aspx" on the maker's API host, the run settings'
// shop API address (shop_api_url), which defaults to the web-API base. No
// address is written to a log.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "login_info.h"
#include "my_report_record.h"
#include "platform/base/types.h"

struct app_run_setting_s;
class CMyReportCtrl;
class CXTPReportRecord;

namespace orlesk {

inline constexpr char16_t kShopListPath[] = u"shop/shop_list";
inline constexpr char kShopListQuery[] = "%s?rsp=xml&prj=%d";
inline constexpr char kCateUpPath[] = "api/shop/cate-up.aspx";
inline constexpr char kShopListAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
inline constexpr char kSaveAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
inline constexpr int kShopListTimeoutMs = 50000;
inline constexpr int kShopSaveTimeoutMs = 10000;
// Longest date text of cell 7, the quotes included.
inline constexpr int kRegDateTextMax = 30;

// Cells of a row.
enum ShopCell {
  kCellMarker = 0,
  kCellIdx = 1,
  kCellComIdx = 2,
  kCellTitle = 3,
  kCellCategory = 4,
  kCellShopUrl = 5,
  kCellCeoName = 6,
  kCellRegDate = 7,
  kCellValid = 8,
  kShopCellCount = 9
};

// One shop entry: nine cells (0 the marker, 1 index and 2 company as grey
// "%.0lf" numbers, 3 title, 4 category name, 5 shop address, 6 representative,
// 7 the quoted date text, 8 valid check). The plug-in's own class of that
// name (the framework has another one).
class CCategoryRptCtlRecord : public CMyReportRecordBase {
 public:
  CCategoryRptCtlRecord(int idx = 0, int comIdx = 0, LPCTSTR shopUrl = u"", LPCTSTR category = u"", LPCTSTR title = u"",
                        LPCTSTR ceoName = u"", LPCTSTR regDate = u"", int valid = 0, int modified = 0);
  ~CCategoryRptCtlRecord() override;

  int GetIdx();
  int GetComIdx();
  CString GetTitle();
  CString GetCategory();
  CString GetShopUrl();
  CString GetCeoName();
  CString GetRegDate();
  int GetValid();
};

// Where the requests go.
struct ShopAddresses {
  std::string listUrl;    // the list script with its query; empty without a web-API base
  std::string cateUpUrl;  // the category upload; empty without a base
};
// The list address for `project` and the upload address, from the settings.
ShopAddresses ShopAddressesFor(const app_run_setting_s* settings, int project);
// A web-API script address: the base ("http://" in front when it has no
// scheme), '/', the path keyword and the extension of the script type; empty
// without a base or keyword. Any length.
std::string ScriptApiUrl(std::u16string_view base, std::u16string_view pathKeyword, int scriptType);
// A fixed path under a host address ("base/path", one '/' between them,
// "http://" in front of a base without a scheme); empty without a base.
std::string ServiceUrl(std::u16string_view base, std::string_view path);

// Reads a list reply into rows (untrusted: malformed XML, any encoding, huge
// attributes): the body decoded (UTF-8 after a mark, UTF-8 when well formed,
// else the ANSI code page), "data"/"items"/"item" read in document order,
// each row made with `category` as its category name, valid and not
// modified, and added to `report` (not populated). Returns the rows added;
// 0 for a body that is no XML or has no "data".
int ReadShopListReply(const char* body, size_t length, const TCHAR* category, CMyReportCtrl* report);

// Empties `report`, GETs the list of `project` with the run settings' API
// headers and reads the reply (whatever the HTTP status), then populates.
// Returns the rows added.
int FetchShopList(CMyReportCtrl* report, const app_run_setting_s* settings, int project, const TCHAR* category);

// Shows the rows whose title contains `search` (trimmed at both ends,
// case-sensitive; an empty text shows every row), hides the others and
// populates. Returns the rows shown.
int ApplyShopSearch(CMyReportCtrl* report, const CString& search);

// The head values of an upload form.
struct ShopUploadHead {
  int ct0 = 0, tp0 = 0, prj0 = 10, ptp0 = 10;
  int co2 = 0, br2 = 0, div2 = 0, team2 = 0, dept2 = 0;
};
// Posts every modified row (positions counted over the rows as listed, group
// rows included) in one multipart form to `url`, then applies the reply's
// pairs (cell 1 gets the server index, the row is no longer modified).
// Modified rows that a search hides are sent as well: while the form is
// built and the reply applied, every row is listed (ShopSaveScope), so the
// positions sent and the reply's positions address the same rows; the rows
// hidden before are hidden again afterwards. Nothing is sent without a login
// of level above 3 or without a modified row. Returns the pairs applied.
int UploadShopRows(CMyReportCtrl* report, const login_info_s* login, const ShopUploadHead& head,
                   const std::string& url);

// Lists every row of `report` for the time of a save when a hidden row is
// modified (the search hid it), and hides those rows again when it ends.
// Without a hidden modified row it changes nothing.
class ShopSaveScope {
 public:
  explicit ShopSaveScope(CMyReportCtrl* report);
  ~ShopSaveScope();
  ShopSaveScope(const ShopSaveScope&) = delete;
  ShopSaveScope& operator=(const ShopSaveScope&) = delete;
  // The rows listed for the save that were hidden before.
  int RevealedCount() const { return static_cast<int>(hidden_.size()); }

 private:
  CMyReportCtrl* report_;
  std::vector<CXTPReportRecord*> hidden_;
};

// The rows a delete would send: the selected rows with a non-zero index.
int CountRowsToDelete(CMyReportCtrl* report);
// Deletes the selected rows on the server (op 4) when the login's level is
// above 3; the server's result (0 or less: nothing deleted).
int DeleteShopRows(CMyReportCtrl* report, const login_info_s* login, const std::string& url);

// The widths of columns 1 to the last, "%d" each, "?%d" for a hidden one,
// joined by ';'.
std::u16string ColumnWidthText(CMyReportCtrl* report);

}  // namespace orlesk
