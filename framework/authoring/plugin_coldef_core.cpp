// The window-free state of the column-definition dialog: inputs, the stored
// texts of the current module and the set-up of its grids.
#include <cstdlib>
#include <cstring>

#include "coldef_menu_records.h"
#include "coldef_records.h"
#include "coldef_word_records.h"
#include "login_info.h"
#include "platform/ui/msgbox.h"
#include "plugin_coldef_dlg.h"

namespace {

// Keeps the column-definition dialog's state that needs no window: paths, user level, kept texts
// and the three text maps that live from constructor to destructor. CopyPath serves both path
// setters; it cuts at 259 characters plus the terminator and turns null into an empty text.
void CopyPath(TCHAR* out, LPCTSTR text) {
  int n = 0;
  for (; text && text[n] && n < 259; ++n) out[n] = text[n];
  out[n] = 0;
}

}  // namespace

// The first match wins. Without one the old selection stays and -1 is returned.
int coldef_list_s::SelectByData(DWORD_PTR data) {
  for (int i = 0; i < Count(); ++i) {
    if (items[i].data == data) {
      sel = i;
      return i;
    }
  }
  return -1;
}

CPlugInColDefCore::CPlugInColDefCore(app_run_setting_s* config, SharedWnds_s* shared)
    : m_pConfig(config), m_pShared(shared) {
  memset(&m_curModule, 0, sizeof(m_curModule));
  m_pLangCodeMap = new std::map<TCHAR*, multilingual_values_s*, cmp_str>();
  m_pStrCodeMap1 = new std::map<TCHAR*, str_code_value_s*, cmp_str>();
  m_pStrCodeMap2 = new std::map<TCHAR*, str_code_value_s*, cmp_str>();
}

CPlugInColDefCore::~CPlugInColDefCore() {
  FreeKeptTexts();
  // The maps hold plain pointers, so their contents must be released before the maps are deleted.
  GfxLanguageCodeMapClear(m_pLangCodeMap);
  GfxStringWithCodesMapClear(m_pStrCodeMap1);
  GfxStringWithCodesMapClear(m_pStrCodeMap2);
  delete m_pLangCodeMap;
  delete m_pStrCodeMap1;
  delete m_pStrCodeMap2;
  if (m_pConfigDb) CloseConfigDB();
}

void CPlugInColDefCore::SetConfigDbPath(LPCTSTR path) { CopyPath(m_szConfigDbPath, path); }

void CPlugInColDefCore::SetVexaDir(LPCTSTR folder) { CopyPath(m_szLastDir, folder); }

int CPlugInColDefCore::UserLevel() const { return m_pUser ? m_pUser->level : 0; }

// Setting each pointer to null allows repeated calls. The texts must come from malloc.
void CPlugInColDefCore::FreeKeptTexts() {
  for (TCHAR*& text : m_pszKept) {
    free(text);
    text = nullptr;
  }
}

void CPlugInColDefCore::SetUpGrids() {
  SetUpMenuGrid();
  SetUpWordGrids();
  SetUpFieldGrids();
}

int CPlugInColDefCore::ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type) {
  return MessageBox(nullptr, text, caption, type);
}
