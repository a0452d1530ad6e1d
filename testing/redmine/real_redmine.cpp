#include "real_redmine.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "free_port.h"

namespace fs = std::filesystem;

namespace korvath::testing {

namespace {

constexpr const char* kPackageRoot = "/usr/share/redmine";
constexpr const char* kRuby = "/usr/bin/ruby";
constexpr const char* kInstance = "korvath";

// The wrapper Gemfile: the package's own, plus the server and the database
// adapter (the package finds its adapters only in its own instances).
constexpr const char* kGemfile = R"(eval_gemfile '/usr/share/redmine/Gemfile'
gem 'sqlite3' unless dependencies.any? { |d| d.name == 'sqlite3' }
gem 'webrick' unless dependencies.any? { |d| d.name == 'webrick' }
)";

// The seed, run by `rails runner` on the migrated database with the default
// data loaded. It stops with an error when Redmine numbers the records other
// than the fixture's constants say.
constexpr const char* kSeed = R"RUBY(
def check(what, got, want)
  raise "seed: #{what} got id #{got}, expected #{want}" unless got == want
end
Setting.rest_api_enabled = '1'
Setting.login_required = '0'
Setting.default_language = 'en'
Setting.attachment_max_size = '5120'
Setting.attachment_extensions_allowed = ''
Setting.attachment_extensions_denied = ''
def api_key!(user, value)
  t = Token.create!(user: user, action: 'api')
  t.update_column(:value, value)  # create makes a random value
end
admin = User.find_by_login('admin')
admin.password = 'admin123'
admin.password_confirmation = 'admin123'
admin.must_change_passwd = false
admin.save!
check('admin', admin.id, 1)
api_key!(admin, '0123456789abcdef0123456789abcdef01234567')
def user!(login, password, first, last, key)
  u = User.new(firstname: first, lastname: last, mail: "#{login}@example.com", language: 'en')
  u.login = login
  u.password = password
  u.password_confirmation = password
  u.status = User::STATUS_ACTIVE
  u.save!
  api_key!(u, key)
  u
end
dev = user!('jskim', 'jskim-pw5', '지수', '김', '5555555555aaaaaaaaaa5555555555aaaaaaaaaa')
rep = user!('hnlee', 'hnlee-pw6', '하늘', '이', '6666666666bbbbbbbbbb6666666666bbbbbbbbbb')
out = user!('mhpark', 'mhpark-pw7', '민호', '박', '7777777777cccccccccc7777777777cccccccccc')
check('jskim', dev.id, 5)
check('hnlee', rep.id, 6)
check('mhpark', out.id, 7)
group = Group.new(lastname: '개발팀')
group.users << rep
group.save!
check('group', group.id, 8)
developer = Role.find_by_name!('Developer')
reporter = Role.find_by_name!('Reporter')
manager = Role.find_by_name!('Manager')
developer.add_permission!(:delete_issues)
def project!(identifier, name, is_public)
  p = Project.new(identifier: identifier, name: name, description: "#{name} project", is_public: is_public)
  p.trackers = Tracker.sorted.to_a
  p.enabled_module_names = %w(issue_tracking files)
  p.save!
  p
end
p1 = project!('korvath', 'Korvath', true)
p2 = project!('olvesk', 'Olvesk', false)
check('korvath', p1.id, 1)
check('olvesk', p2.id, 2)
Member.create!(project: p1, principal: dev, roles: [developer])
Member.create!(project: p1, principal: group, roles: [reporter])
Member.create!(project: p2, principal: dev, roles: [manager])
issue = Issue.new(project: p1, tracker: Tracker.sorted.first, author: dev, assigned_to: dev,
                  subject: 'First issue', description: 'Seeded by the fixture',
                  priority: IssuePriority.default || IssuePriority.first)
issue.save!
check('issue', issue.id, 1)
puts "seeded"
)RUBY";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteAll(const std::string& path, const std::string& text, mode_t mode = 0644) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && ok;
}

std::string Tail(const std::string& text, size_t bytes) {
  return text.size() <= bytes ? text : text.substr(text.size() - bytes);
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::string RandomHex(size_t n) {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) out += hex[rd() & 15];
  return out;
}

std::string Run(const std::string& cmd) {
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// A file that starts as an SQLite 3 database does (a cut or foreign
// template is made again).
bool IsSqliteFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) < 4096) return false;
  const std::string head = ReadAll(path).substr(0, 16);
  return head == std::string("SQLite format 3\0", 16);
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

// The HTTP status of GET url with the API key; 0 when nothing answered.
long StatusOf(const std::string& url, const char* key) {
  CURL* h = curl_easy_init();
  if (!h) return 0;
  const std::string header = std::string("X-Redmine-API-Key: ") + key;
  curl_slist* headers = curl_slist_append(nullptr, header.c_str());
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Discard);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  long code = 0;
  if (curl_easy_perform(h) == CURLE_OK) curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
  curl_slist_free_all(headers);
  curl_easy_cleanup(h);
  return code;
}

}  // namespace

