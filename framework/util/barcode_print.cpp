#include "barcode_print.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"

namespace {

// The leading part of zint 2.11's symbol record, as its manual and header
// document it (the record is always made by ZBarcode_Create; only these fields
// are written here).
struct ZintSymbol {
  int symbology;
  float height;
  float scale;
  int whitespace_width;
  int whitespace_height;
  int border_width;
  int output_options;
  char fgcolour[10];
  char bgcolour[10];
  char* fgcolor;
  char* bgcolor;
  char outfile[256];
  char primary[128];
  int option_1;
  int option_2;
  int option_3;
  int show_hrt;
  int fontsize;
  int input_mode;
  int eci;
  float dot_size;
  float guard_descent;
};
static_assert(offsetof(ZintSymbol, fgcolour) == 28 && offsetof(ZintSymbol, fgcolor) == 48);
static_assert(offsetof(ZintSymbol, outfile) == 64 && offsetof(ZintSymbol, option_1) == 448);
static_assert(offsetof(ZintSymbol, show_hrt) == 460 && offsetof(ZintSymbol, input_mode) == 468);

constexpr int kBarcodeBox = 0x0004;
constexpr int kSmallText = 0x0020;
constexpr int kDmSquare = 100;
constexpr int kZintError = 5;  // results from here on: nothing was written

using CreateFn = ZintSymbol* (*)();
using EncodeFn = int (*)(ZintSymbol*, const unsigned char*, int);
using PrintFn = int (*)(ZintSymbol*, int);
using DeleteFn = void (*)(ZintSymbol*);

struct Zint {
  std::mutex mutex;
  HMODULE module = nullptr;
  CreateFn create = nullptr;
  EncodeFn encode = nullptr;
  PrintFn print = nullptr;
  DeleteFn destroy = nullptr;
};

Zint& Lib() {
  static auto* z = new Zint;
  return *z;
}

void Release(Zint& z) {
  if (z.module) FreeLibrary(z.module);
  z.module = nullptr;
  z.create = nullptr;
  z.encode = nullptr;
  z.print = nullptr;
  z.destroy = nullptr;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// "libzint.so" first, then its versioned names, shortest (least specific) first.
std::string FindSharedZint(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n.rfind("libzint.so", 0) == 0 && (n.size() == 10 || n[10] == '.') && IsFile(folder + n)) names.push_back(n);
    }
    ::closedir(d);
  }
  if (names.empty()) return {};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
  return folder + names.front();
}

std::vector<unsigned char> ResolveEscapes(const char* data, int length) {
  std::vector<unsigned char> out;
  out.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    const char c = data[i];
    if (c != '\\' || i + 1 >= length) {
      out.push_back(static_cast<unsigned char>(c));
      continue;
    }
    int byte = -1;
    switch (data[i + 1]) {
      case '0': byte = 0x00; break;
      case 'E': byte = 0x04; break;
      case 'a': byte = 0x07; break;
      case 'b': byte = 0x08; break;
      case 't': byte = 0x09; break;
      case 'n': byte = 0x0A; break;
      case 'v': byte = 0x0B; break;
      case 'f': byte = 0x0C; break;
      case 'r': byte = 0x0D; break;
      case 'e': byte = 0x1B; break;
      case 'G': byte = 0x1D; break;
      case 'R': byte = 0x1E; break;
      case '\\': byte = 0x5C; break;
      default: break;
    }
    if (byte < 0) {
      out.push_back('\\');  // kept; the next character is read normally
    } else {
      out.push_back(static_cast<unsigned char>(byte));
      ++i;
    }
  }
  return out;
}

void SetColour(char* text, COLORREF c) {
  std::snprintf(text, 10, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
}

// zint writes its file by a name of at most 255 bytes. It writes into a
// private folder of its own under the temporary folder, by a short name that
// keeps the target's extension (zint picks the format by it); the file is then
// moved over the target whole, so a long target path still fits and a failed
// print never touches the target.
struct PrintFolder {
  std::string folder, file;
  explicit PrintFolder(const std::string& target) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' && std::strlen(tmp) < 200 ? tmp : "/tmp") + "/kvbarcode-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    folder = pattern;
    const size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const size_t dot = name.rfind('.');
    file = folder + "/b" + (dot == std::string::npos ? std::string() : name.substr(dot));
  }
  ~PrintFolder() {
    if (folder.empty()) return;
    ::unlink(file.c_str());
    ::rmdir(folder.c_str());
  }
};

