// The Redmine stand-in: state, authentication, the XML documents and the writes.
#include "redmine_server.h"

#include <json/json.h>
#include <openssl/sha.h>
#include <tinyxml.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace korvath::testing {

namespace {

// One row type serves the status, tracker and priority tables. The closed flag carries meaning for
// statuses alone; the other two tables leave it false.
struct Named {
  int id;
  const char* name;
  bool closed;
};

// Redmine's default statuses, trackers and priorities.
constexpr Named kStatuses[] = {{1, "New", false},      {2, "In Progress", false}, {3, "Resolved", false},
                               {4, "Feedback", false}, {5, "Closed", true},       {6, "Rejected", true}};
constexpr Named kTrackers[] = {{1, "Bug", false}, {2, "Feature", false}, {3, "Support", false}};
constexpr Named kPriorities[] = {
    {1, "Low", false}, {2, "Normal", false}, {3, "High", false}, {4, "Urgent", false}, {5, "Immediate", false}};

// Taking the table by reference lets N be deduced. The result points into the static table, or is
// null for an unknown id: Apply turns that null into an error message, and IssueDoc leaves the
// element out.
template <std::size_t N>
const Named* Find(const Named (&table)[N], int id) {
  for (const Named& n : table)
    if (n.id == id) return &n;
  return nullptr;
}

constexpr const char* kXmlType = "application/xml; charset=utf-8";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Looks at each input character once, so the ampersand of an entity just written is not escaped
// again. Apostrophes pass unchanged, which holds as long as attributes are written in double
// quotes, as Ref does.
std::string Esc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Empty text gives a self-closing element rather than an open and close pair. The name is written
// unescaped, so it must be a valid element name.
std::string Elem(const char* name, std::string_view text) {
  if (text.empty()) return std::string("<") + name + "/>";
  return std::string("<") + name + ">" + Esc(text) + "</" + name + ">";
}

std::string Ref(const char* name, int id, std::string_view label) {
  return std::string("<") + name + " id=\"" + std::to_string(id) + "\" name=\"" + Esc(label) + "\"/>";
}

// The shortest form that reads back to the same double, independent of the locale. Whole values
// get a decimal part: 2 becomes "2.0" while 1.5 stays "1.5". Exponent forms are left alone, since
// ".0" after an exponent would not be a number.
std::string Hours(double h) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, h);
  std::string s(buf, r.ptr);
  if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
  return s;
}

// A whole number of the text, or nullopt (blanks around it are allowed).
std::optional<long long> Int(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The parse must end exactly at the end of the trimmed text. " 42 " gives 42, while "4x", an
  // empty text and a value too large for long long give nullopt.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Lower-case hex, high half of the byte first, so 0xAF becomes "af" and the result has 64
// characters. The upload tokens are built from it.
std::string Sha256Hex(const std::string& bytes) {
  unsigned char md[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), md);
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (unsigned char b : md) {
    s += hex[b >> 4];
    s += hex[b & 15];
  }
  return s;
}

// Decoding stops at the first character outside the alphabet, so "=" padding ends the input and
// whatever was decoded up to there is returned. There is no error result.
std::string Base64Decode(std::string_view in) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  int bits = 0, acc = 0;
  for (char c : in) {
    const int v = val(c);
    if (v < 0) break;
    acc = (acc << 6) | v;
    bits += 6;
    // A byte is complete once eight bits are waiting. For "TWE=", T (19) and W (22) make 1238 with
    // 12 bits; shifting right by the 4 left over gives 77, "M". E (4) then completes 97, "a". The
    // mask drops bits already written out, and the last 2 bits are discarded.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

// The casts to unsigned char matter: std::tolower is undefined for negative values, which bytes
// above 127 can be where char is signed.
bool Iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The fields of a write, read from an XML or JSON body: name to text, plus the
// uploads and custom values.
struct WriteFields {
  // Presence matters as much as content. A missing name leaves the issue's field as it is, while a
  // name with empty text was sent blank and clears or invalidates the field in Apply.
  std::map<std::string, std::string> values;
  struct Upload {
    std::string token, filename, description, content_type;
  };
  std::vector<Upload> uploads;
  std::vector<RedmineCustomValue> custom;
};

// Brings JSON scalars to the text form ReadXml yields, so Apply has one kind of input to parse:
// true becomes "true", 3 becomes "3" and 2.5 becomes "2.5". Null, arrays and objects give an empty
// text.
std::string JsonText(const Json::Value& v) {
  if (v.isString()) return v.asString();
  if (v.isBool()) return v.asBool() ? "true" : "false";
  if (v.isIntegral()) return std::to_string(v.asLargestInt());
  if (v.isDouble()) return Hours(v.asDouble());
  return {};
}

// False when the body cannot be read at all.
bool ReadJson(const std::string& body, WriteFields& out) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // The root must be known to be an object before it is indexed by name, because JsonCpp does not
  // allow that on other types such as arrays.
  if (!reader->parse(body.data(), body.data() + body.size(), &root, &errors) || !root.isObject()) return false;
  const Json::Value& issue = root["issue"];
  // A readable body without an "issue" object counts as a write with no fields, not as a read
  // failure. The caller then gets whatever Apply says about an unchanged issue.
  if (!issue.isObject()) return true;
  for (const std::string& name : issue.getMemberNames()) {
    const Json::Value& v = issue[name];
    if (name == "uploads" && v.isArray()) {
      // A key missing from an upload reads as JSON null and so as an empty text. Entries that are
      // not objects are passed over.
      for (const Json::Value& u : v)
        if (u.isObject())
          out.uploads.push_back(
              {JsonText(u["token"]), JsonText(u["filename"]), JsonText(u["description"]), JsonText(u["content_type"])});
    } else if (name == "custom_fields" && v.isArray()) {
      // The id goes through text, so 3 and "3" are both taken. An unreadable id becomes 0, which
      // Apply never adds as a new field.
      for (const Json::Value& c : v)
        if (c.isObject())
          out.custom.push_back({static_cast<int>(Int(JsonText(c["id"])).value_or(0)), {}, JsonText(c["value"])});
    } else if (!v.isObject() && !v.isArray()) {
      // Null is kept as an empty text, so sending assigned_to_id as null unassigns the issue:
      // Apply reads the blank as 0. Objects and arrays under other names are ignored.
      out.values[name] = v.isNull() ? std::string() : JsonText(v);
    }
  }
  return true;
}

// Accepts a null element, so callers can pass the result of FirstChildElement directly. A missing
// element and an empty one both give an empty text.
std::string Text(const TiXmlElement* e) {
  const char* t = e ? e->GetText() : nullptr;
  return t ? t : "";
}

