// A buddy-list reply of 5,000 users read into its maps, beside a bare
// TinyXML parse of the same text (the reader may take at most twice as long).
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

#include "member_reply.h"

namespace {

// Builds one synthetic reply and times two readers over it: a plain TinyXML parse into a document,
// and ReadBuddyReply filling a group map and a user map. The text is a function-local static
// fetched before each timed loop, so building it is never measured.
const std::string& Reply() {
  static const std::string text = [] {
    std::string t = "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><error num=\"0\" del_cnt=\"0\"/>"
                    "<groups><group idx=\"1\" parent=\"0\" com_idx=\"9\" seq=\"1\" name=\"Friends\"/></groups><items>";
    for (int i = 1; i <= 5000; ++i) {
      t += "<item idx=\"" + std::to_string(i) + "\" com_idx=\"9\" branch_idx=\"2\" group=\"1\" kisu=\"" +
           std::to_string(i % 40) + "\" team=\"3\" div=\"4\" dept=\"5\" public=\"1\" name=\"김사용자" +
           std::to_string(i) + "\" tel=\"02-555-" + std::to_string(1000 + i % 9000) + "\" mobile=\"010-1234-" +
           std::to_string(1000 + i % 9000) + "\" email=\"user" + std::to_string(i) + "@example.com\"/>";
    }
    return t + "</items></data>";
  }();
  return text;
}

void BM_BareTinyXmlParse(benchmark::State& state) {
  const std::string& text = Reply();
  for (auto _ : state) {
    // Declared inside the loop, so each iteration pays for building and destroying the whole tree.
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    benchmark::DoNotOptimize(doc.RootElement());
  }
}
BENCHMARK(BM_BareTinyXmlParse)->Unit(benchmark::kMillisecond);

void BM_BuddyListIntoMaps(benchmark::State& state) {
  const std::string& text = Reply();
  group_info_map_t groups;
  user_info_map_t users;
  for (auto _ : state) {
    int added = 0;
    kv_member::ReadBuddyReply(text, kv_member::BuddyReply::kBuddyList, true, &groups, &users, &added);
    // The expected count is 5,000 items plus the single group; any other total marks the run as
    // failed instead of timing a partial read.
    if (added != 5001) state.SkipWithError("reply not read whole");
    benchmark::DoNotOptimize(users.size());
  }
  // Emptying the maps after the loop keeps this last clean-up out of the timing.
  GfxGroupListClear(&groups);
  GfxUserListClear(&users);
}
BENCHMARK(BM_BuddyListIntoMaps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