RealRedmine::RealRedmine(std::string folder, std::string templateFolder)
    : folder_(fs::absolute(folder).lexically_normal().string()),
      template_folder_(std::move(templateFolder)),
      root_(folder_ + "/root"),
      secret_(RandomHex(128)) {
  if (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
}

RealRedmine::~RealRedmine() { Stop(); }

std::string RealRedmine::MissingPackages() {
  std::string missing;
  const std::string status =
      Run("dpkg-query -W -f='${Package} ${Status}\\n' redmine redmine-sqlite ruby-webrick curl 2>/dev/null");
  for (const char* pkg : {"redmine", "redmine-sqlite", "ruby-webrick", "curl"}) {
    if (status.find(std::string(pkg) + " install ok installed") == std::string::npos)
      missing += std::string(missing.empty() ? "" : ", ") + pkg;
  }
  for (const char* file : {kRuby, "/usr/bin/curl", "/usr/share/redmine/bin/rails", "/usr/share/redmine/Gemfile"}) {
    if (::access(file, X_OK | R_OK) != 0 && ::access(file, R_OK) != 0)
      missing += std::string(missing.empty() ? "" : ", ") + file;
  }
  if (!missing.empty())
    missing = "Debian's Redmine is not installed (missing: " + missing +
              "); install it with `./dev setup` (packages redmine, redmine-sqlite, ruby-webrick, curl)";
  return missing;
}

std::string RealRedmine::instance_folder() const { return root_ + "/instances/" + kInstance; }
std::string RealRedmine::database_path() const { return instance_folder() + "/db/redmine.sqlite3"; }
std::string RealRedmine::base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

bool RealRedmine::BuildTree(std::string* error) {
  std::error_code ec;
  const std::string inst = instance_folder();
  for (const std::string& d : {root_ + "/config", root_ + "/db", inst + "/config", inst + "/db", inst + "/files",
                               inst + "/log", inst + "/tmp/pids", inst + "/tmp/cache", inst + "/public/plugin_assets",
                               folder_ + "/home/.bundle", folder_ + "/tmp"}) {
    fs::create_directories(d, ec);
    if (ec) {
      *error = "cannot make " + d + ": " + ec.message();
      return false;
    }
  }
  // Links to the package's entries, except what this root must own.
  for (const auto& e : fs::directory_iterator(kPackageRoot, ec)) {
    const std::string name = e.path().filename().string();
    if (name == "config" || name == "db" || name == "instances" || name == "Gemfile" || name == "Gemfile.lock" ||
        name == "tmp" || name == "log" || name == "files")
      continue;
    fs::create_symlink(e.path(), root_ + "/" + name, ec);
    if (ec && ec != std::errc::file_exists) break;
    ec.clear();
  }
  for (const auto& e : fs::directory_iterator(std::string(kPackageRoot) + "/config", ec)) {
    const std::string name = e.path().filename().string();
    if (name == "database.yml" || name == "application.rb") continue;
    fs::create_symlink(e.path(), root_ + "/config/" + name, ec);
    if (ec && ec != std::errc::file_exists) break;
    ec.clear();
  }
  // A copy, not a link: Rails takes its root from the real place of this file.
  if (!ec)
    fs::copy_file(std::string(kPackageRoot) + "/config/application.rb", root_ + "/config/application.rb",
                  fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::create_symlink(std::string(kPackageRoot) + "/db/migrate", root_ + "/db/migrate", ec);
  if (ec == std::errc::file_exists) ec.clear();
  if (ec) {
    *error = "cannot lay out the Redmine root " + root_ + ": " + ec.message();
    return false;
  }
  const std::string yml =
      "production:\n  adapter: sqlite3\n  database: " + database_path() + "\n  encoding: utf8\n  timeout: 10000\n";
  if (!WriteAll(root_ + "/Gemfile", kGemfile) || !WriteAll(inst + "/config/database.yml", yml, 0600) ||
      !WriteAll(inst + "/config/secret_key.txt", secret_ + "\n", 0600)) {
    *error = "cannot write the instance's configuration in " + inst;
    return false;
  }
  return true;
}

pid_t RealRedmine::RunRuby(const std::vector<std::string>& args, const std::string& logPath) const {
  std::vector<std::string> env = {
      "PATH=/usr/local/bin:/usr/bin:/bin",
      "LANG=C.UTF-8",
      "HOME=" + folder_ + "/home",
      "TMPDIR=" + folder_ + "/tmp",
      std::string("REDMINE_INSTANCE=") + kInstance,
      "RAILS_ENV=production",
      "SECRET_KEY_BASE=" + secret_,
      "BUNDLE_GEMFILE=" + root_ + "/Gemfile",
      "BUNDLE_USER_HOME=" + folder_ + "/home/.bundle",
      "BUNDLE_APP_CONFIG=" + folder_ + "/home/.bundle",
      "SCHEMA=" + root_ + "/db/schema.rb",
      "REDMINE_LANG=en",
  };
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all = {kRuby};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::setpgid(0, 0);
    // A test program that dies leaves no server behind.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    const int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, 0);
    if (::chdir(root_.c_str()) != 0) ::_exit(126);
    ::execve(kRuby, argv.data(), envp.data());
    ::_exit(127);
  }
  return child;
}

namespace {
int Wait(pid_t child) {
  if (child < 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

int RealRedmine::RunRunner(const std::string& script, std::string* output) const {
  const std::string path = folder_ + "/tmp/runner-" + RandomHex(8) + ".rb";
  const std::string log = path + ".out";
  if (!WriteAll(path, script)) return -1;
  const int rc = Wait(RunRuby({"bin/rails", "runner", path}, log));
  if (output) *output = ReadAll(log);
  std::error_code ec;
  fs::remove(path, ec);
  fs::remove(log, ec);
  return rc;
}

bool RealRedmine::Prepare(std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  const auto t0 = std::chrono::steady_clock::now();
  if (std::string missing = MissingPackages(); !missing.empty()) {
    *error = missing;
    return false;
  }
  if (!BuildTree(error)) return false;

  // The template's key: what decides the seeded database's content.
  std::string keyText = ReadAll(std::string(kPackageRoot) + "/lib/redmine/version.rb") + kSeed;
  std::error_code ec;
  std::vector<std::string> migrations;
  for (const auto& e : fs::directory_iterator(std::string(kPackageRoot) + "/db/migrate", ec))
    migrations.push_back(e.path().filename().string());
  std::sort(migrations.begin(), migrations.end());
  for (const auto& m : migrations) keyText += m + "\n";
  const std::string cached = template_folder_.empty()
                                 ? std::string()
                                 : template_folder_ + "/redmine-" + Sha256Hex(keyText).substr(0, 24) + ".sqlite3";

  template_used_ = false;
  if (!cached.empty() && IsSqliteFile(cached)) {
    fs::copy_file(cached, database_path(), fs::copy_options::overwrite_existing, ec);
    template_used_ = !ec;
  }
  if (!template_used_) {
    const std::string log = instance_folder() + "/log/prepare.out";
    struct Step {
      const char* name;
      std::vector<std::string> args;
    };
    const std::string seedPath = folder_ + "/tmp/seed.rb";
    if (!WriteAll(seedPath, kSeed)) {
      *error = "cannot write the seed script";
      return false;
    }
    const Step steps[] = {
        {"rake db:migrate", {"bin/rake", "db:migrate"}},
        {"rake redmine:load_default_data", {"bin/rake", "redmine:load_default_data"}},
        {"rails runner (seed)", {"bin/rails", "runner", seedPath}},
    };
    for (const Step& s : steps) {
      const int rc = Wait(RunRuby(s.args, log));
      if (rc != 0) {
        *error = std::string(s.name) + " failed (exit " + std::to_string(rc) + "):\n" + Tail(ReadAll(log), 3000);
        return false;
      }
    }
    if (!cached.empty()) {
      fs::create_directories(template_folder_, ec);
      const std::string part = cached + ".part-" + RandomHex(8);
      fs::copy_file(database_path(), part, fs::copy_options::overwrite_existing, ec);
      if (!ec) fs::rename(part, cached, ec);
      if (ec) fs::remove(part, ec);
    }
  }
  prepare_seconds_ = Since(t0);
  return true;
}

bool RealRedmine::Start(std::string* error, int timeoutSeconds) {
  std::string scratch;
  if (!error) error = &scratch;
  if (pid_ > 0) return true;
  port_ = FreeLoopbackPort();
  if (port_ <= 0) {
    *error = "no free loopback port";
    return false;
  }
  const std::string log = instance_folder() + "/log/server.out";
  const auto t0 = std::chrono::steady_clock::now();
  pid_ = RunRuby({"bin/rails", "server", "-u", "webrick", "-b", "127.0.0.1", "-p", std::to_string(port_), "-P",
                  instance_folder() + "/tmp/pids/server.pid"},
                 log);
  if (pid_ < 0) {
    *error = "cannot start the Redmine server";
    return false;
  }
  const std::string probe = base_url() + "users/current.xml";
  while (Since(t0) < timeoutSeconds) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *error = "the Redmine server ended before answering:\n" + LogTail(3000);
      return false;
    }
    if (StatusOf(probe, kRealRedmineAdminKey) == 200) {
      start_seconds_ = Since(t0);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  *error = "the Redmine server did not answer within " + std::to_string(timeoutSeconds) + " s:\n" + LogTail(3000);
  Stop();
  return false;
}

void RealRedmine::Stop() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  // Wait for the leader without reaping it: while it is unreaped its group id
  // cannot name another process group, so the last KILL reaches only its own.
  const auto t0 = std::chrono::steady_clock::now();
  siginfo_t info{};
  while (Since(t0) < 15) {
    info.si_pid = 0;
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ::kill(-pid_, SIGKILL);  // the leader after the bound, and children left in the group
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

std::string RealRedmine::LogTail(size_t bytes) const {
  return "--- server output ---\n" + Tail(ReadAll(instance_folder() + "/log/server.out"), bytes) +
         "\n--- production.log ---\n" + Tail(ReadAll(instance_folder() + "/log/production.log"), bytes);
}

}  // namespace korvath::testing
