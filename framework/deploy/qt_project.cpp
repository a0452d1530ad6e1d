// qmake project reader and the Visual Studio 2019 files written from it.
#include "qt_project.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/stdio.h"
#include "str_small.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameKey(std::string_view a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

std::string RemovePwd(std::string_view item) {
  static constexpr std::string_view kPwd = "$$PWD/";
  std::string out;
  size_t pos = 0;
  while (pos < item.size()) {
    const size_t hit = item.find(kPwd, pos);
    if (hit == std::string_view::npos) {
      out.append(item.substr(pos));
      break;
    }
    out.append(item.substr(pos, hit - pos));
    pos = hit + kPwd.size();
  }
  return out;
}

std::string XmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<std::string_view> SplitItems(std::string_view value) {
  std::vector<std::string_view> items;
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
    const size_t start = i;
    while (i < value.size() && value[i] != ' ' && value[i] != '\t') ++i;
    if (i > start) items.push_back(value.substr(start, i - start));
  }
  return items;
}

// One item kind of the project: its element and its filter.
struct item_kind_s {
  const char* key;
  const char* element;
  const char* filter;
};
constexpr item_kind_s kItemKinds[] = {
    {"SOURCES", "ClCompile", "Source Files"},
    {"HEADERS", "QtMoc", "Header Files"},
    {"FORMS", "QtUic", "Form Files"},
    {"RESOURCES", "QtRcc", "Resource Files"},
};

class Collector {
 public:
  explicit Collector(qt_pro_info_s* out) : out_(out) {}

  void Add(std::string_view key, std::string_view value) {
    if (SameKey(key, "TARGET")) {
      std::string name = QtProCleanName(std::string(value));
      if (!name.empty()) {
        out_->name = std::move(name);
        out_->hasTarget = true;
      }
      return;
    }
    if (SameKey(key, "TEMPLATE")) {
      out_->templ.assign(value);
      return;
    }
    if (SameKey(key, "DEFINES")) {
      for (std::string_view item : SplitItems(value))
        if (defines_.insert(std::string(item)).second) out_->defines.append(item).append(";");
      return;
    }
    if (SameKey(key, "INCLUDEPATH")) {
      for (std::string_view raw : SplitItems(value)) {
        std::string item = RemovePwd(raw);
        if (!item.empty() && includes_.insert(item).second) out_->includes.append(item).append(";");
      }
      return;
    }
    for (const item_kind_s& kind : kItemKinds) {
      if (!SameKey(key, kind.key)) continue;
      std::vector<std::string> items;
      bool added = false;
      for (std::string_view raw : SplitItems(value)) {
        std::string item = XmlEscape(RemovePwd(raw));
        if (item.empty()) continue;
        std::string entry = std::string("\t<") + kind.element + " Include=\"" + item + "\"/>\n";
        if (project_.insert(entry).second) {
          out_->projectEntries.push_back(std::move(entry));
          added = true;
        }
        items.push_back(std::move(item));
      }
      if (!added) return;
      for (const std::string& item : items) {
        std::string entry = std::string("\t<") + kind.element + " Include=\"" + item + "\">\n\t\t<Filter>" +
                            kind.filter + "</Filter>\n\t</" + kind.element + ">\n";
        if (filters_.insert(entry).second) out_->filterEntries.push_back(std::move(entry));
      }
      return;
    }
  }

 private:
  qt_pro_info_s* out_;
  std::unordered_set<std::string> defines_, includes_, project_, filters_;
};

// The next line as a text-mode read of at most QT_PRO_LINE_MAX characters
// gives it (CR LF read as '\n'); its text ends at a zero byte. False at the end.
bool NextLine(const char* bytes, size_t size, size_t* pos, std::string* line) {
  if (*pos >= size) return false;
  line->clear();
  while (*pos < size && line->size() < QT_PRO_LINE_MAX) {
    char c = bytes[*pos];
    if (c == '\r' && *pos + 1 < size && bytes[*pos + 1] == '\n') {
      ++*pos;
      c = '\n';
    }
    ++*pos;
    line->push_back(c);
    if (c == '\n') break;
  }
  const size_t nul = line->find('\0');
  if (nul != std::string::npos) line->resize(nul);
  return true;
}

