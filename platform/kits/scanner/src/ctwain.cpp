// CTwain: the application side of the TWAIN link; each operation is a
// triplet on the manager's entry point.
#include "platform/kits/scanner/ctwain.h"

#include <cstring>

#include "platform/sys/globalmem.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace {
// The size is taken from the type TW_STR32, because the parameter itself is only a pointer here.
// At most 33 characters are copied into the zeroed 34, so a longer text is cut and still ends in a
// null.
void CopyStr32(TW_STR32 out, const char* text) {
  std::memset(out, 0, sizeof(TW_STR32));
  std::strncpy(out, text, sizeof(TW_STR32) - 1);
}
}  // namespace

CTwain::CTwain() = default;

// ReleaseTwain reaches CloseDS, which sends the disable triplet itself instead of calling the
// virtual DisableSource, so no override is needed while the object is being destroyed.
CTwain::~CTwain() { ReleaseTwain(); }

void CTwain::GetIdentity() {
  m_AppId.Id = 0;  // the manager gives the number
  m_AppId.Version.MajorNum = 1;
  m_AppId.Version.MinorNum = 0;
  m_AppId.Version.Language = TWLG_ENGLISH_USA;
  m_AppId.Version.Country = TWCY_USA;
  CopyStr32(m_AppId.Version.Info, "1.0");
  m_AppId.ProtocolMajor = TWON_PROTOCOLMAJOR;
  m_AppId.ProtocolMinor = TWON_PROTOCOLMINOR;
  m_AppId.SupportedGroups = DG_CONTROL | DG_IMAGE;
  CopyStr32(m_AppId.Manufacturer, "Korvath");
  CopyStr32(m_AppId.ProductFamily, "Brennic");
  CopyStr32(m_AppId.ProductName, "UI Resource Editor");
}

// A repeated call changes nothing and reports the state of the first one. GetIdentity runs here
// and not in the constructor, so that an override of a derived class is used, and before
// MSG_OPENDSM, which writes the application's number into m_AppId.
BOOL CTwain::InitTwain(HWND hwnd) {
  if (m_pDSMProc || !::IsWindow(hwnd)) return m_bDSMOpen;
  m_pDSMProc = platform::scanner::LoadSourceManager();
  if (!m_pDSMProc) return FALSE;
  m_hTwainDLL = reinterpret_cast<void*>(m_pDSMProc);
  GetIdentity();
  m_hMessageWnd = hwnd;
  m_bDSMOpen = CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &m_hMessageWnd);
  return m_bDSMOpen;
}

void CTwain::ReleaseTwain() {
  if (!m_pDSMProc) return;
  CloseDSM();
  // The SANE library stays loaded for the process (its backends may keep threads).
  m_pDSMProc = nullptr;
  m_hTwainDLL = nullptr;
}

// TRUE means TWRC_SUCCESS alone. Check-status, transfer-done and the event answers also give
// FALSE, so callers expecting those look at m_returnCode. The condition code is fetched by a
// direct call, which keeps the failed triplet's return code in m_returnCode.
BOOL CTwain::CallTwainProc(pTW_IDENTITY origin, pTW_IDENTITY dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg,
                           TW_MEMREF data) {
  if (!m_pDSMProc) {
    m_returnCode = TWRC_FAILURE;
    return FALSE;
  }
  m_returnCode = m_pDSMProc(origin, dest, dg, dat, msg, data);
  if (m_returnCode == TWRC_FAILURE && !(dat == DAT_EVENT && msg == MSG_PROCESSEVENT)) {
    TW_STATUS status{};
    m_pDSMProc(origin, dest, DG_CONTROL, DAT_STATUS, MSG_GET, &status);
    m_Status = status;
  }
  return m_returnCode == TWRC_SUCCESS;
}

// The default fetched for a first selection tells the manager which entry to preselect. On a later
// call the identity goes in blank and the manager falls back on its stored default. Cancel leaves
// m_bSourceSelected FALSE, so OpenSource then asks for the default source.
BOOL CTwain::SelectSource() {
  std::memset(&m_Source, 0, sizeof m_Source);
  if (!m_bDSMOpen) return FALSE;
  if (!m_bSourceSelected) CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &m_Source);
  m_bSourceSelected = CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &m_Source);
  return m_bSourceSelected;
}

