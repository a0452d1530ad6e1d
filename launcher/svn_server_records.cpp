// The rows of the Subversion server page's lists.
#include "svn_server_records.h"

#include "my_report_items.h"
#include "report_cell_buttons.h"

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr LPCTSTR kInitCaption = u"초기화";
constexpr LPCTSTR kCreateCaption = u"*생성* ";

// A null pointer becomes an empty cell, so the constructors below accept null for their texts.
CXTPReportRecordItem* Text(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }

// Any nonzero BOOL is stored as 1.
CXTPReportRecordItem* Check(BOOL checked) { return new CMyReportRecordItemCheck(checked ? 1 : 0); }
}  // namespace

// ---- CSVNRepoRecord ---------------------------------------------------------------

CSVNRepoRecord::CSVNRepoRecord(int index, LPCTSTR name, LPCTSTR folder, LPCTSTR comment, BOOL isRepository,
                               BOOL anonRead, BOOL anonWrite) {
  // The order of the AddItem calls fixes the cell numbers. The getters and SetRepository address
  // cells by number, so a cell inserted in the middle shifts all that follow.
  AddItem(Text(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(index)));
  REPORT_CELL_ADD_BUTTON(AddItem(Text(name)), u"... ", SVN_REPO_BTN_OPEN, 22, 0, 2, 1);
  AddItem(Text(folder));
  AddItem(new CXTPReportRecordItemNumber(0));
  AddItem(Text(comment));
  AddItem(Check(isRepository));
  // SetRepository later finds this button by the icon index given here, so the two must use the
  // same constant.
  REPORT_CELL_ADD_BUTTON(AddItem(Text(u"?")), isRepository ? kInitCaption : kCreateCaption, SVN_REPO_BTN_INIT, 42, 0,
                         2, 1);
  AddItem(Text(u""));
  AddItem(Check(anonRead));
  AddItem(Check(anonWrite));
  // Must come after the cells are added, since it looks up cells 6 and 7; it also sets the
  // background, which Check does not.
  SetRepository(isRepository);
}

CSVNRepoRecord::~CSVNRepoRecord() = default;

// Keeps tick, background and button caption in agreement, so a row that changes state later should
// go through here rather than through the check cell alone.
void CSVNRepoRecord::SetRepository(BOOL isRepository) {
  SetCheckValue(6, isRepository ? 1 : 0);
  if (CXTPReportRecordItem* cell = GetItem(6)) cell->SetBackgroundColor(isRepository ? SVN_REPO_ROW_COLOR : kWhite);
  if (CXTPReportRecordItem* cell = GetItem(7)) {
    CXTPReportRecordItemControls* controls = cell->GetItemControls();
    // A cell without controls gives a null list, which the loop condition catches before GetSize
    // is called.
    for (int i = 0; controls && i < controls->GetSize(); ++i) {
      CXTPReportRecordItemControl* button = controls->GetAt(i);
      // Other buttons in the cell keep their captions.
      if (button && button->GetIconIndex() == SVN_REPO_BTN_INIT)
        button->SetCaption(isRepository ? kInitCaption : kCreateCaption);
    }
  }
}

// ---- CSVNUserGroupRecord ----------------------------------------------------------

CSVNUserGroupRecord::CSVNUserGroupRecord(int groupIdx, LPCTSTR name, int count, LPCTSTR members, LPCTSTR comment) {
  AddItem(Text(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(groupIdx)));
  // A new row always starts unticked, as the constructor takes no value for it.
  AddItem(Check(FALSE));
  AddItem(Text(name));
  // The count is stored as passed and not derived from the members text, so the caller must keep
  // the two consistent.
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(count)));
  AddItem(Text(members));
  AddItem(Text(comment));
}

CSVNUserGroupRecord::~CSVNUserGroupRecord() = default;

// ---- CSVNAuthRecord ---------------------------------------------------------------

CSVNAuthRecord::CSVNAuthRecord(int repoIdx, int parentIdx, int dirIdx, int userIdx, LPCTSTR folder, LPCTSTR id,
                               LPCTSTR userName, BOOL read, BOOL write, LPCTSTR flags, BOOL isNew) {
  AddItem(Text(isNew ? u"*" : u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(repoIdx)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(parentIdx)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(dirIdx)));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(userIdx)));
  AddItem(Text(folder));
  AddItem(Text(id));
  AddItem(Text(userName));
  AddItem(Check(read));
  AddItem(Check(write));
  AddItem(Text(flags));
  // Existing rows skip this, so loading them does not mark them as changed here.
  if (isNew) SetModified(1, -1, -1);
}

CSVNAuthRecord::~CSVNAuthRecord() = default;

// ---- CSvnLogRecord ----------------------------------------------------------------

CSvnLogRecord::CSvnLogRecord(int number, LPCTSTR category, int userIdx, LPCTSTR author, LPCTSTR title,
                             LPCTSTR details, const SYSTEMTIME* date, int revision, int count, double score,
                             double total) {
  AddItem(Text(u""));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(number)));
  AddItem(Text(category));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(userIdx)));
  AddItem(Text(author));
  AddItem(Text(title));
  AddItem(Text(details));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(revision)));
  // A null date is replaced by an all-zero time, so the date cell is still created and the cells
  // after it keep their numbers.
  SYSTEMTIME none{};
  AddItem(new CMyReportRecordItemDate(date ? date : &none, u"%Y-%m-%d"));
  AddItem(new CXTPReportRecordItemNumber(static_cast<double>(count)));
  CXTPReportRecordItem* scoreCell = AddItem(new CXTPReportRecordItemNumber(score, u"%.2f"));
  scoreCell->SetTextColor(ScoreColor(score));
  // Bold has its own limit, apart from the colours: a score of 8 is red in normal weight, 75 is
  // red and bold.
  if (score > 70) scoreCell->SetBold(TRUE);
  AddItem(new CXTPReportRecordItemNumber(total, u"%.2f"));
}

CSvnLogRecord::~CSvnLogRecord() = default;

COLORREF CSvnLogRecord::ScoreColor(double score) {
  // The limits are tested from the highest down and the first match wins. Each is exclusive: 7 is
  // magenta, 4 is blue, and 2 is black, as are zero and negative scores.
  if (score > 7) return RGB(255, 0, 0);
  if (score > 4) return RGB(255, 0, 255);
  if (score > 2) return RGB(0, 0, 255);
  return RGB(0, 0, 0);
}
