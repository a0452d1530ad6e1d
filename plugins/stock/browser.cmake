# The plug-in's browser window: the window class "WebformClass" with its host
# object and browser back ends (browser/webform*.cpp) and CxWebWnd
# (browser/web_wnd.cpp), the static library talvoro_browser linked into the
# plug-in; the query reader is window-free (browser/webform_query.cpp).
add_library(talvoro_browser INTERFACE)
target_include_directories(talvoro_browser INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/browser)
