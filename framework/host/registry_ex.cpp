/*
 * Reads and writes typed values under one current registry key, given by a root handle and a path
 * text. An object keeps no key open: it remembers the root, the path, the flush choice and the
 * last error, and a call that needs the key opens it afresh and closes it on return. SetKey or
 * CreateKey therefore comes first, or the calls work on the root itself. Fixed-size values go
 * through ReadBytes and WriteBytes as raw bytes, while text has a read path of its own. A typed
 * read that fails gives the caller's default or FALSE.
 */
#include "registry_ex.h"

#include <algorithm>
#include <cstring>

namespace {

// Counted in characters without the terminator. 254 characters and a terminator make 255, or 510
// bytes, which fits the 512 bytes ReadString offers. Keep the two constants in step, or a text
// could be written that ReadString can no longer fetch.
constexpr int kMaxWrittenText = 254;
constexpr DWORD kTextBufferChars = 256;

// Other predefined roots, such as HKEY_CURRENT_CONFIG, give false, and SetRootKey then keeps the
// root it had.
bool IsRoot(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

// Closes the handle when the scope ends.
class KeyHolder {
 public:
  KeyHolder() = default;
  // A copy would close the same handle a second time.
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  ~KeyHolder() {
    if (key_) RegCloseKey(key_);
  }
  // Good for one open call per holder: a second handle written here would replace the first, which
  // would then stay open.
  HKEY* Out() { return &key_; }
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

// The 12 bytes of a stored date and time: the date value and the status.
struct StoredDateTime {
  DATE date;
  int32_t status;
} __attribute__((packed));
// Packed, the record takes 8 + 4 = 12 bytes. With the usual alignment of DATE it would grow to 16,
// and ReadBytes would refuse the 12-byte values already stored.
static_assert(sizeof(StoredDateTime) == 12);

}  // namespace

CRegistryEx::CRegistryEx()
    : m_nLastError(ERROR_SUCCESS), m_hRootKey(HKEY_CURRENT_USER), m_bLazyWrite(TRUE), m_strCurrentPath() {}

CRegistryEx::CRegistryEx(const CRegistryEx& other)
    : m_nLastError(other.m_nLastError),
      m_hRootKey(other.m_hRootKey),
      m_bLazyWrite(other.m_bLazyWrite),
      m_strCurrentPath(other.m_strCurrentPath) {}

CRegistryEx& CRegistryEx::operator=(const CRegistryEx& other) {
  if (this == &other) return *this;
  m_nLastError = other.m_nLastError;
  m_hRootKey = other.m_hRootKey;
  m_bLazyWrite = other.m_bLazyWrite;
  m_strCurrentPath = other.m_strCurrentPath;
  return *this;
}

// There is no handle to close here, as handles live within a single call; ClearKey resets fields
// and leaves the registry alone.
CRegistryEx::~CRegistryEx() { ClearKey(); }

// The path is kept, so from the next call on it is looked up under the new root.
BOOL CRegistryEx::SetRootKey(HKEY rootKey) {
  if (!IsRoot(rootKey)) return FALSE;
  m_hRootKey = rootKey;
  return TRUE;
}

// Opens or creates the key once to prove that it can be had with full access, then keeps the path
// alone. On failure the former path stays current.
BOOL CRegistryEx::SetKey(CString path, BOOL canCreate) {
  if (path.IsEmpty()) {
    // An empty path makes the root key itself current, without opening anything.
    m_strCurrentPath.Empty();
    return TRUE;
  }
  KeyHolder key;
  if (canCreate) {
    if (RegCreateKeyEx(m_hRootKey, path.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       key.Out(), nullptr) != ERROR_SUCCESS)
      return FALSE;
  } else {
    const LONG rc = RegOpenKeyEx(m_hRootKey, path.GetString(), 0, KEY_ALL_ACCESS, key.Out());
    if (rc != ERROR_SUCCESS) {
      m_nLastError = rc;
      return FALSE;
    }
  }
  m_strCurrentPath = path;
  // With lazy writing off, changes are pushed to disk before the call returns; otherwise the
  // system writes them in its own time.
  if (!m_bLazyWrite) RegFlushKey(key.Get());
  return TRUE;
}

// RegCreateKeyEx opens a key that already exists, so calling this twice with one path succeeds
// both times.
BOOL CRegistryEx::CreateKey(CString path) {
  KeyHolder key;
  if (RegCreateKeyEx(m_hRootKey, path.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                     key.Out(), nullptr) != ERROR_SUCCESS)
    return FALSE;
  if (!m_bLazyWrite) RegFlushKey(key.Get());
  m_strCurrentPath = path;
  return TRUE;
}

// The path counts from the root, not from the current path. A null rootKey stands for the object's
// own root.
BOOL CRegistryEx::KeyExists(CString path, HKEY rootKey) {
  KeyHolder key;
  return RegOpenKeyEx(rootKey ? rootKey : m_hRootKey, path.GetString(), 0, KEY_ALL_ACCESS, key.Out()) ==
                 ERROR_SUCCESS
             ? TRUE
             : FALSE;
}

BOOL CRegistryEx::DeleteKey(CString path) {
  // A key that KeyExists does not report counts as already deleted, so a second call for the same
  // path gives TRUE.
  if (!KeyExists(path, m_hRootKey)) return TRUE;
  // RegDeleteKey refuses a key that still has subkeys. The current path is not changed even if it
  // names the deleted key.
  return RegDeleteKey(m_hRootKey, path.GetString()) == ERROR_SUCCESS ? TRUE : FALSE;
}

BOOL CRegistryEx::ClearKey() {
  m_strCurrentPath.Empty();
  m_hRootKey = HKEY_CURRENT_USER;
  m_bLazyWrite = TRUE;
  return TRUE;
}

// Counts direct subkeys. 0 means the key has none, -1 that it could not be opened or queried.
int CRegistryEx::GetSubKeyCount() {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return -1;
  DWORD count = 0;
  if (RegQueryInfoKey(key.Get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS)
    return -1;
  return static_cast<int>(count);
}

int CRegistryEx::GetValueCount() {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return -1;
  DWORD count = 0;
  if (RegQueryInfoKey(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                      nullptr, nullptr) != ERROR_SUCCESS)
    return -1;
  return static_cast<int>(count);
}

BOOL CRegistryEx::ValueExists(CString name) {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return FALSE;
  return RegQueryValueEx(key.Get(), name.GetString(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS ? TRUE
                                                                                                              : FALSE;
}

BOOL CRegistryEx::DeleteValue(CString name) {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_WRITE, key.Out()) != ERROR_SUCCESS) return FALSE;
  if (RegDeleteValue(key.Get(), name.GetString()) != ERROR_SUCCESS) return FALSE;
  if (!m_bLazyWrite) RegFlushKey(key.Get());
  return TRUE;
}

DWORD CRegistryEx::GetDataType(CString name) {
  KeyHolder key;
  LONG rc = RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out());
  DWORD type = REG_NONE;
  if (rc == ERROR_SUCCESS) rc = RegQueryValueEx(key.Get(), name.GetString(), nullptr, &type, nullptr, nullptr);
  if (rc != ERROR_SUCCESS) {
    // The 0 returned below is the same number as REG_NONE, so the reason is kept here.
    m_nLastError = rc;
    return 0;
  }
  return type;
}

// In bytes, and for text with the stored terminator: "abc" written by WriteString gives (3 + 1) *
// 2 = 8.
int CRegistryEx::GetDataSize(CString name) {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return -1;
  DWORD size = 0;
  if (RegQueryValueEx(key.Get(), name.GetString(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return -1;
  return static_cast<int>(size);
}

BOOL CRegistryEx::RenameValue(CString, CString) { return FALSE; }

// Ignores the value's type, so a four-byte REG_DWORD can be read as well as the REG_BINARY the
// write methods store. On failure out is untouched, which lets callers pass an uninitialised
// variable.
BOOL CRegistryEx::ReadBytes(const CString& name, void* out, DWORD size) {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out()) != ERROR_SUCCESS) return FALSE;
  // The stored size must be the form's: a shorter value would leave part of
  // the object unread.
  DWORD stored = 0;
  if (RegQueryValueEx(key.Get(), name.GetString(), nullptr, nullptr, nullptr, &stored) != ERROR_SUCCESS ||
      stored != size)
    return FALSE;
  // LOGFONTW is the largest record read here; a larger one would be refused below until this
  // buffer grows.
  BYTE buffer[sizeof(LOGFONTW)];
  static_assert(sizeof(buffer) >= sizeof(RECT));
  if (size > sizeof(buffer)) return FALSE;
  DWORD got = size;
  // The value may change between the two queries, so the size is compared again before anything
  // reaches out.
  if (RegQueryValueEx(key.Get(), name.GetString(), nullptr, nullptr, buffer, &got) != ERROR_SUCCESS || got != size)
    return FALSE;
  std::memcpy(out, buffer, size);
  return TRUE;
}

BOOL CRegistryEx::WriteBytes(const CString& name, DWORD type, const void* data, DWORD size) {
  KeyHolder key;
  if (RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_WRITE, key.Out()) != ERROR_SUCCESS) return FALSE;
  if (RegSetValueEx(key.Get(), name.GetString(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
    return FALSE;
  if (!m_bLazyWrite) RegFlushKey(key.Get());
  return TRUE;
}

BOOL CRegistryEx::ReadBool(CString name, BOOL defaultValue) {
  BOOL v;
  return ReadBytes(name, &v, sizeof v) ? v : defaultValue;
}

int CRegistryEx::ReadInt(CString name, int defaultValue) {
  int v;
  return ReadBytes(name, &v, sizeof v) ? v : defaultValue;
}

DWORD CRegistryEx::ReadDword(CString name, DWORD defaultValue) {
  DWORD v;
  return ReadBytes(name, &v, sizeof v) ? v : defaultValue;
}

COLORREF CRegistryEx::ReadColor(CString name, COLORREF defaultValue) {
  COLORREF v;
  return ReadBytes(name, &v, sizeof v) ? v : defaultValue;
}

double CRegistryEx::ReadFloat(CString name, double defaultValue) {
  double v;
  return ReadBytes(name, &v, sizeof v) ? v : defaultValue;
}

COleDateTime CRegistryEx::ReadDateTime(CString name, COleDateTime defaultValue) {
  StoredDateTime v;
  if (!ReadBytes(name, &v, sizeof v)) return defaultValue;
  COleDateTime result(v.date);
  // The constructor sets a status of its own, so the stored one is put back last and a null or
  // invalid date survives the round trip.
  result.SetStatus(static_cast<COleDateTime::DateTimeStatus>(v.status));
  return result;
}

BOOL CRegistryEx::ReadPoint(CString name, CPoint* point) {
  if (!point) return FALSE;
  POINT v;
  if (!ReadBytes(name, &v, sizeof v)) return FALSE;
  // Reached after a full read, so a missing or wrongly sized value leaves the caller's point
  // alone. ReadSize and ReadRect follow the same order.
  point->x = v.x;
  point->y = v.y;
  return TRUE;
}

BOOL CRegistryEx::ReadSize(CString name, CSize* size) {
  if (!size) return FALSE;
  SIZE v;
  if (!ReadBytes(name, &v, sizeof v)) return FALSE;
  size->cx = v.cx;
  size->cy = v.cy;
  return TRUE;
}

BOOL CRegistryEx::ReadRect(CString name, CRect* rect) {
  if (!rect) return FALSE;
  RECT v;
  if (!ReadBytes(name, &v, sizeof v)) return FALSE;
  rect->left = v.left;
  rect->top = v.top;
  rect->right = v.right;
  rect->bottom = v.bottom;
  return TRUE;
}

BOOL CRegistryEx::ReadFont(CString name, CFont* font) {
  if (!font) return FALSE;
  LOGFONTW lf;
  if (!ReadBytes(name, &lf, sizeof lf)) return FALSE;
  lf.lfFaceName[LF_FACESIZE - 1] = 0;  // a stored name without its terminator stays inside the record
  // Done once the record is in hand, so a failed read leaves the font as it was.
  // CreateFontIndirect needs an object with no handle attached.
  font->Detach();
  return font->CreateFontIndirect(&lf);
}

CString CRegistryEx::ReadString(CString name, CString defaultValue) {
  KeyHolder key;
  LONG rc = RegOpenKeyEx(m_hRootKey, m_strCurrentPath.GetString(), 0, KEY_READ, key.Out());
  if (rc != ERROR_SUCCESS) {
    m_nLastError = rc;
    return defaultValue;
  }
  char16_t buffer[kTextBufferChars + 1] = {};
  DWORD type = REG_NONE;
  // Data beyond these 512 bytes makes the query fail, and the default is returned.
  DWORD size = kTextBufferChars * sizeof(char16_t);
  rc = RegQueryValueEx(key.Get(), name.GetString(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  if (rc != ERROR_SUCCESS) {
    m_nLastError = rc;
    return defaultValue;
  }
  // REG_EXPAND_SZ text comes back as stored, with its %NAME% parts unexpanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) return defaultValue;
  // The text ends at its terminator or at the end of the data; a text stored
  // without its terminator keeps the buffer's last place for one.
  size_t length = std::min<size_t>(size / sizeof(char16_t), kTextBufferChars - 1);
  // Shrinking length also ends the loop: "ab" stored with its terminator has 6 bytes, so length
  // starts at 3, and the zero at index 2 makes it 2.
  for (size_t i = 0; i < length; ++i)
    if (buffer[i] == 0) length = i;
  return CString(buffer, static_cast<int>(length));
}

BOOL CRegistryEx::WriteBool(CString name, BOOL value) { return WriteBytes(name, REG_BINARY, &value, sizeof value); }
BOOL CRegistryEx::WriteInt(CString name, int value) { return WriteBytes(name, REG_BINARY, &value, sizeof value); }
BOOL CRegistryEx::WriteDword(CString name, DWORD value) { return WriteBytes(name, REG_BINARY, &value, sizeof value); }
BOOL CRegistryEx::WriteColor(CString name, COLORREF value) {
  return WriteBytes(name, REG_BINARY, &value, sizeof value);
}
BOOL CRegistryEx::WriteFloat(CString name, double value) { return WriteBytes(name, REG_BINARY, &value, sizeof value); }

BOOL CRegistryEx::WriteDateTime(CString name, COleDateTime value) {
  StoredDateTime v{value.m_dt, static_cast<int32_t>(value.GetStatus())};
  return WriteBytes(name, REG_BINARY, &v, sizeof v);
}

BOOL CRegistryEx::WritePoint(CString name, const CPoint& value) {
  const POINT v{value.x, value.y};
  return WriteBytes(name, REG_BINARY, &v, sizeof v);
}

BOOL CRegistryEx::WriteSize(CString name, const CSize& value) {
  const SIZE v{value.cx, value.cy};
  return WriteBytes(name, REG_BINARY, &v, sizeof v);
}

BOOL CRegistryEx::WriteRect(CString name, const CRect& value) {
  const RECT v{value.left, value.top, value.right, value.bottom};
  return WriteBytes(name, REG_BINARY, &v, sizeof v);
}

BOOL CRegistryEx::WriteFont(CString name, CFont* font) {
  if (!font || !font->GetSafeHandle()) return FALSE;
  LOGFONTW lf;
  // GetLogFont reports the bytes it copied; anything but a full record is not stored.
  if (font->GetLogFont(&lf) != static_cast<int>(sizeof lf)) return FALSE;
  return WriteBytes(name, REG_BINARY, &lf, sizeof lf);
}

BOOL CRegistryEx::WriteString(CString name, CString value) {
  // A longer text is refused whole rather than cut.
  if (value.GetLength() > kMaxWrittenText) return FALSE;
  return WriteBytes(name, REG_SZ, value.GetString(),
                    static_cast<DWORD>((value.GetLength() + 1) * sizeof(char16_t)));
}
