// Web API addresses, server names, dot segments and percent-escaping.
#include "str_webapi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"

namespace {

// The base with "http://" in front, and each 8-bit form of the UTF-16
// arguments, live in work buffers of this size (with the NUL).
constexpr size_t kWorkBytes = 500;

const char* ScriptExt(int scriptType) {
  switch (scriptType & 0xFF) {
    case 1: return "asp";
    case 2: return "aspx";
    case 3: return "php";
    case 4: return "jsp";
    case 5: return "do";
    default: return nullptr;
  }
}

std::string Cut(std::string s, size_t limit) {
  if (s.size() > limit - 1) s.resize(limit - 1);
  return s;
}

bool IsAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

const char kHex[] = "0123456789ABCDEF";

template <typename Ch>
void ServerNameOf(const Ch* url, Ch* out) {
  out[0] = 0;
  const Ch* start = url;
  for (const Ch* p = url; *p; ++p) {
    if (p[0] == ':' && p[1] == '/' && p[2] == '/') {
      start = p + 3;
      break;
    }
  }
  size_t n = 0;
  while (start[n] && start[n] != '/') {
    out[n] = start[n];
    ++n;
  }
  out[n] = 0;
}

void RefineDotSegments(char* text, char sep) {
  if (!text) return;
  const char up[] = {sep, '.', '.', sep, 0};
  const char here[] = {sep, '.', sep, 0};
  while (char* m = std::strstr(text, up)) {
    char* last = nullptr;
    for (char* p = text; p < m; ++p) {
      if (*p == sep) last = p;
    }
    if (!last) {
      *m = 0;
      break;
    }
    std::memmove(last, m + 3, std::strlen(m + 3) + 1);
  }
  while (char* m = std::strstr(text, here)) std::memmove(m, m + 2, std::strlen(m + 2) + 1);
}

}  // namespace

void StrGetScriptFileExt(int scriptType, char* out, char prefix) {
  if (!out) return;
  const char* ext = ScriptExt(scriptType);
  if (!ext) return;
  if (prefix) {
    out[0] = prefix;
    std::strcpy(out + 1, ext);
  } else {
    std::strcpy(out, ext);
  }
}

void StrMakeScriptApiUrlA(char* outUrl, const char* base, const char* pathKeyword, int scriptType, const char* query,
                          char* extOut, char* serverOut) {
  if (outUrl) outUrl[0] = 0;
  if (serverOut) serverOut[0] = 0;
  if (!pathKeyword || !*pathKeyword || !outUrl) return;

  const char* ext = ScriptExt(scriptType);
  std::string b;
  if (base && *base) {
    const char* scheme = std::strstr(base, "://");
    std::string server;
    if (scheme) {
      b = Cut(base, kWorkBytes);
      if (scheme[3]) server = scheme + 3;
    } else {
      b = Cut(std::string("http://") + base, kWorkBytes);
      server = base;
    }
    size_t slash = server.find('/');
    if (slash != std::string::npos) server.resize(slash);
    if (serverOut) std::memcpy(serverOut, server.c_str(), server.size() + 1);
  }
  const char* path = pathKeyword[0] == '/' ? pathKeyword + 1 : pathKeyword;

  std::string url = b;
  if (b.empty() || b.back() != '/') url += '/';
  url += path;
  if (ext) {
    url += '.';
    url += ext;
  }
  if (query && *query) url += query;
  std::memcpy(outUrl, url.c_str(), url.size() + 1);
  if (extOut) std::strcpy(extOut, ext ? ext : "");
}

void StrMakeScriptApiUrl(char* outUrl, const TCHAR* base, const TCHAR* pathKeyword, int scriptType, const char* query,
                         char* extOut, char* serverOut) {
  if (outUrl) outUrl[0] = 0;
  if (!pathKeyword || !*pathKeyword || !outUrl) return;
  std::string b8;
  if (base && *base) b8 = Cut(platform::WideToAnsi(base), kWorkBytes);
  std::string p8 = Cut(platform::WideToAnsi(pathKeyword), kWorkBytes);
  StrMakeScriptApiUrlA(outUrl, b8.c_str(), p8.c_str(), scriptType, query, extOut, serverOut);
}

TCHAR* StrGetServerName(const TCHAR* url, TCHAR* out) {
  if (!url || !out) return out;
  ServerNameOf(url, out);
  return out;
}

char* StrGetServerNameA(const char* url, char* out) {
  if (!url || !out) return out;
  ServerNameOf(url, out);
  return out;
}

void StrRefineRelativeFullPath(char* path) { RefineDotSegments(path, '\\'); }

void StrRefineRelativeFullUrl(char* url) { RefineDotSegments(url, '/'); }

char* StrEncodeHttpUrlParam(const char* text) {
  if (!text) return nullptr;
  size_t len = std::strlen(text);
  auto* out = static_cast<char*>(std::malloc(3 * len + 4));
  if (!out) return nullptr;
  size_t o = 0;
  for (size_t i = 0; i < len; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (IsAlnum(c) || std::strchr("@.=\\-_:&", c)) {
      out[o++] = static_cast<char>(c);
    } else {
      out[o++] = '%';
      out[o++] = kHex[c >> 4];
      out[o++] = kHex[c & 0xF];
    }
  }
  out[o] = 0;
  return out;
}

char* StrReplaceUsingPercentEscapes(const char* text, int byteCount, char** outText, int* outLen) {
  if (outLen) *outLen = 0;
  if (outText) *outText = nullptr;
  if (!text) return nullptr;
  size_t count = byteCount < 1 ? std::strlen(text) : static_cast<size_t>(byteCount);
  if (count < 1 || !outText) return nullptr;
  auto* out = static_cast<char*>(std::malloc(3 * count + 2));
  if (!out) return nullptr;
  size_t o = 0;
  for (size_t i = 0; i < count && text[i]; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (IsAlnum(c) || c == '-' || c == '_') {
      out[o++] = static_cast<char>(c);
    } else {
      out[o++] = '%';
      out[o++] = kHex[c >> 4];
      out[o++] = kHex[c & 0xF];
    }
  }
  out[o] = 0;
  if (outLen) *outLen = static_cast<int>(o);
  *outText = out;
  return out;
}

int StrReplaceAsciiToHexCode(const char* text, char* target) {
  if (!target) return 0;
  target[0] = 0;
  if (!text) return 0;
  int escaped = 0;
  size_t o = 0;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '&' || c == '+' || c == '=' || c == '?') {
      target[o++] = '%';
      target[o++] = kHex[c >> 4];
      target[o++] = kHex[c & 0xF];
      ++escaped;
    } else {
      target[o++] = static_cast<char>(c);
    }
  }
  target[o] = 0;
  return escaped;
}
