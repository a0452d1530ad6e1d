// The canvas's design text reader: one flat control list of a package.
#include "ximage_view.h"

int CxImageView::LoadUIPositionData(const TCHAR*, const TCHAR*, int) { return -1; }
int CxImageView::_ParseImageInfoText(const TCHAR*, const TCHAR*, ui_res_info_s*, CString*, POINT*, POINT*, SIZE*,
                                     SIZE*, SIZE*, RECT*, Box_s*, Box_s*, int*, int*, BYTE*, BYTE*) {
  return -1;
}
int CxImageView::ParseFontAndTextInfo(const TCHAR*, ui_res_info_s*, int, TCHAR) { return -1; }
