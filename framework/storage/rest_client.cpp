// REST and SOAP client over libcurl.
#include "rest_client.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <string>
#include <string_view>

#include "http_transport.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "text_cipher.h"

namespace {

constexpr const char kUserAgent[] =
    "Mozilla/5.0 (Linux; U; Android 4.1.2; ko-kr; SHV-E210L Build/JZO54K) AppleWebKit/534.30 (KHTML, like "
    "Gecko) Version/4.0 Mobile Safari/534.30";
constexpr const char kFailed[] = "Failed to query.";
constexpr size_t kCryptedBytes = 99;      // one enciphered credential converted from UTF-16
constexpr size_t kHeaderLineBytes = 199;  // one extra header line
constexpr size_t kEnvelopeBytes = 9999;

char* Dup(const char* s) {
  if (!s) return nullptr;
  const size_t n = std::strlen(s);
  char* d = static_cast<char*>(std::malloc(n + 1));
  if (d) std::memcpy(d, s, n + 1);
  return d;
}

void Wipe(char* s) {
  if (!s) return;
  volatile char* p = s;
  while (*p) *p++ = 0;
}

void FreeText(char*& s, bool wipe) {
  if (wipe) Wipe(s);
  std::free(s);
  s = nullptr;
}

std::string Line(std::string_view text, size_t limit) {
  std::string s = kv_http::OneLine(std::string(text));
  if (s.size() > limit) s.resize(limit);
  return s;
}

curl_slist* Append(curl_slist* list, const std::string& line) {
  if (line.empty()) return list;
  curl_slist* grown = curl_slist_append(list, line.c_str());
  return grown ? grown : list;
}

curl_slist* ExtraLines(curl_slist* list, const char* extra) {
  std::string_view rest(extra);
  while (!rest.empty()) {
    const size_t nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    list = Append(list, Line(line, kHeaderLineBytes));
  }
  return list;
}

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  const size_t a = s.find_first_not_of(blanks);
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

size_t GatherBody(char* bytes, size_t size, size_t count, void* user) {
  if (size != 0 && count > SIZE_MAX / size) return 0;
  const size_t n = size * count;
  try {
    static_cast<std::string*>(user)->append(bytes, n);
  } catch (...) {
    return 0;  // stops the transfer
  }
  return n;
}

size_t ReadHeader(char* bytes, size_t size, size_t count, void* user) {
  if (size != 0 && count > SIZE_MAX / size) return 0;
  const size_t n = size * count;
  auto* headers = static_cast<std::map<std::string, std::string>*>(user);
  const std::string_view line(bytes, n);
  try {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      const std::string_view name = Trim(line);
      if (!name.empty()) (*headers)[std::string(name)] = "present";
    } else {
      (*headers)[std::string(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
  } catch (...) {
    return 0;
  }
  return n;
}

// Verbose output of an upload goes to the debug output, never to stderr.
// Header lines keep their values only for the plain transfer headers below;
// every other value (Authorization, the Redmine key, a caller's own lines,
// cookies) is shown as hidden. Bodies are left out.
bool HeaderValueShown(std::string_view name) {
  static constexpr std::string_view kShown[] = {"Host",   "Content-Type", "Content-Length", "Accept",
                                                "Expect", "User-Agent",   "Date",           "Server",
                                                "Connection", "Transfer-Encoding"};
  for (std::string_view s : kShown)
    if (s.size() == name.size() && strncasecmp(s.data(), name.data(), s.size()) == 0) return true;
  return false;
}

int DebugTrace(CURL*, curl_infotype type, char* data, size_t size, void*) {
  if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT) return 0;
  try {
    std::string_view rest(data, size);
    std::string out;
    while (!rest.empty()) {
      const size_t nl = rest.find('\n');
      std::string_view line = rest.substr(0, nl == std::string_view::npos ? rest.size() : nl + 1);
      rest.remove_prefix(line.size());
      const size_t colon = line.find(':');
      const size_t space = line.find(' ');
      // A header line "Name: value" (request and status lines have a blank before any colon).
      if (type != CURLINFO_TEXT && colon != std::string_view::npos && (space == std::string_view::npos || colon < space) &&
          !HeaderValueShown(line.substr(0, colon))) {
        out.append(line.substr(0, colon));
        out += ": <hidden>\r\n";
      } else {
        out.append(line);
      }
    }
    OutputDebugStringA(out.c_str());
  } catch (...) {
  }
  return 0;
}

struct UploadSource {
  const char* data;
  size_t left;
};

size_t ReadBody(char* buffer, size_t size, size_t count, void* user) {
  auto* src = static_cast<UploadSource*>(user);
  if (size != 0 && count > SIZE_MAX / size) return CURL_READFUNC_ABORT;
  size_t n = size * count;
  if (n > src->left) n = src->left;
  if (n) std::memcpy(buffer, src->data, n);
  src->data += n;
  src->left -= n;
  return n;
}

// "user:password" of the deciphered credentials, or empty.
std::string DecipheredAuth(const char* cryptedUser, const char* cryptedPassword, const SYSTEMTIME& date) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* user =
      GfxCipherDecrypt2A(cryptedUser, key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  char* password =
      GfxCipherDecrypt2A(cryptedPassword, key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  std::memset(key, 0, sizeof(key));
  std::string auth;
  if (user && password && *user && *password) {
    auth = user;
    auth += ':';
    auth += password;
  }
  FreeText(user, true);
  FreeText(password, true);
  return auth;
}

void WipeString(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

std::string Narrow(const TCHAR* text, size_t limit) {
  if (!text) return {};
  std::string s = platform::WideToAnsi(text);
  if (s.size() > limit) s.resize(limit);
  return s;
}

}  // namespace

RestClient::RestClient()
    : user_agent(Dup(kUserAgent)),
      basic_auth(nullptr),
      crypted_user(nullptr),
      crypted_password(nullptr),
      custom_header{},
      timeout_ms(0) {}

RestClient::RestClient(const RestClient& other)
    : user_agent(nullptr), basic_auth(nullptr), crypted_user(nullptr), crypted_password(nullptr), custom_header{},
      timeout_ms(0) {
  copyFrom(other);
}

RestClient& RestClient::operator=(const RestClient& other) {
  if (this != &other) {
    release();
    copyFrom(other);
  }
  return *this;
}

RestClient::~RestClient() { release(); }

void RestClient::copyFrom(const RestClient& other) {
  user_agent = Dup(other.user_agent);
  basic_auth = Dup(other.basic_auth);
  crypted_user = Dup(other.crypted_user);
  crypted_password = Dup(other.crypted_password);
  std::memcpy(custom_header, other.custom_header, sizeof(custom_header));
  timeout_ms = other.timeout_ms;
}

void RestClient::release() {
  FreeText(user_agent, false);
  FreeText(basic_auth, true);
  FreeText(crypted_user, false);
  FreeText(crypted_password, false);
  std::memset(custom_header, 0, sizeof(custom_header));
}

void RestClient::setAuth(const char* user, const char* password) {
  FreeText(basic_auth, true);
  if (!user || !*user || !password || !*password) return;
  std::string text = std::string(user) + ":" + password;
  basic_auth = Dup(text.c_str());
  WipeString(text);
}

void RestClient::clearAuth() { FreeText(basic_auth, true); }

void RestClient::setCryptedAuthA(const char* cryptedUser, const char* cryptedPassword) {
  FreeText(basic_auth, true);
  FreeText(crypted_user, false);
  FreeText(crypted_password, false);
  if (!cryptedUser || !*cryptedUser || !cryptedPassword || !*cryptedPassword) return;
  crypted_user = Dup(cryptedUser);
  crypted_password = Dup(cryptedPassword);
}

void RestClient::setCryptedAuth(const TCHAR* cryptedUser, const TCHAR* cryptedPassword) {
  const std::string user = Narrow(cryptedUser, kCryptedBytes);
  const std::string password = Narrow(cryptedPassword, kCryptedBytes);
  setCryptedAuthA(user.c_str(), password.c_str());
}

void RestClient::setCryptedAuthW(const TCHAR* cryptedUser, const TCHAR* cryptedPassword) {
  setCryptedAuth(cryptedUser, cryptedPassword);
}

void RestClient::setCustomHeader(const char* line) {
  std::memset(custom_header, 0, sizeof(custom_header));
  if (!line) return;
  const std::string s = Line(line, kCustomHeaderSize - 1);
  std::memcpy(custom_header, s.data(), s.size());
}

void RestClient::setRedmineAccessKeyA(const char* key) {
  if (!key || !*key) {
    setCustomHeader(nullptr);
    return;
  }
  setCustomHeader((std::string("X-Redmine-API-Key: ") + key).c_str());
}

void RestClient::setRedmineAccessKey(const TCHAR* key) {
  const std::string k = key ? platform::WideToAnsi(key) : std::string();
  setRedmineAccessKeyA(k.c_str());
}

void RestClient::setTimeout(int timeoutMs) { timeout_ms = timeoutMs; }

RestClient::response RestClient::perform(Method method, const char* url, const SYSTEMTIME* cipherDate,
                                         const char* data, size_t length, const char* contentType,
                                         const char* extraHeaders, curl_write_callback headerFx) const {
  response r;
  if (!url || !*url) return r;
  CURL* c = curl_easy_init();
  if (!c) return r;

  std::string auth;
  if (cipherDate && crypted_user && crypted_password)
    auth = DecipheredAuth(crypted_user, crypted_password, *cipherDate);
  else if (basic_auth)
    auth = basic_auth;
  if (!auth.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERPWD, auth.c_str());  // libcurl keeps its own copy
  }

  curl_easy_setopt(c, CURLOPT_USERAGENT, user_agent ? user_agent : kUserAgent);
  curl_easy_setopt(c, CURLOPT_URL, url);
  kv_http::ApplyTransport(c, timeout_ms);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &GatherBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  if (headerFx) {
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, headerFx);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, nullptr);
  } else {
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
  }

