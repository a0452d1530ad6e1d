// The "WebformClass" window and CxWebWnd without the display engine: the
// null back end, a scripted browser that stands in for the engine, the
// lazy back end on the blank page, the content files and the query reader.
#include "webform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "event_spin.h"
#include "platform/base/debug_output.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "test_env.h"
#include "web_wnd.h"

namespace {

namespace fs = std::filesystem;

// Characters outside ASCII become '?', so a failed check stays readable. Two texts that differ
// just in such characters would compare equal here, so Korean text is checked on the raw bytes
// instead.
std::string N(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}
// A null answer turns into the text "(null)", which keeps "no such value" apart from a value that
// is empty.
std::string N(LPCTSTR s) { return s ? N(std::u16string(s)) : std::string("(null)"); }

// A stand-in for the engine: records what the host asks and lets the test
// raise the browser's events.
class CScriptedBrowser final : public CWebformCounted<IWebformBrowser> {
 public:
  // Raised in the constructor and lowered in the destructor, so a count above zero after a window
  // has gone means that somebody still holds a reference.
  static inline int s_nLive = 0;
  // The newest browser, without a reference of its own. The destructor clears it if it still
  // points there, so tests that look at a browser after its window is gone take a reference first.
  static inline CScriptedBrowser* s_pLast = nullptr;
  CScriptedBrowser() {
    ++s_nLive;
    s_pLast = this;
  }

  // The host flags are read here, at activation, and stay recorded even when the browser then
  // refuses to activate.
  BOOL Activate(IWebformSite* site) override {
    m_pSite = site;
    m_dwHostFlags = site->GetHostInfoFlags();
    return m_bActivates;
  }
  BOOL Connect(IWebformSite* site) override {
    m_pEvents = site;
    return TRUE;
  }
  void Disconnect() override {
    m_pEvents = nullptr;
    ++m_nDisconnects;
  }
  // Asks the site about the host's own navigations just as for a page's. The event site is tested
  // again before the completion, since the handler of the first event may have disconnected it.
  BOOL Navigate(const std::u16string& url, DWORD flags) override {
    m_arNavigations.push_back(url);
    m_arFlags.push_back(flags);
    BOOL cancel = FALSE;
    if (m_pEvents) m_pEvents->OnBeforeNavigate(url, &cancel);
    m_arOwnCancelled.push_back(cancel != FALSE);
    if (m_bCompleteInCall && !cancel && m_pEvents) m_pEvents->OnPageComplete(url);
    return TRUE;
  }
  void SetSize(int width, int height) override { m_size = CSize(width, height); }
  void SetObjectRects(const RECT& position, const RECT&) override { m_arObjectRects.push_back(CRect(position)); }
  IWebformDocument* GetDocument() override { return nullptr; }
  // Finding nothing makes the window answer 0, while the recorded name shows whether the request
  // got this far.
  IWebformElement* GetElement(const std::u16string& nameOrId) override {
    m_arElementsAsked.push_back(nameOrId);
    return nullptr;
  }
  void Close() override { ++m_nCloses; }
  BOOL IsEngineStarted() const override { return FALSE; }

  // A navigation the page starts itself (a link); whether it was cancelled.
  bool PageNavigates(const std::u16string& url) {
    // With no site connected nobody can object, and the result is then false.
    BOOL cancel = FALSE;
    if (m_pEvents) m_pEvents->OnBeforeNavigate(url, &cancel);
    return cancel != FALSE;
  }
  void Completes(const std::u16string& url) {
    if (m_pEvents) m_pEvents->OnPageComplete(url);
  }

  // The two site pointers differ in lifetime: this one is set by Activate and stays, while
  // m_pEvents is set by Connect and becomes null at Disconnect. No event can be raised after that.
  IWebformSite* m_pSite = nullptr;
  IWebformSite* m_pEvents = nullptr;
  BOOL m_bActivates = TRUE;
  // TRUE raises the completion inside Navigate, before the host's call has returned; FALSE leaves
  // it to the test, through Completes.
  BOOL m_bCompleteInCall = FALSE;
  DWORD m_dwHostFlags = 0;
  int m_nDisconnects = 0;
  int m_nCloses = 0;
  CSize m_size;
  std::vector<std::u16string> m_arNavigations;
  std::vector<DWORD> m_arFlags;
  std::vector<CRect> m_arObjectRects;
  std::vector<bool> m_arOwnCancelled;
  std::vector<std::u16string> m_arElementsAsked;

