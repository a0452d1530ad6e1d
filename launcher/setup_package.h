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