// ---- writing

std::string Utf8(const TCHAR* text) { return text ? platform::WideToUtf8(text) : std::string(); }

std::string NewUuid() {
  TCHAR buf[40] = {};
  if (StrUuidCreate(buf, 40) == 0) return std::string();
  return Utf8(buf);
}

std::string SolutionText(const std::string& name, const std::string& typeUuid, const std::string& solutionUuid,
                         const std::string& projectUuid) {
  std::string s;
  s += "\nMicrosoft Visual Studio Solution File, Format Version 12.00\n";
  s += "# Visual Studio Version 16\n";
  s += "VisualStudioVersion = 16.0.31229.75\n";
  s += "MinimumVisualStudioVersion = 10.0.40219.1\n";
  s += "Project(\"" + typeUuid + "\") = \"" + name + "\", \"" + name + ".vcxproj\", \"" + projectUuid + "\"\n";
  s += "EndProject\n";
  s += "Global\n";
  s += "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution\n";
  s += "\t\tDebug|x64 = Debug|x64\n";
  s += "\t\tRelease|x64 = Release|x64\n";
  s += "\tEndGlobalSection\n";
  s += "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution\n";
  for (const char* cfg : {"Debug", "Release"}) {
    s += "\t\t" + projectUuid + "." + cfg + "|x64.ActiveCfg = " + cfg + "|x64\n";
    s += "\t\t" + projectUuid + "." + cfg + "|x64.Build.0 = " + cfg + "|x64\n";
  }
  s += "\tEndGlobalSection\n";
  s += "\tGlobalSection(SolutionProperties) = preSolution\n";
  s += "\t\tHideSolutionNode = FALSE\n";
  s += "\tEndGlobalSection\n";
  s += "\tGlobalSection(ExtensibilityGlobals) = postSolution\n";
  s += "\t\tSolutionGuid = " + solutionUuid + "\n";
  s += "\tEndGlobalSection\n";
  s += "EndGlobal\n";
  return s;
}

bool IsLibTemplate(const std::string& templ) {
  return templ.size() == 3 && (templ[0] | 0x20) == 'l' && (templ[1] | 0x20) == 'i' && (templ[2] | 0x20) == 'b';
}

