#pragma once
// The draw store: past draws of every lottery kind in the table WX_LOTTO_NUMS
// of the program's "Settings\data.db", one row per (nth, bat_type).
//
// Every value goes into a statement as a bound parameter. The lookups by draw
// number and by numbers, the rank-1 prize and the best match keep to the
// store's current kind (SetGameType), so a draw of another kind with the same
// number is never taken for the current kind's; the lookup by numbers text
// looks at every kind. A closed store or a failing
// statement gives the empty result: 0, no rows, outputs left as they were.
//
// The handle is opened in serialized mode: the view's thread and the work
// thread may call the store at the same time.
#include <atomic>
#include <string>
#include <vector>

struct sqlite3;

namespace murvane {

// One row of WX_LOTTO_NUMS.
struct LottoDrawRow {
  int nth = 0;              // draw number
  int bat_type = 0;         // lottery kind
  std::string bat_date;     // draw date as text (UTF-8)
  std::string nums;         // the six main numbers, comma-separated, as the server sent them (UTF-8)
  int num[6] = {};          // num1 ... num6
  int num7 = 0;             // bonus (special) number
  int rank_cnt[5] = {};     // rank1_cnt ... rank5_cnt
  double rank_money[5] = {};  // rank1_money ... rank5_money
};

// A row of the past-draw list (LoadPastDraws).
struct LottoPastDraw {
  int nth = 0;
  std::u16string nums;
  int num7 = 0;
  std::u16string bat_date;
};

// The best match of a game against the stored draws.
struct LottoDrawMatch {
  int count = 0;        // shared numbers, 0 without a best row
  int nth = 0;          // draw number of the best row, 0 without one
  std::u16string nums;  // its nums text
};

class DrawStore {
 public:
  DrawStore() = default;
  ~DrawStore();
  DrawStore(const DrawStore&) = delete;
  DrawStore& operator=(const DrawStore&) = delete;

  // Closes an open handle, then opens `path` read-write with create. On
  // failure the handle is closed again and the result is false. With `create`
  // the table is made when missing (an error of that statement is ignored).
  bool OpenDataDb(const std::u16string& path, bool create);
  void Close();
  bool IsOpen() const { return m_pDataDb != nullptr; }
  sqlite3* Handle() const { return m_pDataDb; }
  // "CREATE TABLE IF NOT EXISTS WX_LOTTO_NUMS (...)"; false when it fails.
  bool CreateLottoNumsTable();

  // The current lottery kind (bat_type of every kind-bound query).
  void SetGameType(int kind) { m_nGameType.store(kind); }
  int GameType() const { return m_nGameType.load(); }

  // Draws of the current kind, newest first: all (limit < 1), else the
  // newest `limit` (lowerNth < 0), else those with nth > lowerNth.
  std::vector<LottoPastDraw> LoadPastDraws(int lowerNth, int limit) const;
  // Numbers text, bonus and date of draw `nth` of the current kind into each
  // non-null output; false and the outputs untouched when there is no row.
  bool LoadDrawByNth(int nth, std::u16string* nums, int* bonus, std::u16string* date) const;
  // rank1_money of draw `nth` of the current kind; 0 without a row.
  double GetRank1Money(int nth) const;
  // The draw number of the first row (any kind) whose nums equals `nums`, else 0.
  int FindDrawByNums(const std::u16string& nums) const;
  // The largest count of the six numbers (0 for a missing one) that one
  // stored draw of the current kind contains; the first row in table order
  // wins a tie.
  LottoDrawMatch GetMaxMatchWithDraws(const int nums[6]) const;
  // Every draw of `kind` in table order (the snapshot a job checks games against).
  std::vector<LottoDrawRow> LoadKindDraws(int kind) const;
  // Inserts or replaces one row (the sync's writer); false when it fails.
  bool SaveDraw(const LottoDrawRow& row);
  // Several rows in one transaction; the count written, 0 and nothing kept on failure.
  int SaveDraws(const std::vector<LottoDrawRow>& rows);

 private:
  sqlite3* m_pDataDb = nullptr;
  std::atomic<int> m_nGameType{1};
};

}  // namespace murvane
