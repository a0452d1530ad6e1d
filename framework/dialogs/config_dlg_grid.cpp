// The settings grid: every category and item in the order the dialog shows
// them, with its caption, editor, description, choices and the default filled
// into an empty setting.
#include <cstddef>
#include <filesystem>
#include <vector>

#include "choice_helpers.h"
#include "config_dlg.h"
#include "config_dlg_fields.h"
#include "platform/fs/path.h"
#include "propgrid_builders.h"

namespace {

struct Choice {
  const TCHAR* caption;
  DWORD value;
};
using Choices = std::vector<Choice>;

const Choices kScriptTypes = {{u"확장자 붙이지 않음", 0},
                              {u"ASP.Net (*.aspx)", 2},
                              {u"ASP (*.asp)", 1},
                              {u"PHP (*.php)", 3},
                              {u"JSP (*.jsp)", 4}};

Choices ComPorts() {
  Choices list{{u"", 0}};
  static std::vector<CString> names;
  if (names.empty())
    for (int i = 1; i <= 100; ++i) {
      CString t;
      t.Format(u"COM %d", i);
      names.push_back(t);
    }
  for (int i = 1; i <= 100; ++i) list.push_back({names[i - 1].GetString(), static_cast<DWORD>(i)});
  return list;
}

Choices LatenessChoices() {
  static std::vector<CString> names;
  static const int kMinutes[] = {2, 3, 4, 5, 6, 10, 15, 20, 25, 30};
  if (names.empty()) {
    names.emplace_back(u"*1초 지각시, 지각 처리(기본값)");
    CString one;
    one.Format(u"%d 분 이후, 지각 처리(59초 여유)", 1);
    names.push_back(one);
    for (int n : kMinutes) {
      CString t;
      t.Format(u"%d 분 이후, 지각 처리(%d분까지 여유)", n, n - 1);
      names.push_back(t);
    }
  }
  Choices list{{names[0].GetString(), 0}, {names[1].GetString(), 1}};
  for (size_t i = 0; i < std::size(kMinutes); ++i)
    list.push_back({names[i + 2].GetString(), static_cast<DWORD>(kMinutes[i])});
  return list;
}

bool FileExists(const TCHAR* systemPath) {
  std::error_code ec;
  return std::filesystem::exists(platform::NativePath(systemPath), ec);
}

}  // namespace

// Adds the items; every record field bound to one is listed for Cancel.
struct ConfigGridBuilder {
  CConfigDlg& dlg;
  app_run_setting_s& s;
  CXTPPropertyGrid& grid;

