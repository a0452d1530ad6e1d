#pragma once
// Helpers shared by the sources of CTargetSelectDlg (internal to Brennic).
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "target_select_dlg.h"

namespace kv_tsd {

// Copies `source` (null: empty) into a fixed array, cut to its size less one.
template <size_t N>
void CopyCut(char16_t (&out)[N], const char16_t* source) {
  size_t n = 0;
  if (source)
    while (n + 1 < N && source[n]) ++n;
  if (source) std::copy(source, source + n, out);
  out[n] = 0;
}

// The name parts of a path in the system's form ('\' or '/').
struct NameParts {
  std::u16string folder;  // up to the last separator, without it
  std::u16string name;    // after the last separator
  std::u16string title;   // the name before its last '.'
  std::u16string ext;     // after the name's last '.', empty without one
};
NameParts SplitName(const std::u16string& path);

bool EqualsNoCase(const std::u16string& a, const std::u16string& b);
std::u16string Lower(std::u16string text);
// ".ext." occurs in `list` (ext lower-cased first with `lower`); never for an empty ext.
bool ExtInList(const std::u16string& ext, const char16_t* list, bool lower);
bool HoldsQuote(const char16_t* text);
// A folder's source text: the folder without trailing separators + "\*.*".
std::u16string FolderPattern(const std::u16string& folder);
// The entries of a ';'-separated target list as the target box shows them:
// empty entries left out, a leading '*' dropped, each cut to 499 characters.
std::vector<std::u16string> TargetEntries(const char16_t* list);

// The device target check of mode 1: the first character that the target may
// not hold (* & ^ % $ # @ ! ~ ; | ` and '"'), or 0.
char16_t BadTargetChar(const std::u16string& target);
// The device folder with '/' at its end (a trailing '\' becomes '/').
std::u16string DeviceFolder(const std::u16string& target);
// A mode-6 preset ("[label] options @ output-format"): the converter options
// (cut to 299 characters) and the output path (the format filled with the
// source path; "%s.n.mp4" when empty or without '@').
void ParseMediaPreset(const std::u16string& target, const std::u16string& source, std::u16string* options,
                      std::u16string* output);
// A mode-7 target's image format (CXIMAGE_FORMAT_*) and JPEG quality (10..100).
int ImageFormatOfTarget(const std::u16string& target, int* quality);
// Fills the format's %s conversions with `value` (other conversions stay as written).
std::u16string FillFormat(const std::u16string& format, const std::u16string& value);

// Empty tool and aapt paths get the tools folder's defaults.
void ApplyDefaultToolPaths(CTargetSelectDlg& dlg);
// The tool path names an existing file ("x.exe" may stand for "x").
bool ToolExists(const char16_t* path);

// The drop-time archive check of a file (the dialog's archive results).
bool ArchiveViolates(CTargetSelectDlg& dlg, const std::u16string& path);
// The warning block of a refused file.
std::u16string ForbiddenBlock(const CTargetSelectDlg& dlg, const std::u16string& path, bool byExtension);

}  // namespace kv_tsd
