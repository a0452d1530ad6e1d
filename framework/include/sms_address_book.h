#pragma once
// The SMS window's address book apart from its window: the recipient and
// group-name trees, the pasted address row, the readers of the group, member
// and address-book replies of the web API, the text forms of pasted
// recipients and address rows, the group posts and the workbook import.
//
// Every reader takes outside input: it is bounded, never throws and gives an
// empty or zero result for what it cannot read. Texts are UTF-16.
#include <cstdint>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "member_records.h"
#include "my_report_record.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMyReportCtrl;

// ---- the dedupe trees

// A recipient of the send list: key = the digits of the phone number.
class BRENNIC_API CMySMSUserItem : public CObject {
 public:
  CMySMSUserItem(LPCTSTR name, LPCTSTR key, LPCTSTR callName);
  ~CMySMSUserItem() override;
  // Ordinal compare of the keys (-1, 0, 1); -1 when either key is empty, so
  // two items without a number never match.
  virtual int Compare(const CMySMSUserItem* other) const;

  CString m_strKey;
  CString m_strName;
  CString m_strSpare;
  CString m_strCallName;
};

template <class T>
struct CAVLNode {
  T* item = nullptr;
  int balance = 0;  // -1 left-heavy, 0, +1 right-heavy
  CAVLNode* parent = nullptr;
  CAVLNode* left = nullptr;
  CAVLNode* right = nullptr;

  explicit CAVLNode(T* owned) : item(owned) {}
  CAVLNode(const CAVLNode&) = delete;
  CAVLNode& operator=(const CAVLNode&) = delete;
  virtual ~CAVLNode() {
    delete left;
    delete right;
    delete item;
  }
};

// The comparison of an item in a node against a key.
inline int AVLCompare(const CString& node, const CString& key) { return node.Compare(key); }
// A recipient without a number sorts after every numbered one (it is inserted
// at the far right, where an empty key always goes), so a numbered lookup
// never strays behind it; two items without a number still never match.
inline int AVLCompare(const CMySMSUserItem& node, const CMySMSUserItem& key) {
  if (node.m_strKey.IsEmpty() && !key.m_strKey.IsEmpty()) return 1;
  return node.Compare(&key);
}

// A height-balanced search tree that owns its items and refuses duplicates.
// Node greater than the key (1) goes left, less (-1) right, 0 is equal, any
// other result ends a lookup.
template <class T>
class CAVLTree {
 public:
  using Node = CAVLNode<T>;
  CAVLTree() = default;
  CAVLTree(const CAVLTree&) = delete;
  CAVLTree& operator=(const CAVLTree&) = delete;
  virtual ~CAVLTree() { delete m_pRoot; }

  virtual Node* Find(const T& key) const { return Lookup(key); }
  virtual Node* Lookup(const T& key) const {
    Node* n = m_pRoot;
    while (n) {
      const int c = AVLCompare(*n->item, key);
      if (c == 0) return n;
      if (c == 1) n = n->left;
      else if (c == -1) n = n->right;
      else return nullptr;
    }
    return nullptr;
  }

  // Takes `item` (owned from now on) unless its key is present already; then
  // the item is deleted and false returned.
  bool Insert(T* item) {
    if (!item) return false;
    if (Lookup(*item)) {
      delete item;
      return false;
    }
    Node* node = new Node(item);
    if (!m_pRoot) {
      m_pRoot = node;
      return true;
    }
    Node* parent = m_pRoot;
    for (;;) {
      Node* next = AVLCompare(*parent->item, *item) > 0 ? parent->left : parent->right;
      if (!next) break;
      parent = next;
    }
    node->parent = parent;
    if (AVLCompare(*parent->item, *item) > 0) parent->left = node;
    else parent->right = node;
    Retrace(node);
    while (m_pRoot->parent) m_pRoot = m_pRoot->parent;
    return true;
  }

  void RemoveAll() {
    delete m_pRoot;
    m_pRoot = nullptr;
  }
  Node* GetRoot() const { return m_pRoot; }
  bool IsEmpty() const { return m_pRoot == nullptr; }
  // Calls `fn` with every item in key order (left to right).
  template <class Fn>
  void ForEach(Fn&& fn) const {
    Node* n = m_pRoot;
    while (n && n->left) n = n->left;
    while (n) {
      fn(*n->item);
      if (n->right) {
        n = n->right;
        while (n->left) n = n->left;
      } else {
        while (n->parent && n->parent->right == n) n = n->parent;
        n = n->parent;
      }
    }
  }
  size_t GetCount() const {
    size_t count = 0;
    ForEach([&count](const T&) { ++count; });
    return count;
  }

