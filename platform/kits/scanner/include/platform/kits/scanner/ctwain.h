#pragma once
// CTwain: the TWAIN application side of scanner input, a thin wrapper over
// the source manager of twain.h. A window class takes it as a further base,
// calls InitTwain when its window exists, hands every message to
// ProcessMessage while SourceEnabled(), and ReleaseTwain when the window
// goes; each transferred picture reaches SetImage as a packed-DIB handle
// that the link frees afterwards.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/kits/scanner/twain.h"

struct MSG;

// The answers of ShouldTransfer.
#define TWCPP_DOTRANSFER 0
#define TWCPP_CANCELTHIS 1
#define TWCPP_CANCELALL 2

class PLATFORM_API CTwain {
 public:
  CTwain();
  // Virtual operations, in slot order.
  virtual ~CTwain();
  // Fills the application identity given to the manager.
  virtual void GetIdentity();
  // Clears the chosen identity, asks for the default source when none was
  // selected before, then shows the source selection; TRUE when a source was chosen.
  virtual BOOL SelectSource();
  // Opens the given source, or the chosen one (the manager's default when none was chosen).
  virtual BOOL OpenSource(TW_IDENTITY* source = nullptr);
  virtual int ShouldTransfer(TW_IMAGEINFO& info);  // TWCPP_*; this link transfers every picture
  virtual BOOL DisableSource();
  virtual BOOL CanClose();  // a close request of the source is followed
  virtual void SetImage(HANDLE dib, TW_IMAGEINFO& info);

  // Sets the link up once: the manager loaded and opened with `hwnd` as
  // parent. Without a manager every later call fails quietly. TRUE when open.
  BOOL InitTwain(HWND hwnd);
  // Closes the source and the manager.
  void ReleaseTwain();
  // Opens the source when needed, sets the transfer count (-1: any number)
  // and enables it; FALSE when a step failed.
  BOOL Acquire(int numImages = -1);
  // While a source is enabled: the manager's event check; TRUE when the
  // message was the source's.
  BOOL ProcessMessage(MSG& msg);
  // Disables (when enabled) and closes the source.
  void CloseDS();
  // Closes the source, then the manager.
  void CloseDSM();

  BOOL IsValidDriver() const { return m_pDSMProc != nullptr; }
  BOOL SourceSelected() const { return m_bSourceSelected; }
  BOOL DSMOpen() const { return m_bDSMOpen; }
  BOOL DSOpen() const { return m_bDSOpen; }
  BOOL SourceEnabled() const { return m_bSourceEnabled; }
  BOOL ModalUI() const { return m_bModalUI; }
  int GetImageCount() const { return m_nImageCount; }
  TW_UINT16 GetRC() const { return m_returnCode; }
  TW_STATUS GetStatus() const { return m_Status; }
  const TW_IDENTITY& GetAppIdentity() const { return m_AppId; }
  const TW_IDENTITY& GetSourceIdentity() const { return m_Source; }

 protected:
  // One triplet; the return code is stored, and a failure other than event
  // processing reads the condition code into m_Status.
  BOOL CallTwainProc(pTW_IDENTITY origin, pTW_IDENTITY dest, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg,
                     TW_MEMREF data);
  // CAP_XFERCOUNT, with the source's own current value set back when it answers check-status.
  BOOL SetImageCount(TW_INT16 count = 1);
  BOOL EnableSource(BOOL showUI = TRUE);
  BOOL GetCapability(TW_CAPABILITY& cap, TW_UINT16 cap_id, TW_UINT16 msg = MSG_GET);
  BOOL SetCapability(TW_UINT16 cap, TW_UINT16 type, TW_UINT32 value);
  // The transfer loop of a transfer-ready event.
  void TransferImage();
  BOOL EndTransfer();
  void CancelTransfer();
  BOOL GetImage(TW_IMAGEINFO& info);

  void* m_hTwainDLL = nullptr;  // the manager module (the entry point's library)
  DSMENTRYPROC m_pDSMProc = nullptr;
  TW_IDENTITY m_AppId{};
  TW_IDENTITY m_Source{};
  TW_STATUS m_Status{};
  TW_UINT16 m_returnCode = TWRC_SUCCESS;
  HWND m_hMessageWnd = nullptr;
  BOOL m_bSourceSelected = FALSE;
  BOOL m_bDSOpen = FALSE;
  BOOL m_bDSMOpen = FALSE;
  BOOL m_bSourceEnabled = FALSE;
  BOOL m_bModalUI = TRUE;
  int m_nImageCount = -1;
};
