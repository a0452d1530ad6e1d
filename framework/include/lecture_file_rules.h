#pragma once
// The rules by which the lecture manager turns names, paths and settings into
// the texts it sends or runs: numbered titles of dropped files, the local
// copies of server files, the names of downloaded files, the ffplay argument
// vector, the canvas arguments of a conversion, the picture cells it may
// fetch and the texts of its questions. Nothing here touches a window, a file
// or the network; every function is safe for any input (empty texts, hostile
// names) and gives the neutral result for what it refuses.
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

namespace kv_lecture {

// A dropped file's title "03. Intro": the number 3 and the title "Intro"
// (blanks after the '.' dropped). A title whose part before its first '.' is
// not all digits, is longer than 199 characters or does not fit an int gives
// the number 0 and the whole title.
struct NumberedTitle {
  int number = 0;
  std::u16string title;
};
BRENNIC_API NumberedTitle SplitNumberedTitle(std::u16string_view title);

// The local copy of a server file path (TOC column "file-path"): the
// repository folder, then the path with its last four characters replaced by
// ".mp4", every '/' turned into '\' and doubled '\' made single. Empty (no
// copy to look for) for a path shorter than five characters, and for a path
// that could leave the repository: a ".." piece, a drive or scheme (any ':'),
// or a control character.
BRENNIC_API std::u16string LocalRepoCopyPath(std::u16string_view repoDir, std::u16string_view serverPath);

// The base name a downloaded file is saved under (the download adds the
// stamp and the extension): the title as a plain file name. Separators,
// characters Windows refuses in names (<>:"|?*) and control characters
// become '_', every ".." becomes "_", leading and trailing blanks and dots go;
// at most 120 characters. An empty result becomes "movie".
BRENNIC_API std::u16string DownloadBaseName(std::u16string_view title);
// A file extension fit for a remote name: letters and digits only (anything
// else ends it), at most 15; empty when none is left.
BRENNIC_API std::u16string PlainExtension(std::u16string_view ext);

// The argument vector of a playback with ffplay (UTF-8, no shell):
// ffplay -loglevel quiet -autoexit [-fs] -ss <start> -i <file>.
BRENNIC_API std::vector<std::string> FfplayArguments(std::u16string_view ffplay, bool fullScreen,
                                                     std::u16string_view start, std::u16string_view file);

// The height of a "WxH" text ("1280x720" gives 720); 0 when it gives none.
BRENNIC_API int WxhHeight(std::u16string_view wxh);
// The scale argument of a conversion ("-1:<height>"): with a movie-resize
// value of 1 to 100 the height (the frame's, else the WxH text's) scaled by
// that percentage, no argument (empty) when there is no height; any other
// resize value is the height itself.
BRENNIC_API std::u16string CanvasArgument(int frameHeight, std::u16string_view wxh, int resize);
// The canvas text a TOC save sends: the WxH text as it stands, or, for a
// resize of 1 to 99 and a text that gives a height, both sides scaled.
BRENNIC_API std::u16string ScaledWxh(std::u16string_view wxh, int resize);

// The group count of a lecture's group titles: the number of ';', a last one
// followed only by blanks not counted.
BRENNIC_API int GroupTitleCount(std::u16string_view titles);

// Whether two times are equal in year, month, day, hour and minute (seconds
// too with `withSeconds`).
BRENNIC_API bool SameFileTime(const SYSTEMTIME& a, const SYSTEMTIME& b, bool withSeconds);

// Where a product picture cell may be fetched from.
enum class PictureSource {
  kNone,         // too short, or nothing to fetch
  kLocal,        // a local path (sent only when the user chose it here)
  kWebApi,       // an http(s) URL on the web API's host: fetched with the identity headers
  kLectureHost,  // an http(s) URL on the lecture host: fetched without them
  kRefused       // any other URL: never fetched
};
// `webApiBase` and `lectureHost` are URLs or bare host names (either may be
// empty); hosts are compared ignoring case, ports must agree when both name
// one.
BRENNIC_API PictureSource ClassifyPictureCell(std::u16string_view cell, std::u16string_view webApiBase,
                                              std::u16string_view lectureHost);
// The host of a URL or bare host name ("https://a.b:8/x" gives "a.b:8"),
// lower-case; empty for none.
BRENNIC_API std::u16string UrlHostPart(std::u16string_view url);

// The question before an upload job.
BRENNIC_API std::u16string UploadQuestionText(int count, double megabytes, int sizeLimit, int canvasSize,
                                              int audioBitRate, bool dropAudio);

}  // namespace kv_lecture
