// Android and resource file helpers: APK badging through aapt, boot
// animations from GIFs, resources into files (also through a plug-in
// library), product names of Windows program files.
#include "android_files.h"

#include <limits.h>
#include <minizip/zip.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "file_checks.h"
#include "file_copy.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/base/debug_output.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/module.h"
#include "platform/sys/resources.h"
#include "platform/sys/version.h"
#include "process_helpers.h"

namespace {

using Text = std::u16string;

constexpr size_t kOutChars = MAX_PATH;  // caller's text buffers

bool Empty(LPCTSTR s) { return !s || !s[0]; }

bool HoldsQuote(LPCTSTR s) {
  for (; s && *s; ++s)
    if (*s == u'"') return true;
  return false;
}

// Copies at most kOutChars - 1 characters and terminates.
void CopyOut(TCHAR* out, const Text& text) {
  if (!out) return;
  const size_t n = std::min(text.size(), kOutChars - 1);
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

// ---- APK badging -------------------------------------------------------------------------------

// Android's rule for package names: two or more segments separated by '.',
// each a letter followed by letters, digits or '_'.
bool IsPackageName(const std::string& name) {
  int segments = 0;
  bool front = true;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == '.') {
      if (front) return false;  // empty segment
      front = true;
      continue;
    }
    if (front) {
      if (!letter) return false;
      front = false;
      ++segments;
      continue;
    }
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return !front && segments >= 2;
}

// The text between `key` and the next '\'' in [from, end), or npos.
size_t Quoted(const std::string& text, const char* key, size_t from, size_t end, std::string* value) {
  const size_t at = text.find(key, from);
  if (at == std::string::npos || at >= end) return std::string::npos;
  const size_t begin = at + std::strlen(key);
  const size_t close = text.find('\'', begin);
  if (close == std::string::npos || close > end) return std::string::npos;
  value->assign(text, begin, close - begin);
  return close;
}

// Leading decimal digits, saturated at the largest DWORD.
DWORD Decimal(const std::string& text) {
  unsigned long long v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + static_cast<unsigned>(c - '0');
    if (v > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<DWORD>(v);
}

// ---- boot animation ----------------------------------------------------------------------------

// Everything up to and with the last separator ('\' or '/'); empty without one.
Text FolderOf(LPCTSTR path) {
  const Text p(path);
  const size_t at = p.find_last_of(u"\\/");
  return at == Text::npos ? Text() : p.substr(0, at + 1);
}

// A stored (uncompressed) archive written with minizip.
class StoredArchive {
 public:
  // `zeroDate`: entries carry a zeroed date (the editor's frame archives), else the local time.
  explicit StoredArchive(const std::string& nativePath, bool zeroDate = false)
      : zip_(zipOpen64(nativePath.c_str(), APPEND_STATUS_CREATE)), zeroDate_(zeroDate) {}
  ~StoredArchive() {
    if (zip_) zipClose(zip_, nullptr);
  }
  StoredArchive(const StoredArchive&) = delete;
  StoredArchive& operator=(const StoredArchive&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }

  bool Add(const std::string& name, const void* data, size_t size) {
    if (!zip_ || size > 0x7FFFFFFFu) return false;
    zip_fileinfo info{};
    if (!zeroDate_) {
      const std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
      info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
      info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
      info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
      info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
      info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    // Method 0, level 0: stored as it is, which is what the device's player reads.
    if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK)
      return false;
    const bool written = zipWriteInFileInZip(zip_, data, static_cast<unsigned>(size)) == ZIP_OK;
    return zipCloseFileInZip(zip_) == ZIP_OK && written;
  }

  bool Close() {
    if (!zip_) return false;
    const int r = zipClose(zip_, nullptr);
    zip_ = nullptr;
    return r == ZIP_OK;
  }

 private:
  zipFile zip_;
  bool zeroDate_ = false;
};

// The picture saved for one GIF frame: the frame itself when it has the
// target size, else the target-size canvas in the background colour with the
// frame drawn at `offset` (transparent pixels show the background).
bool MakePicture(const gif_frame_s& frame, SIZE target, POINT offset, DWORD background, CxImage* picture) {
  const bool same = frame.width == target.cx && frame.height == target.cy;
  if (same) {
    bool transparent = false;
    const size_t n = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    for (size_t i = 0; i < n && !transparent; ++i) transparent = (frame.pixels[i] >> 24) == 0;
    if (!picture->Create(static_cast<DWORD>(frame.width), static_cast<DWORD>(frame.height), transparent ? 32 : 24,
                         CXIMAGE_FORMAT_PNG))
      return false;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const uint32_t p = frame.pixels[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + x];
        picture->SetPixelColor(x, y, RGBQUAD{BYTE(p), BYTE(p >> 8), BYTE(p >> 16), BYTE(p >> 24)});
      }
    }
    return true;
  }
  if (target.cx <= 0 || target.cy <= 0 ||
      !picture->Create(static_cast<DWORD>(target.cx), static_cast<DWORD>(target.cy), 24, CXIMAGE_FORMAT_PNG))
    return false;
  const RGBQUAD fill{BYTE(background >> 16), BYTE(background >> 8), BYTE(background), 255};
  for (long y = 0; y < target.cy; ++y) {
    const long sy = y - offset.y;
    for (long x = 0; x < target.cx; ++x) {
      const long sx = x - offset.x;
      RGBQUAD c = fill;
      if (sx >= 0 && sy >= 0 && sx < frame.width && sy < frame.height) {
        const uint32_t p = frame.pixels[static_cast<size_t>(sy) * static_cast<size_t>(frame.width) + sx];
        if (p >> 24) c = RGBQUAD{BYTE(p), BYTE(p >> 8), BYTE(p >> 16), 255};
      }
      picture->SetPixelColor(x, y, c);
    }
  }
  return true;
}