  curl_slist* list = nullptr;
  const bool typed = contentType && *contentType;
  const bool custom = custom_header[0] != 0;
  switch (method) {
    case Method::kGet:
    case Method::kPost:
    case Method::kPut:
      if (method == Method::kPut && typed) list = Append(list, Line(std::string("Accept: ") + contentType, SIZE_MAX));
      if (typed) list = Append(list, Line(std::string("Content-Type: ") + contentType, SIZE_MAX));
      if (extraHeaders)
        list = ExtraLines(list, extraHeaders);
      else if (custom)
        list = Append(list, custom_header);
      break;
    case Method::kDelete:
      if (custom) list = Append(list, custom_header);
      break;
    case Method::kUpload:
      list = Append(list, "Content-Type: application/octet-stream");
      if (extraHeaders)
        list = ExtraLines(list, extraHeaders);
      else if (custom)
        list = Append(list, custom_header);
      list = Append(list, "Expect:");
      break;
  }
  if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);

  UploadSource source{data, data ? length : 0};
  switch (method) {
    case Method::kGet:
      curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
      break;
    case Method::kPost:
    case Method::kUpload:
      if (method == Method::kUpload) {
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &DebugTrace);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
      }
      curl_easy_setopt(c, CURLOPT_POST, 1L);
      if (data && length > 0) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, data);
      } else {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, "");
      }
      break;
    case Method::kPut:
      curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT");
      curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadBody);
      curl_easy_setopt(c, CURLOPT_READDATA, &source);
      curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(source.left));
      break;
    case Method::kDelete:
      curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }

  const CURLcode rc = curl_easy_perform(c);
  WipeString(auth);
  if (rc != CURLE_OK) {
    r.code = -1;
    r.body = kFailed;
  } else {
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.code = static_cast<int>(status);
  }
  curl_easy_cleanup(c);
  curl_slist_free_all(list);
  return r;
}