bool MoveOver(const std::string& from, const std::string& target) {
  std::FILE* f = std::fopen(from.c_str(), "rb");
  if (!f) return false;
  std::string bytes;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool read = !std::ferror(f);
  std::fclose(f);
  return read && platform::WriteFileAtomically(target, bytes.data(), bytes.size());
}

}  // namespace

HMODULE GfxBarCodeLibInitialize(const TCHAR* folder) {
  Zint& z = Lib();
  std::lock_guard lock(z.mutex);
  Release(z);
  if (!folder) return nullptr;
  std::u16string dll = std::u16string(folder) + u"zint.dll";
  if (dll.size() > 259) return nullptr;
  std::string dir = platform::NativePath(folder);
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  std::string path = dir + "zint.dll";
  if (!IsFile(path)) path = FindSharedZint(dir);
  if (path.empty()) return nullptr;
  HMODULE m = LoadLibraryW(platform::Utf8ToWide(path).c_str());
  if (!m) return nullptr;
  z.module = m;
  z.create = reinterpret_cast<CreateFn>(GetProcAddress(m, "ZBarcode_Create"));
  z.encode = reinterpret_cast<EncodeFn>(GetProcAddress(m, "ZBarcode_Encode"));
  z.print = reinterpret_cast<PrintFn>(GetProcAddress(m, "ZBarcode_Print"));
  z.destroy = reinterpret_cast<DeleteFn>(GetProcAddress(m, "ZBarcode_Delete"));
  if (!z.create || !z.encode || !z.print || !z.destroy) {
    Release(z);
    return nullptr;
  }
  return m;
}

void GfxBarCodeLibClose() {
  Zint& z = Lib();
  std::lock_guard lock(z.mutex);
  Release(z);
}

int GfxBarCodePrintOut(const char* file, const char* data, int length, int symbology, int angle, int options,
                       int border, int height, double scale, int inputMode, int sizeA, int sizeB, COLORREF foreground,
                       COLORREF background) {
  if (!file || !*file || !data || length < 1 || std::strlen(file) > 255) return -1;
  Zint& z = Lib();
  std::lock_guard lock(z.mutex);
  if (!z.module) return -1;
  const std::string target = platform::NativePathFromAnsi(file);
  PrintFolder out(target);
  if (out.folder.empty() || out.file.size() > 255) return -1;
  ZintSymbol* symbol = z.create();
  if (!symbol) return -1;
  std::memcpy(symbol->outfile, out.file.c_str(), out.file.size() + 1);
  SetColour(symbol->fgcolour, foreground);
  SetColour(symbol->bgcolour, background);
  symbol->symbology = symbology;
  if (options & 1) symbol->option_3 = kDmSquare;
  if (options & 2) symbol->output_options += kSmallText;
  if (options & 4) symbol->output_options += kBarcodeBox;
  if (options & 8) symbol->show_hrt = 0;
  symbol->input_mode = (inputMode >= 0 && inputMode <= 4) ? inputMode : 1;
  if (sizeA >= 1 && sizeA <= 30) symbol->option_2 = sizeA;
  if (sizeB >= 1 && sizeB <= 47) symbol->option_2 = sizeB;
  symbol->border_width = border;
  symbol->height = static_cast<float>(height);
  symbol->scale = scale < 0.01 ? 1.0f : static_cast<float>(scale);
  const std::vector<unsigned char> bytes = ResolveEscapes(data, length);
  int rc = z.encode(symbol, bytes.data(), static_cast<int>(bytes.size()));
  bool printed = false;
  if (rc == 0) {
    rc = z.print(symbol, angle);
    printed = rc < kZintError;
  }
  z.destroy(symbol);
  if (printed && !MoveOver(out.file, target)) rc = -1;
  return rc;
}
