#pragma once
// Private helpers shared by the run settings operations.
#include "platform/base/types.h"

namespace kv_settings {
// The version text with the step added to its last part below 255, written
// "%d.%d.%d" (or with four parts when it had four); a new heap text.
TCHAR* VersionTextStep(const TCHAR* versionText, int step);
}  // namespace kv_settings
