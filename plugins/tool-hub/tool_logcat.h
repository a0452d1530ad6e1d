#pragma once
// The log grid a tool view holds and the logcat records it shows. The view
// owns both; the records are freed with the view.
#include "logcat_grid.h"
#include "logcat_record.h"

namespace siltra {

struct ToolLogcatList {
  ToolLogcatList() = default;
  ToolLogcatList(const ToolLogcatList&) = delete;
  ToolLogcatList& operator=(const ToolLogcatList&) = delete;
  ~ToolLogcatList() { kvlog::FreeLogcatRecords(&records); }

  kvlog::CFilterBarGridCtrl grid;
  kvlog::LogcatRecordList records;
};

}  // namespace siltra
