// The court-document view's documents: the listing of the source folder into
// the document list, drops, the result folder, and the classification of the
// listed documents into side and category folders.
#include <cstdlib>
#include <cstring>

#include "court_doc_wnd.h"
#include "court_files.h"
#include "court_listing.h"
#include "file_checks.h"
#include "platform/base/cstring.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "str_path.h"
#include "value_records.h"

namespace siltra {
namespace {

// Fills the document list from a source folder and classifies what the list holds. The folder
// comes from the edit box or a drop, is kept in m_szDocSrcDir, and ListDocuments rebuilds the
// rows, the two case numbers and the tab caption from it. OnClassifyDocuments works from the names
// now in the list, not from a new look at the folder: it checks them, asks the user, and passes
// heap copies of the paths to the renamer with the lawsuit, party and keyword texts. Folder
// members are refreshed from the edits first, so typed text counts.
std::u16string Trimmed(std::u16string s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// A browse edit's text (the member's when the control does not exist).
std::u16string ReadFolderEdit(CXTPBrowseEdit& edit, const std::u16string& fallback) {
  if (!edit.GetSafeHwnd()) return fallback;
  return std::u16string(edit.GetPath().GetString());
}

}  // namespace

int CSCourtDocWnd::ListDocuments(const std::u16string& folder, const std::u16string& filter) {
  // An empty folder returns before anything is reset, so the previous rows and case numbers stay.
  if (folder.empty()) return 0;
  m_wndDocList.ResetContent(FALSE);
  m_szDocCaseNo.clear();
  m_szDocCaseNo2.clear();
  const court::DocListing listing = court::ListCourtDocuments(folder, filter);
  m_szDocCaseNo = listing.caseNo;
  m_szDocCaseNo2 = listing.caseNo2;
  for (const auto& row : listing.rows)
    m_wndDocList.AddRecord(new CNameValueRecord(row.number, 1, row.kind.c_str(), row.side.c_str(),
                                                row.exhibitNo.c_str(), row.fileName.c_str(), row.date.c_str(),
                                                row.submitter.c_str(), nullptr, 0, 0xFFFFFF));
  // Added records do not show until the report control is populated, so this follows the loop.
  m_wndDocList.Populate();
  // With no files counted, or before the tab exists, the caption is left alone and may still show
  // the earlier case number.
  if (listing.fileCount > 0 && m_wndMainTab.GetSafeHwnd() && m_wndMainTab.GetItemCount() > 0) {
    CString caption;
    caption.Format(court::kDocTabCaption, m_szDocCaseNo2.c_str());
    m_wndMainTab.GetItem(0)->SetCaption(caption);
  }
  return listing.fileCount;
}

int CSCourtDocWnd::RefreshDocuments(const std::u16string& filter) {
  // Taken from the edit first, so a folder typed there replaces the one last listed or dropped.
  m_szDocSrcDir = ReadFolderEdit(m_editSourceFolder, m_szDocSrcDir);
  return ListDocuments(m_szDocSrcDir, filter);
}

void CSCourtDocWnd::OnOpenResultFolder() {
  m_szDocOutDir = ReadFolderEdit(m_editResultFolder, m_szDocOutDir);
  std::u16string folder = m_szDocOutDir;
  // Without a result folder the source folder is opened instead; with neither, nothing happens.
  if (folder.empty()) {
    m_szDocSrcDir = ReadFolderEdit(m_editSourceFolder, m_szDocSrcDir);
    folder = m_szDocSrcDir;
  }
  if (folder.empty()) return;
  ShellExecute(m_hWnd, u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CSCourtDocWnd::OnDroppedFiles(const std::vector<std::u16string>& paths) {
  int found = 0;
  // A dropped file stands for its folder and the loop goes on, while a dropped folder ends it.
  // Dropping C:\a\1.pdf and then D:\b lists C:\a, then D:\b, and the list keeps only D:\b. Paths
  // that are neither are passed over.
  for (const auto& path : paths) {
    if (FILEEXISTS_W(path.c_str())) {
      m_szDocSrcDir = GfxGetFolderName(path, FALSE);
      if (m_editSourceFolder.GetSafeHwnd()) m_editSourceFolder.SetPath(m_szDocSrcDir.c_str());
      // Each listing overwrites `found`, so the check after the loop sees the count of the last
      // folder listed, not a sum.
      found = ListDocuments(m_szDocSrcDir, u".pdf.");
      continue;
    }
    if (DIRECTORYEXISTS_W(path.c_str())) {
      m_szDocSrcDir = path;
      if (m_editSourceFolder.GetSafeHwnd()) m_editSourceFolder.SetPath(m_szDocSrcDir.c_str());
      found = ListDocuments(m_szDocSrcDir, u".pdf.");
      break;
    }
  }
  if (!paths.empty() && found > 0) {
    m_wndDocList.RedrawControl();
    return;
  }
  CString text;
  // The message names the last dropped path, whichever one led to the empty result.
  text.Format(court::kDropFoldersOnly, paths.empty() ? u"" : paths.back().c_str());
  ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  m_wndDocList.RedrawControl();
}

std::vector<std::u16string> CSCourtDocWnd::DocumentNames() {
  std::vector<std::u16string> names;
  CXTPReportRecords* records = m_wndDocList.GetRecords();
  // A missing record collection gives an empty result, and rows of another record type are
  // skipped. Names come in record order, as the rows now hold them, edits included.
  for (int i = 0; records && i < records->GetCount(); ++i)
    if (auto* row = dynamic_cast<CNameValueRecord*>(records->GetAt(i))) names.emplace_back(row->GetValue().GetString());
  return names;
}

court::LawsuitParts CSCourtDocWnd::CurrentLawsuitPieces() {
  court::LawsuitParts parts = court::SplitLawsuitLine(CurrentLawsuitText(300));
  // SplitLawsuitLine leaves the blanks around its separators, so "7 / T" arrives as "7 " and " T".
  // They are trimmed here before the pieces reach the question and the renamer.
  for (auto* piece : {&parts.caseNo, &parts.title, &parts.plaintiff, &parts.defendant, &parts.period})
    *piece = Trimmed(*piece);
  return parts;
}

void CSCourtDocWnd::OnClassifyDocuments() {
  m_szDocSrcDir = ReadFolderEdit(m_editSourceFolder, m_szDocSrcDir);
  m_szDocOutDir = ReadFolderEdit(m_editResultFolder, m_szDocOutDir);
  const std::u16string source = court::WithTrailingSeparator(m_szDocSrcDir);
  const std::u16string target = court::ClassifyTargetFolder(m_szDocOutDir, m_szDocSrcDir);

  // Only bare names of the listed folder are handed on: a name edited into a
  // path would send files from elsewhere into the folders.
  const court::ClassifyFiles files = court::MakeClassifyFiles(source, DocumentNames());
  // One refused name stops the whole run before the user is asked and before any file is touched.
  if (!files.refused.empty()) {
    CString text;
    text.Format(court::kClassifyBadName, files.refused.c_str());
    ::MessageBox(m_hWnd, text, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  const std::u16string plaintiffParties = PartyTextOf(m_wndPlaintiffs);
  const std::u16string defendantParties = PartyTextOf(m_wndDefendants);
  const std::vector<std::u16string> keywords = KeywordTextsByCategory();
  if (files.paths.empty()) {
    ::MessageBox(m_hWnd, court::kClassifyNoFiles, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }

  court::LawsuitParts lawsuit = CurrentLawsuitPieces();
  // When the current line gives no case number, the one found while listing the documents takes
  // its place, both in the question and in the renaming.
  if (lawsuit.caseNo.empty()) lawsuit.caseNo = m_szDocCaseNo;

  // The question is filled from the same values the renamer gets below, so the user confirms what
  // will really be used.
  court::ClassifyQuestionArgs ask;
  ask.caseNo = lawsuit.caseNo;
  ask.title = lawsuit.title;
  ask.plaintiff = lawsuit.plaintiff;
  ask.defendant = lawsuit.defendant;
  ask.plaintiffParties = plaintiffParties;
  ask.defendantParties = defendantParties;
  ask.fileCount = static_cast<int>(files.paths.size());
  ask.sourceFolder = source;
  ask.targetFolder = target;
  ask.zip = m_bZipBackupOn != 0;
  if (::MessageBox(m_hWnd, court::ClassifyQuestionText(ask).c_str(), MSGBOX_CAPTION_QUESTION,
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;

  // The renamer takes a list of writable C strings and frees them itself, so they come from calloc
  // to match free; pointers into `files.paths` would not do.
  std::vector<TCHAR*> list;
  list.reserve(files.paths.size());
  for (const auto& path : files.paths) {
    auto* copy = static_cast<TCHAR*>(std::calloc(path.size() + 1, sizeof(TCHAR)));
    if (!copy) continue;
    // The terminator is not copied: calloc zeroed one character more than the path needs.
    std::memcpy(copy, path.c_str(), path.size() * sizeof(TCHAR));
    list.push_back(copy);
  }
  TCHAR firstDoc[300] = {};
  // A category index beyond the list yields an empty text, so all twelve keyword arguments are
  // valid strings even if fewer texts were gathered.
  auto kw = [&](size_t i) { return i < keywords.size() ? keywords[i].c_str() : u""; };
  // The previous cursor is kept and set again right after the call, before any message box
  // appears.
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const int placed = GfxSCourtRenameFileNameWithDlg(
      m_hWnd, &list, target.c_str(), firstDoc, lawsuit.caseNo.c_str(), lawsuit.title.c_str(), lawsuit.plaintiff.c_str(),
      lawsuit.defendant.c_str(), plaintiffParties.c_str(), defendantParties.c_str(), kw(0), kw(1), kw(2), kw(3), kw(4),
      kw(5), kw(6), kw(7), kw(8), kw(9), kw(10), kw(11), 0, m_bZipBackupOn, 0, 1, 1, 1, u'-', 0);
  ::SetCursor(previous);
  // The renamer frees the list it was given (free-list on); anything left is ours.
  for (TCHAR* p : list) std::free(p);
  // The pointers have just been freed, so they are dropped to keep stale ones from being used.
  list.clear();

  // Zero and negative results are handled alike: the user is told nothing changed and the folder
  // is not offered.
  if (placed < 1) {
    ::MessageBox(m_hWnd, court::kClassifyNothingChanged, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  CString done;
  done.Format(court::kClassifyDone, placed);
  // Yes opens the target folder; any other answer ends the command with the files already placed.
  if (::MessageBox(m_hWnd, done, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES)
    ShellExecute(m_hWnd, u"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace siltra
