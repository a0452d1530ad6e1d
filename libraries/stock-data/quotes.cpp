// HTTP GET over libcurl, the page addresses and the chart-image download.
#include "quotes.h"

#include <curl/curl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "scrape.h"
#include "varnock/stock_quotes.h"

namespace varnock {

namespace {

constexpr long kTimeoutMs = 5000;
constexpr std::size_t kHeaderLineWidth = 99;  // each line sits in a 100-byte buffer
constexpr std::size_t kChartUrlWidth = 499;   // the chart address sits in a 500-byte buffer
constexpr std::size_t kFileNameWidth = 511;   // the image's file name

// The hosts are settings; until the server's settings arrive they point
// nowhere (the reserved .invalid domain never resolves).
std::array<std::string, static_cast<std::size_t>(Address::kCount)> DefaultAddresses() {
  return {"https://quote.stock.invalid/Stock/Quote?type=1&sort=2",
          "https://quote.stock.invalid/Stock/Quote?type=2&sort=2",
          "https://chart.stock.invalid/mpax/chart/mpaxLineAreaChartMin05.jsp?abbrSymbol=%s",
          "https://chart.stock.invalid/mpax/chart/mpaxLineAreaChartMin05.jsp?abbrSymbol=%s",
          "https://daily.stock.invalid"};
}

std::mutex g_address_mutex;
std::array<std::string, static_cast<std::size_t>(Address::kCount)> g_addresses = DefaultAddresses();

std::recursive_mutex g_refresh_mutex;
int g_serial = 0;  // guarded by g_refresh_mutex

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttps(const std::string& url) { return url.rfind("https://", 0) == 0; }

// A header value as narrow text, cut at the first control character so
// that a value can never start a further header line.
std::string HeaderValue(const char16_t* text) {
  std::u16string_view v(text);
  std::size_t n = 0;
  while (n < v.size() && v[n] >= 0x20 && v[n] != 0x7F) ++n;
  return Utf16ToUtf8(v.substr(0, n));
}

std::string Line(std::string line) {
  if (line.size() > kHeaderLineWidth) line.resize(kHeaderLineWidth);
  return line;
}

struct Sink {
  char* data = nullptr;
  std::size_t size = 0;
  bool out_of_memory = false;
};

// Grows the reply block by each chunk (bytes held + chunk + 1), NUL-ended.
// A block that cannot grow ends the transfer; what arrived stays.
size_t WriteChunk(char* ptr, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t chunk = size * count;
  auto* grown = static_cast<char*>(std::realloc(sink->data, sink->size + chunk + 1));
  if (grown == nullptr) {
    sink->out_of_memory = true;
    return 0;
  }
  sink->data = grown;
  std::memcpy(sink->data + sink->size, ptr, chunk);
  sink->size += chunk;
  sink->data[sink->size] = '\0';
  return chunk;
}

void ApplyTls(CURL* curl) {
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (const char* bundle = std::getenv("KORVATH_CA_BUNDLE"); bundle != nullptr && *bundle != '\0')
    curl_easy_setopt(curl, CURLOPT_CAINFO, bundle);
}

}  // namespace

std::string IdentityHeaderLines(const std::string& url, const ApiIdentity& id) {
  std::string lines;
  if (!IsHttps(url)) return lines;
  auto add = [&](std::string line) { lines += Line(std::move(line)) + "\n"; };
  if (id.key != nullptr && id.key[0] != 0) add("X-TARVEL-API-Key:" + HeaderValue(id.key));
  if (id.user != nullptr && id.user[0] != 0) add("X-TARVEL-API-User:" + HeaderValue(id.user));
  if (id.user_index > 0) add("X-TARVEL-API-UserIndex:" + std::to_string(id.user_index));
  if (id.token > 0) add("X-TARVEL-API-Token:" + std::to_string(id.token));
  return lines;
}

HttpReply HttpGet(const std::string& url, const ApiIdentity& identity, const char* agent) {
  HttpReply reply;
  InitCurlOnce();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    reply.code = -1;
    return reply;
  }
  curl_slist* headers = nullptr;
  const std::string lines = IdentityHeaderLines(url, identity);
  for (std::size_t from = 0; from < lines.size();) {
    const std::size_t end = lines.find('\n', from);
    headers = curl_slist_append(headers, lines.substr(from, end - from).c_str());
    from = end + 1;
  }
  Sink sink;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Identity headers never travel over plain HTTP, not even after a redirect.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, headers != nullptr ? "https" : "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteChunk);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (agent != nullptr && agent[0] != '\0') curl_easy_setopt(curl, CURLOPT_USERAGENT, agent);
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (IsHttps(url)) ApplyTls(curl);

