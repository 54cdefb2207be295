#include "filter/GridLikePattern.h"

namespace {

char16_t folded(QChar c)
{
    return static_cast<char16_t>(QChar::toCaseFolded(c.unicode()));
}

}  // namespace

GridLikePattern::GridLikePattern(QStringView pattern)
{
    m_folded.reserve(pattern.size());
    for (const QChar c : pattern)
        m_folded.append(QChar(folded(c)));
}

// Greedy matching that goes back only to the last `%`: linear in the usual
// case and never worse than text length times pattern length.
bool GridLikePattern::matches(QStringView text) const
{
    const qsizetype n = text.size();
    const qsizetype m = m_folded.size();
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < n) {
        if (p < m && m_folded[p] == QLatin1Char('%')) {
            starP = p++;
            starT = t;
        } else if (p < m && (m_folded[p] == QLatin1Char('_') || m_folded[p] == QChar(folded(text[t])))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && m_folded[p] == QLatin1Char('%'))
        ++p;
    return p == m;
}
