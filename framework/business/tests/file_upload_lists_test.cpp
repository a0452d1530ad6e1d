// The lecture manager's package, lecture and table-of-contents lists: the
// columns the staged settings database gives them, and their loads, saves and
// deletes on the wire against the web-API stand-in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "file_upload_dlg.h"
#include "http_client.h"
#include "message_boxes.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "settings_test_db.h"
#include "test_env.h"

using namespace korvath::testing;

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

// ---- the columns of the shipped settings database

class FileManagerColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbPath_ = settings_test::CopyOfStagedDatabase("file_manager");
    ASSERT_FALSE(dbPath_.empty()) << "staged settings database not found";
    // Read-only is enough, because these tests take only column definitions from the database.
    ASSERT_EQ(sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 800, 600, nullptr, 0));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    // Also runs when SetUp stopped at a failed assertion. The handle is then possibly still null,
    // which sqlite3_close_v2 accepts as a no-op.
    sqlite3_close_v2(db_);
  }
  // The list of `line` as the lecture manager sets it up.
  void Init(CMyReportCtrl& report, int line, int language) {
    ASSERT_TRUE(GfxInitReportCtrlByDb2(&report, db_, 0, u"file.manager", line, nullptr, nullptr, 0, 0, 300, 200,
                                       &parent_, static_cast<UINT>(400 + line), WS_TABSTOP | WS_BORDER, 1, 1, 1, 0, 0,
                                       0, -1, -1, 5, language, 80, 1, 1));
  }

  std::string dbPath_;
  sqlite3* db_ = nullptr;
  CWnd parent_;
};

TEST_F(FileManagerColumnsTest, EveryListGetsOneColumnPerCellOfItsRows) {
  struct ListCase {
    int line;
    // One more than the highest data column: the lectures end at column 49 and so have 50 cells,
    // the table of contents has 47 + 1 and the packages 35 + 1.
    int cells;  // of the list's row class, the marker included
    // The full set of columns with a drop-down button. It is compared as a whole, so an unexpected
    // button fails the test just as a missing one does.
    std::set<int> combos;
    int column;  // a column whose caption is checked
    const char* eng;
    const char* kor;
  };
  const ListCase lists[] = {
      {1, 50, {4, 5, 6, 8, 9, 32}, 7, "Title", "제목"},   // lectures
      {2, 48, {25, 33, 44, 45}, 30, "New File", "새 파일"},  // table of contents
      {3, 36, {}, 5, "Title", "제목"},                     // packages
  };
  // Language 1 must give the English captions and 2 the Korean ones, with the same column count
  // and combo buttons in both.
  for (int language : {1, 2}) {
    for (const ListCase& l : lists) {
      CMyReportCtrl report;
      Init(report, l.line, language);
      CXTPReportColumns* columns = report.GetColumns();
      // Fatal on mismatch, because the lines below use the columns they look up without a null
      // check.
      ASSERT_EQ(columns->GetCount(), l.cells) << l.line;
      EXPECT_TRUE(columns->GetAt(0)->GetCaption().IsEmpty()) << l.line;  // the row marker
      EXPECT_FALSE(columns->Find(1)->IsVisible()) << l.line;             // the key
      EXPECT_EQ(U8(columns->Find(l.column)->GetCaption()), language == 2 ? l.kor : l.eng) << l.line;
      std::set<int> combos;
      // Starts at 1 because cell 0 is the marker column, already checked above. Find looks a
      // column up by its item index, whereas GetAt takes a position.
      for (int c = 1; c < l.cells; ++c) {
        ASSERT_NE(columns->Find(c), nullptr) << l.line << ":" << c;
        if (columns->Find(c)->GetEditOptions()->FindButton(XTP_ID_REPORT_COMBOBUTTON)) combos.insert(c);
      }
      EXPECT_EQ(combos, l.combos) << l.line;
      // The second language pass creates lists with the same control ids under the same parent, so
      // the window of this pass goes first.
      report.DestroyWindow();
    }
  }
}

// Looks up choices by the number stored in the cell and checks the text shown for it. Zero is a
// real choice with its own text: in column 44 it reads "*Origin*", while 720 in the same column
// reads "720p".
TEST_F(FileManagerColumnsTest, FixedOptionColumnsCarryTheirChoices) {
  struct OptionCase {
    int line, column;
    DWORD value;
    const char* text;
  };
  const OptionCase options[] = {
      {1, 32, 7, "KRW"},     {2, 25, 4, "MP4"},  {2, 33, 2, "IMG"},
      {2, 44, 0, "*Origin*"}, {2, 44, 720, "720p"}, {2, 45, 0, "*No Limit*"}, {2, 45, 500, "500 MB"},
  };
  for (const OptionCase& o : options) {
    CMyReportCtrl report;
    // Language 1, since the expected texts are the English ones.
    Init(report, o.line, 1);
    CXTPReportColumn* column = report.GetColumns()->Find(o.column);
    ASSERT_NE(column, nullptr);
    // The value is the key here, not the text. A choice with the right text under another number
    // would fail the null check below.
    CXTPReportRecordItemConstraint* c = column->GetEditOptions()->FindConstraint(static_cast<DWORD_PTR>(o.value));
    ASSERT_NE(c, nullptr) << o.line << ":" << o.column << ":" << o.value;
    EXPECT_EQ(U8(c->m_strConstraint), o.text);
    report.DestroyWindow();
  }
}

// ---- the lists on the wire

