// Composing and sending SMS messages from the SMS window.
#include <algorithm>
#include <cstring>
#include <string>

#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "sms_compose.h"
#include "str_number.h"

namespace {

constexpr char16_t kHiddenTel[] = u"*Hidden*";

CMyReportRecordBase* RecordOf(CXTPReportRow* row) {
  return row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
}

std::u16string Cell(CMyReportRecordBase* rec, int column) {
  const CString t = rec->GetTextValue(column);
  return std::u16string(t.GetString());
}

std::u16string Trimmed(CMyReportRecordBase* rec, int column) {
  CString t = rec->GetTextValue(column);
  t.Trim();
  return std::u16string(t.GetString());
}

std::u16string DigitsOf(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text)
    if (c >= u'0' && c <= u'9') out += c;
  return out;
}

void ReplaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::u16string SmsExpandPlaceholders(std::u16string_view text, std::u16string_view name,
                                     std::u16string_view callName, std::u16string_view sender) {
  std::u16string out(text);
  ReplaceAll(out, u"{이름}", name);
  ReplaceAll(out, u"{호칭}", callName);
  ReplaceAll(out, u"{송신자}", sender);
  return out;
}

std::u16string SmsMessageTitle(std::u16string_view text) {
  const size_t lf = text.find(u'\n');
  if (lf != std::u16string_view::npos && lf >= 1 && lf <= 19) {
    std::u16string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    if (!line.empty()) return std::u16string(line);
  }
  return std::u16string(text.substr(0, 20));
}

int SmsCreditsNeeded(int recipients, int length) {
  if (recipients < 0) recipients = 0;
  return length > kSmsShortChars ? recipients * kSmsLongCredits : recipients;
}

int SmsAffordableCount(UINT credit, int length, int count) {
  if (count <= 0) return 0;
  const UINT each = length > kSmsShortChars ? kSmsLongCredits : 1;
  const UINT affordable = credit / each;
  return affordable < static_cast<UINT>(count) ? static_cast<int>(affordable) : count;
}

std::u16string SmsCounterLabel(int bytes) {
  if (bytes <= 0) return u"대기중...";
  CString label;
  if (bytes <= kSmsShortBytes)
    label.Format(u"단문 (%d/%d)", bytes, kSmsShortBytes);
  else
    label.Format(u"장문 (%d/%d)", bytes, kSmsLongBytes);
  return std::u16string(label.GetString());
}

namespace {
struct SmsTemplate {
  const TCHAR* caption;
  const TCHAR* text;
};
constexpr SmsTemplate kTemplates[] = {
    {u"*샘플*", u""},
    {u"부고", u"[부고]\r\n부고일 : \r\n발인일 : \r\n빈소 : \r\n\r\n삼가 고인의 명복을 빕니다"},
    {u"결혼", u"[결혼] {이름}님, ♡♡♡님이 결혼을 합니다. 많은 축하 부탁드립니다."},
    {u"모임", u"[모임] {이름}님, 모임을 알려드립니다. 꼭 참석을 부탁드립니다.\r\n{송신자}"},
    {u"홍보", u"[홍보] {이름}님의 관심과 사랑♡에 보답할 수 있도록 더욱더 노력할께요.감사합니다.\r\n{송신자}"},
};
}  // namespace

const TCHAR* SmsTemplateText(int itemData) {
  return itemData >= 0 && itemData < static_cast<int>(std::size(kTemplates)) ? kTemplates[itemData].text : nullptr;
}
const TCHAR* SmsTemplateCaption(int itemData) {
  return itemData >= 0 && itemData < static_cast<int>(std::size(kTemplates)) ? kTemplates[itemData].caption
                                                                              : nullptr;
}

