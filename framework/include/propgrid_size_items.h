#pragma once
// Property-grid items editing a size, a rectangle of doubles or a box (two or
// four numbers) as one line of text and, expanded, as one child row per
// number. The record stays bound to the caller's variable.
//
//   Size2  SIZE      "Width", "Height"                 "%d; %d"
//   FRect  tagFRECT  "Left", "Top", "Right", "Bottom"  "%.3lf; %.3lf; %.3lf; %.3lf"
//   Box    Box_s     "x", "y", "Width", "Height"       "%d; %d; %d; %d"
//   FBox   FBox_s    "x", "y", "Width", "Height"       "%.3lf; %.3lf; %.3lf; %.3lf"
//
// Edited text (SetValue):
//   - size: split at ";", the first two fields read as decimal integers
//     (leading blanks allowed; a missing field is 0);
//   - rectangle and boxes: four numbers taken one after another by a scanner
//     that passes over anything up to a digit, "-" or ".", so "1;2;3;4",
//     "1, 2, 3, 4" and "(1) (2) (3) (4)" read alike; the integer box truncates
//     toward zero. A number out of the int range is clamped to it.
//
// Setting a record stores it, writes the bound record (Set<Record> of size and
// rectangle only when write-bound is non-zero; the box setters always do),
// formats the value text (and, with set-default, the default-value text),
// then gives each child row created so far its component. The rectangle and
// box items then call their value-changed callback when both it and its
// context are set: the rectangle with kind 1 and the text "xxx", the boxes
// with kind 3 and their value text.
//
// The constructors bind the pointer and set the initial value through the
// setter: the bound record gets it, and the size and rectangle items make it
// their default-value text. OnBeforeInsert takes the bound record when it
// differs from the item's. Child rows are made when the item enters a grid;
// they are owned by the grid, are read-only when their parent is, and hand an
// edited text to the parent, which changes its whole record through its own
// OnValueChanged (so the owner hears of the parent's change).
#include <type_traits>

#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "str_geometry.h"

// Value-changed callback of the rectangle and box items (and of the
// data-token rows): context, a number (0 from these items), kind, text, the
// item that changed. The result is not used.
typedef int (*XTPPropertyGridValueChangedCallback)(void* context, int number, BYTE kind, const TCHAR* text,
                                                   void* item);

class BRENNIC_API CXTPPropertyGridItemSize2 : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemSize2)
 public:
  class BRENNIC_API CXTPPropertyGridItemSizeWidth : public CXTPPropertyGridItemNumber {
   public:
    explicit CXTPPropertyGridItemSizeWidth(LPCTSTR caption);
    BOOL GetReadOnly() const override;
    void OnValueChanged(CString value) override;
  };
  class BRENNIC_API CXTPPropertyGridItemSizeHeight : public CXTPPropertyGridItemNumber {
   public:
    explicit CXTPPropertyGridItemSizeHeight(LPCTSTR caption);
    BOOL GetReadOnly() const override;
    void OnValueChanged(CString value) override;
  };

  // Children captioned "Width" and "Height".
  CXTPPropertyGridItemSize2(UINT id, SIZE value, SIZE* bound);
  // A null child caption gives "Width" / "Height".
  CXTPPropertyGridItemSize2(LPCTSTR caption, SIZE value, SIZE* bound, LPCTSTR widthCaption = nullptr,
                            LPCTSTR heightCaption = nullptr);

  void SetValue(CString value) override;
  void OnAddChildItem() override;
  void OnBeforeInsert() override;
  virtual void SetSize(SIZE value, int setDefault, int writeBound);
  virtual SIZE GetSize() const;
  virtual void BindToSize(SIZE* bound);

  void Refresh(int setDefault);
  // Takes the bound record first (nothing bound: as Refresh).
  void RefreshByBindedPtr(int setDefault);
  void UpdateChilds();
  // A child's edited text: the typed width (height) with the current height
  // (width) goes through OnValueChanged as "%d; %d".
  void SetWidth(const CString& text);
  void SetHeight(const CString& text);
  using CXTPPropertyGridItem::SetHeight;  // the row height

  int m_cx = 0;
  int m_cy = 0;
  SIZE* m_pBind = nullptr;
  CString m_strWidthCaption;
  CString m_strHeightCaption;
  CXTPPropertyGridItemSizeWidth* m_pWidth = nullptr;
  CXTPPropertyGridItemSizeHeight* m_pHeight = nullptr;
};

