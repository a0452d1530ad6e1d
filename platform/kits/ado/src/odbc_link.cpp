// ODBC connections and statements for the ADO object model: connection
// string mapping, diagnostics to _com_error, parameter binding and rows as
// VARIANTs.
#include "platform/kits/ado/odbc_link.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/base/codepage.h"
#include "odbc_api.h"

namespace ado {
namespace {

// The driver manager loads unixODBC's installer library for every data-source
// look-up and unloads it again when the environment goes, leaving its profile
// cache behind each time. Kept resident for the process, it is loaded once and
// its cache stays reachable.
void KeepInstallerResident() {
  // The result of dlopen is ignored, so a system without that library goes on as before.
  // RTLD_NODELETE is what keeps it mapped when the driver manager later drops its own reference,
  // and call_once makes concurrent first callers wait until the load is done.
  static std::once_flag once;
  std::call_once(once, [] { dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE); });
}

using platform::Utf8ToWide;
using platform::WideToUtf8;

// The length is passed explicitly, so the conversion does not depend on a terminator.
std::string Utf8(const CString& s) { return WideToUtf8(std::u16string_view(s.GetString(), size_t(s.GetLength()))); }
// The bytes are taken as UTF-8; driver names, messages, column names and text values all come in
// this way.
CString Wide(const std::string& s) {
  std::u16string w = Utf8ToWide(s);
  return CString(w.c_str(), int(w.size()));
}
CString Wide(const char* s, size_t n) { return Wide(std::string(s, n)); }

// ---- connection strings ----
struct Pair {
  CString key, value;
  // Set for any of the three quoting styles, so a value read as 'a b' is written back by JoinPairs
  // as {a b}.
  bool braced = false;
};

// Splits "k=v;k={v;w};..." into pairs; a part without '=' keeps an empty key.
std::vector<Pair> SplitPairs(const CString& s) {
  // "DSN=x;Pwd={a;b}" gives two pairs, DSN with x and Pwd with a;b, the second marked braced. The
  // index p[i] is read only after i < n has been checked, so an unclosed quote simply runs to the
  // end of the text.
  std::vector<Pair> out;
  const int n = s.GetLength();
  const char16_t* p = s.GetString();
  int i = 0;
  while (i < n) {
    int start = i;
    while (i < n && p[i] != u'=' && p[i] != u';') ++i;
    CString key(p + start, i - start);
    key.Trim();
    Pair pair;
    if (i < n && p[i] == u'=') {
      ++i;
      while (i < n && (p[i] == u' ' || p[i] == u'\t')) ++i;
      // A quoted value ends at its own closing character, so a ';' inside it does not end the
      // pair.
      if (i < n && (p[i] == u'{' || p[i] == u'"' || p[i] == u'\'')) {
        char16_t close = p[i] == u'{' ? u'}' : p[i];
        int vs = ++i;
        while (i < n && p[i] != close) ++i;
        pair.value = CString(p + vs, i - vs);
        pair.braced = true;
        // Steps over the closing quote; text between it and the next ';' is dropped.
        if (i < n) ++i;
        while (i < n && p[i] != u';') ++i;
      } else {
        int vs = i;
        while (i < n && p[i] != u';') ++i;
        pair.value = CString(p + vs, i - vs);
        // Only bare values lose their outer blanks. Blanks inside quotes belong to the value.
        pair.value.TrimRight();
      }
      pair.key = key;
    } else {
      pair.value = key;  // no '=': the text alone
    }
    if (i < n && p[i] == u';') ++i;
    // Empty parts, as from ";;" or a trailing ';', are dropped, while "k=" stays as a key with an
    // empty value.
    if (!pair.key.IsEmpty() || !pair.value.IsEmpty()) out.push_back(pair);
  }
  return out;
}

CString JoinPairs(const std::vector<Pair>& pairs) {
  CString s;
  for (const Pair& p : pairs) {
    // A bare value holding ';' or blanks at its ends would be cut or trimmed when the string is
    // parsed again, so it goes into braces.
    bool needBraces = p.braced || p.value.Find(u';') >= 0 || p.value.Find(u'{') >= 0 ||
                      (p.value.GetLength() && (p.value[0] == u' ' || p.value[p.value.GetLength() - 1] == u' '));
    s += p.key;
    s += u"=";
    if (needBraces) {
      s += u"{";
      s += p.value;
      s += u"}";
    } else {
      s += p.value;
    }
    // The last pair gets its ';' too, and no pairs at all give an empty string.
    s += u";";
  }
  return s;
}

// Keys compare without regard to case, so "PWD", "Pwd" and "pwd" are one key.
bool KeyIs(const CString& key, const char16_t* name) { return key.CompareNoCase(name) == 0; }

bool HasKey(const std::vector<Pair>& pairs, const char16_t* name) {
  for (const Pair& p : pairs)
    if (KeyIs(p.key, name)) return true;
  return false;
}

CString MariaDbDriverName() {
  // Two passes, so that a driver with "mariadb" in its name wins over a "mysql" one even when it
  // is listed later.
  for (const CString& d : InstalledOdbcDrivers()) {
    CString l = d;
    l.MakeLower();
    if (l.Find(u"mariadb") >= 0) return d;
  }
  for (const CString& d : InstalledOdbcDrivers()) {
    CString l = d;
    l.MakeLower();
    if (l.Find(u"mysql") >= 0) return d;
  }
  // With neither installed, this name is still put into the connection string and the failure
  // surfaces when connecting.
  return CString(u"MariaDB");
}

[[noreturn]] void ProviderNotFound(const CString& provider) {
  // The provider is quoted as the caller wrote it, not in the lower-case form used for the
  // comparison.
  CString d;
  d.Format(u"Provider cannot be found. It may not be properly installed. (The provider '%s' is not available: "
           u"connections are made through ODBC drivers; use an ODBC connection string, a DSN, "
           u"Provider=MSDASQL or a MySQL provider.)",
           provider.GetString());
  throw _com_error(adErrProviderNotFound, CString(u"ADODB.Connection"), d);
}

// ---- diagnostics ----
void AppendDiagnostics(SQLSMALLINT type, SQLHANDLE h, std::vector<OdbcDiagnostic>& out) {
  // A null handle adds no records, which leaves the caller with its fallback text.
  if (!h) return;
  // ODBC numbers diagnostic records from 1 and answers SQL_NO_DATA past the last one, which ends
  // the loop. At most 49 records are taken.
  for (SQLSMALLINT rec = 1; rec < 50; ++rec) {
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR msg[2048];
    SQLSMALLINT len = 0;
    SQLRETURN r = SQLGetDiagRec(type, h, rec, state, &native, msg, sizeof msg, &len);
    if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO) break;
    OdbcDiagnostic d;
    d.sqlState = Wide(reinterpret_cast<char*>(state), std::strlen(reinterpret_cast<char*>(state)));
    d.nativeError = native;
    // The driver reports the full length of a message even when it was cut to fit the buffer. A
    // 3000-byte message gives len 3000, which is clamped to 2047 before the terminator is looked
    // for.
    size_t n = std::min<size_t>(size_t(len < 0 ? 0 : len), sizeof msg - 1);
    d.message = Wide(reinterpret_cast<char*>(msg), std::min(std::strlen(reinterpret_cast<char*>(msg)), n));
    out.push_back(d);
  }
}

