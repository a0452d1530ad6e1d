// The account notes dialog against the web-API stand-in (HTTP and HTTPS), a
// real SQLite notes table and real windows under the offscreen platform.
#include <gtest/gtest.h>

#include "message_boxes.h"
#include "test_helpers.h"
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../notes_reply.h"
#include "http_client.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "pwd_confirm_dlg.h"
#include "run_settings.h"
#include "settings_crypted_data.h"
#include "text_cipher.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

// Error 0 with a level above 0 makes a login succeed. User index 8 returns later as the storage
// flag, as uidx and as the key of the local notes row.
constexpr const char* kLoginOk =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><data project=\"P\"><error num=\"0\"/>"
    "<user idx=\"8\" id=\"kim\" token=\"t8\" cvc=\"c8\" level=\"3\"/></data>";
// SYSTEMTIME has the day of the week between month and day, so the 4 is Thursday and the 2 after
// it is the day.
constexpr SYSTEMTIME kStamp{2025, 1, 4, 2, 3, 4, 5, 0};  // 2025-01-02 03:04:05

// The buffer is one byte longer than the longest key and starts zeroed, so the key is terminated
// whatever its length.
std::string SettingsKey() {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  return key;
}

// Only year, month and day of the stamp go into the cipher; the time parts are passed as 0.
// Decipher has to be given the same day. A null result becomes an empty string.
std::string Encipher(const std::string& plain, const SYSTEMTIME& day) {
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain.c_str(), SettingsKey().c_str(), &n, day.wYear, day.wMonth, day.wDay, 0, 0, 0, 0,
                               0, 0, FALSE);
  std::string out = c ? c : "";
  std::free(c);
  return out;
}

std::string Decipher(const std::string& cipher, const SYSTEMTIME& day) {
  int n = 0;
  char* p = GfxCipherDecrypt2A(cipher.c_str(), SettingsKey().c_str(), &n, day.wYear, day.wMonth, day.wDay, 0, 0, 0, 0,
                               0, 0, FALSE);
  // The length from the call is used rather than a terminator, and "<null>" keeps a failed
  // decipher apart from an empty plain text.
  std::string out = p ? std::string(p, n) : "<null>";
  std::free(p);
  return out;
}

std::string A(const std::u16string& s) { return platform::WideToAnsi(s); }

using Boxes = korvath::testing::MessageBoxes;

// What the owner's storage callback saw and did (the settings dialog's part).
struct Storage {
  sqlite3* db = nullptr;
  int calls = 0;
  UINT code = 0;
  int value = 0, flag = 0;
  std::u16string text;
  std::string cipher;
  int result = 1;
  bool reply = true;
  // Stands in for the owner: records the arguments, enciphers and stores the text in the test
  // database, and hands the cipher back. The context must be a Storage, and stamp really points to
  // a SYSTEMTIME, passed under a text pointer type.
  static int Store(void* context, UINT code, int value, int flag, LPCTSTR text, LPCTSTR stamp, char** reply,
                   int* replyLength) {
    auto* s = static_cast<Storage*>(context);
    ++s->calls;
    s->code = code;
    s->value = value;
    s->flag = flag;
    s->text = text ? text : u"";
    // The arguments are recorded before this return, so the closing test can still check the flag
    // and the text of a cancel notice.
    if (code == 1) return 0;  // the cancel notice
    char* cipher = nullptr;
    int n = 0;
    // A positive flag is the user index. One of the two callback setters leads to a flag of 0, and
    // the row then goes under user 8, the one in kLoginOk.
    GfxSaveDataByEncrypted(s->db, u"WX_USER_DATA", 1, flag > 0 ? flag : 8, u"private.login.info",
                           reinterpret_cast<const SYSTEMTIME*>(stamp), u"notes", nullptr, text, &cipher, &n);
    // The copy is taken before the block is handed over or freed, since cipher may not be read
    // after either.
    s->cipher = cipher ? cipher : "";
    // With reply set, the heap block passes to the dialog, which then has to free it. Otherwise it
    // is freed here and the caller's pointer is left as it was, which plays an owner that returns
    // no cipher.
    if (s->reply && reply && replyLength) {
      *reply = cipher;
      *replyLength = n;
    } else {
      std::free(cipher);
    }
    return s->result;
  }
};

class AccountNotesTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    platform::ui::EnsureApplication();
    GfxClearAppRunSettings(&settings_, 0);
    // The address has to be a heap block, because some tests release it with std::free and put in
    // another.
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
    settings_.server_script_type = 3;
    // Process id and test name keep parallel runs apart; the remove that follows clears a file
    // left by an earlier run that ended early.
    dbPath_ = std::filesystem::temp_directory_path() /
              ("notes-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    std::filesystem::remove(dbPath_);
    ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &db_), SQLITE_OK);
    // The UNIQUE key allows one row for a company, user and code, so repeated saves of the notes
    // cannot pile up rows.
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE WX_USER_DATA (com_idx INTEGER, user_idx INTEGER, code TEXT, mod_date TEXT,"
                           " title TEXT, description TEXT, crypted_data TEXT, UNIQUE (com_idx, user_idx, code))",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    storage_.db = db_;
    // Adding a route again under the same name replaces the reply, which is how tests turn this
    // login into a refusal and back.
    api_.AddRoute("member/id_check", Reply::Ok(kLoginOk));
  }
  // The window goes first and its pending messages are run while the database is still open,
  // because the dialog holds the same db_ pointer. Closing before that would leave it with a dead
  // connection.
  void TearDown() override {
    if (dlg_.m_hWnd) dlg_.DestroyWindow();
    platform::ui::PumpMessages();
    sqlite3_close(db_);
    std::filesystem::remove(dbPath_);
    GfxClearAppRunSettings(&settings_, 0);
    WebApiTest::TearDown();
  }

  // Settings and database are handed over before Create, so they are there when the window is set
  // up. A failed assertion here leaves only this helper; the calling test goes on.
  void Open() {
    dlg_.SetAppRunSettingInfo(&settings_);
    dlg_.SetLocalDbPtr(db_);
    ASSERT_TRUE(dlg_.Create(IDD_PWD_CONFIRM_DLG, nullptr));
    dlg_.ShowWindow(SW_SHOW);
  }
  // Company 1, user 8 and this code are the row the dialog looks up after a login with kLoginOk;
  // another index would leave the grid without notes.
  void StoreLocalNotes(const std::u16string& plain) {
    char* cipher = nullptr;
    ASSERT_EQ(GfxSaveDataByEncrypted(db_, u"WX_USER_DATA", 1, 8, u"private.login.info", &kStamp, u"t", nullptr,
                                     plain.c_str(), &cipher, nullptr),
              SQLITE_OK);
    std::free(cipher);
  }
  // SendMessage returns after the handler has run, so results can be checked on the next line. It
  // also reaches the dialog when the button is disabled, which the logged-out save relies on.
  void Click(UINT id) { dlg_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The same button logs out when a user is logged in, so call this only while logged out.
  void LogIn(const char16_t* id = u"kim", const char16_t* password = u"pw 1234") {
    dlg_.m_editUserId.SetWindowText(id);
    dlg_.m_editPassword.SetWindowText(password);
    Click(IDC_PWDDLG_BTN_LOGIN);
  }
  CSecretDataItemRecord* Record(int i) {
    return dynamic_cast<CSecretDataItemRecord*>(dlg_.GetReportCtrl().GetRecords()->GetAt(i));
  }
  int RecordCount() { return dlg_.GetReportCtrl().GetRecords()->GetCount(); }
  std::u16string PlainText() { return dlg_.m_editPlainText.GetWindowText(); }

  app_run_setting_s settings_{};
  std::filesystem::path dbPath_;
  sqlite3* db_ = nullptr;
  Storage storage_;
  CPwdConfirmDlg dlg_;
};

