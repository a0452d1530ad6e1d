// ShellExecute over QDesktopServices and PlaySound's request path, each with
// its test hook.
#include "platform/ui/shell_run.h"

#include <QDesktopServices>
#include <QUrl>
#include <mutex>

#include "platform/base/lasterror.h"
#include "platform/sys/resources.h"
#include "wnd_impl.h"

namespace {

std::mutex g_hookLock;
platform::ui::ShellExecuteHook g_shellHook;
platform::ui::SoundHook g_soundHook;

std::u16string Text(LPCTSTR s) { return s ? std::u16string(s) : std::u16string(); }

// A file or address as the desktop takes it: a text with a scheme ("http:",
// "mailto:") is an address; anything else names a file in the system's form.
QUrl UrlOf(const std::u16string& file) {
  const QString s = platform::ui::detail::ToQ(file);
  const QUrl url(s, QUrl::StrictMode);
  if (url.isValid() && url.scheme().size() > 1) return url;
  QString path = s;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QUrl::fromLocalFile(path);
}

}  // namespace

HINSTANCE ShellExecute(HWND hwnd, LPCTSTR verb, LPCTSTR file, LPCTSTR parameters, LPCTSTR, int showCommand) {
  const auto result = [](uintptr_t v) { return reinterpret_cast<HINSTANCE>(v); };
  if (!file || !*file) return result(ERROR_FILE_NOT_FOUND);
  platform::ui::ShellExecuteRequest request{hwnd, Text(verb), Text(file), Text(parameters), {}, showCommand};
  platform::ui::ShellExecuteHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookLock);
    hook = g_shellHook;
  }
  if (hook) return result(hook(request) ? 33 : SE_ERR_NOASSOC);
  if (!request.operation.empty() && request.operation != u"open") return result(SE_ERR_NOASSOC);
  return result(QDesktopServices::openUrl(UrlOf(request.file)) ? 33 : SE_ERR_NOASSOC);
}

BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags) {
  platform::ui::SoundRequest request{{}, module, nullptr, flags};
  if (sound && (flags & SND_MEMORY) == SND_MEMORY && (flags & SND_RESOURCE) != SND_RESOURCE)
    request.data = sound;
  else if (sound && IS_INTRESOURCE(sound))
    request.name = u"#" + platform::ui::detail::FromQ(QString::number(reinterpret_cast<uintptr_t>(sound)));
  else
    request.name = Text(sound);
  platform::ui::SoundHook hook;
  {
    std::lock_guard<std::mutex> lock(g_hookLock);
    hook = g_soundHook;
  }
  if (hook) {
    hook(request);
    return FALSE;
  }
  // No audio output in this layer yet: every sound is silent, and a silent
  // sound is reported as not played (never a default sound instead).
  return sound ? FALSE : TRUE;
}

namespace platform::ui {
void SetShellExecuteTestHook(ShellExecuteHook hook) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  g_shellHook = std::move(hook);
}
void SetPlaySoundTestHook(SoundHook hook) {
  std::lock_guard<std::mutex> lock(g_hookLock);
  g_soundHook = std::move(hook);
}
}  // namespace platform::ui
