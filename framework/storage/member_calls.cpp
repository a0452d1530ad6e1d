// Member and buddy-list calls of the web API and the save-result reader.
#include <json/json.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

#include "http_client.h"
#include "http_form.h"
#include "member_records.h"
#include "member_reply.h"
#include "platform/base/codepage.h"
#include "str_webapi.h"
#include "xml_guard.h"

namespace {

bool Empty(const TCHAR* t) { return !t || !*t; }

// The address of a web-API script of the run settings; empty without a base.
std::string ScriptUrl(const app_run_setting_s* settings, const char16_t* keyword) {
  if (!settings || Empty(settings->web_api_url)) return {};
  const std::u16string base = settings->web_api_url;
  std::string url(base.size() * 3 + std::char_traits<char16_t>::length(keyword) * 3 + 32, '\0');
  StrMakeScriptApiUrl(url.data(), base.c_str(), keyword, settings->server_script_type, nullptr, nullptr, nullptr);
  url.resize(std::strlen(url.c_str()));
  return url;
}

struct Posted {
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  int ok = 0;
  ~Posted() { std::free(body); }
  bool Ok200() const { return ok == 1 && status == 200 && body && length > 0; }
};

// Posts the form with the run settings' web-API identity (frees the form).
void Post(Posted* out, const std::string& url, CURL* curl, curl_mime* mime, const app_run_setting_s* settings,
          int timeoutMs, const char* userAgent) {
  out->ok = GfxHttpPostMimeDataUsingCurl2(url.c_str(), curl, mime, TRUE, &out->body, &out->length, &out->status,
                                          settings->http_c_api_key, settings->http_c_api_uid,
                                          settings->http_c_api_uidx, settings->http_c_api_token, timeoutMs, nullptr,
                                          nullptr, userAgent, nullptr, nullptr);
}


// Form fields of a table, added in its order: an int, unsigned or real as a
// number, a wide text as UTF-8; the wrappers below for the other kinds.
struct Ansi {  // 8-bit text as it is
  const char* text;
};
struct DateTime {  // date and time; nothing for null
  const SYSTEMTIME* value;
};
struct TimeOfDay {  // time of day; nothing for null
  const SYSTEMTIME* value;
};
struct File {  // the file's contents
  LPCTSTR path;
};
struct Field {
  const char* name;
  std::variant<int, UINT, double, LPCTSTR, Ansi, DateTime, TimeOfDay, File> value;
};

void AddFields(curl_mime* mime, std::initializer_list<Field> fields) {
  for (const Field& f : fields) {
    const char* name = f.name;
    switch (f.value.index()) {
      case 0: CURL_MIMEADD_INT(mime, name, std::get<0>(f.value)); break;
      case 1: CURL_MIMEADD_UINT(mime, name, std::get<1>(f.value)); break;
      case 2: CURL_MIMEADD_FLOAT(mime, name, std::get<2>(f.value)); break;
      case 3: CURL_MIMEADD_TEXTW(mime, name, std::get<3>(f.value), TRUE); break;
      case 4: CURL_MIMEADD_TEXTA(mime, name, std::get<4>(f.value).text, FALSE); break;
      case 5: CURL_MIMEADD_DATETIME_PTR(mime, name, std::get<5>(f.value).value); break;
      case 6: CURL_MIMEADD_TIME_PTR(mime, name, std::get<6>(f.value).value); break;
      case 7: CURL_MIMEADD_FILE(mime, name, std::get<7>(f.value).path); break;
    }
  }
}


// A post on the caller's handle or, without one, on a handle of its own
// (released before returning). `fill` adds the call's form fields.
template <typename Fill>
bool PostForm(Posted* out, CURL* curl, const app_run_setting_s* settings, const char16_t* keyword,
              const login_info_s* loginFields, int timeoutMs, const char* userAgent, Fill fill) {
  const std::string url = ScriptUrl(settings, keyword);
  if (url.empty()) return false;
  CURL* own = curl ? nullptr : curl_easy_init();
  CURL* handle = curl ? curl : own;
  if (!handle) return false;
  curl_mime* mime = curl_mime_init(handle);
  if (!mime) {
    if (own) curl_easy_cleanup(own);
    return false;
  }
  if (loginFields) GfxHttpFillLoginDataMimePtr(mime, loginFields, 0, -1, 0, -1, -1, -1, -1, -1);
  fill(mime);
  Post(out, url, handle, mime, settings, timeoutMs, userAgent);
  if (own) curl_easy_cleanup(own);
  return true;
}

// A parsed XML reply of HTTP 200: its root, or null.
struct XmlReply {
  TiXmlDocument doc;
  const TiXmlElement* root = nullptr;
  bool parsed = false;
  explicit XmlReply(const Posted& reply) {
    if (!reply.Ok200()) return;
    const std::string utf8 = kv_member::ReplyBytesToUtf8(reply.body, reply.length);
    if (!kv_xml::IsBoundedXml(utf8, 32)) return;
    doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
    parsed = !doc.Error();
    root = parsed ? doc.RootElement() : nullptr;
  }
};

long long Num(const TiXmlElement* el, const char* name) {
  const char* v = el ? el->Attribute(name) : nullptr;
  return v ? std::strtoll(v, nullptr, 10) : 0;
}
double Real(const TiXmlElement* el, const char* name) {
  const char* v = el ? el->Attribute(name) : nullptr;
  return v ? std::strtod(v, nullptr) : 0.0;
}
// The error element's number, or false without one.
bool ErrorNum(const TiXmlElement* root, int* num) {
  const TiXmlElement* error = root ? root->FirstChildElement("error") : nullptr;
  if (!error || !error->Attribute("num")) return false;
  *num = static_cast<int>(Num(error, "num"));
  return true;
}

int LoadBuddies(kv_member::BuddyReply kind, CURL* curl, app_run_setting_s* settings, login_info_s* login, int os,
                int osver, group_info_map_t* groups, user_info_map_t* users, int page, int grpIn, BYTE clear,
                int* outCode, const char* userAgent) {
  if (outCode) *outCode = -1;
  if (!curl || !settings || !login || !groups || !users) return 0;
  const bool groupList = kind == kv_member::BuddyReply::kGroupList;
  const std::string url = ScriptUrl(settings, groupList ? u"member/buddy_group_list" : u"member/buddy_list");
  if (url.empty()) return 0;
  curl_mime* mime = curl_mime_init(curl);
  if (!mime) return 0;
  GfxHttpFillLoginDataMimePtr(mime, login, 0, -1, 0, -1, -1, -1, -1, -1);
  AddFields(mime, {{"rsp", Ansi{"xml"}}, {"b2b", settings->b2b_mode}});
  if (!groupList) CURL_MIMEADD_INT(mime, "grp_in", grpIn);
  AddFields(mime, {{"full", 1}, {"page", page}, {"os", os}, {"osver", osver}});
  Posted reply;
  Post(&reply, url, curl, mime, settings, 10000, userAgent);
  if (!reply.Ok200()) return 0;
  int added = 0;
  if (!kv_member::ReadBuddyReply(kv_member::ReplyBytesToUtf8(reply.body, reply.length), kind, clear != 0, groups,
                                 users, &added))
    return 0;
  if (outCode) *outCode = 0;
  return added;
}

void CopyCut(TCHAR* out, int capacity, const char* utf8) {
  if (!out || capacity <= 0) return;
  std::u16string w = platform::Utf8ToWide(utf8 ? utf8 : "");
  size_t n = std::min(w.size(), static_cast<size_t>(capacity - 1));
  if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;
  std::memcpy(out, w.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

}  // namespace

int GfxLoadBuddyGroupList(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os, int osver,
                          int /*unused*/, group_info_map_t* groups, user_info_map_t* users, int page, BYTE clear,
                          void* /*context*/, void* /*callback*/, int* outCode, const char* userAgent) {
  try {
    return LoadBuddies(kv_member::BuddyReply::kGroupList, curl, settings, login, os, osver, groups, users, page, 0,
                       clear, outCode, userAgent);
  } catch (...) {
    return 0;
  }
}

int GfxLoadBuddyList(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os, int osver,
                     int /*unused*/, group_info_map_t* groups, user_info_map_t* users, int page, int grpIn,
                     BYTE clear, void* /*context*/, void* /*callback*/, int* outCode, const char* userAgent) {
  try {
    return LoadBuddies(kv_member::BuddyReply::kBuddyList, curl, settings, login, os, osver, groups, users, page,
                       grpIn, clear, outCode, userAgent);
  } catch (...) {
    return 0;
  }
}

int GfxParseSimpleErrorAndResult(const TCHAR* reply, int* outIdx, TCHAR* outId, TCHAR* outName,
                                 TCHAR* outResultIds, int* outErr, TCHAR* outMsg, int msgCapacity) {
  if (outErr) *outErr = -1;
  if (outIdx) *outIdx = 0;
  if (!reply) return 0;
  try {
    std::u16string_view text(reply);
    if (!text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
    const std::string utf8 = platform::WideToUtf8(text);
    TiXmlDocument doc;
    if (kv_xml::IsBoundedXml(utf8, 32)) doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (!kv_xml::IsBoundedXml(utf8, 32) || doc.Error() || !root) {
      if (outErr) *outErr = 1;
      return 0;
    }
    if (std::strcmp(root->Value(), "data") != 0) return 0;
    if (outIdx) *outIdx = static_cast<int>(std::strtol(root->Attribute("idx") ? root->Attribute("idx") : "0",
                                                       nullptr, 10));
    CopyCut(outId, kSimpleResultTextCapacity, root->Attribute("id"));
    CopyCut(outName, kSimpleResultTextCapacity, root->Attribute("name"));
    const TiXmlElement* results = root->FirstChildElement("results");
    CopyCut(outResultIds, kSimpleResultTextCapacity,
            results ? results->Attribute("ids") : root->Attribute("result-ids"));
    const TiXmlElement* error = root->FirstChildElement("error");
    if (!error) return 0;
    int num = -1;
    if (const char* n = error->Attribute("num")) num = static_cast<int>(std::strtol(n, nullptr, 10));
    if (outErr) *outErr = num;
    if (num != 0) {
      if (outMsg && msgCapacity > 0) {
        std::memset(outMsg, 0, static_cast<size_t>(msgCapacity) * sizeof(TCHAR));
        CopyCut(outMsg, msgCapacity, error->GetText());
      }
      return 0;
    }
    const char* added = root->Attribute("add_cnt");
    return added ? static_cast<int>(std::strtol(added, nullptr, 10)) : 0;
  } catch (...) {
    if (outErr) *outErr = -1;
    return 0;
  }
}

// ---- Member look-up and queries

int GfxLoginIdExistCheck(CURL* curl, app_run_setting_s* settings, login_info_s* /*login*/, int os, int osver,
                         int /*unused*/, int companyIdx, int branchIdx, int userIdx, LPCTSTR loginId, TCHAR* outUid,
                         TCHAR* outName, TCHAR* outRegNum, TCHAR* outTel, TCHAR* outHphone, TCHAR* outEmail,
                         TCHAR* outPosName, TCHAR* /*unusedText*/, TCHAR* outAddress, TCHAR** outDetail,
                         int checkType, int exact, int ifExistError, int userType, int* outIdx, BYTE* outPos,
                         BYTE* outLevel, int* outCode, TCHAR* outMsg, const char* userAgent) {
  if (outIdx) *outIdx = 0;
  if (outPos) *outPos = 0;
  if (outLevel) *outLevel = 0;
  if (outCode) *outCode = -1;
  if (!settings || Empty(loginId)) return -1;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"member/id_check", nullptr, 5000, userAgent, [&](curl_mime* mime) {
          AddFields(mime, {{"rsp", Ansi{"xml"}}, {"b2b", settings->b2b_mode},
                           {"co", companyIdx < 1 ? settings->site_idx : companyIdx}, {"br", branchIdx},
                           {"agc", settings->stock_agency}, {"op", 7}, {"uidx", userIdx}, {"exact", exact},
                           {"uid", loginId}, {"ut", userType}, {"if_exist_err", ifExistError}, {"chktype", checkType},
                           {"os", os}, {"osver", osver}});
        }))
      return -1;
    XmlReply xml(reply);
    const TiXmlElement* root = xml.root;
    if (root && std::strcmp(root->Value(), "data") != 0 && std::strcmp(root->Value(), "users") != 0) root = nullptr;
    int num = -1;
    if (!root || !ErrorNum(root, &num)) return -1;
    if (const TiXmlElement* user = root->FirstChildElement("user")) {
      if (outIdx) *outIdx = static_cast<int>(Num(user, "idx"));
      if (outPos) *outPos = static_cast<BYTE>(Num(user, "pos"));
      if (outLevel) *outLevel = static_cast<BYTE>(Num(user, "level"));
      CopyCut(outUid, kMemberTextCapacity, user->Attribute("uid"));
      CopyCut(outName, kMemberTextCapacity, user->Attribute("name"));
      CopyCut(outTel, kMemberTextCapacity, user->Attribute("tel"));
      CopyCut(outHphone, kMemberTextCapacity, user->Attribute("hphone"));
      CopyCut(outEmail, kMemberTextCapacity, user->Attribute("email"));
      CopyCut(outPosName, kMemberTextCapacity, user->Attribute("pos_name"));
      CopyCut(outRegNum, kMemberTextCapacity, user->Attribute("reg_num"));
      CopyCut(outAddress, kMemberTextCapacity, user->Attribute("address"));
    }
    if (outDetail) {
      if (const TiXmlElement* detail = root->FirstChildElement("detail")) {
        const std::u16string w = platform::Utf8ToWide(detail->GetText() ? detail->GetText() : "");
        if (auto* t = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)))) {
          std::memcpy(t, w.c_str(), (w.size() + 1) * sizeof(TCHAR));
          *outDetail = t;
        }
      }
    }
    if (num != 0) CopyCut(outMsg, kMemberTextCapacity, root->FirstChildElement("error")->GetText());
    if (outCode) *outCode = num;
    return num;
  } catch (...) {
    return -1;
  }
}

int GfxUserVacationCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int userIdx, int year,
                         double* outBase, double* outAdded, double* outUsed, double* outRemain, int* outCode,
                         char* /*unused*/, const char* userAgent) {
  if (outCode) *outCode = -1;
  if (!settings || !login) return 0;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"erp/vacation_check", login, 10000, userAgent, [&](curl_mime* mime) {
          AddFields(mime, {{"rsp", Ansi{"xml"}}, {"b2b", settings->b2b_mode}, {"year", year}, {"uidx0", userIdx}});
        }))
      return 0;
    XmlReply xml(reply);
    int num = 0;
    if (!xml.root || !ErrorNum(xml.root, &num)) return 0;
    if (outRemain) *outRemain = Real(xml.root, "remain_cnt");
    if (outBase) *outBase = Real(xml.root, "base_cnt");
    if (outUsed) *outUsed = Real(xml.root, "used_cnt");
    if (outAdded) *outAdded = Real(xml.root, "added_cnt");
    if (outCode) *outCode = -2;
  } catch (...) {
  }
  return 0;
}

int GfxUserExamScoreCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os, int osver,
                          int /*unused1*/, int /*unused2*/, UINT px, BYTE today, int finish, int* outPCode,
                          double* outScore, double* outCorRate, int* outCheckCnt, int* outCode, char* /*unused*/,
                          const char* userAgent) {
  if (outCode) *outCode = -1;
  if (!settings || !login) return 0;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"exam/score_check", login, 10000, userAgent, [&](curl_mime* mime) {
          AddFields(mime, {{"rsp", Ansi{"xml"}}, {"b2b", settings->b2b_mode}, {"today", today}, {"finish", finish},
                           {"px", px}, {"os", os}, {"osver", osver}});
        }))
      return 0;
    XmlReply xml(reply);
    int num = 0;
    if (!xml.root || !ErrorNum(xml.root, &num)) return 0;
    if (outCode) *outCode = -2;
    const TiXmlElement* score = xml.root->FirstChildElement("score");
    if (!score) return 0;
    if (outScore) *outScore = Real(score, "score");
    if (outCorRate) *outCorRate = Real(score, "cor_rate");
    if (outCheckCnt) *outCheckCnt = static_cast<int>(Num(score, "check_cnt"));
    if (outPCode) *outPCode = static_cast<int>(Num(score, "p_code"));
    return static_cast<int>(Num(score, "idx"));
  } catch (...) {
    return 0;
  }
}