int SmsCheckRecipients(CMyReportCtrl* recipients, CMyReportCtrl* personal, CSmsSendSet& send, CSmsGroupSet& groups,
                       int* outGroups) {
  send.clear();
  groups.clear();
  int groupCount = 0;
  int count = 0;
  if (recipients) {
    CXTPReportRows* rows = recipients->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CMyReportRecordBase* rec = RecordOf(rows->GetAt(i));
      if (!rec) continue;
      const std::u16string name = Trimmed(rec, 4);
      if (!name.empty() && name[0] == u'@') {
        if (groups.insert(name.substr(1)).second) ++groupCount;
        continue;
      }
      std::u16string shown = Trimmed(rec, 6);
      if (shown == kHiddenTel) shown = Trimmed(rec, 7);
      std::u16string digits = DigitsOf(shown);
      if (digits.empty()) continue;
      CMySMSUserItem item{digits, name, {}, Cell(rec, 5)};
      if (send.insert(std::move(item)).second) {
        ++count;
        rec->SetTextValue(7, digits.c_str());
      }
    }
  }
  if (personal && !groups.empty()) {
    CXTPReportRows* rows = personal->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CMyReportRecordBase* rec = RecordOf(rows->GetAt(i));
      if (!rec) continue;
      std::u16string tel = Cell(rec, 14);
      if (tel.empty()) tel = Cell(rec, 15);
      std::u16string mobile = Cell(rec, 16);
      if (mobile.empty()) mobile = Cell(rec, 17);
      if (mobile.empty()) mobile = tel;
      if (mobile.size() <= 5) continue;
      if (mobile.compare(0, 2, u"01") != 0 && tel.size() > 5) mobile = tel;
      if (!groups.count(Cell(rec, 8))) continue;
      if (send.insert(CMySMSUserItem{mobile, Cell(rec, 11), {}, Cell(rec, 13)}).second) ++count;
    }
  }
  if (outGroups) *outGroups = groupCount;
  return count;
}

// ---- the send loop on a worker

#include "platform/ui/wnd.h"
#include "sms_send.h"

namespace {
constexpr UINT kSmsRelayMessage = WM_APP + 0x5E5;
}

// The hidden window that hands the worker's results to the UI thread.
class CSmsRelayWnd : public CWnd {
 public:
  explicit CSmsRelayWnd(CSmsSendJob* job) : job_(job) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kSmsRelayMessage) {
      job_->Deliver();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  CSmsSendJob* job_;
};

CSmsSendJob::CSmsSendJob() = default;

CSmsSendJob::~CSmsSendJob() {
  Stop();
  if (worker_.joinable()) worker_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
  }
  if (relay_ && relay_->GetSafeHwnd()) relay_->DestroyWindow();
}

bool CSmsSendJob::Start(Request request, OnResult onResult, OnDone onDone) {
  if (running_.load()) return false;
  if (worker_.joinable()) worker_.join();
  if (!relay_) {
    relay_ = std::make_unique<CSmsRelayWnd>(this);
    if (!relay_->CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
      relay_.reset();
      return false;
    }
  }
  request_ = std::move(request);
  onResult_ = std::move(onResult);
  onDone_ = std::move(onDone);
  stop_.store(false);
  running_.store(true);
  worker_ = std::thread([this] { Run(); });
  return true;
}

void CSmsSendJob::Stop() { stop_.store(true); }

void CSmsSendJob::Post(std::function<void()> fn) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(fn));
  }
  if (relay_) ::PostMessage(relay_->GetSafeHwnd(), kSmsRelayMessage, 0, 0);
}

void CSmsSendJob::Deliver() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready.swap(pending_);
  }
  for (auto& fn : ready) fn();
}

void CSmsSendJob::Run() {
  Request& r = request_;
  int delivered = 0, attempted = 0;
  bool stopped = false;
  for (size_t i = 0; i < r.messages.size(); ++i) {
    const SmsOutgoing& m = r.messages[i];
    SmsSentResult res;
    res.index = static_cast<int>(i);
    if (stop_.load()) stopped = true;
    if (m.covered && !stopped) {
      int credit = -1;
      int status = -1;
      res.result = GfxSMSSend(r.url.c_str(), 5, 1, 1, &r.login, r.batchIndex, r.sequence, r.titleUtf8.c_str(),
                              m.messageUtf8.c_str(), r.from.c_str(), m.to.c_str(), r.sessionNumber,
                              r.sessionKey.c_str(), r.bizKey.c_str(), "json", nullptr, r.flag, &credit, &status);
      if (res.result > 0 && r.batchIndex < 1) r.batchIndex = res.result;
      res.status = status;
      res.credit = credit;
      res.sent = true;
      ++attempted;
      if (status == 0) ++delivered;
    }
    Post([this, i, res] { if (onResult_) onResult_(request_.messages[i], res); });
  }
  const int batch = r.batchIndex;
  Post([this, delivered, attempted, stopped, batch] {
    running_.store(false);
    if (onDone_) onDone_(delivered, attempted, stopped, batch);
  });
}

// ---- recipients rows

