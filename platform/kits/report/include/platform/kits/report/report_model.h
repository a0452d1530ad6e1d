#pragma once
// The report (list) control's model, free of any window or toolkit: columns
// with their edit options and constraints, records of cell items, the rows
// that Populate builds from them (sorted, grouped, with tree children),
// header and footer records, selection and focus, and the notifications a
// user's actions raise. CXTPReportControl (report_control.h) is this model
// in a window; tests and parsers use the model alone.
//
// Ownership: the model owns its columns and records; a record owns its items;
// an item owns its edit options and item controls; rows belong to the model
// and are rebuilt by Populate (a row pointer is valid until the next one).
//
// Archives (platform/sys/archive.h): items and records are serial classes
// (schema 1, versionable). An item stores its state (flags with the check
// state, caption, tooltip, colours, icon and its cell buttons; not its item
// data or its own edit options) and its value; a record its items, each by
// its class, its flags, bookmark and child records.
//
// Memory: items, records and rows come from a small-object pool and keep
// rarely used state (captions, tooltips, colours, icons, edit options) in a
// side block made on first use, so that a plain text cell costs about 64
// bytes with its text.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/base/oledatetime.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

class CDC;
class CXTPReportRecord;
class CXTPReportRecords;
class CXTPReportRecordItem;
class CXTPReportColumn;
class CXTPReportColumns;
class CXTPReportRow;
class CXTPReportRows;
class CXTPReportModel;
class CXTPReportControl;
class ReportView;

#define XTP_REPORT_COLOR_DEFAULT (static_cast<COLORREF>(-1))
#define XTP_REPORT_NOICON (-1)

// Notification codes (WM_NOTIFY) of the report control.
#define XTP_NM_REPORT_HEADER_RCLICK (0u - 51)
#define XTP_NM_REPORT_SELCHANGED (0u - 52)
#define XTP_NM_REPORT_CHECKED (0u - 53)
#define XTP_NM_REPORT_VALUECHANGED (0u - 57)
#define XTP_NM_REPORT_INPLACEBUTTONDOWN (0u - 58)
#define XTP_NM_REPORT_REQUESTEDIT (0u - 62)
#define XTP_NM_REPORT_COLUMNWIDTHCHANGED (0u - 68)
// Dragging rows (XTP_NM_REPORTDRAGDROP): the drag is about to start (a result
// of -1 refuses it), the pointer moves over a control that takes drops, the
// records are about to be dropped (-1 refuses), they were dropped, and the
// source's drag has ended.
#define XTP_NM_REPORT_BEGINDRAG (0u - 70)
#define XTP_NM_REPORT_DROP (0u - 71)
#define XTP_NM_REPORT_RECORDS_DROPPED (0u - 75)
#define XTP_NM_REPORT_DRAGDROP_COMPLETED (0u - 76)
#define XTP_NM_REPORT_ITEMBUTTONCLICK (0u - 83)
#define XTP_NM_REPORT_DRAGOVER (0u - 84)

