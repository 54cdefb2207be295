#pragma once

#include <cstdint>
#include <vector>

namespace datagen {

class Prng;

// Draws indices without replacement, each with probability proportional to
// its integer weight among those not drawn yet. A Fenwick tree over the
// weights keeps a draw at O(log n).
class WeightedSampler final
{
public:
    explicit WeightedSampler(const std::vector<std::uint64_t>& weights);

    std::uint64_t totalWeight() const { return m_total; }
    // An index of positive weight, removed from later draws; -1 when none is left.
    int draw(Prng& rng);
    // Removes `index` from later draws (no effect when already drawn).
    void remove(int index);

    // `count` distinct indices of positive weight, in the order drawn; fewer
    // when fewer have positive weight.
    static std::vector<int> sample(const std::vector<std::uint64_t>& weights, int count, Prng& rng);

private:
    void add(int index, std::int64_t delta);

    std::vector<std::uint64_t> m_weight;
    std::vector<std::uint64_t> m_tree;  // 1-based Fenwick sums
    std::uint64_t m_total = 0;
    int m_topBit = 1;
};

}  // namespace datagen
