/*
 * Builds the adapter set on the first call, then returns the same one.
 */
#include "app/GameServices.h"

namespace game {

GameServices& GameServices::get() {
    static GameServices services;
    return services;
}

}  // namespace game
