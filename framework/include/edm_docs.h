#pragma once
// Electronic documents on the web API: the document forms (types) of a
// company, their categories and print forms, and the documents themselves:
// list, detail, save and approval, and the cost text as an HTML table.
//
// Records are byte-packed with their numbers first and their texts last;
// every text is a malloc'd UTF-16 text owned by the record (null when
// absent), freed by the record's clear function. Texts handed out through
// TCHAR** outputs are malloc'd copies the caller frees with free().
//
// Reply codes (int* outCode of the load, print-form and approval calls):
// -1 nothing read (not sent, post failed, status neither 200 nor 404), 9 for
// 404, 500 for a body that is no XML, 501 for no "data" root, 0 success,
// else the server's number. The save calls give -1 when no reply was read
// and 0 when one was, whatever its error number; their result (the index the
// server gave) tells whether anything was saved.
#include <cstddef>
#include <cstdint>
#include <map>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMyReportCtrl;

#pragma pack(push, 1)
// One document form (document type) of a company.
struct doc_form_data_s {
  uint32_t idx;        // "idx"
  uint32_t co;         // "co"
  int32_t group;       // "group"
  uint32_t type;       // "type"; the idx when the reply's type is below 1
  uint32_t link_value;  // handed to the list callback; the caller's to set
  int32_t preserve_year;  // "preserve-year"
  int32_t cost1;       // "cost": first of two numbers joined by '/'
  int32_t cost2;       //         second
  BYTE valid;          // "valid"
  BYTE printform_type;  // "printform_type"
  BYTE importance;     // "importance"
  BYTE cost_add;       // "cost_add"
  uint32_t ext_value[4];  // carried for the callers; not filled here
  TCHAR* code;         // "code"
  TCHAR* title;        // "title"
  TCHAR* col_title;    // "col_title"
  TCHAR* lock_key;     // "lock-key"
  TCHAR* key_codes;    // "key-codes"
  TCHAR* description;  // the item element's own text
  TCHAR* table_caption;  // "table_caption"
  TCHAR* printform;    // child "printform" (read when a type was asked)
  TCHAR* costform;     // child "costform" (read when a type was asked)
  TCHAR* approver_ids;    // "approver_ids"
  TCHAR* approver_names;  // "approver_names"
  TCHAR* title_kor;
  TCHAR* title_eng;
  TCHAR* title_chn;
  TCHAR* title_jpn;
  TCHAR* title_vtn;
  TCHAR* title_tai;
  TCHAR* col_title_kor;
  TCHAR* col_title_eng;
  TCHAR* col_title_chn;
  TCHAR* col_title_jpn;
  TCHAR* col_title_vtn;
  TCHAR* col_title_tai;
  TCHAR* ext_text[4];  // carried for the callers; not filled here, freed with the record
};

// The summary of one document as the document list gives it.
struct edm_doc_info_s {
  int32_t idx;       // "idx"
  int32_t p_idx;     // "p_idx"
  int32_t user_idx;  // "user_idx": the writer
  BYTE type;         // document type (GfxDocTypeName)
  BYTE req_type;
  BYTE sent_state;
  BYTE approve_state;
  BYTE importance;
  BYTE is_finished;
  double value_use;  // days a vacation request uses
  double preserve_year;
  double preserve_days;
  int32_t cost_unit;  // currency code (1 USD, 2 EURO, 3 CNY, 4 JPY, 5 HKD, 7 KRW)
  double cost_total;
  SYSTEMTIME reg_date;
  SYSTEMTIME start_date;
  SYSTEMTIME end_date;  // zero when the reply has none
  SYSTEMTIME base_date;
  SYSTEMTIME base_date2;  // a copy of base_date
  uint32_t ext_value[4];  // carried for the callers; not filled here
  TCHAR* code;
  TCHAR* title;     // as sent
  TCHAR* contents;  // child "contents"
  TCHAR* content2;  // child "content2"
  TCHAR* approver_ids;
  TCHAR* approver_names;  // ';' turned into '>'
  TCHAR* ext_text[4];     // carried for the callers; not filled here, freed with the record
};
#pragma pack(pop)

