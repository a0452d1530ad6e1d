#pragma once
// MFC's file classes: CFile (binary, over a descriptor), CStdioFile (over a C
// stream of stdio.h, text mode unless typeBinary) and CFileException.
//
// Open flags are MFC's values. modeRead / modeWrite / modeReadWrite choose the
// access; modeCreate makes the file (emptying an existing one unless
// modeNoTruncate); without modeCreate the file must exist. The share flags,
// modeNoInherit and the os* hints are accepted and have no effect (no
// sharing modes on this system; descriptors are never inherited). Opening a
// folder fails with accessDenied.
//
// Failures as MFC reports them: Open returns FALSE and, when given an
// exception object, fills its cause, m_lOsError (the system error code, e.g.
// ERROR_FILE_NOT_FOUND) and m_strFileName; the constructor with a path and
// the other calls throw a heap CFileException (`throw new CFileException`),
// which the catcher releases with Delete():
//     try { CFile f(path, CFile::modeRead); ... } catch (CFileException* e) { e->Delete(); }
// Read at the end of the file returns 0 (no exception); a call on a closed
// file throws invalidFile. The destructors close without throwing.
//
// CStdioFile text: ReadString and WriteString take and give UTF-16 text. In
// text mode the file holds the ANSI code page with CR LF line ends (read: CR LF
// or LF end a line); in binary mode UTF-16 LE units, as the system's wide
// stream functions do. ReadString(CString&) gives the next line without its
// '\n' (FALSE at the end); ReadString(buffer, max) gives at most max - 1
// units with the '\n' when it fits (null at the end; a longer line continues
// on the next call). WriteString writes the text as it is ("\n" becomes CR LF
// in text mode).
#include <stdio.h>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class PLATFORM_API CException {
 public:
  virtual ~CException();
  // Releases an exception thrown with `new`.
  void Delete();
  // Writes a message (at most max - 1 units) and returns TRUE; FALSE without one.
  virtual BOOL GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext = nullptr) const;

 protected:
  // The message of an exception about a file: `format` with the file's name
  // (or "an unnamed file") for its %s, cut to max - 1 units; TRUE. `text`
  // is not null and `max` not 0.
  static BOOL WriteFileMessage(LPTSTR text, UINT max, const char16_t* format, const CString& fileName);
};

class PLATFORM_API CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr);

  // The cause of a system error code and of an errno value.
  static int OsErrorToException(LONG osError);
  static int ErrnoToException(int errnoValue);
  static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);
  static void ThrowErrno(int errnoValue, LPCTSTR fileName = nullptr);

  BOOL GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

PLATFORM_API void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);

class PLATFORM_API CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    typeUnicode = 0x0400,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static const HANDLE hFileNull;  // m_hFile of a closed file

  CFile();
  CFile(LPCTSTR path, UINT openFlags);  // throws CFileException*
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG length);
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();
  virtual void Close();  // throws when closing fails
  virtual void Abort();  // closes, never throws
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;  // the last piece of the path

  HANDLE m_hFile;  // the descriptor as a handle value; hFileNull when closed

 protected:
  int Fd() const { return static_cast<int>(reinterpret_cast<intptr_t>(m_hFile)); }
  void RequireOpen() const;
  // Opens the descriptor for the flags; false with the exception filled.
  bool OpenDescriptor(LPCTSTR path, UINT openFlags, CFileException* error);

  CString m_strFileName;
};

class PLATFORM_API CStdioFile : public CFile {
 public:
  CStdioFile();
  explicit CStdioFile(FILE* stream);  // wraps a stream; the stream stays the caller's to close
  CStdioFile(LPCTSTR path, UINT openFlags);  // throws CFileException*
  ~CStdioFile() override;

  BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr) override;
  virtual BOOL ReadString(CString& line);
  virtual LPTSTR ReadString(LPTSTR buffer, UINT max);
  virtual void WriteString(LPCTSTR text);

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  ULONGLONG GetPosition() const override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  FILE* m_pStream;

 private:
  bool ReadLine(std::u16string& line);  // through the '\n'; false at the end
  bool TextMode() const;

  std::u16string rest_;  // the part of a line ReadString(buffer) had no room for
  bool ownsStream_ = true;
};
