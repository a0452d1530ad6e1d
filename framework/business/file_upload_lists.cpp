// The lecture manager's three server lists: lectures (the web service calls
// them products), packages and the items of a lecture's table of contents.
// Each is a form-post list of the report-list scaffold: the lecture web
// service's fixed scripts, the reply attributes that fill a row, the form
// fields of a saved row and the roles of the columns.
#include <tinyxml.h>

#include <bitset>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "business_call.h"
#include "file_upload_dlg.h"
#include "lecture_rows.h"
#include "report_list_scaffold.h"

namespace {

using kv_business::AttrDate;
using kv_business::AttrDouble;
using kv_business::AttrInt;
using kv_business::AttrText;
using kv_business::AttrULong;
using F = ReportRowField;

constexpr LPCTSTR kCourseListScript = u"/api/lecture/course-list.aspx";
constexpr LPCTSTR kCourseUpdateScript = u"/api/lecture/course-update.aspx";
constexpr LPCTSTR kTocListScript = u"/api/lecture/toc-list.aspx";
constexpr LPCTSTR kTocUpdateScript = u"/api/lecture/toc-update.aspx";

// An unsigned 64-bit attribute ("%llu"); missing, negative or unreadable: 0.
UINT64 AttrWide(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return 0;
  while (*v == ' ' || *v == '\t') ++v;
  if (*v == '-') return 0;
  errno = 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v, &end, 10);
  return end == v || errno == ERANGE ? 0 : static_cast<UINT64>(n);
}

// A 32-bit order number read into a 64-bit cell; below 0 gives 0.
UINT64 AttrOrder(const TiXmlElement* e, const char* name) {
  const int v = AttrInt(e, name);
  return v > 0 ? static_cast<UINT64>(v) : 0;
}

double Num(const TiXmlElement* e, const char* name) { return AttrInt(e, name); }

// An amount ("%lf"); not a finite number: 0.
double Amount(const TiXmlElement* e, const char* name) {
  const double d = AttrDouble(e, name);
  return std::isfinite(d) ? d : 0;
}

// Columns first..last, but those of `except`.
std::bitset<128> Columns(int first, int last, std::initializer_list<int> except = {}) {
  std::bitset<128> out;
  for (int c = first; c <= last; ++c) out.set(static_cast<size_t>(c));
  for (int c : except) out.reset(static_cast<size_t>(c));
  return out;
}

// ---- lectures

CMyReportRecordBase* MakeProductRow(const TiXmlElement* e) {
  // Without an element: an empty row (attributes of a null element read as 0 and empty).
  const SYSTEMTIME start = AttrDate(e, "start-date"), end = AttrDate(e, "end-date"), base = AttrDate(e, "base-date");
  const std::u16string title = AttrText(e, "title"), teacher = AttrText(e, "teacher"),
                       onUpload = AttrText(e, "on-upload"), refUrl = AttrText(e, "ref-url"),
                       img1 = AttrText(e, "img1"), img2 = AttrText(e, "img2"), img3 = AttrText(e, "img3"),
                       detail1 = AttrText(e, "detail-img1"), detail2 = AttrText(e, "detail-img2"),
                       detail3 = AttrText(e, "detail-img3"), groupTitles = AttrText(e, "group-titles"),
                       answers = AttrText(e, "cor-answers"), writer = AttrText(e, "writer");
  return new CProductRptCtlRecord(
      Num(e, "idx"), Num(e, "co"), AttrOrder(e, "seq"), AttrULong(e, "lec-group"), AttrULong(e, "lec-cate"),
      AttrULong(e, "prd-group"), title.c_str(), static_cast<DWORD>(AttrInt(e, "grade-idx")), AttrULong(e, "type-idx"),
      Num(e, "base-year"), Num(e, "term-type"), Num(e, "teacher-idx"), teacher.c_str(), AttrInt(e, "valid"),
      AttrInt(e, "share"), AttrInt(e, "exam"), AttrInt(e, "on-sale"), AttrInt(e, "free"), AttrInt(e, "rental"),
      onUpload.c_str(), refUrl.c_str(), Num(e, "img-cnt"), img1.c_str(), img2.c_str(), img3.c_str(),
      Num(e, "detail-img-cnt"), detail1.c_str(), detail2.c_str(), detail3.c_str(), Num(e, "child-cnt"),
      Num(e, "lec-days"), AttrULong(e, "currency"), Amount(e, "price"), Amount(e, "price2"),
      Amount(e, "pkg-cost"), Amount(e, "shipping-cost"), Amount(e, "book-cost"),
      Amount(e, "exam-fee"), Num(e, "option-cnt"), Num(e, "group-cnt"), groupTitles.c_str(), answers.c_str(),
      Amount(e, "lec-rate"), Num(e, "importance"), Num(e, "writer-idx"), writer.c_str(), &start, &end, &base, 0);
}

