#pragma once
// The app-build agent's pieces that need no window: the app list of the web
// API, the checks on what the server sends, the upload reply, and the worker
// that polls with a period and ends only between polls.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One app to build, from an element of the list reply's `items`.
struct agent_app_item_s {
  int idx = 0, agency_idx = 0, target_agc = 0, app_status = 0, app_version_num = 0, manager_idx = 0;
  std::u16string manager_name, app_title, app_version, app_com_id, app_com_name, app_web_url, app_install_dir;
  std::u16string app_icon, app_top_icon, app_tray_icon, app_installer_logo, app_splash_img, app_login_bg;
  std::u16string eula;     // the element's text
  std::u16string install;  // "C:\<app_install_dir with \ / : ; and blanks as _>", empty without a name
};

// The list reply (UTF-8 when well-formed UTF-8, else the active code page):
// root `data`, inside it `items`; the first `item` and every element after it.
// False when the text does not parse or has no `data` element.
bool KvParseAgentAppList(const std::string& body, std::vector<agent_app_item_s>* items);
// The install folder made of the item's folder name.
std::u16string KvAgentInstallDir(const std::u16string& name);
// Whether the item is built: status not 10, target_agc, manager_idx,
// agency_idx and idx above 0, an install folder.
bool KvAgentShouldBuild(const agent_app_item_s& item);
// A remote image path the agent fetches: relative (no leading '/' or '\', no
// scheme or drive), no ".." part, no control character, and an extension of
// 1 to 8 letters or digits (given back in *ext).
bool KvAgentRemoteImagePathOk(const std::u16string& path, std::u16string* ext);
// The upload reply: the string values of idx, err and msg (each the text
// between the quote that opens the value and the next quote); the result is
// err read as a number (0 when it is not one or missing).
int KvParseAgentUploadReply(const std::string& utf8, std::string* idx, std::string* err, std::string* msg);

// The agent's worker: runs `poll` at once and then again `period` after the
// end of each poll, until Stop. Stop wakes a waiting worker at once but lets a
// running poll (a build) come to its end before the thread ends.
class CBuildAgentWorker {
 public:
  ~CBuildAgentWorker() { Stop(); }
  void Start(std::function<void()> poll, std::chrono::milliseconds period);
  void Stop();
  bool Running() const;

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::thread m_thread;
  bool m_stop = false;
  bool m_running = false;
};

struct app_run_setting_s;
struct login_info_s;
typedef void CURL;

// Posts the setup program to the web API's "file/cafe_app_upload_ex" (the
// logged-in user's fields, rsp json, op 1, valid 1, idx, t_agc, the file part
// setup_file, f_cnt 1; 80000 ms). -1 without a handle, a run-settings API base
// or the file, or when no reply body came; else the reply's err as a number
// (0 is success). *msg (may be null) receives the reply's msg.
int KvUploadAppSetup(CURL* curl, const app_run_setting_s& settings, const login_info_s& user, int idx, int targetAgc,
                     const std::u16string& setupPath, std::string* msg);

// Fetches "http://<host>/<remotePath>" on the caller's handle (5000 ms) into
// "<buildFolder>res\<name>.<ext>": the bytes are kept as
// "res\<name>.<ext>.<R>" (R the remote extension), the current image becomes
// "res\<name>.<ext>.bak"; another type than `ext` is converted (resampled to
// width x height when `resample` is set and its size differs), the wanted
// type copied as it is. A conversion that makes no file puts the .bak back.
// Nothing happens (0, *outPath empty) without host, folder, name, extension
// or a remote path that KvAgentRemoteImagePathOk accepts, or when no byte came.
// Returns the number of bytes downloaded.
int KvDownloadAppResourceImage(CURL* curl, const std::u16string& host, const std::u16string& remotePath,
                               const std::u16string& buildFolder, bool resample, int width, int height,
                               const std::u16string& name, const std::u16string& ext, std::u16string* outPath);
