#pragma once
// The frame of every business call of the web API. Internal to libBrennic.so
// (its tests, fuzz target and benchmark build their own copy).
//
// A call, in this order:
//   1. checks its preconditions (handle, records, URL) and sends nothing when
//      they fail;
//   2. starts its request: FormRequest (a form list, posted with
//      GfxHttpPostDataUsingCurl9) or MimeRequest (a MIME body on the caller's
//      handle, posted with GfxHttpPostMimeDataUsingCurl2). Begin() adds the
//      logged-in user's fields (no overrides, no "ctr", no "corp", no contact
//      fields unless a LoginFields says otherwise), then "rsp" and, for MIME,
//      "b2b". A list call that sends the fetch condition starts with the
//      login fields alone (MimeRequest::Login(), FormRequest::Begin(login,
//      nullptr)), adds GfxHttpFillFetchCondition(MimePtr) on mime() or
//      first()/last(), then "rsp" (MimeRequest::Rsp(), FormRequest::Ansi());
//      the fetch fields carry their own "rsp", so it goes twice;
//   3. adds its fixed keys (SaveKeys: "nth" -1, "op") and its own fields, and
//      for row-wise saves and deletes "in_cnt" last;
//   4. posts (Post()); a save or delete with no row never gets here: its
//      request object frees the form unposted;
//   5. reads the reply with ReplyReader: code -1 (no reply, or a status
//      neither 200 nor 404), 9 (404, list codes only), 500 (no XML, list codes
//      only), 501 (no "data" root, list codes only), else the root's "err"
//      (0 when missing) overridden by "error"."num"; only code 0 lets the
//      call read its items;
//   6. reads the items, summary groups and tax brackets of the list grammar
//      (ReadSummaryGroups, ReadTaxRates, Items) or the save grammar
//      (ReadSaveReply, whose result list is kept whole).
//
// Bodies are decoded once: well-formed UTF-8 (StrIsUTF8TextDetected, a
// leading byte-order mark dropped) as it is, anything else as the ANSI code
// page (CP949 by default). The XML is refused before parsing when it nests
// deeper than kMaxReplyDepth or declares a document type. Attribute values
// and CDATA sections come back as sent (UTF-16). Runs of white space inside
// element texts reach the caller condensed to one blank and trimmed
// (TinyXML's process-wide default, which the frame leaves alone), except in
// the elements a call names with ReplyReader::KeepWhiteSpaceIn (cost texts,
// print forms, document contents): their own text comes back byte for byte.
// Nothing here throws out of a call: the public entry
// points catch what the standard library may throw (allocation) and give
// their neutral result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>
#include <tinyxml.h>

#include "app_run_setting.h"
#include "business_lists.h"
#include "login_info.h"
#include "platform/base/types.h"

namespace kv_business {

// The user agent of form posts and of the calls that name it.
inline constexpr char kBrowserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
// Time-outs in milliseconds.
inline constexpr int kSaveTimeoutMs = 10000;  // saves, deletes, document types, approval
inline constexpr int kLongListTimeoutMs = 30000;  // document list and detail
// Elements of a reply nest at most this deep.
inline constexpr int kMaxReplyDepth = 64;

// The address of a web-API script: StrMakeScriptApiUrl over the run settings'
// base and script type. Empty without settings, base or path.
std::string ScriptUrl(const app_run_setting_s* settings, std::u16string_view path);

// What a post gave back. The body (malloc'd by the HTTP client, NUL behind
// it) is freed with the object.
struct PostedReply {
  int result = 0;   // 1: status 200; anything else: no usable transfer
  int status = -1;  // HTTP status (-1: no transfer)
  char* body = nullptr;
  size_t length = 0;

  PostedReply() = default;
  PostedReply(const PostedReply&) = delete;
  PostedReply& operator=(const PostedReply&) = delete;
  ~PostedReply();
  bool HasBody() const { return body != nullptr; }
};

// Which login fields a request starts with (GfxHttpFillLoginData*). The
// defaults are what every business call sends unless its own rule differs.
struct LoginFields {
  int country = 0;       // "ctr" only when above 0
  int corporation = -1;  // "corp" only when 0 or more
  BYTE contact = 0;      // "uname", "tel", "email", "biznum"
};

// A form-list request (form posts). Frees its form unless it was posted.
class FormRequest {
 public:
  FormRequest() = default;
  FormRequest(const FormRequest&) = delete;
  FormRequest& operator=(const FormRequest&) = delete;
  ~FormRequest();