// What a cell holds, as text, whatever its kind.
std::string CellValue(CMyReportRecordBase* rec, int column) {
  CXTPReportRecordItem* item = rec->GetItem(column);
  char buf[64];
  // dynamic_cast gives null for a cell of another kind, so control falls through to the next test.
  // The general number class comes after the specialised kinds, so a kind derived from it would
  // still be read by its own getter.
  if (dynamic_cast<CMyReportRecordItemCheck*>(item)) return std::to_string(rec->GetCheckValue(column));
  if (dynamic_cast<CMyRecItemOptions*>(item)) return std::to_string(rec->GetOptionsValue(column));
  if (dynamic_cast<CMyReportRecordItemUInt64*>(item)) return std::to_string(rec->GetUInt64Value(column));
  if (dynamic_cast<CMyReportRecordItemVersionNum*>(item)) return std::to_string(rec->GetVersionNumValue(column));
  if (dynamic_cast<CMyReportRecordItemTimeNum*>(item)) return std::to_string(rec->GetTimeSeconds(column));
  if (dynamic_cast<CXTPReportRecordItemNumber*>(item)) {
    // %g keeps up to six significant digits and drops trailing zeros, so 12000.5 reads "12000.5"
    // and 9000 reads "9000". The save fields use six decimals instead, which is why shown and sent
    // differ for the price columns.
    std::snprintf(buf, sizeof buf, "%g", rec->GetNumberValue(column));
    return buf;
  }
  // Text and date cells end up here and are compared by their caption.
  return U8(item->GetCaption(nullptr));
}

// One column of a list: the reply attribute that fills it (null value: absent
// from the reply), what the row shows, and the save field with what it sends
// (null: the field is not sent).
struct ColumnCase {
  int column;
  std::string attr;
  std::optional<std::string> value;
  // Can differ from the reply value when the cell converts it: "nan" in a number column shows "0",
  // and -5 in the new file length shows "0".
  std::string shown;
  // Without the row suffix. The save appends the one-based number of the row, so in_title goes out
  // as in_title_1 for the first row.
  std::string field;
  std::optional<std::string> sent;
};

// The field name is written out for each column because it does not always follow from the
// attribute: title becomes in_title, but type-idx becomes in_tp. The order of entries is also the
// order in which the save must send the fields.
std::vector<ColumnCase> PackageColumns() {
  std::vector<ColumnCase> c = {
      {1, "idx", "31", "31", "in_idx", "31"},
      {2, "co", "9", "9", "in_co", "9"},
      {3, "lec-type", "온라인", "온라인", "in_lec_type", "온라인"},
      {4, "lec-cate", "수학", "수학", "in_lec_cate", "수학"},
      {5, "title", "미적분 패키지", "미적분 패키지", "in_title", "미적분 패키지"},
      {6, "grade-idx", "3", "3", "in_grade_idx", "3"},
      {7, "type-idx", "2", "2", "in_tp", "2"},
      {8, "base-year", "2026", "2026", "in_base_year", "2026"},
      {9, "term-idx", "1", "1", "in_term_idx", "1"},
      {10, "_10", "-4", "-4", "in__10", "-4"},
      {11, "_11", "t11", "t11", "in__11", "t11"},
      {12, "_12", "1", "1", "in__12", "1"},
      {13, "_13", std::nullopt, "0", "in__13", "0"},  // absent: unchecked, sent as 0
      {14, "_14", "0", "0", "in__14", "0"},
  };
  // Columns 15 to 35 are plain text with numbered names. For 15 the attribute is _15, the value
  // v15 and the field in__15, with two underscores because the attribute brings its own.
  for (int i = 15; i <= 35; ++i) {
    const std::string n = std::to_string(i);
    c.push_back({i, "_" + n, "v" + n, "v" + n, "in__" + n, "v" + n});
  }
  return c;
}

// Covers the conversions besides plain copies. A price of 12000.5 is shown as such and sent as
// 12000.500000, the sequence 70000 exceeds 16 bits, and the base date is shown in the row although
// the save leaves its field out.
const std::vector<ColumnCase> kProductColumns = {
    {1, "idx", "12", "12", "in_idx", "12"},
    {2, "co", "9", "9", "in_co", "9"},
    {3, "seq", "70000", "70000", "in_seq", "70000"},
    {4, "lec-group", "10", "10", "in_lec_group", "10"},
    {5, "lec-cate", "3", "3", "in_lec_cate", "3"},
    {6, "prd-group", "5", "5", "in_prd_group", "5"},
    {7, "title", "미적분 & 기하", "미적분 & 기하", "in_title", "미적분 & 기하"},
    {8, "grade-idx", "2", "2", "in_grade_idx", "2"},
    {9, "type-idx", "4", "4", "in_tp", "4"},
    {10, "base-year", "2026", "2026", "in_base_year", "2026"},
    {11, "term-type", "1", "1", "in_term_type", "1"},
    {12, "teacher-idx", "55", "55", "in_teacher_idx", "55"},
    {13, "teacher", "Park", "Park", "in_teacher", "Park"},
    {14, "valid", "1", "1", "in_valid", "1"},
    {15, "share", "0", "0", "in_is_share", "0"},
    {16, "exam", "1", "1", "in_is_exam", "1"},
    {17, "on-sale", "1", "1", "in_on_sale", "1"},
    {18, "free", "0", "0", "in_is_free", "0"},
    {19, "rental", "1", "1", "in_rental", "1"},
    {20, "on-upload", "up", "up", "in_on_upload", "up"},
    {21, "ref-url", "https://x/y?a=1", "https://x/y?a=1", "in_ref_url", "https://x/y?a=1"},
    {22, "img-cnt", "3", "3", "in_img_cnt", "3"},
    {23, "img1", "a.png", "a.png", "in_img1", "a.png"},
    {24, "img2", "b.png", "b.png", "in_img2", "b.png"},
    {25, "img3", "c.png", "c.png", "in_img3", "c.png"},
    {26, "detail-img-cnt", "1", "1", "in_detail_img_cnt", "1"},
    {27, "detail-img1", "d1.png", "d1.png", "in_detail_img1", "d1.png"},
    {28, "detail-img2", "d2.png", "d2.png", "in_detail_img2", "d2.png"},
    {29, "detail-img3", "d3.png", "d3.png", "in_detail_img3", "d3.png"},
    {30, "child-cnt", "12", "12", "in_child_cnt", "12"},
    {31, "lec-days", "30", "30", "in_lec_days", "30"},
    {32, "currency", "7", "7", "in_currency", "7"},
    {33, "price", "12000.5", "12000.5", "in_price", "12000.500000"},
    {34, "price2", "9000", "9000", "in_price2", "9000.000000"},
    {35, "pkg-cost", "0.25", "0.25", "in_pkg_cost", "0.250000"},
    {36, "shipping-cost", "2500", "2500", "in_shipping_cost", "2500.000000"},
    {37, "book-cost", "300", "300", "in_book_cost", "300.000000"},
    {38, "exam-fee", "nan", "0", "in_exam_fee", "0.000000"},  // not a number: 0
    {39, "option-cnt", "4", "4", "in_option_cnt", "4"},
    {40, "group-cnt", "2", "2", "in_group_cnt", "2"},
    {41, "group-titles", "A;B", "A;B", "in_group_titles", "A;B"},
    {42, "cor-answers", "1,2,3", "1,2,3", "in_cor_answers", "1,2,3"},
    {43, "lec-rate", "4.5", "4.5", "in_lec_rate", "4.500000"},
    {44, "importance", "5", "5", "in_importance", "5"},
    {45, "writer-idx", "501", "501", "in_writer_idx", "501"},
    {46, "writer", "kim", "kim", "in_writer", "kim"},
    {47, "start-date", std::nullopt, "", "in_start_date", std::nullopt},  // absent: empty, not sent
    {48, "end-date", "2036-03-01", "2036-03-01", "in_end_date", "2036-03-01"},
    {49, "base-date", "1900-12-31", "1900-12-31", "in_base_date", std::nullopt},  // before 1901: not sent
};

