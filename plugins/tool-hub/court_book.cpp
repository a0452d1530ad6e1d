// Placeholder: its owner replaces it.
#include "court_book.h"
