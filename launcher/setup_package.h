#pragma once
// The package description "1_setup_pkg_info.txt" as the launcher writes it:
// the template beside a zip without one, and the filled form of the app-build
// agent (every value given, the version lines active).
#include <string>

// The values of the description. Texts that come from outside (a server) lose
// their control characters before they are written: a value is one line.
struct setup_pkg_template_s {
  std::u16string companyName = u"회사명";
  std::u16string companyId;
  std::u16string companyUrl = u"http://www.company.example";
  std::u16string installDir;  // "C:\<title>" in the template
  std::u16string setupExe;
  int autoStart = 0;
  std::u16string appTitle;
  bool versionActive = false;  // the agent's form: version and version code as key lines
  std::u16string version = u"1.0.2";
  int versionCode = 2;
  std::u16string distributor = u"회사명";
  std::u16string signPwd;
  std::u16string signPfx = u"signtool/pellard.pfx";
  std::u16string preInstall = u"util\\vc_redist.x86.exe /q";
};

// The template's values for a zip of the given title.
setup_pkg_template_s KvSetupPkgTemplateFor(const std::u16string& title);
// The file's bytes: lines of the active code page ended by CR LF (the
// reader ends lines at CR).
std::string KvSetupPkgInfoText(const setup_pkg_template_s& values);
// The text with every control character (below 32, and 127) dropped.
std::u16string KvStripControlChars(const std::u16string& text);

// The signing parameter text of command 3460 ("Settings" / "APP-AppSigningTexts"):
// items "key=value" separated by ';', keys without regard to case, blanks
// around keys and values dropped, an item cut to 299 characters, unknown keys
// passed over.
struct signing_texts_s {
  std::u16string exeFolder;  // "실행폴더", '/' read as '\'
  std::u16string exeName;    // "실행파일"
  std::u16string icon;       // "아이콘파일", relative to the program's folder
  std::u16string password;   // "SIGN.암호"
  std::u16string keyFile;    // "SIGN.키파일", in signtool's folder
  int distributorIdx = -1;   // "배포자.NUM" (-1 when not given)
  std::u16string distributor;  // "배포자"
};
signing_texts_s KvParseSigningTexts(const std::u16string& text);
// The text as it is stored: the password item left out (it is asked for
// again, never kept in the profile).
std::u16string KvSigningTextsForStore(const std::u16string& text);
// The editor's sample when nothing is stored.
std::u16string KvSigningTextsSample();
