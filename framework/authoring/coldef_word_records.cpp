// The rows of the words-dictionary and error-code grids.
#include "coldef_word_records.h"

CLanguageCodeRecord2::CLanguageCodeRecord2() = default;
CDefineCodeRecord::CDefineCodeRecord() = default;
