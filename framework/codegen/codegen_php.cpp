// The table definition parser and the pieces of the PHP and C++ generator
// (codegen_php.h). The PHP scripts are assembled from fixed parts and the
// field-dependent lists; the field lists only ever carry names reduced to
// [a-z0-9_] (PhpVarName), so nothing of the definition can break out of an
// SQL statement or a PHP string.
#include "codegen_php.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/base/codepage.h"

namespace {

// Parses a table definition into field records and builds a PHP update script, a PHP list script,
// a C++ header and a C++ source from them. PhpWriteGeneratedFiles runs the chain:
// PhpParseFieldList splits and parses, the makers return strings, and WriteWhole stores them. Both
// script makers ask FindRoles for the key, company and order columns and put Head, RequestLines
// and LoginPart before their own code. The C++ pieces share one field order between enum,
// constructor arguments, report columns and SQL lists, so a change of order has to reach them
// together.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Lower(std::string s) {
  // tolower takes an unsigned char value or EOF; without the cast a UTF-8 byte in a signed char
  // would be a negative number outside that range.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}
bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool StartsWith(const std::string& s, std::string_view head) { return s.compare(0, head.size(), head) == 0; }
void ReplaceAll(std::string* s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains `from` isn't
  // replaced again without end.
  for (size_t at = 0; (at = s->find(from, at)) != std::string::npos; at += to.size()) s->replace(at, from.size(), to);
}

// Fixed request parameters and columns of well-known names (compared ignoring case).
struct NameMap {
  // Spellings that lead to the same entry. Unused places are null, and the parser skips them.
  const char* names[3];
  // The name used in requests, as opposed to the table's column: both br and branch_idx are sent
  // as br and stored in branch_idx.
  const char* param;
  const char* column;  // null: as written
  // Applies only where the entry gives no type of its own; "order_id varchar(20)" stays text.
  char kind;           // 0: by type or name
};
// Compared with the whole lower-cased name, not a part of it. An entry with a null column changes
// just the request name: title stays the column title but is sent as tit.
const NameMap kNameMaps[] = {
    {{"co", "com_idx"}, "co", "com_idx", 0},
    {{"idx"}, "idx", "idx", 0},
    {{"stock_agency"}, "agc", "stock_agency", 0},
    {{"agency_idx"}, "agc", "agency_idx", 0},
    {{"cafe_idx"}, "cafe", "cafe_idx", 0},
    {{"base_year"}, "year", "base_year", 0},
    {{"br", "branch_idx"}, "br", "branch_idx", 0},
    {{"prj", "project_idx"}, "prj", "project_idx", 0},
    {{"pkg", "pkg_idx"}, "pkg", "pkg_idx", 0},
    {{"px", "product_idx"}, "px", "product_idx", 0},
    {{"grp", "group_idx"}, "grp", "group_idx", 0},
    {{"it", "item_idx"}, "it", "item_idx", 0},
    {{"dx", "data_idx"}, "dx", "data_idx", 0},
    {{"doc", "doc_idx"}, "doc", "doc_idx", 0},
    {{"ref", "ref_idx"}, "ref", "ref_idx", 0},
    {{"cate", "cate_idx", "ct"}, "cate", "cate_idx", 0},
    {{"tp", "type", "type_idx"}, "tp", "type_idx", 0},
    {{"pidx", "parent_idx"}, "pidx", "parent_idx", 0},
    {{"model", "model_name"}, "model", nullptr, 0},
    {{"uid", "user_id"}, "uid", "user_id", 0},
    {{"uidx", "user_idx"}, "uidx", "user_idx", 0},
    {{"uname", "user_name"}, "uname", "user_name", 0},
    {{"is_valid", "valid"}, "valid", "is_valid", 0},
    {{"is_approved", "approved"}, "approved", "is_approved", 0},
    {{"is_deleted", "deleted"}, "deleted", "is_deleted", 0},
    {{"is_retired", "retired"}, "retired", "is_retired", 0},
    {{"title"}, "tit", nullptr, 0},
    {{"content", "contents"}, "cts", nullptr, 0},
    {{"order_id"}, "oid", nullptr, 'n'},
    {{"seq_num"}, "seq", nullptr, 'n'},
    {{"longitude"}, "lng", nullptr, 'f'},
    {{"latitude"}, "lat", nullptr, 'f'},
    {{"error_code", "err_code"}, "err", nullptr, 'n'},
};

char KindOfSqlType(const std::string& type) {
  // The letter's case carries meaning: 'd' is a date and 'D' a date with time, 'n' an integer and
  // 'N' a bigint. PhpKindOf treats n and N alike, so that difference survives only in the report
  // column's letter. An unlisted type, such as varchar, gives 'S' and ends up as text.
  const std::string t = Lower(type);
  if (t == "bigint") return 'N';
  for (const char* n : {"int", "long", "integer", "short", "smallint", "tinyint", "unsigned", "bool", "boolean",
                        "decimal", "enum", "fixed", "bit"})
    if (t == n) return 'n';
  if (t == "float" || t == "double" || t == "real") return 'f';
  if (t == "date") return 'd';
  if (t == "datetime" || t == "timestamp") return 'D';
  if (t == "time") return 't';
  return 'S';
}

char ColTypeOfSqlType(const std::string& type) {
  // Mostly passes the kind letter through; time changes from 't' to 'H', and text from 'S' to 's'.
  switch (KindOfSqlType(type)) {
    case 'N': return 'N';
    case 'n': return 'n';
    case 'f': return 'f';
    case 'd': return 'd';
    case 'D': return 'D';
    case 't': return 'H';
    default: return 's';
  }
}

char KindOfName(const std::string& var) {
  // A guess from the name, used when neither the entry nor the name table gives a type. The
  // endings are tested first: user_cnt and base_year give 'n', start_date gives 'd', nick gives
  // 's'.
  for (const char* tail : {"_idx", "rate", "score", "money", "year", "month", "_cnt", "_num", "_interest",
                           "_distance", "_price", "_cost", "_fee", "_qty"})
    if (EndsWith(var, tail)) return 'n';
  if (StartsWith(var, "is_") || StartsWith(var, "on_")) return 'n';
  if (EndsWith(var, "date") || var == "created_at" || var == "updated_at") return 'd';
  return 's';
}

bool IsIntegerKind(PhpKind k) {
  return k == PhpKind::Integer || k == PhpKind::Seconds || k == PhpKind::Check || k == PhpKind::Options;
}
bool IsDateKind(PhpKind k) { return k == PhpKind::Date || k == PhpKind::DateTime || k == PhpKind::Time; }

// PHP single-quoted literal of a text (only ' and \ need escaping there).
std::string PhpQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}
// HTML text of a fixed label (labels come from the host).
std::string HtmlText(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Characters are replaced in one pass, so the '&' of an entity just inserted isn't escaped a
    // second time.
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}
// A C++ or JS string literal body.
std::string CEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    // The quote or backslash is still appended below, behind its added backslash. A line feed is
    // written as an escape instead, since a raw one would end the literal; a carriage return is
    // dropped.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') { out += "\\n"; continue; }
    if (c == '\r') continue;
    out += c;
  }
  return out;
}

std::string Label(const php_gen_options_s& o, const php_field_s& f) {
  // Without a label function the name as typed serves, or the reduced name if that is empty.
  if (!o.label) return f.name.empty() ? f.var : f.name;
  std::string lookup = f.name;
  // The label function is asked with dots for underscores: user_name is looked up as user.name.
  ReplaceAll(&lookup, "_", ".");
  std::string text = Trim(o.label(lookup));
  // An empty answer, the word null or a text of at most one UTF-16 unit counts as no label and
  // falls back to the name. The length is taken after conversion, because one Korean character
  // alone is three bytes of UTF-8.
  if (text.empty() || text == "null" || platform::Utf8ToWide(text).size() <= 1) return f.name.empty() ? f.var : f.name;
  return text;
}

// Identifier form of a field name: user_name -> UserName.
std::string IdentOf(const std::string& var) {
  std::string out;
  // True at the start and after an underscore, so the next character is written in upper case.
  // Underscores themselves vanish, and a leading digit gets an F in front: 2nd_name becomes
  // F2ndName.
  bool up = true;
  for (char c : var) {
    if (c == '_') { up = true; continue; }
    out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    up = false;
  }
  if (out.empty() || std::isdigit(static_cast<unsigned char>(out[0]))) out = "F" + out;
  return out;
}

// Roles the fixed part of the scripts works with.
struct Roles {
  // The first field whose column isn't com_idx; the key mark of the entry plays no part in the
  // choice. It points into the vector given to FindRoles, which must therefore outlive the Roles
  // and keep its elements in place.
  const php_field_s* key = nullptr;
  std::string companyCol;   // empty: no company condition
  std::string companyVar;   // PHP expression of the company value
  // Falls from idx to com_idx, then to the key column, and last to "1", so ORDER BY has something
  // to name.
  std::string orderCol;
  bool cateFilter = false;
  // The column that operation 3 of the update script sets to 1. If the table has several flag
  // columns, the last one in field order is taken.
  std::string flagCol = "is_valid";
  // The first content, contents or description field. The XML reply carries it as the element's
  // text instead of an attribute.
  const php_field_s* textField = nullptr;
  bool hasCo = false;
};

// Names the PHP variable that holds a field's value. The three special columns use variables that
// Head reads for itself, which is why the parser clears ownRequest for them; other columns use the
// $f_ variables made by RequestLines. The two lists of exceptions must agree, or a statement would
// bind a variable that was not set.
std::string ValueVar(const php_field_s& f) {
  if (f.column == "com_idx") return "$co";
  if (f.column == "cate_idx") return "$ct";
  if (f.column == "agency_idx") return "$agc";
  return "$f_" + f.column;
}

Roles FindRoles(const std::vector<php_field_s>& fields) {
  Roles r;
  bool hasIdx = false, hasBaseYear = false;
  // One pass collects the flags, and the conditions are settled afterwards, so the field order
  // matters only for the key, the flag column and the text field. For com_idx, idx, title the key
  // is idx, the company condition is com_idx = $co and rows are ordered by idx.
  for (const php_field_s& f : fields) {
    if (!r.key && f.column != "com_idx") r.key = &f;
    if (f.column == "com_idx") r.hasCo = true;
    if (f.column == "base_year") hasBaseYear = true;
    if (f.column == "idx") hasIdx = true;
    if (f.column == "cate_idx") r.cateFilter = true;
    if (f.column == "is_valid" || f.column == "is_approved" || f.column == "is_deleted" || f.column == "is_retired")
      r.flagCol = f.column;
    if (!r.textField && (f.column == "content" || f.column == "contents" || f.column == "description"))
      r.textField = &f;
  }
  // The company condition only where the table has the column: a condition on a
  // missing column would fail every statement.
  if (r.hasCo) {
    r.companyCol = "com_idx";
    r.companyVar = "$co";
  } else if (hasBaseYear) {
    r.companyCol = "base_year";
    r.companyVar = "$f_base_year";
  }
  // The text "1" is reached only with an empty field list; a list with com_idx alone already stops
  // at com_idx.
  r.orderCol = hasIdx ? "idx" : (r.hasCo ? "com_idx" : (r.key ? r.key->column : "1"));
  return r;
}

std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  // The doubled percent sign is strftime's way to write one, so the blank between date and time
  // comes out as %20 and the text can stand in a request address.
  std::strftime(buf, sizeof buf, "%Y-%m-%d%%20%H:%M:%S", &tm);
  return buf;
}

// ---------------------------------------------------------------- PHP pieces
const char* kPhpHelpers = R"PHP(
if (!function_exists('kv_req')) {
  // A request value as text ('' when missing).
  function kv_req($src, $name) { return (isset($src[$name]) && !is_array($src[$name])) ? trim((string)$src[$name]) : ''; }
  function kv_req_int($src, $name, $def = 0) { $v = kv_req($src, $name); return $v === '' ? $def : intval($v); }
  function kv_req_float($src, $name) { $v = kv_req($src, $name); return $v === '' ? 0 : floatval($v); }
  function kv_req_date($src, $name, $rule) {
    if ($rule == 2) return date('Y-m-d H:i:s');
    $v = kv_req($src, $name);
    if ($v === '') return $rule == 1 ? date('Y-m-d H:i:s') : null;
    return $v;
  }
  // The user-table family: letters, digits and '_' only, 1 to 30 of them.
  function kv_valid_family($f) { return is_string($f) && preg_match('/^[A-Za-z0-9_]{1,30}$/', $f) === 1; }
  // A return address: only a relative path of this site (no scheme, no host, no '//' or '\').
  function kv_safe_ret($r, $def) {
    if ($r === '' || preg_match('/[\x00-\x1f\x7f\\\\]/', $r) || strpos($r, '//') === 0) return $def;
    $p = parse_url($r);
    if ($p === false || isset($p['scheme']) || isset($p['host']) || isset($p['user'])) return $def;
    if (preg_match('/^[A-Za-z][A-Za-z0-9+.\-]*:/', $r)) return $def;
    return $r;
  }
  function kv_xml($v) { return htmlspecialchars((string)$v, ENT_QUOTES | ENT_XML1, 'UTF-8'); }
  function kv_html($v) { return htmlspecialchars((string)$v, ENT_QUOTES, 'UTF-8'); }
  function kv_cdata($v) { return '<![CDATA[' . str_replace(']]>', ']]]]><![CDATA[>', (string)$v) . ']]>'; }
  // Runs a statement with its values bound (integers as integers, null as NULL).
  function kv_db_exec($db, $sql, $params) {
    $st = $db->prepare($sql);
    $i = 1;
    foreach ($params as $v) {
      if (is_int($v)) $st->bindValue($i, $v, PDO::PARAM_INT);
      else if (is_null($v)) $st->bindValue($i, null, PDO::PARAM_NULL);
      else $st->bindValue($i, (string)$v, PDO::PARAM_STR);
      $i++;
    }
    $st->execute();
    return $st;
  }
  function kv_db_value($db, $sql, $params) {
    $row = kv_db_exec($db, $sql, $params)->fetch(PDO::FETCH_NUM);
    return $row ? $row[0] : null;
  }
  // A unique-key violation (another request took the key first).
  function kv_is_duplicate($e) {
    $info = isset($e->errorInfo) && is_array($e->errorInfo) ? $e->errorInfo : array($e->getCode(), 0);
    $state = (string)$info[0];
    $code = isset($info[1]) ? intval($info[1]) : 0;
    return $state === '23505' || ($state === '23000' && in_array($code, array(1062, 1586, 2601, 2627)));
  }
  // The address parameters passed on between pages.
  function kv_addr_params() {
    global $co, $agc, $cafe, $uidx, $b2b, $tk, $rsp;
    return 'co=' . urlencode($co) . '&agc=' . urlencode($agc) . '&cafe=' . urlencode($cafe) . '&uidx=' . urlencode($uidx)
      . '&b2b=' . urlencode($b2b) . '&tk=' . urlencode($tk) . '&rsp=' . urlencode($rsp);
  }
  function kv_goto_page($url) {
    header('Content-type: text/html;charset=utf8');
    echo "<html><head><meta charset=\"utf-8\"></head><body><script>location.href=" . json_encode($url, JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT) . ";</script></body></html>";
  }
  function kv_login_url($family, $ret) {
    $path = $family === '' ? '/api/member/login.php' : '/api/' . $family . '/login.php';
    return $path . '?' . kv_addr_params() . '&ret=' . urlencode($ret);
  }
}
)PHP";