  void Track(const void* field, size_t size) {
    const size_t offset = static_cast<const BYTE*>(field) - reinterpret_cast<const BYTE*>(&s);
    if (offset + size <= sizeof(app_run_setting_s)) dlg.m_boundFields.emplace_back(offset, size);
  }
  static CXTPPropertyGridItem* Describe(CXTPPropertyGridItem* item, LPCTSTR description) {
    if (item) item->SetDescription(description ? description : item->GetCaption().GetString());
    return item;
  }
  CXTPPropertyGridItem* Category(CXTPPropertyGridItem* parent, LPCTSTR caption, LPCTSTR description = nullptr,
                                 int role = 0) {
    CXTPPropertyGridItem* item =
        parent ? parent->AddChildItem(new CXTPPropertyGridItemCategory(caption)) : grid.AddCategory(caption);
    if (item && description) item->SetDescription(description);
    if (item && role) dlg.m_roles[role] = item;
    return item;
  }
  CXTPPropertyGridItem* Text(CXTPPropertyGridItem* p, LPCTSTR caption, int slot, LPCTSTR desc, UINT id = 0) {
    CString* buf = dlg.Text(slot);
    CXTPPropertyGridItem* item = XTPGRID_ADD_CSTRING_ITEM(p, caption, *buf, buf, desc ? desc : caption);
    if (item && id) item->SetID(id);
    return item;
  }
  CXTPPropertyGridItem* Password(CXTPPropertyGridItem* p, LPCTSTR caption, int slot, LPCTSTR desc) {
    CString* buf = dlg.Text(slot);
    return XTPGRID_ADD_PASSWORD_ITEM(p, caption, *buf, buf, desc ? desc : caption, u'*');
  }
  CXTPPropertyGridItem* Multi(CXTPPropertyGridItem* p, LPCTSTR caption, int slot, LPCTSTR desc) {
    CString* buf = dlg.Text(slot);
    return XTPGRID_ADD_MULTILINE_TEXT_ITEM(p, caption, *buf, buf, desc ? desc : caption, 5);
  }
  // A path item; an empty setting shows `fallback`.
  CXTPPropertyGridItem* Path(CXTPPropertyGridItem* p, bool folder, LPCTSTR caption, int slot, LPCTSTR desc,
                             const CString& fallback = CString()) {
    CString* buf = dlg.Text(slot);
    if (buf->IsEmpty() && !fallback.IsEmpty()) *buf = fallback;
    return folder ? XTPGRID_ADD_FOLDER_ITEM(p, caption, *buf, buf, desc ? desc : caption)
                  : XTPGRID_ADD_FILE_ITEM(p, caption, *buf, buf, desc ? desc : caption);
  }
  CXTPPropertyGridItem* Bool(CXTPPropertyGridItem* p, LPCTSTR caption, BYTE* field, LPCTSTR desc,
                             LPCTSTR yes = nullptr, LPCTSTR no = nullptr, UINT id = 0) {
    Track(field, sizeof *field);
    CXTPPropertyGridItem* item = XTPGRID_ADD_BOOL_ITEM(p, caption, *field, field, desc ? desc : caption, yes, no);
    if (item && id) item->SetID(id);
    return item;
  }
  CXTPPropertyGridItem* Enum(CXTPPropertyGridItem* p, LPCTSTR caption, BYTE* field, const Choices& list,
                             LPCTSTR desc = nullptr) {
    Track(field, sizeof *field);
    const BYTE value = *field;
    CXTPPropertyGridItem* item = XTPGRID_ADD_BYTE_COMBO(p, caption, value, field, desc ? desc : caption);
    if (!item) return nullptr;
    for (const Choice& c : list) item->GetConstraints()->AddConstraint(c.caption, c.value);
    if (auto* e = dynamic_cast<CXTPPropertyGridItemEnumByte*>(item)) e->SetEnum(value);
    return item;
  }
  CXTPPropertyGridItem* EnumDword(CXTPPropertyGridItem* p, LPCTSTR caption, int* field, const Choices& list,
                                  LPCTSTR desc = nullptr) {
    Track(field, sizeof *field);
    DWORD* bound = reinterpret_cast<DWORD*>(field);
    const DWORD value = *bound;
    CXTPPropertyGridItem* item = XTPGRID_ADD_DWORD_COMBO(p, caption, value, bound, desc ? desc : caption);
    if (!item) return nullptr;
    for (const Choice& c : list) item->GetConstraints()->AddConstraint(c.caption, c.value);
    if (auto* e = dynamic_cast<CXTPPropertyGridItemEnumDWord*>(item)) e->SetEnum(value);
    return item;
  }
  CXTPPropertyGridItem* Flags(CXTPPropertyGridItem* p, LPCTSTR caption, int* field, const Choices& list,
                              LPCTSTR desc) {
    Track(field, sizeof *field);
    DWORD* bound = reinterpret_cast<DWORD*>(field);
    const DWORD value = *bound;
    auto* item = new CXTPPropertyGridItemOptionDWord(caption, value, bound);
    item->SetCheckBoxStyle(1);
    p->AddChildItem(item);
    for (const Choice& c : list) item->GetConstraints()->AddConstraint(c.caption, c.value);
    item->SetOption(value);
    return Describe(item, desc);
  }
  CXTPPropertyGridItem* Int(CXTPPropertyGridItem* p, LPCTSTR caption, int* field, LPCTSTR desc = nullptr) {
    Track(field, sizeof *field);
    return XTPGRID_ADD_INT_NUM_ITEM(p, caption, *field, field, desc ? desc : caption);
  }
  CXTPPropertyGridItem* Uint(CXTPPropertyGridItem* p, LPCTSTR caption, void* field, LPCTSTR desc, UINT id = 0) {
    Track(field, sizeof(DWORD));
    DWORD* bound = static_cast<DWORD*>(field);
    CXTPPropertyGridItem* item = XTPGRID_ADD_DWORD_NUM_ITEM(p, caption, *bound, bound, desc ? desc : caption);
    if (item && id) item->SetID(id);
    return item;
  }
  CXTPPropertyGridItem* HexWord(CXTPPropertyGridItem* p, LPCTSTR caption, WORD* field, LPCTSTR desc) {
    Track(field, sizeof *field);
    return XTPGRID_ADD_WORD_HEX_ITEM(p, caption, *field, field, desc);
  }
  CXTPPropertyGridItem* Double(CXTPPropertyGridItem* p, LPCTSTR caption, double* field, LPCTSTR format) {
    Track(field, sizeof *field);
    return XTPGRID_ADD_DOUBLE_NUM_ITEM(p, caption, *field, format, field, caption);
  }
  CXTPPropertyGridItem* Color(CXTPPropertyGridItem* p, LPCTSTR caption, int* field, LPCTSTR desc) {
    Track(field, sizeof *field);
    COLORREF* bound = reinterpret_cast<COLORREF*>(field);
    return XTPGRID_ADD_COLOR_ITEM(p, caption, *bound, bound, desc ? desc : caption);
  }
  CXTPPropertyGridItem* Box(CXTPPropertyGridItem* p, LPCTSTR caption, Box_s* field, LPCTSTR desc = nullptr) {
    Track(field, sizeof *field);
    return XTPGRID_ADD_BOX_ITEM(p, caption, *field, field, desc ? desc : caption);
  }
  CXTPPropertyGridItem* Size(CXTPPropertyGridItem* p, LPCTSTR caption, void* field, LPCTSTR desc, LPCTSTR w,
                             LPCTSTR h) {
    Track(field, sizeof(SIZE));
    SIZE* bound = static_cast<SIZE*>(field);
    return XTPGRID_ADD_SIZE_ITEM(p, caption, *bound, bound, desc ? desc : caption, w, h);
  }
  CXTPPropertyGridItem* Doubles4(CXTPPropertyGridItem* p, LPCTSTR caption, double* field, LPCTSTR childFormat) {
    Track(field, sizeof(Float4_s));
    auto* bound = reinterpret_cast<Float4_s*>(field);
    auto* item = new CMyPropertyGridItemFloat4(caption, childFormat, *bound, bound);
    p->AddChildItem(item);
    return Describe(item, caption);
  }
  CXTPPropertyGridItem* Ints4(CXTPPropertyGridItem* p, LPCTSTR caption, int* field, LPCTSTR childFormat) {
    Track(field, sizeof(Num4_s));
    auto* bound = reinterpret_cast<Num4_s*>(field);
    auto* item = new CMyPropertyGridItemNum4(caption, childFormat, *bound, bound);
    p->AddChildItem(item);
    return Describe(item, caption);
  }
  static void AddButton(CXTPPropertyGridItem* item) {
    if (item) item->GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(IDP_CONFIG_INPLACE_BUTTON));
  }
  void Expand(CXTPPropertyGridItem* item, bool on) {
    if (!item) return;
    if (on)
      item->Expand();
    else
      item->Collapse();
  }
  CString Caption(const TCHAR* key, const TCHAR* english, const TCHAR* korean) const {
    return dlg.Lookup(key, english, korean);
  }

  void Build();
  void Company();
  void Server();
  void ServerLogins(CXTPPropertyGridItem* server);
  void Tools(CXTPPropertyGridItem* server);
  void Others();
  void PrintOptions(CXTPPropertyGridItem* parent);
};

// Roles of the categories and items the visibility rules switch.
enum ConfigRole {
  kRoleCompany = 1,
  kRoleServer,
  kRoleErp,
  kRoleFtp,
  kRoleSerial,
  kRoleCms,
  kRoleMessenger,
  kRoleIssue,
  kRoleAppLogin,
  kRoleShop,
  kRoleStock,
  kRoleStartup,
  kRoleLoginPositions,
  kRoleAppUi,
  kRoleProcesses,
  kRolePrint,
  kRoleLook,
  kRoleSplash,
  kRoleBalloon,
  kRoleSecret,
  kRoleCurrency,
  kRoleLoginSql,
  kRoleLoginSalt,
  kRoleDbConnection,
  kRoleLateness,
  kRoleDocApproval,
  kRoleAdbPath,
  kRoleIssuePort,
  kRoleIssueWebRoot2,
  kRoleDemoText,
};

void ConfigGridBuilder::Company() {
  CXTPPropertyGridItem* c = Category(nullptr, u"회사 정보(Company Information)", u"회사 정보(Company Information)",
                                     kRoleCompany);
  Text(c, u"Company ID", CT_sid, nullptr, IDP_CONFIG_COMPANY_ID);
  AddButton(Text(c, u"회사명(Name)", CT_com_name, nullptr, IDP_CONFIG_COMPANY_NAME));
  Text(c, u"Homepage Url", CT_app_server, nullptr, IDP_CONFIG_HOMEPAGE);
  Text(c, u"Company Suffixes", CT_id_suffix, nullptr, IDP_CONFIG_COMPANY_SUFFIXES);
  Text(c, u"Agency Names", CT_agency_names, nullptr, IDP_CONFIG_AGENCY_NAMES);
  Text(c, u"Partner Code", CT_partner_code, nullptr, IDP_CONFIG_PARTNER_CODE);
  Text(c, u"로그인 Suffixes", CT_login_types,
       u"로그인 창에 표시되는 설정 옵션입니다.\\nEx) 1:NH나무계좌; 2:QV증권 계좌", IDP_CONFIG_LOGIN_SUFFIXES);
  Uint(c, u"프로그램 승인자 INDEX(숫자)", &s.g_deployer_idx, u"프로그램 승인자 Index Code(Numeric)\nEx) 1",
       IDP_CONFIG_APPROVER_IDX);
  Text(c, u"프로그램 승인자(Approver Name)", CT_g_deployer, u"프로그램 승인자 이름\nEx) 승인자_이름",
       IDP_CONFIG_APPROVER_NAME);
  Uint(c, u"배포자 INDEX(숫자)", &s.distributor_idx, u"프로그램 배포자 Index Code(Numeric)\nEx) 1",
       IDP_CONFIG_DISTRIBUTOR_IDX);
  Text(c, u"배포자 이름(Distributor Name)", CT_distributor, u"프로그램 배포자 Name\nEx) 배포자_이름",
       IDP_CONFIG_DISTRIBUTOR_NAME);
  Text(c, u"배포자 아이디(Distributor Id)", CT_distributor_id, u"Application Distributor Id\nEx) distributor_id",
       IDP_CONFIG_DISTRIBUTOR_ID);
  Expand(c, dlg.m_nExpandFlags & 0x1);
}

