#pragma once
// login_info_s: the logged-in user of the whole system.
//
// The launcher owns one record, fills it at login (the XML readers of
// xml_reply.h or the JSON login of the login dialogs), hands it by pointer to
// the framework dialogs and the plug-in views and sends it whole to other
// windows as a WM_COPYDATA packet. It is a wire record: 3,593 bytes, packed,
// little-endian, texts in fixed arrays (UTF-16 arrays hold char16_t units,
// 8-bit arrays ANSI bytes), each NUL-terminated inside its array. Reserved
// bytes are zero and are carried unchanged.
//
// Several UTF-16 arrays sit at odd offsets. Never take a char16_t* into the
// record (the access would be misaligned); read and write them with
// LOGIN_INFO_GET_W / LOGIN_INFO_SET_W, which copy bytes.
//
// user_idx != 0 is the logged-in state. ftp_uid, ftp_pwd, mov_uid and mov_pwd
// are kept enciphered (text cipher, key date login_time for the movie server);
// they are deciphered only for the moment of use.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "brennic_api.h"
#include "platform/base/types.h"

#pragma pack(push, 1)
struct login_info_s {
  uint32_t com_idx;     // company index
  uint32_t branch_idx;  // branch index
  uint32_t user_idx;    // 0: nobody is logged in
  uint8_t reserved_12[4];
  uint32_t user_idx2;  // second user index; some uploads send it as "uidx" when not 0
  uint8_t reserved_20[4];  // read as a number by the issue-tracker plug-in; written by nobody
  uint8_t reserved_24[8];
  uint32_t pidx;        // sent as "pidx"
  int32_t project_idx;  // "project_idx" of the login reply's root
  int32_t app_idx;      // set at login from the run settings
  int32_t ctr_idx;
  int32_t user_ctr_idx;
  uint8_t reserved_52[8];
  int32_t cf;  // sent as "cf" by the deployer list request
  uint8_t reserved_64[4];
  int32_t agency_idx;
  int32_t div_idx;
  int32_t team_idx;
  int32_t dept_idx;
  uint8_t reserved_84;
  char16_t com_id[20];
  char16_t com_name[30];
  char16_t biz_num[15];
  char16_t b2b_key[33];
  char16_t login_id[60];
  char16_t pid[30];
  char16_t user_name[60];
  char16_t access_key[100];  // from the start-up settings file
  char16_t tel[30];
  char16_t hphone[30];
  char token[51];   // session token sent with requests
  char token2[51];  // token of the XML login reply
  char token3[51];  // token of the JSON login reply
  char cvc[12];
  char cvc2[12];
  char api_server[50];
  char msg_server[50];
  char issue_server[50];
  char ftp_server[50];
  char mov_server[50];
  char settings_server[50];
  char chk[33];  // sent as "chk"
  int32_t svn_port;
  int32_t ftp_port;
  int32_t mov_port;
  int32_t issue_port;
  int32_t msg_port;
  char svn_uid[80];
  char svn_pwd[80];
  char ftp_uid[80];  // enciphered
  char ftp_pwd[80];  // enciphered
  char mov_uid[80];  // enciphered, key date login_time
  char mov_pwd[80];  // enciphered, key date login_time
  char issue_svr_uid[80];
  char issue_svr_pwd[80];
  char issue_access_key[80];
  char16_t email[50];
  char16_t project_code[20];  // sent as "prjc"
  char16_t favor_font[30];
  char16_t pos_name[30];
  char16_t p_groups[290];
  char remote_ip[231];  // the address the server saw the client come from
  uint8_t com_type;
  uint8_t corp_type;
  uint8_t reserved_3224[3];
  uint8_t user_type;  // sent as "ut"
  uint8_t emp_type;
  uint8_t reserved_3229;
  uint8_t pos;
  uint8_t level;        // sent as "ul"
  uint8_t login_level;  // the level as it was at login
  uint8_t flag;
  uint8_t db_login_state;  // cleared by the database login of the settings storage
  uint8_t hire_state;
  uint8_t approved;
  uint8_t pktype;  // low byte of the first character of "pktype"
  uint8_t is_teacher;
  uint8_t reserved_3239;
  uint8_t gender;
  uint8_t reserved_3241[8];
  uint8_t reserved_3249[4];  // shown as a number by the SMS dialog; written by nobody
  uint8_t reserved_3253[8];
  uint32_t sms_cash;
  uint32_t com_sms_cash;
  uint16_t login_time[6];   // year, month, day, hour, minute, second
  uint16_t cipher_time[6];  // the run settings' cipher date, same layout
  uint8_t reserved_3293[300];
};

