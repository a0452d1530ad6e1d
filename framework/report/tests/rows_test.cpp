// The framework's row classes: the command row and the tool rows (columns,
// cell kinds, colours, accessors, defaults, dynamic creation).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmd_message_record.h"
#include "tool_records.h"

namespace {

// In a COLORREF the low byte is red, so 0x0000FF below is red and 0xFF00FF is magenta. White is a
// real colour that cleared flags write, while the default constant marks a cell that got no
// colour; the tests keep the two apart.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kUnset = XTP_REPORT_COLOR_DEFAULT;

// One letter per cell class: T toolkit text, N toolkit number, C check, O
// option, H hex, D date, M number with decimals.
std::string Kinds(CXTPReportRecord& record) {
  // One letter is appended per cell in column order, so the string's length is the column count
  // and position n stands for column n. A class outside the list gives '?', which keeps later
  // letters in place and makes a comparison fail at the right column.
  std::string out;
  for (int i = 0; i < record.GetItemCount(); ++i) {
    const std::string name = record.GetItem(i)->GetRuntimeClass()->m_lpszClassName;
    if (name == "CXTPReportRecordItemText") out += 'T';
    else if (name == "CXTPReportRecordItemNumber") out += 'N';
    else if (name == "CMyReportRecordItemCheck") out += 'C';
    else if (name == "CMyRecItemOptions") out += 'O';
    else if (name == "CMyReportRecordItemHexNum") out += 'H';
    else if (name == "CMyReportRecordItemDate") out += 'D';
    else if (name == "CMyReportRecordItemNumber") out += 'M';
    else out += '?';
  }
  return out;
}

// Adjacent literals join into one string of 13 + 6 + 2 + 17 + 8 = 46 letters. With zero-based
// columns the groups start at 0, 13, 19, 21 and 38, which helps to find a column such as 39, the
// second letter of the last group.
const char* const kCmdKinds = "TNTCOCCCNTNHT" "TTTTTT" "CD" "TTTTTTTTTTTTTTTTT" "MHTMNTTT";

// A command row whose text argument n is "tn" and whose flags are `flags`.
std::unique_ptr<CCmdMessageRecord> MakeCmd(int flags, int optionMode = 0, const SYSTEMTIME* date = nullptr,
                                           int cmdType = 2) {
  // Both arrays hold two bytes, matching the code length 2 passed below. The constructor gets bare
  // pointers, so it can't learn the array size, and a larger length here would need longer arrays.
  static const BYTE code[] = {0x12, 0x34};
  static const BYTE after[] = {0xAB, 0xCD};
  // The number in "tn" counts constructor arguments from one, not columns: t12 is the twelfth
  // argument and lands in column 9. Since the texts differ, a value in a wrong column shows which
  // argument went astray. The same flag value fills the five check arguments.
  return std::make_unique<CCmdMessageRecord>(
      7, 3, optionMode, u"t4", flags, cmdType, flags, flags, flags, 5, 2, u"t12", code, u"t14", u"t15", u"t16", u"t17",
      u"t18", u"t19", u"t20", flags, u"t22", u"t23", u"t24", u"t25", u"t26", u"t27", u"t28", u"t29", u"t30", u"t31",
      date, u"t33", u"t34", u"t35", u"t36", u"t37", u"t38", after, u"t40", u"t41", 0.25, 1.5, 9, u"t45", u"t46");
}

TEST(CmdMessageRecord, ColumnsKindsAndTextAccessors) {
  auto row = MakeCmd(1);
  EXPECT_EQ(row->GetItemCount(), 46);
  EXPECT_EQ(Kinds(*row), kCmdKinds);
  // Every text column against the argument that fills it.
  const struct {
    // The accessors are held as member pointers so that one loop can call them all. Columns 16 and
    // 21 are listed twice because two getters read the same cell there.
    CString (CCmdMessageRecord::*get)();
    int column;
    const char16_t* text;
  } texts[] = {
      {&CCmdMessageRecord::GetCommandTitle, 9, u"t12"},   {&CCmdMessageRecord::GetCmd, 12, u"t14"},
      {&CCmdMessageRecord::GetAppCode, 13, u"t15"},       {&CCmdMessageRecord::GetAppName, 14, u"t16"},
      {&CCmdMessageRecord::GetBuildTarget, 15, u"t17"},   {&CCmdMessageRecord::GetBuildMode, 16, u"t18"},
      {&CCmdMessageRecord::GetModelGroup, 16, u"t18"},    {&CCmdMessageRecord::GetModel, 17, u"t19"},
      {&CCmdMessageRecord::GetModelVersion, 18, u"t20"},  {&CCmdMessageRecord::GetVersionFile, 21, u"t41"},
      {&CCmdMessageRecord::GetCommentText2, 21, u"t41"},  {&CCmdMessageRecord::GetSrcDir, 22, u"t33"},
      {&CCmdMessageRecord::GetOutDir, 23, u"t34"},        {&CCmdMessageRecord::GetRepoOrgDir, 24, u"t35"},
      {&CCmdMessageRecord::GetTargetDir, 25, u"t36"},     {&CCmdMessageRecord::GetDeviceTargetDir, 26, u"t37"},
      {&CCmdMessageRecord::GetExeFileName, 27, u"t22"},   {&CCmdMessageRecord::GetUiPkgFiles, 28, u"t23"},
      {&CCmdMessageRecord::GetUiResFiles, 29, u"t24"},    {&CCmdMessageRecord::GetGitTargetDir, 30, u"t26"},
      {&CCmdMessageRecord::GetSoReleaseDir, 31, u"t25"},  {&CCmdMessageRecord::GetExeFileName2, 32, u"t27"},
      {&CCmdMessageRecord::GetUiPkgFiles2, 33, u"t28"},   {&CCmdMessageRecord::GetUiResFiles2, 34, u"t29"},
      {&CCmdMessageRecord::GetGitTargetDir2, 35, u"t31"}, {&CCmdMessageRecord::GetSoReleaseDir2, 36, u"t30"},
      {&CCmdMessageRecord::GetPreCmd, 37, u"t38"},        {&CCmdMessageRecord::GetPostCmd, 40, u"t40"},
      {&CCmdMessageRecord::GetSentMsg, 43, u"t45"},       {&CCmdMessageRecord::GetSentTime, 44, u"t46"},
  };
  for (const auto& t : texts) {
    // The accessor and the raw column are compared with the same text, so a failure tells whether
    // the getter reads the wrong cell or the constructor filled the wrong one.
    EXPECT_EQ(((*row).*t.get)(), t.text) << t.column;
    EXPECT_EQ(row->GetTextValue(t.column), t.text) << t.column;
  }
  // In text mode column 2 shows the group text itself. Columns 44 and 45 both carry the last
  // argument, t46, and just column 44 has an accessor in the table above.
  EXPECT_EQ(row->GetTextValue(2), u"t4");
  EXPECT_EQ(row->GetTextValue(45), u"t46");
  // Setters write their own column.
  const struct {
    // The setters are checked through GetTextValue, not through their getters, since a setter and
    // getter that shared a wrong column would otherwise agree with each other.
    void (CCmdMessageRecord::*set)(LPCTSTR);
    int column;
  } setters[] = {
      {&CCmdMessageRecord::SetCommandTitle, 9}, {&CCmdMessageRecord::SetCmd, 12},
      {&CCmdMessageRecord::SetAppCode, 13},     {&CCmdMessageRecord::SetAppName, 14},
      {&CCmdMessageRecord::SetBuildTarget, 15}, {&CCmdMessageRecord::SetModelGroup, 16},
      {&CCmdMessageRecord::SetModel, 17},       {&CCmdMessageRecord::SetModelVersion, 18},
      {&CCmdMessageRecord::SetCommentText2, 21}, {&CCmdMessageRecord::SetSrcDir, 22},
      {&CCmdMessageRecord::SetOutDir, 23},      {&CCmdMessageRecord::SetGitTargetDir, 30},
  };
  for (const auto& s : setters) {
    ((*row).*s.set)(u"new");
    EXPECT_EQ(row->GetTextValue(s.column), u"new") << s.column;
  }
}

TEST(CmdMessageRecord, NumbersChecksCodesAndColours) {
  // Running with 0 and 1 covers both branches of the colours that depend on flags, while the
  // numbers and code bytes must come out the same both times.
  for (int flags : {0, 1}) {
    auto row = MakeCmd(flags);
    EXPECT_EQ(row->GetNumberValue(1), 7);
    EXPECT_EQ(row->GetCmdCodePos(), 5);
    EXPECT_EQ(row->GetCmdCodeLength(), 2);
    EXPECT_DOUBLE_EQ(row->GetResponseDelayTime(), 0.25);
    EXPECT_DOUBLE_EQ(row->GetSleppTime(), 1.5);
    EXPECT_DOUBLE_EQ(row->GetSentCount(), 9);
    EXPECT_EQ(row->GetItem(38)->GetCaption(), u"0.25");  // grouped number with 3 decimals, last zero dropped
    EXPECT_EQ(row->GetItem(1)->GetCaption(), u"7");
    // The result is compared with the flag itself, so these accessors have to give exactly 0 or 1.
    for (int (CCmdMessageRecord::*check)() : {&CCmdMessageRecord::IsUse, &CCmdMessageRecord::IsHexValueOn,
                                              &CCmdMessageRecord::IsCopyMode, &CCmdMessageRecord::IsRepoUpdate,
                                              &CCmdMessageRecord::IsNewGUIType})
      EXPECT_EQ(((*row).*check)(), flags);

    TCHAR hex[24] = {};
    // The argument type picks the overload: a TCHAR buffer receives spaced hex text, a BYTE buffer
    // the raw bytes. Two bytes need five characters and the terminator, well within the 24 given
    // here.
    BYTE bytes[8] = {};
    EXPECT_EQ(row->GetCmdCode(hex), 1);
    EXPECT_EQ(std::u16string(hex), u"12 34");
    EXPECT_EQ(row->GetCmdCode(bytes), 1);
    EXPECT_EQ(bytes[0], 0x12);  // most significant first
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(row->GetPostCmdCode(hex), 1);
    EXPECT_EQ(std::u16string(hex), u"AB CD");

    // Background (and text) colours: set flags colour their cell, cleared ones are white.
    const struct {
      // Columns 17 and 18 get an explicit text colour either way, red when the flags are set and 0
      // (black) when not, so their cleared state is not the unset constant. Columns 9, 11 and 39
      // have fixed backgrounds that ignore the flags.
      int column;
      COLORREF back, text;
    } colours[] = {
        {3, flags ? 0x0000FFu : kWhite, kUnset},  {6, flags ? 0xFF00FFu : kWhite, kUnset},
        {7, flags ? 0x9FC6F3u : kWhite, kUnset},  {19, flags ? 0xFF00FFu : kWhite, kUnset},
        {17, flags ? 0x6FDCF7u : kWhite, flags ? 0x0000FFu : 0u}, {18, kUnset, flags ? 0x0000FFu : 0u},
        {9, 0x9FE7F9, kUnset}, {11, 0xEBF2D1, kUnset}, {39, 0xCFF3FC, kUnset}, {5, kUnset, kUnset},
        {12, kUnset, kUnset},
    };
    // Both colours are read for each listed column, so a background written as a text colour, or
    // the reverse, fails too.
    for (const auto& c : colours) {
      EXPECT_EQ(row->GetItem(c.column)->GetBackgroundColor(), c.back) << flags << " column " << c.column;
      EXPECT_EQ(row->GetItem(c.column)->GetTextColor(), c.text) << flags << " column " << c.column;
    }
  }
  // Starting from cleared flags shows that the setter changes the value after construction, not
  // just that the constructor stored it.
  auto row = MakeCmd(0);
  row->SetRepoUpdate(1);
  EXPECT_EQ(row->IsRepoUpdate(), 1);
}

TEST(CmdMessageRecord, CommandButtons) {
  auto row = MakeCmd(0);
  CXTPReportRecordItem* cell = row->GetItem(12);
  ASSERT_TRUE(cell->HasItemControls());
  CXTPReportRecordItemControls* controls = cell->GetItemControls();
  // The exact count catches an extra button, which the search by icon below would not notice.
  ASSERT_EQ(controls->GetSize(), 3);
  const struct {
    int icon;
    const char16_t* caption;
    int width;
  } buttons[] = {{3, u"Copy ", 40}, {2, u"+ ", 20}, {1, u"Run ", 35}};
  // Buttons are found by icon index instead of position, so the test does not fix the order in
  // which the cell holds them.
  for (const auto& b : buttons) {
    CXTPReportRecordItemControl* found = nullptr;
    for (int i = 0; i < controls->GetSize(); ++i)
      if (controls->GetAt(i)->GetIconIndex(0) == b.icon) found = controls->GetAt(i);
    // The assertion ends the test here when an icon is missing, before the null pointer would be
    // used below.
    ASSERT_NE(found, nullptr) << b.icon;
    EXPECT_EQ(found->GetCaption(), b.caption);
    EXPECT_EQ(found->GetSize().cx, b.width);
    EXPECT_EQ(found->GetSize().cy, 0);
    EXPECT_EQ(found->GetAlignment(), 2);
    EXPECT_EQ(found->GetFlags(), 1);
  }
}

TEST(CmdMessageRecord, GroupInOptionModeAndText) {
  // The model supplies the captions that the row lacks: a row stores numbers for group and type,
  // and the column's edit constraints map them to text, 3 to "Group A" and 2 to "Broadcast".
  CXTPReportModel model;
  for (int i = 0; i < 5; ++i) model.AddColumn(new CXTPReportColumn(i, u"c", 40));
  model.GetColumns()->GetAt(2)->GetEditOptions()->AddConstraint(u"Group A", 3);
  model.GetColumns()->GetAt(2)->GetEditOptions()->AddConstraint(u"Group B", 4);
  model.GetColumns()->GetAt(4)->GetEditOptions()->AddConstraint(u"Broadcast", 2);

  // Option mode 0 makes column 2 a text cell. The title then comes from the cell, "t4", although
  // the column has a caption for the stored index 3.
  auto text = MakeCmd(0, 0);
  EXPECT_EQ(Kinds(*text).substr(0, 3), "TNT");
  EXPECT_EQ(text->GetGroupIndex(), 3);
  EXPECT_EQ(text->GetGroupTitle(model.GetColumns()), u"t4");

  // Option mode 1 makes the same column an option cell, shown by the O in third place. Its title
  // is now looked up in the column's constraints by the value 3.
  auto option = MakeCmd(0, 1);
  EXPECT_EQ(Kinds(*option).substr(0, 3), "TNO");
  EXPECT_EQ(option->GetGroupIndex(), 3);
  EXPECT_EQ(option->GetGroupTitle(model.GetColumns()), u"Group A");
  option->SetOptionsValue(2, 4);  // the option value leads, not the stored index
  EXPECT_EQ(option->GetGroupIndex(), 4);
  EXPECT_EQ(option->GetGroupTitle(model.GetColumns()), u"Group B");

  EXPECT_EQ(option->GetCmdType(), 2u);
  // Type 2 is resolved through the constraints of column 4, the option cell that is present in
  // both modes.
  EXPECT_EQ(option->GetCmdTypeText(model.GetColumns()), u"Broadcast");
}

TEST(CmdMessageRecord, CommandTypes) {
  const struct {
    DWORD type;
    int recv, broadcast;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {4, 0, 0}};
  // Type 1 alone answers as receive and type 2 alone as broadcast among these four; 0 and 4 are
  // neither, so both predicates may be 0 for one row.
  for (const auto& c : cases) {
    auto row = MakeCmd(0, 0, nullptr, static_cast<int>(c.type));
    EXPECT_EQ(row->GetCmdType(), c.type);
    EXPECT_EQ(row->IsRecvCmd(), c.recv) << c.type;
    EXPECT_EQ(row->IsBroadcastCmd(), c.broadcast) << c.type;
  }
  auto row = MakeCmd(0);
  // The predicate follows the cell's current value: a row built with type 2 becomes a receive
  // command once the type is set to 1.
  row->SetCmdType(1);
  EXPECT_EQ(row->IsRecvCmd(), 1);
}

TEST(CmdMessageRecord, BaseDate) {
  SYSTEMTIME out{};
  // With no date the getter returns 0, and the zeroed structure still has year 0, so callers must
  // look at the result before using the output.
  EXPECT_EQ(MakeCmd(0)->GetBaseDate(out), 0);  // null date
  EXPECT_EQ(out.wYear, 0);

  SYSTEMTIME date{};
  date.wYear = 2026;
  date.wMonth = 12;
  date.wDay = 19;
  // The date goes in by pointer because null is a legal value meaning that the row has no date.
  auto row = MakeCmd(0, 0, &date);
  ASSERT_EQ(row->GetBaseDate(out), 1);
  EXPECT_EQ(out.wYear, 2026);
  EXPECT_EQ(out.wDay, 19);
  EXPECT_EQ(row->GetItem(20)->GetCaption(), u"2026-12-19");
  // Just the day changes, so the second read proves that SetBaseDate replaced the stored date: 19
  // becomes 1.
  date.wDay = 1;
  row->SetBaseDate(date);
  ASSERT_EQ(row->GetBaseDate(out), 1);
  EXPECT_EQ(out.wDay, 1);
}

TEST(CmdMessageRecord, SharedColumns) {
  auto row = MakeCmd(0);
  // Version file and second comment are two names for column 21, as build mode and model group are
  // for column 16. Writing through one name changes what the other returns, so a row can't hold
  // both.
  row->SetVersionFile(u"ver.txt");
  EXPECT_EQ(row->GetCommentText2(), u"ver.txt");
  row->SetBuildMode(u"release");
  EXPECT_EQ(row->GetModelGroup(), u"release");
}

TEST(CmdMessageRecord, DynamicCreationDefaults) {
  const CRuntimeClass* cls = RUNTIME_CLASS(CCmdMessageRecord);
  EXPECT_EQ(cls->m_wSchema, MY_REPORT_ITEM_SCHEMA);
  EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CXTPReportRecord));
  // Creation by name finds the class in the MFC run-time class list, so the row class has to be
  // registered there with a default constructor. The unique_ptr takes over the new object.
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CCmdMessageRecord"));
  auto* row = dynamic_cast<CCmdMessageRecord*>(object.get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetItemCount(), 46);
  EXPECT_EQ(Kinds(*row), kCmdKinds);
  // The defaults are not all zero: the code length starts at 2 and the sleep time at 1, while the
  // delay, sent count and code position start at 0.
  EXPECT_EQ(row->GetCmdCodeLength(), 2);
  EXPECT_DOUBLE_EQ(row->GetSleppTime(), 1);
  EXPECT_DOUBLE_EQ(row->GetResponseDelayTime(), 0);
  EXPECT_DOUBLE_EQ(row->GetSentCount(), 0);
  EXPECT_EQ(row->GetCmdCodePos(), 0);
  EXPECT_EQ(row->GetGroupIndex(), 0);
  EXPECT_EQ(row->GetCmd(), u"");
  SYSTEMTIME date;
  EXPECT_EQ(row->GetBaseDate(date), 0);
  TCHAR hex[24];
  // A default row still yields a code. The call returns 1 with the single byte "00", even though
  // the code length is 2.
  EXPECT_EQ(row->GetCmdCode(hex), 1);
  EXPECT_EQ(std::u16string(hex), u"00");
  // Filling the columns in the constructor must not mark the row as modified, or new rows would
  // count as edited.
  EXPECT_EQ(row->IsModified(), 0);
}

