/*
 * Opens C streams from system-style paths and modes, with text mode translating between CR LF on
 * disk and '\n' in the program. A binary stream is a plain fdopen; a text stream is a fopencookie
 * stream whose callbacks work on a TextCookie holding the descriptor and read-ahead. The map from
 * FILE to cookie lets ReadStreamLine and StdioFd get at that state directly. This works because
 * text streams have no C library buffering, which leaves the cookie's buffer as the place where
 * unread bytes wait. The wide-character calls at the end pick ANSI or raw UTF-16 by the kind of
 * stream.
 */
#include "platform/fs/stdio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "fs_internal.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

struct Mode {
  int flags = 0;  // open(2) flags
  bool text = true;
  bool append = false;
  bool ok = false;
};

// `ok` turns true only at the end, so each early return reports a bad mode. Text is the default,
// and the last of 'b' and 't' wins: "rb+" gives O_RDWR without translation.
Mode ParseMode(const char* mode) {
  Mode m;
  if (!mode) return m;
  std::string s(mode);
  if (s.find(',') != std::string::npos) return m;  // encodings are not supported
  bool plus = s.find('+') != std::string::npos;
  switch (s.empty() ? 0 : s[0]) {
    case 'r':
      m.flags = plus ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      m.append = true;
      break;
    default:
      return m;
  }
  for (char c : s.substr(1)) {
    if (c == 'b') m.text = false;
    else if (c == 't') m.text = true;
    else if (!std::strchr("+cnNSRTD", c)) return m;
  }
  m.ok = true;
  return m;
}

// The state of one text stream: its descriptor and the raw bytes read ahead.
struct TextCookie {
  int fd = -1;
  char buf[4096];
  // Bytes from pos up to len are read but not handed out; pos == len means empty.
  size_t pos = 0;
  size_t len = 0;
};

// Gives back bytes read ahead but not handed out, so the descriptor's offset
// is the stream's position again.
bool Unread(TextCookie& c) {
  if (c.pos < c.len) {
    if (lseek(c.fd, -static_cast<off_t>(c.len - c.pos), SEEK_CUR) < 0) return false;
  }
  c.pos = c.len = 0;
  return true;
}

// Refills keeping `keep` bytes at the front; false at the end or on error (errno).
ssize_t Fill(TextCookie& c, size_t keep) {
  // The kept bytes are the ones starting at pos. They move to the front, so pointers into the
  // buffer taken before the call no longer point at the same bytes.
  if (keep) std::memmove(c.buf, c.buf + c.pos, keep);
  c.pos = 0;
  c.len = keep;
  for (;;) {
    ssize_t n = ::read(c.fd, c.buf + keep, sizeof(c.buf) - keep);
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) c.len += static_cast<size_t>(n);
    return n;
  }
}

// Turns CR LF into '\n' and keeps a lone CR: "a\r\nb\rc" reads as "a\nb\rc". An error after some
// bytes were made returns those bytes first.
ssize_t TextRead(void* cookie, char* out, size_t size) {
  auto& c = *static_cast<TextCookie*>(cookie);
  size_t made = 0;
  while (made < size) {
    if (c.pos == c.len) {
      ssize_t n = Fill(c, 0);
      if (n < 0) return made ? static_cast<ssize_t>(made) : -1;
      if (n == 0) break;
    }
    char ch = c.buf[c.pos];
    if (ch == '\r') {
      if (c.pos + 1 == c.len) {
        ssize_t n = Fill(c, 1);  // a CR at the end of the read-ahead: look at the next byte
        if (n < 0) return made ? static_cast<ssize_t>(made) : -1;
      }
      // At the end of the file the refill adds nothing, the test fails and the last CR is handed
      // out as it is.
      if (c.pos + 1 < c.len && c.buf[c.pos + 1] == '\n') {
        out[made++] = '\n';
        c.pos += 2;
        continue;
      }
    }
    out[made++] = ch;
    ++c.pos;
  }
  return static_cast<ssize_t>(made);
}

ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  auto& c = *static_cast<TextCookie*>(cookie);
  // The descriptor stands past the read-ahead; without stepping back, the write would land beyond
  // the stream's position.
  if (!Unread(c)) return 0;
  std::string line;
  line.reserve(size + size / 8 + 2);
  for (size_t i = 0; i < size; ++i) {
    // Each '\n' gets a CR, even after an existing one: "a\n" goes out as three bytes.
    if (data[i] == '\n') line.push_back('\r');
    line.push_back(data[i]);
  }
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t w = ::write(c.fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      // A cookie write callback reports failure as 0, not as a negative number.
      return 0;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  // Counts the caller's bytes, not the CRs added, because the C library compares it with what it
  // passed in.
  return static_cast<ssize_t>(size);
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  auto& c = *static_cast<TextCookie*>(cookie);
  off64_t target = *offset;
  if (whence == SEEK_CUR) {
    off64_t here = lseek(c.fd, 0, SEEK_CUR);
    if (here < 0) return -1;
    // The descriptor is ahead of the stream by the unread bytes. At offset 100 with 30 unread, a
    // relative seek of 5 goes to 75.
    target += here - static_cast<off64_t>(c.len - c.pos);
    whence = SEEK_SET;
  }
  off64_t r = lseek(c.fd, target, whence);
  if (r < 0) return -1;
  // The read-ahead belongs to the old position and is dropped once the seek has succeeded.
  c.pos = c.len = 0;
  *offset = r;
  return 0;
}

