// The recommendation summary text (recommendation_summary.h).
#include "recommendation_summary.h"