// SQL_NO_DATA and SQL_NEED_DATA count as not Ok, so callers that expect them must test for them
// separately.
bool Ok(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// ---- types ----
struct TypeMap {
  DataTypeEnum type;
  // Bytes for the fixed-width types, the driver's column size for texts and binaries; it becomes
  // ColumnInfo::definedSize.
  long size;
};

TypeMap AdoTypeOf(SQLSMALLINT sql, bool isUnsigned, SQLULEN columnSize) {
  // Long text columns can report sizes beyond a signed 32-bit number: 4294967295 becomes
  // 2147483647.
  long cs = columnSize > 0x7fffffff ? 0x7fffffff : long(columnSize);
  switch (sql) {
    case SQL_TINYINT: return {isUnsigned ? adUnsignedTinyInt : adTinyInt, 1};
    case SQL_SMALLINT: return {isUnsigned ? adUnsignedSmallInt : adSmallInt, 2};
    case SQL_INTEGER: return {isUnsigned ? adUnsignedInt : adInteger, 4};
    case SQL_BIGINT: return {isUnsigned ? adUnsignedBigInt : adBigInt, 8};
    case SQL_REAL: return {adSingle, 4};
    case SQL_FLOAT: case SQL_DOUBLE: return {adDouble, 8};
    case SQL_DECIMAL: case SQL_NUMERIC: return {adNumeric, 19};
    // The size is that of a VARIANT_BOOL, not of a bit.
    case SQL_BIT: return {adBoolean, 2};
    case SQL_CHAR: return {adChar, cs};
    case SQL_VARCHAR: return {adVarChar, cs};
    case SQL_LONGVARCHAR: return {adLongVarChar, cs};
    case SQL_WCHAR: return {adWChar, cs};
    case SQL_WVARCHAR: return {adVarWChar, cs};
    case SQL_WLONGVARCHAR: return {adLongVarWChar, cs};
    case SQL_TYPE_DATE: case SQL_DATE: return {adDBDate, 6};
    case SQL_TYPE_TIME: case SQL_TIME: return {adDBTime, 6};
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP: return {adDBTimeStamp, 16};
    case SQL_BINARY: return {adBinary, cs};
    case SQL_VARBINARY: return {adVarBinary, cs};
    case SQL_LONGVARBINARY: return {adLongVarBinary, cs};
    case SQL_GUID: return {adGUID, 16};
    // A type not listed is treated as text, which GetValue reads as characters.
    default: return {adVarChar, cs};
  }
}

// The SQL type a parameter of an ADO type is bound as.
SQLSMALLINT SqlTypeOf(DataTypeEnum t) {
  // Signed and unsigned ADO types share one SQL type, because the parameter's C buffer carries the
  // value and the driver converts from there.
  switch (t) {
    case adTinyInt: case adUnsignedTinyInt: return SQL_TINYINT;
    case adSmallInt: case adUnsignedSmallInt: return SQL_SMALLINT;
    case adInteger: case adUnsignedInt: return SQL_INTEGER;
    case adBigInt: case adUnsignedBigInt: return SQL_BIGINT;
    case adSingle: return SQL_REAL;
    case adDouble: return SQL_DOUBLE;
    case adCurrency: case adDecimal: case adNumeric: case adVarNumeric: return SQL_DECIMAL;
    case adBoolean: return SQL_BIT;
    case adDate: case adDBTimeStamp: case adFileTime: return SQL_TYPE_TIMESTAMP;
    case adDBDate: return SQL_TYPE_DATE;
    case adDBTime: return SQL_TYPE_TIME;
    // Wide types map to the narrow SQL types since Execute binds texts as UTF-8 bytes. adVarChar
    // and adVarWChar reach SQL_VARCHAR through the default.
    case adChar: case adWChar: return SQL_CHAR;
    case adLongVarChar: case adLongVarWChar: return SQL_LONGVARCHAR;
    case adBinary: return SQL_BINARY;
    case adVarBinary: return SQL_VARBINARY;
    case adLongVarBinary: return SQL_LONGVARBINARY;
    case adGUID: return SQL_GUID;
    default: return SQL_VARCHAR;
  }
}

// The VARIANT tag a value of an ADO type has.
VARTYPE TagOf(DataTypeEnum t) {
  // Used in both directions: Execute converts parameter values to this tag, and GetValue picks
  // from it how a column is read.
  switch (t) {
    case adTinyInt: return VT_I1;
    case adUnsignedTinyInt: return VT_UI1;
    case adSmallInt: return VT_I2;
    case adUnsignedSmallInt: return VT_UI2;
    case adInteger: return VT_I4;
    case adUnsignedInt: return VT_UI4;
    case adBigInt: return VT_I8;
    case adUnsignedBigInt: return VT_UI8;
    case adSingle: return VT_R4;
    case adDouble: return VT_R8;
    case adCurrency: return VT_CY;
    case adDecimal: case adNumeric: case adVarNumeric: return VT_DECIMAL;
    case adBoolean: return VT_BOOL;
    case adDate: case adDBDate: case adDBTime: case adDBTimeStamp: return VT_DATE;
    case adBinary: case adVarBinary: case adLongVarBinary: return VT_ARRAY | VT_UI1;
    // VT_EMPTY stands for "no fixed tag": Execute then leaves the value in the type it already
    // has.
    case adEmpty: case adVariant: return VT_EMPTY;
    // GUIDs end here as well and travel as text.
    default: return VT_BSTR;
  }
}

DATE DateOf(const SQL_TIMESTAMP_STRUCT& ts, bool* ok) {
  COleDateTime dt;
  *ok = dt.SetDateTime(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second) == 0 && dt.GetStatus() == COleDateTime::valid;
  double v = dt.m_dt;
  // ts.fraction counts nanoseconds and a DATE counts days, so 500000000 adds 0.5 / 86400, about
  // 0.0000058.
  if (*ok && ts.fraction) {
    double f = ts.fraction / 1e9 / 86400.0;
    // In a negative DATE the digits after the point still count forward from midnight: -1.25 is
    // 06:00 on the day before 30 December 1899. A later moment therefore lies further from zero,
    // and the fraction is subtracted.
    v = v >= 0 ? v + f : v - f;
  }
  return v;
}

SQL_TIMESTAMP_STRUCT TimestampOf(DATE d) {
  // The fraction stays 0, so values go out in whole seconds.
  SQL_TIMESTAMP_STRUCT ts{};
  COleDateTime dt(d);
  SYSTEMTIME st{};
  if (dt.GetAsSystemTime(st)) {
    ts.year = SQLSMALLINT(st.wYear);
    ts.month = st.wMonth;
    ts.day = st.wDay;
    ts.hour = st.wHour;
    ts.minute = st.wMinute;
    ts.second = st.wSecond;
  }
  return ts;
}

}  // namespace

// ---- public helpers ----
CString ConnectionStringValue(const CString& connectionString, const CString& key) {
  // The first pair with the key wins. A missing key and an empty value both give an empty string.
  for (const Pair& p : SplitPairs(connectionString))
    if (p.key.CompareNoCase(key) == 0) return p.value;
  return CString();
}

CString MaskPasswords(const CString& text) {
  // The input may be a driver's message with a connection string somewhere inside, so it is
  // scanned character by character rather than split into pairs. "UID=a;PWD=b;" becomes
  // "UID=a;PWD=***;".
  CString out;
  const int n = text.GetLength();
  const char16_t* p = text.GetString();
  int i = 0;
  // Returns how many characters run from `at` through the '=', or 0 when no such key starts there.
  // For "pwd = x" it is 5. The key must be given in lower case, as only the text's letters are
  // folded.
  auto startsKey = [&](int at, const char16_t* key) {
    int k = 0;
    for (; key[k]; ++k) {
      if (at + k >= n) return 0;
      char16_t c = p[at + k];
      if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
      if (c != key[k]) return 0;
    }
    // the key must start a pair: text start, ';', blank or a quote before it
    if (at > 0 && !(p[at - 1] == u';' || p[at - 1] == u' ' || p[at - 1] == u'\t' || p[at - 1] == u'"' ||
                    p[at - 1] == u'\'' || p[at - 1] == u'\n'))
      return 0;
    int j = at + k;
    while (j < n && p[j] == u' ') ++j;
    if (j >= n || p[j] != u'=') return 0;
    return j + 1 - at;
  };
  while (i < n) {
    int len = startsKey(i, u"password");
    if (!len) len = startsKey(i, u"pwd");
    if (!len) {
      out += p[i++];
      continue;
    }
    out += CString(p + i, len);
    i += len;
    while (i < n && p[i] == u' ') ++i;
    // The value is skipped by the same quoting styles SplitPairs knows, so a ';' within quotes
    // does not end the masking early. An unclosed quote masks the rest of the text.
    if (i < n && p[i] == u'{') {
      while (i < n && p[i] != u'}') ++i;
      if (i < n) ++i;
    } else if (i < n && (p[i] == u'"' || p[i] == u'\'')) {
      char16_t q = p[i++];
      while (i < n && p[i] != q) ++i;
      if (i < n) ++i;
    } else {
      while (i < n && p[i] != u';' && p[i] != u'\n' && p[i] != u'\r') ++i;
    }
    // The mask has a fixed length and is written for an empty value too, so it does not show how
    // long the password was.
    out += u"***";
  }
  return out;
}

