#pragma once
// Typed values for hosts that exchange data over an archive: an owned byte
// buffer and one value of a numbered kind. The library itself makes none.
//
//   kind  value                      archive form (after the kind byte)
//   0, 1  char, unsigned char        the 8-byte value field, value in the
//   2, 3  short, unsigned short      low bytes, the rest zero
//   4, 5  int, unsigned int
//   6, 7  TCPLong, TCPULong          (four-byte kinds of their own)
//   8     float
//   9     int64_t
//   10    text                       CString form: length with the UTF-16
//                                    mark, then the units
//   11    byte buffer                u32 size, then the bytes
// Each getter copies the value out and returns 1 when the stored kind is its
// kind, 0 otherwise (the value is copied all the same). Archive and file
// errors pass on as CArchiveException* / CFileException*.
//
// Texts cross the library's interface as std::u16string: the library keeps
// its own copy of the platform layer, whose CString objects must not pass
// between the two copies.
#include <cstdint>
#include <string>

#include "tcp_api.h"

class CArchive;

enum class TCPLong : int32_t {};
enum class TCPULong : uint32_t {};

class TCP_API CTCPDataBuffer {
 public:
  CTCPDataBuffer() = default;
  CTCPDataBuffer(const void* data, uint32_t size);  // a copy
  CTCPDataBuffer(const CTCPDataBuffer& other);
  CTCPDataBuffer& operator=(const CTCPDataBuffer& other);
  virtual ~CTCPDataBuffer();

  // Releases the old bytes and keeps a copy (empty for null data or size 0);
  // 0 when out of memory (the buffer is then empty).
  int SetData(const void* data, uint32_t size);
  const uint8_t* GetData() const { return m_pData; }
  uint32_t GetSize() const { return m_nSize; }
  // Stores or loads by the archive's direction; loading releases the old
  // bytes first and allocates only as the bytes arrive.
  void Serialize(CArchive& ar);

 private:
  void Release();
  uint8_t* m_pData = nullptr;
  uint32_t m_nSize = 0;
};

class TCP_API CTCPMessageData {
 public:
  enum Kind : int32_t {
    kChar = 0, kByte = 1, kShort = 2, kWord = 3, kInt = 4, kUInt = 5, kLong = 6, kULong = 7,
    kFloat = 8, kInt64 = 9, kText = 10, kBuffer = 11,
  };

  CTCPMessageData();  // an empty text
  explicit CTCPMessageData(char value);
  explicit CTCPMessageData(unsigned char value);
  explicit CTCPMessageData(short value);
  explicit CTCPMessageData(unsigned short value);
  explicit CTCPMessageData(int value);
  explicit CTCPMessageData(unsigned int value);
  explicit CTCPMessageData(TCPLong value);
  explicit CTCPMessageData(TCPULong value);
  explicit CTCPMessageData(float value);
  explicit CTCPMessageData(int64_t value);
  explicit CTCPMessageData(const char16_t* text);  // null: an empty text
  CTCPMessageData(const void* data, uint32_t size);
  CTCPMessageData(const CTCPMessageData& other) = default;
  CTCPMessageData& operator=(const CTCPMessageData& other) = default;
  virtual ~CTCPMessageData();

  int GetKind() const { return m_nKind; }
  int GetValue(char& out) const;
  int GetValue(unsigned char& out) const;
  int GetValue(short& out) const;
  int GetValue(unsigned short& out) const;
  int GetValue(int& out) const;
  int GetValue(unsigned int& out) const;
  int GetValue(TCPLong& out) const;
  int GetValue(TCPULong& out) const;
  int GetValue(float& out) const;
  int GetValue(int64_t& out) const;
  int GetValue(std::u16string& out) const;
  // The buffer: its size in *size (when given) and the bytes copied to dst
  // when dst is given and dstSize holds them all (0 otherwise).
  int GetValue(void* dst, uint32_t dstSize, uint32_t* size) const;

  // Stores or loads by the archive's direction.
  void Serialize(CArchive& ar);

 private:
  template <class T>
  void Store(Kind kind, T value);
  template <class T>
  int Copy(Kind kind, T& out) const;

  uint8_t m_value[8] = {};
  int32_t m_nKind = kText;
  std::u16string m_strText;
  CTCPDataBuffer m_buffer;
};