// Forms by type number; the caller owns the map and empties it with
// GfxEDMDocFormListClear.
using doc_form_map_t = std::map<uint32_t, doc_form_data_s*>;

// Called once per form with a title while the forms load: context, the value
// handed through, 3, the user's company and branch, the form's type, idx and
// link_value, its code, its title in the chosen language, its description,
// 0, 0, and the position (1 for the form of the asked form index, else the
// running count of forms with a title, from 1).
typedef int (*edm_doc_form_callback_t)(void* context, void* value, int kind, uint32_t company, uint32_t branch,
                                       uint32_t type, uint32_t idx, uint32_t linkValue, const TCHAR* code,
                                       const TCHAR* title, const TCHAR* description, int reserved1, int reserved2,
                                       int position);

// Language codes choosing a form's title: 1 English, 2 Korean, 3 Chinese,
// 4 Japanese, 5 Vietnamese, 6 Thai; any other code English.

// ---- document forms

// Loads the company's forms (MIME post on `curl`, 10 s, the web-API headers
// of the run settings, the browser user agent): the login fields, "rsp" xml,
// "b2b", "app" = "app", "grp"; "dt" when a type is asked (a form index
// without a type asks for the index's low byte); "dtx" when a form index is
// given and `keep` is 0.
//  - `forms` (may be null): with `keep` 1 it is emptied and refilled; with
//    `keep` 0 a form already in it under its type is refreshed in place and
//    forms not in it are not added.
//  - *outFirstType: the type of the first form added to the map (0 when none).
//  - The selection: the first form with a title of type `selectType` gives
//    its type, a copy of its title (in the chosen language), description
//    and code, and its valid flag.
//  - *outSingle: the first form added to the map (it stays the map's) or,
//    when a type was asked, the first new form not added to a map (then the
//    caller's: GfxEDMDocFormDataClear and free); null otherwise.
//  - *outImportance, *outCostAdd: of the last form read when a type was asked.
// Every output may be null. Returns the number of forms with a title (a
// form's title is its title in the chosen language, else "title"); 0
// without a handle, settings, user or URL.
BRENNIC_CAPI int GfxLoadEDMDocTypeList(CURL* curl, const char* url, void* value, app_run_setting_s* settings,
                                       login_info_s* login, doc_form_map_t* forms, uint32_t formIdx, BYTE docType,
                                       BYTE selectType, int group, int language, BYTE keep, void* context,
                                       edm_doc_form_callback_t callback, uint32_t* outFirstType,
                                       uint32_t* outSelType, TCHAR** outSelCode, TCHAR** outSelTitle,
                                       TCHAR** outSelDescription, BYTE* outSelValid, doc_form_data_s** outSingle,
                                       BYTE* outImportance, BYTE* outCostAdd);

// Saves one form (form post, 10 s, the browser user agent). Returns the
// index the server gave it (0 when nothing was saved); *outAdd, *outUpdate
// the server's counts; *outErr -1 when no reply was read (or nothing was
// sent: no user, URL or form), else 0. `context` and `callback` are not used.
BRENNIC_CAPI uint32_t GfxSaveEDMDocFormData(const char* url, login_info_s* login, int op, doc_form_data_s* form,
                                            void* context, void* callback, int* outAdd, int* outUpdate,
                                            int* outErr);

