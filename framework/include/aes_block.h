#pragma once
// AES (Rijndael with 128-bit blocks) for 128-, 192- and 256-bit keys: key
// set-up, one block at a time, and CBC over a buffer of whole blocks. Raw
// bytes in and out; no outside library.
//
// The lookup tables are computed from the field arithmetic once, at the first
// key set-up of the process (thread-safe), and shared by every context. A
// context is the caller's: it holds no pointers and may be copied.
//
// CBC adds and removes no padding: the caller supplies whole blocks, and the
// functions read ceil(length / 16) * 16 input bytes.
#include <stdint.h>

#include "brennic_api.h"

typedef struct aes_context {
  uint32_t erk[64];  // encryption round keys
  uint32_t drk[64];  // decryption round keys (equivalent inverse cipher)
  int nr;            // rounds: 10, 12 or 14
} aes_context;

// 0 when the context was filled for a 128-, 192- or 256-bit key; 1 for any
// other size or a null argument, the context left unchanged.
BRENNIC_CAPI int aes_set_key(aes_context* ctx, const unsigned char* key, int nbits);
// One block; input and output may be the same buffer.
BRENNIC_CAPI void aes_encrypt(const aes_context* ctx, const unsigned char input[16], unsigned char output[16]);
BRENNIC_CAPI void aes_decrypt(const aes_context* ctx, const unsigned char input[16], unsigned char output[16]);
// CBC over ceil(length / 16) blocks; *outLength (may be null) = 16 * blocks.
// The IV ends as the last cipher block, so calls chain.
BRENNIC_CAPI void aes_cbc_encrypt(const aes_context* ctx, unsigned char iv[16], const unsigned char* input, int length,
                                  unsigned char* output, int* outLength);
// CBC deciphering over ceil(length / 16) blocks. A zero byte follows each
// output block, so the output holds 16 * blocks + 1 bytes. The IV ends as the
// last cipher block.
BRENNIC_CAPI void aes_cbc_decrypt(const aes_context* ctx, unsigned char iv[16], const unsigned char* input, int length,
                                  unsigned char* output);
