#pragma once
// CMurvaneDlg: the lottery number generator view (form 3007), Murvane's first
// module. It holds the lottery kind's values, the draw store, the past-draw
// state and the bet sheets.
#include <string>

#include "base_views.h"
#include "bet_sheets.h"
#include "draw_store.h"
#include "lotto_kinds.h"
#include "past_draws.h"

#define IDD_MURVANE_FORM 3007

namespace murvane {

class CMurvaneDlg : public CDbBaseFormView, public LottoKindState, public PastDrawState {
  DECLARE_DYNCREATE(CMurvaneDlg)

 public:
  CMurvaneDlg();
  ~CMurvaneDlg() override;

  UINT GetCurDlgTemplateId() override { return IDD_MURVANE_FORM; }
  // Stores the two values, the second as the host window; returns 0.
  virtual int SetModuleValue(DWORD value, HWND hostWnd);
  virtual void OnFilePrintPreview() {}
  virtual void OnFilePageSetup() {}

  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL DestroyWindow() override;

  // The draw store at m_szDataFilePath; true when open.
  bool OpenDataDb(bool create);
  // Steps 1 to 3 of a kind change: the kind and its title, the kind table's
  // values, the draw store's kind.
  void ChooseLotteryKind(int kind, const std::u16string& title);
  // The current kind's draws into the draw combo and report when they exist;
  // the oldest draw number read, kept for the next call.
  int LoadPastDraws(int lowerNth, int limit);
  DrawStore& Store() { return m_store; }
  // Frees the sheets and reads `games` with the current kind's values.
  int ParseGameList(const std::u16string& games, int* gameCnt);
  void FreeBetSheets() { murvane::FreeBetSheets(m_mapBetSheets); }
  const LottoBetSheetMap& BetSheets() const { return m_mapBetSheets; }

  std::u16string m_szExeDir;
  std::u16string m_szDataFilePath;  // program folder + "Settings\data.db"
  std::u16string m_szCurGameTitle;
  HWND m_hHostWnd = nullptr;
  DWORD m_dwModuleValue = 0;
  int m_nSheetCnt = 0;
  int m_nGameCnt = 0;

 protected:
  DrawStore m_store;
  LottoBetSheetMap m_mapBetSheets;
  bool m_bSetUp = false;
};

}  // namespace murvane
