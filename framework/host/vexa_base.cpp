#include "vexa_base.h"

CVexaBase::CVexaBase() {
  VEXA_RESULT_PKT_CLEAR(&m_pkt);
  VEXA_RESULT_PKT_NULL(&m_pkt);
}

CVexaBase::~CVexaBase() { VEXA_RESULT_PKT_FREE(&m_pkt); }

BOOL CVexaBase::GetDataFromDbByLanguage(DWORD, DWORD, TCHAR*, int, int, VexaResultPkt_s*, long*) { return 0; }

BOOL CVexaBase::GetKeywordFromDbByLanguage(DWORD, DWORD, LPCTSTR, LPCTSTR, LPCTSTR, int, int, TCHAR*, long*, void*) {
  return 0;
}

BOOL CVexaBase::GetKeywordFromDbByLanguage(LPCTSTR, LPCTSTR, LPCTSTR, int, int, TCHAR*, long*, void*) { return 0; }
