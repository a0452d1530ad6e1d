// The settings dialog and its database: opening and closing it around every
// write, the menu view, the whole save and the secret data's own save.
#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "config_dlg.h"
#include "config_dlg_fields.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "print_option.h"
#include "project_save.h"
#include "text_cipher.h"
#include "window_helpers.h"

namespace {

template <class T>
constexpr int ArrayWidth() {
  using U = std::remove_cv_t<std::remove_reference_t<T>>;
  if constexpr (std::is_array_v<U>) return static_cast<int>(std::extent_v<U>);
  return 0;
}

// The view over the menus and their sub-menus, exactly as the launcher's
// menu readers expect it.
constexpr const char kMenuViewSql[] =
    "CREATE VIEW IF NOT EXISTS APP_MENU_VIEW AS SELECT  APP_MENU_SUB.sub_menu_idx,APP_MENU_SUB.menu_title as "
    "sub_title,APP_MENU_SUB.child_titles as child_titles2,\t\t\tAPP_MENU_SUB.child_cols as child_cols2,\t\t\t"
    "APP_MENU_SUB.child_col_cnt as child_col_cnt2,\t\t\tAPP_MENU_SUB.child_titles_kor as child_titles_kor2,\t\t\t"
    "APP_MENU_SUB.child_titles_eng as child_titles_eng2,\t\t\tAPP_MENU_SUB.child_titles_jpn as "
    "child_titles_jpn2,\t\t\tAPP_MENU_SUB.child_titles_chn as child_titles_chn2,\t\t\tAPP_MENU_SUB.child_titles_vtn "
    "as child_titles_vtn2,\t\t\tAPP_MENU_SUB.child_titles_tai as child_titles_tai2,\t\t\tAPP_MENU_SUB.child_titles_my "
    "as child_titles_my2,\t\t\tAPP_MENU_INFO.*\t\t\tFROM     APP_MENU_INFO LEFT OUTER JOIN\t\t\tAPP_MENU_SUB ON "
    "APP_MENU_INFO.menu_idx = APP_MENU_SUB.menu_idx and APP_MENU_INFO.app_idx = APP_MENU_SUB.app_idx;";

constexpr int kMessageChars = 200;

void PutMessage(TCHAR* out, const CString& text) {
  if (!out) return;
  const int n = std::min(text.GetLength(), kMessageChars - 1);
  memcpy(out, text.GetString(), n * sizeof(TCHAR));
  out[n] = 0;
}

struct CipherKey {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  CipherKey() { GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key); }
};

