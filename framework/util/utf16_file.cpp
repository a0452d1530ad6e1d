#include "utf16_file.h"

#include <string>

namespace {

constexpr UINT kReadAhead = 4096;

}  // namespace

CUTF16File::CUTF16File() = default;

CUTF16File::CUTF16File(LPCTSTR path, UINT openFlags) : CStdioFile(path, openFlags) { DetectMark(openFlags); }

CUTF16File::~CUTF16File() { accumulator.clear(); }

BOOL CUTF16File::Open(LPCTSTR path, UINT openFlags, CFileException* error) {
  unicode = FALSE;
  big_endian = 0;
  consumed = 0;
  accumulator.clear();
  BOOL opened = CStdioFile::Open(path, openFlags, error);
  if (!opened) return opened;
  DetectMark(openFlags);
  return opened;
}

void CUTF16File::DetectMark(UINT openFlags) {
  unicode = FALSE;
  big_endian = 0;
  consumed = 0;
  try {
    if (!(openFlags & modeWrite) && CStdioFile::GetLength() >= 2) {
      BYTE mark[2] = {};
      UINT n = CStdioFile::Read(mark, 2);
      consumed += 2;
      if (n == 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        unicode = TRUE;
        big_endian = 0;
      } else if (n == 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
        unicode = TRUE;
        big_endian = 1;
      } else {
        consumed = 0;
        CStdioFile::Seek(0, begin);
      }
    }
  } catch (CFileException* e) {
    e->Delete();  // the file is open; its first reads will report the fault
  }
  accumulator.clear();
}

bool CUTF16File::LoadAccumulator() {
  BYTE bytes[kReadAhead];
  UINT n = CStdioFile::Read(bytes, kReadAhead);
  for (UINT i = 0; i + 1 < n; i += 2) {
    WORD unit = big_endian ? static_cast<WORD>((bytes[i] << 8) | bytes[i + 1])
                           : static_cast<WORD>(bytes[i] | (bytes[i + 1] << 8));
    accumulator.push_back(unit);
  }
  return n > 0;
}

void CUTF16File::SkipSecondBreak() {
  if (accumulator.empty()) LoadAccumulator();
  if (!accumulator.empty() && IsBreak(accumulator.front())) {
    accumulator.pop_front();
    consumed += 2;
    Seek(static_cast<LONG>(consumed), begin);
  }
}

BOOL CUTF16File::ReadUnicodeString(CString& line) {
  line.Empty();
  // Units left from the last line come first; the file is read on only when none are.
  if (accumulator.empty()) LoadAccumulator();
  if (accumulator.empty()) return FALSE;
  std::u16string text;
  for (;;) {
    WORD unit = accumulator.front();
    accumulator.pop_front();
    consumed += 2;
    if (IsBreak(unit)) {
      SkipSecondBreak();
      break;
    }
    text.push_back(static_cast<char16_t>(unit));
    if (accumulator.empty()) {
      LoadAccumulator();
      if (accumulator.empty()) break;
    }
  }
  line.SetString(text.data(), static_cast<int>(text.size()));
  return TRUE;
}

LPTSTR CUTF16File::ReadUnicodeString(LPTSTR buffer, UINT size) {
  if (!buffer || size < 2) return buffer;
  if (accumulator.empty()) LoadAccumulator();
  if (accumulator.empty()) {
    buffer[0] = 0;
    return nullptr;
  }
  UINT n = 0;
  while (n < size - 1) {
    WORD unit = accumulator.front();
    accumulator.pop_front();
    consumed += 2;
    buffer[n++] = static_cast<TCHAR>(unit);
    if (IsBreak(unit)) {
      SkipSecondBreak();
      break;
    }
    if (accumulator.empty()) {
      LoadAccumulator();
      if (accumulator.empty()) break;
    }
  }
  buffer[n] = 0;
  return buffer;
}

BOOL CUTF16File::ReadString(CString& line) {
  return unicode ? ReadUnicodeString(line) : CStdioFile::ReadString(line);
}

LPTSTR CUTF16File::ReadString(LPTSTR buffer, UINT size) {
  return unicode ? ReadUnicodeString(buffer, size) : CStdioFile::ReadString(buffer, size);
}

LONG CUTF16File::Seek(LONG offset, UINT origin) {
  LONG position = static_cast<LONG>(CStdioFile::Seek(static_cast<LONGLONG>(offset), origin));
  consumed = position;
  accumulator.clear();
  return position;
}

ULONGLONG CUTF16File::Seek(LONGLONG offset, UINT origin) {
  ULONGLONG position = CStdioFile::Seek(offset, origin);
  consumed = static_cast<int>(position);
  accumulator.clear();
  return position;
}

void CUTF16File::WriteString(LPCTSTR text, BOOL unicodeFlag, BOOL markFlag) {
  if (unicodeFlag) {
    WriteUnicodeString(text, markFlag);
  } else {
    WriteANSIString(text);
  }
}

void CUTF16File::WriteRaw(const void* data, UINT count) {
  if (!data || count == 0) return;
  CFile* file = this;
  file->Write(data, count);
}

void CUTF16File::WriteBytes(const void* data, UINT count) { WriteRaw(data, count); }
void CUTF16File::WriteWord(const void* data, UINT count) { WriteRaw(data, count); }
void CUTF16File::WriteDWord(const void* data, UINT count) { WriteRaw(data, count); }

WORD CUTF16File::WriteWordBE(WORD value) {
  const BYTE bytes[2] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value & 0xFF)};
  WriteRaw(bytes, 2);
  return static_cast<WORD>((value << 8) | (value >> 8));
}

void CUTF16File::WriteANSIString(LPCTSTR text) { CStdioFile::WriteString(text); }

void CUTF16File::WriteUnicodeString(LPCTSTR text, BOOL mark) {
  if (mark && GetPosition() == 0) {
    const BYTE bom[2] = {0xFF, 0xFE};
    WriteRaw(bom, 2);
  }
  if (!text) return;
  std::u16string_view units(text);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  WriteRaw(bytes.data(), static_cast<UINT>(bytes.size()));
}
