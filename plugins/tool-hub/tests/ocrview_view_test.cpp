// The screen-area monitor under the test hub (offscreen Qt): its status row
// and settings, the area list with its blank rows and workbooks (written and
// read by python3-openpyxl), the area windows and their rows, drops, the
// commands and the window's end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using korvath::testing::W;
using siltra::OcrCaptureMngrWnd;
using siltra::OcrCaptureWnd;

constexpr char16_t kSection[] = u"Settings";

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }
std::u16string Key(const char16_t* name) { return std::u16string(u"OCR_CAPTURE_") + name; }
// The default is a value that no setting here takes, so a key that was never written can be told
// from one that was stored.
int ProfileInt(const char16_t* name, int def = -12345) {
  return static_cast<int>(platform::AppProfile().GetProfileInt(kSection, Key(name).c_str(), def));
}
// As with the numbers, the marker text stands for a key that was never written.
std::u16string ProfileText(const char16_t* name) {
  return platform::AppProfile().GetProfileString(kSection, Key(name).c_str(), u"<none>");
}
void WriteInt(const char16_t* name, int value) {
  platform::AppProfile().WriteProfileInt(kSection, Key(name).c_str(), value);
}

// The protected state word a run sets.
struct Words : OcrCaptureMngrWnd {
  // Naming the member through the derived class gives access to it, and the member pointer can
  // then be applied to the real view, which is not a Words object. No cast is needed.
  static std::atomic<int>& Armed(OcrCaptureMngrWnd& view) { return view.*(&Words::m_nArmedMode); }
};

bool IsDir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The exit code of a bare import decides. A missing interpreter and a missing module both give a
// non-zero code, and the tests are then skipped.
bool HavePython() { return std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0; }
// Error output is merged into the result and the script's exit code follows as a last line "rc=N",
// so callers search the text for "rc=0". The path and the argument stand in single quotes for the
// shell and must not hold one themselves.
std::string RunPython(const std::string& dir, const std::string& script, const std::string& arg) {
  const std::string path = korvath::testing::WriteFile(dir + "/script.py", script);
  std::string output;
  FILE* pipe = ::popen(("/usr/bin/python3 '" + path + "' '" + arg + "' 2>&1; echo rc=$?").c_str(), "r");
  if (!pipe) return "no pipe";
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// A sheet of watched areas: one row per entry (use, name, id, kind, position,
// type, minimum, maximum) from the sheet's sixth row, columns B on.
std::string AreaBookScript(const std::string& rows) {
  // The rows are pasted in as a Python literal. Entry 0 of row 0 lands in B6 (row 0 + 6, column 0
  // + 2), and None leaves its cell unset, which differs from an empty text.
  return "import sys, openpyxl\n"
         "wb = openpyxl.Workbook()\n"
         "ws = wb.active\n"
         "ws.title = '감시 영역 설정'\n"
         "rows = " +
         rows +
         "\n"
         "for r, values in enumerate(rows):\n"
         "    for c, x in enumerate(values):\n"
         "        if x is not None: ws.cell(row=r + 6, column=c + 2, value=x)\n"
         "wb.save(sys.argv[1])\n";
}

// The largest id, 4100, stands in the middle row, so a load that merely took the last id would be
// noticed. The third row is switched off with "X" and has no position.
constexpr char kThreeRows[] = R"PY([
    ["O", "온도", 4001, "", "10, 20, 30 x 40", "I", "1", "99"],
    ["1", "압력", 4100, "", "50, 60, 70 x 20", "F", "0", "5"],
    ["X", "색", 4050, "", "", "C", None, None],
])PY";

class OcrView : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    // Skipping comes before the hub is built. TearDown still runs after a skip, which is why it
    // tests hub_ before touching the view.
    if (!HavePython()) GTEST_SKIP() << "python3-openpyxl is missing";
    HubFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // looked for here before the hub is used.
    if (HasFatalFailure()) return;
    hub().Show(siltra_test::TestHub::kMonitor);
  }
  void TearDown() override {
    // The hooks are set outside the fixture object and the dialog hook captures it, so they are
    // taken back before the object goes.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    // A test that stops early while the state word is set would otherwise close its hub with the
    // view still marked busy.
    if (hub_) Words::Armed(view()).store(0);
    HubFixture::TearDown();
  }

  OcrCaptureMngrWnd& view() { return hub().monitor; }
  int RowCount() { return view().m_wndAreaList.GetRecords()->GetCount(); }
  CCheckAreaRecord* Row(int index) { return view().AreaRowAt(index); }
  // A failed script is reported here but the path is still returned, so the calling test runs on.
  std::string MakeBook(const std::string& name, const std::string& rows) {
    const std::string path = programFolder_ + "/" + name;
    const std::string out = RunPython(programFolder_, AreaBookScript(rows), path);
    EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    return path;
  }
  // The system form of a native path.
  static std::u16string Sys(const std::string& path) {
    std::u16string s = W(path);
    for (char16_t& c : s)
      if (c == u'/') c = u'\\';
    return s;
  }
  // Answers the file dialogs with `path` (empty: Cancel), counting them.
  void AnswerDialogs(const std::string& path) {
    // The count starts again with each new answer, so a test compares it with the dialogs since
    // its last call.
    dialogs_ = 0;
    platform::ui::SetFileDialogTestHook(
        [this, path](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          ++dialogs_;
          // The request is kept so that the test can check the title data, filters and suggested
          // name the view passed in.
          lastDialog_ = r;
          if (path.empty()) return false;
          chosen.push_back(Sys(path));
          return true;
        });
  }
  // Work that the handler posts to the view is run before this returns, so the effects can be
  // checked on the next line.
  void Command(UINT id, UINT code = 0) {
    view().SendMessage(WM_COMMAND, MAKEWPARAM(id, code), 0);
    view().DrainPosted();
  }
  void Click(CButton& box, bool checked) {
    // Setting the check state sends no notification, so the click is reported by hand as a real
    // button would do it.
    box.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
    view().SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(box.GetSafeHwnd()), BN_CLICKED),
                       reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
  }
  // Picks the combo item with that data and reports the pick.
  void Pick(CComboBox& combo, int data) {
    int index = -1;
    for (int i = 0; i < combo.GetCount(); ++i)
      if (static_cast<int>(combo.GetItemData(i)) == data) index = i;
    // This leaves Pick only. The test goes on after a missing item, with the failure recorded.
    ASSERT_GE(index, 0) << data;
    // Setting the selection from code sends no notification either, so the view learns of the pick
    // from the message below.
    combo.SetCurSel(index);
    view().SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo.GetSafeHwnd()), CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
  }
  // A row's position cell button (icon 1 "인식", 2 "확인").
  BOOL PressPosButton(CCheckAreaRecord* row, int icon) {
    // Cell 6 is the position cell. Its button is found by icon and not by place, and the view's
    // handler is then called directly with the index found.
    CXTPReportRecordItem* item = row->GetItem(6);
    CXTPReportRecordItemControls* controls = item->GetItemControls();
    for (int i = 0; controls && i < controls->GetSize(); ++i)
      if (controls->GetAt(i)->GetIconIndex(0) == icon)
        return view().OnReportItemButton(siltra::kAreaListId, row, item, 6, i);
    ADD_FAILURE() << "no button with icon " << icon;
    return FALSE;
  }
  LRESULT NotifyCell(CCheckAreaRecord* row, UINT code, int item) {
    // The structure is filled as the list control would fill it, and goes to the view as
    // WM_NOTIFY. The row is searched by its record, because the display order may differ from the
    // record order; pRow stays null if the record is not displayed.
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = view().m_wndAreaList.GetSafeHwnd();
    nm.hdr.idFrom = siltra::kAreaListId;
    nm.hdr.code = code;
    CXTPReportRows* rows = view().m_wndAreaList.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == row) nm.pRow = rows->GetAt(i);
    nm.pColumn = view().m_wndAreaList.GetColumns()->Find(item);
    nm.pItem = row->GetItem(item);
    return view().SendMessage(WM_NOTIFY, siltra::kAreaListId, reinterpret_cast<LPARAM>(&nm));
  }
  static std::vector<std::pair<std::u16string, int>> Items(CComboBox& combo) {
    std::vector<std::pair<std::u16string, int>> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
      items.emplace_back(combo.GetLBText(i), static_cast<int>(combo.GetItemData(i)));
    }
    return items;
  }
  static int SelectedData(CComboBox& combo) {
    // No selection gives -1, which is not the data of any item in these combos.
    const int sel = combo.GetCurSel();
    return sel < 0 ? -1 : static_cast<int>(combo.GetItemData(sel));
  }

  int dialogs_ = 0;
  platform::ui::FileDialogRequest lastDialog_{};
};

