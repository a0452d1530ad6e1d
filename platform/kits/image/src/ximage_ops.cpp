// CxImage: memory forms, alpha, selection, drawing, geometry and colour work.
#include "platform/kits/ximage.h"

#include <cstdlib>

bool CxImage::Encode(BYTE*& buffer, long& size, DWORD) const { buffer = nullptr; size = 0; return false; }
void CxImage::FreeMemory(void* memory) { std::free(memory); }
HANDLE CxImage::CopyToHandle() const { return nullptr; }
bool CxImage::CreateFromHANDLE(HANDLE) { return false; }
DWORD CxImage::DumpSize() const { return 0; }
DWORD CxImage::Dump(BYTE*) const { return 0; }
DWORD CxImage::UnDump(const BYTE*, DWORD) { return 0; }
DWORD CxImage::GetTypeIdFromName(LPCWSTR) { return 0; }
LPCWSTR CxImage::GetExtFromType(DWORD) { return u""; }
BYTE* CxImage::GetBits(DWORD) { return nullptr; }
DWORD CxImage::GetEffWidth() const { return 0; }
void CxImage::Copy(const CxImage&, bool, bool, bool) {}
void CxImage::Clear(BYTE) {}
bool CxImage::IncreaseBpp(DWORD) { return false; }
bool CxImage::DecreaseBpp(DWORD, bool, RGBQUAD*, DWORD) { return false; }
bool CxImage::AlphaCreate() { return false; }
void CxImage::AlphaDelete() {}
void CxImage::AlphaClear() {}
void CxImage::AlphaSet(BYTE) {}
void CxImage::AlphaSet(long, long, BYTE) {}
BYTE CxImage::AlphaGet(long, long) const { return 0; }
void CxImage::AlphaInvert() {}
bool CxImage::SelectionIsValid() const { return false; }
bool CxImage::SelectionCreate() { return false; }
bool CxImage::SelectionDelete() { return false; }
bool CxImage::SelectionClear(BYTE) { return false; }
bool CxImage::SelectionAddRect(RECT, BYTE) { return false; }
bool CxImage::SelectionAddEllipse(RECT, BYTE) { return false; }
bool CxImage::SelectionAddPolygon(const POINT*, long, BYTE) { return false; }
bool CxImage::SelectionAddColor(RGBQUAD, BYTE) { return false; }
bool CxImage::SelectionAddPixel(long, long, BYTE) { return false; }
bool CxImage::SelectionInvert() { return false; }
bool CxImage::SelectionIsInside(long, long) const { return false; }
BYTE CxImage::SelectionGet(long, long) const { return 0; }
bool CxImage::SelectionGetBox(RECT&) const { return false; }
void CxImage::DrawLine(int, int, int, int, RGBQUAD, bool) {}
void CxImage::DrawLine(int, int, int, int, COLORREF) {}
long CxImage::DrawString(HDC, long, long, LPCWSTR, RGBQUAD, LPCWSTR, long, long, BYTE, BYTE, bool) { return 0; }
long CxImage::DrawStringEx(HDC, long, long, CXTEXTINFO*, bool) { return 0; }
void CxImage::InitTextInfo(CXTEXTINFO*) {}
bool CxImage::Rotate2(float, CxImage*, int, int, RGBQUAD*, bool, bool) { return false; }
bool CxImage::Rotate(float, CxImage*) { return false; }
bool CxImage::RotateLeft(CxImage*) { return false; }
bool CxImage::RotateRight(CxImage*) { return false; }
bool CxImage::Rotate180(CxImage*) { return false; }
bool CxImage::Flip() { return false; }
bool CxImage::Mirror() { return false; }
bool CxImage::Colorize(BYTE, BYTE, float) { return false; }
bool CxImage::ShiftRGB(long, long, long) { return false; }
bool CxImage::GrayScale() { return false; }
bool CxImage::Negative() { return false; }
void CxImage::MixFrom(const CxImage&, long, long) {}
bool CxImage::SetPixelColor(long, long, COLORREF) { return false; }
bool CxImage::IsInside(long, long) const { return false; }
