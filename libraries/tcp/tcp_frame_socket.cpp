// Whole frames over a stream socket through its archives.
#include "tcp_frame_socket.h"

#include <new>

#include "platform/sys/archive.h"
#include "tcp_msg_packet.h"
#include "tcp_socket_file.h"


CTCPFrameSocket::CTCPFrameSocket() = default;

CTCPFrameSocket::~CTCPFrameSocket() { ReleaseArchives(); }

bool CTCPFrameSocket::MakeArchives() {
  if (m_pIn) return true;
  m_pFile.reset(new (std::nothrow) CSocketFile(this));
  if (!m_pFile) return false;
  m_pIn.reset(new (std::nothrow) CArchive(m_pFile.get(), CArchive::load, kArchiveBuffer));
  m_pOut.reset(new (std::nothrow) CArchive(m_pFile.get(), CArchive::store | CArchive::bNoFlushOnDelete,
                                           kArchiveBuffer));
  if (!m_pIn || !m_pOut) {
    ReleaseArchives();
    return false;
  }
  return true;
}

void CTCPFrameSocket::ReleaseArchives() {
  if (m_pOut) m_pOut->Abort();
  if (m_pIn) m_pIn->Abort();
  m_pOut.reset();
  m_pIn.reset();
  m_pFile.reset();
}

void CTCPFrameSocket::Close() {
  ReleaseArchives();
  CSocket::Close();
}

int CTCPFrameSocket::ReadFrame(CTCPMsgPacket& packet) {
  if (m_hSocket == INVALID_SOCKET) return 0;
  // Whole frames are loaded where they wait; the archive only takes what
  // the loader is to refuse, or what it holds already.
  if (!m_pIn || m_pIn->IsBufferEmpty()) {
    size_t waiting = 0;
    const uint8_t* input = WholeInput(&waiting);
    if (const size_t taken = packet.LoadFrame(input, waiting)) {
      TakeInput(taken);
      return 1;
    }
  }
  if (!MakeArchives()) return 0;
  try {
    packet.Serialize(*m_pIn);
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

int CTCPFrameSocket::WriteFrame(const CTCPMsgPacket& packet) {
  const tag_data_s* tag = packet.GetTag();
  if (m_hSocket == INVALID_SOCKET || !tag) return 0;
  // A frame no reader would take is refused before any of it is written:
  // past its header the stream would be read as frames of its payload.
  if (tag->length > CTCPMsgPacket::GetFrameLimit()) return 0;
  // Written inside a notice, the frame is stored straight into the output
  // queue (behind nothing the socket file holds back).
  if ((tag->payload || !tag->length) && (!m_pFile || !m_pFile->HasPendingBytes())) {
    const uint32_t size = packet.GetFrameSize();
    if (uint8_t* room = OutputRoom(size)) {
      packet.StoreFrame(room, size);
      return 1;
    }
  }
  if (!MakeArchives()) return 0;
  try {
    // A frame that fits the archive's buffer would leave in one write of the
    // file: it goes to the file at once, without the archive's copies.
    uint8_t frame[kArchiveBuffer];
    if (const uint32_t size = packet.StoreFrame(frame, sizeof frame)) {
      m_pFile->Write(frame, size);
      return 1;
    }
    // Storing leaves the packet as it is.
    const_cast<CTCPMsgPacket&>(packet).Serialize(*m_pOut);
    m_pOut->Flush();
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

int CTCPFrameSocket::HasBufferedInput() const {
  if (WholeInputBytes() > 0) return 1;
  return m_pIn && !m_pIn->IsBufferEmpty() ? 1 : 0;
}

// The socket reports only whole frames as waiting: what it holds is all there is.
int CTCPFrameSocket::HasWholeFrame() { return HasBufferedInput(); }
