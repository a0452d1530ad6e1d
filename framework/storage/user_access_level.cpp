#include "user_access_level.h"

int GfxGetUserAccessLevelByApp(int kind, int level) {
  switch (kind) {
    case GFX_LEVEL_APP_MANTIS:
      switch (level) {
        case 5: return 2;
        case 10: return 3;
        case 15: return 6;
        case 25: return 5;
        case 40: return 4;
        case 55: return 50;
        case 70: return 80;
        case 90: return 99;
        default: return level;
      }
    case GFX_LEVEL_APP_REDMINE:
      return level == 1 ? 99 : 50;
    case GFX_LEVEL_APP_WXUSER:
      return level == 1 ? 99 : level == 10 ? 3 : 50;
    default:
      return level;
  }
}