RestClient::response RestClient::get(const char* url, const SYSTEMTIME* cipherDate, const char* contentType,
                                     const char* extraHeaders, curl_write_callback headerFx) {
  try {
    return perform(Method::kGet, url, cipherDate, nullptr, 0, contentType, extraHeaders, headerFx);
  } catch (...) {
    return {};
  }
}

RestClient::response RestClient::post(const char* url, const SYSTEMTIME* cipherDate, const char* data,
                                      size_t length, const char* contentType, const char* extraHeaders,
                                      curl_write_callback headerFx) {
  try {
    return perform(Method::kPost, url, cipherDate, data, length, contentType, extraHeaders, headerFx);
  } catch (...) {
    return {};
  }
}

RestClient::response RestClient::put(const char* url, const SYSTEMTIME* cipherDate, const char* data, size_t length,
                                     const char* contentType, const char* extraHeaders,
                                     curl_write_callback headerFx) {
  try {
    return perform(Method::kPut, url, cipherDate, data, length, contentType, extraHeaders, headerFx);
  } catch (...) {
    return {};
  }
}

RestClient::response RestClient::del(const char* url, const SYSTEMTIME* cipherDate, curl_write_callback headerFx) {
  try {
    return perform(Method::kDelete, url, cipherDate, nullptr, 0, nullptr, nullptr, headerFx);
  } catch (...) {
    return {};
  }
}

