// The project files of a generated Qt project: the qmake project, the Visual
// Studio solution, project and filters, the main source and the shared sources
// under "common/".
#include <cstring>

#include "codegen_qt_internal.h"
#include "codegen_qt_project.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"

using namespace codegen_qt;
using platform::StrFormatT;

namespace {

// Builds the text of a generated Qt project in memory and writes it out as UTF-8. One compile mode
// number picks program, static or dynamic library for both qmake and Visual Studio. The text
// buffers of the run are the shared state: CodeGenWriteQtCommonSources writes the fixed sources
// and appends their entries there, and the project writers paste those buffers in unchanged, so it
// has to run before them. A null run or buffer counts as empty text. The main source draws on
// separate buffers for includes, window creation and retranslation. Writers return the number of
// files written, so 0 means none.
u16 Buf(const TCHAR* b) { return b ? u16(b) : u16(); }

}  // namespace

// Modes 1 and 2 make a program; any other number, 0 included, falls through to a library. The same
// numbers are tested again in the functions below and in the writers' app flags, so a new mode has
// to be added in all these places or the qmake and Visual Studio projects would build different
// things.
const char16_t* CodeGenQtTemplateLine(int mode) { return mode == 1 || mode == 2 ? u"TEMPLATE = app\n" : u"TEMPLATE = lib\n"; }
// The lib template alone gives a shared library in qmake, so staticlib is what sets modes 3 and 4
// apart. Mode 4 yields TEMPLATE = lib plus CONFIG += staticlib, while mode 5 yields TEMPLATE = lib
// with no CONFIG line.
const char16_t* CodeGenQtConfigLine(int mode) {
  if (mode == 1 || mode == 2) return u"CONFIG += c++11\n";
  if (mode == 3 || mode == 4) return u"CONFIG += staticlib\n";
  return u"";
}
// These words are MSBuild's own ConfigurationType values and go into the project file as they are,
// so their spelling must not change.
const char16_t* CodeGenQtConfigurationType(int mode) {
  if (mode == 1 || mode == 2) return u"Application";
  if (mode == 3 || mode == 4) return u"StaticLibrary";
  return u"DynamicLibrary";
}
// Debug is the second mode of each pair: 2 for programs, 4 for static libraries. Other modes,
// unknown ones included, read as release.
const char16_t* CodeGenQtModeText(int mode) { return mode == 2 || mode == 4 ? u"debug" : u"release"; }

