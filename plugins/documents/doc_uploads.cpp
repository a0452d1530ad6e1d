// The forms of the approval view's uploads.
#include "doc_uploads.h"

namespace hestral {

void AddDocRowHeader(curl_httppost**, curl_httppost**, login_info_s*, const DocRowHeader&) {}
void AddDocRowFields(curl_httppost**, curl_httppost**, int, int, CXTPReportRecord*) {}
void AddRowCount(curl_httppost**, curl_httppost**, int) {}
void AddDocFileFields(curl_httppost**, curl_httppost**, login_info_s*, int, int, const TCHAR*) {}
int IsReadableFile(const TCHAR*) { return 0; }
edm_doc_save_s DocSaveRequest(const DocSaveFields&) { return {}; }

}  // namespace hestral
