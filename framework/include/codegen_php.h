#pragma once
// The PHP and SQL code generator: from a table definition typed by the user it
// writes two PHP web scripts (an update script and a list script), and a C++
// client pair (a data header and a source file) for a desktop program built on
// this framework.
//
// Contract:
// - Texts in and out are UTF-8 (std::string). The definition is "<table>(<fields>)"
//   or a CREATE TABLE statement; see PhpSplitTableDefinition and PhpParseFieldEntry.
// - The generated PHP passes every request value to the database as a bound
//   parameter (numbers converted first); table and column names come only from
//   the definition, whose names are reduced to [a-z0-9_].
// - Files are written in UTF-8 without byte-order mark, every line feed written
//   as "\r\n"; an existing file is overwritten; a file that cannot be written is
//   skipped and the others are still written.
// - Nothing here needs a window; the editor dialog (png9_editor_php.cpp) asks the
//   questions and calls PhpWriteGeneratedFiles.
#include <functional>
#include <string>
#include <vector>

#include "brennic_api.h"

// Login kind bits of the generated scripts.
#define PHP_LOGIN_REQUIRED 1   // the scripts require a login
#define PHP_LOGIN_WORDPRESS 2  // the login is verified against the WordPress user table
// Database kinds.
#define PHP_DB_MSSQL 1
#define PHP_DB_MYSQL 2
#define PHP_DB_POSTGRESQL 4

// Field entries longer than this are cut.
#define PHP_FIELD_ENTRY_MAX 99

// One field of the definition.
struct php_field_s {
  std::string name;     // the name as written (markers and type removed)
  std::string var;      // variable name: [a-z0-9_], "_<number>" when the entry gives none
  std::string param;    // request parameter
  std::string column;   // column name in SQL and the C++ client
  std::string sqlType;  // the SQL type as written, with "(size)" (empty for ":" kinds and untyped entries)
  std::string sqlBase;  // the SQL type's word in lower case ("varchar"), empty without type
  int size = 0;         // the size in parentheses, 0 without
  char kind = 's';      // kind letter (see PhpKindOf)
  char colType = 'n';   // type letter of the report's column definition
  bool key = false;         // "$": part of the primary key
  bool clientSkip = false;  // "?": left out of the C++ client (a key field keeps it)
  bool options = false;     // "%"
  bool check = false;       // "^"
  bool password = false;    // "@"
  bool form = false;        // ">": shown in the edit form
  bool required = false;    // ">>": shown in the form and required
  bool file = false;        // "+": file upload
  bool hidden = false;      // "-" or "#"
  bool ownRequest = true;   // false for com_idx, cate_idx and agency_idx (read by the fixed part)
  bool InClient() const { return !clientSkip || key; }
};

// The field kinds as the generator treats them.
enum class PhpKind { Integer, Real, Date, DateTime, Time, Seconds, Check, Options, Password, Raw, File, Text, QText };
BRENNIC_API PhpKind PhpKindOf(const php_field_s& field);

// Splits a definition into table name and field text; false when the text holds
// no "(" after its first character or gives no table name or no fields.
BRENNIC_API bool PhpSplitTableDefinition(const std::string& text, std::string* table, std::string* fields);
// The field text cut into entries at the first separator that occurs (line
// feed, carriage return, tab; else ";", else ",", else ";"); entries are not yet trimmed.
BRENNIC_API std::vector<std::string> PhpSplitFieldEntries(const std::string& fields);
// One entry (number from 1, for the unnamed form); false for an empty entry or
// a key clause ("primary", "NULL").
BRENNIC_API bool PhpParseFieldEntry(const std::string& entry, int number, php_field_s* out);
// Every entry of the field text, in order.
BRENNIC_API std::vector<php_field_s> PhpParseFieldList(const std::string& fields);
// The variable name of a field name.
BRENNIC_API std::string PhpVarName(const std::string& name);

// The names of the outputs from the chosen update-script path.
struct php_output_names_s {
  std::string update, list, source, header;
};
BRENNIC_API php_output_names_s PhpOutputNames(const std::string& updatePath);
// The default update-script name for a table ("%s_up.php": lower case, a
// trailing "_list" removed, a leading "wx_" left out).
BRENNIC_API std::string PhpDefaultUpdateName(const std::string& table);

struct php_gen_options_s {
  int login = 0;           // PHP_LOGIN_* bits
  int db = PHP_DB_MYSQL;   // PHP_DB_*
  int listChoice = 1;      // 1: the HTML list shows key, form and file fields; 0: every field not hidden
  std::string updateUrl;   // web-API address of the update script (samples and the C++ client)
  std::string listUrl;     // web-API address of the list script
  std::string updateApiPath, listApiPath;  // "<folder>/<file>" of both scripts, lower case
  std::string ogTitle, ogDescription, ogImage, ogUrl;  // the list page's Open Graph values
  // The display label of a field (null or a result of nothing, "null" or one
  // character: the name itself).
  std::function<std::string(const std::string& name)> label;
};

// The pieces, each a whole text with "\n" line ends.
BRENNIC_API std::string PhpMakeUpdateScript(const std::string& table, const std::vector<php_field_s>& fields,
                                            const php_gen_options_s& options);
BRENNIC_API std::string PhpMakeListScript(const std::string& table, const std::vector<php_field_s>& fields,
                                          const php_gen_options_s& options);
// "CREATE TABLE IF NOT EXISTS <table> (...)" of the fields.
BRENNIC_API std::string PhpMakeCreateTableSql(const std::string& table, const std::vector<php_field_s>& fields);
// The report's column definition text: "ENG=<table>;", "FIELDS=", "TYPES=", "WIDTHS=" (one line each).
BRENNIC_API std::string PhpMakeColumnDefText(const std::string& table, const std::vector<php_field_s>& fields);
BRENNIC_API std::string PhpMakeClientHeader(const std::string& table, const std::vector<php_field_s>& fields,
                                            const php_gen_options_s& options);
BRENNIC_API std::string PhpMakeClientSource(const std::string& table, const std::vector<php_field_s>& fields,
                                            const php_gen_options_s& options, const std::string& headerName);

// Writes the four outputs of the chosen update-script path (UTF-8 file system
// path); an empty table name counts as "TABLE_NAME". With no field the PHP
// files are created empty. The number of fields; 0 when none of the files
// could be written.
BRENNIC_API int PhpWriteGeneratedFiles(const std::string& updatePath, const std::string& table,
                                       const std::string& fieldText, const php_gen_options_s& options);

// The text tools of the DB-script edit: 1088 "," -> ",\r\n", 1089 "\n" ->
// "\r\n", 1090 "\n" removed, 1091 backquotes removed, 1092 two lines to one.
// Returns the number of changes made (the text is changed in place).
BRENNIC_API int PhpApplyTextTool(int command, std::u16string* text);