TEST(CmdMsgRecPacket, ClearFreesHeapMembersOnce) {
  // calloc makes every pointer null, so members that the test leaves alone are valid input for the
  // clear function.
  auto* packet = static_cast<cmd_msg_rec_pkt_s*>(std::calloc(1, sizeof(cmd_msg_rec_pkt_s)));
  packet->pSendBuffer = static_cast<BYTE*>(std::malloc(16));
  packet->pRecvBuffer = static_cast<BYTE*>(std::malloc(8));
  // The addresses of the 15 text members let one loop fill them and another check that each was
  // reset to null.
  TCHAR** texts[] = {&packet->pszCmdBody, &packet->pszCmdArgs, &packet->pszText3,      &packet->pszPreCmd,
                     &packet->pszPostCmd, &packet->pszText6,   &packet->pszAppCode,    &packet->pszAppName,
                     &packet->pszModelVersion, &packet->pszVersionFile, &packet->pszModel, &packet->pszBuildTarget,
                     &packet->pszBuildMode, &packet->pszText14, &packet->pszOutDir};
  // Indexes 1, 5, 9 and 13 stay null, so 11 of the 15 texts are allocated and the clear function
  // meets both cases in one call.
  for (size_t i = 0; i < std::size(texts); ++i)
    if (i % 4 != 1) *texts[i] = static_cast<TCHAR*>(std::calloc(4, sizeof(TCHAR)));  // some stay null
  packet->nCmdCodeLength = 2;
  // The members are released but the packet itself is not: it is read afterwards and freed by the
  // test at the end. Resetting the pointers to null is what makes the second call harmless.
  GfxClearCmdMsgRecPacket(packet);
  EXPECT_EQ(packet->pSendBuffer, nullptr);
  EXPECT_EQ(packet->pRecvBuffer, nullptr);
  for (TCHAR** text : texts) EXPECT_EQ(*text, nullptr);
  EXPECT_EQ(packet->nCmdCodeLength, 2);  // the other members stay
  GfxClearCmdMsgRecPacket(packet);  // nothing left to free (a double free would fail under ASan)
  GfxClearCmdMsgRecPacket(nullptr);
  std::free(packet);
}

