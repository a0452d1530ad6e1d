#pragma once
// The login-id suffix list of the login dialog's server box ("@a.com;@b.com;"),
// after a successful login: the suffix of the id that logged in carries the
// star that marks the one used last.
#include <string>

// The login-id suffix list key of the system profile (WIN.INI).
#define KV_LOGIN_ID_SUFFIXES_SECTION u"Settings"
#define KV_LOGIN_ID_SUFFIXES_KEY u"LOGIN-ID-SUFFIXES"

// The list after a login with `loginId`. An id without '@' or an empty list
// give the list unchanged. Otherwise the suffix is the id from its first '@';
// every '*' is taken out of the list; a suffix the list holds gets the star
// back in front of each "<suffix>;"; a new one is appended as "*<suffix>;"
// while the result stays shorter than 25 characters, else it replaces the
// list's first entry (the text up to and including the first ';') at the
// front, or the whole list when it has no ';'.
std::u16string KvNextLoginIdSuffixes(const std::u16string& list, const std::u16string& loginId);
