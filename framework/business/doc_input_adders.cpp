// The document dialog's own property-grid item adders (captions through the
// dialog's keyword lookup) and its three static callbacks.
#include <algorithm>
#include <iterator>

#include "doc_input_dlg.h"
#include "my_report_record.h"

namespace {

constexpr int kCaptionChars = 1000;
constexpr int kOptionChars = 200;
constexpr DWORD kMultiLineEditStyle = 0x1044;  // multi-line, automatic vertical scroll, Enter kept

// Lets an adder run without a variable to bind: a null pointer gives the type's zero value, such
// as 0.0 for a double or an empty string for a CString.
template <class T>
T ValueOf(const T* bound) {
  return bound ? *bound : T{};
}

}  // namespace

// Finds an item's caption. A null key, a missing callback or an empty answer leaves the buffer
// empty, and the English text is used. English is also passed where the lookup expects Korean, so
// it is the fallback for both. Callers have already checked that it is not null.
CString CDocInputDlg::AdderCaption(const TCHAR* key, const TCHAR* english) {
  TCHAR buffer[kCaptionChars] = {};
  if (key) GetKeywordFromDbByLanguage(key, english, english, nullptr, 0, -1, buffer, nullptr);
  buffer[kCaptionChars - 1] = 0;
  return CString(buffer[0] ? buffer : english);
}

// Adds one option to an item's list, with the same fallback from the looked-up text to the given
// one. A null text adds nothing, which lets callers leave option slots unused.
void CDocInputDlg::AddLookedUpConstraint(CXTPPropertyGridItemConstraints* list, const TCHAR* key, const TCHAR* text,
                                         DWORD value) {
  if (!list || !text) return;
  TCHAR buffer[kOptionChars] = {};
  if (key) GetKeywordFromDbByLanguage(key, text, text, nullptr, 0, -1, buffer, nullptr);
  buffer[kOptionChars - 1] = 0;
  list->AddConstraint(buffer[0] ? buffer : text, value, -1);
}

// The common last step of the adders, run after AddChildItem. The parent owns the item from then
// on; the map only holds a pointer for finding it by id, so it must not be used once the grid is
// gone.
template <class Item>
Item* CDocInputDlg::FinishAddedItem(PropGridItemMap* map, Item* item, DWORD id, int readOnly, int hidden) {
  item->SetHidden(hidden);
  item->SetReadOnly(readOnly);
  item->SetID(id);
  if (map) map->emplace(id, item);  // an id already mapped keeps its first item
  return item;
}