// Signed and unsigned cells differ here: -1 in seq2 is kept and sent, while -5 in new-file-len
// turns into 0. The seqx value 65536 is the first that does not fit in 16 bits.
const std::vector<ColumnCase> kTocColumns = {
    {1, "idx", "77", "77", "in_idx", "77"},
    {2, "co", "9", "9", "in_co", "9"},
    {3, "cate-idx", "12", "12", "in_cate_idx", "12"},
    {4, "px", "12", "12", "in_px", "12"},
    {5, "cx", "0", "0", "in_cx", "0"},
    {6, "valid", "1", "1", "in_valid", "1"},
    {7, "code", "C-1", "C-1", "in_code", "C-1"},
    {8, "seqx", "65536", "65536", "in_seqx", "65536"},
    {9, "seq", "3", "3", "in_seq", "3"},
    {10, "seq2", "-1", "-1", "in_seq2", "-1"},
    {11, "seq3", "0", "0", "in_seq3", "0"},
    {12, "title", "1강 소개", "1강 소개", "in_title", "1강 소개"},
    {13, "keyword", "k", "k", "in_keyword", "k"},
    {14, "features", "f", "f", "in_features", "f"},
    {15, "teacher-idx", "55", "55", "in_teacher_idx", "55"},
    {16, "teacher", "Park", "Park", "in_teacher", "Park"},
    {17, "reviewer-idx", "60", "60", "in_reviewer_idx", "60"},
    {18, "reviewer-ids", "lee", "lee", "in_reviewer_ids", "lee"},
    {19, "review-msg", "good", "good", "in_review_msg", "good"},
    {20, "free", "1", "1", "in_is_free", "1"},
    {21, "play-url", "https://play/1", "https://play/1", "in_play_url", "https://play/1"},
    {22, "file-path", "/m", "/m", "in_file_path", "/m"},
    {23, "file-name", "a.mp4", "a.mp4", "in_file_name", "a.mp4"},
    {24, "file-ext", "mp4", "mp4", "in_file_ext", "mp4"},
    {25, "file-type", "4", "4", "in_file_type", "4"},
    {26, "wxh", "1280x720", "1280x720", "in_wxh", "1280x720"},
    {27, "file-time", "2024-03-05 14:20:00", "2024-03-05 14:20:00", "in_file_time", "2024-03-05"},  // the day only
    {28, "file-len", "6000000000", "6000000000", "in_file_len", "6000000000"},  // beyond 32 bits
    {29, "new-file-path", "/local/b.mp4", "/local/b.mp4", "in_new_file_path", "/local/b.mp4"},
    {30, "new-file-name", "b.mp4", "b.mp4", "in_new_file_name", "b.mp4"},
    {31, "new-file-len", "-5", "0", "in_new_file_len", "0"},  // negative: 0
    {32, "new-file-time", std::nullopt, "", "in_new_file_time", std::nullopt},
    {33, "new-file-type", "2", "2", "in_new_file_type", "2"},
    {34, "doc-file-path", "/d", "/d", "in_doc_file_path", "/d"},
    {35, "new-doc-file", "d.pdf", "d.pdf", "in_new_doc_file", "d.pdf"},
    {36, "file-upload-required", "1", "1", "in_file_upload_required", "1"},
    {37, "converted", "0", "0", "in_converted", "0"},
    {38, "uploaded", "OK", "OK", "in_uploaded", "OK"},
    {39, "file-info", "h264", "h264", "in_file_info", "h264"},
    {40, "play-time", "3725", "3725", "in_play_time", "3725"},
    {41, "crop-start", "65", "65", "in_crop_start", "65"},
    {42, "crop-duration", "10", "10", "in_crop_duration", "10"},
    {43, "thumbnail-pos", "5", "5", "in_thumbnail_pos", "5"},
    {44, "movie-resize", "720", "720", "in_movie_resize", "720"},
    {45, "file-limit-size", "50", "50", "in_file_limit_size", "50"},
    {46, "owner-idx", "501", "501", "in_owner_idx", "501"},
    {47, "owner", "kim", "kim", "in_owner", "kim"},
};

// The reply item of a list's columns.
XmlAttrs ItemOf(const std::vector<ColumnCase>& columns) {
  // A case without a value is left out altogether, so the list meets a missing attribute rather
  // than an empty one. Column 13 of the packages and the start date of the products test this
  // path.
  XmlAttrs attrs;
  for (const ColumnCase& c : columns)
    if (c.value) attrs.push_back({c.attr, *c.value});
  return attrs;
}

