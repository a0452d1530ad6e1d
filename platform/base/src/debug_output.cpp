#include "platform/base/debug_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/codepage.h"

namespace {

struct Sink {
  std::mutex lock;
  // Held while listeners run, so that a removed listener is never called
  // after RemoveDebugOutputListener returns (recursive: a listener may write).
  std::recursive_mutex callLock;
  bool loaded = false;
  int fd = -1;         // stderr or the file; -1: nowhere
  bool ownsFd = false;
  int nextId = 1;
  std::vector<std::pair<int, std::shared_ptr<platform::DebugOutputListener>>> listeners;
};

Sink& TheSink() {
  static Sink* sink = new Sink;  // lives to the end of the process (texts may come from exit handlers)
  return *sink;
}

void LoadLocked(Sink& s) {
  if (s.ownsFd && s.fd >= 0) ::close(s.fd);
  s.fd = -1;
  s.ownsFd = false;
  s.loaded = true;
  const char* v = std::getenv("KORVATH_DEBUG_OUTPUT");
  if (!v || !*v) return;
  if (std::strcmp(v, "stderr") == 0) {
    s.fd = STDERR_FILENO;
    return;
  }
  s.fd = ::open(v, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  s.ownsFd = s.fd >= 0;
}

void WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
}

}  // namespace

void OutputDebugStringA(LPCSTR text) {
  if (!text || !*text) return;
  Sink& s = TheSink();
  bool anyListener = false;
  {
    std::lock_guard<std::mutex> lock(s.lock);
    if (!s.loaded) LoadLocked(s);
    if (s.fd >= 0) WriteAll(s.fd, platform::AnsiToUtf8(text));
    anyListener = !s.listeners.empty();
  }
  if (!anyListener) return;
  std::lock_guard<std::recursive_mutex> calling(s.callLock);
  std::vector<std::shared_ptr<platform::DebugOutputListener>> listeners;
  {
    std::lock_guard<std::mutex> lock(s.lock);
    for (auto& l : s.listeners) listeners.push_back(l.second);
  }
  for (auto& l : listeners) (*l)(std::string_view(text));
}

void OutputDebugStringW(LPCWSTR text) {
  if (!text || !*text) return;
  std::string ansi = platform::WideToAnsi(text);
  OutputDebugStringA(ansi.c_str());
}

namespace platform {

int AddDebugOutputListener(DebugOutputListener listener) {
  if (!listener) return 0;
  Sink& s = TheSink();
  std::lock_guard<std::mutex> lock(s.lock);
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::make_shared<DebugOutputListener>(std::move(listener)));
  return id;
}

void RemoveDebugOutputListener(int id) {
  Sink& s = TheSink();
  {
    std::lock_guard<std::mutex> lock(s.lock);
    for (auto it = s.listeners.begin(); it != s.listeners.end(); ++it) {
      if (it->first == id) {
        s.listeners.erase(it);
        break;
      }
    }
  }
  std::lock_guard<std::recursive_mutex> waitForCalls(s.callLock);
}

void ReloadDebugOutputSetting() {
  Sink& s = TheSink();
  std::lock_guard<std::mutex> lock(s.lock);
  LoadLocked(s);
}

ScopedDebugOutputCapture::ScopedDebugOutputCapture() {
  id_ = AddDebugOutputListener([this](std::string_view t) {
    std::lock_guard<std::mutex> lock(lock_);
    text_.append(t);
    ++count_;
  });
}

ScopedDebugOutputCapture::~ScopedDebugOutputCapture() { RemoveDebugOutputListener(id_); }

std::string ScopedDebugOutputCapture::Text() const {
  std::lock_guard<std::mutex> lock(lock_);
  return text_;
}

int ScopedDebugOutputCapture::Count() const {
  std::lock_guard<std::mutex> lock(lock_);
  return count_;
}

void ScopedDebugOutputCapture::Clear() {
  std::lock_guard<std::mutex> lock(lock_);
  text_.clear();
  count_ = 0;
}

}  // namespace platform
