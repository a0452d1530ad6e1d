// A 1,000-row attendance reply: parsed into the attendance list, beside
// TinyXML alone parsing the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include <tinyxml.h>

#include "attend_fetch.h"
#include "my_report_ctrl.h"

namespace {

std::string AttendReply(int rows) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data token=\"t\"><error num=\"0\"/><items base-url=\"x\">";
  for (int i = 0; i < rows; ++i) {
    xml += "<item idx=\"" + std::to_string(1000 + i) + "\" co=\"9\" br=\"2\" year=\"2024\" month=\"2\" name=\"사원" +
           std::to_string(i) + "\" attends=\"AAAAa&lt;&gt;@$AAAAAaaaaAAAAAAAAAAAAA\" vod-flags=\"0\"/>";
  }
  return xml + "</items></data>";
}

void BM_AttendReplyToRows(benchmark::State& state) {
  const std::string reply = AttendReply(1000);
  login_info_s login{};
  login.level = 5;
  CMyReportCtrl attends;
  gelphin::CAttendanceLists lists;
  lists.m_pLoginInfo = &login;
  lists.m_wndAttendReport = &attends;
  lists.m_nYear = 2024;
  lists.m_nMonth = 2;
  for (auto _ : state) benchmark::DoNotOptimize(lists.ParseAttendListXml(reply.data(), reply.size()));
}
BENCHMARK(BM_AttendReplyToRows)->Unit(benchmark::kMillisecond);

void BM_TinyXmlAlone(benchmark::State& state) {
  const std::string reply = AttendReply(1000);
  for (auto _ : state) {
    TiXmlDocument doc;
    doc.Parse(reply.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_TinyXmlAlone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