std::mutex& StreamLock() {
  static std::mutex m;
  return m;
}
std::unordered_map<FILE*, TextCookie*>& TextStreams() {
  static std::unordered_map<FILE*, TextCookie*> streams;
  return streams;
}

int TextClose(void* cookie) {
  auto* c = static_cast<TextCookie*>(cookie);
  int r = ::close(c->fd);
  delete c;
  return r == 0 ? 0 : EOF;
}

// On failure the descriptor stays open and remains the caller's to close.
FILE* Wrap(int fd, const Mode& m) {
  if (m.append) {
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0 && !(fl & O_APPEND)) fcntl(fd, F_SETFL, fl | O_APPEND);
  }
  int acc = fcntl(fd, F_GETFL) & O_ACCMODE;
  // The descriptor's real access mode decides, not the letters given. No truncation happens here:
  // neither "w" with fdopen nor a cookie stream empties the file.
  const char* cmode = acc == O_RDONLY ? "r" : (acc == O_WRONLY ? (m.append ? "a" : "w") : (m.append ? "a+" : "r+"));
  if (!m.text) return fdopen(fd, cmode);
  auto* c = new TextCookie;
  c->fd = fd;
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  FILE* f = fopencookie(c, cmode, io);
  if (!f) {
    delete c;
    return nullptr;
  }
  // Unbuffered, so the C library holds no bytes that ReadStreamLine would skip or that a write
  // would leave waiting.
  setvbuf(f, nullptr, _IONBF, 0);
  std::lock_guard<std::mutex> lock(StreamLock());
  TextStreams()[f] = c;
  return f;
}

TextCookie* CookieOf(FILE* f) {
  std::lock_guard<std::mutex> lock(StreamLock());
  auto it = TextStreams().find(f);
  return it == TextStreams().end() ? nullptr : it->second;
}

std::string Ascii(LPCWSTR mode) {
  std::string s;
  // A non-ASCII unit becomes '?', which ParseMode rejects.
  for (; mode && *mode; ++mode) s.push_back(*mode < 0x80 ? static_cast<char>(*mode) : '?');
  return s;
}

}  // namespace

