#pragma once
// Window-free parts of the stock view's pages and account commands: the
// table of the server pages (path, query format, window title, slot), the
// six query formats, the request key of the login check and the list of
// login-id suffixes.
#include <cstdint>
#include <string>

#include "platform/base/types.h"

namespace talvoro {

// The query formats of the server pages.
enum class page_format {
  common,        // "?b2b=stock&rsp=html&co=&agc=&gdp=&deployer=&uidx=&tk=&<identity query>"
  common_app,    // the common query and "&apk=<application name>"
  manual_board,  // "?b2b=stock&rsp=html&bcd=manual&&co=..." (the board code after the address)
  account,       // the common fields, "&uid2=<escaped broker id>" last
  keyed,         // "?key=&tk=&uidx=&agc=&gdp=&deployer=&<identity query>"
  keyed_short,   // "?key=&tk=&uidx=&<identity query>"
};

// One server page command.
struct server_page_s {
  UINT command;
  const char16_t* path;  // the path keyword of the web API
  page_format format;
  const char16_t* title;  // the host's web-window title
  int slot;               // the host's web-window slot
  bool keep_window;       // the view keeps the window handle the host returns
  bool callback;          // the view's web-window callback goes with it
  int agc;                // the application code sent; -1: the view's own
};

// The page of a command; null for other commands.
const server_page_s* FindServerPage(UINT command);
// The number of pages and the table itself (command order as listed).
int ServerPageCount();
const server_page_s& ServerPageAt(int index);

// The values of a page query. Texts are narrow (UTF-8); the token, the
// application name, the key and the identity texts are percent-escaped
// when the query is built, so none of them adds a parameter.
struct page_fields_s {
  std::string address;           // StrMakeScriptApiUrl of the base and the path
  int co = 0;                    // company index
  int agc = 0;                   // application code
  int gdp = 0;                   // the run settings' group number
  int deployer = 0;              // the run settings' deployer number
  int32_t uidx = 0;              // user index (0 without a user)
  std::string tk;                // login token (empty without a user)
  std::string identity_query;    // "uid2=<escaped broker id>" (name=value pairs)
  std::string identity_escaped;  // the escaped broker id (the account format)
  std::string apk;               // the application name (common with app)
  std::string key;               // the broker key text (keyed formats)
};
// The page address with its query; empty for an empty address.
std::string BuildServerPageAddress(page_format format, const page_fields_s& fields);

// The request key of the login check: the eight-letter tag, the local year,
// month, day and hour in hex ("%X%02X%02X%02X"), then the MD5 hex digest of
// the format with its placeholders {tag}, {yyyy}, {mm}, {dd} and {hh}
// replaced (no printf: the format is a setting). A tag that is not eight
// ASCII letters, or an empty format, falls back to the defaults below.
inline constexpr char kLoginKeyTagDefault[] = "TALVOROK";
inline constexpr char kLoginKeyFormatDefault[] = "{tag}:{yyyy}-{mm}-{dd}:{hh}";
std::string BuildLoginCheckKey(const SYSTEMTIME& time, const std::string& tag, const std::string& format);

// What the host's login services (77 re-login, 79 login) hand to the view's
// login callback as their data when the entered login is to be checked: the
// login type, the id, the two passwords, the user type, the account flags
// (bit 7 automatic login, bit 11 save passwords) and where the login status
// goes (may be null).
struct login_check_request_s {
  int login_type = 0;
  const char16_t* login_id = nullptr;
  const char16_t* password = nullptr;
  const char16_t* password2 = nullptr;
  int user_type = 0;
  DWORD account_flags = 0;
  int* status = nullptr;
};

// The list of login-id suffixes ("@a.com;*@b.com;" - the last used one
// marked '*') after a login with `loginId`: the marks removed; an entry
// already listed marked again; a new one appended with its mark or, when
// the list would grow beyond kLoginSuffixListMax characters, put first in
// place of the first entry. An id without '@' leaves the list as it is.
// `changed` (may be null) tells whether the result differs from `list`.
inline constexpr size_t kLoginSuffixListMax = 24;
std::u16string UpdateLoginIdSuffixes(const std::u16string& list, const std::u16string& loginId, bool* changed);

}  // namespace talvoro
