#pragma once
// The logical font record: a plain record that settings and drawing share.
#include "platform/base/types.h"

#ifndef LF_FACESIZE
#define LF_FACESIZE 32
#endif

// lfHeight < 0: character height in logical units; > 0: cell height (character
// plus internal leading); 0: the default height.
struct LOGFONT {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTW = LOGFONT;
using LPLOGFONT = LOGFONT*;
static_assert(sizeof(LOGFONT) == 92);
