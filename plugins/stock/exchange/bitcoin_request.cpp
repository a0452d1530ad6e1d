// The exchanges' request layer.
#include "bitcoin_request.h"

namespace talvoro::exchange {

uint64_t BitCoinNonce() { return 0; }
size_t BitCoinCollectReply(char*, size_t, size_t, void*) { return 0; }
char* BitCoinMakeJwt(const char*, const char*, const char*, uint64_t, const char*, int) { return nullptr; }
char* BitCoinRequestJwt(JwtVariant, CURL*, const char*, const char*, int, const char*, const char*, int, const char*,
                        const char*, int*, int*, long*) {
  return nullptr;
}
char* BitCoinRequestSigned(const char*, const char*, const char*, const char*, const char*, int*, long*) {
  return nullptr;
}
char* BitCoinRequestQuerySigned(const char*, const char*, const char*, const char*, const char*, int*, long*) {
  return nullptr;
}
char* BitCoinUrlEncode(const char*) { return nullptr; }
void BitCoinHexLower(const unsigned char*, size_t, char*) {}
void Sha512Start(sha512_context_s*, int) {}
void Sha512Update(sha512_context_s*, const void*, size_t) {}
void Sha512Finish(sha512_context_s*, unsigned char*) {}
void Sha512HmacStart(sha512_context_s*, const void*, size_t, int) {}
void Sha512HmacUpdate(sha512_context_s*, const void*, size_t) {}
void Sha512HmacFinish(sha512_context_s*, unsigned char*) {}
void Sha512(const void*, size_t, unsigned char*, int) {}
void Sha512Hmac(const void*, size_t, const void*, size_t, unsigned char*, int) {}
void HmacSha512256(unsigned char*, const void*, uint64_t, const unsigned char*) {}

}  // namespace talvoro::exchange
