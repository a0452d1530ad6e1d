// The asset entry dialog offscreen: titles and captions with and without the
// keyword callback, the dates, the duration that follows the time slots, and
// OK taking the grid's values into the members.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_input_dlg.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"

namespace {

// Drives CDataInputDlg through its real modal loop. The fixture's Run queues an action on a timer
// and then calls DoModal, so the action executes while the window and grid exist, and checks made
// afterwards see the members the closed dialog left behind. Tests set the dialog's members before
// Run and build a new dialog when they need another starting state. Translate and CountAsset are
// plain functions handed over as callbacks, so they report through globals: g_asked, which SetUp
// points at the fixture's vector, and g_assetCalls, which the test using it must zero.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

// One recorded call of Translate. The texts are stored as UTF-8 copies, so they do not depend on
// the caller's pointers after the call; text4 and outCode are kept only as "was null" flags.
struct Asked {
  void* context;
  std::string keyword, english, korean;
  bool text4Null;
  int reserved, language;
  bool outZeroed, outCodeNull;
};
// Translate cannot use its context argument to find the log, because the context is itself under
// test and may be null. The pointer is set only between SetUp and TearDown, and Translate
// dereferences it without a check.
std::vector<Asked>* g_asked = nullptr;

int g_assetCalls = 0;
// The arguments are ignored; only the number of calls matters. The counter is global and outlives
// a test, so a test that reads it resets it first.
int CountAsset(void*, int, int, int, int, int, int, int, const TCHAR*, const TCHAR*, const void*, DWORD, int, int) {
  return ++g_assetCalls;
}

// Answers "<keyword>#<language>" and records the call.
int Translate(void* context, const TCHAR* keyword, const TCHAR* english, const TCHAR* korean, const TCHAR* text4,
              int reserved, int language, TCHAR* out, long* outCode) {
  bool zeroed = true;
  // This has to run before the answer is written to out. It reads up to kKeywordChars characters,
  // so the caller's buffer must be at least that long.
  for (int i = 0; i < CDataInputDlg::kKeywordChars; ++i) zeroed = zeroed && out[i] == 0;
  g_asked->push_back({context, platform::WideToUtf8(keyword), platform::WideToUtf8(english),
                      platform::WideToUtf8(korean), text4 == nullptr, reserved, language, zeroed, outCode == nullptr});
  const std::u16string text = std::u16string(keyword) + u"#" + platform::Utf8ToWide(std::to_string(language));
  // std::copy writes no terminator; the string ends because the buffer arrived zeroed. Keyword
  // "type" with language 1 gives "type#1".
  std::copy(text.begin(), text.end(), out);
  return 1;
}

class DataInputDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    login_.user_idx = 501;
    dlg_ = std::make_unique<CDataInputDlg>(nullptr, &login_);
    g_asked = &asked_;
  }
  void TearDown() override { g_asked = nullptr; }

  // Runs the dialog modally and does `action` in it; a dialog still open
  // afterwards is cancelled. Returns DoModal's result.
  INT_PTR Run(const std::function<void()>& action) {
    // The timer is set before DoModal because DoModal blocks; it fires inside the modal event
    // loop. Capturing by reference works because Run does not return before the loop ends. An
    // ASSERT that fails in `action` leaves only that lambda, so the cancel below still runs and
    // the test does not hang.
    QTimer::singleShot(0, [&] {
      action();
      // False when the action itself closed the dialog, which lets a test tell its own OK or
      // Cancel from the fallback cancel here.
      stillOpen_ = ::IsWindow(dlg_->m_hWnd) && ::IsWindowVisible(dlg_->m_hWnd);
      if (stillOpen_) dlg_->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    return dlg_->DoModal();
  }
  CXTPPropertyGridItem* Item(UINT id) { return dlg_->GetGridItem(id); }
  // "(none)" keeps a missing item apart from an item whose caption is empty.
  std::string Caption(UINT id) { return Item(id) ? U8(Item(id)->GetCaption()) : "(none)"; }
  std::string Value(UINT id) { return Item(id) ? U8(Item(id)->GetValue()) : "(none)"; }
  // False for a missing item as well as for a visible one.
  bool Hidden(UINT id) { return Item(id) && Item(id)->IsHidden(); }
  bool ReadOnly(UINT id) { return Item(id) && Item(id)->GetReadOnly(); }
  std::string ButtonText(UINT id) {
    CWnd* b = dlg_->GetDlgItem(id);
    return b ? U8(b->GetWindowText()) : "(none)";
  }

  // Declared before dlg_, which holds a pointer to it: members are destroyed in reverse order, so
  // the dialog goes first.
  login_info_s login_{};
  std::unique_ptr<CDataInputDlg> dlg_;
  std::vector<Asked> asked_;
  bool stillOpen_ = false;
};

// The order must match the `english` array in the first test, since the captions are compared as
// whole vectors. The category is left out because its caption is empty without a callback.
const UINT kCaptioned[] = {IDP_DATA_INPUT_TYPE,        IDP_DATA_INPUT_TITLE,      IDP_DATA_INPUT_MODEL_NAME,
                           IDP_DATA_INPUT_SERIAL_NUMBER, IDP_DATA_INPUT_VALID,    IDP_DATA_INPUT_CODE,
                           IDP_DATA_INPUT_MANUFACTURER, IDP_DATA_INPUT_CAPACITY,  IDP_DATA_INPUT_START_DATE,
                           IDP_DATA_INPUT_END_DATE,     IDP_DATA_INPUT_START_TIME, IDP_DATA_INPUT_END_TIME,
                           IDP_DATA_INPUT_DURATION,     IDP_DATA_INPUT_DESCRIPTION};

// Without a callback: the English title of each kind, English item captions,
// an empty category, the OK caption of the update flag, the states per kind
// and the layout of the buttons.
TEST_F(DataInputDlgTest, EnglishTextsAndStatesWithoutACallback) {
  // The OK caption depends on `update` alone: the row {3, 0, 0} has an edit title but "Insert",
  // and any non-zero value such as 7 gives "Update". Kind 4 has no title.
  const struct {
    BYTE kind, add;
    int update;
    const char *title, *ok;
  } rows[] = {{1, 1, 0, "Add New Asset", "Insert"},
              {1, 0, 1, "Edit Asset Data", "Update"},
              {2, 1, 0, "Add New Asset Reservation", "Insert"},
              {2, 0, 7, "Edit Asset Reservation Category Data", "Update"},
              {3, 1, 0, "Add New Asset Reservation Information", "Insert"},
              {3, 0, 0, "Edit Asset Reservation Data", "Insert"},
              {4, 1, 0, "", "Insert"}};
  const char* english[] = {"Type",        "Title",      "Model Name", "Serial Number", "Valid",
                           "Code",        "Manufacturer", "Capacity", "Start Date",    "End Date",
                           "Start Time",  "End Time",   "Time",       "Description"};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.title) + " kind " + std::to_string(r.kind));
    dlg_ = std::make_unique<CDataInputDlg>(nullptr, &login_);
    dlg_->m_nKind = r.kind;
    dlg_->m_bAdd = r.add;
    dlg_->m_nUpdate = r.update;
    std::string title;
    std::vector<std::string> captions;
    // Window state is copied into these locals because the controls can be read only while the
    // modal loop runs.
    bool hidden[5] = {}, locked[3] = {}, start = false, end = false;
    CRect client, ok, cancel;
    DWORD exStyle = 0;
    Run([&] {
      title = U8(dlg_->GetWindowText());
      exStyle = dlg_->GetExStyle();
      for (UINT id : kCaptioned) captions.push_back(Caption(id));
      EXPECT_EQ(Caption(IDP_DATA_INPUT_CATEGORY), "");
      EXPECT_EQ(ButtonText(IDOK), r.ok);
      EXPECT_EQ(ButtonText(IDCANCEL), "Cancel");
      // The positions in this list are the indexes of hidden[] checked after Run; reordering one
      // means reordering the other.
      const UINT hiddenIds[] = {IDP_DATA_INPUT_VALID, IDP_DATA_INPUT_MANUFACTURER, IDP_DATA_INPUT_START_DATE,
                                IDP_DATA_INPUT_START_TIME, IDP_DATA_INPUT_DURATION};
      for (int i = 0; i < 5; ++i) hidden[i] = Hidden(hiddenIds[i]);
      const UINT lockedIds[] = {IDP_DATA_INPUT_MODEL_NAME, IDP_DATA_INPUT_SERIAL_NUMBER, IDP_DATA_INPUT_CODE};
      for (int i = 0; i < 3; ++i) locked[i] = ReadOnly(lockedIds[i]);
      for (UINT id : {IDP_DATA_INPUT_ASSET_IDX, IDP_DATA_INPUT_RESERVE_IDX, IDP_DATA_INPUT_MANAGER_IDX,
                      IDP_DATA_INPUT_CAPACITY})
        EXPECT_TRUE(Hidden(id)) << id;
      for (UINT id : {IDP_DATA_INPUT_TYPE, IDP_DATA_INPUT_TITLE, IDP_DATA_INPUT_END_DATE, IDP_DATA_INPUT_DESCRIPTION})
        EXPECT_FALSE(Hidden(id)) << id;
      start = Value(IDP_DATA_INPUT_START_TIME) == "01:00";
      end = Value(IDP_DATA_INPUT_END_TIME) == "02:00";
      dlg_->GetClientRect(&client);
      dlg_->GetDlgItem(IDOK)->GetWindowRect(&ok);
      dlg_->GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
      // GetWindowRect returns screen coordinates, while the expected rectangles are relative to
      // the dialog's client area.
      dlg_->ScreenToClient(&ok);
      dlg_->ScreenToClient(&cancel);
      CRect grid;
      dlg_->GetGrid()->GetWindowRect(&grid);
      dlg_->ScreenToClient(&grid);
      // A 5 pixel margin on three sides; the 40 pixels below hold the button row, which starts 38
      // above the bottom edge.
      EXPECT_EQ(grid, CRect(5, 5, client.Width() - 5, client.Height() - 40));
      EXPECT_EQ(dlg_->GetGrid()->GetDlgCtrlID(), IDC_DATA_INPUT_GRID);
    });
    EXPECT_EQ(title, r.title);
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(captions, std::vector<std::string>(std::begin(english), std::end(english)));
    // Kind 1 shows Valid, hides Manufacturer and the start date, and is the only kind with
    // editable model, serial number and code. The start time and duration appear only for kind 2,
    // so kinds 3 and 4 hide Valid, the start time and the duration alike.
    const bool asset = r.kind == 1, reservation = r.kind == 2;
    EXPECT_EQ(hidden[0], !asset);
    EXPECT_EQ(hidden[1], asset);
    EXPECT_EQ(hidden[2], asset);
    EXPECT_EQ(hidden[3], !reservation);
    EXPECT_EQ(hidden[4], !reservation);
    for (bool l : locked) EXPECT_EQ(l, !asset);
    EXPECT_TRUE(start && end);
    // Both buttons are 100 by 30 with a gap of 10 around the centre. In a client area of 400 by
    // 300, OK spans 95 to 195 and Cancel 205 to 305, both from 262 to 292 vertically.
    EXPECT_EQ(ok, CRect(client.Width() / 2 - 105, client.Height() - 38, client.Width() / 2 - 5, client.Height() - 8));
    EXPECT_EQ(cancel, CRect(client.Width() / 2 + 5, client.Height() - 38, client.Width() / 2 + 105,
                            client.Height() - 8));
  }
}