const std::vector<ReportRowField>& ProductFields() {
  static const std::vector<ReportRowField> fields = {
      {"idx", F::kNumber, 1},            {"co", F::kNumber, 2},
      {"seq", F::kWide, 3},              {"lec_group", F::kOption, 4},
      {"lec_cate", F::kOption, 5},       {"prd_group", F::kOption, 6},
      {"title", F::kText, 7},            {"grade_idx", F::kOption, 8},
      {"tp", F::kOption, 9},             {"base_year", F::kNumber, 10},
      {"term_type", F::kNumber, 11},     {"teacher_idx", F::kNumber, 12},
      {"teacher", F::kText, 13},         {"valid", F::kCheck, 14},
      {"is_share", F::kCheck, 15},       {"is_exam", F::kCheck, 16},
      {"on_sale", F::kCheck, 17},        {"is_free", F::kCheck, 18},
      {"rental", F::kCheck, 19},         {"on_upload", F::kText, 20},
      {"ref_url", F::kText, 21},         {"img_cnt", F::kNumber, 22},
      {"img1", F::kText, 23},            {"img2", F::kText, 24},
      {"img3", F::kText, 25},            {"detail_img_cnt", F::kNumber, 26},
      {"detail_img1", F::kText, 27},     {"detail_img2", F::kText, 28},
      {"detail_img3", F::kText, 29},     {"child_cnt", F::kNumber, 30},
      {"lec_days", F::kNumber, 31},      {"currency", F::kOption, 32},
      {"price", F::kDouble, 33},         {"price2", F::kDouble, 34},
      {"pkg_cost", F::kDouble, 35},      {"shipping_cost", F::kDouble, 36},
      {"book_cost", F::kDouble, 37},     {"exam_fee", F::kDouble, 38},
      {"option_cnt", F::kNumber, 39},    {"group_cnt", F::kNumber, 40},
      {"group_titles", F::kText, 41},    {"cor_answers", F::kText, 42},
      {"lec_rate", F::kDouble, 43},      {"importance", F::kNumber, 44},
      {"writer_idx", F::kNumber, 45},    {"writer", F::kText, 46},
      {"start_date", F::kDate, 47},      {"end_date", F::kDate, 48},
      {"base_date", F::kDate, 49}};
  return fields;
}

// ---- packages

// Reply attributes (and save names) of the package columns 15 to 35.
constexpr const char* kPackageTexts[] = {"_15", "_16", "_17", "_18", "_19", "_20", "_21", "_22", "_23", "_24", "_25",
                                         "_26", "_27", "_28", "_29", "_30", "_31", "_32", "_33", "_34", "_35"};

CMyReportRecordBase* MakePackageRow(const TiXmlElement* e) {
  std::u16string t[21];
  for (int i = 0; i < 21; ++i) t[i] = AttrText(e, kPackageTexts[i]);
  const std::u16string lecType = AttrText(e, "lec-type"), lecCate = AttrText(e, "lec-cate"),
                       title = AttrText(e, "title"), text11 = AttrText(e, "_11");
  return new CPkgRptCtlRecord(
      Num(e, "idx"), Num(e, "co"), lecType.c_str(), lecCate.c_str(), title.c_str(), Num(e, "grade-idx"),
      Num(e, "type-idx"), Num(e, "base-year"), Num(e, "term-idx"), Num(e, "_10"), text11.c_str(),
      AttrInt(e, "_12") ? 1 : 0, AttrInt(e, "_13") ? 1 : 0, AttrInt(e, "_14") ? 1 : 0, t[0].c_str(), t[1].c_str(),
      t[2].c_str(), t[3].c_str(), t[4].c_str(), t[5].c_str(), t[6].c_str(), t[7].c_str(), t[8].c_str(), t[9].c_str(),
      t[10].c_str(), t[11].c_str(), t[12].c_str(), t[13].c_str(), t[14].c_str(), t[15].c_str(), t[16].c_str(),
      t[17].c_str(), t[18].c_str(), t[19].c_str(), t[20].c_str(), 0);
}

