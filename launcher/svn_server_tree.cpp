// The Subversion page's repository tree (list 9001): the scan of the root,
// the rows, naming and creating folders, initialising, creating and deleting
// repositories.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "svn_repo_tree.h"
#include "svn_server_run.h"
#include "svn_server_dlg.h"

namespace {

constexpr int kNameCell = 2, kFolderCell = 3, kCommentCell = 5, kReadCell = 9, kWriteCell = 10;
constexpr int kMaxLevel = 21;  // levels counted for a path
constexpr int kMaxAddLevel = 20;

std::u16string U16(const std::string& utf8) { return platform::Utf8ToWide(utf8); }
std::string U8(const std::u16string& wide) { return platform::WideToUtf8(wide); }
std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

template <typename... Args>
std::u16string Fmt(const char* format, Args... args) {
  char buf[4096];
  std::snprintf(buf, sizeof buf, format, args...);
  return U16(buf);
}

std::u16string RootBase(std::u16string root) {
  while (!root.empty() && (root.back() == u'\\' || root.back() == u'/')) root.pop_back();
  return root;
}

std::u16string Slashes(std::u16string path, char16_t from, char16_t to) {
  std::replace(path.begin(), path.end(), from, to);
  return path;
}

CSVNRepoRecord* RepoRecord(CXTPReportRecord* record) { return dynamic_cast<CSVNRepoRecord*>(record); }

CString Cell(CXTPReportRecord* record, int cell) {
  auto* r = RepoRecord(record);
  return r ? r->GetTextValue(cell) : CString();
}

// The path of a record: the `cell` texts of its ancestors and itself joined
// by `joiner`; its level (1 at the top, counted to 21) and "SVN" state.
std::u16string RecordPath(CXTPReportRecord* record, char16_t joiner, int cell, int* level, BOOL* isRepository) {
  std::vector<std::u16string> parts;
  if (isRepository) *isRepository = FALSE;
  if (auto* r = RepoRecord(record); r && isRepository) *isRepository = r->IsRepository();
  for (CXTPReportRecord* at = record; at && parts.size() < kMaxLevel; at = at->GetParentRecord())
    parts.push_back(Text(Cell(at, cell)));
  if (level) *level = static_cast<int>(parts.size());
  std::u16string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it->empty()) continue;
    if (!path.empty()) path += joiner;
    path += *it;
  }
  return path;
}

bool IsFolder(const std::u16string& folder) {
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(platform::NativePath(folder), ec);
}

const char* AnonReadText(BOOL on) { return on ? "읽기 *승인*" : "*읽기 금지됨*"; }
const char* AnonWriteText(BOOL on) { return on ? "쓰기 *승인*" : "*쓰기 금지됨*"; }

}  // namespace

// ---- Scanning -------------------------------------------------------------------------

void CSVNServerDlg::ScanRepositoryTree() {
  m_nRepoDepth = -1;
  m_nDeepestRepo = -1;
  m_nRepoCount = 0;
  m_listRepo.GetSelectedRows()->Clear();
  m_listRepo.ResetContent();
  m_pSelRecord = nullptr;
  m_pPendingRow = nullptr;
  m_bTreeScanning = TRUE;  // the rows are built once at the end, not after every row
  ScanFolder(nullptr, 1, RootBase(m_strRoot), u"");
  m_bTreeScanning = FALSE;
  if (m_nDeepestRepo > m_nRepoDepth) m_nRepoDepth = m_nDeepestRepo;
  if (m_nDeepestRepo < 0) m_nDeepestRepo = m_nMaxDepth;
  if (m_nRepoDepth < 0) m_nRepoDepth = m_nMaxDepth;
  AddTreeRow(nullptr, 0, u"", u"", FALSE, FALSE, FALSE);
}

