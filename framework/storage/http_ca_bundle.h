#pragma once
// The CA bundle that the HTTP client trusts (GfxHttpSetCaBundlePath, else
// KORVATH_CA_BUNDLE, else empty for the system's authorities); shared with the
// FTP client so that both verify servers alike. Internal to libBrennic.so.
#include <string>

namespace kv_http {
std::string CaBundlePath();
}
