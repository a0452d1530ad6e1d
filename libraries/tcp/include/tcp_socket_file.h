#pragma once
// MFC's CSocketFile: a CFile over a CSocket for archives of message frames.
//
//   CSocketFile file(&socket);
//   CArchive in(&file, CArchive::load), out(&file, CArchive::store);
//   packet.Serialize(out); out.Flush();   // one flush per frame
//
// Read takes only bytes of whole frames already received (see tcp_socket.h)
// and returns 0 when there are none, so a loading archive never waits: it
// fails with endOfFile instead. Write gathers the bytes and hands each frame
// to the socket (CSocket::Send) as soon as it is whole, so that a frame is
// queued whole or not at all; it throws CFileException* (genericException,
// the errno value as m_lOsError) when the socket refuses a frame, e.g. past
// the 8 MiB queue limit (ENOBUFS), and the refused frame is dropped. The
// file has no length or position; Seek throws badSeek.
#include <cstdint>
#include <vector>

#include "platform/fs/cfile.h"
#include "tcp_api.h"

class CSocket;

class TCP_API CSocketFile : public CFile {
 public:
  explicit CSocketFile(CSocket* socket, BOOL archiveCompatible = TRUE);
  ~CSocketFile() override;

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override { return 0; }
  void SetLength(ULONGLONG length) override;
  ULONGLONG GetPosition() const override { return 0; }
  void Flush() override {}
  // Both detach from the socket, which stays open.
  void Close() override;
  void Abort() override;

  CSocket* GetSocket() const { return m_pSocket; }
  // The start of a frame is held back until the frame is whole.
  bool HasPendingBytes() const { return !m_pending.empty(); }

 private:
  // Hands the whole frames gathered so far to the socket.
  void SendWholeFrames();

  CSocket* m_pSocket;
  std::vector<uint8_t> m_pending;  // the start of a frame not yet whole
};