// Turns an ADO connection string into one for SQLDriverConnect. Without a Provider the pairs pass
// unchanged; MSDASQL and MySQL providers have their keys renamed; others throw.
// "Provider=MySQLProv;Data Source=shop;Location=db1" becomes a braced Driver, then
// "Database=shop;Server=db1;CHARSET=utf8mb4;". The login arguments are applied after the mapping,
// so they override what the string says.
CString MapConnectionString(const CString& given, const CString& user, const CString& password) {
  std::vector<Pair> pairs = SplitPairs(given);
  // A bare name is a data source name.
  if (pairs.size() == 1 && pairs[0].key.IsEmpty()) {
    // "Shop" alone becomes "DSN=Shop;". With two or more parts, a part without a key is dropped
    // further down instead.
    pairs[0].key = u"DSN";
  }
  std::vector<Pair> out;
  CString provider;
  // There is no break, so the last of several Provider keys counts.
  for (const Pair& p : pairs)
    if (KeyIs(p.key, u"Provider")) provider = p.value;
  CString prov = provider;
  prov.Trim();
  prov.MakeLower();
  // Only the start of the name is compared, so a version suffix such as in "MSDASQL.1" is
  // accepted. That holds for both provider families.
  bool mysql = prov.Find(u"mysql") == 0;
  if (!prov.IsEmpty() && prov.Find(u"msdasql") != 0 && !mysql) ProviderNotFound(provider);
  if (mysql) {
    // The MySQL OLE DB provider's keys: Data Source is the database there
    // (Location or Server the host); Initial Catalog also names the database.
    bool hasLocation = HasKey(pairs, u"Location") || HasKey(pairs, u"Server") || HasKey(pairs, u"Host");
    // The original string names an OLE DB provider, so the ODBC driver has to be supplied here.
    // Driver names may hold blanks, hence the braces.
    out.push_back({u"Driver", MariaDbDriverName(), true});
    for (const Pair& p : pairs) {
      if (p.key.IsEmpty() || KeyIs(p.key, u"Provider")) continue;
      // The copy keeps the value and its braced mark; only the key is renamed, and keys not listed
      // below pass through as they are.
      Pair q = p;
      if (KeyIs(p.key, u"Location") || KeyIs(p.key, u"Host")) q.key = u"Server";
      else if (KeyIs(p.key, u"Data Source")) q.key = hasLocation ? u"Database" : u"Server";
      else if (KeyIs(p.key, u"Initial Catalog")) q.key = u"Database";
      else if (KeyIs(p.key, u"User ID") || KeyIs(p.key, u"User")) q.key = u"Uid";
      else if (KeyIs(p.key, u"Password")) q.key = u"Pwd";
      else if (KeyIs(p.key, u"Persist Security Info")) continue;
      out.push_back(q);
    }
  } else {
    // A provider that is set can only be MSDASQL here, since other names have thrown or taken the
    // branch above.
    const bool msdasql = !prov.IsEmpty();
    for (const Pair& p : pairs) {
      if (KeyIs(p.key, u"Provider")) continue;
      if (p.key.IsEmpty()) continue;
      if (msdasql) {
        // The ODBC provider's own keys: its Extended Properties hold an ODBC
        // string, Data Source names the DSN, User ID and Password the login.
        if (KeyIs(p.key, u"Extended Properties")) {
          // The quoted value is split a second time: "DSN=x;UID=y" yields two pairs. They are
          // already ODBC keys, so they are taken over without renaming.
          for (const Pair& inner : SplitPairs(p.value))
            if (!inner.key.IsEmpty()) out.push_back(inner);
          continue;
        }
        Pair q = p;
        if (KeyIs(p.key, u"Data Source")) q.key = u"DSN";
        else if (KeyIs(p.key, u"User ID")) q.key = u"UID";
        else if (KeyIs(p.key, u"Password")) q.key = u"PWD";
        else if (KeyIs(p.key, u"Initial Catalog")) q.key = u"Database";
        else if (KeyIs(p.key, u"Persist Security Info")) continue;
        out.push_back(q);
        continue;
      }
      // With no Provider the string is plain ODBC, and its keys keep their spelling and order.
      out.push_back(p);
    }
  }
  // An explicit user replaces the one in the string. Both spellings are removed first so that the
  // driver does not see two logins. An empty argument leaves the string's own user in place.
  if (!user.IsEmpty()) {
    std::erase_if(out, [](const Pair& p) { return KeyIs(p.key, u"Uid") || KeyIs(p.key, u"User ID"); });
    out.push_back({u"UID", user, false});
  }
  // As with the user, an empty password argument cannot override one given in the string.
  if (!password.IsEmpty()) {
    std::erase_if(out, [](const Pair& p) { return KeyIs(p.key, u"Pwd") || KeyIs(p.key, u"Password"); });
    out.push_back({u"PWD", password, false});
  }
  // The MariaDB driver talks UTF-8 through the narrow calls only when asked.
  for (const Pair& p : out) {
    // Only a Driver key is looked at, so a string that names just a DSN gets no CHARSET from here.
    if (!KeyIs(p.key, u"Driver")) continue;
    CString d = p.value;
    d.MakeLower();
    // A CHARSET given by the caller stays as it is.
    if ((d.Find(u"maria") >= 0 || d.Find(u"mysql") >= 0 || d.Find(u"maodbc") >= 0) && !HasKey(out, u"CHARSET")) {
      out.push_back({u"CHARSET", u"utf8mb4", false});
      // Required right after the push_back: growing the vector invalidates the iterators of the
      // loop that is walking it.
      break;
    }
  }
  return JoinPairs(out);
}

