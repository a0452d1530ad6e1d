#pragma once
// The COM value shapes the database classes exchange with the ADO object
// model: status codes, BSTR texts, DECIMAL and CY numbers, VARIANT values with
// their type tags, byte SAFEARRAYs, the COM error object and per-thread COM
// initialisation counting.
//
// Layouts are the 64-bit Windows ones (VARIANT 24 bytes, DECIMAL 16, CY 8),
// so that "the first n bytes of the value storage" means what it meant there.
// BSTR is a length-prefixed UTF-16 text: a 4-byte byte count precedes the
// characters and a NUL follows them; a null BSTR is the empty text.
//
// _variant_t, _bstr_t and _com_error raise _com_error on allocation failure
// or a failed ChangeType, as the compiler support classes did.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/lasterror.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"

// ---- status codes --------------------------------------------------------
#define DISP_E_TYPEMISMATCH static_cast<HRESULT>(0x80020005L)
#define DISP_E_OVERFLOW static_cast<HRESULT>(0x8002000AL)
#define DISP_E_BADVARTYPE static_cast<HRESULT>(0x80020008L)
#define DISP_E_BADINDEX static_cast<HRESULT>(0x8002000BL)
#define E_NOINTERFACE static_cast<HRESULT>(0x80004002L)
#define E_UNEXPECTED static_cast<HRESULT>(0x8000FFFFL)
#define CO_E_NOTINITIALIZED static_cast<HRESULT>(0x800401F0L)
#define RPC_E_CHANGED_MODE static_cast<HRESULT>(0x80010106L)
#define XACT_E_NOTRANSACTION static_cast<HRESULT>(0x8004D00EL)
#define XACT_E_XTIONEXISTS static_cast<HRESULT>(0x8004D013L)

// ---- scalar shapes -------------------------------------------------------
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using SCODE = LONG;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
#define VARIANT_TRUE static_cast<VARIANT_BOOL>(-1)
#define VARIANT_FALSE static_cast<VARIANT_BOOL>(0)

// A 96-bit unsigned mantissa with a power-of-ten scale (0..28) and a sign.
struct DECIMAL {
  USHORT wReserved;  // overlaps the VARIANT's tag
  BYTE scale;
  BYTE sign;  // DECIMAL_NEG for negative values
  ULONG Hi32;
  ULONGLONG Lo64;
};
#define DECIMAL_NEG static_cast<BYTE>(0x80)
static_assert(sizeof(DECIMAL) == 16);

// Currency: a signed 64-bit count of ten-thousandths.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};
static_assert(sizeof(CY) == 8);

// ---- SAFEARRAY (one dimension is all the classes use) ---------------------
struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
};
using LPSAFEARRAY = SAFEARRAY*;

// ---- VARIANT -------------------------------------------------------------
enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0xfff,
};

struct VARIANT {
  union {
    struct {
      VARTYPE vt;
      WORD wReserved1;
      WORD wReserved2;
      WORD wReserved3;
      union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        SAFEARRAY* parray;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        VARIANT* pvarVal;
        void* byref;
        struct {
          void* pvRecord;
          void* pRecInfo;
        } brecVal;
      };
    };
    DECIMAL decVal;
  };
};
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;
static_assert(sizeof(VARIANT) == 24 && offsetof(VARIANT, llVal) == 8);

// Access macros in the usual spelling.
#define V_VT(v) ((v)->vt)
#define V_I2(v) ((v)->iVal)
#define V_I4(v) ((v)->lVal)
#define V_R8(v) ((v)->dblVal)
#define V_BSTR(v) ((v)->bstrVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_DATE(v) ((v)->date)
#define V_ARRAY(v) ((v)->parray)

// ---- BSTR ------------------------------------------------------------------
PLATFORM_API BSTR SysAllocString(LPCOLESTR text);                 // null for a null text
PLATFORM_API BSTR SysAllocStringLen(LPCOLESTR text, UINT length);  // text may be null: zero-filled
PLATFORM_API BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length);
PLATFORM_API void SysFreeString(BSTR text);
PLATFORM_API UINT SysStringLen(BSTR text);      // characters; 0 for null
PLATFORM_API UINT SysStringByteLen(BSTR text);  // bytes; 0 for null
// Number of BSTRs alive in the process (tests check that nothing leaks).
PLATFORM_API long SysLiveStringCount();