namespace platform::report {
// Small-object pool of the model (size in bytes; blocks of one size class are
// reused). Thread-safe; plain malloc in sanitizer builds.
PLATFORM_API void* PoolAlloc(size_t size);
PLATFORM_API void PoolFree(void* p, size_t size);
// Bytes the pool holds from the heap (for memory figures).
PLATFORM_API size_t PoolReservedBytes();
// The text as a CString that shares its characters with one of the last few
// asked for on this thread when they are equal (format texts and button
// captions of many cells).
PLATFORM_API CString ShareText(LPCTSTR text);

// A standard allocator over the pool, for the model's small per-cell lists.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT
  T* allocate(size_t n) { return static_cast<T*>(PoolAlloc(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { PoolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

// A text in one pooled block (length and NUL-terminated UTF-16 units); one
// pointer wide, null when empty.
class PLATFORM_API CompactText {
 public:
  CompactText() = default;
  CompactText(const char16_t* text, int length = -1) { Assign(text, length); }  // NOLINT
  CompactText(const CompactText& o) { Assign(o.c_str(), o.size()); }
  CompactText& operator=(const CompactText& o) {
    if (this != &o) Assign(o.c_str(), o.size());
    return *this;
  }
  ~CompactText();
  void Assign(const char16_t* text, int length = -1);
  const char16_t* c_str() const;  // never null
  int size() const;
  bool empty() const { return block_ == nullptr; }
  CString Str() const { return CString(c_str(), size()); }

 private:
  struct Block;
  Block* block_ = nullptr;
};
}  // namespace platform::report

// Base of the pooled objects of the model.
struct PLATFORM_API CXTPHeapObject {
  static void* operator new(size_t size) { return platform::report::PoolAlloc(size); }
  static void operator delete(void* p, size_t size) { platform::report::PoolFree(p, size); }
};

// ---- edit options -----------------------------------------------------------
class PLATFORM_API CXTPReportRecordItemConstraint {
 public:
  CString m_strConstraint;
  DWORD_PTR m_dwData = 0;
  int m_nIndex = 0;
  int GetIndex() const { return m_nIndex; }
};

class PLATFORM_API CXTPReportRecordItemConstraints {
 public:
  ~CXTPReportRecordItemConstraints();
  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPReportRecordItemConstraint* GetAt(int index) const;
  void RemoveAll();
  CXTPReportRecordItemConstraint* Add(LPCTSTR caption, DWORD_PTR data);
  // First constraint with that data / caption; null when none.
  CXTPReportRecordItemConstraint* FindConstraint(DWORD_PTR data) const;
  CXTPReportRecordItemConstraint* FindConstraint(LPCTSTR caption) const;

 private:
  std::vector<CXTPReportRecordItemConstraint*> items_;
};

enum XTPReportInplaceButtonType { xtpReportInplaceButtonCombo = 0, xtpReportInplaceButtonExpand = 1, xtpReportInplaceButtonSpin = 2 };

// A button shown at the edge of a cell being edited or focused.
class PLATFORM_API CXTPReportInplaceButton {
 public:
  CXTPReportInplaceButton(int id, BOOL insideCellButton) : m_nID(id), m_bInsideCellButton(insideCellButton) {}
  int GetID() const { return m_nID; }
  BOOL IsInsideCellButton() const { return m_bInsideCellButton; }
  int m_nID;
  BOOL m_bInsideCellButton;
  int m_nSpinMin = 0, m_nSpinMax = 100, m_nSpinStep = 1;
};

#define XTP_ID_REPORT_COMBOBUTTON 100
#define XTP_ID_REPORT_EXPANDBUTTON 101
#define XTP_ID_REPORT_SPINBUTTON 102

class PLATFORM_API CXTPReportRecordItemEditOptions {
 public:
  CXTPReportRecordItemEditOptions() = default;
  ~CXTPReportRecordItemEditOptions();
  CXTPReportRecordItemEditOptions(const CXTPReportRecordItemEditOptions&) = delete;
  CXTPReportRecordItemEditOptions& operator=(const CXTPReportRecordItemEditOptions&) = delete;

  CXTPReportRecordItemConstraints* GetConstraints() { return &m_constraints; }
  CXTPReportRecordItemConstraint* AddConstraint(LPCTSTR caption, DWORD_PTR data = 0) {
    return m_constraints.Add(caption, data);
  }
  CXTPReportRecordItemConstraint* FindConstraint(DWORD_PTR data) const { return m_constraints.FindConstraint(data); }
  CXTPReportRecordItemConstraint* FindConstraint(LPCTSTR caption) const {
    return m_constraints.FindConstraint(caption);
  }
  CXTPReportInplaceButton* AddComboButton(BOOL insideCellButton = FALSE);
  CXTPReportInplaceButton* AddExpandButton(BOOL insideCellButton = FALSE);
  CXTPReportInplaceButton* AddSpinButton(BOOL insideCellButton = FALSE);
  CXTPReportInplaceButton* GetButton(int index) const;
  int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
  CXTPReportInplaceButton* FindButton(int id) const;
  void RemoveButtons();

  BOOL m_bAllowEdit = TRUE;        // the in-place editor may change the text
  BOOL m_bConstraintEdit = FALSE;  // only values of the constraint list are accepted
  BOOL m_bSelectTextOnEdit = FALSE;
  DWORD m_dwEditStyle = 0;  // ES_* styles of the in-place editor (ES_PASSWORD ...)
  int m_nMaxLength = 0;

 private:
  CXTPReportRecordItemConstraints m_constraints;
  std::vector<CXTPReportInplaceButton*> m_buttons;
};

// ---- item controls (buttons inside a cell) -------------------------------------
enum XTPReportItemControlType { xtpItemControlTypeButton = 1 };

class PLATFORM_API CXTPReportRecordItemControl : public CXTPHeapObject {
 public:
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption) { m_strCaption = caption; }
  int GetIndex() const { return m_nIndex; }
  void SetSize(SIZE size) { m_size = size; }
  SIZE GetSize() const { return m_size; }
  void SetAlignment(int alignment) { m_nAlignment = alignment; }
  int GetAlignment() const { return m_nAlignment; }
  void SetEnable(BOOL enable) { m_bEnabled = enable; }
  BOOL GetEnable() const { return m_bEnabled; }
  // The icon of a state (0 normal, 1 pressed, 2 disabled); -1 when unset, and
  // a state without its own icon shows the normal one. Owners tell the
  // controls of one cell apart by the normal icon index.
  void SetIconIndex(int state, int icon) {
    if (state >= 0 && state < 3) m_nIconIndex[state] = icon;
  }
  int GetIconIndex(int state = 0) const {
    if (state < 0 || state >= 3) return -1;
    return m_nIconIndex[state] >= 0 ? m_nIconIndex[state] : m_nIconIndex[0];
  }
  // The owner's flag word, kept beside the size and alignment.
  void SetFlags(int flags) { m_nFlags = flags; }
  int GetFlags() const { return m_nFlags; }
  CString m_strCaption;
  int m_nIndex = 0;
  int m_nType = xtpItemControlTypeButton;
  SIZE m_size{0, 0};  // 0: as wide as the caption needs, the cell's height
  int m_nAlignment = 2;  // DT_RIGHT: 2; DT_LEFT 0 (placed from that edge)
  BOOL m_bEnabled = TRUE;
  int m_nIconIndex[3] = {-1, -1, -1};
  int m_nFlags = 0;
};

class PLATFORM_API CXTPReportRecordItemControls : public CXTPHeapObject {
 public:
  ~CXTPReportRecordItemControls();
  CXTPReportRecordItemControl* AddControl(int type = xtpItemControlTypeButton, int index = -1);
  int GetSize() const { return static_cast<int>(items_.size()); }
  CXTPReportRecordItemControl* GetAt(int index) const;
  void RemoveAll();

 private:
  std::vector<CXTPReportRecordItemControl*, platform::report::PoolAllocator<CXTPReportRecordItemControl*>> items_;
};

// ---- drawing metrics -------------------------------------------------------------
// What a cell is drawn with; GetItemMetrics of record and control may change it.
struct XTP_REPORTRECORDITEM_METRICS {
  COLORREF clrForeground = XTP_REPORT_COLOR_DEFAULT;
  COLORREF clrBackground = XTP_REPORT_COLOR_DEFAULT;
  // Font attributes over the control's text font: 1 bold, 2 struck out, 4 italic.
  BYTE fontStyle = 0;
  int nColumnAlignment = 0;  // DT_* bits of the column
  CString strText;           // the text drawn (set by OnDrawCaption)
};

struct XTP_REPORTRECORDITEM_DRAWARGS {
  CDC* pDC = nullptr;  // the device context the cell is drawn on (screen, memory or printer)
  CXTPReportControl* pControl = nullptr;
  CXTPReportRow* pRow = nullptr;
  CXTPReportColumn* pColumn = nullptr;
  CXTPReportRecordItem* pItem = nullptr;
  RECT rcItem{0, 0, 0, 0};
  int nTextAlign = 0;
};

// ---- items ---------------------------------------------------------------------
class PLATFORM_API CXTPReportRecordItem : public CObject, public CXTPHeapObject {
  DECLARE_SERIAL(CXTPReportRecordItem)

 public:
  using CXTPHeapObject::operator new;
  using CXTPHeapObject::operator delete;
  CXTPReportRecordItem();
  ~CXTPReportRecordItem() override;

  void Serialize(CArchive& ar) override;

  // Caption: the text shown; an explicit caption wins over the value's text.
  virtual CString GetCaption(CXTPReportColumn* column);
  CString GetCaption() { return GetCaption(nullptr); }
  void SetCaption(LPCTSTR caption);
  BOOL HasCaption() const;  // an explicit caption was set and is not empty
  // Puts the drawn text into the metrics (default: GetCaption). The control
  // calls it once the cell's background is painted, so an item may paint over
  // the background through args->pDC before the control draws the caption.
  // Other callers (exports, tests) may give no DC or no draw arguments.
  virtual void OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics);
  // Draws the whole cell instead of the control's own drawing (background,
  // check box, icon, item controls, caption); the control still draws the grid
  // line and the focus frame. Called first for every cell. -1 (the default)
  // leaves the cell to the control; an item that painted itself through
  // args->pDC returns 0 or more.
  virtual int Draw(XTP_REPORTRECORDITEM_DRAWARGS* /*args*/) { return -1; }
  virtual CString GetGroupCaption(CXTPReportColumn* column);
  virtual int GetGroupCaptionID(CXTPReportColumn* column);
  virtual int CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item);
  // <0, 0, >0 against another item of the same column (sorting).
  virtual int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item);
  // The in-place editor's text ended an edit.
  virtual void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text);
  // The text the in-place editor starts with.
  virtual CString GetEditText(CXTPReportColumn* column) { return GetCaption(column); }
  virtual CString GetTooltip() const;
  void SetTooltip(LPCTSTR text);
  // A number key for fast sorting: true with the value for number items.
  virtual bool GetSortNumber(double* value) const { return false; }

  COLORREF GetTextColor() const;
  void SetTextColor(COLORREF color);
  COLORREF GetBackgroundColor() const;
  void SetBackgroundColor(COLORREF color);
  int GetIconIndex() const;
  void SetIconIndex(int icon);
  void SetBold(BOOL bold = TRUE) { SetFlag(kBold, bold); }
  BOOL IsBold() const { return HasFlag(kBold); }

  // Check box: HasCheckbox shows it; checked state 0/1 (2 indeterminate with tri-state).
  void HasCheckbox(BOOL has, BOOL tristate = FALSE) {
    SetFlag(kCheckbox, has);
    SetFlag(kTristate, tristate);
  }
  BOOL GetHasCheckbox() const { return HasFlag(kCheckbox); }
  BOOL IsTristate() const { return HasFlag(kTristate); }
  BOOL IsChecked() const { return GetCheckedState() != 0; }
  void SetChecked(BOOL checked) { SetCheckedState(checked ? 1 : 0); }
  int GetCheckedState() const { return (m_nFlags & kCheckMask) >> kCheckShift; }
  void SetCheckedState(int state);

  BOOL IsEditable() const { return !HasFlag(kReadOnly); }
  void SetEditable(BOOL editable) { SetFlag(kReadOnly, !editable); }
  BOOL IsFocusable() const { return !HasFlag(kNoFocus); }
  void SetFocusable(BOOL focusable) { SetFlag(kNoFocus, !focusable); }
  BOOL IsAllowEdit() const { return IsEditable(); }

  // The item's own edit options (made on first call when `create`); the
  // column's apply when the item has none.
  CXTPReportRecordItemEditOptions* GetEditOptions(CXTPReportColumn* column);
  CXTPReportRecordItemEditOptions* GetOwnEditOptions(bool create);
  CXTPReportRecordItemControls* GetItemControls();  // made on first call
  BOOL HasItemControls() const;

  DWORD_PTR GetItemData() const;
  void SetItemData(DWORD_PTR data);

  // Markup (a cell whose caption is rich text): the model keeps the flag, the
  // view draws the caption as escaped rich text.
  void SetMarkup(BOOL markup) { SetFlag(kMarkup, markup); }
  BOOL IsMarkup() const { return HasFlag(kMarkup); }

 protected:
  enum : uint32_t {
    kReadOnly = 1u << 0,
    kCheckbox = 1u << 1,
    kTristate = 1u << 2,
    kNoFocus = 1u << 3,
    kBold = 1u << 4,
    kMarkup = 1u << 5,
    kCheckShift = 6,
    kCheckMask = 3u << 6,
  };
  bool HasFlag(uint32_t f) const { return (m_nFlags & f) != 0; }
  void SetFlag(uint32_t f, BOOL on) { m_nFlags = on ? (m_nFlags | f) : (m_nFlags & ~f); }

  struct Extra;
  Extra* ExtraOf(bool create);
  const Extra* ExtraOf() const { return m_pExtra; }

 private:
  Extra* m_pExtra = nullptr;
  uint32_t m_nFlags = 0;
};