std::string EntryName(int part, int number) {
  return platform::StrFormatA("part%d/img_%03d.png", part, number);
}

// ---- plug-in libraries -------------------------------------------------------------------------

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::string();
  std::string out(real);
  std::free(real);
  return out;
}

bool EndsWithDll(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".dll";
}

// The real path of the library file `dllPath` names when it lies inside the
// program's PlugIn folder (links resolved, so neither ".." nor a link leads
// out of it); empty otherwise. A relative path is taken from the program
// folder; "x.dll" is also looked for as "x.so".
std::string PlugInLibrary(LPCTSTR dllPath) {
  if (Empty(dllPath)) return std::string();
  const std::string program = platform::ProgramFolder();
  const std::string folder = RealPath(platform::ResolveExisting(program + "/PlugIn"));
  if (folder.empty()) return std::string();
  std::string path = platform::NativePath(dllPath);
  if (path.empty()) return std::string();
  if (path[0] != '/') path = program + "/" + path;
  std::vector<std::string> candidates{path};
  if (EndsWithDll(path)) candidates.push_back(path.substr(0, path.size() - 4) + ".so");
  for (const std::string& candidate : candidates) {
    const std::string real = RealPath(platform::ResolveExisting(candidate));
    struct stat st {};
    if (real.empty() || stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (real.size() > folder.size() + 1 && real.compare(0, folder.size(), folder) == 0 && real[folder.size()] == '/')
      return real;
    return std::string();  // the file exists, but outside the PlugIn folder
  }
  return std::string();
}

}  // namespace

// ---- APK badging -------------------------------------------------------------------------------

int GfxGetPkgNameFromAPK(LPCTSTR aaptPath, LPCTSTR apkPath, TCHAR* packageName, DWORD* versionCode,
                         TCHAR* versionName) {
  if (packageName) packageName[0] = 0;
  if (versionName) versionName[0] = 0;
  if (!FILEEXISTS_W(aaptPath) || Empty(apkPath) || HoldsQuote(aaptPath) || HoldsQuote(apkPath)) return 0;
  try {
    OutputDebugStringW(platform::StrFormatW(u"\"%s\" dump badging \"%s\"\n", aaptPath, apkPath).c_str());
    const std::vector<std::string> args{platform::NativePath(aaptPath), "dump", "badging",
                                        platform::NativePath(apkPath)};
    int length = 0, ok = 0;
    std::string errors;
    char* reply = GfxRunConsoleArgs(args, nullptr, &length, &ok, 5000, nullptr, nullptr, nullptr, &errors);
    if (!reply) return 0;
    const std::string text(reply, static_cast<size_t>(std::max(length, 0)));
    std::free(reply);

    std::string name;
    const size_t close = Quoted(text, "package: name='", 0, text.size(), &name);
    if (close == std::string::npos || !IsPackageName(name) || name.size() >= kOutChars) return 0;
    CopyOut(packageName, platform::Utf8ToWide(name));
    // The version fields of the package line.
    size_t lineEnd = text.find('\n', close);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    std::string value;
    if (Quoted(text, "versionCode='", close, lineEnd, &value) != std::string::npos && versionCode)
      *versionCode = Decimal(value);
    if (Quoted(text, "versionName='", close, lineEnd, &value) != std::string::npos)
      CopyOut(versionName, platform::Utf8ToWide(value));
    return 1;
  } catch (...) {
    if (packageName) packageName[0] = 0;
    if (versionName) versionName[0] = 0;
    return 0;
  }
}

