#pragma once
// A port of 127.0.0.1 nothing listens on, for test servers and for clients
// that must find nothing there. Header only.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvath::testing {

// Bound to port 0 and released: free when chosen (another program may take it
// before the caller binds it); -1 when no socket can be had.
inline int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = -1;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  return port;
}

}  // namespace korvath::testing
