#pragma once
// The TWAIN shapes of scanner input: the data structures, the triplet codes
// (data group, data argument type, message) and the manager's entry point.
// The manager behind the entry point runs on SANE (sane_source_manager.cpp):
// every SANE device is a data source, a worker thread of each enabled source
// reads the pictures and posts their arrival to the parent window, where the
// application's message filter hands them to MSG_PROCESSEVENT.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"

using TW_INT16 = int16_t;
using TW_UINT16 = uint16_t;
using TW_INT32 = int32_t;
using TW_UINT32 = uint32_t;
using TW_BOOL = uint16_t;
using TW_HANDLE = HANDLE;
using TW_MEMREF = void*;
using TW_STR32 = char[34];

#pragma pack(push, 2)
struct TW_FIX32 {
  TW_INT16 Whole;
  TW_UINT16 Frac;
};
struct TW_VERSION {
  TW_UINT16 MajorNum;
  TW_UINT16 MinorNum;
  TW_UINT16 Language;
  TW_UINT16 Country;
  TW_STR32 Info;
};
struct TW_IDENTITY {
  TW_UINT32 Id;  // given by the manager; 0 asks for a new one
  TW_VERSION Version;
  TW_UINT16 ProtocolMajor;
  TW_UINT16 ProtocolMinor;
  TW_UINT32 SupportedGroups;
  TW_STR32 Manufacturer;
  TW_STR32 ProductFamily;
  TW_STR32 ProductName;
};
struct TW_USERINTERFACE {
  TW_BOOL ShowUI;
  TW_BOOL ModalUI;
  TW_HANDLE hParent;
};
struct TW_CAPABILITY {
  TW_UINT16 Cap;
  TW_UINT16 ConType;
  TW_HANDLE hContainer;  // a GlobalAlloc block; the application frees it
};
struct TW_ONEVALUE {
  TW_UINT16 ItemType;
  TW_UINT32 Item;
};
struct TW_PENDINGXFERS {
  TW_UINT16 Count;  // 0xFFFF: an unknown number
  TW_UINT32 EOJ;
};
struct TW_IMAGEINFO {
  TW_FIX32 XResolution;
  TW_FIX32 YResolution;
  TW_INT32 ImageWidth;
  TW_INT32 ImageLength;  // -1 when the height is not known before the transfer
  TW_INT16 SamplesPerPixel;
  TW_INT16 BitsPerSample[8];
  TW_INT16 BitsPerPixel;
  TW_BOOL Planar;
  TW_INT16 PixelType;
  TW_UINT16 Compression;
};
struct TW_EVENT {
  TW_MEMREF pEvent;  // the MSG
  TW_UINT16 TWMessage;
};
struct TW_STATUS {
  TW_UINT16 ConditionCode;
  TW_UINT16 Reserved;
};
#pragma pack(pop)

using pTW_IDENTITY = TW_IDENTITY*;
// DSM_Entry: origin (the application), destination (a source, or null for the manager), triplet, data.
using DSMENTRYPROC = TW_UINT16 (*)(pTW_IDENTITY origin, pTW_IDENTITY dest, TW_UINT32 dg, TW_UINT16 dat,
                                   TW_UINT16 msg, TW_MEMREF data);

#define TWON_PROTOCOLMAJOR 1
#define TWON_PROTOCOLMINOR 8
#define TWON_ONEVALUE 5
#define TWLG_ENGLISH_USA 13
#define TWCY_USA 1

#define DG_CONTROL 0x0001
#define DG_IMAGE 0x0002

#define DAT_CAPABILITY 0x0001
#define DAT_EVENT 0x0002
#define DAT_IDENTITY 0x0003
#define DAT_PARENT 0x0004
#define DAT_PENDINGXFERS 0x0005
#define DAT_STATUS 0x0008
#define DAT_USERINTERFACE 0x0009
#define DAT_IMAGEINFO 0x0101
#define DAT_IMAGENATIVEXFER 0x0104

#define MSG_NULL 0x0000
#define MSG_GET 0x0001
#define MSG_GETCURRENT 0x0002
#define MSG_GETDEFAULT 0x0003
#define MSG_GETFIRST 0x0004
#define MSG_GETNEXT 0x0005
#define MSG_SET 0x0006
#define MSG_RESET 0x0007
#define MSG_XFERREADY 0x0101
#define MSG_CLOSEDSREQ 0x0102
#define MSG_OPENDSM 0x0301
#define MSG_CLOSEDSM 0x0302
#define MSG_OPENDS 0x0401
#define MSG_CLOSEDS 0x0402
#define MSG_USERSELECT 0x0403
#define MSG_DISABLEDS 0x0501
#define MSG_ENABLEDS 0x0502
#define MSG_PROCESSEVENT 0x0601
#define MSG_ENDXFER 0x0701

#define TWRC_SUCCESS 0
#define TWRC_FAILURE 1
#define TWRC_CHECKSTATUS 2
#define TWRC_CANCEL 3
#define TWRC_DSEVENT 4
#define TWRC_NOTDSEVENT 5
#define TWRC_XFERDONE 6
#define TWRC_ENDOFLIST 7

#define TWCC_SUCCESS 0
#define TWCC_BUMMER 1
#define TWCC_LOWMEMORY 2
#define TWCC_NODS 3
#define TWCC_OPERATIONERROR 5
#define TWCC_BADCAP 6
#define TWCC_BADPROTOCOL 9
#define TWCC_BADVALUE 10
#define TWCC_SEQERROR 11
#define TWCC_BADDEST 12
#define TWCC_CAPUNSUPPORTED 13
#define TWCC_CAPBADOPERATION 14
#define TWCC_PAPERJAM 20
#define TWCC_CHECKDEVICEONLINE 23

#define TWTY_INT16 0x0001
#define TWTY_UINT16 0x0004
#define TWTY_BOOL 0x0006

#define CAP_XFERCOUNT 0x0001
#define CAP_FEEDERENABLED 0x1002

#define TWPT_BW 0
#define TWPT_GRAY 1
#define TWPT_RGB 2
#define TWCP_NONE 0

namespace platform::scanner {

// Loads the SANE library ("libsane.so.1", or the name set for testing),
// takes its functions and runs sane_init once for the process; returns the
// manager's entry point, or null when the library or one of its functions is
// missing (the library is unloaded again then). The library stays loaded for
// the process once initialised; sane_exit runs at process exit.
PLATFORM_API DSMENTRYPROC LoadSourceManager();
// The library name LoadSourceManager loads; empty restores "libsane.so.1".
// Only before the first successful load.
PLATFORM_API void SetSaneLibraryForTesting(const std::string& name);

// One device as the source selection shows it.
struct SourceChoice {
  std::string name;    // the SANE device name ("test:0")
  std::string vendor;
  std::string model;
  std::string type;
};
struct SourceSelectRequest {
  HWND owner;
  std::vector<SourceChoice> sources;
  int preselected;  // index of the default source, -1 when none of them
};
// The source selection (MSG_USERSELECT): the index chosen, or -1 for Cancel.
// Without a hook a modal list dialog over the owner asks the user.
using SourceSelectHook = std::function<int(const SourceSelectRequest&)>;
PLATFORM_API void SetSourceSelectTestHook(SourceSelectHook hook);

// The message a source posts to its parent window (wParam the source's id,
// lParam MSG_XFERREADY or MSG_CLOSEDSREQ); MSG_PROCESSEVENT recognises it.
PLATFORM_API UINT SourceEventMessage();

}  // namespace platform::scanner
