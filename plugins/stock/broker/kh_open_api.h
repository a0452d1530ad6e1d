#pragma once
// CKHOpenAPI: the window that hosts the broker's OpenAPI+ control. Create
// makes a hidden child window and the control (CreateBrokerControl with the
// control's class id); without a control it fails and leaves no window. The
// methods are those of the control, one call each: texts come back as owned
// strings, numbers as they are. Without a control a method returns 0, false
// or an empty text.
//
// The control's events go to the sink: by default the parent given to Create
// when it implements talvoro::BrokerEvents. They are passed on only while the
// wrapper has its window.
#include <memory>

#include "broker/broker_control.h"
#include "platform/base/cstring.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/wnd.h"

class CKHOpenAPI : public CWnd, public CObject {
  DECLARE_DYNCREATE(CKHOpenAPI)

 public:
  CKHOpenAPI();
  ~CKHOpenAPI() override;

  using CWnd::Create;
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID param = nullptr) override;
  // Where the events go (null: nowhere).
  void SetEventSink(talvoro::BrokerEvents* sink);
  talvoro::BrokerEvents* GetEventSink() const;
  // The control behind the wrapper (null before Create or when it failed).
  talvoro::BrokerControl* GetControl() const;

  long CommConnect();
  void CommTerminate();
  long CommRqData(LPCTSTR rqName, LPCTSTR trCode, long prevNext, LPCTSTR screenNo);
  CString GetLoginInfo(LPCTSTR tag);
  long SendOrder(LPCTSTR rqName, LPCTSTR screenNo, LPCTSTR accNo, long orderType, LPCTSTR code, long qty,
                 long price, LPCTSTR hogaGb, LPCTSTR orgOrderNo);
  void SetInputValue(LPCTSTR id, LPCTSTR value);
  CString CommGetData(LPCTSTR code, LPCTSTR realType, LPCTSTR fieldName, long index, LPCTSTR innerFieldName);
  long GetRepeatCnt(LPCTSTR trCode, LPCTSTR recordName);
  long CommKwRqData(LPCTSTR arrCode, long next, long codeCount, long typeFlag, LPCTSTR rqName, LPCTSTR screenNo);
  CString GetAPIModulePath();
  CString GetCodeListByMarket(LPCTSTR market);
  long GetConnectState();
  CString GetMasterCodeName(LPCTSTR code);
  CString GetMasterConstruction(LPCTSTR code);
  CString GetMasterStockState(LPCTSTR code);
  CString GetCommData(LPCTSTR trCode, LPCTSTR rqName, long index, LPCTSTR itemName);
  CString GetCommRealData(LPCTSTR code, long fid);
  CString GetChejanData(long fid);
  long SendOrderCredit(LPCTSTR rqName, LPCTSTR screenNo, LPCTSTR accNo, long orderType, LPCTSTR code, long qty,
                       long price, LPCTSTR hogaGb, LPCTSTR creditGb, LPCTSTR loanDate, LPCTSTR orgOrderNo);
  CString KOA_Functions(LPCTSTR functionName, LPCTSTR param);
  long GetConditionLoad();
  CString GetConditionNameList();
  BOOL SendCondition(LPCTSTR screenNo, LPCTSTR conditionName, short index, short search);
  void SendConditionStop(LPCTSTR screenNo, LPCTSTR conditionName, short index);
  void SetRealRemove(LPCTSTR screenNo, LPCTSTR code);

 protected:
  void OnDestroy() override;

 private:
  class Relay;
  std::shared_ptr<talvoro::BrokerControl> control_;
  std::unique_ptr<Relay> relay_;
};
