// The saved login in the registry.
#include "login_settings.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/systime.h"
#include "platform/sys/registry.h"
#include "str_encoding.h"
#include "text_cipher.h"

namespace {

constexpr char kTime[] = "Login Time";
constexpr char kCryptType[] = "Login Crypt Type";
constexpr char kAutoAllowed[] = "Login Auto Allowed";
constexpr char kUserType[] = "Login User Type";
constexpr char kServerIndex[] = "Login Selected Server Index";
constexpr char kComIndex[] = "Login ComIndex";
constexpr char kUserIndex[] = "Login UserIndex";
constexpr char kId[] = "Login Id";
constexpr char kPwd[] = "Login Pwd";
constexpr char kSessionPwd[] = "Login Session Pwd";
constexpr char kCvc[] = "Login Cvc";
constexpr char kCvc2[] = "Login Cvc2";
constexpr char kServer[] = "Login Selected Server";

// Read sizes of the stored texts. An enciphered text of n plain bytes has
// 4 * ceil(16 * (n / 16 + 1) / 3) characters: 44 for the 31-byte id and
// password and the 19-character check values, 88 for a 50-byte token.
constexpr DWORD kIdRead = 50;
constexpr DWORD kPwdRead = 60;
constexpr DWORD kSessionRead = 128;
constexpr DWORD kCvcRead = 64;

DWORD PackDate(const SYSTEMTIME& st) {
  return (static_cast<DWORD>(st.wYear) << 16) | (static_cast<DWORD>(st.wMonth & 0xFF) << 8) | (st.wDay & 0xFF);
}
DWORD Today() {
  SYSTEMTIME st{};
  GetLocalTime(&st);
  return PackDate(st);
}

// The key below HKEY_CURRENT_USER, opened with full access or created.
class LoginKey {
 public:
  explicit LoginKey(const TCHAR* path) {
    if (!path || !*path) return;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key_) == ERROR_SUCCESS) return;
    key_ = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key_,
                       nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~LoginKey() {
    if (key_) RegCloseKey(key_);
  }
  LoginKey(const LoginKey&) = delete;
  LoginKey& operator=(const LoginKey&) = delete;
  explicit operator bool() const { return key_ != nullptr; }

  bool SetNumber(const char* name, DWORD value) {
    return RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
           ERROR_SUCCESS;
  }
  // Byte count, no NUL; null is a value of length 0.
  bool SetText(const char* name, const char* text) {
    const DWORD n = text ? static_cast<DWORD>(std::strlen(text)) : 0;
    return RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text ? text : ""), n) ==
           ERROR_SUCCESS;
  }
  // A 32-bit number value, else `value` stays as it was.
  void GetNumber(const char* name, DWORD& value) {
    DWORD type = 0, v = 0, size = sizeof(v);
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size) == ERROR_SUCCESS &&
        type == REG_DWORD && size == sizeof(v))
      value = v;
  }
  // Reads a text of at most `limit` bytes into `out` (limit + 1 bytes),
  // zero-filled first; a missing, longer or non-text value leaves it empty.
  void GetText(const char* name, char* out, DWORD limit) {
    std::memset(out, 0, limit + 1);
    DWORD type = 0, size = limit;
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > limit)
      std::memset(out, 0, limit + 1);
  }

 private:
  HKEY key_ = nullptr;
};

// The cipher of the saved login: credential key, the date of "Login Time".
class LoginCipher {
 public:
  explicit LoginCipher(DWORD loginTime)
      : year_(static_cast<WORD>(loginTime >> 16)),
        month_(static_cast<WORD>((loginTime >> 8) & 0xFF)),
        day_(static_cast<WORD>(loginTime & 0xFF)) {
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_CREDENTIAL, key_);
  }
  ~LoginCipher() { std::memset(key_, 0, sizeof(key_)); }
  LoginCipher(const LoginCipher&) = delete;
  LoginCipher& operator=(const LoginCipher&) = delete;

  char* Encrypt(const TCHAR* plain) const {
    int n = 0;
    return GfxCipherEncrypt2W(plain, key_, &n, year_, month_, day_, 0, 0, 0, GFX_LOGIN_SETTINGS_IV0,
                              GFX_LOGIN_SETTINGS_IV1, GFX_LOGIN_SETTINGS_IV15, FALSE);
  }
  char* Encrypt(const char* plain) const {
    int n = 0;
    return GfxCipherEncrypt2A(plain, key_, &n, year_, month_, day_, 0, 0, 0, GFX_LOGIN_SETTINGS_IV0,
                              GFX_LOGIN_SETTINGS_IV1, GFX_LOGIN_SETTINGS_IV15, FALSE);
  }
  // Null for an empty text or one that does not decipher.
  char* Decrypt(const char* cipher) const {
    if (!cipher || !*cipher) return nullptr;
    int n = 0;
    return GfxCipherDecrypt2A(cipher, key_, &n, year_, month_, day_, 0, 0, 0, GFX_LOGIN_SETTINGS_IV0,
                              GFX_LOGIN_SETTINGS_IV1, GFX_LOGIN_SETTINGS_IV15, FALSE);
  }

 private:
  WORD year_, month_, day_;
  char key_[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
};

