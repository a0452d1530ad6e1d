// The rows of the registration dialog's menu report.
#include "add_menu_record.h"

#include "report_cell_buttons.h"

namespace {

// A COLORREF holds blue in the high byte and red in the low one, which is why red is 0x0000FF and
// blue 0xFF0000.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kEnglishBack = 13628412;  // 0xCFF3FC
constexpr DWORD kSizeBack = 0xE0E0E0;

// Null texts are allowed and show as an empty cell.
CXTPReportRecordItem* Text(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }
CXTPReportRecordItem* Number(int value) { return new CXTPReportRecordItemNumber(value, u"%.0f"); }
CXTPReportRecordItem* Check(int value) { return new CMyReportRecordItemCheck(value ? 1 : 0); }

void Button(CXTPReportRecordItem* cell, LPCTSTR caption, int icon, int width) {
  REPORT_CELL_ADD_BUTTON(cell, caption, icon, width, 0, 2, 1);
}

}  // namespace

// The background is set here so that it fits the check before the first drawing.
CVexaUseCheckItem::CVexaUseCheckItem(int checked) : CMyReportRecordItemCheck(checked ? 1 : 0) {
  SetBackgroundColor(ColorOf(checked));
}

// The check can change without SetUse being called, so the colour is worked out again from the
// check at each drawing. The stored background is set only when it differs, and the metrics get
// the colour for the drawing under way.
void CVexaUseCheckItem::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) {
  const COLORREF color = ColorOf(IsChecked());
  if (GetBackgroundColor() != color) SetBackgroundColor(color);
  if (metrics) metrics->clrBackground = color;
  CMyReportRecordItemCheck::OnDrawCaption(args, metrics);
}

