#pragma once
// Builders that fill a property grid with items bound to the caller's
// variables. Two families:
//
// GfxPropertyGrid*: find-or-create by id. The caller owns an id -> item map
// (PropGridItemMap) and passes it to every call; the items are the grid's.
// The first call with an id creates the item under `parent` (without a parent
// nothing is created and the result is null), stores the id in the item and
// in the map; a later call with the same id finds it and gives it the display
// caption again as caption and description (value, binding and constraints
// stay unless said otherwise below). Entries are never removed: clear the map
// when the grid is reset.
//   Captions come as a text triple (dotted key "doc.code", English text,
//   Korean text). With a context window, a lookup callback and a non-empty
//   key the callback is asked once, as
//     lookup(context, passThrough, 0, key, english, korean, 0, language, out, nullptr)
//   into a zeroed buffer of 1000 characters (its result code is ignored); the
//   display caption is that text when not empty, else the English text.
//   A lookup text is used up to 999 characters, a constraint caption (looked
//   up or English) up to 199: longer texts are cut.
//   Every builder ends with (read-only, hidden) applied on both paths. The
//   result is null for a null map or English text (a category: also a null
//   grid), or when the id maps to an item of another class.
//   Constraint groups (value, key, English, Korean) of the enum and option
//   builders: a group with an empty or null key is skipped; the caption is
//   the lookup text (the English text when the lookup gives nothing), the
//   data the value, the image -1.
//
// XTPGRID_ADD_*: one new child item under `parent` (added with AddChildItem),
// with the description set when the argument is not null (an empty text
// too); returns the item, null for a null parent.
//
// UI thread only; nothing here is locked.
#include <map>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/logfont.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "propgrid_custom_items.h"
#include "propgrid_items.h"
#include "propgrid_num4_items.h"
#include "propgrid_size_items.h"
#include "str_geometry.h"

class CWnd;
class CXTPPropertyGrid;

using PropGridItemMap = std::map<DWORD, CXTPPropertyGridItem*>;

// context, passThrough, reserved (0), key, English, Korean, reserved (0),
// language, out (1000 characters, zeroed), out code (null).
typedef int (*PropGridTextLookupFn)(void* context, DWORD passThrough, DWORD reserved, const TCHAR* key,
                                    const TCHAR* english, const TCHAR* korean, int reserved2, int language,
                                    TCHAR* out, long* outCode);

// Sizes of the caption buffers, with the terminating zero.
constexpr int kPropGridCaptionChars = 1000;
constexpr int kPropGridConstraintChars = 200;

// ---------------------------------------------------------------------------
// Find-or-create builders. The common tail (language, passThrough, context,
// lookup, readOnly, hidden) is spelled out in each.

