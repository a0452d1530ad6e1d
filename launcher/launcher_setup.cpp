// Paths, tools and the data database of the launcher's start-up.
#include "launcher_setup.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "doc_toc_exchange.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

bool IsFile(const std::u16string& systemPath) {
  struct stat st {};
  const std::string native = platform::ResolveExisting(platform::NativePath(systemPath));
  return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first existing candidate of "<folder><name>" with and without ".exe".
bool FindIn(const std::u16string& folder, const std::u16string& name, std::u16string& found) {
  std::u16string full = folder + name;
  if (IsFile(full)) return found = full, true;
  if (full.size() > 4 && full.compare(full.size() - 4, 4, u".exe") == 0) {
    full.resize(full.size() - 4);
    if (IsFile(full)) return found = full, true;
  }
  return false;
}

// A program on PATH, in the system's path form.
bool FindOnPath(std::initializer_list<const char*> names, std::u16string& found) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  const std::string dirs = path;
  for (const char* name : names) {
    size_t start = 0;
    while (start <= dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      if (end > start) {
        std::string full = dirs.substr(start, end - start);
        full.push_back('/');
        full.append(name);
        if (::access(full.c_str(), X_OK) == 0) {
          std::u16string w = platform::Utf8ToWide(full);
          for (char16_t& c : w)
            if (c == u'/') c = u'\\';
          found = w;
          return true;
        }
      }
      start = end + 1;
    }
  }
  return false;
}

std::u16string ParentOf(const std::u16string& folderWithSep) {
  if (folderWithSep.size() < 2) return {};
  const size_t cut = folderWithSep.find_last_of(u'\\', folderWithSep.size() - 2);
  return cut == std::u16string::npos ? std::u16string() : folderWithSep.substr(0, cut + 1);
}

const char* const kTables[] = {
    "CREATE TABLE IF NOT EXISTS WX_ADB_LOG (exec_time datetime not null, exec_tick bigint, cmd_type tinyint not "
    "null, process_id int, user_idx int, user_id varchar(30), mac_ids varchar(100), mac_id bigint, mac_id2 bigint, "
    "mac_id3 bigint, local_ip varchar(30), file_path varchar(260), dest_dir varchar(260), file_name varchar(200), "
    "file_size bigint, file_body varchar(200), zip_in_filenames longtext, zip_in_files int, src_file_cnt int, "
    "dwg_file_cnt int, file_format varchar(30), ref_idx int, req_time datetime, req_status int)",
    "CREATE TABLE IF NOT EXISTS WX_GIT_LOG (log_time datetime, level int, status int, status_code varchar(20), "
    "user_id varchar(35), repo_name varchar(100), branch_name varchar(100), log_msg text, remote_ip varchar(35), "
    "commit_id varchar(100), file_size bigint unsigned)",
    "CREATE TABLE IF NOT EXISTS WX_GIT_REPOSITORY (com_idx int not null, is_valid tinyint, is_updated tinyint, "
    "repo_path varchar(200) not null, reg_date datetime, mod_date datetime, backup_date datetime, backup_size bigint "
    "unsigned, commit_id varchar(100), commit_id2 varchar(10), primary key (com_idx, repo_path))",
    "CREATE TABLE IF NOT EXISTS WX_COMPANY (idx int not null, parent_idx int, p_order int, level int, type_idx "
    "tinyint, title varchar(200) not null, co_id varchar(35), brand_name varchar(45), biz_num varchar(25), corp_num "
    "varchar(25), sale_biz_num varchar(255), finance_biz_num varchar(255), vacation_base_month tinyint, eng_name "
    "varchar(45), ceo_name varchar(20), tel varchar(20), sms_tel varchar(20), fax varchar(20), email varchar(45), "
    "email_suffix varchar(45), group_email varchar(30), country varchar(30), postal_code varchar(10), addr1 "
    "varchar(255), addr2 varchar(255), site_url varchar(255), description text, biz_theory text, biz_cate_idx "
    "varchar(55), biz_category varchar(55), biz_item varchar(55), is_valid tinyint, reg_date datetime, mod_date "
    "datetime, is_deleted tinyint, primary key (idx))",
    kDocTocDocumentsTableSql,
    kDocTocEntriesTableSql,
};

}  // namespace

launcher_paths_s KvSplitExePath(const std::u16string& exePath) {
  launcher_paths_s p;
  p.exePath = exePath;
  const size_t sep = exePath.find_last_of(u'\\');
  if (sep == std::u16string::npos) {
    p.programFolder = exePath;  // no folder: no tools are sought
    return p;
  }
  p.programFolder = exePath.substr(0, sep + 1);
  p.baseName = exePath.substr(sep + 1);
  if (const size_t dot = p.baseName.find_last_of(u'.'); dot != std::u16string::npos) p.baseName.resize(dot);
  p.parentFolder = ParentOf(p.programFolder);
  return p;
}

launcher_tools_s KvFindLauncherTools(const launcher_paths_s& paths) {
  launcher_tools_s t;
  if (paths.programFolder.empty() || paths.programFolder.back() != u'\\') return t;
  std::vector<std::u16string> folders{paths.programFolder};
  if (!paths.parentFolder.empty()) {
    folders.push_back(paths.parentFolder);
    const std::u16string grand = ParentOf(paths.parentFolder);
    if (!grand.empty()) folders.push_back(grand);
  }
  for (const auto& f : folders)
    if (FindIn(f, u"7-Zip\\7z.exe", t.sevenZip)) break;
  if (t.sevenZip.empty()) FindOnPath({"7z", "7zz", "7za"}, t.sevenZip);

  for (const auto& f : folders) {
    t.rhFolder = f;
    if (FindIn(f, u"rh.exe", t.rhPath)) break;
  }
  if (t.rhPath.empty()) FindOnPath({"rh"}, t.rhPath);

  bool signtool = false;
  for (const auto& f : folders) {
    t.signtoolFolder = f + u"signtool\\";
    t.signtoolPath = t.signtoolFolder + u"signtool.exe";
    if (FindIn(t.signtoolFolder, u"signtool.exe", t.signtoolPath)) {
      signtool = true;
      break;
    }
  }
  std::u16string onPath;
  if (!signtool && FindOnPath({"signtool", "osslsigncode"}, onPath)) t.signtoolPath = onPath;
  return t;
}

const char* const* KvDataDbTableStatements(int* count) {
  if (count) *count = static_cast<int>(sizeof kTables / sizeof kTables[0]);
  return kTables;
}

sqlite3* KvOpenDataDb(const std::u16string& path) {
  sqlite3* db = nullptr;
  const std::string native = platform::NativePath(path);
  if (sqlite3_open_v2(native.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 3000);
  for (const char* sql : kTables) {
    char* error = nullptr;
    sqlite3_exec(db, sql, nullptr, nullptr, &error);  // a failing statement is skipped
    sqlite3_free(error);
  }
  return db;
}
