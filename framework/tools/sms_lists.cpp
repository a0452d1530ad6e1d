// The SMS window's server lists: rows, column texts and list descriptions.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "../business/business_call.h"
#include "../report/row_helpers.h"
#include "my_report_items.h"
#include "platform/ui/shell.h"
#include "report_cell_buttons.h"
#include "sms_dlg.h"
#include "sms_rows.h"

using kv_business::AttrDate;
using kv_business::AttrInt;
using kv_business::AttrText;

namespace {

constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";
constexpr LPCTSTR kDateTimeFormat = u"%Y-%m-%d %H:%M:%S";
constexpr DWORD kNumberColor = 0xE0E0E0;  // light grey (224, 224, 224)
constexpr int kLoadTimeoutMs = 3000;

CXTPReportRecordItem* Number(double value) {
  return new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", kNumberColor, 0);
}
CXTPReportRecordItem* Text(LPCTSTR text) { return report::NewTextCell(text); }
CXTPReportRecordItem* Masked(LPCTSTR text) { return new CMyReportRecordItemPassword(text ? text : u"", 0); }

// Cells 14 to 22 of an address, plain or masked.
void ContactCells(CMyReportRecordBase* row, const SmsBuddyValues& v, CXTPReportRecordItem* (*cell)(LPCTSTR)) {
  for (LPCTSTR t : {v.tel, v.tel2, v.hphone, v.hphone2, v.email, v.email2, v.fax, v.postCode, v.buddyAddr})
    row->AddItem(cell(t));
}

DWORD AttrUnsigned(const TiXmlElement* e, const char* name) {
  const std::u16string t = AttrText(e, name);
  std::string a(t.begin(), t.end());
  return static_cast<DWORD>(std::strtoul(a.c_str(), nullptr, 10));
}

// The texts of an address row's attributes, kept alive for the constructor.
struct BuddyTexts {
  std::u16string group, name, eng, call, tel, tel2, hp, hp2, mail, mail2, fax, post, addr, desc;
  SYSTEMTIME reg{};
};

template <class Row>
CMyReportRecordBase* BuddyFromItem(const TiXmlElement* item) {
  if (!item) return new Row();
  BuddyTexts t;
  SmsBuddyValues v;
  v.buddyIdx = AttrInt(item, "buddy-idx");
  v.co = AttrInt(item, "co");
  v.br = AttrInt(item, "br");
  v.userIdx = AttrInt(item, "uidx");
  v.refBuddyIdx = AttrInt(item, "ref-buddy-idx");
  v.refUserIdx = AttrInt(item, "ref-user-idx");
  v.groupIdx = static_cast<DWORD>(AttrInt(item, "grp-idx"));
  t.group = AttrText(item, "group-name");
  v.clubIdx = AttrUnsigned(item, "club-idx");
  v.seqIdx = AttrInt(item, "seq-idx");
  t.name = AttrText(item, "buddy-name");
  t.eng = AttrText(item, "name-eng");
  t.call = AttrText(item, "call-name");
  t.tel = AttrText(item, "tel");
  t.tel2 = AttrText(item, "tel2");
  t.hp = AttrText(item, "hphone");
  t.hp2 = AttrText(item, "hphone2");
  t.mail = AttrText(item, "email");
  t.mail2 = AttrText(item, "email2");
  t.fax = AttrText(item, "fax");
  t.post = AttrText(item, "post-code");
  t.addr = AttrText(item, "buddy-addr");
  t.desc = AttrText(item, "buddy-desc");
  t.reg = AttrDate(item, "reg-date");
  v.groupName = t.group.c_str();
  v.buddyName = t.name.c_str();
  v.nameEng = t.eng.c_str();
  v.callName = t.call.c_str();
  v.tel = t.tel.c_str();
  v.tel2 = t.tel2.c_str();
  v.hphone = t.hp.c_str();
  v.hphone2 = t.hp2.c_str();
  v.email = t.mail.c_str();
  v.email2 = t.mail2.c_str();
  v.fax = t.fax.c_str();
  v.postCode = t.post.c_str();
  v.buddyAddr = t.addr.c_str();
  v.buddyDesc = t.desc.c_str();
  v.regDate = &t.reg;
  v.isPublic = AttrInt(item, "public");
  v.respectType = AttrInt(item, "respect-type");
  v.isValid = AttrInt(item, "valid");
  return new Row(v, 0);
}

CMyReportRecordBase* RecipientFromItem(const TiXmlElement* item) {
  if (!item) return new CRecipientsRptCtlRecord();
  return new CRecipientsRptCtlRecord(AttrInt(item, "recv-num"), AttrInt(item, "is-group"), AttrInt(item, "uidx"),
                                     AttrText(item, "user-name").c_str(), AttrText(item, "call-name").c_str(),
                                     AttrText(item, "recv-tel").c_str(), AttrText(item, "hidden-tel").c_str(),
                                     AttrText(item, "valid").c_str(), 0);
}

CMyReportRecordBase* ResultFromItem(const TiXmlElement* item) {
  if (!item) return new CSmsResultRptCtlRecord();
  const SYSTEMTIME day = AttrDate(item, "sent-date");
  return new CSmsResultRptCtlRecord(AttrInt(item, "sent-idx"), AttrInt(item, "grp-idx"), AttrInt(item, "sent-flag"),
                                    AttrText(item, "msg").c_str(), AttrInt(item, "sent-cnt"),
                                    AttrText(item, "recipient").c_str(), AttrText(item, "sender").c_str(),
                                    AttrText(item, "error-msg").c_str(), &day, 0);
}

std::vector<ReportRowField> BuddyFields(bool shared) {
  using F = ReportRowField;
  return {{"buddy_idx", F::kNumber, 1},
          {"co", F::kNumber, 2},
          {"br", F::kNumber, 3},
          {"uidx", F::kNumber, 4},
          {"ref_buddy_idx", F::kNumber, 5},
          {"ref_user_idx", F::kNumber, 6},
          {"grp", shared ? F::kOptionText : F::kNumber, 7},
          {"group_name", F::kText, 8},
          {"club_idx", F::kOption, 9},
          {"seq_idx", F::kNumber, 10},
          {"buddy_name", F::kText, 11},
          {"name_eng", F::kText, 12},
          {"call_name", F::kText, 13},
          {"tel", F::kText, 14},
          {"tel2", F::kText, 15},
          {"hphone", F::kText, 16},
          {"hphone2", F::kText, 17},
          {"email", F::kText, 18},
          {"email2", F::kText, 19},
          {"fax", F::kText, 20},
          {"post_code", F::kText, 21},
          {"buddy_addr", F::kText, 22},
          {"buddy_desc", F::kText, 23},
          {"reg_date", F::kDate, 24},
          {"is_public", F::kCheck, 25},
          {"respect_type", F::kCheck, 26},
          {"valid", F::kCheck, 27}};
}

}  // namespace