// ---- the first start --------------------------------------------------------------------------

TEST_F(OcrView, FirstStartGivesTwentyBlankRowsAndTheStatusRow) {
  OcrCaptureMngrWnd& v = view();
  ASSERT_EQ(RowCount(), 20);
  // Numbers and names count from 1 while the ids count from 4000, so the first row is number 1,
  // "AREA 1", id 4000.
  for (int k = 0; k < 20; ++k) {
    CCheckAreaRecord* row = Row(k);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNumberValue(1), k + 1);
    EXPECT_EQ(S(row->GetAreaName()), u"AREA " + W(std::to_string(k + 1)));
    EXPECT_EQ(row->GetKeyNum(), 4000 + k);
    EXPECT_TRUE(row->IsUse());
    EXPECT_EQ(row->GetCatchType(), 14);
    EXPECT_EQ(S(row->GetPos()), u"");
  }
  // The base id stays at 4000 although the blank rows use ids up to 4019: it comes from loaded
  // rows, not from blank ones.
  EXPECT_EQ(v.m_nBaseWndId, 4000);
  EXPECT_TRUE(v.m_areaWnds.empty());  // windows come on demand

  // Folders, the book path, the log folder field.
  EXPECT_TRUE(IsDir(programFolder_ + "/imgs"));
  EXPECT_TRUE(IsDir(programFolder_ + "/err_imgs"));
  EXPECT_TRUE(IsDir(programFolder_ + "/logs"));
  // The folder text ends with its separator, so names are joined to it directly.
  EXPECT_EQ(v.m_szAreaBookPath, programFolderW_ + u"capture_setting.xlsx");
  EXPECT_EQ(v.m_szOcrLogFileDir, programFolderW_ + u"logs\\");
  EXPECT_EQ(std::u16string(v.m_editServer.GetWindowText()), v.m_szOcrLogFileDir);

  // Captions and states of the status row.
  struct Caption {
    CWnd* wnd;
    const char16_t* text;
  } captions[] = {{&v.m_btnGoDir, u"Go DIR"},    {&v.m_chkLogFull, u"로그 FULL"},   {&v.m_chkUtf8, u"UTF-8 ON"},
                  {&v.m_chkTitle, u"타이틀 ON"}, {&v.m_chkAreas, u"감시영역 ON"},   {&v.m_chkErrorSave, u"에러저장"},
                  {&v.m_chkRun, u"감시 시작"},   {&v.m_lbl3659, u"감시 로그 파일"}, {&v.m_lblCount, u"--/--"},
                  {&v.m_lblValue, u"0"}};
  for (const Caption& c : captions) {
    // The window has to exist before its text is read, so this check ends the test and the text
    // check does not.
    ASSERT_TRUE(c.wnd->GetSafeHwnd());
    EXPECT_EQ(std::u16string(c.wnd->GetWindowText()), c.text);
  }
  EXPECT_EQ(v.m_chkTitle.GetCheck(), BST_CHECKED);
  EXPECT_EQ(v.m_chkUtf8.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(v.m_chkAreas.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(v.m_chkErrorSave.GetCheck(), BST_CHECKED);
  EXPECT_EQ(v.m_chkRun.GetCheck(), BST_UNCHECKED);
  // The template's controls this view does without.
  EXPECT_FALSE(v.m_lblStatus.GetSafeHwnd());
  EXPECT_FALSE(v.m_lblDelay.GetSafeHwnd());
  EXPECT_FALSE(v.m_editDelay.GetSafeHwnd());
  EXPECT_FALSE(v.m_btnGo.GetSafeHwnd());
  ASSERT_TRUE(v.m_pLogPage);
  EXPECT_EQ(S(v.m_pLogPage->GetCaption()), u"로그 (Logs-Text)");
  EXPECT_EQ(v.m_pLogPage->GetImageIndex(), 1);
  ASSERT_EQ(v.m_wndMainTab.GetItemCount(), 1);
  EXPECT_EQ(S(v.m_wndMainTab.GetItem(0)->GetCaption()), u"감시 영역 설정");

  // Combo contents and the selected defaults.
  std::vector<std::pair<std::u16string, int>> delays{{u"10 ms 쉼", 10}};
  // With the 10 ms item this gives 19 steps of 50 and then 6 steps of 100, 26 items in all. The
  // order counts as well, since the lists are compared item by item.
  for (int d = 50; d <= 950; d += 50) delays.emplace_back(W(std::to_string(d)) + u" ms 쉼", d);
  for (int d = 1000; d <= 1500; d += 100) delays.emplace_back(W(std::to_string(d)) + u" ms 쉼", d);
  EXPECT_EQ(Items(v.m_cmbDelay), delays);
  EXPECT_EQ(SelectedData(v.m_cmbDelay), 50);
  // The item data are the window alpha itself, so a higher transparency has a smaller number, down
  // to 0 for the last item.
  const std::vector<std::pair<std::u16string, int>> alphas{{u"불투명", 255},   {u"투명 10%", 229}, {u"투명 20%", 204},
                                                           {u"투명 30%", 178}, {u"투명 40%", 153}, {u"투명 50%", 127},
                                                           {u"투명 60%", 102}, {u"투명 70%", 76},  {u"투명 80%", 51},
                                                           {u"투명 90%", 25},  {u"투명 100%", 0}};
  EXPECT_EQ(Items(v.m_cmbAlpha), alphas);
  EXPECT_EQ(SelectedData(v.m_cmbAlpha), 255);
  EXPECT_EQ(Items(v.m_cmbComma),
            (std::vector<std::pair<std::u16string, int>>{{u"콤마 유지", 0}, {u"콤마 제거", 1}, {u"콤마 -> dot", 2}}));
  EXPECT_EQ(SelectedData(v.m_cmbComma), 0);
  EXPECT_EQ(Items(v.m_cmbLanguage), (std::vector<std::pair<std::u16string, int>>{{u"English 인식", 1},
                                                                                 {u"한글 인식", 2},
                                                                                 {u"Chinese", 3},
                                                                                 {u"Jappanese", 4},
                                                                                 {u"Vietnamese", 5},
                                                                                 {u"Thai", 6}}));
  EXPECT_EQ(SelectedData(v.m_cmbLanguage), 1);
  // The data are the character codes of the separators: 9 is TAB and 44 the comma.
  EXPECT_EQ(Items(v.m_cmbSeparator),
            (std::vector<std::pair<std::u16string, int>>{{u"TAB구분 저장", 9}, {u"CSV로 저장", 44}}));
  EXPECT_EQ(SelectedData(v.m_cmbSeparator), 44);

  // The list: the type column's choices, the drag key.
  CXTPReportColumn* typeColumn = v.m_wndAreaList.GetColumns()->Find(7);
  ASSERT_NE(typeColumn, nullptr);
  CXTPReportRecordItemEditOptions* options = typeColumn->GetEditOptions();
  EXPECT_EQ(options->GetConstraints()->GetCount(), 4);
  // These are the numbers GetCatchType returns, so 14 in the blank rows means float.
  const std::pair<int, const char16_t*> types[] = {
      {7, u"int(정수)"}, {14, u"float(실수)"}, {24, u"color(색깔)"}, {22, u"text(글자)"}};
  for (const auto& [value, caption] : types) {
    CXTPReportRecordItemConstraint* c = options->FindConstraint(static_cast<DWORD_PTR>(value));
    ASSERT_NE(c, nullptr) << value;
    EXPECT_EQ(S(c->m_strConstraint), caption);
  }
  EXPECT_EQ(S(v.m_wndAreaList.GetDragDropFormatName()), u"CAPTURE_AREA_REPORT");
  EXPECT_EQ(v.m_wndAreaList.GetDragDropFlags(), 7u);
  // The toolbar: open, save, reload, run and the time picker.
  CXTPControls* controls = v.m_wndToolBar.GetControls();
  ASSERT_NE(controls, nullptr);
  std::vector<int> visible;
  for (int i = 0; i < controls->GetCount(); ++i)
    if (controls->GetAt(i)->IsVisible()) visible.push_back(controls->GetAt(i)->GetID());
  // Only which buttons are visible is checked. Sorting takes their order on the bar out of the
  // comparison.
  std::sort(visible.begin(), visible.end());
  EXPECT_EQ(visible, (std::vector<int>{379, 415, 899, 57601, 57603}));
  ASSERT_NE(controls->FindControl(415), nullptr);
  EXPECT_EQ(S(controls->FindControl(415)->GetTooltip()), u"Start or Stop Monitoring");

  // The log window starts over at 5,000 characters.
  const std::u16string line(3000, u'a');
  // Two lines of 3,000 characters make 6,000, past the limit, so the first call returns FALSE and
  // the second TRUE, for having started over.
  EXPECT_FALSE(v.AppendLogText(line.c_str(), 0, 0, FALSE));
  EXPECT_TRUE(v.AppendLogText(line.c_str(), 0, 0, FALSE));
}

TEST_F(OcrView, LayoutFollowsTheTableWithLogFullOffAndOn) {
  OcrCaptureMngrWnd& v = view();
  CRect client;
  v.GetClientRect(&client);
  // In this test W is the client width and hides the string helper of the same name.
  const int W = client.Width();
  const int B = client.bottom;
  ASSERT_GT(W, 600);
  // GetWindowRect gives screen coordinates, so the rectangle is turned into the view's own before
  // it is compared with the table.
  auto rectOf = [&](CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    v.ScreenToClient(&r);
    return r;
  };
  // Most places count back from the right edge and so move with the width. The folder field takes
  // up the slack: it starts at 95 and is W - 685 wide, so it ends at W - 590, 25 pixels before the
  // name field.
  struct Place {
    CWnd* wnd;
    int x, y, width, height;  // height -1: a combo (its list height is not its shown height)
  } places[] = {
      {&v.m_lbl3659, 0, 42, 95, 22},
      {&v.m_editServer, 95, 42, W - 685, 22},
      {&v.m_chkErrorSave, W - 720, 64, 70, 22},
      {&v.m_btnGoDir, W - 645, 64, 55, 22},
      {&v.m_editLogName, W - 565, 42, 100, 22},
      {&v.m_cmbSeparator, W - 565, 63, 100, -1},
      {&v.m_chkAreas, W - 460, 42, 90, 22},
      {&v.m_chkTitle, W - 460, 64, 90, 22},
      {&v.m_chkRun, W - 365, 42, 75, 22},
      {&v.m_cmbAlpha, W - 365, 63, 75, -1},
      {&v.m_cmbComma, W - 285, 42, 75, -1},
      {&v.m_cmbDelay, W - 285, 64, 75, -1},
      {&v.m_lblValue, W - 205, 45, 75, 16},
      {&v.m_cmbLanguage, W - 205, 64, 75, -1},
      {&v.m_wndProgress, W - 125, 45, 45, 16},
      {&v.m_lblCount, W - 125, 64, 45, 16},
      {&v.m_chkLogFull, W - 75, 42, 80, 22},
      {&v.m_chkUtf8, W - 75, 64, 85, 21},
  };
  for (const Place& p : places) {
    const CRect r = rectOf(*p.wnd);
    EXPECT_EQ(r.left, p.x) << ::GetDlgCtrlID(p.wnd->GetSafeHwnd());
    EXPECT_EQ(r.top, p.y) << ::GetDlgCtrlID(p.wnd->GetSafeHwnd());
    EXPECT_EQ(r.Width(), p.width) << ::GetDlgCtrlID(p.wnd->GetSafeHwnd());
    // For the combos the place and the width are still checked and the height alone is left out.
    if (p.height >= 0) {
      EXPECT_EQ(r.Height(), p.height) << ::GetDlgCtrlID(p.wnd->GetSafeHwnd());
    }
  }
  // The upper tab ends at 64 + B - 185 = B - 121, one pixel above the log tab, which starts at B -
  // 120.
  EXPECT_EQ(rectOf(v.m_wndMainTab), CRect(0, 64, W, 64 + B - 185));
  EXPECT_EQ(rectOf(v.m_wndLogTab), CRect(0, B - 120, W, B));
  EXPECT_TRUE(v.m_wndMainTab.IsWindowVisible());

  Click(v.m_chkLogFull, true);
  EXPECT_FALSE(v.m_wndMainTab.IsWindowVisible());
  // With the upper tab hidden the log tab starts at that tab's top edge, 64, and keeps its own
  // bottom.
  EXPECT_EQ(rectOf(v.m_wndLogTab), CRect(0, 64, W, B));
  EXPECT_EQ(ProfileInt(u"LogFullWndMode"), 1);  // at once
  Click(v.m_chkLogFull, false);
  EXPECT_TRUE(v.m_wndMainTab.IsWindowVisible());
  EXPECT_EQ(ProfileInt(u"LogFullWndMode"), 0);
}

// ---- workbooks --------------------------------------------------------------------------------

class OcrViewWithBook : public OcrView {
 protected:
  // The book is written before the hub opens, so the view's first load already finds it.
  void BeforeOpen() override { MakeBook("capture_setting.xlsx", kThreeRows); }
};

TEST_F(OcrViewWithBook, ImportedRowsAreFollowedByBlankRowsAfterTheLargestId) {
  // The three rows of the book are followed by the same 20 blank rows as at a first start.
  ASSERT_EQ(RowCount(), 23);
  EXPECT_EQ(view().m_nBaseWndId, 4100);
  EXPECT_EQ(S(Row(0)->GetAreaName()), u"온도");
  EXPECT_EQ(S(Row(0)->GetPos()), u"10, 20, 30 x 40");
  // The letter in the type column is translated on import: "I" is stored as 7, the int type.
  EXPECT_EQ(Row(0)->GetCatchType(), 7);
  EXPECT_EQ(Row(1)->GetKeyNum(), 4100);
  EXPECT_FALSE(Row(2)->IsUse());
  for (int k = 0; k < 20; ++k) {
    CCheckAreaRecord* row = Row(3 + k);
    EXPECT_EQ(row->GetNumberValue(1), 4 + k);
    EXPECT_EQ(S(row->GetAreaName()), u"AREA " + W(std::to_string(4 + k)));
    // A blank row's id is the base plus its row index. With base 4100 and index 3 the first one is
    // 4103, so blank ids cannot meet an imported one.
    EXPECT_EQ(row->GetKeyNum(), 4103 + k);
    EXPECT_TRUE(row->IsUse());
    EXPECT_EQ(row->GetCatchType(), 14);
  }
}

TEST_F(OcrViewWithBook, ImportTakesTheChosenBookAndBadRowsAreSkippedOrClamped) {
  korvath::testing::MessageBoxes boxes;
  // One fault per row: an id that is text, no use mark and no name, an id and a type out of range,
  // and a position that cannot be read. The third and fourth ids also show which value the base is
  // taken from.
  const std::string bad = MakeBook("bad.xlsx", R"PY([
      ["O", "글자 키", "abc", "", "1, 2, 3 x 4", "I"],
      [None, None, 4444, "", "1, 2, 3 x 4", "I"],
      ["O", "큰 키", 250000, "", "5, 6, 7 x 8", 99],
      ["O", "위치 없음", 4200, "", "zz", "F"],
  ])PY");
  AnswerDialogs(bad);
  Command(siltra::kCmdImport);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_TRUE(lastDialog_.open);
  EXPECT_EQ(lastDialog_.initialName, u"captures.xlsx");
  ASSERT_EQ(lastDialog_.filters.size(), 3u);
  EXPECT_EQ(lastDialog_.filters[0].first, u"Comand Excel File(*.xlsx)");
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"성공적으로 불러들였습니다"});
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_EQ(view().m_szAreaBookPath, Sys(bad));
  // The nameless row is dropped, so the rows behind it move up: the id 250000 stands in row 1 and
  // 4200 in row 2.
  ASSERT_EQ(RowCount(), 3 + 20);           // the row without a name is not a row
  EXPECT_EQ(Row(0)->GetKeyNum(), 0);       // not a number
  EXPECT_EQ(Row(1)->GetKeyNum(), 100000);  // clamped
  EXPECT_EQ(view().m_nBaseWndId, 100000);
  // The blank rows go on from the clamped base, 100000 + 3, so their ids may lie above the limit
  // for imported ones.
  EXPECT_EQ(Row(3)->GetKeyNum(), 100003);
  // Rows without a usable id or position get no window.
  Click(view().m_chkAreas, true);
  EXPECT_EQ(view().FindAreaWnd(0), nullptr);
  EXPECT_NE(view().FindAreaWnd(100000), nullptr);
  EXPECT_EQ(view().FindAreaWnd(4200), nullptr);

  // A book without rows: the list stays, the error message.
  boxes.shown.clear();
  // The script still writes a proper workbook with the right sheet. It just has no rows, so this
  // is not the case of an unreadable file.
  const std::string empty = MakeBook("empty.xlsx", "[]");
  AnswerDialogs(empty);
  Command(siltra::kCmdImport);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"불러들인 데이터가 없습니다"});
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // The failed import must not take over the path either, or a later reload or save would go to
  // the empty book.
  EXPECT_EQ(view().m_szAreaBookPath, Sys(bad));
  // Cancel does nothing.
  boxes.shown.clear();
  AnswerDialogs("");
  Command(siltra::kCmdImport);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OcrViewWithBook, ReloadWithAMissingBookKeepsTheRows) {
  // The view read the book when it opened, so only the reload meets the missing file.
  std::remove((programFolder_ + "/capture_setting.xlsx").c_str());
  korvath::testing::MessageBoxes boxes;
  Command(siltra::kCmdRefresh);
  EXPECT_TRUE(boxes.shown.empty());  // 379 shows nothing
  // The old rows have to outlive a failed read, so the list may be emptied only once new rows are
  // there.
  ASSERT_EQ(RowCount(), 23);
  EXPECT_EQ(S(Row(0)->GetAreaName()), u"온도");
}

