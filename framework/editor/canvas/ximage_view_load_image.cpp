// The canvas's image loaders: a single image with its background, the
// control images of a package, and the older sheet row reader.
#include "ximage_view.h"

int CxImageView::LoadSingleImageWithBg(const TCHAR*, const TCHAR*, SIZE*, const TCHAR*, SIZE*, BOOL, int) { return 0; }
int CxImageView::ParseUIDataRowInExcel(const platform::workbook::Sheet*, ui_res_info_s*, int, int, int, const TCHAR*,
                                       UIDataRowValues*) {
  return 0;
}
