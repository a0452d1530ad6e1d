// Placeholder bodies of the shop list; replaced by the list's own code.
#include "shop_list.h"

#include "my_report_ctrl.h"

namespace orlesk {

CCategoryRptCtlRecord::CCategoryRptCtlRecord(int, int, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, int, int) {}
CCategoryRptCtlRecord::~CCategoryRptCtlRecord() = default;
int CCategoryRptCtlRecord::GetIdx() { return 0; }
int CCategoryRptCtlRecord::GetComIdx() { return 0; }
CString CCategoryRptCtlRecord::GetTitle() { return CString(); }
CString CCategoryRptCtlRecord::GetCategory() { return CString(); }
CString CCategoryRptCtlRecord::GetShopUrl() { return CString(); }
CString CCategoryRptCtlRecord::GetCeoName() { return CString(); }
CString CCategoryRptCtlRecord::GetRegDate() { return CString(); }
int CCategoryRptCtlRecord::GetValid() { return 0; }

ShopAddresses ShopAddressesFor(const app_run_setting_s*, int) { return {}; }
int ReadShopListReply(const char*, size_t, const TCHAR*, CMyReportCtrl*) { return 0; }
int FetchShopList(CMyReportCtrl*, const app_run_setting_s*, int, const TCHAR*) { return 0; }
int ApplyShopSearch(CMyReportCtrl*, const CString&) { return 0; }
int UploadShopRows(CMyReportCtrl*, const login_info_s*, const ShopUploadHead&, const std::string&) { return 0; }
int CountRowsToDelete(CMyReportCtrl*) { return 0; }
int DeleteShopRows(CMyReportCtrl*, const login_info_s*, const std::string&) { return 0; }
std::u16string ColumnWidthText(CMyReportCtrl*) { return {}; }

}  // namespace orlesk
