// Menu and word tables of the settings database exchanged with the web API.
#include "vexa_menu_exchange.h"
