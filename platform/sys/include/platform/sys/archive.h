#pragma once
// MFC's CArchive over the platform's CFile: a buffered binary stream of
// numbers, texts and serial objects, either storing (writing) or loading
// (reading).
//
//   CFile file(path, CFile::modeCreate | CFile::modeWrite);
//   CArchive ar(&file, CArchive::store);
//   ar << count << name;          // BYTE WORD int/LONG DWORD/UINT LONGLONG UINT64 float double CString
//   ar.WriteObject(record);       // or ar << record
//   ar.Close();
//   ...
//   CArchive in(&file, CArchive::load);
//   CMyRecord* record = nullptr;
//   in >> record;                 // a new object of the stored class (null for a stored null)
//
// Layout (little-endian, MFC's): numbers as their bytes; a text as its
// length (a byte; 0xFF then a word; 0xFF 0xFFFF then a double word) behind
// the UTF-16 mark 0xFF 0xFFFE, then its UTF-16 units; an object as a tag
// word: 0 null, 0xFFFF a new class (schema word without the versionable bit,
// name length word, ASCII name) followed by the object's Serialize, 0x8000 |
// n the class of index n again (0x7FFF and a double word for big indexes);
// classes and objects share the index count from 1. Texts of the ANSI form
// (no mark) are read byte for byte as Latin-1.
//
// Archives are read only when written by this system: archives written by
// the Windows product (its class names, code-page texts and object
// references) are not read.
//
// Failures are MFC's: a short read, a bad tag, an unknown or non-serial class
// or a wrong schema throws a heap CArchiveException (`throw new
// CArchiveException`, released by the catcher with Delete()); errors of the
// file come as its CFileException*. Catch CException* for both:
//     try { ar >> record; } catch (CException* e) { e->Delete(); }
// An object whose Serialize throws is deleted before the exception goes on.
// Objects nest at most 64 deep (deeper nesting is a badIndex failure).
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/fs/cfile.h"
#include "platform/sys/runtime_class.h"

// A schema with this bit accepts any stored schema; the loaded object reads
// the stored one with GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000u)

class PLATFORM_API CArchiveException : public CException {
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
  explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr);
  BOOL GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] PLATFORM_API void AfxThrowArchiveException(int cause, LPCTSTR fileName = nullptr);

class PLATFORM_API CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  // The file stays the caller's; it must stay open while the archive is used.
  // The buffer holds at least 512 bytes; a caller's buffer is not used (the
  // archive keeps its own).
  CArchive(CFile* file, UINT mode, int bufferSize = 4096, void* buffer = nullptr);
  // Flushes a storing archive that was not closed (errors are dropped)
  // unless made with bNoFlushOnDelete.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return m_bLoading; }
  BOOL IsStoring() const { return !m_bLoading; }
  BOOL IsBufferEmpty() const { return m_nPos >= m_nLen; }
  CFile* GetFile() const { return m_pFile; }

  // Up to `count` bytes; fewer at the end of the file (no exception).
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  // Writes the buffer to the file (storing).
  void Flush();
  // Flushes and detaches from the file; the archive cannot be used after.
  void Close();
  // Detaches without flushing; never throws.
  void Abort();

  // Writes the class (once per archive) and the object's Serialize; a null
  // object as the null tag. The class must be serial (badClass otherwise).
  void WriteObject(const CObject* object);
  // Reads an object written by WriteObject: a new object of its class, which
  // must derive from `requested` (when given); null for the null tag.
  CObject* ReadObject(const CRuntimeClass* requested);
  void WriteClass(const CRuntimeClass* cls);
  // The next class; with `schema` its stored schema is given instead of checked.
  CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr);
  // The stored schema of the object being loaded (once; then (UINT)-1).
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { m_nObjectSchema = schema; }

  CArchive& operator<<(BYTE value) { return WriteLe(value, 1); }
  CArchive& operator<<(WORD value) { return WriteLe(value, 2); }
  CArchive& operator<<(SHORT value) { return WriteLe(static_cast<WORD>(value), 2); }
  CArchive& operator<<(int value) { return WriteLe(static_cast<DWORD>(value), 4); }  // also LONG
  CArchive& operator<<(DWORD value) { return WriteLe(value, 4); }                    // also UINT
  CArchive& operator<<(LONGLONG value) { return WriteLe(static_cast<UINT64>(value), 8); }
  CArchive& operator<<(UINT64 value) { return WriteLe(value, 8); }
  CArchive& operator<<(float value);
  CArchive& operator<<(double value);
  CArchive& operator<<(bool value) { return WriteLe(value ? 1 : 0, 1); }
  CArchive& operator<<(const CString& text);
  CArchive& operator<<(LPCTSTR text) { return *this << CString(text ? text : u""); }

  CArchive& operator>>(BYTE& value) { return ReadLe(value); }
  CArchive& operator>>(WORD& value) { return ReadLe(value); }
  CArchive& operator>>(SHORT& value) { return ReadLe(value); }
  CArchive& operator>>(int& value) { return ReadLe(value); }
  CArchive& operator>>(DWORD& value) { return ReadLe(value); }
  CArchive& operator>>(LONGLONG& value) { return ReadLe(value); }
  CArchive& operator>>(UINT64& value) { return ReadLe(value); }
  CArchive& operator>>(float& value);
  CArchive& operator>>(double& value);
  CArchive& operator>>(bool& value);
  CArchive& operator>>(CString& text);

  // The text length in MFC's form (with the UTF-16 mark when `wide`) and its
  // reading (`wide` receives whether the mark was there).
  void WriteStringLength(UINT64 length, bool wide);
  UINT64 ReadStringLength(bool* wide);

  CString m_strFileName;

 private:
  CArchive& WriteLe(UINT64 value, int bytes);
  template <class T>
  CArchive& ReadLe(T& value) {
    BYTE raw[sizeof(T)];
    ReadExact(raw, sizeof(T));
    UINT64 v = 0;
    for (size_t i = sizeof(T); i-- > 0;) v = (v << 8) | raw[i];
    value = static_cast<T>(v);
    return *this;
  }
  void ReadExact(void* buffer, UINT count);  // endOfFile when short
  void RequireLoading() const;
  void RequireStoring() const;
  void Fail(int cause) const;
  void WriteIndexTag(DWORD index, bool isClass);

  CFile* m_pFile;
  bool m_bLoading;
  bool m_bNoFlushOnDelete;
  std::vector<BYTE> m_buffer;
  size_t m_nPos = 0;  // loading: next byte in the buffer
  size_t m_nLen = 0;  // loading: bytes in the buffer
  size_t m_nBufferSize;
  UINT m_nObjectSchema = static_cast<UINT>(-1);
  int m_nDepth = 0;
  DWORD m_nMapCount = 1;                            // the next index of a class or object
  std::vector<std::pair<const CRuntimeClass*, DWORD>> m_storedClasses;  // storing: class and index
  std::vector<std::pair<DWORD, CRuntimeClass*>> m_loadedClasses;        // loading: index and class
};

PLATFORM_API CArchive& operator<<(CArchive& ar, const CObject* object);
PLATFORM_API CArchive& operator>>(CArchive& ar, CObject*& object);

// Defines the creation function, the run-time class with `schema` (e.g. 1,
// or 43 | VERSIONABLE_SCHEMA) and `ar >> pointer` for a DECLARE_SERIAL class.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                          \
  CObject* class_name::CreateObject() { return new class_name; }                                        \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)                 \
  __attribute__((visibility("default"), unused)) CArchive& operator>>(CArchive& ar, class_name*& object) { \
    object = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                        \
    return ar;                                                                                          \
  }
