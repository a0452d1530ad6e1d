// The recordset's client cursor against raw ODBC on the same SQLite table of
// 100,000 rows x 10 columns (SQLite ODBC driver, one temporary file, made
// once per run):
//   BM_RawOdbcWalk         SQLExecDirect + SQLFetch + SQLGetData of every cell
//   BM_RecordsetWalk       CADORecordset::Open + GetFieldValue of every cell
//                          (int, double, CString, COleDateTime targets)
//   BM_RecordsetOpen       the open alone
//   BM_RecordsetFind       Find of a row near the end, from the first row
//   BM_RecordsetMemory     heap taken by an open recordset against the data
//                          size (numbers at their type's width, texts in UTF-8)
// Both walks keep their connection open between iterations and read the same
// cells into the same kinds of targets.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <string>

#include "ado_raw_odbc.h"
#include "ado_recordset.h"
#include "odbc_fixture.h"
#include "platform/base/codepage.h"

namespace {

constexpr int kRows = 100000;

const std::string& DatabasePath() {
  static const std::string path = [] {
    const std::string p = korvath::testing::MakeTempDir("ado_bench") + "/bench.db";
    CADODatabase db;
    db.Open(CString(korvath::testing::SqliteOdbcString(p).c_str()));
    db.Execute(u"CREATE TABLE bench (id INTEGER PRIMARY KEY, i1 INTEGER, i2 INTEGER, i3 INTEGER, r1 DOUBLE, "
               u"r2 DOUBLE, s1 VARCHAR(24), s2 VARCHAR(24), s3 VARCHAR(24), d TIMESTAMP)");
    db.Execute(u"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
               u"INSERT INTO bench SELECT x, x * 3, x % 1000, -x, x * 0.5, x / 7.0, 'name ' || x, "
               u"printf('%08d', x), 'text value ' || (x % 97), '2024-01-01 10:00:00' FROM c");
    return p;
  }();
  return path;
}

void BM_RawOdbcWalk(benchmark::State& state) {
  RawOdbcSession session(korvath::testing::SqliteOdbcString(DatabasePath()));
  if (!session.Ok()) {
    state.SkipWithError("no SQLite ODBC driver");
    return;
  }
  long long cells = 0;
  for (auto _ : state) cells += session.WalkAll("SELECT * FROM bench");
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawOdbcWalk)->Unit(benchmark::kMillisecond);

void BM_RecordsetWalk(benchmark::State& state) {
  CADODatabase db;
  db.Open(CString(korvath::testing::SqliteOdbcString(DatabasePath()).c_str()));
  long long cells = 0;
  for (auto _ : state) {
    CADORecordset rs(&db);
    rs.Open(u"SELECT * FROM bench", CADORecordset::openQuery);
    int i = 0;
    double d = 0;
    CString text;
    COleDateTime when;
    while (!rs.IsEOF()) {
      for (int c = 0; c < 4; ++c) rs.GetFieldValue(c, i);
      for (int c = 4; c < 6; ++c) rs.GetFieldValue(c, d);
      for (int c = 6; c < 9; ++c) rs.GetFieldValue(c, text);
      rs.GetFieldValue(9, when);
      benchmark::DoNotOptimize(i);
      benchmark::DoNotOptimize(d);
      cells += 10;
      rs.MoveNext();
    }
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordsetWalk)->Unit(benchmark::kMillisecond);

// The open alone (fetch into the column store), to tell it from the walk.
void BM_RecordsetOpen(benchmark::State& state) {
  CADODatabase db;
  db.Open(CString(korvath::testing::SqliteOdbcString(DatabasePath()).c_str()));
  for (auto _ : state) {
    CADORecordset rs(&db);
    rs.Open(u"SELECT * FROM bench", CADORecordset::openQuery);
    benchmark::DoNotOptimize(rs.GetRecordCount());
  }
}
BENCHMARK(BM_RecordsetOpen)->Unit(benchmark::kMillisecond);

void BM_RecordsetFind(benchmark::State& state) {
  CADODatabase db;
  db.Open(CString(korvath::testing::SqliteOdbcString(DatabasePath()).c_str()));
  CADORecordset rs(&db);
  rs.Open(u"SELECT * FROM bench", CADORecordset::openQuery);
  const char16_t* criteria = state.range(0) == 0 ? u"s2 = '00099990'" : u"i1 = 299970";
  for (auto _ : state) {
    BOOL found = rs.FindFirst(criteria);
    benchmark::DoNotOptimize(found);
  }
  int id = 0;
  rs.GetFieldValue(0, id);
  state.counters["found_id"] = id;
}
BENCHMARK(BM_RecordsetFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RecordsetMemory(benchmark::State& state) {
  CADODatabase db;
  db.Open(CString(korvath::testing::SqliteOdbcString(DatabasePath()).c_str()));
  double heap = 0, held = 0, data = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto* rs = new CADORecordset(&db);
    rs->Open(u"SELECT * FROM bench", CADORecordset::openQuery);
    heap = static_cast<double>(mallinfo2().uordblks - before);
    held = static_cast<double>(rs->GetRecordset()->MemoryBytes());
    // The data: numbers at their type's width, texts in UTF-8 bytes.
    data = 0;
    ado::Recordset& r = *rs->GetRecordset();
    for (r.MoveFirst(); !r.GetEndOfFile(); r.MoveNext()) {
      for (int c = 0; c < 10; ++c) {
        const _variant_t v = r.Value(c);
        if (v.vt == VT_BSTR) data += static_cast<double>(platform::WideToUtf8(v.bstrVal).size());
        else if (v.vt == VT_I4 || v.vt == VT_R4) data += 4;
        else if (v.vt != VT_NULL) data += 8;
      }
    }
    delete rs;
  }
  state.counters["data_MiB"] = data / (1 << 20);
  state.counters["heap_MiB"] = heap / (1 << 20);
  state.counters["store_MiB"] = held / (1 << 20);
  state.counters["heap_per_data"] = heap / data;
}
BENCHMARK(BM_RecordsetMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
