#pragma once
// MFC's CMemFile: a CFile over a block of memory that grows as it is written.
// Archives over it build and read byte images (message frames, serialized
// values) without touching the disk.
//
//   CMemFile file;                       // empty, grows in steps of 1024 bytes
//   CArchive out(&file, CArchive::store);
//   out << value; out.Flush();
//   BYTE* bytes = file.Detach();         // the caller's now: free() it
//
// Reads past the end give fewer bytes (0 at the end), as on a disk file;
// Seek before the start throws CFileException::badSeek; a seek past the end
// is allowed and a later write fills the gap with zero bytes. Memory that
// cannot be had, and a write past the size of an attached block that may not
// grow (grow step 0), throw CFileException* with the cause diskFull.
#include <cstddef>

#include "platform/fs/cfile.h"

class PLATFORM_API CMemFile : public CFile {
 public:
  explicit CMemFile(UINT growBytes = 1024);
  // Works on the caller's block of `size` bytes (the file's length); with
  // growBytes 0 it never grows past it, otherwise it is reallocated with
  // realloc() as it grows, so it must come from malloc().
  CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
  ~CMemFile() override;

  void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
  // Hands the block to the caller (free() it) and leaves the file empty.
  BYTE* Detach();

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void SetLength(ULONGLONG length) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  void Flush() override {}
  void Close() override;
  void Abort() override;

  // The block and its length, for callers that read the bytes in place.
  const BYTE* GetBuffer() const { return m_lpBuffer; }

 private:
  void GrowTo(size_t bytes);
  void Release();

  UINT m_nGrowBytes;
  size_t m_nPosition = 0;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  bool m_bAutoDelete = true;  // the block is the file's own
};
