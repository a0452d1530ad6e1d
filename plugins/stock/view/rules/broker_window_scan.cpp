// The scan of the broker's child windows.
#include "broker_window_scan.h"

namespace talvoro {

BrokerWindowFind ScanBrokerWindows(BrokerWindowFinder&, BrokerWindowId, broker_window_marks_s*) {
  return BrokerWindowFind::None;
}

}  // namespace talvoro
