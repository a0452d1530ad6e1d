// The court documents of a folder and the texts of their classification.
#include "court_listing.h"

#include <algorithm>
#include <array>

#include "court_files.h"
#include "file_checks.h"
#include "platform/base/cstring.h"
#include "platform/fs/listing.h"

namespace siltra::court {
namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string LowerAscii(std::u16string_view s) {
  std::u16string out(s);
  for (auto& c : out) c = FoldAscii(c);
  return out;
}

bool NameLess(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool IsListedExtension(std::u16string_view ext) {
  static const std::array<std::u16string_view, 13> kListed = {
      u"pdf", u"doc", u"docx", u"hwpx", u"hwp", u"xls", u"xlsx", u"ppt", u"pptx", u"jpg", u"jpeg", u"png", u"txt"};
  const std::u16string lower = LowerAscii(ext);
  return std::find(kListed.begin(), kListed.end(), std::u16string_view(lower)) != kListed.end();
}

std::u16string WithTrailingSeparator(const std::u16string& folder) {
  if (folder.empty()) return folder;
  const char16_t last = folder.back();
  if (last == u'/' || last == u'\\') return folder;
  // The separator the folder text uses last, so a folder keeps one form.
  const size_t sep = folder.find_last_of(u"\\/");
  return folder + (sep != std::u16string::npos && folder[sep] == u'\\' ? u'\\' : u'/');
}

DocListing ListCourtDocuments(const std::u16string& folder, const std::u16string& filter) {
  DocListing out;
  if (folder.empty()) return out;
  std::vector<std::u16string> names;
  {
    platform::FolderListing listing(WithTrailingSeparator(folder));
    platform::FolderEntry entry;
    while (listing.Next(entry))
      if (!entry.folder) names.emplace_back(entry.name, entry.length);
  }
  std::sort(names.begin(), names.end(), NameLess);
  const std::u16string lowerFilter = LowerAscii(filter);
  out.rows.reserve(names.size());
  for (const auto& name : names) {
    ++out.fileCount;
    // The extension: the text after the name's last '.' (none without one).
    const size_t dot = name.rfind(u'.');
    const std::u16string ext = dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
    if (!lowerFilter.empty() && lowerFilter.find(u"." + LowerAscii(ext) + u".") == std::u16string::npos) continue;
    if (!IsListedExtension(ext)) continue;
    TCHAR caseNo[COURT_CASE_BUF] = {}, caseNo2[COURT_CASE_BUF] = {}, kind[COURT_TAIL_BUF] = {},
          date[COURT_DATE_BUF] = {}, submitter[COURT_TAIL_BUF] = {}, side[COURT_TAIL_BUF] = {},
          number[COURT_TAIL_BUF] = {};
    GfxParseSCourtDocTypeName(name.c_str(), caseNo, caseNo2, nullptr, kind, date, submitter, side, number, 0, 1);
    if (out.caseNo.empty() && caseNo[0]) out.caseNo = caseNo;
    if (out.caseNo2.empty() && caseNo2[0]) out.caseNo2 = caseNo2;
    DocRow row;
    row.number = out.fileCount;
    row.kind = kind;
    row.side = side;
    row.exhibitNo = number;
    row.fileName = name;
    row.date = date;
    row.submitter = submitter;
    out.rows.push_back(std::move(row));
  }
  return out;
}

bool IsBareFileName(std::u16string_view name) {
  return name.find(u'/') == std::u16string_view::npos && name.find(u'\\') == std::u16string_view::npos &&
         name.find(u"..") == std::u16string_view::npos;
}

ClassifyFiles MakeClassifyFiles(const std::u16string& folder, const std::vector<std::u16string>& names) {
  ClassifyFiles out;
  const std::u16string base = WithTrailingSeparator(folder);
  for (const auto& name : names) {
    if (name.empty()) continue;
    if (!IsBareFileName(name)) {
      out.paths.clear();
      out.refused = name;
      return out;
    }
    out.paths.push_back(base + name);
  }
  return out;
}

std::u16string ClassifyTargetFolder(const std::u16string& resultFolder, const std::u16string& sourceFolder) {
  if (!resultFolder.empty() && DIRECTORYEXISTS_W(resultFolder.c_str())) return WithTrailingSeparator(resultFolder);
  return WithTrailingSeparator(sourceFolder);
}

std::u16string MaskResidentNumbers(std::u16string_view text) {
  std::u16string out(text);
  // dddddd-ddddddd, not part of a longer run of digits.
  for (size_t i = 0; i + 14 <= out.size(); ++i) {
    if (i > 0 && IsDigit(out[i - 1])) continue;
    bool match = out[i + 6] == u'-';
    for (size_t k = 0; match && k < 14; ++k)
      if (k != 6 && !IsDigit(out[i + k])) match = false;
    if (!match || (i + 14 < out.size() && IsDigit(out[i + 14]))) continue;
    for (size_t k = 8; k < 14; ++k) out[i + k] = u'*';
    i += 13;
  }
  return out;
}

std::u16string ClassifyQuestionText(const ClassifyQuestionArgs& a) {
  CString text;
  text.Format(
      u"소송 서류를 갑/을 폴더별로 분류할까요?\n-------------------------\n소송번호 : %s\n소송명 : %s\n원고 : %s\n피고 "
      u": "
      u"%s\n원고측 대리인 : %s\n피고측 대리인 : %s\n-------------------------\n파일수 : %d개\n* 문서폴더 : %s\n* "
      u"결과폴더 : %s\n-------------------------\n* 원본 유지 : %s\n* 증거설명서 : 엑셀로 "
      u"생성\n-------------------------\n\n소송 파일 분류+증거설명서 생성할까요? (매우 유익)",
      MaskResidentNumbers(a.caseNo).c_str(), MaskResidentNumbers(a.title).c_str(),
      MaskResidentNumbers(a.plaintiff).c_str(), MaskResidentNumbers(a.defendant).c_str(),
      MaskResidentNumbers(a.plaintiffParties).c_str(), MaskResidentNumbers(a.defendantParties).c_str(), a.fileCount,
      a.sourceFolder.c_str(), a.targetFolder.c_str(),
      a.zip ? u"*ZIP 압축후, 원본 삭제(주의 필요)" : u"*원본 유지* (속도 빠름)");
  return std::u16string(text.GetString());
}

}  // namespace siltra::court