// The XML counterpart of ReadJson with the same contract: false for a body that does not parse,
// true with nothing filled in when the root is not "issue".
bool ReadXml(const std::string& body, WriteFields& out) {
  TiXmlDocument doc;
  // The encoding is passed explicitly, so TinyXML does not have to work it out from the document.
  doc.Parse(body.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return false;
  const TiXmlElement* issue = doc.RootElement();
  if (!issue || std::strcmp(issue->Value(), "issue") != 0) return true;
  for (const TiXmlElement* e = issue->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::string name = e->Value();
    if (name == "uploads") {
      for (const TiXmlElement* u = e->FirstChildElement("upload"); u; u = u->NextSiblingElement("upload"))
        out.uploads.push_back({Text(u->FirstChildElement("token")), Text(u->FirstChildElement("filename")),
                               Text(u->FirstChildElement("description")), Text(u->FirstChildElement("content_type"))});
    } else if (name == "custom_fields") {
      for (const TiXmlElement* c = e->FirstChildElement("custom_field"); c; c = c->NextSiblingElement("custom_field")) {
        // The id as an attribute or as a child element; Redmine takes both.
        const char* id = c->Attribute("id");
        // The attribute wins when it is present, even if empty; the child element is read only
        // without it.
        const std::string idText = id ? id : Text(c->FirstChildElement("id"));
        out.custom.push_back({static_cast<int>(Int(idText).value_or(0)), {}, Text(c->FirstChildElement("value"))});
      }
    } else {
      // Empty elements are stored too, which is how an XML client clears a field such as due_date.
      out.values[name] = Text(e);
    }
  }
  return true;
}

}  // namespace

// Held jointly by the RedmineServer and its request handler. The helper methods below do not lock:
// whoever calls them must already hold the mutex, and since it is not recursive they must not take
// it again.
struct RedmineServer::State {
  mutable std::mutex mutex;
  std::vector<RedmineUser> users;
  std::vector<RedmineGroup> groups;
  std::vector<RedmineProject> projects;
  std::vector<RedmineMembership> memberships;
  // Keyed by issue id, so iteration runs in ascending id order. Entries stay put while others are
  // inserted, which keeps pointers to them valid until that entry is erased.
  std::map<int, RedmineIssue> issues;
  std::vector<RedmineUpload> uploads;
  std::vector<RedmineCall> calls;
  bool login_required = false;
  // The server's clock. It stands still until SetNow changes it, so stamps on created and updated
  // issues are predictable in tests.
  std::string now = "2025-03-09T09:00:00Z";
  // 5,242,880 bytes. The upload error divides by 1024 again and reports 5120 KB.
  std::size_t max_bytes = 5120u * 1024u;
  // The next free ids. AddIssue and AddMembership push theirs past any id given explicitly, so a
  // later automatic id cannot collide with it.
  int next_issue = 1, next_membership = 1, next_upload = 1;

  const RedmineUser* User(int id) const {
    for (const RedmineUser& u : users)
      if (u.id == id) return &u;
    return nullptr;
  }
  const RedmineGroup* Group(int id) const {
    for (const RedmineGroup& g : groups)
      if (g.id == id) return &g;
    return nullptr;
  }
  // Text that reads as a whole number is compared with ids alone, anything else with identifiers
  // alone. "1" finds project 1, and a project whose identifier consists of digits cannot be found
  // by that identifier.
  const RedmineProject* Project(std::string_view idOrIdentifier) const {
    const auto n = Int(idOrIdentifier);
    for (const RedmineProject& p : projects)
      if ((n && p.id == *n) || (!n && p.identifier == idOrIdentifier)) return &p;
    return nullptr;
  }
  const RedmineProject* Project(int id) const { return Project(std::to_string(id)); }
  // "firstname lastname", Redmine's default display format.
  std::string UserName(const RedmineUser& u) const { return u.firstname + " " + u.lastname; }
  // A user's or a group's name, empty when neither.
  std::string PrincipalName(int id) const {
    // Users are tried first, so a user wins if a group has the same id. Assignees rely on users
    // and groups sharing one range of ids.
    if (const RedmineUser* u = User(id)) return UserName(*u);
    if (const RedmineGroup* g = Group(id)) return g->name;
    return {};
  }
  bool IsMember(int projectId, int userId) const {
    // An anonymous caller is 0, and a membership held by a group has user_id 0 as well. Without
    // this check the comparison below would make anonymous callers members of any project that has
    // a group membership.
    if (userId <= 0) return false;
    for (const RedmineMembership& m : memberships) {
      if (m.project_id != projectId) continue;
      if (m.user_id == userId) return true;
      // Membership through a group counts the same as a direct one.
      if (const RedmineGroup* g = Group(m.group_id))
        if (std::find(g->user_ids.begin(), g->user_ids.end(), userId) != g->user_ids.end()) return true;
    }
    return false;
  }
  // A principal that may take issues of the project: a member user or group.
  bool Assignable(int projectId, int principal) const {
    // Unlike IsMember this does not look inside groups. In the seeded public project the group
    // itself can be assigned, but the reporter, who belongs to it through the group, cannot.
    for (const RedmineMembership& m : memberships)
      if (m.project_id == projectId && (m.user_id == principal || (m.group_id && m.group_id == principal))) return true;
    return false;
  }
  bool Admin(int userId) const {
    const RedmineUser* u = User(userId);
    return u && u->admin;
  }
  bool Sees(const RedmineProject& p, int userId) const {
    return Admin(userId) || p.is_public || IsMember(p.id, userId);
  }
  bool SeesIssue(const RedmineIssue& i, int userId) const {
    const RedmineProject* p = Project(i.project_id);
    if (!p || !Sees(*p, userId)) return false;
    // For a private issue, seeing the project is not enough: the caller must be an admin, its
    // author or its direct assignee. Assignment to a group does not open it to the group's users.
    if (!i.is_private || Admin(userId)) return true;
    // The test for a positive id keeps an anonymous caller, 0, from matching an unassigned issue,
    // whose assigned_to_id is also 0.
    return userId > 0 && (i.author_id == userId || i.assigned_to_id == userId);
  }
  // Any membership grants writing, whatever its roles. Roles are reported in the memberships
  // document but not consulted for rights.
  bool Writes(int projectId, int userId) const { return Admin(userId) || IsMember(projectId, userId); }
};