// What the rectangle and the two box items share: four numbers of type `Number`
// read from and written to a bound `Record`, the value text, the callback and
// one child row (a `ChildBase`) per number. `Item` is the item class itself;
// its nested `Row` class is the type of the child rows it makes.
template <class Item, class Record, class Number, class ChildBase>
class BRENNIC_API CXTPPropertyGridItemFour : public CXTPPropertyGridItem {
 public:
  class BRENNIC_API ChildRow : public ChildBase {
   public:
    template <class N = Number, std::enable_if_t<std::is_same_v<N, int>, int> = 0>
    ChildRow(LPCTSTR caption, int index) : ChildBase(caption, 0, nullptr), m_nIndex(index) {}
    template <class N = Number, std::enable_if_t<std::is_same_v<N, double>, int> = 0>  // shown with "%.3lf"
    ChildRow(LPCTSTR caption, int index) : ChildBase(caption, 0, u"%.3lf", nullptr), m_nIndex(index) {}
    BOOL GetReadOnly() const override;
    void OnValueChanged(CString value) override;
    int m_nIndex;
  };

  void SetValue(CString value) override;
  void OnAddChildItem() override;
  void OnBeforeInsert() override;

  void Refresh(int setDefault);
  // Takes the bound record first (nothing bound: as Refresh).
  void RefreshByBindedPtr(int setDefault);
  void UpdateChilds();
  void SetValueChangedCallback(void* context, XTPPropertyGridValueChangedCallback callback);
  // Component `index` (0..3; others: nothing) from `text` (decimal integer or
  // floating point, as `Number`); the changed record's text goes through
  // OnValueChanged.
  void SetNthValue(int index, const CString& text);

  Number m_value[4] = {};
  Record* m_pBind = nullptr;
  CString m_strCaption4[4];
  ChildRow* m_pChild[4] = {};
  void* m_pCallbackContext = nullptr;
  XTPPropertyGridValueChangedCallback m_pCallback = nullptr;

 protected:
  explicit CXTPPropertyGridItemFour(UINT id) : CXTPPropertyGridItem(id) {}
  explicit CXTPPropertyGridItemFour(LPCTSTR caption) : CXTPPropertyGridItem(caption) {}

  void TakeCaptions(CStringArray* captions, const TCHAR* const* defaults);
  void StoreRecord(const Record& value, int setDefault, int writeBound);
  Record ToRecord() const;
  void Bind(Record* bound);
  CString ToText() const;
  static Record FromText(const CString& text);
};

class CXTPPropertyGridItemFRect;
class CXTPPropertyGridItemBox;
class CXTPPropertyGridItemFBox;
using CXTPPropertyGridItemFRectBase =
    CXTPPropertyGridItemFour<CXTPPropertyGridItemFRect, tagFRECT, double, CXTPPropertyGridItemDouble>;
using CXTPPropertyGridItemBoxBase =
    CXTPPropertyGridItemFour<CXTPPropertyGridItemBox, Box_s, int, CXTPPropertyGridItemNumber>;
using CXTPPropertyGridItemFBoxBase =
    CXTPPropertyGridItemFour<CXTPPropertyGridItemFBox, FBox_s, double, CXTPPropertyGridItemDouble>;
// Instantiated (and exported) once, in the library.
extern template class BRENNIC_API CXTPPropertyGridItemFour<CXTPPropertyGridItemFRect, tagFRECT, double,
                                                           CXTPPropertyGridItemDouble>;