int CSVNServerDlg::ScanFolder(CXTPReportRecord* parent, int level, const std::u16string& folder,
                              const std::u16string& prefix) {
  if (m_bScanStop || level > m_nMaxDepth || folder.empty()) return 0;
  std::vector<std::u16string> names;
  int seen = 0;
  svn_tree::ListTreeFolders(folder, &names, &seen);
  for (const std::u16string& name : names) {
    if (m_bScanStop) break;
    const std::u16string sub = folder + u"\\" + name;
    const BOOL isRepository = IsSvnRepositoryFolder(sub);
    const std::u16string path = prefix.empty() ? name : prefix + u"/" + name;
    int repoIdx = 0;
    std::string comment;
    if (level == m_nMaxDepth) repoIdx = FindOrAddRepository(Company(), m_nTypeIndex, U8(path), 0, nullptr, level,
                                                            FALSE, &comment);
    CSVNRepoRecord* row = AddTreeRow(parent, repoIdx, name.c_str(), U16(comment).c_str(), isRepository, TRUE, FALSE);
    if (isRepository) {
      ++m_nRepoCount;
      if (level > m_nDeepestRepo) m_nDeepestRepo = level;
      if (m_nRepoDepth < 0) {
        m_nRepoDepth = level;
        m_pSelRecord = row;
      }
    } else {
      seen += ScanFolder(row, level + 1, sub, path);
    }
  }
  return seen;
}

CSVNRepoRecord* CSVNServerDlg::AddTreeRow(CXTPReportRecord* parent, int repoIdx, LPCTSTR name, LPCTSTR comment,
                                          BOOL isRepository, BOOL expand, BOOL focus) {
  auto* row = new CSVNRepoRecord(repoIdx, name, name, comment, isRepository, m_bAnonRead, m_bAnonWrite);
  row->m_vtBookmark.lVal = 0;
  if (parent) {
    parent->GetChilds()->Add(row);
    parent->SetExpanded(TRUE);
  } else {
    m_listRepo.AddRecord(row);
  }
  row->SetExpanded(expand);
  m_pPendingRow = row;
  if (m_bTreeScanning) return row;
  m_listRepo.Populate();
  if (focus) {
    if (CXTPReportRow* r = m_listRepo.GetRows()->Find(row)) {
      m_listRepo.SetFocusedRow(r);
      m_listRepo.EditItem(r, m_listRepo.GetColumns()->Find(kNameCell));
    }
  }
  return row;
}

// ---- Adding rows ----------------------------------------------------------------------

namespace {
enum class NewRow { kTop, kSibling, kChild };
}

// Adds a row next to the focused one; null when the focused row is too deep.
static CSVNRepoRecord* AddRowBeside(CSVNServerDlg* page, CMyReportCtrl& list, int repoDepth, NewRow kind) {
  CXTPReportRow* focused = list.GetFocusedRow();
  CXTPReportRecord* record = focused ? focused->GetRecord() : nullptr;
  int level = 0;
  if (record) RecordPath(record, u'/', kNameCell, &level, nullptr);
  if (level > kMaxAddLevel) return nullptr;
  switch (kind) {
    case NewRow::kTop:
      return page->AddTreeRow(nullptr, 0, u"", u"", level == repoDepth, FALSE, TRUE);
    case NewRow::kSibling:
      return page->AddTreeRow(record ? record->GetParentRecord() : nullptr, 0, u"", u"",
                              (level ? level : 1) == repoDepth, FALSE, TRUE);
    case NewRow::kChild:
      if (level >= repoDepth) return nullptr;
      return page->AddTreeRow(record, 0, u"", u"", level + 1 == repoDepth, FALSE, TRUE);
  }
  return nullptr;
}

BOOL CSVNServerDlg::OnTreeKey(MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return FALSE;
  const HWND list = m_listRepo.GetSafeHwnd();
  if (!list || (msg->hwnd != list && !::IsChild(list, msg->hwnd))) return FALSE;
  if (m_listRepo.IsEditMode()) return FALSE;  // Enter ends the in-place edit
  NewRow kind = NewRow::kTop;
  if (::GetKeyState(VK_CONTROL) < 0)
    kind = NewRow::kChild;
  else if (::GetKeyState(VK_SHIFT) < 0)
    kind = NewRow::kSibling;
  AddRowBeside(this, m_listRepo, m_nRepoDepth, kind);
  return TRUE;
}

void CSVNServerDlg::OnAddChildRow() { AddRowBeside(this, m_listRepo, m_nRepoDepth, NewRow::kChild); }

void CSVNServerDlg::OnAddSiblingRow() { AddRowBeside(this, m_listRepo, m_nRepoDepth, NewRow::kSibling); }

// ---- Editing --------------------------------------------------------------------------

