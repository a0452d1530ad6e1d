#pragma once
// Composing SMS messages: the placeholders of a message, its title, the
// credits it needs, the counter label, the templates, and the check that
// turns the recipients list (and the groups it names, expanded through the
// personal address book) into the set of distinct numbers to send to.
#include <string>
#include <string_view>

#include "brennic_api.h"
#include "my_report_ctrl.h"
#include "platform/base/types.h"
#include "sms_address_book.h"

// The sets of the check: the recipients by the digits of their numbers
// (CMySMSUserItem: key = number, name, spare text kept empty, form of
// address) and the group names, both in the address book's balanced trees.
using CSmsSendSet = CAVLTree<CMySMSUserItem>;
using CSmsGroupSet = CAVLTree<CString>;

// Limits of a message.
constexpr int kSmsShortBytes = 90;      // up to this many UTF-8 bytes: a short message
constexpr int kSmsLongBytes = 1000;     // shown maximum of a long message
constexpr int kSmsShortChars = 90;      // above this many characters a message costs 3 credits
constexpr int kSmsLongCredits = 3;
constexpr int kSmsMinChars = 3;
constexpr int kSmsMinNumber = 7;        // numbers sent: 7 to 29 characters
constexpr int kSmsMaxNumber = 29;
constexpr int kSmsRecipientRows = 7;

// Every "{이름}" by `name`, "{호칭}" by `callName`, "{송신자}" by `sender`.
BRENNIC_API std::u16string SmsExpandPlaceholders(std::u16string_view text, std::u16string_view name,
                                                 std::u16string_view callName, std::u16string_view sender);
// The first line when the first '\n' stands at position 1 to 19 (without a
// '\r' before it), else the first 20 characters.
BRENNIC_API std::u16string SmsMessageTitle(std::u16string_view text);
// Credits for `recipients` messages of `length` characters.
BRENNIC_API int SmsCreditsNeeded(int recipients, int length);
// How many of `count` messages of `length` characters `credit` pays for.
BRENNIC_API int SmsAffordableCount(UINT credit, int length, int count);
// Label of the counter for a text of `bytes` UTF-8 bytes (0: the empty text).
BRENNIC_API std::u16string SmsCounterLabel(int bytes);
// Text of template `itemData` (0 to 4), null for another value.
BRENNIC_API const TCHAR* SmsTemplateText(int itemData);
// Caption of template `itemData` in the template combo (null outside 0 to 4).
BRENNIC_API const TCHAR* SmsTemplateCaption(int itemData);

// The check: empties both sets, collects the numbers of the recipients list
// (cells 4 name, 5 form of address, 6 shown number, 7 real number; "*Hidden*"
// in cell 6 takes cell 7; a name "@group" names a group) and the members of
// the named groups in the personal list (cells 8 group, 11 name, 13 form of
// address, 14/15 telephone, 16/17 mobile). Writes the digits of a taken
// number into its row's cell 7. Returns the recipient count; the group count
// goes to *outGroups when given. Null lists count nothing.
BRENNIC_API int SmsCheckRecipients(CMyReportCtrl* recipients, CMyReportCtrl* personal, CSmsSendSet& send,
                                   CSmsGroupSet& groups, int* outGroups);

// ---- the send loop on a worker
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "login_info.h"

// One message of a send, made on the UI thread.
struct SmsOutgoing {
  std::string to;              // the recipient's number (ANSI code page)
  std::string nameUtf8;        // the recipient's name
  std::string messageUtf8;     // the personalised message
  std::u16string message;      // the same, for the result row
  std::u16string name, number; // the recipient, for the result row
  bool covered = true;         // false: the credit does not pay for it; not sent
};

// Marks the messages `credit` pays for, in order, each priced by its own
// length; from the first one it does not pay for on, none is covered.
// Returns the covered count.
BRENNIC_API int SmsMarkCovered(UINT credit, std::vector<SmsOutgoing>& messages);

// What became of one message: `status` 0 or the service's error number
// (negative for transport failures; -1 and `sent` false when not sent).
struct SmsSentResult {
  int index = 0;   // position in the send, 0 first
  int result = 0;  // the send's result: the message index, 1 for an accepted send without one, 0 otherwise
  int status = -1;
  int credit = -1; // the credit the service reported, -1 when none
  bool sent = false;
};

class CSmsRelayWnd;

// Sends a prepared list of messages one after the other on a worker thread.
// The worker touches no window: each result and the end are handed to the
// UI thread (posted to a hidden window of the job), where the callbacks run.
// Stop() ends the send after the message in flight; the destructor stops and
// waits for the worker, and drops results not yet handed over.
class BRENNIC_API CSmsSendJob {
 public:
  struct Request {
    std::string url, from, titleUtf8, sessionKey, bizKey;
    int sessionNumber = 0, batchIndex = 0, sequence = 1;
    BOOL flag = 1;
    login_info_s login{};
    std::vector<SmsOutgoing> messages;
  };
  using OnResult = std::function<void(const SmsOutgoing&, const SmsSentResult&)>;
  // Delivered (status 0) and attempted counts, whether stopped, the last batch index.
  using OnDone = std::function<void(int delivered, int attempted, bool stopped, int batchIndex)>;

  CSmsSendJob();
  ~CSmsSendJob();
  CSmsSendJob(const CSmsSendJob&) = delete;
  CSmsSendJob& operator=(const CSmsSendJob&) = delete;

  // False while a send runs or when the hand-over window cannot be made.
  bool Start(Request request, OnResult onResult, OnDone onDone);
  void Stop();
  bool IsRunning() const { return running_.load(); }

  // Called by the hand-over window on the UI thread.
  void Deliver();

 private:
  void Run();
  void Post(std::function<void()> fn);

  Request request_;
  OnResult onResult_;
  OnDone onDone_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_{false};
  std::thread worker_;
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::unique_ptr<CSmsRelayWnd> relay_;
};

// ---- the recipient rows (cells 4 name, 6 shown number, 7 real number)
// Fills the first free row (cell 6 empty) with the name and the number
// ("*Hidden*" shown when `hide`); *code 0, or 411 (the number is already a
// recipient's real number, ignoring case) or 412 (no free row) and null.
BRENNIC_API CXTPReportRecord* SmsFillFreeRecipient(CMyReportCtrl* recipients, LPCTSTR name, LPCTSTR number,
                                                   BOOL hide, BOOL focus, BOOL redraw, DWORD* code);
// Moves the rows after `index` up one (cells 6, 4, 7) and frees the last; 1.
BRENNIC_API int SmsRemoveRecipient(CMyReportCtrl* recipients, int index, BOOL redraw);
// The first filled row with that real number, or (no number) that name.
BRENNIC_API CXTPReportRecord* SmsFindRecipient(CMyReportCtrl* recipients, LPCTSTR name, LPCTSTR number);
// Shows only the address rows whose cell 5, 7, 8, 9, 10 or 11 holds the
// keyword (ASCII letters ignoring case); an empty keyword shows every row.
// Returns the rows shown.
BRENNIC_API int SmsFilterAddresses(CMyReportCtrl* list, LPCTSTR keyword);
// An edited shown number (cell 6) formatted as a telephone number into cells
// 6 and 7; without a result cell 7 is emptied.
BRENNIC_API void SmsFormatEditedNumber(CMyReportRecordBase* rec);
