// The court-document view's lawsuit workbook under the test hub (offscreen
// Qt): loading into the list box and the party and keyword lists, the
// lawsuit choice, new and completed lawsuits, Save and its questions, with
// books made and read back by openpyxl.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "court_book_fixture.h"
#include "message_boxes.h"
#include "msg_input_box.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "value_records.h"

namespace {

using siltra::CSCourtDocWnd;

// Conversion goes through QString in both directions, so Hangul literals, file paths and combo
// texts all take the same UTF-8 to UTF-16 route.
std::u16string U16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }
std::string U8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// What the next input box showed, and the answer it got.
struct InputBoxSeen {
  // Stays false when no matching box ever came up, which is why the tests check it as well as the
  // texts.
  bool shown = false;
  std::u16string prompt, initial;
};

// Answers the next input box titled `title` with `answer` (Cancel for null)
// once its loop runs; the box's prompt and initial text go into `seen`.
void AnswerInputBox(const char16_t* title, const char16_t* answer, std::shared_ptr<InputBoxSeen> seen) {
  // Call this before the code that opens the box: that call does not return until the box closes,
  // so the answer has to be waiting on a timer already.
  const QString t = QString::fromUtf16(title);
  const std::u16string text = answer ? answer : u"";
  // Null and u"" are different answers. Null presses Cancel and leaves the edit alone, while u""
  // empties the edit and presses OK.
  const bool cancel = !answer;
  // The function sits behind a shared pointer because it schedules itself again and must outlive
  // this call. It also captures that pointer, a cycle which is broken only by setting *poll to
  // null, so each way of ending has to do that.
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [t, text, cancel, poll, seen](int left) {
    // The box is found by its visible window title alone; the title passed in must match exactly,
    // and the first match is answered.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == t) {
        HWND dlg = platform::ui::WindowOf(w);
        seen->shown = true;
        seen->prompt = platform::ui::GetWindowTextString(GetDlgItem(dlg, CMsgInputBox::IDC_PROMPT));
        // The initial text is read before setText replaces it, otherwise `initial` would hold the
        // test's own answer.
        if (auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT)))) {
          seen->initial = edit->text().toStdU16String();
          if (!cancel) edit->setText(QString::fromStdU16String(text));
        }
        // The button press is posted, not sent, so this timer callback can finish before the
        // dialog handles the command and closes.
        PostMessage(dlg, WM_COMMAND, cancel ? IDCANCEL : IDOK, 0);
        *poll = nullptr;
        // Clearing *poll destroyed the running closure with its captures, so nothing captured may
        // be used past that point; leaving at once keeps to that.
        return;
      }
    // One look every 20 ms. Starting from 250 this makes 251 looks, about five seconds, and then
    // gives up without an answer, with `shown` still false.
    if (left > 0)
      QTimer::singleShot(20, [poll, left] {
        // A cleared function means the polling has ended, and calling an empty std::function would
        // throw.
        if (*poll) (*poll)(left - 1);
      });
    else
      *poll = nullptr;
  };
  QTimer::singleShot(20, [poll] {
    if (*poll) (*poll)(250);
  });
}

// Returns the rows in list order, empty padding rows included. A null record collection gives an
// empty vector, and a row of another type gives a null entry that still counts in the size. The
// list keeps ownership, so fetch the rows again after a load or a new choice.
std::vector<CMyReportRecordBase*> Records(CMyReportCtrl& list) {
  std::vector<CMyReportRecordBase*> out;
  CXTPReportRecords* records = list.GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i)
    out.push_back(dynamic_cast<CMyReportRecordBase*>(records->GetAt(i)));
  return out;
}

// Columns as the tests use them: 1 is the row number and 2 the check mark. In the party lists 3 is
// the case number, 6 the name, 7 the identity number and 8 the address; in the keyword list 3 is
// the category and 6 the text. The row must not be null.
std::u16string Cell(CMyReportRecordBase* r, int item) { return r->GetTextValue(item).GetString(); }

