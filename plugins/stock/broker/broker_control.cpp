#include "broker/broker_control.h"

#include <mutex>
#include <utility>

#include "broker/broker_windows.h"

namespace talvoro {
namespace {

std::mutex& FactoryLock() {
  static std::mutex lock;
  return lock;
}

BrokerControlFactory& Factory() {
  static BrokerControlFactory factory;
  return factory;
}

// The broker has no windows on this system.
class NoBrokerWindows final : public BrokerWindowFinder {
 public:
  BrokerWindowId FindTopLevel(const std::u16string&) override { return 0; }
  std::vector<BrokerWindowInfo> ChildWindows(BrokerWindowId) override { return {}; }
};

BrokerWindowFinder*& CurrentFinder() {
  static BrokerWindowFinder* finder = nullptr;
  return finder;
}

}  // namespace

std::shared_ptr<BrokerControl> CreateBrokerControl(const std::u16string& class_id) {
  BrokerControlFactory factory;
  {
    std::lock_guard<std::mutex> hold(FactoryLock());
    factory = Factory();
  }
  // The broker's control is an ActiveX component of Windows only: without a
  // factory there is nothing to create here.
  if (!factory) return nullptr;
  return factory(class_id);
}

BrokerControlFactory SetBrokerControlFactory(BrokerControlFactory factory) {
  std::lock_guard<std::mutex> hold(FactoryLock());
  return std::exchange(Factory(), std::move(factory));
}

BrokerWindowFinder& BrokerWindows() {
  static NoBrokerWindows none;
  BrokerWindowFinder* finder = CurrentFinder();
  return finder ? *finder : none;
}

void SetBrokerWindowFinder(BrokerWindowFinder* finder) { CurrentFinder() = finder; }

}  // namespace talvoro
