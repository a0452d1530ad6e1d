#pragma once
// Handing a document or address to the desktop (ShellExecute) and playing
// sounds (PlaySound), each with a test hook that sees the request instead.
//
// ShellExecute "open" (or a null verb) of a file or address goes to the
// desktop's handler (QDesktopServices); the result is above 32 when it was
// handed over, SE_ERR_NOASSOC (31) when the desktop refused it, ERROR_FILE_NOT_FOUND
// (2) for a null or empty file. Other verbs give SE_ERR_NOASSOC.
//
// PlaySound never plays a default sound: a sound that cannot be found or
// decoded is silent and gives FALSE. Without an audio device every sound is
// silent. A null sound stops what is playing.
#include <functional>
#include <string>

#include "platform/base/api.h"
#include "platform/base/types.h"

#define SE_ERR_NOASSOC 31

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L

PLATFORM_API HINSTANCE ShellExecute(HWND hwnd, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                                    int showCommand);
inline HINSTANCE ShellExecuteW(HWND hwnd, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                               int showCommand) {
  return ShellExecute(hwnd, verb, file, parameters, directory, showCommand);
}
// `sound`: a file name (SND_FILENAME), a resource name of `module`
// (SND_RESOURCE; MAKEINTRESOURCE ids too) or the bytes of a WAV file (SND_MEMORY).
PLATFORM_API BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags);
inline BOOL PlaySoundW(LPCTSTR sound, HMODULE module, DWORD flags) { return PlaySound(sound, module, flags); }

namespace platform::ui {

struct ShellExecuteRequest {
  HWND hwnd;
  std::u16string operation, file, parameters, directory;  // operation empty for a null verb
  int show;
};
// While set, nothing is opened: the hook answers whether the desktop opened it.
using ShellExecuteHook = std::function<bool(const ShellExecuteRequest&)>;
PLATFORM_API void SetShellExecuteTestHook(ShellExecuteHook hook);

struct SoundRequest {
  std::u16string name;  // file or resource name; "#<id>" for a resource id; empty for memory and stop
  HMODULE module;
  const void* data;     // SND_MEMORY
  DWORD flags;
};
// While set, PlaySound plays nothing (and returns FALSE).
using SoundHook = std::function<void(const SoundRequest&)>;
PLATFORM_API void SetPlaySoundTestHook(SoundHook hook);

}  // namespace platform::ui