namespace platform {

FILE* OpenStdioNative(const std::string& nativePath, const char* mode) {
  Mode m = ParseMode(mode);
  if (!m.ok || nativePath.empty()) {
    // A bad mode is reported ahead of an empty path.
    errno = m.ok ? ENOENT : EINVAL;
    return nullptr;
  }
  std::string p = platform::fs_detail::ForOpen(nativePath, (m.flags & O_CREAT) != 0);
  int fd = ::open(p.c_str(), m.flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  // Linux lets a folder be opened for reading, so it has to be refused here.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return nullptr;
  }
  FILE* f = Wrap(fd, m);
  if (!f) {
    // close may overwrite errno, so the reason for the failure is saved around it.
    int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}

FILE* OpenStdioA(LPCSTR ansiPath, LPCSTR mode) {
  if (!ansiPath) {
    errno = EINVAL;
    return nullptr;
  }
  return OpenStdioNative(NativePathFromAnsi(ansiPath), mode);
}

FILE* OpenStdioFd(int fd, const char* mode) {
  Mode m = ParseMode(mode);
  if (!m.ok || fd < 0) {
    errno = EINVAL;
    return nullptr;
  }
  return Wrap(fd, m);
}

// glibc's flag for a stream reading pushed-back bytes (libio's _IO_IN_BACKUP).
constexpr int kInBackup = 0x0100;

// Returns 1 with a line, 0 at the end and -1 on error. The break is kept as '\n', and a last line
// without one still counts as a line. Text streams are scanned straight in the cookie's buffer
// instead of byte by byte through the C library.
int ReadStreamLine(FILE* stream, std::string& line) {
  line.clear();
  if (!stream) return -1;
  TextCookie* c = CookieOf(stream);
  // The C stream's own buffer must be empty (nothing pushed back) to read past it.
  if (!c || stream->_IO_read_ptr != stream->_IO_read_end || (stream->_flags & kInBackup)) {
    // Binary streams, and text streams with pushed-back bytes, go through getline, which sees
    // those bytes first.
    char* buf = nullptr;
    size_t cap = 0;
    ssize_t n = getline(&buf, &cap, stream);
    if (n > 0) line.assign(buf, static_cast<size_t>(n));
    std::free(buf);
    if (n > 0) return 1;
    return ferror(stream) ? -1 : 0;
  }
  for (;;) {
    if (c->pos == c->len) {
      ssize_t n = Fill(*c, 0);
      if (n < 0) return -1;
      if (n == 0) return line.empty() ? 0 : 1;
    }
    const char* start = c->buf + c->pos;
    const char* stop = c->buf + c->len;
    const char* p = start;
    while (p < stop && *p != '\n' && *p != '\r') ++p;
    line.append(start, static_cast<size_t>(p - start));
    c->pos += static_cast<size_t>(p - start);
    // The line runs on past the read-ahead: what was found is already in `line`, and the next
    // round refills.
    if (p == stop) continue;
    if (*p == '\n') {
      line.push_back('\n');
      ++c->pos;
      return 1;
    }
    // A CR: CR LF ends the line as '\n', a lone CR is kept.
    if (c->pos + 1 == c->len && Fill(*c, 1) < 0) return -1;
    // Indexed through pos again, because the refill may have moved the CR to the front and left
    // `p` stale.
    if (c->pos + 1 < c->len && c->buf[c->pos + 1] == '\n') {
      line.push_back('\n');
      c->pos += 2;
      return 1;
    }
    line.push_back('\r');
    ++c->pos;
  }
}

bool IsTextStream(FILE* stream) { return stream && CookieOf(stream) != nullptr; }

int StdioFd(FILE* stream) {
  if (!stream) return -1;
  // A cookie stream has no descriptor that fileno could report, so it comes from the cookie.
  if (TextCookie* c = CookieOf(stream)) return c->fd;
  return fileno(stream);
}

// Carries on after short writes and interruptions; on false, part of the data may already be
// written.
bool WriteFd(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace platform

FILE* wfopen(LPCWSTR path, LPCWSTR mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  return platform::OpenStdioNative(platform::NativePath(path), Ascii(mode).c_str());
}

FILE* tfopen(LPCTSTR path, LPCTSTR mode) { return wfopen(path, mode); }

int fputts(LPCTSTR text, FILE* stream) {
  if (!stream) return EOF;
  if (!text) return 0;
  std::u16string_view t(text);
  // The standard streams are not in the map but get ANSI text as well; other streams get UTF-16
  // units, low byte first.
  if (platform::IsTextStream(stream) || stream == stdout || stream == stderr) {
    std::string a = platform::WideToAnsi(t);
    return a.empty() || fwrite(a.data(), 1, a.size(), stream) == a.size() ? 0 : EOF;
  }
  std::string bytes;
  for (char16_t u : t) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() ? 0 : EOF;
}

LPTSTR fgetts(LPTSTR buffer, int n, FILE* stream) {
  if (!buffer || n < 1 || !stream) return nullptr;
  if (n == 1) {
    buffer[0] = 0;
    return buffer;
  }
  // `n` counts units including the terminator, so n = 8 leaves room for seven.
  const size_t room = static_cast<size_t>(n - 1);
  std::u16string out;
  if (platform::IsTextStream(stream) || stream == stdin) {
    // One ANSI character can take several bytes: the bytes of a character not
    // yet complete wait in `pending`; a byte that would make the text longer
    // than the room is given back.
    std::string pending;
    bool any = false;
    for (;;) {
      int ch = fgetc(stream);
      if (ch == EOF) break;
      any = true;
      pending.push_back(static_cast<char>(ch));
      // Decoded again after each byte. A trailing U+FFFD is taken as a character still incomplete,
      // for at most four bytes; then it is accepted as it stands.
      std::u16string w = platform::AnsiToWide(pending);
      if (out.size() + w.size() > room) {
        ungetc(ch, stream);
        pending.pop_back();
        out += platform::AnsiToWide(pending);
        pending.clear();
        break;
      }
      if (ch == '\n' || pending.size() >= 4 || w.empty() || w.back() != 0xFFFD) {
        out += w;
        pending.clear();
        if (ch == '\n') break;
      }
    }
    // Bytes of a character cut off by the end of the file are still delivered, as whatever they
    // decode to.
    out += platform::AnsiToWide(pending);
    if (!any) return nullptr;
  } else {
    while (out.size() < room) {
      int lo = fgetc(stream);
      if (lo == EOF) break;
      int hi = fgetc(stream);
      if (hi == EOF) break;  // an odd last byte is dropped
      char16_t u = static_cast<char16_t>(lo | (hi << 8));
      out.push_back(u);
      if (u == u'\n') break;
    }
    if (out.empty()) return nullptr;
  }
  std::memcpy(buffer, out.data(), out.size() * sizeof(char16_t));
  buffer[out.size()] = 0;
  return buffer;
}
