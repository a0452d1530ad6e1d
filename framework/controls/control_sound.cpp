// The click sounds of the framework controls.
#include "controls_common.h"

namespace kvctl {

int PlayWave(const BYTE* wave, UINT flags) {
  (void)flags;
  return wave ? 0 : 0;
}

}  // namespace kvctl
