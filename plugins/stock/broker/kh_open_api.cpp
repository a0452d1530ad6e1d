#include "broker/kh_open_api.h"

#include <string>

namespace {

std::u16string Text(LPCTSTR text) { return text ? std::u16string(text) : std::u16string(); }
CString Owned(const std::u16string& text) { return CString(text.c_str(), static_cast<int>(text.size())); }

}  // namespace

// Takes the control's events and hands them to the wrapper's sink while the
// wrapper has its window.
class CKHOpenAPI::Relay final : public talvoro::BrokerEvents {
 public:
  explicit Relay(CKHOpenAPI* owner) : owner_(owner) {}
  talvoro::BrokerEvents* sink = nullptr;

  void OnReceiveTrData(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                       const std::u16string& record_name, const std::u16string& prev_next, int data_length,
                       const std::u16string& error_code, const std::u16string& message,
                       const std::u16string& splm_message) override {
    if (auto* s = Target())
      s->OnReceiveTrData(screen, rq_name, tr_code, record_name, prev_next, data_length, error_code, message,
                         splm_message);
  }
  void OnReceiveRealData(const std::u16string& real_key, const std::u16string& real_type,
                         const std::u16string& real_data) override {
    if (auto* s = Target()) s->OnReceiveRealData(real_key, real_type, real_data);
  }
  void OnReceiveMsg(const std::u16string& screen, const std::u16string& rq_name, const std::u16string& tr_code,
                    const std::u16string& message) override {
    if (auto* s = Target()) s->OnReceiveMsg(screen, rq_name, tr_code, message);
  }
  void OnReceiveChejanData(const std::u16string& gubun, int item_count, const std::u16string& fid_list) override {
    if (auto* s = Target()) s->OnReceiveChejanData(gubun, item_count, fid_list);
  }
  void OnEventConnect(int error_code) override {
    if (auto* s = Target()) s->OnEventConnect(error_code);
  }
  void OnReceiveRealCondition(const std::u16string& code, const std::u16string& kind,
                              const std::u16string& condition_name,
                              const std::u16string& condition_index) override {
    if (auto* s = Target()) s->OnReceiveRealCondition(code, kind, condition_name, condition_index);
  }
  void OnReceiveTrCondition(const std::u16string& screen, const std::u16string& code_list,
                            const std::u16string& condition_name, short index, short next) override {
    if (auto* s = Target()) s->OnReceiveTrCondition(screen, code_list, condition_name, index, next);
  }
  void OnReceiveConditionVer(int result, const std::u16string& message) override {
    if (auto* s = Target()) s->OnReceiveConditionVer(result, message);
  }

 private:
  talvoro::BrokerEvents* Target() const { return owner_->GetSafeHwnd() ? sink : nullptr; }
  CKHOpenAPI* owner_;
};

IMPLEMENT_DYNCREATE(CKHOpenAPI, CObject)

CKHOpenAPI::CKHOpenAPI() : relay_(std::make_unique<Relay>(this)) {}

CKHOpenAPI::~CKHOpenAPI() {
  if (m_hWnd) DestroyWindow();
  if (control_) control_->SetEventSink(nullptr);
}

BOOL CKHOpenAPI::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        LPVOID param) {
  if (m_hWnd || control_) return FALSE;
  auto control = talvoro::CreateBrokerControl(talvoro::kOpenApiClassId);
  if (!control) return FALSE;
  if (!CWnd::Create(AfxRegisterWndClass(0), windowName, style, rect, parent, id, param)) return FALSE;
  control_ = std::move(control);
  if (!relay_->sink) relay_->sink = dynamic_cast<talvoro::BrokerEvents*>(parent);
  control_->SetEventSink(relay_.get());
  return TRUE;
}

void CKHOpenAPI::OnDestroy() {
  // The control goes with the window; events that it still raises are lost.
  if (control_) {
    control_->SetEventSink(nullptr);
    control_.reset();
  }
  CWnd::OnDestroy();
}

void CKHOpenAPI::SetEventSink(talvoro::BrokerEvents* sink) { relay_->sink = sink; }
talvoro::BrokerEvents* CKHOpenAPI::GetEventSink() const { return relay_->sink; }
talvoro::BrokerControl* CKHOpenAPI::GetControl() const { return control_.get(); }

// One call of the control per method; the copy of the pointer keeps the
// control alive when an event inside the call destroys the window.
#define KV_CONTROL_OR(fallback)   \
  auto control = control_;        \
  if (!control) return fallback;

long CKHOpenAPI::CommConnect() {
  KV_CONTROL_OR(0)
  return control->CommConnect();
}

void CKHOpenAPI::CommTerminate() {
  KV_CONTROL_OR()
  control->CommTerminate();
}

long CKHOpenAPI::CommRqData(LPCTSTR rqName, LPCTSTR trCode, long prevNext, LPCTSTR screenNo) {
  KV_CONTROL_OR(0)
  return control->CommRqData(Text(rqName), Text(trCode), static_cast<int>(prevNext), Text(screenNo));
}

CString CKHOpenAPI::GetLoginInfo(LPCTSTR tag) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetLoginInfo(Text(tag)));
}