std::vector<std::u16string> Lines(CComboBox& combo) {
  std::vector<std::u16string> out;
  for (int i = 0; i < combo.GetCount(); ++i) out.push_back(combo.GetLBText(i));
  return out;
}

class CourtLawsuits : public siltra_test::HubFixture {
 protected:
  // Keeps the base SetUp from opening the hub, because the workbook has to be in the program
  // folder before the court view loads it. Start opens the hub instead.
  CourtLawsuits() { openInSetUp_ = false; }
  void SetUp() override {
    siltra_test::HubFixture::SetUp();
    // GTEST_SKIP leaves SetUp here and the test body is not run, so the paths left empty below are
    // never used.
    if (!court_test::HaveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is missing";
    dir = programFolder_;
    book = dir + "/" + U8(siltra::court::kWorkbookName);
  }
  // The court view under the hub, shown, with the fixture book in the
  // program folder when `withBook`.
  CSCourtDocWnd& Start(bool withBook = true) {
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // returns a reference. The book is written before OpenHub so that the first load finds it.
    if (withBook) EXPECT_TRUE(court_test::RunPython(dir, court_test::kMakeBook, book));
    OpenHub();
    hub().Show(siltra_test::TestHub::kCourtDoc);
    return hub().court;
  }
  ::testing::AssertionResult Read(const std::string& checks) {
    // The checks run after kReadBook in one script, which is where their names rows, law, kw and v
    // come from. They look at the file on disk, so they prove what was written and not what the
    // view holds in memory. A Python assert that fails makes the result false.
    return court_test::RunPython(dir, std::string(court_test::kReadBook) + checks, book);
  }
  std::string dir, book;
};

// A lawsuit line reads "case number / title : plaintiff; defendant @ start~end". With no end date
// the "~" part is left out, as here, and a line with dates ends in a blank that the comparisons
// need.
constexpr char16_t kLine200[] = u"2023가단200 / 손해배상 : 박민수; 최지우 @ 2023-05-02 ";
constexpr char16_t kLine100[] = u"2023가합100 / 대여금 : 홍길동; 김철수 @ 2023-03-01~2023-09-30 ";

TEST_F(CourtLawsuits, LoadListsInProgressLawsuitsSelectsTheLastAndPadsTheLists) {
  CSCourtDocWnd& v = Start();
  // The book holds a third lawsuit, 2022나300, marked "X" as completed, and it must not appear
  // among the lines.
  EXPECT_EQ(Lines(v.m_cmbLawsuits), (std::vector<std::u16string>{kLine200, kLine100}));
  EXPECT_EQ(v.m_cmbLawsuits.GetCurSel(), 1);
  EXPECT_EQ(v.m_szShownCaseNo, u"2023가합100");

  // 25 plaintiffs and no empty row; 2 defendants and 18 empty rows.
  auto plaintiffs = Records(v.m_wndPlaintiffs);
  // Lists are filled up to 20 rows but never cut to 20: 25 parties stay 25, while 2 defendants get
  // 18 empty rows. ASSERT guards the indexing that follows.
  ASSERT_EQ(plaintiffs.size(), 25u);
  EXPECT_EQ(Cell(plaintiffs[0], 3), u"2023가합100");
  EXPECT_EQ(Cell(plaintiffs[0], 6), u"원고1");
  EXPECT_EQ(Cell(plaintiffs[0], 7), u"800101-1234567");
  EXPECT_EQ(Cell(plaintiffs[24], 8), u"서울 25길");
  auto defendants = Records(v.m_wndDefendants);
  ASSERT_EQ(defendants.size(), 20u);
  EXPECT_EQ(Cell(defendants[1], 6), u"이영희");
  EXPECT_EQ(Cell(defendants[2], 6), u"");
  EXPECT_EQ(Cell(defendants[2], 3), u"");
  // Padding rows are numbered and checked like filled ones: the row at index 19 carries number 20.
  EXPECT_EQ(defendants[19]->GetNumberValue(1), 20);
  EXPECT_EQ(defendants[19]->GetCheckValue(2), 1);

  // Three keyword rows, then empty ones to 8, numbered on, with "상세".
  auto keywords = Records(v.m_wndKeywords);
  ASSERT_EQ(keywords.size(), 8u);
  EXPECT_EQ(Cell(keywords[0], 3), u"준비서면");
  EXPECT_EQ(Cell(keywords[2], 6), u"참고서면");
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(keywords[i]->GetNumberValue(1), i + 1) << i;
    CXTPReportRecordItem* value = keywords[i]->GetItem(6);
    // Stops the test before the next line would go through a null item or null controls.
    ASSERT_TRUE(value && value->HasItemControls()) << i;
    EXPECT_EQ(value->GetItemControls()->GetAt(0)->GetCaption(), u"상세") << i;
  }
  EXPECT_EQ(keywords[7]->GetItem(6)->GetItemControls()->GetAt(0)->GetSize().cx, 26);
  EXPECT_EQ(keywords[7]->GetCheckValue(2), 1);