// Saves one document category (a form's titles) as row 1 of a form post and
// returns the server's added count (0 on any failure). `title` goes as the
// title and the English title; `unusedText` and `unusedValue` are not sent.
BRENNIC_CAPI int GfxSaveEDMDocCategory2(const char* url, login_info_s* login, int op, int row, uint32_t company,
                                        int group, uint32_t formIdx, const TCHAR* code, const TCHAR* title,
                                        const TCHAR* titleKor, const TCHAR* titleChn, const TCHAR* titleJpn,
                                        const TCHAR* titleVtn, const TCHAR* titleTai, const TCHAR* unusedText,
                                        const TCHAR* colTitleEng, const TCHAR* colTitleKor,
                                        const TCHAR* colTitleChn, const TCHAR* colTitleJpn,
                                        const TCHAR* colTitleVtn, const TCHAR* colTitleTai, int unusedValue,
                                        BYTE costAdd, BYTE valid);
// As GfxSaveEDMDocCategory2, telling what went wrong: *outErr -1 when no
// reply was read (nothing sent, no connection, a status other than 200 or an
// empty body), 1 for a reply that does not parse, else the reply's error
// number (0: read without error); *outMsg the reply's error text when that
// number is not 0, else empty. Both may be null.
BRENNIC_CAPI int GfxSaveEDMDocCategory2Ex(const char* url, login_info_s* login, int op, int row, uint32_t company,
                                          int group, uint32_t formIdx, const TCHAR* code, const TCHAR* title,
                                          const TCHAR* titleKor, const TCHAR* titleChn, const TCHAR* titleJpn,
                                          const TCHAR* titleVtn, const TCHAR* titleTai, const TCHAR* unusedText,
                                          const TCHAR* colTitleEng, const TCHAR* colTitleKor,
                                          const TCHAR* colTitleChn, const TCHAR* colTitleJpn,
                                          const TCHAR* colTitleVtn, const TCHAR* colTitleTai, int unusedValue,
                                          BYTE costAdd, BYTE valid, int* outErr, CString* outMsg);
// The same from a form (its co, group, idx, code, English title, language
// titles and column titles, cost_add and valid); 0 for a null form.
BRENNIC_CAPI int GfxSaveEDMDocCategory(const char* url, login_info_s* login, int op, int row,
                                       const doc_form_data_s* form);
// Saves nothing; returns 0.
BRENNIC_CAPI int GfxSaveEDMDocCategory3(const char* url, login_info_s* login, int op, int row,
                                        const doc_form_data_s* form);

// One document type's titles and print form (form post, 10 s, the browser
// user agent): "prjc" app, "app" app, "rsp" xml, "dt". On code 0 the first
// item's "title" and "col-title" (empty when missing), "cost-add" and the
// text of its "printform" child (unchanged when missing). Type 0 sends
// nothing (code -1). Returns 1 when the code is 0.
BRENNIC_CAPI int GfxLoadEDMDocTypePrintForm(const char* url, void* unused, login_info_s* login, BYTE docType,
                                            CString* outTitle, CString* outColTitle, CString* outPrintForm,
                                            BYTE* outCostAdd, int* outCode);

// The Korean name of a document type into `out` (room for 13 characters);
// returns the type, or -1 and the empty text for a type without a name.
BRENNIC_CAPI int GfxDocTypeName(int docType, TCHAR* out);

// Free and null the texts; a null argument does nothing.
BRENNIC_CAPI void GfxEDMDocFormDataClear(doc_form_data_s* form);
// Frees every form of the map (texts and record) and empties it.
BRENNIC_CAPI void GfxEDMDocFormListClear(doc_form_map_t* forms);
BRENNIC_CAPI void GfxEDMDocInfoClear(edm_doc_info_s* info);

// ---- documents