// ---- VARIANT functions -----------------------------------------------------
#define VARIANT_NOVALUEPROP 0x1
#define VARIANT_ALPHABOOL 0x2
PLATFORM_API void VariantInit(VARIANT* v);
PLATFORM_API HRESULT VariantClear(VARIANT* v);
PLATFORM_API HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);
// Conversions between the tags above. Numbers convert with range checks
// (DISP_E_OVERFLOW), texts are parsed (DISP_E_TYPEMISMATCH when they do not
// read as the target), NULL converts to nothing (DISP_E_TYPEMISMATCH) and
// EMPTY to zero or the empty text. BOOL true is -1; a number is true when not
// zero. Dates convert to and from text as "%Y-%m-%d %H:%M:%S".
PLATFORM_API HRESULT VariantChangeType(VARIANT* dst, const VARIANT* src, USHORT flags, VARTYPE vt);

// ---- DECIMAL and CY helpers ---------------------------------------------
PLATFORM_API HRESULT VarR8FromDec(const DECIMAL* in, double* out);
PLATFORM_API HRESULT VarDecFromR8(double in, DECIMAL* out);
PLATFORM_API HRESULT VarR8FromCy(CY in, double* out);
PLATFORM_API HRESULT VarCyFromR8(double in, CY* out);
// Exact decimal text of a DECIMAL ("-12.50"); parse of such a text.
PLATFORM_API CString DecimalToText(const DECIMAL& d);
PLATFORM_API bool DecimalFromText(const CString& text, DECIMAL* out);

// ---- SAFEARRAY -------------------------------------------------------------
// Only VT_UI1 vectors (and VT_VARIANT vectors for parameter arrays) are made.
PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds);
PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
PLATFORM_API UINT SafeArrayGetDim(SAFEARRAY* array);
PLATFORM_API UINT SafeArrayGetElemsize(SAFEARRAY* array);
PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* value);
PLATFORM_API HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* value);
PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* src, SAFEARRAY** dst);
// VARTYPE of the array's elements (VT_UI1 ...).
PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);

// ---- COM initialisation, counted per thread ------------------------------
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED 0x0
// S_OK for the first call on a thread, S_FALSE for every further one (each
// wants its CoUninitialize); RPC_E_CHANGED_MODE when the thread was set up in
// the other mode (that call is not counted).
PLATFORM_API HRESULT CoInitialize(void* reserved);
PLATFORM_API HRESULT CoInitializeEx(void* reserved, DWORD coInit);
PLATFORM_API void CoUninitialize();
// The current count of the calling thread (0 when COM is not initialised).
PLATFORM_API int CoInitializeCount();

// ---- the system message text of a status code --------------------------
// "Unknown error 0x%08lX" for codes the platform has no text for.
PLATFORM_API CString ComErrorMessageText(HRESULT hr);

// ---- _com_error ------------------------------------------------------------
class PLATFORM_API _com_error {
 public:
  explicit _com_error(HRESULT hr) : hr_(hr) {}
  _com_error(HRESULT hr, const CString& source, const CString& description)
      : hr_(hr), source_(source), description_(description) {}
  _com_error(const _com_error&) = default;
  _com_error& operator=(const _com_error&) = default;
  virtual ~_com_error() = default;

  HRESULT Error() const { return hr_; }
  WORD WCode() const;
  // The texts the provider gave; empty when it gave none.
  CString Source() const { return source_; }
  CString Description() const { return description_; }
  // The system message text of the code, kept once asked for.
  LPCTSTR ErrorMessage() const;

 private:
  HRESULT hr_;
  CString source_, description_;
  mutable CString message_;
};

