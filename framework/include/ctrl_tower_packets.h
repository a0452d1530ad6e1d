#pragma once
// Packets to the control program Halvern (and to windows a caller names):
// fixed-size records carried by WM_COPYDATA, dwData the packet kind, cbData
// its length. Numbers are 32-bit little-endian, texts UTF-16LE and
// NUL-terminated inside their slot. Window handles travel as their 32-bit
// value.
//
// The manager window is the top-level window of class
// "TARVEL_CTRL_TOWER_APP_CLS_v1" in any process of the user, looked up anew
// at every send. Every send waits at most kCtrlTowerSendTimeoutMs for the
// receiver; a missing or hung receiver gives -1, otherwise the receiver's
// reply is returned unchanged. Lengths above a packet's size are refused (-1,
// nothing sent); texts longer than their slot are cut before the last whole
// character that fits.
#include <cstdint>

#include "brennic_api.h"
#include "platform/base/types.h"

struct login_info_s;
struct PROCESS_INFORMATION;

#define TARVEL_CTRL_TOWER_APP_CLASS u"TARVEL_CTRL_TOWER_APP_CLS_v1"
#define TARVEL_MAIN_APP_CTRL_MSG u"MM_TARVEL_MAIN_APP_CTRL_MSG_v1"

// Packet kinds (COPYDATASTRUCT::dwData).
enum : uint32_t {
  MNGR_PKT_CTRL_CMD = 1,
  MNGR_PKT_LOGIN_STATE_3 = 3,  // state notices the login requester understands
  MNGR_PKT_LOGIN_STATE_4 = 4,
  MNGR_PKT_LOGIN_INFO_REQ = 6,
  MNGR_PKT_LOGIN = 7,
  MNGR_PKT_VEXA_SRC_GEN = 13,
  MNGR_PKT_SMS = 20,
  MNGR_PKT_RESULT_MSG = 43,
};

// Packet sizes in bytes.
constexpr int kCtrlCmdPktSize = 92;
constexpr int kLoginInfoReqPktSize = 12;
constexpr int kLoginPktSize = 3593;
constexpr int kVexaSrcGenPktSize = 2626;
constexpr int kSmsPktSize = 2541;
constexpr int kResultMsgPktSize = 612;
constexpr int kDocPktSize = 564;
constexpr int kModuleStatusPktSize = 4;
constexpr unsigned kCtrlTowerSendTimeoutMs = 5000;

// Kind 1 with cbData = length (0..92), the bytes copied into a 92-byte packet.
BRENNIC_CAPI int GfxSendCtrlCmdPktToManagerWnd(HWND sender, const void* packet, int length);
BRENNIC_CAPI int GfxSendCtrlCmdPktToManagerWnd2(HWND sender, int ignored, const void* packet, int length);
// The 92-byte command packet, kind = command code: leading numbers at 0, 4
// and 8, the code at 12, value at 28, second value at 32. -1 when the manager
// is missing, value is 0 or code is 0.
BRENNIC_CAPI int GfxSendCtrlCmdToManagerWnd(HWND sender, int value, int value2, int code, int first, int second,
                                            int third);
// The same packet with zero leading numbers; code 0 is sent.
BRENNIC_CAPI int GfxSendCtrlCmdToManagerWnd2(HWND sender, int ignored, int value, int value2, int code);
// Kind 6, 12 bytes: the requester's handle, the option byte, flag1 | flag2 << 8.
// Halvern answers with a kind-7 packet to the requester.
BRENNIC_CAPI int GfxRequestLoginInfoToManagerWnd(HWND requester, BYTE flag1, BYTE flag2, int ignored, BYTE option);
// Kind 7: the whole login record to `target`.
BRENNIC_CAPI int GfxSendLoginPktToTargetWnd(HWND sender, HWND target, const login_info_s* login);
// `message` to every top-level window without waiting (wParam 7, lParam the
// record's user index); the send's result, -1 for message 0 or no record.
BRENNIC_CAPI int GfxSendLoginPktToAll(int ignored, UINT message, const login_info_s* login);
// Kind 13 with cbData = length (0..2626), sent unchanged.
BRENNIC_CAPI int GfxSendVexaSrcGenPktToManagerWnd(HWND sender, const void* packet, int length);
// Kind 20 (2541 bytes) to the manager: `whole` when given, else the three
// texts in their slots (30, 230 and 1000 units); then the five numbers at 0..16.
// -1 when the manager is missing, sender is null or n3 is 0.
BRENNIC_CAPI int GfxSendSMSPktToTargetWnd(HWND sender, int n1, int n2, int n3, int n4, int n5, LPCTSTR text1,
                                          LPCTSTR text2, LPCTSTR text3, const void* whole);
// Kind 43 (612 bytes) to `target`: numbers at 0, 4, 8, 43 at 12, code at 28,
// value at 32 and 88, text (260 units) at 92. -1 for no target or code 0.
BRENNIC_CAPI int GfxSendResultMsgToTargetWnd(HWND sender, HWND target, int first, int code, int value, LPCTSTR text,
                                             int second, int third);
// The caller's 564 bytes with the caller's kind.
BRENNIC_CAPI int GfxSendDocPktToTargetWnd(HWND sender, HWND target, const void* packet, DWORD kind);
// A 16-bit status zero-extended to 4 bytes with the caller's kind.
BRENNIC_CAPI int GfxSendModuleStatusToTargetWnd(HWND sender, HWND target, WORD status, DWORD kind);
// With the manager window present: asks it for the login (flags 1, 1, option
// 0) and returns 1. Else starts "\"path\"" (with " /h" when hidden) without
// waiting: 1 started, 0 failed (also for an empty path or one too long for
// the 500-unit command line).
BRENNIC_CAPI int GfxStartTQManagerApp(HWND requester, LPCTSTR path, PROCESS_INFORMATION* info, BOOL hidden);
// The manager window (a handle of another process, or null).
BRENNIC_CAPI HWND GfxFindManagerWnd();
