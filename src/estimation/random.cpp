/*
 * Reseeds the shared generator from the tick count; equal counts repeat the sequence.
 */
#include "random.h"

#include "tick_count.h"

namespace estimation {

void Randomize() {
    generator.seed(tick_count());
}

} // namespace estimation