namespace {

using State = RedmineServer::State;

struct Page {
  int offset = 0;
  int limit = RedmineServer::kDefaultLimit;
};

// Unreadable or out-of-range values are replaced or capped, never refused. The limit must be
// settled first because the page number is multiplied by it.
Page PageOf(const RecordedRequest& r) {
  Page p;
  if (const auto l = r.QueryParam("limit")) {
    const long long v = Int(*l).value_or(0);
    // Zero, negative and unreadable limits fall back to the default, and larger ones are cut to
    // kMaxLimit.
    p.limit = v < 1 ? RedmineServer::kDefaultLimit : static_cast<int>(std::min<long long>(v, RedmineServer::kMaxLimit));
  }
  if (const auto o = r.QueryParam("offset")) {
    const long long v = Int(*o).value_or(0);
    // The cap keeps the value within int before the cast. An offset beyond the list simply yields
    // no rows.
    p.offset = v < 0 ? 0 : static_cast<int>(std::min<long long>(v, 1 << 30));
  } else if (const auto pg = r.QueryParam("page")) {
    const long long v = Int(*pg).value_or(1);
    // Pages count from 1: page 3 with a limit of 25 starts at offset 50. The page is consulted
    // only when there is no offset parameter.
    p.offset = v > 1 ? static_cast<int>(std::min<long long>((v - 1) * p.limit, 1 << 30)) : 0;
  }
  return p;
}

// Expects the complete filtered list, since total_count is its size and not the number of rows
// written. With 30 entries, offset 25 and limit 10, it writes entries 25 to 29 and still reports
// 30.
template <typename T, typename F>
std::string ArrayDoc(const char* root, const std::vector<T>& all, const Page& page, F row) {
  std::string body = kDecl;
  body += std::string("<") + root + " type=\"array\" total_count=\"" + std::to_string(all.size()) + "\" offset=\"" +
          std::to_string(page.offset) + "\" limit=\"" + std::to_string(page.limit) + "\">";
  for (std::size_t i = static_cast<std::size_t>(page.offset);
       i < all.size() && i < static_cast<std::size_t>(page.offset) + static_cast<std::size_t>(page.limit); ++i)
    body += row(all[i]);
  body += std::string("</") + root + ">";
  return body;
}

Reply Xml(int status, std::string body) {
  Reply r = Reply::Ok(std::move(body), kXmlType);
  r.status = status;
  return r;
}

Reply Empty(int status) {
  Reply r;
  r.status = status;
  // HTTP requires a 401 to name an authentication scheme, and clients that wait for a challenge
  // send their Basic credentials only after seeing it.
  if (status == 401) r.headers.push_back({"WWW-Authenticate", "Basic realm=\"Redmine API\""});
  return r;
}

// The format follows the extension of the requested URL, which can differ from the format the body
// was read in.
Reply Errors(bool json, const std::vector<std::string>& errors) {
  std::string body;
  if (json) {
    Json::Value root(Json::objectValue);
    Json::Value& list = root["errors"] = Json::Value(Json::arrayValue);
    for (const std::string& e : errors) list.append(e);
    Json::StreamWriterBuilder w;
    // An empty indentation makes JsonCpp write the document on one line.
    w["indentation"] = "";
    body = Json::writeString(w, root);
  } else {
    body = std::string(kDecl) + "<errors type=\"array\">";
    for (const std::string& e : errors) body += Elem("error", e);
    body += "</errors>";
  }
  Reply r = Reply::Ok(std::move(body), json ? kJsonType : kXmlType);
  r.status = 422;
  return r;
}

// withKey decides whether the API key appears. Handle sets it for the caller's own record only, so
// an admin reading another user, or the user list, does not get keys.
std::string UserDoc(const State& s, const RedmineUser& u, bool withKey) {
  std::string x = "<user>";
  x += Elem("id", std::to_string(u.id));
  x += Elem("login", u.login);
  x += Elem("admin", u.admin ? "true" : "false");
  x += Elem("firstname", u.firstname);
  x += Elem("lastname", u.lastname);
  x += Elem("mail", u.mail);
  // Without a creation time of its own a user shows the current clock, so the value moves with
  // SetNow. The same fallback is used for projects.
  x += Elem("created_on", u.created_on.empty() ? s.now : u.created_on);
  x += Elem("updated_on", u.created_on.empty() ? s.now : u.created_on);
  x += Elem("last_login_on", s.now);
  x += Elem("passwd_changed_on", "");
  x += Elem("twofa_scheme", "");
  if (withKey) x += Elem("api_key", u.api_key);
  x += Elem("status", std::to_string(u.status));
  x += "</user>";
  return x;
}

std::string ProjectDoc(const RedmineProject& p, const std::string& now) {
  std::string x = "<project>";
  x += Elem("id", std::to_string(p.id));
  x += Elem("name", p.name);
  x += Elem("identifier", p.identifier);
  x += Elem("description", p.description);
  x += Elem("homepage", "");
  x += Elem("status", std::to_string(p.status));
  x += Elem("is_public", p.is_public ? "true" : "false");
  x += Elem("inherit_members", "false");
  x += Elem("created_on", p.created_on.empty() ? now : p.created_on);
  x += Elem("updated_on", p.updated_on.empty() ? now : p.updated_on);
  x += "</project>";
  return x;
}

// References are resolved at the time of writing. An id that no longer finds its project, user or
// table row drops the element instead of failing the document.
std::string IssueDoc(const State& s, const RedmineIssue& i, bool withAttachments) {
  std::string x = "<issue>";
  x += Elem("id", std::to_string(i.id));
  if (const RedmineProject* p = s.Project(i.project_id)) x += Ref("project", p->id, p->name);
  if (const Named* t = Find(kTrackers, i.tracker_id)) x += Ref("tracker", t->id, t->name);
  if (const Named* st = Find(kStatuses, i.status_id)) x += Ref("status", st->id, st->name);
  if (const Named* pr = Find(kPriorities, i.priority_id)) x += Ref("priority", pr->id, pr->name);
  if (const RedmineUser* a = s.User(i.author_id)) x += Ref("author", a->id, s.UserName(*a));
  if (i.assigned_to_id > 0) {
    // The assignee may be a user or a group, and both appear in the same element. An id that is
    // neither has no name and is left out.
    const std::string name = s.PrincipalName(i.assigned_to_id);
    if (!name.empty()) x += Ref("assigned_to", i.assigned_to_id, name);
  }
  // There is no table of categories, so the label is made from the id: 2 gives "Category 2".
  if (i.category_id > 0) x += Ref("category", i.category_id, "Category " + std::to_string(i.category_id));
  x += Elem("subject", i.subject);
  x += Elem("description", i.description);
  x += Elem("start_date", i.start_date);
  x += Elem("due_date", i.due_date);
  x += Elem("done_ratio", std::to_string(i.done_ratio));
  x += Elem("is_private", i.is_private ? "true" : "false");
  // An unset estimate gives an empty element, while an estimate of zero gives "0.0"; clients can
  // tell the two apart.
  x += Elem("estimated_hours", i.estimated_hours ? Hours(*i.estimated_hours) : "");
  x += Elem("total_estimated_hours", i.estimated_hours ? Hours(*i.estimated_hours) : "");
  x += Elem("spent_hours", "0.0");
  x += Elem("total_spent_hours", "0.0");
  if (!i.custom_fields.empty()) {
    x += "<custom_fields type=\"array\">";
    for (const RedmineCustomValue& c : i.custom_fields)
      x += "<custom_field id=\"" + std::to_string(c.id) + "\" name=\"" + Esc(c.name) + "\">" + Elem("value", c.value) +
           "</custom_field>";
    x += "</custom_fields>";
  }
  x += Elem("created_on", i.created_on);
  x += Elem("updated_on", i.updated_on);
  x += Elem("closed_on", i.closed_on);
  // Handle asks for attachments when a single issue is read. The list and the reply to a creation
  // leave the whole element out.
  if (withAttachments) {
    x += "<attachments type=\"array\">";
    for (const RedmineAttachment& a : i.attachments) {
      // The creation time and the author of an attachment are written from the issue, not from the
      // upload.
      x += "<attachment>" + Elem("id", std::to_string(a.id)) + Elem("filename", a.filename) +
           Elem("filesize", std::to_string(a.filesize)) + Elem("content_type", a.content_type) +
           Elem("description", a.description) + Elem("created_on", i.updated_on);
      if (const RedmineUser* u = s.User(i.author_id)) x += Ref("author", u->id, s.UserName(*u));
      x += "</attachment>";
    }
    x += "</attachments>";
  }
  x += "</issue>";
  return x;
}

// The sort value of an issue for one column, as a number or a text.
struct Key {
  // A column fills either the number or the text and leaves the other at its default, so one pair
  // of operators compares both kinds.
  long long n = 0;
  std::string t;
  bool operator<(const Key& o) const { return n != o.n ? n < o.n : t < o.t; }
  bool operator==(const Key& o) const { return n == o.n && t == o.t; }
};

// Trackers, statuses and priorities sort by id, projects and people by displayed name. Dates are
// compared as text, which gives time order because the year comes first and the parts have fixed
// widths. Empty dates come first when ascending.
std::optional<Key> SortKey(const State& s, const RedmineIssue& i, const std::string& col) {
  if (col == "id") return Key{i.id, {}};
  if (col == "project") return Key{0, s.Project(i.project_id) ? s.Project(i.project_id)->name : ""};
  if (col == "tracker") return Key{i.tracker_id, {}};
  if (col == "status") return Key{i.status_id, {}};
  if (col == "priority") return Key{i.priority_id, {}};
  if (col == "subject") return Key{0, i.subject};
  if (col == "author") return Key{0, s.PrincipalName(i.author_id)};
  if (col == "assigned_to") return Key{0, s.PrincipalName(i.assigned_to_id)};
  if (col == "category") return Key{i.category_id, {}};
  if (col == "start_date") return Key{0, i.start_date};
  if (col == "due_date") return Key{0, i.due_date};
  if (col == "done_ratio") return Key{i.done_ratio, {}};
  if (col == "created_on") return Key{0, i.created_on};
  if (col == "updated_on") return Key{0, i.updated_on};
  return std::nullopt;  // Redmine passes over unknown columns
}

void SortIssues(const State& s, std::vector<const RedmineIssue*>& list, const std::string& sort) {
  std::vector<std::pair<std::string, bool>> cols;  // name, descending
  std::stringstream in(sort);
  std::string part;
  // "priority:desc,subject" gives priority descending, then subject ascending. A direction other
  // than exactly "desc" counts as ascending.
  while (std::getline(in, part, ',')) {
    const size_t colon = part.find(':');
    const std::string name = part.substr(0, colon);
    const bool desc = colon != std::string::npos && part.substr(colon + 1) == "desc";
    RedmineIssue probe;
    // Trying the name on a blank issue filters out unknown columns here, which is what lets the
    // comparison below dereference SortKey without a check.
    if (SortKey(s, probe, name)) cols.emplace_back(name, desc);
  }
  if (cols.empty()) cols.emplace_back("id", true);
  // The id, highest first, settles ties. Ids are unique, so the order is fully determined and
  // pages do not overlap. With no usable sort column the list runs from the newest id down.
  cols.emplace_back("id", true);
  std::stable_sort(list.begin(), list.end(), [&](const RedmineIssue* a, const RedmineIssue* b) {
    for (const auto& [name, desc] : cols) {
      const Key ka = *SortKey(s, *a, name), kb = *SortKey(s, *b, name);
      if (ka == kb) continue;
      // Descending swaps the operands instead of negating the result. Negation would call equal
      // keys smaller than each other, which std::stable_sort does not allow.
      return desc ? kb < ka : ka < kb;
    }
    return false;
  });
}

// A status id outside the table counts as open. Otherwise the filter is a list of ids: "1|5" keeps
// New and Closed, and parts that are not numbers match nothing.
bool StatusMatches(const std::string& filter, int statusId) {
  const Named* st = Find(kStatuses, statusId);
  const bool closed = st && st->closed;
  if (filter == "*") return true;
  if (filter.empty() || filter == "open") return !closed;
  if (filter == "closed") return closed;
  std::stringstream in(filter);
  std::string id;
  while (std::getline(in, id, '|'))
    if (Int(id) == statusId) return true;
  return false;
}

// A filter of ids joined by '|' ("me" the caller); true when it keeps `value`.
bool IdMatches(const std::string& filter, int value, int caller) {
  std::stringstream in(filter);
  std::string id;
  while (std::getline(in, id, '|')) {
    // For "me" the value is compared with the caller, and an anonymous caller matches nothing, not
    // even unassigned issues. Other parts are compared as numbers.
    if (id == "me" ? caller > 0 && value == caller : Int(id) == value) return true;
    // "!*" keeps issues where the field is unset and "*" those where it is set. An empty filter
    // has no parts and keeps nothing.
    if (id == "!*" && value == 0) return true;
    if (id == "*" && value != 0) return true;
  }
  return false;
}

// Applies the fields of a write to an issue; returns Redmine's messages of what is invalid.
std::vector<std::string> Apply(const State& s, const WriteFields& f, RedmineIssue& i, bool creating) {
  // Fields are written first and the resulting issue is checked as a whole, so one reply lists all
  // the messages. The issue may already be changed when errors come back, so callers pass one that
  // is not stored yet.
  std::vector<std::string> errors;
  auto has = [&](const char* k) { return f.values.count(k) != 0; };
  // Throws when the name is absent, so it must be called only after has() has confirmed it.
  auto num = [&](const char* k) { return Int(f.values.at(k)); };
  if (has("project_id")) {
    const RedmineProject* p = s.Project(f.values.at("project_id"));
    // An unknown project becomes 0 and is reported below as a blank project.
    i.project_id = p ? p->id : 0;
  }
  // Unreadable numbers become 0. For tracker, status and priority that is an id no table holds, so
  // the checks below report it; for the assignee and the category it means none.
  if (has("tracker_id")) i.tracker_id = static_cast<int>(num("tracker_id").value_or(0));
  if (has("status_id")) i.status_id = static_cast<int>(num("status_id").value_or(0));
  if (has("priority_id")) i.priority_id = static_cast<int>(num("priority_id").value_or(0));
  if (has("assigned_to_id")) i.assigned_to_id = static_cast<int>(num("assigned_to_id").value_or(0));
  if (has("category_id")) i.category_id = static_cast<int>(num("category_id").value_or(0));
  if (has("subject")) i.subject = f.values.at("subject");
  if (has("description")) i.description = f.values.at("description");
  if (has("start_date")) i.start_date = f.values.at("start_date");
  if (has("due_date")) i.due_date = f.values.at("due_date");
  if (has("is_private")) i.is_private = f.values.at("is_private") == "true" || f.values.at("is_private") == "1";
  bool ratioOk = true, hoursOk = true;
  if (has("done_ratio")) {
    const auto v = num("done_ratio");
    // A blank, unreadable or out-of-range percentage leaves the old value in place and is reported
    // further down. 55 is accepted and 150 is not.
    ratioOk = v && *v >= 0 && *v <= 100;
    if (ratioOk) i.done_ratio = static_cast<int>(*v);
  }
  if (has("estimated_hours")) {
    const std::string& t = f.values.at("estimated_hours");
    // A blank estimate has to be caught before strtod, which would end at the terminator with 0
    // and set zero hours instead of clearing the field.
    if (t.empty()) {
      i.estimated_hours.reset();
    } else {
      char* end = nullptr;
      const double h = std::strtod(t.c_str(), &end);
      // The whole text must be consumed, so "2.5h" is refused. The comparison with zero also turns
      // away NaN.
      hoursOk = end && *end == 0 && h >= 0;
      if (hoursOk) i.estimated_hours = h;
    }
  }
  for (const RedmineCustomValue& c : f.custom) {
    bool found = false;
    for (RedmineCustomValue& mine : i.custom_fields)
      if (mine.id == c.id) mine.value = c.value, found = true;
    // A field the issue already has keeps its name and gets the new value. A new one is named
    // after its id, so id 7 becomes "Field 7".
    if (!found && c.id > 0) i.custom_fields.push_back({c.id, "Field " + std::to_string(c.id), c.value});
  }
  if (i.project_id <= 0) errors.push_back("Project cannot be blank");
  if (!Find(kTrackers, i.tracker_id)) errors.push_back("Tracker cannot be blank");
  if (i.subject.find_first_not_of(" \t\r\n") == std::string::npos) errors.push_back("Subject cannot be blank");
  if (!Find(kStatuses, i.status_id)) errors.push_back("Status cannot be blank");
  if (!Find(kPriorities, i.priority_id)) errors.push_back("Priority cannot be blank");
  // Checked against the project the issue ends up in, even if the write did not mention the
  // assignee. Moving an issue can therefore fail because its assignee is no member of the new
  // project. Without a project the check is skipped, as that error is already listed.
  if (i.assigned_to_id != 0 && i.project_id > 0 && !s.Assignable(i.project_id, i.assigned_to_id))
    errors.push_back("Assignee is invalid");
  if (!ratioOk) errors.push_back("% Done is not included in the list");
  if (!hoursOk) errors.push_back("Estimated time is invalid");
  (void)creating;
  return errors;
}

// The caller's user id, 0 for nobody. As Redmine: the "key" query value, else
// the X-Redmine-API-Key header (empty ones count as absent), else Basic
// authentication with login and password or an API key as the login. Unknown
// keys and wrong passwords leave the caller anonymous; locked users never
// authenticate.
int Authenticate(const State& s, const RecordedRequest& r) {
  auto byKey = [&](const std::string& key) -> int {
    // Keys count only when not empty, so a user without an API key cannot be matched by a blank
    // one.
    for (const RedmineUser& u : s.users)
      if (!key.empty() && u.api_key == key && u.status == 1) return u.id;
    return 0;
  };
  std::string key = r.QueryParam("key").value_or("");
  if (key.empty()) key = r.Header("X-Redmine-API-Key").value_or("");
  // A given key decides the outcome by itself. If it is unknown, the caller is anonymous even when
  // valid Basic credentials came along.
  if (!key.empty()) return byKey(key);
  const std::string auth = r.Header("Authorization").value_or("");
  if (auth.size() < 6 || !Iequals(auth.substr(0, 6), "Basic ")) return 0;
  const std::string pair = Base64Decode(std::string_view(auth).substr(6));
  // The split is at the first colon, so a password may contain more of them: "jskim:a:b" is login
  // "jskim" with password "a:b". Without a colon the whole text is the login.
  const size_t colon = pair.find(':');
  const std::string login = pair.substr(0, colon);
  const std::string password = colon == std::string::npos ? std::string() : pair.substr(colon + 1);
  // A user with an empty password cannot log in this way, because blank passwords are never
  // accepted.
  for (const RedmineUser& u : s.users)
    if (u.status == 1 && u.login == login && u.password == password && !password.empty()) return u.id;
  return byKey(login);
}

// Runs with the state's mutex held by the caller. Routes are tried from top to bottom, and a
// request that fits none ends in the 404 at the bottom.
Reply Handle(State& s, const std::string& base, const RecordedRequest& r, int& who) {
  if (r.path.compare(0, base.size(), base) != 0) return Empty(404);
  const std::string path = r.path.substr(base.size());
  const int me = Authenticate(s, r);
  // Set before the first reply that depends on the caller, so refused requests are recorded with
  // the right user id as well.
  who = me;
  if (s.login_required && me == 0) return Empty(401);
  // The length test demands something before the extension, so a bare ".json" is not a document.
  const bool json = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
  const bool xml = path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
  if (!json && !xml) return Empty(404);
  const std::string stem = path.substr(0, path.size() - (json ? 5 : 4));
  std::vector<std::string> seg;
  {
    // "issues/7.xml" has become "issues/7" here and gives the segments "issues" and "7". The
    // routes below test both the count and the names.
    std::stringstream in(stem);
    std::string part;
    while (std::getline(in, part, '/')) seg.push_back(part);
  }
  const std::string& m = r.method;
  const bool get = m == "GET";

  // Reads: XML documents.
  if (get && !xml) return Empty(404);
  // Has to come before the route for users by id, which would read "current" as an unusable id and
  // answer 404.
  if (get && seg.size() == 2 && seg[0] == "users" && seg[1] == "current") {
    const RedmineUser* u = s.User(me);
    return u ? Xml(200, kDecl + UserDoc(s, *u, true)) : Empty(401);
  }
  if (get && seg.size() == 1 && seg[0] == "users") {
    if (!me) return Empty(401);
    if (!s.Admin(me)) return Empty(403);
    // Active users by default; "status=" (empty) lists every state.
    const std::string statusText = r.QueryParam("status").value_or("1");
    // An unreadable status matches no user and gives an empty list, unlike an empty one.
    const std::optional<long long> status = Int(statusText);
    std::vector<const RedmineUser*> list;
    for (const RedmineUser& u : s.users)
      if (statusText.empty() || (status && u.status == *status)) list.push_back(&u);
    return Xml(200, ArrayDoc("users", list, PageOf(r), [&](const RedmineUser* u) { return UserDoc(s, *u, false); }));
  }
  if (get && seg.size() == 2 && seg[0] == "users") {
    const auto id = Int(seg[1]);
    const RedmineUser* u = id ? s.User(static_cast<int>(*id)) : nullptr;
    if (!u) return Empty(404);
    if (!s.Admin(me) && u->id != me) return Empty(403);
    return Xml(200, kDecl + UserDoc(s, *u, u->id == me));
  }
  if (get && seg.size() == 1 && seg[0] == "projects") {
    std::vector<const RedmineProject*> list;
    // Filtering happens before paging, so total_count covers just the projects the caller may see.
    for (const RedmineProject& p : s.projects)
      if (s.Sees(p, me)) list.push_back(&p);
    return Xml(200,
               ArrayDoc("projects", list, PageOf(r), [&](const RedmineProject* p) { return ProjectDoc(*p, s.now); }));
  }
  if (get && (seg.size() == 2 || seg.size() == 3) && seg[0] == "projects") {
    // Takes the id or the identifier, so "projects/1" and "projects/korvath" lead to the same
    // seeded project.
    const RedmineProject* p = s.Project(seg[1]);
    if (!p) return Empty(404);
    // Anonymous callers get 401, since logging in could help them; known callers get 403.
    if (!s.Sees(*p, me)) return me ? Empty(403) : Empty(401);
    if (seg.size() == 2) return Xml(200, kDecl + ProjectDoc(*p, s.now));
    if (seg[2] != "memberships") return Empty(404);
    std::vector<const RedmineMembership*> list;
    for (const RedmineMembership& ms : s.memberships)
      if (ms.project_id == p->id) list.push_back(&ms);
    return Xml(200, ArrayDoc("memberships", list, PageOf(r), [&](const RedmineMembership* ms) {
                 std::string x = "<membership>" + Elem("id", std::to_string(ms->id)) + Ref("project", p->id, p->name);
                 // A row names one principal, and the group takes precedence if both ids can be
                 // found.
                 if (const RedmineGroup* g = s.Group(ms->group_id))
                   x += Ref("group", g->id, g->name);
                 else if (const RedmineUser* u = s.User(ms->user_id))
                   x += Ref("user", u->id, s.UserName(*u));
                 x += "<roles type=\"array\">";
                 for (const RedmineRole& role : ms->roles) x += Ref("role", role.id, role.name);
                 return x + "</roles></membership>";
               }));
  }
  if (get && seg.size() == 1 && seg[0] == "issues") {
    std::optional<int> project;
    if (const auto pid = r.QueryParam("project_id")) {
      const RedmineProject* p = s.Project(*pid);
      if (!p) return Empty(404);
      if (!s.Sees(*p, me)) return me ? Empty(403) : Empty(401);
      project = p->id;
    }
    // As no status means open issues, a client that wants closed ones too has to ask for "*".
    const std::string status = r.QueryParam("status_id").value_or("open");
    const auto tracker = r.QueryParam("tracker_id"), assignee = r.QueryParam("assigned_to_id"),
               author = r.QueryParam("author_id");
    std::vector<const RedmineIssue*> list;
    for (const auto& [id, i] : s.issues) {
      if (!s.SeesIssue(i, me) || (project && i.project_id != *project) || !StatusMatches(status, i.status_id)) continue;
      // The filters combine: an issue has to pass every one that was given. Ids within one filter
      // are alternatives.
      if ((tracker && !IdMatches(*tracker, i.tracker_id, me)) ||
          (assignee && !IdMatches(*assignee, i.assigned_to_id, me)) || (author && !IdMatches(*author, i.author_id, me)))
        continue;
      // The list holds pointers into the stored issues. They stay valid until the reply is built
      // because the mutex is held and a read erases nothing.
      list.push_back(&i);
    }
    SortIssues(s, list, r.QueryParam("sort").value_or(""));
    return Xml(200, ArrayDoc("issues", list, PageOf(r), [&](const RedmineIssue* i) { return IssueDoc(s, *i, false); }));
  }
  if (seg.size() == 2 && seg[0] == "issues") {
    const auto id = Int(seg[1]);
    auto it = id ? s.issues.find(static_cast<int>(*id)) : s.issues.end();
    // An issue the caller may not see answers exactly like one that does not exist.
    if (it == s.issues.end() || !s.SeesIssue(it->second, me)) return Empty(404);
    RedmineIssue& issue = it->second;
    if (get) return Xml(200, kDecl + IssueDoc(s, issue, true));
    if (!me) return Empty(401);
    if (!s.Writes(issue.project_id, me)) return Empty(403);
    if (m == "DELETE") {
      // Ends the life of the issue the reference above points to, so it must not be used after
      // this.
      s.issues.erase(it);
      return Empty(204);
    }
    if (m != "PUT") return Empty(404);
    WriteFields f;
    // The Content-Type decides how the body is read, and the extension of the URL is the fallback
    // when that header is missing. JSON sent to an ".xml" address is thus read as JSON, while
    // errors are answered in XML.
    const bool asJson = r.Header("Content-Type").value_or(json ? "application/json" : "application/xml").find("json") !=
                        std::string::npos;
    if (!(asJson ? ReadJson(r.body, f) : ReadXml(r.body, f))) return Empty(400);
    // The write is applied to a copy, so a refused one leaves the stored issue exactly as it was.
    RedmineIssue changed = issue;
    std::vector<std::string> errors = Apply(s, f, changed, false);
    // Moving an issue needs write access to the target project as well as to the current one.
    if (changed.project_id > 0 && changed.project_id != issue.project_id && !s.Writes(changed.project_id, me))
      errors.push_back("Project is not included in the list");
    if (!errors.empty()) return Errors(json, errors);
    const Named* was = Find(kStatuses, issue.status_id);
    const Named* now = Find(kStatuses, changed.status_id);
    // Stamped only when the issue goes from open to closed. Going from Closed to Rejected keeps
    // the first closing time, and reopening leaves it in place.
    if (now && now->closed && !(was && was->closed)) changed.closed_on = s.now;
    changed.updated_on = s.now;
    issue = changed;
    return Empty(204);
  }
  if (m == "POST" && seg.size() == 1 && seg[0] == "issues") {
    if (!me) return Empty(401);
    WriteFields f;
    const bool asJson = r.Header("Content-Type").value_or(json ? "application/json" : "application/xml").find("json") !=
                        std::string::npos;
    if (!(asJson ? ReadJson(r.body, f) : ReadXml(r.body, f))) return Empty(400);
    RedmineIssue issue;
    issue.author_id = me;
    std::vector<std::string> errors = Apply(s, f, issue, true);
    // Missing rights to the project are reported before any invalid fields, so such a caller gets
    // 403 and not the list of errors.
    if (issue.project_id > 0 && !s.Writes(issue.project_id, me)) return Empty(403);
    if (!errors.empty()) return Errors(json, errors);
    // The id is taken after the checks have passed, so refused requests leave no gaps in the
    // numbering.
    issue.id = s.next_issue++;
    issue.created_on = issue.updated_on = s.now;
    const Named* st = Find(kStatuses, issue.status_id);
    if (st && st->closed) issue.closed_on = s.now;
    for (const WriteFields::Upload& u : f.uploads) {
      for (RedmineUpload& up : s.uploads) {
        // An upload belongs to an issue once its issue_id is set, so a token attaches once, even
        // if the request names it twice.
        if (up.token != u.token || up.issue_id != 0) continue;  // unknown or used tokens are passed over
        up.issue_id = issue.id;
        // A filename or content type in the request replaces the one given at upload; blank ones
        // fall back to it.
        issue.attachments.push_back({up.id, u.filename.empty() ? up.filename : u.filename, u.description,
                                     u.content_type.empty() ? up.content_type : u.content_type, up.bytes.size()});
      }
    }
    s.issues[issue.id] = issue;
    Reply reply;
    if (json) {
      reply = Reply::Ok("{\"issue\":{\"id\":" + std::to_string(issue.id) + "}}", kJsonType);
    } else {
      reply = Xml(201, kDecl + IssueDoc(s, issue, false));
    }
    reply.status = 201;
    reply.headers.push_back({"Location", "/issues/" + std::to_string(issue.id)});
    return reply;
  }
  if (m == "POST" && seg.size() == 1 && seg[0] == "uploads") {
    if (!me) return Empty(401);
    const std::string type = r.Header("Content-Type").value_or("");
    // Compares the first 24 characters, the length of the media type, so parameters after it are
    // accepted. A missing header gives 406.
    if (type.compare(0, 24, "application/octet-stream") != 0) return Empty(406);
    // A body of exactly the maximum size is still accepted.
    if (r.body.size() > s.max_bytes)
      return Errors(json, {"This file cannot be uploaded because it exceeds the maximum allowed file size (" +
                           std::to_string(s.max_bytes / 1024) + " KB)"});
    RedmineUpload up;
    up.id = s.next_upload++;
    // The leading id keeps tokens distinct when the same bytes are uploaded twice. Upload 3 gets
    // "3." followed by the 64 digits of the hash.
    up.token = std::to_string(up.id) + "." + Sha256Hex(r.body);
    up.filename = r.QueryParam("filename").value_or("");
    up.content_type = r.QueryParam("content_type").value_or("application/octet-stream");
    up.bytes = r.body;
    up.user_id = me;
    s.uploads.push_back(up);
    Reply reply = json ? Reply::Ok("{\"upload\":{\"id\":" + std::to_string(up.id) + ",\"token\":\"" + up.token + "\"}}",
                                   kJsonType)
                       : Xml(201, std::string(kDecl) + "<upload>" + Elem("id", std::to_string(up.id)) +
                                      Elem("token", up.token) + "</upload>");
    reply.status = 201;
    return reply;
  }
  return Empty(404);
}

}  // namespace