// ---- Design and analysis uploads

namespace {

constexpr char kUploadAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";

void AddUploadHead(curl_mime* mime, const app_run_setting_s* settings, const login_info_s* login) {
  AddFields(mime, {{"rsp", Ansi{"json"}}, {"b2b", settings->b2b_mode}, {"op", 1},
                   {"co", static_cast<int>(login->com_idx)}, {"agc", login->agency_idx},
                   {"uidx", static_cast<int>(login->user_idx2 ? login->user_idx2 : login->user_idx)},
                   {"uid", LOGIN_INFO_GET_W(*login, login_id).c_str()}});
  char token[sizeof login->token + 1] = {};
  std::memcpy(token, login->token, sizeof login->token);
  CURL_MIMEADD_TEXTA(mime, "tk", token, FALSE);
}

// The picture and data files of an upload, each only when given.
void AddUploadFiles(curl_mime* mime, LPCTSTR imagePath, LPCTSTR dataPath) {
  if (!Empty(imagePath)) CURL_MIMEADD_FILE(mime, "imgfile", imagePath);
  if (!Empty(dataPath)) CURL_MIMEADD_FILE(mime, "datafile", dataPath);
}

void HandOut(const kv_member::UploadReply& r, int* outIdx, TCHAR* outMsg) {
  if (outIdx) *outIdx = r.idx;
  CopyCut(outMsg, kMemberTextCapacity, r.msg.c_str());
}

}  // namespace