struct ListCase {
  const char* name;
  // Passed both to Report, which compares with the IDC_FUD_ constants, and to the switches on 439,
  // 440 and 442, so the constants and the literals have to agree.
  UINT id;
  std::vector<ColumnCase> columns;
  const char* listScript;
  const char* updateScript;
};

// Packages and products share both scripts, so a request's path cannot tell these two apart. Tests
// that loop over the lists clear the routes on each pass for that reason.
std::vector<ListCase> Lists() {
  return {{"packages", 439, PackageColumns(), "/api/lecture/course-list.aspx", "/api/lecture/course-update.aspx"},
          {"products", 440, kProductColumns, "/api/lecture/course-list.aspx", "/api/lecture/course-update.aspx"},
          {"toc", 442, kTocColumns, "/api/lecture/toc-list.aspx", "/api/lecture/toc-update.aspx"}};
}

// The dialog, with what its list hooks were told.
class RecordingUploadDlg : public CFileUploadDlg {
 public:
  // Records the call before handing it on, and returns the base class's result so that the load
  // proceeds as it would without the recording.
  int _OnNewItemParsed(UINT id, int count, CXTPReportRecord* record) override {
    parsed.push_back({static_cast<int>(id), count});
    return CFileUploadDlg::_OnNewItemParsed(id, count, record);
  }
  void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* edited, CXTPReportRecord* added) override {
    // The second number is 0 when the dummy row was appended by a load and 1 when an edit of the
    // previous dummy row caused it.
    dummies.push_back({static_cast<int>(id), edited ? 1 : 0});
    CFileUploadDlg::_OnNewDummyRecordAdded(id, edited, added);
  }
  std::vector<std::pair<int, int>> parsed, dummies;  // (list, running count) and (list, edited row given)
};

class LectureListsWireTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    // High enough to save and delete. With level 3 the same calls send nothing, as a later test
    // checks.
    login_.level = 5;
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
    Make();
  }
  void TearDown() override {
    GfxSetReportListScriptHost(nullptr);
    BusinessApiTest::TearDown();
  }
  void Make() {
    // The dialog object is built but its window is not created. The lists therefore have no
    // columns from the settings database, and notifications are handed straight to the handlers
    // instead of being sent as messages.
    dlg_ = std::make_unique<RecordingUploadDlg>();
    // The dialog gets pointers into the fixture, not copies. A test can change login_.level after
    // a load and the next save sees the new level.
    dlg_->m_pUserInfo = &login_;
    dlg_->m_pRunSetting = &settings_;
    dlg_->m_pLoginInfo = &login_;
    dlg_->m_pAppRunSetting = &settings_;
  }
  CMyReportCtrl& Report(UINT id) {
    // An id other than the first two falls through to the table of contents list.
    return id == IDC_FUD_PKG_RPT ? dlg_->GetPkgReport()
           : id == IDC_FUD_PRODUCT_RPT ? dlg_->GetProductReport()
                                       : dlg_->GetTocReport();
  }
  std::unique_ptr<RecordingUploadDlg> dlg_;
  // Loads list `id` with dummy rows on; the number of rows read.
  // `fetch` clear: only empties the list and appends the dummy row. The root row or null in *root.
  int Load(UINT id, int group = 0, BOOL fetch = TRUE, CXTPReportRecord** root = nullptr) {
    // Preset to -1 so that a call which does not write the count, or an unknown id, can be told
    // apart from a list that was read and had no rows.
    int loaded = -1, total = -1;
    CXTPReportRecord* top = nullptr;
    switch (id) {
      case 439: top = dlg_->Load_PkgRptCtl_List(group, fetch, TRUE, 100, 1, nullptr, nullptr, &loaded, &total); break;
      case 440:
        top = dlg_->Load_ProductRptCtl_List(group, fetch, TRUE, 100, 1, nullptr, nullptr, &loaded, &total);
        break;
      case 442:
        top = dlg_->Load_TocItemsRptCtl_List(group, fetch, TRUE, 100, 1, nullptr, nullptr, &loaded, &total);
        break;
    }
    if (root) *root = top;
    return loaded;
  }
  int Save(UINT id) {
    // Hands back the dialog's own count of saved rows, with -1 kept for an id that matches no
    // list.
    switch (id) {
      case 439: return dlg_->Save_PkgRptCtl_List();
      case 440: return dlg_->Save_ProductRptCtl_List();
      case 442: return dlg_->Save_TocItemsRptCtl_List();
    }
    return -1;
  }
  int Delete(UINT id, int* failed) {
    // The tests select rows in the report before calling this. The number of failures comes back
    // through the pointer, separately from the number deleted.
    switch (id) {
      case 439: return dlg_->Delete_PkgRptCtl_List(-1, failed);
      case 440: return dlg_->Delete_ProductRptCtl_List(-1, failed);
      case 442: return dlg_->Delete_TocItemsRptCtl_List(-1, failed);
    }
    return -1;
  }
  int Selected(UINT id) {
    switch (id) {
      case 439: return dlg_->Get_PkgRptCtl_SelectedCount(TRUE);
      // The flag differs from that of the other two lists, yet the delete test expects the same
      // count of 2 from all three while a dummy row is selected as well.
      case 440: return dlg_->Get_ProductRptCtl_SelectedCount(FALSE);
      case 442: return dlg_->Get_TocItemsRptCtl_SelectedCount(TRUE);
    }
    return -1;
  }
  CMyReportRecordBase* Row(UINT id, int i) {
    // Takes the index of a top-level record, so 0 is the first row read, or the dummy row when
    // nothing was read. The result is null when the index holds no record of this class.
    return dynamic_cast<CMyReportRecordBase*>(Report(id).GetRecords()->GetAt(i));
  }
  // A record-item notification of list `id` for a row and a column, as the
  // dialog hands it to the scaffold's handler; the handler's result.
  LRESULT Edit(UINT id, UINT code, int row, int column) {
    CMyReportCtrl& report = Report(id);
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = report.GetRows()->GetAt(row);
    // Found by item index among the control's columns. In this fixture a test has to add columns
    // first, or the lookup gives null.
    nm.pColumn = report.GetColumns()->Find(column);
    // Depends on the row and column set just above, and stays null if either is missing.
    nm.pItem = nm.pRow && nm.pColumn ? nm.pRow->GetRecord()->GetItem(nm.pColumn) : nullptr;
    // Neither of the handlers' expected answers, 1 for a handled edit and 0 for one left to the
    // control, so an untouched result shows up as -1.
    LRESULT result = -1;
    if (code == XTP_NM_REPORT_CHECKED)
      dlg_->_OnReportValueChecked(id, &nm.hdr, &result);
    else
      dlg_->_OnReportValueChanged(id, &nm.hdr, &result);
    return result;
  }
};