RedmineServer::RedmineServer(WebApiStandIn& api, std::string basePath)
    : api_(api), base_path_(std::move(basePath)), state_(std::make_shared<State>()) {
  // Brings the path to a form with a slash at both ends: "redmine" becomes "/redmine/" and an
  // empty path becomes "/". The front is done first so that back() below never meets an empty
  // string.
  if (base_path_.empty() || base_path_.front() != '/') base_path_.insert(base_path_.begin(), '/');
  if (base_path_.back() != '/') base_path_ += '/';
  // The handler captures the shared state and a copy of the path instead of this object, so it
  // keeps working if it is called after the RedmineServer is gone.
  std::shared_ptr<State> s = state_;
  const std::string base = base_path_;
  api.AddHandler(base, [s, base](const RecordedRequest& r) {
    // Held for the whole request, so requests run one after another and the calls are recorded in
    // the order they were handled.
    std::lock_guard<std::mutex> lock(s->mutex);
    int who = 0;
    Reply reply;
    try {
      reply = Handle(*s, base, r, who);
    } catch (...) {
      // An exception becomes a 500 reply, so the call below is still recorded. Changes made before
      // the throw are not undone.
      reply = Empty(500);
    }
    const bool inside = r.path.compare(0, base.size(), base) == 0;
    // Paths are recorded relative to the base: with base "/redmine/", a request for
    // "/redmine/issues/1.xml" is listed as "issues/1.xml".
    s->calls.push_back({r.method, inside ? r.path.substr(base.size()) : r.path, r.query, who, reply.status});
    return reply;
  });
}