  // Choosing the other line shows its parties.
  v.m_cmbLawsuits.SetCurSel(0);
  // Setting the selection from code sends no change notice in Win32, so the handler is called by
  // hand, as a user's choice would do.
  v.OnLawsuitChosen();
  EXPECT_EQ(v.m_szShownCaseNo, u"2023가단200");
  // The title is the text between "/" and ":" with its blanks kept, so the expected value has one
  // on each side.
  EXPECT_EQ(v.m_curLawsuit.title, u" 손해배상 ");
  plaintiffs = Records(v.m_wndPlaintiffs);
  ASSERT_EQ(plaintiffs.size(), 20u);
  EXPECT_EQ(Cell(plaintiffs[0], 6), u"박민수");
  // The book has "박민수:1/대구;  ; 정수:2/광주" here. The blank middle entry is passed over, so 정수 lands
  // at index 1 and not 2, and padding starts at index 2.
  EXPECT_EQ(Cell(plaintiffs[1], 6), u"정수");
  EXPECT_EQ(Cell(plaintiffs[1], 8), u"광주");
  EXPECT_EQ(Cell(plaintiffs[2], 6), u"");
}

TEST_F(CourtLawsuits, BadBooksLeaveEmptyListsWithoutAMessage) {
  // Made before Start, so that a box raised by the very first load would be recorded too.
  korvath::testing::MessageBoxes boxes;
  korvath::testing::WriteFile(book, "this is text, not a workbook\n");
  // Passing false keeps the text file just written; true would replace it with the fixture book.
  CSCourtDocWnd& v = Start(false);
  EXPECT_EQ(v.m_cmbLawsuits.GetCount(), 0);
  // With no lawsuit to show, the party lists get no padding at all, while the keyword list still
  // gets its 8 empty rows.
  EXPECT_EQ(Records(v.m_wndPlaintiffs).size(), 0u);
  EXPECT_EQ(Records(v.m_wndKeywords).size(), 8u);
  // A book without the two sheets: nothing qualifies.
  ASSERT_TRUE(court_test::RunPython(dir, R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = "Other"
wb.active.cell(row=7, column=3, value="소송정보")
wb.active.cell(row=7, column=4, value=12345)
wb.save(sys.argv[1])
)PY",
                                    book));
  // Loads again in the open view. The label and number in the sheet "Other" must not be picked up
  // as a lawsuit.
  v.LoadLawsuitBook();
  EXPECT_EQ(v.m_cmbLawsuits.GetCount(), 0);
  EXPECT_EQ(Records(v.m_wndKeywords).size(), 8u);
  EXPECT_TRUE(boxes.shown.empty()) << U8(boxes.Last());
}

