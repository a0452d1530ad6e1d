// The canvas's image operations: loading from files, the clipboard and
// handles, cropping, rotating, recolouring, saving, the background and its
// recoloured copies with backups.
//
// FRAME: these bodies only let the canvas build until the operations are written.
#include "platform/kits/ximage.h"
#include "ximage_view.h"

CxImage* CxImageView::LoadFile(const TCHAR*, DWORD, BOOL, BOOL, BOOL) { return nullptr; }
int CxImageView::LoadFromClipboard(BOOL, int) { return 0; }
int CxImageView::CreateFromHANDLE(HANDLE, BOOL) { return 0; }
int CxImageView::Crop() { return 0; }
int CxImageView::Rotate(double) { return 0; }
long CxImageView::Colorize(BYTE, BYTE, float, BOOL) { return 0; }
long CxImageView::ShiftRGB(int, int, int, BOOL) { return 0; }
int CxImageView::SaveFile(const TCHAR*, DWORD, int, BOOL, BYTE, BOOL, const TCHAR*, const SIZE*, BOOL) { return 0; }
int CxImageView::ReplaceBgImage(ui_res_group_info_s*, ui_res_info_s*, const TCHAR*, const TCHAR*, int, const TCHAR*,
                                TCHAR, BOOL, BOOL, int, int) {
  return 0;
}
bool CxImageView::ReplaceBgImage(const TCHAR*, int, const TCHAR*, BOOL, BOOL) { return false; }
void CxImageView::SetBgMergeMode(int mode, BOOL) { bg_merge_mode = mode; }
int CxImageView::SaveBgImagesWithColorize(ui_res_info_s*, const TCHAR*, const TCHAR*, int, const TCHAR*, BOOL*,
                                          CString*, CString*, TCHAR, CxImage*, int, int, int, int, const SYSTEMTIME*,
                                          const TCHAR*, BOOL, int, int) {
  return 0;
}
