#pragma once
// Helpers of the workbook exchange tests: python3 with openpyxl as the
// independent reader of the books written, with checks of the sheet frame and
// the cell styles the exports use.
#include <gtest/gtest.h>

#include <string>

#include "test_env.h"
#include "test_util.h"

namespace excel_test {

inline std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The reader's common part: the book, cell access by 0-based addresses and a
// style check against the styles of the exports.
inline const char kPythonPrelude[] = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def v(ws, r, c):
    return ws.cell(row=r + 1, column=c + 1).value
def row(ws, r, n):
    return [v(ws, r, c) for c in range(n)]
def width(ws, c):
    # openpyxl keeps a run of columns of one width under its first letter.
    for d in ws.column_dimensions.values():
        if d.min <= c + 1 <= d.max:
            return d.width
    return None
def widths(ws, n):
    return [width(ws, c) for c in range(n)]
def style(ws, r, c, size, bold, color, horizontal, fill):
    cell = ws.cell(row=r + 1, column=c + 1)
    f = cell.font
    where = "%s(%d,%d)" % (ws.title, r, c)
    assert f.name == "Times New Roman", (where, f.name)
    assert float(f.sz) == size, (where, f.sz)
    assert bool(f.b) == bold, (where, f.b)
    assert f.color.indexed == color, (where, f.color)
    assert cell.alignment.horizontal == horizontal, (where, cell.alignment.horizontal)
    assert cell.alignment.vertical == "center", (where, cell.alignment.vertical)
    for side in (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom):
        assert side.style == "thin" and side.color.indexed == 8, (where, side)
    if fill:
        assert cell.fill.fill_type == "solid" and cell.fill.fgColor.indexed == fill, (where, cell.fill)
    else:
        assert cell.fill.fill_type is None, (where, cell.fill.fill_type)
def title(ws, r, c): style(ws, r, c, 14, True, 10, "center", 26)
def header(ws, r, c): style(ws, r, c, 11, True, 12, "left", 26)
def plain(ws, r, c): style(ws, r, c, 10, False, 8, "left", None)
def accent(ws, r, c): style(ws, r, c, 10, False, 10, "left", None)
def serial_header(ws, r, c): style(ws, r, c, 12, True, 12, "left", None)
def frame(ws, merge):
    assert v(ws, 0, 2) == "개발자" and v(ws, 0, 3), row(ws, 0, 4)
    assert v(ws, 0, 4) == ws.title, v(ws, 0, 4)
    title(ws, 0, 4)
    assert merge in [str(m) for m in ws.merged_cells.ranges], ws.merged_cells.ranges
    assert v(ws, 1, 2) == "저장일", v(ws, 1, 2)
    import re
    assert re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", v(ws, 1, 3)), v(ws, 1, 3)
)PY";

// Runs `script` with the book as its argument; the reader's output on failure.
inline ::testing::AssertionResult RanByPython(const std::string& dir, const std::string& book,
                                              const std::string& script) {
  const auto r = wbtest::RunPython(dir, script, book);
  if (r.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.output;
}

// Runs the prelude and `checks` on the book; the reader's output on failure.
inline ::testing::AssertionResult CheckedByOpenpyxl(const std::string& dir, const std::string& book,
                                             const std::string& checks) {
  return RanByPython(dir, book, std::string(kPythonPrelude) + checks);
}

// A test of one book, `file` in a fresh folder named after `folder`; skipped
// when the reader is missing.
class BookTest : public ::testing::Test {
 protected:
  BookTest(const char* folder, const char* file) : folder_(folder), file_(file) {}
  void SetUp() override {
    if (!wbtest::HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    dir = korvath::testing::MakeTempDir(folder_);
    book = dir + "/" + file_;
  }
  std::string dir, book;

 private:
  const char* folder_;
  const char* file_;
};

}  // namespace excel_test