CRecipientsRptCtlRecord::CRecipientsRptCtlRecord(double recvNum, double isGroup, double userIdx, LPCTSTR userName,
                                                 LPCTSTR callName, LPCTSTR recvTel, LPCTSTR hiddenTel, LPCTSTR valid,
                                                 int mark) {
  AddItem(Text(u""));
  AddItem(Number(recvNum));
  AddItem(Number(isGroup));
  AddItem(Number(userIdx));
  AddItem(Text(userName));
  AddItem(Text(callName));
  AddItem(Text(recvTel));
  AddItem(Text(hiddenTel));
  CXTPReportRecordItem* button = Text(valid);
  REPORT_CELL_ADD_BUTTON(button, u"...", 0, 22, 0, 2, 1);
  AddItem(button);
  SetModified(mark, 0, -1);
}
CRecipientsRptCtlRecord::~CRecipientsRptCtlRecord() = default;

CSmsResultRptCtlRecord::CSmsResultRptCtlRecord(double sentIdx, double groupIdx, int sentFlag, LPCTSTR msg,
                                               double sentCnt, LPCTSTR recipient, LPCTSTR sender, LPCTSTR errorMsg,
                                               const SYSTEMTIME* sentDate, int mark) {
  AddItem(Text(u""));
  AddItem(Number(sentIdx));
  AddItem(Number(groupIdx));
  AddItem(new CMyReportRecordItemCheck(sentFlag));
  AddItem(Text(msg));
  AddItem(Number(sentCnt));
  AddItem(Text(recipient));
  AddItem(Text(sender));
  AddItem(Text(errorMsg));
  AddItem(new CMyReportRecordItemDate(sentDate, kDateFormat));
  SetModified(mark, 0, -1);
}
CSmsResultRptCtlRecord::~CSmsResultRptCtlRecord() = default;

