// The rows of the menu-tree grid.
#include "coldef_menu_records.h"

#include "report_cell_buttons.h"
#include "str_version.h"

namespace {

// COLORREF keeps red in its low byte and blue in its high one, so 0xFF0000 is pure blue here, not
// red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr DWORD kSizeColor = 0xE0E0E0;

// A null text becomes an empty cell. Text and Number return a new item that is handed straight to
// AddItem, so the constructor below keeps bare pointers and deletes nothing.
CXTPReportRecordItem* Text(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }
CXTPReportRecordItem* Number(int value) { return new CXTPReportRecordItemNumber(value, u"%.0f"); }

int ToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

void Button(CXTPReportRecordItem* cell, LPCTSTR caption, int column, int width) {
  REPORT_CELL_ADD_BUTTON(cell, caption, column, width, 0, 2, 0);
}

}  // namespace

MY_IMPLEMENT_SERIAL_RECORD(CVexaColDefReportRecord)

CVexaColDefReportRecord::CVexaColDefReportRecord()
    : CVexaColDefReportRecord(0, 0, 0, 0, 0, 0, 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                              u"", u"", 0, 0, 0, 0, 0xFFFFFF, 0, 0, 0, 0, 0, u"", u"", u"", 0) {}

CVexaColDefReportRecord::CVexaColDefReportRecord(
    int index, int company, int use, int groupIndex, int groupNumber, int depth, int position, LPCTSTR groupName,
    LPCTSTR code, LPCTSTR parameter, LPCTSTR titleKor, LPCTSTR titleEng, LPCTSTR titleChn, LPCTSTR titleJpn,
    LPCTSTR titleVtn, LPCTSTR titleTha, LPCTSTR subModules, LPCTSTR modulesOn, LPCTSTR absPath, LPCTSTR moduleLink,
    LPCTSTR versionText, LPCTSTR absImagePath, LPCTSTR imagePath, int width, int height, int style, int childCount,
    COLORREF background, COLORREF textColor, int home, int mobile, int top, int footer, LPCTSTR menu, LPCTSTR imageRef,
    LPCTSTR banner, int added) {
  // The cells go in by grid column order. The getters read them back by COLDEF_MENU_CELL_ number,
  // and the column text of the menu grid names the same 39 columns, so a cell added, dropped or
  // moved here has to be matched in both. The Korean title precedes the English one in the
  // parameters but follows it in the cells.
  ReserveItems(COLDEF_MENU_CELL_COUNT);
  // A module and a sub-menu both count as child, which unlocks the shared cells below; the buttons
  // and the image path need exactly the module depth.
  const bool module = depth == COLDEF_MENU_DEPTH_MODULE;
  const bool child = depth >= COLDEF_MENU_DEPTH_MODULE;

  AddItem(Text(u""));
  AddItem(Number(index));
  AddItem(Number(company));
  AddItem(new CMyReportRecordItemCheck(use));
  AddItem(Number(groupIndex));
  AddItem(Number(groupNumber));
  AddItem(Number(depth));
  AddItem(Number(position));
  AddItem(Text(groupName));
  AddItem(Text(titleEng));
  AddItem(Text(titleKor));
  AddItem(Text(titleChn));
  AddItem(Text(titleJpn));
  AddItem(Text(titleVtn));
  AddItem(Text(titleTha));
  AddItem(new CMyReportRecordItemCheck(home));
  AddItem(new CMyReportRecordItemCheck(mobile));
  AddItem(new CMyReportRecordItemCheck(top));
  AddItem(new CMyReportRecordItemCheck(footer));
  AddItem(Text(menu));
  AddItem(Text(absPath));
  CXTPReportRecordItem* link = AddItem(Text(moduleLink));
  AddItem(Text(code));
  CXTPReportRecordItem* version = AddItem(Text(versionText));
  version->SetTextColor(kBlue);
  AddItem(Text(modulesOn));
  AddItem(Text(parameter));
  CXTPReportRecordItem* subs = AddItem(Text(subModules));
  CXTPReportRecordItem* ref = AddItem(Text(imageRef));
  CXTPReportRecordItem* bannerCell = AddItem(Text(banner));
  // A negative style is raised to 0 before the cast, since -1 would turn into 0xFFFFFFFF as a
  // DWORD.
  CXTPReportRecordItem* styleCell = AddItem(new CMyRecItemOptions(static_cast<DWORD>(style < 0 ? 0 : style)));
  AddItem(Text(u""));
  AddItem(Text(absImagePath));
  CXTPReportRecordItem* image = AddItem(Text(imagePath));
  AddItem(new CMyReportRecordItemColor(background));
  AddItem(new CMyReportRecordItemColor(textColor));
  CXTPReportRecordItem* widthCell = AddItem(new CMyReportRecordItemNumber(width, 0, u"%.0lf", u"", kSizeColor, 0));
  CXTPReportRecordItem* heightCell = AddItem(new CMyReportRecordItemNumber(height, 0, u"%.0lf", u"", kSizeColor, 0));
  AddItem(Number(childCount));
  AddItem(Number(0));

  // On a group row these cells are locked: its version is not saved, and its size is shown without
  // being open to typing.
  for (CXTPReportRecordItem* cell : {version, subs, ref, bannerCell, styleCell, widthCell, heightCell})
    cell->SetEditable(child ? TRUE : FALSE);
  image->SetEditable(module ? TRUE : FALSE);
  if (module) {
    Button(link, u"DLL", COLDEF_MENU_CELL_MODULE, 30);
    Button(subs, u"HTML", COLDEF_MENU_CELL_SUB_MODULES, 30);
    Button(ref, u"Sync", COLDEF_MENU_CELL_IMAGE_REF, 32);
    Button(bannerCell, u"Sync", COLDEF_MENU_CELL_BANNER, 32);
    Button(image, u"IMG", COLDEF_MENU_CELL_IMAGE, 30);
  }
  // A row created with added set starts out marked as modified. The save skips unmodified rows and
  // clears this same mark after its commit; rows read from the database pass 0 here.
  if (added) SetModified(1, COLDEF_MENU_CELL_MARKER, -1);
}

