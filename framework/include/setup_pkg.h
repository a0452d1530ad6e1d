#pragma once
// Setup packages: a zip archive of a finished Windows application becomes a
// signed NSIS installer.
//
// Contract
//   - setup_pkg_info_s is the package description. Its byte layout is fixed
//     (packed, 6,213 bytes, no pointers): the main program and the installer
//     package dialog own it and hand it across libraries. Texts are UTF-16,
//     zero-terminated inside their field; widths count characters with the
//     terminator. Never take the address of a member (it may be misaligned):
//     read and write the texts with memcpy or the offsets below.
//   - The description file "1_setup_pkg_info.txt" holds KEY=VALUE lines (UTF-8
//     with or without its mark, else the ANSI code page). Keys compare without
//     case; a line whose key is empty or begins with '#' is a comment; unknown
//     keys are passed over. Lines end at CR (a bare-LF file is one line) and
//     are cut at 998 characters; a value longer than its field is cut to the
//     field (never past it, never half a surrogate pair).
//   - The builder runs makensis and the signing tool as argument vectors
//     (never a shell). The signing tool is osslsigncode (the "signtool path"
//     names it): the password reaches it only through a temporary file of
//     mode 0600 that it reads (-readpass) and that is removed after the run;
//     it never stands on a command line, in a batch file, a log or result.txt.
//     The batch files, written for running the commands again by hand on
//     Windows, refer to the environment variable SETUP_PKG_SIGN_PWD_ENV.
//   - A signing that fails (no "Succeeded", or no signed file) leaves the file
//     unsigned, adds "Signing failed(<file>)" to the error text and to
//     result.txt (to the output callback when one is given) and the build
//     goes on.
//   - Time stamps: the signing commands carry "/t <url>" (osslsigncode -t)
//     only when a time-stamp service is set (GfxSetSetupPkgTimeStampUrl, else
//     the environment variable KORVATH_SIGN_TIMESTAMP_URL); by default none.
//   - The NSIS script is UTF-8 with its mark (makensis reads it so on every
//     system, also for texts outside a single-byte code page). Every value
//     written into it is checked: a '"', CR or LF refuses the build with
//     SETUP_PKG_ERR_SCRIPT (414) and the error text names the key; '$' is
//     written "$$" (the placeholders $TIME$, $PROGRAM_FILES$ and
//     $PROGRAM_FILES_X64$ are replaced before).
//   - Unpacking refuses entries that leave the working folder (absolute names,
//     drives, ".."): such an archive gives 413. Names of files inside the
//     folder files (main program, licence, auto-start and extra program) that
//     lead out of it, and an installer file name with a folder part, give 414 naming the
//     key: programs are signed in place and the licence may be written there.
//   - 412's error text names the makensis path that was not found.
//   - A program-stop block (StrCpy + KillProc::KillProcesses) that would take
//     the stop lines past 300 characters is left out whole; a pre-install item
//     longer than 199 characters refuses the build (414, PRE_INSTALL_PKGS).
//   - Error texts are cut at SETUP_PKG_ERROR_TEXT_MAX characters (the caller's
//     buffer holds that many), final paths at MAX_PATH (260).
//   - Both builder functions block the caller until makensis and every signing
//     run have ended; they show no window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "process_helpers.h"

#pragma pack(push, 1)
struct setup_pkg_info_s {
  BYTE auto_start;                // APP_AUTO_START: 1 starts the program with Windows
  BYTE reserved1[16];
  int32_t version_code;           // SETUP_APP_VERSION_CODE, SETUP_APP_VERSION_NUM
  int32_t deployer_idx;
  int32_t distributor_idx;        // also in the final installer name
  BYTE reserved2[4];
  TCHAR deployer_name[100];
  TCHAR distributor_name[100];
  TCHAR reserved_text[100];
  TCHAR company_id[50];           // COMPANY_ID
  TCHAR company_name[50];         // COMPANY_NAME (publisher)
  TCHAR company_url[200];         // COMPANY_URL
  TCHAR company_text[100];        // the main program's run settings; not read here
  TCHAR install_dir[200];         // INSTALL_DIR
  TCHAR setup_exe[200];           // SETUP_EXE: main program inside the archive
  TCHAR setup_exe2[200];          // auto-start program and extra program to stop
  TCHAR app_title[200];           // SETUP_APP_TITLE
  TCHAR app_version[20];          // SETUP_APP_VERSION
  TCHAR pkg_file_name[100];       // SETUP_PKG_FILE_NAME, may hold "$TIME$"
  TCHAR app_pkg[100];             // SETUP_APP_PKG
  TCHAR pre_install_pkgs[560];    // PRE_INSTALL_PKGS: ';'-separated programs
  TCHAR zip_file_path[260];       // ZIP_FILE_PATH
  TCHAR distributor[100];         // SETUP_APP_DISTRIBUTOR
  TCHAR eula_file[100];           // EULA_FILE
  TCHAR signtool_path[200];
  TCHAR sign_pwd[50];             // SIGN_PWD
  TCHAR sign_pfx[100];            // SIGN_PFX
};
#pragma pack(pop)

