#pragma once
// The login step shared by the login windows (CLoginDlg and the compact
// login window): caption lookup, input checks and their messages, login
// flags, and the id-suffix list update. Internal to Brennic.
#include <string>
#include <string_view>
#include <vector>

#include "login_dlg.h"
#include "platform/base/cstring.h"
#include "platform/ui/ctrls.h"

namespace kv_login {

// The caption lookup of a window: its callback and context (either may be null).
struct KeywordLookup {
  void* context = nullptr;
  callbackdef_login_keyword callback = nullptr;
};

// The text of `key` from the lookup (`arg` handed to it), or `english` when
// there is no lookup or it wrote nothing.
CString LookupText(const KeywordLookup& lookup, LPCTSTR key, LPCTSTR english, LPCTSTR korean,
                   LPCTSTR arg = nullptr);

// Fills a format without printf: each %d or %s takes the next argument (the
// texts given), "%%" is one '%'; a conversion without an argument left and
// any other '%' stay as they are. A format that came from outside can never
// read past the arguments.
CString FillFormat(const CString& format, const std::vector<std::u16string>& args);

// Input faults of the login step.
enum InputFault { kInputOk = 0, kIdLength = 1, kPwdLength = 2, kIdInvalidChar = 3 };

// Bounds of the check; a maximum of 0 or less means none.
struct InputLimits {
  int idMin = 2;
  int idMax = 0;
  int pwdMin = 3;
  int pwdMax = 0;
  bool checkIdChars = true;
};

// Checks id and password in the order length of id, length of password,
// characters of the id. `invalidPart` gets the id from its first character a
// login id may not hold.
InputFault CheckInput(const CString& id, const CString& pwd, const InputLimits& limits, CString* invalidPart);

// The message of a fault: the keyword text with a lookup, else a text
// naming the bounds checked ("Login ID length is (2~30)").
CString InputFaultText(InputFault fault, const KeywordLookup& lookup, const InputLimits& limits,
                       const CString& invalidPart);

// "Login Failed(code)guide" from keyword "login.failed.fmt".
CString FailureText(const KeywordLookup& lookup, int code, const CString& guide);

// LOGIN_FLAGS_BASE, LOGIN_FLAG_AUTO when autoLogin, and the server bit of the
// server combo's selection (data 1, 2 or other); a null or empty combo adds none.
int MakeLoginFlags(BOOL autoLogin, const CComboBox* server);

// The data of the combo's selected item; `fallback` without a selection or window.
int SelectedData(const CComboBox& combo, int fallback);

// The id-suffix list update on a text: true when `list` changed. See
// GfxUpdateLoginIdSuffixes; items compare by their value part (before ':'),
// without case.
bool UpdateIdSuffixList(std::u16string& list, std::u16string_view loginId);

// One item of an id-suffix list: value, label, marked default.
struct SuffixItem {
  CString value;
  CString label;
  bool marked = false;
};
// The items of "value:label;*value;..." (each cut to LOGIN_LIST_ITEM_CHARS);
// empty items and items without value or label are left out.
std::vector<SuffixItem> ParseIdSuffixes(LPCTSTR list);

// The server lists a login window holds: values, labels and the index of the
// default (-1 for none).
struct ServerLists {
  std::vector<CString>* values;
  std::vector<CString>* labels;
  int* defaultIndex;
};
// Empties the lists; no default.
void ClearServers(const ServerLists& lists);
// Appends an entry (a null text as empty), the default when makeDefault: its index.
int AddServer(const ServerLists& lists, LPCTSTR value, LPCTSTR label, BOOL makeDefault);
// Appends the id-suffix items to the lists and, when it exists, to `combo`
// with the item's position from 1 as its data. The marked item, or the one
// whose value is `selected` (without case), becomes the default and the
// combo's selection.
void AddSuffixServers(const ServerLists& lists, const std::vector<SuffixItem>& items, const CString& selected,
                      CComboBox& combo);

// Splits at the first line feed (a CR before it dropped): the number of parts.
int SplitIdAndPassword(LPCTSTR text, CString& id, CString& pwd);

// The fields of a login parameter text, split at TAB or LF (each cut to
// LOGIN_PARAM_FIELD_CHARS).
std::vector<CString> SplitParamFields(LPCTSTR text);

// Reads a login-information file whole (UTF-8 mark skipped, UTF-8 when it
// is, else the ANSI code page); false when there is no such file (an empty
// file gives an empty text).
bool ReadLoginInfoFile(LPCTSTR path, std::u16string& text);

// Parses a login-information text into the three values (each at most
// LOGIN_PASTE_VALUE_CHARS); the number of values found.
int ParseLoginInfo(LPCTSTR text, CString& id, CString& pwd, CString& secret);

// Wipes a text held in a CString (password buffers).
void Wipe(CString& text);

}  // namespace kv_login
