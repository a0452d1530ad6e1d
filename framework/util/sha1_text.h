#pragma once
// SHA-1 (FIPS 180-1) digests as 40 lower-case hex characters, for the
// password check against the issue trackers' MySQL user tables. Internal to
// libBrennic.so: not exported; framework code includes this header by path.
//
// Bytes are fed in pieces; Final() returns the digest text and leaves the
// object ready for a new digest. The block step and padding are OpenSSL's
// (libcrypto's EVP SHA-1), which keeps the five hash words, the pending part
// of the current 64-byte block and the message length itself.
#include <string>
#include <string_view>

struct evp_md_ctx_st;

class CSha1 {
 public:
  CSha1();
  ~CSha1();
  CSha1(const CSha1&) = delete;
  CSha1& operator=(const CSha1&) = delete;

  void Update(std::string_view bytes);
  // The digest of everything fed since construction or the last Final();
  // the object is then reset to its initial state.
  std::string Final();
  // The digest of the file's raw bytes (an 8-bit path in the system's form);
  // an unreadable file gives the digest of no bytes.
  static std::string FromFile(const char* path);

 private:
  void Reset();

  evp_md_ctx_st* m_ctx;  // null only when libcrypto could not allocate it
};