// ---- tool rows ----------------------------------------------------------------------

struct RowCase {
  const char* name;
  // The factory returns a new row that the caller owns; the loop below puts it into a unique_ptr
  // at once.
  std::function<CMyReportRecordBase*()> make;
  // One letter per column, so the string also gives the expected column count.
  const char* kinds;
  // Pairs of column and expected colour. Columns not listed are not checked, and kUnset states
  // that a cell must have no colour of its own.
  std::vector<std::pair<int, COLORREF>> backgrounds;
  std::vector<std::pair<int, COLORREF>> textColors;
};

TEST(ToolRows, ColumnsKindsAndColours) {
  const RowCase cases[] = {
      {"CCheckAreaRecord default", [] { return new CCheckAreaRecord; }, "TNCTNTTOTTTTTT",
       {{2, kWhite}, {3, kWhite}, {10, 0xCFF3FC}, {11, 0xCFFCF4}, {13, 0xF6FCCF}, {1, kUnset}, {12, kUnset}},
       {}},
      {"CCheckAreaRecord used",
       [] {
         // The second argument, use = 1, turns column 2 red, and the last one, 0x123456, becomes
         // the background of column 3. The default row has white in both places.
         return new CCheckAreaRecord(1, 1, u"a", 2, u"c", u"p", 7, u"", u"", u"", u"", u"", u"", u"...", 22,
                                     0x123456);
       },
       "TNCTNTTOTTTTTT", {{2, 0x0000FF}, {3, 0x123456}}, {}},
      {"CXYRectRecord", [] { return new CXYRectRecord; }, "TNOTCNNNNNNT",
       {{7, 0xF8EAD6}, {8, 0xF8EAD6}, {9, 0xCFF3FC}, {10, 0xCFF3FC}, {5, kUnset}, {6, kUnset}}, {}},
      {"CLogMsgRecord", [] { return new CLogMsgRecord; }, "NTTTTTTTTTTT", {}, {}},
      {"CNumCountSelRecord", [] { return new CNumCountSelRecord(1, 1); }, "TNNCT", {{3, kUnset}}, {{4, 0xFF0000}}},
  };
  for (const auto& c : cases) {
    // The base pointer is enough for the checks because they go through columns and cells, not
    // through the accessors of the single row classes.
    std::unique_ptr<CMyReportRecordBase> row(c.make());
    EXPECT_EQ(Kinds(*row), c.kinds) << c.name;
    EXPECT_EQ(row->GetItemCount(), static_cast<int>(std::strlen(c.kinds))) << c.name;
    for (const auto& [column, color] : c.backgrounds)
      EXPECT_EQ(row->GetItem(column)->GetBackgroundColor(), color) << c.name << " column " << column;
    for (const auto& [column, color] : c.textColors)
      EXPECT_EQ(row->GetItem(column)->GetTextColor(), color) << c.name << " column " << column;
    EXPECT_EQ(row->IsModified(), 0) << c.name;

    // Made from the run-time class: the same columns with every default.
    const CRuntimeClass* cls = row->GetRuntimeClass();
    EXPECT_EQ(cls->m_wSchema, MY_REPORT_ITEM_SCHEMA) << c.name;
    // The run-time class names CXTPReportRecord as base although the C++ base is
    // CMyReportRecordBase. Run-time type checks by class therefore step over that middle class.
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CXTPReportRecord)) << c.name;
    std::unique_ptr<CObject> made(cls->CreateObject());
    auto* record = dynamic_cast<CXTPReportRecord*>(made.get());
    ASSERT_NE(record, nullptr) << c.name;
    // Even for a case built with arguments the dynamic object uses the defaults, so the arguments
    // may change values and colours but not the kinds of the cells.
    EXPECT_EQ(Kinds(*record), c.kinds) << c.name;
  }
}

