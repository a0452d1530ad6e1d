// The approval view's saves and deletions on the maker's web service.
#include "doc_view.h"

namespace hestral {

int CEDMDocView::SaveAllToServer(int* leftCount, int* rightCount, int* added, int* updated) {
  for (int* out : {leftCount, rightCount, added, updated})
    if (out) *out = 0;
  return 0;
}

int CEDMDocView::SaveReportToServer(UINT, int, int* result, int* out2, int* out3) {
  for (int* out : {result, out2, out3})
    if (out) *out = 0;
  return 0;
}

int CEDMDocView::UploadFolderRows(const DocRowHeader&, int* result, int* out2, int* out3) {
  for (int* out : {result, out2, out3})
    if (out) *out = 0;
  return 0;
}

int CEDMDocView::UploadDocRows(const DocRowHeader&, int* result, int* out2, int* out3) {
  for (int* out : {result, out2, out3})
    if (out) *out = 0;
  return 0;
}

void CEDMDocView::AddFolderRow(CMyReportCtrl*, int, int, CXTPReportRecord*, const DocRowHeader&, curl_httppost**,
                               curl_httppost**) {}

void CEDMDocView::AddDocRow(CMyReportCtrl*, int, int, CXTPReportRecord*, const DocRowHeader&, curl_httppost**,
                            curl_httppost**) {}

DocRowHeader CEDMDocView::RowHeaderValues() const { return {}; }

int CEDMDocView::DeleteDocsOnServer(int* deleted, int* failed) {
  if (deleted) *deleted = 0;
  if (failed) *failed = 0;
  return 0;
}

int CEDMDocView::DeleteFoldersOnServer(int, int* failed) {
  if (failed) *failed = 0;
  return 0;
}

int CEDMDocView::SaveDocToServer(const DocSaveFields&, int* out) {
  if (out) *out = 0;
  return 0;
}

int CEDMDocView::UploadDocFile(int, int, const TCHAR*, const TCHAR*) { return 0; }

doc_form_data_s* CEDMDocView::FindDocForm(int) { return nullptr; }

int CEDMDocView::CheckUserVacation(int, int, int, int*, int*, int*, int) { return 0; }

}  // namespace hestral
