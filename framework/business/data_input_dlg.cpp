// The asset and reservation entry dialog: a property grid over the dialog's
// members, captions from the creator's keyword callback.
#include "data_input_dlg.h"

#include <algorithm>
#include <iterator>

#include "choice_helpers.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "propgrid_builders.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 74, 235, 33, 13, kButton | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 113, 235, 33, 13, kButton, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  219,
                                  255,
                                  u"Project Information",
                                  u"굴림",
                                  10,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_DATA_INPUT_DLG), &kTemplate,
                                                       sizeof kTemplate);

struct TitleRow {
  BYTE kind, add;
  const TCHAR *keyword, *english, *korean;
};
const TitleRow kTitles[] = {
    {1, 1, u"asset.add", u"Add New Asset", u"새 자산 추가"},
    {1, 0, u"asset.edit", u"Edit Asset Data", u"자산 수정"},
    {2, 1, u"asset.reserve.add", u"Add New Asset Reservation", u"자산 예약 추가"},
    {2, 0, u"asset.reserve.edit", u"Edit Asset Reservation Category Data", u"자산 예약 수정"},
    {3, 1, u"Reservation.adddata.title", u"Add New Asset Reservation Information", u"예약 추가"},
    {3, 0, u"Reservation.editdata.title", u"Edit Asset Reservation Data", u"예약 수정"},
};

constexpr int kSlotsPerDay = 48;
constexpr int kDividerPixels = 150;
constexpr int kGridTheme = 8;
constexpr int kDescriptionLines = 5;

}  // namespace

CDataInputDlg::CDataInputDlg(CWnd* parent, login_info_s* login)
    : CXTPResizeDialog(IDD_DATA_INPUT_DLG, parent), m_pParent(parent), m_pLoginInfo(login) {}

CDataInputDlg::~CDataInputDlg() {
  if (m_grid.GetSafeHwnd()) m_grid.DestroyWindow();
}

void CDataInputDlg::SetKeywordCheckCallback(void* context, data_input_keyword_callback_t callback) {
  m_pKeywordContext = context;
  m_pKeywordCallback = callback;
}

void CDataInputDlg::SetCallbackFx(void* context, asset_data_callback_t callback) {
  m_pCallbackContext = context;
  m_pCallbackFx = callback;
}

void CDataInputDlg::SetDates(int year, int month, int day, int hideEndDate, int endYear, int endMonth, int endDay) {
  m_nHideEndDate = hideEndDate;
  m_dtStart.SetDate(year, month, day);
  if (endYear > 0 && endMonth > 0 && endDay > 0)
    m_dtEnd.SetDate(endYear, endMonth, endDay);
  else
    m_dtEnd = m_dtStart;
}

CString CDataInputDlg::Keyword(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean, bool needContext,
                               const TCHAR* fallback) const {
  if (!m_pKeywordCallback || (needContext && !m_pKeywordContext)) return CString(fallback ? fallback : u"");
  TCHAR out[kKeywordChars] = {};
  m_pKeywordCallback(m_pKeywordContext, keyword, english, korean, nullptr, 0, m_nLanguage, out, nullptr);
  out[kKeywordChars - 1] = 0;  // a callback that fills the whole buffer is cut at its end
  return CString(out);
}

CString CDataInputDlg::Caption(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean) const {
  return Keyword(keyword, english, korean, false, english);
}

void CDataInputDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, IDOK, m_buttonOk);
  DDX_Control(dx, IDCANCEL, m_buttonCancel);
}

BOOL CDataInputDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);

  CString title;
  for (const TitleRow& row : kTitles)
    if (row.kind == m_nKind && row.add == (m_bAdd ? 1 : 0))
      title = Keyword(row.keyword, row.english, row.korean, true, row.english);
  SetWindowText(title);

  m_nStartSlot = 2;  // 01:00
  m_nEndSlot = 4;    // 02:00
  m_dDuration = 1.0;

  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left, height = client.bottom - client.top;
  RECT grid = client;
  grid.left += 5;
  grid.top += 5;
  grid.right = std::max(grid.left, grid.right - 5);
  grid.bottom = std::max(grid.top, grid.bottom - 40);
  CreateDataGrid(grid);

  if (m_buttonOk.GetSafeHwnd()) m_buttonOk.MoveWindow(width / 2 - 105, height - 38, 100, 30);
  if (m_buttonCancel.GetSafeHwnd()) m_buttonCancel.MoveWindow(width / 2 + 5, height - 38, 100, 30);
  if (m_grid.GetSafeHwnd()) SetResize(&m_grid, {0, 0}, {1, 1});
  SetResize(IDOK, {0.5, 1}, {0.5, 1});
  SetResize(IDCANCEL, {0.5, 1}, {0.5, 1});
  return TRUE;
}