void ConfigGridBuilder::Server() {
  CXTPPropertyGridItem* c = Category(nullptr, u"서버(Server) 연결 설정 / 관리도구 설정",
                                     u"서버(Server) 연결 설정 / 관리도구 설정", kRoleServer);
  Path(c, true, u"■로컬 작업 폴더(Local Directory)", CT_work_src_path, u"Ex) D:\\Repo_Src\\mycom");
  Password(c, u"●웹(Web) API KEY(HTTP )", CT_http_c_api_key, u"Ex) 0a1b2c3d4e5f60718293a4b5c6d7e8f9");
  Int(c, u"●웹(Web) API TOKEN(HTTP)", &s.http_c_api_token, u"Ex) 123456789");
  Int(c, u"◇웹(Web) 사용자 번호(HTTP)", &s.http_c_api_uidx, u"Ex) 101");
  Text(c, u"◇웹(Web) 사용자 ID(HTTP)", CT_http_c_api_uid, u"Ex) login.id");
  Enum(c, u"◎언어 선택(Language)", &s.language_type,
       {{u"English(영어)", 1},
        {u"Korean(한국어)", 2},
        {u"Chinese(중국어)", 3},
        {u"Japanese(일본어)", 4},
        {u"Vietnamese(베트남어)", 5},
        {u"Thailand(태국어)", 6}},
       u"Language Type");

  CXTPPropertyGridItem* m = Category(c, u"파트너 멤버(Members) 설정", u"파트너 멤버(Members) 설정");
  Text(m, u"우리측 멤버(Our Members)", CT_our_members, u"Ex) 홍길동; 김철수; 이영희");
  Text(m, u"반대측 멤버(Opposite Members)", CT_opposite_members, u"Ex) John; Jane; Mike");
  Bool(m, u"파일/문서 자동 넘버링", &s.doc_num_on, nullptr, u"넘버링 - ON", u"넘버링 안함");
  Expand(m, true);

  CXTPPropertyGridItem* erp =
      Category(c, u"그룹웨어/ERP 설정 (정보는 암호화되어, 로컬에 저장)", u"ERP Login Settings", kRoleErp);
  Enum(erp, u"ERP-Api Script Type", &s.erp_api_type, kScriptTypes);
  Text(erp, u"ERP API 기준 Url", CT_erp_api_url, u"Ex) https://erp.example.com/api/");
  Text(erp, u"로그인 아이디(웹/ERP)", CT_erp_uid, nullptr);
  Password(erp, u"로그인 암호(웹/ERP)", CT_erp_pwd, nullptr);
  Enum(erp, u"파일 저장소 형태", &s.web_hard_type,
       {{u"*저장소 사용안함*", 0}, {u"로컬 PC 저장", 1}, {u"웹-HTTP 저장", 2}, {u"FTP 저장(자체 서버)", 3}});
  Expand(erp, dlg.m_nExpandFlags & 0x200000);

  CXTPPropertyGridItem* ftp =
      Category(c, u"FTP/웹하드 정보 설정 (정보는 암호화되어, 로컬에 저장)", u"FTP Settings.", kRoleFtp);
  Text(ftp, u"FTP 주소(IP)", CT_ftp_ip, nullptr);
  Int(ftp, u"FTP 포트(Port)", &s.ftp_port);
  Text(ftp, u"FTP 로그인 아이디", CT_ftp_uid, nullptr);
  Password(ftp, u"FTP 로그인 암호", CT_ftp_pwd, nullptr);
  Text(ftp, u"FTP Release Dir", CT_ftp_release_dir,
       u"Example : /dist/product/{model}/{v}{n}{b}.{x}\n{v} = version, {n} = sub-number, {b} = beta, {x} = file "
       u"extension");
  Expand(ftp, dlg.m_nExpandFlags & 0x10);

  CXTPPropertyGridItem* git = Category(c, u"윈도우 Git 서버 설정 (gitblit 1.8.0 이상)");
  Path(git, false, u"Git 서버 시작 명령 파일", CT_git_start_cmd, u"Ex) D:\\Utils\\gitblit-1.8.0\\gitblit.cmd");
  Path(git, false, u"Git 서버 중지 명령 파일", CT_git_stop_cmd, u"Ex) D:\\Utils\\gitblit-1.8.0\\gitblit-stop.cmd");
  Path(git, false, u"Git EXE 경로", CT_git_exe_path, u"Ex) C:\\Program Files\\Git\\bin\\git.exe");
  Path(git, false, u"Git 백업 폴더", CT_git_backup_dir, u"Ex) C:\\Backup");
  Password(git, u"Git 백업 암호", CT_git_backup_pw, nullptr);
  Path(git, false, u"Git 사용자 이메일", CT_git_user_email, u"Ex) user@example.com");
  Bool(git, u"Git 서버 자동 시작", &s.git_server_on, u"윈도우 Git 서버 자동 시작", u"자동시작", u"자동시작 안함");
  Expand(git, true);

  uart_comm_option_s& u = s.uart_option;
  CXTPPropertyGridItem* uart = Category(c, u"Serial Communication (UART, RS-232/RS-485) Settings",
                                        u"UART(RS-232/RS-485) Settings.", kRoleSerial);
  Enum(uart, u"COM Port", &u.port, ComPorts());
  Uint(uart, u"Baud Rate (9600, 115200)", &u.baud_rate, u"Baud Rate\nEx) 9600 or 115200, etc.");
  Enum(uart, u"Data Bit", &u.data_bit, {{u"7 Bit", 7}, {u"8 Bit", 8}});
  Enum(uart, u"Parity Bit", &u.parity_bit, {{u"None", 0}, {u"Odd", 1}, {u"Even", 2}, {u"Mark", 3}, {u"Space", 4}});
  Enum(uart, u"Stop Bit", &u.stop_bit, {{u"1", 0}, {u"1.5", 1}, {u"2", 2}});
  Enum(uart, u"Flow Control", &u.flow_control, {{u"None", 0}, {u"Hardware", 1}});
  Bool(uart, u"Auto Connect on Started", &u.auto_connect, u"Auto connect to specified port on app is started",
       u"True", u"False");
  CXTPPropertyGridItem* marks = Category(uart, u"Packet's Start Mark & End Mark Configuration - Recommended");
  Bool(marks, u"Use Packet's Start/End Byte", &u.use_stx_etx, nullptr);
  HexWord(marks, u"Packet's Start 2 Bytes", &u.start_mark,
          u"Packet's Start 2 Bytes\nEx) 1 Byte : 0x00FD, 2 Bytes : 0x0AFD");
  HexWord(marks, u"Packet's End 2 Bytes", &u.end_mark, u"Packet's End 2 Bytes\nEx) 1 Byte : 0x00FE, 2 Bytes : 0x0BFE");
  Int(marks, u"Command Packet Length", &u.cmd_pkt_length, u"If 0 is variant length");
  Expand(marks, true);
  Expand(uart, dlg.m_nExpandFlags & 0x4000);

  CXTPPropertyGridItem* cms = Category(c, u"CMS(Digital Singnage Settings)", u"CMS(Signage) Settings.", kRoleCms);
  Path(cms, false, u"CMS URL", CT_cms_url, u"CMS URL");
  if (s.cms_screen == 0) s.cms_screen = 1;
  Enum(cms, u"CMS Screen Type", &s.cms_screen,
       {{u"Main(1st) Screen/Monitor", 1},
        {u"Sub(2nd) Screen/Monitor", 2},
        {u"3rd Screen/Monitor", 3},
        {u"4th Screen/Monitor", 4},
        {u"5th Screen/Monitor", 5},
        {u"Full Expanded Screen/Monitor", 9},
        {u"50% Screen/Monitor (for Debugging)", 8}},
       u"CMS Screen");
  if (CXTPPropertyGridItem* effect = Enum(cms, u"Transition Effect Type", &s.cms_effect_type, {},
                                          u"Random or fixed Transition effect.\r\nRecommend effect is louvers, "
                                          u"brick etc.")) {
    GfxXTPPropertyGridItemResetConstraints(effect->GetConstraints(),
                                           u"shift;cube_over;louvers;parallax;brick;blast;domino;fade;flip;fly;"
                                           u"kenburns;page;photo;slices (Recommended);squares;stack_vertical",
                                           u';', u"*Random Effect*", 0);
    if (auto* e = dynamic_cast<CXTPPropertyGridItemEnumByte*>(effect)) e->SetEnum(s.cms_effect_type);
  }
  Expand(cms, dlg.m_nExpandFlags & 0x20);

  CXTPPropertyGridItem* msg =
      Category(c, u"Messenger Settings (정보는 암호화되어, 로컬에 저장)", u"Messenger Settings.", kRoleMessenger);
  Text(msg, u"Chatting IP", CT_msng_ip, nullptr);
  Int(msg, u"Chatting Port", &s.msng_port);
  CXTPPropertyGridItem* mdb =
      Category(msg, u"Messenger DB Settings (SAFE : All Data Saved Locally(Encrypted).)", u"Messenger Settings.");
  Enum(mdb, u"DBMS Type", &s.dbcon_mode, {{u"None", 0}, {u"MS-SQL", 1}, {u"MySQL", 2}, {u"PostgreSQL", 4}},
       u"DBMS Type for Messenger");
  Text(mdb, u"Messenger DB IP", CT_msng_db_ip, nullptr);
  Int(mdb, u"Messenger DB Port", &s.msng_db_port);
  Text(mdb, u"DB Name(Catalog)", CT_msng_db_name, nullptr);
  Text(mdb, u"DB User ID", CT_msng_db_uid, nullptr);
  Password(mdb, u"DB Password", CT_msng_db_pwd, nullptr);
  Expand(msg, dlg.m_nExpandFlags & 0x8);

  CXTPPropertyGridItem* issue =
      Category(c, u"Issue Settings (정보는 암호화되어, 로컬에 저장)", u"Issue Settings.", kRoleIssue);
  CXTPPropertyGridItem* idb =
      Category(issue, u"Issue DB Settings (Direct Access : Internal Use only (Data will be Encrypted).)");
  Text(idb, u"Issue DB Server", CT_issue_db_ip, u"Issue DB Server\nEx) 192.168.0.10");
  Enum(idb, u"Issue DBMS Type", &s.dbms_type, {{u"MS-SQL", 1}, {u"MySQL", 2}, {u"ORACLE", 3}});
  Int(idb, u"Issue DB Port", &s.issue_db_port);
  Text(idb, u"Issue DB Login ID", CT_issue_db_uid, nullptr);
  Password(idb, u"Issue DB Password", CT_issue_db_pwd, nullptr);
  Text(idb, u"Issue DB Name (Mantis)", CT_issue_db_name, nullptr);
  Text(idb, u"Issue DB Name (RedMine)", CT_issue_db_name2, nullptr);
  Enum(idb, u"Issue DB Encoding", &s.issue_db_encoding, {{u"UTF-8 (Recommend)", 1}, {u"EUC-KR", 2}},
       u"DB Char Encoding Type");
  Enum(idb, u"Issue DB Usage", &s.issue_db_usage,
       {{u"Issue Managing : Mantis", 2}, {u"Issue Managing : Redmine", 3}, {u"Normal Db", 1}}, u"Issue DB Usage");
  Enum(issue, u"Issue Server Type", &s.issue_svr_type,
       {{u"Red Mine", 2}, {u"Mantis BT(Bug Tracking)", 1}, {u"Mantis BT + Red Mine", 3}, {u"JIRA", 4}},
       u"Issue Server Type\n(Mantis BT, Red Mine, JIRA)");
  Text(issue, u"Issue Web Root(Mantis)", CT_issue_web_url, u"Issue Server URL\nEx) http://mantis.example.com/");
  dlg.m_roles[kRoleIssueWebRoot2] =
      Text(issue, u"Issue Web Root(RedMine)", CT_issue_web_url2, u"Issue Server URL\nEx) http://redmine.example.com/");
  dlg.m_roles[kRoleIssuePort] = Int(issue, u"Issue Server Port", &s.issue_svr_port);
  Text(issue, u"Issue Login ID", CT_issue_svr_uid, nullptr);
  Password(issue, u"Issue Server Access Key", CT_issue_access_key, u"Issue Access Key (*)");
  Password(issue, u"Issue Login Password", CT_issue_svr_pwd, nullptr);
  Expand(issue, dlg.m_nExpandFlags & 0x80);

  CXTPPropertyGridItem* svn = Category(c, u"SVN Settings (정보는 암호화되어, 로컬에 저장)", u"SVN Settings.");
  CString svnDefault = u"C:\\Program Files\\TortoiseSVN\\bin\\svn.exe";
  if (!FileExists(svnDefault)) svnDefault = u"C:\\Program Files (x86)\\TortoiseSVN\\bin\\svn.exe";
  Path(svn, false, u"SVN Exe Path (svn.exe)", CT_svn_exe_path, u"Ex) C:\\Program Files\\TortoiseSVN\\bin\\svn.exe",
       svnDefault);
  Text(svn, u"SVN Repository Url", CT_svn_repo_url, u"Ex) svn://127.0.0.1/repo");
  Int(svn, u"SVN Port (Main) : 3690", &s.svn_port, u"Default port number is 3690");
  Int(svn, u"SVN Port (Sub) : 3700", &s.svn_port2, u"Dual SVN : Recommand port number is 3700");
  Password(svn, u"SVN Repo Backup Password", CT_svn_backup_pwd, u"Keep in mind entered password.");
  Text(svn, u"SVN Login ID", CT_svn_uid, nullptr);
  Password(svn, u"SVN Login Password", CT_svn_pwd, nullptr);
  Bool(svn, u"Start SVN Server on Boot", &s.svn_start_on_boot, u"Start SVN Server on Boot\n");
  Multi(svn, u"SVN Scripts", CT_svn_scripts, u"svn://127.0.0.1/repo  @D:\\Repo_Src\\repo");

  ServerLogins(c);
  Tools(c);
  Expand(c, true);
}

