// The app-build agent's list, checks, reply and worker.
#include "build_agent.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtCore/QXmlStreamReader>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app_run_setting.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "str_webapi.h"
#include "release_check.h"

using std::u16string;

constexpr int kUploadTimeoutMs = 80000;

namespace {

bool WellFormedUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n + 1;
  }
  return true;
}

u16string Text(const QStringView v) { return u16string(reinterpret_cast<const char16_t*>(v.utf16()), v.size()); }

int Number(const QXmlStreamAttributes& a, const char* name) { return a.value(QLatin1String(name)).toInt(); }

}  // namespace

u16string KvAgentInstallDir(const u16string& name) {
  if (name.empty()) return {};
  u16string out = name;
  for (char16_t& c : out)
    if (c == u'\\' || c == u'/' || c == u':' || c == u';' || c == u' ') c = u'_';
  return u"C:\\" + out;
}

bool KvAgentShouldBuild(const agent_app_item_s& it) {
  return it.app_status != 10 && it.target_agc > 0 && it.manager_idx > 0 && it.agency_idx > 0 && it.idx > 0 &&
         !it.install.empty();
}

bool KvParseAgentAppList(const std::string& body, std::vector<agent_app_item_s>* items) {
  if (items) items->clear();
  const u16string wide = WellFormedUtf8(body) ? platform::Utf8ToWide(body) : platform::AnsiToWide(body);
  QXmlStreamReader r(QString(reinterpret_cast<const QChar*>(wide.data()), static_cast<qsizetype>(wide.size())));
  bool haveData = false;
  int depth = 0, itemsDepth = -1;
  bool seenItem = false;
  agent_app_item_s* current = nullptr;
  int currentDepth = -1;
  while (!r.atEnd()) {
    const auto token = r.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (depth == 1) {
        if (r.name() != QLatin1String("data")) return false;
        haveData = true;
      } else if (itemsDepth < 0 && r.name() == QLatin1String("items")) {
        itemsDepth = depth;
      } else if (itemsDepth > 0 && depth == itemsDepth + 1 && (seenItem || r.name() == QLatin1String("item"))) {
        seenItem = true;
        const QXmlStreamAttributes a = r.attributes();
        agent_app_item_s it;
        it.idx = Number(a, "idx");
        it.agency_idx = Number(a, "agency_idx");
        it.target_agc = Number(a, "target_agc");
        it.app_status = Number(a, "app_status");
        it.app_version_num = Number(a, "app_version_num");
        it.manager_idx = Number(a, "manager_idx");
        auto t = [&](const char* name) { return Text(a.value(QLatin1String(name))); };
        it.manager_name = t("manager_name");
        it.app_title = t("app_title");
        it.app_version = t("app_version");
        it.app_com_id = t("app_com_id");
        it.app_com_name = t("app_com_name");
        it.app_web_url = t("app_web_url");
        it.app_install_dir = t("app_install_dir");
        it.app_icon = t("app_icon");
        it.app_top_icon = t("app_top_icon");
        it.app_tray_icon = t("app_tray_icon");
        it.app_installer_logo = t("app_installer_logo");
        it.app_splash_img = t("app_splash_img");
        it.app_login_bg = t("app_login_bg");
        it.install = KvAgentInstallDir(it.app_install_dir);
        if (items) {
          items->push_back(std::move(it));
          current = &items->back();
          currentDepth = depth;
        }
      }
    } else if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference) {
      if (current && depth == currentDepth) current->eula += Text(r.text());
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == currentDepth) current = nullptr, currentDepth = -1;
      if (depth == itemsDepth) itemsDepth = -2;  // only the first `items`
      --depth;
    }
  }
  if (r.hasError()) {
    if (items) items->clear();
    return false;
  }
  return haveData;
}

bool KvAgentRemoteImagePathOk(const u16string& path, u16string* ext) {
  if (ext) ext->clear();
  if (path.empty() || path[0] == u'/' || path[0] == u'\\') return false;
  for (char16_t c : path)
    if (c < 32 || c == 127 || c == u':' || c == u'?' || c == u'#' || c == u'%' || c == u'"') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of(u"/\\", start);
    if (end == u16string::npos) end = path.size();
    if (path.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  const size_t dot = path.rfind(u'.');
  const size_t sep = path.find_last_of(u"/\\");
  if (dot == u16string::npos || (sep != u16string::npos && dot < sep)) return false;
  const u16string e = path.substr(dot + 1);
  if (e.empty() || e.size() > 8) return false;
  for (char16_t c : e)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
  if (ext) *ext = e;
  return true;
}

int KvParseAgentUploadReply(const std::string& utf8, std::string* idx, std::string* err, std::string* msg) {
  std::string e;
  if (idx) idx->clear();
  if (msg) msg->clear();
  KvReplyValue(utf8.data(), utf8.size(), "\"err\"", &e);
  if (idx) KvReplyValue(utf8.data(), utf8.size(), "\"idx\"", idx);
  if (msg) KvReplyValue(utf8.data(), utf8.size(), "\"msg\"", msg);
  if (err) *err = e;
  return std::atoi(e.c_str());
}

void CBuildAgentWorker::Start(std::function<void()> poll, std::chrono::milliseconds period) {
  Stop();
  std::lock_guard lock(m_mutex);
  m_stop = false;
  m_running = true;
  m_thread = std::thread([this, poll = std::move(poll), period] {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
      lock.unlock();
      poll();  // a build runs to its end
      lock.lock();
      m_wake.wait_for(lock, period, [this] { return m_stop; });
    }
    m_running = false;
  });
}