void CSVNServerDlg::OnTreeRequestEdit(XTP_NM_REPORTREQUESTEDIT* nm) {
  if (!nm) return;
  const int cell = nm->pColumn ? nm->pColumn->GetItemIndex() : -1;
  if (cell != kNameCell && cell != kCommentCell && cell != kReadCell && cell != kWriteCell) nm->bCancel = TRUE;
}

static void EditFocusedCell(CMyReportCtrl& list, int cell) {
  if (CXTPReportRow* row = list.GetFocusedRow()) list.EditItem(row, list.GetColumns()->Find(cell));
}

void CSVNServerDlg::OnEditTreeNameCmd() { EditFocusedCell(m_listRepo, kNameCell); }

void CSVNServerDlg::OnEditTreeCommentCmd() { EditFocusedCell(m_listRepo, kCommentCell); }

void CSVNServerDlg::OnTreeValueChanged(XTP_NM_REPORTRECORDITEM* nm) {
  if (!nm || !nm->pRow) return;
  CSVNRepoRecord* row = RepoRecord(nm->pRow->GetRecord());
  if (!row) return;
  const int cell = nm->pColumn ? nm->pColumn->GetItemIndex() : kNameCell;
  int level = 0;
  const std::u16string path = RecordPath(row, u'/', kNameCell, &level, nullptr);
  const std::u16string oldRelative = RecordPath(row, u'\\', kFolderCell, nullptr, nullptr);
  const std::u16string name = Text(row->Name()), folderCell = Text(row->Folder());
  bool madeOnDisk = false;
  if (cell == kNameCell && name != folderCell) {
    // A tree name is one plain path part: anything else never reaches the disk.
    const std::u16string target = svn_tree::IsTreeName(name) ? svn_tree::RowFolder(m_strRoot, path) : u"";
    const svn_tree::Place place = target.empty() ? svn_tree::Place::kOutside : svn_tree::FolderPlace(m_strRoot, target);
    std::error_code ec;
    if (place != svn_tree::Place::kMissing) {
      // An existing folder (or a name that may not be one) leaves the row and the disk as they were.
      row->SetTextValue(kNameCell, folderCell.c_str());
      AppendLog(u"Cannot create folder or rename folder.\r\n");
    } else if (!folderCell.empty()) {
      const std::u16string source = svn_tree::RowFolder(m_strRoot, Slashes(oldRelative, u'\\', u'/'));
      if (!source.empty() && svn_tree::FolderPlace(m_strRoot, source) == svn_tree::Place::kInside)
        std::filesystem::rename(platform::NativePath(source), platform::NativePath(target), ec);
      if (!source.empty() && !ec && IsFolder(target)) {
        row->SetTextValue(kFolderCell, name.c_str());
        madeOnDisk = true;
      } else {
        row->SetTextValue(kNameCell, folderCell.c_str());
        AppendLog(u"Cannot create folder or rename folder.\r\n");
      }
    } else {
      std::filesystem::create_directories(platform::NativePath(target), ec);
      if (!ec && IsFolder(target)) {
        row->SetTextValue(kFolderCell, name.c_str());
        madeOnDisk = true;
      } else {
        // Named but not on disk: marked, so that "create" makes it later.
        row->m_vtBookmark.lVal |= SVN_ROW_MARK_CREATE;
        AppendLog(u"Cannot create folder or rename folder.\r\n");
      }
    }
    // A repository row whose folder is no repository yet waits for "create".
    if (madeOnDisk && row->IsRepository() && !IsSvnRepositoryFolder(target))
      row->m_vtBookmark.lVal |= SVN_ROW_MARK_CREATE;
  }
  const std::u16string savedPath = RecordPath(row, u'/', kNameCell, &level, nullptr);
  if (madeOnDisk || (cell == kCommentCell && row->RepoIndex() > 0) || (level == m_nMaxDepth && !savedPath.empty())) {
    const int status = (row->AnonymousRead() ? 1 : 0) + (row->AnonymousWrite() ? 2 : 0);
    const int idx = SaveRepositoryRow(Company(), m_nTypeIndex, row->RepoIndex(), 0, U8(savedPath),
                                      U8(Text(row->Comment())), level, status);
    row->SetNumberValue(1, idx);
  }
  if (m_pPendingRow && !m_pPendingRow->Name().IsEmpty()) {
    int pendingLevel = 0;
    RecordPath(m_pPendingRow, u'/', kNameCell, &pendingLevel, nullptr);
    AddTreeRow(m_pPendingRow->GetParentRecord(), 0, u"", u"", pendingLevel == m_nRepoDepth, FALSE, FALSE);
  }
  m_listRepo.RedrawControl();
}