TEST_F(LectureListsWireTest, ReplyAttributesFillTheRowsAndSavedRowsSendTheirFields) {
  for (const ListCase& l : Lists()) {
    SCOPED_TRACE(l.name);
    // Drops the route of the previous pass. Products use the same list script as packages and
    // would otherwise compete with the packages reply.
    api_.ClearRoutes();
    api_.ClearRequests();
    // The reply claims a total of 9 but carries one item. The load must return 1, the rows
    // actually read, not the total.
    api_.AddRoute(l.listScript, BusinessListReply().Dashed().Total(9).Item(ItemOf(l.columns)).ToReply());
    api_.AddHandler(l.updateScript, SaveResultHandler());
    dlg_->parsed.clear();
    dlg_->dummies.clear();
    ASSERT_EQ(Load(l.id, 12), 1);
    const int id = static_cast<int>(l.id);
    // One item parsed gives one hook call with a running count of 1. The dummy row is reported
    // through the other hook, with no edited row.
    EXPECT_EQ(dlg_->parsed, (std::vector<std::pair<int, int>>{{id, 1}}));
    EXPECT_EQ(dlg_->dummies, (std::vector<std::pair<int, int>>{{id, 0}}));
    const RecordedRequest load = LastRequest();
    EXPECT_EQ(load.path, l.listScript);
    // The group passed to Load travels as the grp0 field of the list request.
    EXPECT_EQ(Field(load, "grp0"), "12");
    // The list request carries no user agent text, whereas the save below must present one
    // containing Trident/7.0. The two go out with different headers, and a change to either is
    // caught here.
    EXPECT_EQ(load.Header("User-Agent").value_or(""), "");
    // The row read, then the dummy row.
    ASSERT_EQ(Report(l.id).GetRecords()->GetCount(), 2);
    CMyReportRecordBase* row = Row(l.id, 0);
    // The extra cell is the marker at index 0.
    EXPECT_EQ(row->GetItemCount(), static_cast<int>(l.columns.size()) + 1);
    for (const ColumnCase& c : l.columns) EXPECT_EQ(CellValue(row, c.column), c.shown) << c.attr;
    // Filling the cells from a reply must not count as an edit, or each load would leave rows
    // waiting to be saved.
    EXPECT_EQ(row->IsModified(), 0);

    // Stands in for a user's edit. The dummy row stays unmarked, so the save is expected to send
    // one row out of the two.
    row->SetModified(1, 0, -1);
    EXPECT_EQ(Save(l.id), 1);
    const RecordedRequest save = LastRequest();
    EXPECT_EQ(save.path, l.updateScript);
    EXPECT_NE(save.Header("User-Agent").value_or("").find("Trident/7.0"), std::string::npos);
    // After the header fields: the row's number and sequence, its fields in column order, the count.
    std::vector<std::string> expected = {"in_row_1", "in_seq0_1"};
    for (const ColumnCase& c : l.columns)
      if (c.sent) expected.push_back(c.field + "_1");
    expected.push_back("in_cnt");
    std::vector<std::string> names = PartNames(save);
    // The header fields before the first row are not compared. From there the comparison runs to
    // the end of the request, so a stray field after in_cnt fails too.
    const auto first = std::find(names.begin(), names.end(), "in_row_1");
    // Must be fatal: the range built next would be empty if the field were missing, and the
    // failure would be harder to read.
    ASSERT_NE(first, names.end());
    EXPECT_EQ(std::vector<std::string>(first, names.end()), expected);
    for (const ColumnCase& c : l.columns) {
      if (c.sent) {
        EXPECT_EQ(Field(save, (c.field + "_1").c_str()), *c.sent) << c.field;
      }
    }
    // The suffix counts sent rows from 1, but the value is the row's position in the list counted
    // from 0. The first row is thus in_row_1 with "0".
    EXPECT_EQ(Field(save, "in_row_1"), "0");
    // Saves carry op 1 and deletes op 4, both to the same update script.
    EXPECT_EQ(Field(save, "op"), "1");
  }
}

TEST_F(LectureListsWireTest, DeletesGoToTheUpdateScriptAndCountOnlySavedRows) {
  for (const ListCase& l : Lists()) {
    SCOPED_TRACE(l.name);
    api_.ClearRoutes();
    api_.ClearRequests();
    api_.AddRoute(l.listScript, BusinessListReply()
                                    .Dashed()
                                    .Item({{"idx", "5"}, {"title", "a"}})
                                    .Item({{"idx", "6"}, {"title", "b"}})
                                    .ToReply());
    SaveHandlerOptions options;
    // Equal to the idx of the first row in the reply above, 5; the second row has 6.
    options.first_item = 5;
    api_.AddHandler(l.updateScript, SaveResultHandler(options));
    ASSERT_EQ(Load(l.id), 2);
    CMyReportCtrl& report = Report(l.id);
    CXTPReportRows* rows = report.GetRows();
    // Two rows read plus the dummy row.
    ASSERT_EQ(rows->GetCount(), 3);
    report.GetSelectedRows()->Select(rows->GetAt(0));
    report.GetSelectedRows()->Add(rows->GetAt(1));
    report.GetSelectedRows()->Add(rows->GetAt(2));  // the dummy row
    // Three rows are selected but the dummy row is not counted, which leaves 2.
    EXPECT_EQ(Selected(l.id), 2);
    // Preset to -1 so that the 0 expected below shows the call wrote it.
    int failed = -1;
    EXPECT_EQ(Delete(l.id, &failed), 2);
    EXPECT_EQ(failed, 0);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path, l.updateScript);
    EXPECT_EQ(Field(r, "op"), "4");
    // Both rows go in one request: the keys 5 and 6 in fields numbered from 1, with in_cnt giving
    // the number of keys.
    EXPECT_EQ(Field(r, "in_pk_1"), "5");
    EXPECT_EQ(Field(r, "in_pk_2"), "6");
    EXPECT_EQ(Field(r, "in_cnt"), "2");
  }
}

