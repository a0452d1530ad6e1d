/*
 * Runs a Python script over a workbook and parses its text output into maps that a test can query
 * by "sheet!A1" keys. Dump picks the script by file suffix, writes it to a temporary directory,
 * runs it through RunCommand and turns its pipe-separated lines into a BookDump with Split. Both
 * scripts print the same line layout, so the parser does not care which library read the file. The
 * number and order of fields printed there must stay in step with the checks in Dump and the
 * members of CellDump.
 */
#pragma once
// Reading a saved workbook back through openpyxl (.xlsx) or xlrd (.xls), as a spreadsheet program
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

// Standard error is folded into the returned text, so a Python traceback reaches the test's
// failure message. When popen fails, `*status` is left as it was, so the caller must preset it to
// a failing value.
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

// Prefers the system interpreter when it exists, else leaves the lookup to PATH.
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

// The same lines from a binary .xls through xlrd (formatting_info=True);
// formulas show as their cached values.
inline const char kDumpXlsScript[] = R"(import sys, xlrd
wb = xlrd.open_workbook(sys.argv[1], formatting_info=True)
def colname(c):
    s = ''
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s
def col(i):
    return '-' if i in (0x7FFF, 64, None) else str(i)
def val(v):
    if isinstance(v, float) and v.is_integer(): return str(int(v))
    return str(v)
for ws in wb.sheets():
    print('S|' + ws.name)
    for (rlo, rhi, clo, chi) in ws.merged_cells:
        print('M|%s|%s%d:%s%d' % (ws.name, colname(clo), rlo + 1, colname(chi - 1), rhi))
    for c, info in ws.colinfo_map.items():
        print('W|%s|%d|%d|%g' % (ws.name, c + 1, c + 1, info.width / 256.0))
    for r in range(ws.nrows):
        for c in range(ws.ncols):
            cell = ws.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY: continue
            xf = wb.xf_list[cell.xf_index]
            f = wb.font_list[xf.font_index]
            kind = {1: 's', 2: 'n', 3: 'n', 4: 'b', 5: 'e', 6: 's'}.get(cell.ctype, '?')
            fill = str(xf.background.pattern_colour_index) if xf.background.fill_pattern == 1 else '-'
            align = {0: 'None', 1: 'left', 2: 'center', 3: 'right'}.get(xf.alignment.hor_align, '?')
            print('C|%s|%s%d|%s|%s|%s|%g|%d|%s|%s|%s|%s|%d' % (ws.name, colname(c), r + 1, kind,
                  '' if cell.ctype == 6 else val(cell.value), f.name, f.height / 20.0, 1 if f.weight >= 700 else 0,
                  col(f.colour_index), fill, col(xf.border.left_colour_index), align,
                  1 if xf.alignment.text_wrapped else 0))
)";

// Everything is kept as text, in the order of the C line after sheet and coordinate, because Dump
// fills it by position. A formula reads differently by format: openpyxl gives kind "f" and the
// formula text, xlrd gives the kind and value of the cached result.
struct CellDump {
  std::string kind, value, font, size, bold, fontColour, fill, border, align, wrap;
};

struct BookDump {
  std::vector<std::string> sheets;
  std::map<std::string, CellDump> cells;  // "sheet!A1"
  std::vector<std::string> merges;        // "sheet!K1:O2"
  std::map<std::string, std::string> widths;  // "sheet!11" (1-based column) -> width
  // Stays false unless the script exits with status 0.
  bool ok = false;

  const CellDump& at(const std::string& key) const {
    static const CellDump none{"<none>", "", "", "", "", "", "", "", "", ""};
    auto it = cells.find(key);
    return it == cells.end() ? none : it->second;
  }
  // Compares the whole range text, so "sheet!K1:O2" matches but a cell inside that range does not.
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
  // getline yields no final empty field: "a|b|" would give two parts. The extra push makes it
  // three, which keeps the field counts tested in Dump exact.
  if (!line.empty() && line.back() == '|') parts.push_back("");
  return parts;
}

inline BookDump Dump(const std::string& path) {
  BookDump d;
  const std::string dir = korvath::testing::MakeTempDir("dump");
  // The comparison is case-sensitive and looks at the last four characters, so "a.xlsx" ends in
  // "xlsx" and goes to openpyxl.
  const bool xls = path.size() > 4 && path.compare(path.size() - 4, 4, ".xls") == 0;
  const std::string script = korvath::testing::WriteFile(dir + "/dump.py", xls ? kDumpXlsScript : kDumpScript);
  int status = -1;
  const std::string out = RunCommand(Python() + " " + script + " '" + path + "'", &status);
  // A non-fatal check, as gtest's ASSERT macros cannot be used in a function that returns a value.
  // Parsing goes on and the caller can test `ok`.
  EXPECT_EQ(status, 0) << out;
  d.ok = status == 0;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    // A line counts only when both its tag and its number of fields match; other output, such as
    // warnings, is passed over.
    const auto p = Split(line);
    if (p.size() == 2 && p[0] == "S") d.sheets.push_back(p[1]);
    if (p.size() == 3 && p[0] == "M") d.merges.push_back(p[1] + "!" + p[2]);
    // One entry may span several columns: W|s|3|5|12 stores "12" under "s!3", "s!4" and "s!5".
    if (p.size() == 5 && p[0] == "W")
      for (int c = std::stoi(p[2]); c <= std::stoi(p[3]); ++c) d.widths[p[1] + "!" + std::to_string(c)] = p[4];
    if (p.size() == 13 && p[0] == "C")
      d.cells[p[1] + "!" + p[2]] = CellDump{p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12]};
  }
  return d;
}


}  // namespace wbdump