std::string PhpConnect(int db) {
  std::string s;
  s += "function kv_db_connect() {\n";
  s += "  global $db_host, $db_name, $db_user, $db_pwd, $db_port;\n";
  // Errors are raised as exceptions, which the try blocks of both scripts depend on. Emulated
  // prepares are off, so the values reach the server apart from the statement; kv_db_exec binds
  // PHP integers as integers, which the paging counts need.
  s += "  $opt = array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_EMULATE_PREPARES => false);\n";
  if (db == PHP_DB_POSTGRESQL) {
    // A missing or non-positive $db_port gives PostgreSQL's usual port; the MySQL branch does the
    // same with its own.
    s += "  $port = (isset($db_port) && intval($db_port) > 0) ? intval($db_port) : 5432;\n";
    s += "  return new PDO('pgsql:host=' . $db_host . ';port=' . $port . ';dbname=' . $db_name, $db_user, $db_pwd, $opt);\n";
  } else if (db == PHP_DB_MSSQL) {
    s += "  return new PDO('sqlsrv:Server=' . $db_host . ';Database=' . $db_name, $db_user, $db_pwd, $opt);\n";
  } else {
    s += "  $port = (isset($db_port) && intval($db_port) > 0) ? intval($db_port) : 3306;\n";
    s += "  $db = new PDO('mysql:host=' . $db_host . ';port=' . $port . ';dbname=' . $db_name . ';charset=utf8', $db_user, $db_pwd, $opt);\n";
    s += "  $db->exec('SET NAMES utf8');\n";
    s += "  return $db;\n";
  }
  s += "}\n";
  return s;
}

// " LIMIT ? OFFSET ?" (count, offset bound in that order) for the database kind.
std::string PagingClause(int db) {
  // The two forms take their values in opposite order. Page 3 with 10 rows binds 10, 20 for LIMIT
  // and OFFSET but 20, 10 for SQL Server, so PhpMakeListScript has to push them to match.
  return db == PHP_DB_MSSQL ? " OFFSET ? ROWS FETCH NEXT ? ROWS ONLY" : " LIMIT ? OFFSET ?";
}

// Writes what both scripts begin with: the includes, the helper functions, the connect function
// and the common request variables. It must come before RequestLines and LoginPart, whose code
// calls kv_req and kv_db_connect and reads $_R, $co, $agc and $client_addr.
std::string Head(const php_gen_options_s& o, bool update) {
  std::string s = "<?php\n";
  if (o.login & PHP_LOGIN_WORDPRESS) s += "require_once('../../wp-includes/class-phpass.php');\n";
  s += "include_once('../../inc/db_info.php');\n";
  s += "include_once('../../inc/function.php');\n";
  // A notice printed into an XML or JSON reply would make it unreadable, so messages are kept out
  // of the output.
  s += "error_reporting(E_ALL & ~E_NOTICE & ~E_DEPRECATED & ~E_WARNING);\n";
  s += "ini_set('display_errors', '0');\n";
  s += "// ../../inc/db_info.php gives $db_host, $db_name, $db_user, $db_pwd (and $db_port), $default_com_idx,\n";
  s += "// $default_agency_idx, $cks_key and $client_ip; ../../inc/function.php the site's helpers\n";
  s += "// (get_paging_bar, get_url_folder, get_yes_no).\n";
  s += kPhpHelpers;
  s += PhpConnect(o.db);
  // The update script reads POST values alone, while the list page also takes its parameters from
  // the address, as its own links and paging do.
  const char* src = update ? "$_POST" : "$_REQUEST";
  s += std::string("$_R = ") + src + ";\n";
  // Missing numbers get defaults here: page is at least 1, and a cnt outside 1 to 1000 becomes 10.
  // $co and $agc fall back to the defaults of db_info.php where those are set.
  s += R"PHP($uid = kv_req($_R, 'uid');
$ut = kv_req($_R, 'ut');
$pwd = kv_req($_R, 'pwd');
$pwd4 = kv_req($_R, 'pwd4');
$pwd5 = kv_req($_R, 'pwd5');
$op = kv_req($_R, 'op');
$opcmd = kv_req($_R, 'opcmd');
$rsp = strtolower(kv_req($_R, 'rsp'));
$tk = kv_req($_R, 'tk');
$bkey = kv_req($_R, 'key');
$b2b = kv_req($_R, 'b2b');
if ($b2b === '') $b2b = 'stock';
$sort = strtolower(kv_req($_R, 'sort')) === 'asc' ? 'asc' : 'desc';
$co = kv_req_int($_R, 'co', isset($default_com_idx) ? intval($default_com_idx) : 0);
$ct = kv_req_int($_R, 'ct', 0);
$agc = kv_req_int($_R, 'agc', isset($default_agency_idx) ? intval($default_agency_idx) : 0);
$cafe = kv_req_int($_R, 'cafe', 0);
$dz = kv_req($_R, 'dz');
$crc = kv_req($_R, 'crc');
$cks = kv_req($_R, 'cks');
$page = max(1, kv_req_int($_R, 'page', 1));
$cnt = kv_req_int($_R, 'cnt', 10);
if ($cnt < 1 || $cnt > 1000) $cnt = 10;
$q = kv_req($_R, 'q');
$it = kv_req_int($_R, 'it', 0);
$client_addr = isset($_SERVER['REMOTE_ADDR']) ? $_SERVER['REMOTE_ADDR'] : (isset($client_ip) ? $client_ip : '');
$family_ok = kv_valid_family($b2b);
// pwd4: the password in Base64 ("<anything>:<password>"), pwd5: the MD5 of pwd4.
if ($pwd4 !== '' && $pwd5 !== '') {
  if (hash_equals(md5($pwd4), strtolower($pwd5))) {
    $dec = (string)base64_decode($pwd4);
    $p = strpos($dec, ':');
    $pwd = $p === false ? $dec : substr($dec, $p + 1);
  } else {
    $pwd = '';
  }
}
)PHP";
  return s;
}

// Writes the code that settles $db, $is_login, $uidx, $login_id and $user_level; both branches set
// them, because the script bodies rely on them. A failed connection leaves $db null instead of
// stopping the script, so the body can answer with error 501 in the format the client asked for.
std::string LoginPart(const php_gen_options_s& o, bool update) {
  std::string s;
  // This branch starts no session and returns early, so its variables are set directly rather than
  // taken from $_SESSION.
  if (!(o.login & PHP_LOGIN_REQUIRED)) {
    s += "// No login: the scripts work as the administrator.\n";
    s += "$is_login = true;\n$login_id = 'ADMIN';\n$uidx = kv_req_int($_R, 'uidx', 1);\n$user_level = 100;\n";
    s += "$db = null;\ntry { $db = kv_db_connect(); } catch (Exception $e) { $db = null; }\n";
    return s;
  }
  // The ways to log in are tried in turn, each only while $is_login is still false: the existing
  // session, the session token in the user table of the $b2b family, then the employee table. A
  // success fills the same $_SESSION entries, so later requests with the same $co and $agc stop at
  // the first step.
  s += R"PHP(session_start();
$db = null;
try { $db = kv_db_connect(); } catch (Exception $e) { $db = null; }
$is_login = isset($_SESSION['com_idx']) && intval($_SESSION['com_idx']) == $co && intval($_SESSION['agency_idx']) == $agc
  && !empty($_SESSION['login_id']) && intval($_SESSION['user_idx']) > 0;
$uidx = kv_req_int($_R, 'uidx', isset($_SESSION['user_idx']) ? intval($_SESSION['user_idx']) : 0);
if (!$is_login && $db && $family_ok) {
  try {
    if ($uidx > 0 && $b2b !== '' && $tk !== '') {
      $users = 'WX_' . strtoupper($b2b) . '_USERS';
      $row = kv_db_exec($db, 'SELECT idx, com_idx, agency_idx, login_id, access_level, user_name, nick_name, email, is_deleted, status FROM ' . $users . ' WHERE idx = ? AND agency_idx = ? AND session_token = ?', array($uidx, $agc, $tk))->fetch(PDO::FETCH_ASSOC);
      if ($row && intval($row['is_deleted']) == 0 && intval($row['status']) == 1) {
        $is_login = true;
        $_SESSION['com_idx'] = intval($row['com_idx']);
        $_SESSION['agency_idx'] = intval($row['agency_idx']);
        $_SESSION['user_idx'] = intval($row['idx']);
        $_SESSION['login_id'] = $row['login_id'];
        $_SESSION['access_level'] = intval($row['access_level']);
        $_SESSION['user_name'] = $row['user_name'];
        $_SESSION['nick_name'] = $row['nick_name'];
        $_SESSION['email'] = $row['email'];
      }
    }
    if (!$is_login && $uid !== '') {
      $row = kv_db_exec($db, 'SELECT idx, com_idx, agency_idx, login_id, login_pwd, session_token, is_deleted, hire_state, access_level, user_name, nick_name, email FROM WX_EMPLOYEES WHERE com_idx = ? AND login_id = ?', array($co, $uid))->fetch(PDO::FETCH_ASSOC);
      if ($row) {
        $pass = ($pwd !== '' && hash_equals((string)$row['login_pwd'], base64_encode(hash('sha256', $pwd, true))))
          || ($tk !== '' && (string)$row['session_token'] !== '' && hash_equals((string)$row['session_token'], $tk));
        if ($pass && intval($row['is_deleted']) == 0 && intval($row['hire_state']) != 4 && intval($row['idx']) > 0) {
          $is_login = true;
          $_SESSION['com_idx'] = $co;
          $_SESSION['agency_idx'] = $agc;
          $_SESSION['user_idx'] = intval($row['idx']);
          $_SESSION['login_id'] = $row['login_id'];
          $_SESSION['access_level'] = intval($row['access_level']);
          $_SESSION['user_name'] = $row['user_name'];
          $_SESSION['nick_name'] = $row['nick_name'];
          $_SESSION['email'] = $row['email'];
        }
      }
    }
)PHP";
  // PasswordHash comes from the WordPress file that Head includes under the same flag, so the two
  // conditions must stay alike. This block belongs inside the try opened above and closed below.
  if (o.login & PHP_LOGIN_WORDPRESS) {
    s += R"PHP(    if (!$is_login && $uid !== '' && $pwd !== '') {
      $row = kv_db_exec($db, 'SELECT ID, user_login, user_pass, user_email, display_name FROM wp_users WHERE user_login = ?', array($uid))->fetch(PDO::FETCH_ASSOC);
      $hasher = new PasswordHash(8, true);
      if ($row && $hasher->CheckPassword($pwd, $row['user_pass'])) {
        $is_login = true;
        $_SESSION['com_idx'] = $co;
        $_SESSION['agency_idx'] = $agc;
        $_SESSION['user_idx'] = intval($row['ID']);
        $_SESSION['login_id'] = $row['user_login'];
        $_SESSION['access_level'] = 1;
        $_SESSION['user_name'] = $row['display_name'];
        $_SESSION['nick_name'] = $row['display_name'];
        $_SESSION['email'] = $row['user_email'];
      }
    }
)PHP";
  }
  // Closes the try and the if begun in the first block. An exception in the lookups leaves the
  // request logged out; only after that are the user variables copied from the session.
  s += R"PHP(  } catch (Exception $e) {
    $is_login = false;
  }
}
if ($is_login) {
  if ($uidx <= 0) $uidx = intval($_SESSION['user_idx']);
}
$login_id = isset($_SESSION['login_id']) ? $_SESSION['login_id'] : '';
$user_level = isset($_SESSION['access_level']) ? intval($_SESSION['access_level']) : 0;
)PHP";
  if (update) {
    // Runs last so that it can take back a login granted above. The list page writes dz, crc and
    // cks into its form, with cks as the MD5 of day, key and random number; since dz must be
    // today's day, a form opened before midnight is refused after it.
    s += R"PHP(// The day stamp and its checksum made by the list page for today.
if ($dz !== date('Ymd') || !isset($cks_key) || !hash_equals(md5($dz . '.' . $cks_key . '.' . $crc), strtolower($cks))) {
  $is_login = false;
}
)PHP";
  }
  return s;
}