const std::vector<ReportRowField>& PackageFields() {
  static const std::vector<ReportRowField> fields = [] {
    std::vector<ReportRowField> f = {
        {"idx", F::kNumber, 1},       {"co", F::kNumber, 2},        {"lec_type", F::kText, 3},
        {"lec_cate", F::kText, 4},    {"title", F::kText, 5},       {"grade_idx", F::kNumber, 6},
        {"tp", F::kNumber, 7},        {"base_year", F::kNumber, 8}, {"term_idx", F::kNumber, 9},
        {"_10", F::kNumber, 10},      {"_11", F::kText, 11},        {"_12", F::kCheck, 12},
        {"_13", F::kCheck, 13},       {"_14", F::kCheck, 14}};
    for (int i = 0; i < 21; ++i) f.push_back({kPackageTexts[i], F::kText, 15 + i});
    return f;
  }();
  return fields;
}

// ---- table of contents

CMyReportRecordBase* MakeTocRow(const TiXmlElement* e) {
  const SYSTEMTIME fileTime = AttrDate(e, "file-time"), newFileTime = AttrDate(e, "new-file-time");
  const char* const texts[] = {"code",          "title",     "keyword",   "features",      "teacher",
                               "reviewer-ids",  "review-msg", "play-url", "file-path",     "file-name",
                               "file-ext",      "wxh",       "new-file-path", "new-file-name", "doc-file-path",
                               "new-doc-file",  "uploaded",  "file-info", "owner"};
  std::u16string t[19];
  for (int i = 0; i < 19; ++i) t[i] = AttrText(e, texts[i]);
  return new CTocItemsRptCtlRecord(
      Num(e, "idx"), Num(e, "co"), Num(e, "cate-idx"), Num(e, "px"), Num(e, "cx"), AttrInt(e, "valid"), t[0].c_str(),
      AttrOrder(e, "seqx"), Num(e, "seq"), Num(e, "seq2"), Num(e, "seq3"), t[1].c_str(), t[2].c_str(), t[3].c_str(),
      Num(e, "teacher-idx"), t[4].c_str(), Num(e, "reviewer-idx"), t[5].c_str(), t[6].c_str(), AttrInt(e, "free"),
      t[7].c_str(), t[8].c_str(), t[9].c_str(), t[10].c_str(), AttrULong(e, "file-type"), t[11].c_str(), &fileTime,
      AttrWide(e, "file-len"), t[12].c_str(), t[13].c_str(), AttrWide(e, "new-file-len"), &newFileTime,
      AttrULong(e, "new-file-type"), t[14].c_str(), t[15].c_str(), AttrInt(e, "file-upload-required"),
      AttrInt(e, "converted"), t[16].c_str(), t[17].c_str(), AttrInt(e, "play-time"), AttrInt(e, "crop-start"),
      AttrInt(e, "crop-duration"), AttrInt(e, "thumbnail-pos"), AttrULong(e, "movie-resize"),
      AttrULong(e, "file-limit-size"), Num(e, "owner-idx"), t[18].c_str(), 0);
}

const std::vector<ReportRowField>& TocFields() {
  static const std::vector<ReportRowField> fields = {
      {"idx", F::kNumber, 1},
      {"co", F::kNumber, 2},
      {"cate_idx", F::kNumber, 3},
      {"px", F::kNumber, 4},
      {"cx", F::kNumber, 5},
      {"valid", F::kCheck, 6},
      {"code", F::kText, 7},
      {"seqx", F::kWide, 8},
      {"seq", F::kNumber, 9},
      {"seq2", F::kNumber, 10},
      {"seq3", F::kNumber, 11},
      {"title", F::kText, 12},
      {"keyword", F::kText, 13},
      {"features", F::kText, 14},
      {"teacher_idx", F::kNumber, 15},
      {"teacher", F::kText, 16},
      {"reviewer_idx", F::kNumber, 17},
      {"reviewer_ids", F::kText, 18},
      {"review_msg", F::kText, 19},
      {"is_free", F::kCheck, 20},
      {"play_url", F::kText, 21},
      {"file_path", F::kText, 22},
      {"file_name", F::kText, 23},
      {"file_ext", F::kText, 24},
      {"file_type", F::kOption, 25},
      {"wxh", F::kText, 26},
      {"file_time", F::kDate, 27},
      {"file_len", F::kWide, 28},
      {"new_file_path", F::kText, 29},
      {"new_file_name", F::kText, 30},
      {"new_file_len", F::kWide, 31},
      {"new_file_time", F::kDate, 32},
      {"new_file_type", F::kOption, 33},
      {"doc_file_path", F::kText, 34},
      {"new_doc_file", F::kText, 35},
      {"file_upload_required", F::kCheck, 36},
      {"converted", F::kCheck, 37},
      {"uploaded", F::kText, 38},
      {"file_info", F::kText, 39},
      {"play_time", F::kNumber, 40},
      {"crop_start", F::kNumber, 41},
      {"crop_duration", F::kNumber, 42},
      {"thumbnail_pos", F::kNumber, 43},
      {"movie_resize", F::kOption, 44},
      {"file_limit_size", F::kOption, 45},
      {"owner_idx", F::kNumber, 46},
      {"owner", F::kText, 47}};
  return fields;
}


