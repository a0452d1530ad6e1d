#pragma once
// Build and deploy helpers: the package name and version of an Android APK
// (through aapt), an Android boot animation made from an animated GIF, module
// resources copied into files (also through a plug-in library), and the
// product name of a Windows program file.
//
// Contract
//   - Paths are UTF-16 in the system's form ('\' or '/'). Text outputs are
//     caller's buffers of at least MAX_PATH (260) characters; what is longer
//     is cut at 259 characters and terminated (a package name that long is
//     refused instead, since a cut name would name another package).
//   - aapt runs from an argument vector (never a shell): `aapt dump badging
//     <apk>`, at most 5 s; a path holding '"' is refused. Its standard error
//     is kept apart from the output that is read. A package name must fit
//     Android's rules: two or more dot-separated segments, each a letter
//     followed by letters, digits or '_'.
//   - GIF files are outside input. They are read with giflib into whole
//     frames (the logical screen as a viewer shows it at that frame, with the
//     frame's disposal applied for the next one); a file that does not decode
//     whole, or whose screen or a frame exceeds kGifMaxPixels, gives no frames.
//   - Boot animation of a GIF in folder F (F is the GIF path up to and with
//     its last separator): frames are saved as F"_boot_img\boot_img_NNN.png"
//     (NNN the frame's number from 1), the archive F+name is written with
//     minizip, every entry stored (not compressed), and "desc.txt" comes last.
//   - Resource extraction through a library loads only a library that lies in
//     the program's "PlugIn" folder (its real path, links resolved); any
//     other library is never loaded. The library's export
//     "VEXA_ExtractResourceToFile" has the type below.
//   - GfxExtractResourceToBuffer (resource into a new buffer) is declared in
//     sms_send.h, included here.
//   - No function throws; bad input gives the neutral result (0, -1).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "sms_send.h"

// Largest GIF screen or frame read, in pixels (4096 x 4096).
#define kGifMaxPixels (4096u * 4096u)

// The export a plug-in library may give for GfxExtractVEXADllResourceToFile:
// (resource id, target file path, flag) -> bytes written.
typedef DWORD (*VEXA_ExtractResourceToFile_fn)(int resourceId, LPCTSTR filePath, int flag);

// Empties the outputs (package name and version name may be null; the
// version code is left as it was unless the output has one), runs aapt and
// reads "package: name='...'" and, on the same line after it,
// "versionCode='...'" (decimal) and "versionName='...'" (UTF-8). 1 when a
// package name that fits the rules was found; 0 when aapt names no file,
// the APK path is empty, a path holds '"', or the output has no valid name.
BRENNIC_CAPI int GfxGetPkgNameFromAPK(LPCTSTR aaptPath, LPCTSTR apkPath, TCHAR* packageName, DWORD* versionCode,
                                      TCHAR* versionName);

// Makes F+archiveName from the GIF: a frame rate below 1 is 30, the pause is
// 100 / frame rate. Frames whose size is not `target` are drawn at the
// centring offset (only when the GIF is smaller in both directions; else at
// 0, 0, cut by the canvas) onto a 24-bit canvas of the target size filled with
// `background` (red in the lowest byte, then green, blue); transparent pixels
// show the background. Entries "part0/img_000.png" (first frame),
// "part1/img_NNN.png" (each further frame, NNN counting from 1; for a
// one-frame GIF the first frame again as "part1/img_000.png"), then
// "desc.txt": "0\t0\t<rate>\np\t1\t0\tpart0\np\t0\t<pause>\tpart1". An
// existing archive is first renamed to "<archive>.bak" with `backup`, else
// replaced. Returns the image entries written; 0 without a GIF path or
// archive name, when the archive cannot be made or completed, or when the
// GIF does not load (the archive then holds desc.txt only).
BRENNIC_CAPI int GfxCreateAndroidBootFromGifImage(LPCTSTR gifPath, SIZE target, DWORD background, int frameRate,
                                                  LPCTSTR archiveName, int backup);

// A boot animation from picture files (the editor's numbered frames), in
// the order given: each file that loads as a picture (format from its name)
// is stored with its bytes unchanged as frame n (the frames stored before
// it): "part1/img_NNN.png" when n > 0 and n >= files - 1, else
// "part0/img_NNN.png"; a single file under both names. Then "desc.txt":
// "<w>\t<h>\t<rate>\np\t1\t0\tpart0\np\t0\t10\tpart1\n" with the first
// frame's size (a rate below 1 is 30). Every entry stored (method 0), with a
// zeroed date and no extra field, comment or password. The new archive is
// written beside the target; once it is complete an existing archive moves
// to "<archive>.bak" and the new one takes its name. `out` (may be null)
// receives the failed count, the first frame's size and the byte totals. The
// frames stored; 0 when no frame could be read and -1 when the archive cannot
// be written (an old archive left as it was in both cases).
struct android_boot_files_s {
  int failed = 0;
  int width = 0, height = 0;
  double totalLength = 0;  // bytes of the stored frame files
  double bytes24 = 0;      // width x height x 3 summed over the frames
  double bytes32 = 0;      // width x height x 4
};
BRENNIC_API int GfxCreateAndroidBootFromImageFiles(const std::vector<std::u16string>& files, LPCTSTR archivePath,
                                                   int frameRate, android_boot_files_s* out);

// Writes the resource (type, id as for GfxExtractResourceToBuffer) to the
// file, created anew (written whole beside it, then moved over it). Bytes
// written; 0 when the resource is missing or empty or the file cannot be
// written. `unused` is not read.
BRENNIC_CAPI DWORD GfxExtractResourceToFile(HINSTANCE module, UINT resourceId, LPCTSTR type, LPCTSTR filePath,
                                            int unused);

// Loads the plug-in library (a relative path is taken from the program
// folder; "x.dll" is also found as "x.so"), calls its export
// "VEXA_ExtractResourceToFile" with (resourceId, filePath, flag), frees the
// library and returns the export's answer. 0 when the library is not in the
// program's PlugIn folder, does not load or lacks the export.
BRENNIC_CAPI DWORD GfxExtractVEXADllResourceToFile(LPCTSTR dllPath, int resourceId, LPCTSTR filePath, int flag);

// -1 without a name output. The output first gets the default name (or
// becomes empty); when the file has a version resource with a translation
// entry, the ProductName of the first translation
// ("\StringFileInfo\<lang><codepage>\ProductName") replaces it where it
// exists, and the result is 1. Otherwise 0.
BRENNIC_CAPI int GfxParseAppProductNameFromExe(LPCTSTR exePath, TCHAR* name, LPCTSTR defaultName);

// ---- GIF frames ----------------------------------------------------------------------------
// One whole frame of a GIF: `pixels` holds width x height values 0xAARRGGBB
// (alpha 0 or 255), rows from the top; valid during the callback only.
struct gif_frame_s {
  int index;     // 0-based
  int count;     // frames in the file
  int width;     // the GIF's logical screen
  int height;
  int delay;     // hundredths of a second, from the frame's control block
  const uint32_t* pixels;
};
// Decodes the GIF bytes whole, then hands out every frame in order; a false
// answer of the callback stops. Returns the frames handed out, -1 when the
// bytes are not a GIF that decodes whole within `maxPixels` per screen and
// frame (and 16 x maxPixels decoded in all): nothing is handed out then.
BRENNIC_API int GfxReadGifFrames(const void* data, size_t size, const std::function<bool(const gif_frame_s&)>& onFrame,
                                 size_t maxPixels = kGifMaxPixels);
