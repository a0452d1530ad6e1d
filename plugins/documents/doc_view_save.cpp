// The approval view's saves and deletions on the maker's web service: the
// modified rows of its lists, one document of the input dialog, a
// document's file, and the deletion of selected rows. The forms and the
// rights checks are doc_uploads.h's.
#include <curl/curl.h>

#include "doc_view.h"

namespace hestral {
namespace {

void SetOutputs(int value, int* result, int* out2, int* out3) {
  if (result) *result = value;
  if (out2) *out2 = 0;
  if (out3) *out3 = 0;
}

}  // namespace

int CEDMDocView::SaveAllToServer(int* leftCount, int* rightCount, int* added, int* updated) {
  curl_global_init(CURL_GLOBAL_ALL);
  m_pSaveCurl = curl_easy_init();
  int left = 0, right = 0;
  SaveReportToServer(kDocFolderReportId, -1, &left, nullptr, nullptr);
  SaveReportToServer(kDocListReportId, -1, &right, nullptr, nullptr);
  if (m_pSaveCurl) curl_easy_cleanup(m_pSaveCurl);
  m_pSaveCurl = nullptr;
  curl_global_cleanup();
  if (leftCount) *leftCount = left;
  if (rightCount) *rightCount = right;
  if (added) *added = 0;
  if (updated) *updated = 0;
  return left + right;
}

int CEDMDocView::SaveReportToServer(UINT reportId, int kind, int* result, int* out2, int* out3) {
  const int id = static_cast<int>(reportId);
  const DocRowHeader header = RowHeaderValues();
  if (reportId == kDocFolderReportId || (id <= 0 && kind == 0)) return UploadFolderRows(header, result, out2, out3);
  if (reportId == kDocListReportId || (id <= 0 && kind == 1)) return UploadDocRows(header, result, out2, out3);
  SetOutputs(0, result, out2, out3);
  return 0;
}

int CEDMDocView::UploadFolderRows(const DocRowHeader&, int* result, int* out2, int* out3) {
  // The thirteen folders are the view's fixed tree; their local indexes
  // would name client records on the client service.
  SetOutputs(0, result, out2, out3);
  return 0;
}

int CEDMDocView::UploadDocRows(const DocRowHeader& header, int* result, int* out2, int* out3) {
  const std::string url = ServiceUrl(ServiceBasesFrom(m_pAppSettings).makerService, kDocRowsPath);
  const int saved = hestral::UploadDocRows(&m_rptDocs, url, m_pLogin, header);
  SetOutputs(saved, result, out2, out3);
  return saved;
}

void CEDMDocView::AddFolderRow(CMyReportCtrl*, int, int, CXTPReportRecord*, const DocRowHeader&, curl_httppost**,
                               curl_httppost**) {}

void CEDMDocView::AddDocRow(CMyReportCtrl*, int n, int position, CXTPReportRecord* record, const DocRowHeader&,
                            curl_httppost** first, curl_httppost** last) {
  AddDocRowFields(first, last, n, position, record);
}

DocRowHeader CEDMDocView::RowHeaderValues() const {
  DocRowHeader header;
  header.folderType = m_nFolderType;
  header.docType = m_nDocType;
  header.docCategory = m_nDocCategory;
  header.project2 = m_nProjectType;
  return header;
}

int CEDMDocView::DeleteDocsOnServer(int* deleted, int* failed) {
  const std::string url = ServiceUrl(ServiceBasesFrom(m_pAppSettings).makerService, kDocRowsPath);
  return DeleteDocRows(&m_rptDocs, url, m_pLogin, deleted, failed);
}

int CEDMDocView::DeleteFoldersOnServer(int, int* failed) {
  // The folders are the view's own tree: nothing goes to the client service.
  if (failed) *failed = 0;
  return 0;
}

int CEDMDocView::SaveDocToServer(const DocSaveFields& fields, int* out) {
  if (out) *out = 0;
  if (!IsDocEditor(m_pLogin) || !m_pAppSettings) return 0;
  const std::string url = ScriptApiUrl(ServiceBasesFrom(m_pAppSettings), kDocsUpPath);
  if (url.empty()) return 0;
  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  uint32_t saved = 0;
  if (curl) {
    saved = SaveDocument(curl, url.c_str(), m_pAppSettings, m_pLogin, fields, out);
    curl_easy_cleanup(curl);
  }
  curl_global_cleanup();
  return static_cast<int>(saved);
}

int CEDMDocView::UploadDocFile(int docIndex, int fileIndex, const TCHAR* path, const TCHAR* comment) {
  const std::string url = ServiceUrl(ServiceBasesFrom(m_pAppSettings).makerService, kDocFilePath);
  return UploadDocFileTo(url, m_pLogin, docIndex, fileIndex, path, comment);
}

doc_form_data_s* CEDMDocView::FindDocForm(int docType) {
  if (!m_pDocForms || docType < 0) return nullptr;
  const auto it = m_pDocForms->find(static_cast<uint32_t>(docType));
  return it == m_pDocForms->end() ? nullptr : it->second;
}

int CEDMDocView::CheckUserVacation(int, int, int userIndex, double* first, double* second, double* third,
                                   int year) {
  return UserVacationDays(m_pAppSettings, m_pLogin, userIndex, year, first, second, third);
}

}  // namespace hestral
