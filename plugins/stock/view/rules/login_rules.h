#pragma once
// The broker login's texts without a window: the account list the broker
// reports, the short form of an account, the saved account passwords, the
// plain text of the daily record and the broker's automatic-login file.
//
// The account list and the folder come from the broker and the saved texts
// from an enciphered record that may be damaged: pieces are cut at their
// widths and a piece too long for its field ends the reading.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace talvoro {

// Widths of the login's fields.
inline constexpr size_t kAccountPieceChars = 100;         // a piece this long ends the account list
inline constexpr size_t kCurrentAccountChars = 50;        // the current account
inline constexpr size_t kSavedPasswordBytes = 200;        // a saved password this long ends the list
inline constexpr size_t kDailyRecordLoginChars = 99;      // login id and passwords in the record
inline constexpr size_t kDailyRecordAccountBytes = 1000;  // the record with its account lines
inline constexpr size_t kIdentityBase64Chars = 100;       // the base64 user id and user name

// The accounts of a ";"-separated list in order. Empty pieces are skipped (a
// trailing ';' makes no account); a piece of kAccountPieceChars characters or
// more ends the list, and *cut (when given) is set.
std::vector<std::u16string> SplitAccountList(const std::u16string& list, bool* cut);

// The short form of an account: its four characters that end two characters
// before its end for an account of 8 characters or more, else the account.
std::u16string ShortAccountText(const std::u16string& account);

// The saved password of `account` in the saved account lines ("account",
// tab, password, line feed each): the first line that begins with the
// account and a tab. False when there is none. *tooLong is set when that
// password has kSavedPasswordBytes bytes or more (no password then).
bool FindSavedAccountPassword(const std::u16string& saved, const std::u16string& account, std::u16string* password,
                              bool* tooLong);

// The fields of the daily record (narrow texts in the record's code page).
struct daily_record_fields_s {
  uint32_t options = 0;  // the options word, "%06d"
  int agc = 0;           // "%06d"
  std::string login_id, password, cert_password;
  uint64_t machine = 0;
  int co = 0, uidx = 0, login_type = 0;
};

// A login text fit for a field of the record: tabs, carriage returns and
// line feeds taken out (they would shift the fields), at most
// kDailyRecordLoginChars bytes.
std::string DailyRecordField(const std::string& text);

// The record's first 12 characters: the options word and the agency code,
// six decimal digits each (larger values keep their last six digits).
std::string DailyRecordHead(uint32_t options, int agc);

// Lines 1 and 2 of the record: "head\tid\tpassword\tcert\tmachine\n" and
// "co\tuidx\tloginType\n".
std::string BuildDailyRecordText(const daily_record_fields_s& f);

// The first two lines of a deciphered record with a new head (its first 12
// characters): cut after the second line feed; one line feed added when it
// has one, two when it has none.
std::string DailyRecordWithNewHead(const std::string& plain, uint32_t options, int agc);

// Appends one line per account ("account\tpassword\n") while the text stays
// within kDailyRecordAccountBytes; the accounts that would not fit are left
// out. The number appended.
int AppendDailyRecordAccounts(std::string* text, const std::vector<std::pair<std::string, std::string>>& accounts);

// The broker's automatic-login file in its folder (with or without a
// trailing separator): "system\\Autologin.dat" behind the folder. Empty for
// an empty folder or one with parent steps ("..").
std::u16string AutoLoginFilePath(const std::u16string& folder);

}  // namespace talvoro