TEST_F(LectureListsWireTest, EditsMarkTheRowGrowTheDummyRowAndAreSaved) {
  struct EditCase {
    const char* name;
    UINT id;
    // Column numbers are those of the tables above: 5 is the package title, 13 the teacher of a
    // product or the keyword of a table of contents row.
    int text;       // a handled text column
    // For example 12, the title of a table of contents row: the handler must answer 0 for it,
    // although the neighbouring keyword column is handled.
    int unhandled;  // a column whose edit the list leaves to the control (-1: none)
    int check;
    const char* updateScript;
    const char* field;  // the text column's save field
  };
  const EditCase cases[] = {
      {"packages", IDC_FUD_PKG_RPT, 5, -1, 13, "/api/lecture/course-update.aspx", "in_title_1"},
      {"products", IDC_FUD_PRODUCT_RPT, 13, 4, 16, "/api/lecture/course-update.aspx", "in_teacher_1"},
      {"toc", IDC_FUD_TOC_RPT, 13, 12, 36, "/api/lecture/toc-update.aspx", "in_keyword_1"},
  };
  // With this value, typing into the dummy row has to append another one in all three lists.
  dlg_->m_bAddDummyRecord = 3;
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    api_.AddHandler(c.updateScript, SaveResultHandler());
    CMyReportCtrl& report = Report(c.id);
    // With fetching off no list route is needed: the list is emptied and holds just the dummy row,
    // and the number of rows read is 0.
    EXPECT_EQ(Load(c.id, 0, FALSE), 0);
    ASSERT_EQ(report.GetRecords()->GetCount(), 1);
    const int cells = Row(c.id, 0)->GetItemCount();
    // The control has no columns in this fixture, and Edit looks its column up by index. One plain
    // column per cell, the marker included, makes the lookup succeed.
    for (int col = 0; col < cells; ++col) report.AddColumn(new CXTPReportColumn(col, u"c", 30));
    // Typing into the dummy row makes it a row of the list and appends the next dummy row.
    Row(c.id, 0)->SetTextValue(c.text, u"새 값");
    // The text is stored first and the notification follows, as the handler is told of a change
    // that has already been made.
    EXPECT_EQ(Edit(c.id, XTP_NM_REPORT_VALUECHANGED, 0, c.text), 1);
    EXPECT_NE(Row(c.id, 0)->IsModified(), 0);
    ASSERT_EQ(report.GetRecords()->GetCount(), 2);
    // The 1 shows that the new dummy row was added because of an edited row, unlike the one from
    // the load.
    EXPECT_EQ(dlg_->dummies.back(), std::make_pair(static_cast<int>(c.id), 1));
    if (c.unhandled >= 0) {
      EXPECT_EQ(Edit(c.id, XTP_NM_REPORT_VALUECHANGED, 0, c.unhandled), 0);
    }
    EXPECT_EQ(Edit(c.id, XTP_NM_REPORT_CHECKED, 0, c.check), 1);
    // A check notification on a text column is not handled, so the kind of notification matters as
    // well as the column.
    EXPECT_EQ(Edit(c.id, XTP_NM_REPORT_CHECKED, 0, c.text), 0);
    // The first row is no longer the dummy row, so the later edits of it must not append further
    // rows.
    EXPECT_EQ(report.GetRecords()->GetCount(), 2);
    // The new dummy row is unmodified, which keeps it out of the save below: one row is sent, not
    // two.
    EXPECT_EQ(Row(c.id, 1)->IsModified(), 0);

    api_.ClearRequests();
    EXPECT_EQ(Save(c.id), 1);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(r.path, c.updateScript);
    EXPECT_EQ(Field(r, "in_cnt"), "1");
    EXPECT_EQ(Field(r, "in_row_1"), "0");
    EXPECT_EQ(Field(r, c.field), "새 값");
  }
}

TEST_F(LectureListsWireTest, RootRowsFollowEachListsMask) {
  for (int rootFlags : {1, 2}) {
    // Value 1 asks for a root row in the packages and products lists, value 2 in the table of
    // contents.
    dlg_->m_bRootNodeAdd = rootFlags;
    for (UINT id : {IDC_FUD_PKG_RPT, IDC_FUD_PRODUCT_RPT, IDC_FUD_TOC_RPT}) {
      CXTPReportRecord* root = nullptr;
      EXPECT_EQ(Load(id, 0, TRUE, &root), 0);  // the stand-in knows no list: no rows
      // True when the list and the flag belong together. For the table of contents with flag 2
      // both sides are true, for packages with flag 1 both are false, and either way they are
      // equal. The other pairings give no root row.
      const bool under = (id == IDC_FUD_TOC_RPT) == (rootFlags == 2);
      ASSERT_EQ(root != nullptr, under) << id << "/" << rootFlags;
      // The dummy row goes under the root row when there is one.
      EXPECT_EQ(Report(id).GetRecords()->GetCount(), 1) << id;
      if (root) {
        // The top-level count is 1 in both cases: either the root row with the dummy row beneath
        // it, or the dummy row itself.
        EXPECT_EQ(root->GetChilds()->GetCount(), 1) << id;
      }
    }
  }
}