void CBuildAgentWorker::Stop() {
  std::thread worker;
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    worker = std::move(m_thread);
  }
  m_wake.notify_all();
  if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
  else if (worker.joinable()) worker.detach();
}

bool CBuildAgentWorker::Running() const {
  std::lock_guard lock(m_mutex);
  return m_running;
}

// ---------------------------------------------------------------- upload

int KvUploadAppSetup(CURL* curl, const app_run_setting_s& s, const login_info_s& user, int idx, int targetAgc,
                     const std::u16string& setupPath, std::string* msg) {
  if (msg) msg->clear();
  if (!curl || !s.web_api_url || !s.web_api_url[0]) return -1;
  const std::string file = platform::NativePath(setupPath);
  struct stat st{};
  if (setupPath.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  char url[2048] = {};
  StrMakeScriptApiUrl(url, s.web_api_url, u"file/cafe_app_upload_ex", s.server_script_type, "", nullptr, nullptr);
  if (!url[0]) return -1;
  curl_httppost *first = nullptr, *last = nullptr;
  GfxHttpFillLoginData(&first, &last, &user, 0, -1, 0, -1, -1, -1, -1, -1);
  auto field = [&](const char* name, const std::string& value) {
    curl_formadd(&first, &last, CURLFORM_COPYNAME, name, CURLFORM_COPYCONTENTS, value.c_str(), CURLFORM_END);
  };
  field("rsp", "json");
  field("op", "1");
  field("valid", "1");
  field("idx", std::to_string(idx));
  field("t_agc", std::to_string(targetAgc));
  curl_formadd(&first, &last, CURLFORM_COPYNAME, "setup_file", CURLFORM_FILE, file.c_str(), CURLFORM_END);
  field("f_cnt", "1");
  char* reply = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpPostDataUsingCurl9(url, first, TRUE, &reply, &length, &status, s.http_c_api_key, s.http_c_api_uid,
                            s.http_c_api_uidx, s.http_c_api_token, kUploadTimeoutMs, nullptr, nullptr,
                            "TARVEL-PC-AGENT-TOOL-by HTTP");
  if (!reply || length == 0) {
    std::free(reply);
    return -1;
  }
  const std::string body(reply, length);
  std::free(reply);
  return KvParseAgentUploadReply(body, nullptr, nullptr, msg);
}

// ---------------------------------------------------------------- resource images

namespace {

constexpr int kImageTimeoutMs = 5000;

bool SameNoCase(const u16string& a, const u16string& b) {
  if (a.size() != b.size()) return false;
  auto low = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (low(a[i]) != low(b[i])) return false;
  return true;
}

std::string Lower(const u16string& s) {
  std::string out = platform::WideToUtf8(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

}  // namespace

int KvDownloadAppResourceImage(CURL* curl, const u16string& host, const u16string& remotePath,
                               const u16string& buildFolder, bool resample, int width, int height,
                               const u16string& name, const u16string& ext, u16string* outPath) {
  namespace fs = std::filesystem;
  if (outPath) outPath->clear();
  u16string remoteExt;
  if (!curl || host.empty() || buildFolder.empty() || name.empty() || ext.empty() ||
      !KvAgentRemoteImagePathOk(remotePath, &remoteExt))
    return 0;
  u16string remote = remotePath;
  for (char16_t& c : remote)
    if (c == u'\\') c = u'/';
  const std::string url = "http://" + platform::WideToUtf8(host) + "/" + platform::WideToUtf8(remote);
  http_reply_buffer_s reply{};
  int status = 0;
  const int fetched = GfxHttpGetDataUsingCurlObj2(curl, url.c_str(), kImageTimeoutMs, &status, nullptr, nullptr, 0, 0,
                                                  nullptr, nullptr, &reply, "TARVEL-PC-AGENT-TOOL-by HTTP", nullptr,
                                                  nullptr);
  // The body of a reply other than 200 is the server's error page, not the image.
  if (!fetched || !reply.data || reply.length == 0) {
    std::free(reply.data);
    return 0;
  }
  const u16string folder = buildFolder.back() == u'\\' || buildFolder.back() == u'/' ? buildFolder
                                                                                    : buildFolder + u"\\";
  const u16string target = folder + u"res\\" + name + u"." + ext;
  const std::string targetN = platform::NativePath(target);
  const std::string downloaded = platform::NativePath(target + u"." + remoteExt);
  const std::string bak = targetN + ".bak";
  std::error_code ec;
  fs::create_directories(fs::path(targetN).parent_path(), ec);
  {
    FILE* f = std::fopen(downloaded.c_str(), "wb");
    if (f) {
      std::fwrite(reply.data, 1, reply.length, f);
      std::fclose(f);
    }
  }
  const int bytes = static_cast<int>(reply.length);
  std::free(reply.data);
  fs::remove(bak, ec);
  if (fs::exists(targetN, ec)) fs::rename(targetN, bak, ec);
  if (!SameNoCase(remoteExt, ext)) {
    QImage image;
    const std::string from = Lower(remoteExt), to = Lower(ext);
    if (image.load(QString::fromStdString(downloaded), from.c_str())) {
      if (resample && width > 0 && height > 0 && (image.width() != width || image.height() != height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      image.save(QString::fromStdString(targetN), to.c_str());
    }
    if (fs::exists(targetN, ec)) {
      fs::remove(downloaded, ec);
    } else if (fs::exists(bak, ec)) {
      fs::rename(bak, targetN, ec);
    }
  } else {
    fs::copy_file(downloaded, targetN, fs::copy_options::overwrite_existing, ec);
  }
  if (outPath) *outPath = target;
  return bytes;
}