TEST_F(CourtLawsuits, NewLawsuitIsAskedAddedSelectedAndWritten) {
  CSCourtDocWnd& v = Start();
  korvath::testing::MessageBoxes boxes;
  auto seen = std::make_shared<InputBoxSeen>();
  AnswerInputBox(siltra::court::kNewLawsuitTitle, u"2024가단7 / 약정금 : 갑회사; 을 @ 2024-01-02", seen);
  v.OnNewLawsuit();
  ASSERT_TRUE(seen->shown);
  EXPECT_EQ(seen->prompt, siltra::court::kNewLawsuitPrompt);
  // The box opens with a pattern to type over. Sending that pattern back unchanged is refused,
  // which the refusals test checks.
  EXPECT_EQ(seen->initial, u"소송번호 / 소송 제목 : 원고; 피고");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes.shown[0].text,
            u"소송번호 정보를 입력할까요?\n-----\n소송번호 : 2024가단7\n제목 : 약정금\n원고 : 갑회사\n피고 : "
            u"을\n\n변경할까요?");
  const auto lines = Lines(v.m_cmbLawsuits);
  ASSERT_EQ(lines.size(), 3u);
  // The date typed after "@" is missing from the new line, yet it is stored: the book check below
  // finds 2024-01-02 in column 9.
  EXPECT_EQ(lines[2], u"2024가단7 / 약정금 : 갑회사; 을");
  EXPECT_EQ(v.m_cmbLawsuits.GetCurSel(), 2);
  EXPECT_EQ(v.m_szShownCaseNo, u"2024가단7");
  EXPECT_EQ(Records(v.m_wndPlaintiffs).size(), 20u);
  // Indexes into a lawsuit row: 1 is "O" for open or "X" for completed, 4 the title, 5 the
  // plaintiff, 7 and 8 the two party texts, 9 and 11 the start and end dates, 12 the folder. The
  // last two checks make sure that adding one lawsuit leaves the completed one and the 25 parties
  // of another as they were.
  EXPECT_TRUE(Read(R"PY(
r = rows(law)
assert r["2024가단7"][1] == "O" and r["2024가단7"][4] == "약정금" and r["2024가단7"][5] == "갑회사", r["2024가단7"]
assert r["2024가단7"][9] == "2024-01-02", r["2024가단7"]
assert r["2022나300"][1] == "X" and r["2022나300"][12] == "/srv/300", r["2022나300"]
assert len(r["2023가합100"][7].split("; ")) == 25
)PY"));
}

TEST_F(CourtLawsuits, DuplicateLawsuitReplacesItsLine) {
  CSCourtDocWnd& v = Start();
  korvath::testing::MessageBoxes boxes;
  auto seen = std::make_shared<InputBoxSeen>();
  AnswerInputBox(siltra::court::kNewLawsuitTitle, u"2023가단200 / 새 제목 : 가; 나", seen);
  v.OnNewLawsuit();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text,
            u"소송번호 중복됩니다.\n아래의 정보로 변경할까요?\n-----\n소송번호 : 2023가단200\n제목 : 새 제목\n원고 : "
            u"가\n피고 : 나\n-----\n\n정보를 변경할까요?");
  // The old line is removed and the new one goes to the end, so the count stays at 2 and kLine100
  // moves up to index 0.
  EXPECT_EQ(Lines(v.m_cmbLawsuits), (std::vector<std::u16string>{kLine100, u"2023가단200 / 새 제목 : 가; 나"}));
  // The party text must come back unchanged, even with its blank middle entry, although the list
  // on screen passes over that entry.
  EXPECT_TRUE(Read(R"PY(
r = rows(law)
assert r["2023가단200"][4] == "새 제목" and r["2023가단200"][5] == "가", r["2023가단200"]
# its parties stay
assert r["2023가단200"][7] == "박민수:1/대구;  ; 정수:2/광주", r["2023가단200"][7]
)PY"));
}

