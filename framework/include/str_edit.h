#pragma once
// Numbers read from and written to edit boxes.
//
// The readers give the default when the box or its window is missing;
// otherwise the box's text (its first 18 characters for integers, 38 for
// doubles) read by ttoi/ttof (so an empty box reads 0). The writers put the
// value as "%d", or with the format "%.<decimals>f" (decimals below 0 count as
// 0), and give 1, or 0 when the box or its window is missing.
#include "brennic_api.h"
#include "platform/base/types.h"

class CEdit;

BRENNIC_CAPI int StrGetIntFromEdit(CEdit* edit, int defaultValue);
BRENNIC_CAPI double StrGetDoubleFromEdit(CEdit* edit, double defaultValue);
BRENNIC_CAPI int StrSetIntFromEdit(CEdit* edit, int value);
BRENNIC_CAPI int StrSetDoubleFromEdit(CEdit* edit, double value, int decimals);