// The callback gives every caption with the dialog's language; with a null
// context it still gives the item captions, but the title is English and the
// category empty. The type choices come from its "asset.type.list" text.
TEST_F(DataInputDlgTest, CaptionsFromTheKeywordCallback) {
  int context = 0;
  for (void* ctx : {static_cast<void*>(&context), static_cast<void*>(nullptr)}) {
    SCOPED_TRACE(ctx ? "context" : "null context");
    // The log would otherwise still hold the first pass's calls, whose context differs from the
    // one expected now.
    asked_.clear();
    dlg_ = std::make_unique<CDataInputDlg>(nullptr, &login_);
    dlg_->m_nKind = 2;
    dlg_->m_nLanguage = 1;
    dlg_->m_nUpdate = 1;
    dlg_->SetKeywordCheckCallback(ctx, Translate);
    std::string title, category, ok, type, start;
    int choices = 0;
    Run([&] {
      title = U8(dlg_->GetWindowText());
      category = Caption(IDP_DATA_INPUT_CATEGORY);
      ok = ButtonText(IDOK);
      type = Caption(IDP_DATA_INPUT_TYPE);
      start = Caption(IDP_DATA_INPUT_START_TIME);
      if (Item(IDP_DATA_INPUT_TYPE)) choices = Item(IDP_DATA_INPUT_TYPE)->GetConstraints()->GetCount();
      // No "#1" suffix, so this caption does not come from the callback. The description's keyword
      // ends in a full stop, which the answer preserves.
      EXPECT_EQ(Caption(IDP_DATA_INPUT_ASSET_IDX), "Asset Idx");
      EXPECT_EQ(Caption(IDP_DATA_INPUT_DESCRIPTION), "Description.#1");
    });
    // m_bAdd keeps its default here, and that default selects the add title.
    EXPECT_EQ(title, ctx ? "asset.reserve.add#1" : "Add New Asset Reservation");
    EXPECT_EQ(category, ctx ? "asset.reserve#1" : "");
    EXPECT_EQ(ok, "update#1");
    EXPECT_EQ(type, "type#1");
    EXPECT_EQ(start, "start.time#1");
    // "asset.type.list#1" is one choice without a number.
    EXPECT_EQ(choices, 1);
    // Without this the loop below would pass on an empty log.
    ASSERT_FALSE(asked_.empty());
    for (const Asked& a : asked_) {
      EXPECT_EQ(a.context, ctx);
      EXPECT_TRUE(a.text4Null && a.outZeroed && a.outCodeNull) << a.keyword;
      EXPECT_EQ(a.reserved, 0);
      EXPECT_EQ(a.language, 1);
    }
    // The two list texts are checked only if the keyword turns up, so the flag proves that it did.
    bool sawList = false;
    for (const Asked& a : asked_)
      if (a.keyword == "asset.type.list") {
        sawList = true;
        // The number before each colon is the type's value, not its position: 3 is absent, and
        // choosing "PC" later stores 2.
        EXPECT_EQ(a.english, "1:SW; 2:PC; 4:Meeting Room; 5:Car; 6:Device; 7:Network IP");
        EXPECT_EQ(a.korean, "1:소프트웨어; 2:컴퓨터; 4:회의실; 5:차량; 6:Device; 7:Network IP");
      }
    EXPECT_TRUE(sawList);
  }
}

