// Redmine reads: the request addresses and the readers of Redmine's XML
// documents (current user, users, projects, memberships, issues) into plain
// records. Every document is untrusted: it is looked over for depth before
// TinyXML reads it, and every field is optional.
#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/base/codepage.h"
#include "redmine_io.h"
#include "str_date.h"
#include "str_encoding.h"
#include "xml_bounds.h"

namespace olvesk {

namespace {

// Redmine's documents nest five deep (issues/issue/custom_fields/
// custom_field/value); anything much deeper is not one of them.
constexpr int kMaxReplyDepth = 32;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buf[160];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return n > 0 ? std::string(buf, std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1)) : std::string();
}

// The body without a leading byte-order mark and without anything after an
// embedded NUL (where the parser would stop anyway).
std::string Unmarked(const std::string& body) {
  std::string text(body.c_str());
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF)
    text.erase(0, 3);
  return text;
}

// Parses `text` (UTF-8); null when it is empty, too deep or malformed.
const TiXmlElement* ParseRoot(TiXmlDocument& doc, const std::string& text) {
  if (text.empty() || !kv_xml::IsBoundedXml(text, kMaxReplyDepth)) return nullptr;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return nullptr;
  return doc.RootElement();
}

bool IsRoot(const TiXmlElement* root, const char* name) { return root && std::strcmp(root->Value(), name) == 0; }

// The leading whole number of a text as atoi reads it (blanks, a sign,
// digits); 0 for none or for a number outside the 32-bit range.
int NumberOf(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long v = 0;
  bool any = false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    any = true;
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return 0;
  }
  if (!any) return 0;
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return 0;
  return static_cast<int>(v);
}

// A decimal text as a real, read the same in every locale (Qt sets the
// user's, where strtod may take ',' for the point); 0 for none, for a
// non-finite value and for values outside the 32-bit range (they could not
// be cut to a whole number).
double RealOf(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
  if (*p == '+') ++p;
  double v = 0;
  const auto [end, ec] = std::from_chars(p, p + std::strlen(p), v);
  if (ec != std::errc() || end == p || !std::isfinite(v)) return 0;
  if (v >= 2147483648.0 || v <= -2147483649.0) return 0;
  return v;
}

const char* ChildText(const TiXmlElement* e, const char* name) {
  const TiXmlElement* c = e ? e->FirstChildElement(name) : nullptr;
  return c ? c->GetText() : nullptr;
}

std::u16string Wide(const char* utf8) { return utf8 ? platform::Utf8ToWide(utf8) : std::u16string(); }

std::u16string ChildWide(const TiXmlElement* e, const char* name) { return Wide(ChildText(e, name)); }

int ChildNumber(const TiXmlElement* e, const char* name) { return NumberOf(ChildText(e, name)); }

// A date child read with Str2DateTimeW; all zero when missing or unreadable.
SYSTEMTIME ChildDate(const TiXmlElement* e, const char* name) {
  SYSTEMTIME st{};
  const char* text = ChildText(e, name);
  if (!text) return st;
  // A date is at most some thirty characters; a longer text is cut before it
  // is converted (the reader cuts each field anyway).
  const std::u16string wide = Wide(std::string(text, strnlen(text, 64)).c_str());
  if (Str2DateTimeW(wide.c_str(), &st, nullptr, 0, nullptr, 0) <= 0) st = SYSTEMTIME{};
  return st;
}

// Cuts a text to `units` UTF-16 units, never inside a surrogate pair.
std::u16string Cut(std::u16string text, size_t units) {
  if (text.size() <= units) return text;
  size_t n = units;
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  text.resize(n);
  return text;
}

redmine_user_s ReadUser(const TiXmlElement* e) {
  redmine_user_s u;
  u.id = ChildNumber(e, "id");
  u.name = Cut(ChildWide(e, "lastname") + ChildWide(e, "firstname"), kRedmineUserNameMax);
  return u;
}

redmine_ref_s ReadRef(const TiXmlElement* e) {
  redmine_ref_s r;
  if (!e) return r;
  r.id = NumberOf(e->Attribute("id"));
  r.name = Wide(e->Attribute("name"));
  return r;
}

redmine_paging_s ReadPaging(const TiXmlElement* root) {
  redmine_paging_s p;
  const char* total = root->Attribute("total_count");
  p.paged = total != nullptr;
  p.total_count = std::max(0, NumberOf(total));
  p.offset = std::max(0, NumberOf(root->Attribute("offset")));
  p.limit = std::max(0, NumberOf(root->Attribute("limit")));
  return p;
}

bool EqualsNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
    const char y = (*b >= 'a' && *b <= 'z') ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

int RedminePageOffset(int pageSize, int page) {
  if (page < 2 || pageSize <= 0) return 0;
  const long long offset = static_cast<long long>(pageSize) * (page - 1);
  return offset > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(offset);
}

std::string RedmineCurrentUserUrl(const std::string& base) { return base + "users/current.xml"; }

std::string RedmineUsersUrl(const std::string& base, int pageSize, int page) {
  return base + Format("users.xml?offset=%d&limit=%d", RedminePageOffset(pageSize, page), pageSize);
}

std::string RedmineProjectsUrl(const std::string& base, int offset, int limit) {
  return base + Format("projects.xml?offset=%d&limit=%d", offset, limit);
}

std::string RedmineMembershipsUrl(const std::string& base, int projectId, int offset, int limit) {
  return base + Format("projects/%d/memberships.xml?offset=%d&limit=%d", projectId, offset, limit);
}

