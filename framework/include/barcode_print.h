#pragma once
// Barcode image files through the zint barcode library, loaded at run time.
//
// zint is not linked: GfxBarCodeLibInitialize(folder) releases a library
// loaded before, then looks in the folder (its path may end with a separator)
// for "zint.dll", else for a "libzint.so*" file, loads it and resolves
// ZBarcode_Create, ZBarcode_Encode, ZBarcode_Print and ZBarcode_Delete; it
// gives the library's handle, or null (no library then) when there is no such
// file, the path would pass 259 characters, or the load or an entry point
// fails. The symbol record is zint 2.11's. One library per process;
// GfxBarCodeLibClose releases it.
//
// GfxBarCodePrintOut writes one symbol to `file` (8-bit, at most 255
// characters; the image format follows its extension, as zint decides) and
// gives zint's result: 0 written, 1-4 written with a warning, 5 and above an
// error (nothing written); -1 for a missing file name or data, a length below
// 1, or no library. The image is written to a temporary file beside the
// target and moved over it when zint succeeded, so a failed call never leaves
// a half-written or changed target.
//   options: 1 Data Matrix square only, 2 small text, 4 box around the symbol,
//            8 no human-readable text;
//   inputMode: 0-4, else 1; sizeA (1-30) and then sizeB (1-47) set the symbol
//            size or version (B wins); scale below 0.01 gives 1.0;
//   colours: 0x00BBGGRR.
// In the data, '\' followed by 0 E a b t n v f r e G R or '\' stands for one
// byte (00 04 07 08 09 0A 0B 0C 0D 1B 1D 1E 5C); any other '\' stays.
#include "brennic_api.h"
#include "platform/base/types.h"

BRENNIC_CAPI HMODULE GfxBarCodeLibInitialize(const TCHAR* folder);
BRENNIC_CAPI void GfxBarCodeLibClose();
BRENNIC_CAPI int GfxBarCodePrintOut(const char* file, const char* data, int length, int symbology, int angle,
                                    int options, int border, int height, double scale, int inputMode, int sizeA,
                                    int sizeB, COLORREF foreground, COLORREF background);
