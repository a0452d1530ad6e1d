// Packed version numbers and file versions.
#include "file_version.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {

// Converts version numbers between text, a packed DWORD and four WORD parts, and reads the same
// parts from a file's version resource. The text functions rest on ReadPart, the Pack helpers and
// VersionText; the file functions all go through ReadFileVersion. A packed DWORD does not say
// whether it holds three parts (8, 8 and 16 bits) or four (8 bits each), so the caller must
// remember that and pass it back as fourParts.
constexpr DWORD kMaxVersionBlock = 4094;  // larger version blocks are not read
constexpr size_t kPartUnits = 29;         // characters of one part read as a number

DWORD Pack3(DWORD major, DWORD minor, DWORD build) {
  return (major & 0xFF) << 24 | (minor & 0xFF) << 16 | (build & 0xFFFF);
}
DWORD Pack4(DWORD major, DWORD minor, DWORD build, DWORD revision) {
  return (major & 0xFF) << 24 | (minor & 0xFF) << 16 | (build & 0xFF) << 8 | (revision & 0xFF);
}

// The part is copied because a view into the text has no NUL of its own for ttoi. The cast keeps
// the low 16 bits, so "70000" reads as 4464.
WORD ReadPart(std::u16string_view part) {
  std::u16string text(part.substr(0, kPartUnits));
  return static_cast<WORD>(ttoi(text.c_str()));
}

template <class T>
void Set(T* out, T value) {
  if (out) *out = value;
}

std::u16string VersionText(DWORD version, bool fourParts) {
  TCHAR buf[32];
  if (fourParts) {
    FormatW(buf, 32, u"%d.%d.%d.%d", int(version >> 24), int((version >> 16) & 0xFF), int((version >> 8) & 0xFF),
            int(version & 0xFF));
  } else {
    FormatW(buf, 32, u"%d.%d.%d", int(version >> 24), int((version >> 16) & 0xFF), int(version & 0xFFFF));
  }
  return buf;
}

struct FileVersion {
  WORD major, minor, build, revision;
};

bool ReadFileVersion(const TCHAR* path, VS_FIXEDFILEINFO* info) {
  if (!path || !*path) return false;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &handle);
  if (size == 0 || size > kMaxVersionBlock) return false;
  void* block = malloc(size);
  if (!block) return false;
  bool ok = false;
  void* fixed = nullptr;
  UINT length = 0;
  // fixed points into block, so the record must be copied out before the free below. On failure
  // *info stays as it was.
  if (GetFileVersionInfoW(path, handle, size, block) && VerQueryValueW(block, u"\\", &fixed, &length) &&
      length >= sizeof(VS_FIXEDFILEINFO)) {
    *info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    ok = true;
  }
  free(block);
  return ok;
}

bool ReadParts(const TCHAR* path, FileVersion* v) {
  VS_FIXEDFILEINFO info;
  if (!ReadFileVersion(path, &info)) return false;
  *v = {HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
        LOWORD(info.dwFileVersionLS)};
  return true;
}

}  // namespace

int GfxConvertVersionToText(DWORD version, TCHAR* out, BYTE fourParts) {
  if (version == 0 || !out) return 0;
  const std::u16string text = VersionText(version, fourParts != 0);
  tcscpy(out, text.c_str());
  return 1;
}

std::u16string GfxConvertVersionToText2(DWORD version, const TCHAR* fallback, BYTE fourParts) {
  if (version == 0) return fallback ? std::u16string(fallback) : std::u16string();
  return VersionText(version, fourParts != 0);
}

int GfxConvertVersionToNumber(const TCHAR* text, DWORD* number, WORD* major, WORD* minor, WORD* build,
                              WORD* revision) {
  WORD parts[4] = {};
  int count = 0;
  std::u16string_view rest = text ? std::u16string_view(text) : std::u16string_view();
  // At most three dots split the text; whatever follows the third goes to ReadPart in one piece. A
  // trailing dot adds no part, so "1.2." counts two.
  while (count < 3) {
    const size_t dot = rest.find(u'.');
    if (dot == std::u16string_view::npos) break;
    parts[count++] = ReadPart(rest.substr(0, dot));
    rest.remove_prefix(dot + 1);
  }
  if (!rest.empty()) parts[count++] = ReadPart(rest);
  Set(major, parts[0]);
  Set(minor, parts[1]);
  Set(build, parts[2]);
  Set(revision, parts[3]);
  Set(number, count == 4 ? Pack4(parts[0], parts[1], parts[2], parts[3]) : Pack3(parts[0], parts[1], parts[2]));
  return count > 0 ? 1 : 0;
}

DWORD GfxConvertVersionToNumber2(const TCHAR* text) {
  DWORD number = 0;
  GfxConvertVersionToNumber(text, &number, nullptr, nullptr, nullptr, nullptr);
  return number;
}

int GfxGetFileVersion(const TCHAR* path, VS_FIXEDFILEINFO* info) {
  if (!info) return 0;
  VS_FIXEDFILEINFO read;
  if (!ReadFileVersion(path, &read)) return 0;
  *info = read;
  return 1;
}

int GfxGetFileVersion2(const TCHAR* path, WORD* parts, int count) {
  FileVersion v;
  if (!ReadParts(path, &v)) return 0;
  const WORD all[4] = {v.major, v.minor, v.build, v.revision};
  // With null parts the call just tells whether the file has a readable version.
  if (parts)
    for (int i = 0; i < count && i < 4; ++i) parts[i] = all[i];
  return 1;
}

int GfxGetFileVersion4(const TCHAR* path, TCHAR* text, DWORD* number, WORD* major, WORD* minor, WORD* build,
                       WORD* revision) {
  FileVersion v;
  if (!ReadParts(path, &v)) return 0;
  // A zero revision makes it a three-part version; the result 3 or 4 tells the caller which layout
  // *number has.
  const bool four = v.revision != 0;
  if (text) {
    if (four) {
      // 24 characters just hold the longest text, 65535.65535.65535.65535 and its NUL.
      FormatW(text, 24, u"%d.%d.%d.%d", int(v.major), int(v.minor), int(v.build), int(v.revision));
    } else {
      FormatW(text, 24, u"%d.%d.%d", int(v.major), int(v.minor), int(v.build));
    }
  }
  Set(number, four ? Pack4(v.major, v.minor, v.build, v.revision) : Pack3(v.major, v.minor, v.build));
  Set(major, v.major);
  Set(minor, v.minor);
  Set(build, v.build);
  Set(revision, v.revision);
  return four ? 4 : 3;
}

std::u16string GfxGetFileVersion2(const TCHAR* path, DWORD* number) {
  TCHAR text[24];
  if (!GfxGetFileVersion4(path, text, number, nullptr, nullptr, nullptr, nullptr)) return std::u16string();
  return text;
}