CUserBuddyRptCtlRecord::CUserBuddyRptCtlRecord(const SmsBuddyValues& v, int mark) {
  AddItem(Text(u""));
  for (double n : {v.buddyIdx, v.co, v.br, v.userIdx, v.refBuddyIdx, v.refUserIdx}) AddItem(Number(n));
  AddItem(Number(v.groupIdx));
  AddItem(Text(v.groupName));
  AddItem(new CMyRecItemOptions(v.clubIdx));
  AddItem(Number(v.seqIdx));
  AddItem(Text(v.buddyName));
  AddItem(Text(v.nameEng));
  AddItem(Text(v.callName));
  ContactCells(this, v, Text);
  AddItem(Text(v.buddyDesc));
  AddItem(new CMyReportRecordItemDate(v.regDate, kDateTimeFormat));
  AddItem(new CMyReportRecordItemCheck(v.isPublic));
  AddItem(new CMyReportRecordItemCheck(v.respectType));
  AddItem(new CMyReportRecordItemCheck(v.isValid));
  SetModified(mark, 0, -1);
}
CUserBuddyRptCtlRecord::~CUserBuddyRptCtlRecord() = default;

CSharedBuddyRptCtlRecord::CSharedBuddyRptCtlRecord(const SmsBuddyValues& v, int mark) {
  AddItem(Text(u""));
  for (double n : {v.buddyIdx, v.co, v.br, v.userIdx, v.refBuddyIdx, v.refUserIdx}) AddItem(Number(n));
  AddItem(new CMyRecItemOptions(v.groupIdx));
  AddItem(Text(v.groupName));
  AddItem(new CMyRecItemOptions(v.clubIdx));
  AddItem(Number(v.seqIdx));
  AddItem(Text(v.buddyName));
  AddItem(Text(v.nameEng));
  AddItem(Text(v.callName));
  ContactCells(this, v, Masked);
  AddItem(Text(v.buddyDesc));
  AddItem(new CMyReportRecordItemDate(v.regDate, kDateTimeFormat));
  AddItem(new CMyReportRecordItemCheck(v.isPublic));
  AddItem(new CMyReportRecordItemCheck(v.respectType));
  AddItem(new CMyReportRecordItemCheck(v.isValid));
  SetModified(mark, 0, -1);
}
CSharedBuddyRptCtlRecord::~CSharedBuddyRptCtlRecord() = default;

int SmsListKind(UINT id) {
  switch (id) {
    case IDC_SMS_USER_BUDDY_RPT:
      return 0;
    case IDC_SMS_SHARED_BUDDY_RPT:
      return 1;
    case IDC_SMS_RESULT_RPT:
      return 2;
    case IDC_SMS_RECIPIENTS_RPT:
      return 3;
    default:
      return -1;
  }
}