static_assert(sizeof(setup_pkg_info_s) == 6213, "setup_pkg_info_s crosses libraries: its layout is fixed");
static_assert(offsetof(setup_pkg_info_s, auto_start) == 0);
static_assert(offsetof(setup_pkg_info_s, version_code) == 17);
static_assert(offsetof(setup_pkg_info_s, deployer_idx) == 21);
static_assert(offsetof(setup_pkg_info_s, distributor_idx) == 25);
static_assert(offsetof(setup_pkg_info_s, deployer_name) == 33);
static_assert(offsetof(setup_pkg_info_s, distributor_name) == 233);
static_assert(offsetof(setup_pkg_info_s, reserved_text) == 433);
static_assert(offsetof(setup_pkg_info_s, company_id) == 633);
static_assert(offsetof(setup_pkg_info_s, company_name) == 733);
static_assert(offsetof(setup_pkg_info_s, company_url) == 833);
static_assert(offsetof(setup_pkg_info_s, company_text) == 1233);
static_assert(offsetof(setup_pkg_info_s, install_dir) == 1433);
static_assert(offsetof(setup_pkg_info_s, setup_exe) == 1833);
static_assert(offsetof(setup_pkg_info_s, setup_exe2) == 2233);
static_assert(offsetof(setup_pkg_info_s, app_title) == 2633);
static_assert(offsetof(setup_pkg_info_s, app_version) == 3033);
static_assert(offsetof(setup_pkg_info_s, pkg_file_name) == 3073);
static_assert(offsetof(setup_pkg_info_s, app_pkg) == 3273);
static_assert(offsetof(setup_pkg_info_s, pre_install_pkgs) == 3473);
static_assert(offsetof(setup_pkg_info_s, zip_file_path) == 4593);
static_assert(offsetof(setup_pkg_info_s, distributor) == 5113);
static_assert(offsetof(setup_pkg_info_s, eula_file) == 5313);
static_assert(offsetof(setup_pkg_info_s, signtool_path) == 5513);
static_assert(offsetof(setup_pkg_info_s, sign_pwd) == 5913);
static_assert(offsetof(setup_pkg_info_s, sign_pfx) == 6013);

// Results of the builder.
#define SETUP_PKG_OK 1
#define SETUP_PKG_NOT_FINISHED 0       // makensis did not run to its end (the installer exists)
#define SETUP_PKG_ERR_RESOURCE 404     // install.ico, uninstall.ico or installer_logo.bmp missing
#define SETUP_PKG_ERR_NO_PRODUCT 410   // no product name
#define SETUP_PKG_ERR_NO_MAKENSIS 412  // the makensis path names no file
#define SETUP_PKG_ERR_UNPACK 413       // the archive yields no file, or holds an entry leaving the folder
#define SETUP_PKG_ERR_SCRIPT 414       // the script cannot be created or a value cannot stand in it
#define SETUP_PKG_ERR_NO_OUTPUT 440    // makensis ran but produced no installer

#define SETUP_PKG_ERROR_TEXT_MAX 1024
// The environment variable that run_cmd.bat and run_cmd2.bat read the signing
// password from ("/p %SETUP_PKG_SIGN_PWD%").
#define SETUP_PKG_SIGN_PWD_ENV "SETUP_PKG_SIGN_PWD"

