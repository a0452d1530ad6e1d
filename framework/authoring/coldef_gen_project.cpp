// Generation of a plug-in project from the sample plug-in's template archive:
// the archive's entries renamed to the new plug-in's names, the sample view
// multiplied into one view per module, the interface source, the UI position
// files and the code-generation batch file written, then the outside code
// generator run over the project.
//
// The project is first built in a staging folder beside it and moved in file
// by file only when the whole archive was read: an archive with an unsafe
// entry (absolute path, a drive, "..", a link) is refused before anything is
// written, and files already in the project are replaced only after the user
// agreed to the list of them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "app_run_setting.h"
#include "coldef_gen_ui_files.h"
#include "coldef_records.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"
#include "platform/kits/zip.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "plugin_coldef_dlg.h"
#include "process_helpers.h"
#include "str_copy.h"
#include "str_version.h"
#include "web_page_wnd.h"
#include "window_helpers.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTemplatePath[] = "pub/dev/vexa/ExcelConverter.zip";
constexpr char kToolAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr int kDownloadTimeoutMs = 50000;
constexpr char16_t kModelId[] = u"ANC_T1";
// No template entry is larger than this (the sample's biggest is a few MiB).
constexpr uint64_t kMaxEntrySize = 64u << 20;
// Existing files named in the replace question before "... and %d more".
constexpr int kQuestionListMax = 30;

CString WithFolderSuffix(CString folder) {
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'\\' && folder[folder.GetLength() - 1] != u'/')
    folder += u'\\';
  return folder;
}

std::string Native(const CString& systemPath) {
  return platform::NativePath(std::u16string_view(systemPath.GetString(), systemPath.GetLength()));
}

bool ExistsNative(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool MakeFolders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

// Folders made during one generation: each is made (or found) once, not
// once for every file placed in it.
class FolderCache {
 public:
  bool Make(const std::string& path) {
    if (path.empty() || made_.count(path)) return true;
    if (!MakeFolders(path)) return false;
    made_.insert(path);
    return true;
  }
  bool MakeParent(const std::string& file) { return Make(fs::path(file).parent_path().string()); }

 private:
  std::unordered_set<std::string> made_;
};

// A file of the staging folder (its folder made first). Every name on the
// way was made by this generation, so the path is opened as it stands, with
// no look-up of names that differ in case; false when it cannot be written.
bool WriteStaged(const std::string& path, const std::string& bytes, FolderCache& folders) {
  folders.MakeParent(path);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

// Writes the bytes to the file (its folder made first); false when it cannot.
bool WriteBytes(const std::string& path, const std::string& bytes) {
  MakeFolders(fs::path(path).parent_path().string());
  FILE* f = platform::OpenStdioNative(path, "wb");
  if (!f) return false;
  const bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

CString FileNameOf(const CString& path) {
  const int a = path.ReverseFind(u'\\');
  const int b = path.ReverseFind(u'/');
  return path.Mid((a > b ? a : b) + 1);
}

bool StartsWith(const CString& text, const char16_t* prefix) {
  const int n = static_cast<int>(std::char_traits<char16_t>::length(prefix));
  return text.GetLength() >= n && text.Left(n) == prefix;
}

// The module entries of the project: lines 1 to the screen count with ';'
// and a name whose identifier is not empty; the title is the text after the
// first ';' trimmed (empty when there is none: the list value keeps it so).
std::vector<CPlugInColDefCore::gen_module_s> ProjectModules(LPCTSTR modules, int count) {
  std::vector<CPlugInColDefCore::gen_module_s> list = CPlugInColDefCore::InterfaceModules(modules, count);
  for (CPlugInColDefCore::gen_module_s& m : list) m.title = m.listTitle;
  return list;
}

// A template text decoded (UTF-8 after its byte-order mark, else ANSI) and
// held as UTF-8: the renames are byte searches, and a UTF-8 search never
// matches inside a character.
struct decoded_text_s {
  std::string text;  // UTF-8, without the mark
  bool utf8 = false;
};

std::string U8(const CString& text) {
  return platform::WideToUtf8(std::u16string_view(text.GetString(), text.GetLength()));
}

// Whether every byte is 7-bit: such a text reads the same in UTF-8 and in
// the ANSI code page and needs no conversion.
bool IsAscii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return false;
  return true;
}

// Every occurrence of `from` replaced by `to` in one pass (template texts are
// large and most of the replacements find nothing in them).
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t at = text.find(from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size() + 64);
  size_t start = 0;
  while (at != std::string::npos) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
    at = text.find(from, start);
  }
  out.append(text, start, std::string::npos);
  text.swap(out);
}