void Wipe(char* text) {
  if (!text) return;
  std::memset(text, 0, std::strlen(text));
  free(text);
}

// Copies at most size - 1 bytes and terminates; null gives the empty text.
void CopyBytes(char* out, size_t size, const char* text) {
  if (!out || size == 0) return;
  size_t n = text ? std::strlen(text) : 0;
  if (n > size - 1) n = size - 1;
  if (n) std::memcpy(out, text, n);
  std::memset(out + n, 0, size - n);
}

void Deliver(int* out, DWORD value) {
  if (out) *out = static_cast<int>(value);
}
void Deliver(BYTE* out, DWORD value) {
  if (out) *out = static_cast<BYTE>(value & 0xFF);
}

// Reads an enciphered text and hands its plain text to the caller's 8-bit buffer.
void ReadSecret(LoginKey& key, const LoginCipher& cipher, const char* name, DWORD limit, char* out, size_t size) {
  if (!out) return;
  char stored[kSessionRead + 1];
  key.GetText(name, stored, limit);
  char* plain = cipher.Decrypt(stored);
  CopyBytes(out, size, plain);
  Wipe(plain);
  std::memset(stored, 0, sizeof(stored));
}

}  // namespace

int GfxSaveLoginSettings(const TCHAR* keyPath, int comIdx, int userIdx, const TCHAR* loginId, const TCHAR* password,
                         const char* sessionToken, const char* cvc, const char* cvc2, int userType, int autoLogin,
                         const char* serverName, int serverIndex, int cryptType) {
  const DWORD loginTime = Today();
  LoginKey key(keyPath);
  if (!key) return 0;

  const LoginCipher cipher(loginTime);
  char* id = cipher.Encrypt(loginId);
  char* pwd = cipher.Encrypt(password);
  char* session = cipher.Encrypt(sessionToken);
  char* check = cipher.Encrypt(cvc);
  char* check2 = cipher.Encrypt(cvc2);

  bool ok = key.SetNumber(kTime, loginTime);
  ok = key.SetNumber(kCryptType, static_cast<DWORD>(cryptType)) && ok;
  ok = key.SetNumber(kAutoAllowed, static_cast<DWORD>(autoLogin)) && ok;
  ok = key.SetNumber(kUserType, static_cast<DWORD>(userType)) && ok;
  ok = key.SetNumber(kServerIndex, static_cast<DWORD>(serverIndex)) && ok;
  ok = key.SetNumber(kComIndex, static_cast<DWORD>(comIdx)) && ok;
  ok = key.SetNumber(kUserIndex, static_cast<DWORD>(userIdx)) && ok;
  ok = key.SetText(kId, id) && ok;
  ok = key.SetText(kPwd, pwd) && ok;
  ok = key.SetText(kCvc, check) && ok;
  ok = key.SetText(kCvc2, check2) && ok;
  ok = key.SetText(kSessionPwd, session) && ok;
  ok = key.SetText(kServer, serverName) && ok;

  for (char* t : {id, pwd, session, check, check2}) Wipe(t);
  return ok ? 1 : 0;
}