TEST_F(LectureListsWireTest, AUserOfLevelThreeSavesAndDeletesNothing) {
  for (const ListCase& l : Lists()) {
    SCOPED_TRACE(l.name);
    api_.ClearRoutes();
    api_.AddRoute(l.listScript, BusinessListReply().Dashed().Item({{"idx", "5"}}).ToReply());
    // The previous pass left the level at 3, so it is raised again before this list is loaded.
    login_.level = 5;
    ASSERT_EQ(Load(l.id), 1);
    login_.level = 3;
    api_.ClearRequests();
    // The row is marked modified and then selected, so both calls have something to send. The
    // zeros below then come from the level and not from an empty list.
    Row(l.id, 0)->SetModified(1, 0, -1);
    Report(l.id).GetSelectedRows()->Select(Report(l.id).GetRows()->GetAt(0));
    int failed = -1;
    EXPECT_EQ(Save(l.id), 0);
    EXPECT_EQ(Delete(l.id, &failed), 0);
    // A refused delete counts as neither deleted nor failed.
    EXPECT_EQ(failed, 0);
    // Proves that the refusal happens before any request goes out, rather than being the server's
    // answer.
    EXPECT_EQ(api_.request_count(), 0u);
  }
}

// The dialog's own windows: a list's edits reach the scaffold through the
// tab control that holds the list, the packages list included.
class LectureListsDialogTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    login_.level = 5;
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
    dbPath_ = settings_test::CopyOfStagedDatabase("file_manager_dlg");
    ASSERT_FALSE(dbPath_.empty()) << "staged settings database not found";
    ASSERT_EQ(sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP, 0, 0, 1200, 800, nullptr, 0));
    dlg_.SetUserInfo(&login_);
    dlg_.SetAppRunSettingInfo(&settings_);
    // The database, login and settings are handed over before Create, because the lists get their
    // columns while the dialog's windows are built.
    dlg_.SetSettingsDb(db_);
    ASSERT_TRUE(dlg_.Create(&parent_));
  }
  void TearDown() override {
    // The dialog goes before its parent, and the database is closed after both since the dialog
    // was given the handle.
    dlg_.DestroyWindow();
    parent_.DestroyWindow();
    sqlite3_close_v2(db_);
    GfxSetReportListScriptHost(nullptr);
    BusinessApiTest::TearDown();
  }
  // A record-item notification as the list sends it: to its parent.
  LRESULT Notify(CMyReportCtrl& report, UINT code, int row, int column) {
    XTP_NM_REPORTRECORDITEM nm{};
    // Unlike the other fixture's helper this fills in the sending window, since the notification
    // travels as a real message.
    nm.hdr.hwndFrom = report.GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(report.GetSafeHwnd()));
    nm.hdr.code = code;
    nm.pRow = report.GetRows()->GetAt(row);
    nm.pColumn = report.GetColumns()->Find(column);
    nm.pItem = nm.pRow && nm.pColumn ? nm.pRow->GetRecord()->GetItem(nm.pColumn) : nullptr;
    // SendMessage returns after the message has been handled, so the structure on the stack
    // outlives its use, and the handler's answer comes back as the return value.
    return ::SendMessage(::GetParent(report.GetSafeHwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  }

  std::string dbPath_;
  sqlite3* db_ = nullptr;
  CWnd parent_;
  CFileUploadDlg dlg_;
};

TEST_F(LectureListsDialogTest, PackageEditsReachTheScaffoldAndAreSaved) {
  api_.AddRoute("/api/lecture/course-list.aspx",
                BusinessListReply().Dashed().Item({{"idx", "31"}, {"title", "패키지"}, {"_12", "1"}}).ToReply());
  api_.AddHandler("/api/lecture/course-update.aspx", SaveResultHandler());
  CMyReportCtrl& report = dlg_.GetPkgReport();
  ASSERT_EQ(::GetDlgCtrlID(report.GetSafeHwnd()), IDC_FUD_PKG_RPT);
  // The 35 package columns plus the marker, which shows that the dialog set up its list from the
  // database it was given.
  ASSERT_EQ(report.GetColumns()->GetCount(), 36);  // from the settings database
  int loaded = -1;
  dlg_.Load_PkgRptCtl_List(0, TRUE, TRUE, 100, 1, nullptr, nullptr, &loaded, nullptr);
  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(report.GetRows()->GetCount(), 2);
  // Kept as record pointers, because rows are added to the report while the test goes on.
  auto* row = dynamic_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(0)->GetRecord());
  auto* dummy = dynamic_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(1)->GetRecord());
  // An edited title of the loaded row, and a title typed into the dummy row.
  row->SetTextValue(5, u"새 패키지");
  EXPECT_EQ(Notify(report, XTP_NM_REPORT_VALUECHANGED, 0, 5), 1);
  // Editing a row that was read adds nothing. The third row appears after the edit of the dummy
  // row further down.
  EXPECT_EQ(report.GetRows()->GetCount(), 2);
  dummy->SetTextValue(5, u"둘째");
  EXPECT_EQ(Notify(report, XTP_NM_REPORT_VALUECHANGED, 1, 5), 1);
  EXPECT_EQ(Notify(report, XTP_NM_REPORT_CHECKED, 1, 14), 1);
  ASSERT_EQ(report.GetRows()->GetCount(), 3);  // a fresh dummy row

  api_.ClearRequests();
  // The edited row and the former dummy row are sent, and the fresh dummy row is not.
  EXPECT_EQ(dlg_.Save_PkgRptCtl_List(), 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(Field(r, "in_cnt"), "2");
  EXPECT_EQ(Field(r, "in_idx_1"), "31");
  EXPECT_EQ(Field(r, "in_title_1"), "새 패키지");
  // This cell was not edited. A modified row is sent with its other fields too, not just the
  // changed ones.
  EXPECT_EQ(Field(r, "in__12_1"), "1");
  // The second row sent stands at position 1 of the list, counted from 0.
  EXPECT_EQ(Field(r, "in_row_2"), "1");
  EXPECT_EQ(Field(r, "in_title_2"), "둘째");
}

