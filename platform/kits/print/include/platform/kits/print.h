#pragma once
// Raw printer jobs over CUPS: one job ("document") per Open/Close, its bytes
// sent to the queue as given (format application/vnd.cups-raw), nothing
// rendered or filtered on the way. Queues are CUPS destinations of the server
// libcups uses (CUPS_SERVER, else the local one).
#include <cstddef>
#include <string>

#include "platform/base/api.h"

namespace platform::print {

class PLATFORM_API RawPrinter {
 public:
  RawPrinter() = default;
  RawPrinter(const RawPrinter&) = delete;
  RawPrinter& operator=(const RawPrinter&) = delete;
  ~RawPrinter();  // an open document is cancelled, never half sent

  // Finds the queue (exact name, or ignoring case); false when there is none.
  bool Open(const std::string& queue);
  bool IsOpen() const { return !queue_.empty(); }
  // Creates the job under `title` and starts its one document; false when the
  // server refuses, or when no queue is open or a document is started already.
  bool StartDocument(const std::string& title);
  // Appends bytes to the document; false when not all were taken.
  bool Write(const void* data, size_t size);
  // Ends the document: the job is queued with what was written. False when
  // the server did not accept it. The job number stays in JobId().
  bool EndDocument();
  // Ends an open document as cancelled (nothing printed) and forgets the queue.
  void Close();
  int JobId() const { return job_; }

 private:
  std::string queue_;
  void* http_ = nullptr;  // http_t* of the open document
  int job_ = 0;
  bool inDocument_ = false;
};

}  // namespace platform::print
