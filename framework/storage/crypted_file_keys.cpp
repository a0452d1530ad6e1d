#include "crypted_file_keys.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct KeySetting {
  const char* environment;
  const char* builtIn;
};

// Index = GFX_CRYPTED_*.
constexpr KeySetting kKeys[] = {
    {"KORVATH_CONNECTION_FILE_ZIP_PASSWORD", "tplow!Mira#5903kqzx"},
    {"KORVATH_CONNECTION_FILE_KEY", "q~:~:"},
    {"KORVATH_PACKAGE_FILE_KEY", "q~:~:"},
};
constexpr int kKeyCount = static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0]));

struct KeyState {
  std::mutex lock;
  bool environmentRead = false;
  std::string environment[kKeyCount];
  std::string overridden[kKeyCount];
};

KeyState& State() {
  static KeyState state;
  return state;
}

}  // namespace

int GfxSetCryptedFileKey(int which, const char* text) {
  if (which < 0 || which >= kKeyCount) return 0;
  if (text && strlen(text) > GFX_CRYPTED_KEY_MAX) return 0;
  KeyState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.overridden[which] = text ? text : "";
  return 1;
}

int GfxGetCryptedFileKey(int which, char* out) {
  if (!out) return 0;
  out[0] = 0;
  if (which < 0 || which >= kKeyCount) return 0;
  KeyState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.environmentRead) {
    s.environmentRead = true;
    for (int i = 0; i < kKeyCount; ++i) {
      const char* v = getenv(kKeys[i].environment);
      if (v && *v && strlen(v) <= GFX_CRYPTED_KEY_MAX) s.environment[i] = v;
    }
  }
  const std::string* v = &s.overridden[which];
  if (v->empty()) v = &s.environment[which];
  const char* text = v->empty() ? kKeys[which].builtIn : v->c_str();
  const size_t n = strlen(text);
  memcpy(out, text, n + 1);
  return static_cast<int>(n);
}
