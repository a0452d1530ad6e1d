#include "platform/kits/print.h"

#include <cups/cups.h>
#include <strings.h>

namespace platform::print {

namespace {
http_t* Http(void* h) { return static_cast<http_t*>(h); }
}  // namespace

RawPrinter::~RawPrinter() { Close(); }

bool RawPrinter::Open(const std::string& queue) {
  Close();
  if (queue.empty()) return false;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < count; ++i) {
    if (dests[i].instance) continue;
    if (queue == dests[i].name || strcasecmp(queue.c_str(), dests[i].name) == 0) {
      queue_ = dests[i].name;
      break;
    }
  }
  cupsFreeDests(count, dests);
  return !queue_.empty();
}

bool RawPrinter::StartDocument(const std::string& title) {
  if (queue_.empty() || inDocument_) return false;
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
  return cupsWriteRequestData(Http(http_), static_cast<const char*>(data), size) == HTTP_STATUS_CONTINUE;
}

bool RawPrinter::EndDocument() {
  if (!inDocument_) return false;
  inDocument_ = false;
  const ipp_status_t status = cupsFinishDocument(Http(http_), queue_.c_str());
  httpClose(Http(http_));
  http_ = nullptr;
  return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

void RawPrinter::Close() {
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