TEST_F(OcrView, ExportAsksForABookThenSavesIntoIt) {
  korvath::testing::MessageBoxes boxes;
  // Just this one row gets a position, so just this one may reach the book. The minimum holds a
  // comma to show that it is written as text and not as a number.
  Row(0)->SetPos(u"10, 20, 30 x 40");
  Row(0)->SetMinValue(u"1,000");
  const std::string book = programFolder_ + "/saved.xlsx";
  AnswerDialogs(book);
  Command(siltra::kCmdExport);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_FALSE(lastDialog_.open);
  EXPECT_EQ(lastDialog_.initialName, u"capture_setting.xlsx");
  EXPECT_EQ(lastDialog_.defaultExt, u"xls");
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Saved"});
  const std::string out = RunPython(programFolder_, R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["감시 영역 설정"]
print([ws.cell(row=6, column=c).value for c in range(2, 10)])
print(ws.max_row)
)PY",
                                    book);
  EXPECT_NE(out.find("['O', 'AREA 1', 4000, '', '10, 20, 30 x 40', 'float', '1,000', '']"), std::string::npos) << out;
  EXPECT_NE(out.find("\n6\n"), std::string::npos) << out;  // the rows without a position are not written
  // The book exists now: Ctrl+S saves without asking.
  boxes.shown.clear();
  const int before = dialogs_;
  // The dialog hook is still set and would count another dialog, so an unchanged count shows that
  // none was opened.
  Command(siltra::kCmdExport);
  EXPECT_EQ(dialogs_, before);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Saved"});
  // A file that is not a workbook is never replaced.
  korvath::testing::WriteFile(book, "not a book");
  boxes.shown.clear();
  Command(siltra::kCmdExport);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Failed"});
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