std::vector<CString> InstalledOdbcDrivers() {
  std::vector<CString> out;
  // Listing needs no connection, so a short-lived environment is made for it and freed before
  // returning.
  SQLHENV env = nullptr;
  KeepInstallerResident();
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return out;
  // The version must be declared before other calls on the environment; the driver manager refuses
  // SQLDrivers without it.
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[512], attrs[2048];
  SQLSMALLINT nl = 0, al = 0;
  SQLUSMALLINT dir = SQL_FETCH_FIRST;
  // The loop ends at SQL_NO_DATA and equally at an error, which returns the names gathered so far.
  // A cut-off attribute list gives SQL_SUCCESS_WITH_INFO, counts as Ok and does not hide the
  // driver.
  while (Ok(SQLDrivers(env, dir, name, sizeof name, &nl, attrs, sizeof attrs, &al))) {
    out.push_back(Wide(reinterpret_cast<char*>(name), std::strlen(reinterpret_cast<char*>(name))));
    dir = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return out;
}

std::vector<std::pair<CString, CString>> OdbcDataSources() {
  std::vector<std::pair<CString, CString>> out;
  SQLHENV env = nullptr;
  KeepInstallerResident();
  // No environment gives an empty list rather than an exception, as with the driver list.
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return out;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLCHAR name[SQL_MAX_DSN_LENGTH + 1], desc[512];
  SQLSMALLINT nl = 0, dl = 0;
  SQLUSMALLINT dir = SQL_FETCH_FIRST;
  while (Ok(SQLDataSources(env, dir, name, sizeof name, &nl, desc, sizeof desc, &dl))) {
    // The first of the two is the DSN, the second the description the driver manager reports for
    // it.
    out.emplace_back(Wide(reinterpret_cast<char*>(name), std::strlen(reinterpret_cast<char*>(name))),
                     Wide(reinterpret_cast<char*>(desc), std::strlen(reinterpret_cast<char*>(desc))));
    dir = SQL_FETCH_NEXT;
  }
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return out;
}

// The records belong to the handle and are gone once it is freed or reused by another call, so
// this has to run straight after the failure.
std::vector<OdbcDiagnostic> OdbcDiagnostics(short handleType, void* handle) {
  std::vector<OdbcDiagnostic> out;
  AppendDiagnostics(handleType, handle, out);
  return out;
}

void ThrowOdbcError(short handleType, void* handle, const CString& fallback, std::vector<OdbcDiagnostic>* sink) {
  // The records are copied out before anything else touches the handle. The first one supplies the
  // exception's text and the whole list goes to the sink.
  std::vector<OdbcDiagnostic> records = OdbcDiagnostics(handleType, handle);
  CString description = records.empty() ? fallback : records.front().message;
  if (description.IsEmpty()) description = u"Unspecified error";
  // Filled before the throw, so that whoever catches the exception can still look at all the
  // records.
  if (sink) *sink = records;
  throw _com_error(E_FAIL, CString(kProviderSource), MaskPasswords(description));
}

// ---- OdbcLink ----
OdbcLink::OdbcLink() = default;
// Closing also rolls back a transaction that is still open.
OdbcLink::~OdbcLink() { Close(); }

// Does not return: it throws after storing the records in diagnostics_. OdbcStatement calls it as
// well, so statement errors show up on the connection they ran on.
void OdbcLink::Fail(short handleType, void* handle, const CString& fallback) {
  ThrowOdbcError(handleType, handle, fallback, &diagnostics_);
}

// Builds the handles in local variables and moves them into the members only after the connect
// succeeded. Any failure therefore frees what was made and leaves the link closed. A link that was
// open is closed first, even if the new attempt then fails.
void OdbcLink::Open(const CString& odbcString, long loginTimeout) {
  Close();
  diagnostics_.clear();
  SQLHENV env = nullptr;
  KeepInstallerResident();
  // Without an environment there is no handle to read diagnostics from, hence the fixed text.
  if (!Ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
    throw _com_error(E_FAIL, CString(kProviderSource), CString(u"The ODBC driver manager could not be started."));
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = nullptr;
  if (!Ok(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    // Read before the environment is freed, because the records go with it.
    std::vector<OdbcDiagnostic> d = OdbcDiagnostics(SQL_HANDLE_ENV, env);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    diagnostics_ = d;
    throw _com_error(E_FAIL, CString(kProviderSource), d.empty() ? CString(u"No connection handle.") : d.front().message);
  }
  // Has to be set before connecting to have an effect. Zero or less leaves the driver's own
  // default.
  if (loginTimeout > 0)
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(loginTimeout)), 0);
  // A named, writable copy, since the ODBC call takes a non-const pointer.
  std::string s = Utf8(odbcString);
  SQLCHAR outStr[2048];
  SQLSMALLINT outLen = 0;
  // No window and no prompting: a string that lacks details fails instead of opening a dialog.
  SQLRETURN r = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(s.data()), SQLSMALLINT(s.size()), outStr,
                                 sizeof outStr, &outLen, SQL_DRIVER_NOPROMPT);
  if (!Ok(r)) {
    // The order matters: records first, then the connection handle, then the environment it
    // belongs to.
    std::vector<OdbcDiagnostic> d = OdbcDiagnostics(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    diagnostics_ = d;
    CString description = d.empty() ? CString(u"The connection could not be made.") : d.front().message;
    throw _com_error(E_FAIL, CString(kProviderSource), MaskPasswords(description));
  }
  // Warnings of a successful connect are kept for the caller.
  if (r == SQL_SUCCESS_WITH_INFO) diagnostics_ = OdbcDiagnostics(SQL_HANDLE_DBC, dbc);
  env_ = env;
  dbc_ = dbc;
  inTransaction_ = false;
}

void OdbcLink::Close() {
  if (dbc_) {
    // The rollback comes before the disconnect, which ODBC refuses while a transaction is open.
    if (inTransaction_) SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
    SQLDisconnect(dbc_);
    // The connection handle has to go before its environment. Both members are then set to null,
    // so a second Close, as from the destructor, does nothing.
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
  }
  if (env_) {
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
    env_ = nullptr;
  }
  inTransaction_ = false;
}

void OdbcLink::BeginTrans() {
  if (!dbc_) throw _com_error(adErrObjectClosed, CString(u"ADODB.Connection"), CString(u"Operation is not allowed when the object is closed."));
  // The flag allows one level; transactions do not nest.
  if (inTransaction_)
    throw _com_error(XACT_E_XTIONEXISTS, CString(kProviderSource), CString(u"Only one transaction can be active on this session."));
  // ODBC has no call to begin a transaction. Turning autocommit off makes the next statement start
  // one, which lasts until SQLEndTran.
  SQLRETURN r = SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
  if (!Ok(r)) Fail(SQL_HANDLE_DBC, dbc_, u"Transactions are not supported.");
  inTransaction_ = true;
}

void OdbcLink::CommitTrans() {
  if (!dbc_) throw _com_error(adErrObjectClosed, CString(u"ADODB.Connection"), CString(u"Operation is not allowed when the object is closed."));
  if (!inTransaction_) throw _com_error(XACT_E_NOTRANSACTION, CString(kProviderSource), CString(u"No transaction is active."));
  SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
  // Fail throws before the flag is cleared, so after a failed commit the link still counts as in a
  // transaction and RollbackTrans can be called.
  if (!Ok(r)) Fail(SQL_HANDLE_DBC, dbc_, u"The transaction could not be committed.");
  inTransaction_ = false;
  // Back to committing each statement by itself; otherwise the next statement would quietly open
  // another transaction.
  SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
}

void OdbcLink::RollbackTrans() {
  if (!dbc_) throw _com_error(adErrObjectClosed, CString(u"ADODB.Connection"), CString(u"Operation is not allowed when the object is closed."));
  if (!inTransaction_) throw _com_error(XACT_E_NOTRANSACTION, CString(kProviderSource), CString(u"No transaction is active."));
  SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
  if (!Ok(r)) Fail(SQL_HANDLE_DBC, dbc_, u"The transaction could not be rolled back.");
  // Cleared only after the rollback succeeded, in the same order as in CommitTrans.
  inTransaction_ = false;
  SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
}

namespace {
// An unconnected link and a refused request both give an empty string.
CString InfoText(void* dbc, SQLUSMALLINT what) {
  if (!dbc) return CString();
  SQLCHAR buf[512];
  SQLSMALLINT len = 0;
  if (!Ok(SQLGetInfo(dbc, what, buf, sizeof buf, &len))) return CString();
  return Wide(reinterpret_cast<char*>(buf), std::strlen(reinterpret_cast<char*>(buf)));
}
}  // namespace

CString OdbcLink::DriverName() const { return InfoText(dbc_, SQL_DRIVER_NAME); }
CString OdbcLink::DbmsName() const { return InfoText(dbc_, SQL_DBMS_NAME); }

// ---- OdbcStatement ----
struct OdbcStatement::Binding {
  SQLSMALLINT cType = SQL_C_CHAR;
  SQLSMALLINT sqlType = SQL_VARCHAR;
  SQLSMALLINT ioType = SQL_PARAM_INPUT;
  SQLULEN columnSize = 0;
  SQLSMALLINT digits = 0;
  // The driver keeps the addresses of this buffer and of the indicator from SQLBindParameter until
  // the execution has used them. Neither may move or be resized after binding.
  std::vector<char> buffer;
  // On the way in, the byte count or SQL_NULL_DATA; for outputs the driver overwrites it with the
  // length or null mark of the result.
  SQLLEN indicator = 0;
  VARTYPE tag = VT_EMPTY;  // the tag an output value comes back with
};

// The statement keeps a reference to the link and frees its handle in the destructor, so it should
// be destroyed before the link is closed.
OdbcStatement::OdbcStatement(OdbcLink& link) : link_(link) {
  if (!link.IsOpen())
    throw _com_error(adErrObjectClosed, CString(u"ADODB.Connection"), CString(u"Operation is not allowed when the object is closed."));
  SQLHSTMT h = nullptr;
  // If this throws, the destructor does not run, but then there is no handle to free either.
  if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, link.Handle(), &h))) link.Fail(SQL_HANDLE_DBC, link.Handle(), u"No statement handle.");
  stmt_ = h;
}