void ConfigGridBuilder::ServerLogins(CXTPPropertyGridItem* c) {
  CXTPPropertyGridItem* login =
      Category(c, u"※앱 로그인 접속 정보 설정", u"Login Settings (Web-Api).", kRoleAppLogin);
  Enum(login, u"App-Login Mode", &s.login_mode,
       {{u"Web-Api Login (Recommended)", 1},
        {u"Word-Press Login (Web API)", 9},
        {u"Word-Press Login (MySQL DB)", 8},
        {u"Mantis Login (MySQL DB)", 3},
        {u"RedMine Login (MySQL DB)", 4},
        {u"RedMine Login (REST-api)", 6},
        {u"Jira Login (REST-api)", 7},
        {u"Messenger Db Login", 2}},
       u"App Login Type");
  Enum(login, u"Server Script Type", &s.server_script_type, kScriptTypes);
  Text(login, u"웹 로그인 API 기준URL", CT_web_api_url, u"Ex) https://www.example.com/api/");
  Text(login, u"B2B Mode", CT_b2b_mode, u"Ex) stock");
  Text(login, u"클라이언트 그룹/사업자번호", CT_owner, u"Ex) client_id");
  Text(login, u"클라이언트 코드", CT_code, u"Ex) client_code");
  dlg.m_roles[kRoleDocApproval] =
      Text(login, u"문서전자결제 API URL", CT_doc_approval_url, u"Ex) https://www.example.com/api/approval.php");
  dlg.m_roles[kRoleLateness] =
      Enum(login, u"출근관리 - 지각체크 타임(분)", &s.late_allow_time, LatenessChoices(),
           u"출근관리 - 지각체크시, 여유 시간을 설정합니다.\n5:59초까지 지각처리를 하지 않으려면, 6을 입력해 주세요.");
  dlg.m_roles[kRoleLoginSalt] =
      Text(login, u"Salt for Login(WordPress, etc)", CT_login_salt, u"Salt string for Login \n(Word Press, etc.)");
  dlg.m_roles[kRoleLoginSql] = Text(login, u"Db Login SQL", CT_login_sql, nullptr);
  dlg.m_roles[kRoleDbConnection] =
      Password(login, u"DB 연결 스트링(암호화 저장)", CT_dbcon_string,
               u"Provider=SQLOLEDB;Data Source=127.0.0.1;Initial Catalog=db_name;User Id=xxxx;Password=xxxx");
  Expand(login, true);

  CXTPPropertyGridItem* shop = Category(c, u"※쇼핑몰 로그인 정보 설정 (정보는 암호화되어, 로컬에 저장)",
                                        u"Shop Login Settings (Web-Api).", kRoleShop);
  Enum(shop, u"Shop-Api Script Type", &s.shop_api_type, kScriptTypes);
  Text(shop, u"쇼핑몰 웹API 기준 URL", CT_shop_api_url, u"Ex) https://shop.example.com/api/");
  Text(shop, u"로그인 아이디", CT_shop_uid, u"Shop Admin ID");
  Password(shop, u"로그인 암호", CT_shop_pwd, u"Shop Admin Password");
  Expand(shop, true);
}

