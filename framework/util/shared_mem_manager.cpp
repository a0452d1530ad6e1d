#include "shared_mem_manager.h"

#include <cstring>

#include "platform/sys/filemap.h"

namespace {

size_t TextLength(const TCHAR* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace

CSharedMemManager::CSharedMemManager() = default;
CSharedMemManager::CSharedMemManager(const CSharedMemManager& other) = default;
CSharedMemManager& CSharedMemManager::operator=(const CSharedMemManager& other) = default;

CSharedMemManager::~CSharedMemManager() {
  if (m_bFreeOnDestroy) Close();
}

void CSharedMemManager::SetPointers() {
  m_pCursor = m_pBase = m_pView;
  m_pEnd = m_pLimit = m_pView + m_dwSize;
  m_pLast = m_pLimit - 2;
}

int CSharedMemManager::Create(const TCHAR* name, DWORD size, int writable, BYTE freeOnDestroy) {
  if (name && TextLength(name) >= sizeof m_szName / sizeof m_szName[0]) return 0;
  Close();
  if (name) std::memcpy(m_szName, name, (TextLength(name) + 1) * sizeof(TCHAR));
  if (!CreateMemMapForInterApp(&m_hMapping, name, size, writable)) return 0;
  m_bState = writable ? 5 : 1;
  m_bFreeOnDestroy = freeOnDestroy;
  m_dwSize = size;
  SetPointers();
  return 1;
}

int CSharedMemManager::Open(const TCHAR* name, DWORD size, int writable) {
  Close();
  if (!OpenMemMapForInterApp(&m_hMapping, name, size, writable)) return 0;
  m_bState = writable ? 6 : 2;
  m_dwSize = size;
  SetPointers();
  return 1;
}

int CSharedMemManager::CreateMemMapForInterApp(HANDLE* mapping, const TCHAR* name, DWORD size, int writable) {
  *mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, writable ? PAGE_READWRITE : PAGE_READONLY, 0, size,
                                name);
  // Exactly the size asked for: a name that already exists hands back the
  // existing object at its own size, and a smaller one than `size` must not
  // leave the pointers past the end of the view (the map is refused then).
  if (*mapping && *mapping != INVALID_HANDLE_VALUE)
    m_pView = static_cast<BYTE*>(MapViewOfFile(*mapping, FILE_MAP_ALL_ACCESS, 0, 0, size));
  if (!m_pView && *mapping && *mapping != INVALID_HANDLE_VALUE) {
    CloseHandle(*mapping);
    *mapping = nullptr;
  }
  return m_pView != nullptr;
}

int CSharedMemManager::OpenMemMapForInterApp(HANDLE* mapping, const TCHAR* name, DWORD size, int writable) {
  const DWORD access = writable ? FILE_MAP_ALL_ACCESS : FILE_MAP_READ;
  *mapping = OpenFileMappingW(access, FALSE, name);
  if (*mapping != INVALID_HANDLE_VALUE && *mapping) {
    // The whole mapping, refused when it holds less than the caller will use:
    // a view of `size` bytes exists only on a mapping at least that large.
    if (void* probe = MapViewOfFile(*mapping, access, 0, 0, size)) {
      UnmapViewOfFile(probe);
      m_pView = static_cast<BYTE*>(MapViewOfFile(*mapping, access, 0, 0, 0));
    }
    if (!m_pView) {
      CloseHandle(*mapping);
      *mapping = nullptr;
    }
  }
  return m_pView != nullptr;
}

int CSharedMemManager::CloseMemMapForInterApp(HANDLE mapping, void* view) {
  if (view) UnmapViewOfFile(view);
  CloseHandle(mapping);
  return 1;
}

void CSharedMemManager::Close() {
  if (m_hMapping) CloseMemMapForInterApp(m_hMapping, m_pView);
  m_hMapping = nullptr;
  m_pView = m_pEnd = m_pCursor = m_pBase = m_pLimit = m_pLast = nullptr;
  m_bState = 0;
  m_dwSize = 0;
}

int CSharedMemManager::IsCreated() const { return m_pView && (m_bState & 1); }
int CSharedMemManager::IsOpened() const { return m_pView != nullptr; }
int CSharedMemManager::IsWritalbe() const { return m_pView && (m_bState & 4); }

BYTE* CSharedMemManager::Fits(BYTE* at, DWORD bytes) const {
  // A read-only view would fault on the first byte written.
  if (!m_pView || !(m_bState & 4)) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(m_pView), end = reinterpret_cast<uintptr_t>(m_pEnd);
  const auto p = reinterpret_cast<uintptr_t>(at);
  if (p < start || p > end || bytes > end - p) return nullptr;
  return at;
}

BYTE* CSharedMemManager::SetBuffer(BYTE* dest, const void* source, DWORD bytes) {
  if (!m_pView) return nullptr;
  if (!dest) {
    dest = Fits(m_pView, bytes);
    if (!dest) return nullptr;
  } else {
    // The caller's own memory is the caller's business; a place in the view must hold the bytes.
    const auto p = reinterpret_cast<uintptr_t>(dest);
    if (p >= reinterpret_cast<uintptr_t>(m_pView) && p < reinterpret_cast<uintptr_t>(m_pEnd) && !Fits(dest, bytes))
      return nullptr;
  }
  if (bytes && source) std::memmove(dest, source, bytes);
  return dest + bytes;
}

BYTE* CSharedMemManager::SetBufferMsg(const void* source, DWORD bytes, int fromStart, int offset) {
  if (!m_pView) return nullptr;
  BYTE* from = fromStart ? m_pView : (m_pCursor ? m_pCursor : m_pView);
  BYTE* at = Fits(from + offset, bytes);
  if (!at) return nullptr;
  if (bytes && source) std::memmove(at, source, bytes);
  return at + bytes;
}

BYTE* CSharedMemManager::AddBufferMsg(const void* source, DWORD bytes, int offset) {
  if (!m_pView) return nullptr;
  if (!m_pCursor) m_pCursor = m_pView;
  BYTE* at = Fits(m_pCursor + offset, bytes);
  if (!at) return nullptr;
  if (bytes && source) std::memmove(at, source, bytes);
  return at + bytes;
}

BYTE* CSharedMemManager::GetBufferMsg(int fromStart, int offset) const {
  if (!m_pView) return nullptr;
  return (fromStart ? m_pView : m_pCursor) + offset;
}

BYTE* CSharedMemManager::AddTextMsgToBuffer(const TCHAR* text) {
  if (!m_pView) return nullptr;
  if (!m_pCursor) m_pCursor = m_pView;
  if (!text) return m_pCursor;
  const size_t n = TextLength(text) * static_cast<size_t>(m_nUnit);
  if (n == 0) return m_pCursor;
  // More than the whole log less its closing character: refused, the log unchanged.
  if (!(m_bState & 4) || m_pLimit - m_pBase < 2 || n > static_cast<size_t>(m_pLimit - 2 - m_pBase)) return nullptr;
  if (static_cast<size_t>(m_pLimit - 2 - m_pCursor) < n) {
    BYTE* keep = m_pBase + n;
    for (BYTE* p = keep; p + 1 < m_pCursor; p += 2) {
      TCHAR c;
      std::memcpy(&c, p, sizeof c);
      if (c == u'\n') {
        keep = p + 2;
        break;
      }
    }
    if (keep > m_pCursor) keep = m_pCursor;
    const size_t kept = static_cast<size_t>(m_pCursor - keep);
    std::memmove(m_pBase, keep, kept);
    m_pCursor = m_pBase + kept;
  }
  std::memcpy(m_pCursor, text, n);
  m_pCursor += n;
  if (m_pCursor < m_pLast) std::memset(m_pCursor, 0, 2);
  return m_pCursor;
}

DWORD CSharedMemManager::WriteMemory(FILE* file, int hex) const {
  if (!m_pView || m_dwSize == 0 || !file) return 0;
  if (!hex) {
    std::fwrite(m_pView, 1, m_dwSize, file);
    return m_dwSize;
  }
  for (DWORD i = 0; i < m_dwSize; ++i) {
    if ((i + 1) % 10 == 0) std::fputs("\r\n", file);
    std::fprintf(file, "%02X ", m_pView[i]);
  }
  return m_dwSize;
}
