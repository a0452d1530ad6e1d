// Placeholder: its owner replaces it.
#include "seizure_calc.h"
