#pragma once

#include <cstdint>

namespace datagen {

// xoshiro256** seeded through splitmix64. Every draw is integer arithmetic of
// our own, so the synthetic data set is the same on every compiler and
// standard library (std:: distributions are not).
class Prng final
{
public:
    explicit Prng(std::uint64_t seed)
    {
        for (std::uint64_t& word : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    // Uniform in [0, bound), bound > 0; rejects the short top range so that
    // every residue is equally likely.
    std::uint64_t below(std::uint64_t bound)
    {
        const std::uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const std::uint64_t x = next();
            if (x >= threshold)
                return x % bound;
        }
    }

    // Uniform integer in [lo, hi].
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint64_t>(hi - lo) + 1)); }

    // Uniform in [0, 1) with 53 random bits; exact in IEEE double.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // True with probability per/1000.
    bool chance(int perMille) { return below(1000) < static_cast<std::uint64_t>(perMille); }

    // Approximately standard normal: the sum of four uniforms, centred and
    // scaled (Irwin-Hall); its tails end at about 3.46.
    double normalish()
    {
        // Summed one draw at a time: the operands of + are evaluated in an
        // order the compiler chooses, and the sum's rounding depends on it.
        double s = unit();
        s += unit();
        s += unit();
        s += unit();
        return (s - 2.0) * 1.7320508075688772;
    }

    // A fresh generator for one part of the data, so that changing how one
    // part draws leaves the others as they are.
    Prng fork(std::uint64_t salt) { return Prng(next() ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4] = {};
};

}  // namespace datagen