// Sixteen tab-separated fields to a line, each line ended by CR LF. The first note has its date in
// field 14, the second in field 15, so both date columns are covered.
const std::u16string kTwoNotes =
    u"A\tT\t1\t10.0.0.1\t22\t\t\tkim\tsecret-pw\tak-1\tsk-1\ttok-1\thttps://r\t2025-01-02\t\t첫 줄\r\n"
    u"B\tU\t3\tftp.example\t21\t\t\tlee\tpw2\t\t\t\t\t\t2026-12-31\t\r\n";

TEST_F(AccountNotesTest, LoginShowsTheLocalNotesWithSecretsMasked) {
  StoreLocalNotes(kTwoNotes);
  // The sid setting goes out as coid and owner as cid; both are checked in the request below.
  settings_.sid = HeapText(u"acme-co");
  settings_.owner = HeapText(u"123-45");
  Boxes boxes;
  Open();
  EXPECT_FALSE(::IsWindowEnabled(dlg_.m_btnSave.m_hWnd));  // logged out
  LogIn();
  EXPECT_EQ(boxes.Last(), u"로그인 성공했습니다.(Login Successful)");
  EXPECT_EQ(boxes.LastCaption(), MSGBOX_CAPTION_INFORMATION);
  EXPECT_TRUE(dlg_.IsLoggedIn());
  EXPECT_EQ(dlg_.m_btnLogin.GetWindowText(), u"로그아웃");
  EXPECT_TRUE(::IsWindowEnabled(dlg_.m_btnSave.m_hWnd));
  EXPECT_EQ(dlg_.m_editPassword.GetWindowText(), u"");  // emptied after the check

  const RecordedRequest r = LastRequest();
  // The route was registered without a suffix; the dialog adds ".php" to the name.
  EXPECT_EQ(r.path, "/api/member/id_check.php");
  EXPECT_EQ(r.Field("rsp").value_or(""), "xml");
  EXPECT_EQ(r.Field("uid").value_or(""), "kim");
  EXPECT_EQ(r.Field("pwd").value_or(""), "pw 1234");
  // The run settings' company id and client group; 1 for the four platform values.
  std::string sent;
  // Joining the parts in the order sent checks names, values and order at once, and an extra field
  // would show too. The password is left out as it was compared above.
  for (const auto& p : r.parts)
    if (p.name != "pwd") sent += p.name + "=" + p.content + ",";
  EXPECT_EQ(sent,
            "rsp=xml,agc=0,co=0,br=0,uidx=0,uid=kim,app=app,coid=acme-co,cid=123-45,tkon=1,tkup=0,ut=0,dtp=1,cp=1,"
            "os=1,osver=1,");

  // A T note, blank row (A, T), B U note ... in record order as the text gives them.
  ASSERT_EQ(RecordCount(), 5);
  // The five records are two notes, a blank row for each of the two code and title pairs, and the
  // final blank row. A column number is the field's place in the line plus one: the address is
  // field 4 and column 5, the password field 9 and column 10.
  CSecretDataItemRecord* first = Record(0);
  EXPECT_EQ(first->GetTextValue(2), u"A");
  EXPECT_EQ(first->GetOptionsValue(4), 1u);
  EXPECT_EQ(first->GetTextValue(5), u"10.0.0.1");
  EXPECT_EQ(first->GetTextValue(10), u"secret-pw");
  EXPECT_EQ(first->GetTextValue(17), u"첫 줄");
  SYSTEMTIME d{};
  EXPECT_EQ(first->GetDateValue(15, d), 1);
  EXPECT_EQ(d.wDay, 2);
  // The plain text view is not masked; after a login it shows the deciphered notes as they are.
  EXPECT_EQ(PlainText().find(u"secret-pw") != std::u16string::npos, true);

  // Secret columns show masks, in the list and in every copy; the editor gets the value.
  CMyReportCtrl& grid = dlg_.GetReportCtrl();
  // Columns 10 to 13 take fields 9 to 12 of the line. The mask has one asterisk for each
  // character, so "ak-1" shows as four, while the edit text is the value itself.
  for (int col = 10; col <= 13; ++col) {
    CXTPReportColumn* column = grid.GetColumns()->Find(col);
    ASSERT_NE(column, nullptr);
    CXTPReportRecordItem* item = first->GetItem(col);
    const CString value = first->GetTextValue(col);
    EXPECT_EQ(item->GetCaption(column), CString(u'*', value.GetLength())) << col;
    EXPECT_EQ(item->GetEditText(column), value) << col;
  }
  CString copy;
  grid.GetAllRecordsText(nullptr, nullptr, CString(), copy, 2, 0, 1, 0, nullptr, 0);
  EXPECT_EQ(std::u16string(copy.GetString()).find(u"secret-pw"), std::u16string::npos);
  // Nine asterisks are the length of "secret-pw", so the copy holds the mask and not just an empty
  // cell.
  EXPECT_NE(std::u16string(copy.GetString()).find(u"*********"), std::u16string::npos);
  // Save takes the values.
  const std::u16string notes = dlg_.GetNotesText().GetString();
  // The three blank rows add no line, so five records give back exactly the two lines that were
  // loaded.
  EXPECT_EQ(notes, kTwoNotes.substr(0, kTwoNotes.find(u"B\t")) +
                       u"B\tU\t3\tftp.example\t21\t\t\tlee\tpw2\t\t\t\t\t\t2026-12-31\t\r\n");
}

