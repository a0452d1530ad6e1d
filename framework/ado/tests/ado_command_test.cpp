// CADOCommand and CADOParameter against the SQLite ODBC driver: every
// parameter form, records affected, value reads and error reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ado_command.h"
#include "odbc_fixture.h"
#include "platform/base/codepage.h"
#include "platform/kits/ado/odbc_link.h"
#include "test_env.h"

namespace {

// The global environment is created before the tests start and is deleted by GoogleTest, not here.
[[maybe_unused]] ::testing::Environment* const kOdbc =
    ::testing::AddGlobalTestEnvironment(new korvath::testing::OdbcEnvironment);

using namespace ado;

CString W(const std::string& s) { return CString(s.c_str()); }
// The way back from W, used for failure messages, which are streamed as narrow text.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), size_t(s.GetLength()))); }

class AdoCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is created without IF NOT EXISTS, so each test relies on getting a directory that
    // does not yet hold c.db.
    ASSERT_TRUE(db_.Open(W(korvath::testing::SqliteOdbcString(korvath::testing::MakeTempDir("cmd") + "/c.db"))));
    // The column order matters: the seven-parameter INSERT below names no columns and fills them
    // by position.
    db_.Execute(u"CREATE TABLE t (s TEXT, i2 INTEGER, i INTEGER, l INTEGER, d DOUBLE, ts TIMESTAMP, v TEXT)");
  }
  // The rows of a query, each value as text ("<null>" for NULL).
  std::vector<std::vector<CString>> Rows(const char16_t* sql) {
    // Reads through an ODBC statement on the same connection rather than through CADOCommand, so
    // what a command wrote is checked by another path.
    OdbcStatement st(db_.GetActiveConnection()->Link());
    st.Execute(sql);
    std::vector<std::vector<CString>> out;
    std::vector<_variant_t> row;
    while (st.FetchRow(row)) {
      out.emplace_back();
      for (const _variant_t& v : row) {
        _variant_t t;
        // NULL and dates are handled before the general conversion: VariantChangeType cannot turn
        // VT_NULL into a string, and it would write a date in the locale's format, which would
        // make the expected text depend on the machine.
        if (v.vt == VT_NULL) out.back().push_back(u"<null>");
        else if (v.vt == VT_DATE) out.back().push_back(COleDateTime(v.date).Format(u"%Y-%m-%d %H:%M:%S"));
        else {
          VariantChangeType(&t, &v, 0, VT_BSTR);
          out.back().push_back(CString(t.bstrVal));
        }
      }
    }
    return out;
  }
  CADODatabase db_;
};

TEST_F(AdoCommand, EveryParameterFormIsBoundInOrder) {
  // The question marks are filled by position, so the AddParameter calls must follow the column
  // order of t. The names only serve to find a parameter in the collection afterwards.
  CADOCommand cmd(&db_, u"INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)", CADOCommand::typeCmdText);
  EXPECT_EQ(cmd.GetText(), CString(u"INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)"));
  EXPECT_EQ(cmd.GetType(), CADOCommand::typeCmdText);
  EXPECT_TRUE(cmd.AddParameter(u"s", adVarChar, adParamInput, 20, CString(u"h\u00e9")));
  EXPECT_TRUE(cmd.AddParameter(u"i2", adSmallInt, adParamInput, 2, short(-7)));
  EXPECT_TRUE(cmd.AddParameter(u"i", adInteger, adParamInput, 4, 70000));
  // Close to the lower limit of a 32-bit integer, -2147483648, but still inside it.
  EXPECT_TRUE(cmd.AddParameter(u"l", adInteger, adParamInput, 4, long(-2000000000)));
  EXPECT_TRUE(cmd.AddParameter(u"d", adDouble, adParamInput, 8, 12.5, 10, 2));
  EXPECT_TRUE(cmd.AddParameter(u"ts", adDBTimeStamp, adParamInput, 8, COleDateTime(2025, 12, 31, 23, 59, 58)));
  EXPECT_TRUE(cmd.AddParameter(u"v", adVarChar, adParamInput, 10, _variant_t(u"var"), 0, 0));
  _CommandPtr raw = cmd.GetCommand();
  ParametersPtr params = raw->GetParameters();
  ASSERT_EQ(params->GetCount(), 7);
  // The 10 and 2 are the last two arguments of the AddParameter call for d.
  EXPECT_EQ(params->GetItem(_variant_t(u"d"))->GetPrecision(), 10);
  EXPECT_EQ(params->GetItem(_variant_t(u"d"))->GetNumericScale(), 2);
  // The variant type follows the C++ type of the argument: int gives VT_I4, short gives VT_I2 and
  // COleDateTime gives VT_DATE.
  EXPECT_EQ(params->GetItem(_variant_t(u"i"))->GetValue().vt, VT_I4);
  EXPECT_EQ(params->GetItem(_variant_t(u"i2"))->GetValue().vt, VT_I2);
  EXPECT_EQ(params->GetItem(_variant_t(u"ts"))->GetValue().vt, VT_DATE);
  ASSERT_TRUE(cmd.Execute(CADOCommand::typeCmdText));
  EXPECT_EQ(cmd.GetRecordsAffected(), 1);
  EXPECT_EQ(Rows(u"SELECT * FROM t"), (std::vector<std::vector<CString>>{
                                          {u"h\u00e9", u"-7", u"70000", u"-2000000000", u"12.5", u"2025-12-31 23:59:58", u"var"}}));

  // A text parameter without room is not added.
  CADOCommand none(&db_, u"SELECT 1", CADOCommand::typeCmdText);
  // The call still returns TRUE, so only the parameter count shows that nothing was added.
  EXPECT_TRUE(none.AddParameter(u"x", adVarChar, adParamInput, 0, u"text"));
  EXPECT_EQ(none.GetCommand()->GetParameters()->GetCount(), 0);
}