 private:
  void Retrace(Node* child) {
    for (Node* p = child->parent; p; child = p, p = p->parent) {
      if (child == p->left) {
        if (p->balance < 0) {
          RotateAfterLeftGrew(p);
          return;
        }
        p->balance -= 1;
      } else {
        if (p->balance > 0) {
          RotateAfterRightGrew(p);
          return;
        }
        p->balance += 1;
      }
      if (p->balance == 0) return;
    }
  }
  void Replace(Node* old, Node* now) {
    now->parent = old->parent;
    if (!old->parent) m_pRoot = now;
    else if (old->parent->left == old) old->parent->left = now;
    else old->parent->right = now;
  }
  Node* RotateRight(Node* x) {
    Node* y = x->left;
    Replace(x, y);
    x->left = y->right;
    if (x->left) x->left->parent = x;
    y->right = x;
    x->parent = y;
    return y;
  }
  Node* RotateLeft(Node* x) {
    Node* y = x->right;
    Replace(x, y);
    x->right = y->left;
    if (x->right) x->right->parent = x;
    y->left = x;
    x->parent = y;
    return y;
  }
  void RotateAfterLeftGrew(Node* p) {
    Node* l = p->left;
    if (l->balance <= 0) {  // single rotation
      RotateRight(p);
      p->balance = 0;
      l->balance = 0;
      return;
    }
    Node* m = l->right;  // double rotation
    RotateLeft(l);
    RotateRight(p);
    p->balance = m->balance < 0 ? 1 : 0;
    l->balance = m->balance > 0 ? -1 : 0;
    m->balance = 0;
  }
  void RotateAfterRightGrew(Node* p) {
    Node* r = p->right;
    if (r->balance >= 0) {
      RotateLeft(p);
      p->balance = 0;
      r->balance = 0;
      return;
    }
    Node* m = r->left;
    RotateRight(r);
    RotateLeft(p);
    p->balance = m->balance > 0 ? -1 : 0;
    r->balance = m->balance < 0 ? 1 : 0;
    m->balance = 0;
  }

  Node* m_pRoot = nullptr;
};

// An iterator the window makes and drops; it is never stepped.
class CAVLTreeIterator {
 public:
  virtual ~CAVLTreeIterator() = default;
};

// ---- the pasted address row

// Cells: 0 "*" or empty (marker), 1 number a, 2 option b, 3 number c, 4 check
// (off), 5 name, 6 check d, 7-11 the texts t1-t5 (masked cells with the shown
// shares 0, 0.34, 0, 0.34, 0.34 when `masked`), 12 check e.
class BRENNIC_API CAddressBookReportRecord : public CMyReportRecordBase {
 public:
  CAddressBookReportRecord(double a, DWORD b, double c, LPCTSTR name, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3,
                           LPCTSTR t4, LPCTSTR t5, int d, int masked, int e, int marker);
  ~CAddressBookReportRecord() override;
};

// ---- replies of the web API

// One accepted element of "stock/cafe-group-list" ("title", "idx",
// "cafe-idx" and "co" present).
struct SmsGroupEntry {
  int idx = 0;
  std::u16string title;
  int cafeIdx = 0;
  int co = 0;
  int level = 0;
  double annualFee = 0, monthlyFee = 0, discountFee = 0;
  SYSTEMTIME start{}, end{};
};

// One accepted element of "stock/cafe-group-member-list" ("uname", "uidx",
// "cafe-idx" and "co" present).
struct SmsGroupMember {
  int uidx = 0;
  std::u16string uname;
  int cafeIdx = 0;
  int co = 0;
  int grp = 0;
  std::u16string tel, mobile, email;
};

// The elements of the JSON "data" array (comments allowed). False for a body
// that does not parse or has no "data" array; elements lacking a required
// member are skipped.
BRENNIC_API bool SmsReadGroupListReply(const char* body, size_t length, std::vector<SmsGroupEntry>* out);
BRENNIC_API bool SmsReadGroupMemberReply(const char* body, size_t length, std::vector<SmsGroupMember>* out);

// A new group record (calloc, name text malloc) for `map` unless its index is
// there already; true when one was added.
BRENNIC_API bool SmsAddGroupRecord(group_info_map_t* map, const SmsGroupEntry& entry);

// The GET addresses, every query value percent-escaped (UTF-8): empty
// without settings, web-API base or login record.
//   "stock/cafe-group-list": rsp=json, br, cf, agc, uidx, tk, uid
//   "stock/cafe-group-member-list": rsp=json, br, cf, grp, agc, uidx, tk, uid
BRENNIC_API std::string SmsGroupListUrl(const app_run_setting_s* settings, const login_info_s* login);
BRENNIC_API std::string SmsGroupMemberListUrl(const app_run_setting_s* settings, const login_info_s* login,
                                              int group);

// GET (5 s, the browser user agent) and read. False without a reply body or
// for one that does not read; *out is emptied first.
BRENNIC_API bool SmsFetchGroupList(const app_run_setting_s* settings, const login_info_s* login,
                                   std::vector<SmsGroupEntry>* out);
BRENNIC_API bool SmsFetchGroupMembers(const app_run_setting_s* settings, const login_info_s* login, int group,
                                      std::vector<SmsGroupMember>* out);