// The document list (MIME post, 30 s, the web-API headers, no user agent):
// the login fields, "rsp", "b2b", "start"/"end" (when given), "f" (when
// given), "reporter", "page" 1, "cnt", "it", "dt", "dtx", "approve", "sent"
// and "doc_grp" (both `sentGroup`), "doc_flag", "deep_search" 1.
// The control (may be null) is reset first and gets one CDocRecord per item
// (a finished one hidden unless `showFinished`), repopulated at the end;
// `contents` (may be null) is emptied and, when the reply's "error" carries
// "msg", gets the first item's own text; `info` (may be null) is filled from
// the items when `docIdx` is not 0 (the last one wins). A vacation request
// shows its dates and days in its title. Returns the number of items read.
BRENNIC_CAPI int GfxLoadEDMDocList(CURL* curl, const char* url, CMyReportCtrl* report, app_run_setting_s* settings,
                                   login_info_s* login, int docIdx, int formIdx, int docType, int unused,
                                   int sentGroup, int docFlag, int approveFilter, const TCHAR* search,
                                   const SYSTEMTIME* start, const SYSTEMTIME* end, BYTE showFinished,
                                   CString* contents, edm_doc_info_s* info, int unused2, int perPage);

// The places GfxLoadEDMDocDetail writes one document into; every member may
// be null (that attribute is not given out).
struct edm_doc_detail_out_s {
  int* idx;
  BYTE *type, *importance, *free_flag, *is_finished, *approve_state, *option_flag, *approved_cnt, *agree_state,
      *sent_state, *review_state, *req_type, *receipt_status, *file_cnt;
  uint32_t *type_idx, *user_idx;
  double *preserve_year, *cost_total, *value_use;
  int* cost_unit;
  int32_t* preserve_days;
  CString *title, *code, *client_company, *client_com_ceo, *client_postcode, *client_biz_num, *client_dept,
      *client_name, *client_tel, *client_hphone, *client_fax, *client_email, *client_address, *client_url,
      *client_bank, *client_bank_acc_num, *client_bank_owner, *approver_ids, *approver_names, *approver_last,
      *approver_next, *referer_ids, *referer_names, *user_name, *destination, *substituter_name, *approve_states,
      *approve_comments, *approve_dates;
  CString* contents;  // the item's own text; emptied before the post
  SYSTEMTIME *base_date, *start_date, *end_date, *last_updated, *finish_date;  // zero when missing
  CString *moneylog, *printout, *printform;  // children of "informs" (printform emptied when missing)
  CString* cost_detail;  // the text of "cost-detail" (emptied when missing)
  uint32_t* company;     // the document's company, the item's "co" (0 when missing)
};

// One document with its approval line, client, cost text and print texts
// (MIME post, 30 s, the web-API headers, no user agent): the login fields,
// "rsp", "b2b", "reporter", "page" 1, "idx", "full" 1, "pform" 1. Returns 1
// when the document was read (code 0), else 0; *outCode (may be null) the
// reply code.
BRENNIC_CAPI int GfxLoadEDMDocDetail(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login,
                                     int docIdx, const edm_doc_detail_out_s* out, int* outCode);

// The request fields of a document save, by their wire names.
struct edm_doc_save_s {
  int idx, route_idx, dtx;
  BYTE tp, sub, req_type, importance, options, free_flag;
  const TCHAR *tit, *cts, *cts2, *msg;
  BYTE money_type, pay_type, cost_add;
  double cost;
  BYTE cost_unit;
  double tax, value_old, value_use, value_max;
  SYSTEMTIME base_date, start_date, end_date;  // "%d-%02d-%02d %02d:%02d:%02d"
  int preserve_days;
  double preserve_year;
  int substituter_idx, next_approver_idx;
  const TCHAR* next_approver;
  const TCHAR *attend_ids, *attend_users;
  BYTE approve_state, agree_state, sent_state, review_state, approver_cnt;
  const TCHAR *approver_ids, *approver_names, *approve_states, *referer_ids, *referer_names, *destination;
  int client_idx;
  const TCHAR *client_com_ceo, *client_biz_num, *client_postcode, *client_name, *client_name2, *client_tel,
      *client_hphone, *client_email, *client_fax, *client_url, *client_address, *client_bank, *client_bank_acc_num,
      *client_bank_owner;
};