std::string ProjectText(const qt_pro_info_s& info, const std::string& projectUuid, const std::string& qtVersion) {
  static const char* const kCfgs[] = {"Debug", "Release"};
  const char* type = IsLibTemplate(info.templ) ? "StaticLibrary" : "Application";
  std::string qtIncludes = "$(QTDIR)\\include";
  for (const char* m : {"QtCore", "QtGui", "QtWidgets", "QtQml", "QtSql", "QtXml", "QtZlib", "QtSerialPort",
                        "QtCharts", "QtOpenGL", "QtQuick"})
    qtIncludes += std::string(";$(QTDIR)\\include\\") + m;

  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  s += "<Project DefaultTargets=\"Build\" ToolsVersion=\"16.0\" "
       "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n";
  s += "  <ItemGroup Label=\"ProjectConfigurations\">\n";
  for (const char* cfg : kCfgs) {
    s += std::string("    <ProjectConfiguration Include=\"") + cfg + "|x64\">\n";
    s += std::string("      <Configuration>") + cfg + "</Configuration>\n";
    s += "      <Platform>x64</Platform>\n";
    s += "    </ProjectConfiguration>\n";
  }
  s += "  </ItemGroup>\n";
  s += "  <PropertyGroup Label=\"Globals\">\n";
  s += "    <ProjectGuid>" + projectUuid + "</ProjectGuid>\n";
  s += "    <Keyword>QtVS_v304</Keyword>\n";
  s += "    <WindowsTargetPlatformVersion>10.0</WindowsTargetPlatformVersion>\n";
  s += "    <QtMsBuild Condition=\"'$(QtMsBuild)'=='' or !Exists('$(QtMsBuild)\\qt.targets')\">"
       "$(MSBuildProjectDirectory)\\QtMsBuild</QtMsBuild>\n";
  s += "  </PropertyGroup>\n";
  s += "  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.Default.props\" />\n";
  for (const char* cfg : kCfgs) {
    s += std::string("  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='") + cfg +
         "|x64'\" Label=\"Configuration\">\n";
    s += std::string("    <ConfigurationType>") + type + "</ConfigurationType>\n";
    s += "    <PlatformToolset>v142</PlatformToolset>\n";
    s += "  </PropertyGroup>\n";
  }
  s += "  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.props\" />\n";
  s += "  <ImportGroup Condition=\"Exists('$(QtMsBuild)\\qt_defaults.props')\">\n";
  s += "    <Import Project=\"$(QtMsBuild)\\qt_defaults.props\" />\n";
  s += "  </ImportGroup>\n";
  for (const char* cfg : kCfgs) {
    s += std::string("  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='") + cfg +
         "|x64'\" Label=\"QtSettings\">\n";
    s += "    <QtInstall>" + XmlEscape(qtVersion) + "_msvc2017_64</QtInstall>\n";
    s += "    <QtModules>core;gui;widgets;qml;sql;xml;</QtModules>\n";
    s += std::string("    <QtBuildConfig>") + (cfg[0] == 'D' ? "debug" : "release") + "</QtBuildConfig>\n";
    s += "  </PropertyGroup>\n";
  }
  s += "  <Target Name=\"QtMsBuildNotFound\" BeforeTargets=\"CustomBuild;ClCompile\" "
       "Condition=\"!Exists('$(QtMsBuild)\\qt.targets') or !Exists('$(QtMsBuild)\\Qt.props')\">\n";
  s += "    <Message Importance=\"High\" Text=\"QtMsBuild: could not locate qt.targets, qt.props; "
       "project may not build correctly.\" />\n";
  s += "  </Target>\n";
  s += "  <ImportGroup Label=\"ExtensionSettings\" />\n";
  s += "  <ImportGroup Label=\"Shared\" />\n";
  for (const char* cfg : kCfgs) {
    s += std::string("  <ImportGroup Label=\"PropertySheets\" Condition=\"'$(Configuration)|$(Platform)'=='") + cfg +
         "|x64'\">\n";
    s += "    <Import Project=\"$(UserRootDir)\\Microsoft.Cpp.$(Platform).user.props\" "
         "Condition=\"exists('$(UserRootDir)\\Microsoft.Cpp.$(Platform).user.props')\" Label=\"LocalAppDataPlatform\" />\n";
    s += "    <Import Project=\"$(QtMsBuild)\\Qt.props\" />\n";
    s += "  </ImportGroup>\n";
  }
  s += "  <PropertyGroup Label=\"UserMacros\" />\n";
  for (const char* cfg : kCfgs) {
    s += std::string("  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='") + cfg + "|x64'\">\n";
    s += "    <OutDir>bin\\$(Configuration)\\</OutDir>\n";
    s += "    <IntDir>obj\\$(Platform)\\$(Configuration)\\</IntDir>\n";
    s += "    <TargetName>$(ProjectName)</TargetName>\n";
    s += "  </PropertyGroup>\n";
  }
  for (const char* cfg : kCfgs) {
    const bool debug = cfg[0] == 'D';
    s += std::string("  <ItemDefinitionGroup Condition=\"'$(Configuration)|$(Platform)'=='") + cfg + "|x64'\">\n";
    s += "    <ClCompile>\n";
    s += "      <AdditionalIncludeDirectories>" + XmlEscape(info.includes) +
         "libs;libs/include;common;charts;ctrls;comm_data;delegates;" + qtIncludes +
         ";%(AdditionalIncludeDirectories)</AdditionalIncludeDirectories>\n";
    s += "      <PreprocessorDefinitions>" + XmlEscape(info.defines) +
         "_AMD64_;WND_SHOW_ANINAMION_SLIDE;BUILD_DATE=&quot;%(AccessedTime)&quot;;"
         "%(PreprocessorDefinitions)</PreprocessorDefinitions>\n";
    if (debug) {
      s += "      <Optimization>Disabled</Optimization>\n";
      s += "      <DebugInformationFormat>ProgramDatabase</DebugInformationFormat>\n";
      s += "      <RuntimeLibrary>MultiThreadedDebugDLL</RuntimeLibrary>\n";
    } else {
      s += "      <Optimization>MaxSpeed</Optimization>\n";
      s += "      <DebugInformationFormat>None</DebugInformationFormat>\n";
      s += "      <RuntimeLibrary>MultiThreadedDLL</RuntimeLibrary>\n";
    }
    s += "      <TreatWChar_tAsBuiltInType>true</TreatWChar_tAsBuiltInType>\n";
    s += "      <MultiProcessorCompilation>true</MultiProcessorCompilation>\n";
    s += "    </ClCompile>\n";
    s += "    <Link>\n";
    s += "      <SubSystem>Windows</SubSystem>\n";
    s += std::string("      <GenerateDebugInformation>") + (debug ? "true" : "false") + "</GenerateDebugInformation>\n";
    s += "      <AdditionalDependencies>%(AdditionalDependencies)</AdditionalDependencies>\n";
    s += "      <AdditionalLibraryDirectories>libs;libs\\win32_x86;$(Qt_LIBS)</AdditionalLibraryDirectories>\n";
    s += "    </Link>\n";
    s += "  </ItemDefinitionGroup>\n";
  }
  s += "  <ItemGroup>\n";
  for (const std::string& e : info.projectEntries) s += e;
  s += "  </ItemGroup>\n";
  s += "  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.targets\" />\n";
  s += "  <ImportGroup Condition=\"Exists('$(QtMsBuild)\\qt.targets')\">\n";
  s += "    <Import Project=\"$(QtMsBuild)\\qt.targets\" />\n";
  s += "  </ImportGroup>\n";
  s += "  <ImportGroup Label=\"ExtensionTargets\" />\n";
  s += "</Project>\n";
  return s;
}