int GfxUploadAppDesignData(CURL* curl, app_run_setting_s* settings, login_info_s* login, LPCTSTR model,
                           const char* filePwd, int nth, int fileCount, LPCTSTR title, LPCTSTR contents,
                           LPCTSTR imagePath, LPCTSTR dataPath, int* outIdx, TCHAR* outMsg) {
  if (!settings || !login || !curl) return -1;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"stock/user_eq_pr_up", nullptr, 20000, kUploadAgent,
                  [&](curl_mime* mime) {
                    AddUploadHead(mime, settings, login);
                    AddFields(mime, {{"model", model}, {"file_pwd", Ansi{filePwd}}, {"valid", 1}, {"pr_type", 20},
                                     {"nth", nth}, {"f_cnt", fileCount}, {"tit", title}, {"cts", contents}});
                    AddUploadFiles(mime, imagePath, dataPath);
                  }))
      return -1;
    if (!reply.body || reply.length == 0) return reply.status == 200 ? -1 : reply.status;
    const kv_member::UploadReply r = kv_member::ReadUploadReply(reply.body, reply.length);
    if (!r.hasErr) return 801;
    HandOut(r, outIdx, outMsg);
    return r.err;
  } catch (...) {
    return -1;
  }
}

int GfxUploadEqAnalyzeData(CURL* curl, app_run_setting_s* settings, login_info_s* login, int eqIdx, LPCTSTR eqName,
                           int eq2Idx, LPCTSTR eq2Name, int eq3Idx, LPCTSTR eq3Name, const char* filePwd,
                           int prType, int nth, int fileCount, LPCTSTR title, LPCTSTR contents, LPCTSTR eqNames,
                           double profitRate, double profitRateMin, double profitRateMax, LPCTSTR imagePath,
                           LPCTSTR dataPath, int* outIdx, TCHAR* outMsg) {
  if (!settings || !login || !curl) return -1;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"stock/user_eq_pr_up", nullptr, 20000, kUploadAgent,
                  [&](curl_mime* mime) {
                    AddUploadHead(mime, settings, login);
                    AddFields(mime, {{"eq_idx", eqIdx}, {"eq_name", eqName}, {"eq2_idx", eq2Idx}, {"eq2_name", eq2Name},
                                     {"eq3_idx", eq3Idx}, {"eq3_name", eq3Name}, {"file_pwd", Ansi{filePwd}},
                                     {"valid", 1}, {"pr_type", prType}, {"nth", nth}, {"f_cnt", fileCount},
                                     {"tit", title}, {"cts", contents}, {"eq_names", eqNames},
                                     {"profit_rate", profitRate}, {"profit_rate_min", profitRateMin},
                                     {"profit_rate_max", profitRateMax}});
                    AddUploadFiles(mime, imagePath, dataPath);
                  }))
      return -1;
    if (!reply.body || reply.length == 0) return -1;
    const kv_member::UploadReply r = kv_member::ReadUploadReply(reply.body, reply.length);
    if (!r.hasErr) return 0;
    HandOut(r, outIdx, outMsg);
    return r.err;
  } catch (...) {
    return -1;
  }
}

