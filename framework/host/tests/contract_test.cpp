// The contract records and codes, and the result packet.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "login_info.h"
#include "search_condition.h"
#include "test_helpers.h"
#include "vexa_contract.h"
#include "vexa_result_pkt.h"

namespace {

struct MenuKeyCase {
  BYTE level, group, item;
  DWORD key;
};

TEST(VexaContract, MenuKeyPacksLevelGroupAndItemIntoTheHighWord) {
  const MenuKeyCase cases[] = {
      {1, 1, 1, 0x10410000u},
      {0, 1, 2, 0x00420000u},
      {VEXA_MENU_LEVEL_DEFAULT, 1, 2, 0x40420000u},
      {0xF, 0x3F, 0x3F, 0xFFFF0000u},
      {0x1F, 0x41, 0x42, 0xF0420000u},  // cut to 4, 6 and 6 bits
      {0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VexaMenuKey(c.level, c.group, c.item), c.key) << int(c.level) << "," << int(c.group) << "," << int(c.item);
    const tagMenuPos pos{c.level, c.group, c.item, 9, 1234};
    EXPECT_EQ(VexaMenuKey(pos), c.key);
  }
  EXPECT_EQ(sizeof(tagMenuPos), 8u);  // two words by value
}

TEST(VexaContract, SharedRecordKeepsTheContractFieldOrder) {
  const size_t offsets[] = {
      offsetof(SharedWnds_s, mainwnd),     offsetof(SharedWnds_s, doc),         offsetof(SharedWnds_s, cbwnd),
      offsetof(SharedWnds_s, m_db),        offsetof(SharedWnds_s, user),        offsetof(SharedWnds_s, config_data),
      offsetof(SharedWnds_s, search),      offsetof(SharedWnds_s, notiwnd),     offsetof(SharedWnds_s, strMaps),
      offsetof(SharedWnds_s, heapBuf),     offsetof(SharedWnds_s, OnReserved),  offsetof(SharedWnds_s, OnNotifyMsg),
      offsetof(SharedWnds_s, OnMainFrameFunc), offsetof(SharedWnds_s, OnCreated), offsetof(SharedWnds_s, param),
  };
  for (size_t i = 1; i < sizeof offsets / sizeof offsets[0]; ++i) EXPECT_LT(offsets[i - 1], offsets[i]) << i;
  EXPECT_EQ(offsetof(SharedWnds_s, doc), sizeof(void*));
  EXPECT_EQ(offsetof(SharedWnds_s, heapBuf) - offsetof(SharedWnds_s, strMaps), 5 * sizeof(void*));
  EXPECT_EQ(offsetof(SharedWnds_s, param) + sizeof(TCHAR) * VEXA_SHARED_PARAM_LEN, sizeof(SharedWnds_s));
}

struct CodeCase {
  int value, expected;
  const char* name;
};

TEST(VexaContract, CodesAndMessagesHaveTheirFixedValues) {
  const CodeCase cases[] = {
      {VEXA_NOTI_TIME_CHECK, 1, "TIME_CHECK"},       {VEXA_NOTI_SERVICE, 2, "SERVICE"},
      {VEXA_NOTI_MAIN_FRAME, 3, "MAIN_FRAME"},       {VEXA_NOTI_LOG, 4, "LOG"},
      {VEXA_SVC_SHOW_NOTI_MSG, 76, "SHOW_NOTI"},     {VEXA_SVC_RELOGIN, 77, "RELOGIN"},
      {VEXA_SVC_LOGGED_IN, 79, "LOGGED_IN"},         {VEXA_SVC_LOGGED_OUT, 83, "LOGGED_OUT"},
      {VEXA_SVC_GET_KEYWORD, 85, "GET_KEYWORD"},     {VEXA_SVC_GET_KEYWORD2, 86, "GET_KEYWORD2"},
      {VEXA_SVC_GET_DATA, 87, "GET_DATA"},           {VEXA_SVC_SAVE_COLUMN_WIDTH, 88, "SAVE_COLUMN"},
      {VEXA_SVC_SHOW_USER_PROFILE, 89, "PROFILE"},   {VEXA_SVC_EDM_DOC_APPROVE, 91, "APPROVE"},
      {VEXA_SVC_SHOW_PASSWORD_CONFIRM, 92, "PWD_CONFIRM"}, {VEXA_SVC_SHOW_PASSWORD_CHANGE, 93, "PWD_CHANGE"},
      {VEXA_SVC_SEND_SMS, 94, "SMS"},                {VEXA_SVC_SEND_CHAT_MSG, 100, "CHAT"},
      {VEXA_SVC_RUN_WEB, 101, "RUN_WEB"},            {VEXA_SVC_RUN_APP, 102, "RUN_APP"},
      {VEXA_SVC_RUN_BACKGROUND_APP, 103, "RUN_BG"},  {VEXA_SVC_SHOW_WAITING_WND2, 104, "WAIT2"},
      {VEXA_SVC_SHOW_WAITING_WND, 106, "WAIT"},      {VEXA_SVC_HIDE_WAITING_WND, 107, "HIDE_WAIT"},
      {VEXA_SVC_SELECT_USER_OR_DATA, 108, "SELECT"}, {VEXA_MSG_TYPE_WND, 1, "MSG_WND"},
      {VEXA_MSG_TYPE_MNGR_CMD, 2, "MSG_MNGR"},       {VEXA_MNGR_CMD_UPLOAD_STATE, 20, "UPLOAD"},
      {VEXA_MNGR_CMD_SESSION_LOGOUT, 81, "LOGOUT"},  {VEXA_MNGR_CMD_SESSION_LOGOUT2, 82, "LOGOUT2"},
      {VEXA_MNGR_CMD_USER_LOGOUT, 84, "USER_LOGOUT"}, {VEXA_MNGR_CMD_APP_EXIT, 109, "EXIT"},
      {WM_INITIALUPDATE, 0x0364, "INITIALUPDATE"},   {WM_VEXA_INITIALIZED, 0x8003, "INITIALIZED"},
      {WM_VEXA_RUN_CMD, 0x8004, "RUN_CMD"},          {WM_VEXA_STATE_CHANGED, 0x8006, "STATE_CHANGED"},
      {VEXA_CMD_SET_LANGUAGE, 15, "SET_LANGUAGE"},   {VEXA_SHOW_HIDE, 0, "HIDE"},
      {VEXA_SHOW_NORMAL, 1, "NORMAL"},               {VEXA_SHOW_SHOW, 5, "SHOW"},
      {VEXA_SHOW_FULL_SCREEN, 16, "FULL"},           {VEXA_MF_LOG_MSG, 0x0FFFFFFF, "LOG_MSG"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
  EXPECT_NE(VEXA_CMD_SET_LOGIN, VEXA_CMD_SET_LANGUAGE);
}

// ---- the result packet ----------------------------------------------------------------------------

using korvath::testing::HeapText;

TEST(VexaContract, RunCommandBlockReadsItsCodeWithinTheField) {
  static_assert(offsetof(VexaRunCmdParams_s, com_idx) == 0);
  struct Case {
    std::u16string code;  // written from the field's start
    bool terminated;      // a NUL follows the text inside the field
    std::u16string expected;
  };
  const std::u16string full(VEXA_RUN_CMD_PROJECT_CODE_LEN, u'P');
  const Case cases[] = {
      {u"", true, u""},
      {u"PRJ-7", true, u"PRJ-7"},
      {u"\uD504\uB85C", true, u"\uD504\uB85C"},
      {full, false, full},  // no NUL inside the field: the read stops at its end
  };
  for (const auto& c : cases) {
    // The block sits inside a larger buffer whose bytes after the field are
    // not NUL, so a read past the field would show them.
    std::vector<unsigned char> bytes(sizeof(VexaRunCmdParams_s) + 64, 'x');
    std::memset(bytes.data(), 0, sizeof(VexaRunCmdParams_s));
    auto* block = reinterpret_cast<VexaRunCmdParams_s*>(bytes.data());
    block->com_idx = 7;
    std::memcpy(bytes.data() + 1588, c.code.data(), c.code.size() * sizeof(TCHAR));
    if (!c.terminated) {
      ASSERT_EQ(c.code.size(), size_t{VEXA_RUN_CMD_PROJECT_CODE_LEN});
    }
    EXPECT_EQ(VexaRunCmdProjectCode(*block), c.expected);
    EXPECT_EQ(block->com_idx, 7u);
  }
}

TEST(VexaResultPkt, LayoutKeepsTheContractOrderWithNativePointers) {
  EXPECT_EQ(offsetof(VexaResultPkt_s, szKey), 12u);
  EXPECT_EQ(offsetof(VexaResultPkt_s, nValue), 72u);
  EXPECT_EQ(offsetof(VexaResultPkt_s, pBuf) % alignof(void*), 0u);
  EXPECT_EQ(offsetof(VexaResultPkt_s, dwReserved3), offsetof(VexaResultPkt_s, pBuf) + 9 * sizeof(void*));
}

TEST(VexaResultPkt, FreeReleasesEveryBufferAndNullsIt) {
  VexaResultPkt_s pkt;
  VEXA_RESULT_PKT_CLEAR(&pkt);
  pkt.pBuf[0] = HeapText(u"25;250;500");
  pkt.pBuf[5] = HeapText(u"No;데이터;정보");
  pkt.pBuf[8] = HeapText(u"last");
  pkt.nValue = 42;
  VEXA_RESULT_PKT_FREE(&pkt);  // ASan reports a leak or a double free
  for (TCHAR* buf : pkt.pBuf) EXPECT_EQ(buf, nullptr);
  EXPECT_EQ(pkt.nValue, 42);
  VEXA_RESULT_PKT_FREE(&pkt);  // a second call is harmless
  VEXA_RESULT_PKT_FREE(nullptr);
  pkt.pBuf[2] = HeapText(u"x");
  VEXA_RESULT_PKT_FREE2(&pkt);
  EXPECT_EQ(pkt.pBuf[2], nullptr);
}

TEST(VexaResultPkt, NullLeavesKeyValueAndOtherWords) {
  VexaResultPkt_s pkt;
  std::memset(&pkt, 0xAB, sizeof pkt);
  pkt.szKey[0] = u'k';
  pkt.szKey[1] = 0;
  pkt.nValue = 7;
  EXPECT_EQ(VEXA_RESULT_PKT_NULL(&pkt), &pkt);
  for (TCHAR* buf : pkt.pBuf) EXPECT_EQ(buf, nullptr);
  EXPECT_EQ(pkt.szKey[0], u'k');
  EXPECT_EQ(pkt.nValue, 7);
  EXPECT_EQ(pkt.dwReserved1[0], 0xABABABABu);
  EXPECT_EQ(pkt.dwReserved2[1], 0xABABABABu);
  EXPECT_EQ(pkt.dwReserved3[1], 0xABABABABu);
  EXPECT_EQ(VEXA_RESULT_PKT_NULL(nullptr), nullptr);
  std::memset(&pkt, 0xCD, sizeof pkt);
  EXPECT_EQ(VEXA_RESULT_PKT_NULL2(&pkt), &pkt);
  EXPECT_EQ(pkt.pBuf[4], nullptr);
  EXPECT_EQ(pkt.nValue, static_cast<int>(0xCDCDCDCD));
}

TEST(VexaResultPkt, ClearZeroesTheWholeRecord) {
  VexaResultPkt_s pkt;
  std::memset(&pkt, 0x5A, sizeof pkt);
  EXPECT_EQ(VEXA_RESULT_PKT_CLEAR(&pkt), &pkt);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&pkt);
  for (size_t i = 0; i < sizeof pkt; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

}  // namespace
