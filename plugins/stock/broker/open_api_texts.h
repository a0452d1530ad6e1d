#pragma once
// Texts around the broker's control that the trading dialogs use: the Korean
// names of real-time and order field ids, the texts of the control's error
// codes and the question that sends the user to the broker's download page.
#include <string>

#include "platform/base/types.h"
#include "platform/ui/wnd.h"

// The broker's name.
inline constexpr char16_t kOpenApiBrokerName[] = u"키움증권";

// Writes the Korean name of the field id into `name` (at least 20
// characters), NUL-terminated; an empty text for an id without a name.
void GfxGetRealFidName(int fid, LPTSTR name);

// The text of the control's error code (empty for other codes), copied into
// `text` (at least 300 characters, or null) also when it is empty. With
// `show` set and a text, shows it in an error box and returns 0; else 1.
int GfxGetOpenApiErrorMsg(int code, int show, LPTSTR text);

// Asks (Yes/No, error icon, caption "ERROR") whether to open the broker's
// OpenAPI+ download page; Yes opens it with the shell. Only a web address
// (http or https) is ever opened: nothing is run. Returns the answer.
int GfxAskOpenApiDownload(CWnd* owner);

// The download page: a setting, by default the page on the broker's web
// site. Null or empty restores the default.
std::u16string GfxGetOpenApiDownloadUrl();
void GfxSetOpenApiDownloadUrl(LPCTSTR url);