RedmineServer::~RedmineServer() = default;

std::string RedmineServer::base_url() const { return api_.url(base_path_); }

// Ids are not checked for duplicates. Lookups by id return the first match, so a second user with
// the same id would stay hidden behind the first.
void RedmineServer::AddUser(const RedmineUser& user) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->users.push_back(user);
}

void RedmineServer::AddGroup(const RedmineGroup& group) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->groups.push_back(group);
}

void RedmineServer::AddProject(const RedmineProject& project) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->projects.push_back(project);
}

void RedmineServer::AddMembership(const RedmineMembership& membership) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  RedmineMembership m = membership;
  if (m.id <= 0) m.id = state_->next_membership;
  // Giving id 10 explicitly makes the next automatic id 11, while an id below the counter leaves
  // it unchanged.
  state_->next_membership = std::max(state_->next_membership, m.id + 1);
  state_->memberships.push_back(m);
}

// Stores the issue without the checks a request goes through, so tests can set up states the API
// would refuse. An id already in use replaces that issue. The returned id is the one assigned.
int RedmineServer::AddIssue(const RedmineIssue& issue) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  RedmineIssue i = issue;
  if (i.id <= 0) i.id = state_->next_issue;
  state_->next_issue = std::max(state_->next_issue, i.id + 1);
  if (i.created_on.empty()) i.created_on = state_->now;
  // Relies on created_on having been filled just above.
  if (i.updated_on.empty()) i.updated_on = i.created_on;
  const Named* st = Find(kStatuses, i.status_id);
  // A closed issue without a closing time takes its last update as one.
  if (st && st->closed && i.closed_on.empty()) i.closed_on = i.updated_on;
  state_->issues[i.id] = i;
  return i.id;
}

