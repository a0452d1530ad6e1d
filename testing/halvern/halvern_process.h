#pragma once
// The Halvern stand-in as the tests and benchmarks drive it: started as a
// second process, its window awaited, its record file read back, and ended
// through its window.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cstdint>
#include <string>
#include <vector>

#include "ctrl_tower_packets.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace halvern {

struct Packet {
  uint32_t kind = 0;
  uint32_t length = 0;
  uint32_t senderPid = 0;
  QByteArray bytes;
};

struct Record {
  std::vector<std::string> starts;  // the arguments of each start
  std::vector<Packet> packets;
};

inline Record ReadRecord(const QString& path) {
  Record r;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return r;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("start")) {
      r.starts.push_back(line.mid(6).toStdString());
    } else if (line.startsWith("packet ")) {
      const QList<QByteArray> parts = line.split(' ');
      if (parts.size() < 4) continue;
      Packet p;
      p.kind = parts[1].toUInt();
      p.length = parts[2].toUInt();
      p.senderPid = parts[3].toUInt();
      if (parts.size() > 4) p.bytes = QByteArray::fromHex(parts[4]);
      r.packets.push_back(p);
    }
  }
  return r;
}

// Pumps the UI thread until `done` or `ms` have passed.
template <typename F>
bool WaitUntil(F done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    platform::ui::PumpMessages();
    QThread::msleep(5);
  }
  return true;
}

// The manager window, once some process shows it.
inline HWND WaitForManager(int ms = 10000) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = GfxFindManagerWnd()) != nullptr; }, ms);
  return found;
}

// Asks the window of the stand-in to close and waits for its process to end.
inline void CloseManager(QProcess* process) {
  if (HWND w = GfxFindManagerWnd()) PostMessage(w, WM_CLOSE, 0, 0);
  if (process && process->state() != QProcess::NotRunning && !process->waitForFinished(5000)) {
    process->kill();
    process->waitForFinished(2000);
  }
  WaitUntil([] { return GfxFindManagerWnd() == nullptr; }, 3000);
}

class Process {
 public:
  Process(QString exe, QString recordPath) : exe_(std::move(exe)), record_(std::move(recordPath)) {}
  ~Process() { Stop(); }
  // Starts the stand-in and waits for its window; the manager handle or null.
  HWND Start(QStringList args = {}) {
    args << QStringLiteral("--record") << record_;
    process_.start(exe_, args);
    if (!process_.waitForStarted(5000)) return nullptr;
    return WaitForManager();
  }
  void Stop() { CloseManager(&process_); }
  qint64 Pid() const { return process_.processId(); }
  Record Read() const { return ReadRecord(record_); }
  const QString& RecordPath() const { return record_; }

 private:
  QString exe_;
  QString record_;
  QProcess process_;
};

}  // namespace halvern
