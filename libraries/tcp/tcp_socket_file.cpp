// The file view of a stream socket for archives of frames.
#include "tcp_socket_file.h"

#include <algorithm>
#include <cerrno>

#include "tcp_msg_packet.h"
#include "tcp_socket.h"

CSocketFile::CSocketFile(CSocket* socket, BOOL) : m_pSocket(socket) {}

CSocketFile::~CSocketFile() = default;

UINT CSocketFile::Read(void* buffer, UINT count) {
  if (!m_pSocket || !buffer || count == 0) return 0;
  const int n = m_pSocket->Receive(buffer, static_cast<int>(std::min<UINT>(count, 0x7FFFFFFF)));
  // Nothing whole waiting, or the stream's end: the archive reports the short read.
  return n > 0 ? static_cast<UINT>(n) : 0;
}

void CSocketFile::Write(const void* buffer, UINT count) {
  if (!m_pSocket) AfxThrowFileException(CFileException::invalidFile);
  if (!buffer || count == 0) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
  if (m_pending.size() + count > CTCPMsgPacket::GetFrameLimit() + CTCPMsgPacket::kLongFrameOverhead + 65536u) {
    std::vector<uint8_t>().swap(m_pending);
    AfxThrowFileException(CFileException::genericException, ENOBUFS);
  }
  if (m_pending.empty()) {
    // The frames whole in the caller's bytes go out from there; only a
    // frame's start is kept.
    size_t whole = 0, frame = 0;
    int found;
    while ((found = CTCPMsgPacket::ScanFrame(bytes + whole, count - whole, &frame)) == 1) {
      if (m_pSocket->Send(bytes + whole, static_cast<int>(frame)) == SOCKET_ERROR)
        AfxThrowFileException(CFileException::genericException, CAsyncSocket::GetLastError());
      whole += frame;
    }
    if (found < 0) {
      if (m_pSocket->Send(bytes + whole, static_cast<int>(count - whole)) == SOCKET_ERROR)
        AfxThrowFileException(CFileException::genericException, CAsyncSocket::GetLastError());
      return;
    }
    bytes += whole;
    count -= static_cast<UINT>(whole);
    if (count == 0) return;
  }
  m_pending.insert(m_pending.end(), bytes, bytes + count);
  SendWholeFrames();
}

void CSocketFile::SendWholeFrames() {
  size_t done = 0;
  int error = 0;
  while (done < m_pending.size()) {
    size_t frame = 0;
    const int found = CTCPMsgPacket::ScanFrame(m_pending.data() + done, m_pending.size() - done, &frame);
    if (found == 0) break;
    if (found < 0) frame = m_pending.size() - done;  // not ours to cut: passed on as it is
    if (m_pSocket->Send(m_pending.data() + done, static_cast<int>(frame)) == SOCKET_ERROR) {
      error = CAsyncSocket::GetLastError();
      done = m_pending.size();  // the refused frame and what follows are dropped
      break;
    }
    done += frame;
  }
  if (done == m_pending.size()) {
    m_pending.clear();
    if (m_pending.capacity() > 65536) std::vector<uint8_t>().swap(m_pending);
  } else if (done > 0) {
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
  }
  if (error) AfxThrowFileException(CFileException::genericException, error);
}

ULONGLONG CSocketFile::Seek(LONGLONG, UINT) {
  AfxThrowFileException(CFileException::badSeek);
  return 0;
}

void CSocketFile::SetLength(ULONGLONG) { AfxThrowFileException(CFileException::badSeek); }

void CSocketFile::Close() {
  m_pSocket = nullptr;
  std::vector<uint8_t>().swap(m_pending);
}

void CSocketFile::Abort() { CSocketFile::Close(); }
