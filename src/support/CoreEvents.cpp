/*
 * Holds the shared CoreEvents object, built when Events() is first called.
 */
#include "support/CoreEvents.h"

namespace quillon {

CoreEvents& Events() {
    static CoreEvents events;
    return events;
}

}  // namespace quillon
