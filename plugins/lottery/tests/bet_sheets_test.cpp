// The games text read into bet sheets.
#include <gtest/gtest.h>

#include "bet_sheets.h"
