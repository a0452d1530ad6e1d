// HTML to image and PDF through the wkhtmltox library, loaded by name at
// every call.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "html_print.h"
#include "html_print_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "wkhtmltox.h"

namespace {

// ---- the caller's callback, one record per conversion -----------------------

struct ConvertJob {
  // Built from the caller's integer by ContextOf and handed back unchanged as the callback's first
  // argument. Nothing here dereferences it.
  void* context = nullptr;
  // May be null. The handlers below test it before calling, so a caller who wants no progress
  // reports can pass nothing.
  callbackdef_on_html_convert callback = nullptr;
  const TCHAR* writing = nullptr;  // "Image Writing" / "PDF Writing"
  const TCHAR* waiting = nullptr;  // "Image Waiting" / "PDF Waiting"
};

// The library's callbacks carry only the converter: each conversion is
// listed under its converter for as long as the converter lives.
std::mutex g_jobsLock;
// The values are borrowed pointers to ConvertJob records on the stack of the running conversion,
// so an entry must be gone before its record goes out of scope. The mutex guards the map itself,
// not the records.
std::map<const void*, const ConvertJob*> g_jobs;

// Keeps a converter listed for the length of a scope. The object has to be created after the
// converter and the job, and to end before the job does. Both conversions arrange this with an
// inner block.
class JobBinding {
 public:
  JobBinding(const void* converter, const ConvertJob* job) : converter_(converter) {
    std::lock_guard<std::mutex> lock(g_jobsLock);
    // Assignment replaces an entry already stored under the same address, so a converter allocated
    // where an earlier one lived gets its own job.
    g_jobs[converter_] = job;
  }
  ~JobBinding() {
    std::lock_guard<std::mutex> lock(g_jobsLock);
    g_jobs.erase(converter_);
  }
  // A copy would erase the same key twice, the first time while the other copy still needs the
  // entry.
  JobBinding(const JobBinding&) = delete;
  JobBinding& operator=(const JobBinding&) = delete;