std::string FiltersText(const qt_pro_info_s& info) {
  struct filter_s {
    const char* name;
    const char* id;
    const char* extensions;  // null: none
  };
  static const filter_s kFilters[] = {
      {"Source Files", "{4FC737F1-C7A5-4376-A066-2A32D752A2FF}", "cpp;c;cc;cxx;def;odl;idl;hpj;bat;asm;asmx"},
      {"Header Files", "{93995380-89BD-4b04-88EB-625FBE52EBFB}", "h;hh;hpp;hxx;hm;inl;inc;xsd"},
      {"Resource Files", "{67DA6AB6-F800-4c08-8B7A-83BB121AAD01}",
       "qrc;rc;ico;cur;bmp;dlg;rc2;rct;bin;rgs;gif;jpg;jpeg;jpe;resx;tiff;tif;png;wav;mfcribbon-ms"},
      {"Form Files", "{99349809-55BA-4b9d-BF79-8FDBB0286EB3}", "ui"},
      {"Translation Files", "{639EADAA-A684-42e4-A9AD-28FC9BCB8F7C}", "ts"},
      {"Source Files\\common", "{2A4D7F1E-6C0B-4E38-9D61-0C5B1E7A3F01}", nullptr},
      {"Source Files\\libs", "{5E9C2B47-8D13-4F6A-A2C4-7B0E3D9F1A02}", nullptr},
      {"Source Files\\charts", "{8B1F6D23-4A7E-4C95-B3D8-2E6F0A5C7B03}", nullptr},
      {"Source Files\\ctrls", "{C4E8A951-2F36-4B7D-8E1A-9D3C5F6B2E04}", nullptr},
      {"Source Files\\comm_data", "{D7A3F285-6B9E-4E1C-A4F7-1C8B2D0E9F05}", nullptr},
      {"Header Files\\delegates", "{E1B5C7D9-3A4F-4D82-9B6E-5F0A8C2D7E06}", nullptr},
      {"Source Files\\charts", "{F6D2E8A4-7C1B-4A93-8D5F-3B9E0C4A6F07}", nullptr},
  };
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  s += "<Project ToolsVersion=\"4.0\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n";
  s += "  <ItemGroup>\n";
  for (const filter_s& f : kFilters) {
    s += std::string("    <Filter Include=\"") + f.name + "\">\n";
    s += std::string("      <UniqueIdentifier>") + f.id + "</UniqueIdentifier>\n";
    if (f.extensions) s += std::string("      <Extensions>") + f.extensions + "</Extensions>\n";
    s += "    </Filter>\n";
  }
  s += "  </ItemGroup>\n";
  s += "  <ItemGroup>\n";
  for (const std::string& e : info.filterEntries) s += e;
  s += "\t<ResourceCompile Include=\"$pro_name$.rc\"/>\n";
  s += "\t<None Include=\"$pro_name$.ico\">\n\t\t<Filter>Resource Files</Filter>\n\t</None>\n";
  s += "\t<None Include=\"$pro_name$.def\">\n\t\t<Filter>Resource Files</Filter>\n\t</None>\n";
  s += "  </ItemGroup>\n";
  s += "</Project>\n";
  return s;
}