// One request line per field.
std::string RequestLines(const std::vector<php_field_s>& fields) {
  std::string s;
  for (const php_field_s& f : fields) {
    // com_idx, cate_idx and agency_idx already have their variables from Head.
    if (!f.ownRequest) continue;
    const std::string var = "$f_" + f.column;
    const std::string p = PhpQuote(f.param);
    const PhpKind k = PhpKindOf(f);
    // Strings from the request become numbers here, with 0 for a missing one. Since kv_db_exec
    // binds by PHP type, this also decides that the value goes to the database as an integer.
    if (IsIntegerKind(k)) s += var + " = kv_req_int($_R, " + p + ", 0);\n";
    else if (k == PhpKind::Real) s += var + " = kv_req_float($_R, " + p + ");\n";
    else if (IsDateKind(k)) {
      // The rule tells kv_req_date what to do with a missing value: 0 gives null, 1 the current
      // time. Rule 2 uses the current time whatever was sent, so mod_date follows each save while
      // reg_date can be supplied by the client.
      const int rule = f.column == "reg_date" ? 1 : (f.column == "mod_date" ? 2 : 0);
      s += var + " = kv_req_date($_R, " + p + ", " + std::to_string(rule) + ");\n";
    } else if (f.column == "ip_addr") {
      // $client_addr stands in when no address was sent, so this line has to follow Head, which
      // sets it.
      s += var + " = kv_req($_R, " + p + ");\nif (" + var + " === '') " + var + " = $client_addr;\n";
    } else {
      s += var + " = kv_req($_R, " + p + ");\n";
    }
  }
  return s;
}

std::string SampleComment(const std::vector<php_field_s>& fields, const std::string& url) {
  std::string s = "/*\n * Sample request:\n * " + url + "?";
  bool first = true;
  const std::string now = Today();
  for (const php_field_s& f : fields) {
    const PhpKind k = PhpKindOf(f);
    // Integers and plain text fields keep this 0. Password, raw and file kinds show "test", and
    // the date kinds show the current time.
    std::string v = "0";
    if (k == PhpKind::Password || k == PhpKind::Raw || k == PhpKind::File) v = "test";
    else if (IsDateKind(k)) v = now;
    else if (k == PhpKind::Real) v = "0";
    // The request name is used, not the column: a branch_idx field appears as br=0.
    s += (first ? "" : "&") + f.param + "=" + v;
    first = false;
  }
  s += "\n *\n * Fields:\n";
  for (const php_field_s& f : fields) {
    s += " *   " + f.column + " (" + f.param + ")" + (f.sqlType.empty() ? "" : " " + f.sqlType) + (f.key ? " key" : "") +
         (f.required ? " required" : "") + "\n";
  }
  s += " */\n";
  return s;
}

// Only the list script uses this, before it prints anything, because PHP can't send headers once
// output has begun. The update script sends its headers inside the reply branches, where some
// answers are redirecting pages.
std::string ReplyHeaders() {
  return R"PHP(if ($rsp === 'xml') { header('Content-type: text/xml;charset=utf8'); }
else if ($rsp === 'json') { header('Content-type: text/json;charset=utf8'); }
else if ($rsp === 'txt') { header('Content-type: text/plain;charset=utf8'); }
else { header('Content-type: text/html;charset=utf8'); }
)PHP";
}

std::string Join(const std::vector<std::string>& items, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? sep : "") + items[i];
  return out;
}

}  // namespace

// ------------------------------------------------------------------ parsing
PhpKind PhpKindOf(const php_field_s& f) {
  // The marks of an entry go before its type, and among the marks the order is options, check,
  // password, file: "%^state" counts as options.
  if (f.options) return PhpKind::Options;
  if (f.check) return PhpKind::Check;
  if (f.password) return PhpKind::Password;
  if (f.file) return PhpKind::File;
  // These letters are tested before the case is dropped below, because 'd' and 'D' mean different
  // things.
  switch (f.kind) {
    case 'd': return PhpKind::Date;
    case 'D': return PhpKind::DateTime;
    case 't': return PhpKind::Time;
    default: break;
  }
  // From here on case doesn't matter, so the 'N' of a bigint is an integer like 'n'. Letters
  // without an entry, among them 's' and 'S', mean text.
  switch (std::tolower(static_cast<unsigned char>(f.kind))) {
    case 'i': case 'n': case 'c': case 'v': return PhpKind::Integer;
    case 'f': case 'r': return PhpKind::Real;
    case 'h': return PhpKind::Seconds;
    case 'k': case 'x': return PhpKind::Check;
    case '%': return PhpKind::Options;
    case 'p': return PhpKind::Password;
    case 'b': return PhpKind::Raw;
    case '+': return PhpKind::File;
    case 'q': return PhpKind::QText;
    default: return PhpKind::Text;
  }
}

std::string PhpVarName(const std::string& name) {
  std::string out;
  // "User-Name" becomes user_name and "a.b" becomes a_b, while other punctuation and the bytes of
  // non-ASCII characters vanish, so the result may be empty. The test for 0 is needed because
  // strchr also finds the terminator of its list.
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u) && u < 0x80) out += static_cast<char>(std::tolower(u));
    else if (std::isdigit(u)) out += c;
    else if (std::strchr("_.,-; \t", c) && c != 0) out += '_';
  }
  return out;
}

// Takes the table name from the text before the field list and the fields from the text behind it.
// Without an opening parenthesis it returns false and leaves both outputs untouched; with one,
// both are set even if the result is false because the name or the list is empty. Either output
// may be null.
bool PhpSplitTableDefinition(const std::string& input, std::string* table, std::string* fields) {
  std::string text = input;
  text.erase(std::remove(text.begin(), text.end(), '`'), text.end());
  // The search starts at the second character, so a parenthesis at the very beginning doesn't
  // count and an empty head can't arise from it.
  const size_t paren = text.size() > 1 ? text.find('(', 1) : std::string::npos;
  if (paren == std::string::npos) return false;
  size_t cut = paren;
  // An equals sign before the parenthesis ends the name instead; one inside the field list is left
  // alone.
  const size_t eq = text.find('=');
  if (eq != std::string::npos && eq < paren) cut = eq;
  std::string head = text.substr(0, cut);
  // The last closing parenthesis is used, so those of the types don't end the list: "CREATE TABLE
  // T (id int(11), nm varchar(20))" gives the body "id int(11), nm varchar(20)".
  size_t end = text.rfind(')');
  std::string body = (end == std::string::npos || end <= cut) ? text.substr(cut + 1) : text.substr(cut + 1, end - cut - 1);
  std::string clean;
  for (char c : head)
    if (c != '[' && c != ']' && c != '\'' && c != '`') clean += c;
  while (!clean.empty() && IsBlank(clean.back())) clean.pop_back();
  // The name is the last word of the head, so "CREATE TABLE IF NOT EXISTS [WX_ITEM]" gives
  // WX_ITEM. Tabs and line feeds are looked for only when the head has no blank.
  size_t at = clean.rfind(' ');
  if (at == std::string::npos) at = clean.rfind('\t');
  if (at == std::string::npos) at = clean.rfind('\n');
  std::string name;
  for (char c : at == std::string::npos ? clean : clean.substr(at + 1))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') name += c;
  if (table) *table = name;
  if (fields) *fields = body;
  return !name.empty() && !Trim(body).empty();
}

