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

int SmsMarkCovered(UINT credit, std::vector<SmsOutgoing>& messages) {
  // Each message is priced by its own text: a placeholder may push it past a short message.
  UINT spent = 0;
  int covered = 0;
  bool fits = true;
  for (SmsOutgoing& m : messages) {
    const UINT cost = static_cast<UINT>(SmsCreditsNeeded(1, static_cast<int>(m.message.size())));
    fits = fits && cost <= credit - spent;
    m.covered = fits;
    if (fits) {
      spent += cost;
      ++covered;
    }
  }
  return covered;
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
  send.RemoveAll();
  groups.RemoveAll();
  int groupCount = 0;
  int count = 0;
  if (recipients) {
    CXTPReportRows* rows = recipients->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CMyReportRecordBase* rec = RecordOf(rows->GetAt(i));
      if (!rec) continue;
      const std::u16string name = Trimmed(rec, 4);
      if (!name.empty() && name[0] == u'@') {
        if (groups.Insert(new CString(name.substr(1).c_str()))) ++groupCount;
        continue;
      }
      std::u16string shown = Trimmed(rec, 6);
      if (shown == kHiddenTel) shown = Trimmed(rec, 7);
      std::u16string digits = DigitsOf(shown);
      if (digits.empty()) continue;
      if (send.Insert(new CMySMSUserItem(name.c_str(), digits.c_str(), Cell(rec, 5).c_str()))) {
        ++count;
        rec->SetTextValue(7, digits.c_str());
      }
    }
  }
  if (personal && !groups.IsEmpty()) {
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
      if (!groups.Find(CString(Cell(rec, 8).c_str()))) continue;
      if (send.Insert(new CMySMSUserItem(Cell(rec, 11).c_str(), mobile.c_str(), Cell(rec, 13).c_str()))) ++count;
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
      int messageIdx = 0;
      res.result = GfxSMSSendEx(r.url.c_str(), 5, 1, 1, &r.login, r.batchIndex, r.sequence, r.titleUtf8.c_str(),
                                m.messageUtf8.c_str(), r.from.c_str(), m.to.c_str(), r.sessionNumber,
                                r.sessionKey.c_str(), r.bizKey.c_str(), "json", nullptr, r.flag, &credit, &status,
                                &messageIdx);
      // The session keeps the message index of its first accepted send; a
      // reply without one (the result 1) leaves "it" as it was.
      if (messageIdx > 0 && r.batchIndex < 1) r.batchIndex = messageIdx;
      res.status = status;
      res.credit = credit;
      res.sent = true;
      ++attempted;
      if (res.result > 0) ++delivered;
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

// ---- the SMS window's sending side

#include <tinyxml.h>

#include "../business/business_call.h"
#include "../storage/xml_guard.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "sms_dlg.h"
#include "sms_rows.h"
#include "str_webapi.h"

namespace {

constexpr UINT kErrorBox = MB_OK | MB_ICONERROR | MB_SETFOREGROUND;
constexpr int kMaxListDepth = 32;

// The sender's number: the mobile number, or the telephone number when the
// mobile number is too short. The login record is left as it is.
std::u16string SenderNumber(const login_info_s* login) {
  if (!login) return {};
  std::u16string mobile = LOGIN_INFO_GET_W(*login, hphone);
  if (mobile.size() > 3) return mobile;
  return LOGIN_INFO_GET_W(*login, tel);
}

std::string Escaped(const std::string& utf8) {
  char* out = nullptr;
  StrReplaceUsingPercentEscapes(utf8.c_str(), static_cast<int>(utf8.size()), &out, nullptr);
  std::string s = out ? out : "";
  free(out);
  return s;
}

// An 8-bit field of the login record, up to its NUL or the array's end.
template <size_t N>
std::string Bounded(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

CString Format1(LPCTSTR format, int a) {
  CString s;
  s.Format(format, a);
  return s;
}

}  // namespace

// ---- recipients

CXTPReportRecord* CSMSDlg::AddNewSMSReceiver(int, int, const TCHAR* name, const TCHAR*, const TCHAR* tel, DWORD* code,
                                             BOOL hide, BOOL focus, BOOL redraw) {
  return SmsFillFreeRecipient(&m_wndRecipientsRpt, name, tel, hide, focus, redraw, code);
}

CXTPReportRecord* CSMSDlg::AddNewSMSRecvRecord(CXTPReportControl* report, int recvNum, int, int userIdx,
                                               const TCHAR* name, const TCHAR* callName, const TCHAR* tel, int,
                                               BOOL focus, BOOL populate) {
  if (!report) return nullptr;
  auto* rec = new CRecipientsRptCtlRecord(recvNum, 0, userIdx, name ? name : u"", callName ? callName : u"",
                                          tel ? tel : u"", u"", u"", 0);
  report->AddRecord(rec);
  if (populate) report->Populate();
  if (focus) {
    CXTPReportRows* rows = report->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == rec) report->SetFocusedRow(rows->GetAt(i));
  }
  return rec;
}

int CSMSDlg::DeleteCurSMSReceiver(int index, DWORD* out, BOOL redraw) {
  SmsRemoveRecipient(&m_wndRecipientsRpt, index, redraw);
  if (out) *out = 0;
  return 1;
}

CXTPReportRecord* CSMSDlg::SearchSMSReceiver(const TCHAR* name, const TCHAR* tel) {
  return SmsFindRecipient(&m_wndRecipientsRpt, name, tel);
}

void CSMSDlg::OnBnClickedSMSRecipientAddButton() {
  int tab = -1;
  CMyReportCtrl* list = GetCurAddressBookReportCtrl(&tab);
  if (!list) list = &m_wndUserBuddyRpt;
  const BOOL hide = tab == 1 ? TRUE : FALSE;
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  CString refused;
  CXTPReportRows* rows = list->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    CMyReportRecordBase* rec = RecordOf(row);
    if (!row->IsSelected() || !rec || !rec->IsVisible()) continue;
    // Only address rows carry a name, a mobile number and a form of address.
    if (!dynamic_cast<CUserBuddyRptCtlRecord*>(rec) && !dynamic_cast<CSharedBuddyRptCtlRecord*>(rec)) continue;
    const CString name = rec->GetTextValue(11), number = rec->GetTextValue(16), call = rec->GetTextValue(13);
    // A row without a number (the list's new-address row) has nothing to add.
    if (number.IsEmpty()) continue;
    DWORD code = 0;
    if (AddNewSMSReceiver(login ? static_cast<int>(login->com_idx) : 0, login ? static_cast<int>(login->user_idx) : 0,
                          name, call, number, &code, hide, FALSE, FALSE))
      continue;
    CString line;
    const TCHAR* format = code == 411   ? u"수신 번호가 이미 추가되어 있습니다.(중복 추가 방지) : %s/%s"
                          : code == 412 ? u"최대 수신자 초과 : %s/%s"
                                        : u"문자메시지 수신자 추가 에러 : %s/%s";
    // A hidden number is not shown in the refusal either.
    line.Format(format, name.GetString(), hide ? kHiddenTel : number.GetString());
    if (!refused.IsEmpty()) refused += u"\n";
    refused += line;
  }
  m_wndRecipientsRpt.RedrawControl();
  if (!refused.IsEmpty()) ::MessageBox(m_hWnd, refused, u"ERROR", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void CSMSDlg::OnBnClickedSMSRecipientGroupAddButton() {
  CXTPReportRows* rows = m_wndUserBuddyRpt.GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    CMyReportRecordBase* rec = RecordOf(row);
    if (!row->IsSelected() || !rec || !rec->IsVisible()) continue;
    // A row without a group (the list's new-address row) names none.
    if (rec->GetTextValue(8).IsEmpty()) continue;
    const CString name = CString(u"@") + rec->GetTextValue(8);
    AddNewSMSReceiver(0, 0, name, rec->GetTextValue(13), rec->GetTextValue(16), nullptr, FALSE, FALSE, FALSE);
  }
  m_wndRecipientsRpt.RedrawControl();
}

void CSMSDlg::OnSMSRecvReportValueChanged(NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (result) *result = 0;
  if (!nm || !nm->pRow || !nm->pColumn || nm->pColumn->GetItemIndex() != 6) return;
  SmsFormatEditedNumber(RecordOf(nm->pRow));
  m_wndRecipientsRpt.RedrawControl();
}

void CSMSDlg::OnSMSRecvReportItemButtonClick(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(hdr);
  if (!nm || !nm->pRow || !nm->pColumn || !nm->pItem) return;
  DeleteCurSMSReceiver(nm->pRow->GetIndex(), nullptr, TRUE);
}

// ---- the message

void CSMSDlg::OnSMSMsgEditChanged() {
  const std::u16string text = m_editMsg.GetSafeHwnd() ? m_editMsg.GetWindowText() : std::u16string(m_strMsg);
  m_nMsgLength = static_cast<int>(platform::WideToUtf8(text).size());
  const std::u16string label = SmsCounterLabel(m_nMsgLength);
  if (m_labelLength.GetSafeHwnd()) m_labelLength.SetWindowText(label.c_str());
}

void CSMSDlg::OnBnClickedLongMsgCheck() {
  if (m_hWnd) UpdateData(TRUE);
  CString note;
  note.Format(u"※%d자(한글%d자)씩 자동분할(최대%d)", 90, 45, 360);
  if (m_labelRule.GetSafeHwnd()) m_labelRule.SetWindowText(note);
}

void CSMSDlg::OnSmsMsgTemplateComboChanged() {
  const int sel = m_comboTemplate.GetSafeHwnd() ? m_comboTemplate.GetCurSel() : -1;
  const TCHAR* text = sel < 0 ? u"" : SmsTemplateText(static_cast<int>(m_comboTemplate.GetItemData(sel)));
  if (!text) return;
  m_strMsg = text;
  if (m_editMsg.GetSafeHwnd()) m_editMsg.SetWindowText(text);
  OnSMSMsgEditChanged();
}

// ---- the address-book filter

void CSMSDlg::OnSearch() {
  CString keyword = m_pKeywordEdit ? m_pKeywordEdit->GetEditText() : CString();
  keyword.Trim();
  m_strSearchText = keyword;
  int tab = -1;
  CMyReportCtrl* list = GetCurAddressBookReportCtrl(&tab);
  if (!list) list = m_wndUserBuddyRpt.GetSafeHwnd() ? &m_wndUserBuddyRpt : nullptr;
  if (!list) return;
  const int shown = SmsFilterAddresses(list, keyword);
  if (!keyword.IsEmpty() && shown == 0) {
    CString message;
    message.Format(u"\"%s\"이 검색되지 않았습니다.", keyword.GetString());
    ::MessageBox(m_hWnd, message, u"ERROR", kErrorBox);
  }
}

// ---- the check and the send

int CSMSDlg::CheckSmsMsgs(int* groups, int* recipients, int* total) {
  int groupCount = 0;
  m_nRecipientCount = SmsCheckRecipients(&m_wndRecipientsRpt, &m_wndUserBuddyRpt, m_smsSendSet, m_smsGroupSet,
                                         &groupCount);
  if (groups) *groups = groupCount;
  if (recipients) *recipients = m_nRecipientCount;
  if (total) *total = m_nRecipientCount;
  return m_nRecipientCount;
}

void CSMSDlg::OnBnClickedSmsSendButton() {
  // While a send runs the button offers to stop it.
  if (IsSmsSending()) {
    if (::MessageBox(m_hWnd, u"중지할까요?", u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES) StopSmsSend();
    return;
  }
  if (m_hWnd) UpdateData(TRUE);
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  if (SenderNumber(login).size() <= 3) {
    ::MessageBox(m_hWnd, u"송신자 핸드폰 번호를 적어주세요", u"ERROR", kErrorBox);
    return;
  }
  m_strSendMsg = m_strMsg;
  m_strSendMsg.Trim();
  m_nMsgLength = m_strSendMsg.GetLength();
  if (m_nMsgLength < kSmsMinChars) {
    ::MessageBox(m_hWnd, u"메시지를 3자이상 적어주세요", u"ERROR", kErrorBox);
    return;
  }
  int groups = 0, recipients = 0;
  CheckSmsMsgs(&groups, &recipients, nullptr);
  if (recipients < 1 && groups < 1) {
    ::MessageBox(m_hWnd, u"수신자를 적어주세요", u"ERROR", kErrorBox);
    return;
  }
  const UINT credit = login ? login->sms_cash : 0;
  const int needed = SmsCreditsNeeded(recipients, m_nMsgLength);
  if (credit < static_cast<UINT>(needed)) {
    CString warning;
    warning.Format(u"메시지 전송건 수를 초과했습니다. 충전이 필요합니다.\n현재 [%d]건을 송신할 수 있습니다.\n%d건은 송신할수 없습니다.",
                   static_cast<int>(credit), needed);
    ::MessageBox(m_hWnd, warning, u"ERROR", kErrorBox);
  }
  CString question;
  question.Format(u"메시지 [%d]건(%d자)을 송신할까요?", recipients, m_nMsgLength);
  if (::MessageBox(m_hWnd, question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The end of the send reports what was delivered.
  if (SendSmsMsgs() < 1) ::MessageBox(m_hWnd, u"Nothing Sent", u"ERROR", kErrorBox);
}

int CSMSDlg::SendSmsMsgs() {
  m_nSentCount = 0;
  m_nDeliveredCount = 0;
  login_info_s* login = CVexaBase::m_pLoginInfo;
  if (!login || login->user_idx == 0 || LOGIN_INFO_GET_W(*login, login_id).empty()) {
    ::MessageBox(m_hWnd, u"로그인 안됨", u"로그인 안됨", MB_OK | MB_ICONERROR);
    m_smsSendSet.RemoveAll();
    m_smsGroupSet.RemoveAll();
    return 0;
  }
  if (IsSmsSending()) return 0;
  if (m_progress.GetSafeHwnd()) {
    m_progress.SetRange32(0, m_nRecipientCount);
    m_progress.SetPos(0);
  }
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  m_nBatchIdx = 0;
  m_nSequence = 1;
  const std::u16string message(m_strSendMsg.GetString());
  const std::u16string sender = LOGIN_INFO_GET_W(*login, user_name);
  CSmsSendJob::Request request;
  request.url = kv_business::ScriptUrl(m_pRunSetting, u"stock/sms-send");
  request.from = platform::WideToAnsi(SenderNumber(login));
  request.titleUtf8 = platform::WideToUtf8(SmsMessageTitle(message));
  request.sessionKey.assign(m_szSessionKey, strnlen(m_szSessionKey, sizeof m_szSessionKey));
  request.bizKey.assign(m_szBizKey, strnlen(m_szBizKey, sizeof m_szBizKey));
  request.sessionNumber = m_nSessionNum;
  request.batchIndex = m_nBatchIdx;
  request.sequence = m_nSequence;
  request.flag = 1;
  request.login = *login;
  m_smsSendSet.ForEach([&](const CMySMSUserItem& item) {
    const std::u16string number = item.m_strKey.GetString(), name = item.m_strName.GetString();
    if (number.size() < static_cast<size_t>(kSmsMinNumber) || number.size() > static_cast<size_t>(kSmsMaxNumber))
      return;
    SmsOutgoing m;
    m.message = SmsExpandPlaceholders(message, name, item.m_strCallName.GetString(), sender);
    m.messageUtf8 = platform::WideToUtf8(m.message);
    m.to = platform::WideToAnsi(number);
    m.nameUtf8 = platform::WideToUtf8(name);
    m.name = name;
    m.number = number;
    request.messages.push_back(std::move(m));
  });
  const int queued = static_cast<int>(request.messages.size());
  SmsMarkCovered(login->sms_cash, request.messages);
  m_smsSendSet.RemoveAll();
  m_smsGroupSet.RemoveAll();
  if (queued == 0 || request.url.empty()) {
    if (m_progress.GetSafeHwnd()) m_progress.SetPos(m_nRecipientCount);
    return 0;
  }
  if (!m_pSendJob) m_pSendJob = std::make_unique<CSmsSendJob>();
  const std::u16string senderNumber = SenderNumber(login);
  auto onResult = [this, now, senderNumber](const SmsOutgoing& m, const SmsSentResult& r) {
    std::u16string recipient = m.name.empty() ? m.number : m.name + u" <" + m.number + u">";
    const TCHAR* error = u"";
    if (r.sent) {
      ++m_nSentCount;
    } else {
      error = m.covered ? u"송신 중지" : u"송신하지 않음 (잔여 건수 부족)";
    }
    m_wndResultRpt.AddRecord(new CSmsResultRptCtlRecord(r.sent ? m_nSentCount : 0, 0, r.status, m.message.c_str(),
                                                        r.result, recipient.c_str(), senderNumber.c_str(), error,
                                                        &now, 0));
    if (m_progress.GetSafeHwnd()) m_progress.SetPos(r.index + 1);
  };
  auto onDone = [this](int delivered, int, bool, int batch) {
    m_bSendRunning = false;
    m_nBatchIdx = batch;
    m_nDeliveredCount = delivered;
    if (m_progress.GetSafeHwnd()) m_progress.SetPos(m_nRecipientCount);
    m_wndResultRpt.Populate();
    if (delivered >= 1) {
      ::MessageBox(m_hWnd, Format1(u"메시지 [%d]건을 송신했습니다.", delivered), u"INFORMATION",
                   MB_OK | MB_ICONINFORMATION);
    } else {
      ::MessageBox(m_hWnd, u"Nothing Sent", u"ERROR", kErrorBox);
    }
  };
  m_bSendRunning = true;
  if (!m_pSendJob->Start(std::move(request), onResult, onDone)) {
    m_bSendRunning = false;
    return 0;
  }
  return queued;
}

void CSMSDlg::StopSmsSend() {
  if (m_pSendJob) m_pSendJob->Stop();
}

void CSMSDlg::OnDestroy() {
  // The worker ends after the message in flight; results not handed over yet are dropped.
  m_pSendJob.reset();
  m_bSendRunning = false;
  CXTPResizeDialog::OnDestroy();
}

UINT CSMSDlg::SearchTelAtServerThread(void* dlg) {
  if (dlg) static_cast<CSMSDlg*>(dlg)->SendSmsMsgs();
  return 0;
}

int CSMSDlg::SendSMS(const char* url, const char* from, const char*, const char* to, const char*, const char* title,
                     const char* msg, int, int ssx, const char* sessionKey, BOOL flag, int* outCredit,
                     int* outStatus, TCHAR*, TCHAR*) {
  int messageIdx = 0;
  const int result = GfxSMSSendEx(url, 5, 1, 1, CVexaBase::m_pLoginInfo, m_nBatchIdx, m_nSequence, title, msg, from,
                                  to, ssx, sessionKey, m_szBizKey, "json", nullptr, flag, outCredit, outStatus,
                                  &messageIdx);
  if (messageIdx > 0 && m_nBatchIdx < 1) m_nBatchIdx = messageIdx;
  return result;
}

int CSMSDlg::SendSMS(int, int, const TCHAR* name, const TCHAR* number, const TCHAR* message, const TCHAR* path) {
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  if (!login) return 0;
  const std::u16string scriptPath = path && path[0] ? path : u"sms/sms-send";
  const std::string url = kv_business::ScriptUrl(m_pRunSetting, scriptPath);
  const std::string from = platform::WideToAnsi(SenderNumber(login));
  const std::string nameUtf8 = platform::WideToUtf8(name ? name : u"");
  const std::u16string text = message ? message : u"";
  const std::string msgUtf8 = platform::WideToUtf8(text);
  // The service sends nothing without a title: the message's first line.
  const std::string titleUtf8 = platform::WideToUtf8(SmsMessageTitle(text));
  const std::string to = platform::WideToAnsi(number ? number : u"");
  const std::string token = Bounded(login->token);
  int credit = -1, status = -1;
  return SendSMS(url.c_str(), from.c_str(), nameUtf8.c_str(), to.c_str(), nullptr, titleUtf8.c_str(),
                 msgUtf8.c_str(), static_cast<int>(msgUtf8.size()), static_cast<int>(login->user_idx), token.c_str(),
                 1, &credit, &status, nullptr, nullptr);
}

void CSMSDlg::SetSmsSessionAndBizKey(int ssx, const char* sessionKey, const char* bizKey) {
  m_nSessionNum = ssx;
  // Longer keys are cut to fit their 50-byte fields.
  std::memset(m_szSessionKey, 0, sizeof m_szSessionKey);
  std::memset(m_szBizKey, 0, sizeof m_szBizKey);
  if (sessionKey) std::strncpy(m_szSessionKey, sessionKey, sizeof m_szSessionKey - 1);
  if (bizKey) std::strncpy(m_szBizKey, bizKey, sizeof m_szBizKey - 1);
}

// ---- result rows and SMS list texts

CXTPReportRecord* CSMSDlg::AddNewSMSResultRecord(CXTPReportControl* report, int number, CString text1, CString text2,
                                                 CString text3, int a, int b, int, BOOL focus, BOOL populate) {
  if (!report) return nullptr;
  auto* rec = new CMyReportRecordBase();
  auto number_cell = [](double v) { return new CMyReportRecordItemNumber(v, 0, u"%.0lf", u"", 0xE0E0E0, 0); };
  rec->AddItem(number_cell(number));
  for (const CString& t : {text1, text2, text3}) rec->AddItem(new CXTPReportRecordItemText(t));
  rec->AddItem(number_cell(a));
  rec->AddItem(number_cell(b));
  rec->AddItem(number_cell(static_cast<double>(a) * static_cast<double>(b)));
  report->AddRecord(rec);
  if (populate) report->Populate();
  if (focus) {
    CXTPReportRows* rows = report->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == rec) report->SetFocusedRow(rows->GetAt(i));
  }
  return rec;
}

int CSMSDlg::ParseSMSList(const char* xml, int length, CXTPReportControl* report, long*) {
  if (!report) return 0;
  report->ResetContent(FALSE);
  int result = 0;
  if (xml && length > 0) {
    const std::string text(xml, strnlen(xml, static_cast<size_t>(length)));
    TiXmlDocument doc;
    TiXmlBase::SetCondenseWhiteSpace(true);
    if (kv_xml::IsBoundedXml(text, kMaxListDepth)) doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (!doc.Error() && doc.RootElement()) {
      const TiXmlElement* root = doc.RootElement();
      if (root && std::strcmp(root->Value(), "smsList") == 0) {
        (void)root->FirstChildElement("error");
        if (const TiXmlElement* msgs = root->FirstChildElement("msgs")) {
          for (const TiXmlElement* m = msgs->FirstChildElement("msg"); m; m = m->NextSiblingElement("msg")) {
            CString name(platform::Utf8ToWide(m->Attribute("name") ? m->Attribute("name") : "").c_str());
            name.Trim();
            int idx = 0;
            m->QueryIntAttribute("idx", &idx);
          }
        }
        if (CXTPReportColumn* column = report->GetColumns()->Find(7))
          column->GetEditOptions()->GetConstraints()->RemoveAll();
        result = 1;
      }
    }
  }
  report->Populate();
  return result;
}

// ---- the charge page and command states

void CSMSDlg::OnBnClickedSmsFillButton() {
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  if (!login) return;
  const std::string host = platform::WideToUtf8(m_strSmsWebHost.GetString());
  const std::string page = platform::WideToUtf8(m_strChargePage.GetString());
  char query[1024];
  std::snprintf(query, sizeof query, "?co=%d&br=%d&ctc=sms&ssid=%s&cvc1=%s&cvc2=%s&uidx=%d&uid=%s",
                static_cast<int>(login->com_idx), static_cast<int>(login->branch_idx),
                Escaped(Bounded(login->token)).c_str(), Escaped(Bounded(login->cvc)).c_str(),
                Escaped(Bounded(login->cvc2)).c_str(), static_cast<int>(login->user_idx),
                Escaped(platform::WideToUtf8(LOGIN_INFO_GET_W(*login, login_id))).c_str());
  m_strChargeUrl = platform::Utf8ToWide(host + page + query).c_str();
  ::ShellExecute(m_hWnd, u"open", m_strChargeUrl, nullptr, nullptr, SW_SHOWNORMAL);
}

void CSMSDlg::OnUpdateSmsFillButton(CCmdUI* ui) {
  if (ui) ui->Enable(IsLogined());
}

int CSMSDlg::GetUserCash() { return 0; }
int CSMSDlg::CheckRecvData() { return 0; }
int CSMSDlg::ParseResultMsg() { return 0; }
void CSMSDlg::OnBnClickedSmsSendPreviewButton() {}
void CSMSDlg::OnBnClickedSmsAddRecvButton() {}
void CSMSDlg::OnBnClickedSmsAddRecvGroupButton() {}
void CSMSDlg::OnSMSRecvReportRequestEdit(NMHDR*, LRESULT*) {}
void CSMSDlg::OnSMSRecvReportSelChanged(NMHDR*, LRESULT*) {}

void CSMSDlg::OnUpdateSkipWiredTelNum(CCmdUI* ui) {
  if (ui) ui->SetCheck(m_bSkipWiredNumbers ? 1 : 0);
}

// ---- routing

namespace {
const CSMSDlg::CommandRoute kSendRoute(IDC_SMS_SEND_BUTTON, &CSMSDlg::OnBnClickedSmsSendButton);
const CSMSDlg::CommandRoute kPreviewRoute(IDC_SMS_PREVIEW_BUTTON, &CSMSDlg::OnBnClickedSmsSendPreviewButton);
const CSMSDlg::CommandRoute kAddRoute(IDC_SMS_RECIPIENT_ADD_BUTTON, &CSMSDlg::OnBnClickedSMSRecipientAddButton);
// The "<<" button adds the selected rows' groups.
const CSMSDlg::CommandRoute kGroupRoute(IDC_SMS_RECIPIENT_GROUP_ADD_BUTTON,
                                        &CSMSDlg::OnBnClickedSMSRecipientGroupAddButton);
const CSMSDlg::CommandRoute kSearchRoute(ID_SMS_SEARCH, &CSMSDlg::OnSearch);
const CSMSDlg::CommandRoute kFillRoute(ID_SMS_FILL, &CSMSDlg::OnBnClickedSmsFillButton);
const CSMSDlg::UpdateRoute kFillState(ID_SMS_FILL, &CSMSDlg::OnUpdateSmsFillButton);
const CSMSDlg::UpdateRoute kAddState(IDC_SMS_RECIPIENT_ADD_BUTTON, &CSMSDlg::OnUpdateSmsFillButton);
const CSMSDlg::UpdateRoute kGroupState(IDC_SMS_RECIPIENT_GROUP_ADD_BUTTON, &CSMSDlg::OnUpdateSmsFillButton);
const CSMSDlg::UpdateRoute kPreviewState(IDC_SMS_PREVIEW_BUTTON, &CSMSDlg::OnUpdateSmsFillButton);
const CSMSDlg::NotifyRoute kRecvEdited(IDC_SMS_RECIPIENTS_RPT, XTP_NM_REPORT_VALUECHANGED,
                                       &CSMSDlg::OnSMSRecvReportValueChanged);
const CSMSDlg::CommandRoute kMsgEdited(IDC_SMS_MSG_EDIT, &CSMSDlg::OnSMSMsgEditChanged, EN_CHANGE);
const CSMSDlg::CommandRoute kTemplateChosen(IDC_SMS_MSG_TEMPLATE_COMBO, &CSMSDlg::OnSmsMsgTemplateComboChanged,
                                            CBN_SELCHANGE);
const bool kSendHooks = [] {
  CSMSDlg::Hooks().addReceiver = &CSMSDlg::AddNewSMSReceiver;
  CSMSDlg::Hooks().getUserCash = &CSMSDlg::GetUserCash;
  return true;
}();
}  // namespace
