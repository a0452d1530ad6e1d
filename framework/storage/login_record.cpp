// The login reply reader: the web API's XML login answer into login_info_s.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "login_info.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "str_date.h"
#include "xml_reply.h"
#include "xml_reply_detail.h"

namespace {

using xml_reply_detail::Attr;

std::atomic<bool> g_checksumRequired{false};

// Numeric attributes: the decimal value (sign allowed) kept to 32 bits; a
// missing or unreadable attribute gives 0.
uint32_t AttrU32(const TiXmlElement* el, const char* name) {
  const char* v = Attr(el, name);
  if (!v) return 0;
  char* end = nullptr;
  long long n = std::strtoll(v, &end, 10);
  if (end == v) return 0;
  return static_cast<uint32_t>(static_cast<unsigned long long>(n));
}
int32_t AttrI32(const TiXmlElement* el, const char* name) { return static_cast<int32_t>(AttrU32(el, name)); }
uint8_t AttrByte(const TiXmlElement* el, const char* name) { return static_cast<uint8_t>(AttrU32(el, name)); }

template <size_t N>
void SetA(char (&field)[N], const char* utf8) {
  xml_reply_detail::CopyUtf8AsAnsi(field, N, utf8);
}

#define SET_W(rec, field, utf8) LOGIN_INFO_SET_W(rec, field, platform::Utf8ToWide((utf8) ? (utf8) : ""))

// Copies an attribute into a UTF-16 field only when the reply has it.
#define SET_W_IF(rec, el, field, name)                   \
  do {                                                   \
    if (const char* v_ = Attr(el, name)) SET_W(rec, field, v_); \
  } while (0)
#define SET_A_IF(rec, el, field, name)                     \
  do {                                                     \
    if (const char* v_ = Attr(el, name)) SetA((rec).field, v_); \
  } while (0)

bool NotEmpty(const char* s) { return s && *s; }

// The checksum proof of a user element (see xml_reply.h for the text signed).
bool ChecksumMatches(const char* checksum, const char* cvc, const char* token, uint32_t idx) {
  std::string plain = std::string(cvc) + "." + token + "." + std::to_string(idx);
  char digest[33];
  if (!MD5EncodeText(plain.c_str(), digest)) return false;
  std::string expected;
  for (const char* p = checksum; *p; ++p)
    if (*p != '-') expected.push_back(*p);
  return expected == digest;
}

void FailUser(login_info_s* login, int* outCode, int code) {
  login->user_idx = 0;
  if (outCode) *outCode = code;
}

}  // namespace

namespace login_info_detail {

BRENNIC_API std::u16string GetW(const void* field, size_t units) {
  std::u16string out;
  const unsigned char* p = static_cast<const unsigned char*>(field);
  for (size_t i = 0; i < units; ++i) {
    char16_t c;
    std::memcpy(&c, p + 2 * i, 2);
    if (!c) break;
    out.push_back(c);
  }
  return out;
}

BRENNIC_API void SetW(void* field, size_t units, std::u16string_view text) {
  if (units == 0) return;
  size_t n = text.size();
  if (n >= units) {
    n = units - 1;
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  }
  std::memset(field, 0, units * 2);
  std::memcpy(field, text.data(), n * 2);
}

}  // namespace login_info_detail

BRENNIC_CAPI BOOL XMLSetLoginChecksumRequired(BOOL required) {
  return g_checksumRequired.exchange(required != 0) ? TRUE : FALSE;
}