// ---- Cell buttons ---------------------------------------------------------------------

void CSVNServerDlg::OnTreeCellButton(XTP_NM_REPORTITEMCONTROL* nm) {
  if (!nm || !nm->pRow) return;
  int button = nm->pItemControl ? nm->pItemControl->GetIconIndex() : -1;
  if (button < 0 && nm->pColumn) button = nm->pColumn->GetItemIndex() == kNameCell ? SVN_REPO_BTN_OPEN : SVN_REPO_BTN_INIT;
  if (button == SVN_REPO_BTN_INIT) {
    InitializeRepository(nm->pRow);
    return;
  }
  if (button != SVN_REPO_BTN_OPEN) return;
  const std::u16string path = RecordPath(nm->pRow->GetRecord(), u'/', kNameCell, nullptr, nullptr);
  if (path.empty()) {
    ::MessageBox(m_hWnd, u"폴더명을 적어주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string folder = svn_tree::RowFolder(m_strRoot, path);
  if (folder.empty() || svn_tree::FolderPlace(m_strRoot, folder) != svn_tree::Place::kInside) {
    ::MessageBox(m_hWnd, u"폴더가 존재하지 않습니다.\n먼저 생성/초기화를 해주세요", MSGBOX_CAPTION_ERROR,
                 MB_OK | MB_ICONERROR);
    return;
  }
  ::ShellExecute(m_hWnd, u"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CSVNServerDlg::OnInitRepositoryCmd() {
  if (CXTPReportRow* row = m_listRepo.GetFocusedRow()) InitializeRepository(row);
}

// ---- Initialising one repository ------------------------------------------------------

int CSVNServerDlg::RunSvnadminCreate(const std::u16string& folder, const std::u16string& workFolder,
                                     BOOL toLog) {
  const svn_command_s cmd = SvnCreateRepositoryCommand(m_strToolsDir, folder);
  DWORD status = 0xFFFFFFFF;
  std::string output;
  if (!RunConsoleCommand(cmd, RootBase(workFolder), u"", 0, &status, toLog ? nullptr : &output)) return -1;
  return static_cast<int>(status);
}

void CSVNServerDlg::InitializeRepository(CXTPReportRow* row) {
  if (!row) return;
  CSVNRepoRecord* record = RepoRecord(row->GetRecord());
  int level = 0;
  const std::u16string path = RecordPath(row->GetRecord(), u'/', kNameCell, &level, nullptr);
  if (path.empty()) {
    ::MessageBox(m_hWnd, u"저장소 이름을 입력해 주세요", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string folder = svn_tree::RowFolder(m_strRoot, path);
  if (level != m_nMaxDepth || folder.empty()) {
    ::MessageBox(m_hWnd,
                 Fmt("SVN 저장소 폴더가 아니거나, 적당한 위치가 아닙니다.\nDepth=%d/%d", level, m_nMaxDepth).c_str(),
                 MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  if (IsSvnRepositoryFolder(folder)) {
    if (::MessageBox(m_hWnd,
                     (u"SVN Repository(" + path +
                      u") was already created.\n\nDo you want to create trung/tags/branches folders?")
                         .c_str(),
                     u"Already Created.", MB_YESNO) == IDYES)
      CreateInitialFolders(path);
    return;
  }
  if (::MessageBox(m_hWnd, folder.c_str(), u"init", MB_YESNO) != IDYES) return;
  const svn_tree::Place place = svn_tree::FolderPlace(m_strRoot, folder);
  std::error_code ec;
  if (place == svn_tree::Place::kMissing) std::filesystem::create_directories(platform::NativePath(folder), ec);
  if (place == svn_tree::Place::kLink || place == svn_tree::Place::kOutside || ec) return;
  if (RunSvnadminCreate(folder, u"", TRUE) < 0 || !IsSvnRepositoryFolder(folder)) return;
  AppendLog(folder + u" ** created \r\n");
  // The row shows what is now on disk, configured or not.
  if (record) record->SetRepository(TRUE);
  if (!m_bSharedAccessFiles) {
    AppendLog(u" Keep default config. \r\n");
    m_listRepo.RedrawControl();
    return;
  }
  if (!WriteSvnserveConf(folder + u"\\conf\\svnserve.conf", level, m_bAnonRead, m_bAnonWrite)) {
    AppendLog(u" ** ERROR : failed to configure. \r\n");
  } else {
    AppendLog(u" Successfully configured. \r\n");
    int parentIdx = 0;
    const int company = Company();
    const int repoIdx = FindOrAddRepository(company, m_nTypeIndex, U8(path), 0, &parentIdx, level, TRUE, nullptr);
    const int dirIdx = FindOrAddFolder(company, m_nTypeIndex, repoIdx, "/", 0);
    if (repoIdx > 0 && dirIdx > 0) StoreRuleRow(company, m_nTypeIndex, repoIdx, dirIdx, 0, -2, 3);
    WriteAccessFiles(company, m_nTypeIndex, nullptr, FALSE);
    m_bInitFoldersPending = TRUE;
    m_strInitFoldersRepo = path;
    if (m_bServerRunning) {
      if (GetSafeHwnd()) SetTimer(2, 100, nullptr);
    } else {
      StartServer(FALSE);
    }
    if (record && repoIdx > 0) record->SetNumberValue(1, repoIdx);
  }
  m_listRepo.RedrawControl();
}

// ---- Creating the marked rows ---------------------------------------------------------

namespace {
// Every record of the tree, parents before their children.
void CollectRecords(CXTPReportRecords* records, std::vector<CXTPReportRecord*>* out) {
  for (int i = 0; records && i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    out->push_back(r);
    if (r->HasChildren()) CollectRecords(r->GetChilds(), out);
  }
}
}  // namespace

int CSVNServerDlg::CreateMarkedFolders(BOOL create, int* repoCount, int* folderCount, int* excludedCount,
                                       BOOL* error) {
  int repos = 0, folders = 0, excluded = 0, made = 0;
  if (error) *error = FALSE;
  std::vector<CXTPReportRecord*> records;
  CollectRecords(m_listRepo.GetRecords(), &records);
  for (CXTPReportRecord* r : records) {
    CSVNRepoRecord* row = RepoRecord(r);
    if (!row) continue;
    const LONG state = row->m_vtBookmark.lVal;
    if (!(state & SVN_ROW_MARK_CREATE)) continue;
    if (state & (SVN_ROW_EXCLUDE | SVN_ROW_EXCLUDE_ADDED)) {
      ++excluded;
      continue;
    }
    if (row->IsRepository()) {
      ++repos;
      continue;
    }
    ++folders;
    if (!create) continue;
    const std::u16string path = RecordPath(row, u'/', kNameCell, nullptr, nullptr);
    const std::u16string folder = svn_tree::RowFolder(m_strRoot, path);
    const svn_tree::Place place = folder.empty() ? svn_tree::Place::kOutside : svn_tree::FolderPlace(m_strRoot, folder);
    if (place == svn_tree::Place::kInside) {
      row->SetModified(0, -1, 0);
      continue;
    }
    std::error_code ec;
    if (place == svn_tree::Place::kMissing) std::filesystem::create_directories(platform::NativePath(folder), ec);
    if (place != svn_tree::Place::kMissing || ec || !IsFolder(folder)) {
      AppendLog((folder.empty() ? path : folder) + u" **폴더 생성 에러** \r\n");
      if (error) *error = TRUE;
      break;
    }
    AppendLog(folder + u" (폴더생성) \r\n");
    row->m_vtBookmark.lVal = (state & ~SVN_ROW_CREATION_BITS) | SVN_ROW_CREATED;
    row->SetTextValue(kFolderCell, row->Name().GetString());
    ++made;
  }
  if (repoCount) *repoCount = repos;
  if (folderCount) *folderCount = folders;
  if (excludedCount) *excludedCount = excluded;
  return made;
}

int CSVNServerDlg::RunInitialFolderCommands(const std::u16string& repoPath, const std::string& uid,
                                            const std::string& pwd, std::u16string* failed) {
  svn_cmd_values_s values;
  values.tools = m_strToolsDir;
  values.path = Slashes(RootBase(m_strRoot), u'\\', u'/');
  values.repository = repoPath;
  values.port = m_nPort;
  values.userId = uid;
  values.password = pwd;
  int okCount = 0;
  size_t pos = 0;
  while (pos < m_cmdInitFolders.size()) {
    size_t end = m_cmdInitFolders.find(u'\n', pos);
    if (end == std::u16string::npos) end = m_cmdInitFolders.size();
    const std::u16string line = m_cmdInitFolders.substr(pos, end - pos);
    pos = end + 1;
    svn_command_s cmd;
    if (!SvnCommandFromTemplate(line, values, &cmd)) continue;  // an empty line
    DWORD status = 0xFFFFFFFF;
    const int ran = RunConsoleCommand(cmd, u"", u"", 0, &status, nullptr);
    if (ran && status == 0)
      ++okCount;
    else if (failed)
      *failed += Fmt(" : %d", ran ? static_cast<int>(status) : -1);
  }
  return okCount;
}

int CSVNServerDlg::CreateMarkedRepositories(const std::u16string& root) {
  if (GetSafeHwnd()) ReadControls();
  m_backupList.clear();
  const std::u16string base = RootBase(root.empty() ? m_strRoot : root);
  std::error_code ec;
  if (!IsFolder(base)) {
    std::filesystem::create_directories(platform::NativePath(base), ec);
    if (ec || !IsFolder(base)) {
      ::MessageBox(m_hWnd, (u"저장소 폴더를 생성하지 못했습니다.\n수동으로 생성해 주세요.\n\n폴더 : " + base).c_str(),
                   u"저장소 폴더 생성 에러", MB_OK | MB_ICONERROR);
      return 0;
    }
  }
  const std::u16string conf = base + u"\\_conf";
  if (!IsFolder(conf)) {
    std::filesystem::create_directories(platform::NativePath(conf), ec);
    if (ec || !IsFolder(conf)) {
      ::MessageBox(m_hWnd,
                   (u"저장소 환경설정 폴더를 생성하지 못했습니다.\n수동으로 생성해 주세요.\n\n폴더 : " + conf).c_str(),
                   u"저장소 환경설정 폴더 생성 에러", MB_OK | MB_ICONERROR);
      return 0;
    }
  }
  int repos = 0, folders = 0, excluded = 0;
  BOOL error = FALSE;
  CreateMarkedFolders(FALSE, &repos, &folders, &excluded, &error);
  // Every marked row counts; the excluded ones are taken off again.
  const int counted = repos + folders + excluded;
  if (counted <= excluded) {
    ::MessageBox(m_hWnd,
                 excluded ? Fmt("%d개의 유효하지 않는 폴더/저장소 이름 있습니다.\n그외에는 수정된 저장소 목록이 "
                                "없습니다.",
                                excluded)
                                .c_str()
                          : u"저장소 목록이 수정된 것이 없습니다.",
                 u"수정된 것이 없습니다.", MB_OK | MB_ICONERROR);
    return 0;
  }
  const std::u16string question = Fmt(
      "총 %d개의 SVN저장소(폴더 포함)가 수정되었습니다.\n==================================\nSVN 저장소 : %d\n폴더 : "
      "%d\n제외된 폴더/저장소 : %d\n접근 권한 설정 : %d\n==================================\n익명의 사용자 읽기 : "
      "%s\n익명의 사용자 쓰기 : %s\n==================================\n(익명 사용자에게 읽기/쓰기를 주면, 소스가 "
      "유출되므로, 주의해 주세요)\n\n저장할까요?",
      counted - excluded, repos, folders, excluded, 0, AnonReadText(m_bAnonRead), AnonWriteText(m_bAnonWrite));
  if (::MessageBox(m_hWnd, question.c_str(), u"저장할까요?", MB_YESNO) != IDYES) return 0;
  if (folders > 0) {
    CreateMarkedFolders(TRUE, nullptr, nullptr, nullptr, &error);
    if (error) {
      ::MessageBox(m_hWnd,
                   u"폴더를 생성하는 도중에 에러 발생.\n폴더의 이름 변경은 불가능하므로, 수동으로 해주시기 바랍니다.",
                   u"수정된 것이 없습니다.", MB_OK | MB_ICONERROR);
      return 0;
    }
  }
  int count = 0;
  std::vector<CXTPReportRecord*> records;
  CollectRecords(m_listRepo.GetRecords(), &records);
  for (CXTPReportRecord* r : records) {
    CSVNRepoRecord* row = RepoRecord(r);
    if (!row) continue;
    const LONG state = row->m_vtBookmark.lVal;
    if (!(state & SVN_ROW_MARK_CREATE) || (state & (SVN_ROW_EXCLUDE | SVN_ROW_EXCLUDE_ADDED)) || !row->IsRepository())
      continue;
    int level = 0;
    const std::u16string path = RecordPath(row, u'/', kNameCell, &level, nullptr);
    if (level != m_nRepoDepth) continue;
    const std::u16string folder = svn_tree::RowFolder(base, path);
    const svn_tree::Place place = folder.empty() ? svn_tree::Place::kOutside : svn_tree::FolderPlace(base, folder);
    if (place == svn_tree::Place::kLink || place == svn_tree::Place::kOutside) {
      AppendLog(path + u" **폴더 생성 에러** \r\n");
      continue;
    }
    // svnadmin of the tools folder, run in the root on the path below it.
    const std::u16string relative = Slashes(path, u'/', u'\\');
    AppendLog(SvnCreateRepositoryCommand(m_strToolsDir, relative).display + u"\r\n");
    if (RunSvnadminCreate(relative, base, FALSE) != 0) continue;
    row->SetTextValue(0, u"");
    row->m_vtBookmark.lVal = (state & ~0x1F) | SVN_ROW_CREATED;
    ++count;  // every repository made counts, with shared access files or without
    if (!m_bSharedAccessFiles) continue;
    if (m_nRepoDepth >= 1) std::filesystem::remove(platform::NativePath(folder + u"\\conf\\passwd"), ec);
    if (!WriteSvnserveConf(folder + u"\\conf\\svnserve.conf", level, m_bAnonRead, m_bAnonWrite))
      AppendLog(u"** svnserve.conf 파일을 변경하지 못했습니다.**\r\n");
    if (WriteAuthzFromSectionTree() <= 0) AppendLog(u"** 접근 계정 정보가 없습니다.**\r\n");
    // The page's administrator account makes the initial folders.
    if (m_adminId.empty() || m_adminPwd.empty()) {
      AppendLog(u"계정정보가 없습니다.\r\n");
    } else {
      std::u16string failed;
      if (RunInitialFolderCommands(path, m_adminId, m_adminPwd, &failed) > 0 && failed.empty())
        AppendLog(u"저장소[" + path + u"]의 기본 SVN 폴더 생성\r\n");
      else
        AppendLog(u"**기본 SVN 폴더를 생성하는 도중, 에러 발생(저장소[" + path + u"]는 생성됨 : error=" + failed +
                  u")\r\n");
    }
  }
  m_listRepo.RedrawControl();
  if (count > 0)
    AppendLog(Fmt("수정된 저장소 목록 중 : %d개 저장\r\n", count));
  else
    ::MessageBox(m_hWnd, u"수정된 저장소 목록 중, 저장된 것이 없습니다.", u"저장된 것이 없습니다.",
                 MB_OK | MB_ICONERROR);
  return count;
}

void CSVNServerDlg::OnCreateReposClicked() { CreateMarkedRepositories(m_strRoot); }

// ---- First repository and refresh -----------------------------------------------------

int CSVNServerDlg::SelectFirstRepository() {
  std::vector<std::u16string> names;
  int seen = 0;
  svn_tree::ListTreeFolders(RootBase(m_strRoot), &names, &seen);
  int count = 0;
  for (const std::u16string& name : names) {
    if (!HasSvnserveConf(RootBase(m_strRoot) + u"\\" + name)) continue;
    if (++count == 1) {
      m_strCurRepo = name;
      LoadAccessRows(m_strRoot, name, nullptr);
    }
  }
  if (count > 0 && GetSafeHwnd()) FillAccessList();
  return count;
}

void CSVNServerDlg::RefreshTree() {
  if (m_folderEdit.GetSafeHwnd()) {
    // An empty edit leaves the root empty (no default here): the refresh says so below.
    m_strRoot = m_folderEdit.GetWindowText().substr(0, 260);
    if (m_strRoot.empty() || m_strRoot.back() != u'\\') m_strRoot += u'\\';
  }
  ScanRepositoryTree();
  ImportRootAuthz();
  if (m_pSelRecord) {
    // '/' between the names, as the tables and the access files store repository paths.
    m_strSelPath = RecordPath(m_pSelRecord, u'/', kNameCell, &m_nSelDepth, nullptr);
    LoadAccessRows(m_strRoot, m_strSelPath, nullptr);
    if (GetSafeHwnd()) FillAccessList();
  }
  if (RootBase(m_strRoot).empty()) {
    ::MessageBox(m_hWnd, u"Please enter repository folder.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
    return;
  }
  OnLoadPasswordFile(RootBase(m_strRoot) + u"\\_conf\\passwd");
}

void CSVNServerDlg::OnRefreshCmd() { RefreshTree(); }

// ---- Deleting -------------------------------------------------------------------------

int CSVNServerDlg::DeleteFolderContents(const std::u16string& pattern, BOOL removeFolder) {
  std::u16string folder = pattern;
  for (const char16_t* tail : {u"\\*.*", u"/*.*"})
    if (folder.size() >= 4 && folder.compare(folder.size() - 4, 4, tail) == 0) folder.resize(folder.size() - 4);
  return svn_tree::DeleteFolderTree(m_strRoot, folder, removeFolder != FALSE,
                                    [this](const std::u16string& text) { AppendLog(text); });
}

// Deletes a row's folder and, for a stored repository, its rows of the three tables.
static bool DeleteTreeRow(CSVNServerDlg* page, sqlite3* db, int company, int type, CSVNRepoRecord* row,
                          const std::u16string& root) {
  const std::u16string path = RecordPath(row, u'/', kNameCell, nullptr, nullptr);
  const std::u16string folder = svn_tree::RowFolder(root, path);
  bool ok = !folder.empty() && page->DeleteFolderContents(folder + u"\\*.*", TRUE) == 1;
  if (ok) {
    row->SetVisible(FALSE);
    if (row->RepoIndex() > 0 && db) {
      for (const char* sql : {"DELETE FROM WX_SVN_REPOS WHERE com_idx = ? AND type_idx = ? AND repo_idx = ?",
                              "DELETE FROM WX_SVN_REPOS_AUTH WHERE com_idx = ? AND type_idx = ? AND repo_idx = ?",
                              "DELETE FROM WX_SVN_REPOS_DIR WHERE com_idx = ? AND type_idx = ? AND repo_idx = ?"}) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK) {
          sqlite3_bind_int(s, 1, company);
          sqlite3_bind_int(s, 2, type);
          sqlite3_bind_int(s, 3, row->RepoIndex());
          sqlite3_step(s);
        }
        sqlite3_finalize(s);
      }
    }
  }
  page->AppendLog((folder.empty() ? path : folder) +
                  (ok ? u" *(Successfully folder deleted)*\r\n" : u"**Failed to delete folder**\r\n"));
  return ok;
}

void CSVNServerDlg::DeleteSelectedRows() {
  if (!m_pDb || !m_pCompanyIndex) return;
  CXTPReportSelectedRows* selected = m_listRepo.GetSelectedRows();
  const int n = selected->GetCount();
  if (::MessageBox(m_hWnd,
                   Fmt("Delete selected repositories?\n(%d selected)\n* Child folders will be deleted *\n\nDo you "
                       "want to delete ?",
                       n)
                       .c_str(),
                   u"Delete", MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  std::vector<CSVNRepoRecord*> targets;
  for (int i = 0; i < n; ++i) {
    CXTPReportRow* r = selected->GetAt(i);
    CSVNRepoRecord* row = r ? RepoRecord(r->GetRecord()) : nullptr;
    if (!row) continue;
    if (!row->HasChildren()) {
      targets.push_back(row);
      continue;
    }
    CXTPReportRecords* children = row->GetChilds();
    for (int c = 0; c < children->GetCount(); ++c)
      if (CSVNRepoRecord* child = RepoRecord(children->GetAt(c))) targets.push_back(child);
  }
  int deleted = 0;
  for (CSVNRepoRecord* row : targets)
    if (row->IsVisible() && DeleteTreeRow(this, m_pDb, Company(), m_nTypeIndex, row, m_strRoot)) ++deleted;
  if (deleted > 0) {
    ::MessageBox(m_hWnd, u"Deleted", MSGBOX_CAPTION_SUCCESS, MB_OK | MB_ICONINFORMATION);
    m_listRepo.Populate();
  } else {
    ::MessageBox(m_hWnd, u"Failed to delete", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  }
}

void CSVNServerDlg::OnDeleteRowsCmd() { DeleteSelectedRows(); }
