// The click sounds of the skinned buttons and picture controls.
#include "control_common.h"
#include "platform/ui/sound.h"

namespace kvctl {

int PlayWave(const BYTE* wave, UINT flags) {
  if (!wave) return 0;
  return ::PlaySound(reinterpret_cast<LPCTSTR>(wave), nullptr, flags | SND_MEMORY);
}

}  // namespace kvctl