// Reads the description file into the record, overwriting only the fields
// whose keys appear (the caller clears the record first). *changed (may be
// null) becomes 1 when app_version or version_code changed, else 0. Returns 1
// when the file was read, 0 for a null path or record or an unreadable file
// (the record is then left as it was).
BRENNIC_CAPI int GfxLoadSetupPkgInfoFromFile(const TCHAR* path, setup_pkg_info_s* info, int* changed);
// The same on the file's bytes (what the reader does after loading them).
BRENNIC_CAPI int GfxParseSetupPkgInfo(const char* data, int length, setup_pkg_info_s* info, int* changed);

// Builds the installer. `workFolder` ends with '\' (added when missing);
// `errorText` holds SETUP_PKG_ERROR_TEXT_MAX characters and `finalPath`
// MAX_PATH (both may be null). With both `context` and `output` the output of
// the signing and compiling runs goes to the callback and result.txt is not
// written. Results: SETUP_PKG_* above.
BRENNIC_CAPI int GfxMakeSetupPkgFile(
    const TCHAR* makensisPath, const TCHAR* zipPath, int unpackedCount, const TCHAR* workFolder,
    const char* zipPassword, const TCHAR* defaultDirName, const TCHAR* productName, const TCHAR* installDir,
    BOOL readProductInfo, TCHAR* errorText, int deployerIdx, const TCHAR* deployerName, const TCHAR* unusedText1,
    int distributorIdx, const TCHAR* distributorName, const TCHAR* productNameOverride, const TCHAR* companyId,
    const TCHAR* publisher, const TCHAR* webSite, const TCHAR* unusedText2, const TCHAR* version,
    const TCHAR* mainExe, BOOL autoStart, const TCHAR* autoStartCondition, const TCHAR* autoStartExe,
    const TCHAR* extraExe, BOOL languageSelect, const TCHAR* pkgFileName, const TCHAR* preInstallPkgs,
    const TCHAR* eulaFile, const TCHAR* signtoolPath, const TCHAR* signPfx, const TCHAR* signPwd,
    const TCHAR* outputFolder, TCHAR* finalPath, int* unpackedCountOut, void* context,
    callbackdef_console_output output);

// GfxMakeSetupPkgFile from a filled record, the archive's folder as output
// folder; *count is the count of files already unpacked and receives the
// unpacked count. `text`, `unused`, `context` and `output` are not passed on.
BRENNIC_CAPI int GfxMakeSetupPkgFile0(const TCHAR* makensisPath, const TCHAR* zipPath, int* count,
                                      const TCHAR* workFolder, const char* zipPassword, const setup_pkg_info_s* info,
                                      BOOL readProductInfo, TCHAR* errorText, const TCHAR* text, TCHAR* finalPath,
                                      int* unused, void* context, callbackdef_console_output output);

// Signs one file in place the way the builder signs its programs (the
// password only through a 0600 file, the time-stamp service when one is set).
// 1 when the file is signed; 0 when the tool or file is missing or the
// signing failed (the file is then unchanged and `errorText`, which may be
// null and holds SETUP_PKG_ERROR_TEXT_MAX characters, says
// "Signing failed(<file>)").
BRENNIC_CAPI int GfxSignSetupPkgFile(const TCHAR* signtoolPath, const TCHAR* signPfx, const TCHAR* signPwd,
                                     const TCHAR* filePath, TCHAR* errorText);

// The Authenticode time-stamp service of the signing commands (null or empty:
// none, the default). Read by every later build.
BRENNIC_CAPI void GfxSetSetupPkgTimeStampUrl(const TCHAR* url);

// ---- tools of the package dialogs ------------------------------------------
// The installer package dialog and the main program's package page fetch their
// tools the same way.
// Unpacks a tool archive into `target` (made when missing); false when the
// archive does not exist or nothing was unpacked.
BRENNIC_API bool GfxUnzipSetupTool(const std::u16string& zip, const std::u16string& target);
// The tool archive "<name>" of the program folder (with its closing
// separator), else its "setup_util\<name>"; empty without a program folder.
BRENNIC_API std::u16string GfxSetupToolZip(const std::u16string& programFolder, const char16_t* name);
// A program of the system on PATH (Debian's makensis, osslsigncode standing
// in for signtool), as GfxResolveConsoleProgram finds it; empty when none.
BRENNIC_API std::u16string GfxFindSetupToolOnPath(const char* name);
// Whether the texts are equal, ASCII letters compared without case.
BRENNIC_API bool GfxSetupTextEqualNoCase(const std::u16string& a, const char16_t* b);
