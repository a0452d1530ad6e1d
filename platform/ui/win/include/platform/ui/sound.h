#pragma once
// PlaySound: WAVE sounds from a module's resources, files or memory.
//
// The sound is a resource of type "WAVE" of `module` (SND_RESOURCE; a null
// module is the program), a file in the system's path form (SND_FILENAME,
// the default when neither kind bit is given), or the bytes of a WAVE file at
// `sound` (SND_MEMORY; the caller keeps them alive while an asynchronous
// sound plays). SND_ASYNC returns at once; without it the call returns when
// the sound has ended. SND_LOOP repeats an asynchronous sound until the next
// PlaySound; SND_NOSTOP leaves a playing sound alone (FALSE); a null sound or
// SND_PURGE stops what plays. A sound is never replaced by a default one: a
// missing resource or file, a name of 260 characters or more, bytes that are
// not a RIFF WAVE, or a system sound alias (SND_ALIAS) give FALSE and silence,
// whatever SND_NODEFAULT says. Without an audio output device nothing is heard
// and a found sound still gives TRUE.
#include <functional>
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define SND_SYNC 0x00000000
#define SND_ASYNC 0x00000001
#define SND_NODEFAULT 0x00000002
#define SND_MEMORY 0x00000004
#define SND_LOOP 0x00000008
#define SND_NOSTOP 0x00000010
#define SND_PURGE 0x00000040
#define SND_APPLICATION 0x00000080
#define SND_NOWAIT 0x00002000
#define SND_ALIAS 0x00010000
#define SND_ALIAS_ID 0x00110000
#define SND_FILENAME 0x00020000
#define SND_RESOURCE 0x00040004

PLATFORM_API BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags);
inline BOOL PlaySoundW(LPCTSTR sound, HMODULE module, DWORD flags) { return PlaySound(sound, module, flags); }
PLATFORM_API BOOL sndPlaySound(LPCTSTR sound, UINT flags);  // a file name (or null to stop)

namespace platform::ui {

enum class SoundSource { Stop, File, Resource, Memory, Alias };

// What the test hook receives of each PlaySound call.
struct SoundRequest {
  SoundSource source;
  std::u16string name;     // the file or resource name ("#101" for a number); empty for memory and stop
  HMODULE module;          // SND_RESOURCE
  const void* data;        // the WAVE bytes (memory and resources), null otherwise
  size_t size;             // their size (memory: from the RIFF header)
  DWORD flags;
  bool found;              // the sound exists and is a WAVE (the call's result)
};
// While set, every PlaySound call goes to the hook and nothing is played.
using SoundHook = std::function<void(const SoundRequest&)>;
PLATFORM_API void SetPlaySoundTestHook(SoundHook hook);

}  // namespace platform::ui
