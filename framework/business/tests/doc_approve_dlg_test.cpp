// The document approval dialog offscreen against the web-API stand-in: the
// three actions on the wire, the refusals that send nothing, the filled print
// form, printing into a PDF file, and the dialog's keys and anchors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "business_replies.h"
#include "doc_approve_dlg.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "business_test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

struct Ended {
  CWnd* context;
  void* value;
  int result, reserved;
  std::string text;
  bool nulls;
};
std::vector<Ended>* g_ended = nullptr;
int RecordEnded(CWnd* context, void* value, int result, int reserved, const TCHAR* text, void* a, void* b, void* c) {
  g_ended->push_back({context, value, result, reserved, text ? U8(std::u16string(text)) : "(null)",
                      !a && !b && !c});
  return 0;
}

class DocApproveDlgTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    login_.level = 5;
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700,
                                 nullptr, 0));
    g_ended = &ended_;
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return (r.type & MB_TYPEMASK) == MB_YESNO ? answer_ : IDOK;
    });
    dlg_ = std::make_unique<CDocApproveDlg>(&parent_, &settings_, &login_, 0, 0, 0);
    dlg_->SetWorkEndedNotiCallback(&parent_, RecordEnded, this);
    ASSERT_TRUE(dlg_->Create(&parent_));
  }
  void TearDown() override {
    dlg_.reset();
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    kv_controls::SetHtmlTextPreviewHook(nullptr);
    g_ended = nullptr;
    parent_.DestroyWindow();
    BusinessApiTest::TearDown();
  }
  // Loads document 8 of `company` (the user's is 9) with `printform` and shows the dialog.
  void Load(XmlAttrs item = {}, const std::string& printform = "<p>$TITLE$</p>", const std::string& company = "9") {
    item.insert(item.begin(), {{"idx", "8"}, {"co", company}});
    XmlNode informs{"informs", {}, "", {{"printform", {}, printform, {}}}};
    api_.AddRoute("erp/docs_list", BusinessDetailReply(item, "본문").Extra(informs).ToReply());
    ASSERT_EQ(dlg_->SetDocInfo(1, 8, 2, 0, TRUE), 1);
    dlg_->ShowWindow(SW_SHOW);
    api_.ClearRequests();
  }
  void Click(int id) { dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  std::vector<RecordedRequest> Approvals() const {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find("doc_approve") != std::string::npos) out.push_back(r);
    return out;
  }
  CString Shown() {
    CString html;
    EXPECT_EQ(dlg_->GetHtmlView()->GetDocumentHTML(html), S_OK);
    return html;
  }

  CWnd parent_;
  std::unique_ptr<CDocApproveDlg> dlg_;
  std::vector<platform::ui::MessageBoxRequest> boxes_;
  std::vector<Ended> ended_;
  int answer_ = IDYES;
};