// A category under `parent`, or a top-level category of `grid` when `parent` is null.
BRENNIC_API CXTPPropertyGridItemCategory* GfxPropertyGridAddCategory(
    PropGridItemMap* map, CXTPPropertyGrid* grid, CXTPPropertyGridItem* parent, DWORD id, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

// "True" / "False".
BRENNIC_API CXTPPropertyGridItemBool* GfxPropertyGridAddItemBool(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, int* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

// The date format (null: "%Y-%m-%d") is set on both paths.
BRENNIC_API CXTPPropertyGridItemDate* GfxPropertyGridAddItemDate(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, COleDateTime* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, const TCHAR* dateFormat, int passThrough,
    CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden);

BRENNIC_API CXTPPropertyGridItemNumberDWord* GfxPropertyGridAddItemDword(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, DWORD* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

BRENNIC_API CXTPPropertyGridItemNumberInt* GfxPropertyGridAddItemNumInt(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, int* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

BRENNIC_API CXTPPropertyGridItemNumber* GfxPropertyGridAddItemNumLong(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, long* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

// With a spin button limited to [minimum, maximum] (given when the item is created).
BRENNIC_API CXTPPropertyGridItemNumberByte* GfxPropertyGridAddItemNumByteCount(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, int minimum, int maximum,
    const TCHAR* key, const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

// `format` ("%.1lf") is given to a new item unchanged.
BRENNIC_API CXTPPropertyGridItemDouble* GfxPropertyGridAddItemNumDouble(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, double* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, const TCHAR* format, int passThrough,
    CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden);

BRENNIC_API CXTPPropertyGridItem* GfxPropertyGridAddItemText(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, CString* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

// Editor style 0x1044 (multi-line, automatic vertical scroll, Enter kept) and
// `lines` rows, on both paths.
BRENNIC_API CXTPPropertyGridItemMultilineString* GfxPropertyGridAddItemMultilineText(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, CString* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int lines, int language, int passThrough, CWnd* context,
    PropGridTextLookupFn lookup, int readOnly, int hidden);

// Nine constraint groups; the constraint list is rebuilt on both paths.
BRENNIC_API CXTPPropertyGridItemEnumByte* GfxPropertyGridAddItemEnumByte8(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    BYTE v2, const TCHAR* key2, const TCHAR* english2, const TCHAR* korean2,  //
    BYTE v3, const TCHAR* key3, const TCHAR* english3, const TCHAR* korean3,  //
    BYTE v4, const TCHAR* key4, const TCHAR* english4, const TCHAR* korean4,  //
    BYTE v5, const TCHAR* key5, const TCHAR* english5, const TCHAR* korean5,  //
    BYTE v6, const TCHAR* key6, const TCHAR* english6, const TCHAR* korean6,  //
    BYTE v7, const TCHAR* key7, const TCHAR* english7, const TCHAR* korean7,  //
    BYTE v8, const TCHAR* key8, const TCHAR* english8, const TCHAR* korean8,  //
    BYTE v9, const TCHAR* key9, const TCHAR* english9, const TCHAR* korean9,  //
    int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden);

// Option builders: the check-box style is set on both paths. One group (an
// empty key: the line is captioned with the item's display caption) or two
// groups are added to a new item only; nine groups rebuild the list on both paths.
BRENNIC_API CXTPPropertyGridItemOptionByte* GfxPropertyGridAddItemOptionByte(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    int checkBoxStyle, int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden);

BRENNIC_API CXTPPropertyGridItemOptionByte* GfxPropertyGridAddItemOptionByte2(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    BYTE v2, const TCHAR* key2, const TCHAR* english2, const TCHAR* korean2,  //
    int checkBoxStyle, int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden);

BRENNIC_API CXTPPropertyGridItemOptionByte* GfxPropertyGridAddItemOptionByte8(
    PropGridItemMap* map, CXTPPropertyGridItem* parent, DWORD id, BYTE* bound, const TCHAR* key,
    const TCHAR* english, const TCHAR* korean, int language,  //
    BYTE v1, const TCHAR* key1, const TCHAR* english1, const TCHAR* korean1,  //
    BYTE v2, const TCHAR* key2, const TCHAR* english2, const TCHAR* korean2,  //
    BYTE v3, const TCHAR* key3, const TCHAR* english3, const TCHAR* korean3,  //
    BYTE v4, const TCHAR* key4, const TCHAR* english4, const TCHAR* korean4,  //
    BYTE v5, const TCHAR* key5, const TCHAR* english5, const TCHAR* korean5,  //
    BYTE v6, const TCHAR* key6, const TCHAR* english6, const TCHAR* korean6,  //
    BYTE v7, const TCHAR* key7, const TCHAR* english7, const TCHAR* korean7,  //
    BYTE v8, const TCHAR* key8, const TCHAR* english8, const TCHAR* korean8,  //
    BYTE v9, const TCHAR* key9, const TCHAR* english9, const TCHAR* korean9,  //
    int checkBoxStyle, int passThrough, CWnd* context, PropGridTextLookupFn lookup, int readOnly, int hidden);

// ---------------------------------------------------------------------------
// Titles of items already in the map.

// Caption and description from the lookup (when context, lookup and a
// non-empty key are given and it answers), else the English text without a
// leading "@"; then hidden and read-only. Null when the map is null or the
// id is not in it.
BRENNIC_API CXTPPropertyGridItem* GfxPropertyGridSetItemTitle(PropGridItemMap* map, DWORD id, const TCHAR* key,
                                                              const TCHAR* english, const TCHAR* korean,
                                                              int language, int passThrough, CWnd* context,
                                                              PropGridTextLookupFn lookup, int readOnly,
                                                              int hidden);

// Hidden and read-only unless -1; caption and description when not empty.
BRENNIC_API void GfxPropertyGridItemSetTitle2(PropGridItemMap* map, int id, const TCHAR* caption,
                                              const TCHAR* description, int readOnly, int hidden);

// Empties `list` and fills it with `firstText` (data 0) and the times of a
// trading day as "HH:MM" (data HH * 100 + MM) from `firstHour` to `lastHour`:
// minutes 0, step, 2 * step ... up to `lastMinute` (step at least 1); hour 9
// and hour 15 keep every such minute, the other hours only :00 and :30; with
// `expand`, 09:01 to 09:04 follow 09:00. Returns the number of times added
// (0 for a null list).
BRENNIC_API int GfxPropertyGridSetTimeLimits(CXTPPropertyGridItemConstraints* list, const TCHAR* firstText,
                                             int firstHour, int lastHour, int lastMinute, int minuteStep,
                                             int expand);

// ---------------------------------------------------------------------------
// A double item over a caller's float: shows and edits the value as a
// double (format as CXTPPropertyGridItemDouble) and writes it back into the float.
class BRENNIC_API CMyPropertyGridItemFloat : public CXTPPropertyGridItemDouble {
  DECLARE_DYNAMIC(CMyPropertyGridItemFloat)
 public:
  CMyPropertyGridItemFloat(LPCTSTR caption, float value, float* bound, LPCTSTR format = nullptr);
  void SetDouble(double value) override;
  void OnBeforeInsert() override;
  float GetFloat() const { return static_cast<float>(m_fValue); }
  void BindToFloat(float* bound);

 private:
  float* m_pBindFloat = nullptr;
};

// ---------------------------------------------------------------------------
// Child adders.

// Description: `description` when not empty, else the caption when not empty.
// Null captions: "True" / "False".
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_BOOL_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE value,
                                                        BYTE* bound, LPCTSTR description, LPCTSTR trueCaption,
                                                        LPCTSTR falseCaption);
// An enum item without constraints (the caller adds them).
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_BYTE_COMBO(CXTPPropertyGridItem* parent, LPCTSTR caption, BYTE value,
                                                         BYTE* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_BYTE_HEX_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                            BYTE value, BYTE* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_BYTE_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                            BYTE value, BYTE* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_WORD_HEX_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                            WORD value, WORD* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_INT_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                           int value, int* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_DWORD_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                             DWORD value, DWORD* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_DWORD_COMBO(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                          DWORD value, DWORD* bound, LPCTSTR description);
// The value is chosen from the constraints the caller adds: the edit box is
// open (constraint edit off) but a text that is no constraint's caption is
// refused. The last two arguments are not used.
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_ENUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, int value,
                                                        int* bound, LPCTSTR description, int unused1, int unused2);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_DOUBLE_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                              double value, LPCTSTR format, double* bound,
                                                              LPCTSTR description);
// A CMyPropertyGridItemFloat bound to the float.
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_FLOAT_NUM_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                             float value, float* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_COLOR_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                         COLORREF value, COLORREF* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_FONT_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                        LOGFONTW& font, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_CSTRING_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                           LPCTSTR value, CString* bound, LPCTSTR description);
// Mask "*" when `mask` is 0.
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_PASSWORD_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                            LPCTSTR value, CString* bound, LPCTSTR description,
                                                            TCHAR mask);
// Editor style 0x1044 and `lines` rows.
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_MULTILINE_TEXT_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                                  LPCTSTR value, CString* bound,
                                                                  LPCTSTR description, int lines);
// A file path with a browse button opening the file dialog.
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_FILE_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR value,
                                                        CString* bound, LPCTSTR description);
// A folder path with a browse button opening the folder browser.
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_FOLDER_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                          LPCTSTR value, CString* bound, LPCTSTR description);
// The low 32 bits of `value` shown as a dotted address ("a.b.c.d", a the top
// byte); edits write the low 32 bits of the bound variable (the high ones stay).
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_IPADDRESS_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                             UINT64 value, UINT64* bound, LPCTSTR description);
// Child rows captioned `widthCaption` / `heightCaption` (null: "Width" / "Height").
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_SIZE_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, SIZE value,
                                                        SIZE* bound, LPCTSTR description, LPCTSTR widthCaption,
                                                        LPCTSTR heightCaption);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_BOX_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, Box_s value,
                                                       Box_s* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_POINT2_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption,
                                                          Point2_s value, Point2_s* bound, LPCTSTR description);
BRENNIC_API CXTPPropertyGridItem* XTPGRID_ADD_RECT_ITEM(CXTPPropertyGridItem* parent, LPCTSTR caption, RECT value,
                                                        RECT* bound, LPCTSTR description);