// The address-book XML reply (root "buddyList", values as attributes).
struct SmsBookGroup {
  std::u16string name;  // trimmed
  int idx = 0;
};
struct SmsBookUser {
  uint32_t idx = 0, groupIdx = 0, owner = 0;
  int kisu = 0;
  std::u16string groupName, name, tel, hphone, email, desc;  // tel and hphone with dashes
};
struct SmsBookUsers {
  BYTE isPublic = 0;
  std::vector<SmsBookUser> users;
};
struct SmsAddressBook {
  std::u16string error;
  std::vector<SmsBookGroup> groups;    // with a non-empty name
  std::vector<SmsBookUsers> sections;  // every root "users" element
  int nextGroupIdx = 1;                // highest idx seen + 1 (1 without groups)
};
// The 8-bit text is read as the ANSI code page (well-formed UTF-8 as UTF-8).
// 1 when it is such a reply, else 0.
BRENNIC_API int SmsReadAddressBookXml(const BYTE* text, DWORD length, SmsAddressBook* out);

// ---- text forms

// Recipient lines of clipboard text: the text before the first line feed is
// a header and skipped; every further non-empty line (CR dropped, cut to 99
// characters) is split at its first TAB into a name and a call name (each
// trimmed, cut to 49). Numbers count the lines from 1.
struct SmsRecipientLine {
  int number = 0;
  std::u16string name, callName;
};
BRENNIC_API std::vector<SmsRecipientLine> SmsRecipientLinesFromText(const TCHAR* text);

// One TAB-separated address row [begin, end): fields counted from 0, the
// text after the last TAB is no field. At least 12 fields make an address:
// number = field 3 without ',', ' ', '\'' and '"'; name = field 5 the same
// way (cut to 49); tel1 and tel2 = fields 7 and 8 with dashes. A field of
// 2048 characters or more sets *overflow and makes nothing. 1 when made.
struct SmsPastedAddress {
  long number = 0;
  std::u16string name, tel1, tel2;
};
BRENNIC_API int SmsParseAddressRow(const TCHAR* begin, const TCHAR* end, SmsPastedAddress* out, DWORD* overflow);
// The rows of a text cut at line feeds; a row of 2048 characters or more sets
// *overflow and runs to the end of the text as the last row; a non-empty
// text behind the last line feed is the last row.
struct SmsTextRow {
  const TCHAR* begin;
  const TCHAR* end;
};
BRENNIC_API std::vector<SmsTextRow> SmsCutAddressRows(const TCHAR* text, DWORD* overflow);
// Adds one CAddressBookReportRecord per address row of `text` to `list`
// (redrawn when populate is set and a row came); the count of rows added.
BRENNIC_API int SmsPasteAddressRows(CMyReportCtrl* list, const TCHAR* text, int populate, DWORD* overflow);

// ---- group posts and the workbook import

// What one form post to the web API gave.
struct SmsPostOutcome {
  bool ok = false;    // HTTP 200 and a reply whose "err" is empty or 0
  int status = -1;    // HTTP status (-1: no transfer)
  std::string err;    // the reply's "err" (or the HTTP status / "-1")
  std::u16string msg; // the reply's "msg"
  int idx = 0;        // the reply's "idx"
};

// "stock/cafe-group-up": op 1 adds the group `name` under `parent` (the
// reply's "idx" is the new index), op 4 deletes group `groupIdx`. Fields:
// rsp=json, op, co, cf, uidx, tk, uid, then for op 1 "tit" and "parent", for
// op 4 "idx". Form post, 10 s. Nothing is posted without settings, login or
// (op 1) a name.
BRENNIC_API SmsPostOutcome SmsPostAddressGroup(const app_run_setting_s* settings, const login_info_s* login,
                                               int op, LPCTSTR name, DWORD parent, DWORD groupIdx);

// A group row of the import that the server accepted ("idx" of its reply).
struct SmsImportedGroup {
  SmsGroupEntry entry;
};
struct SmsExcelImportResult {
  bool loaded = false;           // the workbook opened
  int groupRows = 0, memberRows = 0, employeeRows = 0;  // rows posted per sheet
  int failedRows = 0;            // posts that gave no good reply
  std::vector<std::u16string> failures;  // "<sheet> row <n>: <why>" per failed row
  std::vector<SmsGroupEntry> groups;     // every posted group row with the index of its reply
  bool hadGroupSheet = false;
};
// Reads the group sheet ("회원그룹정보", "그룹정보", "그룹 정보"), the member
// sheet ("회원목록", "회원정보") and the employee sheet ("직원목록", "직원명부")
// (the last of each kind counts), rows 4 up to before lastRow, and posts one
// form per row to "stock/cafe-group-up", "stock/cafe-group-member-up" and
// "stock/cafe-employee-up". Returns 0 (also for a null path or a book that
// does not load).
BRENNIC_API int SmsExcelImport(const TCHAR* path, const app_run_setting_s* settings, const login_info_s* login,
                               SmsExcelImportResult* out);