// Each button asks its question and, on Yes, sends its action with the
// password, the comment and the two check boxes; success hides the dialog.
TEST_F(DocApproveDlgTest, ThreeActionsOnTheWire) {
  Load();
  api_.AddRoute("erp/doc_approve", BusinessListReply().Item({{"idx", "8"}, {"finished", "0"}}).ToReply());
  struct Case {
    int button;
    const TCHAR* password;
    const TCHAR* comment;
    UINT infoNeeded, receipt;
    const char* sym;
    const char* question;
  } cases[] = {
      {IDC_DOC_APPROVE_APPROVE, u"pw1", u"좋습니다", BST_UNCHECKED, BST_CHECKED, "A", "Do you wan to approve?"},
      {IDC_DOC_APPROVE_REJECT, u"pw2", u"", BST_CHECKED, BST_UNCHECKED, "R", "Reject?"},
      {IDC_DOC_APPROVE_REVIEW, u"", u"보강 부탁", BST_CHECKED, BST_CHECKED, "i", "Review 요청할까요?"},
  };
  for (const Case& c : cases) {
    api_.ClearRequests();
    boxes_.clear();
    ended_.clear();
    dlg_->ShowWindow(SW_SHOW);
    ::SetDlgItemText(dlg_->GetSafeHwnd(), IDC_DOC_APPROVE_PASSWORD, c.password);
    ::SetDlgItemText(dlg_->GetSafeHwnd(), IDC_DOC_APPROVE_COMMENT, c.comment);
    ::CheckDlgButton(dlg_->GetSafeHwnd(), IDC_DOC_APPROVE_INFO_NEEDED, c.infoNeeded);
    ::CheckDlgButton(dlg_->GetSafeHwnd(), IDC_DOC_APPROVE_RECEIPT, c.receipt);
    Click(c.button);
    ASSERT_EQ(boxes_.size(), 1u) << c.sym;  // the question only: no failure box
    EXPECT_EQ(U8(boxes_[0].caption), "QUESTION");
    EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(U8(boxes_[0].text).rfind(c.question, 0), 0u) << U8(boxes_[0].text);
    const std::vector<RecordedRequest> sent = Approvals();
    ASSERT_EQ(sent.size(), 1u) << c.sym;
    const RecordedRequest& r = sent[0];
    EXPECT_EQ(r.Field("sym").value_or(""), c.sym);
    EXPECT_EQ(r.Field("it").value_or(""), "8");
    EXPECT_EQ(r.Field("pwd").value_or(""), U8(std::u16string(c.password)));
    EXPECT_EQ(r.Field("cmt").value_or(""), U8(std::u16string(c.comment)));
    EXPECT_EQ(r.Field("review").value_or(""), c.infoNeeded == BST_CHECKED ? "1" : "0") << c.sym;
    EXPECT_EQ(r.Field("receipt").value_or(""), c.receipt == BST_CHECKED ? "1" : "0") << c.sym;
    ASSERT_EQ(ended_.size(), 1u);
    EXPECT_EQ(ended_[0].context, &parent_);
    EXPECT_EQ(ended_[0].value, this);
    EXPECT_EQ(ended_[0].result, 1);
    EXPECT_EQ(ended_[0].reserved, 0);
    EXPECT_EQ(ended_[0].text, "");
    EXPECT_TRUE(ended_[0].nulls);
    EXPECT_FALSE(dlg_->IsWindowVisible()) << c.sym;
  }
}

// What sends nothing: no password for approve or reject (no question asked),
// and No to the question (no failure box, no callback). A refused action
// shows the error box and keeps the dialog open.
TEST_F(DocApproveDlgTest, EmptyPasswordNoAndRefusals) {
  Load();
  api_.AddRoute("erp/doc_approve", BusinessListReply().Error(3, "bad password").ToReply());
  for (int button : {IDC_DOC_APPROVE_APPROVE, IDC_DOC_APPROVE_REJECT}) {
    boxes_.clear();
    ::SetDlgItemText(dlg_->GetSafeHwnd(), IDC_DOC_APPROVE_PASSWORD, u"");
    Click(button);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(U8(boxes_[0].text), "Enter Password.");
    EXPECT_EQ(boxes_[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  }
  CString error(u"stale");
  EXPECT_EQ(dlg_->DoApproveDoc(u"q", DOC_APPROVE_ACTION_APPROVE, error), 0);
  EXPECT_EQ(U8(error), "Enter Password.");

  answer_ = IDNO;
  ::SetDlgItemText(dlg_->GetSafeHwnd(), IDC_DOC_APPROVE_PASSWORD, u"pw");
  for (int button : {IDC_DOC_APPROVE_APPROVE, IDC_DOC_APPROVE_REJECT, IDC_DOC_APPROVE_REVIEW}) {
    boxes_.clear();
    Click(button);
    ASSERT_EQ(boxes_.size(), 1u) << button;
    EXPECT_EQ(U8(boxes_[0].caption), "QUESTION");
  }
  EXPECT_EQ(dlg_->DoApproveDoc(u"q", DOC_APPROVE_ACTION_REVIEW, error), 0);
  EXPECT_TRUE(error.IsEmpty());
  EXPECT_TRUE(dlg_->WasDeclined());
  EXPECT_TRUE(Approvals().empty());
  EXPECT_TRUE(ended_.empty());
  EXPECT_TRUE(dlg_->IsWindowVisible());

  // Yes, and the server refuses: the button's own failure text.
  answer_ = IDYES;
  boxes_.clear();
  Click(IDC_DOC_APPROVE_APPROVE);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(U8(boxes_[1].text), "Failed to Approve\nPlease check Password.");
  EXPECT_EQ(Approvals().size(), 1u);
  ASSERT_EQ(ended_.size(), 1u);
  EXPECT_EQ(ended_[0].result, 0);
  EXPECT_TRUE(dlg_->IsWindowVisible());

  // Over plain http to a host that is not the loopback the password never goes.
  api_.ClearRequests();
  std::free(settings_.web_api_url);
  settings_.web_api_url = HeapText(u"http://192.0.2.1:9/api");
  boxes_.clear();
  Click(IDC_DOC_APPROVE_REJECT);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(U8(boxes_[1].text), "Reject하지 못했습니다.\nPassword를 확인해 주세요.");
  EXPECT_TRUE(api_.requests().empty());

  // Another company's document is refused before anything is sent.
  std::free(settings_.web_api_url);
  settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.base_url() + "/api"));
  Load({}, "<p>$TITLE$</p>", "12");
  EXPECT_EQ(dlg_->m_doc.company, 12u);
  boxes_.clear();
  Click(IDC_DOC_APPROVE_REVIEW);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(U8(boxes_[1].text), "Approve하지 못했습니다.\nPassword를 확인해 주세요.");
  EXPECT_TRUE(api_.requests().empty());
  // With the same password the user's own company's document goes out.
  Load({}, "<p>$TITLE$</p>", "9");
  Click(IDC_DOC_APPROVE_REVIEW);
  EXPECT_EQ(Approvals().size(), 1u);
}