// Only builds text and touches no disk. qmake evaluates a project file from top to bottom, so
// blocks that use a variable must stay below the one that sets it.
u16 CodeGenQtProText(const qt_project_info_s& info, const ui_layout_file_ptrs_s* run) {
  const bool app = info.compile_mode == 1 || info.compile_mode == 2;
  const u16 dashes = u"#-------------------------------------------------\n";
  u16 t = dashes + u"#\n# Project " + info.target + u"\n#\n# Created " + info.created + u"\n#\n" + dashes + u"\n";
  // Modules that a Qt installation may lack are taken only when present, so the
  // project builds with the base modules alone.
  t += u"QT       += core gui sql network\n"
       u"qtHaveModule(qml): QT += qml\n"
       u"qtHaveModule(charts): QT += charts\n"
       u"qtHaveModule(serialport): QT += serialport\n"
       u"qtHaveModule(svg): QT += svg\n"
       u"greaterThan(QT_MAJOR_VERSION, 4): QT += widgets printsupport\n\n";
  // TARGET has to come before the deployment rules further down, because $${TARGET} there is
  // expanded at the moment qmake reads the line.
  t += u"TARGET = " + info.target + u"\n" + CodeGenQtTemplateLine(info.compile_mode) +
       CodeGenQtConfigLine(info.compile_mode) + u"\n";
  t += u"# The following define makes your compiler emit warnings if you use\n"
       u"# any feature of Qt which has been marked as deprecated (the exact warnings\n"
       u"# depend on your compiler).\n"
       u"DEFINES += QT_DEPRECATED_WARNINGS WND_SHOW_ANINAMION_SLIDE\n\n";
  // Only a program lists its translations here; a library leaves the variable empty. The text
  // after # is a qmake comment that runs to the end of the line, so live values must stay in front
  // of it.
  t += u"TRANSLATIONS += " + (app ? info.translations : u16()) + u" #lang/ko_KR.ts lang/ja_JP.ts lang/en_US.ts lang/zh_CN.ts\n\n";
  t += u"DEFINES += BUILD_DATE=" + info.build_date + u"\n\n";
  // The buffer holds entries that each begin with a backslash, a line break and a tab, so the list
  // continues from this line. With one shared source the result is "SOURCES += ", a backslash,
  // then "common/main_api.cpp" on the next line. The blank line after it ends the list.
  t += u"SOURCES += " + Buf(run ? run->pro_sources : nullptr) + u"\n\n";
  t += u"HEADERS += " + Buf(run ? run->pro_headers : nullptr) + u"\n\n";
  t += u"FORMS += " + Buf(run ? run->pro_forms : nullptr) + u"\n\n";
  // The double dollar makes qmake expand TARGET itself, while a single one would be left for the
  // makefile or environment. Android gets no path, so the isEmpty test skips the install step
  // there.
  t += u"# Default rules for deployment.\n"
       u"qnx: target.path = /tmp/$${TARGET}/bin\n"
       u"else: unix:!android: target.path = /opt/$${TARGET}/bin\n"
       u"!isEmpty(target.path): INSTALLS += target\n\n";
  // The resource list is named relative to the project folder, and the Visual Studio project and
  // filters name the same file.
  t += u"RESOURCES += " + info.res_list_name + u"\n\n";
  t += u"INCLUDEPATH += $$PWD/libs $$PWD/libs/include $$PWD/common $$PWD/charts $$PWD/ctrls $$PWD/delegates\n"
       u"DEPENDPATH += $$PWD/libs\n\n";
  t += u"DISTFILES += " + info.translations + u" #lang/en_US.ts lang/ko_KR.ts lang/zh_CN.ts\n\n";
  // The platform block; the library placeholders of its branches stay empty.
  t += u"linux {\n"
       u"    linux-g++ | linux-g++-64 | linux-g++-32 | linux-clang {\n"
       u"        CONFIG(debug, debug|release): BUILD_CFG = linux_debug\n"
       u"        else: BUILD_CFG = linux_release\n"
       u"        DEFINES += PLATFORM_LINUX\n"
       u"        QMAKE_CXXFLAGS += -Wno-unused-parameter\n"
       u"        LIBS += -L$$PWD/libs/linux_g++ \n"
       u"    } else : linux-rasp-pi2-g++ {\n"
       u"        DEFINES += PLATFORM_LINUX PLATFORM_RASPBERRY\n"
       u"        LIBS += -L$$PWD/libs/linux_rasp \n"
       u"    } else : android-clang {\n"
       u"        DEFINES += PLATFORM_ANDROID\n"
       u"        equals(ANDROID_TARGET_ARCH, armeabi-v7a): LIBS += -L$$PWD/libs/android_arm32 \n"
       u"        equals(ANDROID_TARGET_ARCH, arm64-v8a): LIBS += -L$$PWD/libs/android_arm64 \n"
       u"        equals(ANDROID_TARGET_ARCH, x86): LIBS += -L$$PWD/libs/android_x86 \n"
       u"    } else : linux-oe-g++ | aarch64-poky-linux-g++ {\n"
       u"        DEFINES += PLATFORM_LINUX PLATFORM_EMBEDDED\n"
       u"    } else {\n"
       u"        error(\"Unsupported Linux build platform\")\n"
       u"    }\n"
       u"} else : win32 {\n"
       u"    contains(QT_ARCH, x86_64) {\n"
       u"        DEFINES += PLATFORM_WIN64\n"
       u"        LIBS += -L$$PWD/libs/win32_x86 \n"
       u"    }\n"
       u"    win32-g++ {\n"
       u"        DEFINES += PLATFORM_MINGW\n"
       u"        LIBS += -L$$PWD/libs/win32_g++ \n"
       u"    }\n"
       u"} else : macx {\n"
       u"    DEFINES += PLATFORM_MACX\n"
       u"    LIBS += -L$$PWD/libs/macx \n"
       u"} else : ios {\n"
       u"    DEFINES += PLATFORM_IOS\n"
       u"    LIBS += -L$$PWD/libs/ios\n"
       u"} else {\n"
       u"    error(\"Unsupported build platform, only Linux, Windows, Android and Mac (Mac OS and iOS) are "
       u"supported\")\n"
       u"}\n";
  // The section is written only when libraries were found and the release list has text; the debug
  // list is not tested. Windows picks by configuration, while unix links the release list in both.
  if (info.libs_found && !info.release_links.empty())
    t += u"\n# libraries\nwin32:CONFIG(release, debug|release): LIBS += " + info.release_links +
         u"\nelse:win32:CONFIG(debug, debug|release): LIBS += " + info.debug_links + u"\nelse:unix: LIBS += " +
         info.release_links + u"\n\n";
  t += u"\n#QMAKE_CFLAGS += -Wno-unused-variable -Wno-unused-parameter -Wswitch\n"
       u"#QMAKE_CXXFLAGS += -Wno-unused-variable -Wno-unused-parameter -Wswitch\n";
  return t;
}

// The file takes its name from the target, so an empty target is refused along with a null folder.
// A failed write also gives 0.
int CodeGenWriteQtProFile(const TCHAR* workDir, const qt_project_info_s& info, const ui_layout_file_ptrs_s* run) {
  if (!workDir || info.target.empty()) return 0;
  return WriteUtf8(WithSep(workDir) + info.target + u".pro", CodeGenQtProText(info, run), false) ? 1 : 0;
}