extern template class BRENNIC_API CXTPPropertyGridItemFour<CXTPPropertyGridItemBox, Box_s, int,
                                                           CXTPPropertyGridItemNumber>;
extern template class BRENNIC_API CXTPPropertyGridItemFour<CXTPPropertyGridItemFBox, FBox_s, double,
                                                           CXTPPropertyGridItemDouble>;

class BRENNIC_API CXTPPropertyGridItemFRect : public CXTPPropertyGridItemFRectBase {
  DECLARE_DYNAMIC(CXTPPropertyGridItemFRect)
 public:
  class BRENNIC_API CXTPPropertyGridItemRectItem : public ChildRow {
   public:
    using ChildRow::ChildRow;
  };
  using Row = CXTPPropertyGridItemRectItem;

  // `captions`: the first four elements name the children (missing ones stay
  // empty); null gives "Left", "Top", "Right", "Bottom".
  CXTPPropertyGridItemFRect(UINT id, CStringArray* captions, tagFRECT value, tagFRECT* bound);
  CXTPPropertyGridItemFRect(LPCTSTR caption, CStringArray* captions, tagFRECT value, tagFRECT* bound);

  virtual void SetRect(tagFRECT value, int setDefault, int writeBound) { StoreRecord(value, setDefault, writeBound); }
  virtual tagFRECT GetRect() const { return ToRecord(); }
  virtual void BindToRect(tagFRECT* bound) { Bind(bound); }
  CString RectToString() const { return ToText(); }
  static tagFRECT StringToRect(const CString& text) { return FromText(text); }
};

class BRENNIC_API CXTPPropertyGridItemBox : public CXTPPropertyGridItemBoxBase {
  DECLARE_DYNAMIC(CXTPPropertyGridItemBox)
 public:
  class BRENNIC_API CXTPPropertyGridItemBoxItem : public ChildRow {
   public:
    using ChildRow::ChildRow;
  };
  using Row = CXTPPropertyGridItemBoxItem;

  // `captions` as for the rectangle item; null gives "x", "y", "Width", "Height".
  CXTPPropertyGridItemBox(UINT id, CStringArray* captions, int x, int y, int width, int height, Box_s* bound);
  CXTPPropertyGridItemBox(LPCTSTR caption, CStringArray* captions, int x, int y, int width, int height,
                          Box_s* bound);

  virtual void SetBox(int x, int y, int width, int height) { StoreRecord(Box_s{x, y, width, height}, 0, 1); }
  virtual Box_s GetBox() const { return ToRecord(); }
  virtual void BindToBox(Box_s* bound) { Bind(bound); }
  CString BoxToString() const { return ToText(); }
  static Box_s StringToBox(const CString& text) { return FromText(text); }
};

class BRENNIC_API CXTPPropertyGridItemFBox : public CXTPPropertyGridItemFBoxBase {
  DECLARE_DYNAMIC(CXTPPropertyGridItemFBox)
 public:
  class BRENNIC_API CXTPPropertyGridItemBoxItem : public ChildRow {
   public:
    using ChildRow::ChildRow;
  };
  using Row = CXTPPropertyGridItemBoxItem;

  CXTPPropertyGridItemFBox(UINT id, CStringArray* captions, double x, double y, double width, double height,
                           FBox_s* bound);
  CXTPPropertyGridItemFBox(LPCTSTR caption, CStringArray* captions, double x, double y, double width,
                           double height, FBox_s* bound);

  virtual void SetBox(double x, double y, double width, double height) {
    StoreRecord(FBox_s{x, y, width, height}, 0, 1);
  }
  virtual FBox_s GetBox() const { return ToRecord(); }
  virtual void BindToBox(FBox_s* bound) { Bind(bound); }
  CString BoxToString() const { return ToText(); }
  static FBox_s StringToBox(const CString& text) { return FromText(text); }
};
