#include "lists/list_state.h"

namespace lists {

ListState listState;

} // namespace lists
