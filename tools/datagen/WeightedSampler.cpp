/*
 * Draws weighted indices without replacement by keeping prefix sums in a Fenwick tree. draw picks
 * a point below the total, descends the tree to the index that covers it, and removes that index's
 * weight before returning.
 */
#include "WeightedSampler.h"

#include "Prng.h"

namespace datagen {

WeightedSampler::WeightedSampler(const std::vector<std::uint64_t>& weights)
    : m_weight(weights), m_tree(weights.size() + 1, 0)
{
    const std::size_t n = weights.size();
    for (std::size_t i = 1; i <= n; ++i) {
        m_tree[i] += weights[i - 1];
        // Adding the lowest set bit gives the next node that covers this one: 6 leads to 8.
        // Passing each finished sum on builds the tree in linear time.
        const std::size_t parent = i + (i & (0 - i));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
        m_total += weights[i - 1];
    }
    // Ends at the largest power of two not above n, such as 8 for 10 weights.
    while (static_cast<std::size_t>(m_topBit) * 2 <= n)
        m_topBit *= 2;
}

void WeightedSampler::add(int index, std::int64_t delta)
{
    for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_tree.size(); i += i & (0 - i))
        m_tree[i] += static_cast<std::uint64_t>(delta);
    m_total += static_cast<std::uint64_t>(delta);
}

int WeightedSampler::draw(Prng& rng)
{
    if (m_total == 0)
        return -1;
    std::uint64_t target = rng.below(m_total);
    // Descend the tree to the first index whose prefix sum exceeds target.
    std::size_t pos = 0;
    for (std::size_t step = static_cast<std::size_t>(m_topBit); step > 0; step /= 2) {
        const std::size_t next = pos + step;
        // The comparison must include equality to step over zero weights: with weights 2, 0, 3,
        // target 1 yields index 0 and target 2 yields index 2.
        if (next < m_tree.size() && m_tree[next] <= target) {
            pos = next;
            target -= m_tree[next];
        }
    }
    const int index = static_cast<int>(pos);
    remove(index);
    return index;
}

void WeightedSampler::remove(int index)
{
    const std::uint64_t w = m_weight[static_cast<std::size_t>(index)];
    if (w == 0)
        return;
    m_weight[static_cast<std::size_t>(index)] = 0;
    add(index, -static_cast<std::int64_t>(w));
}

std::vector<int> WeightedSampler::sample(const std::vector<std::uint64_t>& weights, int count, Prng& rng)
{
    WeightedSampler sampler(weights);
    std::vector<int> drawn;
    drawn.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    while (static_cast<int>(drawn.size()) < count) {
        const int index = sampler.draw(rng);
        if (index < 0)
            break;
        drawn.push_back(index);
    }
    return drawn;
}

}  // namespace datagen