// ---- area windows -----------------------------------------------------------------------------

TEST_F(OcrView, QualificationRulesDecideWhichRowsGetWindows) {
  OcrCaptureMngrWnd& v = view();
  // The two flags differ for id 999, which qualifies by its position but gets no window below
  // 1000. The id 99 fails even the first rule. A top of 0 is refused and a top of 1 accepted, so
  // the limit lies between ids 1001 and 1005.
  struct Case {
    int id;
    const char16_t* pos;
    bool qualifies;  // "감시영역 ON", alpha, title
    bool window;     // what "감시영역 ON" leaves
  } cases[] = {
      {999, u"10, 10, 50 x 20", true, false},                                             // below 1000: never a window
      {1000, u"10, 10, 50 x 20", true, true},   {1001, u"10, 0, 50 x 20", false, false},  // top 0
      {1002, u"-1, 10, 50 x 20", false, false}, {1003, u"10, 10, 0 x 20", false, false}, {1004, u"", false, false},
      {99, u"10, 10, 50 x 20", false, false},   {1005, u"10, 1, 5 x 5", true, true},
  };
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    CCheckAreaRecord* row = Row(i);
    // Cell 4 holds the id. It is changed in the row before any window exists, so nothing is bound
    // to the old id yet.
    row->SetNumberValue(4, cases[i].id);
    row->SetPos(cases[i].pos);
    EXPECT_EQ(OcrCaptureMngrWnd::RowQualifies(row, nullptr), cases[i].qualifies) << cases[i].id;
  }
  Click(v.m_chkAreas, true);
  for (const Case& c : cases) {
    OcrCaptureWnd* wnd = v.FindAreaWnd(c.id);
    EXPECT_EQ(wnd != nullptr, c.window) << c.id;
    if (wnd) {
      EXPECT_TRUE(wnd->IsWindowVisible()) << c.id;
      EXPECT_TRUE(wnd->m_bInUse);
      // The window points at the row record itself, not at a copy, so later edits of the row and
      // moves of the window meet in one place.
      EXPECT_EQ(wnd->Row(), v.RowOfId(c.id));
      EXPECT_EQ(wnd->Name(), S(v.RowOfId(c.id)->GetAreaName()));
      EXPECT_EQ(wnd->GetStyle() & (WS_POPUP | WS_BORDER), static_cast<DWORD>(WS_POPUP | WS_BORDER));
    }
  }
  // The return value counts the windows shown: those of 1000 and 1005. The blank rows after the
  // table have no position and add nothing.
  EXPECT_EQ(v.ShowAreaWindows(TRUE, 1), 2);
  Click(v.m_chkAreas, false);
  // Switching off hides the windows and does not destroy them, so the lookup still finds this one.
  EXPECT_FALSE(v.FindAreaWnd(1000)->IsWindowVisible());

  // The top-0 row is skipped by the alpha and the title too, but "확인" makes its window.
  Pick(v.m_cmbAlpha, 127);
  Click(v.m_chkTitle, false);
  // Neither the alpha nor the title change may create a window for a row that does not qualify.
  EXPECT_EQ(v.FindAreaWnd(1001), nullptr);
  // The button follows a looser rule than the switch: it accepts a top of 0.
  EXPECT_TRUE(PressPosButton(Row(2), 2));
  OcrCaptureWnd* top0 = v.FindAreaWnd(1001);
  ASSERT_NE(top0, nullptr);
  EXPECT_TRUE(top0->IsWindowVisible());
  EXPECT_EQ(top0->Alpha(), 127);  // made with the current alpha and title flag
  EXPECT_FALSE(top0->m_bShowTitle);
  // The alpha goes only to windows whose row qualifies, so this one keeps the value it was made
  // with.
  Pick(v.m_cmbAlpha, 255);
  EXPECT_EQ(top0->Alpha(), 127);  // skipped
  EXPECT_EQ(v.FindAreaWnd(1000)->Alpha(), 255);
  Click(v.m_chkTitle, true);
  EXPECT_FALSE(top0->m_bShowTitle);
  EXPECT_TRUE(v.FindAreaWnd(1000)->m_bShowTitle);
  // "확인" of a row below 1000 makes nothing.
  EXPECT_TRUE(PressPosButton(Row(0), 2));
  EXPECT_EQ(v.FindAreaWnd(999), nullptr);
}