OdbcStatement::~OdbcStatement() {
  if (stmt_) SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
}

void OdbcStatement::SetTimeout(long seconds) {
  // Zero means no limit in ODBC, and negative values are treated the same. A driver that refuses
  // the setting is not reported.
  if (seconds < 0) seconds = 0;
  SQLSetStmtAttr(stmt_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(seconds)), 0);
}

// Runs SQL text with optional parameters. The vector behind params is remembered by address and
// must stay alive until the outputs are written back: at the end of this call when there is no
// result set, otherwise when MoreResults returns false.
void OdbcStatement::Execute(const CString& sql, std::vector<BoundValue>* params) {
  // The driver must let go of the old parameters before bindings_.clear() frees the buffers they
  // point to. Closing the cursor first lets the same statement run again.
  SQLFreeStmt(stmt_, SQL_CLOSE);
  SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
  bindings_.clear();
  columns_.clear();
  params_ = params;
  if (params) {
    // Markers are numbered from 1, in the order of the vector.
    SQLUSMALLINT number = 0;
    for (BoundValue& p : *params) {
      ++number;
      auto b = std::make_unique<Binding>();
      b->ioType = p.direction == adParamOutput || p.direction == adParamReturnValue ? SQL_PARAM_OUTPUT
                  : p.direction == adParamInputOutput                                ? SQL_PARAM_INPUT_OUTPUT
                                                                                     : SQL_PARAM_INPUT;
      // The value as the parameter's type holds it.
      _variant_t v = p.value;
      VARTYPE want = TagOf(p.type);
      // Works on a copy, so the caller's value keeps its type. A text "12" for an adInteger
      // parameter becomes a VT_I4 here; null and empty values are left alone.
      if (want != VT_EMPTY && v.vt != VT_EMPTY && v.vt != VT_NULL && v.vt != want) {
        HRESULT hr = VariantChangeType(&v, &v, 0, want);
        if (FAILED(hr))
          throw _com_error(adErrDataConversion, CString(u"ADODB.Parameter"),
                           CString(u"Application uses a value of the wrong type for the current operation."));
      }
      // A null still needs a tag, since it decides the SQL type and the room for an output. With
      // neither value nor type it is bound as text.
      VARTYPE tag = v.vt != VT_EMPTY && v.vt != VT_NULL ? v.vt : (want != VT_EMPTY ? want : VARTYPE(VT_BSTR));
      b->tag = tag;
      bool isNull = v.vt == VT_EMPTY || v.vt == VT_NULL;
      long size = p.size;
      // Makes the buffer at least `capacity` bytes plus one for a terminator, zero-filled. The
      // text "ab" with a capacity of 40 gets 41 bytes and an indicator of 2.
      auto setBytes = [&](const void* data, size_t n, size_t capacity) {
        b->buffer.assign(std::max(n, capacity) + 1, 0);
        if (n) std::memcpy(b->buffer.data(), data, n);
        b->indicator = SQLLEN(n);
      };
      switch (tag) {
        case VT_I1: case VT_I2: case VT_I4: case VT_INT: case VT_UI1: case VT_UI2: case VT_BOOL: case VT_ERROR: {
          // The narrow integers all travel as a signed 32-bit number and the driver converts to
          // sqlType. VARIANT_TRUE is -1, so booleans are turned into 1 or 0 first.
          int32_t n = isNull ? 0 : int32_t(tag == VT_BOOL ? (v.boolVal ? 1 : 0) : (long long)(v));
          b->cType = SQL_C_SLONG;
          b->sqlType = p.type != adEmpty ? SqlTypeOf(p.type) : (tag == VT_BOOL ? SQL_BIT : SQL_INTEGER);
          setBytes(&n, 4, 4);
          break;
        }
        // VT_UI4 belongs here because its upper half does not fit a signed 32-bit number.
        case VT_UI4: case VT_UINT: case VT_I8: case VT_UI8: {
          int64_t n = isNull ? 0 : (tag == VT_UI8 ? int64_t(v.ullVal) : tag == VT_I8 ? v.llVal : int64_t(v.ulVal));
          b->cType = SQL_C_SBIGINT;
          b->sqlType = p.type != adEmpty ? SqlTypeOf(p.type) : SQL_BIGINT;
          setBytes(&n, 8, 8);
          break;
        }
        case VT_R4: case VT_R8: {
          double d = isNull ? 0 : (tag == VT_R4 ? double(v.fltVal) : v.dblVal);
          b->cType = SQL_C_DOUBLE;
          b->sqlType = p.type != adEmpty ? SqlTypeOf(p.type) : SQL_DOUBLE;
          setBytes(&d, 8, 8);
          break;
        }
        case VT_CY: case VT_DECIMAL: {
          std::string text;
          if (!isNull) {
            _variant_t t;
            if (FAILED(VariantChangeType(&t, &v, 0, VT_BSTR))) _com_issue_error(adErrDataConversion);
            // Exact numbers go as text, which avoids the rounding a double would bring.
            text = WideToUtf8(std::u16string_view(t.bstrVal, SysStringLen(t.bstrVal)));
          }
          b->cType = SQL_C_CHAR;
          b->sqlType = SQL_DECIMAL;
          b->columnSize = p.precision > 0 ? SQLULEN(p.precision) : 28;
          // A given scale wins, then the four decimals of a currency, then the value's own: 12.345
          // has scale 3. A null has no decimal to ask, so it gets 0.
          b->digits = SQLSMALLINT(p.scale > 0 ? p.scale : (tag == VT_CY ? 4 : (isNull ? 0 : v.decVal.scale)));
          // The 64 bytes leave room for an output longer than the value sent in.
          setBytes(text.data(), text.size(), 64);
          break;
        }
        case VT_DATE: {
          SQL_TIMESTAMP_STRUCT ts = isNull ? SQL_TIMESTAMP_STRUCT{} : TimestampOf(v.date);
          b->cType = SQL_C_TYPE_TIMESTAMP;
          // The buffer holds a full timestamp in all three cases; the SQL type tells the driver
          // which part is wanted.
          b->sqlType = p.type == adDBDate ? SQL_TYPE_DATE : p.type == adDBTime ? SQL_TYPE_TIME : SQL_TYPE_TIMESTAMP;
          // The length of "yyyy-mm-dd hh:mm:ss", matching the whole seconds TimestampOf delivers.
          b->columnSize = 19;
          setBytes(&ts, sizeof ts, sizeof ts);
          break;
        }
        case VT_ARRAY | VT_UI1: {
          const void* data = nullptr;
          size_t n = 0;
          if (!isNull && v.parray) {
            data = v.parray->pvData;
            n = v.parray->rgsabound[0].cElements;
          }
          b->cType = SQL_C_BINARY;
          b->sqlType = p.type != adEmpty ? SqlTypeOf(p.type) : (n > 8000 ? SQL_LONGVARBINARY : SQL_VARBINARY);
          // Pure inputs need no spare room. An output without a declared size gets 8000 bytes.
          long room = size > 0 ? size : (b->ioType != SQL_PARAM_INPUT ? 8000 : 0);
          b->columnSize = SQLULEN(std::max<long>(room, long(n)));
          // A column size of 0 can be refused at binding, so an empty or null value claims 1.
          if (!b->columnSize) b->columnSize = 1;
          setBytes(data, n, size_t(room));
          break;
        }
        default: {  // texts and anything else as text
          std::string text;
          if (!isNull) {
            _variant_t t;
            if (FAILED(VariantChangeType(&t, &v, VARIANT_ALPHABOOL, VT_BSTR))) _com_issue_error(adErrDataConversion);
            // The length comes from the BSTR itself, so a zero character inside the text does not
            // cut it short.
            text = WideToUtf8(std::u16string_view(t.bstrVal, SysStringLen(t.bstrVal)));
          }
          b->cType = SQL_C_CHAR;
          b->sqlType = p.type != adEmpty ? SqlTypeOf(p.type) : (text.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR);
          // Counts UTF-8 bytes: "é" takes 2. A text longer than the declared size is bound at its
          // real length.
          b->columnSize = SQLULEN(std::max<long>(size, long(text.size())));
          if (!b->columnSize) b->columnSize = 1;
          // Room for an output text of `size` characters in UTF-8 (4000
          // characters when an output parameter gives no size).
          long room = size > 0 ? size : (b->ioType != SQL_PARAM_INPUT ? 4000 : 0);
          if (b->ioType != SQL_PARAM_INPUT && b->columnSize < SQLULEN(room)) b->columnSize = SQLULEN(room);
          // Four bytes is the most a character takes in UTF-8, so an output of size 50 gets a
          // 201-byte buffer including the spare byte.
          setBytes(text.data(), text.size(), size_t(room) * 4);
          break;
        }
      }
      // Must follow the switch, since setBytes has just stored a length there.
      if (isNull) b->indicator = SQL_NULL_DATA;
      // A pure output sends nothing in, so the null mark is taken back and the driver fills the
      // indicator later.
      if (b->ioType == SQL_PARAM_OUTPUT) b->indicator = 0;
      SQLLEN bufferLength = SQLLEN(b->buffer.size());
      // Only addresses are handed over; the driver reads the values during SQLExecDirect.
      SQLRETURN r = SQLBindParameter(stmt_, number, b->ioType, b->cType, b->sqlType, b->columnSize, b->digits,
                                     b->buffer.data(), bufferLength, &b->indicator);
      if (!Ok(r)) link_.Fail(SQL_HANDLE_STMT, stmt_, u"A parameter could not be bound.");
      // Moving the unique_ptr does not move the Binding, so the addresses just given to the driver
      // hold while the vector grows.
      bindings_.push_back(std::move(b));
    }
  }
  std::string s = Utf8(sql);
  SQLRETURN r = SQLExecDirect(stmt_, reinterpret_cast<SQLCHAR*>(s.data()), SQLINTEGER(s.size()));
  if (r == SQL_NO_DATA) r = SQL_SUCCESS;  // a searched update or delete that changed nothing
  if (!Ok(r) && r != SQL_NEED_DATA) link_.Fail(SQL_HANDLE_STMT, stmt_, u"The statement failed.");
  Describe();
  // With a result set open, output values may not have arrived yet, so the write-back waits for
  // MoreResults to reach the end.
  if (columns_.empty()) WriteBackOutputs();
}