TEST_F(AccountNotesTest, NotesTextBecomesRows) {
  Open();
  struct Case {
    const char* name;
    const char* text;  // null: no stored notes
    // The count ShowCryptedText returns covers notes only, not the blank rows it adds.
    int notes;
    std::vector<std::string> rows;  // "number code title ip", in record order
  };
  // Notes come first, then one blank row for each different code and title pair, then the final
  // blank row. Two A T notes thus give four records, while A T and B U give five. A pair with both
  // parts empty gets no row of its own, so a lone address gives two.
  const Case cases[] = {
      {"no notes", nullptr, 0, {"1   "}},
      {"empty text", "", 0, {"1   "}},
      {"one note", "A\tT\t1\t10.0.0.1\t22", 1, {"1 A T 10.0.0.1", "2 A T ", "3   "}},
      {"same code and title",
       "A\tT\t0\t1.1.1.1\r\nA\tT\t0\t2.2.2.2\n",
       2,
       {"1 A T 1.1.1.1", "2 A T 2.2.2.2", "3 A T ", "4   "}},
      {"titles change", "A\tT\t0\t1.1.1.1\nB\tU\t0\t2.2.2.2", 2,
       {"1 A T 1.1.1.1", "2 B U 2.2.2.2", "3 A T ", "4 B U ", "5   "}},
      {"only a return address", "\t\t\t\t\t\t\t\t\t\t\t\thttps://back", 1, {"1   ", "2   "}},
      {"empty lines skipped", "\n\nX\tY\n\t\t\t9.9.9.9\n", 1, {"1   9.9.9.9", "2   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each call replaces the rows of the one before and numbers them from 1 again, so the cases do
    // not depend on their order.
    EXPECT_EQ(dlg_.ShowCryptedText(c.text), c.notes);
    std::vector<std::string> rows;
    for (int i = 0; i < RecordCount(); ++i) {
      CSecretDataItemRecord* r = Record(i);
      // Empty values still leave their separators: a blank row number 3 reads as "3" and three
      // spaces.
      rows.push_back(std::to_string(r->GetPkIndex()) + " " + A(r->GetTextValue(2).GetString()) + " " +
                     A(r->GetTextValue(3).GetString()) + " " + A(r->GetTextValue(5).GetString()));
    }
    EXPECT_EQ(rows, c.rows);
    // The pointer has to follow the last record after every load, because editing that record is
    // what appends the next blank row.
    EXPECT_EQ(dlg_.m_pNewEntryRecord, Record(RecordCount() - 1));  // the final blank row
  }
  // A line break in the description comes back as CR LF; a long field is cut at its limit.
  const std::string longCode(400, 'c');
  // Of the 400 characters 299 are kept. The description loses its outer spaces, and the single CR
  // inside it becomes CR LF.
  dlg_.ShowCryptedText((longCode + "\tT\t\t\t\t\t\t\t\t\t\t\t\t\t\t  one\rtwo  ").c_str());
  EXPECT_EQ(Record(0)->GetTextValue(17), u"one\r\ntwo");
  EXPECT_EQ(Record(0)->GetTextValue(2).GetLength(), 299);
  EXPECT_EQ(dlg_.GetReportCtrl().GetColumns()->Find(4)->GetEditOptions()->FindConstraint(DWORD_PTR{6})->m_strConstraint,
            u"웹하드-로그인");
}

// Save and load keep the same rows: dates, code, title or a blank description
// alone make no note, so what is saved comes back whole and saves the same again.
TEST_F(AccountNotesTest, SavedNotesComeBackAsTheSameRows) {
  Open();
  dlg_.ShowCryptedText("A\tT\t0\t1.1.1.1");
  const SYSTEMTIME day{2025, 3, 0, 4, 0, 0, 0, 0};
  CMyReportCtrl& grid = dlg_.GetReportCtrl();
  // Code, title and both dates but no other content: the row is left out of the saved text.
  grid.AddRecord(new CSecretDataItemRecord(10, u"D", u"Dates", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                           &day, &day, u""));
  grid.AddRecord(new CSecretDataItemRecord(11, u"S", u"Spaces", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                           nullptr, nullptr, u"   "));
  // The port 22 makes this row a note, and its date is then saved with it.
  grid.AddRecord(new CSecretDataItemRecord(12, u"P", u"Q", 0, u"", u"22", u"", u"", u"", u"", u"", u"", u"", u"",
                                           nullptr, &day, u""));
  // Words in the description are enough for a note, even without code and title; the row of spaces
  // above is not.
  grid.AddRecord(new CSecretDataItemRecord(13, u"", u"", 0, u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                                           nullptr, nullptr, u"only words"));
  const std::u16string saved = dlg_.GetNotesText().GetString();
  // Option 0 is written as an empty field, so the "0" loaded for A T comes back as nothing between
  // two tabs. D and S are missing, as they hold no note.
  EXPECT_EQ(saved, u"A\tT\t\t1.1.1.1\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
                   u"P\tQ\t\t\t22\t\t\t\t\t\t\t\t\t\t2025-03-04\t\r\n"
                   u"\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tonly words\r\n");
  EXPECT_EQ(dlg_.ShowCryptedText(A(saved).c_str()), 3);
  // Saving what was just loaded gives the same text again, so repeated saves neither lose nor add
  // anything.
  EXPECT_EQ(std::u16string(dlg_.GetNotesText().GetString()), saved);
}

TEST_F(AccountNotesTest, EditingTheFinalBlankRowAppendsAnother) {
  Open();
  dlg_.ResetDecryptedText(TRUE);  // as after a login: the grid takes input
  dlg_.ShowCryptedText("A\tT\t0\t1.1.1.1");
  CMyReportCtrl& grid = dlg_.GetReportCtrl();
  ASSERT_EQ(RecordCount(), 3);
  // Rows are the grid's view and need not stand in record order, so the row is found through its
  // record. It is looked up anew for each edit, as adding a record can change the rows. Null means
  // that no row shows the record.
  auto rowOf = [&](CXTPReportRecord* rec) -> CXTPReportRow* {
    for (int i = 0; i < grid.GetRows()->GetCount(); ++i)
      if (grid.GetRows()->GetAt(i)->GetRecord() == rec) return grid.GetRows()->GetAt(i);
    return nullptr;
  };
  // Another row: no new row.
  grid.CommitEdit(rowOf(Record(0)), grid.GetColumns()->Find(5), u"1.1.1.2");
  EXPECT_EQ(RecordCount(), 3);
  EXPECT_EQ(Record(0)->GetTextValue(5), u"1.1.1.2");
  // The final blank row: a new blank row follows and becomes the new-entry row.
  CSecretDataItemRecord* last = Record(2);
  // Three records were one note, the blank A T row and the final blank row; Record(2) is that last
  // one, the only one whose edit appends.
  grid.CommitEdit(rowOf(last), grid.GetColumns()->Find(10), u"typed-secret");
  ASSERT_EQ(RecordCount(), 4);
  EXPECT_EQ(dlg_.m_pNewEntryRecord, Record(3));
  EXPECT_EQ(last->GetTextValue(10), u"typed-secret");
  EXPECT_NE(dlg_.GetNotesText().Find(u"typed-secret"), -1);
  // The row that was edited again does not add one more.
  grid.CommitEdit(rowOf(last), grid.GetColumns()->Find(11), u"k");
  // The new-entry pointer has moved to Record(3), so this record now counts as an ordinary row.
  EXPECT_EQ(RecordCount(), 4);

  // Typed into the in-place editor: shown while edited, Enter ends the edit
  // (the dialog does not take it), the new value is kept and masked again.
  CSecretDataItemRecord* fresh = Record(3);
  ASSERT_TRUE(grid.EditItem(rowOf(fresh), grid.GetColumns()->Find(12)));
  // The editor is a child of the grid while an edit runs; null here would mean that none was
  // opened. Its normal echo mode shows that the mask applies to the list and not to typing.
  auto* editor = platform::ui::WidgetOf(grid.m_hWnd)->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->echoMode(), QLineEdit::Normal);
  QTest::keyClicks(editor, "sk9");
  EXPECT_EQ(editor->text(), u"sk9"_qs);
  QTest::keyClick(editor, Qt::Key_Return);
  // Lets anything queued by the Return key run before the record is read.
  platform::ui::PumpMessages();
  EXPECT_EQ(fresh->GetTextValue(12), u"sk9");
  EXPECT_EQ(fresh->GetItem(12)->GetCaption(grid.GetColumns()->Find(12)), u"***");
  // The edited record was again the final blank one, so the commit adds a fifth.
  EXPECT_EQ(RecordCount(), 5);
  EXPECT_TRUE(::IsWindowVisible(dlg_.m_hWnd));
}

TEST_F(AccountNotesTest, SaveStoresLocallyAndPostsTheEncipheredText) {
  api_.AddRoute("data/crypted_data_up", Reply::Ok("{\"err\": 0, \"idx\": 55}", "application/json"));
  Boxes boxes;
  Open();
  // With this setter the callback gets value 2 and the user index as its flag; the 77 is simply
  // passed through. SetPasswordCheckNotiCallback, used in the next test, sends its own value and a
  // flag of 0.
  dlg_.SetWorkEndedNotiCallback(&storage_, &Storage::Store, 77);
  LogIn();
  ASSERT_TRUE(dlg_.IsLoggedIn());
  dlg_.ShowCryptedText("A\tT\t2\tssh.example\t22\t\t\troot\ttop-secret");
  // The login request is dropped, so LastRequest below can only find the upload.
  api_.ClearRequests();
  Click(IDC_PWDDLG_BTN_SAVE);
  ASSERT_EQ(storage_.calls, 1);
  EXPECT_EQ(storage_.code, 77u);
  EXPECT_EQ(storage_.value, 2);
  EXPECT_EQ(storage_.flag, 8);  // the user index
  // The loaded line had nine fields; saving fills it up to sixteen, hence the seven tabs after the
  // password.
  EXPECT_EQ(storage_.text, u"A\tT\t2\tssh.example\t22\t\t\troot\ttop-secret\t\t\t\t\t\t\t\r\n");
  // Two boxes come from one save: the question is the last but one, the result the last.
  EXPECT_EQ(boxes.shown.at(boxes.shown.size() - 2).text, u"Save Data?\n(data will be encrypted safely)");
  EXPECT_EQ(boxes.Last(), u"Success\nLocal Saved : Success\nServer : Saved to server successful");
  // The index in the server's reply is kept by the dialog. The upload itself carried idx 0, as no
  // server entry was known yet.
  EXPECT_EQ(dlg_.m_nServerIdx, 55);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/data/crypted_data_up.php");
  std::string names;
  for (const MultipartPart& p : r.parts) names += p.name + ",";
  // A find position of 0 means that the list of names starts with rsp.
  EXPECT_EQ(names.rfind("rsp,", 0), 0u) << names;
  EXPECT_NE(names.find(",uidx,uid,"), std::string::npos) << names;
  // The commas at both ends make this a match of whole names standing next to each other in this
  // order.
  EXPECT_NE(names.find(",idx,tit,code,crypted,dt,"), std::string::npos) << names;
  EXPECT_EQ(r.Field("uid").value_or(""), "kim");
  EXPECT_EQ(r.Field("tit").value_or(""), "Crypted Data");
  EXPECT_EQ(r.Field("code").value_or(""), "crypted.data");
  EXPECT_EQ(r.Field("idx").value_or(""), "0");
  // The server gets the very text the callback handed back; it is not enciphered a second time.
  EXPECT_EQ(r.Field("crypted").value_or(""), storage_.cipher);
  const std::string dt = r.Field("dt").value_or("");
  // Nineteen characters are a date and time such as "2025-01-02 03:04:05". The check stops the
  // test here, because substr and stoi below would throw on a shorter text.
  ASSERT_EQ(dt.size(), 19u) << dt;
  // What went out deciphers, under its date, to the values (not the masks).
  SYSTEMTIME day{};
  // Year, month and day stand at offsets 0, 5 and 8. The time is not needed, since Decipher passes
  // 0 for it.
  day.wYear = static_cast<WORD>(std::stoi(dt.substr(0, 4)));
  day.wMonth = static_cast<WORD>(std::stoi(dt.substr(5, 2)));
  day.wDay = static_cast<WORD>(std::stoi(dt.substr(8, 2)));
  EXPECT_NE(Decipher(storage_.cipher, day).find("top-secret"), std::string::npos);

  // The server refuses: the local save stands, the server part is reported.
  api_.AddRoute("data/crypted_data_up", Reply::Ok("{\"err\": 5}", "application/json"));
  Click(IDC_PWDDLG_BTN_SAVE);
  EXPECT_EQ(boxes.Last(), u"Success\nLocal Saved : Success\nServer : FAILED");
  EXPECT_EQ(boxes.LastCaption(), MSGBOX_CAPTION_NOTIFICATION);
  // "No" stores nothing and says nothing more.
  boxes.answer = IDNO;
  // One more box is the question itself. The call count of 2 comes from the two saves above, so
  // the refused one did not reach the storage.
  const size_t shown = boxes.shown.size();
  Click(IDC_PWDDLG_BTN_SAVE);
  EXPECT_EQ(storage_.calls, 2);
  EXPECT_EQ(boxes.shown.size(), shown + 1);
}

TEST_F(AccountNotesTest, SaveSaysWhatWasNotStored) {
  Boxes boxes;
  Open();
  // The button is disabled at this point, but the sent command still reaches the handler, whose
  // own login check answers with 403.
  Click(IDC_PWDDLG_BTN_SAVE);  // not logged in
  EXPECT_EQ(boxes.Last(), u"Failed\nCode : 403");
  EXPECT_EQ(boxes.LastCaption(), MSGBOX_CAPTION_ERROR);

  LogIn();
  dlg_.ShowCryptedText("A\tT\t0\thost");
  api_.ClearRequests();
  // No callback: nothing is stored, and the dialog says so.
  Click(IDC_PWDDLG_BTN_SAVE);
  EXPECT_EQ(boxes.Last(), u"Nothing was stored.\n(no storage is set for the notes)");
  // The settings dialog's callback (code 510, value 0x100000) hands back no
  // enciphered text: no empty "crypted" goes to the server.
  storage_.reply = false;
  // The Storage address travels as a CWnd pointer and comes back to Store as its context, where it
  // is cast to what it really is.
  dlg_.SetPasswordCheckNotiCallback(reinterpret_cast<CWnd*>(&storage_), &Storage::Store, 510, 0x100000);
  Click(IDC_PWDDLG_BTN_SAVE);
  EXPECT_EQ(storage_.code, 510u);
  EXPECT_EQ(storage_.value, 0x100000);
  EXPECT_EQ(storage_.flag, 0);
  // The question is worded differently for this callback: the other one adds "safely".
  EXPECT_EQ(boxes.shown.at(boxes.shown.size() - 2).text, u"Save Data?\n(data will be encrypted)");
  EXPECT_EQ(boxes.Last(), u"Success\nLocal Saved : Success\nServer : NOT SAVED (no encrypted data to send)");
  EXPECT_TRUE(api_.RequestsTo("crypted_data_up").empty());
  // Called directly with an empty cipher, the upload returns false and sends nothing, so the check
  // lies in this method and not just in the button's handler.
  EXPECT_FALSE(dlg_.SaveCryptedDataToServer(8, u"kim", nullptr, nullptr, ""));
  EXPECT_TRUE(api_.RequestsTo("crypted_data_up").empty());
  // A storage failure.
  storage_.result = 0;
  Click(IDC_PWDDLG_BTN_SAVE);
  // Store returned 0, which the dialog takes as a failed save; 1 was success above.
  EXPECT_EQ(boxes.Last(), u"Failed\nCode : 0");
}

TEST_F(AccountNotesTest, LoginFailuresAndLogoutWipeTheViews) {
  StoreLocalNotes(kTwoNotes);
  Boxes boxes;
  Open();
  // An empty password is turned down with -1 before anything is sent, which the request count of 0
  // confirms.
  LogIn(u"kim", u"");
  EXPECT_EQ(boxes.Last(), u"Error(-1) is occurred.");
  EXPECT_EQ(api_.request_count(), 0u);
  api_.AddRoute("member/id_check", Reply::Ok("<data><error num=\"77\" msg=\"no\"/></data>"));
  LogIn();
  EXPECT_EQ(boxes.Last(), u"Cannot Login(77). Please retry again.");
  EXPECT_EQ(boxes.LastCaption(), MSGBOX_CAPTION_ERROR);
  EXPECT_FALSE(dlg_.IsLoggedIn());

  api_.AddRoute("member/id_check", Reply::Ok(kLoginOk));
  LogIn();
  ASSERT_TRUE(dlg_.IsLoggedIn());
  // Makes sure a secret is on view, as the check for an empty view after the logout would
  // otherwise prove nothing.
  ASSERT_NE(PlainText().find(u"secret-pw"), std::u16string::npos);
  Click(IDC_PWDDLG_BTN_LOGIN);  // log out
  EXPECT_FALSE(dlg_.IsLoggedIn());
  EXPECT_EQ(PlainText(), u"");
  // A logout removes even the final blank row, unlike loading an empty text, which leaves one.
  EXPECT_EQ(RecordCount(), 0);
  EXPECT_FALSE(::IsWindowEnabled(dlg_.m_btnSave.m_hWnd));
  EXPECT_EQ(dlg_.m_btnLogin.GetWindowText(), u"로그인");

  // Closing wipes too, and tells the owner.
  dlg_.SetPasswordCheckNotiCallback(reinterpret_cast<CWnd*>(&storage_), &Storage::Store, 510, 0x100000);
  LogIn();
  ASSERT_GT(RecordCount(), 0);
  // Closing hides the window but keeps it, so its controls can still be read. The owner hears code
  // 1 instead of 510, with the flag and text of a cancel.
  dlg_.SendMessage(WM_CLOSE);
  EXPECT_EQ(storage_.code, 1u);
  EXPECT_EQ(storage_.flag, 0x800000);
  EXPECT_EQ(storage_.text, u"CANCELLED");
  EXPECT_EQ(PlainText(), u"");
  EXPECT_EQ(RecordCount(), 0);
  EXPECT_FALSE(::IsWindowVisible(dlg_.m_hWnd));
  // The default of -1 would come back if closing had not written the entry, so 1 and 0 are stored
  // values.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"Crypt-ServerSync", -1), 1u);
  EXPECT_EQ(platform::AppProfile().GetProfileInt(u"Settings", u"Crypt-Wnd-OnTop", -1), 0u);
  // The settings dialog hands over its own enciphered text and stamp.
  dlg_.SetLoginId(u"lee");
  dlg_.m_editPassword.SetWindowText(u"typed");
  dlg_.SetCryptedText("QUJD", &kStamp, nullptr, 1, TRUE);
  EXPECT_STREQ(dlg_.m_pCryptedText, "QUJD");
  EXPECT_EQ(dlg_.m_stCrypted.wYear, 2025);
  EXPECT_EQ(dlg_.m_editUserId.GetWindowText(), u"lee");
  EXPECT_EQ(dlg_.m_editPassword.GetWindowText(), u"");
  // A null text drops the one held before, and the pointer is null afterwards rather than an empty
  // string.
  dlg_.SetCryptedText(nullptr, nullptr, nullptr, 1, FALSE);
  EXPECT_EQ(dlg_.m_pCryptedText, nullptr);
  // No base address at all.
  std::free(settings_.web_api_url);
  settings_.web_api_url = nullptr;
  LogIn();
  EXPECT_EQ(boxes.Last(), u"Please enter server web-api url");
}

// Looks at every byte of the record, padding included, so it holds only when the whole block was
// zeroed, not just its text members.
bool Wiped(const login_info_s& info) {
  const auto* p = reinterpret_cast<const unsigned char*>(&info);
  return std::all_of(p, p + sizeof info, [](unsigned char b) { return b == 0; });
}

// Passwords of any length reach the web API whole.
TEST_F(AccountNotesTest, LongPasswordsAreSentWhole) {
  Boxes boxes;
  Open();
  // The lengths lie below, at and above 64, so a limit near that size would show up as a shortened
  // pwd field.
  for (const size_t length : {60u, 64u, 100u, 200u}) {
    SCOPED_TRACE(length);
    std::u16string password;
    // The letters run from a to z and start again at index 26, so a cut or shifted password
    // differs from the expected one.
    for (size_t i = 0; i < length; ++i) password.push_back(static_cast<char16_t>(u'a' + i % 26));
    LogIn(u"kim", password.c_str());
    ASSERT_TRUE(dlg_.IsLoggedIn());
    EXPECT_EQ(LastRequest().Field("pwd").value_or(""), A(password));
    // Without the logout the next LogIn would click the same button and log out instead.
    Click(IDC_PWDDLG_BTN_LOGIN);  // log out
  }
}

// No secret stays in the dialog: the prefilled password once it is in its
// field, the login record after a logout or a refused login, the session and
// the deciphered notes of a hidden dialog.
TEST_F(AccountNotesTest, SecretsDoNotStayInTheDialog) {
  StoreLocalNotes(kTwoNotes);
  Boxes boxes;
  // Set before the window exists, the password waits in m_strLoginPwd until the dialog fills its
  // field. With the window open, the second call puts it straight into the field; the member is
  // empty after both.
  dlg_.SetLoginPwd(u"prefilled-secret");
  Open();
  EXPECT_EQ(dlg_.m_editPassword.GetWindowText(), u"prefilled-secret");
  EXPECT_TRUE(dlg_.m_strLoginPwd.IsEmpty());
  dlg_.SetLoginPwd(u"second-secret");
  EXPECT_EQ(dlg_.m_editPassword.GetWindowText(), u"second-secret");
  EXPECT_TRUE(dlg_.m_strLoginPwd.IsEmpty());

  LogIn();
  ASSERT_TRUE(dlg_.IsLoggedIn());
  // The record must hold something here, or the checks for zeroed bytes below would pass without
  // any wiping.
  ASSERT_FALSE(Wiped(dlg_.m_loginInfo));
  Click(IDC_PWDDLG_BTN_LOGIN);  // log out
  EXPECT_TRUE(Wiped(dlg_.m_loginInfo));

  // A refused login (no level) whose reply still carries a user and its token.
  api_.AddRoute("member/id_check",
                Reply::Ok("<data project=\"P\"><error num=\"0\"/>"
                          "<user idx=\"8\" id=\"kim\" token=\"t8\" cvc=\"c8\" level=\"0\"/></data>"));
  // Level 0 is refused although the error number is 0. The reply still names a user and a token,
  // so the record has to be wiped on this path too.
  LogIn();
  EXPECT_FALSE(dlg_.IsLoggedIn());
  EXPECT_TRUE(Wiped(dlg_.m_loginInfo));

  // Hidden (not destroyed): logged out and wiped, as on close.
  api_.AddRoute("member/id_check", Reply::Ok(kLoginOk));
  LogIn();
  ASSERT_TRUE(dlg_.IsLoggedIn());
  ASSERT_GT(RecordCount(), 0);
  // The first argument keeps the window, which lets the lines below look into the hidden dialog's
  // fields.
  dlg_.Hide(FALSE, 1);
  EXPECT_FALSE(::IsWindowVisible(dlg_.m_hWnd));
  EXPECT_FALSE(dlg_.IsLoggedIn());
  EXPECT_EQ(PlainText(), u"");
  EXPECT_EQ(RecordCount(), 0);
  EXPECT_TRUE(Wiped(dlg_.m_loginInfo));
  EXPECT_EQ(dlg_.m_btnLogin.GetWindowText(), u"로그인");
}

// The notes over https: a base without a scheme is used with https.
class AccountNotesHttpsTest : public AccountNotesTest {
 protected:
  WebApiStandIn::Options StandInOptions() const override {
    WebApiStandIn::Options o;
    o.scheme = WebApiStandIn::Scheme::kHttps;
    return o;
  }
  void SetUp() override {
    AccountNotesTest::SetUp();
    GfxHttpSetCaBundlePath(api_.ca_cert_path().c_str());
    std::free(settings_.web_api_url);
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.host_port() + "/api"));
  }
  void TearDown() override {
    GfxHttpSetCaBundlePath(nullptr);
    AccountNotesTest::TearDown();
  }
};

