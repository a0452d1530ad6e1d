#pragma once
// Points, sizes, rectangles, boxes, point lists, colours, dotted byte
// addresses and floor names read from texts such as "10,20", "640x480",
// "0,0,100x50", "#FF8000", "192.168.0.1", "B2". Items between separators are
// read from a work copy in item buffers of 100 characters (10 for addresses,
// 20 bytes for floors); longer items are cut there. The caller's text is
// never changed.
#include "brennic_api.h"
#include "platform/base/types.h"

// A rectangle given by its corner and its size.
struct Box_s {
  int x;
  int y;
  int width;
  int height;
};

// A line from one point to another.
struct Point2_s {
  int from_x;
  int from_y;
  int to_x;
  int to_y;
};

// Four whole numbers and four floating numbers (margins, layout figures).
struct Num4_s {
  int n[4];
};
struct Float4_s {
  double f[4];
};

// Floating twins of POINT, SIZE, RECT and Box_s.
struct FPoint_s {
  double x;
  double y;
};
struct FSize_s {
  double cx;
  double cy;
};
// The size ratio of a layout's target size: horizontal, then vertical factor.
typedef struct tagFSIZE {
  double cx;
  double cy;
} FSIZE;
struct tagFRECT {
  double left;
  double top;
  double right;
  double bottom;
};
struct FBox_s {
  double x;
  double y;
  double width;
  double height;
};

// ---- two values. Empty items and items starting with '*' are passed over;
// the first two others are the values.
// The output is cleared first when a text is given; with fewer than two values
// and a default, the missing ones come from it. 1 when both were read.

// Values are integers with one operator ("10+5,20" gives 15, 20).
BRENNIC_CAPI int Str2Point(const TCHAR* text, POINT* out, TCHAR separator, const POINT* defaultPoint);
BRENNIC_CAPI int Str2PointA(const char* text, POINT* out, char separator, const POINT* defaultPoint);
// Decimal values (the 8-bit form reads integers with one operator).
BRENNIC_CAPI int Str2FPoint(const TCHAR* text, FPoint_s* out, TCHAR separator, const FPoint_s* defaultPoint);
BRENNIC_CAPI int Str2FPointA(const char* text, FPoint_s* out, char separator, const FPoint_s* defaultPoint);
// Decimal values; the first 'x' separates as well ("2.5x4").
BRENNIC_CAPI int Str2FSize(const TCHAR* text, FSize_s* out, TCHAR separator, const FSize_s* defaultSize);
// The separator is the given one when the text holds it, else 'x', else 'X'.
// A suffix ":a/b" (or, without ':', from the first '*') gives the two suffix
// numbers ("800x600:3/4"); an item holding "mm" counts tenths of a millimetre
// ("210mmx297mm" gives 2100, 2970).
BRENNIC_CAPI int Str2Size(const TCHAR* text, SIZE* out, int* suffix1, int* suffix2, TCHAR separator,
                          const SIZE* defaultSize);
BRENNIC_CAPI int Str2SizeA(const char* text, SIZE* out, int* suffix1, int* suffix2, char separator,
                           const SIZE* defaultSize);
// Plain integers, separator chosen as for Str2Size; 0 for a null output.
BRENNIC_CAPI int Str2Size2(const TCHAR* text, int* width, int* height, TCHAR separator);
// x, y, width, height ('x' works as ','); 1 when at least two were read. The
// size (may be null) is cleared first; values missing from it come from the
// default size when one is given.
BRENNIC_CAPI int Str2PointAndSize(const TCHAR* text, POINT* point, SIZE* size, TCHAR separator,
                                  const POINT* defaultPoint, const SIZE* defaultSize);
BRENNIC_CAPI int Str2PointAndSizeA(const char* text, POINT* point, SIZE* size, char separator,
                                   const POINT* defaultPoint, const SIZE* defaultSize);

// ---- four values

