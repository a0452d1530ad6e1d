#pragma once
// The document table-of-contents download from the web API: documents and
// their contents entries merged into WX_DOCUMENTS and WX_DOCUMENT_TOC of the
// caller's database (rows updated when they exist, inserted otherwise).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;
struct login_info_s;

// The two tables of the download, as the data database holds them (also made
// by the download when a database lacks them).
inline constexpr const char kDocTocDocumentsTableSql[] =
    "CREATE TABLE IF NOT EXISTS WX_DOCUMENTS (idx int, seq_num int, com_idx int, ref_doc_num varchar(100), "
    "project_idx int, base_year int, agency_idx int, approval_group_idx int, app_idx int, user_idx int, ref_idx int, "
    "user_name varchar(100), doc_cate int, doc_group int, doc_type int, doc_num varchar(100), doc_id varchar(100), "
    "type_idx int, doc_seq int, sector int, toc_idx int, toc_cnt int, title varchar(500), title_eng varchar(500), "
    "title_draft varchar(500))";
inline constexpr const char kDocTocEntriesTableSql[] =
    "CREATE TABLE IF NOT EXISTS WX_DOCUMENT_TOC (idx int, doc_idx int, com_idx int, project_idx int, app_idx int, "
    "seq_num int, seq_id varchar(100), title varchar(500), title_eng varchar(500), content longtext, content_draft "
    "longtext, content_merged longtext, content_backup longtext, reg_date datetime, mod_date datetime, author_idx int, "
    "editor_idx int, is_editing int, status int, auth_user_ids text, auth_user_names text, agency_idx int, parent_idx "
    "int, depth int, level int, group_idx int, group_pos int)";

// User level the download needs.
constexpr int kDocTocMinLevel = 80;

// Fetches the document list of the URL and merges it into the two tables.
//   db         may be null: the reply is read and counted, nothing is stored
//   url        the document script; only http and https are fetched; a null
//              or empty URL requests nothing
//   user       the logged-in user, level 80 or more
//   lastDoc    (may be null) the idx of the last document with an idx of 1 or
//              more, 0 when there is none
//   appIdx, all, prj2, unused  accepted and not used (the only address is
//              the caller's)
//   version    (may be null) 0 before a parsed reply, -1 for an error reply
//              (no "data" root, or "error" with a nonzero "num"), else "ver"
//   apiKey, apiUser, userIndex, token  the web-API identity headers of the GET
//              (the two numbers are sent when above 0)
// A document is matched by idx, com_idx and agency_idx and updated (all but its
// keys and project_idx) or inserted; a contents entry is matched by idx,
// doc_idx and com_idx, and its update sets only its placement, titles,
// contents, author, editor and state, keeping merged and backup contents,
// dates, permission lists and tree fields. Statements that fail are passed
// over. Returns the number of "group" and "item" elements read; 0 on failure.
BRENNIC_CAPI int GfxDocTocDataDownload(sqlite3* db, const char* url, const login_info_s* user, int* lastDoc, int appIdx,
                                       int all, int prj2, DWORD* version, int unused, const TCHAR* apiKey,
                                       const TCHAR* apiUser, int userIndex = 0, int token = 0);

namespace kv_authoring {

// One "group" element of the reply (a WX_DOCUMENTS row); texts UTF-8.
struct DocumentRow {
  int idx = 0, seq_num = 0, com_idx = 0, project_idx = 0, base_year = 0, agency_idx = 0, approval_group_idx = 0;
  int app_idx = 0, user_idx = 0, ref_idx = 0, doc_cate = 0, doc_group = 0, doc_type = 0, type_idx = 0, doc_seq = 0;
  int sector = 0, toc_idx = 0, toc_cnt = 0;
  std::string ref_doc_num, user_name, doc_num, doc_id, title, title_eng, title_draft;
};

// One "item" element (a WX_DOCUMENT_TOC row); dates as "YYYY-MM-DD".
struct DocTocRow {
  int idx = 0, doc_idx = 0, com_idx = 0, project_idx = 0, app_idx = 0, seq_num = 0, author_idx = 0, editor_idx = 0;
  int is_editing = 0, status = 0, agency_idx = 0, parent_idx = 0, depth = 0, level = 0, group_idx = 0, group_pos = 0;
  std::string seq_id, title, title_eng, content, content_draft, content_merged, content_backup, reg_date, mod_date;
  std::string auth_user_ids, auth_user_names;
};

struct DocTocReply {
  enum State { kNotXml, kErrorReply, kList };
  State state = kNotXml;
  uint32_t version = 0;
  std::vector<DocumentRow> documents;
  std::vector<DocTocRow> entries;
};

// Reads the reply bytes (UTF-8 when well-formed, else the ANSI code page; a
// DTD or deep nesting is not XML). The lists are filled only in kList.
BRENNIC_API DocTocReply ReadDocTocReply(std::string_view bytes);

}  // namespace kv_authoring