TEST_F(AccountNotesHttpsTest, LoadFromTheServerReadsWholeKeys) {
  // Enciphered under 2 January 2025, so a reply has to name that day as its mod_date for the text
  // to be deciphered.
  const std::string cipher = Encipher(A(u"S\tServer\t4\tmail.example\t993\t\t\tme\tmail-pw"), kStamp);
  Boxes boxes;
  Open();
  LogIn();
  ASSERT_TRUE(dlg_.IsLoggedIn());
  struct Case {
    std::string reply;
    std::u16string message;
  };
  // The first reply has "err" only inside another key and a value, giving 402. The second has no
  // crypted_data, giving 403. The third names 3 January, a day the text was not enciphered for,
  // giving 407. The last has its numbers as strings and is accepted.
  const Case cases[] = {
      // Keys inside other keys or values are not the keys.
      {"{\"xerr\": 0, \"note\": \"\\\"err\\\": 0\", \"crypted_data\": \"" + cipher + "\"}",
       u"서버에서 데이터를 읽어오지 못했습니다.(402)"},
      {"{\"err\": 0, \"idx\": 12}", u"서버에서 데이터를 읽어오지 못했습니다.(403)"},
      {"{\"err\": 0, \"crypted_data\": \"" + cipher + "\", \"mod_date\": \"2025-01-03 00:00:00\"}",
       u"서버에서 데이터를 읽어오지 못했습니다.(407)"},
      {"{\"err\": \"0\", \"idx\": \"12\", \"crypted_data\": \"" + cipher +
           "\", \"mod_date\": \"2025-01-02 03:04:05\"}",
       u"SUCCESS"},
  };
  // The good reply comes last, because the checks after the loop read the rows and the index it
  // leaves behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    api_.AddRoute("data/crypted_data_list", Reply::Ok(c.reply, "application/json"));
    Click(IDC_PWDDLG_BTN_LOAD_SERVER);
    EXPECT_EQ(boxes.Last(), c.message);
  }
  EXPECT_EQ(dlg_.m_nServerIdx, 12);
  ASSERT_GE(RecordCount(), 1);
  EXPECT_EQ(Record(0)->GetTextValue(10), u"mail-pw");
  EXPECT_EQ(Record(0)->GetOptionsValue(4), 4u);
  const RecordedRequest r = api_.RequestsTo("crypted_data_list").back();
  // The recorded TLS version is empty for plain HTTP, so this shows that the notes request was
  // encrypted; the login request is checked in the same way below.
  EXPECT_FALSE(r.tls_version.empty());
  EXPECT_EQ(r.path, "/api/data/crypted_data_list.php");
  EXPECT_EQ(r.Field("rsp").value_or(""), "json");
  EXPECT_EQ(r.Field("code").value_or(""), "crypted.data");
  EXPECT_EQ(r.Field("uidx").value_or(""), "8");
  EXPECT_EQ(r.Field("uid").value_or(""), "kim");
  EXPECT_FALSE(api_.RequestsTo("id_check").back().tls_version.empty());
  // "No" to the question asks nothing of the server.
  boxes.answer = IDNO;
  const size_t before = api_.request_count();
  Click(IDC_PWDDLG_BTN_LOAD_SERVER);
  EXPECT_EQ(api_.request_count(), before);
}

