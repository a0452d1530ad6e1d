#pragma once
// What the control image cuts share between their sources (not exported).
#include <string>

#include "platform/base/types.h"
#include "platform/kits/ximage.h"

struct tagFSIZE;

namespace kv_cuts {

using u16 = std::u16string;

// The state letters in the order their files are made.
inline constexpr char16_t kStateLetters[] = u"npcqds";
inline constexpr int kStateCount = 6;

inline u16 Str(const TCHAR* s) { return s ? u16(s) : u16(); }
// Every '/' made '\'.
u16 Backslashed(u16 path);
// The folder with a trailing '\' (empty stays empty).
u16 WithSeparator(u16 folder);
// A path that names a place inside the folder it is joined to: not empty,
// not absolute, no drive, no ".." part.
bool IsContainedRelative(const u16& path);
// An absolute path (leading separator or drive).
bool IsAbsolutePath(const u16& path);
// The path with the part from its last '.' (of the file name) replaced by
// `suffix`; without a '.' the suffix is appended.
u16 ReplaceFromLastDot(const u16& path, const u16& suffix);
// The path with the part from its first '*' replaced by `text`; the path
// itself when it holds no '*'.
u16 ReplaceStarPart(const u16& path, const u16& text);
// The folder part of a path, with its trailing '\' ("" when none).
u16 FolderOf(const u16& path);
// The state sheet of a letter beside `source`: "_ui_ctrls_%c.png", else
// "_fullscreen_%c.png", else "%c.png" in place of its extension; "" when none exists.
u16 FindStateSheet(const u16& source, char16_t letter);
bool FileExists(const u16& path);
// The piece of `image` under (left, top, right, bottom) into `out`; false
// when nothing of it lies inside the image.
bool CropPiece(const CxImage& image, const RECT& rect, CxImage* out);
// `top` drawn over a copy of `base` at (x, y) (source-over).
CxImage DrawnOver(const CxImage& base, const CxImage& top, long x = 0, long y = 0);
// The resize switch of a ratio: both values above 0 and one 1e-4 or more away from 1.
bool RatioResizes(const tagFSIZE* ratio);

}  // namespace kv_cuts
