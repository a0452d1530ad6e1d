/*
 * Keeps a file's contents in one heap or caller-supplied block, with a size, a capacity and a
 * position beside it. Write and SetLength go through GrowTo when they need room, and failures
 * leave as file exceptions. Whether the block is freed here depends on m_bAutoDelete, which
 * Attach, Detach and Release keep in step with the pointer.
 */
#include "platform/fs/memfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

CMemFile::CMemFile(UINT growBytes) : m_nGrowBytes(growBytes) {}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes) : m_nGrowBytes(growBytes) {
  Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile() { Release(); }

void CMemFile::Release() {
  if (m_bAutoDelete) std::free(m_lpBuffer);
  // Back to the empty, owning state: a later GrowTo allocates from null and that block is ours to
  // free.
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = true;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes) {
  Release();
  m_lpBuffer = buffer;
  m_nBufferSize = m_nFileSize = buffer ? size : 0;
  m_nGrowBytes = growBytes;
  // A growable block is reallocated and finally freed by the file.
  m_bAutoDelete = growBytes != 0;
}

// The caller takes over the block; clearing the pointer keeps Release from freeing it too.
BYTE* CMemFile::Detach() {
  BYTE* block = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = true;
  return block;
}

void CMemFile::GrowTo(size_t bytes) {
  if (bytes <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
  // Whole steps of the grow size, at least doubling, so a run of small writes stays linear.
  size_t want = std::max(bytes, m_nBufferSize * 2);
  // With a grow size of 1000 and a capacity of 1000, a need of 2500 beats the doubled 2000 and
  // rounds up to 3000.
  want = (want + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  auto* block = static_cast<BYTE*>(std::realloc(m_lpBuffer, want));
  if (!block) AfxThrowFileException(CFileException::diskFull, ENOMEM, m_strFileName);
  // Stored only after success: a failed realloc leaves the old block valid and still held here.
  m_lpBuffer = block;
  m_nBufferSize = want;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (m_nPosition >= m_nFileSize || count == 0) return 0;
  const size_t n = std::min<size_t>(count, m_nFileSize - m_nPosition);
  std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  const size_t end = m_nPosition + count;
  GrowTo(end);
  // A seek may have gone past the end. Size 10, position 12, writing 3 bytes: bytes 10 and 11
  // become zero and the size 15.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
  m_nPosition = end;
  if (end > m_nFileSize) m_nFileSize = end;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
  LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_nPosition)
                                                       : static_cast<LONGLONG>(m_nFileSize);
  if ((offset < 0 && base + offset < 0) || (from > end))
    AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  m_nPosition = static_cast<size_t>(base + offset);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG length) {
  if (length > std::numeric_limits<size_t>::max() / 2)
    AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
  const size_t n = static_cast<size_t>(length);
  if (n > m_nFileSize) {
    GrowTo(n);
    std::memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
  }
  // Shrinking keeps the capacity; growing again zeroes the bytes, so old contents do not reappear.
  m_nFileSize = n;
  if (m_nPosition > n) m_nPosition = n;
}

void CMemFile::Close() { Release(); }
void CMemFile::Abort() { Release(); }