// The dialog runs its own modal loop over a dialog that runs DoModal, as over
// the settings dialog: keys typed into its fields reach them, Enter in the
// password field logs in, Escape does nothing, the close box cancels.
TEST_F(AccountNotesTest, TypingInItsOwnModalLoopOverADoModal) {
  using platform::ui::DialogItemTemplate;
  using platform::ui::DialogTemplate;
  // The outer dialog gets an edit field of its own, so it has somewhere the typed keys could go by
  // mistake.
  static const DialogItemTemplate items[] = {
      {WC_EDIT, u"", 1001, 5, 5, 80, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0}};
  static const DialogTemplate outerTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 200, 80, u"Settings",
                                               nullptr, 0, items, 1};
  Boxes boxes;
  CDialog outer(&outerTemplate, nullptr);
  // A start value that differs from IDCANCEL, so the check at the end fails if Show did not
  // return.
  int shown = -5;
  bool outerDisabled = false;
  std::u16string typedId;
  // Queued before DoModal, which blocks; the code runs once the outer loop turns. The inner timer
  // is queued before Show for the same reason.
  QTimer::singleShot(0, [&] {
    dlg_.SetAppRunSettingInfo(&settings_);
    dlg_.SetLocalDbPtr(db_);
    ASSERT_TRUE(dlg_.Create(IDD_PWD_CONFIRM_DLG, &outer));
    QTimer::singleShot(0, [&] {
      outerDisabled = !::IsWindowEnabled(outer.m_hWnd);
      QWidget* id = platform::ui::WidgetOf(dlg_.m_editUserId.m_hWnd);
      QWidget* pwd = platform::ui::WidgetOf(dlg_.m_editPassword.m_hWnd);
      // The window system leaves the disabled settings dialog active (as a
      // window manager refusing to move the activation may): the keys still
      // reach the notes dialog's fields.
      ::SetFocus(dlg_.m_editUserId.m_hWnd);
      QWidget* outerWidget = platform::ui::WidgetOf(outer.m_hWnd);
      // Activation may arrive late, so events are processed until the outer window has the focus,
      // or for one second at most.
      outerWidget->activateWindow();
      QElapsedTimer t;
      t.start();
      while (QGuiApplication::focusWindow() != outerWidget->windowHandle() && t.elapsed() < 1000)
        QCoreApplication::processEvents();
      QWindow* win = outerWidget->windowHandle();
      (void)id;
      // The keys go to the outer dialog's window, not to the id field, and must be passed on.
      // Without Shift they arrive as "kim".
      for (Qt::Key k : {Qt::Key_K, Qt::Key_I, Qt::Key_M}) QTest::keyClick(win, k);
      typedId = dlg_.m_editUserId.GetWindowText();
      ::SetFocus(dlg_.m_editPassword.m_hWnd);
      QTest::keyClicks(pwd, "pw9");
      QTest::keyClick(win, Qt::Key_Escape);  // swallowed
      QTest::keyClick(win, Qt::Key_Return);  // logs in
      // The close is queued rather than sent, so it runs after this handler has returned to the
      // dialog's own loop.
      QTimer::singleShot(0, [&] { dlg_.SendMessage(WM_CLOSE); });
    });
    // Blocks until the close above ends the notes dialog's loop; only then is the outer dialog
    // ended with IDOK.
    shown = dlg_.Show(&outer, TRUE, 0);
    outer.EndDialog(IDOK);
  });
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(shown, IDCANCEL);
  EXPECT_TRUE(outerDisabled);
  EXPECT_EQ(typedId, u"kim");
  // Exactly one login request shows that Return reached the dialog once and that Escape neither
  // sent anything nor closed it.
  ASSERT_EQ(api_.RequestsTo("id_check").size(), 1u);
  EXPECT_EQ(api_.RequestsTo("id_check").at(0).Field("uid").value_or(""), "kim");
  EXPECT_EQ(api_.RequestsTo("id_check").at(0).Field("pwd").value_or(""), "pw9");
  EXPECT_EQ(boxes.shown.at(0).text, u"로그인 성공했습니다.(Login Successful)");
  EXPECT_EQ(dlg_.m_nStateFlags & PWDDLG_STATE_OWN_MODAL_LOOP, 0);
}

}  // namespace