 private:
  const void* converter_;
};

// The lock is released on return, before a handler runs the caller's callback. A callback may
// therefore start another conversion without blocking on this mutex. Null means that the converter
// isn't listed, and the handlers then do nothing.
const ConvertJob* FindJob(const void* converter) {
  std::lock_guard<std::mutex> lock(g_jobsLock);
  auto it = g_jobs.find(converter);
  return it == g_jobs.end() ? nullptr : it->second;
}

// The handlers are templates because the image and PDF converters are different types, while the
// lookup needs nothing but the address. At 40 percent the callback receives 40, 100, 40, 40, 1, 1,
// 0 and the writing text.
template <typename Converter>
void OnProgress(Converter* converter, const int percent) {
  const ConvertJob* job = FindJob(converter);
  if (job && job->callback)
    job->callback(job->context, percent, 100, percent, percent, 1, 1, 0, job->writing, 11, nullptr);
}
// A new phase has no percentage of its own, so the position goes back to 0 of 100 and the waiting
// text is sent in place of the writing text.
template <typename Converter>
void OnPhase(Converter* converter) {
  const ConvertJob* job = FindJob(converter);
  if (job && job->callback) job->callback(job->context, 0, 100, 0.0, 0.0, 0, 0, 0, job->waiting, 11, nullptr);
}
// The library's message is dropped. The caller is told of an error by the code -10 and the fixed
// word. The handler doesn't end the conversion: success is judged later from the convert call and
// its output.
template <typename Converter>
void OnError(Converter* converter, const char*) {
  const ConvertJob* job = FindJob(converter);
  if (job && job->callback) job->callback(job->context, 0, 100, 0.0, 0.0, 0, 0, -10, u"error", 0, nullptr);
}
// Same shape as OnError with the code -20, so a callback can tell the two apart by that argument
// without comparing texts.
template <typename Converter>
void OnWarning(Converter* converter, const char*) {
  const ConvertJob* job = FindJob(converter);
  if (job && job->callback) job->callback(job->context, 0, 100, 0.0, 0.0, 0, 0, -20, u"warning", 0, nullptr);
}

// ---- the library -------------------------------------------------------------

class Library {
 public:
  // The file name is appended with no separator in between, so the folder must end with one:
  // "lib/" gives "lib/wkhtmltox.dll", but "lib" gives "libwkhtmltox.dll". A null or empty folder
  // means the program's own.
  explicit Library(const TCHAR* libDir) {
    std::u16string path = libDir && *libDir ? std::u16string(libDir) : platform::ProgramFolderW();
    path += u"wkhtmltox.dll";
    module_ = LoadLibrary(path.c_str());
  }
  // Unloading makes every pointer bound from this module invalid, so a Library must outlive the
  // last call through an ImageApi or PdfApi.
  ~Library() {
    if (module_) FreeLibrary(module_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool loaded() const { return module_ != nullptr; }

  // Binds one export; a missing one makes the whole binding fail.
  template <typename F>
  void Bind(F& fn, const char* name) {
    // The cast accepts any signature, so the compiler can't notice a name paired with the wrong
    // pointer. Callers test loaded() first, which keeps a null module from being searched.
    fn = reinterpret_cast<F>(GetProcAddress(module_, name));
    // The flag is set here and never cleared. A table can bind its whole list without testing each
    // call and ask complete() once at the end.
    if (!fn) missing_ = true;
  }
  bool complete() const { return module_ && !missing_; }

 private:
  HMODULE module_ = nullptr;
  bool missing_ = false;
};

// The pointer types are taken from the library's header by decltype, so a changed declaration
// there changes the calls made through this table too. The value-initialised object holds null
// pointers until Bind fills it.
struct ImageApi {
  decltype(&::wkhtmltoimage_init) wkhtmltoimage_init_;
  decltype(&::wkhtmltoimage_create_global_settings) wkhtmltoimage_create_global_settings_;
  decltype(&::wkhtmltoimage_set_global_setting) wkhtmltoimage_set_global_setting_;
  decltype(&::wkhtmltoimage_create_converter) wkhtmltoimage_create_converter_;
  decltype(&::wkhtmltoimage_set_progress_changed_callback) wkhtmltoimage_set_progress_changed_callback_;
  decltype(&::wkhtmltoimage_set_phase_changed_callback) wkhtmltoimage_set_phase_changed_callback_;
  decltype(&::wkhtmltoimage_set_error_callback) wkhtmltoimage_set_error_callback_;
  decltype(&::wkhtmltoimage_set_warning_callback) wkhtmltoimage_set_warning_callback_;
  decltype(&::wkhtmltoimage_convert) wkhtmltoimage_convert_;
  decltype(&::wkhtmltoimage_destroy_converter) wkhtmltoimage_destroy_converter_;
  decltype(&::wkhtmltoimage_deinit) wkhtmltoimage_deinit_;
  decltype(&::wkhtmltoimage_get_output) wkhtmltoimage_get_output_;

  // Returns true when every export was found, and the pointers may be called only then. A new
  // member needs its own line here, with the field and the quoted name matching.
  bool Bind(Library& lib) {
    lib.Bind(wkhtmltoimage_init_, "wkhtmltoimage_init");
    lib.Bind(wkhtmltoimage_create_global_settings_, "wkhtmltoimage_create_global_settings");
    lib.Bind(wkhtmltoimage_set_global_setting_, "wkhtmltoimage_set_global_setting");
    lib.Bind(wkhtmltoimage_create_converter_, "wkhtmltoimage_create_converter");
    lib.Bind(wkhtmltoimage_set_progress_changed_callback_, "wkhtmltoimage_set_progress_changed_callback");
    lib.Bind(wkhtmltoimage_set_phase_changed_callback_, "wkhtmltoimage_set_phase_changed_callback");
    lib.Bind(wkhtmltoimage_set_error_callback_, "wkhtmltoimage_set_error_callback");
    lib.Bind(wkhtmltoimage_set_warning_callback_, "wkhtmltoimage_set_warning_callback");
    lib.Bind(wkhtmltoimage_convert_, "wkhtmltoimage_convert");
    lib.Bind(wkhtmltoimage_destroy_converter_, "wkhtmltoimage_destroy_converter");
    lib.Bind(wkhtmltoimage_deinit_, "wkhtmltoimage_deinit");
    lib.Bind(wkhtmltoimage_get_output_, "wkhtmltoimage_get_output");
    return lib.complete();
  }
};

// The PDF counterpart of ImageApi. It has more entries because a PDF is built from global settings
// plus a page object, and the page object has settings of its own.
struct PdfApi {
  decltype(&::wkhtmltopdf_init) wkhtmltopdf_init_;
  decltype(&::wkhtmltopdf_create_global_settings) wkhtmltopdf_create_global_settings_;
  decltype(&::wkhtmltopdf_set_global_setting) wkhtmltopdf_set_global_setting_;
  decltype(&::wkhtmltopdf_create_object_settings) wkhtmltopdf_create_object_settings_;
  decltype(&::wkhtmltopdf_set_object_setting) wkhtmltopdf_set_object_setting_;
  decltype(&::wkhtmltopdf_create_converter) wkhtmltopdf_create_converter_;
  decltype(&::wkhtmltopdf_set_progress_changed_callback) wkhtmltopdf_set_progress_changed_callback_;
  decltype(&::wkhtmltopdf_set_phase_changed_callback) wkhtmltopdf_set_phase_changed_callback_;
  decltype(&::wkhtmltopdf_set_error_callback) wkhtmltopdf_set_error_callback_;
  decltype(&::wkhtmltopdf_set_warning_callback) wkhtmltopdf_set_warning_callback_;
  decltype(&::wkhtmltopdf_add_object) wkhtmltopdf_add_object_;
  decltype(&::wkhtmltopdf_convert) wkhtmltopdf_convert_;
  decltype(&::wkhtmltopdf_destroy_converter) wkhtmltopdf_destroy_converter_;
  decltype(&::wkhtmltopdf_deinit) wkhtmltopdf_deinit_;
  // Bound with the others; the converter frees its settings itself.
  decltype(&::wkhtmltopdf_destroy_global_settings) wkhtmltopdf_destroy_global_settings_;

  // One missing export rejects the library as a whole, even an export that the conversion doesn't
  // call, such as the last one bound here.
  bool Bind(Library& lib) {
    lib.Bind(wkhtmltopdf_init_, "wkhtmltopdf_init");
    lib.Bind(wkhtmltopdf_create_global_settings_, "wkhtmltopdf_create_global_settings");
    lib.Bind(wkhtmltopdf_set_global_setting_, "wkhtmltopdf_set_global_setting");
    lib.Bind(wkhtmltopdf_create_object_settings_, "wkhtmltopdf_create_object_settings");
    lib.Bind(wkhtmltopdf_set_object_setting_, "wkhtmltopdf_set_object_setting");
    lib.Bind(wkhtmltopdf_create_converter_, "wkhtmltopdf_create_converter");
    lib.Bind(wkhtmltopdf_set_progress_changed_callback_, "wkhtmltopdf_set_progress_changed_callback");
    lib.Bind(wkhtmltopdf_set_phase_changed_callback_, "wkhtmltopdf_set_phase_changed_callback");
    lib.Bind(wkhtmltopdf_set_error_callback_, "wkhtmltopdf_set_error_callback");
    lib.Bind(wkhtmltopdf_set_warning_callback_, "wkhtmltopdf_set_warning_callback");
    lib.Bind(wkhtmltopdf_add_object_, "wkhtmltopdf_add_object");
    lib.Bind(wkhtmltopdf_convert_, "wkhtmltopdf_convert");
    lib.Bind(wkhtmltopdf_destroy_converter_, "wkhtmltopdf_destroy_converter");
    lib.Bind(wkhtmltopdf_deinit_, "wkhtmltopdf_deinit");
    lib.Bind(wkhtmltopdf_destroy_global_settings_, "wkhtmltopdf_destroy_global_settings");
    return lib.complete();
  }
};

// Null and zero-length texts count as the same thing, so callers can leave out an argument either
// way.
bool Empty(const TCHAR* s) { return !s || !*s; }
bool Empty(const char* s) { return !s || !*s; }

// Widening to pointer size first makes the cast well defined on 64-bit systems. The sign is kept:
// -1 becomes a pointer with all bits set, and casting that back to int gives -1 again.
void* ContextOf(int ctx) { return reinterpret_cast<void*>(static_cast<intptr_t>(ctx)); }

// The HTML text for the library: wide texts go to the ANSI code page.
struct HtmlText {
  // Says whether HTML text or an address is the source. It is set for non-empty text alone, so an
  // empty text counts as none.
  bool given = false;
  std::string ansi;
};
HtmlText FromWide(const TCHAR* html) {
  HtmlText t;
  if (!Empty(html)) {
    t.given = true;
    t.ansi = platform::WideToAnsi(html);
  }
  return t;
}
// The bytes are taken as they stand, with no code page conversion. The caller has to supply them
// in an encoding that the page declares or the library assumes.
HtmlText FromAnsi(const char* html) {
  HtmlText t;
  if (!Empty(html)) {
    t.given = true;
    t.ansi = html;
  }
  return t;
}

// ---- images --------------------------------------------------------------------

int ConvertToImage(const HtmlText& html, const TCHAR* pathOrUrl, const TCHAR* imagePath, const TCHAR* libDir,
                   const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback, const char* format,
                   int optimise, int keepOriginal, bool wideOutputName) {
  // The functions taking HTML text pass a null address, so an empty text ends here with 0 before
  // any library is loaded.
  if (!html.given && Empty(pathOrUrl)) return 0;
  if (Empty(imagePath)) return 0;
  // Declared outside the block below so that it outlives the binding that points to it.
  ConvertJob job{ContextOf(ctx), callback, u"Image Writing", u"Image Waiting"};
  int written = 0;
  {
    // The inner block makes the library unload before the image is optimised and before the
    // function returns.
    Library lib(libDir);
    ImageApi api{};
    if (!lib.loaded() || !api.Bind(lib)) return 0;
    api.wkhtmltoimage_init_(0);
    wkhtmltoimage_global_settings* settings = api.wkhtmltoimage_create_global_settings_();
    // Remains the input when HTML text is supplied separately, and also when the address converts
    // to nothing.
    std::string in = "about:blank";
    if (!html.given) {
      const std::string converted = kv_html::LibraryAddress(pathOrUrl);
      if (!converted.empty()) in = converted;
    }
    api.wkhtmltoimage_set_global_setting_(settings, "in", in.c_str());
    // Only a null format is replaced by "png"; an empty string is passed on as it is.
    api.wkhtmltoimage_set_global_setting_(settings, "fmt", format ? format : "png");
    wkhtmltoimage_converter* converter =
        api.wkhtmltoimage_create_converter_(settings, html.given ? html.ansi.c_str() : nullptr);
    {
      // Listed before the handlers are installed and removed after the converter is destroyed, so
      // an event raised at either end still finds its job.
      JobBinding binding(converter, &job);
      api.wkhtmltoimage_set_progress_changed_callback_(converter, &OnProgress<wkhtmltoimage_converter>);
      api.wkhtmltoimage_set_phase_changed_callback_(converter, &OnPhase<wkhtmltoimage_converter>);
      api.wkhtmltoimage_set_error_callback_(converter, &OnError<wkhtmltoimage_converter>);
      api.wkhtmltoimage_set_warning_callback_(converter, &OnWarning<wkhtmltoimage_converter>);
      // No output file is set, so the library keeps the image in memory. That buffer belongs to
      // the converter, which is why the file is written before the converter is destroyed.
      if (api.wkhtmltoimage_convert_(converter)) {
        const unsigned char* data = nullptr;
        const long size = api.wkhtmltoimage_get_output_(converter, &data);
        // A failed write leaves the count at 0, so the caller sees the same result as for a failed
        // conversion.
        if (size > 0 && data && platform::WriteFileAtomically(platform::NativePath(imagePath), data,
                                                              static_cast<size_t>(size)))
          written = static_cast<int>(size);
      }
      api.wkhtmltoimage_destroy_converter_(converter);
    }
    api.wkhtmltoimage_deinit_();
  }
  // Works on the finished file and doesn't change the return value: if the library produced 50000
  // bytes and the optimiser shrinks the file to 30000, the caller still gets 50000.
  if (written > 0 && optimise) kv_html::OptimiseImage(imagePath, mergeImage, keepOriginal != 0, wideOutputName);
  return written;
}

// ---- PDF -------------------------------------------------------------------------

// A new, empty, exclusively created file beside the target (".<name>.XXXXXX"),
// with the permissions a new file there would get; empty when it can't be made.
std::string MakeTemporaryBeside(const std::string& target) {
  namespace fs = std::filesystem;
  // For "/tmp/out.pdf" the pattern is "/tmp/.out.pdf.XXXXXX", and for a bare "out.pdf" it is
  // "./.out.pdf.XXXXXX". Staying in the target's folder keeps the later rename within one file
  // system, where it can replace the target in one step.
  const fs::path path(target);
  std::string pattern =
      (path.parent_path().empty() ? fs::path(".") : path.parent_path()) / ("." + path.filename().string() + ".XXXXXX");
  // mkstemp writes the chosen letters over the X characters in place, so the string it was given
  // holds the real name afterwards.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  // The mask can't be read without setting it, so it is set to 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  struct stat existing {};
  // mkstemp creates the file for its owner alone, so the mode has to be widened. An existing
  // target passes on its own mode; otherwise a mask of 022 turns 0666 into 0644.
  fchmod(fd, stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : (0666 & ~mask));
  close(fd);
  return pattern;
}

// Returns 1 or 0, not a size as the image conversion does. The target isn't touched until the
// final rename, so a failed conversion leaves an existing PDF as it was.
int ConvertToPdf(const HtmlText& html, const TCHAR* pathOrUrl, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                 callbackdef_on_html_convert callback) {
  if (!html.given && Empty(pathOrUrl)) return 0;
  if (Empty(pdfPath)) return 0;
  ConvertJob job{ContextOf(ctx), callback, u"PDF Writing", u"PDF Waiting"};
  Library lib(libDir);
  PdfApi api{};
  // Checked before the temporary file is made, so a missing or incomplete library leaves nothing
  // behind on disk.
  if (!lib.loaded() || !api.Bind(lib)) return 0;
  const std::string target = platform::NativePath(pdfPath);
  const std::string temporary = MakeTemporaryBeside(target);
  if (temporary.empty()) return 0;
  std::string page = "about:blank";
  if (!html.given) {
    const std::string address = kv_html::PdfPageAddress(pathOrUrl);
    if (!address.empty()) page = address;
  }
  // The library is given the name in the ANSI code page, while stat, rename and remove below use
  // the native form. Both must name the same file.
  const std::string out = platform::WideToAnsi(platform::Utf8ToWide(temporary));
  api.wkhtmltopdf_init_(0);
  wkhtmltopdf_global_settings* global = api.wkhtmltopdf_create_global_settings_();
  api.wkhtmltopdf_set_global_setting_(global, "out", out.c_str());
  wkhtmltopdf_object_settings* object = api.wkhtmltopdf_create_object_settings_();
  api.wkhtmltopdf_set_object_setting_(object, "page", page.c_str());
  wkhtmltopdf_converter* converter = api.wkhtmltopdf_create_converter_(global);
  int ok = 0;
  {
    JobBinding binding(converter, &job);
    api.wkhtmltopdf_set_progress_changed_callback_(converter, &OnProgress<wkhtmltopdf_converter>);
    api.wkhtmltopdf_set_phase_changed_callback_(converter, &OnPhase<wkhtmltopdf_converter>);
    api.wkhtmltopdf_set_error_callback_(converter, &OnError<wkhtmltopdf_converter>);
    api.wkhtmltopdf_set_warning_callback_(converter, &OnWarning<wkhtmltopdf_converter>);
    // Non-null text is rendered in place of the page address; null makes the library load the
    // "page" setting.
    api.wkhtmltopdf_add_object_(converter, object, html.given ? html.ansi.c_str() : nullptr);
    ok = api.wkhtmltopdf_convert_(converter);
    api.wkhtmltopdf_destroy_converter_(converter);
  }
  api.wkhtmltopdf_deinit_();
  // A success leaves a non-empty file that replaces the target in one rename.
  struct stat written {};
  // mkstemp has already created an empty file, so its mere existence proves nothing. The size test
  // shows that the library wrote to it.
  if (ok && stat(temporary.c_str(), &written) == 0 && written.st_size > 0 &&
      std::rename(temporary.c_str(), target.c_str()) == 0)
    return 1;
  // Reached after a failed conversion, an empty output or a failed rename, so no temporary file
  // stays beside the target.
  std::remove(temporary.c_str());
  return 0;
}

}  // namespace

namespace kv_html {

// A text containing "://" counts as a URL and changes its encoding only. Anything else is a path
// and goes through NativePath first. Null or empty input gives an empty result, which
// ConvertToImage replaces by a blank page.
std::string LibraryAddress(const TCHAR* pathOrUrl) {
  if (Empty(pathOrUrl)) return {};
  std::u16string text(pathOrUrl);
  if (text.find(u"://") == std::u16string::npos) {
    // A local path reaches the library in the file system's form.
    const std::string native = platform::NativePath(text);
    return platform::WideToAnsi(platform::Utf8ToWide(native));
  }
  return platform::WideToAnsi(text);
}

std::string PdfPageAddress(const TCHAR* pathOrUrl) {
  if (Empty(pathOrUrl)) return {};
  std::u16string text(pathOrUrl);
  // A URL keeps its form except that backslashes become slashes, so "host\a\b" after the scheme
  // reads "host/a/b".
  if (text.find(u"://") != std::u16string::npos) {
    for (auto& c : text)
      if (c == u'\\') c = u'/';
    return platform::WideToAnsi(text);
  }
  // "file:///" and the path with '/' separators (the drive prefix goes, as
  // everywhere on this system); a relative path is taken from the current folder.
  std::filesystem::path native(platform::NativePath(text));
  if (native.is_relative()) native = std::filesystem::current_path() / native;
  std::string path = native.lexically_normal().string();
  while (!path.empty() && path.front() == '/') path.erase(0, 1);
  return platform::WideToAnsi(platform::Utf8ToWide("file:///" + path));
}

}  // namespace kv_html

// Returns the image's size in bytes, or 0. The catch keeps C++ exceptions from crossing the C
// interface. The empty HtmlText makes the address the source.
BRENNIC_CAPI int GfxHTMLFileOrUrlToImage(const TCHAR* pathOrUrl, const TCHAR* imagePath, const TCHAR* libDir,
                                         const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback,
                                         const char* format, int optimise, int keepOriginal) {
  try {
    return ConvertToImage(HtmlText{}, pathOrUrl, imagePath, libDir, mergeImage, ctx, callback, format, optimise,
                          keepOriginal, true);
  } catch (...) {
    return 0;
  }
}

// The text is converted to the ANSI code page first, so characters outside it don't reach the
// library unchanged.
BRENNIC_CAPI int GfxHTMLText2Image(const TCHAR* html, const TCHAR* imagePath, const TCHAR* libDir,
                                   const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback,
                                   const char* format, int optimise, int keepOriginal) {
  try {
    return ConvertToImage(FromWide(html), nullptr, imagePath, libDir, mergeImage, ctx, callback, format, optimise,
                          keepOriginal, true);
  } catch (...) {
    return 0;
  }
}

// Differs from the wide version in two ways: the bytes aren't converted, and the last argument
// tells the optimiser that the narrow variant was called.
BRENNIC_CAPI int GfxHTMLText2ImageA(const char* html, const TCHAR* imagePath, const TCHAR* libDir,
                                    const TCHAR* mergeImage, int ctx, callbackdef_on_html_convert callback,
                                    const char* format, int optimise, int keepOriginal) {
  try {
    return ConvertToImage(FromAnsi(html), nullptr, imagePath, libDir, mergeImage, ctx, callback, format, optimise,
                          keepOriginal, false);
  } catch (...) {
    return 0;
  }
}

// Any exception becomes 0, the same answer as a failed conversion, so the caller can't tell the
// reasons apart by the result.
BRENNIC_CAPI int GfxHTMLFileOrUrlToPDF(const TCHAR* pathOrUrl, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                                       callbackdef_on_html_convert callback) {
  try {
    return ConvertToPdf(HtmlText{}, pathOrUrl, pdfPath, libDir, ctx, callback);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxHTMLTextToPDF(const TCHAR* html, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                                  callbackdef_on_html_convert callback) {
  try {
    return ConvertToPdf(FromWide(html), nullptr, pdfPath, libDir, ctx, callback);
  } catch (...) {
    return 0;
  }
}

// Takes the bytes as given, like the narrow image function; the paths are wide even here.
BRENNIC_CAPI int GfxHTMLTextToPDFA(const char* html, const TCHAR* pdfPath, const TCHAR* libDir, int ctx,
                                   callbackdef_on_html_convert callback) {
  try {
    return ConvertToPdf(FromAnsi(html), nullptr, pdfPath, libDir, ctx, callback);
  } catch (...) {
    return 0;
  }
}