// Writes solution, project and filters independently: a failure of one does not stop the next. The
// result runs from 0 to 3, and only 3 means that the set is complete.
int CodeGenWriteQtVsFiles(const TCHAR* workDir, const qt_project_info_s& info, const ui_layout_file_ptrs_s* run) {
  if (!workDir || info.target.empty()) return 0;
  const u16 base = WithSep(workDir) + info.target;
  const bool app = info.compile_mode == 1 || info.compile_mode == 2;
  int written = 0;
  // An id given by the caller is kept, which lets a project keep its identity when generated
  // again; an empty one gets a new UUID on each call. C is used in both the solution and the
  // project file, so it must be fixed once here, before either text is built.
  const u16 A = info.uuid_a.empty() ? NewBracedUuid() : info.uuid_a;
  const u16 B = info.uuid_b.empty() ? NewBracedUuid() : info.uuid_b;
  const u16 C = info.uuid_c.empty() ? NewBracedUuid() : info.uuid_c;
  // The escaped name is for the XML files only. The solution is plain text and takes info.target
  // directly, since an entity such as &amp; would appear there literally.
  const u16 target = XmlEscape(info.target);

  // Solution lines end in CR LF and the nesting of the sections is shown by tabs. The text opens
  // with an empty line ahead of the format header.
  u16 sln = u"\r\nMicrosoft Visual Studio Solution File, Format Version 12.00\r\n# Visual Studio Version 16\r\n"
            u"VisualStudioVersion = 16.0.31229.75\r\nMinimumVisualStudioVersion = 10.0.40219.1\r\n";
  // The project is named by a path relative to the solution, which works because both files share
  // the same base path. The configurations declared here, Debug|x64 and Release|x64, must match
  // those in the project file.
  sln += u"Project(\"" + B + u"\") = \"" + info.target + u"\", \"" + info.target + u".vcxproj\", \"" + C +
         u"\"\r\nEndProject\r\nGlobal\r\n\tGlobalSection(SolutionConfigurationPlatforms) = preSolution\r\n"
         u"\t\tDebug|x64 = Debug|x64\r\n\t\tRelease|x64 = Release|x64\r\n\tEndGlobalSection\r\n"
         u"\tGlobalSection(ProjectConfigurationPlatforms) = postSolution\r\n";
  // Each configuration needs two lines: ActiveCfg maps the solution configuration to one of the
  // project, and Build.0 marks the project to be built in it. Without the second, a solution build
  // would skip the project.
  for (const char16_t* cfg : {u"Debug", u"Release"}) {
    sln += u"\t\t" + C + u"." + cfg + u"|x64.ActiveCfg = " + cfg + u"|x64\r\n";
    sln += u"\t\t" + C + u"." + cfg + u"|x64.Build.0 = " + cfg + u"|x64\r\n";
  }
  sln += u"\tEndGlobalSection\r\n\tGlobalSection(SolutionProperties) = preSolution\r\n\t\tHideSolutionNode = FALSE\r\n"
         u"\tEndGlobalSection\r\n\tGlobalSection(ExtensibilityGlobals) = postSolution\r\n\t\tSolutionGuid = " +
         A + u"\r\n\tEndGlobalSection\r\nEndGlobal\r\n";
  if (WriteUtf8(base + u".sln", sln, false)) ++written;

  const u16 type = CodeGenQtConfigurationType(info.compile_mode);
  // The Qt installation is referred to by a version name, not a path: a version of 5.15.2 becomes
  // 5.15.2_msvc2017_64. A Qt version has to be registered under that name in the Qt Visual Studio
  // Tools for the project to find it.
  const u16 qtInstall = XmlEscape(info.qt_version) + u"_msvc2017_64";
  // The order of the blocks below is part of the format. MSBuild evaluates properties and imports
  // in sequence, so the defaults come first, then the configuration type and toolset, then
  // Microsoft.Cpp.props, then the Qt defaults, and the targets last.
  u16 p = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
          u"<Project DefaultTargets=\"Build\" ToolsVersion=\"16.0\" "
          u"xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
          u"  <ItemGroup Label=\"ProjectConfigurations\">\r\n";
  for (const char16_t* cfg : {u"Debug", u"Release"})
    p += u"    <ProjectConfiguration Include=\"" + u16(cfg) + u"|x64\">\r\n      <Configuration>" + cfg +
         u"</Configuration>\r\n      <Platform>x64</Platform>\r\n    </ProjectConfiguration>\r\n";
  p += u"  </ItemGroup>\r\n  <PropertyGroup Label=\"Globals\">\r\n    <ProjectGuid>" + C +
       u"</ProjectGuid>\r\n    <Keyword>QtVS_v304</Keyword>\r\n    <RootNamespace>" + target +
       u"</RootNamespace>\r\n  </PropertyGroup>\r\n"
       u"  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.Default.props\" />\r\n";
  // This group has to stand between Microsoft.Cpp.Default.props and Microsoft.Cpp.props, as the
  // latter reads the configuration type and toolset when it is imported.
  for (const char16_t* cfg : {u"Debug", u"Release"})
    p += u"  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='" + u16(cfg) +
         u"|x64'\" Label=\"Configuration\">\r\n    <ConfigurationType>" + type +
         u"</ConfigurationType>\r\n    <PlatformToolset>v142</PlatformToolset>\r\n  </PropertyGroup>\r\n";
  // The import is conditional, so the project still loads on a machine where the Qt tools are not
  // installed and QtMsBuild leads to no such file.
  p += u"  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.props\" />\r\n"
       u"  <ImportGroup Condition=\"Exists('$(QtMsBuild)\\qt_defaults.props')\">\r\n"
       u"    <Import Project=\"$(QtMsBuild)\\qt_defaults.props\" />\r\n  </ImportGroup>\r\n";
  // The semicolon is added only after a list that has text, so an empty one leaves no empty entry
  // in front. For example, "a.lib" becomes "a.lib;Qt5SerialPortd.lib", and an empty list gives
  // just "Qt5SerialPortd.lib".
  const u16 debugLibs = XmlEscape(info.debug_libs + (info.debug_libs.empty() ? u"" : u";") + u"Qt5SerialPortd.lib");
  const u16 releaseLibs = XmlEscape(info.release_libs + (info.release_libs.empty() ? u"" : u";") +
                                    u"Qt5SerialPort.lib;Qt5OpenGL.lib;Qt5Svg.lib;Qt5Charts.lib;Qt5PrintSupport.lib;");
  for (const char16_t* cfg : {u"Debug", u"Release"}) {
    // The name is wrapped in a string so that the text is compared; two plain character pointers
    // would be compared by address.
    const bool debug = u16(cfg) == u"Debug";
    // The QtSettings group follows the import of the Qt defaults, so its values override them for
    // the one configuration named in the condition.
    p += u"  <PropertyGroup Condition=\"'$(Configuration)|$(Platform)'=='" + u16(cfg) +
         u"|x64'\" Label=\"QtSettings\">\r\n    <QtInstall>" + qtInstall +
         u"</QtInstall>\r\n    <QtModules>core;gui;widgets;qml;sql;xml;</QtModules>\r\n"
         u"    <QtBuildConfig>" +
         (debug ? u16(u"debug") : u16(u"release")) + u"</QtBuildConfig>\r\n  </PropertyGroup>\r\n";
    // The %(...) items at the end of the lists pull in the values inherited from the property
    // sheets; without them these settings would replace the inherited ones.
    p += u"  <ItemDefinitionGroup Condition=\"'$(Configuration)|$(Platform)'=='" + u16(cfg) +
         u"|x64'\">\r\n    <ClCompile>\r\n      <PreprocessorDefinitions>_AMD64_;WND_SHOW_ANINAMION_SLIDE;"
         u"BUILD_DATE=\"%(AccessedTime)\";%(PreprocessorDefinitions)</PreprocessorDefinitions>\r\n"
         u"    </ClCompile>\r\n    <Link>\r\n      <AdditionalDependencies>" +
         (debug ? debugLibs : releaseLibs) +
         u"%(AdditionalDependencies)</AdditionalDependencies>\r\n      <AdditionalLibraryDirectories>libs;"
         u"libs\\win32_x86;$(Qt_LIBS);%(AdditionalLibraryDirectories)</AdditionalLibraryDirectories>\r\n"
         u"    </Link>\r\n  </ItemDefinitionGroup>\r\n";
  }
  p += u"  <ItemGroup>\r\n    <QtRcc Include=\"" + XmlEscape(info.res_list_name) + u"\" />\r\n  </ItemGroup>\r\n";
  // Only a program has a main.cpp, so libraries leave the entry out. The item buffers hold
  // finished XML elements and are not escaped again, which would turn their tags into text.
  p += u"  <ItemGroup>\r\n" + u16(app ? u"    <ClCompile Include=\"main.cpp\" />\n" : u"") +
       Buf(run ? run->source_items : nullptr) + u"  </ItemGroup>\r\n";
  p += u"  <ItemGroup>\r\n" + Buf(run ? run->header_items : nullptr) + u"  </ItemGroup>\r\n";
  p += u"  <Import Project=\"$(VCTargetsPath)\\Microsoft.Cpp.targets\" />\r\n</Project>\r\n";
  if (WriteUtf8(base + u".vcxproj", p, false)) ++written;

  // This file only arranges the solution explorer's tree and does not affect the build. Its items
  // must name files just as the project file does, or they appear outside their folder.
  u16 f = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
          u"<Project ToolsVersion=\"4.0\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
          u"  <ItemGroup>\r\n";
  // The ids are constants, so the filters stay the same from one generation to the next. The names
  // are a contract as well: the common sources are filed under "Source Files\common", which must
  // exist here, and a nested name needs its parent in the table.
  const struct {
    const char16_t* name;
    const char16_t* id;
    const char16_t* ext;
  } filters[] = {
      {u"Source Files", u"{4FC737F1-C7A5-4376-A066-2A32D752A2FF}", u"cpp;c;cc;cxx;def;odl;idl;hpj;bat;asm;asmx"},
      {u"Header Files", u"{93995380-89BD-4b04-88EB-625FBE52EBFB}", u"h;hh;hpp;hxx;hm;inl;inc;xsd"},
      {u"Resource Files", u"{67DA6AB6-F800-4c08-8B7A-83BB121AAD01}", u"qrc;rc;ico;cur;bmp;dlg;rc2;rct;bin;rgs;gif;jpg;jpeg;jpe;resx;tiff;tif;png;wav;mfcribbon-ms"},
      {u"Form Files", u"{99349809-55BA-4b9d-BF79-8FDBB0286EB3}", u"ui"},
      {u"Source Files\\common", u"{0E3C8A6F-2B1D-4C5E-9A7F-1D2E3F4A5B60}", u"cpp;h"},
      {u"Source Files\\ctrls", u"{1F4D9B70-3C2E-4D6F-8B80-2E3F4A5B6C71}", u"cpp;h"},
  };
  for (const auto& fl : filters)
    f += u"    <Filter Include=\"" + XmlEscape(fl.name) + u"\">\r\n      <UniqueIdentifier>" + fl.id +
         u"</UniqueIdentifier>\r\n      <Extensions>" + fl.ext + u"</Extensions>\r\n    </Filter>\r\n";
  f += u"  </ItemGroup>\r\n  <ItemGroup>\r\n    <QtRcc Include=\"" + XmlEscape(info.res_list_name) +
       u"\">\r\n      <Filter>Resource Files</Filter>\r\n    </QtRcc>\r\n  </ItemGroup>\r\n  <ItemGroup>\r\n" +
       Buf(run ? run->filter_items : nullptr) + u"  </ItemGroup>\r\n</Project>\r\n";
  if (WriteUtf8(base + u".vcxproj.filters", f, false)) ++written;
  return written;
}