int CDataInputDlg::CreateDataGrid(RECT rect) {
  if (m_grid.GetSafeHwnd()) {
    m_grid.MoveWindow(&rect);
  } else if (!m_grid.Create(rect, this, IDC_DATA_INPUT_GRID)) {
    return 0;
  }
  m_grid.SetTheme(kGridTheme);
  m_grid.SetVariableItemsHeight(TRUE);
  const int width = rect.right - rect.left;
  if (width > 0) m_grid.SetViewDivider(static_cast<double>(kDividerPixels) / width);
  m_grid.ShowHelp(TRUE);
  CreateItemControlGrid();
  return 1;
}

CXTPPropertyGridItem* CDataInputDlg::GetGridItem(UINT id) const {
  const auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : it->second;
}

int CDataInputDlg::CreateItemControlGrid() {
  if (!m_grid.GetSafeHwnd()) return 0;
  m_grid.ResetContent();
  m_items.clear();
  PropGridItemMap* map = &m_items;
  const int lang = m_nLanguage;
  const bool asset = m_nKind == DATA_INPUT_KIND_ASSET;
  const bool reservation = m_nKind == DATA_INPUT_KIND_RESERVATION;
  const int lockedUnlessAsset = asset ? 0 : 1;

  const CString categoryCaption = asset ? Keyword(u"asset", u"Asset", u"자산", true, u"")
                                        : Keyword(u"asset.reserve", u"Asset Reservation", u"자산 예약", true, u"");
  CXTPPropertyGridItem* category = GfxPropertyGridAddCategory(map, &m_grid, nullptr, IDP_DATA_INPUT_CATEGORY, nullptr,
                                                              categoryCaption, nullptr, lang, 0, nullptr, nullptr, 0,
                                                              0);
  if (!category) return 1;

  // Items made here by the plain adders join the id map by hand.
  auto keep = [map](UINT id, CXTPPropertyGridItem* item) {
    if (item) {
      item->SetID(id);
      (*map)[id] = item;
    }
    return item;
  };

  GfxPropertyGridAddItemDword(map, category, IDP_DATA_INPUT_ASSET_IDX, &m_dwAssetIdx, nullptr, u"Asset Idx", nullptr,
                              lang, 0, nullptr, nullptr, 0, 1);
  GfxPropertyGridAddItemDword(map, category, IDP_DATA_INPUT_RESERVE_IDX, &m_dwReserveIdx, nullptr, u"Reserve Idx",
                              nullptr, lang, 0, nullptr, nullptr, 0, 1);
  GfxPropertyGridAddItemDword(map, category, IDP_DATA_INPUT_MANAGER_IDX, &m_dwManagerIdx, nullptr, u"Manager Idx",
                              nullptr, lang, 0, nullptr, nullptr, 0, 1);

  const CString typeCaption = Caption(u"type", u"Type", u"형태");
  auto* type = keep(IDP_DATA_INPUT_TYPE, XTPGRID_ADD_ENUM_ITEM(category, typeCaption, 7, nullptr, typeCaption, 0, 0));
  if (type) {
    const CString choices = Caption(u"asset.type.list", u"1:SW; 2:PC; 4:Meeting Room; 5:Car; 6:Device; 7:Network IP",
                                    u"1:소프트웨어; 2:컴퓨터; 4:회의실; 5:차량; 6:Device; 7:Network IP");
    GfxXTPPropertyGridItemResetConstraints(type->GetConstraints(), choices, u';', nullptr, 0);
    static_cast<CXTPPropertyGridItemEnum*>(type)->SetEnum(7);
  }

  GfxPropertyGridAddItemText(map, category, IDP_DATA_INPUT_TITLE, &m_strTitle, nullptr,
                             Caption(u"title", u"Title", u"타이틀"), nullptr, lang, 0, nullptr, nullptr, 0, 0);
  GfxPropertyGridAddItemText(map, category, IDP_DATA_INPUT_MODEL_NAME, &m_strModelName, nullptr,
                             Caption(u"model.name", u"Model Name", u"모델명"), nullptr, lang, 0, nullptr, nullptr,
                             lockedUnlessAsset, 0);
  GfxPropertyGridAddItemText(map, category, IDP_DATA_INPUT_SERIAL_NUMBER, &m_strSerialNumber, nullptr,
                             Caption(u"serial.number", u"Serial Number", u"일련번호"), nullptr, lang, 0, nullptr,
                             nullptr, lockedUnlessAsset, 0);
  if (auto* valid = GfxPropertyGridAddItemBool(map, category, IDP_DATA_INPUT_VALID, nullptr, nullptr,
                                               Caption(u"valid", u"Valid", u"사용"), nullptr, lang, 0, nullptr,
                                               nullptr, 0, asset ? 0 : 1))
    valid->SetBool(TRUE);
  GfxPropertyGridAddItemText(map, category, IDP_DATA_INPUT_CODE, &m_strCode, nullptr,
                             Caption(u"code", u"Code", u"코드"), nullptr, lang, 0, nullptr, nullptr, lockedUnlessAsset,
                             0);
  GfxPropertyGridAddItemText(map, category, IDP_DATA_INPUT_MANUFACTURER, &m_strManufacturer, nullptr,
                             Caption(u"manufacturer", u"Manufacturer", u"제조사"), nullptr, lang, 0, nullptr, nullptr,
                             lockedUnlessAsset, asset ? 1 : 0);
  GfxPropertyGridAddItemNumInt(map, category, IDP_DATA_INPUT_CAPACITY, &m_nCapacity, nullptr,
                               Caption(u"capacity", u"Capacity", u"용량"), nullptr, lang, 0, nullptr, nullptr, 0, 1);
  GfxPropertyGridAddItemDate(map, category, IDP_DATA_INPUT_START_DATE, &m_dtStart, nullptr,
                             Caption(u"start.date", u"Start Date", u"시작일"), nullptr, lang, nullptr, 0, nullptr,
                             nullptr, 0, asset ? 1 : 0);
  GfxPropertyGridAddItemDate(map, category, IDP_DATA_INPUT_END_DATE, &m_dtEnd, nullptr,
                             Caption(u"end.date", u"End Date", u"종료일"), nullptr, lang, nullptr, 0, nullptr, nullptr,
                             0, m_nHideEndDate ? 1 : 0);

  const struct {
    UINT id;
    BYTE* slot;
    const TCHAR *keyword, *english, *korean;
  } times[] = {{IDP_DATA_INPUT_START_TIME, &m_nStartSlot, u"start.time", u"Start Time", u"시작 시간"},
               {IDP_DATA_INPUT_END_TIME, &m_nEndSlot, u"end.time", u"End Time", u"종료 시간"}};
  for (const auto& t : times) {
    const CString caption = Caption(t.keyword, t.english, t.korean);
    CXTPPropertyGridItem* item = keep(t.id, XTPGRID_ADD_BYTE_COMBO(category, caption, *t.slot, t.slot, caption));
    if (!item) continue;
    CXTPPropertyGridItemConstraints* list = item->GetConstraints();
    for (int slot = 0; slot < kSlotsPerDay; ++slot) {
      CString text;
      text.Format(u"%02d:%02d", slot / 2, (slot % 2) * 30);
      list->AddConstraint(text, static_cast<DWORD_PTR>(slot));
    }
    item->SetHidden(!reservation);
  }

  UpdateDuration();
  GfxPropertyGridAddItemNumDouble(map, category, IDP_DATA_INPUT_DURATION, &m_dDuration, nullptr,
                                  Caption(u"time", u"Time", u"시간"), nullptr, lang, u"%.1lf", 0, nullptr, nullptr, 0,
                                  reservation ? 0 : 1);
  GfxPropertyGridAddItemMultilineText(map, category, IDP_DATA_INPUT_DESCRIPTION, nullptr, nullptr,
                                      Caption(u"Description.", u"Description", u"설명"), nullptr, kDescriptionLines,
                                      lang, 0, nullptr, nullptr, 0, 0);

  if (m_buttonOk.GetSafeHwnd())
    m_buttonOk.SetWindowText(m_nUpdate ? Caption(u"update", u"Update", u"업데이트")
                                       : Caption(u"insert", u"Insert", u"삽입/추가"));
  category->Expand();
  m_grid.Refresh();
  return 1;
}