  // The login fields, then "rsp" = `rsp` (none for null).
  void Begin(const login_info_s* login, const char* rsp = "xml", LoginFields fields = {});
  // "nth" = -1 and "op" = `op`, the fixed keys of saves and deletes.
  void SaveKeys(int op);
  void Int(const char* name, int value);
  void IntAt(const char* nameFormat, int index, int value);  // "in_pk_%d" and the like
  void ULongAt(const char* nameFormat, int index, ULONG value);
  void Text(const char* name, const TCHAR* text);            // UTF-8; nothing for null or empty
  void Ansi(const char* name, const char* text);             // the bytes as they are
  void ULong(const char* name, ULONG value);                 // "%lu"
  void Double(const char* name, double value);               // "%lf"
  void Date(const char* name, const SYSTEMTIME* date);       // "%d-%02d-%02d"; nothing outside 1901..2899

  curl_httppost** first() { return &first_; }
  curl_httppost** last() { return &last_; }
  bool empty() const { return first_ == nullptr; }
  // Posts to `url` (no web-API headers); the form is freed by the post.
  void Post(PostedReply* out, const char* url, int timeoutMs, const char* userAgent = kBrowserAgent);

 private:
  curl_httppost* first_ = nullptr;
  curl_httppost* last_ = nullptr;
};

// A MIME request on the caller's easy handle (the handle stays the caller's).
// Frees its body when it goes, posted or not.
class MimeRequest {
 public:
  explicit MimeRequest(CURL* curl);
  MimeRequest(const MimeRequest&) = delete;
  MimeRequest& operator=(const MimeRequest&) = delete;
  ~MimeRequest();

  bool valid() const { return mime_ != nullptr; }
  curl_mime* mime() { return mime_; }
  // The login fields only (a call that adds the fetch condition next).
  void Login(const login_info_s* login, LoginFields fields = {});
  // "rsp" = `rsp` (none for null), then "b2b" = the run settings' b2b_mode.
  void Rsp(const app_run_setting_s* settings, const char* rsp = "xml");
  // Login(), then Rsp().
  void Begin(const login_info_s* login, const app_run_setting_s* settings, const char* rsp = "xml",
             LoginFields fields = {});
  void SaveKeys(int op);
  void Int(const char* name, int value);
  void IntAt(const char* nameFormat, int index, int value);
  void Text(const char* name, const TCHAR* text);
  void Ansi(const char* name, const char* text);
  void ULong(const char* name, ULONG value);
  void Double(const char* name, double value);
  void Date(const char* name, const SYSTEMTIME* date);
  // Posts with the run settings' four web-API header values (none when
  // `withApiHeaders` is false), no progress callback; the handle is reset
  // by the post.
  void Post(PostedReply* out, const char* url, const app_run_setting_s* settings, int timeoutMs,
            const char* userAgent, bool withApiHeaders = true);

 private:
  CURL* curl_ = nullptr;
  curl_mime* mime_ = nullptr;
};

// Reply bytes as UTF-8 text for the parser: UTF-8 kept (a byte-order mark
// dropped), anything else read as the ANSI code page.
std::string ReplyToUtf8(const char* body, size_t length);

// Whether a secret (a password, a resident registration number) may travel to
// `url`: over https, or to this machine (the host "localhost", "::1" or a
// numeric 127.x.y.z address; a name that merely starts with "127." is not).
bool SecretMayTravelTo(const char* url);

// The reply text with the white space (blank, tab, line feed, carriage
// return) of the character data that belongs directly to an element named in
// `names` written as character references (a text of white space alone as a
// CDATA section), so that the parser gives that text back as sent. Only those
// elements' own text changes: markup, CDATA sections, comments, the content
// of their child elements and every other text stay as they are, and so does
// a run of white space alone between the markup of an element that holds
// child elements or CDATA (the layout of the reply). Text that is not
// well-formed is rewritten as far as it can be read; the parser refuses it as
// before.
std::string KeepElementWhiteSpace(std::string_view xml, const std::vector<std::string>& names);

// The rule for the codes of a reply.
enum class ReplyCodes {
  kList,  // list, detail and approval calls: 9 for 404, 500 for no XML, 501 for no "data"
  kPlain  // other calls: -1 for everything but a parsed reply with "data"
};

// Reads the outer grammar of a reply. After Read(), code() is the call's
// reply code and data() the root "data" (null unless the reply parsed and
// had one).
class ReplyReader {
 public:
  // The elements whose own text keeps its white space in the next reads
  // (KeepElementWhiteSpace before parsing). None by default.
  ReplyReader& KeepWhiteSpaceIn(std::vector<std::string> names) {
    keep_ = std::move(names);
    return *this;
  }
  // Reads `reply` by the rule; returns code().
  int Read(const PostedReply& reply, ReplyCodes rule);
  // The same over bytes that came some other way (status 200 assumed; no
  // bytes: -1).
  int ReadBody(const char* body, size_t length, ReplyCodes rule);

