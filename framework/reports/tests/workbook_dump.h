#pragma once
// Reading a saved workbook back through openpyxl, as a spreadsheet program
// sees it: values, fonts, fills, border colours, alignment, merges and widths.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_env.h"

namespace wbdump {

inline std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  *status = pclose(p);
  return out;
}

inline std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

// One line per cell: C|sheet|A1|kind|value|font|size|bold|fontColour|fill|borderColour|align|wrap;
// merges M|sheet|range, column widths W|sheet|min|max|width.
inline const char kDumpScript[] = R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def col(c):
    if c is None: return '-'
    if c.type == 'indexed': return str(c.indexed)
    if c.type == 'rgb': return 'rgb:' + str(c.rgb)
    return c.type
def val(v):
    if isinstance(v, float) and v.is_integer(): return str(int(v))
    return '' if v is None else str(v)
for ws in wb.worksheets:
    print('S|' + ws.title)
    for r in ws.merged_cells.ranges: print('M|%s|%s' % (ws.title, r.coord))
    for k, d in ws.column_dimensions.items():
        if d.width is not None: print('W|%s|%d|%d|%g' % (ws.title, d.min, d.max, d.width))
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style: continue
            f = c.font
            fill = str(c.fill.fgColor.indexed) if c.fill.fill_type == 'solid' else '-'
            print('C|%s|%s|%s|%s|%s|%g|%d|%s|%s|%s|%s|%d' % (ws.title, c.coordinate, c.data_type, val(c.value),
                  f.name, f.sz or 0, 1 if f.b else 0, col(f.color), fill, col(c.border.left.color),
                  c.alignment.horizontal, 1 if c.alignment.wrap_text else 0))
)";

struct CellDump {
  std::string kind, value, font, size, bold, fontColour, fill, border, align, wrap;
};

struct BookDump {
  std::vector<std::string> sheets;
  std::map<std::string, CellDump> cells;  // "sheet!A1"
  std::vector<std::string> merges;        // "sheet!K1:O2"
  std::map<std::string, std::string> widths;  // "sheet!11" (1-based column) -> width
  bool ok = false;

  const CellDump& at(const std::string& key) const {
    static const CellDump none{"<none>", "", "", "", "", "", "", "", "", ""};
    auto it = cells.find(key);
    return it == cells.end() ? none : it->second;
  }
  bool merged(const std::string& key) const {
    for (const auto& m : merges)
      if (m == key) return true;
    return false;
  }
};

inline std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, '|')) parts.push_back(part);
  if (!line.empty() && line.back() == '|') parts.push_back("");
  return parts;
}

inline BookDump Dump(const std::string& path) {
  BookDump d;
  const std::string dir = korvath::testing::MakeTempDir("dump");
  const std::string script = korvath::testing::WriteFile(dir + "/dump.py", kDumpScript);
  int status = -1;
  const std::string out = RunCommand(Python() + " " + script + " '" + path + "'", &status);
  EXPECT_EQ(status, 0) << out;
  d.ok = status == 0;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    const auto p = Split(line);
    if (p.size() == 2 && p[0] == "S") d.sheets.push_back(p[1]);
    if (p.size() == 3 && p[0] == "M") d.merges.push_back(p[1] + "!" + p[2]);
    if (p.size() == 5 && p[0] == "W")
      for (int c = std::stoi(p[2]); c <= std::stoi(p[3]); ++c) d.widths[p[1] + "!" + std::to_string(c)] = p[4];
    if (p.size() == 13 && p[0] == "C")
      d.cells[p[1] + "!" + p[2]] = CellDump{p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12]};
  }
  return d;
}


}  // namespace wbdump
