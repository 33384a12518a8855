#include "cards/card_model_state.h"

CardModelState cardModel;
