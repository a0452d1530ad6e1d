#pragma once
// Reading the one-line texts of the multi-number items ("a; b; c; d"), shared
// by the four-number, size, rectangle, box and data-token items. Internal to
// the property-grid items of the framework.
#include "platform/base/cstring.h"
#include "platform/base/types.h"

namespace propgrid_detail {

// Fields 1 to `count` of `text` split at ";" (missing fields stay empty).
void SplitFields(const CString& text, CString* out, int count);

// A decimal integer from the start of the field (blanks skipped; none: 0).
int ReadInt(const CString& field);

// Fields taken one after another: leading blanks skipped, the text up to the
// next ";" (at most its first 49 characters, trailing blanks removed); fields
// after `count` are ignored, missing ones stay empty. Returns the fields read.
int CutFields(const CString& text, CString* out, int count);

// The next number at `*pos`: every character up to a digit, "-" or "." is
// passed over (the end gives 0); a "-" there makes it negative; digits follow,
// the first "." starting the fraction (a later "." starts again at tenths);
// the number ends at the first character that is neither a digit nor ".",
// where `*pos` is left for the next call.
double ScanNumber(const TCHAR** pos);

// `value` toward zero, clamped to the int range (NaN gives 0).
int TruncToInt(double value);

// Caption `index` (0..3) of a child row: element `index` of `captions` (an
// absent element gives empty), or `defaults[index]` when `captions` is null.
template <class Array>
CString ChildCaption(const Array* captions, const TCHAR* const* defaults, int index) {
  if (!captions) return CString(defaults[index]);
  return index < captions->GetSize() ? captions->GetAt(index) : CString();
}

}  // namespace propgrid_detail