void OdbcStatement::Describe() {
  // Left empty for a statement without a result set, such as an update. Execute and FetchRow take
  // an empty columns_ as exactly that.
  columns_.clear();
  SQLSMALLINT count = 0;
  if (!Ok(SQLNumResultCols(stmt_, &count)) || count <= 0) return;
  columns_.reserve(size_t(count));
  // ODBC counts columns from 1, while columns_ and GetValue count from 0.
  for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(count); ++c) {
    SQLCHAR name[512];
    SQLSMALLINT nameLen = 0, sqlType = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
    SQLULEN size = 0;
    if (!Ok(SQLDescribeCol(stmt_, c, name, sizeof name, &nameLen, &sqlType, &size, &digits, &nullable)))
      link_.Fail(SQL_HANDLE_STMT, stmt_, u"The result could not be described.");
    // Preset because the calls below are not checked: a driver that lacks an attribute leaves the
    // column signed and not auto-incrementing.
    SQLLEN isUnsigned = SQL_FALSE, autoInc = SQL_FALSE;
    SQLColAttribute(stmt_, c, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
    SQLColAttribute(stmt_, c, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr, &autoInc);
    // Drivers differ in which of these names they supply, so a refusal gives an empty text instead
    // of an error.
    auto textAttr = [&](SQLUSMALLINT field) {
      SQLCHAR buf[512] = {0};
      SQLSMALLINT len = 0;
      if (!Ok(SQLColAttribute(stmt_, c, field, buf, sizeof buf, &len, nullptr))) return CString();
      return Wide(reinterpret_cast<char*>(buf), std::strlen(reinterpret_cast<char*>(buf)));
    };
    ColumnInfo info;
    info.name = Wide(reinterpret_cast<char*>(name), std::strlen(reinterpret_cast<char*>(name)));
    info.sqlType = sqlType;
    // Integer columns report their sign in the SQL type's width only.
    bool unsignedInt = isUnsigned == SQL_TRUE && (sqlType == SQL_TINYINT || sqlType == SQL_SMALLINT ||
                                                   sqlType == SQL_INTEGER || sqlType == SQL_BIGINT);
    TypeMap t = AdoTypeOf(sqlType, unsignedInt, size);
    info.type = t.type;
    info.definedSize = t.size;
    // For decimals the column size is the number of digits: DECIMAL(10,2) gives precision 10 and
    // scale 2.
    info.precision = sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC ? int(size) : 0;
    info.scale = sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC ? digits : 0;
    // A driver that does not know counts as nullable.
    info.nullable = nullable != SQL_NO_NULLS;
    info.autoIncrement = autoInc == SQL_TRUE;
    info.baseTable = textAttr(SQL_DESC_BASE_TABLE_NAME);
    if (info.baseTable.IsEmpty()) info.baseTable = textAttr(SQL_DESC_TABLE_NAME);
    info.baseColumn = textAttr(SQL_DESC_BASE_COLUMN_NAME);
    // The result's own name stands in for the base column, but only when a table is known, so
    // computed columns stay without one.
    if (info.baseColumn.IsEmpty() && !info.baseTable.IsEmpty()) info.baseColumn = info.name;
    info.catalog = textAttr(SQL_DESC_CATALOG_NAME);
    info.schema = textAttr(SQL_DESC_SCHEMA_NAME);
    columns_.push_back(info);
  }
}