TEST_F(OcrView, HugePositionsGiveWindowsWithinTheScreen) {
  OcrCaptureMngrWnd& v = view();
  // The first row is far too large in size. In the second, left plus width is 2147483000 + 5000,
  // more than a 32-bit int can hold, so the right edge must not be worked out before the values
  // are limited.
  Row(0)->SetPos(u"10, 10, 99999999 x 88888888");
  Row(1)->SetPos(u"2147483000, 10, 5000 x 20");
  EXPECT_TRUE(PressPosButton(Row(0), 2));
  EXPECT_TRUE(PressPosButton(Row(1), 2));
  Click(v.m_chkAreas, true);
  v.DrainPosted();
  // Made no larger than the virtual screen and within its reach.
  const int screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  for (int id : {4000, 4001}) {
    OcrCaptureWnd* wnd = v.FindAreaWnd(id);
    ASSERT_NE(wnd, nullptr) << id;
    CRect r;
    wnd->GetWindowRect(&r);
    EXPECT_LE(r.Width(), screenWidth) << id;
    EXPECT_LE(r.Height(), screenHeight) << id;
    EXPECT_LE(r.left, GetSystemMetrics(SM_XVIRTUALSCREEN) + screenWidth) << id;
    // The inner area is checked as well as the window, since its size decides how much is copied
    // from the screen.
    EXPECT_LE(wnd->AreaRect().Width(), screenWidth) << id;  // what a capture copies
  }
}

TEST_F(OcrView, AlphaItemsReachTheWindowsAndAreSavedAtOnce) {
  OcrCaptureMngrWnd& v = view();
  Row(0)->SetPos(u"100, 100, 80 x 30");
  ASSERT_TRUE(PressPosButton(Row(0), 2));
  OcrCaptureWnd* wnd = v.FindAreaWnd(4000);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->Alpha(), 255);
  for (int p = 0; p <= 100; p += 10) {
    // The integer division drops the rest: 30 percent gives (25500 - 7650) / 100 = 178, and 50
    // percent gives 127. These have to match the combo's item data, or Pick finds nothing.
    const int alpha = p == 0 ? 255 : (25500 - 255 * p) / 100;
    Pick(v.m_cmbAlpha, alpha);
    EXPECT_EQ(v.m_nCaptureWndAlpha, alpha) << p;
    EXPECT_EQ(wnd->Alpha(), alpha) << p;
    EXPECT_EQ(ProfileInt(u"m_nCaptureWndAlpha"), alpha) << p;
  }
  // The loop ends at alpha 0, so this pick shows that a fully transparent window can be brought
  // back.
  Pick(v.m_cmbAlpha, 127);
  EXPECT_EQ(wnd->Alpha(), 127);
}