// Assembles main.cpp in the order the generated program needs it: includes, globals, translator
// functions, then main. Names of classes are inserted as code and must be valid identifiers, while
// texts meant for string literals go through CppEscape.
int CodeGenWriteQtMainSource(const TCHAR* workDir, const qt_main_info_s& info, const ui_layout_file_ptrs_s* run) {
  if (!workDir) return 0;
  // Bit value 2 asks for the gateway check, and any nonzero mode turns on the single-instance
  // check. So mode 1 gives the instance check alone, and modes 2 and 3 give both.
  const bool gateway = (info.singleton_mode & 2) != 0;
  const u16 app = CppEscape(info.app_name);
  u16 m = u"#include \"common/main_api.h\"\n#include <QApplication>\n#include <QTranslator>\n#include <QSplashScreen>\n"
          u"#include <QSharedMemory>\n#include <QFile>\n#include <QTimer>\n#include <QDebug>\n#include <QDir>\n"
          u"#include <QFontDatabase>\n#include <QMessageBox>\n#include \"common/app_config.h\"\n";
  // The include is live only if the header is on disk at this moment, so the serial sources have
  // to be written before main.cpp. Otherwise the line is kept as a comment and the program still
  // compiles.
  if (info.use_serial) {
    if (FileExists(WithSep(workDir) + u"comm_data/SerialReceiveWorker.h"))
      m += u"#include \"comm_data/SerialReceiveWorker.h\" //QSerialPort\n";
    else
      m += u"//#include \"comm_data/SerialReceiveWorker.h\" //QSerialPort (not in this project)\n";
    m += u"//static SerialPortManager *g_serialManager = nullptr;\n//SerialPortManager *GfxGetSerialManager(){ return "
         u"g_serialManager; }\n";
  }
  m += Buf(run ? run->main_includes : nullptr) + u"\n";
  // The pointer is a global of the generated file because the timer lambda at the end of main uses
  // it without capturing it.
  if (info.use_splash) m += u"static QSplashScreen * g_splash = nullptr;\nQSplashScreen *GfxGetSplashScreenPtr(){ return g_splash; }\n\n";
  // The object is a global so that it stays attached for the whole run of the program; it is given
  // its key later, inside main.
  if (gateway) m += u"static QSharedMemory g_sharedMem; // Shared memory for IPC communication.\n\n";
  // The generated function checks that the .qm file exists before it removes the current
  // translator, so a missing language leaves the old one working. Removing before loading lets one
  // translator object serve every language. The retranslate buffer is pasted between the
  // declaration of count and its return, so its code can add to count.
  m += u"static QTranslator g_translator;\n"
       u"QTranslator *GfxGetTranslator() { return &g_translator; }\n\n"
       u"int GfxChangeTranslatorByLanguage(const QString &language)\n{\n"
       u"\tconst QString path = QCoreApplication::applicationDirPath() + \"/lang/\" + language + \".qm\";\n"
       u"\tif (!QFile::exists(path)) {\n\t\tqDebug() << \"language file missing:\" << path;\n\t\treturn 0;\n\t}\n"
       u"\tqApp->removeTranslator(&g_translator);\n"
       u"\tif (!g_translator.load(path)) return 0;\n"
       u"\tqApp->installTranslator(&g_translator);\n\treturn 1;\n}\n\n"
       u"int GfxRetranslateAllWndUi()\n{\n\tint count = 0;\n" +
       Buf(run ? run->main_retranslate : nullptr) + u"\treturn count;\n}\n\n";
  // QApplication must be built first, since applicationDirPath, message boxes and widgets depend
  // on it. The working directory is then moved to the program's folder, so relative paths do not
  // depend on where it was started.
  m += u"int main(int argc, char *argv[])\n{\n\tQApplication a(argc, argv);\n"
       u"\tconst QString appDir = QCoreApplication::applicationDirPath();\n\tQDir::setCurrent(appDir);\n"
       u"#ifdef Q_OS_WIN\n\tQCoreApplication::addLibraryPath(appDir + \"/plugins\");\n#endif\n";
  // The segment is created under a key made from the application name; create fails when it
  // already exists, and the second copy warns and ends with 0. The object is a local of main, so
  // it lives until the event loop has returned.
  if (info.singleton_mode != 0) {
    m += u"\t// " + info.uuid_a + u"\n\tQSharedMemory shared(\"APP_" + app +
         u"\");\n\tif (!shared.create(1024)) {\n\t\tQMessageBox::warning(nullptr, \"" + app +
         u"\", \"Application is running\");\n\t\treturn 0;\n\t}\n";
  }
  // Attaching only tests whether a segment with the gateway's key exists. A failure is logged and
  // the program goes on.
  if (gateway)
    m += u"\tg_sharedMem.setKey(\"" + app + u"_GW_APP\");\n\tif (!g_sharedMem.attach()) qDebug() << \"gateway program is "
         u"not running\";\n";
  if (info.use_splash)
    m += u"\tg_splash = new QSplashScreen(QPixmap(QString(\"%1/images/splash.png\").arg(appDir)));\n\tg_splash->show();\n";
  // The configuration is loaded before the language is read from it, and the folder is made first
  // because SQLite does not create folders. The id is limited to 0..5, the indexes of the six
  // names, so a new language changes both table and limit. Id 3 gives "lang/zh_CN.qm", 13
  // characters; mid(5, 5) cuts the 5 of "lang/" and the 3 of ".qm", leaving "zh_CN" for the
  // translator function.
  m += u"\tQDir().mkpath(appDir + \"/db\");\n"
       u"\tCAppConfig::Instance()->Load(appDir + \"/db\" + \"/app_cfg.db\");\n"
       u"\tstatic const char *kLangFiles[] = {\"lang/en_US.qm\", \"lang/ko_KR.qm\", \"lang/ja_JP.qm\", \"lang/zh_CN.qm\", "
       u"\"lang/vi_VN.qm\", \"lang/th_TH.qm\"};\n"
       u"\tint langId = CAppConfig::Instance()->GetInt(\"language_id\", 0);\n"
       u"\tif (langId < 0 || langId > 5) langId = 0;\n"
       u"\tconst QString langFile = QString::fromLatin1(kLangFiles[langId]);\n"
       u"\tGfxChangeTranslatorByLanguage(langFile.mid(5, langFile.size() - 8));\n"
       u"\tconst int korean = QFontDatabase::addApplicationFont(appDir + \"/fonts/NotoSansKR-Regular.otf\");\n"
       u"\tif (korean >= 0) {\n\t\tconst QStringList families = QFontDatabase::applicationFontFamilies(korean);\n"
       u"\t\tif (!families.isEmpty()) a.setFont(QFont(families.first()));\n\t}\n"
       u"\tQFontDatabase::addApplicationFont(appDir + \"/fonts/tahoma.ttf\");\n\n";
  // Both pointers are declared ahead of the pasted creation code, so that code can assign them,
  // and both start as null in case it does not.
  m += u"\t" + info.main_wnd_type + u" *dlg = nullptr;\n\t" + info.main_wnd_type + u" *_mainWnd = nullptr;\n";
  // The container is made before any window is created, so the report filter and the quit timer
  // are in place from the first one.
  m += u"\tGfxAllocMainDialogsContainer();\n\n" + Buf(run ? run->main_create : nullptr) + u"\n";
  // The start window's class and id as the generator made them: the class is
  // the identifier of the window's name, its id "<module>.<class>".
  const u16 start = info.start_wnd_name.empty() ? info.main_wnd_type : Identifier(info.start_wnd_name);
  u16 startId = info.start_wnd_id;
  // Swaps a trailing window name for its class name, the form the id was registered under. Name
  // "my wnd" with id "mod.my wnd" keeps the first 4 characters, "mod.", and becomes "mod.my_wnd".
  // An id that does not end in the name, or is no longer than it, stays as it is.
  if (!info.start_wnd_name.empty() && startId.size() > info.start_wnd_name.size() &&
      startId.compare(startId.size() - info.start_wnd_name.size(), u16::npos, info.start_wnd_name) == 0)
    startId = startId.substr(0, startId.size() - info.start_wnd_name.size()) + start;
  m += u"\t" + start + u" *w = (" + start + u"*)GfxGetMainDialogById(\"" + CppEscape(startId) + u"\");\n";
  // If no window has the id, the main window is shown instead. The void cast avoids an
  // unused-variable warning when the pasted code never reads dlg.
  m += u"\tif (w == nullptr) w = (" + start + u"*)_mainWnd;\n\t(void)dlg;\n";
  // With a splash the start window appears after 2500 ms, once the event loop runs, right after
  // the splash closes. The lambda captures w by value because it runs long after this statement.
  if (info.use_splash)
    m += u"\tQTimer::singleShot(2500, [w]() {\n\t\tif (g_splash) g_splash->close();\n\t\tif (w != nullptr) w->show();\n\t});\n";
  else
    m += u"\tif (w != nullptr) w->show();\n";
  m += u"\treturn a.exec();\n}\n";
  // The byte-order mark makes the Microsoft compiler read the file as UTF-8, which matters when
  // the application name in its literals is not ASCII.
  return WriteUtf8(WithSep(workDir) + u"main.cpp", m, true) ? 1 : 0;
}