// Marks the columns that belong to their table's primary key. It works from columns_, so a result
// must have been described first. The look-ups use separate statement handles, which leaves this
// statement's own cursor and position alone.
void OdbcStatement::ResolveKeys() {
  std::map<CString, std::set<CString>> keys;
  for (const ColumnInfo& c : columns_) {
    if (c.baseTable.IsEmpty() || keys.count(c.baseTable)) continue;
    // Creating the entry before the look-up means a table whose look-up fails is not asked for
    // again by its next column.
    std::set<CString>& set = keys[c.baseTable];
    SQLHSTMT h = nullptr;
    if (!Ok(SQLAllocHandle(SQL_HANDLE_STMT, link_.Handle(), &h))) continue;
    std::string cat = Utf8(c.catalog), table = Utf8(c.baseTable);
    SQLRETURN r = SQLPrimaryKeys(h, cat.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(cat.data()), SQLSMALLINT(cat.size()),
                                 nullptr, 0, reinterpret_cast<SQLCHAR*>(table.data()), SQLSMALLINT(table.size()));
    if (Ok(r)) {
      while (Ok(SQLFetch(h))) {
        SQLCHAR col[512] = {0};
        SQLLEN ind = 0;
        // Column 4 of the SQLPrimaryKeys result is the column name. An indicator above 0 leaves
        // out nulls and empty names.
        if (Ok(SQLGetData(h, 4, SQL_C_CHAR, col, sizeof col, &ind)) && ind > 0)
          set.insert(Wide(reinterpret_cast<char*>(col), std::strlen(reinterpret_cast<char*>(col))));
      }
    }
    // Reached whether or not the look-up succeeded, so the handle is released either way.
    SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
  for (ColumnInfo& c : columns_) {
    auto it = keys.find(c.baseTable);
    if (it == keys.end()) continue;
    // Compared without case, as drivers may spell the name differently in the two places. A key of
    // several columns marks each one present in the result.
    for (const CString& k : it->second)
      if (k.CompareNoCase(c.baseColumn) == 0) c.key = true;
  }
}

// The end of the rows returns false, whereas a failure throws, so false does not hide an error.
bool OdbcStatement::Fetch() {
  SQLRETURN r = SQLFetch(stmt_);
  if (r == SQL_NO_DATA) return false;
  if (!Ok(r)) link_.Fail(SQL_HANDLE_STMT, stmt_, u"The row could not be read.");
  return true;
}

// Reads one value of the current row; column counts from 0. Many drivers deliver a row's columns
// only from left to right and once, so callers should follow FetchRow's order.
void OdbcStatement::GetValue(int column, _variant_t& out) {
  // Cleared first, so a failure leaves an empty value rather than the one from the previous row.
  out.Clear();
  if (column < 0 || size_t(column) >= columns_.size()) _com_issue_error(adErrItemNotFound);
  const ColumnInfo& info = columns_[size_t(column)];
  SQLUSMALLINT c = SQLUSMALLINT(column + 1);
  SQLLEN ind = 0;
  // link_.Fail throws, so the lines after a call to fail() do not run.
  auto fail = [&] { link_.Fail(SQL_HANDLE_STMT, stmt_, u"The value could not be read."); };
  auto setNull = [&] { out = _variant_t::Null(); };
  VARTYPE tag = TagOf(info.type);
  switch (tag) {
    case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4: case VT_UI4: case VT_I8: case VT_UI8: case VT_BOOL: {
      int64_t n = 0;
      // Integers of all widths are fetched as 64 bits and narrowed below. Unsigned 64-bit columns
      // ask for SQL_C_UBIGINT, since values from 2^63 up would overflow the signed form; n merely
      // carries their bits.
      if (!Ok(SQLGetData(stmt_, c, info.type == adUnsignedBigInt ? SQL_C_UBIGINT : SQL_C_SBIGINT, &n, 8, &ind))) fail();
      if (ind == SQL_NULL_DATA) return setNull();
      VARIANT v;
      VariantInit(&v);
      v.vt = tag;
      switch (tag) {
        case VT_I1: v.cVal = CHAR(n); break;
        case VT_UI1: v.bVal = BYTE(n); break;
        case VT_I2: v.iVal = SHORT(n); break;
        case VT_UI2: v.uiVal = USHORT(n); break;
        case VT_I4:
          // A column that claims 32 bits but holds more (SQLite) keeps its value.
          if (n < INT32_MIN || n > INT32_MAX) {
            // The value's tag can therefore differ from the column's declared type.
            v.vt = VT_I8;
            v.llVal = n;
          } else {
            v.lVal = LONG(n);
          }
          break;
        case VT_UI4: v.ulVal = ULONG(n); break;
        case VT_I8: v.llVal = n; break;
        case VT_UI8: v.ullVal = uint64_t(n); break;
        // Any value other than 0 counts as true.
        default: v.boolVal = n ? VARIANT_TRUE : VARIANT_FALSE; break;
      }
      // Hands the VARIANT over to out, which was cleared above; v needs no clearing of its own.
      out.Attach(v);
      return;
    }
    case VT_R4: case VT_R8: {
      double d = 0;
      if (!Ok(SQLGetData(stmt_, c, SQL_C_DOUBLE, &d, 8, &ind))) fail();
      if (ind == SQL_NULL_DATA) return setNull();
      if (tag == VT_R4) out = static_cast<float>(d);
      else out = d;
      return;
    }
    case VT_DATE: {
      if (info.type == adDBTime) {
        SQL_TIME_STRUCT t{};
        if (!Ok(SQLGetData(stmt_, c, SQL_C_TYPE_TIME, &t, sizeof t, &ind))) fail();
        if (ind == SQL_NULL_DATA) return setNull();
        // A time alone is a fraction of a day: 06:30:00 is 23400 / 86400, about 0.2708.
        out = _variant_t(double(t.hour * 3600 + t.minute * 60 + t.second) / 86400.0, VT_DATE);
        return;
      }
      SQL_TIMESTAMP_STRUCT ts{};
      // Plain date columns are read this way as well, with the time at midnight.
      if (!Ok(SQLGetData(stmt_, c, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind))) fail();
      if (ind == SQL_NULL_DATA) return setNull();
      bool ok = false;
      DATE d = DateOf(ts, &ok);
      if (!ok) return setNull();  // a zero date of the server
      out = _variant_t(d, VT_DATE);
      return;
    }
    case VT_ARRAY | VT_UI1: {
      std::vector<char> bytes;
      char buf[8192];
      for (;;) {
        // Repeated calls on the same column return its successive pieces. SQL_SUCCESS_WITH_INFO
        // means more is to come, SQL_SUCCESS that this was the last piece.
        SQLRETURN r = SQLGetData(stmt_, c, SQL_C_BINARY, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA) break;
        if (!Ok(r)) fail();
        if (ind == SQL_NULL_DATA) return setNull();
        // The indicator tells what was left before this call, not what was delivered. For 20000
        // bytes it reads 20000, 11808 and 3616, and the pieces are 8192, 8192 and 3616.
        size_t got = (ind == SQL_NO_TOTAL || ind > SQLLEN(sizeof buf)) ? sizeof buf : size_t(ind);
        bytes.insert(bytes.end(), buf, buf + got);
        if (r == SQL_SUCCESS) break;
      }
      out = _variant_t::FromBytes(bytes.data(), bytes.size());
      return;
    }
    default: {  // texts, decimals, GUIDs
      std::string text;
      char buf[8192];
      for (;;) {
        SQLRETURN r = SQLGetData(stmt_, c, SQL_C_CHAR, buf, sizeof buf, &ind);
        if (r == SQL_NO_DATA) break;
        if (!Ok(r)) fail();
        if (ind == SQL_NULL_DATA) return setNull();
        // The last byte of the buffer goes to the terminator, so a full piece holds 8191 bytes,
        // and an indicator of exactly 8192 already means truncation. That is why the test is >=
        // here and > for binaries.
        size_t got = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof buf)) ? sizeof buf - 1 : size_t(ind);
        // Pieces are joined as bytes and converted after the loop, because a UTF-8 character may
        // be split between two of them.
        text.append(buf, got);
        if (r == SQL_SUCCESS) break;
      }
      if (tag == VT_DECIMAL) {
        DECIMAL dec;
        // Read as text to keep all digits. If DecimalFromText refuses it, a double is tried, and
        // failing that the text itself is returned.
        CString t = Wide(text);
        t.Trim();
        if (DecimalFromText(t, &dec)) {
          out = dec;
          return;
        }
        double d = 0;
        if (t.GetLength() && std::sscanf(text.c_str(), "%lf", &d) == 1) {
          out = d;
          return;
        }
      }
      out = Wide(text);
      return;
    }
  }
}

bool OdbcStatement::FetchRow(std::vector<_variant_t>& row) {
  // False means either no result set or no further row.
  if (columns_.empty() || !Fetch()) return false;
  row.resize(columns_.size());
  // Left to right, as GetValue needs it.
  for (size_t i = 0; i < columns_.size(); ++i) GetValue(int(i), row[i]);
  return true;
}

