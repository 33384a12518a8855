#include "common/start_settings.h"

StartSettings startSettings;