void CDataInputDlg::UpdateDuration() {
  m_dDuration = (static_cast<int>(m_nEndSlot) - static_cast<int>(m_nStartSlot)) * 0.5;
}

LRESULT CDataInputDlg::OnGridNotify(WPARAM code, LPARAM item) {
  // Any changed value recomputes: a slot set back to its first value must
  // bring the duration back too.
  if (code != XTP_PGN_ITEMVALUE_CHANGED || !item) return 0;
  UpdateDuration();
  if (auto* duration = dynamic_cast<CXTPPropertyGridItemDouble*>(GetGridItem(IDP_DATA_INPUT_DURATION)))
    duration->SetDouble(m_dDuration);
  return 0;
}

LRESULT CDataInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == XTPWM_PROPERTYGRID_NOTIFY) return OnGridNotify(wParam, lParam);
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}

void CDataInputDlg::TakeGridValues() {
  if (!m_grid.GetSafeHwnd()) return;
  // An editor still open holds the last typed text.
  CXTPPropertyGridView& view = m_grid.GetGridView();
  if (view.IsEditing()) view.EndEdit(TRUE);
  if (view.IsListOpen()) view.GetInplaceList().Apply();

  const struct {
    UINT id;
    CString* member;
  } texts[] = {{IDP_DATA_INPUT_TITLE, &m_strTitle},
               {IDP_DATA_INPUT_MODEL_NAME, &m_strModelName},
               {IDP_DATA_INPUT_SERIAL_NUMBER, &m_strSerialNumber},
               {IDP_DATA_INPUT_CODE, &m_strCode},
               {IDP_DATA_INPUT_MANUFACTURER, &m_strManufacturer},
               {IDP_DATA_INPUT_DESCRIPTION, &m_strDescription}};
  for (const auto& t : texts)
    if (CXTPPropertyGridItem* item = GetGridItem(t.id)) *t.member = item->GetValue();

  const struct {
    UINT id;
    DWORD* member;
  } indexes[] = {{IDP_DATA_INPUT_ASSET_IDX, &m_dwAssetIdx},
                 {IDP_DATA_INPUT_RESERVE_IDX, &m_dwReserveIdx},
                 {IDP_DATA_INPUT_MANAGER_IDX, &m_dwManagerIdx}};
  for (const auto& i : indexes)
    if (auto* item = dynamic_cast<CXTPPropertyGridItemNumberDWord*>(GetGridItem(i.id))) *i.member = item->GetNumber();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemNumberInt*>(GetGridItem(IDP_DATA_INPUT_CAPACITY)))
    m_nCapacity = item->GetNumber();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemEnum*>(GetGridItem(IDP_DATA_INPUT_TYPE)))
    m_nAssetType = item->GetEnum();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemBool*>(GetGridItem(IDP_DATA_INPUT_VALID)))
    m_bValid = item->GetBool() ? 1 : 0;
  if (auto* item = dynamic_cast<CXTPPropertyGridItemDate*>(GetGridItem(IDP_DATA_INPUT_START_DATE)))
    m_dtStart = item->GetDate();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemDate*>(GetGridItem(IDP_DATA_INPUT_END_DATE)))
    m_dtEnd = item->GetDate();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemEnumByte*>(GetGridItem(IDP_DATA_INPUT_START_TIME)))
    m_nStartSlot = item->GetEnum();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemEnumByte*>(GetGridItem(IDP_DATA_INPUT_END_TIME)))
    m_nEndSlot = item->GetEnum();
  if (auto* item = dynamic_cast<CXTPPropertyGridItemDouble*>(GetGridItem(IDP_DATA_INPUT_DURATION)))
    m_dDuration = item->GetDouble();
}

void CDataInputDlg::OnOK() {
  TakeGridValues();
  EndDialog(IDOK);
}

void CDataInputDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }

void CDataInputDlg::OnDestroy() {
  if (m_grid.GetSafeHwnd()) m_grid.DestroyWindow();
  m_items.clear();
  CXTPResizeDialog::OnDestroy();
}
