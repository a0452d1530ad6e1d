/*
 * Reads and writes disk files through an object that holds a POSIX descriptor, or a C stream over
 * one, and reports failures as exceptions with a cause and a system error code. An errno goes
 * through OsError to a system code and from there through OsErrorToException to the cause.
 * Exceptions are allocated with new and thrown by pointer, so a handler has to release them with
 * Delete. Opening goes through OpenDescriptor for both file classes; the stream class then puts a
 * C stream over that descriptor, and from then on closing the stream closes the descriptor. An
 * object without a descriptor has m_hFile equal to hFileNull, which RequireOpen checks.
 */
#include "platform/fs/cfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fs_internal.h"
#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/fs/path.h"
#include "platform/fs/stdio.h"

namespace {

// errno to the system's error code, with the cases the file calls meet.
LONG OsError(int e, const std::string& native) {
  switch (e) {
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    // A folder opened for writing gives EISDIR, and OpenDescriptor reports one opened for reading
    // with the same code, so callers see one error for both.
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    // Read failures with EIO get this code as well; both fault codes end up as the cause hardIO.
    case EIO:
      return ERROR_WRITE_FAULT;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    default:
      return static_cast<LONG>(platform::fs_detail::MapErrno(e, native));
  }
}

// Callers of Open may pass no exception object, in which case the failure is told by the return
// value alone.
void Fill(CFileException* error, int cause, LONG os, LPCTSTR path) {
  if (!error) return;
  error->m_cause = cause;
  error->m_lOsError = os;
  error->m_strFileName = path;
}

// The errno arrives by value because the path conversion below makes calls that may change the
// global one. Since this never returns, the read and write loops can go on after it without
// handling a negative count.
[[noreturn]] void ThrowErrnoFor(int e, const CString& path) {
  LONG os = OsError(e, platform::NativePath(path.GetString()));
  throw new CFileException(CFileException::OsErrorToException(os), os, path);
}

}  // namespace

// ---- Exceptions

CException::~CException() = default;
// The object must come from new, as the thrown ones here do; it is gone after this call.
void CException::Delete() { delete this; }
BOOL CException::GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (text && max > 0) text[0] = 0;
  return FALSE;
}

// Needs a non-null text and max of at least 1, since max - 1 would wrap around at 0;
// GetErrorMessage checks both first. A long message is cut to fit: max 8 gives 7 units and the
// terminator.
BOOL CException::WriteFileMessage(LPTSTR text, UINT max, const char16_t* format, const CString& fileName) {
  const CString name = fileName.IsEmpty() ? CString(u"an unnamed file") : fileName;
  CString message;
  message.Format(format, name.GetString());
  const UINT n = std::min<UINT>(static_cast<UINT>(message.GetLength()), max - 1);
  std::memcpy(text, message.GetString(), n * sizeof(TCHAR));
  text[n] = 0;
  return TRUE;
}

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// Folds several system codes into one cause; a code without a case, such as
// ERROR_INVALID_PARAMETER from EINVAL, becomes genericException. The original code stays available
// in m_lOsError.
int CFileException::OsErrorToException(LONG osError) {
  switch (osError) {
    case 0:
      return none;
    case ERROR_FILE_NOT_FOUND:
      return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
      return invalidFile;
    case ERROR_DIR_NOT_EMPTY:
      return removeCurrentDir;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
      return hardIO;
    case ERROR_SHARING_VIOLATION:
      return sharingViolation;
    case ERROR_LOCK_VIOLATION:
      return lockViolation;
    case ERROR_DISK_FULL:
      return diskFull;
    case ERROR_HANDLE_EOF:
      return endOfFile;
    default:
      return genericException;
  }
}

int CFileException::ErrnoToException(int errnoValue) { return OsErrorToException(OsError(errnoValue, std::string())); }