// ---- boot animation ----------------------------------------------------------------------------

int GfxCreateAndroidBootFromGifImage(LPCTSTR gifPath, SIZE target, DWORD background, int frameRate,
                                     LPCTSTR archiveName, int backup) {
  if (frameRate < 1) frameRate = 30;
  const int pause = 100 / frameRate;
  if (Empty(gifPath) || Empty(archiveName)) return 0;
  try {
    const Text folder = FolderOf(gifPath);
    const Text frameFolder = folder + u"_boot_img\\";
    GfxCreateDirs(frameFolder.c_str(), TRUE, 0);
    const Text archivePath = folder + archiveName;
    if (backup && FILEEXISTS_W(archivePath.c_str())) GfxDoBackupFile(archivePath.c_str());
    StoredArchive archive(platform::NativePath(archivePath));
    if (!archive.IsOpen()) return 0;

    char* bytes = nullptr;
    const int size = GfxLoadFileData(gifPath, &bytes, nullptr);
    int entries = 0, saved = 0;
    if (bytes && size > 0) {
      POINT offset{0, 0};
      bool centred = false;
      auto onFrame = [&](const gif_frame_s& frame) {
        if (!centred) {
          centred = true;
          if (frame.width < target.cx && frame.height < target.cy)
            offset = POINT{(target.cx - frame.width) / 2, (target.cy - frame.height) / 2};
        }
        CxImage picture;
        if (!MakePicture(frame, target, offset, background, &picture)) return true;
        const Text file = frameFolder + platform::StrFormatW(u"boot_img_%03d.png", frame.index + 1);
        if (!picture.Save(file.c_str(), CXIMAGE_FORMAT_PNG)) return true;
        char* png = nullptr;
        const int pngSize = GfxLoadFileData(file.c_str(), &png, nullptr);
        if (png && pngSize > 0) {
          const std::string name = saved == 0 ? EntryName(0, 0) : EntryName(1, saved);
          if (archive.Add(name, png, static_cast<size_t>(pngSize))) {
            ++entries;
            // A still picture plays as its own loop as well.
            if (saved == 0 && frame.count == 1 && archive.Add(EntryName(1, 0), png, static_cast<size_t>(pngSize)))
              ++entries;
            ++saved;
          }
        }
        std::free(png);
        return true;
      };
      GfxReadGifFrames(bytes, static_cast<size_t>(size), onFrame);
    }
    std::free(bytes);

    const std::string desc = platform::StrFormatA("0\t0\t%d\np\t1\t0\tpart0\np\t0\t%d\tpart1", frameRate, pause);
    const bool described = archive.Add("desc.txt", desc.data(), desc.size());
    if (!archive.Close() || !described) return 0;
    return entries;
  } catch (...) {
    return 0;
  }
}

