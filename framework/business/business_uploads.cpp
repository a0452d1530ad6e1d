// Clients and money-log rows from Excel workbooks uploaded to the web API
// (business_uploads.h).
#include "business_uploads.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "app_run_setting.h"
#include "business_call.h"
#include "codegen_excel.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/kits/workbook.h"
#include "str_date.h"
#include "str_params.h"
#include "str_path.h"
#include "str_trim.h"

namespace {

using namespace kv_business;
namespace wb = platform::workbook;

constexpr int kRowTimeoutMs = 10000;
constexpr int kNoSheet = 404;

// Bounds of the texts of one row.
constexpr size_t kErrBytes = 19;
constexpr size_t kMsgBytes = 999;
constexpr size_t kLineChars = 499;
constexpr size_t kMoneyLogChars = 599;
constexpr size_t kMoneyPieceChars = 99;
constexpr size_t kDocIdChars = 29;
constexpr size_t kCommentChars = 299;

constexpr const char16_t* kClientSheets[] = {u"고객관리", u"고객리스트", u"고객목록", u"고객정보"};
constexpr const char16_t* kMoneySheets[] = {u"비용관리", u"자금관리", u"입출금관리"};
constexpr int kMoneyBlocks = 13;
constexpr int kMoneyFirstCol = 13;
constexpr int kMoneyBlockCols = 8;
constexpr const char16_t* kMoneyTitles[kMoneyBlocks] = {u"착수금",   u"선행조사",  u"선행조사2", u"우선심사", u"중간사건",
                                                        u"중간사건2", u"중간사건3", u"중간사건4", u"등록성사금", u"기타",
                                                        u"기타2",     u"기타3",     u"기타4"};

// ---- bounded texts

// At most `bytes` bytes of UTF-8, not splitting a character.
void CutUtf8(std::string& s, size_t bytes) {
  if (s.size() <= bytes) return;
  size_t n = bytes;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
}

// At most `chars` UTF-16 units, not splitting a surrogate pair.
void CutChars(std::u16string& s, size_t chars) {
  if (s.size() <= chars) return;
  size_t n = chars;
  if (n > 0 && s[n] >= 0xDC00 && s[n] <= 0xDFFF) --n;
  s.resize(n);
}

std::string Utf8(std::u16string_view s) { return platform::WideToUtf8(s); }
std::u16string Wide(std::string_view s) { return platform::Utf8ToWide(s); }

// The text behind `key` up to the next '"' of a JSON reply (empty without).
std::string ReplyBlock(const char* body, const char* key, size_t bound) {
  if (!body) return {};
  const int n = StrGetTextWithTextBlockA(body, key, 0, '"', nullptr, nullptr);
  if (n <= 0) return {};
  std::string value(static_cast<size_t>(n) + 1, '\0');
  StrGetTextWithTextBlockA(body, key, 0, '"', value.data(), nullptr);
  value.resize(std::strlen(value.c_str()));
  CutUtf8(value, bound);
  return value;
}

bool SheetNameIs(const wb::Sheet* sheet, const char16_t* const* names, size_t count) {
  const char16_t* name = sheet ? sheet->name() : nullptr;
  if (!name) return false;
  const std::u16string_view have(name);
  for (size_t i = 0; i < count; ++i) {
    const std::u16string_view want(names[i]);
    if (have.size() != want.size()) continue;
    bool same = true;
    for (size_t k = 0; k < have.size() && same; ++k) {
      char16_t a = have[k], b = want[k];
      if (a < 128) a = static_cast<char16_t>(std::tolower(a));
      if (b < 128) b = static_cast<char16_t>(std::tolower(b));
      same = a == b;
    }
    if (same) return true;
  }
  return false;
}

// The text of a text cell (empty for every other cell).
std::u16string CellText(const wb::Sheet* sheet, int row, int col) {
  const char16_t* t = sheet->readStr(row, col);
  return t ? std::u16string(t) : std::u16string();
}

// A date cell or date text: the date (year 0 for none) and its "%04d-%02d-%02d" text.
std::u16string CellDate(const wb::Sheet* sheet, int row, int col, SYSTEMTIME* date) {
  TCHAR text[40] = {0};
  CodeGenGetDateValueFromExcelCell(sheet, row, col, date, text, 0, 0);
  return text;
}

std::string DateField(const SYSTEMTIME& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d", d.wYear, d.wMonth, d.wDay);
  return buf;
}

std::string TodayField() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return DateField(now);
}

