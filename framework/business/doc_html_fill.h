/*
 * Turns a document's details into the texts for the print form's placeholders and has them
 * replaced in the form's HTML. The small helpers format numbers and dates; the template first
 * derives the dates, period, day count and vacation texts, then puts them beside the plain fields
 * in one table and passes it to GfxReplaceHtmlPlaceholders. Details is a template parameter, so a
 * record works if it has the fields named in the code. The form is changed in place, so a caller
 * that needs the unfilled form must pass a copy.
 */
#pragma once
// The placeholders of a document's print form ("$TITLE$", "$PERIOD$", ...)
// filled from the document's details: one filler for the approval dialog and
// the lecture manager's product pages, whose detail records carry the same
// fields. Internal to libBrennic.so.
#include <iterator>

#include "business_constraints.h"
#include "edm_docs.h"
#include "str_number.h"

namespace kv_business {

inline CString DocHtmlNumber(double value, int decimals) {
  TCHAR text[96] = {};
  StrFormatNumber2(value, decimals, text, nullptr);
  return text;
}

// Month and day are padded to two digits: 5 March 2024 gives 2024-03-05.
inline CString DocHtmlDate(const SYSTEMTIME& t) {
  CString s;
  s.Format(u"%d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
  return s;
}

// Compares the date parts only, so two times on one day count as the same day.
inline bool DocHtmlSameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// `docKind` is the document type (3: vacation); `costHtml` the cost details
// already turned into HTML by the caller's form.
template <class Details>
void FillDocHtmlPlaceholders(CString& html, const Details& d, int docKind, const CString& costHtml) {
  // A time of exactly 00:00:00 is taken as no time, and only the date is printed.
  CString issueDate;
  {
    const SYSTEMTIME& t = d.last_updated;
    if (t.wHour == 0 && t.wMinute == 0 && t.wSecond == 0)
      issueDate = DocHtmlDate(t);
    else
      issueDate.Format(u"%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
  }
  const bool sameDay = DocHtmlSameDay(d.start_date, d.end_date);
  const CString date = DocHtmlDate(d.start_date);
  const CString period = sameDay ? date : date + u" ~ " + DocHtmlDate(d.end_date);
  // A period over several days shows the count: value_use 2.5 gives " (2.5일)". On a single day a
  // value below 1 is a half day, where bit 0x10 or 0x40 picks the morning text and neither bit the
  // afternoon one. A single day with a value of 1 or more leaves the text empty.
  CString days;
  if (!sameDay)
    days.Format(u" (%.1lf일)", d.value_use);
  else if (d.value_use < 1)
    days = (d.option_flag & (0x10 | 0x40)) ? u" [오전 반차]" : u" [오후 반차]";
  // Stays empty unless the document is a vacation, so $SUBTYPE$ and $REQ$ have no text in other
  // documents.
  TCHAR subtype[16] = {};
  CString req;
  if (docKind == 3) {
    GfxVacationTypeName(0, d.value_use, subtype);
    if (d.req_type == 1) req = u"(휴가비 신청)";
  }
  const CString cur = DocHtmlNumber(d.value_use, 1), zero = DocHtmlNumber(0, 1), cost = DocHtmlNumber(d.cost_total, 0);
  // Gives rows without a value a typed null pointer, so those names still stand in the table.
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
  // The rows draw on local strings such as period and cost, so the replacement has to happen
  // before this function returns.
  GfxReplaceHtmlPlaceholders(html, table, static_cast<int>(std::size(table)));
}

}  // namespace kv_business