void ConfigGridBuilder::Tools(CXTPPropertyGridItem* c) {
  CXTPPropertyGridItem* qt = Category(c, u"Qt Tool-Chain Settings");
  Path(qt, true, u"Qt Core Dir (qmake.exe 폴더)", CT_qt_core_dir, u"Ex.) C:\\Qt\\Qt5.13.0\\5.13.0\\mingw73_64\\bin",
       u"C:\\Qt\\Qt5.13.0\\5.13.0\\mingw73_64");
  Path(qt, true, u"Qt Tools Dir (mingw32-make.exe 폴더)", CT_qt_tools_dir,
       u"Ex.) C:\\Qt\\Qt5.13.0\\Tools\\mingw730_64\\bin", u"C:\\Qt\\Qt5.13.0\\Tools\\mingw730_64");
  Expand(qt, true);

  CXTPPropertyGridItem* a = Category(c, u"Android / Phone Tool Chains / Utility");
  CXTPPropertyGridItem* sign = Category(a, u"Signing Key Name/Password information(Encrypted)");
  Text(sign, u"Signing Key File Name", CT_sign_key_name, u"Ex) myapp.keystore");
  Text(sign, u"Signing Key Alias(optional)", CT_sign_key_alias, u"Ex) My.App.Key.Alias");
  Password(sign, u"Sign Key File Password", CT_sign_key_file_pwd, u"Ex) key-file-password");
  Password(sign, u"Store Password", CT_sign_key_store_pwd, u"Ex) store-password");
  Text(sign, u"Organization & Country Info", CT_sign_key_info,
       u"Ex) CN=Name, OU=Unit, O=Company, L=City, ST=State, C=KR\n(C=KR is Korea, C=US is USA)");
  const CString exeDir = dlg.m_szExeDir;
  Path(a, true, u"Android SDK 폴더", CT_android_sdk_dir, u"Ex.) D:\\Utils\\android-sdk", exeDir + u"android-sdk\\");
  Path(a, false, u"NDK 실행 파일", CT_ndk_path, u"Ex.) D:\\Utils\\android-ndk\\ndk-build.cmd");
  dlg.m_roles[kRoleAdbPath] = Path(a, true, u"ADB.exe 폴더", CT_adb_path, u"Ex.) D:\\Utils\\android-sdk\\platform-tools",
                                   *dlg.Text(CT_android_sdk_dir) + u"platform-tools\\adb.exe");
  Bool(a, u"Run ADB.exe on app starting", &s.use_adb,
       u"True = Check android devices on app starting\r\nFalse = Disable auto-start ADB.exe");
  {
    // Edited only through the confirmation window: masked, no editor, a button.
    CXTPPropertyGridItem* models = XTPGRID_ADD_PASSWORD_ITEM(a, u"Device Restrict Names", dlg.m_strDeviceRestrict,
                                                             nullptr, u"Ex.) MODEL-1; MODEL-2;", u'*');
    if (models) {
      models->SetID(IDP_CONFIG_DEVICE_RESTRICT);
      models->SetFlags(0);
      AddButton(models);
    }
  }
  CString* ant = dlg.Text(CT_ant_path);
  if (ant->IsEmpty()) {
    *ant = exeDir + u"ant\\";
  } else {
    if ((*ant)[ant->GetLength() - 1] != u'\\') *ant += u"\\";
    if (FileExists(*ant + u"ant.bat")) ant->Delete(ant->GetLength() - 1);
  }
  Path(a, true, u"ANT 기준 폴더", CT_ant_path, u"Ex.) D:\\Utils\\ant");
  Path(a, true, u"JDK 기준 폴더", CT_jdk_path, u"Ex.) C:\\Program Files\\Java\\jdk1.8.0_45");
  Path(a, false, u"압축 유틸 경로(Unzip)", CT_unzip_util_path, u"Ex.) C:\\Program Files\\7-Zip\\7z.exe");
  Path(a, false, u"VS devenv.exe 경로", CT_vc_build_tool,
       u"Ex.) C:\\ProgF(x86)\\MS VS\\2019\\Community\\Common7\\IDE\\devenv.exe",
       u"C:\\Program Files\\Microsoft Visual Studio\\2022\\Community\\Common7\\IDE\\devenv.exe");
  Path(a, true, u"MSVC nmake.exe 폴더", CT_vc_tools_dir,
       u"Ex.) C:\\ProgF(x86)\\MS VS\\2019\\Community\\VC\\Tools\\MSVC\\14.28.29910",
       u"C:\\Program Files (x86)\\Microsoft Visual Studio\\2019\\Community\\VC\\Tools\\MSVC\\14.28.29910");
  Path(a, true, u"MSVC nmake.exe 폴더", CT_vc_bin_dir,
       u"Ex.) C:\\Program Files (x86)\\Microsoft Visual Studio 14.0\\VC\\bin",
       u"C:\\Program Files (x86)\\Microsoft Visual Studio 14.0\\VC\\bin");
  Path(a, false, u"VC++ VsDevCmd.bat 경로", CT_vc_vars_bat,
       u"Ex.) C:\\ProgF(x86)\\MS VS\\2019\\Community\\Common7\\Tools\\VsDevCmd.bat",
       u"C:\\Program Files (x86)\\Microsoft Visual Studio\\2019\\Community\\VC\\Auxiliary\\Build\\vcvars64.bat");
  Uint(a, u"Max File Length (MB)", &s.max_size, u"Value is integer(0~2,100,000,000). 0(zero) is unlimited.");
  {
    Track(&s.adb_swipe_from_x, sizeof(Point2_s));
    auto* bound = reinterpret_cast<Point2_s*>(&s.adb_swipe_from_x);
    XTPGRID_ADD_POINT2_ITEM(a, u"Phone Scroll Position", *bound, bound,
                            u"If you wanto scroll up value is (500; 1700; 500; 850), scroll down is (500; 850; 500; "
                            u"1700)");
  }
  Int(a, u"Image Resize Ratio(%)", &s.img_resize_ratio, u"Value is integer(0~100). Image will be resized entered ratio.");
  Int(a, u"Image Capture Time after Adb-Started", &s.img_capture_time,
      u"Value is 0~1000 seconds(time).\r\n0 = disable capture");
  Box(a, u"캡쳐 이미지 영역", &s.img_hide_area);
  Bool(a, u"캡쳐 이미지 영역 숨김(*)", &s.img_hide_on, u"캡쳐 이미지 영역 숨김 처리");
  Text(a, u"Pixel Diff Position & Color", CT_img_pixel_diff_pos,
       u"Type = Position(x, y) @ color (red, green, blue)\r\nEx) 110, 75 @ 255, 255, 255");
  Multi(a, u"ADB Scripts", CT_adb_scripts, u"ADB Scripts ");
  Expand(a, dlg.m_nExpandFlags & 0x200);
}