int GfxReadLoginSettings(const TCHAR* keyPath, int* comIdx, int* userIdx, TCHAR* loginId, TCHAR* password,
                         char* sessionToken, char* cvc, char* cvc2, char* serverName, BYTE* userType,
                         BYTE* autoLogin, int* serverIndex) {
  DWORD loginTime = Today(), cryptType = 0, autoAllowed = 0, type = 0, server = 0, com = 0, user = 0;
  if (loginId) std::memset(loginId, 0, GFX_LOGIN_ID_CHARS * sizeof(TCHAR));
  if (password) std::memset(password, 0, GFX_LOGIN_ID_CHARS * sizeof(TCHAR));
  CopyBytes(sessionToken, GFX_LOGIN_SESSION_BYTES, nullptr);
  CopyBytes(cvc, GFX_LOGIN_CVC_BYTES, nullptr);
  CopyBytes(cvc2, GFX_LOGIN_CVC_BYTES, nullptr);
  CopyBytes(serverName, GFX_LOGIN_SERVER_BYTES, nullptr);

  int result = 0;
  {
    LoginKey key(keyPath);
    if (key) {
      key.GetNumber(kTime, loginTime);
      key.GetNumber(kCryptType, cryptType);  // kept for the writer; it does not choose the cipher
      key.GetNumber(kAutoAllowed, autoAllowed);
      key.GetNumber(kUserType, type);
      key.GetNumber(kServerIndex, server);
      key.GetNumber(kComIndex, com);
      key.GetNumber(kUserIndex, user);

      const LoginCipher cipher(loginTime);
      char stored[kPwdRead + 1];
      if (loginId) {
        key.GetText(kId, stored, kIdRead);
        char* plain = cipher.Decrypt(stored);
        if (plain) StrSafeCopyFromAnsi(loginId, plain, GFX_LOGIN_ID_CHARS - 1);
        Wipe(plain);
      }
      if (password) {
        key.GetText(kPwd, stored, kPwdRead);
        char* plain = cipher.Decrypt(stored);
        if (plain) StrSafeCopyFromAnsi(password, plain, GFX_LOGIN_ID_CHARS - 1);
        Wipe(plain);
      }
      std::memset(stored, 0, sizeof(stored));
      ReadSecret(key, cipher, kSessionPwd, kSessionRead, sessionToken, GFX_LOGIN_SESSION_BYTES);
      ReadSecret(key, cipher, kCvc, kCvcRead, cvc, GFX_LOGIN_CVC_BYTES);
      ReadSecret(key, cipher, kCvc2, kCvcRead, cvc2, GFX_LOGIN_CVC_BYTES);
      if (serverName) key.GetText(kServer, serverName, GFX_LOGIN_SERVER_BYTES - 1);
      result = 1;
    }
  }
  Deliver(comIdx, com);
  Deliver(userIdx, user);
  Deliver(userType, type);
  Deliver(autoLogin, autoAllowed);
  Deliver(serverIndex, server);
  return result;
}

int GfxSaveAppUserLoginFlags(const TCHAR* keyPath, int comIdx, int userIdx, int userType, int autoLogin,
                             const char* serverName, int serverIndex) {
  LoginKey key(keyPath);
  if (!key) return 0;
  bool ok = true;
  const struct {
    const char* name;
    int value;
  } numbers[] = {{kUserType, userType}, {kAutoAllowed, autoLogin}, {kComIndex, comIdx},
                 {kUserIndex, userIdx}, {kServerIndex, serverIndex}};
  for (const auto& n : numbers)
    if (n.value != -1) ok = key.SetNumber(n.name, static_cast<DWORD>(n.value)) && ok;
  if (serverName) ok = key.SetText(kServer, serverName) && ok;
  return ok ? 1 : 0;
}

int GfxReadAppUserLoginFlags(const TCHAR* keyPath, int* comIdx, int* userIdx, BYTE* userType, BYTE* autoLogin,
                             char* serverName, int* serverIndex) {
  DWORD type = 0, autoAllowed = 0, com = 0, user = 0, server = 0;
  CopyBytes(serverName, GFX_LOGIN_SERVER_BYTES, nullptr);
  int result = 0;
  {
    LoginKey key(keyPath);
    if (key) {
      key.GetNumber(kUserType, type);
      key.GetNumber(kAutoAllowed, autoAllowed);
      key.GetNumber(kComIndex, com);
      key.GetNumber(kUserIndex, user);
      key.GetNumber(kServerIndex, server);
      if (serverName) key.GetText(kServer, serverName, GFX_LOGIN_SERVER_BYTES - 1);
      result = 1;
    }
  }
  Deliver(comIdx, com);
  Deliver(userIdx, user);
  Deliver(userType, type);
  Deliver(autoLogin, autoAllowed);
  Deliver(serverIndex, server);
  return result;
}