// The print form is filled in one pass with escaped values; the form gets the
// euc-kr language tag; the view fetches nothing the form names.
TEST_F(DocApproveDlgTest, PrintFormFilledEscapedAndOffline) {
  const std::string image = api_.base_url() + "/logo.png";
  Load({{"title", "<b>A&B</b>"},
        {"client_company", "$TITLE$ Co"},
        {"user_name", "김"},
        {"cost_total", "1234567"},
        {"code", ""},
        {"start-date", "2026-03-03 00:00:00"},
        {"end-date", "2026-03-05 00:00:00"},
        {"value_use", "3"}},
       "<HTML><HEAD><meta charset=UTF-8></HEAD><body><img src=\"" + image +
           "\"><p>$TITLE$|$R-COM$|$S-NAME$|$CODE$|$S-DEPT$|$COST$|$DAYS$|$PERIOD$|$CUR$|$OLD$</p></body></HTML>");
  const std::string shown = U8(Shown());
  EXPECT_NE(shown.find("<HEAD><meta http-equiv=\"Content-Language\" content=\"euc-kr\"><meta charset=euc-kr>"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("<p>&lt;b&gt;A&amp;B&lt;/b&gt;|$TITLE$ Co|김|&nbsp;|&nbsp;|1,234,567| (3.0일)|"
                       "2026-03-03 ~ 2026-03-05|3|0</p>"),
            std::string::npos)
      << shown;
  CString text;
  ASSERT_EQ(dlg_->GetHtmlView()->GetDocumentText(text), S_OK);
  EXPECT_NE(U8(text).find("<b>A&B</b>|$TITLE$ Co"), std::string::npos) << U8(text);
  EXPECT_TRUE(api_.requests().empty());  // the image was not fetched
  CHtmlTextView* view = dlg_->GetHtmlView();
  EXPECT_FALSE(view->Navigate(platform::Utf8ToWide(image).c_str()));  // the view navigates nowhere
  EXPECT_EQ(view->SetDocumentHTML(nullptr), E_POINTER);
  EXPECT_TRUE(api_.requests().empty());
  CString charset;
  EXPECT_EQ(view->GetDocumentCharset(charset), S_OK);
  EXPECT_EQ(U8(charset), "euc-kr");

  // Source mode shows the form's text.
  dlg_->SetHtmlMode(FALSE);
  dlg_->RefreshUI();
  EXPECT_NE(U8(Shown()).find("<pre>&lt;HTML&gt;&lt;HEAD&gt;"), std::string::npos);
}

// The day and period fields of vacation requests, and an empty form.
TEST_F(DocApproveDlgTest, VacationDaysAndPeriod) {
  struct Case {
    const char* name;
    BYTE type, option, req;
    double use;
    WORD endDay;
    const char* filled;
  } cases[] = {
      {"morning half day", 3, 0x40, 1, 0.5, 3, " [오전 반차]|2026-03-03|0.5|(휴가비 신청)"},
      {"afternoon half day", 3, 0x01, 0, 0.5, 3, " [오후 반차]|2026-03-03|0.5|&nbsp;"},
      {"whole day", 3, 0, 0, 1, 3, "&nbsp;|2026-03-03|1|&nbsp;"},
      {"three days", 1, 0, 1, 3, 5, " (3.0일)|2026-03-03 ~ 2026-03-05|3|&nbsp;"},
  };
  for (const Case& c : cases) {
    dlg_->m_doc.type = c.type;
    dlg_->m_doc.option_flag = c.option;
    dlg_->m_doc.req_type = c.req;
    dlg_->m_doc.value_use = c.use;
    dlg_->m_doc.start_date = SYSTEMTIME{2026, 3, 2, 3, 0, 0, 0, 0};
    dlg_->m_doc.end_date = SYSTEMTIME{2026, 3, 4, c.endDay, 0, 0, 0, 0};
    CString form(u"$DAYS$|$PERIOD$|$CUR$|$REQ$");
    dlg_->RefineHtmlTextUsingDocDetails(form);
    EXPECT_EQ(U8(form), c.filled) << c.name;
  }
  CString empty;
  dlg_->RefineHtmlTextUsingDocDetails(empty);
  EXPECT_TRUE(empty.IsEmpty());
}

// Print goes through the print dialog into a PDF file; the preview renders pages.
TEST_F(DocApproveDlgTest, PrintsIntoPdfAndPreviews) {
  std::string rows;
  for (int i = 0; i < 80; ++i) rows += "<p>line " + std::to_string(i) + "</p>";
  Load({{"title", "견적"}}, "<html><body><h1>$TITLE$</h1>" + rows + "</body></html>");
  const std::string pdf = ::testing::TempDir() + "doc_approve_print.pdf";
  std::remove(pdf.c_str());
  int asked = 0;
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dialog) -> INT_PTR {
    ++asked;
    dialog.SetPrinter(PRINTER_PDF_DEVICE, platform::Utf8ToWide(pdf).c_str());
    return IDOK;
  });
  Click(IDC_DOC_APPROVE_PRINT);
  EXPECT_EQ(asked, 1);
  std::ifstream in(pdf, std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  auto count = [&bytes](const std::string& what) {
    int n = 0;
    for (size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_GE(count("/Type /Page") - count("/Type /Pages"), 2);  // 80 lines fill more than one page

  int pages = 0;
  kv_controls::SetHtmlTextPreviewHook([&](int count) -> INT_PTR {
    pages = count;
    return IDCANCEL;
  });
  Click(IDC_DOC_APPROVE_PREVIEW);
  EXPECT_GE(pages, 2);
  EXPECT_EQ(asked, 1);  // Cancel in the preview prints nothing
  std::remove(pdf.c_str());
}

// Enter keeps the dialog, Escape and Close hide it (the object and window
// stay); the anchors move the buttons and grow the view with the dialog.
TEST_F(DocApproveDlgTest, KeysAndAnchors) {
  Load();
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(dlg_->GetSafeHwnd()));
  dlg_->ShowWindow(SW_SHOW);

  auto rectOf = [this](int id) {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dlg_->GetSafeHwnd(), id), &r);
    return r;
  };
  const RECT view0 = rectOf(IDC_DOC_APPROVE_HTML), pwd0 = rectOf(IDC_DOC_APPROVE_PASSWORD),
             cmt0 = rectOf(IDC_DOC_APPROVE_COMMENT), rcp0 = rectOf(IDC_DOC_APPROVE_RECEIPT);
  RECT w{};
  dlg_->GetWindowRect(&w);
  dlg_->MoveWindow(w.left, w.top, w.right - w.left + 100, w.bottom - w.top + 60);
  const RECT view1 = rectOf(IDC_DOC_APPROVE_HTML), pwd1 = rectOf(IDC_DOC_APPROVE_PASSWORD),
             cmt1 = rectOf(IDC_DOC_APPROVE_COMMENT), rcp1 = rectOf(IDC_DOC_APPROVE_RECEIPT);
  EXPECT_EQ(view1.right - view1.left, view0.right - view0.left + 100);
  EXPECT_EQ(view1.bottom - view1.top, view0.bottom - view0.top + 60);
  EXPECT_EQ(pwd1.left - pwd0.left, 100);
  EXPECT_EQ(pwd1.top - pwd0.top, 60);
  EXPECT_EQ(cmt1.left, cmt0.left);
  EXPECT_EQ(cmt1.right - cmt0.right, 100);
  EXPECT_EQ(cmt1.top - cmt0.top, 60);
  EXPECT_EQ(rcp1.left, rcp0.left);
  EXPECT_EQ(rcp1.top - rcp0.top, 60);
}

}  // namespace
