#pragma once
// Window-free readers of the column-definition dialog's imports: the
// resources of an Android-style strings file, and the named constants of C,
// C++, C# or Java source text. Internal to the framework library (exported
// for its tests and fuzz targets).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

namespace kv_coldef {

// ---- strings files
enum : int { kResourceString = 1, kResourceDimen = 2, kResourceColor = 3 };

struct resource_entry_s {
  int kind = 0;         // kResource*
  std::u16string name;  // the "name" attribute, at most kResourceNameMax characters
  std::u16string text;  // the element's text (empty when it has none)
};
constexpr size_t kResourceNameMax = 99;

// Reads the "string", "dimen" and "color" elements directly under the root
// element "resources", in document order, into `out` (appended). Elements
// without a name are passed over; other elements are ignored. False (nothing
// appended) when the text is no XML, nests too deep or has no "resources"
// root.
BRENNIC_API bool ReadStringsXml(std::u16string_view text, std::vector<resource_entry_s>* out);

// ---- constants of source text
struct source_constant_s {
  std::u16string name;
  std::u16string valueText;  // the text after the separator, as written
  std::u16string comment;    // the line's "//" comment
  double value = 0;
  int type = 0;  // CODE_TYPE_* of coldef_word_records.h
  int hex = 0;   // 1 when the value was written in hexadecimal
  int group = 1;
};

struct source_constants_s {
  std::vector<source_constant_s> items;
  // Captions for group numbers, from a title line right above a group's first constant.
  std::map<int, std::u16string> groupTitles;
  int lastGroup = 1;  // the current group when the text ended
};

// The longest line (and entry) read; the rest of a longer line is ignored.
constexpr size_t kSourceLineMax = 999;

// Reads the named constants of the text (block comments blanked first;
// after a standalone word "class" when there is one):
//   - a line starting with "//" is a title line;
//   - other lines hold entries ended by ',' or ';' (outside quotes) or the
//     line end; "NAME = value" (without any '=' in the text "NAME value");
//     preprocessor lines (#if, #elif, #else, #end..., #define) are skipped;
//   - a quoted value is a string (type 22), a character literal keeps its
//     character code; "(type)value" is a cast; otherwise the declaration
//     before the name gives the type (words uint, int, byte, short, char,
//     long, float, double; "unsigned int" is uint); an entry without a type
//     takes the previous constant's type, or int;
//   - "0x" values are hexadecimal (32-bit signed, except for the uint, long
//     and int64 types, which keep the full value); whole-number types read
//     integers, float and double read decimals;
//   - an entry ended by ';' closes its group: the next constant is in the
//     next group.
BRENNIC_API void ReadSourceConstants(std::u16string_view text, source_constants_s* out);

// The type number of a declaration text (0 when it names none).
BRENNIC_API int SourceTypeOf(std::u16string_view declaration);

}  // namespace kv_coldef