// ---- common/

namespace {

// Emitted unchanged as common/main_api.h. The last three functions it declares are defined in
// main.cpp, so their signatures must match the text built by CodeGenWriteQtMainSource, or the
// generated program will not link.
constexpr const char16_t* kMainApiH = uR"KV(#pragma once
// The windows of the program by id, and the start-up switches of a built program.
#include <QString>
#include <QWidget>

class QTranslator;

// Makes the window container (once) and reads the start-up switches:
// "--quit-after=<ms>" ends the program (exit code 0) after that time; the
// environment variable KORVATH_QT_SHOWN_REPORT names a file that gets one line
// "shown <class> <object name> <width>x<height> children=<n>" per shown window.
void GfxAllocMainDialogsContainer();
// Adds a window under its id (the container owns it from then on).
void GfxAddMainDialog(const QString &id, QWidget *wnd);
// The window of the id, or nullptr.
QWidget *GfxGetMainDialogById(const QString &id);
// Every window, in the order added.
QList<QWidget *> GfxGetMainDialogs();

// Defined in main.cpp.
QTranslator *GfxGetTranslator();
int GfxChangeTranslatorByLanguage(const QString &language);
int GfxRetranslateAllWndUi();
)KV";

// The window list is created on first use and torn down at aboutToQuit, while QApplication still
// exists, as widgets must be deleted before it. Every entry is deleted there, so a window may be
// added only once. With a repeated id, the lookup returns the one added first. The prefix
// "--quit-after=" has 13 characters, hence mid(13): "--quit-after=2500" yields 2500. A value that
// is not a number, or is negative, is ignored.
constexpr const char16_t* kMainApiCpp = uR"KV(#include "main_api.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QTimer>

