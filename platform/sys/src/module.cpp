/*
 * Maps the Win32 module calls onto the dynamic linker, with a module's load address as its
 * HMODULE. Load searches for the file, opens it with dlopen and records it in a table keyed by
 * that address, which keeps its own count per module. At count zero FreeLibrary detaches classes
 * and resources and runs the unload hooks while the code is still mapped. It releases the table
 * mutex before the hooks and dlclose, since code run there can call back into these functions.
 * Failure texts go to a per-thread string read through LastLoadErrorText.
 */
#include "platform/sys/module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "module_internal.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace platform {
namespace {

struct LoadedModule {
  void* dl = nullptr;
  std::vector<void*> dependencies;  // loaded from the module's folder ahead of it (altered search)
  std::string path;                 // as the dynamic linker reports it
  // Counts successful Load calls for this module, apart from the dynamic linker's own count. Zero
  // marks an entry that operator[] has just made.
  int references = 0;
  uint64_t sequence = 0;  // load order, for the search rank
};

struct ModuleTable {
  std::mutex mutex;
  std::map<uintptr_t, LoadedModule> loaded;
  uint64_t nextSequence = 0;
  std::vector<std::pair<int, std::pair<ModuleUnloadHook, void*>>> hooks;
  int nextHook = 1;
};

ModuleTable& Table() {
  static auto* t = new ModuleTable;  // never destroyed: static destructors of modules may call in
  return *t;
}

thread_local std::string tLoadError;

HMODULE BaseOf(const void* address) {
  Dl_info info;
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return nullptr;
  return reinterpret_cast<HMODULE>(info.dli_fbase);
}

HMODULE BaseOfHandle(void* dl) {
  link_map* map = nullptr;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  // l_ld points at the dynamic section inside the mapped module, from which dladdr finds the
  // start. l_addr would not do: it is an offset from the linked addresses, and 0 for a program
  // linked at a fixed address.
  return BaseOf(map->l_ld);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The name as given, then with ".dll" replaced by ".so".
std::vector<std::string> NameVariants(const std::string& name) {
  std::vector<std::string> v{name};
  // 'Foo.DLL' gives Foo.DLL and Foo.so. The size test leaves a bare '.dll' alone.
  if (name.size() > 4 && LowerAscii(name.substr(name.size() - 4)) == ".dll")
    v.push_back(name.substr(0, name.size() - 4) + ".so");
  return v;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CurrentFolder() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

// Reads `size` bytes at `offset`; false when the file is shorter.
bool ReadAt(int fd, uint64_t offset, void* out, size_t size) {
  auto* p = static_cast<char*>(out);
  // pread may return fewer bytes than asked, so it repeats until size is 0; a return of 0 means
  // the end of the file.
  while (size > 0) {
    const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    p += n, offset += static_cast<uint64_t>(n), size -= static_cast<size_t>(n);
  }
  return true;
}

// The names of the libraries an ELF file of this machine's class needs (its
// DT_NEEDED entries), in their order; empty for any other file. Every size
// and offset read from the file is checked against the file.
std::vector<std::string> NeededLibraries(const std::string& path) {
  std::vector<std::string> names;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return names;
  struct stat st;
  ElfW(Ehdr) eh;
  // Nothing of eh is used unless all of these hold. The bound on e_phnum also limits the table
  // allocated from it.
  const bool header = ::fstat(fd, &st) == 0 && ReadAt(fd, 0, &eh, sizeof eh) &&
                      std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
                      eh.e_ident[EI_CLASS] == (__ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32) &&
                      eh.e_phentsize == sizeof(ElfW(Phdr)) && eh.e_phnum > 0 && eh.e_phnum < 256;
  const auto fileSize = static_cast<uint64_t>(header ? st.st_size : 0);
  std::vector<ElfW(Phdr)> ph(header ? eh.e_phnum : 0);
  if (!header || !ReadAt(fd, eh.e_phoff, ph.data(), ph.size() * sizeof(ElfW(Phdr)))) {
    ::close(fd);
    return names;
  }
  // A virtual address of a loaded segment to its file offset.
  auto offsetOf = [&ph](uint64_t address, uint64_t* offset) {
    // DT_STRTAB holds an address, not a file position. With p_vaddr 0x1000, p_offset 0x400 and
    // p_filesz 0x800, address 0x1200 lies at 0x600. Subtracting avoids an overflow in p_vaddr +
    // p_filesz.
    for (const auto& p : ph)
      if (p.p_type == PT_LOAD && address >= p.p_vaddr && address - p.p_vaddr < p.p_filesz) {
        *offset = p.p_offset + (address - p.p_vaddr);
        return true;
      }
    return false;
  };
  for (const auto& p : ph) {
    if (p.p_type != PT_DYNAMIC || p.p_offset > fileSize || p.p_filesz > fileSize - p.p_offset) continue;
    std::vector<ElfW(Dyn)> dyn(std::min<uint64_t>(p.p_filesz / sizeof(ElfW(Dyn)), 4096));
    if (!ReadAt(fd, p.p_offset, dyn.data(), dyn.size() * sizeof(ElfW(Dyn)))) break;
    uint64_t strtab = 0, strsz = 0;
    // Needed names are offsets into the string table, whose own entry may come after them, so they
    // are resolved once the whole section has been read.
    std::vector<uint64_t> needed;
    for (const auto& d : dyn) {
      if (d.d_tag == DT_NULL) break;
      if (d.d_tag == DT_STRTAB) strtab = d.d_un.d_ptr;
      if (d.d_tag == DT_STRSZ) strsz = d.d_un.d_val;
      if (d.d_tag == DT_NEEDED) needed.push_back(d.d_un.d_val);
    }
    uint64_t at = 0;
    if (needed.empty() || !offsetOf(strtab, &at) || at > fileSize) break;
    // Cut to what the file holds past at and to 1 MiB, so a false size cannot force a large
    // allocation.
    strsz = std::min<uint64_t>({strsz, fileSize - at, 1u << 20});
    std::string table(strsz, '\0');
    if (!ReadAt(fd, at, table.data(), table.size())) break;
    // c_str has a NUL behind the table, so a last name without its own still ends there. Offsets
    // outside the table are skipped.
    for (uint64_t n : needed)
      if (n < table.size()) names.emplace_back(table.c_str() + n);
    break;
  }
  ::close(fd);
  return names;
}

// The libraries `path` needs that lie in `folder` as regular files, theirs
// first, each loaded once (RTLD_LOCAL: the dynamic linker then takes the
// loaded one for the module's own need of that name). Handles to `loaded`.
void LoadDependenciesFrom(const std::string& path, const std::string& folder, int depth, std::set<std::string>* seen,
                          std::vector<void*>* loaded) {
  if (depth > 8) return;
  for (const std::string& name : NeededLibraries(path)) {
    if (name.empty() || name.find('/') != std::string::npos) continue;
    const std::string candidate = folder + "/" + name;
    // The insert comes before the recursion, so libraries that need each other do not loop.
    if (!IsRegularFile(candidate) || !seen->insert(candidate).second) continue;
    // Deepest first: if the module needs a.so and a.so needs b.so, b.so is opened and then a.so,
    // which finds its need already loaded. A dlopen that fails here is passed over; the one for
    // the module itself in Load decides the outcome.
    LoadDependenciesFrom(candidate, folder, depth + 1, seen, loaded);
    if (void* dl = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) loaded->push_back(dl);
  }
}

void CloseAll(const std::vector<void*>& handles) {
  // Reverse of the loading order, so a library is released before the ones it needs.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it) dlclose(*it);
}

HMODULE Load(const std::string& native, bool ownFolderFirst = false) {
  tLoadError.clear();
  if (native.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::string> folders;
  const bool absolute = native[0] == '/';
  if (!absolute) {
    folders.push_back(ProgramFolder());
    folders.push_back(CurrentFolder());
  }
  std::string found;
  // For a relative name each variant is tried in the program folder and then the current folder
  // before the next variant: Foo.dll in either folder beats Foo.so in the first.
  for (const auto& variant : NameVariants(native)) {
    if (absolute) {
      std::string p = ResolveExisting(variant);
      if (IsRegularFile(p)) found = p;
    }
    for (const auto& folder : folders) {
      if (!found.empty()) break;
      std::string p = ResolveExisting(folder + "/" + variant);
      if (IsRegularFile(p)) found = p;
    }
    if (!found.empty()) break;
  }
  void* dl = nullptr;
  std::vector<void*> dependencies;
  if (!found.empty()) {
    if (ownFolderFirst) {
      std::set<std::string> seen{found};
      LoadDependenciesFrom(found, found.substr(0, found.rfind('/')), 0, &seen, &dependencies);
    }
    dl = dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
  } else if (native.find('/') == std::string::npos) {
    // No file was found, so a name without a slash is left to the dynamic linker's own search
    // path.
    for (const auto& variant : NameVariants(native)) {
      dl = dlopen(variant.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (dl) break;
    }
    if (!dl && tLoadError.empty()) {
      const char* e = dlerror();
      tLoadError = e ? e : "";
    }
  }
  if (!dl) {
    if (!found.empty()) {
      // Read before CloseAll, whose dlclose calls can replace the pending message.
      const char* e = dlerror();
      tLoadError = e ? e : "";
    }
    CloseAll(dependencies);
    if (found.empty()) {
      if (tLoadError.empty()) tLoadError = native + ": no such library";
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
    if (tLoadError.empty()) tLoadError = "cannot load " + found;
    // A library it needs is missing: reported as the original platform does.
    const bool dependencyMissing = tLoadError.find("cannot open shared object file") != std::string::npos;
    SetLastError(dependencyMissing ? ERROR_MOD_NOT_FOUND : ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  HMODULE module = BaseOfHandle(dl);
  if (!module) {
    dlclose(dl);
    CloseAll(dependencies);
    tLoadError = "cannot find the load address of " + native;
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  auto& entry = t.loaded[reinterpret_cast<uintptr_t>(module)];
  if (entry.references == 0) {
    entry.dl = dl;
    entry.sequence = t.nextSequence++;
    link_map* map = nullptr;
    dlinfo(dl, RTLD_DI_LINKMAP, &map);
    entry.path = map && map->l_name ? map->l_name : found;
    entry.dependencies = std::move(dependencies);
  } else {
    dlclose(dl);  // the table holds one dlopen reference per module
    CloseAll(dependencies);
  }
  ++entry.references;
  SetLastError(ERROR_SUCCESS);
  return module;
}

// A dlopen handle for any module (the caller closes it), or null.
void* OpenExisting(HMODULE module) {
  if (module == ProgramModule()) return dlopen(nullptr, RTLD_NOW);
  Dl_info info;
  // An address inside a module is not enough; it must be the start. RTLD_NOLOAD then gives a
  // handle only if the module is still loaded, and that handle holds a reference until the caller
  // closes it.
  if (!module || !dladdr(module, &info) || reinterpret_cast<HMODULE>(info.dli_fbase) != module) return nullptr;
  return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

std::u16string SystemForm(const std::string& native) {
  std::u16string w = Utf8ToWide(native);
  std::replace(w.begin(), w.end(), u'/', u'\\');
  return w;
}

template <typename Ch>
DWORD CopyOut(const std::basic_string<Ch>& text, Ch* out, DWORD size) {
  if (!out || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Cut text is terminated and size is returned, not the length: 10 characters with size 5 leave 4
  // and a NUL and return 5. A nonzero return below size thus means the full text.
  if (text.size() + 1 > size) {
    std::copy_n(text.begin(), size - 1, out);
    out[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(text.size());
}

std::string ProgramPath() {
  char buf[4096];
  // readlink adds no NUL, so the length n bounds the string.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string exe = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  return ProgramFolder() + "/" + FileNameOf(exe);
}

}  // namespace

HMODULE ModuleFromAddress(const void* address) { return BaseOf(address); }

HMODULE ProgramModule() {
  // AT_PHDR is the address of the program's own headers in memory, so dladdr on it finds the main
  // executable and not the library this code may be in.
  static const HMODULE program = BaseOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  return program;
}

std::string ModulePath(HMODULE module) {
  if (!module || module == ProgramModule()) return ProgramPath();
  Dl_info info;
  // Empty for an address that is not the start of a loaded module.
  if (!dladdr(module, &info) || reinterpret_cast<HMODULE>(info.dli_fbase) != module || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  return realpath(info.dli_fname, resolved) ? std::string(resolved) : std::string(info.dli_fname);
}

std::string LastLoadErrorText() { return tLoadError; }

int AddModuleUnloadHook(ModuleUnloadHook hook, void* context) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  t.hooks.push_back({t.nextHook, {hook, context}});
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer hook.
  return t.nextHook++;
}

void RemoveModuleUnloadHook(int id) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  std::erase_if(t.hooks, [id](const auto& h) { return h.first == id; });
}

namespace detail {

int ModuleSearchRank(HMODULE module) {
  if (module == CurrentResourceModule()) return 0;
  if (module == ProgramModule()) return 1;
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.loaded.find(reinterpret_cast<uintptr_t>(module));
  if (it == t.loaded.end()) return 2;
  // Modules in the table follow the fixed ranks in load order: the first one loaded gets 3, the
  // third 5. A module freed and loaded again gets a new, higher rank.
  return 3 + static_cast<int>(it->second.sequence);
}

}  // namespace detail
}  // namespace platform

HMODULE LoadLibraryW(LPCWSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::Load(platform::NativePath(fileName));
}

HMODULE LoadLibrary(LPCWSTR fileName) { return LoadLibraryW(fileName); }

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags) {
  if (!fileName || file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string native = platform::NativePath(fileName);
  // The altered search applies to absolute paths alone; the other flags are not looked at.
  const bool ownFolderFirst = (flags & LOAD_WITH_ALTERED_SEARCH_PATH) && !native.empty() && native[0] == '/';
  return platform::Load(native, ownFolderFirst);
}

HMODULE LoadLibraryEx(LPCWSTR fileName, HANDLE file, DWORD flags) { return LoadLibraryExW(fileName, file, flags); }
HMODULE AfxLoadLibrary(LPCWSTR fileName) { return LoadLibraryW(fileName); }

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return platform::Load(platform::NativePathFromAnsi(fileName));
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  platform::tLoadError.clear();
  if (reinterpret_cast<uintptr_t>(procName) < 0x10000) {  // null or an ordinal
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* dl = platform::OpenExisting(module);
  if (!dl) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  dlerror();
  void* symbol = dlsym(dl, procName);
  // Gives back just the reference taken by OpenExisting; the module stays loaded through those
  // held before.
  dlclose(dl);
  // dlsym also searches the libraries the module depends on; an export of the
  // module is only what the module itself defines.
  if (!symbol || platform::ModuleFromAddress(symbol) != module) {
    platform::tLoadError = std::string(procName) + ": not exported by " + platform::ModulePath(module);
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  auto& t = platform::Table();
  void* dl = nullptr;
  std::vector<void*> dependencies;
  std::vector<std::pair<platform::ModuleUnloadHook, void*>> hooks;
  {
    std::lock_guard lock(t.mutex);
    auto it = t.loaded.find(reinterpret_cast<uintptr_t>(module));
    if (it == t.loaded.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Earlier releases only count down; the module is torn down when the last Load has been
    // matched.
    if (--it->second.references > 0) return TRUE;
    dl = it->second.dl;
    dependencies = std::move(it->second.dependencies);
    t.loaded.erase(it);
    // Hooks are copied so they run without the mutex: it is not recursive, and a hook that calls
    // RemoveModuleUnloadHook would deadlock.
    for (auto& h : t.hooks) hooks.push_back(h.second);
  }
  // Classes and resources are detached before dlclose, since they lie in the module's static data,
  // which may be gone afterwards. The returned functions put them back if the module turns out to
  // stay mapped.
  auto restoreClasses = platform::detail::DetachModuleClasses(module);
  auto restoreResources = platform::detail::DetachModuleResources(module);
  platform::detail::ForgetResourceModule(module);
  for (auto& h : hooks) h.first(module, h.second);
  dlclose(dl);
  // After the module itself, which may still use them while its destructors run.
  platform::CloseAll(dependencies);
  // Still mapped (another dlopen reference or a library the linker will not
  // unload): its static data, and so its classes and resources, remain valid.
  if (void* still = platform::OpenExisting(module)) {
    dlclose(still);
    restoreClasses();
    restoreResources();
  }
  return TRUE;
}

BOOL AfxFreeLibrary(HMODULE module) { return FreeLibrary(module); }

namespace {

HMODULE FindLoaded(const std::string& native) {
  using namespace platform;
  if (native.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::string> wanted;
  // Only the file name is compared, without ASCII case and ignoring the folder: 'Foo.DLL' becomes
  // foo.dll and foo.so, so a loaded /opt/x/Foo.so matches.
  for (const auto& v : NameVariants(FileNameOf(native))) wanted.push_back(LowerAscii(v));
  auto& t = Table();
  {
    std::lock_guard lock(t.mutex);
    for (const auto& [base, m] : t.loaded) {
      const std::string have = LowerAscii(FileNameOf(m.path));
      if (std::find(wanted.begin(), wanted.end(), have) != wanted.end()) return reinterpret_cast<HMODULE>(base);
    }
  }
  for (const auto& v : NameVariants(native)) {
    // Finds modules that the dynamic linker loaded without Load. RTLD_NOLOAD loads nothing, and
    // the reference is dropped at once, so the returned handle does not keep the module loaded.
    if (void* dl = dlopen(v.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      HMODULE m = BaseOfHandle(dl);
      dlclose(dl);
      if (m) return m;
    }
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

}  // namespace

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
  if (!moduleName) return platform::ProgramModule();
  return FindLoaded(platform::NativePath(moduleName));
}
HMODULE GetModuleHandle(LPCWSTR moduleName) { return GetModuleHandleW(moduleName); }
HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (!moduleName) return platform::ProgramModule();
  return FindLoaded(platform::NativePathFromAnsi(moduleName));
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  const std::string path = platform::ModulePath(module);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return platform::CopyOut(platform::SystemForm(path), fileName, size);
}
DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size) {
  return GetModuleFileNameW(module, fileName, size);
}
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  const std::string path = platform::ModulePath(module);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  // Converted first, so size and the cut count ANSI bytes and not wide characters.
  return platform::CopyOut(platform::WideToAnsi(platform::SystemForm(path)), fileName, size);
}
