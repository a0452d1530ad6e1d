#pragma once
// The record that carries a window message to another process of the system
// over a local socket. Fixed-width little-endian fields, UTF-16 text, no
// pointers: the layout is the same in every process.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::ui::detail {

constexpr uint32_t kWireMagic = 0x4D57564Bu;   // "KVWM"
constexpr uint32_t kReplyMagic = 0x5257564Bu;  // "KVWR"
constexpr uint32_t kMaxNameUnits = 256;
constexpr uint32_t kMaxDataBytes = 64u << 20;

enum class WireKind : uint32_t { Send = 1, Post = 2, BroadcastSend = 3, BroadcastPost = 4 };

#pragma pack(push, 1)
struct WireHeader {
  uint32_t magic;
  uint32_t kind;          // WireKind
  uint32_t target;        // window handle in the receiving process; 0 for a broadcast
  uint32_t message;       // the sender's number; a registered message travels by name
  uint32_t wParam;
  uint32_t lParam;
  uint32_t senderPid;
  uint32_t senderHandle;  // the sending window (WM_COPYDATA's wParam)
  uint32_t nameUnits;     // UTF-16 units of the registered message's name that follow
  uint32_t dataBytes;     // bytes of WM_COPYDATA's data that follow the name
  uint32_t copyDataTag;   // COPYDATASTRUCT::dwData
};
struct WireReply {
  uint32_t magic;
  int32_t result;
};
#pragma pack(pop)
static_assert(sizeof(WireHeader) == 44 && sizeof(WireReply) == 8);

struct WireFrame {
  WireHeader header;
  std::u16string name;
  std::string data;
};

// Reads one frame from the start of `bytes`: the bytes used, 0 when more are
// needed, -1 for input that is not a frame (the connection is then dropped).
long long ParseWireFrame(const char* bytes, size_t size, WireFrame& out);
std::string EncodeWireFrame(const WireFrame& frame);

// The list of a process's top-level windows in <pid>.windows: UTF-8, one line
// per window, "handle<TAB>class<TAB>title<LF>", with '\', tab and line feed
// in the names written as "\\", "\t" and "\n". Another process writes the
// file, so its bytes are outside input.
struct PeerWindowEntry {
  uint32_t handle = 0;
  std::u16string className;
  std::u16string title;
};
std::string WindowListLine(uint32_t handle, const std::u16string& className, const std::u16string& title);
// The first window of a list file's bytes whose class matches `className`
// (ignoring case) and whose title equals `windowName`; a null name matches any.
// Lines without exactly three fields or with an unreadable handle are skipped.
// False when no line matches.
bool FindInWindowList(const char* bytes, size_t size, const char16_t* className, const char16_t* windowName,
                      PeerWindowEntry* found);

}  // namespace platform::ui::detail