std::vector<std::string> PhpSplitFieldEntries(const std::string& fields) {
  // One separator is chosen for the whole text, in the order line feed, carriage return, tab,
  // semicolon, comma. "a;b,c" is cut at the semicolon only, and a text with line feeds keeps its
  // commas, which PhpParseFieldEntry removes from the ends.
  char sep = ';';
  if (fields.find('\n') != std::string::npos) sep = '\n';
  else if (fields.find('\r') != std::string::npos) sep = '\r';
  else if (fields.find('\t') != std::string::npos) sep = '\t';
  else if (fields.find(';') != std::string::npos) sep = ';';
  else if (fields.find(',') != std::string::npos) sep = ',';
  std::vector<std::string> out;
  // Empty pieces are kept, so n separators give n + 1 pieces; an empty text gives one empty piece.
  size_t start = 0;
  for (;;) {
    const size_t at = fields.find(sep, start);
    out.push_back(fields.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}

// Turns one entry into a field record. `number` is the entry's place in the list, used just for a
// fallback name. Blank entries and table clauses return false and leave *out unchanged; otherwise
// a complete record is copied to it at the end. For "$idx int(11)" the result is a key named idx
// with size 11, SQL type int(11) and kind 'n'.
bool PhpParseFieldEntry(const std::string& entry, int number, php_field_s* out) {
  size_t b = 0;
  while (b < entry.size() && IsBlank(entry[b])) ++b;
  // The length limit counts from the first character that isn't blank; what lies beyond is
  // ignored.
  std::string e = entry.substr(b, PHP_FIELD_ENTRY_MAX);
  while (!e.empty() && IsBlank(e.back())) e.pop_back();
  // A field list cut at line feeds keeps the commas of a CREATE TABLE text.
  while (!e.empty() && (e.back() == ',' || e.back() == ';')) {
    e.pop_back();
    while (!e.empty() && IsBlank(e.back())) e.pop_back();
  }
  if (e.empty()) return false;
  php_field_s f;
  size_t i = 0;
  // Consumes one mark if it is next and reports whether it was there.
  auto take = [&](char c) {
    if (i < e.size() && e[i] == c) { ++i; return true; }
    return false;
  };
  // The marks are looked for in one fixed order, so they must be written in it. "$>name" is a key
  // in the form, whereas in ">$name" the '$' is taken for a part of the name, where PhpVarName
  // drops it, and the field isn't a key.
  f.key = take('$');
  f.clientSkip = take('?');
  f.options = take('%');
  f.check = take('^');
  f.password = take('@');
  if (take('>')) {
    f.form = true;
    // A second '>' makes the field required as well as part of the form.
    if (take('>')) f.required = true;
  }
  f.file = take('+');
  // Both characters mean hidden, but only one of them is consumed.
  f.hidden = take('-') || take('#');
  size_t n = i;
  while (n < e.size() && e[n] != ':' && e[n] != ' ' && e[n] != '\t' && e[n] != '(' && e[n] != ',' && e[n] != ';') ++n;
  f.name = e.substr(i, n - i);
  const std::string lname = Lower(f.name);
  // A line such as "PRIMARY KEY (idx)" in a CREATE TABLE text isn't a column.
  if (lname == "primary" || lname == "null") return false;
  bool typed = false;
  if (n < e.size() && e[n] == ':') {
    // "start:d" gives the kind directly and leaves the SQL type empty, so the CREATE TABLE maker
    // later derives one from the kind. A colon at the very end means text.
    f.kind = n + 1 < e.size() ? e[n + 1] : 's';
    typed = true;
  } else {
    size_t t = n;
    while (t < e.size() && (e[t] == ' ' || e[t] == '\t')) ++t;
    size_t te = t;
    while (te < e.size() && std::isalpha(static_cast<unsigned char>(e[te]))) ++te;
    // Only the first run of letters is the type: from "bigint(20) unsigned not null" the written
    // type is bigint(20), and the rest of the entry is ignored.
    if (te > t) {
      f.sqlBase = Lower(e.substr(t, te - t));
      f.sqlType = e.substr(t, te - t);
      size_t s = te;
      while (s < e.size() && e[s] == ' ') ++s;
      if (s < e.size() && e[s] == '(') {
        const size_t close = e.find(')', s);
        if (close != std::string::npos) {
          const std::string inner = e.substr(s + 1, close - s - 1);
          // atoi stops at the comma, so decimal(10,2) gives size 10. The size becomes the
          // maxlength and width of the form's input, where 0 stands for none.
          f.size = std::atoi(inner.c_str());
          if (f.size < 0) f.size = 0;
          // Only digits and commas go into the written type.
          std::string safe;
          for (char c : inner)
            if (std::isdigit(static_cast<unsigned char>(c)) || c == ',') safe += c;
          f.sqlType += "(" + safe + ")";
        }
      }
      f.kind = KindOfSqlType(f.sqlBase);
      typed = true;
    }
  }
  f.var = PhpVarName(f.name);
  // A name of non-ASCII letters reduces to nothing, so the third entry of a list would become _3.
  if (f.var.empty()) f.var = "_" + std::to_string(number);
  f.param = f.var;
  f.column = f.var;
  // Request name and column start out equal to the reduced name; the table of known names may then
  // change one or both.
  for (const NameMap& m : kNameMaps) {
    for (const char* nm : m.names) {
      if (nm && lname == nm) {
        f.param = m.param;
        f.column = m.column ? m.column : f.var;
        // A type written in the entry stays in force over the one from the table.
        if (m.kind && !typed) {
          f.kind = m.kind;
          typed = true;
        }
      }
    }
  }
  // The mapped column is examined rather than the name as typed: "br" has become branch_idx by
  // now, and its ending makes it an integer.
  if (!typed) f.kind = KindOfName(f.column);
  f.ownRequest = !(f.column == "com_idx" || f.column == "cate_idx" || f.column == "agency_idx");
  // The report column's type letter.
  if (f.password) f.colType = 'p';
  else if (f.file) f.colType = 'B';
  else if (f.options) f.colType = 's';
  else if (f.check) f.colType = 'x';
  else if (!f.sqlBase.empty()) f.colType = ColTypeOfSqlType(f.sqlBase);
  else if (f.kind == 'b') f.colType = 'B';
  else if (f.kind == 'q') f.colType = 'Q';
  else f.colType = 'n';
  *out = f;
  return true;
}

std::vector<php_field_s> PhpParseFieldList(const std::string& fields) {
  std::vector<php_field_s> out;
  int number = 0;
  for (const std::string& e : PhpSplitFieldEntries(fields)) {
    // Rejected entries count as well, so a fallback name such as _3 refers to the place in the
    // text, not in the result.
    ++number;
    php_field_s f;
    if (PhpParseFieldEntry(e, number, &f)) out.push_back(std::move(f));
  }
  return out;
}

// ------------------------------------------------------------------ names
php_output_names_s PhpOutputNames(const std::string& path) {
  php_output_names_s n;
  n.update = path;
  // Replaces "_up." and what follows, or else the extension, or else just appends. out/item_up.php
  // and out/item.php both give out/item_list.php, and a bare item gives item_list.php. The
  // comparison with the last slash keeps dots and "_up." in folder names out of it.
  auto swap = [&](const std::string& repl) {
    const size_t up = path.rfind("_up.");
    const size_t slash = path.find_last_of("/\\");
    if (up != std::string::npos && (slash == std::string::npos || up > slash))
      return path.substr(0, up) + repl;
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path.substr(0, dot) + repl;
    return path + repl;
  };
  n.list = swap("_list.php");
  n.source = swap("_db_init.cpp");
  // The header shares the source's stem: out/item_db_init.cpp leads to out/item_db_def.h.
  const size_t init = n.source.rfind("_db_init.");
  n.header = init != std::string::npos ? n.source.substr(0, init) + "_db_def.h" : n.source.substr(0, n.source.rfind('.')) + ".h";
  return n;
}

std::string PhpDefaultUpdateName(const std::string& table) {
  // Lower-casing comes first, so that ending and prefix are found in either case: WX_ITEM_LIST
  // becomes wx_item_list, wx_item, item and finally item_up.php.
  std::string t = Lower(table);
  if (EndsWith(t, "_list")) t.resize(t.size() - 5);
  if (StartsWith(t, "wx_")) t = t.substr(3);
  return t + "_up.php";
}

// ------------------------------------------------------------------ SQL and column text
std::string PhpMakeCreateTableSql(const std::string& table, const std::vector<php_field_s>& fields) {
  std::string s = "CREATE TABLE IF NOT EXISTS " + table + " (";
  std::vector<std::string> keys;
  for (size_t i = 0; i < fields.size(); ++i) {
    const php_field_s& f = fields[i];
    std::string type = f.sqlType;
    // Fields given by a kind letter, or by a name alone, have no SQL type, so one is chosen from
    // the kind; text and the remaining kinds become varchar(255).
    if (type.empty()) {
      switch (PhpKindOf(f)) {
        case PhpKind::Integer: case PhpKind::Seconds: case PhpKind::Check: case PhpKind::Options: type = "int"; break;
        case PhpKind::Real: type = "double"; break;
        case PhpKind::Date: type = "date"; break;
        case PhpKind::DateTime: type = "datetime"; break;
        case PhpKind::Time: type = "time"; break;
        default: type = "varchar(255)";
      }
    }
    // After five columns each, a backslash and a line feed break the line. PhpMakeClientSource
    // puts this text inside a C++ string literal, where the backslash joins the lines again.
    if (i) s += (i % 5 == 0) ? ",\\\n" : ", ";
    s += f.column + " " + type;
    if (f.key) keys.push_back(f.column);
  }
  // One clause for all the marked columns, so two keys give a combined one: "primary key (com_idx,
  // idx)".
  if (!keys.empty()) s += ", primary key (" + Join(keys, ", ") + ")";
  s += ")";
  return s;
}

std::string PhpMakeColumnDefText(const std::string& table, const std::vector<php_field_s>& fields) {
  std::string names, types, widths;
  for (const php_field_s& f : fields) {
    names += f.column + ";";
    types += std::string(1, f.colType) + ";";
    // Width 0 hides a column; a check field gets 40 and others 70. Names, types and widths are
    // separate lists, so the nth entry of each must describe the same field.
    widths += std::to_string(f.hidden ? 0 : (PhpKindOf(f) == PhpKind::Check ? 40 : 70)) + ";";
  }
  return "ENG=" + table + ";\nFIELDS=" + names + "\nTYPES=" + types + "\nWIDTHS=" + widths + "\n";
}

// ------------------------------------------------------------------ update script
std::string PhpMakeUpdateScript(const std::string& table, const std::vector<php_field_s>& fields,
                                const php_gen_options_s& o) {
  // The roles point into `fields`, which stays unchanged while the script is built.
  const Roles r = FindRoles(fields);
  std::string s = Head(o, true);
  s += SampleComment(fields, o.updateUrl);
  // The return page has the list script's name, derived from the same path as the file itself, so
  // a saved form leads back to the list generated with it.
  s += "$list_page = " + PhpQuote(PhpOutputNames(o.updateApiPath.empty() ? table + "_up.php" : o.updateApiPath).list) +
       ";\n";
  s += "$list_page = basename($list_page);\n";
  s += "$ret = kv_safe_ret(kv_req($_R, 'ret'), $list_page);\n";
  // Remembers whether the request named a return address. The reply needs it to choose between '?'
  // and '&' when it adds the parameters, as a given address may already hold a query.
  s += "$ret_given = kv_req($_R, 'ret') !== '';\n";
  s += RequestLines(fields);
  s += LoginPart(o, true);
  // required fields
  std::vector<std::string> req;
  for (const php_field_s& f : fields)
    if (f.required) req.push_back("kv_req($_R, " + PhpQuote(f.param) + ") !== ''");
  // Becomes one PHP condition over the raw request values, or plain true when no field is
  // required. It tests the text rather than the converted variable, because a missing number has
  // already become 0 there.
  s += "$required_ok = " + (req.empty() ? std::string("true") : Join(req, " && ")) + ";\n";
  const std::string keyVar = r.key ? ValueVar(*r.key) : "$bkey_num";
  // Without a key field the record number is taken from the request's general key value, and the
  // column is assumed to be idx.
  if (!r.key) s += "$bkey_num = intval($bkey);\n";
  const std::string keyCol = r.key ? r.key->column : "idx";
  std::string cond = keyCol + " = ?";
  std::string condParams = keyVar;
  // When base_year is itself the first field it would be both key and company column; the
  // comparison keeps the condition from appearing twice.
  if (!r.companyCol.empty() && r.companyCol != keyCol) {
    cond += " AND " + r.companyCol + " = ?";
    condParams += ", " + r.companyVar;
  }
  // insert and update lists
  std::vector<std::string> insCols, insMarks, insVals, upSets, upVals;
  for (size_t i = 0; i < fields.size(); ++i) {
    const php_field_s& f = fields[i];
    insCols.push_back(f.column);
    insMarks.push_back("?");
    insVals.push_back(ValueVar(f));
    // The key stays out of the SET list because it selects the record. A leading com_idx is left
    // out as well, being part of the WHERE condition.
    if (&f == r.key || (i == 0 && f.column == "com_idx")) continue;
    upSets.push_back(f.column + " = ?");
    upVals.push_back(ValueVar(f));
  }
  s += "$err = 0;\n$msg = 'OK';\n";
  // The checks run from the request to the database: parameters, login, connection, then the
  // operation. '4' deletes and '3' sets the flag column; both need only the key, so missing
  // required fields don't stop them. With another op the key decides: 0 or less inserts, a larger
  // one updates.
  s += "if (!$family_ok || (!$required_ok && $op !== '4' && $op !== '3')) {\n  $err = 401; $msg = 'Insufficient param.';\n";
  s += "} else if (!$is_login) {\n  $err = 403; $msg = 'Forbidden.';\n";
  s += "} else if (!$db) {\n  $err = 501; $msg = 'Database connection failed.';\n";
  s += "} else if ($op === '4') {\n";
  // A key of 0 or less means that none was sent, and the statement isn't run.
  s += "  if (" + keyVar + " > 0) {\n";
  s += "    try { kv_db_exec($db, 'DELETE FROM " + table + " WHERE " + cond + "', array(" + condParams + ")); }\n";
  s += "    catch (Exception $e) { $err = 405; $msg = 'Delete failed.'; }\n";
  s += "  } else { $err = 404; $msg = 'Insufficient key.'; }\n";
  s += "} else if ($op === '3') {\n";
  s += "  if (" + keyVar + " > 0) {\n";
  s += "    try { kv_db_exec($db, 'UPDATE " + table + " SET " + r.flagCol + " = 1 WHERE " + cond + "', array(" + condParams +
       ")); }\n";
  s += "    catch (Exception $e) { $err = 407; $msg = 'Update failed.'; }\n";
  s += "  } else { $err = 406; $msg = 'Insufficient key.'; }\n";
  s += "} else if (" + keyVar + " <= 0) {\n";
  // New key: the largest key of the company plus one, inserted in one statement
  // that the key's uniqueness guards; a duplicate (another request took the
  // same number meanwhile) is retried with the next number.
  std::string maxSql = "SELECT MAX(" + keyCol + ") FROM " + table;
  // With a company column each company has its own number sequence, so the search for the largest
  // key is limited to it.
  std::string maxParams;
  if (!r.companyCol.empty() && r.companyCol != keyCol) {
    maxSql += " WHERE " + r.companyCol + " = ?";
    maxParams = r.companyVar;
  }
  s += "  $done = false;\n";
  s += "  for ($try = 0; $try < 20 && !$done; $try++) {\n";
  s += "    try {\n";
  // On an empty table MAX gives NULL, which intval turns into 0, so the first record gets key 1.
  // The key variable is set before the insert because it's also among the inserted values.
  s += "      " + keyVar + " = intval(kv_db_value($db, '" + maxSql + "', array(" + maxParams + "))) + 1;\n";
  s += "      kv_db_exec($db, 'INSERT INTO " + table + " (" + Join(insCols, ", ") + ") VALUES (" + Join(insMarks, ", ") +
       ")', array(" + Join(insVals, ", ") + "));\n";
  s += "      $done = true;\n";
  s += "    } catch (Exception $e) {\n";
  // Errors other than a duplicate key won't go away by trying again and end the loop at once.
  // Otherwise up to 20 tries are made, with a random wait of 1 to 20 milliseconds so that
  // competing requests drift apart.
  s += "      if (!kv_is_duplicate($e)) break;\n";
  s += "      usleep(random_int(1000, 20000));\n";
  s += "    }\n";
  s += "  }\n";
  // The variable still holds the number last tried, so it's set back to 0 to keep the reply from
  // naming a record that wasn't stored.
  s += "  if (!$done) { $err = 501; $msg = 'Insert failed.'; " + keyVar + " = 0; }\n";
  s += "} else {\n";
  std::string existCond = keyCol + " = ?";
  std::string existParams = keyVar;
  if (r.hasCo && keyCol != "com_idx") {
    existCond += " AND com_idx = ?";
    existParams += ", $co";
  }
  s += "  try {\n";
  // The record is looked for first because an UPDATE that matches nothing raises no error. A
  // failed query counts as not found.
  s += "    $found = intval(kv_db_value($db, 'SELECT COUNT(*) FROM " + table + " WHERE " + existCond + "', array(" +
       existParams + ")));\n";
  s += "  } catch (Exception $e) { $found = 0; }\n";
  s += "  if ($found <= 0) { $err = 504; $msg = " + keyVar + " . ' is not exist'; }\n";
  if (upSets.empty()) {
    s += "  // nothing to update besides the key\n";
  } else {
    s += "  else {\n";
    // The values of the SET list come before those of the condition, in the order of their
    // question marks. PHP rejects a call where the counts differ.
    s += "    try { kv_db_exec($db, 'UPDATE " + table + " SET " + Join(upSets, ", ") + " WHERE " + cond + "', array(" +
         Join(upVals, ", ") + ", " + condParams + ")); }\n";
    s += "    catch (Exception $e) { $err = 502; $msg = 'Update failed.'; }\n";
    s += "  }\n";
  }
  s += "}\n";
  // The key as it stands after the operation, so an insert reports its new number and a failed one
  // reports 0.
  s += "$idx_out = intval(" + keyVar + ");\n";
  s += "$base_url = function_exists('get_url_folder') ? get_url_folder() : '';\n";
  // The generated client reads this XML: idx from the data element and num from the error element.
  // Without rsp the caller is a browser, which is sent to the login page on 403 and to the return
  // page on success; other errors are shown as a line of text.
  s += R"PHP(if ($rsp === 'xml') {
  header('Content-type: text/xml;charset=utf8');
  echo "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  echo '<data idx="' . $idx_out . '">';
  echo '<items base_url="' . kv_xml($base_url) . '"></items>';
  echo '<error idx="' . $idx_out . '" num="' . $err . '" msg="' . kv_xml($msg) . '">' . kv_cdata($msg) . '</error>';
  echo "</data>\n";
} else if ($rsp === 'json') {
  header('Content-type: text/json;charset=utf8');
  echo json_encode(array('data' => array(array('idx' => $idx_out)),
    'info' => array(array('items_cnt' => '', 'err' => $err, 'msg' => $msg))), JSON_UNESCAPED_UNICODE);
} else {
  $line = 'idx=' . $idx_out . ',err=' . $err . ', rsp=' . $rsp . ', msg=' . $msg;
  if ($rsp === 'txt') {
    header('Content-type: text/plain;charset=utf8');
    echo $line;
  } else if ($err == 403) {
    kv_goto_page(kv_login_url('', $ret));
  } else if ($err == 0 && $ret_given) {
    kv_goto_page($ret . (strpos($ret, '?') === false ? '?' : '&') . kv_addr_params() . '&err=' . $err);
  } else if ($err == 0) {
    kv_goto_page($ret . '?' . kv_addr_params() . '&err=' . $err);
  } else {
    header('Content-type: text/html;charset=utf8');
    echo kv_html($line);
  }
}
)PHP";
  return s;
}

