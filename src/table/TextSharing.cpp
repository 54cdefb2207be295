#include "TextSharing.h"

#include "ParallelWork.h"
#include "SharedTextStore.h"
#include "TableColumn.h"

#include <limits>
#include <memory>
#include <span>

namespace TextSharing {

namespace {

using StreamText = SharedTextStore::StreamText;

// Eight ranges of hashes, by their top bits: as many as the reading threads.
constexpr int kRangeBits = 3;
constexpr std::size_t kRanges = std::size_t{1} << kRangeBits;
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

std::size_t rangeOf(const StreamText& text)
{
    return static_cast<std::size_t>(text.hash >> (64 - kRangeBits));
}

// The texts of one range of hashes met so far, each by the number of its
// first copy in the columns' order.
class FirstCopies final
{
public:
    // The number of the first copy of `text`, which is copy `number` when
    // none was met before.
    std::uint32_t of(const StreamText& text, std::uint32_t number)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = text.hash & mask;
        for (; m_slots[i].first != kNone; i = (i + 1) & mask) {
            if (m_slots[i].text->sameBytes(text))
                return m_slots[i].first;
        }
        m_slots[i] = {text.hash, &text, number};
        if (++m_used * 2 > m_slots.size())
            grow();
        return number;
    }

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        const StreamText* text = nullptr;
        std::uint32_t first = kNone;  // kNone: empty
    };

    void grow()
    {
        std::vector<Slot> grown(m_slots.size() * 2);
        const std::size_t mask = grown.size() - 1;
        for (const Slot& s : m_slots) {
            if (s.first == kNone)
                continue;
            std::size_t i = s.hash & mask;
            while (grown[i].first != kNone)
                i = (i + 1) & mask;
            grown[i] = s;
        }
        m_slots.swap(grown);
    }

    std::vector<Slot> m_slots = std::vector<Slot>(1024);  // open addressing, a power of two in size
    std::size_t m_used = 0;
};

}  // namespace

void share(const std::vector<TableColumn*>& columns, unsigned threads)
{
    // Every text of every column gets a number, in the columns' order.
    std::vector<std::span<const StreamText>> texts;
    std::vector<std::size_t> firstNumber;
    std::size_t count = 0;
    for (TableColumn* c : columns) {
        texts.push_back(c->deferredTexts());
        firstNumber.push_back(count);
        count += texts.back().size();
    }
    if (count >= kNone) {
        for (TableColumn* c : columns)
            c->keepOwnTexts();
        return;
    }

    std::vector<std::uint32_t> firstCopy(count);
    ParallelWork::run(kRanges, threads, [&](std::size_t range) {
        FirstCopies copies;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            for (std::size_t i = 0; i < texts[c].size(); ++i) {
                if (rangeOf(texts[c][i]) == range) {
                    const auto number = static_cast<std::uint32_t>(firstNumber[c] + i);
                    firstCopy[number] = copies.of(texts[c][i], number);
                }
            }
        }
    });

    // First copies in the columns' order; a later copy refers to its first.
    std::vector<std::uint32_t> referenceOf(count);
    std::size_t units = 0;
    for (std::size_t c = 0; c < texts.size(); ++c) {
        for (std::size_t i = 0; i < texts[c].size(); ++i) {
            const std::size_t number = firstNumber[c] + i;
            if (firstCopy[number] == number) {
                referenceOf[number] = static_cast<std::uint32_t>(units);
                units += texts[c][i].units();
            } else {
                referenceOf[number] = referenceOf[firstCopy[number]];
            }
        }
    }
    const auto store = std::make_shared<SharedTextStore>();
    if (!store->hasRoomFor(units)) {
        for (TableColumn* c : columns)
            c->keepOwnTexts();
        return;
    }
    char16_t* const room = store->extend(units);
    ParallelWork::run(columns.size(), threads, [&](std::size_t c) {
        for (std::size_t i = 0; i < texts[c].size(); ++i) {
            const std::size_t number = firstNumber[c] + i;
            if (firstCopy[number] == number)
                texts[c][i].decodeTo(room + referenceOf[number]);
        }
        columns[c]->useSharedTexts(store, std::span(referenceOf).subspan(firstNumber[c], texts[c].size()));
    });
}

}  // namespace TextSharing
