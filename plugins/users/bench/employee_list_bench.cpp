// A 10,000-item employee list reply, as the user view takes it, beside TinyXML alone on the same bytes.
//
//   BM_EmployeeReplyToList   parse into rows, build a CUserRptCtlRecord per row, add them to a list and populate
//   BM_EmployeeReplyParse    the parser alone (bytes to EmployeeFields)
//   BM_TinyXmlOnly           TinyXML parsing the same document and visiting every item's attributes
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "my_report_ctrl.h"
#include "user_server.h"

namespace {

const std::string& Reply() {
  static const std::string body = [] {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\"/><items>";
    for (int i = 1; i <= 10000; ++i) {
      s += "<item idx=\"" + std::to_string(i) +
           "\" co=\"3\" ref_com_idx=\"4\" br=\"5\" dept=\"6\" user_num=\"" + std::to_string(i) +
           "\" employee_num=\"E-" + std::to_string(i) + "\" user_login=\"user" + std::to_string(i) +
           "\" user_pass=\"pw\" uname=\"김철수" + std::to_string(i) +
           "\" nick_name=\"n\" work_role=\"2\" session_token=\"tok\" tel=\"02-123-4567\" inline_tel=\"301\""
           " mobile=\"010-1234-5678\" email=\"user@example.com\" is_valid=\"1\" is_deleted=\"0\" access_level=\"10\""
           " office_pos=\"9\" office_pos_name=\"Staff\" description=\"\" designation=\"1\" location=\"2\""
           " hire_state=\"1\" hire_type=\"1\" hire_date=\"2020-03-02\" resign_date=\"\" birth_date=\"1990-12-31\""
           " lunar_birthday=\"0\" pay_rate=\"12.5\" pay_type=\"hour\" status=\"ok\" work_start_time=\"09:00:00\""
           " delete_date=\"\" reg_date=\"2024-01-05 10:11:12\" profile_img_path=\"/p.png\" working_days=\"5\""
           " working_years=\"4\" tardy_allow_seconds=\"600\" work_end_time=\"18:00:00\" auth_state=\"3\""
           " car_num=\"12가3456\" ssn_num=\"900101-1\" pass_card_num=\"PC1\" sign_img_path=\"\" map_img_path=\"\""
           " logo_img_path=\"\"/>";
    }
    return s + "</items></data>";
  }();
  return body;
}

void BM_EmployeeReplyToList(benchmark::State& state) {
  for (auto _ : state) {
    CMyReportCtrl list;
    std::vector<gelphin::EmployeeFields> rows;
    gelphin::ParseEmployeeList(Reply(), &rows);
    for (const gelphin::EmployeeFields& f : rows) list.AddRecord(new gelphin::CUserRptCtlRecord(f, 0));
    list.Populate();
    benchmark::DoNotOptimize(list.GetRows()->GetCount());
  }
}
BENCHMARK(BM_EmployeeReplyToList)->Unit(benchmark::kMillisecond);

void BM_EmployeeReplyParse(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<gelphin::EmployeeFields> rows;
    gelphin::ParseEmployeeList(Reply(), &rows);
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_EmployeeReplyParse)->Unit(benchmark::kMillisecond);

void BM_TinyXmlOnly(benchmark::State& state) {
  for (auto _ : state) {
    TiXmlDocument doc;
    doc.Parse(Reply().c_str(), nullptr, TIXML_ENCODING_UTF8);
    size_t attrs = 0;
    const TiXmlElement* items = doc.RootElement()->FirstChildElement("items");
    for (const TiXmlElement* e = items->FirstChildElement("item"); e; e = e->NextSiblingElement())
      for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) attrs += a->ValueStr().size();
    benchmark::DoNotOptimize(attrs);
  }
}
BENCHMARK(BM_TinyXmlOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