class PLATFORM_API CXTPReportRecordItemText : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemText)

 public:
  CXTPReportRecordItemText(LPCTSTR value = nullptr);
  void Serialize(CArchive& ar) override;
  CString GetCaption(CXTPReportColumn* column) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  CString GetValue() const { return m_strText.Str(); }
  void SetValue(LPCTSTR value) { m_strText.Assign(value); }
  // The text without a copy, valid until it changes.
  const char16_t* GetValuePtr() const { return m_strText.c_str(); }

 protected:
  platform::report::CompactText m_strText;
};

class PLATFORM_API CXTPReportRecordItemNumber : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemNumber)

 public:
  explicit CXTPReportRecordItemNumber(double value = 0);
  CXTPReportRecordItemNumber(double value, LPCTSTR format);
  void Serialize(CArchive& ar) override;
  // The value written with the format string (printf, "%.0f" when none: whole
  // numbers, as the lists show counts, indexes and amounts).
  CString GetCaption(CXTPReportColumn* column) override;
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  bool GetSortNumber(double* value) const override {
    *value = m_dValue;
    return true;
  }
  double GetValue() const { return m_dValue; }
  void SetValue(double value) { m_dValue = value; }
  void SetFormatString(LPCTSTR format) { m_strFormatString = platform::report::ShareText(format); }
  CString GetFormatString() const { return m_strFormatString; }

 protected:
  double m_dValue = 0;
  CString m_strFormatString;
};

