// The per-user secret data: an enciphered table of tab-separated lines, one
// per key, kept in the note table of the settings database.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "member_records.h"
#include "platform/base/codepage.h"
#include "settings_crypted_data.h"
#include "text_cipher.h"

namespace {

void Put(TCHAR* out, const std::u16string& text) {
  if (!out) return;
  size_t n = std::min(text.size(), static_cast<size_t>(kMemberTextCapacity - 1));
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

}  // namespace

int GfxGetSecretDataByKey(const char* crypted, const SYSTEMTIME* date, LPCTSTR key, int column, TCHAR* out1,
                          TCHAR* out2, TCHAR* out3, TCHAR* out4, TCHAR* out5, TCHAR* out6) {
  TCHAR* outs[] = {out1, out2, out3, out4, out5, out6};
  for (TCHAR* o : outs)
    if (o) *o = 0;
  if (!crypted || !*crypted || !date || !key || !*key) return -1;
  try {
    char baseKey[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, baseKey);
    int length = 0;
    char* plain = GfxCipherDecrypt2A(crypted, baseKey, &length, date->wYear, date->wMonth, date->wDay, 0, 0, 0, 0,
                                     0, 0, FALSE);
    if (!plain) return -1;
    const std::u16string text = platform::AnsiToWide(std::string_view(plain, static_cast<size_t>(length)));
    std::free(plain);
    const size_t at = text.find(u"\t" + std::u16string(key) + u"\t");
    if (at == std::u16string::npos) return -1;
    size_t end = text.find(u'\n', at);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    // Field 1 is the empty text before the tab, field 2 the key.
    std::vector<std::u16string> fields{std::u16string()};
    size_t from = 1;
    for (;;) {
      const size_t tab = line.find(u'\t', from);
      fields.push_back(line.substr(from, tab == std::u16string::npos ? std::u16string::npos : tab - from));
      if (tab == std::u16string::npos) break;
      from = tab + 1;
    }
    auto field = [&](int number) { return number >= 1 && static_cast<size_t>(number) <= fields.size()
                                              ? fields[static_cast<size_t>(number) - 1]
                                              : std::u16string(); };
    Put(out1, field(column));
    Put(out2, field(8));
    Put(out3, field(9));
    Put(out4, field(10));
    Put(out5, field(11));
    Put(out6, field(16));
    return 1;
  } catch (...) {
    for (TCHAR* o : outs)
      if (o) *o = 0;
    return -1;
  }
}

int GfxGetSecretDataOneByKey(const char* crypted, const SYSTEMTIME* date, LPCTSTR key, int column, TCHAR* out) {
  return GfxGetSecretDataByKey(crypted, date, key, column, out, nullptr, nullptr, nullptr, nullptr, nullptr);
}

int GfxGetSecretDataLocalDb(sqlite3* db, const login_info_s* login, LPCTSTR key, int column, TCHAR* out1,
                            TCHAR* out2, TCHAR* out3, TCHAR* out4, TCHAR* out5, TCHAR* out6) {
  TCHAR* outs[] = {out1, out2, out3, out4, out5, out6};
  for (TCHAR* o : outs)
    if (o) *o = 0;
  if (!db || !login || !login->user_idx) return -1;
  SYSTEMTIME when{};
  char* crypted = nullptr;
  if (GfxLoadCryptedData(db, u"WX_USER_DATA", static_cast<int>(login->com_idx), static_cast<int>(login->user_idx),
                         u"private.login.info", &when, nullptr, nullptr, &crypted) != 0 ||
      !crypted) {
    std::free(crypted);
    return -1;
  }
  const int result = GfxGetSecretDataByKey(crypted, &when, key, column, out1, out2, out3, out4, out5, out6);
  std::free(crypted);
  return result;
}
