// Opening and saving a module in the column-definition dialog's core: a
// module of 125 columns on each tab of four screens and a words dictionary
// of 20,000 words in a copy of the prepared settings database. LoadData
// (module definition, words and error codes into the grids) beside a bare
// SQLite read of the same rows, and SaveFieldDefines of one tab to the
// database.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../authoring_db.h"
#include "coldef_records.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "plugin_coldef_dlg.h"

namespace {

constexpr int kColumns = 125;
constexpr int kTabs = 8;  // four screens, a left and a right tab each
constexpr int kWords = 20000;
constexpr int kMenuIdx = 9100;

// One stored text of the module: a line per tab, `columns` pieces joined by
// the separator, each made by `piece(tab, column)`.
template <class Piece>
std::string Lines(char separator, Piece piece) {
  std::string text;
  for (int t = 0; t < kTabs; ++t) {
    if (t) text += '\n';
    for (int c = 1; c <= kColumns; ++c) {
      if (c > 1) text += separator;
      text += piece(t, c);
    }
  }
  return text;
}

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A copy of the prepared database with the module and the words; empty when
// it could not be made.
std::string MakeDatabase() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("coldef_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path path = folder / "app-settings.db";
  std::error_code ec;
  fs::copy_file(KV_STAGED_SETTINGS_DB, path, fs::copy_options::overwrite_existing, ec);
  if (ec) return {};
  const std::u16string wide = platform::Utf8ToWide(path.string());
  sqlite3* db = kv_authoring::OpenAuthoringDb(wide.c_str());
  if (!db) return {};
  bool ok = Exec(db, "BEGIN");
  {
    const char* const languages[] = {"eng", "kor", "chn", "jpn", "vtn", "tai", "my"};
    std::string sql =
        "INSERT INTO APP_MENU_INFO (menu_idx, app_idx, com_idx, group_idx, is_valid, menu_title, menu_code, "
        "res_version, child_cnt, child_col_cnt, col_types, col_fields, child_cols, col_flags, col_constraints, "
        "tab_titles, context_menu";
    for (const char* l : languages) sql += std::string(", child_titles_") + l;
    sql += ") VALUES (?1, 1, 1, 1, 1, 'bench', 'bench.module', 16777217, 4, 125, ?2, ?3, ?4, ?5, ?6, ?7, ?8";
    for (int i = 0; i < 7; ++i) sql += ", ?" + std::to_string(9 + i);
    sql += ")";
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK;
    auto bind = [&](int index, const std::string& text) {
      sqlite3_bind_text(st, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    };
    if (ok) {
      sqlite3_bind_int(st, 1, kMenuIdx);
      const char types[] = "nsfxcdDsuv";
      bind(2, Lines(';', [&](int, int c) { return std::string(1, types[c % 10]); }));
      bind(3, Lines(';', [](int t, int c) { return "field_" + std::to_string(t) + "_" + std::to_string(c); }));
      bind(4, Lines(';', [](int, int c) { return std::to_string(50 + c % 50); }));
      bind(5, Lines(';', [](int, int c) { return std::to_string(c % 4); }));
      bind(6, Lines('\t', [](int, int c) { return "key" + std::to_string(c) + ":value"; }));
      bind(7, "탭1;Tab1;;;;;\r탭2;Tab2;;;;;\r탭3;Tab3;;;;;\r탭4;Tab4;;;;;");
      bind(8, "menu1\rmenu2\rmenu3\rmenu4");
      for (int i = 0; i < 7; ++i) {
        bind(9 + i, Lines(';', [&](int t, int c) {
               return c == 1 ? std::string("title ") + languages[i] + std::to_string(t)
                             : std::string(languages[i]) + " caption " + std::to_string(c);
             }));
      }
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(st);
  }
  {
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db,
                                  "INSERT INTO WORD_CODE (word_idx, com_idx, group_idx, code, def_name, description, "
                                  "is_valid, title, title_eng, title_kor, title_chn, title_jpn, title_vtn, title_tai, "
                                  "title_my, title_ind, title_esp) VALUES (?1, 1, ?2, ?3, ?3, 'comment', 1, ?4, ?5, "
                                  "?4, ?6, ?6, ?5, ?5, ?5, ?5, ?5)",
                                  -1, &st, nullptr) == SQLITE_OK;
    for (int i = 1; ok && i <= kWords; ++i) {
      const std::string code = "WORD_" + std::to_string(i);
      const std::string kor = "단어 " + std::to_string(i);
      const std::string eng = "Word " + std::to_string(i);
      const std::string chn = "字 " + std::to_string(i);
      sqlite3_bind_int(st, 1, 100000 + i);
      sqlite3_bind_int(st, 2, i % 7);
      sqlite3_bind_text(st, 3, code.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 4, kor.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 5, eng.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 6, chn.c_str(), -1, SQLITE_TRANSIENT);
      ok = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  ok = ok && Exec(db, "COMMIT") && kv_authoring::MirrorMenuInfoToLegacyView(db, kMenuIdx);
  kv_authoring::CloseAuthoringDb(db);
  return ok ? path.string() : std::string();
}

const std::string& Database() {
  static const std::string path = MakeDatabase();
  return path;
}

struct Core {
  Core() {
    platform::ui::EnsureApplication();
    user.com_idx = 1;
    user.user_idx = 7;
    user.level = 90;
    wide = platform::Utf8ToWide(Database());
    core.SetConfigDbPath(wide.c_str());
    core.SetUserInfo(&user);
    core.m_curModule.app_idx = 1;
    core.SetUpGrids();
  }
  // Whether the module and the words arrived in the grids.
  bool Loaded() {
    CVexaColsRecord* fields = core.m_pColsRows[COLDEF_ROW_FIELDS];
    return core.m_wndWordGrid.GetRecords()->GetCount() >= kWords && fields &&
           CString(fields->GetTextValue(4 + kColumns)) == CString(u"field_0_125");
  }
  login_info_s user{};
  std::u16string wide;
  CPlugInColDefCore core{nullptr, nullptr};
};

void BM_LoadData(benchmark::State& state) {
  if (Database().empty()) {
    state.SkipWithError("the database was not made");
    return;
  }
  Core c;
  for (auto _ : state) {
    c.core.LoadData(kMenuIdx, 0);
    benchmark::DoNotOptimize(c.core.m_wndWordGrid.GetRows()->GetCount());
  }
  if (!c.Loaded()) state.SkipWithError("the module or the words were not loaded");
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

// The same rows read with SQLite alone: the module's stored texts and every
// column of every word, each column's text touched.
void BM_BareSqliteRead(benchmark::State& state) {
  if (Database().empty()) {
    state.SkipWithError("the database was not made");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const char* const queries[] = {
        "SELECT menu_code, res_version, child_cnt, child_col_cnt, col_types, col_fields, child_cols, col_flags, "
        "col_constraints, tab_titles, context_menu, child_titles_eng, child_titles_kor, child_titles_chn, "
        "child_titles_jpn, child_titles_vtn, child_titles_tai, child_titles_my, menu_title FROM APP_MENU_INFO "
        "WHERE app_idx = 1 AND menu_idx = 9100",
        "SELECT word_idx, com_idx, group_idx, code, def_name, description, is_valid, is_public, review_status, flag, "
        "num, title, title_eng, title_kor, title_chn, title_jpn, title_vtn, title_tai, title_my, title_ind, "
        "title_esp, project_idx, branch_idx, cate_idx, type_idx FROM WORD_CODE ORDER BY group_idx, code",
        "SELECT code_idx, project_idx, com_idx, branch_idx, group_idx, sub_idx, data_type, num, code, def_name, "
        "title, description, is_valid, flag, title_eng, ref_id, importance FROM PROJECT_ENUMS ORDER BY group_idx, "
        "code"};
    for (const char* sql : queries) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
      while (st && sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
          sqlite3_column_text16(st, i);
          bytes += static_cast<size_t>(sqlite3_column_bytes16(st, i));
        }
      }
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_BareSqliteRead)->Unit(benchmark::kMillisecond);

// Saving the shown tab to the database after one caption was edited.
void BM_SaveFieldDefines(benchmark::State& state) {
  if (Database().empty()) {
    state.SkipWithError("the database was not made");
    return;
  }
  Core c;
  c.core.LoadData(kMenuIdx, 0);
  if (!c.Loaded()) {
    state.SkipWithError("the module or the words were not loaded");
    return;
  }
  int saved = 0, n = 0;
  for (auto _ : state) {
    CString caption;
    caption.Format(u"edited %d", ++n);
    c.core.m_pColsRows[COLDEF_ROW_ENG]->SetTextValue(5, caption);
    c.core.m_pColsRows[COLDEF_ROW_ENG]->SetModified(1, 0, -1);
    int menus = 0, words = 0;
    saved = c.core.SaveFieldDefines(0, 1, &menus, &words);
    benchmark::DoNotOptimize(saved);
  }
  if (saved != 1) state.SkipWithError("the module row was not written");
}
BENCHMARK(BM_SaveFieldDefines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!Database().empty()) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(Database()).parent_path(), ec);
  }
  return 0;
}
