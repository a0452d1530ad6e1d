// Certificate errors of pages: a chain the engine refuses passes only when it
// verifies against the CA bundle named by KORVATH_CA_BUNDLE (the throw-away
// CA of test servers), for the page's host.
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <QByteArray>
#include <QSslCertificate>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <cstdlib>

#include "webview_impl.h"

namespace tenvory {

namespace {

// The caller owns the result and frees it with X509_free; null when the bytes don't parse.
// d2i_X509 advances the pointer it is given, hence the local `p`.
X509* FromDer(const QByteArray& der) {
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  return d2i_X509(nullptr, &p, der.size());
}

}  // namespace

bool ChainVerifies(const QWebEngineCertificateError& error) {
  const char* bundle = std::getenv("KORVATH_CA_BUNDLE");
  if (!bundle || !*bundle) return false;
  const QList<QSslCertificate> chain = error.certificateChain();
  const QString host = error.url().host();
  if (chain.isEmpty() || host.isEmpty()) return false;

  // All four are made before any is checked: the frees at the end accept null, so one cleanup
  // serves every outcome.
  X509_STORE* store = X509_STORE_new();
  X509* leaf = FromDer(chain.first().toDer());
  STACK_OF(X509)* untrusted = sk_X509_new_null();
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  bool ok = false;
  if (store && leaf && untrusted && ctx && X509_STORE_load_locations(store, bundle, nullptr) == 1) {
    // Index 0 is the leaf; a chain of three puts 1 and 2 here. They only help build the path,
    // while trust comes from the bundle.
    for (qsizetype i = 1; i < chain.size(); ++i)
      if (X509* c = FromDer(chain.at(i).toDer())) sk_X509_push(untrusted, c);
    if (X509_STORE_CTX_init(ctx, store, leaf, untrusted) == 1) {
      X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
      const QByteArray name = host.toUtf8();
      const bool isAddress = !host.isEmpty() && (host.front().isDigit() || host.contains(u':'));
      const int set = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, name.constData())
                                : X509_VERIFY_PARAM_set1_host(param, name.constData(), name.size());
      // The name check runs inside X509_verify_cert, so a name that could not be set must refuse.
      ok = set == 1 && X509_verify_cert(ctx) == 1;
    }
  }
  // The context goes first because it borrows the other three.
  X509_STORE_CTX_free(ctx);
  sk_X509_pop_free(untrusted, X509_free);
  X509_free(leaf);
  X509_STORE_free(store);
  return ok;
}

}  // namespace tenvory