TEST_F(AdoCommand, ParameterObjectsAndRecordsAffected) {
  db_.Execute(u"INSERT INTO t (s, i) VALUES ('a', 1), ('b', 2), ('c', 3)");
  CADOCommand cmd(&db_, u"UPDATE t SET s = ? WHERE i >= ?");
  // Size 0 leaves the size open until a value is set: "twelve chars" then makes it 12.
  CADOParameter text(adVarChar, 0, CADOParameter::paramInput, u"text");
  CADOParameter limit(adInteger, 0, CADOParameter::paramInput, u"limit");
  EXPECT_TRUE(text.SetValue(u"twelve chars"));
  EXPECT_EQ(text.GetParameter()->GetSize(), 12);  // the size of the first value
  EXPECT_TRUE(limit.SetValue(2));
  // The command goes on using the parameter held by the object, which is why a later SetValue on
  // limit is seen without adding it again.
  EXPECT_TRUE(cmd.AddParameter(&text));
  EXPECT_TRUE(cmd.AddParameter(&limit));
  ASSERT_TRUE(cmd.Execute(CADOCommand::typeCmdText));
  // i >= 2 matches the rows b and c, so two rows change; with 99 further down none match, and
  // Execute still succeeds with a count of 0.
  EXPECT_EQ(cmd.GetRecordsAffected(), 2);
  EXPECT_EQ(Rows(u"SELECT s FROM t ORDER BY i"), (std::vector<std::vector<CString>>{{u"a"}, {u"twelve chars"}, {u"twelve chars"}}));
  // The values are read when the command runs again.
  EXPECT_TRUE(limit.SetValue(99));
  ASSERT_TRUE(cmd.Execute(CADOCommand::typeCmdText));
  EXPECT_EQ(cmd.GetRecordsAffected(), 0);

  // Text, type and time-out changes reach the command.
  cmd.SetText(u"DELETE FROM t WHERE i < ?");
  cmd.SetType(CADOCommand::typeCmdText);
  cmd.SetTimeout(5);
  // Read from the underlying ADO command, not from the wrapper, to show that the setters passed
  // the changes on.
  EXPECT_EQ(cmd.GetCommand()->GetCommandText(), CString(u"DELETE FROM t WHERE i < ?"));
  EXPECT_EQ(cmd.GetCommand()->GetCommandTimeout(), 5);
}

