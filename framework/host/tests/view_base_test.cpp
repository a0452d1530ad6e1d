// The view base's requests to the host, its job thread and look-ups, and the
// base views created as embedded views.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "base_views.h"
#include "host_fixture.h"
#include "platform/base/sync.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "test_env.h"
#include "vexa_base.h"

namespace {

using host_test::HostFixture;
using host_test::NotifyCalls;
using host_test::ServiceCalls;

// A view base without a window, with a job body that runs until stopped.
class TestViewBase : public CDbViewBase {
 public:
  int DoThread_Proc(LPCTSTR, int, void*, callbackdef_work_progress) override {
    started = true;
    while (IsWorkJobRunning()) Sleep(5);
    sawStop = true;
    return 0;
  }
  std::atomic<bool> started{false}, sawStop{false};
};

int ResultCallback(void*, int, DWORD, LPCTSTR, void*) { return 0; }

class ViewBaseTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    view_.SetLoginInfo(&login_, nullptr, 7);
    view_.SetSharedData(nullptr, &shared_, nullptr);
  }
  TestViewBase view_;
};

TEST_F(ViewBaseTest, AKeywordRequestReachesTheHostWithEveryArgumentInPlace) {
  TCHAR out[64] = u"stale";
  long code = 0;
  int extra = 0;
  host_test::AnswerValue() = 17;
  EXPECT_TRUE(view_.GetKeywordFromDbByLanguage(3, 4, u"KEY", u"English", u"한국어", 9, 2, out, &code, &extra));
  ASSERT_EQ(ServiceCalls().size(), 1u);
  const auto& c = ServiceCalls()[0];
  EXPECT_EQ(c.cbwnd, &main_);
  EXPECT_EQ(c.type, VEXA_NOTI_SERVICE);
  EXPECT_EQ(c.code, VEXA_SVC_GET_KEYWORD);
  EXPECT_EQ(c.d1, 3u);
  EXPECT_EQ(c.d2, 4u);
  EXPECT_EQ(c.d3, 2u);
  EXPECT_EQ(c.t1, u"KEY");
  EXPECT_EQ(c.t2, u"English");
  EXPECT_EQ(c.t3, u"한국어");
  EXPECT_EQ(c.t4, &extra);
  EXPECT_EQ(c.outText, out);
  EXPECT_EQ(c.n, 9);
  EXPECT_EQ(c.pkt, nullptr);
  EXPECT_EQ(std::u16string(out), u"answer:KEY");
  EXPECT_EQ(code, 17);

  // The short forms take the login record's company and the current (or -1) language.
  view_.SetCurLanguage(5);
  EXPECT_TRUE(view_.GetKeywordFromDbByLanguage(u"K2", u"e", u"k", 1, 0, out, &code, nullptr));
  EXPECT_EQ(ServiceCalls().back().d1, 11u);
  EXPECT_EQ(ServiceCalls().back().d3, 5u);
  EXPECT_TRUE(view_.GetKeywordFromDbByLanguage(u"K3", u"e", u"k", 1, out, &code, nullptr));
  EXPECT_EQ(ServiceCalls().back().d3, 0xFFFFFFFFu);
  // Without an output buffer nothing is sent.
  EXPECT_FALSE(view_.GetKeywordFromDbByLanguage(u"K4", u"e", u"k", 1, 1, nullptr, &code, nullptr));
  EXPECT_EQ(ServiceCalls().size(), 3u);
}