// Code 0 means success and returns normally, so a result can be passed in without testing it
// first.
void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  if (osError != 0) throw new CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::ThrowErrno(int errnoValue, LPCTSTR fileName) {
  if (errnoValue != 0) {
    LONG os = OsError(errnoValue, std::string());
    throw new CFileException(OsErrorToException(os), os, fileName);
  }
}

BOOL CFileException::GetErrorMessage(LPTSTR text, UINT max, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!text || max == 0) return FALSE;
  // Indexed by the cause, so the order has to follow the cause values from none to endOfFile; a
  // new cause needs its text at the matching place.
  static const char16_t* const kMessages[] = {
      u"No error occurred.",
      u"An unexpected error occurred while accessing %s.",
      u"%s was not found.",
      u"%s contains an incorrect path.",
      u"%s could not be opened because there are too many open files.",
      u"Access to %s was denied.",
      u"An incorrect file handle was associated with %s.",
      u"%s could not be removed because it is the current directory.",
      u"%s could not be created because the directory is full.",
      u"Seek failed on %s.",
      u"A hardware I/O error was reported while accessing %s.",
      u"A sharing violation occurred while accessing %s.",
      u"A locking violation occurred while accessing %s.",
      u"Disk full while accessing %s.",
      u"An attempt was made to access %s past its end.",
  };
  // Callers can construct an exception with an arbitrary cause number, so one outside the table
  // falls back to the general message instead of indexing past the array.
  int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : genericException;
  return WriteFileMessage(text, max, kMessages[cause], m_strFileName);
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) {
  throw new CFileException(cause, osError, fileName);
}

