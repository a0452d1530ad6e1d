#pragma once
// Finding the installed Java development kit and making it the user's.
//
// GfxJDKDirCheckAndRegist looks for a kit folder with the kit patterns (the
// first folder that matches, in the order of the patterns and of the folder
// listing; hidden entries passed over) and, when it differs from the folder
// the settings name (or with the force flag), registers it:
//   - JAVA_HOME is the kit folder and the kit's "bin" folder is on PATH, in
//     the user file $XDG_CONFIG_HOME/environment.d/60-korvath-jdk.conf
//     ($HOME/.config when XDG_CONFIG_HOME is not set), read by the user's
//     session at its next start. The file is ours alone and written whole,
//     atomically:
//         JAVA_HOME=/usr/lib/jvm/java-17-openjdk-amd64
//         PATH=${PATH}:/usr/lib/jvm/java-17-openjdk-amd64/bin
//     so nothing of the machine's PATH is copied into it or cut;
//   - the same two values go into this process's environment (setenv: call it
//     while no other thread reads the environment).
// No batch file and no other program is run.
//
// The user's JAVA_HOME is the one the user file sets, else this process's;
// it counts only when it names an existing folder. PATH counts as holding the
// kit's "bin" when one of its ':' items is that folder (a PATH line for it
// already in the user file is kept).
//
// A kit folder holding a quote (" or '), '$', '`', a backslash left after the
// path mapping, CR or LF is refused: it is passed over in the search and a
// forced one is not used.
//
// Kit patterns are a setting of the process, ';'-separated, in the system's
// form; by default "C:\Program Files\Java\jdk*.*;C:\Program Files (x86)\Java\jdk*.*;
// /usr/lib/jvm/java-*" (the first two are the Windows kit folders as mapped
// here, the last Debian's JVM folder).
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

#define GFX_JDK_DEFAULT_PATTERNS \
  "C:\\Program Files\\Java\\jdk*.*;C:\\Program Files (x86)\\Java\\jdk*.*;/usr/lib/jvm/java-*"
#define GFX_JDK_USER_FILE "environment.d/60-korvath-jdk.conf"

// Sets the kit patterns (null or empty: the default). Patterns longer than
// 259 characters are passed over.
BRENNIC_CAPI void GfxJDKSetKitPatterns(LPCTSTR patterns);
// The patterns in use, cut at `size` - 1 characters (out may be null: the
// length is still returned). Returns the whole length.
BRENNIC_CAPI int GfxJDKGetKitPatterns(TCHAR* out, int size);

// settingsDir: the kit folder the settings name (may be null). folderOut (at
// least 260 characters, may be null) receives the kit folder in use: the found
// one, or with `force` and nothing found the given one, else empty; cut at 259
// characters. *message (may be null) receives what the registration did
// ("JAVA_HOME=<folder> saved to <file>", with the PATH addition when made) and
// is left alone when nothing was registered; *changed (may be null) is 1 when
// JAVA_HOME was registered, else 0. Returns 1 when a kit folder was found with
// the patterns, else 0.
BRENNIC_CAPI int GfxJDKDirCheckAndRegist(LPCTSTR settingsDir, TCHAR* folderOut, BOOL force, CString* message,
                                         int* changed);
