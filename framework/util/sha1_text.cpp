// SHA-1 digests over libcrypto's EVP interface.
#include "sha1_text.h"

#include <openssl/evp.h>

#include <cstdio>

#include "platform/fs/path.h"

namespace {

// The digest of no bytes, for the (unexpected) case that libcrypto cannot
// give a context: a caller comparing digests then sees a mismatch, not garbage.
constexpr char kEmptyDigest[] = "da39a3ee5e6b4b0d3255bfef95601890afd80709";

std::string ToHex(const unsigned char* digest, unsigned n) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * n);
  for (unsigned i = 0; i < n; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

}  // namespace

CSha1::CSha1() : m_ctx(EVP_MD_CTX_new()) { Reset(); }

CSha1::~CSha1() { EVP_MD_CTX_free(m_ctx); }

void CSha1::Reset() {
  if (m_ctx && EVP_DigestInit_ex(m_ctx, EVP_sha1(), nullptr) != 1) {
    EVP_MD_CTX_free(m_ctx);
    m_ctx = nullptr;
  }
}

void CSha1::Update(std::string_view bytes) {
  if (m_ctx && !bytes.empty()) EVP_DigestUpdate(m_ctx, bytes.data(), bytes.size());
}

std::string CSha1::Final() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  std::string text = kEmptyDigest;
  if (m_ctx && EVP_DigestFinal_ex(m_ctx, digest, &n) == 1 && n == 20) text = ToHex(digest, n);
  Reset();
  return text;
}

std::string CSha1::FromFile(const char* path) {
  CSha1 sha;
  if (path && *path) {
    if (FILE* f = fopen(platform::NativePathFromAnsi(path).c_str(), "rb")) {
      char piece[64];
      size_t n;
      while ((n = fread(piece, 1, sizeof(piece), f)) > 0) sha.Update(std::string_view(piece, n));
      fclose(f);
    }
  }
  return sha.Final();
}