// Deciphered text of a stored cipher text (wide or narrow) under the date;
// a text that does not decipher is shown as it is stored.
CString Decipher(const CString& stored, bool narrow, const SYSTEMTIME& date) {
  if (stored.IsEmpty()) return CString();
  CipherKey k;
  int n = 0;
  char* plain = nullptr;
  if (narrow) {
    const std::string ansi = platform::WideToAnsi(std::u16string_view(stored.GetString(), stored.GetLength()));
    plain = GfxCipherDecrypt2A(ansi.c_str(), k.key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  } else {
    plain = GfxCipherDecrypt2W(stored, k.key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  }
  if (!plain) return stored;
  const std::u16string wide = platform::AnsiToWide(std::string_view(plain, n > 0 ? n : 0));
  memset(plain, 0, n > 0 ? n : 0);
  free(plain);
  return CString(wide.c_str());
}

// Base64 cipher text of a plain text (empty for an empty text or a failure).
std::string Encipher(const CString& plain, const SYSTEMTIME& date) {
  if (plain.IsEmpty()) return {};
  CipherKey k;
  int n = 0;
  char* cipher = GfxCipherEncrypt2W(plain, k.key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  if (!cipher) return {};
  std::string out(cipher, n > 0 ? n : strlen(cipher));
  free(cipher);
  return out;
}

// True when the cipher text of every enciphered fixed-width item fits its
// field. A cipher text cut to the field's width never deciphers again, so a
// secret that does not fit is refused rather than stored broken. The length
// of a cipher text does not depend on the date that keys it.
bool CipherTextsFit(const std::vector<CString>& texts, const SYSTEMTIME& date) {
  if (texts.size() != CT_COUNT) return true;
  for (int i = 0; i < CT_COUNT; ++i) {
    const ConfigTextField& f = kConfigTextFields[i];
    if (!f.cipher || f.kind != ConfigTextKind::kWideArray || texts[i].IsEmpty()) continue;
    if (Encipher(texts[i], date).size() >= static_cast<size_t>(f.width)) return false;
  }
  return true;
}

BYTE* FieldAt(app_run_setting_s* s, const ConfigTextField& f) { return reinterpret_cast<BYTE*>(s) + f.offset; }

CString ReadField(app_run_setting_s* s, const ConfigTextField& f) {
  BYTE* at = FieldAt(s, f);
  switch (f.kind) {
    case ConfigTextKind::kWideArray: {
      const WCHAR* w = reinterpret_cast<const WCHAR*>(at);
      int n = 0;
      while (n < f.width && w[n]) ++n;
      return CString(w, n);
    }
    case ConfigTextKind::kWideHeap: {
      const TCHAR* t = *reinterpret_cast<TCHAR**>(at);
      return CString(t ? t : u"");
    }
    case ConfigTextKind::kNarrowHeap: {
      const char* t = *reinterpret_cast<char**>(at);
      return t ? CString(platform::AnsiToWide(t).c_str()) : CString();
    }
  }
  return CString();
}

TCHAR* DupWide(const CString& text) {
  const size_t n = static_cast<size_t>(text.GetLength());
  auto* out = static_cast<TCHAR*>(malloc((n + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  memcpy(out, text.GetString(), n * sizeof(TCHAR));
  out[n] = 0;
  return out;
}

char* DupNarrow(const std::string& text) {
  auto* out = static_cast<char*>(malloc(text.size() + 1));
  if (!out) return nullptr;
  memcpy(out, text.data(), text.size());
  out[text.size()] = 0;
  return out;
}

}  // namespace

// Stores a text: fixed fields are cut to their width, heap texts replaced by
// a copy (an empty text becomes an empty string). `bytes` is the narrow form
// for narrow fields.
void ConfigWriteTextField(app_run_setting_s* s, const ConfigTextField& f, const CString& wide,
                          const std::string& narrow) {
  BYTE* at = FieldAt(s, f);
  switch (f.kind) {
    case ConfigTextKind::kWideArray: {
      WCHAR* w = reinterpret_cast<WCHAR*>(at);
      const int n = std::min(wide.GetLength(), f.width - 1);
      memset(w, 0, f.width * sizeof(WCHAR));
      memcpy(w, wide.GetString(), n * sizeof(WCHAR));
      break;
    }
    case ConfigTextKind::kWideHeap: {
      TCHAR** slot = reinterpret_cast<TCHAR**>(at);
      TCHAR* copy = DupWide(wide);
      free(*slot);
      *slot = copy;
      break;
    }
    case ConfigTextKind::kNarrowHeap: {
      char** slot = reinterpret_cast<char**>(at);
      char* copy = DupNarrow(narrow);
      if (*slot) {
        memset(*slot, 0, strlen(*slot));
        free(*slot);
      }
      *slot = copy;
      break;
    }
  }
}

const ConfigTextField kConfigTextFields[CT_COUNT] = {
#define KV_CONFIG_TEXT(name, field, kind, cipher, slash)                                                       \
  {offsetof(app_run_setting_s, field), ArrayWidth<decltype(std::declval<app_run_setting_s&>().field)>(), \
   ConfigTextKind::kind, cipher, slash},
#include "config_dlg_texts.inc"
#undef KV_CONFIG_TEXT
};

CString* CConfigDlg::Text(int slot) {
  if (m_texts.size() != CT_COUNT) m_texts.resize(CT_COUNT);
  return slot >= 0 && slot < CT_COUNT ? &m_texts[slot] : nullptr;
}

void CConfigDlg::LoadTexts() {
  if (m_texts.size() != CT_COUNT) m_texts.resize(CT_COUNT);
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s) return;
  for (int i = 0; i < CT_COUNT; ++i) {
    const ConfigTextField& f = kConfigTextFields[i];
    CString stored = ReadField(s, f);
    bool cipher = f.cipher;
    if ((i == CT_svn_uid || i == CT_svn_pwd) && !s->svn_pw_crypt) cipher = false;
    m_texts[i] = cipher ? Decipher(stored, f.kind == ConfigTextKind::kNarrowHeap, s->mod_date) : stored;
  }
  m_strDeviceRestrict = s->device_restrict ? Decipher(CString(platform::AnsiToWide(s->device_restrict).c_str()),
                                                      true, s->mod_date)
                                           : CString();
}

void CConfigDlg::StoreTexts(const SYSTEMTIME& stamp) {
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s || m_texts.size() != CT_COUNT) return;
  for (int i = 0; i < CT_COUNT; ++i) {
    const ConfigTextField& f = kConfigTextFields[i];
    CString value = m_texts[i];
    if (f.slash && !value.IsEmpty() && value[value.GetLength() - 1] != u'/') {
      value += u"/";
      m_texts[i] = value;
    }
    if (f.cipher) {
      const std::string cipher = Encipher(value, stamp);
      ConfigWriteTextField(s, f, CString(platform::AnsiToWide(cipher).c_str()), cipher);
    } else {
      ConfigWriteTextField(s, f, value,
                           platform::WideToAnsi(std::u16string_view(value.GetString(), value.GetLength())));
    }
  }
  s->svn_pw_crypt = 1;
  const std::string models = Encipher(m_strDeviceRestrict, stamp);
  char* copy = DupNarrow(models);
  free(s->device_restrict);
  s->device_restrict = copy;
}

int CConfigDlg::OpenConfigDB(int withView) {
  CloseConfigDB();
  if (!m_szConfigFilePath[0]) return 0;
  const std::string path = platform::NativePath(m_szConfigFilePath);
  if (path.empty()) return 0;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return 0;
  }
  sqlite3_busy_timeout(db, 2000);
  m_pConfigDb = db;
  if (withView) ResetConfigDB();
  return 1;
}

void CConfigDlg::CloseConfigDB() {
  if (!m_pConfigDb) return;
  sqlite3_close_v2(m_pConfigDb);
  m_pConfigDb = nullptr;
}

int CConfigDlg::ResetConfigDB() {
  if (!m_pConfigDb) return 0;
  return sqlite3_exec(m_pConfigDb, kMenuViewSql, nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : 0;
}

void CConfigDlg::ShowTaskBarBySetting() {
  if (!m_pAppRunSetting->hide_taskbar) GfxShowWinTaskBar(TRUE, FALSE);
}

int CConfigDlg::SaveConfigDb(TCHAR* message, int force) {
  PutMessage(message, u"Cannot Save to DB");
  app_run_setting_s* s = m_pAppRunSetting;
  if (!s || (!force && s->change_flags == 0)) return 1;

  // An editor still open holds the last typed text.
  if (m_wndGrid.GetSafeHwnd()) {
    CXTPPropertyGridView& view = m_wndGrid.GetGridView();
    if (view.IsEditing()) view.EndEdit(TRUE);
    if (view.IsListOpen()) view.GetInplaceList().Apply();
  }

  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (!CipherTextsFit(m_texts, now)) {
    m_nLastSaveResult = 0;
    return 0;
  }
  s->mod_date = now;
  StoreTexts(s->mod_date);
  s->daytime_autorun = (s->app_flag & 0x200) ? 1 : 0;

  if (!m_szConfigFilePath[0]) {
    s->change_flags = 0;
    ShowTaskBarBySetting();
    m_nLastSaveResult = 1;
    return 1;
  }
  if (!OpenConfigDB(0)) {
    PutMessage(message, u"Cannot open config db");
    m_nLastSaveResult = 0;
    return 0;
  }
  int error = -1;
  int ok = 0;
  const int level = m_pLoginInfo ? m_pLoginInfo->level : 0;
  if (level < CONFIG_ADMIN_LEVEL) {
    ok = GfxSaveProjectWebApiSettings(m_pConfigDb, s, &error);
  } else {
    if (s->change_flags == 0x10)
      ok = GfxSaveProjectAppInfos(m_pConfigDb, s, &error);
    else if (s->change_flags == 2)
      ok = GfxSaveProjectSettings2(m_pConfigDb, s, &error);
    else
      ok = GfxSaveProjectSettings(m_pConfigDb, s, &error);
    int printError = -1;
    GfxSavePrintOption(m_pConfigDb, s->app_idx, &s->print_option, &printError);
  }
  CString text;
  text.Format(error == SQLITE_READONLY ? u"Cannot Save to readonly DB(%d)" : u"Cannot Save to DB(%d)", error);
  if (!ok) PutMessage(message, text);
  CloseConfigDB();
  if (ok) {
    s->change_flags = 0;
    ShowTaskBarBySetting();
  }
  m_nLastSaveResult = ok ? 1 : 0;
  return m_nLastSaveResult;
}

int CConfigDlg::SaveDataByEncrypt(LPCTSTR plain, LPCTSTR name, const SYSTEMTIME* time) {
  if (!plain || !name || !time || !m_pAppRunSetting) return 0;
  if (tcscmp(name, u"device_restrict") == 0) {
    m_strDeviceRestrict = plain;
    return 0;
  }
  if (tcscmp(name, u"secret_data") != 0) return 0;
  app_run_setting_s* s = m_pAppRunSetting;
  const std::string cipher = Encipher(CString(plain), *time);
  char stamp[64];
  snprintf(stamp, sizeof stamp, "%d-%d-%d %d:%d:%d", time->wYear, time->wMonth, time->wDay, time->wHour,
           time->wMinute, time->wSecond);
  int ok = 0;
  if (OpenConfigDB(0)) {
    // Only this application's row: the secret data is the user's, per application.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_pConfigDb, "UPDATE APP_LIST SET secret_data = ?1, secret_time = ?2 WHERE app_idx = ?3",
                           -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, cipher.c_str(), static_cast<int>(cipher.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, stamp, -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 3, s->app_idx < 1 ? 1 : s->app_idx);
      ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(m_pConfigDb) > 0;
    }
    sqlite3_finalize(st);
    CloseConfigDB();
  }
  if (!ok) return 0;
  char* copy = DupNarrow(cipher);
  free(s->secret_data);
  s->secret_data = copy;
  s->secret_time = *time;
  const CString shown(platform::AnsiToWide(cipher).c_str());
  if (m_texts.size() == CT_COUNT) m_texts[CT_secret_data] = shown;
  if (CXTPPropertyGridItem* item = m_wndGrid.GetSafeHwnd() ? m_wndGrid.FindItem(IDP_CONFIG_SECRET_DATA) : nullptr)
    item->SetValue(shown);
  return 1;
}