// ------------------------------------------------------------------ list script
std::string PhpMakeListScript(const std::string& table, const std::vector<php_field_s>& fields,
                              const php_gen_options_s& o) {
  const Roles r = FindRoles(fields);
  std::string s = Head(o, false);
  s += SampleComment(fields, o.listUrl);
  const php_output_names_s names = PhpOutputNames(o.updateApiPath.empty() ? table + "_up.php" : o.updateApiPath);
  std::string upName = names.update;
  const size_t slash = upName.find_last_of("/\\");
  if (slash != std::string::npos) upName = upName.substr(slash + 1);
  s += "$up_page = " + PhpQuote(upName) + ";\n";
  s += RequestLines(fields);
  s += LoginPart(o, false);
  // Written after LoginPart, so these replace the values that came with the request. They go into
  // hidden fields of the form, where the update script checks them against the same formula.
  s += "$dz = date('Ymd');\n$crc = (string)random_int(111111, 999999);\n";
  s += "$cks = isset($cks_key) ? md5($dz . '.' . $cks_key . '.' . $crc) : '';\n";
  s += ReplyHeaders();
  const std::string keyVar = r.key ? ValueVar(*r.key) : "$it";
  const std::string keyCol = r.key ? r.key->column : "idx";
  // listed fields
  std::vector<const php_field_s*> listed, formFields;
  for (const php_field_s& f : fields) {
    // A hidden field is left out of the table and the form, yet stays in the SELECT and in the XML
    // and JSON replies.
    if (f.hidden) continue;
    // With listChoice 0 the table shows each field that isn't hidden; otherwise just the marked
    // ones and the key. A field can be in both lists.
    if (o.listChoice == 0 || f.key || f.form || f.required || f.file || &f == r.key) listed.push_back(&f);
    if (f.form || f.required) formFields.push_back(&f);
  }
  std::vector<std::string> cols;
  for (const php_field_s& f : fields) cols.push_back(f.column);
  std::string where = "1 = 1", params;
  auto addCond = [&](const std::string& c, const std::string& v) {
    where += " AND " + c + " = ?";
    params += (params.empty() ? "" : ", ") + v;
  };
  s += "$err = 0;\n$msg = 'OK';\n$total = 0;\n$rows = array();\n";
  if (r.hasCo) s += "$params_ok = $co > 0;\n";
  else s += "$params_ok = " + keyVar + " > 0;\n";
  s += "if (!$family_ok || !$params_ok) { $err = 401; $msg = 'Insufficient param.'; }\n";
  s += "else if (!$is_login) { $err = 403; $msg = 'Forbidden.'; }\n";
  s += "else if (!$db) { $err = 501; $msg = 'Database connection failed.'; }\n";
  s += "else {\n";
  s += "  $where = '1 = 1';\n  $params = array();\n";
  // The condition text and its value are added together here and in the lines below, so the
  // question marks in $where and the entries of $params keep the same order.
  if (!r.companyCol.empty()) {
    s += "  $where .= ' AND " + r.companyCol + " = ?';\n  $params[] = " + r.companyVar + ";\n";
  }
  // With a key in the address the page narrows to that one record, which is how the links of the
  // table open it for editing.
  s += "  if (" + keyVar + " > 0) { $where .= ' AND " + keyCol + " = ?'; $params[] = " + keyVar + "; }\n";
  if (r.cateFilter) s += "  if ($ct > 0) { $where .= ' AND cate_idx = ?'; $params[] = $ct; }\n";
  (void)addCond;
  (void)where;
  (void)params;
  s += "  try {\n";
  s += "    $total = intval(kv_db_value($db, 'SELECT COUNT(*) FROM " + table + " WHERE ' . $where, $params));\n";
  // A copy, because the COUNT query above has no paging marks and takes $params alone.
  s += "    $pp = $params;\n";
  // SQL Server's clause names the offset first, so the two values change places. Page 3 with 10
  // rows skips (3 - 1) * 10 = 20.
  if (o.db == PHP_DB_MSSQL) {
    s += "    $pp[] = ($page - 1) * $cnt;\n    $pp[] = $cnt;\n";
  } else {
    s += "    $pp[] = $cnt;\n    $pp[] = ($page - 1) * $cnt;\n";
  }
  // The ORDER BY gives the pages a stable sequence, and SQL Server doesn't accept OFFSET without
  // it. The direction can't be bound as a value, so it's chosen between two fixed words.
  s += "    $rows = kv_db_exec($db, 'SELECT " + Join(cols, ", ") + " FROM " + table + " WHERE ' . $where . ' ORDER BY " +
       r.orderCol + " ' . ($sort === 'asc' ? 'ASC' : 'DESC') . '" + PagingClause(o.db) +
       "', $pp)->fetchAll(PDO::FETCH_ASSOC);\n";
  s += "  } catch (Exception $e) { $err = 502; $msg = 'Query failed.'; $rows = array(); }\n";
  s += "}\n";
  s += "$base_url = function_exists('get_url_folder') ? get_url_folder() : '';\n";
  // XML
  s += "if ($rsp === 'xml') {\n";
  s += "  echo \"<?xml version=\\\"1.0\\\" encoding=\\\"utf-8\\\"?>\\n<data>\";\n";
  s += "  echo '<items total_cnt=\"' . $total . '\" base_url=\"' . kv_xml($base_url) . '\">';\n";
  s += "  foreach ($rows as $row) {\n    echo '<item';\n";
  for (const php_field_s& f : fields) {
    // Skipped as an attribute, because it follows as CDATA inside the element, where line breaks
    // survive; XML parsers turn them into blanks in attributes.
    if (&f == r.textField) continue;
    std::string attr = f.param;
    std::replace(attr.begin(), attr.end(), '-', '_');
    s += "    echo ' " + attr + "=\"' . kv_xml($row['" + f.column + "']) . '\"';\n";
  }
  s += "    echo '>';\n";
  if (r.textField) s += "    echo kv_cdata($row['" + r.textField->column + "']);\n";
  s += "    echo '</item>';\n  }\n  echo '</items>';\n";
  s += "  echo '<error num=\"' . $err . '\" msg=\"' . kv_xml($msg) . '\">' . kv_cdata($msg) . '</error>';\n";
  s += "  echo \"</data>\\n\";\n";
  // JSON
  s += "} else if ($rsp === 'json') {\n";
  s += "  $data = array();\n  foreach ($rows as $row) {\n    $data[] = array(";
  {
    std::vector<std::string> members;
    for (const php_field_s& f : fields) members.push_back(PhpQuote(f.param) + " => $row['" + f.column + "']");
    s += Join(members, ", ");
  }
  s += ");\n  }\n";
  // An empty result still gives one entry, so a client that reads the first element of data finds
  // one.
  s += "  if (count($data) == 0) $data[] = array('cnt' => 0);\n";
  s += "  echo json_encode(array('data' => $data, 'info' => array(array('items_cnt' => $total, 'err' => $err, 'msg' => "
       "$msg))), JSON_UNESCAPED_UNICODE);\n";
  s += "} else if ($rsp === 'txt') {\n";
  s += "  echo 'total=' . $total . ',err=' . $err . ', rsp=' . $rsp . ', msg=' . $msg . \"\\n\";\n";
  s += "  foreach ($rows as $row) echo implode(\"\\t\", array_map('strval', $row)) . \"\\n\";\n";
  // HTML
  s += "} else if ($err == 403) {\n";
  // The login page gets this script's own name as the return address, so the user comes back to
  // the list.
  s += "  kv_goto_page(kv_login_url($b2b, basename($_SERVER['SCRIPT_NAME'])));\n";
  s += "} else if ($err != 0) {\n";
  s += "  echo '<html><head><meta charset=\"utf-8\"></head><body><script>alert(' . json_encode($err . ': ' . $msg, "
       "JSON_HEX_TAG | JSON_HEX_APOS | JSON_HEX_QUOT | JSON_HEX_AMP) . ');history.back();</script></body></html>';\n";
  s += "} else {\n";
  s += "?>\n";
  s += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlText(table) + "</title>\n";
  s += "<meta property=\"og:title\" content=\"" + HtmlText(o.ogTitle) + "\">\n";
  s += "<meta property=\"og:description\" content=\"" + HtmlText(o.ogDescription) + "\">\n";
  s += "<meta property=\"og:image\" content=\"" + HtmlText(o.ogImage) + "\">\n";
  s += "<meta property=\"og:url\" content=\"" + HtmlText(o.ogUrl) + "\">\n";
  s += "<link rel=\"stylesheet\" href=\"/css/jquery-ui.min.css\">\n<link rel=\"stylesheet\" href=\"/css/function.css\">\n";
  s += "<script src=\"/js/jquery.min.js\"></script>\n<script src=\"/js/jquery-ui.min.js\"></script>\n"
       "<script src=\"/js/function.js\"></script>\n";
  s += "<script>\n";
  // The common parameters are turned into a JavaScript string once; refreshList puts them before
  // the paging values on each move.
  s += "var g_addr = <?php echo json_encode(kv_addr_params(), JSON_HEX_TAG | JSON_HEX_APOS | JSON_HEX_QUOT | JSON_HEX_AMP); ?>;\n";
  s += "function goPage(p) { refreshList(document.getElementById('ct').value, p, document.getElementById('sort').value, "
       "document.getElementById('q').value); }\n";
  s += "function refreshList(ct, page, sort, q) { location.href = '?' + g_addr + '&ct=' + encodeURIComponent(ct) + "
       "'&page=' + encodeURIComponent(page) + '&sort=' + encodeURIComponent(sort) + '&q=' + encodeURIComponent(q); }\n";
  s += "function sendForm(f) {\n";
  for (const php_field_s* f : formFields) {
    if (!f->required) continue;
    // The test for the element comes first because a required field may be hidden and then has no
    // input in the form. The label goes through CEscape because it stands inside a quoted script
    // text.
    s += "  if (f." + f->param + " && f." + f->param + ".value == '') { alert(\"" + CEscape(Label(o, *f)) +
         " 값을 입력해 주세요\"); f." + f->param + ".focus(); return false; }\n";
  }
  s += "  var k = f.key_value.value;\n";
  s += "  if (k > 0) { if (!confirm('(' + k + ')정보를 수정할까요?')) return false; }\n";
  s += "  else { if (!confirm('새 데이터를 입력할까요?')) return false; }\n";
  s += "  return true;\n}\n</script>\n</head>\n<body>\n";
  s += "<table class=\"list\">\n<tr>";
  for (const php_field_s* f : listed) s += "<th>" + HtmlText(Label(o, *f)) + "</th>";
  s += "</tr>\n";
  // The link carries the key's request name and value, so following it reloads the page with one
  // row and a filled form.
  s += "<?php foreach ($rows as $row) { $link = '?' . kv_addr_params() . '&" + (r.key ? r.key->param : std::string("it")) +
       "=' . urlencode($row['" + keyCol + "']); ?>\n<tr>";
  int cell = 0;
  for (const php_field_s* f : listed) {
    const PhpKind k = PhpKindOf(*f);
    std::string value = "kv_html($row['" + f->column + "'])";
    // The value is PHP source to be placed in a cell, not the text itself. The helper from the
    // site is used if it exists, with yes or no in its absence.
    if (k == PhpKind::Check)
      value = "(function_exists('get_yes_no') ? get_yes_no($row['" + f->column + "']) : (intval($row['" + f->column +
              "']) ? 'yes' : 'no'))";
    else if (IsDateKind(k)) {
      // An empty or null date stays empty; without the test strtotime would fail and the cell
      // would show the start of the Unix epoch.
      const char* fmt = k == PhpKind::Date ? "Y-m-d" : (k == PhpKind::Time ? "H:i:s" : "Y-m-d H:i:s");
      value = "($row['" + f->column + "'] ? date('" + fmt + "', strtotime($row['" + f->column + "'])) : '')";
    }
    // The first two cells link to the record, so it can still be reached when one of them is
    // empty.
    if (cell < 2) s += "<td><a href=\"<?php echo kv_html($link); ?>\"><?php echo " + value + "; ?></a></td>";
    else s += "<td><?php echo " + value + "; ?></td>";
    ++cell;
  }
  s += "</tr>\n<?php } ?>\n</table>\n";
  s += "<div class=\"tools\">\n<select id=\"ct\" name=\"ct\" onchange=\"goPage(1)\"><option value=\"0\">-</option>";
  for (const char* c : {"1:SW", "2:자산", "3:PC", "6:CAR", "9:장비"}) {
    // The option's value is the part before the colon, "3" for "3:PC". Entries need that colon, as
    // it marks the end of the copied range.
    const std::string v(c, std::strchr(c, ':'));
    s += "<option value=\"" + v + "\"<?php echo $ct == " + v + " ? ' selected' : ''; ?>>" + c + "</option>";
  }
  s += "</select>\n";
  s += "<input type=\"text\" id=\"base_date\" class=\"datepicker\" size=\"10\">\n";
  s += "<select id=\"sort\" onchange=\"goPage(1)\"><option value=\"asc\"<?php echo $sort == 'asc' ? ' selected' : ''; "
       "?>>오랜것부터</option><option value=\"desc\"<?php echo $sort == 'desc' ? ' selected' : ''; "
       "?>>최근것부터</option></select>\n";
  s += "<input type=\"text\" id=\"q\" value=\"<?php echo kv_html($q); ?>\"><button type=\"button\" "
       "onclick=\"goPage(1)\">SEARCH</button>\n</div>\n";
  s += "<div class=\"paging\"><?php if (function_exists('get_paging_bar')) echo get_paging_bar($page, $total, $cnt, 10, "
       "'goPage'); ?></div>\n";
  // edit form
  bool multipart = false;
  // A browser sends a file's content only with the multipart encoding, so one file field in the
  // form is enough to switch it on.
  for (const php_field_s* f : formFields) multipart = multipart || f->file;
  // The form edits a record only when the address named a key and it was found; otherwise $sel is
  // null and the fields start out empty.
  s += "<?php $sel = null; if (" + keyVar + " > 0 && count($rows) > 0) $sel = $rows[0]; ?>\n";
  s += "<h3>데이터 입력 및 수정</h3>\n";
  s += "<?php if (!$is_login) { ?><a href=\"<?php echo kv_html(kv_login_url($b2b, basename($_SERVER['SCRIPT_NAME']))); "
       "?>\">로그인 먼저 해주세요</a><?php } ?>\n";
  s += std::string("<form name=\"edit_form\" method=\"post\" action=\"<?php echo kv_html($up_page); ?>\"") +
       (multipart ? " enctype=\"multipart/form-data\"" : "") + " onsubmit=\"return sendForm(this);\">\n<table class=\"form\">\n";
  for (const php_field_s* f : formFields) {
    const PhpKind k = PhpKindOf(*f);
    const std::string val = "<?php echo $sel ? kv_html($sel['" + f->column + "']) : ''; ?>";
    s += "<tr><th>" + HtmlText(Label(o, *f)) + "</th><td>";
    // The tests run from the special to the general, and the first match wins: a long text column
    // becomes a textarea whatever its kind. An unticked checkbox sends nothing, which the update
    // script reads as 0, and a password field starts empty instead of showing the stored value.
    if (f->sqlBase == "text" || f->sqlBase == "mediumtext" || f->sqlBase == "longtext")
      s += "<textarea name=\"" + f->param + "\" rows=\"5\" cols=\"60\">" + val + "</textarea>";
    else if (IsDateKind(k))
      s += "<input type=\"text\" class=\"datepicker\" name=\"" + f->param + "\" value=\"" + val + "\">";
    else if (f->sqlBase == "tinyint" && (StartsWith(f->column, "is_") || StartsWith(f->column, "on_")))
      s += "<input type=\"checkbox\" name=\"" + f->param + "\" value=\"1\"<?php echo ($sel && intval($sel['" + f->column +
           "'])) ? ' checked' : ''; ?>>";
    else if (k == PhpKind::File)
      s += "<input type=\"file\" name=\"" + f->param + "\">";
    else if (k == PhpKind::Password)
      s += "<input type=\"password\" name=\"" + f->param + "\" value=\"\">";
    else {
      // Four pixels a character up to size 99, then one: 20 gives 80px, 150 gives 150px, and an
      // unknown size gives 200px.
      const int width = f->size <= 0 ? 200 : (f->size < 100 ? f->size * 4 : f->size);
      s += "<input type=\"text\" name=\"" + f->param + "\"" +
           (f->size > 0 ? " maxlength=\"" + std::to_string(f->size) + "\"" : std::string()) + " style=\"width:" +
           std::to_string(width) + "px\" value=\"" + val + "\">";
    }
    s += "</td></tr>\n";
  }
  s += "</table>\n";
  // 5 is neither of the operations 3 and 4, so the update script inserts or updates according to
  // the key.
  s += "<input type=\"hidden\" name=\"op\" value=\"5\">\n";
  s += "<input type=\"hidden\" name=\"key_value\" value=\"<?php echo $sel ? intval($sel['" + keyCol + "']) : 0; ?>\">\n";
  // The update script takes the key from its own request name, not from key_value. If the form
  // shows no input for it, a hidden one has to carry it; with two of that name, this.form would
  // yield a list instead of one element.
  if (r.key && r.key->ownRequest) {
    bool inForm = false;
    for (const php_field_s* f : formFields) inForm = inForm || f == r.key;
    if (!inForm)
      s += "<input type=\"hidden\" name=\"" + r.key->param + "\" value=\"<?php echo $sel ? intval($sel['" + keyCol +
           "']) : 0; ?>\">\n";
  }
  // Carries the common parameters through the POST, where the update script can't see the address
  // of this page. Names and PHP variables match except for uid and key, which are swapped below.
  for (const char* h : {"co", "b2b", "uidx", "tk", "uid", "cafe", "agc", "rsp", "dz", "crc", "cks", "key", "page",
                        "opcmd"}) {
    std::string var = std::string("$") + h;
    if (std::string(h) == "uid") var = "$login_id";
    if (std::string(h) == "key") var = "$bkey";
    if (std::string(h) == "opcmd") var = "$opcmd";
    s += std::string("<input type=\"hidden\" name=\"") + h + "\" value=\"<?php echo kv_html(" + var + "); ?>\">\n";
  }
  s += "<input type=\"hidden\" name=\"ret\" value=\"<?php echo kv_html(basename($_SERVER['SCRIPT_NAME'])); ?>\">\n";
  s += "<?php if ($sel) { ?>\n<input type=\"submit\" value=\"수정하기\">\n"
       "<input type=\"submit\" value=\"신규로 등록하기\" onclick=\"this.form.key_value.value=0;";
  // Clearing key_value changes the question asked by sendForm, while clearing the key's own input
  // makes the update script insert. Both are needed to store the shown record as a new one.
  if (r.key && r.key->ownRequest) s += "this.form." + r.key->param + ".value=0;";
  s += "\">\n<input type=\"button\" value=\"취소(전체목록)\" onclick=\"refreshList(0, 1, 'desc', '')\">\n"
       "<?php } else { ?>\n<input type=\"submit\" value=\"신규 등록\">\n"
       "<input type=\"button\" value=\"새로고침/전체보기\" onclick=\"refreshList(0, 1, 'desc', '')\">\n<?php } ?>\n";
  // The last lines close the PHP else branch that was opened before the HTML began.
  s += "</form>\n</body>\n</html>\n<?php\n}\n";
  return s;
}