// What one row's post gave.
struct RowOutcome {
  bool uploaded = false;
  std::string err;
  std::string msg;
};

RowOutcome PostRow(MimeRequest& mime, const std::string& url, const app_run_setting_s* settings) {
  PostedReply posted;
  mime.Post(&posted, url.c_str(), settings, kRowTimeoutMs, kBrowserAgent);
  RowOutcome out;
  if (posted.result == 1 && posted.status == 200) {
    out.uploaded = true;
    out.err = ReplyBlock(posted.body, "\"err\":\"", kErrBytes);
    out.msg = ReplyBlock(posted.body, "\"msg\":\"", kMsgBytes);
  } else if (posted.status > 0) {
    out.err = std::to_string(posted.status);
    out.msg = "not uploaded (HTTP status " + std::to_string(posted.status) + ")";
  } else {
    out.err = "-1";
    out.msg = "not uploaded (no reply)";
  }
  CutUtf8(out.err, kErrBytes);
  CutUtf8(out.msg, kMsgBytes);
  return out;
}

enum class JobKind { kClients, kMoneyLogs };

class UploadJob {
 public:
  UploadJob(JobKind kind, std::vector<TCHAR*>* paths, BYTE* stop, int firstRow, const app_run_setting_s* settings,
            const login_info_s* login, void* context, callbackdef_work_progress progress)
      : kind_(kind), paths_(paths), stop_(stop), first_row_(firstRow < 0 ? 0 : firstRow), settings_(settings),
        login_(login), context_(context), progress_(progress) {}

  int Run() {
    if (!settings_ || !settings_->web_api_url || !*settings_->web_api_url) {
      Send(u"--WEB-API not defined---------------\r\n", false);
      return -1;
    }
    if (!paths_ || paths_->empty() || !login_) return -1;
    const int files = static_cast<int>(paths_->size());
    for (int i = 0; i < files; ++i) RunFile(i + 1, files, (*paths_)[i]);
    return result_;
  }

 private:
  bool Stopped() const {
    return stop_ && std::atomic_ref<BYTE>(*stop_).load(std::memory_order_relaxed) == 0;
  }

  void Send(std::u16string line, bool withLength) {
    if (!progress_) return;
    CutChars(line, kLineChars);
    progress_(context_, 0, 0, 0, 0, 0, 0, 0, line.c_str(), withLength ? static_cast<int>(line.size()) : 0,
              nullptr);
  }

  void RunFile(int fileNo, int files, const TCHAR* path) {
    TCHAR name[260] = {0};
    if (path) GfxSplitFileName(path, nullptr, name, nullptr, nullptr, nullptr, 0, FALSE, nullptr, nullptr, nullptr);
    file_name_ = Utf8(name);
    Send(Wide("..Parsing " + std::to_string(fileNo) + " file (" + file_name_ + ").\r\n-----------\r\n"), true);
    std::unique_ptr<wb::Book> book;
    if (path && *path) {
      book = wb::Book::CreateForPath(path);
      if (book && (!book->load(path) || book->sheetCount() <= 0)) book.reset();
    }
    if (book) RunBook(*book, fileNo, files);
    book.reset();
    Send(Wide("-----------------\r\nFinished. " + file_name_ + " : (" + std::to_string(uploaded_) + ")\r\n"), true);
  }

  void RunBook(const wb::Book& book, int fileNo, int files) {
    url_ = ScriptUrl(settings_, kind_ == JobKind::kClients ? u"erp/clients_up" : u"erp/money_log_up");
    curl_global_init(CURL_GLOBAL_ALL);
    const wb::Sheet* sheet = nullptr;
    for (int s = 0; s < book.sheetCount() && !sheet; ++s) {
      const wb::Sheet* candidate = book.sheet(s);
      const bool match = kind_ == JobKind::kClients ? SheetNameIs(candidate, kClientSheets, std::size(kClientSheets))
                                                    : SheetNameIs(candidate, kMoneySheets, std::size(kMoneySheets));
      if (match) sheet = candidate;
    }
    CURL* curl = sheet ? curl_easy_init() : nullptr;
    if (!curl) {
      result_ = kNoSheet;
    } else {
      sheet_name_ = Utf8(sheet->name());
      ssn_noted_ = false;
      const int last = sheet->lastRow();
      for (int row = first_row_; row < last && !Stopped(); ++row) {
        if (kind_ == JobKind::kClients)
          ClientRow(curl, *sheet, row, fileNo, files);
        else
          MoneyRow(curl, *sheet, row, fileNo, files);
      }
      curl_easy_cleanup(curl);
    }
    // The global state stays: other threads of the view may be using handles.
  }

