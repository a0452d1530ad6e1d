// The draw store over SQLite.
#include "draw_store.h"

#include <sqlite3.h>

#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace murvane {
namespace {

// The key pairs nth with bat_type, so two kinds can hold the same draw number, and the conflict
// clause in SaveDraw needs exactly this key. Since it is not an INTEGER PRIMARY KEY, each row also
// has its own rowid, which is the table order the queries below sort by.
const char kCreateTable[] =
    "CREATE TABLE IF NOT EXISTS WX_LOTTO_NUMS (nth int NOT NULL, bat_type tinyint, bat_date date, nums varchar(30), "
    "num1 tinyint, num2 tinyint, num3 tinyint, num4 tinyint, num5 tinyint, num6 tinyint, num7 tinyint, "
    "rank1_cnt int, rank1_money double, rank2_cnt int, rank2_money double, rank3_cnt int, rank3_money double, "
    "rank4_cnt int, rank4_money double, rank5_cnt int, rank5_money double, PRIMARY KEY(nth, bat_type))";

// Every column of a row, in table order (LoadKindDraws reads them back by position).
const char kRowColumns[] =
    "nth,bat_type,bat_date,nums,num1,num2,num3,num4,num5,num6,num7,rank1_cnt,rank1_money,rank2_cnt,rank2_money,"
    "rank3_cnt,rank3_money,rank4_cnt,rank4_money,rank5_cnt,rank5_money";

// A prepared statement, finalized on scope exit. A failed prepare leaves it
// null, which every caller treats as an empty result.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    // A null db skips the prepare and leaves stmt_ null, so a closed store takes the same path as
    // SQL that fails to compile.
    if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  // sqlite3_finalize does nothing on null, so a failed prepare needs no check here.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  // Only SQLITE_ROW counts: the end of the rows and an error both give false, so a loop over Step
  // ends on either.
  bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
  // For statements that return no rows: a single step carries out the whole statement, and
  // SQLITE_DONE is its success code.
  bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
  // Parameter numbers start at 1 in every Bind, while the column numbers of Int, Double, Text and
  // Wide start at 0.
  void Bind(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
  void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
  void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
  void Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. FindDrawByNums passes a
    // temporary string that is gone before Step runs, so a kept pointer would dangle.
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  int Int(int c) const { return sqlite3_column_int(stmt_, c); }
  double Double(int c) const { return sqlite3_column_double(stmt_, c); }
  std::string Text(int c) const {
    const unsigned char* t = sqlite3_column_text(stmt_, c);
    // The length is asked for after sqlite3_column_text, so it counts the bytes of the UTF-8 form.
    // The text is copied because SQLite's pointer holds only until the next step or finalize. A
    // NULL column gives an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, c)))
             : std::string();
  }
  std::u16string Wide(int c) const { return platform::Utf8ToWide(Text(c)); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

DrawStore::~DrawStore() { Close(); }

bool DrawStore::OpenDataDb(const std::u16string& path, bool create) {
  // Closing first means that a failed open leaves the store closed, not still attached to the
  // previous database.
  Close();
  const std::string native = platform::NativePath(path);
  sqlite3* db = nullptr;
  // Read-write with create, serialized: the view and the work thread share the handle.
  const int rc = sqlite3_open_v2(native.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                           SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when the open fails, and it must be closed to free
    // it; null is accepted.
    sqlite3_close(db);
    return false;
  }
  m_pDataDb = db;
  // The flags above create a missing database file in either case; `create` decides only about the
  // table.
  if (create) CreateLottoNumsTable();
  return true;
}

void DrawStore::Close() {
  // Unlike sqlite3_close, the v2 form does not refuse while a statement is unfinalized: the
  // connection is released once the last one is gone.
  if (m_pDataDb) sqlite3_close_v2(m_pDataDb);
  m_pDataDb = nullptr;
}

bool DrawStore::CreateLottoNumsTable() {
  if (!m_pDataDb) return false;
  char* error = nullptr;
  const int rc = sqlite3_exec(m_pDataDb, kCreateTable, nullptr, nullptr, &error);
  // The message is allocated by SQLite and owned by the caller; it stays null on success, which
  // sqlite3_free accepts.
  sqlite3_free(error);
  return rc == SQLITE_OK;
}

std::vector<LottoPastDraw> DrawStore::LoadPastDraws(int lowerNth, int limit) const {
  std::vector<LottoPastDraw> rows;
  const char* sql = "select nth,nums,num7,bat_date from WX_LOTTO_NUMS where bat_type=?1 order by nth desc";
  // The limit acts as a row count only when lowerNth is negative: (-1, 10) gives the ten newest
  // draws, (1000, 10) gives every draw after 1000 however many there are, and (1000, 0) gives all
  // draws.
  if (limit >= 1) {
    sql = lowerNth < 0
              ? "select nth,nums,num7,bat_date from WX_LOTTO_NUMS where bat_type=?1 order by nth desc limit ?2"
              : "select nth,nums,num7,bat_date from WX_LOTTO_NUMS where bat_type=?1 and nth>?2 order by nth desc";
  }
  Statement st(m_pDataDb, sql);
  if (!st) return rows;
  st.Bind(1, GameType());
  // ?2 is a row count in one query and a draw number in the other. The unlimited query has no ?2,
  // so this condition must stay the same as the one that picked the text.
  if (limit >= 1) st.Bind(2, lowerNth < 0 ? limit : lowerNth);
  while (st.Step()) rows.push_back(LottoPastDraw{st.Int(0), st.Wide(1), st.Int(2), st.Wide(3)});
  return rows;
}

bool DrawStore::LoadDrawByNth(int nth, std::u16string* nums, int* bonus, std::u16string* date) const {
  Statement st(m_pDataDb, "select nums,num7,bat_date from WX_LOTTO_NUMS where nth=?1 and bat_type=?2");
  if (!st) return false;
  st.Bind(1, nth);
  st.Bind(2, GameType());
  // nth and bat_type together are the primary key, so one step is enough. The outputs are written
  // only after it succeeds, which keeps the caller's values when there is no row.
  if (!st.Step()) return false;
  if (nums) *nums = st.Wide(0);
  if (bonus) *bonus = st.Int(1);
  if (date) *date = st.Wide(2);
  return true;
}

double DrawStore::GetRank1Money(int nth) const {
  Statement st(m_pDataDb, "select rank1_money from WX_LOTTO_NUMS where nth=?1 and bat_type=?2");
  if (!st) return 0;
  st.Bind(1, nth);
  st.Bind(2, GameType());
  // SQLite reads a NULL column as 0.0, so a draw stored without a prize looks the same as a
  // missing draw.
  return st.Step() ? st.Double(0) : 0;
}

int DrawStore::FindDrawByNums(const std::u16string& nums) const {
  // The comparison is on the exact text, so spaces, separators and leading zeros must agree with
  // the stored form.
  Statement st(m_pDataDb, "select nth from WX_LOTTO_NUMS where nums=?1");
  if (!st) return 0;
  st.Bind(1, platform::WideToUtf8(nums));
  return st.Step() ? st.Int(0) : 0;
}

LottoDrawMatch DrawStore::GetMaxMatchWithDraws(const int nums[6]) const {
  LottoDrawMatch best;
  if (!m_pDataDb || !nums) return best;
  // For each stored number, 1 when it is one of the six; rows sharing none are
  // left out by the condition. The six values are ?1..?6, the kind ?7.
  std::string sql = "select nth,nums";
  // One 0/1 column per stored number lets the row loop add up the match. For 3,11,20,28,35,44
  // against a stored 3,11,19,28,40,45 the columns are 1,1,0,1,0,0 and the sum is 3. A CASE stops
  // at its first hit, so a stored number adds at most 1.
  for (int k = 1; k <= 6; ++k) {
    char item[160];
    std::snprintf(item, sizeof item,
                  ", case num%d when ?1 then 1 when ?2 then 1 when ?3 then 1 when ?4 then 1 when ?5 then 1 "
                  "when ?6 then 1 else 0 end as numchk%d",
                  k, k);
    sql += item;
  }
  sql += " from WX_LOTTO_NUMS where bat_type=?7 and (";
  for (int k = 1; k <= 6; ++k) {
    char cond[48];
    std::snprintf(cond, sizeof cond, "%snum%d in (?1,?2,?3,?4,?5,?6)", k > 1 ? " or " : "", k);
    sql += cond;
  }
  sql += ") order by rowid";
  Statement st(m_pDataDb, sql.c_str());
  if (!st) return best;
  // 0 (or less) stands for "no number": bound as NULL, it equals no stored
  // value, not even the 0 a five-number draw keeps in its sixth place.
  for (int i = 0; i < 6; ++i) {
    if (nums[i] > 0)
      st.Bind(i + 1, nums[i]);
    else
      st.BindNull(i + 1);
  }
  st.Bind(7, GameType());
  while (st.Step()) {
    int sum = 0;
    // Columns 0 and 1 are nth and nums; the six flags follow in 2 to 7.
    for (int c = 2; c < 8; ++c) sum += st.Int(c);
    // The strict comparison together with the rowid order keeps the earliest row among equals;
    // with >= the last one would win.
    if (sum > best.count) {
      best.count = sum;
      best.nth = st.Int(0);
      best.nums = st.Wide(1);
    }
  }
  return best;
}

// The kind is a parameter and not GameType(), so a later SetGameType cannot change what a job
// reads. The rowid order gives DrawSnapshot::MaxMatch the same tie rule as GetMaxMatchWithDraws.
std::vector<LottoDrawRow> DrawStore::LoadKindDraws(int kind) const {
  std::vector<LottoDrawRow> rows;
  const std::string sql = std::string("select ") + kRowColumns + " from WX_LOTTO_NUMS where bat_type=?1 order by rowid";
  Statement st(m_pDataDb, sql.c_str());
  if (!st) return rows;
  st.Bind(1, kind);
  while (st.Step()) {
    LottoDrawRow row;
    row.nth = st.Int(0);
    row.bat_type = st.Int(1);
    row.bat_date = st.Text(2);
    row.nums = st.Text(3);
    for (int i = 0; i < 6; ++i) row.num[i] = st.Int(4 + i);
    row.num7 = st.Int(10);
    // Counts and prizes alternate from column 11: rank 1 is in 11 and 12, rank 5 in 19 and 20, the
    // last of the 21 columns. A change to kRowColumns must be followed here and in SaveDraw.
    for (int r = 0; r < 5; ++r) {
      row.rank_cnt[r] = st.Int(11 + 2 * r);
      row.rank_money[r] = st.Double(12 + 2 * r);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool DrawStore::SaveDraw(const LottoDrawRow& row) {
  // An update in place keeps the row's position in table order, which the
  // best-match tie rule depends on.
  const std::string sql = std::string("insert into WX_LOTTO_NUMS (") + kRowColumns +
                          ") values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21) "
                          "on conflict(nth, bat_type) do update set bat_date=excluded.bat_date, nums=excluded.nums, "
                          "num1=excluded.num1, num2=excluded.num2, num3=excluded.num3, num4=excluded.num4, "
                          "num5=excluded.num5, num6=excluded.num6, num7=excluded.num7, "
                          "rank1_cnt=excluded.rank1_cnt, rank1_money=excluded.rank1_money, "
                          "rank2_cnt=excluded.rank2_cnt, rank2_money=excluded.rank2_money, "
                          "rank3_cnt=excluded.rank3_cnt, rank3_money=excluded.rank3_money, "
                          "rank4_cnt=excluded.rank4_cnt, rank4_money=excluded.rank4_money, "
                          "rank5_cnt=excluded.rank5_cnt, rank5_money=excluded.rank5_money";
  Statement st(m_pDataDb, sql.c_str());
  if (!st) return false;
  // Each parameter number is one above the column position in LoadKindDraws: the six numbers go to
  // 5 to 10, num7 to 11, and the last prize to 13 + 2 * 4 = 21. The kind comes from the row, not
  // from GameType().
  st.Bind(1, row.nth);
  st.Bind(2, row.bat_type);
  st.Bind(3, row.bat_date);
  st.Bind(4, row.nums);
  for (int i = 0; i < 6; ++i) st.Bind(5 + i, row.num[i]);
  st.Bind(11, row.num7);
  for (int r = 0; r < 5; ++r) {
    st.Bind(12 + 2 * r, row.rank_cnt[r]);
    st.Bind(13 + 2 * r, row.rank_money[r]);
  }
  return st.Run();
}

int DrawStore::SaveDraws(const std::vector<LottoDrawRow>& rows) {
  if (!m_pDataDb) return 0;
  // Outside a transaction a savepoint starts one; inside an open one it nests, where BEGIN would
  // fail.
  if (sqlite3_exec(m_pDataDb, "SAVEPOINT save_draws", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  for (const LottoDrawRow& row : rows) {
    if (!SaveDraw(row)) {
      // ROLLBACK TO undoes the rows but leaves the savepoint open, so the RELEASE is needed to end
      // it. Otherwise later writes would stay inside the unfinished transaction.
      sqlite3_exec(m_pDataDb, "ROLLBACK TO save_draws; RELEASE save_draws", nullptr, nullptr, nullptr);
      return 0;
    }
  }
  sqlite3_exec(m_pDataDb, "RELEASE save_draws", nullptr, nullptr, nullptr);
  // This counts the rows given: two with the same key count as two, though the later one
  // overwrites the first. An empty list also gives 0.
  return static_cast<int>(rows.size());
}

}  // namespace murvane