TEST(ToolRows, CheckAreaAccessors) {
  CCheckAreaRecord row(3, 1, u"area", 1234, u"cat", u"10, 20, 30 x 40", 14, u"1", u"9", u"5", u"x", u"note", u"det");
  EXPECT_EQ(row.IsUse(), 1);
  EXPECT_EQ(row.GetAreaName(), u"area");
  EXPECT_EQ(row.GetKeyNum(), 1234);
  EXPECT_EQ(row.GetCategory(), u"cat");
  EXPECT_EQ(row.GetPos(), u"10, 20, 30 x 40");
  EXPECT_EQ(row.GetCatchType(), 14);
  EXPECT_EQ(row.GetMinValue(), u"1");
  EXPECT_EQ(row.GetMaxValue(), u"9");
  EXPECT_EQ(row.GetCheckValueData(), u"5");
  EXPECT_EQ(row.GetComment(), u"note");
  EXPECT_EQ(row.GetDetectedText(), u"det");
  EXPECT_EQ(row.GetTextValue(11), u"x");

  // These setters return the item they wrote, which lets the test check the column by identity:
  // position 6, minimum 8, maximum 9, current value 10 and detected text 13.
  EXPECT_EQ(row.SetPos(u"1, 2, 3 x 4"), row.GetItem(6));
  EXPECT_EQ(row.SetMinValue(u"0"), row.GetItem(8));
  EXPECT_EQ(row.SetMaxValue(u"99"), row.GetItem(9));
  EXPECT_EQ(row.SetCheckValue(u"6"), row.GetItem(10));
  EXPECT_EQ(row.SetDetectedText(u"d2"), row.GetItem(13));
  EXPECT_EQ(row.GetPos(), u"1, 2, 3 x 4");
  EXPECT_EQ(row.GetMaxValue(), u"99");
  EXPECT_EQ(row.GetCheckValueData(), u"6");
  EXPECT_EQ(row.GetDetectedText(), u"d2");

  // The colour 0xFFFFFFFF changes only the text.
  row.SetCheckValueData(u"7", 0x00FF00);
  EXPECT_EQ(row.GetItem(10)->GetTextColor(), 0x00FF00u);
  // This second write has to change the text to "8" while the green of the call before survives,
  // so 0xFFFFFFFF works as "keep the colour" and not as a colour value.
  row.SetCheckValueData(u"8", 0xFFFFFFFF);
  EXPECT_EQ(row.GetCheckValueData(), u"8");
  EXPECT_EQ(row.GetItem(10)->GetTextColor(), 0x00FF00u);

  // The red background is the constructor's: the base's check write leaves it.
  row.SetCheckValue(2, 0);
  // The value and the background can disagree after this generic write: the row is no longer in
  // use, yet column 2 is still red.
  EXPECT_EQ(row.IsUse(), 0);
  EXPECT_EQ(row.GetItem(2)->GetBackgroundColor(), 0x0000FFu);

  // The two buttons sit in the position cell, column 6.
  CXTPReportRecordItemControls* buttons = row.GetItem(6)->GetItemControls();
  ASSERT_EQ(buttons->GetSize(), 2);
  const struct {
    int icon;
    const char16_t* caption;
  } expected[] = {{1, u"인식"}, {2, u"확인"}};
  for (const auto& e : expected) {
    bool found = false;
    for (int i = 0; i < buttons->GetSize(); ++i) {
      CXTPReportRecordItemControl* b = buttons->GetAt(i);
      // A button with another icon is passed over. The flag set below makes a missing button a
      // failure instead of a loop that checks nothing.
      if (b->GetIconIndex(0) != e.icon) continue;
      found = true;
      EXPECT_EQ(b->GetCaption(), e.caption);
      EXPECT_EQ(b->GetSize().cx, 25);
      EXPECT_EQ(b->GetSize().cy, 0);
      EXPECT_EQ(b->GetAlignment(), 2);
      EXPECT_EQ(b->GetFlags(), 1);
    }
    EXPECT_TRUE(found) << e.icon;
  }
}