BOOL CTwain::OpenSource(TW_IDENTITY* source) {
  if (source) m_Source = *source;
  if (!m_bDSMOpen || m_bDSOpen) return m_bDSOpen;
  if (!m_bSourceSelected && !source) {
    // No choice made: the manager's default source.
    std::memset(&m_Source, 0, sizeof m_Source);
    CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &m_Source);
  }
  m_bDSOpen = CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &m_Source);
  return m_bDSOpen;
}

// The order matters: the count is a capability of an open source, and the manager refuses to set
// one once the source is enabled.
BOOL CTwain::Acquire(int numImages) {
  if (!m_bDSOpen && !OpenSource()) return FALSE;
  if (!SetImageCount(static_cast<TW_INT16>(numImages))) return FALSE;
  return EnableSource();
}

// The container stays the property of this side, so it is freed whether or not the source accepted
// the value.
BOOL CTwain::SetCapability(TW_UINT16 cap, TW_UINT16 type, TW_UINT32 value) {
  TW_CAPABILITY c{};
  c.Cap = cap;
  c.ConType = TWON_ONEVALUE;
  c.hContainer = GlobalAlloc(GHND, sizeof(TW_ONEVALUE));
  auto* one = static_cast<TW_ONEVALUE*>(GlobalLock(static_cast<HGLOBAL>(c.hContainer)));
  if (!one) {
    GlobalFree(static_cast<HGLOBAL>(c.hContainer));
    m_returnCode = TWRC_FAILURE;
    return FALSE;
  }
  one->ItemType = type;
  one->Item = value;
  GlobalUnlock(static_cast<HGLOBAL>(c.hContainer));
  CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_CAPABILITY, MSG_SET, &c);
  GlobalFree(static_cast<HGLOBAL>(c.hContainer));
  return m_returnCode == TWRC_SUCCESS;
}

BOOL CTwain::GetCapability(TW_CAPABILITY& cap, TW_UINT16 cap_id, TW_UINT16 msg) {
  cap.Cap = cap_id;
  cap.ConType = 0;
  cap.hContainer = nullptr;
  return CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_CAPABILITY, msg, &cap);
}

// Asking for -1 on a flatbed answers check-status with the source's count now 1. That 1 is read
// back, set again and stored in m_nImageCount. With a feeder -1 is accepted at once.
BOOL CTwain::SetImageCount(TW_INT16 count) {
  if (SetCapability(CAP_XFERCOUNT, TWTY_INT16, static_cast<TW_UINT32>(static_cast<TW_UINT16>(count)))) {
    m_nImageCount = count;
    return TRUE;
  }
  if (m_returnCode != TWRC_CHECKSTATUS) return FALSE;
  // The source took a value of its own: read it and set that back.
  TW_CAPABILITY cap{};
  if (!GetCapability(cap, CAP_XFERCOUNT, MSG_GETCURRENT)) return FALSE;
  TW_UINT16 current = 0;
  if (const auto* one = static_cast<const TW_ONEVALUE*>(GlobalLock(static_cast<HGLOBAL>(cap.hContainer)))) {
    current = static_cast<TW_UINT16>(one->Item);
    GlobalUnlock(static_cast<HGLOBAL>(cap.hContainer));
  }
  GlobalFree(static_cast<HGLOBAL>(cap.hContainer));
  if (!SetCapability(CAP_XFERCOUNT, TWTY_UINT16, current)) return FALSE;
  m_nImageCount = static_cast<TW_INT16>(current);
  return TRUE;
}

