// Placeholder: replaced by its owner.
#include "redmine_io.h"