// An end date with month 0, or all zeros, falls back to the start date, whatever the hide flag
// says. A date that is complete but does not exist, such as 2023-02-29, becomes invalid instead
// and does not fall back.
TEST_F(DataInputDlgTest, SetDates) {
  const struct {
    int y, m, d, hide, ey, em, ed;
    const char *start, *end;  // "invalid" for a date that does not exist
  } rows[] = {{2024, 3, 1, 0, 0, 0, 0, "2024-03-01", "2024-03-01"},
              {2024, 3, 1, 1, 2024, 3, 5, "2024-03-01", "2024-03-05"},
              {2024, 3, 1, 0, 2024, 0, 5, "2024-03-01", "2024-03-01"},
              {2024, 2, 30, 0, 2024, 2, 29, "invalid", "2024-02-29"},
              {2024, 2, 29, 0, 2023, 2, 29, "2024-02-29", "invalid"}};
  auto text = [](const COleDateTime& t) {
    // The status comes first, because the year, month and day of an invalid date mean nothing.
    if (t.GetStatus() != COleDateTime::valid) return std::string("invalid");
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay());
    return std::string(s);
  };
  for (const auto& r : rows) {
    dlg_ = std::make_unique<CDataInputDlg>(nullptr, &login_);
    EXPECT_EQ(double(dlg_->m_dtStart), 0.0);
    dlg_->SetDates(r.y, r.m, r.d, r.hide, r.ey, r.em, r.ed);
    EXPECT_EQ(text(dlg_->m_dtStart), r.start) << r.y << "-" << r.m << "-" << r.d;
    EXPECT_EQ(text(dlg_->m_dtEnd), r.end) << r.ey << "-" << r.em << "-" << r.ed;
    EXPECT_EQ(dlg_->m_nHideEndDate, r.hide);
  }
  // The end-date item follows the flag; the date items show the dates.
  dlg_ = std::make_unique<CDataInputDlg>(nullptr, &login_);
  dlg_->m_nKind = 2;
  dlg_->SetDates(2024, 3, 1, 1, 2024, 3, 5);
  Run([&] {
    // Hiding affects only the display: the hidden item still holds the end date given to SetDates.
    EXPECT_TRUE(Hidden(IDP_DATA_INPUT_END_DATE));
    EXPECT_EQ(Value(IDP_DATA_INPUT_START_DATE), "2024-03-01");
    EXPECT_EQ(Value(IDP_DATA_INPUT_END_DATE), "2024-03-05");
  });
}

