#pragma once
// The Qt widgets project of a GUI_LAYOUT workbook: the run record whose text
// buffers collect the project's pieces while the packages are generated, the
// record of tool folders from the settings, the choice of the build tools, the
// per-package generator (one QWidget class with its form per named group), the
// shared sources under "common/" that the main source calls, and the writers of
// the qmake project, the main source, the Visual Studio files, the three build
// scripts and the qmake stash.
//
// Tools here are Qt 6's, found for the Qt core folder setting by
// CodeGenQtToolPath (codegen_build_script.h: "<core>bin/" or "<core>libexec/",
// else /usr/lib/qt6; qmake as qmake6); the Qt tools folder is the prefix of the
// make program ("/usr/": "<tools>bin/make", else make on the PATH). A core folder naming a
// "msvc..." or "mingw..." kit gives the Windows names (qmake.exe, jom.exe,
// mingw32-make.exe); their scripts are written as text for such a kit and do
// not run here.
//
// The build scripts keep their names ("1.run_lang_build.bat",
// "1.run_qmake.bat", "2.run_qt_build.bat") and hold POSIX shell: one command a
// script, every argument in single quotes (a quote inside written '\''), run
// by /bin/sh from an argument vector.
#include <map>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "codegen_build_script.h"
#include "platform/base/types.h"
#include "shared_records.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

// Characters of each code-generation buffer (zero-filled; appends stop one short of it).
#define CODEGEN_BUF_CHARS 900000
#define CODEGEN_BUF_COUNT 14

// The run record of one Qt generation. The buffers are C-heap blocks of
// CODEGEN_BUF_CHARS characters made by AllocCodeGenBuffer (the editor) and
// appended to with CodeGenBufAppend. `work_dir` (with a trailing separator) and
// `res_dir` are C-heap copies freed by the caller; `res_files` the resource
// files already listed (owned by the caller; StrFreeStrIntMapList frees its keys).
struct ui_layout_file_ptrs_s {
  TCHAR* work_dir;
  TCHAR* res_dir;
  TCHAR* header_items;      // "\t<QtMoc Include=\"%s\"/>\n" per header
  TCHAR* source_items;      // "\t<ClCompile Include=\"%s\"/>\n" per source
  TCHAR* filter_items;      // entries of the ".filters" file
  TCHAR* main_includes;     // the includes of "main.cpp"
  TCHAR* main_create;       // window creation of "main.cpp"
  TCHAR* main_retranslate;  // body of GfxRetranslateAllWndUi
  TCHAR* qmake_cmd;         // command of "1.run_qmake.bat"
  TCHAR* make_cmd;          // command of "2.run_qt_build.bat"
  TCHAR* uic_cmds;          // one UI compile command a line (shell words), run before qmake
  TCHAR* pro_headers;       // HEADERS, each entry " \\\n\t%s"
  TCHAR* pro_sources;       // SOURCES, each entry " \\\n\t%s"
  TCHAR* pro_forms;         // FORMS, each entry " \\\n\t%s"
  TCHAR* extra_text;        // handed to the generator only
  TCHAR* lang_cmd;          // command of "1.run_lang_build.bat"
  codegen_res_name_map_t* res_files;
};
// The buffers of the record in the order above (header items first, language command last).
BRENNIC_API TCHAR** CodeGenRunRecordBuffers(ui_layout_file_ptrs_s* run);

// Pointers into the settings (not owned), in this order.
struct sdk_path_ptrs_s {
  const TCHAR* reserved0;
  const TCHAR* android_sdk_dir;
  const TCHAR* reserved[8];
  const TCHAR* qt_version;
  const TCHAR* qt_core_dir;   // with a trailing separator
  const TCHAR* qt_tools_dir;  // with a trailing separator
  const TCHAR* vc_tools_dir;
  const TCHAR* vc_vars_bat;
  const TCHAR* vc_bin_dir;
};

// Appends `text` to a code-generation buffer, cut at CODEGEN_BUF_CHARS - 1
// characters in all. The new length; -1 for a null buffer.
BRENNIC_API int CodeGenBufAppend(TCHAR* buf, std::u16string_view text);

// ---- tools

