#pragma once
// What the tests that build real installers share: Debian's makensis with a
// KillProc plug-in stub (assembled here with binutils-mingw-w64-i686) in a
// linked copy of its folder (NSISDIR points there), osslsigncode, a
// throw-away PKCS#12 key made by openssl with its certificate, and the files
// of a small Windows application (program and json.dll as PE images, the
// installer's icons and banner). Made once per test program; header only.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pe_fixture.h"
#include "test_env.h"
#include "test_helpers.h"

namespace korvath::testing {

// The password of the kit's key.
inline constexpr const char* kSetupKitPassword = "s3cret-Pfx!";

// A 16x16 32-bit icon, as makensis accepts it.
inline std::string SetupKitIconBytes() {
  std::string b;
  auto u16 = [&](int v) { b += char(v & 255), b += char((v >> 8) & 255); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u16(0), u16(1), u16(1);
  b += char(16), b += char(16), b += char(0), b += char(0);
  u16(1), u16(32), u32(40 + 16 * 16 * 4 + 16 * 4), u32(22);
  u32(40), u32(16), u32(32), u16(1), u16(32), u32(0), u32(16 * 16 * 4 + 16 * 4), u32(0), u32(0), u32(0), u32(0);
  for (int i = 0; i < 16 * 16; ++i) u32(0xFF3060C0u);
  b += std::string(16 * 4, '\0');
  return b;
}

// A 2x2 24-bit bitmap.
inline std::string SetupKitBitmapBytes() {
  std::string b = "BM";
  auto u16 = [&](int v) { b += char(v & 255), b += char((v >> 8) & 255); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u32(54 + 16), u32(0), u32(54);
  u32(40), u32(2), u32(2), u16(1), u16(24), u32(0), u32(16), u32(2835), u32(2835), u32(0), u32(0);
  b += std::string(16, '\x7F');
  return b;
}

// A folder like the system's NSIS folder, every item linked, the plug-ins of
// the Unicode target linked one by one (so that one can be added or left
// out). Returns that plug-ins folder.
inline std::string LinkNsisFolder(const std::string& nsis) {
  namespace fs = std::filesystem;
  const std::string plugins = nsis + "/Plugins/x86-unicode";
  fs::create_directories(plugins);
  for (const auto& e : fs::directory_iterator("/usr/share/nsis"))
    if (e.path().filename() != "Plugins") fs::create_symlink(e.path(), nsis + "/" + e.path().filename().string());
  for (const auto& e : fs::directory_iterator("/usr/share/nsis/Plugins/x86-unicode"))
    fs::create_symlink(e.path(), plugins + "/" + e.path().filename().string());
  return plugins;
}

struct SetupKit {
  bool ready = false;
  std::string why;  // what is missing when not ready
  // root: the kit's folder; nsis: the NSIS folder copy (NSISDIR); stage: the
  // application's files (Viewer.exe, json.dll, res\, data\readme.txt).
  std::string root, nsis, makensis, osslsigncode, pfx, cert, stage;
};

inline const SetupKit& SetupKitTools() {
  static const SetupKit kit = [] {
    namespace fs = std::filesystem;
    SetupKit k;
    k.root = MakeTempDir("setup_pkg_kit");
    k.makensis = Shell("command -v makensis");
    k.osslsigncode = Shell("command -v osslsigncode");
    while (!k.makensis.empty() && k.makensis.back() == '\n') k.makensis.pop_back();
    while (!k.osslsigncode.empty() && k.osslsigncode.back() == '\n') k.osslsigncode.pop_back();
    if (k.makensis.empty() || k.osslsigncode.empty()) {
      k.why = "makensis or osslsigncode missing";
      return k;
    }
    k.nsis = k.root + "/nsis";
    const std::string plugins = LinkNsisFolder(k.nsis);
    // The stub: a 32-bit Windows library exporting KillProcesses, which
    // returns at once.
    WriteFile(k.root + "/killproc.s",
              ".text\n.globl _KillProcesses\n_KillProcesses:\n  ret\n"
              ".globl _DllMain@12\n_DllMain@12:\n  movl $1, %eax\n  ret $12\n"
              ".section .drectve\n.ascii \" -export:KillProcesses\"\n");
    int rc = 0;
    Shell("(i686-w64-mingw32-as -o '" + k.root + "/killproc.o' '" + k.root + "/killproc.s' && i686-w64-mingw32-ld --dll -e _DllMain@12 -o '" +
              plugins + "/KillProc.dll' '" + k.root + "/killproc.o')",
          &rc);
    if (rc != 0) {
      k.why = "the KillProc stub could not be built (binutils-mingw-w64-i686)";
      return k;
    }
    setenv("NSISDIR", k.nsis.c_str(), 1);
    // A self-signed signing certificate in a PFX.
    k.pfx = k.root + "/sign.pfx";
    k.cert = k.root + "/sign.pem";
    Shell("(openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + k.root + "/sign.key' -out '" + k.cert +
              "' -days 2 -subj '/CN=Korvath Test Signer' && openssl pkcs12 -export -inkey '" + k.root +
              "/sign.key' -in '" + k.cert + "' -out '" + k.pfx + "' -passout pass:" + kSetupKitPassword + ")",
          &rc);
    if (rc != 0) {
      k.why = "openssl could not make the PFX";
      return k;
    }
    // The application: its program and json.dll (small PE images), icons.
    k.stage = k.root + "/app";
    fs::create_directories(k.stage + "/res");
    fs::create_directories(k.stage + "/data");
    const std::string pe = k.root + "/pe";
    fs::create_directories(pe);
    if (MakePeImage(pe, "Viewer.exe", "1,2,0,0",
                    "VALUE \"CompanyName\", \"  Acme Soft http://www.acme.example/(home)\"\n"
                    "   VALUE \"ProductName\", \"Acme Viewer\"\n   VALUE \"ProductVersion\", \"1.2\"")
            .empty() ||
        MakePeImage(pe, "json.dll", "1,0,0,0").empty()) {
      k.why = "windres/ld could not make the PE images";
      return k;
    }
    fs::copy_file(pe + "/Viewer.exe", k.stage + "/Viewer.exe");
    fs::copy_file(pe + "/json.dll", k.stage + "/json.dll");
    WriteFile(k.stage + "/res/install.ico", SetupKitIconBytes());
    WriteFile(k.stage + "/res/uninstall.ico", SetupKitIconBytes());
    WriteFile(k.stage + "/res/installer_logo.bmp", SetupKitBitmapBytes());
    WriteFile(k.stage + "/data/readme.txt", "readme\n");
    k.ready = true;
    return k;
  }();
  return kit;
}

// Zips a folder with python's zipfile; `extra` (name, bytes) entries are
// added as given (names that leave the folder among them). Returns the zip
// path, empty when python failed.
inline std::string SetupKitZip(const std::string& folder, const std::string& zip,
                               const std::vector<std::pair<std::string, std::string>>& extra = {}) {
  std::string script = "import zipfile,os,sys\nz=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED)\n"
                       "for r,d,f in os.walk(sys.argv[1]):\n"
                       "  for n in f:\n"
                       "    p=os.path.join(r,n); z.write(p, os.path.relpath(p, sys.argv[1]))\n";
  for (const auto& [name, bytes] : extra) script += "z.writestr('" + name + "', '" + bytes + "')\n";
  script += "z.close()\n";
  WriteFile(zip + ".py", script);
  int rc = 0;
  Shell("python3 '" + zip + ".py' '" + folder + "' '" + zip + "'", &rc);
  return rc == 0 ? zip : std::string();
}

// `osslsigncode verify` of a file against the kit's certificate: its output,
// empty when the verification failed.
inline std::string SetupKitVerify(const std::string& file) {
  int rc = 0;
  const std::string text = Shell("osslsigncode verify -CAfile '" + SetupKitTools().cert + "' -in '" + file + "'", &rc);
  return rc == 0 ? text : std::string();
}

}  // namespace korvath::testing