  int code() const { return code_; }
  bool ok() const { return data_ != nullptr && code_ == 0; }
  const TiXmlElement* data() const { return data_; }
  // "error"."msg" (empty when missing).
  const std::u16string& message() const { return message_; }
  // Whether the root carried an "error" element.
  bool has_error_element() const { return has_error_; }

 private:
  TiXmlDocument doc_;
  std::vector<std::string> keep_;
  const TiXmlElement* data_ = nullptr;
  int code_ = -1;
  bool has_error_ = false;
  std::u16string message_;
};

// ---- attribute readers (a missing attribute gives 0 or the empty text)
int AttrInt(const TiXmlElement* e, const char* name);            // "%d"; not numeric: 0
uint32_t AttrULong(const TiXmlElement* e, const char* name);      // "%lu"
int32_t AttrLong(const TiXmlElement* e, const char* name);        // "%ld"
double AttrDouble(const TiXmlElement* e, const char* name);       // "%lf"
BYTE AttrByte(const TiXmlElement* e, const char* name);           // "%u"; unreadable: 0
std::u16string AttrText(const TiXmlElement* e, const char* name);
// A malloc'd UTF-16 copy, null when missing (the empty value gives an empty copy).
TCHAR* AttrHeapText(const TiXmlElement* e, const char* name);
// Str2DateTimeW of the value; a missing attribute leaves a zero date.
SYSTEMTIME AttrDate(const TiXmlElement* e, const char* name);
// The element's own text as a malloc'd UTF-16 copy, null when it has none.
TCHAR* ElementHeapText(const TiXmlElement* e);

// ---- the list grammar
// Element names differ between the MIME list calls and the form list calls
// (of the SMS dialog and the lecture manager).
enum class ListStyle {
  kMime,  // "total_cnt", "sum_groups"/"sum_group", "value3", "tax_rates"
  kForm   // "total-cnt", "sum-groups"/"sum-group", no "value3", no tax brackets
};

// The "item" children of "items" in document order, with "total_cnt" or
// "total-cnt" of "items" (0 without one).
struct ListItems {
  std::vector<const TiXmlElement*> items;
  int total = 0;
};
ListItems Items(const TiXmlElement* data, ListStyle style);

// Empties `groups` (GfxFreeSummaryDataGroupMap), then reads every group of
// "sum_groups" / "sum-groups": a new vector under the group's "idx" with one
// record per "sum" in order; a group whose idx is in the map already is
// dropped, the first stays. Nothing for a null map. The number of groups read.
int ReadSummaryGroups(const TiXmlElement* data, ListStyle style, summary_data_group_map_t* groups);
// Empties `rates` (GfxFreeTaxRateList), then appends one record per
// "tax_rate" of "tax_rates" in order. Nothing for a null list or the form
// style. The number of brackets read.
int ReadTaxRates(const TiXmlElement* data, ListStyle style, tax_rate_list_t* rates);

// A list reply of code 0 in the order of the grammar: the summary groups
// (when `groups` is given), the tax brackets (when `rates` is given), then
// the items. Nothing but the emptied containers for a reader that is not ok().
ListItems ReadList(const ReplyReader& reader, ListStyle style, summary_data_group_map_t* groups,
                   tax_rate_list_t* rates);

// ---- the save grammar
struct SaveReply {
  bool parsed = false;  // the body was XML with a "data" root
  int idx = 0;          // "data"."idx"
  int add_cnt = 0;      // "data"."add_cnt"
  int err = -1;         // "error"."num": -1 without an error element or reply, 1 for no XML
  std::u16string id;    // "data"."id", "data"."name"
  std::u16string name;
  std::u16string results;  // "results"."ids", else "data"."result-ids": whole, however long
  std::u16string message;  // the error element's text
};
SaveReply ReadSaveReply(const char* body, size_t length);

// One entry of a result list: "row:item:text".
struct ResultEntry {
  long row = 0;   // the "in_row_%d" the request sent
  long item = 0;  // the server's index; not above 0: not saved or deleted
  std::u16string text;  // at most kResultTextChars characters
};
inline constexpr int kResultTextChars = 199;
// Splits a result list at ',' and each entry at ':' (StrSplitText3Long: the
// first two parts decimal, a leading non-digit skipped). Empty entries are
// left out.
std::vector<ResultEntry> SplitResultList(std::u16string_view list);

}  // namespace kv_business