void ConfigGridBuilder::PrintOptions(CXTPPropertyGridItem* start) {
  print_option_s& o = s.print_option;
  CXTPPropertyGridItem* p = Category(start, Caption(u"print.option", u"Print Option (Used for Lable Printer & Normal "
                                                                     u"Printers)",
                                                    u"인쇄 옵션"),
                                     nullptr, kRolePrint);
  Enum(p, Caption(u"printer.type", u"Printer Type", u"프린터 형태"), &o.printer_type,
       {{u"Zebra Label Printer (GT800, etc) - ZPL", 1}, {u"XPrinter Label Printer (XP-370, etc)", 2}});
  Text(p, Caption(u"printer.device", u"Printer Device Name", u"프린터 장치명"), CT_print_device, nullptr);
  Int(p, Caption(u"printer.resolution", u"Printer Resolution(DPI)", u"프린터 해상도"), &o.printer_resolution);
  Size(p, Caption(u"print.paper.size", u"Print Paper Size (mm)", u"프린터 용지크기"), o.paper_size, nullptr,
       Caption(u"width", u"Width", u"폭(너비)"), Caption(u"height", u"Height", u"높이"));
  Double(p, Caption(u"print.page.gap", u"Print Page Gap", u"인쇄 페이지 간격"), &o.print_page_gap, u"%.1lf");
  Doubles4(p, Caption(u"print.margin", u"Print Margin (mm)", u"인쇄 여백"), o.page_margin, nullptr);
  CXTPPropertyGridItem* hf = Category(p, u"Header & Footer");
  Text(hf, Caption(u"print.footer", u"Print Footer", u"인쇄 바닥글"), CT_print_footer, nullptr);
  Text(hf, Caption(u"print.header", u"Print Header", u"인쇄 머리글"), CT_print_header, nullptr);
  CXTPPropertyGridItem* g = Category(p, u"Grid Option");
  Text(g, Caption(u"print.title", u"Print Title", u"인쇄 제목"), CT_print_title, nullptr);
  Size(g, Caption(u"grid.size", u"Grid Size", u"그리드 크기"), o.grid_size, nullptr,
       Caption(u"column.count", u"Column Count", u"열 개수"), Caption(u"row.count", u"Row Count", u"행 개수"));
  Doubles4(g, Caption(u"grid.column.width", u"Grid Columns (mm)", u"그리드 열 폭/너비"), o.grid_cols,
           u"Column Width %d");
  Double(g, Caption(u"row.height", u"Grid Row Height", u"그리드 행 높이"), &o.grid_row_height, u"%.1lf");
  CXTPPropertyGridItem* inner = Category(p, u"Inner Table Column & Fonts");
  Doubles4(inner, Caption(u"inner.column.width", u"Inner Column Width (mm)", u"안쪽 열 폭/너비"), o.inner_table_cols,
           u"Column Width %d");
  Doubles4(inner, Caption(u"inner.row.height", u"Inner Row Height (mm)", u"안쪽 행 높이"), o.inner_table_rows,
           u"Row Height %d");
  Ints4(inner, Caption(u"font.size", u"Font Size (pt)", u"글자 크기"), o.font_sizes, u"Font Size %d");
  CXTPPropertyGridItem* sc = Category(p, u"Start & Copies & Scale");
  Size(sc, Caption(u"print.start.option", u"Print Start Grid", u"인쇄 시작 옵션"), o.start_pos, nullptr,
       Caption(u"row.start", u"Start Row", u"시작 행"), Caption(u"col.start", u"Start Column", u"시작 열"));
  Int(sc, Caption(u"print.copies", u"Print Copies", u"인쇄 개수"), &o.print_copies);
  Double(sc, Caption(u"print.scale", u"Print Scale", u"인쇄 배율"), &o.print_scale, u"%.2lf");
  Int(sc, Caption(u"text.limit", u"Text Limit Length", u"최대 글자 길이"), &o.max_text_length);
  Bool(sc, Caption(u"print.demo.on", u"Print with Demo Text", u"데모 텍스트 인쇄"), &o.print_with_demo_text, nullptr);
  dlg.m_roles[kRoleDemoText] =
      Multi(sc, Caption(u"print.demo.text", u"Demo Text", u"데모 텍스트"), CT_print_demo_text, nullptr);
  Expand(p, dlg.m_nExpandFlags & CONFIG_EXPAND_PRINT_OPTION);
}