TEST_F(AdoCommand, SetValueTagsAndSizes) {
  CADOParameter p(adInteger, 0, CADOParameter::paramInput, u"n");
  ASSERT_TRUE(p.SetValue(70000));  // an int goes as I4, whole
  _variant_t v;
  ASSERT_TRUE(p.GetValue(v));
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 70000);
  // The object was made with size 0; the int value brought its own 4 bytes.
  EXPECT_EQ(p.GetParameter()->GetSize(), 4);
  int n = 0;
  ASSERT_TRUE(p.GetValue(n));
  EXPECT_EQ(n, 70000);

  CADOParameter wide(adVarChar, 50, CADOParameter::paramInput, u"w");
  ASSERT_TRUE(wide.SetValue(CString(u"twelve chars")));
  // A size given at construction stays: the 12 characters do not shrink it to 12.
  EXPECT_EQ(wide.GetParameter()->GetSize(), 50);
  ASSERT_TRUE(wide.SetValue(CString()));
  ASSERT_TRUE(wide.GetValue(v));
  EXPECT_EQ(v.vt, VT_NULL);  // an empty text is NULL

  CADOParameter d(adDouble, 0, CADOParameter::paramInput, u"d");
  ASSERT_TRUE(d.SetValue(2.25));
  EXPECT_EQ(d.GetParameter()->GetSize(), 8);
  CADOParameter t(adDBTimeStamp, 0, CADOParameter::paramInput, u"t");
  ASSERT_TRUE(t.SetValue(COleDateTime(2020, 1, 2, 3, 4, 5)));
  EXPECT_EQ(t.GetParameter()->GetSize(), 8);
  CADOParameter var(adVariant, 0, CADOParameter::paramInput, u"v");
  ASSERT_TRUE(var.SetValue(_variant_t(1.5)));
  // A variant counts as 16, not as the 8 of the double inside it.
  EXPECT_EQ(var.GetParameter()->GetSize(), 16);

  // SetName changes only what the object reports.
  p.SetName(u"renamed");
  EXPECT_EQ(p.GetName(), CString(u"renamed"));
  EXPECT_EQ(p.GetParameter()->GetName(), CString(u"n"));
  EXPECT_EQ(p.GetType(), adInteger);
}

TEST_F(AdoCommand, GetValueConvertsByTheValuesType) {
  DECIMAL dec{};
  // A DECIMAL is its integer part divided by ten to the power of scale, so 125 with scale 1 is
  // 12.5. The braces zero the sign and the high bits.
  dec.Lo64 = 125;
  dec.scale = 1;
  // One stored value and what each read should make of it: textResult is what the text read
  // returns, and text counts only when that is TRUE. For a string value integer is not compared,
  // since there the read into a long must return FALSE.
  struct Case {
    _variant_t value;
    BOOL textResult;
    const char16_t* text;
    double number;
    long integer;
  };
  // Empty and NULL read as empty text and zero. Halves round up when read as long: 0.5 gives 1,
  // 2.5 gives 3 and 12.5 gives 13, where rounding to even would give 0, 2 and 12. Currency, bool
  // and unsigned long have no text form here, though they can be read as numbers.
  const Case cases[] = {
      {_variant_t(), TRUE, u"", 0.0, 0},
      {_variant_t::Null(), TRUE, u"", 0.0, 0},
      {_variant_t(short(-3)), TRUE, u"-3", -3.0, -3},
      {_variant_t(long(70000)), TRUE, u"70000", 70000.0, 70000},
      {_variant_t(BYTE(200)), TRUE, u"200", 200.0, 200},
      {_variant_t(2.5f), TRUE, u"2.5", 2.5, 3},
      {_variant_t(0.5), TRUE, u"0.5", 0.5, 1},
      {_variant_t(dec), TRUE, u"12.5", 12.5, 13},
      {_variant_t(u"text"), TRUE, u"text", 0.0, -1},
      {_variant_t(COleCurrency(5, 0)), FALSE, u"", 0.0, 5},
      {_variant_t(true), FALSE, u"", 0.0, -1},
      {_variant_t(static_cast<unsigned long>(7)), FALSE, u"", 7.0, 7},
  };
  for (const Case& c : cases) {
    CADOParameter p(adVariant, 0, CADOParameter::paramInput, u"p");
    p.SetValue(c.value);
    // The marker text shows that a refused read leaves the caller's string as it was.
    CString text = u"untouched";
    EXPECT_EQ(p.GetValue(text, CString()), c.textResult) << c.value.vt;
    EXPECT_EQ(text, c.textResult ? CString(c.text) : CString(u"untouched")) << c.value.vt;
    // No case expects -1 as a double, so a read that returned TRUE without writing would be
    // caught.
    double d = -1;
    EXPECT_TRUE(p.GetValue(d));
    EXPECT_EQ(d, c.number) << c.value.vt;
    long l = -1;
    BOOL r = p.GetValue(l);
    if (c.value.vt == VT_BSTR) EXPECT_FALSE(r);
    else EXPECT_EQ(l, c.integer) << c.value.vt;
  }
  CADOParameter date(adDBTimeStamp, 0, CADOParameter::paramInput, u"t");
  date.SetValue(COleDateTime(2024, 5, 6, 7, 8, 9));
  CString text;
  // The format applies because the stored value is a date; without one the text comes out as
  // year-month-day and time, as the next read shows.
  ASSERT_TRUE(date.GetValue(text, u"%d.%m.%Y"));
  EXPECT_EQ(text, CString(u"06.05.2024"));
  ASSERT_TRUE(date.GetValue(text));
  EXPECT_EQ(text, CString(u"2024-05-06 07:08:09"));
  COleDateTime when;
  ASSERT_TRUE(date.GetValue(when));
  EXPECT_EQ(when.Format(), CString(u"2024-05-06 07:08:09"));
  date.SetValue(CString());  // NULL
  // Starts as a valid date, so the null status checked below can only come from GetValue, which
  // returns TRUE for NULL.
  when = COleDateTime(2000, 1, 1, 0, 0, 0);
  ASSERT_TRUE(date.GetValue(when));
  EXPECT_EQ(when.GetStatus(), COleDateTime::null);
  CADOParameter number(adInteger, 0, CADOParameter::paramInput, u"n");
  number.SetValue(4);
  // A number is refused rather than taken as a day count, although OLE dates are stored as
  // doubles.
  EXPECT_FALSE(number.GetValue(when));
}

