#include "broker/broker_control.h"

#include <utility>

#include "broker/broker_windows.h"
#include "platform/sys/components.h"

namespace talvoro {
namespace {

// The broker has no windows on this system.
class NoBrokerWindows final : public BrokerWindowFinder {
 public:
  BrokerWindowId FindTopLevel(const std::u16string&) override { return 0; }
  std::vector<BrokerWindowInfo> ChildWindows(BrokerWindowId) override { return {}; }
};

// The finder is kept in the process's component table as well, so that the
// plug-in and a test program, each with its own copy of this code, see the
// same one.
constexpr char16_t kWindowFinderId[] = u"talvoro.BrokerWindowFinder";

}  // namespace

std::shared_ptr<BrokerControl> CreateBrokerControl(const std::u16string& class_id) {
  // The broker's control is an ActiveX component of Windows only: without a
  // maker in the process's component table there is nothing to create here.
  return std::static_pointer_cast<BrokerControl>(platform::CreateComponent(class_id));
}

BrokerControlFactory SetBrokerControlFactory(BrokerControlFactory factory) {
  platform::ComponentMaker maker;
  if (factory)
    maker = [factory = std::move(factory)](const std::u16string& class_id) {
      // The pointer without type always points at the BrokerControl part.
      return std::shared_ptr<void>(factory(class_id));
    };
  platform::ComponentMaker old = platform::SetComponentMaker(kOpenApiClassId, std::move(maker));
  if (!old) return nullptr;
  return [old = std::move(old)](const std::u16string& class_id) {
    return std::static_pointer_cast<BrokerControl>(old(class_id));
  };
}

BrokerWindowFinder& BrokerWindows() {
  static NoBrokerWindows none;
  std::shared_ptr<void> finder = platform::CreateComponent(kWindowFinderId);
  // The table holds an alias of the installer's finder, which outlives it.
  return finder ? *static_cast<BrokerWindowFinder*>(finder.get()) : none;
}

void SetBrokerWindowFinder(BrokerWindowFinder* finder) {
  platform::ComponentMaker maker;
  if (finder)
    maker = [finder](const std::u16string&) {
      return std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(finder));
    };
  platform::SetComponentMaker(kWindowFinderId, std::move(maker));
}

}  // namespace talvoro
