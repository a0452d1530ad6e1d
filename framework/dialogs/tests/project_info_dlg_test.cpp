// The project information dialog under the offscreen platform: captions from
// the keyword callback (or none), the edit and add titles, the six texts
// edited on the grid and left for the caller, the show flag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "platform/kits/propgrid/propgrid.h"
#include "project_info_dlg.h"
#include "test_helpers.h"

namespace {

struct Asked {
  std::vector<std::u16string> keys;
  std::vector<int> languages;
  bool echo = true;  // copy the default text into the buffer
};

void Put(TCHAR* out, const std::u16string& text) {
  text.copy(out, text.size());
  out[text.size()] = 0;
}

int Lookup(void* context, const TCHAR* key, const TCHAR* text, const TCHAR* text3, const TCHAR* text4, int value1,
           int value2, TCHAR* out, long*) {
  auto* asked = static_cast<Asked*>(context);
  asked->keys.push_back(key);
  asked->languages.push_back(value2);
  EXPECT_EQ(std::u16string(u""), text3);
  EXPECT_EQ(nullptr, text4);
  EXPECT_EQ(0, value1);
  if (asked->echo) Put(out, u"~" + std::u16string(text));
  return 7;
}

std::vector<std::u16string> Captions(CProjectInfoDlg& dlg) {
  std::vector<std::u16string> c;
  for (CXTPPropertyGridItem* item : dlg.m_pItems) c.push_back(item ? item->GetCaption().GetString() : u"<none>");
  return c;
}

std::u16string Title(CWnd& w) {
  TCHAR text[200] = {};
  w.GetWindowText(text, 200);
  return text;
}

TEST(ProjectInfoDlg, CaptionsFromTheCallbackInTheUsersLanguage) {
  app_run_setting_s settings{};
  settings.language_type = 2;
  Asked asked;
  CProjectInfoDlg dlg(&settings, 1, nullptr);
  dlg.SetKeywordCheckCallback(&asked, Lookup);
  ASSERT_TRUE(dlg.Create(nullptr, &settings, 1));
  EXPECT_EQ((std::vector<std::u16string>{u"project.info.add", u"project.type", u"project.name", u"project.id",
                                         u"project.owner", u"user.id", u"desciption"}),
            asked.keys);
  for (int language : asked.languages) EXPECT_EQ(2, language);
  EXPECT_EQ((std::vector<std::u16string>{u"~Project Type", u"~Project Name", u"~Project ID", u"~Project Owner",
                                         u"~User ID", u"~Desciption"}),
            Captions(dlg));
  EXPECT_EQ(u"~Add New Project's Information", Title(dlg));
  ASSERT_NE(nullptr, dlg.GetCategory());
  EXPECT_EQ(u"~Add New Project's Information", std::u16string(dlg.GetCategory()->GetCaption().GetString()));
  EXPECT_TRUE(dlg.GetCategory()->IsExpanded());
  EXPECT_EQ(5, dlg.m_pItems[5]->GetMultiLinesCount());
  EXPECT_EQ(1, dlg.GetTabCtrl().GetItemCount());
  EXPECT_EQ(u"프로젝트 정보", std::u16string(dlg.GetTabCtrl().GetItem(0)->GetCaption().GetString()));

  // The edit form.
  asked.keys.clear();
  EXPECT_EQ(1, dlg.ResetGrid(1));
  EXPECT_EQ(u"project.info.edit", asked.keys.front());
  EXPECT_EQ(u"~Edit Project's Information", Title(dlg));
  EXPECT_EQ(6, static_cast<int>(Captions(dlg).size()));
}

TEST(ProjectInfoDlg, WithoutACallbackEverythingIsEmpty) {
  CProjectInfoDlg dlg(nullptr, 0, nullptr);
  TCHAR out[8] = {u'x', 0};
  long length = 5;
  EXPECT_EQ(0, dlg.GetKeywordFromDbByLanguage(u"project.id", u"Project ID", u"", 0, 1, out, &length));
  EXPECT_EQ(u"x", std::u16string(out));
  EXPECT_EQ(5, length);
  ASSERT_TRUE(dlg.Create(nullptr, nullptr, 0));
  EXPECT_EQ((std::vector<std::u16string>(6, u"")), Captions(dlg));
  EXPECT_EQ(u"", Title(dlg));
}

TEST(ProjectInfoDlg, OneBufferZeroedOnce) {
  // A lookup that writes nothing for a key leaves the text of the key before.
  Asked asked;
  asked.echo = false;
  CProjectInfoDlg dlg(nullptr, 0, nullptr);
  dlg.SetKeywordCheckCallback(&asked, [](void* c, const TCHAR* key, const TCHAR* text, const TCHAR*, const TCHAR*, int,
                                         int, TCHAR* out, long*) {
    static_cast<Asked*>(c)->keys.push_back(key);
    if (std::u16string(key) != u"project.name") Put(out, text);
    return 1;
  });
  ASSERT_TRUE(dlg.Create(nullptr, nullptr, 0));
  EXPECT_EQ(u"Project Type", std::u16string(dlg.m_pItems[1]->GetCaption().GetString()));
  EXPECT_EQ(u"Project ID", std::u16string(dlg.m_pItems[2]->GetCaption().GetString()));
}

TEST(ProjectInfoDlg, EditedTextsStayForTheCaller) {
  Asked asked;
  CProjectInfoDlg dlg(nullptr, 1, nullptr);
  dlg.SetKeywordCheckCallback(&asked, Lookup);
  dlg.m_strProjectOwner = u"Acme";
  ASSERT_TRUE(dlg.Create(nullptr, nullptr, 1));
  EXPECT_EQ(u"Acme", std::u16string(dlg.m_pItems[3]->GetValue().GetString()));
  const char16_t* values[] = {u"ERP", u"Ledger", u"P-17", u"Tarvel", u"kim", u"line one\r\nline two"};
  for (int i = 0; i < 6; ++i) dlg.m_pItems[i]->OnValueChanged(values[i]);
  const CString* texts[] = {&dlg.m_strProjectType,  &dlg.m_strProjectName, &dlg.m_strProjectId,
                            &dlg.m_strProjectOwner, &dlg.m_strUserId,      &dlg.m_strDescription};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::u16string(values[i]), texts[i]->GetString()) << i;
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_EQ(u"Ledger", std::u16string(dlg.m_strProjectName.GetString()));
}

TEST(ProjectInfoDlg, ShowFlagSetsOrClearsTheShowBit) {
  for (int show : {0, 1}) {
    CProjectInfoDlg dlg(nullptr, show, nullptr);
    WINDOWPOS pos{};
    pos.flags = SWP_NOMOVE | (show ? 0 : SWP_SHOWWINDOW);
    dlg.OnWindowPosChanging(&pos);
    EXPECT_EQ(static_cast<UINT>(SWP_NOMOVE | (show ? SWP_SHOWWINDOW : 0)), pos.flags) << show;
  }
}

}  // namespace
