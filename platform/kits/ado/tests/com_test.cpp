// The COM value shapes: BSTR, VARIANT conversions, DECIMAL, CY, byte arrays,
// COM initialisation counting and the COM error object.
#include <gtest/gtest.h>

#include <thread>

#include "platform/kits/ado/com.h"
#include "platform/kits/ado/value_text.h"

namespace {

// Runs the COM value layer through its free functions and its wrapper classes and checks the
// results of both. The tests share no fixture, yet two of them read state that outlives a single
// value: the count of live strings and the per-thread initialisation count. Those two must leave
// the count as they found it. The free functions report trouble as an HRESULT, while the wrapper's
// own conversion throws _com_error.
TEST(AdoComShapes, BstrIsLengthPrefixedAndCounted) {
  long live = SysLiveStringCount();
  BSTR b = SysAllocStringLen(u"ab\0c", 4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 4u);
  EXPECT_EQ(SysStringByteLen(b), 8u);
  // The prefix counts bytes without the terminator: 4 characters of 2 bytes give 8. The null
  // inside the text is counted, so the length cannot come from scanning.
  EXPECT_EQ(*reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(b) - 4), 8u);
  EXPECT_EQ(b[4], u'\0');
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(b);
  SysFreeString(nullptr);
  {
    // The inner scope destroys these wrappers before the live count is compared below. Appending
    // to c must leave a alone, even though c began as its copy.
    _bstr_t a(u"x"), c = a;
    c += _bstr_t("yz");
    EXPECT_EQ(a.Text(), CString(u"x"));
    EXPECT_EQ(c.Text(), CString(u"xyz"));
    EXPECT_TRUE(_bstr_t() == _bstr_t(u""));
  }
  // Compared with the count at the start rather than with zero, because strings created elsewhere
  // may still be alive.
  EXPECT_EQ(SysLiveStringCount(), live);
}

TEST(AdoComShapes, VariantLayoutAndTags) {
  EXPECT_EQ(sizeof(VARIANT), 24u);
  _variant_t i4(long(70000));
  EXPECT_EQ(i4.vt, VT_I4);
  EXPECT_EQ(i4.lVal, 70000);
  EXPECT_EQ(_variant_t(short(3)).vt, VT_I2);
  EXPECT_EQ(_variant_t(3).vt, VT_INT);
  EXPECT_EQ(_variant_t(true).boolVal, VARIANT_TRUE);
  EXPECT_EQ(_variant_t(3.5).vt, VT_R8);
  EXPECT_EQ(_variant_t(COleDateTime(2024, 1, 2, 3, 4, 5)).vt, VT_DATE);
  EXPECT_EQ(_variant_t(u"t").vt, VT_BSTR);
  EXPECT_EQ(_variant_t(static_cast<long long>(1) << 40).vt, VT_I8);
  // A long is 64 bits wide here, so the tag depends on the value: 70000 fits VT_I4, but 1 << 40
  // needs VT_I8.
  EXPECT_EQ(_variant_t(long(1) << 40).vt, VT_I8);  // kept, not cut to 32 bits
  _variant_t copy = i4;
  EXPECT_TRUE(copy == i4);
  // Detach moves ownership out and leaves VT_EMPTY behind, so the value is not released twice;
  // Attach then takes it over.
  VARIANT raw = copy.Detach();
  EXPECT_EQ(copy.vt, VT_EMPTY);
  _variant_t back;
  back.Attach(raw);
  EXPECT_EQ(back.lVal, 70000);
}

TEST(AdoComShapes, ChangeTypeConvertsByTag) {
  struct Case {
    _variant_t from;
    VARTYPE to;
    HRESULT hr;
    CString text;  // of the result converted to text, when it succeeded
  };
  // The value is Lo64 divided by ten to the power of scale, so 125 with scale 1 is 12.5. The
  // braces zero the sign and the high part.
  DECIMAL d125{};
  d125.Lo64 = 125;
  d125.scale = 1;
  const Case cases[] = {
      {_variant_t(long(70000)), VT_BSTR, S_OK, u"70000"},
      {_variant_t(long(70000)), VT_I2, DISP_E_OVERFLOW, u""},
      {_variant_t(u" 42 "), VT_I4, S_OK, u"42"},
      {_variant_t(u"4x"), VT_I4, DISP_E_TYPEMISMATCH, u""},
      {_variant_t(2.5), VT_I4, S_OK, u"2"},  // half to even
      {_variant_t(3.5), VT_I4, S_OK, u"4"},
      {_variant_t(d125), VT_BSTR, S_OK, u"12.5"},
      {_variant_t(d125), VT_R8, S_OK, u"12.5"},
      {_variant_t(u"-0.0125"), VT_DECIMAL, S_OK, u"-0.0125"},
      {_variant_t(true), VT_I4, S_OK, u"-1"},
      {_variant_t(u"True"), VT_BOOL, S_OK, u"-1"},
      {_variant_t::Null(), VT_I4, DISP_E_TYPEMISMATCH, u""},
      {_variant_t(), VT_I4, S_OK, u"0"},
      {_variant_t(u"2024-02-29 13:14:15"), VT_DATE, S_OK, u"2024-02-29 13:14:15"},
      {_variant_t(u"9223372036854775807"), VT_I8, S_OK, u"9223372036854775807"},
      {_variant_t(12.34), VT_CY, S_OK, u"12.34"},
  };
  for (const Case& c : cases) {
    _variant_t r;
    HRESULT hr = VariantChangeType(&r, &c.from, 0, c.to);
    EXPECT_EQ(hr, c.hr) << c.from.vt << " -> " << c.to;
    // A second conversion to text lets one text column check results of every target type. The
    // text "True" becomes a VT_BOOL, which reads back as -1.
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(r.vt, c.to);
      _variant_t t;
      ASSERT_EQ(VariantChangeType(&t, &r, 0, VT_BSTR), S_OK);
      EXPECT_EQ(CString(t.bstrVal), c.text) << c.from.vt << " -> " << c.to;
    }
  }
  _variant_t v(u"17");
  v.ChangeType(VT_I4);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_THROW(_variant_t(u"x").ChangeType(VT_R8), _com_error);
}

