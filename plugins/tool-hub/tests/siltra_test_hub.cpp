// Placeholder: the tool view owner replaces it.
#include "siltra_test_hub.h"