namespace {

QList<QPair<QString, QWidget *>> *g_dialogs = nullptr;

// Writes a line for every top-level window shown.
class ShownReporter : public QObject {
 public:
  explicit ShownReporter(const QString &path) : QObject(qApp), path_(path) {}
  bool eventFilter(QObject *obj, QEvent *event) override {
    if (event->type() == QEvent::Show && obj->isWidgetType()) {
      auto *w = static_cast<QWidget *>(obj);
      if (w->isWindow()) {
        QFile f(path_);
        if (f.open(QIODevice::Append | QIODevice::Text)) {
          const QString line = QString("shown %1 %2 %3x%4 children=%5\n")
                                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                   .arg(w->width())
                                   .arg(w->height())
                                   .arg(w->findChildren<QWidget *>().size());
          f.write(line.toUtf8());
        }
      }
    }
    return QObject::eventFilter(obj, event);
  }

 private:
  QString path_;
};

}  // namespace

void GfxAllocMainDialogsContainer() {
  if (g_dialogs) return;
  g_dialogs = new QList<QPair<QString, QWidget *>>();
  const QByteArray report = qgetenv("KORVATH_QT_SHOWN_REPORT");
  if (!report.isEmpty()) qApp->installEventFilter(new ShownReporter(QString::fromLocal8Bit(report)));
  const QStringList args = QCoreApplication::arguments();
  for (const QString &arg : args) {
    if (!arg.startsWith("--quit-after=")) continue;
    bool ok = false;
    const int ms = arg.mid(13).toInt(&ok);
    if (ok && ms >= 0) QTimer::singleShot(ms, qApp, [] { QCoreApplication::exit(0); });
  }
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
    if (!g_dialogs) return;
    for (auto &entry : *g_dialogs) delete entry.second;
    delete g_dialogs;
    g_dialogs = nullptr;
  });
}

