// The lottery number generator view.
#include "murvane_dlg.h"

#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"

namespace murvane {
namespace {

const platform::ui::DialogItemTemplate kItems[] = {
    {WC_STATIC, u"MURVANE", 1061, 7, 7, 200, 10, SS_LEFT | WS_VISIBLE, 0},
};
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 820, 720, u"", nullptr, 0, kItems,
                                            sizeof kItems / sizeof kItems[0]};
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_MURVANE_FORM), &kForm,
                                                   sizeof kForm);

}  // namespace

IMPLEMENT_DYNCREATE(CMurvaneDlg, CDbBaseFormView)

CMurvaneDlg::CMurvaneDlg() : CDbBaseFormView(IDD_MURVANE_FORM) {}
CMurvaneDlg::~CMurvaneDlg() { FreeBetSheets(); }

int CMurvaneDlg::SetModuleValue(DWORD value, HWND hostWnd) {
  m_dwModuleValue = value;
  m_hHostWnd = hostWnd;
  return 0;
}

void CMurvaneDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  if (m_bSetUp) return;
  m_bSetUp = true;
  // The program folder ends in '\'; the draw store lies in its Settings folder.
  m_szExeDir = platform::ProgramFolderW();
  m_szDataFilePath = m_szExeDir + u"Settings\\data.db";
  m_store.SetGameType(m_nGameType);
  OpenDataDb(true);
}

BOOL CMurvaneDlg::DestroyWindow() {
  FreeBetSheets();
  m_store.Close();
  return CDbBaseFormView::DestroyWindow();
}

bool CMurvaneDlg::OpenDataDb(bool create) { return m_store.OpenDataDb(m_szDataFilePath, create); }

void CMurvaneDlg::ChooseLotteryKind(int kind, const std::u16string& title) {
  m_szCurGameTitle = title;
  ApplyLotteryKind(*this, kind);
  m_store.SetGameType(kind);
}

int CMurvaneDlg::LoadPastDraws(int lowerNth, int limit) {
  return murvane::LoadPastDraws(m_store, lowerNth, limit, nullptr, nullptr, *this);
}

int CMurvaneDlg::ParseGameList(const std::u16string& games, int* gameCnt) {
  m_nSheetCnt = murvane::ParseGameList(games, LottoParseKind{m_nExtractNumCnt, m_nBonusCnt}, m_mapBetSheets,
                                       &m_nGameCnt);
  if (gameCnt) *gameCnt = m_nGameCnt;
  return m_nSheetCnt;
}

}  // namespace murvane