// The order of the AddItem calls fixes the item numbers, and the report's columns and the
// VEXA_ITEM constants rely on it. The parameters follow another order: p13 is added before p12,
// and p39 before p18. A new cell therefore has to be placed by item number, not by parameter
// number.
CVexaReportRecord::CVexaReportRecord(int p0, int p1, int p2, int p3, int p4, int p5, int p6, int p7, int p8,
                                     LPCTSTR p9, LPCTSTR p10, LPCTSTR p11, LPCTSTR p12, LPCTSTR p13, LPCTSTR p14,
                                     LPCTSTR p15, LPCTSTR p16, LPCTSTR p17, LPCTSTR p18, LPCTSTR p19, LPCTSTR p20,
                                     LPCTSTR p21, LPCTSTR p22, LPCTSTR p23, LPCTSTR p24, LPCTSTR p25, LPCTSTR p26,
                                     LPCTSTR p27, LPCTSTR p28, int p29, int p30, int p31, int p32, int p33, int p34,
                                     int p35, int p36, int p37, int p38, int p39, int p40, int p41) {
  ReserveItems(VEXA_ITEM_COUNT);
  // p6 is the depth: 1 is a group, 2 a module, and above 2 a sub-menu.
  const bool module = p6 == 2;
  const bool child = p6 > 1;

  AddItem(Text(u""));
  AddItem(Number(p0));
  AddItem(Number(p1));
  AddItem(new CVexaUseCheckItem(p2));
  AddItem(Number(p3));
  AddItem(Number(p4));
  AddItem(Number(p5));
  AddItem(Number(p6));
  AddItem(Number(p7));
  AddItem(Number(p8));
  AddItem(Check(p35));
  AddItem(Check(p36));
  AddItem(Check(p37));
  AddItem(Check(p38));
  // A negative value would turn into a huge DWORD with many option bits set, so it becomes 0.
  CXTPReportRecordItem* noti = AddItem(new CMyRecItemOptions(static_cast<DWORD>(p40 < 0 ? 0 : p40)));
  AddItem(Text(p9));
  AddItem(Text(p11));
  AddItem(Text(p13))->SetBackgroundColor(kEnglishBack);
  AddItem(Text(p12));
  AddItem(Text(p14));
  AddItem(Text(p15));
  AddItem(Text(p16));
  AddItem(Text(p17));
  AddItem(Text(p22));
  CXTPReportRecordItem* moduleCell = AddItem(Text(p23));
  AddItem(Check(p39));
  CXTPReportRecordItem* subTitle = AddItem(Text(p18));
  CXTPReportRecordItem* brief = AddItem(Text(p19));
  CXTPReportRecordItem* feature = AddItem(Text(p20));
  AddItem(Text(p10))->SetTextColor(kRed);
  CXTPReportRecordItem* release = AddItem(Text(p24));
  CXTPReportRecordItem* res = AddItem(Text(p25));
  res->SetTextColor(kBlue);
  CXTPReportRecordItem* childTitles = AddItem(Text(p21));
  CXTPReportRecordItem* wnd = AddItem(new CMyRecItemOptions(static_cast<DWORD>(p31 < 0 ? 0 : p31)));
  AddItem(Text(p28));
  AddItem(Text(p26));
  CXTPReportRecordItem* image = AddItem(Text(p27));
  AddItem(new CMyReportRecordItemColor(static_cast<DWORD>(p33)));
  AddItem(new CMyReportRecordItemColor(static_cast<DWORD>(p34)));
  CXTPReportRecordItem* width = AddItem(new CMyReportRecordItemNumber(p29, 0, u"%.0lf", u"", kSizeBack, 0));
  CXTPReportRecordItem* height = AddItem(new CMyReportRecordItemNumber(p30, 0, u"%.0lf", u"", kSizeBack, 0));
  AddItem(Number(p32));
  AddItem(Number(0));

  // These cells can be edited from depth 2 on; the image cell and the buttons below belong to
  // depth 2 alone. The depth is read just once, here, so changing the depth cell later changes
  // neither.
  for (CXTPReportRecordItem* cell : {noti, release, res, childTitles, wnd, width, height})
    cell->SetEditable(child ? TRUE : FALSE);
  image->SetEditable(module ? TRUE : FALSE);
  Button(subTitle, u"...", 1, 22);
  Button(brief, u"...", 1, 22);
  Button(feature, u"...", 1, 22);
  if (module) {
    Button(moduleCell, u"DLL", 1, 30);
    Button(release, u"Def.", 1, 24);
    Button(release, u"[+]", 2, 20);
    Button(childTitles, u"C++", 1, 30);
    Button(image, u"IMG", 1, 30);
  }
  // A nonzero p41 makes the row count as edited from the start, so a save picks it up without any
  // typing.
  if (p41) SetModified(1, VEXA_ITEM_MARKER, -1);
}

CVexaReportRecord::~CVexaReportRecord() = default;

// Reads a cell of any kind as an int. Colour, option and check cells are tested first because each
// keeps its value in its own way; what remains is read as a number. A missing cell gives 0.
int CVexaReportRecord::GetItemInt(int item) {
  CXTPReportRecordItem* cell = GetItem(item);
  if (!cell) return 0;
  if (auto* color = dynamic_cast<CMyReportRecordItemColor*>(cell)) return static_cast<int>(color->GetValue());
  if (dynamic_cast<CMyRecItemOptions*>(cell)) return static_cast<int>(GetOptionsValue(item));
  if (cell->GetHasCheckbox() || dynamic_cast<CMyReportRecordItemCheck*>(cell)) return GetCheckValue(item);
  const double value = GetNumberValue(item);
  // NaN is the one value unequal to itself and reads as 0. Values beyond the int range are held at
  // its ends, since casting them would be undefined: 3000000000 gives 2147483647.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

int CVexaReportRecord::GetDepth() { return GetItemInt(VEXA_ITEM_DEPTH); }

// Sets the check and its colour together, so the cell is right even before it is drawn again.
void CVexaReportRecord::SetUse(int use) {
  SetCheckValue(VEXA_ITEM_USE, use ? 1 : 0);
  if (CXTPReportRecordItem* cell = GetItem(VEXA_ITEM_USE)) cell->SetBackgroundColor(CVexaUseCheckItem::ColorOf(use));
}
