#pragma once
// What the user does to the expert group window's lists, as the list control
// tells its dialog: a value typed into a cell, a check clicked, a cell button
// pressed, a right-click; and the stocks the view knows. Header only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cafe_dlg.h"
#include "my_report_ctrl.h"
#include "stock_view.h"

namespace talvoro_test {

inline char16_t* DupText(const std::u16string& text) {
  auto* out = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  std::char_traits<char16_t>::copy(out, text.data(), text.size());
  return out;
}

// A stock of the view's main map with a name and a price.
inline Stock_s* ViewStock(CStockView* view, const char16_t* code, const char16_t* name, double price) {
  Stock_s* s = view->m_stocks.AddStock(code);
  if (!s->name) s->name = DupText(name);
  s->price = price;
  return s;
}

// Plain columns 0..count-1 on a list that has none yet.
inline void EnsureColumns(CMyReportCtrl& list, int count) {
  if (list.GetColumns()->GetCount() > 0) return;
  for (int i = 0; i < count; ++i) list.AddColumn(new CXTPReportColumn(i, u"", 40));
}

inline CXTPReportRow* ShownRow(CMyReportCtrl& list, CXTPReportRecord* record) {
  for (CXTPReportRows* rows : {list.GetRows(), list.GetFooterRows()})
    for (int i = 0; rows && i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == record) return rows->GetAt(i);
  return nullptr;
}

// A notification of `code` about a cell of `record` sent to the window; the
// dialog's answer.
template <class Nm = XTP_NM_REPORTRECORDITEM>
BOOL NotifyCell(CCafeDlg* dlg, CMyReportCtrl& list, UINT id, UINT code, CXTPReportRecord* record, int column,
                Nm* out = nullptr) {
  Nm nm{};
  nm.hdr.idFrom = id;
  nm.hdr.code = code;
  nm.pRow = ShownRow(list, record);
  EXPECT_NE(nm.pRow, nullptr);
  nm.pColumn = list.GetColumns()->Find(column);
  EXPECT_NE(nm.pColumn, nullptr);
  nm.pItem = record ? record->GetItem(column) : nullptr;
  LRESULT result = -1;
  const BOOL handled = dlg->OnListNotify(id, &nm.hdr, &result);
  if (out) *out = nm;
  return handled;
}

// The user types `value` into a number cell (or `text` into a text cell).
inline void TypeNumber(CCafeDlg* dlg, CMyReportCtrl& list, UINT id, CMyReportRecordBase* record, int column,
                       double value) {
  record->SetNumberValue(column, value);
  NotifyCell(dlg, list, id, XTP_NM_REPORT_VALUECHANGED, record, column);
}
inline void TypeText(CCafeDlg* dlg, CMyReportCtrl& list, UINT id, CMyReportRecordBase* record, int column,
                     const char16_t* text) {
  record->SetTextValue(column, text);
  NotifyCell(dlg, list, id, XTP_NM_REPORT_VALUECHANGED, record, column);
}
inline void ClickCheck(CCafeDlg* dlg, CMyReportCtrl& list, UINT id, CMyReportRecordBase* record, int column, int on) {
  record->SetCheckValue(column, on);
  NotifyCell(dlg, list, id, XTP_NM_REPORT_CHECKED, record, column);
}
// The cell button of that id (its icon index) in the name cell.
inline void PressButton(CCafeDlg* dlg, CMyReportCtrl& list, UINT id, CMyReportRecordBase* record, int column,
                        int button) {
  XTP_NM_REPORTITEMCONTROL nm{};
  nm.hdr.idFrom = id;
  nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
  nm.pRow = ShownRow(list, record);
  ASSERT_NE(nm.pRow, nullptr);
  nm.pColumn = list.GetColumns()->Find(column);
  ASSERT_NE(nm.pColumn, nullptr);
  nm.pItem = record->GetItem(column);
  CXTPReportRecordItemControls* controls = nm.pItem ? nm.pItem->GetItemControls() : nullptr;
  for (int i = 0; controls && i < controls->GetSize(); ++i)
    if (controls->GetAt(i)->GetIconIndex() == button) nm.pItemControl = controls->GetAt(i);
  ASSERT_NE(nm.pItemControl, nullptr) << "button " << button;
  LRESULT result = -1;
  EXPECT_TRUE(dlg->OnListNotify(id, &nm.hdr, &result));
}

}  // namespace talvoro_test