TEST(ToolRows, XYRectDecimalsAndAccessors) {
  CXYRectRecord row(4000000000u, 3, u"title", 1, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 2, u"remark");
  // The argument 2 after the six numbers is the count of decimals, so 1.5 is shown as "1.50" in
  // columns 5 to 10.
  for (int column = 5; column <= 10; ++column) EXPECT_EQ(row.GetItem(column)->GetCaption(), u"1.50") << column;
  EXPECT_EQ(row.GetItem(1)->GetCaption(), u"4000000000");
  EXPECT_EQ(row.GetCmdType(), 3);
  EXPECT_EQ(row.GetTitle(), u"title");
  EXPECT_EQ(row.IsCircular(), 1);
  EXPECT_EQ(row.GetTextValue(11), u"remark");
  // 4000000000 fits an unsigned but not an int. The cell shows it in full, while the int accessor
  // stops at 2147483647 instead of wrapping to a negative number.
  EXPECT_EQ(row.GetNum(), 2147483647);  // an int serves values below 2^31 only

  const struct {
    CXTPReportRecordItemNumber* (CXYRectRecord::*set)(double);
    double (CXYRectRecord::*get)();
    int column;
  } pairs[] = {
      {&CXYRectRecord::SetPosX, &CXYRectRecord::GetPosX, 5},
      {&CXYRectRecord::SetPosY, &CXYRectRecord::GetPosY, 6},
      {&CXYRectRecord::SetRectWidth, &CXYRectRecord::GetRectWidth, 7},
      {&CXYRectRecord::SetRectHeight, &CXYRectRecord::GetRectHeight, 8},
      {&CXYRectRecord::SetOffsetX, &CXYRectRecord::GetOffsetX, 9},
      {&CXYRectRecord::SetOffsetY, &CXYRectRecord::GetOffsetY, 10},
  };
  for (const auto& p : pairs) {
    // Each column gets its own number, 5.25 up to 10.25, so a setter that writes a neighbour is
    // noticed. Quarters are exact in binary, so the comparison has no rounding to allow for.
    EXPECT_EQ((row.*p.set)(p.column + 0.25), row.GetItem(p.column));
    EXPECT_DOUBLE_EQ((row.*p.get)(), p.column + 0.25);
  }
  EXPECT_EQ(row.GetItem(7)->GetCaption(), u"7.25");
  CXYRectRecord plain(12);
  // Without the decimals argument the count is 0 and a zero is shown as "0", not "0.00".
  EXPECT_EQ(plain.GetItem(5)->GetCaption(), u"0");
  EXPECT_EQ(plain.GetNum(), 12);
}