RestClient::response RestClient::upload(const char* url, const char* data, size_t length,
                                        const SYSTEMTIME* cipherDate, const char* extraHeaders) {
  if (!data || length == 0) return {};
  try {
    return perform(Method::kUpload, url, cipherDate, data, length, nullptr, extraHeaders, nullptr);
  } catch (...) {
    return {};
  }
}

namespace {

bool SoapArguments(const char* url, const char* header, const char* body, const char* base, const char* name) {
  return url && *url && header && body && base && name && std::strlen(base) > 1;
}

std::string SoapAction(const char* base, const char* name) {
  std::string line = "SOAPAction: ";
  line += base;
  if (line.back() != '/') line += '/';
  line += name;
  return kv_http::OneLine(line);  // one line: the name cannot add headers
}

std::string SoapEnvelope(const char* header, const char* body) {
  std::string e =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Header>";
  e += header;
  e += "</soap:Header><soap:Body>";
  e += body;
  e += "</soap:Body></soap:Envelope>";
  return e;
}

}  // namespace

RestClient::response RestClient::GetDataBySOAP(const char* url, const char* soapHeader, const char* soapBody,
                                               const char* actionBase, const char* actionName,
                                               const SYSTEMTIME* cipherDate) {
  try {
    if (!SoapArguments(url, soapHeader, soapBody, actionBase, actionName)) return {};
    const std::string envelope = SoapEnvelope(soapHeader, soapBody);
    if (envelope.size() > kEnvelopeBytes) return {};
    const std::string action = SoapAction(actionBase, actionName);
    return perform(Method::kPost, url, cipherDate, envelope.data(), envelope.size(), "text/xml; charset=utf-8",
                   action.c_str(), nullptr);
  } catch (...) {
    return {};
  }
}

TCHAR* RestClient::GetDataBySOAP(const char* url, const char* soapHeader, const char* soapBody,
                                 const char* actionBase, const char* actionName, BYTE bodyOnly, int* outCode,
                                 const SYSTEMTIME* cipherDate) {
  if (outCode) *outCode = -1;
  try {
    if (!SoapArguments(url, soapHeader, soapBody, actionBase, actionName)) return nullptr;
    const std::string envelope = SoapEnvelope(soapHeader, soapBody);
    if (envelope.size() > kEnvelopeBytes) return nullptr;
    const response r = GetDataBySOAP(url, soapHeader, soapBody, actionBase, actionName, cipherDate);
    if (r.code != 200) {
      if (outCode) *outCode = r.code;
      return nullptr;
    }
    if (outCode) *outCode = 0;
    if (r.body.empty()) return nullptr;
    std::string_view text(r.body);
    if (bodyOnly) {
      const size_t open = text.find("<soap:Body>");
      const size_t close = open == std::string_view::npos ? open : text.find("</soap:Body>", open);
      if (close != std::string_view::npos) {
        const size_t from = open + std::strlen("<soap:Body>");
        text = text.substr(from, close - from);
      }
    }
    const std::u16string wide = platform::Utf8ToWide(text);
    auto* out = static_cast<TCHAR*>(std::malloc((wide.size() + 1) * sizeof(TCHAR)));
    if (!out) return nullptr;
    std::memcpy(out, wide.data(), wide.size() * sizeof(TCHAR));
    out[wide.size()] = 0;
    return out;
  } catch (...) {
    return nullptr;
  }
}
