#pragma once
// MD5 (RFC 1321) digests of short texts: the login reply's checksum, request
// signatures, password and token digests. Texts are raw bytes; callers that
// hash UTF-16 text convert it first (UTF-8 or ANSI, as their protocol wants).
#include "brennic_api.h"
#include "platform/base/types.h"

// The RFC 1321 context: 88 bytes.
struct MD5_CONTEXT {
  UINT32 state[4];       // A, B, C, D
  UINT32 count[2];       // message length in bits, low word first
  unsigned char buffer[64];  // input not yet digested
};
static_assert(sizeof(MD5_CONTEXT) == 88);

// Writes the 32 lower-case hex characters of the digest of the text's bytes
// (without the NUL) and a NUL into `out` (33 bytes). 1 on success; 0 when the
// text or the output is missing (a given output then holds an empty text).
BRENNIC_CAPI int MD5EncodeText(const char* text, char* out);

BRENNIC_CAPI void MD5Init(MD5_CONTEXT* context);
BRENNIC_CAPI void MD5Update(MD5_CONTEXT* context, const unsigned char* bytes, unsigned int count);
// Pads, writes the 16 digest bytes and zeroes the whole context.
BRENNIC_CAPI void MD5Final(unsigned char digest[16], MD5_CONTEXT* context);

// The digest of a caller's text. The text is not copied: the caller keeps it
// alive as long as the object refers to it.
class BRENNIC_API CMD5 {
 public:
  CMD5();
  explicit CMD5(const char* plainText);
  CMD5(const CMD5& other);
  CMD5& operator=(const CMD5& other);
  virtual ~CMD5();

  void SetPlainText(const char* plainText);
  // The 32-character digest text while the object is valid, otherwise null.
  const char* GetMD5Digest() const;

 private:
  void Calculate();

  bool m_valid;
  unsigned char m_digest[16];
  char m_digestText[33];
  const char* m_plainText;
};