namespace {

// The second argument of Hide becomes the return value of Show, here 7. While the loop runs the
// owner is disabled and the loop flag set; both are undone by the time Show returns.
TEST_F(AccountNotesTest, HideEndsItsOwnModalLoopWithTheResult) {
  HWND owner = CreateWindowEx(0, WC_STATIC, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  CWnd* ownerWnd = CWnd::FromHandle(owner);
  Open();
  bool disabledDuring = false;
  int flagsDuring = 0;
  // Queued first, because Show does not return until Hide is called. The state is read before
  // Hide, which would change it.
  QTimer::singleShot(0, [&] {
    disabledDuring = !::IsWindowEnabled(owner);
    flagsDuring = dlg_.m_nStateFlags;
    dlg_.Hide(FALSE, 7);
  });
  EXPECT_EQ(dlg_.Show(ownerWnd, TRUE, 1500), 7);
  EXPECT_TRUE(disabledDuring);
  EXPECT_EQ(flagsDuring & PWDDLG_STATE_OWN_MODAL_LOOP, PWDDLG_STATE_OWN_MODAL_LOOP);
  EXPECT_EQ(dlg_.m_nStateFlags & PWDDLG_STATE_OWN_MODAL_LOOP, 0);
  EXPECT_TRUE(::IsWindowEnabled(owner));
  EXPECT_FALSE(::IsWindowVisible(dlg_.m_hWnd));
  EXPECT_EQ(dlg_.m_nTimerPeriod, 1500);
  // A period below 0 takes the last one; Hide with destroy ends the window.
  dlg_.Show(ownerWnd, FALSE, -1);
  EXPECT_EQ(dlg_.m_nTimerId, 1);
  // The handle is null right after this call, so TearDown finds no window left to destroy.
  dlg_.Hide(TRUE, 0);
  EXPECT_EQ(dlg_.m_hWnd, nullptr);
  ::DestroyWindow(owner);
}

// The dialog destroyed, or deleted, inside its own modal loop (not through
// Hide): the owner is enabled again and the loop flag does not stay.
TEST_F(AccountNotesTest, LoopEndedWithoutHideEnablesTheOwner) {
  HWND owner = CreateWindowEx(0, WC_STATIC, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                              nullptr, nullptr);
  CWnd* ownerWnd = CWnd::FromHandle(owner);
  for (const bool deleteObject : {false, true}) {
    SCOPED_TRACE(deleteObject);
    // A heap object, since one of the two rounds deletes it while its loop is running; the
    // fixture's member could not be used for that.
    CPwdConfirmDlg* dlg = new CPwdConfirmDlg;
    dlg->SetAppRunSettingInfo(&settings_);
    dlg->SetLocalDbPtr(db_);
    ASSERT_TRUE(dlg->Create(IDD_PWD_CONFIRM_DLG, nullptr));
    bool disabledDuring = false;
    QTimer::singleShot(0, [&] {
      disabledDuring = !::IsWindowEnabled(owner);
      if (deleteObject) {
        delete dlg;
        // The lambda shares this pointer with the test, and null tells the lines after Show that
        // the object is gone.
        dlg = nullptr;
      } else {
        dlg->DestroyWindow();
      }
    });
    // With no Hide to give a result, Show returns -1. In the second round the object is deleted
    // while Show is still running, so Show may not touch a member after its loop.
    EXPECT_EQ(dlg->Show(ownerWnd, TRUE, 0), -1);
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    // The flag can be read only if the object survived; then it is deleted here, so both rounds
    // release it exactly once.
    if (dlg) {
      EXPECT_EQ(dlg->m_nStateFlags & PWDDLG_STATE_OWN_MODAL_LOOP, 0);
      delete dlg;
    }
  }
  ::DestroyWindow(owner);
}

}  // namespace

namespace {

TEST(NotesReply, ReadsWholeKeysOnly) {
  struct Case {
    const char* body;
    // object says that the body is a JSON object, ok that its err is zero, and hasIdx that idx is
    // a usable number.
    bool object, ok, hasIdx;
    int idx;
    const char* cipher;
    int year, second;  // of the stamp; 0: none
  };
  // A failed reply can still carry an index, as err 5 with idx 55 does. Numbers may be strings,
  // but "12abc" and a value too large for an int give no index. Month 13 gives no stamp, a date
  // without a time gives second 0, and 0.0 counts as zero. Arrays and bare fragments are not
  // objects.
  const Case cases[] = {
      {"{\"err\": 0, \"idx\": \"12\", \"crypted_data\": \"QUJD\", \"mod_date\": \"2025-01-02 03:04:05\"}", true, true,
       true, 12, "QUJD", 2025, 5},
      {"{\"err\": \"0\", \"idx\": 7, \"mod_date\": \"2025-01-02\"}", true, true, true, 7, "", 2025, 0},
      {"{\"err\": 5, \"idx\": 55}", true, false, true, 55, "", 0, 0},
      {"{\"xerr\": 0, \"note\": \"\\\"err\\\": 0, \\\"crypted_data\\\": \\\"X\\\"\"}", true, false, false, 0, "", 0, 0},
      {"{\"err\": \"00x\", \"idx\": \"12abc\", \"mod_date\": \"2025-13-02\"}", true, false, false, 0, "", 0, 0},
      {"{\"err\": null, \"idx\": 99999999999}", true, false, false, 0, "", 0, 0},
      {"{\"err\": 0.0, \"crypted_data\": 5}", true, true, false, 0, "5", 0, 0},
      {"[{\"err\": 0}]", false, false, false, 0, "", 0, 0},
      {"\"err\": 0", false, false, false, 0, "", 0, 0},
      {"", false, false, false, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // A fresh Reply for each case, so no value left from the one before can satisfy a check.
    notes_reply::Reply r;
    EXPECT_EQ(notes_reply::Read(c.body, std::strlen(c.body), &r), c.object);
    EXPECT_EQ(r.object, c.object);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.hasIdx, c.hasIdx);
    EXPECT_EQ(r.idx, c.idx);
    EXPECT_EQ(r.cipher, c.cipher);
    // Year 0 in the table means no stamp; the stamp must then still be zero, so the two
    // comparisons below hold for those cases too.
    EXPECT_EQ(r.hasStamp, c.year != 0);
    EXPECT_EQ(r.stamp.wYear, c.year);
    EXPECT_EQ(r.stamp.wSecond, c.second);
  }
}

}  // namespace