decoded_text_s DecodeText(const std::string& bytes) {
  decoded_text_s d;
  d.utf8 = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
           static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF;
  const std::string_view body = std::string_view(bytes).substr(d.utf8 ? 3 : 0);
  if (d.utf8 || IsAscii(body))
    d.text.assign(body);
  else
    d.text = platform::WideToUtf8(platform::AnsiToWide(bytes));
  return d;
}

std::string EncodeText(const std::string& text, bool utf8, bool withMark) {
  if (utf8) return (withMark ? std::string("\xEF\xBB\xBF") : std::string()) + text;
  if (IsAscii(text)) return text;
  return platform::WideToAnsi(platform::Utf8ToWide(text));
}

CString LowerExtension(const CString& name) {
  const int dot = name.ReverseFind(u'.');
  if (dot < 0) return CString();
  CString ext = name.Mid(dot);
  ext.MakeLower();
  return ext;
}

// "http://host/path" on the maker's web server; empty when no host is set.
std::string MakerScriptUrl(const char* path) {
  TCHAR host[256] = {};
  if (GfxGetMakerWebHost(host, 256) <= 0) return {};
  std::string url = platform::WideToUtf8(host);
  if (url.empty()) return {};
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) url = "http://" + url;
  if (url.back() != '/') url += '/';
  return url + path;
}

}  // namespace

// ---- names -------------------------------------------------------------------------------------

CPlugInColDefCore::gen_names_s CPlugInColDefCore::GenNameForms(LPCTSTR name) {
  gen_names_s f;
  f.dotted = name ? name : u"";
  CString text = f.dotted;
  if (text.GetLength() > 200) text = text.Left(200);
  TCHAR ident[512] = {}, key[512] = {}, under[512] = {};
  Str2VarName(text, ident, FALSE, key, 0);
  Str2VarName(text, under, FALSE, nullptr, u'_');
  f.ident = ident;
  f.upperIdent = f.ident;
  f.upperIdent.MakeUpper();
  f.upperUnderscore = under;
  f.upperUnderscore.MakeUpper();
  f.lowerHyphen = key;
  f.lowerHyphen.MakeLower();
  return f;
}

CString CPlugInColDefCore::EscapeXmlText(LPCTSTR text) {
  CString out;
  if (!text) return out;
  for (const TCHAR* p = text; *p; ++p) {
    switch (*p) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      case u'"':
        out += u"&quot;";
        break;
      case u'\'':
        out += u"&apos;";
        break;
      default:
        out += *p;
    }
  }
  return out;
}

BOOL CPlugInColDefCore::IsValidModuleCode(LPCTSTR code) {
  if (!code || !*code) return FALSE;
  for (const TCHAR* p = code; *p; ++p) {
    const TCHAR c = *p;
    const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
                    c == u'_' || c == u'-';
    if (!ok) return FALSE;
  }
  return !GenIdentifier(code).IsEmpty();
}

// ---- folders -------------------------------------------------------------------------------------

CString CPlugInColDefCore::GenProgramFolder() const {
  // The code generator and the settings are the program's: an empty text
  // never falls back to the current folder.
  CString folder = m_szProgramFolder;
  if (folder.IsEmpty()) folder = GfxGetExeFolder();
  return WithFolderSuffix(folder);
}

