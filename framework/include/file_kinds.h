#pragma once
// Kinds of files by extension or by their first bytes: the media categories of
// the upload and document features, the image format codes of the image
// library, sound kinds for playback and whether two files are a pair (a
// source and its header).
//
// Extension lists are lower-case extensions between dots; an extension is in
// a list when ".ext." (or "ext." for a text that already starts with '.')
// occurs in it, case-sensitively, so ".MP4" is no movie. Paths and extensions
// are UTF-16 and are only read; a null or empty text is "no kind" (0). No
// function here opens a file except GfxGetCxImageType.
#include "brennic_api.h"
#include "platform/base/types.h"

// Categories of GfxGetFileCategoryByFileExt.
#define GFX_FILE_CATEGORY_NONE 0
#define GFX_FILE_CATEGORY_DATA 1
#define GFX_FILE_CATEGORY_IMAGE 2
#define GFX_FILE_CATEGORY_MUSIC 3
#define GFX_FILE_CATEGORY_MOVIE 4
#define GFX_FILE_CATEGORY_TEXT 5
#define GFX_FILE_CATEGORY_ARCHIVE 6
#define GFX_FILE_CATEGORY_DOCUMENT 8
#define GFX_FILE_CATEGORY_SPREADSHEET 9
#define GFX_FILE_CATEGORY_OTHER 10

// Image format codes of the image library.
#define CXIMAGE_FORMAT_UNKNOWN 0
#define CXIMAGE_FORMAT_BMP 1
#define CXIMAGE_FORMAT_GIF 5
#define CXIMAGE_FORMAT_JPG 6
#define CXIMAGE_FORMAT_PNG 7
#define CXIMAGE_FORMAT_ICO 8
#define CXIMAGE_FORMAT_TIF 9
#define CXIMAGE_FORMAT_WMF 13
#define CXIMAGE_FORMAT_RAW 22
#define CXIMAGE_FORMAT_DCM 23
#define CXIMAGE_FORMAT_PSD 24

// Movie 4 (".mov.mp4.mpg.mpeg.avi.wmv.asf."), music 3 (".mp3.ogg.wav.amr.ma3.m4a."),
// image 2 (".jpg.jpeg.bmp.gif.png.tif.tiff.pcx."), archive 6 (".gz.z.7z.zip.arj.lzo.tar."),
// document 8 (".doc.docx.hwp."), spreadsheet 9 (".xls.xlsx."), text 5 (".txt.csv."),
// data 1 (".dat."), any other 10; 0 for a null or empty extension.
BRENNIC_CAPI int GfxGetFileCategoryByFileExt(const TCHAR* ext);
// 1 when the extension is in the image, movie, music (".mp3.ogg.wav.amr.ma3.",
// without m4a) or archive list.
BRENNIC_CAPI int GfxIsImageFileExt(const TCHAR* ext);
BRENNIC_CAPI int GfxIsMovieFileExt(const TCHAR* ext);
BRENNIC_CAPI int GfxIsMusicFileExt(const TCHAR* ext);
BRENNIC_CAPI int GfxIsZipFileExt(const TCHAR* ext);

// The kind a file is sent as, with its normalised extension in `out` (may be
// null; at most 259 characters written): 4 and "mp4" for mp4, x264, x265, mov;
// 3 and "mp3" for mp3, m3a, m4a, wma, amr, 3gp; 2 for jpg, jpeg, png (copied)
// and bmp ("png"); 6 for zip and 7 for pdf (copied); 1 for any other non-empty
// extension and 0 for an empty or null one (copied). Compared ignoring case
// and as given (a leading '.' is part of the extension).
BRENNIC_CAPI int GfxGetAssociatedFileExtAndType(const TCHAR* ext, TCHAR* out);

// Image format code by the first characters of the extension (a leading '.'
// is passed over), ignoring case: "bmp" 1; "jpg", "jpeg", "jfi" 6; "gif" 5;
// "png" 7; "ico", "cur" 8; "raw" 22; "tif" 9; "wmf", "emf" 13; "psd" 24;
// "dcm" 23; else 0. Prefixes count: "pngx" is 7.
BRENNIC_CAPI int GfxGetCxImageTypeByExt(const TCHAR* ext);
// GfxGetCxImageTypeByExt of the text from the path's last '.'; 0 without one.
BRENNIC_CAPI int GfxGetCxImageTypeByName(const TCHAR* path);
// From the first four bytes: "GIF" 5 (any other third byte after "GI" gives
// 0), FF D8 6, "PNG" as bytes 2 to 4 7 (byte 1 is not looked at), "BM" 1,
// else 0. A null pointer gives 0.
BRENNIC_CAPI int GfxGetCxImageTypeFromHeader(const BYTE* header);
// 0 below four bytes, else GfxGetCxImageTypeFromHeader of the first four.
BRENNIC_CAPI int GfxGetCxImageTypeFromBinaryData(const void* data, int length);
// The code of the file's first four bytes; 0 when it cannot be opened or is
// shorter than four bytes.
BRENNIC_CAPI int GfxGetCxImageType(const TCHAR* path);
// 1 when the text from the last '.' begins with ".wav", 2 with ".mp3"
// (ignoring case), else 0.
BRENNIC_CAPI int GfxGetSoundTypeByName(const TCHAR* path);
// 1 when both paths are the same, ignoring case, apart from what follows their
// last '.' (both parts must be of equal length; a path without '.' counts as a
// part of length 0, and then the whole texts are compared). With a list
// (".cpp.h.") the first path's extension with its dot must occur in it.
BRENNIC_CAPI int GfxIsLinkedFileTypes(const TCHAR* path1, const TCHAR* path2, const TCHAR* extList);
