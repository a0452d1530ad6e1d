#pragma once
// Raw printer jobs: one job ("document") per Start/EndDocument, its bytes sent
// as given, nothing rendered or filtered on the way.
//
// A printer name is either
//  - a CUPS queue of the server libcups uses (CUPS_SERVER, else the local
//    one): the document goes to the queue as application/vnd.cups-raw; or
//  - a device address written directly, without CUPS:
//      "socket://host[:port]"  a network printer's raw port (JetDirect, 9100
//                              by default): one connection per document, the
//                              bytes sent, the write side closed, and the
//                              printer's closing waited for (at most 10 s);
//      "file:/path", "file:///path"  an existing character device (a printer
//                              port such as /dev/usb/lp0) or a new regular file;
//                              a name may come from a label workbook, so an
//                              existing file is never overwritten and a link
//                              is never followed.
//    A device document is held in memory and written at EndDocument, so an
//    abandoned document leaves nothing on the device, as with a queue.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/api.h"

namespace platform::print {

// The queues of the CUPS server (instances left out), in the server's order;
// empty when no server answers.
PLATFORM_API std::vector<std::string> ListPrinters();

// True for a name of the device forms above ("socket://", "file:"; any case).
PLATFORM_API bool IsDeviceUri(const std::string& name);

class PLATFORM_API RawPrinter {
 public:
  RawPrinter() = default;
  RawPrinter(const RawPrinter&) = delete;
  RawPrinter& operator=(const RawPrinter&) = delete;
  ~RawPrinter();  // an open document is cancelled, never half sent

  // Finds the queue (exact name, or ignoring case) or takes a well-formed
  // device address; false when there is none. A device is not reached yet.
  bool Open(const std::string& queue);
  bool IsOpen() const { return !queue_.empty(); }
  // Creates the job under `title` and starts its one document; false when the
  // server refuses, or when no queue is open or a document is started already.
  bool StartDocument(const std::string& title);
  // Appends bytes to the document; false when not all were taken.
  bool Write(const void* data, size_t size);
  // Ends the document: the job is queued (a device written) with what was
  // written. False when the server did not accept it or the device could not
  // be reached or written. The job number stays in JobId().
  bool EndDocument();
  // Ends an open document as cancelled (nothing printed) and forgets the queue.
  void Close();
  int JobId() const { return job_; }

 private:
  std::string queue_;
  void* http_ = nullptr;  // http_t* of the open document
  int job_ = 0;
  bool inDocument_ = false;
  bool device_ = false;   // queue_ is a device address
  std::string pending_;   // a device document, written at EndDocument
};

}  // namespace platform::print
