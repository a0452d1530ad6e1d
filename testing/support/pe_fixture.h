#pragma once
// Windows program files with a version resource, made at test time with the
// MinGW-w64 binutils (windres and ld of binutils-mingw-w64-x86-64): a resource
// script is compiled to COFF and linked into a PE32+ image without code.
#include <cstdlib>
#include <fstream>
#include <string>

namespace korvath::testing {

// Writes `folder`/`name` (a PE image) whose VERSIONINFO has the file version
// "a,b,c,d" (`fileVersion`) and the given string-table lines (VALUE lines of
// the "040904b0" block). Without `withVersion` the image has no version
// resource at all. Returns the image path, or an empty text when the tools
// failed (their messages went to stderr).
inline std::string MakePeImage(const std::string& folder, const std::string& name, const std::string& fileVersion,
                               const std::string& stringValues = "VALUE \"FileVersion\", \"test\"",
                               bool withVersion = true) {
  const std::string rc = folder + "/" + name + ".rc", obj = folder + "/" + name + ".o", out = folder + "/" + name;
  {
    std::ofstream f(rc);
    if (withVersion) {
      f << "1 VERSIONINFO\nFILEVERSION " << fileVersion << "\nPRODUCTVERSION 9,8,7,6\nFILEOS 0x40004\nFILETYPE 0x1\n"
        << "BEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n  BLOCK \"040904b0\"\n  BEGIN\n   " << stringValues
        << "\n  END\n END\n BLOCK \"VarFileInfo\"\n BEGIN\n  VALUE \"Translation\", 0x409, 1200\n END\nEND\n";
    } else {
      f << "7 RCDATA\nBEGIN\n \"data\"\nEND\n";
    }
  }
  const std::string cmd = "x86_64-w64-mingw32-windres -c 65001 --preprocessor=cat '" + rc + "' -O coff -o '" + obj +
                          "' && x86_64-w64-mingw32-ld --dll -e 0 -o '" + out + "' '" + obj + "'";
  if (std::system(cmd.c_str()) != 0) return std::string();
  return out;
}

}  // namespace korvath::testing
