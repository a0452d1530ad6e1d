#pragma once
// Helpers of the workbook tests: zip packages made by hand, a python3 child
// process, file listings.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "test_env.h"

namespace wbtest {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A zip archive with these entries (deflated), written to `path`.
inline bool MakeZip(const std::string& path, const Entries& entries) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zf) return false;
  bool good = true;
  for (const auto& [name, bytes] : entries) {
    zip_fileinfo zi{};
    good = good && zipOpenNewFileInZip64(zf, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) ==
                       ZIP_OK;
    good = good && zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
    good = good && zipCloseFileInZip(zf) == ZIP_OK;
  }
  return zipClose(zf, nullptr) == ZIP_OK && good;
}

// The smallest package with one sheet whose sheet part is `sheetXml`.
inline Entries MinimalPackage(const std::string& sheetXml, const std::string& workbookXml = std::string()) {
  const std::string wb = !workbookXml.empty()
                             ? workbookXml
                             : "<?xml version=\"1.0\"?><workbook "
                               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                               "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
  return Entries{
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", wb},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\"?><Relationships "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
       "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheetXml},
  };
}

struct ProcessResult {
  int status = -1;
  std::string output;
};

// Runs a command line in a child process and collects its standard output and error.
inline ProcessResult Run(const std::string& command) {
  ProcessResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = pclose(p);
  return r;
}

// The Debian python3 (where python3-openpyxl and python3-xlwt are installed)
// ahead of whatever other python3 comes first on PATH.
inline std::string Python() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// Whether python3 can import every module named (space separated).
inline bool HavePython(const std::string& modules) {
  std::string imports;
  for (size_t i = 0; i <= modules.size();) {
    size_t j = modules.find(' ', i);
    if (j == std::string::npos) j = modules.size();
    if (j > i) imports += "import " + modules.substr(i, j - i) + ";";
    i = j + 1;
  }
  return Run(Python() + " -c '" + imports + "'").status == 0;
}

// Runs a python3 script written to a file in `dir`, with the given arguments.
inline ProcessResult RunPython(const std::string& dir, const std::string& script, const std::string& args) {
  const std::string path = korvath::testing::WriteFile(dir + "/script.py", script);
  return Run(Python() + " " + path + " " + args);
}

inline std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

}  // namespace wbtest