class PLATFORM_API CXTPReportRecordItemDateTime : public CXTPReportRecordItem {
  DECLARE_SERIAL(CXTPReportRecordItemDateTime)

 public:
  explicit CXTPReportRecordItemDateTime(COleDateTime value = COleDateTime());
  void Serialize(CArchive& ar) override;
  // The value written with the format string (COleDateTime::Format).
  CString GetCaption(CXTPReportColumn* column) override;
  // A text read as a date and time ("2026-12-18", "2026-12-18 10:20:30",
  // "2026/12/18"); unreadable text leaves the value.
  void OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS* args, LPCTSTR text) override;
  int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
  bool GetSortNumber(double* value) const override {
    *value = m_odtValue.m_dt;
    return true;
  }
  COleDateTime GetValue() const { return m_odtValue; }
  void SetValue(const COleDateTime& value) { m_odtValue = value; }
  void SetFormatString(LPCTSTR format) { m_strFormatString = platform::report::ShareText(format); }
  CString GetFormatString() const { return m_strFormatString; }

 protected:
  COleDateTime m_odtValue;
  CString m_strFormatString;
};

// ---- columns ---------------------------------------------------------------------
class PLATFORM_API CXTPReportColumn {
 public:
  CXTPReportColumn(int itemIndex, LPCTSTR caption, int width, BOOL autoSize = TRUE, int iconId = XTP_REPORT_NOICON,
                   BOOL sortable = TRUE, BOOL visible = TRUE);
  ~CXTPReportColumn();
  CXTPReportColumn(const CXTPReportColumn&) = delete;
  CXTPReportColumn& operator=(const CXTPReportColumn&) = delete;

  int GetItemIndex() const { return m_nItemIndex; }
  int GetIndex() const;  // position in the columns collection
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption);
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int width);
  BOOL IsVisible() const { return m_bVisible; }
  void SetVisible(BOOL visible = TRUE);
  BOOL IsAutoSize() const { return m_bAutoSize; }
  void SetAutoSize(BOOL autoSize) { m_bAutoSize = autoSize; }
  BOOL IsSortable() const { return m_bSortable; }
  void SetSortable(BOOL sortable) { m_bSortable = sortable; }
  BOOL IsSortedIncreasing() const { return m_bSortIncreasing; }
  void SetSortIncreasing(BOOL increasing) { m_bSortIncreasing = increasing; }
  BOOL IsEditable() const { return m_bEditable; }
  void SetEditable(BOOL editable = TRUE) { m_bEditable = editable; }
  BOOL IsTreeColumn() const { return m_bTreeColumn; }
  void SetTreeColumn(BOOL tree) { m_bTreeColumn = tree; }
  // DT_* bits: DT_CENTER 1, DT_RIGHT 2, DT_VCENTER 4, DT_WORDBREAK 0x10, DT_SINGLELINE 0x20.
  int GetAlignment() const { return m_nAlignment; }
  void SetAlignment(int alignment);
  int GetHeaderAlignment() const { return m_nHeaderAlignment; }
  void SetHeaderAlignment(int alignment) { m_nHeaderAlignment = alignment; }
  int GetIconID() const { return m_nIconID; }
  CXTPReportRecordItemEditOptions* GetEditOptions() { return &m_editOptions; }
  // The text of the column footer row.
  void SetFooterText(LPCTSTR text) { m_strFooterText = text; }
  CString GetFooterText() const { return m_strFooterText; }
  // The column's share of `totalWidth` by the widths of the visible columns
  // (printing with the columns scaled to the page); 0 when hidden.
  int GetPrintWidth(int totalWidth) const;
  BOOL IsGroupable() const { return m_bGroupable; }
  void SetGroupable(BOOL groupable) { m_bGroupable = groupable; }
  BOOL IsAllowDrag() const { return TRUE; }

  // A plus/minus column shows or hides the block of columns after it.
  void SetPlusMinus(BOOL plusMinus) { m_bPlusMinus = plusMinus; }
  BOOL IsPlusMinus() const { return m_bPlusMinus; }
  void SetNextVisualBlock(int count) { m_nNextVisualBlock = count; }
  // The switch with the count of columns after this one that it folds and its state.
  void SetPlusMinus(BOOL plusMinus, int blockCount, BOOL expanded) {
    SetPlusMinus(plusMinus);
    SetNextVisualBlock(blockCount);
    SetExpanded(expanded);
  }
  // The same with the index of the last column it folds; `collapsed` the state.
  void SetPlusMinusWithLastIndex(BOOL plusMinus, int lastColumn, BOOL collapsed) {
    SetPlusMinus(plusMinus);
    SetNextVisualBlock(lastColumn - m_nItemIndex);
    SetExpanded(!collapsed);
  }
  int GetNextVisualBlock() const { return m_nNextVisualBlock; }
  void SetExpanded(BOOL expanded);
  BOOL IsExpanded() const { return m_bExpanded; }

  CXTPReportColumns* GetColumns() const { return m_pColumns; }
  CXTPReportModel* GetModel() const;
  CXTPReportControl* GetControl() const;

 private:
  friend class CXTPReportColumns;
  CXTPReportColumns* m_pColumns = nullptr;
  int m_nItemIndex;
  CString m_strCaption;
  int m_nWidth;
  BOOL m_bAutoSize;
  int m_nIconID;
  BOOL m_bSortable;
  BOOL m_bVisible;
  BOOL m_bEditable = TRUE;
  BOOL m_bTreeColumn = FALSE;
  BOOL m_bSortIncreasing = TRUE;
  BOOL m_bGroupable = TRUE;
  BOOL m_bPlusMinus = FALSE;
  BOOL m_bExpanded = TRUE;
  int m_nNextVisualBlock = 0;
  int m_nAlignment = 0;
  int m_nHeaderAlignment = 0;
  CString m_strFooterText;
  CXTPReportRecordItemEditOptions m_editOptions;
};