TEST(ToolRows, LogMsgTextsByColumn) {
  // The nine texts do not map to columns one by one: the first goes to column 1, and the second to
  // ninth go to columns 4 to 11. Columns 2 and 3 start empty and are filled through SetText.
  CLogMsgRecord row(5, u"one", u"two", u"three", u"", u"", u"", u"", u"", u"nine");
  EXPECT_EQ(row.GetNumberValue(0), 5);
  EXPECT_EQ(row.GetText(1), u"one");
  EXPECT_EQ(row.GetText(2), u"");
  EXPECT_EQ(row.GetText(3), u"");
  EXPECT_EQ(row.GetText(4), u"two");
  EXPECT_EQ(row.GetText(5), u"three");
  EXPECT_EQ(row.GetText(11), u"nine");
  EXPECT_EQ(row.GetText(12), u"");  // no such column
  EXPECT_EQ(row.GetText(-1), u"");
  EXPECT_EQ(row.GetText(0), u"");  // the number
  // Writing past the last column is ignored and adds no cell. Column 0 holds a number, so a text
  // written there is ignored too and the 5 stays.
  row.SetText(12, u"x");
  EXPECT_EQ(row.GetItemCount(), 12);
  row.SetText(0, u"x");
  EXPECT_EQ(row.GetNumberValue(0), 5);
  row.SetText(3, u"third");
  EXPECT_EQ(row.GetText(3), u"third");
  EXPECT_EQ(CLogMsgRecord().GetText(1), u"");  // a null first text
}

