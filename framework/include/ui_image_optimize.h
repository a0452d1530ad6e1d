#pragma once
// The picture optimiser of the UI resource tools, as the pop-up windows and the
// HTML printing use it: a picture file is read, flattened on a colour and
// written again at a bit depth, its original kept as a backup.
#include <cstdio>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/geometry.h"

struct ui_res_info_s;
struct tagFSIZE;
class CxImage;

// Loads `imageFile` (its type from the name when imageType is below 1, else
// imageType, which the content must match), puts a picture with alpha over
// `colour` (a COLORREF) and writes it at `bitDepth` bits (1, 8, 24 or 32; other
// values keep the picture's own depth) to outFolder\outputName: the folder is
// the source's when outFolder is null or empty, the name the source's when
// outputName is null or empty, the written type comes from that name (the
// loaded type when the name says nothing). With a non-empty backupSuffix the
// original file is first copied beside itself as <name><backupSuffix><.ext>
// ("logo.png" with "_org" gives "logo_org.png"), an existing backup kept.
// With a log, one line per written picture goes to it.
// Returns -1 when the file is missing or cannot be loaded, 1 when the picture
// was written, 0 when the backup or the picture could not be written (the
// target is then left as it was). The other arguments are accepted for the
// callers' sake and not used.
BRENNIC_CAPI int GfxImageOptimizeByFilePath(ui_res_info_s* ctrl, LPCWSTR imageFile, FILE* log, LPWSTR outFolder,
                                            int imageType, CxImage* background, int, DWORD colour, BYTE flags, int,
                                            LPCWSTR, tagFSIZE*, LPCWSTR outputName, int, BYTE bitDepth, int,
                                            CxImage* merge, RECT*, LPCWSTR backupSuffix, int, int, LPCWSTR, int, int);