// The tools of one run. `kind` 1: a Visual C++ kit (jom); 2: mingw or gcc (make).
struct qt_build_tools_s {
  int kind = 2;
  std::u16string spec;       // "msvc", "mingw", "g++"
  std::u16string toolchain;  // "msvc2017_64", "mingw73_64"; empty for g++
  std::u16string qmake_spec;  // the -spec argument: "linux-g++" here, else "win32-<spec>"
  std::u16string qmake, lrelease, lupdate, uic, make_tool;  // paths (system form)
  std::u16string spare_tool;  // the spare make tool tried (kind 1 only), else empty
};
// Chooses the tools from the Qt core and tools folders (see the top of the
// file). `spareFlag` (may be null): with a Visual C++ kit and no jom, a value
// of 1 tries the spare make tool "<programDir>util\tessaly.exe"; when missing
// and "<programDir>util\tessaly.zip" exists, the zip is unpacked into the util
// folder with `sparePassword`; the flag becomes 2 when the tool exists (the
// caller deletes it after the build), else 3 and the make tool is
// "<tools>bin\QtCreator\jom.exe".
BRENNIC_API qt_build_tools_s CodeGenChooseQtTools(const TCHAR* qtCoreDir, const TCHAR* qtToolsDir,
                                                  const TCHAR* programDir, int* spareFlag,
                                                  const char* sparePassword);
// The words of one command line of such words (quotes and a backslash before a
// character taken out); empty for an unterminated quote.
BRENNIC_API std::vector<std::u16string> CodeGenSplitShellWords(std::u16string_view line);
// Fills the qmake, make and language build commands of the run record (shell
// words; the Visual C++ kit's commands led by ". '<vc vars>' && ") and writes
// "1.run_lang_build.bat" (lrelease exists and the .pro path is given),
// "1.run_qmake.bat" and "2.run_qt_build.bat" (qmake exists) into the work
// folder. `modeText` "debug" or "release". The number of scripts written.
BRENNIC_API int CodeGenWriteQtBuildScripts(ui_layout_file_ptrs_s* run, const qt_build_tools_s& tools,
                                           const TCHAR* proPath, const TCHAR* modeText, const TCHAR* vcVarsBat,
                                           const TCHAR* qtToolsDir);

// ---- the generator

// Writes the Qt sources of one package into the run record's work folder: per
// named group of every scene a QWidget class "<name>" ("<lower>.h",
// "<lower>.cpp") and its form "<lower>.ui" with one widget per control in the
// layout (backgrounds and images as labels with the picture of "res/", buttons,
// edits, check and radio boxes, combos, sliders and progress bars, other
// controls as labels with their caption), and appends to the run record: the
// .pro lists, the project and filter items, one UI compile command a form, the
// main source's include, creation ("<module>.<name>" keys) and retranslation.
// Pictures found under the work folder's "res\" are listed once in
// `resFile`. The files written are added to `genFiles` (C-heap paths) and their
// number returned; 0 for a missing package or run record. Arguments in the
// order the editor passes them; `templateZip`, `stringTable`, `errorState`,
// `startWndId`, `localTime`, `androidSdkDir`, `langList` and the reserved ones
// are not read by this generator.
BRENNIC_CAPI int CodeGenCreateQtProjectSrc(const TCHAR* templateZip, sdk_path_ptrs_s* sdk, ui_res_pkg_map_t* pkgs,
                                           ui_res_info_list_pkg_s* pkg, ui_res_info_list_pkg_s* startPkg,
                                           ui_res_group_info_s* startGroup, double scale,
                                           ui_layout_file_ptrs_s* run, void* stringTable, void* errorState,
                                           const TCHAR* startWndId, std::vector<TCHAR*>* genFiles,
                                           const SYSTEMTIME* localTime, const TCHAR* workbookDir,
                                           const TCHAR* workbookDir2, const TCHAR* resListName, FILE* resFile,
                                           const TCHAR* androidSdkDir, const TCHAR* langList, int reserved1,
                                           void* reserved2, int reserved3, BOOL utf8, BOOL bgView, int reserved4);

