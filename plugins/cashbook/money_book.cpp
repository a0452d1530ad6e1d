// The cash book state: the maps and lists it owns are released with the
// framework's release functions when it goes.
#include "money_book.h"

#include "my_report_ctrl.h"

namespace quordel {

CMoneyBook::CMoneyBook() {}

CMoneyBook::~CMoneyBook() {
  GfxFreeSummaryDataGroupMap(&m_sumGroups);
  GfxFreeTaxRateList(&m_taxRates);
  GfxGroupListClear(&m_moneyCates);
  for (user_scores_map_t* map : {&m_byInOut, &m_byCategory, &m_byStore, &m_byUser}) GfxFreeUserScoresMapList(map);
}

}  // namespace quordel
