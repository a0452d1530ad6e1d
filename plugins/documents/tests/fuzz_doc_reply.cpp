// libFuzzer target: one reply body served by a local stand-in as the answer
// of every web-API script, fetched through the document list, the money-log
// categories and the document types into the list, the maps and column 5.
// Checks: no memory fault, no more rows or types than the reply has bytes,
// page items that add up to the total.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app_run_setting.h"
#include "doc_fetch.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "webapi_standin.h"

namespace {

struct Env {
  korvath::testing::WebApiStandIn api;
  app_run_setting_s settings{};
  login_info_s login{};
  CMyReportCtrl docs;
  bool ok = false;

  Env() {
    ok = api.Start();
    GfxClearAppRunSettings(&settings, 0);
    const std::u16string base = platform::Utf8ToWide(api.base_url() + "/api");
    settings.web_api_url = static_cast<TCHAR*>(std::calloc(base.size() + 1, sizeof(TCHAR)));
    std::copy(base.begin(), base.end(), settings.web_api_url);
    settings.server_script_type = 3;
    login.com_idx = 9;
    login.user_idx = 501;
    for (int i = 1; i <= 26; ++i) docs.AddColumn(new CXTPReportColumn(i, u"c", 40));
  }
};

Env& TheEnv() {
  static Env* env = new Env;
  return *env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Env& env = TheEnv();
  if (!env.ok) abort();
  env.api.ClearRoutes();
  env.api.AddRoute("erp/", korvath::testing::Reply::Ok(std::string(reinterpret_cast<const char*>(data), size)));
  hestral::CDocListFetch fetch;
  fetch.m_pFetchSettings = &env.settings;
  fetch.m_pFetchLogin = &env.login;
  fetch.m_pDocReport = &env.docs;
  fetch.FetchDocsAndMoney(hestral::kFetchFirstShow, u"q");
  if (static_cast<size_t>(env.docs.GetRecords()->GetCount()) > size) abort();
  if (fetch.m_pMoneyCates->size() > size) abort();
  const int types = fetch.LoadDocTypeList(0, 1);
  if (types < 0 || static_cast<size_t>(types) > size) abort();
  if (fetch.ColumnChoices(hestral::kDocColType).size() > static_cast<size_t>(types)) abort();
  long rows = 0;
  for (const hestral::PageItem& item : hestral::MakePageItems(fetch.m_nTotalCount, fetch.m_nPageSize)) rows += item.rows;
  if (fetch.m_nTotalCount > 0 && rows != fetch.m_nTotalCount) abort();
  return 0;
}