// A slot change through the grid recomputes the duration, also back to a
// value seen before; a change elsewhere leaves it as the slots give it.
TEST_F(DataInputDlgTest, DurationFollowsTheSlots) {
  dlg_->m_nKind = 2;
  // The steps build on each other, starting from 01:00 to 02:00. End 03:30 gives 2.5; end 00:00
  // gives -1.0, so an end before the start stays negative and does not wrap past midnight; start
  // 00:30 then gives -0.5. Half hours are exact in a double, so plain equality works.
  const struct {
    UINT id;
    const char16_t* value;
    double hours;
    const char* shown;
  } steps[] = {{IDP_DATA_INPUT_END_TIME, u"03:30", 2.5, "2.5"},   {IDP_DATA_INPUT_END_TIME, u"00:00", -1.0, "-1.0"},
               {IDP_DATA_INPUT_START_TIME, u"00:30", -0.5, "-0.5"}, {IDP_DATA_INPUT_END_TIME, u"02:00", 1.5, "1.5"},
               {IDP_DATA_INPUT_START_TIME, u"01:00", 1.0, "1.0"},  {IDP_DATA_INPUT_TITLE, u"Room A", 1.0, "1.0"}};
  Run([&] {
    EXPECT_EQ(Value(IDP_DATA_INPUT_DURATION), "1.0");
    EXPECT_EQ(dlg_->m_dDuration, 1.0);
    // Half-hour slots over a day: 48 entries, with index 47 being 23:30.
    EXPECT_EQ(Item(IDP_DATA_INPUT_START_TIME)->GetConstraints()->GetCount(), 48);
    EXPECT_EQ(U8(Item(IDP_DATA_INPUT_END_TIME)->GetConstraints()->GetAt(47)), "23:30");
    for (const auto& s : steps) {
      Item(s.id)->OnValueChanged(s.value);
      EXPECT_EQ(dlg_->m_dDuration, s.hours) << platform::WideToUtf8(s.value);
      EXPECT_EQ(Value(IDP_DATA_INPUT_DURATION), s.shown);
    }
    // Another notification, or one without an item, changes nothing.
    dlg_->m_nEndSlot = 10;
    EXPECT_EQ(dlg_->OnGridNotify(XTP_PGN_SELECTION_CHANGED, reinterpret_cast<LPARAM>(Item(IDP_DATA_INPUT_TITLE))), 0);
    EXPECT_EQ(dlg_->OnGridNotify(XTP_PGN_ITEMVALUE_CHANGED, 0), 0);
    EXPECT_EQ(dlg_->m_dDuration, 1.0);
  });
}

