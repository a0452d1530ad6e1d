#pragma once
// CRegistryEx: a root key and a current key path of the registry
// (platform/sys/registry.h), and typed values under that path.
//
// Every typed value is stored as the raw bytes of the value (REG_BINARY):
// BOOL, int, DWORD and COLORREF 4 bytes, double 8, COleDateTime 12 (the
// 8-byte date and the 4-byte status), CPoint and CSize 8 (two 32-bit
// values), CRect 16 (left, top, right, bottom), a font its 92-byte LOGFONTW.
// Texts are REG_SZ: the UTF-16 text with its terminator, (length + 1) * 2
// bytes. At most 254 characters are written and at most 255 read (a buffer
// of 256 characters).
//
// A stored value whose size is not the size of the form asked for is not
// read (the default, or 0). Writes open the current key with KEY_WRITE and
// never create it: SetKey with the create flag or CreateKey make it first.
// With m_bLazyWrite 0 every write and key creation is followed by
// RegFlushKey.
//
// m_nLastError keeps the system error code of the last failed open of
// SetKey, of the last failed query of GetDataType, and of ReadString's open
// and query failures; 0 until one fails.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/sys/registry.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"

class BRENNIC_API CRegistryEx {
 public:
  CRegistryEx();
  CRegistryEx(const CRegistryEx& other);
  CRegistryEx& operator=(const CRegistryEx& other);
  virtual ~CRegistryEx();

  // ---- Keys and paths
  // 1 for HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and
  // HKEY_USERS; any other handle gives 0 and the root stays.
  BOOL SetRootKey(HKEY rootKey);
  HKEY GetRootKey() const { return m_hRootKey; }
  CString GetCurrentPath() const { return m_strCurrentPath; }
  BOOL PathIsValid() const { return m_strCurrentPath.IsEmpty() ? FALSE : TRUE; }
  // An empty path empties the current path (1). Else the key is created
  // (canCreate) or opened with all access; on success it becomes the current
  // path (1), on failure the path stays (0).
  BOOL SetKey(CString path, BOOL canCreate);
  // Creates the key under the root; on success it becomes the current path.
  BOOL CreateKey(CString path);
  // Whether the key opens with all access under `rootKey` (the object's root when null).
  BOOL KeyExists(CString path, HKEY rootKey = nullptr);
  // 1 when the key does not exist; else whether deleting it (no sub-keys) worked.
  BOOL DeleteKey(CString path);
  // Empty path, HKEY_CURRENT_USER, lazy writing on; 1.
  BOOL ClearKey();
  // Sub-keys or values of the current key; -1 when it cannot be opened or queried.
  int GetSubKeyCount();
  int GetValueCount();

  // ---- Values under the current path
  BOOL ValueExists(CString name);
  BOOL DeleteValue(CString name);
  // The registry type, 0 when the value cannot be read.
  DWORD GetDataType(CString name);
  // The size in bytes, -1 when the value cannot be read.
  int GetDataSize(CString name);
  // Does nothing; 0.
  BOOL RenameValue(CString oldName, CString newName);

  BOOL ReadBool(CString name, BOOL defaultValue);
  int ReadInt(CString name, int defaultValue);
  DWORD ReadDword(CString name, DWORD defaultValue);
  COLORREF ReadColor(CString name, COLORREF defaultValue);
  double ReadFloat(CString name, double defaultValue);
  COleDateTime ReadDateTime(CString name, COleDateTime defaultValue);
  // Read into the object: 1, or 0 with the object unchanged.
  BOOL ReadPoint(CString name, CPoint* point);
  BOOL ReadSize(CString name, CSize* size);
  BOOL ReadRect(CString name, CRect* rect);
  // Detaches the font's current GDI font (not deleted: the caller keeps what
  // it owns) and attaches one made from the stored LOGFONTW; 1 or 0.
  BOOL ReadFont(CString name, CFont* font);
  // A REG_SZ or REG_EXPAND_SZ value of at most 255 characters, else the default.
  CString ReadString(CString name, CString defaultValue);

  BOOL WriteBool(CString name, BOOL value);
  BOOL WriteInt(CString name, int value);
  BOOL WriteDword(CString name, DWORD value);
  BOOL WriteColor(CString name, COLORREF value);
  BOOL WriteFloat(CString name, double value);
  BOOL WriteDateTime(CString name, COleDateTime value);
  BOOL WritePoint(CString name, const CPoint& value);
  BOOL WriteSize(CString name, const CSize& value);
  BOOL WriteRect(CString name, const CRect& value);
  // The font's LOGFONTW; 0 for a null font or one without a GDI font.
  BOOL WriteFont(CString name, CFont* font);
  // At most 254 characters; a longer text is not written (0).
  BOOL WriteString(CString name, CString value);

  // Open to the owner, in this order.
  LONG m_nLastError;
  HKEY m_hRootKey;
  BOOL m_bLazyWrite;
  CString m_strCurrentPath;

 private:
  BOOL ReadBytes(const CString& name, void* out, DWORD size);
  BOOL WriteBytes(const CString& name, DWORD type, const void* data, DWORD size);
};
