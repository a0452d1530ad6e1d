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

CString Number(double value, int decimals) {
  TCHAR text[96] = {};
  StrFormatNumber2(value, decimals, text, nullptr);
  return text;
}

CString Date(const SYSTEMTIME& t) {
  CString s;
  s.Format(u"%d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
  return s;
}

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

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
  const DocDetails& d = m_docDetails;
  CString issueDate;
  {
    const SYSTEMTIME& t = d.last_updated;
    if (t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0)
      issueDate = Date(t);
    else
      issueDate.Format(u"%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  }
  const bool sameDay = SameDay(d.start_date, d.end_date);
  const CString date = Date(d.start_date);
  const CString period = sameDay ? date : date + u" ~ " + Date(d.end_date);
  CString days;
  if (!sameDay)
    days.Format(u" (%.1lf일)", d.value_use);
  else if (d.value_use < 1)
    days = (d.option_flag & (0x10 | 0x40)) ? u" [오전 반차]" : u" [오후 반차]";
  TCHAR subtype[16] = {};
  CString req;
  if (d.doc_kind == 3) {
    GfxVacationTypeName(0, d.value_use, subtype);
    if (d.req_type == 1) req = u"(휴가비 신청)";
  }
  const CString cur = Number(d.value_use, 1), zero = Number(0, 1), cost = Number(d.cost_total, 0);
  CString costHtml;
  ReformatTextToHTML(d.cost_detail, nullptr, costHtml);
  const TCHAR* none = nullptr;
  // In this order: a name that begins like a later one comes first.
  const edm_html_placeholder_s table[] = {
      {u"$R-COM-REG-NUM$", d.client_biz_num, 0}, {u"$R-COM$", d.client_company, 0},
      {u"$R-ADDRESS$", d.client_address, 0},     {u"$R-URL$", d.client_url, 0},
      {u"$R-TEL$", d.client_tel, 0},             {u"$R-MOBILE$", d.client_hphone, 0},
      {u"$R-FAX$", d.client_fax, 0},             {u"$R-EMAIL$", d.client_email, 0},
      {u"$R-DEPT$", d.client_dept, 0},           {u"$R-NAME$", d.client_name, 0},
      {u"$S-COM-REG-NUM$", d.client_biz_num, 0}, {u"$S-COM$", d.client_company, 0},
      {u"$S-ADDRESS$", d.client_address, 0},     {u"$S-URL$", d.client_url, 0},
      {u"$S-TEL$", d.client_tel, 0},             {u"$S-MOBILE$", d.client_hphone, 0},
      {u"$S-FAX$", d.client_fax, 0},             {u"$S-EMAIL$", d.client_email, 0},
      {u"$S-DEPT$", none, 0},                    {u"$S-NAME$", d.user_name, 0},
      {u"$S-TEAM$", none, 0},                    {u"$S-DIV$", none, 0},
      {u"$ISSUE-DATE$", issueDate, 0},           {u"$DATE$", date, 0},
      {u"$DOC-NAME$", none, 0},                  {u"$CODE$", d.code, 0},
      {u"$TITLE$", d.title, 0},                  {u"$SUBTYPE$", subtype, 0},
      {u"$CC$", d.referer_names, 0},             {u"$CONTENTS$", d.contents, 0},
      {u"$APPROVER-TABLE$", none, 0},            {u"$DEST$", d.destination, 0},
      {u"$DAYS$", days, 0},                      {u"$OPT$", none, 0},
      {u"$REQ$", req, 0},                        {u"$PERIOD$", period, 0},
      {u"$CUR$", cur, 0},                        {u"$OLD$", zero, 0},
      {u"$MAX$", zero, 0},                       {u"$AGENT$", d.substituter_name, 0},
      {u"$VAT-OPTION$", none, 0},                {u"$COST$", cost, 0},
      {u"$COST-K$", none, 0},                    {u"$S-CC$", d.referer_names, 0},
      {u"$R-CC$", d.referer_names, 0},           {u"$MEET-PLACE$", d.referer_names, 0},
      {u"$MEET-PLACE-NUM$", d.referer_names, 0}, {u"$LOGO$", none, 0},
      {u"$ATTACH$", none, 0},                    {u"$COST-DETAIL$", costHtml, 1},
  };
  GfxReplaceHtmlPlaceholders(html, table, static_cast<int>(std::size(table)));
}

void CFileUploadDlg::ReformatTextToHTML(LPCTSTR costText, LPCTSTR, CString& out) const {
  if (costText) GfxReformatTextToHTMLForProductPage(costText, out);
}