  void RowLine(int fileNo, int files, const std::u16string& user, const std::u16string& tel,
               const RowOutcome& outcome, bool withLength) {
    if (outcome.uploaded) ++uploaded_;
    const std::string line = "> [" + std::to_string(fileNo) + "/" + std::to_string(files) + "](" +
                             std::to_string(uploaded_) + ") : 0:Sheet:" + sheet_name_ + " [User(" + Utf8(user) +
                             ") Tel:" + Utf8(tel) + "] --> ERR:" + outcome.err + "/" + outcome.msg + "\r\n";
    Send(Wide(line), withLength);
  }

  void BeginRow(MimeRequest& mime, const char* sector) {
    mime.Login(login_);
    mime.Ansi("rsp", "json");
    mime.Ansi("sector", sector);
    mime.Text("b2b", settings_->b2b_mode);
  }

  void ClientRow(CURL* curl, const wb::Sheet& sheet, int row, int fileNo, int files) {
    SYSTEMTIME reg{};
    std::u16string regText = CellDate(&sheet, row, 1, &reg);
    if (reg.wYear == 0) {
      regText.clear();
      const std::u16string alt = CellText(&sheet, row, 14);
      SYSTEMTIME parsed{};
      if (!alt.empty() && Str2Date(alt.c_str(), &parsed, 1, 0, nullptr, nullptr) && parsed.wYear > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", parsed.wYear, parsed.wMonth, parsed.wDay);
        regText = Wide(buf);
      }
    }
    std::u16string col[14];
    for (int c = 2; c <= 13; ++c) col[c] = CellText(&sheet, row, c);
    const std::u16string& name = col[2];
    if (name.empty()) return;
    const std::u16string& ssn = col[7];

    MimeRequest mime(curl);
    BeginRow(mime, "CLIENT");
    mime.Int("tp", 3);
    mime.Int("op", 1);
    mime.Ansi("dt", TodayField().c_str());
    mime.Int("valid", 1);
    mime.Text("reg_date", regText.c_str());
    mime.Text("tit", name.c_str());
    mime.Text("manager", col[6].c_str());
    mime.Text("tel", col[12].c_str());
    mime.Text("fax", col[13].c_str());
    mime.Text("biz_num", col[5].c_str());
    mime.Text("email", col[9].c_str());
    mime.Text("mobile", col[8].c_str());
    if (!ssn.empty()) {
      if (SecretMayTravelTo(url_.c_str())) {
        mime.Text("ssn_num", ssn.c_str());
      } else if (!ssn_noted_) {
        ssn_noted_ = true;
        Send(u"..Resident registration numbers are left out: the web API is neither https nor local.\r\n", true);
      }
    }
    mime.Text("agency_code", col[4].c_str());
    mime.Text("patent_uid", col[3].c_str());
    const RowOutcome outcome = PostRow(mime, url_, settings_);
    RowLine(fileNo, files, name, col[12], outcome, true);
  }