// ------------------------------------------------------------------ C++ client
namespace {
// C++ type names as text: the member in the data structure and the class of the report item.
struct ClientKind {
  const char* member;
  const char* item;
};
// The member type also steers other choices: TCHAR* members are freed and passed as LPCTSTR,
// SYSTEMTIME members are passed by pointer. A new kind therefore needs a type that these places
// know, or changes there too.
ClientKind ClientKindOf(PhpKind k) {
  switch (k) {
    case PhpKind::Integer: return {"int", "CMyReportRecordItemNumber"};
    case PhpKind::Real: return {"double", "CMyReportRecordItemNumber"};
    case PhpKind::Date: case PhpKind::DateTime: return {"SYSTEMTIME", "CMyReportRecordItemDate"};
    case PhpKind::Time: return {"SYSTEMTIME", "CMyReportRecordItemTimeNum"};
    case PhpKind::Seconds: return {"int", "CMyReportRecordItemTimeNum"};
    case PhpKind::Check: return {"BYTE", "CMyReportRecordItemCheck"};
    case PhpKind::Options: return {"BYTE", "CMyRecItemOptions"};
    case PhpKind::Password: return {"TCHAR*", "CMyReportRecordItemPassword"};
    default: return {"TCHAR*", "CXTPReportRecordItemText"};
  }
}
bool IsTextMember(PhpKind k) { return std::string(ClientKindOf(k).member) == "TCHAR*"; }
}  // namespace

std::string PhpMakeClientHeader(const std::string& table, const std::vector<php_field_s>& fields,
                                const php_gen_options_s& o) {
  (void)o;
  // A table name may carry a schema, as in dbo.ITEM. The dot can't be part of an identifier, so
  // the generated names use dbo_ITEM.
  std::string T = table;
  std::replace(T.begin(), T.end(), '.', '_');
  std::string s;
  s += "#ifndef _CUSTOM_" + T + "_DATA__DEFINED_\n#define _CUSTOM_" + T + "_DATA__DEFINED_\n#pragma once\n";
  s += "// Data of the table " + T + " for a report control, the web scripts and a local SQLite database.\n";
  s += "/*\n";
  std::string def = PhpMakeColumnDefText(table, fields);
  // The definition stands inside a block comment of the header, which this pair of characters
  // would end early.
  ReplaceAll(&def, "*/", "* /");
  s += def;
  s += "*/\n";
  s += "#include <vector>\n#include <cstdlib>\n#include <curl/curl.h>\n#include \"my_report_record.h\"\n\n";
  s += "class CMyReportCtrl;\n\n";
  s += "typedef struct " + T + "_data_s {\n  BYTE m_modified;\n";
  // The members, the enum, the constructor and the accessors below all walk this list, so a field
  // left out by InClient() is missing from them alike.
  std::vector<const php_field_s*> client;
  for (const php_field_s& f : fields)
    if (f.InClient()) client.push_back(&f);
  for (const php_field_s* f : client) s += "  " + std::string(ClientKindOf(PhpKindOf(*f)).member) + " " + f->column + ";\n";
  s += "} " + T + "_data_t;\n";
  s += "typedef std::vector<" + T + "_data_t*> " + T + "_data_list_t;\n";
  s += "typedef " + T + "_data_list_t::iterator " + T + "_data_list_iter_t;\n\n";
  s += "inline void Free_" + T + "_Data(" + T + "_data_t* data, BOOL freeSelf) {\n  if (!data) return;\n";
  // Text members are released with free, so they must come from malloc or a function like _tcsdup.
  // The structure itself is freed only with freeSelf; the list version passes TRUE, so its entries
  // have to be heap blocks too.
  for (const php_field_s* f : client)
    if (IsTextMember(PhpKindOf(*f)))
      s += "  if (data->" + f->column + ") { free(data->" + f->column + "); data->" + f->column + " = nullptr; }\n";
  s += "  if (freeSelf) free(data);\n}\n";
  s += "inline void Free_" + T + "_DataList(" + T + "_data_list_t* list) {\n  if (!list) return;\n";
  s += "  for (" + T + "_data_list_iter_t it = list->begin(); it != list->end(); ++it) Free_" + T +
       "_Data(*it, TRUE);\n  list->clear();\n}\n\n";
  // Index 0 is a blank column in front, so the first field has index 1 and COLS_MAX is the number
  // of fields plus one.
  s += "enum {\n  " + T + "_COL_0 = 0,\n";
  for (const php_field_s* f : client) s += "  " + T + "_COL_" + Upper(f->column) + ",\n";
  s += "  " + T + "_COLS_MAX\n};\n\n";
  s += "class C" + T + "_Record : public CMyReportRecordBase {\n public:\n  C" + T + "_Record(";
  std::vector<std::string> args;
  for (const php_field_s* f : client) {
    const PhpKind k = PhpKindOf(*f);
    std::string type = ClientKindOf(k).member;
    // Structure members become read-only parameters: text as LPCTSTR, dates as a pointer to const.
    if (type == "TCHAR*") type = "LPCTSTR";
    if (type == "SYSTEMTIME") type = "const SYSTEMTIME*";
    args.push_back(type + " _" + f->column);
  }
  args.push_back("int _bModified = 0");
  s += Join(args, ", ") + ") {\n";
  // Fills the blank column 0. The items after it are added in field order, which is what makes the
  // _COL_ values valid indexes for the accessors.
  s += "    AddItem(new CXTPReportRecordItemText(u\"\"));\n";
  for (const php_field_s* f : client) {
    const PhpKind k = PhpKindOf(*f);
    const std::string a = "_" + f->column;
    switch (k) {
      case PhpKind::Integer: s += "    AddItem(new CMyReportRecordItemNumber(" + a + "));\n"; break;
      case PhpKind::Real: s += "    AddItem(new CMyReportRecordItemNumber(" + a + ", 2, u\"%.2lf\"));\n"; break;
      case PhpKind::Check: s += "    AddItem(new CMyReportRecordItemCheck(" + a + "));\n"; break;
      case PhpKind::Options: s += "    AddItem(new CMyRecItemOptions(" + a + "));\n"; break;
      case PhpKind::Time: s += "    AddItem(new CMyReportRecordItemTimeNum(" + a + ", 0, 0xE0E0E0));\n"; break;
      case PhpKind::Seconds: s += "    AddItem(new CMyReportRecordItemTimeNum(" + a + ", 0, 0xE0E0E0));\n"; break;
      case PhpKind::Date: s += "    AddItem(new CMyReportRecordItemDate(" + a + ", u\"%Y-%m-%d\"));\n"; break;
      case PhpKind::DateTime:
        s += "    AddItem(new CMyReportRecordItemDate(" + a + ", u\"%Y-%m-%d %H:%M:%S\"));\n";
        break;
      case PhpKind::Password: s += "    AddItem(new CMyReportRecordItemPassword(" + a + "));\n"; break;
      case PhpKind::File:
        s += "    {\n      CXTPReportRecordItem* item = AddItem(new CXTPReportRecordItemText(" + a + "));\n";
        s += "      CXTPReportRecordItemControl* button = item->GetItemControls()->AddControl(xtpItemControlTypeButton);\n";
        s += "      button->m_strCaption = u\"...\";\n      button->m_nAlignment = 2;\n    }\n";
        break;
      default: s += "    AddItem(new CXTPReportRecordItemText(" + a + "));\n";
    }
  }
  s += "    SetModified(_bModified, 0, 0);\n  }\n";
  // One getter and setter pair per field, named by IdentOf: user_name gives GetUserName and
  // SetUserName. Dates are returned through a reference, and options and times get an extra getter
  // for their text.
  for (const php_field_s* f : client) {
    const PhpKind k = PhpKindOf(*f);
    const std::string id = IdentOf(f->column);
    const std::string col = T + "_COL_" + Upper(f->column);
    switch (k) {
      case PhpKind::Integer:
        s += "  int Get" + id + "() { return static_cast<int>(GetNumberValue(" + col + ")); }\n";
        s += "  void Set" + id + "(int v) { SetNumberValue(" + col + ", v); }\n";
        break;
      case PhpKind::Real:
        s += "  double Get" + id + "() { return GetNumberValue(" + col + "); }\n";
        s += "  void Set" + id + "(double v) { SetNumberValue(" + col + ", v); }\n";
        break;
      case PhpKind::Check:
        s += "  BYTE Get" + id + "() { return static_cast<BYTE>(GetCheckValue(" + col + ")); }\n";
        s += "  void Set" + id + "(BYTE v) { SetCheckValue(" + col + ", v); }\n";
        break;
      case PhpKind::Options:
        s += "  BYTE Get" + id + "() { return static_cast<BYTE>(GetOptionsValue(" + col + ")); }\n";
        s += "  CString Get" + id + "Text() { return GetOptionsText(" + col + "); }\n";
        s += "  void Set" + id + "(BYTE v) { SetOptionsValue(" + col + ", v); }\n";
        break;
      case PhpKind::Time: case PhpKind::Seconds:
        s += "  DWORD Get" + id + "() { return GetTimeSeconds(" + col + "); }\n";
        s += "  CString Get" + id + "Text() { TCHAR t[64] = {}; GetTimeSecondsByText(" + col + ", t); return CString(t); }\n";
        s += "  void Set" + id + "(DWORD v) { SetTimeSeconds(" + col + ", v); }\n";
        break;
      case PhpKind::Date: case PhpKind::DateTime:
        s += "  int Get" + id + "(SYSTEMTIME& v) { return GetDateValue(" + col + ", v); }\n";
        s += "  void Set" + id + "(const SYSTEMTIME& v) { SetDateValue(" + col + ", v); }\n";
        break;
      default:
        s += "  CString Get" + id + "() { return GetTextValue(" + col + "); }\n";
        s += "  void Set" + id + "(LPCTSTR v) { SetTextValue(" + col + ", v); }\n";
    }
  }
  s += "};\n\n";
  std::vector<std::string> saveArgs;
  for (const php_field_s* f : client) {
    const PhpKind k = PhpKindOf(*f);
    std::string type = ClientKindOf(k).member;
    if (type == "TCHAR*") type = "LPCTSTR";
    if (type == "SYSTEMTIME") type = "const SYSTEMTIME*";
    saveArgs.push_back(type + " " + f->column);
  }
  s += "int Save_" + T + "_DataToRemote(CURL* curl, CMyReportCtrl* report" +
       (saveArgs.empty() ? std::string() : ", " + Join(saveArgs, ", ")) + ");\n";
  s += "int Save_" + T + "_DataObjToRemote(CURL* curl, CMyReportCtrl* report, " + T + "_data_t *obj);\n";
  s += "#endif  // _CUSTOM_" + T + "_DATA__DEFINED_\n";
  return s;
}