CVexaColDefReportRecord::~CVexaColDefReportRecord() = default;

int CVexaColDefReportRecord::GetIndex() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_INDEX)); }
void CVexaColDefReportRecord::SetIndex(int index) { SetNumberValue(COLDEF_MENU_CELL_INDEX, index); }
int CVexaColDefReportRecord::GetCompany() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_COMPANY)); }
int CVexaColDefReportRecord::GetGroupIndex() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_GROUP)); }
int CVexaColDefReportRecord::GetGroupNumber() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_GROUP_NUM)); }
int CVexaColDefReportRecord::GetDepth() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_DEPTH)); }
int CVexaColDefReportRecord::GetPosition() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_POS)); }
void CVexaColDefReportRecord::SetPosition(int position) { SetNumberValue(COLDEF_MENU_CELL_POS, position); }
int CVexaColDefReportRecord::GetWidth() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_WIDTH)); }
int CVexaColDefReportRecord::GetHeight() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_HEIGHT)); }
int CVexaColDefReportRecord::GetChildCount() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_CHILD)); }
int CVexaColDefReportRecord::GetLength() { return ToInt(GetNumberValue(COLDEF_MENU_CELL_LENGTH)); }

// The language number counts from 1: 1 English, 2 Korean, 3 Chinese, 4 Japanese, 5 Vietnamese, 6
// Thai. A number outside that range gives an empty string, which also keeps the table lookup
// within bounds.
CString CVexaColDefReportRecord::GetTitle(int language) {
  if (language < 1 || language > 6) return CString();
  static const int kCells[] = {COLDEF_MENU_CELL_TITLE_ENG, COLDEF_MENU_CELL_TITLE_KOR, COLDEF_MENU_CELL_TITLE_CHN,
                               COLDEF_MENU_CELL_TITLE_JPN, COLDEF_MENU_CELL_TITLE_VTN, COLDEF_MENU_CELL_TITLE_THA};
  return GetTextValue(kCells[language - 1]);
}

// A blank version cell gives 0. The save takes 0 to mean that no version was entered and puts the
// default one in its place.
DWORD CVexaColDefReportRecord::GetVersionNumber() {
  const CString text = GetVersionText().Trim();
  if (text.IsEmpty()) return 0;
  return StrText2VersionNumber(text);
}