// ---- Employee and company forms

int GfxUserJoinOrUpdate(CURL* curl, app_run_setting_s* settings, login_info_s* login, int /*unused*/, int dtp,
                        int op, int idx, LPCTSTR employeeNum, LPCTSTR userLogin, LPCTSTR userPass, LPCTSTR uname,
                        LPCTSTR nickName, int workRole, LPCTSTR tel, LPCTSTR inlineTel, LPCTSTR mobile,
                        LPCTSTR email, int valid, int deleted, int accessLevel, int officePos,
                        LPCTSTR officePosName, LPCTSTR description, LPCTSTR designation, int /*unused2*/,
                        int deptIdx, LPCTSTR location, int hireState, int hireType, const SYSTEMTIME* hireDate,
                        const SYSTEMTIME* resignDate, const SYSTEMTIME* birthDate, int lunarBirthday,
                        double payRate, int payType, int status, const SYSTEMTIME* workStartTime,
                        const SYSTEMTIME* deleteDate, LPCTSTR profileImgPath, int workingDays, int workingYears,
                        int tardyAllowSeconds, const SYSTEMTIME* workEndTime, LPCTSTR carNum, LPCTSTR ssnNum,
                        LPCTSTR passCardNum, LPCTSTR signImgPath, LPCTSTR mapImgPath, LPCTSTR logoImgPath,
                        int* outIdx, int* outCode, const char* userAgent) {
  if (outIdx) *outIdx = 0;
  if (outCode) *outCode = -1;
  if (!settings || !login || Empty(userPass) || Empty(userLogin) || Empty(uname)) return 0;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"erp/employee_up", login, 5000, userAgent, [&](curl_mime* m) {
          AddFields(m, {{"rsp", Ansi{"xml"}}, {"b2b", settings->b2b_mode}, {"dtp", dtp}, {"op", op}, {"idx", idx},
                        {"employee_num", employeeNum}, {"user_login", userLogin}, {"user_pass", userPass},
                        {"uname", uname}, {"nick_name", nickName}, {"work_role", workRole}, {"tel", tel},
                        {"inline_tel", inlineTel}, {"mobile", mobile}, {"email", email}, {"valid", valid},
                        {"deleted", deleted}, {"access_level", accessLevel}, {"office_pos", officePos},
                        {"office_pos_name", officePosName}, {"description", description}, {"designation", designation},
                        {"dept_idx", deptIdx}, {"location", location}, {"hire_state", hireState},
                        {"hire_type", hireType}, {"hire_date", DateTime{hireDate}},
                        {"resign_date", DateTime{resignDate}}, {"birth_date", DateTime{birthDate}},
                        {"lunar_birthday", lunarBirthday}, {"pay_rate", payRate}, {"pay_type", payType},
                        {"status", status}, {"work_start_time", TimeOfDay{workStartTime}},
                        {"delete_date", DateTime{deleteDate}}, {"profile_img_path", File{profileImgPath}},
                        {"working_days", workingDays}, {"working_years", workingYears},
                        {"tardy_allow_seconds", tardyAllowSeconds}, {"work_end_time", TimeOfDay{workEndTime}},
                        {"car_num", carNum}, {"ssn_num", ssnNum}, {"pass_card_num", passCardNum},
                        {"sign_img_path", File{signImgPath}}, {"map_img_path", File{mapImgPath}},
                        {"logo_img_path", File{logoImgPath}}});
        }))
      return 0;
    XmlReply xml(reply);
    int num = 0;
    if (!xml.root || !ErrorNum(xml.root, &num)) return 0;
    if (outCode) *outCode = 0;
    const int result = num == 0 ? static_cast<int>(Num(xml.root, "idx")) : 0;
    if (outIdx) *outIdx = result;
    return result;
  } catch (...) {
    return 0;
  }
}

