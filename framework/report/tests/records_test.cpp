// The fixed-layout rows: column kinds, buttons, colours, defaults and the
// accessors' round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "my_report_ctrl.h"
#include "value_records.h"

namespace {

// One letter per cell kind: T text, N number, I index number, C check,
// O option, D date, U 64-bit number, M time, P password.
char KindOf(CXTPReportRecordItem* item) {
  const std::string name = item->GetRuntimeClass()->m_lpszClassName;
  if (name == "CXTPReportRecordItemText") return 'T';
  if (name == "CXTPReportRecordItemNumber") return 'N';
  if (name == "CMyReportRecordItemNumber") return 'I';
  if (name == "CMyReportRecordItemCheck") return 'C';
  if (name == "CMyRecItemOptions") return 'O';
  if (name == "CMyReportRecordItemDate") return 'D';
  if (name == "CMyReportRecordItemUInt64") return 'U';
  if (name == "CMyReportRecordItemTimeNum") return 'M';
  if (name == "CMyReportRecordItemPassword") return 'P';
  return '?';
}

std::string Kinds(CXTPReportRecord* row) {
  std::string kinds;
  for (int i = 0; i < row->GetItemCount(); ++i) kinds += KindOf(row->GetItem(i));
  return kinds;
}

struct Button {
  int column;
  int icon;
  std::u16string caption;
  int width;
};

std::vector<Button> Buttons(CXTPReportRecord* row) {
  std::vector<Button> out;
  for (int i = 0; i < row->GetItemCount(); ++i) {
    CXTPReportRecordItem* item = row->GetItem(i);
    if (!item->HasItemControls()) continue;
    CXTPReportRecordItemControls* controls = item->GetItemControls();
    for (int k = 0; k < controls->GetSize(); ++k) {
      CXTPReportRecordItemControl* c = controls->GetAt(k);
      // Every button of the rows: a push button at the right edge, flag 1, the cell's height.
      EXPECT_EQ(c->m_nType, xtpItemControlTypeButton);
      EXPECT_EQ(c->GetAlignment(), 2);
      EXPECT_EQ(c->GetFlags(), 1);
      EXPECT_EQ(c->GetSize().cy, 0);
      EXPECT_EQ(c->GetIndex(), c->GetIconIndex(0)) << "column " << i;
      out.push_back({i, c->GetIconIndex(0), c->GetCaption().GetString(), static_cast<int>(c->GetSize().cx)});
    }
  }
  return out;
}

struct Colour {
  int column;
  COLORREF background;
};

struct RowCase {
  const char* name;
  std::function<CMyReportRecordBase*()> make;
  const char* kinds;
  std::vector<Button> buttons;
  std::vector<Colour> colours;
};

SYSTEMTIME Day(int y, int m, int d) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(m);
  st.wDay = static_cast<WORD>(d);
  return st;
}

std::vector<RowCase> ValueRows() {
  static SYSTEMTIME day = Day(2026, 12, 19);
  static SYSTEMTIME time = [] {
    SYSTEMTIME t{};
    t.wHour = 10;
    t.wMinute = 5;
    t.wSecond = 9;
    return t;
  }();
  return {
      {"NameValue default", [] { return new CNameValueRecord; }, "TNCTTTTTT", {}, {{3, 0xFFFFFF}}},
      {"NameValue button",
       [] { return new CNameValueRecord(1, 1, u"n", u"c", u"k", u"v", u"s", u"m", u"상세", 26, 0x00FF00); },
       "TNCTTTTTT",
       {{6, 0, u"상세", 26}},
       {{3, 0x00FF00}}},
      {"NameValue width 0", [] { return new CNameValueRecord(1, 0, u"n", u"", u"", u"v", u"", u"", u"상세", 0); },
       "TNCTTTTTT", {}, {}},
      {"NameValue empty caption", [] { return new CNameValueRecord(1, 0, u"n", u"", u"", u"v", u"", u"", u"", 26); },
       "TNCTTTTTT", {}, {}},
      {"OneValue", [] { return new COneValueRecord; }, "TNCTT", {}, {}},
      {"StringTable used",
       [] {
         return new CStringTableRecord(3, u"old", u"new", u"key", u"title", u"title2", u"note", 1, &day, &time);
       },
       "TNCTTTTTTDM",
       {{5, 0, u"보기", 30}, {5, 1, u"구글맵", 30}, {6, 0, u"보기", 30}, {7, 0, u"보기", 30}},
       {{2, 0xFF00FF}}},
      {"StringTable unused",
       [] { return new CStringTableRecord(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr); },
       "TNCTTTTTTDM",
       {{5, 0, u"보기", 30}, {5, 1, u"구글맵", 30}, {6, 0, u"보기", 30}, {7, 0, u"보기", 30}},
       {{2, 0xFFFFFF}}},
      {"StringTableList no languages",
       [] { return new CStringTableListRecord(1, u"n", u"k", u"t", nullptr, 0, 1, 7, u"o", u"w"); }, "TNCTTTTTN", {},
       {{2, 0xFF00FF}}},
      {"StringTableList null map",
       [] { return new CStringTableListRecord(1, u"n", u"k", u"t", nullptr, 2, 0, 7, u"o", u"w"); }, "TNCTTTTTNTT",
       {}, {{2, 0xFFFFFF}}},
      {"SecretDataItem", [] { return new CSecretDataItemRecord; }, "TNTTOTTTTTTTTTTDDT", {{17, 0, u"...", 22}}, {}},
  };
}

