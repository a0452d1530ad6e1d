// The canvas's Android layout XML reader.
#include "ximage_view.h"

int CxImageView::LoadUILayoutXMLData(const TCHAR*, const TCHAR*) { return -1; }
int CxImageView::LoadUILayoutXMLText(const char*, size_t) { return 0; }
int CxImageView::TraverseXMLData(const TiXmlElement*, ui_res_info_list_pkg_s*, UICtrlList*) { return 0; }