  const CURLcode rc = curl_easy_perform(curl);
  if (rc != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  reply.body = sink.data;
  reply.size = sink.size;
  reply.code = code;
  reply.ok = code == 200 && rc == CURLE_OK && !sink.out_of_memory;
  return reply;
}

std::string GetAddress(Address which) {
  std::lock_guard<std::mutex> lock(g_address_mutex);
  return g_addresses[static_cast<std::size_t>(which)];
}

void SetAddress(Address which, const char* text) {
  std::string value;
  if (text != nullptr) {
    value = text;
    if (value.size() > kAddressWidth) value.clear();
  }
  std::lock_guard<std::mutex> lock(g_address_mutex);
  g_addresses[static_cast<std::size_t>(which)] = std::move(value);
}

std::recursive_mutex& RefreshLock() { return g_refresh_mutex; }

void ResetSerial() {
  std::lock_guard<std::recursive_mutex> lock(g_refresh_mutex);
  g_serial = 0;
}

int NextSerial() {
  std::lock_guard<std::recursive_mutex> lock(g_refresh_mutex);
  return ++g_serial;
}

namespace {

// A symbol becomes part of a file name: path separators and ".." are refused.
bool SymbolIsSafe(std::string_view s) {
  return s.find('/') == std::string_view::npos && s.find('\\') == std::string_view::npos &&
         s.find("..") == std::string_view::npos;
}

// Percent-escapes every byte outside the unreserved set of RFC 3986.
std::string Escape(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Fills the one "%s" of a template; false when the template has another
// conversion or the result exceeds `width`.
bool FillTemplate(const std::string& tmpl, const std::string& value, std::size_t width, std::string* out) {
  out->clear();
  bool filled = false;
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] != '%') {
      out->push_back(tmpl[i]);
    } else if (i + 1 < tmpl.size() && tmpl[i + 1] == '%') {
      out->push_back('%');
      ++i;
    } else if (i + 1 < tmpl.size() && tmpl[i + 1] == 's' && !filled) {
      *out += value;
      filled = true;
      ++i;
    } else {
      return false;
    }
  }
  return out->size() <= width;
}

}  // namespace

std::string EscapeQueryValue(std::string_view value) { return Escape(value); }

}  // namespace varnock

using namespace varnock;

VARNOCK_API void GfxStockSetUrls(const char* kospi_url, const char* kosdaq_url, const char* chart_url1,
                                              const char* chart_url2) {
  SetAddress(Address::kKospiList, kospi_url);
  SetAddress(Address::kKosdaqList, kosdaq_url);
  SetAddress(Address::kChart1, chart_url1);
  SetAddress(Address::kChart2, chart_url2);
}

VARNOCK_API void GfxStockSetDailyChartHost(const char* host) { SetAddress(Address::kDailyHost, host); }

VARNOCK_API unsigned int GfxGetStockChartImage(login_info_s* /*login*/, const char* symbol, const char16_t* folder,
                                               int chart, int* /*unused*/, const char16_t* api_key,
                                               const char16_t* api_user, int user_index, int token) {
  if (symbol == nullptr || folder == nullptr || !SymbolIsSafe(symbol)) return 0;
  const std::string tmpl = GetAddress(chart == 1 ? Address::kChart1 : Address::kChart2);
  std::string url;
  if (tmpl.empty() || !FillTemplate(tmpl, Escape(symbol), kChartUrlWidth, &url)) return 0;
  HttpReply reply = HttpGet(url, ApiIdentity{api_key, api_user, user_index, token}, kChartAgent);
  if (!reply.ok || reply.body == nullptr) {
    std::free(reply.body);
    return 0;
  }
  std::string path = Utf16ToUtf8(folder) + symbol + "_" + std::to_string(chart) + ".jpg";
  if (path.size() > kFileNameWidth) {
    std::free(reply.body);
    return 0;
  }
  for (char& c : path)
    if (c == '\\') c = '/';
  unsigned int written = 0;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    written = static_cast<unsigned int>(std::fwrite(reply.body, 1, reply.size, f));
    if (std::fclose(f) != 0) written = 0;
  }
  std::free(reply.body);
  return written;
}
