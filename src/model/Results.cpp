/*
 * Hands every caller the same result set, zeroed on first use.
 */
#include "model/Results.h"

namespace quillon {

ResultSet& Results() {
    static ResultSet set;
    return set;
}

}  // namespace quillon
