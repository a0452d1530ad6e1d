// Packets to the control program and to caller-named windows over WM_COPYDATA.
#include "ctrl_tower_packets.h"

#include <cstring>
#include <vector>

#include "login_info.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "process_helpers.h"

namespace {

uint32_t HandleValue(HWND hwnd) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd)); }

void Put32(std::vector<uint8_t>& p, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Copies `text` into a slot of `units` UTF-16 units, NUL-terminated; a text
// that does not fit is cut so that no surrogate pair is split.
void PutText(std::vector<uint8_t>& p, size_t offset, size_t units, LPCTSTR text) {
  if (!text || units == 0) return;
  size_t n = 0;
  while (n < units - 1 && text[n]) ++n;
  if (text[n] && n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;  // a pair would be split
  for (size_t i = 0; i < n; ++i) {
    p[offset + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    p[offset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  p[offset + 2 * n] = 0;
  p[offset + 2 * n + 1] = 0;
}

// One bounded WM_COPYDATA send: the receiver's reply, -1 when it could not be
// reached or did not answer in time.
int SendPacket(HWND target, HWND sender, DWORD kind, const std::vector<uint8_t>& packet, size_t length) {
  if (!target) return -1;
  COPYDATASTRUCT cds{};
  cds.dwData = kind;
  cds.cbData = static_cast<DWORD>(length);
  cds.lpData = length ? const_cast<uint8_t*>(packet.data()) : nullptr;
  DWORD_PTR reply = 0;
  if (!SendMessageTimeout(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&cds),
                          SMTO_NORMAL, kCtrlTowerSendTimeoutMs, &reply))
    return -1;
  return static_cast<int>(static_cast<LRESULT>(reply));
}

std::vector<uint8_t> CtrlCmdPacket(int value, int value2, int code, int first, int second, int third) {
  std::vector<uint8_t> p(kCtrlCmdPktSize, 0);
  Put32(p, 0, static_cast<uint32_t>(first));
  Put32(p, 4, static_cast<uint32_t>(second));
  Put32(p, 8, static_cast<uint32_t>(third));
  Put32(p, 12, static_cast<uint32_t>(code));
  Put32(p, 28, static_cast<uint32_t>(value));
  Put32(p, 32, static_cast<uint32_t>(value2));
  return p;
}

int SendCopiedToManager(HWND sender, DWORD kind, const void* packet, int length, int size) {
  if (!packet || length < 0 || length > size) return -1;
  const HWND manager = GfxFindManagerWnd();
  if (!manager) return -1;
  std::vector<uint8_t> p(static_cast<size_t>(kind == MNGR_PKT_CTRL_CMD ? size : length), 0);
  if (length) std::memcpy(p.data(), packet, static_cast<size_t>(length));
  return SendPacket(manager, sender, kind, p, static_cast<size_t>(length));
}

}  // namespace

HWND GfxFindManagerWnd() { return FindWindow(TARVEL_CTRL_TOWER_APP_CLASS, nullptr); }

int GfxSendCtrlCmdPktToManagerWnd(HWND sender, const void* packet, int length) {
  return SendCopiedToManager(sender, MNGR_PKT_CTRL_CMD, packet, length, kCtrlCmdPktSize);
}

int GfxSendCtrlCmdPktToManagerWnd2(HWND sender, int, const void* packet, int length) {
  return GfxSendCtrlCmdPktToManagerWnd(sender, packet, length);
}

int GfxSendCtrlCmdToManagerWnd(HWND sender, int value, int value2, int code, int first, int second, int third) {
  if (value == 0 || code == 0) return -1;
  const HWND manager = GfxFindManagerWnd();
  if (!manager) return -1;
  return SendPacket(manager, sender, static_cast<DWORD>(code), CtrlCmdPacket(value, value2, code, first, second, third),
                    kCtrlCmdPktSize);
}

int GfxSendCtrlCmdToManagerWnd2(HWND sender, int, int value, int value2, int code) {
  if (value == 0) return -1;
  const HWND manager = GfxFindManagerWnd();
  if (!manager) return -1;
  return SendPacket(manager, sender, static_cast<DWORD>(code), CtrlCmdPacket(value, value2, code, 0, 0, 0),
                    kCtrlCmdPktSize);
}

int GfxRequestLoginInfoToManagerWnd(HWND requester, BYTE flag1, BYTE flag2, int, BYTE option) {
  if (!requester) return -1;
  const HWND manager = GfxFindManagerWnd();
  if (!manager) return -1;
  std::vector<uint8_t> p(kLoginInfoReqPktSize, 0);
  Put32(p, 0, HandleValue(requester));
  Put32(p, 4, option);
  Put32(p, 8, static_cast<uint32_t>(flag1) | (static_cast<uint32_t>(flag2) << 8));
  return SendPacket(manager, requester, MNGR_PKT_LOGIN_INFO_REQ, p, kLoginInfoReqPktSize);
}

int GfxSendLoginPktToTargetWnd(HWND sender, HWND target, const login_info_s* login) {
  if (!target || !login) return -1;
  std::vector<uint8_t> p(kLoginPktSize);
  std::memcpy(p.data(), login, kLoginPktSize);
  return SendPacket(target, sender, MNGR_PKT_LOGIN, p, kLoginPktSize);
}

int GfxSendLoginPktToAll(int, UINT message, const login_info_s* login) {
  if (message == 0 || !login) return -1;
  return SendNotifyMessage(HWND_BROADCAST, message, 7, static_cast<LPARAM>(login->user_idx));
}

int GfxSendVexaSrcGenPktToManagerWnd(HWND sender, const void* packet, int length) {
  return SendCopiedToManager(sender, MNGR_PKT_VEXA_SRC_GEN, packet, length, kVexaSrcGenPktSize);
}

int GfxSendSMSPktToTargetWnd(HWND sender, int n1, int n2, int n3, int n4, int n5, LPCTSTR text1, LPCTSTR text2,
                             LPCTSTR text3, const void* whole) {
  if (!sender || n3 == 0) return -1;
  const HWND manager = GfxFindManagerWnd();
  if (!manager) return -1;
  std::vector<uint8_t> p(kSmsPktSize, 0);
  if (whole) {
    std::memcpy(p.data(), whole, kSmsPktSize);
  } else {
    PutText(p, 21, 30, text1);
    PutText(p, 81, 230, text2);
    PutText(p, 541, 1000, text3);
  }
  const int numbers[] = {n1, n2, n3, n4, n5};
  for (size_t i = 0; i < 5; ++i) Put32(p, 4 * i, static_cast<uint32_t>(numbers[i]));
  return SendPacket(manager, sender, MNGR_PKT_SMS, p, kSmsPktSize);
}

int GfxSendResultMsgToTargetWnd(HWND sender, HWND target, int first, int code, int value, LPCTSTR text, int second,
                                int third) {
  if (!target || code == 0) return -1;
  std::vector<uint8_t> p(kResultMsgPktSize, 0);
  Put32(p, 0, static_cast<uint32_t>(first));
  Put32(p, 4, static_cast<uint32_t>(second));
  Put32(p, 8, static_cast<uint32_t>(third));
  Put32(p, 12, MNGR_PKT_RESULT_MSG);
  Put32(p, 28, static_cast<uint32_t>(code));
  Put32(p, 32, static_cast<uint32_t>(value));
  Put32(p, 88, static_cast<uint32_t>(value));
  PutText(p, 92, 260, text);
  return SendPacket(target, sender, MNGR_PKT_RESULT_MSG, p, kResultMsgPktSize);
}

int GfxSendDocPktToTargetWnd(HWND sender, HWND target, const void* packet, DWORD kind) {
  if (!target || !packet) return -1;
  std::vector<uint8_t> p(kDocPktSize);
  std::memcpy(p.data(), packet, kDocPktSize);
  return SendPacket(target, sender, kind, p, kDocPktSize);
}

int GfxSendModuleStatusToTargetWnd(HWND sender, HWND target, WORD status, DWORD kind) {
  if (!target) return -1;
  std::vector<uint8_t> p(kModuleStatusPktSize, 0);
  Put32(p, 0, status);
  return SendPacket(target, sender, kind, p, kModuleStatusPktSize);
}

int GfxStartTQManagerApp(HWND requester, LPCTSTR path, PROCESS_INFORMATION* info, BOOL hidden) {
  if (GfxFindManagerWnd()) {
    GfxRequestLoginInfoToManagerWnd(requester, 1, 1, 0, 0);
    return 1;
  }
  if (!path || !path[0]) return 0;
  // The path goes into the command line between quotes: a quote inside it
  // would end the program name and hand the rest over as arguments.
  if (std::u16string_view(path).find(u'"') != std::u16string_view::npos) return 0;
  constexpr size_t kCmdLineUnits = 500;
  std::u16string cmd = u"\"";
  cmd += path;
  cmd += hidden ? u"\" /h" : u"\"";
  if (cmd.size() > kCmdLineUnits - 1) return 0;  // a cut path would start some other program
  return GfxCreateProcess(cmd.c_str(), hidden ? FALSE : TRUE, 0, info, nullptr) ? 1 : 0;
}
