#pragma once
// What the monitor's run tests share: a hub with a manual clock for the
// monitor, rows given positions and rules, the log and image folders read
// back, and a tessdata folder linking the system's trained data.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "siltra_test_hub.h"

namespace ocrcycle_test {

namespace fs = std::filesystem;

inline constexpr char kSystemEngData[] = "/usr/share/tesseract-ocr/5/tessdata/eng.traineddata";

inline SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  t.wMilliseconds = static_cast<WORD>(ms);
  return t;
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The lines of a file split at CR LF (the last, empty piece dropped).
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

inline std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!line.empty() && line.back() == sep) parts.emplace_back();
  return parts;
}

inline std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string Narrow(const CString& text) { return platform::WideToUtf8(std::u16string(text.GetString())); }

// Pumps and drains until `done` or `ms` passed.
template <typename Done>
bool PumpUntil(siltra::OcrCaptureMngrWnd& view, Done done, int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MSG msg;
    for (int i = 0; i < 200 && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    view.DrainPosted();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class MonitorRunFixture : public siltra_test::HubFixture {
 protected:
  siltra::OcrCaptureMngrWnd& mon() { return hub().monitor; }

  // A "tessdata" folder under the program folder; with `eng` it links the
  // system's English data (false when the packages are missing).
  bool MakeTessdata(bool eng) {
    const fs::path dir = fs::path(programFolder_) / "tessdata";
    fs::create_directories(dir);
    if (!eng) return true;
    if (!fs::exists(kSystemEngData)) return false;
    std::error_code ec;
    fs::create_symlink(kSystemEngData, dir / "eng.traineddata", ec);
    return !ec;
  }

  // The clock of the monitor: each cycle's time is `start` plus `stepSec`
  // seconds per cycle, each tick 1000 plus `stepTick` per cycle.
  void UseManualClock(SYSTEMTIME start, int stepSec, DWORD stepTick) {
    clockStart_ = start;
    clockStep_ = stepSec;
    tickStep_ = stepTick;
    mon().m_fnLocalNow = [this] {
      const int n = clockCalls_.fetch_add(1);
      SYSTEMTIME t = clockStart_;
      int sec = t.wSecond + n * clockStep_;
      int min = t.wMinute + sec / 60;
      int hour = t.wHour + min / 60;
      int day = t.wDay + hour / 24;  // tests stay inside one month
      t.wSecond = static_cast<WORD>(sec % 60);
      t.wMinute = static_cast<WORD>(min % 60);
      t.wHour = static_cast<WORD>(hour % 24);
      t.wDay = static_cast<WORD>(day);
      return t;
    };
    mon().m_fnTickCount = [this] { return static_cast<DWORD>(1000 + tickCalls_.fetch_add(1) * tickStep_); };
  }

  // Row `index` (0-based) of the list: position, type, minimum, maximum.
  CCheckAreaRecord* SetRow(int index, const char16_t* pos, int type, const char16_t* minText, const char16_t* maxText) {
    CCheckAreaRecord* row = mon().AreaRowAt(index);
    if (!row) return nullptr;
    row->SetPos(pos);
    row->SetOptionsValue(7, static_cast<DWORD>(type));
    row->SetMinValue(minText);
    row->SetMaxValue(maxText);
    return row;
  }

  // Takes every blank row out of the run except the first `keep`.
  void KeepRowsInUse(int keep) {
    for (int i = keep; i < siltra::kAreaBlankRows; ++i)
      if (CCheckAreaRecord* row = mon().AreaRowAt(i)) row->SetCheckValue(2, 0);
  }

  std::u16string LogText() { return std::u16string(mon().LogBuffer().Data(), mon().LogBuffer().Length()); }

  fs::path LogFolder() const { return fs::path(programFolder_) / "logs"; }
  fs::path ErrorFolder() const { return fs::path(programFolder_) / "err_imgs"; }
  fs::path CaptureFolder() const { return fs::path(programFolder_) / "imgs"; }

  // Starts a run without questions and waits for `cycles` cycles, then stops
  // it and waits until the worker is idle.
  void RunCycles(int cycles, int ms = 30000) {
    ASSERT_EQ(mon().ToggleMonitoring(0), 2);
    ASSERT_TRUE(mon().WaitCycles(cycles, ms));
    mon().StopMonitoring();
    ASSERT_TRUE(mon().WaitIdle(ms));
  }

  SYSTEMTIME clockStart_{};
  int clockStep_ = 1;
  DWORD tickStep_ = 250;
  std::atomic<int> clockCalls_{0};
  std::atomic<int> tickCalls_{0};
};

}  // namespace ocrcycle_test