// Left, top, right, bottom (empty items read 0). A first 'x' (else 'X')
// separates too and gives the size form (right = left + width, ...), which
// sets *sizeForm to 1 (it is never cleared). Str2Rect needs exactly four items;
// the others stop after four.
BRENNIC_CAPI int Str2Rect(const TCHAR* text, RECT* out, TCHAR separator, int* sizeForm);
BRENNIC_CAPI int Str2RectA(const char* text, RECT* out, char separator, int* sizeForm);
BRENNIC_CAPI int Str2FRect(const TCHAR* text, tagFRECT* out, TCHAR separator, int* sizeForm);
BRENNIC_CAPI int Str2FRectA(const char* text, tagFRECT* out, char separator, int* sizeForm);
// x, y, then width and height (size form with 'x') or right and bottom
// (negative sizes become 0). With fewer than four values and a default the
// missing ones come from it and the result is 0.
BRENNIC_CAPI int Str2Box(const TCHAR* text, Box_s* out, TCHAR separator, const Box_s* defaultBox);
BRENNIC_CAPI int Str2BoxA(const char* text, Box_s* out, char separator, const Box_s* defaultBox);
BRENNIC_CAPI int Str2FBox(const TCHAR* text, FBox_s* out, TCHAR separator, const FBox_s* defaultBox);

// ---- point lists ("1,2;3,4"): a new malloc array in *out (null for none),
// released by the caller with free(); returns the number of points. A last
// segment without the coordinate separator is not a point.
BRENNIC_CAPI int Str2PointArray(const TCHAR* text, POINT** out, TCHAR coordinateSeparator, TCHAR pointSeparator);
BRENNIC_CAPI int Str2PointArrayA(const char* text, POINT** out, char coordinateSeparator, char pointSeparator);
BRENNIC_CAPI int Str2FPointArray(const TCHAR* text, FPoint_s** out, TCHAR coordinateSeparator,
                                 TCHAR pointSeparator);
BRENNIC_CAPI int Str2FPointArrayA(const char* text, FPoint_s** out, char coordinateSeparator, char pointSeparator);

// ---- colours (COLORREF: red in the low byte)

// '#' or "0x" (or the hex flag, or a letter in the text) makes the text
// hexadecimal pairs RRGGBB (at least two digits; missing pairs 0); otherwise
// its decimal number is the COLORREF itself. Nothing read: the default, 0.
BRENNIC_CAPI int Str2Color(const TCHAR* text, COLORREF* out, COLORREF defaultColor, BOOL hex);
// Only '#' and the flag make it hexadecimal, and then six digits are needed.
BRENNIC_CAPI int Str2ColorA(const char* text, COLORREF* out, COLORREF defaultColor, BOOL hex);
// As Str2Color, into three bytes (each may be null; 0 when nothing was read).
BRENNIC_CAPI int Str2Color3(const TCHAR* text, BYTE* red, BYTE* green, BYTE* blue, BOOL hex);
BRENNIC_CAPI int Str2Color3A(const char* text, BYTE* red, BYTE* green, BYTE* blue, BOOL hex);
// Decimal unless it starts with '#' and six digits.
BRENNIC_CAPI int Str2ColorIntA(const char* text, COLORREF* out, COLORREF defaultColor);

// ---- addresses and floors

// Up to eight bytes, the first the most significant: decimal items split at
// the separator, or with `hex` every pair of hex digits ("00:1A:2B").
BRENNIC_CAPI UINT64 Str2IPNum(const TCHAR* text, TCHAR separator, BOOL hex);
BRENNIC_CAPI UINT64 Str2IPNumA(const char* text, char separator, BOOL hex);
// Floor index: 30 for 'L', 30 + 2n for "nF", 30 - 2n for "Bn", 31 - 2n for "Mn".
BRENNIC_CAPI int Str2FloorIndex(const char* text);
// Writes the floor name ("L0", "1F", "B1"); returns the characters written.
BRENNIC_CAPI int StrGetFloorName(int index, char* out);
