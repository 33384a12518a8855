#include "lists/list_state.h"

ListState listState;
