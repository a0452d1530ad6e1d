// CArchive: MFC's binary archive over CFile (see archive.h for the layout).
#include "platform/sys/archive.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr int kMaxDepth = 64;
constexpr WORD kMaxClassName = 64;  // MFC's limit, with the terminator
constexpr UINT kTextChunk = 4096;   // text units read at a time (a bad length cannot allocate much)
}  // namespace

// ---- exception ------------------------------------------------------------------------
CArchiveException::CArchiveException(int cause, LPCTSTR fileName) : m_cause(cause), m_strFileName(fileName) {}

BOOL CArchiveException::GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!text || max == 0) return FALSE;
  static const char16_t* const kMessages[] = {
      u"No error occurred.",
      u"An unexpected error occurred while accessing %s.",
      u"An attempt was made to write to %s while it was being read.",
      u"An attempt was made to access %s past its end.",
      u"An attempt was made to read from %s while it was being written.",
      u"%s has a bad format.",
      u"%s contained an unexpected object.",
      u"%s contains an incorrect schema.",
  };
  const int cause = (m_cause >= none && m_cause <= badSchema) ? m_cause : genericException;
  return WriteFileMessage(text, max, kMessages[cause], m_strFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR fileName) { throw new CArchiveException(cause, fileName); }

// ---- archive --------------------------------------------------------------------------
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : m_pFile(file),
      m_bLoading((mode & load) != 0),
      m_bNoFlushOnDelete((mode & bNoFlushOnDelete) != 0),
      m_nBufferSize(bufferSize < 512 ? 512 : static_cast<size_t>(bufferSize)) {
  if (m_pFile) m_strFileName = m_pFile->GetFilePath();
  m_buffer.reserve(m_nBufferSize);
}

CArchive::~CArchive() {
  if (m_pFile && !m_bLoading && !m_bNoFlushOnDelete) {
    try {
      Flush();
    } catch (CException* e) {
      e->Delete();
    }
  }
}

void CArchive::Fail(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::RequireLoading() const {
  if (!m_pFile) Fail(CArchiveException::genericException);
  if (!m_bLoading) Fail(CArchiveException::writeOnly);
}

void CArchive::RequireStoring() const {
  if (!m_pFile) Fail(CArchiveException::genericException);
  if (m_bLoading) Fail(CArchiveException::readOnly);
}

UINT CArchive::Read(void* buffer, UINT count) {
  RequireLoading();
  if (!buffer || count == 0) return 0;
  BYTE* out = static_cast<BYTE*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_nPos >= m_nLen) {
      // Large reads go straight to the file; small ones refill the buffer.
      if (count - done >= m_nBufferSize) {
        const UINT n = m_pFile->Read(out + done, count - done);
        if (n == 0) break;
        done += n;
        continue;
      }
      m_buffer.resize(m_nBufferSize);
      m_nLen = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufferSize));
      m_nPos = 0;
      if (m_nLen == 0) break;
    }
    const size_t n = std::min<size_t>(count - done, m_nLen - m_nPos);
    std::memcpy(out + done, m_buffer.data() + m_nPos, n);
    m_nPos += n;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
  if (Read(buffer, count) != count) Fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count) {
  RequireStoring();
  if (!buffer || count == 0) return;
  const BYTE* in = static_cast<const BYTE*>(buffer);
  if (m_buffer.size() + count > m_nBufferSize) {
    Flush();
    if (count >= m_nBufferSize) {
      m_pFile->Write(in, count);
      return;
    }
  }
  m_buffer.insert(m_buffer.end(), in, in + count);
}

void CArchive::Flush() {
  if (!m_pFile || m_bLoading) return;
  if (!m_buffer.empty()) {
    // The buffer is emptied even when the write throws, so that a failed
    // write is not repeated by the destructor; it keeps its memory.
    struct Emptied {
      std::vector<BYTE>& buffer;
      ~Emptied() { buffer.clear(); }
    } emptied{m_buffer};
    m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
  }
}

void CArchive::Close() {
  if (!m_pFile) return;
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_buffer.clear();
  m_nPos = m_nLen = 0;
  m_pFile = nullptr;
}

