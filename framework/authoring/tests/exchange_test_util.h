#pragma once
// Shared pieces of the exchange tests: the logged-in user, a copy of the
// prepared settings database opened as the authoring tools open it, and the
// multipart fields of a recorded post.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../authoring_db.h"
#include "authoring_test_db.h"
#include "login_info.h"
#include "webapi_standin.h"

namespace exchange_test {

using authoring_test::Db;
using korvath::testing::RecordedRequest;

inline void SetA(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// Company 3, branch 4, user 77, project 5, level 80.
inline login_info_s MakeUser() {
  login_info_s u;
  std::memset(&u, 0, sizeof u);
  u.com_idx = 3;
  u.branch_idx = 4;
  u.user_idx = 77;
  u.project_idx = 5;
  u.app_idx = 2;
  u.user_type = 6;
  u.level = 80;
  LOGIN_INFO_SET_W(u, login_id, u"tester");
  SetA(u.token, sizeof u.token, "tok");
  SetA(u.cvc, sizeof u.cvc, "c1");
  SetA(u.cvc2, sizeof u.cvc2, "c2");
  return u;
}

// A copy of the prepared database opened with the authoring columns, and a
// second plain handle for the test's own statements.
class ExchangeDb {
 public:
  explicit ExchangeDb(const std::string& hint, bool old = false) {
    path_ = old ? authoring_test::MakeOldDatabase(hint) : authoring_test::CopyOfStagedDatabase(hint);
    if (path_.empty()) return;
    const std::u16string wide = authoring_test::Wide(path_);
    handle_ = kv_authoring::OpenAuthoringDb(wide.c_str());
    if (handle_) check_ = std::make_unique<Db>(path_);
  }
  ~ExchangeDb() {
    check_.reset();
    kv_authoring::CloseAuthoringDb(handle_);
  }
  bool ok() const { return handle_ && check_ && check_->get(); }
  sqlite3* handle() const { return handle_; }  // the one the functions get
  Db& sql() { return *check_; }

 private:
  std::string path_;
  sqlite3* handle_ = nullptr;
  std::unique_ptr<Db> check_;
};

// The value of a field of a post, "<none>" when it was not sent.
inline std::string F(const RecordedRequest& r, const std::string& name) { return r.Field(name).value_or("<none>"); }

inline bool Has(const RecordedRequest& r, const std::string& name) { return r.Field(name).has_value(); }

}  // namespace exchange_test
