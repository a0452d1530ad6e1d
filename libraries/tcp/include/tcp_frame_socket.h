#pragma once
// A stream socket with its socket file and both archives (4096-byte buffers):
// the connection of the library's endpoints, which read and write whole
// frames through it.
//
//   void OnReceive(int) override {
//     AsyncSelect(FD_ALL_EVENTS & ~FD_READ);
//     CTCPMsgPacket packet;
//     do { if (!ReadFrame(packet)) { drop the connection; return; } handle(packet); } while (HasBufferedInput());
//     AsyncSelect(FD_ALL_EVENTS);
//   }
//
// The archives are made on first use and belong to this library's copy of
// the platform layer: callers outside the library use ReadFrame and
// WriteFrame, not the archives. Whole frames are loaded where the socket
// holds them, and a frame written inside a notice is stored straight into
// the output queue: neither passes through Receive or Send.
#include <memory>

#include "tcp_api.h"
#include "tcp_socket.h"

class CArchive;
class CSocketFile;
class CTCPMsgPacket;

class TCP_API CTCPFrameSocket : public CSocket {
 public:
  static constexpr int kArchiveBuffer = 4096;

  CTCPFrameSocket();
  ~CTCPFrameSocket() override;

  // Loads the next frame into the packet: TRUE; FALSE when no whole frame is
  // waiting or the frame is refused (longer than the frame limit).
  int ReadFrame(CTCPMsgPacket& packet);
  // Stores the packet's frame and flushes it: TRUE; FALSE when the socket
  // refuses it (GetLastError: ENOBUFS past the queue limit, or the socket's
  // error), or the packet has no tag or a payload longer than the frame
  // limit (then nothing is written).
  int WriteFrame(const CTCPMsgPacket& packet);
  // Whole frames read from the connection and not given out yet (held by
  // the input archive or waiting whole in the socket's input).
  int HasBufferedInput() const;
  // A frame can be read now: buffered in the archive or whole on the socket.
  int HasWholeFrame();
  // Releases the archives and the socket file (the socket stays open).
  void ReleaseArchives();
  void Close() override;

 private:
  bool MakeArchives();

  std::unique_ptr<CSocketFile> m_pFile;
  std::unique_ptr<CArchive> m_pIn;
  std::unique_ptr<CArchive> m_pOut;
};
