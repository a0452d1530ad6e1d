#include "tcp_message_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sys/archive.h"

// ---- CTCPDataBuffer

CTCPDataBuffer::CTCPDataBuffer(const void* data, uint32_t size) { SetData(data, size); }

CTCPDataBuffer::CTCPDataBuffer(const CTCPDataBuffer& other) { SetData(other.m_pData, other.m_nSize); }

CTCPDataBuffer& CTCPDataBuffer::operator=(const CTCPDataBuffer& other) {
  if (this != &other) SetData(other.m_pData, other.m_nSize);
  return *this;
}

CTCPDataBuffer::~CTCPDataBuffer() { Release(); }

void CTCPDataBuffer::Release() {
  std::free(m_pData);
  m_pData = nullptr;
  m_nSize = 0;
}

int CTCPDataBuffer::SetData(const void* data, uint32_t size) {
  uint8_t* copy = nullptr;
  if (data && size) {
    copy = static_cast<uint8_t*>(std::malloc(size));
    if (!copy) {
      Release();
      return 0;
    }
    std::memcpy(copy, data, size);
  }
  Release();
  m_pData = copy;
  m_nSize = copy ? size : 0;
  return 1;
}

void CTCPDataBuffer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_nSize);
    if (m_nSize) ar.Write(m_pData, m_nSize);
    return;
  }
  Release();
  DWORD size = 0;
  ar >> size;
  // A size read from outside is believed only as far as the bytes arrive.
  std::vector<uint8_t> bytes;
  constexpr uint32_t kChunk = 64 * 1024;
  while (bytes.size() < size) {
    const size_t have = bytes.size();
    const uint32_t step = static_cast<uint32_t>(std::min<size_t>(kChunk, size - have));
    bytes.resize(have + step);
    if (ar.Read(bytes.data() + have, step) != step) AfxThrowArchiveException(CArchiveException::endOfFile);
  }
  if (!SetData(bytes.data(), size)) AfxThrowArchiveException(CArchiveException::genericException);
}

// ---- CTCPMessageData

template <class T>
void CTCPMessageData::Store(Kind kind, T value) {
  static_assert(sizeof(T) <= sizeof m_value);
  std::memset(m_value, 0, sizeof m_value);
  std::memcpy(m_value, &value, sizeof value);
  m_nKind = kind;
}

template <class T>
int CTCPMessageData::Copy(Kind kind, T& out) const {
  std::memcpy(&out, m_value, sizeof out);
  return m_nKind == kind ? 1 : 0;
}

CTCPMessageData::CTCPMessageData() = default;
CTCPMessageData::CTCPMessageData(char value) { Store(kChar, value); }
CTCPMessageData::CTCPMessageData(unsigned char value) { Store(kByte, value); }
CTCPMessageData::CTCPMessageData(short value) { Store(kShort, value); }
CTCPMessageData::CTCPMessageData(unsigned short value) { Store(kWord, value); }
CTCPMessageData::CTCPMessageData(int value) { Store(kInt, value); }
CTCPMessageData::CTCPMessageData(unsigned int value) { Store(kUInt, value); }
CTCPMessageData::CTCPMessageData(TCPLong value) { Store(kLong, value); }
CTCPMessageData::CTCPMessageData(TCPULong value) { Store(kULong, value); }
CTCPMessageData::CTCPMessageData(float value) { Store(kFloat, value); }
CTCPMessageData::CTCPMessageData(int64_t value) { Store(kInt64, value); }
CTCPMessageData::CTCPMessageData(const char16_t* text) : m_strText(text ? text : u"") {}
CTCPMessageData::CTCPMessageData(const void* data, uint32_t size) : m_nKind(kBuffer), m_buffer(data, size) {}
CTCPMessageData::~CTCPMessageData() = default;

int CTCPMessageData::GetValue(char& out) const { return Copy(kChar, out); }
int CTCPMessageData::GetValue(unsigned char& out) const { return Copy(kByte, out); }
int CTCPMessageData::GetValue(short& out) const { return Copy(kShort, out); }
int CTCPMessageData::GetValue(unsigned short& out) const { return Copy(kWord, out); }
int CTCPMessageData::GetValue(int& out) const { return Copy(kInt, out); }
int CTCPMessageData::GetValue(unsigned int& out) const { return Copy(kUInt, out); }
int CTCPMessageData::GetValue(TCPLong& out) const { return Copy(kLong, out); }
int CTCPMessageData::GetValue(TCPULong& out) const { return Copy(kULong, out); }
int CTCPMessageData::GetValue(float& out) const { return Copy(kFloat, out); }
int CTCPMessageData::GetValue(int64_t& out) const { return Copy(kInt64, out); }

int CTCPMessageData::GetValue(std::u16string& out) const {
  out = m_strText;
  return m_nKind == kText ? 1 : 0;
}

int CTCPMessageData::GetValue(void* dst, uint32_t dstSize, uint32_t* size) const {
  const uint32_t have = m_buffer.GetSize();
  if (size) *size = have;
  if (dst) {
    if (dstSize < have) return 0;
    if (have) std::memcpy(dst, m_buffer.GetData(), have);
  }
  return m_nKind == kBuffer ? 1 : 0;
}

void CTCPMessageData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<BYTE>(m_nKind);
    if (m_nKind == kText)
      ar << CString(m_strText.c_str(), static_cast<int>(m_strText.size()));
    else if (m_nKind == kBuffer)
      m_buffer.Serialize(ar);
    else
      ar.Write(m_value, sizeof m_value);
    return;
  }
  BYTE kind = 0;
  ar >> kind;
  m_nKind = kind;
  if (m_nKind == kText) {
    CString text;
    ar >> text;
    m_strText.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
  } else if (m_nKind == kBuffer) {
    m_buffer.Serialize(ar);
  } else {
    uint8_t value[sizeof m_value];
    if (ar.Read(value, sizeof value) != sizeof value) AfxThrowArchiveException(CArchiveException::endOfFile);
    std::memcpy(m_value, value, sizeof value);
  }
}