void ConfigGridBuilder::Others() {
  CXTPPropertyGridItem* stock = Category(nullptr, u"Stock Agency Company", nullptr, kRoleStock);
  EnumDword(stock, u"증권사 선택", &s.stock_agency,
            {{u"*증권사 선택*", 0},
             {u"키움증권(Kiwoom) - 영웅문", 1},
             {u"이베스트 증권(e-Best)", 2},
             {u"유안타 증권(YUANTA)", 3},
             {u"NH 증권(NH)", 4}});

  CXTPPropertyGridItem* st = Category(nullptr, u"프로그램 시작/로그인/인쇄옵션 설정", nullptr, kRoleStartup);
  CXTPPropertyGridItem* pos = Category(st, u"Login Dialog UI Positions", nullptr, kRoleLoginPositions);
  const struct {
    const TCHAR* caption;
    Box_s* field;
  } boxes[] = {{u"Login Id Edit Area", &s.login_id_area},     {u"Login Password Edit Area", &s.login_pwd_area},
               {u"Sub Password Edit Area", &s.sub_pwd_area},  {u"Info Text Area", &s.info_text_area},
               {u"Login Button Position", &s.login_btn_area}, {u"Paste Button Position", &s.paste_btn_area},
               {u"Exit Button Area", &s.exit_btn_area},       {u"Join Button Area", &s.join_btn_area},
               {u"ID-Suffix Combo Area", &s.id_suffix_area},  {u"Login Type Combo", &s.login_type_area},
               {u"Auto Login Check Area", &s.auto_login_area}, {u"Agency List Combo", &s.agency_list_area}};
  for (const auto& b : boxes) Box(pos, b.caption, b.field);

  CXTPPropertyGridItem* app = Category(st, u"Application Information (used for making setup pkg.)");
  AddButton(Text(app, u"앱 타이틀(Title)", CT_app_title, u"Application Title", IDP_CONFIG_APP_TITLE));
  Text(app, u"앱 설치 폴더명", CT_install_dir, u"Installation Folder Name", IDP_CONFIG_INSTALL_DIR);
  Text(app, u"앱 패키지 코드", CT_app_pkg_name, u"Application Package Code\nEx) app.tarvel.groupware",
       IDP_CONFIG_PKG_CODE);
  Text(app, u"앱 관리 툴 경로", CT_app_admin_tool, u"App Admin Tool Path\nEx) C:\\Broker\\bin\\starter.exe",
       IDP_CONFIG_ADMIN_TOOL);
  Uint(app, u"앱 버전 코드(숫자)", &s.last_version, u"Application Version Code(Numeric)\nEx) 1",
       IDP_CONFIG_VERSION_CODE);
  Text(app, u"앱 버전(텍스트)", CT_app_version, u"Application Version Name\nEx) 1.0.1", IDP_CONFIG_VERSION_NAME);
  Bool(app, u"앱 자동업데이트 허용", &s.auto_upgrade, nullptr);
  Bool(app, u"BETA Test Mode(*)", &s.beta_on, u"BETA Test Mode\nFor Developer Only.");
  Expand(app, true);

  dlg.m_roles[kRoleCurrency] = Enum(st, u"Currency Type", &s.currency_type,
                                    {{u"USD", 1},
                                     {u"원(KRW)", 7},
                                     {u"EURO", 2},
                                     {u"VND", 9},
                                     {u"HKD", 5},
                                     {u"JPY", 4},
                                     {u"CNY", 3},
                                     {u"THB(Baht)", 8}},
                                    u"Currency Type");
  Bool(st, u"윈도우 절전 모드 방지 (* 5분 간격 체크 *)", &s.no_sleep_mode,
       u"윈도우 절전 모드를 제어합니다 (노트북 사용자는 꼭 체크를 권장합니다)", u"5분 간격 체크", u"설정안함",
       IDP_CONFIG_NO_SLEEP);

  CXTPPropertyGridItem* ui = Category(st, u"Application's UI", nullptr, kRoleAppUi);
  Bool(ui, u"Hide Task Bar", &s.hide_taskbar, nullptr);
  Enum(ui, u"Show Login Dialog", &s.show_login_dlg, {{u"Do Not Login", 0}, {u"Show Login Dialog", 2}});
  Bool(ui, u"Auto Login", &s.use_auto_login, nullptr);
  Bool(ui, u"Hidden Start(On Boot)", &s.hide_on_start, nullptr);
  Color(ui, u"Login BackgroundColor", &s.bg_color, u"Login BackgroundColor (191; 191; 191)");
  Color(ui, u"Login Guide Msg Text Color", &s.login_guide_text_color, u"Login Guide Msg Text Color (0; 0; 0)");
  Multi(ui, u"Login Guide Message", CT_login_guide_msg, u"Login Guide Message ");
  Multi(ui, u"Boot Completed Commands", CT_boot_run_cmds,
        u"Ex) C:\\Program Files\\Oracle\\VirtualBox\\VBoxManage.exe\" startvm Ubuntu_1604\r\n");

  CXTPPropertyGridItem* procs = Category(st, u"Allow/Block Process List (Strongly Recommended)", nullptr,
                                         kRoleProcesses);
  Multi(procs, u"White Process List", CT_white_procs, u"Ex) C:\\Program Files\\Oracle\\VirtualBox\\VBoxManage.exe\n");
  Multi(procs, u"Black Process List", CT_black_procs, u"Ex) C:\\Program Files\\Oracle\\VirtualBox\\VBoxManage.exe\n");

  PrintOptions(st);
  Expand(st, dlg.m_nExpandFlags & 0x400);

  CXTPPropertyGridItem* look = Category(nullptr, u"Look & Feel", nullptr, kRoleLook);
  Flags(look, u"UI Settings", &s.app_flag,
        {{u"※로그인 창 : 인증서 암호/시크릿키 사용", 0x4000000},
         {u"앱 실행시, 로그인 창 표시", 0x100},
         {u"전체 화면으로 실행", 0x2000},
         {u"주간 시간에만 자동실행 (06:00~18:00) (*)", 0x200},
         {u"로그인/설정 탭 표시(권장)", 0x10},
         {u"종료시, 확인 메시지 출력", 0x2},
         {u"종료시 숨김(트레이 아이콘 표시)", 0x4},
         {u"숨김상태로 실행", 0x1000},
         {u"Single Instance (*)", 0x20},
         {u"DLL 1개 화면만 로딩", 0x2000000},
         {u"인쇄 기능 사용", 0x1000000}},
        u"Application's UI Setting.");
  Text(look, u"Pane Title(; Separator)", CT_panes, u"Pane Title List(;)");
  Flags(look, u"Pane Visibility", &s.pane_flag,
        {{u"WORKSPACE", 1}, {u"Log View", 2}, {u"Received Call", 4}, {u"Shopping Cart", 8}, {u"Bulletin Board", 16}},
        u"Check Visible Panes.");
  Expand(look, dlg.m_nExpandFlags & 0x100);

  CXTPPropertyGridItem* splash = Category(nullptr, u"Splash Configuration", nullptr, kRoleSplash);
  Track(&s.splash_text_area, sizeof s.splash_text_area);
  XTPGRID_ADD_RECT_ITEM(splash, u"Splash Text Area", s.splash_text_area, &s.splash_text_area,
                        u"Splash Text Area ((180; 75; -20; 105))");
  Color(splash, u"Splash Transparent Color", &s.transparent_color,
        u"Splash Transparent Color (Recommand : (255; 1; 1)");
  Bool(splash, u"Show Splash Screen", &s.use_splash, nullptr, u"표시", u"표시안함");
  Track(&s.app_font, sizeof s.app_font);
  XTPGRID_ADD_FONT_ITEM(splash, u"Font Name", s.app_font, u"Font Name");
  Expand(splash, dlg.m_nExpandFlags & 0x2000);

  CXTPPropertyGridItem* balloon = Category(nullptr, u"Balloon Tooltip (on Tray)", nullptr, kRoleBalloon);
  Text(balloon, u"Balloon Title", CT_tooltip_title, nullptr);
  Multi(balloon, u"Balloon Message", CT_tooltip_msg, u"Balloon Message ");
  Size(balloon, u"Tray Icons Split info", &s.tray_icon_wxh, u"Tray Icons row-col count", u"Row Count",
       u"Column Count");
  Uint(balloon, u"Tray Icons Timer Interval (ms)", &s.tray_icon_timer,
       u"Value is integer(30~20000). 0(zero) is timer off. 100 is 0.1 second.");
  Expand(balloon, dlg.m_nExpandFlags & 0x1000);

  CXTPPropertyGridItem* secret = Category(
      nullptr, u"Secret Data (User's data will be encrypted. Securely saved to your local PC.)", nullptr, kRoleSecret);
  if (CXTPPropertyGridItem* item = Text(secret, u"User's Secret Data", CT_secret_data, nullptr,
                                        IDP_CONFIG_SECRET_DATA)) {
    item->SetReadOnly(TRUE);
    AddButton(item);
  }
  Expand(secret, dlg.m_nExpandFlags & CONFIG_EXPAND_SECRET_DATA);
}