int GfxCompanyJoinOrUpdate(
    CURL* curl, app_run_setting_s* settings, login_info_s* login, int /*unused*/, int dtp, int op, int idx,
    LPCTSTR sector, LPCTSTR coId, LPCTSTR adminPwd, LPCTSTR title, LPCTSTR brandName, LPCTSTR engName,
    LPCTSTR ceoName, LPCTSTR tel, LPCTSTR mobile, LPCTSTR fax, LPCTSTR email, int vacationBaseMonth, LPCTSTR country,
    LPCTSTR postalCode, LPCTSTR region, LPCTSTR addr1, LPCTSTR addr2, double lng, double lat, LPCTSTR description,
    LPCTSTR bizLicenseImg, LPCTSTR corpLicenseImg, LPCTSTR bankBookImg, int isValid, const SYSTEMTIME* regDate,
    const SYSTEMTIME* modDate, int isDeleted, LPCTSTR bizNum, LPCTSTR saleBizNum, LPCTSTR financeBizNum,
    LPCTSTR corpNum, int mouType, int score, int bizCateIdx, LPCTSTR bizCategory, LPCTSTR bizItem, LPCTSTR homepage,
    LPCTSTR mapUrl, LPCTSTR prUrl, int onContract, int saleItemType, int shopSize, int managerIdx, LPCTSTR manager,
    LPCTSTR patentUid, LPCTSTR agencyCode, LPCTSTR csTel, LPCTSTR smsTel, LPCTSTR ssnNum, int webHardType,
    LPCTSTR apiKeyData, const SYSTEMTIME* apiKeyDate, LPCTSTR employees, LPCTSTR signImgPath, LPCTSTR mapImgPath,
    LPCTSTR logoImgPath, int* outIdx, int* outCode, const char* userAgent) {
  if (outIdx) *outIdx = 0;
  if (outCode) *outCode = -1;
  if (!settings || !login || !login->user_idx || dtp <= 0 || Empty(coId) || Empty(title)) return 0;
  if (!(op == 2 || (op == 1 && !Empty(adminPwd)))) return 0;
  try {
    Posted reply;
    if (!PostForm(&reply, curl, settings, u"erp/company_v_up", login, 10000, userAgent, [&](curl_mime* m) {
          AddFields(m, {{"rsp", Ansi{"xml"}}, {"b2b", settings->b2b_mode}, {"op", op}, {"dtp", dtp}, {"idx", idx},
                        {"com_idx", static_cast<int>(login->com_idx)}, {"sector", sector}, {"co_id", coId},
                        {"admin_pwd", adminPwd}, {"tit", title}, {"brand_name", brandName}, {"eng_name", engName},
                        {"ceo_name", ceoName}, {"tel", tel}, {"mobile", mobile}, {"fax", fax}, {"email", email},
                        {"vacation_base_month", vacationBaseMonth}, {"country", country},
                        {"postal_code", postalCode}, {"region", region}, {"addr1", addr1}, {"addr2", addr2},
                        {"lng", lng}, {"lat", lat}, {"description", description},
                        {"biz_license_img", bizLicenseImg}, {"corp_license_img", corpLicenseImg},
                        {"bank_book_img", bankBookImg}, {"is_valid", isValid}, {"reg_date", DateTime{regDate}},
                        {"mod_date", DateTime{modDate}}, {"is_deleted", isDeleted}, {"biz_num", bizNum},
                        {"sale_biz_num", saleBizNum}, {"finance_biz_num", financeBizNum}, {"corp_num", corpNum},
                        {"mou_type", mouType}, {"score", score}, {"biz_cate_idx", bizCateIdx},
                        {"biz_category", bizCategory}, {"biz_item", bizItem}, {"homepage", homepage},
                        {"map_url", mapUrl}, {"pr_url", prUrl}, {"on_contract", onContract},
                        {"sale_item_type", saleItemType}, {"shop_size", shopSize}, {"manager_idx", managerIdx},
                        {"manager", manager}, {"patent_uid", patentUid}, {"agency_code", agencyCode},
                        {"cs_tel", csTel}, {"sms_tel", smsTel}, {"ssn_num", ssnNum}, {"web_hard_type", webHardType},
                        {"api_key_data", apiKeyData}, {"api_key_date", DateTime{apiKeyDate}},
                        {"employees", employees}, {"sign_img_path", signImgPath}, {"map_img_path", mapImgPath},
                        {"logo_img_path", logoImgPath}});
        }))
      return 0;
    int code = -2;
    if (reply.ok == 1 || reply.status > 0) {
      if (reply.status == 404) {
        code = -5;
      } else if (reply.Ok200()) {
        XmlReply xml(reply);
        int num = 0;
        if (!xml.parsed) code = 1;
        else if (xml.root && ErrorNum(xml.root, &num)) code = num;
        if (code == 0) {
          const int result = static_cast<int>(Num(xml.root, "idx"));
          if (outIdx) *outIdx = result;
          if (outCode) *outCode = 0;
          return result;
        }
      }
    }
    if (outCode) *outCode = code;
    return 0;
  } catch (...) {
    return 0;
  }
}