void GfxAddMainDialog(const QString &id, QWidget *wnd) {
  GfxAllocMainDialogsContainer();
  if (wnd) g_dialogs->append(qMakePair(id, wnd));
}

QWidget *GfxGetMainDialogById(const QString &id) {
  if (!g_dialogs) return nullptr;
  for (auto &entry : *g_dialogs)
    if (entry.first == id) return entry.second;
  return nullptr;
}

QList<QWidget *> GfxGetMainDialogs() {
  QList<QWidget *> out;
  if (g_dialogs)
    for (auto &entry : *g_dialogs) out.append(entry.second);
  return out;
}
)KV";

// GetInt is the call main.cpp uses for the language id. The object is a single shared instance,
// and until Load succeeds the getters return the given default and SetText returns false.
constexpr const char16_t* kAppConfigH = uR"KV(#pragma once
// The program's configuration: key and value rows of the table "app_config"
// in the SQLite file given to Load.
#include <QString>

class CAppConfig {
 public:
  static CAppConfig *Instance();
  // Opens (makes) the file and the table; true when open.
  bool Load(const QString &path);
  QString GetText(const QString &key, const QString &def = QString()) const;
  int GetInt(const QString &key, int def) const;
  bool SetText(const QString &key, const QString &value);
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};
)KV";

