// The document list's fetches through the framework's business calls.
#include "doc_fetch.h"

#include "app_run_setting.h"
#include "business_money.h"
#include "my_report_ctrl.h"

namespace hestral {

DocServiceBases ServiceBasesFrom(const app_run_setting_s*) { return {}; }
std::string ScriptApiUrl(const DocServiceBases&, std::u16string_view) { return {}; }
std::string ServiceUrl(std::u16string_view, std::string_view) { return {}; }
std::string PercentEscape(std::u16string_view) { return {}; }
std::string AppendQuery(std::string url, std::string_view, std::u16string_view) { return url; }
std::vector<PageItem> MakePageItems(int, int) { return {}; }

CDocListFetch::CDocListFetch()
    : m_pMoneyCates(new group_info_map_t),
      m_pSumGroups(new summary_data_group_map_t),
      m_pTotalsByCate(new user_scores_map_t),
      m_pTotalsByDocType(new user_scores_map_t),
      m_pTotalsByStore(new user_scores_map_t),
      m_pTotalsByUser(new user_scores_map_t),
      m_pDocForms(new doc_form_map_t) {}

CDocListFetch::~CDocListFetch() {
  GfxEDMDocFormListClear(m_pDocForms);
  delete m_pDocForms;
  GfxFreeSummaryDataGroupMap(m_pSumGroups);
  delete m_pSumGroups;
  for (user_scores_map_t* m : {m_pTotalsByCate, m_pTotalsByDocType, m_pTotalsByStore, m_pTotalsByUser}) {
    GfxFreeUserScoresMapList(m);
    delete m;
  }
  GfxGroupListClear(m_pMoneyCates);
  delete m_pMoneyCates;
}

int CDocListFetch::FetchDocsAndMoney(int, const TCHAR*) { return 0; }
int CDocListFetch::LoadDocTypeList(uint32_t, BYTE) { return 0; }
std::vector<DocTypeChoice> CDocListFetch::ColumnChoices(int) const { return {}; }
CXTPReportRecordItemEditOptions* CDocListFetch::ColumnOptions(int) const { return nullptr; }
int CDocListFetch::DocTypeCallback(void*, void*, int, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, const TCHAR*,
                                   const TCHAR*, const TCHAR*, int, int, int) {
  return 0;
}
void CDocListFetch::ClearTotals() {}

}  // namespace hestral