TEST_F(ViewBaseTest, DataSmsAndSelectionRequestsCarryTheirArguments) {
  VexaResultPkt_s pkt;
  VEXA_RESULT_PKT_CLEAR(&pkt);
  EXPECT_TRUE(view_.GetDataFromDbByLanguage(u"vexa.module.key", 42, 2, &pkt, nullptr));
  auto c = ServiceCalls().back();
  EXPECT_EQ(c.code, VEXA_SVC_GET_DATA);
  EXPECT_EQ(c.d1, 11u);  // company
  EXPECT_EQ(c.d2, 33u);  // user index
  EXPECT_EQ(c.d3, 2u);
  EXPECT_EQ(c.pkt, &pkt);
  EXPECT_EQ(std::u16string(pkt.szKey), u"vexa.module.key");
  EXPECT_EQ(pkt.nValue, 42);
  EXPECT_FALSE(view_.GetDataFromDbByLanguage(u"", 1, 1, &pkt, nullptr));
  EXPECT_FALSE(view_.GetDataFromDbByLanguage(u"k", 1, 1, nullptr, nullptr));

  const char message[] = "8-bit message";
  EXPECT_TRUE(view_.SendSMS(1, 2, u"to", u"from", message, nullptr));
  c = ServiceCalls().back();
  EXPECT_EQ(c.code, VEXA_SVC_SEND_SMS);
  EXPECT_EQ(c.t3Raw, message);

  int data = 0;
  EXPECT_TRUE(view_.DoEDMDocApprove(5, 6, 7, &data, nullptr, &data, &ResultCallback));
  c = ServiceCalls().back();
  EXPECT_EQ(c.code, VEXA_SVC_EDM_DOC_APPROVE);
  EXPECT_EQ(c.data, &data);
  EXPECT_EQ(c.cbContext, nullptr);
  EXPECT_EQ(c.cbContext2, &data);
  EXPECT_EQ(c.cb2, &ResultCallback);

  host_test::AnswerResult() = 321;
  EXPECT_EQ(view_.SelectUserOrDataFromManagerWnd(2, u"a", u"b", 1, nullptr, 3, &data, &data, &ResultCallback), 321);
  c = ServiceCalls().back();
  EXPECT_EQ(c.code, VEXA_SVC_SELECT_USER_OR_DATA);
  EXPECT_EQ(c.d1, 1u);
  EXPECT_EQ(c.d2, 2u);
  EXPECT_EQ(c.d3, 3u);

  view_.ShowWaitingWnd(u"title", u"text", 8, 9, 1, 10);
  c = ServiceCalls().back();
  EXPECT_EQ(c.code, VEXA_SVC_SHOW_WAITING_WND2);
  EXPECT_EQ(c.d1, 10u);
  EXPECT_EQ(c.d2, 8u);
  EXPECT_EQ(c.d3, 9u);
  view_.ShowWaitingWnd(u"title", u"text", 8, 9, 0, 10);
  EXPECT_EQ(ServiceCalls().back().code, VEXA_SVC_SHOW_WAITING_WND);
}

TEST_F(ViewBaseTest, ARequestSucceedsOnlyWhenTheHostStoresOne) {
  host_test::AnswerOk() = 0;
  host_test::AnswerValue() = 5;
  long code = 0;
  EXPECT_FALSE(view_.ShowNotiMsgToManager(u"t", u"x", &code));
  EXPECT_EQ(ServiceCalls().size(), 1u);  // the host acted, but the request reports failure
  EXPECT_EQ(code, 5);
  EXPECT_FALSE(view_.ShowNotiMsgToManager(u"t", u"", &code));  // nothing for an empty text
  EXPECT_EQ(ServiceCalls().size(), 1u);
}

struct MissingCase {
  const char* what;
  void (*spoil)(SharedWnds_s&);
};

TEST_F(ViewBaseTest, AMissingRecordCallbackOrContextSendsNothing) {
  const MissingCase cases[] = {
      {"service callback", [](SharedWnds_s& s) { s.OnMainFrameFunc = nullptr; }},
      {"service context", [](SharedWnds_s& s) { s.cbwnd = nullptr; }},
  };
  for (const auto& c : cases) {
    SharedWnds_s shared = shared_;
    c.spoil(shared);
    view_.SetSharedWnds(&shared);
    EXPECT_FALSE(view_.RunWebOnMainFrame(1, 2, u"a", u"b")) << c.what;
  }
  view_.SetSharedWnds(nullptr);
  EXPECT_FALSE(view_.RunAppOnMainFrame(1, 2, u"a", u"b"));
  EXPECT_FALSE(view_.AddLogMsg(1, 2, 3.0, u"a", u"b", 4));
  EXPECT_EQ(view_.SendNotifyMsgToMainFrame(8, 0, 0, 0, u"t", u"x", nullptr, 0, 0, nullptr, nullptr, 0), nullptr);
  EXPECT_TRUE(ServiceCalls().empty());
  EXPECT_TRUE(NotifyCalls().empty());

  // Without notiwnd, notifications are no-ops while service requests still reach the host.
  SharedWnds_s shared = shared_;
  shared.notiwnd = nullptr;
  view_.SetSharedWnds(&shared);
  EXPECT_FALSE(view_.AddLogMsg(1, 2, 3.0, u"a", u"b", 4));
  EXPECT_TRUE(NotifyCalls().empty());
  EXPECT_TRUE(view_.RunBackgoundAppOnMainFrame(1, 2, u"a", u"b"));
  EXPECT_EQ(ServiceCalls().back().code, VEXA_SVC_RUN_BACKGROUND_APP);
}

