// File uploads through the curl program with enciphered credentials.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "process_helpers.h"
#include "text_cipher.h"

namespace {

void Wipe(char* p) {
  if (!p) return;
  volatile char* v = p;
  while (*v) *v++ = 0;
  std::free(p);
}

void Wipe(std::string& s) {
  volatile char* v = s.data();
  for (size_t i = 0; i < s.size(); ++i) v[i] = 0;
  s.clear();
}

// A value of curl's configuration syntax: double-quoted, with '\' and '"' escaped.
std::string ConfigQuote(const std::string& v) {
  std::string out = "\"";
  for (char c : v) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n' || c == '\r') continue;  // a line break would end the entry
    out += c;
  }
  return out + "\"";
}

bool HasQuote(const std::u16string& s) { return s.find(u'"') != std::u16string::npos; }

}  // namespace

char* GfxFileUploadUsingCurlByCrypted(LPCTSTR curlPath, LPCTSTR filePath, const char* url, const char* cipherUser,
                                      const char* cipherPassword, const SYSTEMTIME* date, int* length, int* ok,
                                      DWORD timeoutMs) {
  if (length) *length = 0;
  if (ok) *ok = 0;
  if (!curlPath || !*curlPath || !filePath || !*filePath || !url || !*url || !cipherUser || !cipherPassword || !date)
    return nullptr;
  const std::u16string curl(curlPath), file(filePath), wurl = platform::Utf8ToWide(url);
  // The command line is split by quotes: a quote inside a value would let it
  // add options of its own.
  if (HasQuote(curl) || HasQuote(file) || std::strchr(url, '"')) return nullptr;

  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* user = GfxCipherDecrypt2A(cipherUser, key, &n, date->wYear, date->wMonth, date->wDay, 0, 0, 0, 0, 0, 0, FALSE);
  char* password =
      user ? GfxCipherDecrypt2A(cipherPassword, key, &n, date->wYear, date->wMonth, date->wDay, 0, 0, 0, 0, 0, 0, FALSE)
           : nullptr;
  std::memset(key, 0, sizeof(key));
  if (!user || !password) {
    Wipe(user);
    Wipe(password);
    return nullptr;
  }

  // The credentials are ANSI texts; curl sends bytes as given.
  std::string entry = "user = " + ConfigQuote(std::string(user) + ":" + password) + "\n";
  Wipe(user);
  Wipe(password);

  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime && *runtime ? runtime : "/tmp";
  std::string configPath = folder + "/korvath-curl-XXXXXX";
  int fd = mkstemp(configPath.data());  // mode 0600: only this user reads it
  if (fd < 0) {
    Wipe(entry);
    return nullptr;
  }
  bool written = ::write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size());
  ::fsync(fd);
  ::close(fd);
  Wipe(entry);
  if (!written) {
    ::unlink(configPath.c_str());
    return nullptr;
  }

  std::u16string cmd = u"\"" + curl + u"\" --config \"" + platform::Utf8ToWide(configPath) + u"\" --data-binary \"@" +
                       file + u"\" -H \"Content-Type: application/octet-stream\" -X POST --basic -s \"" + wurl + u"\"";
  char* output = GfxRunConsoleCmd(cmd.c_str(), length, ok, timeoutMs, nullptr, nullptr, nullptr, TRUE);
  ::unlink(configPath.c_str());
  return output;
}