class OcrViewStoredAlphaZero : public OcrView {
 protected:
  // Alpha 0 can be picked and is stored, but it does not come back: a stored 0 is read as 127, so
  // the areas are visible again at the next start.
  void BeforeOpen() override { WriteInt(u"m_nCaptureWndAlpha", 0); }
};

TEST_F(OcrViewStoredAlphaZero, StoredZeroComesBackAs127) {
  EXPECT_EQ(view().m_nCaptureWndAlpha, 127);
  EXPECT_EQ(SelectedData(view().m_cmbAlpha), 127);
}

TEST_F(OcrView, MovingAWindowRewritesItsRowAndAnOrphanChangesNothing) {
  OcrCaptureMngrWnd& v = view();
  Row(0)->SetPos(u"100, 100, 80 x 30");
  Row(1)->SetPos(u"300, 100, 80 x 30");
  ASSERT_TRUE(PressPosButton(Row(0), 2));
  ASSERT_TRUE(PressPosButton(Row(1), 2));
  OcrCaptureWnd* first = v.FindAreaWnd(4000);
  OcrCaptureWnd* second = v.FindAreaWnd(4001);
  ASSERT_TRUE(first && second);
  // A window made for a stored position copies exactly that position: its
  // frame lies around it, so a move writes back what was stored.
  EXPECT_EQ(first->AreaRect(), CRect(100, 100, 180, 130));
  CRect windowRect;
  first->GetWindowRect(&windowRect);
  // SWP_NOSIZE makes the call ignore the two zero sizes. Only the left edge moves, so the row's
  // position goes from 100 to 110 and its size stays.
  first->SetWindowPos(nullptr, windowRect.left + 10, windowRect.top, 0, 0,
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  EXPECT_EQ(S(Row(0)->GetPos()), u"110, 100, 80 x 30");
  first->SetWindowPos(nullptr, 240, 180, 150, 60, SWP_NOZORDER | SWP_NOACTIVATE);
  const CRect area = first->AreaRect();
  // The given rectangle is the outer one. The area copied lies inside the frame, so it starts one
  // frame width further right and is two frame widths narrower than 150.
  EXPECT_EQ(area.left, 240 + first->FrameWidth());
  EXPECT_EQ(area.Width(), 150 - 2 * first->FrameWidth());
  const std::u16string want = W(std::to_string(area.left) + ", " + std::to_string(area.top) + ", " +
                                std::to_string(area.Width()) + " x " + std::to_string(area.Height()));
  EXPECT_EQ(S(Row(0)->GetPos()), want);
  EXPECT_EQ(S(Row(1)->GetPos()), u"300, 100, 80 x 30");

  // A reload from a book without 4000: its window loses its row, 4001's is re-bound.
  MakeBook("capture_setting.xlsx", R"PY([["O", "둘", 4001, "", "300, 100, 80 x 30", "I", "1", "9"]])PY");
  Command(siltra::kCmdRefresh);
  // One row from the book and 20 blank ones. The blank ids start at 4002, so none of them takes
  // the id 4000 again.
  ASSERT_EQ(RowCount(), 21);
  EXPECT_EQ(v.RowOfId(4000), nullptr);
  // The window outlives its row, so its pointer has to be cleared on the reload; a record that is
  // gone must not be written to when the window moves.
  EXPECT_EQ(first->Row(), nullptr);
  EXPECT_EQ(second->Row(), v.RowOfId(4001));
  // The row of 4001 was at index 1 and is now at index 0, so the window has to be bound by id and
  // not by place.
  EXPECT_EQ(second->Row(), Row(0));
  // The texts are copied before the move, so a change in any row, blank ones included, would be
  // seen.
  const std::vector<std::u16string> before = [&] {
    std::vector<std::u16string> p;
    for (int i = 0; i < RowCount(); ++i) p.push_back(S(Row(i)->GetPos()));
    return p;
  }();
  first->SetWindowPos(nullptr, 400, 400, 90, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  for (int i = 0; i < RowCount(); ++i) EXPECT_EQ(S(Row(i)->GetPos()), before[i]) << i;
  // The re-bound window writes into its new row.
  second->SetWindowPos(nullptr, 500, 300, 90, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  const CRect moved = second->AreaRect();
  EXPECT_EQ(S(Row(0)->GetPos()), W(std::to_string(moved.left) + ", " + std::to_string(moved.top) + ", " +
                                   std::to_string(moved.Width()) + " x " + std::to_string(moved.Height())));
}

TEST_F(OcrView, UseBoxShowsOrHidesTheRowWindowAndColoursTheCell) {
  OcrCaptureMngrWnd& v = view();
  CCheckAreaRecord* row = Row(0);
  row->SetPos(u"100, 100, 80 x 30");
  // Setting the check value changes the cell and does not tell the view, so the list's
  // notification is sent by hand.
  row->SetCheckValue(2, 0);
  EXPECT_EQ(NotifyCell(row, XTP_NM_REPORT_CHECKED, 2), 1);
  EXPECT_EQ(row->GetItem(2)->GetBackgroundColor(), RGB(255, 255, 255));
  EXPECT_TRUE(row->IsModified());
  OcrCaptureWnd* wnd = v.FindAreaWnd(4000);
  ASSERT_NE(wnd, nullptr);  // made, hidden
  // Unchecking creates the window if there is none and leaves it hidden, so the later check only
  // has to show it.
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_FALSE(wnd->m_bInUse);
  row->SetCheckValue(2, 1);
  EXPECT_EQ(NotifyCell(row, XTP_NM_REPORT_CHECKED, 2), 1);
  EXPECT_EQ(row->GetItem(2)->GetBackgroundColor(), RGB(255, 0, 0));
  EXPECT_TRUE(wnd->IsWindowVisible());
  EXPECT_FALSE(wnd->m_bInUse);  // a window keeps the flag it was made with
  // A right click is remembered and opens nothing.
  EXPECT_EQ(NotifyCell(Row(3), NM_RCLICK, 8), 1);
  EXPECT_EQ(v.m_nClickedList, siltra::kAreaListId);
  EXPECT_EQ(v.m_nClickedRow, 3);
}

TEST_F(OcrView, RecogniseButtonCapturesTheRowAndShowsTheTitleAgain) {
  OcrCaptureMngrWnd& v = view();
  // Without a position there is no window and nothing to copy.
  EXPECT_TRUE(PressPosButton(Row(1), 1));
  EXPECT_EQ(v.FindAreaWnd(4001), nullptr);
  // The wait is bounded, so a job that never ends fails the test after ten seconds and does not
  // hang it. The count of finished jobs is read only after it.
  ASSERT_TRUE(v.WaitIdle(10000));
  EXPECT_EQ(v.SinglesDone(), 0);

  Row(0)->SetPos(u"100, 100, 80 x 30");
  EXPECT_TRUE(PressPosButton(Row(0), 1));
  OcrCaptureWnd* wnd = v.FindAreaWnd(4000);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(v.WaitIdle(10000));
  EXPECT_EQ(v.SinglesDone(), 1);
  // The title flag is looked at once the job is over, because the capture may change it while it
  // runs.
  EXPECT_TRUE(wnd->m_bShowTitle);
}

// ---- settings ---------------------------------------------------------------------------------

TEST_F(OcrView, CombosAreSavedAtOnceAndEverySettingRoundTrips) {
  OcrCaptureMngrWnd& v = view();
  Pick(v.m_cmbDelay, 1200);
  // The value is read from the profile while the window is still open, so this proves the save at
  // the pick and not the one at the end.
  EXPECT_EQ(ProfileInt(u"m_mustDelay"), 1200);
  Pick(v.m_cmbComma, 2);
  EXPECT_EQ(ProfileInt(u"m_comma_parse_on"), 2);
  Pick(v.m_cmbSeparator, 9);
  EXPECT_EQ(ProfileInt(u"m_log_separator"), 9);
  Pick(v.m_cmbLanguage, 2);
  EXPECT_EQ(ProfileInt(u"m_languageType"), 2);
  EXPECT_EQ(v.m_nLanguageType.load(), 2);
  Click(v.m_chkErrorSave, false);
  EXPECT_EQ(v.m_bErrorSaveOn, 0);
  // The marker shows that the key has not been written yet, although the member has already
  // changed. Combos are stored at the pick, this box only at the end.
  EXPECT_EQ(ProfileInt(u"m_bErrorSaveOn"), -12345);  // written when the window goes
  v.m_szOcrLogFileName = u"20260101_000000.txt";
  v.m_szBuildLogFilePath = u"C:\\keep\\me.txt";
  v.m_nErrorImageMax = 250;
  // The picker takes a whole date and time, so a valid day is filled in as well, although only the
  // time of day is stored.
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 1;
  t.wDay = 2;
  t.wHour = 7;
  t.wMinute = 8;
  t.wSecond = 9;
  v.m_wndTimePicker.SetTime(&t);

  CloseHub();  // the monitor saves as its window goes
  EXPECT_EQ(ProfileInt(u"m_bErrorSaveOn"), 0);
  // The time is packed in decimal digits as hours * 10000 + minutes * 100 + seconds: 70000 + 800 +
  // 9 = 70809.
  EXPECT_EQ(ProfileInt(u"AutoBuildHxMxS"), 70809);
  EXPECT_EQ(ProfileInt(u"m_nErrorImageMax"), 250);
  EXPECT_EQ(ProfileText(u"OcrLogFileName"), u"20260101_000000.txt");
  EXPECT_EQ(ProfileText(u"BuildLogFilePath"), u"C:\\keep\\me.txt");
  EXPECT_EQ(ProfileText(u"OcrLogFileDir"), programFolderW_ + u"logs\\");
  OpenHub();
  // The view is fetched again, since v belongs to the hub that was closed.
  OcrCaptureMngrWnd& again = view();
  EXPECT_EQ(again.m_nMustDelay, 1200);
  EXPECT_EQ(SelectedData(again.m_cmbDelay), 1200);
  EXPECT_EQ(again.m_nCommaParseOn, 2);
  EXPECT_EQ(SelectedData(again.m_cmbComma), 2);
  EXPECT_EQ(again.m_nLogSeparator, 9);
  EXPECT_EQ(SelectedData(again.m_cmbSeparator), 9);
  EXPECT_EQ(again.m_nLanguageType.load(), 2);
  EXPECT_EQ(SelectedData(again.m_cmbLanguage), 2);
  // The chosen language stays 2 and only the one in use falls back, so the choice takes effect
  // once its data is there.
  EXPECT_EQ(again.m_szLanguage, "eng");  // no kor data in the program folder
  EXPECT_EQ(again.m_bErrorSaveOn, 0);
  EXPECT_EQ(again.m_chkErrorSave.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(again.m_nErrorImageMax, 250);
  EXPECT_EQ(std::u16string(again.m_editLogName.GetWindowText()), u"20260101_000000.txt");
  EXPECT_EQ(again.m_szBuildLogFilePath, u"C:\\keep\\me.txt");
  EXPECT_EQ(again.ReadTimePickerHxMxS(), 70809);
}

class OcrViewOddSettings : public OcrView {
 protected:
  void BeforeOpen() override {
    // Each part wraps by itself and carries nothing over: 25 hours become 1, 61 minutes become 1
    // and 75 seconds become 15, packed as 10115.
    WriteInt(u"AutoBuildHxMxS", 256175);  // 25 h 61 min 75 s
    WriteInt(u"m_mustDelay", 3);
    WriteInt(u"m_log_separator", 7);
    WriteInt(u"m_comma_parse_on", 9);
    WriteInt(u"m_languageType", 42);
    WriteInt(u"m_nErrorImageMax", 0);
    WriteInt(u"m_nCaptureWndAlpha", 900);
    platform::AppProfile().WriteProfileString(kSection, Key(u"OcrLogFileDir").c_str(),
                                              std::u16string(300, u'd').c_str());
  }
};

TEST_F(OcrViewOddSettings, OutOfRangeValuesAreClamped) {
  OcrCaptureMngrWnd& v = view();
  EXPECT_EQ(v.ReadTimePickerHxMxS(), 10115);  // 1:01:15
  // Out-of-range values are treated in two ways. The delay, the image limit and the alpha go to
  // their nearest bound (3 to 10, 0 to 1, 900 to 255). The separator, the comma mode and the
  // language go back to their defaults.
  EXPECT_EQ(v.m_nMustDelay, 10);
  EXPECT_EQ(v.m_nLogSeparator, 44);
  EXPECT_EQ(v.m_nCommaParseOn, 0);
  EXPECT_EQ(v.m_nLanguageType.load(), 1);
  EXPECT_EQ(v.m_nErrorImageMax, 1);
  EXPECT_EQ(v.m_nCaptureWndAlpha, 255);
  // The stored text of 300 characters is cut to 259, not thrown away.
  EXPECT_EQ(v.m_szOcrLogFileDir, std::u16string(259, u'd'));
  CloseHub();
  // Settings are read when the hub opens, so the new value is written while it is closed. The open
  // before has already shown the lower bound, this one shows the upper.
  WriteInt(u"m_nErrorImageMax", 5000000);
  OpenHub();
  EXPECT_EQ(view().m_nErrorImageMax, 1000000);
}

// ---- commands ---------------------------------------------------------------------------------

TEST_F(OcrView, GoDirOpensExistingFoldersOnly) {
  korvath::testing::MessageBoxes boxes;
  std::vector<platform::ui::ShellExecuteRequest> opened;
  // The hook stands in for the shell: it keeps the request and reports success, so no folder
  // window is opened by the test.
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r);
    return true;
  });
  OcrCaptureMngrWnd& v = view();
  Command(siltra::kOcrButtonGoDir, BN_CLICKED);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].operation, u"open");
  EXPECT_EQ(opened[0].file, programFolderW_ + u"logs\\");
  EXPECT_TRUE(boxes.shown.empty());

  const std::u16string missing = programFolderW_ + u"no_such_folder\\";
  // The command takes the folder from the edit field as it stands, so changing the field is enough
  // and the stored setting plays no part.
  v.m_editServer.SetWindowText(missing.c_str());
  Command(siltra::kOcrButtonGoDir, BN_CLICKED);
  // The list still holds the one request from the first press, so the missing folder never reached
  // the shell.
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // A file is not a folder; an empty field does nothing.
  korvath::testing::WriteFile(programFolder_ + "/a_file.txt", "x");
  v.m_editServer.SetWindowText((programFolderW_ + u"a_file.txt").c_str());
  Command(siltra::kOcrButtonGoDir, BN_CLICKED);
  EXPECT_EQ(opened.size(), 1u);
  boxes.shown.clear();
  v.m_editServer.SetWindowText(u"");
  Command(siltra::kOcrButtonGoDir, BN_CLICKED);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OcrView, DropsAddSolutionRowsWithIdsOfTheirOwn) {
  korvath::testing::MessageBoxes boxes;
  OcrCaptureMngrWnd& v = view();
  // One file with its ending in capitals, one that does not belong and one project file. Two rows
  // are added and the text file is passed over without a message, because something else in the
  // drop was accepted.
  v.OnDroppedFiles({u"C:\\src\\app.SLN", u"C:\\src\\readme.txt", u"C:\\src\\lib.vcxproj"});
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(RowCount(), 22);
  EXPECT_EQ(S(Row(20)->GetAreaName()), u"영역 21");
  // The list had 20 rows and the base id 4000, so the first added row gets 4020 and the next 4021.
  EXPECT_EQ(Row(20)->GetKeyNum(), 4020);
  EXPECT_EQ(Row(21)->GetKeyNum(), 4021);
  EXPECT_TRUE(Row(21)->IsUse());
  EXPECT_EQ(Row(21)->GetCatchType(), 14);
  // The records and the displayed rows are counted apart, so this shows that the list was
  // refreshed after the drop.
  EXPECT_EQ(v.m_wndAreaList.GetRows()->GetCount(), 22);

  // Only the last ending counts, so "b.sln.bak" is no solution. With nothing accepted there is one
  // message for the whole drop, and it names the last file.
  v.OnDroppedFiles({u"C:\\a.txt", u"C:\\b.sln.bak"});
  EXPECT_EQ(RowCount(), 22);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"솔루션 파일만 가능합니다.\n------\nC:\\b.sln.bak"});
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(OcrView, DropReloadAndImportAreRefusedWhileMonitoring) {
  korvath::testing::MessageBoxes boxes;
  OcrCaptureMngrWnd& v = view();
  // The book and the dialog answer are both ready, so the reload and the import would succeed if
  // they were not refused. That makes the unchanged 20 rows below a real proof.
  MakeBook("capture_setting.xlsx", kThreeRows);
  AnswerDialogs(programFolder_ + "/capture_setting.xlsx");
  // Only the state word is set and no run is started, so the test has no capture work to wait for.
  Words::Armed(v).store(siltra::kJobAutomatic);  // as a run sets it
  ASSERT_TRUE(v.MonitorBusy());
  v.OnDroppedFiles({u"C:\\src\\app.sln"});
  Command(siltra::kCmdRefresh);
  Command(siltra::kCmdImport);
  // The refusal comes before the file dialog, so the user is not asked for a book that would then
  // be turned down.
  EXPECT_EQ(dialogs_, 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>(3, u"감시가 진행중이거나 감시중입니다."));
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(RowCount(), 20);
  EXPECT_EQ(S(Row(0)->GetAreaName()), u"AREA 1");
  Words::Armed(v).store(0);
  boxes.shown.clear();
  // With the word cleared the same command works at once and brings the 3 rows of the book and 20
  // blank ones.
  Command(siltra::kCmdRefresh);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(RowCount(), 23);
}