void CheckRow(const RowCase& c) {
  SCOPED_TRACE(c.name);
  std::unique_ptr<CMyReportRecordBase> row(c.make());
  EXPECT_EQ(Kinds(row.get()), c.kinds);
  EXPECT_EQ(row->GetTextValue(0), u"");
  EXPECT_EQ(row->IsModified(), 0);
  std::vector<Button> got = Buttons(row.get());
  ASSERT_EQ(got.size(), c.buttons.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].column, c.buttons[i].column);
    EXPECT_EQ(got[i].icon, c.buttons[i].icon);
    EXPECT_EQ(got[i].caption, c.buttons[i].caption);
    EXPECT_EQ(got[i].width, c.buttons[i].width);
  }
  for (const Colour& colour : c.colours)
    EXPECT_EQ(row->GetItem(colour.column)->GetBackgroundColor(), colour.background) << colour.column;
}

TEST(ValueRows, ColumnsButtonsAndColours) {
  for (const RowCase& c : ValueRows()) CheckRow(c);
}

TEST(ValueRows, AccessorsAndValues) {
  CNameValueRecord nv(4, 1, u"name", u"cat", u"code", u"value", u"900101-1", u"comment", u"상세", 26);
  EXPECT_EQ(nv.GetNumberValue(1), 4);
  EXPECT_EQ(nv.IsUse(), 1);
  EXPECT_EQ(nv.GetTextValue(3), u"name");
  EXPECT_EQ(nv.GetCategory(), u"cat");
  EXPECT_EQ(nv.GetCode(), u"code");
  EXPECT_EQ(nv.GetValue(), u"value");
  EXPECT_EQ(nv.GetSsnNum(), u"900101-1");
  EXPECT_EQ(nv.GetComment(), u"comment");
  CXTPReportRecordItemText* cell = nv.SetValue(u"changed");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell, nv.GetItem(6));
  EXPECT_EQ(nv.GetValue(), u"changed");

  COneValueRecord one(2, 0, u"v", u"c");
  EXPECT_EQ(one.IsUse(), 0);
  EXPECT_EQ(one.GetValue(), u"v");
  EXPECT_EQ(one.GetComment(), u"c");
  EXPECT_EQ(one.SetValue(u"w"), one.GetItem(3));
  EXPECT_EQ(one.GetValue(), u"w");
  // A row whose value column is gone gives no cell.
  one.RemoveAll();
  EXPECT_EQ(one.SetValue(u"x"), nullptr);

  SYSTEMTIME day = Day(2026, 3, 4);
  SYSTEMTIME time{};
  time.wHour = 25;
  time.wMinute = 1;
  time.wSecond = 2;
  CStringTableRecord st(9, u"o", u"n", u"k", u"t1", u"t2", u"c", 1, &day, &time);
  EXPECT_EQ(st.IsUsed(), 1);
  EXPECT_EQ(st.GetOldCode(), u"o");
  EXPECT_EQ(st.GetNewCode(), u"n");
  EXPECT_EQ(st.GetKeyText(), u"k");
  EXPECT_EQ(st.GetTitle(), u"t1");
  EXPECT_EQ(st.GetTitle2(), u"t2");
  EXPECT_EQ(st.GetCommentText(), u"c");
  EXPECT_EQ(st.GetDateValueAsText(9), u"2026-03-04");
  EXPECT_EQ(st.GetItem(10)->GetCaption(nullptr), u"25:01:02");
  CStringTableRecord blank(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(blank.GetItem(10)->GetCaption(nullptr), u"00:00:00");
  EXPECT_EQ(blank.GetDateValueAsText(9), u"");

  // Languages 1..3 from a map holding keys 1 and 3 (and 4, beyond the count).
  lang_text_s ko{1, 1, const_cast<TCHAR*>(u"한국어")};
  lang_text_s en{2, 3, const_cast<TCHAR*>(u"English")};
  lang_text_s xx{3, 4, const_cast<TCHAR*>(u"extra")};
  std::map<int, lang_text_s*> texts{{1, &ko}, {3, &en}, {4, &xx}};
  auto list = std::make_unique<CStringTableListRecord>(5, u"name", u"key", u"note", &texts, 3, 0, 42, u"old", u"new");
  texts.clear();  // the row keeps no reference to the map
  EXPECT_EQ(Kinds(list.get()), "TNCTTTTTNTTT");
  EXPECT_EQ(list->GetTextValue(9), u"한국어");
  EXPECT_EQ(list->GetTextValue(10), u"");
  EXPECT_EQ(list->GetTextValue(11), u"English");
  EXPECT_EQ(list->GetTextValue(3), u"name");
  EXPECT_EQ(list->GetOldCode(), u"old");
  EXPECT_EQ(list->GetNewCode(), u"new");
  EXPECT_EQ(list->GetKeyText(), u"key");
  EXPECT_EQ(list->GetTextValue(7), u"note");
  EXPECT_EQ(list->GetNumberValue(8), 42);
  EXPECT_EQ(list->IsUsed(), 0);

  SYSTEMTIME start = Day(2026, 1, 2);
  CSecretDataItemRecord secret(4000000000u, u"c", u"t", 3, u"10.0.0.1", u"22", u"db", u"shop", u"user", u"pw",
                               u"ak", u"sk", u"tok", u"https://x", &start, nullptr, u"d");
  EXPECT_EQ(static_cast<DWORD>(secret.GetPkIndex()), 4000000000u);
  EXPECT_EQ(secret.GetOptionsValue(4), 3u);
  const char16_t* texts2[] = {u"c", u"t", nullptr, u"10.0.0.1", u"22", u"db", u"shop", u"user",
                              u"pw", u"ak", u"sk", u"tok", u"https://x"};
  for (int col = 2; col <= 14; ++col) {
    if (texts2[col - 2]) {
      EXPECT_EQ(secret.GetTextValue(col), texts2[col - 2]) << col;
    }
  }
  EXPECT_EQ(secret.GetTextValue(17), u"d");
  SYSTEMTIME out{};
  EXPECT_EQ(secret.GetDateValue(15, out), 1);
  EXPECT_EQ(out.wDay, 2);
  EXPECT_EQ(secret.GetDateValue(16, out), 0);  // a null expiry date is invalid
  CSecretDataItemRecord empty;
  EXPECT_EQ(empty.GetDateValue(15, out), 0);
  EXPECT_EQ(empty.GetPkIndex(), 0);
}

TEST(ValueRows, SerializableClassesCreateTheDefaultRow) {
  for (const char* name : {"CNameValueRecord", "COneValueRecord"}) {
    SCOPED_TRACE(name);
    CRuntimeClass* cls = CRuntimeClass::FromName(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->m_wSchema, 43u | 0x80000000u);
    EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CXTPReportRecord)));
    std::unique_ptr<CObject> made(cls->CreateObject());
    auto* row = dynamic_cast<CMyReportRecordBase*>(made.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetRuntimeClass(), cls);
    EXPECT_EQ(Kinds(row), std::strcmp(name, "CNameValueRecord") == 0 ? "TNCTTTTTT" : "TNCTT");
    EXPECT_FALSE(row->GetItem(6 < row->GetItemCount() ? 6 : 3)->HasItemControls());
  }
}

}  // namespace