BRENNIC_CAPI int XMLParseUserInfoBasic2(const TiXmlElement* user, login_info_s* login, const TCHAR* suffix,
                                        int* outCode) {
  if (!user || !login) {
    if (login) login->user_idx = 0;
    if (outCode) *outCode = 410;
    return 0;
  }
  login_info_s& r = *login;
  const char* idxText = Attr(user, "idx");
  const uint32_t idx = AttrU32(user, "idx");
  const int64_t idxSigned = idxText ? std::strtoll(idxText, nullptr, 10) : 0;

  // Read at once, before the acceptance check.
  r.com_idx = AttrU32(user, "co");
  r.com_type = AttrByte(user, "com_type");
  r.corp_type = AttrByte(user, "corp_type");
  r.branch_idx = AttrU32(user, "branch");
  r.user_type = AttrByte(user, "utype");
  r.ctr_idx = AttrI32(user, "ctr_idx");
  r.user_ctr_idx = AttrI32(user, "user_ctr_idx");
  r.emp_type = AttrByte(user, "emp_type");
  r.pos = AttrByte(user, "pos");
  r.flag = AttrByte(user, "flag");
  r.com_sms_cash = AttrU32(user, "com_sms_cash");
  r.sms_cash = AttrU32(user, "sms_cash");
  {
    const std::u16string pk = platform::Utf8ToWide(Attr(user, "pktype") ? Attr(user, "pktype") : "");
    r.pktype = pk.empty() ? 0 : static_cast<uint8_t>(pk[0] & 0xFF);
  }
  const char* token = Attr(user, "token");
  const char* id = Attr(user, "id");
  const char* cvc = Attr(user, "cvc");
  const char* cvc2 = Attr(user, "cvc2");
  const char* checksum = Attr(user, "checksum");
  const char* apiServer = Attr(user, "api_server");
  const char* msgServer = Attr(user, "msg_server");

  if (apiServer) std::memset(r.api_server, 0, sizeof r.api_server);
  std::memset(r.cvc, 0, sizeof r.cvc);
  LOGIN_INFO_SET_W(r, user_name, u"");
  LOGIN_INFO_SET_W(r, tel, u"");
  LOGIN_INFO_SET_W(r, hphone, u"");
  LOGIN_INFO_SET_W(r, email, u"");
  std::memset(r.token2, 0, sizeof r.token2);
  std::memset(r.token, 0, sizeof r.token);
  std::memset(r.cvc2, 0, sizeof r.cvc2);
  LOGIN_INFO_SET_W(r, b2b_key, u"");
  LOGIN_INFO_SET_W(r, p_groups, u"");
  r.level = 0;
  r.login_level = 0;
  r.agency_idx = 0;
  SET_A_IF(r, user, remote_ip, "remote_ip");

  // An empty id, token or check value cannot identify a session either.
  if (idxSigned <= 0 || !NotEmpty(id) || !NotEmpty(token) || !NotEmpty(cvc)) {
    FailUser(login, outCode, 411);
    return 0;
  }
  if (NotEmpty(checksum)) {
    if (!ChecksumMatches(checksum, cvc, token, idx)) {
      FailUser(login, outCode, 412);
      return 0;
    }
  } else if (g_checksumRequired.load()) {
    FailUser(login, outCode, 412);
    return 0;
  }

  r.user_idx = idx;
  r.com_idx = AttrU32(user, "co");
  r.branch_idx = AttrU32(user, "branch");
  if (Attr(user, "type")) r.user_type = AttrByte(user, "type");  // "type" wins over "utype"
  r.level = AttrByte(user, "level");
  r.flag = AttrByte(user, "flag");
  r.pos = AttrByte(user, "pos");
  r.emp_type = AttrByte(user, "emp_type");
  r.com_sms_cash = AttrU32(user, "com_sms_cash");
  r.sms_cash = AttrU32(user, "sms_cash");
  r.is_teacher = AttrByte(user, "is_teacher");
  r.gender = AttrByte(user, "gender");
  r.agency_idx = AttrI32(user, "agency_idx");
  r.login_level = r.level;
  SET_W_IF(r, user, pos_name, "pos_name");
  SET_W_IF(r, user, p_groups, "p_groups");
  SetA(r.token2, token);
  SetA(r.token, token);
  SET_W(r, login_id, id);
  r.svn_port = AttrI32(user, "svn_port");
  r.issue_port = AttrI32(user, "issue_port");
  r.ftp_port = AttrI32(user, "ftp_port");
  r.mov_port = AttrI32(user, "mov_port");
  r.msg_port = AttrI32(user, "msg_port");
  SET_W_IF(r, user, b2b_key, "b2b_key");
  SET_A_IF(r, user, ftp_uid, "ftp_uid");
  SET_A_IF(r, user, ftp_pwd, "ftp_pwd");
  SET_A_IF(r, user, mov_server, "mov_server");
  SET_A_IF(r, user, mov_uid, "mov_uid");
  SET_A_IF(r, user, mov_pwd, "mov_pwd");
  SET_W_IF(r, user, email, "email");
  SET_W_IF(r, user, tel, "tel");
  SET_W_IF(r, user, hphone, "hphone");
  SET_A_IF(r, user, svn_uid, "svn_uid");
  SET_A_IF(r, user, svn_pwd, "svn_pwd");
  SET_A_IF(r, user, issue_server, "issue_server");
  SET_A_IF(r, user, issue_svr_uid, "issue_svr_uid");
  SET_A_IF(r, user, issue_svr_pwd, "issue_svr_pwd");
  SET_W_IF(r, user, favor_font, "favor_font");
  SET_W_IF(r, user, user_name, "name");
  SET_W_IF(r, user, com_id, "com_id");
  SET_W_IF(r, user, com_name, "com_name");
  if (apiServer) SetA(r.api_server, apiServer);
  if (msgServer) SetA(r.msg_server, msgServer);
  SetA(r.cvc, cvc);
  if (cvc2) SetA(r.cvc2, cvc2);
  if (outCode) *outCode = 0;
  return 1;
}