 private:
  // Private, so that outside code has to give up its reference through Release rather than delete
  // the object.
  ~CScriptedBrowser() override {
    --s_nLive;
    if (s_pLast == this) s_pLast = nullptr;
  }
};

// A parent that records the browser window's notifications.
class CRecordingParent : public CWnd {
 public:
  struct Note {
    int id;
    int code;
    HWND from;
  };
  // The control id is in the low word, the notification code in the high word and the sender in
  // lParam. The note is stored before the sender may be destroyed, and that destruction runs while
  // the browser's event is still on the stack.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    notes.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    if (destroyOnCode && HIWORD(wParam) == destroyOnCode) ::DestroyWindow(reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  int Count(int code) const {
    int n = 0;
    for (const Note& note : notes) n += note.code == code;
    return n;
  }
  std::vector<Note> notes;
  // Zero switches the destruction off, even for a command whose own code is 0, because this value
  // is tested first.
  int destroyOnCode = 0;
};

// Gives each test a temp folder of its own through TMPDIR, so that the content files can be
// counted, and a 400 by 300 parent that receives the notifications. Both are in place before the
// test body makes a form.
class WebformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(RegisterWebformClass());
    m_strTemp = korvath::testing::MakeTempDir("webform");
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned. The separate flag tells an unset variable from an empty one, so TearDown can
    // restore either state.
    const char* old = std::getenv("TMPDIR");
    m_strOldTemp = old ? old : "";
    m_bHadTemp = old != nullptr;
    setenv("TMPDIR", m_strTemp.c_str(), 1);
    ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override {
    // The parent goes first and takes along child forms that an early ASSERT return left behind.
    if (m_parent.m_hWnd) m_parent.DestroyWindow();
    // The factory outlives a single test, so it is reset here; otherwise a later test that sets
    // none would get the scripted browser.
    SetWebformBrowserFactory(nullptr);
    if (m_bHadTemp)
      setenv("TMPDIR", m_strOldTemp.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  // Must run before MakeForm, because the form asks for its browser and may already navigate
  // during creation. The two flags are captured by value, as the factory is called after this
  // method has returned.
  void UseScriptedBrowser(BOOL completeInCall = FALSE, BOOL activates = TRUE) {
    SetWebformBrowserFactory([completeInCall, activates]() -> IWebformBrowser* {
      auto* browser = new CScriptedBrowser;
      browser->m_bCompleteInCall = completeInCall;
      browser->m_bActivates = activates;
      return browser;
    });
  }

  // The text is the first address: the form goes there while CreateWindowEx is still running, and
  // an empty text goes nowhere. The id comes back in the low word of the notifications.
  HWND MakeForm(LPCTSTR text, DWORD extraStyle = 0, int id = 975) {
    return ::CreateWindowEx(0, WEBFORM_CLASS_NAME, text, WS_CHILD | WS_VISIBLE | extraStyle, 0, 0, 100, 100,
                            m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }

  // The content files in the temp folder.
  std::vector<std::string> ContentFiles() const {
    // A match at position 0 means that the name starts with "wbf". The order of the folder's
    // entries is unspecified, so index 0 means something just when a single file is expected.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_strTemp))
      if (entry.path().filename().string().rfind("wbf", 0) == 0) files.push_back(entry.path().string());
    return files;
  }

  CRecordingParent m_parent;
  std::string m_strTemp;
  std::string m_strOldTemp;
  bool m_bHadTemp = false;
};

// ---- the null back end ---------------------------------------------------------------------------

TEST_F(WebformTest, WithoutBrowserTheWindowIgnoresTheProtocol) {
  SetWebformBrowserFactory(NullWebformBrowserFactory());
  platform::ScopedDebugOutputCapture debug;
  HWND form = MakeForm(u"about:blank", WS_VSCROLL);
  ASSERT_NE(form, nullptr);
  // The host is kept in the window's user data, so zero here means that none was attached.
  EXPECT_EQ(::GetWindowLongPtr(form, GWLP_USERDATA), 0);
  const char16_t text[] = u"<b>x</b>";
  // Walks the whole range of protocol messages and counts on their numbers being consecutive. The
  // same text pointer goes along with all of them, including those that have no use for it.
  for (UINT msg = WEBFORM_READY; msg <= WEBFORM_ELEMENT; ++msg)
    EXPECT_EQ(::SendMessage(form, msg, 0, reinterpret_cast<LPARAM>(text)), 0) << std::hex << msg;
  ::SetWindowText(form, u"http://127.0.0.1/x");
  EXPECT_EQ(platform::ui::GetWindowTextString(form), u"http://127.0.0.1/x");  // the default text handling
  EXPECT_TRUE(m_parent.notes.empty());
  EXPECT_TRUE(ContentFiles().empty());
  EXPECT_EQ(debug.Count(), 0);
  ::DestroyWindow(form);
}

TEST_F(WebformTest, BrowserThatCannotBeActivatedLeavesNoHost) {
  UseScriptedBrowser(FALSE, FALSE);
  HWND form = MakeForm(u"about:blank");
  ASSERT_NE(form, nullptr);
  // Creating the window still succeeds; what is missing is the host, so the Ready below gets 0
  // like a message without a handler.
  EXPECT_EQ(::GetWindowLongPtr(form, GWLP_USERDATA), 0);
  EXPECT_EQ(CScriptedBrowser::s_nLive, 0);  // released at once
  EXPECT_EQ(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ::DestroyWindow(form);
}

// ---- Ready, Set and Go ---------------------------------------------------------------------------

TEST_F(WebformTest, ReadyTwiceGivesTheSameFileAndSaysSo) {
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  ASSERT_NE(form, nullptr);
  platform::ScopedDebugOutputCapture debug;
  const LRESULT first = ::SendMessage(form, WEBFORM_READY, 0, 0);
  ASSERT_NE(first, 0);
  ASSERT_EQ(ContentFiles().size(), 1u);
  const std::string name = fs::path(ContentFiles()[0]).filename().string();
  unsigned n = 0;
  char tail[16] = {};
  // Both fields must match, which gives 2: "wbf34567.html" yields n = 34567 and tail = "html". The
  // width of 5 keeps the text well inside the 16 characters of tail.
  EXPECT_EQ(std::sscanf(name.c_str(), "wbf%u.%5s", &n, tail), 2) << name;
  EXPECT_STREQ(tail, "html");
  EXPECT_LT(n, 100000u);
  struct stat st {};
  ASSERT_EQ(::stat(ContentFiles()[0].c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the user's own

  EXPECT_EQ(debug.Count(), 0);
  // The second Ready answers with the value of the first. It adds a debug message but no second
  // file, so text already written is not lost.
  EXPECT_EQ(::SendMessage(form, WEBFORM_READY, 0, 0), first);
  EXPECT_EQ(debug.Text(), WEBFORM_ERR_READY_TWICE);
  EXPECT_EQ(ContentFiles().size(), 1u);
  ::DestroyWindow(form);
}

TEST_F(WebformTest, ReadyTakesTheNextFreeName) {
  // The clock stands still at 5000 ms, and 5000 / 100 = 50 gives wbf50.html. The second form finds
  // that name taken and moves on to 51. The clock is declared before its scope object and
  // therefore outlives it.
  platform::ManualClock clock(0, 5000);
  platform::ScopedTestClock useClock(&clock);
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  HWND other = MakeForm(u"", 0, 976);
  ASSERT_TRUE(form && other);
  // Two hosts in the same tenth of a second: the second takes the next name.
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ASSERT_NE(::SendMessage(other, WEBFORM_READY, 0, 0), 0);
  EXPECT_TRUE(fs::exists(m_strTemp + "/wbf50.html"));
  EXPECT_TRUE(fs::exists(m_strTemp + "/wbf51.html"));
  EXPECT_EQ(ContentFiles().size(), 2u);
  ::DestroyWindow(form);
  ::DestroyWindow(other);
  EXPECT_TRUE(ContentFiles().empty());
}

TEST_F(WebformTest, SetBeforeReadyWritesNothing) {
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  platform::ScopedDebugOutputCapture debug;
  // Zero means no bytes were taken. Set does not prepare a file by itself, so Ready has to come
  // first.
  EXPECT_EQ(::SendMessage(form, WEBFORM_SET, 0, reinterpret_cast<LPARAM>(u"<p>x</p>")), 0);
  EXPECT_EQ(debug.Text(), WEBFORM_ERR_SET_UNREADY);
  EXPECT_TRUE(ContentFiles().empty());
  ::DestroyWindow(form);
}

TEST_F(WebformTest, SetWritesUtf16WithoutByteOrderMark) {
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  const std::u16string html = u"<p>가</p>";
  // The answer is a count of bytes: the text has 8 UTF-16 units, hence 16, and the "!" after it
  // gives 2. Repeated Sets append, so the file ends up with 18 bytes.
  EXPECT_EQ(::SendMessage(form, WEBFORM_SET, 0, reinterpret_cast<LPARAM>(html.c_str())), 16);
  EXPECT_EQ(::SendMessage(form, WEBFORM_SET, 0, reinterpret_cast<LPARAM>(u"!")), 2);
  // Read while the form still has the file prepared, so the text has to be on disk without waiting
  // for a Go.
  const std::string bytes = korvath::testing::ReadFile(ContentFiles().at(0));
  const std::u16string all = html + u"!";
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(all.data()), all.size() * 2));
  ::DestroyWindow(form);
}

TEST_F(WebformTest, GoWithoutTextOrContentFileSaysSo) {
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  ASSERT_NE(CScriptedBrowser::s_pLast, nullptr);
  EXPECT_TRUE(CScriptedBrowser::s_pLast->m_arNavigations.empty());  // an empty text goes nowhere
  platform::ScopedDebugOutputCapture debug;
  ::SetWindowText(form, u"");
  // An empty text means "show the content file". With none prepared the form reports that and
  // neither navigates nor notifies its parent.
  EXPECT_EQ(debug.Text(), WEBFORM_ERR_GO_UNREADY);
  EXPECT_TRUE(CScriptedBrowser::s_pLast->m_arNavigations.empty());
  EXPECT_TRUE(m_parent.notes.empty());
  ::DestroyWindow(form);
}

TEST_F(WebformTest, GoShowsTheContentFileAndDeletesItAtTheNextGo) {
  UseScriptedBrowser(TRUE);
  HWND form = MakeForm(u"");
  // Borrowed from the form and good until the form is destroyed at the end.
  CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ::SendMessage(form, WEBFORM_SET, 0, reinterpret_cast<LPARAM>(u"<p>one</p>"));
  const std::string first = ContentFiles().at(0);
  ::SetWindowText(form, u"");
  ASSERT_EQ(browser->m_arNavigations.size(), 1u);
  EXPECT_EQ(platform::NativePath(browser->m_arNavigations[0]), first);
  // The file has no byte order mark, so its encoding is passed along in the flags; an ordinary
  // address goes with flags of 0.
  EXPECT_EQ(browser->m_arFlags[0], static_cast<DWORD>(WEBFORM_NAVIGATE_UTF16_FILE));
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 1);
  EXPECT_EQ(::SendMessage(form, WEBFORM_SET, 0, reinterpret_cast<LPARAM>(u"late")), 0);  // closed by Go
  EXPECT_EQ(ContentFiles().size(), 1u);  // the page is still shown from it

  // The next Go deletes the shown file; a new Ready makes another.
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ::SetWindowText(form, u"");
  ASSERT_EQ(ContentFiles().size(), 1u);
  // The first file still existed when the second Ready looked for a name, so the names must
  // differ. For a moment there were two files, until Go removed the one that had been shown.
  EXPECT_NE(ContentFiles()[0], first);
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 2);
  ::DestroyWindow(form);
  EXPECT_TRUE(ContentFiles().empty());  // and the window takes the rest with it
}

TEST_F(WebformTest, PreparedFileGoesWithTheWindow) {
  // This file is prepared but never shown, so no later Go can remove it and the window's end has
  // to.
  UseScriptedBrowser();
  HWND form = MakeForm(u"about:blank");
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ASSERT_EQ(ContentFiles().size(), 1u);
  ::DestroyWindow(form);
  EXPECT_TRUE(ContentFiles().empty());
}

TEST_F(WebformTest, ReadyNamesByTheClockAndNeverOpensWhatExists) {
  // 123456789 ms since start: n = 1234567 mod 100000 = 34567.
  platform::ManualClock clock(0, 123456789);
  platform::ScopedTestClock useClock(&clock);
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  const std::string target = m_strTemp + "/target";
  korvath::testing::WriteFile(target, "keep");
  // The first name is a link and the next an ordinary file, so 34569 is the first free one.
  // Opening the link instead of passing over it would write through to "target", which the check
  // on "keep" would show.
  fs::create_symlink(target, m_strTemp + "/wbf34567.html");
  korvath::testing::WriteFile(m_strTemp + "/wbf34568.html", "other");
  ASSERT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ::SendMessage(form, WEBFORM_SET, 0, reinterpret_cast<LPARAM>(u"x"));
  EXPECT_EQ(korvath::testing::ReadFile(target), "keep");
  EXPECT_EQ(korvath::testing::ReadFile(m_strTemp + "/wbf34568.html"), "other");
  // The length is given because the text "x" in UTF-16 is the two bytes 'x' and 0, and a plain C
  // string would end before the second.
  EXPECT_EQ(korvath::testing::ReadFile(m_strTemp + "/wbf34569.html"), std::string("x\0", 2));
  ::DestroyWindow(form);
  EXPECT_TRUE(fs::exists(m_strTemp + "/wbf34568.html"));  // only its own file goes
  EXPECT_FALSE(fs::exists(m_strTemp + "/wbf34569.html"));
}

TEST_F(WebformTest, ReadyGivesUpWhenTheFolderRefusesFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "the owner's write bit does not bind root";
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  // Without the write bit no file can be created in the folder, so every name Ready tries must
  // fail and it has to stop by itself.
  fs::permissions(m_strTemp, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  fs::permissions(m_strTemp, fs::perms::owner_all);
  // An earlier failure leaves nothing behind that would block a new attempt once the folder
  // accepts files again.
  EXPECT_NE(::SendMessage(form, WEBFORM_READY, 0, 0), 0);
  ::DestroyWindow(form);
}

// ---- navigation state and notifications ----------------------------------------------------------

TEST_F(WebformTest, CompletionIsReportedOnceWhetherInTheCallOrLater) {
  struct Case {
    BOOL completeInCall;
  };
  for (const Case c : {Case{TRUE}, Case{FALSE}}) {
    m_parent.notes.clear();
    // The factory holds the flag it was made with, so each round has to install a new one before
    // its form is made.
    UseScriptedBrowser(c.completeInCall);
    HWND form = MakeForm(u"about:blank");
    CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
    ASSERT_EQ(browser->m_arNavigations, std::vector<std::u16string>{u"about:blank"});
    EXPECT_EQ(browser->m_arFlags, std::vector<DWORD>{0});
    EXPECT_EQ(browser->m_arOwnCancelled, std::vector<bool>{false});  // the host's own navigation runs
    if (!c.completeInCall) {
      EXPECT_TRUE(m_parent.notes.empty());
      browser->Completes(u"about:blank");
    }
    ASSERT_EQ(m_parent.notes.size(), 1u) << c.completeInCall;
    EXPECT_EQ(m_parent.notes[0].id, 975);
    EXPECT_EQ(m_parent.notes[0].code, WEBFORM_NOTIFY_COMPLETED);
    // With completeInCall the note arrived before CreateWindowEx returned, and it must carry the
    // right handle even then.
    EXPECT_EQ(m_parent.notes[0].from, form);
    ::DestroyWindow(form);
  }
}

TEST_F(WebformTest, NavigationFromThePageIsInterceptedWithItsQuery) {
  UseScriptedBrowser(TRUE);
  HWND form = MakeForm(u"about:blank");
  CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
  // The form has been to the blank page by now, yet both answers are 0: the host's own navigations
  // do not count as the last URL.
  EXPECT_EQ(::SendMessage(form, WEBFORM_LAST_URL, 0, 0), 0);
  EXPECT_EQ(::SendMessage(form, WEBFORM_QUERY, 0, reinterpret_cast<LPARAM>(u"name")), 0);

  // Three decoding cases in one link: '+' becomes a space, "%41%2" becomes "A%2" because the
  // second escape lacks a digit, and "%00" becomes "%".
  const std::u16string link = u"http://127.0.0.1/go.php?name=a+b&v=%41%2&z=%00";
  EXPECT_TRUE(browser->PageNavigates(link));
  // The first note is the completion of the blank page, the second the interception of the link.
  ASSERT_EQ(m_parent.notes.size(), 2u);
  EXPECT_EQ(m_parent.notes[1].code, WEBFORM_NOTIFY_INTERCEPTED);
  EXPECT_EQ(m_parent.notes[1].from, form);
  // The message answers with a pointer to the text, which N copies at once, so the test does not
  // depend on how long that pointer stays good.
  EXPECT_EQ(N(reinterpret_cast<LPCTSTR>(::SendMessage(form, WEBFORM_LAST_URL, 0, 0))), N(link));
  auto query = [&](LPCTSTR name) {
    return N(reinterpret_cast<LPCTSTR>(::SendMessage(form, WEBFORM_QUERY, 0, (LPARAM)name)));
  };
  EXPECT_EQ(query(u"name"), "a b");
  EXPECT_EQ(query(u"v"), "A%2");
  EXPECT_EQ(query(u"z"), "%");
  EXPECT_EQ(query(u"Name"), "(null)");  // exact names only
  EXPECT_EQ(query(u"missing"), "(null)");
  EXPECT_EQ(query(nullptr), "(null)");

  // The host's own navigation passes once; the page's next one is held again.
  ::SetWindowText(form, u"http://127.0.0.1/own");
  EXPECT_EQ(browser->m_arOwnCancelled.back(), false);
  EXPECT_TRUE(browser->PageNavigates(u"http://127.0.0.1/next?x=1"));
  EXPECT_EQ(query(u"x"), "1");
  // A new interception replaces the earlier values altogether, so the names of the previous link
  // are gone.
  EXPECT_EQ(query(u"name"), "(null)");
  ::DestroyWindow(form);
}

TEST_F(WebformTest, LongUrlsAreCutTo259Units) {
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  // The prefix has 17 units, so the address has 417; what remains after the cut is the prefix and
  // 242 of the 400 letters.
  const std::u16string url = u"http://127.0.0.1/" + std::u16string(400, u'a');
  ::SetWindowText(form, url.c_str());
  ASSERT_EQ(CScriptedBrowser::s_pLast->m_arNavigations.size(), 1u);
  EXPECT_EQ(CScriptedBrowser::s_pLast->m_arNavigations[0], url.substr(0, 259));
  ::DestroyWindow(form);
}

TEST_F(WebformTest, ParentMayDestroyTheWindowFromANotification) {
  UseScriptedBrowser(TRUE);
  m_parent.destroyOnCode = WEBFORM_NOTIFY_INTERCEPTED;
  HWND form = MakeForm(u"about:blank");
  CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
  // Without this reference the browser would be freed together with the window, and the counters
  // below would be read from freed memory.
  browser->AddRef();  // kept to look at after the window went
  // The parent destroys the form inside this call, yet the answer must still come back as
  // cancelled. The host therefore has to outlast its own callback.
  EXPECT_TRUE(browser->PageNavigates(u"http://127.0.0.1/x?a=1"));
  EXPECT_FALSE(::IsWindow(form));
  EXPECT_EQ(browser->m_nDisconnects, 1);
  EXPECT_EQ(browser->m_nCloses, 1);
  EXPECT_EQ(browser->m_pEvents, nullptr);
  browser->Release();
  // Giving back the test's reference ends the object, which shows that the host kept none.
  EXPECT_EQ(CScriptedBrowser::s_nLive, 0);
}

TEST_F(WebformTest, ScrollBarsAreWantedOnlyWhenTheWindowHadThem) {
  struct Case {
    DWORD style;
    bool scrollNo;
  };
  for (const Case c : {Case{WS_VSCROLL, false}, Case{WS_HSCROLL, false}, Case{0, true}}) {
    UseScriptedBrowser();
    HWND form = MakeForm(u"", c.style);
    CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
    // One scroll bar of either kind is enough to leave the flag clear. The flags are recorded
    // during activation while the finished form has lost its scroll styles, so the host must read
    // the wish before clearing them.
    EXPECT_EQ((browser->m_dwHostFlags & WEBFORM_HOSTFLAG_SCROLL_NO) != 0, c.scrollNo) << c.style;
    EXPECT_NE(browser->m_dwHostFlags & WEBFORM_HOSTFLAG_NO3DBORDER, 0u);
    // The window itself keeps no scroll bar: the page has its own.
    EXPECT_EQ(::GetWindowLongPtr(form, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
    ::DestroyWindow(form);
  }
}

TEST_F(WebformTest, SizeBrowserAndElementsReachTheBrowser) {
  UseScriptedBrowser();
  HWND form = MakeForm(u"");
  CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
  ::MoveWindow(form, 0, 0, 320, 240, TRUE);
  EXPECT_EQ(browser->m_size, CSize(320, 240));
  // This message hands out a reference that the caller has to release, as the two counts below
  // show.
  auto* given = reinterpret_cast<IWebformBrowser*>(::SendMessage(form, WEBFORM_BROWSER, 0, 0));
  EXPECT_EQ(given, browser);
  const ULONG before = browser->RefCount();
  given->Release();
  EXPECT_EQ(browser->RefCount(), before - 1);  // the caller's reference was its own
  EXPECT_EQ(::SendMessage(form, WEBFORM_ELEMENT, 0, reinterpret_cast<LPARAM>(u"id1")), 0);
  EXPECT_EQ(::SendMessage(form, WEBFORM_ELEMENT, 0, 0), 0);
  // The request with a null name is answered by the form itself, so the browser saw just the one
  // with "id1".
  EXPECT_EQ(browser->m_arElementsAsked, std::vector<std::u16string>{u"id1"});
  EXPECT_EQ(::SendMessage(form, WEBFORM_DOCUMENT, 0, 0), 0);
  // The in-place window context is the window's client area, and a move the
  // browser asks for goes back to its in-place object.
  HWND window = nullptr;
  RECT position{}, clip{};
  ASSERT_TRUE(browser->m_pSite->GetWindowContext(&window, &position, &clip));
  EXPECT_EQ(window, form);
  EXPECT_EQ(CRect(position), CRect(0, 0, 320, 240));
  EXPECT_EQ(CRect(clip), CRect(0, 0, 320, 240));
  browser->m_pSite->OnPosRectChange(CRect(0, 0, 50, 60));
  EXPECT_EQ(browser->m_arObjectRects, std::vector<CRect>{CRect(0, 0, 50, 60)});
  EXPECT_TRUE(browser->m_pSite->ShowContextMenu(POINT{5, 5}));  // handled: no menu
  ::DestroyWindow(form);
  EXPECT_EQ(CScriptedBrowser::s_nLive, 0);
}

// ---- the lazy engine on the blank page -----------------------------------------------------------

TEST_F(WebformTest, BlankPageCompletesOnceWithoutStartingTheEngine) {
  // No factory is set here, so the form uses its default back end.
  HWND form = MakeForm(u"about:blank");
  ASSERT_NE(form, nullptr);
  // Lets pending events run, so that a late or a second completion would show up in the counts.
  korvath::testing::Spin(100);
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 1);
  EXPECT_EQ(m_parent.notes.size(), 1u);
  auto* browser = reinterpret_cast<IWebformBrowser*>(::SendMessage(form, WEBFORM_BROWSER, 0, 0));
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsEngineStarted());
  browser->Release();
  ::SetWindowText(form, u"ABOUT:BLANK");
  // The blank address is recognised in capitals too, and its completion has arrived by the time
  // the call returns.
  EXPECT_EQ(m_parent.Count(WEBFORM_NOTIFY_COMPLETED), 2);
  ::DestroyWindow(form);
}

// ---- CxWebWnd ------------------------------------------------------------------------------------

TEST_F(WebformTest, WebWindowAsTheViewMakesIt) {
  CxWebWnd wnd;
  const CRect frame(10, 20, 410, 320);
  // The style lacks WS_VISIBLE, so the window starts hidden. With no parent, both the rectangle
  // and the topmost flag take effect: 410 - 10 gives the width of 400 and 320 - 20 the height of
  // 300.
  ASSERT_TRUE(wnd.Create(nullptr, &frame, WS_POPUP | WS_OVERLAPPEDWINDOW, TRUE));
  EXPECT_FALSE(wnd.IsWindowVisible());
  char16_t cls[64] = {};
  ::GetClassName(wnd.m_hWnd, cls, 64);
  EXPECT_EQ(N(cls), "TARVEL_WEB_WND_AGNET_APP");
  EXPECT_EQ(wnd.GetWindowText(), u"TARVEL_WEB_WND_AGNET_APP");
  EXPECT_NE(wnd.GetExStyle() & WS_EX_TOPMOST, 0u);
  EXPECT_NE(wnd.GetExStyle() & WS_EX_LAYERED, 0u);
  BYTE alpha = 0;
  DWORD flags = 0;
  EXPECT_TRUE(::GetLayeredWindowAttributes(wnd.m_hWnd, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(wnd.m_rcFrame, frame);
  EXPECT_EQ(wnd.m_nWidth, 400);
  EXPECT_EQ(wnd.m_nHeight, 300);
  EXPECT_EQ(wnd.m_nAlpha, 255);
  EXPECT_TRUE(wnd.m_bHideOnClose);

  HWND child = ::GetDlgItem(wnd.m_hWnd, IDC_WEB_WND_BROWSER);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child, wnd.m_hWebWnd);
  ::GetClassName(child, cls, 64);
  EXPECT_EQ(N(cls), "WebformClass");
  EXPECT_EQ(platform::ui::GetWindowTextString(child), u"about:blank");
  EXPECT_EQ(ContentFiles().size(), 1u);  // Ready was asked
  RECT client{}, inner{};
  ::GetClientRect(wnd.m_hWnd, &client);
  ::GetClientRect(child, &inner);
  EXPECT_EQ(CRect(inner), CRect(client));  // the browser fills the window
  auto* browser = reinterpret_cast<IWebformBrowser*>(::SendMessage(child, WEBFORM_BROWSER, 0, 0));
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsEngineStarted());  // the blank page needs no engine
  browser->Release();

  // Closing hides; the browser goes back to the blank page.
  wnd.ShowWindow(SW_SHOW);
  ::SendMessage(wnd.m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsWindowVisible());
  EXPECT_EQ(platform::ui::GetWindowTextString(child), u"about:blank");

  // Without the flag it closes, and the content file goes with it.
  wnd.m_bHideOnClose = FALSE;
  ::SendMessage(wnd.m_hWnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(child));
  EXPECT_TRUE(ContentFiles().empty());
}

TEST_F(WebformTest, WebWindowClosingSendsTheBrowserToTheBlankPage) {
  UseScriptedBrowser(TRUE);
  CxWebWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_POPUP, FALSE));
  CScriptedBrowser* browser = CScriptedBrowser::s_pLast;
  ::SetWindowText(wnd.m_hWebWnd, u"http://127.0.0.1/page");
  ::SendMessage(wnd.m_hWnd, WM_CLOSE, 0, 0);
  // The last entry comes from the close: creation goes to the blank page, the test to its own
  // page, and hiding the window sends it back.
  EXPECT_EQ(browser->m_arNavigations,
            (std::vector<std::u16string>{u"about:blank", u"http://127.0.0.1/page", u"about:blank"}));
  EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsWindowVisible());
}