bool ReadWholeFile(const TCHAR* path, std::string* bytes) {
  FILE* f = tfopen(path, u"rb");
  if (!f) return false;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

std::string QtProCleanName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name)
    if (c != '/' && c != '\\' && c != '"') out += c;
  // Removing one ".." may join two dots into another: repeat until none is left.
  for (size_t hit; (hit = out.find("..")) != std::string::npos;) out.erase(hit, 2);
  return std::string(Trim(out));
}

void QtProReadText(const char* bytes, size_t size, qt_pro_info_s* out) {
  if (!out) return;
  *out = qt_pro_info_s();
  if (!bytes || size == 0) return;
  size_t pos = 0;
  if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) pos = 3;
  Collector collector(out);
  std::string raw;
  std::string key;
  bool continues = false;
  while (NextLine(bytes, size, &pos, &raw)) {
    std::string_view line = raw;
    const size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    const bool endsInBackslash = line.back() == '\\';
    std::string_view value;
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos) {
      std::string_view k = Trim(line.substr(0, eq));
      if (!k.empty() && (k.back() == '+' || k.back() == '-')) k.remove_suffix(1);
      key.assign(Trim(k));
      value = line.substr(eq + 1);
      while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    } else if (continues) {
      value = line;
    } else {
      key.clear();
      continues = endsInBackslash;
      continue;
    }
    if (!value.empty() && (value.back() == '+' || value.back() == '-' || value.back() == '\\')) value.remove_suffix(1);
    value = Trim(value);
    if (!value.empty() && !key.empty()) collector.Add(key, value);
    continues = endsInBackslash;
  }
}

int GfxConvertQtPro2VcProject(const TCHAR* proFile, const TCHAR* outPrefix, const TCHAR* defaultName, int unused,
                              const TCHAR* qtVersion) {
  (void)unused;
  if (!proFile || !outPrefix || !defaultName) return 0;
  std::string bytes;
  if (!ReadWholeFile(proFile, &bytes)) return 0;
  qt_pro_info_s info;
  QtProReadText(bytes.data(), bytes.size(), &info);
  if (!info.hasTarget) info.name = QtProCleanName(Utf8(defaultName));
  if (info.name.empty()) return 0;

  const std::string typeUuid = NewUuid(), solutionUuid = NewUuid(), projectUuid = NewUuid();
  if (typeUuid.empty() || solutionUuid.empty() || projectUuid.empty()) return 0;

  const std::u16string base = std::u16string(outPrefix) + platform::Utf8ToWide(info.name);
  const char16_t* const kExts[3] = {u".sln", u".vcxproj", u".vcxproj.filters"};
  FILE* files[3] = {};
  bool ok = true;
  for (int i = 0; i < 3 && ok; ++i) {
    files[i] = tfopen((base + kExts[i]).c_str(), u"wt");
    ok = files[i] != nullptr;
  }
  if (ok) {
    const std::string texts[3] = {SolutionText(info.name, typeUuid, solutionUuid, projectUuid),
                                  ProjectText(info, projectUuid, Utf8(qtVersion)), FiltersText(info)};
    for (int i = 0; i < 3 && ok; ++i) ok = std::fwrite(texts[i].data(), 1, texts[i].size(), files[i]) == texts[i].size();
  }
  for (FILE* f : files)
    if (f && std::fclose(f) != 0) ok = false;
  return ok ? 3 : 0;
}
