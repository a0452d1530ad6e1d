// libFuzzer target: one list reply body read into the shop list.
// Checks: no memory fault, no more rows than the body has bytes, every row
// with its nine cells and a date text within its limit, and the title search
// over whatever came in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "my_report_ctrl.h"
#include "shop_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMyReportCtrl list;
  const int rows = orlesk::ReadShopListReply(reinterpret_cast<const char*>(data), size, u"쇼핑몰", &list);
  if (rows < 0 || static_cast<size_t>(rows) > size || rows != list.GetRecords()->GetCount()) abort();
  for (int i = 0; i < rows; ++i) {
    auto* row = dynamic_cast<orlesk::CCategoryRptCtlRecord*>(list.GetRecords()->GetAt(i));
    if (!row || row->GetItemCount() != orlesk::kShopCellCount) abort();
    if (row->GetRegDate().GetLength() > orlesk::kRegDateTextMax) abort();
  }
  if (orlesk::ApplyShopSearch(&list, CString(u" a ")) > rows) abort();
  return 0;
}
