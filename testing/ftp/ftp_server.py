#!/usr/bin/python3
"""Test FTP server: one user over a temporary root on 127.0.0.1, passive ports
on loopback, plain or with explicit TLS (AUTH TLS). Prints "READY <port>" once
listening and appends every command line it receives to --log (the PASS
argument masked)."""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--tls-required", action="store_true")
    a = p.parse_args()

    logging.basicConfig(level=logging.ERROR, stream=sys.stderr)
    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.root, perm="elradfmwMT")
    base = TLS_FTPHandler if a.cert else FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            with open(a.log, "a", encoding="utf-8", errors="replace") as f:
                f.write(("PASS ****" if cmd == "PASS" else line) + "\n")
            return super().pre_process_command(line, cmd, arg)

    if a.cert:
        class DataHandler(TLS_DTPHandler):
            # libcurl starts the data connection's TLS handshake as soon as
            # it connects, before the transfer command; pyftpdlib would take
            # those early bytes for a hang-up and close the connection.
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        Handler.dtp_handler = DataHandler

    Handler.authorizer = authorizer
    Handler.banner = "korvath test ftp"
    Handler.auth_failed_timeout = 0.05
    Handler.permit_foreign_addresses = False
    Handler.masquerade_address = None
    if a.cert:
        from OpenSSL import SSL
        # A context with a session id, so that the data connections may resume
        # the control connection's TLS session, as clients (and vsftpd) expect.
        ctx = SSL.Context(SSL.SSLv23_METHOD)
        ctx.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3)
        ctx.use_certificate_chain_file(a.cert)
        ctx.use_privatekey_file(a.key)
        ctx.set_session_id(b"korvath-test-ftp")
        Handler.certfile = a.cert
        Handler.keyfile = a.key
        Handler.ssl_context = ctx
        Handler.tls_control_required = a.tls_required
        Handler.tls_data_required = a.tls_required
    # Larger socket reads for uploads: the server should not be what limits a transfer.
    Handler.dtp_handler.ac_in_buffer_size = 262144
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("READY %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
