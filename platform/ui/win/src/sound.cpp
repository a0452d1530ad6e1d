// PlaySound over Qt Multimedia (QSoundEffect). Memory and resource sounds are
// written to a temporary file, as QSoundEffect plays from a URL.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <cstring>
#include <memory>

#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/sound.h"
#include "wnd_impl.h"

using namespace platform::ui;
using namespace platform::ui::detail;

namespace {

// While set, PlaySound hands this its filled request and neither plays nor stops a sound. The
// lookup still runs first, so a test sees the real source and found values.
platform::ui::SoundHook g_hook;

// The one current sound. The temporary file has to live as long as the effect that reads it, since
// QTemporaryFile removes the file when destroyed.
struct Playing {
  std::unique_ptr<QSoundEffect> effect;
  std::unique_ptr<QTemporaryFile> temp;
};
std::unique_ptr<Playing> g_playing;

// The size test comes before the compares, so null or fewer than 12 bytes gives false without a
// read past the end.
bool IsWave(const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  return p && size >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0;
}

// Reads the little-endian length at bytes 4 to 7 and adds the 8 bytes of tag and length that it
// leaves out: 24 08 00 00 is 0x0824 = 2084, so 2092 in all. Call it only after IsWave has accepted
// the data.
size_t RiffSize(const void* data) {
  const auto* p = static_cast<const unsigned char*>(data);
  const uint32_t n = p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24;
  return size_t{n} + 8;
}

// An integer resource id is not a readable pointer, so it becomes text: id 101 gives "#101".
std::u16string NameOf(LPCTSTR name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) return u"#" + FromQ(QString::number(reinterpret_cast<uintptr_t>(name)));
  return name;
}

void Stop() {
  if (g_playing && g_playing->effect) g_playing->effect->stop();
  g_playing.reset();
}

bool IsPlaying() { return g_playing && g_playing->effect && g_playing->effect->isPlaying(); }

bool HasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

void Play(const QString& file, std::unique_ptr<QTemporaryFile> temp, DWORD flags) {
  Stop();
  static const bool cleanUp = [] {
    qAddPostRoutine(&Stop);  // the effect goes before the application
    return true;
  }();
  (void)cleanUp;
  // The previous sound has already been stopped here, and PlaySound still returns TRUE.
  if (!HasAudioOutput()) return;  // silent
  auto p = std::make_unique<Playing>();
  p->temp = std::move(temp);
  p->effect = std::make_unique<QSoundEffect>();
  p->effect->setSource(QUrl::fromLocalFile(file));
  // Looping needs SND_ASYNC as well; an endless sound in a synchronous call would hold the caller
  // until the guard timer ends the wait.
  p->effect->setLoopCount((flags & SND_LOOP) && (flags & SND_ASYNC) ? QSoundEffect::Infinite : 1);
  QSoundEffect* e = p->effect.get();
  g_playing = std::move(p);
  // The source may still be loading, so play() waits for Ready. With the effect as context object,
  // the connection ends when the effect is destroyed.
  if (e->status() == QSoundEffect::Ready) {
    e->play();
  } else {
    QObject::connect(e, &QSoundEffect::statusChanged, e, [e] {
      if (e->status() == QSoundEffect::Ready) e->play();
    });
  }
  if (flags & SND_ASYNC) return;
  // Synchronous: wait for the end (at most a minute), as the desktop's call blocks.
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(e, &QSoundEffect::playingChanged, &loop, [e, &loop] {
    if (!e->isPlaying()) loop.quit();
  });
  QObject::connect(e, &QSoundEffect::statusChanged, &loop, [e, &loop] {
    if (e->status() == QSoundEffect::Error) loop.quit();
  });
  guard.start(60000);
  // An error raised before the connections were made sends no further signal, so entering the loop
  // would wait out the full minute. User input stays queued during the wait, while other events
  // still run.
  if (e->status() != QSoundEffect::Error) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<QTemporaryFile> TempWave(const void* data, size_t size) {
  auto f = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/korvath-sound-XXXXXX.wav"));
  if (!f->open()) return nullptr;
  f->write(static_cast<const char*>(data), static_cast<qint64>(size));
  // The effect opens the file by name, so buffered bytes must reach it first.
  f->flush();
  return f;
}

}  // namespace

void platform::ui::SetPlaySoundTestHook(SoundHook hook) { g_hook = std::move(hook); }

BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags) {
  EnsureApplication();
  SoundRequest req{SoundSource::Stop, {}, nullptr, nullptr, 0, flags, false};
  QString file;
  if (!sound || (flags & SND_PURGE)) {
    req.found = true;
    if (g_hook) {
      g_hook(req);
      return TRUE;
    }
    Stop();
    return TRUE;
  }
  // The request goes to the hook with found still false, matching the FALSE returned.
  if ((flags & SND_NOSTOP) && IsPlaying()) {
    if (g_hook) g_hook(req);
    return FALSE;
  }
  // SND_RESOURCE contains the SND_MEMORY bit, so the masked compare is what tells a memory sound
  // from a resource.
  if ((flags & SND_MEMORY) && (flags & SND_RESOURCE) == SND_MEMORY) {
    req.source = SoundSource::Memory;
    req.data = sound;
    // The caller passes no length, so 12 header bytes are checked and the size is then taken from
    // the header.
    req.found = IsWave(sound, 12);
    if (req.found) req.size = RiffSize(sound);
  } else if ((flags & SND_RESOURCE) == SND_RESOURCE) {
    req.source = SoundSource::Resource;
    req.module = module;
    req.name = NameOf(sound);
    if (HRSRC r = FindResource(module, sound, u"WAVE")) {
      req.data = LockResource(LoadResource(module, r));
      req.size = SizeofResource(module, r);
      req.found = IsWave(req.data, req.size);
    }
  } else if ((flags & SND_ALIAS) && !(flags & SND_FILENAME)) {
    req.source = SoundSource::Alias;  // system sounds are not played: never a default sound
    req.name = NameOf(sound);
  } else {
    req.source = SoundSource::File;
    req.name = NameOf(sound);
    if (!IS_INTRESOURCE(sound) && req.name.size() < MAX_PATH) {
      const std::string path = platform::ResolveExisting(platform::NativePath(req.name));
      QFile f(QString::fromStdString(path));
      if (f.open(QIODevice::ReadOnly)) {
        // A file shorter than 12 bytes gives a short head, which IsWave rejects.
        const QByteArray head = f.read(12);
        req.found = IsWave(head.constData(), static_cast<size_t>(head.size()));
        file = QString::fromStdString(path);
      }
    }
  }
  if (g_hook) {
    g_hook(req);
    return req.found ? TRUE : FALSE;
  }
  if (!req.found) return FALSE;
  if (req.source == SoundSource::File) {
    Play(file, nullptr, flags);
  } else {
    auto temp = TempWave(req.data, req.size);
    if (!temp) return FALSE;
    // Taken before the call because argument order is unspecified: temp could already be moved
    // from when fileName() ran.
    const QString name = temp->fileName();
    Play(name, std::move(temp), flags);
  }
  return TRUE;
}

// Forces the file branch of PlaySound and drops flags outside the mask. A null name still stops
// the current sound.
BOOL sndPlaySound(LPCTSTR sound, UINT flags) {
  return PlaySound(sound, nullptr, (flags & (SND_ASYNC | SND_NODEFAULT | SND_LOOP | SND_NOSTOP)) | SND_FILENAME);
}
