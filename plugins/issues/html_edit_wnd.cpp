// Placeholder: replaced by its owner.
#include "html_edit_wnd.h"

namespace olvesk {

CxHtmlEditWnd::CxHtmlEditWnd(void*, void*, login_info_s* login, void*) : m_pLogin(login) {}
CxHtmlEditWnd::~CxHtmlEditWnd() = default;

}  // namespace olvesk
