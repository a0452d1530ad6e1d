#pragma once
// CVexaBase: the small mixin of the framework's dialog windows (beside their
// dialog class): a login record, a popup menu and a result packet, and the
// view base's look-up operations, which here do nothing and return 0.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/menu.h"
#include "vexa_result_pkt.h"

struct login_info_s;

class BRENNIC_API CVexaBase {
 public:
  CVexaBase();
  virtual ~CVexaBase();  // destroys the popup menu; the packet's buffers are released too
  CVexaBase(const CVexaBase&) = delete;
  CVexaBase& operator=(const CVexaBase&) = delete;

  void SetLoginInfo(login_info_s* user) { m_pLoginInfo = user; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }

  BOOL GetDataFromDbByLanguage(DWORD company, DWORD branch, TCHAR* key, int value, int language, VexaResultPkt_s* pkt,
                               long* code);
  BOOL GetKeywordFromDbByLanguage(DWORD company, DWORD d2, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n,
                                  int language, TCHAR* out, long* code, void* extra);
  BOOL GetKeywordFromDbByLanguage(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n, int language, TCHAR* out,
                                  long* code, void* extra);

 public:
  login_info_s* m_pLoginInfo = nullptr;
  int m_nCapacity = 256;
  int m_nWord = -1;
  BYTE m_bFlag = 1;
  int m_nCounters[8] = {};  // for the derived dialog
  TCHAR m_szBuffer[MAX_PATH] = {};
  CMenu m_menuPopup;
  VexaResultPkt_s m_pkt;
};
