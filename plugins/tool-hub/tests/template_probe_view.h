#pragma once
// A small tool view on the template for the template's tests: a main list
// 3062 of command rows, a job that records where it ran and posts to the
// UI thread, and counters of the import, export and context commands.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "cmd_message_record.h"
#include "report_setup.h"
#include "tool_view.h"

namespace siltra_test {

class ProbeView : public siltra::CToolViewBase {
 public:
  ProbeView() : CToolViewBase(siltra::kFormTools) {}
  ~ProbeView() override = default;

  const char16_t* ProfilePrefix() const override { return u"PROBE_"; }
  std::u16string RunCheckCaption() const override { return u"run"; }
  std::u16string GoButtonCaption() const override { return u"GO"; }
  void CreateViewReports() override {
    if (!m_wndMainTab.GetSafeHwnd()) return;
    std::u16string columns;
    for (int i = 0; i < 45; ++i) columns += (i ? u"," : u"") + std::u16string(u"c") + char16_t(u'a' + i % 26) + u":40";
    GfxInitReportCtrl2(&list, CRect(0, 0, 100, 100), &m_wndMainTab, 3062, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 0,
                       columns.c_str(), 40, u',', 1, 0, 1);
  }
  void FillMainTabPages() override {
    if (list.GetSafeHwnd()) m_wndMainTab.InsertItem(0, u"main", list.GetSafeHwnd(), 0);
  }
  CMyReportCtrl* ReportById(UINT id) override { return id == 3062 ? &list : nullptr; }
  void OnImportList() override { ++imports; }
  void OnExportList() override { ++exports; }
  void OnContextCommand(UINT id) override { contextIds.push_back(id); }
  int RunPacket(siltra::tool_packet_s* packet, int index, bool automatic) override {
    runs.push_back({index, automatic, std::this_thread::get_id()});
    started.fetch_add(1);
    if (blockUntilStopped) {
      while (!m_bStopJobs.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return 0;
    }
    PostCellText(index + 1, 9, u"done " + std::u16string(automatic ? u"auto" : u"manual"));
    PostLogLine(u"ran\r\n", false, true);
    return 1;
  }

  // A command row numbered `rowNo` of command type `type`.
  CCmdMessageRecord* AddRow(int rowNo, int type) {
    auto* row = new CCmdMessageRecord(rowNo, 0, 0, u"g", 1, type, 0, 0, 0, 0, 2, u"title", nullptr, u"cmd", u"", u"",
                                      u"", u"", u"", u"", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", nullptr,
                                      u"", u"", u"", u"", u"", u"", nullptr, u"", u"", 0.0, 1.0, 0, u"", u"");
    list.AddRecord(row);
    list.Populate();
    return row;
  }
  // The state words as the views set them before they signal.
  void Arm(int armed, int job) {
    m_nArmedMode.store(armed);
    m_nJobWord.store(job);
  }

  struct Run {
    int index;
    bool automatic;
    std::thread::id thread;
  };
  CMyReportCtrl list;
  std::vector<Run> runs;
  std::vector<UINT> contextIds;
  int imports = 0;
  int exports = 0;
  bool blockUntilStopped = false;
  std::atomic<int> started{0};  // what the UI thread may poll while a job runs
};

}  // namespace siltra_test