BRENNIC_CAPI int XMLParseLoginData(const TCHAR* reply, int length, login_info_s* login, const TCHAR* suffix,
                                   TCHAR* outProject, TCHAR* outMessage, int* outCode, int encoding) {
  if (outCode) *outCode = 0;
  // Zeroed before anything else, so that no failure leaves an earlier login standing.
  if (login) std::memset(login, 0, sizeof *login);
  TiXmlDocument doc;
  if (!xml_reply_detail::ParseWide(doc, reply)) {
    if (outCode) *outCode = doc.ErrorId() ? doc.ErrorId() : TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY;
    return 0;
  }
  if (!login) {
    if (outCode) *outCode = 410;
    return 0;
  }

  const TiXmlElement* root = doc.FirstChildElement("data");
  if (!root) root = doc.FirstChildElement("users");
  const TiXmlElement* error = root ? root->FirstChildElement("error") : nullptr;
  if (!root || !error) {
    if (outCode) *outCode = 501;
    return 0;
  }
  const int code = AttrI32(error, "num");
  if (outCode) *outCode = code;
  const TiXmlElement* user = root->FirstChildElement("user");
  if (!user) {
    // A refusal keeps the server's number; an "accepted" reply without a
    // user is no login and must not read as success.
    if (outCode && code == 0) *outCode = 410;
    return 0;
  }

  const char* rootApi = Attr(root, "api_server");
  const char* rootMsg = Attr(root, "msg_server");
  const char* project = Attr(root, "project");
  login->project_idx = AttrI32(root, "project_idx");
  if (const char* date = Attr(root, "date")) {
    const std::u16string wide = platform::Utf8ToWide(date);
    WORD values[6] = {};
    Str2DateTimeArray(wide.c_str(), values);
    std::memcpy(login->login_time, values, sizeof values);
  }
  if (outMessage)
    xml_reply_detail::CopyUtf8AsWide(outMessage, kXmlReplyTextCapacity, Attr(error, "msg"));
  if (code != 0) return 0;

  const int accepted = XMLParseUserInfoBasic2(user, login, suffix, outCode);
  if (login->user_idx != 0) {
    if (rootApi && !login->api_server[0]) SetA(login->api_server, rootApi);
    if (rootMsg && !login->msg_server[0]) SetA(login->msg_server, rootMsg);
    if (project && outProject) xml_reply_detail::CopyUtf8AsWide(outProject, kXmlReplyTextCapacity, project);
  }
  return accepted;
}
