#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "process_helpers.h"
#include "str_base64.h"
#include "test_env.h"
#include "text_cipher.h"
#include "webapi_standin.h"

namespace {

namespace kt = korvath::testing;

class CurlUploadTest : public kt::WebApiTest {
 protected:
  static std::string Cipher(const char* plain, const SYSTEMTIME& d) {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1];
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    int n = 0;
    char* c = GfxCipherEncrypt2A(plain, key, &n, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
    std::string s = c ? c : "";
    std::free(c);
    return s;
  }
};

TEST_F(CurlUploadTest, PostsTheFileWithBasicAuthenticationOffTheCommandLine) {
  if (!std::filesystem::exists("/usr/bin/curl")) GTEST_SKIP() << "the curl program is not installed";
  const SYSTEMTIME date{2026, 12, 5, 18, 0, 0, 0, 0};
  std::string file = kt::WriteFile(kt::MakeTempDir("upload") + "/pkg.bin", std::string("PK\x03\x04\0data", 9));
  api_.AddRoute("file/upload", kt::Reply::Ok("uploaded", "text/plain"));
  std::u16string wfile(file.begin(), file.end());
  int len = 0, ok = 0;
  char* out = GfxFileUploadUsingCurlByCrypted(u"/usr/bin/curl", wfile.c_str(), api_.url("/file/upload.php").c_str(),
                                              Cipher("builder", date).c_str(), Cipher("p\"a:ss", date).c_str(), &date,
                                              &len, &ok, 10000);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "uploaded");
  EXPECT_EQ(ok, 1);
  std::free(out);
  const auto requests = api_.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& req = requests[0];
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.body, std::string("PK\x03\x04\0data", 9));
  EXPECT_EQ(req.Header("Content-Type").value_or(""), "application/octet-stream");
  char* b64 = nullptr;
  base64_encode_alloc("builder:p\"a:ss", 14, &b64);
  EXPECT_EQ(req.Header("Authorization").value_or(""), std::string("Basic ") + b64);
  std::free(b64);
  // The configuration file with the credentials is gone.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  for (const auto& e : std::filesystem::directory_iterator(runtime))
    EXPECT_EQ(e.path().filename().string().rfind("korvath-curl-", 0), std::string::npos);
}

TEST_F(CurlUploadTest, RefusesMissingArgumentsQuotesAndWrongCiphers) {
  const SYSTEMTIME date{2026, 12, 5, 18, 0, 0, 0, 0};
  const SYSTEMTIME other{2025, 1, 3, 2, 0, 0, 0, 0};
  std::string user = Cipher("builder", date), pwd = Cipher("secret", date);
  int len = -1, ok = -1;
  EXPECT_EQ(GfxFileUploadUsingCurlByCrypted(nullptr, u"/f", "http://h/x", user.c_str(), pwd.c_str(), &date, &len, &ok,
                                            1000),
            nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(GfxFileUploadUsingCurlByCrypted(u"/usr/bin/curl", u"/f", "http://h/x\" -o \"/tmp/evil", user.c_str(),
                                            pwd.c_str(), &date, &len, &ok, 1000),
            nullptr);
  EXPECT_EQ(GfxFileUploadUsingCurlByCrypted(u"/usr/bin/curl", u"/f", "http://h/x", user.c_str(), pwd.c_str(), &other,
                                            &len, &ok, 1000),
            nullptr);  // another date: the ciphers do not open
  EXPECT_EQ(GfxFileUploadUsingCurlByCrypted(u"/usr/bin/curl", u"/f", "http://h/x", user.c_str(), pwd.c_str(), nullptr,
                                            &len, &ok, 1000),
            nullptr);
}

}  // namespace
