// Placeholder: its owner replaces it.
#include "court_listing.h"
