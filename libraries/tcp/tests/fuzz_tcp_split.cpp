// A byte stream delivered in pieces gives the frames it gives whole, and
// stops at the same point for the same reason (a frame still arriving at
// the end, or a length past the frame limit). The input: one byte n (low
// four bits), n piece sizes (each byte + 1, used in turn), then the stream.
//
// The pieces go through the incremental paths of the library:
//  - the receiver's: the stream scanner run from the last frame boundary
//    over the bytes so far, as each piece arrives, and every whole frame
//    loaded where it lies;
//  - the archive's: frames loaded from a file whose reads return at most
//    one piece;
//  - the sender's: the socket file cutting what it is given into whole
//    frames for the socket.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fs/cfile.h"
#include "platform/sys/archive.h"
#include "tcp_msg_packet.h"
#include "tcp_socket.h"
#include "tcp_socket_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kLimit = 2048;

struct Frame {
  uint16_t id;
  uint32_t channel, sender, recipient;
  uint8_t isLong;
  Bytes payload;
  bool operator==(const Frame&) const = default;
};

Frame FrameOf(const CTCPMsgPacket& packet) {
  const tag_data_s* t = packet.GetTag();
  if (!t) std::abort();
  const uint8_t* p = packet.GetBuffer();
  return {t->id, t->channel, t->sender, t->recipient, t->is_long, Bytes(p, p + packet.GetBufferLength())};
}

enum End { kClean, kCut, kRefused };

struct Outcome {
  std::vector<Frame> frames;
  size_t end = 0;  // where the last whole frame ends
  End why = kClean;
  bool operator==(const Outcome&) const = default;
};

End WhyStopped(const uint8_t* data, size_t size, size_t at) {
  size_t frame = 0;
  const int found = CTCPMsgPacket::ScanFrame(data + at, size - at, &frame);
  if (found == 1) std::abort();  // a whole frame left unread
  return found < 0 ? kRefused : at == size ? kClean : kCut;
}

// The pieces, in order, covering the stream.
std::vector<size_t> Cut(const uint8_t* sizes, size_t n, size_t total) {
  std::vector<size_t> pieces;
  for (size_t at = 0, i = 0; at < total; ++i) {
    const size_t piece = n ? std::min<size_t>(sizes[i % n] + 1u, total - at) : total;
    pieces.push_back(piece);
    at += piece;
  }
  return pieces;
}

// The whole stream at once, loaded where it lies (an exact-size copy shows a read past it).
Outcome Whole(const uint8_t* data, size_t size) {
  Outcome out;
  for (;;) {
    CTCPMsgPacket packet;
    const size_t taken = packet.LoadFrame(data + out.end, size - out.end);
    if (!taken) break;
    out.frames.push_back(FrameOf(packet));
    out.end += taken;
  }
  out.why = WhyStopped(data, size, out.end);
  return out;
}

// As a receiving connection: the bytes so far are scanned from the last
// boundary when a piece arrives; a refused length stops the scanning.
Outcome Received(const uint8_t* data, const std::vector<size_t>& pieces) {
  Outcome out;
  Bytes buffer;
  bool refused = false;
  for (size_t piece : pieces) {
    buffer.insert(buffer.end(), data + buffer.size(), data + buffer.size() + piece);
    while (!refused) {
      size_t frame = 0;
      const int found = CTCPMsgPacket::ScanFrame(buffer.data() + out.end, buffer.size() - out.end, &frame);
      if (found < 0) refused = true;
      if (found != 1) break;
      // The frame on its own, so that the loader can read nothing past it.
      Bytes copy(buffer.begin() + long(out.end), buffer.begin() + long(out.end + frame));
      CTCPMsgPacket packet;
      if (packet.LoadFrame(copy.data(), copy.size()) != frame) std::abort();
      out.frames.push_back(FrameOf(packet));
      out.end += frame;
    }
  }
  out.why = refused ? kRefused : WhyStopped(buffer.data(), buffer.size(), out.end);
  return out;
}

