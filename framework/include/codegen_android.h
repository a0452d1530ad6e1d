#pragma once
// The Android project generator: one ant project per layout package, written
// into the package's project folder (`work_dir`, else `output_dir`):
//   AndroidManifest.xml       the package, its activities (the class scene first, the launcher)
//   .project                  the project name (the package's app name), read by the SDK's project update
//   project.properties        the build target
//   local.properties          the SDK folder (a temporary file: listed for deletion after the build)
//   res/values/strings.xml    the app name and every control text; res/values-<code>/ per language
//   res/layout/<group>.xml    one layout per group: its controls at their pixel positions
//   src/<package path>/<Scene>.java   one activity per scene showing its first group
// Every text is UTF-8 (XML-escaped in the XML files); names that go into
// file names or Java identifiers keep letters, digits and '_' only.
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"

struct ui_res_info_list_pkg_s;

// The build target written to project.properties.
#define CODEGEN_ANDROID_TARGET "android-19"

// Writes the Android project of `pkg`. `tempFiles` (may be null) receives
// C-heap copies of the paths of the temporary files (delete them after the
// build). `time` (may be null) stamps the generated sources. `projectRoot` is
// the folder against which a relative `work_dir`/`output_dir` is taken (the
// second root is the same folder; the editor passes it twice). `sdkDir` goes to
// local.properties. `languages` (';' or ',' separated codes, may be null:
// the package's own list) gives one values folder per code. `reserved1`,
// `reserved2`, `reserved3` are not used (the editor passes 0, null, 256).
// `utf8` is kept for callers (every file is UTF-8). With `bgView` every
// layout starts with a SurfaceView that fills the screen. Returns the number
// of files written (0 without a package or a project folder).
BRENNIC_CAPI int CodeGenCreateAndroidProjectSrc(ui_res_info_list_pkg_s* pkg, std::vector<TCHAR*>* tempFiles,
                                                const SYSTEMTIME* time, const TCHAR* projectRoot,
                                                const TCHAR* projectRoot2, const TCHAR* sdkDir,
                                                const TCHAR* languages, int reserved1, void* reserved2,
                                                int reserved3, BOOL utf8, BOOL bgView);
// The Java package name of the package: its "Package Name/App Name/Version"
// text up to the first '/', ';' or blank when that is a valid Java package
// name of at least two parts, else "com.korvath." + the app name in lower case
// (letters and digits only; "app" when none are left).
BRENNIC_API std::u16string CodeGenAndroidPackageName(const ui_res_info_list_pkg_s* pkg);