TEST_F(ViewBaseTest, NotificationsCarryKindCodeAndArguments) {
  EXPECT_TRUE(view_.AddLogMsg(3, 77, 1.5, u"one", u"two", 9));
  auto n = NotifyCalls().back();
  EXPECT_EQ(n.notiwnd, &main_);
  EXPECT_EQ(n.kind, VEXA_NOTI_LOG);
  EXPECT_EQ(n.code, 3);
  EXPECT_EQ(n.value, 77u);
  EXPECT_EQ(n.a, 1.5);
  EXPECT_EQ(n.text1, u"one");
  EXPECT_EQ(n.text2, u"two");
  EXPECT_EQ(n.f, 9);
  EXPECT_EQ(n.zero, 0);
  EXPECT_TRUE(view_.AddErrorLogMsg(2.0, u"e1", u"e2"));
  EXPECT_EQ(NotifyCalls().back().code, 0);
  EXPECT_EQ(NotifyCalls().back().value, 4u);
  EXPECT_TRUE(view_.ReConnectUserDbOnTimeCheck(0));
  EXPECT_EQ(NotifyCalls().back().kind, VEXA_NOTI_TIME_CHECK);
  EXPECT_EQ(NotifyCalls().back().value, 24u);
  host_test::AnswerResult() = 0x1234;
  EXPECT_EQ(view_.SendNotifyMsgToMainFrame(16, 1, 2, 3, u"page", u"http://x", nullptr, 4, 5, &main_,
                                           &ResultCallback, 6),
            reinterpret_cast<HWND>(uintptr_t{0x1234}));
  n = NotifyCalls().back();
  EXPECT_EQ(n.kind, VEXA_NOTI_MAIN_FRAME);
  EXPECT_EQ(n.code, 16);
  EXPECT_EQ(n.cbWnd, &main_);
  EXPECT_EQ(n.cb, &ResultCallback);
  EXPECT_EQ(n.cbId, 6);
  EXPECT_EQ(n.e, 4);
  EXPECT_TRUE(view_.ShowConfigDlgOfMain(nullptr, 10, &main_, 3));
  n = NotifyCalls().back();
  EXPECT_EQ(n.code, VEXA_MF_LOCK_JOB);
  EXPECT_EQ(n.a, 3.0);
  EXPECT_EQ(n.value, 10u);
}

TEST_F(ViewBaseTest, UserTestsFollowTypeAndLevel) {
  struct Case {
    BYTE type, level;
    BOOL admin, manager, branch, editor, viewer, brief, member, employee;
  };
  const Case cases[] = {
      {2, 99, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE},
      {2, 80, FALSE, TRUE, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE},
      {2, 40, FALSE, FALSE, TRUE, TRUE, TRUE, FALSE, TRUE, TRUE},
      {1, 99, FALSE, FALSE, FALSE, TRUE, TRUE, FALSE, TRUE, FALSE},
      {2, 2, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, TRUE},
      {1, 0, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE},
  };
  for (const auto& c : cases) {
    login_.user_type = c.type;
    login_.level = c.level;
    EXPECT_EQ(view_.IsUserLevelAdmin(), c.admin) << int(c.type) << "/" << int(c.level);
    EXPECT_EQ(view_.IsUserLevelManager(), c.manager);
    EXPECT_EQ(view_.IsUserLevelBranchManager(), c.branch);
    EXPECT_EQ(view_.IsUserLevelEditor(), c.editor);
    EXPECT_EQ(view_.IsUserLevelViewer(), c.viewer);
    EXPECT_EQ(view_.IsUserLevelBriefViewer(), c.brief);
    EXPECT_EQ(view_.IsUserLevelMember(), c.member);
    EXPECT_EQ(view_.IsUserLevelEmployee(), c.employee);
  }
  EXPECT_TRUE(view_.IsUserLogined());
  view_.SetLoginInfo(nullptr, nullptr, 0);
  EXPECT_FALSE(view_.IsUserLogined());
  EXPECT_FALSE(view_.IsUserLevelMember());
  EXPECT_EQ(view_.GetModuelID(), 7u);  // a module id of 0 leaves it
}

