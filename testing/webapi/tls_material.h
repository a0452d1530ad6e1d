#pragma once
// Throw-away certificates for the stand-in's HTTPS mode, made at test time.
#include <string>

namespace korvath::testing::webapi_detail {

struct TlsMaterial {
  std::string ca_cert_path;        // PEM of the CA that signed the server certificate
  std::string other_ca_cert_path;  // PEM of an unrelated CA (signed nothing we serve)
  std::string server_cert_path;    // PEM, SAN IP:127.0.0.1 and DNS:localhost
  std::string server_key_path;     // PEM, unencrypted
};

// Writes a fresh CA, an unrelated CA and a server certificate with its key into
// `dir`. Returns false (and `error`) when OpenSSL refuses any step.
bool MakeTlsMaterial(const std::string& dir, TlsMaterial& out, std::string& error);

}  // namespace korvath::testing::webapi_detail
