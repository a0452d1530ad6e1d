#pragma once
// CUTF16File: a CStdioFile that reads and writes UTF-16 text files with a
// byte-order mark (FF FE little-endian, FE FF big-endian) and reads files
// without a mark as CStdioFile does (ANSI code page in text mode).
//
// Opening (Open, or the constructor with a path, which throws the
// CFileException* of CStdioFile when the file cannot be opened): unless the
// flags ask for writing only (CFile::modeWrite), a file of 2 bytes or more has
// its first two bytes read; a mark sets IsUnicodeFile() and the byte order,
// otherwise the file is put back to its start. Every Open starts from a file
// without a mark, so a reused object never keeps the last file's kind. Open the
// file with CFile::typeBinary for UTF-16 content: in text mode the stream
// translates CR LF bytes, which can occur inside UTF-16 units.
//
// Reading a UTF-16 file: units are read ahead in pieces of up to 4,096 bytes
// (an odd last byte is dropped) into a first-in first-out accumulator, turned
// to host order. A line ends at CR or LF; one further CR or LF right behind it
// belongs to the same break, so CR LF, LF CR, CR CR and LF LF are one break
// each ("a" CR LF LF "b" is "a", "" and "b"). ReadString(CString&) gives the
// line without its break, FALSE at the end; ReadString(buffer, size) copies at
// most size - 1 units and keeps the first break unit, returns null at the end
// (with an empty text in the buffer) and leaves the buffer untouched for a
// size below 2. `consumed` counts the bytes handed out or skipped (the mark
// included); after a two-unit break and after Seek the file position is set
// back to it, and the accumulator is emptied.
//
// Writing: WriteUnicodeString writes FF FE first when asked and the file
// position is 0, then the text's units in host order (little-endian), without
// terminator or line break; WriteANSIString writes through CStdioFile's text
// writer (ANSI code page); WriteString(text, unicode, mark) picks one of the
// two. WriteBytes/WriteWord/WriteDWord write `count` bytes from the pointer
// (nothing for a null pointer); WriteWordBE writes the value high byte first
// and returns it with its bytes swapped. Write errors throw CFileException* as
// CFile does. Null texts write nothing.
#include <deque>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/fs/cfile.h"

class BRENNIC_API CUTF16File : public CStdioFile {
 public:
  CUTF16File();
  CUTF16File(LPCTSTR path, UINT openFlags);
  ~CUTF16File() override;

  BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr) override;
  BOOL IsUnicodeFile() const { return unicode; }

  BOOL ReadString(CString& line) override;
  LPTSTR ReadString(LPTSTR buffer, UINT size) override;
  using CStdioFile::WriteString;
  virtual void WriteString(LPCTSTR text, BOOL unicodeFlag, BOOL markFlag);
  virtual LONG Seek(LONG offset, UINT origin);
  // The 64-bit form of CFile goes the same way, so SeekToBegin/SeekToEnd keep the reader in step.
  ULONGLONG Seek(LONGLONG offset, UINT origin) override;
  virtual void WriteBytes(const void* data, UINT count);
  virtual void WriteWord(const void* data, UINT count);
  virtual WORD WriteWordBE(WORD value);
  virtual void WriteDWord(const void* data, UINT count);
  virtual void WriteANSIString(LPCTSTR text);
  virtual void WriteUnicodeString(LPCTSTR text, BOOL mark);

 protected:
  BOOL ReadUnicodeString(CString& line);
  LPTSTR ReadUnicodeString(LPTSTR buffer, UINT size);

  BOOL unicode = FALSE;
  int big_endian = 0;
  std::deque<WORD> accumulator;  // read ahead, host order; its size is the unit count
  int consumed = 0;

 private:
  void DetectMark(UINT openFlags);
  // Appends the units of up to 4,096 bytes; false when no byte was read.
  bool LoadAccumulator();
  void WriteRaw(const void* data, UINT count);
  static bool IsBreak(WORD unit) { return unit == 13 || unit == 10; }
  // After a break unit: a second break unit right behind it is skipped too
  // and the file set back to `consumed`.
  void SkipSecondBreak();
};