int GfxCreateAndroidBootFromImageFiles(const std::vector<std::u16string>& files, LPCTSTR archivePath, int frameRate,
                                       android_boot_files_s* out) {
  if (out) *out = android_boot_files_s{};
  if (frameRate < 1) frameRate = 30;
  if (Empty(archivePath)) return -1;
  try {
    // Written under a unique name beside the target and renamed when complete;
    // an old archive steps aside as its backup only then.
    const std::string target = platform::NativePath(archivePath);
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return -1;
    fchmod(fd, 0644);
    close(fd);
    int stored = 0;
    android_boot_files_s stats;
    bool ok = true;
    {
      StoredArchive archive(temp, true);
      ok = archive.IsOpen();
      const int count = static_cast<int>(files.size());
      for (size_t i = 0; ok && i < files.size(); ++i) {
        CxImage picture;
        char* bytes = nullptr;
        const int size = picture.Load(files[i].c_str(), CXIMAGE_FORMAT_UNKNOWN)
                             ? GfxLoadFileData(files[i].c_str(), &bytes, nullptr)
                             : 0;
        if (!bytes || size <= 0) {
          std::free(bytes);
          ++stats.failed;
          continue;
        }
        const double w = picture.GetWidth(), h = picture.GetHeight();
        if (stored == 0) {
          stats.width = static_cast<int>(w);
          stats.height = static_cast<int>(h);
        }
        const int n = stored;
        if (count == 1)
          ok = archive.Add(EntryName(0, n), bytes, static_cast<size_t>(size)) &&
               archive.Add(EntryName(1, n), bytes, static_cast<size_t>(size));
        else
          ok = archive.Add(EntryName(n > 0 && n >= count - 1 ? 1 : 0, n), bytes, static_cast<size_t>(size));
        std::free(bytes);
        if (!ok) break;
        ++stored;
        stats.totalLength += size;
        stats.bytes24 += w * h * 3;
        stats.bytes32 += w * h * 4;
      }
      if (ok) {
        const std::string desc = platform::StrFormatA("%d\t%d\t%d\np\t%d\t%d\tpart0\np\t%d\t%d\tpart1\n", stats.width,
                                                      stats.height, frameRate, 1, 0, 0, 10);
        ok = archive.Add("desc.txt", desc.data(), desc.size());
      }
      if (!archive.Close()) ok = false;
    }
    if (!ok || stored == 0) {
      // Nothing readable (or nothing written): the old archive stays as it was.
      std::remove(temp.c_str());
      return ok ? 0 : -1;
    }
    if (FILEEXISTS_W(archivePath)) GfxDoBackupFile(archivePath);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
      std::remove(temp.c_str());
      return -1;
    }
    if (out) *out = stats;
    return stored;
  } catch (...) {
    return -1;
  }
}

// ---- resources ---------------------------------------------------------------------------------

DWORD GfxExtractResourceToFile(HINSTANCE module, UINT resourceId, LPCTSTR type, LPCTSTR filePath, int /*unused*/) {
  if (Empty(filePath)) return 0;
  BYTE* buffer = nullptr;
  DWORD length = 0;
  if (!GfxExtractResourceToBuffer(module, resourceId, type, &buffer, &length) || !buffer) return 0;
  bool written = false;
  try {
    written = platform::WriteFileAtomically(platform::NativePath(filePath), buffer, length);
  } catch (...) {
  }
  std::free(buffer);
  return written ? length : 0;
}

DWORD GfxExtractVEXADllResourceToFile(LPCTSTR dllPath, int resourceId, LPCTSTR filePath, int flag) {
  try {
    const std::string library = PlugInLibrary(dllPath);
    if (library.empty()) return 0;
    HMODULE module = LoadLibraryW(platform::Utf8ToWide(library).c_str());
    if (!module) return 0;
    DWORD result = 0;
    auto extract = reinterpret_cast<VEXA_ExtractResourceToFile_fn>(GetProcAddress(module, "VEXA_ExtractResourceToFile"));
    if (extract) {
      try {
        result = extract(resourceId, filePath, flag);
      } catch (...) {
        result = 0;
      }
    }
    FreeLibrary(module);
    return result;
  } catch (...) {
    return 0;
  }
}

// ---- product names -----------------------------------------------------------------------------

int GfxParseAppProductNameFromExe(LPCTSTR exePath, TCHAR* name, LPCTSTR defaultName) {
  if (!name) return -1;
  CopyOut(name, defaultName ? Text(defaultName) : Text());
  if (Empty(exePath)) return 0;
  try {
    const DWORD size = GetFileVersionInfoSizeW(exePath, nullptr);
    if (!size) return 0;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(exePath, 0, size, block.data())) return 0;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || !value || length < 4)
      return 0;
    const BYTE* t = static_cast<const BYTE*>(value);
    const unsigned language = t[0] | t[1] << 8, codePage = t[2] | t[3] << 8;
    const Text key = platform::StrFormatW(u"\\StringFileInfo\\%04x%04x\\ProductName", language, codePage);
    if (VerQueryValueW(block.data(), key.c_str(), &value, &length) && value && length > 0) {
      // A value stored as bytes reports its length in bytes: read no
      // further than the block.
      const size_t left = static_cast<size_t>(block.data() + block.size() - static_cast<const BYTE*>(value)) / 2;
      Text product;
      for (size_t i = 0; i < std::min<size_t>(length, left); ++i) {
        char16_t c;
        std::memcpy(&c, static_cast<const BYTE*>(value) + i * sizeof c, sizeof c);
        if (!c) break;
        product.push_back(c);
      }
      CopyOut(name, product);
    }
    return 1;
  } catch (...) {
    return 0;
  }
}