  void MoneyRow(CURL* curl, const wb::Sheet& sheet, int row, int fileNo, int files) {
    MimeRequest mime(curl);
    BeginRow(mime, "MONEY_LOG");
    mime.Int("op", 1);
    mime.Int("money_title_cnt", kMoneyBlocks);
    mime.Int("money_field_cnt", 9);

    SYSTEMTIME base{};
    const std::u16string baseText = CellDate(&sheet, row, 1, &base);
    const std::u16string docNum = CellText(&sheet, row, 2);
    std::u16string docId = docNum;
    StrRemoveCharOneOf(docId.data(), u" .,;\t-_+=()^");
    docId.resize(std::char_traits<char16_t>::length(docId.c_str()));
    CutChars(docId, kDocIdChars);
    const std::u16string applyNum = CellText(&sheet, row, 3);
    const std::u16string title = CellText(&sheet, row, 4);
    const std::u16string client = CellText(&sheet, row, 6);
    const std::u16string refDoc = CellText(&sheet, row, 7);
    SYSTEMTIME applyDate{};
    const std::u16string applyText = CellDate(&sheet, row, 8, &applyDate);

    const bool dollars = settings_->currency_type == 1;
    std::u16string log;
    auto append = [&log](std::u16string piece) {
      CutChars(piece, kMoneyPieceChars);
      log += piece;
      CutChars(log, kMoneyLogChars);
    };
    char name[48];
    char num[400];
    for (int t = 0; t < kMoneyBlocks; ++t) {
      const int c0 = kMoneyFirstCol + kMoneyBlockCols * t;
      append(Wide(std::to_string(t + 1) + ".") + kMoneyTitles[t] + u":0;");
      for (int n = 0; n < 5; ++n) {
        const double amount = sheet.cellType(row, c0 + n) == wb::CellType::Number ? sheet.readNum(row, c0 + n) : 0;
        std::snprintf(name, sizeof name, "money_%d_%d", t, n);
        mime.Double(name, amount);
        if (dollars)
          std::snprintf(num, sizeof num, n == 0 ? "$%f" : ";$%f", amount);
        else
          std::snprintf(num, sizeof num, n == 0 ? "%.0f" : ";%.0f", amount);
        append(Wide(num));
      }
      SYSTEMTIME d{};
      const std::u16string reqDate = CellDate(&sheet, row, c0 + 5, &d);
      std::snprintf(name, sizeof name, "money_req_date_%d", t);
      mime.Text(name, reqDate.c_str());
      const std::u16string inDate = CellDate(&sheet, row, c0 + 6, &d);
      std::snprintf(name, sizeof name, "money_in_date_%d", t);
      mime.Text(name, inDate.c_str());
      append(u";" + reqDate);
      append(u";" + inDate);
      if (const char16_t* raw = sheet.readStr(row, c0 + 7)) {
        std::u16string comment(raw);
        StrRemoveCharOneOf(comment.data(), u";\r\t\n");
        comment.resize(std::char_traits<char16_t>::length(comment.c_str()));
        CutChars(comment, kCommentChars);
        std::snprintf(name, sizeof name, "money_cmt_%d", t);
        mime.Text(name, comment.c_str());
        append(u";" + comment);
      }
      append(u"\r");
    }
    if (docNum.empty() || title.empty() || client.empty()) return;  // the body goes unposted

    if (base.wYear > 0) mime.Ansi("dt", DateField(base).c_str());
    mime.Int("valid", 1);
    mime.Text("base_date", baseText.c_str());
    mime.Text("apply_date", applyText.c_str());
    mime.Text("tit", title.c_str());
    mime.Text("title_eng", nullptr);
    mime.Text("apply_num", applyNum.c_str());
    mime.Text("doc_num", docNum.c_str());
    mime.Text("doc_id", docId.c_str());
    mime.Text("client_name", client.c_str());
    mime.Text("ref_doc_num", refDoc.c_str());
    mime.Int("is_cost_included", 1);
    mime.Int("currency_type", settings_->currency_type);
    mime.Int("tp", settings_->currency_type);
    mime.Text("money_log", log.c_str());
    const RowOutcome outcome = PostRow(mime, url_, settings_);
    RowLine(fileNo, files, client, docNum, outcome, false);
  }

  JobKind kind_;
  std::vector<TCHAR*>* paths_;
  BYTE* stop_;
  int first_row_;
  const app_run_setting_s* settings_;
  const login_info_s* login_;
  void* context_;
  callbackdef_work_progress progress_;

  int result_ = -1;
  int uploaded_ = 0;
  std::string url_;
  std::string file_name_;
  std::string sheet_name_;
  bool ssn_noted_ = false;
};

int RunJob(JobKind kind, std::vector<TCHAR*>* paths, BYTE* stop, int firstRow, const app_run_setting_s* settings,
           const login_info_s* login, void* context, callbackdef_work_progress progress) {
  try {
    return UploadJob(kind, paths, stop, firstRow, settings, login, context, progress).Run();
  } catch (...) {
    return -1;
  }
}

}  // namespace

int ErpParseMembersAndUpload(std::vector<TCHAR*>* paths, BYTE* stop, int firstRow, const app_run_setting_s* settings,
                             const login_info_s* login, void* context, callbackdef_work_progress progress) {
  return RunJob(JobKind::kClients, paths, stop, firstRow, settings, login, context, progress);
}

int ErpParseMoneyLogAndUpload(std::vector<TCHAR*>* paths, BYTE* stop, int firstRow,
                              const app_run_setting_s* settings, const login_info_s* login, void* context,
                              callbackdef_work_progress progress) {
  return RunJob(JobKind::kMoneyLogs, paths, stop, firstRow, settings, login, context, progress);
}
