#pragma once
// Included once by every test program that starts Qt WebEngine: the engine's
// threads are stopped before the program exits (left running, they crash the
// exit now and then).
#include <gtest/gtest.h>

#include "platform/kits/web/browser.h"

namespace korvath::testing {

class WebEngineEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { platform::web::ShutDownWebEngine(); }
};

[[maybe_unused]] inline const auto* const kWebEngineEnvironment =
    ::testing::AddGlobalTestEnvironment(new WebEngineEnvironment);

}  // namespace korvath::testing