// Writes "common/main_api.h", "common/main_api.cpp", "common/app_config.h" and
// "common/app_config.cpp" under `workDir` and appends them to the .pro lists
// and project items of `run`: the window container (GfxAllocMainDialogsContainer,
// GfxAddMainDialog, GfxGetMainDialogById), the configuration manager over
// "<program>/db/app_cfg.db" (table "app_config", Qt's SQLite driver) and the
// start-up switches of a built program: "--quit-after=<ms>" ends it with exit
// code 0 after that time, and with the environment variable
// KORVATH_QT_SHOWN_REPORT naming a file, every shown window writes one line
// "shown <class> <object name> <width>x<height> children=<n>" to it. The number
// of files written.
BRENNIC_API int CodeGenWriteQtCommonSources(const TCHAR* workDir, ui_layout_file_ptrs_s* run,
                                            std::vector<TCHAR*>* genFiles);

// ---- project files

// What the project files take from the run.
struct qt_project_info_s {
  std::u16string target;         // target name (app name of the package)
  int compile_mode = 2;          // 1..6 as the compile-mode combo
  std::u16string res_list_name;  // "<app>.qrc" or "<app>_lib.qrc"
  std::u16string translations;   // "lang/ko_KR.ts lang/en_US.ts ..." (modes 1, 2)
  std::u16string created;        // "%d-%02d-%02d %02d:%02d:%02d"
  std::u16string build_date;     // "%04d%02d%02d%02d%02d%02d"
  std::u16string release_links;  // "-lPlixCtrls"
  std::u16string debug_links;    // "-lPlixCtrlsd"
  std::u16string release_libs;   // "PlixCtrls.lib" ... ';'
  std::u16string debug_libs;
  bool libs_found = false;
  std::u16string qt_version;     // the Visual Studio project's Qt install
  std::u16string uuid_a, uuid_b, uuid_c;  // "{...}"
};
// "TEMPLATE = app\n" / "TEMPLATE = lib\n", "CONFIG += c++11\n" / "CONFIG += staticlib\n" / "".
BRENNIC_API const char16_t* CodeGenQtTemplateLine(int compileMode);
BRENNIC_API const char16_t* CodeGenQtConfigLine(int compileMode);
// "Application", "StaticLibrary", "DynamicLibrary".
BRENNIC_API const char16_t* CodeGenQtConfigurationType(int compileMode);
// "debug" for modes 2 and 4, else "release".
BRENNIC_API const char16_t* CodeGenQtModeText(int compileMode);
// The qmake project text (UTF-8 is written by the caller).
BRENNIC_API std::u16string CodeGenQtProText(const qt_project_info_s& info, const ui_layout_file_ptrs_s* run);
// Writes "<work><target>.pro" (UTF-8, no mark). 1 when written.
BRENNIC_API int CodeGenWriteQtProFile(const TCHAR* workDir, const qt_project_info_s& info,
                                      const ui_layout_file_ptrs_s* run);
// Writes "<work><target>.sln", ".vcxproj" and ".vcxproj.filters". The number written.
BRENNIC_API int CodeGenWriteQtVsFiles(const TCHAR* workDir, const qt_project_info_s& info,
                                      const ui_layout_file_ptrs_s* run);
// The main source's optional parts come from the start package.
struct qt_main_info_s {
  std::u16string main_wnd_type = u"QWidget";
  std::u16string start_wnd_name;  // class of the start window
  std::u16string start_wnd_id;    // "<module>.<class>"
  std::u16string app_name;        // the panel's app-name text
  std::u16string uuid_a;
  int singleton_mode = 0;         // gateway mode: singleton_mode & 2
  bool use_serial = false;
  bool use_splash = false;
};
// Writes "<work>main.cpp" (UTF-8 with mark). 1 when written.
BRENNIC_API int CodeGenWriteQtMainSource(const TCHAR* workDir, const qt_main_info_s& info,
                                         const ui_layout_file_ptrs_s* run);

// Writes a qmake stash at `path` with fixed compiler values: one set for
// `spec` "msvc" (the Visual C++ tools folder's include and lib folders), one
// for gcc (`gccDir` and its "include" folder, the Qt tools folder's bin). 1
// when written, 0 for a missing path or a failed write.
BRENNIC_CAPI int CodeGenWriteQmakeStash(const TCHAR* path, const TCHAR* spec, const TCHAR* vcToolsDir,
                                        const TCHAR* gccDir, const TCHAR* qtToolsDir);
