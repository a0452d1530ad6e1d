// A 10,000-item client-list reply read by the business call frame and the
// client list's row builder into a report control (UTF-8, then CP949),
// and by the report-list scaffold into a dialog list, beside a bare TinyXML
// parse of the same body. The frame is private to libBrennic.so: this program builds its
// own copy.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "business_call.h"
#include "business_money_rows.h"
#include "business_records.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "report_list_scaffold.h"

namespace {

constexpr int kItems = 10000;

std::string ClientListBody(bool cp949) {
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") + (cp949 ? "euc-kr" : "utf-8") +
                    "\"?><data err=\"0\"><error num=\"0\" msg=\"\"/><items total_cnt=\"10000\">";
  for (int i = 1; i <= kItems; ++i) {
    const std::string n = std::to_string(i);
    xml += "<item idx=\"" + n + "\" co=\"3\" br=\"1\" prj=\"0\" valid=\"1\" client_type=\"2\" title=\"주식회사 한빛" +
           n + "\" biz_num=\"123-45-" + n + "\" ceo=\"김대표\" tel=\"02-555-" + n +
           "\" inline_tel=\"\" bank_idx=\"4\" bank_name=\"국민은행\" bank_acc_num=\"110-" + n +
           "\" bank_owner=\"한빛\" address=\"서울특별시 중구 세종대로 " + n +
           "\" description=\"거래처\" country_code=\"82\" favor=\"0\" reg_date=\"2024-03-05 10:20:30\"/>";
  }
  xml += "</items></data>";
  return cp949 ? platform::WideToAnsi(platform::Utf8ToWide(xml)) : xml;
}

// Reads the reply into the control as the money status view's client list
// does (ErpLoad_Clients_List after its post): reset, a parent row, one row per
// item under it, a trailing row, one repopulation at the end.
int ReadIntoReport(const std::string& body, CMyReportCtrl& report) {
  report.ResetContent(TRUE);
  auto* parent = new CClientsRptCtlRecord();
  report.AddRecord(parent);
  parent->SetExpanded(TRUE);
  kv_business::ReplyReader reader;
  int rows = 0;
  if (reader.ReadBody(body.c_str(), body.size(), kv_business::ReplyCodes::kList) == 0) {
    const kv_business::ListItems list =
        kv_business::ReadList(reader, kv_business::ListStyle::kMime, nullptr, nullptr);
    rows = kv_business::AddClientRows(&report, parent, list.items);
  }
  kv_business::AddListRow(&report, parent, new CClientsRptCtlRecord());
  report.Populate();
  return rows;
}

void BM_FrameIntoReport(benchmark::State& state) {
  const std::string body = ClientListBody(state.range(0) != 0);
  CMyReportCtrl report;
  ReadIntoReport(body, report);  // populated before the first timed call
  for (auto _ : state) benchmark::DoNotOptimize(ReadIntoReport(body, report));
  state.SetLabel(state.range(0) ? "CP949" : "UTF-8");
  state.counters["rows"] = report.GetRows()->GetCount();
}
BENCHMARK(BM_FrameIntoReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same reply read by the report-list scaffold into a dialog list: the
// list emptied, a root row, one row per item through the list's row factory
// (the client row), a dummy row, one repopulation.
class ClientListDlg : public CReportListScaffold {
 public:
  ClientListDlg() : CReportListScaffold(ReportListForm::kMime) {
    ReportListDesc list;
    list.id = 2026;
    list.nth = 0;
    list.report = &report;
    list.make = [](const TiXmlElement* it) -> CMyReportRecordBase* {
      return it ? static_cast<CMyReportRecordBase*>(kv_business::NewClientRow(it)) : new CClientsRptCtlRecord();
    };
    list.dummyMask = list.rootMask = 1;
    list.added = &added;
    AddReportList(list);
    m_bRootNodeAdd = m_bAddDummyRecord = 1;
  }
  int Read(const std::string& body) {
    const ReportListDesc& list = *FindReportList(2026);
    LoadList(list, nullptr, 0, FALSE, FALSE, 100, 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    auto* root = new CClientsRptCtlRecord();
    report.AddRecord(root);
    root->SetExpanded(TRUE);
    const int rows = FillListFromReply(list, root, 200, body.c_str(), body.size(), nullptr, nullptr, nullptr);
    added = new CClientsRptCtlRecord();
    root->GetChilds()->Add(added);
    report.Populate();
    return rows;
  }
  CMyReportCtrl report;
  CXTPReportRecord* added = nullptr;
};

void BM_ScaffoldIntoDialogList(benchmark::State& state) {
  const std::string body = ClientListBody(state.range(0) != 0);
  ClientListDlg dlg;
  dlg.Read(body);
  for (auto _ : state) benchmark::DoNotOptimize(dlg.Read(body));
  state.SetLabel(state.range(0) ? "CP949" : "UTF-8");
  state.counters["rows"] = dlg.report.GetRows()->GetCount();
}
BENCHMARK(BM_ScaffoldIntoDialogList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareTinyXmlParse(benchmark::State& state) {
  const std::string body = ClientListBody(false);
  for (auto _ : state) {
    TiXmlDocument doc;
    doc.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_BareTinyXmlParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