// An ordered list of columns that does not own them (group and sort orders).
class PLATFORM_API CXTPReportColumnOrder {
 public:
  explicit CXTPReportColumnOrder(CXTPReportColumns* columns) : m_pColumns(columns) {}
  int Add(CXTPReportColumn* column, BOOL sortIncreasing = TRUE);
  void Clear();
  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPReportColumn* GetAt(int index) const;
  int IndexOf(const CXTPReportColumn* column) const;
  void RemoveAt(int index);
  void Remove(CXTPReportColumn* column);
  CXTPReportColumns* GetColumns() const { return m_pColumns; }

 private:
  CXTPReportColumns* m_pColumns;
  std::vector<CXTPReportColumn*> items_;
};

class PLATFORM_API CXTPReportColumns {
 public:
  explicit CXTPReportColumns(CXTPReportModel* model);
  ~CXTPReportColumns();
  CXTPReportColumns(const CXTPReportColumns&) = delete;
  CXTPReportColumns& operator=(const CXTPReportColumns&) = delete;

  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPReportColumn* GetAt(int index) const;
  // The column with that item index; null when none.
  CXTPReportColumn* Find(int itemIndex) const;
  CXTPReportColumn* Find(LPCTSTR caption) const;
  int IndexOf(const CXTPReportColumn* column) const;
  CXTPReportColumn* Add(CXTPReportColumn* column);
  void Remove(CXTPReportColumn* column);
  void Clear();
  int GetVisibleColumnsCount() const;
  CXTPReportColumnOrder* GetGroupsOrder() { return &m_groupsOrder; }
  CXTPReportColumnOrder* GetSortOrder() { return &m_sortOrder; }
  CXTPReportModel* GetModel() const { return m_pModel; }
  // Called by a column when its geometry, visibility or caption changed.
  void Changed();

 private:
  CXTPReportModel* m_pModel;
  std::vector<CXTPReportColumn*> items_;
  CXTPReportColumnOrder m_groupsOrder;
  CXTPReportColumnOrder m_sortOrder;
};

// ---- records ---------------------------------------------------------------------
// The bookmark value of a record; only its 32-bit integer member is used.
struct XTP_REPORT_BOOKMARK {
  WORD vt = 3;  // a 32-bit integer
  LONG lVal = 0;
};

class PLATFORM_API CXTPReportRecord : public CObject, public CXTPHeapObject {
  DECLARE_SERIAL(CXTPReportRecord)

 public:
  using CXTPHeapObject::operator new;
  using CXTPHeapObject::operator delete;
  CXTPReportRecord();
  ~CXTPReportRecord() override;
  // Items by their classes, flags, bookmark and children; loading replaces
  // the items and children the record had.
  void Serialize(CArchive& ar) override;

  // Appends the item (the record owns it from now on) and returns it.
  CXTPReportRecordItem* AddItem(CXTPReportRecordItem* item);
  CXTPReportRecordItem* GetItem(int index) const;
  CXTPReportRecordItem* GetItem(CXTPReportColumn* column) const;
  int GetItemCount() const { return m_nCount; }
  // Makes room for `count` items in one step (a record whose cell count is
  // known ahead); never shrinks.
  void ReserveItems(int count);
  int IndexOf(const CXTPReportRecordItem* item) const;
  // Puts `item` at `index` (the old one is deleted); appends empty text items up to it.
  void SetItem(int index, CXTPReportRecordItem* item);
  void RemoveAll();

  // Per-row metrics for every cell of the record (colours, font style).
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) {}

  int GetIndex() const { return m_nIndex; }
  BOOL IsVisible() const { return !(m_nFlags & kHidden); }
  void SetVisible(BOOL visible) { m_nFlags = visible ? (m_nFlags & ~kHidden) : (m_nFlags | kHidden); }
  BOOL IsLocked() const { return (m_nFlags & kLocked) != 0; }
  void SetLocked(BOOL locked) { m_nFlags = locked ? (m_nFlags | kLocked) : (m_nFlags & ~kLocked); }
  BOOL IsEditable() const { return !(m_nFlags & kReadOnly); }
  void SetEditable(BOOL editable) { m_nFlags = editable ? (m_nFlags & ~kReadOnly) : (m_nFlags | kReadOnly); }
  BOOL IsExpanded() const { return !(m_nFlags & kCollapsed); }
  void SetExpanded(BOOL expanded) { m_nFlags = expanded ? (m_nFlags & ~kCollapsed) : (m_nFlags | kCollapsed); }

  // Children (tree rows): made on first call; owned by the record.
  CXTPReportRecords* GetChilds();
  BOOL HasChildren() const;
  CXTPReportRecord* GetParentRecord() const;
  CXTPReportRecords* GetRecords() const { return m_pRecords; }

  XTP_REPORT_BOOKMARK m_vtBookmark;

 protected:
  // Room in the record's own blocks for an item built in place, for records
  // that make many cells at once (one allocation for all of them instead of
  // one each): `::new (ItemRoom(sizeof(T))) T(...)`, then AddItem on this
  // record. Such an item belongs to this record alone; it is destroyed when
  // the record removes or replaces it, never deleted on its own.
  void* ItemRoom(size_t bytes);
  // Sizes the next block ItemRoom makes (more are made as needed).
  void ReserveItemRoom(size_t bytes);

 private:
  friend class CXTPReportRecords;
  struct ItemBlock;
  // Destroys an item: in place when it lives in an item block, else deleted.
  void DestroyItem(CXTPReportRecordItem* item);
  enum : uint16_t { kHidden = 1, kLocked = 2, kReadOnly = 4, kCollapsed = 8 };
  // Laid out so that a deriving class's small fields fit into the tail.
  CXTPReportRecordItem** m_ppItems = nullptr;
  CXTPReportRecords* m_pRecords = nullptr;  // the collection that holds it
  CXTPReportRecords* m_pChildren = nullptr;
  ItemBlock* m_pItemBlocks = nullptr;  // newest first
  int m_nIndex = -1;
  uint16_t m_nCount = 0;
  uint16_t m_nCapacity = 0;
  uint16_t m_nFlags = 0;
};

