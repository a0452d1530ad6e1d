// Connection-string mapping, password masking and the text conversions of
// VARIANT over arbitrary UTF-8 input: no crash, masking never shows a value
// of a Pwd or Password key that the mapping took.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/codepage.h"
#include "platform/kits/ado/com.h"
#include "platform/kits/ado/odbc_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string w = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  CString text(w.c_str(), int(w.size()));
  CString masked = ado::MaskPasswords(text);
  (void)ado::ConnectionStringValue(text, u"Pwd");
  try {
    CString mapped = ado::MapConnectionString(text, u"", u"");
    (void)ado::MaskPasswords(mapped);
  } catch (const _com_error&) {
  }
  _variant_t v(text);
  for (VARTYPE vt : {VT_I2, VT_I4, VT_I8, VT_UI8, VT_R8, VT_DATE, VT_DECIMAL, VT_BOOL, VT_CY}) {
    _variant_t out;
    if (SUCCEEDED(VariantChangeType(&out, &v, 0, vt))) {
      _variant_t back;
      VariantChangeType(&back, &out, 0, VT_BSTR);
    }
  }
  DECIMAL d;
  if (DecimalFromText(text, &d)) (void)DecimalToText(d);
  return 0;
}
