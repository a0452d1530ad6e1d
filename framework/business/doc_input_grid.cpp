// The document dialog's data grid: its categories and items (ids, keywords,
// built-in texts, bound values), titles by document type, the values of a
// loaded document, resetting, and the grid's change notification.
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "doc_grid_items.h"
#include "doc_input_dlg.h"
#include "my_report_record.h"

namespace {

enum class Kind {
  kCategory,
  kText,
  kMultiline,
  kDate,
  kDouble,
  kDword,
  kLong,
  kByteCount,
  kBool,
  kLeaveType,
  kHalfDay,
  kFlag,
  kPayMethod,
};

struct ItemDesc {
  DWORD id;
  DWORD category;
  Kind kind;
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
  int hidden;
  const TCHAR* format;  // number items
};

constexpr DWORD kBasic = 1, kReporter = 2, kClient = 3, kBank = 46;

// In the order they are added.
constexpr ItemDesc kCategories[] = {
    {kBasic, 0, Kind::kCategory, u"basic.info", u"Basic Information", u"기본 정보", 0, nullptr},
    {kReporter, 0, Kind::kCategory, u"reporter.info", u"Reporter Information", u"보고자 정보", 1, nullptr},
    {kClient, 0, Kind::kCategory, u"client.info", u"Client Information", u"고객 정보", 0, nullptr},
    {kBank, 0, Kind::kCategory, u"bank.info", u"Bank Information", u"계좌 정보", 0, nullptr},
};

constexpr ItemDesc kItems[] = {
    {4, kBasic, Kind::kText, u"doc.code", u"Document Code", u"문서코드", 0, nullptr},
    {5, kBasic, Kind::kText, u"title", u"Title", u"제목", 0, nullptr},
    {6, kBasic, Kind::kMultiline, u"content", u"Contents", u"내용", 0, nullptr},
    {8, kBasic, Kind::kDate, u"start.date", u"Start Date", u"시작일", 0, nullptr},
    {9, kBasic, Kind::kDate, u"end.date", u"End Date", u"종료일", 0, nullptr},
    {10, kBasic, Kind::kDate, u"base.date", u"Base Date", u"기준일", 0, nullptr},
    {11, kBasic, Kind::kDouble, u"value", u"Value", u"값", 0, u"%.1lf"},
    {12, kBasic, Kind::kDouble, u"old.value", u"Old Value", u"이전 값", 0, u"%.1lf"},
    {13, kBasic, Kind::kDouble, u"max.value", u"Max Value", u"최대 값", 0, u"%.1lf"},
    {14, kBasic, Kind::kDword, u"substituter.index", u"Substituter Index", u"직무대행자 인덱스", 1, nullptr},
    {15, kBasic, Kind::kText, u"substituter", u"Substituter", u"직무대행자", 0, nullptr},
    {16, kBasic, Kind::kText, u"destination", u"Destination", u"목적지", 0, nullptr},
    {49, kBasic, Kind::kLeaveType, u"leave.htype", u"Leave Type", u"휴가종류 선택", 0, nullptr},
    {50, kBasic, Kind::kHalfDay, u"leave.half.type", u"Half Leave Type", u"반차 여부 선택", 0, nullptr},
    {51, kBasic, Kind::kFlag, u"fee.vacation", u"Free Vacation", u"연차 차감 안 함", 0, nullptr},
    {52, kBasic, Kind::kFlag, u"vac.bonus.request", u"Request Vacation Bonus", u"휴가비 신청", 0, nullptr},
    {53, kBasic, Kind::kPayMethod, u"pay.method", u"Pay Method", u"자금결제 수단", 0, nullptr},
    {54, kBasic, Kind::kLong, u"preserve.day", u"Preserve Day", u"보존일수", 0, nullptr},
    {55, kBasic, Kind::kDouble, u"preserve.year", u"Preserve Year", u"보존년도", 0, u"%.0f"},
    {56, kBasic, Kind::kDate, u"preserve.end", u"Preserve End Date", u"보존기한", 0, nullptr},
    {57, kBasic, Kind::kByteCount, u"importance", u"Importance", u"중요도", 0, nullptr},
    {58, kBasic, Kind::kBool, u"use", u"Use", u"사용", 0, nullptr},
    {59, kReporter, Kind::kText, u"my.name", u"My Name", u"내 이름", 0, nullptr},
    {60, kReporter, Kind::kText, u"tel", u"Telephone", u"전화", 0, nullptr},
    {61, kReporter, Kind::kText, u"address", u"Address", u"주소", 0, nullptr},
    {62, kClient, Kind::kDword, u"client.idx", u"Client Index", u"고객 인덱스", 1, nullptr},
    {63, kClient, Kind::kText, u"company.name", u"Company Name", u"회사 이름", 0, nullptr},
    {64, kClient, Kind::kText, u"ceo", u"CEO", u"대표자", 0, nullptr},
    {65, kClient, Kind::kText, u"biz.num", u"Business Number", u"사업자등록번호", 0, nullptr},
    {66, kClient, Kind::kText, u"corp.num", u"Corporation Number", u"법인번호", 0, nullptr},
    {67, kClient, Kind::kText, u"dept.name", u"Department", u"부서 이름", 0, nullptr},
    {68, kClient, Kind::kText, u"office.pos.name", u"Office Pos", u"직위", 0, nullptr},
    {69, kClient, Kind::kText, u"customer.name", u"Customer Name", u"고객이름", 0, nullptr},
    {70, kClient, Kind::kText, u"customer.name.eng", u"customer.name.eng", u"고객이름(영문)", 0, nullptr},
    {71, kClient, Kind::kText, u"tel", u"Tel", u"전화", 0, nullptr},
    {72, kClient, Kind::kText, u"mobile", u"Mobile", u"휴대전화", 0, nullptr},
    {73, kClient, Kind::kText, u"fax", u"FAX", u"팩스", 0, nullptr},
    {74, kClient, Kind::kText, u"homepage", u"Homepage", u"홈페이지", 0, nullptr},
    {75, kClient, Kind::kText, u"email", u"Email", u"전자우편", 0, nullptr},
    {76, kClient, Kind::kText, u"post.code", u"Postal Code", u"우편번호", 0, nullptr},
    {77, kClient, Kind::kText, u"address", u"Address", u"주소", 0, nullptr},
    {78, kBank, Kind::kDword, u"bank.idx", u"Bank Index", u"은행 계좌 인덱스", 0, nullptr},
    {79, kBank, Kind::kText, u"bank.name", u"Bank Name", u"은행이름", 0, nullptr},
    {80, kBank, Kind::kText, u"bank.acc.num", u"Bank Account Number", u"계좌번호", 0, nullptr},
    {81, kBank, Kind::kText, u"bank.owner", u"Bank Owner", u"예금주", 0, nullptr},
    {82, kBank, Kind::kText, u"bank.branch", u"Bank Branch Name", u"은행지점", 0, nullptr},
    {83, kBank, Kind::kText, u"bank.tel", u"Bank Tel", u"은행전화", 0, nullptr},
};

using OptionDesc = DocGridOption;

constexpr OptionDesc kLeaveTypes[] = {
    {0, u"leave.type", u"Leave Type", u"휴가종류 선택"},
    {1, u"annual.leave", u"Annual Leave", u"연차 휴가(반차 포함)"},
    {2, u"monthly.leave", u"Monthly Leave", u"월차 휴가(급여 차감)"},
    {3, u"bonus.leave", u"Bonus Leave", u"인정 휴가(연차 차감 안 됨)"},
    {4, u"request.leave", u"Request Leave", u"청원 휴가(연차 차감 안 됨)"},
    {5, u"baby.leave", u"Maternity Leave", u"출산 휴가"},
    {6, u"woman.leave", u"Woman Leave", u"생리 휴가"},
    {7, u"free.leave", u"Fee Leave", u"공가(연차 차감 안 됨)"},
    {0, nullptr, nullptr, nullptr},  // unused ninth group
};

constexpr OptionDesc kHalfDays[] = {
    {0, u"leave.half.none", u"No Half Leave", u"반차 없음"},
    {1, u"leave.half.start.am", u"Start Day Half(AM) Leave", u"시작일 오전(AM) 반차(0.5일) 사용"},
    {2, u"leave.half.start.pm", u"Start Day Half(PM) Leave", u"시작일 오후(PM) 반차(0.5일) 사용"},
    {16, u"leave.half.end.am", u"End Day Half(AM) Leave", u"종료일 오전(AM) 반차(0.5일) 사용"},
    {32, u"leave.half.end.pm", u"End Day Half(PM) Leave", u"종료일 오후(PM) 반차(0.5일) 사용"},
    {0, nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr},
};
static_assert(std::size(kLeaveTypes) == 9 && std::size(kHalfDays) == 9);

constexpr OptionDesc kPayMethods[] = {
    {1, u"cash", u"Cash", u"현금"},
    {2, u"card", u"Credit Card", u"신용카드"},
};

constexpr int kImportanceMax = 10;
constexpr int kContentLines = 2;
constexpr int kDividerPixels = 120;
constexpr int kCostColumnWidth = 60;

// The document value item `id` is bound to, in the item's type.
void* BoundValue(CDocInputDlg& d, DWORD id) {
  CDocInputDlg::DocValues& doc = d.m_doc;
  CDocInputDlg::GridValues& g = d.m_grid;
  switch (id) {
    case 4: return &doc.code;
    case 5: return &doc.title;
    case 6: return &doc.contents;
    case 8: return &g.start_date;
    case 9: return &g.end_date;
    case 10: return &g.base_date;
    case 11: return &doc.value_use;
    case 12: return &g.old_value;
    case 13: return &doc.amount;  // the maximum value
    case 14: return &g.substituter_idx;
    case 15: return &g.substituter;
    case 16: return &doc.destination;
    case 49: return &doc.leave_type;
    case 50: return &doc.half_day;
    case 51: return &g.free_flag;
    case 52: return &g.bonus_request;
    case 53: return &doc.pay_method;
    case 54: return &g.preserve_days;
    case 55: return &doc.preserve_year;
    case 56: return &g.preserve_end_date;
    case 57: return &doc.importance;
    case 58: return &g.use_flag;
    case 59: return &g.my_name;
    case 60: return &g.my_tel;
    case 61: return &g.my_address;
    case 62: return &g.client_idx;
    case 63: return &g.client_company;
    case 64: return &g.client_ceo;
    case 65: return &g.client_biz_num;
    case 66: return &g.client_corp_num;
    case 67: return &g.client_dept;
    case 68: return &g.client_position;
    case 69: return &g.client_name;
    case 70: return &g.client_name_eng;
    case 71: return &g.client_tel;
    case 72: return &g.client_mobile;
    case 73: return &g.client_fax;
    case 74: return &g.client_homepage;
    case 75: return &g.client_email;
    case 76: return &g.client_postcode;
    case 77: return &g.client_address;
    case 78: return &g.bank_idx;
    case 79: return &g.bank_name;
    case 80: return &g.bank_acc_num;
    case 81: return &g.bank_owner;
    case 82: return &g.bank_branch;
    case 83: return &g.bank_tel;
    default: return nullptr;
  }
}

// A zero time (none read) is an invalid date.
COleDateTime ToOle(const SYSTEMTIME& st) { return COleDateTime(st); }

void ToSystemTime(const COleDateTime& t, SYSTEMTIME& st) {
  if (t.GetStatus() != COleDateTime::valid || !t.GetAsSystemTime(st)) st = SYSTEMTIME{};
}

bool IsDay(const SYSTEMTIME& st) { return st.wYear && st.wMonth && st.wDay; }

}  // namespace