class PLATFORM_API CXTPReportRecords {
 public:
  // `array`: a plain list that does not own its records (temporary lists).
  explicit CXTPReportRecords(BOOL array = FALSE);
  CXTPReportRecords(CXTPReportRecord* ownerRecord, CXTPReportModel* model);
  ~CXTPReportRecords();
  CXTPReportRecords(const CXTPReportRecords&) = delete;
  CXTPReportRecords& operator=(const CXTPReportRecords&) = delete;

  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPReportRecord* GetAt(int index) const;
  CXTPReportRecord* Add(CXTPReportRecord* record);
  void InsertAt(int index, CXTPReportRecord* record);
  void RemoveAt(int index);  // deletes an owned record
  void RemoveAll();
  int IndexOf(const CXTPReportRecord* record) const;
  // Moves the records of `records` (in their order) to position `index`
  // (clamped to the list); records not in this list are skipped.
  void Move(int index, CXTPReportRecords* records);
  // Moves one record to `index`; FALSE when it is not in the list.
  BOOL MoveRecord(int index, CXTPReportRecord* record, BOOL updateIndexes = TRUE);
  BOOL IsOwner() const { return !m_bArray; }
  CXTPReportRecord* GetOwnerRecord() const { return m_pOwnerRecord; }
  void SetModel(CXTPReportModel* model) { m_pModel = model; }
  CXTPReportModel* GetModel() const { return m_pModel; }
  void UpdateIndexes(int start = 0);
  void Reserve(int count) { items_.reserve(static_cast<size_t>(count)); }

 private:
  std::vector<CXTPReportRecord*> items_;
  BOOL m_bArray;
  CXTPReportRecord* m_pOwnerRecord = nullptr;
  CXTPReportModel* m_pModel = nullptr;
};

// ---- rows ------------------------------------------------------------------------
class PLATFORM_API CXTPReportRow : public CXTPHeapObject {
 public:
  explicit CXTPReportRow(CXTPReportRecord* record) : m_pRecord(record) {}
  CXTPReportRecord* GetRecord() const { return m_pRecord; }
  int GetIndex() const { return m_nIndex; }
  BOOL IsGroupRow() const { return (m_nFlags & kGroup) != 0; }
  BOOL IsSelected() const { return (m_nFlags & kSelected) != 0; }
  void SetSelected(BOOL selected);
  BOOL IsFocused() const;
  BOOL IsExpanded() const { return !(m_nFlags & kCollapsed); }
  void SetExpanded(BOOL expanded);
  BOOL HasChildren() const;
  int GetTreeDepth() const { return m_nDepth; }
  int GetGroupLevel() const { return m_nDepth; }
  CXTPReportRow* GetParentRow() const { return m_pParent; }
  CXTPReportRows* GetRows() const { return m_pRows; }
  CXTPReportModel* GetModel() const;
  CXTPReportControl* GetControl() const;
  // The row after this one in the same rows collection; null for the last.
  CXTPReportRow* GetNextRow() const;
  BOOL IsHeaderRow() const { return (m_nFlags & kHeader) != 0; }
  BOOL IsFooterRow() const { return (m_nFlags & kFooter) != 0; }

 protected:
  friend class CXTPReportModel;
  friend class CXTPReportRows;
  friend class CXTPReportSelectedRows;
  friend class ::ReportView;
  enum : uint16_t { kSelected = 1, kCollapsed = 2, kHeader = 4, kFooter = 8, kGroup = 16 };
  CXTPReportRecord* m_pRecord;
  CXTPReportRow* m_pParent = nullptr;
  CXTPReportRows* m_pRows = nullptr;
  int m_nIndex = -1;
  uint16_t m_nFlags = 0;
  uint16_t m_nDepth = 0;
};

// A row that heads a group of rows with the same group caption.
class PLATFORM_API CXTPReportGroupRow : public CXTPReportRow {
 public:
  explicit CXTPReportGroupRow(const CString& caption) : CXTPReportRow(nullptr), m_strGroupText(caption) {
    m_nFlags |= kGroup;
  }
  CString GetCaption() const { return m_strGroupText; }
  int GetChildCount() const { return m_nChildren; }

 private:
  friend class CXTPReportModel;
  CString m_strGroupText;
  int m_nChildren = 0;
};

class PLATFORM_API CXTPReportRows {
 public:
  explicit CXTPReportRows(CXTPReportModel* model = nullptr) : m_pModel(model) {}
  ~CXTPReportRows();
  CXTPReportRows(const CXTPReportRows&) = delete;
  CXTPReportRows& operator=(const CXTPReportRows&) = delete;
  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPReportRow* GetAt(int index) const;
  // The row of the record; null when the record has no row (linear search).
  CXTPReportRow* Find(const CXTPReportRecord* record) const;
  void Clear();

 private:
  friend class CXTPReportModel;
  friend class CXTPReportRow;
  friend class ::ReportView;
  CXTPReportModel* m_pModel;
  std::vector<CXTPReportRow*> items_;
};

// The selected rows, in the order they were selected.
class PLATFORM_API CXTPReportSelectedRows {
 public:
  explicit CXTPReportSelectedRows(CXTPReportModel* model) : m_pModel(model) {}
  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPReportRow* GetAt(int index) const;
  void Add(CXTPReportRow* row);
  void Remove(CXTPReportRow* row);
  void Select(CXTPReportRow* row);  // only this row
  void Clear();
  BOOL Contains(const CXTPReportRow* row) const;