// Two login records back to back: the login dialog's record and the one its
// own check fills.
struct dual_login_s {
  login_info_s login[2];
};
#pragma pack(pop)

static_assert(sizeof(login_info_s) == 3593, "login_info_s is a wire record of 3,593 bytes");
static_assert(offsetof(login_info_s, user_idx) == 8 && offsetof(login_info_s, user_idx2) == 16);
static_assert(offsetof(login_info_s, pidx) == 32 && offsetof(login_info_s, project_idx) == 36);
static_assert(offsetof(login_info_s, cf) == 60 && offsetof(login_info_s, agency_idx) == 68);
static_assert(offsetof(login_info_s, dept_idx) == 80 && offsetof(login_info_s, com_id) == 85);
static_assert(offsetof(login_info_s, com_name) == 125 && offsetof(login_info_s, biz_num) == 185);
static_assert(offsetof(login_info_s, b2b_key) == 215 && offsetof(login_info_s, login_id) == 281);
static_assert(offsetof(login_info_s, pid) == 401 && offsetof(login_info_s, user_name) == 461);
static_assert(offsetof(login_info_s, access_key) == 581 && offsetof(login_info_s, tel) == 781);
static_assert(offsetof(login_info_s, hphone) == 841 && offsetof(login_info_s, token) == 901);
static_assert(offsetof(login_info_s, token2) == 952 && offsetof(login_info_s, token3) == 1003);
static_assert(offsetof(login_info_s, cvc) == 1054 && offsetof(login_info_s, cvc2) == 1066);
static_assert(offsetof(login_info_s, api_server) == 1078 && offsetof(login_info_s, msg_server) == 1128);
static_assert(offsetof(login_info_s, issue_server) == 1178 && offsetof(login_info_s, ftp_server) == 1228);
static_assert(offsetof(login_info_s, mov_server) == 1278 && offsetof(login_info_s, settings_server) == 1328);
static_assert(offsetof(login_info_s, chk) == 1378 && offsetof(login_info_s, svn_port) == 1411);
static_assert(offsetof(login_info_s, msg_port) == 1427 && offsetof(login_info_s, svn_uid) == 1431);
static_assert(offsetof(login_info_s, ftp_uid) == 1591 && offsetof(login_info_s, mov_pwd) == 1831);
static_assert(offsetof(login_info_s, issue_svr_uid) == 1911 && offsetof(login_info_s, issue_access_key) == 2071);
static_assert(offsetof(login_info_s, email) == 2151 && offsetof(login_info_s, project_code) == 2251);
static_assert(offsetof(login_info_s, favor_font) == 2291 && offsetof(login_info_s, pos_name) == 2351);
static_assert(offsetof(login_info_s, p_groups) == 2411 && offsetof(login_info_s, remote_ip) == 2991);
static_assert(offsetof(login_info_s, com_type) == 3222 && offsetof(login_info_s, user_type) == 3227);
static_assert(offsetof(login_info_s, pos) == 3230 && offsetof(login_info_s, login_level) == 3232);
static_assert(offsetof(login_info_s, hire_state) == 3235 && offsetof(login_info_s, approved) == 3236);
static_assert(offsetof(login_info_s, pktype) == 3237 && offsetof(login_info_s, gender) == 3240);
static_assert(offsetof(login_info_s, sms_cash) == 3261 && offsetof(login_info_s, com_sms_cash) == 3265);
static_assert(offsetof(login_info_s, login_time) == 3269 && offsetof(login_info_s, cipher_time) == 3281);
static_assert(offsetof(login_info_s, reserved_3293) == 3293);

// Copies for the UTF-16 arrays of the packed record: GetW reads up to the
// NUL or the array's end; SetW cuts the text to units-1 (never inside a
// surrogate pair) and zero-fills the rest of the array.
namespace login_info_detail {
BRENNIC_API std::u16string GetW(const void* field, size_t units);
BRENNIC_API void SetW(void* field, size_t units, std::u16string_view text);
}  // namespace login_info_detail

#define LOGIN_INFO_GET_W(rec, field) \
  login_info_detail::GetW(reinterpret_cast<const unsigned char*>(&(rec)) + offsetof(login_info_s, field), \
                          sizeof((rec).field) / 2)
#define LOGIN_INFO_SET_W(rec, field, text) \
  login_info_detail::SetW(reinterpret_cast<unsigned char*>(&(rec)) + offsetof(login_info_s, field), \
                          sizeof((rec).field) / 2, (text))

// The record travels whole as the kind-7 packet of ctrl_tower_packets.h
// (GfxSendLoginPktToTargetWnd).
