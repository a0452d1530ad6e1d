// The document table-of-contents download: the reply reader and the merge
// into WX_DOCUMENTS and WX_DOCUMENT_TOC.
#include "doc_toc_exchange.h"

#include <sqlite3.h>
#include <tinyxml.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "authoring_db.h"
#include "column_values.h"
#include "http_client.h"
#include "login_info.h"
#include "reply_xml.h"
#include "str_date.h"

namespace kv_authoring {
namespace {

using kv_settings::Savepoint;
using kv_settings::Statement;

constexpr const char kToolAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr int kDownloadTimeoutMs = 50000;

// "YYYY-MM-DD" of a date attribute ("0000-00-00" when it holds none).
std::string DateText(const TiXmlElement* e, const char* name) {
  SYSTEMTIME st{};
  Str2DateA(AttrText(e, name).c_str(), &st, 0, 0, nullptr, nullptr);
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
  return out;
}

DocumentRow ReadDocument(const TiXmlElement* e) {
  DocumentRow r;
  r.idx = AttrInt(e, "idx");
  r.seq_num = AttrInt(e, "seq_num");
  r.com_idx = AttrInt(e, "co");
  r.ref_doc_num = AttrText(e, "ref_doc_num");
  r.project_idx = AttrInt(e, "project_idx");
  r.base_year = AttrInt(e, "base_year");
  r.agency_idx = AttrInt(e, "agency_idx");
  r.approval_group_idx = AttrInt(e, "approval_group_idx");
  r.app_idx = AttrInt(e, "app_idx");
  r.user_idx = AttrInt(e, "user_idx");
  r.ref_idx = AttrInt(e, "ref_idx");
  r.user_name = AttrText(e, "uname");
  r.doc_cate = AttrInt(e, "doc_cate");
  r.doc_group = AttrInt(e, "doc_group");
  r.doc_type = AttrInt(e, "doc_type");
  r.doc_num = AttrText(e, "doc_num");
  r.doc_id = AttrText(e, "doc_id");
  r.type_idx = AttrInt(e, "type_idx");
  r.doc_seq = AttrInt(e, "doc_seq");
  r.sector = AttrInt(e, "sector");
  r.toc_idx = AttrInt(e, "toc_idx");
  r.toc_cnt = AttrInt(e, "toc_cnt");
  r.title = AttrText(e, "title");
  r.title_eng = AttrText(e, "title_eng");
  if (r.title_eng.empty()) r.title_eng = r.title;
  r.title_draft = AttrText(e, "title_draft");
  return r;
}

DocTocRow ReadEntry(const TiXmlElement* e) {
  DocTocRow r;
  r.idx = AttrInt(e, "idx");
  r.doc_idx = AttrInt(e, "doc_idx");
  r.com_idx = AttrInt(e, "co");
  r.project_idx = AttrInt(e, "project_idx");
  r.app_idx = AttrInt(e, "app_idx");
  r.seq_num = AttrInt(e, "seq_num");
  r.seq_id = AttrText(e, "seq_id");
  r.title = AttrText(e, "title");
  r.title_eng = AttrText(e, "title_eng");
  if (r.title_eng.empty()) r.title_eng = r.title;
  r.content = AttrText(e, "cts");
  r.content_draft = AttrText(e, "content_draft");
  r.content_merged = AttrText(e, "content_merged");
  r.content_backup = AttrText(e, "content_backup");
  r.reg_date = DateText(e, "reg_date");
  r.mod_date = DateText(e, "mod_date");
  r.author_idx = AttrInt(e, "author_idx");
  r.editor_idx = AttrInt(e, "editor_idx");
  r.is_editing = AttrInt(e, "is_editing");
  r.status = AttrInt(e, "status");
  r.auth_user_ids = AttrText(e, "auth_user_ids");
  r.auth_user_names = AttrText(e, "auth_user_names");
  r.agency_idx = AttrInt(e, "agency_idx");
  r.parent_idx = AttrInt(e, "parent_idx");
  r.depth = AttrInt(e, "depth");
  r.level = AttrInt(e, "level");
  r.group_idx = AttrInt(e, "group_idx");
  r.group_pos = AttrInt(e, "group_pos");
  return r;
}

// ---- storage

// UPDATE table SET <set> WHERE <keys> (all equal).
void Update(sqlite3* db, const char* table, const Columns& set, const Columns& keys) {
  std::string sql = std::string("UPDATE ") + table + " SET ";
  int n = 0;
  for (size_t i = 0; i < set.size(); ++i)
    sql += (i ? ", " : "") + std::string(set[i].first) + " = ?" + std::to_string(++n);
  sql += " WHERE ";
  for (size_t i = 0; i < keys.size(); ++i)
    sql += (i ? " AND " : "") + std::string(keys[i].first) + " = ?" + std::to_string(++n);
  Statement st(db, sql.c_str());
  n = 0;
  for (const auto& c : set) BindColumn(st, ++n, c.second);
  for (const auto& c : keys) BindColumn(st, ++n, c.second);
  st.Exec();
}

// The idx of the first row whose keys equal the values; 0 when none.
long long FindRow(sqlite3* db, const char* table, const Columns& keys) {
  std::string sql = std::string("SELECT idx FROM ") + table + " WHERE ";
  for (size_t i = 0; i < keys.size(); ++i)
    sql += (i ? " AND " : "") + std::string(keys[i].first) + " = ?" + std::to_string(i + 1);
  sql += " LIMIT 1";
  Statement st(db, sql.c_str());
  for (size_t i = 0; i < keys.size(); ++i) BindColumn(st, static_cast<int>(i + 1), keys[i].second);
  return st.Step() == SQLITE_ROW ? st.ColumnInt(0) : 0;
}

void StoreDocument(sqlite3* db, const DocumentRow& d) {
  const Columns rest = {{"seq_num", d.seq_num},
                        {"ref_doc_num", d.ref_doc_num},
                        {"base_year", d.base_year},
                        {"approval_group_idx", d.approval_group_idx},
                        {"app_idx", d.app_idx},
                        {"user_idx", d.user_idx},
                        {"ref_idx", d.ref_idx},
                        {"user_name", d.user_name},
                        {"doc_cate", d.doc_cate},
                        {"doc_group", d.doc_group},
                        {"doc_type", d.doc_type},
                        {"doc_num", d.doc_num},
                        {"doc_id", d.doc_id},
                        {"type_idx", d.type_idx},
                        {"doc_seq", d.doc_seq},
                        {"sector", d.sector},
                        {"toc_idx", d.toc_idx},
                        {"toc_cnt", d.toc_cnt},
                        {"title", d.title},
                        {"title_eng", d.title_eng},
                        {"title_draft", d.title_draft}};
  if (FindRow(db, "WX_DOCUMENTS", {{"idx", d.idx}, {"com_idx", d.com_idx}, {"agency_idx", d.agency_idx}}) >= 1) {
    Update(db, "WX_DOCUMENTS", rest, {{"com_idx", d.com_idx}, {"agency_idx", d.agency_idx}, {"idx", d.idx}});
    return;
  }
  Columns all = {{"idx", d.idx}, {"com_idx", d.com_idx}, {"project_idx", d.project_idx}, {"agency_idx", d.agency_idx}};
  all.insert(all.end(), rest.begin(), rest.end());
  InsertColumns(db, "WX_DOCUMENTS", all);
}

void StoreEntry(sqlite3* db, const DocTocRow& t) {
  const Columns edited = {
      {"app_idx", t.app_idx},       {"group_idx", t.group_idx},   {"group_pos", t.group_pos},
      {"seq_num", t.seq_num},       {"seq_id", t.seq_id},         {"title", t.title},
      {"title_eng", t.title_eng},   {"content", t.content},       {"content_draft", t.content_draft},
      {"author_idx", t.author_idx}, {"editor_idx", t.editor_idx}, {"is_editing", t.is_editing},
      {"status", t.status}};
  if (FindRow(db, "WX_DOCUMENT_TOC", {{"idx", t.idx}, {"doc_idx", t.doc_idx}, {"com_idx", t.com_idx}}) >= 1) {
    Update(db, "WX_DOCUMENT_TOC", edited,
           {{"com_idx", t.com_idx}, {"doc_idx", t.doc_idx}, {"agency_idx", t.agency_idx}, {"idx", t.idx}});
    return;
  }
  Columns all = {{"idx", t.idx},
                 {"doc_idx", t.doc_idx},
                 {"com_idx", t.com_idx},
                 {"project_idx", t.project_idx},
                 {"content_merged", t.content_merged},
                 {"content_backup", t.content_backup},
                 {"reg_date", t.reg_date},
                 {"mod_date", t.mod_date},
                 {"auth_user_ids", t.auth_user_ids},
                 {"auth_user_names", t.auth_user_names},
                 {"agency_idx", t.agency_idx},
                 {"parent_idx", t.parent_idx},
                 {"depth", t.depth},
                 {"level", t.level}};
  all.insert(all.end(), edited.begin(), edited.end());
  InsertColumns(db, "WX_DOCUMENT_TOC", all);
}

bool IsWebUrl(const char* url) {
  const std::string u(url);
  auto starts = [&](const char* scheme) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (u.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(u[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

}  // namespace

DocTocReply ReadDocTocReply(std::string_view bytes) {
  DocTocReply reply;
  TiXmlDocument doc;
  if (!ParseReplyXml(bytes, &doc)) return reply;
  const TiXmlElement* root = doc.RootElement();
  if (!root || root->ValueStr() != "data") {
    reply.state = DocTocReply::kErrorReply;
    return reply;
  }
  if (const TiXmlElement* error = root->FirstChildElement("error"); error && AttrInt(error, "num") != 0) {
    reply.state = DocTocReply::kErrorReply;
    return reply;
  }
  reply.version = static_cast<uint32_t>(std::strtoll(AttrText(root, "ver").c_str(), nullptr, 10));
  ReadList(root, "groups", "group", reply.documents, ReadDocument);
  ReadList(root, "items", "item", reply.entries, ReadEntry);
  reply.state = DocTocReply::kList;
  return reply;
}

}  // namespace kv_authoring

int GfxDocTocDataDownload(sqlite3* db, const char* url, const login_info_s* user, int* lastDoc, int /*appIdx*/,
                          int /*all*/, int /*prj2*/, DWORD* version, int /*unused*/, const TCHAR* apiKey,
                          const TCHAR* apiUser, int userIndex, int token) {
  using kv_authoring::DocTocReply;
  if (lastDoc) *lastDoc = 0;
  if (version) *version = 0;
  // Only the caller's document script is asked: the web API has no default
  // address that lists documents.
  if (!url || !*url || !kv_authoring::IsWebUrl(url) || !user || user->level < kDocTocMinLevel) return 0;

  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpGetDataUsingCurl(url, kv_authoring::kDownloadTimeoutMs, &body, &length, &status, apiKey, apiUser, userIndex,
                          token, nullptr, nullptr, kv_authoring::kToolAgent, nullptr, nullptr);
  const std::string bytes = body ? std::string(body, length) : std::string();
  std::free(body);

  const DocTocReply reply = kv_authoring::ReadDocTocReply(bytes);
  if (reply.state == DocTocReply::kNotXml) return 0;
  if (reply.state == DocTocReply::kErrorReply) {
    if (version) *version = static_cast<DWORD>(-1);
    return 0;
  }

  int count = 0, last = 0;
  if (db) {
    // Older files lack the two tables.
    sqlite3_exec(db, kDocTocDocumentsTableSql, nullptr, nullptr, nullptr);
    sqlite3_exec(db, kDocTocEntriesTableSql, nullptr, nullptr, nullptr);
  }
  // One transaction for speed only: a failing statement undoes only itself.
  std::unique_ptr<kv_settings::Savepoint> sp;
  if (db) sp = std::make_unique<kv_settings::Savepoint>(db);
  for (const kv_authoring::DocumentRow& d : reply.documents) {
    if (db) kv_authoring::StoreDocument(db, d);
    ++count;
    if (d.idx >= 1) last = d.idx;
  }
  for (const kv_authoring::DocTocRow& t : reply.entries) {
    if (db) kv_authoring::StoreEntry(db, t);
    ++count;
  }
  if (sp) sp->Commit();
  if (lastDoc) *lastDoc = last;
  if (version) *version = reply.version;
  return count;
}