 private:
  friend class CXTPReportModel;
  CXTPReportModel* m_pModel;
  std::vector<CXTPReportRow*> items_;
};

// ---- notifications -----------------------------------------------------------------
// The record of most notifications (NMHDR first, as WM_NOTIFY carries it).
struct XTP_NM_REPORTRECORDITEM {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
  POINT pt;
};
struct XTP_NM_REPORTINPLACEBUTTON {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
  POINT pt;
  CXTPReportInplaceButton* pButton;
};
struct XTP_NM_REPORTREQUESTEDIT {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
  POINT pt;
  BOOL bCancel;  // the owner sets it to refuse the edit
};
struct XTP_NM_REPORTITEMCONTROL {
  NMHDR hdr;
  CXTPReportRow* pRow;
  CXTPReportRecordItem* pItem;
  CXTPReportColumn* pColumn;
  int nHyperlink;
  POINT pt;
  CXTPReportRecordItemControl* pItemControl;
};
struct XTP_NM_REPORTCOLUMNRESIZE {
  NMHDR hdr;
  CXTPReportColumn* pColumn;
  int nPrevWidth;
  int nNewWidth;
};

// Where dropped records go against the target record.
enum XTPReportDropPosition {
  xtpReportDropNone = 0,    // no target (an empty list)
  xtpReportDropBefore = 1,  // above the target row
  xtpReportDropAfter = 2,   // below it (the target is the last row)
};

// The record of the drag-and-drop notifications.
struct XTP_NM_REPORTDRAGDROP {
  NMHDR hdr;
  // Begin drag and completed: the dragged records (the owner may change the
  // list at begin drag); drop: the records about to be inserted; records
  // dropped: the records now in the list. Drag over: null.
  CXTPReportRecords* pRecords;
  CXTPReportRecord* pTargetRecord;  // the record beside the drop marker; null for an empty list
  int nTargetRow;                   // the index of the target row; -1 without one
  int nDropPos;                     // XTPReportDropPosition
  // DROPEFFECT_ bits: begin drag the effects allowed; drag over and drop the
  // effect the drop has (the owner may change it; DROPEFFECT_NONE refuses);
  // completed the effect of the drop (DROPEFFECT_NONE: the source keeps its
  // rows even after a move).
  DWORD dropEffect;
  POINT pt;  // client coordinates of the pointer
};

// What changed in the model, for its view.
enum class ReportChange { Rows, Columns, Redraw, Selection, Focus };

// ---- the model -------------------------------------------------------------------
class PLATFORM_API CXTPReportModel {
 public:
  CXTPReportModel();
  virtual ~CXTPReportModel();
  CXTPReportModel(const CXTPReportModel&) = delete;
  CXTPReportModel& operator=(const CXTPReportModel&) = delete;

  // ---- columns
  CXTPReportColumns* GetColumns() { return &m_columns; }
  CXTPReportColumn* AddColumn(CXTPReportColumn* column) { return m_columns.Add(column); }

  // ---- records and rows
  CXTPReportRecords* GetRecords() { return &m_records; }
  CXTPReportRecord* AddRecord(CXTPReportRecord* record) { return m_records.Add(record); }
  // Adds `record` under `parent` (null: at the top level) at `recordChildIndex`
  // among its records (-1: after the last) and rebuilds the rows; the row the
  // record got, or null when it has none (under a collapsed parent, hidden).
  // `rowChildIndex` is taken for the toolkit's signature: rows follow the
  // records' order.
  CXTPReportRow* AddRecordEx(CXTPReportRecord* record, CXTPReportRecord* parent = nullptr, int rowChildIndex = -1,
                             int recordChildIndex = -1);
  void RemoveRecordEx(CXTPReportRecord* record);  // deletes the record and its row
  // Drops the row from the selection and the focus (before it is deleted).
  void ForgetRow(CXTPReportRow* row);
  void ResetContent(BOOL updateControl = TRUE);    // removes every record
  CXTPReportRecords* GetHeaderRecords() { return &m_headerRecords; }
  CXTPReportRecords* GetFooterRecords() { return &m_footerRecords; }
  // Rebuilds the rows from the records: visible records, sorted by the sort
  // order, grouped by the group order, tree children under expanded parents.
  virtual void Populate();
  CXTPReportRows* GetRows() { return &m_rows; }
  CXTPReportRows* GetHeaderRows() { return &m_headerRows; }
  CXTPReportRows* GetFooterRows() { return &m_footerRows; }

  // ---- selection and focus
  CXTPReportSelectedRows* GetSelectedRows() { return &m_selectedRows; }
  CXTPReportRow* GetFocusedRow() const { return m_pFocusedRow; }
  // Makes the row focused; without `control` (the Ctrl key) it also becomes
  // the only selected row. FALSE for a null row.
  virtual BOOL SetFocusedRow(CXTPReportRow* row, BOOL control = FALSE);
  CXTPReportColumn* GetFocusedColumn() const { return m_pFocusedColumn; }
  void SetFocusedColumn(CXTPReportColumn* column) { m_pFocusedColumn = column; }
  void SetMultipleSelection(BOOL multiple) { m_bMultipleSelection = multiple; }
  BOOL IsMultipleSelection() const { return m_bMultipleSelection; }