TEST_F(CourtLawsuits, NewLawsuitRefusalsAndAnswersThatChangeNothing) {
  CSCourtDocWnd& v = Start();
  // An unchanged write time at the end shows that none of the cases saved the book.
  const auto before = std::filesystem::last_write_time(book);
  // `boxes` holds the expected message texts in order, and an empty list means that no message may
  // appear. Cancel is silent, a missing case number or the untouched pattern gives an error, and a
  // complete line answered No gives only the question.
  struct Case {
    const char16_t* typed;  // null: Cancel
    int answer;
    std::vector<std::u16string> boxes;
  } cases[] = {
      {nullptr, IDYES, {}},
      {u"소송번호 / 소송 제목 : 원고; 피고", IDYES, {u"소송번호를 입력해 주세요."}},
      {u"  / 제목 : 갑; 을", IDYES, {u"소송번호를 입력해 주세요."}},
      {u"", IDYES, {u"소송번호를 입력해 주세요."}},
      {u"2030가1 / x : a; b",
       IDNO,
       {u"소송번호 정보를 입력할까요?\n-----\n소송번호 : 2030가1\n제목 : x\n원고 : a\n피고 : b\n\n변경할까요?"}},
  };
  for (const Case& c : cases) {
    // A new recorder for each case, so texts from the case before cannot count in this one.
    korvath::testing::MessageBoxes boxes;
    boxes.answer = c.answer;
    auto seen = std::make_shared<InputBoxSeen>();
    AnswerInputBox(siltra::court::kNewLawsuitTitle, c.typed, seen);
    v.OnNewLawsuit();
    EXPECT_TRUE(seen->shown);
    EXPECT_EQ(boxes.Texts(), c.boxes) << (c.typed ? U8(c.typed) : "cancel");
    // Picks out the error cases: the one remaining case with a message is the question answered
    // No, which is not an error.
    if (!c.boxes.empty() && c.answer == IDYES) {
      EXPECT_EQ(boxes.shown[0].caption, u"ERROR");
      EXPECT_NE(boxes.shown[0].type & MB_ICONSTOP, 0u);
    }
    EXPECT_EQ(v.m_cmbLawsuits.GetCount(), 2);
    // Three in memory against two in the combo box, because completed lawsuits stay in m_book
    // without being listed.
    EXPECT_EQ(v.m_book.lawsuits.size(), 3u);
  }
  EXPECT_EQ(std::filesystem::last_write_time(book), before);
}

TEST_F(CourtLawsuits, CompleteKeepsTheFolderAndEmptiesTheSelection) {
  CSCourtDocWnd& v = Start();
  {
    // The inner block ends this recorder before the second one is made further down, which
    // therefore starts with no messages.
    korvath::testing::MessageBoxes boxes;
    v.OnCompleteLawsuit();  // the selected 2023가합100
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              u"2023가합100 소송을 완료처리 할까요?\n완료처리 하면, 엑셀에 완료로 저장되며, 목록에만 표시되지 "
              u"않습니다.\n\n소송을 완료처리 할까요?");
  }
  EXPECT_EQ(Lines(v.m_cmbLawsuits), (std::vector<std::u16string>{kLine200}));
  EXPECT_EQ(v.m_cmbLawsuits.GetCurSel(), -1);
  EXPECT_EQ(Records(v.m_wndPlaintiffs).size(), 25u);  // kept until the next choice
  // Only the mark goes from "O" to "X"; dates and folder have to survive. The script is a C++ raw
  // string, so Python sees the doubled backslashes and reads D:\cases\100.
  EXPECT_TRUE(Read(R"PY(
a = rows(law)["2023가합100"]
assert a[1] == "X" and a[12] == "D:\\cases\\100" and a[9] == "2023-03-01" and a[11] == "2023-09-30", a
)PY"));
  korvath::testing::MessageBoxes boxes;
  v.OnCompleteLawsuit();  // nothing selected
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"소송 정보가 없습니다."}));
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // A line whose case number the book does not know. It is selected but matches nothing, which is
  // a different error from having no selection.
  v.m_cmbLawsuits.SetCurSel(v.m_cmbLawsuits.AddString(u"2099가9 / 없는 소송"));
  v.OnCompleteLawsuit();
  EXPECT_EQ(boxes.Last(), u"일치하는 소송 정보가 없습니다.");
  boxes.answer = IDNO;
  v.m_cmbLawsuits.SetCurSel(0);
  v.OnCompleteLawsuit();
  // Both lines are still there, kLine200 and the unknown one, since No must remove nothing.
  EXPECT_EQ(v.m_cmbLawsuits.GetCount(), 2);
  EXPECT_EQ(v.m_book.LawsuitValue(u"2023가단200")[0], u'손');
}