TEST_F(ViewBaseTest, AJobStartsAtOnceAndStopsCooperatively) {
  std::vector<std::u16string> asked;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    asked.push_back(r.text);
    EXPECT_EQ(r.caption, u"QUESTION");
    return IDYES;
  });
  EXPECT_EQ(view_.DoWorkJobByThreadNum(main_.m_hWnd, 3, u"작업", 8, 0), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(view_.IsWorkThreadActive());
  EXPECT_EQ(view_.GetWorkJobNum(), 3);
  EXPECT_EQ(view_.GetWorkJobParam(), 8);
  while (!view_.started) Sleep(1);
  EXPECT_EQ(view_.DoWorkJobByThreadNum(main_.m_hWnd, 3, u"작업", 8, 0), 0);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], u"작업 를 중지할까요 ?");
  EXPECT_TRUE(view_.sawStop);  // the body saw its flag and returned: nothing was killed
  EXPECT_FALSE(view_.IsWorkThreadActive());
  platform::ui::SetMessageBoxTestHook(nullptr);
}

TEST_F(ViewBaseTest, ChosenFilesAreKeptAndANoStartsNothing) {
  platform::ui::SetFileDialogTestHook([](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_TRUE(r.multiSelect);
    out = {u"/data/a.xlsx", u"/data/b.xls", u"/data/c.csv"};
    return true;
  });
  platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest& r) {
    EXPECT_EQ(r.text, u"엑셀 작업을 시작할까요?");
    return IDNO;
  });
  EXPECT_EQ(view_.DoWorkJobByThreadNum(main_.m_hWnd, 1, u"엑셀", 0, 2), 3);
  EXPECT_FALSE(view_.IsWorkThreadActive());
  ASSERT_NE(view_.GetWorkFileList(), nullptr);
  ASSERT_EQ(view_.GetWorkFileList()->size(), 3u);
  EXPECT_EQ(std::u16string((*view_.GetWorkFileList())[2]), u"\\data\\c.csv");  // the system form of the path
  platform::ui::SetFileDialogTestHook(nullptr);
  platform::ui::SetMessageBoxTestHook(nullptr);
}

TEST(ViewBaseLookups, TextsComeFromTheSettingsDatabaseWithTheirFallback) {
  const std::string path = korvath::testing::MakeTempDir("lookups") + "/app-settings.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE WORD_CODE(code TEXT, title_eng TEXT, title_kor TEXT, title_chn TEXT, "
                         "title_jpn TEXT, title_vtn TEXT, title_tai TEXT);"
                         "INSERT INTO WORD_CODE VALUES('greet', 'Hello', '', NULL, 'Konnichiwa', NULL, NULL);"
                         "INSERT INTO WORD_CODE VALUES('nulltext', '(null)', '', NULL, NULL, NULL, NULL);"
                         "CREATE TABLE APP_MENU_INFO(menu_idx INTEGER, child_titles_eng TEXT, child_titles_kor TEXT,"
                         " child_titles_chn TEXT, child_titles_jpn TEXT, child_titles_vtn TEXT, child_titles_tai TEXT);"
                         "INSERT INTO APP_MENU_INFO VALUES(4, 'No;Data', 'No;데이터', NULL, NULL, NULL, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  TestViewBase view;
  char* text = nullptr;
  EXPECT_FALSE(view.LoadStringByLangId("greet", &text, 2));  // no database yet
  view.SetDatabasePtr(db);
  struct Case {
    const char* code;
    int language;
    const char* expected;  // null: FALSE
  };
  const Case cases[] = {
      {"greet", 2, "Hello"},       // empty Korean falls back to English
      {"greet", 4, "Konnichiwa"},  // Japanese
      {"greet", 1, "Hello"},
      {"nulltext", 1, nullptr},    // "(null)" is no text
      {"missing", 1, nullptr},
  };
  for (const auto& c : cases) {
    text = nullptr;
    const BOOL found = view.LoadStringByLangId(c.code, &text, c.language);
    EXPECT_EQ(found, c.expected ? TRUE : FALSE) << c.code;
    if (c.expected && text) {
      EXPECT_STREQ(text, c.expected);
    }
    std::free(text);
  }
  text = nullptr;
  EXPECT_TRUE(view.LoadColumnTitlesByModuleId(0, 4, &text, 1));
  EXPECT_STREQ(text, "No;Data");
  std::free(text);
  view.SetDatabasePtr(nullptr);
  sqlite3_close(db);
}

// ---- base views -----------------------------------------------------------------------------------

class ContextProbeView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(ContextProbeView)

 public:
  int OnCreate(LPCREATESTRUCT cs) override {
    const CCreateContext* context = GetCreateContext();
    lastView = context ? static_cast<void*>(context->m_pLastView) : nullptr;
    sawContext = context != nullptr;
    return CDbBaseNormalView::OnCreate(cs);
  }
  void SetCurBranchIdx(DWORD company, DWORD branch) override {
    ++branchCalls;
    CDbBaseNormalView::SetCurBranchIdx(company, branch);
  }
  void* lastView = nullptr;
  bool sawContext = false;
  int branchCalls = 0;
};
IMPLEMENT_DYNCREATE(ContextProbeView, CDbBaseNormalView)

