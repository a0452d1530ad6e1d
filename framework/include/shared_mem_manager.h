#pragma once
// Named memory that two of the user's processes share: one side creates it
// (Create), the other opens it by name (Open); both then copy bytes in and out
// and may keep a UTF-16 text log in it. Built on the file mappings of
// platform/sys/filemap.h: the name is the user's own, and the creating side
// removes the name when it closes (views already mapped elsewhere stay).
//
// Results: Create and Open give 1 with a view mapped, else 0. The copy calls
// give the position behind the bytes written, the log call the new write
// position; all of them give null when there is no view, when the view is not
// writable, or when the bytes would not fit inside the view (then nothing is
// written). A name of 32 characters or more is refused by Create (0, the
// object keeps what it held).
//
// The text log: the cursor starts at the view; each text is written at the
// cursor, followed by a zero character while room is left. When a text does
// not fit, the oldest lines are dropped (up to the first line feed at or past
// the text's length from the start) and the rest moved to the start. A text
// longer than the log less one character is refused.
//
// Copies share the mapping: the copy constructor and operator= copy every
// field, so only one of them should keep the free-on-destroy flag.
#include <cstdio>

#include "brennic_api.h"
#include "platform/base/types.h"

class BRENNIC_API CSharedMemManager {
 public:
  CSharedMemManager();
  CSharedMemManager(const CSharedMemManager& other);
  CSharedMemManager& operator=(const CSharedMemManager& other);
  virtual ~CSharedMemManager();

  int Create(const TCHAR* name, DWORD size, int writable, BYTE freeOnDestroy);
  int Open(const TCHAR* name, DWORD size, int writable);
  void Close();

  int IsCreated() const;
  int IsOpened() const;
  int IsWritalbe() const;
  BYTE IsFreeOnDestroy() const { return m_bFreeOnDestroy; }
  void SetFreeOnDestroy(BYTE freeOnDestroy) { m_bFreeOnDestroy = freeOnDestroy; }

  BYTE* GetMemoryStartPtr() const { return m_pView; }
  BYTE* GetMemoryEndPtr() const { return m_pEnd; }
  DWORD GetMemorySize() const { return m_dwSize; }

  // To `dest`, or to the view when it is null.
  BYTE* SetBuffer(BYTE* dest, const void* source, DWORD bytes);
  // To view + offset (fromStart) or (cursor, else view) + offset; the cursor stays.
  BYTE* SetBufferMsg(const void* source, DWORD bytes, int fromStart, int offset);
  // To cursor + offset (the cursor is set to the view when it has none); the cursor stays.
  BYTE* AddBufferMsg(const void* source, DWORD bytes, int offset);
  // view + offset (fromStart) or cursor + offset.
  BYTE* GetBufferMsg(int fromStart, int offset) const;
  BYTE* AddTextMsgToBuffer(const TCHAR* text);
  // The mapping's bytes, raw or as "%02X " with "\r\n" before every tenth byte
  // (the first line holds nine); the size, 0 without a view.
  DWORD WriteMemory(FILE* file, int hex) const;

 private:
  // Position inside the view where `bytes` bytes fit, or null.
  BYTE* Fits(BYTE* at, DWORD bytes) const;
  int CreateMemMapForInterApp(HANDLE* mapping, const TCHAR* name, DWORD size, int writable);
  int OpenMemMapForInterApp(HANDLE* mapping, const TCHAR* name, DWORD size, int writable);
  int CloseMemMapForInterApp(HANDLE mapping, void* view);
  void SetPointers();

  HANDLE m_hMapping = nullptr;
  TCHAR m_szName[32] = {};
  DWORD m_dwSize = 0;
  BYTE m_bFreeOnDestroy = 1;
  BYTE m_bState = 0;  // 1 created, 2 opened, 4 writable
  int m_nUnit = 2;
  BYTE* m_pView = nullptr;
  BYTE* m_pEnd = nullptr;
  BYTE* m_pCursor = nullptr;
  BYTE* m_pBase = nullptr;
  BYTE* m_pLimit = nullptr;
  BYTE* m_pLast = nullptr;
};
