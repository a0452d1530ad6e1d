#pragma once
// CMurvaneDlg: the lottery number generator view (form 3007), Murvane's first
// module. It holds the lottery kind's values, the draw store and the bet sheets.
#include <string>

#include "base_views.h"
#include "bet_sheets.h"
#include "draw_store.h"
#include "lotto_kinds.h"

#define IDD_MURVANE_FORM 3007

namespace murvane {

class CMurvaneDlg : public CDbBaseFormView, public LottoKindState {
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