using BaseViewTest = HostFixture;

TEST_F(BaseViewTest, AnEmbeddedViewGetsItsContextAndInitialises) {
  int cfg = 0;
  GfxSetEmbededViewsCfgDataPtr(&cfg);
  EXPECT_EQ(GfxGetEmbededViewsCfgDataPtr(), &cfg);
  CWnd* wnd = GfxCreateEmbededView(nullptr, RUNTIME_CLASS(ContextProbeView), RECT{0, 0, 50, 40}, &main_, 4001,
                                   WS_CHILD, nullptr);
  ASSERT_NE(wnd, nullptr);
  auto* view = dynamic_cast<ContextProbeView*>(wnd);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->sawContext);
  EXPECT_EQ(view->lastView, &cfg);  // the process-wide pointer stands in for a null pCfg
  EXPECT_EQ(view->GetDocument(), nullptr);
  EXPECT_FALSE(wnd->IsWindowVisible());
  EXPECT_EQ(wnd->GetDlgCtrlID(), 4001);
  // A view without a document still initialises; with no records it keeps company 0.
  wnd->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_EQ(view->branchCalls, 0);
  // Login record only: company and branch come from it.
  view->SetLoginInfo(&login_, nullptr, 0);
  wnd->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_EQ(view->branchCalls, 1);
  EXPECT_EQ(view->GetCurComIdx(), 11u);
  EXPECT_EQ(view->GetCurBranchIdx(), 22u);
  // A search record wins over the login record.
  search_.com_idx = 5;
  search_.branch_idx = 6;
  view->SetLoginInfo(&login_, &search_, 0);
  wnd->SendMessage(WM_INITIALUPDATE, 0, 0);
  EXPECT_EQ(view->GetCurBranchIdx(), 6u);
  GfxSetEmbededViewsCfgDataPtr(nullptr);
  int own = 0;
  CWnd* second = GfxCreateEmbededView(nullptr, RUNTIME_CLASS(ContextProbeView), RECT{0, 0, 5, 5}, &main_, 4002,
                                      WS_CHILD, &own);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(dynamic_cast<ContextProbeView*>(second)->lastView, &own);
  wnd->DestroyWindow();  // the view deletes itself
  second->DestroyWindow();
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);
}

TEST_F(BaseViewTest, AViewJoinsItsDocumentAndAFailedCreationGivesNull) {
  CDocument doc;
  CWnd* wnd = GfxCreateEmbededView(&doc, RUNTIME_CLASS(CDbBaseNormalView), RECT{0, 0, 5, 5}, &main_, 1, WS_CHILD,
                                   nullptr);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(doc.GetViewCount(), 1u);
  EXPECT_EQ(dynamic_cast<CView*>(wnd)->GetDocument(), &doc);
  wnd->DestroyWindow();
  EXPECT_EQ(doc.GetViewCount(), 0u);
  // A form view whose template is missing cannot be created; nothing is left behind.
  auto* form = new CDbBaseFormView(55555);
  EXPECT_EQ(GfxCreateEmbededView2(nullptr, RUNTIME_CLASS(CDbBaseFormView), form, RECT{0, 0, 5, 5}, &main_, 2,
                                  WS_CHILD, nullptr),
            nullptr);
  delete form;
  EXPECT_EQ(GfxCreateEmbededView(nullptr, nullptr, RECT{}, &main_, 3, WS_CHILD, nullptr), nullptr);
  EXPECT_EQ(platform::ui::WindowCount(), baseline_ + 1);
}

TEST(VexaBase, StartsWithAnEmptyPacketAndAnswersNothing) {
  CVexaBase base;
  for (TCHAR* buf : base.m_pkt.pBuf) EXPECT_EQ(buf, nullptr);
  EXPECT_EQ(base.m_nCapacity, 256);
  EXPECT_EQ(base.m_nWord, -1);
  EXPECT_EQ(base.m_bFlag, 1);
  EXPECT_EQ(base.GetLoginInfo(), nullptr);
  EXPECT_EQ(base.GetKeywordFromDbByLanguage(u"k", u"e", u"k", 0, 1, nullptr, nullptr, nullptr), 0);
  base.m_pkt.pBuf[0] = static_cast<TCHAR*>(std::malloc(4));  // released by the destructor (ASan checks)
}

}  // namespace