// OK ends the dialog with IDOK, with the grid's values (an editor still open
// too) in the members; Cancel ends it with IDCANCEL.
TEST_F(DataInputDlgTest, OkTakesTheGridValues) {
  dlg_->m_nKind = 1;
  dlg_->m_strCode = u"A-1";
  // Zeros make the end date equal the start, 2024-03-01, so the later edit to 2024-04-02 changes
  // both month and day.
  dlg_->SetDates(2024, 3, 1, 0, 0, 0, 0);
  int context = 0;
  g_assetCalls = 0;
  dlg_->SetCallbackFx(&context, CountAsset);
  const INT_PTR result = Run([&] {
    EXPECT_EQ(Value(IDP_DATA_INPUT_CODE), "A-1");
    // The type and validity were not set by this test, so these are the dialog's defaults; both
    // are changed below so that the stored results differ from them.
    EXPECT_EQ(Value(IDP_DATA_INPUT_TYPE), "Network IP");
    EXPECT_EQ(Value(IDP_DATA_INPUT_VALID), "True");
    Item(IDP_DATA_INPUT_TYPE)->OnValueChanged(u"PC");
    Item(IDP_DATA_INPUT_VALID)->OnValueChanged(u"False");
    Item(IDP_DATA_INPUT_MODEL_NAME)->OnValueChanged(u"X1");
    Item(IDP_DATA_INPUT_DESCRIPTION)->OnValueChanged(u"two\r\nlines");
    Item(IDP_DATA_INPUT_END_DATE)->OnValueChanged(u"2024-04-02");
    // The title is typed into its editor and not applied before OK.
    CXTPPropertyGridView& view = dlg_->GetGrid()->GetGridView();
    // Order matters: the item is selected and opened for editing before GetActiveEdit is used, and
    // the ASSERT stops the action if no editor opened.
    Item(IDP_DATA_INPUT_TITLE)->Select();
    ASSERT_TRUE(view.EditItem(Item(IDP_DATA_INPUT_TITLE)));
    view.GetActiveEdit()->SetEditText(u"Laptop");
    // Sent, not posted, so the dialog has already ended when Run looks at the window, and
    // stillOpen_ stays false.
    dlg_->SendMessage(WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(stillOpen_);
  EXPECT_EQ(dlg_->m_nAssetType, 2);
  EXPECT_EQ(dlg_->m_bValid, 0);
  EXPECT_EQ(U8(dlg_->m_strTitle), "Laptop");
  EXPECT_EQ(U8(dlg_->m_strModelName), "X1");
  EXPECT_EQ(U8(dlg_->m_strCode), "A-1");
  EXPECT_EQ(U8(dlg_->m_strDescription), "two\r\nlines");
  EXPECT_EQ(dlg_->m_dtEnd.GetMonth(), 4);
  EXPECT_EQ(dlg_->m_dtEnd.GetDay(), 2);
  // The asset data callback is kept, never called.
  EXPECT_EQ(dlg_->m_pCallbackContext, &context);
  EXPECT_EQ(dlg_->m_pCallbackFx, &CountAsset);
  EXPECT_EQ(g_assetCalls, 0);

  // A new dialog, so the cancelled run starts from defaults and not from the values just accepted.
  dlg_ = std::make_unique<CDataInputDlg>(nullptr, &login_);
  EXPECT_EQ(Run([&] { dlg_->SendMessage(WM_COMMAND, IDCANCEL, 0); }), IDCANCEL);
  // Shows that IDCANCEL came from the action's own message and not from Run's fallback cancel.
  EXPECT_FALSE(stillOpen_);
}

}  // namespace

namespace {

// Resizing: the grid stretches, the buttons keep to the bottom centre. Before
// the dialog has a window there is no grid to make.
TEST_F(DataInputDlgTest, LayoutFollowsTheSize) {
  RECT r{0, 0, 200, 200};
  // Called before Run, while the dialog has no window: both creators return 0, and looking up an
  // item gives null instead of failing.
  EXPECT_EQ(dlg_->CreateDataGrid(r), 0);
  EXPECT_EQ(dlg_->CreateItemControlGrid(), 0);
  EXPECT_EQ(dlg_->GetGridItem(IDP_DATA_INPUT_TITLE), nullptr);
  Run([&] {
    CRect before, after, client0, client1, ok0, ok1, grid0, grid1;
    auto rectOf = [&](CWnd* w, CRect& out) {
      w->GetWindowRect(&out);
      dlg_->ScreenToClient(&out);
    };
    dlg_->GetClientRect(&client0);
    rectOf(dlg_->GetDlgItem(IDOK), ok0);
    rectOf(dlg_->GetGrid(), grid0);
    dlg_->GetWindowRect(&before);
    dlg_->MoveWindow(before.left, before.top, before.Width() + 120, before.Height() + 80);
    dlg_->GetClientRect(&client1);
    rectOf(dlg_->GetDlgItem(IDOK), ok1);
    rectOf(dlg_->GetGrid(), grid1);
    // The growth is measured on the client area rather than assumed to be 120 by 80.
    const int dw = client1.Width() - client0.Width(), dh = client1.Height() - client0.Height();
    // If the dialog had not widened, the horizontal comparisons below would hold without proving
    // anything.
    ASSERT_GT(dw, 0);
    EXPECT_EQ(grid1, CRect(grid0.left, grid0.top, grid0.right + dw, grid0.bottom + dh));
    EXPECT_EQ(ok1.Size(), ok0.Size());
    // The centre is found by integer division, so an odd growth loses half a pixel: from width 400
    // to 521 the left edge moves from 95 to 155, against an expected 155.5.
    EXPECT_NEAR(ok1.left, ok0.left + dw / 2.0, 1);
    EXPECT_EQ(ok1.top, ok0.top + dh);
  });
}

}  // namespace