std::string RedmineIssuesUrl(const std::string& base, int allProjects, int projectId, int pageSize, int page) {
  const int offset = RedminePageOffset(pageSize, page);
  if (projectId >= 1 && allProjects == 0)
    return base + Format("issues.xml?project_id=%d&offset=%d&limit=%d&status_id=*&sort=category:desc,updated_on",
                         projectId, offset, pageSize);
  return base + Format("issues.xml?offset=%d&limit=%d&status_id=*", offset, pageSize);
}

bool IsSecondAssigneeField(const char* name) {
  if (!name) return false;
  static const char* const kExact[] = {"2차 담당자", "2차담당자", "2차_담당자"};
  for (const char* n : kExact)
    if (std::strcmp(name, n) == 0) return true;
  return EqualsNoCase(name, "2ND_ASSIGNEE") || EqualsNoCase(name, "2ND ASSIGNEE");
}

bool ReadRedmineCurrentUser(const std::string& body, redmine_user_s* out) {
  TiXmlDocument doc;
  const TiXmlElement* root = ParseRoot(doc, Unmarked(body));
  if (!IsRoot(root, "user")) return false;
  if (out) *out = ReadUser(root);
  return true;
}

std::vector<redmine_user_s> ReadRedmineUsers(const std::string& body) {
  std::vector<redmine_user_s> users;
  TiXmlDocument doc;
  const TiXmlElement* root = ParseRoot(doc, Unmarked(body));
  if (!IsRoot(root, "users")) return users;
  for (const TiXmlElement* e = root->FirstChildElement("user"); e; e = e->NextSiblingElement("user")) {
    redmine_user_s u = ReadUser(e);
    if (u.id > 0 && !u.name.empty()) users.push_back(std::move(u));
  }
  return users;
}

redmine_projects_s ReadRedmineProjects(const std::string& body) {
  redmine_projects_s out;
  std::string text = Unmarked(body);
  if (!text.empty() && !StrIsUTF8TextDetected(text.c_str())) text = platform::AnsiToUtf8(text);
  TiXmlDocument doc;
  const TiXmlElement* root = ParseRoot(doc, text);
  // Redmine's "errors" document (entries "error") is read and holds no project.
  if (!IsRoot(root, "projects")) return out;
  out.parsed = true;
  out.paging = ReadPaging(root);
  for (const TiXmlElement* e = root->FirstChildElement("project"); e; e = e->NextSiblingElement("project")) {
    redmine_project_s p;
    p.id = ChildNumber(e, "id");
    p.identifier = ChildWide(e, "identifier");
    p.name = ChildWide(e, "name");
    p.description = ChildWide(e, "description");
    p.created_on = ChildDate(e, "created_on");
    p.updated_on = ChildDate(e, "updated_on");
    out.projects.push_back(std::move(p));
  }
  return out;
}

redmine_members_s ReadRedmineMemberships(const std::string& body) {
  redmine_members_s out;
  TiXmlDocument doc;
  const TiXmlElement* root = ParseRoot(doc, Unmarked(body));
  if (!IsRoot(root, "memberships")) return out;
  out.parsed = true;
  out.paging = ReadPaging(root);
  for (const TiXmlElement* e = root->FirstChildElement("membership"); e; e = e->NextSiblingElement("membership")) {
    if (ChildNumber(e, "id") <= 0) continue;
    const TiXmlElement* who = e->FirstChildElement("group");
    const bool group = who != nullptr;
    if (!who) who = e->FirstChildElement("user");
    redmine_ref_s r = ReadRef(who);
    out.members.push_back(redmine_member_s{r.id, std::move(r.name), group});
  }
  return out;
}

std::vector<redmine_issue_s> ReadRedmineIssues(const std::string& body, bool* parsed) {
  std::vector<redmine_issue_s> issues;
  if (parsed) *parsed = false;
  TiXmlDocument doc;
  const TiXmlElement* root = ParseRoot(doc, Unmarked(body));
  if (!IsRoot(root, "issues")) return issues;
  if (parsed) *parsed = true;
  for (const TiXmlElement* e = root->FirstChildElement("issue"); e; e = e->NextSiblingElement("issue")) {
    const char* idText = ChildText(e, "id");
    if (!idText) continue;
    redmine_issue_s is;
    is.id = NumberOf(idText);
    is.project = ReadRef(e->FirstChildElement("project"));
    is.tracker = ReadRef(e->FirstChildElement("tracker"));
    is.status = ReadRef(e->FirstChildElement("status"));
    is.priority = ReadRef(e->FirstChildElement("priority"));
    is.author = ReadRef(e->FirstChildElement("author"));
    if (const TiXmlElement* a = e->FirstChildElement("assigned_to")) {
      is.assigned = true;
      is.assignee = ReadRef(a);
    }
    if (const TiXmlElement* fields = e->FirstChildElement("custom_fields")) {
      for (const TiXmlElement* f = fields->FirstChildElement("custom_field"); f;
           f = f->NextSiblingElement("custom_field")) {
        if (!IsSecondAssigneeField(f->Attribute("name"))) continue;
        const char* value = ChildText(f, "value");
        is.second_assignee = Wide(value);
        is.second_assignee_id = NumberOf(value);
      }
    }
    is.subject = ChildWide(e, "subject");
    is.description = ChildWide(e, "description");
    is.done_ratio = static_cast<int>(RealOf(ChildText(e, "done_ratio")));
    is.estimated_hours_real = RealOf(ChildText(e, "estimated_hours"));
    is.estimated_hours = static_cast<int>(is.estimated_hours_real);
    is.created_on = ChildDate(e, "created_on");
    is.start_date = ChildDate(e, "start_date");
    is.due_date = ChildDate(e, "due_date");
    is.updated_on = ChildDate(e, "updated_on");
    is.closed_on = ChildDate(e, "closed_on");
    issues.push_back(std::move(is));
  }
  return issues;
}

}  // namespace olvesk