TEST_F(AdoCommand, FailuresRecordTheReportAndThrow) {
  CADOCommand bad(&db_, u"INSERT INTO missing VALUES (1)", CADOCommand::typeCmdText);
  try {
    bad.Execute(CADOCommand::typeCmdText);
    // Reached only if Execute returns normally; it marks the test as failed but does not stop it.
    ADD_FAILURE() << "no exception";
  } catch (const CADOException& e) {
    // The error code is a signed HRESULT, so it is cast before being compared with the unsigned
    // constant.
    EXPECT_EQ(static_cast<DWORD>(e.GetError()), 0x80004005u);
    EXPECT_GE(e.GetErrorMessage().Find(u"missing"), 0);
    CString expected;
    expected.Format(u"CADOCommand Error\n\tCode = 80004005\n\tCode meaning = Unspecified error\n\tSource = "
                    u"OLE DB Provider for ODBC Drivers\n\tDescription = %s\n",
                    e.GetErrorMessage().GetString());
    // The description is taken from the caught exception, so the report and the exception must
    // carry the same message whatever wording the driver uses.
    EXPECT_EQ(bad.GetLastErrorString(), expected);
  }
  // The code stays readable on the command after the exception has been handled.
  EXPECT_EQ(bad.GetLastError(), 0x80004005u);

  CADOParameter p(adInteger, 0, CADOParameter::paramInput, u"n");
  try {
    p.SetValue(u"not a number");
    ADD_FAILURE() << "no exception";
  } catch (const CADOException& e) {
    EXPECT_EQ(static_cast<DWORD>(e.GetError()), 0x800A0D5Du);
  }
  // Find returning 0 means the report begins with this text; the source and description after it
  // are left open.
  EXPECT_EQ(p.GetLastErrorString().Find(u"CADOParameter Error\n\tCode = 800a0d5d\n\tCode meaning = Unknown error 0x800A0D5D\n"), 0)
      << U8(p.GetLastErrorString());

  // A command without a connection cannot run.
  CADOCommand orphan(nullptr, u"SELECT 1", CADOCommand::typeCmdText);
  // The constructor accepts a null database; the failure comes only when the command is run.
  EXPECT_THROW(orphan.Execute(CADOCommand::typeCmdText), CADOException);
  EXPECT_EQ(orphan.GetLastError(), 0x800A0E7Du);
}

TEST_F(AdoCommand, CleanHelpersDeleteAndClearThePlace) {
  // Both objects come from new because the helpers delete what they are given.
  auto* cmd = new CADOCommand(&db_, u"SELECT 1", CADOCommand::typeCmdText);
  auto* prm = new CADOParameter(adInteger);
  CADOTool::supCleanCMD(&cmd);
  CADOTool::supCleanPrm(&prm);
  EXPECT_EQ(cmd, nullptr);
  EXPECT_EQ(prm, nullptr);
  // cmd is null by now, so this checks that cleaning twice does nothing; the call after it passes
  // no place at all.
  CADOTool::supCleanCMD(&cmd);
  CADOTool::supCleanPrm(nullptr);
}

}  // namespace