ReportListDesc SmsListDesc(UINT id, CMyReportCtrl* report, int nth) {
  using F = ReportRowField;
  ReportListDesc d;
  d.id = id;
  d.nth = nth;
  d.report = report;
  d.loadThroughWebApi = true;
  d.loadTimeoutMs = kLoadTimeoutMs;
  const int kind = SmsListKind(id);
  // The list flags: bit 0 for the address books and the results, bit 1 for the recipients.
  d.dummyMask = id == IDC_SMS_RECIPIENTS_RPT ? 2 : 1;
  d.rootMask = d.dummyMask;
  d.menuPos = kind + 1;    // submenu 0 is the column headers
  d.widthSlot = kind + 1;  // the column-width setting number
  switch (id) {
    case IDC_SMS_USER_BUDDY_RPT:
    case IDC_SMS_SHARED_BUDDY_RPT: {
      const bool shared = id == IDC_SMS_SHARED_BUDDY_RPT;
      d.make = shared ? BuddyFromItem<CSharedBuddyRptCtlRecord> : BuddyFromItem<CUserBuddyRptCtlRecord>;
      d.loadType = shared ? 2 : 1;
      d.loadScript = u"member/buddy-list";
      d.saveScript = d.deleteScript = u"api/member/buddy-up2.aspx";
      d.rowFields = BuddyFields(shared);
      d.dateColumns = {24};
      d.checkColumns = {25, 26, 27};
      d.comboColumns = {9};
      // Editable: 1 to 27 but the club combo (9); the shared book's contact cells 14 to 22 are not.
      for (int c = 1; c <= 27; ++c)
        if (c != 9 && !(shared && c >= 14 && c <= 22)) d.handledEdits.set(static_cast<size_t>(c));
      break;
    }
    case IDC_SMS_RESULT_RPT:
      d.make = ResultFromItem;
      d.loadScript = u"sms/sent-list";
      d.saveScript = d.deleteScript = u"api/sms/sent-up2.aspx";
      d.rowFields = {{"sent_idx", F::kNumber, 1}, {"grp", F::kNumber, 2},      {"sent_flag", F::kCheck, 3},
                     {"msg", F::kText, 4},        {"sent_cnt", F::kNumber, 5}, {"recipient", F::kText, 6},
                     {"sender", F::kText, 7},     {"error_msg", F::kText, 8},  {"sent_date", F::kDate, 9}};
      d.dateColumns = {9};
      d.checkColumns = {3};
      for (int c = 1; c <= 9; ++c) d.handledEdits.set(static_cast<size_t>(c));
      break;
    case IDC_SMS_RECIPIENTS_RPT:
      d.make = RecipientFromItem;
      d.loadScript = u"sms/recv-list";
      d.saveScript = d.deleteScript = u"api/sms/recv-list-up.aspx";
      d.rowFields = {{"recv_num", F::kNumber, 1},  {"is_group", F::kNumber, 2},   {"uidx", F::kNumber, 3},
                     {"uname", F::kText, 4},       {"call_name", F::kText, 5},    {"recv_tel", F::kText, 6},
                     {"hidden_tel", F::kText, 7},  {"valid", F::kText, 8}};
      d.buttonColumns = {8};
      for (int c = 1; c <= 7; ++c) d.handledEdits.set(static_cast<size_t>(c));
      break;
    default:
      d = ReportListDesc{};
      break;
  }
  return d;
}

// The window's four lists, in their position order.
void CSMSDlg::DescribeSmsLists() {
  struct List {
    UINT id;
    CMyReportCtrl* report;
    CXTPReportRecord** added;
  };
  const List lists[] = {{IDC_SMS_USER_BUDDY_RPT, &m_wndUserBuddyRpt, &m_pAddedUserBuddyRptCtlRec},
                        {IDC_SMS_SHARED_BUDDY_RPT, &m_wndSharedBuddyRpt, &m_pAddedSharedBuddyRptCtlRec},
                        {IDC_SMS_RESULT_RPT, &m_wndResultRpt, &m_pAddedSmsResultRptCtlRec},
                        {IDC_SMS_RECIPIENTS_RPT, &m_wndRecipientsRpt, &m_pAddedRecipientsRptCtlRec}};
  int nth = 0;
  for (const List& l : lists) {
    ReportListDesc d = SmsListDesc(l.id, l.report, nth++);
    d.added = l.added;
    AddReportList(std::move(d));
  }
}