TEST_F(WebformTest, WebWindowCoversItsParentOrTheScreen) {
  {
    CxWebWnd wnd;
    ASSERT_TRUE(wnd.Create(&m_parent, nullptr, 0, FALSE));
    // The style passed in is 0, but a parent fixes the style to a visible child, and the frame
    // becomes the parent's client area.
    EXPECT_NE(wnd.GetStyle() & WS_CHILD, 0u);
    EXPECT_NE(wnd.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(wnd.m_rcFrame, CRect(0, 0, 400, 300));
    EXPECT_EQ(wnd.m_hParentWnd, m_parent.m_hWnd);
    EXPECT_TRUE(wnd.DestroyWindow());
    // The handle is cleared along with the child window, so later calls cannot act on a dead one.
    EXPECT_EQ(wnd.m_hWebWnd, nullptr);
  }
  {
    CxWebWnd wnd(&m_parent);
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, 0, FALSE));
    // The constructor's argument is just kept as owner. The parent comes from Create, so this
    // window is a popup with a caption over the whole screen.
    EXPECT_EQ(wnd.m_pOwner, &m_parent);
    EXPECT_NE(wnd.GetStyle() & WS_POPUP, 0u);
    EXPECT_NE(wnd.GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(wnd.GetExStyle() & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(wnd.m_nWidth, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_GE(wnd.m_rcFrame.top, 0);
  }  // the destructor destroys both windows
  EXPECT_TRUE(ContentFiles().empty());
}

TEST_F(WebformTest, WebWindowSwallowsItsChildsNotifications) {
  CxWebWnd wnd;
  ASSERT_TRUE(wnd.Create(&m_parent, nullptr, 0, FALSE));
  ::SetWindowText(wnd.m_hWebWnd, u"about:blank");
  // Two completions took place, one at creation and one here, and neither was passed up.
  EXPECT_TRUE(m_parent.notes.empty());  // the browser's completion stays with the window
}

// Records the keys (Alt itself aside) that reach the window and its parent's
// pre-translation.
class CKeyParent : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    // With Alt held a key arrives as WM_SYSKEYDOWN instead of WM_KEYDOWN, so both are looked at.
    if ((msg->message == WM_SYSKEYDOWN || msg->message == WM_KEYDOWN) && msg->wParam != VK_MENU)
      keys.push_back(static_cast<UINT>(msg->wParam));
    return CWnd::PreTranslateMessage(msg);
  }
  std::vector<UINT> keys;
};
class CKeyWebWnd : public CxWebWnd {
 public:
  // Notes the key before the base class handles it, so Alt+F4 is recorded whatever the base class
  // then does with it.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSKEYDOWN && wParam != VK_MENU) sysKeys.push_back(static_cast<UINT>(wParam));
    return CxWebWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> sysKeys;
};