std::string PhpMakeClientSource(const std::string& table, const std::vector<php_field_s>& fields,
                                const php_gen_options_s& o, const std::string& headerName) {
  std::string T = table;
  std::replace(T.begin(), T.end(), '.', '_');
  std::vector<const php_field_s*> client;
  for (const php_field_s& f : fields)
    if (f.InClient()) client.push_back(&f);
  std::string listPath = o.listApiPath, upPath = o.updateApiPath;
  // The script address is put together from the name without its extension and the server's script
  // type, so item_list.php is passed on as item_list.
  auto stripExt = [](std::string p) {
    const size_t dot = p.rfind('.');
    return dot == std::string::npos ? p : p.substr(0, dot);
  };
  std::string s;
  s += "/*\n * Pieces to copy into a dialog class of your own (CXXX below).\n *\n";
  s += " * Precompiled header (stdafx.h):\n *   #define _XTPLIB_DLL_LINK_ON   // turns on the report-control code below\n";
  s += " *   #include <XTToolkitPro.h>\n *   #define _XTP_EXCLUDE_CALENDAR\n *   #define _XTP_EXCLUDE_SYNTAXEDIT\n *\n";
  s += " * Project settings:\n *   include folders: $(BRENNIC)\\include;$(CXIMAGE)\\include;$(SQLITE)\\include;$(XTP)\\include\n";
  s += " *   preprocessor definitions: _XTPLIB_DLL_LINK_ON;_CUSTOM_DB_SAVE_CODE_ENABLED\n";
  s += " *   library folders: $(BRENNIC)\\lib;$(CXIMAGE)\\lib;$(SQLITE)\\lib;$(XTP)\\lib\n";
  s += " *   import libraries: Brennic.lib;cximage.lib;sqlite3.lib;ToolkitPro.lib;libcurl.lib\n */\n\n";
  s += "#ifdef _XTPLIB_DLL_LINK_ON\n#include \"" + headerName + "\"\n#define _CUSTOM_DB_SAVE_CODE_ENABLED\n#endif\n\n";
  s += "/* class CXXX : public CDialog {\n *  ...\n *  CMyReportCtrl m_report_ctl;\n *  sqlite3* m_db = nullptr;\n"
       " *  TCHAR m_szDbPath[MAX_PATH];\n *  BOOL CreateReportCtrl(CMyReportCtrl *report, UINT ctrl_id, CWnd *pParent, int x, "
       "int y, int width, int height);\n *  BOOL LoadRemoteDataByXML(CURL* curl, CMyReportCtrl *report, int page, int "
       "pageItemSize);\n *  int LoadLocalDb(sqlite3 *db, int page, int pageItemSize);\n *  BOOL SaveDataToLocalDb(sqlite3 *db, " +
       T + "_data_t *data, BOOL isExistData, BOOL forceAdd, int *dwError);\n *  int AddNewTestData(sqlite3 *db, int "
       "dataCnt);\n *  int OpenLocalDB();\n *  void CloseLocalDB();\n * };\n */\n\n";
  // The statement holds no quote; its ",\\" line breaks continue the literal.
  s += "static const char* k_" + T + "_CreateSql = \"" + PhpMakeCreateTableSql(table, fields) + "\";\n\n";
  s += "BOOL CXXX::OnInitDialog() {\n  CDialog::OnInitDialog();\n  CRect rc;\n  GetClientRect(&rc);\n";
  s += "  CreateReportCtrl(&m_report_ctl, 5001, this, 10, rc.Height() / 2, rc.Width() - 20, rc.Height() / 2 - 10);\n";
  s += "  GfxGetExeDir(m_szDbPath);\n  _tcscat(m_szDbPath, _T(\"my_data.db\"));\n";
  s += "  if (OpenLocalDB() == SQLITE_OK) {\n    AddNewTestData(m_db, 50);\n    LoadLocalDb(m_db, 1, 50);\n  }\n  return TRUE;\n}\n\n";
  s += "int CXXX::OpenLocalDB() {\n  int rc = sqlite3_open16_v2(m_szDbPath, &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "
       "nullptr);\n  if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, k_" + T + "_CreateSql, nullptr, nullptr, nullptr);\n  return rc;\n}\n\n";
  s += "void CXXX::CloseLocalDB() {\n  if (m_db) sqlite3_close(m_db);\n  m_db = nullptr;\n}\n\n";
  // report columns
  std::string cols = ":#7;";
  for (size_t i = 0; i < client.size(); ++i) {
    const php_field_s& f = *client[i];
    // The idx column is hidden whether or not the entry asks for it; for the rest the widths
    // follow the same rule as PhpMakeColumnDefText.
    const int width = f.column == "idx" ? 0 : (f.hidden ? 0 : (PhpKindOf(f) == PhpKind::Check ? 40 : 70));
    // The text starts with the blank column, which keeps the report's columns in step with the
    // enum. Fields "$idx" and "name" without a label function give ":#7;idx:?0;name:70".
    cols += (i ? ";" : "") + Label(o, f) + ":" + (f.key ? "?" : "") + std::to_string(width);
  }
  s += "BOOL CXXX::CreateReportCtrl(CMyReportCtrl *report, UINT ctrl_id, CWnd *pParent, int x, int y, int width, int "
       "height) {\n";
  s += "  GfxInitReportCtrl4(report, x, y, width, height, pParent, ctrl_id, WS_CHILD | WS_VISIBLE | WS_BORDER, 1, 1, 0, 0, "
       "0, 0, 1, 0, 0,\n                     _T(\"" + CEscape(cols) + "\"), 70, ';', 0, 0, 0);\n";
  s += "  report->EnableDragDrop(_T(\"" + T + "_Report\"), xtpReportAllowDrag | xtpReportAllowDrop);\n  return TRUE;\n}\n\n";
  // remote load
  s += "BOOL CXXX::LoadRemoteDataByXML(CURL* curl, CMyReportCtrl *report, int page, int pageItemSize) {\n";
  s += "  login_info_s* login = GetLoginInfo();\n  if (!login || login->user_idx <= 0) return FALSE;\n";
  s += "  char url[1024];\n  StrMakeScriptApiUrl(url, GetRunSetting()->web_api_url, _T(\"" + stripExt(listPath) +
       "\"), GetRunSetting()->server_script_type, nullptr, nullptr, nullptr);\n";
  s += "  std::string form = GfxMakeLoginFormFields(login);\n";
  s += "  form += \"&rsp=xml&b2b=\" + std::string(login->b2b) + \"&all=1&page=\" + std::to_string(page) + \"&cnt=\" + "
       "std::to_string(pageItemSize);\n";
  s += "  form += \"&st=\" + FilterStartDate() + \"&end=\" + FilterEndDate();\n";
  s += "  long status = 0;\n  std::string reply = PostForm(curl, url, form, &status);\n";
  s += "  if (status == 404) return -5;\n  if (status != 200) return FALSE;\n";
  s += "  TiXmlDocument doc;\n  doc.Parse(reply.c_str(), nullptr, LooksLikeUtf8(reply) ? TIXML_ENCODING_UTF8 : "
       "TIXML_ENCODING_LEGACY);\n";
  s += "  TiXmlElement* items = doc.FirstChildElement(\"data\") ? doc.FirstChildElement(\"data\")->FirstChildElement(\"items\") : "
       "nullptr;\n";
  s += "  for (TiXmlElement* item = items ? items->FirstChildElement(\"item\") : nullptr; item; item = "
       "item->NextSiblingElement(\"item\")) {\n";
  std::vector<std::string> recArgs;
  for (const php_field_s* f : client) {
    const PhpKind k = PhpKindOf(*f);
    const std::string a = "item->Attribute(\"" + f->column + "\")";
    // One conversion per constructor parameter, in field order, chosen by kind so that the
    // argument fits the parameter's type.
    if (IsIntegerKind(k)) recArgs.push_back("AttrInt(" + a + ")");
    else if (k == PhpKind::Real) recArgs.push_back("AttrDouble(" + a + ")");
    else if (IsDateKind(k)) recArgs.push_back("AttrDate(" + a + ")");
    else recArgs.push_back("AttrText(" + a + ")");
  }
  // The last argument is the modified flag: a record just loaded has no changes to save.
  recArgs.push_back("0");
  s += "    report->AddRecord(new C" + T + "_Record(" + Join(recArgs, ", ") + "));\n  }\n";
  s += "  report->Populate();\n  return TRUE;\n}\n\n";
  // remote save
  std::vector<std::string> saveArgs;
  for (const php_field_s* f : client) {
    std::string type = ClientKindOf(PhpKindOf(*f)).member;
    if (type == "TCHAR*") type = "LPCTSTR";
    if (type == "SYSTEMTIME") type = "const SYSTEMTIME*";
    saveArgs.push_back(type + " " + f->column);
  }
  // Builds the body for both save functions. With obj the values are members of the structure,
  // otherwise they are parameters of the function.
  auto saveBody = [&](bool obj) {
    std::string b;
    b += "  login_info_s* login = GetLoginInfo();\n  if (!login || login->user_idx <= 0) return 0;\n";
    b += "  char url[1024];\n  StrMakeScriptApiUrl(url, GetRunSetting()->web_api_url, _T(\"" + stripExt(upPath) +
         "\"), GetRunSetting()->server_script_type, nullptr, nullptr, nullptr);\n";
    b += "  curl_mime* mime = curl_mime_init(curl);\n  AddLoginFormFields(mime, login);\n";
    b += "  AddFormText(mime, \"rsp\", \"xml\");\n  AddFormText(mime, \"b2b\", login->b2b);\n"
         "  AddFormInt(mime, \"nth\", -1);\n  AddFormInt(mime, \"op\", 1);\n";
    for (const php_field_s* f : client) {
      const PhpKind k = PhpKindOf(*f);
      const std::string v = obj ? "obj->" + f->column : f->column;
      // The request name is sent, because RequestLines in the update script reads each field under
      // that name.
      const std::string p = "\"" + f->param + "\"";
      if (IsIntegerKind(k)) b += "  AddFormInt(mime, " + p + ", " + v + ");\n";
      else if (k == PhpKind::Real) b += "  AddFormDouble(mime, " + p + ", " + v + ");\n";
      else if (k == PhpKind::Time) b += "  AddFormTime(mime, " + p + ", " + (obj ? "&" + v : v) + ");\n";
      else if (IsDateKind(k)) b += "  AddFormDateTime(mime, " + p + ", " + (obj ? "&" + v : v) + ");\n";
      else if (k == PhpKind::File) b += "  AddFormFile(mime, " + p + ", " + v + ");\n";
      else b += "  AddFormText(mime, " + p + ", " + v + ");\n";
    }
    b += "  long status = 0;\n  std::string reply = PostMime(curl, url, mime, &status);\n  curl_mime_free(mime);\n";
    b += "  TiXmlDocument doc;\n  doc.Parse(reply.c_str(), nullptr, TIXML_ENCODING_UTF8);\n";
    b += "  TiXmlElement* data = doc.FirstChildElement(\"data\");\n  if (!data) return 0;\n";
    b += "  int del_cnt = AttrInt(data->Attribute(\"del_cnt\")), add_cnt = AttrInt(data->Attribute(\"add_cnt\")), up_cnt = "
         "AttrInt(data->Attribute(\"up_cnt\"));\n";
    b += "  (void)del_cnt; (void)add_cnt; (void)up_cnt;\n";
    b += "  int num = 0, cnt = 0;\n  CString msg;\n";
    b += "  if (TiXmlElement* error = data->FirstChildElement(\"error\")) {\n    num = AttrInt(error->Attribute(\"num\"));\n"
         "    cnt = AttrInt(error->Attribute(\"cnt\"));\n    msg = AttrText(error->Attribute(\"msg\"));\n  }\n";
    // The record's key on success and 0 on failure, so a caller can tell the two apart and learn
    // the number of a new record.
    b += "  return (num == 0 && cnt == 0) ? AttrInt(data->Attribute(\"idx\")) : 0;\n";
    return b;
  };
  s += "int CXXX::Save_" + T + "_DataToRemote(CURL* curl, CMyReportCtrl *report" +
       (saveArgs.empty() ? std::string() : ", " + Join(saveArgs, ", ")) + ") {\n" + saveBody(false) + "}\n\n";
  s += "int CXXX::Save_" + T + "_DataToRemote(CURL* curl, CMyReportCtrl *report, " + T + "_data_t *obj) {\n" +
       saveBody(true) + "}\n\n";
  // local load
  std::vector<std::string> colNames;
  for (const php_field_s* f : client) colNames.push_back(f->column);
  s += "int CXXX::LoadLocalDb(sqlite3 *db, int page, int pageItemSize) {\n";
  // Page 0 or a negative page means the first, and fewer than 5 rows are raised to 5, which keeps
  // the offset from going negative. Page 3 of 50 rows skips 100.
  s += "  if (page < 1) page = 1;\n  if (pageItemSize < 5) pageItemSize = 5;\n";
  s += "  sqlite3_stmt* st = nullptr;\n  int rows = 0;\n";
  s += "  if (sqlite3_prepare_v2(db, \"SELECT " + Join(colNames, ", ") + " FROM " + table +
       " LIMIT ? OFFSET ?\", -1, &st, nullptr) != SQLITE_OK) return 0;\n";
  s += "  sqlite3_bind_int(st, 1, pageItemSize);\n  sqlite3_bind_int(st, 2, (page - 1) * pageItemSize);\n";
  s += "  while (sqlite3_step(st) == SQLITE_ROW) {\n";
  std::vector<std::string> reads, decls;
  // SQLite numbers the result columns from 0 in SELECT order, so i matches colNames. Numbers are
  // read in place, while dates and texts need a variable declared first: a date because its
  // address is passed.
  for (size_t i = 0; i < client.size(); ++i) {
    const PhpKind k = PhpKindOf(*client[i]);
    const std::string n = std::to_string(i);
    if (IsIntegerKind(k)) reads.push_back("sqlite3_column_int(st, " + n + ")");
    else if (k == PhpKind::Real) reads.push_back("sqlite3_column_double(st, " + n + ")");
    else if (IsDateKind(k)) {
      decls.push_back("    SYSTEMTIME t" + n + " = TextToSystemTime(reinterpret_cast<const char*>(sqlite3_column_text(st, " +
                      n + ")));\n");
      reads.push_back("&t" + n);
    } else {
      decls.push_back("    CString s" + n + " = Utf8ToText(reinterpret_cast<const char*>(sqlite3_column_text(st, " + n +
                      ")));\n");
      reads.push_back("s" + n);
    }
  }
  for (const std::string& d : decls) s += d;
  // Again the modified flag, here for rows read from the local database.
  reads.push_back("0");
  s += "    m_report_ctl.AddRecord(new C" + T + "_Record(" + Join(reads, ", ") + "));\n    ++rows;\n  }\n";
  s += "  sqlite3_finalize(st);\n  m_report_ctl.Populate();\n  return rows;\n}\n\n";
  // local save
  std::vector<std::string> sets, marks;
  // Both statements list the columns in the same order, so one series of binds serves INSERT and
  // UPDATE.
  for (const php_field_s* f : client) {
    sets.push_back(f->column + " = ?");
    marks.push_back("?");
  }
  s += "#ifdef _CUSTOM_DB_SAVE_CODE_ENABLED\n";
  s += "BOOL CXXX::SaveDataToLocalDb(sqlite3 *db, " + T + "_data_t *data, BOOL isExistData, BOOL forceAdd, int *dwError) "
       "{\n";
  s += "  if (!forceAdd && !data->m_modified) return TRUE;\n";
  // An update needs both a key and the caller's word that the row exists; a positive key alone
  // leads to an insert with that key.
  s += "  const BOOL update = data->idx > 0 && isExistData;\n";
  // A new row without a key gets the largest one plus one, and the number is also left in the
  // caller's structure.
  s += "  if (!update && data->idx <= 0) data->idx = MaxIdx(db, \"" + table + "\") + 1;\n";
  s += "  const char* sql = update ? \"UPDATE " + table + " SET " + Join(sets, ", ") + " WHERE idx = ?\"\n"
       "                            : \"INSERT INTO " + table + " (" + Join(colNames, ", ") + ") VALUES (" + Join(marks, ", ") +
       ")\";\n";
  s += "  sqlite3_stmt* st = nullptr;\n  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);\n";
  s += "  if (rc == SQLITE_OK) {\n";
  for (size_t i = 0; i < client.size(); ++i) {
    const PhpKind k = PhpKindOf(*client[i]);
    // SQLite counts bind positions from 1, while i starts at 0.
    const std::string n = std::to_string(i + 1);
    const std::string v = "data->" + client[i]->column;
    if (IsIntegerKind(k)) s += "    sqlite3_bind_int(st, " + n + ", " + v + ");\n";
    else if (k == PhpKind::Real) s += "    sqlite3_bind_double(st, " + n + ", " + v + ");\n";
    else if (IsDateKind(k)) s += "    BindSystemTime(st, " + n + ", &" + v + ");\n";
    else s += "    BindText(st, " + n + ", " + v + ");\n";
  }
  // The condition's mark follows the SET list: with four fields it's the fifth. The INSERT has no
  // such mark, hence the test.
  s += "    if (update) sqlite3_bind_int(st, " + std::to_string(client.size() + 1) + ", data->idx);\n";
  // SQLITE_DONE is what a finished INSERT or UPDATE returns, so it's the success value tested
  // below and the modified flag is cleared only then.
  s += "    rc = sqlite3_step(st);\n    sqlite3_finalize(st);\n  }\n";
  s += "  if (dwError) *dwError = rc;\n  if (rc != SQLITE_DONE) return FALSE;\n  data->m_modified = 0;\n  return TRUE;\n}\n";
  s += "#endif\n\n";
  s += "int CXXX::AddNewTestData(sqlite3 *db, int dataCnt) {\n  int saved = 0;\n";
  // The structure is a local variable, so Free_ is called with FALSE below: it releases the copied
  // title but not the structure.
  s += "  for (int i = 1; i <= dataCnt; ++i) {\n    " + T + "_data_t data = {};\n    data.idx = i;\n";
  s += "    CString title;\n    title.Format(_T(\"Test %d\"), i);\n    data.title = _tcsdup(title);\n";
  s += "#ifdef _CUSTOM_DB_SAVE_CODE_ENABLED\n    int error = 0;\n    if (SaveDataToLocalDb(db, &data, FALSE, TRUE, &error)) "
       "++saved;\n#endif\n";
  s += "    Free_" + T + "_Data(&data, FALSE);\n  }\n  return saved;\n}\n";
  return s;
}