void RedmineServer::SetLoginRequired(bool required) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->login_required = required;
}

// The text is stored as given, without checking its format. Stamps already saved on issues do not
// move.
void RedmineServer::SetNow(const std::string& utc) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->now = utc;
}

void RedmineServer::SetAttachmentMaxBytes(std::size_t bytes) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->max_bytes = bytes;
}

// Copies in ascending id order, taken under the lock, so later requests do not alter what the test
// holds.
std::vector<RedmineIssue> RedmineServer::issues() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<RedmineIssue> out;
  for (const auto& [id, i] : state_->issues) out.push_back(i);
  return out;
}

std::optional<RedmineIssue> RedmineServer::issue(int id) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  const auto it = state_->issues.find(id);
  if (it == state_->issues.end()) return std::nullopt;
  return it->second;
}

std::vector<RedmineUpload> RedmineServer::uploads() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->uploads;
}

std::vector<RedmineCall> RedmineServer::calls() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->calls;
}

void RedmineServer::ClearCalls() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->calls.clear();
}

// Meant for a fresh server, since a second call would add the users, groups, projects and
// memberships again. Each call below takes the lock itself, so Seed must not hold it.
void RedmineServer::Seed() {
  SetNow("2025-03-09T09:00:00Z");
  AddUser({kRedmineAdminId, "admin", "admin123", "Redmine", "Admin", "admin@example.net", kRedmineAdminKey, true});
  AddUser({kRedmineDeveloperId, "jskim", "pw5", "지수", "김", "jskim@example.net", kRedmineDeveloperKey});
  AddUser({kRedmineReporterId, "hnlee", "pw6", "하늘", "이", "hnlee@example.net", kRedmineReporterKey});
  AddUser({kRedmineOutsiderId, "mhpark", "pw7", "민호", "박", "mhpark@example.net", kRedmineOutsiderKey});
  AddGroup({kRedmineGroupId, "개발팀", {kRedmineReporterId}});
  AddProject({kRedminePublicProject, "korvath", "Korvath", "데스크톱 작업대", true, 1, "2024-01-02T03:04:05Z",
              "2025-02-01T00:00:00Z"});
  AddProject({kRedminePrivateProject, "olvesk", "Olvesk", "이슈 관리", false, 1, "2024-06-01T00:00:00Z",
              "2025-02-02T00:00:00Z"});
  // The leading 0 asks for the next free membership id. A membership names either a user or a
  // group, with 0 for the other.
  AddMembership({0, kRedminePublicProject, kRedmineDeveloperId, 0, {{4, "Developer"}}});
  AddMembership({0, kRedminePublicProject, 0, kRedmineGroupId, {{5, "Reporter"}}});
  AddMembership({0, kRedminePrivateProject, kRedmineDeveloperId, 0, {{3, "Manager"}}});
  // Each field is computed from n with a different rule, so tests can work out the expected
  // results of filters and sorts.
  for (int n = 1; n <= 30; ++n) {
    RedmineIssue i;
    i.id = n;
    i.project_id = kRedminePublicProject;
    i.tracker_id = 1 + n % 3;
    // Multiples of 5 are Closed, 6 of the 30. The others spread over the open statuses 1 to 4; n =
    // 7 gives 4.
    i.status_id = n % 5 == 0 ? 5 : 1 + n % 4;
    i.priority_id = 1 + n % 5;
    i.author_id = n % 2 ? kRedmineDeveloperId : kRedmineReporterId;
    // Remainder 0 goes to the group, 1 to the developer and 2 to nobody. Both principals are
    // direct members of the project, so later writes pass the assignee check.
    i.assigned_to_id = n % 3 == 0 ? kRedmineGroupId : n % 3 == 1 ? kRedmineDeveloperId : 0;
    i.category_id = n % 4;
    i.subject = "이슈 " + std::to_string(n);
    i.description = "설명 " + std::to_string(n);
    char day[16];
    // The remainder keeps the day between 1 and 28, valid in February: n = 27 gives day 28 and n =
    // 28 gives day 1.
    std::snprintf(day, sizeof day, "2025-02-%02d", 1 + n % 28);
    i.start_date = day;
    if (n % 2 == 0) {
      std::snprintf(day, sizeof day, "2025-03-%02d", 1 + n % 28);
      i.due_date = day;
    }
    // Steps through 0 to 100 in tens and starts over: n = 10 gives 100 and n = 11 gives 0.
    i.done_ratio = (n * 10) % 110;
    if (n % 3 == 0) i.estimated_hours = n / 2.0;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2025-01-%02dT10:00:00Z", n);
    i.created_on = stamp;
    // From n = 4 on, a higher id has an earlier update, from day 28 down to day 2 for n = 30, so
    // sorting by updated_on differs from sorting by id. Where two issues share a day, such as 1
    // and 29, the hour separates them.
    std::snprintf(stamp, sizeof stamp, "2025-02-%02dT%02d:00:00Z", 1 + (31 - n) % 28, n % 24);
    i.updated_on = stamp;
    if (n == 3 || n == 4) i.custom_fields.push_back({1, "2차 담당자", std::to_string(kRedmineReporterId)});
    AddIssue(i);
  }
  // These continue the numbering in the private project, visible to the admin and the developer.
  // On a fresh server the next created issue gets id 34.
  for (int n = 31; n <= 33; ++n) {
    RedmineIssue i;
    i.id = n;
    i.project_id = kRedminePrivateProject;
    i.author_id = kRedmineDeveloperId;
    i.assigned_to_id = kRedmineDeveloperId;
    i.subject = "비공개 " + std::to_string(n);
    i.created_on = i.updated_on = "2025-03-01T08:00:00Z";
    AddIssue(i);
  }
}

}  // namespace korvath::testing