// Saves a document (MIME post, 10 s, no web-API headers, the browser user
// agent): the login fields, "rsp", "b2b", "nth" -1, "op", then the fields of
// `doc` in the order of the record. Returns the index the server gave (0
// when nothing was saved); the outputs as GfxSaveEDMDocFormData.
BRENNIC_CAPI uint32_t GfxSaveEDMDocData(CURL* curl, const char* url, app_run_setting_s* settings, int unused,
                                        const void* unusedRecord, login_info_s* login, int op,
                                        const edm_doc_save_s* doc, int* outAdd, int* outUpdate, int* outErr);

// Approves (any action but 3 and 4: "A"), rejects (4: "R") or asks a review
// of (3: "i") a document (MIME post, 10 s, no web-API headers, the browser
// user agent): the login fields, "rsp", "b2b", "prjc" app, "app" app, "pwd",
// "sym", "cmt" (when not empty), "review", "receipt", "it". Nothing is sent
// (code -1) without a handle, settings or user, for document index 0, for a
// document of another company than the user's, without a password (except a
// review), or when a password would go over plain http to a host that is
// not the loopback. On code 0 *outFinished gets the first item's "finished".
// Returns 1 when the code is 0.
BRENNIC_CAPI int GfxEDMDocApprove(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login,
                                  uint32_t docCompany, int docIdx, const TCHAR* password, int action,
                                  const TCHAR* comment, BYTE review, BYTE receipt, int unused, BYTE* outFinished,
                                  int* outCode);

// A cost text (lines ended by '\n', cells ended by '\t' or '\n'; the first
// line the header "caption:[?][-_<>]width") as an HTML table appended to
// `out`. Columns not wider than `minWidth` are left out; cell texts and
// captions are HTML-escaped. `unused` is not read.
BRENNIC_CAPI void GfxReformatTextToHTML(const TCHAR* costText, const TCHAR* unused, CString& out, int minWidth);
// The same for the approval dialog's print form: a column is shown when its
// width is 3 or more; columns 0-2 text, 3-5 decimal numbers, 6 the tax cell
// ("<td%s>포함</td>" for 1, else "<td class=boxLB%s>별도</td>"), 7 an
// integer, 8 the currency, 9 and later text.
BRENNIC_CAPI void GfxReformatTextToHTMLForPrintForm(const TCHAR* costText, CString& out);
// ---- lecture manager: product pages
// The print-form table with the currency codes 8 "THB" and 9 "VND" as well.
BRENNIC_CAPI void GfxReformatTextToHTMLForProductPage(const TCHAR* costText, CString& out);

// One placeholder of a print form and its value.
struct edm_html_placeholder_s {
  const TCHAR* name;   // "$TITLE$" and the like
  const TCHAR* value;  // null or empty: "&nbsp;"
  BYTE raw;            // 1: the value is markup (a table) and goes in as it is; 0: it is escaped
};
// Replaces every placeholder of `html` in one pass from left to right: at
// each place the first entry of `table` whose name starts there is replaced
// by its value, and the scan goes on behind the value, so a value holding a
// placeholder stays as written. Returns the number of replacements (0 for an
// empty text, a null table or count 0).
BRENNIC_CAPI int GfxReplaceHtmlPlaceholders(CString& html, const edm_html_placeholder_s* table, int count);

// The currency name of a cost unit ("USD", "EURO", "CNY", "JPY", "HKD",
// "원/KRW"; any other code "원/KRW(?)").
BRENNIC_CAPI const TCHAR* GfxDocCurrencyName(int code);
// Changes nothing and returns 0 (the approval dialog fills its print form itself).
BRENNIC_CAPI int GfxRefineHtmlTextUsingDocDetails(CString& html, login_info_s* login, void* details);

static_assert(offsetof(doc_form_data_s, code) + 27 * sizeof(TCHAR*) == sizeof(doc_form_data_s),
              "the texts of a form close the record");
static_assert(offsetof(edm_doc_info_s, code) + 10 * sizeof(TCHAR*) == sizeof(edm_doc_info_s),
              "the texts of a document close the record");