TEST_F(OcrView, ARunLocksTheListAndTheStopGivesItsOwnDragKeyBack) {
  CMyReportCtrl& list = view().m_wndAreaList;
  view().LockAreaList(true);
  EXPECT_FALSE(list.IsAllowEdit());
  EXPECT_FALSE(list.GetReportHeader()->IsAllowColumnSort());
  // The lock clears the drag flags altogether, so the unlock has to set both the format name and
  // the flags again. The values below are the ones the list had at its first start.
  EXPECT_EQ(list.GetDragDropFlags(), 0u);
  view().LockAreaList(false);
  EXPECT_TRUE(list.IsAllowEdit());
  EXPECT_TRUE(list.GetReportHeader()->IsAllowColumnSort());
  EXPECT_EQ(S(list.GetDragDropFormatName()), u"CAPTURE_AREA_REPORT");
  EXPECT_EQ(list.GetDragDropFlags(), 7u);
}

// ---- the window's end -------------------------------------------------------------------------

TEST_F(OcrView, TheWindowsEndSavesOnceAndDestroysTheAreaWindows) {
  OcrCaptureMngrWnd& v = view();
  Row(0)->SetPos(u"100, 100, 80 x 30");
  ASSERT_TRUE(PressPosButton(Row(0), 2));
  // The handle is kept by value, because the window object is gone afterwards and only the handle
  // can still be asked about.
  const HWND area = v.FindAreaWnd(4000)->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(area));
  // The member is set directly, past the combo that saves at once, so 700 can reach the profile
  // only through the save at the window's end.
  v.m_nMustDelay = 700;
  ASSERT_TRUE(v.DestroyWindow());
  EXPECT_FALSE(::IsWindow(area));
  // DestroyWindow ends the window and not the C++ object, which belongs to the hub, so its members
  // can still be read here.
  EXPECT_TRUE(v.m_areaWnds.empty());
  EXPECT_FALSE(v.m_pEngine);
  EXPECT_EQ(ProfileInt(u"m_mustDelay"), 700);
  // Once: the hub's end later saves nothing more.
  WriteInt(u"m_mustDelay", 11);
  CloseHub();
  EXPECT_EQ(ProfileInt(u"m_mustDelay"), 11);
}

TEST_F(OcrView, TheHubsEndDestroysTheAreaWindowsWithTheView) {
  OcrCaptureMngrWnd& v = view();
  Row(0)->SetPos(u"100, 100, 80 x 30");
  ASSERT_TRUE(PressPosButton(Row(0), 2));
  const HWND area = v.FindAreaWnd(4000)->GetSafeHwnd();
  // The hub's window is closed here without CloseHub, so the view object is still there for the
  // checks that follow.
  hub().Close();
  EXPECT_FALSE(::IsWindow(area));
  EXPECT_TRUE(v.m_areaWnds.empty());
  // Nothing changed the delay, so finding the default 50 and not the marker shows that this way of
  // closing saves the settings too.
  EXPECT_EQ(ProfileInt(u"m_mustDelay"), 50);
}

}  // namespace
