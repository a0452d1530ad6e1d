// The browser engine's page setup, kept in the current user's registry under
// the key the engine has always used.
#include <cstdlib>
#include <string>

#include "html_print.h"
#include "html_print_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/sys/registry.h"

namespace {

const TCHAR kPageSetupKey[] = u"Software\\Microsoft\\Internet Explorer\\PageSetup";

const TCHAR* const kNames[kv_html::kPageSetupCount] = {u"Print_Background", u"Shrink_To_Fit", u"margin_left",
                                                        u"margin_top",       u"margin_right",  u"margin_bottom",
                                                        u"header",           u"footer"};
const TCHAR* const kDefaults[kv_html::kPageSetupCount] = {u"yes",  u"yes",  u"0.75", u"0.75",
                                                           u"0.75", u"0.75", u"&w",   u"&u&b&p"};

// The key, made when this user has none yet (the engine's settings start
// from their defaults then); null when the registry can't be used.
HKEY OpenPageSetup() {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kPageSetupKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return nullptr;
  return key;
}

// A value longer than the buffer is cut to it; one that is no text counts as empty.
void ReadValue(HKEY key, const TCHAR* name, TCHAR* out) {
  out[0] = 0;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return;
  std::u16string text(size / sizeof(TCHAR) + 1, u'\0');
  size = static_cast<DWORD>(text.size() * sizeof(TCHAR));
  if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
    return;
  kv_html::CopyText(out, text.c_str(), kv_html::kPageSetupChars);
}

void WriteValue(HKEY key, const TCHAR* name, const TCHAR* value) {
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                static_cast<DWORD>((tcslen(value) + 1) * sizeof(TCHAR)));
}

std::u16string InchText(double millimetres) { return platform::StrFormatW(u"%lf", millimetres / 25.4); }

}  // namespace

namespace kv_html {

void CopyText(TCHAR* out, const TCHAR* text, size_t size) {
  if (!out || size == 0) return;
  size_t n = 0;
  for (; text && text[n] && n + 1 < size; ++n) out[n] = text[n];
  out[n] = 0;
}

PageSetup StartPageSetupJob(const double* marginsMm) {
  PageSetup setup;
  HKEY key = OpenPageSetup();
  if (!key) return setup;
  for (int i = 0; i < kPageSetupCount; ++i) {
    ReadValue(key, kNames[i], setup.values[i]);
    if (!setup.values[i][0]) kv_html::CopyText(setup.values[i], kDefaults[i], kPageSetupChars);
  }
  setup.saved = true;
  WriteValue(key, kNames[kPrintBackground], u"yes");
  WriteValue(key, kNames[kShrinkToFit], u"yes");
  for (int i = 0; i < 4; ++i)
    WriteValue(key, kNames[kMarginLeft + i], marginsMm ? InchText(marginsMm[i]).c_str() : u"0.5");
  WriteValue(key, kNames[kHeader], u"");
  WriteValue(key, kNames[kFooter], u"");
  RegCloseKey(key);
  return setup;
}

void RestorePageSetup(const PageSetup& setup) {
  if (!setup.saved) return;
  HKEY key = OpenPageSetup();
  if (!key) return;
  for (int i = 0; i < kPageSetupCount; ++i) WriteValue(key, kNames[i], setup.values[i]);
  RegCloseKey(key);
}

bool PageSetupMarginsMm(double marginsMm[4]) {
  HKEY key = OpenPageSetup();
  if (!key) return false;
  for (int i = 0; i < 4; ++i) {
    TCHAR text[kPageSetupChars];
    ReadValue(key, kNames[kMarginLeft + i], text);
    const std::string inches = platform::WideToUtf8(text[0] ? text : kDefaults[kMarginLeft + i]);
    marginsMm[i] = std::strtod(inches.c_str(), nullptr) * 25.4;
    if (marginsMm[i] < 0) marginsMm[i] = 0;
  }
  RegCloseKey(key);
  return true;
}

}  // namespace kv_html

BRENNIC_CAPI void GfxHTMLPrintOptionResetByParam(RECT* margins, TCHAR* header, TCHAR* footer) {
  try {
    HKEY key = OpenPageSetup();
    if (!key) return;
    if (margins) {
      const LONG mm[4] = {margins->left, margins->top, margins->right, margins->bottom};
      for (int i = 0; i < 4; ++i) WriteValue(key, kNames[kv_html::kMarginLeft + i], InchText(mm[i]).c_str());
    }
    if (header) WriteValue(key, kNames[kv_html::kHeader], header);
    if (footer) WriteValue(key, kNames[kv_html::kFooter], footer);
    RegCloseKey(key);
  } catch (...) {
  }
}
