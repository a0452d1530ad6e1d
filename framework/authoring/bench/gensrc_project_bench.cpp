// A 20-module plug-in project generated from a template archive of about
// 2 MiB (texts renamed, the sample view multiplied, the interface source, the
// UI position files and the batch file written, the code generator's
// stand-in run), beside a plain unpack of the same archive into a folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../tests/gensrc_zip.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "plugin_coldef_dlg.h"
#include "process_helpers.h"
#include "zip_archive.h"

namespace fs = std::filesystem;

namespace {

// Converts through UTF-16 and passes the length on, so the CString does not depend on finding a
// terminator.
CString Wide(const std::string& s) {
  const std::u16string w = platform::Utf8ToWide(s);
  return CString(w.c_str(), static_cast<int>(w.size()));
}

struct Fixture {
  std::string root, zip, prog;
  Fixture() {
    // The process id keeps two benchmark processes running at once out of each other's folder;
    // remove_all then clears what an earlier process with the same id may have left.
    root = (fs::temp_directory_path() / ("gensrc_bench_" + std::to_string(getpid()))).string();
    fs::remove_all(root);
    fs::create_directories(root + "/prog/Settings");
    prog = root + "/prog/";
    fs::copy_file(KV_STANDIN_CODEGEN, prog + "CodeGenerator.exe");
    // The fixed seed gives the same texts and image bytes in every run, so timings of different
    // runs are taken over the same archive content.
    std::mt19937 rng(7);
    std::vector<gensrc_test::ZipItem> items;
    items.push_back({"Quordel/", ""});
    // The sample name stands here in mixed, lower and upper case and with an underscore and a
    // hyphen, next to the two numbered markers, so each line of the view gives the renaming
    // several kinds of match.
    std::string line =
        "// CQuordelView of quordel: QUORDEL_VIEW, quordel-view 1/*--VEXA-DB-LEFT-NTH--*/ "
        "2/*--VEXA-DB-RIGHT-NTH--*/\r\n";
    std::string view;
    while (view.size() < 64 * 1024) view += line;
    items.push_back({"Quordel/src/QuordelView.cpp", view});
    items.push_back({"Quordel/src/QuordelView.h", view.substr(0, 8 * 1024)});
    items.push_back({"Quordel/Quordel.vcxproj",
                     "<ClCompile Include=\"src\\QuordelView.cpp\" />\r\n"
                     "<ClInclude Include=\"src\\QuordelView.h\" />\r\n"});
    items.push_back({"Quordel/src/vexa_interface.cpp", "// sample\r\n"});
    items.push_back({"res-work/ui-pos.txt", "sample\r\n"});
    items.push_back({"res-work/1.run-code-gen.bat", "sample\r\n"});
    // Sources of the sample (text) and images (binary) up to about 2 MiB.
    for (int i = 0; i < 40; ++i) {
      std::string text;
      while (text.size() < 24 * 1024) text += "int Quordel_" + std::to_string(rng()) + " = QUORDEL; // quordel\r\n";
      items.push_back({"Quordel/src/part" + std::to_string(i) + ".cpp", text});
    }
    // Eight images of 128 KiB make 1 MiB, and the 40 texts of at least 24 KiB make about 960 KiB,
    // together the 2 MiB aimed at. Random bytes hardly compress, so the images keep their size in
    // an archive.
    for (int i = 0; i < 8; ++i) {
      std::string bytes(128 * 1024, '\0');
      for (char& c : bytes) c = static_cast<char>(rng());
      items.push_back({"Quordel/res/image" + std::to_string(i) + ".bmp", bytes});
    }
    for (int i = 0; i < 4; ++i) {
      std::string bytes(1024, '\0');
      for (char& c : bytes) c = static_cast<char>(rng());
      items.push_back({"res-work/icon" + std::to_string(i) + ".png", bytes});
    }
    zip = root + "/template.zip";
    gensrc_test::WriteZip(zip, items);
    // Answers each message box request with Yes, so that a question asked during a generation does
    // not hold up the timed loop.
    platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest&) { return IDYES; });
    setenv("KORVATH_STANDIN_RECORD", (root + "/record").c_str(), 1);
  }
  ~Fixture() { fs::remove_all(root); }
};

// The fixture is built at the first call. The benchmarks call this before their timing loop, so
// building the archive is in no measured time.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_Generate20Modules(benchmark::State& state) {
  Fixture& f = Shared();
  CPlugInColDefCore core{nullptr, nullptr};
  std::u16string modules;
  // Each module is one piece of the form "Module1;모듈" closed by a CR, 20 pieces in all, which
  // m_nScreenCount below must match.
  for (int k = 1; k <= 20; ++k) modules += u"Module" + platform::Utf8ToWide(std::to_string(k)) + u";모듈\r";
  core.m_pszKept[COLDEF_TEXT_TAB_TITLES] = static_cast<TCHAR*>(malloc((modules.size() + 1) * sizeof(TCHAR)));
  // The extra character copies the terminating NUL along with the text.
  std::memcpy(core.m_pszKept[COLDEF_TEXT_TAB_TITLES], modules.c_str(), (modules.size() + 1) * sizeof(TCHAR));
  core.m_nScreenCount = 20;
  const std::u16string prog = platform::Utf8ToWide(f.prog);
  std::copy(prog.begin(), prog.end(), core.m_szProgramFolder);
  const std::string target = f.root + "/gen/";
  int count = 0;
  for (auto _ : state) {
    // Emptying the target is kept out of the timing, and every iteration starts with an empty
    // folder instead of overwriting the files of the one before.
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target);
    state.ResumeTiming();
    count = core.GenerateFromTemplate(Wide(f.zip), Wide(target), u"quordel", u"task.board", 0x01000001, 1);
  }
  state.counters["entries"] = count;
  // The rate counts bytes of the archive file, not of the files written. BM_PlainUnpack counts the
  // same way, so the two rates can be compared directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(f.zip)));
}
BENCHMARK(BM_Generate20Modules)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainUnpack(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string target = f.root + "/plain/";
  int count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(target);
    fs::create_directories(target);
    state.ResumeTiming();
    int error = 0;
    // With null pointers in place of the optional arguments the call only unpacks, which makes
    // this the lower bound to hold BM_Generate20Modules against.
    count = GfxUnzipFiles(Wide(f.zip), Wide(target), nullptr, nullptr, nullptr, 0, nullptr, &error, 1, 0);
  }
  state.counters["entries"] = count;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fs::file_size(f.zip)));
}
BENCHMARK(BM_PlainUnpack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The code generator's stand-in started and waited for, as every generation
// does once: the part of a generation's wall time spent outside it.
void BM_CodeGeneratorRun(benchmark::State& state) {
  Fixture& f = Shared();
  // The program comes from the fixture's folder, so Shared() must have run before the arguments
  // are put together.
  const std::vector<std::string> args = {f.prog + "CodeGenerator.exe", "/c", "/src=" + f.root};
  for (auto _ : state) {
    DWORD exitCode = 0;
    GfxRunProgram(args, INFINITE, &exitCode);
  }
}
BENCHMARK(BM_CodeGeneratorRun)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

// Stands outside the unnamed namespace because the macro defines main, which has to be a global
// function.
BENCHMARK_MAIN();
