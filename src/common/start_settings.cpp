#include "common/start_settings.h"

namespace common {

StartSettings startSettings;

} // namespace common