// ModalUI goes in as 1 and the source may change it, so m_bModalUI is taken from the structure
// after the call.
BOOL CTwain::EnableSource(BOOL showUI) {
  if (!m_bDSOpen) return FALSE;
  TW_USERINTERFACE ui{};
  ui.ShowUI = showUI ? 1 : 0;
  ui.ModalUI = 1;
  ui.hParent = m_hMessageWnd;
  m_bSourceEnabled = CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui);
  m_bModalUI = m_bSourceEnabled ? (ui.ModalUI ? TRUE : FALSE) : TRUE;
  return m_bSourceEnabled;
}

BOOL CTwain::DisableSource() {
  if (!m_bSourceEnabled) return TRUE;
  TW_USERINTERFACE ui{};
  ui.hParent = m_hMessageWnd;
  if (CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui)) {
    m_bSourceEnabled = FALSE;
    return TRUE;
  }
  return FALSE;
}

BOOL CTwain::CanClose() { return TRUE; }

int CTwain::ShouldTransfer(TW_IMAGEINFO&) { return TWCPP_DOTRANSFER; }

void CTwain::SetImage(HANDLE, TW_IMAGEINFO&) {}

// The result is kept before the switch because the transfer and close calls overwrite
// m_returnCode.
BOOL CTwain::ProcessMessage(MSG& msg) {
  if (!m_bSourceEnabled) return FALSE;
  TW_EVENT ev{};
  ev.pEvent = &msg;
  ev.TWMessage = MSG_NULL;
  CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &ev);
  const BOOL consumed = m_returnCode == TWRC_DSEVENT;
  switch (ev.TWMessage) {
    case MSG_XFERREADY:
      TransferImage();
      break;
    case MSG_CLOSEDSREQ:
      if (CanClose()) CloseDS();
      break;
    default:
      break;
  }
  return consumed;
}

// The handle is freed as soon as SetImage returns, so an override must copy what it wants to keep.
// A cancelled transfer returns without a reset, while other failures drop the pending pictures.
BOOL CTwain::GetImage(TW_IMAGEINFO& info) {
  TW_HANDLE handle = nullptr;
  CallTwainProc(&m_AppId, &m_Source, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
  switch (m_returnCode) {
    case TWRC_XFERDONE:
      SetImage(handle, info);
      if (handle) GlobalFree(static_cast<HGLOBAL>(handle));
      return TRUE;
    case TWRC_CANCEL:
      return FALSE;
    default:
      CancelTransfer();
      return FALSE;
  }
}

// A skipped picture still needs EndTransfer, which removes it from the source's queue. With two
// pictures queued the first EndTransfer reports 1 and the loop goes on, the second reports 0 and
// ends it.
void CTwain::TransferImage() {
  for (;;) {
    TW_IMAGEINFO info{};
    if (!CallTwainProc(&m_AppId, &m_Source, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info)) {
      CancelTransfer();
      return;
    }
    switch (ShouldTransfer(info)) {
      case TWCPP_CANCELALL:
        CancelTransfer();
        return;
      case TWCPP_CANCELTHIS:
        break;
      default:
        if (!GetImage(info)) return;  // a failed transfer cancelled the rest
        break;
    }
    if (!EndTransfer()) return;
  }
}

// Ends the current transfer; TRUE while pictures remain pending.
BOOL CTwain::EndTransfer() {
  TW_PENDINGXFERS pending{};
  if (!CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending)) return FALSE;
  return pending.Count != 0;
}

void CTwain::CancelTransfer() {
  TW_PENDINGXFERS pending{};
  CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
}

// Unlike DisableSource, this clears m_bSourceEnabled whatever the manager answers, and then closes
// the source.
void CTwain::CloseDS() {
  if (!m_bDSOpen) return;
  if (m_bSourceEnabled) {
    TW_USERINTERFACE ui{};
    ui.hParent = m_hMessageWnd;
    CallTwainProc(&m_AppId, &m_Source, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
    m_bSourceEnabled = FALSE;
  }
  CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &m_Source);
  m_bDSOpen = FALSE;
}

// The source goes first, since its triplets need an application the manager still knows.
void CTwain::CloseDSM() {
  if (!m_bDSMOpen) return;
  CloseDS();
  CallTwainProc(&m_AppId, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &m_hMessageWnd);
  m_bDSMOpen = FALSE;
}