TEST(AdoComShapes, CurrencyAndDecimal) {
  // The amount is stored in ten-thousandths: 12 * 10000 + 3400 = 123400.
  COleCurrency c(12, 3400);
  EXPECT_EQ(c.m_cur.int64, 123400);
  EXPECT_EQ(c.Format(), CString(u"12.34"));
  c.SetStatus(COleCurrency::null);
  EXPECT_EQ(c.Format(), CString());
  DECIMAL big{};
  // This is 2^96 - 1, the largest 96-bit magnitude. One more must be refused, not rounded.
  ASSERT_TRUE(DecimalFromText(u"79228162514264337593543950335", &big));
  EXPECT_EQ(DecimalToText(big), CString(u"79228162514264337593543950335"));
  EXPECT_FALSE(DecimalFromText(u"79228162514264337593543950336", &big));
  double d = 0;
  ASSERT_EQ(VarR8FromCy(CY{.int64 = -25000}, &d), S_OK);
  EXPECT_EQ(d, -2.5);
}

TEST(AdoComShapes, ByteArrays) {
  const unsigned char bytes[] = {0, 7, 0xd1};
  _variant_t v = _variant_t::FromBytes(bytes, 3);
  EXPECT_EQ(v.vt, VT_ARRAY | VT_UI1);
  LONG lo = -1, hi = -1;
  EXPECT_EQ(SafeArrayGetLBound(v.parray, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(v.parray, 1, &hi), S_OK);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  void* data = nullptr;
  // Access locks the array, so the destroy below has to fail and leave the bytes readable.
  ASSERT_EQ(SafeArrayAccessData(v.parray, &data), S_OK);
  EXPECT_EQ(SafeArrayDestroy(v.parray), static_cast<HRESULT>(0x8002000DL));  // locked
  EXPECT_EQ(static_cast<unsigned char*>(data)[2], 0xd1);
  SafeArrayUnaccessData(v.parray);
  _variant_t copy = v;
  EXPECT_NE(copy.parray, v.parray);
  EXPECT_TRUE(copy == v);
  SAFEARRAY* empty = SafeArrayCreateVector(VT_UI1, 0, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

TEST(AdoComShapes, CoInitializeCountsPerThread) {
  EXPECT_EQ(CoInitializeCount(), 0);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE still counts as an initialisation, while the refused change of mode does not, hence 2
  // after the thread ends.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  std::thread([] {
    EXPECT_EQ(CoInitializeCount(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  }).join();
  EXPECT_EQ(CoInitializeCount(), 2);
  CoUninitialize();
  CoUninitialize();
  CoUninitialize();  // one too many is harmless
  EXPECT_EQ(CoInitializeCount(), 0);
}

TEST(AdoComShapes, ComErrorCarriesCodeTextsAndMessage) {
  _com_error e(E_POINTER, u"src", u"desc");
  EXPECT_EQ(e.Error(), E_POINTER);
  EXPECT_EQ(e.Source(), CString(u"src"));
  EXPECT_EQ(e.Description(), CString(u"desc"));
  EXPECT_EQ(CString(e.ErrorMessage()), CString(u"Invalid pointer"));
  EXPECT_EQ(CString(_com_error(static_cast<HRESULT>(0x800A0BCDL)).ErrorMessage()), CString(u"Unknown error 0x800A0BCD"));
  EXPECT_EQ(CString(_com_error(E_OUTOFMEMORY).ErrorMessage()),
            CString(u"Not enough memory resources are available to complete this operation."));
}

}  // namespace