TEST(ToolRows, NumCountSelection) {
  CNumCountSelRecord row(4294967295u, 0, 17, u"hint");
  EXPECT_EQ(row.GetItem(1)->GetCaption(), u"4294967295");
  // Unlike the rectangle row, this accessor returns an unsigned, so the largest 32-bit value comes
  // back unchanged.
  EXPECT_EQ(row.GetNum(), 4294967295u);  // the whole unsigned value
  EXPECT_EQ(row.GetNumDetectCount(), 17);
  EXPECT_EQ(row.SetNumDetectCount(18), row.GetItem(2));
  EXPECT_EQ(row.GetNumDetectCount(), 18);
  EXPECT_EQ(row.GetTextValue(4), u"hint");

  const struct {
    int selected, checked;
    COLORREF back;
  } cases[] = {{5, 1, 0x0000FF}, {0, 0, kWhite}, {1, 1, 0x0000FF}};
  // The order 5, 0, 1 switches the same cell on, off and on again. A nonzero value such as 5 is
  // stored as 1, and the background must return to white before it turns red once more.
  for (const auto& c : cases) {
    EXPECT_EQ(row.SetNumSelected(c.selected), row.GetItem(3));
    EXPECT_EQ(row.GetNumSelected(), c.checked) << c.selected;
    EXPECT_EQ(row.GetItem(3)->GetBackgroundColor(), c.back) << c.selected;
  }
  EXPECT_EQ(CNumCountSelRecord(7).GetNum(), 7u);
}

}  // namespace
