#pragma once
// Test FTP server (pyftpdlib, python3-pyftpdlib): one user over a temporary
// root folder, listening on 127.0.0.1 and a free port, passive data ports on
// loopback. With a certificate it offers explicit TLS (AUTH TLS,
// python3-openssl) and, when asked, requires it on the control and data
// connections. Every command line it receives is logged (PASS masked), so a
// test can see what a client sent after the login.
//
// Start-up costs a Python interpreter (about 0.2 s): start one server per
// variant and test program and share it. The server dies with the process
// that started it.
#include <sys/types.h>

#include <string>
#include <vector>

namespace korvath::testing {

struct FtpServerOptions {
  std::string cert_path;  // PEM; empty: plain FTP only
  std::string key_path;   // PEM, unencrypted
  bool tls_required = false;
};

class FtpServer {
 public:
  FtpServer() = default;
  ~FtpServer();
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  // Makes the root folder and starts the server; false (and `error`) when it
  // did not come up within 10 s.
  bool Start(const FtpServerOptions& options, std::string* error);
  void Stop();
  bool running() const { return pid_ > 0; }

  int port() const { return port_; }
  const std::string& root() const { return root_; }  // native path of "/" of the user
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  // "ftp://127.0.0.1" (the port travels separately, as the clients pass it).
  std::string HostUrl() const { return "ftp://127.0.0.1"; }

  // Command lines received since the start or the last ClearCommands, in order.
  std::vector<std::string> Commands() const;
  void ClearCommands();

  // Helpers on the server's file tree (paths relative to the root).
  bool WriteFile(const std::string& rel, const std::string& bytes) const;
  bool ReadFile(const std::string& rel, std::string* bytes) const;
  bool Exists(const std::string& rel) const;
  bool IsFolder(const std::string& rel) const;
  bool MakeFolder(const std::string& rel) const;
  // Empties the root folder.
  void ClearTree() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string base_;  // temporary folder holding root/ and the command log
  std::string root_;
  std::string log_;
  std::string user_ = "kvuser";
  std::string password_ = "kv-Secret-42";
};

}  // namespace korvath::testing
