// The document list of the tests: a windowless list with the 26 columns of a
// document row, the signed-in user and run settings that point at the
// web-API stand-in, and a fetch that records what it hands to the view.
#pragma once

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "business_records.h"
#include "doc_fetch.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "test_helpers.h"
#include "webapi_standin.h"

namespace {

inline std::string Narrow(const CString& s) {
  return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}
inline std::string Narrow(const std::u16string& s) { return platform::WideToUtf8(s); }

// What the fetch handed to its hooks.
class RecordingFetch : public hestral::CDocListFetch {
 public:
  void OnBeforeFetch() override { ++before; }
  void OnDocRowParsed(int nth, CDocsRptCtlRecord* record) override { parsed.push_back(record); }
  void OnBlankDocRow(CDocsRptCtlRecord* record) override { blank = record; }
  void OnPageItems(const std::vector<hestral::PageItem>& items, int currentPage) override {
    pages = items;
    pageShown = currentPage;
    ++pageCalls;
  }
  void OnDocTypeLoaded(const hestral::DocTypeChoice& type, int preselect) override {
    types.push_back(type);
    preselects.push_back(preselect);
  }
  void OnChartsRefresh() override { ++charts; }

  int before = 0, charts = 0, pageCalls = 0, pageShown = 0;
  std::vector<CDocsRptCtlRecord*> parsed;
  CDocsRptCtlRecord* blank = nullptr;
  std::vector<hestral::PageItem> pages;
  std::vector<hestral::DocTypeChoice> types;
  std::vector<int> preselects;
};

class DocFetchTest : public korvath::testing::WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    login_.com_idx = 9;
    login_.branch_idx = 2;
    login_.user_idx = 501;
    login_.level = 5;
    for (int i = 1; i <= 26; ++i) docs_.AddColumn(new CXTPReportColumn(i, u"c", 40));
    fetch_.m_pFetchSettings = &settings_;
    fetch_.m_pFetchLogin = &login_;
    fetch_.m_pDocReport = &docs_;
  }
  void TearDown() override {
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }

  app_run_setting_s settings_{};
  login_info_s login_{};
  CMyReportCtrl docs_;
  RecordingFetch fetch_;
};

}  // namespace
