// The file utility commands over chosen paths.
#include "file_utils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "file_data.h"
#include "lecture_media.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wnd.h"
#include "process_helpers.h"

namespace fs = std::filesystem;

namespace kvutil {

namespace {

constexpr DWORD kChooseBufferChars = 200000;
constexpr DWORD kFfmpegTimeoutMs = 24u * 60u * 60u * 1000u;  // waited for: a long film takes long

size_t LastSeparator(const std::u16string& path) { return path.find_last_of(u"\\/"); }

// The extension after the last dot of the file name part (without the dot).
std::u16string ExtensionOf(const std::u16string& path) {
  const size_t sep = LastSeparator(path);
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
  return path.substr(dot + 1);
}

// The path without the extension of its file name part.
std::u16string WithoutExtension(const std::u16string& path) {
  const size_t sep = LastSeparator(path);
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return path;
  return path.substr(0, dot);
}

std::u16string Lower(std::u16string s) {
  for (auto& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

bool SameNoCase(const std::u16string& a, const std::u16string& b) { return Lower(a) == Lower(b); }

fs::path Native(const std::u16string& path) { return fs::path(platform::NativePath(path)); }

bool ReadWhole(const fs::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWhole(const fs::path& path, const char* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(data, static_cast<std::streamsize>(size));
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

std::vector<std::u16string> ChooseFiles(CWnd* owner, LPCTSTR filter, LPCTSTR initialName) {
  CFileDialog dlg(TRUE, nullptr, initialName, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_EXPLORER,
                  filter, owner);
  std::vector<TCHAR> names(kChooseBufferChars, 0);
  if (initialName) {
    for (size_t i = 0; initialName[i] && i + 1 < names.size(); ++i) names[i] = initialName[i];
  }
  dlg.m_ofn.lpstrFile = names.data();
  dlg.m_ofn.nMaxFile = kChooseBufferChars;
  std::vector<std::u16string> paths;
  if (dlg.DoModal() != IDOK) return paths;
  for (auto pos = dlg.GetStartPosition(); pos;) paths.push_back(std::u16string(dlg.GetNextPathName(pos)));
  return paths;
}

std::u16string FileNameOf(const std::u16string& path) {
  const size_t sep = LastSeparator(path);
  return sep == std::u16string::npos ? path : path.substr(sep + 1);
}

std::u16string ChangeQuestion(LPCTSTR format, const std::vector<std::u16string>& paths) {
  const std::u16string last = paths.empty() ? std::u16string() : FileNameOf(paths.back());
  return platform::StrFormatW(
      u"선택한 파일을 변경할까요?\n----------------------------------\n파일포맷 : %s\n"
      u"----------------------------------\n파일 개수 : %d (%s 외)\n----------------------------------\n\n"
      u"파일을 변경할까요",
      format, static_cast<int>(paths.size()), last.c_str());
}

std::u16string ChangedMessage(int changed, int skipped, bool withSkip) {
  if (withSkip) return platform::StrFormatW(u"%d개 파일이 변경(Skip=%d)되었습니다", changed, skipped);
  return platform::StrFormatW(u"%d개 파일이 변경되었습니다", changed);
}

// ---- media -----------------------------------------------------------------------------------------------

std::string FindFfmpeg(const std::u16string& programFolder) {
  for (const char16_t* form : {u"%sffmpeg.exe", u"%sffmpeg\\ffmpeg.exe"}) {
    const std::u16string candidate = platform::StrFormatW(form, programFolder.c_str());
    std::string found = GfxLectureProgramPath(candidate.c_str());
    if (!found.empty()) return found;
  }
  return {};
}

std::u16string MediaTargetPath(const std::u16string& source) {
  const std::u16string ext = Lower(ExtensionOf(source));
  const bool audio = ext == u"wav" || ext == u"m4a" || ext == u"wma" || ext == u"mp3";
  const std::u16string target = audio ? u"mp3" : u"mp4";
  const std::u16string stem = WithoutExtension(source);
  if (ext == target) return stem + u"_n." + target;
  return stem + u"." + target;
}

void ConvertMediaFileList(const std::string& ffmpeg, const std::vector<std::u16string>& paths, int* changed,
                          int* skipped) {
  for (const std::u16string& source : paths) {
    const std::u16string target = MediaTargetPath(source);
    const fs::path nativeTarget = Native(target);
    std::error_code ec;
    fs::remove(nativeTarget, ec);
    // The paths go to ffmpeg as arguments of their own: no shell sees them.
    const std::vector<std::string> args{ffmpeg, "-i", platform::NativePath(source), nativeTarget.string()};
    int length = 0, ok = 0;
    char* out = GfxRunConsoleArgs(args, nullptr, &length, &ok, kFfmpegTimeoutMs, nullptr, nullptr, nullptr);
    free(out);
    if (!ok) {
      ++*skipped;
      continue;
    }
    const auto size = fs::file_size(nativeTarget, ec);
    if (!ec && size > 0)
      ++*changed;
    else
      ++*skipped;
  }
}

// ---- text ------------------------------------------------------------------------------------------------

void ConvertTextFileList(const std::vector<std::u16string>& paths, TextTarget target, int* changed, int* skipped) {
  const BOOL utf8 = target == TextTarget::Ansi ? FALSE : TRUE;
  const BOOL mark = target == TextTarget::Utf8Mark ? TRUE : FALSE;
  for (const std::u16string& path : paths) {
    if (GfxConvertTextFileFormat(path.c_str(), nullptr, -1, utf8, mark, TRUE) < 1)
      ++*skipped;
    else
      ++*changed;
  }
}

// ---- zip/text header -------------------------------------------------------------------------------------

int SwapZipTextHeaderFiles(const std::vector<std::u16string>& paths, bool zipToText, const std::u16string& ext) {
  const char* expected = zipToText ? "PK" : "TX";
  const char* replacement = zipToText ? "TX" : "PK";
  int count = 0;
  for (const std::u16string& path : paths) {
    const fs::path source = Native(path);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) continue;
    std::string bytes;
    if (!ReadWhole(source, &bytes)) continue;
    if (bytes.size() <= 3 || bytes.compare(0, 2, expected) != 0) continue;  // not ours: left alone

    const bool newExtension = !SameNoCase(ExtensionOf(path), ext);
    const std::u16string targetPath = newExtension ? WithoutExtension(path) + u"." + ext : path;
    const fs::path work = Native(path + u".tmp");
    const fs::path target = Native(targetPath);

    bytes.replace(0, 2, replacement);
    if (!WriteWhole(work, bytes.data(), bytes.size())) {
      fs::remove(work, ec);
      continue;
    }
    if (!newExtension) {
      // The old content is kept beside the new one; a kept copy of an earlier run goes.
      const fs::path kept = Native(path + u".bak");
      fs::remove(kept, ec);
      fs::rename(source, kept, ec);
      if (ec) {
        fs::remove(work, ec);
        continue;
      }
    }
    // rename replaces a file already at the target.
    fs::rename(work, target, ec);
    if (ec) {
      std::error_code ignored;
      fs::remove(work, ignored);
      if (!newExtension) fs::rename(Native(path + u".bak"), source, ignored);  // the file back under its name
      continue;
    }
    ++count;
  }
  return count;
}

// ---- court documents ---------------------------------------------------------------------------------------

std::array<std::u16string, 12> DefaultCourtKinds() {
  // The sorter tests the lists in its own order (evidence first, court papers
  // before court witness records), so no word here may also be part of a kind
  // meant for a list tested later.
  return {u"소장;준비서면;답변서;항소장;항소이유서;상고장;상고이유서",
          u"참고자료;참고서면",
          u"서증;증거자료",
          u"증거설명서",
          u"증인신청;증인진술서;당사자신문신청",
          u"증인신문조서;당사자신문조서",
          u"신청서;탄원서;의견서",
          u"위임장;해임신고서;담당변호사지정서",
          u"보정명령;석명준비명령",
          u"변론조서;기일통지서;조정조서;화해조서",
          u"판결;결정",
          u"기타서면"};
}

// ---- PDF text search ----------------------------------------------------------------------------------------

int CountPdfPagesWithText(std::vector<std::u16string>* pages, const std::u16string& text) {
  if (!pages) return 0;
  std::u16string wanted = text;
  tcsupr(wanted.data());
  const std::u16string_view marker(kPdfSubmitterMarker);
  int found = 0;
  for (std::u16string& page : *pages) {
    tcsupr(page.data());
    const size_t at = page.find(marker);
    if (at != std::u16string::npos) {
      const size_t end = page.find(u'\n', at);
      if (end != std::u16string::npos) std::fill(page.begin() + static_cast<std::ptrdiff_t>(at),
                                                 page.begin() + static_cast<std::ptrdiff_t>(end), u' ');
    }
    if (page.find(wanted) != std::u16string::npos) ++found;
    const size_t last = page.find_last_not_of(u" \t\r\n\f");
    page.resize(last == std::u16string::npos ? 0 : last + 1);
  }
  return found;
}

}  // namespace kvutil
