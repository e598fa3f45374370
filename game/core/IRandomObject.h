// Base of every record that takes part in a weighted random pick (RandomHelper).
#pragma once

namespace Extend::RandomTool {

/// A weighted record: its chance in a pick is `Weight` out of the sum of all weights.
/// Weights are never negative; a weight of 0 is picked only when every weight is 0.
struct IRandomObject {
    int Weight = 0;
};

}  // namespace Extend::RandomTool
