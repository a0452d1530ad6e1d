#pragma once
// The file utility commands of the main window's logo menu, as functions over
// chosen paths (the window's commands choose the files, ask and report):
// media conversion with ffmpeg, text re-encoding and the swap of a zip file's
// first two bytes with the text marker "TX".
#include <array>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CWnd;

namespace kvutil {

// Commands of the file utilities.
enum : UINT {
  kCmdRenameFront = 32787,
  kCmdRenameBack = 32788,
  kCmdCourtRename = 32775,
  kCmdCourtRenameNumbered = 32782,
  kCmdToMp3 = 32797,
  kCmdToMp4 = 32798,
  kCmdTextToUtf8 = 1120,
  kCmdTextToUtf8Bom = 1121,
  kCmdTextToAnsi = 1122,
  kCmdZipToText = 32785,
  kCmdTextToZip = 32786,
  kCmdScreenCover1 = 32792,
  kCmdScreenCover2 = 32793,
  kCmdCaptureWnd = 32799,
  kCmdPdfSearch = 32794,
};

// The open-file dialog with multiple selection (a name buffer of 200000
// characters, `initialName` first): the chosen full paths; empty on Cancel.
std::vector<std::u16string> ChooseFiles(CWnd* owner, LPCTSTR filter, LPCTSTR initialName);

// The file name part of a path (after the last '\' or '/').
std::u16string FileNameOf(const std::u16string& path);

// The question of the media and text commands: the format, the number of files
// and the name of the last one.
std::u16string ChangeQuestion(LPCTSTR format, const std::vector<std::u16string>& paths);
// "%d개 파일이 변경(Skip=%d)되었습니다", or without the skip part when withSkip is false.
std::u16string ChangedMessage(int changed, int skipped, bool withSkip);

// ---- media ----
// "<program folder>ffmpeg.exe", else "<program folder>ffmpeg\ffmpeg.exe" (each
// also without ".exe"), as a native path; empty when neither can be run.
std::string FindFfmpeg(const std::u16string& programFolder);
// The conversion target of a file: "mp3" for wav, m4a, wma and mp3 files, else
// "mp4"; "<folder><title>_n.<ext>" when the file already has that extension.
std::u16string MediaTargetPath(const std::u16string& source);
// Converts each file (an existing target is deleted first; ffmpeg runs from an
// argument vector and is waited for). A file counts as changed when the target
// then exists with a size above 0, as skipped otherwise.
void ConvertMediaFileList(const std::string& ffmpeg, const std::vector<std::u16string>& paths, int* changed,
                          int* skipped);

// ---- text ----
enum class TextTarget { Utf8, Utf8Mark, Ansi };
// Re-encodes each file in place with GfxConvertTextFileFormat (source encoding
// detected, the old content kept as a dated backup); a result below 1 is skipped.
void ConvertTextFileList(const std::vector<std::u16string>& paths, TextTarget target, int* changed, int* skipped);

// ---- zip/text header ----
// ZIP to TEXT (zipToText) turns a leading "PK" into "TX", TEXT to ZIP the other
// way round; `ext` is the command's extension ("txt" or "zip"). A file with a
// different extension gets a new file beside it under that extension (an
// existing one there is replaced) and stays itself; a file that already has it
// is rewritten in place and its old content kept as "<path>.bak". The new
// content is written to "<path>.tmp" first and renamed into place; the working
// copy never stays behind. Files that are 3 bytes or shorter, do not start with
// the expected marker, or cannot be written are left alone. The changed count.
int SwapZipTextHeaderFiles(const std::vector<std::u16string>& paths, bool zipToText, const std::u16string& ext);

// ---- court documents ----
// The category texts of the court-document sorter, in its argument order:
// ';'-separated words found in the kind part of an e-filing name, one list per
// folder of the sorter (briefs, references, evidence, evidence statements,
// witness requests, court witness records, applications, attorneys, court
// orders, court papers, judgments, other papers).
std::array<std::u16string, 12> DefaultCourtKinds();

// ---- PDF text search ----
// The line marker of a submitted court document; the rest of its line (the
// submitter) is not searched.
inline constexpr char16_t kPdfSubmitterMarker[] = u"개인정보유출주의 제출자";
// Upper-cases `text` and every page; in each page blanks out with spaces the
// rest of the line from the first marker up to the next '\n' (nothing when no
// '\n' follows it), counts the pages that hold `text`, and cuts each page's
// trailing blanks. The pages are changed in place. The number of pages found.
int CountPdfPagesWithText(std::vector<std::u16string>* pages, const std::u16string& text);

}  // namespace kvutil
