#pragma once
// The approval view as the host makes it: module 1 of the plug-in loaded as
// `h`, created under `main` with the shared record, modules-on text "doc".
#include <cstring>
#include <string>

#include "doc_view.h"
#include "plugin_loader.h"

namespace hestral_test {

inline hestral::CEDMDocView* OpenDocView(CPluginLoader& loader, HINSTANCE h, const std::u16string& path, CWnd* main,
                                         SharedWnds_s* shared) {
  if (loader.CreateAllSubModules(h, path.c_str(), tagMenuPos{1, 1, 1, 0, 0}, main, shared, 0, "doc", u"", nullptr,
                                 u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1) != 1)
    return nullptr;
  auto* view = dynamic_cast<CView*>(loader.GetNthWndPtr(h, 0));
  if (!view || std::strcmp(view->GetRuntimeClass()->m_lpszClassName, "CEDMDocView") != 0) return nullptr;
  return static_cast<hestral::CEDMDocView*>(view);
}

}  // namespace hestral_test