  // ---- behaviour switches
  void AllowEdit(BOOL allow) { m_bAllowEdit = allow; }
  BOOL IsAllowEdit() const { return m_bAllowEdit; }
  void EditOnClick(BOOL onClick) { m_bEditOnClick = onClick; }
  BOOL IsEditOnClick() const { return m_bEditOnClick; }
  void FocusSubItems(BOOL focus) { m_bFocusSubItems = focus; }
  BOOL IsFocusSubItems() const { return m_bFocusSubItems; }
  void SetFreezeColumnsCount(int count) { m_nFreezeColumnsCount = count < 0 ? 0 : count; Changed(ReportChange::Columns); }
  int GetFreezeColumnsCount() const { return m_nFreezeColumnsCount; }
  void ShowHeaderRows(BOOL show = TRUE) { m_bShowHeaderRows = show; Changed(ReportChange::Rows); }
  BOOL IsHeaderRowsVisible() const { return m_bShowHeaderRows; }
  void ShowFooterRows(BOOL show = TRUE) { m_bShowFooterRows = show; Changed(ReportChange::Rows); }
  BOOL IsFooterRowsVisible() const { return m_bShowFooterRows; }
  void PinFooterRows(BOOL pin) { m_bPinFooterRows = pin; }
  BOOL IsFooterRowsPinned() const { return m_bPinFooterRows; }
  void HeaderRowsAllowEdit(BOOL allow) { m_bHeaderRowsAllowEdit = allow; }
  BOOL IsHeaderRowsAllowEdit() const { return m_bHeaderRowsAllowEdit; }
  void FooterRowsAllowEdit(BOOL allow) { m_bFooterRowsAllowEdit = allow; }
  BOOL IsFooterRowsAllowEdit() const { return m_bFooterRowsAllowEdit; }
  void SetSortRecordChilds(BOOL sort) { m_bSortRecordChilds = sort; }
  void SetTreeIndent(int indent) { m_nTreeIndent = indent; }
  int GetTreeIndent() const { return m_nTreeIndent; }

  // ---- user actions (the view calls these; tests may too) ---------------------
  // Whether the cell may be edited now: the model, column, record and item
  // allow it and the owner did not refuse through XTP_NM_REPORT_REQUESTEDIT.
  bool RequestEdit(CXTPReportRow* row, CXTPReportColumn* column);
  // An in-place edit ended with `text`: the item takes it (OnEditChanged) and
  // the owner gets XTP_NM_REPORT_VALUECHANGED when the caption changed or
  // `always` is set.
  void CommitEdit(CXTPReportRow* row, CXTPReportColumn* column, LPCTSTR text);
  // The check box of the cell was clicked: toggles and sends XTP_NM_REPORT_CHECKED
  // (and VALUECHANGED).
  bool ToggleCheck(CXTPReportRow* row, CXTPReportColumn* column);
  // An in-place button was pressed: XTP_NM_REPORT_INPLACEBUTTONDOWN.
  void PressInplaceButton(CXTPReportRow* row, CXTPReportColumn* column, CXTPReportInplaceButton* button);
  // An item control (cell button) was clicked: XTP_NM_REPORT_ITEMBUTTONCLICK.
  void ClickItemControl(CXTPReportRow* row, CXTPReportColumn* column, CXTPReportRecordItemControl* control);
  // The right button went up over a row (NM_RCLICK) or the header (XTP_NM_REPORT_HEADER_RCLICK).
  void RightClick(CXTPReportRow* row, CXTPReportColumn* column, POINT screenPoint);
  void HeaderRightClick(CXTPReportColumn* column, POINT screenPoint);
  // The user clicked a row (selection change with XTP_NM_REPORT_SELCHANGED).
  void ClickRow(CXTPReportRow* row, CXTPReportColumn* column, bool control, bool shift);
  // The user resized a column (XTP_NM_REPORT_COLUMNWIDTHCHANGED).
  void ResizeColumn(CXTPReportColumn* column, int width);
  // The user clicked a header: sort by that column (again: reverse order).
  void SortByColumn(CXTPReportColumn* column);

  // The notification path: a control sends WM_NOTIFY to its parent; a bare
  // model calls the handler set here. Returns the owner's result.
  virtual LRESULT SendNotifyMessage(UINT code, NMHDR* nm);
  using NotifyHandler = std::function<LRESULT(UINT code, NMHDR* nm)>;
  void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }
  // The view's hook: called after every change of rows, columns or state.
  using ChangeHandler = std::function<void(ReportChange)>;
  void SetChangeHandler(ChangeHandler handler) { m_changed = std::move(handler); }
  void Changed(ReportChange change) {
    if (m_changed) m_changed(change);
  }
  void RedrawControl() { Changed(ReportChange::Redraw); }

  // Control-wide metrics hook (group row colours and the like).
  virtual void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics);
  // The window, when the model is a control; null for a bare model.
  virtual CXTPReportControl* AsControl() { return nullptr; }

 protected:
  void BuildRows(CXTPReportRecords* records, CXTPReportRows* rows, uint16_t flags);
  void SortRecords(std::vector<CXTPReportRecord*>& records);
  void ForgetRows(CXTPReportRows* rows);
  void FillNotify(XTP_NM_REPORTRECORDITEM& nm, CXTPReportRow* row, CXTPReportColumn* column);

  CXTPReportColumns m_columns;
  CXTPReportRecords m_records;
  CXTPReportRecords m_headerRecords;
  CXTPReportRecords m_footerRecords;
  CXTPReportRows m_rows;
  CXTPReportRows m_headerRows;
  CXTPReportRows m_footerRows;
  CXTPReportSelectedRows m_selectedRows;
  CXTPReportRow* m_pFocusedRow = nullptr;
  CXTPReportColumn* m_pFocusedColumn = nullptr;
  BOOL m_bAllowEdit = FALSE;
  BOOL m_bEditOnClick = TRUE;
  BOOL m_bFocusSubItems = TRUE;
  BOOL m_bMultipleSelection = TRUE;
  BOOL m_bShowHeaderRows = FALSE;
  BOOL m_bShowFooterRows = FALSE;
  BOOL m_bPinFooterRows = FALSE;
  BOOL m_bHeaderRowsAllowEdit = FALSE;
  BOOL m_bFooterRowsAllowEdit = FALSE;
  BOOL m_bSortRecordChilds = FALSE;
  int m_nFreezeColumnsCount = 0;
  int m_nTreeIndent = 16;
  NotifyHandler m_notify;
  ChangeHandler m_changed;
};
