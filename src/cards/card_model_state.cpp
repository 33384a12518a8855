#include "cards/card_model_state.h"

namespace cards {

CardModelState cardModel;

} // namespace cards