CString CPlugInColDefCore::GenSettingsFolder() const {
  CString path = m_szSettingsPath;
  if (path.IsEmpty()) return GenProgramFolder() + u"Settings\\";
  const TCHAR last = path[path.GetLength() - 1];
  if (last == u'\\' || last == u'/') return path;
  const int a = path.ReverseFind(u'\\');
  const int b = path.ReverseFind(u'/');
  const int cut = a > b ? a : b;
  return cut >= 0 ? path.Left(cut + 1) : GenProgramFolder() + u"Settings\\";
}

// ---- small writers -------------------------------------------------------------------------------

int CPlugInColDefCore::WriteCodeGenBatchFile(LPCTSTR path, LPCTSTR programFolder, LPCTSTR, LPCTSTR) {
  if (!path || !*path) return 0;
  const CString folder = programFolder ? programFolder : u"";
  // A batch line cannot carry a quote (it ends the quoted path) nor a '%'
  // (it names a variable): such a folder writes no batch file at all.
  if (folder.Find(u'"') >= 0 || folder.Find(u'%') >= 0) return 0;
  const char16_t* f = folder.GetString();
  CString o;
  o += u"@echo off\n";
  o.AppendFormat(u"set DEST_DIR=%sres\n", f);
  o.AppendFormat(u"set DB_PATH=%sSettings\\app-settings.db\n", f);
  o += u"echo delte bmps\n";
  o += u"del res-work\\*.n.png /s\n";
  o += u"\n";
  o += u"rem del \"%DEST_DIR%\\*.png\" /s\n";
  o += u"REM CODEGEN\n";
  o += u"\n";
  o += u"echo codegen(please wait a little long time)\n";
  o.AppendFormat(u"\"%sCodeGenerator.exe\" /c /src=. /m_db=\"%%DB_PATH%%\" \"res-work\\ui-pos.txt\"\n", f);
  o += u"\n";
  o += u"echo copy bmp / png to bin(win32 - debug)\n";
  o += u"xcopy res-work\\*.bmp \"%DEST_DIR%\" /D /Y /Q /S\n";
  o += u"xcopy res-work\\*.n.png \"%DEST_DIR%\" /D /Y /Q /S\n";
  FILE* stream = tfopen(path, u"wt");
  if (!stream) return 0;
  const std::string bytes = platform::WideToAnsi(std::u16string_view(o.GetString(), o.GetLength()));
  const bool ok = fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return fclose(stream) == 0 && ok ? 1 : 0;
}

int CPlugInColDefCore::CreateVexaModuleFile(LPCTSTR path, CString&, LPCTSTR, LPCTSTR, LPCTSTR, int, UINT, int, int) {
  if (!path || !*path) return 0;
  FILE* f = tfopen(path, u"wb");
  if (f) fclose(f);
  return 0;
}