namespace {

bool EqualNoCase(const CString& a, LPCTSTR b) { return a.CompareNoCase(b ? b : u"") == 0; }

}  // namespace

CXTPReportRecord* SmsFillFreeRecipient(CMyReportCtrl* recipients, LPCTSTR name, LPCTSTR number, BOOL hide,
                                       BOOL focus, BOOL redraw, DWORD* code) {
  DWORD result = 412;
  CXTPReportRow* chosen = nullptr;
  if (recipients) {
    CXTPReportRows* rows = recipients->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CMyReportRecordBase* rec = RecordOf(rows->GetAt(i));
      if (!rec) continue;
      const CString shown = rec->GetTextValue(6);
      if (!shown.IsEmpty() && EqualNoCase(rec->GetTextValue(7), number)) {
        if (code) *code = 411;
        return nullptr;
      }
      if (shown.IsEmpty() && !chosen) chosen = rows->GetAt(i);
    }
  }
  CXTPReportRecord* record = nullptr;
  if (chosen) {
    CMyReportRecordBase* rec = RecordOf(chosen);
    rec->SetTextValue(4, name ? name : u"");
    rec->SetTextValue(6, hide ? kHiddenTel : (number ? number : u""));
    rec->SetTextValue(7, number ? number : u"");
    if (redraw) recipients->RedrawControl();
    if (focus) recipients->SetFocusedRow(chosen);
    result = 0;
    record = rec;
  }
  if (code) *code = result;
  return record;
}

int SmsRemoveRecipient(CMyReportCtrl* recipients, int index, BOOL redraw) {
  if (!recipients) return 1;
  CXTPReportRows* rows = recipients->GetRows();
  const int count = rows->GetCount();
  if (index < 0 || index >= count) return 1;
  for (int i = index; i + 1 < count; ++i) {
    CMyReportRecordBase* to = RecordOf(rows->GetAt(i));
    CMyReportRecordBase* from = RecordOf(rows->GetAt(i + 1));
    if (!to || !from) continue;
    for (int c : {6, 4, 7}) to->SetTextValue(c, from->GetTextValue(c).GetString());
  }
  if (CMyReportRecordBase* last = RecordOf(rows->GetAt(count - 1)))
    for (int c : {4, 6, 7}) last->SetTextValue(c, u"");
  if (redraw) recipients->RedrawControl();
  return 1;
}

CXTPReportRecord* SmsFindRecipient(CMyReportCtrl* recipients, LPCTSTR name, LPCTSTR number) {
  if (!recipients) return nullptr;
  CXTPReportRows* rows = recipients->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CMyReportRecordBase* rec = RecordOf(rows->GetAt(i));
    if (!rec) continue;
    if (number) {
      if (!rec->GetTextValue(6).IsEmpty() && EqualNoCase(rec->GetTextValue(7), number)) return rec;
    } else if (name) {
      const CString shown = rec->GetTextValue(4);
      if (!shown.IsEmpty() && EqualNoCase(shown, name)) return rec;
    }
  }
  return nullptr;
}

int SmsFilterAddresses(CMyReportCtrl* list, LPCTSTR keyword) {
  if (!list) return 0;
  CXTPReportRecords* records = list->GetRecords();
  CString key(keyword ? keyword : u"");
  int hits = 0;
  if (key.IsEmpty()) {
    for (int i = 0; i < records->GetCount(); ++i) records->GetAt(i)->SetVisible(TRUE);
    list->Populate();
    return records->GetCount();
  }
  key.MakeUpper();
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* record = records->GetAt(i);
    auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
    bool hit = false;
    if (rec) {
      for (int c : {5, 7, 8, 9, 10, 11}) {
        CString text = rec->GetTextValue(c);
        text.MakeUpper();
        if (text.Find(key.GetString()) >= 0) {
          hit = true;
          break;
        }
      }
    }
    record->SetVisible(hit ? TRUE : FALSE);
    if (hit) ++hits;
  }
  list->Populate();
  return hits;
}

void SmsFormatEditedNumber(CMyReportRecordBase* rec) {
  if (!rec) return;
  const CString typed = rec->GetTextValue(6);
  TCHAR* formatted = StrFormatTel(typed.GetString(), nullptr);
  if (formatted && *formatted) {
    rec->SetTextValue(6, formatted);
    rec->SetTextValue(7, formatted);
  } else {
    rec->SetTextValue(7, u"");
  }
  free(formatted);
}