TEST_F(CourtLawsuits, SaveAsksByWhatChangedAndWritesWholeTexts) {
  CSCourtDocWnd& v = Start();
  korvath::testing::MessageBoxes boxes;
  // Nothing changed: the lawsuit sheet may still be written.
  v.SaveLawsuitBook();
  // An unchanged book still leads to a question, and Yes goes on to write it, hence two messages.
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"변경된 것이 없습니다.\n소송 정보 부분만이라도 저장할까요?", u"Saved"}));
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");

  // A party row typed in, one 1,600 characters long.
  auto defendants = Records(v.m_wndDefendants);
  // Indexes 2 and 3 are the first padding rows after 김철수 and 이영희. Typing into them adds parties,
  // each written as "name:number/address" and joined with "; ".
  defendants[2]->SetTextValue(6, u"Kim Corp");
  defendants[2]->SetTextValue(7, u"110111-0000000");
  // The no-break spaces around the name must be trimmed when saving; the book is expected to hold
  // "Long:/" and then the address.
  defendants[3]->SetTextValue(6, u"\u00A0Long\u00A0");
  defendants[3]->SetTextValue(8, std::u16string(1600, u'주').c_str());
  // Emptied before each save so that Texts() holds the messages of that save alone.
  boxes.shown.clear();
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"소송정보를 저장할까요?", u"Saved"}));
  EXPECT_TRUE(Read(R"PY(
d = rows(law)["2023가합100"][8]
parts = d.split("; ")
assert parts[:3] == ["김철수:700101-1000000/부산", "이영희:/", "Kim Corp:110111-0000000/"], parts[:3]
assert parts[3] == "Long:/" + "주" * 1600, (len(parts[3]), parts[3][:10])
)PY"));

  // Letter case alone is a change.
  defendants[2]->SetTextValue(6, u"KIM Corp");
  boxes.shown.clear();
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"소송정보를 저장할까요?", u"Saved"}));
  EXPECT_TRUE(Read(R"PY(
assert "KIM Corp:110111-0000000/" in rows(law)["2023가합100"][8].split("; ")
)PY"));

  // Keywords: two rows of one category are one text; the other categories stay.
  auto keywords = Records(v.m_wndKeywords);
  keywords[1]->SetTextValue(6, u"갑제;을제;병제");
  boxes.shown.clear();
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u" 키워드 정보를 저장할까요?", u"Saved"}));
  EXPECT_TRUE(Read(R"PY(
k = {v(kw, i, 3): v(kw, i, 4) for i in range(5, kw.max_row) if v(kw, i, 3)}
assert k == {"준비서면": "준비서면;답변서;참고서면", "서증": "갑제;을제;병제"}, k
)PY"));

  // Both, answered No: nothing written, the maps keep the change.
  keywords[0]->SetTextValue(6, u"준비서면");
  defendants[2]->SetTextValue(6, u"");
  const auto before = std::filesystem::last_write_time(book);
  boxes.shown.clear();
  boxes.answer = IDNO;
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"소송정보 + 키워드 정보를 모두 저장할까요?"}));
  EXPECT_EQ(std::filesystem::last_write_time(book), before);
  // The map's key type is a non-const pointer, hence the cast. The literal has a different address
  // from the stored key, so the lookup works only if the map compares the texts.
  auto kept = v.m_book.keywords.find(const_cast<TCHAR*>(u"준비서면"));
  ASSERT_NE(kept, v.m_book.keywords.end());
  EXPECT_EQ(std::u16string(kept->second), u"준비서면;참고서면");
}