// ---- list routing

namespace {

// The list a routing member works on: by control id, else (0 or less) by kind number.
UINT RoutedList(UINT id, int kind) {
  if (static_cast<int>(id) > 0) return SmsListKind(id) >= 0 ? id : 0;
  for (UINT list : {UINT(IDC_SMS_USER_BUDDY_RPT), UINT(IDC_SMS_SHARED_BUDDY_RPT), UINT(IDC_SMS_RESULT_RPT),
                    UINT(IDC_SMS_RECIPIENTS_RPT)})
    if (SmsListKind(list) == kind) return list;
  return 0;
}

void Zero(int* place) {
  if (place) *place = 0;
}

}  // namespace

CXTPReportRecord* CSMSDlg::_LoadList(UINT nID, int nKind, int groupIdx, BOOL bAddDummyRecord, int nFetchCnt,
                                     int nPage, LPCTSTR szFind, summary_data_group_map_t* sumGroupsList,
                                     int* pLoadedCnt, int* pTotalCnt) {
  switch (RoutedList(nID, nKind)) {
    case IDC_SMS_USER_BUDDY_RPT:
      return Load_UserBuddyRptCtl_List(groupIdx, TRUE, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,
                                       pLoadedCnt, pTotalCnt);
    case IDC_SMS_SHARED_BUDDY_RPT:
      return Load_SharedBuddyRptCtl_List(groupIdx, TRUE, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,
                                         pLoadedCnt, pTotalCnt);
    case IDC_SMS_RESULT_RPT:
      return Load_SmsResultRptCtl_List(groupIdx, TRUE, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,
                                       pLoadedCnt, pTotalCnt);
    case IDC_SMS_RECIPIENTS_RPT:
      return Load_RecipientsRptCtl_List(groupIdx, TRUE, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,
                                        pLoadedCnt, pTotalCnt);
    default:
      Zero(pLoadedCnt);
      Zero(pTotalCnt);
      return nullptr;
  }
}

int CSMSDlg::_SaveList(UINT nID, int nKind, int* pAddedCnt, int* pUpdatedCnt, int* pFailedCnt, int* pError) {
  switch (RoutedList(nID, nKind)) {
    case IDC_SMS_USER_BUDDY_RPT:
      return Save_UserBuddyRptCtl_List(m_nCateIdx, m_nTypeIdx, m_nPrjIdx, m_nPrjType, pAddedCnt, pUpdatedCnt,
                                       pFailedCnt, pError);
    case IDC_SMS_SHARED_BUDDY_RPT:
      return Save_SharedBuddyRptCtl_List(m_nCateIdx, m_nTypeIdx, m_nPrjIdx, m_nPrjType, pAddedCnt, pUpdatedCnt,
                                         pFailedCnt, pError);
    case IDC_SMS_RESULT_RPT:
      return Save_SmsResultRptCtl_List(m_nCateIdx, m_nTypeIdx, m_nPrjIdx, m_nPrjType, pAddedCnt, pUpdatedCnt,
                                       pFailedCnt, pError);
    case IDC_SMS_RECIPIENTS_RPT:
      return Save_RecipientsRptCtl_List(m_nCateIdx, m_nTypeIdx, m_nPrjIdx, m_nPrjType, pAddedCnt, pUpdatedCnt,
                                        pFailedCnt, pError);
    default:
      return 0;
  }
}

int CSMSDlg::_DeleteList(UINT nID, int nKind, int nPrjCol, int* pFailedCnt, int* pError) {
  switch (RoutedList(nID, nKind)) {
    case IDC_SMS_USER_BUDDY_RPT:
      return Delete_UserBuddyRptCtl_List(nPrjCol, pFailedCnt, pError);
    case IDC_SMS_SHARED_BUDDY_RPT:
      return Delete_SharedBuddyRptCtl_List(nPrjCol, pFailedCnt, pError);
    case IDC_SMS_RESULT_RPT:
      return Delete_SmsResultRptCtl_List(nPrjCol, pFailedCnt, pError);
    case IDC_SMS_RECIPIENTS_RPT:
      return Delete_RecipientsRptCtl_List(nPrjCol, pFailedCnt, pError);
    default:
      return 0;
  }
}