void ConfigGridBuilder::Build() {
  Company();
  Server();
  Others();
}

void CConfigDlg::BuildGrid() {
  if (!m_wndGrid.GetSafeHwnd() || !m_pAppRunSetting) return;
  m_bBuilding = true;
  m_wndGrid.ResetContent();
  m_roles.clear();
  m_boundFields.clear();
  LoadTexts();
  ConfigGridBuilder builder{*this, *m_pAppRunSetting, m_wndGrid};
  builder.Build();
  UpdateLoginSqlState();
  UpdateIssueWebRootState();
  UpdateDemoTextState();
  RefreshGridByUserLevel();
  m_bBuilding = false;
  m_wndGrid.Refresh();
}

void CConfigDlg::RefreshGridByUserLevel() {
  if (!m_wndGrid.GetSafeHwnd()) return;
  const bool admin = m_pLoginInfo && m_pLoginInfo->level >= CONFIG_ADMIN_LEVEL;
  auto show = [this](int role, bool visible, bool expand = false) {
    const auto it = m_roles.find(role);
    if (it == m_roles.end() || !it->second) return;
    it->second->SetHidden(!visible);
    if (visible && expand) it->second->Expand();
  };
  for (int role : {kRoleCompany, kRoleStock, kRoleStartup, kRoleLook, kRoleSplash, kRoleBalloon, kRoleLoginPositions,
                   kRoleErp, kRoleSerial, kRoleCms, kRoleMessenger, kRoleIssue, kRoleLoginSql, kRoleLoginSalt,
                   kRoleDbConnection, kRoleLateness, kRoleDocApproval})
    show(role, admin);
  show(kRoleAppLogin, admin, true);
  show(kRoleShop, admin, true);
  show(kRoleAppUi, !admin, true);
  show(kRoleServer, true, true);
  show(kRoleFtp, (m_nVisibleFlags & CONFIG_VISIBLE_FTP) != 0);
  show(kRoleProcesses, (m_nVisibleFlags & CONFIG_VISIBLE_PROCESS_LISTS) != 0, true);
  show(kRoleCurrency, (m_nVisibleFlags & CONFIG_VISIBLE_CURRENCY) != 0, true);
  show(kRolePrint, (m_nExpandFlags & CONFIG_EXPAND_PRINT_OPTION) != 0, true);
  show(kRoleSecret, (m_nExpandFlags & CONFIG_EXPAND_SECRET_DATA) != 0, true);
  show(kRoleAdbPath, false);
  show(kRoleIssuePort, false);
  if (m_btnJdkCheck.GetSafeHwnd())
    m_btnJdkCheck.ShowWindow((m_nExpandFlags & CONFIG_EXPAND_JDK_BUTTON) ? SW_SHOW : SW_HIDE);
  m_wndGrid.Refresh();
}

void CConfigDlg::UpdateDemoTextState() {
  // The demo text is edited only while demo printing is on.
  const auto it = m_roles.find(kRoleDemoText);
  if (it != m_roles.end() && it->second && m_pAppRunSetting)
    it->second->SetReadOnly(!m_pAppRunSetting->print_option.print_with_demo_text);
}
