/*
 * Turns a tube state into fixed text; a value outside the enum falls through to "None".
 */
#include "puzzle/TubeModel.h"

std::string_view StateTubeName(EStateTube state) {
  switch (state) {
    case EStateTube::None: return "None";
    case EStateTube::Pending: return "Pending";
    case EStateTube::Transfer: return "Transfer";
    case EStateTube::Receive: return "Receive";
    case EStateTube::Lock: return "Lock";
  }
  return "None";
}