TEST_F(WebformTest, AltF4GoesStraightToTheWebWindow) {
  CKeyParent parent;
  ASSERT_TRUE(
      parent.CreateEx(0, AfxRegisterWndClass(0), u"keys", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CKeyWebWnd wnd;
  ASSERT_TRUE(wnd.Create(&parent, nullptr, 0, FALSE));
  QWidget* widget = platform::ui::WidgetOf(wnd.m_hWnd);
  ASSERT_NE(widget, nullptr);
  QTest::keyClick(widget, Qt::Key_F4, Qt::AltModifier);
  EXPECT_EQ(wnd.sysKeys, std::vector<UINT>{VK_F4});
  EXPECT_TRUE(parent.keys.empty());  // taken before the parent's keys
  QTest::keyClick(widget, Qt::Key_F5, Qt::AltModifier);
  // F5 is the counter-check: it proves that the parent's recorder does work, so its empty list
  // after F4 means something.
  EXPECT_EQ(parent.keys, std::vector<UINT>{VK_F5});  // other keys pass through as usual
  EXPECT_EQ(wnd.sysKeys, (std::vector<UINT>{VK_F4, VK_F5}));
  wnd.DestroyWindow();
  parent.DestroyWindow();
}

// ---- the query reader ----------------------------------------------------------------------------

TEST(WebformQueryTest, DecodesValues) {
  // An escape needs two characters after the '%', or it stays as written. A character that is no
  // hex digit counts as 0, so "%z1" gives 0 * 16 + 1 = 1, and "%%41" reads '%' and '4' as 4 and
  // leaves the "1". A result of 0 becomes "%", as for "%zz". Each escape gives one unit, so
  // "%EA%B0" is not joined into a character.
  struct Case {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"a+b", u"a b"},
      {u"%41%2", u"A%2"},
      {u"%00", u"%"},
      {u"%", u"%"},
      {u"%4", u"%4"},
      {u"%zz", u"%"},
      {u"%z1", u"\x01"},
      {u"%6a%6A", u"jj"},
      {u"%%41",
       u"\x04"
       u"1"},
      {u"100%", u"100%"},
      {u"%EA%B0", u"\xEA\xB0"},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(WebformDecodeQueryValue(c.in), c.out) << N(c.in);
}

TEST(WebformQueryTest, SplitsPairsAtTheFirstMarks) {
  const auto pairs = WebformParseQuery(u"http://h/p?name=a+b&v=%41%2&x=1=2&flag&&=lost&n+m=c?d");
  // The five are name, v, x, flag and n+m. The empty piece between the two '&' and the pair
  // without a name are dropped.
  ASSERT_EQ(pairs.size(), 5u);
  EXPECT_EQ(*WebformFindQueryValue(pairs, u"name"), u"a b");
  EXPECT_EQ(*WebformFindQueryValue(pairs, u"v"), u"A%2");
  // The first '=' ends the name and later ones belong to the value, just as a second '?' does in
  // "c?d".
  EXPECT_EQ(*WebformFindQueryValue(pairs, u"x"), u"1=2");
  EXPECT_EQ(*WebformFindQueryValue(pairs, u"flag"), u"");
  EXPECT_EQ(*WebformFindQueryValue(pairs, u"n+m"), u"c?d");  // names stay as they stand
  // A missing name gives null, while "flag" above is present with an empty value.
  EXPECT_EQ(WebformFindQueryValue(pairs, u"n m"), nullptr);
  EXPECT_TRUE(WebformParseQuery(u"http://h/p").empty());
  EXPECT_TRUE(WebformParseQuery(u"http://h/p?").empty());
  const auto first = WebformParseQuery(u"?a=1&a=2");
  // When a name occurs twice, the first value is the one found.
  EXPECT_EQ(*WebformFindQueryValue(first, u"a"), u"1");
}

}  // namespace
