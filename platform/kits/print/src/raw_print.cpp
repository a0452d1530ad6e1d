#include "platform/kits/print.h"

#include <cups/cups.h>
#include <strings.h>

#include <atomic>

#include "device_uri.h"

namespace platform::print {

namespace {
http_t* Http(void* h) { return static_cast<http_t*>(h); }

// Job numbers of device documents, which no server hands out.
std::atomic<int> g_deviceJobs{0};
}  // namespace

std::vector<std::string> ListPrinters() {
  std::vector<std::string> names;
  // A connection of our own: without a server this fails at once, where the
  // default connection would leave libcups to look further.
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
  if (!http) return names;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  for (int i = 0; i < count; ++i)
    if (!dests[i].instance && dests[i].name) names.emplace_back(dests[i].name);
  cupsFreeDests(count, dests);
  httpClose(http);
  return names;
}

bool IsDeviceUri(const std::string& name) { return detail::ParseDeviceUri(name).kind != detail::DeviceUri::kNone; }

RawPrinter::~RawPrinter() { Close(); }

bool RawPrinter::Open(const std::string& queue) {
  Close();
  if (queue.empty()) return false;
  if (detail::LooksLikeDeviceUri(queue)) {
    // A malformed address is no queue name either.
    if (!IsDeviceUri(queue)) return false;
    queue_ = queue;
    device_ = true;
    return true;
  }
  const std::vector<std::string> names = ListPrinters();
  for (const std::string& name : names)
    if (queue == name) queue_ = name;
  if (queue_.empty())
    for (const std::string& name : names)
      if (strcasecmp(queue.c_str(), name.c_str()) == 0) {
        queue_ = name;
        break;
      }
  return !queue_.empty();
}

bool RawPrinter::StartDocument(const std::string& title) {
  if (queue_.empty() || inDocument_) return false;
  if (device_) {
    pending_.clear();
    job_ = ++g_deviceJobs;
    inDocument_ = true;
    return true;
  }
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
  if (!http) return false;
  const int job = cupsCreateJob(http, queue_.c_str(), title.c_str(), 0, nullptr);
  if (job <= 0 ||
      cupsStartDocument(http, queue_.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
    if (job > 0) cupsCancelJob2(http, queue_.c_str(), job, 0);
    httpClose(http);
    return false;
  }
  http_ = http;
  job_ = job;
  inDocument_ = true;
  return true;
}

bool RawPrinter::Write(const void* data, size_t size) {
  if (!inDocument_ || (!data && size)) return false;
  if (size == 0) return true;
  if (device_) {
    pending_.append(static_cast<const char*>(data), size);
    return true;
  }
  return cupsWriteRequestData(Http(http_), static_cast<const char*>(data), size) == HTTP_STATUS_CONTINUE;
}

bool RawPrinter::EndDocument() {
  if (!inDocument_) return false;
  inDocument_ = false;
  if (device_) {
    const bool ok = detail::WriteToDevice(detail::ParseDeviceUri(queue_), pending_);
    pending_.clear();
    return ok;
  }
  const ipp_status_t status = cupsFinishDocument(Http(http_), queue_.c_str());
  httpClose(Http(http_));
  http_ = nullptr;
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

void RawPrinter::Close() {
  if (device_) {
    // Nothing of an unfinished device document was written.
    inDocument_ = false;
    device_ = false;
    pending_.clear();
    queue_.clear();
    return;
  }
  if (http_) httpClose(Http(http_));  // an unfinished document's request ends incomplete
  http_ = nullptr;
  if (inDocument_) {
    inDocument_ = false;
    // The document is abandoned: its job is cancelled so that nothing half prints.
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job_, 0);
  }
  queue_.clear();
}

}  // namespace platform::print
