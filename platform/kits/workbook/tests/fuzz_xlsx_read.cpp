// libFuzzer target for the .xlsx reader: any bytes either load or give an
// error result; a loaded book is walked cell by cell. An input that starts
// with 'W' or 'S' is put into a valid package as its worksheet or shared
// strings part, so that mutations reach the XML readers past the checksums.
#include <unistd.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/kits/workbook.h"

namespace wb = platform::workbook;

namespace {

// Turns each fuzz input into a package the reader can load, then reads back the cells of whatever
// loaded. Wrap writes a five-part zip to disk around a chosen worksheet and string table, and the
// entry point loads that file by path; other inputs go to the reader straight from memory. The zip
// must be closed before the load, since its directory is written last, and the file is removed
// before the cells are walked.
bool Wrap(const std::string& path, const std::string& sheet, const std::string& strings) {
  const std::string ns = "http://schemas.openxmlformats.org/";
  // The parts form a chain: the root relationships name the workbook, id "a" leads to s.xml and id
  // "b" to t.xml, with targets relative to xl/. Breaking one link would leave the fuzzed part
  // unread.
  const std::pair<const char*, std::string> parts[] = {
      {"_rels/.rels", "<Relationships xmlns=\"" + ns + "package/2006/relationships\"><Relationship Id=\"r\" Type=\"" +
                          ns + "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns:r=\"" + ns + "officeDocument/2006/relationships\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"a\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships><Relationship Id=\"a\" Type=\"" + ns + "officeDocument/2006/relationships/worksheet\" Target=\"s.xml\"/>"
       "<Relationship Id=\"b\" Type=\"" + ns + "officeDocument/2006/relationships/sharedStrings\" Target=\"t.xml\"/></Relationships>"},
      {"xl/s.xml", sheet},
      {"xl/t.xml", strings},
  };
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zf) return false;
  for (const auto& [name, bytes] : parts) {
    zip_fileinfo zi{};
    // Method 0 stores the bytes uncompressed.
    zipOpenNewFileInZip64(zf, name, &zi, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0);
    zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zf);
  }
  return zipClose(zf, nullptr) == ZIP_OK;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto book = wb::Book::Create(wb::BookKind::Xml);
  if (!book) return 0;
  bool loaded;
  // A zip starts with 'P', so ordinary packages take the memory path.
  if (size > 0 && (data[0] == 'W' || data[0] == 'S')) {
    static const std::string path = "/tmp/xlsx_fuzz_" + std::to_string(getpid()) + ".xlsx";
    // The first byte only selects the part; an input of one byte gives an empty part.
    const std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string sst = "<sst><si><t>a</t></si><si><t>b</t></si></sst>";
    // The cell holds index 1, the second string, so a fuzzed table is looked up and not just
    // parsed.
    const std::string sheet = "<worksheet><sheetData><row><c t=\"s\"><v>1</v></c></row></sheetData></worksheet>";
    if (!Wrap(path, data[0] == 'W' ? xml : sheet, data[0] == 'S' ? xml : sst)) return 0;
    loaded = book->loadUtf8(path);
    std::remove(path.c_str());
  } else {
    loaded = book->loadXlsxFromMemory(data, size);
  }
  if (!loaded) return 0;
  for (int i = 0; i < book->sheetCount(); ++i) {
    wb::Sheet* s = book->sheet(i);
    // The last row and column are exclusive. The caps stop two distant cells from making a huge
    // walk: used rows from 10 on end at 210 at the latest.
    const int lastRow = s->lastRow() < s->firstRow() + 200 ? s->lastRow() : s->firstRow() + 200;
    const int lastCol = s->lastCol() < s->firstCol() + 50 ? s->lastCol() : s->firstCol() + 50;
    for (int r = s->firstRow(); r < lastRow; ++r) {
      for (int c = s->firstCol(); c < lastCol; ++c) {
        // Reset for each cell, so a format from the previous cell is never used.
        wb::Format* f = nullptr;
        s->readStr(r, c, &f);
        s->readNum(r, c);
        s->readFormula(r, c);
        s->isDate(r, c);
        if (f) f->font()->name();
      }
    }
    int r1, r2, c1, c2;
    s->getMerge(0, 0, &r1, &r2, &c1, &c2);
  }
  return 0;
}