// Raises _com_error for a failed code (no texts).
[[noreturn]] PLATFORM_API void _com_issue_error(HRESULT hr);
[[noreturn]] PLATFORM_API void _com_issue_errorex(HRESULT hr, const CString& source, const CString& description);

// ---- _bstr_t ---------------------------------------------------------------
// Shares one BSTR between copies (counted); null and empty compare equal.
class PLATFORM_API _bstr_t {
 public:
  _bstr_t() = default;
  _bstr_t(LPCOLESTR text);  // NOLINT(google-explicit-constructor)
  _bstr_t(LPCSTR ansi);     // NOLINT(google-explicit-constructor) from the ANSI code page
  _bstr_t(const CString& text);  // NOLINT(google-explicit-constructor)
  // Takes `text` over (copy false) or copies it (copy true).
  _bstr_t(BSTR text, bool copy);
  _bstr_t(const _bstr_t& other);
  _bstr_t(_bstr_t&& other) noexcept;
  _bstr_t& operator=(const _bstr_t& other);
  _bstr_t& operator=(_bstr_t&& other) noexcept;
  ~_bstr_t();

  unsigned int length() const { return SysStringLen(bstr()); }
  BSTR GetBSTR() const { return bstr(); }
  BSTR copy() const { return bstr() ? SysAllocStringLen(bstr(), length()) : nullptr; }
  void Attach(BSTR text);
  BSTR Detach();
  operator LPCOLESTR() const { return bstr() ? bstr() : u""; }  // NOLINT(google-explicit-constructor)
  CString Text() const { return CString(static_cast<LPCOLESTR>(*this), static_cast<int>(length())); }
  bool operator!() const { return length() == 0; }
  bool operator==(const _bstr_t& o) const;
  bool operator!=(const _bstr_t& o) const { return !(*this == o); }
  _bstr_t& operator+=(const _bstr_t& o);

 private:
  struct Shared;
  BSTR bstr() const;
  void Release();
  Shared* shared_ = nullptr;
};

// ---- COleCurrency ----------------------------------------------------------
class PLATFORM_API COleCurrency {
 public:
  enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };
  COleCurrency() { m_cur.int64 = 0; }
  COleCurrency(CY cy) : m_cur(cy) {}  // NOLINT(google-explicit-constructor)
  // Units and ten-thousandths (fraction -9999..9999).
  COleCurrency(long units, long fractionalUnits) { SetCurrency(units, fractionalUnits); }

  CurrencyStatus GetStatus() const { return m_status; }
  void SetStatus(CurrencyStatus status) { m_status = status; }
  void SetCurrency(long units, long fractionalUnits);
  // "1234.56" (at most four decimals, trailing zeros dropped) of a valid
  // value; empty for a null one, "Invalid currency" for an invalid one.
  CString Format() const;
  operator CY() const { return m_cur; }  // NOLINT(google-explicit-constructor)
  bool operator==(const COleCurrency& o) const { return m_status == o.m_status && m_cur.int64 == o.m_cur.int64; }
  bool operator!=(const COleCurrency& o) const { return !(*this == o); }

  CY m_cur;
  CurrencyStatus m_status = valid;
};