int CPlugInColDefCore::RefreshModuleHeaderFiles(LPCTSTR folder, LPCTSTR identifier) {
  const CString src = WithFolderSuffix(CString(folder ? folder : u"")) + (identifier ? identifier : u"") + u"\\src";
  int count = 0;
  std::error_code ec;
  for (fs::directory_iterator it(Native(src), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    if (it->path().extension() == ".h") ++count;
  }
  // The twelve field rows stay: the dialog keeps pointers to them, so the
  // grid is redrawn over the same rows rather than emptied of them.
  m_nItemCount = count < 20 ? count + 2 * (20 - count) : count;
  m_wndFieldGrid.Populate();
  return count;
}

// ---- the project ---------------------------------------------------------------------------------

int CPlugInColDefCore::GenerateVexaLibSample(LPCTSTR target, LPCTSTR sample, LPCTSTR newName, LPCTSTR, DWORD version,
                                             int overwrite, int firstResId) {
  (void)firstResId;  // counted per module by the template's resources, used by no output
  const std::string url = MakerScriptUrl(kTemplatePath);
  if (url.empty()) return 0;
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  const app_run_setting_s* s = m_pConfig;
  GfxHttpGetDataUsingCurl(url.c_str(), kDownloadTimeoutMs, &body, &length, &status, s ? s->http_c_api_key : nullptr,
                          s ? s->http_c_api_uid : nullptr, s ? s->http_c_api_uidx : 0, s ? s->http_c_api_token : 0,
                          nullptr, nullptr, kToolAgent, nullptr, nullptr);
  std::unique_ptr<char, decltype(&std::free)> hold(body, &std::free);
  if (!body || length == 0 || status != 200) return 0;
  // The archive is kept in the plug-in work folder (the target folder when
  // the host gave none, never the current folder).
  CString workDir = m_szLastDir;
  if (workDir.IsEmpty()) workDir = target ? target : u"";
  const CString zipPath = WithFolderSuffix(workDir) + u"vexa_tmp.zip";
  if (!WriteBytes(Native(zipPath), std::string(body, length))) return 0;
  hold.reset();
  return GenerateFromTemplate(zipPath, target, sample, newName, version, overwrite);
}

int CPlugInColDefCore::GenerateFromTemplate(LPCTSTR zipPath, LPCTSTR target, LPCTSTR sample, LPCTSTR newName,
                                            DWORD version, int overwrite) {
  const gen_names_s from = GenNameForms(sample);
  const gen_names_s to = GenNameForms(newName);
  if (to.ident.IsEmpty() || from.ident.IsEmpty()) return 0;

  const TCHAR* moduleText = m_pszKept[COLDEF_TEXT_TAB_TITLES];
  CString joined;
  if (!moduleText) {
    for (int i = 0; i < 4; ++i) joined += (i ? u"\r" : u"") + m_strScreenTabTitles[i];
    moduleText = joined;
  }
  const TCHAR* contextText = m_pszKept[COLDEF_TEXT_CONTEXT] ? m_pszKept[COLDEF_TEXT_CONTEXT] : u"";
  const int screens = m_nScreenCount;

  // Module entries, the list value and the project and filter lines.
  const std::vector<gen_module_s> modules = ProjectModules(moduleText, screens);
  std::vector<CString> moduleNames;
  CString listValue, compileLines, includeLines, filterCompile, filterInclude;
  for (size_t k = 0; k < modules.size(); ++k) {
    const gen_module_s& m = modules[k];
    moduleNames.push_back(m.name);
    listValue.AppendFormat(u"%s:%s\t", m.stem.GetString(), m.title.GetString());
    compileLines.AppendFormat(u"\t<ClCompile Include=\"src\\%s.cpp\" />\r\n", m.stem.GetString());
    includeLines.AppendFormat(u"\t<ClInclude Include=\"src\\%s.h\" />\r\n", m.stem.GetString());
    if (k == 0) {
      filterCompile.AppendFormat(u"<ClCompile Include=\"src\\%s.cpp\">\r\n", m.stem.GetString());
      filterInclude.AppendFormat(u"<ClCompile Include=\"src\\%s.h\">\r\n", m.stem.GetString());
    } else {
      filterCompile.AppendFormat(u"<Filter>Src</Filter></ClCompile>\r\n<ClCompile Include=\"src\\%s.cpp\">\r\n",
                                 m.stem.GetString());
      filterInclude.AppendFormat(u"<Filter>Src</Filter></ClCompile>\r\n<ClCompile Include=\"src\\%s.h\">\r\n",
                                 m.stem.GetString());
    }
  }
  m_strLastModules = listValue;
  platform::AppProfile().WriteProfileString(COLDEF_PROFILE_SECTION, u"Last-Modules", listValue);

  const CString targetFolder = WithFolderSuffix(CString(target ? target : u""));
  const CString project = targetFolder + to.ident;  // no trailing separator
  const std::string projectNative = Native(project);
  // A project folder made by this generation holds nothing to keep or to ask about.
  const bool projectExisted = ExistsNative(projectNative);
  MakeFolders(projectNative);
  const CString stage = targetFolder + u"~" + to.ident + u".gen";
  const std::string stageNative = Native(stage);
  std::error_code ec;
  fs::remove_all(stageNative, ec);
  MakeFolders(stageNative);
  FolderCache staged;
  // The UI position writers put their files in "res-work" (a template may
  // have its main layout file at the top and no such folder).
  const std::string stageResWork = stageNative + "/res-work";
  const CString stageSlash = stage + u"\\";

  const CString sampleView = from.ident + u"View";
  const CString newView = to.ident + u"View";
  const CString rc2Name = from.ident + u".rc2";
  const CString sampleUiPos = from.lowerHyphen + u"-ui-pos.txt";
  const char16_t* apiBase =
      m_pConfig && m_pConfig->web_api_url && *m_pConfig->web_api_url ? m_pConfig->web_api_url : nullptr;
  // The renames in UTF-8, made once for every entry.
  struct u8_names_s {
    std::string dotted, dottedXml, ident, upperIdent, upperUnderscore, lowerHyphen;
  };
  const auto u8Names = [](const gen_names_s& f) {
    return u8_names_s{U8(f.dotted),     U8(EscapeXmlText(f.dotted)), U8(f.ident),
                      U8(f.upperIdent), U8(f.upperUnderscore),       U8(f.lowerHyphen)};
  };
  const u8_names_s u8From = u8Names(from), u8To = u8Names(to);
  const std::string u8NewView = U8(newView);
  const std::string u8CompileLines = U8(compileLines), u8IncludeLines = U8(includeLines);
  const std::string u8FilterCompile = U8(filterCompile), u8FilterInclude = U8(filterInclude);
  int count = 0;
  platform::zip::Reader zip;
  if (zip.OpenFile(Native(CString(zipPath ? zipPath : u"")))) {
    const int64_t total = zip.Count();
    // The whole archive is checked before any entry is placed.
    bool safe = true;
    for (int64_t i = 0; i < total && safe; ++i) {
      platform::zip::EntryInfo info;
      if (!zip.Entry(i, &info)) continue;
      if (info.rawName.empty() || platform::zip::CheckEntry(info) != 0) safe = false;
    }
    for (int64_t i = 0; safe && i < total; ++i) {
      platform::zip::EntryInfo info;
      if (!zip.Entry(i, &info)) continue;
      const std::u16string wide = platform::zip::Reader::DecodeName(info);
      CString entryName(wide.c_str(), static_cast<int>(wide.size()));
      CString rel = entryName;
      rel.Replace(from.ident, to.ident);
      rel.Replace(u'/', u'\\');
      while (!rel.IsEmpty() && rel[rel.GetLength() - 1] == u'\\') rel = rel.Left(rel.GetLength() - 1);
      const CString stagePath = stageSlash + rel;
      const CString realPath = project + u"\\" + rel;
      if (info.size == 0) {
        if (!rel.IsEmpty()) staged.Make(Native(stagePath));
        continue;
      }
      staged.MakeParent(Native(stagePath));
      std::string bytes;
      bytes.reserve(static_cast<size_t>(info.size));
      const auto read = zip.Read(i, nullptr, kMaxEntrySize, [&bytes](const void* d, size_t n) {
        bytes.append(static_cast<const char*>(d), n);
        return true;
      });
      if (read != platform::zip::ReadResult::Ok) continue;
      const bool text = bytes.find('\0') == std::string::npos;
      const CString fileName = FileNameOf(entryName);
      const bool resWork = StartsWith(entryName, u"res-work/") || StartsWith(entryName, u"res-work\\");
      if (resWork) {
        if (text && fileName.CompareNoCase(u"ui-pos.txt") == 0) {
          staged.Make(stageResWork);
          GfxWriteUIPosMainTextFile(stage, to.dotted, to.ident, kModelId, moduleNames, version, apiBase);
          ++count;
        } else if (text && fileName.CompareNoCase(u"1.run-code-gen.bat") == 0) {
          WriteCodeGenBatchFile(stagePath, GenProgramFolder(), project, u"");
          ++count;
        } else if (!text) {
          staged.Make(stageResWork);
          GfxWriteUIPosResourceFiles(stage, fileName, reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                                     moduleNames);
        }
        continue;
      }
      if (fileName.CompareNoCase(rc2Name) == 0) continue;  // the UI position writer makes the new one
      const bool mayWrite = overwrite || !projectExisted || !ExistsNative(Native(realPath));
      if (!text) {
        if (mayWrite && WriteStaged(Native(stagePath), bytes, staged)) ++count;
        continue;
      }
      if (fileName.CompareNoCase(u"ui-pos.txt") == 0) {
        staged.Make(stageResWork);
        GfxWriteUIPosMainTextFile(stage, to.dotted, to.ident, kModelId, moduleNames, version, apiBase);
        ++count;
        continue;
      }
      if (fileName.CompareNoCase(sampleUiPos) == 0) {
        ++count;
        continue;
      }
      if (fileName.CompareNoCase(u"vexa_interface.cpp") == 0) {
        WriteVexaInterfaceSourceFile(stagePath, newName, moduleText, contextText, screens);
        ++count;
        continue;
      }
      if (fileName.CompareNoCase(u"1.run-code-gen.bat") == 0) {
        WriteCodeGenBatchFile(stagePath, GenProgramFolder(), project, u"");
        ++count;
        continue;
      }
      decoded_text_s d = DecodeText(bytes);
      const CString ext = LowerExtension(fileName);
      const bool xml = ext == u".vcxproj" || ext == u".filters";
      ReplaceAll(d.text, u8From.dotted, xml ? u8To.dottedXml : u8To.dotted);
      ReplaceAll(d.text, u8From.lowerHyphen, u8To.lowerHyphen);
      ReplaceAll(d.text, u8From.ident, u8To.ident);
      ReplaceAll(d.text, u8From.upperIdent, u8To.upperIdent);
      ReplaceAll(d.text, u8From.upperUnderscore, u8To.upperUnderscore);
      if (ext == u".vcxproj") {
        ReplaceAll(d.text, "<ClCompile Include=\"src\\" + u8NewView + ".cpp\" />", u8CompileLines);
        ReplaceAll(d.text, "<ClInclude Include=\"src\\" + u8NewView + ".h\" />", u8IncludeLines);
      } else if (ext == u".filters") {
        ReplaceAll(d.text, "<ClCompile Include=\"src\\" + u8NewView + ".cpp\">", u8FilterCompile);
        ReplaceAll(d.text, "<ClCompile Include=\"src\\" + u8NewView + ".h\">", u8FilterInclude);
      }
      const int dot = fileName.ReverseFind(u'.');
      const CString baseName = dot >= 0 ? fileName.Left(dot) : fileName;
      if (baseName == sampleView) {
        const CString fileExt = dot >= 0 ? fileName.Mid(dot) : CString();
        for (size_t k = 0; k < modules.size(); ++k) {
          std::string view = d.text;
          ReplaceAll(view, u8NewView, U8(modules[k].stem));
          ReplaceAll(view, "1/*--VEXA-DB-LEFT-NTH--*/", std::to_string(2 * k + 1) + "/*--VEXA-DB-LEFT-NTH--*/");
          ReplaceAll(view, "2/*--VEXA-DB-RIGHT-NTH--*/", std::to_string(2 * k + 2) + "/*--VEXA-DB-RIGHT-NTH--*/");
          const CString viewPath = stageSlash + u"src\\" + modules[k].stem + fileExt;
          if (WriteStaged(Native(viewPath), EncodeText(view, d.utf8, false), staged)) ++count;
        }
        continue;
      }
      if (mayWrite && WriteStaged(Native(stagePath), EncodeText(d.text, d.utf8, true), staged)) ++count;
    }
  }

  // Files the staging folder would replace in the project.
  std::vector<std::string> files;
  std::vector<CString> existing;
  for (fs::recursive_directory_iterator it(stageNative, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    const std::string rel = it->path().string().substr(stageNative.size() + 1);
    files.push_back(rel);
    if (projectExisted && ExistsNative(projectNative + "/" + rel)) {
      CString shown(platform::Utf8ToWide(rel).c_str());
      shown.Replace(u'/', u'\\');
      existing.push_back(shown);
    }
  }
  if (!existing.empty()) {
    CString q = u"These files of the project exist and will be replaced:\n";
    for (size_t i = 0; i < existing.size() && static_cast<int>(i) < kQuestionListMax; ++i) q += existing[i] + u"\n";
    if (static_cast<int>(existing.size()) > kQuestionListMax)
      q.AppendFormat(u"... and %d more\n", static_cast<int>(existing.size()) - kQuestionListMax);
    q.AppendFormat(u"\nFolder : %s\n\nReplace them?", project.GetString());
    if (ShowMessage(q, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      fs::remove_all(stageNative, ec);
      return GEN_DECLINED;
    }
  }
  // Into a new (still empty) project folder the staging folder moves whole.
  std::error_code e1;
  const bool movedWhole =
      !projectExisted && fs::remove(projectNative, e1) && ::rename(stageNative.c_str(), projectNative.c_str()) == 0;
  if (!movedWhole) {
    MakeFolders(projectNative);
    FolderCache placed;
    for (const std::string& rel : files) {
      const std::string to2 = projectNative + "/" + rel;
      placed.MakeParent(to2);
      // rename() replaces a link in the project's place, never follows it.
      ::rename((stageNative + "/" + rel).c_str(), to2.c_str());
    }
  }
  fs::remove_all(stageNative, ec);

  // The outside code generator, from the program folder, over the project.
  const CString program = GenProgramFolder();
  m_lastCodeGenArgs.clear();
  m_lastCodeGenArgs.push_back(program + u"CodeGenerator.exe");
  m_lastCodeGenArgs.push_back(u"/c");
  m_lastCodeGenArgs.push_back(u"/m_db=" + GenSettingsFolder() + u"app-settings.db");
  m_lastCodeGenArgs.push_back(u"/src=" + project);
  m_lastCodeGenArgs.push_back(project + u"\\res-work\\ui-pos.txt");
  std::vector<std::string> args;
  args.push_back(Native(m_lastCodeGenArgs[0]));
  args.push_back("/c");
  args.push_back("/m_db=" + Native(GenSettingsFolder() + u"app-settings.db"));
  args.push_back("/src=" + projectNative);
  args.push_back(Native(m_lastCodeGenArgs[4]));
  DWORD exitCode = 0;
  GfxRunProgram(args, INFINITE, &exitCode);
  return count;
}

// ---- the command ---------------------------------------------------------------------------------

int CPlugInColDefCore::RunGenerateDll() {
  // 1. The work folder.
  CString work = m_pConfig ? CString(m_pConfig->work_src_path) : CString();
  if (work.IsEmpty()) work = m_szDefaultWorkDir;
  work = WithFolderSuffix(work);
  if (m_pConfig) {
    const int n = work.GetLength() < MAX_PATH - 1 ? work.GetLength() : MAX_PATH - 1;
    for (int i = 0; i < n; ++i) m_pConfig->work_src_path[i] = work[i];
    m_pConfig->work_src_path[n] = 0;
  }
  if (work.IsEmpty()) return 0;
  // 2. The target folder; a company id that is not one folder name makes none.
  CString company = m_pUser ? CString(LOGIN_INFO_GET_W(*m_pUser, com_id).c_str()) : CString();
  if (company.Find(u'\\') >= 0 || company.Find(u'/') >= 0 || company.Find(u':') >= 0 || company == u"." ||
      company == u"..") {
    ShowMessage(u"FAILED", u"ERROR", MB_OK | MB_ICONERROR);
    return 0;
  }
  CString target;
  target.Format(u"%s%s\\PlugIn\\", work.GetString(), company.GetString());
  MakeFolders(Native(target));
  // 3. The DLL version from edit 568 ("code/version").
  CString field = m_strCodeField;
  field.Trim();
  if (field.GetLength() >= 4 && field.GetLength() <= 50) {
    const int slash = field.Find(u'/');
    CString version = slash >= 0 ? field.Mid(slash + 1) : CString();
    if (version.GetLength() > 21) version = version.Left(21);
    m_strDllVersion = version;
    m_dwDllVersion = StrText2VersionNumber(version);
  }
  // 4. Unsaved rows of the shown tab first.
  bool modified = false;
  for (CVexaTabTitleRecord* row : m_pTabRows)
    if (row && row->IsModified()) modified = true;
  for (CVexaColsRecord* row : m_pColsRows)
    if (row && row->IsModified()) modified = true;
  if (modified) SaveFieldDefines(m_nTabIdx, 1, nullptr, nullptr);
  // 5. The question.
  const TCHAR* moduleText = m_pszKept[COLDEF_TEXT_TAB_TITLES];
  CString joined;
  if (!moduleText) {
    for (int i = 0; i < 4; ++i) joined += (i ? u"\r" : u"") + m_strScreenTabTitles[i];
    moduleText = joined;
  }
  CString q = u"DLL's sub views as follows\n-----------------\n";
  int listed = 0;
  {
    CString rest = moduleText;
    int start = 0;
    for (int k = 0; k < m_nScreenCount; ++k) {
      if (start > rest.GetLength()) break;
      int cr = rest.Find(u'\r', start);
      const int end = cr < 0 ? rest.GetLength() : cr;
      CString line = rest.Mid(start, end - start);
      start = end + 1;
      if (start < rest.GetLength() && cr >= 0 && rest[start] == u'\n') ++start;
      if (line.IsEmpty()) continue;
      const int semi = line.Find(u';');
      q.AppendFormat(u"Module : %s\n", (semi >= 0 ? line.Left(semi) : line).GetString());
      ++listed;
      if (cr < 0) break;
    }
  }
  q.AppendFormat(u"\n-----------------\n View count is %d\nWork Folder : %s\n\n\n", listed, target.GetString());
  if (ShowMessage(q, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  // 6. The generation.
  CString code = m_strModuleCode;
  code.Trim();
  int result = 0;
  if (!code.IsEmpty() && IsValidModuleCode(code)) {
    CString ident = GenIdentifier(code);
    if (ident.GetLength() > 49) ident = ident.Left(49);
    m_strDllName = ident;
    result = GenerateVexaLibSample(target, u"quordel", code, ident, m_dwDllVersion, 1, 3000);
  }
  // 7. The outcome (none when the user kept the existing files).
  if (result == GEN_DECLINED) return result;
  if (result >= 1)
    ShowMessage(u"SUCCESS", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ShowMessage(u"FAILED", u"ERROR", MB_OK | MB_ICONERROR);
  return result;
}

// ---- the window ----------------------------------------------------------------------------------

void CPlugInColDefDlg::OnGenerateDLL() {
  PullControls();
  RunGenerateDll();
  OnCoreStateChanged();
}

namespace {

BOOL RunGenerate(CPlugInColDefDlg& dlg) {
  dlg.OnGenerateDLL();
  return TRUE;
}

const bool kGenerateAdded = CPlugInColDefDlg::AddCommandHandlers({
    {IDC_COLDEF_BTN_GENERATE, BN_CLICKED, &RunGenerate},
});

}  // namespace
