#pragma once
// Lawsuit workbooks for the court-document tests, made and read back by
// python3 with openpyxl (the independent writer and reader).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_env.h"

namespace court_test {

inline std::string Python() { return "/usr/bin/python3"; }

inline bool HaveOpenpyxl() {
  static const int ok = std::system((Python() + " -c 'import openpyxl' >/dev/null 2>&1").c_str());
  return ok == 0;
}

// Runs `script` with `book` as its argument; the script's output on failure.
inline ::testing::AssertionResult RunPython(const std::string& dir, const std::string& script,
                                            const std::string& book) {
  const std::string path = korvath::testing::WriteFile(dir + "/script.py", script);
  const std::string out = dir + "/script.out";
  const int status = std::system((Python() + " " + path + " '" + book + "' >" + out + " 2>&1").c_str());
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << korvath::testing::ReadFile(out);
}

// Both sheets with five header rows, data from row index 5 in the layout the
// export writes (lawsuits: no, in progress, kind, case, title, plaintiff,
// defendant, both party texts, start, period, end, folder; keywords: no, use,
// kind, category, keywords, note).
//  - 2023가합100 in progress, 25 plaintiffs, 2 defendants, a date cell as
//    the start, a folder;
//  - 2023가단200 in progress ("소송번호" kind), 2 plaintiffs, no defendants;
//  - 2022나300 completed, with a folder;
//  - a row without a case number, a second 2023가합100 (the first is kept),
//    a row of another kind;
//  - three keyword rows, two of them "준비서면".
inline const char kMakeBook[] = R"PY(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
law = wb.active
law.title = "소송 목록"
kw = wb.create_sheet("소송서류 분류 키워드")
for ws in (law, kw):
    ws.cell(row=1, column=5, value=ws.title)
    ws.cell(row=2, column=3, value="저장일")
law.cell(row=5, column=1, value="No")
def put(ws, r, values):
    for c, v in enumerate(values):
        if v is not None:
            ws.cell(row=r + 1, column=c + 1, value=v)
p25 = "; ".join("원고%d:8001%02d-1234567/서울 %d길" % (i, i, i) for i in range(1, 26))
put(law, 5, [1, "O", "소송정보", "2023가합100", "대여금", "홍길동", "김철수", p25,
             "김철수:700101-1000000/부산; 이영희:/", datetime.datetime(2023, 3, 1), None, "2023-09-30",
             "D:\\cases\\100"])
put(law, 6, [2, "O", "소송번호", "2023가단200", "손해배상", "박민수", "최지우",
             "박민수:1/대구;  ; 정수:2/광주", "", "2023-05-02", None, None, ""])
put(law, 7, [3, "X", "소송정보", "2022나300", "임대차", "갑", "을", "갑:/", "을:/", "2022-01-01", None,
             "2022-12-31", "/srv/300"])
put(law, 8, [4, "O", "소송정보", "", "번호 없음", "a", "b", "", "", None, None, None, ""])
put(law, 9, [5, "O", "소송정보", "2023가합100", "중복", "x", "y", "x:/", "y:/", None, None, None, ""])
put(law, 10, [6, "O", "메모", "2023메모1", "메모", "", "", "", "", None, None, None, ""])
put(kw, 5, [1, "O", "문서종류", "준비서면", "준비서면;답변서", "첫째"])
put(kw, 6, [2, "O", "문서종류", "서증", "갑제;을제", ""])
put(kw, 7, [3, "X", "문서종류", "준비서면", "참고서면", "둘째"])
wb.save(sys.argv[1])
)PY";

// Reader prelude: `law` and `kw` sheets, `v(ws, r, c)` by 0-based address
// and `rows(ws)` the data rows from index 5 with a case or category.
inline const char kReadBook[] = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
law = wb["소송 목록"]
kw = wb["소송서류 분류 키워드"]
def v(ws, r, c):
    return ws.cell(row=r + 1, column=c + 1).value
def rows(ws):
    out = {}
    for r in range(5, ws.max_row):
        if v(ws, r, 3):
            out[v(ws, r, 3)] = [v(ws, r, c) for c in range(13)]
    return out
)PY";

}  // namespace court_test