// The custom raw-string delimiter is needed because the SQL calls contain a parenthesis followed
// by a quote, which would end a plain raw string. A named connection keeps the database apart from
// Qt's default one, and a second Load reuses it. GetInt reads a missing key as empty text, which
// does not convert, so it returns the default, as it does for "abc". SetText relies on the primary
// key to replace an existing row.
constexpr const char16_t* kAppConfigCpp = uR"KV(#include "app_config.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {
const char *kConnection = "app_config";
}

CAppConfig *CAppConfig::Instance() {
  static CAppConfig config;
  return &config;
}

bool CAppConfig::Load(const QString &path) {
  QSqlDatabase db = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection)
                                                        : QSqlDatabase::addDatabase("QSQLITE", kConnection);
  db.setDatabaseName(path);
  open_ = db.open();
  if (open_) {
    QSqlQuery q(db);
    q.exec("CREATE TABLE IF NOT EXISTS app_config (cfg_key TEXT PRIMARY KEY, cfg_value TEXT)");
  }
  return open_;
}

QString CAppConfig::GetText(const QString &key, const QString &def) const {
  if (!open_) return def;
  QSqlQuery q(QSqlDatabase::database(kConnection));
  q.prepare("SELECT cfg_value FROM app_config WHERE cfg_key = ?");
  q.addBindValue(key);
  if (q.exec() && q.next()) return q.value(0).toString();
  return def;
}

int CAppConfig::GetInt(const QString &key, int def) const {
  bool ok = false;
  const int v = GetText(key).toInt(&ok);
  return ok ? v : def;
}

bool CAppConfig::SetText(const QString &key, const QString &value) {
  if (!open_) return false;
  QSqlQuery q(QSqlDatabase::database(kConnection));
  q.prepare("INSERT OR REPLACE INTO app_config (cfg_key, cfg_value) VALUES (?, ?)");
  q.addBindValue(key);
  q.addBindValue(value);
  return q.exec();
}
)KV";

}  // namespace

// Writes the four fixed files and registers each one that succeeds. Calling it twice on the same
// run would append the entries twice.
int CodeGenWriteQtCommonSources(const TCHAR* workDir, ui_layout_file_ptrs_s* run, std::vector<TCHAR*>* genFiles) {
  if (!workDir) return 0;
  const u16 common = WithSep(workDir) + u"common/";
  int written = 0;
  const struct {
    const char16_t* name;
    const char16_t* text;
  } files[] = {{u"main_api.h", kMainApiH}, {u"main_api.cpp", kMainApiCpp}, {u"app_config.h", kAppConfigH},
               {u"app_config.cpp", kAppConfigCpp}};
  for (const auto& f : files) {
    // A file that could not be written is left out of the count, the file list and the buffers, so
    // the projects do not refer to it.
    if (!WriteUtf8(common + f.name, f.text, false)) continue;
    ++written;
    AddGenFile(genFiles, common + f.name);
    // Without a run the files are still written and listed; only the project entries are skipped.
    if (!run) continue;
    const u16 rel = u16(u"common/") + f.name;
    // The last letter is enough to tell the kinds apart here: the names in the table end in .h or
    // .cpp.
    const bool header = rel.back() == u'h';
    // The leading backslash and line break continue the qmake assignment that the entry is pasted
    // after. Entries end without one, so the last does not swallow the following line.
    CodeGenBufAppend(header ? run->pro_headers : run->pro_sources, u" \\\n\t" + rel);
    if (header) {
      // The same relative path goes into the project and the filters, since Visual Studio matches
      // the two by that text.
      CodeGenBufAppend(run->header_items, u"\t<QtMoc Include=\"" + rel + u"\"/>\n");
      CodeGenBufAppend(run->filter_items, u"    <QtMoc Include=\"" + rel +
                                              u"\">\n      <Filter>Source Files\\common</Filter>\n    </QtMoc>\n");
    } else {
      CodeGenBufAppend(run->source_items, u"\t<ClCompile Include=\"" + rel + u"\"/>\n");
      CodeGenBufAppend(run->filter_items, u"\t<ClCompile Include=\"" + rel +
                                              u"\">\n\t  <Filter>Source Files\\common</Filter>\n\t</ClCompile>\n");
    }
  }
  return written;
}