// ---- the grid's table (shared with the other document dialogs, doc_grid_items.h)

namespace {
CXTPPropertyGridItem* MapItem(PropGridItemMap* map, DWORD id) {
  if (!map) return nullptr;
  const auto it = map->find(id);
  return it != map->end() ? it->second : nullptr;
}
}  // namespace

const DocGridOption* GfxDocGridLeaveTypes() { return kLeaveTypes; }

void GfxDocGridAddCategories(PropGridItemMap* map, CXTPPropertyGrid* grid, int language, CWnd* context,
                             PropGridTextLookupFn lookup) {
  for (const ItemDesc& c : kCategories)
    GfxPropertyGridAddCategory(map, grid, nullptr, c.id, c.key, c.english, c.korean, language, 0, context, lookup, 1,
                               c.hidden);
}

void GfxDocGridAddItems(PropGridItemMap* map, const DocGridBinding& bound, int language, CWnd* context,
                        PropGridTextLookupFn lookup, const DocGridOption* leaveTypes) {
  for (const ItemDesc& d : kItems) {
    CXTPPropertyGridItem* parent = MapItem(map, d.category);
    void* value = bound(d.id);
    if (!value) continue;
    switch (d.kind) {
      case Kind::kText:
        GfxPropertyGridAddItemText(map, parent, d.id, static_cast<CString*>(value), d.key, d.english, d.korean,
                                   language, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kMultiline:
        GfxPropertyGridAddItemMultilineText(map, parent, d.id, static_cast<CString*>(value), d.key, d.english,
                                            d.korean, kContentLines, language, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kDate:
        GfxPropertyGridAddItemDate(map, parent, d.id, static_cast<COleDateTime*>(value), d.key, d.english, d.korean,
                                   language, u"%Y-%m-%d", 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kDouble:
        GfxPropertyGridAddItemNumDouble(map, parent, d.id, static_cast<double*>(value), d.key, d.english, d.korean,
                                        language, d.format, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kDword:
        GfxPropertyGridAddItemDword(map, parent, d.id, static_cast<DWORD*>(value), d.key, d.english, d.korean,
                                    language, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kLong:
        GfxPropertyGridAddItemNumLong(map, parent, d.id, static_cast<long*>(value), d.key, d.english, d.korean,
                                      language, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kByteCount:
        GfxPropertyGridAddItemNumByteCount(map, parent, d.id, static_cast<BYTE*>(value), 0, kImportanceMax, d.key,
                                           d.english, d.korean, language, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kBool:
        GfxPropertyGridAddItemBool(map, parent, d.id, static_cast<int*>(value), d.key, d.english, d.korean,
                                   language, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kLeaveType: {
        const OptionDesc* o = leaveTypes ? leaveTypes : kLeaveTypes;
        GfxPropertyGridAddItemEnumByte8(
            map, parent, d.id, static_cast<BYTE*>(value), d.key, d.english, d.korean, language,  //
            o[0].value, o[0].key, o[0].english, o[0].korean, o[1].value, o[1].key, o[1].english, o[1].korean,
            o[2].value, o[2].key, o[2].english, o[2].korean, o[3].value, o[3].key, o[3].english, o[3].korean,
            o[4].value, o[4].key, o[4].english, o[4].korean, o[5].value, o[5].key, o[5].english, o[5].korean,
            o[6].value, o[6].key, o[6].english, o[6].korean, o[7].value, o[7].key, o[7].english, o[7].korean,
            o[8].value, o[8].key, o[8].english, o[8].korean, 0, context, lookup, 0, d.hidden);
        break;
      }
      case Kind::kHalfDay: {
        // Flags: a start-day and an end-day half may both be ticked.
        const OptionDesc* o = kHalfDays;
        GfxPropertyGridAddItemOptionByte8(
            map, parent, d.id, static_cast<BYTE*>(value), d.key, d.english, d.korean, language,  //
            o[0].value, o[0].key, o[0].english, o[0].korean, o[1].value, o[1].key, o[1].english, o[1].korean,
            o[2].value, o[2].key, o[2].english, o[2].korean, o[3].value, o[3].key, o[3].english, o[3].korean,
            o[4].value, o[4].key, o[4].english, o[4].korean, o[5].value, o[5].key, o[5].english, o[5].korean,
            o[6].value, o[6].key, o[6].english, o[6].korean, o[7].value, o[7].key, o[7].english, o[7].korean,
            o[8].value, o[8].key, o[8].english, o[8].korean, 1, 0, context, lookup, 0, d.hidden);
        break;
      }
      case Kind::kFlag:
        // One box of value 1, captioned with the item's own caption.
        GfxPropertyGridAddItemOptionByte(map, parent, d.id, static_cast<BYTE*>(value), d.key, d.english, d.korean,
                                         language, 1, nullptr, nullptr, nullptr, 1, 0, context, lookup, 0, d.hidden);
        break;
      case Kind::kPayMethod: {
        const OptionDesc* o = kPayMethods;
        GfxPropertyGridAddItemOptionByte2(map, parent, d.id, static_cast<BYTE*>(value), d.key, d.english, d.korean,
                                          language, o[0].value, o[0].key, o[0].english, o[0].korean, o[1].value,
                                          o[1].key, o[1].english, o[1].korean, 0, 0, context, lookup, 0, d.hidden);
        break;
      }
      case Kind::kCategory:
        break;
    }
  }

}

void GfxDocGridExpandCategories(PropGridItemMap* map) {
  for (DWORD id : {kBasic, kReporter, kClient}) {
    if (CXTPPropertyGridItem* category = MapItem(map, id)) category->Expand();
  }
  if (CXTPPropertyGridItem* bank = MapItem(map, kBank)) bank->Collapse();
}

// ---- building

int CDocInputDlg::CreateDataGrid(const CRect& rect, CWnd* parent) {
  if (!parent || !parent->GetSafeHwnd()) return 0;
  if (!m_wndPropGrid.GetSafeHwnd() && !m_wndPropGrid.Create(rect, parent, IDC_DOC_INPUT_GRID, WS_CHILD | WS_TABSTOP))
    return 0;
  m_wndPropGrid.SetTheme(2);
  m_wndPropGrid.SetVariableItemsHeight(TRUE);
  // The caption column 120 pixels wide at the grid's first size.
  m_wndPropGrid.SetViewDivider(static_cast<double>(kDividerPixels) / std::max(1, rect.Width()));
  m_wndPropGrid.ShowHelp(TRUE);
  FillDocDataToGrid();
  // An opened document keeps its own route; a new one starts from the user's default.
  if (m_bDocLoaded)
    FillLoadedDocLists();
  else if (m_pLoginInfo)
    LoadApproversReport(static_cast<int>(m_pLoginInfo->com_idx), static_cast<int>(m_pLoginInfo->user_idx));
  return 1;
}

void CDocInputDlg::FillLoadedDocLists() {
  m_wndApproverRpt.ResetContent(TRUE);
  m_wndRefererRpt.ResetContent(TRUE);
  m_pAddedApproverRptCtlRec = m_pAddedRefererRptCtlRec = nullptr;  // their rows are gone
  // The detail reader shows the names joined by '>'; the route text joins them by ';'.
  CString names = m_loaded.approver_names;
  names.Replace(u'>', u';');
  FillApproveRouteToReport(&m_wndApproverRpt, m_loaded.approver_ids, names, m_loadedExtra.approve_states,
                           m_loadedExtra.approve_comments, m_loadedExtra.approve_dates);
  FillRefererRouteToReport(&m_wndRefererRpt, m_loaded.referer_ids, m_loaded.referer_names);
  if (!m_loaded.cost_detail.IsEmpty()) FillCostDetailsToReport(m_loaded.cost_detail, nullptr, nullptr);
}

int CDocInputDlg::FillDocDataToGrid() {
  PropGridItemMap* map = m_pGridItems.get();
  m_wndPropGrid.ResetContent();
  map->clear();
  const int language = m_nLanguageId;
  const auto lookup = &CDocInputDlg::callback_get_keyword_by_language;
  CWnd* context = this;

  GfxDocGridAddCategories(map, &m_wndPropGrid, language, context, lookup);

  if (m_nDocKey) {
    if (m_pDocInfo) {
      GfxEDMDocInfoClear(m_pDocInfo);
      std::memset(m_pDocInfo, 0, sizeof *m_pDocInfo);
    }
    m_bDocLoaded = LoadDocument(m_nDocKey) ? TRUE : FALSE;
    if (m_bDocLoaded) TakeLoadedDocValues();
    OnRefreshButtonClicked();
  }

  SyncDocValuesToGrid();
  GfxDocGridAddItems(map, [this](DWORD id) { return BoundValue(*this, id); }, language, context, lookup, nullptr);

  GfxDocGridExpandCategories(map);
  if (m_wndPropGrid.GetSafeHwnd()) m_wndPropGrid.Refresh();
  return 1;
}

// ---- a loaded document

void CDocInputDlg::BindLoadedDocExtra(edm_doc_detail_out_s* out, LoadedDocExtra* e) {
  out->option_flag = &e->option_flag;
  out->free_flag = &e->free_flag;
  out->req_type = &e->req_type;
  out->value_use = &e->value_use;
  out->user_name = &e->user_name;
  out->substituter_name = &e->substituter_name;
  out->destination = &e->destination;
  out->client_company = &e->client_company;
  out->client_com_ceo = &e->client_com_ceo;
  out->client_biz_num = &e->client_biz_num;
  out->client_dept = &e->client_dept;
  out->client_name = &e->client_name;
  out->client_tel = &e->client_tel;
  out->client_hphone = &e->client_hphone;
  out->client_fax = &e->client_fax;
  out->client_email = &e->client_email;
  out->client_url = &e->client_url;
  out->client_postcode = &e->client_postcode;
  out->client_address = &e->client_address;
  out->client_bank = &e->client_bank;
  out->client_bank_acc_num = &e->client_bank_acc_num;
  out->client_bank_owner = &e->client_bank_owner;
  out->approve_states = &e->approve_states;
  out->approve_comments = &e->approve_comments;
  out->approve_dates = &e->approve_dates;
  out->last_updated = &e->last_updated;
}

void CDocInputDlg::TakeLoadedDocValues() {
  const LoadedDoc& l = m_loaded;
  const LoadedDocExtra& e = m_loadedExtra;
  m_doc.type_idx = l.type_idx;
  if (!m_nDocTypeCode) m_nDocTypeCode = static_cast<BYTE>(l.type_idx & 0xFF);
  m_doc.code = l.code;
  m_doc.title = l.title;
  m_doc.contents = l.contents;
  m_doc.importance = l.importance;
  m_doc.half_day = e.option_flag;
  m_doc.preserve_year = l.preserve_year;
  m_doc.preserve_days = l.preserve_days;
  m_doc.value_use = e.value_use;
  m_doc.destination = e.destination;
  m_doc.cost_total = l.cost_total;
  m_doc.base_date = l.base_date;  // none: the item's date is invalid
  m_grid.free_flag = e.free_flag;
  m_grid.bonus_request = e.req_type;
  m_grid.substituter = e.substituter_name;
  m_grid.my_name = e.user_name;
  m_grid.client_company = e.client_company;
  m_grid.client_ceo = e.client_com_ceo;
  m_grid.client_biz_num = e.client_biz_num;
  m_grid.client_dept = e.client_dept;
  m_grid.client_name = e.client_name;
  m_grid.client_tel = e.client_tel;
  m_grid.client_mobile = e.client_hphone;
  m_grid.client_fax = e.client_fax;
  m_grid.client_email = e.client_email;
  m_grid.client_homepage = e.client_url;
  m_grid.client_postcode = e.client_postcode;
  m_grid.client_address = e.client_address;
  m_grid.bank_name = e.client_bank;
  m_grid.bank_acc_num = e.client_bank_acc_num;
  m_grid.bank_owner = e.client_bank_owner;
  // The document's period is the lists' date range. It is also the grid's
  // start and end: a vacation document's days are counted again from them
  // when its type is applied, and today's date would give a wrong count.
  if (IsDay(l.start_date)) {
    m_doc.start_date = l.start_date;
    m_tmStartDate = l.start_date;
    m_pStartDate = &m_tmStartDate;
    if (m_dtStart.GetSafeHwnd()) m_dtStart.SetTime(m_pStartDate);
  }
  if (IsDay(l.end_date)) {
    m_doc.end_date = l.end_date;
    m_tmEndDate = l.end_date;
    m_pEndDate = &m_tmEndDate;
    if (m_dtEnd.GetSafeHwnd()) m_dtEnd.SetTime(m_pEndDate);
  }
}

// ---- values between the document and the grid

void CDocInputDlg::SyncDocValuesToGrid() {
  m_grid.start_date = ToOle(m_doc.start_date);
  m_grid.end_date = ToOle(m_doc.end_date);
  m_grid.base_date = ToOle(m_doc.base_date);
  m_grid.preserve_end_date = ToOle(m_doc.preserve_end_date);
  m_grid.preserve_days = m_doc.preserve_days;
  m_grid.use_flag = m_doc.use_flag ? 1 : 0;
  const std::pair<DWORD, COleDateTime*> dates[] = {
      {8, &m_grid.start_date}, {9, &m_grid.end_date}, {10, &m_grid.base_date}, {56, &m_grid.preserve_end_date}};
  for (const auto& [id, value] : dates) {
    if (auto* item = dynamic_cast<CXTPPropertyGridItemDate*>(GetPropGridItemById(id))) item->SetDate(*value);
  }
  if (auto* item = dynamic_cast<CXTPPropertyGridItemNumber*>(GetPropGridItemById(54)))
    item->SetNumber(m_grid.preserve_days);
  if (auto* item = dynamic_cast<CXTPPropertyGridItemBool*>(GetPropGridItemById(58))) item->SetBool(m_grid.use_flag);
}

void CDocInputDlg::SyncGridToDocValues() {
  ToSystemTime(m_grid.start_date, m_doc.start_date);
  ToSystemTime(m_grid.end_date, m_doc.end_date);
  ToSystemTime(m_grid.base_date, m_doc.base_date);
  ToSystemTime(m_grid.preserve_end_date, m_doc.preserve_end_date);
  m_doc.preserve_days = static_cast<int32_t>(std::clamp<long>(m_grid.preserve_days, INT32_MIN, INT32_MAX));
  m_doc.use_flag = m_grid.use_flag ? 1 : 0;
}

// ---- titles by type and language

void GfxDocGridSetTitlesByType(PropGridItemMap* map, BYTE typeCode, int language, CWnd* context,
                               PropGridTextLookupFn lookup) {
  GfxPropertyGridSetItemTitle(map, 10, u"base.date", u"Base Date", u"기준일", language, 0, context, lookup, 1, 0);
  GfxPropertyGridSetItemTitle(map, 4, u"doc.code", u"Document Code", u"문서코드", language, 0, context, lookup, 1, 0);
  if (typeCode == 1) {
    GfxPropertyGridSetItemTitle(map, 5, u"aprv.doc.title", u"Document Title", u"문서 제목", language, 0, context,
                                lookup, 0, 0);
    GfxPropertyGridSetItemTitle(map, kReporter, u"reporter.info", u"Reporter Information", u"보고자 정보", language,
                                0, context, lookup, 1, 1);
    GfxPropertyGridSetItemTitle(map, kClient, u"seller.info", u"Seller Information", u"구매 업체 정보", language, 0,
                                context, lookup, 1, 0);
    GfxPropertyGridSetItemTitle(map, 6, u"req.content", u"Contents", u"품의 내용", language, 0, context, lookup, 0,
                                0);
  } else {
    GfxPropertyGridSetItemTitle(map, 5, u"doc.title", u"Document Title", u"문서 제목", language, 0, context, lookup,
                                0, 0);
    GfxPropertyGridSetItemTitle(map, 6, u"content", u"Contents", u"내용", language, 0, context, lookup, 0, 0);
  }
}

void CDocInputDlg::RefreshDocDataGridCellsByType(BYTE typeCode) {
  GfxDocGridSetTitlesByType(m_pGridItems.get(), typeCode, m_nLanguageId, this,
                            &CDocInputDlg::callback_get_keyword_by_language);
  if (m_wndPropGrid.GetSafeHwnd()) m_wndPropGrid.Refresh();
}

void GfxDocGridRetitle(PropGridItemMap* map, int language, CWnd* context, PropGridTextLookupFn lookup,
                       const DocGridOption* leaveTypes) {
  auto retitle = [&](const ItemDesc& d) {
    CXTPPropertyGridItem* item = MapItem(map, d.id);
    if (!item) return;
    GfxPropertyGridSetItemTitle(map, d.id, d.key, d.english, d.korean, language, 0, context, lookup,
                                item->GetReadOnly(), item->IsHidden());
  };
  for (const ItemDesc& d : kCategories) retitle(d);
  for (const ItemDesc& d : kItems) retitle(d);
  // The choices of the leave type, half-day and pay method items.
  const struct {
    DWORD id;
    const OptionDesc* options;
    size_t count;
  } choices[] = {{49, leaveTypes ? leaveTypes : kLeaveTypes, std::size(kLeaveTypes)},
                 {50, kHalfDays, std::size(kHalfDays)},
                 {53, kPayMethods, std::size(kPayMethods)}};
  for (const auto& c : choices) {
    CXTPPropertyGridItem* item = MapItem(map, c.id);
    if (!item) continue;
    CXTPPropertyGridItemConstraints* list = item->GetConstraints();
    for (int i = 0; i < list->GetCount(); ++i) {
      CXTPPropertyGridItemConstraint* constraint = list->GetConstraintAt(i);
      for (size_t k = 0; k < c.count; ++k) {
        const OptionDesc& o = c.options[k];
        if (!o.key || o.value != constraint->m_dwData) continue;
        TCHAR text[200] = {};
        if (lookup) lookup(context, 0, 0, o.key, o.english, o.korean, 0, language, text, nullptr);
        text[std::size(text) - 1] = 0;
        constraint->m_strConstraint = text[0] ? text : o.english;
        break;
      }
    }
    // The leave type shows its choice's caption.
    if (auto* leave = dynamic_cast<CXTPPropertyGridItemEnumByte*>(item)) {
      const bool wasDefault = leave->GetValue() == leave->GetDefaultValue();
      leave->SetEnum(leave->GetEnum());
      if (wasDefault) leave->SetDefaultValue(leave->GetValue());
    }
  }
}

void CDocInputDlg::RefreshDocDataGridTitles() {
  GfxDocGridRetitle(m_pGridItems.get(), m_nLanguageId, this, &CDocInputDlg::callback_get_keyword_by_language, nullptr);
  RefreshDocDataGridCellsByType(m_nDocTypeCode);
}

// ---- the document type

void CDocInputDlg::RefreshUIByDocType(uint32_t typeIdx, BOOL selectCombo) {
  if (!m_pParent || typeIdx == 0) return;
  m_nCurDocTypeIdx = typeIdx;
  if (m_pDocFormMap) {
    const auto it = m_pDocFormMap->find(typeIdx);
    if (it != m_pDocFormMap->end() && it->second) m_pCurDocForm = it->second;
  }
  m_form = DocFormValues{};
  BOOL costShown = m_bShowCostTable;
  if (const doc_form_data_s* form = m_pCurDocForm) {
    auto text = [](const TCHAR* t) { return t ? CString(t) : CString(); };
    // A form without a type (0) leaves the document's type code.
    if (form->type & 0xFF) m_nDocTypeCode = static_cast<BYTE>(form->type & 0xFF);
    m_form.cost_add = form->cost_add;
    m_form.printform_type = form->printform_type;
    m_form.importance = form->importance;
    m_form.code = text(form->code);
    m_form.title = text(form->title);
    m_form.col_title = text(form->col_title);
    m_form.description = text(form->description);
    m_form.table_caption = text(form->table_caption);
    m_form.printform = text(form->printform);
    m_form.costform = text(form->costform);
    costShown = form->cost_add ? TRUE : FALSE;
    // An empty column text would leave the cost table without columns.
    if (!m_form.col_title.IsEmpty() && m_wndCostRpt.GetSafeHwnd())
      m_wndCostRpt.ResetColumnsCaptionAndWidth(m_form.col_title, kCostColumnWidth, 0);
  }
  if (m_nDocTypeCode == 3) {
    CalcWorkDaysFromStartToEndById(0, nullptr, m_doc.half_day, TRUE);
    SyncGridToDocValues();
  }
  RefreshDocDataGridCellsByType(m_nDocTypeCode);
  SetCostTableShown(costShown);
  // The quantity cells show their decimals themselves: each is made again for the type.
  if (CXTPReportRecords* records = m_wndCostRpt.GetRecords()) {
    for (int i = 0; i < records->GetCount(); ++i)
      SetCostQuantityDecimals(dynamic_cast<CMyReportRecordBase*>(records->GetAt(i)), m_nDocTypeCode == 13);
  }
  if (m_wndCostRpt.GetSafeHwnd()) m_wndCostRpt.RedrawControl();
  if (selectCombo && m_pDocTypeCombo) {
    for (int i = 0; i < m_pDocTypeCombo->GetCount(); ++i) {
      if (static_cast<uint32_t>(m_pDocTypeCombo->GetItemData(i)) == typeIdx) {
        m_pDocTypeCombo->SetCurSel(i);
        break;
      }
    }
  }
}

// ---- values

void GfxDocGridResetValues(PropGridItemMap* map) {
  for (DWORD id = 4; id <= 16; ++id) {
    if (CXTPPropertyGridItem* item = MapItem(map, id)) item->SetValue(CString());
  }
  for (DWORD id : {kReporter, kClient, kBank}) {
    CXTPPropertyGridItem* category = MapItem(map, id);
    if (!category) continue;
    CXTPPropertyGridItems* children = category->GetChilds();
    // The bank account index (the bank category's first item) stays.
    for (int i = id == kBank ? 1 : 0; i < children->GetCount(); ++i) children->GetAt(i)->SetValue(CString());
  }
}

void CDocInputDlg::ResetDocDataGrid() {
  GfxDocGridResetValues(m_pGridItems.get());
  SyncGridToDocValues();
  if (m_wndPropGrid.GetSafeHwnd()) m_wndPropGrid.Refresh();
}

CXTPPropertyGridItem* CDocInputDlg::GetPropGridItemById(DWORD id) const {
  if (!m_pGridItems) return nullptr;
  const auto it = m_pGridItems->find(id);
  return it != m_pGridItems->end() ? it->second : nullptr;
}

CXTPPropertyGridItemNumber* CDocInputDlg::GetPropGridItemNumberById(DWORD id) const {
  return dynamic_cast<CXTPPropertyGridItemNumber*>(GetPropGridItemById(id));
}

long CDocInputDlg::GetPropGridItemNumberValue(DWORD id) const {
  CXTPPropertyGridItem* item = GetPropGridItemById(id);
  if (auto* n = dynamic_cast<CXTPPropertyGridItemNumber*>(item)) return n->GetNumber();
  if (auto* n = dynamic_cast<CXTPPropertyGridItemNumberDWord*>(item)) return static_cast<long>(n->GetNumber());
  if (auto* n = dynamic_cast<CXTPPropertyGridItemNumberInt*>(item)) return n->GetNumber();
  if (auto* n = dynamic_cast<CXTPPropertyGridItemNumberByte*>(item)) return n->GetNumber();
  return -1;
}

CXTPPropertyGridItem* CDocInputDlg::SetPropGridItemValue(DWORD id, const TCHAR* value, int readOnly, int hidden) {
  return SetPropGridItemTitleAndValue(id, nullptr, value, readOnly, hidden);
}

CXTPPropertyGridItem* CDocInputDlg::SetPropGridItemTitleAndValue(DWORD id, const TCHAR* title, const TCHAR* value,
                                                                 int readOnly, int hidden) {
  CXTPPropertyGridItem* item = GetPropGridItemById(id);
  if (!item) return nullptr;
  item->SetHidden(hidden);
  item->SetReadOnly(readOnly);
  if (title) {
    item->SetCaption(title);
    item->SetDescription(title);
  }
  item->SetValue(CString(value ? value : u""));
  SyncGridToDocValues();
  return item;
}

void CDocInputDlg::AddConstraintByLang(CXTPPropertyGridItemConstraints* list, const TCHAR* keyword,
                                       const TCHAR* english, const TCHAR* korean, DWORD value) {
  if (!list || !keyword || !english) return;
  TCHAR buffer[200] = {};
  GetKeywordFromDbByLanguage(keyword, english, korean, nullptr, 0, m_nLanguageId, buffer, nullptr);
  buffer[std::size(buffer) - 1] = 0;
  list->AddConstraint(buffer[0] ? buffer : english, value, -1);
}

// ---- the grid's notification

LRESULT CDocInputDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
  if (code != XTP_PGN_ITEMVALUE_CHANGED) return 0;
  auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
  if (!item || item->GetID() == 0) return 0;
  m_bGridChanged = 1;
  SyncGridToDocValues();
  // Dates, the half-day flags and the substitute; the end date may move.
  CalcWorkDaysFromStartToEndById(item->GetID(), item, m_doc.half_day, FALSE);
  SyncGridToDocValues();
  return 0;
}