// The adders share this pattern: without an English caption or a parent they create nothing, and
// those with a return value give null, so callers have to test it. The item starts with the bound
// value and keeps the pointer for writing edits back, so the variable must outlive the item.
CXTPPropertyGridItemBool* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_BOOL(PropGridItemMap* map,
                                                                     CXTPPropertyGridItem* parent, int* bound,
                                                                     const TCHAR* key, const TCHAR* english, DWORD id,
                                                                     int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemBool(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  item->SetTrueFalseText(u"True", u"False");
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

CXTPPropertyGridItemNumberByte* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_BYTECOUNT(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
    int minimum, int maximum, DWORD id, int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemNumberByte(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  // The limits come from the caller. The value is stored in a BYTE, so they should lie within 0 to
  // 255.
  item->AddSpinButton(minimum, maximum);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

CXTPPropertyGridItemDate* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_DATE(PropGridItemMap* map,
                                                                     CXTPPropertyGridItem* parent, COleDateTime* bound,
                                                                     const TCHAR* key, const TCHAR* english, DWORD id,
                                                                     int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemDate(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  // Shown as year, month and day, such as 2024-03-05; a time part of the bound value is not
  // displayed.
  item->SetDateFormat(u"%Y-%m-%d");
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

// The format is a printf pattern for one double, such as "%.2f", and it decides how many decimals
// the grid shows. Nothing is returned; a caller that needs the item later finds it through the map
// by id.
void CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_DOUBLE(PropGridItemMap* map, CXTPPropertyGridItem* parent, double* bound,
                                                  const TCHAR* key, const TCHAR* english, const TCHAR* format,
                                                  DWORD id, int readOnly, int hidden) {
  if (!english || !parent) return;
  auto* item =
      new CXTPPropertyGridItemDouble(AdderCaption(key, english).GetString(), ValueOf(bound), format, bound);
  parent->AddChildItem(item);
  FinishAddedItem(map, item, id, readOnly, hidden);
}

CXTPPropertyGridItemNumberDWord* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_DWORD(PropGridItemMap* map,
                                                                             CXTPPropertyGridItem* parent,
                                                                             DWORD* bound, const TCHAR* key,
                                                                             const TCHAR* english, DWORD id,
                                                                             int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemNumberDWord(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

CXTPPropertyGridItemOptionByte* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_ENUM_BYTE(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
    const TCHAR* key1, const TCHAR* text1, BYTE value1, DWORD id, int checkStyle, int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemOptionByte(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  // Without a key the option repeats the item's own caption, and text1 is not used. With a key the
  // option text is looked up, with text1 as its fallback.
  if (key1 && *key1)
    AddLookedUpConstraint(item->GetConstraints(), key1, text1, value1);
  else
    item->GetConstraints()->AddConstraint(item->GetCaption(), value1, -1);
  item->SetCheckBoxStyle(checkStyle);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

// Only the item's caption is looked up here; the two option keys are accepted to fit the call but
// ignored.
CXTPPropertyGridItemOptionByte* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_ENUM_BYTE2(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
    const TCHAR* /*key1*/, const TCHAR* text1, const TCHAR* /*key2*/, const TCHAR* text2, DWORD id, int checkStyle,
    int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemOptionByte(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  // The two texts are taken as given.
  item->GetConstraints()->AddConstraint(text1, 1, -1);
  // The values 1 and 2 are separate bits, so with check boxes both options together make 3.
  item->GetConstraints()->AddConstraint(text2, 2, -1);
  item->SetCheckBoxStyle(checkStyle);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

// Four options that each take one bit of the bound byte. An option with a null text is left out,
// and the others keep their bits.
CXTPPropertyGridItemOptionByte* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_ENUM_BYTE4(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
    const TCHAR* key1, const TCHAR* text1, const TCHAR* key2, const TCHAR* text2, const TCHAR* key3,
    const TCHAR* text3, const TCHAR* key4, const TCHAR* text4, BOOL highNibble, DWORD id, int checkStyle,
    int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemOptionByte(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  const TCHAR* keys[] = {key1, key2, key3, key4};
  const TCHAR* texts[] = {text1, text2, text3, text4};
  // Selects which half of the byte the options use. The third option (i = 2) has the value 4, or 4
  // << 4 = 64 with highNibble; the full sets are 1, 2, 4, 8 and 16, 32, 64, 128, so the two halves
  // do not overlap.
  const int shift = highNibble ? 4 : 0;
  for (int i = 0; i < 4; ++i) AddLookedUpConstraint(item->GetConstraints(), keys[i], texts[i], (1u << i) << shift);
  item->SetCheckBoxStyle(checkStyle);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

// The signed counterpart of the DWORD adder; it binds a long.
CXTPPropertyGridItemNumber* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_NUMBER(PropGridItemMap* map,
                                                                         CXTPPropertyGridItem* parent, long* bound,
                                                                         const TCHAR* key, const TCHAR* english,
                                                                         DWORD id, int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemNumber(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

// Nine options of which one is chosen. The value is the option's position from 0 to 8, not a bit,
// so the options cannot be combined.
CXTPPropertyGridItemOptionByte* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_RADIO_BYTE8(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
    const TCHAR* key0, const TCHAR* text0, const TCHAR* key1, const TCHAR* text1, const TCHAR* key2,
    const TCHAR* text2, const TCHAR* key3, const TCHAR* text3, const TCHAR* key4, const TCHAR* text4,
    const TCHAR* key5, const TCHAR* text5, const TCHAR* key6, const TCHAR* text6, const TCHAR* key7,
    const TCHAR* text7, const TCHAR* key8, const TCHAR* text8, DWORD id, int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  auto* item = new CXTPPropertyGridItemOptionByte(AdderCaption(key, english).GetString(), ValueOf(bound), bound);
  parent->AddChildItem(item);
  const TCHAR* keys[] = {key0, key1, key2, key3, key4, key5, key6, key7, key8};
  const TCHAR* texts[] = {text0, text1, text2, text3, text4, text5, text6, text7, text8};
  // A null text drops its option without renumbering the rest: with text3 null the list holds 0,
  // 1, 2, 4 and so on. Stored values therefore keep their meaning when a slot is unused.
  for (DWORD i = 0; i < std::size(keys); ++i) AddLookedUpConstraint(item->GetConstraints(), keys[i], texts[i], i);
  // Style 0 means radio buttons, which fits values that are positions and not flags.
  item->SetCheckBoxStyle(0);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

void CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_TEXT(PropGridItemMap* map, CXTPPropertyGridItem* parent, CString* bound,
                                                const TCHAR* key, const TCHAR* english, DWORD id, int readOnly,
                                                int hidden) {
  if (!english || !parent) return;
  // ValueOf returns a copy, and the named string keeps that copy alive while the constructor reads
  // the pointer from GetString.
  const CString value = ValueOf(bound);
  auto* item = new CXTPPropertyGridItem(AdderCaption(key, english).GetString(), value.GetString(), bound);
  parent->AddChildItem(item);
  FinishAddedItem(map, item, id, readOnly, hidden);
}

// The same as the text adder, with an edit box over several lines. The style is what lets Enter
// start a new line, and lines sets the box height in rows.
void CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_TEXT_MULTILINE(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                          CString* bound, const TCHAR* key, const TCHAR* english,
                                                          int lines, DWORD id, int readOnly, int hidden) {
  if (!english || !parent) return;
  const CString value = ValueOf(bound);
  auto* item =
      new CXTPPropertyGridItemMultilineString(AdderCaption(key, english).GetString(), value.GetString(), bound);
  parent->AddChildItem(item);
  item->SetEditStyle(kMultiLineEditStyle);
  item->SetMultiLinesCount(lines);
  FinishAddedItem(map, item, id, readOnly, hidden);
}

// The same as the text adder, but with a custom button item, which is returned so that the caller
// can set it up further.
CXTPPropertyGridItemCustomButton* CDocInputDlg::_PROPERTY_GRID_ADD_ITEM_TEXT_WITH_BTN(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, CString* bound, const TCHAR* key, const TCHAR* english,
    DWORD id, int readOnly, int hidden) {
  if (!english || !parent) return nullptr;
  const CString value = ValueOf(bound);
  auto* item =
      new CXTPPropertyGridItemCustomButton(AdderCaption(key, english).GetString(), value.GetString(), bound);
  parent->AddChildItem(item);
  return FinishAddedItem(map, item, id, readOnly, hidden);
}

// ---- static callbacks

int CDocInputDlg::callback_get_keyword_by_language(void* context, DWORD, DWORD, const TCHAR* key,
                                                   const TCHAR* english, const TCHAR* korean, int, int language,
                                                   TCHAR* out, long*) {
  // Without a context or an English text it reports 0 and leaves out untouched, so the caller's
  // buffer must already hold a usable value.
  if (!context || !english) return 0;
  // The context has to be passed as a CWnd pointer. The dialog has more than one base class, so a
  // void pointer must go back to the type it was made from before the downcast; casting straight
  // to the dialog could give a wrong address.
  auto* dlg = static_cast<CDocInputDlg*>(static_cast<CWnd*>(context));
  return dlg->GetKeywordFromDbByLanguage(key, english, korean, nullptr, 0, language, out, nullptr);
}

// Writes the chosen user into a report row: the name into column 5 and the user's number into
// column 1. It returns 0 on each path, so the caller cannot tell from the result whether a row was
// changed.
int CDocInputDlg::callback_doc_approve_user_selected(void*, void* data, BYTE, DWORD userIdx, BYTE, BYTE, BYTE,
                                                     LPCTSTR name, LPCTSTR, DWORD) {
  if (!data) return 0;
  // The data must have been passed as a CXTPReportRecord pointer. The dynamic_cast then leaves
  // rows of other record classes unchanged.
  auto* record = dynamic_cast<CMyReportRecordBase*>(static_cast<CXTPReportRecord*>(data));
  if (!record) return 0;
  record->SetTextValue(5, name ? name : u"");
  record->SetNumberValue(1, userIdx);
  return 0;
}

// Fills the callback's place without doing anything; the choice of a substitute has no effect on
// this dialog.
int CDocInputDlg::callback_work_substitute_user_selected(void*, DWORD*, LPCTSTR, LPCTSTR, void*) { return 0; }
