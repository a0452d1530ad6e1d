// UuidCreate over libuuid.
#include "platform/sys/uuid.h"

#include <uuid/uuid.h>

// Fills a UUID from random bytes, assembling the first three fields from big-endian order into
// host integers and copying the last eight bytes; null yields RPC_S_INVALID_ARG.
RPC_STATUS UuidCreate(UUID* uuid) {
  if (!uuid) return RPC_S_INVALID_ARG;
  uuid_t raw;
  uuid_generate_random(raw);  // big-endian fields, as RFC 4122 writes them
  uuid->Data1 = (DWORD(raw[0]) << 24) | (DWORD(raw[1]) << 16) | (DWORD(raw[2]) << 8) | DWORD(raw[3]);
  uuid->Data2 = static_cast<WORD>((raw[4] << 8) | raw[5]);
  uuid->Data3 = static_cast<WORD>((raw[6] << 8) | raw[7]);
  for (int i = 0; i < 8; ++i) uuid->Data4[i] = raw[8 + i];
  return RPC_S_OK;
}
