// libFuzzer target: one body read as a money-list reply, rows under a group
// parent row, with the summary groups and tax brackets. Checks: no memory
// fault, no more rows, groups or brackets than the reply has bytes, no rows
// from a refused reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "business_records.h"
#include "money_book.h"

namespace {

class FuzzBook : public quordel::CMoneyBook {
 public:
  int OnMoneyRowParsed(int, CMoneyRptCtlRecord*) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBook book;
  auto* parent = new CMoneyRptCtlRecord();
  summary_data_group_map_t sums;
  tax_rate_list_t taxes;
  int items = -1, total = -1;
  const int error =
      book.ReadMoneyListReply(reinterpret_cast<const char*>(data), size, parent, &sums, &taxes, &items, &total);
  const size_t rows = static_cast<size_t>(parent->GetChilds()->GetCount());
  if (rows != static_cast<size_t>(items) || rows + sums.size() + taxes.size() > size) abort();
  if (error != 0 && (rows != 0 || !sums.empty() || !taxes.empty() || total != 0)) abort();
  GfxFreeSummaryDataGroupMap(&sums);
  GfxFreeTaxRateList(&taxes);
  delete parent;
  return 0;
}
