#pragma once
// The photo book: a folder of pictures and videos made into a printable HTML
// page, a CSV summary and a PDF.
//
// Files, all beside each other (the page path is `name` resolved against the
// photo folder, as Rel2Abs does):
//   <page>        one captioned picture per table cell, `columns` cells a row,
//                 `rowsPerPage` rows a page, the page number under each page;
//   <page>.csv    one line per date "n,yyyy-mm-dd,DAY,count" (CR LF lines),
//                 with style flag 8 also "Day of week" and one line per weekday;
//   <page>.pdf    the page converted through GfxHTMLTextToPDFA (html_print.h)
//                 with libDir; its reports reach `callback` with `ctx`.
//   <folder>/~tmp_thumbs/<video name>.jpg   the picture of each video, cut by
//                 ffmpeg at second `thumbnailSecond`; an existing one is reused.
// The page and the CSV are written through a temporary file beside them and
// renamed over the target when complete. The process's current folder is not
// changed.
//
// Entries of the folder (not its sub-folders) are taken in name order
// (ignoring letter case) when their extension, lower-cased, is one of the
// items of `extensions` (".jpg.png.mp4"; items may also be separated by
// ';', ',' or blanks). Videos are .mp4 .mov .mpg .mpeg .avi. Picture sizes
// come from the image headers; a file that is no readable picture, or one of
// no size, is left out. The date of an entry comes from its name
// (img_20210305_142233.jpg, screenshot_2021-03-05-14-22-33.png) or else from
// its last-write time in local time.
//
// Texts: with the charset "utf-8" (any case) the page is UTF-8, otherwise it
// is in the ANSI code page, where a character the code page lacks is written
// as a numeric character reference (&#N;). Title, language, charset, file
// names and the play-icon address are escaped as HTML text; the header and
// footer formats are the caller's markup and go in as they stand, apart from
// their one argument: the header format takes exactly one %s (the local time
// as "yyyy-mm-dd(DAY) hh:mm"), the footer format exactly one %d (the picture
// count); flags, width and precision may come with it and "%%" is a percent
// sign. A format with no conversion, another one or more than one is written
// as plain text, unformatted. Image addresses are file URLs, percent-encoded.
//
// A video is shown through its thumbnail; one without a thumbnail is left out
// (the video file itself is no picture). The play icon over its picture is
// `playIcon` (an address with a scheme as it stands, anything else a file
// path, relative to the photo folder) or, when empty, res/photo_book_play.png
// of the program folder: nothing is fetched. `ffmpegPath` empty means
// "ffmpeg" on PATH; it runs from an argument vector with absolute paths, at
// most 60 s per video.
//
// The PDF input is the page in the ANSI code page (the conversion's
// contract; a UTF-8 page is converted, characters the code page lacks become
// numeric character references). `ctx` is a pointer here: the conversion's
// reports reach `callback` with it through a forwarder of this call, so only
// one photo book runs at a time on a thread (a nested one keeps its own).
//
// Reports go to `callback` with `ctx` (the conversion callback's shape):
//   before each entry of the folder and at the end
//                         (ctx, done, entries, done, entries, 1, 1, 0, "Photo Book", 11, null)
//   an entry left out, or a video whose thumbnail could not be made
//                         (ctx, 0, 100, 0, 0, 0, 0, -20, "warning", 0, full path as const TCHAR*)
//   the page that cannot be created
//                         (ctx, 0, 100, 0, 0, 0, 0, -10, "error", 0, page path as const TCHAR*)
// then the PDF conversion's own reports. A null callback means no reports.
#include <vector>

#include "brennic_api.h"
#include "html_print.h"
#include "platform/base/types.h"

// The number of pictures placed; 0 when folder, name or extensions is null or
// empty or the page cannot be created (then nothing is written), also when
// the page path reaches MAX_PATH - 1 characters (Rel2Abs cuts it there). A PDF that
// cannot be made leaves the page and the CSV in place.
// Defaults for values below 1: rowsPerPage and columns 3, pageWidth 860,
// pageHeight 1100, cellWidth pageWidth / columns, cellHeight pageHeight /
// rowsPerPage, thumbnailSecond 3 (at most 59), iconOffsetX and iconOffsetY 48.
// style: 0 date caption, 1 date and name, 2 date and time, 3 date, time and
// name, any other value the running number, date, time and name; flag 8 adds
// the statistics tables to the page and the weekday lines to the CSV.
BRENNIC_CAPI int GfxGeneratePhotoBook(const TCHAR* folder, const TCHAR* name, const TCHAR* title, const TCHAR* libDir,
                                      int rowsPerPage, int columns, int thumbnailSecond, const TCHAR* extensions,
                                      const TCHAR* playIcon, int iconOffsetX, int iconOffsetY, int pageWidth,
                                      int pageHeight, int cellWidth, int cellHeight, const TCHAR* headerFormat,
                                      const TCHAR* footerFormat, const TCHAR* language, const TCHAR* charset,
                                      const TCHAR* ffmpegPath, BYTE style, void* ctx,
                                      callbackdef_on_html_convert callback);

// The upload dialog's twin over a given file list: does nothing and returns 0.
BRENNIC_CAPI int GfxGeneratePhotoBook2(const TCHAR* folder, std::vector<TCHAR*>* files, const TCHAR* name,
                                       const TCHAR* title, const TCHAR* libDir, int rowsPerPage, int columns,
                                       int thumbnailSecond, const TCHAR* extensions, const TCHAR* playIcon,
                                       int iconOffsetX, int iconOffsetY, int pageWidth, int pageHeight, int cellWidth,
                                       int cellHeight, const TCHAR* headerFormat, const TCHAR* footerFormat,
                                       const TCHAR* language, const TCHAR* charset, const TCHAR* ffmpegPath,
                                       BYTE style, void* ctx, callbackdef_on_html_convert callback);