// ---- _variant_t ------------------------------------------------------------
// Declared in a namespace of its own and brought out by name. The one
// _variant_t of libBrennic.so: the grid kit's cells hold it too (grid_model.h
// adds the grid's text, conversion and ordering rules as free functions).
namespace com_shapes {
class PLATFORM_API _variant_t : public VARIANT {
 public:
  _variant_t() { VariantInit(this); }
  _variant_t(const VARIANT& v);  // NOLINT(google-explicit-constructor)
  _variant_t(const VARIANT* v);  // NOLINT(google-explicit-constructor)
  // Takes `v` over without copying (copy false) or copies it.
  _variant_t(VARIANT& v, bool copy);
  _variant_t(const _variant_t& v);
  _variant_t(_variant_t&& v) noexcept;
  // `vt` chooses between I2 and BOOL for a short, I4 and ERROR for a long,
  // R8 and DATE for a double.
  _variant_t(short value, VARTYPE vt = VT_I2);  // NOLINT(google-explicit-constructor)
  // `long` is the Windows 32-bit number: I4 (or ERROR); a value beyond 32
  // bits is kept as I8 rather than cut (long is 64-bit here, as is LONGLONG).
  _variant_t(long value, VARTYPE vt = VT_I4);   // NOLINT(google-explicit-constructor)
  _variant_t(float value);                      // NOLINT(google-explicit-constructor)
  _variant_t(double value, VARTYPE vt = VT_R8);  // NOLINT(google-explicit-constructor)
  _variant_t(const CY& value);                   // NOLINT(google-explicit-constructor)
  _variant_t(const COleCurrency& value);         // NOLINT(google-explicit-constructor)
  _variant_t(const COleDateTime& value);         // NOLINT(google-explicit-constructor) a DATE
  _variant_t(const _bstr_t& value);              // NOLINT(google-explicit-constructor)
  _variant_t(LPCOLESTR value);                   // NOLINT(google-explicit-constructor)
  _variant_t(LPCSTR value);                      // NOLINT(google-explicit-constructor) ANSI
  _variant_t(const CString& value);              // NOLINT(google-explicit-constructor)
  _variant_t(bool value);                        // NOLINT(google-explicit-constructor) -1 or 0
  _variant_t(const DECIMAL& value);              // NOLINT(google-explicit-constructor)
  _variant_t(BYTE value);                        // NOLINT(google-explicit-constructor)
  _variant_t(char value);                        // NOLINT(google-explicit-constructor) I1
  _variant_t(unsigned short value);              // NOLINT(google-explicit-constructor)
  _variant_t(unsigned long value);               // NOLINT(google-explicit-constructor) UI4, UI8 beyond 32 bits
  _variant_t(int value, VARTYPE vt = VT_INT);    // NOLINT(google-explicit-constructor)
  _variant_t(unsigned int value, VARTYPE vt = VT_UINT);  // NOLINT(google-explicit-constructor)
  _variant_t(long long value);                   // NOLINT(google-explicit-constructor) I8
  _variant_t(unsigned long long value);          // NOLINT(google-explicit-constructor) UI8
  ~_variant_t() { VariantClear(this); }

  _variant_t& operator=(const VARIANT& v);
  _variant_t& operator=(const _variant_t& v);
  _variant_t& operator=(_variant_t&& v) noexcept;
  template <typename T>
  _variant_t& operator=(const T& value) {
    _variant_t tmp(value);
    return *this = std::move(tmp);
  }

  bool operator==(const VARIANT& v) const;
  bool operator==(const _variant_t& v) const { return *this == static_cast<const VARIANT&>(v); }
  bool operator!=(const VARIANT& v) const { return !(*this == v); }
  bool operator!=(const _variant_t& v) const { return !(*this == v); }

  void Clear();
  void Attach(VARIANT& v);  // takes v over; v becomes EMPTY
  VARIANT Detach();         // hands the value out; this becomes EMPTY
  VARIANT& GetVARIANT() { return *this; }
  // Changes the tag in place (src null) or to a converted copy of src; raises _com_error.
  void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);
  // A byte SAFEARRAY of `size` bytes (VT_ARRAY | VT_UI1).
  static _variant_t FromBytes(const void* bytes, size_t size);
  // Null variant.
  static _variant_t Null();

  // Extractors: convert through ChangeType (raising _com_error).
  operator short() const;             // NOLINT(google-explicit-constructor)
  operator long() const;              // NOLINT(google-explicit-constructor)
  operator int() const;               // NOLINT(google-explicit-constructor)
  operator long long() const;         // NOLINT(google-explicit-constructor)
  operator double() const;            // NOLINT(google-explicit-constructor)
  operator bool() const;              // NOLINT(google-explicit-constructor)
  operator _bstr_t() const;           // NOLINT(google-explicit-constructor)
  operator CY() const;                // NOLINT(google-explicit-constructor)
  operator DECIMAL() const;           // NOLINT(google-explicit-constructor)
};
}  // namespace com_shapes
using com_shapes::_variant_t;