void CSMSDlg::_OnReportSelChanged(UINT nID, NMHDR*, LRESULT* pResult) {
  LRESULT result = 0;
  const ReportListDesc* list = SmsListKind(nID) >= 0 ? FindReportList(nID) : nullptr;
  CXTPReportSelectedRows* selected = list && list->report ? list->report->GetSelectedRows() : nullptr;
  CXTPReportRow* row = selected && selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
  CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
  if (record) {
    result = 1;
    if (!OnReportRowSelChanged(list->report, nID, row, record) && nID == IDC_SMS_USER_BUDDY_RPT) {
      auto* rec = dynamic_cast<CMyReportRecordBase*>(record);
      const double group = rec && rec->GetItemCount() > 7 ? rec->GetNumberValue(7) : 0;
      m_nGroupIdx = group >= 1 && group <= 2147483647.0 ? static_cast<int>(group) : 0;
      const int fetch = m_nFetchCnt > 0 ? m_nFetchCnt : 100;
      HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
      Load_RecipientsRptCtl_List(m_nGroupIdx, TRUE, (m_bAddDummyRecord & 2) ? TRUE : FALSE, fetch, 1, nullptr,
                                 nullptr, nullptr, nullptr);
      ::SetCursor(previous);
    }
  }
  if (pResult) *pResult = result;
}

void CSMSDlg::AddNewRowAfter(const ReportListDesc& list, CXTPReportRecord* edited) {
  if (!(m_bAddDummyRecord & list.dummyMask) || !list.report || !list.make || !list.added || !edited ||
      *list.added != edited)
    return;
  CMyReportRecordBase* fresh = list.make(nullptr);
  if (!fresh) return;
  *list.added = fresh;
  list.report->AddRecord(fresh);
  _OnNewDummyRecordAdded(list.id, edited, fresh);
  list.report->Populate();
}

void CSMSDlg::_OnReportValueChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = SmsListKind(nID) >= 0 ? FindReportList(nID) : nullptr;
  if (nm && nm->pRow && nm->pColumn && list && list->report) {
    const int column = nm->pColumn->GetItemIndex();
    if (CXTPReportRecord* record = nm->pRow->GetRecord()) {
      list->report->SetRecordModified(0, nm->pRow, record, TRUE, -1, 0);
      AddNewRowAfter(*list, record);
    }
    result = column >= 0 && column < static_cast<int>(list->handledEdits.size()) &&
                     list->handledEdits.test(static_cast<size_t>(column))
                 ? 1
                 : 0;
  }
  if (pResult) *pResult = result;
}

void CSMSDlg::_OnReportValueChecked(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pNotifyStruct);
  LRESULT result = 0;
  const ReportListDesc* list = SmsListKind(nID) >= 0 ? FindReportList(nID) : nullptr;
  if (nm && nm->pRow && nm->pColumn && list && list->report &&
      std::find(list->checkColumns.begin(), list->checkColumns.end(), nm->pColumn->GetItemIndex()) !=
          list->checkColumns.end()) {
    if (CXTPReportRecord* record = nm->pRow->GetRecord()) {
      list->report->SetRecordModified(0, nm->pRow, record, TRUE, -1, 0);
      AddNewRowAfter(*list, record);
    }
    result = 1;
  }
  if (pResult) *pResult = result;
}

int CSMSDlg::callback_unit_updated_cb(void*, int, int, int, int, int, int, int, int, const TCHAR*, const TCHAR*, void*,
                                      int, int, int) {
  return 0;
}

namespace {
const bool kSmsListsDescribed = [] {
  CSMSDlg::Hooks().describeLists = &CSMSDlg::DescribeSmsLists;
  return true;
}();
}  // namespace