// ------------------------------------------------------------------ writing
namespace {
std::string Crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // The carriage return of an existing pair is skipped and written again with its line feed, so
    // "\r\n" isn't doubled. A single carriage return is kept.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') out += '\r';
    out += text[i];
  }
  return out;
}

// Written to a temporary file beside the target and moved over it when complete.
bool WriteWhole(const std::string& path, const std::string& text) {
  // The temporary file lies in the target's folder because rename works only within one file
  // system.
  const std::string temp = path + ".tmp~";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const std::string body = Crlf(text);
  const bool ok = std::fwrite(body.data(), 1, body.size(), f) == body.size();
  // fclose stands first so that it runs in either case; it also flushes, and may be the first call
  // to report a full disk. The rename happens only after a complete write, so a failure leaves the
  // earlier target as it was.
  if (std::fclose(f) != 0 || !ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
}  // namespace

int PhpWriteGeneratedFiles(const std::string& updatePath, const std::string& tableIn, const std::string& fieldText,
                           const php_gen_options_s& options) {
  // The name is placed in SQL and in PHP strings, so characters other than ASCII letters, digits,
  // '_' and '.' are dropped: "my-item" becomes myitem.
  std::string table;
  for (char c : tableIn)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') table += c;
  if (table.empty()) table = "TABLE_NAME";
  const php_output_names_s names = PhpOutputNames(updatePath);
  const std::vector<php_field_s> fields = PhpParseFieldList(fieldText);
  php_gen_options_s o = options;
  // Without a path for the scripts the output file's own name is used in lower case:
  // out/Item_Up.php gives item_up.php.
  if (o.updateApiPath.empty()) {
    const size_t slash = updatePath.find_last_of("/\\");
    o.updateApiPath = Lower(slash == std::string::npos ? updatePath : updatePath.substr(slash + 1));
  }
  // The source includes the header by its bare name, as both are written to the same folder.
  std::string header = names.header;
  const size_t slash = header.find_last_of("/\\");
  if (slash != std::string::npos) header = header.substr(slash + 1);
  int written = 0;
  if (!fields.empty()) {
    written += WriteWhole(names.update, PhpMakeUpdateScript(table, fields, o));
    written += WriteWhole(names.list, PhpMakeListScript(table, fields, o));
  } else {
    // With no usable field the two scripts are written empty, so an earlier version of them
    // doesn't remain in place. The C++ files are still generated.
    written += WriteWhole(names.update, "");
    written += WriteWhole(names.list, "");
  }
  written += WriteWhole(names.header, PhpMakeClientHeader(table, fields, o));
  written += WriteWhole(names.source, PhpMakeClientSource(table, fields, o, header));
  // A run that could write none of its files made nothing.
  return written > 0 ? static_cast<int>(fields.size()) : 0;
}

// ------------------------------------------------------------------ text tools
int PhpApplyTextTool(int command, std::u16string* text) {
  // Returns the number of replacements. As in ReplaceAll, the search resumes behind the inserted
  // text; otherwise command 1088, whose replacement contains the comma it looks for, wouldn't end.
  auto replace = [&](std::u16string_view from, std::u16string_view to) {
    int n = 0;
    for (size_t at = 0; (at = text->find(from, at)) != std::u16string::npos; at += to.size(), ++n)
      text->replace(at, from.size(), to);
    return n;
  };
  switch (command) {
    case 1088: return replace(u",", u",\r\n");
    case 1089: return replace(u"\n", u"\r\n");
    case 1090: return replace(u"\n", u"");
    case 1091: return replace(u"`", u"");
    case 1092: {
      // Line pairs to one line: real line ends are marked first, single CRs
      // become line ends, the marks go back, then blank lines are folded.
      int n = 0;
      // The mark is a backspace character in place of the carriage return. "a\r\n\r\nb" keeps both
      // its line ends through the next steps, gets them back, and the folding turns it into
      // "a\r\nb" with a result of 1.
      replace(u"\r\n", u"\b\n");
      n += replace(u"\n\n", u"\r\n\r\n");
      n += replace(u"\r", u"\r\n");
      replace(u"\b\n", u"\r\n");
      // A pass halves a run of line ends, because it continues behind each replacement: eight
      // become four, two and one after three passes. The result grows by one for a pass that
      // changed something, not by the number of places.
      for (int pass = 0; pass < 3; ++pass)
        if (replace(u"\r\n\r\n", u"\r\n") > 0) ++n;
      return n;
    }
    default: return 0;
  }
}
