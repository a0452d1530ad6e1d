// The lecture manager's product commands: the list filters (my items only,
// on sale only), the product and banner picture commands, the document
// archive path, the HTML product page of chosen pictures and movies, and the
// document HTML functions of the dialog.
#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "business_constraints.h"
#include "doc_html_fill.h"
#include "edm_docs.h"
#include "file_upload_dlg.h"
#include "photo_book.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "report_list_scaffold.h"
#include "str_number.h"
#include "str_path.h"

namespace {

constexpr const char16_t* kMediaFilter =
    u"Multimedia files (*.png;*.jpg;*.jpeg;*.bmp;*.mp4;*.mov;*.wmv;*.asf)|*.png;*.jpg;*.jpeg;*.bmp;*.mp4;*.mov;*.wmv;"
    u"*.asf|All Files (*.*)|*.*||";
constexpr int kNameBufferChars = 130501;
// The play-button picture of product pages: setting "Settings"/"FTP-PlayIconUrl",
// else this picture on the maker's web host.
constexpr const char16_t* kPlayIconPath = u"/images/btn_play.png";

// The right-clicked row is a saved product (index above 0).
bool RClickedProduct(const CReportListScaffold& s) {
  auto* rec = dynamic_cast<CMyReportRecordBase*>(s.m_pRClickedRec);
  return rec && rec->GetNumberValue(1) > 0;
}

}  // namespace

// ---- filters

void CFileUploadDlg::OnShowProductMyItemsOnly() {
  m_bMyItemsOnly = m_bMyItemsOnly ? 0 : 1;
  LoadList();
}

void CFileUploadDlg::OnUpdateShowProductMyItemsOnly(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(m_bMyItemsOnly ? 1 : 0);
}

void CFileUploadDlg::OnShowProductOnSaleOnly() {
  m_bOnSaleOnly = m_bOnSaleOnly ? 0 : 1;
  LoadList();
}

void CFileUploadDlg::OnUpdateShowProductOnSaleOnly(CCmdUI* cmd) {
  if (cmd) cmd->SetCheck(m_bOnSaleOnly ? 1 : 0);
}

// ---- picture commands (no menu of this dialog sends them; a host may)

void CFileUploadDlg::OnProductImageEdit(UINT) {}

void CFileUploadDlg::OnUpdateProductImageEdit(CCmdUI* cmd) {
  if (cmd) cmd->Enable(RClickedProduct(*this) ? TRUE : FALSE);
}

void CFileUploadDlg::OnProductBannerImageEdit(UINT) {}

void CFileUploadDlg::OnUpdateProductBannerImageEdit(CCmdUI* cmd) {
  if (cmd) cmd->Enable(RClickedProduct(*this) ? TRUE : FALSE);
}

// ---- document archive

void CFileUploadDlg::OnFileDocEdit() {
  CXTPReportSelectedRows* rows = m_wndTocRpt.GetSelectedRows();
  if (!rows || rows->GetCount() < 1 || !rows->GetAt(0)) return;
  auto* rec = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(0)->GetRecord());
  if (!rec) return;
  m_strDocArchivePath.Format(u"%s%d_%d.1.zip", m_szFtpLocalDir, static_cast<int>(rec->GetNumberValue(4)),
                             static_cast<int>(rec->GetNumberValue(1)));
}

// ---- HTML product page

void CFileUploadDlg::OnProductToHtml() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kMediaFilter,
                  this);
  std::vector<TCHAR> buffer(kNameBufferChars, 0);
  dlg.m_ofn.lpstrFile = buffer.data();
  dlg.m_ofn.nMaxFile = kNameBufferChars;
  if (dlg.DoModal() != IDOK) return;

  std::vector<TCHAR*> names;
  std::u16string folder;
  for (CFileDialog::POSITION pos = dlg.GetStartPosition(); pos;) {
    const std::u16string path = dlg.GetNextPathName(pos);
    TCHAR dir[MAX_PATH] = {}, name[MAX_PATH] = {};
    if (path.size() >= MAX_PATH) continue;
    GfxSplitFileName(path.c_str(), dir, name, nullptr, nullptr, nullptr, u'\\', FALSE, nullptr, nullptr, nullptr);
    if (!name[0]) continue;
    const size_t n = std::char_traits<char16_t>::length(name);
    auto* copy = new TCHAR[n + 1];
    std::copy(name, name + n + 1, copy);
    names.push_back(copy);
    folder = dir;
  }
  // Plain UTF-16 code-unit order.
  std::sort(names.begin(), names.end(), [](const TCHAR* a, const TCHAR* b) {
    return std::u16string_view(a) < std::u16string_view(b);
  });
  const time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  CString page;
  page.Format(u"newfile-%d-%02d-%02d_%02d-%02d-%02d.html", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
              t.tm_min, t.tm_sec);
  TCHAR host[256] = {};
  GfxGetReportListScriptHost(host, static_cast<int>(std::size(host)));
  const std::u16string icon = platform::AppProfile().GetProfileString(
      FUD_REG_SECTION_SETTINGS, u"FTP-PlayIconUrl", (std::u16string(host) + kPlayIconPath).c_str());
  GfxGeneratePhotoBook2(folder.c_str(), &names, page.GetString(), u"HTML PAGE TITLE", m_szExeDir, 2, 2, 3,
                        u".png.jpeg.jpg.bmp.tif.mov.mp4.mpg.mpeg.avi.wmv.asf.", icon.c_str(), 48, 48, 900, 1400, 0, 0,
                        u"", u"", u"ko", u"utf-8", u"ffmpeg\\ffmpeg.exe", 15, nullptr, nullptr);
  for (TCHAR* name : names) delete[] name;
}

// ---- document HTML

void CFileUploadDlg::RefineHtmlTextUsingDocDetails(CString& html) const {
  if (html.IsEmpty()) return;
  CString costHtml;
  ReformatTextToHTML(m_docDetails.cost_detail, nullptr, costHtml);
  kv_business::FillDocHtmlPlaceholders(html, m_docDetails, m_docDetails.doc_kind, costHtml);
}

void CFileUploadDlg::ReformatTextToHTML(LPCTSTR costText, LPCTSTR, CString& out) const {
  if (costText) GfxReformatTextToHTMLForProductPage(costText, out);
}