TEST_F(CourtLawsuits, PartiesOfALawsuitAddedInTheViewAreSaved) {
  CSCourtDocWnd& v = Start();
  korvath::testing::MessageBoxes boxes;
  auto seen = std::make_shared<InputBoxSeen>();
  AnswerInputBox(siltra::court::kNewLawsuitTitle, u"2024가단7 / 약정금 : 갑; 을", seen);
  v.OnNewLawsuit();
  // Rows typed below are saved under the case shown, so going on with another case selected would
  // test the wrong lawsuit.
  ASSERT_EQ(v.m_szShownCaseNo, u"2024가단7");
  Records(v.m_wndPlaintiffs)[0]->SetTextValue(6, u"갑");
  Records(v.m_wndPlaintiffs)[0]->SetTextValue(8, u"서울");
  Records(v.m_wndDefendants)[0]->SetTextValue(6, u"을");
  boxes.shown.clear();
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(), (std::vector<std::u16string>{u"소송정보를 저장할까요?", u"Saved"}));
  // Missing parts leave their separators behind: a name with an address gives "갑:/서울", and a name
  // alone gives "을:/".
  EXPECT_TRUE(Read(R"PY(
a = rows(law)["2024가단7"]
assert a[7] == "갑:/서울" and a[8] == "을:/", a
)PY"));
  // Read again: the parties come back with the lawsuit.
  v.LoadLawsuitBook();
  // After the reload the added lawsuit is the third line, index 2, behind the two from the fixture
  // book.
  v.m_cmbLawsuits.SetCurSel(2);
  v.OnLawsuitChosen();
  EXPECT_EQ(Cell(Records(v.m_wndPlaintiffs)[0], 8), u"서울");
}

TEST_F(CourtLawsuits, SaveWithoutABookAsksForOneAndReportsAFailedWrite) {
  CSCourtDocWnd& v = Start(false);
  std::vector<platform::ui::FileDialogRequest> asked;
  // Drives the hook below: while empty the dialog counts as cancelled, otherwise these paths are
  // the ones chosen.
  std::vector<std::u16string> answer;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen = answer;
        return !answer.empty();
      });
  korvath::testing::MessageBoxes boxes;
  v.SaveLawsuitBook();  // cancelled
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].initialName, u"law_doc_config.xlsx");
  EXPECT_EQ(asked[0].defaultExt, u"xls");
  ASSERT_EQ(asked[0].filters.size(), 2u);
  EXPECT_EQ(asked[0].filters[0].second, u"*.xls;*.xlsx");
  // Cancelling the file dialog ends the save quietly, with neither a question nor a failure
  // message.
  EXPECT_TRUE(boxes.shown.empty());

  // The folder does not exist, so the write is bound to fail after the question has been answered.
  answer = {U16(dir + "/no/such/folder/x.xlsx")};
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"변경된 것이 없습니다.\n소송 정보 부분만이라도 저장할까요?", u"Failed"}));
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  // The chosen path is kept even though writing to it failed.
  EXPECT_EQ(v.m_szWorkbookPath, answer[0]);
  // The hook refers to this test's local variables, so it has to be removed before they go out of
  // scope.
  platform::ui::SetFileDialogTestHook(nullptr);
}

TEST_F(CourtLawsuits, ALoadWithNoLawsuitLeavesThePartiesToNoCase) {
  CSCourtDocWnd& v = Start();
  // Every lawsuit completed in the book: the reload lists none.
  ASSERT_TRUE(court_test::RunPython(dir, R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for r in range(6, 12):
    wb["소송 목록"].cell(row=r, column=2, value="X")
wb.save(sys.argv[1])
)PY",
                                    book));
  v.LoadLawsuitBook();
  EXPECT_EQ(v.m_cmbLawsuits.GetCount(), 0);
  // The view showed 2023가합100 before the reload. Forgetting that case number ties the party rows
  // to no lawsuit, so the save below cannot put them in place of its 25 stored plaintiffs.
  EXPECT_EQ(v.m_szShownCaseNo, u"");
  korvath::testing::MessageBoxes boxes;
  v.SaveLawsuitBook();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::u16string>{u"변경된 것이 없습니다.\n소송 정보 부분만이라도 저장할까요?", u"Saved"}));
  EXPECT_TRUE(Read(R"PY(
assert len(rows(law)["2023가합100"][7].split("; ")) == 25
)PY"));
}

}  // namespace