long CKHOpenAPI::SendOrder(LPCTSTR rqName, LPCTSTR screenNo, LPCTSTR accNo, long orderType, LPCTSTR code, long qty,
                           long price, LPCTSTR hogaGb, LPCTSTR orgOrderNo) {
  KV_CONTROL_OR(0)
  return control->SendOrder(Text(rqName), Text(screenNo), Text(accNo), static_cast<int>(orderType), Text(code),
                            static_cast<int>(qty), static_cast<int>(price), Text(hogaGb), Text(orgOrderNo));
}

void CKHOpenAPI::SetInputValue(LPCTSTR id, LPCTSTR value) {
  KV_CONTROL_OR()
  control->SetInputValue(Text(id), Text(value));
}

CString CKHOpenAPI::CommGetData(LPCTSTR code, LPCTSTR realType, LPCTSTR fieldName, long index,
                                LPCTSTR innerFieldName) {
  KV_CONTROL_OR(CString())
  return Owned(control->CommGetData(Text(code), Text(realType), Text(fieldName), static_cast<int>(index),
                                    Text(innerFieldName)));
}

long CKHOpenAPI::GetRepeatCnt(LPCTSTR trCode, LPCTSTR recordName) {
  KV_CONTROL_OR(0)
  return control->GetRepeatCnt(Text(trCode), Text(recordName));
}

long CKHOpenAPI::CommKwRqData(LPCTSTR arrCode, long next, long codeCount, long typeFlag, LPCTSTR rqName,
                              LPCTSTR screenNo) {
  KV_CONTROL_OR(0)
  return control->CommKwRqData(Text(arrCode), static_cast<int>(next), static_cast<int>(codeCount),
                               static_cast<int>(typeFlag), Text(rqName), Text(screenNo));
}

CString CKHOpenAPI::GetAPIModulePath() {
  KV_CONTROL_OR(CString())
  return Owned(control->GetAPIModulePath());
}

CString CKHOpenAPI::GetCodeListByMarket(LPCTSTR market) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetCodeListByMarket(Text(market)));
}

long CKHOpenAPI::GetConnectState() {
  KV_CONTROL_OR(0)
  return control->GetConnectState();
}

CString CKHOpenAPI::GetMasterCodeName(LPCTSTR code) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetMasterCodeName(Text(code)));
}

CString CKHOpenAPI::GetMasterConstruction(LPCTSTR code) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetMasterConstruction(Text(code)));
}

CString CKHOpenAPI::GetMasterStockState(LPCTSTR code) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetMasterStockState(Text(code)));
}

CString CKHOpenAPI::GetCommData(LPCTSTR trCode, LPCTSTR rqName, long index, LPCTSTR itemName) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetCommData(Text(trCode), Text(rqName), static_cast<int>(index), Text(itemName)));
}

CString CKHOpenAPI::GetCommRealData(LPCTSTR code, long fid) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetCommRealData(Text(code), static_cast<int>(fid)));
}

CString CKHOpenAPI::GetChejanData(long fid) {
  KV_CONTROL_OR(CString())
  return Owned(control->GetChejanData(static_cast<int>(fid)));
}

long CKHOpenAPI::SendOrderCredit(LPCTSTR rqName, LPCTSTR screenNo, LPCTSTR accNo, long orderType, LPCTSTR code,
                                 long qty, long price, LPCTSTR hogaGb, LPCTSTR creditGb, LPCTSTR loanDate,
                                 LPCTSTR orgOrderNo) {
  KV_CONTROL_OR(0)
  return control->SendOrderCredit(Text(rqName), Text(screenNo), Text(accNo), static_cast<int>(orderType),
                                  Text(code), static_cast<int>(qty), static_cast<int>(price), Text(hogaGb),
                                  Text(creditGb), Text(loanDate), Text(orgOrderNo));
}

CString CKHOpenAPI::KOA_Functions(LPCTSTR functionName, LPCTSTR param) {
  KV_CONTROL_OR(CString())
  return Owned(control->KOA_Functions(Text(functionName), Text(param)));
}

long CKHOpenAPI::GetConditionLoad() {
  KV_CONTROL_OR(0)
  return control->GetConditionLoad();
}

CString CKHOpenAPI::GetConditionNameList() {
  KV_CONTROL_OR(CString())
  return Owned(control->GetConditionNameList());
}

BOOL CKHOpenAPI::SendCondition(LPCTSTR screenNo, LPCTSTR conditionName, short index, short search) {
  KV_CONTROL_OR(FALSE)
  return control->SendCondition(Text(screenNo), Text(conditionName), index, search) ? TRUE : FALSE;
}

void CKHOpenAPI::SendConditionStop(LPCTSTR screenNo, LPCTSTR conditionName, short index) {
  KV_CONTROL_OR()
  control->SendConditionStop(Text(screenNo), Text(conditionName), index);
}

void CKHOpenAPI::SetRealRemove(LPCTSTR screenNo, LPCTSTR code) {
  KV_CONTROL_OR()
  control->SetRealRemove(Text(screenNo), Text(code));
}

#undef KV_CONTROL_OR