// A file whose reads give at most the rest of the current piece.
class PieceFile : public CFile {
 public:
  PieceFile(const uint8_t* data, const std::vector<size_t>& pieces) : m_data(data), m_pieces(pieces) {}
  UINT Read(void* buffer, UINT count) override {
    while (m_piece < m_pieces.size() && m_left == 0) m_left = m_pieces[m_piece++];
    const size_t n = std::min<size_t>(count, m_left);
    std::memcpy(buffer, m_data + m_at, n);
    m_at += n;
    m_left -= n;
    return static_cast<UINT>(n);
  }
  size_t Position() const { return m_at; }

 private:
  const uint8_t* m_data;
  const std::vector<size_t>& m_pieces;
  size_t m_piece = 0, m_left = 0, m_at = 0;
};

Outcome Archived(const uint8_t* data, size_t size, const std::vector<size_t>& pieces) {
  Outcome out;
  PieceFile file(data, pieces);
  CArchive ar(&file, CArchive::load, 64);
  for (;;) {
    CTCPMsgPacket packet;
    try {
      packet.Serialize(ar);
    } catch (CException* e) {
      const int cause = static_cast<CArchiveException*>(e)->m_cause;
      e->Delete();
      if (cause == CArchiveException::genericException) {
        out.why = kRefused;
      } else if (cause == CArchiveException::endOfFile && file.Position() == size) {
        out.why = out.end == size ? kClean : kCut;
      } else {
        std::abort();
      }
      // A refused frame leaves nothing half loaded.
      if (packet.GetTag()) std::abort();
      return out;
    }
    out.frames.push_back(FrameOf(packet));
    // As it came: a short length may come in a long header.
    out.end += packet.GetTag()->header_size + 12u + packet.GetBufferLength();
  }
}

// Takes what the socket file hands over, one send each.
class Taker : public CSocket {
 public:
  int Send(const void* buffer, int length, int) override {
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    sends.emplace_back(p, p + length);
    return length;
  }
  std::vector<Bytes> sends;
};

// The sender's side: each frame goes to the socket whole, in one send, as
// soon as its last byte is written, whatever the pieces; a frame still
// incomplete is held back. A refused length passes the rest on as it is
// (the writers refuse such frames before the socket file sees them), and
// the bytes after it are no frames to compare.
void Sent(const uint8_t* data, const std::vector<size_t>& pieces, const Outcome& whole) {
  std::vector<size_t> ends;
  for (size_t at = 0; at < whole.end;) {
    size_t frame = 0;
    CTCPMsgPacket::ScanFrame(data + at, whole.end - at, &frame);
    ends.push_back(at += frame);
  }
  Taker socket;
  CSocketFile file(&socket);
  size_t at = 0, sent = 0, checked = 0, due = 0;
  for (size_t piece : pieces) {
    try {
      file.Write(data + at, static_cast<UINT>(piece));
    } catch (...) {
      std::abort();
    }
    at += piece;
    for (size_t& i = checked; i < socket.sends.size(); ++i) {
      const Bytes& s = socket.sends[i];
      if (sent + s.size() > at || std::memcmp(s.data(), data + sent, s.size()) != 0) std::abort();
      sent += s.size();
      if (i < ends.size() && sent != ends[i]) std::abort();  // one whole frame a send
    }
    size_t frame = 0;
    if (whole.why == kRefused && at > whole.end &&
        CTCPMsgPacket::ScanFrame(data + whole.end, at - whole.end, &frame) < 0) {
      if (sent != at) std::abort();
      break;
    }
    while (due < ends.size() && ends[due] <= at) ++due;
    if (sent != (due ? ends[due - 1] : 0)) std::abort();
  }
  file.Abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t n = data[0] & 15u;
  if (size < 1 + n) return 0;
  const uint8_t* sizes = data + 1;
  const size_t length = size - 1 - n;
  // Exact-size copy of the stream: a read past its end shows.
  uint8_t* stream = static_cast<uint8_t*>(std::malloc(length ? length : 1));
  if (length) std::memcpy(stream, data + 1 + n, length);
  CTCPMsgPacket::SetFrameLimit(kLimit);
  const std::vector<size_t> pieces = Cut(sizes, n, length);
  const Outcome whole = Whole(stream, length);
  if (!(Received(stream, pieces) == whole)) std::abort();
  const Outcome archived = Archived(stream, length, pieces);
  if (!(archived == whole)) std::abort();
  Sent(stream, pieces, whole);
  std::free(stream);
  return 0;
}