bool OdbcStatement::MoreResults() {
  SQLRETURN r = SQLMoreResults(stmt_);
  if (r == SQL_NO_DATA) {
    // Output parameters are complete once the results have been used up, so a caller who wants
    // them must call this until it returns false.
    WriteBackOutputs();
    return false;
  }
  if (!Ok(r)) link_.Fail(SQL_HANDLE_STMT, stmt_, u"The next result could not be read.");
  // The next result has its own columns; for a mere row count columns_ becomes empty.
  Describe();
  return true;
}

long OdbcStatement::RowsAffected() {
  // The value -1 stands for an unknown count, whether the driver says so or the call fails.
  SQLLEN n = -1;
  if (!Ok(SQLRowCount(stmt_, &n))) return -1;
  return long(n);
}

void OdbcStatement::WriteBackOutputs() {
  // params_ is cleared at the end, so the outputs are written once per Execute and later calls do
  // nothing.
  if (!params_) return;
  // Bindings and parameters match by position. The second bound covers a vector the caller has
  // shortened since.
  for (size_t i = 0; i < bindings_.size() && i < params_->size(); ++i) {
    Binding& b = *bindings_[i];
    if (b.ioType == SQL_PARAM_INPUT) continue;
    _variant_t& v = (*params_)[i].value;
    if (b.indicator == SQL_NULL_DATA) {
      v = _variant_t::Null();
      continue;
    }
    switch (b.cType) {
      case SQL_C_SLONG: {
        int32_t n;
        std::memcpy(&n, b.buffer.data(), 4);
        // The shared 32-bit buffer is turned back by the tag noted at binding. Booleans and VT_I2
        // regain their type; the other small integers come back as a long.
        if (b.tag == VT_BOOL) v = bool(n != 0);
        else if (b.tag == VT_I2) v = short(n);
        else v = long(n);
        break;
      }
      case SQL_C_SBIGINT: {
        int64_t n;
        // Copied rather than cast, since the buffer is an array of char with no promise of
        // alignment for wider types.
        std::memcpy(&n, b.buffer.data(), 8);
        v = static_cast<long long>(n);
        break;
      }
      case SQL_C_DOUBLE: {
        double d;
        std::memcpy(&d, b.buffer.data(), 8);
        v = d;
        break;
      }
      case SQL_C_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT ts;
        std::memcpy(&ts, b.buffer.data(), sizeof ts);
        bool ok = false;
        DATE d = DateOf(ts, &ok);
        // A date that cannot be represented becomes Null, as in GetValue.
        v = ok ? _variant_t(d, VT_DATE) : _variant_t::Null();
        break;
      }
      case SQL_C_BINARY: {
        // The driver may report the full length of a value it had to cut, so the count is held to
        // the buffer. A negative indicator counts as nothing.
        size_t n = std::min(size_t(b.indicator < 0 ? 0 : b.indicator), b.buffer.size());
        v = _variant_t::FromBytes(b.buffer.data(), n);
        break;
      }
      default: {
        // One byte less than the buffer, to leave out the terminator: a size of 10 gives 41 bytes,
        // of which at most 40 are text.
        size_t n = std::min(size_t(b.indicator < 0 ? 0 : b.indicator), b.buffer.size() - 1);
        CString t = Wide(b.buffer.data(), n);
        if (b.tag == VT_DECIMAL || b.tag == VT_CY) {
          _variant_t s(t);
          _variant_t conv;
          // Decimals and currencies were sent as text and are converted back here. If that fails,
          // the caller receives the text.
          if (SUCCEEDED(VariantChangeType(&conv, &s, 0, b.tag))) {
            v = conv;
            // Leaves the switch, not the loop, and so skips the plain text assignment below.
            break;
          }
        }
        v = t;
        break;
      }
    }
  }
  params_ = nullptr;
}

// The catalogue calls produce an ordinary result set: columns_ is filled by Describe and the rows
// are read with FetchRow.
void OdbcStatement::Tables(const CString& catalog, const CString& schema, const CString& table, const CString& types) {
  // An open cursor would make the driver refuse the call.
  SQLFreeStmt(stmt_, SQL_CLOSE);
  std::string c = Utf8(catalog), s = Utf8(schema), t = Utf8(table), y = Utf8(types);
  // An empty filter goes as a null pointer, which ODBC takes as not given, instead of as an empty
  // name to be matched.
  auto arg = [](std::string& x) { return x.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(x.data()); };
  if (!Ok(SQLTables(stmt_, arg(c), SQLSMALLINT(c.size()), arg(s), SQLSMALLINT(s.size()), arg(t), SQLSMALLINT(t.size()),
                    arg(y), SQLSMALLINT(y.size()))))
    link_.Fail(SQL_HANDLE_STMT, stmt_, u"The tables could not be listed.");
  Describe();
}

// ODBC treats schema, table and column as search patterns here, so '%' and '_' in a name act as
// wildcards.
void OdbcStatement::ColumnsOf(const CString& catalog, const CString& schema, const CString& table, const CString& column) {
  SQLFreeStmt(stmt_, SQL_CLOSE);
  std::string c = Utf8(catalog), s = Utf8(schema), t = Utf8(table), y = Utf8(column);
  auto arg = [](std::string& x) { return x.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(x.data()); };
  if (!Ok(SQLColumns(stmt_, arg(c), SQLSMALLINT(c.size()), arg(s), SQLSMALLINT(s.size()), arg(t), SQLSMALLINT(t.size()),
                     arg(y), SQLSMALLINT(y.size()))))
    link_.Fail(SQL_HANDLE_STMT, stmt_, u"The columns could not be listed.");
  Describe();
}

// The table is an exact name here, not a pattern. The key rows go to the caller, whereas
// ResolveKeys uses the same ODBC call to mark columns.
void OdbcStatement::PrimaryKeys(const CString& catalog, const CString& schema, const CString& table) {
  SQLFreeStmt(stmt_, SQL_CLOSE);
  std::string c = Utf8(catalog), s = Utf8(schema), t = Utf8(table);
  auto arg = [](std::string& x) { return x.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(x.data()); };
  if (!Ok(SQLPrimaryKeys(stmt_, arg(c), SQLSMALLINT(c.size()), arg(s), SQLSMALLINT(s.size()), arg(t), SQLSMALLINT(t.size()))))
    link_.Fail(SQL_HANDLE_STMT, stmt_, u"The primary keys could not be listed.");
  Describe();
}

// SQL_QUICK asks for size figures only where the server has them at hand, so they may be null. The
// rows can include one describing the table itself, without an index name.
void OdbcStatement::Statistics(const CString& catalog, const CString& schema, const CString& table, bool uniqueOnly) {
  SQLFreeStmt(stmt_, SQL_CLOSE);
  std::string c = Utf8(catalog), s = Utf8(schema), t = Utf8(table);
  auto arg = [](std::string& x) { return x.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(x.data()); };
  if (!Ok(SQLStatistics(stmt_, arg(c), SQLSMALLINT(c.size()), arg(s), SQLSMALLINT(s.size()), arg(t), SQLSMALLINT(t.size()),
                        uniqueOnly ? SQL_INDEX_UNIQUE : SQL_INDEX_ALL, SQL_QUICK)))
    link_.Fail(SQL_HANDLE_STMT, stmt_, u"The indexes could not be listed.");
  Describe();
}

// The procedure name is a search pattern, and an empty one lists all that the other filters admit.
void OdbcStatement::Procedures(const CString& catalog, const CString& schema, const CString& procedure) {
  SQLFreeStmt(stmt_, SQL_CLOSE);
  std::string c = Utf8(catalog), s = Utf8(schema), t = Utf8(procedure);
  auto arg = [](std::string& x) { return x.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(x.data()); };
  if (!Ok(SQLProcedures(stmt_, arg(c), SQLSMALLINT(c.size()), arg(s), SQLSMALLINT(s.size()), arg(t), SQLSMALLINT(t.size()))))
    link_.Fail(SQL_HANDLE_STMT, stmt_, u"The procedures could not be listed.");
  Describe();
}

}  // namespace ado