// ---- CFile

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR path, UINT openFlags) : m_hFile(hFileNull) {
  // Open fills this local object, and a heap copy is thrown, because handlers receive a pointer
  // that must outlive this frame.
  CFileException e;
  if (!Open(path, openFlags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
  // Calls close directly and ignores its result, since a destructor must not throw. Call Close
  // first when a late write error matters.
  if (m_hFile != hFileNull) ::close(Fd());
  m_hFile = hFileNull;
}

// On failure no descriptor is left open and m_hFile stays hFileNull. The name is stored before the
// checks, so later exceptions carry it even after a failed open.
bool CFile::OpenDescriptor(LPCTSTR path, UINT openFlags, CFileException* error) {
  if (m_hFile != hFileNull) Abort();
  m_strFileName = path;
  // A null path gives badPath, an empty one fileNotFound.
  if (!path || !*path) {
    Fill(error, path ? CFileException::fileNotFound : CFileException::badPath,
         path ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND, path);
    return false;
  }
  int flags = O_CLOEXEC;
  // The low two bits choose the access; the other flags lie above them and must not take part in
  // the switch.
  switch (openFlags & 3u) {
    case modeRead:
      flags |= O_RDONLY;
      break;
    case modeWrite:
      flags |= O_WRONLY;
      break;
    default:
      flags |= O_RDWR;
      break;
  }
  // An existing file is emptied here unless modeNoTruncate is given; without modeCreate that flag
  // has no effect and a missing file is an error.
  if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
  const std::string native = platform::fs_detail::ForOpen(platform::NativePath(path), (flags & O_CREAT) != 0);
  int fd = ::open(native.c_str(), flags, 0666);
  if (fd < 0) {
    LONG os = OsError(errno, native);
    Fill(error, CFileException::OsErrorToException(os), os, path);
    return false;
  }
  struct stat st;
  // POSIX lets a folder be opened read-only, so success of open does not yet prove that this is a
  // file.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fill(error, CFileException::accessDenied, ERROR_ACCESS_DENIED, path);
    return false;
  }
  // Descriptor 0 is valid and becomes a null handle, so test for an open file against hFileNull,
  // not against null.
  m_hFile = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
  return true;
}

BOOL CFile::Open(LPCTSTR path, UINT openFlags, CFileException* error) {
  return OpenDescriptor(path, openFlags, error) ? TRUE : FALSE;
}

void CFile::RequireOpen() const {
  if (m_hFile == hFileNull) throw new CFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
  RequireOpen();
  if (count == 0) return 0;
  if (!buffer) throw new CFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
  char* p = static_cast<char*>(buffer);
  UINT done = 0;
  // One read may give less than asked, as from a pipe, so this repeats until count is reached or
  // the end is met. With 7 bytes left and count 10 it returns 7; a signal only restarts the call.
  while (done < count) {
    ssize_t n = ::read(Fd(), p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrnoFor(errno, m_strFileName);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* buffer, UINT count) {
  RequireOpen();
  if (count == 0) return;
  if (!buffer) throw new CFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
  const char* p = static_cast<const char*>(buffer);
  UINT done = 0;
  // Continues after a short write, so a normal return means all bytes were taken. If a later round
  // fails, the bytes of the earlier rounds stay in the file and the exception does not tell how
  // many.
  while (done < count) {
    ssize_t n = ::write(Fd(), p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrnoFor(errno, m_strFileName);
    }
    done += static_cast<UINT>(n);
  }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  RequireOpen();
  // Relies on begin, current and end being the lowest values in that order, so that larger ones
  // are unknown origins.
  if (from > end) throw new CFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
  off_t r = ::lseek(Fd(), offset, from == begin ? SEEK_SET : (from == current ? SEEK_CUR : SEEK_END));
  if (r < 0) throw new CFileException(CFileException::badSeek, OsError(errno, std::string()), m_strFileName);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
  RequireOpen();
  struct stat st;
  if (fstat(Fd(), &st) != 0) ThrowErrnoFor(errno, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

// Growing fills with zero bytes. The file position does not move, even when it then lies past the
// new end.
void CFile::SetLength(ULONGLONG length) {
  RequireOpen();
  if (ftruncate(Fd(), static_cast<off_t>(length)) != 0) ThrowErrnoFor(errno, m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
  RequireOpen();
  off_t r = ::lseek(Fd(), 0, SEEK_CUR);
  if (r < 0) ThrowErrnoFor(errno, m_strFileName);
  return static_cast<ULONGLONG>(r);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // Pipes and other special files cannot be synced and answer EINVAL or EROFS; that is not treated
  // as a failure.
  if (fsync(Fd()) != 0 && errno != EINVAL && errno != EROFS) ThrowErrnoFor(errno, m_strFileName);
}

void CFile::Close() {
  if (m_hFile == hFileNull) return;
  int fd = Fd();
  // Cleared before close so that the object counts as closed even if the call throws, and the
  // destructor does not close the same number again, which might by then belong to another file.
  m_hFile = hFileNull;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrnoFor(errno, m_strFileName);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) ::close(Fd());
  m_hFile = hFileNull;
}

CString CFile::GetFileName() const {
  // Cuts after the last separator of either kind: "C:\data\a.txt" gives cut 7 and "a.txt". Without
  // one, "C:a.txt" cuts after the colon, and a plain name has cut -1 and is returned whole.
  int cut = std::max(m_strFileName.ReverseFind(u'\\'), m_strFileName.ReverseFind(u'/'));
  if (cut < 0 && m_strFileName.GetLength() >= 2 && m_strFileName[1] == u':') cut = 1;
  return m_strFileName.Mid(cut + 1);
}

// ---- CStdioFile

CStdioFile::CStdioFile() : m_pStream(nullptr) {}

// Borrows the stream: the destructor and Abort leave it open. With no descriptor beneath it,
// m_hFile stays hFileNull while the stream calls still work, as they test m_pStream.
CStdioFile::CStdioFile(FILE* stream) : m_pStream(stream), ownsStream_(false) {
  int fd = platform::StdioFd(stream);
  if (fd >= 0) m_hFile = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
}

CStdioFile::CStdioFile(LPCTSTR path, UINT openFlags) : m_pStream(nullptr) {
  CFileException e;
  if (!Open(path, openFlags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
  if (m_pStream && ownsStream_) fclose(m_pStream);
  m_pStream = nullptr;
  m_hFile = hFileNull;  // the stream owned the descriptor
}

BOOL CStdioFile::Open(LPCTSTR path, UINT openFlags, CFileException* error) {
  if (m_pStream) Abort();
  rest_.clear();
  if (!OpenDescriptor(path, openFlags & ~static_cast<UINT>(typeText | typeBinary), error)) return FALSE;
  // The stream mode as MFC builds it: writing without modeCreate, or with
  // modeNoTruncate, appends.
  std::string mode;
  if (openFlags & modeCreate) {
    mode = (openFlags & modeNoTruncate) ? "a" : "w";
  } else if (openFlags & modeWrite) {
    mode = "a";
  } else {
    mode = "r";
  }
  // For example, modeReadWrite alone gives "r+", modeCreate with modeWrite gives "w", and
  // modeCreate with modeReadWrite gives "w+". Creation and truncation have already happened in
  // OpenDescriptor.
  if ((mode[0] == 'r' && (openFlags & modeReadWrite)) || (mode[0] != 'r' && !(openFlags & modeWrite))) mode += '+';
  mode += (openFlags & typeBinary) ? 'b' : 't';
  FILE* f = platform::OpenStdioFd(Fd(), mode.c_str());
  if (!f) {
    // Take errno before Abort, whose close may change it. The descriptor is still ours after the
    // failed call, and the base Abort closes it.
    LONG os = OsError(errno, std::string());
    CFile::Abort();
    Fill(error, CFileException::OsErrorToException(os), os, path);
    return FALSE;
  }
  m_pStream = f;
  ownsStream_ = true;
  return TRUE;
}

// The standard streams were not made by OpenStdioFd, so IsTextStream alone would not count them as
// text.
bool CStdioFile::TextMode() const {
  return platform::IsTextStream(m_pStream) || m_pStream == stdin || m_pStream == stdout || m_pStream == stderr;
}

// Gives the next line with its '\n' if it has one, and false at the end. The tail that a short
// ReadString buffer left in rest_ comes first; the swap also empties rest_.
bool CStdioFile::ReadLine(std::u16string& line) {
  line.clear();
  if (!rest_.empty()) {
    line.swap(rest_);
    return true;
  }
  if (!m_pStream) RequireOpen();
  if (TextMode()) {
    std::string bytes;
    int r = platform::ReadStreamLine(m_pStream, bytes);
    if (r < 0) {
      // Clears the error state so that a later call does not report this failure again.
      clearerr(m_pStream);
      throw new CFileException(CFileException::genericException, ERROR_READ_FAULT, m_strFileName);
    }
    if (r == 0) return false;
    line = platform::AnsiToWide(bytes);
    return true;
  }
  for (;;) {
    int lo = getc(m_pStream);
    if (lo == EOF) break;
    int hi = getc(m_pStream);
    if (hi == EOF) break;  // an odd last byte is no unit
    // Low byte first: 0x41 then 0x00 gives 0x0041, 'A'.
    char16_t u = static_cast<char16_t>(lo | (hi << 8));
    line.push_back(u);
    if (u == u'\n') break;
  }
  // An error after some units still returns those units as a line; only an empty result throws.
  if (line.empty() && ferror(m_pStream)) {
    clearerr(m_pStream);
    throw new CFileException(CFileException::genericException, ERROR_READ_FAULT, m_strFileName);
  }
  return !line.empty();
}

BOOL CStdioFile::ReadString(CString& line) {
  std::u16string l;
  bool got = ReadLine(l);
  if (got && !l.empty() && l.back() == u'\n') l.pop_back();
  line.SetString(l.data(), static_cast<int>(l.size()));
  return got ? TRUE : FALSE;
}

// Unlike the CString form this keeps the '\n', and max includes the terminator. With max 4, the
// line "abcdef\n" comes out as "abc", "def" and "\n" over three calls.
LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT max) {
  if (!buffer || max == 0) return nullptr;
  // There is room for the terminator only, so nothing is read and no text is lost.
  if (max == 1) {
    buffer[0] = 0;
    return buffer;
  }
  std::u16string l;
  if (!ReadLine(l)) {
    buffer[0] = 0;
    return nullptr;
  }
  if (l.size() > max - 1) {
    rest_ = l.substr(max - 1);
    l.resize(max - 1);
  }
  std::memcpy(buffer, l.data(), l.size() * sizeof(TCHAR));
  buffer[l.size()] = 0;
  return buffer;
}

void CStdioFile::WriteString(LPCTSTR text) {
  if (!m_pStream) RequireOpen();
  if (!text || !*text) return;
  // A failure may leave errno at 0, which would map to no error, so EIO stands in for it.
  if (fputts(text, m_pStream) == EOF) ThrowErrnoFor(errno ? errno : EIO, m_strFileName);
}

UINT CStdioFile::Read(void* buffer, UINT count) {
  if (!m_pStream) RequireOpen();
  rest_.clear();
  if (count == 0) return 0;
  if (!buffer) throw new CFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
  size_t n = fread(buffer, 1, count, m_pStream);
  if (n < count && ferror(m_pStream)) {
    clearerr(m_pStream);
    ThrowErrnoFor(errno ? errno : EIO, m_strFileName);
  }
  return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* buffer, UINT count) {
  if (!m_pStream) RequireOpen();
  if (count == 0) return;
  if (!buffer) throw new CFileException(CFileException::genericException, ERROR_INVALID_PARAMETER, m_strFileName);
  if (fwrite(buffer, 1, count, m_pStream) != count) {
    clearerr(m_pStream);
    ThrowErrnoFor(errno ? errno : EIO, m_strFileName);
  }
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
  if (!m_pStream) RequireOpen();
  // The kept tail belongs to the old position and would otherwise be returned by the next line
  // read.
  rest_.clear();
  if (from > end || fseeko(m_pStream, offset, from == begin ? SEEK_SET : (from == current ? SEEK_CUR : SEEK_END)) != 0) {
    throw new CFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
  }
  return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
  if (!m_pStream) RequireOpen();
  // Bytes still in the C buffer are not in the file yet, and fstat would miss them.
  fflush(m_pStream);
  struct stat st;
  if (fstat(platform::StdioFd(m_pStream), &st) != 0) ThrowErrnoFor(errno, m_strFileName);
  return static_cast<ULONGLONG>(st.st_size);
}

// Text waiting in rest_ already counts as read, so the position lies after it.
ULONGLONG CStdioFile::GetPosition() const {
  if (!m_pStream) RequireOpen();
  off_t r = ftello(m_pStream);
  if (r < 0) throw new CFileException(CFileException::badSeek, OsError(errno, std::string()), m_strFileName);
  return static_cast<ULONGLONG>(r);
}

// Hands buffered bytes to the system but does not force them to disk, as CFile::Flush does.
void CStdioFile::Flush() {
  if (m_pStream && fflush(m_pStream) != 0) ThrowErrnoFor(errno, m_strFileName);
}

void CStdioFile::Close() {
  rest_.clear();
  if (!m_pStream) return;
  FILE* f = m_pStream;
  // Both members are cleared before fclose, which releases the stream even when it fails, so a
  // throw leaves nothing to close twice. A borrowed stream is closed here too.
  m_pStream = nullptr;
  m_hFile = hFileNull;
  if (fclose(f) != 0) ThrowErrnoFor(errno, m_strFileName);
}

void CStdioFile::Abort() {
  rest_.clear();
  if (m_pStream && ownsStream_) fclose(m_pStream);
  m_pStream = nullptr;
  m_hFile = hFileNull;
}