ReportListDesc ProductList(CMyReportCtrl* report, CXTPReportRecord** added) {
  ReportListDesc products;
  products.id = IDC_FUD_PRODUCT_RPT;
  products.nth = 0;
  products.report = report;
  products.make = MakeProductRow;
  products.dummyMask = 1;
  products.rootMask = 1;
  products.menuPos = 1;
  products.widthSlot = 1;
  products.dateColumns = {47, 48, 49};
  products.buttonColumns = {7, 23, 24, 25, 27, 28, 29, 42};
  products.comboColumns = {4, 5, 6, 8, 9, 32};
  products.checkColumns = {14, 15, 16, 17, 18, 19};
  products.handledEdits = Columns(1, 49, {4, 5, 6, 7, 8, 9, 23, 24, 25, 27, 28, 29, 32, 42});
  products.loadScript = kCourseListScript;
  products.saveScript = kCourseUpdateScript;
  products.deleteScript = kCourseUpdateScript;
  products.rowFields = ProductFields();
  products.added = added;
  return products;
}

ReportListDesc PackageList(CMyReportCtrl* report, CXTPReportRecord** added) {
  ReportListDesc packages;
  packages.id = IDC_FUD_PKG_RPT;
  packages.nth = 1;
  packages.report = report;
  packages.make = MakePackageRow;
  packages.dummyMask = 1;
  packages.rootMask = 1;
  packages.menuPos = 2;
  packages.widthSlot = 2;
  packages.checkColumns = {12, 13, 14};
  packages.handledEdits = Columns(1, 35);
  packages.loadScript = kCourseListScript;
  packages.saveScript = kCourseUpdateScript;
  packages.deleteScript = kCourseUpdateScript;
  packages.rowFields = PackageFields();
  packages.added = added;
  return packages;
}

ReportListDesc TocList(CMyReportCtrl* report, CXTPReportRecord** added) {
  ReportListDesc toc;
  toc.id = IDC_FUD_TOC_RPT;
  toc.nth = 2;
  toc.report = report;
  toc.make = MakeTocRow;
  toc.dummyMask = 2;
  toc.rootMask = 2;
  toc.menuPos = 3;
  toc.widthSlot = 3;
  toc.dateColumns = {27, 32};
  toc.buttonColumns = {12, 18, 30, 35};
  toc.comboColumns = {25, 33, 44, 45};
  toc.checkColumns = {6, 20, 36, 37};
  toc.handledEdits = Columns(1, 47, {12, 18, 25, 30, 33, 35, 44, 45});
  toc.loadScript = kTocListScript;
  toc.saveScript = kTocUpdateScript;
  toc.deleteScript = kTocUpdateScript;
  toc.rowFields = TocFields();
  toc.added = added;
  return toc;
}

// The dialog's lists in their order: lectures, packages, table of contents.
// Every list keeps a dummy row; selecting a lecture shows its table of
// contents; the popup menu argument is 205 (the dialog loads no menu).
void DescribeLists(CFileUploadDlg* dlg) {
  dlg->AddReportList(ProductList(&dlg->m_wndProductRpt, &dlg->m_pAddedProductRptCtlRec));
  dlg->AddReportList(PackageList(&dlg->m_wndPkgRpt, &dlg->m_pAddedPkgRptCtlRec));
  dlg->AddReportList(TocList(&dlg->m_wndTocRpt, &dlg->m_pAddedTocItemsRptCtlRec));
  dlg->m_bAddDummyRecord = 3;
  dlg->m_nPopupMenuIdx = 205;
  dlg->m_nMasterListID = IDC_FUD_PRODUCT_RPT;
  dlg->m_nDetailListID = IDC_FUD_TOC_RPT;
}

const CFileUploadDlg::PartRegistration kListsPart([](CFileUploadDlg::PartHooks& hooks) {
  hooks.describe_lists = DescribeLists;
});

}  // namespace