// A local picture path in a lecture's picture cell is uploaded only when the
// user typed it into the cell here, never because the server's list named it.
TEST_F(LectureListsDialogTest, PictureCellUploadsOnlyAPathTheUserEntered) {
  // Collects the message boxes shown during the test, whose texts tell an accepted upload from a
  // refused one.
  korvath::testing::MessageBoxes boxes;
  const std::string dir = korvath::testing::MakeTempDir("fud-pictures");
  // Creates real files, so a refused upload cannot be explained by a missing file.
  auto write = [&](const char* name) {
    const std::string path = dir + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("picture bytes", f);
    std::fclose(f);
    return platform::Utf8ToWide(path);
  };
  const std::u16string named = write("named.jpg"), typed = write("typed.jpg");
  // The server names an existing local file in both picture cells, 23 and 27.
  api_.AddRoute("/api/lecture/course-list.aspx",
                BusinessListReply()
                    .Dashed()
                    .Item({{"idx", "44"}, {"title", "강의"}, {"img1", platform::WideToUtf8(named)},
                           {"detail-img1", platform::WideToUtf8(named)}})
                    .ToReply());
  api_.AddRoute("design-upload-ex.aspx", Reply::Ok("<data idx=\"7\"><error num=\"0\"/></data>"));
  CMyReportCtrl& report = dlg_.GetProductReport();
  int loaded = -1;
  dlg_.Load_ProductRptCtl_List(0, TRUE, TRUE, 100, 1, nullptr, nullptr, &loaded, nullptr);
  ASSERT_EQ(loaded, 1);
  auto* product = dynamic_cast<CProductRptCtlRecord*>(report.GetRows()->GetAt(0)->GetRecord());
  ASSERT_NE(product, nullptr);
  ASSERT_EQ(std::u16string(product->GetTextValue(23).GetString()), named);
  // The cases share one row and their order matters. The two without typing run first, while both
  // cells still hold the server's path; typing then changes the cells for the later cases.
  const struct {
    int column, number;
    bool typeIt;  // the user types `typed` into the cell first
    const char* field;
  } cases[] = {{23, 1, false, nullptr}, {27, 1, false, nullptr}, {23, 1, true, "img1"}, {27, 1, true, "detail_img1"}};
  for (const auto& c : cases) {
    // Gives each case its own number in a failure message, such as 230 for column 23 untouched and
    // 271 for column 27 typed into.
    SCOPED_TRACE(c.column * 10 + c.typeIt);
    if (c.typeIt) {
      ASSERT_NE(report.GetColumns()->Find(c.column), nullptr);
      product->SetTextValue(c.column, typed.c_str());
      // Reports the new text the way typing into the cell would. Storing the text and sending this
      // notification together make up the user's entry.
      Notify(report, XTP_NM_REPORT_VALUECHANGED, 0, c.column);
    }
    api_.ClearRequests();
    boxes.shown.clear();
    // Preset to a value other than 0, so the success check below proves that the call wrote it.
    int error = 5;
    dlg_.SyncLocalFileAndRemoteFile(product->GetTextValue(c.column).GetString(), product, c.column, c.number, &error, 0);
    if (!c.field) {
      // Counting requests shows that no file content left the machine, which the message text
      // alone would not prove.
      EXPECT_EQ(api_.RequestsTo("design-upload-ex").size(), 0u);
      EXPECT_EQ(boxes.Last(), u"Failed : -1");
      continue;
    }
    EXPECT_EQ(error, 0);
    EXPECT_EQ(boxes.Last(), u"Success");
    const std::vector<RecordedRequest> posts = api_.RequestsTo("design-upload-ex");
    ASSERT_EQ(posts.size(), 1u);
    // The part is named after the column, and the detail picture uses detail_img1 with an
    // underscore where the list reply has detail-img1.
    EXPECT_NE(posts[0].Part(c.field), nullptr);
  }
}

// The lists' scripts live on the host of the fixed-script setting, here an
// HTTPS stand-in: its certificate must be trusted before any row arrives.
class LectureListsHttpsTest : public WebApiHttpsTest {
 protected:
  void SetUp() override {
    WebApiHttpsTest::SetUp();
    FillTestLogin(login_);
    login_.level = 5;
    dlg_.m_pUserInfo = &login_;
    dlg_.m_pLoginInfo = &login_;
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  }
  void TearDown() override {
    GfxSetReportListScriptHost(nullptr);
    // The certificate bundle path is set through a global function like the script host, so it is
    // reset as well to keep later tests unaffected.
    GfxHttpSetCaBundlePath(nullptr);
    WebApiHttpsTest::TearDown();
  }
  login_info_s login_{};
  CFileUploadDlg dlg_;
};

TEST_F(LectureListsHttpsTest, TocRowsComeOnlyFromATrustedHost) {
  // Guards the meaning of the test: over plain HTTP no certificate would be checked, and the
  // refusal below would not be tested at all.
  ASSERT_EQ(api_.base_url().rfind("https://", 0), 0u);
  api_.AddRoute("/api/lecture/toc-list.aspx",
                BusinessListReply().Dashed().Item({{"idx", "3"}, {"title", "1강"}}).ToReply());
  int loaded = -1, total = -1;
  GfxHttpSetCaBundlePath(api_.other_ca_cert_path().c_str());
  dlg_.Load_TocItemsRptCtl_List(7, TRUE, FALSE, 100, 1, nullptr, nullptr, &loaded, &total);
  EXPECT_EQ(loaded, 0);
  // Dummy rows are off in this call, so a count of 0 means that the list is truly empty.
  EXPECT_EQ(dlg_.GetTocReport().GetRecords()->GetCount(), 0);
  // The same dialog is used again with the matching authority, which shows that the failed attempt
  // does not block a later one.
  GfxHttpSetCaBundlePath(api_.ca_cert_path().c_str());
  dlg_.Load_TocItemsRptCtl_List(7, TRUE, FALSE, 100, 1, nullptr, nullptr, &loaded, &total);
  EXPECT_EQ(loaded, 1);
  const RecordedRequest r = LastRequest();
  // A recorded TLS version shows that the request came over the encrypted connection.
  EXPECT_FALSE(r.tls_version.empty());
  EXPECT_EQ(r.Field("grp0").value_or(""), "7");
}

}  // namespace
