#include "tls_material.h"

#include <cstdio>
#include <memory>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace korvath::testing::webapi_detail {

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
  void operator()(X509* p) const { X509_free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using X509Ptr = std::unique_ptr<X509, X509Free>;

std::string OpenSslError(const char* what) {
  std::string text = what;
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char buf[256];
    ERR_error_string_n(code, buf, sizeof buf);
    text += ": ";
    text += buf;
  }
  ERR_clear_error();
  return text;
}

// P-256 keys: generated in well under a millisecond, accepted by every TLS 1.2+ client.
PkeyPtr NewKey() { return PkeyPtr(EVP_EC_gen("P-256")); }

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

// A certificate for `key` named `common_name`, signed by `issuer_key`; a null
// `issuer` makes it self-signed.
X509Ptr NewCert(EVP_PKEY* key, const char* common_name, X509* issuer, EVP_PKEY* issuer_key,
                bool is_ca) {
  X509Ptr cert(X509_new());
  if (!cert) return nullptr;
  X509_set_version(cert.get(), 2);  // v3, needed for extensions
  unsigned char serial_bytes[16];
  if (RAND_bytes(serial_bytes, sizeof serial_bytes) != 1) return nullptr;
  serial_bytes[0] &= 0x7f;  // serial numbers must be positive
  BIGNUM* serial = BN_bin2bn(serial_bytes, sizeof serial_bytes, nullptr);
  if (!serial) return nullptr;
  BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get()));
  BN_free(serial);
  // Valid from an hour ago (clock skew) for thirty days.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 30L * 24 * 3600);
  if (X509_set_pubkey(cert.get(), key) != 1) return nullptr;
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Korvath tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name), -1, -1, 0);
  X509* signer = issuer ? issuer : cert.get();
  if (X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) != 1) return nullptr;

  bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  if (is_ca) {
    ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always") &&
         AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
         AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
         AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
         AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  if (!ok) return nullptr;
  if (X509_sign(cert.get(), issuer_key ? issuer_key : key, EVP_sha256()) == 0) return nullptr;
  return cert;
}

bool WritePem(const std::string& path, X509* cert, EVP_PKEY* key) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = cert ? PEM_write_X509(f, cert) == 1
                 : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

bool MakeTlsMaterial(const std::string& dir, TlsMaterial& out, std::string& error) {
  PkeyPtr ca_key = NewKey();
  PkeyPtr other_key = NewKey();
  PkeyPtr server_key = NewKey();
  if (!ca_key || !other_key || !server_key) {
    error = OpenSslError("key generation failed");
    return false;
  }
  X509Ptr ca = NewCert(ca_key.get(), "Korvath test CA", nullptr, nullptr, true);
  X509Ptr other = NewCert(other_key.get(), "Korvath unrelated CA", nullptr, nullptr, true);
  if (!ca || !other) {
    error = OpenSslError("CA certificate failed");
    return false;
  }
  X509Ptr server = NewCert(server_key.get(), "127.0.0.1", ca.get(), ca_key.get(), false);
  if (!server) {
    error = OpenSslError("server certificate failed");
    return false;
  }
  TlsMaterial m;
  m.ca_cert_path = dir + "/ca.pem";
  m.other_ca_cert_path = dir + "/other-ca.pem";
  m.server_cert_path = dir + "/server.pem";
  m.server_key_path = dir + "/server-key.pem";
  if (!WritePem(m.ca_cert_path, ca.get(), nullptr) ||
      !WritePem(m.other_ca_cert_path, other.get(), nullptr) ||
      !WritePem(m.server_cert_path, server.get(), nullptr) ||
      !WritePem(m.server_key_path, nullptr, server_key.get())) {
    error = "cannot write certificate files to " + dir;
    return false;
  }
  out = m;
  return true;
}

}  // namespace korvath::testing::webapi_detail
