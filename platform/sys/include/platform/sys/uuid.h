#pragma once
// New universally unique identifiers, as the RPC run time hands them out.
//
// UuidCreate fills the record with a random (version 4, RFC 4122 variant)
// identifier from libuuid, which reads the kernel's random source. The record
// keeps the GUID layout: Data1..Data3 hold the first 8 bytes as numbers in the
// machine's order, Data4 the last 8 bytes as they stand, so that printing
// "%08X-%04X-%04X-" and the Data4 bytes gives the usual text form.
#include "platform/base/api.h"
#include "platform/base/types.h"

#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
#endif
typedef GUID UUID;
typedef LONG RPC_STATUS;

#define RPC_S_OK 0
#define RPC_S_INVALID_ARG 87
#define RPC_S_UUID_NO_ADDRESS 1739
#define RPC_S_UUID_LOCAL_ONLY 1824

// RPC_S_OK, or RPC_S_INVALID_ARG for a null record.
PLATFORM_API RPC_STATUS UuidCreate(UUID* uuid);