CArchive& CArchive::WriteLe(UINT64 value, int bytes) {
  BYTE raw[8];
  for (int i = 0; i < bytes; ++i) raw[i] = static_cast<BYTE>(value >> (8 * i));
  Write(raw, static_cast<UINT>(bytes));
  return *this;
}

CArchive& CArchive::operator<<(float value) {
  DWORD bits;
  std::memcpy(&bits, &value, sizeof bits);
  return WriteLe(bits, 4);
}

CArchive& CArchive::operator<<(double value) {
  UINT64 bits;
  std::memcpy(&bits, &value, sizeof bits);
  return WriteLe(bits, 8);
}

CArchive& CArchive::operator>>(float& value) {
  DWORD bits = 0;
  ReadLe(bits);
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

CArchive& CArchive::operator>>(double& value) {
  UINT64 bits = 0;
  ReadLe(bits);
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

CArchive& CArchive::operator>>(bool& value) {
  BYTE b = 0;
  ReadLe(b);
  value = b != 0;
  return *this;
}

// ---- texts ----------------------------------------------------------------------------
void CArchive::WriteStringLength(UINT64 length, bool wide) {
  if (wide) {
    *this << static_cast<BYTE>(0xFF);
    *this << static_cast<WORD>(0xFFFE);
  }
  if (length < 0xFF) {
    *this << static_cast<BYTE>(length);
  } else if (length < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF);
    *this << static_cast<WORD>(length);
  } else if (length < 0xFFFFFFFFull) {
    *this << static_cast<BYTE>(0xFF);
    *this << static_cast<WORD>(0xFFFF);
    *this << static_cast<DWORD>(length);
  } else {
    *this << static_cast<BYTE>(0xFF);
    *this << static_cast<WORD>(0xFFFF);
    *this << static_cast<DWORD>(0xFFFFFFFFu);
    *this << static_cast<UINT64>(length);
  }
}

UINT64 CArchive::ReadStringLength(bool* wide) {
  if (wide) *wide = false;
  BYTE b = 0;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w = 0;
  *this >> w;
  if (w == 0xFFFE) {
    if (wide) *wide = true;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFE) return w;
  if (w == 0xFFFE) Fail(CArchiveException::badIndex);  // a second mark
  DWORD d = 0;
  *this >> d;
  if (d < 0xFFFFFFFFu) return d;
  UINT64 q = 0;
  *this >> q;
  return q;
}

CArchive& CArchive::operator<<(const CString& text) {
  const int n = text.GetLength();
  WriteStringLength(static_cast<UINT64>(n), true);
  for (int i = 0; i < n; ++i) *this << static_cast<WORD>(text[i]);
  return *this;
}

CArchive& CArchive::operator>>(CString& text) {
  bool wide = false;
  const UINT64 length = ReadStringLength(&wide);
  if (length > 0x7FFFFFFFull) Fail(CArchiveException::endOfFile);  // more than any file of this system holds
  std::u16string out;
  // Read in chunks: a damaged length ends at the end of the file without a large allocation first.
  UINT64 left = length;
  std::vector<BYTE> raw;
  while (left > 0) {
    const UINT units = static_cast<UINT>(std::min<UINT64>(left, kTextChunk));
    const UINT bytes = wide ? units * 2 : units;
    raw.resize(bytes);
    ReadExact(raw.data(), bytes);
    for (UINT i = 0; i < units; ++i)
      out += wide ? static_cast<char16_t>(raw[2 * i] | (raw[2 * i + 1] << 8)) : static_cast<char16_t>(raw[i]);
    left -= units;
  }
  text = CString(out.c_str(), static_cast<int>(out.size()));
  return *this;
}

// ---- classes and objects --------------------------------------------------------------
UINT CArchive::GetObjectSchema() {
  const UINT schema = m_nObjectSchema;
  m_nObjectSchema = static_cast<UINT>(-1);
  return schema;
}

void CArchive::WriteIndexTag(DWORD index, bool isClass) {
  if (index < kBigObjectTag) {
    *this << static_cast<WORD>(isClass ? (kClassTag | index) : index);
  } else {
    *this << kBigObjectTag;
    *this << static_cast<DWORD>(isClass ? (kBigClassTag | index) : index);
  }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
  RequireStoring();
  if (!cls || cls->m_wSchema == 0xFFFF || !cls->m_pfnCreateObject || !cls->m_lpszClassName)
    Fail(CArchiveException::badClass);
  for (const auto& [stored, index] : m_storedClasses) {
    if (stored == cls) {
      WriteIndexTag(index, true);
      return;
    }
  }
  const size_t length = std::strlen(cls->m_lpszClassName);
  if (length == 0 || length >= kMaxClassName) Fail(CArchiveException::badClass);
  *this << kNewClassTag;
  *this << static_cast<WORD>(cls->m_wSchema & ~VERSIONABLE_SCHEMA);
  *this << static_cast<WORD>(length);
  Write(cls->m_lpszClassName, static_cast<UINT>(length));
  m_storedClasses.emplace_back(cls, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* object) {
  RequireStoring();
  if (!object) {
    *this << kNullTag;
    return;
  }
  if (m_nDepth >= kMaxDepth) Fail(CArchiveException::badIndex);
  WriteClass(object->GetRuntimeClass());
  ++m_nMapCount;  // the object's own index (objects are written whole, never referred to)
  ++m_nDepth;
  try {
    // Serialize changes only what a load fills; storing leaves the object as it is.
    const_cast<CObject*>(object)->Serialize(*this);
  } catch (...) {
    --m_nDepth;
    throw;
  }
  --m_nDepth;
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema) {
  RequireLoading();
  WORD tag = 0;
  *this >> tag;
  DWORD index = 0;
  bool isClass = false;
  if (tag == kBigObjectTag) {
    DWORD big = 0;
    *this >> big;
    isClass = (big & kBigClassTag) != 0;
    index = big & ~kBigClassTag;
  } else if (tag != kNewClassTag) {
    isClass = (tag & kClassTag) != 0;
    index = tag & ~static_cast<DWORD>(kClassTag);
  }
  if (tag == kNullTag) return nullptr;

  CRuntimeClass* cls = nullptr;
  UINT stored = 0;
  if (tag == kNewClassTag) {
    WORD storedSchema = 0, length = 0;
    *this >> storedSchema >> length;
    if (length == 0 || length >= kMaxClassName) Fail(CArchiveException::badClass);
    char name[kMaxClassName] = {};
    ReadExact(name, length);
    cls = CRuntimeClass::FromName(static_cast<LPCSTR>(name));
    if (!cls || cls->m_wSchema == 0xFFFF || !cls->m_pfnCreateObject) Fail(CArchiveException::badClass);
    stored = storedSchema;
    m_loadedClasses.emplace_back(m_nMapCount++, cls);
  } else {
    // An object reference: this system never writes one (objects are written whole).
    if (!isClass) Fail(CArchiveException::badIndex);
    for (const auto& [known, c] : m_loadedClasses)
      if (known == index) cls = c;
    if (!cls) Fail(CArchiveException::badIndex);
    stored = cls->m_wSchema & ~VERSIONABLE_SCHEMA;
  }
  if (requested && !cls->IsDerivedFrom(requested)) Fail(CArchiveException::badClass);
  if (schema) {
    *schema = stored;
  } else if (!(cls->m_wSchema & VERSIONABLE_SCHEMA) && stored != cls->m_wSchema) {
    Fail(CArchiveException::badSchema);
  }
  return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
  RequireLoading();
  if (m_nDepth >= kMaxDepth) Fail(CArchiveException::badIndex);
  UINT stored = 0;
  CRuntimeClass* cls = ReadClass(requested, &stored);
  if (!cls) return nullptr;
  const UINT mine = cls->m_wSchema & ~VERSIONABLE_SCHEMA;
  if (!(cls->m_wSchema & VERSIONABLE_SCHEMA) && stored != mine) Fail(CArchiveException::badSchema);
  CObject* object = cls->CreateObject();
  if (!object) Fail(CArchiveException::badClass);
  ++m_nMapCount;
  ++m_nDepth;
  m_nObjectSchema = stored;
  try {
    object->Serialize(*this);
  } catch (...) {
    --m_nDepth;
    delete object;
    throw;
  }
  --m_nDepth;
  return object;
}

CArchive& operator<<(CArchive& ar, const CObject* object) {
  ar.WriteObject(object);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& object) {
  object = ar.ReadObject(nullptr);
  return ar;
}
