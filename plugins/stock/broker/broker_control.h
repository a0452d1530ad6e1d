#pragma once
// The broker's OpenAPI+ control as the stock view sees it: one virtual per
// method that the view calls (their dispatch ids in the comments), and the
// events that it raises into a sink. The control raises its events on the UI
// thread, also from inside one of its own method calls (a reply may arrive
// while the request is being sent); a sink must expect that re-entry.
//
// Texts are UTF-16. `CreateBrokerControl` makes the control; on Linux the
// broker ships none, so it returns null unless a test installed a factory.
#include <functional>
#include <memory>
#include <string>

namespace talvoro {

// The events of the control (event dispatch ids in the comments).
class BrokerEvents {
 public:
  virtual ~BrokerEvents() = default;
  // 1: a TR reply; `prev_next` is "2" when more pages follow.
  virtual void OnReceiveTrData(const std::u16string& screen, const std::u16string& rq_name,
                               const std::u16string& tr_code, const std::u16string& record_name,
                               const std::u16string& prev_next, int data_length, const std::u16string& error_code,
                               const std::u16string& message, const std::u16string& splm_message) = 0;
  // 2: a real-time record of a registered code.
  virtual void OnReceiveRealData(const std::u16string& real_key, const std::u16string& real_type,
                                 const std::u16string& real_data) = 0;
  // 3: a message about a request or an order.
  virtual void OnReceiveMsg(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                            const std::u16string& message) = 0;
  // 4: an order or balance notice; `fid_list` is ';'-separated.
  virtual void OnReceiveChejanData(const std::u16string& gubun, int item_count, const std::u16string& fid_list) = 0;
  // 5: the login result (0 = logged in).
  virtual void OnEventConnect(int error_code) = 0;
  // 7: a stock entering or leaving a real-time condition.
  virtual void OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind,
                                      const std::u16string& condition_name, const std::u16string& condition_index) = 0;
  // 8: the codes found by a condition search.
  virtual void OnReceiveTrCondition(const std::u16string& screen, const std::u16string& code_list,
                                    const std::u16string& condition_name, short index, short next) = 0;
  // 9: the condition formulas were loaded (1) or not.
  virtual void OnReceiveConditionVer(int result, const std::u16string& message) = 0;
};

// The methods of the control.
class BrokerControl {
 public:
  virtual ~BrokerControl() = default;
  // Where the events go; null drops them.
  virtual void SetEventSink(BrokerEvents* sink) = 0;

  virtual int CommConnect() = 0;     // 1
  virtual void CommTerminate() = 0;  // 2
  virtual int CommRqData(const std::u16string& rq_name, const std::u16string& tr_code, int prev_next,
                         const std::u16string& screen) = 0;            // 3
  virtual std::u16string GetLoginInfo(const std::u16string& tag) = 0;  // 4
  virtual int SendOrder(const std::u16string& rq_name, const std::u16string& screen, const std::u16string& account,
                        int order_type, const std::u16string& code, int quantity, int price,
                        const std::u16string& price_type, const std::u16string& org_order_no) = 0;  // 5
  virtual void SetInputValue(const std::u16string& id, const std::u16string& value) = 0;            // 7
  virtual std::u16string CommGetData(const std::u16string& code, const std::u16string& real_type,
                                     const std::u16string& field_name, int index,
                                     const std::u16string& inner_field_name) = 0;                  // 9
  virtual int GetRepeatCnt(const std::u16string& tr_code, const std::u16string& record_name) = 0;  // 11
  virtual int CommKwRqData(const std::u16string& code_list, int next, int code_count, int type_flag,
                           const std::u16string& rq_name, const std::u16string& screen) = 0;  // 12
  virtual std::u16string GetAPIModulePath() = 0;                                              // 13
  virtual std::u16string GetCodeListByMarket(const std::u16string& market) = 0;               // 14
  virtual int GetConnectState() = 0;                                                          // 15
  virtual std::u16string GetMasterCodeName(const std::u16string& code) = 0;                   // 16
  virtual std::u16string GetMasterConstruction(const std::u16string& code) = 0;               // 18
  virtual std::u16string GetMasterStockState(const std::u16string& code) = 0;                 // 21
  virtual std::u16string GetCommData(const std::u16string& tr_code, const std::u16string& rq_name, int index,
                                     const std::u16string& item_name) = 0;          // 24
  virtual std::u16string GetCommRealData(const std::u16string& code, int fid) = 0;  // 25
  virtual std::u16string GetChejanData(int fid) = 0;                                // 26
  virtual int SendOrderCredit(const std::u16string& rq_name, const std::u16string& screen,
                              const std::u16string& account, int order_type, const std::u16string& code, int quantity,
                              int price, const std::u16string& price_type, const std::u16string& credit_gubun,
                              const std::u16string& loan_date,
                              const std::u16string& org_order_no) = 0;  // 48
  virtual std::u16string KOA_Functions(const std::u16string& function_name,
                                       const std::u16string& param) = 0;  // 49
  virtual int GetConditionLoad() = 0;                                     // 52
  virtual std::u16string GetConditionNameList() = 0;                      // 53
  virtual bool SendCondition(const std::u16string& screen, const std::u16string& condition_name, short index,
                             short search) = 0;  // 54
  virtual void SendConditionStop(const std::u16string& screen, const std::u16string& condition_name,
                                 short index) = 0;                                           // 55
  virtual void SetRealRemove(const std::u16string& screen, const std::u16string& code) = 0;  // 57
};

// Sets one input value of the control's next request (dispatch 7); nothing
// without a control.
inline void SetBrokerInputValue(BrokerControl* control, const std::u16string& name, const std::u16string& value) {
  if (control) control->SetInputValue(name, value);
}

// The control's class id.
inline constexpr char16_t kOpenApiClassId[] = u"{A1574A0D-6BFA-4BD7-9020-DED88711818D}";

// A new control of the class id, or null when none is installed (always on
// Linux, unless a factory was set). Controls are made through the process's
// component table (platform/sys/components.h), so a factory set by any module
// of the process (a test program) serves the plug-in as well.
std::shared_ptr<BrokerControl> CreateBrokerControl(const std::u16string& class_id);

// Replaces the way controls of the broker's class id are made (a test
// installs its fake broker); null restores the default. Returns the factory
// it replaced.
using BrokerControlFactory = std::function<std::shared_ptr<BrokerControl>(const std::u16string& class_id)>;
BrokerControlFactory SetBrokerControlFactory(BrokerControlFactory factory);

}  // namespace talvoro
