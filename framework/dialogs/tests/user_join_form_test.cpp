// The sign-up dialog without a window (no browser): its defaults, the grid
// form's neutral answers, the reply readers, and the grid's mask item.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/base/codepage.h"
#include "propgrid_custom_items.h"
#include "user_join_dlg.h"

namespace {

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString())); }

TEST(UserJoinDlgStateTest, DefaultsAndTheGridFormsNeutralAnswers) {
  GfxSetJoinMailDomain(u"@mail.example");
  CUserJoinDlg dlg;
  EXPECT_EQ(dlg.GetCompanyId(), u"bromlet");
  EXPECT_EQ(dlg.GetHomepage(), u"www.");
  EXPECT_EQ(dlg.GetPhone(), u"_02-");
  EXPECT_EQ(dlg.GetMobilePhone(), u"010-");
  EXPECT_EQ(dlg.GetEmail(), u"@mail.example");
  EXPECT_EQ(dlg.GetAccountKind(), USER_JOIN_KIND_PERSON);
  EXPECT_EQ(dlg.GetCurCompany(), 0);
  EXPECT_EQ(dlg.GetVacationStartDate().m_dt, 0.0);
  EXPECT_EQ(dlg.GetVacationEndDate().GetStatus(), COleDateTime::valid);
  dlg.InitVars();
  EXPECT_TRUE(dlg.GetCompanyId().IsEmpty());
  GfxSetJoinMailDomain(nullptr);
  TCHAR domain[32];
  EXPECT_EQ(GfxGetJoinMailDomain(domain, 32), 10);
  EXPECT_EQ(std::u16string(domain), GFX_DEFAULT_JOIN_MAIL_DOMAIN);
  EXPECT_EQ(GfxGetJoinMailDomain(nullptr, 32), 0);

  CString message = u"kept";
  EXPECT_EQ(dlg.AddNewMember(0, message), 0);
  EXPECT_EQ(message, u"kept");
  EXPECT_EQ(dlg.DoRequestForVocation(message), 0);
  EXPECT_EQ(message, u"변경된 사항이 없습니다.");
  DWORD result = 5;
  CString a, b, c, d;
  const BYTE bytes[] = {'{', '}'};
  EXPECT_EQ(dlg.ParseRecvData(bytes, 2, a, b, c, d, &result), 0);
  EXPECT_EQ(result, 0xFFFFFFFFu);
  EXPECT_EQ(dlg.ParseRecvData(nullptr, 0, a, b, c, d, nullptr), 0);
  dual_login_s dual{};
  CXTPPropExchangeXMLNode reply;
  ASSERT_TRUE(reply.LoadFromString("<data><error num=\"-4\"><msg>없는 아이디</msg></error></data>"));
  EXPECT_EQ(dlg.ParseSessionInfo(&reply, &dual, u"x", a, b, c, d), 0);
  EXPECT_EQ(dual.login[0].user_idx, 0u);

  // The error section's message and number, as attribute or child element;
  // missing entries leave their outputs; 1 whatever the node holds.
  struct ErrorCase {
    const char* xml;
    const char16_t* message;
    long code;
  } errors[] = {
      {"<data><error num=\"-4\"><msg>없는 아이디</msg></error></data>", u"없는 아이디", -4},
      {"<data><error msg=\"busy\"><num>503</num></error></data>", u"busy", 503},
      {"<data><error num=\"x1\"/></data>", u"before", 77},
      {"<data><other/></data>", u"before", 77},
      {"<data><error", u"before", 77},
  };
  for (const ErrorCase& e : errors) {
    SCOPED_TRACE(e.xml);
    CXTPPropExchangeXMLNode node;
    node.LoadFromString(e.xml);
    CString msg = u"before";
    long code = 77;
    EXPECT_EQ(dlg.ParseErrorCode(&node, msg, &code), 1);
    EXPECT_EQ(msg, e.message);
    EXPECT_EQ(code, e.code);
    EXPECT_EQ(dlg.ParseErrorCode(&node, msg, nullptr), 1);
  }
  CString untouched = u"u";
  EXPECT_EQ(dlg.ParseErrorCode(nullptr, untouched, nullptr), 1);
  EXPECT_EQ(untouched, u"u");
  // Without a window nothing navigates.
  EXPECT_EQ(dlg.RefreshUrl(nullptr, 2), 0);
  EXPECT_EQ(dlg.GetBrowser(), nullptr);
}

TEST(MaskEditItemTest, EditsMustFollowTheMask) {
  CXTPPropertyGridItemMaskEdit item(u"phone");
  item.SetMask(u"000-0000-0000", u"___-____-____", u'_');
  EXPECT_EQ(item.GetLiteral(), u"___-____-____");
  const std::pair<const char16_t*, bool> cases[] = {
      {u"010-1234-5678", true}, {u"010-____-____", true}, {u"", true},           {u"010-1234-567", false},
      {u"010-1234-567a", false}, {u"010/1234-5678", false}, {u"010-1234-56789", false},
  };
  for (const auto& [text, ok] : cases) {
    CString value = text;
    EXPECT_EQ(!!item.OnAfterEdit(value), ok) << Narrow(value);
  }
}

}  // namespace
